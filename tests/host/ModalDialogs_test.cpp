// Modal dialogs played from queued actions: the runner against a fake
// dialog, and the script's dialog lines through the view suite.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/ModalDialogs.h"
#include "core/Numbers.h"
#include "script/JsonDump.h"
#include "script/ScriptPlayer.h"
#include "suites/SuiteTables.h"

namespace quillhost {
namespace {

// A dialog with an OK button (1) that ends it, a check box (2) and a
// disabled control (3); it records the actions it took.
struct FakeDialog {
  // Each accepted action, in order; texts keeps its text, or an empty string when it has none.
  std::vector<TGLViewAction> actions;
  std::vector<std::string> texts;
  bool ended = false;
  bool checked = false;
  // When nonzero, FakeEnded answers this code instead of saying whether the dialog ended.
  ASErr endedError = 0;
  // Makes FakeEnded report the end before any action is taken.
  bool endsAtOnce = false;
};

// Always sets needed to the text length plus its terminator, then refuses a smaller buffer without
// writing, so a caller can ask again with that size; {"checked": true} is 17 characters and needs
// 18 bytes.
ASErr FakeDescribe(void* context, char* out, std::size_t size, std::size_t* needed) {
  const auto* dialog = static_cast<FakeDialog*>(context);
  const std::string json = std::string("{\"checked\": ") + (dialog->checked ? "true" : "false") + "}";
  *needed = json.size() + 1;
  if (size < json.size() + 1) return qm::kBufferTooShortErr;
  std::memcpy(out, json.c_str(), json.size() + 1);
  return 0;
}

// Keys skip the control checks; clicks and other kinds on control 3 are refused as disabled, above
// 3 as unknown, and refused actions are not recorded. A click on 1 or the key "enter" ends the
// dialog; checking 2 sets checked from value.
ASErr FakeAct(void* context, const TGLViewAction* action) {
  auto* dialog = static_cast<FakeDialog*>(context);
  if (action->kind != kTGLViewKey && action->controlId == 3) return qm::kTGLViewDisabledControlErr;
  if (action->kind != kTGLViewKey && action->controlId > 3) return qm::kTGLViewUnknownControlErr;
  dialog->actions.push_back(*action);
  dialog->texts.push_back(action->text ? action->text : "");
  if (action->kind == kTGLViewClick && action->controlId == 1) dialog->ended = true;
  if (action->kind == kTGLViewKey && std::strcmp(action->text, "enter") == 0) dialog->ended = true;
  if (action->kind == kTGLViewCheck && action->controlId == 2) dialog->checked = action->value != 0;
  return 0;
}

ASErr FakeEnded(void* context, AIBoolean* ended) {
  const auto* dialog = static_cast<FakeDialog*>(context);
  if (dialog->endedError) return dialog->endedError;
  *ended = dialog->ended || dialog->endsAtOnce ? 1 : 0;
  return 0;
}

const TGLViewCallbacks kFakeCallbacks = {FakeDescribe, FakeAct, FakeEnded};

// The description comes before the text here, unlike in DialogAction, so the text can default to
// empty.
DialogAction Action(std::int32_t kind, std::int32_t id, std::int32_t value, const char* description,
                    const char* text = "") {
  return DialogAction{kind, id, value, text, description};
}

// The runner asks whether the dialog ended before each action, so after click 1 it stops and click
// 2 stays queued. Each action is logged with its code, and the view record is the dialog's
// description at the end.
TEST(ModalRunnerTest, AppliesActionsInOrderUntilTheDialogEnds) {
  FakeDialog dialog;
  std::deque<DialogAction> queue = {Action(kTGLViewType, 2, 0, "type 2 12.5", "12.5"),
                                    Action(kTGLViewCheck, 2, 1, "check 2 on"), Action(kTGLViewClick, 1, 0, "click 1"),
                                    Action(kTGLViewClick, 2, 0, "click 2")};
  const ModalOutcome outcome = RunModalDialog("Presets", kFakeCallbacks, &dialog, queue, 0);
  EXPECT_EQ(outcome.code, qm::kNoErr);
  EXPECT_FALSE(outcome.failure);
  ASSERT_EQ(dialog.actions.size(), 3u);
  EXPECT_EQ(dialog.texts[0], "12.5");
  EXPECT_EQ(queue.size(), 1u);  // the action after the end waits for the next dialog
  EXPECT_TRUE(outcome.record.ended);
  EXPECT_EQ(outcome.record.view, "{\"checked\": true}");
  EXPECT_EQ(outcome.log,
            (std::vector<std::string>{"dialog: Presets type 2 12.5 -> 0", "dialog: Presets check 2 on -> 0",
                                      "dialog: Presets click 1 -> 0", "dialog: Presets ended"}));
}

// The end is asked for before the first action, so a dialog already ended takes none.
TEST(ModalRunnerTest, ADialogThatEndsAtOnceTakesNoAction) {
  FakeDialog dialog;
  dialog.endsAtOnce = true;
  std::deque<DialogAction> queue = {Action(kTGLViewClick, 1, 0, "click 1")};
  const ModalOutcome outcome = RunModalDialog("About", kFakeCallbacks, &dialog, queue, 0);
  EXPECT_EQ(outcome.code, qm::kNoErr);
  EXPECT_TRUE(dialog.actions.empty());
  EXPECT_EQ(queue.size(), 1u);
}

// A refused action is taken off the queue and stops the run, so the disabled case leaves click 1
// queued. When Ended fails, its code is passed on and the click is never taken; every other
// failure answers kTGLViewNoAnswerErr.
TEST(ModalRunnerTest, FailuresCancelTheDialogAndSayWhy) {
  struct Case {
    const char* name;
    std::vector<DialogAction> actions;
    ASErr endedError;
    ASErr code;
    const char* failure;
    std::size_t left;
  };
  const Case cases[] = {
      {"no actions", {}, 0, qm::kTGLViewNoAnswerErr, "the dialog \"Presets\" did not end: no more dialog actions", 0},
      {"runs dry",
       {Action(kTGLViewCheck, 2, 1, "check 2 on")},
       0,
       qm::kTGLViewNoAnswerErr,
       "did not end: no more dialog actions",
       0},
      {"disabled control",
       {Action(kTGLViewClick, 3, 0, "click 3"), Action(kTGLViewClick, 1, 0, "click 1")},
       0,
       qm::kTGLViewNoAnswerErr,
       "the dialog \"Presets\" refused \"click 3\"",
       1},
      {"unknown control",
       {Action(kTGLViewClick, 9, 0, "click 9")},
       0,
       qm::kTGLViewNoAnswerErr,
       "refused \"click 9\"",
       0},
      {"ended fails",
       {Action(kTGLViewClick, 1, 0, "click 1")},
       qm::kCantHappenErr,
       qm::kCantHappenErr,
       "could not say whether it ended",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDialog dialog;
    dialog.endedError = c.endedError;
    std::deque<DialogAction> queue(c.actions.begin(), c.actions.end());
    const ModalOutcome outcome = RunModalDialog("Presets", kFakeCallbacks, &dialog, queue, 0);
    EXPECT_EQ(outcome.code, c.code);
    ASSERT_TRUE(outcome.failure);
    EXPECT_NE(outcome.failure->find(c.failure), std::string::npos) << *outcome.failure;
    EXPECT_FALSE(outcome.record.ended);
    EXPECT_EQ(queue.size(), c.left);
  }
}

// The modifiers held at RunModalDialog are ORed into the key's own, so Ctrl from the line plus
// held Shift arrive together.
TEST(ModalRunnerTest, KeysCarryTheLinesModifiersAndThoseHeld) {
  FakeDialog dialog;
  std::deque<DialogAction> queue = {Action(kTGLViewKey, 0, kModifierCtrl, "key enter ctrl", "enter")};
  ASSERT_EQ(RunModalDialog("D", kFakeCallbacks, &dialog, queue, kModifierShift).code, qm::kNoErr);
  ASSERT_EQ(dialog.actions.size(), 1u);
  EXPECT_EQ(dialog.actions[0].value, kModifierCtrl | kModifierShift);
  EXPECT_EQ(dialog.texts[0], "enter");
}

// An entry point that opens the fake dialog for "AI Menu" / "AI Go" and
// returns what RunModal answered.
FakeDialog gDialog;
// -1 marks that no dialog was opened; SetUp resets it before each test.
ASErr gRunModalResult = -1;
// Other messages are ignored; gDialog is reset each time so an earlier dialog's actions are not
// counted again.
ASErr OpenDialogOnMenu(const char* caller, const char* selector, void*) {
  if (std::strcmp(caller, kCallerAIMenu) != 0 || std::strcmp(selector, "AI Go") != 0) return 0;
  gDialog = FakeDialog{};
  gRunModalResult = ViewSuiteTable().RunModal("Preset Editor", &kFakeCallbacks, &gDialog);
  return 0;
}

class DialogScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRunModalResult = -1;
    host_.attachPlugin(OpenDialogOnMenu);
  }
  // Each call makes a new player on the same host, so dialog actions queued in the host outlive
  // one script.
  std::optional<ScriptError> Play(const std::string& script) {
    ScriptPlayer player(host_, out_);
    return player.play(script);
  }
  nlohmann::json Dump() { return nlohmann::json::parse(DumpJson(host_)); }

