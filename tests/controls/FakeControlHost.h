// A stand-in for the window around one custom control: it keeps the control
// state and records what the control asked of its window, so that a control
// is tested without a window or backend.
#pragma once

#include <optional>
#include <vector>

#include "ui/CustomControl.h"

namespace qm::testing {

// A scroll notification as the owner would receive it: the code and the
// position at the time it was posted.
struct ScrollNote {
  ui::ScrollCode code = ui::ScrollCode::EndScroll;
  int position = 0;
  friend bool operator==(const ScrollNote&, const ScrollNote&) = default;
};

class FakeControlHost : public ui::CustomControlHost {
 public:
  explicit FakeControlHost(ui::Size size = {100, 100}) : size(size) {}

  int ControlId() const override { return 7; }
  ui::ControlState& State() override { return state; }
  const ui::ControlState& State() const override { return state; }
  ui::Size ClientSize() const override { return size; }
  void NotifyScroll(ui::ScrollCode code) override { notes.push_back({code, state.position}); }
  void NotifyCommand() override { ++commands; }
  void Invalidate() override { ++invalidations; }
  void SetCapture(bool c) override { captured = c; }
  bool HasCapture() const override { return captured; }
  void TakeFocus() override { focused = true; }
  bool HasFocus() const override { return focused; }
  void SetEllipseRegion(std::optional<ui::Rect> ellipse) override { region = ellipse; }

  ui::ControlState state;
  ui::Size size;
  std::vector<ScrollNote> notes;
  int commands = 0;
  int invalidations = 0;
  bool captured = false;
  bool focused = false;
  std::optional<ui::Rect> region;
};

}  // namespace qm::testing
