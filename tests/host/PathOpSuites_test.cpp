// The path operation services as the plug-in calls them: pathfinder, art
// converter, art style, paint style and Bezier measures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "QMBasicSuite.h"
#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "pathops/PathOps.h"
#include "pathops/SelectionOps.h"
#include "support/HostSession.h"

namespace {

using quillhost::ArtId;
using quillhost::ArtType;

constexpr double kPi = std::numbers::pi;
// Handle length per unit radius for a circle drawn as four cubics; circle() and the quarter-circle
// case scale it by the radius.
constexpr double kKappa = 0.5522847498307936;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// SetUp acquires six host suites through the current basic suite and records each one. TearDown
// releases every recorded suite before the base session tears down.
class PathOpSuitesTest : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    acquire(kAIPathfinderSuite, kAIPathfinderSuiteVersion, pathfinder_);
    acquire(kAIArtConverterSuite, kAIArtConverterSuiteVersion, converter_);
    acquire(kAIArtStyleSuite, kAIArtStyleSuiteVersion, artStyle_);
    acquire(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, paintStyle_);
    acquire(kAIRealBezierSuite, kAIRealBezierSuiteVersion, bezier_);
    acquire(kAIActionManagerSuite, kAIActionManagerSuiteVersion, actions_);
  }
  void TearDown() override {
    for (const auto& [name, version] : acquired_) qm::CurrentBasicSuite()->ReleaseSuite(name, version);
    HostSession::TearDown();
  }

  // On an acquire error the ASSERT returns from this helper before out is set or the pair is
  // recorded, so TearDown releases only what was acquired.
  template <typename Suite>
  void acquire(const char* name, int32_t version, const Suite*& out) {
    const void* table = nullptr;
    ASSERT_EQ(qm::CurrentBasicSuite()->AcquireSuite(name, version, &table), qm::kNoErr) << name;
    out = static_cast<const Suite*>(table);
    acquired_.push_back({name, version});
  }

  // Anchors go right, top, left and bottom of the centre, with handles k = kKappa * r along each
  // tangent. That order turns opposite to square(), so its signed area has the other sign and
  // callers take its absolute value.
  ArtId circle(double cx, double cy, double r) {
    const double k = kKappa * r;
    return addPath(std::vector<AIPathSegment>{Smooth({cx + r, cy}, {cx + r, cy - k}, {cx + r, cy + k}),
                                              Smooth({cx, cy + r}, {cx + k, cy + r}, {cx - k, cy + r}),
                                              Smooth({cx - r, cy}, {cx - r, cy + k}, {cx - r, cy - k}),
                                              Smooth({cx, cy - r}, {cx - k, cy - r}, {cx + k, cy - r})},
                   true);
  }
  // Corners go up the left side, across the top and down the right.
  ArtId square(double x, double y, double size) {
    return addPath(std::vector<AIRealPoint>{{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}}, true);
  }
  // The group is made above the last member, and each member is then moved inside on top in list
  // order, so the last one listed ends up frontmost.
  ArtId group(const std::vector<ArtId>& members) {
    const ArtId g = *doc().newArt(ArtType::Group, kPlaceAbove, members.back());
    for (const ArtId m : members) doc().reorder(m, kPlaceInsideOnTop, g);
    return g;
  }
  // Every call gets the same option values and flags; only the art list and its count change. The
  // refusal test spoils one option value to NaN.
  AIPathfinderData data(AIArtHandle* art, int32_t count) {
    AIPathfinderData d{};
    const double values[7] = {10.0, 0.5, 0.25, 1.0, 0.4, 1.0, 0.05};
    for (int i = 0; i < 7; ++i) d.options.values[i] = values[i];
    d.options.removeRedundantPoints = 1;
    d.options.extractUnpaintedArtwork = 1;
    d.options.flags = 0x50000;
    d.art = art;
    d.artCount = count;
    return d;
  }

  const AIPathfinderSuite* pathfinder_ = nullptr;
  const AIArtConverterSuite* converter_ = nullptr;
  const AIArtStyleSuite* artStyle_ = nullptr;
  const AIPaintStyleSuite* paintStyle_ = nullptr;
  const AIRealBezierSuite* bezier_ = nullptr;
  const AIActionManagerSuite* actions_ = nullptr;

 private:
  // Name and version of each suite acquired so far, for TearDown to release.
  std::vector<std::pair<const char*, int32_t>> acquired_;
};

