// The plug-in's three host panels (the shared tool panel, the plug-in group
// panel and the help panel): creation with the flyout menu, placement, and
// closing with the location kept in the host's preferences so that a panel
// comes back where the user left it.
#pragma once

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/PanelRecord.h"
#include "shell/PanelPlacement.h"

namespace qm {

// Panel identifiers, which are also the preference prefixes of their
// locations.
inline constexpr char kToolPanelId[] = "__TrGL_Quillmorph_v16_PrefsPrefix__";
inline constexpr char kGroupPanelId[] = "__TrGL_QuillmorphPG_v2_PrefsPrefix__";
inline constexpr char kHelpPanelId[] = "__TrGL_Quillmorph3Help_v20_PrefsPrefix__";
// Preference suffix under the identifier.
inline constexpr char kPanelLocationKey[] = "Location";
inline constexpr char kPanelTitle[] = "Quillmorph2";

// Creates the flyout menu (with the preset items for the tool and group
// panels) and the hidden host panel, measures the scale factor and the
// window offset, and moves the panel to its stored location or the next
// default one. On failure whatever was created is destroyed again, the
// record stays empty and the host's code is returned. A record that already
// holds a panel is left alone (0).
ASErr CreatePanel(PanelRecord& record, bool withPresets, const char* identifier);

// Stores the panel's location under `identifier` (a default location when
// the panel stands off the screen), hides it and destroys the flyout menu,
// then the panel; the record is empty afterwards. Failures are not shown:
// closing happens at shut-down and when a controller goes away.
void ClosePanel(PanelRecord& record, const char* identifier);

// Shows or hides the panel (0 when there is none and `show` is false).
ASErr ShowPanel(const PanelRecord& record, bool show);

// The next default location (stored units: see ScreenToStored) on the full
// screen; successive calls cascade by 64 pixels and restart after six.
ScreenPoint DefaultPanelLocation();

// Pixels per panel unit, measured when the last panel was created (1 until
// then).
double PanelScaleFactor();
// Back to the values before any panel was created (the plug-in's start-up).
void ResetPanelPlacement();

}  // namespace qm
