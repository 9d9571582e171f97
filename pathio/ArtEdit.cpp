/*
 * Forwards art-tree queries and edits to the host suites held in Suites(). Each wrapper checks
 * only that the suite it needs is present and otherwise returns whatever code the host gives.
 * LeafPaths walks groups and compound paths recursively through the same wrappers.
 * PlayOffsetPathCommand builds an action parameter block, plays the host's offset command with it,
 * and disposes of the block afterwards.
 */
#include "pathio/ArtEdit.h"

#include "QMCodes.h"
#include "hostapi/HostSuites.h"

namespace qm {

namespace {

const AIArtSuite* ArtSuite() { return Suites().art; }

// Packs four characters into a key ID through FourCharCode; the array type requires exactly four
// characters plus the terminator.
constexpr ActionParamKeyID Key(const char (&text)[5]) { return static_cast<ActionParamKeyID>(FourCharCode(text)); }

// Depth first in sibling order: a group holding a path and a compound path of two paths yields
// three handles. Art of any other type is skipped without error.
ASErr CollectPaths(AIArtHandle art, std::vector<AIArtHandle>& paths) {
  std::int16_t type = 0;
  if (ASErr err = ArtTypeOf(art, type)) return err;
  if (type == kPathArt) {
    paths.push_back(art);
    return kNoErr;
  }
  if (type != kGroupArt && type != kCompoundPathArt) return kNoErr;
  AIArtHandle child = nullptr;
  if (ASErr err = FirstChildOf(art, child)) return err;
  while (child) {
    // The first host error stops the walk; handles collected before it stay in paths.
    if (ASErr err = CollectPaths(child, paths)) return err;
    if (ASErr err = NextSiblingOf(child, child)) return err;
  }
  return kNoErr;
}

}  // namespace

ASErr ArtTypeOf(AIArtHandle art, std::int16_t& type) {
  return ArtSuite() ? ArtSuite()->GetArtType(art, &type) : kCantHappenErr;
}

ASErr ParentOf(AIArtHandle art, AIArtHandle& parent) {
  return ArtSuite() ? ArtSuite()->GetArtParent(art, &parent) : kCantHappenErr;
}

ASErr FirstChildOf(AIArtHandle art, AIArtHandle& child) {
  return ArtSuite() ? ArtSuite()->GetArtFirstChild(art, &child) : kCantHappenErr;
}

ASErr NextSiblingOf(AIArtHandle art, AIArtHandle& sibling) {
  return ArtSuite() ? ArtSuite()->GetArtSibling(art, &sibling) : kCantHappenErr;
}

bool IsValidArt(AIArtHandle art) { return art && ArtSuite() && ArtSuite()->ValidArt(art); }

ASErr MakeArt(std::int16_t type, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& art) {
  return ArtSuite() ? ArtSuite()->NewArt(type, paintOrder, prep, &art) : kCantHappenErr;
}

ASErr MoveArt(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep) {
  return ArtSuite() ? ArtSuite()->ReorderArt(art, paintOrder, prep) : kCantHappenErr;
}

ASErr CopyArt(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& copy) {
  return ArtSuite() ? ArtSuite()->DuplicateArt(art, paintOrder, prep, &copy) : kCantHappenErr;
}

ASErr DisposeArtTree(AIArtHandle art) { return ArtSuite() ? ArtSuite()->DisposeArt(art) : kCantHappenErr; }

ASErr BoundsOf(AIArtHandle art, AIRealRect& bounds) {
  return ArtSuite() ? ArtSuite()->GetArtBounds(art, &bounds) : kCantHappenErr;
}

ASErr LeafPaths(AIArtHandle art, std::vector<AIArtHandle>& paths) { return CollectPaths(art, paths); }

ASErr UniteArt(std::span<AIArtHandle> art, const AIPathfinderOptions& options) {
  if (!Suites().pathfinder) return kCantHappenErr;
  AIPathfinderData data{};
  data.options = options;
  // The data only points at the span's handles, so the span's storage must stay alive for the
  // call.
  data.art = art.data();
  data.artCount = static_cast<std::int32_t>(art.size());
  return Suites().pathfinder->Unite(&data);
}

ASErr OutlineStrokeOf(AIArtHandle art, std::int16_t paintOrder, AIArtHandle prep, AIArtHandle& result) {
  if (!Suites().artConverter) return kCantHappenErr;
  return Suites().artConverter->OutlineStroke(art, paintOrder, prep, 1, &result);
}

ASErr OutlineStrokeAbove(AIArtHandle art, AIArtHandle& result) {
  if (!Suites().artStyle) return kCantHappenErr;
  return Suites().artStyle->OutlineStroke(art, &result);
}

ASErr StrokeAlignmentOf(AIArtHandle art, std::int32_t& alignment) {
  if (!Suites().paintStyle) return kCantHappenErr;
  return Suites().paintStyle->GetStrokeAlignment(art, &alignment);
}

ASErr SetStrokeAlignmentOf(AIArtHandle art, std::int32_t alignment) {
  if (!Suites().paintStyle) return kCantHappenErr;
  return Suites().paintStyle->SetStrokeAlignment(art, alignment);
}

ASErr PlayOffsetPathCommand(double offset, std::int32_t join, double miterLimit) {
  const AIActionManagerSuite* actions = Suites().actionManager;
  if (!actions) return kCantHappenErr;
  static const char* const kJoinNames[] = {"Round", "Bevel", "Miter"};
  // Checked before any parameter block exists, so an out-of-range join allocates nothing. The join
  // indexes kJoinNames, so 2 gives "Miter".
  if (join < 0 || join > 2) return kBadParameterErr;
  AIActionParamValueRef block = nullptr;
  if (ASErr err = actions->NewActionParamValue(&block)) return err;
  ASErr err = actions->SetUnitReal(block, Key("ofst"), static_cast<ActionParamUnitID>(FourCharCode("#Pxl")), offset);
  // Each step runs only while no error has occurred, so the first failure is the one reported.
  if (!err) err = actions->SetReal(block, Key("mitr"), miterLimit);
  if (!err) err = actions->SetEnumerated(block, Key("jntp"), kJoinNames[join], join);
  if (!err) err = actions->PlayActionEvent("ai_plugin_offset", kDialogOff, block);
  // The block is deleted whatever happened above; the delete's own code is returned only when
  // every earlier step succeeded.
  const ASErr freed = actions->DeleteActionParamValue(block);
  return err ? err : freed;
}

}  // namespace qm
