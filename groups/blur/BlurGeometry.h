// The blurred path's numbers, apart from the host: how many stacked stroke
// copies a path asks for, the width and opacity of each copy, which extra
// layers (unite, fill mask, fill copy) are built, and the styles the copies
// get. BuildBlur (BlurredPath.h) walks the art and applies them.
//
// Widths are in points; a width factor is relative to each path's own
// stroke width; opacities run from 0 (transparent) to 1 (opaque).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QMTypes.h"
#include "records/GroupRecords.h"

namespace qm {

enum class StrokePlacement : std::int32_t { Centre = 0, Inside = 1, Outside = 2 };
enum class BlurStepMode : std::int32_t { High = 0, Medium = 1, Low = 2, Given = 3 };

// Width given to a filled path that has no stroke.
inline constexpr double kAddedStrokeWidthPt = 4.0;
// Fewest copies a fade can have: one transparent and one opaque end.
inline constexpr std::int32_t kFewestBlurSteps = 2;

// Copies one path of stroke width `widthPt` asks for in an automatic step
// mode (0 for the given-count mode, whose count comes from the record).
// Widths below 3 pt take a fixed count; above, the count grows with the
// width (the rounded value is cut to 16 bits, as the stored format counts).
std::int32_t BlurStepCount(std::int32_t stepMode, double widthPt);

// What the scan over the source found.
struct BlurScan {
  std::int32_t pathCount = 0;
  std::int32_t largestStepCount = 0;
  double largestWidthPt = 0;
};

struct BlurCopy {
  double widthFactor = 1;
  double opacity = 0;
};

struct BlurPlan {
  // Stacked stroke copies, back to front: widest and transparent first.
  std::vector<BlurCopy> copies;
  // Width factor after the last step; the fill mask and fill copy use it.
  double finalWidthFactor = 1;
  // Keep the fade out of the filled areas (outside placement, several paths).
  bool removeMask = false;
  // Unite overlapping shapes first (centre or inside placement).
  bool unite = false;
  // A fill-only copy underneath with this opacity.
  bool fillCopy = false;
  double fillCopyOpacity = 1;
};

// The plan for a scanned source, or nothing when the result is empty (no
// path, no stroke width, no steps). A given step count below 2 counts as 2:
// the fade divides by (count - 1).
std::optional<BlurPlan> PlanBlur(const BlurredPathPGParams& record, const BlurScan& scan);

// The style to write for a source path so that a filled but unstroked path
// gets a stroke, with round caps and joins; nothing to write when
// autoStrokeStyle is off (the path then stays as it is and may make no
// copies). The interface's colours are RGB, so the added stroke is black.
std::optional<AIPathStyle> EnsureStroke(const AIPathStyle& style, bool autoStrokeStyle);

// A copy's path style: fill kept only with keepFill; stroke off with
// keepFill or a zero factor, otherwise narrowed by factors below 1.
AIPathStyle StyleCopy(const AIPathStyle& style, double widthFactor, bool keepFill);

// The frame the fill mask cuts the filled shapes out of: the source's bounds
// (top above bottom) grown by half the largest width plus 1 pt on every side.
AIRealRect BlurFrameRect(const AIRealRect& bounds, double largestWidthPt);
// Its four corners in drawing order: left-top, left-bottom, right-bottom,
// right-top.
std::vector<AIRealPoint> BlurFrameCorners(const AIRealRect& frame);

}  // namespace qm
