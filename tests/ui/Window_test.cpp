/*
 * Tests Window's rules as driven both by a person through HeadlessBackend and by owner calls on
 * the window. Each case builds a fresh SampleSession, or a small dialog of its own, so state never
 * leaks between cases. Person input produces messages in a fixed order, and the tests compare it
 * through handler.Kinds(), CommandIds and FindSeen. Owner calls change state silently, except
 * where a focus loss must commit an edit. Several tests switch the C locale and restore it
 * afterwards to show that number text does not depend on it.
 */
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace qm::ui {
namespace {

using testing::SampleDialog;
using testing::SampleSession;
using namespace testing;  // control ids

// These are the ids of the Command messages in delivery order, used to see which buttons and boxes
// fired.
std::vector<int> CommandIds(const RecordingHandler& handler) {
  std::vector<int> ids;
  for (const Seen& s : handler.seen) {
    if (s.message.kind == MessageKind::Command) ids.push_back(s.message.controlId);
  }
  return ids;
}

// This returns the first matching record. The pointer points into handler.seen and is invalid once
// that vector changes.
const Seen* FindSeen(const RecordingHandler& handler, MessageKind kind, int controlId) {
  for (const Seen& s : handler.seen) {
    if (s.message.kind == kind && s.message.controlId == controlId) return &s;
  }
  return nullptr;
}

// Focus 0 means no control has the focus. Creating a window sends no messages.
TEST(WindowTest, StartsWithTheTemplateState) {
  SampleSession s;
  const DialogTemplate d = SampleDialog();
  EXPECT_EQ(s.window.Title(), d.title);
  EXPECT_EQ(s.window.ClientSize(), d.size);
  ASSERT_EQ(s.window.Controls().size(), d.controls.size());
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    SCOPED_TRACE(d.controls[i].id);
    EXPECT_EQ(s.window.Controls()[i], d.controls[i]);
  }
  EXPECT_EQ(s.window.Focus(), 0);
  EXPECT_TRUE(s.handler.seen.empty());
}

// Every way of leaving a field delivers the commit while the field already
// holds the typed text, and before anything the leaving action itself causes.
TEST(WindowTest, LeavingAnEditCommitsTheTypedText) {
  struct Case {
    const char* name;
    std::function<void(HeadlessBackend&)> leave;
    // Every case starts with EditChange from Type.
    std::vector<MessageKind> after;  // messages after EditChange
  };
  // On Tab the handler gets the KeyDown before the focus moves, so the commit comes second. In the
  // other cases the commit comes before whatever the leaving action reports.
  const Case cases[] = {
      {"focus back to the host", [](HeadlessBackend& p) { p.Leave(); }, {MessageKind::EditCommit}},
      {"tab", [](HeadlessBackend& p) { p.Press(Key::Tab); }, {MessageKind::KeyDown, MessageKind::EditCommit}},
      {"another edit",
       [](HeadlessBackend& p) { p.Type(kNameEdit, "x"); },
       {MessageKind::EditCommit, MessageKind::EditChange}},
      {"OK button", [](HeadlessBackend& p) { p.Click(kIdOk); }, {MessageKind::EditCommit, MessageKind::Command}},
      {"check box", [](HeadlessBackend& p) { p.Click(kPreview); }, {MessageKind::EditCommit, MessageKind::Command}},
      {"list item",
       [](HeadlessBackend& p) { p.Choose(kExtendedList, 2); },
       {MessageKind::EditCommit, MessageKind::SelectionChange}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.person.Type(kWidthEdit, "12.5");
    EXPECT_EQ(s.window.Focus(), kWidthEdit);
    c.leave(s.person);
    std::vector<MessageKind> expected{MessageKind::EditChange};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(s.handler.Kinds(), expected);
    const Seen* commit = FindSeen(s.handler, MessageKind::EditCommit, kWidthEdit);
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->text, "12.5");
    // After each way of leaving, the focus must have moved off the width edit.
    EXPECT_NE(s.window.Focus(), kWidthEdit);
  }
}

// This is an owner call, yet the commit is still sent, with the typed text.
TEST(WindowTest, TheOwnerMovingTheFocusAlsoCommits) {
  SampleSession s;
  s.person.Type(kWidthEdit, "7");
  s.handler.seen.clear();
  s.window.SetFocus(0);  // what a view does on Enter
  ASSERT_EQ(s.handler.Kinds(), std::vector<MessageKind>{MessageKind::EditCommit});
  EXPECT_EQ(s.handler.seen[0].text, "7");
}

// None of these owner setters sends a message, including checking a radio or disabling and hiding
// controls.
TEST(WindowTest, OwnerChangesAreSilent) {
  SampleSession s;
  s.window.SetText(kWidthEdit, "3");
  s.window.SetChecked(kPreview, true);
  s.window.SetChecked(kModeFixed, true);
  s.window.SetSelection(kCombo, 2);
  s.window.SetPosition(kSlider, 40);
  s.window.SetRange(kWidthSpin, -5, 5);
  s.window.Enable(kNameEdit, false);
  s.window.Show(kPreview, false);
  EXPECT_TRUE(s.handler.seen.empty());
}

TEST(WindowTest, SpinClicksDeliverTheAccelerationStep) {
  struct Case {
    const char* name;
    bool up;
    double heldSeconds;
    int delta;
  };
  // The acceleration is {0 s: 1, 2 s: 5}. 1.99 seconds is still in the first step, exactly 2
  // seconds reaches the second, and 30 seconds keeps the last step.
  const Case cases[] = {
      {"up", true, 0, 1},
      {"down", false, 0, -1},
      {"up held before the second step", true, 1.99, 1},
      {"up held into the second step", true, 2, 5},
      {"down held long", false, 30, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.person.ClickSpin(kWidthSpin, c.up, c.heldSeconds);
    ASSERT_EQ(s.handler.seen.size(), 1u);
    const Message& m = s.handler.seen[0].message;
    EXPECT_EQ(m.kind, MessageKind::SpinDelta);
    EXPECT_EQ(m.controlId, kWidthSpin);
    EXPECT_EQ(m.value, c.delta);
    // value2 carries the buddy's id. The window leaves the buddy's text for the owner to change.
    EXPECT_EQ(m.value2, kWidthEdit);
    // A spin click neither takes the focus nor changes the buddy's text.
    EXPECT_EQ(s.window.Focus(), 0);
    EXPECT_EQ(s.window.Text(kWidthEdit), "20");
  }
}

// With no acceleration entries, a click steps by 1 however long it is held.
TEST(WindowTest, SpinWithoutAccelerationStepsByOne) {
  DialogTemplate d = SampleDialog();
  d.Find(kWidthSpin)->acceleration.clear();
  SampleSession s(d);
  s.person.ClickSpin(kWidthSpin, true, 10);
  ASSERT_EQ(s.handler.seen.size(), 1u);
  EXPECT_EQ(s.handler.seen[0].message.value, 1);
}

// A step past INT_MAX or INT_MIN leaves the position at the limit instead of wrapping. Each click
// is still reported, which makes two messages.
TEST(WindowTest, SpinAtTheEndOfTheIntegerRangeStaysThere) {
  SampleSession s;
  s.window.SetPosition(kWidthSpin, INT_MAX);
  s.person.ClickSpin(kWidthSpin, true, 5);
  EXPECT_EQ(s.window.Position(kWidthSpin), INT_MAX);
  s.window.SetPosition(kWidthSpin, INT_MIN);
  s.person.ClickSpin(kWidthSpin, false, 5);
  EXPECT_EQ(s.window.Position(kWidthSpin), INT_MIN);
  EXPECT_EQ(s.handler.seen.size(), 2u);
}

// Down in an edit that has a buddy spin reports a SpinDelta of -1 for that spin.
TEST(WindowTest, UpAndDownKeysInAnEditStepItsSpin) {
  SampleSession s;
  s.person.Focus(kWidthEdit);
  s.person.Press(Key::Down);
  const Seen* spin = FindSeen(s.handler, MessageKind::SpinDelta, kWidthSpin);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->message.value, -1);
}

TEST(WindowTest, RadioButtonsExcludeEachOtherWithinTheirGroup) {
  SampleSession s;
  // CheckedRadio takes any member of a group and returns the checked one.
  EXPECT_EQ(s.window.CheckedRadio(kModeSnap), kModeFree);
  s.person.Click(kModeSnap);
  EXPECT_FALSE(s.window.Checked(kModeFree));
  EXPECT_TRUE(s.window.Checked(kModeSnap));
  EXPECT_FALSE(s.window.Checked(kModeFixed));
  EXPECT_EQ(s.window.CheckedRadio(kModeFixed), kModeSnap);
  // The next group keeps its own choice.
  EXPECT_EQ(s.window.CheckedRadio(kSideA), kSideB);
  EXPECT_EQ(CommandIds(s.handler), std::vector<int>{kModeSnap});

  // A person's SetCheck(true) on an unchecked radio acts as a click and sends a command.
  s.person.SetCheck(kModeFixed, true);
  EXPECT_EQ(s.window.CheckedRadio(kModeFree), kModeFixed);
  // Clicking the checked radio keeps it checked; a person cannot uncheck it.
  s.person.Click(kModeFixed);
  // SetCheck(false) on a radio does nothing and sends no command, so only three commands are
  // recorded.
  s.person.SetCheck(kModeFixed, false);
  EXPECT_TRUE(s.window.Checked(kModeFixed));
  EXPECT_EQ(CommandIds(s.handler), (std::vector<int>{kModeSnap, kModeFixed, kModeFixed}));

  // The owner checking one radio also unchecks its mates.
  s.window.SetChecked(kSideA, true);
  // The owner's check moves within the side group only, and the mode group keeps kModeFixed.
  EXPECT_EQ(s.window.CheckedRadio(kSideB), kSideA);
  EXPECT_FALSE(s.window.Checked(kSideB));
  EXPECT_EQ(s.window.CheckedRadio(kModeFree), kModeFixed);
}

// The commands come from the first Click, SetCheck(false) and Space. SetCheck(true) on the already
// checked box adds none.
TEST(WindowTest, CheckBoxesToggle) {
  SampleSession s;
  s.person.Click(kPreview);
  EXPECT_TRUE(s.window.Checked(kPreview));
  s.person.SetCheck(kPreview, true);  // already checked: no click
  s.person.SetCheck(kPreview, false);
  EXPECT_FALSE(s.window.Checked(kPreview));
  s.person.Focus(kPreview);
  s.person.Press(Key::Space);
  EXPECT_TRUE(s.window.Checked(kPreview));
  EXPECT_EQ(CommandIds(s.handler), (std::vector<int>{kPreview, kPreview, kPreview}));
}

// Input for a disabled or hidden control changes nothing and tells nobody.
TEST(WindowTest, DisabledAndHiddenControlsIgnoreInput) {
  // Each case names the control to switch off and the input aimed at it.
  struct Case {
    const char* name;
    int controlId;
    std::function<void(HeadlessBackend&)> act;
  };
  const Case cases[] = {
      {"type", kWidthEdit, [](HeadlessBackend& p) { p.Type(kWidthEdit, "99"); }},
      {"focus", kWidthEdit, [](HeadlessBackend& p) { p.Focus(kWidthEdit); }},
      {"spin", kWidthSpin, [](HeadlessBackend& p) { p.ClickSpin(kWidthSpin, true); }},
      {"radio", kModeSnap, [](HeadlessBackend& p) { p.Click(kModeSnap); }},
      {"check", kPreview, [](HeadlessBackend& p) { p.SetCheck(kPreview, true); }},
      {"button", kIdOk, [](HeadlessBackend& p) { p.Click(kIdOk); }},
      {"button by mouse", kIdOk,
       [](HeadlessBackend& p) {
         p.Drag(kIdOk, {Point{5, 5}, Point{6, 6}});
       }},
      {"combo", kCombo, [](HeadlessBackend& p) { p.Choose(kCombo, 2); }},
      {"list", kExtendedList, [](HeadlessBackend& p) { p.Choose(kExtendedList, 1); }},
      {"double click", kExtendedList, [](HeadlessBackend& p) { p.DoubleClick(kExtendedList, 1); }},
      {"drag item", kDragList, [](HeadlessBackend& p) { p.DragItem(kDragList, 0, 2); }},
      {"trackbar drag", kSlider,
       [](HeadlessBackend& p) {
         p.Drag(kSlider, {Point{10, 5}, Point{50, 5}});
       }},
      {"custom drag", kDial,
       [](HeadlessBackend& p) {
         p.Drag(kDial, {Point{20, 20}, Point{30, 20}});
       }},
      {"default trackbar dial", kPlainDial,
       [](HeadlessBackend& p) {
         p.Drag(kPlainDial, {Point{15, 15}});
       }},
  };
  // Every case runs twice, once with its control disabled and once hidden.
  for (bool hide : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hide ? " (hidden)" : " (disabled)"));
      SampleSession s;
      if (hide) {
        s.window.Show(c.controlId, false);
      } else {
        s.window.Enable(c.controlId, false);
      }
      // The whole state of every control is compared after the input. Focus staying 0 shows the
      // input could not focus the control either.
      const std::vector<ControlState> before = s.window.Controls();
      c.act(s.person);
      EXPECT_TRUE(s.handler.seen.empty());
      EXPECT_EQ(s.window.Controls(), before);
      EXPECT_EQ(s.window.Focus(), 0);
    }
  }
}

