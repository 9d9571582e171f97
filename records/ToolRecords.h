// Parameter records of the tools. Each is a plain, trivially copyable block:
// the name area first, then the tool's fields with their factory values.
// Lengths are in points, angles in radians, ratios and heights as fractions.
// Fields marked "working" are not stored in preset text; reading a record
// resets them (see the record codec).
#pragma once

#include <cstdint>
#include <numbers>

#include "records/RecordNames.h"
#include "records/RecordTable.h"

namespace qm {

// Radians per degree, for writing factory angles in degrees: 45.0 * kDegree is about 0.7854 and
// 15.0 * kDegree about 0.2618.
inline constexpr double kDegree = std::numbers::pi / 180.0;

// The corner tools' vertex-drag modes, as their records' int16 `mode`
// fields store them (the radio buttons of the views, in order). Only the
// bevel has kFixedFace.
enum class CornerMode : std::int16_t {
  kFreeDrag = 0,
  kSnap = 1,
  // One value with two meanings: the round corner records read it as fixed radius, and the
  // side-corner and bevel records as fixed side.
  kFixed = 2,  // fixed radius, or fixed side
  kFixedFace = 3,
};

// The mode a corner record's `mode` field holds.
template <class Record>
constexpr CornerMode ModeOf(const Record& record) {
  // A plain cast of the stored int16, so it works on any record with a `mode` member, such as
  // RoundCornerParams or BevelCornerParams; the value is not compared with the four enumerators.
  return static_cast<CornerMode>(record.mode);
}

// Segment-edit settings: which guide lines show and whether they show while dragging. There are no
// working fields, so the empty hooks suffice.
struct EditSegParams {
  static constexpr const char* kRecordName = "EditSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_EditSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t lineDisplay = 1;  // 0 none, 1 only the edited, 2 all
  // Off by factory default here, while the symmetric segment record starts with the same option
  // on.
  std::int32_t showLinesWhileDragging = 0;
};

template <>
struct RecordTable<EditSegParams> : NoRecordHooks<EditSegParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(EditSegParams, 'A', kShort, lineDisplay),
      QM_RECORD_FIELD(EditSegParams, 'B', kFlag, showLinesWhileDragging),
  };
};

// Symmetric segment settings: an optionally fixed ratio and angle, plus two working fields.
struct SymmSegParams {
  static constexpr const char* kRecordName = "SymmSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_SymmSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t fixRatio = 0;
  double ratio = 0.33332999999999996;  // fraction of the chord length
  std::int32_t fixAngle = 0;
  // Stored in radians; the factory value is about 0.7854.
  double angle = 45.0 * kDegree;
  std::int16_t lineDisplay = 1;
  std::int32_t showLinesWhileDragging = 1;
  // Neither working field is in the table, so neither is written, and the AfterDecode below zeroes
  // both on every read.
  double currentRatio = 0.0;  // working
  double currentAngle = 0.0;  // working, in (-pi, pi]
};

// This AfterDecode hides the empty one inherited from NoRecordHooks. RecordKinds calls
// RecordTable<Record>::AfterDecode, so the hiding version is the one that runs.
template <>
struct RecordTable<SymmSegParams> : NoRecordHooks<SymmSegParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(SymmSegParams, 'A', kFlag, fixRatio),
      QM_RECORD_FIELD(SymmSegParams, 'B', kDouble, ratio),
      QM_RECORD_FIELD(SymmSegParams, 'C', kFlag, fixAngle),
      QM_RECORD_FIELD(SymmSegParams, 'D', kDouble, angle),
      QM_RECORD_FIELD(SymmSegParams, 'E', kShort, lineDisplay),
      QM_RECORD_FIELD(SymmSegParams, 'F', kFlag, showLinesWhileDragging),
  };
  // It ignores the block index and the found keys, so the reset happens alike for user presets,
  // "Last Setting", "Default Setting" and group data.
  static void AfterDecode(SymmSegParams& r, std::int32_t, const FoundKeys&) {
    r.currentRatio = 0.0;
    r.currentAngle = 0.0;
  }
};