// A circle with a square in front, in a group: the three operations' areas
// meet inclusion-exclusion, and the result takes the operands' place.
TEST_F(PathOpSuitesTest, PathfinderOnAGroupReplacesItsContent) {
  struct Case {
    const char* name;
    // Points to the suite member that holds the operation's function pointer, so one loop can call
    // Unite, Crop or MinusFront through (pathfinder_->*c.op).
    ASErr (*AIPathfinderSuite::*op)(AIPathfinderData*);
    ArtType type;
  };
  const Case cases[] = {
      {"unite", &AIPathfinderSuite::Unite, ArtType::Path},
      {"crop", &AIPathfinderSuite::Crop, ArtType::Path},
      {"minus front", &AIPathfinderSuite::MinusFront, ArtType::CompoundPath},
  };
  double disc = 0;
  std::vector<double> areas;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Disposes of all top-level art so that each case starts from an empty page.
    for (const ArtId id : doc().topLevelArt()) doc().dispose(id);
    const ArtId circleArt = circle(0, 0, 50);
    // This is the area of the four-cubic circle, not pi r squared, so the checks below compare
    // like with like.
    disc = std::abs(*quillhost::ArtSignedArea(doc(), circleArt));
    // The square's sides at +-40 lie inside the radius of 50, while its corners, about 56.6 from
    // the centre, lie outside. The circle therefore keeps four caps beyond the square.
    const ArtId g = group({circleArt, square(-40, -40, 80)});
    AIArtHandle list[] = {handle(g)};
    AIPathfinderData d = data(list, 1);
    ASSERT_EQ((pathfinder_->*c.op)(&d), qm::kNoErr);
    ASSERT_TRUE(doc().exists(g));
    const auto members = quillhost::PathLikeArt(doc(), g);
    ASSERT_EQ(members.size(), 1u);
    // Unite and crop each leave one contour. Minus front leaves the four caps, hence a compound
    // path.
    EXPECT_EQ(doc().find(members.front())->type, c.type);
    areas.push_back(*quillhost::ArtSignedArea(doc(), members.front()));
    EXPECT_GT(areas.back(), 0) << "outer contours run clockwise";
  }
  const double square = 80 * 80;
  // By inclusion-exclusion, union plus the crop's overlap equals circle plus square, and circle
  // minus square plus the overlap equals the circle. The tolerance is 1e-9 of the square's 6400.
  EXPECT_NEAR(areas[0] + areas[1], disc + square, 1e-9 * square);
  EXPECT_NEAR(areas[2] + areas[1], disc, 1e-9 * square);
}

TEST_F(PathOpSuitesTest, PathfinderReportsNothingLeftAndRefusesBadData) {
  const ArtId small = square(0, 0, 10);
  const ArtId far = square(100, 100, 10);
  const ArtId g = group({small, far});
  AIArtHandle list[] = {handle(g)};
  // One option value is set to NaN and must be refused before any art is touched.
  AIPathfinderData bad = data(list, 1);
  bad.options.values[3] = kNaN;
  const std::vector<ArtId> before = doc().allArt();
  EXPECT_EQ(pathfinder_->Unite(&bad), qm::kBadParameterErr);
  AIPathfinderData none = data(list, 0);
  EXPECT_EQ(pathfinder_->Unite(&none), qm::kBadParameterErr);
  EXPECT_EQ(pathfinder_->Unite(nullptr), qm::kBadParameterErr);
  // A handle the document never issued must come back as bad art.
  AIArtHandle stale[] = {reinterpret_cast<AIArtHandle>(static_cast<std::uintptr_t>(0xdeadbeef))};
  AIPathfinderData foreign = data(stale, 1);
  EXPECT_EQ(pathfinder_->Crop(&foreign), qm::kBadArtErr);
  // None of the refused calls changed the document.
  EXPECT_EQ(doc().allArt(), before);
  // Two squares apart: the front one crops the other away, and the group
  // it leaves empty goes with it.
  AIPathfinderData d = data(list, 1);
  // The squares at 0,0 and 100,100 are 10 wide and do not overlap, so nothing survives the crop,
  // and the call reports kNothingLeftErr rather than kNoErr.
  EXPECT_EQ(pathfinder_->Crop(&d), qm::kNothingLeftErr);
  EXPECT_FALSE(doc().exists(g));
}

