#include "core/DocumentView.h"

#include "document/Document.h"

namespace quillhost {

// The page's left edge is artwork x 0 and its top edge artwork y = height.
AIRealPoint ArtworkToView(const Document& doc, AIRealPoint artwork) {
  return AIRealPoint{artwork.h, doc.height() - artwork.v};
}

AIRealPoint ViewToArtwork(const Document& doc, AIRealPoint view) { return AIRealPoint{view.h, doc.height() - view.v}; }

}  // namespace quillhost
