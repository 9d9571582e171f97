#include "tools/segment/SegmentTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "geometry/Geometry.h"
#include "hostapi/HostSuites.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"
#include "records/ToolRecords.h"
#include "tools/segment/SegmentGeometry.h"
#include "tools/segment/SegmentGestureSupport.h"
#include "tools/segment/SegmentViews.h"

namespace qm {
namespace {

// The click rule, the Alt click actions and the read-out numbers every
// segment tool shares.
using gestures::CountingPress;
using gestures::DeleteAnchorAt;
using gestures::Fixed3;
using gestures::InsertAnchorAt;

// The lineDisplay value that shows every direction line of the path.
constexpr std::int16_t kShowAllLines = 2;

bool PressedOn(const AIToolHitData& hit, std::int32_t part) { return hit.hit != 0 && hit.type == part; }
bool OnDirectionPoint(const AIToolHitData& hit) { return PressedOn(hit, kHitOut) || PressedOn(hit, kHitIn); }
DirectionSide SideOf(const AIToolHitData& hit) {
  return hit.type == kHitOut ? DirectionSide::kOut : DirectionSide::kIn;
}

// Writes a same-count edit over the path's segments.
ASErr WriteAll(AIArtHandle path, const std::vector<AIPathSegment>& segments) {
  return WriteSegments(path, 0, segments);
}

// Shift on a curve or a direction point makes the nearer anchor smooth.
ASErr MakeSmoothAt(const AIToolHitData& hit) {
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
  const std::optional<std::vector<AIPathSegment>> out =
      PressedOn(hit, kHitSegment) ? MakeSmoothOnCurve(buffer.Segments(), buffer.Closed(), hit.segment, hit.t)
                                  : MakeSmoothAtPoint(buffer.Segments(), buffer.Closed(), hit.segment, SideOf(hit));
  if (!out) return kNoErr;
  return WriteAll(hit.object, *out);
}

// Which click action a press is, by the hit and the keys (Alt on an anchor
// deletes, Shift on a curve or direction point smooths, Alt on a curve
// inserts); nullopt for a press that drags.
enum class ClickAction { kDelete, kSmooth, kInsert };

std::optional<ClickAction> ClickActionOf(const AIToolHitData& hit, bool shift, bool alt) {
  if (PressedOn(hit, kHitAnchor) && alt && !shift) return ClickAction::kDelete;
  if (PressedOn(hit, kHitSegment) && shift) return ClickAction::kSmooth;
  if (PressedOn(hit, kHitSegment) && alt) return ClickAction::kInsert;
  if (OnDirectionPoint(hit) && shift && !alt) return ClickAction::kSmooth;
  return std::nullopt;
}

ASErr RunClickAction(ClickAction action, const AIToolHitData& hit, bool& pathRemoved) {
  pathRemoved = false;
  switch (action) {
    case ClickAction::kDelete: return DeleteAnchorAt(hit, pathRemoved);
    case ClickAction::kSmooth: return MakeSmoothAt(hit);
    case ClickAction::kInsert: return InsertAnchorAt(hit);
  }
  return kNoErr;
}

// What the segment tools keep of one press beyond the shared gesture.
struct PressState {
  // A click action ran at the press: its drag does nothing.
  bool done = false;
  // Shift + Alt: the values are read at the release, nothing is edited.
  bool readAtRelease = false;
  // The click deleted the path's last anchor: there is nothing to select.
  bool pathRemoved = false;
};

// After a gesture the edited path's anchors are selected so that the
// direction lines lineDisplay asks for show. The rule reads the path as the
// gesture left it, so after a click that inserted or deleted an anchor the
// indices name the anchors now there.
ASErr ShowDirectionLines(const AIToolHitData& hit, std::int16_t lineDisplay) {
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
  const std::vector<AnchorMark> marks =
      LineDisplayMarks(buffer.Count(), buffer.Closed(), hit.type, hit.segment, lineDisplay);
  std::vector<std::uint8_t> selected(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) selected[i] = marks[i] != AnchorMark::kNone ? 1 : 0;
  // When the pressed anchor was deleted from the end of the path there is
  // nothing to show; deselecting every anchor would drop the path from the
  // selection, and the next press on it would no longer count.
  if (std::find(selected.begin(), selected.end(), 1) == selected.end()) return kNoErr;
  return SetAnchorSelection(hit.object, selected);
}

// The hit parts after which the release shows direction lines.
bool ShowsLinesAfter(const AIToolHitData& hit) {
  return PressedOn(hit, kHitAnchor) || OnDirectionPoint(hit) || PressedOn(hit, kHitSegment);
}

// Moves the pressed anchor to the pointer (both edit tools).
ASErr MovePressedAnchor(const Gesture& g) {
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(g.pressHit.object); code != kNoErr) return code;
  const std::optional<std::vector<AIPathSegment>> out = MoveAnchor(buffer.Segments(), g.pressHit.segment, g.currentPoint);
  if (!out) return kNoErr;
  return WriteAll(g.pressHit.object, *out);
}

// The segment edit tool: bend a curve at any point, drag anchors and
// direction points; click actions.
// The segment tools' option views are their own, like their controllers.
class SegmentToolCtrlr : public ToolCtrlr {
 public:
  using ToolCtrlr::ToolCtrlr;
  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return CreateSegmentToolView(owner);
  }
};

