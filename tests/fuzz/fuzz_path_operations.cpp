// Feeds arbitrary shapes to the host's curve-keeping path operations:
// combinations under both fill rules, offsets and stroke outlines. Bytes
// become small whole numbers (so that shapes touch, overlap and repeat
// points), or raw doubles (NaN, infinities, huge and tiny values). An
// operation may refuse anything, but what it returns must be closed chains
// of finite pieces.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pathops/CurveEngine.h"

namespace {

using namespace quillhost::pathops;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool More() const { return pos_ < size_; }
  double Real() {
    const std::uint8_t kind = Byte() % 4;
    if (kind < 3) return static_cast<double>(static_cast<std::int8_t>(Byte())) / (kind == 2 ? 8 : 1);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  AIRealPoint Point() { return {Real(), Real()}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// At most eight pieces in all, so that one input stays quick.
Shape ReadShape(Bytes& in, int& budget) {
  Shape shape;
  const int contours = in.Byte() % 4;
  for (int c = 0; c < contours && budget > 0; ++c) {
    Contour contour;
    contour.closed = in.Byte() % 4 != 0;
    const int pieces = 1 + in.Byte() % 5;
    AIRealPoint start = in.Point(), at = start;
    for (int k = 0; k < pieces && budget > 0; ++k, --budget) {
      const bool line = in.Byte() % 2;
      const AIRealPoint end = (contour.closed && k + 1 == pieces) ? start : in.Point();
      const AIRealPoint h1 = line ? at : in.Point(), h2 = line ? end : in.Point();
      contour.pieces.push_back({{at, h1, h2, end}});
      at = end;
    }
    shape.push_back(contour);
  }
  return shape;
}

void Check(const EngineResult<Shape>& r) {
  if (!r.value) return;
  for (const Contour& c : *r.value) {
    if (!c.closed || c.pieces.empty()) std::abort();
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      const Bezier& a = c.pieces[k];
      const Bezier& b = c.pieces[(k + 1) % c.pieces.size()];
      for (const AIRealPoint& p : a.p) {
        if (!std::isfinite(p.h) || !std::isfinite(p.v)) std::abort();
      }
      if (a.p[3].h != b.p[0].h || a.p[3].v != b.p[0].v) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  int budget = 8;
  const Shape a = ReadShape(in, budget);
  const Shape b = ReadShape(in, budget);
  const FillRule ruleA = in.Byte() % 2 ? FillRule::EvenOdd : FillRule::NonZero;
  const FillRule ruleB = in.Byte() % 2 ? FillRule::EvenOdd : FillRule::NonZero;
  switch (in.Byte() % 3) {
    case 0:
      Check(CombineAreas(a, ruleA, b, ruleB, static_cast<ClipOp>(in.Byte() % 4)));
      break;
    case 1: {
      const double distance = in.Real();
      const JoinKind join = static_cast<JoinKind>(in.Byte() % 3);
      Check(OffsetArea(a, ruleA, distance, join, in.Real()));
      break;
    }
    default: {
      StrokeStyle strokeStyle;
      strokeStyle.widthPt = in.Real();
      strokeStyle.cap = static_cast<CapKind>(in.Byte() % 3);
      strokeStyle.join = static_cast<JoinKind>(in.Byte() % 3);
      strokeStyle.miterLimit = in.Real();
      strokeStyle.align = static_cast<StrokeAlign>(in.Byte() % 3);
      Check(OutlineStroke(a, ruleA, strokeStyle));
      break;
    }
  }
  return 0;
}
