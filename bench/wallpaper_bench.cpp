// The wallpaper p6m over an artboard against duplicating the same number of
// art objects in the reference host.
//
// WallpaperP6mOverArtboard plans the pattern (cell, region, unit, lattice,
// copies in stacking order) and lays it in a host document: the unit (12
// pieces of the cut motif, each a closed path) is made once, and for every
// copy the unit is duplicated at its place in the stack and moved to its
// lattice position, as the wallpaper's update does. DuplicateSameCount
// duplicates and moves a group of 12 paths of the same size as often, with
// nothing planned. WallpaperP6mPlanOnly times the plan alone. Items are
// copies, so the rates compare per copy; the artboard grows with the
// argument to show how the cost grows with the copies.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "document/Document.h"
#include "geometry/Matrix.h"
#include "groups/wallpaper/WallpaperGeometry.h"

namespace {

using quillhost::ArtId;
using quillhost::ArtType;
using quillhost::Document;

// A motif 60 × 40 points at (30, 100).
constexpr AIRealRect kMotif{30, 140, 90, 100};
// Anchors per piece: the cut motif is a closed path of this many corners.
constexpr int kPieceAnchors = 8;

AIRealRect Artboard(double side) { return AIRealRect{0, side, side, 0}; }

// Moves every path inside `id` by (dx, dy), as the host's transform does.
void Move(Document& doc, ArtId id, double dx, double dy) {
  const quillhost::ArtNode* node = doc.find(id);
  if (node->type == ArtType::Path) {
    quillhost::ArtNode* path = doc.edit(id);
    for (AIPathSegment& s : path->segments) {
      for (AIRealPoint* p : {&s.p, &s.in, &s.out}) {
        p->h += dx;
        p->v += dy;
      }
    }
    return;
  }
  const std::vector<ArtId> children = node->children;
  for (ArtId child : children) Move(doc, child, dx, dy);
}

// A group of `pieces` closed paths; piece k is the region's corners, with
// extra anchors along its first edge, under transform k of `unit` (or as
// they are when `unit` is empty).
ArtId MakeUnit(Document& doc, const std::vector<AIRealPoint>& region, const std::vector<AIRealMatrix>& unit,
               std::size_t pieces) {
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  for (std::size_t k = 0; k < pieces; ++k) {
    const ArtId path = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, group);
    quillhost::ArtNode* node = doc.edit(path);
    const AIRealMatrix m = unit.empty() ? qm::MatrixIdentity() : unit[k];
    for (int i = 0; i < kPieceAnchors; ++i) {
      const std::size_t corner = static_cast<std::size_t>(i) < region.size() ? static_cast<std::size_t>(i) : 0;
      const double t = static_cast<std::size_t>(i) < region.size() ? 0 : 0.1 * i;
      const AIRealPoint a = region[corner];
      const AIRealPoint b = region[(corner + 1) % region.size()];
      const AIRealPoint p = qm::TransformPoint(m, AIRealPoint{a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)});
      node->segments.push_back(AIPathSegment{p, p, p, 1});
    }
    node->closed = true;
  }
  return group;
}

void WallpaperP6mOverArtboard(benchmark::State& state) {
  qm::WallpaperPGParams record;
  record.patternType = 16;
  const AIRealRect artboard = Artboard(static_cast<double>(state.range(0)));
  std::size_t copies = 0;
  for (auto _ : state) {
    qm::WallpaperPlan plan;
    if (qm::PlanWallpaper(record, kMotif, artboard, plan) != qm::kNoErr) {
      state.SkipWithError("no plan");
      return;
    }
    Document doc(artboard.right, artboard.top);
    const ArtId unit = MakeUnit(doc, plan.region.path, plan.unit, plan.unit.size());
    const ArtId target = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
    // Each copy goes just above the previous one: the plan's order is
    // already the stacking order.
    for (const qm::WallpaperCopy& copy : plan.copies) {
      const ArtId laid = *doc.duplicate(unit, kPlaceInsideOnTop, target);
      Move(doc, laid, copy.offset.h, copy.offset.v);
    }
    doc.dispose(unit);
    copies = plan.copies.size();
    benchmark::DoNotOptimize(doc.find(target));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * copies));
  state.counters["copies"] = static_cast<double>(copies);
  state.SetComplexityN(static_cast<std::int64_t>(copies));
}
BENCHMARK(WallpaperP6mOverArtboard)
    ->Arg(612)
    ->Arg(2448)
    ->Arg(9792)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The plan alone (cell, region, unit, lattice and the copies in stacking
// order), without making art.
void WallpaperP6mPlanOnly(benchmark::State& state) {
  qm::WallpaperPGParams record;
  record.patternType = 16;
  const AIRealRect artboard = Artboard(static_cast<double>(state.range(0)));
  std::size_t copies = 0;
  for (auto _ : state) {
    qm::WallpaperPlan plan;
    qm::PlanWallpaper(record, kMotif, artboard, plan);
    copies = plan.copies.size();
    benchmark::DoNotOptimize(plan.copies.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * copies));
  state.counters["copies"] = static_cast<double>(copies);
  state.SetComplexityN(static_cast<std::int64_t>(copies));
}
BENCHMARK(WallpaperP6mPlanOnly)->Arg(612)->Arg(2448)->Arg(9792)->Arg(39168)->Complexity(benchmark::oN);

void DuplicateSameCount(benchmark::State& state) {
  qm::WallpaperPGParams record;
  record.patternType = 16;
  const AIRealRect artboard = Artboard(static_cast<double>(state.range(0)));
  qm::WallpaperPlan plan;
  qm::PlanWallpaper(record, kMotif, artboard, plan);
  const std::size_t copies = plan.copies.size();
  for (auto _ : state) {
    Document doc(artboard.right, artboard.top);
    const ArtId original = MakeUnit(doc, plan.region.path, {}, plan.unit.size());
    const ArtId target = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
    for (std::size_t i = 0; i < copies; ++i) {
      const ArtId laid = *doc.duplicate(original, kPlaceInsideOnTop, target);
      Move(doc, laid, static_cast<double>(i % 17), static_cast<double>(i / 17));
    }
    benchmark::DoNotOptimize(doc.find(target));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * copies));
  state.counters["copies"] = static_cast<double>(copies);
  state.SetComplexityN(static_cast<std::int64_t>(copies));
}
BENCHMARK(DuplicateSameCount)->Arg(612)->Arg(2448)->Arg(9792)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
