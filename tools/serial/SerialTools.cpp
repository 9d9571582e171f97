#include "tools/serial/SerialTools.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "geometry/Geometry.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"
#include "records/ToolRecords.h"
#include "tools/serial/SerialGeometry.h"
#include "tools/serial/SerialViews.h"
#include "hostapi/ViewText.h"

namespace qm {
namespace {

constexpr int kSerialLineType = 18;
constexpr int kSerialArcType = 19;
constexpr int kSerialCurveType = 20;
// The hit request with which a drag step looks for an anchor to snap to.
constexpr std::int32_t kHitRequestAnchorSnap = 4;
// The most anchors a host path holds (its counts are 16-bit).
constexpr int kMaxAnchors = 32767;

bool Ctrl(const ToolEvent& event) { return (event.modifiers & kModifierCtrl) != 0; }

// The last `want` anchors of a path (fewer when it has fewer), and where
// they start.
struct PathEnd {
  int count = 0;
  int offset = 0;
  std::vector<AIPathSegment> tail;
};

ASErr ReadEnd(AIArtHandle path, int want, PathEnd& end) {
  const AIPathSuite* suite = Suites().path;
  if (suite == nullptr) return kCantHappenErr;
  std::int16_t count = 0;
  if (ASErr code = suite->GetPathSegmentCount(path, &count); code != kNoErr) return code;
  const int k = std::min<int>(want, count);
  std::vector<AIPathSegment> tail(static_cast<std::size_t>(k));
  if (k > 0) {
    if (ASErr code = suite->GetPathSegments(path, static_cast<std::int16_t>(count - k), static_cast<std::int16_t>(k),
                                            tail.data());
        code != kNoErr)
      return code;
  }
  end.count = count;
  end.offset = count - k;
  end.tail = std::move(tail);
  return kNoErr;
}

// Replaces the path from offset + edit.first on by the edit's segments.
ASErr WriteEdit(AIArtHandle path, int offset, const TailEdit& edit) {
  const AIPathSuite* suite = Suites().path;
  if (suite == nullptr) return kCantHappenErr;
  const int index = offset + edit.first;
  const int total = index + static_cast<int>(edit.segments.size());
  if (index < 0 || total > kMaxAnchors) return kTooManySegmentsErr;
  if (ASErr code = suite->SetPathSegmentCount(path, static_cast<std::int16_t>(total)); code != kNoErr) return code;
  if (edit.segments.empty()) return kNoErr;
  return suite->SetPathSegments(path, static_cast<std::int16_t>(index), static_cast<std::int16_t>(edit.segments.size()),
                                edit.segments.data());
}

ASErr IsSelected(AIArtHandle art, bool& selected) {
  const AIArtSuite* suite = Suites().art;
  if (suite == nullptr) return kCantHappenErr;
  std::int32_t attr = 0;
  if (ASErr code = suite->GetArtUserAttr(art, kArtSelected, &attr); code != kNoErr) return code;
  selected = (attr & kArtSelected) != 0;
  return kNoErr;
}

ASErr IsClosed(AIArtHandle path, bool& closed) {
  const AIPathSuite* suite = Suites().path;
  if (suite == nullptr) return kCantHappenErr;
  AIBoolean flag = 0;
  if (ASErr code = suite->GetPathClosed(path, &flag); code != kNoErr) return code;
  closed = flag != 0;
  return kNoErr;
}

bool Exists(AIArtHandle art) {
  const AIArtSuite* suite = Suites().art;
  return art != nullptr && suite != nullptr && suite->ValidArt(art);
}

void EndDrawing(QuillmorphGlobals& g) {
  g.serialArt = nullptr;
  g.serialStepCount = 0;
}

// The drawing check at mouse down: the current path stays current while it
// exists, is open and is selected; a lone anchor means the drawing is at
// its first step.
ASErr DrawingCheck(QuillmorphGlobals& g) {
  if (!Exists(g.serialArt)) {
    EndDrawing(g);
    return kNoErr;
  }
  bool closed = false;
  bool selected = false;
  if (ASErr code = IsClosed(g.serialArt, closed); code != kNoErr) return code;
  if (ASErr code = IsSelected(g.serialArt, selected); code != kNoErr) return code;
  if (closed || !selected) {
    EndDrawing(g);
    return kNoErr;
  }
  std::int16_t count = 0;
  if (ASErr code = Suites().path->GetPathSegmentCount(g.serialArt, &count); code != kNoErr) return code;
  if (count == 1) g.serialStepCount = 1;
  if (count == 0) EndDrawing(g);
  return kNoErr;
}

// A new drawing: a path of one corner anchor at `point`, on top of the
// current layer, the only selected art.
ASErr StartNewPath(QuillmorphGlobals& g, const AIRealPoint& point) {
  const HostSuites& suites = Suites();
  if (suites.layer == nullptr || suites.art == nullptr || suites.path == nullptr) return kCantHappenErr;
  if (ASErr code = DeselectAll(); code != kNoErr) return code;
  AILayerHandle layer = nullptr;
  if (ASErr code = suites.layer->GetCurrentLayer(&layer); code != kNoErr) return code;
  AIArtHandle group = nullptr;
  if (ASErr code = suites.art->GetFirstArtOfLayer(layer, &group); code != kNoErr) return code;
  AIArtHandle path = nullptr;
  if (ASErr code = suites.art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path); code != kNoErr) return code;
  const AIPathSegment anchor = CornerAnchor(point);
  ASErr code = suites.path->SetPathSegmentCount(path, 1);
  if (code == kNoErr) code = suites.path->SetPathSegments(path, 0, 1, &anchor);
  if (code == kNoErr) code = SelectFully(path);
  if (code != kNoErr) {
    suites.art->DisposeArt(path);
    return code;
  }
  g.serialArt = path;
  g.serialStepCount = 1;
  return kNoErr;
}

ASErr ReversePath(AIArtHandle path) {
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(path); code != kNoErr) return code;
  if (buffer.Count() < 2) return kNoErr;
  const std::vector<AIPathSegment> reversed = ReversedPath(buffer.Segments());
  return WriteAllSegments(path, reversed);
}