// Fixed-direction line settings: both fixes start on, with a length of 0 and a direction of 0.
struct FixDirLineParams {
  static constexpr const char* kRecordName = "FixDirLineParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_FixDirLineTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t fixLength = 1;
  double length = 0.0;
  std::int32_t fixDirection = 1;
  // Stored in radians, like the other angles.
  double direction = 0.0;  // 0 along +x, counter-clockwise positive
};

template <>
struct RecordTable<FixDirLineParams> : NoRecordHooks<FixDirLineParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(FixDirLineParams, 'A', kFlag, fixLength),
      QM_RECORD_FIELD(FixDirLineParams, 'B', kDouble, length),
      QM_RECORD_FIELD(FixDirLineParams, 'C', kFlag, fixDirection),
      QM_RECORD_FIELD(FixDirLineParams, 'D', kDouble, direction),
  };
};

// A single stored field, so its table has one entry and uses the empty hooks.
struct CircularSegsParams {
  static constexpr const char* kRecordName = "CircularSegsParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_CircularSegsTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t lineDisplay = 1;
};

template <>
struct RecordTable<CircularSegsParams> : NoRecordHooks<CircularSegsParams> {
  static constexpr RecordField kFields[] = {QM_RECORD_FIELD(CircularSegsParams, 'A', kShort, lineDisplay)};
};

// Elliptic segment settings: how the height is chosen, its snap unit and its fixed value.
struct EllipseSegParams {
  static constexpr const char* kRecordName = "EllipseSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_EllipseSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t heightMode = 0;  // 0 free drag, 1 snap, 2 fixed
  double snapUnit = 0.2;        // fraction of the half chord
  double fixedHeight = 1.0;     // fraction of the half chord, signed
  double currentHeight = 0.0;   // working
};

template <>
struct RecordTable<EllipseSegParams> : NoRecordHooks<EllipseSegParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(EllipseSegParams, 'A', kShort, heightMode),
      QM_RECORD_FIELD(EllipseSegParams, 'B', kDouble, snapUnit),
      QM_RECORD_FIELD(EllipseSegParams, 'C', kDouble, fixedHeight),
  };
  // Clears the working height after every read, whatever block was read.
  static void AfterDecode(EllipseSegParams& r, std::int32_t, const FoundKeys&) { r.currentHeight = 0.0; }
};

// Roughen settings. currentWidth is the only working field here that a read copies from a stored
// field rather than zeroing.
struct RoughenSegParams {
  static constexpr const char* kRecordName = "RoughenSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_RoughenSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double width = 20.0;
  double currentWidth = 20.0;  // working: reading sets it to width
  double widthStep = 2.0;
  std::int32_t temporary = 1;
  // An int16, stored as kShort under key D.
  std::int16_t shape = 0;  // 0 round, 1 sharp
};

template <>
struct RecordTable<RoughenSegParams> : NoRecordHooks<RoughenSegParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(RoughenSegParams, 'A', kDouble, width),
      QM_RECORD_FIELD(RoughenSegParams, 'B', kDouble, widthStep),
      QM_RECORD_FIELD(RoughenSegParams, 'C', kFlag, temporary),
      QM_RECORD_FIELD(RoughenSegParams, 'D', kShort, shape),
  };
  // For example, after reading a block whose width is 35, both width and currentWidth are 35.
  static void AfterDecode(RoughenSegParams& r, std::int32_t, const FoundKeys&) { r.currentWidth = r.width; }
};

// Round and reverse round corners share one layout.
// The round and reverse round corner tools share one layout; Names gives
// each its record name and preset file.
template <class Names>
struct RoundCornerRecord {
  // The names come from the Names parameter, so each instantiation is a distinct type with its own
  // file name in its name area.
  static constexpr const char* kRecordName = Names::kRecordName;
  static constexpr const char* kFileName = Names::kFileName;
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t mode = 0;  // 0 free drag, 1 snap, 2 fixed radius
  // snapUnit and fixedRadius are in points, with factory values of 20 and 50.
  double snapUnit = 20.0;
  double fixedRadius = 50.0;
  double lastRadius = 0.0;  // written, but reading resets it to 0
};

