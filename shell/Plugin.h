// The plug-in object's base: the host's reference for the plug-in, the
// suites it holds, the access lock that keeps the library loaded, and one
// virtual handler per message it understands. Handlers return 0 or a code;
// a message nobody handles answers kUnhandledMsgErr ("!MSG"), which the
// entry point turns into 0 and a warning in the host's debugger output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "QMMessages.h"
#include "QMTypes.h"
#include "shell/MessageRoute.h"
#include "shell/SuiteSet.h"

namespace qm {

class Plugin {
 public:
  // Longest name kept; longer ones are cut.
  static constexpr std::size_t kMaxNameLength = 256;

  // `self` is the host's reference from the start-up message. Named
  // "Plugin" until a derived class names itself.
  explicit Plugin(SPPluginRef self);
  // Gives back a held access reference and the suites (when the suite set
  // is still there), so a plug-in whose start-up failed leaves nothing held.
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // Counted lock: the first lock takes an access reference from the host,
  // the last unlock gives it back; unlocking an unlocked plug-in does
  // nothing. A refused reference leaves the count unchanged.
  virtual ASErr SetAccessLock(bool on);

  // "SP Interface" / "Startup": acquires the suites, names the plug-in to
  // the host, adds the application started and shutdown notifiers, then
  // AfterStart and the access lock. The first failure
  // is returned (the entry point then destroys the object).
  virtual ASErr OnStartup(SPInterfaceMessage* message);
  // "AI Notifier" for the two notifiers added at start-up. Nothing here.
  virtual ASErr OnAppStarted(AINotifierMessage* message);
  virtual ASErr OnAppShutdown(AINotifierMessage* message);
  // "SP Interface" / "Shutdown": unlocks, releases the suites and clears the
  // current plug-in; the first failure is returned.
  virtual ASErr OnShutdown(SPInterfaceMessage* message);
  // "SP Access" / "Unload": clears the current plug-in and
  // releases the suites (the access lock stays).
  virtual ASErr OnUnload(SPAccessMessage* message);
  // "SP Access" / "Reload": makes this the current plug-in, acquires the
  // suites again when none are held (a failure leaves none), then AfterStart.
  virtual ASErr OnReload(SPAccessMessage* message);
  // Copies the name, cut to fit and zero-terminated, into buffer (size
  // bytes); returns the number of characters copied.
  virtual std::size_t GetName(char* buffer, std::size_t size) const;
  // "SP Cache" / "Plug-in Purge": true when something was purged. The host
  // is answered 0 either way.
  virtual bool OnPurge(SPMessageData* message);
  // Every message but start-up, shut-down and reload: AcquireLateSuites,
  // then the handler routed by caller and selector.
  virtual ASErr Dispatch(const char* caller, const char* selector, void* message);
  // Told of the object controllers should reach (nullptr: none). Nothing here.
  virtual void SetCurrentPlugin(Plugin* plugin);
  // The last step of start-up and reload for derived classes. Nothing here.
  virtual ASErr AfterStart();
  // Tries the optional suites not yet held.
  virtual void AcquireLateSuites();

  // "AI Notifier" / "AI Notify", inside an application context.
  virtual ASErr OnNotify(AINotifierMessage* message);
  // "Action Manager" / "Do Action".
  virtual ASErr OnActionPlay(AIDoActionMessage* message);
  // "AI Menu" / "AI Go", "AI Update".
  virtual ASErr OnMenuGo(AIMenuMessage* message);
  virtual ASErr OnMenuUpdate(AIMenuMessage* message);
  // "AI Filter" / "AI Get Parameters", "AI Go".
  virtual ASErr OnFilterParameters(AIFilterMessage* message);
  virtual ASErr OnFilterGo(AIFilterMessage* message);
  // "AI Plugin Group" / "AI Notify Edits", "AI Update".
  virtual ASErr OnGroupNotifyEdits(AIPluginGroupMessage* message);
  virtual ASErr OnGroupUpdate(AIPluginGroupMessage* message);
  // "AI Tool" / "AI Edit Options", "AI Track Cursor", "AI Mouse Down",
  // "AI Mouse Drag", "AI Mouse Up", "AI Select", "AI Deselect".
  virtual ASErr OnToolEditOptions(AIToolMessage* message);
  virtual ASErr OnTrackCursor(AIToolMessage* message);
  virtual ASErr OnMouseDown(AIToolMessage* message);
  virtual ASErr OnMouseDrag(AIToolMessage* message);
  virtual ASErr OnMouseUp(AIToolMessage* message);
  virtual ASErr OnToolSelect(AIToolMessage* message);
  virtual ASErr OnToolDeselect(AIToolMessage* message);
  // "AI Live Effect" / "AI Live Effect Edit Parameters", "... Go Live",
  // "... Interpolate Parameters", "... Scale Parameters".
  virtual ASErr OnEffectEditParameters(AILiveEffectMessage* message);
  virtual ASErr OnEffectGo(AILiveEffectMessage* message);
  virtual ASErr OnEffectInterpolate(AILiveEffectMessage* message);
  virtual ASErr OnEffectScale(AILiveEffectMessage* message);

  const char* name() const { return name_; }
  SPPluginRef pluginRef() const { return pluginRef_; }
  // Null while no suites are held.
  const SuiteSet* suiteSet() const { return suites_.get(); }
  std::int32_t lockCount() const { return lockCount_; }
  AINotifierHandle appStartedNotifier() const { return appStartedNotifier_; }
  AINotifierHandle appShutdownNotifier() const { return appShutdownNotifier_; }
  // After a reload the host no longer sends to handles added before it.
  void ClearNotifierHandles();

  // The base routes by caller and selector.
  static std::span<const MessageRoute> Routes();

 protected:
  void SetName(const char* name);
  // Creates the suite set: kOutOfMemoryErr when it cannot be allocated, the
  // acquisition's failure (no set kept), or 0.
  ASErr AcquireSuites();
  // Destroys the suite set; the first failure of the release, or 0.
  ASErr ReleaseSuites();

 private:
  ASErr HandleNotifier(const char* selector, AINotifierMessage* message);
  ASErr AddNotifier(const char* nameSuffix, const char* type, AINotifierHandle* handle);

  char name_[kMaxNameLength + 1];
  SPPluginRef pluginRef_;
  std::unique_ptr<SuiteSet> suites_;
  std::int32_t lockCount_ = 0;
  SPAccessRef access_ = nullptr;
  AINotifierHandle appStartedNotifier_ = nullptr;
  AINotifierHandle appShutdownNotifier_ = nullptr;
};

}  // namespace qm
