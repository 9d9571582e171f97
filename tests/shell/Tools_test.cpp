// The tool type table, the registration of the 28 tools with the host and
// the selection of tools, driven in-process against the reference host.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "QMCodes.h"
#include "QMMessages.h"
#include "QMSuites.h"
#include "core/Host.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "presets/RecordCodec.h"
#include "records/ToolRecords.h"
#include "shell/PluginFixture.h"
#include "shell/QuillmorphPlugin.h"
#include "tools/framework/ToolCtrlr.h"
#include "tools/framework/ToolTypes.h"

namespace {

// Runs from -1 up to kToolTypeCount inclusive to test both out-of-range ends; 28 assigned types
// with three gaps means kToolTypeCount is 31, so types 0 to 30 are in range.
TEST(ToolTypes, OnlyTypesNineSeventeenAndTwentyTwoAreUnassigned) {
  int assigned = 0;
  for (int type = -1; type <= qm::kToolTypeCount; ++type) {
    SCOPED_TRACE(type);
    const bool expected = type >= 0 && type < qm::kToolTypeCount && type != 9 && type != 17 && type != 22;
    EXPECT_EQ(qm::IsToolTypeAssigned(type), expected);
    EXPECT_EQ(qm::PlacementOf(type).has_value(), expected);
    // An unassigned type has an empty full title.
    EXPECT_EQ(qm::ToolFullTitle(type).empty(), !expected);
    if (expected) ++assigned;
  }
  EXPECT_EQ(assigned, 28);
}

// Spot checks of table rows, including two tools that have no parameter record (types 4 and 25).
TEST(ToolTypes, RowsCarryTheirTitlesRecordsIconsAndHelp) {
  struct Case {
    int type;
    const char* fullTitle;
    const char* controller;
    const char* recordName;
    const char* fileName;
    std::int32_t iconLight;
    std::int32_t iconWhite;
    std::int16_t help;
  };
  const Case cases[] = {
      {0, "Quillmorph3: セグメント編集 ツール", "EditSegCtrlr", qm::EditSegParams::kRecordName,
       qm::EditSegParams::kFileName, 16064, 17064, 19},
      {4, "Quillmorph3: 水平ライン化 ツール", "LinerizeHSegCtrlr", nullptr, nullptr, 16066, 17066, 23},
      {10, "Quillmorph3: 円弧面取り ツール", "RoundCornerCtrlr", qm::RoundCornerParams::kRecordName,
       qm::RoundCornerParams::kFileName, 16054, 17054, 28},
      {15, "Quillmorph3: Ｌ字面取り ツール", "RectCornerCtrlr", qm::RectCornerParams::kRecordName,
       qm::RectCornerParams::kFileName, 16056, 17056, 33},
      {19, "Quillmorph3: 連結円弧／接線描画 ツール", "SerialArcCtrlr", qm::SerialArcParams::kRecordName,
       qm::SerialArcParams::kFileName, 16057, 17057, 36},
      {25, "Quillmorph3: セグメント挿入 ツール", "InsertSegCtrlr", nullptr, nullptr, 16082, 17082, 41},
      {30, "Quillmorph3: パス絶対リサイズ ツール", "AbsResizePathCtrlr", qm::AbsResizePathParams::kRecordName,
       qm::AbsResizePathParams::kFileName, 16070, 17070, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const qm::ToolTypeInfo* info = qm::FindToolType(c.type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(qm::ToolFullTitle(c.type), c.fullTitle);
    EXPECT_STREQ(info->controller, c.controller);
    // The record name and file name are null together, both for tools with parameters and for
    // tools without.
    EXPECT_EQ(info->recordName == nullptr, c.recordName == nullptr);
    EXPECT_EQ(info->fileName == nullptr, c.fileName == nullptr);
    if (c.recordName != nullptr) {
      EXPECT_STREQ(info->recordName, c.recordName);
      EXPECT_STREQ(info->fileName, c.fileName);
    }
    EXPECT_EQ(info->iconLight, c.iconLight);
    EXPECT_EQ(info->iconWhite, c.iconWhite);
    EXPECT_EQ(info->helpTopic, c.help);
  }
}

// Every tool with a parameter file must have a codec record kind under that file name, with the
// same record name.
TEST(ToolTypes, EveryParameterRecordIsOneTheCodecKnows) {
  for (int type = 0; type < qm::kToolTypeCount; ++type) {
    SCOPED_TRACE(type);
    const qm::ToolTypeInfo* info = qm::FindToolType(type);
    // Unassigned types and tools without parameters have nothing to check.
    if (info == nullptr || info->fileName == nullptr) continue;
    const qm::RecordKind* kind = qm::FindRecordKind(info->fileName);
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->recordName, info->recordName);
  }
}

// ToolTypeOf returns the slot index of a handle in the array, or kUnknownToolType.
TEST(ToolTypes, ToolTypeOfMapsOnlyAssignedSlots) {
  AIToolHandle tools[qm::kToolTypeCount] = {};
  auto handle = [](std::uintptr_t n) { return reinterpret_cast<AIToolHandle>(n); };
  // Every slot, unassigned ones included, gets a distinct handle 100 + type; a handle found in an
  // unassigned slot still answers unknown.
  for (int type = 0; type < qm::kToolTypeCount; ++type) tools[type] = handle(100 + static_cast<std::uintptr_t>(type));
  for (int type = 0; type < qm::kToolTypeCount; ++type) {
    SCOPED_TRACE(type);
    const std::uint16_t expected = qm::IsToolTypeAssigned(type) ? static_cast<std::uint16_t>(type) : qm::kUnknownToolType;
    EXPECT_EQ(qm::ToolTypeOf(tools, tools[type]), expected);
  }
  // Neither a null handle nor a handle that is not in the array maps to a type.
  EXPECT_EQ(qm::ToolTypeOf(tools, nullptr), qm::kUnknownToolType);
  EXPECT_EQ(qm::ToolTypeOf(tools, handle(99)), qm::kUnknownToolType);
  // Empty slots never match a null handle.
  AIToolHandle none[qm::kToolTypeCount] = {};
  EXPECT_EQ(qm::ToolTypeOf(none, nullptr), qm::kUnknownToolType);
}

// The plug-in with its real registration; the lazy initialisation only
// sets the ready flag (its storage work belongs to the presets).
class ToolPlugin : public qm::QuillmorphPlugin {
 public:
  using QuillmorphPlugin::QuillmorphPlugin;
  // Counts the calls so tests can see that a select runs the lazy initialisation and an early
  // deselect does not.
  int lazyInits = 0;
  ASErr LazyInit() override {
    ++lazyInits;
    globals()->settings.ready = 1;
    return qm::kNoErr;
  }
};

class Tools : public PluginFixture<ToolPlugin> {
 protected:
  // After the base teardown, no globals block and no record block of the two parameter types used
  // below may still be live in the host, and no controller may be current.
  void TearDown() override {
    PluginFixture::TearDown();
    for (const char* name : {qm::kGlobalsBlockName, qm::RoundCornerParams::kRecordName, qm::BevelCornerParams::kRecordName})
      EXPECT_EQ(host_.liveBlockCount(name), 0u) << name;
    EXPECT_EQ(qm::CurrentToolCtrlr(), nullptr);
    qm::CurrentBasicSuite() = nullptr;
  }
  // Builds a tool message, fills its common data, sets the tool handle and dispatches it as a tool
  // call with the given selector, returning the plug-in's code.
  ASErr Send(const char* selector, AIToolHandle tool) {
    AIToolMessage message{};
    Fill(message.d);
    message.tool = tool;
    return plugin_->Dispatch(kCallerAITool, selector, &message);
  }
  // The handle the plug-in stored for a type; null for unassigned types.
  AIToolHandle Handle(int type) const { return plugin_->globals()->tools[type]; }

};

TEST_F(Tools, RegistersTheToolsInFourRunsWithTheirPlacement) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // Host numbers in registration order; -2 is the host's "none".
  struct Expected {
    int type;
    std::int16_t groupTool;
    std::int16_t setTool;
  };
  // Host numbers are registration indices, so a tool's setTool names the first tool of its run.
  // For example, type 11's setTool is 9, the number of type 10, because type 9 is skipped; runs
  // start at types 0, 10, 18 and 23, each with setTool -2, and groupTool 0 is type 0.
  const Expected expected[] = {
      {0, -2, -2}, {1, 0, 0},   {2, 0, 0},   {3, 0, 0},   {4, 0, 0},   {5, 0, 0},   {6, 0, 0},
      {7, 0, 0},   {8, 0, 0},   {10, 0, -2}, {11, 0, 9},  {12, 0, 9},  {13, 0, 9},  {14, 0, 9},
      {15, 0, 9},  {16, 0, 9},  {18, 0, -2}, {19, 0, 16}, {20, 0, 16}, {21, 0, 16}, {23, 0, -2},
      {24, 0, 20}, {25, 0, 20}, {26, 0, 20}, {27, 0, 20}, {28, 0, 20}, {29, 0, 20}, {30, 0, 20},
  };
  const auto& tools = host_.ui().tools;
  ASSERT_EQ(tools.size(), std::size(expected));
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.type);
    const quillhost::ToolRecord& tool = tools[i];
    const std::string title = qm::ToolFullTitle(e.type);
    // Tools are registered in type order, skipping unassigned types, so the host number is the
    // position in the list.
    EXPECT_EQ(tool.number, static_cast<std::int16_t>(i));
    EXPECT_EQ(tool.name, title);
    EXPECT_EQ(tool.title, title);
    EXPECT_EQ(tool.tooltip, title);
    EXPECT_EQ(tool.lightIconId, qm::FindToolType(e.type)->iconLight);
    EXPECT_EQ(tool.darkIconId, qm::FindToolType(e.type)->iconWhite);
    EXPECT_EQ(tool.options, 1);
    EXPECT_EQ(tool.groupTool, e.groupTool);
    EXPECT_EQ(tool.setTool, e.setTool);
    // The handle the plug-in keeps for each type is the one the host gave that tool record.
    EXPECT_EQ(Handle(e.type), host_.ui().handleOf(tool));
    EXPECT_EQ(plugin_->ToolTypeOf(Handle(e.type)), e.type);
  }
  // Unassigned types never get a handle.
  for (int type : {9, 17, 22}) EXPECT_EQ(Handle(type), nullptr) << type;
}

