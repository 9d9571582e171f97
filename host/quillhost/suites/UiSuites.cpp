// The suites of the host's user interface and application services: user
// questions, preferences, menus, panels and their flyout menus, folders, the
// runtime version, character encodings and annotators.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "QMCodes.h"
#include "core/ModalDialogs.h"
#include "core/Units.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

// Where the user's "do not show again" choices live among the host's
// preferences; the plug-in's key is the suffix.
constexpr const char* kDontShowAgainPrefix = "DontShowAgain";

// A null plugin never matches, even when the host holds no plugin reference, so every registration
// entry point rejects a missing plugin.
bool IsOurPlugin(const Host& host, SPPluginRef plugin) { return plugin != nullptr && plugin == host.pluginRef(); }

// Copies text and its terminating zero; the buffer stays untouched when it
// cannot hold both.
ASErr CopyOut(const std::string& text, char* out, std::size_t size) {
  // The null check comes before the size check, so a null buffer reports kBadParameterErr even
  // when the text is empty.
  if (!out) return qm::kBadParameterErr;
  // The terminating zero needs one more byte than the text. For example, "abc" with size 3 fails,
  // while size 4 copies four bytes.
  if (text.size() >= size) return qm::kBufferTooShortErr;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return qm::kNoErr;
}

// Length of the well-formed UTF-8 sequence at p (no overlong forms, no
// surrogates, nothing above U+10FFFF); 0 when it is not one.
std::size_t Utf8Length(const unsigned char* p, std::size_t remaining) {
  // Callers must pass remaining of at least 1, because the lead byte is read before any length
  // check.
  const unsigned char c = p[0];
  std::size_t length;
  std::uint32_t min;
  // ASCII bytes always stand alone. Continuation bytes (0x80–0xBF) and bytes 0xF8 and above fall
  // through to return 0 below.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) length = 2, min = 0x80;
  else if ((c & 0xF0) == 0xE0) length = 3, min = 0x800;
  else if ((c & 0xF8) == 0xF0) length = 4, min = 0x10000;
  else return 0;
  // A sequence cut off by the end of the input is rejected rather than read past the end.
  if (length > remaining) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For example, 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
  std::uint32_t code = c & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (p[i] & 0x3F);
  }
  // Overlong forms fail the min test: 0xC0 0x80 decodes to 0, which is below 0x80. Code points
  // from 0xD800 to 0xDFFF are surrogates and are refused.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The first maxChars characters of text (a byte that starts no valid
// sequence counts as one character).
std::string FirstCharacters(const std::string& text, std::int32_t maxChars) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t at = 0;
  // A maxChars of zero or less never enters the loop and yields an empty string. The loop also
  // stops at the end of the text, so a short text is returned whole.
  for (std::int32_t n = 0; n < maxChars && at < text.size(); ++n) {
    const std::size_t length = Utf8Length(bytes + at, text.size() - at);
    // A malformed byte advances by one, so truncation still makes progress and never splits a
    // valid sequence. For example, "é" followed by "a" with maxChars 1 gives at = 2, which is "é".
    at += length == 0 ? 1 : length;
  }
  return text.substr(0, at);
}

// Null pointers become empty strings, so callers can treat a missing title, label or prefix like
// an empty one.
std::string Text(const char* text) { return text ? text : ""; }

// A prepared answer that does not fit the question leaves it unanswered,
// saying which answer was there.
void Misfit(Host& host, const std::string& question, const PreparedAnswer& answer, const char* wanted) {
  // Only the first misfit is kept. Later questions that go unanswered never overwrite it.
  if (!host.ui().unanswered) {
    host.ui().unanswered = question + " (the prepared answer \"" + answer.text + "\" is no " + wanted + ")";
  }
}

// ---- AI User

ASErr ErrorAlert(const char* message) {
  // The host check precedes the argument checks, so without a current host every entry point
  // reports kCantHappenErr regardless of its arguments.
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!message) return qm::kBadParameterErr;
  // No dialog is shown; the message is only appended to the log with an "alert:" tag.
  host->appendLog(std::string("alert: ") + message);
  return qm::kNoErr;
}

ASErr DebugOutput(const char* text) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!text) return qm::kBadParameterErr;
  std::string line = text;
  // Debugger output arrives with its own line break; the log is a list of lines.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  // Only one trailing '\n' is removed, so text ending in "\r\n" keeps its '\r'.
  host->appendLog("debug: " + line);
  return qm::kNoErr;
}

ASErr MessageAlert(const char* message) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!message) return qm::kBadParameterErr;
  // An informational message goes to the log with an "info:" tag and needs no answer.
  host->appendLog(std::string("info: ") + message);
  return qm::kNoErr;
}

