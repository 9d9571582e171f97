#include "pathops/CurveEngine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <clipper.hpp>
#pragma GCC diagnostic pop

namespace quillhost::pathops {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kPi = std::numbers::pi;
// A result vertex the sample table does not know (an intersection) is
// taken to lie on a neighbouring source when it is this close to it: the
// sampling error of a curve and of its offset, plus a grid cell.
constexpr double kOnSourceDistancePt = 2 * kArcSampleTolerancePt + 5 * kSampleTolerancePt + 2 / kEngineUnitsPerPt;
// Offset fits are split at most this many times in a row.
constexpr int kMaxFitDepth = 12;
// Fitted pieces one operation may make (cusps of offsets of tight curves
// would otherwise split without end).
constexpr std::size_t kMaxFittedPieces = 200'000;
constexpr double kMaxArcSamples = 4096;

struct V2 {
  double x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double k, V2 a) { return {k * a.x, k * a.y}; }
double Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
double Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
double Len(V2 a) { return std::hypot(a.x, a.y); }
V2 Unit(V2 a) {
  const double l = Len(a);
  return l > 0 ? V2{a.x / l, a.y / l} : V2{};
}
// The normal on the right of a direction, in y-up coordinates: offsets
// by positive distances grow counter-clockwise contours.
V2 RightNormal(V2 tangent) { return {tangent.y, -tangent.x}; }
V2 FromHost(AIRealPoint p) { return {p.h, p.v}; }
AIRealPoint ToHost(V2 p) { return {p.x, p.y}; }

// One input segment, exactly as given.
struct Seg {
  V2 p[4];
  bool line = false;
};

// A straight segment runs at constant speed, so that its parameter is the
// fraction of its length (what projections onto it answer).
V2 Eval(const Seg& s, double t) {
  if (s.line) return s.p[0] + t * (s.p[3] - s.p[0]);
  const double m = 1 - t;
  return (m * m * m) * s.p[0] + (3 * m * m * t) * s.p[1] + (3 * m * t * t) * s.p[2] + (t * t * t) * s.p[3];
}
V2 D1(const Seg& s, double t) {
  if (s.line) return s.p[3] - s.p[0];
  const double m = 1 - t;
  return (3 * m * m) * (s.p[1] - s.p[0]) + (6 * m * t) * (s.p[2] - s.p[1]) + (3 * t * t) * (s.p[3] - s.p[2]);
}
V2 D2(const Seg& s, double t) {
  if (s.line) return {};
  return (6 * (1 - t)) * (s.p[2] - 2 * s.p[1] + s.p[0]) + (6 * t) * (s.p[3] - 2 * s.p[2] + s.p[1]);
}

// The unit tangent, also where a retracted handle makes the derivative
// vanish at an end (the direction the curve leaves in, then).
V2 Tangent(const Seg& s, double t) {
  if (s.line) return Unit(s.p[3] - s.p[0]);
  V2 d = D1(s, t);
  if (Len(d) > 1e-12 * (1 + Len(s.p[3] - s.p[0]))) return Unit(d);
  const double inner = t < 0.5 ? std::min(1.0, t + 1e-6) : std::max(0.0, t - 1e-6);
  d = D1(s, inner);
  if (Len(d) > 0) return Unit(d);
  return Unit(s.p[3] - s.p[0]);
}
V2 Normal(const Seg& s, double t) { return RightNormal(Tangent(s, t)); }

// Signed curvature, positive turning counter-clockwise.
double Curvature(const Seg& s, double t) {
  if (s.line) return 0;
  const V2 d = D1(s, t);
  const double speed = Len(d);
  if (speed < 1e-12) return 0;
  return Cross(d, D2(s, t)) / (speed * speed * speed);
}

// The control points of the piece of s between t0 and t1 (reversed when
// t1 < t0), by two de Casteljau splits.
std::array<V2, 4> Portion(const Seg& s, double t0, double t1) {
  const auto split = [](const std::array<V2, 4>& c, double t, bool keepFirst) {
    const auto lerp = [t](V2 a, V2 b) { return a + t * (b - a); };
    const V2 a = lerp(c[0], c[1]), b = lerp(c[1], c[2]), d = lerp(c[2], c[3]);
    const V2 e = lerp(a, b), f = lerp(b, d);
    const V2 g = lerp(e, f);
    return keepFirst ? std::array<V2, 4>{c[0], a, e, g} : std::array<V2, 4>{g, f, d, c[3]};
  };
  const bool reversed = t1 < t0;
  if (reversed) std::swap(t0, t1);
  std::array<V2, 4> c = {s.p[0], s.p[1], s.p[2], s.p[3]};
  if (t1 < 1) c = split(c, t1, true);
  if (t0 > 0 && t1 > 0) c = split(c, t0 / t1, false);
  if (reversed) std::swap(c[0], c[3]), std::swap(c[1], c[2]);
  c[0] = Eval(s, reversed ? t1 : t0);
  c[3] = Eval(s, reversed ? t0 : t1);
  return c;
}

// The parameter of the point of s nearest q, by Newton's method from the
// best of a few starts.
double NearestT(const Seg& s, V2 q, double start) {
  if (s.line) {
    const V2 d = s.p[3] - s.p[0];
    const double l2 = Dot(d, d);
    return l2 > 0 ? std::clamp(Dot(q - s.p[0], d) / l2, 0.0, 1.0) : 0.0;
  }
  double best = start;
  double bestDist = Len(Eval(s, start) - q);
  for (const double t0 : {start, 0.0, 0.25, 0.5, 0.75, 1.0}) {
    double t = t0;
    for (int i = 0; i < 12; ++i) {
      const V2 r = Eval(s, t) - q;
      const V2 d1 = D1(s, t);
      const double f = Dot(r, d1);
      const double df = Dot(d1, d1) + Dot(r, D2(s, t));
      if (!(std::abs(df) > 1e-300)) break;
      const double next = std::clamp(t - f / df, 0.0, 1.0);
      if (std::abs(next - t) < 1e-15) break;
      t = next;
    }
    const double dist = Len(Eval(s, t) - q);
    if (dist < bestDist) best = t, bestDist = dist;
  }
  return best;
}

enum class Kind : std::uint8_t { None, Source, Offset, Arc, Corner };

// A place on an element: a source segment at t, an offset of one at t, a
// round join or cap at the fraction t of its sweep, or a new corner point.
struct On {
  Kind kind = Kind::None;
  std::int32_t element = -1;
  double t = 0;
};
bool SameElement(const On& a, const On& b) { return a.kind == b.kind && a.element == b.element; }

// A sample lies on one element, or on two where they meet (an anchor
// between two segments, the end of an offset where a round join starts).
struct Tag {
  On a, b;
};

struct OffsetElement {
  std::int32_t seg;
  double distance;  // along the segment's right normal
};

struct ArcElement {
  V2 center;
  double radius, start, sweep;
};

struct PointHash {
  std::size_t operator()(const IntPoint& p) const {
    const std::uint64_t x = static_cast<std::uint64_t>(p.X) * 0x9E3779B97F4A7C15ull;
    const std::uint64_t y = static_cast<std::uint64_t>(p.Y) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(x ^ (y >> 29) ^ (y << 35));
  }
};

struct SourceContour {
  std::vector<std::int32_t> segs;
  bool closed = true;
};

using Clock = std::chrono::steady_clock;

class PhaseClock {
 public:
  explicit PhaseClock(double* slot) : slot_(slot), begin_(Clock::now()) {}
  ~PhaseClock() {
    if (slot_) *slot_ += std::chrono::duration<double>(Clock::now() - begin_).count();
  }
  PhaseClock(const PhaseClock&) = delete;
  PhaseClock& operator=(const PhaseClock&) = delete;