TEST_F(PathOpSuitesTest, StrokeAlignmentAndTheOutlineOfAnInsideStroke) {
  const ArtId disc = circle(100, 100, 50);
  AIPathStyle style = doc().find(disc)->style;
  style.fillPaint = 0;
  style.strokePaint = 1;
  style.strokeWidth = 10;
  style.join = kRoundJoin;
  doc().edit(disc)->style = style;
  int32_t alignment = -1;
  ASSERT_EQ(paintStyle_->SetStrokeAlignment(handle(disc), kStrokeInside), qm::kNoErr);
  ASSERT_EQ(paintStyle_->GetStrokeAlignment(handle(disc), &alignment), qm::kNoErr);
  EXPECT_EQ(alignment, kStrokeInside);
  // Alignment value 3 is outside the accepted set, and a null out-pointer is refused.
  EXPECT_EQ(paintStyle_->SetStrokeAlignment(handle(disc), 3), qm::kBadParameterErr);
  EXPECT_EQ(paintStyle_->GetStrokeAlignment(handle(disc), nullptr), qm::kBadParameterErr);

  AIArtHandle result = nullptr;
  // With the stroke inside, the whole 10 pt band lies within the circle, from radius 40 to 50, so
  // the outline is a ring of two contours.
  ASSERT_EQ(artStyle_->OutlineStroke(handle(disc), &result), qm::kNoErr);
  const ArtId outline = id(result);
  ASSERT_EQ(doc().find(outline)->type, ArtType::CompoundPath);
  const auto paths = doc().find(outline)->children;
  ASSERT_EQ(paths.size(), 2u);
  // The outer contour is the circle itself, the inner one 10 pt inside.
  const auto outer = segments(paths[0]);
  EXPECT_EQ(outer.size(), 4u);
  EXPECT_NEAR(std::abs(*quillhost::ArtSignedArea(doc(), paths[0])), std::abs(*quillhost::ArtSignedArea(doc(), disc)),
              1e-9);
  // The inner contour is an offset of the cubics, so its area is held to 0.1 % of pi x 40 x 40,
  // about 5027, rather than to 1e-9.
  EXPECT_NEAR(std::abs(*quillhost::ArtSignedArea(doc(), paths[1])), kPi * 40 * 40, kPi * 40 * 40 * 1e-3);
  // The outline is made beside the source art, which stays in the document.
  EXPECT_TRUE(doc().exists(disc));
  EXPECT_EQ(artStyle_->Reserved[0](), qm::kNotImplementedErr);
}