// A key table shared by both round records. offsetof is taken on each instantiation, and because
// the layouts match, both get the same offsets.
template <typename Record>
struct RoundCornerTable : NoRecordHooks<Record> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(Record, 'A', kShort, mode),
      QM_RECORD_FIELD(Record, 'B', kDouble, snapUnit),
      QM_RECORD_FIELD(Record, 'C', kDouble, fixedRadius),
      QM_RECORD_FIELD(Record, 'D', kDouble, lastRadius),
  };
  // The last radius is a readout of the latest drag, never a setting.
  static void AfterDecode(Record& r, std::int32_t, const FoundKeys&) { r.lastRadius = 0.0; }
};


// Names-only type; pairing it with RoundCornerRecord yields a record type that RecordKinds lists
// as its own kind.
struct RoundCornerNames {
  static constexpr const char* kRecordName = "RoundCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_RoundCornerTool.txt";
};
struct RevRoundCornerNames {
  static constexpr const char* kRecordName = "RevRoundCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_RevRoundCornerTool.txt";
};
using RoundCornerParams = RoundCornerRecord<RoundCornerNames>;
using RevRoundCornerParams = RoundCornerRecord<RevRoundCornerNames>;

// Each specialisation inherits the shared kFields and the AfterDecode that clears lastRadius.
template <>
struct RecordTable<RoundCornerParams> : RoundCornerTable<RoundCornerParams> {};
template <>
struct RecordTable<RevRoundCornerParams> : RoundCornerTable<RevRoundCornerParams> {};

// The oval, reverse oval and L-shaped corner tools share one layout.
template <class Names>
struct SideCornerRecord {
  static constexpr const char* kRecordName = Names::kRecordName;
  static constexpr const char* kFileName = Names::kFileName;
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t mode = 0;  // vertex drag: 0 free drag, 1 snap, 2 fixed side
  double snapUnit = 20.0;
  double fixedSide = 50.0;
  // side1 and side2 are stored under keys D and E, with factory values of 50 and 100 points.
  double side1 = 50.0;
  double side2 = 100.0;
  // The three working fields are absent from the table and are cleared after each read.
  double lastSide1 = 0.0;        // working
  double lastSide2 = 0.0;        // working
  std::int32_t equalSides = 0;   // working
};

// Shared by the three side-corner records: keys A to E, with the working fields left out.
template <typename Record>
struct SideCornerTable : NoRecordHooks<Record> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(Record, 'A', kShort, mode),
      QM_RECORD_FIELD(Record, 'B', kDouble, snapUnit),
      QM_RECORD_FIELD(Record, 'C', kDouble, fixedSide),
      QM_RECORD_FIELD(Record, 'D', kDouble, side1),
      QM_RECORD_FIELD(Record, 'E', kDouble, side2),
  };
  // Runs after every read regardless of index, so a loaded preset never carries over a previous
  // drag's sides or equal-sides state.
  static void AfterDecode(Record& r, std::int32_t, const FoundKeys&) {
    r.lastSide1 = 0.0;
    r.lastSide2 = 0.0;
    r.equalSides = 0;
  }
};


// Each Names type selects one record name and preset file; the three resulting record types all
// use SideCornerTable.
struct OvalCornerNames {
  static constexpr const char* kRecordName = "OvalCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_OvalCornerTool.txt";
};
struct RevOvalCornerNames {
  static constexpr const char* kRecordName = "RevOvalCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_RevOvalCornerTool.txt";
};
struct RectCornerNames {
  static constexpr const char* kRecordName = "RectCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_RectCornerTool.txt";
};
using OvalCornerParams = SideCornerRecord<OvalCornerNames>;
using RevOvalCornerParams = SideCornerRecord<RevOvalCornerNames>;
using RectCornerParams = SideCornerRecord<RectCornerNames>;

template <>
struct RecordTable<OvalCornerParams> : SideCornerTable<OvalCornerParams> {};
template <>
struct RecordTable<RevOvalCornerParams> : SideCornerTable<RevOvalCornerParams> {};
template <>
struct RecordTable<RectCornerParams> : SideCornerTable<RectCornerParams> {};