 private:
  double* slot_;
  Clock::time_point begin_;
};

struct TooLargeError {};

// The input edges by grid cell, made when the first edge between two
// crossings asks; edges over many cells are kept apart.
struct EdgeIndex {
  double cellPt = 1;
  std::unordered_map<std::uint64_t, std::vector<std::pair<std::size_t, std::size_t>>> cells;
  std::vector<std::pair<std::size_t, std::size_t>> spanning;
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
  }
  std::pair<std::int64_t, std::int64_t> Cell(V2 p) const {
    return {static_cast<std::int64_t>(std::floor(p.x / cellPt)), static_cast<std::int64_t>(std::floor(p.y / cellPt))};
  }
};

// One operation's elements and samples.
class Engine {
 public:
  explicit Engine(PhaseTimes* times) : times_(times) {}

  double* phase(double PhaseTimes::*member) { return times_ ? &(times_->*member) : nullptr; }

  // Takes a shape's contours as segments; false for bad coordinates.
  bool AddShape(const Shape& shape, std::vector<SourceContour>& out) {
    for (const Contour& c : shape) {
      SourceContour sc;
      sc.closed = c.closed;
      for (const Bezier& b : c.pieces) {
        Seg s;
        for (int k = 0; k < 4; ++k) {
          const V2 p = FromHost(b.p[k]);
          if (!(std::abs(p.x) <= kMaxCoordinatePt) || !(std::abs(p.y) <= kMaxCoordinatePt)) return false;
          s.p[k] = p;
        }
        s.line = SamePoint(s.p[0], s.p[1]) && SamePoint(s.p[2], s.p[3]);
        sc.segs.push_back(static_cast<std::int32_t>(segs_.size()));
        segs_.push_back(s);
      }
      if (!sc.segs.empty()) out.push_back(std::move(sc));
    }
    return true;
  }

  // The polygon of a contour, every vertex a sample on the contour's
  // segments; steps are fine enough that an offset by offsetPt stays
  // within kSampleTolerancePt of the true offset too.
  Path Flatten(const SourceContour& c, double offsetPt) {
    Path out;
    const std::size_t n = c.segs.size();
    for (std::size_t j = 0; j < n; ++j) {
      const std::int32_t si = c.segs[j];
      const Seg& s = segs_[si];
      const int steps = Steps(s, offsetPt);
      for (int k = 0; k < steps; ++k) {
        Tag tag;
        if (k == 0) {
          tag.a = {Kind::Source, si, 0};
          if (c.closed || j > 0) tag.b = {Kind::Source, c.segs[(j + n - 1) % n], 1};
          Add(out, s.p[0], tag);
        } else {
          const double t = static_cast<double>(k) / steps;
          tag.a = {Kind::Source, si, t};
          Add(out, Eval(s, t), tag);
        }
      }
    }
    if (!c.closed) {
      Tag tag;
      tag.a = {Kind::Source, c.segs.back(), 1};
      Add(out, segs_[c.segs.back()].p[3], tag);
    } else if (out.size() > 1 && out.back() == out.front()) {
      out.pop_back();
    }
    return out;
  }

  // The raw offset polygon of a closed polygon (every vertex on its right
  // by distance, joins at convex corners); clipping it with positive
  // winding leaves the offset area.
  Path RawOffsetClosed(const Path& poly, double distance, JoinKind join, double miterLimit) {
    const std::size_t n = poly.size();
    Path out;
    if (n < 2) return out;
    std::vector<EdgeOffset> edges(n);
    for (std::size_t j = 0; j < n; ++j) edges[j] = OffsetEdge(poly[j], poly[(j + 1) % n], distance);
    for (std::size_t j = 0; j < n; ++j) {
      Join(out, edges[(j + n - 1) % n], edges[j], VertexPoint(poly[j]), distance, join, miterLimit);
    }
    return out;
  }

  // The raw outline of an open polyline stroked by halfWidth on both
  // sides, with its caps.
  Path RawOffsetOpen(const Path& poly, double halfWidth, JoinKind join, double miterLimit, CapKind cap) {
    const std::size_t n = poly.size();
    Path out;
    if (n < 2) return out;
    Path reversed(poly.rbegin(), poly.rend());
    const auto side = [&](const Path& p) {
      std::vector<EdgeOffset> edges(n - 1);
      for (std::size_t j = 0; j + 1 < n; ++j) edges[j] = OffsetEdge(p[j], p[j + 1], halfWidth);
      return edges;
    };
    const std::vector<EdgeOffset> forward = side(poly);
    const std::vector<EdgeOffset> backward = side(reversed);
    const auto walk = [&](const Path& p, const std::vector<EdgeOffset>& edges) {
      Emit(out, edges.front().start, edges.front().startTag);
      for (std::size_t j = 1; j + 1 < n; ++j)
        Join(out, edges[j - 1], edges[j], VertexPoint(p[j]), halfWidth, join, miterLimit);
      Emit(out, edges.back().end, edges.back().endTag);
    };
    walk(poly, forward);
    Cap(out, forward.back(), backward.front(), VertexPoint(poly.back()), halfWidth, cap);
    walk(reversed, backward);
    Cap(out, backward.back(), forward.front(), VertexPoint(poly.front()), halfWidth, cap);
    return out;
  }

  // The result's contours as curves.
  Shape MapBack(const ClipperLib::PolyTree& tree) {
    Shape out;
    std::vector<const ClipperLib::PolyNode*> pending;
    for (auto it = tree.Childs.rbegin(); it != tree.Childs.rend(); ++it) pending.push_back(*it);
    while (!pending.empty()) {
      const ClipperLib::PolyNode* node = pending.back();
      pending.pop_back();
      if (node->Contour.size() >= 3) {
        // The clipper library runs outer contours counter-clockwise; the
        // host counts clockwise as positive, so outers run clockwise here.
        Path ring(node->Contour.rbegin(), node->Contour.rend());
        Contour c = Curves(ring);
        if (!c.pieces.empty()) out.push_back(std::move(c));
      }
      for (auto it = node->Childs.rbegin(); it != node->Childs.rend(); ++it) pending.push_back(*it);
    }
    return out;
  }

