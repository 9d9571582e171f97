// Hit test and expand: adapters over the document's hit testing and the
// host's path operations.
#include <cmath>

#include "document/HitTest.h"
#include "pathops/PathOps.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;
using suite::FindArt;

// Counts every call with the host, including calls that fail validation. A null art skips the
// existence check and is passed to HitTestArt as is. The result is copied into an AIToolHitData,
// stored by the host, and returned as a reference that must later be handed to ReleaseHit.
ASErr HitTest(AIArtHandle art, const AIRealPoint* point, AIReal tolerance, int32_t request, AIHitRef* hit) {
  if (Host* host = Host::Current()) host->countHitTest();
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  if (art && !doc->exists(ToArtId(art))) return qm::kBadArtErr;
  // A negative or non-finite tolerance, or a non-finite point, is refused before any hit testing.
  if (!point || !hit || !suite::Finite(*point) || !std::isfinite(tolerance) || tolerance < 0) {
    return qm::kBadParameterErr;
  }
  auto result = HitTestArt(*doc, ToArtId(art), *point, tolerance, request);
  if (!result) return qm::kBadParameterErr;
  AIToolHitData data{};
  data.hit = result->hit ? 1 : 0;
  data.type = result->part;
  data.segment = result->segment;
  data.object = ToHandle(result->art);
  data.point = result->point;
  data.t = result->t;
  *hit = Host::Current()->storeHit(data);
  return qm::kNoErr;
}

// Copies the stored hit record out by value. A reference that is unknown or already released gives
// kBadParameterErr.
ASErr GetHitData(AIHitRef hit, AIToolHitData* data) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  const AIToolHitData* stored = host->hit(hit);
  if (!stored || !data) return qm::kBadParameterErr;
  *data = *stored;
  return qm::kNoErr;
}

ASErr ReleaseHit(AIHitRef hit) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // Releasing the same reference twice fails the second time, because the host no longer knows it.
  return host->releaseHit(hit) ? qm::kNoErr : qm::kBadParameterErr;
}

// Resolves the handle and passes flags and steps unchanged to ExpandArt, returning its error code
// as is.
ASErr Expand(AIArtHandle art, int32_t flags, int32_t steps) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  return ExpandArt(*doc, node->id, flags, steps);
}

}  // namespace

const AIHitTestSuite& HitTestSuiteTable() {
  static const AIHitTestSuite table = {HitTest, GetHitData, ReleaseHit};
  return table;
}

const AIExpandSuite& ExpandSuiteTable() {
  static const AIExpandSuite table = {Expand};
  return table;
}

}  // namespace quillhost
