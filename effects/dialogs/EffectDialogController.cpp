/*
 * Binds dialog controls to fields of an effect record held by pointer: edits with an optional spin
 * and slider, check boxes, and radio groups. It shows the stored values, turns typed, stepped or
 * slid input back into clamped values, and after each change runs the field hook, the enabling and
 * the preview. Initialise must run first: it measures the help pane's widths, registers this
 * dialog as the controller's view and points the preset store at the controller, and the
 * destructor undoes both. pendingEdit_ remembers an edit typed into but not yet committed, so that
 * OK can commit it. EndWith saves the window position and restores the edge display that was shown
 * at open.
 */
#include "effects/dialogs/EffectDialogController.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <optional>
#include <string_view>

#include "controls/RegisterControls.h"
#include "effects/framework/EffectHost.h"
#include "hostapi/Globals.h"
#include "hostapi/HostSuites.h"
#include "hostapi/ViewText.h"
#include "resources/dialogs/EffectDialogs.h"

namespace qm {

using namespace dialogs;
namespace {

// Digits after the point of a plain number (degrees, percent, density).
constexpr int kNumberPrecision = 3;
// Where the stored position is taken as "none".
constexpr int kNoLocation = -1000;

// A function-local static, so every dialog reads the same instance and SetEffectDialogServices
// replaces it as a whole.
EffectDialogServices& Services() {
  static EffectDialogServices services;
  return services;
}

const ui::CustomControlRegistry& EffectControls() {
  // The lambda runs once, on the first call; every bridge built afterwards shares this registry.
  static const ui::CustomControlRegistry registry = [] {
    ui::CustomControlRegistry r;
    RegisterCustomControls(r);
    return r;
  }();
  return registry;
}

void UseJapaneseLocale() {
  // The first spelling the C library accepts wins; when neither is accepted, the process locale
  // stays as it was.
  for (const char* name : {"ja_JP.UTF-8", "ja_JP.utf8"})
    if (std::setlocale(LC_ALL, name) != nullptr) return;
}

// The document's ruler unit into the globals, where the length fields take
// it from; 0 when the host cannot say.
void ReadRulerUnits() {
  QuillmorphGlobals* globals = Globals();
  if (globals == nullptr) return;
  std::int16_t units = 0;
  // units falls back to 0 when the suite or its function is missing or the call fails.
  if (const AIDocumentSuite* document = Suites().document;
      document == nullptr || document->GetDocumentRulerUnits == nullptr ||
      document->GetDocumentRulerUnits(&units) != kNoErr)
    units = 0;
  globals->rulerUnits = units;
}

}  // namespace

void SetEffectDialogServices(EffectDialogServices services) { Services() = std::move(services); }
const EffectDialogServices& CurrentEffectDialogServices() { return Services(); }

// The spin delta indexes the steps, so 0 gives 1, 1 gives 0.1, 2 gives 0.01 and 3 gives 0.001; any
// other value gives 1.
double SpinStepFor(std::int32_t spinDelta) {
  static constexpr double kSteps[] = {1.0, 0.1, 0.01, 0.001};
  if (spinDelta < 0 || spinDelta >= static_cast<std::int32_t>(std::size(kSteps))) return 1.0;
  return kSteps[spinDelta];
}

EffectDialogController::EffectDialogController(const ui::DialogTemplate& dialog, EffectCtrlr& controller,
                                               int previewSeed)
    : controller_(controller), bridge_(dialog, this, &EffectControls()), previewSeed_(previewSeed) {}

EffectDialogController::~EffectDialogController() {
  // The view and the target are cleared or restored only while they still point here, so a
  // registration made since then is kept.
  if (controller_.dialogView() == this) controller_.SetDialogView(nullptr);
  // The store serves the panels' controllers again.
  if (controller_.presetStore().Target() == &controller_) controller_.presetStore().SetTarget(previousTarget_);
}

// ---- Bindings

void EffectDialogController::BindLength(int editId, int spinId, double& value, double minPt, double maxPt,
                                        const std::int32_t* spinDelta, int sliderId) {
  // Length fields keep points with scale 1. The spin delta is read through the pointer at each
  // step, so the step follows the record while the dialog is open.
  fields_.push_back({editId, spinId, sliderId, &value, true, 1, minPt, maxPt, spinDelta});
}

void EffectDialogController::BindNumber(int editId, int spinId, double& value, double scale, double min, double max,
                                        int sliderId) {
  // A number field stores value but shows value * scale, and min and max bound the shown number.
  // With scale 100, a stored 0.25 shows 25, and a typed 150 is clamped to max before it is divided
  // back.
  fields_.push_back({editId, spinId, sliderId, &value, false, scale, min, max, nullptr});
}

void EffectDialogController::BindFlag(int id, std::int32_t& value, int keepSeed) {
  flags_.push_back({id, &value, keepSeed});
}

void EffectDialogController::BindRadio(int firstId, int count, std::int32_t& value) {
  radios_.push_back({firstId, count, &value});
}

EffectDialogController::Field* EffectDialogController::FindField(int controlId) {
  // The first matching binding wins. Spin and slider ids of 0 are skipped, so an unbound control
  // matches nothing.
  for (Field& f : fields_)
    if (f.editId == controlId || (f.spinId != 0 && f.spinId == controlId) || (f.sliderId != 0 && f.sliderId == controlId))
      return &f;
  return nullptr;
}

const EffectDialogController::Field* EffectDialogController::FindField(int controlId) const {
  return const_cast<EffectDialogController*>(this)->FindField(controlId);
}

void EffectDialogController::ShowField(const Field& field) {
  ui::Window& w = window();
  if (field.length) {
    w.SetText(field.editId, FormatLengthText(*field.value, DocumentRulerUnits()));
  } else {
    w.SetText(field.editId, PlainNumber(*field.value * field.scale, kNumberPrecision));
  }
  if (field.sliderId != 0) {
    const ui::ControlState& slider = w.Control(field.sliderId);
    double shown = FieldShownValue(field.editId);
    if (!std::isfinite(shown)) shown = 0;
    // The slider follows the shown number, which is in the ruler unit for lengths, rounded and
    // clamped to its range: 12.6 on a 0..10 slider sits at 10.
    const double clamped = std::clamp(std::round(shown), double(slider.rangeMin), double(slider.rangeMax));
    w.SetPosition(field.sliderId, static_cast<int>(clamped));
  }
}

void EffectDialogController::ShowField(int editId) {
  if (const Field* f = FindField(editId)) ShowField(*f);
}

double EffectDialogController::FieldShownValue(int editId) const {
  const Field* f = FindField(editId);
  if (f == nullptr) return 0;
  if (!f->length) return *f->value * f->scale;
  // A length's number as the field shows it, in the ruler unit.
  std::optional<double> shown = LeadingNumber(FormatLengthText(*f->value, DocumentRulerUnits()));
  return shown.value_or(*f->value);
}

void EffectDialogController::SetFieldValue(int editId, double value) {
  Field* f = FindField(editId);
  if (f == nullptr || !std::isfinite(value)) return;
  *f->value = f->length ? std::clamp(value, f->min, f->max) : std::clamp(value, f->min, f->max) / f->scale;
  ShowField(*f);
}

void EffectDialogController::EnableField(int editId, bool enabled) {
  const Field* f = FindField(editId);
  if (f == nullptr) return;
  // The spin and slider are enabled or disabled with their edit.
  for (int id : {f->editId, f->spinId, f->sliderId})
    if (id != 0) window().Enable(id, enabled);
}

bool EffectDialogController::CommitField(const Field& field) {
  const double before = *field.value;
  const std::string& text = window().Text(field.editId);
  // Text that is no number leaves the record alone; the field shows the
  // stored value again either way. Values beyond the range are clamped.
  if (field.length) {
    if (std::optional<double> points = ParseLengthText(text, DocumentRulerUnits()))
      *field.value = std::clamp(*points, field.min, field.max);
  } else if (std::optional<double> shown = LeadingNumber(text); shown && std::isfinite(*shown)) {
    *field.value = std::clamp(*shown, field.min, field.max) / field.scale;
  }
  ShowField(field);
  // An exact comparison: a commit clamped back to the stored value reports no change, so no hook
  // or preview follows.
  return *field.value != before;
}

void EffectDialogController::StepField(const Field& field, int delta) {
  // One click changes the shown number by the step; the commit reads it in
  // the field's unit.
  const double step = field.spinDelta != nullptr ? SpinStepFor(*field.spinDelta) : 1.0;
  std::optional<double> shown = LeadingNumber(window().Text(field.editId));
  // When the text is not a number, the stored value is shown and read again; if that still fails,
  // the click is dropped.
  if (!shown || !std::isfinite(*shown)) {
    ShowField(field);
    shown = LeadingNumber(window().Text(field.editId));
    if (!shown) return;
  }
  // For example, the text 12.5 with delta -1 and step 0.1 becomes 12.4, which is then committed
  // like typed text, clamping included.
  window().SetText(field.editId, PlainNumber(*shown + delta * step, field.length ? kLengthPrecision : kNumberPrecision));
  const double before = *field.value;
  if (CommitField(field)) AfterFieldChange(field, before);
}

void EffectDialogController::AfterFieldChange(const Field& field, double before) {
  // The hook sees the old value before the enabling is applied and the preview is run with the
  // dialog's own seed.
  OnFieldChanged(field.editId, before);
  ApplyEnabling();
  Preview(previewSeed_);
}

void EffectDialogController::Preview(int keepSeed) {
  if (!controller_.previewOn()) return;
  // A negative seed means the dialog's own seed.
  controller_.UpdatePreview(keepSeed < 0 ? previewSeed_ : keepSeed);
}

// ---- Initialisation and refresh

void EffectDialogController::Initialise() {
  ui::Window& w = window();
  UseJapaneseLocale();
  ReadRulerUnits();
  // The widths are measured while the window is still at full size; HelpShown compares the current
  // width against expandedWidth_.
  expandedWidth_ = w.ClientSize().width;
  const ui::Rect separator = w.ControlRect(kEffectSeparator);
  collapsedWidth_ = separator.left + 2;
  baseHelpWidth_ = w.ControlRect(kEffectHelpPane).right - w.ControlRect(kEffectHelpPane).left;
  w.SetTitle(Title());

  controller_.SetDialogView(this);
  PresetStore& store = controller_.presetStore();
  // The previous target is kept for the destructor. The menu starts with only its fixed items, and
  // the store's refresh follows.
  previousTarget_ = store.Target();
  store.SetTarget(&controller_);
  RebuildPresetMenu({});
  store.Refresh(true, false);

  // Placing happens before the collapse, so the on-screen test uses the full width.
  PlaceWindow();
  w.SetBitmap(kEffectHelpButton, kEffectHelpBitmapId);
  w.Resize(ui::Size{collapsedWidth_, w.ClientSize().height});
  w.Show(kEffectHelpPane, false);

  // edgesAtOpen_ lets EndWith put the edge display back.
  edgesAtOpen_ = edgesShown_ = EdgesShown();
  w.SetText(kEffectEdgeButton, edgesShown_ ? kEdgeHideCaption : kEdgeShowCaption);
  if (controller_.isLiveEffect()) {
    w.SetText(ui::kIdOk, kLiveEffectOkCaption);
    w.SetText(kEffectNote, kLiveEffectNote);
  } else {
    w.SetText(ui::kIdOk, "OK");
    w.SetText(kEffectNote, "");
  }
  RefreshControls();

  w.SetChecked(kEffectPreviewCheck, true);
  controller_.setPreviewOn(true);
  // At open, the preview is always on and uses seed 1.
  controller_.UpdatePreview(1);
}

void EffectDialogController::RefreshControls() {
  ui::Window& w = window();
  for (const Field& f : fields_) ShowField(f);
  for (const Flag& f : flags_) w.SetChecked(f.id, *f.value != 0);
  for (const Radio& r : radios_) {
    const std::int32_t choice = *r.value;
    if (choice >= 0 && choice < r.count) {
      w.SetChecked(r.firstId + choice, true);
    } else {
      // A stored choice outside the group unchecks every button.
      for (int i = 0; i < r.count; ++i) w.SetChecked(r.firstId + i, false);
    }
  }
  ShowExtras();
  ApplyEnabling();
}

void EffectDialogController::RebuildPresetMenu(const std::vector<std::string>& names) {
  std::vector<std::string> items = {"初期設定", std::string(kMenuSeparatorText), "プリセットを編集...",
                                    std::string(kMenuSeparatorText)};
  // menuCommands_ runs parallel to the items, with separators carrying 0; presets start at item 4,
  // so the third name is item 6 with command kMenuFirstPreset + 2.
  menuCommands_ = {kMenuFactorySettings, 0, kMenuEditPresets, 0};
  for (std::size_t i = 0; i < names.size(); ++i) {
    items.push_back(CutToCharacters(names[i], 255));
    menuCommands_.push_back(kMenuFirstPreset + static_cast<int>(i));
  }
  items.emplace_back(kMenuSeparatorText);
  items.emplace_back("このプラグインについて...");
  menuCommands_.push_back(0);
  menuCommands_.push_back(kMenuAbout);
  window().SetItems(kEffectPresetMenu, std::move(items));
}

void EffectDialogController::PlaceWindow() {
  ui::Window& w = window();
  std::int32_t screenWidth = 0;
  std::int32_t screenHeight = 0;
  // Without the suite the screen size stays 0 by 0; no stored position then fits, and centering
  // clamps to (0, 0).
  if (const AIUserSuite* user = Suites().user; user != nullptr && user->GetScreenSize != nullptr)
    user->GetScreenSize(&screenWidth, &screenHeight);
  const AIPoint at = controller_.dialogLocation();
  const int width = w.ClientSize().width;
  const int height = w.ClientSize().height;
  const bool stored = !(at.h == kNoLocation && at.v == kNoLocation);
  // A stored position is used only when it is not the sentinel pair and the left edge keeps the
  // whole width on screen. Only the top edge is tested against the height. Otherwise the window is
  // centered, with each coordinate clamped to 0.
  if (stored && at.h >= 0 && at.h <= screenWidth - width && at.v >= 0 && at.v <= screenHeight) {
    w.MoveTo(ui::Point{at.h, at.v});
    return;
  }
  w.MoveTo(ui::Point{std::max(0, (screenWidth - width) / 2), std::max(0, (screenHeight - height) / 2)});
}

// ---- Help pane

bool EffectDialogController::HelpShown() const { return bridge_.window().ClientSize().width >= expandedWidth_; }

void EffectDialogController::ShowHelp(bool show) {
  ui::Window& w = window();
  const int height = w.ClientSize().height;
  if (show) {
    const std::function<std::string()>& folder = Services().helpFolder;
    // The pane gets folder + topic + ".html", with an empty folder when no service is set.
    w.SetText(kEffectHelpPane, (folder ? folder() : std::string()) + HelpTopic() + ".html");
    w.Resize(ui::Size{expandedWidth_, height});
    w.Show(kEffectHelpPane, true);
    return;
  }
  w.Show(kEffectHelpPane, false);
  w.Resize(ui::Size{collapsedWidth_, height});
}

// ---- Messages

bool EffectDialogController::OnMessage(ui::Window& w, const ui::Message& message) {
  using ui::MessageKind;
  switch (message.kind) {
    case MessageKind::EditChange:
      // Typing only records the edit; the commit comes with EditCommit, a spin step, a slider move
      // or OK.
      if (FindField(message.controlId) != nullptr) pendingEdit_ = message.controlId;
      return true;
    case MessageKind::EditCommit: {
      const Field* f = FindField(message.controlId);
      // Only the edit itself commits; a spin or slider id returns false here.
      if (f == nullptr || f->editId != message.controlId) return false;
      if (pendingEdit_ == message.controlId) pendingEdit_ = 0;
      const double before = *f->value;
      if (CommitField(*f)) AfterFieldChange(*f, before);
      return true;
    }
    case MessageKind::SpinDelta: {
      const Field* f = FindField(message.controlId);
      if (f == nullptr || f->spinId != message.controlId) return false;
      // The step reads the edit's text, which covers what was typed, so nothing stays pending.
      if (pendingEdit_ == f->editId) pendingEdit_ = 0;
      StepField(*f, message.value);
      return true;
    }
    case MessageKind::Scroll: {
      const Field* f = FindField(message.controlId);
      if (f == nullptr || f->sliderId != message.controlId) return false;
      // The slider's position becomes the field's text, read as typed.
      w.SetText(f->editId, PlainNumber(message.value, f->length ? kLengthPrecision : kNumberPrecision));
      const double before = *f->value;
      if (CommitField(*f)) AfterFieldChange(*f, before);
      return true;
    }
    case MessageKind::SelectionChange:
      if (message.controlId != kEffectPresetMenu) return false;
      RunMenuCommand(message.value);
      return true;
    case MessageKind::Command: {
      for (const Flag& f : flags_) {
        if (f.id != message.controlId) continue;
        const double before = *f.value;
        *f.value = w.Checked(f.id) ? 1 : 0;
        OnFieldChanged(f.id, before);
        ApplyEnabling();
        Preview(f.keepSeed);
        return true;
      }
      for (const Radio& r : radios_) {
        if (message.controlId < r.firstId || message.controlId >= r.firstId + r.count) continue;
        // A step choice changes no value: no preview.
        *r.value = message.controlId - r.firstId;
        return true;
      }
      // Shared commands are tried first, so OnCommand never sees them.
      if (OnSharedCommand(message.controlId)) return true;
      return OnCommand(message.controlId);
    }
    default:
      return false;
  }
}

bool EffectDialogController::OnSharedCommand(int controlId) {
  ui::Window& w = window();
  switch (controlId) {
    case kEffectPreviewCheck:
      controller_.setPreviewOn(w.Checked(kEffectPreviewCheck));
      if (controller_.previewOn()) controller_.UpdatePreview(1);
      return true;
    case kEffectEdgeButton:
      // The edge display is toggled and the document redrawn; EndWith restores the state at open
      // if it differs.
      edgesShown_ = !edgesShown_;
      SetEdgesShown(edgesShown_);
      w.SetText(kEffectEdgeButton, edgesShown_ ? kEdgeHideCaption : kEdgeShowCaption);
      RedrawDocument();
      return true;
    case kEffectPresetButton:
      // The selection is cleared so that choosing the same item again still sends a change.
      w.SetSelection(kEffectPresetMenu, -1);
      w.Show(kEffectPresetMenu, !w.Visible(kEffectPresetMenu));
      return true;
    case kEffectResetButton:
      controller_.ApplyPreset(kDefaultSettingIndex);
      return true;
    case kEffectHelpButton:
      ShowHelp(!HelpShown());
      return true;
    case ui::kIdOk:
      // Enter clicks OK with the focus still in the edit typed into.
      if (pendingEdit_ != 0) {
        if (const Field* f = FindField(pendingEdit_)) {
          pendingEdit_ = 0;
          const double before = *f->value;
          if (CommitField(*f)) AfterFieldChange(*f, before);
        }
      }
      EndWith(ui::kIdOk);
      return true;
    case ui::kIdCancel:
      EndWith(ui::kIdCancel);
      return true;
    default:
      return false;
  }
}

void EffectDialogController::RunMenuCommand(int index) {
  ui::Window& w = window();
  w.Show(kEffectPresetMenu, false);
  w.SetSelection(kEffectPresetMenu, -1);
  // An index outside the list does nothing; the popup is hidden either way.
  if (index < 0 || index >= static_cast<int>(menuCommands_.size())) return;
  const int command = menuCommands_[static_cast<std::size_t>(index)];
  if (command == kMenuFactorySettings) {
    controller_.ApplyPreset(kDefaultSettingIndex);
  } else if (command == kMenuEditPresets) {
    if (Services().editPresets) Services().editPresets(controller_);
    // After presets are edited, the store is pointed back at this controller and refreshed.
    controller_.presetStore().SetTarget(&controller_);
    controller_.presetStore().Refresh(true, false);
  } else if (command == kMenuAbout) {
    if (Services().showAbout) Services().showAbout();
  } else if (command >= kMenuFirstPreset) {
    controller_.ApplyPreset(static_cast<std::int16_t>(command - kMenuFirstPreset));
  }
}

void EffectDialogController::EndWith(int result) {
  ui::Window& w = window();
  // The position is saved only when the window can report it.
  if (const std::optional<ui::Point> at = w.ScreenPosition()) controller_.setDialogLocation(AIPoint{at->x, at->y});
  if (edgesShown_ != edgesAtOpen_) SetEdgesShown(edgesAtOpen_);
  w.EndDialog(result);
}

}  // namespace qm