TEST_F(Tools, TheFirstRegistrationFailureStopsStartUp) {
  // A name the host already knows is refused; the tools after it are not
  // added.
  quillhost::ToolRecord taken;
  // Pre-registers the name of type 11 so the host refuses that tool.
  taken.name = qm::ToolFullTitle(11);
  host_.ui().tools.push_back(taken);
  EXPECT_EQ(StartUp(), qm::kStartupFailedErr);
  EXPECT_EQ(host_.ui().tools.size(), 1u + 10u);  // the taken name, types 0..8 and 10
  // A failed start-up leaves no plug-in globals.
  EXPECT_EQ(qm::Globals(), nullptr);
  plugin_.reset();
}

// Foreign and null handles both answer unknown; after these calls the serial step count and serial
// art have been reset.
TEST_F(Tools, ToolTypeOfAnswersUnknownForForeignHandlesAndForgetsSerialArt) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  plugin_->globals()->serialStepCount = 3;
  plugin_->globals()->serialArt = reinterpret_cast<AIArtHandle>(std::uintptr_t{42});
  EXPECT_EQ(plugin_->ToolTypeOf(reinterpret_cast<AIToolHandle>(std::uintptr_t{999})), qm::kUnknownToolType);
  EXPECT_EQ(plugin_->ToolTypeOf(nullptr), qm::kUnknownToolType);
  EXPECT_EQ(plugin_->globals()->serialStepCount, 0);
  EXPECT_EQ(plugin_->globals()->serialArt, nullptr);
}

