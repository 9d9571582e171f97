// How live group objects are kept in SVG files: a <g> with private
// attributes naming the plug-in group, the version of the plug-in's data and
// the data itself, holding a hidden <g> with the edit art and a <g> with the
// result art. The data is arbitrary bytes (the plug-in's text uses tabs and
// CR LF), so it is written with percent escapes for every byte that an
// attribute would change or drop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillhost {

inline constexpr const char* kSvgGroupNameAttribute = "data-qm-plugin-group";
inline constexpr const char* kSvgGroupVersionAttribute = "data-qm-plugin-group-version";
inline constexpr const char* kSvgGroupDataAttribute = "data-qm-plugin-group-data";
inline constexpr const char* kSvgGroupArtAttribute = "data-qm-plugin-group-art";
// Marks of clipping groups, their masks and guides, so that they come back
// as such; the clip a clipping group draws with is written beside its
// children under an id with this prefix and made again on reading.
inline constexpr const char* kSvgClippedAttribute = "data-qm-clipped";
inline constexpr const char* kSvgClipMaskAttribute = "data-qm-clip-mask";
inline constexpr const char* kSvgGuideAttribute = "data-qm-guide";
inline constexpr const char* kSvgClipIdPrefix = "qm-clip-";
inline bool IsSvgArtMarkAttribute(std::string_view name) {
  return name == kSvgClippedAttribute || name == kSvgClipMaskAttribute || name == kSvgGuideAttribute;
}

// True for the attributes above: the importer reads them, never keeps them
// as attributes that ride along.
bool IsSvgGroupAttribute(std::string_view name);

// Bytes below 0x20 and above 0x7E and the characters % " & < > ' become
// %XX (upper-case hex); everything else stays.
std::string EncodeGroupDataAttribute(std::string_view data);
// The inverse; nullopt for a '%' not followed by two hex digits.
std::optional<std::string> DecodeGroupDataAttribute(std::string_view text);

// "major.minor" with both parts whole numbers from 0 to 65535.
struct GroupDataVersionText {
  int major = 0;
  int minor = 0;
};
std::optional<GroupDataVersionText> ParseGroupDataVersion(std::string_view text);

}  // namespace quillhost