  std::size_t points() const { return points_; }

  // A polygon handed to the clipper library whose vertices are samples:
  // every result edge lies on an edge of one of these.
  void Remember(const Path& p) { inputs_.push_back(p); }

 private:
  struct EdgeOffset {
    // Offset points at the edge's ends, with their tags.
    V2 start, end;
    Tag startTag, endTag;
    // Directions of travel at the ends.
    V2 startTangent, endTangent;
  };

  static bool SamePoint(V2 a, V2 b) { return a.x == b.x && a.y == b.y; }

  int Steps(const Seg& s, double offsetPt) const {
    if (s.line) return 1;
    // A polygon of n equal parameter steps stays within max|B''|/(8 n^2)
    // of the cubic, and max|B''| <= 6 max|second differences|.
    const V2 d1 = s.p[0] - 2 * s.p[1] + s.p[2];
    const V2 d2 = s.p[1] - 2 * s.p[2] + s.p[3];
    const double bound = 6 * std::max(Len(d1), Len(d2));
    double n = std::sqrt(bound / (8 * kSampleTolerancePt));
    if (offsetPt > kSampleTolerancePt) {
      // The offset turns as much as the curve, and the curve turns no
      // more than its control polygon; a step may turn the offset by
      // 2 acos(1 - tolerance / distance).
      double turn = 0;
      V2 prev{};
      for (int k = 0; k < 3; ++k) {
        const V2 leg = s.p[k + 1] - s.p[k];
        if (Len(leg) == 0) continue;
        if (Len(prev) > 0) turn += std::abs(std::atan2(Cross(prev, leg), Dot(prev, leg)));
        prev = leg;
      }
      const double step = 2 * std::acos(1 - kSampleTolerancePt / offsetPt);
      n = std::max(n, turn / step);
    }
    return static_cast<int>(std::clamp(std::ceil(n), 1.0, static_cast<double>(kMaxSamplesPerCurve)));
  }

