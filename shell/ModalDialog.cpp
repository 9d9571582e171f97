#include "shell/ModalDialog.h"

#include <string>

#include "shell/HostSuites.h"
#include "ui/DialogTemplate.h"

namespace qm {

ASErr RunModalDialog(ViewBridge& bridge, std::string_view dialogName, int* result) {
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
