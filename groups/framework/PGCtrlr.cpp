/*
 * Carries out the group panel's commands on the current selection. It wraps selected art into a
 * new live group of the controller's kind, releases or expands such groups back into plain art,
 * pushes the panel's record into selected groups for live updates, and reads the record and button
 * flags back from the selection. Every command starts from SelectedTopArt, which keeps only the
 * outermost selected art, and classifies each item with Classify before the host-free rules decide
 * what happens. Commands that walk the document hold an AppContext for their whole run, and the
 * record they use is the kind's object in the shared handler.
 */
#include "groups/framework/PGCtrlr.h"

#include <algorithm>
#include <set>

#include "QMEffectSuites.h"
#include "QMGroupSuites.h"
#include "groups/framework/GroupArt.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

// Context for a walk over the document outside a host message's own.
class AppContext {
 public:
  // The handle stays null when there is no context suite, and the destructor then pops nothing;
  // because the object is scoped, the pop runs on every return path of the command.
  AppContext() {
    if (const AIContextSuite* context = Suites().context) context->PushAppContext(nullptr, &handle_);
  }
  ~AppContext() {
    if (const AIContextSuite* context = Suites().context; context && handle_) context->PopAppContext(handle_);
  }
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  AIAppContextHandle handle_ = nullptr;
};

bool IsClipMask(AIArtHandle art) {
  std::int32_t attr = 0;
  return Suites().art->GetArtUserAttr(art, kArtIsClipMask, &attr) == kNoErr && attr != 0;
}

// Whether art holds a live group of ours of another kind than `kind`.
bool HoldsOtherKind(AIArtHandle art, GroupKind kind) {
  std::vector<AIArtHandle> children;
  // Art whose children cannot be listed counts as holding nothing.
  if (ChildrenOf(art, children) != kNoErr) return false;
  for (AIArtHandle child : children) {
    GroupKind found{};
    if (GroupKindOf(child, found)) {
      if (found != kind) return true;
      // A group of the same kind is not searched inside, so another kind nested within it is not
      // found.
      continue;
    }
    if (HoldsOtherKind(child, kind)) return true;
  }
  return false;
}

SelectedArtKind Classify(AIArtHandle art, GroupKind kind) {
  const AIArtSuite& arts = *Suites().art;
  std::int16_t type = kUnknownArt;
  if (arts.GetArtType(art, &type) != kNoErr) return SelectedArtKind::Other;
  AIArtHandle parent = nullptr;
  // The parent is only used for groups: a group with no parent is a layer.
  arts.GetArtParent(art, &parent);
  switch (type) {
    case kPathArt:
      return IsClipMask(art) ? SelectedArtKind::ClippingPath : SelectedArtKind::Path;
    case kCompoundPathArt: {
      std::vector<AIArtHandle> members;
      ChildrenOf(art, members);
      // An empty compound path has no drawn member, so it counts as clipping only.
      const bool drawn = std::any_of(members.begin(), members.end(), [](AIArtHandle m) { return !IsClipMask(m); });
      return drawn && !IsClipMask(art) ? SelectedArtKind::CompoundPath : SelectedArtKind::ClippingOnlyCompoundPath;
    }
    case kGroupArt:
      return parent == nullptr ? SelectedArtKind::LayerGroup : SelectedArtKind::Group;
    case kTextFrameArt:
      return SelectedArtKind::TextFrame;
    case kPluginGroupArt: {
      GroupKind found{};
      if (!GroupKindOf(art, found)) return SelectedArtKind::Other;
      return found == kind ? SelectedArtKind::GroupOfThisKind : SelectedArtKind::GroupOfOtherKind;
    }
    default:
      return SelectedArtKind::Other;
  }
}

void Alert(const char* text) {
  if (const AIUserSuite* user = Suites().user) user->MessageAlert(text);
}

}  // namespace