ASErr AskYesNo(const char* message, const char* prefKey, AIBoolean* yes) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!message || !yes) return qm::kBadParameterErr;
  const std::string question = message;
  const std::string line = "ask yes/no: " + question + " -> ";
  if (prefKey) {
    // A remembered choice answers the question without consuming any prepared answer.
    const PreferenceValue* stored = host->preferences().find(kDontShowAgainPrefix, prefKey);
    // A stored preference that is not a bool is ignored and the question is asked as usual.
    if (stored && std::holds_alternative<bool>(*stored)) {
      *yes = std::get<bool>(*stored) ? 1 : 0;
      host->appendLog(line + (*yes ? "yes" : "no") + " (not shown again)");
      return qm::kNoErr;
    }
  }
  // With no prepared answer the result is "no", and the call still succeeds.
  const auto answer = host->takeAnswer(question);
  if (!answer) {
    *yes = 0;
    host->appendLog(line + "unanswered");
    return qm::kNoErr;
  }
  // Only a yes or no choice can be remembered, and only when a preference key was given.
  if (answer->isChoice("yes") || answer->isChoice("no")) {
    *yes = answer->isChoice("yes") ? 1 : 0;
    host->appendLog(line + answer->text + (prefKey && answer->remember ? " (do not show again)" : ""));
    // This is where the bool later read at the top of this function is written, so the next call
    // with the same key skips the question.
    if (prefKey && answer->remember) host->putPreference(kDontShowAgainPrefix, prefKey, *yes != 0);
    return qm::kNoErr;
  }
  *yes = 0;
  // Cancel and an answer that does not fit both leave *yes at 0 and return kNoErr. A caller
  // therefore sees them exactly like "no".
  if (answer->isChoice("cancel")) {
    host->appendLog(line + "cancel");
  } else {
    Misfit(*host, question, *answer, "yes, no or cancel");
    host->appendLog(line + "unanswered");
  }
  return qm::kNoErr;
}

// Without a key, the "do not show again" preference is neither read nor written.
ASErr YesNoAlert(const char* message, AIBoolean* yes) { return AskYesNo(message, nullptr, yes); }

ASErr YesNoAlertWithDontShowAgain(const char* message, const char* prefKey, AIBoolean* yes) {
  // A null key is refused here because AskYesNo would otherwise treat it as a plain yes/no
  // question.
  if (!prefKey) return qm::kBadParameterErr;
  return AskYesNo(message, prefKey, yes);
}

// Text entry and folder choice: the answer is a text; only an unquoted
// cancel cancels.
ASErr AskText(const std::string& kind, const std::string& question, std::int32_t maxChars, char* out,
              std::size_t outSize, AIBoolean* ok, bool folder) {
  // Callers have already checked out and ok for null; this function dereferences ok without
  // checking.
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  const std::string line = "ask " + kind + ": " + question + " -> ";
  const auto answer = host->takeAnswer(question);
  if (!answer) {
    *ok = 0;
    host->appendLog(line + "unanswered");
    return qm::kNoErr;
  }
  // Cancel is tested before yes/no. A prepared text that should literally read "cancel" must
  // therefore come as a quoted text, not a choice.
  if (answer->isChoice("cancel")) {
    *ok = 0;
    host->appendLog(line + "cancel");
    return qm::kNoErr;
  }
  // A bare yes or no is not accepted as text. It is recorded as a misfit, and the log hints that
  // the answer should have been quoted.
  if (answer->isChoice("yes") || answer->isChoice("no")) {
    *ok = 0;
    Misfit(*host, question, *answer, folder ? "folder (quote it)" : "text (quote it)");
    host->appendLog(line + "unanswered");
    return qm::kNoErr;
  }
  // Truncation counts characters, not bytes. A maxChars of 0, as ChooseFolder passes, means no
  // limit.
  std::string text = maxChars > 0 ? FirstCharacters(answer->text, maxChars) : answer->text;
  if (folder) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
  }
  // Truncation happens before the fit check, so the buffer only needs room for the shortened text
  // plus its zero.
  const ASErr err = CopyOut(text, out, outSize);
  if (err != qm::kNoErr) {
    host->appendLog(line + "\"" + text + "\" (does not fit the plug-in's buffer)");
    // On a copy failure *ok is left unset and the error reaches the plug-in. This differs from
    // cancel, which returns kNoErr with *ok = 0.
    return err;
  }
  *ok = 1;
  host->appendLog(line + "\"" + text + "\"");
  return qm::kNoErr;
}

ASErr GetInputText(const char* title, const char* message, const char* label, const char* /*initialText*/,
                   int32_t maxChars, char* out, size_t outSize, AIBoolean* ok) {
  if (!Host::Current()) return qm::kCantHappenErr;
  // A non-positive maxChars is rejected here, so AskText's no-limit case is reachable only from
  // ChooseFolder.
  if (!out || !ok || maxChars <= 0) return qm::kBadParameterErr;
  // The question text is the message, or the title when the message is empty, followed by a space
  // and the label when one is given. The initial text plays no part.
  std::string question = Text(message);
  if (question.empty()) question = Text(title);
  if (label && *label) question += " " + Text(label);
  return AskText("text", question, maxChars, out, outSize, ok, false);
}

ASErr ChooseFolder(const char* title, char* out, size_t outSize, AIBoolean* ok) {
  if (!Host::Current()) return qm::kCantHappenErr;
  if (!out || !ok) return qm::kBadParameterErr;
  // The title alone is the question that prepared answers are matched against.
  return AskText("folder", Text(title), 0, out, outSize, ok, true);
}

ASErr GetModifierKeys(int32_t* modifiers) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!modifiers) return qm::kBadParameterErr;
  *modifiers = host->ui().modifiers;
  return qm::kNoErr;
}

ASErr GetScreenSize(int32_t* widthPx, int32_t* heightPx) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!widthPx || !heightPx) return qm::kBadParameterErr;
  *widthPx = host->ui().screenWidthPx;
  *heightPx = host->ui().screenHeightPx;
  return qm::kNoErr;
}

