/*
 * Runs the start-up checks before storage preparation and loads the preferences record, falling
 * back to a new file of defaults.
 */
#include "presets/Preferences.h"

#include "presets/RecordCodec.h"

namespace qm {

namespace prefsmsg {
const char* const kWrongHostVersion =
    "Quillmorph3 は、ご利用の Illustrator バージョン用のものではありません。ご確認の上、インストールしなおしてください。";
const char* const kMissingFiles = "Quillmorph3に必要なファイルが見つかりません。\nマニュアルに従ってインストールし直してください。";
}  // namespace prefsmsg

ASErr PrepareStorage(SettingsState& state, PresetStore& store, PresetHost& host) {
  // Clears the user folder first, so a preparation that stops early leaves no folder set in the
  // state.
  SetUserFolder(state, "");
  // The first pass only locates the folders: nothing is created or copied until the version and
  // access checks pass.
  if (const ASErr err = store.PrepareSettings(false); err != kNoErr) return err;
  if (state.hostMajorVersion != kSupportedHostMajorVersion) {
    host.MessageAlert(prefsmsg::kWrongHostVersion);
    return kHostVersionErr;
  }
  if (!SettingsAccessible(state)) {
    host.MessageAlert(prefsmsg::kMissingFiles);
    return kStartupFileErr;
  }
  state.ready = 1;
  return store.PrepareSettings(true);
}

ASErr LoadPreferences(PrefsData& prefs, PresetStore& store) {
  SetFileName(prefs.names, PrefsData::kFileName);
  if (store.LoadRecord(prefs, kLastSettingIndex) == kNoErr) return kNoErr;
  // A failed load may leave the record partly decoded, so it is replaced by the defaults before
  // the new file is written from it.
  prefs = PrefsData{};
  return store.CreateFile(prefs);
}

}  // namespace qm