ASErr PGCtrlr::SelectedTopArt(std::vector<AIArtHandle>& art) {
  const HostSuites& s = Suites();
  if (!s.matchingArt || !s.mdMemory || !s.art) return kCantHappenErr;
  AIArtHandle** matches = nullptr;
  std::int32_t count = 0;
  if (ASErr code = s.matchingArt->GetSelectedArt(&matches, &count)) return code;
  std::vector<AIArtHandle> selected;
  // The handles are copied out before the host's memory handle is freed.
  if (matches) selected.assign(*matches, *matches + count);
  if (matches) s.mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  const std::set<AIArtHandle> inSelection(selected.begin(), selected.end());
  art.clear();
  for (AIArtHandle each : selected) {
    bool inner = false;
    AIArtHandle parent = nullptr;
    s.art->GetArtParent(each, &parent);
    // Walks every ancestor up to the top. The item is dropped when any ancestor is itself selected
    // or is a live group, so each kept item is outermost and lies outside live groups.
    while (parent && !inner) {
      inner = inSelection.count(parent) != 0;
      // Art inside a live group is the group's, not the person's selection.
      std::int16_t type = kUnknownArt;
      if (s.art->GetArtType(parent, &type) == kNoErr && type == kPluginGroupArt) inner = true;
      s.art->GetArtParent(parent, &parent);
    }
    if (!inner) art.push_back(each);
  }
  return kNoErr;
}

ASErr PGCtrlr::WriteData(AIArtHandle group) {
  switch (kind_) {
    case GroupKind::BlurredPath: return WriteGroupData(group, handler_.blurredPath().record);
    case GroupKind::RotateMirror: return WriteGroupData(group, handler_.rotateMirror().record);
    case GroupKind::Wallpaper: break;
  }
  return WriteGroupData(group, handler_.wallpaper().record);
}

ASErr PGCtrlr::ReadData(AIArtHandle group) {
  switch (kind_) {
    case GroupKind::BlurredPath: return ReadGroupData(group, handler_.blurredPath().record);
    case GroupKind::RotateMirror: return ReadGroupData(group, handler_.rotateMirror().record);
    case GroupKind::Wallpaper: break;
  }
  return ReadGroupData(group, handler_.wallpaper().record);
}

ASErr PGCtrlr::SetUndoText(const std::string& text) {
  if (const AIUndoSuite* undo = Suites().undo) return undo->SetUndoTextUS(text.c_str(), text.c_str());
  return kCantHappenErr;
}

ASErr PGCtrlr::SetLiveUpdate(bool on) {
  liveUpdate_ = on;
  // Turning live update on pushes the panel's record to the selection at once; turning it off only
  // records the state.
  return on ? UpdateSelectedGroups() : kNoErr;
}

ASErr PGCtrlr::WrapObject(AIArtHandle object, AIArtHandle& group) {
  const HostSuites& s = Suites();
  AIPluginGroupHandle entry = GroupHandle(kind_);
  if (!entry) return kCantHappenErr;
  AIArtHandle made = nullptr;
  if (ASErr code = s.pluginGroup->NewPluginArt(entry, kPlaceAbove, object, &made)) return code;
  // The group receives the panel's record before the object moves into its edit art, where it goes
  // to the bottom.
  if (ASErr code = WriteData(made)) return code;
  if (ASErr code = s.art->SetArtUserAttr(object, kArtLocked, 0)) return code;
  AIArtHandle edit = nullptr;
  if (ASErr code = s.pluginGroup->GetPluginArtEditArt(made, &edit)) return code;
  if (ASErr code = s.art->ReorderArt(object, kPlaceInsideOnBottom, edit)) return code;
  // The new group stays selected, so the panel can go on editing it.
  if (ASErr code = s.art->SetArtUserAttr(made, kArtSelected, kArtSelected)) return code;
  group = made;
  return kNoErr;
}

