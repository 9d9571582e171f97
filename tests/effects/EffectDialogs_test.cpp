// The effect dialogs driven as a person would (type and leave a field, spin,
// click, choose from the preset pop-up) against the reference host in this
// process: the record each gesture leaves, the controls' states and
// captions, the previews and what an edit leaves in the instance.
#include "effects/dialogs/EffectDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "hostapi/SettingsState.h"
#include "hostapi/ViewText.h"
#include "resources/dialogs/EffectDialogs.h"
#include "shell/PresetHostSuites.h"
#include "support/HostSession.h"

namespace qm {
namespace {

using namespace dialogs;

// Records hold angles in radians while the cases state degrees, so each expected angle is
// multiplied by this factor; for example, the factory 170 degrees becomes about 2.967.
constexpr double kDeg = std::numbers::pi / 180;

// What the person does in the dialog an edit opens; the runner plays it.
std::function<void(EffectDialogController&)>& Person() {
  // A function-local static lets PlayPerson, a plain function pointer with no captures, reach the
  // gesture script a test installs. TearDown clears it so one test's script cannot play in a later
  // dialog.
  static std::function<void(EffectDialogController&)> person;
  return person;
}

// The dialog is built around the controller exactly as a real run would build it, then initialised
// before the person acts, so the controls show the record when the gestures start.
template <class Owner, class Ctrlr>
int RunWith(Ctrlr& c) {
  Owner owner(c);
  owner.dialog().Initialise();
  if (Person()) Person()(owner.dialog());
  const ui::Window& w = owner.dialog().window();
  // A script that neither clicks OK nor Cancel leaves the window open. That is reported as
  // cancelled, so nothing is committed unless the person ends the dialog with OK.
  if (!w.Ended()) return kDialogCancelled;
  // What the real run does once the window has ended.
  return w.Result() == ui::kIdOk ? kDialogOk : kDialogCancelled;
}

// The static_casts rely on kind() matching the controller's real type. A kind that is not listed
// here falls out of the switch and reports kDialogFailed.
int PlayPerson(EffectCtrlr& c) {
  switch (c.kind()) {
    case EffectKind::SmartRound: return RunWith<SmartRoundDialog>(static_cast<SmartRoundEffectCtrlr&>(c));
    case EffectKind::OffsetRound: return RunWith<OffsetRoundDialog>(static_cast<OffsetRoundEffectCtrlr&>(c));
    case EffectKind::Blow: return RunWith<BlowDialog>(static_cast<BlowEffectCtrlr&>(c));
  }
  return kDialogFailed;
}

class EffectDialogTest : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    // With the runner installed, controller calls that open a dialog (RunFilterDialog,
    // RunHighSpeedFilterDialog, EditParameters) play the Person() script headlessly instead of
    // waiting for input.
    SetEffectDialogRunner(&PlayPerson);
  }
  void TearDown() override {
    // The runner and the script are reset before the base teardown, so nothing from this fixture
    // outlives the host session.
    SetEffectDialogRunner(nullptr);
    Person() = nullptr;
    HostSession::TearDown();
  }
  // A selected square of side 100 with its lower left corner at the origin.
  quillhost::ArtId Square() { return addPath(std::vector<AIRealPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true); }
  // A path with one instance of `effect` holding `entries`.
  AILiveEffectParameters Instance(const char* effect, quillhost::EffectDictionary entries = {}) {
    // Each call makes a fresh square and gives it exactly one instance, so index 0 in both the
    // dictionary handle and Entries() refers to this instance.
    source_ = Square();
    doc().edit(source_)->effects.push_back(quillhost::EffectInstance{effect, std::move(entries)});
    return host().effects().instanceDictionary(source_, 0);
  }
  // This is valid only after Instance() has set source_; it reads the parameters the instance
  // holds now, not a copy taken earlier.
  const quillhost::EffectDictionary& Entries() { return doc().find(source_)->effects[0].parameters; }

  // Declaration order matters: store_ takes settings_ and presetHost_ by reference, and members
  // are constructed in declaration order, so both must come first.
  SettingsState settings_;
  SuitePresetHost presetHost_{nullptr};
  PresetStore store_{settings_, presetHost_};
  quillhost::ArtId source_ = quillhost::kNoArt;
};

