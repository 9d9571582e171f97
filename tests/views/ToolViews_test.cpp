// The corner tools' option views and the simple view, driven headless as a
// person would: typing into length fields, clicking spins and radios, Enter
// and Escape, "?", and attaching to host panels with the shared keyboard
// hook. The host's unit formatter is a stand-in (FakeUnits.h).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "core/UiState.h"
#include "hostapi/Globals.h"
#include "records/ToolRecords.h"
#include "resources/dialogs/ToolDialogs.h"
#include "support/HostSession.h"
#include "tools/framework/views/KeyboardHook.h"
#include "tools/framework/views/ToolViews.h"
#include "views/FakeUnits.h"

namespace {

using namespace qm::dialogs;
using qm::test::FakeUnitsSuite;
using qm::ui::Key;
using qm::ui::MessageKind;

// Drives the corner tools' option views and the simple view without a window, through each view's
// backend, and checks what lands in the record and in the shown controls. The fixture allocates
// the globals, installs FakeUnitsSuite as the unit formatter, and makes each view with
// CreateToolView over a FakeOwner that wraps a test record. It refreshes each new view once, as an
// attached controller would. Owners and views are kept in vectors, and TearDown destroys the views
// first, then the owners, the formatter and the globals. The tests type, click spins and radios,
// press keys, attach to host panels and read the shared KeyboardHook's counters. kPointsPerMm is
// 72 points per inch over 25.4 mm per inch, about 2.8346.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Answers the view with a fixed tool type and record names, and hands back whatever readout and
// error code a test sets. The names pointer may be null.
class FakeOwner final : public qm::ToolViewOwner {
 public:
  FakeOwner(int type, qm::RecordNames* names) : type_(type), names_(names) {}
  int ToolType() const override { return type_; }
  qm::RecordNames* Record() const override { return names_; }
  // Copies readout into text even when readoutCode is an error.
  ASErr FormatReadout(std::string& text) override {
    text = readout;
    return readoutCode;
  }

  std::string readout;
  ASErr readoutCode = qm::kNoErr;

 private:
  int type_;
  qm::RecordNames* names_;
};

class ToolViews : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    // The globals are allocated after HostSession::SetUp and freed before its TearDown, so they
    // live inside the host session.
    ASSERT_EQ(qm::AllocateGlobals(), qm::kNoErr);
    units_.emplace();
  }
  void TearDown() override {
    // Views go first because each view refers to its owner and destroying an attached view
    // detaches it from the keyboard hook; the owners are cleared only after that.
    views_.clear();
    owners_.clear();
    units_.reset();
    EXPECT_EQ(qm::FreeGlobals(), qm::kNoErr);
    HostSession::TearDown();
  }

  qm::QuillmorphGlobals& globals() { return *qm::Globals(); }

  // A view made by the factory for `type` over `record`, refreshed as the
  // tool controller does once it is attached.
  template <class Record>
  qm::ToolViewController& View(int type, Record& record) {
    // The owner is stored before the view is made because the view keeps a reference to it. The
    // record must also outlive the view.
    owners_.push_back(std::make_unique<FakeOwner>(type, &record.names));
    std::unique_ptr<qm::ToolViewController> view = qm::CreateToolView(*owners_.back());
    EXPECT_NE(view, nullptr);
    // Throwing leaves the test instead of returning a reference to nothing; the EXPECT above has
    // already recorded the failure.
    if (!view) throw std::runtime_error("no view");
    view->RefreshView();
    views_.push_back(std::move(view));
    return *views_.back();
  }
  // Valid only for views made by View, whose owners are all FakeOwners.
  FakeOwner& OwnerOf(const qm::ToolViewController& view) { return static_cast<FakeOwner&>(view.owner()); }

  AIPanelRef AddPanel(const std::string& identifier) {
    quillhost::UiState& ui = host().ui();
    // Each panel takes the next id from the host's UI state, so repeated calls give distinct
    // panels.
    const std::uintptr_t id = ui.nextPanel++;
    quillhost::PanelRecord& panel = ui.panels[id];
    panel.identifier = identifier;
    panel.title = identifier;
    panel.shown = true;
    return ui.handleOf(panel);
  }

  std::optional<FakeUnitsSuite> units_;
  std::vector<std::unique_ptr<FakeOwner>> owners_;
  std::vector<std::unique_ptr<qm::ToolViewController>> views_;
};