  IntPoint Grid(V2 p) const {
    return IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kEngineUnitsPerPt)),
                    static_cast<ClipperLib::cInt>(std::llround(p.y * kEngineUnitsPerPt)));
  }

  void Add(Path& out, V2 p, const Tag& tag) {
    const IntPoint q = Grid(p);
    const auto [it, made] = tag.a.kind == Kind::None ? std::pair{tags_.end(), false} : tags_.try_emplace(q, tag);
    if (!made && it != tags_.end()) {
      // Samples of several elements on one grid point: the point lies on
      // the first two.
      Tag& known = it->second;
      for (const On& on : {tag.a, tag.b}) {
        if (on.kind == Kind::None || known.b.kind != Kind::None) continue;
        if (known.a.kind == Kind::None) {
          known.a = on;
        } else if (!SameElement(known.a, on)) {
          known.b = on;
        }
      }
    }
    if (!out.empty() && out.back() == q) return;
    if (++points_ > kMaxEnginePoints) throw TooLargeError{};
    out.push_back(q);
  }

  void Emit(Path& out, V2 p, const Tag& tag) { Add(out, p, tag); }

  std::int32_t OffsetId(std::int32_t seg, double distance) {
    const auto [it, made] = offsetIndex_.try_emplace({seg, distance}, static_cast<std::int32_t>(offsets_.size()));
    if (made) offsets_.push_back({seg, distance});
    return it->second;
  }

  std::int32_t CornerId(V2 p) {
    corners_.push_back(p);
    return static_cast<std::int32_t>(corners_.size() - 1);
  }

  const Tag* Lookup(const IntPoint& q) const {
    const auto it = tags_.find(q);
    return it == tags_.end() ? nullptr : &it->second;
  }

  V2 GridPoint(const IntPoint& q) const {
    return {static_cast<double>(q.X) / kEngineUnitsPerPt, static_cast<double>(q.Y) / kEngineUnitsPerPt};
  }

  V2 PointOn(const On& on) const {
    switch (on.kind) {
      case Kind::Source:
        return Eval(segs_[on.element], on.t);
      case Kind::Offset: {
        const OffsetElement& o = offsets_[on.element];
        const Seg& s = segs_[o.seg];
        return Eval(s, on.t) + o.distance * Normal(s, on.t);
      }
      case Kind::Arc: {
        const ArcElement& a = arcs_[on.element];
        const double angle = a.start + on.t * a.sweep;
        return a.center + a.radius * V2{std::cos(angle), std::sin(angle)};
      }
      case Kind::Corner:
        return corners_[on.element];
      case Kind::None:
        break;
    }
    return {};
  }

  // The exact place of a polygon vertex: its sample's, or the grid point.
  V2 VertexPoint(const IntPoint& q) const {
    const Tag* tag = Lookup(q);
    if (!tag || tag->a.kind == Kind::None) return GridPoint(q);
    if (tag->b.kind == Kind::Source) return PointOn(tag->b);
    return PointOn(tag->a);
  }

  // The parameter of the element's point nearest p, starting near `near`.
  double Project(const On& element, V2 p, double near) const {
    switch (element.kind) {
      case Kind::Source:
        return NearestT(segs_[element.element], p, near);
      case Kind::Offset:
        return NearestT(segs_[offsets_[element.element].seg], p, near);
      case Kind::Arc: {
        const ArcElement& a = arcs_[element.element];
        if (a.sweep == 0) return 0;
        const V2 d = p - a.center;
        double angle = std::atan2(d.y, d.x) - a.start;
        // Unwrap towards the sweep's middle.
        const double middle = a.sweep / 2;
        angle -= 2 * kPi * std::round((angle - middle) / (2 * kPi));
        return std::clamp(angle / a.sweep, 0.0, 1.0);
      }
      default:
        return 0;
    }
  }

  // Which source segment an edge of an area polygon runs along, and its
  // parameters at both ends; seg -1 for an edge of no segment.
  struct EdgeSource {
    std::int32_t seg = -1;
    double t0 = 0, t1 = 0;
  };

  EdgeSource SourceOfEdge(const IntPoint& from, const IntPoint& to) const {
    const Tag* a = Lookup(from);
    const Tag* b = Lookup(to);
    EdgeSource out;
    const auto sources = [](const Tag* t) {
      std::vector<On> v;
      if (!t) return v;
      if (t->a.kind == Kind::Source) v.push_back(t->a);
      if (t->b.kind == Kind::Source) v.push_back(t->b);
      return v;
    };
    const std::vector<On> sa = sources(a), sb = sources(b);
    for (const On& x : sa) {
      for (const On& y : sb) {
        if (x.element == y.element && x.t != y.t) return {x.element, x.t, y.t};
      }
    }
    // One end an intersection: the segment of the other end it lies on.
    const auto single = [&](const std::vector<On>& known, V2 unknown, bool knownFirst) {
      EdgeSource best;
      double bestDist = kOnSourceDistancePt;
      for (const On& k : known) {
        const double t = NearestT(segs_[k.element], unknown, k.t);
        const double d = Len(Eval(segs_[k.element], t) - unknown);
        if (d <= bestDist && t != k.t) {
          bestDist = d;
          best = knownFirst ? EdgeSource{k.element, k.t, t} : EdgeSource{k.element, t, k.t};
        }
      }
      return best;
    };
    if (!sa.empty() && sb.empty()) return single(sa, GridPoint(to), true);
    if (sa.empty() && !sb.empty()) return single(sb, GridPoint(from), false);
    return out;
  }

  EdgeOffset OffsetEdge(const IntPoint& from, const IntPoint& to, double distance) {
    const EdgeSource src = SourceOfEdge(from, to);
    EdgeOffset e;
    if (src.seg >= 0) {
      const Seg& s = segs_[src.seg];
      const double dir = src.t1 > src.t0 ? 1 : -1;
      const double signedDistance = distance * dir;
      const std::int32_t id = OffsetId(src.seg, signedDistance);
      e.startTangent = dir * Tangent(s, src.t0);
      e.endTangent = dir * Tangent(s, src.t1);
      e.start = Eval(s, src.t0) + signedDistance * Normal(s, src.t0);
      e.end = Eval(s, src.t1) + signedDistance * Normal(s, src.t1);
      e.startTag.a = {Kind::Offset, id, src.t0};
      e.endTag.a = {Kind::Offset, id, src.t1};
      return e;
    }
    const V2 a = VertexPoint(from), b = VertexPoint(to);
    const V2 t = Unit(b - a);
    const V2 n = RightNormal(t);
    e.startTangent = e.endTangent = t;
    e.start = a + distance * n;
    e.end = b + distance * n;
    e.startTag.a = {Kind::Corner, CornerId(e.start), 0};
    e.endTag.a = {Kind::Corner, CornerId(e.end), 0};
    return e;
  }

  // A round arc around center from a to b (both at `radius`), bulging
  // towards `ahead`; the ends carry their own tags and the arc's.
  void RoundArc(Path& out, V2 center, double radius, const EdgeOffset& in, const EdgeOffset& next, V2 ahead) {
    const V2 a = in.end - center, b = next.start - center;
    double sweep = std::atan2(Cross(a, b), Dot(a, b));
    const double start = std::atan2(a.y, a.x);
    const double mid = start + sweep / 2;
    if (Dot(V2{std::cos(mid), std::sin(mid)}, ahead) < 0) sweep -= std::copysign(2 * kPi, sweep == 0 ? 1 : sweep);
    const std::int32_t id = static_cast<std::int32_t>(arcs_.size());
    arcs_.push_back({center, radius, start, sweep});
    const double step = radius > kArcSampleTolerancePt ? 2 * std::acos(1 - kArcSampleTolerancePt / radius) : kPi / 2;
    // The arc itself comes back exact; its polygon only places crossings,
    // so a huge radius gets no more than kMaxArcSamples.
    const int inner = static_cast<int>(std::clamp(std::ceil(std::abs(sweep) / step) - 1, 0.0, kMaxArcSamples));
    Tag first = in.endTag;
    first.b = {Kind::Arc, id, 0};
    Emit(out, in.end, first);
    for (int k = 1; k <= inner; ++k) {
      Tag tag;
      tag.a = {Kind::Arc, id, static_cast<double>(k) / (inner + 1)};
      Emit(out, PointOn(tag.a), tag);
    }
    Tag last = next.startTag;
    last.b = {Kind::Arc, id, 1};
    Emit(out, next.start, last);
  }

  void Join(Path& out, const EdgeOffset& in, const EdgeOffset& next, V2 vertex, double distance, JoinKind join,
            double miterLimit) {
    if (Len(in.end - next.start) < 1e-9) {
      Tag tag = in.endTag;
      if (!SameElement(tag.a, next.startTag.a)) tag.b = next.startTag.a;
      Emit(out, in.end, tag);
      return;
    }
    const double cross = Cross(in.endTangent, next.startTangent);
    const double dot = Dot(in.endTangent, next.startTangent);
    const bool convex = cross * distance > 0 || (std::abs(cross) < 1e-12 && dot < 0);
    if (!convex) {
      // Through the vertex itself: the loop this makes has no positive
      // winding of its own, so the union drops it.
      Emit(out, in.end, in.endTag);
      Tag corner;
      corner.a = {Kind::Corner, CornerId(vertex), 0};
      Emit(out, vertex, corner);
      Emit(out, next.start, next.startTag);
      return;
    }
    const double radius = std::abs(distance);
    switch (join) {
      case JoinKind::Round:
        RoundArc(out, vertex, radius, in, next, in.endTangent);
        return;
      case JoinKind::Miter: {
        const V2 u = Unit(in.end - vertex), v = Unit(next.start - vertex);
        const double c = Dot(u, v);
        // The SVG rule: the miter's length over the stroke width is
        // 1 / sin(half the angle between the segments), which is the tip's
        // distance from the vertex over the offset distance.
        if (1 + c > 1e-12 && std::sqrt(2 / (1 + c)) <= miterLimit) {
          const V2 tip = vertex + (radius / (1 + c)) * (u + v);
          Emit(out, in.end, in.endTag);
          Tag t;
          t.a = {Kind::Corner, CornerId(tip), 0};
          Emit(out, tip, t);
          Emit(out, next.start, next.startTag);
          return;
        }
        break;
      }
      case JoinKind::Bevel:
        break;
    }
    Emit(out, in.end, in.endTag);
    Emit(out, next.start, next.startTag);
  }

  void Cap(Path& out, const EdgeOffset& in, const EdgeOffset& next, V2 vertex, double halfWidth, CapKind cap) {
    const V2 ahead = in.endTangent;
    switch (cap) {
      case CapKind::Butt:
        return;  // the straight edge from side to side
      case CapKind::Round:
        RoundArc(out, vertex, halfWidth, in, next, ahead);
        return;
      case CapKind::Projecting: {
        for (const V2 p : {in.end + halfWidth * ahead, next.start + halfWidth * ahead}) {
          Tag t;
          t.a = {Kind::Corner, CornerId(p), 0};
          Emit(out, p, t);
        }
        return;
      }
    }
  }

  // ---- Map back

  struct EdgeRun {
    On element;  // kind None: a straight edge
    double t0 = 0, t1 = 0;
  };

  // The element an edge of a result runs along, with its parameters.
  EdgeRun ElementOfEdge(const IntPoint& from, const IntPoint& to) const {
    const Tag* a = Lookup(from);
    const Tag* b = Lookup(to);
    const auto ons = [](const Tag* t) {
      std::vector<On> v;
      if (!t) return v;
      for (const On& o : {t->a, t->b}) {
        if (o.kind != Kind::None && o.kind != Kind::Corner) v.push_back(o);
      }
      return v;
    };
    const std::vector<On> oa = ons(a), ob = ons(b);
    for (const On& x : oa) {
      for (const On& y : ob) {
        if (SameElement(x, y)) return {x, x.t, y.t};
      }
    }
    const auto single = [&](const std::vector<On>& known, V2 unknown, bool knownFirst) {
      EdgeRun best;
      double bestDist = kOnSourceDistancePt;
      for (const On& k : known) {
        const double t = Project(k, unknown, k.t);
        On probe = k;
        probe.t = t;
        const double d = Len(PointOn(probe) - unknown);
        if (d <= bestDist) {
          bestDist = d;
          best = knownFirst ? EdgeRun{k, k.t, t} : EdgeRun{k, t, k.t};
        }
      }
      return best;
    };
    if (!b && !oa.empty()) return single(oa, GridPoint(to), true);
    if (!a && !ob.empty()) return single(ob, GridPoint(from), false);
    if (!a && !b) return BetweenCrossings(from, to);
    return {};
  }

  // An edge between two crossings (two intersections on one input edge):
  // the input edge it lies on names the element.
  EdgeRun BetweenCrossings(const IntPoint& from, const IntPoint& to) const {
    const V2 a = GridPoint(from), b = GridPoint(to);
    const V2 mid = 0.5 * (a + b);
    const double reach = 2 / kEngineUnitsPerPt;
    const auto tryEdge = [&](const IntPoint& u, const IntPoint& v) -> std::optional<EdgeRun> {
      const V2 pu = GridPoint(u), pv = GridPoint(v);
      if (mid.x < std::min(pu.x, pv.x) - reach || mid.x > std::max(pu.x, pv.x) + reach ||
          mid.y < std::min(pu.y, pv.y) - reach || mid.y > std::max(pu.y, pv.y) + reach) {
        return std::nullopt;
      }
      const V2 d = pv - pu;
      const double len = Len(d);
      if (len == 0 || std::abs(Cross(d, mid - pu)) / len > reach) return std::nullopt;
      const EdgeRun known = ElementOfEdge(u, v);
      if (known.element.kind == Kind::None) return std::nullopt;
      EdgeRun out{known.element, Project(known.element, a, known.t0), Project(known.element, b, known.t1)};
      On pa = out.element, pb = out.element;
      pa.t = out.t0;
      pb.t = out.t1;
      if (Len(PointOn(pa) - a) <= kOnSourceDistancePt && Len(PointOn(pb) - b) <= kOnSourceDistancePt) return out;
      return std::nullopt;
    };
    const EdgeIndex& index = Index();
    const auto [cx, cy] = index.Cell(mid);
    for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
      for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
        const auto it = index.cells.find(EdgeIndex::Key(x, y));
        if (it == index.cells.end()) continue;
        for (const auto& [path, edge] : it->second) {
          const Path& p = inputs_[path];
          if (auto found = tryEdge(p[edge], p[(edge + 1) % p.size()])) return *found;
        }
      }
    }
    for (const auto& [path, edge] : index.spanning) {
      const Path& p = inputs_[path];
      if (auto found = tryEdge(p[edge], p[(edge + 1) % p.size()])) return *found;
    }
    return {};
  }

  const EdgeIndex& Index() const {
    if (index_) return *index_;
    index_.emplace();
    EdgeIndex& index = *index_;
    std::size_t edges = 0;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const Path& p : inputs_) {
      edges += p.size();
      for (const IntPoint& q : p) {
        const V2 g = GridPoint(q);
        lo[0] = std::min(lo[0], g.x), hi[0] = std::max(hi[0], g.x);
        lo[1] = std::min(lo[1], g.y), hi[1] = std::max(hi[1], g.y);
      }
    }
    const double extent = std::max({hi[0] - lo[0], hi[1] - lo[1], 1e-3});
    // About one edge a cell on average.
    index.cellPt = std::max(extent / std::max(1.0, std::sqrt(static_cast<double>(edges))), 1e-3);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      const Path& p = inputs_[i];
      for (std::size_t k = 0; k < p.size(); ++k) {
        // The cells along the edge, stepping half a cell.
        const V2 a = GridPoint(p[k]), b = GridPoint(p[(k + 1) % p.size()]);
        const double steps = std::ceil(2 * Len(b - a) / index.cellPt);
        if (steps > 4096) {
          index.spanning.push_back({i, k});
          continue;
        }
        std::uint64_t last = 0;
        for (int j = 0; j <= static_cast<int>(steps); ++j) {
          const auto [x, y] = index.Cell(a + (steps > 0 ? j / steps : 0.0) * (b - a));
          const std::uint64_t key = EdgeIndex::Key(x, y);
          if (j > 0 && key == last) continue;
          index.cells[key].push_back({i, k});
          last = key;
        }
      }
    }
    return index;
  }

  // The derivative of an element by its parameter.
  V2 DerivativeOn(const On& on) const {
    switch (on.kind) {
      case Kind::Source:
        return D1(segs_[on.element], on.t);
      case Kind::Arc: {
        const ArcElement& a = arcs_[on.element];
        const double angle = a.start + on.t * a.sweep;
        return (a.sweep * a.radius) * V2{-std::sin(angle), std::cos(angle)};
      }
      case Kind::Offset: {
        // By central differences: the offset's own derivative needs the
        // curve's third derivative, and Newton's method needs little.
        const double h = 1e-7;
        On lo = on, hi = on;
        lo.t = std::max(0.0, on.t - h);
        hi.t = std::min(1.0, on.t + h);
        if (hi.t <= lo.t) return {};
        return (1 / (hi.t - lo.t)) * (PointOn(hi) - PointOn(lo));
      }
      default:
        return {};
    }
  }

  // Where two elements meet near their parameters (a crossing the
  // polygons found roughly): Newton's method on e1(t1) = e2(t2). False,
  // leaving them, when it does not settle close by inside both.
  bool RefineMeeting(On& e1, On& e2) const {
    On u = e1, v = e2;
    for (int i = 0; i < 16; ++i) {
      const V2 r = PointOn(u) - PointOn(v);
      if (Len(r) < 1e-13) break;
      const V2 a = DerivativeOn(u), b = DerivativeOn(v);
      const double det = -Cross(a, b);
      if (!(std::abs(det) > 1e-300)) return false;
      u.t += (r.x * b.y - b.x * r.y) / det;
      v.t += (-a.x * r.y + r.x * a.y) / det;
      if (!(u.t >= -1e-9 && u.t <= 1 + 1e-9 && v.t >= -1e-9 && v.t <= 1 + 1e-9)) return false;
      u.t = std::clamp(u.t, 0.0, 1.0);
      v.t = std::clamp(v.t, 0.0, 1.0);
    }
    if (Len(PointOn(u) - PointOn(v)) > 1e-9) return false;
    if (Len(PointOn(u) - PointOn(e1)) > kOnSourceDistancePt) return false;
    e1 = u;
    e2 = v;
    return true;
  }

  Contour Curves(const Path& ring) {
    Contour out;
    out.closed = true;
    const std::size_t n = ring.size();
    std::vector<EdgeRun> edges(n);
    {
      PhaseClock clock(phase(&PhaseTimes::mapBack));
      for (std::size_t i = 0; i < n; ++i) edges[i] = ElementOfEdge(ring[i], ring[(i + 1) % n]);
    }
    PhaseClock clock(phase(&PhaseTimes::fit));
    // Runs: consecutive edges on one element. Start where a run starts.
    const auto sameRun = [&](const EdgeRun& x, const EdgeRun& y) {
      return x.element.kind != Kind::None && SameElement(x.element, y.element) && x.t1 == y.t0;
    };
    std::size_t first = 0;
    while (first < n && sameRun(edges[(first + n - 1) % n], edges[first])) ++first;
    if (first == n) first = 0;

    struct Run {
      std::size_t from, to;  // vertex indices
      EdgeRun e;
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < n;) {
      const std::size_t i = (first + k) % n;
      Run r{i, (i + 1) % n, edges[i]};
      std::size_t len = 1;
      while (k + len < n && sameRun(edges[(i + len - 1) % n], edges[(i + len) % n])) {
        r.e.t1 = edges[(i + len) % n].t1;
        ++len;
      }
      r.to = (i + len) % n;
      runs.push_back(r);
      k += len;
    }

    // Junction points: exact where a sample is known; crossings of two
    // input curves refined on the curves.
    const std::size_t m = runs.size();
    std::vector<V2> junction(m);
    for (std::size_t k = 0; k < m; ++k) {
      Run& before = runs[(k + m - 1) % m];
      Run& after = runs[k];
      const IntPoint& q = ring[after.from];
      const Tag* tag = Lookup(q);
      if (tag && tag->a.kind != Kind::None) {
        junction[k] = VertexPoint(q);
        continue;
      }
      if (before.e.element.kind != Kind::None && after.e.element.kind != Kind::None &&
          !SameElement(before.e.element, after.e.element)) {
        On first = before.e.element, second = after.e.element;
        first.t = before.e.t1;
        second.t = after.e.t0;
        if (RefineMeeting(first, second)) {
          before.e.t1 = first.t;
          after.e.t0 = second.t;
        }
      }
      if (before.e.element.kind == Kind::Source) {
        On o = before.e.element;
        o.t = before.e.t1;
        junction[k] = PointOn(o);
      } else if (after.e.element.kind == Kind::Source) {
        On o = after.e.element;
        o.t = after.e.t0;
        junction[k] = PointOn(o);
      } else if (before.e.element.kind != Kind::None) {
        On o = before.e.element;
        o.t = before.e.t1;
        junction[k] = PointOn(o);
      } else {
        junction[k] = GridPoint(q);
      }
    }

    for (std::size_t k = 0; k < m; ++k) {
      const Run& r = runs[k];
      const V2 a = junction[k], b = junction[(k + 1) % m];
      const std::size_t before = out.pieces.size();
      switch (r.e.element.kind) {
        case Kind::Source: {
          const Seg& s = segs_[r.e.element.element];
          if (s.line) {
            AddLine(out, a, b);
          } else if (r.e.t0 != r.e.t1) {
            const auto c = Portion(s, r.e.t0, r.e.t1);
            out.pieces.push_back({{ToHost(c[0]), ToHost(c[1]), ToHost(c[2]), ToHost(c[3])}});
          }
          break;
        }
        case Kind::Offset: {
          const OffsetElement& o = offsets_[r.e.element.element];
          if (segs_[o.seg].line) {
            AddLine(out, a, b);
          } else if (r.e.t0 != r.e.t1) {
            FitOffset(out, segs_[o.seg], o.distance, r.e.t0, r.e.t1, 0);
          }
          break;
        }
        case Kind::Arc:
          AddArc(out, arcs_[r.e.element.element], r.e.t0, r.e.t1);
          break;
        default:
          AddLine(out, a, b);
          break;
      }
      // A run whose ends project to one parameter still joins its
      // junctions.
      if (out.pieces.size() == before) AddLine(out, a, b);
      // Ends at the junctions, so that the contour is one chain.
      if (out.pieces.size() > before) {
        Bezier& f = out.pieces[before];
        const V2 shift0 = a - FromHost(f.p[0]);
        f.p[0] = ToHost(a);
        f.p[1] = ToHost(FromHost(f.p[1]) + shift0);
        Bezier& l = out.pieces.back();
        const V2 shift1 = b - FromHost(l.p[3]);
        l.p[3] = ToHost(b);
        l.p[2] = ToHost(FromHost(l.p[2]) + shift1);
      }
    }
    // Pieces without length go.
    std::erase_if(out.pieces, [](const Bezier& p) {
      return p.p[0].h == p.p[3].h && p.p[0].v == p.p[3].v && p.p[1].h == p.p[0].h && p.p[1].v == p.p[0].v &&
             p.p[2].h == p.p[3].h && p.p[2].v == p.p[3].v;
    });
    MergeStraightRuns(out);
    // One chain exactly: each piece starts where the one before ends.
    for (std::size_t k = 0; k < out.pieces.size(); ++k) {
      Bezier& piece = out.pieces[k];
      const AIRealPoint end = out.pieces[(k + out.pieces.size() - 1) % out.pieces.size()].p[3];
      piece.p[1] = ToHost(FromHost(piece.p[1]) + (FromHost(end) - FromHost(piece.p[0])));
      piece.p[0] = end;
    }
    return out;
  }

  static bool Straight(const Bezier& b) {
    return b.p[0].h == b.p[1].h && b.p[0].v == b.p[1].v && b.p[2].h == b.p[3].h && b.p[2].v == b.p[3].v;
  }

  // Consecutive straight pieces on one line become one (the corners of
  // miters and squares sit between collinear polygon edges).
  static void MergeStraightRuns(Contour& c) {
    const auto collinear = [](const Bezier& a, const Bezier& b) {
      if (!Straight(a) || !Straight(b)) return false;
      const V2 u = FromHost(a.p[3]) - FromHost(a.p[0]), v = FromHost(b.p[3]) - FromHost(b.p[0]);
      return Dot(u, v) > 0 && std::abs(Cross(u, v)) <= 1e-12 * Len(u) * Len(v);
    };
    std::vector<Bezier> merged;
    for (const Bezier& b : c.pieces) {
      if (!merged.empty() && collinear(merged.back(), b)) {
        merged.back().p[3] = merged.back().p[2] = b.p[3];
      } else {
        merged.push_back(b);
      }
    }
    while (merged.size() > 2 && collinear(merged.back(), merged.front())) {
      merged.front().p[0] = merged.front().p[1] = merged.back().p[0];
      merged.pop_back();
    }
    c.pieces = std::move(merged);
  }

  static void AddLine(Contour& out, V2 a, V2 b) {
    if (SamePoint(a, b)) return;
    out.pieces.push_back({{ToHost(a), ToHost(a), ToHost(b), ToHost(b)}});
  }

  // A circular arc in pieces of at most a quarter turn, each with handles
  // 4/3 tan(sweep/4) of the radius long.
  static void AddArc(Contour& out, const ArcElement& arc, double f0, double f1) {
    const double a0 = arc.start + f0 * arc.sweep;
    const double total = (f1 - f0) * arc.sweep;
    if (total == 0) return;
    const int count = std::max(1, static_cast<int>(std::ceil(std::abs(total) / (kPi / 2) - 1e-9)));
    const double step = total / count;
    const double k = 4.0 / 3.0 * std::tan(step / 4) * arc.radius;
    for (int i = 0; i < count; ++i) {
      const double s = a0 + i * step, e = a0 + (i + 1) * step;
      const V2 ps = arc.center + arc.radius * V2{std::cos(s), std::sin(s)};
      const V2 pe = arc.center + arc.radius * V2{std::cos(e), std::sin(e)};
      const V2 ts{-std::sin(s), std::cos(s)}, te{-std::sin(e), std::cos(e)};
      out.pieces.push_back({{ToHost(ps), ToHost(ps + k * ts), ToHost(pe - k * te), ToHost(pe)}});
    }
  }

  // The offset of s by distance between t0 and t1 as cubics: ends on the
  // true offset, end directions the curve's own, handle lengths the
  // curve's piece's scaled by the offset's speed (1 + distance times
  // curvature); checked at seven points and halved where it strays.
  void FitOffset(Contour& out, const Seg& s, double distance, double t0, double t1, int depth) {
    const auto offsetAt = [&](double t) { return Eval(s, t) + distance * Normal(s, t); };
    const auto piece = Portion(s, t0, t1);
    const double dir = t1 > t0 ? 1 : -1;
    const V2 p0 = offsetAt(t0), p3 = offsetAt(t1);
    const double f0 = 1 + distance * Curvature(s, t0);
    const double f1 = 1 + distance * Curvature(s, t1);
    const V2 p1 = p0 + (Len(piece[1] - piece[0]) * std::max(f0, 0.0)) * (dir * Tangent(s, t0));
    const V2 p2 = p3 - (Len(piece[3] - piece[2]) * std::max(f1, 0.0)) * (dir * Tangent(s, t1));
    const Seg fitted{{p0, p1, p2, p3}, false};
    // The error is measured across the curve: a point of the fit is
    // projected onto the source curve (a few Newton steps from where it
    // should be) and its distance compared with the offset distance.
    double worst = 0;
    for (int k = 1; k < 8; ++k) {
      const double u = k / 8.0;
      const V2 q = Eval(fitted, u);
      double t = t0 + (t1 - t0) * u;
      for (int i = 0; i < 4; ++i) {
        const V2 r = Eval(s, t) - q;
        const V2 d1 = D1(s, t);
        const double df = Dot(d1, d1) + Dot(r, D2(s, t));
        if (!(std::abs(df) > 1e-300)) break;
        t = std::clamp(t - Dot(r, d1) / df, std::min(t0, t1), std::max(t0, t1));
      }
      const V2 r = q - Eval(s, t);
      const double across = Dot(r, Normal(s, t)) - distance;
      const double along = Dot(r, Tangent(s, t));
      worst = std::max(worst, std::hypot(across, along));
    }
    if (worst <= kFitTolerancePt || depth >= kMaxFitDepth) {
      if (worst <= kFitTolerancePt) {
        out.pieces.push_back({{ToHost(p0), ToHost(p1), ToHost(p2), ToHost(p3)}});
      } else {
        AddLine(out, p0, p3);
      }
      return;
    }
    // A piece shorter than the tolerance is as good as its chord.
    if (Len(p3 - p0) <= kFitTolerancePt) {
      AddLine(out, p0, p3);
      return;
    }
    if (++fitted_ > kMaxFittedPieces) throw TooLargeError{};
    const double mid = (t0 + t1) / 2;
    FitOffset(out, s, distance, t0, mid, depth + 1);
    FitOffset(out, s, distance, mid, t1, depth + 1);
  }

  PhaseTimes* times_;
  std::vector<Seg> segs_;
  std::vector<OffsetElement> offsets_;
  std::map<std::pair<std::int32_t, double>, std::int32_t> offsetIndex_;
  std::vector<ArcElement> arcs_;
  std::vector<V2> corners_;
  std::unordered_map<IntPoint, Tag, PointHash> tags_;
  std::vector<Path> inputs_;
  mutable std::optional<EdgeIndex> index_;
  std::size_t points_ = 0;
  std::size_t fitted_ = 0;
};

