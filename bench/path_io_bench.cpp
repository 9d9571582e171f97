// Path input and output through the host's path suite at the largest size a
// path can have (31 999 segments here): every operation must stay linear in
// the segment count, including a tool's drag step (revert, then write).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "core/Host.h"

namespace {

constexpr int kLargestPath = 31999;

// A host with one path of n segments on a circle, and the path suite.
struct PathFixture {
  explicit PathFixture(int n) : segments(static_cast<std::size_t>(n)) {
    host.newDocument();
    const quillhost::ArtId id =
        *host.document()->newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
    for (int i = 0; i < n; ++i) {
      const double angle = 2 * M_PI * i / n;
      const AIRealPoint p{100 * std::cos(angle), 100 * std::sin(angle)};
      segments[static_cast<std::size_t>(i)] = AIPathSegment{p, p, p, 1};
    }
    host.document()->edit(id)->segments = segments;
    path = quillhost::ToHandle(id);
    const void* table = nullptr;
    host.basicSuite()->AcquireSuite(kAIPathSuite, kAIPathSuiteVersion, &table);
    suite = static_cast<const AIPathSuite*>(table);
  }
  ~PathFixture() { host.basicSuite()->ReleaseSuite(kAIPathSuite, kAIPathSuiteVersion); }

  quillhost::Host host;
  std::vector<AIPathSegment> segments;
  AIArtHandle path = nullptr;
  const AIPathSuite* suite = nullptr;
};

int16_t Count(const benchmark::State& state) { return static_cast<int16_t>(state.range(0)); }

void CheckNoError(benchmark::State& state, ASErr err) {
  if (err != qm::kNoErr) state.SkipWithError("the path suite answered a code");
}

void BM_GetAllSegments(benchmark::State& state) {
  PathFixture f(Count(state));
  std::vector<AIPathSegment> buffer(f.segments.size());
  for (auto _ : state) {
    CheckNoError(state, f.suite->GetPathSegments(f.path, 0, Count(state), buffer.data()));
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SetAllSegments(benchmark::State& state) {
  PathFixture f(Count(state));
  for (auto _ : state) {
    CheckNoError(state, f.suite->SetPathSegments(f.path, 0, Count(state), f.segments.data()));
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

void BM_InsertDeleteMiddle(benchmark::State& state) {
  PathFixture f(Count(state));
  const int16_t middle = static_cast<int16_t>(Count(state) / 2);
  const AIPathSegment extra = f.segments[static_cast<std::size_t>(middle)];
  for (auto _ : state) {
    CheckNoError(state, f.suite->InsertPathSegments(f.path, middle, 1, &extra));
    CheckNoError(state, f.suite->DeletePathSegments(f.path, middle, 1));
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(state.range(0));
}

// A drag step: revert to the mouse-down state, then write every segment.
// The write copies the node the snapshot shares, once per step.
void BM_DragStep(benchmark::State& state) {
  PathFixture f(Count(state));
  quillhost::Host::SequenceScope gesture(f.host);
  for (auto _ : state) {
    CheckNoError(state, f.host.revertSequence());
    CheckNoError(state, f.suite->SetPathSegments(f.path, 0, Count(state), f.segments.data()));
    benchmark::ClobberMemory();
  }
  f.host.revertSequence();  // leave no undo record behind
  state.SetComplexityN(state.range(0));
}

#define QM_PATH_SIZES RangeMultiplier(2)->Range(1000, kLargestPath)->Complexity(benchmark::oN)
BENCHMARK(BM_GetAllSegments)->QM_PATH_SIZES;
BENCHMARK(BM_SetAllSegments)->QM_PATH_SIZES;
BENCHMARK(BM_InsertDeleteMiddle)->QM_PATH_SIZES;
BENCHMARK(BM_DragStep)->QM_PATH_SIZES;

}  // namespace