class EditSegCtrlr : public SegmentToolCtrlr {
 public:
  EditSegCtrlr(int type, PresetStore& store) : SegmentToolCtrlr(type, store) {}

  ASErr MouseDown(const ToolEvent& event) override {
    state_ = {};
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    if (const std::optional<ClickAction> action = ClickActionOf(hit, event.shift(), event.alt())) {
      state_.done = true;
      return RunClickAction(*action, hit, state_.pathRemoved);
    }
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (state_.done || !down.hit) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    if (PressedOn(down, kHitAnchor)) return MovePressedAnchor(g);
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    if (PressedOn(down, kHitSegment)) {
      const std::optional<std::vector<AIPathSegment>> out =
          BendCurve(buffer.Segments(), buffer.Closed(), down.segment, down.t, {g.pressPoint, g.currentPoint});
      return out ? WriteAll(down.object, *out) : kNoErr;
    }
    if (!OnDirectionPoint(down)) return kNoErr;
    const std::optional<std::vector<AIPathSegment>> out =
        DragDirectionPoint(buffer.Segments(), down.segment, SideOf(down), g.currentPoint, event.alt());
    if (!out) return kNoErr;
    if (ASErr code = WriteAll(down.object, *out); code != kNoErr) return code;
    if (record().showLinesWhileDragging == 0) return kNoErr;
    const AIPathSegment& s = (*out)[static_cast<std::size_t>(down.segment)];
    const std::array<AIRealPoint, 2> line = {s.p, SideOf(down) == DirectionSide::kOut ? s.out : s.in};
    return MakeConstructionArt(g, line);
  }

  ASErr MouseUp(const ToolEvent& event) override {
    const AIToolHitData& down = event.gesture.pressHit;
    if (!down.hit) return kNoErr;
    if (ShowsLinesAfter(down) && !state_.pathRemoved) {
      if (ASErr code = ShowDirectionLines(down, record().lineDisplay); code != kNoErr) return code;
    }
    return NotifyToolSendData();
  }

 private:
  EditSegParams& record() { return *reinterpret_cast<EditSegParams*>(ToolCtrlr::record()); }
  PressState state_;
};

// The symmetric segment edit tool: the bend is mirrored about the chord's
// perpendicular bisector, with an optional fixed ratio and angle that
// Shift + Alt reads from a curve.
class SymmSegCtrlr : public SegmentToolCtrlr {
 public:
  SymmSegCtrlr(int type, PresetStore& store) : SegmentToolCtrlr(type, store) {}