ClipperLib::PolyFillType ClipperFill(FillRule rule) {
  return rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

// The clean area of contours under a fill rule, as polygons whose outer
// contours run counter-clockwise and holes clockwise.
Paths CleanArea(Engine& engine, const std::vector<SourceContour>& contours, FillRule rule, double offsetPt) {
  Paths flat;
  {
    PhaseClock clock(engine.phase(&PhaseTimes::flatten));
    for (const SourceContour& c : contours) {
      Path p = engine.Flatten(c, offsetPt);
      if (p.size() >= 3) engine.Remember(p), flat.push_back(std::move(p));
    }
  }
  PhaseClock clock(engine.phase(&PhaseTimes::clip));
  ClipperLib::Clipper clipper;
  clipper.PreserveCollinear(true);
  clipper.AddPaths(flat, ClipperLib::ptSubject, true);
  Paths area;
  clipper.Execute(ClipperLib::ctUnion, area, ClipperFill(rule), ClipperFill(rule));
  return area;
}

// The union of raw offset polygons under positive winding.
Paths RawUnion(Engine& engine, const Paths& raw) {
  PhaseClock clock(engine.phase(&PhaseTimes::clip));
  ClipperLib::Clipper clipper;
  clipper.PreserveCollinear(true);
  clipper.AddPaths(raw, ClipperLib::ptSubject, true);
  Paths out;
  clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftPositive, ClipperLib::pftPositive);
  return out;
}

