/*
 * Mouse controllers for the segment tools that copy a picked shape onto a curve, simplify an
 * intersection, pull a stretch of a path, and unlock art under the pointer. The four pick-based
 * tools share SourcePickCtrlr: a Shift + Alt press or release stores a hit in the plugin globals.
 * Each later plain press on a curve of a selected, editable path, and each drag step over another
 * such curve, reloads both paths, computes the edit with the geometry functions, writes it and
 * selects the target. MakeInsertPullToolCtrlr maps tool type numbers to these classes.
 */
#include "tools/segment/InsertPullTools.h"

#include <algorithm>
#include <optional>
#include <span>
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
#include "hostapi/ViewText.h"
#include "tools/segment/InsertGeometry.h"
#include "tools/segment/InsertPullViews.h"
#include "tools/segment/PullGeometry.h"

namespace qm {
namespace {

// The widest pull the view allows, points.
constexpr double kPullWidthMaxPt = 16383.0;

// Codes the host answers when an attribute cannot be set on art that is
// being edited elsewhere; the unlock tool goes on regardless.
constexpr ASErr kAttrElsewhereErr = 0x454C494F;
constexpr ASErr kAttrNessErr = 0x4E455353;

// A hit counts only when the host reported one and its part matches, so a miss never passes on its
// type alone.
bool PressedOn(const AIToolHitData& hit, std::int32_t part) { return hit.hit != 0 && hit.type == part; }

// The hit's art when it is a path (type 2), else nullptr.
ASErr PathOf(const AIToolHitData& hit, AIArtHandle& path) {
  // Cleared first so that every early return leaves path null; no hit is not an error, but a
  // missing art suite is.
  path = nullptr;
  if (!hit.hit || hit.object == nullptr) return kNoErr;
  const AIArtSuite* art = Suites().art;
  if (art == nullptr) return kCantHappenErr;
  std::int16_t type = 0;
  if (ASErr code = art->GetArtType(hit.object, &type); code != kNoErr) return code;
  if (type == kPathArt) path = hit.object;
  return kNoErr;
}

// A drag step's hit counts as a target like a press: a curve of a selected,
// editable path.
ASErr CountsAsTarget(const AIToolHitData& hit, bool& counts) {
  // A failing editability check only means the hit is not a target, while a failing attribute read
  // is returned as an error.
  counts = false;
  AIArtHandle path = nullptr;
  if (ASErr code = PathOf(hit, path); code != kNoErr || path == nullptr) return code;
  if (!PressedOn(hit, kHitSegment)) return kNoErr;
  std::int32_t attr = 0;
  if (ASErr code = Suites().art->GetArtUserAttr(path, kArtSelected, &attr); code != kNoErr) return code;
  if ((attr & kArtSelected) == 0) return kNoErr;
  if (CheckEditable(path) != kNoErr) return kNoErr;
  counts = true;
  return kNoErr;
}

// Each anchor is written on its own, as a one-segment span at its index; a failure stops the loop
// with the earlier anchors already written.
ASErr WriteAnchors(AIArtHandle path, const std::vector<AnchorWrite>& writes) {
  for (const AnchorWrite& w : writes) {
    if (ASErr code = WriteSegments(path, static_cast<std::int16_t>(w.index), std::span(&w.segment, 1)); code != kNoErr)
      return code;
  }
  return kNoErr;
}

// ---- The picked source or reference, kept in the globals.

// The picked source while its path exists; a pick whose path has gone is
// dropped here.
std::optional<AIToolHitData> PickedSource() {
  // ValidArt is consulted on every call, so the pick is cleared on the first use after its path is
  // deleted, and later calls stop at the flag test.
  QuillmorphGlobals* globals = Globals();
  const AIArtSuite* art = Suites().art;
  if (globals == nullptr || art == nullptr || globals->segmentSourcePicked == 0) return std::nullopt;
  if (globals->segmentSource.object == nullptr || !art->ValidArt(globals->segmentSource.object)) {
    globals->segmentSourcePicked = 0;
    globals->segmentSource = AIToolHitData{};
    return std::nullopt;
  }
  return globals->segmentSource;
}

// The tools that apply a picked source to the curve clicked or dragged over.
class SourcePickCtrlr : public ToolCtrlr {
 public:
  using ToolCtrlr::ToolCtrlr;

