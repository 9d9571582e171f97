// Plain double arithmetic, and the random generator. The matrix convention is the one of AIRealMatrix:
// a point is a row vector, p' = p * M, so "m followed by n" is m * n.
#include <cmath>

#include "core/Host.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

// Row-vector product: a point goes through m and then n. m's translation is carried through n's
// linear part, and n's translation is added as it is. Example: m = translate (5,0) and n = scale
// (2,2) give tx = 5*2 = 10.
AIRealMatrix Multiply(const AIRealMatrix& m, const AIRealMatrix& n) {
  return AIRealMatrix{m.a * n.a + m.b * n.c,          m.a * n.b + m.b * n.d,          m.c * n.a + m.d * n.c,
                      m.c * n.b + m.d * n.d,          m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

AIRealMatrix Translation(AIReal tx, AIReal ty) { return AIRealMatrix{1, 0, 0, 1, tx, ty}; }
AIRealMatrix Scaling(AIReal sx, AIReal sy) { return AIRealMatrix{sx, 0, 0, sy, 0, 0}; }
// Counter-clockwise by angle radians in the y-up artwork coordinates.
AIRealMatrix Rotation(AIReal angle) {
  const AIReal c = std::cos(angle);
  const AIReal s = std::sin(angle);
  // With p' = p*M, the point (1,0) maps to (c,s). At angle π/2 the x axis goes to (0,1), which is
  // counter-clockwise.
  return AIRealMatrix{c, s, -s, c, 0, 0};
}

AIReal PointAngle(const AIRealPoint* from, const AIRealPoint* to) {
  if (!from || !to) return 0;
  // atan2 gives radians in [-π, π]. Null points give 0, and so do equal points.
  return std::atan2(to->v - from->v, to->h - from->h);
}

AIReal PointLength(const AIRealPoint* a, const AIRealPoint* b) {
  if (!a || !b) return 0;
  return std::hypot(b->h - a->h, b->v - a->v);
}

void PointLengthAngle(AIReal length, AIReal angle, AIRealPoint* result) {
  if (result) *result = AIRealPoint{length * std::cos(angle), length * std::sin(angle)};
}

AIBoolean PointEqual(const AIRealPoint* a, const AIRealPoint* b) {
  if (!a || !b) return 0;
  // Exact floating comparison with no tolerance. A null point gives false.
  return a->h == b->h && a->v == b->v;
}

AIReal Sin(AIReal a) { return std::sin(a); }
AIReal Cos(AIReal a) { return std::cos(a); }

void SetIdentity(AIRealMatrix* m) {
  // The identity is a translation by zero.
  if (m) *m = Translation(0, 0);
}
void SetTranslate(AIRealMatrix* m, AIReal tx, AIReal ty) {
  if (m) *m = Translation(tx, ty);
}
void SetScale(AIRealMatrix* m, AIReal sx, AIReal sy) {
  if (m) *m = Scaling(sx, sy);
}
void SetRotate(AIRealMatrix* m, AIReal angle) {
  if (m) *m = Rotation(angle);
}
void ConcatTranslate(AIRealMatrix* m, AIReal tx, AIReal ty) {
  // Concat puts the new step after m: points go through the old m first and are then translated.
  if (m) *m = Multiply(*m, Translation(tx, ty));
}
void ConcatScale(AIRealMatrix* m, AIReal sx, AIReal sy) {
  if (m) *m = Multiply(*m, Scaling(sx, sy));
}
void ConcatRotate(AIRealMatrix* m, AIReal angle) {
  if (m) *m = Multiply(*m, Rotation(angle));
}
void XformPoint(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result) {
  if (!m || !p || !result) return;
  *result = AIRealPoint{m->a * p->h + m->c * p->v + m->tx, m->b * p->h + m->d * p->v + m->ty};
}

AIReal FloatRnd() {
  Host* host = Host::Current();
  // With no host, a draw and the seed read as 0 and seeding does nothing. Otherwise all three
  // calls share the host's one generator.
  return host ? host->random().next() : 0;
}
void SetRndSeed(int32_t seed) {
  if (Host* host = Host::Current()) host->random().seed(seed);
}
int32_t GetRndSeed() {
  Host* host = Host::Current();
  return host ? host->random().currentSeed() : 0;
}

}  // namespace

const AIRandomSuite& RandomSuiteTable() {
  static const AIRandomSuite table = {FloatRnd, SetRndSeed, GetRndSeed};
  return table;
}

const AIRealMathSuite& RealMathSuiteTable() {
  // Positional table: the order must match the members of AIRealMathSuite.
  static const AIRealMathSuite table = {PointAngle,      PointLength,  PointLengthAngle, PointEqual,  Sin,
                                        Cos,             SetIdentity,  SetTranslate,     SetScale,    SetRotate,
                                        ConcatTranslate, ConcatScale,  ConcatRotate,     XformPoint};
  return table;
}

}  // namespace quillhost
