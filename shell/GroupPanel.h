// The group panel's views: the shared part (live update, apply, release,
// expand) and the blurred path (664), rotate mirror (170) and wallpaper
// (172) views, each
// binding its record's fields to controls by a table of numbers, flags and
// choices. Every change goes into the record and, with live update on, into
// the selected groups of the kind.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "groups/framework/GroupKinds.h"
#include "groups/framework/PGCtrlr.h"
#include "tools/framework/views/QuillmorphViewController.h"
#include "ui/DialogTemplate.h"

namespace qm {

// Help topics of the three kinds, in kind order.
inline constexpr std::int16_t kGroupHelpTopics[] = {14, 15, 16};

// Refresh reasons of the group views.
inline constexpr int kGroupRefreshPreset = 2;
inline constexpr int kGroupRefreshSelection = 8;

class PGViewController : public QuillmorphViewController {
 public:
  PGViewController(const ui::DialogTemplate& dialog, PGCtrlr& controller);
  PGCtrlr& controller() { return controller_; }
  // Fills the controls from the record.
  virtual void Refresh(int reason);
  void EnableButtons(const GroupSelectionFlags& flags);

 protected:
  // A number shown in an edit (with its spin and slider, 0 when none): the
  // shown value and the rule that stores a typed one.
  struct NumberField {
    int editId = 0;
    int spinId = 0;
    int sliderId = 0;
    int decimals = 3;
    std::function<double()> shown;
    std::function<void(double)> store;
  };
  struct FlagField {
    int checkId = 0;
    std::int32_t* flag = nullptr;
  };
  std::vector<NumberField> numbers_;
  std::vector<FlagField> flags_;
  bool OnViewMessage(const ui::Message& message) override;
  // "?": the kind's help page.
  void OnHelp() override;
  // A field changed: the enables follow, and the selected groups with live update.
  void Changed();
  void ShowNumbers();
  virtual void UpdateEnables() {}
  virtual bool OnOwnMessage(const ui::Message&) { return false; }

 private:
  bool OnFieldMessage(const ui::Message& message);
  PGCtrlr& controller_;
};

class BlurredPathPGViewController : public PGViewController {
 public:
  explicit BlurredPathPGViewController(PGCtrlr& controller);
  void Refresh(int reason) override;

 private:
  void UpdateEnables() override;
  bool OnOwnMessage(const ui::Message& message) override;
  BlurredPathPGParams& record_;
};

class RotateMirrorPGViewController : public PGViewController {
 public:
  explicit RotateMirrorPGViewController(PGCtrlr& controller);
  void Refresh(int reason) override;

 private:
  bool OnOwnMessage(const ui::Message& message) override;
  RotateMirrorPGParams& record_;
};

class WallPaperPGViewController : public PGViewController {
 public:
  explicit WallPaperPGViewController(PGCtrlr& controller);
  void Refresh(int reason) override;

 private:
  void UpdateEnables() override;
  bool OnOwnMessage(const ui::Message& message) override;
  WallpaperPGParams& record_;
};

// The view of the controller's kind; nullptr for a kind without one yet.
std::unique_ptr<PGViewController> CreateGroupView(PGCtrlr& controller);

}  // namespace qm
