#include "svg/SvgImport.h"

#include "QMGroupSuites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <new>
#include <numbers>
#include <pugixml.hpp>
#include <system_error>
#include <utility>

#include "core/RegularFile.h"
#include "pathops/GeomInclude.h"
#include "svg/SvgEffects.h"
#include "svg/SvgNumbers.h"
#include "svg/SvgPluginGroups.h"
#include "svg/SvgPathBuilder.h"
#include "svg/SvgStyleSheet.h"

namespace quillhost {

std::string SvgMessage::ToString() const {
  std::string out;
  if (!file.empty()) out += file + ":";
  if (line > 0) out += std::to_string(line) + ":";
  if (!out.empty()) out += " ";
  if (!element.empty()) out += element + ": ";
  out += text;
  return out;
}

namespace {

using svg::Subpath;
using svg::SubpathBuilder;

// Handle length of a quarter ellipse drawn with one cubic, as a fraction of
// the radius: 4/3 (sqrt 2 - 1), the usual construction whose midpoint lies
// on the ellipse; the radial deviation stays below 0.03 % of the radius.
constexpr double kQuarterArcKappa = 0.55228474983079339840;
// Radial deviation of a unit quarter circle drawn that way; a piece of
// angle t deviates about kQuarterArcError * (t / (pi/2))^6.
constexpr double kQuarterArcError = 2.7253e-4;
constexpr int kMaxArcPieces = 64;
constexpr std::size_t kMaxWarnings = 100;
// SVG's initial values.
constexpr double kDefaultMiterLimit = 4;
constexpr double kDefaultDocWidthPt = 612;
constexpr double kDefaultDocHeightPt = 792;

struct ImportFailure {
  SvgMessage message;
};

struct Paint {
  bool none = false;
  AIRGBColor color{0, 0, 0};
  // currentColor: the `color` of the element painted, which may differ
  // from that of the element that said so.
  bool current = false;
  // Paint by reference: the paint text as written ("url(#g) red"); `color`
  // is then the fallback.
  std::string server;
};

// Properties that flow from a group to its children, and the mapping of the
// element's user space to the host's coordinates.
struct State {
  Paint fill;
  Paint stroke{true, {0, 0, 0}};
  double strokeWidth = 1;  // user units
  std::int32_t cap = kButtCap;
  std::int32_t join = kMiterJoin;
  double miterLimit = kDefaultMiterLimit;
  bool evenOdd = false;
  bool invisible = false;
  AIRGBColor color{0, 0, 0};  // what currentColor paints
  double fillOpacity = 1;
  double strokeOpacity = 1;
  std::vector<double> dashes;  // user units; empty for a solid stroke
  double dashOffset = 0;       // user units
  Geom::Affine ctm;
};

enum class Axis { X, Y, Diagonal };

struct NamedColor {
  std::string_view name;
  std::uint8_t r, g, b;
};

constexpr std::array<NamedColor, 21> kNamedColors{{
    {"black", 0, 0, 0},       {"silver", 192, 192, 192}, {"gray", 128, 128, 128},  {"grey", 128, 128, 128},
    {"white", 255, 255, 255}, {"maroon", 128, 0, 0},     {"red", 255, 0, 0},       {"purple", 128, 0, 128},
    {"fuchsia", 255, 0, 255}, {"magenta", 255, 0, 255},  {"green", 0, 128, 0},     {"lime", 0, 255, 0},
    {"olive", 128, 128, 0},   {"yellow", 255, 255, 0},   {"navy", 0, 0, 128},      {"blue", 0, 0, 255},
    {"teal", 0, 128, 128},    {"aqua", 0, 255, 255},     {"cyan", 0, 255, 255},    {"orange", 255, 165, 0},
    {"transparent", 0, 0, 0},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Cut for messages: input text may be huge or binary.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kMax = 40;
  std::string out;
  for (char c : text.substr(0, kMax)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  if (text.size() > kMax) out += "...";
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Counts the element start tags in the raw text, stopping once more than
// `limit` are seen. Comments, CDATA sections, processing instructions and
// declarations are skipped; in well-formed XML no other '<' stands outside
// a tag, so the count is exact for what the parser would accept and never
// too low for what it would not. Reads the text once and allocates nothing.
std::size_t CountElementStarts(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  std::size_t pos = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = text.find(end, pos);
    pos = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while (count <= limit) {
    pos = text.find('<', pos);
    if (pos == std::string_view::npos) break;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("<!--")) {
      pos += 4;
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      pos += 9;
      skipPast("]]>");
    } else if (rest.starts_with("<?")) {
      pos += 2;
      skipPast("?>");
    } else {
      ++pos;
      if (pos < text.size()) {
        // A name starts with a letter, '_', ':' or (in UTF-8) a byte above
        // ASCII; the test is ASCII-only so that no locale changes it.
        const auto c = static_cast<unsigned char>(text[pos]);
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        if (letter || c == '_' || c == ':' || c >= 0x80) ++count;
      }
    }
  }
  return count;
}

class Importer {
 public:
  Importer(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    }
  }

  SvgImportResult run() {
    SvgImportResult result;
    try {
      result.document = importDocument();
    } catch (const ImportFailure& failure) {
      result.document.reset();
      result.error = failure.message;
    } catch (const std::bad_alloc&) {
      result.document.reset();
      result.error = message("out of memory while reading the drawing", {});
    }
    result.warnings = std::move(warnings_);
    return result;
  }

  // Path data alone, read exactly as a <path>'s d attribute, with the
  // element's user space already in host coordinates.
  PathDataImportResult runPathData(std::string_view d) {
    PathDataImportResult result;
    try {
      pugi::xml_document xml;
      pugi::xml_node node = xml.append_child("path");
      node.append_attribute("d").set_value(std::string(d).c_str());
      State state;
      state.ctm = Geom::identity();
      result.subpaths = pathData(node, state);
    } catch (const ImportFailure& failure) {
      result.subpaths.clear();
      result.error = failure.message;
    } catch (const std::bad_alloc&) {
      result.subpaths.clear();
      result.error = message("out of memory while reading path data", {});
    }
    return result;
  }

 private:
  std::string_view text_;
  std::string file_;
  std::vector<std::size_t> lineStarts_;
  std::vector<SvgMessage> warnings_;
  std::size_t suppressedWarnings_ = 0;
  std::size_t totalSegments_ = 0;
  double percentWidth_ = kDefaultDocWidthPt;
  double percentHeight_ = kDefaultDocHeightPt;
  std::optional<Document> doc_;
  KeptDefinitions definitions_;
  svg::StyleSheet sheet_;
  std::size_t styleChecks_ = 0;
  // The cascade of the element read last: every property of an element is
  // looked up in it, so the matching is done once per element.
  pugi::xml_node styledNode_;
  std::vector<const svg::CssDeclaration*> sheetDeclarations_;
  std::vector<svg::CssDeclaration> styleAttribute_;

  int lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(it - lineStarts_.begin());
  }

  static std::string describe(pugi::xml_node node) {
    if (!node) return {};
    std::string out = "<";
    out += Excerpt(node.name());
    if (const pugi::xml_attribute id = node.attribute("id")) out += " id=\"" + Excerpt(id.value()) + "\"";
    out += ">";
    return out;
  }

  SvgMessage message(std::string text, pugi::xml_node node) const {
    SvgMessage m;
    m.text = std::move(text);
    m.file = file_;
    m.line = node ? lineAt(node.offset_debug()) : 0;
    m.element = describe(node);
    return m;
  }

  [[noreturn]] void fail(pugi::xml_node node, std::string text) const { throw ImportFailure{message(std::move(text), node)}; }

  void warn(pugi::xml_node node, std::string text) {
    if (warnings_.size() < kMaxWarnings) {
      warnings_.push_back(message(std::move(text), node));
      return;
    }
    // One last entry counts the rest.
    ++suppressedWarnings_;
    SvgMessage summary = message("and " + std::to_string(suppressedWarnings_) + " further warnings", {});
    if (suppressedWarnings_ == 1) warnings_.push_back(std::move(summary));
    else warnings_.back() = std::move(summary);
  }

  // ---- the document ----

  Document importDocument() {
    if (text_.size() > kSvgMaxInputBytes) {
      fail({}, "the file is larger than " + std::to_string(kSvgMaxInputBytes >> 20) + " MiB");
    }
    // The parser builds the whole tree before the object limit could apply;
    // counting first keeps the memory of a refusal at the size of the text.
    if (CountElementStarts(text_, kSvgMaxElements) > kSvgMaxElements) {
      fail({}, "the drawing has more than " + std::to_string(kSvgMaxElements) + " elements");
    }
    pugi::xml_document xml;
    // Default parsing knows no DTD: entities other than the predefined and
    // numeric ones stay literal text, and nothing external is ever loaded.
    const pugi::xml_parse_result parsed = xml.load_buffer(text_.data(), text_.size(), pugi::parse_default);
    if (!parsed) {
      SvgMessage m;
      m.file = file_;
      m.line = lineAt(parsed.offset);
      m.text = std::string("malformed XML: ") + parsed.description();
      throw ImportFailure{m};
    }
    const pugi::xml_node root = xml.document_element();
    if (!root || std::string_view(root.name()) != "svg") {
      fail(root, "not an SVG drawing: the root element must be <svg>");
    }
    readStyleSheets(root);
    State state = rootState(root);
    state = derive(state, root);
    const auto& layerGroup = doc_->layers().front().group;
    walkChildren(root, layerGroup, state, 1, true);
    if (!definitions_.text.empty()) {
      for (const pugi::xml_attribute attr : root.attributes()) {
        const std::string_view name = attr.name();
        if (StartsWith(name, "xmlns:")) definitions_.namespaces.emplace_back(std::string(name), attr.value());
      }
    }
    doc_->setKeptDefinitions(std::move(definitions_));
    Document out = std::move(*doc_);
    doc_.reset();
    return out;
  }

  // Fits the viewBox into the viewport and flips y, creating the document.
  State rootState(pugi::xml_node root) {
    std::optional<double> width;
    std::optional<double> height;
    for (const auto& [name, target] : {std::pair{"width", &width}, std::pair{"height", &height}}) {
      const pugi::xml_attribute attr = root.attribute(name);
      if (!attr) continue;
      const std::string_view value = svg::Trim(attr.value());
      if (value.empty() || value == "auto" || value.back() == '%') continue;  // no absolute size: use the viewBox
      const double v = parseLength(root, name, value, Axis::X);
      if (!(v > 0)) fail(root, std::string(name) + " must be positive");
      *target = v;
    }
    std::optional<Geom::Rect> viewBox;
    if (const pugi::xml_attribute attr = root.attribute("viewBox")) {
      const std::vector<double> v = parseNumberList(root, "viewBox", attr.value());
      if (v.size() != 4) fail(root, "viewBox needs four numbers");
      if (!(v[2] > 0) || !(v[3] > 0)) fail(root, "viewBox width and height must be positive");
      viewBox = Geom::Rect::from_xywh(v[0], v[1], v[2], v[3]);
    }
    if (viewBox) {
      if (width && !height) height = *width * viewBox->height() / viewBox->width();
      if (height && !width) width = *height * viewBox->width() / viewBox->height();
    }
    const double w = width.value_or(viewBox ? viewBox->width() : kDefaultDocWidthPt);
    const double h = height.value_or(viewBox ? viewBox->height() : kDefaultDocHeightPt);
    if (!(w <= kSvgMaxCoordinatePt) || !(h <= kSvgMaxCoordinatePt) || !(w > 0) || !(h > 0)) {
      fail(root, "the drawing's size is out of range");
    }
    doc_.emplace(w, h);
    percentWidth_ = viewBox ? viewBox->width() : w;
    percentHeight_ = viewBox ? viewBox->height() : h;

    Geom::Affine fit = Geom::identity();
    if (viewBox) fit = viewBoxTransform(root, *viewBox, w, h);
    State state;
    // y_art = height - y_viewport.
    state.ctm = fit * Geom::Affine(1, 0, 0, -1, 0, h);
    return state;
  }

  Geom::Affine viewBoxTransform(pugi::xml_node root, const Geom::Rect& box, double w, double h) {
    std::string_view aspect = svg::Trim(root.attribute("preserveAspectRatio").as_string("xMidYMid meet"));
    if (StartsWith(aspect, "defer")) aspect = svg::Trim(aspect.substr(5));
    const std::size_t space = aspect.find_first_of(" \t\r\n");
    const std::string_view align = aspect.substr(0, space);
    const std::string_view mode = space == std::string_view::npos ? "meet" : svg::Trim(aspect.substr(space));
    if (mode != "meet" && mode != "slice") fail(root, "preserveAspectRatio: unknown mode \"" + Excerpt(mode) + "\"");
    double sx = w / box.width();
    double sy = h / box.height();
    if (align == "none") return Geom::Translate(-box.left(), -box.top()) * Geom::Scale(sx, sy);
    if (align.size() != 8 || align[0] != 'x' || align[4] != 'Y') {
      fail(root, "preserveAspectRatio: unknown alignment \"" + Excerpt(align) + "\"");
    }
    const auto fraction = [&](std::string_view part) {
      if (part == "Min") return 0.0;
      if (part == "Mid") return 0.5;
      if (part == "Max") return 1.0;
      fail(root, "preserveAspectRatio: unknown alignment \"" + Excerpt(align) + "\"");
    };
    const double fx = fraction(align.substr(1, 3));
    const double fy = fraction(align.substr(5, 3));
    const double s = mode == "meet" ? std::min(sx, sy) : std::max(sx, sy);
    return Geom::Translate(-box.left(), -box.top()) * Geom::Scale(s, s) *
           Geom::Translate((w - box.width() * s) * fx, (h - box.height() * s) * fy);
  }

  // ---- the art tree ----

  void walkChildren(pugi::xml_node parent, ArtId group, const State& state, int depth, bool topLevel) {
    if (depth > kSvgMaxDepth) fail(parent, "elements are nested more than " + std::to_string(kSvgMaxDepth) + " deep");
    for (const pugi::xml_node child : parent.children()) {
      if (child.type() != pugi::node_element) continue;
      group = element(child, group, state, depth, topLevel);
    }
  }

  // Reads one element into `group`; returns the group that later siblings
  // go into (a layer element switches the current layer).
  ArtId element(pugi::xml_node node, ArtId group, const State& parentState, int depth, bool topLevel) {
    const std::string_view name = node.name();
    // Other vocabularies (editor metadata and the like) are not drawing.
    if (name.find(':') != std::string_view::npos) return group;
    static constexpr std::array<std::string_view, 14> kNotDrawn{
        "title",  "desc",    "metadata",       "defs",           "clipPath", "mask",   "pattern",
        "marker", "symbol",  "linearGradient", "radialGradient", "filter",   "script", "cursor"};
    if (std::find(kNotDrawn.begin(), kNotDrawn.end(), name) != kNotDrawn.end()) {
      // A clipping group's own clip is made again from its mask art.
      if (name == "clipPath" && StartsWith(node.attribute("id").value(), kSvgClipIdPrefix)) return group;
      keepDefinition(node);
      return group;
    }

    const bool isGroup = name == "g" || name == "a";
    const bool isShape = name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
                         name == "line" || name == "polyline" || name == "polygon";
    if (!isGroup && !isShape) {
      // Style sheets were read before the drawing.
      if (name != "style") warn(node, "element not supported; skipped");
      return group;
    }
    const State state = derive(parentState, node);
    const bool hidden = displayNone(node) || (!isGroup && state.invisible);

    if (isGroup) {
      if (topLevel && node.attribute("data-layer")) {
        // The layers the exporter writes; the first is the document's own.
        const std::string layerName = node.attribute("data-layer").value();
        ArtId layer = group;
        if (layerSeen_) layer = doc_->addLayer(layerName);
        layerSeen_ = true;
        walkChildren(node, layer, state, depth + 1, false);
        return layer;
      }
      if (node.attribute(kSvgGroupNameAttribute)) {
        pluginGroup(node, group, state, depth, hidden);
        return group;
      }
      const ArtId art = newArt(node, ArtType::Group, group);
      ArtNode* n = doc_->edit(art);
      n->name = node.attribute("id").value();
      n->opacity = opacity(node);
      keepAttributes(node, state, *n);
      if (hidden) n->userAttr |= kArtHidden;
      walkChildren(node, art, state, depth + 1, false);
      return group;
    }

    std::vector<Subpath> subpaths = shape(node, name, state);
    if (totalSegments_ > kSvgMaxTotalSegments) {
      fail(node, "the drawing has more than " + std::to_string(kSvgMaxTotalSegments) + " segments");
    }
    if (subpaths.empty()) return group;  // nothing drawn: empty data or zero size
    addPathArt(node, group, state, std::move(subpaths), hidden);
    return group;
  }

  bool layerSeen_ = false;
  std::size_t artCount_ = 0;

  // A live group written by the exporter: its kind, data and both arts come
  // back as they were. Data that is not well escaped, or a version that is
  // not "major.minor", is read as empty data of version 0.0: the plug-in then
  // refuses to compute from it and the result art stays as saved.
  void pluginGroup(pugi::xml_node node, ArtId group, const State& state, int depth, bool hidden) {
    if (++artCount_ > kSvgMaxArt) fail(node, "the drawing has more than " + std::to_string(kSvgMaxArt) + " objects");
    const std::optional<ArtId> made =
        doc_->newPluginGroup(node.attribute(kSvgGroupNameAttribute).value(), kPlaceInsideOnTop, group);
    if (!made) fail(node, "the document refused new art");
    ArtNode* n = doc_->edit(*made);
    n->name = node.attribute("id").value();
    n->opacity = opacity(node);
    keepAttributes(node, state, *n);
    if (hidden) n->userAttr |= kArtHidden;
    const auto version = ParseGroupDataVersion(node.attribute(kSvgGroupVersionAttribute).value());
    const auto data = DecodeGroupDataAttribute(node.attribute(kSvgGroupDataAttribute).value());
    if (version && data) {
      n->pluginGroup.dataMajor = version->major;
      n->pluginGroup.dataMinor = version->minor;
      n->pluginGroup.data = *data;
    } else {
      warn(node, "live group data is damaged; kept empty");
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view role = child.attribute(kSvgGroupArtAttribute).value();
      const ArtId into = role == "edit" ? doc_->editArt(*made) : role == "result" ? doc_->resultArt(*made) : kNoArt;
      if (into == kNoArt) {
        warn(child, "not part of a live group; skipped");
        continue;
      }
      // The edit art is written hidden; that says nothing about its contents.
      State inner = derive(state, child);
      inner.invisible = false;
      walkChildren(child, into, inner, depth + 2, false);
    }
  }

  ArtId newArt(pugi::xml_node node, ArtType type, ArtId group) {
    if (++artCount_ > kSvgMaxArt) fail(node, "the drawing has more than " + std::to_string(kSvgMaxArt) + " objects");
    const std::optional<ArtId> art = doc_->newArt(type, kPlaceInsideOnTop, group);
    if (!art) fail(node, "the document refused new art");
    return *art;
  }

  void addPathArt(pugi::xml_node node, ArtId group, const State& state, std::vector<Subpath> subpaths, bool hidden) {
    if (subpaths.size() > kSvgMaxSubpaths) {
      fail(node, "has " + std::to_string(subpaths.size()) + " subpaths; a compound path holds at most " +
                     std::to_string(kSvgMaxSubpaths));
    }
    const AIPathStyle style = pathStyle(state);
    if (!std::isfinite(style.strokeWidth)) fail(node, "stroke-width is out of range once transformed");
    const PathStyleExtras extras = styleExtras(node, state);
    const auto fill = [&](ArtId id, Subpath& sub) {
      ArtNode* n = doc_->edit(id);
      n->segments = std::move(sub.segments);
      n->closed = sub.closed;
      n->style = style;
      n->styleExtras = extras;
      if (hidden) n->userAttr |= kArtHidden;
      n->guide = FlagAttribute(node, kSvgGuideAttribute);
    };
    const std::string id = node.attribute("id").value();
    const double artOpacity = opacity(node);
    if (subpaths.size() == 1) {
      const ArtId art = newArt(node, ArtType::Path, group);
      fill(art, subpaths.front());
      doc_->edit(art)->name = id;
      doc_->edit(art)->opacity = artOpacity;
      keepAttributes(node, state, *doc_->edit(art));
      return;
    }
    const ArtId compound = newArt(node, ArtType::CompoundPath, group);
    {
      ArtNode* n = doc_->edit(compound);
      n->name = id;
      n->style = style;
      n->styleExtras = extras;
      n->opacity = artOpacity;
      if (hidden) n->userAttr |= kArtHidden;
      keepAttributes(node, state, *n);
    }
    for (Subpath& sub : subpaths) fill(newArt(node, ArtType::Path, compound), sub);
  }

  static AIPathStyle pathStyle(const State& state) {
    AIPathStyle style = DefaultPathStyle();
    style.fillPaint = state.fill.none ? 0 : 1;
    style.fillColor = state.fill.current ? state.color : state.fill.color;
    style.strokePaint = state.stroke.none ? 0 : 1;
    style.strokeColor = state.stroke.current ? state.color : state.stroke.color;
    // Lengths scale with the mapping; a skewed or unevenly scaled stroke
    // becomes the even width of the same area.
    style.strokeWidth = state.strokeWidth * std::sqrt(std::abs(state.ctm.det()));
    style.cap = state.cap;
    style.join = state.join;
    style.miterLimit = state.miterLimit;
    style.evenOdd = state.evenOdd ? 1 : 0;
    return style;
  }

  // Dashes scale with the mapping as the width does.
  PathStyleExtras styleExtras(pugi::xml_node node, const State& state) {
    PathStyleExtras extras;
    extras.fillServer = state.fill.server;
    extras.strokeServer = state.stroke.server;
    extras.fillOpacity = state.fillOpacity;
    extras.strokeOpacity = state.strokeOpacity;
    const double scale = std::sqrt(std::abs(state.ctm.det()));
    for (const double dash : state.dashes) extras.dashPt.push_back(dash * scale);
    extras.dashOffsetPt = state.dashOffset * scale;
    for (const double v : extras.dashPt) {
      if (!std::isfinite(v)) fail(node, "stroke-dasharray is out of range once transformed");
    }
    if (!std::isfinite(extras.dashOffsetPt)) fail(node, "stroke-dashoffset is out of range once transformed");
    return extras;
  }

  // ---- what the host keeps without editing ----

  // Definitions are kept as the file wrote them; style sheets (already
  // applied) and scripts (never run, never passed on) are not.
  void keepDefinition(pugi::xml_node node) {
    const std::string_view name = node.name();
    // A sheet inside the definitions is no exception: written back, it would
    // match again against the groups the export adds and restyle the art.
    if (name == "title" || name == "desc" || name == "metadata" || name == "script" || name == "cursor" ||
        name == "style")
      return;
    if (name == "defs") {
      for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) keepDefinition(child);
      }
      return;
    }
    struct Appender : pugi::xml_writer {
      std::string& out;
      explicit Appender(std::string& o) : out(o) {}
      void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
    };
    Appender appender(definitions_.text);
    node.print(appender, "", pugi::format_raw);
    definitions_.text += '\n';
  }

