// Feeds arbitrary path ends, pointers and records to the serial drawing
// tools' geometry. Bytes become raw doubles, so NaN, infinities, huge and
// tiny values all appear. A step may refuse anything, but what it returns
// must be a usable path end: finite points only, an edit that starts inside
// the path, and no more pieces than a full turn needs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "tools/serial/SerialGeometry.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  double Real() {
    // Half the values are small whole numbers, so that ordinary drawings
    // occur; the rest are raw bit patterns.
    if (Byte() & 1) return static_cast<double>(static_cast<std::int8_t>(Byte()));
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  AIRealPoint Point() { return {Real(), Real()}; }
  AIPathSegment Segment() {
    const AIRealPoint p = Point();
    // Mostly retracted direction points, as drawn paths have them.
    const AIRealPoint in = (Byte() & 3) == 0 ? Point() : p;
    const AIRealPoint out = (Byte() & 3) == 0 ? Point() : p;
    return {p, in, out, static_cast<AIBoolean>(Byte() & 1)};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Arcs never need more than four pieces, plus the anchor they start from.
constexpr std::size_t kMostSegments = 5;

void Check(const std::vector<AIPathSegment>& path, const qm::TailEdit& edit) {
  if (edit.first < 0 || static_cast<std::size_t>(edit.first) > path.size()) std::abort();
  if (edit.segments.empty() || edit.segments.size() > kMostSegments) std::abort();
  for (const AIPathSegment& s : edit.segments)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  std::vector<AIPathSegment> path;
  const int anchors = 1 + in.Byte() % 3;
  for (int i = 0; i < anchors; ++i) path.push_back(in.Segment());
  const AIRealPoint cursor = in.Point();
  const bool shift = (in.Byte() & 1) != 0;
  const bool ctrl = (in.Byte() & 1) != 0;

  qm::SerialLineParams line;
  line.lengthMode = static_cast<std::int16_t>(in.Byte() % 4);
  line.snapLength = in.Real();
  line.fixedLength = in.Real();
  line.snapAngleOn = in.Byte() & 1;
  line.snapAngle = in.Real();
  if (auto step = qm::SerialLinePoint(path, cursor, line, shift, ctrl)) Check(path, step->edit);

  if (auto edit = qm::SerialCurveStep(path, in.Point(), cursor, shift)) Check(path, *edit);

  qm::SerialArcParams arc;
  arc.radiusMode = static_cast<std::int16_t>(in.Byte() % 4);
  arc.angleMode = static_cast<std::int16_t>(in.Byte() % 4);
  arc.radiusSnap = in.Real();
  arc.radiusFixed = in.Real();
  arc.angleSnap = in.Real();
  arc.angleFixed = in.Real();
  const std::optional<double> start = (in.Byte() & 1) ? std::optional<double>(in.Real()) : std::nullopt;
  if (auto step = qm::SerialArcPiece(path, cursor, arc, shift, ctrl, start)) Check(path, step->edit);
  if (auto step = qm::SerialTangentLine(path, cursor, arc, ctrl, start)) Check(path, step->edit);
  if (path.size() == 2) {
    if (auto step = qm::SerialThreePointArc(path, cursor, arc, ctrl)) Check(path, step->edit);
  }
  if (auto closing = qm::SerialClose(path, 2, shift)) {
    if (!Finite(closing->first.p) || !Finite(closing->first.in)) std::abort();
  }
  return 0;
}
