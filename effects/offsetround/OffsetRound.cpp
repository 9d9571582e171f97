/*
 * Offsets paths by giving them a stroke of the offset width and alignment, outlining that stroke
 * and dropping the contours that are not wanted. OffsetRoundArt runs up to three stages (inset by
 * N − Q with mitre joins, outset by N + O, inset by O) inside a temporary work group and moves the
 * result out of it before the group is disposed of. The tree, compound and selection walkers call
 * it for each path or compound path and count kNoEffectErr as a skip. The high-speed mode instead
 * plays the host's offset-path command up to three times, disposing of each step's source art.
 */
#include "effects/offsetround/OffsetRound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "effects/smartround/SmartRound.h"
#include "hostapi/HostSuites.h"
#include "pathio/ArtEdit.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"
#include "records/RandomSeed.h"

namespace qm::offset_round {

namespace {

constexpr double kMiterLimit = 10.0;
constexpr double kHighSpeedMiterLimit = 4.0;

// Groups and compound paths, the kinds whose children are walked.
bool IsContainer(std::int16_t type) { return type == kGroupArt || type == kCompoundPathArt; }

ASErr StyleOf(AIArtHandle art, AIPathStyle& style) {
  if (!Suites().pathStyle) return kCantHappenErr;
  return Suites().pathStyle->GetPathStyle(art, &style);
}

// Sets the style on art and every path and compound path inside it.
ASErr ApplyStyle(AIArtHandle art, const AIPathStyle& style) {
  if (!Suites().pathStyle) return kCantHappenErr;
  std::int16_t type = 0;
  // These helpers return nonzero on failure, so each if passes the error straight up.
  if (ASErr err = ArtTypeOf(art, type)) return err;
  if (type == kPathArt || type == kCompoundPathArt)
    if (ASErr err = Suites().pathStyle->SetPathStyle(art, &style)) return err;
  // Only groups and compound paths are descended into.
  if (!IsContainer(type)) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    if (ASErr err = ApplyStyle(child, style)) return err;
    // NextSiblingOf writes back into child; the loop ends when it writes null.
    if (ASErr err = NextSiblingOf(child, child)) return err;
  }
  return kNoErr;
}

// Sets the alignment on every path and compound path of art.
ASErr ApplyAlignment(AIArtHandle art, std::int32_t alignment) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  // A compound path gets the alignment as a whole and is not descended into; only groups are
  // walked, other art is skipped.
  if (type == kPathArt || type == kCompoundPathArt) return SetStrokeAlignmentOf(art, alignment);
  if (type != kGroupArt) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    if (ASErr err = ApplyAlignment(child, alignment)) return err;
    if (ASErr err = NextSiblingOf(child, child)) return err;
  }
  return kNoErr;
}

// The style of one offset: a stroke of `width` with `join`, the fill as
// asked, everything else as the art had it.
AIPathStyle OffsetStyle(AIPathStyle base, double width, std::int32_t join, bool fill) {
  // Fill is on only where asked: the outset stages fill so the outline covers the art's inside as
  // well.
  base.fillPaint = fill ? 1 : 0;
  base.strokePaint = 1;
  base.strokeWidth = width;
  base.join = join;
  base.miterLimit = kMiterLimit;
  return base;
}

ASErr IsPathLike(AIArtHandle art, bool& pathLike) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  pathLike = type == kPathArt || type == kCompoundPathArt;
  return kNoErr;
}

// A result that is a group of paths becomes one compound path, made below
// the work group and moved inside it on top.
ASErr GatherResult(AIArtHandle& result, AIArtHandle workGroup) {
  bool pathLike = false;
  if (ASErr err = IsPathLike(result, pathLike)) return err;
  // A path or compound path is left as it is.
  if (pathLike) return kNoErr;
  AIArtHandle compound = nullptr;
  // The compound is made outside the work group, receives every leaf path, and only then goes
  // inside on top; result then points to it and the emptied original is disposed of.
  if (ASErr err = MakeArt(kCompoundPathArt, kPlaceBelow, workGroup, compound)) return err;
  if (ASErr err = smart_round::MoveLeafPaths(result, compound)) return err;
  if (IsValidArt(result))
    if (ASErr err = DisposeArtTree(result)) return err;
  if (ASErr err = MoveArt(compound, kPlaceInsideOnTop, workGroup)) return err;
  result = compound;
  return kNoErr;
}

