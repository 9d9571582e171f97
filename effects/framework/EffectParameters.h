// The three effects' records and their instance dictionaries: reading with
// the presence rules, writing every key, interpolating two sets and scaling
// one. Pure translation over ParameterSet; no host calls.
#pragma once

#include "QMCodes.h"
#include "effects/framework/ParameterSet.h"
#include "records/EffectRecords.h"

namespace qm {

// The key whose presence tells that a dictionary holds the effect's
// parameters at all: a new instance's dictionary is empty.
inline constexpr char kSmartRoundFirstKey[] = "nLength";
inline constexpr char kOffsetRoundFirstKey[] = "nLength";
inline constexpr char kBlowFirstKey[] = "direction";
inline constexpr char kPreviewKey[] = "preview_f";

// False (record untouched) when the first key is missing. Values are taken
// as they are: the ranges are the dialog's business.
bool ReadSmartRound(const ParameterSet& dict, SmartRoundParams& r);
bool ReadOffsetRound(const ParameterSet& dict, OffsetRoundParams& r);
bool ReadBlow(const ParameterSet& dict, BlowParams& r);

// Every key of the effect, then "preview_f". Smart round's previews leave
// "constantRatio_f" out (withConstantRatio false).
ASErr WriteSmartRound(ParameterSet& dict, const SmartRoundParams& r, bool preview, bool withConstantRatio = true);
ASErr WriteOffsetRound(ParameterSet& dict, const OffsetRoundParams& r, bool preview);
ASErr WriteBlow(ParameterSet& dict, const BlowParams& r, bool preview);

// Writes into `out` the set between `second` (t = 0) and `first` (t = 1).
// A set without parameters stands for "no effect" (zero lengths, flags
// off); when both lack them nothing is written.
ASErr InterpolateSmartRound(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out);
ASErr InterpolateOffsetRound(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out);
ASErr InterpolateBlow(const ParameterSet& first, const ParameterSet& second, double t, ParameterSet& out);

// Lengths times s, Blow's density divided by s. A dictionary without the
// first key counts as zeros and gets them written.
ASErr ScaleSmartRound(ParameterSet& dict, double s);
ASErr ScaleOffsetRound(ParameterSet& dict, double s);
ASErr ScaleBlow(ParameterSet& dict, double s);

}  // namespace qm
