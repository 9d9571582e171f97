#include "resources/dialogs/AppDialogs.h"

#include <string>

namespace qm::dialogs {

using namespace ui;

DialogTemplate PrefsDialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kPrefsDialogId;
  dialog.title = std::string(kPrefsDialogTitle);
  dialog.size = {432, 132};
  // Room for any tolerance a 32-bit spin can step to, and no more.
  constexpr int kToleranceTextLimit = 16;
  dialog.controls = {
      StaticText(kPrefsToleranceCaption, "ツールポインタのオブジェクトに対する許容誤差(px):", RectAt(16, 20, 330, 18)),
      EditBox(kPrefsToleranceEdit, RectAt(350, 16, 48, 24), "4", kToleranceTextLimit),
      // The whole 32-bit range: the dialog, not the spin, keeps the value
      // inside its limits, so a step from any shown text lands on a limit.
      Spin(kPrefsToleranceSpin, RectAt(398, 16, 18, 24), kPrefsToleranceEdit),
      CheckBox(kPrefsReservedFlag1, "dummy1", RectAt(16, 48, 120, 18)),
      CheckBox(kPrefsReservedFlag2, "dummy2", RectAt(140, 48, 120, 18)),
      CheckBox(kPrefsReservedFlag3, "dummy3", RectAt(264, 48, 120, 18)),
      PushButton(kPrefsResetButton, "既定値に戻す...", RectAt(16, 90, 128, 26)),
      PushButton(kIdOk, "OK", RectAt(240, 90, 84, 26), kDefaultButton),
      PushButton(kIdCancel, "キャンセル", RectAt(332, 90, 84, 26), kCancelButton),
  };
  for (int id : {kPrefsReservedFlag1, kPrefsReservedFlag2, kPrefsReservedFlag3}) dialog.Find(id)->visible = false;
  return dialog;
}

DialogTemplate AboutBoxTemplate() {
  DialogTemplate dialog;
  dialog.id = kAboutBoxId;
  dialog.title = std::string(kAboutBoxTitle);
  dialog.size = {300, 118};
  dialog.controls = {
      StaticText(kAboutName, std::string(kPluginDisplayName), RectAt(20, 18, 260, 20)),
      StaticText(kAboutVersion, std::string(kPluginVersionLine), RectAt(20, 42, 260, 18)),
      PushButton(kIdOk, "OK", RectAt(196, 78, 84, 26), kDefaultButton),
  };
  return dialog;
}

bool AddAppDialogs(TemplateRegistry& registry) {
  if (registry.Find(kPrefsDialogId) != nullptr || registry.Find(kAboutBoxId) != nullptr) return false;
  return registry.Add(PrefsDialogTemplate()) && registry.Add(AboutBoxTemplate());
}

}  // namespace qm::dialogs