  // Uses the same insert/pull view as RoughenSegCtrlr.
  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return CreateInsertPullToolView(owner);
  }

  ASErr MouseDown(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    // Resetting pressHit first means a press that picks or misses leaves the following drag steps
    // doing nothing.
    g.pressHit = AIToolHitData{};
    // picking_ lasts for the whole gesture, so releasing Shift or Alt during the drag does not
    // turn a pick into an apply.
    picking_ = event.shift() && event.alt();
    // Shift + Alt only picks: nothing is applied and the drag does nothing.
    if (picking_) return Pick(event);
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
    if (!PressedOn(hit, kHitSegment)) return kNoErr;
    // Only a press on a curve is remembered; the press applies the source at once, before any
    // motion.
    RememberMouseDown(g, hit);
    return ApplyPicked(hit, event.shift());
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    if (picking_ || !g.pressHit.hit) return kNoErr;
    AIToolHitData hit{};
    // Each drag step hit-tests again, so the target curve can change from step to step.
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    // currentPoint is updated even when the step hits no target.
    g.currentPoint = hit.point;
    bool counts = false;
    if (ASErr code = CountsAsTarget(hit, counts); code != kNoErr || !counts) return code;
    return ApplyPicked(hit, event.shift());
  }

  ASErr MouseUp(const ToolEvent& event) override {
    // Picking again on release lets the release point replace the press's pick; a release over
    // nothing pickable keeps the press's pick, since Pick writes the globals only after a pickable
    // path hit.
    if (picking_ && event.shift() && event.alt()) return Pick(event);
    return kNoErr;
  }

 protected:
  // Whether a hit may be picked: a curve (path insert also takes anchors).
  virtual bool Pickable(const AIToolHitData& hit) const { return PressedOn(hit, kHitSegment); }
  // Applies `source` (its path's segments as they are now) to the target.
  virtual ASErr Apply(const AIToolHitData& source, const SegmentBuffer& sourceSegs, const AIToolHitData& target,
                      const SegmentBuffer& targetSegs, bool shift) = 0;

 private:
  // Uses a click hit request and stores the whole hit, so its segment index and t are later read
  // by Apply as the source curve and its side.
  ASErr Pick(const ToolEvent& event) {
    AIToolHitData hit{};
    if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestClick, hit); code != kNoErr) return code;
    AIArtHandle path = nullptr;
    if (ASErr code = PathOf(hit, path); code != kNoErr || path == nullptr || !Pickable(hit)) return code;
    QuillmorphGlobals* globals = Globals();
    if (globals == nullptr) return kCantHappenErr;
    // The pick lives in the globals, not in this controller, so every pick-based tool reads the
    // same source until its art becomes invalid.
    globals->segmentSource = hit;
    globals->segmentSourcePicked = 1;
    return kNoErr;
  }

  // With no pick nothing happens and no error is reported. Both paths are loaded afresh on each
  // call, so a source that is also the target, or was edited earlier, is read as it is now.
  ASErr ApplyPicked(const AIToolHitData& target, bool shift) {
    const std::optional<AIToolHitData> source = PickedSource();
    if (!source) return kNoErr;
    SegmentBuffer sourceSegs, targetSegs;
    if (ASErr code = sourceSegs.Load(source->object); code != kNoErr) return code;
    if (ASErr code = targetSegs.Load(target.object); code != kNoErr) return code;
    return Apply(*source, sourceSegs, target, targetSegs, shift);
  }

  bool picking_ = false;
};

// Writes the two target anchors of a same-count edit and keeps the target
// path selected.
ASErr WriteTarget(AIArtHandle path, const std::optional<std::vector<AnchorWrite>>& writes) {
  // A nullopt from the geometry means no edit and returns quietly.
  if (!writes) return kNoErr;
  if (ASErr code = WriteAnchors(path, *writes); code != kNoErr) return code;
  return SelectFully(path);
}

class DuplicateSegCtrlr : public SourcePickCtrlr {
 public:
  DuplicateSegCtrlr(int type, PresetStore& store) : SourcePickCtrlr(type, store) {}

