#include "tools/segment/AbsoluteTools.h"

#include <optional>
#include <span>

#include "QMCodes.h"
#include "geometry/Geometry.h"
#include "pathio/ArtTransform.h"
#include "pathio/SegmentBuffer.h"
#include "records/ToolRecords.h"
#include "tools/segment/AbsoluteGeometry.h"
#include "tools/segment/SegmentGestureSupport.h"
#include "tools/segment/ShapeSegmentViews.h"

namespace qm {
namespace {

using gestures::PressedOn;

// The path tools carry objects and their fill gradients; the patterns stay
// where they are.
constexpr std::int32_t kPathToolTransformOptions = kTransformObjects | kTransformFillGradients;
static_assert(kPathToolTransformOptions == 3);

// What the absolute tools keep of one press.
struct AbsolutePress {
  // Shift + Alt: nothing is applied; the value is read at the release.
  bool readAtRelease = false;
};

// Two anchor hits that name different anchors.
bool OtherAnchor(const AIToolHitData& a, const AIToolHitData& b) {
  return PressedOn(a, kHitAnchor) && PressedOn(b, kHitAnchor) && (a.object != b.object || a.segment != b.segment);
}

// The four tools differ in what they set (a direction or a length) and what
// they carry (the clicked curve or the whole selection).
class AbsoluteCtrlr : public ToolCtrlr {
 public:
  AbsoluteCtrlr(int type, PresetStore& store, bool rotates, bool wholeSelection)
      : ToolCtrlr(type, store), rotates_(rotates), wholeSelection_(wholeSelection) {}

  std::unique_ptr<ToolViewController> MakeOwnView(ToolViewOwner& owner) override {
    return CreateShapeSegmentToolView(owner);
  }

  ASErr MouseDown(const ToolEvent& event) override {
    press_ = {};
    Gesture& g = event.gesture;
    g.pressHit = AIToolHitData{};
    AIToolHitData hit{};
    bool counts = false;
    const bool read = event.shift() && event.alt();
    if (read) {
      // Reading needs a path, not a selected one.
      if (ASErr code = gestures::HitAnyPath(event.point, event.hitTolerance, hit, counts); code != kNoErr)
        return code;
    } else if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr) {
      return code;
    }
    if (!counts) return kNoErr;
    press_.readAtRelease = read;
    // An anchor press is remembered as the fixed end of a pair: by the path
    // tools always, by the segment tools only for reading.
    if (PressedOn(hit, kHitAnchor) && !read && !wholeSelection_) return kNoErr;
    RememberMouseDown(g, hit);
    if (read || !PressedOn(hit, kHitSegment)) return kNoErr;
    return ApplyToCurve(hit);
  }

  ASErr MouseDrag(const ToolEvent& event) override {
    Gesture& g = event.gesture;
    const AIToolHitData& down = g.pressHit;
    if (press_.readAtRelease || !down.hit) return kNoErr;
    if (ASErr code = gestures::RevertToPress(); code != kNoErr) return code;
    AIToolHitData hit{};
    bool counts = false;
    if (wholeSelection_) {
      // The measure may be taken on any path; what moves is the selection.
      if (ASErr code = gestures::HitAnyPath(event.point, event.hitTolerance, hit, counts); code != kNoErr)
        return code;
    } else if (ASErr code = HitSelectedPath(event, hit, counts); code != kNoErr) {
      // The curve the segment tools edit must pass the click rule itself.
      return code;
    }
    if (!counts) return kNoErr;
    g.currentPoint = hit.point;
    if (PressedOn(down, kHitSegment) && PressedOn(hit, kHitSegment)) return ApplyToCurve(hit);
    if (wholeSelection_ && OtherAnchor(down, hit)) {
      return ApplyToSelection(MeasuredPair{down.point, hit.point, down.segment, hit.segment});
    }
    return kNoErr;
  }

  ASErr MouseUp(const ToolEvent& event) override {
    const AIToolHitData& down = event.gesture.pressHit;
    if (!press_.readAtRelease || !down.hit) return kNoErr;
    AIToolHitData hit{};
    bool isPath = false;
    if (ASErr code = gestures::HitAnyPath(event.point, event.hitTolerance, hit, isPath); code != kNoErr)
      return code;
    if (!isPath) return kNoErr;
    std::optional<MeasuredPair> pair;
    if (PressedOn(hit, kHitSegment)) {
      SegmentBuffer buffer;
      if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
      pair = CurvePair(buffer.Segments(), buffer.Closed(), hit.segment, hit.t);
    } else if (OtherAnchor(down, hit)) {
      pair = MeasuredPair{down.point, hit.point, down.segment, hit.segment};
    }
    if (!pair) return kNoErr;
    const std::optional<double> value = rotates_ ? ReadAngle(*pair) : ReadDistance(*pair);
    if (!value) return kNoErr;
    SetValue(*value);
    return NotifyToolSendData();
  }