// Disabling the focused edit drops the focus to 0 and commits the edit, even though this is an
// owner call.
TEST(WindowTest, DisablingTheFocusedEditCommitsIt) {
  SampleSession s;
  s.person.Type(kWidthEdit, "5");
  s.window.Enable(kWidthEdit, false);
  EXPECT_EQ(s.window.Focus(), 0);
  EXPECT_NE(FindSeen(s.handler, MessageKind::EditCommit, kWidthEdit), nullptr);
}

// Typing into a read-only edit sends no message at all and leaves its text empty.
TEST(WindowTest, ReadOnlyEditIgnoresTyping) {
  DialogTemplate d = SampleDialog();
  d.Find(kNameEdit)->style |= kReadOnly;
  SampleSession s(d);
  s.person.Type(kNameEdit, "x");
  EXPECT_EQ(s.window.Text(kNameEdit), "");
  EXPECT_TRUE(s.handler.seen.empty());
}

TEST(WindowTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  struct Case {
    const char* name;
    std::function<void(Window&, RecordingHandler&)> setup;
    Key key;
    Modifiers modifiers;
    std::vector<int> commands;
  };
  // Ctrl still clicks OK, and so does Enter in a single-line edit. A multiline edit keeps Enter
  // for itself. A focused Cancel button takes Enter in place of the default. A disabled or hidden
  // button gives no command, and so does a handler that returns true for the KeyDown.
  const Case cases[] = {
      {"enter", nullptr, Key::Enter, kNoModifier, {kIdOk}},
      {"escape", nullptr, Key::Escape, kNoModifier, {kIdCancel}},
      {"enter with ctrl", nullptr, Key::Enter, kCtrl, {kIdOk}},
      {"enter while editing",
       [](Window& w, RecordingHandler&) { w.SetFocus(kWidthEdit); },
       Key::Enter,
       kNoModifier,
       {kIdOk}},
      {"enter in a multiline edit",
       [](Window& w, RecordingHandler&) { w.SetFocus(kNotesEdit); },
       Key::Enter,
       kNoModifier,
       {}},
      {"enter on the focused cancel button",
       [](Window& w, RecordingHandler&) { w.SetFocus(kIdCancel); },
       Key::Enter,
       kNoModifier,
       {kIdCancel}},
      {"enter with OK disabled",
       [](Window& w, RecordingHandler&) { w.Enable(kIdOk, false); },
       Key::Enter,
       kNoModifier,
       {}},
      {"escape with cancel hidden",
       [](Window& w, RecordingHandler&) { w.Show(kIdCancel, false); },
       Key::Escape,
       kNoModifier,
       {}},
      {"enter taken by the owner",
       [](Window&, RecordingHandler& h) {
         h.react = [](Window&, const Message& m) { return m.kind == MessageKind::KeyDown; };
       },
       Key::Enter,
       kNoModifier,
       {}},
      {"escape swallowed by the owner",
       [](Window&, RecordingHandler& h) {
         h.react = [](Window&, const Message& m) { return m.kind == MessageKind::KeyDown && m.key == Key::Escape; };
       },
       Key::Escape,
       kNoModifier,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    if (c.setup) c.setup(s.window, s.handler);
    // Messages from setup, such as a focus change, are cleared, so the first recorded message is
    // the KeyDown.
    s.handler.seen.clear();
    s.person.Press(c.key, c.modifiers);
    ASSERT_FALSE(s.handler.seen.empty());
    EXPECT_EQ(s.handler.seen[0].message.kind, MessageKind::KeyDown);
    EXPECT_EQ(s.handler.seen[0].message.key, c.key);
    EXPECT_EQ(s.handler.seen[0].message.modifiers, c.modifiers);
    EXPECT_EQ(CommandIds(s.handler), c.commands);
  }
}

// This dialog has no buttons, a handler and no registry, yet Enter and Escape still send Commands
// with kIdOk and kIdCancel.
TEST(WindowTest, EnterAndEscapeWithoutButtonsDeliverTheConventionalIds) {
  DialogTemplate d;
  d.id = 1;
  d.controls.push_back(EditBox(10, RectAt(0, 0, 10, 10)));
  RecordingHandler handler;
  Window window(d, &handler);
  HeadlessBackend person(window);
  person.Press(Key::Enter);
  person.Press(Key::Escape);
  EXPECT_EQ(CommandIds(handler), (std::vector<int>{kIdOk, kIdCancel}));
}

// The static text is no tab stop, and disabled control 11 is skipped. Tab wraps from OK back to
// 10, and Shift+Tab from 10 wraps back to OK.
TEST(WindowTest, TabVisitsTheTabStopsInOrderSkippingDisabledOnes) {
  DialogTemplate d;
  d.id = 2;
  d.controls = {StaticText(5, "label", RectAt(0, 0, 10, 10)), EditBox(10, RectAt(0, 0, 10, 10)),
                EditBox(11, RectAt(0, 0, 10, 10)), CheckBox(12, "c", RectAt(0, 0, 10, 10)),
                PushButton(kIdOk, "OK", RectAt(0, 0, 10, 10))};
  Window window(d);
  window.Enable(11, false);
  HeadlessBackend person(window);
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    person.Press(Key::Tab);
    visited.push_back(window.Focus());
  }
  EXPECT_EQ(visited, (std::vector<int>{10, 12, kIdOk, 10}));
  person.Press(Key::Tab, kShift);
  EXPECT_EQ(window.Focus(), kIdOk);
}

