// The host's curve-keeping path operations on a generated 5000-vertex star
// (alternating radii 100 and 40 pt, slightly jittered): unite, stroke
// outlines in every alignment with round and miter joins, and the
// three-stage offset sequence of the offset round effect (inset 0.36 miter,
// outset 2.88 round, inset 2.52 round). Each benchmark reports the share of
// its time in each phase: flatten, clip, map back, fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "pathops/CurveEngine.h"

namespace {

using namespace quillhost::pathops;

// The count is even, so the wrap from vertex 4999 (radius 40) back to vertex 0 (radius 100) keeps
// the inner and outer radii alternating all the way round.
constexpr int kStarVertices = 5000;

// The fixed seed gives every call the same jitter, so Star(3, 2) is an exact copy of Star() moved
// by 3 and 2 pt.
Shape Star(double dx = 0, double dy = 0) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  Contour c;
  std::vector<AIRealPoint> points;
  for (int i = 0; i < kStarVertices; ++i) {
    const double angle = 2 * std::numbers::pi * i / kStarVertices;
    const double r = (i % 2 ? 40 : 100) + jitter(random);
    points.push_back({dx + r * std::cos(angle), dy + r * std::sin(angle)});
  }
  for (int i = 0; i < kStarVertices; ++i) {
    const AIRealPoint a = points[static_cast<std::size_t>(i)];
    const AIRealPoint b = points[static_cast<std::size_t>((i + 1) % kStarVertices)];
    // Each piece keeps its handles on its own ends, so it is a straight edge from a to b; the
    // modulo joins the last vertex back to the first and closes the contour.
    c.pieces.push_back({{a, a, b, b}});
  }
  return {c};
}

void ReportPhases(benchmark::State& state, const PhaseTimes& t) {
  const double total = t.flatten + t.clip + t.mapBack + t.fit;
  // With no measured time the counters are left unset rather than divided by zero.
  if (total <= 0) return;
  state.counters["flatten%"] = 100 * t.flatten / total;
  state.counters["clip%"] = 100 * t.clip / total;
  state.counters["mapback%"] = 100 * t.mapBack / total;
  state.counters["fit%"] = 100 * t.fit / total;
}

void BM_Unite(benchmark::State& state) {
  const Shape a = Star(), b = Star(3, 2);
  PhaseTimes times;
  for (auto _ : state) {
    auto r = CombineAreas(a, FillRule::NonZero, b, FillRule::NonZero, ClipOp::Union, &times);
    benchmark::DoNotOptimize(r);
  }
  ReportPhases(state, times);
}
BENCHMARK(BM_Unite)->Unit(benchmark::kMillisecond);

void BM_OutlineStroke(benchmark::State& state) {
  const Shape star = Star();
  StrokeStyle strokeStyle;
  strokeStyle.widthPt = 2;
  // The label names Center and Inside and calls any other alignment value outside.
  strokeStyle.align = static_cast<StrokeAlign>(state.range(0));
  strokeStyle.join = state.range(1) ? JoinKind::Round : JoinKind::Miter;
  strokeStyle.miterLimit = 4;
  PhaseTimes times;
  for (auto _ : state) {
    auto r = OutlineStroke(star, FillRule::NonZero, strokeStyle, &times);
    benchmark::DoNotOptimize(r);
  }
  ReportPhases(state, times);
  state.SetLabel(std::string(strokeStyle.align == StrokeAlign::Center   ? "centred"
                             : strokeStyle.align == StrokeAlign::Inside ? "inside"
                                                                 : "outside") +
                 (state.range(1) ? ", round" : ", miter"));
}
// The product gives six runs: alignments 0, 1 and 2, each with join 0 (miter) and 1 (round).
BENCHMARK(BM_OutlineStroke)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ThreeStageOffset(benchmark::State& state) {
  const Shape star = Star();
  PhaseTimes times;
  for (auto _ : state) {
    // Each stage reads the previous stage's value; -0.36 + 2.88 - 2.52 = 0, so the net offset is
    // zero and only the joins change the outline.
    auto one = OffsetArea(star, FillRule::NonZero, -0.36, JoinKind::Miter, 4, &times);
    auto two = OffsetArea(*one.value, FillRule::NonZero, 2.88, JoinKind::Round, 4, &times);
    auto three = OffsetArea(*two.value, FillRule::NonZero, -2.52, JoinKind::Round, 4, &times);
    benchmark::DoNotOptimize(three);
  }
  ReportPhases(state, times);
}
BENCHMARK(BM_ThreeStageOffset)->Unit(benchmark::kMillisecond);

}  // namespace
