#include "pathio/ArtTransform.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

constexpr AIReal kStrokeFactor = 1;
constexpr std::int32_t kTransformOptions =
    kTransformObjects | kTransformFillGradients | kTransformFillPatterns | kTransformStrokePatterns;
static_assert(kTransformOptions == 15);

// The art kinds the selection transform asks the host for besides paths:
// whole objects the host places (7) and pixel art (9), and the path-like
// art inside text (8).
constexpr std::int16_t kPlacedKind = 7;
constexpr std::int16_t kPixelKind = 9;

bool Finite(const AIRealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The matching-art answer, disposed of through AI MdMemory when it goes.
class MatchedList {
 public:
  MatchedList() = default;
  ~MatchedList() {
    if (matches_ != nullptr && Suites().mdMemory != nullptr)
      Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches_));
  }
  MatchedList(const MatchedList&) = delete;
  MatchedList& operator=(const MatchedList&) = delete;

  AIArtHandle*** handle() { return &matches_; }
  std::int32_t* count() { return &count_; }
  std::vector<AIArtHandle> art() const {
    if (matches_ == nullptr || *matches_ == nullptr || count_ <= 0) return {};
    return {*matches_, *matches_ + count_};
  }

 private:
  AIArtHandle** matches_ = nullptr;
  std::int32_t count_ = 0;
};

// Whether every point of `art` stays finite under matrix: the host's bounds
// enclose every anchor and direction point, and an affine map takes its
// extremes at the box's corners. Art without bounds (nothing to move)
// passes.
ASErr StaysFinite(AIArtHandle art, const AIRealMatrix& matrix, bool& finite) {
  finite = true;
  AIRealRect box{};
  if (Suites().art->GetArtBounds(art, &box) != kNoErr) return kNoErr;
  for (const AIRealPoint corner : {AIRealPoint{box.left, box.top}, AIRealPoint{box.right, box.top},
                                   AIRealPoint{box.left, box.bottom}, AIRealPoint{box.right, box.bottom}}) {
    const double x = matrix.a * corner.h + matrix.c * corner.v + matrix.tx;
    const double y = matrix.b * corner.h + matrix.d * corner.v + matrix.ty;
    if (!std::isfinite(x) || !std::isfinite(y)) finite = false;
  }
  return kNoErr;
}

}  // namespace

ASErr TransformArtTree(AIArtHandle art, const AIRealMatrix& matrix) {
  return TransformArtTree(art, matrix, kTransformOptions);
}

ASErr TransformArtTree(AIArtHandle art, const AIRealMatrix& matrix, std::int32_t options) {
  if (!Suites().art || !Suites().transformArt) return kCantHappenErr;
  const AIArtSuite& artSuite = *Suites().art;
  std::int16_t type = kUnknownArt;
  if (ASErr err = artSuite.GetArtType(art, &type)) return err;
  if (type != kGroupArt && type != kCompoundPathArt) {
    return Suites().transformArt->TransformArt(art, &matrix, kStrokeFactor, options);
  }
  AIArtHandle child = nullptr;
  if (ASErr err = artSuite.GetArtFirstChild(art, &child)) return err;
  while (child) {
    if (ASErr err = TransformArtTree(child, matrix, options)) return err;
    if (ASErr err = artSuite.GetArtSibling(child, &child)) return err;
  }
  return kNoErr;
}

ASErr TransformSelectedArt(const AIRealMatrix& matrix, std::int32_t options) {
  if (!Suites().matchingArt || !Suites().mdMemory || !Suites().art || !Suites().transformArt) return kCantHappenErr;
  if (!Finite(matrix)) return kBadParameterErr;
  const AIMatchingArtQuery queries[] = {
      {kPathArt, kArtSelected, kArtSelected},
      {kPlacedKind, kArtSelected, kArtSelected},
      {kMysteryPathArt, kArtSelected, kArtSelected},
      {kPixelKind, kArtSelected, kArtSelected},
  };
  MatchedList matched;
  if (ASErr err = Suites().matchingArt->GetMatchingArt(queries, 4, matched.handle(), matched.count())) return err;
  const std::vector<AIArtHandle> art = matched.art();
  if (art.empty()) return kNoSelectionErr;
  // A matrix that would carry some art beyond the number range is refused
  // before anything moves, so that the selection is never half transformed.
  for (AIArtHandle a : art) {
    bool finite = true;
    if (ASErr err = StaysFinite(a, matrix, finite)) return err;
    if (!finite) return kBadParameterErr;
  }
  for (AIArtHandle a : art) {
    if (ASErr err = TransformArtTree(a, matrix, options)) return err;
  }
  return kNoErr;
}

}  // namespace qm