// Bevel corner settings. fixedFace is stored under key D, so side1 and side2 move to keys E and F,
// unlike the side-corner records.
struct BevelCornerParams {
  static constexpr const char* kRecordName = "BevelCornerParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_BevelCornerTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t mode = 0;  // 0 free drag, 1 snap, 2 fixed side, 3 fixed face
  double snapUnit = 20.0;
  double fixedSide = 50.0;
  double fixedFace = 50.0;
  double side1 = 50.0;
  double side2 = 100.0;
  double lastSide = 0.0;        // working
  double lastSecond = 0.0;      // working
  double cornerAngle = 0.0;     // working, 0 .. pi
  std::int32_t equalSides = 0;  // working
};

template <>
struct RecordTable<BevelCornerParams> : NoRecordHooks<BevelCornerParams> {
  // Keys A to F; the four working fields are not stored.
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(BevelCornerParams, 'A', kShort, mode),
      QM_RECORD_FIELD(BevelCornerParams, 'B', kDouble, snapUnit),
      QM_RECORD_FIELD(BevelCornerParams, 'C', kDouble, fixedSide),
      QM_RECORD_FIELD(BevelCornerParams, 'D', kDouble, fixedFace),
      QM_RECORD_FIELD(BevelCornerParams, 'E', kDouble, side1),
      QM_RECORD_FIELD(BevelCornerParams, 'F', kDouble, side2),
  };
  // Zeroes all four working fields on every read.
  static void AfterDecode(BevelCornerParams& r, std::int32_t, const FoundKeys&) {
    r.lastSide = 0.0;
    r.lastSecond = 0.0;
    r.cornerAngle = 0.0;
    r.equalSides = 0;
  }
};

// Serial line settings: a length mode with snap and fixed lengths, an optional angle snap, and two
// working fields.
struct SerialLineParams {
  static constexpr const char* kRecordName = "SerialLineParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_SerialLineTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int16_t lengthMode = 0;  // 0 free, 1 snap, 2 fixed
  double snapLength = 50.0;
  double fixedLength = 100.0;
  std::int32_t snapAngleOn = 0;
  // Factory value of 15 degrees, about 0.2618 radians.
  double snapAngle = 15.0 * kDegree;
  double currentLength = 0.0;  // working
  double currentAngle = 0.0;   // working
};

template <>
struct RecordTable<SerialLineParams> : NoRecordHooks<SerialLineParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(SerialLineParams, 'A', kShort, lengthMode),
      QM_RECORD_FIELD(SerialLineParams, 'B', kDouble, snapLength),
      QM_RECORD_FIELD(SerialLineParams, 'C', kDouble, fixedLength),
      QM_RECORD_FIELD(SerialLineParams, 'D', kFlag, snapAngleOn),
      QM_RECORD_FIELD(SerialLineParams, 'E', kDouble, snapAngle),
  };
  // Clears the current length and angle after each read.
  static void AfterDecode(SerialLineParams& r, std::int32_t, const FoundKeys&) {
    r.currentLength = 0.0;
    r.currentAngle = 0.0;
  }
};

// Serial arc settings: separate free, snap or fixed modes for radius and angle, each with its snap
// step and fixed value.
struct SerialArcParams {
  static constexpr const char* kRecordName = "SerialArcParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_SerialArcTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t startDirectionOn = 0;
  // Both modes are int16 and are stored as kShort under keys B and C.
  std::int16_t radiusMode = 0;  // 0 free drag, 1 snap, 2 fixed
  std::int16_t angleMode = 0;   // 0 free drag, 1 snap, 2 fixed
  double startDirection = 0.0;
  double radiusSnap = 50.0;
  double radiusFixed = 50.0;
  // Factory values of 45 and 90 degrees, about 0.7854 and 1.5708 radians.
  double angleSnap = 45.0 * kDegree;
  double angleFixed = 90.0 * kDegree;
  double currentRadius = 0.0;  // working
  double currentAngle = 0.0;   // working
};

