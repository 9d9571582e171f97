// Blow on a closed curve of 1000 smooth anchors (a wavy ring of radius about
// 2000 pt, 12 600 pt round) at densities 10, 72 and 144 per inch, heads and
// tails on: the geometry alone with the plain services, and the whole path
// routine through the reference host (its curve measures, the working
// blocks, the write and the heads' rounding through smart round). Time per
// output anchor (the items' rate) should stay flat across the densities.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "QMCodes.h"
#include "core/Host.h"
#include "effects/blow/Blow.h"
#include "hostapi/HostSuites.h"

namespace {

constexpr int kAnchors = 1000;

// A ring whose radius waves 40 times, each anchor with handles along the
// tangent a third of the way to its neighbours.
std::vector<AIPathSegment> WavyRing() {
  std::vector<AIPathSegment> out;
  const auto at = [](double a) {
    const double r = 2000 + 30 * std::sin(40 * a);
    return AIRealPoint{r * std::cos(a), r * std::sin(a)};
  };
  const double step = 2 * std::numbers::pi / kAnchors;
  for (int i = 0; i < kAnchors; ++i) {
    const double a = -step * i;  // clockwise
    const AIRealPoint p = at(a), before = at(a + step), after = at(a - step);
    const AIRealPoint d{(after.h - before.h) / 6, (after.v - before.v) / 6};
    out.push_back(AIPathSegment{p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
  }
  return out;
}

qm::BlowParams Params(double density) {
  qm::BlowParams p;
  p.density = density;
  p.head_f = 1;
  p.tail_f = 1;
  p.headSize = 12;
  p.tailSize = 20;
  p.headRound = 0.9;
  p.tailRound = 1;
  p.uneven = 0.3;
  return p;
}

template <class Suite>
void Take(quillhost::Host& host, const char* name, std::int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  if (host.basicSuite()->AcquireSuite(name, version, &table) != qm::kNoErr) std::abort();
  slot = static_cast<const Suite*>(table);
}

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
    Take(*made, kAIRealBezierSuite, kAIRealBezierSuiteVersion, s.realBezier);
    Take(*made, kAIRandomSuite, kAIRandomSuiteVersion, s.random);
    Take(*made, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, s.matchingArt);
    Take(*made, kAIMdMemorySuite, kAIMdMemorySuiteVersion, s.mdMemory);
    return made;
  }();
  return *host;
}

void BM_BlowGeometry(benchmark::State& state) {
  const auto ring = WavyRing();
  const auto params = Params(static_cast<double>(state.range(0)));
  qm::blow::BlowInput in{ring, true, true};
  std::size_t anchors = 0;
  for (auto _ : state) {
    qm::blow::PlainBlowServices services(7);
    qm::blow::BlowOutput out;
    if (qm::blow::BlowSegments(params, in, services, out) != qm::kNoErr || !out.changed) std::abort();
    anchors = out.segments.size();
    benchmark::DoNotOptimize(out.segments.data());
  }
  state.counters["anchors"] = static_cast<double>(anchors);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anchors));
}
BENCHMARK(BM_BlowGeometry)->Arg(10)->Arg(72)->Arg(144)->Unit(benchmark::kMillisecond);

void BM_BlowPathInHost(benchmark::State& state) {
  const auto ring = WavyRing();
  const auto params = Params(static_cast<double>(state.range(0)));
  quillhost::Host& host = BenchHost();
  std::size_t anchors = 0;
  for (auto _ : state) {
    state.PauseTiming();
    quillhost::Document& doc = host.newDocument();
    const auto path = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
    doc.edit(path)->segments = ring;
    doc.edit(path)->closed = true;
    qm::Suites().random->SetRndSeed(7);
    state.ResumeTiming();
    qm::blow::HostBlowServices services;
    if (qm::blow::BlowPath(params, quillhost::ToHandle(path), services) != qm::kNoErr) std::abort();
    anchors = doc.find(path)->segments.size();
  }
  state.counters["anchors"] = static_cast<double>(anchors);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anchors));
}
BENCHMARK(BM_BlowPathInHost)->Arg(10)->Arg(72)->Arg(144)->Unit(benchmark::kMillisecond);

}  // namespace
