/*
 * Carries out a blur plan in the document. PrepareSource sets stroke placement and, if asked,
 * strokes on the source's paths and scans their widths. PlanBlur turns that scan into copies, and
 * BuildBlur duplicates the source (or its united shape) once per copy into `target`, restyling and
 * fading each. Optional steps then cut a fill mask out of a frame and clip the layer with it, and
 * put a fill-only copy under everything. Each helper stops at the first host error and returns it.
 */
#include "groups/blur/BlurredPath.h"

#include <algorithm>
#include <vector>

#include "QMGroupSuites.h"
#include "groups/blur/BlurGeometry.h"
#include "groups/framework/GroupArt.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

// StyleCopy over every path of `art`.
ASErr StyleCopyTree(AIArtHandle art, double widthFactor, bool keepFill) {
  const AIPathStyleSuite* styles = Suites().pathStyle;
  if (!styles || !Suites().art) return kCantHappenErr;
  std::vector<AIArtHandle> paths;
  if (ASErr code = PathsIn(art, paths)) return code;
  for (AIArtHandle path : paths) {
    AIPathStyle style{};
    if (ASErr code = styles->GetPathStyle(path, &style)) return code;
    const AIPathStyle copy = StyleCopy(style, widthFactor, keepFill);
    if (ASErr code = styles->SetPathStyle(path, &copy)) return code;
    // A copy is never a clipping path.
    if (ASErr code = Suites().art->SetArtUserAttr(path, kArtIsClipMask, 0)) return code;
  }
  return kNoErr;
}

// Stroke placement, stroke given where needed, and the scan of widths.
ASErr PrepareSource(AIArtHandle source, const BlurredPathPGParams& record, BlurScan& scan) {
  const HostSuites& s = Suites();
  if (!s.pathStyle || !s.paintStyle) return kCantHappenErr;
  std::vector<AIArtHandle> paths;
  if (ASErr code = PathsIn(source, paths)) return code;
  // The scan is reset here, so a reused BlurScan reflects only this source.
  scan = BlurScan{};
  for (AIArtHandle path : paths) {
    if (ASErr code = s.paintStyle->SetStrokeAlignment(path, record.placement)) return code;
  }
  for (AIArtHandle path : paths) {
    // Every path counts, stroked or not; PlanBlur uses this count to skip the fill-interference
    // removal when there is a single path.
    ++scan.pathCount;
    AIPathStyle style{};
    if (ASErr code = s.pathStyle->GetPathStyle(path, &style)) return code;
    if (const auto stroked = EnsureStroke(style, record.autoStrokeStyle != 0)) {
      if (ASErr code = s.pathStyle->SetPathStyle(path, &*stroked)) return code;
      style = *stroked;
    }
    // Paths still without a stroke (autoStrokeStyle off) add nothing to the largest count or
    // width.
    if (!style.strokePaint) continue;
    scan.largestStepCount = std::max(scan.largestStepCount, BlurStepCount(record.stepMode, style.strokeWidth));
    scan.largestWidthPt = std::max(scan.largestWidthPt, style.strokeWidth);
  }
  return kNoErr;
}

// Moves every path under `from` into `into` (inside, on top).
ASErr MovePathsInto(AIArtHandle from, AIArtHandle into) {
  std::vector<AIArtHandle> paths;
  if (ASErr code = PathsIn(from, paths)) return code;
  for (AIArtHandle path : paths) {
    if (ASErr code = Suites().art->ReorderArt(path, kPlaceInsideOnTop, into)) return code;
    if (ASErr code = SetNoPaint(path)) return code;
  }
  return kNoErr;
}

}  // namespace

