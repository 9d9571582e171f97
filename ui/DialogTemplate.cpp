/*
 * Holds dialog templates as plain data and checks that they are usable. ValidateTemplate walks
 * every control of a DialogTemplate and returns one message per broken rule, and
 * TemplateRegistry::Add stores a template under its number only when that list is empty and the
 * number is free. The name functions map kinds, selection modes and style bits to and from their
 * stable text names. The builder functions all start from the shared Make helper and then set the
 * fields and default styles their kind uses.
 */
#include "ui/DialogTemplate.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace qm::ui {

namespace {

// One entry per ControlKind, searched in order by both ControlKindName and ControlKindFromName, so
// each kind and each name must appear once.
constexpr std::array<std::pair<ControlKind, std::string_view>, 14> kKindNames{{
    {ControlKind::Static, "static"},
    {ControlKind::Edit, "edit"},
    {ControlKind::UpDown, "upDown"},
    {ControlKind::Trackbar, "trackbar"},
    {ControlKind::PushButton, "pushButton"},
    {ControlKind::CheckBox, "checkBox"},
    {ControlKind::RadioButton, "radioButton"},
    {ControlKind::GroupBox, "groupBox"},
    {ControlKind::ComboBox, "comboBox"},
    {ControlKind::ListBox, "listBox"},
    {ControlKind::BitmapButton, "bitmapButton"},
    {ControlKind::BitmapView, "bitmapView"},
    {ControlKind::CircularSlider, "circularSlider"},
    {ControlKind::HtmlView, "htmlView"},
}};

// Entry i names the flag 1u << i, so the order must follow ControlStyle, from kGroupStart at bit 0
// to kVertical at bit 8.
constexpr std::array<std::string_view, 9> kStyleNames{"groupStart",   "tabStop",  "defaultButton",
                                                      "cancelButton", "readOnly", "multiline",
                                                      "etchedLine",   "border",   "vertical"};

// Kinds whose rangeMin, rangeMax and position ValidateTemplate checks.
bool HasRange(ControlKind kind) {
  return kind == ControlKind::Trackbar || kind == ControlKind::CircularSlider || kind == ControlKind::UpDown;
}

bool HasItems(ControlKind kind) { return kind == ControlKind::ComboBox || kind == ControlKind::ListBox; }

// Prefix for every control message, e.g. "control 7: ".
std::string Where(const ControlTemplate& c) { return "control " + std::to_string(c.id) + ": "; }

}  // namespace

const ControlTemplate* DialogTemplate::Find(int controlId) const {
  // Searches in control order, so with repeated ids the first match wins.
  auto it = std::find_if(controls.begin(), controls.end(), [&](const ControlTemplate& c) { return c.id == controlId; });
  return it == controls.end() ? nullptr : &*it;
}

ControlTemplate* DialogTemplate::Find(int controlId) {
  // Reuses the const lookup; removing const is sound because this overload is only reached through
  // a non-const dialog.
  return const_cast<ControlTemplate*>(std::as_const(*this).Find(controlId));
}