template <>
struct RecordTable<SerialArcParams> : NoRecordHooks<SerialArcParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(SerialArcParams, 'A', kFlag, startDirectionOn),
      QM_RECORD_FIELD(SerialArcParams, 'B', kShort, radiusMode),
      QM_RECORD_FIELD(SerialArcParams, 'C', kShort, angleMode),
      QM_RECORD_FIELD(SerialArcParams, 'D', kDouble, startDirection),
      QM_RECORD_FIELD(SerialArcParams, 'E', kDouble, radiusSnap),
      QM_RECORD_FIELD(SerialArcParams, 'F', kDouble, radiusFixed),
      QM_RECORD_FIELD(SerialArcParams, 'G', kDouble, angleSnap),
      QM_RECORD_FIELD(SerialArcParams, 'H', kDouble, angleFixed),
  };
  // Clears the working radius and angle after each read.
  static void AfterDecode(SerialArcParams& r, std::int32_t, const FoundKeys&) {
    r.currentRadius = 0.0;
    r.currentAngle = 0.0;
  }
};

// A single flag stored under key A, with the empty hooks.
struct SerialCurveParams {
  static constexpr const char* kRecordName = "SerialCurveParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_SerialCurveTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t showLinesWhileDragging = 0;
};

template <>
struct RecordTable<SerialCurveParams> : NoRecordHooks<SerialCurveParams> {
  static constexpr RecordField kFields[] = {QM_RECORD_FIELD(SerialCurveParams, 'A', kFlag, showLinesWhileDragging)};
};

// Two flags stored under keys A and B, with the empty hooks.
struct DuplicateSegParams {
  static constexpr const char* kRecordName = "DuplicateSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_DuplicateSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  std::int32_t flipHorizontalAxis = 0;
  std::int32_t flipVerticalAxis = 0;
};

template <>
struct RecordTable<DuplicateSegParams> : NoRecordHooks<DuplicateSegParams> {
  static constexpr RecordField kFields[] = {
      QM_RECORD_FIELD(DuplicateSegParams, 'A', kFlag, flipHorizontalAxis),
      QM_RECORD_FIELD(DuplicateSegParams, 'B', kFlag, flipVerticalAxis),
  };
};

// Absolute rotate settings for segments. The path record below has the same single field, and both
// use AngleTable.
struct AbsRotateSegParams {
  static constexpr const char* kRecordName = "AbsRotateSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_AbsRotateSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double angle = 0.0;  // -pi .. pi
};

struct AbsRotatePathParams {
  static constexpr const char* kRecordName = "AbsRotatePathParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_AbsRotatePathTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double angle = 0.0;
};

// One entry, key A, resolved by offsetof on each record type, so the two rotate records need no
// common base.
template <typename Record>
struct AngleTable : NoRecordHooks<Record> {
  static constexpr RecordField kFields[] = {QM_RECORD_FIELD(Record, 'A', kDouble, angle)};
};
template <>
struct RecordTable<AbsRotateSegParams> : AngleTable<AbsRotateSegParams> {};
template <>
struct RecordTable<AbsRotatePathParams> : AngleTable<AbsRotatePathParams> {};

// Absolute resize settings for segments. The path record below has the same field, and both use
// DistanceTable.
struct AbsResizeSegParams {
  static constexpr const char* kRecordName = "AbsResizeSegParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_AbsResizeSegTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double distance = 100.0;  // -16383 .. 16383
};

struct AbsResizePathParams {
  static constexpr const char* kRecordName = "AbsResizePathParams";
  static constexpr const char* kFileName = "Quillmorph3_PST_AbsResizePathTool.txt";
  RecordNames names = MakeRecordNames(kFileName);
  double distance = 100.0;
};

// A single key A for distance; both resize records specialise RecordTable from it.
template <typename Record>
struct DistanceTable : NoRecordHooks<Record> {
  static constexpr RecordField kFields[] = {QM_RECORD_FIELD(Record, 'A', kDouble, distance)};
};
template <>
struct RecordTable<AbsResizeSegParams> : DistanceTable<AbsResizeSegParams> {};
template <>
struct RecordTable<AbsResizePathParams> : DistanceTable<AbsResizePathParams> {};

}  // namespace qm