// The outline of an outside stroke (the art grown by its stroke), tiny
// paths removed when the outline split into more paths than art had, and
// cleaned. result is null when nothing is left.
ASErr OutlineStrokeOutside(AIArtHandle art, AIArtHandle workGroup, bool select, AIArtHandle& result) {
  result = nullptr;
  // Leaf paths counted before outlining, to tell whether the outline split into extra pieces.
  std::int32_t before = 0;
  if (ASErr err = CountLeafPaths(art, before)) return err;
  AIArtHandle outline = nullptr;
  if (ASErr err = OutlineStrokeOf(art, kPlaceInsideOnTop, workGroup, outline)) return err;
  if (!outline) return kNoErr;
  std::int32_t after = 0;
  if (ASErr err = CountLeafPaths(outline, after)) return err;
  // Tiny pieces are removed only when the outline has more leaf paths than the art; left starts at
  // the full count, so any of them may go.
  if (after > before) {
    std::int32_t left = after;
    if (ASErr err = RemoveTinyPaths(outline, left)) return err;
    std::int32_t remaining = 0;
    // An outline that is gone or empty is disposed of and result stays null, which callers read as
    // the art being erased.
    if (!IsValidArt(outline) || (CountLeafPaths(outline, remaining) == kNoErr && remaining == 0)) {
      if (IsValidArt(outline)) return DisposeArtTree(outline);
      return kNoErr;
    }
  }
  if (ASErr err = CleanTree(outline, select)) return err;
  result = outline;
  return kNoErr;
}

// Without the random suite every draw is 0.0.
double DrawFromHost() { return Suites().random ? Suites().random->FloatRnd() : 0.0; }

}  // namespace

// ---- Clean-up routines

ASErr CloseOpenPaths(AIArtHandle art) {
  std::vector<AIArtHandle> paths;
  if (ASErr err = LeafPaths(art, paths)) return err;
  if (!Suites().path) return kCantHappenErr;
  for (AIArtHandle path : paths) {
    AIBoolean closed = 0;
    if (ASErr err = Suites().path->GetPathClosed(path, &closed)) return err;
    // Only open paths are changed; closed ones are left alone.
    if (!closed)
      if (ASErr err = Suites().path->SetPathClosed(path, 1)) return err;
  }
  return kNoErr;
}

ASErr CountLeafPaths(AIArtHandle art, std::int32_t& count) {
  std::vector<AIArtHandle> paths;
  if (ASErr err = LeafPaths(art, paths)) return err;
  count = static_cast<std::int32_t>(paths.size());
  return kNoErr;
}

// count caps how many paths are disposed of and is lowered by one per disposal; e.g. count 1
// removes only the first tiny path found. A path is tiny when both its width and height are at
// most kSmallestDistance.
ASErr RemoveTinyPaths(AIArtHandle art, std::int32_t& count) {
  std::vector<AIArtHandle> paths;
  if (ASErr err = LeafPaths(art, paths)) return err;
  for (AIArtHandle path : paths) {
    if (count <= 0) break;
    AIRealRect bounds{};
    if (ASErr err = BoundsOf(path, bounds)) return err;
    if (std::fabs(bounds.right - bounds.left) <= kSmallestDistance &&
        std::fabs(bounds.top - bounds.bottom) <= kSmallestDistance) {
      if (ASErr err = DisposeArtTree(path)) return err;
      --count;
    }
  }
  return kNoErr;
}