ASErr SetCursor(int32_t cursorId) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // The cursor id is only recorded in the UI state, for later inspection.
  host->ui().cursorId = cursorId;
  return qm::kNoErr;
}

ASErr FormatLength(AIReal points, int16_t units, int32_t precision, char* out, size_t outSize) {
  if (!Host::Current()) return qm::kCantHappenErr;
  if (!out) return qm::kBadParameterErr;
  // The qualified name selects the three-argument quillhost::FormatLength rather than this
  // five-argument entry point. An empty result is reported as a bad parameter.
  const std::optional<std::string> text = quillhost::FormatLength(points, units, precision);
  if (!text) return qm::kBadParameterErr;
  return CopyOut(*text, out, outSize);
}

ASErr ParseLength(const char* text, int16_t units, AIReal* points, AIBoolean* valid) {
  if (!Host::Current()) return qm::kCantHappenErr;
  if (!text || !points || !valid) return qm::kBadParameterErr;
  // Unit 0 skips the ruler-unit lookup. Any other unit must be one FindRulerUnit knows.
  if (units != 0 && !FindRulerUnit(units)) return qm::kBadParameterErr;
  const std::optional<double> length = quillhost::ParseLength(text, units);
  *valid = length ? 1 : 0;
  if (length) *points = *length;
  return qm::kNoErr;
}

// ---- AI Preference

template <class Value>
ASErr GetPreference(const char* prefix, const char* suffix, Value* value) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!suffix || !value) return qm::kBadParameterErr;
  // A null prefix and an empty prefix name the same preference.
  const PreferenceValue* stored = host->preferences().find(Text(prefix), suffix);
  // A missing preference and one of another kind give distinct errors, and *value is untouched in
  // both cases.
  if (!stored) return qm::kNoSuchPreferenceErr;
  if (!std::holds_alternative<Value>(*stored)) return qm::kPreferenceKindErr;
  *value = std::get<Value>(*stored);
  return qm::kNoErr;
}

ASErr PutPreference(const char* prefix, const char* suffix, PreferenceValue value) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!suffix) return qm::kBadParameterErr;
  // The variant's alternative decides the stored kind. A later getter of a different kind then
  // reports kPreferenceKindErr.
  host->putPreference(Text(prefix), suffix, std::move(value));
  return qm::kNoErr;
}

ASErr GetIntegerPreference(const char* prefix, const char* suffix, int32_t* value) {
  return GetPreference(prefix, suffix, value);
}

ASErr PutIntegerPreference(const char* prefix, const char* suffix, int32_t value) {
  return PutPreference(prefix, suffix, value);
}

ASErr GetRealPreference(const char* prefix, const char* suffix, AIReal* value) {
  return GetPreference(prefix, suffix, value);
}

ASErr PutRealPreference(const char* prefix, const char* suffix, AIReal value) {
  // NaN and infinities are refused, so a stored real is always finite.
  if (!std::isfinite(value)) return qm::kBadParameterErr;
  return PutPreference(prefix, suffix, value);
}

ASErr GetBooleanPreference(const char* prefix, const char* suffix, AIBoolean* value) {
  bool stored = false;
  // The value is read into a bool first. A null output pointer is passed on as nullptr, so the
  // template reports it as a bad parameter.
  const ASErr err = GetPreference(prefix, suffix, value ? &stored : nullptr);
  if (err == qm::kNoErr) *value = stored ? 1 : 0;
  return err;
}

ASErr PutBooleanPreference(const char* prefix, const char* suffix, AIBoolean value) {
  // Any non-zero AIBoolean is stored as true, so reading it back yields exactly 1.
  return PutPreference(prefix, suffix, value != 0);
}

ASErr GetStringPreference(const char* prefix, const char* suffix, char* value, size_t size) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!suffix || !value) return qm::kBadParameterErr;
  const PreferenceValue* stored = host->preferences().find(Text(prefix), suffix);
  if (!stored) return qm::kNoSuchPreferenceErr;
  if (!std::holds_alternative<std::string>(*stored)) return qm::kPreferenceKindErr;
  // Same lookup rules as the template, but the text is copied out with its zero. A buffer too
  // small leaves value untouched and returns kBufferTooShortErr.
  return CopyOut(std::get<std::string>(*stored), value, size);
}

ASErr PutStringPreference(const char* prefix, const char* suffix, const char* value) {
  if (!value) return qm::kBadParameterErr;
  return PutPreference(prefix, suffix, std::string(value));
}

ASErr GetPointPreference(const char* prefix, const char* suffix, AIPoint* value) {
  return GetPreference(prefix, suffix, value);
}

ASErr PutPointPreference(const char* prefix, const char* suffix, const AIPoint* value) {
  if (!value) return qm::kBadParameterErr;
  // The point is copied by value into the preference store.
  return PutPreference(prefix, suffix, *value);
}

// ---- AI Menu

template <class Handle>
Handle Encode(std::uintptr_t value) {
  // Handles are small numbers cast to pointer types. Menu groups, menu items and annotators use
  // their position plus one, so a null handle never names a record.
  return reinterpret_cast<Handle>(value);
}

