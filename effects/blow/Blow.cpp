/*
 * Blows one path, or every path in a tree of art, in the document. BlowPath reads the segments
 * into host-allocated HostBlock buffers and checks the record and the coordinates. It finds the
 * orientation and hands the buffers to SubdivideForBlow and ShapeBlowPoints. The art is touched
 * only after that, in this order: stroke style, segment write (the style is restored if the write
 * fails), tip rounding, then the selection attribute. HostBlowServices forwards each geometry
 * query to the host's bezier and random suites. BlowArtTree recurses through groups and compound
 * paths and calls BlowPath on each path it meets.
 */
#include "effects/blow/Blow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "QMCodes.h"
#include "effects/smartround/SmartRound.h"
#include "hostapi/HostSuites.h"
#include "pathio/ArtEdit.h"
#include "pathio/PathAccess.h"
#include "pathio/SegmentBuffer.h"

namespace qm::blow {

namespace {

// A working block of the host's block allocator under a debug name, freed
// on every way out of the call that owns it.
template <class T>
class HostBlock {
 public:
  HostBlock() = default;
  // Frees only a block that was actually allocated and only while the suite is still held; after a
  // failed Allocate, data_ stays null and nothing is freed.
  ~HostBlock() {
    if (data_ && Suites().blocks) Suites().blocks->FreeBlock(data_);
  }
  // Copying is deleted so that each block has one owner and is freed once.
  HostBlock(const HostBlock&) = delete;
  HostBlock& operator=(const HostBlock&) = delete;

