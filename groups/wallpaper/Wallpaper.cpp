#include "groups/wallpaper/Wallpaper.h"

#include <vector>

#include "QMGroupSuites.h"
#include "QMPatternSuites.h"
#include "geometry/Matrix.h"
#include "groups/framework/GroupArt.h"
#include "groups/wallpaper/WallpaperGeometry.h"
#include "hostapi/HostSuites.h"
#include "pathio/ArtTransform.h"

namespace qm {
namespace {

std::vector<AIRealPoint> RectCorners(const AIRealRect& r) {
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// Cuts the contents in `cut` to the region: a clipping mask, then for
// clipMode 0 the crop. With clipMode 2 the contents stay whole and the
// region is not made at all (it would show in every copy).
ASErr CutToRegion(AIArtHandle cut, const WallpaperPlan& plan, std::int16_t clipMode, WallpaperBuildEnd& end) {
  const HostSuites& s = Suites();
  if (!plan.cutToRegion) return kNoErr;
  AIArtHandle mask = nullptr;
  if (ASErr code = NewCornerPath(plan.region.path, true, kPlaceInsideOnTop, cut, mask)) return code;
  if (ASErr code = SetNoPaint(mask)) return code;
  if (ASErr code = SetClippingGroup(cut, mask)) return code;
  if (clipMode != static_cast<std::int16_t>(WallpaperClipMode::Crop)) return kNoErr;
  AIArtHandle operand = cut;
  AIPathfinderData data = GroupPathfinderData(&operand);
  const ASErr crop = s.pathfinder->Crop(&data);
  if (crop == kNothingLeftErr || (crop == kNoErr && !s.art->ValidArt(cut))) {
    // Nothing of the contents lies in the region: the update is undone.
    if (ASErr code = s.undo->UndoChanges()) return code;
    end = WallpaperBuildEnd::Reverted;
    return kNoErr;
  }
  if (crop != kNoErr) return crop;
  // The crop used the region path up; nothing is left to clip with.
  return s.group->SetGroupClipped(cut, 0);
}

}  // namespace

ASErr WallpaperRangeRect(std::int16_t range, AIRealRect& rect) {
  const AIDocumentSetupSuite* setup = Suites().documentSetup;
  if (!setup) return kCantHappenErr;
  switch (static_cast<WallpaperRange>(range)) {
    case WallpaperRange::View:
      return setup->GetViewBounds(nullptr, &rect);
    case WallpaperRange::Artboard:
      return setup->GetArtboard(&rect);
    case WallpaperRange::Page:
      return setup->GetPage(&rect);
    case WallpaperRange::Printable:
      return setup->GetPrintableArea(&rect);
    case WallpaperRange::UnitOnly:
      rect = AIRealRect{0, 0, 0, 0};
      return kNoErr;
  }
  return kWallpaperRecordErr;
}

ASErr BuildWallpaper(AIArtHandle target, AIArtHandle source, const WallpaperPGParams& record, WallpaperBuildEnd& end) {
  const HostSuites& s = Suites();
  if (!s.art || !s.pathfinder || !s.group || !s.undo) return kCantHappenErr;
  end = WallpaperBuildEnd::Built;
  AIRealRect bounds{};
  if (s.art->GetArtBounds(source, &bounds) != kNoErr) return kNoSelectionErr;  // nothing to repeat
  AIRealRect range{};
  if (ASErr code = WallpaperRangeRect(record.range, range)) return code;
  WallpaperPlan plan;
  if (ASErr code = PlanWallpaper(record, bounds, range, plan)) return code;

  AIArtHandle outer = nullptr;  // G0
  if (ASErr code = NewGroupIn(target, kPlaceInsideOnTop, outer)) return code;
  AIArtHandle cut = nullptr;  // G1
  if (ASErr code = NewGroupIn(outer, kPlaceInsideOnTop, cut)) return code;
  AIArtHandle copy = nullptr;
  if (ASErr code = s.art->DuplicateArt(source, kPlaceInsideOnTop, cut, &copy)) return code;
  if (ASErr code = CutToRegion(cut, plan, record.clipMode, end)) return code;
  if (end == WallpaperBuildEnd::Reverted) return kNoErr;

  // The unit: the cut art under each of its transforms, backmost first.
  AIArtHandle unit = nullptr;
  if (ASErr code = NewGroupIn(target, kPlaceInsideOnTop, unit)) return code;
  for (const AIRealMatrix& m : plan.unit) {
    AIArtHandle member = nullptr;
    if (ASErr code = s.art->DuplicateArt(outer, kPlaceInsideOnTop, unit, &member)) return code;
    if (ASErr code = TransformArtTree(member, m)) return code;
  }
  if (ASErr code = s.art->DisposeArt(outer)) return code;

  // The copies in their stacking order, backmost first.
  for (const WallpaperCopy& laid : plan.copies) {
    AIArtHandle placed = nullptr;
    if (ASErr code = s.art->DuplicateArt(unit, kPlaceInsideOnTop, target, &placed)) return code;
    if (laid.offset.h != 0 || laid.offset.v != 0) {
      if (ASErr code = TransformArtTree(placed, MatrixTranslate(laid.offset.h, laid.offset.v))) return code;
    }
  }
  if (ASErr code = s.art->DisposeArt(unit)) return code;

  if (plan.clip) {
    AIArtHandle mask = nullptr;
    if (ASErr code = NewCornerPath(RectCorners(*plan.clip), true, kPlaceInsideOnTop, target, mask)) return code;
    if (ASErr code = SetNoPaint(mask)) return code;
    if (ASErr code = SetClippingGroup(target, mask)) return code;
  }
  if (plan.guide) {
    if (ASErr code = ShowGuides()) return code;
    AIArtHandle guide = nullptr;
    if (ASErr code = NewCornerPath(*plan.guide, true, kPlaceInsideOnTop, target, guide)) return code;
    return MakeLockedGuide(guide);
  }
  return kNoErr;
}

}  // namespace qm