// The press on an end anchor of a selected open path that is not already
// the drawing: `first` when it is the first anchor of a path of two or more.
struct EndPress {
  AIToolHitData hit{};
  bool first = false;
};

ASErr PressedEndAnchor(const ToolEvent& event, const QuillmorphGlobals& g, std::optional<EndPress>& press) {
  press.reset();
  AIToolHitData hit{};
  bool counts = false;
  if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
  if (hit.type != kHitAnchor || hit.object == g.serialArt) return kNoErr;
  bool closed = false;
  if (ASErr code = IsClosed(hit.object, closed); code != kNoErr || closed) return code;
  std::int16_t count = 0;
  if (ASErr code = Suites().path->GetPathSegmentCount(hit.object, &count); code != kNoErr) return code;
  if (hit.segment != 0 && hit.segment != count - 1) return kNoErr;
  press = EndPress{hit, hit.segment == 0 && count > 1};
  return kNoErr;
}

// The anchor under the pointer, for a drag step that snaps to anchors; the
// pointer itself when there is none.
ASErr SnapToAnchor(const ToolEvent& event, AIRealPoint& cursor) {
  cursor = event.point;
  AIToolHitData hit{};
  if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestAnchorSnap, hit); code != kNoErr)
    return code;
  if (hit.hit && hit.type == kHitAnchor) cursor = hit.point;
  return kNoErr;
}

// Closes the drawing when its last anchor came back onto its first.
ASErr CloseOnFirstAnchor(QuillmorphGlobals& g, int minAnchors, bool alignFirst) {
  if (!Exists(g.serialArt)) return kNoErr;
  const AIArtHandle path = g.serialArt;
  bool closed = false;
  if (ASErr code = IsClosed(path, closed); code != kNoErr || closed) return code;
  PathEnd end;
  if (ASErr code = ReadEnd(path, 2, end); code != kNoErr) return code;
  if (end.count < 2) return kNoErr;
  AIPathSegment first{};
  if (ASErr code = Suites().path->GetPathSegments(path, 0, 1, &first); code != kNoErr) return code;
  const std::optional<SerialClosing> closing =
      SerialClose(first, end.tail[0], end.tail[1], end.count, minAnchors, alignFirst);
  if (!closing) return kNoErr;
  const AIPathSuite& suite = *Suites().path;
  if (ASErr code = suite.SetPathSegments(path, 0, 1, &closing->first); code != kNoErr) return code;
  if (ASErr code = suite.SetPathSegmentCount(path, static_cast<std::int16_t>(end.count - 1)); code != kNoErr)
    return code;
  return suite.SetPathClosed(path, true);
}

