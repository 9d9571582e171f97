// TEMPORARY stand-ins for the smart-round and offset-round computations,
// linked only while those modules are not in the tree (effects/CMakeLists.txt
// drops this file once they are). They do just enough for the framework to
// be exercised: smart round leaves the art as it is, offset round copies
// every path into the target group with each anchor moved by one draw of
// the host's generator times `shrink`, so that seeds show in the result.
#include <vector>

#include "effects/framework/Computations.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

ASErr CopyJittered(const OffsetRoundParams& p, AIArtHandle art, AIArtHandle target) {
  const HostSuites& s = Suites();
  std::int16_t type = 0;
  if (ASErr err = s.art->GetArtType(art, &type); err != kNoErr) return err;
  if (type == kGroupArt || type == kCompoundPathArt) {
    AIArtHandle child = nullptr;
    s.art->GetArtFirstChild(art, &child);
    for (; child; s.art->GetArtSibling(child, &child)) {
      if (ASErr err = CopyJittered(p, child, target); err != kNoErr) return err;
    }
    return kNoErr;
  }
  if (type != kPathArt) return kNoErr;
  std::int16_t count = 0;
  if (ASErr err = s.path->GetPathSegmentCount(art, &count); err != kNoErr) return err;
  std::vector<AIPathSegment> segs(static_cast<std::size_t>(count));
  if (count > 0) s.path->GetPathSegments(art, 0, count, segs.data());
  for (AIPathSegment& seg : segs) {
    const double d = p.shrink_f && s.random ? p.shrink * s.random->FloatRnd() : p.shrink;
    seg.p.h += d;
    seg.in.h += d;
    seg.out.h += d;
  }
  AIArtHandle copy = nullptr;
  if (ASErr err = s.art->NewArt(kPathArt, kPlaceInsideOnTop, target, &copy); err != kNoErr) return err;
  AIBoolean closed = 0;
  s.path->GetPathClosed(art, &closed);
  AIPathStyle style{};
  s.pathStyle->GetPathStyle(art, &style);
  s.path->SetPathSegmentCount(copy, count);
  if (count > 0) s.path->SetPathSegments(copy, 0, count, segs.data());
  s.path->SetPathClosed(copy, closed);
  s.pathStyle->SetPathStyle(copy, &style);
  return kNoErr;
}

}  // namespace

namespace smart_round {
ASErr RoundArtTree(const SmartRoundParams&, AIArtHandle) { return kNoErr; }
ASErr ApplyToSelection(SmartRoundParams&, bool) { return kNoErr; }
}  // namespace smart_round

namespace offset_round {
ASErr OffsetRoundTree(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup) {
  for (AIArtHandle art = firstArt; art; Suites().art->GetArtSibling(art, &art)) {
    if (ASErr err = CopyJittered(params, art, targetGroup); err != kNoErr) return err;
  }
  return kNoErr;
}
ASErr OffsetRoundTreeUnited(OffsetRoundParams& params, AIArtHandle firstArt, AIArtHandle targetGroup) {
  return OffsetRoundTree(params, firstArt, targetGroup);
}
ASErr ApplyToSelection(OffsetRoundParams&, bool) { return kNoErr; }
ASErr HighSpeedOffsetRound(OffsetRoundParams&) { return kNoErr; }
}  // namespace offset_round

}  // namespace qm
