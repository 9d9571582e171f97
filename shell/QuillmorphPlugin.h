// The one plug-in object. It answers the annotation messages and accepts
// the plug-in group messages nobody routes yet, and it is what controllers
// reach through CurrentPlugin(). The start-up registrations, the globals
// block, the lazy initialisation and the notifier handling build on the
// slots of Plugin (OnStartup, OnShutdown, OnAppStarted, OnNotify and the
// message handlers).
#pragma once

#include <span>

#include "QMMessages.h"
#include "shell/Plugin.h"

namespace qm {

class QuillmorphPlugin : public Plugin {
 public:
  explicit QuillmorphPlugin(SPPluginRef self);
  // Stops being the current plug-in.
  ~QuillmorphPlugin() override;

  // The base routing, then the annotation and plug-in group messages it
  // leaves unhandled. An exception escaping a handler becomes its
  // Failure's code, any other "CANT".
  ASErr Dispatch(const char* caller, const char* selector, void* message) override;
  // Stores the plug-in CurrentPlugin() answers.
  void SetCurrentPlugin(Plugin* plugin) override;

  // "AI Annotation" / "AI Draw" and "AI Invalidate".
  virtual ASErr OnAnnotationDraw(AIAnnotatorMessage* message);
  virtual ASErr OnAnnotationInvalidate(AIAnnotatorMessage* message);

  static std::span<const MessageRoute> Routes();
};

// The current plug-in: set at start-up and reload, cleared at unload and
// shut-down; nullptr meanwhile.
QuillmorphPlugin* CurrentPlugin();

}  // namespace qm
