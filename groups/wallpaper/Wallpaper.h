// The wallpaper's computation in the document: the contents cut to the
// fundamental region (crop, clipping mask or not at all), completed into
// the repeat unit, laid over the range and clipped to it, with the cell as
// a locked guide. The numbers come from WallpaperGeometry.h.
#pragma once

#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

// How a build ended when it did not fail.
enum class WallpaperBuildEnd {
  Built,
  // The crop left nothing: the update's changes were reverted, so nothing
  // made for it (the source copy included) may be touched again.
  Reverted,
};

// The range rectangle of `range` (0 the document view, 1 the artboard, 2
// page 1, 3 its printable area) from the host's document set-up.
ASErr WallpaperRangeRect(std::int16_t range, AIRealRect& rect);

// Builds into `target` from `source`. kNoSelectionErr ("!sel") when the
// source holds nothing to bound; the caller does not report it. Other
// failures are the plan's codes (WallpaperGeometry.h) or the host's.
ASErr BuildWallpaper(AIArtHandle target, AIArtHandle source, const WallpaperPGParams& record, WallpaperBuildEnd& end);

}  // namespace qm
