// The plug-in's submenu "Quillmorph3" in the host's Window menu: the edit
// command for the selected live object, the three plug-in group panels,
// the preferences and the help. QuillmorphPlugin's RegisterMenus, OnMenuGo
// and OnMenuUpdate are defined in Menus.cpp.
#pragma once

namespace qm {

inline constexpr char kMenuGroupName[] = "TorvelGraphicLab_Plugins_Gr_Name";
inline constexpr char kMenuNearGroupName[] = "Window Utilities";
inline constexpr char kSubmenuName[] = "Quillmorph3_Gr";
inline constexpr char kSubmenuText[] = "Quillmorph3";
inline constexpr char kSeparatorName[] = "Quillmorph_Separator";

}  // namespace qm
