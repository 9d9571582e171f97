#include "tools/framework/views/QuillmorphViewController.h"

#include <clocale>
#include <cstdint>
#include <limits>
#include <vector>

#include "resources/dialogs/ToolDialogs.h"
#include "tools/framework/views/KeyboardHook.h"

namespace qm {

using namespace dialogs;
namespace {

// The views' texts are Japanese; the C run-time follows where the system
// has a Japanese locale and stays as it is otherwise. Nothing of ours
// formats numbers through the C locale, so either way they read alike.
void UseJapaneseLocale() {
  for (const char* name : {"ja_JP.UTF-8", "ja_JP.utf8"})
    if (std::setlocale(LC_ALL, name) != nullptr) return;
}

}  // namespace

QuillmorphViewController::QuillmorphViewController(const ui::DialogTemplate& dialog) : bridge_(dialog, this) {
  UseJapaneseLocale();
  hostMainWindow_ = kHostMainWindow;
  enterMode_ = 0;
  // A spin only reports deltas; its own position must never stop a step, so
  // the field's clamp is the only bound.
  std::vector<int> spins;
  for (const ui::ControlState& control : window().Controls())
    if (control.kind == ui::ControlKind::UpDown) spins.push_back(control.id);
  for (int id : spins)
    window().SetRange(id, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

QuillmorphViewController::~QuillmorphViewController() { Detach(); }

ASErr QuillmorphViewController::Attach(AIPanelRef panel) {
  const ASErr code = bridge_.Attach(panel);
  if (code != kNoErr) {
    // The bridge has left any panel it was in.
    if (attached_) KeyboardHook::Release(*this);
    attached_ = false;
    return code;
  }
  attached_ = true;
  KeyboardHook::Acquire(*this);
  return kNoErr;
}

void QuillmorphViewController::Detach() {
  if (!attached_) return;
  bridge_.Detach();
  attached_ = false;
  KeyboardHook::Release(*this);
}

bool QuillmorphViewController::OnMessage(ui::Window&, const ui::Message& message) {
  if (message.kind == ui::MessageKind::KeyDown) return OnKeyDown(message);
  if (message.kind == ui::MessageKind::Command && message.controlId == kHelpButtonControlId) {
    OnHelp();
    return true;
  }
  return OnViewMessage(message);
}

bool QuillmorphViewController::OnViewMessage(const ui::Message&) { return false; }

void QuillmorphViewController::OnHelp() {}

bool QuillmorphViewController::OnKeyDown(const ui::Message& message) {
  switch (message.key) {
    case ui::Key::Enter:
      if (enterMode_ != 0 && (message.modifiers & ui::kCtrl) != 0) return false;
      // Giving the focus back commits the edit being typed in.
      window().SetFocus(hostMainWindow_);
      return true;
    case ui::Key::Escape:
      return true;
    default:
      return false;
  }
}

}  // namespace qm
