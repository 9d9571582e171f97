/*
 * Makes the rotate mirror's art inside a target group. Build nests an outer group, then a half
 * group when mirroring and a cut group when clipping, and duplicates the source into the innermost
 * one. It turns that copy back by the tilt and cuts it to one sector in CutToSector, then mirrors
 * it, turns it forward again and duplicates the outer group around the centre. BuildRotation and
 * BuildMirror only choose the mirror flag. A crop that leaves nothing undoes the host's changes
 * and reports Reverted through `end`, and Build then returns without touching any handle it made.
 */
#include "groups/rotatemirror/RotateMirror.h"

#include <vector>

#include "QMGroupSuites.h"
#include "geometry/Matrix.h"
#include "groups/framework/GroupArt.h"
#include "groups/rotatemirror/RotateMirrorGeometry.h"
#include "hostapi/HostSuites.h"
#include "pathio/ArtTransform.h"

namespace qm {
namespace {

// Draws the open sector-edge path on top inside the target and locks it as a guide, after turning
// guides on.
ASErr AddSectorEdgeGuide(AIArtHandle target, const AIRealPoint& centre, double boxTop, double sectorAngleRad,
                         double tiltRad) {
  if (ASErr code = ShowGuides()) return code;
  const std::vector<AIRealPoint> points = SectorEdgeGuide(centre, boxTop, sectorAngleRad, tiltRad);
  AIArtHandle path = nullptr;
  if (ASErr code = NewCornerPath(points, false, kPlaceInsideOnTop, target, path)) return code;
  return MakeLockedGuide(path);
}

// Steps shared by both builds once the inner group `cut` (G1) holds the turned
// source: its bounds, the sector clip, the crop. `box` receives the bounds.
ASErr CutToSector(AIArtHandle cut, AIArtHandle copy, bool mirror, const AIRealPoint& centre,
                  const RotateMirrorPGParams& record, AIRealRect& box, MirrorBuildEnd& end) {
  const HostSuites& s = Suites();
  if (s.art->GetArtBounds(copy, &box) != kNoErr) return kNoSelectionErr;  // no path: nothing to draw
  const auto clipMode = static_cast<MirrorClipMode>(record.clipMode);
  if (clipMode == MirrorClipMode::None) return kNoErr;
  // The box is the bounds of the copy already turned by minus the tilt, which is the frame
  // SectorPath expects.
  const auto sector = SectorPath(mirror, record.axisCount, record.flip != 0, box, centre);
  // A box too flat for the bounding ray: the copy is left whole.
  if (!sector) return kNoErr;
  AIArtHandle mask = nullptr;
  // The sector path becomes the topmost member of `cut` and, unpainted, its clipping mask; in Mask
  // mode the work ends here.
  if (ASErr code = NewCornerPath(*sector, true, kPlaceInsideOnTop, cut, mask)) return code;
  if (ASErr code = SetNoPaint(mask)) return code;
  if (ASErr code = SetClippingGroup(cut, mask)) return code;
  if (clipMode != MirrorClipMode::Crop) return kNoErr;
  AIArtHandle operand = cut;
  // The crop runs on the cut group as its only operand.
  AIPathfinderData data = GroupPathfinderData(&operand);
  const ASErr crop = s.pathfinder->Crop(&data);
  // There are two signs that nothing is left: the host's kNothingLeftErr, or success that leaves
  // the group handle invalid.
  if (crop == kNothingLeftErr || (crop == kNoErr && !s.art->ValidArt(cut))) {
    // Nothing of the source lies in the sector: the update is undone and ends.
    if (ASErr code = s.undo->UndoChanges()) return code;
    end = MirrorBuildEnd::Reverted;
    return kNoErr;
  }
  // Any other crop failure is passed up unchanged.
  if (crop != kNoErr) return crop;
  // The crop used the sector path up; the group has nothing left to clip with.
  return s.group->SetGroupClipped(cut, 0);
}

ASErr Build(bool mirror, AIArtHandle target, AIArtHandle source, const AIRealPoint& centre,
            const RotateMirrorPGParams& record, MirrorBuildEnd& end) {
  const HostSuites& s = Suites();
  // Each suite used below must be present; if one is missing, kCantHappenErr is returned before
  // anything is made.
  if (!s.art || !s.pathfinder || !s.group || !s.undo) return kCantHappenErr;
  // `end` starts as Built, and only CutToSector can change it.
  end = MirrorBuildEnd::Built;
  const bool clipped = static_cast<MirrorClipMode>(record.clipMode) != MirrorClipMode::None;
  // d is the signed sector angle, for example 6 axes give 2π/6 ≈ 1.047 rad, or −1.047 when
  // flipped.
  const double d = SectorAngle(record.axisCount, record.flip != 0);

  AIArtHandle outer = nullptr;  // G0
  if (ASErr code = NewGroupIn(target, kPlaceInsideOnTop, outer)) return code;
  // Without a mirror, `half` is the outer group itself, and without clipping `cut` is `half`, so
  // the same steps serve every combination.
  AIArtHandle half = outer;  // H: the part mirrored
  if (mirror) {
    if (ASErr code = NewGroupIn(outer, kPlaceInsideOnTop, half)) return code;
  }
  AIArtHandle cut = half;  // G1
  if (clipped) {
    if (ASErr code = NewGroupIn(half, kPlaceInsideOnTop, cut)) return code;
  }
  AIArtHandle copy = nullptr;
  if (ASErr code = s.art->DuplicateArt(source, kPlaceInsideOnTop, cut, &copy)) return code;
  // Turning the cut group by minus the tilt makes the first sector edge point straight up before
  // the bounds are taken.
  if (ASErr code = TransformArtTree(cut, MatrixRotateAbout(centre, -record.tilt))) return code;

  AIRealRect box{};
  if (ASErr code = CutToSector(cut, copy, mirror, centre, record, box, end)) return code;
  // After a revert none of the handles made here may be used, so the build stops at once.
  if (end == MirrorBuildEnd::Reverted) return kNoErr;

  if (mirror) {
    AIArtHandle reflected = nullptr;
    // The cut half is duplicated beside itself in the outer group and reflected about the mirror
    // axis at up − d/2.
    if (ASErr code = s.art->DuplicateArt(half, kPlaceInsideOnTop, outer, &reflected)) return code;
    if (ASErr code = TransformArtTree(reflected, MatrixReflectAbout(centre, MirrorAxisAngle(d)))) return code;
  }
  // The tilt is put back on the finished sector before the copies are made, so every copy carries
  // it.
  if (ASErr code = TransformArtTree(outer, MatrixRotateAbout(centre, record.tilt))) return code;
  // Copy k of the outer group goes into the target turned by k·d; for example, 4 axes give copies
  // at 90°, 180° and 270°. With one axis or fewer, the loop adds nothing.
  for (std::int32_t k = 1; k < record.axisCount; ++k) {
    AIArtHandle turned = nullptr;
    if (ASErr code = s.art->DuplicateArt(outer, kPlaceInsideOnTop, target, &turned)) return code;
    if (ASErr code = TransformArtTree(turned, MatrixRotateAbout(centre, k * d))) return code;
  }
  // box.top is the top of the turned copy's bounds, read before any crop.
  if (record.showEdges) return AddSectorEdgeGuide(target, centre, box.top, d, record.tilt);
  return kNoErr;
}

}  // namespace

ASErr BuildRotation(AIArtHandle target, AIArtHandle source, const AIRealPoint& centre,
                    const RotateMirrorPGParams& record, MirrorBuildEnd& end) {
  return Build(false, target, source, centre, record, end);
}

ASErr BuildMirror(AIArtHandle target, AIArtHandle source, const AIRealPoint& centre,
                  const RotateMirrorPGParams& record, MirrorBuildEnd& end) {
  return Build(true, target, source, centre, record, end);
}

// Both cross lines are locked guides in their own group, and the group is locked as well.
ASErr AddCentreCross(AIArtHandle target, const AIRealPoint& centre) {
  if (ASErr code = ShowGuides()) return code;
  AIArtHandle cross = nullptr;
  if (ASErr code = NewGroupIn(target, kPlaceInsideOnTop, cross)) return code;
  for (const std::vector<AIRealPoint>& line : CentreCross(centre)) {
    AIArtHandle path = nullptr;
    if (ASErr code = NewCornerPath(line, false, kPlaceInsideOnTop, cross, path)) return code;
    if (ASErr code = MakeLockedGuide(path)) return code;
  }
  return Suites().art->SetArtUserAttr(cross, kArtLocked, kArtLocked);
}

}  // namespace qm