ASErr AddGroup(const char* name, int32_t options, const char* nearGroupName, AIMenuItemHandle parentItem,
               AIMenuGroup* group) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!name || !*name || !group) return qm::kBadParameterErr;
  UiState& ui = host->ui();
  std::size_t parent = 0;
  // A group placed near another needs that group to already exist. Its parent stays 0, meaning it
  // is not a submenu.
  if (nearGroupName) {
    bool found = false;
    for (const MenuGroupRecord& g : ui.menuGroups) found = found || g.name == nearGroupName;
    if (!found) return qm::kBadParameterErr;
  } else {
    MenuItemRecord* item = ui.item(parentItem);
    if (!item) return qm::kBadParameterErr;
    // The parent is the item's index plus one, keeping 0 free for "no parent". For example, the
    // item at index 2 gives parent 3.
    parent = static_cast<std::size_t>(item - ui.menuItems.data()) + 1;
  }
  for (std::size_t i = 0; i < ui.menuGroups.size(); ++i) {
    // Adding an existing name only replaces its options. Its placement and parent stay as first
    // registered, and the same handle is returned.
    if (ui.menuGroups[i].name == name) {
      ui.menuGroups[i].options = options;
      *group = Encode<AIMenuGroup>(i + 1);
      return qm::kNoErr;
    }
  }
  ui.menuGroups.push_back(MenuGroupRecord{name, options, false, nearGroupName ? nearGroupName : "", parent});
  *group = Encode<AIMenuGroup>(ui.menuGroups.size());
  return qm::kNoErr;
}

ASErr AddMenuGroup(const char* name, int32_t options, const char* nearGroupName, AIMenuGroup* group) {
  // A null near-group is refused here because AddGroup would read it as a request for a submenu.
  if (!nearGroupName) return qm::kBadParameterErr;
  return AddGroup(name, options, nearGroupName, nullptr, group);
}

ASErr AddMenuGroupAsSubMenu(const char* name, int32_t options, AIMenuItemHandle parentItem, AIMenuGroup* group) {
  return AddGroup(name, options, nullptr, parentItem, group);
}

ASErr AddMenuItem(SPPluginRef plugin, const char* name, AIMenuGroup group, const char* text, int32_t options,
                  AIMenuItemHandle* item) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  UiState& ui = host->ui();
  // The group handle must name an existing group before the item is stored.
  if (!IsOurPlugin(*host, plugin) || !name || !text || !item || !ui.group(group)) return qm::kBadParameterErr;
  // The item keeps the group handle's numeric value, which is the group's one-based index.
  ui.menuItems.push_back(
      MenuItemRecord{name, text, static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(group)), options});
  *item = Encode<AIMenuItemHandle>(ui.menuItems.size());
  return qm::kNoErr;
}

// Reports through err: kCantHappenErr without a host, kBadParameterErr for an unknown handle. The
// callers below just return err after acting on a non-null record.
MenuItemRecord* FindItem(AIMenuItemHandle item, ASErr& err) {
  Host* host = Host::Current();
  err = host ? qm::kNoErr : qm::kCantHappenErr;
  MenuItemRecord* record = host ? host->ui().item(item) : nullptr;
  if (host && !record) err = qm::kBadParameterErr;
  return record;
}

ASErr CheckItem(AIMenuItemHandle item, AIBoolean checked) {
  ASErr err;
  MenuItemRecord* record = FindItem(item, err);
  if (record) record->checked = checked != 0;
  return err;
}

ASErr EnableItem(AIMenuItemHandle item, AIBoolean enabled) {
  ASErr err;
  MenuItemRecord* record = FindItem(item, err);
  if (record) record->enabled = enabled != 0;
  return err;
}

ASErr IsItemChecked(AIMenuItemHandle item, AIBoolean* checked) {
  ASErr err;
  MenuItemRecord* record = FindItem(item, err);
  // A null output is checked only once the item is found, so an unknown item reports
  // kBadParameterErr either way.
  if (record && !checked) return qm::kBadParameterErr;
  if (record) *checked = record->checked ? 1 : 0;
  return err;
}

ASErr GetItemName(AIMenuItemHandle item, const char** name) {
  ASErr err;
  MenuItemRecord* record = FindItem(item, err);
  if (record && !name) return qm::kBadParameterErr;
  // The returned pointer refers to the name stored in the item's record, not to a copy.
  if (record) *name = record->name.c_str();
  return err;
}

// ---- AI Panel Flyout Menu

FlyoutMenuRecord* FindFlyout(AIPanelFlyoutMenuRef menu, ASErr& err) {
  Host* host = Host::Current();
  err = host ? qm::kNoErr : qm::kCantHappenErr;
  FlyoutMenuRecord* record = host ? host->ui().flyout(menu) : nullptr;
  if (host && !record) err = qm::kBadParameterErr;
  return record;
}

ASErr FlyoutCreate(AIPanelFlyoutMenuRef* menu) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!menu) return qm::kBadParameterErr;
  UiState& ui = host->ui();
  // Ids come from a counter that only grows here, so a destroyed menu's id is not handed out again
  // by this function.
  const std::uintptr_t id = ui.nextFlyout++;
  ui.flyoutMenus[id] = FlyoutMenuRecord{};
  *menu = Encode<AIPanelFlyoutMenuRef>(id);
  return qm::kNoErr;
}

