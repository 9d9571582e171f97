/*
 * Applies corner rounding to paths in the host document. Each path is read into a SegmentBuffer,
 * and its orientation and, when asked, its anchors' selection are gathered into a RoundInput.
 * RoundSegments computes the new segments, and only a changed result is written back. RoundArtTree
 * and the selection drivers walk the art and hand each path to SmartRoundPath, passing over
 * kTooManySegmentsErr so that one oversized path does not stop the rest. With the union option a
 * compound path is first united by the pathfinder inside scratch groups, rounded there and
 * gathered into a new compound path; CopyArtForUnion does the same on copies.
 */
#include "effects/smartround/SmartRound.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "QMCodes.h"
#include "hostapi/HostSuites.h"
#include "pathio/ArtEdit.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"

namespace qm::smart_round {

namespace {

// Selection states of every anchor. The host's path suite tells whether an
// anchor is selected through the art's own selection: a selected path has
// its anchors selected, unless the host keeps a partial selection for it.
ASErr AnchorSelection(AIArtHandle path, std::int16_t count, std::vector<std::int16_t>& states) {
  // The vector is sized to count first so the core can index it by anchor; when the path suite is
  // missing it stays all zero and the error is returned.
  states.assign(static_cast<std::size_t>(count), 0);
  const AIPathSuite* suite = Suites().path;
  if (!suite) return kCantHappenErr;
  for (std::int16_t i = 0; i < count; ++i) {
    std::int16_t state = 0;
    // A query the host cannot answer leaves the corner treated.
    if (suite->GetPathSegmentSelected(path, i, &state) != kNoErr) state = kAnchorSelected;
    states[static_cast<std::size_t>(i)] = state;
  }
  return kNoErr;
}

// Groups and compound paths are the art the walkers descend into; anything else counts as a leaf.
bool IsContainer(std::int16_t type) { return type == kGroupArt || type == kCompoundPathArt; }

}  // namespace

ASErr PathOrientation(AIArtHandle path, std::span<const AIPathSegment> segments, bool closed, bool& positive) {
  // The path's own area is the default, and it stays when the parent is not a compound path or no
  // member is larger.
  double area = SignedArea(segments, closed);
  AIArtHandle parent = nullptr;
  if (ASErr err = ParentOf(path, parent)) return err;
  std::int16_t parentType = 0;
  if (parent) {
    if (ASErr err = ArtTypeOf(parent, parentType)) return err;
  }
  // Only a member of strictly larger absolute area replaces the running value, so a tie keeps the
  // earlier one. Example: a path of area -20 whose compound path also holds a member of area 50
  // gets positive.
  if (parent && parentType == kCompoundPathArt) {
    std::vector<AIArtHandle> members;
    if (ASErr err = LeafPaths(parent, members)) return err;
    for (AIArtHandle member : members) {
      if (member == path) continue;
      SegmentBuffer buffer;
      if (ASErr err = buffer.Load(member)) return err;
      const double memberArea = SignedArea(buffer.Segments(), buffer.Closed());
      if (std::fabs(memberArea) > std::fabs(area)) area = memberArea;
    }
  }
  // Zero area counts as positive.
  positive = area >= 0;
  return kNoErr;
}

ASErr SmartRoundPath(const SmartRoundParams& params, AIArtHandle path, std::span<const std::int16_t> marks,
                     bool compoundOrientation) {
  // These are the same checks RoundSegments makes, done here so a bad parameter is reported before
  // the host is read.
  if ((params.nLength_f && !std::isfinite(params.nLength)) || (params.uLength_f && !std::isfinite(params.uLength)) ||
      !std::isfinite(params.effectiveAngle))
    return kBadParameterErr;
  const Maxima maxima = MaximaOf(params);
  // With both lengths off or zero nothing can be rounded, and the path is not even read.
  if (maxima.convex == 0 && maxima.concave == 0) return kNoErr;
  SegmentBuffer buffer;
  if (ASErr err = buffer.Load(path)) return err;
  // The core checks the grown result against the same bound.
  if (buffer.Count() > kMaxSegments) return kTooManySegmentsErr;
  // An open path's two ends are never corners, so it needs three anchors to have one.
  if (buffer.Count() < (buffer.Closed() ? 2 : 3)) return kNoErr;
  // Marks, when given, must be one per anchor because the core indexes them by anchor.
  if (!marks.empty() && marks.size() != static_cast<std::size_t>(buffer.Count())) return kBadParameterErr;

  RoundInput input;
  input.segments = buffer.Segments();
  input.closed = buffer.Closed();
  input.marks = marks;
  // Without compoundOrientation, input.orientationPositive keeps its RoundInput default.
  if (compoundOrientation) {
    if (ASErr err = PathOrientation(path, buffer.Segments(), buffer.Closed(), input.orientationPositive)) return err;
  }
  std::vector<std::int16_t> selection;
  // Anchor states are read only for selectedCornersOnly; otherwise the selection stays empty and
  // the core treats every anchor as selected.
  if (params.selectedCornersOnly) {
    if (ASErr err = AnchorSelection(path, buffer.Count(), selection)) return err;
    input.selection = selection;
  }
  RoundOutput output;
  if (ASErr err = RoundSegments(params, input, output)) return err;
  // The path is written only when the core built new segments, and then in one write of all of
  // them.
  if (!output.changed) return kNoErr;
  return WriteAllSegments(path, output.segments);
}

ASErr RoundArtTree(const SmartRoundParams& params, AIArtHandle art) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  if (type == kPathArt) {
    // kTooManySegmentsErr from a single path skips that path instead of ending the walk.
    const ASErr err = SmartRoundPath(params, art);
    return err == kTooManySegmentsErr ? kNoErr : err;
  }
  if (!IsContainer(type)) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    // Any other error from a child ends the walk at once, and the children before it stay rounded.
    if (ASErr err = RoundArtTree(params, child)) return err;
    if (ASErr err = NextSiblingOf(child, child)) return err;
  }
  return kNoErr;
}

