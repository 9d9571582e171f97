#include "tools/segment/ShapeSegmentTools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "pathio/SegmentBuffer.h"
#include "records/ToolRecords.h"
#include "tools/segment/SegmentGestureSupport.h"
#include "tools/segment/ShapeSegmentGeometry.h"
#include "tools/segment/ShapeSegmentViews.h"

namespace qm {
namespace {

using gestures::PressedOn;

// What a shape tool keeps of one press beyond the shared gesture.
struct ShapePress {
  // A click action (insert, delete) ran, or the keys ask for nothing: the
  // drag does nothing.
  bool done = false;
  // The click deleted the path's last anchor: there is nothing to select.
  bool pathRemoved = false;
};

class ShapeSegCtrlr : public ToolCtrlr {
 public:
  ShapeSegCtrlr(int type, PresetStore& store) : ToolCtrlr(type, store) {}
  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return CreateShapeSegmentToolView(owner);
  }

 protected:
  // The release: every anchor of the edited path is selected, so that the
  // whole new shape shows its points.
  ASErr FinishPress(const ToolEvent& event) {
    const AIToolHitData& down = event.gesture.pressHit;
    if (!down.hit || press_.pathRemoved) return kNoErr;
    if (ASErr code = gestures::SelectEveryAnchor(down.object); code != kNoErr) return code;
    return NotifyToolSendData();
  }

  // Alt without Shift: on an anchor deletes it, on a curve inserts one.
  // True when it was such a click.
  bool AltClick(const ToolEvent& event, const AIToolHitData& hit, ASErr& code) {
    code = kNoErr;
    if (!event.alt() || event.shift()) return false;
    if (PressedOn(hit, kHitAnchor)) {
      press_.done = true;
      code = gestures::DeleteAnchorAt(hit, press_.pathRemoved);
      return true;
    }
    if (PressedOn(hit, kHitSegment)) {
      press_.done = true;
      code = gestures::InsertAnchorAt(hit);
      return true;
    }
    return false;
  }

  ShapePress press_;
};

// Line-ize and both ovalize tools: one edit of the pressed curve, redone at
// every drag step with the keys then held, and for some an anchor drag.
class IzeSegCtrlr : public ShapeSegCtrlr {
 public:
  using ShapeSegCtrlr::ShapeSegCtrlr;

  ASErr MouseDown(const ToolEvent& event) override {
    press_ = {};
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = gestures::CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    if (HasAltActions()) {
      ASErr code = kNoErr;
      if (AltClick(event, hit, code)) return code;
    }
    if (!PressedOn(hit, kHitSegment)) return kNoErr;
    if (event.shift() && event.alt() && !ShiftAltApplies()) {
      press_.done = true;
      return kNoErr;
    }
    return ApplyToCurve(g, event.shift());
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (press_.done || !(PressedOn(down, kHitSegment) || PressedOn(down, kHitAnchor))) return kNoErr;
    if (PressedOn(down, kHitAnchor) && !DragsAnchors()) return kNoErr;
    if (ASErr code = gestures::RevertToPress(); code != kNoErr) return code;
    AIToolHitData hit{};
    if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestClick, hit); code != kNoErr)
      return code;
    if (ASErr code = gestures::SnappedPointer(event, hit, g.currentPoint); code != kNoErr) return code;
    if (PressedOn(down, kHitSegment)) return ApplyToCurve(g, event.shift());
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    const std::optional<std::vector<AIPathSegment>> out = EditAnchor(buffer.Segments(), down.segment, event.shift(),
                                                                     g.currentPoint);
    if (!out) return kNoErr;
    return gestures::WriteChanged(down.object, buffer.Segments(), *out);
  }

  ASErr MouseUp(const ToolEvent& event) override { return FinishPress(event); }

 protected:
  // The tool's edit of curve k with Shift as given, the pointer at `pointer`.
  virtual std::optional<std::vector<AIPathSegment>> EditCurve(std::span<const AIPathSegment> segs, bool closed, int k,
                                                              bool shift, const AIRealPoint& pointer) = 0;
  // The drag of anchor k; nullopt (here) for a tool whose anchors stay.
  virtual std::optional<std::vector<AIPathSegment>> EditAnchor(std::span<const AIPathSegment> /*segs*/, int /*k*/,
                                                               bool /*shift*/, const AIRealPoint& /*pointer*/) {
    return std::nullopt;
  }
  virtual bool DragsAnchors() const { return true; }
  virtual bool HasAltActions() const { return true; }
  // Whether Shift + Alt on a curve still applies the edit (with Shift).
  virtual bool ShiftAltApplies() const { return true; }

 private:
  ASErr ApplyToCurve(const Gesture& g, bool shift) {
    const AIToolHitData& down = g.pressHit;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    const std::optional<std::vector<AIPathSegment>> out =
        EditCurve(buffer.Segments(), buffer.Closed(), down.segment, shift, g.currentPoint);
    if (!out) return kNoErr;
    return gestures::WriteChanged(down.object, buffer.Segments(), *out);
  }
};