 protected:
  ASErr Apply(const AIToolHitData& source, const SegmentBuffer& sourceSegs, const AIToolHitData& target,
              const SegmentBuffer& targetSegs, bool shift) override {
    const std::optional<SourceCurve> curve = SourceCurveOf(sourceSegs.Segments(), sourceSegs.Closed(), source.segment);
    if (!curve) return kNoErr;
    // The tool record is read as DuplicateSegParams; its flip fields count as on when nonzero.
    const DuplicateSegParams& r = *reinterpret_cast<DuplicateSegParams*>(record());
    return WriteTarget(target.object,
                       DuplicateSegment(targetSegs.Segments(), targetSegs.Closed(), target.segment, target.t, *curve,
                                        shift, r.flipHorizontalAxis != 0, r.flipVerticalAxis != 0));
  }
};

class InsertSegCtrlr : public SourcePickCtrlr {
 public:
  InsertSegCtrlr(int type, PresetStore& store) : SourcePickCtrlr(type, store) {}

 protected:
  ASErr Apply(const AIToolHitData& source, const SegmentBuffer& sourceSegs, const AIToolHitData& target,
              const SegmentBuffer& targetSegs, bool shift) override {
    const std::optional<SourceCurve> curve = SourceCurveOf(sourceSegs.Segments(), sourceSegs.Closed(), source.segment);
    if (!curve) return kNoErr;
    // source.t joins target.t in choosing which half each click was on.
    return WriteTarget(target.object, InsertSegment(targetSegs.Segments(), targetSegs.Closed(), target.segment,
                                                    target.t, *curve, source.t, shift));
  }
};

class InsertPathCtrlr : public SourcePickCtrlr {
 public:
  InsertPathCtrlr(int type, PresetStore& store) : SourcePickCtrlr(type, store) {}

 protected:
  bool Pickable(const AIToolHitData& hit) const override {
    return PressedOn(hit, kHitSegment) || PressedOn(hit, kHitAnchor);
  }

  // The source hit is unused: the whole source path is inserted, whichever curve or anchor was
  // picked.
  ASErr Apply(const AIToolHitData&, const SegmentBuffer& sourceSegs, const AIToolHitData& target,
              const SegmentBuffer& targetSegs, bool shift) override {
    const std::optional<std::vector<AIPathSegment>> out = InsertPath(
        targetSegs.Segments(), targetSegs.Closed(), target.segment, target.t, sourceSegs.Segments(), shift);
    if (!out) return kNoErr;
    // An unchanged count means a two-anchor source with nothing inserted; only anchors differing
    // in position, direction points or corner flag are written, at most the curve's two ends.
    if (out->size() == static_cast<std::size_t>(targetSegs.Count())) {
      // A two-anchor source changes only the curve's two direction points.
      std::vector<AnchorWrite> writes;
      for (std::size_t i = 0; i < out->size(); ++i) {
        const AIPathSegment& was = targetSegs.Segments()[i];
        const AIPathSegment& now = (*out)[i];
        if (!Equal(was.p, now.p) || !Equal(was.in, now.in) || !Equal(was.out, now.out) || was.corner != now.corner)
          writes.push_back({static_cast<int>(i), now});
      }
      return WriteTarget(target.object, writes);
    }
    // When anchors are inserted the path is rewritten whole, since every later index shifts.
    if (ASErr code = WriteAllSegments(target.object, *out); code != kNoErr) return code;
    return SelectFully(target.object);
  }
};

class ParallelSegsCtrlr : public SourcePickCtrlr {
 public:
  ParallelSegsCtrlr(int type, PresetStore& store) : SourcePickCtrlr(type, store) {}

 protected:
  // Only the reference curve's two anchor positions are used, and Shift is ignored.
  ASErr Apply(const AIToolHitData& source, const SegmentBuffer& sourceSegs, const AIToolHitData& target,
              const SegmentBuffer& targetSegs, bool) override {
    const std::optional<SourceCurve> reference =
        SourceCurveOf(sourceSegs.Segments(), sourceSegs.Closed(), source.segment);
    if (!reference) return kNoErr;
    return WriteTarget(target.object, ParallelizeSegment(targetSegs.Segments(), targetSegs.Closed(), target.segment,
                                                         target.t, reference->a.p, reference->b.p));
  }
};

