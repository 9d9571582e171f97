// The round angle dial: a trackbar (range, position, line and page size kept
// in the window's control state) drawn as a disc with a knob on its rim and
// set by pointing anywhere in the disc. It tells its owner what happened with
// the trackbar's scroll notifications: thumb track while the position moves
// under the pointer, thumb position once when a press that moved it ends.
//
// Client coordinates are pixels, origin top-left, y down. Angles are whole
// degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/CircularSliderGeometry.h"
#include "ui/CustomControl.h"

namespace qm {

class TGLCircularSliderCtrl : public ui::CustomControl {
 public:
  // The class name dialog templates use for the dial.
  static constexpr const char* kClassName = "TGLCircularSliderCtrl";

  // A new dial takes the range 0..359, line size 1 and page size 10 (the
  // position is clamped into it) and lays itself out for the host's client
  // size. `host` must outlive the control.
  explicit TGLCircularSliderCtrl(ui::CustomControlHost& host);

  // Knob radius in pixels until the next layout, which sets it from the size.
  virtual void SetKnobRadius(std::int32_t knobRadiusPx);
  virtual std::int32_t GetKnobRadius() const;
  // Degrees added to a position's angle: the direction that shows the
  // range's minimum, clockwise from the top (counter-clockwise when the dial
  // counts that way). Repaints.
  virtual void SetZeroAngle(std::int32_t zeroAngleDeg);
  virtual std::int32_t GetZeroAngle() const;
  // Non-zero: angles grow counter-clockwise on the screen. Repaints.
  virtual void SetCounterClockwise(std::int32_t counterClockwise);
  virtual std::int32_t GetCounterClockwise() const;
  // Enables or disables the control (its input and its look) and repaints.
  virtual void Enable(bool enabled);
  // Asks for the whole client area to be painted again.
  virtual void Repaint();
  // Recomputes the disc, its centre, radius and knob radius from the client
  // size and clips the control's input to the disc.
  virtual void Layout();
  // Sets the position that `point` (client pixels) selects; true when it
  // changed (the control is then repainted).
  virtual bool PositionFromPoint(DialPoint point);
  // Posts the scroll notification `code` with the current position to the
  // owner.
  virtual void NotifyParent(ui::ScrollCode code);

  // The trackbar state the dial reads (range and position from the window).
  DialState State() const;
  DialPoint Center() const { return center_; }
  DialPoint KnobCenter() const { return knobCenter_; }  // as last painted
  std::int32_t Radius() const { return radius_; }
  bool Tracking() const { return tracking_; }
  bool MovedWhileTracking() const { return movedWhileTracking_; }
  bool IsEnabled() const { return enabled_; }

  // ui::CustomControl
  void Paint(ui::DrawList& out) override;
  bool OnMouse(const ui::MouseEvent& event) override;
  void OnSize(ui::Size clientSize) override;
  void OnEnable(bool enabled) override;
  std::vector<ui::CustomProperty> Properties() const override;

 private:
  void LayoutFor(ui::Size clientSize);
  void OnButtonDown(DialPoint point);
  void OnDrag(DialPoint point);
  void OnButtonUp(DialPoint point);

  ui::CustomControlHost& host_;
  DialPoint center_;
  DialPoint knobCenter_;
  std::int32_t radius_ = 0;
  std::int32_t side_ = 0;
  std::int32_t zeroAngle_ = 0;
  std::int32_t counterClockwise_ = 0;
  std::int32_t knobRadius_ = kDialSmallKnobRadiusPx;
  bool tracking_ = false;
  bool movedWhileTracking_ = false;
  bool enabled_ = true;
};

// Colours and pen widths of the dial's picture.
inline constexpr ui::Rgb kDialRimColour{203, 203, 203};
inline constexpr ui::Rgb kDialFaceColour{240, 240, 240};
inline constexpr ui::Rgb kDialRingColour{64, 64, 64};
inline constexpr ui::Rgb kDialRingDisabledColour{192, 192, 192};
inline constexpr ui::Rgb kDialKnobColour{203, 203, 203};
inline constexpr int kDialRimPenPx = 2;
inline constexpr int kDialRingPenPx = 1;

}  // namespace qm