// Horizontal line-ize (Shift: vertical); LinerizeVSegCtrlr is the same tool
// the other way round, which no tool type offers.
class LinerizeSegCtrlr : public IzeSegCtrlr {
 public:
  LinerizeSegCtrlr(int type, PresetStore& store, LineAxis axis) : IzeSegCtrlr(type, store), axis_(axis) {}

 protected:
  std::optional<std::vector<AIPathSegment>> EditCurve(std::span<const AIPathSegment> segs, bool closed, int k,
                                                      bool shift, const AIRealPoint& pointer) override {
    return Linearize(segs, closed, k, AxisFor(shift), pointer);
  }
  std::optional<std::vector<AIPathSegment>> EditAnchor(std::span<const AIPathSegment> segs, int k, bool shift,
                                                       const AIRealPoint& pointer) override {
    return MoveAnchorAcross(segs, k, AxisFor(shift), pointer);
  }
  // Shift + Alt is nobody's gesture here: neither line nor insert.
  bool ShiftAltApplies() const override { return false; }

 private:
  LineAxis AxisFor(bool shift) const {
    if (!shift) return axis_;
    return axis_ == LineAxis::kHorizontal ? LineAxis::kVertical : LineAxis::kHorizontal;
  }
  LineAxis axis_;
};

class LinerizeHSegCtrlr final : public LinerizeSegCtrlr {
 public:
  LinerizeHSegCtrlr(int type, PresetStore& store) : LinerizeSegCtrlr(type, store, LineAxis::kHorizontal) {}
};

class LinerizeVSegCtrlr final : public LinerizeSegCtrlr {
 public:
  LinerizeVSegCtrlr(int type, PresetStore& store) : LinerizeSegCtrlr(type, store, LineAxis::kVertical) {}
};

class OvalizeSeg1Ctrlr final : public IzeSegCtrlr {
 public:
  using IzeSegCtrlr::IzeSegCtrlr;

 protected:
  std::optional<std::vector<AIPathSegment>> EditCurve(std::span<const AIPathSegment> segs, bool closed, int k,
                                                      bool shift, const AIRealPoint&) override {
    return SmoothOvalize(segs, closed, k, shift);
  }
  // An anchor drag moves the anchor with its direction points.
  std::optional<std::vector<AIPathSegment>> EditAnchor(std::span<const AIPathSegment> segs, int k, bool,
                                                       const AIRealPoint& pointer) override {
    return MoveAnchor(segs, k, pointer);
  }
};

class OvalizeSeg2Ctrlr final : public IzeSegCtrlr {
 public:
  using IzeSegCtrlr::IzeSegCtrlr;

 protected:
  std::optional<std::vector<AIPathSegment>> EditCurve(std::span<const AIPathSegment> segs, bool closed, int k,
                                                      bool shift, const AIRealPoint&) override {
    return EdgeOvalize(segs, closed, k, shift);
  }
  bool DragsAnchors() const override { return false; }
  bool HasAltActions() const override { return false; }
};

