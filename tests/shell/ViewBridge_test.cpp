// A view attached to a host panel through the bridge: script commands reach
// the window as a person's input, refusals change nothing, and the dump shows
// the controls.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "core/PanelViews.h"
#include "hostapi/ViewBridge.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "support/HostSession.h"
#include "ui/DialogTemplate.h"
#include "ui/Json.h"

namespace {

using qm::ui::kIdOk;
using qm::ui::MessageKind;

// Control ids in TestView; scripts address controls by these numbers, for example "spin 11".
enum : int { kEdit = 10, kSpin = 11, kCheck = 12, kRadioA = 13, kRadioB = 14, kOff = 15, kCombo = 16 };

// A 200 by 120 view: an edit box holding "5", a spin bound to it over 0 to 10, a check box, two
// radios with A checked, a disabled check box, a three-item combo at index 0 and a default OK
// button.
qm::ui::DialogTemplate TestView() {
  using namespace qm::ui;
  DialogTemplate dialog;
  dialog.id = 900;
  dialog.title = "Test view";
  dialog.size = {200, 120};
  dialog.controls = {EditBox(kEdit, RectAt(0, 0, 50, 20), "5"),
                     Spin(kSpin, RectAt(50, 0, 12, 20), kEdit, 0, 10),
                     CheckBox(kCheck, "Flag", RectAt(0, 24, 80, 16)),
                     RadioButton(kRadioA, "A", RectAt(0, 44, 40, 16), true, true),
                     RadioButton(kRadioB, "B", RectAt(40, 44, 40, 16)),
                     CheckBox(kOff, "Off", RectAt(0, 64, 80, 16)),
                     ComboBox(kCombo, RectAt(0, 84, 80, 20), {"one", "two", "three"}, 0),
                     PushButton(kIdOk, "OK", RectAt(120, 90, 60, 20), kDefaultButton)};
  // The disabled control lets refusal tests get the disabled-control error.
  dialog.Find(kOff)->enabled = false;
  return dialog;
}

class ViewBridgeTest : public HostSession {
 protected:
  // Each test starts with one shown panel and the test view attached to it.
  void SetUp() override {
    HostSession::SetUp();
    panel_ = AddPanel("viewPanel", true);
    bridge_.emplace(TestView());
    ASSERT_EQ(bridge_->Attach(panel_), qm::kNoErr);
  }
  // The bridge is destroyed first, so it detaches while the host session is still set up.
  void TearDown() override {
    bridge_.reset();
    HostSession::TearDown();
  }

  // Adds a panel record straight into the host UI state under the next panel number, using the
  // identifier as the title, and returns its handle.
  AIPanelRef AddPanel(const std::string& identifier, bool shown) {
    quillhost::UiState& ui = host().ui();
    const std::uintptr_t id = ui.nextPanel++;
    quillhost::PanelRecord& record = ui.panels[id];
    record.identifier = identifier;
    record.title = identifier;
    record.shown = shown;
    return ui.handleOf(record);
  }

  // Runs a script against the host and discards its output; answers nullopt on success, otherwise
  // the error.
  std::optional<quillhost::ScriptError> Play(const std::string& script) {
    std::ostringstream out;
    return quillhost::ScriptPlayer(host(), out).play(script);
  }

  // The toolkit messages the bridge's backend has delivered to the window.
  const std::vector<qm::ui::Message>& Messages() { return bridge_->backend().Messages(); }

