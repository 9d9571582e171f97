// Hit testing of document art: which anchor, direction point, curve or fill
// lies within a tolerance of a point. Artwork coordinates, y up.
#pragma once

#include <cstdint>
#include <optional>

#include "document/Document.h"

namespace quillhost {

// Request codes the host understands.
enum HitRequest : std::int32_t {
  kHitSelectedAll = 0,   // anchors, direction points, curves, fills of selected art
  kHitAnyAll = 3,        // the same for any visible, unlocked art
  kHitAnchorsOnly = 4,   // anchors of any visible, unlocked path
  kHitIncludeLocked = 7, // everything of any visible art, locked or not
  kHitPathSegments = 8,  // anchors and curves of any visible, unlocked path, direction points of selected ones
};

struct HitResult {
  bool hit = false;
  int part = kHitAnchor;  // kHitAnchor, kHitOut, kHitIn, kHitSegment, kHitFill
  // The anchor's index; for a curve its end anchor's (0 for the closing curve).
  std::int16_t segment = 0;
  ArtId art = kNoArt;
  AIRealPoint point{};  // anchor, direction point, nearest curve point, or the query point
  double t = 0;         // curve parameter of a curve hit
};

// Searches `scope` and its descendants (every layer for kNoArt), topmost
// art first. Within one art an anchor beats a direction point, which beats
// a curve; fills count only when no outline part of any art was hit. No hit
// answers hit = false with the query point. Nullopt for an unknown request
// code.
std::optional<HitResult> HitTestArt(const Document& doc, ArtId scope, AIRealPoint point, double tolerancePt,
                                    std::int32_t request);

}  // namespace quillhost
