// Shared argument checks of the suite adapters.
#pragma once

#include <cmath>

#include "QMCodes.h"
#include "core/Host.h"

namespace quillhost::suite {

// The live host's document; err says why there is none.
inline Document* CurrentDocument(ASErr& err) {
  Host* host = Host::Current();
  Document* doc = host ? host->document() : nullptr;
  err = !host ? qm::kCantHappenErr : !doc ? qm::kNoDocumentErr : qm::kNoErr;
  return doc;
}

// The art a handle names in the current document; err is kBadArtErr for a
// null, stale or foreign handle.
inline const ArtNode* FindArt(AIArtHandle art, ASErr& err, Document** docOut = nullptr) {
  Document* doc = CurrentDocument(err);
  if (!doc) return nullptr;
  const ArtNode* node = doc->find(ToArtId(art));
  if (!node) err = qm::kBadArtErr;
  if (docOut) *docOut = doc;
  return node;
}

// The type the plug-in sees: a layer's top-level group is a group.
inline std::int16_t ReportedType(ArtType type) {
  return type == ArtType::LayerGroup ? static_cast<std::int16_t>(kGroupArt) : static_cast<std::int16_t>(type);
}

inline bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

inline bool Finite(const AIPathSegment& s) { return Finite(s.p) && Finite(s.in) && Finite(s.out); }

}  // namespace quillhost::suite
