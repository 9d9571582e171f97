/*
 * Builds a tool's option view. The ToolCtrlr overload wraps the controller in an adapter, lets the
 * controller offer its own view first, then falls back to the type switch, and hands the adapter
 * to the view so the owner lives exactly as long as the view. The corner views are built only
 * after RecordOf matches the owner's record to the expected record type; their constructors bind
 * radio groups and lengths to fields inside that record, so every edit lands there directly. The
 * simple view takes its two hint lines from a table keyed by the controller's class name.
 */
#include "tools/framework/views/ToolViews.h"

#include <string_view>

#include "resources/dialogs/ToolDialogs.h"
#include "tools/framework/ToolTypes.h"

namespace qm {

using namespace dialogs;
namespace {

// The owner's record as `Record`, when the tool table names that record for
// the owner's type and the record says it is one (its file name, which the
// preset store goes by too). A mismatch would bind the fields to foreign
// bytes.
template <class Record>
Record* RecordOf(ToolViewOwner& owner) {
  const ToolTypeInfo* info = FindToolType(owner.ToolType());
  RecordNames* names = owner.Record();
  // Each check can fail on its own, and any failure gives nullptr. Then MakeView builds nothing
  // rather than binding controls to a record of another layout.
  if (info == nullptr || names == nullptr || info->recordName == nullptr) return nullptr;
  if (std::string_view(info->recordName) != Record::kRecordName) return nullptr;
  if (FileName(*names) != Record::kFileName) return nullptr;
  // Every record starts with its name area, so the two addresses are one.
  return reinterpret_cast<Record*>(names);
}

template <class View, class Record>
std::unique_ptr<ToolViewController> MakeView(ToolViewOwner& owner) {
  // A nullptr record makes the whole factory answer nullptr for that type; there is no fallback to
  // the simple view.
  Record* record = RecordOf<Record>(owner);
  if (record == nullptr) return nullptr;
  return std::make_unique<View>(owner, *record);
}

// One table row: a controller class name and the texts for the two hint lines. An empty second
// text leaves that line blank.
struct SimpleTexts {
  std::string_view controller;
  const char* first;
  const char* second;
};

constexpr SimpleTexts kSimpleTexts[] = {
    {"ReduceSegsCtrlr", "Shift キーで反対側を残す", ""},
    {"UnlockEachCtrlr", "ロックパスは塗りまたは線上をクリック", ""},
    {"ParallelSegsCtrlr", "パスセグメントの角度をコピーするには、Shift + Alt + クリック", ""},
    {"InsertSegCtrlr", "コピー時または挿入時のクリック位置に近い方のアンカーポイントが基点", "Shift キーで 180° 回転"},
    {"InsertPathCtrlr", "挿入時のクリック位置に近い方のアンカーポイントが基点", "Shift キーで 180° 回転"},
};

}  // namespace

RoundCornerViewController::RoundCornerViewController(ToolViewOwner& owner, std::int16_t& mode, double& snapUnit,
                                                     double& fixedRadius)
    : ToolViewController(RoundCornerDialog(), owner) {
  // Three radio buttons from kRoundFreeDragId on stand for modes 0 to 2. Both lengths clamp to [0,
  // kCornerLengthMaxPt], so typing -5 stores 0.
  BindRadioGroup(kRoundFreeDragId, 3, mode);
  BindLength(kRoundSnapEditId, kRoundSnapSpinId, snapUnit, 0.0, kCornerLengthMaxPt);
  BindLength(kRoundFixedEditId, kRoundFixedSpinId, fixedRadius, 0.0, kCornerLengthMaxPt);
}

BevelCornerViewController::BevelCornerViewController(ToolViewOwner& owner, BevelCornerParams& record)
    : ToolViewController(BevelCornerDialog(), owner) {
  // The bevel view has four modes. Its two side lengths also accept negatives: a typed 5000 is
  // stored as 4000, and -5000 as -4000.
  BindRadioGroup(kBevelFreeDragId, 4, record.mode);
  BindLength(kBevelSnapEditId, kBevelSnapSpinId, record.snapUnit, 0.0, kBevelLengthMaxPt);
  BindLength(kBevelFixedSideEditId, kBevelFixedSideSpinId, record.fixedSide, 0.0, kBevelLengthMaxPt);
  BindLength(kBevelFixedFaceEditId, kBevelFixedFaceSpinId, record.fixedFace, 0.0, kBevelLengthMaxPt);
  BindLength(kBevelSide1EditId, kBevelSide1SpinId, record.side1, -kBevelLengthMaxPt, kBevelLengthMaxPt);
  BindLength(kBevelSide2EditId, kBevelSide2SpinId, record.side2, -kBevelLengthMaxPt, kBevelLengthMaxPt);
}

RectCornerViewController::RectCornerViewController(ToolViewOwner& owner, std::int16_t& mode, double& snapUnit,
                                                   double& fixedSide, double& side1, double& side2)
    : ToolViewController(RectCornerDialog(), owner) {
  BindRadioGroup(kRectFreeDragId, 3, mode);
  BindLength(kRectSnapEditId, kRectSnapSpinId, snapUnit, 0.0, kCornerLengthMaxPt);
  BindLength(kRectFixedSideEditId, kRectFixedSideSpinId, fixedSide, 0.0, kCornerLengthMaxPt);
  BindLength(kRectSide1EditId, kRectSide1SpinId, side1, -kCornerLengthMaxPt, kCornerLengthMaxPt);
  BindLength(kRectSide2EditId, kRectSide2SpinId, side2, -kCornerLengthMaxPt, kCornerLengthMaxPt);
}

SimpleViewController::SimpleViewController(ToolViewOwner& owner) : ToolViewController(SimpleToolDialog(), owner) {
  const ToolTypeInfo* info = FindToolType(owner.ToolType());
  // The nullptr test must come first, because a string_view cannot be built from a null pointer.
  // Without a usable entry, the dialog's own texts stay.
  if (info == nullptr || info->controller == nullptr) return;
  for (const SimpleTexts& texts : kSimpleTexts) {
    // Only the first row naming this controller is used; the loop returns as soon as that row is
    // applied.
    if (texts.controller != info->controller) continue;
    window().SetText(kSimpleText1Id, texts.first);
    window().SetText(kSimpleText2Id, texts.second);
    return;
  }
}

std::unique_ptr<ToolViewController> CreateToolView(ToolViewOwner& owner) {
  // A type handled here returns MakeView's result even when it is nullptr, so it never reaches the
  // simple-view lookup below.
  switch (owner.ToolType()) {
    case 10:
      return MakeView<RoundCornerViewController, RoundCornerParams>(owner);
    case 11:
      return MakeView<RoundCornerViewController, RevRoundCornerParams>(owner);
    case 12:
      return MakeView<RectCornerViewController, OvalCornerParams>(owner);
    case 13:
      return MakeView<RectCornerViewController, RevOvalCornerParams>(owner);
    case 14:
      return MakeView<BevelCornerViewController, BevelCornerParams>(owner);
    case 15:
      return MakeView<RectCornerViewController, RectCornerParams>(owner);
    default:
      break;
  }
  const ToolTypeInfo* info = FindToolType(owner.ToolType());
  // The optionView test guards the string_view construction in the same way as the controller test
  // in SimpleViewController.
  if (info != nullptr && info->optionView != nullptr && std::string_view(info->optionView) == "SimpleViewController")
    return std::make_unique<SimpleViewController>(owner);
  return nullptr;
}

std::unique_ptr<ToolViewController> CreateToolView(ToolCtrlr& owner) {
  // The adapter is made before any view because the view keeps a reference to it. MakeOwnView wins
  // when it returns a view, and CreateToolView is the fallback.
  auto adapter = std::make_unique<ToolCtrlrViewOwner>(owner);
  std::unique_ptr<ToolViewController> view = owner.MakeOwnView(*adapter);
  if (!view) view = CreateToolView(*adapter);
  // Only a built view takes the adapter; otherwise the adapter is destroyed on return.
  if (view) view->AdoptOwner(std::move(adapter));
  return view;
}

}  // namespace qm
