// The user-interface and application suites of the reference host, called
// through the plug-in side's suite pointers as plug-in code calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using qm::Suites;

// The fixture adds nothing to HostSession; each test starts from a fresh session, so prepared
// answers, stored choices, preferences, menus and panels do not carry over between tests.
class UiSuitesTest : public HostSession {};

// ---- Questions

TEST_F(UiSuitesTest, YesNoTakesThePreparedAnswersInOrder) {
  // One row per prepared answer: the text to queue, the value YesNoAlert must store, and the last
  // log line it must leave.
  struct Case {
    const char* name;
    quillhost::PreparedAnswer answer;
    AIBoolean yes;
    const char* logged;
  };
  const Case cases[] = {
      {"yes", {"yes", false, false}, 1, "ask yes/no: Delete? -> yes"},
      {"no", {"no", false, false}, 0, "ask yes/no: Delete? -> no"},
      {"cancel", {"cancel", false, false}, 0, "ask yes/no: Delete? -> cancel"},
  };
  // Each answer is queued just before its own question, so the queue holds at most one answer at a
  // time and the rows cannot answer each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().queueAnswer(c.answer);
    // Seven is neither 0 nor 1, so every row proves the suite overwrote the output rather than
    // leaving it.
    AIBoolean yes = 7;
    ASSERT_EQ(Suites().user->YesNoAlert("Delete?", &yes), qm::kNoErr);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(log().back(), c.logged);
    // A question that took its prepared answer is not recorded as unanswered.
    EXPECT_FALSE(host().takeUnansweredQuestion());
  }
}

// No answer is queued here, so both questions find the queue empty.
TEST_F(UiSuitesTest, AnUnansweredQuestionCancelsAndIsRemembered) {
  AIBoolean yes = 1;
  ASSERT_EQ(Suites().user->YesNoAlert("Delete?", &yes), qm::kNoErr);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(host().takeUnansweredQuestion(), "Delete?");
  // Taking the unanswered question consumes it, so a second take comes back empty.
  EXPECT_FALSE(host().takeUnansweredQuestion());

  // The buffer starts with a sentinel so the test can see that a cancelled text entry writes
  // nothing.
  char out[16] = "untouched";
  AIBoolean ok = 1;
  ASSERT_EQ(Suites().user->GetInputText("T", "Name?", "Name:", "", 255, out, sizeof out, &ok), qm::kNoErr);
  EXPECT_EQ(ok, 0);
  EXPECT_STREQ(out, "untouched");
  // For text entry the recorded question is the prompt and the label joined by one space.
  EXPECT_EQ(host().takeUnansweredQuestion(), "Name? Name:");
}

// The true flag marks this answer as quoted text, which a yes/no question cannot take, so the
// question cancels instead.
TEST_F(UiSuitesTest, AnswersThatDoNotFitTheQuestionLeaveItUnanswered) {
  host().queueAnswer({"My preset", true, false});
  AIBoolean yes = 1;
  ASSERT_EQ(Suites().user->YesNoAlert("Delete?", &yes), qm::kNoErr);
  EXPECT_EQ(yes, 0);
  const auto question = host().takeUnansweredQuestion();
  ASSERT_TRUE(question);
  // The recorded question carries the rejected answer text as well as the prompt, so the mismatch
  // can be seen.
  EXPECT_NE(question->find("My preset"), std::string::npos);

  // An unquoted yes is a choice, not a name.
  host().queueAnswer({"yes", false, false});
  char out[16] = "";
  AIBoolean ok = 1;
  // Null label and default text are accepted here; the refusal comes only from the answer's kind.
  ASSERT_EQ(Suites().user->GetInputText("T", "Name?", nullptr, nullptr, 255, out, sizeof out, &ok), qm::kNoErr);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(host().takeUnansweredQuestion());
}

