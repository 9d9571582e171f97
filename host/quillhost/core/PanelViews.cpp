#include "core/PanelViews.h"

#include <vector>

#include "QMCodes.h"

namespace quillhost {

std::optional<std::string> DescribeView(const PanelRecord& panel) {
  return DescribeView(panel.viewCallbacks, panel.viewContext);
}

std::optional<std::string> DescribeView(const TGLViewCallbacks* callbacks, void* context) {
  if (!callbacks || !callbacks->Describe) return std::nullopt;
  // The view may grow between the two calls (a callback that changes state
  // would be a fault, but the host must not overrun either way), so the
  // second answer is checked too.
  std::size_t needed = 0;
  ASErr err = callbacks->Describe(context, nullptr, 0, &needed);
  if (err != qm::kNoErr && err != qm::kBufferTooShortErr) return std::nullopt;
  if (needed == 0) return std::nullopt;
  std::vector<char> buffer(needed);
  std::size_t written = 0;
  err = callbacks->Describe(context, buffer.data(), buffer.size(), &written);
  if (err != qm::kNoErr || written == 0 || written > buffer.size()) return std::nullopt;
  return std::string(buffer.data(), written - 1);
}

ASErr ActOnView(const PanelRecord& panel, const TGLViewAction& action) {
  if (!panel.viewCallbacks) return qm::kBadParameterErr;
  return panel.viewCallbacks->Act(panel.viewContext, &action);
}

PanelRecord* ShownViewPanel(UiState& ui, const std::string& identifierOrTitle) {
  if (!identifierOrTitle.empty()) {
    PanelRecord* panel = ui.panelNamed(identifierOrTitle);
    return panel && panel->shown && panel->viewCallbacks ? panel : nullptr;
  }
  PanelRecord* found = nullptr;
  for (auto& [id, panel] : ui.panels) {
    if (!panel.shown || !panel.viewCallbacks) continue;
    if (found) return nullptr;
    found = &panel;
  }
  return found;
}

}  // namespace quillhost
