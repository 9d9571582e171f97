/*
 * Tests TransformArtTree and TransformSelectedArt against the reference host, with TransformSpy
 * recording each TransformArt call's art, flags and stroke factor and able to fail a planned call.
 * The fixture's paths all start from the same segments, one smooth anchor plus two corners, so
 * each path's expected position is its old segments run through TransformPoint with the same
 * matrix. The tests check which art reaches the host, in what order and with what options, and
 * that a failure stops at once while a refusal of the matrix moves nothing.
 */
#include "pathio/ArtTransform.h"

#include <gtest/gtest.h>

#include <vector>

#include "HostSpies.h"
#include "geometry/Geometry.h"
#include "geometry/GeometryMatchers.h"
#include "geometry/Matrix.h"
#include "support/HostSession.h"

namespace qm {
namespace {

using quillhost::ArtId;
using quillhost::ArtType;
using test::Plan;
using test::PointNear;
using ::testing::ElementsAreArray;

// A distinct code planned as the failure, so a test can see it returned unchanged.
const ASErr kTestErr = FourCharCode("tEsT");

class ArtTransformTest : public HostSession {
 protected:
  // Adds the art on top inside parent. A path gets a smooth anchor with real handles, so in and
  // out points are checked too, and a stroke width of 2.5, so unchanged widths can be seen.
  ArtId add(ArtType type, ArtId parent = quillhost::kNoArt) {
    const ArtId art = *doc().newArt(type, kPlaceInsideOnTop, parent);
    if (type == ArtType::Path) {
      doc().edit(art)->segments = {Smooth({0, 0}, {-1, 2}, {1, -2}), Corner(10, 0), Corner(10, 10)};
      doc().edit(art)->style.strokeWidth = 2.5;
    }
    return art;
  }
  // Every anchor and direction point of path is m applied to its old one.
  void expectMoved(ArtId path, const std::vector<AIPathSegment>& before, const AIRealMatrix& m) {
    const std::vector<AIPathSegment> after = segments(path);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i);
      // Anchor, in point and out point must each equal m applied to the old point, within 1e-9.
      EXPECT_THAT(after[i].p, PointNear(TransformPoint(m, before[i].p), 1e-9));
      EXPECT_THAT(after[i].in, PointNear(TransformPoint(m, before[i].in), 1e-9));
      EXPECT_THAT(after[i].out, PointNear(TransformPoint(m, before[i].out), 1e-9));
    }
  }
};

TEST_F(ArtTransformTest, TransformsEveryLeafOfTheTreeOnce) {
  const ArtId group = add(ArtType::Group);
  const ArtId back = add(ArtType::Path, group);
  const ArtId compound = add(ArtType::CompoundPath, group);
  const ArtId lower = add(ArtType::Path, compound);
  const ArtId upper = add(ArtType::Path, compound);
  const ArtId inner = add(ArtType::Group, group);
  const ArtId innerPath = add(ArtType::Path, inner);
  const ArtId outside = add(ArtType::Path);
  const std::vector<AIPathSegment> original = segments(back);

  // A rotation by 0.7 about (3, 4) moves every point, so any path that was skipped would show.
  const AIRealMatrix m = MatrixRotateAbout({3, 4}, 0.7);
  // The spy must outlive the call. When it goes out of scope it restores the host's table and
  // clears the plan.
  test::TransformSpy spy;
  ASSERT_EQ(TransformArtTree(handle(group), m), kNoErr);

  // Leaves only, children in the host's first-to-last order (front to back).
  const std::vector<test::SpyCall> calls = Plan().calls("TransformArt");
  std::vector<AIArtHandle> transformed;
  for (const test::SpyCall& c : calls) {
    transformed.push_back(c.art);
    EXPECT_EQ(c.first, 15);  // options
    EXPECT_EQ(c.real, 1);    // stroke widths unchanged
  }
  // add puts each new art on top. The inner group, added last, is therefore frontmost, then the
  // compound path with upper over lower, then back. Leaves are visited in that order, and the
  // groups and compound path themselves are not passed on.
  EXPECT_THAT(transformed, ElementsAreArray(handles({innerPath, upper, lower, back})));

  // Every path was made by add with the same segments, so back's original segments serve as the
  // starting point for all four.
  for (ArtId path : {back, lower, upper, innerPath}) {
    SCOPED_TRACE(path);
    expectMoved(path, original, m);
    EXPECT_EQ(doc().find(path)->style.strokeWidth, 2.5);
  }
  // The path outside the group keeps the anchors it was given.
  EXPECT_THAT(segments(outside), ::testing::Pointwise(::testing::Truly([](const auto& pair) {
                                                        return Equal(std::get<0>(pair).p, std::get<1>(pair).p);
                                                      }),
                                                      original));
}

TEST_F(ArtTransformTest, SinglePathAndOtherArtAreTransformedDirectly) {
  const ArtId path = add(ArtType::Path);
  const ArtId textPath = add(ArtType::TextPath);
  // A path inside the text path, which must not be reached separately.
  add(ArtType::Path, textPath);
  const std::vector<AIPathSegment> before = segments(path);
  const AIRealMatrix m = MatrixReflectAbout({5, 5}, 0.3);
  test::TransformSpy spy;
  ASSERT_EQ(TransformArtTree(handle(path), m), kNoErr);
  expectMoved(path, before, m);
  ASSERT_EQ(TransformArtTree(handle(textPath), m), kNoErr);
  // The text path is handed to the host as a whole rather than descended into.
  EXPECT_THAT(Plan().calls("TransformArt").back().art, handle(textPath));
}