TEST(WindowTest, ListSelectionFollowsTheSelectionMode) {
  struct Step {
    int index;
    Modifiers modifiers;
  };
  struct Case {
    const char* name;
    int listId;
    std::vector<Step> steps;
    std::vector<int> selected;
  };
  // Take "ctrl anchor": a click on 1 gives {1}, Ctrl+5 gives {1,5} and moves the anchor to 5, and
  // Shift+3 replaces the selection with 3..5. In "ctrl removes", Shift+3 gives {1,2,3} and Ctrl+2
  // toggles 2 off. Shift with no anchor selects only its item. The extended list has six items, so
  // 6 and -1 are ignored.
  const Case cases[] = {
      {"single keeps the last", kDragList, {{1, kNoModifier}, {3, kNoModifier}}, {3}},
      {"single ignores ctrl", kDragList, {{1, kNoModifier}, {3, kCtrl}}, {3}},
      {"multiple toggles", kMultipleList, {{1, kNoModifier}, {3, kNoModifier}, {1, kNoModifier}}, {3}},
      {"multiple collects", kMultipleList, {{2, kNoModifier}, {0, kNoModifier}}, {0, 2}},
      {"extended click replaces", kExtendedList, {{1, kNoModifier}, {4, kNoModifier}}, {4}},
      {"extended shift range", kExtendedList, {{1, kNoModifier}, {3, kShift}}, {1, 2, 3}},
      {"extended shift range backwards", kExtendedList, {{4, kNoModifier}, {2, kShift}}, {2, 3, 4}},
      {"extended ctrl adds", kExtendedList, {{1, kNoModifier}, {3, kShift}, {5, kCtrl}}, {1, 2, 3, 5}},
      {"extended ctrl removes", kExtendedList, {{1, kNoModifier}, {3, kShift}, {2, kCtrl}}, {1, 3}},
      {"extended shift from the ctrl anchor", kExtendedList, {{1, kNoModifier}, {5, kCtrl}, {3, kShift}}, {3, 4, 5}},
      {"extended shift without anchor", kExtendedList, {{2, kShift}}, {2}},
      {"out of range ignored", kExtendedList, {{1, kNoModifier}, {6, kNoModifier}, {-1, kNoModifier}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    std::size_t valid = 0;
    for (const Step& step : c.steps) {
      s.person.Choose(c.listId, step.index, step.modifiers);
      // Each in-range choice must send exactly one SelectionChange, even when the selection does
      // not change. Out-of-range choices send none.
      if (step.index >= 0 && step.index < static_cast<int>(s.window.Items(c.listId).size())) ++valid;
    }
    EXPECT_EQ(s.window.Selected(c.listId), c.selected);
    std::size_t changes = 0;
    for (const Seen& seen : s.handler.seen) {
      if (seen.message.kind == MessageKind::SelectionChange) {
        EXPECT_EQ(seen.message.controlId, c.listId);
        ++changes;
      }
    }
    EXPECT_EQ(changes, valid);
  }
}

// value carries the chosen index and modifiers the keys that were held.
TEST(WindowTest, SelectionChangeCarriesTheItemAndModifiers) {
  SampleSession s;
  s.person.Choose(kDragList, 2, kAlt);
  const Seen* change = FindSeen(s.handler, MessageKind::SelectionChange, kDragList);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->message.value, 2);
  EXPECT_EQ(change->message.modifiers, kAlt);
  // Choosing the selected item again is reported again (an Alt+click on it means something).
  s.handler.seen.clear();
  s.person.Choose(kDragList, 2, kAlt);
  EXPECT_NE(FindSeen(s.handler, MessageKind::SelectionChange, kDragList), nullptr);
}

// The combo's text always shows the selected item. Up on the focused combo moves the selection
// from 2 to 1.
TEST(WindowTest, ComboShowsTheChosenItem) {
  SampleSession s;
  EXPECT_EQ(s.window.Text(kCombo), "しない");
  s.person.Choose(kCombo, 2);
  EXPECT_EQ(s.window.Text(kCombo), "すべて");
  EXPECT_EQ(s.window.SelectedIndex(kCombo), 2);
  s.person.Focus(kCombo);
  s.person.Press(Key::Up);
  EXPECT_EQ(s.window.SelectedIndex(kCombo), 1);
  EXPECT_EQ(s.window.Text(kCombo), "編集中のものだけ");
}

// The item is selected, replacing any selection, before DoubleClick is reported with its index.
TEST(WindowTest, DoubleClickSelectsThenReports) {
  SampleSession s;
  s.person.DoubleClick(kExtendedList, 3);
  EXPECT_EQ(s.handler.Kinds(), (std::vector<MessageKind>{MessageKind::SelectionChange, MessageKind::DoubleClick}));
  EXPECT_EQ(s.handler.seen[1].message.value, 3);
  EXPECT_EQ(s.window.Selected(kExtendedList), std::vector<int>{3});
}

TEST(WindowTest, DraggingAnItemReordersTheList) {
  struct Case {
    const char* name;
    int listId;
    int from;
    int to;
    std::vector<std::string> items;
    bool reported;
  };
  // A drag removes the item at from and inserts it at to. For 3 to 1, taking out d leaves a b c,
  // and inserting d at 1 gives a d b c. A drag onto itself is reported without a change. A bad
  // index, or a list without drag reorder, gives neither a change nor a report.
  const Case cases[] = {
      {"down", kDragList, 0, 2, {"b", "c", "a", "d"}, true},
      {"up", kDragList, 3, 1, {"a", "d", "b", "c"}, true},
      {"to the end", kDragList, 0, 3, {"b", "c", "d", "a"}, true},
      {"onto itself", kDragList, 1, 1, {"a", "b", "c", "d"}, true},
      {"from out of range", kDragList, 4, 1, {"a", "b", "c", "d"}, false},
      {"to out of range", kDragList, 1, -1, {"a", "b", "c", "d"}, false},
      {"list without drag", kMultipleList, 0, 2, {"a", "b", "c", "d"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.person.DragItem(c.listId, c.from, c.to);
    EXPECT_EQ(s.window.Items(c.listId), c.items);
    const Seen* reorder = FindSeen(s.handler, MessageKind::ListReorder, c.listId);
    ASSERT_EQ(reorder != nullptr, c.reported);
    if (reorder != nullptr) {
      EXPECT_EQ(reorder->message.value, c.from);
      EXPECT_EQ(reorder->message.value2, c.to);
      // After a reorder the moved item is the only one selected, at its new index.
      EXPECT_EQ(s.window.Selected(c.listId), std::vector<int>{c.to});
    }
  }
}

TEST(WindowTest, ItemChangesKeepTheSelectionOnItsItems) {
  struct Case {
    const char* name;
    std::function<void(Window&)> change;
    std::vector<std::string> items;
    std::vector<int> selected;
  };
  // The multiple list starts with b and d selected.
  const Case cases[] = {
      {"insert before", [](Window& w) { w.InsertItem(kMultipleList, 0, "x"); }, {"x", "a", "b", "c", "d"}, {2, 4}},
      {"insert at end", [](Window& w) { w.InsertItem(kMultipleList, 4, "x"); }, {"a", "b", "c", "d", "x"}, {1, 3}},
      {"insert out of range", [](Window& w) { w.InsertItem(kMultipleList, 9, "x"); }, {"a", "b", "c", "d"}, {1, 3}},
      {"remove selected", [](Window& w) { w.RemoveItem(kMultipleList, 1); }, {"a", "c", "d"}, {2}},
      {"remove unselected", [](Window& w) { w.RemoveItem(kMultipleList, 0); }, {"b", "c", "d"}, {0, 2}},
      {"remove out of range", [](Window& w) { w.RemoveItem(kMultipleList, -1); }, {"a", "b", "c", "d"}, {1, 3}},
      {"add", [](Window& w) { EXPECT_EQ(w.AddItem(kMultipleList, "e"), 4); }, {"a", "b", "c", "d", "e"}, {1, 3}},
      {"clear", [](Window& w) { w.ClearItems(kMultipleList); }, {}, {}},
      {"deselect", [](Window& w) { w.SetItemSelected(kMultipleList, 3, false); }, {"a", "b", "c", "d"}, {1}},
      {"select all",
       [](Window& w) {
         w.SetItemSelected(kMultipleList, 0, true);
         w.SetItemSelected(kMultipleList, 2, true);
       },
       {"a", "b", "c", "d"},
       {0, 1, 2, 3}},
  };
  // Selection follows the items. Inserting at 0 shifts {1,3} to {2,4}, and inserting at index 4,
  // the size, appends. Removing selected b drops it and moves d to 2. An index out of range
  // changes nothing, and AddItem returns the new index.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    // The selection is set to d and then b. Selected lists indices in ascending order, so it
    // starts as {1,3}.
    s.window.SetItemSelected(kMultipleList, 3, true);
    s.window.SetItemSelected(kMultipleList, 1, true);
    c.change(s.window);
    EXPECT_EQ(s.window.Items(kMultipleList), c.items);
    EXPECT_EQ(s.window.Selected(kMultipleList), c.selected);
  }
}

// Removing the chosen item sets the selection to -1 and empties the text. Nothing else is chosen
// in its place.
TEST(WindowTest, RemovingTheChosenComboItemClearsItsText) {
  SampleSession s;
  s.window.RemoveItem(kCombo, 0);
  EXPECT_EQ(s.window.Text(kCombo), "");
  EXPECT_EQ(s.window.SelectedIndex(kCombo), -1);
}

TEST(WindowTest, TrackbarKeysStepAndEndTheScroll) {
  struct Case {
    const char* name;
    int start;
    Key key;
    ScrollCode code;
    int position;
  };
  // The line step is 1 and the page step 10. 95 + 10 clamps to 100, and 0 - 1 stays at 0 but is
  // still reported. Home and End go to the ends of the range.
  const Case cases[] = {
      {"right", 50, Key::Right, ScrollCode::LineDown, 51},
      {"down", 50, Key::Down, ScrollCode::LineDown, 51},
      {"left", 50, Key::Left, ScrollCode::LineUp, 49},
      {"left at the minimum", 0, Key::Left, ScrollCode::LineUp, 0},
      {"page down", 95, Key::PageDown, ScrollCode::PageDown, 100},
      {"page up", 50, Key::PageUp, ScrollCode::PageUp, 40},
      {"home", 50, Key::Home, ScrollCode::Top, 0},
      {"end", 50, Key::End, ScrollCode::Bottom, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSession s;
    s.window.SetPosition(kSlider, c.start);
    s.person.Focus(kSlider);
    s.person.Press(c.key);
    // Every key gives KeyDown, the step's own code with the new position, and then EndScroll.
    ASSERT_EQ(s.handler.Kinds(),
              (std::vector<MessageKind>{MessageKind::KeyDown, MessageKind::Scroll, MessageKind::Scroll}));
    EXPECT_EQ(s.handler.seen[1].message.scroll, c.code);
    EXPECT_EQ(s.handler.seen[1].message.value, c.position);
    EXPECT_EQ(s.handler.seen[2].message.scroll, ScrollCode::EndScroll);
    EXPECT_EQ(s.window.Position(kSlider), c.position);
  }
}

TEST(WindowTest, RangesKeepThePositionInside) {
  SampleSession s;
  s.window.SetPosition(kSlider, 500);
  EXPECT_EQ(s.window.Position(kSlider), 100);
  // The bounds are put in order, and the position 100 left by the clamp is clamped again, to 10.
  s.window.SetRange(kSlider, 10, -10);  // swapped
  EXPECT_EQ(s.window.Control(kSlider).rangeMin, -10);
  EXPECT_EQ(s.window.Control(kSlider).rangeMax, 10);
  EXPECT_EQ(s.window.Position(kSlider), 10);
}

TEST(WindowTest, EditTextKeepsWholeCharactersWithinItsLimit) {
  SampleSession s;                            // the width edit keeps 16 bytes
  s.person.Type(kWidthEdit, "あいうえおか");  // 18 bytes
  // Each kana here is three bytes. Five make 15 bytes, and a sixth would make 18, past the 16-byte
  // limit, so the cut falls at 15 rather than mid-character at 16.
  EXPECT_EQ(s.window.Text(kWidthEdit), "あいうえお");
  // The owner's SetText obeys the same limit. Plain ASCII is cut at exactly 16 bytes.
  s.window.SetText(kWidthEdit, "12345678901234567890");
  EXPECT_EQ(s.window.Text(kWidthEdit), "1234567890123456");
}

// Utf8Prefix keeps at most limit bytes and then backs off to the start of a character. For
// example, a four-byte character under a limit of 3 leaves nothing.
TEST(WindowTest, Utf8PrefixNeverSplitsACharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"fits", "abc", 3, "abc"},
      {"ascii cut", "abc", 2, "ab"},
      {"two-byte split", "a\xC3\xA9", 2, "a"},
      {"two-byte whole", "a\xC3\xA9", 3, "a\xC3\xA9"},
      {"three-byte split after one", "\xE3\x81\x82\xE3\x81\x84", 4, "\xE3\x81\x82"},
      {"three-byte split after two", "\xE3\x81\x82\xE3\x81\x84", 5, "\xE3\x81\x82"},
      {"three-byte whole", "\xE3\x81\x82\xE3\x81\x84", 6, "\xE3\x81\x82\xE3\x81\x84"},
      {"four-byte split", "\xF0\x9F\x98\x80", 3, ""},
      {"zero", "abc", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8Prefix(c.text, c.limit), c.expected);
  }
}

TEST(WindowTest, NumbersReadAndShowTheSameInEveryLocale) {
  struct ReadCase {
    const char* text;
    std::optional<double> value;
  };
  // Number accepts a sign, surrounding spaces and a point as the decimal mark. Comma decimals,
  // trailing junk, exponents and empty text give nullopt.
  const ReadCase reads[] = {
      {"12.5", 12.5},        {" 7 ", 7.0},       {"+3", 3.0},           {"-0.25", -0.25},
      {"abc", std::nullopt}, {"", std::nullopt}, {"1,5", std::nullopt}, {"12abc", std::nullopt},
      {"1e3", std::nullopt},
  };
  struct ShowCase {
    double value;
    int decimals;
    const char* text;
  };
  // SetNumber rounds to the given decimals and drops trailing zeros. So 1.23456 becomes 1.2346 and
  // -7.126 becomes -7.13, while -0.00001 comes out as "0" with no minus sign.
  const ShowCase shows[] = {
      {20, 4, "20"}, {1.23456, 4, "1.2346"}, {-0.00001, 4, "0"}, {2.5, 3, "2.5"}, {-7.126, 2, "-7.13"}, {8, 0, "8"},
  };
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : {"C", "de_DE.utf8"}) {
    // A session is built for each locale, and the saved locale is restored after the loop.
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;  // not installed here
    SCOPED_TRACE(locale);
    SampleSession s;
    for (const ReadCase& c : reads) {
      SCOPED_TRACE(c.text);
      s.window.SetText(kNameEdit, c.text);
      EXPECT_EQ(s.window.Number(kNameEdit), c.value);
    }
    for (const ShowCase& c : shows) {
      SCOPED_TRACE(c.text);
      s.window.SetNumber(kNameEdit, c.value, c.decimals);
      EXPECT_EQ(s.window.Text(kNameEdit), c.text);
    }
  }
  std::setlocale(LC_ALL, previous.c_str());
}

