/*
 * Translates the three effects' parameter records to and from ParameterSet keys. Reads copy only
 * keys that are present with the right kind, so a field keeps its earlier value unless the read
 * resets it first. Writes go through Writer, which stops at the first failed set and returns that
 * code. Interpolation reads both sides, replaces a side without parameters by a "no effect"
 * record, and mixes values with Mix and MixPair; scaling reads the size keys, then writes them
 * back multiplied (or divided) by the factor.
 */
#include "effects/framework/EffectParameters.h"

#include <cmath>
#include <initializer_list>

namespace qm {

namespace {

// A missing key, or one of another kind, leaves the field as it was.
void ReadReal(const ParameterSet& d, const char* key, double& field) {
  if (auto v = d.Real(key)) field = *v;
}
void ReadFlag(const ParameterSet& d, const char* key, std::int32_t& field) {
  // Flags are kept in the records as 1 or 0.
  if (auto v = d.Boolean(key)) field = *v ? 1 : 0;
}
void ReadInt(const ParameterSet& d, const char* key, std::int32_t& field) {
  if (auto v = d.Integer(key)) field = *v;
}

// Writes stop at the first failure; the code goes up unchanged.
struct Writer {
  // Once err is set, later calls do nothing, so a chain of writes can be written unconditionally
  // and the first failure still comes back in err.
  ParameterSet& d;
  ASErr err = kNoErr;
  Writer& Real(const char* key, double v) {
    if (err == kNoErr) err = d.SetReal(key, v);
    return *this;
  }
  Writer& Flag(const char* key, bool v) {
    if (err == kNoErr) err = d.SetBoolean(key, v);
    return *this;
  }
  Writer& Int(const char* key, std::int32_t v) {
    if (err == kNoErr) err = d.SetInteger(key, v);
    return *this;
  }
};

double Mix(double first, double second, double t) { return (1 - t) * second + t * first; }

// A flag with its value: on when either side has it, the value mixed with
// an off side counting 0.
void MixPair(Writer& w, const char* flagKey, const char* valueKey, bool flagA, double valueA, bool flagB,
             double valueB, double t) {
  const bool on = flagA || flagB;
  w.Flag(flagKey, on);
  // Example: A on with 6, B off with 9, t 0.5: the flag is on and the value is Mix(6, 0, 0.5) = 3.
  // With both off the value written is 0.
  w.Real(valueKey, on ? Mix(flagA ? valueA : 0, flagB ? valueB : 0, t) : 0);
}

// Rejects NaN, infinities, zero and negatives; zero would wipe the lengths and make Blow divide by
// zero.
bool ScaleFactorUsable(double s) { return std::isfinite(s) && s > 0; }

}  // namespace

// ---- Smart round

bool ReadSmartRound(const ParameterSet& d, SmartRoundParams& r) {
  // Checked before anything is assigned, so a false result leaves the record untouched.
  if (!d.Has(kSmartRoundFirstKey)) return false;
  ReadReal(d, "nLength", r.nLength);
  ReadReal(d, "uLength", r.uLength);
  // Reset first so that a missing key means off instead of the earlier value.
  r.uniteCompPath_f = 0;
  ReadFlag(d, "uniteCompPath_f", r.uniteCompPath_f);
  // The presence of "nLength_f" alone decides: without it both length flags are turned on, and
  // with it "uLength_f" is still read only if present.
  if (d.Has("nLength_f")) {
    ReadFlag(d, "nLength_f", r.nLength_f);
    ReadFlag(d, "uLength_f", r.uLength_f);
  } else {
    r.nLength_f = 1;
    r.uLength_f = 1;
  }
  ReadReal(d, "effectiveAngle", r.effectiveAngle);
  // Without "curvatureConstraint_f" the constraint is on and the constant ratio off.
  if (d.Has("curvatureConstraint_f")) {
    ReadFlag(d, "curvatureConstraint_f", r.curvatureConstraint_f);
    ReadFlag(d, "constantRatio_f", r.constantRatio_f);
  } else {
    r.curvatureConstraint_f = 1;
    r.constantRatio_f = 0;
  }
  r.spinDelta = 0;
  ReadInt(d, "spinDelta", r.spinDelta);
  // Always cleared; it is not a dictionary key.
  r.selectedCornersOnly = 0;
  return true;
}

ASErr WriteSmartRound(ParameterSet& d, const SmartRoundParams& r, bool preview, bool withConstantRatio) {
  Writer w{d};
  w.Real("nLength", r.nLength)
      .Real("uLength", r.uLength)
      .Flag("uniteCompPath_f", r.uniteCompPath_f != 0)
      .Flag("nLength_f", r.nLength_f != 0)
      .Flag("uLength_f", r.uLength_f != 0)
      .Real("effectiveAngle", r.effectiveAngle)
      .Flag("curvatureConstraint_f", r.curvatureConstraint_f != 0);
  // When left out, whatever "constantRatio_f" the dictionary already holds stays there.
  if (withConstantRatio) w.Flag("constantRatio_f", r.constantRatio_f != 0);
  w.Int("spinDelta", r.spinDelta).Flag(kPreviewKey, preview);
  return w.err;
}

ASErr InterpolateSmartRound(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out) {
  SmartRoundParams a, b;
  const bool hasA = ReadSmartRound(first, a);
  const bool hasB = ReadSmartRound(second, b);
  // With neither side holding parameters, out is not touched and success is returned.
  if (!hasA && !hasB) return kNoErr;
  // The missing side is "no rounding", with the other side's angle and
  // constraint so that only the lengths fade.
  auto none = [](SmartRoundParams& empty, const SmartRoundParams& other) {
    empty.uniteCompPath_f = empty.nLength_f = empty.uLength_f = 0;
    empty.nLength = empty.uLength = 0;
    empty.effectiveAngle = other.effectiveAngle;
    empty.curvatureConstraint_f = other.curvatureConstraint_f;
  };
  if (!hasA) none(a, b);
  if (!hasB) none(b, a);
  // A negative first-side angle is replaced by the second side's, so the angle then stays at that
  // value for every t.
  const double angleA = a.effectiveAngle < 0 ? b.effectiveAngle : a.effectiveAngle;
  Writer w{out};
  // Uniting is on when either side has it; it is not faded.
  w.Flag("uniteCompPath_f", a.uniteCompPath_f || b.uniteCompPath_f);
  MixPair(w, "nLength_f", "nLength", a.nLength_f, a.nLength, b.nLength_f, b.nLength, t);
  MixPair(w, "uLength_f", "uLength", a.uLength_f, a.uLength, b.uLength_f, b.uLength, t);
  w.Real("effectiveAngle", Mix(angleA, b.effectiveAngle, t))
      .Flag("curvatureConstraint_f", (t >= 0.5 ? a : b).curvatureConstraint_f != 0);
  return w.err;
}

ASErr ScaleSmartRound(ParameterSet& d, double s) {
  if (!ScaleFactorUsable(s)) return kBadParameterErr;
  const bool has = d.Has(kSmartRoundFirstKey);
  // value_or(0) also turns a present entry of another kind into 0. Example: nLength 3 with s = 2
  // is written as 6.
  const double n = has ? d.Real("nLength").value_or(0) : 0;
  const double u = has ? d.Real("uLength").value_or(0) : 0;
  Writer w{d};
  w.Real("nLength", n * s).Real("uLength", u * s);
  return w.err;
}

// ---- Offset round

bool ReadOffsetRound(const ParameterSet& d, OffsetRoundParams& r) {
  if (!d.Has(kOffsetRoundFirstKey)) return false;
  ReadReal(d, "nLength", r.nLength);
  ReadReal(d, "uLength", r.uLength);
  ReadReal(d, "shrink", r.shrink);
  ReadFlag(d, "nLength_f", r.nLength_f);
  ReadFlag(d, "uLength_f", r.uLength_f);
  ReadFlag(d, "shrink_f", r.shrink_f);
  // Stored inverted: interference on gives uniteCompPath_f 0; a missing key leaves the field as it
  // was.
  if (auto interference = d.Boolean("interference_f")) r.uniteCompPath_f = *interference ? 0 : 1;
  ReadInt(d, "spinDelta", r.spinDelta);
  ReadFlag(d, "nLenRnd_f", r.nLenRnd_f);
  ReadReal(d, "nLenUneven", r.nLenUneven);
  ReadFlag(d, "uLenRnd_f", r.uLenRnd_f);
  ReadReal(d, "uLenUneven", r.uLenUneven);
  ReadFlag(d, "shrinkRnd_f", r.shrinkRnd_f);
  ReadReal(d, "shrinkUneven", r.shrinkUneven);
  return true;
}

ASErr WriteOffsetRound(ParameterSet& d, const OffsetRoundParams& r, bool preview) {
  Writer w{d};
  w.Real("nLength", r.nLength)
      .Real("uLength", r.uLength)
      .Real("shrink", r.shrink)
      .Flag("nLength_f", r.nLength_f != 0)
      .Flag("uLength_f", r.uLength_f != 0)
      .Flag("shrink_f", r.shrink_f != 0)
      .Flag("interference_f", r.uniteCompPath_f == 0)
      .Int("spinDelta", r.spinDelta)
      .Flag("nLenRnd_f", r.nLenRnd_f != 0)
      .Real("nLenUneven", r.nLenUneven)
      .Flag("uLenRnd_f", r.uLenRnd_f != 0)
      .Real("uLenUneven", r.uLenUneven)
      .Flag("shrinkRnd_f", r.shrinkRnd_f != 0)
      .Real("shrinkUneven", r.shrinkUneven)
      .Flag(kPreviewKey, preview);
  return w.err;
}

ASErr InterpolateOffsetRound(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out) {
  OffsetRoundParams a, b;
  const bool hasA = ReadOffsetRound(first, a);
  const bool hasB = ReadOffsetRound(second, b);
  if (!hasA && !hasB) return kNoErr;
  // Unlike smart round, everything is zeroed, uniteCompPath_f included, so a missing side counts
  // as interference on.
  auto none = [](OffsetRoundParams& empty) {
    empty.nLength_f = empty.uLength_f = empty.shrink_f = 0;
    empty.nLenRnd_f = empty.uLenRnd_f = empty.shrinkRnd_f = 0;
    empty.nLength = empty.uLength = empty.shrink = 0;
    empty.nLenUneven = empty.uLenUneven = empty.shrinkUneven = 0;
    empty.uniteCompPath_f = 0;
  };
  if (!hasA) none(a);
  if (!hasB) none(b);
  Writer w{out};
  MixPair(w, "nLength_f", "nLength", a.nLength_f, a.nLength, b.nLength_f, b.nLength, t);
  MixPair(w, "uLength_f", "uLength", a.uLength_f, a.uLength, b.uLength_f, b.uLength, t);
  MixPair(w, "shrink_f", "shrink", a.shrink_f, a.shrink, b.shrink_f, b.shrink, t);
  MixPair(w, "nLenRnd_f", "nLenUneven", a.nLenRnd_f, a.nLenUneven, b.nLenRnd_f, b.nLenUneven, t);
  MixPair(w, "uLenRnd_f", "uLenUneven", a.uLenRnd_f, a.uLenUneven, b.uLenRnd_f, b.uLenUneven, t);
  MixPair(w, "shrinkRnd_f", "shrinkUneven", a.shrinkRnd_f, a.shrinkUneven, b.shrinkRnd_f, b.shrinkUneven, t);
  // Chosen from one side, switching at t = 0.5; spinDelta is not written.
  w.Flag("interference_f", (t >= 0.5 ? a : b).uniteCompPath_f == 0);
  return w.err;
}

ASErr ScaleOffsetRound(ParameterSet& d, double s) {
  if (!ScaleFactorUsable(s)) return kBadParameterErr;
  const bool has = d.Has(kOffsetRoundFirstKey);
  double v[3] = {0, 0, 0};
  const char* keys[3] = {"nLength", "uLength", "shrink"};
  // All three values are read before any is written back.
  for (int i = 0; i < 3; ++i) v[i] = has ? d.Real(keys[i]).value_or(0) : 0;
  Writer w{d};
  for (int i = 0; i < 3; ++i) w.Real(keys[i], v[i] * s);
  return w.err;
}

// ---- Blow

bool ReadBlow(const ParameterSet& d, BlowParams& r) {
  if (!d.Has(kBlowFirstKey)) return false;
  ReadReal(d, "direction", r.direction);
  ReadReal(d, "density", r.density);
  ReadFlag(d, "head_f", r.head_f);
  ReadReal(d, "headSize", r.headSize);
  ReadReal(d, "headRound", r.headRound);
  ReadFlag(d, "tail_f", r.tail_f);
  ReadReal(d, "tailSize", r.tailSize);
  ReadReal(d, "tailRound", r.tailRound);
  ReadReal(d, "uneven", r.uneven);
  return true;
}

ASErr WriteBlow(ParameterSet& d, const BlowParams& r, bool preview) {
  Writer w{d};
  w.Real("direction", r.direction)
      .Real("density", r.density)
      .Flag("head_f", r.head_f != 0)
      .Real("headSize", r.headSize)
      .Real("headRound", r.headRound)
      .Flag("tail_f", r.tail_f != 0)
      .Real("tailSize", r.tailSize)
      .Real("tailRound", r.tailRound)
      .Real("uneven", r.uneven)
      .Flag(kPreviewKey, preview);
  return w.err;
}

ASErr InterpolateBlow(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out) {
  BlowParams a, b;
  const bool hasA = ReadBlow(first, a);
  const bool hasB = ReadBlow(second, b);
  if (!hasA && !hasB) return kNoErr;
  // The missing side is the other one with no strands' heads or tails.
  if (!hasA) {
    a = b;
    a.headSize = a.tailSize = 0;
  }
  if (!hasB) {
    b = a;
    b.headSize = b.tailSize = 0;
  }
  Writer w{out};
  w.Real("direction", Mix(a.direction, b.direction, t))
      .Real("density", Mix(a.density, b.density, t))
      .Real("headSize", Mix(a.headSize, b.headSize, t))
      .Real("headRound", Mix(a.headRound, b.headRound, t))
      .Real("tailSize", Mix(a.tailSize, b.tailSize, t))
      .Real("tailRound", Mix(a.tailRound, b.tailRound, t))
      .Real("uneven", Mix(a.uneven, b.uneven, t))
      .Flag("head_f", a.head_f || b.head_f)
      .Flag("tail_f", a.tail_f || b.tail_f);
  return w.err;
}

ASErr ScaleBlow(ParameterSet& d, double s) {
  if (!ScaleFactorUsable(s)) return kBadParameterErr;
  const bool has = d.Has(kBlowFirstKey);
  const double density = has ? d.Real("density").value_or(0) : 0;
  const double head = has ? d.Real("headSize").value_or(0) : 0;
  const double tail = has ? d.Real("tailSize").value_or(0) : 0;
  Writer w{d};
  // Example: s = 2 turns density 10 into 5 and headSize 4 into 8; direction and the two rounding
  // values are not changed.
  w.Real("density", density / s).Real("headSize", head * s).Real("tailSize", tail * s);
  return w.err;
}

}  // namespace qm
