/*
 * Runs path operations on the current selection. SelectedPathArt gathers selected paths and
 * compound paths from doc.allArt(), letting a compound path stand for its members. Each operation
 * works on a copy of the document and moves it into doc only after every step returned no error,
 * so a failure leaves doc as it was. Select sets or clears both selection bits on art and,
 * recursively, all its children.
 */
#include "pathops/SelectionOps.h"

#include <cmath>

#include "QMCodes.h"
#include "QMSuites.h"
#include "pathops/ArtShapes.h"

namespace quillhost {

namespace {

bool IsPathLike(const ArtNode* node) {
  return node && (node->type == ArtType::Path || node->type == ArtType::CompoundPath);
}

void Select(Document& doc, ArtId id, bool selected) {
  ArtNode* node = doc.edit(id);
  if (!node) return;
  const std::int32_t bits = kArtSelected | kArtFullySelected;
  node->userAttr = selected ? (node->userAttr | bits) : (node->userAttr & ~bits);
  // The child list is copied so the loop does not depend on node staying valid while the children
  // are edited.
  const std::vector<ArtId> children = node->children;
  for (const ArtId child : children) Select(doc, child, selected);
}

}  // namespace

std::vector<ArtId> SelectedPathArt(const Document& doc) {
  std::vector<ArtId> out;
  for (const ArtId id : doc.allArt()) {
    const ArtNode* node = doc.find(id);
    if (!IsPathLike(node) || !(node->userAttr & kArtSelected)) continue;
    const ArtNode* parent = doc.find(node->parent);
    if (parent && parent->type == ArtType::CompoundPath) {
      // The compound path stands for its members.
      if (out.empty() || out.back() != parent->id) out.push_back(parent->id);
      continue;
    }
    // Covers a selected compound path listed right after a member that already added it.
    if (!out.empty() && out.back() == id) continue;
    out.push_back(id);
  }
  return out;
}

ASErr PathfinderSelection(Document& doc, PathfinderOp op) {
  const std::vector<ArtId> arts = SelectedPathArt(doc);
  if (arts.empty()) return qm::kNoSelectionErr;
  Document work = doc;
  std::vector<ArtId> made;
  if (const ASErr err = PathfinderArt(work, arts, op, &made)) return err;
  // PathfinderArt has disposed of the operands, so the new arts alone end up selected.
  for (const ArtId id : made) Select(work, id, true);
  doc = std::move(work);
  return qm::kNoErr;
}

ASErr OutlineStrokeSelection(Document& doc) {
  const std::vector<ArtId> arts = SelectedPathArt(doc);
  if (arts.empty()) return qm::kNoSelectionErr;
  Document work = doc;
  bool any = false;
  for (const ArtId id : arts) {
    const AIPathStyle style = pathops::PaintStyle(work, id);
    // Unstroked art is skipped; a NaN width fails the greater-than test and an infinite one fails
    // isfinite.
    if (!style.strokePaint || !(style.strokeWidth > 0) || !std::isfinite(style.strokeWidth)) continue;
    if (const ASErr err = ExpandArt(work, id, kExpandStroke, 1)) return err;
    any = true;
  }
  // No stroked art at all is an error, and doc stays unchanged because work is dropped.
  if (!any) return qm::kBadParameterErr;
  doc = std::move(work);
  return qm::kNoErr;
}

ASErr OffsetSelection(Document& doc, double deltaPt, std::int32_t join, double miterLimit) {
  const std::vector<ArtId> arts = SelectedPathArt(doc);
  if (arts.empty()) return qm::kNoSelectionErr;
  // Inputs are checked before the document is copied.
  if (!std::isfinite(deltaPt) || !std::isfinite(miterLimit)) return qm::kBadParameterErr;
  Document work = doc;
  std::vector<ArtId> made;
  for (const ArtId id : arts) {
    ArtId result = kNoArt;
    if (const ASErr err = OffsetArt(work, id, deltaPt, join, miterLimit, &result)) return err;
    if (result != kNoArt) made.push_back(result);
  }
  // Originals are deselected so that only the offsets form the new selection; art an inset erased
  // yields kNoArt and adds nothing to it.
  for (const ArtId id : arts) Select(work, id, false);
  for (const ArtId id : made) Select(work, id, true);
  doc = std::move(work);
  return qm::kNoErr;
}

}  // namespace quillhost
