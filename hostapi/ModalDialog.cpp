#include "hostapi/ModalDialog.h"

#include <cstdint>
#include <string>

#include "controls/WindowHelpers.h"
#include "hostapi/HostSuites.h"
#include "ui/DialogTemplate.h"

namespace qm {
namespace {

std::int32_t& DialogCascadeOffset() {
  static std::int32_t offsetPx = 0;
  return offsetPx;
}

void PlaceOnCascade(ui::Window& window) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (const AIUserSuite* user = Suites().user; user != nullptr && user->GetScreenSize != nullptr)
    user->GetScreenSize(&width, &height);
  const CascadePoint at = NextDialogPosition(DialogCascadeOffset(), width, height);
  window.MoveTo(ui::Point{at.x, at.y});
}

}  // namespace

void ResetDialogCascade() { DialogCascadeOffset() = 0; }

ASErr RunModalDialog(ViewBridge& bridge, std::string_view dialogName, int* result, bool placeOnCascade) {
  if (result == nullptr) return kBadParameterErr;
  *result = ui::kIdCancel;
  const SPBasicSuite* basic = CurrentBasicSuite();
  if (basic == nullptr) return kBadParameterErr;
  const void* table = nullptr;
  // A host without views cannot show the dialog: as if the person had
  // cancelled it, so the caller keeps what it had.
  if (basic->AcquireSuite(kTGLViewSuite, kTGLViewSuiteVersion, &table) != kNoErr || table == nullptr) return kNoErr;
  const auto* suite = static_cast<const TGLViewSuite*>(table);
  ASErr code = kNoErr;
  if (suite->RunModal != nullptr) {
    if (placeOnCascade) PlaceOnCascade(bridge.window());
    const std::string name(dialogName);
    code = suite->RunModal(name.c_str(), &ViewBridge::Callbacks(), &bridge);
  }
  basic->ReleaseSuite(kTGLViewSuite, kTGLViewSuiteVersion);
  // No answer: the dialog never got its OK or cancel (the host had no more
  // of the person's actions, or the person walked away); cancel is the
  // only safe reading.
  if (code == kTGLViewNoAnswerErr) return kNoErr;
  if (code != kNoErr) return code;
  // A host that returned before the dialog ended broke its side of the
  // contract; nothing the person did counts then.
  if (bridge.window().Ended()) *result = bridge.window().Result();
  return kNoErr;
}

}  // namespace qm
