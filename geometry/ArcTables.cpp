#include "geometry/ArcTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace qm {

namespace {

constexpr double kRowStepDegrees = 5;

// Handle table of the corner tools: rows for sweeps 0, 5, ..., 90 degrees.
// The values were measured; they are kept exactly as found.
constexpr std::array<double, 19> kHandleColumnA = {
    0.0,
    0.05317256603839179,
    0.1072573425884616,
    0.16210839045362102,
    0.217580856833286,
    0.27353930435891044,
    0.3298627809420067,
    0.38644011205812656,
    0.44318112683890626,
    0.49999963786799856,
    0.5568188731610937,
    0.613559525809872,
    0.6701372190579933,
    0.7264603335090881,
    0.7824191431667139,
    0.837891609546379,
    0.8927426574115384,
    0.9468270718296067,
    1.0,
};

constexpr std::array<double, 19> kHandleColumnB = {
    0.0,
    0.05220241440648013,
    0.1036881695820707,
    0.15475819721998504,
    0.2056620062692292,
    0.256600942122615,
    0.3077303594087688,
    0.35916722676416224,
    0.4110183731292261,
    0.4633880925203808,
    0.5164089252501608,
    0.5702579538672801,
    0.6251738233607008,
    0.6814762962877124,
    0.7395593722659034,
    0.7998999791411967,
    0.8630380557277694,
    0.9295450463239257,
    1.0,
};

// Arc constant table T: rows for central angles 0, 5, ..., 180 degrees.
// Close to, but deliberately not, (4/3) tan(theta/4) / kArcTableScale:
// existing artwork was built with these values.
constexpr std::array<double, 37> kArcTable = {
    0.0,
    0.026337860466194254,
    0.052694551796464435,
    0.0790903533828923,
    0.1055440960895538,
    0.13208004276054672,
    0.15872245623996895,
    0.18549777216392704,
    0.21243713388454652,
    0.23957530607396763,
    0.2669488640643378,
    0.29459981516782646,
    0.3225708909606058,
    0.3509131520548818,
    0.37967403774284575,
    0.40891004061672526,
    0.4386718591567249,
    0.46901779661507975,
    0.5000003621320015,
    0.5314721679828958,
    0.5633600635034678,
    0.5957513225060693,
    0.6287563952511458,
    0.6624781272271119,
    0.6970063271703295,
    0.7324239233091332,
    0.7688294155479202,
    0.806302835059013,
    0.8449147975826965,
    0.884775029115413,
    0.9259537832654456,
    0.9685658558772575,
    1.0127140924392632,
    1.0585013384398774,
    1.1060641176436505,
    1.1555411266071418,
    1.207118501179102,
};

constexpr double kHandleTableMaxDegrees = kRowStepDegrees * (kHandleColumnA.size() - 1);  // 90
constexpr double kTwoSegmentMaxSweep = 2 * kArcOneSegmentMaxSweep;

// Column value at `degrees`, which the caller has brought into [0, 90].
double HandleColumnAt(const std::array<double, 19>& column, double degrees) {
  const std::size_t last = column.size() - 1;
  const std::size_t k = std::min(static_cast<std::size_t>(degrees / kRowStepDegrees), last);
  if (k == last) return column[last];
  const double t = (degrees - kRowStepDegrees * static_cast<double>(k)) / kRowStepDegrees;
  return (1 - t) * column[k] + t * column[k + 1];
}

}  // namespace

int ArcSegmentCount(double sweepRad) {
  return std::fabs(sweepRad) <= kArcOneSegmentMaxSweep + kArcSweepTolerance ? 1 : 2;
}

double ArcHandleLength(double sweepRad, double r, ArcHandleRole role) {
  if (std::isnan(sweepRad)) return 0;
  const double sweep = std::min(std::fabs(sweepRad), kTwoSegmentMaxSweep);
  double factor;
  if (ArcSegmentCount(sweep) == 1) {
    // Degrees can round a hair above 90 for a sweep of about pi/2.
    const double degrees = std::min(sweep * kDegreesPerRadian, kHandleTableMaxDegrees);
    factor = (HandleColumnAt(kHandleColumnA, degrees) + HandleColumnAt(kHandleColumnB, degrees)) / 2;
  } else {
    const double halfDegrees = std::min(sweep / 2 * kDegreesPerRadian, kHandleTableMaxDegrees);
    factor = HandleColumnAt(role == ArcHandleRole::Middle ? kHandleColumnA : kHandleColumnB, halfDegrees);
  }
  return kKappa * r * factor;
}

double ArcTableFactor(double thetaRad) {
  if (!std::isfinite(thetaRad)) return 0;
  const double degrees = std::fabs(thetaRad) * kDegreesPerRadian;
  if (!std::isfinite(degrees)) return 0;
  // k stops one short of the last row, so angles past 180 degrees extend
  // the last interval (w > 1) instead of reading past the table.
  const std::size_t lastInterval = kArcTable.size() - 2;
  const double rows = std::floor(degrees / kRowStepDegrees);
  const std::size_t k = rows >= static_cast<double>(lastInterval) ? lastInterval : static_cast<std::size_t>(rows);
  const double w = (degrees - kRowStepDegrees * static_cast<double>(k)) / kRowStepDegrees;
  return (1 - w) * kArcTable[k] + w * kArcTable[k + 1];
}

}  // namespace qm
