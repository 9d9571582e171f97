/*
 * Carries out the shared click actions, hit tests and write-backs that the segment tools' mouse
 * routines call, each passing any host error up as it came. The delete and insert actions load the
 * path into a SegmentBuffer, ask the segment geometry for the new anchors and write the answer
 * back; a nullopt answer leaves the path as it is. WriteChanged and WriteEdits write one record
 * per changed anchor instead of the whole path. Fixed3 formats the readouts.
 */
#include "tools/segment/SegmentGestureSupport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <optional>

#include "QMCodes.h"
#include "QMSuites.h"
#include "geometry/Geometry.h"
#include "hostapi/HostSuites.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"

namespace qm::gestures {

ASErr CountingPress(const ToolEvent& event, AIToolHitData& hit, bool& counts) {
  // Cleared before the hit test, so a press that fails or does not count leaves no hit for the
  // drag and release to act on.
  event.gesture.pressHit = AIToolHitData{};
  return HitSelectedPath(event, hit, counts);
}

ASErr HitAnyPath(const AIRealPoint& point, double tolerance, AIToolHitData& hit, bool& isPath) {
  // Set first, so an early return on an error or on no hit always reports false.
  isPath = false;
  if (ASErr code = HitTestPoint(point, tolerance, kHitRequestClick, hit); code != kNoErr) return code;
  if (!hit.hit || hit.object == nullptr) return kNoErr;
  const AIArtSuite* art = Suites().art;
  if (art == nullptr) return kCantHappenErr;
  std::int16_t type = kUnknownArt;
  if (ASErr code = art->GetArtType(hit.object, &type); code != kNoErr) return code;
  isPath = type == kPathArt;
  return kNoErr;
}

ASErr CountsAsClick(const AIToolHitData& hit, bool& counts) {
  counts = false;
  if (!hit.hit || hit.object == nullptr) return kNoErr;
  const AIArtSuite* art = Suites().art;
  if (art == nullptr) return kCantHappenErr;
  std::int16_t type = kUnknownArt;
  if (ASErr code = art->GetArtType(hit.object, &type); code != kNoErr) return code;
  if (type != kPathArt) return kNoErr;
  std::int32_t attr = 0;
  // The selected flag is read through a mask of kArtSelected alone, so other user attributes do
  // not matter.
  if (ASErr code = art->GetArtUserAttr(hit.object, kArtSelected, &attr); code != kNoErr) return code;
  if ((attr & kArtSelected) == 0) return kNoErr;
  // Counts stays false when CheckEditable refuses; its code is returned.
  if (ASErr code = CheckEditable(hit.object); code != kNoErr) return code;
  counts = true;
  return kNoErr;
}

ASErr RevertToPress() {
  const AIUndoSuite* undo = Suites().undo;
  if (undo == nullptr) return kCantHappenErr;
  return undo->UndoChanges();
}

ASErr SnappedPointer(const ToolEvent& event, const AIToolHitData& stepHit, AIRealPoint& pointer) {
  // Used as the pointer when the looser test finds nothing, and kept if that test fails.
  pointer = stepHit.point;
  AIToolHitData loose{};
  if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestLoose, loose); code != kNoErr)
    return code;
  if (loose.hit) pointer = loose.point;
  return kNoErr;
}

ASErr DeleteAnchorAt(const AIToolHitData& hit, bool& pathRemoved) {
  pathRemoved = false;
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
  const std::optional<std::vector<AIPathSegment>> out = DeleteAnchor(buffer.Segments(), hit.segment);
  if (!out) return kNoErr;
  if (out->empty()) {
    const AIArtSuite* art = Suites().art;
    if (art == nullptr) return kCantHappenErr;
    // Set before the dispose call, so the caller treats the path as gone whatever DisposeArt
    // returns.
    pathRemoved = true;
    return art->DisposeArt(hit.object);
  }
  return WriteAllSegments(hit.object, *out);
}

ASErr InsertAnchorAt(const AIToolHitData& hit) {
  SegmentBuffer buffer;
  if (ASErr code = buffer.Load(hit.object); code != kNoErr) return code;
  const std::optional<InsertedAnchor> out =
      InsertAnchor(buffer.Segments(), buffer.Closed(), hit.segment, hit.t, hit.point);
  if (!out) return kNoErr;
  return WriteAllSegments(hit.object, out->segments);
}

ASErr WriteChanged(AIArtHandle path, std::span<const AIPathSegment> before, std::span<const AIPathSegment> after) {
  if (before.size() != after.size()) return kBadParameterErr;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const AIPathSegment& a = before[i];
    const AIPathSegment& b = after[i];
    // A record is written only when its anchor, either direction point or corner flag differs, so
    // a bend of one curve on a long path writes about two records.
    if (Equal(a.p, b.p) && Equal(a.in, b.in) && Equal(a.out, b.out) && a.corner == b.corner) continue;
    if (ASErr code = WriteSegments(path, static_cast<std::int16_t>(i), after.subspan(i, 1)); code != kNoErr)
      return code;
  }
  return kNoErr;
}

ASErr WriteEdits(AIArtHandle path, const AnchorEdits& edits) {
  // Edits are written in order and the loop stops at the first error, leaving the earlier writes
  // in place.
  for (const AnchorEdit& e : edits) {
    if (ASErr code = WriteSegments(path, static_cast<std::int16_t>(e.index), std::span(&e.segment, 1));
        code != kNoErr)
      return code;
  }
  return kNoErr;
}

ASErr SelectEveryAnchor(AIArtHandle path) {
  const AIPathSuite* suite = Suites().path;
  if (suite == nullptr) return kCantHappenErr;
  std::int16_t count = 0;
  if (ASErr code = suite->GetPathSegmentCount(path, &count); code != kNoErr) return code;
  // An empty path has nothing to select and is left alone.
  if (count <= 0) return kNoErr;
  const std::vector<std::uint8_t> all(static_cast<std::size_t>(count), 1);
  return SetAnchorSelection(path, all);
}

std::string Fixed3(double value) {
  if (!std::isfinite(value)) value = 0;
  // Values that would round to zero become exact zero, so -0.0004 gives "0.000", not "-0.000";
  // 12.34567 gives "12.346".
  if (std::fabs(value) < 0.0005) value = 0;
  // Wide enough for any double in fixed form (309 digits, sign, point, 3).
  std::array<char, 320> text{};
  // std::to_chars ignores the process locale, so the decimal separator is always a point.
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 3);
  if (result.ec != std::errc{}) return "0.000";
  return std::string(text.data(), result.ptr);
}

}  // namespace qm::gestures