// Half ellipse: the curve becomes half an ellipse on its chord, its height
// dragged, snapped or fixed; the readout shows the height.
class EllipseSegCtrlr final : public ShapeSegCtrlr {
 public:
  using ShapeSegCtrlr::ShapeSegCtrlr;

  ASErr FormatReadout(std::string& text) override {
    text = gestures::Fixed3(record().currentHeight * 100) + " %";
    return kNoErr;
  }

  ASErr MouseDown(const ToolEvent& event) override {
    press_ = {};
    Gesture& g = event.gesture;
    AIToolHitData hit{};
    bool counts = false;
    if (ASErr code = gestures::CountingPress(event, hit, counts); code != kNoErr || !counts) return code;
    RememberMouseDown(g, hit);
    if (ASErr code = kNoErr; AltClick(event, hit, code)) return code;
    if (!PressedOn(hit, kHitSegment)) return kNoErr;
    g.readoutActive = true;
    return Apply(g, event.shift() && !event.alt());
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    if (press_.done || !PressedOn(g.pressHit, kHitSegment)) return kNoErr;
    AIToolHitData hit{};
    if (ASErr code = RevertAndHitTest(event, hit); code != kNoErr) return code;
    g.currentPoint = hit.point;
    return Apply(g, event.shift() && !event.alt());
  }

  ASErr MouseUp(const ToolEvent& event) override { return FinishPress(event); }

 private:
  EllipseSegParams& record() { return *reinterpret_cast<EllipseSegParams*>(ToolCtrlr::record()); }

  ASErr Apply(const Gesture& g, bool flip) {
    const AIToolHitData& down = g.pressHit;
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(down.object); code != kNoErr) return code;
    const std::span<const AIPathSegment> segs = buffer.Segments();
    const std::optional<CurveEnds> curve = CurveOfHit(buffer.Count(), buffer.Closed(), down.segment);
    if (!curve) return kNoErr;
    // Only the fixed height reads the path's orientation; the area walks the
    // whole path, so the other modes skip it.
    const bool fixed = static_cast<HeightMode>(record().heightMode) == HeightMode::kFixed;
    const double area = fixed ? SignedPathArea(segs) : 0.0;
    const std::optional<double> height = HalfEllipseHeight(segs[static_cast<std::size_t>(curve->a)].p,
                                                           segs[static_cast<std::size_t>(curve->b)].p, record(),
                                                           {g.pressPoint, g.currentPoint}, flip, area);
    if (!height) return kNoErr;
    const std::optional<InsertedAnchor> out = HalfEllipse(segs, buffer.Closed(), down.segment, *height);
    if (!out) return kNoErr;
    record().currentHeight = *height;
    // The curve's start anchor is replaced by itself and the apex; the end
    // anchor (the path's first on the closing curve) is rewritten in place.
    const int n = buffer.Count();
    const std::size_t index = static_cast<std::size_t>(out->index);
    const std::array<AIPathSegment, 2> startAndApex = {out->segments[index - 1], out->segments[index]};
    const int end = out->index == n ? 0 : out->index + 1;
    if (ASErr code = ReplaceAnchor(down.object, static_cast<std::int16_t>(out->index - 1), startAndApex);
        code != kNoErr)
      return code;
    return WriteSegments(down.object, static_cast<std::int16_t>(end),
                         std::span(&out->segments[static_cast<std::size_t>(end)], 1));
  }
};

}  // namespace

std::unique_ptr<ToolCtrlr> MakeShapeSegmentToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case 4: return std::make_unique<LinerizeHSegCtrlr>(type, store);
    case 5: return std::make_unique<OvalizeSeg1Ctrlr>(type, store);
    case 6: return std::make_unique<OvalizeSeg2Ctrlr>(type, store);
    case 7: return std::make_unique<EllipseSegCtrlr>(type, store);
    default: return nullptr;
  }
}

}  // namespace qm
