/*
 * Maps each live group kind to its fixed table entry and builds from it the names the host stores
 * and shows, looks a kind up by stored name, and holds three host-free rules: how the apply walk
 * treats one selected entry, which panel flags a selection sets, and how a slider's scroll code
 * picks the undo behaviour of a live update. The name builders and FindGroupKind read the same
 * table, so FindGroupKind matches exactly the names GroupName produces.
 */
#include "groups/framework/GroupKinds.h"

namespace qm {

namespace {

// Entries stand in GroupKind order, because the enum's value is used as the index; reordering here
// must match the enum.
constexpr std::array<GroupKindInfo, kGroupKindTotal> kKinds = {{
    {"Quillmorph Blurred Path", "Quillmorph Live Blurred Path", 0x84, "Live フチをぼかす", "BlurredPathPGParams",
     "Quillmorph2_PST_BlurredPathPG.txt"},
    {"Quillmorph Rotate Mirror", "Quillmorph Live Rotate Mirror", 0x04, "Live 回転／反転ミラー", "RotateMirrorPGParams",
     "Quillmorph2_PST_RotateMirrorPG.txt"},
    {"Quillmorph Wallpaper", "Quillmorph Live Wallpaper", 0x00, "Live 壁紙（結晶パターン）", "WallpaperPGParams",
     "Quillmorph2_PST_WallpaperPG.txt"},
}};

constexpr std::string_view kVersionSuffix = " ver2 ";
constexpr std::string_view kDisplayPrefix = "Quillmorph3: ";

}  // namespace

const GroupKindInfo& GroupKindTable(GroupKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string GroupName(GroupKind kind) { return std::string(GroupKindTable(kind).nameBase) += kVersionSuffix; }

std::string GroupDescription(GroupKind kind) {
  return std::string(GroupKindTable(kind).descriptionBase) += kVersionSuffix;
}

std::string GroupDisplayText(GroupKind kind) { return std::string(kDisplayPrefix) += GroupKindTable(kind).displayName; }

bool FindGroupKind(std::string_view name, GroupKind& kind) {
  for (std::size_t i = 0; i < kGroupKindTotal; ++i) {
    const auto candidate = static_cast<GroupKind>(i);
    // Compares the whole built name, trailing blank included, and the first kind in enum order
    // that matches wins.
    if (GroupName(candidate) == name) {
      kind = candidate;
      return true;
    }
  }
  return false;
}

ApplyStep ApplyStepFor(SelectedArtKind kind, bool hasParent, bool holdsOtherKind) {
  // Art without a parent is skipped before its kind is looked at.
  if (!hasParent) return ApplyStep::Skip;
  switch (kind) {
    case SelectedArtKind::Group:
    case SelectedArtKind::CompoundPath:
    case SelectedArtKind::ClippingOnlyCompoundPath:
      return holdsOtherKind ? ApplyStep::Stop : ApplyStep::Take;
    case SelectedArtKind::Path:
    case SelectedArtKind::TextFrame:
      return ApplyStep::Take;
    case SelectedArtKind::GroupOfOtherKind:
      return ApplyStep::Stop;
    default:
      return ApplyStep::Skip;
  }
}

GroupSelectionFlags FollowSelectionFlags(std::span<const SelectedEntry> entries) {
  GroupSelectionFlags flags;
  for (const SelectedEntry& entry : entries) {
    // Children already covered by their parent add no flag.
    if (entry.parentIsPrevious) continue;
    switch (entry.kind) {
      case SelectedArtKind::Path:
      case SelectedArtKind::CompoundPath:
      case SelectedArtKind::TextFrame:
        flags.convertibleSelected = true;
        break;
      case SelectedArtKind::GroupOfThisKind:
        flags.groupSelected = true;
        flags.groupSelectedForRelease = true;
        flags.convertibleSelected = true;
        break;
      default:
        break;
    }
  }
  return flags;
}

LiveUpdateUndo LiveUpdateUndoFor(std::int32_t scrollCode) {
  switch (scrollCode) {
    case kScrollThumbReleased:
      return {true, 0};
    case kScrollEnded:
      return {false, 0};
    case kScrollThumbDragged:
    default:
      return {false, 1};
  }
}

}  // namespace qm
