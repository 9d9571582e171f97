// The base of every panel view: a dialog window inside a host panel, made
// from its template and shown to the host through a ViewBridge. It keeps the
// conventions all panel views share: Enter hands the focus back to the
// host's main window (which commits the field being edited), Escape is
// swallowed so that the panel never closes on it, and "?" reaches OnHelp.
#pragma once

#include <cstdint>

#include "QMCodes.h"
#include "QMTypes.h"
#include "hostapi/ViewBridge.h"
#include "ui/DialogTemplate.h"
#include "ui/Events.h"
#include "ui/Window.h"

namespace qm {

class QuillmorphViewController : public ui::WindowHandler {
 public:
  // The focus value that stands for the host's main window.
  static constexpr int kHostMainWindow = 0;

  // Creates the window from `dialog` and initialises it: the C run-time
  // locale becomes Japanese where the system has it, and every spin gets
  // the full signed 32-bit range, so that the buddy's value alone bounds it.
  explicit QuillmorphViewController(const ui::DialogTemplate& dialog);
  // Detaches (giving back the keyboard hook reference).
  ~QuillmorphViewController() override;
  QuillmorphViewController(const QuillmorphViewController&) = delete;
  QuillmorphViewController& operator=(const QuillmorphViewController&) = delete;

  ui::Window& window() { return bridge_.window(); }
  const ui::Window& window() const { return bridge_.window(); }
  ui::HeadlessBackend& backend() { return bridge_.backend(); }
  ViewBridge& bridge() { return bridge_; }

  // Shows the view in `panel` and, on success, takes a reference on the
  // keyboard hook (a view attached again keeps its one reference). The
  // host's code on failure, the view then being detached and holding no
  // reference.
  ASErr Attach(AIPanelRef panel);
  // Leaves the panel and gives back the hook reference; nothing when not
  // attached.
  void Detach();

  // When set and Ctrl is held, Enter is left to the dialog (its default
  // button) instead of returning the focus to the host.
  void SetEnterMode(std::int32_t mode) { enterMode_ = mode; }
  // The window the focus goes back to on Enter, remembered at
  // initialisation.
  int HostMainWindow() const { return hostMainWindow_; }

  // Handles keys and "?", then hands everything else to OnViewMessage.
  bool OnMessage(ui::Window& window, const ui::Message& message) final;

 protected:
  // The view's own messages (commits, spins, clicks); true when handled.
  virtual bool OnViewMessage(const ui::Message& message);
  // "?" was clicked.
  virtual void OnHelp();

 private:
  bool OnKeyDown(const ui::Message& message);

  ViewBridge bridge_;
  int hostMainWindow_ = kHostMainWindow;
  std::int32_t enterMode_ = 0;
  bool attached_ = false;
};

}  // namespace qm
