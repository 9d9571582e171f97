/*
 * Paints the bitmap view and button from the host's control state. FitBitmap turns the client size
 * and ratio into the drawn size at the top-left corner. The button draws its frame first, then the
 * picture shrunk by the edge on each side and placed inside it. Mouse and enable changes only
 * repaint.
 */
#include "controls/TGLBitmapView.h"

#include "controls/BitmapFit.h"

namespace qm {

void TGLBitmapView::Paint(ui::DrawList& out) {
  const ui::ControlState& state = host_.State();
  if (state.bitmapId < 0) return;
  const ui::Size size = host_.ClientSize();
  const BitmapSize fit = FitBitmap(size.width, size.height, state.aspect);
  // A side of zero or less fits to {0, 0}, and nothing is drawn.
  if (fit.widthPx <= 0 || fit.heightPx <= 0) return;
  out.Bitmap(state.bitmapId, ui::RectAt(0, 0, fit.widthPx, fit.heightPx));
}

void TGLBitmapButton::Paint(ui::DrawList& out) {
  const ui::ControlState& state = host_.State();
  if (state.bitmapId < 0) return;
  const ui::Size size = host_.ClientSize();
  out.Edge(ui::RectAt(0, 0, size.width, size.height), state.pressed ? ui::EdgeStyle::Sunken : ui::EdgeStyle::Raised);
  const BitmapSize fit = FitBitmap(size.width, size.height, state.aspect);
  const int width = fit.widthPx - 2 * kBitmapButtonEdgePx;
  const int height = fit.heightPx - 2 * kBitmapButtonEdgePx;
  // A button smaller than its frame has no room for the picture; a negative
  // size would draw it mirrored.
  if (width <= 0 || height <= 0) return;
  // A disabled bitmap id of 0 or below counts as none, so the normal bitmap shows.
  const int bitmapId = !state.enabled && state.disabledBitmapId > 0 ? state.disabledBitmapId : state.bitmapId;
  out.Bitmap(bitmapId, ui::RectAt(kBitmapButtonEdgePx, kBitmapButtonEdgePx, width, height));
}

bool TGLBitmapButton::OnMouse(const ui::MouseEvent& event) {
  (void)event;
  host_.Invalidate();
  return false;
}

void TGLBitmapButton::OnEnable(bool enabled) {
  (void)enabled;
  host_.Invalidate();
}

}  // namespace qm