ASErr FlyoutDestroy(AIPanelFlyoutMenuRef menu) {
  ASErr err;
  if (!FindFlyout(menu, err)) return err;
  UiState& ui = Host::Current()->ui();
  const auto id = reinterpret_cast<std::uintptr_t>(menu);
  ui.flyoutMenus.erase(id);
  // Panels that showed this menu fall back to flyout 0, the value PanelCreate stores for "no
  // menu". They then never refer to the erased id.
  for (auto& [key, panel] : ui.panels)
    if (panel.flyout == id) panel.flyout = 0;
  return qm::kNoErr;
}

ASErr FlyoutInsert(AIPanelFlyoutMenuRef menu, const std::uint32_t* beforeId, FlyoutItemRecord item) {
  ASErr err;
  FlyoutMenuRecord* record = FindFlyout(menu, err);
  if (!record) return err;
  // Only separators may have empty text.
  if (!item.separator && item.text.empty()) return qm::kBadParameterErr;
  // Item ids must be unique within the menu, and separators share the same id space.
  if (record->find(item.id)) return qm::kBadParameterErr;
  auto at = record->items.end();
  if (beforeId) {
    FlyoutItemRecord* before = record->find(*beforeId);
    if (!before) return qm::kBadParameterErr;
    // The found record pointer is turned into an iterator so the new item lands directly before
    // it. Without beforeId it is appended.
    at = record->items.begin() + (before - record->items.data());
  }
  record->items.insert(at, std::move(item));
  return qm::kNoErr;
}

ASErr FlyoutAppendItem(AIPanelFlyoutMenuRef menu, uint32_t itemId, const char* text) {
  if (!text) return qm::kBadParameterErr;
  return FlyoutInsert(menu, nullptr, FlyoutItemRecord{itemId, text, false, true});
}

ASErr FlyoutAppendSeparator(AIPanelFlyoutMenuRef menu, uint32_t separatorId) {
  return FlyoutInsert(menu, nullptr, FlyoutItemRecord{separatorId, "", true, true});
}

ASErr FlyoutInsertItem(AIPanelFlyoutMenuRef menu, uint32_t beforeId, uint32_t itemId, const char* text) {
  if (!text) return qm::kBadParameterErr;
  return FlyoutInsert(menu, &beforeId, FlyoutItemRecord{itemId, text, false, true});
}

ASErr FlyoutRemoveItem(AIPanelFlyoutMenuRef menu, uint32_t itemId) {
  ASErr err;
  FlyoutMenuRecord* record = FindFlyout(menu, err);
  if (!record) return err;
  FlyoutItemRecord* item = record->find(itemId);
  if (!item) return qm::kBadParameterErr;
  // Removal shifts later items forward, which keeps their relative order.
  record->items.erase(record->items.begin() + (item - record->items.data()));
  return qm::kNoErr;
}

ASErr FlyoutEnableItem(AIPanelFlyoutMenuRef menu, uint32_t itemId, AIBoolean enabled) {
  ASErr err;
  FlyoutMenuRecord* record = FindFlyout(menu, err);
  if (!record) return err;
  FlyoutItemRecord* item = record->find(itemId);
  if (!item) return qm::kBadParameterErr;
  item->enabled = enabled != 0;
  return qm::kNoErr;
}

ASErr FlyoutGetItemCount(AIPanelFlyoutMenuRef menu, uint32_t* count) {
  ASErr err;
  FlyoutMenuRecord* record = FindFlyout(menu, err);
  if (!record) return err;
  if (!count) return qm::kBadParameterErr;
  *count = static_cast<uint32_t>(record->items.size());
  return qm::kNoErr;
}

// ---- AI Panel

PanelRecord* FindPanel(AIPanelRef panel, ASErr& err) {
  Host* host = Host::Current();
  err = host ? qm::kNoErr : qm::kCantHappenErr;
  PanelRecord* record = host ? host->ui().panel(panel) : nullptr;
  if (host && !record) err = qm::kBadParameterErr;
  return record;
}

// ---- TGL View

ASErr ViewAttach(AIPanelRef panel, const TGLViewCallbacks* callbacks, void* context) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (!record) return err;
  // Describe and Act are required to attach. Ended is required only by ViewRunModal.
  if (!callbacks || !callbacks->Describe || !callbacks->Act) return qm::kBadParameterErr;
  // Only the pointer is kept, so the callback table must outlive the attachment.
  record->viewCallbacks = callbacks;
  record->viewContext = context;
  return qm::kNoErr;
}

// The host plays the person with the actions the script queued; a dialog
// left without an end, or an action it refused, fails the script's line.
ASErr ViewRunModal(const char* dialogName, const TGLViewCallbacks* callbacks, void* context) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!dialogName || !callbacks || !callbacks->Describe || !callbacks->Act || !callbacks->Ended) {
    return qm::kBadParameterErr;
  }
  UiState& ui = host->ui();
  // The dialog is driven by the script's queued actions and current modifiers. The last argument
  // lets a dialog end unanswered when the UI state allows it.
  ModalOutcome outcome = RunModalDialog(dialogName, *callbacks, context, ui.dialogActions, ui.modifiers, ui.okUnansweredDialogs > 0);
  // The dialog's log lines are appended in the order RunModalDialog produced them.
  for (std::string& line : outcome.log) host->appendLog(std::move(line));
  // Every dialog is recorded, including ones that failed.
  ui.dialogs.push_back(std::move(outcome.record));
  // Only the first failure is kept, so a later dialog cannot replace the earlier cause.
  if (outcome.failure && !ui.dialogFailure) ui.dialogFailure = std::move(outcome.failure);
  return outcome.code;
}