// An eight-byte buffer holds at most seven bytes of text plus the terminator.
TEST_F(UiSuitesTest, TextEntryHonoursTheCharacterLimitAndTheBuffer) {
  char out[8] = "old";
  AIBoolean ok = 0;
  // Three characters of two bytes each: the limit counts characters.
  host().queueAnswer({"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true, false});
  ASSERT_EQ(Suites().user->GetInputText("T", "Name?", "", "", 3, out, sizeof out, &ok), qm::kNoErr);
  EXPECT_EQ(ok, 1);
  EXPECT_STREQ(out, "\xC3\xA9\xC3\xA9\xC3\xA9");

  std::strcpy(out, "old");
  ok = 0;
  host().queueAnswer({"much too long", true, false});
  // Thirteen bytes cannot fit in eight, so the call fails with the buffer and ok left exactly as
  // they were.
  EXPECT_EQ(Suites().user->GetInputText("T", "Name?", "", "", 255, out, sizeof out, &ok), qm::kBufferTooShortErr);
  EXPECT_STREQ(out, "old");
  EXPECT_EQ(ok, 0);

  // A limit of zero is refused, and so is a null output buffer, before any answer is looked for.
  EXPECT_EQ(Suites().user->GetInputText("T", "Name?", "", "", 0, out, sizeof out, &ok), qm::kBadParameterErr);
  EXPECT_EQ(Suites().user->GetInputText("T", "Name?", "", "", 5, nullptr, 0, &ok), qm::kBadParameterErr);
}

TEST_F(UiSuitesTest, ChooseFolderAnswersThePathWithoutTrailingSeparator) {
  char out[64] = "";
  AIBoolean ok = 0;
  // The prepared path ends in a separator, which the suite strips before writing it out and
  // logging it.
  host().queueAnswer({"/tmp/presets/", false, false});
  ASSERT_EQ(Suites().user->ChooseFolder("Export to", out, sizeof out, &ok), qm::kNoErr);
  EXPECT_EQ(ok, 1);
  EXPECT_STREQ(out, "/tmp/presets");
  EXPECT_EQ(log().back(), "ask folder: Export to -> \"/tmp/presets\"");

  // A cancel answer sets ok to 0 and leaves the previously chosen path in the buffer.
  host().queueAnswer({"cancel", false, false});
  ASSERT_EQ(Suites().user->ChooseFolder("Export to", out, sizeof out, &ok), qm::kNoErr);
  EXPECT_EQ(ok, 0);
  EXPECT_STREQ(out, "/tmp/presets");
}

TEST_F(UiSuitesTest, DontShowAgainAnswersTheRememberedChoiceWithoutAsking) {
  AIBoolean yes = 0;
  // The third flag ticks the don't-show-again box, so this answer is stored under KeyA.
  host().queueAnswer({"yes", false, true});
  ASSERT_EQ(Suites().user->YesNoAlertWithDontShowAgain("Expand?", "KeyA", &yes), qm::kNoErr);
  EXPECT_EQ(yes, 1);
  // No answer is prepared: the stored choice answers.
  yes = 0;
  // With the queue empty, a normal question would cancel; here the choice stored under KeyA
  // answers yes and nothing is recorded as unanswered.
  ASSERT_EQ(Suites().user->YesNoAlertWithDontShowAgain("Expand?", "KeyA", &yes), qm::kNoErr);
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(host().takeUnansweredQuestion());
  EXPECT_EQ(log().back(), "ask yes/no: Expand? -> yes (not shown again)");

  // Another key, and an answer without the box ticked, are asked again.
  host().queueAnswer({"no", false, false});
  // KeyB has no stored choice, so this call takes the queued no, and because the box is unticked
  // nothing is stored.
  ASSERT_EQ(Suites().user->YesNoAlertWithDontShowAgain("Expand?", "KeyB", &yes), qm::kNoErr);
  EXPECT_EQ(yes, 0);
  // The second KeyB call finds neither a stored choice nor a queued answer, so it is recorded as
  // unanswered with its prompt alone.
  ASSERT_EQ(Suites().user->YesNoAlertWithDontShowAgain("Expand?", "KeyB", &yes), qm::kNoErr);
  EXPECT_EQ(host().takeUnansweredQuestion(), "Expand?");
}

TEST_F(UiSuitesTest, MessageAlertsAreLoggedAndNeedNoAnswer) {
  // A message alert takes nothing from the answer queue and writes an info line to the log.
  ASSERT_EQ(Suites().user->MessageAlert("Copied."), qm::kNoErr);
  EXPECT_EQ(log().back(), "info: Copied.");
  EXPECT_FALSE(host().takeUnansweredQuestion());
  EXPECT_EQ(Suites().user->MessageAlert(nullptr), qm::kBadParameterErr);
}

// The user suite reads the host's UI state at each call, so changing host().ui() between calls
// changes what it reports.
TEST_F(UiSuitesTest, KeyboardAndScreenAreTheHostsCurrentState) {
  std::int32_t modifiers = -1, width = 0, height = 0;
  ASSERT_EQ(Suites().user->GetModifierKeys(&modifiers), qm::kNoErr);
  // The session starts with no modifier keys held.
  EXPECT_EQ(modifiers, 0);
  host().ui().modifiers = kModifierShift | kModifierAlt;
  ASSERT_EQ(Suites().user->GetModifierKeys(&modifiers), qm::kNoErr);
  EXPECT_EQ(modifiers, kModifierShift | kModifierAlt);
  ASSERT_EQ(Suites().user->GetScreenSize(&width, &height), qm::kNoErr);
  // The session's default screen is 1920 by 1080.
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  // Either null output pointer is refused.
  EXPECT_EQ(Suites().user->GetScreenSize(&width, nullptr), qm::kBadParameterErr);
}

// ---- Preferences

TEST_F(UiSuitesTest, EveryPreferenceKindRoundTrips) {
  // Each Put is read back with the Get of the same kind under the same prefix and key.
  const AIPreferenceSuite& p = *Suites().preference;
  ASSERT_EQ(p.PutIntegerPreference("P", "int", -5), qm::kNoErr);
  ASSERT_EQ(p.PutRealPreference("P", "real", 0.1), qm::kNoErr);
  // The boolean is stored as 9 and read back as 1, so any non-zero value becomes true.
  ASSERT_EQ(p.PutBooleanPreference("P", "bool", 9), qm::kNoErr);
  ASSERT_EQ(p.PutStringPreference("P", "text", "\xE6\x97\xA5 text"), qm::kNoErr);
  const AIPoint where{-12, 340};
  ASSERT_EQ(p.PutPointPreference("P", "point", &where), qm::kNoErr);

  std::int32_t i = 0;
  AIReal r = 0;
  AIBoolean b = 0;
  char text[32] = "";
  AIPoint point{};
  ASSERT_EQ(p.GetIntegerPreference("P", "int", &i), qm::kNoErr);
  ASSERT_EQ(p.GetRealPreference("P", "real", &r), qm::kNoErr);
  ASSERT_EQ(p.GetBooleanPreference("P", "bool", &b), qm::kNoErr);
  ASSERT_EQ(p.GetStringPreference("P", "text", text, sizeof text), qm::kNoErr);
  ASSERT_EQ(p.GetPointPreference("P", "point", &point), qm::kNoErr);
  EXPECT_EQ(i, -5);
  // Exact equality holds because the real value is stored without loss.
  EXPECT_EQ(r, 0.1);
  EXPECT_EQ(b, 1);
  EXPECT_STREQ(text, "\xE6\x97\xA5 text");
  EXPECT_EQ(point.h, -12);
  EXPECT_EQ(point.v, 340);
}

TEST_F(UiSuitesTest, PreferenceFailuresLeaveTheOutputUntouched) {
  const AIPreferenceSuite& p = *Suites().preference;
  // The string is twelve bytes long, so reading it back needs thirteen bytes with the terminator.
  ASSERT_EQ(p.PutStringPreference("P", "text", "twelve chars"), qm::kNoErr);
  std::int32_t i = 42;
  EXPECT_EQ(p.GetIntegerPreference("P", "missing", &i), qm::kNoSuchPreferenceErr);
  // The prefix and the key together name a preference; the right key under another prefix is not
  // found.
  EXPECT_EQ(p.GetIntegerPreference("Q", "text", &i), qm::kNoSuchPreferenceErr);
  // Reading a string preference as an integer is a kind error, not a missing preference, and i
  // keeps its 42.
  EXPECT_EQ(p.GetIntegerPreference("P", "text", &i), qm::kPreferenceKindErr);
  EXPECT_EQ(i, 42);
  char shortBuffer[12] = "keep";
  // Twelve bytes leave no room for the terminator, so the read fails and the buffer keeps its old
  // text.
  EXPECT_EQ(p.GetStringPreference("P", "text", shortBuffer, sizeof shortBuffer), qm::kBufferTooShortErr);
  EXPECT_STREQ(shortBuffer, "keep");
  // An infinite real value is refused.
  EXPECT_EQ(p.PutRealPreference("P", "real", 1.0 / 0.0), qm::kBadParameterErr);
  EXPECT_EQ(p.PutIntegerPreference("P", nullptr, 1), qm::kBadParameterErr);
  EXPECT_EQ(p.PutPointPreference("P", "point", nullptr), qm::kBadParameterErr);
  // A null prefix is the empty one.
  ASSERT_EQ(p.PutIntegerPreference(nullptr, "k", 3), qm::kNoErr);
  ASSERT_EQ(p.GetIntegerPreference("", "k", &i), qm::kNoErr);
  EXPECT_EQ(i, 3);
}

// ---- Menus

TEST_F(UiSuitesTest, MenusKeepGroupsItemsChecksAndEnableState) {
  const AIMenuSuite& m = *Suites().menu;
  SPPluginRef self = host().pluginRef();
  AIMenuGroup group = nullptr, again = nullptr, sub = nullptr;
  // The new group is placed relative to an existing host group named in the third argument; a name
  // the host lacks is refused.
  ASSERT_EQ(m.AddMenuGroup("Mine", 3, "Window Utilities", &group), qm::kNoErr);
  AIMenuItemHandle parent = nullptr, child = nullptr;
  ASSERT_EQ(m.AddMenuItem(self, "Parent", group, "Parent", 1, &parent), qm::kNoErr);
  // The submenu group hangs from the Parent item, and Child is then added to that submenu.
  ASSERT_EQ(m.AddMenuGroupAsSubMenu("Parent", 0, parent, &sub), qm::kNoErr);
  ASSERT_EQ(m.AddMenuItem(self, "Child", sub, "Child", 0, &child), qm::kNoErr);
  // The same group name again is the same group.
  ASSERT_EQ(m.AddMenuGroup("Mine", 4, "Window Utilities", &again), qm::kNoErr);
  // Adding a group again under the same name returns the existing handle even though the second
  // argument differs.
  EXPECT_EQ(again, group);

  AIBoolean checked = 1;
  ASSERT_EQ(m.IsItemChecked(child, &checked), qm::kNoErr);
  // A new item starts unchecked.
  EXPECT_EQ(checked, 0);
  ASSERT_EQ(m.CheckItem(child, 1), qm::kNoErr);
  ASSERT_EQ(m.IsItemChecked(child, &checked), qm::kNoErr);
  EXPECT_EQ(checked, 1);
  ASSERT_EQ(m.EnableItem(child, 0), qm::kNoErr);
  // The enable state is checked on the host's own record of the item, found by its name.
  EXPECT_FALSE(host().ui().itemNamed("Child")->enabled);
  const char* name = nullptr;
  ASSERT_EQ(m.GetItemName(child, &name), qm::kNoErr);
  EXPECT_STREQ(name, "Child");
}

TEST_F(UiSuitesTest, MenuOperationsRefuseUnknownHandlesAndGroups) {
  const AIMenuSuite& m = *Suites().menu;
  SPPluginRef self = host().pluginRef();
  // The handles are made from 999, which the session never hands out, so every lookup of them
  // fails.
  const auto bogusItem = reinterpret_cast<AIMenuItemHandle>(std::uintptr_t{999});
  const auto bogusGroup = reinterpret_cast<AIMenuGroup>(std::uintptr_t{999});
  AIMenuGroup group = nullptr;
  AIMenuItemHandle item = nullptr;
  AIBoolean checked = 0;
  const char* name = nullptr;
  EXPECT_EQ(m.AddMenuGroup("Mine", 3, "No Such Group", &group), qm::kBadParameterErr);
  EXPECT_EQ(m.AddMenuGroupAsSubMenu("Sub", 0, bogusItem, &group), qm::kBadParameterErr);
  EXPECT_EQ(m.AddMenuItem(self, "X", bogusGroup, "X", 0, &item), qm::kBadParameterErr);
  // A null plug-in reference is refused even when the rest of the call is valid.
  EXPECT_EQ(m.AddMenuItem(nullptr, "X", group, "X", 0, &item), qm::kBadParameterErr);
  EXPECT_EQ(m.CheckItem(bogusItem, 1), qm::kBadParameterErr);
  EXPECT_EQ(m.EnableItem(nullptr, 1), qm::kBadParameterErr);
  EXPECT_EQ(m.IsItemChecked(bogusItem, &checked), qm::kBadParameterErr);
  EXPECT_EQ(m.GetItemName(bogusItem, &name), qm::kBadParameterErr);
  // None of the refused calls wrote to their output handles.
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(item, nullptr);
}

// ---- Flyout menus and panels

class PanelTest : public UiSuitesTest {
 protected:
  // The flyout is built before the panel is created from it, with items 1 and 6 and a separator
  // that takes id 2 like any item.
  void SetUp() override {
    UiSuitesTest::SetUp();
    const AIPanelFlyoutMenuSuite& f = *Suites().panelFlyoutMenu;
    ASSERT_EQ(f.Create(&flyout), qm::kNoErr);
    ASSERT_EQ(f.AppendItem(flyout, 1, "One"), qm::kNoErr);
    ASSERT_EQ(f.AppendSeparator(flyout, 2), qm::kNoErr);
    ASSERT_EQ(f.AppendItem(flyout, 6, "About"), qm::kNoErr);
    // The panel is created hidden, with a minimum size of 100 by 2 panel units, and is linked to
    // the flyout.
    ASSERT_EQ(Suites().panel->Create(host().pluginRef(), "Id", "Title", 1, 100, 2, flyout, &panel), qm::kNoErr);
  }
  // Lists the flyout's item ids in the order the host holds them, separators included.
  std::vector<std::uint32_t> ids() {
    std::vector<std::uint32_t> out;
    for (const auto& item : host().ui().flyout(flyout)->items) out.push_back(item.id);
    return out;
  }
  AIPanelFlyoutMenuRef flyout = nullptr;
  AIPanelRef panel = nullptr;
};

TEST_F(PanelTest, FlyoutItemsInsertRemoveAndEnableById) {
  const AIPanelFlyoutMenuSuite& f = *Suites().panelFlyoutMenu;
  // InsertItem puts the new id 7 directly before the existing id 6.
  ASSERT_EQ(f.InsertItem(flyout, 6, 7, "Preset"), qm::kNoErr);
  EXPECT_EQ(ids(), (std::vector<std::uint32_t>{1, 2, 7, 6}));
  // Removing id 2 removes the separator, since separators are addressed by id.
  ASSERT_EQ(f.RemoveItem(flyout, 2), qm::kNoErr);
  EXPECT_EQ(ids(), (std::vector<std::uint32_t>{1, 7, 6}));
  ASSERT_EQ(f.EnableItem(flyout, 7, 0), qm::kNoErr);
  EXPECT_FALSE(host().ui().flyout(flyout)->find(7)->enabled);
  std::uint32_t count = 0;
  ASSERT_EQ(f.GetItemCount(flyout, &count), qm::kNoErr);
  // The count covers every remaining item: 1, 7 and 6.
  EXPECT_EQ(count, 3u);

  // Refusals change nothing.
  EXPECT_EQ(f.AppendItem(flyout, 1, "Twice"), qm::kBadParameterErr);
  // Inserting before an id that is not there fails, as do removing or enabling one.
  EXPECT_EQ(f.InsertItem(flyout, 99, 8, "Nowhere"), qm::kBadParameterErr);
  EXPECT_EQ(f.RemoveItem(flyout, 99), qm::kBadParameterErr);
  EXPECT_EQ(f.EnableItem(flyout, 99, 1), qm::kBadParameterErr);
  EXPECT_EQ(ids(), (std::vector<std::uint32_t>{1, 7, 6}));
  const auto bogus = reinterpret_cast<AIPanelFlyoutMenuRef>(std::uintptr_t{999});
  // A handle the session never issued is refused for both reading and changing.
  EXPECT_EQ(f.GetItemCount(bogus, &count), qm::kBadParameterErr);
  EXPECT_EQ(f.AppendItem(bogus, 1, "X"), qm::kBadParameterErr);
}

// The panel's size is its minimum from Create, and its window rectangle starts at the origin.
TEST_F(PanelTest, ANewPanelIsHiddenAtTheOriginWithItsMinimumSize) {
  const AIPanelSuite& p = *Suites().panel;
  AIBoolean shown = 1;
  AIPoint size{};
  AIRect rect{};
  ASSERT_EQ(p.IsShown(panel, &shown), qm::kNoErr);
  ASSERT_EQ(p.GetSize(panel, &size), qm::kNoErr);
  ASSERT_EQ(p.GetWindowRect(panel, &rect), qm::kNoErr);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(size.h, 100);
  EXPECT_EQ(size.v, 2);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(rect.bottom, 2);
}

TEST_F(PanelTest, TheWindowMeasuresThePanelAtTheHostsScale) {
  const AIPanelSuite& p = *Suites().panel;
  // Setting the host's panel scale to 1.5 makes the window rectangle be measured in pixels, while
  // GetSize stays in panel units.
  host().ui().panelScale = 1.5;
  const AIPoint min{50, 10}, preferred{201, 80}, max{400, 400}, to{-30, 700};
  ASSERT_EQ(p.SetSizes(panel, &min, &preferred, &max), qm::kNoErr);
  // Negative and large positions are taken as given.
  ASSERT_EQ(p.Move(panel, &to), qm::kNoErr);
  AIPoint size{};
  AIRect rect{};
  ASSERT_EQ(p.GetSize(panel, &size), qm::kNoErr);
  ASSERT_EQ(p.GetWindowRect(panel, &rect), qm::kNoErr);
  // GetSize reports the preferred size passed to SetSizes.
  EXPECT_EQ(size.h, 201);
  EXPECT_EQ(size.v, 80);
  EXPECT_EQ(rect.left, -30);
  EXPECT_EQ(rect.top, 700);
  EXPECT_EQ(rect.right - rect.left, 302);  // 301.5 rounds away from zero
  // The height is 80 times 1.5, which is exactly 120.
  EXPECT_EQ(rect.bottom - rect.top, 120);
  // The plug-in's way to the scale: window pixels over panel units.
  EXPECT_DOUBLE_EQ(static_cast<double>(rect.right - rect.left) / size.h, 302.0 / 201.0);
}

// Show, SetTitle and SetIcons are checked against the host's record of the panel, found by its id
// string.
TEST_F(PanelTest, PanelStateAndRefusals) {
  const AIPanelSuite& p = *Suites().panel;
  ASSERT_EQ(p.Show(panel, 1), qm::kNoErr);
  ASSERT_EQ(p.SetTitle(panel, "New"), qm::kNoErr);
  ASSERT_EQ(p.SetIcons(panel, 19000, 19100), qm::kNoErr);
  const quillhost::PanelRecord* record = host().ui().panelNamed("Id");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->shown);
  EXPECT_EQ(record->title, "New");
  EXPECT_EQ(record->lightIconId, 19000);
  EXPECT_EQ(record->darkIconId, 19100);

  AIPanelRef second = nullptr;
  // A second panel with an id that is already in use is refused.
  EXPECT_EQ(p.Create(host().pluginRef(), "Id", "Dup", 1, 1, 1, nullptr, &second), qm::kBadParameterErr);
  const AIPoint min{50, 10}, preferred{40, 80}, max{400, 400};
  // A preferred width of 40 under the minimum of 50 is refused, and the size stays at 100.
  EXPECT_EQ(p.SetSizes(panel, &min, &preferred, &max), qm::kBadParameterErr);
  AIPoint size{};
  ASSERT_EQ(p.GetSize(panel, &size), qm::kNoErr);
  EXPECT_EQ(size.h, 100);

  // Destroying the flyout leaves the panel without one; destroying the
  // panel makes its handle stale.
  ASSERT_EQ(Suites().panelFlyoutMenu->Destroy(flyout), qm::kNoErr);
  // The panel record remains, with its flyout field cleared to 0.
  EXPECT_EQ(host().ui().panelNamed("Id")->flyout, 0u);
  ASSERT_EQ(p.Destroy(panel), qm::kNoErr);
  AIBoolean shown = 0;
  EXPECT_EQ(p.IsShown(panel, &shown), qm::kBadParameterErr);
  // A second Destroy of the same handle is refused like any other operation on it.
  EXPECT_EQ(p.Destroy(panel), qm::kBadParameterErr);
  // Destroying the panel removes its record from the host.
  EXPECT_EQ(host().ui().panelNamed("Id"), nullptr);
}

TEST_F(PanelTest, EveryPanelOperationRefusesAStaleHandle) {
  const AIPanelSuite& p = *Suites().panel;
  ASSERT_EQ(p.Destroy(panel), qm::kNoErr);
  AIBoolean shown = 0;
  AIPoint size{}, to{1, 1};
  AIRect rect{};
  const AIPoint min{1, 1};
  struct Case {
    const char* name;
    ASErr code;
  };
  // Every call runs while the array is built, all after the Destroy above, and only the result
  // codes are kept.
  const Case cases[] = {
      {"Show", p.Show(panel, 1)},
      {"IsShown", p.IsShown(panel, &shown)},
      {"SetTitle", p.SetTitle(panel, "T")},
      {"SetSizes", p.SetSizes(panel, &min, &min, &min)},
      {"GetSize", p.GetSize(panel, &size)},
      {"Move", p.Move(panel, &to)},
      {"GetWindowRect", p.GetWindowRect(panel, &rect)},
      {"SetIcons", p.SetIcons(panel, 1, 2)},
      {"SetFlyoutMenuHandler", p.SetFlyoutMenuHandler(panel, nullptr)},
      {"SetSizeChangedHandler", p.SetSizeChangedHandler(panel, nullptr)},
      {"SetVisibilityChangedHandler", p.SetVisibilityChangedHandler(panel, nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, qm::kBadParameterErr);
  }
  // A new panel never takes the old handle.
  AIPanelRef again = nullptr;
  // After the old panel is gone its id string can be used again.
  ASSERT_EQ(p.Create(host().pluginRef(), "Id", "Title", 1, 1, 1, nullptr, &again), qm::kNoErr);
  EXPECT_NE(again, panel);
}

// ---- Folders, plug-in path, runtime, encodings, annotators

TEST_F(UiSuitesTest, FoldersAndThePluginPathAnswerOnlyWhatTheHostHas) {
  char path[32] = "keep";
  // No settings folder is known to the host yet, so the lookup fails.
  EXPECT_EQ(Suites().folders->FindFolder(kAIHostSettingsFolderKind, path, sizeof path), qm::kNoSuchFolderErr);
  // The suite answers from the host's folder table, which the test fills directly.
  host().ui().folders[kAIHostSettingsFolderKind] = "/home/host/settings";
  ASSERT_EQ(Suites().folders->FindFolder(kAIHostSettingsFolderKind, path, sizeof path), qm::kNoErr);
  EXPECT_STREQ(path, "/home/host/settings");
  char tiny[4] = "abc";
  // The four-byte buffer cannot hold the path, and its old contents are kept.
  EXPECT_EQ(Suites().folders->FindFolder(kAIHostSettingsFolderKind, tiny, sizeof tiny), qm::kBufferTooShortErr);
  EXPECT_STREQ(tiny, "abc");

  // Until the host has a plug-in file path, the lookup fails with the same no-such-folder code.
  EXPECT_EQ(Suites().plugins->GetPluginFilePath(host().pluginRef(), path, sizeof path), qm::kNoSuchFolderErr);
  host().setPluginFilePath("/opt/q/Quillmorph3.so");
  ASSERT_EQ(Suites().plugins->GetPluginFilePath(host().pluginRef(), path, sizeof path), qm::kNoErr);
  EXPECT_STREQ(path, "/opt/q/Quillmorph3.so");
  // The plug-in path also refuses a buffer that is too small.
  EXPECT_EQ(Suites().plugins->GetPluginFilePath(host().pluginRef(), tiny, sizeof tiny), qm::kBufferTooShortErr);
}

TEST_F(UiSuitesTest, RuntimeReportsTheHostVersion) {
  // The three version parts are read back one call each.
  host().setVersion({28, 1, 3});
  std::int32_t major = 0, minor = 0, revision = 0;
  ASSERT_EQ(Suites().runtime->GetAppMajorVersion(&major), qm::kNoErr);
  ASSERT_EQ(Suites().runtime->GetAppMinorVersion(&minor), qm::kNoErr);
  ASSERT_EQ(Suites().runtime->GetAppRevisionVersion(&revision), qm::kNoErr);
  EXPECT_EQ(major, 28);
  EXPECT_EQ(minor, 1);
  EXPECT_EQ(revision, 3);
  // Null output pointers are refused.
  EXPECT_EQ(Suites().runtime->GetAppMajorVersion(nullptr), qm::kBadParameterErr);
}

TEST_F(UiSuitesTest, ConversionNeverSplitsACharacter) {
  // The string is split so that b is not read as part of the hex escape.
  const std::string text = "a\xE3\x81\x82" "b";  // a, one three-byte character, b
  struct Case {
    const char* name;
    std::size_t dstSize;
    ASErr code;
    std::size_t written;
  };
  // Each row gives a destination size, the expected code and the byte count written, which must
  // equal that many bytes of the source.
  const Case cases[] = {
      {"room for all", 16, qm::kNoErr, 5},
      {"exactly enough", 5, qm::kNoErr, 5},
      {"cut before b", 4, qm::kBufferTooShortErr, 4},
      {"cut inside the character", 3, qm::kBufferTooShortErr, 1},
      {"nothing fits", 0, qm::kBufferTooShortErr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char dst[16] = {};
    // Written starts at 99 so each row proves the call sets it, even on failure.
    std::size_t written = 99;
    EXPECT_EQ(Suites().characterEncoding->ConvertBuffer(text.data(), text.size(), kAIUTF8CharacterEncoding, dst,
                                                        c.dstSize, kAIPlatformCharacterEncoding, &written),
              c.code);
    EXPECT_EQ(written, c.written);
    // A destination of exactly the source's size is enough: the conversion writes no terminator.
    EXPECT_EQ(std::string(dst, written), text.substr(0, c.written));
  }
}

TEST_F(UiSuitesTest, ConversionRefusesBrokenTextAndUnknownEncodings) {
  char dst[16] = "keep";
  std::size_t written = 99;
  // The last character is missing its final byte.
  const char broken[] = "ab\xE3\x81";  // a character cut short
  // Broken source text is refused.
  EXPECT_EQ(Suites().characterEncoding->ConvertBuffer(broken, 4, 17, dst, sizeof dst, 1, &written),
            qm::kBadParameterErr);
  // This call is refused on its source encoding code alone.
  EXPECT_EQ(Suites().characterEncoding->ConvertBuffer("ab", 2, 2, dst, sizeof dst, 1, &written), qm::kBadParameterErr);
  // A null pointer for the written count is refused.
  EXPECT_EQ(Suites().characterEncoding->ConvertBuffer("ab", 2, 1, dst, sizeof dst, 1, nullptr), qm::kBadParameterErr);
  // None of the refused calls set written or touched the destination.
  EXPECT_EQ(written, 99u);
  EXPECT_STREQ(dst, "keep");
}

TEST_F(UiSuitesTest, AnnotatorsStartActiveAndSwitch) {
  AIAnnotatorHandle annotator = nullptr;
  ASSERT_EQ(Suites().annotator->AddAnnotator(host().pluginRef(), "Readout", &annotator), qm::kNoErr);
  // AddAnnotator adds one entry to the host's annotator list, which the test reads directly.
  ASSERT_EQ(host().ui().annotators.size(), 1u);
  EXPECT_TRUE(host().ui().annotators[0].active);
  ASSERT_EQ(Suites().annotator->SetAnnotatorActive(annotator, 0), qm::kNoErr);
  EXPECT_FALSE(host().ui().annotators[0].active);
  // A null annotator handle and a null plug-in reference are refused.
  EXPECT_EQ(Suites().annotator->SetAnnotatorActive(nullptr, 1), qm::kBadParameterErr);
  EXPECT_EQ(Suites().annotator->AddAnnotator(nullptr, "X", &annotator), qm::kBadParameterErr);
}

}  // namespace