 protected:
  virtual double Value() = 0;
  virtual void SetValue(double value) = 0;

 private:
  std::optional<AIRealMatrix> MatrixFor(const MeasuredPair& pair) {
    return rotates_ ? AbsRotateMatrix(pair, Value()) : AbsResizeMatrix(pair, Value());
  }

  // The curve of `hit` is measured; the segment tools edit that curve, the
  // path tools carry the selection.
  ASErr ApplyToCurve(const AIToolHitData& hit) {
    SegmentBuffer buffer;
    if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
    const std::optional<MeasuredPair> pair = CurvePair(buffer.Segments(), buffer.Closed(), hit.segment, hit.t);
    if (!pair) return kNoErr;
    if (wholeSelection_) return ApplyToSelection(*pair);
    const std::optional<AIRealMatrix> matrix = MatrixFor(*pair);
    if (!matrix) return kNoErr;
    const std::optional<AnchorEdits> edits =
        TransformCurve(buffer.Segments(), buffer.Closed(), hit.segment, hit.t, *matrix);
    if (!edits) return kNoErr;
    return gestures::WriteEdits(hit.object, *edits);
  }

  ASErr ApplyToSelection(const MeasuredPair& pair) {
    const std::optional<AIRealMatrix> matrix = MatrixFor(pair);
    if (!matrix) return kNoErr;
    return TransformSelectedArt(*matrix, kPathToolTransformOptions);
  }

  bool rotates_;
  bool wholeSelection_;
  AbsolutePress press_;
};

template <class Record>
class AbsRotateCtrlr : public AbsoluteCtrlr {
 public:
  AbsRotateCtrlr(int type, PresetStore& store, bool wholeSelection) : AbsoluteCtrlr(type, store, true, wholeSelection) {}

 protected:
  double Value() override { return record().angle; }
  void SetValue(double value) override { record().angle = value; }

 private:
  Record& record() { return *reinterpret_cast<Record*>(ToolCtrlr::record()); }
};

template <class Record>
class AbsResizeCtrlr : public AbsoluteCtrlr {
 public:
  AbsResizeCtrlr(int type, PresetStore& store, bool wholeSelection)
      : AbsoluteCtrlr(type, store, false, wholeSelection) {}

 protected:
  double Value() override { return record().distance; }
  void SetValue(double value) override { record().distance = value; }

 private:
  Record& record() { return *reinterpret_cast<Record*>(ToolCtrlr::record()); }
};

class AbsRotateSegCtrlr final : public AbsRotateCtrlr<AbsRotateSegParams> {
 public:
  AbsRotateSegCtrlr(int type, PresetStore& store) : AbsRotateCtrlr(type, store, false) {}
};

class AbsResizeSegCtrlr final : public AbsResizeCtrlr<AbsResizeSegParams> {
 public:
  AbsResizeSegCtrlr(int type, PresetStore& store) : AbsResizeCtrlr(type, store, false) {}
};

class AbsRotatePathCtrlr final : public AbsRotateCtrlr<AbsRotatePathParams> {
 public:
  AbsRotatePathCtrlr(int type, PresetStore& store) : AbsRotateCtrlr(type, store, true) {}
};

class AbsResizePathCtrlr final : public AbsResizeCtrlr<AbsResizePathParams> {
 public:
  AbsResizePathCtrlr(int type, PresetStore& store) : AbsResizeCtrlr(type, store, true) {}
};

}  // namespace

std::unique_ptr<ToolCtrlr> MakeAbsoluteToolCtrlr(int type, PresetStore& store) {
  switch (type) {
    case 26: return std::make_unique<AbsRotateSegCtrlr>(type, store);
    case 27: return std::make_unique<AbsResizeSegCtrlr>(type, store);
    case 29: return std::make_unique<AbsRotatePathCtrlr>(type, store);
    case 30: return std::make_unique<AbsResizePathCtrlr>(type, store);
    default: return nullptr;
  }
}

}  // namespace qm
