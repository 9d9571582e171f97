// The part of the plug-in's process-wide globals that the preset store and
// the preferences storage read and write. The globals block embeds one of
// these (or points to one); the store and the preferences take it by
// reference, so they need nothing else of the shell.
//
// A plain aggregate without owned memory: it may live inside a block the
// host allocated and be copied byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qm {

// Longest user settings folder path kept, in UTF-8 bytes.
constexpr std::size_t kSettingsPathMaxBytes = 300;

// The host major version this build of the plug-in is made for.
constexpr int32_t kSupportedHostMajorVersion = 27;

struct SettingsState {
  // 1 at start-up; cleared when the settings folders cannot be prepared
  // (no factory folder, a missing or broken factory file).
  int32_t settingsUsable = 1;
  // 1 when Shift and Alt were both held while the plug-in started: settings
  // are then read and written even when settingsUsable is clear.
  int32_t startupOverride = 0;
  // Set by the preferences storage once the host version check passed.
  int32_t ready = 0;
  // The user settings folder, UTF-8, ending in '/', NUL-terminated; empty
  // until it has been located.
  char userFolder[kSettingsPathMaxBytes + 1] = {};
  // The host's version numbers, read at start-up.
  int32_t hostMajorVersion = 0;
  int32_t hostMinorVersion = 0;
  int32_t hostRevision = 0;
};

// Settings files may be read and written: settings usable or the start-up
// override.
inline bool SettingsAccessible(const SettingsState& state) {
  return state.settingsUsable != 0 || state.startupOverride != 0;
}

inline std::string_view UserFolder(const SettingsState& state) {
  const void* end = std::memchr(state.userFolder, '\0', sizeof state.userFolder);
  const std::size_t size = end ? static_cast<std::size_t>(static_cast<const char*>(end) - state.userFolder)
                               : sizeof state.userFolder;
  return std::string_view(state.userFolder, size);
}

// Stores `path` as the user folder; false (and the folder left empty) when it
// is longer than kSettingsPathMaxBytes.
inline bool SetUserFolder(SettingsState& state, std::string_view path) {
  state.userFolder[0] = '\0';
  if (path.size() > kSettingsPathMaxBytes) return false;
  std::memcpy(state.userFolder, path.data(), path.size());
  state.userFolder[path.size()] = '\0';
  return true;
}

}  // namespace qm
