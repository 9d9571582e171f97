/*
 * Works out the page, artboard and printable-area rectangles, and copies art between documents for
 * pattern swatches. CopyArtAcross creates each node with newArt, overwrites it with the source
 * node, then recurses into the children. PatternArtOf runs it into a fresh document's only layer
 * group.
 */
#include "document/DocumentSetup.h"

#include <algorithm>

namespace quillhost {

AIRealRect PageRect(const Document& doc) { return AIRealRect{0, doc.height(), doc.width(), 0}; }

AIRealRect ArtboardRect(const Document& doc) { return doc.setup().artboard ? *doc.setup().artboard : PageRect(doc); }

AIRealRect PrintableArea(const Document& doc) {
  const AIRealRect page = PageRect(doc);
  // The margin is clamped to half the page: on a page 20pt wide, mx is 10, so left and right both
  // land at x 10, the centre line.
  const double mx = std::min(kPrintableMarginPt, (page.right - page.left) / 2);
  const double my = std::min(kPrintableMarginPt, (page.top - page.bottom) / 2);
  return AIRealRect{page.left + mx, page.top - my, page.right - mx, page.bottom + my};
}

std::optional<ArtId> CopyArtAcross(const Document& from, ArtId id, Document& to, ArtId parent) {
  const ArtNode* source = from.find(id);
  if (!source) return std::nullopt;
  const bool isGroup =
      source->type == ArtType::Group || source->type == ArtType::LayerGroup || source->type == ArtType::PluginGroup;
  const std::optional<ArtId> made = to.newArt(isGroup ? ArtType::Group : source->type, kPlaceInsideOnTop, parent);
  if (!made) return std::nullopt;
  ArtNode* copy = to.edit(*made);
  // Saved because copying the source node overwrites them. Children, effects and live-group state
  // refer to `from`, so they are reset, and selection is dropped.
  const ArtId copyId = copy->id;
  const ArtId copyParent = copy->parent;
  const ArtType copyType = copy->type;
  *copy = *source;
  copy->id = copyId;
  copy->parent = copyParent;
  copy->type = copyType;
  copy->children.clear();
  copy->effects.clear();
  copy->effectResultOf = kNoArt;
  copy->pluginGroup = PluginGroupState{};
  copy->userAttr &= ~(kArtSelected | kArtFullySelected);
  copy->anchorSelection.clear();
  for (ArtId child : source->children) {
    // A failing child returns nullopt, but the art already copied stays in `to`.
    if (!CopyArtAcross(from, child, to, copyId)) return std::nullopt;
  }
  return copyId;
}

std::shared_ptr<const Document> PatternArtOf(const Document& from, ArtId id) {
  auto art = std::make_shared<Document>(from.width(), from.height());
  // front() is the layer that the Document constructor makes.
  if (!CopyArtAcross(from, id, *art, art->layers().front().group)) return nullptr;
  return art;
}

}  // namespace quillhost