std::string LengthAndAngle(double lengthPt, double angleRad) {
  return FormatLengthText(lengthPt, DocumentRulerUnits()) + ",  " + PlainNumber(angleRad * kDegreesPerRadian, 3) +
         " °";
}

// What the three tools share: the drawing state in the globals, the press
// on an end anchor that continues a path, the revert of the previous drag
// step, and the closing at the release.
class SerialCtrlr : public ToolCtrlr {
 public:
  SerialCtrlr(int type, PresetStore& store, int minCloseAnchors, bool alignOnClose)
      : ToolCtrlr(type, store), minCloseAnchors_(minCloseAnchors), alignOnClose_(alignOnClose) {}

  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return MakeSerialToolView(owner);
  }

  ASErr MouseUp(const ToolEvent&) final {
    QuillmorphGlobals* g = Globals();
    if (g == nullptr) return kCantHappenErr;
    if (ASErr code = CloseOnFirstAnchor(*g, minCloseAnchors_, alignOnClose_); code != kNoErr) return code;
    if (Exists(g->serialArt)) {
      if (ASErr code = Suites().art->SetArtUserAttr(g->serialArt, kArtSelected, kArtSelected); code != kNoErr)
        return code;
    }
    return NotifyToolSendData();
  }

 protected:
  // Forgets the previous press's state and looks for a press on an end
  // anchor that continues a path. When there is one, that path becomes the
  // drawing at `step` (1 for a lone anchor) and, pressed at its first
  // anchor, is turned round at once so that drawing goes on from there.
  ASErr BeginPress(const ToolEvent& event, QuillmorphGlobals& g, int step, bool& continued) {
    continued = false;
    changed_ = false;
    beganOnEnd_ = false;
    reverse_ = false;
    Gesture& gesture = event.gesture;
    gesture.pressHit = AIToolHitData{};
    gesture.pressPoint = event.point;
    gesture.currentPoint = event.point;
    lastPointer_ = event.point;
    std::optional<EndPress> press;
    if (ASErr code = PressedEndAnchor(event, g, press); code != kNoErr) return code;
    if (!press) return DrawingCheck(g);
    RememberMouseDown(gesture, press->hit);
    g.serialArt = press->hit.object;
    std::int16_t count = 0;
    if (ASErr code = Suites().path->GetPathSegmentCount(g.serialArt, &count); code != kNoErr) return code;
    g.serialStepCount = count > 1 ? step : 1;
    beganOnEnd_ = true;
    reverse_ = press->first;
    continued = true;
    if (reverse_) return Reverse(g);
    return kNoErr;
  }

  ASErr Reverse(QuillmorphGlobals& g) {
    if (ASErr code = ReversePath(g.serialArt); code != kNoErr) return code;
    changed_ = true;
    return kNoErr;
  }

  // Undoes what this press changed so far, and turns a continued path
  // round again. False (nothing to do) when the pointer has not moved.
  ASErr BeginDragStep(const ToolEvent& event, QuillmorphGlobals& g, bool& proceed) {
    proceed = false;
    if (Equal(event.point, lastPointer_) || !Exists(g.serialArt)) return kNoErr;
    lastPointer_ = event.point;
    if (changed_) {
      const AIUndoSuite* undo = Suites().undo;
      if (undo == nullptr) return kCantHappenErr;
      if (ASErr code = undo->UndoChanges(); code != kNoErr) return code;
      changed_ = false;
    }
    if (reverse_) {
      if (ASErr code = Reverse(g); code != kNoErr) return code;
    }
    proceed = true;
    return kNoErr;
  }

  // The drawing's end, after checking that it is still selected: a step on
  // an unselected path fails and ends the drawing.
  ASErr ReadDrawingEnd(QuillmorphGlobals& g, int want, PathEnd& end, bool& usable) {
    usable = false;
    if (!Exists(g.serialArt)) {
      EndDrawing(g);
      return kNoErr;
    }
    bool selected = false;
    if (ASErr code = IsSelected(g.serialArt, selected); code != kNoErr) return code;
    if (!selected) {
      g.serialStepCount = 0;
      return kNoErr;
    }
    if (ASErr code = ReadEnd(g.serialArt, want, end); code != kNoErr) return code;
    usable = end.count > 0;
    return kNoErr;
  }

  ASErr Write(QuillmorphGlobals& g, const PathEnd& end, const TailEdit& edit) {
    if (ASErr code = WriteEdit(g.serialArt, end.offset, edit); code != kNoErr) return code;
    changed_ = true;
    return kNoErr;
  }

  ASErr StartDrawing(QuillmorphGlobals& g, const AIRealPoint& point) {
    if (ASErr code = StartNewPath(g, point); code != kNoErr) return code;
    changed_ = true;
    return kNoErr;
  }

  bool beganOnEnd() const { return beganOnEnd_; }

 private:
  int minCloseAnchors_;
  bool alignOnClose_;
  // This press: it has changed the document (a drag step reverts first);
  // it began on an end anchor; that anchor was the first one.
  bool changed_ = false;
  bool beganOnEnd_ = false;
  bool reverse_ = false;
  AIRealPoint lastPointer_{};
};

