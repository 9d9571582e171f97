#include "help/AboutBox.h"

#include "hostapi/ModalDialog.h"
#include "hostapi/ViewBridge.h"
#include "resources/dialogs/AppDialogs.h"

namespace qm {

bool AboutBox::OnMessage(ui::Window& window, const ui::Message& message) {
  if (message.kind != ui::MessageKind::Command) return false;
  // Escape arrives as the conventional cancel id, which the box has no
  // button for.
  if (message.controlId != ui::kIdOk && message.controlId != ui::kIdCancel) return false;
  window.EndDialog(message.controlId);
  return true;
}

ASErr ShowAboutBox() {
  AboutBox box;
  ViewBridge bridge(dialogs::AboutBoxTemplate(), &box);
  int result = ui::kIdCancel;
  return RunModalDialog(bridge, dialogs::kAboutBoxTitle, &result);
}

}  // namespace qm
