#include "svg/SvgExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <unistd.h>

#include "QMGroupSuites.h"
#include "svg/SvgEffects.h"
#include "svg/SvgNumbers.h"

namespace quillhost {

namespace {

constexpr int kIndentSpaces = 2;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// First `inner`, then `outer`.
Affine Compose(const Affine& outer, const Affine& inner) {
  return {outer.a * inner.a + outer.c * inner.b, outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d, outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.e + outer.c * inner.f + outer.e, outer.b * inner.e + outer.d * inner.f + outer.f};
}

std::optional<Affine> Inverse(const Affine& m) {
  const double det = m.a * m.d - m.b * m.c;
  if (!(std::abs(det) > 0) || !std::isfinite(det)) return std::nullopt;
  const Affine inv{m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.f - m.d * m.e) / det,
                   (m.b * m.e - m.a * m.f) / det};
  for (const double v : {inv.a, inv.b, inv.c, inv.d, inv.e, inv.f}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  return inv;
}

class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc), toOut_{1, 0, 0, -1, 0, doc.height()} {}

  std::string run() {
    InRange(doc_.width(), "document width");
    InRange(doc_.height(), "document height");
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    number(doc_.width(), "document width");
    out_ += "\" height=\"";
    number(doc_.height(), "document height");
    out_ += "\" viewBox=\"0 0 ";
    number(doc_.width(), "document width");
    out_ += ' ';
    number(doc_.height(), "document height");
    out_ += '"';
    const KeptDefinitions& kept = doc_.keptDefinitions();
    for (const auto& [name, value] : kept.namespaces) {
      if (name == "xmlns:svg" && value == "http://www.w3.org/2000/svg") continue;
      out_ += ' ';
      escaped(name);
      out_ += "=\"";
      escaped(value);
      out_ += '"';
    }
    out_ += ">\n";
    if (!kept.text.empty()) {
      // Written back as the file said it: the art refers to it by id.
      indent(1);
      out_ += "<defs>\n";
      out_ += kept.text;
      indent(1);
      out_ += "</defs>\n";
    }
    for (const Layer& layer : doc_.layers()) {
      indent(1);
      out_ += "<g data-layer=\"";
      escaped(layer.name);
      out_ += "\">\n";
      if (const ArtNode* group = doc_.find(layer.group)) {
        for (const ArtId child : group->children) art(child, 2);
      }
      indent(1);
      out_ += "</g>\n";
    }
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  const Document& doc_;
  std::string out_;
  // From artwork coordinates to the coordinates written at this point of
  // the file: y flipped at the top, an art's own user space inside art
  // that keeps one.
  Affine toOut_;

  void indent(int depth) { out_.append(static_cast<std::size_t>(depth * kIndentSpaces), ' '); }

  void number(double value, const char* what) {
    if (!std::isfinite(value)) throw SvgExportError(std::string("cannot write SVG: the ") + what + " is not a finite number");
    svg::AppendNumber(out_, value);
  }

  // The import refuses what lies beyond its coordinate range; writing it
  // would make a file that cannot be opened again.
  static void InRange(double value, const char* what) {
    if (std::isfinite(value) && !(std::abs(value) <= kSvgMaxCoordinatePt)) {
      throw SvgExportError(std::string("cannot write SVG: the ") + what + " is out of range (beyond " +
                           svg::FormatNumber(kSvgMaxCoordinatePt) + " pt)");
    }
  }

  // Host names may hold anything; the file must stay well-formed XML.
  void escaped(const std::string& text) {
    for (const char c : text) {
      switch (c) {
        case '&': out_ += "&amp;"; break;
        case '<': out_ += "&lt;"; break;
        case '>': out_ += "&gt;"; break;
        case '"': out_ += "&quot;"; break;
        default: out_ += static_cast<unsigned char>(c) < 0x20 ? '_' : c;
      }
    }
  }

  void commonAttributes(const ArtNode& node) {
    if (!node.name.empty()) {
      out_ += " id=\"";
      escaped(node.name);
      out_ += '"';
    }
    if (node.userAttr & kArtHidden) out_ += " display=\"none\"";
    if (node.userAttr & kArtLocked) out_ += " " + std::string(kSvgLockedAttribute) + "=\"1\"";
    if (node.type == ArtType::Group && node.clipped) {
      out_ += " " + std::string(kSvgClippedAttribute) + "=\"1\" clip-path=\"url(#" + std::string(kSvgClipIdPrefix) +
              std::to_string(node.id) + ")\"";
    }
    if (node.type != ArtType::Group && (node.userAttr & kArtIsClipMask)) {
      out_ += " " + std::string(kSvgClipMaskAttribute) + "=\"1\"";
    }
    if (node.opacity != 1) opacityAttribute("opacity", node.opacity);
    for (const auto& [name, value] : node.keptAttributes) {
      out_ += ' ';
      escaped(name);
      out_ += "=\"";
      escaped(value);
      out_ += '"';
    }
    for (const auto& [name, value] : EffectAttributes(doc_, node)) {
      out_ += ' ';
      escaped(name);
      out_ += "=\"";
      escaped(value);
      out_ += '"';
    }
  }

  // Art that keeps its user space is written in it, with the transform
  // that places it: its references then draw as they did. Returns the
  // mapping to restore afterwards.
  Affine enterUserSpace(const ArtNode& node) {
    const Affine saved = toOut_;
    if (!node.userSpace) return saved;
    const auto& u = *node.userSpace;
    const Affine space{u[0], u[1], u[2], u[3], u[4], u[5]};
    const std::optional<Affine> inverse = Inverse(space);
    if (!inverse) return saved;
    const Affine placed = Compose(toOut_, space);
    out_ += " transform=\"matrix(";
    const double values[] = {placed.a, placed.b, placed.c, placed.d, placed.e, placed.f};
    for (std::size_t i = 0; i < 6; ++i) {
      if (i > 0) out_ += ' ';
      number(values[i], "transform");
    }
    out_ += ")\"";
    toOut_ = *inverse;
    return saved;
  }

  void opacityAttribute(const char* name, double value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    number(std::clamp(value, 0.0, 1.0), name);
    out_ += '"';
  }

  void art(ArtId id, int depth) {
    const ArtNode* node = doc_.find(id);
    if (!node) return;
    switch (node->type) {
      case ArtType::Group:
      case ArtType::LayerGroup: {
        indent(depth);
        out_ += "<g";
        commonAttributes(*node);
        const Affine saved = enterUserSpace(*node);
        if (node->children.empty()) {
          out_ += "/>\n";
          toOut_ = saved;
          return;
        }
        out_ += ">\n";
        if (node->type == ArtType::Group && node->clipped) clipPath(*node, depth + 1);
        for (const ArtId child : node->children) art(child, depth + 1);
        toOut_ = saved;
        indent(depth);
        out_ += "</g>\n";
        return;
      }
      case ArtType::PluginGroup:
        pluginGroup(*node, depth);
        return;
      case ArtType::Path:
        path(*node, {node}, depth);
        return;
      case ArtType::CompoundPath: {
        std::vector<const ArtNode*> members;
        collectPaths(*node, members);
        if (members.empty()) return;
        path(*node, members, depth);
        return;
      }
      default:
        return;  // text and the like are not drawn by this host
    }
  }

  // The clip of a clipping group: the outlines of its mask art, in the
  // group's own coordinates. A clipping group without mask art shows nothing.
  void clipPath(const ArtNode& group, int depth) {
    std::string d;
    for (const ArtId child : group.children) {
      const ArtNode* mask = doc_.find(child);
      if (!mask || !(mask->userAttr & kArtIsClipMask)) continue;
      if (mask->type == ArtType::Path) pathData(*mask, d);
      if (mask->type == ArtType::CompoundPath) {
        std::vector<const ArtNode*> members;
        collectPaths(*mask, members);
        for (const ArtNode* member : members) pathData(*member, d);
      }
    }
    indent(depth);
    out_ += "<clipPath id=\"" + std::string(kSvgClipIdPrefix) + std::to_string(group.id) + "\">";
    if (!d.empty()) out_ += "<path d=\"" + d + "\"/>";
    out_ += "</clipPath>\n";
  }

  // A live group keeps its kind, its data and both arts, so a reopened
  // document shows the same result without asking the plug-in: the edit art
  // is written hidden, the result art as drawn. Viewers that know nothing of
  // the private attributes draw the result.
  void pluginGroup(const ArtNode& node, int depth) {
    indent(depth);
    out_ += "<g";
    commonAttributes(node);
    out_ += " " + std::string(kSvgGroupNameAttribute) + "=\"";
    escaped(node.pluginGroup.groupName);
    out_ += "\" " + std::string(kSvgGroupVersionAttribute) + "=\"" + std::to_string(node.pluginGroup.dataMajor) + "." +
            std::to_string(node.pluginGroup.dataMinor) + "\" " + std::string(kSvgGroupDataAttribute) + "=\"";
    out_ += EncodeGroupDataAttribute(node.pluginGroup.data);
    out_ += "\">\n";
    const ArtId arts[] = {doc_.editArt(node.id), doc_.resultArt(node.id)};
    const char* roles[] = {"edit", "result"};
    for (int i = 0; i < 2; ++i) {
      const ArtNode* art = doc_.find(arts[i]);
      if (!art) continue;
      indent(depth + 1);
      out_ += "<g " + std::string(kSvgGroupArtAttribute) + "=\"" + roles[i] + "\"";
      if (i == 0) out_ += " display=\"none\"";
      if (art->children.empty()) {
        out_ += "/>\n";
        continue;
      }
      out_ += ">\n";
      for (const ArtId child : art->children) this->art(child, depth + 2);
      indent(depth + 1);
      out_ += "</g>\n";
    }
    indent(depth);
    out_ += "</g>\n";
  }

  void collectPaths(const ArtNode& node, std::vector<const ArtNode*>& members) {
    for (const ArtId child : node.children) {
      const ArtNode* c = doc_.find(child);
      if (!c) continue;
      if (c->type == ArtType::Path) members.push_back(c);
      else collectPaths(*c, members);
    }
  }

  // A compound path is painted with its member paths' style (the host keeps
  // them alike); a lone path with its own.
  void path(const ArtNode& node, const std::vector<const ArtNode*>& members, int depth) {
    const std::size_t start = out_.size();
    indent(depth);
    out_ += "<path";
    commonAttributes(node);
    // A compound path is a guide when its member paths are (the host keeps
    // them alike, as it does their style).
    if (members.front()->guide) out_ += " " + std::string(kSvgGuideAttribute) + "=\"1\"";
    const Affine saved = enterUserSpace(node);
    std::string d;
    for (const ArtNode* member : members) pathData(*member, d);
    if (d.empty()) {
      out_.resize(start);
      toOut_ = saved;
      return;
    }
    out_ += " d=\"";
    out_ += d;
    out_ += '"';
    style(members.front()->style, members.front()->styleExtras);
    styleExtras(members.front()->styleExtras);
    toOut_ = saved;
    out_ += "/>\n";
  }

  void point(std::string& d, AIRealPoint p) {
    InRange(p.h, "coordinate");
    InRange(p.v, "coordinate");
    std::swap(out_, d);
    const Affine& m = toOut_;
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == -1 && m.e == 0 && m.f == doc_.height()) {
      // The plain page mapping, written to the last bit.
      number(p.h, "coordinate");
      out_ += ' ';
      number(doc_.height() - p.v, "coordinate");
    } else {
      number(m.a * p.h + m.c * p.v + m.e, "coordinate");
      out_ += ' ';
      number(m.b * p.h + m.d * p.v + m.f, "coordinate");
    }
    std::swap(out_, d);
  }

