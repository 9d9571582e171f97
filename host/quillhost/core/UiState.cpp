/*
 * Looks up the UI records behind the opaque handles the suites hand to the plug-in. Menu groups,
 * menu items, annotators and tools live in vectors, and each handle is the element's index plus 1,
 * so a null handle never names a record. Flyout menus and panels live in maps keyed by the number
 * their handle carries. Each lookup returns nullptr for a handle that names nothing, and each
 * handleOf turns a record back into its handle.
 */
#include "core/UiState.h"

#include <cmath>

namespace quillhost {

namespace {

// Decode and Encode only reinterpret the bits; the number they carry is what identifies a record.
template <class Handle>
std::uintptr_t Decode(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

template <class Handle>
Handle Encode(std::uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

template <class Record, class Handle>
Record* AtIndex(std::vector<Record>& records, Handle handle) {
  const std::uintptr_t index = Decode(handle);
  // Handle 1 is element 0; handle 0 gives nullptr, and so does anything past the end, such as
  // handle 4 with three records.
  if (index == 0 || index > records.size()) return nullptr;
  return &records[index - 1];
}

template <class Record, class Handle>
Record* InMap(std::map<std::uintptr_t, Record>& records, Handle handle) {
  auto it = records.find(Decode(handle));
  return it == records.end() ? nullptr : &it->second;
}

// Sums of a position and a size in pixels, kept inside the 32-bit range
// (a panel may be moved anywhere, far off the screen).
std::int32_t Clamp(double value) {
  return static_cast<std::int32_t>(std::fmax(-2147483647.0, std::fmin(2147483647.0, value)));
}

}  // namespace

FlyoutItemRecord* FlyoutMenuRecord::find(std::uint32_t id) {
  for (FlyoutItemRecord& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

UiState::UiState() {
  // The host's own groups come first, so handles 1 to 3 name them and plug-in groups start at 4.
  for (const char* name : kHostMenuGroups) menuGroups.push_back(MenuGroupRecord{name, 0, true, "", 0});
}

MenuGroupRecord* UiState::group(AIMenuGroup handle) { return AtIndex(menuGroups, handle); }

MenuItemRecord* UiState::item(AIMenuItemHandle handle) { return AtIndex(menuItems, handle); }

MenuItemRecord* UiState::itemNamed(const std::string& name) {
  for (MenuItemRecord& record : menuItems)
    if (record.name == name) return &record;
  return nullptr;
}

AIMenuItemHandle UiState::handleOf(const MenuItemRecord& record) const {
  // The record must be an element of menuItems itself, because the handle comes from its offset in
  // the vector; a copy held elsewhere gives a meaningless handle.
  return Encode<AIMenuItemHandle>(static_cast<std::uintptr_t>(&record - menuItems.data()) + 1);
}

FlyoutMenuRecord* UiState::flyout(AIPanelFlyoutMenuRef handle) { return InMap(flyoutMenus, handle); }

PanelRecord* UiState::panel(AIPanelRef handle) { return InMap(panels, handle); }

PanelRecord* UiState::panelNamed(const std::string& identifierOrTitle) {
  for (auto& [id, record] : panels)
    if (record.identifier == identifierOrTitle) return &record;
  for (auto& [id, record] : panels)
    if (record.title == identifierOrTitle) return &record;
  return nullptr;
}

AIPanelRef UiState::handleOf(const PanelRecord& record) const {
  // Panels are keyed, not indexed, so the record is found by its address; a record that is not in
  // the map gives nullptr.
  for (const auto& [id, candidate] : panels)
    if (&candidate == &record) return Encode<AIPanelRef>(id);
  return nullptr;
}

AnnotatorRecord* UiState::annotator(AIAnnotatorHandle handle) { return AtIndex(annotators, handle); }

ToolRecord* UiState::tool(AIToolHandle handle) { return AtIndex(tools, handle); }

ToolRecord* UiState::toolNamed(const std::string& name) {
  for (ToolRecord& record : tools)
    if (record.name == name) return &record;
  return nullptr;
}

AIToolHandle UiState::handleOf(const ToolRecord& record) const {
  return Encode<AIToolHandle>(static_cast<std::uintptr_t>(&record - tools.data()) + 1);
}

AIRect UiState::windowRect(const PanelRecord& p) const {
  // Example: size 101 by 50 at scale 1.5 gives 151.5, rounded to 152, and 75; at position (10, 20)
  // the rectangle is {10, 20, 162, 95}. Only the size is scaled, and the position is not clamped.
  const double width = std::round(static_cast<double>(p.size.h) * panelScale);
  const double height = std::round(static_cast<double>(p.size.v) * panelScale);
  return AIRect{p.position.h, p.position.v, Clamp(p.position.h + width), Clamp(p.position.v + height)};
}

}  // namespace quillhost
