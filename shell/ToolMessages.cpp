// The plug-in's side of tool messages: cursor feedback, the mouse dispatch
// to the tool controller with the steps every tool shares, and the drag
// readout drawn next to the pointer.
#include <string>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "shell/QuillmorphPlugin.h"
#include "tools/framework/CursorFeedback.h"
#include "tools/framework/ToolSupport.h"

namespace qm {
namespace {

// The readout's background: light grey (0xCCCC of 0xFFFF per component).
constexpr AIRGBColor kReadoutFill = {0xCCCC / 65535.0, 0xCCCC / 65535.0, 0xCCCC / 65535.0};
constexpr AIRGBColor kReadoutText = {0, 0, 0};
// The readout stands this far right of and below the pointer, in pixels.
constexpr double kReadoutOffset = 16.0;

// Only a rect collapsed to a single point counts as empty; a rect with zero width but some height
// does not, so InvalidateReadout still invalidates it.
bool IsEmpty(const AIRealRect& r) { return r.left == r.right && r.top == r.bottom; }

}  // namespace

// Each mouse and cursor handler below returns kNoErr without acting when this is false, so the
// host sees no error while settings or prefs are unavailable.
bool QuillmorphPlugin::ToolsUsable() const {
  // Shift and Alt held at start-up let the tools work on settings that could
  // not be prepared.
  return ready() && SettingsAccessible(globals_->settings) && prefs_ != nullptr;
}

// Gives the one controller only when the message's tool maps to the controller's type. A message
// from any other tool gets nullptr, which the mouse handlers treat as nothing to do.
ToolCtrlr* QuillmorphPlugin::ControllerFor(const AIToolMessage& message) const {
  if (!toolCtrlr_ || globals_ == nullptr) return nullptr;
  const std::uint16_t type = qm::ToolTypeOf(globals_->tools, message.tool);
  return type == toolCtrlr_->type() ? toolCtrlr_.get() : nullptr;
}

// Reads prefs_ without a null check; every caller has passed ToolsUsable first, which requires
// prefs_.
ToolEvent QuillmorphPlugin::EventOf(const AIToolMessage& message, ToolCtrlr& controller) const {
  return ToolEvent{message.cursor, message.modifiers, controller.gesture(), prefs_->hitTolerance};
}

// The id is stored before the suite check, so currentCursorId holds the wanted cursor even when
// the host offers no SetCursor and kNoErr is returned.
ASErr QuillmorphPlugin::SetCursorId(std::int16_t id) {
  globals_->currentCursorId = id;
  const AIUserSuite* user = Suites().user;
  if (user == nullptr || user->SetCursor == nullptr) return kNoErr;
  return user->SetCursor(id);
}

// Runs up to two hit tests: the cursor-level one first, and the loose one only when no object was
// hit. A hit on art that is not a path keeps kCursorPlain. The path cursor also depends on
// buttonPressed_, so callers set that flag before calling.
ASErr QuillmorphPlugin::UpdateCursor(const AIToolMessage& message) {
  const std::uint16_t type = qm::ToolTypeOf(globals_->tools, message.tool);
  const CursorSwitches switches = CursorSwitchesFor(type, message.modifiers);
  AIToolHitData hit{};
  if (ASErr code = HitTestPoint(message.cursor, prefs_->hitTolerance, kHitRequestCursor, hit); code != kNoErr)
    return code;
  std::int16_t id = kCursorPlain;
  if (hit.hit && hit.object != nullptr) {
    const AIArtSuite* art = Suites().art;
    if (art == nullptr) return kCantHappenErr;
    std::int16_t artType = 0;
    if (ASErr code = art->GetArtType(hit.object, &artType); code != kNoErr) return code;
    if (artType == kPathArt) {
      std::int32_t attr = 0;
      if (ASErr code = art->GetArtUserAttr(hit.object, kArtSelected, &attr); code != kNoErr) return code;
      id = CursorOverPath(switches, hit.type, (attr & kArtSelected) != 0, buttonPressed_);
    }
  } else {
    if (ASErr code = HitTestPoint(message.cursor, prefs_->hitTolerance, kHitRequestLoose, hit); code != kNoErr)
      return code;
    id = CursorOverLooseHit(hit.hit != 0, hit.type);
  }
  return SetCursorId(id);
}

// Deselecting and then selecting rebuilds the tool's state. The panel then moves to the origin (0,
// 0). A missing panel suite or panel still ends in kNoErr after the reselect.
ASErr QuillmorphPlugin::OnToolEditOptions(AIToolMessage* message) {
  if (ASErr code = OnToolDeselect(message); code != kNoErr) return code;
  if (ASErr code = OnToolSelect(message); code != kNoErr) return code;
  const AIPanelSuite* panel = Suites().panel;
  if (panel == nullptr || toolPanel_.panel == nullptr) return kNoErr;
  const AIPoint origin = {0, 0};
  return panel->Move(toolPanel_.panel, &origin);
}

ASErr QuillmorphPlugin::OnTrackCursor(AIToolMessage* message) {
  if (message == nullptr || !ToolsUsable()) return kNoErr;
  return UpdateCursor(*message);
}

ASErr QuillmorphPlugin::OnMouseDown(AIToolMessage* message) {
  if (message == nullptr || !ToolsUsable()) return kNoErr;
  // A new press: the readout is off, and the art of an earlier gesture is
  // the user's now (forgotten, never disposed of).
  if (toolCtrlr_) toolCtrlr_->gesture() = Gesture{};
  ToolCtrlr* controller = ControllerFor(*message);
  if (controller == nullptr) return kNoErr;
  // An error from MouseDown returns at once, which skips the redraw, the pressed flag, the cursor
  // update and the readout.
  if (ASErr code = controller->MouseDown(EventOf(*message, *controller)); code != kNoErr) return code;
  if (const AIDocumentSuite* document = Suites().document; document != nullptr) {
    if (ASErr code = document->RedrawDocument(); code != kNoErr) return code;
  }
  // Set before UpdateCursor so the path cursor shows the pressed state.
  buttonPressed_ = true;
  if (ASErr code = UpdateCursor(*message); code != kNoErr) return code;
  // The annotator is switched on only when the controller's MouseDown marked the gesture for a
  // readout. The anchor is kept in artwork coordinates, and OnAnnotationDraw converts it to view
  // coordinates.
  if (controller->gesture().readoutActive) {
    readoutAnchor_ = message->cursor;
    if (const AIAnnotatorSuite* annotator = Suites().annotator; annotator != nullptr)
      return annotator->SetAnnotatorActive(globals_->annotator, true);
  }
  return kNoErr;
}

ASErr QuillmorphPlugin::OnMouseDrag(AIToolMessage* message) {
  if (message == nullptr || !ToolsUsable()) return kNoErr;
  if (toolCtrlr_) {
    Gesture& gesture = toolCtrlr_->gesture();
    if (gesture.readoutActive) {
      readoutAnchor_ = message->cursor;
      // Invalidating the last drawn rect removes the readout from its old place before it is drawn
      // at the new anchor.
      InvalidateReadout();
    }
    // The previous step's construction art is disposed before MouseDrag, even when the message
    // comes from another tool.
    DisposeConstructionArt(gesture);
  }
  // The flag is true only for this cursor update and is reset even if the update fails, so
  // MouseDrag always runs with it false.
  buttonPressed_ = true;
  const ASErr cursorCode = UpdateCursor(*message);
  buttonPressed_ = false;
  if (cursorCode != kNoErr) return cursorCode;
  ToolCtrlr* controller = ControllerFor(*message);
  if (controller == nullptr) return kNoErr;
  return controller->MouseDrag(EventOf(*message, *controller));
}

ASErr QuillmorphPlugin::OnMouseUp(AIToolMessage* message) {
  if (message == nullptr || !ToolsUsable()) return kNoErr;
  // Runs even when no readout was active; only a point rect stops it.
  InvalidateReadout();
  if (toolCtrlr_) {
    Gesture& gesture = toolCtrlr_->gesture();
    if (gesture.readoutActive) {
      if (const AIAnnotatorSuite* annotator = Suites().annotator; annotator != nullptr)
        annotator->SetAnnotatorActive(globals_->annotator, false);
      gesture.readoutActive = false;
    }
    DisposeConstructionArt(gesture);
  }
  buttonPressed_ = false;
  if (ASErr code = UpdateCursor(*message); code != kNoErr) return code;
  ToolCtrlr* controller = ControllerFor(*message);
  if (controller == nullptr) return kNoErr;
  if (ASErr code = controller->MouseUp(EventOf(*message, *controller)); code != kNoErr) return code;
  // The undo entry takes the tool's full title. The second cursor update reflects the art as
  // MouseUp left it.
  if (ASErr code = SetUndoText(ToolFullTitle(controller->type()), false); code != kNoErr) return code;
  return UpdateCursor(*message);
}

void QuillmorphPlugin::InvalidateReadout() {
  if (IsEmpty(readoutRect_)) return;
  if (const AIDocumentViewSuite* view = Suites().documentView; view != nullptr)
    view->InvalidateRect(nullptr, &readoutRect_);
}

ASErr QuillmorphPlugin::OnAnnotationDraw(AIAnnotatorMessage* message) {
  if (message == nullptr || !toolCtrlr_ || globals_ == nullptr) return kNoErr;
  const HostSuites& suites = Suites();
  if (suites.context == nullptr || suites.documentView == nullptr || suites.annotatorDrawer == nullptr)
    return kCantHappenErr;
  AIAppContextHandle context = nullptr;
  // Once the push succeeds, PopAppContext runs whatever the lambda returns. A drawing error is
  // reported ahead of a pop error.
  if (ASErr code = suites.context->PushAppContext(pluginRef(), &context); code != kNoErr) return code;
  const auto draw = [&]() -> ASErr {
    std::string text;
    if (ASErr code = toolCtrlr_->FormatReadout(text); code != kNoErr) return code;
    AIRealPoint at{};
    if (ASErr code = suites.documentView->ArtworkPointToViewPoint(message->view, &readoutAnchor_, &at);
        code != kNoErr)
      return code;
    // Example: an anchor at view point (100, 50) puts the text origin at (116, 66).
    at.h += kReadoutOffset;
    at.v += kReadoutOffset;
    const AIAnnotatorDrawerSuite& drawer = *suites.annotatorDrawer;
    AIRealRect rect{};
    if (ASErr code = drawer.GetTextBounds(message->drawer, text.c_str(), &at, &rect); code != kNoErr) return code;
    // Below the pointer's own cursor image rather than under it.
    const double height = rect.bottom - rect.top;
    // Example: text bounds 12 high, from 66 to 78, move to 90 to 102, two heights further down.
    rect.top += 2 * height;
    rect.bottom += 2 * height;
    if (ASErr code = drawer.SetColor(message->drawer, &kReadoutFill); code != kNoErr) return code;
    if (ASErr code = drawer.FillRect(message->drawer, &rect); code != kNoErr) return code;
    if (ASErr code = drawer.SetColor(message->drawer, &kReadoutText); code != kNoErr) return code;
    const AIRealPoint topLeft = {rect.left, rect.top};
    if (ASErr code = drawer.DrawText(message->drawer, text.c_str(), &topLeft); code != kNoErr) return code;
    // Stored only after every drawing step succeeds, so a failed draw leaves the previous rect for
    // InvalidateReadout.
    readoutRect_ = rect;
    return kNoErr;
  };
  const ASErr code = draw();
  const ASErr popped = suites.context->PopAppContext(context);
  return code != kNoErr ? code : popped;
}

// The host's invalidate request is answered by invalidating the last drawn readout rect.
ASErr QuillmorphPlugin::OnAnnotationInvalidate(AIAnnotatorMessage*) {
  InvalidateReadout();
  return kNoErr;
}

}  // namespace qm
