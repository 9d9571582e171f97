#include "pathio/ArtTransform.h"

#include <cstdint>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

constexpr AIReal kStrokeFactor = 1;
constexpr std::int32_t kTransformOptions =
    kTransformObjects | kTransformFillGradients | kTransformFillPatterns | kTransformStrokePatterns;
static_assert(kTransformOptions == 15);

}  // namespace

ASErr TransformArtTree(AIArtHandle art, const AIRealMatrix& matrix) {
  if (!Suites().art || !Suites().transformArt) return kCantHappenErr;
  const AIArtSuite& artSuite = *Suites().art;
  std::int16_t type = kUnknownArt;
  if (ASErr err = artSuite.GetArtType(art, &type)) return err;
  if (type != kGroupArt && type != kCompoundPathArt) {
    return Suites().transformArt->TransformArt(art, &matrix, kStrokeFactor, kTransformOptions);
  }
  AIArtHandle child = nullptr;
  if (ASErr err = artSuite.GetArtFirstChild(art, &child)) return err;
  while (child) {
    if (ASErr err = TransformArtTree(child, matrix)) return err;
    if (ASErr err = artSuite.GetArtSibling(child, &child)) return err;
  }
  return kNoErr;
}

}  // namespace qm