AIPathfinderOptions UnionOptions() {
  // The seven values are copied in order into options.values; every other field starts zeroed.
  AIPathfinderOptions options{};
  const double values[7] = {10.0, 0.5, 0.25, 1.0, 0.4, 1.0, 0.05};
  std::copy(std::begin(values), std::end(values), options.values);
  options.removeRedundantPoints = 0;
  options.extractUnpaintedArtwork = 1;
  options.flags = 0;
  return options;
}

ASErr MoveLeafPaths(AIArtHandle tree, AIArtHandle container) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(tree, type)) return err;
  if (!IsContainer(type)) return MoveArt(tree, kPlaceInsideOnBottom, container);
  // The first child is read again on each pass because moving or disposing it takes it out of
  // tree, and the loop ends when tree is empty. tree itself is not disposed here.
  for (;;) {
    AIArtHandle child = nullptr;
    if (ASErr err = FirstChildOf(tree, child)) return err;
    if (!child) return kNoErr;
    std::int16_t childType = 0;
    if (ASErr err = ArtTypeOf(child, childType)) return err;
    // A nested container is emptied by recursion and then disposed, so only leaf art reaches
    // container.
    if (IsContainer(childType)) {
      if (ASErr err = MoveLeafPaths(child, container)) return err;
      if (ASErr err = DisposeArtTree(child)) return err;
    } else if (ASErr err = MoveArt(child, kPlaceInsideOnBottom, container)) {
      return err;
    }
  }
}

namespace {

// The pathfinder's unite on one compound path; '!out' (nothing left) is no
// failure.
ASErr UniteOne(AIArtHandle art) {
  AIArtHandle list[1] = {art};
  const ASErr err = UniteArt(list, UnionOptions());
  return err == kNothingLeftErr ? kNoErr : err;
}

ASErr GatherIntoCompound(AIArtHandle group, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& compound) {
  // The new compound path is placed relative to prep (below it for both callers), then the group's
  // leaf paths are moved into it.
  if (ASErr err = MakeArt(kCompoundPathArt, paintOrder, prep, compound)) return err;
  return MoveLeafPaths(group, compound);
}

}  // namespace

ASErr UniteAndRoundCompound(const SmartRoundParams& params, AIArtHandle compound) {
  AIArtHandle group = nullptr, inner = nullptr;
  // The scratch group goes above the compound path so the result lands at its place in the
  // stacking order; inner is an empty group made inside it before the compound path is moved in on
  // top.
  if (ASErr err = MakeArt(kGroupArt, kPlaceAbove, compound, group)) return err;
  if (ASErr err = MakeArt(kGroupArt, kPlaceInsideOnTop, group, inner)) return err;
  if (ASErr err = MoveArt(compound, kPlaceInsideOnTop, group)) return err;
  if (ASErr err = UniteOne(compound)) return err;
  // After the unite, inner is disposed only if it still exists.
  if (IsValidArt(inner))
    if (ASErr err = DisposeArtTree(inner)) return err;
  AIArtHandle first = nullptr;
  if (ASErr err = FirstChildOf(group, first)) return err;
  // If the unite left nothing, there is nothing to round or gather and the empty group stays.
  if (!first) return kNoErr;
  // The united paths are rounded before they are gathered, so the new compound path holds rounded
  // members.
  if (ASErr err = RoundArtTree(params, group)) return err;
  AIArtHandle result = nullptr;
  // The gathered compound path goes below group; result is not passed back.
  return GatherIntoCompound(group, kPlaceBelow, group, result);
}