ASErr ViewDetach(AIPanelRef panel) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (!record) return err;
  record->viewCallbacks = nullptr;
  record->viewContext = nullptr;
  return qm::kNoErr;
}

// The largest int32 serves as an unbounded maximum panel size.
constexpr std::int32_t kUnlimited = std::numeric_limits<std::int32_t>::max();

ASErr PanelCreate(SPPluginRef plugin, const char* identifier, const char* title, int32_t stateCount, int32_t minWidth,
                  int32_t minHeight, AIPanelFlyoutMenuRef flyoutMenu, AIPanelRef* panel) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  UiState& ui = host->ui();
  // The plugin, a non-empty identifier, a title and an output are required. At least one state and
  // non-negative minimum sizes are also needed.
  if (!IsOurPlugin(*host, plugin) || !identifier || !*identifier || !title || !panel || stateCount < 1 ||
      minWidth < 0 || minHeight < 0) {
    return qm::kBadParameterErr;
  }
  // A flyout menu is optional, but when given it must exist.
  if (flyoutMenu && !ui.flyout(flyoutMenu)) return qm::kBadParameterErr;
  // Identifiers are unique among live panels. A destroyed panel's identifier can be used again.
  for (const auto& [id, existing] : ui.panels)
    if (existing.identifier == identifier) return qm::kBadParameterErr;
  PanelRecord record;
  record.identifier = identifier;
  record.title = title;
  record.stateCount = stateCount;
  record.minSize = AIPoint{minWidth, minHeight};
  record.maxSize = AIPoint{kUnlimited, kUnlimited};
  // A new panel starts at its minimum size and may grow without limit until PanelSetSizes changes
  // that.
  record.size = record.minSize;
  // A null menu is stored as 0, the same "no menu" value FlyoutDestroy uses.
  record.flyout = reinterpret_cast<std::uintptr_t>(flyoutMenu);
  const std::uintptr_t id = ui.nextPanel++;
  ui.panels[id] = std::move(record);
  *panel = Encode<AIPanelRef>(id);
  return qm::kNoErr;
}

ASErr PanelDestroy(AIPanelRef panel) {
  ASErr err;
  if (!FindPanel(panel, err)) return err;
  // Only the panel record is erased. Its flyout menu remains and must be destroyed separately.
  Host::Current()->ui().panels.erase(reinterpret_cast<std::uintptr_t>(panel));
  return qm::kNoErr;
}

ASErr PanelShow(AIPanelRef panel, AIBoolean show) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record) record->shown = show != 0;
  return err;
}

ASErr PanelIsShown(AIPanelRef panel, AIBoolean* shown) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record && !shown) return qm::kBadParameterErr;
  if (record) *shown = record->shown ? 1 : 0;
  return err;
}

ASErr PanelSetTitle(AIPanelRef panel, const char* title) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record && !title) return qm::kBadParameterErr;
  if (record) record->title = title;
  return err;
}

ASErr PanelSetSizes(AIPanelRef panel, const AIPoint* minSize, const AIPoint* preferredSize, const AIPoint* maxSize) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (!record) return err;
  if (!minSize || !preferredSize || !maxSize) return qm::kBadParameterErr;
  // The sizes must satisfy 0 ≤ min ≤ preferred ≤ max in each direction, with equality allowed. For
  // example, min (100,50), preferred (200,80) and max (300,80) pass.
  const bool ordered = minSize->h >= 0 && minSize->v >= 0 && minSize->h <= preferredSize->h &&
                       minSize->v <= preferredSize->v && preferredSize->h <= maxSize->h &&
                       preferredSize->v <= maxSize->v;
  // Nothing is written unless every comparison holds, so a rejected call leaves all three sizes as
  // they were.
  if (!ordered) return qm::kBadParameterErr;
  record->minSize = *minSize;
  record->maxSize = *maxSize;
  // The preferred size becomes the panel's current size, as read by PanelGetSize.
  record->size = *preferredSize;
  return qm::kNoErr;
}

ASErr PanelGetSize(AIPanelRef panel, AIPoint* size) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record && !size) return qm::kBadParameterErr;
  if (record) *size = record->size;
  return err;
}

ASErr PanelMove(AIPanelRef panel, const AIPoint* topLeft) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record && !topLeft) return qm::kBadParameterErr;
  if (record) record->position = *topLeft;
  return err;
}

ASErr PanelGetWindowRect(AIPanelRef panel, AIRect* rect) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record && !rect) return qm::kBadParameterErr;
  // The rectangle is computed from the record by the UI state, not stored in the panel.
  if (record) *rect = Host::Current()->ui().windowRect(*record);
  return err;
}

ASErr PanelSetIcons(AIPanelRef panel, int32_t lightIconId, int32_t darkIconId) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record) {
    record->lightIconId = lightIconId;
    record->darkIconId = darkIconId;
  }
  return err;
}

ASErr PanelSetFlyoutMenuHandler(AIPanelRef panel, AIPanelFlyoutMenuProc handler) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  // Handlers are stored as given, null included.
  if (record) record->flyoutHandler = handler;
  return err;
}

