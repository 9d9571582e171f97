// The group panel's controller for one kind: what its buttons do with the
// selection (apply, release, expand), the live update of the selected
// groups from the panel's record, and the selection flags that enable the
// buttons. One exists at a time, for the kind the panel shows.
#pragma once

#include <cstdint>
#include <vector>

#include "QMTypes.h"
#include "groups/framework/GroupKinds.h"
#include "groups/framework/PG.h"

namespace qm {

class PGCtrlr {
 public:
  PGCtrlr(GroupKind kind, PlugingroupHandler& handler) : kind_(kind), handler_(handler) {}
  virtual ~PGCtrlr() = default;
  GroupKind kind() const { return kind_; }
  PlugingroupHandler& handler() { return handler_; }

  // The live update flag; switching it on rewrites the selected groups at once.
  bool liveUpdate() const { return liveUpdate_; }
  ASErr SetLiveUpdate(bool on);
  // "適用": releases the selected groups of this kind and wraps the
  // selection again (blurred path: one group per object; the others: one
  // group around all of them, in a tagged wrapper group when there are
  // several). Stops at a live group of another kind, after its alert.
  virtual ASErr ApplyToSelection();
  // "解除": the selected groups of this kind give their contents back (a
  // wrapper made by apply is opened too) and go.
  virtual ASErr ReleaseSelection();
  // "拡張": the selected groups of this kind are replaced by their results.
  virtual ASErr ExpandSelection(bool keepSource);
  // Writes the panel's record into every selected group of this kind; the
  // slider's last scroll code decides how the change is kept for undo.
  ASErr UpdateSelectedGroups();
  // Reads the selection: the three flags, and the record from a selected
  // group of this kind. True when such a group was found.
  bool FollowSelection();
  const GroupSelectionFlags& flags() const { return flags_; }

  // The top-most selected art, in paint order (art inside selected art is
  // taken with it).
  static ASErr SelectedTopArt(std::vector<AIArtHandle>& art);

 protected:
  ASErr WriteData(AIArtHandle group);
  ASErr ReadData(AIArtHandle group);
  ASErr WrapObject(AIArtHandle object, AIArtHandle& group);
  // Release (expand false) or expand (true) of the selected groups.
  ASErr Unwrap(bool expand);
  ASErr SetUndoText(const std::string& text);

 private:
  GroupKind kind_;
  PlugingroupHandler& handler_;
  bool liveUpdate_ = true;
  GroupSelectionFlags flags_;
};

// The rotate mirror's expansion leaves the sector-edge guide out.
class RotateMirrorPGCtrlr : public PGCtrlr {
 public:
  explicit RotateMirrorPGCtrlr(PlugingroupHandler& handler) : PGCtrlr(GroupKind::RotateMirror, handler) {}
  ASErr ExpandSelection(bool keepSource) override;
};

}  // namespace qm
