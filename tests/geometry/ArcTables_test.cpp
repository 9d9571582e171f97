#include "geometry/ArcTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/Geometry.h"

namespace qm {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double Degrees(double deg) { return deg / kDegreesPerRadian; }

// Handle-table rows the tests name, as printed.
constexpr double kA45 = 0.49999963786799856, kB45 = 0.4633880925203808;
constexpr double kA60 = 0.6701372190579933, kB60 = 0.6251738233607008;
constexpr double kA5 = 0.05317256603839179, kB5 = 0.05220241440648013;

// ---- ArcTableFactor

TEST(ArcTableFactor, ExactRowValues) {
  struct Case {
    const char* name;
    double degrees, expected;
  } cases[] = {
      {"0", 0, 0.0},
      {"5", 5, 0.026337860466194254},
      {"45", 45, 0.23957530607396763},
      {"90", 90, 0.5000003621320015},
      {"135", 135, 0.806302835059013},
      {"175", 175, 1.1555411266071418},
      // 180 degrees falls in the last interval with w = 1.
      {"180", 180, 1.207118501179102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows whose degrees survive the trip through radians exactly are hit
    // exactly; the others land within an ulp of the row on either side.
    const double factor = ArcTableFactor(Degrees(c.degrees));
    if (c.degrees == 0 || c.degrees == 45 || c.degrees == 90 || c.degrees == 135 || c.degrees == 180) {
      EXPECT_EQ(factor, c.expected);
    } else {
      EXPECT_NEAR(factor, c.expected, 1e-15);
    }
  }
}

TEST(ArcTableFactor, QuarterArcDirectionLine) {
  const double r = 40;
  EXPECT_DOUBLE_EQ(ArcTableFactor(kPi / 2) * r * kArcTableScale, 0.5000003621320015 * 1.1045696 * 40);
}

TEST(ArcTableFactor, InterpolatesLinearlyBetweenRows) {
  EXPECT_NEAR(ArcTableFactor(Degrees(92.5)), (0.5000003621320015 + 0.5314721679828958) / 2, 1e-15);
  EXPECT_NEAR(ArcTableFactor(Degrees(1)), 0.2 * 0.026337860466194254, 1e-15);
  EXPECT_NEAR(ArcTableFactor(Degrees(179)), 0.2 * 1.1555411266071418 + 0.8 * 1.207118501179102, 1e-15);
}

TEST(ArcTableFactor, FollowsTheCircleHandleLength) {
  // The table is close to (4/3) tan(theta / 4) / scale everywhere: a typo in
  // a leading digit of any row, or a row out of place, shows here.
  for (double deg = 0; deg <= 180; deg += 2.5) {
    SCOPED_TRACE(deg);
    const double circle = 4.0 / 3.0 * std::tan(Degrees(deg) / 4) / kArcTableScale;
    EXPECT_NEAR(ArcTableFactor(Degrees(deg)), circle, 3e-3 * circle + 1e-12);
  }
}

TEST(ArcTableFactor, IncreasesWithTheAngle) {
  double previous = -1;
  for (double deg = 0; deg <= 200; deg += 0.5) {
    SCOPED_TRACE(deg);
    const double factor = ArcTableFactor(Degrees(deg));
    EXPECT_GT(factor, previous);
    previous = factor;
  }
}

TEST(ArcTableFactor, AnglesOutsideTheTable) {
  // Negative angles use their magnitude.
  for (double deg : {3.0, 45.0, 117.5, 180.0}) {
    SCOPED_TRACE(deg);
    EXPECT_EQ(ArcTableFactor(Degrees(-deg)), ArcTableFactor(Degrees(deg)));
  }
  // Past 180 degrees the last interval is extended.
  EXPECT_NEAR(ArcTableFactor(Degrees(185)), 2 * 1.207118501179102 - 1.1555411266071418, 1e-14);
  EXPECT_TRUE(std::isfinite(ArcTableFactor(1e300)));
  EXPECT_EQ(ArcTableFactor(kNaN), 0);
  EXPECT_EQ(ArcTableFactor(kInf), 0);
  EXPECT_EQ(ArcTableFactor(-kInf), 0);
  EXPECT_EQ(ArcTableFactor(std::numeric_limits<double>::max()), 0);
}

// ---- ArcHandleLength

TEST(ArcHandleLength, OneAndTwoSegmentRules) {
  const double r = 25;
  struct Case {
    const char* name;
    double sweepDegrees;
    ArcHandleRole role;
    double expected;
  } cases[] = {
      {"quarter circle, one segment", 90, ArcHandleRole::Outer, kKappa * r},
      {"half circle, outer handles use the 90 degree row", 180, ArcHandleRole::Outer, kKappa * r},
      {"half circle, middle handles use the 90 degree row", 180, ArcHandleRole::Middle, kKappa * r},
      {"45 degrees, one segment uses the column average", 45, ArcHandleRole::Outer, kKappa * r * (kA45 + kB45) / 2},
      {"120 degrees, outer handles use column B at 60", 120, ArcHandleRole::Outer, kKappa * r * kB60},
      {"120 degrees, middle handles use column A at 60", 120, ArcHandleRole::Middle, kKappa * r * kA60},
      {"zero sweep", 0, ArcHandleRole::Outer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(ArcHandleLength(Degrees(c.sweepDegrees), r, c.role), c.expected);
  }
}

TEST(ArcHandleLength, InterpolatesBetweenRows) {
  // 2.5 degrees is halfway between the rows 0 and 5.
  EXPECT_NEAR(ArcHandleLength(Degrees(2.5), 1, ArcHandleRole::Outer), kKappa * (kA5 + kB5) / 4, 1e-15);
  // 95 degrees: half sweep 47.5, halfway between the rows 45 and 50.
  EXPECT_NEAR(ArcHandleLength(Degrees(95), 1, ArcHandleRole::Outer), kKappa * (kB45 + 0.5164089252501608) / 2,
              1e-15);
  EXPECT_NEAR(ArcHandleLength(Degrees(95), 1, ArcHandleRole::Middle), kKappa * (kA45 + 0.5568188731610937) / 2,
              1e-15);
}

TEST(ArcHandleLength, RoleDoesNotMatterForOneSegment) {
  for (double deg : {1.0, 30.0, 77.7, 90.0}) {
    SCOPED_TRACE(deg);
    EXPECT_EQ(ArcHandleLength(Degrees(deg), 3, ArcHandleRole::Outer),
              ArcHandleLength(Degrees(deg), 3, ArcHandleRole::Middle));
  }
}

TEST(ArcHandleLength, ProportionalToRadius) {
  for (double deg : {10.0, 90.0, 150.0}) {
    SCOPED_TRACE(deg);
    EXPECT_DOUBLE_EQ(ArcHandleLength(Degrees(deg), 30, ArcHandleRole::Outer),
                     3 * ArcHandleLength(Degrees(deg), 10, ArcHandleRole::Outer));
  }
}

TEST(ArcHandleLength, SegmentCountSwitchesAbove90Degrees) {
  EXPECT_EQ(ArcSegmentCount(kPi / 2), 1);
  // A right angle's sweep computed from rotated directions lands a few ulps
  // off; it still is a quarter arc.
  EXPECT_EQ(ArcSegmentCount(std::nextafter(kPi / 2, 4.0)), 1);
  EXPECT_EQ(ArcSegmentCount(kPi / 2 + 1e-6), 2);
  EXPECT_EQ(ArcSegmentCount(-kPi / 2), 1);
  EXPECT_EQ(ArcSegmentCount(kPi), 2);
}

TEST(ArcHandleLength, SweepsOutsideTheTable) {
  const ArcHandleRole roles[] = {ArcHandleRole::Outer, ArcHandleRole::Middle};
  for (ArcHandleRole role : roles) {
    SCOPED_TRACE(role == ArcHandleRole::Outer ? "outer" : "middle");
    // The direction of the arc does not change its handles.
    for (double deg : {20.0, 90.0, 135.0, 180.0}) {
      SCOPED_TRACE(deg);
      EXPECT_EQ(ArcHandleLength(Degrees(-deg), 10, role), ArcHandleLength(Degrees(deg), 10, role));
    }
    // More than two segments can cover is taken as a half circle.
    EXPECT_EQ(ArcHandleLength(Degrees(270), 10, role), ArcHandleLength(kPi, 10, role));
    EXPECT_EQ(ArcHandleLength(1e300, 10, role), ArcHandleLength(kPi, 10, role));
    EXPECT_EQ(ArcHandleLength(kInf, 10, role), ArcHandleLength(kPi, 10, role));
    EXPECT_EQ(ArcHandleLength(kNaN, 10, role), 0);
  }
}

}  // namespace
}  // namespace qm
