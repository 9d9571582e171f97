/*
 * Wraps the host suites that tool routines use during one press. It covers the hit test, the rule
 * that a click must land on a selected, editable path, and recording the press in the Gesture. It
 * also reverts the document to its mouse-down state, makes and disposes of construction art, and
 * sets undo texts and the internal notification. A function that needs a missing suite answers
 * kCantHappenErr.
 */
#include "tools/framework/ToolSupport.h"

#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "pathio/PathAccess.h"
#include "tools/framework/ToolTypes.h"

namespace qm {

ASErr HitTestPoint(const AIRealPoint& point, double tolerance, std::int32_t request, AIToolHitData& data) {
  // Cleared first, so a failed hit test leaves no stale hit flag or object behind.
  data = AIToolHitData{};
  const AIHitTestSuite* suite = Suites().hitTest;
  if (suite == nullptr) return kCantHappenErr;
  AIHitRef hit = nullptr;
  if (ASErr code = suite->HitTest(nullptr, &point, tolerance, request, &hit); code != kNoErr) return code;
  // The reference is released even when reading the data fails, and the read's error takes
  // precedence over the release's.
  const ASErr code = suite->GetHitData(hit, &data);
  const ASErr released = suite->ReleaseHit(hit);
  return code != kNoErr ? code : released;
}

ASErr HitSelectedPath(const ToolEvent& event, AIToolHitData& hit, bool& counts) {
  counts = false;
  if (ASErr code = HitTestPoint(event.point, event.hitTolerance, kHitRequestClick, hit); code != kNoErr) return code;
  // A miss is not an error: the answer is 0 and counts stays false.
  if (!hit.hit || hit.object == nullptr) return kNoErr;
  const AIArtSuite* art = Suites().art;
  if (art == nullptr) return kCantHappenErr;
  std::int16_t type = 0;
  if (ASErr code = art->GetArtType(hit.object, &type); code != kNoErr) return code;
  if (type != kPathArt) return kNoErr;
  std::int32_t attr = 0;
  if (ASErr code = art->GetArtUserAttr(hit.object, kArtSelected, &attr); code != kNoErr) return code;
  if ((attr & kArtSelected) == 0) return kNoErr;
  if (ASErr code = CheckEditable(hit.object); code != kNoErr) return code;
  counts = true;
  return kNoErr;
}

void RememberMouseDown(Gesture& gesture, const AIToolHitData& hit) {
  gesture.pressHit = hit;
  gesture.pressPoint = hit.point;
  gesture.currentPoint = hit.point;
}

ASErr RevertAndHitTest(const ToolEvent& event, AIToolHitData& hit) {
  const AIUndoSuite* undo = Suites().undo;
  if (undo == nullptr) return kCantHappenErr;
  // Undoing first means the hit test sees the geometry at mouse down, not the previous drag step's
  // result.
  if (ASErr code = undo->UndoChanges(); code != kNoErr) return code;
  return HitTestPoint(event.point, event.hitTolerance, kHitRequestClick, hit);
}

ASErr MakeConstructionArt(Gesture& gesture, std::span<const AIRealPoint> anchors) {
  const HostSuites& suites = Suites();
  if (suites.layer == nullptr || suites.art == nullptr || suites.path == nullptr) return kCantHappenErr;
  AILayerHandle layer = nullptr;
  if (ASErr code = suites.layer->GetCurrentLayer(&layer); code != kNoErr) return code;
  AIArtHandle group = nullptr;
  if (ASErr code = suites.art->GetFirstArtOfLayer(layer, &group); code != kNoErr) return code;
  AIArtHandle path = nullptr;
  if (ASErr code = suites.art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path); code != kNoErr) return code;
  std::vector<AIPathSegment> segments;
  segments.reserve(anchors.size());
  // In and out equal to the anchor give a point without direction handles, and the last field
  // marks it a corner.
  for (const AIRealPoint& p : anchors) segments.push_back(AIPathSegment{p, p, p, true});
  ASErr code = suites.path->SetPathSegmentCount(path, static_cast<std::int16_t>(segments.size()));
  if (code == kNoErr)
    code = suites.path->SetPathSegments(path, 0, static_cast<std::int16_t>(segments.size()), segments.data());
  if (code != kNoErr) {
    // Half-made helper art must not stay in the user's document.
    suites.art->DisposeArt(path);
    return code;
  }
  gesture.constructionArt = path;
  return kNoErr;
}

void DisposeConstructionArt(Gesture& gesture) {
  if (gesture.constructionArt == nullptr) return;
  const AIArtSuite* art = Suites().art;
  // A drag step's revert may already have taken it away with the rest of
  // the step.
  if (art != nullptr && art->ValidArt(gesture.constructionArt)) art->DisposeArt(gesture.constructionArt);
  // Forgotten even when the art was already gone, so no later call reaches a stale handle.
  gesture.constructionArt = nullptr;
}

ASErr SetUndoText(std::string_view text, bool addPrefix) {
  const AIUndoSuite* undo = Suites().undo;
  if (undo == nullptr) return kCantHappenErr;
  // With addPrefix, the text "Round" becomes "Quillmorph3: Round". The same string is then set as
  // both the undo and the redo text.
  std::string full = addPrefix ? std::string(kToolTitlePrefix) : std::string();
  full += text;
  return undo->SetUndoTextUS(full.c_str(), full.c_str());
}

ASErr NotifyToolSendData() {
  const AINotifierSuite* notifier = Suites().notifier;
  if (notifier == nullptr) return kCantHappenErr;
  // The suite's parameter is not const, hence the cast.
  return notifier->Notify(kInternalNotifierType, const_cast<char*>(kToolSendData));
}

}  // namespace qm
