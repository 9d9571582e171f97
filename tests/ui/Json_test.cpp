/*
 * Tests the JSON writers for templates, the template registry, live windows, messages and input
 * events, along with the string and number helpers beneath them. ControlFromJson and
 * DialogFromJson read the output back into templates, so a round trip can be compared with ==. A
 * second write of the read-back template must then give the same bytes. AwkwardDialog supplies
 * texts and numbers that are hard to escape and format. The window test also checks the extra
 * "custom" and "picture" fields that the test dial adds.
 */
#include "ui/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace qm::ui {
namespace {

using namespace testing;
using nlohmann::json;

// Reads the JSON of a control back, as the browser front end would.
ControlTemplate ControlFromJson(const json& j) {
  // Required keys are read with at(), which throws for a missing key, so a writer that drops a
  // field fails the test.
  ControlTemplate c;
  c.id = j.at("id");
  c.kind = ControlKindFromName(j.at("kind").get<std::string>()).value();
  c.text = j.at("text");
  c.rect = Rect{j["rect"]["left"], j["rect"]["top"], j["rect"]["right"], j["rect"]["bottom"]};
  // Each style name is mapped back by trying all 32 single bits and comparing against
  // StyleNames(bit)[0]. A name that no bit produces fails the EXPECT.
  for (const auto& name : j.at("style")) {
    bool known = false;
    for (unsigned bit = 0; bit < 32; ++bit) {
      const auto names = StyleNames(1u << bit);
      if (!names.empty() && names[0] == name.get<std::string>()) {
        c.style |= 1u << bit;
        known = true;
      }
    }
    EXPECT_TRUE(known) << name;
  }
  c.className = j.at("className");
  c.checked = j.at("checked");
  c.enabled = j.at("enabled");
  c.visible = j.at("visible");
  c.rangeMin = j.at("rangeMin");
  c.rangeMax = j.at("rangeMax");
  c.position = j.at("position");
  c.lineSize = j.at("lineSize");
  c.pageSize = j.at("pageSize");
  // Each acceleration entry is an object with "seconds" and "increment".
  for (const auto& a : j.at("acceleration")) c.acceleration.push_back({a.at("seconds"), a.at("increment")});
  c.buddyId = j.at("buddyId");
  c.textLimit = j.at("textLimit");
  c.items = j.at("items").get<std::vector<std::string>>();
  c.selected = j.at("selected").get<std::vector<int>>();
  // The selection mode name is matched against the three modes, and one that matches none leaves
  // the default.
  for (ListSelection mode : {ListSelection::Single, ListSelection::Multiple, ListSelection::Extended}) {
    if (ListSelectionName(mode) == j.at("selectionMode").get<std::string>()) c.selectionMode = mode;
  }
  c.dragReorder = j.at("dragReorder");
  c.bitmapId = j.at("bitmapId");
  c.disabledBitmapId = j.at("disabledBitmapId");
  c.aspect = j.at("aspect");
  c.pressed = j.at("pressed");
  return c;
}

DialogTemplate DialogFromJson(const json& j) {
  DialogTemplate d;
  d.id = j.at("id");
  d.title = j.at("title");
  // Every size and rect in the output is in pixels.
  EXPECT_EQ(j.at("units"), "px");
  d.size = Size{j["size"]["width"], j["size"]["height"]};
  for (const auto& c : j.at("controls")) d.controls.push_back(ControlFromJson(c));
  return d;
}

// Texts that a careless writer breaks.
DialogTemplate AwkwardDialog() {
  // The dialog has a zero size and a rect at negative coordinates. It also has a range spanning
  // the whole int type with position -1, a non-representable aspect, fractional acceleration
  // times, an empty item and a U+2028 item.
  DialogTemplate d;
  d.id = 647;
  d.title = "\"quoted\" \\back\\ slash\nnew line\ttab \x01\x1f del\x7f 日本語 😀";
  d.size = Size{0, 0};
  ControlTemplate note = StaticText(1750, "適用: ダブルクリック\n更新: Altキー＋クリック", RectAt(-5, -5, 100, 30));
  note.style = kMultiline | kVertical | kEtchedLine;
  d.controls.push_back(note);
  ControlTemplate list = ListBox(1749, RectAt(0, 0, 10, 10), ListSelection::Extended, true);
  list.items = {"", "a\"b", "c\\d", "\xe2\x80\xa8 line separator", "プリセット 1"};
  list.selected = {0, 2, 4};
  d.controls.push_back(list);
  ControlTemplate view = BitmapView(150, RectAt(0, 0, 16, 16), 150);
  view.aspect = 0.1;  // no short decimal in binary
  d.controls.push_back(view);
  ControlTemplate bar =
      Trackbar(1800, RectAt(0, 0, 10, 10), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  bar.position = -1;
  d.controls.push_back(bar);
  ControlTemplate spin = Spin(1790, RectAt(0, 0, 10, 10), 0);
  spin.acceleration = {{0, 1}, {0.5, 3}, {1.75, 100}};
  d.controls.push_back(spin);
  return d;
}

// Each dialog must read back equal to the original and then write out to the identical text.
TEST(JsonTest, TemplatesRoundTrip) {
  struct Case {
    const char* name;
    DialogTemplate dialog;
  };
  const Case cases[] = {{"sample", SampleDialog()}, {"awkward texts and numbers", AwkwardDialog()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ToJson(c.dialog);
    const json parsed = json::parse(text);
    EXPECT_EQ(DialogFromJson(parsed), c.dialog);
    // Writing is deterministic.
    EXPECT_EQ(ToJson(DialogFromJson(parsed)), text);
  }
}

TEST(JsonTest, TextIsKeptAsUtf8) {
  const std::string text = ToJson(SampleDialog());
  EXPECT_NE(text.find("\"キャンセル\""), std::string::npos);
  EXPECT_EQ(text.find("\\u"), std::string::npos);
}

TEST(JsonTest, StringsAreEscaped) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "abc", "\"abc\""},
      {"quote", "a\"b", "\"a\\\"b\""},
      {"backslash", "a\\b", "\"a\\\\b\""},
      {"named controls", "\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {"other controls", std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"delete kept", "\x7f", "\"\x7f\""},
      {"utf-8 kept", "角 😀", "\"角 😀\""},
      {"slash kept", "a/b", "\"a/b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonString(c.text), c.json);
    EXPECT_EQ(json::parse(JsonString(c.text)).get<std::string>(), c.text);
  }
}

// JsonNumber writes the shortest text that reads back to the same double. -0 becomes "0", 1e21
// takes the "1e+21" form, and NaN and infinity become null, because JSON has no literal for them.
// Only finite values are parsed back.
TEST(JsonTest, NumbersAreShortestAndLocaleFree) {
  struct Case {
    double value;
    const char* json;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A locale that is not installed is skipped. The saved locale is restored after the loop.
  for (const char* locale : {"C", "de_DE.utf8"}) {
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    SCOPED_TRACE(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.json);
      EXPECT_EQ(JsonNumber(c.value), c.json);
      if (std::isfinite(c.value)) {
        EXPECT_EQ(json::parse(JsonNumber(c.value)).get<double>(), c.value);
      }
    }
  }
  std::setlocale(LC_ALL, previous.c_str());
}

// Add succeeds for each new id. The templates come out as 647 and then 900.
TEST(JsonTest, RegistryListsTemplatesByNumber) {
  TemplateRegistry registry;
  ASSERT_TRUE(registry.Add(AwkwardDialog()));
  ASSERT_TRUE(registry.Add(SampleDialog()));
  const json parsed = json::parse(ToJson(registry));
  ASSERT_EQ(parsed["templates"].size(), 2u);
  EXPECT_EQ(parsed["templates"][0]["id"], 647);
  EXPECT_EQ(parsed["templates"][1]["id"], 900);
  EXPECT_EQ(DialogFromJson(parsed["templates"][1]), SampleDialog());
}

// After typing, a radio click, a shift-range choice and a drag of the dial, each control's JSON
// must read back equal to its live ControlState. The focus is on the dial because its press takes
// the focus.
TEST(JsonTest, WindowShowsTheLiveState) {
  SampleSession s;
  s.person.Type(kWidthEdit, "42");
  s.person.Click(kModeFixed);
  s.person.Choose(kExtendedList, 1);
  s.person.Choose(kExtendedList, 3, kShift);
  s.person.Drag(kDial, {Point{20, 20}, Point{33, 20}});
  const json parsed = json::parse(ToJson(s.window));
  EXPECT_EQ(parsed["template"], 900);
  EXPECT_EQ(parsed["title"], "Quillmorph3: 見本");
  EXPECT_EQ(parsed["focus"], kDial);
  EXPECT_EQ(parsed["ended"], false);
  ASSERT_EQ(parsed["controls"].size(), s.window.Controls().size());
  for (std::size_t i = 0; i < s.window.Controls().size(); ++i) {
    SCOPED_TRACE(s.window.Controls()[i].id);
    EXPECT_EQ(ControlFromJson(parsed["controls"][i]), s.window.Controls()[i]);
  }
  // The custom control adds its properties and its picture.
  const json& dial = parsed["controls"][15];
  ASSERT_EQ(dial["id"], kDial);
  // These values come from TestDial::Properties, and "picture" equals the JSON of a fresh Paint.
  EXPECT_EQ(dial["custom"]["zeroAngle"], 90);
  EXPECT_EQ(dial["custom"]["knobRadius"], 2.5);
  EXPECT_EQ(json::parse(ToJson(s.window.Paint(kDial))), dial["picture"]);
  EXPECT_FALSE(parsed["controls"][0].contains("picture"));
  // Not placed on the screen until its owner says where.
  EXPECT_TRUE(parsed["position"].is_null());
  // "position" stays null until MoveTo gives the window a place.
  s.window.MoveTo(Point{264, 164});
  EXPECT_EQ(json::parse(ToJson(s.window))["position"], json::parse(R"({"x":264,"y":164})"));
}

// The generic value fields are written under names that suit each kind. For SpinDelta, value is
// "delta" and value2 is "buddyId". For Scroll, value is "position", and the code appears both as a
// number and as a name. Modifiers come out as shift before ctrl, whatever order the bits were
// combined in.
TEST(JsonTest, MessagesAndEventsNameTheirFields) {
  Message spin;
  spin.kind = MessageKind::SpinDelta;
  spin.controlId = 1790;
  spin.value = -1;
  spin.value2 = 1789;
  EXPECT_EQ(json::parse(ToJson(spin)),
            json::parse(R"({"kind":"spinDelta","controlId":1790,"delta":-1,"buddyId":1789})"));
  Message scroll;
  scroll.kind = MessageKind::Scroll;
  scroll.controlId = 1070;
  scroll.scroll = ScrollCode::ThumbTrack;
  scroll.value = -90;
  EXPECT_EQ(json::parse(ToJson(scroll)),
            json::parse(R"({"kind":"scroll","controlId":1070,"code":5,"codeName":"thumbTrack","position":-90})"));
  InputEvent key;
  key.kind = InputKind::KeyDown;
  key.key = Key::Enter;
  key.modifiers = kCtrl | kShift;
  EXPECT_EQ(json::parse(ToJson(key)),
            json::parse(R"({"kind":"keyDown","controlId":0,"key":"enter","modifiers":["shift","ctrl"]})"));
  InputEvent mouse;
  mouse.kind = InputKind::Mouse;
  mouse.controlId = 1070;
  mouse.mouse = MouseEvent{MouseAction::Move, Point{3, -4}, kAlt};
  EXPECT_EQ(json::parse(ToJson(mouse)),
            json::parse(R"({"kind":"mouse","controlId":1070,"action":"move","point":{"x":3,"y":-4},)"
                        R"("modifiers":["alt"]})"));
}

}  // namespace
}  // namespace qm::ui
