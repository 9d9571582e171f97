// Dialog templates as data: one template per dialog, with its number, title,
// client size and every control with its initial state. Sizes and control
// rectangles are in pixels of the dialog's client area (origin top-left, y
// downwards); there are no dialog units, so a browser front end can place
// controls as given.
//
// The state of a live control (ControlState, see Window.h) has the same
// shape as its template: a window starts with a copy of its template's
// controls and changes them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Types.h"

namespace qm::ui {

enum class ControlKind {
  Static,      // text; also a separator line with kEtchedLine
  Edit,        // single-line text field (kMultiline for several lines)
  UpDown,      // spin arrows, usually next to its buddy edit
  Trackbar,    // horizontal slider with range, line and page size
  PushButton,  // kDefaultButton / kCancelButton mark Enter / Escape targets
  CheckBox,
  RadioButton,     // kGroupStart begins a new radio group
  GroupBox,        // a frame with a caption; no input
  ComboBox,        // drop-down list; text is the chosen item's text
  ListBox,         // selectionMode and dragReorder say how it selects
  BitmapButton,    // owner-drawn push button showing bitmapId
  BitmapView,      // owner-drawn picture showing bitmapId
  CircularSlider,  // a trackbar drawn and dragged as a round dial
  HtmlView,        // placeholder for a page view; text is the page's location
};

// Style flags, a bit set.
enum ControlStyle : std::uint32_t {
  kNoStyle = 0,
  kGroupStart = 1u << 0,     // starts a radio group (and a tab group)
  kTabStop = 1u << 1,        // reached with Tab
  kDefaultButton = 1u << 2,  // Enter clicks it
  kCancelButton = 1u << 3,   // Escape clicks it
  kReadOnly = 1u << 4,       // edit: typing is ignored
  kMultiline = 1u << 5,      // edit and static: several lines
  kEtchedLine = 1u << 6,     // static: drawn as a separator line
  kBorder = 1u << 7,
  kVertical = 1u << 8,  // trackbar and spin: vertical
};
using ControlStyles = std::uint32_t;

enum class ListSelection {
  Single,    // one item at most
  Multiple,  // every click toggles an item
  Extended,  // click selects one; Ctrl+click toggles; Shift+click selects a range
};

// Spin acceleration step: after the arrow has been held `seconds`, each step
// is `increment`.
struct SpinAcceleration {
  double seconds = 0;
  int increment = 1;
  friend bool operator==(const SpinAcceleration&, const SpinAcceleration&) = default;
};

// Conventional ids of the OK and cancel buttons; Enter and Escape deliver
// these when no button carries kDefaultButton / kCancelButton.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// A control of a template and, in a window, its live state. Fields that do
// not apply to a kind keep their defaults.
struct ControlTemplate {
  int id = 0;  // unique within the dialog, positive
  ControlKind kind = ControlKind::Static;
  std::string text;  // caption, edit text, combo text, page location (UTF-8)
  Rect rect;         // in the dialog's client pixels
  ControlStyles style = kNoStyle;
  // A custom control class registered with a CustomControlRegistry
  // ("TGLCircularSliderCtrl"); empty for the toolkit's own behaviour.
  std::string className;

  bool checked = false;
  bool enabled = true;
  bool visible = true;

  // Trackbar, circular slider and spin: the position stays in [rangeMin, rangeMax].
  int rangeMin = 0;
  int rangeMax = 100;
  int position = 0;
  int lineSize = 1;                            // trackbar arrow keys
  int pageSize = 10;                           // trackbar page keys
  std::vector<SpinAcceleration> acceleration;  // spin; empty means steps of 1
  int buddyId = 0;                             // spin: the edit it steps (0 none)

  int textLimit = 0;  // edit: most bytes of text kept (0 no limit); cut at a UTF-8 character boundary

  // Combo and list boxes.
  std::vector<std::string> items;
  std::vector<int> selected;  // ascending item indices
  ListSelection selectionMode = ListSelection::Single;
  bool dragReorder = false;  // list: items can be dragged to a new place

