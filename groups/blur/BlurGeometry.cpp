/*
 * Turns a blurred-path record and the scan of its source into plain numbers, with no host calls.
 * BlurStepCount gives the copy count one stroke width asks for. The caller keeps the largest
 * count, and PlanBlur turns it into the width factor and opacity of each stacked copy plus the
 * flags for the extra layers. EnsureStroke and StyleCopy derive the styles written on the paths,
 * and BlurFrameRect gives BlurFrameCorners the rectangle the fill mask is cut from.
 */
#include "groups/blur/BlurGeometry.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Widths below this take the mode's fixed count.
constexpr double kNarrowStrokePt = 3.0;

// round(x) half away from zero, cut to 16 bits. The cut wraps as the
// stored count does; out-of-range reals are brought into the 64-bit range
// first so the conversion itself is defined.
std::int32_t RoundCut16(double x) {
  const double rounded = std::round(std::clamp(x, -1e15, 1e15));
  // Masking to the low 16 bits and reading them as signed wraps large values: 40000.0 becomes
  // 40000 - 65536 = -25536, which the callers' max with 1 then lifts to 1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(rounded) & 0xFFFF));
}

double ClampUnit(double x) { return std::clamp(x, 0.0, 1.0); }

}  // namespace

std::int32_t BlurStepCount(std::int32_t stepMode, double widthPt) {
  const bool narrow = widthPt < kNarrowStrokePt;
  switch (static_cast<BlurStepMode>(stepMode)) {
    case BlurStepMode::High:
      // Worked for 4.4 pt: High rounds to 4, doubles to 8 and adds 1, giving 9 copies. Medium
      // gives 5, and Low (2.2 rounds to 2) gives 3. At 2.9 pt High gives 6 and the others give 2.
      return narrow ? 6 : std::max<std::int32_t>(1, RoundCut16(2 * RoundCut16(widthPt))) + 1;
    case BlurStepMode::Medium:
      return narrow ? 2 : std::max<std::int32_t>(1, RoundCut16(widthPt)) + 1;
    case BlurStepMode::Low:
      return narrow ? 2 : std::max<std::int32_t>(1, RoundCut16(widthPt / 2)) + 1;
    default:
      return 0;
  }
}

std::optional<BlurPlan> PlanBlur(const BlurredPathPGParams& record, const BlurScan& scan) {
  if (scan.pathCount == 0) return std::nullopt;
  std::int32_t n = 0;
  if (static_cast<BlurStepMode>(record.stepMode) == BlurStepMode::Given) {
    n = std::max(record.stepCount, kFewestBlurSteps);
  } else {
    n = scan.largestStepCount;
    if (n <= 0 || scan.largestWidthPt == 0) return std::nullopt;
    n = std::max(n, kFewestBlurSteps);
  }
  const auto placement = static_cast<StrokePlacement>(record.placement);
  // w is how far the gradation position G moves per copy, and B is how much the width factor E
  // drops per copy. With n = 3 and inside placement, w = 0.5 and B = 1/3, so E runs 1, 2/3, 1/3
  // and ends at 0.
  const double w = 1.0 / (n - 1);
  const double B = placement == StrokePlacement::Centre ? 2.0 / (2.0 * n - 1) : 1.0 / n;
  const double contrast = record.contrast;
  const double c = record.gradationCurve;

  BlurPlan plan;
  // A single path has no other filled area for its fade to fall into.
  const bool removeFill = record.removeFillInterference != 0 && scan.pathCount > 1;
  plan.removeMask = removeFill && placement == StrokePlacement::Outside;
  plan.unite = record.uniteOverlaps != 0 && placement != StrokePlacement::Outside;
  plan.fillCopy = record.fillOpacityOn != 0;
  plan.fillCopyOpacity = ClampUnit(record.fillOpacity);

  double E = 1;
  double F = 1;
  double G = 0;
  plan.copies.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    // With a fill copy underneath, the widest transparent copy adds nothing.
    if (i > 0 || !plan.fillCopy) plan.copies.push_back({E, 1 - ClampUnit(F)});
    const double usedF = F;
    G = ClampUnit(G + w);
    E -= B;
    double H = 1 - G * contrast;
    // A negative curve blends the linear value toward a profile built from sqrt(1 - G²), and a
    // positive one toward sqrt(1 - (G - 1)²); at c = -1 or 1 the linear part drops out.
    if (c < 0) {
      const double s = std::sqrt(std::max(0.0, 1 - G * G));
      H = (c + 1) * H - c * (s * contrast + (1 - contrast));
    } else if (c > 0) {
      const double s = std::sqrt(std::max(0.0, 1 - (G - 1) * (G - 1)));
      H = c * (1 - s * contrast) + (1 - c) * H;
    }
    // Each copy's opacity is 1 minus F, and F carries over what the previous copy left: with n =
    // 3, contrast 1 and curve 0, F goes 1, 0.5, 0.5, so the opacities are 0, 0.5, 0.5.
    F = H + (1 - usedF);
  }
  plan.finalWidthFactor = E;
  return plan;
}

std::optional<AIPathStyle> EnsureStroke(const AIPathStyle& style, bool autoStrokeStyle) {
  if (!autoStrokeStyle) return std::nullopt;
  AIPathStyle out = style;
  if (out.fillPaint && !out.strokePaint) {
    out.strokePaint = 1;
    out.strokeWidth = kAddedStrokeWidthPt;
    out.strokeColor = {0, 0, 0};
  }
  out.cap = kRoundCap;
  out.join = kRoundJoin;
  return out;
}

AIPathStyle StyleCopy(const AIPathStyle& style, double widthFactor, bool keepFill) {
  AIPathStyle out = style;
  out.fillPaint = style.fillPaint && keepFill ? 1 : 0;
  if (widthFactor == 0 || keepFill) {
    out.strokePaint = 0;
  } else if (widthFactor < 1) {
    out.strokeWidth = style.strokeWidth * widthFactor;
  }
  return out;
}

AIRealRect BlurFrameRect(const AIRealRect& bounds, double largestWidthPt) {
  const double grow = largestWidthPt / 2 + 1;
  return {bounds.left - grow, bounds.top + grow, bounds.right + grow, bounds.bottom - grow};
}

std::vector<AIRealPoint> BlurFrameCorners(const AIRealRect& frame) {
  return {{frame.left, frame.top}, {frame.left, frame.bottom}, {frame.right, frame.bottom}, {frame.right, frame.top}};
}

}  // namespace qm