  // Asks for at least one element's bytes even when count is 0, so the host always gets a real
  // request; Span then has size 0. All count elements are set to initial.
  ASErr Allocate(std::size_t count, const char* debugName, const T& initial) {
    if (!Suites().blocks) return kCantHappenErr;
    void* block = nullptr;
    if (ASErr err = Suites().blocks->AllocateBlock(sizeof(T) * std::max<std::size_t>(count, 1), debugName, &block))
      return err;
    data_ = static_cast<T*>(block);
    size_ = count;
    std::fill(data_, data_ + size_, initial);
    return kNoErr;
  }
  // Empty until Allocate succeeds.
  std::span<T> Span() { return {data_, size_}; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

// Copies the four control points in the same order between the core's Bezier and the host's
// AIRealBezier.
AIRealBezier ToHost(const Bezier& b) { return {b.p0, b.p1, b.p2, b.p3}; }
Bezier FromHost(const AIRealBezier& b) { return {b.p0, b.p1, b.p2, b.p3}; }

// False as soon as any anchor or handle coordinate is NaN or infinite; an empty span counts as
// finite.
bool Finite(std::span<const AIPathSegment> segments) {
  for (const AIPathSegment& s : segments)
    if (!std::isfinite(s.p.h) || !std::isfinite(s.p.v) || !std::isfinite(s.in.h) || !std::isfinite(s.in.v) ||
        !std::isfinite(s.out.h) || !std::isfinite(s.out.v))
      return false;
  return true;
}

// Round caps and joins for a stroked path, so that the spikes' tips and the
// strands' ends do not grow mitre points. `before` receives the style as it
// was, for putting it back when the write fails.
ASErr RoundStroke(AIArtHandle path, AIPathStyle& before, bool& changed) {
  // Every early return leaves changed false, so the caller restores the style only when this call
  // really wrote it.
  changed = false;
  const AIPathStyleSuite* suite = Suites().pathStyle;
  if (!suite) return kCantHappenErr;
  if (ASErr err = suite->GetPathStyle(path, &before)) return err;
  // An unstroked path keeps its caps and joins.
  if (!before.strokePaint) return kNoErr;
  AIPathStyle style = before;
  style.cap = kRoundCap;
  style.join = kRoundJoin;
  if (ASErr err = suite->SetPathStyle(path, &style)) return err;
  changed = true;
  return kNoErr;
}

// Smart round on the marked tips: the tips become the path's only selected
// anchors, and the marks turn a tip's orientation round where its rounding
// length is negative.
ASErr RoundTips(const BlowParams& params, AIArtHandle path, std::span<const std::int16_t> marks) {
  // One selection entry per anchor, set exactly where a head or tail tip mark is present.
  std::vector<std::uint8_t> selected(marks.size());
  for (std::size_t j = 0; j < marks.size(); ++j)
    selected[j] = (marks[j] & (kHeadTipMark | kTailTipMark)) != 0 ? 1 : 0;
  if (ASErr err = SetAnchorSelection(path, selected)) return err;
  const ASErr err = smart_round::SmartRoundPath(TipRoundParams(params), path, marks, false);
  // A path smart round cannot take keeps sharp tips.
  return err == kTooManySegmentsErr ? kNoErr : err;
}

}  // namespace

// ---- Host services

ASErr HostBlowServices::Length(const Bezier& b, double& length) {
  // Each service answers kCantHappenErr without touching its outputs while the bezier suite is not
  // held.
  if (!Suites().realBezier) return kCantHappenErr;
  const AIRealBezier h = ToHost(b);
  return Suites().realBezier->Length(&h, kLengthFlatness, &length);
}

ASErr HostBlowServices::ParameterAtLength(const Bezier& b, double length, double& t) {
  if (!Suites().realBezier) return kCantHappenErr;
  const AIRealBezier h = ToHost(b);
  return Suites().realBezier->TAtLength(&h, length, kParameterTolerance, &t);
}

ASErr HostBlowServices::Divide(const Bezier& b, double t, Bezier& first, Bezier& second) {
  if (!Suites().realBezier) return kCantHappenErr;
  const AIRealBezier h = ToHost(b);
  AIRealBezier a{}, c{};
  if (ASErr err = Suites().realBezier->Divide(&h, t, &a, &c)) return err;
  first = FromHost(a);
  second = FromHost(c);
  return kNoErr;
}

ASErr HostBlowServices::Tangents(const Bezier& b, AIRealPoint& start, AIRealPoint& end) {
  if (!Suites().realBezier) return kCantHappenErr;
  const AIRealBezier h = ToHost(b);
  return Suites().realBezier->Tangents(&h, &start, &end);
}

double HostBlowServices::Random() { return Suites().random ? Suites().random->FloatRnd() : 0.0; }

// ---- The path

ASErr BlowPath(const BlowParams& params, AIArtHandle path, BlowServices& services) {
  // The record is checked before anything is read from the host.
  if (ASErr err = CheckBlowParams(params)) return err;
  if (params.density == 0) return kNoErr;
  const AIPathSuite* pathSuite = Suites().path;
  if (!pathSuite || !Suites().art) return kCantHappenErr;

  std::int16_t n = 0;
  if (ASErr err = pathSuite->GetPathSegmentCount(path, &n)) return err;
  // With fewer than two anchors there is no segment to cut.
  if (n < 2) return kNoErr;
  AIBoolean closedFlag = 0;
  if (ASErr err = pathSuite->GetPathClosed(path, &closedFlag)) return err;
  const bool closed = closedFlag != 0;
  HostBlock<AIPathSegment> input;
  if (ASErr err = input.Allocate(static_cast<std::size_t>(n), kInputBufferName, AIPathSegment{})) return err;
  if (ASErr err = pathSuite->GetPathSegments(path, 0, n, input.Span().data())) return err;
  // Non-finite input is refused before any write, so the path is unchanged.
  if (!Finite(input.Span())) return kBadParameterErr;
  bool positive = true;
  // The orientation decides which way the deviations are measured in the core.
  if (ASErr err = smart_round::PathOrientation(path, input.Span(), closed, positive)) return err;

  HostBlock<AIPathSegment> output;
  HostBlock<std::uint16_t> flags;
  if (ASErr err = output.Allocate(kBlowBufferSegments, kOutputBufferName, AIPathSegment{})) return err;
  // Every output anchor starts flagged as an existing anchor; SubdivideForBlow flags the cut
  // points.
  if (ASErr err = flags.Allocate(kBlowBufferSegments, kFlagsBufferName, kExistingAnchor)) return err;
  std::size_t count = 0;
  if (ASErr err = SubdivideForBlow(params, input.Span(), closed, positive, services, {output.Span(), flags.Span()},
                                   count))
    return err;
  // Beyond the limits (count 0) or too short to keep: the path stays.
  if (count < 3) return kNoErr;
  HostBlock<std::int16_t> marks;
  // One mark more than count, as BlowSegments does; only the first count marks reach RoundTips.
  if (ASErr err = marks.Allocate(count + 1, kMarksBufferName, kBaseMark)) return err;
  const std::span<AIPathSegment> result = output.Span().first(count);
  ShapeBlowPoints(params, closed, positive, services, result, flags.Span().first(count), marks.Span());
  // Checked again after shaping, since scaled sizes and handles are new coordinates.
  if (!Finite(result)) return kBadParameterErr;

  AIPathStyle style{};
  bool styled = false;
  // The style goes first; if reading or setting it fails, the segments are still untouched.
  if (ASErr err = RoundStroke(path, style, styled)) return err;
  if (ASErr err = WriteAllSegments(path, result)) {
    // The style saved by RoundStroke is put back; its return code is dropped so the caller sees
    // the write's code.
    if (styled) Suites().pathStyle->SetPathStyle(path, &style);
    return err;
  }
  if (RoundsTips(params))
    if (ASErr err = RoundTips(params, path, marks.Span().first(count))) return err;
  // Leaves the art unselected.
  return Suites().art->SetArtUserAttr(path, kArtSelected, kArtFullySelected);
}

ASErr BlowArtTree(const BlowParams& params, AIArtHandle art, BlowServices& services) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  // A path smart round cannot take (kTooManySegmentsErr) does not end the walk over the tree.
  if (type == kPathArt) {
    const ASErr err = BlowPath(params, art, services);
    return err == kTooManySegmentsErr ? kNoErr : err;
  }
  // Other art types are skipped without error.
  if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    // Any other code from a child ends the walk, leaving later siblings unblown.
    if (ASErr err = BlowArtTree(params, child, services)) return err;
    if (ASErr err = NextSiblingOf(child, child)) return err;
  }
  return kNoErr;
}

}  // namespace qm::blow