// Intersection simplify: press on one straight segment, drag onto another
// of the same path.
class ReduceSegsCtrlr : public ToolCtrlr {
 public:
  ReduceSegsCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}

  // A press on an anchor or off a selected path leaves pressHit empty, so the drag does nothing.
  ASErr MouseDown(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    g.pressHit = AIToolHitData{};
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
    if (PressedOn(hit, kHitSegment)) RememberMouseDown(g, hit);
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (!down.hit) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    // Both segments must lie on the pressed path: the first comes from the press, the second from
    // each drag step.
    if (!PressedOn(hit, kHitSegment) || hit.object != down.object) return kNoErr;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    const std::optional<SimplifiedPath> out =
        SimplifyIntersection(buffer.Segments(), buffer.Closed(), down.segment, hit.segment, event.shift());
    if (!out) return kNoErr;
    if (ASErr code = WriteAllSegments(down.object, out->segments); code != kNoErr) return code;
    // The closed flag is set after the segments are written, and only when the simplification
    // changed it.
    if (out->closed != buffer.Closed()) {
      if (ASErr code = Suites().path->SetPathClosed(down.object, out->closed ? 1 : 0); code != kNoErr) return code;
    }
    return SelectFully(down.object);
  }
};

// Pull deformation: the press records where; each drag step pulls the
// stretch around it to a peak at the pointer.
class RoughenSegCtrlr : public ToolCtrlr {
 public:
  RoughenSegCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}

  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return CreateInsertPullToolView(owner);
  }

  // Shows the live currentWidth, not the stored width, in the document's ruler units.
  ASErr FormatReadout(std::string& text) override {
    text = FormatLengthText(record().currentWidth, DocumentRulerUnits());
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    g.pressHit = AIToolHitData{};
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr || !counts) return code;
    // Unlike the other tools, a press on an anchor is accepted too; PullHit below records which
    // kind it was.
    if (!PressedOn(hit, kHitSegment) && !PressedOn(hit, kHitAnchor)) return kNoErr;
    RememberMouseDown(g, hit);
    // Turns on the readout that FormatReadout fills.
    g.readoutActive = true;
    return kNoErr;
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (!down.hit) return kNoErr;
    RoughenSegParams& r = record();
    // Each drag step with Shift widens by widthStep up to kPullWidthMaxPt, and with Alt narrows
    // down to 0. With both held they cancel except at the cap: width 16383 and step 10 go to
    // 16383, then 16373.
    if (event.shift()) r.currentWidth = std::min(r.currentWidth + r.widthStep, kPullWidthMaxPt);
    if (event.alt()) r.currentWidth = std::max(r.currentWidth - r.widthStep, 0.0);
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    // The pull point comes from the press (its segment and t); the pointer only sets where the
    // peak goes.
    const PullHit at{PressedOn(down, kHitAnchor), down.segment, down.t};
    const std::optional<PullResult> out =
        PullDeform(buffer.Segments(), buffer.Closed(), at, g.currentPoint, r.currentWidth / 2,
                   r.shape == 1 ? PullShape::kSharp : PullShape::kRound, HostMeasures());
    if (!out) return kNoErr;
    // A closed path shorter than the width takes its own length as the width.
    if (out->halfWidth < r.currentWidth / 2) r.currentWidth = 2 * out->halfWidth;
    if (ASErr code = WriteAllSegments(down.object, out->segments); code != kNoErr) return code;
    return SelectFully(down.object);
  }

  ASErr MouseUp(const ToolEvent& event) override {
    if (!event.gesture.pressHit.hit) return kNoErr;
    RoughenSegParams& r = record();
    // A temporary change is dropped by returning the live width to the stored width; otherwise the
    // live width is saved. Either way the host is then notified of the tool data.
    if (r.temporary != 0) r.currentWidth = r.width;
    else r.width = r.currentWidth;
    return NotifyToolSendData();
  }

 private:
  // Hides the base record() with this tool's record type.
  RoughenSegParams& record() { return *reinterpret_cast<RoughenSegParams*>(ToolCtrlr::record()); }

  // The host's Bezier measures: length with flatness 1, division at t.
  static BezierMeasures HostMeasures() {
    BezierMeasures m;
    // A missing suite or a host error gives nullopt rather than a zero length.
    m.length = [](const CubicPoints& c) -> std::optional<double> {
      const AIRealBezierSuite* suite = Suites().realBezier;
      if (suite == nullptr) return std::nullopt;
      const AIRealBezier b{c.p0, c.p1, c.p2, c.p3};
      AIReal length = 0;
      if (suite->Length(&b, 1.0, &length) != kNoErr) return std::nullopt;
      return length;
    };
    m.divide = [](const CubicPoints& c, double t) -> std::optional<std::pair<CubicPoints, CubicPoints>> {
      const AIRealBezierSuite* suite = Suites().realBezier;
      if (suite == nullptr) return std::nullopt;
      const AIRealBezier b{c.p0, c.p1, c.p2, c.p3};
      AIRealBezier first{}, second{};
      if (suite->Divide(&b, t, &first, &second) != kNoErr) return std::nullopt;
      return std::pair{CubicPoints{first.p0, first.p1, first.p2, first.p3},
                       CubicPoints{second.p0, second.p1, second.p2, second.p3}};
    };
    return m;
  }
};

