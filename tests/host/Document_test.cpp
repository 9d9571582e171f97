/*
 * Tests the Document model: a tree of art nodes addressed by ArtId, with one layer group per
 * layer. New art is placed by a paint-order code relative to a prep node, and refused placements
 * leave the document unchanged. Copies share their nodes until edit() writes one, sameContent
 * compares content rather than identity, and restoreFrom rolls content back without letting ids be
 * reused. Listings and bounds walk the tree in paint order.
 */
#include "document/Document.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillhost {
namespace {

class DocumentTest : public ::testing::Test {
 protected:
  // The first layer's group is where new art lands when no prep art is given.
  ArtId layerGroup() const { return doc.layers()[0].group; }
  const std::vector<ArtId>& kids(ArtId id) const { return doc.find(id)->children; }
  // Dereferences the optional from newArt directly, so it is only used where placement must
  // succeed.
  ArtId path() { return *doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt); }

  Document doc;
};

TEST_F(DocumentTest, NewDocumentHasOneEmptyLayerInPoints) {
  ASSERT_EQ(doc.layers().size(), 1u);
  EXPECT_EQ(doc.layers()[0].name, "Layer 1");
  EXPECT_EQ(doc.find(layerGroup())->type, ArtType::LayerGroup);
  EXPECT_TRUE(kids(layerGroup()).empty());
  EXPECT_EQ(doc.rulerUnits(), kPointsUnits);
  EXPECT_TRUE(doc.allArt().empty());
}

TEST_F(DocumentTest, NewArtIsPlacedByPaintOrder) {
  const ArtId a = path();
  const ArtId b = path();  // on top of a
  struct Case {
    const char* name;
    int order;
    ArtId prep;
    std::vector<int> expected;  // positions: 0 = a, 1 = b, 2 = the new art
  };
  const Case cases[] = {
      {"above a", kPlaceAbove, a, {0, 2, 1}},
      {"below a", kPlaceBelow, a, {2, 0, 1}},
      {"above b", kPlaceAbove, b, {0, 1, 2}},
      {"inside on top of the layer", kPlaceInsideOnTop, kNoArt, {0, 1, 2}},
      {"inside on bottom of the layer", kPlaceInsideOnBottom, kNoArt, {2, 0, 1}},
      {"above all", kPlaceAboveAll, a, {0, 1, 2}},
      {"below all", kPlaceBelowAll, b, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy that holds only a and b, so placements do not pile up
    // across cases.
    Document copy = doc;
    const auto created = copy.newArt(ArtType::Path, c.order, c.prep);
    ASSERT_TRUE(created);
    // Maps the case's positions to ids, children listed bottom first. For example, {0, 2, 1} means
    // a, then the new art, then b.
    const ArtId ids[] = {a, b, *created};
    std::vector<ArtId> expected;
    for (int i : c.expected) expected.push_back(ids[i]);
    EXPECT_EQ(copy.find(layerGroup())->children, expected);
    EXPECT_EQ(copy.find(*created)->parent, layerGroup());
    EXPECT_TRUE(copy.find(*created)->segments.empty());
  }
}

TEST_F(DocumentTest, NewArtRefusesImpossiblePlacements) {
  const ArtId p = path();
  const ArtId compound = *doc.newArt(ArtType::CompoundPath, kPlaceInsideOnTop, kNoArt);
  struct Case {
    const char* name;
    ArtType type;
    int order;
    ArtId prep;
  };
  const Case cases[] = {
      {"inside a path", ArtType::Path, kPlaceInsideOnTop, p},
      {"group inside a compound path", ArtType::Group, kPlaceInsideOnTop, compound},
      {"above a layer group", ArtType::Path, kPlaceAbove, layerGroup()},
      {"above nothing", ArtType::Path, kPlaceAbove, kNoArt},
      {"missing prep", ArtType::Path, kPlaceInsideOnTop, 9999},
      {"unknown paint order", ArtType::Path, 42, p},
      {"a layer group", ArtType::LayerGroup, kPlaceInsideOnTop, kNoArt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document copy = doc;
    EXPECT_FALSE(copy.newArt(c.type, c.order, c.prep));
    // A refused placement must leave the copy's content exactly as it was.
    EXPECT_TRUE(copy.sameContent(doc));
  }
  // Unlike a group, a path may go inside a compound path.
  EXPECT_TRUE(doc.newArt(ArtType::Path, kPlaceInsideOnTop, compound));
}

TEST_F(DocumentTest, DisposeRemovesDescendantsButNotLayerGroups) {
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  const ArtId inner = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, group);
  const ArtId other = path();
  EXPECT_TRUE(doc.dispose(group));
  EXPECT_FALSE(doc.exists(group));
  EXPECT_FALSE(doc.exists(inner));
  EXPECT_EQ(kids(layerGroup()), std::vector<ArtId>{other});
  // Disposing an id that is already gone returns false. The layer group itself is refused and
  // stays.
  EXPECT_FALSE(doc.dispose(group));
  EXPECT_FALSE(doc.dispose(layerGroup()));
  EXPECT_TRUE(doc.exists(layerGroup()));
}

TEST_F(DocumentTest, ReorderMovesArtAndRefusesCycles) {
  const ArtId a = path();
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  const ArtId inner = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, group);
  EXPECT_TRUE(doc.reorder(a, kPlaceInsideOnTop, inner));
  EXPECT_EQ(doc.find(a)->parent, inner);
  EXPECT_EQ(kids(layerGroup()), std::vector<ArtId>{group});

  const Document before = doc;
  // Moving group into its own descendant inner would make a cycle, so it is refused. Placements
  // relative to the moved art itself are refused too.
  EXPECT_FALSE(doc.reorder(group, kPlaceInsideOnTop, inner));
  EXPECT_FALSE(doc.reorder(group, kPlaceAbove, group));
  EXPECT_FALSE(doc.reorder(a, kPlaceInsideOnTop, a));
  EXPECT_TRUE(doc.sameContent(before));
}