// ---- Fields: what typing, leaving and spinning leave in the record.

TEST_F(EffectDialogTest, SmartRoundFieldsClampParseAndStep) {
  // Each case starts from a fresh factory record (nLength 7.2, angle 170 degrees), so the expected
  // values are relative to it. For example, "1 in" is 72 points, and a 0.1 step up from 7.2 gives
  // 7.3.
  struct Case {
    const char* name;
    std::function<void(ui::HeadlessBackend&)> act;
    double nLength;
    double effectiveAngleDeg;
  };
  // The cases show the ranges: length is clamped to 0..16383 and angle to 1..180 degrees.
  // Unparsable text leaves the previous 7.2 untouched.
  const Case cases[] = {
      {"a length in points", [](auto& p) { p.TypeAndLeave(kSrConvexEdit, "10 pt"); }, 10, 170},
      {"a length in another unit", [](auto& p) { p.TypeAndLeave(kSrConvexEdit, "1 in"); }, 72, 170},
      {"a length above the range", [](auto& p) { p.TypeAndLeave(kSrConvexEdit, "20000"); }, 16383, 170},
      {"a negative length", [](auto& p) { p.TypeAndLeave(kSrConvexEdit, "-3"); }, 0, 170},
      {"text that is no length", [](auto& p) { p.TypeAndLeave(kSrConvexEdit, "abc"); }, 7.2, 170},
      {"a spin with step 0.1", [](auto& p) { p.ClickSpin(kSrConvexSpin, true); }, 7.3, 170},
      {"a spin with step 1.0",
       [](auto& p) {
         // The step radio buttons have consecutive ids. kSrStep1 selects a step of 1.0, so
         // spinning down gives 7.2 - 1 = 6.2. kSrStep1 + 2 selects 0.01, so spinning up gives
         // 7.21.
         p.Click(kSrStep1);
         p.ClickSpin(kSrConvexSpin, false);
       },
       6.2, 170},
      {"a spin with step 0.01",
       [](auto& p) {
         p.Click(kSrStep1 + 2);
         p.ClickSpin(kSrConvexSpin, true);
       },
       7.21, 170},
      {"an angle", [](auto& p) { p.TypeAndLeave(kSrAngleEdit, "90"); }, 7.2, 90},
      {"an angle above 180", [](auto& p) { p.TypeAndLeave(kSrAngleEdit, "400"); }, 7.2, 180},
      {"an angle below 1", [](auto& p) { p.TypeAndLeave(kSrAngleEdit, "0"); }, 7.2, 1},
      {"an angle's spin steps one degree", [](auto& p) { p.ClickSpin(kSrAngleSpin, false); }, 7.2, 169},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller and dialog per case keeps one case's gestures from leaking into the next
    // case's expected values.
    SmartRoundEffectCtrlr ctrlr(store_);
    SmartRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    c.act(dialog.bridge().backend());
    EXPECT_NEAR(ctrlr.params().nLength, c.nLength, 1e-9);
    EXPECT_NEAR(ctrlr.params().effectiveAngle, c.effectiveAngleDeg * kDeg, 1e-9);
    // The field shows what the record holds.
    EXPECT_EQ(dialog.window().Text(kSrAngleEdit), PlainNumber(c.effectiveAngleDeg, 3));
  }
}

