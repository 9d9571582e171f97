/*
 * Checks the dialog template model with no real window. ValidateTemplate returns one message per
 * broken rule, naming the control's id, and an empty list when the template holds.
 * TemplateRegistry::Add accepts only templates that validate, and keeps one per template number.
 * The control builders are expected to fill in each kind's usual state, and every ControlKind
 * value is expected to map to a name and back.
 */
#include "ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace qm::ui {
namespace {

using namespace testing;

// The unchanged sample must yield no problems, so each spoiled case below expects exactly the one
// fault it adds.
TEST(DialogTemplateTest, TheSampleIsSound) { EXPECT_EQ(ValidateTemplate(SampleDialog()), std::vector<std::string>{}); }

TEST(DialogTemplateTest, ValidationNamesTheFaultyControl) {
  struct Case {
    const char* name;
    std::function<void(DialogTemplate&)> spoil;
    std::string problem;
  };
  // Each case breaks one rule in a fresh copy of the sample. For example, a second control with
  // kWidthEdit's id 1001 gives "control 1001: id repeated".
  const Case cases[] = {
      {"repeated id", [](DialogTemplate& d) { d.controls.push_back(StaticText(kWidthEdit, "", {})); },
       "control 1001: id repeated"},
      {"zero id", [](DialogTemplate& d) { d.controls.push_back(StaticText(0, "", {})); }, "control 0: id not positive"},
      {"inverted rectangle",
       [](DialogTemplate& d) {
         // Left 10 lies past right 5, so the rectangle counts as inverted.
         d.Find(kPreview)->rect = Rect{10, 0, 5, 5};
       },
       "control 1030: rectangle inverted"},
      {"missing buddy", [](DialogTemplate& d) { d.Find(kWidthSpin)->buddyId = 4242; },
       "control 1002: buddy 4242 missing"},
      {"inverted range", [](DialogTemplate& d) { d.Find(kSlider)->rangeMin = 200; },
       "control 1060: range minimum above maximum"},
      {"position outside", [](DialogTemplate& d) { d.Find(kSlider)->position = 101; },
       "control 1060: position outside the range"},
      {"selection outside", [](DialogTemplate& d) { d.Find(kExtendedList)->selected = {6}; },
       "control 1050: selection not ascending item indices"},
      {"selection unordered",
       [](DialogTemplate& d) {
         // Indices 2 then 1 may both exist but are descending; that gets the same message as an
         // index past the list.
         d.Find(kExtendedList)->selected = {2, 1};
       },
       "control 1050: selection not ascending item indices"},
      {"several in a single list",
       [](DialogTemplate& d) {
         // Two selected items in a single-selection list are refused; the combo below follows the
         // same rule.
         d.Find(kDragList)->selected = {1, 2};
       },
       "control 1051: several items selected in a single selection"},
      {"several in a combo",
       [](DialogTemplate& d) {
         d.Find(kCombo)->selected = {0, 1};
       },
       "control 1040: several items selected in a single selection"},
      {"acceleration step",
       [](DialogTemplate& d) {
         // An appended step whose second value is 0 is refused, while the builder's default {0, 1}
         // passes.
         d.Find(kWidthSpin)->acceleration.push_back({1, 0});
       },
       "control 1002: acceleration step not positive"},
      {"negative text limit", [](DialogTemplate& d) { d.Find(kWidthEdit)->textLimit = -1; },
       "control 1001: negative text limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate d = SampleDialog();
    c.spoil(d);
    EXPECT_EQ(ValidateTemplate(d), std::vector<std::string>{c.problem});
    // A template that fails validation is refused by the registry and leaves nothing under its id.
    TemplateRegistry registry;
    EXPECT_FALSE(registry.Add(d));
    EXPECT_EQ(registry.Find(d.id), nullptr);
  }
}

TEST(DialogTemplateTest, RegistryKeepsOneTemplatePerNumber) {
  TemplateRegistry registry;
  DialogTemplate first = SampleDialog();
  DialogTemplate second = SampleDialog();
  // The same content under the new number 230, so both adds succeed.
  second.id = 230;
  second.title = "Quillmorph3: 環境設定";
  EXPECT_TRUE(registry.Add(first));
  EXPECT_TRUE(registry.Add(second));
  DialogTemplate again = SampleDialog();
  again.title = "other";
  // Another template under the sample's number 900 is refused even with a different title, and the
  // first one stays stored.
  EXPECT_FALSE(registry.Add(again));
  // Ids come back ascending, not in adding order: 900 was added before 230.
  EXPECT_EQ(registry.Ids(), (std::vector<int>{230, 900}));
  ASSERT_NE(registry.Find(900), nullptr);
  EXPECT_EQ(*registry.Find(900), first);
  EXPECT_EQ(registry.Find(230)->title, "Quillmorph3: 環境設定");
  EXPECT_EQ(registry.Find(1), nullptr);
}

TEST(DialogTemplateTest, KindNamesRoundTrip) {
  // Every value from 0 through HtmlView must round-trip through its name; an unknown name such as
  // "slider" gives no kind.
  for (int k = 0; k <= static_cast<int>(ControlKind::HtmlView); ++k) {
    const auto kind = static_cast<ControlKind>(k);
    SCOPED_TRACE(std::string(ControlKindName(kind)));
    EXPECT_EQ(ControlKindFromName(ControlKindName(kind)), kind);
  }
  EXPECT_EQ(ControlKindFromName("slider"), std::nullopt);
}

TEST(DialogTemplateTest, BuildersGiveTheKindsTheirUsualState) {
  // A spin given no range spans all 32-bit integers and starts with the single acceleration step
  // {0, 1}.
  const ControlTemplate spin = Spin(1790, {}, 1789);
  EXPECT_EQ(spin.rangeMin, INT32_MIN);
  EXPECT_EQ(spin.rangeMax, INT32_MAX);
  EXPECT_EQ(spin.position, 0);
  EXPECT_EQ(spin.acceleration, (std::vector<SpinAcceleration>{{0, 1}}));
  const ControlTemplate dial = CircularSlider(1070, {});
  EXPECT_EQ(dial.className, kCircularSliderClass);
  EXPECT_EQ(dial.rangeMin, 0);
  EXPECT_EQ(dial.rangeMax, 359);
  EXPECT_EQ(dial.pageSize, 10);
  EXPECT_EQ(BitmapButton(1743, {}, 160).className, kBitmapButtonClass);
  EXPECT_EQ(BitmapView(150, {}, 150).className, kBitmapViewClass);
  // The combo's text is its selected item, index 1; index 5 of a one-item list leaves the
  // selection empty.
  const ControlTemplate combo = ComboBox(1063, {}, {"しない", "編集中のものだけ", "すべて"}, 1);
  EXPECT_EQ(combo.text, "編集中のものだけ");
  EXPECT_EQ(combo.selected, std::vector<int>{1});
  EXPECT_TRUE(ComboBox(1063, {}, {"a"}, 5).selected.empty());
  // Only a radio button marked as first carries the kGroupStart style bit.
  EXPECT_EQ(RadioButton(1, "", {}, true).style & kGroupStart, kGroupStart);
  EXPECT_EQ(RadioButton(1, "", {}, false).style & kGroupStart, 0u);
}

}  // namespace
}  // namespace qm::ui
