// A minimal plug-in for the loader tests: it keeps a counter in a block
// held in the globals slot, names itself, adds a notifier and reports every
// message through the host's debugger output.
#include <cstdio>
#include <cstring>

#include "QMMessages.h"
#include "QMSuites.h"

namespace {

constexpr const char* kNotifyType = "Test Plugin Notify";

struct Globals {
  int messages;
};

struct Suites {
  const SPPluginsSuite* plugins;
  const SPBlocksSuite* blocks;
  const AINotifierSuite* notifier;
  const AIUserSuite* user;
};

Suites gSuites{};

template <class Suite>
ASErr Take(const SPBasicSuite* basic, const char* name, int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  const ASErr err = basic->AcquireSuite(name, version, &table);
  slot = static_cast<const Suite*>(table);
  return err;
}

ASErr Startup(SPMessageData* d) {
  ASErr err = Take(d->basic, kSPPluginsSuite, kSPPluginsSuiteVersion, gSuites.plugins);
  if (!err) err = Take(d->basic, kSPBlocksSuite, kSPBlocksSuiteVersion, gSuites.blocks);
  if (!err) err = Take(d->basic, kAINotifierSuite, kAINotifierSuiteVersion, gSuites.notifier);
  if (!err) err = Take(d->basic, kAIUserSuite, kAIUserSuiteVersion, gSuites.user);
  if (err) return err;
  gSuites.plugins->SetPluginName(d->self, "Test Plugin");
  void* block = nullptr;
  err = gSuites.blocks->AllocateBlock(sizeof(Globals), "test globals", &block);
  if (err) return err;
  static_cast<Globals*>(block)->messages = 0;
  d->globals = block;
  AINotifierHandle notifier = nullptr;
  return gSuites.notifier->AddNotifier(d->self, "Test Notifier", kNotifyType, &notifier);
}

ASErr Shutdown(SPMessageData* d) {
  gSuites.blocks->FreeBlock(d->globals);
  d->globals = nullptr;
  d->basic->ReleaseSuite(kSPPluginsSuite, kSPPluginsSuiteVersion);
  d->basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
  d->basic->ReleaseSuite(kAINotifierSuite, kAINotifierSuiteVersion);
  d->basic->ReleaseSuite(kAIUserSuite, kAIUserSuiteVersion);
  gSuites = Suites{};
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller, const char* selector,
                                                                   void* message) {
  auto* d = static_cast<SPMessageData*>(message);
  if (d->SPCheck != kSPValidSPMessageData) return 0x21636B21;  // "!ck!"
  const bool startup = !std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPInterfaceStartupSelector);
  if (startup) {
    const ASErr err = Startup(d);
    if (err) return err;
  }
  if (!d->globals) return 0x21676C6F;  // "!glo": a message before start-up
  const int count = ++static_cast<Globals*>(d->globals)->messages;
  char line[256];
  std::snprintf(line, sizeof line, "%s/%s #%d", caller, selector, count);
  gSuites.user->DebugOutput(line);
  if (!std::strcmp(caller, kCallerAINotifier)) {
    const auto* n = static_cast<AINotifierMessage*>(message);
    std::snprintf(line, sizeof line, "notified %s", n->type ? n->type : "(null)");
    gSuites.user->DebugOutput(line);
  }
  if (!std::strcmp(caller, kCallerAIMenu)) return gSuites.notifier->Notify(kNotifyType, nullptr);
  if (!std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPInterfaceShutdownSelector)) {
    return Shutdown(d);
  }
  return 0;
}
