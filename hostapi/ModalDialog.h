// Runs a view as a modal dialog through the host's TGL View Suite: the host
// shows it, feeds it a person's actions and returns once the dialog has
// ended itself (its controller calls EndDialog on OK or cancel).
#pragma once

#include <string_view>

#include "QMCodes.h"
#include "hostapi/ViewBridge.h"

namespace qm {

// Runs `bridge`'s window modally under `dialogName` (what the host shows as
// the dialog's name), placed at the next position of the dialog cascade (a
// ninth of the screen plus 64 pixels more for every dialog before it, six
// positions and then from the start again) so that a dialog opened from
// another does not hide it. Answers kNoErr with *result the window's result
// (ui::kIdOk, ui::kIdCancel ...); a host without the suite or without
// modal dialogs, or one that ran out of the person's answers, leaves
// *result ui::kIdCancel with kNoErr. Other host codes are returned as they
// are, *result then ui::kIdCancel. The host holds the bridge only during
// the call. A dialog that keeps its own position (placeOnCascade false) is
// shown where its window was moved.
ASErr RunModalDialog(ViewBridge& bridge, std::string_view dialogName, int* result, bool placeOnCascade = true);

// Starts the dialog cascade again at its first position (the plug-in's
// start-up).
void ResetDialogCascade();

}  // namespace qm