QuillmorphGlobals* RequireGlobals() { return Globals(); }

class SerialLineCtrlr final : public SerialCtrlr {
 public:
  SerialLineCtrlr(int type, PresetStore& store) : SerialCtrlr(type, store, kSerialLineMinCloseAnchors, true) {}

  ASErr FormatReadout(std::string& text) override {
    text = LengthAndAngle(record().currentLength, record().currentAngle);
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    event.gesture.readoutActive = true;
    bool continued = false;
    if (ASErr code = BeginPress(event, *g, 1, continued); code != kNoErr || continued) return code;
    if (g->serialStepCount == 0) {
      record().currentLength = 0;
      record().currentAngle = 0;
      return StartDrawing(*g, event.point);
    }
    return AddPoint(event, *g, event.point);
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    if (g->serialStepCount <= 1 && !beganOnEnd()) return kNoErr;
    bool proceed = false;
    if (ASErr code = BeginDragStep(event, *g, proceed); code != kNoErr || !proceed) return code;
    AIRealPoint cursor = event.point;
    if (!SerialLineSnaps(record(), Ctrl(event))) {
      if (ASErr code = SnapToAnchor(event, cursor); code != kNoErr) return code;
    }
    event.gesture.currentPoint = cursor;
    return AddPoint(event, *g, cursor);
  }

 private:
  SerialLineParams& record() { return *reinterpret_cast<SerialLineParams*>(ToolCtrlr::record()); }

  ASErr AddPoint(const ToolEvent& event, QuillmorphGlobals& g, const AIRealPoint& cursor) {
    PathEnd end;
    bool usable = false;
    if (ASErr code = ReadDrawingEnd(g, 2, end, usable); code != kNoErr || !usable) return code;
    const std::optional<SerialLineStep> step = SerialLinePoint(end.tail, cursor, record(), event.shift(), Ctrl(event));
    if (!step) return kNoErr;
    if (ASErr code = Write(g, end, step->edit); code != kNoErr) return code;
    record().currentLength = step->length;
    record().currentAngle = step->angle;
    g.serialStepCount = 2;
    return kNoErr;
  }
};

class SerialCurveCtrlr final : public SerialCtrlr {
 public:
  SerialCurveCtrlr(int type, PresetStore& store) : SerialCtrlr(type, store, kSerialCurveMinCloseAnchors, true) {}

  ASErr MouseDown(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    bool continued = false;
    if (ASErr code = BeginPress(event, *g, 1, continued); code != kNoErr || continued) return code;
    if (g->serialStepCount == 0) return StartDrawing(*g, event.point);
    anchor_ = event.point;
    if (ASErr code = AddCurve(event, *g, event.point, false); code != kNoErr) return code;
    if (g->serialStepCount == 1) g->serialStepCount = 2;
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    if (beganOnEnd() || g->serialStepCount <= 1) return kNoErr;
    const AIRealPoint previous = event.gesture.currentPoint;
    bool proceed = false;
    if (ASErr code = BeginDragStep(event, *g, proceed); code != kNoErr || !proceed) return code;
    // Alt moves the new anchor with the pointer instead of bending the curve.
    if (event.alt()) anchor_ = anchor_ + (event.point - previous);
    event.gesture.currentPoint = event.point;
    return AddCurve(event, *g, event.point, true);
  }

