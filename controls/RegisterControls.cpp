/*
 * Binds each of the three custom control class names to a factory that builds that control around
 * the host the window supplies, so a dialog template naming the class gets that control.
 */
#include "controls/RegisterControls.h"

#include <memory>

#include "controls/TGLBitmapView.h"
#include "controls/TGLCircularSliderCtrl.h"

namespace qm {

void RegisterCustomControls(ui::CustomControlRegistry& registry) {
  registry.Register(TGLCircularSliderCtrl::kClassName,
                    [](ui::CustomControlHost& host) { return std::make_unique<TGLCircularSliderCtrl>(host); });
  registry.Register(TGLBitmapView::kClassName,
                    [](ui::CustomControlHost& host) { return std::make_unique<TGLBitmapView>(host); });
  registry.Register(TGLBitmapButton::kClassName,
                    [](ui::CustomControlHost& host) { return std::make_unique<TGLBitmapButton>(host); });
}

}  // namespace qm