TEST_F(DocumentTest, CopiesShareNodesUntilWritten) {
  const ArtId p = path();
  doc.edit(p)->segments = {AIPathSegment{{1, 2}, {1, 2}, {1, 2}, 1}};
  const Document snapshot = doc;
  // The copy holds the very same node, compared by pointer.
  EXPECT_EQ(snapshot.find(p), doc.find(p));  // shared, not copied

  doc.edit(p)->segments[0].p.h = 5;
  // The first write through edit() gives doc its own node, so the snapshot keeps the value 1.
  EXPECT_NE(snapshot.find(p), doc.find(p));
  EXPECT_EQ(snapshot.find(p)->segments[0].p.h, 1);
  EXPECT_EQ(doc.find(p)->segments[0].p.h, 5);
  EXPECT_FALSE(doc.sameContent(snapshot));

  doc.edit(p)->segments[0].p.h = 1;
  // Writing the old value back gives equal content, although the two nodes stay distinct.
  EXPECT_TRUE(doc.sameContent(snapshot));  // equal content, different nodes
}

TEST_F(DocumentTest, RestoreKeepsRemovedIdsReserved) {
  const Document snapshot = doc;
  const ArtId reverted = path();
  // restoreFrom drops the path created after the snapshot, and the next new art gets a different
  // id from the dropped one.
  doc.restoreFrom(snapshot);
  EXPECT_FALSE(doc.exists(reverted));
  const ArtId fresh = path();
  EXPECT_NE(fresh, reverted);
}

TEST_F(DocumentTest, SelectedArtAndAllArtRunInPaintOrder) {
  const ArtId a = path();
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  const ArtId inner = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, group);
  const ArtId second = doc.addLayer("Layer 2");
  const ArtId b = path();
  // After addLayer, new art without a prep lands in the new layer's group.
  EXPECT_EQ(doc.find(b)->parent, second);
  // allArt lists nodes depth first, a parent before its children, layer by layer. topLevelArt
  // keeps only the direct children of layer groups.
  EXPECT_EQ(doc.allArt(), (std::vector<ArtId>{a, group, inner, b}));
  EXPECT_EQ(doc.topLevelArt(), (std::vector<ArtId>{a, group, b}));
  doc.edit(inner)->userAttr = kArtSelected;
  doc.edit(b)->userAttr = kArtSelected | kArtLocked;
  // Selection ignores the locked flag: b is listed although it is locked.
  EXPECT_EQ(doc.selectedArt(), (std::vector<ArtId>{inner, b}));
}

TEST_F(DocumentTest, BoundsCoverHandlesWithTopAsLargestY) {
  const ArtId group = *doc.newArt(ArtType::Group, kPlaceInsideOnTop, kNoArt);
  // An empty group has no bounds.
  EXPECT_FALSE(doc.bounds(group));
  const ArtId p = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, group);
  // Bounds take handles into account. The handle at (-1,0) sets left, and the one at (12,8) sets
  // right and top. So the box spans -1 to 12 across and 0 to 8 up, with top as the larger y.
  doc.edit(p)->segments = {AIPathSegment{{0, 0}, {-1, 0}, {0, 0}, 0}, AIPathSegment{{10, 5}, {10, 5}, {12, 8}, 0}};
  const auto box = doc.bounds(group);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left, -1);
  EXPECT_EQ(box->right, 12);
  EXPECT_EQ(box->top, 8);
  EXPECT_EQ(box->bottom, 0);
}

}  // namespace
}  // namespace quillhost