  AIPanelRef panel_ = nullptr;
  std::optional<qm::ViewBridge> bridge_;
};

TEST_F(ViewBridgeTest, EachCommandReachesTheViewAsItsToolkitMessage) {
  struct Case {
    const char* name;
    const char* script;
    MessageKind kind;  // of the last message delivered
    int controlId;
    int value;
  };
  // Messages keep the script's value: "choose 16 2" selects index 2 and spins carry their step of
  // +1 or -1.
  const Case cases[] = {
      {"type commits on leaving", "type 10 7.5", MessageKind::EditCommit, kEdit, 0},
      {"spin up", "spin 11 +1", MessageKind::SpinDelta, kSpin, 1},
      {"spin down", "spin 11 -1", MessageKind::SpinDelta, kSpin, -1},
      {"click", "click 1", MessageKind::Command, kIdOk, 0},
      {"check on", "check 12 on", MessageKind::Command, kCheck, 0},
      {"radio", "check 14 on", MessageKind::Command, kRadioB, 0},
      {"choose", "choose 16 2", MessageKind::SelectionChange, kCombo, 2},
      {"key escape", "key escape", MessageKind::Command, qm::ui::kIdCancel, 0},
      {"named panel", "click 12 panel=viewPanel", MessageKind::Command, kCheck, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only each case's own messages are checked.
    bridge_->backend().ClearMessages();
    EXPECT_EQ(Play(c.script), std::nullopt);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().kind, c.kind);
    EXPECT_EQ(Messages().back().controlId, c.controlId);
    EXPECT_EQ(Messages().back().value, c.value);
  }
  // State after all cases: the edit holds "7.5", radio B is checked, the combo is at index 2 and
  // the check box is off because "check 12 on" was followed by a click on it.
  const qm::ui::Window& window = bridge_->window();
  EXPECT_EQ(window.Text(kEdit), "7.5");
  EXPECT_EQ(window.CheckedRadio(kRadioA), kRadioB);
  EXPECT_EQ(window.SelectedIndex(kCombo), 2);
  EXPECT_FALSE(window.Checked(kCheck));  // checked, then clicked off again
}

// Typing delivers EditChange before the closing commit, and focus leaves the edit box (0).
TEST_F(ViewBridgeTest, TypingDeliversTheChangeBeforeTheCommit) {
  EXPECT_EQ(Play("type 10 \"3\""), std::nullopt);
  ASSERT_GE(Messages().size(), 2u);
  EXPECT_EQ(Messages()[Messages().size() - 2].kind, MessageKind::EditChange);
  EXPECT_EQ(bridge_->window().Focus(), 0);
}

// "keys shift" holds Shift for the following key, so the Tab key-down carries kShift.
TEST_F(ViewBridgeTest, KeysCarryTheHeldModifiers) {
  EXPECT_EQ(Play("keys shift\nkey tab"), std::nullopt);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().front().kind, MessageKind::KeyDown);
  EXPECT_EQ(Messages().front().key, qm::ui::Key::Tab);
  EXPECT_EQ(Messages().front().modifiers, qm::ui::kShift);
}

TEST_F(ViewBridgeTest, RefusedActionsAnswerTheirCodeAndChangeNothing) {
  struct Case {
    const char* name;
    TGLViewAction action;
    ASErr code;
  };
  // Unknown and disabled controls, actions of the wrong kind for a control, absent text or key
  // names, a zero spin, a check value of 2, combo indices outside 0 to 2 and an unknown action
  // kind 42.
  const Case cases[] = {
      {"unknown control", {kTGLViewClick, 99, 0, nullptr}, qm::kTGLViewUnknownControlErr},
      {"disabled control", {kTGLViewClick, kOff, 0, nullptr}, qm::kTGLViewDisabledControlErr},
      {"disabled check", {kTGLViewCheck, kOff, 1, nullptr}, qm::kTGLViewDisabledControlErr},
      {"type into a check box", {kTGLViewType, kCheck, 0, "x"}, qm::kBadParameterErr},
      {"type without text", {kTGLViewType, kEdit, 0, nullptr}, qm::kBadParameterErr},
      {"spin an edit", {kTGLViewSpin, kEdit, 1, nullptr}, qm::kBadParameterErr},
      {"spin by nothing", {kTGLViewSpin, kSpin, 0, nullptr}, qm::kBadParameterErr},
      {"check a push button", {kTGLViewCheck, kIdOk, 1, nullptr}, qm::kBadParameterErr},
      {"check to two", {kTGLViewCheck, kCheck, 2, nullptr}, qm::kBadParameterErr},
      {"choose past the end", {kTGLViewChoose, kCombo, 3, nullptr}, qm::kBadParameterErr},
      {"choose before the start", {kTGLViewChoose, kCombo, -1, nullptr}, qm::kBadParameterErr},
      {"unknown key", {kTGLViewKey, 0, 0, "hyper"}, qm::kBadParameterErr},
      {"key without a name", {kTGLViewKey, 0, 0, nullptr}, qm::kBadParameterErr},
      {"unknown kind", {42, kCheck, 0, nullptr}, qm::kBadParameterErr},
  };
  // A JSON snapshot of the window, compared after each refusal to show nothing changed.
  const std::string before = qm::ui::ToJson(bridge_->window());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls through the bridge's callback table with the bridge as context, as the host would.
    EXPECT_EQ(qm::ViewBridge::Callbacks().Act(&*bridge_, &c.action), c.code);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(qm::ui::ToJson(bridge_->window()), before);
  }
  // A null action is refused.
  EXPECT_EQ(bridge_->Act(nullptr), qm::kBadParameterErr);
}