ASErr PanelSetSizeChangedHandler(AIPanelRef panel, AIPanelSizeChangedProc handler) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record) record->sizeHandler = handler;
  return err;
}

ASErr PanelSetVisibilityChangedHandler(AIPanelRef panel, AIPanelVisibilityChangedProc handler) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record) record->visibilityHandler = handler;
  return err;
}

ASErr PanelSetInactive(AIPanelRef panel, AIBoolean inactive) {
  ASErr err;
  PanelRecord* record = FindPanel(panel, err);
  if (record) record->inactive = inactive != 0;
  return err;
}

// ---- AI Folders

ASErr FindFolder(int32_t kind, char* path, size_t size) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!path) return qm::kBadParameterErr;
  const auto& folders = host->ui().folders;
  auto it = folders.find(kind);
  // A folder kind that is absent and one with an empty path give the same kNoSuchFolderErr.
  if (it == folders.end() || it->second.empty()) return qm::kNoSuchFolderErr;
  return CopyOut(it->second, path, size);
}

// ---- AI Runtime

template <int HostVersion::*Field>
ASErr GetVersion(int32_t* value) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!value) return qm::kBadParameterErr;
  *value = host->version().*Field;
  return qm::kNoErr;
}

// ---- AI Character Encoding

bool KnownEncoding(int32_t encoding) {
  // Only these two encodings are accepted, in either direction.
  return encoding == kAIPlatformCharacterEncoding || encoding == kAIUTF8CharacterEncoding;
}

// Both encodings are UTF-8 here: conversion is a checked copy.
ASErr ConvertBuffer(const void* src, size_t srcBytes, int32_t srcEncoding, void* dst, size_t dstSize,
                    int32_t dstEncoding, size_t* written) {
  if (!Host::Current()) return qm::kCantHappenErr;
  // A null source or destination is allowed only with a zero length. A null, zero-sized
  // destination therefore gives a validation pass with nothing copied.
  if (!written || (!src && srcBytes > 0) || (!dst && dstSize > 0)) return qm::kBadParameterErr;
  if (!KnownEncoding(srcEncoding) || !KnownEncoding(dstEncoding)) return qm::kBadParameterErr;
  const auto* bytes = static_cast<const unsigned char*>(src);
  std::size_t fits = 0;
  bool shortened = false;
  // The whole source is checked even after space runs out. One malformed sequence anywhere returns
  // kBadParameterErr with nothing copied.
  for (std::size_t at = 0; at < srcBytes;) {
    const std::size_t length = Utf8Length(bytes + at, srcBytes - at);
    if (length == 0) return qm::kBadParameterErr;
    at += length;
    // fits tracks the end of the last whole sequence that still fits. For example, "aé" (3 bytes)
    // into 2 bytes gives fits = 1, copies "a", writes 1 and returns kBufferTooShortErr.
    if (!shortened && at <= dstSize) fits = at;
    else shortened = true;
  }
  // No terminating zero is added; *written holds the byte count.
  if (fits > 0) std::memcpy(dst, src, fits);
  *written = fits;
  return shortened ? qm::kBufferTooShortErr : qm::kNoErr;
}

// ---- AI Annotator

ASErr AddAnnotator(SPPluginRef plugin, const char* name, AIAnnotatorHandle* annotator) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !name || !annotator) return qm::kBadParameterErr;
  // A new annotator starts active, and its handle is its index plus one.
  host->ui().annotators.push_back(AnnotatorRecord{name, true});
  *annotator = Encode<AIAnnotatorHandle>(host->ui().annotators.size());
  return qm::kNoErr;
}

ASErr SetAnnotatorActive(AIAnnotatorHandle annotator, AIBoolean active) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  AnnotatorRecord* record = host->ui().annotator(annotator);
  if (!record) return qm::kBadParameterErr;
  // Reactivating an annotator does not bring back the drawing cleared below.
  record->active = active != 0;
  // What it drew goes from the view with it.
  if (!record->active) record->drawing.clear();
  return qm::kNoErr;
}

// ---- AI Tool

// A placement number names an existing tool or is kNoTool.
bool ValidPlacement(const UiState& ui, std::int16_t number) {
  // A placement must be kNoTool or the number of a tool already added. Any other negative number
  // is refused.
  return number == kNoTool || (number >= 0 && static_cast<std::size_t>(number) < ui.tools.size());
}

ASErr AddTool(SPPluginRef plugin, const char* name, const char* title, const char* tooltip, int32_t iconLight,
              int32_t iconDark, int32_t options, int16_t groupToolNumber, int16_t setToolNumber, AIToolHandle* tool) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  UiState& ui = host->ui();
  if (!IsOurPlugin(*host, plugin) || !name || !*name || !title || !tooltip || !tool) return qm::kBadParameterErr;
  // Tool names are unique, and both placements are checked against the tools that exist before
  // this one.
  if (ui.toolNamed(name) || !ValidPlacement(ui, groupToolNumber) || !ValidPlacement(ui, setToolNumber))
    return qm::kBadParameterErr;
  // This cap keeps every tool number within int16. The largest number handed out is 32766.
  if (ui.tools.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
    return qm::kBadParameterErr;
  ToolRecord record;
  record.name = name;
  record.title = title;
  record.tooltip = tooltip;
  record.lightIconId = iconLight;
  record.darkIconId = iconDark;
  record.options = options;
  // A tool's number is its index in the tool list, which is what GetToolNumberFromName returns.
  record.number = static_cast<std::int16_t>(ui.tools.size());
  record.groupTool = groupToolNumber;
  record.setTool = setToolNumber;
  ui.tools.push_back(std::move(record));
  *tool = ui.handleOf(ui.tools.back());
  return qm::kNoErr;
}

