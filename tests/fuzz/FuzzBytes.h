// The fuzzing input read as geometry: bytes, and doubles of which half are
// small whole numbers (so that real shapes occur) and half raw bit patterns
// (so that NaN, infinities, huge and tiny values appear). Past the end of the
// input every byte is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "QMTypes.h"

namespace fuzzing {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  double Real() {
    if (Byte() & 1) return static_cast<double>(static_cast<std::int8_t>(Byte()));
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

}  // namespace fuzzing
