/*
 * Base plug-in object: holds the host suite set, a counted access lock and the two application
 * notifiers, and turns each host message into a virtual handler call. Dispatch lets the suite set
 * pick up late suites, finds the first matching row in Routes() and calls its handler, answering
 * kUnhandledMsgErr when none matches. OnStartup acquires the suites, names the plug-in, adds the
 * notifiers, runs AfterStart and takes the lock. OnShutdown drops every lock and then the suites,
 * OnUnload drops only the suites, and OnReload acquires them again if needed. Most handlers here
 * answer kUnhandledMsgErr, and QuillmorphPlugin overrides some of them, such as the menu handlers.
 */
#include "shell/Plugin.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

// No null check; the selector that reaches HandleNotifier has passed FindRoute, which rejects a
// null one.
bool Is(const char* text, const char* expected) { return std::strcmp(text, expected) == 0; }

// Pops the context pushed for a notifier message on every way out,
// exceptions included.
class AppContextScope {
 public:
  // A null context means there is nothing to pop.
  AppContextScope(const AIContextSuite& suite, AIAppContextHandle context) : suite_(suite), context_(context) {}
  ~AppContextScope() {
    if (context_ != nullptr) suite_.PopAppContext(context_);
  }
  AppContextScope(const AppContextScope&) = delete;
  AppContextScope& operator=(const AppContextScope&) = delete;

  // Clears the handle first so the destructor does not pop a second time, and hands the pop error
  // to the caller.
  ASErr Pop() {
    AIAppContextHandle context = context_;
    context_ = nullptr;
    return suite_.PopAppContext(context);
  }

 private:
  // The suite is held by reference, so it must outlive the scope.
  const AIContextSuite& suite_;
  AIAppContextHandle context_;
};

// The lock outlives the suites after an unload (and after a reload that
// could not acquire them again); the reference still has to go back, so the
// access suite is taken just for that.
ASErr ReleaseAccessWithoutSuites(SPAccessRef reference) {
  const SPBasicSuite* basic = CurrentBasicSuite();
  if (basic == nullptr) return kCantHappenErr;
  const void* table = nullptr;
  if (ASErr code = basic->AcquireSuite(kSPAccessSuite, kSPAccessSuiteVersion, &table); code != kNoErr) return code;
  ASErr code = table != nullptr ? static_cast<const SPAccessSuite*>(table)->ReleasePlugin(reference) : kCantHappenErr;
  ASErr released = basic->ReleaseSuite(kSPAccessSuite, kSPAccessSuiteVersion);
  return code != kNoErr ? code : released;
}

}  // namespace

// The name defaults to "Plugin" until a derived class calls SetName.
Plugin::Plugin(SPPluginRef self) : pluginRef_(self) { SetName("Plugin"); }

// Drops every remaining lock, whatever the count.
Plugin::~Plugin() {
  // Runs before the suite set (a member) is released.
  while (lockCount_ > 0) SetAccessLock(false);
}

// Counts nested locks. Only the step from 0 to 1 acquires a host reference, and only the step from
// 1 to 0 releases it. Unlocking at 0 does nothing, and a failed acquire leaves the count at 0.
ASErr Plugin::SetAccessLock(bool on) {
  const SPAccessSuite* access = Suites().access;
  if (on) {
    // Refuses rather than let the count overflow.
    if (lockCount_ == std::numeric_limits<std::int32_t>::max()) return kCantHappenErr;
    if (lockCount_ == 0) {
      if (access == nullptr) return kCantHappenErr;
      SPAccessRef reference = nullptr;
      if (ASErr code = access->AcquirePlugin(pluginRef_, &reference); code != kNoErr) return code;
      access_ = reference;
    }
    ++lockCount_;
    return kNoErr;
  }
  if (lockCount_ == 0) return kNoErr;
  --lockCount_;
  if (lockCount_ > 0) return kNoErr;
  SPAccessRef reference = access_;
  access_ = nullptr;
  // A null reference means nothing was acquired, so there is nothing to release.
  if (reference == nullptr) return kNoErr;
  // Once the suites are gone (after an unload), the reference goes back through a separately
  // acquired access suite.
  if (access != nullptr) return access->ReleasePlugin(reference);
  return ReleaseAccessWithoutSuites(reference);
}