namespace {

// The anchors of a path.
ASErr AppendAnchors(AIArtHandle path, std::vector<std::pair<double, double>>& anchors) {
  SegmentBuffer buffer;
  if (ASErr err = buffer.Load(path)) return err;
  for (const AIPathSegment& s : buffer.Segments()) anchors.emplace_back(s.p.h, s.p.v);
  return kNoErr;
}

// Disposes containers that hold no path any more, art itself included.
ASErr DisposeEmptyContainers(AIArtHandle art) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  if (!IsContainer(type)) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    AIArtHandle next = nullptr;
    // The sibling is read before recursing, since the recursion may dispose of the child.
    if (ASErr err = NextSiblingOf(child, next)) return err;
    if (ASErr err = DisposeEmptyContainers(child)) return err;
    child = next;
  }
  std::int32_t left = 0;
  if (ASErr err = CountLeafPaths(art, left)) return err;
  // Children are handled first, so a group holding only emptied groups is itself disposed of
  // afterwards.
  return left == 0 ? DisposeArtTree(art) : kNoErr;
}

}  // namespace

ASErr RemoveOuterContours(AIArtHandle art, std::int32_t count, AIArtHandle strokedArt) {
  // The outline follows the stroked art exactly where it repeats it: such a
  // contour has the art's own anchors (a curve the outline split, or a
  // zero-length segment it merged, changes a few of them, not most).
  std::vector<AIArtHandle> sources, contours;
  if (ASErr err = LeafPaths(strokedArt, sources)) return err;
  if (ASErr err = LeafPaths(art, contours)) return err;
  std::vector<std::pair<double, double>> known;
  for (AIArtHandle source : sources)
    if (ASErr err = AppendAnchors(source, known)) return err;
  // Sorted so binary_search can look anchors up; matches need exactly equal coordinates.
  std::sort(known.begin(), known.end());
  std::int32_t removed = 0;
  std::vector<std::pair<double, double>> anchors;
  for (AIArtHandle contour : contours) {
    // At most count contours are removed, one per contour of the stroked art.
    if (removed >= count) break;
    anchors.clear();
    if (ASErr err = AppendAnchors(contour, anchors)) return err;
    std::size_t repeated = 0;
    for (const auto& a : anchors) repeated += std::binary_search(known.begin(), known.end(), a) ? 1 : 0;
    // A contour goes when at least half its anchors are known: with 5 anchors, 3 matches gives 6 ≥
    // 5 and it is removed, 2 matches gives 4 < 5 and it stays. Contours without anchors are kept.
    if (anchors.empty() || 2 * repeated < anchors.size()) continue;
    if (ASErr err = DisposeArtTree(contour)) return err;
    ++removed;
  }
  if (IsValidArt(art))
    if (ASErr err = DisposeEmptyContainers(art)) return err;
  // Art of a single anchor has no outline to repeat: only finding none of
  // the contours means the outline is not what it should be.
  return count > 0 && removed == 0 ? kNothingLeftErr : kNoErr;
}

ASErr CleanPath(AIArtHandle path) {
  SegmentBuffer buffer;
  if (ASErr err = buffer.Load(path)) return err;
  std::vector<AIPathSegment> segments(buffer.Segments().begin(), buffer.Segments().end());
  bool closed = buffer.Closed();
  const bool wasClosed = closed;
  // When CleanSegments reports no change nothing is written.
  if (!CleanSegments(segments, closed)) return kNoErr;
  // An open path is closed whenever CleanSegments returned true.
  if (!wasClosed && Suites().path)
    if (ASErr err = Suites().path->SetPathClosed(path, 1)) return err;
  // Segments are written back only when their number changed.
  if (segments.size() == static_cast<std::size_t>(buffer.Count())) return kNoErr;
  return WriteAllSegments(path, segments);
}

ASErr CleanTree(AIArtHandle art, bool select) {
  std::vector<AIArtHandle> paths;
  if (ASErr err = LeafPaths(art, paths)) return err;
  for (AIArtHandle path : paths) {
    if (ASErr err = CleanPath(path)) return err;
    // With select, each leaf path is selected after cleaning.
    if (select && Suites().art)
      if (ASErr err = Suites().art->SetArtUserAttr(path, kArtSelected, kArtSelected)) return err;
  }
  return kNoErr;
}

