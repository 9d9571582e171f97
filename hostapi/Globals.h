// The globals block "QuillmorphGlobals": the one process-wide record of
// shared state. Start-up allocates it from the host's blocks suite and
// shut-down frees it; in between every subsystem reaches it through
// Globals() (or the plug-in object) on the host's user-interface thread.
// Fields keep the order in which the subsystems were given them; a field
// whose owner is not built yet stays at its start-up value.
#pragma once

#include <cstdint>
#include <type_traits>

#include "QMTypes.h"
#include "hostapi/SettingsState.h"

namespace qm {

// Debug name of the block in the host's blocks suite.
inline constexpr char kGlobalsBlockName[] = "QuillmorphGlobals";

inline constexpr int kFilterCount = 4;      // smart round, its selected-corners form, offset round, its high-speed form
inline constexpr int kLiveEffectCount = 3;  // smart round, offset round, blow
inline constexpr int kToolHandleCount = 31;  // the tool group's slots
inline constexpr int kMenuItemCount = 7;     // see MenuSlot
inline constexpr int kGroupKindCount = 3;    // blurred path, rotate mirror, wallpaper

// Slots of QuillmorphGlobals::menuItems.
enum MenuSlot : int {
  kMenuGroupItem0 = 0,  // the three group items, by group type 0, 1, 2
  kMenuGroupItem1 = 1,
  kMenuGroupItem2 = 2,
  kMenuUnused = 3,
  kMenuEditLiveObject = 4,  // "選択Liveオブジェクトの編集"
  kMenuPreferences = 5,     // "環境設定..."
  kMenuHelp = 6,            // "ヘルプ"
};

// "No type" for the tool, panel tool and group type fields and the help topic.
inline constexpr std::int16_t kNoType = -1;

struct QuillmorphGlobals {
  // Settings usable, the start-up override, the ready flag, the user
  // settings folder and the host's version: one record, so that the preset
  // store and the preferences storage take it without the rest. Ready is
  // set by the lazy initialisation and never cleared before shut-down.
  SettingsState settings;

  AIFilterHandle filters[kFilterCount] = {};
  AILiveEffectHandle liveEffects[kLiveEffectCount] = {};
  std::int32_t liveEffectCount = 0;  // how many the host took at registration

  AIToolHandle tools[kToolHandleCount] = {};
  // The serial drawing tools' working path and how many steps it has.
  AIArtHandle serialArt = nullptr;
  std::int32_t serialStepCount = 0;
  // A press's hit, points, construction art and readout flag are the tool
  // controller's (tools/framework/Gesture.h), not process-wide.
  std::int16_t currentToolType = kNoType;
  std::int16_t panelToolType = kNoType;
  void* cursorResources = nullptr;

  // The document's ruler unit code (kPointsUnits ...); 0 without a document.
  std::int16_t rulerUnits = 0;

  AINotifierHandle selectionNotifier = nullptr;

  std::int16_t currentGroupType = kNoType;

  AIMenuItemHandle menuItems[kMenuItemCount] = {};

  AIPluginGroupHandle groups[kGroupKindCount] = {};
  // The kind whose message or command is being served (its codec reads and
  // writes the group data); kNoType at start-up.
  std::int16_t messageGroupType = kNoType;
  // The last scroll code of a slider in a group view; 8 (end of scroll)
  // after a view opens. It decides how a live update is recorded for undo.
  std::int32_t sliderScrollCode = 8;
  // Wallpaper's pattern flow: the last expanded copy and the group kept.
  AIArtHandle groupPatternArt = nullptr;
  AIArtHandle groupPatternSource = nullptr;

  std::int16_t currentCursorId = 0;
  AIAnnotatorHandle annotator = nullptr;

  std::int16_t helpTopic = kNoType;

  // The source (or reference) curve the insert, duplicate and parallelize
  // tools picked with Shift + Alt: the hit of the pick, valid while the
  // flag is set and its path exists. A new pick replaces it.
  std::int32_t segmentSourcePicked = 0;
  AIToolHitData segmentSource = {};
};

// The block is raw host memory: constructed in place, never destroyed.
static_assert(std::is_trivially_destructible_v<QuillmorphGlobals>);
static_assert(std::is_standard_layout_v<QuillmorphGlobals>);

// The live globals block, or nullptr before start-up and after shut-down.
QuillmorphGlobals* Globals();

// Allocates the block from the host's blocks suite under kGlobalsBlockName,
// gives every field its start-up value and makes it Globals(). Returns the
// host's code (nothing changes) or 0. Allocating while a block lives is a
// programming error answered with kCantHappenErr.
ASErr AllocateGlobals();
// Gives the block back to the host and clears Globals(); nothing when there
// is none. Returns the host's code (Globals() is cleared all the same: the
// block must not be used after shut-down).
ASErr FreeGlobals();

// Frees a block the host's blocks suite allocated. Works also while the
// plug-in holds no suites (after an unload, or a reload that could not take
// them again): the blocks suite is then taken through the current message's
// basic suite just for this.
ASErr FreeHostBlock(void* block);

}  // namespace qm
