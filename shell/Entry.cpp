#include "shell/Entry.h"

#include <cstring>
#include <new>
#include <string>

#include "QMCodes.h"
#include "QMMessages.h"
#include "QMSuites.h"
#include "shell/Failure.h"
#include "hostapi/HostSuites.h"
#include "shell/QuillmorphPlugin.h"

namespace qm {
namespace {

bool Is(const char* text, const char* expected) { return std::strcmp(text, expected) == 0; }

ASErr Startup(SPMessageData& data) {
  auto* plugin = new (std::nothrow) QuillmorphPlugin(data.self);
  if (plugin == nullptr) return kOutOfMemoryErr;
  data.globals = plugin;
  const ASErr code = CallGuarded([&] { return plugin->OnStartup(reinterpret_cast<SPInterfaceMessage*>(&data)); });
  if (code != kNoErr) {
    delete plugin;
    data.globals = nullptr;
  }
  return code;
}

ASErr Shutdown(SPMessageData& data, Plugin* plugin) {
  if (plugin == nullptr) return kNoErr;
  const ASErr code = CallGuarded([&] { return plugin->OnShutdown(reinterpret_cast<SPInterfaceMessage*>(&data)); });
  delete plugin;
  data.globals = nullptr;
  return code;
}

// The object was made by this very code and the host keeps the library
// mapped while the plug-in holds its access reference (taken at start-up,
// given back at shut-down), so the object's virtual table is still the
// current one: re-establishing it needs nothing beyond the notifier handles,
// which the host forgot. The base OnReload is called directly all the same,
// as a reload must not depend on any override.
ASErr Reload(SPMessageData& data, Plugin& plugin) {
  plugin.ClearNotifierHandles();
  return CallGuarded([&] { return plugin.Plugin::OnReload(reinterpret_cast<SPAccessMessage*>(&data)); });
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
    code = CallGuarded([&] { return plugin->Dispatch(caller, selector, &data); });
  }

  if (code == kUnhandledMsgErr) {
    WriteUnhandledWarning(caller, selector);
    return kNoErr;
  }
  if (code != kNoErr) {
    try {
      plugin->ReportFailure(code);
    } catch (...) {
      // Reporting is a courtesy; the code below is what the host needs.
    }
  }
  return code;
}

}  // namespace

ASErr HandlePluginMessage(const char* caller, const char* selector, void* message) noexcept {
  if (caller == nullptr || selector == nullptr || message == nullptr) return kBadParameterErr;
  auto* data = static_cast<SPMessageData*>(message);
  if (data->SPCheck != kSPValidSPMessageData || data->basic == nullptr) return kBadParameterErr;
  return CallGuarded([&] { return Handle(caller, selector, *data); });
}

}  // namespace qm
