// The live group objects of the three kinds as the host's group messages
// reach them: one PG per kind, owned by the PlugingroupHandler, each with its
// kind's parameter record (the record the group panel edits). Update
// rebuilds an object's result art from its edit art with the parameters the
// object stores, never with the panel's: a document keeps its look without
// the plug-in's settings.
#pragma once

#include <memory>

#include "QMMessages.h"
#include "groups/framework/GroupKinds.h"
#include "records/GroupRecords.h"

namespace qm {

class PG {
 public:
  explicit PG(GroupKind kind) : kind_(kind) {}
  virtual ~PG() = default;
  PG(const PG&) = delete;
  PG& operator=(const PG&) = delete;
  GroupKind kind() const { return kind_; }
  // Shared by every kind: nothing to do, success.
  virtual ASErr NotifyEdits(AIPluginGroupMessage* message);
  virtual ASErr Update(AIPluginGroupMessage* message) = 0;

 protected:
  // Update's common steps (empty the result, a new target group in it, a
  // converted copy of the edit art's first child) around `build`, which
  // gets the target and the copy. `build` answers whether the update was
  // reverted (then nothing made for it is touched again).
  template <typename Build>
  ASErr UpdateWith(AIArtHandle art, Build build);

 private:
  GroupKind kind_;
};

class BlurredPathPG : public PG {
 public:
  BlurredPathPG() : PG(GroupKind::BlurredPath) {}
  ASErr Update(AIPluginGroupMessage* message) override;
  BlurredPathPGParams record;
};

class RotateMirrorPG : public PG {
 public:
  RotateMirrorPG() : PG(GroupKind::RotateMirror) {}
  ASErr Update(AIPluginGroupMessage* message) override;
  RotateMirrorPGParams record;
};

class WallpaperPG : public PG {
 public:
  WallpaperPG() : PG(GroupKind::Wallpaper) {}
  ASErr Update(AIPluginGroupMessage* message) override;
  WallpaperPGParams record;
};

class PlugingroupHandler {
 public:
  PlugingroupHandler();
  ~PlugingroupHandler();
  PG& Object(GroupKind kind);
  BlurredPathPG& blurredPath() { return *blurredPath_; }
  RotateMirrorPG& rotateMirror() { return *rotateMirror_; }
  WallpaperPG& wallpaper() { return *wallpaper_; }
  // The kind of a registered handle, when it is one of ours.
  static bool KindOfHandle(AIPluginGroupHandle entry, GroupKind& kind);
  // The host's two group messages: sets the message group type and calls
  // the kind's object; 0 for a handle that is not ours.
  ASErr NotifyEdits(AIPluginGroupMessage* message);
  ASErr Update(AIPluginGroupMessage* message);

 private:
  std::unique_ptr<BlurredPathPG> blurredPath_;
  std::unique_ptr<RotateMirrorPG> rotateMirror_;
  std::unique_ptr<WallpaperPG> wallpaper_;
};

// Adds the three kinds to the host in kind order with their names,
// descriptions, option bits and display texts, keeping the handles in the
// globals; the first failure is returned.
ASErr RegisterGroups(SPPluginRef self);

}  // namespace qm