TEST_F(ArtTransformTest, StopsAtFirstFailure) {
  const ArtId group = add(ArtType::Group);
  const ArtId back = add(ArtType::Path, group);
  const ArtId middle = add(ArtType::Path, group);
  const ArtId front = add(ArtType::Path, group);
  const std::vector<AIPathSegment> original = segments(back);
  const AIRealMatrix m = MatrixTranslate(10, -5);
  test::TransformSpy spy;
  // The second TransformArt call fails. Front is visited first, so it moves, middle fails, and
  // back is never reached; front's move is not undone.
  Plan().FailAt("TransformArt", 2, kTestErr);
  EXPECT_EQ(TransformArtTree(handle(group), m), kTestErr);
  EXPECT_EQ(Plan().calls("TransformArt").size(), 2u);
  expectMoved(front, original, m);
  expectMoved(middle, original, MatrixIdentity());
  expectMoved(back, original, MatrixIdentity());
}

TEST_F(ArtTransformTest, EmptyGroupAndMissingArt) {
  const ArtId group = add(ArtType::Group);
  test::TransformSpy spy;
  EXPECT_EQ(TransformArtTree(handle(group), MatrixTranslate(1, 1)), kNoErr);
  // An empty group makes no host call and succeeds.
  EXPECT_TRUE(Plan().calls("TransformArt").empty());
  // A handle that names no art gives kBadArtErr.
  EXPECT_EQ(TransformArtTree(handle(987654), MatrixTranslate(1, 1)), kBadArtErr);
}

TEST_F(ArtTransformTest, HostRefusalIsReturnedUnchanged) {
  const ArtId path = add(ArtType::Path);
  const std::vector<AIPathSegment> before = segments(path);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // No spy is installed here, and a NaN translation comes back as kBadParameterErr with the path
  // left where it was.
  EXPECT_EQ(TransformArtTree(handle(path), AIRealMatrix{1, 0, 0, 1, nan, 0}), kBadParameterErr);
  expectMoved(path, before, MatrixIdentity());
}

TEST_F(ArtTransformTest, SelectionTransformCarriesSelectedArtWithTheGivenOptions) {
  // A selected group's paths carry the selected bit themselves; the group
  // is not asked for, so nothing is transformed twice.
  const ArtId group = add(ArtType::Group);
  const ArtId inGroup = add(ArtType::Path, group);
  const ArtId alone = add(ArtType::Path);
  const ArtId unselected = add(ArtType::Path);
  // The group is selected along with its path, so the expected count of two shows the group itself
  // is not transformed in addition.
  for (ArtId art : {group, inGroup, alone}) doc().edit(art)->userAttr = kArtSelected;
  const std::vector<AIPathSegment> original = segments(alone);
  const AIRealMatrix m = MatrixScaleAbout({1, 2}, -2, -2);
  test::TransformSpy spy;
  ASSERT_EQ(TransformSelectedArt(m, kTransformObjects | kTransformFillGradients), kNoErr);
  const std::vector<test::SpyCall> calls = Plan().calls("TransformArt");
  ASSERT_EQ(calls.size(), 2u);
  for (const test::SpyCall& c : calls) {
    // Unlike TransformArtTree's fixed options, the selection transform passes on the flags it was
    // given.
    EXPECT_EQ(c.first, 3);  // options as given
    EXPECT_EQ(c.real, 1);
  }
  expectMoved(inGroup, original, m);
  expectMoved(alone, original, m);
  expectMoved(unselected, original, MatrixIdentity());
}

TEST_F(ArtTransformTest, SelectionTransformRefusesWithoutSelectionOrFiniteMatrix) {
  const ArtId path = add(ArtType::Path);
  const std::vector<AIPathSegment> original = segments(path);
  test::TransformSpy spy;
  // With nothing selected, the call gives kNoSelectionErr before any transform.
  EXPECT_EQ(TransformSelectedArt(MatrixTranslate(5, 5), kTransformObjects), kNoSelectionErr);
  doc().edit(path)->userAttr = kArtSelected;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN in the matrix is refused with kBadParameterErr even with a selection, and no
  // TransformArt call is made.
  EXPECT_EQ(TransformSelectedArt(AIRealMatrix{1, 0, 0, 1, nan, 0}, kTransformObjects), kBadParameterErr);
  EXPECT_TRUE(Plan().calls("TransformArt").empty());
  expectMoved(path, original, MatrixIdentity());
}

TEST_F(ArtTransformTest, SelectionTransformThatWouldOverflowMovesNothing) {
  // The second path lies far out: scaling it by 1e10 leaves the number
  // range, so the first, which would stay finite, must not move either.
  const ArtId near = add(ArtType::Path);
  const ArtId far = add(ArtType::Path);
  doc().edit(far)->segments = {Corner(1e300, 0), Corner(1e300, 10)};
  for (ArtId art : {near, far}) doc().edit(art)->userAttr = kArtSelected;
  const std::vector<AIPathSegment> nearBefore = segments(near);
  const std::vector<AIPathSegment> farBefore = segments(far);
  test::TransformSpy spy;
  // 1e300 scaled by 1e10 is 1e310, past the largest double (about 1.8e308), so the whole call is
  // refused up front.
  EXPECT_EQ(TransformSelectedArt(MatrixScale(1e10, 1e10), kTransformObjects), kBadParameterErr);
  // The check happens before any host call, which is why the near path, whose result would be
  // finite, stays put too.
  EXPECT_TRUE(Plan().calls("TransformArt").empty());
  expectMoved(near, nearBefore, MatrixIdentity());
  expectMoved(far, farBefore, MatrixIdentity());
}

}  // namespace
}  // namespace qm
