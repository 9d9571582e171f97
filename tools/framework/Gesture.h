// One press of the mouse button, from mouse down to mouse up, as the
// selected tool's controller keeps it. Mouse down starts a new one; the
// tool's routines read and write it through their ToolEvent, and the
// plug-in's tool messages read its readout flag and construction art.
#pragma once

#include "QMTypes.h"

namespace qm {

struct Gesture {
  // The hit of a press that counts; cleared (hit flag 0) for one that does
  // not, so that its drag and release do nothing.
  AIToolHitData pressHit = {};
  // Artwork coordinates (points, y up): where the press counted, and the
  // pointer's latest hit point.
  AIRealPoint pressPoint = {};
  AIRealPoint currentPoint = {};
  // Construction art drawn by the latest step; the next drag step and the
  // release dispose of it. A new press forgets it without disposing: it is
  // the user's art by then.
  AIArtHandle constructionArt = nullptr;
  // The tool shows its drag readout for this press.
  bool readoutActive = false;
};

}  // namespace qm
