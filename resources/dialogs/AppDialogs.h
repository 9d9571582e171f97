// The plug-in's own dialogs as data: the preferences dialog (230) and the
// about box (118). Their controllers (presets/PrefsDialog, help/AboutBox)
// refer to the controls by the ids below.
#pragma once

#include <string_view>

#include "ui/DialogTemplate.h"

namespace qm::dialogs {

// ---- The preferences dialog.
inline constexpr int kPrefsDialogId = 230;
inline constexpr std::string_view kPrefsDialogTitle = "Quillmorph3: 環境設定";
inline constexpr int kPrefsToleranceCaption = 1788;
inline constexpr int kPrefsToleranceEdit = 1789;
inline constexpr int kPrefsToleranceSpin = 1790;
// Check boxes for the reserved flags: present so the record's three flags
// have a home, hidden because they do nothing.
inline constexpr int kPrefsReservedFlag1 = 40047;
inline constexpr int kPrefsReservedFlag2 = 40048;
inline constexpr int kPrefsReservedFlag3 = 40049;
inline constexpr int kPrefsResetButton = 40055;

// ---- The about box.
inline constexpr int kAboutBoxId = 118;
inline constexpr std::string_view kAboutBoxTitle = "このプラグインについて...";
inline constexpr int kAboutName = 1180;
inline constexpr int kAboutVersion = 1181;
inline constexpr std::string_view kPluginDisplayName = "Quillmorph3";
inline constexpr std::string_view kPluginVersionLine = "バージョン 3.0.0";

ui::DialogTemplate PrefsDialogTemplate();
ui::DialogTemplate AboutBoxTemplate();

// Adds both to `registry`; false when either number is taken there.
bool AddAppDialogs(ui::TemplateRegistry& registry);

}  // namespace qm::dialogs