TEST_F(ViewBridgeTest, ARefusedCommandStopsTheScriptWithTheCode) {
  const auto error = Play("click 99");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 1);
  // The script error names the refusal's code; unknown and disabled controls give different codes,
  // and nothing reaches the view.
  EXPECT_NE(error->message.find("'!ctl'"), std::string::npos) << error->message;
  const auto disabled = Play("check 15 on");
  ASSERT_TRUE(disabled.has_value());
  EXPECT_NE(disabled->message.find("'-ctl'"), std::string::npos) << disabled->message;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewBridgeTest, ScriptsFindTheOneShownView) {
  struct Case {
    const char* name;
    const char* script;
    bool ok;
  };
  // A second view, hidden at first.
  const AIPanelRef other = AddPanel("otherPanel", false);
  // A second view on a hidden panel; the cases run in order and each sees the panel state left by
  // the ones before.
  qm::ViewBridge second(TestView());
  ASSERT_EQ(second.Attach(other), qm::kNoErr);
  // Until "panel show otherPanel" in the fourth case only viewPanel is shown; after it an unnamed
  // command is ambiguous, while naming a shown panel, with or without quotes, works.
  const Case cases[] = {
      {"the only shown view", "click 12", true},
      {"a hidden panel named", "click 12 panel=otherPanel", false},
      {"an unknown panel named", "click 12 panel=nowhere", false},
      {"two shown views unnamed", "panel show otherPanel\nclick 12", false},
      {"two shown views, one named", "click 12 panel=otherPanel", true},
      {"named in quotes", "click 12 panel=\"otherPanel\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!Play(c.script).has_value(), c.ok);
  }
  // The last two cases clicked the second view's check box on and then off.
  EXPECT_FALSE(second.window().Checked(kCheck));  // clicked twice
  second.Detach();
  // With the second view detached, an unnamed command finds the one remaining view.
  EXPECT_EQ(Play("click 12"), std::nullopt);  // the only view again
}

TEST_F(ViewBridgeTest, MalformedCommandsAreRejectedBeforeAnythingRuns) {
  // Each script starts with a valid "click 12", so a rejection shows the whole script is checked
  // before any line runs; for example "spin 11 +2" is refused although "spin 11 +1" is allowed.
  const char* scripts[] = {"spin 11 +2", "check 12 yes", "choose 16 -1", "click 0", "click x",
                           "type 10",    "key",          "click 12 foo=bar"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    EXPECT_TRUE(quillhost::ScriptPlayer::check(std::string("click 12\n") + script).has_value());
  }
}

TEST_F(ViewBridgeTest, TheDumpShowsTheControlsOfShownViews) {
  ASSERT_EQ(Play("check 12 on\ntype 10 8"), std::nullopt);
  // A shown panel with no view attached; the dump must give it no view entry.
  AddPanel("emptyPanel", true);
  const nlohmann::json dump = nlohmann::json::parse(quillhost::DumpJson(host()));
  const nlohmann::json* view = nullptr;
  for (const auto& panel : dump.at("panels")) {
    if (panel.at("identifier") == "viewPanel") {
      view = &panel.at("view");
    } else {
      EXPECT_FALSE(panel.contains("view")) << panel.at("identifier");
    }
  }
  ASSERT_NE(view, nullptr);
  // The view in the dump is exactly the window's own JSON.
  EXPECT_EQ(*view, nlohmann::json::parse(qm::ui::ToJson(bridge_->window())));
  bool sawCheck = false, sawEdit = false;
  for (const auto& control : view->at("controls")) {
    if (control.at("id") == kCheck) sawCheck = control.at("checked") == true;
    if (control.at("id") == kEdit) sawEdit = control.at("text") == "8";
    if (control.at("id") == kOff) {
      EXPECT_EQ(control.at("enabled"), false);
    }
  }
  EXPECT_TRUE(sawCheck);
  EXPECT_TRUE(sawEdit);

  // Hiding the panel removes its view from the dump.
  ASSERT_EQ(Play("panel hide viewPanel"), std::nullopt);
  const nlohmann::json hidden = nlohmann::json::parse(quillhost::DumpJson(host()));
  for (const auto& panel : hidden.at("panels")) EXPECT_FALSE(panel.contains("view"));
}

TEST_F(ViewBridgeTest, DescribeAsksForRoomAndDestroyingThePanelDetaches) {
  std::size_t needed = 0;
  // Describe with no buffer answers kBufferTooShortErr and reports the size needed.
  EXPECT_EQ(bridge_->Describe(nullptr, 0, &needed), qm::kBufferTooShortErr);
  // A buffer one byte short is still too short.
  std::vector<char> small(needed - 1);
  EXPECT_EQ(bridge_->Describe(small.data(), small.size(), &needed), qm::kBufferTooShortErr);
  // Without a place to report the needed size, the call is a bad parameter.
  EXPECT_EQ(bridge_->Describe(nullptr, 0, nullptr), qm::kBadParameterErr);

  const quillhost::PanelRecord* record = host().ui().panel(panel_);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(quillhost::DescribeView(*record), qm::ui::ToJson(bridge_->window()));

  // Erasing the host's panel record leaves the bridge attached to a panel that no longer exists;
  // scripts can no longer reach the view.
  host().ui().panels.erase(reinterpret_cast<std::uintptr_t>(panel_));
  EXPECT_TRUE(Play("click 12").has_value());
  bridge_.reset();  // detaching from a gone panel is harmless
  // After the bridge is destroyed, no view suite acquisition remains outstanding.
  EXPECT_EQ(host().suites().outstanding(kTGLViewSuite), 0);
}

TEST_F(ViewBridgeTest, AttachingRefusesUnknownPanelsAndHostsWithoutViews) {
  qm::ViewBridge view(TestView());
  EXPECT_EQ(view.Attach(nullptr), qm::kBadParameterErr);
  // A handle that is not a registered panel is refused, and the view stays unattached.
  EXPECT_EQ(view.Attach(reinterpret_cast<AIPanelRef>(std::uintptr_t{777})), qm::kBadParameterErr);
  EXPECT_EQ(view.Panel(), nullptr);
  // With the view suite disabled in the host, attaching answers kSuiteNotFoundErr.
  host().suites().setEnabled(kTGLViewSuite, false);
  EXPECT_EQ(view.Attach(panel_), qm::kSuiteNotFoundErr);
  host().suites().setEnabled(kTGLViewSuite, true);
  EXPECT_EQ(host().suites().outstanding(kTGLViewSuite), 1);  // the fixture's view only
}

}  // namespace
