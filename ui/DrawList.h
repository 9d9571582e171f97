// A device-independent list of drawing operations, in the order they are
// drawn, as custom controls paint them. Coordinates are the control's client
// pixels (origin top-left, y downwards). Pen and brush are current state
// like on a drawing surface: SetPen and SetBrush apply to the shapes that
// follow. A pen's width is centred on a shape's outline.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Types.h"

namespace qm::ui {

enum class PenStyle { Solid, None };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int widthPx = 1;
  Rgb colour;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  bool hollow = false;  // a hollow brush fills nothing
  Rgb colour{255, 255, 255};
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class EdgeStyle { Raised, Sunken };

namespace draw {
struct SetPen {
  Pen pen;
  friend bool operator==(const SetPen&, const SetPen&) = default;
};
struct SetBrush {
  Brush brush;
  friend bool operator==(const SetBrush&, const SetBrush&) = default;
};
// Ellipse inside `bounds`, filled with the brush and outlined with the pen.
struct Ellipse {
  Rect bounds;
  friend bool operator==(const Ellipse&, const Ellipse&) = default;
};
struct Rectangle {
  Rect bounds;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
// Straight line with the pen from `from` to `to`.
struct Line {
  Point from;
  Point to;
  friend bool operator==(const Line&, const Line&) = default;
};
// UTF-8 text whose top-left corner is `origin`, `heightPx` high.
struct Text {
  Point origin;
  std::string text;
  Rgb colour;
  int heightPx = 12;
  friend bool operator==(const Text&, const Text&) = default;
};
// Bitmap resource `bitmapId` stretched (smoothly) into `dest`.
struct Bitmap {
  int bitmapId = -1;
  Rect dest;
  friend bool operator==(const Bitmap&, const Bitmap&) = default;
};
// A 3-D looking frame on the four sides of `bounds`.
struct Edge {
  Rect bounds;
  EdgeStyle style = EdgeStyle::Raised;
  friend bool operator==(const Edge&, const Edge&) = default;
};
// Following operations draw only inside this ellipse / rectangle (replacing
// any earlier clip).
struct ClipEllipse {
  Rect bounds;
  friend bool operator==(const ClipEllipse&, const ClipEllipse&) = default;
};
struct ClipRect {
  Rect bounds;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};
// Following operations are no longer clipped.
struct ClipReset {
  friend bool operator==(const ClipReset&, const ClipReset&) = default;
};
}  // namespace draw

using DrawOp = std::variant<draw::SetPen, draw::SetBrush, draw::Ellipse, draw::Rectangle, draw::Line, draw::Text,
                            draw::Bitmap, draw::Edge, draw::ClipEllipse, draw::ClipRect, draw::ClipReset>;

class DrawList {
 public:
  DrawList() = default;
  // A list for a surface of `size` pixels.
  explicit DrawList(Size size) : size_(size) {}

  Size SurfaceSize() const { return size_; }
  void SetSurfaceSize(Size size) { size_ = size; }

  void SetPen(const Pen& pen) { ops_.emplace_back(draw::SetPen{pen}); }
  void SetBrush(const Brush& brush) { ops_.emplace_back(draw::SetBrush{brush}); }
  void Ellipse(const Rect& bounds) { ops_.emplace_back(draw::Ellipse{bounds}); }
  void Rectangle(const Rect& bounds) { ops_.emplace_back(draw::Rectangle{bounds}); }
  void Line(Point from, Point to) { ops_.emplace_back(draw::Line{from, to}); }
  void Text(Point origin, std::string text, Rgb colour, int heightPx = 12) {
    ops_.emplace_back(draw::Text{origin, std::move(text), colour, heightPx});
  }
  void Bitmap(int bitmapId, const Rect& dest) { ops_.emplace_back(draw::Bitmap{bitmapId, dest}); }
  void Edge(const Rect& bounds, EdgeStyle style) { ops_.emplace_back(draw::Edge{bounds, style}); }
  void ClipEllipse(const Rect& bounds) { ops_.emplace_back(draw::ClipEllipse{bounds}); }
  void ClipRect(const Rect& bounds) { ops_.emplace_back(draw::ClipRect{bounds}); }
  void ClipReset() { ops_.emplace_back(draw::ClipReset{}); }

  const std::vector<DrawOp>& Ops() const { return ops_; }
  bool Empty() const { return ops_.empty(); }
  void Clear() { ops_.clear(); }

  friend bool operator==(const DrawList&, const DrawList&) = default;

 private:
  Size size_;
  std::vector<DrawOp> ops_;
};

struct SvgOptions {
  // The href of a bitmap resource (a file path or data URI); when unset or
  // empty, bitmaps are drawn as a labelled grey placeholder.
  std::function<std::string(int bitmapId)> bitmapHref;
  // Scale factor applied to the whole picture (the viewBox keeps pixels).
  double scale = 1.0;
};

// A standalone SVG 1.1 document of the picture, viewBox = the surface size.
std::string DrawListToSvg(const DrawList& list, const SvgOptions& options = {});

}  // namespace qm::ui