 private:
  SerialCurveParams& record() { return *reinterpret_cast<SerialCurveParams*>(ToolCtrlr::record()); }

  ASErr AddCurve(const ToolEvent& event, QuillmorphGlobals& g, const AIRealPoint& cursor, bool dragging) {
    PathEnd end;
    bool usable = false;
    if (ASErr code = ReadDrawingEnd(g, 2, end, usable); code != kNoErr || !usable) return code;
    const std::optional<TailEdit> edit = SerialCurveStep(end.tail, anchor_, cursor, event.shift());
    if (!edit) return kNoErr;
    if (ASErr code = Write(g, end, *edit); code != kNoErr) return code;
    if (dragging && record().showLinesWhileDragging != 0) {
      const std::vector<AIRealPoint> lines = SerialCurveConstruction(*edit);
      return MakeConstructionArt(event.gesture, lines);
    }
    return kNoErr;
  }

  // P: where the new anchor goes (the press point, moved by Alt drags).
  AIRealPoint anchor_{};
};

// The serial arc's stages, the values of the step counter.
enum ArcStage : std::int32_t {
  kArcNoDrawing = 0,
  kArcStartAnchor = 1,
  kArcSecondAnchor = 2,
  kArcAddingPieces = 3,
};

class SerialArcCtrlr final : public SerialCtrlr {
 public:
  SerialArcCtrlr(int type, PresetStore& store) : SerialCtrlr(type, store, kSerialArcMinCloseAnchors, false) {}

  ASErr FormatReadout(std::string& text) override {
    text = LengthAndAngle(record().currentRadius, record().currentAngle);
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    event.gesture.readoutActive = true;
    bool continued = false;
    if (ASErr code = BeginPress(event, *g, kArcSecondAnchor, continued); code != kNoErr || continued) {
      startedWithDirection_ = false;
      return code;
    }
    switch (g->serialStepCount) {
      case kArcStartAnchor:
        if (record().startDirectionOn != 0) {
          g->serialStepCount = kArcAddingPieces;
          startedWithDirection_ = true;
          return AddPieceOrRestart(event, *g);
        }
        return AppendSecondAnchor(*g, event.point);
      case kArcSecondAnchor:
        g->serialStepCount = kArcAddingPieces;
        return AddPieceOrRestart(event, *g);
      case kArcAddingPieces:
        return AddPieceOrRestart(event, *g);
      default:
        return Restart(event, *g);
    }
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    QuillmorphGlobals* g = RequireGlobals();
    if (g == nullptr) return kCantHappenErr;
    const std::int32_t stage = g->serialStepCount;
    if (!beganOnEnd() && stage < kArcSecondAnchor) return kNoErr;
    bool proceed = false;
    if (ASErr code = BeginDragStep(event, *g, proceed); code != kNoErr || !proceed) return code;
    AIRealPoint cursor = event.point;
    if (SnapsToAnchors(event)) {
      if (ASErr code = SnapToAnchor(event, cursor); code != kNoErr) return code;
    }
    event.gesture.currentPoint = cursor;
    if (!beganOnEnd() && stage == kArcSecondAnchor) return ThreePointStart(event, *g, cursor);
    return AddPiece(event, *g, cursor);
  }

 private:
  SerialArcParams& record() { return *reinterpret_cast<SerialArcParams*>(ToolCtrlr::record()); }

  bool SnapsToAnchors(const ToolEvent& event) {
    if (event.alt()) return false;
    return Ctrl(event) || (record().radiusMode == 0 && record().angleMode == 0);
  }

  ASErr Restart(const ToolEvent& event, QuillmorphGlobals& g) {
    startedWithDirection_ = false;
    return StartDrawing(g, event.point);
  }

