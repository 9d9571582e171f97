/*
 * Holds the constant table of 31 tool-type slots and answers lookups on it. A slot whose title is
 * nullptr counts as unassigned, and every query goes through FindToolType, so such slots and
 * out-of-range types behave alike. PlacementOf derives each tool's group and set from kToolRuns.
 * ToolTypeOf maps a host tool handle back to its slot index.
 */
#include "tools/framework/ToolTypes.h"

namespace qm {
namespace {

// The filler for types 9, 17 and 22: its null title is what makes them unassigned.
constexpr ToolTypeInfo kUnassigned = {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0};

// clang-format off
constexpr std::array<ToolTypeInfo, kToolTypeCount> kToolTypes = {{
  /*  0 */ {"セグメント編集 ツール", "EditSegCtrlr", "EditSegViewController", "EditSegParams", "Quillmorph3_PST_EditSegTool.txt", 16064, 17064, 19},
  /*  1 */ {"セグメント対称編集 ツール", "SymmSegCtrlr", "SymmSegViewController", "SymmSegParams", "Quillmorph3_PST_SymmSegTool.txt", 16080, 17080, 20},
  /*  2 */ {"方向線数値編集 ツール", "FixDirLineCtrlr", "FixDirLineViewController", "FixDirLineParams", "Quillmorph3_PST_FixDirLineTool.txt", 16081, 17081, 21},
  /*  3 */ {"円弧近似編集 ツール", "CircularSegsCtrlr", "CircularSegsViewController", "CircularSegsParams", "Quillmorph3_PST_CircularSegsTool.txt", 16063, 17063, 22},
  /*  4 */ {"水平ライン化 ツール", "LinerizeHSegCtrlr", "IzeSegViewController", nullptr, nullptr, 16066, 17066, 23},
  /*  5 */ {"スムーズ楕円化 ツール", "OvalizeSeg1Ctrlr", "IzeSegViewController", nullptr, nullptr, 16051, 17051, 24},
  /*  6 */ {"エッジ楕円化 ツール", "OvalizeSeg2Ctrlr", "IzeSegViewController", nullptr, nullptr, 16052, 17052, 25},
  /*  7 */ {"半楕円化 ツール", "EllipseSegCtrlr", "EllipseSegViewController", "EllipseSegParams", "Quillmorph3_PST_EllipseSegTool.txt", 16060, 17060, 26},
  /*  8 */ {"引っ張り変形 ツール", "RoughenSegCtrlr", "RoughenSegViewController", "RoughenSegParams", "Quillmorph3_PST_RoughenSegTool.txt", 16065, 17065, 27},
  /*  9 */ kUnassigned,
  /* 10 */ {"円弧面取り ツール", "RoundCornerCtrlr", "RoundCornerViewController", "RoundCornerParams", "Quillmorph3_PST_RoundCornerTool.txt", 16054, 17054, 28},
  /* 11 */ {"逆円弧面取り ツール", "RevRoundCornerCtrlr", "RoundCornerViewController", "RevRoundCornerParams", "Quillmorph3_PST_RevRoundCornerTool.txt", 16075, 17075, 29},
  /* 12 */ {"楕円面取り ツール", "OvalCornerCtrlr", "RectCornerViewController", "OvalCornerParams", "Quillmorph3_PST_OvalCornerTool.txt", 16050, 17050, 30},
  /* 13 */ {"逆楕円面取り ツール", "RevOvalCornerCtrlr", "RectCornerViewController", "RevOvalCornerParams", "Quillmorph3_PST_RevOvalCornerTool.txt", 16076, 17076, 31},
  /* 14 */ {"直線面取り ツール", "BevelCornerCtrlr", "BevelCornerViewController", "BevelCornerParams", "Quillmorph3_PST_BevelCornerTool.txt", 16058, 17058, 32},
  /* 15 */ {"Ｌ字面取り ツール", "RectCornerCtrlr", "RectCornerViewController", "RectCornerParams", "Quillmorph3_PST_RectCornerTool.txt", 16056, 17056, 33},
  /* 16 */ {"交差単純化 ツール", "ReduceSegsCtrlr", "SimpleViewController", nullptr, nullptr, 16055, 17055, 34},
  /* 17 */ kUnassigned,
  /* 18 */ {"連結ライン描画 ツール", "SerialLineCtrlr", "SerialLineViewController", "SerialLineParams", "Quillmorph3_PST_SerialLineTool.txt", 16059, 17059, 35},
  /* 19 */ {"連結円弧／接線描画 ツール", "SerialArcCtrlr", "SerialArcViewController", "SerialArcParams", "Quillmorph3_PST_SerialArcTool.txt", 16057, 17057, 36},
  /* 20 */ {"連結カーブ描画 ツール", "SerialCurveCtrlr", "SerialCurveViewController", "SerialCurveParams", "Quillmorph3_PST_SerialCurveTool.txt", 16068, 17068, 37},
  /* 21 */ {"個別アンロック ツール", "UnlockEachCtrlr", "SimpleViewController", nullptr, nullptr, 16074, 17074, 38},
  /* 22 */ kUnassigned,
  /* 23 */ {"セグメント複製 ツール", "DuplicateSegCtrlr", "DuplicateSegViewController", "DuplicateSegParams", "Quillmorph3_PST_DuplicateSegTool.txt", 16061, 17061, 39},
  /* 24 */ {"セグメント平行化 ツール", "ParallelSegsCtrlr", "SimpleViewController", nullptr, nullptr, 16062, 17062, 40},
  /* 25 */ {"セグメント挿入 ツール", "InsertSegCtrlr", "SimpleViewController", nullptr, nullptr, 16082, 17082, 41},
  /* 26 */ {"セグメント絶対回転 ツール", "AbsRotateSegCtrlr", "AbsRotateSegViewController", "AbsRotateSegParams", "Quillmorph3_PST_AbsRotateSegTool.txt", 16072, 17072, 42},
  /* 27 */ {"セグメント絶対リサイズ ツール", "AbsResizeSegCtrlr", "AbsResizeSegViewController", "AbsResizeSegParams", "Quillmorph3_PST_AbsResizeSegTool.txt", 16073, 17073, 43},
  /* 28 */ {"パス挿入 ツール", "InsertPathCtrlr", "SimpleViewController", nullptr, nullptr, 16071, 17071, 44},
  /* 29 */ {"パス絶対回転 ツール", "AbsRotatePathCtrlr", "AbsRotateSegViewController", "AbsRotatePathParams", "Quillmorph3_PST_AbsRotatePathTool.txt", 16069, 17069, 45},
  /* 30 */ {"パス絶対リサイズ ツール", "AbsResizePathCtrlr", "AbsResizeSegViewController", "AbsResizePathParams", "Quillmorph3_PST_AbsResizePathTool.txt", 16070, 17070, 46},
}};
// clang-format on

}  // namespace

// The range is checked before indexing, so negative types and types of 31 or more give nullptr
// instead of reading past the array.
const ToolTypeInfo* FindToolType(int type) {
  if (type < 0 || type >= kToolTypeCount) return nullptr;
  const ToolTypeInfo& info = kToolTypes[static_cast<std::size_t>(type)];
  // Rows without parameters, such as 4 or 16, have a nullptr record and file name but are still
  // assigned, because only the title decides.
  return info.title != nullptr ? &info : nullptr;
}

bool IsToolTypeAssigned(int type) { return FindToolType(type) != nullptr; }

std::string ToolFullTitle(int type) {
  const ToolTypeInfo* info = FindToolType(type);
  // Type 10 gives the prefix followed by its title. An unassigned or out-of-range type gives an
  // empty string, never the prefix alone.
  return info != nullptr ? std::string(kToolTitlePrefix) + info->title : std::string();
}

std::optional<ToolPlacement> PlacementOf(int type) {
  if (!IsToolTypeAssigned(type)) return std::nullopt;
  // The leader is the first type of the first run (0 here), so the order of kToolRuns matters.
  const int leader = kToolRuns.front().first;
  if (type == leader) return ToolPlacement{};
  // With runs {0,8}, {10,16}, {18,21} and {23,30}: type 5 lies in the first run and joins type 0's
  // group and set. Type 10 starts a run and joins type 0's group with no set. Type 12 joins type
  // 0's group and type 10's set.
  for (const ToolRun& run : kToolRuns) {
    if (type < run.first || type > run.last) continue;
    // The first run shares the leader's set; later runs lead their own.
    if (run.first == leader) return ToolPlacement{leader, leader};
    if (type == run.first) return ToolPlacement{leader, std::nullopt};
    return ToolPlacement{leader, run.first};
  }
  // Reached only by an assigned type that lies in no run; with the current table, no type does.
  return std::nullopt;
}

std::uint16_t ToolTypeOf(const AIToolHandle (&tools)[kToolTypeCount], AIToolHandle tool) {
  // A null handle is answered at once, so null slots in `tools` never match.
  if (tool == nullptr) return kUnknownToolType;
  for (int type = 0; type < kToolTypeCount; ++type)
    if (tools[type] == tool && IsToolTypeAssigned(type)) return static_cast<std::uint16_t>(type);
  return kUnknownToolType;
}

}  // namespace qm
