#include "shell/QuillmorphPlugin.h"

#include "QMCodes.h"
#include "shell/Failure.h"

namespace qm {
namespace {

QuillmorphPlugin*& CurrentPluginSlot() {
  static QuillmorphPlugin* current = nullptr;
  return current;
}

}  // namespace

QuillmorphPlugin::QuillmorphPlugin(SPPluginRef self) : Plugin(self) { SetName("Quillmorph2"); }

QuillmorphPlugin::~QuillmorphPlugin() {
  // A start-up that fails after making this current must not leave
  // controllers a dangling plug-in.
  if (CurrentPluginSlot() == this) CurrentPluginSlot() = nullptr;
}

ASErr QuillmorphPlugin::Dispatch(const char* caller, const char* selector, void* message) {
  return CallGuarded([&] {
    ASErr code = Plugin::Dispatch(caller, selector, message);
    if (code != kUnhandledMsgErr) return code;
    const MessageRoute* route = FindRoute(Routes(), caller, selector);
    return route != nullptr ? route->handle(*this, selector, message) : code;
  });
}

void QuillmorphPlugin::SetCurrentPlugin(Plugin* plugin) {
  // Only a QuillmorphPlugin ever becomes current; anything else clears it.
  CurrentPluginSlot() = dynamic_cast<QuillmorphPlugin*>(plugin);
}

ASErr QuillmorphPlugin::OnAnnotationDraw(AIAnnotatorMessage*) { return kNoErr; }
ASErr QuillmorphPlugin::OnAnnotationInvalidate(AIAnnotatorMessage*) { return kNoErr; }

std::span<const MessageRoute> QuillmorphPlugin::Routes() {
  static constexpr MessageRoute kRoutes[] = {
      {kCallerAIAnnotation, "AI Draw",
       &RouteTo<QuillmorphPlugin, AIAnnotatorMessage, &QuillmorphPlugin::OnAnnotationDraw>},
      {kCallerAIAnnotation, "AI Invalidate",
       &RouteTo<QuillmorphPlugin, AIAnnotatorMessage, &QuillmorphPlugin::OnAnnotationInvalidate>},
      {kCallerAIAnnotation, nullptr, &RouteAccept},
      {kCallerAIPluginGroup, nullptr, &RouteAccept},
  };
  return kRoutes;
}

QuillmorphPlugin* CurrentPlugin() { return CurrentPluginSlot(); }

}  // namespace qm
