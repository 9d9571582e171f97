// Matchers and printers for the host's point, segment and matrix records,
// so that a failing comparison shows coordinates and their differences.
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>

#include "QMTypes.h"

// Printers live beside the types (global namespace) for GoogleTest to find.
inline void PrintTo(const AIRealPoint& p, std::ostream* os) {
  *os << "(" << p.h << ", " << p.v << ")";
}

inline void PrintTo(const AIPathSegment& s, std::ostream* os) {
  *os << "{p ";
  PrintTo(s.p, os);
  *os << ", in ";
  PrintTo(s.in, os);
  *os << ", out ";
  PrintTo(s.out, os);
  *os << ", corner " << s.corner << "}";
}

inline void PrintTo(const AIRealMatrix& m, std::ostream* os) {
  *os << "[a " << m.a << ", b " << m.b << ", c " << m.c << ", d " << m.d << ", tx " << m.tx << ", ty " << m.ty << "]";
}

namespace qm::test {

inline bool Near(double actual, double expected, double tolerance) {
  return actual == expected || std::fabs(actual - expected) <= tolerance;
}

// Both coordinates within `tolerance` (points) of `expected`.
MATCHER_P2(PointNear, expected, tolerance,
           ::testing::PrintToString(expected) + " within " + ::testing::PrintToString(tolerance)) {
  const AIRealPoint e = expected;
  const bool ok = Near(arg.h, e.h, tolerance) && Near(arg.v, e.v, tolerance);
  if (!ok) *result_listener << "differs by (" << arg.h - e.h << ", " << arg.v - e.v << ")";
  return ok;
}

// Both coordinates exactly equal.
MATCHER_P(PointEq, expected, ::testing::PrintToString(expected) + " exactly") {
  const AIRealPoint e = expected;
  const bool ok = arg.h == e.h && arg.v == e.v;
  if (!ok) *result_listener << "differs by (" << arg.h - e.h << ", " << arg.v - e.v << ")";
  return ok;
}

// Anchor, both direction points and the corner flag exactly equal.
MATCHER_P(SegmentEq, expected, ::testing::PrintToString(expected) + " exactly") {
  const AIPathSegment e = expected;
  auto same = [](const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; };
  bool ok = true;
  if (!same(arg.p, e.p)) { *result_listener << "anchor differs; "; ok = false; }
  if (!same(arg.in, e.in)) { *result_listener << "in point differs; "; ok = false; }
  if (!same(arg.out, e.out)) { *result_listener << "out point differs; "; ok = false; }
  if (arg.corner != e.corner) { *result_listener << "corner flag differs; "; ok = false; }
  return ok;
}

// All six entries within `tolerance`.
MATCHER_P2(MatrixNear, expected, tolerance,
           ::testing::PrintToString(expected) + " within " + ::testing::PrintToString(tolerance)) {
  const AIRealMatrix e = expected;
  const double diffs[6] = {arg.a - e.a, arg.b - e.b, arg.c - e.c, arg.d - e.d, arg.tx - e.tx, arg.ty - e.ty};
  bool ok = true;
  for (double d : diffs) ok = ok && std::fabs(d) <= tolerance;
  if (!ok) {
    *result_listener << "differences [" << diffs[0] << ", " << diffs[1] << ", " << diffs[2] << ", " << diffs[3]
                     << ", " << diffs[4] << ", " << diffs[5] << "]";
  }
  return ok;
}

}  // namespace qm::test