  // The host's own flags: "1" sets them; any other value or none leaves them clear.
  static bool FlagAttribute(pugi::xml_node node, const char* name) {
    return std::string_view(node.attribute(name).value()) == "1";
  }

  static bool KeptAttribute(std::string_view name) {
    return name == "class" || name == "role" || name == "clip-path" || name == "mask" || name == "filter" ||
           name == "marker-start" || name == "marker-mid" || name == "marker-end" ||
           (StartsWith(name, "data-") && name != "data-layer" && !IsSvgGroupAttribute(name) &&
            name != kSvgLockedAttribute && name != kSvgGuideAttribute) ||
           StartsWith(name, "aria-") || StartsWith(name, "qmfx:") || name == "xmlns:qmfx";
  }

  // References (paint servers, clips, masks, filters) are made in the
  // element's user space, which the art then keeps.
  void keepAttributes(pugi::xml_node node, const State& state, ArtNode& art) {
    if (FlagAttribute(node, kSvgLockedAttribute)) art.userAttr |= kArtLocked;
    bool references = !art.styleExtras.fillServer.empty() || !art.styleExtras.strokeServer.empty();
    const bool clipped = art.type == ArtType::Group && node.attribute(kSvgClippedAttribute);
    if (clipped) art.clipped = true;
    if (art.type != ArtType::Group && node.attribute(kSvgClipMaskAttribute)) art.userAttr |= kArtIsClipMask;
    for (const pugi::xml_attribute attr : node.attributes()) {
      const std::string_view name = attr.name();
      if (!KeptAttribute(name) || IsSvgArtMarkAttribute(name) || (clipped && name == "clip-path")) continue;
      art.keptAttributes.emplace_back(std::string(name), attr.value());
      references = references || std::string_view(attr.value()).find("url(") != std::string_view::npos;
    }
    // clip-path and the like in the style attribute or a sheet count too.
    for (const char* name : {"clip-path", "mask", "filter", "marker-start", "marker-mid", "marker-end"}) {
      if (node.attribute(name)) continue;
      if (auto v = property(node, name)) {
        if (svg::Trim(*v) == "none") continue;
        art.keptAttributes.emplace_back(name, *v);
        references = true;
      }
    }
    const Geom::Affine& m = state.ctm;
    // A stroke under an uneven scale or a skew is wider one way than the
    // other; the host's even width of the same area draws it only
    // approximately, so such art is written back in its own space too.
    const bool stroked = art.type != ArtType::Group && art.style.strokePaint && art.style.strokeWidth > 0;
    const double tolerance = 1e-9 * (std::abs(m[0]) + std::abs(m[1]) + std::abs(m[2]) + std::abs(m[3]));
    const bool conformal = (std::abs(m[0] - m[3]) <= tolerance && std::abs(m[1] + m[2]) <= tolerance) ||
                           (std::abs(m[0] + m[3]) <= tolerance && std::abs(m[1] - m[2]) <= tolerance);
    references = references || (stroked && !conformal);
    if (references && std::abs(m.det()) > 0) art.userSpace = std::array<double, 6>{m[0], m[1], m[2], m[3], m[4], m[5]};
  }

