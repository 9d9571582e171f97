// The arc approximation tool's geometry on a 10 000-anchor closed path: one
// drag step per anchor (each anchor moved a little outward, both of its
// curves refitted as arcs), from the copied segments to the new ones,
// without a host; and the arc fit of one curve alone. Items are anchors
// (curves for the fit), so the rate reads as time per anchor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "tools/segment/SegmentGeometry.h"

namespace {

constexpr int kAnchors = 10000;
constexpr double kRadius = 100000;

// A circle of anchors; `smooth` gives every anchor tangent handles, else
// the anchors are corners without handles.
std::vector<AIPathSegment> Ring(bool smooth) {
  std::vector<AIPathSegment> segs(kAnchors);
  const double step = 2 * std::numbers::pi / kAnchors;
  const double handle = kRadius * step / 3;
  for (int i = 0; i < kAnchors; ++i) {
    const double a = step * i;
    const AIRealPoint p{kRadius * std::cos(a), kRadius * std::sin(a)};
    const AIRealPoint tangent{-std::sin(a) * handle, std::cos(a) * handle};
    segs[static_cast<std::size_t>(i)] =
        smooth ? AIPathSegment{p, {p.h - tangent.h, p.v - tangent.v}, {p.h + tangent.h, p.v + tangent.v}, 0}
               : AIPathSegment{p, p, p, 1};
  }
  return segs;
}

void RunArcDrag(benchmark::State& state, bool smooth) {
  const std::vector<AIPathSegment> segs = Ring(smooth);
  for (auto _ : state) {
    int moved = 0;
    for (int k = 0; k < kAnchors; ++k) {
      const AIRealPoint p = segs[static_cast<std::size_t>(k)].p;
      const auto result = qm::ArcAnchorEdit(segs, true, k, {p.h * 1.0001, p.v * 1.0001}, false);
      benchmark::DoNotOptimize(result);
      moved += result.has_value() ? 1 : 0;
    }
    if (moved != kAnchors) {
      state.SkipWithError("an anchor was left in place");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kAnchors);
}

// Smooth anchors between smooth neighbours: the circle through three.
void BM_ArcDragSmooth(benchmark::State& state) { RunArcDrag(state, true); }
// Corner anchors: straight neighbours, the cheapest choice of tangents.
void BM_ArcDragCorner(benchmark::State& state) { RunArcDrag(state, false); }

// The arc fit of every curve of the smooth ring, on copies of its ends.
void BM_FitArc(benchmark::State& state) {
  const std::vector<AIPathSegment> segs = Ring(true);
  for (auto _ : state) {
    for (int k = 0; k < kAnchors; ++k) {
      AIPathSegment start = segs[static_cast<std::size_t>(k)];
      AIPathSegment end = segs[static_cast<std::size_t>((k + 1) % kAnchors)];
      qm::FitArc(start, end);
      benchmark::DoNotOptimize(start);
      benchmark::DoNotOptimize(end);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAnchors);
}

}  // namespace

BENCHMARK(BM_ArcDragSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcDragCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitArc)->Unit(benchmark::kMillisecond);