Paths RawOffsets(Engine& engine, const Paths& area, double distancePt, JoinKind join, double miterLimit) {
  Paths raw;
  PhaseClock clock(engine.phase(&PhaseTimes::flatten));
  for (const Path& p : area) {
    Path r = engine.RawOffsetClosed(p, distancePt, join, miterLimit);
    if (r.size() >= 3) engine.Remember(r), raw.push_back(std::move(r));
  }
  return raw;
}

Paths OffsetPolygons(Engine& engine, const Paths& area, double distancePt, JoinKind join, double miterLimit) {
  return RawUnion(engine, RawOffsets(engine, area, distancePt, join, miterLimit));
}

Shape Finish(Engine& engine, ClipperLib::Clipper& clipper, ClipperLib::ClipType op, ClipperLib::PolyFillType subject,
             ClipperLib::PolyFillType clip) {
  ClipperLib::PolyTree tree;
  {
    PhaseClock clock(engine.phase(&PhaseTimes::clip));
    clipper.Execute(op, tree, subject, clip);
  }
  return engine.MapBack(tree);
}

template <typename Work>
EngineResult<Shape> Run(PhaseTimes* times, Work&& work) {
  EngineResult<Shape> out;
  try {
    Engine engine(times);
    out.value = work(engine);
    if (!out.value) out.error = EngineError::BadCoordinates;
  } catch (const TooLargeError&) {
    out.value.reset();
    out.error = EngineError::TooLarge;
  } catch (const ClipperLib::clipperException&) {
    out.value.reset();
    out.error = EngineError::BadCoordinates;
  }
  return out;
}

