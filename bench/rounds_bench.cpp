// Smart round and offset round. Smart round: the corner geometry on a
// 31 998-corner zigzag polygon whose sides are short enough that every two
// neighbours share their anchor, so that the result stays within the
// 31 999-segment limit (an odd count breaks the zigzag in one place, whose
// corners then need two anchors more than the limit allows), alone and through a host path, against one arc-length evaluation
// of one of its sides (the goal: a corner costs at most 40 of them). Offset
// round: the standard mode's three offsets on the generated 5000-vertex
// star (alternating radii 100 and 40 pt, slightly jittered), N 0.36,
// O 2.52, as the live effect runs it (goal: at most 140 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "QMCodes.h"
#include "core/Host.h"
#include "effects/offsetround/OffsetRound.h"
#include "effects/smartround/SmartRound.h"
#include "hostapi/HostSuites.h"

namespace {

constexpr int kCorners = 31998;

std::vector<AIPathSegment> Zigzag() {
  std::vector<AIPathSegment> out;
  for (int i = 0; i < kCorners; ++i) {
    const double a = -2 * std::numbers::pi * i / kCorners;  // clockwise
    const double r = i % 2 ? 9990 : 10000;
    const AIRealPoint p{r * std::cos(a), r * std::sin(a)};
    out.push_back(AIPathSegment{p, p, p, 1});
  }
  return out;
}

qm::SmartRoundParams RoundParams() {
  qm::SmartRoundParams p;
  p.curvatureConstraint_f = 1;
  return p;
}

template <class Suite>
void Take(quillhost::Host& host, const char* name, std::int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  if (host.basicSuite()->AcquireSuite(name, version, &table) != qm::kNoErr) std::abort();
  slot = static_cast<const Suite*>(table);
}

// A host with a new document and the suites the effects call.
quillhost::Host& BenchHost() {
  static quillhost::Host* host = [] {
    auto* made = new quillhost::Host;
    made->newDocument();
    qm::CurrentBasicSuite() = made->basicSuite();
    qm::HostSuites& s = qm::Suites();
    Take(*made, kAIArtSuite, kAIArtSuiteVersion, s.art);
    Take(*made, kAIPathSuite, kAIPathSuiteVersion, s.path);
    Take(*made, kAIPathStyleSuite, kAIPathStyleSuiteVersion, s.pathStyle);
    Take(*made, kSPBlocksSuite, kSPBlocksSuiteVersion, s.blocks);
    Take(*made, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, s.matchingArt);
    Take(*made, kAIMdMemorySuite, kAIMdMemorySuiteVersion, s.mdMemory);
    Take(*made, kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, s.paintStyle);
    Take(*made, kAIArtConverterSuite, kAIArtConverterSuiteVersion, s.artConverter);
    Take(*made, kAIArtStyleSuite, kAIArtStyleSuiteVersion, s.artStyle);
    Take(*made, kAIPathfinderSuite, kAIPathfinderSuiteVersion, s.pathfinder);
    Take(*made, kAIRandomSuite, kAIRandomSuiteVersion, s.random);
    return made;
  }();
  return *host;
}

void BM_SmartRoundCorners(benchmark::State& state) {
  const auto polygon = Zigzag();
  const auto params = RoundParams();
  qm::smart_round::RoundInput in;
  in.segments = polygon;
  in.closed = true;
  in.orientationPositive = qm::smart_round::SignedArea(polygon, true) >= 0;
  qm::smart_round::RoundOutput out;
  for (auto _ : state) {
    if (qm::smart_round::RoundSegments(params, in, out) != qm::kNoErr || !out.changed) state.SkipWithError("not rounded");
    benchmark::DoNotOptimize(out.segments.data());
  }
  state.counters["ns_per_corner"] =
      benchmark::Counter(static_cast<double>(kCorners), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  state.counters["anchors_out"] = static_cast<double>(out.segments.size());
}
BENCHMARK(BM_SmartRoundCorners)->Unit(benchmark::kMillisecond);

void BM_SmartRoundPathInHost(benchmark::State& state) {
  quillhost::Host& host = BenchHost();
  quillhost::Document& doc = *host.document();
  const auto polygon = Zigzag();
  const auto path = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
  doc.edit(path)->closed = true;
  const auto params = RoundParams();
  for (auto _ : state) {
    state.PauseTiming();
    doc.edit(path)->segments = polygon;
    state.ResumeTiming();
    if (qm::smart_round::SmartRoundPath(params, quillhost::ToHandle(path)) != qm::kNoErr)
      state.SkipWithError("failed");
  }
  state.counters["ns_per_corner"] =
      benchmark::Counter(static_cast<double>(kCorners), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  doc.dispose(path);
}
BENCHMARK(BM_SmartRoundPathInHost)->Unit(benchmark::kMillisecond);

void BM_ArcLengthOfOneSide(benchmark::State& state) {
  const auto polygon = Zigzag();
  const auto side = qm::smart_round::SegmentBezier(polygon[0], polygon[1]);
  for (auto _ : state) benchmark::DoNotOptimize(qm::smart_round::BezierLength(side));
}
BENCHMARK(BM_ArcLengthOfOneSide);

void BM_ArcLengthOfACurve(benchmark::State& state) {
  const qm::smart_round::Bezier quarter{{100, 0}, {100, 55.2}, {55.2, 100}, {0, 100}};
  for (auto _ : state) benchmark::DoNotOptimize(qm::smart_round::BezierLength(quarter));
}
BENCHMARK(BM_ArcLengthOfACurve);

void BM_OffsetRoundStar(benchmark::State& state) {
  quillhost::Host& host = BenchHost();
  quillhost::Document& doc = *host.document();
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  std::vector<AIPathSegment> star;
  for (int i = 0; i < 5000; ++i) {
    const double angle = 2 * std::numbers::pi * i / 5000;
    const double r = (i % 2 ? 40 : 100) + jitter(random);
    const AIRealPoint p{r * std::cos(angle), r * std::sin(angle)};
    star.push_back(AIPathSegment{p, p, p, 1});
  }
  const auto path = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
  doc.edit(path)->segments = star;
  doc.edit(path)->closed = true;
  qm::OffsetRoundParams params;
  params.uniteCompPath_f = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto target = *doc.newArt(quillhost::ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
    state.ResumeTiming();
    if (qm::offset_round::OffsetRoundTree(params, quillhost::ToHandle(path), quillhost::ToHandle(target)) !=
        qm::kNoErr)
      state.SkipWithError("failed");
    state.PauseTiming();
    doc.dispose(target);
    state.ResumeTiming();
  }
  doc.dispose(path);
}
BENCHMARK(BM_OffsetRoundStar)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