// Reports every problem instead of stopping at the first one, so one control can add several
// messages.
std::vector<std::string> ValidateTemplate(const DialogTemplate& dialog) {
  std::vector<std::string> problems;
  if (dialog.size.width < 0 || dialog.size.height < 0) problems.push_back("dialog: negative size");
  std::set<int> ids;
  for (const ControlTemplate& c : dialog.controls) {
    if (c.id <= 0) problems.push_back(Where(c) + "id not positive");
    // A failed insert means an earlier control used this id, so only the later copies are
    // reported.
    if (!ids.insert(c.id).second) problems.push_back(Where(c) + "id repeated");
    // A zero width or height passes; only right < left or bottom < top fails.
    if (c.rect.right < c.rect.left || c.rect.bottom < c.rect.top) problems.push_back(Where(c) + "rectangle inverted");
    if (c.textLimit < 0) problems.push_back(Where(c) + "negative text limit");
    if (HasRange(c.kind)) {
      // The position is checked only against a well-formed range: [0, 10] with position 12 reports
      // the position, while [10, 0] reports only the inverted range.
      if (c.rangeMin > c.rangeMax)
        problems.push_back(Where(c) + "range minimum above maximum");
      else if (c.position < c.rangeMin || c.position > c.rangeMax)
        problems.push_back(Where(c) + "position outside the range");
    }
    // Buddy 0 means none; any other value must be the id of some control in this dialog, of any
    // kind.
    if (c.kind == ControlKind::UpDown && c.buddyId != 0 && dialog.Find(c.buddyId) == nullptr)
      problems.push_back(Where(c) + "buddy " + std::to_string(c.buddyId) + " missing");
    for (const SpinAcceleration& a : c.acceleration) {
      // A zero delay passes, as in the Spin builder's {0, 1} step, but the increment must be at
      // least 1.
      if (a.seconds < 0 || a.increment <= 0) problems.push_back(Where(c) + "acceleration step not positive");
    }
    if (HasItems(c.kind)) {
      const int count = static_cast<int>(c.items.size());
      bool bad = false;
      // One pass checks bounds and strict ascent, so repeats fail too: with three items {0, 2}
      // passes, {2, 1} fails on order, {1, 1} on the repeat and {0, 3} on range.
      for (std::size_t i = 0; i < c.selected.size(); ++i) {
        if (c.selected[i] < 0 || c.selected[i] >= count) bad = true;
        if (i > 0 && c.selected[i] <= c.selected[i - 1]) bad = true;
      }
      if (bad) problems.push_back(Where(c) + "selection not ascending item indices");
      // A combo box is single-selection whatever its selectionMode; an empty selection passes in
      // every mode.
      const bool single = c.kind == ControlKind::ComboBox || c.selectionMode == ListSelection::Single;
      if (single && c.selected.size() > 1)
        problems.push_back(Where(c) + "several items selected in a single selection");
    }
  }
  return problems;
}

bool TemplateRegistry::Add(DialogTemplate dialog) {
  // A taken number is rejected before validation runs; either way the registry is left unchanged.
  if (templates_.count(dialog.id) != 0 || !ValidateTemplate(dialog).empty()) return false;
  // Copies the key before the move so it does not depend on the moved-from dialog.
  const int id = dialog.id;
  templates_.emplace(id, std::move(dialog));
  return true;
}

const DialogTemplate* TemplateRegistry::Find(int dialogId) const {
  auto it = templates_.find(dialogId);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<int> TemplateRegistry::Ids() const {
  std::vector<int> ids;
  // std::map iterates by ascending key, which gives Ids its ascending order.
  for (const auto& entry : templates_) ids.push_back(entry.first);
  return ids;
}

std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) return name;
  }
  // Reached only for a kind missing from the table.
  return "static";
}

std::optional<ControlKind> ControlKindFromName(std::string_view name) {
  for (const auto& [k, n] : kKindNames) {
    // Exact, case-sensitive match; an unknown name gives nullopt rather than a fallback kind.
    if (n == name) return k;
  }
  return std::nullopt;
}

std::string_view ListSelectionName(ListSelection mode) {
  switch (mode) {
    case ListSelection::Single:
      return "single";
    case ListSelection::Multiple:
      return "multiple";
    case ListSelection::Extended:
      return "extended";
  }
  // Reached only for a value outside the enumerators.
  return "single";
}

std::vector<std::string_view> StyleNames(ControlStyles style) {
  std::vector<std::string_view> names;
  for (std::size_t bit = 0; bit < kStyleNames.size(); ++bit) {
    // Example: kTabStop | kBorder, bits 1 and 7, gives {"tabStop", "border"}; set bits above 8
    // have no name and are skipped.
    if ((style & (1u << bit)) != 0) names.push_back(kStyleNames[bit]);
  }
  return names;
}

namespace {
// Every field not set here keeps ControlTemplate's default until the calling builder overrides it.
ControlTemplate Make(ControlKind kind, int id, std::string text, Rect rect, ControlStyles style) {
  ControlTemplate c;
  c.kind = kind;
  c.id = id;
  c.text = std::move(text);
  c.rect = rect;
  c.style = style;
  return c;
}
}  // namespace

ControlTemplate StaticText(int id, std::string text, Rect rect) {
  return Make(ControlKind::Static, id, std::move(text), rect, kNoStyle);
}

// An empty static control drawn as an etched line.
ControlTemplate Separator(int id, Rect rect) { return Make(ControlKind::Static, id, {}, rect, kEtchedLine); }

ControlTemplate EditBox(int id, Rect rect, std::string text, int textLimit) {
  ControlTemplate c = Make(ControlKind::Edit, id, std::move(text), rect, kTabStop | kBorder);
  c.textLimit = textLimit;
  return c;
}

