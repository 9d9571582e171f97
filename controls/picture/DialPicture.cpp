// Draws a sheet of angle dials (several positions, sizes, enabled and
// disabled) from the dial's own draw lists and writes it as SVG, with a thin
// red ray along the angle each dial should show, so that a look at the
// picture tells whether the knob sits where the position says.
//
// Usage: dial_picture OUTPUT.svg   (make-picture.sh turns it into the PNG)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "controls/TGLCircularSliderCtrl.h"

namespace {

using namespace qm;

class SheetHost : public ui::CustomControlHost {
 public:
  explicit SheetHost(ui::Size size) : size_(size) {}
  int ControlId() const override { return 1; }
  ui::ControlState& State() override { return state_; }
  const ui::ControlState& State() const override { return state_; }
  ui::Size ClientSize() const override { return size_; }
  void NotifyScroll(ui::ScrollCode) override {}
  void NotifyCommand() override {}
  void Invalidate() override {}
  void SetCapture(bool) override {}
  bool HasCapture() const override { return false; }
  void TakeFocus() override {}
  bool HasFocus() const override { return false; }
  void SetEllipseRegion(std::optional<ui::Rect>) override {}

 private:
  ui::ControlState state_;
  ui::Size size_;
};

std::string Colour(ui::Rgb c) {
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Whatever the process locale, SVG wants a decimal point.
std::string Number(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

// The dial's operations as SVG elements inside a group translated to
// (x, y). A rectangle's right and bottom edges are exclusive, so the ellipse
// fills the box's pixels: its outline runs through the pixel centres.
void WriteDial(std::ostringstream& svg, const ui::DrawList& list, int x, int y, int clipId) {
  svg << "<g transform=\"translate(" << x << "," << y << ")\">\n";
  ui::Pen pen;
  ui::Brush brush;
  bool clipped = false;
  for (const ui::DrawOp& op : list.Ops()) {
    if (const auto* p = std::get_if<ui::draw::SetPen>(&op)) {
      pen = p->pen;
    } else if (const auto* b = std::get_if<ui::draw::SetBrush>(&op)) {
      brush = b->brush;
    } else if (const auto* c = std::get_if<ui::draw::ClipEllipse>(&op)) {
      const ui::Rect r = c->bounds;
      svg << "<clipPath id=\"disc" << clipId << "\"><ellipse cx=\"" << Number((r.left + r.right) / 2.0) << "\" cy=\""
          << Number((r.top + r.bottom) / 2.0) << "\" rx=\"" << Number(r.Width() / 2.0) << "\" ry=\""
          << Number(r.Height() / 2.0) << "\"/></clipPath>\n<g clip-path=\"url(#disc" << clipId << ")\">\n";
      clipped = true;
    } else if (std::holds_alternative<ui::draw::ClipReset>(op)) {
      if (clipped) svg << "</g>\n";
      clipped = false;
    } else if (const auto* e = std::get_if<ui::draw::Ellipse>(&op)) {
      const ui::Rect r = e->bounds;
      svg << "<ellipse cx=\"" << Number((r.left + r.right - 1) / 2.0 + 0.5) << "\" cy=\""
          << Number((r.top + r.bottom - 1) / 2.0 + 0.5) << "\" rx=\"" << Number((r.Width() - 1) / 2.0) << "\" ry=\""
          << Number((r.Height() - 1) / 2.0) << "\" fill=\"" << (brush.hollow ? "none" : Colour(brush.colour))
          << "\" stroke=\"" << (pen.style == ui::PenStyle::None ? "none" : Colour(pen.colour)) << "\" stroke-width=\""
          << pen.widthPx << "\"/>\n";
    }
  }
  if (clipped) svg << "</g>\n";
  svg << "</g>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
    return 2;
  }
  const int positions[] = {0, 30, 90, 135, 180, -45, -90, -150};
  const int sides[] = {120, 64, 34};
  const int cell = 140;
  const int labelHeight = 18;
  const int columns = static_cast<int>(std::size(positions));
  const int rows = static_cast<int>(std::size(sides)) * 2;
  const int width = columns * cell;
  const int height = rows * (cell + labelHeight);

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  int clipId = 0;
  int row = 0;
  for (int side : sides) {
    for (bool enabled : {true, false}) {
      for (int column = 0; column < columns; ++column) {
        SheetHost host({side, side});
        TGLCircularSliderCtrl dial(host);
        host.State().rangeMin = -180;
        host.State().rangeMax = 180;
        host.State().position = positions[column];
        dial.SetZeroAngle(90);
        dial.SetCounterClockwise(1);
        dial.Enable(enabled);
        ui::DrawList list({side, side});
        dial.Paint(list);

        const int x = column * cell + (cell - side) / 2;
        const int y = row * (cell + labelHeight) + labelHeight + (cell - side) / 2;
        WriteDial(svg, list, x, y, clipId++);
        // The ray the knob should sit on: the usual mathematical angle.
        const double angleRad = positions[column] * std::numbers::pi / 180.0;
        const double cx = x + dial.Center().x + 0.5;
        const double cy = y + dial.Center().y + 0.5;
        const double reach = dial.Radius() + 8.0;
        svg << "<line x1=\"" << Number(cx) << "\" y1=\"" << Number(cy) << "\" x2=\""
            << Number(cx + std::cos(angleRad) * reach) << "\" y2=\"" << Number(cy - std::sin(angleRad) * reach)
            << "\" stroke=\"red\" stroke-width=\"0.75\" stroke-opacity=\"0.7\"/>\n";
        svg << "<text x=\"" << column * cell + cell / 2 << "\" y=\"" << row * (cell + labelHeight) + 14
            << "\" font-family=\"sans-serif\" font-size=\"12\" text-anchor=\"middle\">" << positions[column]
            << "\u00B0 " << side << "px" << (enabled ? "" : " disabled") << "</text>\n";
      }
      ++row;
    }
  }
  svg << "</svg>\n";

  std::ofstream out(argv[1], std::ios::binary);
  out << svg.str();
  return out ? 0 : 1;
}
