/*
 * Builds affine matrices in the row-vector convention and composes them with Concat, whose left
 * operand is applied first. The pivot builders chain three steps: translate the pivot to the
 * origin, apply the change, then translate back.
 */
#include "geometry/Matrix.h"

#include <cmath>

namespace qm {

AIRealMatrix MatrixIdentity() { return {1, 0, 0, 1, 0, 0}; }

AIRealMatrix MatrixTranslate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

AIRealMatrix MatrixScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

AIRealMatrix MatrixRotate(double angleRad) {
  const double cosA = std::cos(angleRad);
  const double sinA = std::sin(angleRad);
  // Point (1, 0) maps to (cosA, sinA), so a positive angle turns counter-clockwise.
  return {cosA, sinA, -sinA, cosA, 0, 0};
}

// The first matrix's translation goes through the second's linear part before the second's own
// translation is added, so the argument order matters.
AIRealMatrix Concat(const AIRealMatrix& first, const AIRealMatrix& second) {
  // Row vectors: p * first * second.
  return {
      first.a * second.a + first.b * second.c,
      first.a * second.b + first.b * second.d,
      first.c * second.a + first.d * second.c,
      first.c * second.b + first.d * second.d,
      first.tx * second.a + first.ty * second.c + second.tx,
      first.tx * second.b + first.ty * second.d + second.ty,
  };
}

AIRealPoint TransformPoint(const AIRealMatrix& m, const AIRealPoint& p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

AIRealMatrix MatrixScaleAbout(const AIRealPoint& c, double sx, double sy) {
  return MatrixScaleAboutThenMove(c, sx, sy, 0, 0);
}

AIRealMatrix MatrixScaleAboutThenMove(const AIRealPoint& c, double sx, double sy, double dx, double dy) {
  // Example: with c = (10, 0), sx = 2 and dx = 0, point (11, 0) becomes (1, 0), then (2, 0), then
  // (12, 0). The dx and dy are added after scaling, so they are not scaled.
  return Concat(Concat(MatrixTranslate(-c.h, -c.v), MatrixScale(sx, sy)), MatrixTranslate(c.h + dx, c.v + dy));
}

AIRealMatrix MatrixReflectAbout(const AIRealPoint& c, double angleRad) {
  // Turn the mirror line onto the x axis, flip y, turn back.
  AIRealMatrix m = MatrixTranslate(-c.h, -c.v);
  // Rotating by -angleRad lays the mirror line on the x axis, where flipping y mirrors across it.
  m = Concat(m, MatrixRotate(-angleRad));
  m = Concat(m, MatrixScale(1, -1));
  m = Concat(m, MatrixRotate(angleRad));
  return Concat(m, MatrixTranslate(c.h, c.v));
}

AIRealMatrix MatrixRotateAbout(const AIRealPoint& c, double angleRad) {
  return Concat(Concat(MatrixTranslate(-c.h, -c.v), MatrixRotate(angleRad)), MatrixTranslate(c.h, c.v));
}

}  // namespace qm