  static bool Retracted(AIRealPoint handle, AIRealPoint anchor) { return handle.h == anchor.h && handle.v == anchor.v; }

  void curve(std::string& d, const AIPathSegment& from, const AIPathSegment& to) {
    if (Retracted(from.out, from.p) && Retracted(to.in, to.p)) {
      d += " L ";
      point(d, to.p);
      return;
    }
    d += " C ";
    point(d, from.out);
    d += ' ';
    point(d, to.in);
    d += ' ';
    point(d, to.p);
  }

  void pathData(const ArtNode& node, std::string& d) {
    const auto& segs = node.segments;
    if (segs.empty()) return;
    if (!d.empty()) d += ' ';
    d += "M ";
    point(d, segs.front().p);
    for (std::size_t i = 1; i < segs.size(); ++i) curve(d, segs[i - 1], segs[i]);
    if (!node.closed) return;
    // A curved closing segment is written out; Z then adds a line of no length.
    if (!(Retracted(segs.back().out, segs.back().p) && Retracted(segs.front().in, segs.front().p))) {
      curve(d, segs.back(), segs.front());
    }
    d += " Z";
  }

  void color(const AIRGBColor& c) {
    const double channels[3] = {c.red, c.green, c.blue};
    bool bytes = true;
    for (const double v : channels) {
      if (!std::isfinite(v)) throw SvgExportError("cannot write SVG: a colour is not a finite number");
      bytes = bytes && v >= 0 && v <= 1 && std::round(v * 255) / 255 == v;
    }
    if (bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<unsigned>(std::round(c.red * 255)),
                    static_cast<unsigned>(std::round(c.green * 255)), static_cast<unsigned>(std::round(c.blue * 255)));
      out_ += hex;
      return;
    }
    // Not whole bytes: percentages keep the value (to the last bit or so).
    out_ += "rgb(";
    for (int i = 0; i < 3; ++i) {
      if (i > 0) out_ += ',';
      number(std::clamp(channels[i], 0.0, 1.0) * 100, "colour");
      out_ += '%';
    }
    out_ += ')';
  }

  // Lengths (stroke widths, dashes) as the current user space measures them.
  double lengthScale() const { return std::sqrt(std::abs(toOut_.a * toOut_.d - toOut_.b * toOut_.c)); }

  void styleExtras(const PathStyleExtras& e) {
    if (e.fillOpacity != 1) opacityAttribute("fill-opacity", e.fillOpacity);
    if (e.strokeOpacity != 1) opacityAttribute("stroke-opacity", e.strokeOpacity);
    if (!e.dashPt.empty()) {
      out_ += " stroke-dasharray=\"";
      for (std::size_t i = 0; i < e.dashPt.size(); ++i) {
        if (i > 0) out_ += ' ';
        number(e.dashPt[i] * lengthScale(), "dash length");
      }
      out_ += '"';
    }
    if (e.dashOffsetPt != 0) {
      out_ += " stroke-dashoffset=\"";
      number(e.dashOffsetPt * lengthScale(), "dash offset");
      out_ += '"';
    }
  }

  void style(const AIPathStyle& s, const PathStyleExtras& e) {
    out_ += " fill=\"";
    if (s.fillPaint && !e.fillServer.empty()) escaped(e.fillServer);
    else if (s.fillPaint) color(s.fillColor);
    else out_ += "none";
    out_ += '"';
    if (s.evenOdd) out_ += " fill-rule=\"evenodd\"";
    out_ += " stroke=\"";
    if (s.strokePaint && !e.strokeServer.empty()) escaped(e.strokeServer);
    else if (s.strokePaint) color(s.strokeColor);
    else out_ += "none";
    // Stroke settings are kept even when unpainted, so they survive a round trip.
    out_ += "\" stroke-width=\"";
    number(s.strokeWidth * lengthScale(), "stroke width");
    out_ += "\" stroke-linecap=\"";
    out_ += s.cap == kRoundCap ? "round" : s.cap == kProjectingCap ? "square" : "butt";
    out_ += "\" stroke-linejoin=\"";
    out_ += s.join == kRoundJoin ? "round" : s.join == kBevelJoin ? "bevel" : "miter";
    out_ += "\" stroke-miterlimit=\"";
    number(s.miterLimit, "miter limit");
    out_ += '"';
  }
};

}  // namespace

std::string ExportSvg(const Document& doc) { return Writer(doc).run(); }

std::optional<SvgMessage> WriteSvgFile(const Document& doc, const std::filesystem::path& file) {
  const auto failure = [&](std::string text) { return SvgMessage{std::move(text), file.string(), 0, {}}; };
  std::string text;
  try {
    text = ExportSvg(doc);
  } catch (const SvgExportError& error) {
    return failure(error.what());
  }
  // A unique name in the same directory, so the rename cannot cross devices.
  std::random_device entropy;
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(entropy());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return failure("cannot create the temporary file " + temp.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return failure("cannot write the file (disk full?)");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return failure("cannot replace the file: " + ec.message());
  }
  return std::nullopt;
}

}  // namespace quillhost
