// Which cursor a tool shows over the artwork. The choice depends on the tool
// type, the modifier keys and what lies under the pointer; the image ids are
// the plug-in's cursor resources. Pure, so that every rule can be checked
// without a host.
#pragma once

#include <cstdint>

namespace qm {

// Cursor resource ids.
inline constexpr std::int16_t kCursorPlain = 16020;    // nothing to act on
inline constexpr std::int16_t kCursorAnchor = 16021;   // over an anchor
inline constexpr std::int16_t kCursorSegment = 16022;  // over a segment or a direction point
inline constexpr std::int16_t kCursorLoadAnchor = 16501;   // eyedropper over an anchor
inline constexpr std::int16_t kCursorLoadSegment = 16502;  // eyedropper over a segment or direction point
inline constexpr std::int16_t kCursorLoadAnchorDown = 16504;
inline constexpr std::int16_t kCursorLoadSegmentDown = 16505;
inline constexpr std::int16_t kCursorAdd = 16510;     // Alt over a selected path's segment
inline constexpr std::int16_t kCursorDelete = 16511;  // Alt over a selected path's anchor

// What the cursor reacts to for one tool under the held modifiers.
struct CursorSwitches {
  bool alt = false;       // the add / delete variants apply
  bool load = false;      // the eyedropper (load settings from art) applies
  bool onHandle = false;  // direction points count as targets
  bool onAnchor = true;   // anchors count as targets
  friend bool operator==(const CursorSwitches&, const CursorSwitches&) = default;
};

// `modifiers` is the tool message's modifier word (kModifierShift,
// kModifierAlt ...).
CursorSwitches CursorSwitchesFor(int toolType, std::int32_t modifiers);

// The cursor over a path hit with hit part `part` (kHitAnchor, kHitOut,
// kHitIn, kHitSegment, anything else). `pathSelected`: the hit path is
// selected; `pressed`: the mouse button is down.
std::int16_t CursorOverPath(const CursorSwitches& switches, std::int32_t part, bool pathSelected, bool pressed);

// The cursor from the second, looser hit test made when the first found
// nothing: `hit` false means nothing there either.
std::int16_t CursorOverLooseHit(bool hit, std::int32_t part);

}  // namespace qm
