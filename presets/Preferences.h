// Preparing the settings storage and loading the preferences record, run by
// the plug-in's lazy initialisation.
#pragma once

#include "QMCodes.h"
#include "hostapi/SettingsState.h"
#include "presets/PresetHost.h"
#include "presets/PresetStore.h"
#include "records/PrefsData.h"

namespace qm {

// The host is not the version this plug-in is made for.
constexpr ASErr kHostVersionErr = FourCharCode("!Ver");

namespace prefsmsg {
extern const char* const kWrongHostVersion;
extern const char* const kMissingFiles;
}  // namespace prefsmsg

// Locates the user settings folder, checks the host major version (it must
// be kSupportedHostMajorVersion; otherwise an alert and kHostVersionErr),
// refuses with an alert and kStartupFileErr when settings are neither usable
// nor overridden, sets the ready flag, and prepares the folders (creation,
// migration, factory files). Returns the first failure's code; the ready
// flag stays clear when it fails before that step.
ASErr PrepareStorage(SettingsState& state, PresetStore& store, PresetHost& host);

// Loads the "Last Setting" block of "Quillmorph3_PST_Prefs.txt" into `prefs`.
// When that fails (no file, a broken file) `prefs` gets the defaults
// (tolerance 4.0, flags 0) and a new file holding them is written; the code
// of that write is returned. While settings are not accessible `prefs` is
// left as it is and nothing is read or written.
ASErr LoadPreferences(PrefsData& prefs, PresetStore& store);

}  // namespace qm