ASErr PGCtrlr::ApplyToSelection() {
  const HostSuites& s = Suites();
  if (!s.art || !s.pluginGroup || !s.tag) return kCantHappenErr;
  AppContext context;
  if (QuillmorphGlobals* globals = Globals()) globals->messageGroupType = static_cast<std::int16_t>(kind_);
  // Releasing selected groups of this kind first puts their objects back as selected plain art, so
  // the fresh selection read next picks them up for the new group.
  if (ASErr code = Unwrap(false)) return code;
  std::vector<AIArtHandle> selected;
  if (ASErr code = SelectedTopArt(selected)) return code;
  std::vector<AIArtHandle> taken;
  bool stopped = false;
  for (AIArtHandle art : selected) {
    AIArtHandle parent = nullptr;
    s.art->GetArtParent(art, &parent);
    const SelectedArtKind artKind = Classify(art, kind_);
    // Only groups and compound paths are searched for nested live groups; a clipping-only compound
    // path is passed as holding none.
    const bool nested = (artKind == SelectedArtKind::Group || artKind == SelectedArtKind::CompoundPath) &&
                        HoldsOtherKind(art, kind_);
    const ApplyStep step = ApplyStepFor(artKind, parent != nullptr, nested);
    if (step == ApplyStep::Stop) {
      Alert(kExpandOtherGroupsFirst);
      stopped = true;
      break;
    }
    // Blurred path wraps each object as it goes: what came before a stop stays wrapped.
    if (step == ApplyStep::Take) {
      if (kind_ == GroupKind::BlurredPath) {
        AIArtHandle group = nullptr;
        if (ASErr code = WrapObject(art, group)) return code;
      } else {
        taken.push_back(art);
      }
    }
  }
  // After a stop the other kinds wrap nothing, and an empty list wraps nothing either; the undo
  // text is still set whenever no step fails.
  if (kind_ != GroupKind::BlurredPath && !stopped && !taken.empty()) {
    AIArtHandle object = taken.front();
    if (taken.size() > 1) {
      // Several objects go into one plain group, marked as ours, placed where
      // the frontmost of them stood; their stacking is kept.
      AIArtHandle wrapper = nullptr;
      // The wrapper is created above the last taken item, then each item is unlocked and moved
      // inside it on top, in the order they were taken.
      if (ASErr code = s.art->NewArt(kGroupArt, kPlaceAbove, taken.back(), &wrapper)) return code;
      if (ASErr code = s.tag->SetTag(wrapper, kWrapperTagName, "string", kWrapperTagValue)) return code;
      for (AIArtHandle art : taken) {
        if (ASErr code = s.art->SetArtUserAttr(art, kArtLocked, 0)) return code;
        if (ASErr code = s.art->ReorderArt(art, kPlaceInsideOnTop, wrapper)) return code;
      }
      object = wrapper;
    }
    AIArtHandle group = nullptr;
    if (ASErr code = WrapObject(object, group)) return code;
  }
  return SetUndoText(GroupDisplayText(kind_));
}

ASErr PGCtrlr::Unwrap(bool expand) {
  const HostSuites& s = Suites();
  if (!s.art || !s.pluginGroup) return kCantHappenErr;
  std::vector<AIArtHandle> selected;
  if (ASErr code = SelectedTopArt(selected)) return code;
  for (AIArtHandle group : selected) {
    // Selected art that is not a group of this kind is left as it is.
    if (!IsGroupOfKind(group, kind_)) continue;
    if (ASErr code = s.art->SetArtUserAttr(group, kArtLocked, 0)) return code;
    AIArtHandle holder = nullptr;
    // Expanding takes the result art's children. Releasing takes the edit art's children, or the
    // children of the tagged wrapper when that wrapper is the edit art's first child.
    if (expand) {
      if (ASErr code = s.pluginGroup->GetPluginArtResultArt(group, &holder)) return code;
    } else {
      if (ASErr code = s.pluginGroup->GetPluginArtEditArt(group, &holder)) return code;
      AIArtHandle first = nullptr;
      if (ASErr code = s.art->GetArtFirstChild(holder, &first)) return code;
      char value[64] = {};
      if (first && s.tag && s.tag->GetTag(first, kWrapperTagName, "string", value, sizeof value) == kNoErr &&
          std::string(value) == kWrapperTagValue) {
        holder = first;
      }
    }
    std::vector<AIArtHandle> children;
    if (ASErr code = ChildrenOf(holder, children)) return code;
    // Copied front to back, each below the one before: the stacking stays.
    AIArtHandle previous = nullptr;
    for (AIArtHandle child : children) {
      AIArtHandle copy = nullptr;
      const std::int16_t order = previous ? kPlaceBelow : kPlaceAbove;
      // The first copy goes directly above the group and every later one just below the copy
      // before it; children A, B and C end as A above B above C where the group stood.
      if (ASErr code = s.art->DuplicateArt(child, order, previous ? previous : group, &copy)) return code;
      if (ASErr code = s.art->SetArtUserAttr(copy, kArtSelected, kArtSelected)) return code;
      previous = copy;
    }
    if (ASErr code = s.art->DisposeArt(group)) return code;
  }
  return kNoErr;
}