  // ---- properties ----

  // The element's own opacity; it does not pass to children (a group is
  // faded as a whole).
  double opacity(pugi::xml_node node) {
    const auto v = property(node, "opacity");
    return v ? parseOpacity(node, "opacity", *v) : 1.0;
  }

  // A number or a percentage, clamped to 0..1 as CSS does.
  double parseOpacity(pugi::xml_node node, std::string_view what, std::string_view text) const {
    const std::string_view value = svg::Trim(text);
    std::size_t pos = 0;
    const auto v = svg::ScanNumber(value, pos);
    bool percent = false;
    if (v && pos < value.size() && value[pos] == '%') {
      percent = true;
      ++pos;
    }
    if (!v || pos != value.size()) fail(node, std::string(what) + ": malformed number \"" + Excerpt(text) + "\"");
    return std::clamp(percent ? *v / 100 : *v, 0.0, 1.0);
  }

  // stroke-dasharray: none, or lengths separated by commas or blanks. A list
  // of zeros draws a solid line, as SVG says.
  std::vector<double> parseDashes(pugi::xml_node node, std::string_view text) const {
    const std::string_view value = svg::Trim(text);
    if (Lower(value) == "none") return {};
    std::vector<double> out;
    std::size_t pos = 0;
    while (pos < value.size()) {
      std::size_t end = pos;
      while (end < value.size() && value[end] != ',' && !svg::IsSvgSpace(value[end])) ++end;
      const double length = parseLength(node, "stroke-dasharray", value.substr(pos, end - pos), Axis::Diagonal);
      if (length < 0) fail(node, "stroke-dasharray: lengths must not be negative");
      out.push_back(length);
      pos = end;
      svg::SkipSeparator(value, pos);
      if (pos == end && pos < value.size()) fail(node, "stroke-dasharray: malformed list \"" + Excerpt(text) + "\"");
    }
    if (out.empty()) fail(node, "stroke-dasharray: malformed list \"" + Excerpt(text) + "\"");
    if (std::all_of(out.begin(), out.end(), [](double v) { return v == 0; })) return {};
    return out;
  }

