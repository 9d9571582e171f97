// The option views of the segment duplicate and pull deformation tools.
//
//   DuplicateSegViewController  dialog 144  segment duplicate
//   RoughenSegViewController    dialog 139  pull deformation
//
// The insert, parallelize, intersection simplify and unlock tools show the
// hint view of the tools without parameters.
#pragma once

#include <memory>

#include "records/ToolRecords.h"
#include "tools/framework/views/ToolViewController.h"
#include "tools/segment/SegmentViews.h"

namespace qm {

// The widest pull and its step, points.
inline constexpr double kRoughenLengthMaxPt = 16383.0;

class DuplicateSegViewController : public SegmentToolView {
 public:
  DuplicateSegViewController(ToolViewOwner& owner, DuplicateSegParams& record);
};

class RoughenSegViewController : public SegmentToolView {
 public:
  RoughenSegViewController(ToolViewOwner& owner, RoughenSegParams& record);

 protected:
  // A width typed or stepped is also the working width.
  bool OnViewMessage(const ui::Message& message) override;

 private:
  RoughenSegParams& record_;
};

// The view of type 23 or 8 for `owner`, not yet attached; nullptr for any
// other type (they take the hint view) and for a record that is not the
// one the tool table names for the type.
std::unique_ptr<ToolViewController> CreateInsertPullToolView(ToolViewOwner& owner);

}  // namespace qm