ASErr GetToolNumberFromName(const char* name, int16_t* number) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!name || !number) return qm::kBadParameterErr;
  const ToolRecord* record = host->ui().toolNamed(name);
  // An unknown name reports kBadParameterErr and leaves *number untouched.
  if (!record) return qm::kBadParameterErr;
  *number = record->number;
  return qm::kNoErr;
}

ASErr GetToolName(AIToolHandle tool, const char** name) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  const ToolRecord* record = host->ui().tool(tool);
  // An unknown handle and a null output give the same error.
  if (!record || !name) return qm::kBadParameterErr;
  *name = record->name.c_str();
  return qm::kNoErr;
}

}  // namespace

const AIToolSuite& ToolSuiteTable() {
  // Entries are positional and must follow the field order of the suite structure. The static
  // table is built once and shared by every caller.
  static const AIToolSuite table = {AddTool, GetToolNumberFromName, GetToolName};
  return table;
}

const AIUserSuite& UserSuiteTable() {
  // Positions must match AIUserSuite's fields. ChooseFolder and GetInputText sit between the alert
  // entries and the modifier and screen queries.
  static const AIUserSuite table = {ErrorAlert,   DebugOutput,     MessageAlert,  YesNoAlert,
                                    YesNoAlertWithDontShowAgain, GetInputText, ChooseFolder,
                                    GetModifierKeys, GetScreenSize, SetCursor, FormatLength, ParseLength};
  return table;
}

const AIPreferenceSuite& PreferenceSuiteTable() {
  static const AIPreferenceSuite table = {GetIntegerPreference, PutIntegerPreference, GetRealPreference,
                                          PutRealPreference,    GetBooleanPreference, PutBooleanPreference,
                                          GetStringPreference,  PutStringPreference,  GetPointPreference,
                                          PutPointPreference};
  return table;
}

namespace {

// Filter commands' items are the effect service's; the criteria are kept
// with the filter. Other items are the host's menus.
ASErr UpdateMenuItemAutomatically(AIMenuItemHandle item, int32_t criteria) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!item) return qm::kBadParameterErr;
  // Filter menu items are searched first, and the criteria are stored on the matching filter.
  for (FilterRecord& filter : host->effects().filters()) {
    if (filter.menuItem == item) {
      filter.enableCriteria = criteria;
      return qm::kNoErr;
    }
  }
  // For a host menu item, the call only confirms the handle exists and succeeds. An unknown item
  // is a bad parameter.
  return host->ui().item(item) ? qm::kNoErr : qm::kBadParameterErr;
}

}  // namespace

const AIMenuSuite& MenuSuiteTable() {
  static const AIMenuSuite table = {AddMenuGroup, AddMenuGroupAsSubMenu, AddMenuItem, CheckItem,
                                    EnableItem,   IsItemChecked,         GetItemName, UpdateMenuItemAutomatically};
  return table;
}

const AIPanelFlyoutMenuSuite& PanelFlyoutMenuSuiteTable() {
  // The flyout table's order pairs create and destroy first, then the item operations.
  static const AIPanelFlyoutMenuSuite table = {FlyoutCreate,     FlyoutDestroy,    FlyoutAppendItem,
                                               FlyoutAppendSeparator, FlyoutInsertItem, FlyoutRemoveItem,
                                               FlyoutEnableItem, FlyoutGetItemCount};
  return table;
}

const AIPanelSuite& PanelSuiteTable() {
  // The panel suite lists fourteen entry points in its structure's field order.
  static const AIPanelSuite table = {PanelCreate,   PanelDestroy,  PanelShow,          PanelIsShown,
                                     PanelSetTitle, PanelSetSizes, PanelGetSize,       PanelMove,
                                     PanelGetWindowRect, PanelSetIcons, PanelSetFlyoutMenuHandler,
                                     PanelSetSizeChangedHandler, PanelSetVisibilityChangedHandler, PanelSetInactive};
  return table;
}

const TGLViewSuite& ViewSuiteTable() {
  static const TGLViewSuite table = {ViewAttach, ViewDetach, ViewRunModal};
  return table;
}

const AIFoldersSuite& FoldersSuiteTable() {
  static const AIFoldersSuite table = {FindFolder};
  return table;
}

const AIRuntimeSuite& RuntimeSuiteTable() {
  // Each entry is GetVersion bound to one HostVersion field, in the order major, minor, revision.
  static const AIRuntimeSuite table = {GetVersion<&HostVersion::major>, GetVersion<&HostVersion::minor>,
                                       GetVersion<&HostVersion::revision>};
  return table;
}

const AICharacterEncodingSuite& CharacterEncodingSuiteTable() {
  static const AICharacterEncodingSuite table = {ConvertBuffer};
  return table;
}

const AIAnnotatorSuite& AnnotatorSuiteTable() {
  static const AIAnnotatorSuite table = {AddAnnotator, SetAnnotatorActive};
  return table;
}

}  // namespace quillhost