  // Every <style> element of the file, in document order, wherever it
  // stands (in defs too), before any element is read.
  void readStyleSheets(pugi::xml_node root) {
    for (pugi::xml_node node = root; node;) {
      if (node.type() == pugi::node_element && std::string_view(node.name()) == "style") addStyleSheet(node);
      // Depth first without recursion: the nesting limit is checked later.
      if (pugi::xml_node child = node.first_child(); child && std::string_view(node.name()) != "style") {
        node = child;
        continue;
      }
      while (node && node != root && !node.next_sibling()) node = node.parent();
      if (!node || node == root) break;
      node = node.next_sibling();
    }
  }

  void addStyleSheet(pugi::xml_node node) {
    const std::string type = Lower(svg::Trim(node.attribute("type").value()));
    if (!type.empty() && type != "text/css") {
      warn(node, "a style sheet of type \"" + Excerpt(type) + "\" is not read");
      return;
    }
    std::string css;
    for (const pugi::xml_node text : node.children()) {
      if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata) css += text.value();
    }
    std::vector<std::string> skipped;
    sheet_.add(css, skipped);
    for (std::string& note : skipped) warn(node, std::move(note));
  }

  // The element's value of a property after the cascade, weakest first:
  // the presentation attribute, the style sheets' rules (by specificity,
  // then order), the style attribute, then the same with !important.
  // Nullopt when nothing sets it or it says inherit.
  std::optional<std::string> property(pugi::xml_node node, std::string_view name) {
    if (node != styledNode_) {
      styledNode_ = node;
      sheetDeclarations_ = sheet_.matching(node, styleChecks_);
      if (styleChecks_ > kSvgMaxStyleChecks) {
        fail(node, "the style sheets take too long to apply (more than " + std::to_string(kSvgMaxStyleChecks) +
                       " rule checks)");
      }
      styleAttribute_ = svg::ParseDeclarations(node.attribute("style").value());
    }
    const svg::CssDeclaration* best = nullptr;
    // Later declarations of the same weight win.
    const auto consider = [&](const svg::CssDeclaration& decl, bool important) {
      if (decl.important == important && decl.name == name) best = &decl;
    };
    for (const bool important : {true, false}) {
      for (const svg::CssDeclaration& decl : styleAttribute_) consider(decl, important);
      if (best) break;
      for (const svg::CssDeclaration* decl : sheetDeclarations_) consider(*decl, important);
      if (best) break;
    }
    std::optional<std::string> value;
    if (best) value = best->value;
    else if (const pugi::xml_attribute attr = node.attribute(std::string(name).c_str())) value = attr.value();
    if (value && svg::Trim(*value) == "inherit") return std::nullopt;
    return value;
  }

  bool displayNone(pugi::xml_node node) {
    const auto display = property(node, "display");
    return display && svg::Trim(*display) == "none";
  }

  State derive(const State& parent, pugi::xml_node node) {
    State s = parent;
    if (auto v = property(node, "color")) s.color = parseColorProperty(node, *v, parent.color);
    if (auto v = property(node, "fill")) s.fill = parsePaint(node, "fill", *v, parent.fill);
    if (auto v = property(node, "stroke")) s.stroke = parsePaint(node, "stroke", *v, parent.stroke);
    if (auto v = property(node, "stroke-width")) {
      s.strokeWidth = parseLength(node, "stroke-width", svg::Trim(*v), Axis::Diagonal);
      if (s.strokeWidth < 0) fail(node, "stroke-width must not be negative");
    }
    if (auto v = property(node, "stroke-linecap")) {
      const std::string cap = Lower(svg::Trim(*v));
      if (cap == "butt") s.cap = kButtCap;
      else if (cap == "round") s.cap = kRoundCap;
      else if (cap == "square") s.cap = kProjectingCap;
      else fail(node, "stroke-linecap: unknown value \"" + Excerpt(*v) + "\"");
    }
    if (auto v = property(node, "stroke-linejoin")) {
      const std::string join = Lower(svg::Trim(*v));
      if (join == "miter" || join == "miter-clip" || join == "arcs") s.join = kMiterJoin;
      else if (join == "round") s.join = kRoundJoin;
      else if (join == "bevel") s.join = kBevelJoin;
      else fail(node, "stroke-linejoin: unknown value \"" + Excerpt(*v) + "\"");
    }
    if (auto v = property(node, "stroke-miterlimit")) {
      const auto limit = svg::ParseNumber(*v);
      if (!limit) fail(node, "stroke-miterlimit: malformed number \"" + Excerpt(*v) + "\"");
      if (*limit < 1) fail(node, "stroke-miterlimit must be at least 1");
      s.miterLimit = *limit;
    }
    if (auto v = property(node, "fill-rule")) {
      const std::string rule = Lower(svg::Trim(*v));
      if (rule == "evenodd") s.evenOdd = true;
      else if (rule == "nonzero") s.evenOdd = false;
      else fail(node, "fill-rule: unknown value \"" + Excerpt(*v) + "\"");
    }
    if (auto v = property(node, "fill-opacity")) s.fillOpacity = parseOpacity(node, "fill-opacity", *v);
    if (auto v = property(node, "stroke-opacity")) s.strokeOpacity = parseOpacity(node, "stroke-opacity", *v);
    if (auto v = property(node, "stroke-dasharray")) s.dashes = parseDashes(node, *v);
    if (auto v = property(node, "stroke-dashoffset")) {
      s.dashOffset = parseLength(node, "stroke-dashoffset", svg::Trim(*v), Axis::Diagonal);
    }
    if (auto v = property(node, "visibility")) {
      const std::string visibility = Lower(svg::Trim(*v));
      s.invisible = visibility == "hidden" || visibility == "collapse";
    }
    if (const pugi::xml_attribute t = node.attribute("transform")) s.ctm = parseTransform(node, t.value()) * s.ctm;
    return s;
  }

  Paint parsePaint(pugi::xml_node node, std::string_view what, std::string_view text, const Paint& inherited) {
    std::string_view value = svg::Trim(text);
    const std::string lower = Lower(value);
    if (lower == "none" || lower == "transparent") return Paint{true, {0, 0, 0}};
    if (StartsWith(lower, "url(")) {
      // A paint server (gradient, pattern) kept with the definitions and
      // referred to as written; the fallback colour after the reference is
      // the colour the host's style shows.
      const std::size_t close = value.find(')');
      if (close == std::string_view::npos) fail(node, std::string(what) + ": malformed paint \"" + Excerpt(value) + "\"");
      const std::string_view fallback = svg::Trim(value.substr(close + 1));
      Paint paint;
      if (!fallback.empty()) {
        paint = parsePaint(node, what, fallback, inherited);
        paint.none = false;
      }
      paint.server = std::string(value);
      return paint;
    }
    if (lower == "currentcolor") return Paint{false, {0, 0, 0}, true};
    if (const auto color = parseColor(lower)) return Paint{false, *color};
    if (!lower.empty() && lower[0] != '#' && !StartsWith(lower, "rgb") &&
        std::all_of(lower.begin(), lower.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; })) {
      warn(node, std::string(what) + ": colour name \"" + Excerpt(value) + "\" is not known; inherited paint used");
      return inherited;
    }
    fail(node, std::string(what) + ": malformed colour \"" + Excerpt(value) + "\"");
  }

  // `color` only matters through currentColor: a value that cannot be read
  // keeps the inherited colour, with a warning.
  AIRGBColor parseColorProperty(pugi::xml_node node, std::string_view text, const AIRGBColor& inherited) {
    const std::string lower = Lower(svg::Trim(text));
    if (lower == "currentcolor") return inherited;
    if (const auto color = parseColor(lower)) return *color;
    warn(node, "color: \"" + Excerpt(text) + "\" is not a colour this host reads; the inherited colour is used");
    return inherited;
  }

  static std::optional<AIRGBColor> parseColor(std::string_view lower) {
    if (!lower.empty() && lower[0] == '#') {
      const std::string_view hex = lower.substr(1);
      if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
      std::array<int, 3> c{};
      for (std::size_t i = 0; i < 3; ++i) {
        if (hex.size() == 3) {
          const int d = HexDigit(hex[i]);
          if (d < 0) return std::nullopt;
          c[i] = d * 17;
        } else {
          const int hi = HexDigit(hex[2 * i]);
          const int lo = HexDigit(hex[2 * i + 1]);
          if (hi < 0 || lo < 0) return std::nullopt;
          c[i] = hi * 16 + lo;
        }
      }
      return AIRGBColor{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
    }
    if (StartsWith(lower, "rgb(") && lower.back() == ')') {
      const std::string_view body = lower.substr(4, lower.size() - 5);
      std::array<double, 3> c{};
      std::size_t pos = 0;
      for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) svg::SkipSeparator(body, pos);
        const auto v = svg::ScanNumber(body, pos);
        if (!v) return std::nullopt;
        const bool percent = pos < body.size() && body[pos] == '%';
        if (percent) ++pos;
        c[i] = std::clamp(percent ? *v / 100 : *v / 255, 0.0, 1.0);
      }
      svg::SkipSpaces(body, pos);
      if (pos != body.size()) return std::nullopt;
      return AIRGBColor{c[0], c[1], c[2]};
    }
    for (const NamedColor& named : kNamedColors) {
      if (named.name == lower) return AIRGBColor{named.r / 255.0, named.g / 255.0, named.b / 255.0};
    }
    return std::nullopt;
  }

  // A length in user units; units convert at 72 per inch (one user unit is
  // one point), percentages refer to the root viewBox.
  double parseLength(pugi::xml_node node, std::string_view what, std::string_view text, Axis axis) const {
    std::size_t pos = 0;
    const auto v = svg::ScanNumber(text, pos);
    if (!v) fail(node, std::string(what) + ": malformed length \"" + Excerpt(text) + "\"");
    const std::string_view unit = svg::Trim(text.substr(pos));
    double scale = 0;
    if (unit.empty() || unit == "px" || unit == "pt") scale = 1;
    else if (unit == "pc") scale = 12;
    else if (unit == "in") scale = 72;
    else if (unit == "cm") scale = 72 / 2.54;
    else if (unit == "mm") scale = 72 / 25.4;
    else if (unit == "%") {
      const double base = axis == Axis::X   ? percentWidth_
                          : axis == Axis::Y ? percentHeight_
                                            : std::hypot(percentWidth_, percentHeight_) / std::numbers::sqrt2;
      scale = base / 100;
    } else {
      fail(node, std::string(what) + ": unsupported unit \"" + Excerpt(unit) + "\"");
    }
    const double out = *v * scale;
    if (!std::isfinite(out)) fail(node, std::string(what) + ": length out of range");
    return out;
  }

  double lengthAttr(pugi::xml_node node, const char* name, Axis axis, double fallback = 0) const {
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fallback;
    const std::string_view value = svg::Trim(attr.value());
    if (value.empty() || value == "auto") return fallback;
    return parseLength(node, name, value, axis);
  }

  std::vector<double> parseNumberList(pugi::xml_node node, std::string_view what, std::string_view text) const {
    std::vector<double> out;
    std::size_t pos = 0;
    svg::SkipSpaces(text, pos);
    while (pos < text.size()) {
      const auto v = svg::ScanNumber(text, pos);
      if (!v) fail(node, std::string(what) + ": malformed number at \"" + Excerpt(text.substr(pos)) + "\"");
      out.push_back(*v);
      const std::size_t before = pos;
      svg::SkipSeparator(text, pos);
      // A trailing comma has nothing after it.
      if (pos >= text.size() && before < text.size() && text.substr(before).find(',') != std::string_view::npos) {
        fail(node, std::string(what) + ": list ends with a comma");
      }
    }
    return out;
  }

  // transform="..." as one matrix; the list's last entry acts first.
  Geom::Affine parseTransform(pugi::xml_node node, std::string_view text) const {
    Geom::Affine total = Geom::identity();
    std::size_t pos = 0;
    svg::SkipSpaces(text, pos);
    while (pos < text.size()) {
      std::size_t nameEnd = pos;
      while (nameEnd < text.size() && ((text[nameEnd] >= 'a' && text[nameEnd] <= 'z') ||
                                       (text[nameEnd] >= 'A' && text[nameEnd] <= 'Z'))) {
        ++nameEnd;
      }
      const std::string_view name = text.substr(pos, nameEnd - pos);
      pos = nameEnd;
      svg::SkipSpaces(text, pos);
      if (name.empty() || pos >= text.size() || text[pos] != '(') {
        fail(node, "transform: malformed at \"" + Excerpt(text.substr(nameEnd - name.size())) + "\"");
      }
      const std::size_t close = text.find(')', pos);
      if (close == std::string_view::npos) fail(node, "transform: missing ')' after " + std::string(name));
      const std::vector<double> a = parseNumberList(node, "transform", text.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      const auto need = [&](std::initializer_list<std::size_t> counts) {
        if (std::find(counts.begin(), counts.end(), a.size()) == counts.end()) {
          fail(node, "transform: wrong number of arguments to " + std::string(name));
        }
      };
      const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
      Geom::Affine t = Geom::identity();
      if (name == "matrix") {
        need({6});
        t = Geom::Affine(a[0], a[1], a[2], a[3], a[4], a[5]);
      } else if (name == "translate") {
        need({1, 2});
        t = Geom::Translate(a[0], a.size() > 1 ? a[1] : 0);
      } else if (name == "scale") {
        need({1, 2});
        t = Geom::Scale(a[0], a.size() > 1 ? a[1] : a[0]);
      } else if (name == "rotate") {
        need({1, 3});
        const Geom::Point c = a.size() == 3 ? Geom::Point(a[1], a[2]) : Geom::Point(0, 0);
        t = Geom::Translate(-c) * Geom::Rotate(radians(a[0])) * Geom::Translate(c);
      } else if (name == "skewX") {
        need({1});
        t = Geom::Affine(1, 0, std::tan(radians(a[0])), 1, 0, 0);
      } else if (name == "skewY") {
        need({1});
        t = Geom::Affine(1, std::tan(radians(a[0])), 0, 1, 0, 0);
      } else {
        fail(node, "transform: unknown function \"" + Excerpt(name) + "\"");
      }
      total = t * total;
      svg::SkipSeparator(text, pos);
    }
    for (int i = 0; i < 6; ++i) {
      if (!std::isfinite(total[i])) fail(node, "transform: out of range");
    }
    return total;
  }

  // ---- geometry ----

  AIRealPoint map(pugi::xml_node node, const Geom::Point& p, const Geom::Affine& ctm) const {
    const Geom::Point q = p * ctm;
    if (!(std::abs(q[Geom::X]) <= kSvgMaxCoordinatePt) || !(std::abs(q[Geom::Y]) <= kSvgMaxCoordinatePt)) {
      fail(node, "a coordinate is out of range (beyond " + svg::FormatNumber(kSvgMaxCoordinatePt) + " pt)");
    }
    return {q[Geom::X], q[Geom::Y]};
  }

  void countSegments(pugi::xml_node node, const SubpathBuilder& builder) {
    if (builder.currentSegmentCount() > kSvgMaxPathSegments) {
      fail(node, "a path has more than " + std::to_string(kSvgMaxPathSegments) + " segments");
    }
    if (++totalSegments_ > kSvgMaxTotalSegments) {
      fail(node, "the drawing has more than " + std::to_string(kSvgMaxTotalSegments) + " segments");
    }
  }

  // Receives path data from lib2geom's parser (absolute coordinates in user
  // space) and builds host segments. It never throws into the parser, which
  // would leak the curve the parser holds back; the first problem is kept
  // and the rest of the data ignored.
  class PathDataSink : public Geom::PathSink {
   public:
    PathDataSink(Importer& importer, pugi::xml_node node, const Geom::Affine& ctm)
        : importer_(importer), node_(node), ctm_(ctm) {}
    using PathSink::feed;

    void moveTo(const Geom::Point& p) override {
      guarded([&] {
        builder_.moveTo(map(p));
        start_ = current_ = p;
        count();
      });
    }
    void lineTo(const Geom::Point& p) override {
      guarded([&] { line(p); });
    }
    void curveTo(const Geom::Point& c1, const Geom::Point& c2, const Geom::Point& p) override {
      guarded([&] { cubic(c1, c2, p); });
    }
    void quadTo(const Geom::Point& c, const Geom::Point& p) override {
      // Degree elevation: the cubic with these control points is the same curve.
      guarded([&] { cubic(current_ + (c - current_) * (2.0 / 3.0), p + (c - p) * (2.0 / 3.0), p); });
    }
    void arcTo(double rx, double ry, double angleRad, bool largeArc, bool sweep, const Geom::Point& p) override {
      guarded([&] { arc(rx, ry, angleRad, largeArc, sweep, p); });
    }
    void closePath() override {
      guarded([&] {
        builder_.close();
        current_ = start_;
      });
    }
    void flush() override {}

    // The subpaths, or the failure that stopped the reading.
    std::vector<Subpath> finish() {
      if (failure_) throw *failure_;
      return builder_.finish();
    }

   private:
    Importer& importer_;
    pugi::xml_node node_;
    Geom::Affine ctm_;
    SubpathBuilder builder_;
    Geom::Point start_;
    Geom::Point current_;
    std::optional<ImportFailure> failure_;

    template <typename Step>
    void guarded(Step&& step) noexcept {
      if (failure_) return;
      try {
        step();
      } catch (const ImportFailure& failure) {
        failure_ = failure;
      } catch (const std::bad_alloc&) {
        failure_ = ImportFailure{importer_.message("out of memory while reading path data", node_)};
      } catch (const std::exception&) {
        failure_ = ImportFailure{importer_.message("path data could not be read", node_)};
      }
    }

    void line(const Geom::Point& p) {
      ensureOpen();
      builder_.lineTo(map(p));
      current_ = p;
      count();
    }

    void cubic(const Geom::Point& c1, const Geom::Point& c2, const Geom::Point& p) {
      ensureOpen();
      builder_.cubicTo(map(c1), map(c2), map(p));
      current_ = p;
      count();
    }

    void arc(double rx, double ry, double angleRad, bool largeArc, bool sweep, const Geom::Point& p) {
      // SVG: an arc to its own start is left out, one without radius is a line.
      if (p == current_) return;
      if (rx == 0 || ry == 0) {
        line(p);
        return;
      }
      ensureOpen();
      std::optional<Geom::EllipticalArc> arc;
      try {
        arc.emplace(current_, Geom::Point(std::abs(rx), std::abs(ry)), angleRad, largeArc, sweep, p);
      } catch (const Geom::Exception&) {
        importer_.fail(node_, "an arc could not be constructed");
      }
      if (arc->isChord()) {
        line(p);
        return;
      }
      const Geom::Affine unit = arc->unitCircleTransform();
      const double sweepRad = arc->sweepAngle();
      if (!std::isfinite(sweepRad) || !(std::abs(unit.det()) > 0)) importer_.fail(node_, "an arc is degenerate");
      const int pieces = ArcPieces(sweepRad, LargestStretch(unit.withoutTranslation() * ctm_.withoutTranslation()));
      const double step = sweepRad / pieces;
      const double start = arc->initialAngle();
      const double k = 4.0 / 3.0 * std::tan(step / 4);
      for (int i = 0; i < pieces; ++i) {
        const double a0 = start + step * i;
        const double a1 = start + step * (i + 1);
        const Geom::Point p0(std::cos(a0), std::sin(a0));
        const Geom::Point p3(std::cos(a1), std::sin(a1));
        const Geom::Point c1 = (p0 + k * Geom::Point(-p0[Geom::Y], p0[Geom::X])) * unit;
        const Geom::Point c2 = (p3 - k * Geom::Point(-p3[Geom::Y], p3[Geom::X])) * unit;
        // The last piece ends exactly where the command said.
        const Geom::Point end = i + 1 == pieces ? p : p3 * unit;
        builder_.cubicTo(map(c1), map(c2), map(end));
        count();
      }
      current_ = p;
    }

    // After a close, drawing goes on from the closed subpath's start.
    void ensureOpen() {
      if (!builder_.open()) {
        builder_.moveTo(map(start_));
        count();
      }
    }
    AIRealPoint map(const Geom::Point& p) const { return importer_.map(node_, p, ctm_); }
    void count() { importer_.countSegments(node_, builder_); }
  };

  static double LargestStretch(const Geom::Affine& m) {
    // The larger singular value of the linear part.
    const double a = m[0], b = m[1], c = m[2], d = m[3];
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double disc = std::sqrt(std::max(0.0, sum * sum - 4 * det * det));
    return std::sqrt((sum + disc) / 2);
  }

  // Pieces of at most a quarter turn each, and enough of them that the
  // deviation from the arc stays within kSvgArcTolerancePt once mapped.
  static int ArcPieces(double sweepRad, double stretch) {
    const double quarter = std::numbers::pi / 2;
    int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweepRad) / quarter - 1e-12)));
    while (n < kMaxArcPieces && stretch * kQuarterArcError * std::pow(std::abs(sweepRad) / n / quarter, 6) > kSvgArcTolerancePt) {
      ++n;
    }
    return n;
  }

  std::vector<Subpath> shape(pugi::xml_node node, std::string_view name, const State& state) {
    if (name == "path") return pathData(node, state);
    if (name == "rect") return rect(node, state);
    if (name == "circle" || name == "ellipse") return ellipse(node, name, state);
    if (name == "line") {
      SubpathBuilder b;
      b.moveTo(map(node, {lengthAttr(node, "x1", Axis::X), lengthAttr(node, "y1", Axis::Y)}, state.ctm));
      b.lineTo(map(node, {lengthAttr(node, "x2", Axis::X), lengthAttr(node, "y2", Axis::Y)}, state.ctm));
      totalSegments_ += 2;
      return b.finish();
    }
    return poly(node, name == "polygon", state);
  }

  std::vector<Subpath> pathData(pugi::xml_node node, const State& state) {
    const std::string_view d = node.attribute("d").value();
    if (svg::Trim(d).empty()) return {};
    PathDataSink sink(*this, node, state.ctm);
    Geom::SVGPathParser parser(sink);
    try {
      parser.parse(d.data(), static_cast<int>(std::min<std::size_t>(d.size(), kSvgMaxInputBytes)));
    } catch (const Geom::SVGPathParseError&) {
      fail(node, "malformed path data in \"" + Excerpt(d) + "\"");
    } catch (const Geom::Exception&) {
      fail(node, "path data could not be read: \"" + Excerpt(d) + "\"");
    }
    return sink.finish();
  }

  std::vector<Subpath> rect(pugi::xml_node node, const State& state) {
    const double x = lengthAttr(node, "x", Axis::X);
    const double y = lengthAttr(node, "y", Axis::Y);
    const double w = lengthAttr(node, "width", Axis::X);
    const double h = lengthAttr(node, "height", Axis::Y);
    if (w < 0 || h < 0) fail(node, "width and height must not be negative");
    if (w == 0 || h == 0) return {};
    const bool hasRx = node.attribute("rx") && svg::Trim(node.attribute("rx").value()) != "auto";
    const bool hasRy = node.attribute("ry") && svg::Trim(node.attribute("ry").value()) != "auto";
    double rx = lengthAttr(node, "rx", Axis::X);
    double ry = lengthAttr(node, "ry", Axis::Y);
    if (rx < 0 || ry < 0) fail(node, "rx and ry must not be negative");
    if (hasRx && !hasRy) ry = rx;
    if (hasRy && !hasRx) rx = ry;
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    const Geom::Affine& m = state.ctm;
    SubpathBuilder b;
    if (rx == 0 || ry == 0) {
      b.moveTo(map(node, {x, y}, m));
      b.lineTo(map(node, {x + w, y}, m));
      b.lineTo(map(node, {x + w, y + h}, m));
      b.lineTo(map(node, {x, y + h}, m));
      b.close();
      totalSegments_ += 4;
      return b.finish();
    }
    // The outline SVG gives: along the top from the first tangent point,
    // then each corner as a quarter ellipse; sides of no length are left out.
    const double kx = rx * kQuarterArcKappa;
    const double ky = ry * kQuarterArcKappa;
    const double r = x + w;
    const double bottom = y + h;
    const auto lineTo = [&](Geom::Point from, Geom::Point to) {
      if (from != to) b.lineTo(map(node, to, m));
    };
    const auto arc = [&](Geom::Point c1, Geom::Point c2, Geom::Point to) {
      b.cubicTo(map(node, c1, m), map(node, c2, m), map(node, to, m));
    };
    const Geom::Point start(x + rx, y);
    b.moveTo(map(node, start, m));
    lineTo(start, {r - rx, y});
    arc({r - rx + kx, y}, {r, y + ry - ky}, {r, y + ry});
    lineTo({r, y + ry}, {r, bottom - ry});
    arc({r, bottom - ry + ky}, {r - rx + kx, bottom}, {r - rx, bottom});
    lineTo({r - rx, bottom}, {x + rx, bottom});
    arc({x + rx - kx, bottom}, {x, bottom - ry + ky}, {x, bottom - ry});
    lineTo({x, bottom - ry}, {x, y + ry});
    arc({x, y + ry - ky}, {x + rx - kx, y}, start);
    b.close();
    totalSegments_ += 8;
    return b.finish();
  }

  std::vector<Subpath> ellipse(pugi::xml_node node, std::string_view name, const State& state) {
    const double cx = lengthAttr(node, "cx", Axis::X);
    const double cy = lengthAttr(node, "cy", Axis::Y);
    double rx = 0;
    double ry = 0;
    if (name == "circle") {
      rx = ry = lengthAttr(node, "r", Axis::Diagonal);
    } else {
      rx = lengthAttr(node, "rx", Axis::X, -1);
      ry = lengthAttr(node, "ry", Axis::Y, -1);
      // One radius given stands for both.
      if (rx == -1 && node.attribute("rx")) rx = 0;
      if (ry == -1 && node.attribute("ry")) ry = 0;
      if (rx == -1) rx = ry;
      if (ry == -1) ry = rx;
      if (rx == -1) return {};
    }
    if (rx < 0 || ry < 0) fail(node, "radii must not be negative");
    if (rx == 0 || ry == 0) return {};
    const double kx = rx * kQuarterArcKappa;
    const double ky = ry * kQuarterArcKappa;
    const Geom::Affine& m = state.ctm;
    // Four smooth anchors, starting at the rightmost point as SVG does.
    SubpathBuilder b;
    const Geom::Point start(cx + rx, cy);
    b.moveTo(map(node, start, m));
    b.cubicTo(map(node, {cx + rx, cy + ky}, m), map(node, {cx + kx, cy + ry}, m), map(node, {cx, cy + ry}, m));
    b.cubicTo(map(node, {cx - kx, cy + ry}, m), map(node, {cx - rx, cy + ky}, m), map(node, {cx - rx, cy}, m));
    b.cubicTo(map(node, {cx - rx, cy - ky}, m), map(node, {cx - kx, cy - ry}, m), map(node, {cx, cy - ry}, m));
    b.cubicTo(map(node, {cx + kx, cy - ry}, m), map(node, {cx + rx, cy - ky}, m), map(node, start, m));
    b.close();
    totalSegments_ += 4;
    return b.finish();
  }

  std::vector<Subpath> poly(pugi::xml_node node, bool closed, const State& state) {
    const std::vector<double> v = parseNumberList(node, "points", node.attribute("points").value());
    if (v.size() % 2 != 0) fail(node, "points: odd number of coordinates");
    if (v.empty()) return {};
    SubpathBuilder b;
    for (std::size_t i = 0; i < v.size(); i += 2) {
      const AIRealPoint p = map(node, {v[i], v[i + 1]}, state.ctm);
      if (i == 0) {
        b.moveTo(p);
      } else {
        b.lineTo(p);
      }
      countSegments(node, b);
    }
    if (closed) b.close();
    return b.finish();
  }
};

}  // namespace

