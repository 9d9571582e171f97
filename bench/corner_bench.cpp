// The corner tools' geometry on every corner of a 10 000-corner closed
// zigzag polygon: one drag step per corner, from the copied segments to the
// new segments, without a host. Items are corners, so the rate reads as
// time per corner.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "tools/corner/CornerGeometry.h"

namespace {

constexpr int kCorners = 10000;

// Anchors alternate between two circles whose radii differ by about the
// arc step, so every corner opens at about 75 degrees (none is nearly
// straight or folded) and edges are long enough for every tool's sizes.
std::vector<AIPathSegment> Zigzag() {
  constexpr double kOuter = 100000;
  const double step = 2 * std::numbers::pi * kOuter / kCorners;
  const double inner = kOuter - 1.3 * step;
  std::vector<AIPathSegment> segs(kCorners);
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * std::numbers::pi * i / kCorners;
    const double radius = i % 2 == 0 ? kOuter : inner;
    const AIRealPoint p{radius * std::cos(angle), radius * std::sin(angle)};
    segs[static_cast<std::size_t>(i)] = AIPathSegment{p, p, p, 1};
  }
  return segs;
}

// A press on each corner and a drag a quarter of the way along both edges,
// into the corner.
std::vector<qm::CornerDrag> DragsInto(const std::vector<AIPathSegment>& segs) {
  std::vector<qm::CornerDrag> drags(segs.size());
  const std::size_t n = segs.size();
  for (std::size_t k = 0; k < n; ++k) {
    const AIRealPoint S = segs[k].p;
    const AIRealPoint P = segs[(k + n - 1) % n].p;
    const AIRealPoint N = segs[(k + 1) % n].p;
    drags[k] = {S, {S.h + 0.25 * (P.h - S.h + N.h - S.h), S.v + 0.25 * (P.v - S.v + N.v - S.v)}};
  }
  return drags;
}

template <class Shape>
void RunOnEveryCorner(benchmark::State& state, Shape shape) {
  const std::vector<AIPathSegment> segs = Zigzag();
  const std::vector<qm::CornerDrag> drags = DragsInto(segs);
  for (auto _ : state) {
    int shaped = 0;
    for (int k = 0; k < kCorners; ++k) {
      const auto result = shape(segs, k, drags[static_cast<std::size_t>(k)]);
      benchmark::DoNotOptimize(result);
      shaped += result.has_value() ? 1 : 0;
    }
    if (shaped != kCorners) {
      state.SkipWithError("a corner of the polygon was left unchanged");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCorners);
}

void BM_RoundCorner(benchmark::State& state) {
  const qm::RoundCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::RoundCorner(segs, true, k, record, drag);
  });
}

void BM_RevRoundCorner(benchmark::State& state) {
  const qm::RevRoundCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::RevRoundCorner(segs, true, k, record, drag);
  });
}

void BM_OvalCorner(benchmark::State& state) {
  const qm::OvalCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::OvalCorner(segs, true, -1, k, false, record, drag);
  });
}

void BM_RevOvalCorner(benchmark::State& state) {
  const qm::RevOvalCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::RevOvalCorner(segs, true, -1, k, false, record, drag);
  });
}

void BM_RectCorner(benchmark::State& state) {
  const qm::RectCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::RectCorner(segs, true, -1, k, false, record, drag);
  });
}

void BM_BevelCorner(benchmark::State& state) {
  const qm::BevelCornerParams record;
  RunOnEveryCorner(state, [&](const std::vector<AIPathSegment>& segs, int k, const qm::CornerDrag& drag) {
    return qm::BevelCorner(segs, true, -1, k, false, record, drag);
  });
}

}  // namespace

BENCHMARK(BM_RoundCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevRoundCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OvalCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevOvalCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BevelCorner)->Unit(benchmark::kMillisecond);
