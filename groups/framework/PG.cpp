/*
 * Rebuilds each kind's live group result art when the host sends an update, and routes the host's
 * group messages to the per-kind object. Each Update reads the group's stored parameters over a
 * copy of the panel record. It then hands a builder to UpdateWith, which empties the result art,
 * adds a target group, converts a copy of the edit art's first child and calls the builder.
 * PlugingroupHandler maps the message's registered handle to its kind and records the kind in the
 * globals before calling the object; RegisterGroups creates those handles in kind order.
 */
#include "groups/framework/PG.h"

#include "QMGroupSuites.h"
#include "groups/blur/BlurredPath.h"
#include "groups/framework/GroupArt.h"
#include "groups/rotatemirror/RotateMirror.h"
#include "groups/rotatemirror/RotateMirrorGeometry.h"
#include "groups/wallpaper/Wallpaper.h"
#include "groups/wallpaper/WallpaperGeometry.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"

namespace qm {

ASErr PG::NotifyEdits(AIPluginGroupMessage*) { return kNoErr; }

template <typename Build>
ASErr PG::UpdateWith(AIArtHandle art, Build build) {
  const HostSuites& s = Suites();
  // A missing suite fails before the result art is touched.
  if (!s.art || !s.pluginGroup || !s.artConverter) return kCantHappenErr;
  AIArtHandle edit = nullptr;
  AIArtHandle result = nullptr;
  if (ASErr code = s.pluginGroup->GetPluginArtEditArt(art, &edit)) return code;
  if (ASErr code = s.pluginGroup->GetPluginArtResultArt(art, &result)) return code;
  // The result is emptied before the edit art is checked, so an edit art with no child leaves an
  // empty target group as the result.
  if (ASErr code = DisposeChildren(result)) return code;
  AIArtHandle target = nullptr;
  if (ASErr code = NewGroupIn(result, kPlaceInsideOnTop, target)) return code;
  AIArtHandle first = nullptr;
  if (ASErr code = s.art->GetArtFirstChild(edit, &first)) return code;
  if (first == nullptr) return kNoErr;  // nothing to show
  AIArtHandle copy = nullptr;
  // The copy sits beside the first child inside the edit art and is converted to paths, so
  // builders only see path art; on a failed conversion the copy is disposed here.
  if (ASErr code = s.art->DuplicateArt(first, kPlaceBelow, first, &copy)) return code;
  if (ASErr code = s.artConverter->ConvertToPaths(&copy)) {
    s.art->DisposeArt(copy);
    return code;
  }
  bool reverted = false;
  const ASErr code = build(target, copy, reverted);
  // A reverted update leaves the copy alone and reports success, whatever the builder returned.
  if (reverted) return kNoErr;
  if (s.art->ValidArt(copy)) {
    // A disposal error is returned only when the build itself succeeded; a build error always
    // wins.
    if (ASErr disposed = s.art->DisposeArt(copy); disposed != kNoErr && code == kNoErr) return disposed;
  }
  return code;
}

ASErr BlurredPathPG::Update(AIPluginGroupMessage* message) {
  BlurredPathPGParams stored = record;
  // A failed read ends the update before any art is touched.
  if (ASErr code = ReadGroupData(message->art, stored)) return code;
  return UpdateWith(message->art,
                    [&](AIArtHandle target, AIArtHandle source, bool&) { return BuildBlur(target, source, stored); });
}

ASErr RotateMirrorPG::Update(AIPluginGroupMessage* message) {
  RotateMirrorPGParams stored = record;
  if (ASErr code = ReadGroupData(message->art, stored)) return code;
  return UpdateWith(message->art, [&](AIArtHandle target, AIArtHandle source, bool& reverted) -> ASErr {
    AIRealRect bounds{};
    // A source without anything to bound draws nothing.
    if (Suites().art->GetArtBounds(source, &bounds) != kNoErr) return kNoErr;
    const AIRealPoint centre = MirrorCentre(bounds, stored.centerX, stored.centerY);
    MirrorBuildEnd end = MirrorBuildEnd::Built;
    ASErr code = stored.mirror ? BuildMirror(target, source, centre, stored, end)
                               : BuildRotation(target, source, centre, stored, end);
    if (end == MirrorBuildEnd::Reverted) {
      reverted = true;
      return kNoErr;
    }
    // A no-selection error from the builder counts as nothing to draw, not as a failure.
    if (code == kNoSelectionErr) return kNoErr;
    if (code != kNoErr) return code;
    // The centre cross is added to the target only after a successful build.
    if (stored.showCenter) return AddCentreCross(target, centre);
    return kNoErr;
  });
}

ASErr WallpaperPG::Update(AIPluginGroupMessage* message) {
  WallpaperPGParams stored = record;
  if (ASErr code = ReadGroupData(message->art, stored)) return code;
  const ASErr code = UpdateWith(message->art, [&](AIArtHandle target, AIArtHandle source, bool& reverted) -> ASErr {
    WallpaperBuildEnd end = WallpaperBuildEnd::Built;
    const ASErr built = BuildWallpaper(target, source, stored, end);
    if (end == WallpaperBuildEnd::Reverted) {
      reverted = true;
      return kNoErr;
    }
    return built == kNoSelectionErr ? kNoErr : built;
  });
  if (code == kNoErr) return kNoErr;
  // No half-built pattern stays: the update's changes go.
  if (const AIUndoSuite* undo = Suites().undo) undo->UndoChanges();
  // An unsupported-art error is reported as the wallpaper's own unexpected error; other codes pass
  // through.
  return code == kUnsupportedArtErr ? kWallpaperUnexpectedErr : code;
}

PlugingroupHandler::PlugingroupHandler()
    : blurredPath_(std::make_unique<BlurredPathPG>()),
      rotateMirror_(std::make_unique<RotateMirrorPG>()),
      wallpaper_(std::make_unique<WallpaperPG>()) {}

PlugingroupHandler::~PlugingroupHandler() = default;

// The final return also serves any value outside the three enumerators, so every path returns an
// object.
PG& PlugingroupHandler::Object(GroupKind kind) {
  switch (kind) {
    case GroupKind::BlurredPath:
      return *blurredPath_;
    case GroupKind::RotateMirror:
      return *rotateMirror_;
    case GroupKind::Wallpaper:
      break;
  }
  return *wallpaper_;
}

bool PlugingroupHandler::KindOfHandle(AIPluginGroupHandle entry, GroupKind& kind) {
  if (entry == nullptr) return false;
  for (std::size_t i = 0; i < kGroupKindTotal; ++i) {
    // Each kind's registered handle is compared in turn; a null entry has already been turned
    // away.
    if (GroupHandle(static_cast<GroupKind>(i)) == entry) {
      kind = static_cast<GroupKind>(i);
      return true;
    }
  }
  return false;
}

ASErr PlugingroupHandler::NotifyEdits(AIPluginGroupMessage* message) {
  GroupKind kind{};
  if (!message || !KindOfHandle(message->entry, kind)) return kNoErr;
  if (QuillmorphGlobals* globals = Globals()) globals->messageGroupType = static_cast<std::int16_t>(kind);
  return Object(kind).NotifyEdits(message);
}

ASErr PlugingroupHandler::Update(AIPluginGroupMessage* message) {
  GroupKind kind{};
  if (!message || !KindOfHandle(message->entry, kind)) return kNoErr;
  if (QuillmorphGlobals* globals = Globals()) globals->messageGroupType = static_cast<std::int16_t>(kind);
  return Object(kind).Update(message);
}

ASErr RegisterGroups(SPPluginRef self) {
  const AIPluginGroupSuite* groups = Suites().pluginGroup;
  QuillmorphGlobals* globals = Globals();
  if (!groups || !globals) return kCantHappenErr;
  for (std::size_t i = 0; i < kGroupKindTotal; ++i) {
    const auto kind = static_cast<GroupKind>(i);
    const std::string name = GroupName(kind);
    const std::string description = GroupDescription(kind);
    // The name and description strings live until the end of the iteration, so their pointers stay
    // valid through both host calls.
    const AIAddPluginGroupData data{kGroupDataVersion.major, kGroupDataVersion.minor, description.c_str()};
    AIPluginGroupHandle entry = nullptr;
    if (ASErr code = groups->AddAIPluginGroup(self, name.c_str(), &data, GroupKindTable(kind).optionBits, &entry))
      return code;
    // Handles are stored at the kind's index; on an early failure the kinds already added keep
    // their handles.
    globals->groups[i] = entry;
    if (ASErr code = groups->SetAIPluginGroupDisplayName(entry, GroupDisplayText(kind).c_str())) return code;
  }
  return kNoErr;
}

}  // namespace qm