  ASErr FormatReadout(std::string& text) override {
    const SymmSegParams& r = record();
    text = Fixed3(r.currentRatio * 100) + " %,  " + Fixed3(r.currentAngle * kDegreesPerRadian) + " °";
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    state_ = {};
    Gesture& g = event.gesture;
    if (event.shift() && event.alt()) {
      // The path under the pointer is read at the release.
      g.pressHit = AIToolHitData{};
      state_.readAtRelease = true;
      return kNoErr;
    }
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    if (const std::optional<ClickAction> action = ClickActionOf(hit, event.shift(), event.alt())) {
      state_.done = true;
      return RunClickAction(*action, hit, state_.pathRemoved);
    }
    if (PressedOn(hit, kHitAnchor)) return kNoErr;
    // Curves and direction points are made symmetric at once.
    if (ASErr code = ApplySymmetric(g); code != kNoErr) return code;
    g.readoutActive = true;
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    if (state_.done || state_.readAtRelease || !g.pressHit.hit) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    if (PressedOn(g.pressHit, kHitAnchor)) return MovePressedAnchor(g);
    return ApplySymmetric(g);
  }

  ASErr MouseUp(const ToolEvent& event) override {
    if (state_.readAtRelease) {
      if (ASErr code = ReadValues(event); code != kNoErr) return code;
      return NotifyToolSendData();
    }
    const AIToolHitData& down = event.gesture.pressHit;
    if (!down.hit) return kNoErr;
    if (ShowsLinesAfter(down) && !state_.pathRemoved) {
      if (ASErr code = ShowDirectionLines(down, record().lineDisplay); code != kNoErr) return code;
    }
    return NotifyToolSendData();
  }

 private:
  SymmSegParams& record() { return *reinterpret_cast<SymmSegParams*>(ToolCtrlr::record()); }

  ASErr ApplySymmetric(Gesture& g) {
    const AIToolHitData& down = g.pressHit;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    const SymmetricSettings settings = SettingsOf(record());
    std::optional<SymmetricResult> result;
    if (PressedOn(down, kHitSegment)) {
      result = SymmetricCurveDrag(buffer.Segments(), buffer.Closed(), down.segment, down.t,
                                  {g.pressPoint, g.currentPoint}, settings);
    } else if (OnDirectionPoint(down)) {
      result = SymmetricPointDrag(buffer.Segments(), buffer.Closed(), down.segment, SideOf(down), g.currentPoint,
                                  settings);
    }
    if (!result) return kNoErr;
    if (ASErr code = WriteAll(down.object, result->segments); code != kNoErr) return code;
    record().currentRatio = result->ratio;
    record().currentAngle = result->angle;
    if (record().showLinesWhileDragging == 0) return kNoErr;
    return MakeConstructionArt(g, result->construction);
  }

  // Shift + Alt: ratio and angle of the curve end under the pointer become
  // the fixed values; an anchor clears the readout.
  ASErr ReadValues(const ToolEvent& event) {
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
    SymmSegParams& r = record();
    if (PressedOn(hit, kHitAnchor)) {
      r.currentRatio = 0;
      r.currentAngle = 0;
      return kNoErr;
    }
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
    std::optional<SymmetricReading> reading;
    if (PressedOn(hit, kHitSegment)) {
      reading = ReadCurveEnd(buffer.Segments(), buffer.Closed(), hit.segment, hit.t);
    } else if (OnDirectionPoint(hit)) {
      reading = ReadDirectionPoint(buffer.Segments(), buffer.Closed(), hit.segment, SideOf(hit));
    }
    if (!reading) return kNoErr;
    r.ratio = reading->ratio;
    r.angle = reading->angle;
    return kNoErr;
  }

  PressState state_;
};

// The direction-line numeric edit tool: a click sets the length and/or
// direction of one direction line; Shift + Alt reads them.
class FixDirLineCtrlr : public SegmentToolCtrlr {
 public:
  FixDirLineCtrlr(int type, PresetStore& store) : SegmentToolCtrlr(type, store) {}

