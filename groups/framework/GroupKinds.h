// The three live group kinds as the host knows them, and the small rules of
// the group framework that need no host: which selected art a group may be
// made around, what the panel's buttons may do for a selection, and how a
// slider's scroll code decides the undo step of a live update.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "QMCodes.h"

namespace qm {

enum class GroupKind : std::int16_t { BlurredPath = 0, RotateMirror = 1, Wallpaper = 2 };
inline constexpr std::size_t kGroupKindTotal = 3;

struct GroupKindInfo {
  const char* nameBase;         // the group's name under which documents store it
  const char* descriptionBase;  // its description
  std::int32_t optionBits;      // the host's plug-in group option word
  const char* displayName;      // display and undo name, after "Quillmorph3: "
  const char* recordName;
  const char* presetFile;
};

const GroupKindInfo& GroupKindTable(GroupKind kind);

// "<name base> ver2 ": the identity documents store the objects under; the
// trailing blank belongs to it.
std::string GroupName(GroupKind kind);
std::string GroupDescription(GroupKind kind);
// "Quillmorph3: " and the display name: the undo text and panel title.
std::string GroupDisplayText(GroupKind kind);

// The kind whose group name is `name`, if any.
bool FindGroupKind(std::string_view name, GroupKind& kind);

// The wrapper group a rotate mirror or wallpaper gathers several objects in
// carries this tag, so that release hands back the objects, not the wrapper.
inline constexpr const char* kWrapperTagName = "TrGL_Quillmorph_TagName";
inline constexpr const char* kWrapperTagValue = "TrGL_Quillmorph_PG_WGr";

// Kinds of selected art as the apply and panel walks see them.
enum class SelectedArtKind : std::uint8_t {
  Path,
  ClippingPath,
  CompoundPath,  // with at least one path that is not a clipping path
  ClippingOnlyCompoundPath,
  Group,  // a plain group that is valid art and no layer group
  LayerGroup,
  TextFrame,
  GroupOfThisKind,   // a live group of the kind being applied / shown
  GroupOfOtherKind,  // a live group of another of our kinds
  Other,
};

// What the apply walk does with one selected entry.
enum class ApplyStep : std::uint8_t { Take, Skip, Stop };
// Groups and compound paths with a live group of another kind inside
// (`holdsOtherKind`) stop the walk like such a group itself: it must be
// expanded first.
ApplyStep ApplyStepFor(SelectedArtKind kind, bool hasParent, bool holdsOtherKind);

// The alert shown when the walk stops.
inline constexpr const char* kExpandOtherGroupsFirst =
    "適用対象とする他のライブ・オブジェクトは拡張しておいてください。\n[Quillmorph3]";

// The panel's three selection flags: a group of the kind is selected (the
// expand button; twice, the second drives release) and art that can be
// wrapped is selected (the apply button).
struct GroupSelectionFlags {
  bool groupSelected = false;
  bool groupSelectedForRelease = false;
  bool convertibleSelected = false;
};

struct SelectedEntry {
  SelectedArtKind kind = SelectedArtKind::Other;
  // The entry's parent is the entry before it in the list: the parent is
  // already counted.
  bool parentIsPrevious = false;
};

// The flags for the selected-art list (its first entry, the layer group of
// the selection, is not part of `entries`).
GroupSelectionFlags FollowSelectionFlags(std::span<const SelectedEntry> entries);

// How a live update is recorded for the last scroll code of a slider: the
// flag given to the host's undo (1 merges into the running step, 0 closes
// it) and whether the group object is marked dirty.
struct LiveUpdateUndo {
  bool markDirty = false;
  std::int32_t mergeFlag = 1;
};
inline constexpr std::int32_t kScrollThumbReleased = 4;
inline constexpr std::int32_t kScrollThumbDragged = 5;
inline constexpr std::int32_t kScrollEnded = 8;
LiveUpdateUndo LiveUpdateUndoFor(std::int32_t scrollCode);

// Update of a kind whose computation this build does not have yet.
inline constexpr ASErr kGroupKindNotReadyErr = FourCharCode("GRP-");

}  // namespace qm
