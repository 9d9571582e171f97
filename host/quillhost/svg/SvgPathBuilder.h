// Building host path segments from SVG drawing commands, shared by the
// importer's path data and basic shapes.
#pragma once

#include <vector>

#include "QMTypes.h"

namespace quillhost::svg {

// Handles whose directions differ from exactly opposite by less than this
// sine count as one smooth tangent (rounding in arcs and transforms leaves
// about 1e-12 of slack).
constexpr double kSmoothSineTolerance = 1e-8;

struct Subpath {
  std::vector<AIPathSegment> segments;
  bool closed = false;
};

// Sets every segment's corner flag: an anchor is smooth when a curve meets
// it and the tangent arriving and the tangent leaving point the same way (a
// retracted handle borrows the direction of the curve's other control
// point). Anchors between two straight lines, open ends and anchors whose
// tangents are undefined are corners.
void AssignCornerFlags(Subpath& subpath);

// Accumulates the segments of one element in host coordinates.
class SubpathBuilder {
 public:
  void moveTo(AIRealPoint p);
  void lineTo(AIRealPoint p);
  void cubicTo(AIRealPoint c1, AIRealPoint c2, AIRealPoint p);
  // Closes the current subpath; an end anchor lying exactly on the start
  // anchor is merged into it (the closing segment would have no length).
  void close();
  bool open() const { return open_; }
  AIRealPoint currentPoint() const;
  std::size_t currentSegmentCount() const { return open_ ? subpaths_.back().segments.size() : 0; }
  // The finished subpaths with their corner flags set.
  std::vector<Subpath> finish();

 private:
  std::vector<Subpath> subpaths_;
  bool open_ = false;
};

}  // namespace quillhost::svg
