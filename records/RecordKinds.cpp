/*
 * Builds one RecordKind per record type at compile time. MakeKind takes the type's names, size and
 * key table, and wraps its constructor and hooks in functions that cast the raw pointer back to
 * that type. RecordKinds hands out the whole array, and FindRecordKind scans it by file name.
 */
#include "records/RecordKinds.h"

#include <new>

#include "records/EffectRecords.h"
#include "records/GroupRecords.h"
#include "records/PrefsData.h"
#include "records/ToolRecords.h"

namespace qm {
namespace {

// Placement new runs the default member initialisers, so the name area gets the kind's file name
// and an empty preset name. The memory must be at least sizeof(Record) bytes and suitably aligned.
template <typename Record>
void FillDefaults(void* record) {
  ::new (record) Record();
}

template <typename Record>
void BeforeEncode(void* record) {
  RecordTable<Record>::BeforeEncode(*static_cast<Record*>(record));
}

template <typename Record>
void AfterDecode(void* record, std::int32_t index, const FoundKeys& found) {
  RecordTable<Record>::AfterDecode(*static_cast<Record*>(record), index, found);
}

template <typename Record>
constexpr RecordKind MakeKind() {
  return RecordKind{Record::kRecordName,          Record::kFileName,     sizeof(Record),      &FillDefaults<Record>,
                    RecordTable<Record>::kFields, &BeforeEncode<Record>, &AfterDecode<Record>};
}

// A record type missing from this list has no kind, so FindRecordKind returns null for its file
// name.
constexpr RecordKind kKinds[] = {
    MakeKind<EditSegParams>(),        MakeKind<SymmSegParams>(),        MakeKind<FixDirLineParams>(),
    MakeKind<CircularSegsParams>(),   MakeKind<EllipseSegParams>(),     MakeKind<RoughenSegParams>(),
    MakeKind<RoundCornerParams>(),    MakeKind<RevRoundCornerParams>(), MakeKind<OvalCornerParams>(),
    MakeKind<RevOvalCornerParams>(),  MakeKind<RectCornerParams>(),     MakeKind<BevelCornerParams>(),
    MakeKind<SerialLineParams>(),     MakeKind<SerialArcParams>(),      MakeKind<SerialCurveParams>(),
    MakeKind<DuplicateSegParams>(),   MakeKind<AbsRotateSegParams>(),   MakeKind<AbsRotatePathParams>(),
    MakeKind<AbsResizeSegParams>(),   MakeKind<AbsResizePathParams>(),  MakeKind<SmartRoundParams>(),
    MakeKind<OffsetRoundParams>(),    MakeKind<BlowParams>(),           MakeKind<BlurredPathPGParams>(),
    MakeKind<RotateMirrorPGParams>(), MakeKind<WallpaperPGParams>(),    MakeKind<PrefsData>(),
};

}  // namespace

std::span<const RecordKind> RecordKinds() { return kKinds; }

const RecordKind* FindRecordKind(std::string_view fileName) {
  for (const RecordKind& kind : kKinds) {
    // An exact, case-sensitive comparison of the whole text, and the first match wins, so two
    // kinds with one file name would leave the second unreachable.
    if (fileName == kind.fileName) return &kind;
  }
  return nullptr;
}

}  // namespace qm