  Host host_;
  std::ostringstream out_;
};

// Values follow the lines: check on gives 1, spin -1, choose 3, the key's shift gives
// kModifierShift, type and click give 0. The text of type and the key's name reach the dialog, and
// the dump records the ended dialog with its view and an empty queue.
TEST_F(DialogScriptTest, QueuedActionsPlayTheNextDialogAndItIsRecorded) {
  ASSERT_FALSE(
      Play("dialog check 2 on\ndialog type 2 \"1 in\"\ndialog spin 2 -1\ndialog choose 2 3\n"
           "dialog key tab shift\ndialog click 1\n"
           "message \"AI Menu\" \"AI Go\"\n"));
  EXPECT_EQ(gRunModalResult, qm::kNoErr);
  ASSERT_EQ(gDialog.actions.size(), 6u);
  const std::int32_t kinds[] = {kTGLViewCheck, kTGLViewType, kTGLViewSpin, kTGLViewChoose, kTGLViewKey, kTGLViewClick};
  const std::int32_t values[] = {1, 0, -1, 3, kModifierShift, 0};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(gDialog.actions[i].kind, kinds[i]);
    EXPECT_EQ(gDialog.actions[i].value, values[i]);
  }
  EXPECT_EQ(gDialog.texts[1], "1 in");
  EXPECT_EQ(gDialog.texts[4], "tab");
  const auto dialogs = Dump()["dialogs"];
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["name"], "Preset Editor");
  EXPECT_TRUE(dialogs[0]["ended"].get<bool>());
  EXPECT_EQ(dialogs[0]["view"], nlohmann::json::parse("{\"checked\": true}"));
  EXPECT_TRUE(Dump()["pendingDialogActions"].empty());
}