ASErr BuildBlur(AIArtHandle target, AIArtHandle source, const BlurredPathPGParams& record) {
  const HostSuites& s = Suites();
  if (!s.art || !s.pathfinder || !s.artConverter) return kCantHappenErr;
  BlurScan scan;
  if (ASErr code = PrepareSource(source, record, scan)) return code;
  const std::optional<BlurPlan> plan = PlanBlur(record, scan);
  // No plan means there is nothing to draw: success, with target left empty.
  if (!plan) return kNoErr;

  AIArtHandle layer = target;
  // With both a mask and a fill copy, the copies and the mask go into an inner group. The clip set
  // at the end of the mask step then applies to that group alone, while the fill copy, placed
  // straight into target, stays unclipped.
  if (plan->removeMask && plan->fillCopy) {
    if (ASErr code = NewGroupIn(target, kPlaceInsideOnTop, layer)) return code;
  }

  AIArtHandle copySource = source;
  AIArtHandle united = nullptr;
  if (plan->unite && !plan->removeMask) {
    AIArtHandle placeholder = nullptr;
    AIArtHandle shapes = nullptr;
    AIArtHandle copy = nullptr;
    // The scratch group holds a bare placeholder path and a shapes group with a duplicate of the
    // source; only the shapes group is passed to Unite.
    if (ASErr code = NewGroupIn(layer, kPlaceInsideOnTop, united)) return code;
    if (ASErr code = s.art->NewArt(kPathArt, kPlaceInsideOnTop, united, &placeholder)) return code;
    if (ASErr code = NewGroupIn(united, kPlaceInsideOnTop, shapes)) return code;
    if (ASErr code = s.art->DuplicateArt(source, kPlaceInsideOnTop, shapes, &copy)) return code;
    AIPathfinderData data = GroupPathfinderData(&shapes);
    const ASErr unite = s.pathfinder->Unite(&data);
    if (unite == kNothingLeftErr) {
      // Nothing of area to unite (open strokes only): the strokes themselves
      // make the copies.
      if (ASErr code = s.art->DisposeArt(united)) return code;
      united = nullptr;
    } else {
      if (unite != kNoErr) return unite;
      if (ASErr code = s.art->DisposeArt(placeholder)) return code;
      // From here the copies are duplicated from the united group instead of the source.
      copySource = united;
    }
  }

  for (const BlurCopy& step : plan->copies) {
    AIArtHandle copy = nullptr;
    if (ASErr code = s.art->DuplicateArt(copySource, kPlaceInsideOnTop, layer, &copy)) return code;
    // keepFill false: each copy keeps only its stroke, narrowed by the step's width factor.
    if (ASErr code = StyleCopyTree(copy, step.widthFactor, false)) return code;
    if (ASErr code = SetArtOpacity(copy, step.opacity)) return code;
  }
  // The united group served only as the template for the copies, so it is removed once they exist.
  if (united) {
    if (ASErr code = s.art->DisposeArt(united)) return code;
  }

  if (plan->removeMask) {
    AIArtHandle cut = nullptr;
    AIArtHandle shapes = nullptr;
    AIArtHandle mask = nullptr;
    AIArtHandle copy = nullptr;
    // cut holds the shapes the pathfinder works on; mask is a compound path beside it in layer
    // that receives the result.
    if (ASErr code = NewGroupIn(layer, kPlaceInsideOnTop, cut)) return code;
    if (ASErr code = NewGroupIn(cut, kPlaceInsideOnTop, shapes)) return code;
    if (ASErr code = s.art->NewArt(kCompoundPathArt, kPlaceInsideOnTop, layer, &mask)) return code;
    if (ASErr code = s.art->DuplicateArt(source, kPlaceInsideOnTop, shapes, &copy)) return code;
    // The source duplicate becomes fill-only at the final width factor and is expanded in place
    // before the subtraction.
    if (ASErr code = StyleCopyTree(copy, plan->finalWidthFactor, true)) return code;
    if (ASErr code = s.artConverter->ExpandInPlace(copy, 1)) return code;
    AIRealRect bounds{};
    if (ASErr code = s.art->GetArtBounds(source, &bounds)) return code;
    const std::vector<AIRealPoint> corners = BlurFrameCorners(BlurFrameRect(bounds, scan.largestWidthPt));
    AIArtHandle frame = nullptr;
    // The host's subtraction keeps the backmost shape less those in front,
    // so the frame goes behind the fill shapes it is cut by.
    if (ASErr code = NewCornerPath(corners, true, kPlaceInsideOnBottom, shapes, frame)) return code;
    if (ASErr code = SetNoPaint(frame)) return code;
    AIPathfinderData data = GroupPathfinderData(&shapes);
    if (ASErr code = s.pathfinder->MinusFront(&data)) return code;
    if (ASErr code = MovePathsInto(cut, mask)) return code;
    // The handle is checked before disposal because the pathfinder and the move may have left cut
    // no longer valid.
    if (s.art->ValidArt(cut)) {
      if (ASErr code = s.art->DisposeArt(cut)) return code;
    }
    if (ASErr code = SetClippingGroup(layer, mask)) return code;
  }

  if (plan->fillCopy) {
    AIArtHandle copy = nullptr;
    // The fill copy goes to the bottom of target, under the layer and any clip on it.
    if (ASErr code = s.art->DuplicateArt(source, kPlaceInsideOnBottom, target, &copy)) return code;
    if (ASErr code = StyleCopyTree(copy, plan->finalWidthFactor, true)) return code;
    if (ASErr code = SetArtOpacity(copy, plan->fillCopyOpacity)) return code;
  }
  return kNoErr;
}

}  // namespace qm