ASErr CopyCompoundUnited(AIArtHandle compound, AIArtHandle workGroup) {
  AIArtHandle temporary = nullptr, inner = nullptr, copy = nullptr;
  // The scratch work happens in a temporary group above all art, away from the source compound
  // path.
  if (ASErr err = MakeArt(kGroupArt, kPlaceAboveAll, nullptr, temporary)) return err;
  // From here on, errors are carried in err instead of returned, so the temporary group is
  // disposed on every way out.
  ASErr err = MakeArt(kGroupArt, kPlaceInsideOnTop, temporary, inner);
  if (!err) err = CopyArt(compound, kPlaceInsideOnTop, temporary, copy);
  if (!err) err = UniteOne(copy);
  if (!err && IsValidArt(inner)) err = DisposeArtTree(inner);
  AIArtHandle first = nullptr;
  if (!err) err = FirstChildOf(temporary, first);
  if (!err && first) {
    AIArtHandle gathered = nullptr;
    err = GatherIntoCompound(temporary, kPlaceBelow, temporary, gathered);
    if (!err) err = MoveArt(gathered, kPlaceInsideOnBottom, workGroup);
  }
  const ASErr disposed = IsValidArt(temporary) ? DisposeArtTree(temporary) : kNoErr;
  // The first error from the work wins; a disposal error is reported only when the work succeeded.
  return err ? err : disposed;
}

ASErr CopyArtForUnion(AIArtHandle firstArt, AIArtHandle workGroup) {
  // Walks art and each following sibling, ending when NextSiblingOf yields null.
  for (AIArtHandle art = firstArt; art;) {
    std::int16_t type = 0;
    if (ASErr err = ArtTypeOf(art, type)) return err;
    if (type == kPathArt) {
      AIArtHandle copy = nullptr;
      if (ASErr err = CopyArt(art, kPlaceInsideOnBottom, workGroup, copy)) return err;
    } else if (type == kCompoundPathArt) {
      if (ASErr err = CopyCompoundUnited(art, workGroup)) return err;
    } else if (type == kGroupArt) {
      AIArtHandle child = nullptr;
      if (ASErr err = FirstChildOf(art, child)) return err;
      if (child)
        if (ASErr err = CopyArtForUnion(child, workGroup)) return err;
    }
    if (ASErr err = NextSiblingOf(art, art)) return err;
  }
  return kNoErr;
}

namespace {

// Whether art lies inside one of the compound paths already united.
bool InsideHandled(AIArtHandle art, const std::set<AIArtHandle>& handled) {
  AIArtHandle parent = nullptr;
  // Climbs the ancestors until the top or a failed parent query, which counts as not inside.
  while (art && ParentOf(art, parent) == kNoErr && parent) {
    if (handled.count(parent)) return true;
    art = parent;
  }
  return false;
}

}  // namespace

ASErr RoundSelectionUnited(const SmartRoundParams& params) {
  std::vector<AIArtHandle> selected;
  if (ASErr err = SelectedPaths(selected)) return err;
  std::set<AIArtHandle> handled;
  ASErr last = kNoErr;
  for (AIArtHandle art : selected) {
    // Members of a united compound path are gone or already rounded.
    if (!IsValidArt(art) || InsideHandled(art, handled)) continue;
    std::int16_t type = 0;
    if (ASErr err = ArtTypeOf(art, type)) return err;
    if (type == kCompoundPathArt) {
      // The compound path is recorded before it is united, so that its selected members met later
      // in the list are recognised by their parent.
      handled.insert(art);
      if (ASErr err = UniteAndRoundCompound(params, art)) return err;
    } else if (type == kPathArt) {
      // last keeps only the latest path's code: kTooManySegmentsErr is passed over, and any other
      // error ends the walk.
      last = SmartRoundPath(params, art);
      if (last && last != kTooManySegmentsErr) return last;
    }
  }
  return last == kTooManySegmentsErr ? kNoErr : last;
}

ASErr ApplyToSelection(SmartRoundParams& params, bool /*preview*/) {
  // The union route is taken only when whole corners are rounded; with selectedCornersOnly the
  // plain route runs even if uniteCompPath_f is set.
  if (params.uniteCompPath_f && !params.selectedCornersOnly) return RoundSelectionUnited(params);
  std::vector<AIArtHandle> selected;
  if (ASErr err = SelectedPaths(selected)) return err;
  for (AIArtHandle art : selected) {
    std::int16_t type = 0;
    if (ASErr err = ArtTypeOf(art, type)) return err;
    // Entries that are not plain paths are passed over.
    if (type != kPathArt) continue;
    const ASErr err = SmartRoundPath(params, art);
    if (err && err != kTooManySegmentsErr) return err;
  }
  return kNoErr;
}

}  // namespace qm::smart_round