namespace {

// The private effect attributes the importer kept become instances, tags
// and result marks again.
SvgImportResult WithEffects(SvgImportResult result, const std::string& file) {
  if (!result.document) return result;
  std::vector<std::string> problems;
  RestoreEffects(*result.document, problems);
  for (std::string& text : problems) result.warnings.push_back(SvgMessage{std::move(text), file, 0, {}});
  return result;
}

}  // namespace

SvgImportResult ImportSvg(std::string_view text) { return WithEffects(Importer(text, {}).run(), {}); }

PathDataImportResult ImportPathData(std::string_view d) {
  if (d.size() > kSvgMaxInputBytes) {
    PathDataImportResult result;
    result.error = SvgMessage{"the path data is larger than " + std::to_string(kSvgMaxInputBytes >> 20) + " MiB", {}, 0, {}};
    return result;
  }
  return Importer({}, {}).runPathData(d);
}

SvgImportResult ImportSvgFile(const std::filesystem::path& file) {
  const auto failure = [&](std::string text) {
    SvgImportResult result;
    result.error = SvgMessage{std::move(text), file.string(), 0, {}};
    return result;
  };
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kSvgMaxInputBytes, why);
  if (!text) return failure(why);
  return WithEffects(Importer(*text, file.string()).run(), file.string());
}

}  // namespace quillhost
