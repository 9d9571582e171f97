// A minimal plug-in for the loader tests: it keeps a counter in a block
// held in the globals slot, names itself, adds a notifier and reports every
// message through the host's debugger output. For the user-interface tests
// it also adds the document notifiers, a menu group with two items, and a
// panel "TestPanel" with a flyout menu whose handlers report through the
// debugger output; the item "Test_Ask" asks a yes/no question and checks
// "Test_Toggle" on yes; "AI Filter" / "AI Go" adds a path.
#include <cstdio>
#include <cstring>

#include "QMMessages.h"
#include "QMSuites.h"

namespace {

// The notifier type added at start-up and fired after every menu message.
constexpr const char* kNotifyType = "Test Plugin Notify";

// Lives in a block from the blocks suite; PluginMain reads its pointer back from d->globals on
// each message.
struct Globals {
  // Counts the messages handled since start-up, with the start-up message counted as 1.
  int messages;
};

// The suite tables taken in Startup; they are null before start-up and again after Shutdown resets
// gSuites.
struct Suites {
  const SPPluginsSuite* plugins;
  const SPBlocksSuite* blocks;
  const AINotifierSuite* notifier;
  const AIUserSuite* user;
  const AIMenuSuite* menu;
  const AIPanelSuite* panel;
  const AIPanelFlyoutMenuSuite* flyout;
  const AIArtSuite* art;
};

Suites gSuites{};

// Handles made by AddUi; OnMenu tells the Ask item apart by comparing a message's item with `ask`.
struct Ui {
  AIMenuItemHandle ask;
  AIMenuItemHandle toggle;
  AIPanelFlyoutMenuRef flyout;
  AIPanelRef panel;
};

Ui gUi{};

// Formats up to two longs into a 256-byte line, cutting off longer text, and sends it to the
// debugger output; a format with one %ld ignores b.
void Report(const char* format, long a, long b = 0) {
  char line[256];
  std::snprintf(line, sizeof line, format, a, b);
  gSuites.user->DebugOutput(line);
}

void OnFlyout(AIPanelRef, uint32_t itemId) { Report("flyout %ld", static_cast<long>(itemId)); }

void OnSize(AIPanelRef panel) {
  AIPoint size{};
  gSuites.panel->GetSize(panel, &size);
  Report("size %ld,%ld", size.h, size.v);
}

void OnVisibility(AIPanelRef, AIBoolean shown) { Report("shown %ld", shown); }

// Each call runs only while err is still 0, so the first failure skips the remaining steps and is
// returned, while whatever was made before it stays.
ASErr AddUi(SPMessageData* d) {
  // The four document notifiers share one name and differ only in type.
  static const char* const kDocumentTypes[] = {kAIDocumentOpenedNotifier, kAIDocumentClosedNotifier,
                                               kAIDocumentChangedNotifier, kAIDocumentRulerUnitChangedNotifier};
  ASErr err = 0;
  for (const char* type : kDocumentTypes) {
    AINotifierHandle notifier = nullptr;
    if (!err) err = gSuites.notifier->AddNotifier(d->self, "Test Document Notifier", type, &notifier);
  }
  AIMenuGroup group = nullptr;
  if (!err) err = gSuites.menu->AddMenuGroup("Test Group", 3, "Window Utilities", &group);
  if (!err) err = gSuites.menu->AddMenuItem(d->self, "Test_Ask", group, "Ask", 0, &gUi.ask);
  if (!err) err = gSuites.menu->AddMenuItem(d->self, "Test_Toggle", group, "Toggle", 1, &gUi.toggle);
  // The flyout menu holds item 1 "One", a separator with id 2, and item 3 "Three", for which
  // EnableItem is called with 0.
  if (!err) err = gSuites.flyout->Create(&gUi.flyout);
  if (!err) err = gSuites.flyout->AppendItem(gUi.flyout, 1, "One");
  if (!err) err = gSuites.flyout->AppendSeparator(gUi.flyout, 2);
  if (!err) err = gSuites.flyout->AppendItem(gUi.flyout, 3, "Three");
  if (!err) err = gSuites.flyout->EnableItem(gUi.flyout, 3, 0);
  // The panel takes the flyout menu made above, so the menu has to exist first.
  if (!err) err = gSuites.panel->Create(d->self, "TestPanel", "Test Panel", 1, 100, 20, gUi.flyout, &gUi.panel);
  if (!err) err = gSuites.panel->SetFlyoutMenuHandler(gUi.panel, OnFlyout);
  if (!err) err = gSuites.panel->SetSizeChangedHandler(gUi.panel, OnSize);
  if (!err) err = gSuites.panel->SetVisibilityChangedHandler(gUi.panel, OnVisibility);
  return err;
}

// Returns 0 for any selector but Go and any item but Ask. On a yes answer it checks Toggle, and on
// a no it changes nothing. An error from the alert is returned before anything is reported.
ASErr OnMenu(const char* selector, const AIMenuMessage* m) {
  if (std::strcmp(selector, kSelectorAIGoMenuItem) != 0 || m->menuItem != gUi.ask) return 0;
  AIBoolean yes = 0;
  const ASErr err = gSuites.user->YesNoAlertWithDontShowAgain("Proceed?", "TestKey", &yes);
  if (err) return err;
  Report("answered %ld", yes);
  return yes ? gSuites.menu->CheckItem(gUi.toggle, 1) : 0;
}

template <class Suite>
ASErr Take(const SPBasicSuite* basic, const char* name, int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  const ASErr err = basic->AcquireSuite(name, version, &table);
  slot = static_cast<const Suite*>(table);
  return err;
}

// Takes the eight suites in order and stops at the first error. Only after all eight are held does
// it name the plugin, set up globals with a zero count, and add the notifier and the user
// interface.
ASErr Startup(SPMessageData* d) {
  ASErr err = Take(d->basic, kSPPluginsSuite, kSPPluginsSuiteVersion, gSuites.plugins);
  if (!err) err = Take(d->basic, kSPBlocksSuite, kSPBlocksSuiteVersion, gSuites.blocks);
  if (!err) err = Take(d->basic, kAINotifierSuite, kAINotifierSuiteVersion, gSuites.notifier);
  if (!err) err = Take(d->basic, kAIUserSuite, kAIUserSuiteVersion, gSuites.user);
  if (!err) err = Take(d->basic, kAIMenuSuite, kAIMenuSuiteVersion, gSuites.menu);
  if (!err) err = Take(d->basic, kAIPanelSuite, kAIPanelSuiteVersion, gSuites.panel);
  if (!err) err = Take(d->basic, kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, gSuites.flyout);
  if (!err) err = Take(d->basic, kAIArtSuite, kAIArtSuiteVersion, gSuites.art);
  if (err) return err;
  gSuites.plugins->SetPluginName(d->self, "Test Plugin");
  void* block = nullptr;
  err = gSuites.blocks->AllocateBlock(sizeof(Globals), "test globals", &block);
  if (err) return err;
  static_cast<Globals*>(block)->messages = 0;
  // Globals are set before the notifier is added, so they exist even when a later step fails.
  d->globals = block;
  AINotifierHandle notifier = nullptr;
  err = gSuites.notifier->AddNotifier(d->self, "Test Notifier", kNotifyType, &notifier);
  return err ? err : AddUi(d);
}

// Frees globals first and destroys the panel before its flyout menu, both while their suites are
// still held. At the end it zeroes gSuites and gUi, so no stale handle remains.
ASErr Shutdown(SPMessageData* d) {
  gSuites.blocks->FreeBlock(d->globals);
  d->globals = nullptr;
  d->basic->ReleaseSuite(kSPPluginsSuite, kSPPluginsSuiteVersion);
  d->basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
  d->basic->ReleaseSuite(kAINotifierSuite, kAINotifierSuiteVersion);
  gSuites.panel->Destroy(gUi.panel);
  gSuites.flyout->Destroy(gUi.flyout);
  d->basic->ReleaseSuite(kAIUserSuite, kAIUserSuiteVersion);
  d->basic->ReleaseSuite(kAIMenuSuite, kAIMenuSuiteVersion);
  d->basic->ReleaseSuite(kAIPanelSuite, kAIPanelSuiteVersion);
  d->basic->ReleaseSuite(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion);
  d->basic->ReleaseSuite(kAIArtSuite, kAIArtSuiteVersion);
  gSuites = Suites{};
  gUi = Ui{};
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char* caller, const char* selector,
                                                                   void* message) {
  auto* d = static_cast<SPMessageData*>(message);
  if (d->SPCheck != kSPValidSPMessageData) return 0x21636B21;  // "!ck!"
  // The start-up message is handled here and then falls through, so it is counted and reported as
  // #1 like any other.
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
  // A notifier message also reports its type, or "(null)" when it has none.
  if (!std::strcmp(caller, kCallerAINotifier)) {
    const auto* n = static_cast<AINotifierMessage*>(message);
    std::snprintf(line, sizeof line, "notified %s", n->type ? n->type : "(null)");
    gSuites.user->DebugOutput(line);
  }
  if (!std::strcmp(caller, kCallerAIMenu)) {
    const ASErr err = OnMenu(selector, static_cast<AIMenuMessage*>(message));
    // Unless OnMenu failed, every menu message ends by firing this plugin's own notifier type.
    return err ? err : gSuites.notifier->Notify(kNotifyType, nullptr);
  }
  // The filter's Go selector adds a path with kPlaceInsideOnTop and no prep art.
  if (!std::strcmp(caller, kCallerAIFilter) && !std::strcmp(selector, "AI Go")) {
    AIArtHandle art = nullptr;
    return gSuites.art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &art);
  }
  // Shutdown is counted and reported before globals are freed; any later message finds null
  // globals and gets the error above.
  if (!std::strcmp(caller, kSPInterfaceCaller) && !std::strcmp(selector, kSPInterfaceShutdownSelector)) {
    return Shutdown(d);
  }
  return 0;
}
