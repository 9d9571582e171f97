/*
 * Drives the round dial from the host window. Range and position live in the host's control state,
 * while zero angle, direction, layout, knob centre and the tracking flags live in the control. A
 * press captures the pointer and focus, each move sets the position from the pointed sector
 * through DialPositionFromPoint, and the release drops capture. ThumbTrack goes out on each
 * change, and ThumbPosition once at the end of a press that changed anything. Paint uses the
 * layout from the last LayoutFor.
 */
#include "controls/TGLCircularSliderCtrl.h"

#include <algorithm>

namespace qm {
namespace {

constexpr int kDefaultMinimum = 0;
constexpr int kDefaultMaximum = 359;
constexpr int kDefaultLineSize = 1;
constexpr int kDefaultPageSize = 10;

DialPoint ToDial(ui::Point p) { return {p.x, p.y}; }

}  // namespace

TGLCircularSliderCtrl::TGLCircularSliderCtrl(ui::CustomControlHost& host) : host_(host) {
  ui::ControlState& state = host_.State();
  state.rangeMin = kDefaultMinimum;
  state.rangeMax = kDefaultMaximum;
  // The range is reset here, so a position left from before is clamped into 0..359.
  state.position = std::clamp(state.position, kDefaultMinimum, kDefaultMaximum);
  state.lineSize = kDefaultLineSize;
  state.pageSize = kDefaultPageSize;
  enabled_ = state.enabled;
  // Layout overwrites the knob radius default with one suited to the client size.
  Layout();
}

void TGLCircularSliderCtrl::SetKnobRadius(std::int32_t knobRadiusPx) { knobRadius_ = knobRadiusPx; }
std::int32_t TGLCircularSliderCtrl::GetKnobRadius() const { return knobRadius_; }

void TGLCircularSliderCtrl::SetZeroAngle(std::int32_t zeroAngleDeg) {
  zeroAngle_ = zeroAngleDeg;
  Repaint();
}
std::int32_t TGLCircularSliderCtrl::GetZeroAngle() const { return zeroAngle_; }

void TGLCircularSliderCtrl::SetCounterClockwise(std::int32_t counterClockwise) {
  // Stored as 0 or 1 whatever non-zero value comes in, which is what GetCounterClockwise and
  // Properties report.
  counterClockwise_ = counterClockwise != 0 ? 1 : 0;
  Repaint();
}
std::int32_t TGLCircularSliderCtrl::GetCounterClockwise() const { return counterClockwise_; }

void TGLCircularSliderCtrl::Enable(bool enabled) {
  enabled_ = enabled;
  host_.State().enabled = enabled;
  Repaint();
}

void TGLCircularSliderCtrl::Repaint() { host_.Invalidate(); }

void TGLCircularSliderCtrl::Layout() { LayoutFor(host_.ClientSize()); }

void TGLCircularSliderCtrl::LayoutFor(ui::Size size) {
  const DialLayout layout = LayoutDial(size.width, size.height);
  side_ = layout.sidePx;
  center_ = layout.center;
  radius_ = layout.radiusPx;
  knobRadius_ = layout.knobRadiusPx;
  // Input is limited to the disc inscribed in the square at the top-left corner.
  host_.SetEllipseRegion(ui::Rect{0, 0, side_, side_});
}

DialState TGLCircularSliderCtrl::State() const {
  const ui::ControlState& state = host_.State();
  DialState dial;
  dial.minimum = state.rangeMin;
  dial.maximum = state.rangeMax;
  dial.position = state.position;
  dial.zeroAngleDeg = zeroAngle_;
  dial.counterClockwise = counterClockwise_ != 0;
  return dial;
}

bool TGLCircularSliderCtrl::PositionFromPoint(DialPoint point) {
  // Example: with range 0..359, zero angle 0 and clockwise counting, a point straight right of the
  // centre reads 90 degrees, and 360 sectors give position 90.
  const std::int32_t position = DialPositionFromPoint(State(), center_, point);
  ui::ControlState& state = host_.State();
  // Pointing into the current sector changes nothing and does not repaint, so callers send no
  // notification.
  if (position == state.position) return false;
  state.position = position;
  Repaint();
  return true;
}

void TGLCircularSliderCtrl::NotifyParent(ui::ScrollCode code) { host_.NotifyScroll(code); }

void TGLCircularSliderCtrl::Paint(ui::DrawList& out) {
  out.ClipEllipse(ui::Rect{0, 0, side_, side_});

  out.SetPen(ui::Pen{ui::PenStyle::Solid, kDialRimPenPx, kDialRimColour});
  out.SetBrush(ui::Brush{false, kDialFaceColour});
  out.Ellipse(ui::Rect{center_.x - radius_, center_.y - radius_, center_.x + radius_, center_.y + radius_});

  const ui::Pen ringPen{ui::PenStyle::Solid, kDialRingPenPx, enabled_ ? kDialRingColour : kDialRingDisabledColour};
  out.SetPen(ringPen);
  out.Ellipse(
      ui::Rect{center_.x - radius_ + 1, center_.y - radius_ + 1, center_.x + radius_ - 1, center_.y + radius_ - 1});

  // Recomputed on each paint, so KnobCenter and Properties give the knob as last painted.
  knobCenter_ = DialKnobCenter(center_, radius_, knobRadius_, DialKnobAngleDeg(State()));
  out.SetBrush(ui::Brush{false, kDialKnobColour});
  // The knob's box runs one pixel past its centre on both ends, so that a
  // box whose right and bottom edges are exclusive stays centred on it.
  out.Ellipse(ui::Rect{knobCenter_.x - knobRadius_ + 1, knobCenter_.y - knobRadius_ + 1,
                       knobCenter_.x + knobRadius_ + 1, knobCenter_.y + knobRadius_ + 1});
  out.ClipReset();
}

bool TGLCircularSliderCtrl::OnMouse(const ui::MouseEvent& event) {
  const DialPoint point = ToDial(event.point);
  switch (event.action) {
    case ui::MouseAction::Down:
    case ui::MouseAction::DoubleClick:  // the dial has no double click: a second press is a press
      OnButtonDown(point);
      return true;
    case ui::MouseAction::Move:
      // Moves and releases without a press are left unhandled.
      if (!tracking_) return false;
      OnDrag(point);
      return true;
    case ui::MouseAction::Up:
      if (!tracking_) return false;
      OnButtonUp(point);
      return true;
  }
  return false;
}

void TGLCircularSliderCtrl::OnButtonDown(DialPoint point) {
  // A press while already tracking is ignored, so capture and focus are taken once per press.
  if (tracking_) return;
  tracking_ = true;
  host_.SetCapture(true);
  host_.TakeFocus();
  if (PositionFromPoint(point)) {
    movedWhileTracking_ = true;
    NotifyParent(ui::ScrollCode::ThumbTrack);
  }
  Repaint();
}

void TGLCircularSliderCtrl::OnDrag(DialPoint point) {
  if (!PositionFromPoint(point)) return;
  movedWhileTracking_ = true;
  NotifyParent(ui::ScrollCode::ThumbTrack);
  Repaint();
}

void TGLCircularSliderCtrl::OnButtonUp(DialPoint point) {
  tracking_ = false;
  host_.SetCapture(false);
  if (PositionFromPoint(point)) {
    NotifyParent(ui::ScrollCode::ThumbTrack);
    movedWhileTracking_ = true;
  }
  // Example: a press that moves the position from 10 to 90 with no drag sends ThumbTrack at the
  // press and ThumbPosition here. A press in the knob's own sector sends neither.
  if (movedWhileTracking_) {
    NotifyParent(ui::ScrollCode::ThumbPosition);
    movedWhileTracking_ = false;
  }
  Repaint();
}

void TGLCircularSliderCtrl::OnSize(ui::Size clientSize) {
  LayoutFor(clientSize);
  Repaint();
}

void TGLCircularSliderCtrl::OnEnable(bool enabled) {
  // Unlike Enable, this does not write the host's enabled flag.
  enabled_ = enabled;
  Repaint();
}

std::vector<ui::CustomProperty> TGLCircularSliderCtrl::Properties() const {
  return {{"zeroAngle", double(zeroAngle_)},      {"counterClockwise", double(counterClockwise_)},
          {"knobRadius", double(knobRadius_)},    {"radius", double(radius_)},
          {"knobCenterX", double(knobCenter_.x)}, {"knobCenterY", double(knobCenter_.y)}};
}

}  // namespace qm
