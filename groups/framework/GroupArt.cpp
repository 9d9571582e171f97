/*
 * Small host steps shared by the group computations; each fetches its suites from Suites() and
 * stops at the first host error. One part finds which of our registered group kinds a plugin-group
 * object belongs to by comparing its group handle with those in the globals. It also reads and
 * writes that object's data text and version. The rest builds and restyles art: groups,
 * corner-anchor paths, paint, clip masks, opacity and locked guides. ChildrenOf and PathsIn walk
 * the art tree into caller vectors that other helpers iterate.
 */
#include "groups/framework/GroupArt.h"

#include <algorithm>

#include "hostapi/Globals.h"

namespace qm {

AIPluginGroupHandle GroupHandle(GroupKind kind) {
  const QuillmorphGlobals* globals = Globals();
  // With no globals yet, every kind answers null.
  return globals ? globals->groups[static_cast<int>(kind)] : nullptr;
}

bool GroupKindOf(AIArtHandle art, GroupKind& kind) {
  const HostSuites& s = Suites();
  if (!s.art || !s.pluginGroup || !art) return false;
  std::int16_t type = kUnknownArt;
  // Only plugin-group art can be one of ours; a failed type query also counts as not ours.
  if (s.art->GetArtType(art, &type) != kNoErr || type != kPluginGroupArt) return false;
  AIPluginGroupHandle entry = nullptr;
  if (s.pluginGroup->GetPluginArtPluginGroup(art, &entry) != kNoErr || entry == nullptr) return false;
  // Linear search over every kind; the first kind whose registration handle matches the object's
  // group wins.
  for (std::size_t i = 0; i < kGroupKindTotal; ++i) {
    if (GroupHandle(static_cast<GroupKind>(i)) == entry) {
      kind = static_cast<GroupKind>(i);
      return true;
    }
  }
  return false;
}

bool IsGroupOfKind(AIArtHandle art, GroupKind kind) {
  GroupKind found{};
  return GroupKindOf(art, found) && found == kind;
}

ASErr ReadGroupText(AIArtHandle art, GroupDataVersion& version, std::string& text) {
  const AIPluginGroupSuite* groups = Suites().pluginGroup;
  if (!groups) return kCantHappenErr;
  // Results go to locals and reach version and text only after every host call succeeds, so a
  // failure leaves both untouched.
  GroupDataVersion read;
  if (ASErr code = groups->GetPluginArtVersion(art, &read.major, &read.minor)) return code;
  std::size_t count = 0;
  if (ASErr code = groups->GetPluginArtDataCount(art, &count)) return code;
  // Longer data than any record of ours writes is refused unread.
  if (count > kGroupDataCapacity) return kGroupDataDamagedErr;
  std::string bytes(count, '\0');
  // Zero bytes skip the range read and give an empty text.
  if (count) {
    if (ASErr code = groups->GetPluginArtDataRange(art, bytes.data(), 0, count)) return code;
  }
  version = read;
  text = std::move(bytes);
  return kNoErr;
}

ASErr WriteGroupText(AIArtHandle art, const std::string& text) {
  const AIPluginGroupSuite* groups = Suites().pluginGroup;
  if (!groups) return kCantHappenErr;
  // Every write stamps the current version, and the data count is set to the text's length before
  // the bytes are written from offset 0.
  if (ASErr code = groups->SetPluginArtVersion(art, kGroupDataVersion.major, kGroupDataVersion.minor)) return code;
  if (ASErr code = groups->SetPluginArtDataCount(art, text.size())) return code;
  return groups->SetPluginArtDataRange(art, text.data(), 0, text.size());
}

ASErr NewGroupIn(AIArtHandle parent, std::int16_t paintOrder, AIArtHandle& group) {
  if (!Suites().art) return kCantHappenErr;
  return Suites().art->NewArt(kGroupArt, paintOrder, parent, &group);
}

ASErr NewCornerPath(std::span<const AIRealPoint> points, bool closed, std::int16_t paintOrder, AIArtHandle prep,
                    AIArtHandle& path) {
  const HostSuites& s = Suites();
  if (!s.art || !s.path) return kCantHappenErr;
  std::vector<AIPathSegment> segments;
  segments.reserve(points.size());
  // Each anchor's in and out handles sit on the anchor itself with the corner flag set, so
  // neighbouring anchors are joined by straight lines.
  for (const AIRealPoint& p : points) segments.push_back(AIPathSegment{p, p, p, 1});
  AIArtHandle made = nullptr;
  if (ASErr code = s.art->NewArt(kPathArt, paintOrder, prep, &made)) return code;
  if (ASErr code = s.path->SetPathSegmentCount(made, static_cast<std::int16_t>(segments.size()))) return code;
  if (ASErr code = s.path->SetPathSegments(made, 0, static_cast<std::int16_t>(segments.size()), segments.data()))
    return code;
  if (ASErr code = s.path->SetPathClosed(made, closed ? 1 : 0)) return code;
  // path is written only after every step succeeds; on a failure the caller's handle keeps its
  // previous value.
  path = made;
  return kNoErr;
}

ASErr SetNoPaint(AIArtHandle path) {
  const AIPathStyleSuite* styles = Suites().pathStyle;
  if (!styles) return kCantHappenErr;
  AIPathStyle style{};
  if (ASErr code = styles->GetPathStyle(path, &style)) return code;
  // Only the two paint switches change; widths, colours and the rest of the style are kept.
  style.fillPaint = 0;
  style.strokePaint = 0;
  return styles->SetPathStyle(path, &style);
}

ASErr SetClippingGroup(AIArtHandle group, AIArtHandle mask) {
  const HostSuites& s = Suites();
  if (!s.group || !s.art) return kCantHappenErr;
  if (ASErr code = s.art->SetArtUserAttr(mask, kArtIsClipMask, kArtIsClipMask)) return code;
  return s.group->SetGroupClipped(group, 1);
}

ASErr SetArtOpacity(AIArtHandle art, double opacity) {
  const HostSuites& s = Suites();
  if (!s.blendStyle || !s.art) return kCantHappenErr;
  std::int16_t type = kUnknownArt;
  if (ASErr code = s.art->GetArtType(art, &type)) return code;
  // Other art types are skipped with success. Opacity is clamped, so 1.3 is stored as 1 and -0.2
  // as 0.
  if (type != kGroupArt && type != kPathArt && type != kCompoundPathArt) return kNoErr;
  return s.blendStyle->SetOpacity(art, std::clamp(opacity, 0.0, 1.0));
}

ASErr ShowGuides() {
  const AIDocumentViewSuite* view = Suites().documentView;
  if (!view) return kCantHappenErr;
  AIBoolean shown = 0;
  if (ASErr code = view->GetShowGuides(nullptr, &shown)) return code;
  return shown ? kNoErr : view->SetShowGuides(nullptr, 1);
}

ASErr MakeLockedGuide(AIArtHandle path) {
  const HostSuites& s = Suites();
  if (!s.path || !s.art || !s.pathStyle) return kCantHappenErr;
  // A thin unfilled line, so that the guide reads as a line wherever it is drawn.
  AIPathStyle style{};
  if (ASErr code = s.pathStyle->GetPathStyle(path, &style)) return code;
  style.fillPaint = 0;
  style.strokePaint = 1;
  style.strokeColor = AIRGBColor{0.0, 0.75, 1.0};
  style.strokeWidth = 0.5;
  if (ASErr code = s.pathStyle->SetPathStyle(path, &style)) return code;
  if (ASErr code = s.path->SetPathGuide(path, 1)) return code;
  return s.art->SetArtUserAttr(path, kArtLocked, kArtLocked);
}

ASErr ChildrenOf(AIArtHandle art, std::vector<AIArtHandle>& children) {
  const AIArtSuite* arts = Suites().art;
  if (!arts) return kCantHappenErr;
  // children is cleared first, so it holds only art's direct children; the walk ends when the host
  // reports no further sibling.
  children.clear();
  AIArtHandle child = nullptr;
  if (ASErr code = arts->GetArtFirstChild(art, &child)) return code;
  while (child) {
    children.push_back(child);
    if (ASErr code = arts->GetArtSibling(child, &child)) return code;
  }
  return kNoErr;
}

ASErr PathsIn(AIArtHandle art, std::vector<AIArtHandle>& paths) {
  const AIArtSuite* arts = Suites().art;
  if (!arts) return kCantHappenErr;
  std::int16_t type = kUnknownArt;
  if (ASErr code = arts->GetArtType(art, &type)) return code;
  // paths is appended to and never cleared, so the caller's vector collects results across the
  // recursive calls.
  if (type == kPathArt) {
    paths.push_back(art);
    return kNoErr;
  }
  // Any other art type contributes nothing and is not an error.
  if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;
  std::vector<AIArtHandle> children;
  if (ASErr code = ChildrenOf(art, children)) return code;
  for (AIArtHandle child : children)
    if (ASErr code = PathsIn(child, paths)) return code;
  return kNoErr;
}

ASErr DisposeChildren(AIArtHandle art) {
  const AIArtSuite* arts = Suites().art;
  if (!arts) return kCantHappenErr;
  std::vector<AIArtHandle> children;
  // All children are collected before any is disposed, so the walk never follows a sibling link
  // from art already gone.
  if (ASErr code = ChildrenOf(art, children)) return code;
  for (AIArtHandle child : children)
    if (ASErr code = arts->DisposeArt(child)) return code;
  return kNoErr;
}

AIPathfinderData GroupPathfinderData(AIArtHandle* art) {
  AIPathfinderData data{};
  const double values[7] = {10.0, 0.5, 0.25, 1.0, 0.4, 1.0, 0.05};
  std::copy(std::begin(values), std::end(values), data.options.values);
  data.options.removeRedundantPoints = 1;
  data.options.extractUnpaintedArtwork = 1;
  data.options.flags = 0x50000;
  // data.art points at the caller's handle variable, so that variable must outlive every use of
  // data; artCount 1 passes that single handle.
  data.art = art;
  data.artCount = 1;
  return data;
}

}  // namespace qm
