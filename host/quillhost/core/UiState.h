// What the host's user interface shows the plug-in and the user: menus,
// panels with their flyout menus, the screen, the keyboard, the host's
// folders, annotators, and the answers a script prepared for the questions
// the plug-in will ask. Plain data owned by the Host; the suites check their
// arguments and change it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QMSuites.h"
#include "core/Annotation.h"
#include "core/ModalDialogs.h"

namespace quillhost {

// Groups the host itself has, which plug-in groups can be placed near.
inline constexpr const char* kHostMenuGroups[] = {"Window Utilities", "Window Tool Palettes", "Help Menu"};

struct MenuGroupRecord {
  std::string name;
  std::int32_t options = 0;
  bool hostGroup = false;     // one of kHostMenuGroups
  std::string nearGroup;      // for a group placed in a menu
  std::size_t parentItem = 0; // 1-based item index for a submenu; 0 for none
};

struct MenuItemRecord {
  std::string name;  // internal
  std::string text;  // what the user sees
  std::size_t group = 0;  // 1-based group index
  std::int32_t options = 0;
  bool checked = false;
  bool enabled = true;
};

struct FlyoutItemRecord {
  std::uint32_t id = 0;
  std::string text;  // empty for a separator
  bool separator = false;
  bool enabled = true;
};

struct FlyoutMenuRecord {
  std::vector<FlyoutItemRecord> items;
  // The item with this id, or nullptr.
  FlyoutItemRecord* find(std::uint32_t id);
};

struct PanelRecord {
  std::string identifier;
  std::string title;
  std::int32_t stateCount = 1;
  AIPoint minSize{0, 0};  // panel units
  AIPoint maxSize{0, 0};
  AIPoint size{0, 0};
  AIPoint position{0, 0};  // top-left, screen pixels
  bool shown = false;
  std::int32_t lightIconId = 0;
  std::int32_t darkIconId = 0;
  std::uintptr_t flyout = 0;  // 0: none (or destroyed)
  AIPanelFlyoutMenuProc flyoutHandler = nullptr;
  AIPanelSizeChangedProc sizeHandler = nullptr;
  AIPanelVisibilityChangedProc visibilityHandler = nullptr;
  // The plug-in's view shown in the panel (TGL View Suite); null: none.
  const TGLViewCallbacks* viewCallbacks = nullptr;
  void* viewContext = nullptr;
  // Greyed while no tool of the plug-in is picked; the view stays attached.
  bool inactive = false;
};

// A plug-in's tool in the tool palette; its handle is its number + 1.
struct ToolRecord {
  std::string name;
  std::string title;
  std::string tooltip;
  std::int32_t lightIconId = 0;
  std::int32_t darkIconId = 0;
  std::int32_t options = 0;
  std::int16_t number = 0;
  // Numbers of the tools whose group and set it joined (kNoTool: it leads
  // its own).
  std::int16_t groupTool = kNoTool;
  std::int16_t setTool = kNoTool;
};

struct AnnotatorRecord {
  std::string name;
  bool active = true;
  // Its last "AI Draw", kept until the next one or until it goes inactive.
  std::vector<AnnotationOp> drawing;
  AIRGBColor drawColor{0, 0, 0};
};

// One prepared answer. An unquoted yes, no or cancel is that choice; any
// other word (and a quoted yes, no or cancel) is the text typed or the
// folder chosen.
struct PreparedAnswer {
  std::string text;
  bool quoted = false;
  bool remember = false;  // the "do not show again" box ticked
  bool isChoice(const char* word) const { return !quoted && text == word; }
};

struct UiState {
  // The document view's style bits (1 outline, 2 preview) and whether art
  // edges are drawn; the view shows the preview and edges at first.
  std::int16_t viewStyle = 2;
  bool artEdgesShown = true;
  // Guides are drawn (the document view's guide display).
  bool guidesShown = true;
  std::vector<MenuGroupRecord> menuGroups;  // handle = index + 1
  std::vector<MenuItemRecord> menuItems;    // handle = index + 1
  std::map<std::uintptr_t, FlyoutMenuRecord> flyoutMenus;
  std::map<std::uintptr_t, PanelRecord> panels;
  std::uintptr_t nextFlyout = 1;
  std::uintptr_t nextPanel = 1;
  std::vector<AnnotatorRecord> annotators;  // handle = index + 1
  std::vector<ToolRecord> tools;            // number = index
  // The tool the user chose last (a `tool` command), or nullptr.
  AIToolHandle selectedTool = nullptr;

  // Screen pixels per panel unit.
  double panelScale = 1.0;
  std::int32_t screenWidthPx = 1920;
  std::int32_t screenHeightPx = 1080;
  std::int32_t modifiers = 0;  // kModifierShift | kModifierAlt | kModifierCtrl
  // By kind (kAIHostSettingsFolderKind ...).
  std::map<std::int32_t, std::string> folders;

  // The cursor the plug-in set last (a resource id); 0 before any.
  std::int32_t cursorId = 0;

  std::deque<PreparedAnswer> answers;
  // The first question no prepared answer fitted since the last take.
  std::optional<std::string> unanswered;
  // Actions queued for the modal dialogs the plug-in will run, in order,
  // the dialogs that ran, and why the first one since the last take failed.
  std::deque<DialogAction> dialogActions;
  // While above 0, a modal dialog that finds no queued action is given OK
  // (an effect's edit, a filter's or an action's parameters: a script that
  // only wants the effect need not answer its dialog).
  int okUnansweredDialogs = 0;
  std::vector<DialogRecord> dialogs;
  std::optional<std::string> dialogFailure;

  UiState();

  MenuGroupRecord* group(AIMenuGroup handle);
  MenuItemRecord* item(AIMenuItemHandle handle);
  // The first item with this internal name, or nullptr.
  MenuItemRecord* itemNamed(const std::string& name);
  AIMenuItemHandle handleOf(const MenuItemRecord& item) const;
  FlyoutMenuRecord* flyout(AIPanelFlyoutMenuRef handle);
  PanelRecord* panel(AIPanelRef handle);
  // The panel with this identifier, else the first with this title.
  PanelRecord* panelNamed(const std::string& identifierOrTitle);
  AIPanelRef handleOf(const PanelRecord& panel) const;
  AnnotatorRecord* annotator(AIAnnotatorHandle handle);
  ToolRecord* tool(AIToolHandle handle);
  // The tool with this name, or nullptr.
  ToolRecord* toolNamed(const std::string& name);
  AIToolHandle handleOf(const ToolRecord& tool) const;
  // The platform window's rectangle: the panel's size at the panel scale,
  // rounded half away from zero.
  AIRect windowRect(const PanelRecord& panel) const;
};

}  // namespace quillhost