// ---- Unlock individually

ASErr Ignoring(ASErr code) { return code == kAttrElsewhereErr || code == kAttrNessErr ? kNoErr : code; }

// Both go through Ignoring, so art the host reports with either code does not stop the walk.
ASErr Unlock(AIArtHandle art) { return Ignoring(Suites().art->SetArtUserAttr(art, kArtLocked, 0)); }
ASErr Lock(AIArtHandle art) { return Ignoring(Suites().art->SetArtUserAttr(art, kArtLocked, kArtLocked)); }

ASErr TypeOf(AIArtHandle art, std::int16_t& type) { return Suites().art->GetArtType(art, &type); }

// Every path inside `art` (itself when it is one), through groups and
// compound paths, becomes a normal unlocked path.
ASErr FreePaths(AIArtHandle art) {
  std::int16_t type = 0;
  if (ASErr code = TypeOf(art, type); code != kNoErr) return code;
  if (ASErr code = Unlock(art); code != kNoErr) return code;
  // Each visited art is unlocked first; a path also has its guide flag cleared.
  if (type == kPathArt) return Ignoring(Suites().path->SetPathGuide(art, 0));
  // Other art types are unlocked but not searched for children.
  if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr code = Suites().art->GetArtFirstChild(art, &child); code != kNoErr) return code;
  // Recursion follows the group nesting; the first error stops the walk with the earlier art
  // already changed.
  while (child != nullptr) {
    if (ASErr code = FreePaths(child); code != kNoErr) return code;
    if (ASErr code = Suites().art->GetArtSibling(child, &child); code != kNoErr) return code;
  }
  return kNoErr;
}

// The art's ancestors below its layer's own group, outermost first.
ASErr AncestorsOf(AIArtHandle art, std::vector<AIArtHandle>& chain) {
  // Example: layer group L holding group G holding group H holding path P gives [G, H]; for P
  // directly in L the chain is empty.
  chain.clear();
  AIArtHandle parent = nullptr;
  if (ASErr code = Suites().art->GetArtParent(art, &parent); code != kNoErr) return code;
  while (parent != nullptr) {
    AIArtHandle grand = nullptr;
    if (ASErr code = Suites().art->GetArtParent(parent, &grand); code != kNoErr) return code;
    if (grand == nullptr) break;  // parent is the layer's group
    chain.push_back(parent);
    parent = grand;
  }
  std::reverse(chain.begin(), chain.end());
  return kNoErr;
}

