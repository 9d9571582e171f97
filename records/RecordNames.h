// The name area every parameter record starts with: the preset file name,
// which selects the record's text codec, and the preset name, which titles
// the record's block of text. Both are fixed 256-byte fields so that a record
// stays a plain block of memory the host can allocate and copy.
#pragma once

#include <cstddef>
#include <string_view>

namespace qm {

// Size of each text field of the name area, terminating NUL included.
inline constexpr std::size_t kRecordTextSize = 256;
// Longest text a field holds, in bytes.
inline constexpr std::size_t kRecordTextMaxLength = kRecordTextSize - 1;

// First member of every parameter record. Texts are UTF-8 and always
// NUL-terminated when written through the helpers below.
struct RecordNames {
  char fileName[kRecordTextSize] = {};
  char presetName[kRecordTextSize] = {};
};

// Length of the longest prefix of `text` that has at most `maxBytes` bytes
// and does not end inside a UTF-8 sequence: a lead byte whose continuation
// bytes do not all fit is dropped together with them. Bytes that are not
// valid UTF-8 are counted as single characters.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);

// Stores `text` in `field`, cut to 255 bytes at a UTF-8 character boundary
// (and at an embedded NUL), NUL-terminated; the rest of the field is zeroed.
void SetRecordText(char (&field)[kRecordTextSize], std::string_view text);

// The text of `field` up to its first NUL, at most 255 bytes even when the
// field holds no NUL.
std::string_view GetRecordText(const char (&field)[kRecordTextSize]);

inline void SetFileName(RecordNames& names, std::string_view text) { SetRecordText(names.fileName, text); }
inline void SetPresetName(RecordNames& names, std::string_view text) { SetRecordText(names.presetName, text); }
inline std::string_view FileName(const RecordNames& names) { return GetRecordText(names.fileName); }
inline std::string_view PresetName(const RecordNames& names) { return GetRecordText(names.presetName); }

// A name area holding `fileName` (at most 255 bytes; cut to that) and an
// empty preset name. Usable in default member initialisers.
constexpr RecordNames MakeRecordNames(std::string_view fileName) {
  RecordNames names{};
  const std::size_t n = fileName.size() < kRecordTextMaxLength ? fileName.size() : kRecordTextMaxLength;
  for (std::size_t i = 0; i < n; ++i) names.fileName[i] = fileName[i];
  return names;
}

}  // namespace qm