TEST_F(Tools, SelectingCreatesOneControllerWithItsRecord) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  EXPECT_EQ(plugin_->toolCtrlr(), nullptr);
  // The first select runs the lazy initialisation exactly once.
  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  EXPECT_EQ(plugin_->lazyInits, 1);
  ASSERT_NE(plugin_->toolCtrlr(), nullptr);
  EXPECT_EQ(plugin_->toolCtrlr(), qm::CurrentToolCtrlr());
  EXPECT_EQ(plugin_->toolCtrlr()->type(), 10);
  EXPECT_EQ(plugin_->globals()->currentToolType, 10);
  // Selecting type 10 allocated one RoundCornerParams block in the host.
  EXPECT_EQ(host_.liveBlockCount(qm::RoundCornerParams::kRecordName), 1u);
  // The factory values, with the preset file named in the record.
  const auto* record = reinterpret_cast<const qm::RoundCornerParams*>(plugin_->toolCtrlr()->record());
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->names.fileName, qm::RoundCornerParams::kFileName);
  // The factory radius is 50.
  EXPECT_EQ(record->fixedRadius, 50.0);

  // Another tool: the old record is given back before the new one is made.
  ASSERT_EQ(Send("AI Select", Handle(14)), qm::kNoErr);
  EXPECT_EQ(plugin_->toolCtrlr()->type(), 14);
  EXPECT_EQ(host_.liveBlockCount(qm::RoundCornerParams::kRecordName), 0u);
  // Type 14's controller uses a BevelCornerParams record.
  EXPECT_EQ(host_.liveBlockCount(qm::BevelCornerParams::kRecordName), 1u);

  // A tool without parameters has no record.
  ASSERT_EQ(Send("AI Select", Handle(16)), qm::kNoErr);
  EXPECT_EQ(plugin_->toolCtrlr()->type(), 16);
  // Selecting type 16 made a controller without a record and gave back the bevel block.
  EXPECT_FALSE(plugin_->toolCtrlr()->HasRecord());
  EXPECT_EQ(host_.liveBlockCount(qm::BevelCornerParams::kRecordName), 0u);
}

