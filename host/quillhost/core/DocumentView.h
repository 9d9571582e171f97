// The window showing the current document. It shows the whole page at zoom
// 1 with the page's top-left corner at the view's origin: one view pixel is
// one point, view x = artwork x, view y = page height - artwork y (y down).
#pragma once

#include <cstddef>
#include <optional>

#include "QMTypes.h"

namespace quillhost {

class Document;

AIRealPoint ArtworkToView(const Document& doc, AIRealPoint artwork);
AIRealPoint ViewToArtwork(const Document& doc, AIRealPoint view);

// What the plug-in asked to be drawn again since the document was opened.
struct ViewInvalidations {
  std::size_t count = 0;
  std::optional<AIRealRect> last;
};

}  // namespace quillhost