ASErr OutlineStrokeInside(AIArtHandle art, bool select, AIArtHandle& result) {
  result = nullptr;
  std::int32_t contours = 0;
  if (ASErr err = CountLeafPaths(art, contours)) return err;
  // Art without leaf paths gives a null result and success.
  if (contours == 0) return kNoErr;
  AIArtHandle outline = nullptr;
  // A failed or empty outline is not an error here: the result stays null, which callers treat as
  // erased.
  if (OutlineStrokeAbove(art, outline) != kNoErr || !outline) return kNoErr;
  std::int32_t paths = 0;
  if (ASErr err = CountLeafPaths(outline, paths)) return err;
  // Tiny pieces are removed only when the outline has at least twice as many paths as the art has
  // contours; e.g. 1 contour and 2 or more paths.
  if (paths >= 2 * contours) {
    std::int32_t left = paths;
    if (ASErr err = RemoveTinyPaths(outline, left)) return err;
    std::int32_t remaining = 0;
    if (ASErr err = CountLeafPaths(outline, remaining)) return err;
    if (remaining == 0) return DisposeArtTree(outline);
  }
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(outline, type)) return err;
  // An outline that is not a group or compound path is disposed of, leaving a null result.
  if (!IsContainer(type)) return DisposeArtTree(outline);
  const ASErr removed = RemoveOuterContours(outline, contours, art);
  std::int32_t remaining = 0;
  // When no outer contour was found, or nothing remains after removal, the outline is disposed of
  // and the null result means erased.
  if (removed == kNothingLeftErr || (!removed && CountLeafPaths(outline, remaining) == kNoErr && remaining == 0))
    return IsValidArt(outline) ? DisposeArtTree(outline) : kNoErr;
  // Any other error is returned with the outline left in place.
  if (removed) return removed;
  if (ASErr err = CleanTree(outline, select)) return err;
  result = outline;
  return kNoErr;
}

ASErr DetectStrokeAlignment(AIArtHandle art, std::int32_t& alignment) {
  AIPathStyle style{};
  if (ASErr err = StyleOf(art, style)) return err;
  // The join is forced to round before the alignment is read.
  if (style.join != kRoundJoin) {
    style.join = kRoundJoin;
    if (ASErr err = ApplyStyle(art, style)) return err;
  }
  // This host reports where a stroke lies; the extents need not be compared.
  return StrokeAlignmentOf(art, alignment);
}

ASErr SetStrokeAlignment(AIArtHandle art, std::int32_t alignment) { return ApplyAlignment(art, alignment); }

// ---- The standard mode