// With the ratio box on, typing a convex length rescales the concave length by the old ratio: 10 ×
// 3.6 / 7.2 = 5. From a convex length of 0 the concave length becomes 0. With the ratio box off or
// the concave side off, 3.6 stays.
TEST_F(EffectDialogTest, TheConcaveLengthKeepsItsRatioWhenAsked) {
  struct Case {
    const char* name;
    double nBefore, uBefore;
    bool ratio, concaveOn;
    const char* typed;
    double uAfter;
  };
  const Case cases[] = {
      {"ratio kept", 7.2, 3.6, true, true, "10", 5},
      {"from zero the ratio is zero", 0, 3.6, true, true, "10", 0},
      {"without the ratio box", 7.2, 3.6, false, true, "10", 3.6},
      {"with the concave side off", 7.2, 3.6, true, false, "10", 3.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both round dialogs must keep the same ratio rule, so every case runs once in each.
    for (bool offset : {false, true}) {
      SCOPED_TRACE(offset ? "offset round" : "smart round");
      if (offset) {
        OffsetRoundEffectCtrlr ctrlr(store_);
        auto& p = ctrlr.params();
        // The record is set before the dialog is constructed, so Initialise shows these values and
        // the typed text is compared against them.
        p.nLength = c.nBefore, p.uLength = c.uBefore, p.constantRatio_f = c.ratio, p.uLength_f = c.concaveOn;
        OffsetRoundDialogController dialog(ctrlr);
        dialog.Initialise();
        dialog.bridge().backend().TypeAndLeave(kOrConvexEdit, c.typed);
        EXPECT_NEAR(p.uLength, c.uAfter, 1e-9);
      } else {
        SmartRoundEffectCtrlr ctrlr(store_);
        auto& p = ctrlr.params();
        p.nLength = c.nBefore, p.uLength = c.uBefore, p.constantRatio_f = c.ratio, p.uLength_f = c.concaveOn;
        SmartRoundDialogController dialog(ctrlr);
        dialog.Initialise();
        dialog.bridge().backend().TypeAndLeave(kSrConvexEdit, c.typed);
        EXPECT_NEAR(p.uLength, c.uAfter, 1e-9);
      }
    }
  }
}

// ---- The rules that enable, disable and uncheck.

TEST_F(EffectDialogTest, ModesDisableWhatTheyCannotUse) {
  {
    SCOPED_TRACE("smart round, selected corners");
    SmartRoundEffectCtrlr ctrlr(store_);
    // The record asks for unite, but selected-corners mode must still show the box unchecked and
    // disabled. The title and help topic switch to the selected-corners variant.
    ctrlr.params().selectedCornersOnly = 1;
    ctrlr.params().uniteCompPath_f = 1;
    SmartRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    EXPECT_FALSE(dialog.window().Checked(kSrUniteCheck));
    EXPECT_FALSE(dialog.window().Enabled(kSrUniteCheck));
    EXPECT_EQ(dialog.window().Title(), "Quillmorph3: スマートに角丸め（選択角） フィルター");
    EXPECT_EQ(dialog.HelpTopic(), "filter_smartround_sc");
  }
  {
    SCOPED_TRACE("offset round, high speed");
    OffsetRoundEffectCtrlr ctrlr(store_);
    auto& p = ctrlr.params();
    // High-speed mode must override all four flags that are set to 1 here: unite and the three
    // random boxes end unchecked and disabled, while the convex length itself stays editable.
    p.highSpeedMode_f = 1;
    p.nLenRnd_f = p.uLenRnd_f = p.shrinkRnd_f = p.shrink_f = 1;
    OffsetRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    const ui::Window& w = dialog.window();
    for (int id : {kOrUniteCheck, kOrConvexRandomCheck, kOrConcaveRandomCheck, kOrShrinkRandomCheck}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(w.Checked(id));
      EXPECT_FALSE(w.Enabled(id));
    }
    for (int id : {kOrConvexRandomEdit, kOrConvexRandomSlider, kOrShrinkRandomEdit, kOrShrinkRandomSlider})
      EXPECT_FALSE(w.Enabled(id)) << id;
    EXPECT_TRUE(w.Enabled(kOrConvexEdit));
    EXPECT_EQ(w.Text(kEffectNote), kHighSpeedNote);
    // In filter mode the OK button keeps its plain caption; compare kLiveEffectOkCaption in the
    // live-effect edit below.
    EXPECT_EQ(w.Text(ui::kIdOk), "OK");
    EXPECT_EQ(w.Title(), "Quillmorph3: 強い墨だまり・かすれ（高速モード） フィルター");
  }
  {
    SCOPED_TRACE("offset round, the boxes enable their rows");
    OffsetRoundEffectCtrlr ctrlr(store_);
    auto& p = ctrlr.params();
    // Convex on with random off: the random box can be clicked, but its value row stays disabled
    // until the box is checked.
    p.nLength_f = 1, p.nLenRnd_f = 0;
    OffsetRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    const ui::Window& w = dialog.window();
    auto& person = dialog.bridge().backend();
    EXPECT_TRUE(w.Enabled(kOrConvexRandomCheck));
    EXPECT_FALSE(w.Enabled(kOrConvexRandomEdit));
    person.Click(kOrConvexRandomCheck);
    EXPECT_EQ(p.nLenRnd_f, 1);
    EXPECT_TRUE(w.Enabled(kOrConvexRandomEdit));
    EXPECT_TRUE(w.Enabled(kOrConvexRandomSlider));
    // Unchecking the convex box disables its whole row, including the random box and its value
    // controls, even though the random flag was just set.
    person.Click(kOrConvexCheck);
    EXPECT_EQ(p.nLength_f, 0);
    for (int id : {kOrConvexEdit, kOrConvexSpin, kOrConvexRandomCheck, kOrConvexRandomEdit, kOrConvexRandomSlider})
      EXPECT_FALSE(w.Enabled(id)) << id;
  }
}

// ---- Blow's own controls.

TEST_F(EffectDialogTest, BlowKeepsAHeadOrATailAndTurnsItsDirection) {
  BlowEffectCtrlr ctrlr(store_);
  auto& p = ctrlr.params();
  // Only the tail is on, so unchecking it is the case that would leave neither end.
  p.head_f = 0, p.tail_f = 1, p.direction = 30 * kDeg;
  BlowDialogController dialog(ctrlr);
  dialog.Initialise();
  auto& person = dialog.bridge().backend();
  const ui::Window& w = dialog.window();

  // Clicking tail off would leave neither end on, so the dialog switches the head on instead.
  person.Click(kBlTailCheck);  // would leave neither
  EXPECT_EQ(p.tail_f, 0);
  EXPECT_EQ(p.head_f, 1);
  EXPECT_TRUE(w.Checked(kBlHeadCheck));

  struct Step {
    const char* name;
    std::function<void()> act;
    double directionDeg;
  };
  // The steps run in order on one controller, each starting from the previous direction. Mirror
  // gives 180 - d, wrapped into the range: -30 becomes 210, which wraps to -150. After typing -10,
  // mirror gives 190, which wraps to -170. Typed values are clamped, not wrapped, so 270 becomes
  // 180.
  const Step steps[] = {
      {"negate", [&] { person.Click(kBlNegateButton); }, -30},
      {"mirror", [&] { person.Click(kBlMirrorButton); }, -150},
      {"mirror above 180 wraps", [&] {
         person.TypeAndLeave(kBlDirectionEdit, "-10");
         person.Click(kBlMirrorButton);
       }, 190 - 360},
      {"typed beyond the range", [&] { person.TypeAndLeave(kBlDirectionEdit, "270"); }, 180},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_NEAR(p.direction, s.directionDeg * kDeg, 1e-9);
    // The dial holds whole degrees, so its position is the direction rounded to the nearest
    // degree.
    EXPECT_EQ(w.Position(kBlDirectionDial), static_cast<int>(std::round(s.directionDeg)));
  }

  // A slider writes its position as typed text; the field and the record follow.
  person.Drag(kBlDensitySlider, {{0, 5}, {w.ControlRect(kBlDensitySlider).right - w.ControlRect(kBlDensitySlider).left - 1, 5}});
  // A drag to the last pixel of the slider sets the record to the slider's position, and the field
  // shows the same number formatted to three places.
  EXPECT_EQ(p.density, w.Position(kBlDensitySlider));
  EXPECT_EQ(w.Text(kBlDensityEdit), PlainNumber(p.density, 3));
  // Unevenness is typed as a percentage and stored as a fraction: 37.5 becomes 0.375. The slider
  // position is rounded, so it shows 38.
  person.TypeAndLeave(kBlUnevenEdit, "37.5");
  EXPECT_DOUBLE_EQ(p.uneven, 0.375);
  EXPECT_EQ(w.Position(kBlUnevenSlider), 38);
}

// ---- The shared controls.

TEST_F(EffectDialogTest, FactorySettingsFromThePopUpOrResetRefreshEveryControl) {
  struct Case {
    const char* name;
    std::function<void(ui::HeadlessBackend&)> act;
  };
  // Both gestures must give the same result: the pop-up's first item and the reset button each
  // load the factory record and refresh every control.
  const Case cases[] = {
      {"pop-up", [](auto& p) {
         p.Click(kEffectPresetButton);
         p.Choose(kEffectPresetMenu, 0);  // "初期設定"
       }},
      {"reset", [](auto& p) { p.Click(kEffectResetButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffsetRoundEffectCtrlr ctrlr(store_);
    auto& p = ctrlr.params();
    // Values that differ from the factory record make a missing refresh visible in both the record
    // and the controls.
    p.nLength = 5, p.shrink_f = 1, p.shrink = -2, p.spinDelta = 0, p.nLenUneven = 0.1;
    // The mode belongs to the command that opened the dialog, so factory settings must keep it
    // rather than reset it to the factory value.
    p.highSpeedMode_f = 1;  // what the command set stays
    OffsetRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    const ui::Window& w = dialog.window();
    EXPECT_FALSE(w.Visible(kEffectPresetMenu));
    c.act(dialog.bridge().backend());
    // A default-constructed record serves as the factory reference the dialog is expected to
    // match.
    const OffsetRoundParams factory;
    EXPECT_EQ(p.nLength, factory.nLength);
    EXPECT_EQ(p.shrink_f, factory.shrink_f);
    EXPECT_EQ(p.spinDelta, factory.spinDelta);
    EXPECT_EQ(p.highSpeedMode_f, 1);
    // The length field formats the value in the document's ruler units, so the expected text is
    // built the same way rather than written out.
    EXPECT_EQ(w.Text(kOrConvexEdit), FormatLengthText(factory.nLength, DocumentRulerUnits()));
    EXPECT_FALSE(w.Checked(kOrShrinkCheck));
    EXPECT_FALSE(w.Enabled(kOrShrinkEdit));
    // The step radio buttons are indexed by spinDelta from kOrStep1, so the factory step's button
    // must be the checked one.
    EXPECT_TRUE(w.Checked(kOrStep1 + factory.spinDelta));
    EXPECT_EQ(w.Text(kOrConvexRandomEdit), "50");
    EXPECT_FALSE(w.Visible(kEffectPresetMenu));
  }
}

TEST_F(EffectDialogTest, ThePopUpListsItsCommandsAndSeparatorsDoNothing) {
  SmartRoundEffectCtrlr ctrlr(store_);
  ctrlr.params().nLength = 3;
  SmartRoundDialogController dialog(ctrlr);
  dialog.Initialise();
  const std::vector<std::string> items = dialog.window().Items(kEffectPresetMenu);
  // Items shown as "-" are separators in the pop-up list.
  EXPECT_EQ(items, (std::vector<std::string>{"初期設定", "-", "プリセットを編集...", "-", "-", "このプラグインについて..."}));
  auto& person = dialog.bridge().backend();
  person.Click(kEffectPresetButton);
  // Index 1 is a separator: choosing it changes nothing (nLength stays 3), but the menu still
  // closes.
  person.Choose(kEffectPresetMenu, 1);
  EXPECT_EQ(ctrlr.params().nLength, 3);
  EXPECT_FALSE(dialog.window().Visible(kEffectPresetMenu));
  // The store's target goes back to whoever had it once the dialog closes.
  EXPECT_EQ(store_.Target(), &ctrlr);
}

TEST_F(EffectDialogTest, TheStoreTargetReturnsWhenTheDialogCloses) {
  // Another controller holds the store's target before the dialog opens, so the test can see the
  // target handed back.
  SmartRoundEffectCtrlr panelOwner(store_);
  store_.SetTarget(&panelOwner);
  OffsetRoundEffectCtrlr ctrlr(store_);
  {
    // The dialog lives only inside this block, so its destructor runs at the closing brace. That
    // is where the target and dialogView() must be restored.
    OffsetRoundDialogController dialog(ctrlr);
    dialog.Initialise();
    EXPECT_EQ(store_.Target(), &ctrlr);
    EXPECT_EQ(ctrlr.dialogView(), &dialog);
  }
  EXPECT_EQ(store_.Target(), &panelOwner);
  EXPECT_EQ(ctrlr.dialogView(), nullptr);
}

// A stored position is used only when the whole client area fits on screen. Otherwise the dialog
// is centred, for example at ((screenW - width) / 2, (screenH - height) / 2). The "none stored"
// value of -1000, -1000 falls under the same off-screen rule.
TEST_F(EffectDialogTest, ThePositionIsKeptOnScreenAndRemembered) {
  std::int32_t screenW = 0, screenH = 0;
  Suites().user->GetScreenSize(&screenW, &screenH);
  struct Case {
    const char* name;
    AIPoint stored;
    bool kept;
  };
  const Case cases[] = {
      {"none stored", {-1000, -1000}, false},
      {"on screen", {40, 60}, true},
      {"left of the screen", {-5, 60}, false},
      {"beyond the right edge", {screenW - 10, 60}, false},
      {"below the screen", {40, screenH + 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmartRoundEffectCtrlr ctrlr(store_);
    ctrlr.setDialogLocation(c.stored);
    SmartRoundDialogController dialog(ctrlr);
    // The size is read before Initialise so that the expected centre does not depend on where the
    // dialog ends up.
    const int width = dialog.window().ClientSize().width;
    const int height = dialog.window().ClientSize().height;
    dialog.Initialise();
    const ui::Point at = *dialog.window().ScreenPosition();
    if (c.kept) {
      EXPECT_EQ(at.x, c.stored.h);
      EXPECT_EQ(at.y, c.stored.v);
    } else {
      EXPECT_EQ(at.x, (screenW - width) / 2);
      EXPECT_EQ(at.y, (screenH - height) / 2);
    }
    // After a move the person cancels, and the new location is still kept, so the position is
    // remembered whatever button closes the dialog.
    dialog.window().MoveTo({123, 45});
    dialog.bridge().backend().Click(ui::kIdCancel);
    EXPECT_EQ(ctrlr.dialogLocation().h, 123);
    EXPECT_EQ(ctrlr.dialogLocation().v, 45);
  }
}

TEST_F(EffectDialogTest, TheEdgeButtonTogglesAndTheOpeningStateReturns) {
  const AIDocumentViewSuite& view = *Suites().documentView;
  auto edges = [&] {
    AIBoolean shown = 0;
    // A null view is passed here, as elsewhere in this test, for both reading and setting edge
    // visibility.
    view.IsArtEdgesShown(nullptr, &shown);
    return shown != 0;
  };
  for (bool atOpen : {true, false}) {
    SCOPED_TRACE(atOpen ? "edges shown" : "edges hidden");
    // Both opening states are tried, because the caption and the restore must follow whatever
    // state the dialog found.
    view.SetShowArtEdges(nullptr, atOpen);
    BlowEffectCtrlr ctrlr(store_);
    BlowDialogController dialog(ctrlr);
    dialog.Initialise();
    const ui::Window& w = dialog.window();
    // The caption names the action the button would take, so it reads "hide" while edges are
    // shown.
    EXPECT_EQ(w.Text(kEffectEdgeButton), atOpen ? kEdgeHideCaption : kEdgeShowCaption);
    dialog.bridge().backend().Click(kEffectEdgeButton);
    EXPECT_EQ(edges(), !atOpen);
    EXPECT_EQ(w.Text(kEffectEdgeButton), atOpen ? kEdgeShowCaption : kEdgeHideCaption);
    dialog.bridge().backend().Click(ui::kIdOk);
    // Closing with OK puts edge visibility back to the state found at open, whatever the person
    // toggled in between.
    EXPECT_EQ(edges(), atOpen);
  }
}

TEST_F(EffectDialogTest, TheHelpButtonFoldsThePaneOutAndBack) {
  // Only the third service is given; it supplies the help folder, and the pane text is that folder
  // joined with the effect's page name.
  SetEffectDialogServices({nullptr, nullptr, [] { return std::string("/plugins/Quillmorph3_Help/"); }});
  BlowEffectCtrlr ctrlr(store_);
  BlowDialogController dialog(ctrlr);
  dialog.Initialise();
  const ui::Window& w = dialog.window();
  // The dialog opens collapsed with the help pane hidden, and each click on the help button
  // switches between the two widths.
  EXPECT_EQ(w.ClientSize().width, dialog.CollapsedWidth());
  EXPECT_LT(dialog.CollapsedWidth(), dialog.ExpandedWidth());
  EXPECT_FALSE(w.Visible(kEffectHelpPane));
  dialog.bridge().backend().Click(kEffectHelpButton);
  EXPECT_EQ(w.ClientSize().width, dialog.ExpandedWidth());
  EXPECT_TRUE(w.Visible(kEffectHelpPane));
  EXPECT_EQ(w.Text(kEffectHelpPane), "/plugins/Quillmorph3_Help/effect_blowing.html");
  dialog.bridge().backend().Click(kEffectHelpButton);
  EXPECT_EQ(w.ClientSize().width, dialog.CollapsedWidth());
  EXPECT_FALSE(w.Visible(kEffectHelpPane));
  // The services are reset so that later tests do not inherit the help folder.
  SetEffectDialogServices({});
}

// ---- Previews in filter mode: the document shows the edited record.

TEST_F(EffectDialogTest, UncheckingPreviewStopsPreviewsAndKeepsTheLastOne) {
  const quillhost::ArtId square = Square();
  AIFilterMessage m{};
  quillhost::Host::SequenceScope message(host());
  SmartRoundEffectCtrlr ctrlr(store_);
  std::size_t anchorsWhenStopped = 0;
  // The square starts with 4 segments. Rounding with convex 10 splits each corner and gives 8.
  // Once preview is unchecked, further edits no longer reach the document, so the count stays at
  // 8.
  Person() = [&](EffectDialogController& dialog) {
    auto& person = dialog.bridge().backend();
    person.TypeAndLeave(kSrConvexEdit, "0");
    person.TypeAndLeave(kSrConcaveEdit, "0");
    // Nothing rounded: the square as it was.
    EXPECT_EQ(segments(square).size(), 4u);
    person.TypeAndLeave(kSrConvexEdit, "10");
    EXPECT_EQ(segments(square).size(), 8u);
    person.Click(kEffectPreviewCheck);
    EXPECT_FALSE(ctrlr.previewOn());
    person.TypeAndLeave(kSrConvexEdit, "0");
    anchorsWhenStopped = segments(square).size();
    person.Click(ui::kIdCancel);
  };
  // Cancel reports kCanceledErr, removes the preview, and puts the record back to factory values.
  EXPECT_EQ(ctrlr.RunFilterDialog(&m), kCanceledErr);
  EXPECT_EQ(anchorsWhenStopped, 8u);
  // Cancel takes the previews back and the record with them.
  EXPECT_EQ(segments(square).size(), 4u);
  EXPECT_EQ(ctrlr.params().nLength, SmartRoundParams{}.nLength);
}

// The high-speed dialog keeps the art it opened on: each preview offsets
// that art again (the host's command replaces what it offsets), and the
// list goes with the dialog.
TEST_F(EffectDialogTest, TheHighSpeedDialogPreviewsFromTheArtItOpenedOn) {
  Square();
  AIFilterMessage m{};
  quillhost::Host::SequenceScope message(host());
  OffsetRoundEffectCtrlr ctrlr(store_);
  std::vector<std::size_t> listed;
  std::vector<std::size_t> artAfterPreview;
  Person() = [&](EffectDialogController& dialog) {
    auto& person = dialog.bridge().backend();
    // Each pass toggles the shrink box and, if that left it off, clicks it on again. So every pass
    // previews once with shrink on and the typed value.
    for (const char* shrink : {"-1", "-2", "-2.5"}) {
      person.Click(kOrShrinkCheck);
      if (!ctrlr.params().shrink_f) person.Click(kOrShrinkCheck);
      person.TypeAndLeave(kOrShrinkEdit, shrink);
      // Each pass records the size of the selection list kept for the dialog and the number of
      // top-level art objects, so a preview that offset an earlier preview would show up in these
      // counts.
      listed.push_back(ctrlr.highSpeedSelection().size());
      artAfterPreview.push_back(doc().topLevelArt().size());
    }
    person.Click(ui::kIdOk);
  };
  // After OK the selection list is emptied, and the last typed shrink, -2.5, stays in the record.
  EXPECT_EQ(ctrlr.RunHighSpeedFilterDialog(&m), kNoErr);
  EXPECT_EQ(listed, (std::vector<std::size_t>{1, 1, 1}));
  // One offset outline each time, never an outline of an earlier preview.
  EXPECT_EQ(artAfterPreview, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_TRUE(ctrlr.highSpeedSelection().empty());
  EXPECT_DOUBLE_EQ(ctrlr.params().shrink, -2.5);
}

// ---- A live-effect edit, end to end.

TEST_F(EffectDialogTest, AnEditKeepsWhatThePersonSawAndCancelLeavesTheInstance) {
  // The value 4 is used for both nLength and uLength in every instance. The spin case shows a step
  // of 1.0 when "spinDelta" is absent: 4 + 1 = 5.
  quillhost::DictValue real;
  real.real = 4;
  struct Case {
    const char* name;
    std::function<void(ui::HeadlessBackend&)> act;
    ASErr answer;
    double nLength;  // in the instance afterwards
  };
  const Case cases[] = {
      {"type, leave, OK", [](auto& p) {
         p.TypeAndLeave(kSrConvexEdit, "12");
         p.Click(ui::kIdOk);
       }, kNoErr, 12},
      // Enter clicks OK with the focus still in the field.
      {"type, Enter", [](auto& p) {
         p.Type(kSrConvexEdit, "13");
         p.Press(ui::Key::Enter);
       }, kNoErr, 13},
      // A dictionary without "spinDelta" steps by 1.0.
      {"spin, OK", [](auto& p) {
         p.ClickSpin(kSrConvexSpin, true);
         p.Click(ui::kIdOk);
       }, kNoErr, 5},
      {"type, leave, cancel", [](auto& p) {
         p.TypeAndLeave(kSrConvexEdit, "12");
         p.Click(ui::kIdCancel);
       }, kCanceledErr, 4},
      {"type, Escape", [](auto& p) {
         p.Type(kSrConvexEdit, "12");
         p.Press(ui::Key::Escape);
       }, kCanceledErr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AILiveEffectMessage m{};
    // Each case gets a new square and instance, and the dictionary is copied before the edit so
    // cancel can be compared with it.
    m.parameters = Instance("Quill Morph", {{"nLength", real}, {"uLength", real}});
    const quillhost::EffectDictionary before = Entries();
    quillhost::Host::SequenceScope message(host());
    SmartRoundEffectCtrlr ctrlr(store_);
    Person() = [&](EffectDialogController& dialog) {
      const ui::Window& w = dialog.window();
      EXPECT_EQ(w.Text(ui::kIdOk), kLiveEffectOkCaption);
      EXPECT_EQ(w.Text(kEffectNote), kLiveEffectNote);
      EXPECT_EQ(w.Title(), "Quillmorph3: スマートに角丸め 効果");
      c.act(dialog.bridge().backend());
    };
    // On OK the typed length reaches the instance and preview_f is written false. On cancel or
    // Escape the instance is unchanged and the record still holds 4, as read from the dictionary.
    EXPECT_EQ(ctrlr.EditParameters(&m), c.answer);
    if (c.answer == kNoErr) {
      EXPECT_NEAR(Entries().at("nLength").real, c.nLength, 1e-9);
      EXPECT_FALSE(Entries().at("preview_f").boolean);
    } else {
      EXPECT_EQ(Entries(), before);
      EXPECT_EQ(ctrlr.params().nLength, 4);
    }
  }
}

TEST_F(EffectDialogTest, TemplatesAreSoundAndCarryTheSharedControls) {
  ui::TemplateRegistry registry;
  EXPECT_TRUE(AddEffectDialogs(registry));
  // A second registration into the same registry fails because the template ids are already
  // registered.
  EXPECT_FALSE(AddEffectDialogs(registry));  // the numbers are taken now
  for (int id : {kSmartRoundDialogId, kOffsetRoundDialogId, kBlowDialogId}) {
    SCOPED_TRACE(id);
    const ui::DialogTemplate* t = registry.Find(id);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(ui::ValidateTemplate(*t).empty());
    for (int shared : {kEffectPreviewCheck, kEffectEdgeButton, kEffectPresetButton, kEffectResetButton,
                       kEffectHelpButton, kEffectNote, kEffectSeparator, kEffectHelpPane, kEffectPresetMenu, ui::kIdOk,
                       ui::kIdCancel})
      EXPECT_NE(t->Find(shared), nullptr) << shared;
    // Everything of the effect lies left of the separator.
    const int separatorLeft = t->Find(kEffectSeparator)->rect.left;
    // Apart from the help pane and the separator itself, every control's right edge must lie at or
    // left of the separator.
    for (const ui::ControlTemplate& c : t->controls) {
      if (c.id != kEffectHelpPane && c.id != kEffectSeparator) {
        EXPECT_LE(c.rect.right, separatorLeft) << c.id;
      }
    }
  }
}

}  // namespace
}  // namespace qm
