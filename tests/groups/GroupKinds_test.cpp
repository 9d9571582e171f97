// The kinds' identities as documents store them, the apply walk's choice per
// selected entry, the panel's selection flags and the live update's undo rule.
#include "groups/framework/GroupKinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(GroupKinds, NamesEndWithTheVersionAndABlank) {
  // The names are compared as exact strings, and the trailing blank after "ver2" is included in
  // each one.
  EXPECT_EQ(GroupName(GroupKind::BlurredPath), "Quillmorph Blurred Path ver2 ");
  EXPECT_EQ(GroupName(GroupKind::RotateMirror), "Quillmorph Rotate Mirror ver2 ");
  EXPECT_EQ(GroupName(GroupKind::Wallpaper), "Quillmorph Wallpaper ver2 ");
  EXPECT_EQ(GroupDescription(GroupKind::RotateMirror), "Quillmorph Live Rotate Mirror ver2 ");
  EXPECT_EQ(GroupDisplayText(GroupKind::BlurredPath), "Quillmorph3: Live フチをぼかす");
  // Each kind's option bits are pinned as whole literal values.
  EXPECT_EQ(GroupKindTable(GroupKind::BlurredPath).optionBits, 0x84);
  EXPECT_EQ(GroupKindTable(GroupKind::RotateMirror).optionBits, 0x04);
  EXPECT_EQ(GroupKindTable(GroupKind::Wallpaper).optionBits, 0x00);

  // found starts as a different kind, so a successful lookup has to be seen changing it to
  // Wallpaper.
  GroupKind found = GroupKind::BlurredPath;
  EXPECT_TRUE(FindGroupKind("Quillmorph Wallpaper ver2 ", found));
  EXPECT_EQ(found, GroupKind::Wallpaper);
  EXPECT_FALSE(FindGroupKind("Quillmorph Wallpaper ver2", found)) << "the trailing blank is part of the name";
}

// No parent gives Skip even for a path, which would otherwise be taken. A plain group is taken
// unless it holds another kind, and in that case the walk stops, the same as for a group of
// another kind.
TEST(ApplyStepFor, TakesWhatCanBeWrappedAndStopsAtOtherLiveGroups) {
  struct Case {
    const char* name;
    SelectedArtKind kind;
    bool hasParent;
    bool holdsOtherKind;
    ApplyStep expected;
  } cases[] = {
      {"path", SelectedArtKind::Path, true, false, ApplyStep::Take},
      {"text frame", SelectedArtKind::TextFrame, true, false, ApplyStep::Take},
      {"clipping path", SelectedArtKind::ClippingPath, true, false, ApplyStep::Skip},
      {"group", SelectedArtKind::Group, true, false, ApplyStep::Take},
      {"group holding another kind", SelectedArtKind::Group, true, true, ApplyStep::Stop},
      {"compound path", SelectedArtKind::CompoundPath, true, false, ApplyStep::Take},
      {"layer group", SelectedArtKind::LayerGroup, true, false, ApplyStep::Skip},
      {"a group of this kind", SelectedArtKind::GroupOfThisKind, true, false, ApplyStep::Skip},
      {"a group of another kind", SelectedArtKind::GroupOfOtherKind, true, false, ApplyStep::Stop},
      {"no parent", SelectedArtKind::Path, false, false, ApplyStep::Skip},
      {"other art", SelectedArtKind::Other, true, false, ApplyStep::Skip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyStepFor(c.kind, c.hasParent, c.holdsOtherKind), c.expected);
  }
}

// The bool in SelectedEntry marks an entry as a child of the previous one. In the last case
// neither the plain group nor its child path sets any flag.
TEST(FollowSelectionFlags, EnableTheButtonsForWhatIsSelected) {
  using K = SelectedArtKind;
  struct Case {
    const char* name;
    std::vector<SelectedEntry> entries;
    bool group;
    bool convertible;
  } cases[] = {
      {"nothing", {}, false, false},
      {"only a clipping path", {{K::ClippingPath}}, false, false},
      {"a compound path of clipping paths", {{K::ClippingOnlyCompoundPath}}, false, false},
      {"a path", {{K::Path}}, false, true},
      {"a text frame", {{K::TextFrame}}, false, true},
      {"a group of the kind", {{K::GroupOfThisKind}}, true, true},
      {"a group of another kind is ignored", {{K::GroupOfOtherKind}}, false, false},
      // A path inside the selected group is counted with its parent.
      {"a child of the previous entry", {{K::Group}, {K::Path, true}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GroupSelectionFlags flags = FollowSelectionFlags(c.entries);
    EXPECT_EQ(flags.groupSelected, c.group);
    // The release flag is expected to equal the group flag in every case.
    EXPECT_EQ(flags.groupSelectedForRelease, c.group);
    EXPECT_EQ(flags.convertibleSelected, c.convertible);
  }
}

// One undo step per completed drag: every code but the end codes merges.
TEST(LiveUpdateUndoFor, MergesWhileDraggingAndClosesOnRelease) {
  // Only kScrollThumbReleased marks the document dirty. Both it and kScrollEnded give merge 0,
  // while the dragged code and other values such as 0 and -1 give merge 1.
  struct Case {
    std::int32_t code;
    bool dirty;
    std::int32_t merge;
  } cases[] = {{kScrollThumbReleased, true, 0},
               {kScrollThumbDragged, false, 1},
               {kScrollEnded, false, 0},
               {0, false, 1},
               {-1, false, 1}};
  for (const Case& c : cases) {
    // The trace shows the numeric code, because the cases carry no names.
    SCOPED_TRACE(c.code);
    const LiveUpdateUndo undo = LiveUpdateUndoFor(c.code);
    EXPECT_EQ(undo.markDirty, c.dirty);
    EXPECT_EQ(undo.mergeFlag, c.merge);
  }
}

}  // namespace
}  // namespace qm
