// The bridge between a view (a toolkit window) and the host panel showing
// it: the view's window and its headless backend in one object, and the
// callbacks the host's TGL View Suite calls to describe the view, to act on
// it as a person would and, for a modal dialog, to learn that it has ended.
// Option views and dialogs own one and get scripts and dumps for free.
#pragma once

#include <cstddef>

#include "QMBasicSuite.h"
#include "QMSuites.h"
#include "ui/DialogTemplate.h"
#include "ui/Headless.h"
#include "ui/Window.h"

namespace qm {

class ViewBridge {
 public:
  // The window is made from `dialog` with `handler` (may be null, set later
  // on window()) and custom controls from `registry`.
  explicit ViewBridge(const ui::DialogTemplate& dialog, ui::WindowHandler* handler = nullptr,
                      const ui::CustomControlRegistry* registry = nullptr);
  // Detaches from the panel.
  ~ViewBridge();
  // The host holds a pointer to this object while attached.
  ViewBridge(const ViewBridge&) = delete;
  ViewBridge& operator=(const ViewBridge&) = delete;

  ui::Window& window() { return window_; }
  const ui::Window& window() const { return window_; }
  ui::HeadlessBackend& backend() { return backend_; }

  // Acquires the TGL View Suite through the current basic suite and attaches
  // the view to `panel`, detaching it from any panel before. The host's code
  // on failure (kSuiteNotFoundErr from a host without views), leaving the
  // view detached; the view still works, unseen by the host.
  ASErr Attach(AIPanelRef panel);
  // Detaches and releases the suite; nothing when not attached. Must run
  // while the host that served Attach is alive (the destructor does it).
  void Detach();
  AIPanelRef Panel() const { return panel_; }

  // The callbacks' work, callable directly.
  // The window's JSON (ui::ToJson) and its terminator: *needed is its
  // length with the terminator; kBufferTooShortErr when `size` is smaller
  // (out may be null then). A null `needed`: kBadParameterErr.
  ASErr Describe(char* out, std::size_t size, std::size_t* needed) const;
  // One action through the headless backend; the codes are those of
  // TGLViewCallbacks::Act. A refused action changes nothing.
  ASErr Act(const TGLViewAction* action);

  // The table handed to the host; the context is the ViewBridge.
  static const TGLViewCallbacks& Callbacks();

 private:
  ASErr Check(const TGLViewAction& action) const;

  ui::Window window_;
  ui::HeadlessBackend backend_;  // after window_: it refers to it
  AIPanelRef panel_ = nullptr;
  const TGLViewSuite* suite_ = nullptr;
  // Releases go to the basic suite that served the acquisition.
  const SPBasicSuite* basic_ = nullptr;
};

}  // namespace qm
