// The serial drawing tools' option views (dialogs 146, 147 and 148). Like
// every tool view they edit the tool's record directly; besides the
// lengths and radio groups of ToolViewController they bind angles shown in
// degrees, check boxes, and the start direction's dial and mirror icons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "records/ToolRecords.h"
#include "tools/framework/views/ToolViewController.h"

namespace qm {

// Lengths (points) the serial views accept.
inline constexpr double kSerialLengthMaxPt = 16383.0;

class SerialLineViewController;
class SerialArcViewController;
class SerialCurveViewController;

// The view of `owner`'s serial tool (types 18, 19, 20) when its record is
// the one the tool table names; nullptr otherwise.
std::unique_ptr<ToolViewController> MakeSerialToolView(ToolViewOwner& owner);

// A tool view that also binds degree fields, check boxes and a dial.
class SerialToolView : public ToolViewController {
 public:
  using ToolViewController::ToolViewController;

 protected:
  // Edit `editId` and spin `spinId` show `field` (radians) in degrees with
  // at most 3 decimals, kept in [minDeg, maxDeg]; a dial `dialId` (0: none)
  // follows the value rounded to whole degrees and sets it when turned.
  void BindDegrees(int editId, int spinId, double& field, double minDeg, double maxDeg, int dialId = 0);
  // Check box `id` sets the 0/1 flag `field`.
  void BindFlag(int id, std::int32_t& field);

  void LoadControls() override;
  bool OnViewMessage(const ui::Message& message) override;

  // Stores `degrees` (clamped) into the degree binding of `editId` and
  // shows it.
  void SetDegrees(int editId, double degrees);
  double Degrees(int editId) const;

 private:
  struct DegreeBinding {
    int editId;
    int spinId;
    double* field;
    double minDeg;
    double maxDeg;
    int dialId;
  };
  struct FlagBinding {
    int id;
    std::int32_t* field;
  };
  void ShowDegrees(const DegreeBinding& binding);
  void CommitDegrees(const DegreeBinding& binding);
  const DegreeBinding* FindDegrees(int editId) const;

  std::vector<DegreeBinding> degrees_;
  std::vector<FlagBinding> flags_;
};

class SerialLineViewController : public SerialToolView {
 public:
  SerialLineViewController(ToolViewOwner& owner, SerialLineParams& record);
};

class SerialArcViewController : public SerialToolView {
 public:
  SerialArcViewController(ToolViewOwner& owner, SerialArcParams& record);

 protected:
  bool OnViewMessage(const ui::Message& message) override;
};

class SerialCurveViewController : public SerialToolView {
 public:
  SerialCurveViewController(ToolViewOwner& owner, SerialCurveParams& record);
};

}  // namespace qm
