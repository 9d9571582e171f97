// The option views of the corner tools and of the tools without parameters,
// and the factory that picks a tool's view by its type.
//
//   RoundCornerViewController  dialog 140  round and reverse round corners
//   BevelCornerViewController  dialog 141  bevel corner
//   RectCornerViewController   dialog 142  oval, reverse oval and L-shaped corners
//   SimpleViewController       dialog 143  tools without parameters
#pragma once

#include <memory>
#include <string>

#include "records/ToolRecords.h"
#include "tools/framework/ToolCtrlr.h"
#include "tools/framework/views/ToolViewController.h"

namespace qm {

// Edit ranges in points.
inline constexpr double kCornerLengthMaxPt = 16383.0;  // radius, snap unit, fixed side; sides also negative
inline constexpr double kBevelLengthMaxPt = 4000.0;    // every bevel length; sides also negative

class RoundCornerViewController : public ToolViewController {
 public:
  // Both round corner records share the layout; `record` is the owner's.
  template <class Names>
  RoundCornerViewController(ToolViewOwner& owner, RoundCornerRecord<Names>& record)
      : RoundCornerViewController(owner, record.mode, record.snapUnit, record.fixedRadius) {}

 private:
  RoundCornerViewController(ToolViewOwner& owner, std::int16_t& mode, double& snapUnit, double& fixedRadius);
};

class BevelCornerViewController : public ToolViewController {
 public:
  BevelCornerViewController(ToolViewOwner& owner, BevelCornerParams& record);
};

class RectCornerViewController : public ToolViewController {
 public:
  // The oval, reverse oval and L-shaped corner records share the layout.
  template <class Names>
  RectCornerViewController(ToolViewOwner& owner, SideCornerRecord<Names>& record)
      : RectCornerViewController(owner, record.mode, record.snapUnit, record.fixedSide, record.side1, record.side2) {}

 private:
  RectCornerViewController(ToolViewOwner& owner, std::int16_t& mode, double& snapUnit, double& fixedSide, double& side1,
                           double& side2);
};

// Two hint lines chosen by the tool controller's class; other controllers
// keep the dialog's own (empty) texts.
class SimpleViewController : public ToolViewController {
 public:
  explicit SimpleViewController(ToolViewOwner& owner);
};

// ToolCtrlr as the owner of its option view.
class ToolCtrlrViewOwner final : public ToolViewOwner {
 public:
  explicit ToolCtrlrViewOwner(ToolCtrlr& controller) : controller_(controller) {}
  int ToolType() const override { return controller_.type(); }
  RecordNames* Record() const override { return controller_.record(); }
  ASErr FormatReadout(std::string& text) override { return controller_.FormatReadout(text); }

 private:
  ToolCtrlr& controller_;
};

// The option view of `owner`'s tool, not yet attached to a panel: the round
// corner view for types 10 and 11, the side corner view for 12, 13 and 15,
// the bevel view for 14 and the simple view for the tools the tool table
// gives SimpleViewController (16, 21, 24, 25, 28). nullptr for every other
// type (their views are not built yet) and for a record that is not the one
// the tool table names for the type.
std::unique_ptr<ToolViewController> CreateToolView(ToolViewOwner& owner);
// As above for a tool controller, which must outlive the view.
std::unique_ptr<ToolViewController> CreateToolView(ToolCtrlr& owner);

}  // namespace qm