ASErr OffsetRoundArt(OffsetRoundParams& params, AIArtHandle art, bool intoGroup, AIArtHandle targetGroup) {
  // Open paths are closed on the art itself, before it is copied or moved.
  if (ASErr err = CloseOpenPaths(art)) return err;
  const std::function<double()> draw = DrawFromHost;
  Distances d;
  // Random draws apply only outside the high-speed mode.
  if (!DistancesOf(params, params.highSpeedMode_f ? nullptr : &draw, d)) return kBadParameterErr;
  // All distances zero: kNoEffectErr, which the walkers count as a skip.
  if (d.None()) return kNoEffectErr;
  // Selection is set only when working in place.
  const bool select = !intoGroup;

  // The work group holds the art being offset and every stage's leftovers;
  // it goes at the end, whatever happens.
  AIArtHandle work = nullptr, processed = nullptr;
  // Into a group: a new group above all art receives a copy. In place: the group is made just
  // above the art and the art itself is moved into it.
  if (intoGroup) {
    if (ASErr err = MakeArt(kGroupArt, kPlaceAboveAll, nullptr, work)) return err;
  } else if (ASErr err = MakeArt(kGroupArt, kPlaceAbove, art, work)) {
    return err;
  }
  // Every return after the group exists goes through finish, which disposes of the group and
  // returns the first error. In place, the art is inside the group, so an erased or failed result
  // disposes of it too.
  auto finish = [&](ASErr err) {
    const ASErr disposed = IsValidArt(work) ? DisposeArtTree(work) : kNoErr;
    return err ? err : disposed;
  };
  if (intoGroup) {
    if (ASErr err = CopyArt(art, kPlaceInsideOnTop, work, processed)) return finish(err);
  } else {
    if (ASErr err = MoveArt(art, kPlaceInsideOnTop, work)) return finish(err);
    processed = art;
  }
  AIPathStyle original{};
  if (ASErr err = StyleOf(processed, original)) return finish(err);
  std::int32_t alignment = -1;
  // Stays -1 when the art has no stroke paint.
  if (original.strokePaint)
    if (ASErr err = DetectStrokeAlignment(processed, alignment)) return finish(err);

  AIArtHandle result = processed;
  // N, O and Q: the convex, concave and shrink distances.
  const double n = d.convex, o = d.concave, q = d.shrink;
  // Stage 1: inset by N - Q with mitre joins (or outset when negative).
  if (n != 0 || q != 0) {
    // Example: n 5, q 2 gives an inset of 3, a 3-wide inside stroke without fill; n 1, q 4 gives
    // −3, a filled 3-wide outside stroke.
    const double inset = n - q;
    // Near zero no offset is made; the art is only filled and unstroked so the later stages
    // outline its shape.
    if (std::fabs(inset) < kSmallestDistance) {
      AIPathStyle plain = original;
      plain.fillPaint = 1;
      plain.strokePaint = 0;
      if (ASErr err = ApplyStyle(result, plain)) return finish(err);
    } else {
      if (ASErr err = ApplyStyle(result, OffsetStyle(original, std::fabs(inset), kMiterJoin, inset < 0)))
        return finish(err);
      if (ASErr err = ApplyAlignment(result, inset > 0 ? kStrokeInside : kStrokeOutside)) return finish(err);
      AIArtHandle stage = nullptr;
      const ASErr err = inset > 0 ? OutlineStrokeInside(result, select, stage)
                                  : OutlineStrokeOutside(result, work, select, stage);
      if (err) return finish(err);
      // A null stage means the art was erased: the group is disposed of and success returned with
      // no result.
      if (!stage) return finish(kNoErr);  // erased
      result = stage;
    }
    if (ASErr err = GatherResult(result, work)) return finish(err);
  }
  // Stage 2: outset by N + O with round joins (mitre joins when it is the
  // first offset, so that convex corners stay sharp).
  if (n + o > 0) {
    // When stage 1 was skipped this stage is the first offset and keeps mitre joins.
    const bool first = n == 0 && q == 0;
    if (ASErr err = ApplyStyle(result, OffsetStyle(original, n + o, first ? kMiterJoin : kRoundJoin, true)))
      return finish(err);
    if (ASErr err = ApplyAlignment(result, kStrokeOutside)) return finish(err);
    AIArtHandle stage = nullptr;
    if (ASErr err = OutlineStrokeOutside(result, work, select, stage)) return finish(err);
    if (!stage) return finish(kNoErr);
    result = stage;
    if (ASErr err = GatherResult(result, work)) return finish(err);
  }
  // Stage 3: inset by O with round joins.
  if (o > 0) {
    // Placed inside the work group on top before being restyled and outlined.
    if (ASErr err = MoveArt(result, kPlaceInsideOnTop, work)) return finish(err);
    if (ASErr err = ApplyStyle(result, OffsetStyle(original, o, kRoundJoin, false))) return finish(err);
    if (ASErr err = ApplyAlignment(result, kStrokeInside)) return finish(err);
    AIArtHandle stage = nullptr;
    if (ASErr err = OutlineStrokeInside(result, select, stage)) return finish(err);
    if (!stage) return finish(kNoErr);
    result = stage;
    if (ASErr err = GatherResult(result, work)) return finish(err);
  }

  // The result leaves the work group with the art's own style.
  if (ASErr err = MoveArt(result, kPlaceAbove, work)) return finish(err);
  AIPathStyle restored = original;
  // A stroked art that got a convex rounding keeps round joins.
  if (restored.strokePaint && n > 0) restored.join = kRoundJoin;
  if (ASErr err = ApplyStyle(result, restored)) return finish(err);
  // An inside or outside alignment found at the start is restored; any other alignment, or −1, is
  // left as it is.
  if (restored.strokePaint && (alignment == kStrokeInside || alignment == kStrokeOutside))
    if (ASErr err = ApplyAlignment(result, alignment)) return finish(err);
  if (select && Suites().art)
    if (ASErr err = Suites().art->SetArtUserAttr(result, kArtSelected, kArtSelected)) return finish(err);
  // With a target group the result goes inside it at the bottom.
  if (targetGroup)
    if (ASErr err = MoveArt(result, kPlaceInsideOnBottom, targetGroup)) return finish(err);
  return finish(kNoErr);
}

