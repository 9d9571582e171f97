// What every tool's mouse routines share: the event they receive, the click
// rule for paths, the temporary construction art, the undo texts and the
// "Tool Send Data" notification. Host calls go through qm::Suites().
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "QMTypes.h"
#include "tools/framework/Gesture.h"

namespace qm {

// The plug-in's own notifier type and the text a tool sends on it after
// changing its record, so that the visible views reload.
inline constexpr char kInternalNotifierType[] = "TrGL Quillmorph Internal Notifier";
inline constexpr char kToolSendData[] = "Tool Send Data";

// One mouse message as a tool routine sees it.
struct ToolEvent {
  AIRealPoint point;          // artwork coordinates
  std::int32_t modifiers = 0;  // kModifierShift, kModifierAlt, kModifierCtrl
  Gesture& gesture;            // the press this event belongs to
  double hitTolerance = 4.0;   // the preference, in pixels

  bool shift() const { return (modifiers & kModifierShift) != 0; }
  bool alt() const { return (modifiers & kModifierAlt) != 0; }
};

// The hit-test request codes the tools use.
enum HitRequest : std::int32_t {
  kHitRequestCursor = 0,  // cursor feedback
  kHitRequestLoose = 3,   // cursor feedback when the first found nothing
  kHitRequestClick = 8,   // clicks and drag steps
};

// Hit-tests the whole document at `point` and reads the hit data; the hit
// reference is always released. The host's code, or 0.
ASErr HitTestPoint(const AIRealPoint& point, double tolerance, std::int32_t request, AIToolHitData& data);

// The click rule shared by the tools: the click counts when it hits a path
// that is selected and editable (CheckEditable). `counts` tells; the host's
// code or CheckEditable's refusal is returned, with `counts` false.
ASErr HitSelectedPath(const ToolEvent& event, AIToolHitData& hit, bool& counts);

// Records a counting click in the gesture: the hit becomes the press hit
// and its point both the press point and the current point.
void RememberMouseDown(Gesture& gesture, const AIToolHitData& hit);

// Reverts the document to its state at mouse down (the host's undo of the
// current message sequence) and hit-tests `event.point` with the click
// request. The host's code, or 0.
ASErr RevertAndHitTest(const ToolEvent& event, AIToolHitData& hit);

// Makes the temporary construction art: an open path without direction
// handles through `anchors`, on top of the current layer's first group, kept
// in the gesture until the next drag step disposes of it.
ASErr MakeConstructionArt(Gesture& gesture, std::span<const AIRealPoint> anchors);
// Disposes of the gesture's construction art, if any, and forgets it.
void DisposeConstructionArt(Gesture& gesture);

// Sets the host's undo and redo texts to `text`, or to "Quillmorph3: " and
// `text` when `addPrefix`.
ASErr SetUndoText(std::string_view text, bool addPrefix);

// Sends kToolSendData on the internal notifier.
ASErr NotifyToolSendData();

}  // namespace qm