// SetCurrentPlugin comes first so that later steps can find this object. Each failure returns at
// once, and the lock is taken last, so a start that fails holds no lock.
ASErr Plugin::OnStartup(SPInterfaceMessage*) {
  SetCurrentPlugin(this);
  if (ASErr code = AcquireSuites(); code != kNoErr) return code;
  if (ASErr code = Suites().plugins->SetPluginName(pluginRef_, name_); code != kNoErr) return code;
  // The notifier name is name_ plus the suffix, so the default name gives "Plugin App Started
  // Notifier".
  if (ASErr code = AddNotifier(" App Started Notifier", kAIApplicationStartedNotifier, &appStartedNotifier_);
      code != kNoErr)
    return code;
  if (ASErr code =
          AddNotifier(" Application Shutdown Notifier", kAIApplicationShutdownNotifier, &appShutdownNotifier_);
      code != kNoErr)
    return code;
  if (ASErr code = AfterStart(); code != kNoErr) return code;
  return SetAccessLock(true);
}

ASErr Plugin::OnAppStarted(AINotifierMessage*) { return kNoErr; }
ASErr Plugin::OnAppShutdown(AINotifierMessage*) { return kNoErr; }

// Drops every lock and keeps the first error. The suites are released even after an error, and the
// current plug-in is cleared last.
ASErr Plugin::OnShutdown(SPInterfaceMessage*) {
  ASErr result = kNoErr;
  while (lockCount_ > 0) {
    ASErr code = SetAccessLock(false);
    if (result == kNoErr) result = code;
  }
  ASErr code = ReleaseSuites();
  if (result == kNoErr) result = code;
  SetCurrentPlugin(nullptr);
  return result;
}

// Only the suites go. The lock count, access_ and the notifier handles stay.
ASErr Plugin::OnUnload(SPAccessMessage*) {
  SetCurrentPlugin(nullptr);
  return ReleaseSuites();
}

// Acquires the suites only when none are held, then runs AfterStart again. The notifiers are not
// added again and no lock is taken.
ASErr Plugin::OnReload(SPAccessMessage*) {
  SetCurrentPlugin(this);
  if (!suites_) {
    if (ASErr code = AcquireSuites(); code != kNoErr) return code;
  }
  return AfterStart();
}

// Copies at most size - 1 characters and always terminates. With "Plugin" and a size of 4 it
// writes "Plu" and returns 3. A null buffer or a size of 0 writes nothing and returns 0.
std::size_t Plugin::GetName(char* buffer, std::size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  const std::size_t length = std::min(std::strlen(name_), size - 1);
  std::memcpy(buffer, name_, length);
  buffer[length] = '\0';
  return length;
}

// The route that calls this ignores the result and answers kNoErr.
bool Plugin::OnPurge(SPMessageData*) { return false; }

// The late suites are picked up before every message, including ones that are not routed.
ASErr Plugin::Dispatch(const char* caller, const char* selector, void* message) {
  AcquireLateSuites();
  const MessageRoute* route = FindRoute(Routes(), caller, selector);
  if (route == nullptr) return kUnhandledMsgErr;
  return route->handle(*this, selector, message);
}

// Does nothing in the base class.
void Plugin::SetCurrentPlugin(Plugin*) {}
ASErr Plugin::AfterStart() { return kNoErr; }

void Plugin::AcquireLateSuites() {
  if (suites_) suites_->AcquireLateSuites();
}