namespace {

template <class Process>
ASErr WalkTree(AIArtHandle firstArt, Process process, bool& any) {
  for (AIArtHandle art = firstArt; art;) {
    // The next art is read first: processing may move this one.
    AIArtHandle next = nullptr;
    if (ASErr err = NextSiblingOf(art, next)) return err;
    std::int16_t type = 0;
    if (ASErr err = ArtTypeOf(art, type)) return err;
    // Groups are walked recursively; paths and compound paths are processed whole; other art is
    // skipped.
    if (type == kGroupArt) {
      AIArtHandle child = nullptr;
      if (ASErr err = FirstChildOf(art, child)) return err;
      if (child)
        if (ASErr err = WalkTree(child, process, any)) return err;
    } else if (type == kPathArt || type == kCompoundPathArt) {
      const ASErr err = process(art, type);
      if (err == kNoErr) any = true;
      // kNoEffectErr counts as a skip; any becomes true only on success, and other errors stop the
      // walk.
      if (err && err != kNoEffectErr) return err;
    }
    art = next;
  }
  return kNoErr;
}

}  // namespace

ASErr OffsetRoundTree(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup) {
  bool any = false;
  const ASErr err = WalkTree(
      firstArt, [&](AIArtHandle art, std::int16_t) { return OffsetRoundArt(params, art, true, targetGroup); }, any);
  if (err) return err;
  // Nothing processed successfully gives kNoEffectErr.
  return any ? kNoErr : kNoEffectErr;
}

ASErr OffsetRoundTreeUnited(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup) {
  bool any = false;
  const ASErr err = WalkTree(
      firstArt,
      [&](AIArtHandle art, std::int16_t type) {
        // In united mode compound paths go through the united route; plain paths are offset as
        // usual.
        return type == kCompoundPathArt ? OffsetRoundCompoundUnited(params, art, targetGroup)
                                        : OffsetRoundArt(params, art, true, targetGroup);
      },
      any);
  if (err) return err;
  return any ? kNoErr : kNoEffectErr;
}

namespace {

ASErr UniteOne(AIArtHandle art) {
  AIArtHandle list[1] = {art};
  const ASErr err = UniteArt(list, smart_round::UnionOptions());
  // A union that leaves nothing counts as success.
  return err == kNothingLeftErr ? kNoErr : err;
}

}  // namespace

ASErr OffsetRoundCompoundUnited(OffsetRoundParams& params, AIArtHandle compound, AIArtHandle targetGroup) {
  AIArtHandle holder = nullptr, inner = nullptr, output = nullptr, copy = nullptr;
  // The holder above all receives a copy of the compound, which is united there; the holder is
  // disposed of on every return.
  if (ASErr err = MakeArt(kGroupArt, kPlaceAboveAll, nullptr, holder)) return err;
  ASErr err = MakeArt(kGroupArt, kPlaceInsideOnTop, holder, inner);
  if (!err) err = MakeArt(kGroupArt, kPlaceAboveAll, nullptr, output);
  if (!err) err = CopyArt(compound, kPlaceInsideOnTop, holder, copy);
  if (!err) err = UniteOne(copy);
  if (!err && IsValidArt(inner)) err = DisposeArtTree(inner);
  AIArtHandle first = nullptr;
  if (!err) err = FirstChildOf(holder, first);
  if (!err && first) {
    // The united pieces are offset into output, and the leaf paths output receives are gathered
    // into one compound path inside it.
    err = OffsetRoundTree(params, first, output);
    AIArtHandle received = nullptr;
    if (!err && FirstChildOf(output, received) == kNoErr && received) {
      AIArtHandle gathered = nullptr;
      err = MakeArt(kCompoundPathArt, kPlaceBelow, output, gathered);
      if (!err) err = smart_round::MoveLeafPaths(output, gathered);
      if (!err) err = MoveArt(gathered, kPlaceInsideOnTop, output);
    }
  }
  if (!err && targetGroup) err = MoveArt(output, kPlaceInsideOnBottom, targetGroup);
  // On failure output is disposed of as well; without a target group it stays above all art.
  if (err && IsValidArt(output)) DisposeArtTree(output);
  const ASErr disposed = IsValidArt(holder) ? DisposeArtTree(holder) : kNoErr;
  return err ? err : disposed;
}

