/*
 * Checks that documents survive the trip between SVG text and the host's document model. SVG that
 * is imported, exported and imported again must give the same art, and in most cases the same text
 * on the second export. Documents built in the host must come back with exact numbers. SameArt is
 * the shared comparison: it walks both documents' art in allArt order and reports the first node
 * that differs, and Reimport chains ExportSvg into ImportOk. Further tests cover what export keeps
 * or drops, how WriteSvgFile treats an existing file and a refused write, and that number
 * formatting, parsing and scanning ignore the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "SvgTestSupport.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"
#include "svg/SvgNumbers.h"

namespace {

using namespace svgtest;
using quillhost::ExportSvg;
using quillhost::PathStyleExtras;

// Absolute bound on coordinate and user-space differences after a round trip; the style checks in
// SameArt use their own fixed bounds of 1e-9 and 1e-12.
constexpr double kRoundTripTolerance = 1e-9;

// Two documents hold the same art: structure, kinds, names, visibility,
// styles, and every anchor and handle within the tolerance.
::testing::AssertionResult SameArt(const Document& a, const Document& b) {
  // Page size is compared exactly, so export must write width and height in a form that parses
  // back to the same doubles.
  if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "page size differs";
  if (a.layers().size() != b.layers().size()) return ::testing::AssertionFailure() << "layer count differs";
  // Both lists are in allArt order, so the pairwise walk below, together with the child counts,
  // compares the shape of the two trees.
  const auto na = Nodes(a);
  const auto nb = Nodes(b);
  if (na.size() != nb.size()) return ::testing::AssertionFailure() << na.size() << " art vs " << nb.size();
  for (std::size_t i = 0; i < na.size(); ++i) {
    const ArtNode& x = *na[i];
    const ArtNode& y = *nb[i];
    // Builds the failure prefix only when a check fails; it names the node's index and its name in
    // the first document.
    auto fail = [&]() { return ::testing::AssertionFailure() << "art " << i << " (\"" << x.name << "\"): "; };
    if (x.type != y.type) return fail() << "type differs";
    if (x.name != y.name) return fail() << "name \"" << y.name << "\"";
    if (x.children.size() != y.children.size()) return fail() << "child count differs";
    // Only the hidden bit is compared; other userAttr bits may differ between an imported and a
    // re-imported node.
    if ((x.userAttr & kArtHidden) != (y.userAttr & kArtHidden)) return fail() << "hidden flag differs";
    // Opacity must match exactly, not within a tolerance, so its written text has to read back to
    // the same double.
    if (x.opacity != y.opacity) return fail() << "opacity " << y.opacity << ", was " << x.opacity;
    if (x.keptAttributes != y.keptAttributes) return fail() << "kept attributes differ";
    // Both sides must agree on whether a user space was kept before its six entries are compared
    // within the tolerance.
    if (x.userSpace.has_value() != y.userSpace.has_value()) return fail() << "user space kept or not";
    for (std::size_t k = 0; x.userSpace && k < 6; ++k) {
      if (std::abs((*x.userSpace)[k] - (*y.userSpace)[k]) > kRoundTripTolerance) return fail() << "user space differs";
    }
    // Style extras, closing, segments and path style exist only on paths; other art stops after
    // the checks above.
    if (x.type != ArtType::Path) continue;
    const PathStyleExtras& ex = x.styleExtras;
    const PathStyleExtras& ey = y.styleExtras;
    // Opacities and paint servers must match exactly, while dash lengths and the dash offset may
    // differ by up to 1e-9.
    bool sameExtras = ex.fillOpacity == ey.fillOpacity && ex.strokeOpacity == ey.strokeOpacity &&
                      ex.fillServer == ey.fillServer && ex.strokeServer == ey.strokeServer &&
                      ex.dashPt.size() == ey.dashPt.size() && std::abs(ex.dashOffsetPt - ey.dashOffsetPt) < 1e-9;
    for (std::size_t k = 0; sameExtras && k < ex.dashPt.size(); ++k) sameExtras = std::abs(ex.dashPt[k] - ey.dashPt[k]) < 1e-9;
    if (!sameExtras) return fail() << "fill or stroke opacity, paint server or dashes differ";
    if (x.type != ArtType::Path) continue;
    if (x.closed != y.closed) return fail() << "closed differs";
    // Every anchor and both handles of each segment must lie within kRoundTripTolerance, and both
    // lists must have the same length.
    if (auto r = SegmentsNear(y.segments, x.segments, kRoundTripTolerance); !r) return fail() << r.message();
    // SegmentsNear has already required equal lengths, so indexing y.segments here stays in range.
    for (std::size_t k = 0; k < x.segments.size(); ++k) {
      if (x.segments[k].corner != y.segments[k].corner) return fail() << "corner flag of segment " << k;
    }
    const AIPathStyle& s = x.style;
    const AIPathStyle& t = y.style;
    // Paint kinds, cap, join, fill rule and miter limit must match exactly, and colour channels
    // may differ by up to 1e-12.
    const bool same = s.fillPaint == t.fillPaint && s.strokePaint == t.strokePaint && s.cap == t.cap &&
                      s.join == t.join && s.evenOdd == t.evenOdd && std::abs(s.strokeWidth - t.strokeWidth) < 1e-9 &&
                      s.miterLimit == t.miterLimit && std::abs(s.fillColor.red - t.fillColor.red) < 1e-12 &&
                      std::abs(s.fillColor.green - t.fillColor.green) < 1e-12 &&
                      std::abs(s.fillColor.blue - t.fillColor.blue) < 1e-12 &&
                      std::abs(s.strokeColor.red - t.strokeColor.red) < 1e-12 &&
                      std::abs(s.strokeColor.green - t.strokeColor.green) < 1e-12 &&
                      std::abs(s.strokeColor.blue - t.strokeColor.blue) < 1e-12;
    if (!same) return fail() << "style differs";
  }
  return ::testing::AssertionSuccess();
}

// Export, then import, failing the test if the exported text does not import cleanly.
Document Reimport(const Document& doc) { return ImportOk(ExportSvg(doc)); }

// SVG -> host -> SVG -> host keeps everything, and the second export is the
// first one again.
TEST(SvgRoundTrip, SvgThroughTheHostAndBack) {
  // One round-trip input: a body placed inside the default svg element, and whether the second
  // export must equal the first byte for byte.
  struct Case {
    const char* name;
    const char* body;
    // Art written in its own user space goes through a matrix and its
    // inverse, which may change a last bit.
    bool sameText = true;
  };
  // An empty body stands for the viewBox case, which needs its own svg size attributes and is
  // built in the loop.
  const Case cases[] = {
      {"polygon", R"(<polygon points="10,10 90,15 50,80"/>)"},
      {"open polyline", R"(<polyline points="1.5,2.25 3.125,4 5,6.0625" fill="none" stroke="#123456"/>)"},
      {"cubics and a curved closing segment", R"(<path d="M 10 10 C 20 0 30 0 40 10 C 30 30 20 30 10 10 Z"/>)"},
      {"quadratics", R"(<path d="M 0 50 Q 25 0 50 50 T 100 50 T 150 50"/>)"},
      {"arcs", R"(<path d="M 20 50 A 30 20 25 1 0 80 50 a 10 10 0 0 1 10 10 Z"/>)"},
      {"full circle of arcs", R"(<path d="M 100 50 A 50 50 0 1 1 0 50 A 50 50 0 1 1 100 50 Z"/>)"},
      {"shapes", R"(<rect x="5" y="5" width="20" height="10" rx="3"/><circle cx="50" cy="50" r="7"/>)"
                 R"(<ellipse cx="10" cy="80" rx="8" ry="3"/><line x1="0" y1="0" x2="9" y2="9" stroke="red"/>)"},
      {"transforms", R"~(<g transform="rotate(33 50 50) skewX(12)"><rect width="30" height="20"/>)~"
                     R"~(<g transform="matrix(0.3 0.1 -0.2 0.9 7.5 -3)"><circle cx="10" cy="10" r="9"/></g></g>)~"},
      {"compound with a hole", R"(<path id="ring" fill-rule="evenodd" d="M 0 0 H 90 V 90 H 0 Z M 30 30 H 60 V 60 H 30 Z"/>)"},
      {"styles", R"~(<path d="M 1 1 L 50 50 L 90 10" fill="rgb(12.5%, 50%, 33.3%)" stroke="#0a0b0c" stroke-width="2.5")~"
                 R"~( stroke-linecap="round" stroke-linejoin="bevel" stroke-miterlimit="9"/>)~"},
      {"names, groups and hidden art", R"(<g id="a&amp;b"><g id="inner &lt;x&gt;"/><rect id="r" width="1" height="1")"
                                       R"( display="none"/></g>)"},
      {"opacity and dashes", R"(<g opacity="0.5"><path d="M 1 1 L 50 50" stroke="red" fill-opacity="0.25")"
                             R"( stroke-opacity="0.75" stroke-dasharray="3 1.5 0.5" stroke-dashoffset="2"/>)"
                             R"(<path opacity="0.125" d="M 0 0 H 9 V 9 Z M 2 2 H 4 V 4 Z"/></g>)"},
      {"gradient on a transformed group",
       R"~(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="10"><stop offset="0" stop-color="red"/>)~"
       R"~(<stop offset="1" stop-color="blue"/></linearGradient><clipPath id="c"><circle r="4" cx="5" cy="5"/></clipPath>)~"
       R"~(</defs><g transform="translate(20 5) rotate(30) scale(2 3)"><rect class="a b" data-x="1" aria-label="box")~"
       R"~( width="10" height="10" fill="url(#g) red" stroke="url(#g)" stroke-width="2" stroke-dasharray="1 2"/>)~"
       R"~(<g clip-path="url(#c)"><rect width="9" height="9"/></g></g>)~", false},
      {"lone anchor", R"(<path d="M 5 5 M 10 10 L 20 20"/>)"},
      {"awkward numbers", R"(<path d="M 0.1 0.2 L 0.30000000000000004 1e-7 L 123456.789 -0.000001"/>)"},
      {"viewBox scaling", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The viewBox maps 100 by 30 user units onto a 300 by 90 page, a uniform factor of 3 after an
    // offset of (-7, 3), so coordinates are moved and scaled on import.
    const std::string text = std::string_view(c.body).empty()
                                 ? Svg(R"(<path d="M 1 2 C 3 4 5 6 7 8"/>)", R"(width="300" height="90" viewBox="-7 3 100 30")")
                                 : Svg(c.body);
    const Document first = ImportOk(text);
    // Guards against an import that succeeds but yields no art, which would make the comparisons
    // below prove nothing.
    ASSERT_FALSE(first.allArt().empty());
    const std::string exported = ExportSvg(first);
    const Document second = ImportOk(exported);
    EXPECT_TRUE(SameArt(first, second));
    // The second export must be a fixed point: once the art is in host form, exporting it again
    // reproduces the same text.
    if (c.sameText) {
      EXPECT_EQ(ExportSvg(second), exported);
    }
  }
}

// The definitions are written back as they came and the art refers to them
// from its own user space, so a gradient stays where it was on the art.
TEST(SvgRoundTrip, PaintServersAndClipsKeepTheirPlace) {
  // The script element inside defs and the xlink namespace on the root test what export passes on
  // from the source.
  const Document doc = ImportOk(Svg(
      R"~(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="10"><stop offset="0"/></linearGradient>)~"
      R"~(<script>alert(1)</script></defs><g transform="translate(20 5) scale(2)"><rect width="10" height="10")~"
      R"~( fill="url(#g)" stroke-width="1.5"/></g>)~",
      R"(width="200" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")"));
  const ArtNode& rect = *Paths(doc).at(0);
  ASSERT_TRUE(rect.userSpace);
  // User space (0, 0) lies at (20, 5) on the page, y up: (20, 95).
  EXPECT_EQ(*rect.userSpace, (std::array<double, 6>{2, 0, 0, -2, 20, 95}));
  // The 1.5 user-unit stroke is stored in page units, scaled by 2.
  EXPECT_EQ(rect.style.strokeWidth, 3);
  const std::string out = ExportSvg(doc);
  EXPECT_NE(out.find(R"(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="10">)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"(xmlns:xlink="http://www.w3.org/1999/xlink")"), std::string::npos);
  EXPECT_EQ(out.find("script"), std::string::npos);  // never passed on
  // The rect is written in its own user space with the group's transform as a matrix, so the
  // userSpaceOnUse gradient coordinates land where they did.
  EXPECT_NE(out.find(R"~(transform="matrix(2 0 0 2 20 5)" d="M 0 0 L 10 0 L 10 10 L 0 10 Z" fill="url(#g)")~"),
            std::string::npos)
      << out;
  // The stroke width goes out in user units again, undoing the factor of 2 applied on import.
  EXPECT_NE(out.find(R"(stroke-width="1.5")"), std::string::npos);
}

// Found by fuzzing: a sheet inside <defs> was written back and, against the
// layer group the export adds, matched art it had not matched before, with a
// value that does not read.
TEST(SvgRoundTrip, SheetInsideDefinitionsIsNotWrittenBack) {
  // The selector reaches the path only through the id="top" group, and the stroke value is not
  // valid CSS.
  const Document doc = ImportOk(Svg(
      R"~(<defs><style>g > * .a { stroke: blue junk }</style></defs>)~"
      R"~(<g id="top"><path class="a" d="M0 0 H9 V9 Z"/></g>)~"));
  const std::string out = ExportSvg(doc);
  // No style element appears in the output.
  EXPECT_EQ(out.find("<style"), std::string::npos) << out;
  // The exported text must import again.
  EXPECT_TRUE(quillhost::ImportSvg(out).document.has_value()) << out;
}

// A stroke scaled unevenly is wider one way than the other: it is written
// back in its own space, so it draws as it did; an even scale needs none.
TEST(SvgRoundTrip, UnevenlyScaledStrokesKeepTheirSpace) {
  struct Case {
    const char* name;
    const char* transform;
    bool keepsSpace;
  };
  // Transforms that scale both axes alike keep no user space; mirroring counts as even, since
  // scale(-2 2) differs between its axes only in sign.
  const Case cases[] = {
      {"uneven scale", "scale(1 3)", true},
      {"skew", "skewX(20)", true},
      {"even scale and rotation", "rotate(30) scale(2)", false},
      {"mirrored", "scale(-2 2)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = ImportOk(Svg(std::string("<path transform=\"") + c.transform +
                                      "\" d=\"M 1 1 L 9 9\" fill=\"none\" stroke=\"red\" stroke-width=\"2\"/>"));
    EXPECT_EQ(Paths(doc).at(0)->userSpace.has_value(), c.keepsSpace);
    // Whether or not a user space was kept, a second import must give the same art.
    EXPECT_TRUE(SameArt(doc, Reimport(doc)));
  }
}

// Host -> SVG -> host: numbers of every kind come back exactly.
TEST(SvgRoundTrip, HostCoordinatesSurviveExactly) {
  // Page size given as non-round doubles, so the exported width and height must round-trip as
  // well.
  Document doc(595.2755905511812, 841.8897637795276);
  // newArt returns an optional id; it is dereferenced directly because a path placed under kNoArt
  // in a fresh document is expected to be created.
  const ArtId id = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  const double third = 1.0 / 3.0;
  ArtNode* n = doc.edit(id);
  // The segments mix values that stress number text: a sum that is not 0.3, a third, the smallest
  // subnormal, negative zero, the double just above 1, and very large and very small magnitudes.
  n->segments = {
      {{0.1 + 0.2, third}, {0.1 + 0.2, third}, {1e-300, 5e-324}, 1},
      {{12345678.9123456789, -98765.4321}, {std::nextafter(1.0, 2.0), -0.0}, {1e7, 2e-7}, 0},
      {{-third, 1e6 + third}, {7, 7}, {-third, 1e6 + third}, 1},
  };
  n->closed = true;
  // The name holds a quote, angle brackets and an ampersand, all of which the attribute must
  // escape and import must unescape.
  n->name = "quote\" and <angle> & amp";
  n->style.fillColor = {0.1, 0.2, 0.7};
  n->style.strokePaint = 1;
  n->style.strokeWidth = third;
  const Document back = Reimport(doc);
  const auto paths = Paths(back);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_TRUE(SegmentsNear(paths[0]->segments, doc.find(id)->segments, kRoundTripTolerance));
  EXPECT_EQ(paths[0]->name, doc.find(id)->name);
  // Fill colour passes through colour text, so blue only has to lie within 1e-15 of 0.7.
  EXPECT_NEAR(paths[0]->style.fillColor.blue, 0.7, 1e-15);
  // Stroke width is compared exactly: one third must be written with enough digits to read back to
  // the same double.
  EXPECT_EQ(paths[0]->style.strokeWidth, third);
}

TEST(SvgRoundTrip, HiddenArtIsWrittenButNotDrawn) {
  Document doc;
  const ArtId id = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  doc.edit(id)->segments = {Corner(0, 0), Corner(10, 0), Corner(10, 10)};
  // Setting userAttr replaces all of its bits with the hidden flag.
  doc.edit(id)->userAttr = kArtHidden;
  const std::string text = ExportSvg(doc);
  // Hidden art is still exported, marked display="none", and on import that attribute brings the
  // hidden flag back.
  EXPECT_NE(text.find("display=\"none\""), std::string::npos);
  EXPECT_TRUE(Paths(ImportOk(text))[0]->userAttr & kArtHidden);
}

TEST(SvgRoundTrip, LayersComeBack) {
  Document doc;
  // With kNoArt as the parent, the new path goes into the document's existing layer, where
  // topLevelArt()[0] finds it.
  doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  doc.edit(doc.topLevelArt()[0])->segments = {Corner(0, 0), Corner(1, 1)};
  // The layer name carries an ampersand, which the export must escape.
  const ArtId top = doc.addLayer("Top & more");
  const ArtId inTop = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, top);
  doc.edit(inTop)->segments = {Corner(2, 2), Corner(3, 3)};
  const Document back = Reimport(doc);
  ASSERT_EQ(back.layers().size(), 2u);
  // Layer order is kept: the added layer comes back second.
  EXPECT_EQ(back.layers()[1].name, "Top & more");
  EXPECT_TRUE(SameArt(doc, back));
}

TEST(SvgRoundTrip, NonFiniteDataIsRefusedNotWritten) {
  Document doc;
  const ArtId id = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
  // A NaN anchor makes the document impossible to write.
  doc.edit(id)->segments = {Corner(0, 0), Corner(std::numeric_limits<double>::quiet_NaN(), 1)};
  EXPECT_THROW(ExportSvg(doc), quillhost::SvgExportError);

  // The file already there stays as it was, and no temporary file is left.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "svg_roundtrip_refused";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "out.svg";
  // Marker content that must still be there after the refused write.
  std::ofstream(file) << "previous";
  const auto error = quillhost::WriteSvgFile(doc, file);
  ASSERT_TRUE(error);
  // The error names the target file.
  EXPECT_EQ(error->file, file.string());
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
  // Only out.svg remains in the directory, so whatever the write created along the way is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

TEST(SvgRoundTrip, WriteSvgFileReplacesWholeFiles) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "svg_roundtrip_write";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "out.svg";
  // Existing content that a successful write must replace completely.
  std::ofstream(file) << "previous content that is longer than nothing";
  const Document doc = ImportOk(Svg(R"(<circle cx="5" cy="5" r="4"/>)"));
  // An empty optional means the write succeeded.
  EXPECT_FALSE(quillhost::WriteSvgFile(doc, file));
  const auto back = quillhost::ImportSvgFile(file);
  ASSERT_TRUE(back.document);
  EXPECT_TRUE(SameArt(doc, *back.document));
  // After a successful write, out.svg is still the only entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

  // A directory that does not exist: an error, nothing written.
  const auto error = quillhost::WriteSvgFile(doc, dir / "missing" / "out.svg");
  ASSERT_TRUE(error);
  // The missing parent directory is not created.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::remove_all(dir);
}

// A decimal comma in the C++ global locale (and the C locale, where one is
// installed) must not reach the file.
struct CommaDecimal : std::numpunct<char> {
  // With these three overrides, a locale-aware stream would print 1234.5 as 1.234,5, which the
  // test below must never see.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Switches the C++ global locale for each test, and the C locale too where one of the listed
// locales is installed, then restores both.
class SvgLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // later setlocale calls.
    previousCLocale_ = std::setlocale(LC_ALL, nullptr);
    // A locale built with a custom facet has no name, so std::locale::global leaves the C locale
    // alone and the loop below changes it separately; the previous global locale is kept for
    // TearDown.
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Tries the names in order and stops at the first one the system accepts; if none is
    // installed, only the C++ locale changes.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name)) break;
    }
  }
  // Restores in the reverse order of SetUp.
  void TearDown() override {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, previousCLocale_.c_str());
  }

 private:
  std::locale previous_;
  std::string previousCLocale_;
};

TEST_F(SvgLocale, NumbersIgnoreTheLocale) {
  // Both directions must use '.' whatever the global locale.
  EXPECT_EQ(quillhost::svg::FormatNumber(1234.5), "1234.5");
  EXPECT_EQ(quillhost::svg::ParseNumber("1234.5"), 1234.5);
  const Document doc = ImportOk(Svg(R"(<path d="M 1.5 2.25 L 1000.125 3" stroke-width="0.5" stroke="#000"/>)"));
  const auto paths = Paths(doc);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->segments[1].p.h, 1000.125);
  EXPECT_EQ(paths[0]->style.strokeWidth, 0.5);
  const std::string text = ExportSvg(doc);
  EXPECT_NE(text.find("1000.125"), std::string::npos);
  // 1000.125 grouped under CommaDecimal would read 1.000,125, so the absence of 1.000 shows that
  // no grouping reached the file.
  EXPECT_EQ(text.find("1.000"), std::string::npos);
  // 0,5 is what the stroke width would look like with the comma decimal point.
  EXPECT_EQ(text.find("0,5"), std::string::npos);
}

TEST(SvgNumbers, ShortestFormReadsBackExactly) {
  // The values cover a binary fraction that never ends, a tiny normal and the smallest subnormal
  // double, the largest double, large integers and the double just below 1.
  const double values[] = {0.1,  1.0 / 3.0, 1e-300, 5e-324, 1.7976931348623157e308, 123456789.123456789, -2.5,
                           1e21, 1e-7,      100,    std::nextafter(1.0, 0.0)};
  for (const double v : values) {
    SCOPED_TRACE(v);
    const std::string text = quillhost::svg::FormatNumber(v);
    const auto back = quillhost::svg::ParseNumber(text);
    ASSERT_TRUE(back) << text;
    // Exact equality: the shortest form must still name the same double.
    EXPECT_EQ(*back, v) << text;
  }
  // Negative zero is written without a sign.
  EXPECT_EQ(quillhost::svg::FormatNumber(-0.0), "0");
  EXPECT_EQ(quillhost::svg::FormatNumber(0.1), "0.1");
}

// The scan once stopped advancing after the first non-zero digit of a whole
// part and never returned.
TEST(SvgNumbers, ScanOfLongWholePartsEnds) {
  std::size_t pos = 0;
  // Scanning stops at the space and leaves pos on it, at 7.
  EXPECT_EQ(quillhost::svg::ScanNumber("1234567 8", pos), 1234567);
  EXPECT_EQ(pos, 7u);
}

TEST(SvgNumbers, ScanningFollowsSvgSyntax) {
  struct Case {
    const char* text;
    std::optional<double> value;
    std::size_t end;
  };
  // Leading spaces are skipped but trailing ones are not. An exponent is taken only when digits
  // follow the e, so "2em" and "3e+" stop after the mantissa, and a second point starts a new
  // number. Text that is not a number, or that overflows, gives nullopt and leaves pos at 0, while
  // "1e-999" underflows to 0 and consumes all six characters.
  const Case cases[] = {
      {"12", 12, 2},        {"-1.5", -1.5, 4}, {"+.5", 0.5, 3},       {"  7 ", 7, 3},       {"1e3", 1000, 3},
      {"1E-3x", 1e-3, 4},   {"2em", 2, 1},     {"3e+", 3, 1},         {"1.2.3", 1.2, 3},    {".", std::nullopt, 0},
      {"-", std::nullopt, 0}, {"e5", std::nullopt, 0}, {"inf", std::nullopt, 0}, {"nan", std::nullopt, 0},
      {"1e999", std::nullopt, 0}, {"1e-999", 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::size_t pos = 0;
    const auto v = quillhost::svg::ScanNumber(c.text, pos);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(pos, c.end);
  }
}

}  // namespace