bool FiniteLength(double v) { return std::isfinite(v) && std::abs(v) <= kMaxCoordinatePt; }

}  // namespace

AIRealPoint PointAt(const Bezier& b, double t) {
  const Seg s{{FromHost(b.p[0]), FromHost(b.p[1]), FromHost(b.p[2]), FromHost(b.p[3])}, false};
  return ToHost(Eval(s, t));
}

EngineResult<Shape> CombineAreas(const Shape& a, FillRule ruleA, const Shape& b, FillRule ruleB, ClipOp op,
                                 PhaseTimes* times) {
  return Run(times, [&](Engine& engine) -> std::optional<Shape> {
    std::vector<SourceContour> ca, cb;
    if (!engine.AddShape(a, ca) || !engine.AddShape(b, cb)) return std::nullopt;
    ClipperLib::Clipper clipper;
    clipper.PreserveCollinear(true);
    {
      PhaseClock clock(engine.phase(&PhaseTimes::flatten));
      for (const SourceContour& c : ca) {
        const Path p = engine.Flatten(c, 0);
        if (p.size() >= 3) engine.Remember(p), clipper.AddPath(p, ClipperLib::ptSubject, true);
      }
      for (const SourceContour& c : cb) {
        const Path p = engine.Flatten(c, 0);
        if (p.size() >= 3) engine.Remember(p), clipper.AddPath(p, ClipperLib::ptClip, true);
      }
    }
    ClipperLib::ClipType type = ClipperLib::ctUnion;
    switch (op) {
      case ClipOp::Union:
        type = ClipperLib::ctUnion;
        break;
      case ClipOp::Intersect:
        type = ClipperLib::ctIntersection;
        break;
      case ClipOp::Difference:
        type = ClipperLib::ctDifference;
        break;
      case ClipOp::Xor:
        type = ClipperLib::ctXor;
        break;
    }
    return Finish(engine, clipper, type, ClipperFill(ruleA), ClipperFill(ruleB));
  });
}

