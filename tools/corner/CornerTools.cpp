/*
 * Controllers for the six corner tools, each turning a press, drag and release into calls to a
 * corner shape function and writing the returned segments back into the path. MakeCornerToolCtrlr
 * maps tool types 10 to 15 onto two class templates: the round family, which takes a press on an
 * anchor, and the side family, which also takes a click from one edge to the other. State is
 * shared through the Gesture (pressHit, pressPoint, currentPoint) and the tool's record. Apply
 * stores the shape's last values in the record, and FormatReadout later shows them. At every drag
 * step Apply reloads the path and recomputes from the press.
 */
#include "tools/corner/CornerTools.h"

#include <optional>
#include <string>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "pathio/SegmentBuffer.h"
#include "records/ToolRecords.h"
#include "tools/corner/CornerGeometry.h"
#include "hostapi/ViewText.h"

namespace qm {
namespace {

// A hit counts only when something was hit and its part is the one asked for.
bool PressedOn(const AIToolHitData& hit, std::int32_t part) { return hit.hit != 0 && hit.type == part; }

// The shared click rule. The press hit is cleared first, so that after a
// press that does not count the drag and the release do nothing.
ASErr CountingPress(const ToolEvent& event, AIToolHitData& hit, bool& counts) {
  event.gesture.pressHit = AIToolHitData{};
  // With counts false the code is kNoErr, so callers return quietly and pressHit stays cleared.
  return HitSelectedPath(event, hit, counts);
}

// Two lengths in the document's ruler unit, as the readout of the side
// corners shows them.
std::string TwoLengths(double first, double second) {
  const std::int16_t units = DocumentRulerUnits();
  return FormatLengthText(first, units) + ",  " + FormatLengthText(second, units);
}

// Writes an edit back in place of the corner, selects the path and shows the
// construction art, when the shape has one.
ASErr WriteCornerEdit(AIArtHandle path, const CornerEdit& edit, Gesture& gesture) {
  // The corner anchor is replaced by edit.segments, so the path grows by edit.segments.size() - 1
  // anchors; the index is narrowed to 16 bits for the host call.
  if (ASErr code = ReplaceAnchor(path, static_cast<std::int16_t>(edit.index), edit.segments); code != kNoErr)
    return code;
  const AIArtSuite* art = Suites().art;
  // A missing art suite here leaves the edit already written but unselected.
  if (art == nullptr) return kCantHappenErr;
  if (ASErr code = art->SetArtUserAttr(path, kArtSelected, kArtSelected); code != kNoErr) return code;
  // Edits with no construction, such as the reverse round and L-shaped ones, end here.
  if (edit.construction) return MakeConstructionArt(gesture, *edit.construction);
  return kNoErr;
}

// The round and reverse round corners: a press on a corner anchor, a drag
// that sizes the arc, Alt at release keeping the radius as the fixed one.
template <class Record, auto Shape>
class RoundFamilyCtrlr : public ToolCtrlr {
 public:
  RoundFamilyCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}

  ASErr FormatReadout(std::string& text) override {
    text = FormatLengthText(record().lastRadius, DocumentRulerUnits());
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    // Drag and release test pressHit for an anchor, so a press elsewhere leaves them idle.
    RememberMouseDown(g, hit);
    if (!PressedOn(hit, kHitAnchor)) return kNoErr;
    // Applying at the press lets fixed-radius mode cut the corner at once; in free drag an unmoved
    // press gives radius 0, below kCornerMinRadius, so nothing changes.
    if (ASErr code = Apply(g); code != kNoErr) return code;
    g.readoutActive = true;
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    if (!PressedOn(g.pressHit, kHitAnchor)) return kNoErr;
    AIToolHitData hit{};
    // Only the hit's point is used, so the pointer may be anywhere during the drag.
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    return Apply(g);
  }

  ASErr MouseUp(const ToolEvent& event) override {
    if (!PressedOn(event.gesture.pressHit, kHitAnchor)) return kNoErr;
    Record& r = record();
    // In fixed mode the radius already came from fixedRadius, so Alt keeps nothing there.
    if (event.alt() && (ModeOf(r) == CornerMode::kFreeDrag || ModeOf(r) == CornerMode::kSnap))
      r.fixedRadius = r.lastRadius;
    // Sent at every release that follows an anchor press, with or without Alt.
    return NotifyToolSendData();
  }

 private:
  // The factory pairs each type number with its own record type; this cast relies on that pairing.
  Record& record() { return *reinterpret_cast<Record*>(ToolCtrlr::record()); }

  ASErr Apply(Gesture& g) {
    const AIArtHandle path = g.pressHit.object;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(path); code != kNoErr) return code;
    const std::optional<RoundCornerResult> result =
        Shape(buffer.Segments(), buffer.Closed(), g.pressHit.segment, record(),
              CornerDrag{g.pressPoint, g.currentPoint});
    // When the shape refuses the corner, lastRadius keeps its previous value, so the readout shows
    // the last radius that was built.
    if (!result) return kNoErr;
    if (ASErr code = WriteCornerEdit(path, result->edit, g); code != kNoErr) return code;
    // The radius is stored only after the write-back succeeds.
    record().lastRadius = result->radius;
    return kNoErr;
  }
};

// What the side-length shapes keep of a result.
template <class Record>
void KeepSides(Record& r, const SideCornerResult& s) {
  // Serves the oval, reverse oval and L-shaped results; the bevel has its own overload below.
  r.lastSide1 = s.lastSide1;
  r.lastSide2 = s.lastSide2;
  r.equalSides = s.equalSides ? 1 : 0;
}