TEST_F(Tools, ReselectingTheCurrentToolKeepsItsControllerAndRecord) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  auto* record = reinterpret_cast<qm::RoundCornerParams*>(plugin_->toolCtrlr()->record());
  // Changes a value so the next line can tell whether the record was read again.
  record->fixedRadius = 12.5;
  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  ASSERT_NE(plugin_->toolCtrlr(), nullptr);
  // The same record object survives a reselect of the current tool.
  EXPECT_EQ(reinterpret_cast<qm::RoundCornerParams*>(plugin_->toolCtrlr()->record()), record);
  EXPECT_EQ(record->fixedRadius, 12.5);  // not read again
  EXPECT_EQ(host_.liveBlockCount(qm::RoundCornerParams::kRecordName), 1u);
}

// A double click on the tool's icon: the controller is made again and the
// panel comes to the host's (0, 0). This fixture has no settings folder, so
// the new controller starts from the factory values.
TEST_F(Tools, EditOptionsRemakesTheControllerAndCallsThePanelToTheOrigin) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  const qm::PanelRecord& panel = plugin_->toolPanel();
  ASSERT_NE(panel.panel, nullptr);
  // Moves the panel away first so that finding it at the origin afterwards proves it was moved
  // back.
  const AIPoint elsewhere{300, 200};
  ASSERT_EQ(qm::Suites().panel->Move(panel.panel, &elsewhere), qm::kNoErr);
  // A changed radius lets the test tell the remade controller from the old one.
  reinterpret_cast<qm::RoundCornerParams*>(plugin_->toolCtrlr()->record())->fixedRadius = 12.5;

  ASSERT_EQ(Send("AI Edit Options", Handle(10)), qm::kNoErr);
  ASSERT_NE(plugin_->toolCtrlr(), nullptr);
  EXPECT_EQ(plugin_->toolCtrlr()->type(), 10);
  // The remade controller starts again from the factory radius.
  EXPECT_EQ(reinterpret_cast<qm::RoundCornerParams*>(plugin_->toolCtrlr()->record())->fixedRadius, 50.0);
  AIRect rect{};
  ASSERT_EQ(qm::Suites().panel->GetWindowRect(panel.panel, &rect), qm::kNoErr);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  // The old record was freed, so only the new one is live.
  EXPECT_EQ(host_.liveBlockCount(qm::RoundCornerParams::kRecordName), 1u);
}