  ASErr AddPieceOrRestart(const ToolEvent& event, QuillmorphGlobals& g) {
    if (AddPiece(event, g, event.point) == kNoErr) return kNoErr;
    EndDrawing(g);
    return Restart(event, g);
  }

  ASErr AppendSecondAnchor(QuillmorphGlobals& g, const AIRealPoint& point) {
    PathEnd end;
    bool usable = false;
    if (ASErr code = ReadDrawingEnd(g, 1, end, usable); code != kNoErr || !usable) return code;
    if (ASErr code = Write(g, end, TailEdit{1, {CornerAnchor(point)}}); code != kNoErr) return code;
    g.serialStepCount = kArcSecondAnchor;
    return kNoErr;
  }

  // The start direction of a lone anchor: for an arc only on a drawing
  // whose first click took it, for a tangent line whenever it is on.
  std::optional<double> StartDirectionFor(const PathEnd& end, bool tangent) {
    if (end.count != 1) return std::nullopt;
    const bool on = tangent ? record().startDirectionOn != 0 : startedWithDirection_;
    return on ? std::optional<double>(record().startDirection) : std::nullopt;
  }

  ASErr AddPiece(const ToolEvent& event, QuillmorphGlobals& g, const AIRealPoint& cursor) {
    PathEnd end;
    bool usable = false;
    if (ASErr code = ReadDrawingEnd(g, 2, end, usable); code != kNoErr || !usable) return code;
    const bool ctrl = Ctrl(event);
    const std::optional<SerialArcStep> step =
        event.alt() ? SerialTangentLine(end.tail, cursor, record(), ctrl, StartDirectionFor(end, true))
                    : SerialArcPiece(end.tail, cursor, record(), event.shift(), ctrl, StartDirectionFor(end, false));
    return Keep(g, end, step);
  }

  // The drag after the second click of a new drawing: the arc from the
  // first anchor through the second click to the pointer (a tangent line
  // from the first anchor with Alt). The drag's revert took the second
  // anchor away; it stood at the press point.
  ASErr ThreePointStart(const ToolEvent& event, QuillmorphGlobals& g, const AIRealPoint& cursor) {
    PathEnd end;
    bool usable = false;
    if (ASErr code = ReadDrawingEnd(g, 1, end, usable); code != kNoErr || !usable) return code;
    if (end.count != 1) return AddPiece(event, g, cursor);
    std::optional<SerialArcStep> step;
    if (event.alt()) {
      step = SerialTangentLine(end.tail, cursor, record(), Ctrl(event), StartDirectionFor(end, true));
    } else {
      const std::vector<AIPathSegment> both = {end.tail[0], CornerAnchor(event.gesture.pressPoint)};
      step = SerialThreePointArc(both, cursor, record(), Ctrl(event));
      if (!step) step = SerialArcStep{TailEdit{1, {both[1]}}, record().currentRadius, record().currentAngle};
    }
    return Keep(g, end, step);
  }

  ASErr Keep(QuillmorphGlobals& g, const PathEnd& end, const std::optional<SerialArcStep>& step) {
    if (!step) return kNoErr;
    if (ASErr code = Write(g, end, step->edit); code != kNoErr) return code;
    record().currentRadius = step->radius;
    record().currentAngle = step->angle;
    return kNoErr;
  }

  // Stage 3 was entered straight from the first anchor with the start
  // direction on: the lone anchor travels in that direction.
  bool startedWithDirection_ = false;
};

}  // namespace

bool IsSerialToolType(int type) {
  return type == kSerialLineType || type == kSerialArcType || type == kSerialCurveType;
}

std::unique_ptr<ToolCtrlr> MakeSerialToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case kSerialLineType: return std::make_unique<SerialLineCtrlr>(type, store);
    case kSerialArcType: return std::make_unique<SerialArcCtrlr>(type, store);
    case kSerialCurveType: return std::make_unique<SerialCurveCtrlr>(type, store);
    default: return nullptr;
  }
}

void ForgetSerialArtUnlessSelected() {
  QuillmorphGlobals* g = Globals();
  if (g == nullptr || g->serialArt == nullptr) return;
  bool selected = false;
  if (!Exists(g->serialArt) || IsSelected(g->serialArt, selected) != kNoErr || !selected) EndDrawing(*g);
}

}  // namespace qm