ControlTemplate Spin(int id, Rect rect, int buddyId, int rangeMin, int rangeMax) {
  ControlTemplate c = Make(ControlKind::UpDown, id, {}, rect, kNoStyle);
  c.buddyId = buddyId;
  c.rangeMin = rangeMin;
  c.rangeMax = rangeMax;
  // Starts at 0 when 0 is in range, otherwise at the nearer end: [5, 10] gives 5, [-10, -3] gives
  // -3, and the default full int range gives 0.
  c.position = std::clamp(0, rangeMin, rangeMax);
  c.acceleration = {SpinAcceleration{0, 1}};
  return c;
}

ControlTemplate Trackbar(int id, Rect rect, int rangeMin, int rangeMax, int lineSize, int pageSize) {
  ControlTemplate c = Make(ControlKind::Trackbar, id, {}, rect, kTabStop);
  c.rangeMin = rangeMin;
  c.rangeMax = rangeMax;
  // A trackbar starts at its minimum, not at 0.
  c.position = rangeMin;
  c.lineSize = lineSize;
  c.pageSize = pageSize;
  return c;
}

ControlTemplate PushButton(int id, std::string text, Rect rect, ControlStyles extra) {
  // Extra flags such as kDefaultButton are added to kTabStop, never replacing it.
  return Make(ControlKind::PushButton, id, std::move(text), rect, kTabStop | extra);
}

ControlTemplate CheckBox(int id, std::string text, Rect rect, bool checked) {
  ControlTemplate c = Make(ControlKind::CheckBox, id, std::move(text), rect, kTabStop);
  c.checked = checked;
  return c;
}

ControlTemplate RadioButton(int id, std::string text, Rect rect, bool groupStart, bool checked) {
  // Only the radio that starts a group gets kGroupStart and kTabStop; the others get no style.
  ControlTemplate c =
      Make(ControlKind::RadioButton, id, std::move(text), rect, groupStart ? (kGroupStart | kTabStop) : kNoStyle);
  c.checked = checked;
  return c;
}

ControlTemplate GroupBox(int id, std::string text, Rect rect) {
  return Make(ControlKind::GroupBox, id, std::move(text), rect, kNoStyle);
}

ControlTemplate ComboBox(int id, Rect rect, std::vector<std::string> items, int selectedIndex) {
  ControlTemplate c = Make(ControlKind::ComboBox, id, {}, rect, kTabStop);
  c.items = std::move(items);
  // An out-of-range index, including the default -1, leaves no selection and empty text; items
  // {"a", "b"} with index 1 give selected {1} and text "b".
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(c.items.size())) {
    c.selected = {selectedIndex};
    c.text = c.items[static_cast<std::size_t>(selectedIndex)];
  }
  return c;
}

ControlTemplate ListBox(int id, Rect rect, ListSelection mode, bool dragReorder) {
  ControlTemplate c = Make(ControlKind::ListBox, id, {}, rect, kTabStop | kBorder);
  c.selectionMode = mode;
  c.dragReorder = dragReorder;
  return c;
}

ControlTemplate BitmapButton(int id, Rect rect, int bitmapId, int disabledBitmapId) {
  ControlTemplate c = Make(ControlKind::BitmapButton, id, {}, rect, kTabStop);
  // The class name hands drawing and input to the custom control registered under it.
  c.className = std::string(kBitmapButtonClass);
  c.bitmapId = bitmapId;
  c.disabledBitmapId = disabledBitmapId;
  return c;
}

ControlTemplate BitmapView(int id, Rect rect, int bitmapId) {
  ControlTemplate c = Make(ControlKind::BitmapView, id, {}, rect, kNoStyle);
  c.className = std::string(kBitmapViewClass);
  c.bitmapId = bitmapId;
  return c;
}

ControlTemplate CircularSlider(int id, Rect rect) {
  ControlTemplate c = Make(ControlKind::CircularSlider, id, {}, rect, kTabStop);
  c.className = std::string(kCircularSliderClass);
  c.rangeMin = 0;
  // Range 0 to 359; position keeps its default of 0.
  c.rangeMax = 359;
  c.lineSize = 1;
  c.pageSize = 10;
  return c;
}

ControlTemplate HtmlView(int id, Rect rect, std::string location) {
  // The page location is stored in text.
  return Make(ControlKind::HtmlView, id, std::move(location), rect, kNoStyle);
}

}  // namespace qm::ui