ASErr OffsetRoundCompoundUnitedInPlace(OffsetRoundParams& params, AIArtHandle compound) {
  AIArtHandle holder = nullptr, inner = nullptr, target = nullptr;
  // The compound itself is moved into the holder, so disposing of the holder at the end removes
  // the original; results collect in target, made just above the holder.
  if (ASErr err = MakeArt(kGroupArt, kPlaceAbove, compound, holder)) return err;
  ASErr err = MakeArt(kGroupArt, kPlaceInsideOnTop, holder, inner);
  if (!err) err = MakeArt(kGroupArt, kPlaceAbove, holder, target);
  if (!err) err = MoveArt(compound, kPlaceInsideOnTop, holder);
  if (!err) err = UniteOne(compound);
  if (!err && IsValidArt(inner)) err = DisposeArtTree(inner);
  AIArtHandle first = nullptr;
  if (!err) err = FirstChildOf(holder, first);
  if (!err && first) {
    // The united art is processed as the filter does: in place, its result
    // collected in the target group.
    bool any = false;
    err = WalkTree(
        first, [&](AIArtHandle art, std::int16_t) { return OffsetRoundArt(params, art, false, target); }, any);
    // Nothing processed gives kNoEffectErr.
    if (!err && !any) err = kNoEffectErr;
    AIArtHandle received = nullptr;
    if (!err && FirstChildOf(target, received) == kNoErr && received) {
      AIArtHandle gathered = nullptr;
      // The leaf paths of target are collected into a compound path placed just below target.
      err = MakeArt(kCompoundPathArt, kPlaceBelow, target, gathered);
      if (!err) err = smart_round::MoveLeafPaths(target, gathered);
    }
  }
  const ASErr disposed = IsValidArt(holder) ? DisposeArtTree(holder) : kNoErr;
  return err ? err : disposed;
}

namespace {

// Whether art lies inside one of the compound paths already processed.
bool InsideHandled(AIArtHandle art, const std::set<AIArtHandle>& handled) {
  AIArtHandle parent = nullptr;
  // Walks the parents up; true when any ancestor is a compound path already processed.
  while (art && ParentOf(art, parent) == kNoErr && parent) {
    if (handled.count(parent)) return true;
    art = parent;
  }
  return false;
}

ASErr WalkSelection(OffsetRoundParams& params, bool united) {
  std::vector<AIArtHandle> selected;
  if (ASErr err = SelectedPaths(selected)) return err;
  std::set<AIArtHandle> handled;
  bool any = false;
  for (AIArtHandle art : selected) {
    // Skips art disposed of by earlier processing and members of an already processed compound
    // path.
    if (!IsValidArt(art) || InsideHandled(art, handled)) continue;
    std::int16_t type = 0;
    if (ASErr err = ArtTypeOf(art, type)) return err;
    if (type != kPathArt && type != kCompoundPathArt) continue;
    // Recorded in both modes, so the member paths of a compound processed whole are not processed
    // again.
    if (type == kCompoundPathArt) handled.insert(art);
    const ASErr err = united && type == kCompoundPathArt ? OffsetRoundCompoundUnitedInPlace(params, art)
                                                         : OffsetRoundArt(params, art, false, nullptr);
    if (err == kNoErr) any = true;
    if (err && err != kNoEffectErr) return err;
  }
  return any ? kNoErr : kNoEffectErr;
}

}  // namespace

ASErr OffsetRoundSelectionUnited(OffsetRoundParams& params) { return WalkSelection(params, true); }