ASErr PGCtrlr::ReleaseSelection() {
  AppContext context;
  if (ASErr code = Unwrap(false)) return code;
  return SetUndoText(GroupDisplayText(kind_));
}

ASErr PGCtrlr::ExpandSelection(bool) {
  AppContext context;
  if (ASErr code = Unwrap(true)) return code;
  return SetUndoText("拡張");
}

ASErr PGCtrlr::UpdateSelectedGroups() {
  const HostSuites& s = Suites();
  if (!s.pluginGroup || !s.undo) return kCantHappenErr;
  AppContext context;
  QuillmorphGlobals* globals = Globals();
  if (globals) globals->messageGroupType = static_cast<std::int16_t>(kind_);
  // Without globals the scroll code counts as ended, which means no dirty mark and undo flag 0.
  const LiveUpdateUndo rule = LiveUpdateUndoFor(globals ? globals->sliderScrollCode : kScrollEnded);
  std::vector<AIArtHandle> selected;
  if (ASErr code = SelectedTopArt(selected)) return code;
  for (AIArtHandle group : selected) {
    if (!IsGroupOfKind(group, kind_)) continue;
    if (ASErr code = WriteData(group)) return code;
    // Only a released slider thumb marks each group dirty; drags and ended scrolls only rewrite
    // the stored record.
    if (rule.markDirty) {
      if (ASErr code = s.pluginGroup->MarkPluginArtDirty(group)) return code;
    }
  }
  // The merge flag picks the undo suite's silent setting: 1 while dragging, and 0 on release or
  // end.
  if (ASErr code = s.undo->SetSilent(rule.mergeFlag != 0 ? 1 : 0)) return code;
  return SetUndoText(GroupDisplayText(kind_));
}

bool PGCtrlr::FollowSelection() {
  // Flags are cleared first, so a failed selection read leaves every button disabled and returns
  // false.
  flags_ = GroupSelectionFlags{};
  std::vector<AIArtHandle> selected;
  if (SelectedTopArt(selected) != kNoErr) return false;
  std::vector<SelectedEntry> entries;
  AIArtHandle found = nullptr;
  for (AIArtHandle art : selected) {
    const SelectedArtKind artKind = Classify(art, kind_);
    // Entries are built with no parent link, so every selected item counts toward the flags.
    entries.push_back(SelectedEntry{artKind, false});
    if (artKind == SelectedArtKind::GroupOfThisKind && !found) found = art;
  }
  flags_ = FollowSelectionFlags(entries);
  if (found) {
    if (QuillmorphGlobals* globals = Globals()) globals->messageGroupType = static_cast<std::int16_t>(kind_);
    // Only the first group of this kind found is read into the panel's record.
    ReadData(found);
  }
  return found != nullptr;
}

ASErr RotateMirrorPGCtrlr::ExpandSelection(bool keepSource) {
  RotateMirrorPGParams& record = handler().rotateMirror().record;
  if (record.showEdges) {
    // The expanded art never holds the sector-edge guide.
    record.showEdges = 0;
    const ASErr code = UpdateSelectedGroups();
    // The panel's flag is restored before the error check, so a failed update still leaves it set.
    record.showEdges = 1;
    if (code != kNoErr) return code;
    if (const AIDocumentSuite* document = Suites().document) {
      // The document is redrawn after the guide-free update and before the shared expand runs.
      if (ASErr redraw = document->RedrawDocument()) return redraw;
    }
  }
  return PGCtrlr::ExpandSelection(keepSource);
}

}  // namespace qm
