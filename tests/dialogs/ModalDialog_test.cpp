// Modal dialogs through a stand-in TGL View Suite that plays a person's
// actions until the dialog says it has ended: what the dialog answers, and
// that a host which cannot show it, or runs out of answers, counts as
// cancel while its other codes come back unchanged.
#include "hostapi/ModalDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "help/AboutBox.h"
#include "hostapi/HostSuites.h"
#include "resources/dialogs/AppDialogs.h"
#include "ui/DialogTemplate.h"

namespace {

using qm::ui::kIdCancel;
using qm::ui::kIdOk;

// One step of the person's play, handed to `Act` as a `TGLViewAction`. `kind` picks a click, a key
// or typing. `text` holds the typed text or the key name, such as "enter". `controlId` and `value`
// default to 0.
struct Action {
  std::int32_t kind;
  std::int32_t controlId = 0;
  std::int32_t value = 0;
  std::string text;
};

// The stand-in host. One per test; the suite functions reach it through
// `current`.
struct FakeViewHost {
  // Static so that the plain function pointers in the suite tables can reach the test's host.
  // `SetUp` points it at the fixture's host and `TearDown` clears it.
  static inline FakeViewHost* current = nullptr;

  // When false, `Acquire` fails as though the host has no view suite.
  bool hasSuite = true;
  // When false, `Acquire` hands out the table whose `RunModal` is null.
  bool hasRunModal = true;
  ASErr runModalCode = qm::kNoErr;  // answered instead of playing when not kNoErr
  std::vector<Action> actions;
  std::vector<std::string> shownNames;
  std::vector<std::string> descriptions;  // the dialog as shown, before any action
  std::vector<bool> endings;              // per RunModal: whether the dialog ended
  // Each successful `Acquire` and each `Release` is counted; `TearDown` requires the two counts to
  // match.
  int acquired = 0;
  int released = 0;

  // Hands out a suite only for the exact view suite name and version, and only while `hasSuite`
  // holds. Anything else gets `kSuiteNotFoundErr` and leaves the counters alone.
  static ASErr Acquire(const char* name, int32_t version, const void** suite) {
    if (std::strcmp(name, kTGLViewSuite) != 0 || version != kTGLViewSuiteVersion || !current->hasSuite)
      return qm::kSuiteNotFoundErr;
    ++current->acquired;
    *suite = current->hasRunModal ? &kSuite : &kSuiteWithoutModal;
    return qm::kNoErr;
  }
  static ASErr Release(const char*, int32_t) {
    ++current->released;
    return qm::kNoErr;
  }
  // First records the name. It then calls `Describe` twice: with no buffer to learn the size, then
  // into a buffer of that size, keeping the text only on success. A set `runModalCode` is returned
  // before any action is played. Otherwise `Ended` is checked before each action, so actions after
  // the dialog ends are never played, and an error from `Ended` is returned at once. The final
  // ending state is recorded; a dialog still open answers `kTGLViewNoAnswerErr`.
  static ASErr RunModal(const char* name, const TGLViewCallbacks* callbacks, void* context) {
    FakeViewHost& host = *current;
    host.shownNames.emplace_back(name);
    std::size_t needed = 0;
    callbacks->Describe(context, nullptr, 0, &needed);
    std::string json(needed, '\0');
    if (callbacks->Describe(context, json.data(), json.size(), &needed) == qm::kNoErr)
      host.descriptions.push_back(json);
    if (host.runModalCode != qm::kNoErr) return host.runModalCode;
    for (const Action& a : host.actions) {
      AIBoolean ended = 0;
      if (ASErr code = callbacks->Ended(context, &ended); code != qm::kNoErr) return code;
      if (ended) break;
      const TGLViewAction action{a.kind, a.controlId, a.value, a.text.c_str()};
      callbacks->Act(context, &action);
    }
    AIBoolean ended = 0;
    callbacks->Ended(context, &ended);
    host.endings.push_back(ended != 0);
    // For example, the "cancel" case plays one click on `kIdCancel`, `Closer` ends the dialog, and
    // the final `Ended` reports true, so the answer is `kNoErr`.
    return ended ? qm::kNoErr : qm::kTGLViewNoAnswerErr;
  }
  // Attaching and detaching panels succeed without doing anything; only the modal path is used
  // here.
  static ASErr Attach(AIPanelRef, const TGLViewCallbacks*, void*) { return qm::kNoErr; }
  static ASErr Detach(AIPanelRef) { return qm::kNoErr; }