TEST_F(DialogScriptTest, ADialogLeftWithoutAnEndFailsTheLineThatOpenedIt) {
  const auto error = Play("dialog check 2 on\nmessage \"AI Menu\" \"AI Go\"\nnew\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2);
  EXPECT_NE(error->message.find("\"Preset Editor\" did not end"), std::string::npos) << error->message;
  EXPECT_EQ(gRunModalResult, qm::kTGLViewNoAnswerErr);
  EXPECT_FALSE(Dump()["dialogs"][0]["ended"].get<bool>());
  EXPECT_FALSE(host_.hasDocument());  // the script stopped there
}

// The line's message carries the view's own refusal code, though RunModal itself answers
// no-answer.
TEST_F(DialogScriptTest, ARefusedActionFailsTheLineWithTheViewsCode) {
  const auto error = Play("dialog click 3\nmessage \"AI Menu\" \"AI Go\"\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 2);
  EXPECT_NE(error->message.find("refused \"click 3\": " + CodeText(qm::kTGLViewDisabledControlErr)), std::string::npos)
      << error->message;
}

// Pending actions are listed by their descriptions; the next dialog takes click 1, which ends it,
// and key escape waits on.
TEST_F(DialogScriptTest, LeftoverActionsWaitInTheDumpLikePreparedAnswers) {
  ASSERT_FALSE(Play("dialog click 1\ndialog key escape\n"));
  EXPECT_EQ(Dump()["pendingDialogActions"], nlohmann::json::parse(R"(["click 1", "key escape"])"));
  // A later script's dialog takes them.
  ASSERT_FALSE(Play("message \"AI Menu\" \"AI Go\"\n"));
  EXPECT_EQ(Dump()["pendingDialogActions"], nlohmann::json::parse(R"(["key escape"])"));
}

// Each line is refused by check alone, with no host and nothing run.
TEST_F(DialogScriptTest, MalformedDialogLinesAreCaughtBeforeRunning) {
  for (const char* line : {"dialog", "dialog press 1", "dialog type 1", "dialog spin 1 +2", "dialog click",
                           "dialog click x", "dialog check 1 maybe", "dialog choose 1 -1", "dialog key",
                           "dialog key enter meta", "dialog click 0", "dialog click 1 panel=P"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ScriptPlayer::check(std::string(line) + "\n"));
  }
}

// A table without an Ended callback, a null name or a null table is refused with kBadParameterErr.
TEST_F(DialogScriptTest, RunModalRefusesAnIncompleteTable) {
  const TGLViewCallbacks noEnded = {FakeDescribe, FakeAct, nullptr};
  FakeDialog dialog;
  EXPECT_EQ(ViewSuiteTable().RunModal("D", &noEnded, &dialog), qm::kBadParameterErr);
  EXPECT_EQ(ViewSuiteTable().RunModal(nullptr, &kFakeCallbacks, &dialog), qm::kBadParameterErr);
  EXPECT_EQ(ViewSuiteTable().RunModal("D", nullptr, &dialog), qm::kBadParameterErr);
}

}  // namespace
}  // namespace quillhost