TEST_F(PathOpSuitesTest, ConverterRefusesWhatItCannotOutline) {
  const ArtId filled = square(0, 0, 10);  // the default style: fill, no stroke
  const ArtId thin = square(20, 0, 10);
  AIPathStyle zero = doc().find(thin)->style;
  zero.strokePaint = 1;
  zero.strokeWidth = 0;
  doc().edit(thin)->style = zero;
  // A NaN point with a real 2 pt stroke: the style asks for an outline that the geometry cannot
  // give.
  const ArtId broken = addPath(std::vector<AIRealPoint>{{0, 0}, {kNaN, 1}, {3, 3}}, true);
  AIPathStyle stroked = zero;
  stroked.strokeWidth = 2;
  doc().edit(broken)->style = stroked;
  const std::vector<ArtId> before = doc().allArt();
  AIArtHandle result = nullptr;
  // Refused in turn: no stroke to outline, a zero-width stroke, a NaN anchor, and a null result
  // pointer.
  EXPECT_EQ(converter_->OutlineStroke(handle(filled), kPlaceAbove, handle(filled), 1, &result), qm::kBadParameterErr);
  EXPECT_EQ(converter_->OutlineStroke(handle(thin), kPlaceAbove, handle(thin), 1, &result), qm::kBadParameterErr);
  EXPECT_EQ(converter_->OutlineStroke(handle(broken), kPlaceAbove, handle(broken), 1, &result), qm::kBadParameterErr);
  EXPECT_EQ(converter_->OutlineStroke(handle(filled), kPlaceAbove, handle(filled), 1, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(converter_->ExpandInPlace(handle(broken), 1), qm::kBadParameterErr);
  EXPECT_EQ(doc().allArt(), before);
  // No refused call wrote the result pointer.
  EXPECT_EQ(result, nullptr);
  AIArtHandle same = handle(filled);
  // Plain path art needs no conversion, so the call succeeds and hands back the same handle.
  EXPECT_EQ(converter_->ConvertToPaths(&same), qm::kNoErr);
  EXPECT_EQ(same, handle(filled));
}

// The offset path command as the offset round effect plays it: the new art
// from the selection, left selected, so that the next offset chains.
TEST_F(PathOpSuitesTest, TheOffsetPathActionChainsThroughTheSelection) {
  const ArtId box = square(0, 0, 100);
  // Builds a parameter block with the offset, join and miter limit, plays the offset event without
  // a dialog, and deletes the block whatever the outcome. It returns the play error.
  const auto play = [&](double offset, int32_t join, double limit) {
    AIActionParamValueRef block = nullptr;
    EXPECT_EQ(actions_->NewActionParamValue(&block), qm::kNoErr);
    actions_->SetUnitReal(block, qm::FourCharCode("ofst"), qm::FourCharCode("#Pxl"), offset);
    actions_->SetEnumerated(block, qm::FourCharCode("jntp"), "Join", join);
    actions_->SetReal(block, qm::FourCharCode("mitr"), limit);
    const ASErr err = actions_->PlayActionEvent("ai_plugin_offset", kDialogOff, block);
    EXPECT_EQ(actions_->DeleteActionParamValue(block), qm::kNoErr);
    return err;
  };
  // The inset by 10 works on the selected 100 square. Insetting a square gives a square for any
  // join, so the result is exactly 80 x 80.
  ASSERT_EQ(play(-10, 2, 4), qm::kNoErr);
  // This play acts on the inset square the first one left selected, not on the box, and grows it
  // by 20. The sides alone add 4 x 80 x 20 = 6400 to its 6400, already above the box's 10000 for
  // any join.
  ASSERT_EQ(play(20, 0, 4), qm::kNoErr);
  const auto top = doc().topLevelArt();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(quillhost::SelectedPathArt(doc()), std::vector<ArtId>{top[2]});
  EXPECT_NEAR(*quillhost::ArtSignedArea(doc(), top[1]), 80 * 80, 1e-9);
  EXPECT_GT(*quillhost::ArtSignedArea(doc(), top[2]), 100 * 100);
  EXPECT_TRUE(doc().exists(box));

  // Bad blocks and events change nothing.
  const std::vector<ArtId> before = doc().allArt();
  // Join 7, a miter limit under 1 and a NaN offset are each refused.
  EXPECT_EQ(play(5, 7, 4), qm::kBadParameterErr);
  EXPECT_EQ(play(5, 2, 0.5), qm::kBadParameterErr);
  EXPECT_EQ(play(kNaN, 2, 4), qm::kBadParameterErr);
  AIActionParamValueRef empty = nullptr;
  ASSERT_EQ(actions_->NewActionParamValue(&empty), qm::kNoErr);
  // A block with no parameters, and an event name the host does not know, are refused too.
  EXPECT_EQ(actions_->PlayActionEvent("ai_plugin_offset", kDialogOff, empty), qm::kBadParameterErr);
  EXPECT_EQ(actions_->PlayActionEvent("ai_plugin_unknown", kDialogOff, empty), qm::kBadParameterErr);
  EXPECT_EQ(actions_->DeleteActionParamValue(empty), qm::kNoErr);
  // Deleting the same block twice is refused the second time, and a deleted block takes no further
  // values.
  EXPECT_EQ(actions_->DeleteActionParamValue(empty), qm::kBadParameterErr);
  EXPECT_EQ(actions_->SetReal(empty, qm::FourCharCode("mitr"), 4), qm::kBadParameterErr);
  EXPECT_EQ(doc().allArt(), before);
}

// ---- Bezier measures

// A fine reference length: composite Simpson's rule on 200000 intervals.
double ReferenceLength(const AIRealBezier& b) {
  // The speed |B'(t)| comes from the derivative of the cubic in Bernstein form, taken in each
  // coordinate.
  const auto speed = [&](double t) {
    const double m = 1 - t;
    const double x = 3 * m * m * (b.p1.h - b.p0.h) + 6 * m * t * (b.p2.h - b.p1.h) + 3 * t * t * (b.p3.h - b.p2.h);
    const double y = 3 * m * m * (b.p1.v - b.p0.v) + 6 * m * t * (b.p2.v - b.p1.v) + 3 * t * t * (b.p3.v - b.p2.v);
    return std::hypot(x, y);
  };
  // n must be even for Simpson's rule. Odd interior samples weigh 4 and even ones 2, and the sum
  // times h/3 with h = 1/n is sum / (3n).
  const int n = 200000;
  double sum = speed(0) + speed(1);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * speed(static_cast<double>(i) / n);
  return sum / (3.0 * n);
}

TEST_F(PathOpSuitesTest, BezierLengthsAgainstClosedFormsAndAFineReference) {
  struct Case {
    const char* name;
    AIRealBezier b;
    double length;  // NaN: the fine reference
  };
  const double r = 100;
  // Uneven handles still lie on the diagonal to 30,30, so the length is 30 sqrt 2, about 42.43.
  // Retracted handles make a straight run from 5,5 to 8,9, a 3-4-5 triangle of length 5.
  const Case cases[] = {
      {"straight, even handles", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 30},
      {"straight, uneven handles", {{0, 0}, {1, 1}, {2, 2}, {30, 30}}, 30 * std::sqrt(2.0)},
      {"straight, retracted handles", {{5, 5}, {5, 5}, {8, 9}, {8, 9}}, 5},
      {"quarter circle's cubic", {{r, 0}, {r, kKappa * r}, {kKappa * r, r}, {0, r}}, std::nan("")},
      {"an S", {{0, 0}, {100, 200}, {-50, -100}, {60, 10}}, std::nan("")},
      {"a loop", {{0, 0}, {200, 100}, {-100, 100}, {100, 0}}, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double expected = std::isnan(c.length) ? ReferenceLength(c.b) : c.length;
    AIReal length = 0;
    ASSERT_EQ(bezier_->Length(&c.b, 0.001, &length), qm::kNoErr);
    // The tolerance is relative, 1e-9 of the expected length.
    EXPECT_NEAR(length, expected, 1e-9 * expected);
    // The parameter at half the length splits it in two equal lengths.
    AIReal t = -1;
    ASSERT_EQ(bezier_->TAtLength(&c.b, length / 2, 1e-9, &t), qm::kNoErr);
    AIRealBezier first{}, second{};
    ASSERT_EQ(bezier_->Divide(&c.b, t, &first, &second), qm::kNoErr);
    AIReal a = 0, b = 0;
    ASSERT_EQ(bezier_->Length(&first, 0.001, &a), qm::kNoErr);
    ASSERT_EQ(bezier_->Length(&second, 0.001, &b), qm::kNoErr);
    EXPECT_NEAR(a, length / 2, 2e-9 * length);
    EXPECT_NEAR(a + b, length, 2e-9 * length);
    // Exact equality: Divide gives both halves the same split point.
    EXPECT_EQ(first.p3.h, second.p0.h);
  }
  // The quarter circle's cubic is a hair longer than the quarter circle.
  const AIRealBezier quarter = cases[3].b;
  AIReal q = 0;
  ASSERT_EQ(bezier_->Length(&quarter, 0.001, &q), qm::kNoErr);
  // Half of pi times 100 is about 157.08, and the cubic may exceed it by at most 3e-4 of that.
  EXPECT_NEAR(q, kPi / 2 * r, kPi / 2 * r * 3e-4);
  // On a straight cubic with even handles the parameter is the fraction.
  AIReal t = 0;
  // Handles at thirds make the speed constant, so 7.5 of 30 falls at t = 0.25.
  ASSERT_EQ(bezier_->TAtLength(&cases[0].b, 7.5, 1e-12, &t), qm::kNoErr);
  EXPECT_NEAR(t, 0.25, 1e-12);
}

TEST_F(PathOpSuitesTest, BezierMeasuresRefuseBadInput) {
  AIRealBezier b{};
  const AIRealPoint p0{0, 0}, p1{1, 0}, p2{2, 1}, p3{3, 3}, bad{kNaN, 0};
  ASSERT_EQ(bezier_->Set(&b, &p0, &p1, &p2, &p3), qm::kNoErr);
  EXPECT_EQ(b.p2.v, 1);
  // A refused Set leaves b as it was, so p1.h is still 1 from the previous Set.
  EXPECT_EQ(bezier_->Set(&b, &p0, &bad, &p2, &p3), qm::kBadParameterErr);
  EXPECT_EQ(b.p1.h, 1);
  AIReal out = 42;
  // Refused in turn: zero or NaN tolerance, a NaN length, zero TAtLength tolerance, and Divide at
  // t = 1.5 with null outputs. Through all of them out keeps its 42.
  EXPECT_EQ(bezier_->Length(&b, 0, &out), qm::kBadParameterErr);
  EXPECT_EQ(bezier_->Length(&b, kNaN, &out), qm::kBadParameterErr);
  EXPECT_EQ(bezier_->TAtLength(&b, kNaN, 0.001, &out), qm::kBadParameterErr);
  EXPECT_EQ(bezier_->TAtLength(&b, 1, 0, &out), qm::kBadParameterErr);
  EXPECT_EQ(bezier_->Divide(&b, 1.5, nullptr, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(out, 42);
  // Lengths outside the curve clamp to its ends.
  ASSERT_EQ(bezier_->TAtLength(&b, -5, 0.001, &out), qm::kNoErr);
  EXPECT_EQ(out, 0);
  ASSERT_EQ(bezier_->TAtLength(&b, 1e9, 0.001, &out), qm::kNoErr);
  EXPECT_EQ(out, 1);
  // Tangents: a retracted handle points to the next distinct point; a
  // point has none.
  AIRealPoint start{}, end{};
  const AIRealBezier retracted{{0, 0}, {0, 0}, {3, 4}, {3, 4}};
  ASSERT_EQ(bezier_->Tangents(&retracted, &start, &end), qm::kNoErr);
  // The start handle is retracted, so the start tangent points to 3,4; divided by its length 5
  // that is 0.6, 0.8. The end tangent's vertical part is also 0.8.
  EXPECT_NEAR(start.h, 0.6, 1e-15);
  EXPECT_NEAR(end.v, 0.8, 1e-15);
  const AIRealBezier dot{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
  EXPECT_EQ(bezier_->Tangents(&dot, &start, &end), qm::kBadParameterErr);
  AIReal zero = -1;
  // Four equal points have no tangent, but they do have a length: zero.
  ASSERT_EQ(bezier_->Length(&dot, 0.001, &zero), qm::kNoErr);
  EXPECT_EQ(zero, 0);
}

// Found by fuzzing Blow: a curve whose speed overflows (a start anchor near
// the largest double, the rest at the origin) made every halving of the
// length quadrature NaN, so it halved down to the depth limit on every branch and
// never came back. Now such a length is refused at once.
TEST_F(PathOpSuitesTest, ALengthWhoseSpeedOverflowsIsRefusedAtOnce) {
  const AIRealBezier huge{{-5.486124068793689e307, 0}, {0, 0}, {0, 0}, {0, 0}};
  AIReal out = 42;
  EXPECT_EQ(bezier_->Length(&huge, 0.001, &out), qm::kBadParameterErr);
  EXPECT_EQ(bezier_->TAtLength(&huge, 1, 0.001, &out), qm::kBadParameterErr);
  EXPECT_EQ(out, 42);
  // Far out but within range is still measured.
  const AIRealBezier far{{0, 0}, {0, 0}, {-1e300, 0}, {-1e300, 0}};
  // From 0,0 to -1e300,0 with retracted handles the curve is a straight run of length 1e300,
  // checked to 1e-9 relative.
  ASSERT_EQ(bezier_->Length(&far, 0.001, &out), qm::kNoErr);
  EXPECT_NEAR(out, 1e300, 1e291);
}

}  // namespace