EngineResult<Shape> OffsetArea(const Shape& area, FillRule rule, double distancePt, JoinKind join, double miterLimit,
                               PhaseTimes* times) {
  return Run(times, [&](Engine& engine) -> std::optional<Shape> {
    if (!FiniteLength(distancePt) || !std::isfinite(miterLimit)) return std::nullopt;
    std::vector<SourceContour> contours;
    if (!engine.AddShape(area, contours)) return std::nullopt;
    const Paths clean = CleanArea(engine, contours, rule, std::abs(distancePt));
    ClipperLib::Clipper clipper;
    clipper.PreserveCollinear(true);
    if (distancePt == 0) {
      clipper.AddPaths(clean, ClipperLib::ptSubject, true);
      return Finish(engine, clipper, ClipperLib::ctUnion, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    // The raw offsets' union is the result: one clipping, straight into
    // the tree of contours.
    clipper.AddPaths(RawOffsets(engine, clean, distancePt, join, miterLimit), ClipperLib::ptSubject, true);
    return Finish(engine, clipper, ClipperLib::ctUnion, ClipperLib::pftPositive, ClipperLib::pftPositive);
  });
}

EngineResult<Shape> OutlineStroke(const Shape& paths, FillRule rule, const StrokeStyle& strokeStyle, PhaseTimes* times) {
  return Run(times, [&](Engine& engine) -> std::optional<Shape> {
    if (!FiniteLength(strokeStyle.widthPt) || !(strokeStyle.widthPt > 0) || !std::isfinite(strokeStyle.miterLimit)) return std::nullopt;
    std::vector<SourceContour> contours;
    if (!engine.AddShape(paths, contours)) return std::nullopt;
    const double half = strokeStyle.widthPt / 2;
    std::vector<SourceContour> centred, aligned;
    for (SourceContour& c : contours) {
      (c.closed && strokeStyle.align != StrokeAlign::Center ? aligned : centred).push_back(std::move(c));
    }
    Paths raw;
    {
      PhaseClock clock(engine.phase(&PhaseTimes::flatten));
      for (const SourceContour& c : centred) {
        Path p = engine.Flatten(c, half);
        if (c.closed) {
          raw.push_back(engine.RawOffsetClosed(p, half, strokeStyle.join, strokeStyle.miterLimit));
          std::reverse(p.begin(), p.end());
          raw.push_back(engine.RawOffsetClosed(p, half, strokeStyle.join, strokeStyle.miterLimit));
        } else {
          raw.push_back(engine.RawOffsetOpen(p, half, strokeStyle.join, strokeStyle.miterLimit, strokeStyle.cap));
        }
      }
    }
    ClipperLib::Clipper clipper;
    clipper.PreserveCollinear(true);
    for (const Path& r : raw) engine.Remember(r);
    if (aligned.empty()) {
      clipper.AddPaths(raw, ClipperLib::ptSubject, true);
      return Finish(engine, clipper, ClipperLib::ctUnion, ClipperLib::pftPositive, ClipperLib::pftPositive);
    }
    Paths centre;
    if (!raw.empty()) centre = RawUnion(engine, raw);
    // Inside: the area less its inset by the width; outside: the area
    // grown by the width less the area. The area's own contours stay the
    // input curves.
    const Paths area = CleanArea(engine, aligned, rule, strokeStyle.widthPt);
    const bool inside = strokeStyle.align == StrokeAlign::Inside;
    const Paths moved = OffsetPolygons(engine, area, inside ? -strokeStyle.widthPt : strokeStyle.widthPt, strokeStyle.join, strokeStyle.miterLimit);
    ClipperLib::Clipper ring;
    ring.PreserveCollinear(true);
    ring.AddPaths(inside ? area : moved, ClipperLib::ptSubject, true);
    ring.AddPaths(inside ? moved : area, ClipperLib::ptClip, true);
    if (centre.empty())
      return Finish(engine, ring, ClipperLib::ctDifference, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    Paths ringPaths;
    {
      PhaseClock clock(engine.phase(&PhaseTimes::clip));
      ring.Execute(ClipperLib::ctDifference, ringPaths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    clipper.AddPaths(ringPaths, ClipperLib::ptSubject, true);
    clipper.AddPaths(centre, ClipperLib::ptClip, true);
    return Finish(engine, clipper, ClipperLib::ctUnion, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  });
}

}  // namespace quillhost::pathops
