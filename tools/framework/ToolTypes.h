// The tool type table: what the plug-in's 28 tools are called, which
// controller, option view and parameter record each has, their palette icons
// and help topics. The index is the tool type; types 9, 17 and 22 are not
// assigned. Plain data, usable without a host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "QMTypes.h"

namespace qm {

inline constexpr int kToolTypeCount = 31;
// ToolTypeOf's answer for a handle that names none of the plug-in's tools.
inline constexpr std::uint16_t kUnknownToolType = 0xFFFF;
// Placed before every tool's title: the tool's name and tooltip for the
// host, the panel title and the undo text.
inline constexpr char kToolTitlePrefix[] = "Quillmorph3: ";
// The option value every tool is added with.
inline constexpr std::int32_t kToolAddOptions = 1;

struct ToolTypeInfo {
  const char* title;       // nullptr for an unassigned type
  const char* controller;  // class name of the tool's controller
  const char* optionView;  // class name of its option view
  const char* recordName;  // host block name; nullptr without parameters
  const char* fileName;    // preset file; nullptr without parameters
  std::int32_t iconLight;
  std::int32_t iconWhite;
  std::int16_t helpTopic;
};

// The row of `type`, or nullptr for a type outside 0..30 or not assigned.
const ToolTypeInfo* FindToolType(int type);
bool IsToolTypeAssigned(int type);
// "Quillmorph3: " + title; empty for an unassigned type.
std::string ToolFullTitle(int type);

// The registration runs, in order: each is [first, last] of assigned types.
struct ToolRun {
  int first;
  int last;
};
inline constexpr std::array<ToolRun, 4> kToolRuns = {{{0, 8}, {10, 16}, {18, 21}, {23, 30}}};

// The placement a tool is added with: the types whose group and set it
// joins (nullopt: none, the host's kNoTool).
struct ToolPlacement {
  std::optional<int> groupType;
  std::optional<int> setType;
};
// Type 0 joins nothing; every later tool joins type 0's group; 1..8 join
// type 0's set; the first of each later run starts its own set and the rest
// of the run join it. nullopt for an unassigned type.
std::optional<ToolPlacement> PlacementOf(int type);

// The type whose handle in `tools` (kToolTypeCount slots) equals `tool`, or
// kUnknownToolType for a null handle or one not in the table.
std::uint16_t ToolTypeOf(const AIToolHandle (&tools)[kToolTypeCount], AIToolHandle tool);

}  // namespace qm
