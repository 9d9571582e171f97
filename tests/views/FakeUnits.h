// A stand-in for the host's unit formatter and parser in qm::Suites().user:
// lengths as "<number> <suffix>" in the eleven ruler units, read back with
// an optional suffix that overrides the unit. The host's own table returns
// when the stand-in goes out of scope.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "QMCodes.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/HostSuites.h"

namespace qm::test {

// One row per unit code; points is the size of one unit in points, so Format divides by it and
// Parse multiplies by it.
struct FakeUnit {
  std::int16_t code;
  const char* suffix;
  double points;  // one unit in points
};

// Q and H share 18/25.4, which is a quarter of the millimetre's 72/25.4. Pixels use the same scale
// as points. Parse compares suffixes whole and case-sensitively, so "m" and "mm" never clash.
inline constexpr FakeUnit kFakeUnits[] = {
    {kPointsUnits, "pt", 1.0},
    {kPicasUnits, "pc", 12.0},
    {kInchesUnits, "in", 72.0},
    {kMillimetersUnits, "mm", 72.0 / 25.4},
    {kCentimetersUnits, "cm", 72.0 / 2.54},
    {kPixelsUnits, "px", 1.0},
    {kQUnits, "Q", 18.0 / 25.4},
    {kHUnits, "H", 18.0 / 25.4},
    {kFeetUnits, "ft", 864.0},
    {kYardsUnits, "yd", 2592.0},
    {kMetersUnits, "m", 72.0 / 0.0254},
};

// Linear search that returns the first row with the code. Unknown codes, such as 0, give nullptr.
inline const FakeUnit* FindFakeUnit(std::int16_t code) {
  for (const FakeUnit& unit : kFakeUnits)
    if (unit.code == code) return &unit;
  return nullptr;
}

// The units of the latest calls, for tests that check what the views asked.
struct FakeUnitCalls {
  // -1 means no call has been recorded since the last reset.
  std::int16_t formatUnits = -1;
  std::int16_t parseUnits = -1;
};

class FakeUnitsSuite {
 public:
  // The host table is copied first so that its other entries keep working, and only then are the
  // two entries replaced. With no host table, every other entry stays zero from table_{}. The
  // constructor also resets the recorded calls.
  FakeUnitsSuite() : saved_(Suites().user) {
    if (saved_ != nullptr) table_ = *saved_;
    table_.FormatLength = &Format;
    table_.ParseLength = &Parse;
    Suites().user = &table_;
    Calls() = {};
  }
  // Restores exactly the pointer seen at construction, which may be null, so nested instances must
  // end in reverse order.
  ~FakeUnitsSuite() { Suites().user = saved_; }
  // Deleting the copy also removes the implicit move, so the address of table_ installed in
  // Suites().user stays fixed for the object's lifetime.
  FakeUnitsSuite(const FakeUnitsSuite&) = delete;
  FakeUnitsSuite& operator=(const FakeUnitsSuite&) = delete;

  // A single record shared by all instances that outlives them; each constructor clears it.
  static FakeUnitCalls& Calls() {
    static FakeUnitCalls calls;
    return calls;
  }

  // The text Format gives, for expectations.
  static std::string Text(double points, std::int16_t units) {
    // Precision is 4, and any failure yields an empty string. Text(36, kInchesUnits) gives 0.5 →
    // "0.5000" → "0.5 in".
    char out[200] = {};
    return Format(points, units, 4, out, sizeof out) == kNoErr ? std::string(out) : std::string();
  }

 private:
  // Records the unit even when it then fails. The value is printed fixed with precision decimals,
  // trailing zeros and a bare point are dropped, and the suffix is appended.
  static ASErr Format(AIReal points, std::int16_t units, std::int32_t precision, char* out, std::size_t size) {
    Calls().formatUnits = units;
    const FakeUnit* unit = FindFakeUnit(units);
    if (unit == nullptr) return kBadParameterErr;
    // If the fixed form does not fit, to_chars reports an error and the call returns
    // kBadParameterErr.
    char number[400];
    auto [end, ec] = std::to_chars(number, number + sizeof number, points / unit->points, std::chars_format::fixed,
                                   static_cast<int>(precision));
    if (ec != std::errc()) return kBadParameterErr;
    std::string text(number, end);
    // Trimming runs only when a point exists, so "100" keeps its zeros.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.00001 pt prints as "-0.0000", which trims to "-0", and is shown
    // as "0".
    if (text == "-0") text = "0";
    text += ' ';
    text += unit->suffix;
    // The size must also hold the terminating NUL: "0.5 in" needs 7.
    if (text.size() + 1 > size) return kBufferTooShortErr;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return kNoErr;
  }

  // Clears *valid first. An unreadable number, or an unknown unit, returns kNoErr with *valid 0
  // and *points untouched. Spaces are skipped around the number because from_chars accepts none.
  static ASErr Parse(const char* text, std::int16_t units, AIReal* points, AIBoolean* valid) {
    Calls().parseUnits = units;
    *valid = 0;
    std::string_view rest(text);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc()) return kNoErr;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    // A units value of 0 means points.
    const FakeUnit* unit = units == 0 ? FindFakeUnit(kPointsUnits) : FindFakeUnit(units);
    // A suffix overrides units: "3 mm" under inches gives 3·72/25.4 ≈ 8.504 pt, and "2mm" works
    // too. An unknown suffix makes the result invalid.
    if (!rest.empty()) {
      unit = nullptr;
      for (const FakeUnit& candidate : kFakeUnits)
        if (rest == candidate.suffix) unit = &candidate;
    }
    if (unit == nullptr) return kNoErr;
    *points = value * unit->points;
    *valid = 1;
    return kNoErr;
  }

  const AIUserSuite* saved_;
  AIUserSuite table_{};
};

}  // namespace qm::test