// kNoErr here, where the other handlers answer unhandled; HandleNotifier passes it on as handled.
ASErr Plugin::OnNotify(AINotifierMessage*) { return kNoErr; }
ASErr Plugin::OnActionPlay(AIDoActionMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnMenuGo(AIMenuMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnMenuUpdate(AIMenuMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnFilterParameters(AIFilterMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnFilterGo(AIFilterMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnGroupNotifyEdits(AIPluginGroupMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnGroupUpdate(AIPluginGroupMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnToolEditOptions(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnTrackCursor(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnMouseDown(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnMouseDrag(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnMouseUp(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnToolSelect(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnToolDeselect(AIToolMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnEffectEditParameters(AILiveEffectMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnEffectGo(AILiveEffectMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnEffectInterpolate(AILiveEffectMessage*) { return kUnhandledMsgErr; }
ASErr Plugin::OnEffectScale(AILiveEffectMessage*) { return kUnhandledMsgErr; }

// With the handles null, HandleNotifier's non-null checks keep a message that has no notifier from
// matching either one.
void Plugin::ClearNotifierHandles() {
  appStartedNotifier_ = nullptr;
  appShutdownNotifier_ = nullptr;
}

// Searched in order, and the first match wins. The notifier row takes every selector of its
// caller. The interface startup and about selectors answer 0 here without calling OnStartup.
std::span<const MessageRoute> Plugin::Routes() {
  // Callers and selectors the host sends that are not listed here are
  // unhandled, among them "SP Properties", "AI File Format", "AI Timer",
  // "AI Clipboard", "Workspace Manager" and the other live-effect selectors.
  static constexpr MessageRoute kRoutes[] = {
      {kSPInterfaceCaller, kSPInterfaceAboutSelector, &RouteAccept},
      {kSPInterfaceCaller, kSPInterfaceStartupSelector, &RouteAccept},
      {kSPAccessCaller, kSPAccessUnloadSelector, &RouteTo<Plugin, SPAccessMessage, &Plugin::OnUnload>},
      {kSPAccessCaller, kSPAccessReloadSelector, &RouteTo<Plugin, SPAccessMessage, &Plugin::OnReload>},
      {kSPCacheCaller, kSPPluginPurgeCachesSelector,
       [](Plugin& plugin, const char*, void* message) -> ASErr {
         plugin.OnPurge(static_cast<SPMessageData*>(message));
         return kNoErr;
       }},
      {kCallerAINotifier, nullptr,
       [](Plugin& plugin, const char* selector, void* message) {
         // Every notifier selector goes to HandleNotifier together with its text.
         return plugin.HandleNotifier(selector, static_cast<AINotifierMessage*>(message));
       }},
      {kCallerActionManager, "Do Action", &RouteTo<Plugin, AIDoActionMessage, &Plugin::OnActionPlay>},
      {kCallerAIMenu, kSelectorAIGoMenuItem, &RouteTo<Plugin, AIMenuMessage, &Plugin::OnMenuGo>},
      {kCallerAIMenu, kSelectorAIUpdateMenuItem, &RouteTo<Plugin, AIMenuMessage, &Plugin::OnMenuUpdate>},
      {kCallerAIFilter, "AI Get Parameters", &RouteTo<Plugin, AIFilterMessage, &Plugin::OnFilterParameters>},
      {kCallerAIFilter, "AI Go", &RouteTo<Plugin, AIFilterMessage, &Plugin::OnFilterGo>},
      {kCallerAIPluginGroup, "AI Notify Edits", &RouteTo<Plugin, AIPluginGroupMessage, &Plugin::OnGroupNotifyEdits>},
      {kCallerAIPluginGroup, "AI Update", &RouteTo<Plugin, AIPluginGroupMessage, &Plugin::OnGroupUpdate>},
      {kCallerAITool, "AI Edit Options", &RouteTo<Plugin, AIToolMessage, &Plugin::OnToolEditOptions>},
      {kCallerAITool, "AI Track Cursor", &RouteTo<Plugin, AIToolMessage, &Plugin::OnTrackCursor>},
      {kCallerAITool, "AI Mouse Down", &RouteTo<Plugin, AIToolMessage, &Plugin::OnMouseDown>},
      {kCallerAITool, "AI Mouse Drag", &RouteTo<Plugin, AIToolMessage, &Plugin::OnMouseDrag>},
      {kCallerAITool, "AI Mouse Up", &RouteTo<Plugin, AIToolMessage, &Plugin::OnMouseUp>},
      {kCallerAITool, "AI Select", &RouteTo<Plugin, AIToolMessage, &Plugin::OnToolSelect>},
      {kCallerAITool, "AI Deselect", &RouteTo<Plugin, AIToolMessage, &Plugin::OnToolDeselect>},
      {kCallerAITool, "AI Reselect", &RouteAccept},
      {kCallerAITool, "AI Decrease Diameter", &RouteAccept},
      {kCallerAITool, "AI Increase Diameter", &RouteAccept},
      {kCallerAILiveEffect, "AI Live Effect Edit Parameters",
       &RouteTo<Plugin, AILiveEffectMessage, &Plugin::OnEffectEditParameters>},
      {kCallerAILiveEffect, "AI Live Effect Go Live", &RouteTo<Plugin, AILiveEffectMessage, &Plugin::OnEffectGo>},
      {kCallerAILiveEffect, "AI Live Effect Interpolate Parameters",
       &RouteTo<Plugin, AILiveEffectMessage, &Plugin::OnEffectInterpolate>},
      {kCallerAILiveEffect, "AI Live Effect Scale Parameters",
       &RouteTo<Plugin, AILiveEffectMessage, &Plugin::OnEffectScale>},
  };
  return kRoutes;
}

// A null or empty name gives an empty name. A longer one is cut to kMaxNameLength characters, so
// name_ must hold kMaxNameLength + 1 bytes.
void Plugin::SetName(const char* name) {
  const std::size_t length = name == nullptr ? 0 : std::min(std::strlen(name), kMaxNameLength);
  if (length > 0) std::memcpy(name_, name, length);
  name_[length] = '\0';
}

// A set that fails to allocate or reports an error is destroyed by the unique_ptr, and suites_
// keeps what it held before.
ASErr Plugin::AcquireSuites() {
  std::unique_ptr<SuiteSet> suites(new (std::nothrow) SuiteSet());
  if (!suites) return kOutOfMemoryErr;
  if (ASErr code = suites->result(); code != kNoErr) return code;
  suites_ = std::move(suites);
  return kNoErr;
}

// The set is dropped even when Release fails, and that error is returned.
ASErr Plugin::ReleaseSuites() {
  if (!suites_) return kNoErr;
  ASErr code = suites_->Release();
  suites_.reset();
  return code;
}

// The context is pushed for this plug-in around every notifier message, and the scope pops it even
// when an exception is thrown.
ASErr Plugin::HandleNotifier(const char* selector, AINotifierMessage* message) {
  const AIContextSuite* context = Suites().context;
  if (context == nullptr) return kCantHappenErr;
  AIAppContextHandle handle = nullptr;
  if (ASErr code = context->PushAppContext(pluginRef_, &handle); code != kNoErr) return code;
  AppContextScope scope(*context, handle);

  ASErr result = kUnhandledMsgErr;
  // Cleared handles (after a reload) must not match a message without one.
  const AINotifierHandle notifier = message->notifier;
  if (notifier != nullptr && notifier == appStartedNotifier_)
    result = OnAppStarted(message);
  else if (notifier != nullptr && notifier == appShutdownNotifier_)
    result = OnAppShutdown(message);
  // OnNotify runs only for kSelectorAINotify, and only after the start or shutdown handler has
  // succeeded or did not apply.
  if ((result == kNoErr || result == kUnhandledMsgErr) && Is(selector, kSelectorAINotify)) result = OnNotify(message);

  ASErr popped = scope.Pop();
  // A handler error wins over a pop error.
  return result != kNoErr ? result : popped;
}

// The handle is written only when the host added the notifier.
ASErr Plugin::AddNotifier(const char* nameSuffix, const char* type, AINotifierHandle* handle) {
  const std::string notifierName = std::string(name_) + nameSuffix;
  AINotifierHandle added = nullptr;
  if (ASErr code = Suites().notifier->AddNotifier(pluginRef_, notifierName.c_str(), type, &added); code != kNoErr)
    return code;
  *handle = added;
  return kNoErr;
}

}  // namespace qm