  static constexpr SPBasicSuite kBasic = {Acquire, Release};
  static constexpr TGLViewSuite kSuite = {Attach, Detach, RunModal};
  // Same table as `kSuite` but with a null modal entry, for the "no modal dialogs" case.
  static constexpr TGLViewSuite kSuiteWithoutModal = {Attach, Detach, nullptr};
};

class ModalDialogTest : public ::testing::Test {
 protected:
  // Swaps the process-wide basic suite for this host's, so the code under test acquires its suites
  // here. The previous one is saved and put back in `TearDown`.
  void SetUp() override {
    FakeViewHost::current = &host_;
    saved_ = qm::CurrentBasicSuite();
    qm::CurrentBasicSuite() = &FakeViewHost::kBasic;
  }
  void TearDown() override {
    EXPECT_EQ(host_.acquired, host_.released);
    qm::CurrentBasicSuite() = saved_;
    FakeViewHost::current = nullptr;
  }

  FakeViewHost host_;
  const SPBasicSuite* saved_ = nullptr;
};

// Ends on OK or cancel, as every dialog controller does.
class Closer final : public qm::ui::WindowHandler {
 public:
  // Claims every command as handled, but only OK and Cancel end the dialog, using the clicked id
  // as the result.
  bool OnMessage(qm::ui::Window& window, const qm::ui::Message& message) override {
    if (message.kind != qm::ui::MessageKind::Command) return false;
    if (message.controlId == kIdOk || message.controlId == kIdCancel) window.EndDialog(message.controlId);
    return true;
  }
};

// A small dialog: edit box 10, which the "ok" case types into, plus OK and Cancel buttons. The
// cases expect Enter to give `kIdOk` and Escape `kIdCancel` through the default and cancel button
// flags.
qm::ui::DialogTemplate OkCancel() {
  using namespace qm::ui;
  DialogTemplate dialog;
  dialog.id = 901;
  dialog.title = "Question";
  dialog.size = {200, 60};
  dialog.controls = {EditBox(10, RectAt(10, 10, 60, 20)),
                     PushButton(kIdOk, "OK", RectAt(10, 34, 60, 20), kDefaultButton),
                     PushButton(kIdCancel, "Cancel", RectAt(80, 34, 60, 20), kCancelButton)};
  return dialog;
}

TEST_F(ModalDialogTest, AnswersWhatTheDialogEndedWith) {
  struct Case {
    const char* name;
    std::vector<Action> actions;
    int result;
  } cases[] = {
      {"ok", {{kTGLViewType, 10, 0, "x"}, {kTGLViewClick, kIdOk}}, kIdOk},
      {"cancel", {{kTGLViewClick, kIdCancel}}, kIdCancel},
      {"enter", {{kTGLViewKey, 0, 0, "enter"}}, kIdOk},
      {"escape", {{kTGLViewKey, 0, 0, "escape"}}, kIdCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.actions = c.actions;
    Closer closer;
    qm::ViewBridge bridge(OkCancel(), &closer);
    // -7 is neither answer, so a passing check shows `RunModalDialog` wrote the result.
    int result = -7;
    EXPECT_EQ(qm::RunModalDialog(bridge, "Question", &result), qm::kNoErr);
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(host_.shownNames.back(), "Question");
}

// Three cases: no view suite, a suite without modal dialogs, and actions that never close the
// dialog. Each must return `kNoErr` with the result set to Cancel.
TEST_F(ModalDialogTest, ADialogThatCannotBeShownOrAnsweredCountsAsCancel) {
  struct Case {
    const char* name;
    bool hasSuite;
    bool hasRunModal;
    std::vector<Action> actions;  // none of them ends the dialog
  } cases[] = {
      {"no view suite", false, true, {}},
      {"no modal dialogs", true, false, {}},
      {"out of answers", true, true, {{kTGLViewType, 10, 0, "typed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.hasSuite = c.hasSuite;
    host_.hasRunModal = c.hasRunModal;
    host_.actions = c.actions;
    Closer closer;
    qm::ViewBridge bridge(OkCancel(), &closer);
    int result = -7;
    EXPECT_EQ(qm::RunModalDialog(bridge, "Question", &result), qm::kNoErr);
    EXPECT_EQ(result, kIdCancel);
  }
}

// A host code other than the no-answer code is passed back as it is, yet the result still reads
// Cancel.
TEST_F(ModalDialogTest, OtherHostCodesComeBackUnchanged) {
  host_.runModalCode = qm::kOutOfMemoryErr;
  Closer closer;
  qm::ViewBridge bridge(OkCancel(), &closer);
  int result = -7;
  EXPECT_EQ(qm::RunModalDialog(bridge, "Question", &result), qm::kOutOfMemoryErr);
  EXPECT_EQ(result, kIdCancel);
}

TEST_F(ModalDialogTest, TheEndedCallbackFollowsTheWindow) {
  qm::ViewBridge bridge(OkCancel());
  const TGLViewCallbacks& callbacks = qm::ViewBridge::Callbacks();
  ASSERT_NE(callbacks.Ended, nullptr);
  // Starts at 7 so the check shows `Ended` wrote 0 rather than leaving the value untouched.
  AIBoolean ended = 7;
  EXPECT_EQ(callbacks.Ended(&bridge, &ended), qm::kNoErr);
  EXPECT_EQ(ended, 0);
  bridge.window().EndDialog(kIdOk);
  EXPECT_EQ(callbacks.Ended(&bridge, &ended), qm::kNoErr);
  EXPECT_EQ(ended, 1);
  // A null bridge context or a null output pointer is refused with `kBadParameterErr`.
  EXPECT_EQ(callbacks.Ended(nullptr, &ended), qm::kBadParameterErr);
  EXPECT_EQ(callbacks.Ended(&bridge, nullptr), qm::kBadParameterErr);
}

// Each of the three closing actions must close the about box at the first action and show the
// plugin name and version line in the described dialog.
TEST_F(ModalDialogTest, TheAboutBoxShowsNameAndVersionAndClosesOnOkEnterOrEscape) {
  for (const Action& close :
       {Action{kTGLViewClick, kIdOk}, Action{kTGLViewKey, 0, 0, "enter"}, Action{kTGLViewKey, 0, 0, "escape"}}) {
    SCOPED_TRACE(close.kind);
    host_.actions = {close};
    host_.descriptions.clear();
    host_.endings.clear();
    EXPECT_EQ(qm::ShowAboutBox(), qm::kNoErr);
    // Exactly one modal run, and it ended.
    EXPECT_EQ(host_.endings, std::vector<bool>{true});
    ASSERT_EQ(host_.descriptions.size(), 1u);
    EXPECT_NE(host_.descriptions[0].find(qm::dialogs::kPluginDisplayName), std::string::npos);
    EXPECT_NE(host_.descriptions[0].find(qm::dialogs::kPluginVersionLine), std::string::npos);
  }
  EXPECT_EQ(host_.shownNames.back(), qm::dialogs::kAboutBoxTitle);
  // Left open, the box is cancelled, which is no failure.
  host_.actions.clear();
  host_.endings.clear();
  EXPECT_EQ(qm::ShowAboutBox(), qm::kNoErr);
  // With no actions the run never ends, yet `ShowAboutBox` still reports `kNoErr`.
  EXPECT_EQ(host_.endings, std::vector<bool>{false});
}

}  // namespace
