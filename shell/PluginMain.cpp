// The library's one exported function.
#include "QMCodes.h"
#include "QMMessages.h"
#include "shell/Entry.h"

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller, const char* selector,
                                                                  void* message) {
  // HandlePluginMessage already turns every failure into a code; this catch
  // only keeps the promise should that ever change.
  try {
    return qm::HandlePluginMessage(caller, selector, message);
  } catch (...) {
    return qm::kCantHappenErr;
  }
}
