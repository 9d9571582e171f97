/*
 * Tests the draw-list recorder and its two exports, SVG text and JSON. EveryOperation builds one
 * 48 by 40 list that uses pens, brushes, both clip kinds, shapes, text full of characters that
 * need escaping, a bitmap and both edge styles, and several tests run on it. The SVG tests judge
 * the output with XmlProblem, a small well-formedness checker. The checker is itself tested first
 * against hand-made broken inputs. The JSON test parses the output back with nlohmann::json and
 * checks each operation's name and fields.
 */
#include "ui/DrawList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <clocale>
#include <set>
#include <string>
#include <vector>

#include "ui/Json.h"

namespace qm::ui {
namespace {

// A small XML checker: one root element, properly nested tags, quoted and
// unique attributes, and only the five named entities or character
// references. Returns an empty string when `xml` is well formed, else what
// is wrong and where.
std::string XmlProblem(const std::string& xml) {
  // i is the scan cursor that every helper shares. fail reports i as it stands, and inside a start
  // tag i still points at the tag's '<'. Only a bad attribute moves i forward first, so most tag
  // errors are reported at the start of the tag.
  std::size_t i = 0;
  // This is a stack of the names of the elements now open. An end tag must match the top of it.
  std::vector<std::string> open;
  // This counts the elements that start while the stack is empty, that is, the top-level elements.
  int roots = 0;
  auto fail = [&](const std::string& what) { return what + " at byte " + std::to_string(i); };
  // A name is ASCII letters and digits plus ':', '-', '_' and '.'. The cast to unsigned char
  // avoids handing isalnum a negative char, which is undefined behaviour.
  auto isNameChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '-' || c == '_' || c == '.';
  };
  // The entity runs from the '&' to the next ';'. One of the five named entities is accepted, and
  // so is '#' followed by at least one character. For example "&amp;" passes, while a lone "&"
  // with no ';' after it fails.
  auto entityOk = [&](std::size_t at) {
    const std::size_t end = xml.find(';', at);
    if (end == std::string::npos) return false;
    const std::string name = xml.substr(at + 1, end - at - 1);
    static const std::set<std::string> kNamed{"amp", "lt", "gt", "quot", "apos"};
    if (kNamed.count(name) != 0) return true;
    return name.size() > 1 && name[0] == '#';
  };
  // An optional declaration is skipped through its "?>". On input shorter than five bytes, compare
  // just reports a mismatch.
  if (xml.compare(0, 5, "<?xml") == 0) {
    i = xml.find("?>");
    if (i == std::string::npos) return "unterminated declaration";
    i += 2;
  }
  while (i < xml.size()) {
    const char c = xml[i];
    // In text, only an '&' is checked. Any non-space byte while no element is open fails, which
    // catches text both before the root and after it closes.
    if (c != '<') {
      if (c == '&' && !entityOk(i)) return fail("bad entity");
      if (open.empty() && std::isspace(static_cast<unsigned char>(c)) == 0) return fail("text outside the root");
      ++i;
      continue;
    }
    if (xml.compare(i, 2, "</") == 0) {
      std::size_t j = i + 2;
      while (j < xml.size() && isNameChar(xml[j])) ++j;
      const std::string name = xml.substr(i + 2, j - i - 2);
      // The end tag's name must equal the innermost open element. The pop happens before the '>'
      // check, but a bad end tag returns at once anyway.
      if (open.empty() || open.back() != name) return fail("mismatched end tag " + name);
      open.pop_back();
      if (j >= xml.size() || xml[j] != '>') return fail("bad end tag");
      i = j + 1;
      continue;
    }
    std::size_t j = i + 1;
    while (j < xml.size() && isNameChar(xml[j])) ++j;
    const std::string name = xml.substr(i + 1, j - i - 1);
    if (name.empty()) return fail("empty tag name");
    // roots is only incremented while the stack is empty, because of short-circuit evaluation. A
    // second top-level start tag therefore fails, while nested tags never count.
    if (open.empty() && ++roots > 1) return fail("second root");
    std::set<std::string> attributes;
    // Each pass skips whitespace and then reads one of three things: '>' opens the element and
    // pushes it, "/>" closes it at once without a push, and anything else must be a name="value"
    // attribute.
    for (;;) {
      while (j < xml.size() && std::isspace(static_cast<unsigned char>(xml[j])) != 0) ++j;
      if (j >= xml.size()) return fail("unterminated tag " + name);
      if (xml[j] == '>') {
        open.push_back(name);
        ++j;
        break;
      }
      if (xml.compare(j, 2, "/>") == 0) {
        j += 2;
        break;
      }
      std::size_t k = j;
      while (k < xml.size() && isNameChar(xml[k])) ++k;
      const std::string attribute = xml.substr(j, k - j);
      // The name must be followed directly by =" with no spaces, so single-quoted and unquoted
      // values fail. The k + 1 bound keeps xml[k + 1] inside the string.
      if (attribute.empty() || k + 1 >= xml.size() || xml[k] != '=' || xml[k + 1] != '"') {
        i = k;
        return fail("bad attribute in " + name);
      }
      // set::insert returns false for a name this tag already had.
      if (!attributes.insert(attribute).second) return fail("repeated attribute " + attribute);
      // The value ends at the next double quote. Inside it, a raw '<' or a bad entity is rejected.
      const std::size_t end = xml.find('"', k + 2);
      if (end == std::string::npos) return fail("unterminated attribute");
      for (std::size_t v = k + 2; v < end; ++v) {
        if (xml[v] == '<') return fail("< in attribute");
        if (xml[v] == '&' && !entityOk(v)) return fail("bad entity in attribute");
      }
      j = end + 1;
    }
    i = j;
  }
  // Any element still open is an error, and the innermost one is named. roots of 0 catches input
  // that is empty or holds only a declaration.
  if (!open.empty()) return "unclosed " + open.back();
  if (roots != 1) return "no root";
  return {};
}

// The 16 calls here are the order that JsonListsEveryOperationInOrder expects. The text mixes
// non-ASCII characters with '<', '>', '&', both quote kinds and the byte 0x01, so that both
// writers have to escape it.
DrawList EveryOperation() {
  DrawList list(Size{48, 40});
  list.SetPen(Pen{PenStyle::Solid, 2, Rgb{203, 203, 203}});
  list.SetBrush(Brush{false, Rgb{240, 240, 240}});
  list.ClipEllipse(Rect{0, 0, 40, 40});
  list.Ellipse(Rect{0, 0, 40, 40});
  list.SetPen(Pen{PenStyle::Solid, 1, Rgb{64, 64, 64}});
  list.SetBrush(Brush{true, Rgb{}});
  list.Ellipse(Rect{1, 1, 39, 39});
  // The clip covers only the upper half, so the line is drawn between two clip changes.
  list.ClipRect(Rect{0, 0, 48, 20});
  list.Line(Point{20, 20}, Point{20, 3});
  list.ClipReset();
  list.SetPen(Pen{PenStyle::None, 0, Rgb{}});
  list.Rectangle(Rect{40, 0, 48, 8});
  list.Text(Point{2, 28}, "角度 <90°> & \"quoted\" 'too'\x01", Rgb{0, 0, 0}, 10);
  list.Bitmap(150, Rect{2, 2, 18, 18});
  list.Edge(Rect{0, 0, 48, 40}, EdgeStyle::Sunken);
  list.Edge(Rect{0, 0, 48, 40}, EdgeStyle::Raised);
  return list;
}

// Each case is either valid or has exactly one defect. This shows the checker rejects each kind of
// defect, so an SVG test failure is not the checker passing bad XML.
TEST(DrawListTest, TheCheckerCatchesBrokenXml) {
  struct Case {
    const char* name;
    const char* xml;
    bool good;
  };
  const Case cases[] = {
      {"good", "<a x=\"1\"><b/>t &amp; u</a>", true},
      {"unclosed", "<a><b></a>", false},
      {"raw ampersand", "<a>&</a>", false},
      {"unquoted attribute", "<a x=1/>", false},
      {"repeated attribute", "<a x=\"1\" x=\"2\"/>", false},
      {"two roots", "<a/><b/>", false},
      {"lt in attribute", "<a x=\"<\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlProblem(c.xml).empty(), c.good) << XmlProblem(c.xml);
  }
}

// Three option sets are tried: the defaults, a bitmapHref whose URL holds raw '&' characters that
// the attribute must escape, and a scale of 4. In every case the viewBox stays in list pixels, 0 0
// 48 40, and the non-ASCII text must appear as literal UTF-8.
TEST(DrawListTest, SvgIsWellFormedForEveryOperation) {
  struct Case {
    const char* name;
    SvgOptions options;
  };
  SvgOptions withImages;
  withImages.bitmapHref = [](int id) { return "bitmaps/" + std::to_string(id) + ".png?a=1&b=2"; };
  SvgOptions scaled;
  scaled.scale = 4;
  const Case cases[] = {{"plain", {}}, {"with bitmap files", withImages}, {"scaled", scaled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = DrawListToSvg(EveryOperation(), c.options);
    EXPECT_EQ(XmlProblem(svg), "");
    EXPECT_NE(svg.find("viewBox=\"0 0 48 40\""), std::string::npos);
    EXPECT_NE(svg.find("角度"), std::string::npos);
  }
}

// Rects are left, top, right, bottom. {3,5,10,10} gives cx (3+10)/2 = 6.5, cy (5+10)/2 = 7.5, rx
// (10-3)/2 = 3.5 and ry (10-5)/2 = 2.5. A Brush whose first field is false fills with its colour
// (240 is f0). One whose first field is true gives fill "none". Pen colour 203 becomes cb.
TEST(DrawListTest, SvgKeepsPixelGeometryAndColours) {
  DrawList list(Size{40, 40});
  list.SetPen(Pen{PenStyle::Solid, 2, Rgb{203, 203, 203}});
  list.SetBrush(Brush{false, Rgb{240, 240, 240}});
  list.Ellipse(Rect{0, 0, 40, 40});
  list.SetBrush(Brush{true, Rgb{}});
  list.Ellipse(Rect{3, 5, 10, 10});
  const std::string svg = DrawListToSvg(list);
  EXPECT_NE(svg.find("<ellipse cx=\"20\" cy=\"20\" rx=\"20\" ry=\"20\" fill=\"#f0f0f0\" stroke=\"#cbcbcb\" "
                     "stroke-width=\"2\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<ellipse cx=\"6.5\" cy=\"7.5\" rx=\"3.5\" ry=\"2.5\" fill=\"none\""), std::string::npos) << svg;
}

TEST(DrawListTest, SvgNumbersDoNotFollowTheLocale) {
  // The name is copied into a std::string because the pointer setlocale returns may be overwritten
  // by the next setlocale call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const std::string inC = DrawListToSvg(EveryOperation());
  // If the German locale is missing, the skip returns before any change was made, so there is
  // nothing to restore.
  if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) GTEST_SKIP() << "no locale with a decimal comma";
  const std::string inGerman = DrawListToSvg(EveryOperation());
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(inGerman, inC);
}

// The op names must come out in recording order, and their count must equal list.Ops(). Index 12
// is the Text call, whose string must come back byte for byte, including 0x01. Index 13 is the
// bitmap and 14 the first, sunken, edge. Colours are written as lowercase #rrggbb.
TEST(DrawListTest, JsonListsEveryOperationInOrder) {
  const DrawList list = EveryOperation();
  const nlohmann::json json = nlohmann::json::parse(ToJson(list));
  EXPECT_EQ(json["size"]["width"], 48);
  EXPECT_EQ(json["size"]["height"], 40);
  ASSERT_EQ(json["ops"].size(), list.Ops().size());
  const std::vector<std::string> expected{"pen",     "brush",    "clipEllipse", "ellipse",   "pen", "brush",
                                          "ellipse", "clipRect", "line",        "clipReset", "pen", "rectangle",
                                          "text",    "bitmap",   "edge",        "edge"};
  std::vector<std::string> ops;
  for (const auto& op : json["ops"]) ops.push_back(op["op"]);
  EXPECT_EQ(ops, expected);
  EXPECT_EQ(json["ops"][0]["pen"]["colour"], "#cbcbcb");
  EXPECT_EQ(json["ops"][0]["pen"]["width"], 2);
  EXPECT_EQ(json["ops"][12]["text"], "角度 <90°> & \"quoted\" 'too'\x01");
  EXPECT_EQ(json["ops"][13]["bitmapId"], 150);
  EXPECT_EQ(json["ops"][14]["style"], "sunken");
}

}  // namespace
}  // namespace qm::ui
