#include "shell/Entry.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "QMCodes.h"
#include "QMMessages.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"
#include "shell/QuillmorphPlugin.h"

namespace qm {
namespace {

bool Is(const char* text, const char* expected) { return std::strcmp(text, expected) == 0; }

// Keeps the plug-in object in the message's globals slot only once
// start-up succeeded: on every other way out, an exception included, the
// object is destroyed (giving back what it made) and the slot emptied.
class GlobalsSlot {
 public:
  GlobalsSlot(SPMessageData& data, std::unique_ptr<Plugin> plugin) : data_(data), plugin_(std::move(plugin)) {
    data_.globals = plugin_.get();
  }
  ~GlobalsSlot() {
    if (!plugin_) return;
    data_.globals = nullptr;
    plugin_.reset();
  }
  GlobalsSlot(const GlobalsSlot&) = delete;
  GlobalsSlot& operator=(const GlobalsSlot&) = delete;

  Plugin& plugin() { return *plugin_; }
  // The host keeps the object from here on.
  void Keep() { plugin_.release(); }

 private:
  SPMessageData& data_;
  std::unique_ptr<Plugin> plugin_;
};

ASErr Startup(SPMessageData& data) {
  std::unique_ptr<Plugin> made(new (std::nothrow) QuillmorphPlugin(data.self));
  if (!made) return kOutOfMemoryErr;
  GlobalsSlot slot(data, std::move(made));
  const ASErr code = slot.plugin().OnStartup(reinterpret_cast<SPInterfaceMessage*>(&data));
  if (code == kNoErr) slot.Keep();
  return code;
}

ASErr Shutdown(SPMessageData& data, Plugin* plugin) {
  if (plugin == nullptr) return kNoErr;
  // The object goes whatever shut-down answers.
  GlobalsSlot slot(data, std::unique_ptr<Plugin>(plugin));
  return slot.plugin().OnShutdown(reinterpret_cast<SPInterfaceMessage*>(&data));
}

// The object was made by this very code and the host keeps the library
// mapped while the plug-in holds its access reference (taken at start-up,
// given back at shut-down), so the object's virtual table is still the
// current one: re-establishing it needs nothing beyond the notifier handles,
// which the host forgot. The base OnReload is called directly all the same,
// as a reload must not depend on any override.
ASErr Reload(SPMessageData& data, Plugin& plugin) {
  plugin.ClearNotifierHandles();
  return plugin.Plugin::OnReload(reinterpret_cast<SPAccessMessage*>(&data));
}

void WriteUnhandledWarning(const char* caller, const char* selector) {
  const AIUserSuite* user = Suites().user;
  if (user == nullptr || user->DebugOutput == nullptr) return;
  const std::string line =
      std::string("Warning: Unhandled plugin message: caller \"") + caller + "\" selector \"" + selector + "\"\n";
  user->DebugOutput(line.c_str());
}

ASErr Handle(const char* caller, const char* selector, SPMessageData& data) {
  // Every suite acquired or released during this message goes through the
  // basic suite that came with it.
  CurrentBasicSuite() = data.basic;
  auto* plugin = static_cast<Plugin*>(data.globals);

  if (Is(caller, kSPInterfaceCaller)) {
    // A repeated start-up while the object lives is dispatched (and accepted)
    // rather than creating a second object that would orphan the first.
    if (Is(selector, kSPInterfaceStartupSelector) && plugin == nullptr) return Startup(data);
    if (Is(selector, kSPInterfaceShutdownSelector)) return Shutdown(data, plugin);
  }
  if (plugin == nullptr) return kNoErr;

  ASErr code = kNoErr;
  if (Is(caller, kSPAccessCaller) && Is(selector, kSPAccessReloadSelector)) {
    code = Reload(data, *plugin);
  } else {
    // Suites that could not be re-acquired after a reload: nothing can work.
    if (plugin->suiteSet() == nullptr) return kNoErr;
    code = plugin->Dispatch(caller, selector, &data);
  }

  if (code == kUnhandledMsgErr) {
    WriteUnhandledWarning(caller, selector);
    return kNoErr;
  }
  return code;
}

}  // namespace

ASErr HandlePluginMessage(const char* caller, const char* selector, void* message) noexcept {
  if (caller == nullptr || selector == nullptr || message == nullptr) return kBadParameterErr;
  auto* data = static_cast<SPMessageData*>(message);
  if (data->SPCheck != kSPValidSPMessageData || data->basic == nullptr) return kBadParameterErr;
  // The one error boundary: handlers answer with codes, and an exception
  // (out of memory, a fault in the standard library) is answered here, after
  // the objects and host blocks it passed through gave back what they held.
  // Start-up answers as a failed start-up, whatever failed in it.
  try {
    return Handle(caller, selector, *data);
  } catch (...) {
    const bool failedStartup =
        Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector) && data->globals == nullptr;
    return failedStartup ? kStartupFailedErr : kCantHappenErr;
  }
}

}  // namespace qm
