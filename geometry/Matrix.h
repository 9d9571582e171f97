// Affine matrices over the host's AIRealMatrix, whose convention is
// "row vector times matrix": a point p maps to
// (a*p.h + c*p.v + tx, b*p.h + d*p.v + ty). Artwork coordinates, y axis up,
// so a positive rotation turns counter-clockwise. Pure functions.
#pragma once

#include "QMTypes.h"

namespace qm {

AIRealMatrix MatrixIdentity();
AIRealMatrix MatrixTranslate(double dx, double dy);
// Scales about the origin.
AIRealMatrix MatrixScale(double sx, double sy);
// Rotates about the origin by angleRad, counter-clockwise.
AIRealMatrix MatrixRotate(double angleRad);

// The matrix that applies `first`, then `second`.
AIRealMatrix Concat(const AIRealMatrix& first, const AIRealMatrix& second);

// The image of p under m.
AIRealPoint TransformPoint(const AIRealMatrix& m, const AIRealPoint& p);

// The builders the tools, effects and groups use, each made as: move the
// pivot c to the origin, apply the change, move back.

// Scale by (sx, sy) about c. A factor 0 collapses that axis; the matrix is
// still returned (it is the caller's to refuse a singular transform).
AIRealMatrix MatrixScaleAbout(const AIRealPoint& c, double sx, double sy);
// Scale by (sx, sy) about c, then move by (dx, dy).
AIRealMatrix MatrixScaleAboutThenMove(const AIRealPoint& c, double sx, double sy, double dx, double dy);
// Mirror in the line through c at angle angleRad (radians from the +x axis).
AIRealMatrix MatrixReflectAbout(const AIRealPoint& c, double angleRad);
// Rotate by angleRad (counter-clockwise) about c.
AIRealMatrix MatrixRotateAbout(const AIRealPoint& c, double angleRad);

}  // namespace qm
