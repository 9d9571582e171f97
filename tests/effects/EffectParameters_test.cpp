// Records and instance dictionaries: presence rules, interpolation, scaling.
#include "effects/framework/EffectParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace qm {
namespace {

// This builds a dictionary from a record with only these lengths and flags changed, written with
// preview off. A write failure is reported by EXPECT but the dictionary is still returned.
MemoryParameterSet SmartRoundSet(double n, double u, bool nOn = true, bool uOn = true) {
  MemoryParameterSet d;
  SmartRoundParams r;
  r.nLength = n;
  r.uLength = u;
  r.nLength_f = nOn;
  r.uLength_f = uOn;
  EXPECT_EQ(WriteSmartRound(d, r, false), kNoErr);
  return d;
}

// A dictionary missing the first key is read as absent: the read returns false and the record
// keeps its values, 11 and 3 here.
TEST(EffectDictionary, ADictionaryWithoutTheFirstKeyLeavesTheRecord) {
  MemoryParameterSet empty;
  SmartRoundParams s;
  s.nLength = 11;
  EXPECT_FALSE(ReadSmartRound(empty, s));
  EXPECT_EQ(s.nLength, 11);
  BlowParams b;
  b.density = 3;
  EXPECT_FALSE(ReadBlow(empty, b));
  EXPECT_EQ(b.density, 3);
}

TEST(EffectDictionary, EveryRecordComesBackFromItsDictionary) {
  SmartRoundParams s;
  s.nLength = 1.5;
  s.uLength = 0.25;
  s.uniteCompPath_f = 1;
  s.uLength_f = 0;
  s.constantRatio_f = 1;
  s.curvatureConstraint_f = 0;
  s.effectiveAngle = 1.2;
  s.spinDelta = 2;
  // selectedCornersOnly is never written, so reading it back gives 0 while every other field
  // survives the round trip.
  s.selectedCornersOnly = 1;  // never in a dictionary
  MemoryParameterSet d;
  ASSERT_EQ(WriteSmartRound(d, s, true), kNoErr);
  // Writing with preview true puts preview_f into the dictionary as true.
  EXPECT_EQ(d.Boolean(kPreviewKey), true);
  SmartRoundParams back;
  ASSERT_TRUE(ReadSmartRound(d, back));
  EXPECT_EQ(back.selectedCornersOnly, 0);
  EXPECT_EQ(back.nLength, s.nLength);
  EXPECT_EQ(back.uLength, s.uLength);
  EXPECT_EQ(back.uniteCompPath_f, 1);
  EXPECT_EQ(back.nLength_f, 1);
  EXPECT_EQ(back.uLength_f, 0);
  EXPECT_EQ(back.constantRatio_f, 1);
  EXPECT_EQ(back.curvatureConstraint_f, 0);
  EXPECT_EQ(back.effectiveAngle, 1.2);
  EXPECT_EQ(back.spinDelta, 2);

  OffsetRoundParams o;
  o.uniteCompPath_f = 0;
  o.shrink = -1;
  o.shrinkRnd_f = 1;
  o.uLenUneven = 0.25;
  MemoryParameterSet od;
  ASSERT_EQ(WriteOffsetRound(od, o, false), kNoErr);
  // Stored inverted: the dictionary says whether the members interfere.
  EXPECT_EQ(od.Boolean("interference_f"), true);
  OffsetRoundParams oback;
  // oback starts with unite on to prove the read overwrites it: unite 0 is stored as
  // interference_f true.
  oback.uniteCompPath_f = 1;
  ASSERT_TRUE(ReadOffsetRound(od, oback));
  EXPECT_EQ(oback.uniteCompPath_f, 0);
  EXPECT_EQ(oback.shrink, -1);
  EXPECT_EQ(oback.shrinkRnd_f, 1);
  EXPECT_EQ(oback.uLenUneven, 0.25);
}

TEST(EffectDictionary, SmartRoundFillsWhatOlderDictionariesLack) {
  MemoryParameterSet d;
  d.SetReal("nLength", 4);
  d.SetReal("uLength", 2);
  d.SetReal("effectiveAngle", 3);
  SmartRoundParams r;
  // The record starts away from the defaults, so each flag missing from the dictionary must be
  // reset: both length flags to 1, unite to 0, curvature constraint to 1, ratio to 0, and
  // spinDelta to 0.
  r.nLength_f = r.uLength_f = 0;
  r.uniteCompPath_f = 1;
  r.curvatureConstraint_f = 0;
  r.constantRatio_f = 1;
  r.spinDelta = 2;
  ASSERT_TRUE(ReadSmartRound(d, r));
  EXPECT_EQ(r.nLength_f, 1);
  EXPECT_EQ(r.uLength_f, 1);
  EXPECT_EQ(r.uniteCompPath_f, 0);
  EXPECT_EQ(r.curvatureConstraint_f, 1);
  EXPECT_EQ(r.constantRatio_f, 0);
  EXPECT_EQ(r.spinDelta, 0);
}

TEST(EffectInterpolation, LengthsFadeToAnEmptySideAndFlagsStay) {
  const MemoryParameterSet full = SmartRoundSet(8, 4);
  const MemoryParameterSet empty;
  // t weights the first set. Toward an empty side the lengths fade linearly: 8 × 0.5 = 4, 8 × 0.25
  // = 2, and t = 0 takes all of the second set.
  const struct {
    const char* name;
    const MemoryParameterSet* first;
    const MemoryParameterSet* second;
    double t;
    double n, u;
  } cases[] = {
      {"half way from nothing", &full, &empty, 0.5, 4, 2},
      {"all of the first", &full, &empty, 1.0, 8, 4},
      {"all of the second", &empty, &full, 0.0, 8, 4},
      {"a quarter of the first", &full, &empty, 0.25, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryParameterSet out;
    ASSERT_EQ(InterpolateSmartRound(*c.first, *c.second, c.t, out), kNoErr);
    EXPECT_DOUBLE_EQ(*out.Real("nLength"), c.n);
    EXPECT_DOUBLE_EQ(*out.Real("uLength"), c.u);
    EXPECT_EQ(out.Boolean("nLength_f"), true);
    EXPECT_EQ(out.Boolean("uLength_f"), true);
    // The empty side takes the other's angle: it does not swing.
    EXPECT_DOUBLE_EQ(*out.Real("effectiveAngle"), 170.0 * std::numbers::pi / 180.0);
    EXPECT_FALSE(out.Has("spinDelta"));
    EXPECT_FALSE(out.Has(kPreviewKey));
  }
  MemoryParameterSet none;
  // Two empty sides give no error and an empty output.
  EXPECT_EQ(InterpolateSmartRound(empty, empty, 0.5, none), kNoErr);
  EXPECT_TRUE(none.entries().empty());
}

TEST(EffectInterpolation, ASideWithItsFlagOffCountsZero) {
  const MemoryParameterSet a = SmartRoundSet(8, 4, true, false);
  const MemoryParameterSet b = SmartRoundSet(2, 6, false, false);
  MemoryParameterSet out;
  ASSERT_EQ(InterpolateSmartRound(a, b, 0.5, out), kNoErr);
  // A side whose flag is off counts as 0. With both uLength flags off, the output flag is false
  // and the length is 0.
  EXPECT_DOUBLE_EQ(*out.Real("nLength"), 4);  // (8 + 0) / 2
  EXPECT_EQ(out.Boolean("uLength_f"), false);
  EXPECT_DOUBLE_EQ(*out.Real("uLength"), 0);
}

TEST(EffectInterpolation, BlowFadesHeadsAndTailsFromAnEmptySide) {
  MemoryParameterSet a;
  BlowParams r;
  r.headSize = 10;
  r.tailSize = 20;
  r.density = 6;
  ASSERT_EQ(WriteBlow(a, r, false), kNoErr);
  MemoryParameterSet out;
  // Head and tail sizes fade toward the empty side (10 → 5, 20 → 10), but density keeps the filled
  // side's 6.
  ASSERT_EQ(InterpolateBlow(a, MemoryParameterSet{}, 0.5, out), kNoErr);
  EXPECT_DOUBLE_EQ(*out.Real("headSize"), 5);
  EXPECT_DOUBLE_EQ(*out.Real("tailSize"), 10);
  EXPECT_DOUBLE_EQ(*out.Real("density"), 6);
}

TEST(EffectScaling, LengthsGrowAndDensityThins) {
  MemoryParameterSet s = SmartRoundSet(3, 1.5);
  // Lengths are multiplied by the factor: 3 → 6 and 1.5 → 3. Offset round's factory lengths and
  // shrink -1 double in the same way.
  ASSERT_EQ(ScaleSmartRound(s, 2), kNoErr);
  EXPECT_DOUBLE_EQ(*s.Real("nLength"), 6);
  EXPECT_DOUBLE_EQ(*s.Real("uLength"), 3);

  MemoryParameterSet o;
  OffsetRoundParams op;
  op.shrink = -1;
  ASSERT_EQ(WriteOffsetRound(o, op, false), kNoErr);
  ASSERT_EQ(ScaleOffsetRound(o, 2), kNoErr);
  EXPECT_DOUBLE_EQ(*o.Real("nLength"), 0.72);
  EXPECT_DOUBLE_EQ(*o.Real("uLength"), 5.04);
  EXPECT_DOUBLE_EQ(*o.Real("shrink"), -2);

  MemoryParameterSet b;
  ASSERT_EQ(WriteBlow(b, BlowParams{}, false), kNoErr);
  ASSERT_EQ(ScaleBlow(b, 2), kNoErr);
  EXPECT_DOUBLE_EQ(*b.Real("density"), 6);
  EXPECT_DOUBLE_EQ(*b.Real("headSize"), 50);
  EXPECT_DOUBLE_EQ(*b.Real("tailSize"), 50);

  // A dictionary without parameters is written as zeros.
  MemoryParameterSet empty;
  // Scaling an empty dictionary succeeds and writes zeros, so nLength reads 0.
  ASSERT_EQ(ScaleSmartRound(empty, 2), kNoErr);
  EXPECT_EQ(empty.Real("nLength"), 0.0);
}

TEST(EffectScaling, AFactorThatIsNoScaleChangesNothing) {
  // A zero, negative, infinite or NaN factor is refused with kBadParameterErr, and the comparison
  // with the copy shows the dictionary was not touched.
  for (double s : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(s);
    MemoryParameterSet b;
    ASSERT_EQ(WriteBlow(b, BlowParams{}, false), kNoErr);
    const MemoryParameterSet before = b;
    EXPECT_EQ(ScaleBlow(b, s), kBadParameterErr);
    EXPECT_TRUE(b == before);
  }
}

}  // namespace
}  // namespace qm
