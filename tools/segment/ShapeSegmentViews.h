// The option views of the shape and absolute segment tools and the factory
// that picks one by tool type.
//
//   EllipseSegViewController    dialog 138  half ellipse
//   IzeSegViewController        dialog 133  line-ize, smooth and edge ovalize (hints only)
//   AbsResizeSegViewController  dialog 9    segment and path absolute resize
//   AbsRotateSegViewController  dialog 145  segment and path absolute rotate
#pragma once

#include <memory>

#include "records/ToolRecords.h"
#include "tools/framework/views/ToolViewController.h"
#include "tools/segment/SegmentViews.h"

namespace qm {

// Edit ranges of the half ellipse, in percent of the half chord.
inline constexpr double kEllipseSnapMaxPercent = 20000.0;
inline constexpr double kEllipseHeightMaxPercent = 20000.0;

class EllipseSegViewController : public SegmentToolView {
 public:
  EllipseSegViewController(ToolViewOwner& owner, EllipseSegParams& record);
};

// Hints only: "Alt ＋クリック" (hidden for edge ovalize, which has no Alt
// actions) and what Shift does for the owner's tool.
class IzeSegViewController : public SegmentToolView {
 public:
  explicit IzeSegViewController(ToolViewOwner& owner);
};

class AbsResizeSegViewController : public SegmentToolView {
 public:
  // `distance` (points) lies in the owner's record.
  AbsResizeSegViewController(ToolViewOwner& owner, double& distance);
};

class AbsRotateSegViewController : public SegmentToolView {
 public:
  // `angle` (radians) lies in the owner's record.
  AbsRotateSegViewController(ToolViewOwner& owner, double& angle);

 protected:
  void LoadControls() override;
  bool OnViewMessage(const ui::Message& message) override;
  void NumberCommitted(int editId) override;

 private:
  // The dial shows the angle rounded half away from zero.
  void ShowDial();
  void SetAngleDegrees(double degrees);

  double& angle_;
};

// The option view of a shape or absolute segment tool (types 4 to 7, 26,
// 27, 29, 30) for `owner`, not yet attached; nullptr for any other type and
// for a record that is not the one the tool table names for the type.
std::unique_ptr<ToolViewController> CreateShapeSegmentToolView(ToolViewOwner& owner);

}  // namespace qm
