// Which cursor each tool shows: the switches per tool type and modifiers,
// and the cursor for each kind of hit.
#include <gtest/gtest.h>

#include "QMTypes.h"
#include "tools/framework/CursorFeedback.h"

namespace {

// Modifier masks as the cursor functions receive them; Shift and Alt combine by bitwise or.
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kShift = kModifierShift;
constexpr std::int32_t kAlt = kModifierAlt;
constexpr std::int32_t kShiftAlt = kModifierShift | kModifierAlt;

TEST(CursorSwitches, FollowTheToolTypeAndModifiers) {
  struct Case {
    int type;
    std::int32_t modifiers;
    qm::CursorSwitches expected;  // alt, load, onHandle, onAnchor
  };
  // Alt alone sets the alt switch for types 0, 1, 3 and 7, but not for 2 or 16. Adding Shift
  // clears it, and for 1, 2, 23, 26 and 30 it sets load instead. Under Shift+Alt, types 1 and 2
  // keep onHandle but drop onAnchor, while type 23 drops both.
  const Case cases[] = {
      {0, kNone, {false, false, true, true}},      {0, kAlt, {true, false, true, true}},
      {0, kShiftAlt, {false, false, true, true}},  {1, kAlt, {true, false, true, true}},
      {1, kShiftAlt, {false, true, true, false}},  {2, kAlt, {false, false, true, true}},
      {2, kShiftAlt, {false, true, true, false}},  {3, kAlt, {true, false, false, true}},
      {7, kAlt, {true, false, false, true}},       {7, kShiftAlt, {false, false, false, true}},
      {10, kShiftAlt, {false, false, false, true}}, {23, kShiftAlt, {false, true, false, false}},
      {25, kShift, {false, false, false, true}},   {26, kShiftAlt, {false, true, false, true}},
      {30, kShiftAlt, {false, true, false, true}}, {16, kAlt, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    // The same type appears with several masks, so both go into the trace.
    SCOPED_TRACE(testing::Message() << "type " << c.type << " modifiers " << c.modifiers);
    // Compares all four switches at once through CursorSwitches equality.
    EXPECT_EQ(qm::CursorSwitchesFor(c.type, c.modifiers), c.expected);
  }
}

TEST(CursorOverPath, ChoosesByHitPartSwitchesSelectionAndButton) {
  // Value-initialised switches are all false.
  const qm::CursorSwitches plain{};
  const qm::CursorSwitches handles{false, false, true, true};
  const qm::CursorSwitches alt{true, false, false, true};
  const qm::CursorSwitches loadSegment{false, true, true, false};
  const qm::CursorSwitches loadBoth{false, true, false, true};
  struct Case {
    const char* what;
    qm::CursorSwitches switches;
    std::int32_t part;
    bool selected;
    bool pressed;
    std::int16_t expected;
  };
  // Without load, a selected anchor gives the anchor cursor and Alt turns it into delete, while
  // Alt on a segment adds only when it is selected. Direction points count only when onHandle is
  // set. With load, onAnchor decides whether an anchor loads at all, and a pressed button picks
  // the Down cursors.
  const Case cases[] = {
      {"anchor", plain, kHitAnchor, true, false, qm::kCursorAnchor},
      {"direction point ignored", plain, kHitOut, true, false, qm::kCursorPlain},
      {"direction point", handles, kHitIn, true, false, qm::kCursorSegment},
      {"segment", plain, kHitSegment, false, false, qm::kCursorSegment},
      {"fill", plain, kHitFill, true, false, qm::kCursorPlain},
      {"alt on selected segment adds", alt, kHitSegment, true, false, qm::kCursorAdd},
      {"alt on unselected segment", alt, kHitSegment, false, false, qm::kCursorSegment},
      {"alt on selected anchor deletes", alt, kHitAnchor, true, false, qm::kCursorDelete},
      {"load on segment", loadSegment, kHitSegment, true, false, qm::kCursorLoadSegment},
      {"load on segment pressed", loadSegment, kHitSegment, true, true, qm::kCursorLoadSegmentDown},
      {"load on direction point", loadSegment, kHitOut, true, true, qm::kCursorLoadSegmentDown},
      {"load without anchors", loadSegment, kHitAnchor, true, false, qm::kCursorPlain},
      {"load on anchor", loadBoth, kHitAnchor, true, false, qm::kCursorLoadAnchor},
      {"load on anchor pressed", loadBoth, kHitAnchor, true, true, qm::kCursorLoadAnchorDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qm::CursorOverPath(c.switches, c.part, c.selected, c.pressed), c.expected);
  }
}

// Shift + Alt over an anchor: the absolute rotate and resize tools load from
// it, the segment tools 23-25 do not react; over a segment all of them load.
TEST(CursorOverPath, ShiftAltSplitsTheLoadingTools) {
  for (int type : {23, 24, 25, 26, 27, 28, 29, 30}) {
    SCOPED_TRACE(type);
    const qm::CursorSwitches s = qm::CursorSwitchesFor(type, kShiftAlt);
    // The anchor cursors differ only by type; over a segment every type in the loop shows the
    // load-segment cursor.
    const std::int16_t anchor = type >= 26 ? qm::kCursorLoadAnchor : qm::kCursorPlain;
    const std::int16_t anchorDown = type >= 26 ? qm::kCursorLoadAnchorDown : qm::kCursorPlain;
    EXPECT_EQ(qm::CursorOverPath(s, kHitAnchor, true, false), anchor);
    EXPECT_EQ(qm::CursorOverPath(s, kHitAnchor, true, true), anchorDown);
    EXPECT_EQ(qm::CursorOverPath(s, kHitSegment, true, false), qm::kCursorLoadSegment);
  }
}

TEST(CursorOverLooseHit, AnchorsAndFillsPointSegmentsCurveTheRestPlain) {
  // With the first argument false, even an anchor gets the plain cursor. With it true, an anchor
  // or a fill shows the anchor cursor, a segment shows the segment cursor, and a direction point
  // stays plain.
  EXPECT_EQ(qm::CursorOverLooseHit(false, kHitAnchor), qm::kCursorPlain);
  EXPECT_EQ(qm::CursorOverLooseHit(true, kHitAnchor), qm::kCursorAnchor);
  EXPECT_EQ(qm::CursorOverLooseHit(true, kHitFill), qm::kCursorAnchor);
  EXPECT_EQ(qm::CursorOverLooseHit(true, kHitSegment), qm::kCursorSegment);
  EXPECT_EQ(qm::CursorOverLooseHit(true, kHitOut), qm::kCursorPlain);
}

}  // namespace
