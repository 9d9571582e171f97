// Owner-drawn pictures: a bitmap resource scaled into the control's
// rectangle, either filling it or keeping a height/width ratio from the
// top-left corner. The view is a plain picture; the button adds a raised
// frame (sunken while pressed) and clicks like a push button.
//
// The bitmap id, the disabled bitmap id and the ratio live in the window's
// control state (bitmapId -1: nothing is drawn; aspect 0: fill), where the
// owner sets them with the window's SetBitmap.
#pragma once

#include "ui/CustomControl.h"

namespace qm {

class TGLBitmapView : public ui::CustomControl {
 public:
  static constexpr const char* kClassName = "TGLBitmapView";

  // `host` must outlive the view.
  explicit TGLBitmapView(ui::CustomControlHost& host) : host_(host) {}

  // The bitmap stretched into (0, 0) and the fitted size; nothing when the
  // bitmap id is negative or the control is empty.
  void Paint(ui::DrawList& out) override;

 private:
  ui::CustomControlHost& host_;
};

class TGLBitmapButton : public ui::CustomControl {
 public:
  static constexpr const char* kClassName = "TGLBitmapButton";

  // `host` must outlive the button.
  explicit TGLBitmapButton(ui::CustomControlHost& host) : host_(host) {}

  // A sunken frame while pressed, raised otherwise, on the four sides of the
  // control's rectangle, and inside it the bitmap stretched into the fitted
  // size less the frame (kBitmapButtonEdgePx on each side). A disabled button
  // shows its disabled bitmap when it has one (id above 0). Nothing at all
  // when the bitmap id is negative.
  void Paint(ui::DrawList& out) override;
  // Pressing, releasing and the click are the push button's own; the button
  // only repaints.
  bool OnMouse(const ui::MouseEvent& event) override;
  void OnEnable(bool enabled) override;

 private:
  ui::CustomControlHost& host_;
};

}  // namespace qm
