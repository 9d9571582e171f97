// Helpers shared by the SVG and path-operation tests: importing text that
// must succeed, walking a document's paths, comparing segments.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "svg/SvgImport.h"

namespace svgtest {

using quillhost::ArtId;
using quillhost::ArtNode;
using quillhost::kNoArt;
using quillhost::ArtType;
using quillhost::Document;

// Imports text that is expected to be valid; fails the test otherwise.
inline Document ImportOk(std::string_view text) {
  quillhost::SvgImportResult result = quillhost::ImportSvg(text);
  EXPECT_TRUE(result.document) << (result.error ? result.error->ToString() : "no error given");
  EXPECT_FALSE(result.error);
  return result.document ? std::move(*result.document) : Document();
}

// An SVG document of the given size around `body`.
inline std::string Svg(std::string_view body, std::string_view size = "width=\"200\" height=\"100\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + std::string(size) + ">" + std::string(body) + "</svg>";
}

// Every path in the document (members of compound paths included), depth
// first in paint order.
inline std::vector<const ArtNode*> Paths(const Document& doc) {
  std::vector<const ArtNode*> out;
  for (const ArtId id : doc.allArt()) {
    const ArtNode* node = doc.find(id);
    if (node && node->type == ArtType::Path) out.push_back(node);
  }
  return out;
}

inline std::vector<const ArtNode*> Nodes(const Document& doc) {
  std::vector<const ArtNode*> out;
  for (const ArtId id : doc.allArt()) out.push_back(doc.find(id));
  return out;
}

inline bool Near(AIRealPoint a, AIRealPoint b, double tolerance) {
  return std::abs(a.h - b.h) <= tolerance && std::abs(a.v - b.v) <= tolerance;
}

inline std::string Show(AIRealPoint p) { return "(" + std::to_string(p.h) + ", " + std::to_string(p.v) + ")"; }

// Segments equal within a tolerance, with a readable account of the first
// difference.
inline ::testing::AssertionResult SegmentsNear(const std::vector<AIPathSegment>& actual,
                                               const std::vector<AIPathSegment>& expected, double tolerance) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " segments, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const AIPathSegment& a = actual[i];
    const AIPathSegment& e = expected[i];
    const char* parts[] = {"anchor", "in", "out"};
    const AIRealPoint av[] = {a.p, a.in, a.out};
    const AIRealPoint ev[] = {e.p, e.in, e.out};
    for (int k = 0; k < 3; ++k) {
      if (!Near(av[k], ev[k], tolerance)) {
        return ::testing::AssertionFailure() << "segment " << i << " " << parts[k] << " " << Show(av[k])
                                             << ", expected " << Show(ev[k]) << " (tolerance " << tolerance << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline bool AllFinite(const std::vector<AIPathSegment>& segs) {
  for (const AIPathSegment& s : segs) {
    for (const double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

// A point on the cubic from one segment to the next.
inline AIRealPoint CubicPoint(const AIPathSegment& from, const AIPathSegment& to, double t) {
  const double m = 1 - t;
  const double a = m * m * m, b = 3 * m * m * t, c = 3 * m * t * t, d = t * t * t;
  return {a * from.p.h + b * from.out.h + c * to.in.h + d * to.p.h,
          a * from.p.v + b * from.out.v + c * to.in.v + d * to.p.v};
}

inline AIPathSegment Corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

}  // namespace svgtest