  // Bitmap button and view.
  int bitmapId = -1;          // -1 none
  int disabledBitmapId = -1;  // button: used when disabled and above 0
  double aspect = 0;          // height/width ratio to keep; 0 fills the rectangle

  bool pressed = false;  // live state only: a button held down

  friend bool operator==(const ControlTemplate&, const ControlTemplate&) = default;
};

struct DialogTemplate {
  int id = 0;
  std::string title;                      // UTF-8
  Size size;                              // client area, pixels
  std::vector<ControlTemplate> controls;  // in tab and radio-group order

  // The control with this id, or nullptr.
  const ControlTemplate* Find(int controlId) const;
  ControlTemplate* Find(int controlId);

  friend bool operator==(const DialogTemplate&, const DialogTemplate&) = default;
};

// Problems that make a template unusable: ids not positive or repeated, a
// spin's buddy missing, a range with min > max, a position or selection out
// of range, several selected items in a single-selection control. Each entry
// names the control ("control 1789: ..."); empty when the template is sound.
std::vector<std::string> ValidateTemplate(const DialogTemplate& dialog);

// Templates by number, so that dialogs are data.
class TemplateRegistry {
 public:
  // Adds a sound template; false (and nothing added) when the number is
  // taken or ValidateTemplate reports a problem.
  bool Add(DialogTemplate dialog);
  const DialogTemplate* Find(int dialogId) const;
  std::vector<int> Ids() const;  // ascending

 private:
  std::map<int, DialogTemplate> templates_;
};

// Stable names of kinds, styles and selection modes, used in JSON.
std::string_view ControlKindName(ControlKind kind);
std::optional<ControlKind> ControlKindFromName(std::string_view name);
std::string_view ListSelectionName(ListSelection mode);
// Names of the set style bits in bit order ("groupStart", "tabStop" ...).
std::vector<std::string_view> StyleNames(ControlStyles style);

// The class names the custom controls register under.
constexpr std::string_view kCircularSliderClass = "TGLCircularSliderCtrl";
constexpr std::string_view kBitmapButtonClass = "TGLBitmapButton";
constexpr std::string_view kBitmapViewClass = "TGLBitmapView";

// Builders for concise templates. Each returns a control with the kind's
// usual styles (buttons, edits, lists and trackbars get kTabStop; the
// owner-drawn kinds and the circular slider get their class name).
ControlTemplate StaticText(int id, std::string text, Rect rect);
ControlTemplate Separator(int id, Rect rect);
ControlTemplate EditBox(int id, Rect rect, std::string text = {}, int textLimit = 0);
ControlTemplate Spin(int id, Rect rect, int buddyId, int rangeMin = INT32_MIN, int rangeMax = INT32_MAX);
ControlTemplate Trackbar(int id, Rect rect, int rangeMin, int rangeMax, int lineSize = 1, int pageSize = 10);
ControlTemplate PushButton(int id, std::string text, Rect rect, ControlStyles extra = kNoStyle);
ControlTemplate CheckBox(int id, std::string text, Rect rect, bool checked = false);
ControlTemplate RadioButton(int id, std::string text, Rect rect, bool groupStart = false, bool checked = false);
ControlTemplate GroupBox(int id, std::string text, Rect rect);
ControlTemplate ComboBox(int id, Rect rect, std::vector<std::string> items, int selectedIndex = -1);
ControlTemplate ListBox(int id, Rect rect, ListSelection mode, bool dragReorder = false);
ControlTemplate BitmapButton(int id, Rect rect, int bitmapId, int disabledBitmapId = -1);
ControlTemplate BitmapView(int id, Rect rect, int bitmapId);
ControlTemplate CircularSlider(int id, Rect rect);
ControlTemplate HtmlView(int id, Rect rect, std::string location = {});

}  // namespace qm::ui