class UnlockEachCtrlr : public ToolCtrlr {
 public:
  UnlockEachCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}

  ASErr MouseDown(const ToolEvent& event) override {
    // The press only clears pressHit; all the work happens on release.
    event.gesture.pressHit = AIToolHitData{};
    return kNoErr;
  }

  ASErr MouseUp(const ToolEvent& event) override {
    const HostSuites& suites = Suites();
    if (suites.art == nullptr || suites.path == nullptr || suites.matchingArt == nullptr ||
        suites.mdMemory == nullptr)
      return kCantHappenErr;
    AIToolHitData hit{};
    // Unlocked art is tried first with a loose request; a second hit test for locked art runs only
    // when nothing is hit.
    if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestLoose, hit); code != kNoErr) return code;
    if (hit.hit && hit.object != nullptr) return FreeUnlocked(hit.object);
    if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestLocked, hit); code != kNoErr)
      return code;
    if (!hit.hit || hit.object == nullptr) return kNoErr;
    return FreeLocked(hit.object);
  }

 private:
  static constexpr std::int32_t kHitRequestLocked = 7;

  // Art that can be hit as it is: inside a group, the whole top-level
  // group's paths are freed, otherwise the art itself.
  static ASErr FreeUnlocked(AIArtHandle art) {
    std::vector<AIArtHandle> chain;
    if (ASErr code = AncestorsOf(art, chain); code != kNoErr) return code;
    // With no group above it, the art itself is freed.
    const AIArtHandle top = chain.empty() ? art : chain.front();
    // Having nothing selected is not an error here.
    if (ASErr code = DeselectAll(); code != kNoErr && code != kNoSelectionErr) return code;
    if (ASErr code = FreePaths(top); code != kNoErr) return code;
    return SelectFully(top);
  }

  // Locked art: the locked containers on the way to it are opened (their
  // other children locked instead), and the art itself unlocked and
  // selected.
  static ASErr FreeLocked(AIArtHandle art) {
    const HostSuites& suites = Suites();
    // Every art of any type with the locked attribute set is queried once, before anything
    // changes, so isLocked reflects the state at the start.
    const AIMatchingArtQuery query{static_cast<std::int16_t>(kAnyArt), kArtLocked, kArtLocked};
    AIArtHandle** matches = nullptr;
    std::int32_t count = 0;
    if (ASErr code = suites.matchingArt->GetMatchingArt(&query, 1, &matches, &count); code != kNoErr) return code;
    std::vector<AIArtHandle> locked;
    if (matches != nullptr) {
      // The handles are copied out and the host block disposed before any lookups; a null block
      // means there is no locked art.
      locked.assign(*matches, *matches + count);
      suites.mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
    }
    const auto isLocked = [&](AIArtHandle a) { return std::find(locked.begin(), locked.end(), a) != locked.end(); };
    std::vector<AIArtHandle> chain;
    if (ASErr code = AncestorsOf(art, chain); code != kNoErr) return code;
    // Appending the art lets chain[i + 1] name the way in for every container, including the
    // innermost.
    chain.push_back(art);
    if (ASErr code = DeselectAll(); code != kNoErr && code != kNoSelectionErr) return code;
    // Example: L > G (locked) > {A, P} gives chain [G, P]; G is unlocked, A locked, and P unlocked
    // and selected. Containers that were not locked are left as they are.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      const AIArtHandle container = chain[i];
      if (!isLocked(container)) continue;
      if (ASErr code = Unlock(container); code != kNoErr) return code;
      // What the container held besides the way in stays locked.
      AIArtHandle child = nullptr;
      if (ASErr code = suites.art->GetArtFirstChild(container, &child); code != kNoErr) return code;
      while (child != nullptr) {
        if (child != chain[i + 1]) {
          if (ASErr code = Lock(child); code != kNoErr) return code;
        }
        if (ASErr code = suites.art->GetArtSibling(child, &child); code != kNoErr) return code;
      }
    }
    if (ASErr code = Unlock(art); code != kNoErr) return code;
    return SelectFully(art);
  }
};

}  // namespace

// Any other type answers nullptr.
std::unique_ptr<ToolCtrlr> MakeInsertPullToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case 8: return std::make_unique<RoughenSegCtrlr>(type, store);
    case 16: return std::make_unique<ReduceSegsCtrlr>(type, store);
    case 21: return std::make_unique<UnlockEachCtrlr>(type, store);
    case 23: return std::make_unique<DuplicateSegCtrlr>(type, store);
    case 24: return std::make_unique<ParallelSegsCtrlr>(type, store);
    case 25: return std::make_unique<InsertSegCtrlr>(type, store);
    case 28: return std::make_unique<InsertPathCtrlr>(type, store);
    default: return nullptr;
  }
}

}  // namespace qm