ASErr ApplyToSelection(OffsetRoundParams& params, bool /*preview*/, bool reuseSeed) {
  // The filter always runs as a filter in the standard mode.
  params.isLiveEffect = 0;
  params.highSpeedMode_f = 0;
  // Draws only lower distances: with none to begin with nothing is touched.
  Distances most;
  if (!DistancesOf(params, nullptr, most)) return kBadParameterErr;
  if (most.None()) return kNoErr;
  // A fresh tick-count seed unless reusing; reseeding the host's generator with the current seed
  // lets a reused seed repeat the same draws.
  if (!reuseSeed) SetCurrentRandomSeed(TickCountSeed());
  if (Suites().random) Suites().random->SetRndSeed(CurrentRandomSeed());
  const ASErr err = WalkSelection(params, params.uniteCompPath_f != 0);
  // No effect, or too many segments, undoes the changes made so far and reports success.
  if (err == kNoEffectErr || err == kTooManySegmentsErr) {
    if (Suites().undo)
      if (ASErr undone = Suites().undo->UndoChanges()) return undone;
    return kNoErr;
  }
  return err;
}

// ---- The high-speed mode

ASErr PlayOffsetPath(double offset, std::int32_t join, double miterLimit) {
  return PlayOffsetPathCommand(offset, join, miterLimit);
}

namespace {

// Join codes passed to the offset-path command.
constexpr std::int32_t kJoinRound = 0;
constexpr std::int32_t kJoinMiter = 2;

ASErr DisposeSources(std::vector<AIArtHandle>& sources) {
  // Disposed of in reverse order of the list.
  for (auto it = sources.rbegin(); it != sources.rend(); ++it)
    if (IsValidArt(*it))
      if (ASErr err = DisposeArtTree(*it)) return err;
  sources.clear();
  return kNoErr;
}

// The selection as the offset command will read it: compound paths whole,
// paths not inside one.
ASErr SelectionSources(std::vector<AIArtHandle>& sources) {
  std::vector<AIArtHandle> selected;
  if (ASErr err = SelectedPaths(selected)) return err;
  sources = std::move(selected);
  return kNoErr;
}

}  // namespace

ASErr HighSpeedOffsetRound(OffsetRoundParams& params, std::vector<AIArtHandle>* storedSelection) {
  Distances d;
  if (!DistancesOf(params, nullptr, d)) return kBadParameterErr;
  if (d.None()) return kNoEffectErr;
  std::vector<AIArtHandle> sources;
  // A stored selection is reselected, in reverse order, and serves as the sources of the first
  // step.
  if (storedSelection && !storedSelection->empty()) {
    for (auto it = storedSelection->rbegin(); it != storedSelection->rend(); ++it)
      if (IsValidArt(*it) && Suites().art)
        if (ASErr err = Suites().art->SetArtUserAttr(*it, kArtSelected, kArtSelected)) return err;
    sources = *storedSelection;
  } else if (ASErr err = SelectionSources(sources)) {
    return err;
  }
  // True while sources already lists the next step's input; after the first step they are re-read
  // from the current selection.
  bool listed = true;
  auto step = [&](double offset, std::int32_t join) -> ASErr {
    if (!listed)
      if (ASErr err = SelectionSources(sources)) return err;
    if (ASErr err = PlayOffsetPath(offset, join, kHighSpeedMiterLimit)) return err;
    listed = false;
    // The art the step was played on is disposed of after each step.
    return DisposeSources(sources);
  };
  const double n = d.convex, o = d.concave, q = d.shrink;
  // Example: n 5, q 2, o 1 plays −3 with mitre joins, then +6 round, then −1 round.
  if (n > 0 || q != 0)
    if (ASErr err = step(q - n, kJoinMiter)) return err;
  if (n + o > 0)
    if (ASErr err = step(n + o, kJoinRound)) return err;
  if (o > 0)
    if (ASErr err = step(-o, kJoinRound)) return err;
  // The stored art has been disposed of by now, so the list is emptied.
  if (storedSelection) storedSelection->clear();
  return kNoErr;
}

}  // namespace qm::offset_round