  ASErr MouseDown(const ToolEvent& event) override {
    state_ = {};
    Gesture& g = event.gesture;
    if (event.shift() && event.alt()) {
      g.pressHit = AIToolHitData{};
      state_.readAtRelease = true;
      return kNoErr;
    }
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
    const std::optional<DirectionTarget> target =
        DirectionTargetOf(buffer.Count(), buffer.Closed(), hit.type, hit.segment, hit.t);
    if (!target) return kNoErr;
    const std::optional<std::vector<AIPathSegment>> out = ApplyDirectionLine(buffer.Segments(), *target, record());
    if (!out) return kNoErr;
    const AIPathSegment& changed = (*out)[static_cast<std::size_t>(target->anchor)];
    return WriteSegments(hit.object, static_cast<std::int16_t>(target->anchor), std::span(&changed, 1));
  }

  ASErr MouseUp(const ToolEvent& event) override {
    if (!state_.readAtRelease) {
      // Every direction line of the clicked path shows, so the one just set
      // can be seen against the others.
      const AIToolHitData& down = event.gesture.pressHit;
      if (!ShowsLinesAfter(down)) return kNoErr;
      return ShowDirectionLines(down, kShowAllLines);
    }
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
    const std::optional<DirectionTarget> target =
        DirectionTargetOf(buffer.Count(), buffer.Closed(), hit.type, hit.segment, hit.t);
    if (!target) return kNoErr;
    const DirectionReading reading = ReadDirectionLine(buffer.Segments(), *target);
    record().length = reading.length;
    record().direction = reading.direction;
    return NotifyToolSendData();
  }

 private:
  FixDirLineParams& record() { return *reinterpret_cast<FixDirLineParams*>(ToolCtrlr::record()); }
  PressState state_;
};

// The arc approximation tool: an anchor drag refits both curves at the
// anchor as circular arcs; Shift toggles the anchor between smooth and
// corner treatment.
class CircularSegsCtrlr : public SegmentToolCtrlr {
 public:
  CircularSegsCtrlr(int type, PresetStore& store) : SegmentToolCtrlr(type, store) {}

  ASErr MouseDown(const ToolEvent& event) override {
    state_ = {};
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    const bool altOnly = event.alt() && !event.shift();
    if (PressedOn(hit, kHitSegment) && altOnly) {
      state_.done = true;
      return InsertAnchorAt(hit);
    }
    if (!PressedOn(hit, kHitAnchor)) return kNoErr;
    if (altOnly) {
      state_.done = true;
      return DeleteAnchorAt(hit, state_.pathRemoved);
    }
    if (event.shift() && !event.alt()) return Apply(g, true);
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    if (state_.done || !PressedOn(g.pressHit, kHitAnchor)) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    return Apply(g, event.shift() && !event.alt());
  }

  // Only anchor and curve presses act in this tool, so only they show lines.
  ASErr MouseUp(const ToolEvent& event) override {
    const AIToolHitData& down = event.gesture.pressHit;
    if (state_.pathRemoved || !(PressedOn(down, kHitAnchor) || PressedOn(down, kHitSegment))) return kNoErr;
    return ShowDirectionLines(down, record().lineDisplay);
  }

 private:
  CircularSegsParams& record() { return *reinterpret_cast<CircularSegsParams*>(ToolCtrlr::record()); }

  ASErr Apply(const Gesture& g, bool toggle) {
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(g.pressHit.object); code != kNoErr) return code;
    const std::optional<AnchorEdits> edits =
        ArcAnchorEdit(buffer.Segments(), buffer.Closed(), g.pressHit.segment, g.currentPoint, toggle);
    if (!edits) return kNoErr;
    for (const AnchorEdit& e : *edits) {
      if (ASErr code = WriteSegments(g.pressHit.object, static_cast<std::int16_t>(e.index), std::span(&e.segment, 1));
          code != kNoErr)
        return code;
    }
    return kNoErr;
  }

  PressState state_;
};

}  // namespace

std::unique_ptr<ToolCtrlr> MakeSegmentToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case 0: return std::make_unique<EditSegCtrlr>(type, store);
    case 1: return std::make_unique<SymmSegCtrlr>(type, store);
    case 2: return std::make_unique<FixDirLineCtrlr>(type, store);
    case 3: return std::make_unique<CircularSegsCtrlr>(type, store);
    default: return nullptr;
  }
}

}  // namespace qm