// Expected field text for a length in points, formatted by the same formatter with the points
// unit.
std::string Pt(double points) { return FakeUnitsSuite::Text(points, kPointsUnits); }

TEST_F(ToolViews, TypedLengthsAreParsedClampedStoredAndShownAgain) {
  struct Case {
    const char* name;
    const char* typed;
    double storedPt;
  };
  // The record starts at 20 pt. A text that reads as no finite length leaves it there, and numbers
  // outside 0 to 16383 pt are clamped. "1 in" stores 72 because one inch is 72 points.
  const Case cases[] = {
      {"below the range clamps to 0", "-5", 0.0},    {"not a length keeps the value", "abc", 20.0},
      {"above the range clamps", "20000", 16383.0},  {"a plain number is points", "12.5", 12.5},
      {"a suffix overrides the unit", "1 in", 72.0}, {"NaN is no length", "nan", 20.0},
      {"an infinity is no length", "inf", 20.0},     {"empty text keeps the value", "", 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::RoundCornerParams record;
    record.snapUnit = 20.0;
    qm::ToolViewController& view = View(10, record);
    // TypeAndLeave types the text and then moves the focus away, which is what commits the field.
    view.backend().TypeAndLeave(kRoundSnapEditId, c.typed);
    EXPECT_EQ(record.snapUnit, c.storedPt);
    // The field is rewritten from the stored value, so a rejected or clamped entry is replaced by
    // what the record holds.
    EXPECT_EQ(view.window().Text(kRoundSnapEditId), Pt(c.storedPt));
    EXPECT_EQ(record.fixedRadius, 50.0);  // the other field is untouched
  }
}

TEST_F(ToolViews, EachFieldKeepsItsOwnRange) {
  struct Case {
    const char* name;
    int type;
    int editId;
    const char* typed;
    double storedPt;
  };
  qm::RoundCornerParams round;
  qm::RevRoundCornerParams revRound;
  qm::OvalCornerParams oval;
  qm::RectCornerParams rect;
  qm::BevelCornerParams bevel;
  // Each field has its own range. The round radius and snap run from 0 to 16383, and the oval's
  // sides from -16383 to 16383. The L-shape's fixed side stops at 0. The bevel cases clamp at 4000
  // in magnitude, and the bevel's sides may be negative.
  const Case cases[] = {
      {"round fixed radius", 10, kRoundFixedEditId, "99999", 16383.0},
      {"reverse round snap", 11, kRoundSnapEditId, "-1", 0.0},
      {"oval side 1 may be negative", 12, kRectSide1EditId, "-30", -30.0},
      {"oval side 2 clamps below", 12, kRectSide2EditId, "-20000", -16383.0},
      {"L-shaped fixed side", 15, kRectFixedSideEditId, "-3", 0.0},
      {"bevel fixed face", 14, kBevelFixedFaceEditId, "5000", 4000.0},
      {"bevel side 1 clamps below", 14, kBevelSide1EditId, "-5000", -4000.0},
      {"bevel side 2 may be negative", 14, kBevelSide2EditId, "-12", -12.0},
      {"bevel snap", 14, kBevelSnapEditId, "4000.5", 4000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::ToolViewController* view = nullptr;
    double* field = nullptr;
    // The type picks the record and the field that the typed text must land in. Oval and L-shape
    // share the rect dialog's edit ids, and bevel, the default branch, picks its field by edit id.
    switch (c.type) {
      case 10:
        view = &View(10, round), field = &round.fixedRadius;
        break;
      case 11:
        view = &View(11, revRound), field = &revRound.snapUnit;
        break;
      case 12:
        view = &View(12, oval), field = c.editId == kRectSide1EditId ? &oval.side1 : &oval.side2;
        break;
      case 15:
        view = &View(15, rect), field = &rect.fixedSide;
        break;
      default:
        view = &View(14, bevel);
        field = c.editId == kBevelFixedFaceEditId ? &bevel.fixedFace
                : c.editId == kBevelSide1EditId   ? &bevel.side1
                : c.editId == kBevelSide2EditId   ? &bevel.side2
                                                  : &bevel.snapUnit;
    }
    view->backend().TypeAndLeave(c.editId, c.typed);
    EXPECT_EQ(*field, c.storedPt);
  }
}

TEST_F(ToolViews, WithoutTheHostsFormatterFieldsShowPointsAndKeepTheirValues) {
  // Points with their suffix read back as the same length in any ruler
  // unit; a bare number would be taken in millimetres here.
  units_.reset();
  // Clears the host's user suite for this scope and restores the saved pointer on exit, even when
  // an assertion returns early.
  struct NoUserSuite {
    const AIUserSuite* saved = qm::Suites().user;
    NoUserSuite() { qm::Suites().user = nullptr; }
    ~NoUserSuite() { qm::Suites().user = saved; }
  } noUserSuite;
  // A millimetre ruler shows that this path ignores the ruler: the text stays in points.
  globals().rulerUnits = kMillimetersUnits;
  qm::RoundCornerParams record;
  record.snapUnit = 12.25;
  qm::ToolViewController& view = View(10, record);
  EXPECT_EQ(view.window().Text(kRoundSnapEditId), "12.25 pt");
  // Without the formatter the bare number is not taken: the record keeps 12.25 and the field is
  // rewritten with it.
  view.backend().TypeAndLeave(kRoundSnapEditId, "30");
  EXPECT_EQ(record.snapUnit, 12.25);
  EXPECT_EQ(view.window().Text(kRoundSnapEditId), "12.25 pt");
}

TEST_F(ToolViews, FieldsShowAndReadTheDocumentsRulerUnit) {
  struct Case {
    const char* name;
    std::int16_t rulerUnits;
    std::int16_t shownIn;
    std::int16_t parsedIn;
  };
  // A code of 0 (no document) and an unknown code are both shown in points, and parsing is given
  // unit 0 in both cases. Metres, the last valid code, is still used as is.
  const Case cases[] = {
      {"millimetres", kMillimetersUnits, kMillimetersUnits, kMillimetersUnits},
      {"metres, the last code", kMetersUnits, kMetersUnits, kMetersUnits},
      {"no document", 0, kPointsUnits, 0},
      {"an unknown code", 12, kPointsUnits, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    globals().rulerUnits = c.rulerUnits;
    qm::RoundCornerParams record;
    qm::ToolViewController& view = View(10, record);
    // Calls() holds the units of the last format and parse requests the view made.
    EXPECT_EQ(FakeUnitsSuite::Calls().formatUnits, c.shownIn);
    EXPECT_EQ(view.window().Text(kRoundSnapEditId), FakeUnitsSuite::Text(20.0, c.shownIn));
    view.backend().TypeAndLeave(kRoundFixedEditId, "10");
    EXPECT_EQ(FakeUnitsSuite::Calls().parseUnits, c.parsedIn);
  }
}

TEST_F(ToolViews, ASpinClickStepsOneShownUnitWhateverTheLocale) {
  // A locale whose decimal separator is a comma must not change how the
  // shown number is read or written.
  for (const char* locale : {"C", "de_DE.utf8"}) {
    SCOPED_TRACE(locale);
    // A locale the system lacks is skipped rather than failed.
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    globals().rulerUnits = kMillimetersUnits;
    qm::RoundCornerParams record;
    // 20 mm held in points, so a millimetre ruler shows "20 mm".
    record.snapUnit = 20.0 * kPointsPerMm;
    qm::ToolViewController& view = View(10, record);
    ASSERT_EQ(view.window().Text(kRoundSnapEditId), "20 mm");
    // One click up adds one shown unit, here 1 mm, and the record stores the result converted back
    // to points.
    view.backend().ClickSpin(kRoundSnapSpinId, true);
    EXPECT_EQ(view.window().Text(kRoundSnapEditId), "21 mm");
    EXPECT_DOUBLE_EQ(record.snapUnit, 21.0 * kPointsPerMm);
    // Held arrows do not accelerate.
    view.backend().ClickSpin(kRoundSnapSpinId, false, 5.0);
    EXPECT_EQ(view.window().Text(kRoundSnapEditId), "20 mm");
    // 2.5 mm steps to 3.5 mm: the click adds one to the shown number rather than rounding it to a
    // whole unit.
    record.fixedRadius = 2.5 * kPointsPerMm;
    view.RefreshView();
    view.backend().ClickSpin(kRoundFixedSpinId, true);
    EXPECT_EQ(view.window().Text(kRoundFixedEditId), "3.5 mm");
  }
  // Restores the C locale so later tests read and print numbers as before.
  std::setlocale(LC_ALL, "C");
}

TEST_F(ToolViews, ASpinClampsAtTheRangeAndStepsFromTheStoredValueOverTypedGarbage) {
  qm::BevelCornerParams record;
  // Half a point above the bevel's -4000 floor. A step down would reach -4000.5, so it is clamped
  // to -4000.
  record.side1 = -3999.5;
  qm::ToolViewController& view = View(14, record);
  view.backend().ClickSpin(kBevelSide1SpinId, false);
  EXPECT_EQ(record.side1, -4000.0);
  EXPECT_EQ(view.window().Text(kBevelSide1EditId), Pt(-4000.0));
  // Typing without leaving commits nothing; a spin click then steps from
  // the value the record holds.
  view.backend().Type(kBevelSnapEditId, "abc");
  // Type alone left the record's snap of 20 unchanged.
  EXPECT_EQ(record.snapUnit, 20.0);
  view.backend().ClickSpin(kBevelSnapSpinId, true);
  // The step ignores the "abc" in the field, goes from 20 to 21 and rewrites the field.
  EXPECT_EQ(record.snapUnit, 21.0);
  EXPECT_EQ(view.window().Text(kBevelSnapEditId), Pt(21.0));
}

TEST_F(ToolViews, EverySpinHasTheFullRangeAndNoAcceleration) {
  qm::BevelCornerParams record;
  qm::ToolViewController& view = View(14, record);
  int spins = 0;
  for (const qm::ui::ControlState& control : view.window().Controls()) {
    if (control.kind != qm::ui::ControlKind::UpDown) continue;
    SCOPED_TRACE(control.id);
    ++spins;
    // Each spin's own range spans all int32 values, so the spin control never stops a step; the
    // clamping comes from the fields' ranges.
    EXPECT_EQ(control.rangeMin, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(control.rangeMax, std::numeric_limits<std::int32_t>::max());
    // A single acceleration entry with increment 1 means every tick steps one unit however long an
    // arrow is held.
    ASSERT_EQ(control.acceleration.size(), 1u);
    EXPECT_EQ(control.acceleration[0].increment, 1);
  }
  // Five spins, one for each length field of the bevel dialog.
  EXPECT_EQ(spins, 5);
}

TEST_F(ToolViews, RadioButtonsSetTheModeAndRefreshChecksIt) {
  struct Case {
    const char* name;
    int type;
    int firstId;
    int count;
  };
  // Radio ids run consecutively from firstId, and button firstId + i stands for mode i.
  const Case cases[] = {
      {"round", 10, kRoundFreeDragId, 3},
      {"bevel", 14, kBevelFreeDragId, 4},
      {"L-shaped", 15, kRectFreeDragId, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::RoundCornerParams round;
    qm::BevelCornerParams bevel;
    qm::RectCornerParams rect;
    // All three records are built, so the pointer into the selected one stays valid for the whole
    // case.
    std::int16_t* mode = c.type == 10 ? &round.mode : c.type == 14 ? &bevel.mode : &rect.mode;
    qm::ToolViewController& view = c.type == 10 ? View(10, round) : c.type == 14 ? View(14, bevel) : View(15, rect);
    // A fresh record checks the first radio, so its mode starts at 0.
    EXPECT_EQ(view.window().CheckedRadio(c.firstId), c.firstId);
    // Clicking from the last button down means every click must change the mode.
    for (int i = c.count - 1; i >= 0; --i) {
      view.backend().Click(c.firstId + i);
      EXPECT_EQ(*mode, i);
    }
    *mode = static_cast<std::int16_t>(c.count - 1);
    view.RefreshView();
    EXPECT_EQ(view.window().CheckedRadio(c.firstId), c.firstId + c.count - 1);
    // A mode no button stands for checks none (and touches no other control).
    *mode = 7;
    view.RefreshView();
    // CheckedRadio answers 0 when no button in the group is checked.
    EXPECT_EQ(view.window().CheckedRadio(c.firstId), 0);
  }
}

TEST_F(ToolViews, EnterCommitsAndGivesTheFocusBackEscapeIsSwallowed) {
  qm::RoundCornerParams record;
  qm::ToolViewController& view = View(10, record);
  // Type leaves the focus in the edit without committing. Enter then commits the text and hands
  // the focus to the host's main window.
  view.backend().Type(kRoundFixedEditId, "30");
  ASSERT_EQ(view.window().Focus(), kRoundFixedEditId);
  view.backend().Press(Key::Enter);
  EXPECT_EQ(view.window().Focus(), view.HostMainWindow());
  EXPECT_EQ(record.fixedRadius, 30.0);
  EXPECT_EQ(view.window().Text(kRoundFixedEditId), Pt(30.0));

  view.backend().Focus(kRoundSnapEditId);
  // Clears the message log so that only what Escape causes is inspected.
  view.backend().ClearMessages();
  view.backend().Press(Key::Escape);
  // Escape neither moves the focus nor reaches the dialog as a command.
  EXPECT_EQ(view.window().Focus(), kRoundSnapEditId);
  for (const qm::ui::Message& message : view.backend().Messages())
    EXPECT_NE(message.kind, MessageKind::Command) << "Escape reached the dialog";

  // Ctrl+Enter returns the focus too unless the Enter mode leaves it to the dialog.
  view.backend().Type(kRoundSnapEditId, "7");
  // In the default Enter mode, Ctrl+Enter commits 7 and the focus ends at 0.
  view.backend().Press(Key::Enter, qm::ui::kCtrl);
  EXPECT_EQ(view.window().Focus(), 0);
  EXPECT_EQ(record.snapUnit, 7.0);
  // Enter mode 1 leaves Ctrl+Enter to the dialog: the edit keeps the focus and nothing is
  // committed until a plain Enter.
  view.SetEnterMode(1);
  view.backend().Type(kRoundSnapEditId, "8");
  view.backend().Press(Key::Enter, qm::ui::kCtrl);
  EXPECT_EQ(view.window().Focus(), kRoundSnapEditId);
  EXPECT_EQ(record.snapUnit, 7.0);
  view.backend().Press(Key::Enter);
  EXPECT_EQ(record.snapUnit, 8.0);
}

TEST_F(ToolViews, OneKeyboardHookServesEveryAttachedView) {
  qm::RoundCornerParams round;
  qm::BevelCornerParams bevel;
  qm::ToolViewController& first = View(10, round);
  qm::ToolViewController& second = View(14, bevel);
  // Making views does not install the hook; only attaching does.
  ASSERT_FALSE(qm::KeyboardHook::IsInstalled());
  // InstallCount keeps counting across tests, so the checks compare against the value read here.
  const int installs = qm::KeyboardHook::InstallCount();

  ASSERT_EQ(first.Attach(AddPanel("first")), qm::kNoErr);
  EXPECT_TRUE(qm::KeyboardHook::IsInstalled());
  EXPECT_EQ(qm::KeyboardHook::InstallCount(), installs + 1);
  ASSERT_EQ(second.Attach(AddPanel("second")), qm::kNoErr);
  // The second attach adds a reference but does not install the hook again.
  EXPECT_EQ(qm::KeyboardHook::InstallCount(), installs + 1);
  EXPECT_EQ(qm::KeyboardHook::References(), 2);
  // Attaching again to another panel keeps the one reference.
  ASSERT_EQ(second.Attach(AddPanel("third")), qm::kNoErr);
  EXPECT_EQ(qm::KeyboardHook::References(), 2);

  // Keys go to the view holding the focus; without one the host keeps them.
  EXPECT_FALSE(qm::KeyboardHook::RouteKeyDown(Key::Enter, qm::ui::kNoModifier));
  // Type gives the bevel edit the focus, so the Enter routed through the hook commits 12 to the
  // second view's record.
  second.backend().Type(kBevelFixedFaceEditId, "12");
  EXPECT_TRUE(qm::KeyboardHook::RouteKeyDown(Key::Enter, qm::ui::kNoModifier));
  EXPECT_EQ(bevel.fixedFace, 12.0);
  EXPECT_EQ(second.window().Focus(), 0);

  // Detaching one view drops its reference, and the other view keeps the hook installed.
  first.Detach();
  EXPECT_TRUE(qm::KeyboardHook::IsInstalled());
  EXPECT_EQ(qm::KeyboardHook::References(), 1);
  first.Detach();  // a second detach gives back nothing more
  EXPECT_EQ(qm::KeyboardHook::References(), 1);
  // second is the last view made, so popping destroys it while it is attached. That removes the
  // last reference, which uninstalls the hook.
  views_.pop_back();  // destroying an attached view detaches it
  EXPECT_FALSE(qm::KeyboardHook::IsInstalled());
  EXPECT_EQ(qm::KeyboardHook::References(), 0);
  EXPECT_FALSE(qm::KeyboardHook::RouteKeyDown(Key::Enter, qm::ui::kNoModifier));

  // A new attach installs the hook afresh, so the count rises a second time.
  ASSERT_EQ(first.Attach(AddPanel("again")), qm::kNoErr);
  EXPECT_EQ(qm::KeyboardHook::InstallCount(), installs + 2);
  first.Detach();
}

TEST_F(ToolViews, TheInfoLineShowsTheReadoutCutTo127Characters) {
  qm::RoundCornerParams record;
  // Built by hand, without View's refresh, so the info line is still empty before any update.
  owners_.push_back(std::make_unique<FakeOwner>(10, &record.names));
  std::unique_ptr<qm::ToolViewController> view = qm::CreateToolView(*owners_.back());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->window().Text(kInfoLineControlId), "");

  std::string kana;
  // 130 three-byte characters (390 bytes), more than the 127 characters the line keeps.
  for (int i = 0; i < 130; ++i) kana += "あ";
  struct Case {
    const char* name;
    std::string readout;
    std::string shown;
  };
  // The cut counts characters, not bytes. 126 x's plus "あ" make 127 characters, so "い" is dropped
  // whole, and 127 three-byte characters keep 381 bytes.
  const Case cases[] = {
      {"short", "12.5 pt", "12.5 pt"},
      {"three-byte characters", kana, kana.substr(0, 127 * 3)},
      {"a cut just before a wide character", std::string(126, 'x') + "あい", std::string(126, 'x') + "あ"},
      {"exactly 127", std::string(127, 'y'), std::string(127, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owners_.back()->readout = c.readout;
    view->UpdateInfo();
    EXPECT_EQ(view->window().Text(kInfoLineControlId), c.shown);
  }
  // A readout error makes a refresh clear the line instead of leaving the last case's text.
  owners_.back()->readoutCode = qm::kCantHappenErr;
  view->RefreshView();
  EXPECT_EQ(view->window().Text(kInfoLineControlId), "");
}

TEST_F(ToolViews, HelpSetsTheToolsTopicAndCallsTheHook) {
  qm::RevOvalCornerParams record;
  qm::ToolViewController& view = View(13, record);
  int opened = 0;
  std::int16_t topicSeen = -1;
  // The hook reads helpTopic when it is called, so it sees the topic the view set before opening
  // help.
  view.SetHelpHook([&] {
    ++opened;
    topicSeen = globals().helpTopic;
  });
  view.backend().Click(kHelpButtonControlId);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(topicSeen, 31);  // "tool_reverseovalfillet"
}

TEST_F(ToolViews, SimpleViewTextsFollowTheToolsController) {
  struct Case {
    int type;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {16, "Shift キーで反対側を残す", ""},
      {21, "ロックパスは塗りまたは線上をクリック", ""},
      {24, "パスセグメントの角度をコピーするには、Shift + Alt + クリック", ""},
      {25, "コピー時または挿入時のクリック位置に近い方のアンカーポイントが基点", "Shift キーで 180° 回転"},
      {28, "挿入時のクリック位置に近い方のアンカーポイントが基点", "Shift キーで 180° 回転"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A simple view needs no record, so the owner has null names.
    FakeOwner owner(c.type, nullptr);
    std::unique_ptr<qm::ToolViewController> view = qm::CreateToolView(owner);
    ASSERT_NE(dynamic_cast<qm::SimpleViewController*>(view.get()), nullptr);
    // Every listed type uses the one simple template; only the two texts differ.
    EXPECT_EQ(view->window().TemplateId(), kSimpleToolDialogId);
    EXPECT_EQ(view->window().Text(kSimpleText1Id), c.first);
    EXPECT_EQ(view->window().Text(kSimpleText2Id), c.second);
  }
  // Any other controller keeps the dialog's texts.
  FakeOwner other(4, nullptr);
  qm::SimpleViewController view(other);
  EXPECT_EQ(view.window().Text(kSimpleText1Id), "");
  EXPECT_EQ(view.window().Text(kSimpleText2Id), "");
}

TEST_F(ToolViews, TheFactoryPicksTheViewByToolType) {
  qm::RoundCornerParams round;
  qm::RevRoundCornerParams revRound;
  qm::OvalCornerParams oval;
  qm::RevOvalCornerParams revOval;
  qm::BevelCornerParams bevel;
  qm::RectCornerParams rect;
  qm::EditSegParams editSeg;
  struct Case {
    const char* name;
    int type;
    qm::RecordNames* record;
    int dialog;  // 0: no view
  };
  // Round and reverse round share one template, and oval, reverse oval and L-shape share the rect
  // template. The factory returns null when the record names are missing or belong to another
  // tool, even a sibling record with the same layout.
  const Case cases[] = {
      {"round", 10, &round.names, kRoundCornerDialogId},
      {"reverse round", 11, &revRound.names, kRoundCornerDialogId},
      {"oval", 12, &oval.names, kRectCornerDialogId},
      {"reverse oval", 13, &revOval.names, kRectCornerDialogId},
      {"bevel", 14, &bevel.names, kBevelCornerDialogId},
      {"L-shaped", 15, &rect.names, kRectCornerDialogId},
      {"a view not built yet", 0, &editSeg.names, 0},
      {"no parameters, not a simple view", 4, nullptr, 0},
      {"an unassigned type", 9, nullptr, 0},
      {"a corner tool without its record", 10, nullptr, 0},
      {"another tool's record", 14, &round.names, 0},
      {"the sibling record of the same layout", 12, &rect.names, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeOwner owner(c.type, c.record);
    std::unique_ptr<qm::ToolViewController> view = qm::CreateToolView(owner);
    if (c.dialog == 0) {
      EXPECT_EQ(view, nullptr);
      continue;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window().TemplateId(), c.dialog);
    // The view keeps the very owner it was made with.
    EXPECT_EQ(&view->owner(), &owner);
  }
}

}  // namespace
