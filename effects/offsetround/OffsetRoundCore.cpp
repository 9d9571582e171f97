/*
 * Works out the three offset distances of one path from the record, optionally lowered at random,
 * and tidies the segment array of one outline path. CleanSegments edits the vector in place: it
 * closes the path, merges anchors that coincide, then drops spikes, and reports whether anything
 * changed.
 */
#include "effects/offsetround/OffsetRoundCore.h"

#include <cmath>

namespace qm::offset_round {

namespace {

// The test is per axis, so a box rather than a circle: points 0.05 apart in both h and v still
// count as near.
bool Near(const AIRealPoint& a, const AIRealPoint& b, double tolerance) {
  return std::fabs(a.h - b.h) <= tolerance && std::fabs(a.v - b.v) <= tolerance;
}

}  // namespace

bool DistancesOf(const OffsetRoundParams& params, const std::function<double()>* draw, Distances& out) {
  Distances d;
  d.convex = params.nLength_f ? std::fabs(params.nLength) : 0.0;
  d.concave = params.uLength_f ? std::fabs(params.uLength) : 0.0;
  d.shrink = params.shrink_f ? params.shrink : 0.0;
  // Checked before any draw, so a non-finite value never reaches the random step.
  if (!std::isfinite(d.convex) || !std::isfinite(d.concave) || !std::isfinite(d.shrink)) return false;
  if (draw) {
    if (params.nLenRnd_f) {
      // Example: convex 10, rate 0.5, draw 0.4 gives 10 - 0.4 * 0.5 * 10 = 8.
      d.convex -= (*draw)() * params.nLenUneven * d.convex;
      if (d.convex < kSmallestDistance) d.convex = 0;
    }
    if (params.uLenRnd_f) {
      d.concave -= (*draw)() * params.uLenUneven * d.concave;
      if (d.concave < kSmallestDistance) d.concave = 0;
    }
    if (params.shrinkRnd_f) {
      const double r = (*draw)();
      if (d.shrink < 0) {
        // Adding a share of a negative value moves it toward 0: for example, -4 with r * rate 0.25
        // becomes -3.
        d.shrink += r * params.shrinkUneven * d.shrink;
        if (d.shrink > -kSmallestDistance) d.shrink = 0;
      } else {
        d.shrink -= r * params.shrinkUneven * d.shrink;
        if (d.shrink < kSmallestDistance) d.shrink = 0;
      }
    }
    if (!std::isfinite(d.convex) || !std::isfinite(d.concave) || !std::isfinite(d.shrink)) return false;
  }
  out = d;
  return true;
}

bool CleanSegments(std::vector<AIPathSegment>& s, bool& closed) {
  // An open path counts as a change, because it is closed here.
  bool changed = !closed;
  closed = true;
  // Coinciding neighbours: the first takes the second's out-handle.
  for (std::size_t i = 0; s.size() >= 3 && i < s.size();) {
    const std::size_t next = (i + 1) % s.size();
    if (Near(s[i].p, s[next].p, kSmallestDistance)) {
      s[i].out = s[next].out;
      s.erase(s.begin() + static_cast<std::ptrdiff_t>(next));
      // If the erased neighbour was index 0 (i was last), the anchors shift down by one, so i
      // follows its anchor. The continue then tests it against its new neighbour.
      if (next < i) --i;
      changed = true;
      continue;
    }
    ++i;
  }
  // Spikes: out to an anchor and straight back.
  for (std::size_t i = 0; s.size() >= 4 && i < s.size();) {
    const std::size_t n = s.size(), a = i, b = (i + 1) % n, c = (i + 2) % n;
    const bool spike = Near(s[a].p, s[c].p, 0.1) && Near(s[b].in, s[b].p, kSmallestDistance) &&
                       Near(s[b].out, s[b].p, kSmallestDistance) && Near(s[a].out, s[a].p, kSmallestDistance) &&
                       Near(s[c].in, s[c].p, kSmallestDistance);
    if (spike) {
      s[a].out = s[a].p;
      s[c].in = s[c].p;
      s.erase(s.begin() + static_cast<std::ptrdiff_t>(b));
      // Same shift as above when b wrapped to 0.
      if (b < a) i = i > 0 ? i - 1 : 0;
      changed = true;
      continue;
    }
    ++i;
  }
  return changed;
}

}  // namespace qm::offset_round