TEST_F(Tools, DeselectDestroysTheControllerOnlyOnceReady) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // Not ready yet: nothing to do, no lazy initialisation.
  EXPECT_EQ(Send("AI Deselect", Handle(10)), qm::kNoErr);
  EXPECT_EQ(plugin_->lazyInits, 0);

  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  // Simulates a press in progress: the controller's readout flag is on and the host annotator is
  // active.
  plugin_->toolCtrlr()->gesture().readoutActive = true;
  ASSERT_EQ(qm::Suites().annotator->SetAnnotatorActive(plugin_->globals()->annotator, true), qm::kNoErr);
  ASSERT_EQ(Send("AI Deselect", Handle(10)), qm::kNoErr);
  EXPECT_EQ(plugin_->toolCtrlr(), nullptr);
  EXPECT_EQ(qm::CurrentToolCtrlr(), nullptr);
  // The readout went off with the press it belonged to.
  const quillhost::AnnotatorRecord* readout = host_.ui().annotator(plugin_->globals()->annotator);
  ASSERT_NE(readout, nullptr);
  // Deselect turned the annotator off.
  EXPECT_FALSE(readout->active);
  EXPECT_EQ(host_.liveBlockCount(qm::RoundCornerParams::kRecordName), 0u);
  // Selecting the same type after a deselect makes a new controller.
  ASSERT_EQ(Send("AI Select", Handle(10)), qm::kNoErr);
  EXPECT_NE(plugin_->toolCtrlr(), nullptr);
}

TEST_F(Tools, HandlesThatAreNotOurToolsChangeNothing) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Send("AI Select", Handle(12)), qm::kNoErr);
  const qm::ToolCtrlr* controller = plugin_->toolCtrlr();
  // Both a null handle and an unknown handle leave the controller and the current tool type
  // unchanged.
  for (AIToolHandle foreign : {static_cast<AIToolHandle>(nullptr), reinterpret_cast<AIToolHandle>(std::uintptr_t{77})}) {
    EXPECT_EQ(Send("AI Select", foreign), qm::kNoErr);
    EXPECT_EQ(plugin_->toolCtrlr(), controller);
    EXPECT_EQ(plugin_->globals()->currentToolType, 12);
  }
}

TEST_F(Tools, ShutdownDestroysTheControllerBeforeTheStore) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  ASSERT_EQ(Send("AI Select", Handle(14)), qm::kNoErr);
  // Shutting down with a bevel record live must free it, which TearDown checks.
  ShutDown();  // TearDown checks that the record block was given back
}

TEST_F(Tools, CreateToolCtrlrRefusesUnassignedTypes) {
  ASSERT_EQ(StartUp(), qm::kNoErr);
  // -1 is below the range, 9, 17 and 22 are unassigned, and 31 (kToolTypeCount) and 0xFFFF are
  // past the end.
  for (int type : {-1, 9, 17, 22, 31, 0xFFFF}) {
    SCOPED_TRACE(type);
    // Starts at kNoErr so the check below shows the call wrote the error.
    ASErr code = qm::kNoErr;
    EXPECT_EQ(qm::CreateToolCtrlr(type, *plugin_->presetStore(), code), nullptr);
    EXPECT_EQ(code, qm::kBadParameterErr);
  }
}

}  // namespace
