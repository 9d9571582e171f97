/*
 * Turns a DrawList into a standalone SVG document by visiting each operation in order with a
 * writer that appends markup to one string. The writer keeps the current pen and brush from SetPen
 * and SetBrush operations and applies them to each later shape. A clip becomes a clipPath plus a
 * group that wraps every following element until the next clip, a reset, or the end of the list.
 * Bitmaps become image elements when the options give an href, otherwise grey placeholders
 * labelled with the bitmap id.
 */
#include "ui/DrawList.h"

#include <type_traits>

#include "ui/TextFormat.h"

namespace qm::ui {

namespace {

using text::Colour;
using text::Number;
using text::XmlEscaped;

// Visitor for std::visit with one call operator per DrawOp alternative; shapes drawn before any
// SetPen or SetBrush use the default pen and brush.
struct SvgWriter {
  const SvgOptions& options;
  std::string out;
  Pen pen;
  Brush brush;
  // Counts every clip opened, giving ids clip1, clip2 and so on that are unique within the
  // document.
  int clipCount = 0;
  // True while a clipped group is open and still needs its closing tag.
  bool clipOpen = false;

  void Attr(std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += Number(value);
    out += '"';
  }
  void Attr(std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += XmlEscaped(value);
    out += '"';
  }

  // Fill is "none" for lines or a hollow brush; the stroke is "none" for a None pen or a width of
  // 0 or less.
  void Paint(bool fill) {
    Attr("fill", fill && !brush.hollow ? Colour(brush.colour) : std::string("none"));
    if (pen.style == PenStyle::None || pen.widthPx <= 0) {
      Attr("stroke", "none");
    } else {
      Attr("stroke", Colour(pen.colour));
      Attr("stroke-width", pen.widthPx);
    }
  }

  void EllipseShape(const Rect& r) {
    out += "<ellipse";
    Attr("cx", (r.left + r.right) / 2.0);
    Attr("cy", (r.top + r.bottom) / 2.0);
    Attr("rx", r.Width() / 2.0);
    Attr("ry", r.Height() / 2.0);
  }
  void RectShape(const Rect& r) {
    out += "<rect";
    Attr("x", r.left);
    Attr("y", r.top);
    Attr("width", r.Width());
    Attr("height", r.Height());
  }

  void CloseClip() {
    if (clipOpen) out += "</g>\n";
    clipOpen = false;
  }
  void OpenClip(const Rect& r, bool ellipse) {
    // Closing the earlier group first makes a new clip replace the old one instead of nesting
    // inside it.
    CloseClip();
    const std::string id = "clip" + std::to_string(++clipCount);
    out += "<clipPath id=\"" + id + "\">";
    if (ellipse) {
      EllipseShape(r);
    } else {
      RectShape(r);
    }
    out += "/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    clipOpen = true;
  }

  void Polyline(std::initializer_list<Point> points, Rgb colour) {
    out += "<polyline fill=\"none\" stroke=\"" + Colour(colour) + "\" stroke-width=\"1\" points=\"";
    bool first = true;
    for (Point p : points) {
      if (!first) out += ' ';
      first = false;
      // Adding 0.5 puts a 1-pixel stroke on pixel centres, so (3, 4) becomes 3.5,4.5 and covers
      // exactly one pixel.
      out += Number(p.x + 0.5) + "," + Number(p.y + 0.5);
    }
    out += "\"/>\n";
  }

  void operator()(const draw::SetPen& op) { pen = op.pen; }
  void operator()(const draw::SetBrush& op) { brush = op.brush; }
  void operator()(const draw::Ellipse& op) {
    EllipseShape(op.bounds);
    Paint(true);
    out += "/>\n";
  }
  void operator()(const draw::Rectangle& op) {
    RectShape(op.bounds);
    Paint(true);
    out += "/>\n";
  }
  void operator()(const draw::Line& op) {
    out += "<line";
    Attr("x1", op.from.x);
    Attr("y1", op.from.y);
    Attr("x2", op.to.x);
    Attr("y2", op.to.y);
    // Lines are never filled, whatever the brush.
    Paint(false);
    out += "/>\n";
  }
  void operator()(const draw::Text& op) {
    out += "<text";
    Attr("x", op.origin.x);
    // The origin is the text's top-left corner; the baseline sits about
    // four fifths of the height below it.
    Attr("y", op.origin.y + op.heightPx * 0.8);
    Attr("font-size", op.heightPx);
    Attr("font-family", "sans-serif");
    Attr("fill", Colour(op.colour));
    out += '>';
    out += XmlEscaped(op.text);
    out += "</text>\n";
  }
  void operator()(const draw::Bitmap& op) {
    std::string href = options.bitmapHref ? options.bitmapHref(op.bitmapId) : std::string();
    // An unset callback or an empty href both fall through to the placeholder.
    if (!href.empty()) {
      out += "<image";
      Attr("x", op.dest.left);
      Attr("y", op.dest.top);
      Attr("width", op.dest.Width());
      Attr("height", op.dest.Height());
      Attr("preserveAspectRatio", "none");
      Attr("xlink:href", href);
      out += "/>\n";
      return;
    }
    RectShape(op.dest);
    Attr("fill", "#c0c0c0");
    Attr("stroke", "#808080");
    out += "/>\n<text";
    Attr("x", op.dest.left + 2);
    Attr("y", op.dest.top + 10);
    Attr("font-size", 9);
    Attr("font-family", "sans-serif");
    Attr("fill", "#404040");
    out += '>';
    out += std::to_string(op.bitmapId);
    out += "</text>\n";
  }
  void operator()(const draw::Edge& op) {
    const Rect& r = op.bounds;
    const Rgb light{255, 255, 255};
    const Rgb dark{105, 105, 105};
    // Raised gives light top and left with dark bottom and right; Sunken swaps the two colours.
    const bool raised = op.style == EdgeStyle::Raised;
    // The right and bottom lines sit one pixel in from right and bottom.
    const int x0 = r.left, y0 = r.top, x1 = r.right - 1, y1 = r.bottom - 1;
    Polyline({{x0, y1}, {x0, y0}, {x1, y0}}, raised ? light : dark);
    Polyline({{x1, y0}, {x1, y1}, {x0, y1}}, raised ? dark : light);
  }
  void operator()(const draw::ClipEllipse& op) { OpenClip(op.bounds, true); }
  void operator()(const draw::ClipRect& op) { OpenClip(op.bounds, false); }
  void operator()(const draw::ClipReset&) { CloseClip(); }
};

}  // namespace

std::string DrawListToSvg(const DrawList& list, const SvgOptions& options) {
  SvgWriter w{options, {}, {}, {}, 0, false};
  const Size size = list.SurfaceSize();
  // A scale of 0 or below is treated as 1.
  const double scale = options.scale > 0 ? options.scale : 1.0;
  w.out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  w.out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
  // Only width and height scale; the viewBox keeps surface pixels, so 200×100 at scale 2 gives
  // width 400, height 200, viewBox "0 0 200 100".
  w.Attr("width", size.width * scale);
  w.Attr("height", size.height * scale);
  w.out += " viewBox=\"0 0 " + Number(static_cast<long long>(size.width)) + " " +
           Number(static_cast<long long>(size.height)) + "\">\n";
  for (const DrawOp& op : list.Ops()) std::visit(w, op);
  // Closes a clip group left open after the last operation, keeping the document well formed.
  w.CloseClip();
  w.out += "</svg>\n";
  return w.out;
}

}  // namespace qm::ui
