// Two small helpers the dialogs share: cutting UTF-8 text to a byte budget
// without leaving half a character, and the cascade of default positions for
// new dialog windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The number of leading bytes of `text` to keep so that it fits `maxBytes`:
// the whole text when it fits; otherwise `maxBytes`, less a trailing
// multi-byte sequence the cut would leave incomplete. Bytes that are not
// valid UTF-8 are kept as they are (they are single bytes, never half of a
// character).
std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes);

// `text` cut to at most `maxBytes` bytes by Utf8CutLength.
std::string CutUtf8ToBytes(std::string_view text, std::size_t maxBytes);

// `text` cut to fit a NUL-terminated buffer of `bufferSize` bytes and copied
// into it (nothing is written when `bufferSize` is 0). Returns the number of
// text bytes written, not counting the NUL.
std::size_t CopyUtf8ToBuffer(std::string_view text, char* buffer, std::size_t bufferSize);

// A screen position in pixels (x right, y down).
struct CascadePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const CascadePoint&, const CascadePoint&) = default;
};

// Step between the positions of successive new dialog windows, and the last
// offset used before the cascade starts again at 0 (six positions).
inline constexpr std::int32_t kDialogCascadeStepPx = 64;
inline constexpr std::int32_t kDialogCascadeLastOffsetPx = 320;

// The default position of the next new dialog window on a screen of
// `screenWidthPx` x `screenHeightPx`: a ninth of each dimension (truncated
// toward zero) plus the running offset `cascadeOffsetPx`, which this call
// advances by kDialogCascadeStepPx. An offset outside [0, 320] (the one after
// 320, or a value never produced here) starts the cascade again at 0.
CascadePoint NextDialogPosition(std::int32_t& cascadeOffsetPx, std::int32_t screenWidthPx, std::int32_t screenHeightPx);

}  // namespace qm
