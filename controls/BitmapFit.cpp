#include "controls/BitmapFit.h"

#include <cmath>

namespace qm {

BitmapSize FitBitmap(std::int32_t itemWidthPx, std::int32_t itemHeightPx, double aspect) {
  if (itemWidthPx <= 0 || itemHeightPx <= 0) return {};
  BitmapSize size{itemWidthPx, itemHeightPx};
  if (!(aspect > 0.0) || !std::isfinite(aspect)) return size;
  // Compare in real numbers: whole-number division would call every wide
  // rectangle's ratio 0.
  const double itemAspect = static_cast<double>(itemHeightPx) / itemWidthPx;
  if (aspect < itemAspect) {
    size.heightPx = static_cast<std::int32_t>(std::lround(aspect * itemWidthPx));
  } else {
    size.widthPx = static_cast<std::int32_t>(std::lround(itemHeightPx / aspect));
  }
  return size;
}

}  // namespace qm