void KeepSides(BevelCornerParams& r, const BevelCornerResult& s) {
  r.lastSide = s.lastSide;
  r.lastSecond = s.lastSecond;
  r.cornerAngle = s.cornerAngle;
  r.equalSides = s.equalSides ? 1 : 0;
}

// Alt at the release of a vertex drag keeps the dragged sizes as settings.
template <class Record>
void StoreDraggedSides(Record& r) {
  // With equal sides both sides are the longer one, so lastSide1 alone becomes fixedSide.
  if (r.equalSides != 0) {
    r.fixedSide = r.lastSide1;
  } else {
    r.side1 = r.lastSide1;
    r.side2 = r.lastSide2;
  }
}

void StoreDraggedSides(BevelCornerParams& r) {
  // With equal sides lastSecond holds the chamfer face's length, so it becomes fixedFace.
  if (r.equalSides != 0) {
    r.fixedSide = r.lastSide;
    r.fixedFace = r.lastSecond;
  } else {
    r.side1 = r.lastSide;
    r.side2 = r.lastSecond;
  }
}

std::string ReadoutOf(const BevelCornerParams& r) { return TwoLengths(r.lastSide, r.lastSecond); }

template <class Record>
std::string ReadoutOf(const Record& r) {
  return TwoLengths(r.lastSide1, r.lastSide2);
}

// The oval, reverse oval, L-shaped and bevel corners: a vertex drag from a
// corner anchor, or a two-side click from one edge of a corner to the other.
template <class Record, class Result, auto Shape>
class SideFamilyCtrlr : public ToolCtrlr {
 public:
  SideFamilyCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}

  ASErr FormatReadout(std::string& text) override {
    text = ReadoutOf(record());
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    // An anchor press starts a vertex drag: first is -1 and the anchor is the corner.
    if (PressedOn(hit, kHitAnchor)) {
      RememberMouseDown(g, hit);
      if (ASErr code = Apply(g, -1, hit.segment, event.shift()); code != kNoErr) return code;
      g.readoutActive = true;
    } else if (PressedOn(hit, kHitSegment)) {
      RememberMouseDown(g, hit);
    }
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (!PressedOn(down, kHitAnchor) && !PressedOn(down, kHitSegment)) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    if (PressedOn(down, kHitAnchor)) {
      g.currentPoint = hit.point;
      return Apply(g, -1, down.segment, event.shift());
    }
    // A second edge counts only on the same path; otherwise this step leaves the path as it is.
    if (!PressedOn(hit, kHitSegment) || hit.object != down.object) return kNoErr;
    g.currentPoint = hit.point;
    // Shift is ignored here; the record's side1 and side2 give the sizes, and edges that do not
    // meet at one anchor make Shape return nullopt.
    return Apply(g, down.segment, hit.segment, false);
  }

  ASErr MouseUp(const ToolEvent& event) override {
    // A release after a two-side click stores no settings and sends no data.
    if (!PressedOn(event.gesture.pressHit, kHitAnchor)) return kNoErr;
    Record& r = record();
    if (event.alt() && (ModeOf(r) == CornerMode::kFreeDrag || ModeOf(r) == CornerMode::kSnap))
      StoreDraggedSides(r);
    return NotifyToolSendData();
  }

 private:
  Record& record() { return *reinterpret_cast<Record*>(ToolCtrlr::record()); }

  ASErr Apply(Gesture& g, int first, int second, bool equal) {
    const AIArtHandle path = g.pressHit.object;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(path); code != kNoErr) return code;
    const std::optional<Result> result = Shape(buffer.Segments(), buffer.Closed(), first, second, equal, record(),
                                               CornerDrag{g.pressPoint, g.currentPoint});
    if (!result) return kNoErr;
    if (ASErr code = WriteCornerEdit(path, result->edit, g); code != kNoErr) return code;
    KeepSides(record(), *result);
    return kNoErr;
  }
};

using RoundCornerCtrlr = RoundFamilyCtrlr<RoundCornerParams, &RoundCorner>;
using RevRoundCornerCtrlr = RoundFamilyCtrlr<RevRoundCornerParams, &RevRoundCorner>;
using OvalCornerCtrlr = SideFamilyCtrlr<OvalCornerParams, SideCornerResult, &OvalCorner>;
using RevOvalCornerCtrlr = SideFamilyCtrlr<RevOvalCornerParams, SideCornerResult, &RevOvalCorner>;
using BevelCornerCtrlr = SideFamilyCtrlr<BevelCornerParams, BevelCornerResult, &BevelCorner>;
using RectCornerCtrlr = SideFamilyCtrlr<RectCornerParams, SideCornerResult, &RectCorner>;

}  // namespace

// Each type number from 10 to 15 selects one shape together with its record type.
std::unique_ptr<ToolCtrlr> MakeCornerToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case 10: return std::make_unique<RoundCornerCtrlr>(type, store);
    case 11: return std::make_unique<RevRoundCornerCtrlr>(type, store);
    case 12: return std::make_unique<OvalCornerCtrlr>(type, store);
    case 13: return std::make_unique<RevOvalCornerCtrlr>(type, store);
    case 14: return std::make_unique<BevelCornerCtrlr>(type, store);
    case 15: return std::make_unique<RectCornerCtrlr>(type, store);
    // Any other type gets no controller, and the caller receives nullptr.
    default: return nullptr;
  }
}

}  // namespace qm
