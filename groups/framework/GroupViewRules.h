// What the group views do with a typed value and which controls they enable,
// apart from the toolkit: each rule takes the number shown (percent, degrees
// or a count) and stores the record's value; the enable rules follow the
// record. The view controllers bind these to their controls.
#pragma once

#include <cstdint>

#include "groups/framework/GroupKinds.h"
#include "records/GroupRecords.h"

namespace qm {

// Blurred path view.
void SetGradationCurvePercent(BlurredPathPGParams& record, double percent);  // −100 … 100
void SetContrastPercent(BlurredPathPGParams& record, double percent);        // 0 … 1000
void SetFillOpacityPercent(BlurredPathPGParams& record, double percent);     // 0 … 100
// Whole numbers; 1 and below become 2, above 32 767 become 32 767.
void SetStepCount(BlurredPathPGParams& record, double count);

struct BlurViewEnables {
  bool removeFill = false;   // only for outside placement
  bool unite = false;        // only for centre or inside placement
  bool stepCount = false;    // only for a given step count
  bool fillOpacity = false;  // only with the fill copy on
};
BlurViewEnables BlurViewEnablesFor(const BlurredPathPGParams& record);

// Rotate mirror view.
// Values 0 and below become 1; at most 32 767.
void SetAxisCount(RotateMirrorPGParams& record, double count);
void SetCenterPercent(double& field, double percent);  // −20 000 … 20 000
// Degrees −180 … 180, stored in radians.
void SetTiltDegrees(RotateMirrorPGParams& record, double degrees);

// The three buttons by the panel's selection flags.
struct GroupButtonEnables {
  bool expand = false;
  bool release = false;
  bool apply = false;
};
GroupButtonEnables EnableButtons(const GroupSelectionFlags& flags);

}  // namespace qm
