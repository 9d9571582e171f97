// Small value types shared by the toolkit: points, sizes and rectangles in
// pixels, and colours. Coordinates are a window's or control's client
// coordinates: origin at the top-left corner, x to the right, y downwards.
#pragma once

#include <cstdint>

namespace qm::ui {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle in pixels; right and bottom are exclusive (a rectangle from
// (0, 0) to (10, 10) covers 10 x 10 pixels). Ellipses are given by their
// bounding rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Rectangle from a top-left corner and a size.
constexpr Rect RectAt(int x, int y, int width, int height) { return Rect{x, y, x + width, y + height}; }

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace qm::ui
