// The group framework's host edge: the live group objects of a kind, their
// stored parameter text, and the small art steps every computation shares
// (groups, corner paths, styles, opacity, clipping). Every host code is
// passed up unchanged; a suite that is not held answers kCantHappenErr.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "QMCodes.h"
#include "QMGroupSuites.h"
#include "QMSuites.h"
#include "QMTypes.h"
#include "groups/framework/GroupData.h"
#include "groups/framework/GroupKinds.h"
#include "hostapi/HostSuites.h"

namespace qm {

// The host handle of a kind's registration (from the globals), or null.
AIPluginGroupHandle GroupHandle(GroupKind kind);
// True when art is a live group object bound to `kind`.
bool IsGroupOfKind(AIArtHandle art, GroupKind kind);
// The kind of a live group object of ours, when it is one.
bool GroupKindOf(AIArtHandle art, GroupKind& kind);

// The object's stored text and version as they are.
ASErr ReadGroupText(AIArtHandle art, GroupDataVersion& version, std::string& text);
ASErr WriteGroupText(AIArtHandle art, const std::string& text);

// Stores `record` as the object's data (version 1.0).
template <typename Record>
ASErr WriteGroupData(AIArtHandle art, const Record& record) {
  std::string text;
  if (ASErr code = EncodeGroupData(record, text)) return code;
  return WriteGroupText(art, text);
}

// Reads the object's data into `record`; on any failure the record is left
// as it was ("GRP?" another version, "GRP!" damaged or of another kind).
template <typename Record>
ASErr ReadGroupData(AIArtHandle art, Record& record) {
  GroupDataVersion version;
  std::string text;
  if (ASErr code = ReadGroupText(art, version, text)) return code;
  return DecodeGroupData(version, text, record);
}

// Plain art steps.
ASErr NewGroupIn(AIArtHandle parent, std::int16_t paintOrder, AIArtHandle& group);
// A path of corner anchors without handles.
ASErr NewCornerPath(std::span<const AIRealPoint> points, bool closed, std::int16_t paintOrder, AIArtHandle prep,
                    AIArtHandle& path);
ASErr SetNoPaint(AIArtHandle path);
ASErr SetClippingGroup(AIArtHandle group, AIArtHandle mask);
// Opacity of groups, paths and compound paths; kept within 0 … 1.
ASErr SetArtOpacity(AIArtHandle art, double opacity);
// Turns guides on in the document view when they are off.
ASErr ShowGuides();
// Makes a path a locked guide.
ASErr MakeLockedGuide(AIArtHandle path);
// The children of art, front to back as the host walks them.
ASErr ChildrenOf(AIArtHandle art, std::vector<AIArtHandle>& children);
// Every path inside art (art itself when it is one), groups and compound
// paths entered.
ASErr PathsIn(AIArtHandle art, std::vector<AIArtHandle>& paths);
ASErr DisposeChildren(AIArtHandle art);
// The pathfinder's option record the group computations pass.
AIPathfinderData GroupPathfinderData(AIArtHandle* art);

}  // namespace qm
