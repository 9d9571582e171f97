// Reading and acting on the plug-in's view shown in a panel, through the
// callbacks the plug-in attached with the TGL View Suite.
#pragma once

#include <optional>
#include <string>

#include "QMSuites.h"
#include "core/UiState.h"

namespace quillhost {

// The view's JSON text as the plug-in describes it; std::nullopt when the
// panel has no view or the plug-in fails to describe it.
std::optional<std::string> DescribeView(const PanelRecord& panel);
// The same for any view: a panel's or a modal dialog's.
std::optional<std::string> DescribeView(const TGLViewCallbacks* callbacks, void* context);

// One person-like action on the view; the plug-in's code. A panel without a
// view answers kBadParameterErr.
ASErr ActOnView(const PanelRecord& panel, const TGLViewAction& action);

// The one shown panel with a view named by identifier or title, or, for an
// empty name, the only shown panel with a view; nullptr when there is none
// (or, without a name, several).
PanelRecord* ShownViewPanel(UiState& ui, const std::string& identifierOrTitle);

}  // namespace quillhost