// A resize updates ClientSize and sends exactly one Resize message that carries the new size.
TEST(WindowTest, ResizeIsReported) {
  SampleSession s;
  s.person.Resize(Size{400, 300});
  EXPECT_EQ(s.window.ClientSize(), (Size{400, 300}));
  ASSERT_EQ(s.handler.Kinds(), std::vector<MessageKind>{MessageKind::Resize});
  EXPECT_EQ(s.handler.seen[0].message.size, (Size{400, 300}));
}

TEST(WindowTest, AnEndedDialogIgnoresInput) {
  SampleSession s;
  // Escape clicks Cancel, and this handler then ends the dialog with kIdCancel as the result.
  s.handler.react = [](Window& w, const Message& m) {
    if (m.kind == MessageKind::Command && (m.controlId == kIdOk || m.controlId == kIdCancel)) w.EndDialog(m.controlId);
    return false;
  };
  s.person.Press(Key::Escape);
  EXPECT_TRUE(s.window.Ended());
  EXPECT_EQ(s.window.Result(), kIdCancel);
  s.handler.seen.clear();
  // After the dialog ends, input changes nothing and sends nothing, so the check box stays
  // unchecked.
  s.person.Click(kPreview);
  s.person.Type(kWidthEdit, "1");
  EXPECT_TRUE(s.handler.seen.empty());
  EXPECT_FALSE(s.window.Checked(kPreview));
}

}  // namespace
}  // namespace qm::ui
