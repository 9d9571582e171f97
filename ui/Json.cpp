/*
 * Turns the toolkit's model into JSON text with a small builder. Object appends "key":value pairs
 * in call order, and Array joins the JSON of each element of a range. Fixed helpers give
 * rectangles, points, sizes, modifier sets, pens, brushes and draw operations their shape.
 * ControlObject writes every field of a control state, so template controls and live window
 * controls share one layout. The public ToJson overloads are built from these. Numbers go through
 * text::Number or JsonNumber and strings through JsonString.
 */
#include "ui/Json.h"

#include <cmath>
#include <type_traits>

#include "ui/TextFormat.h"

namespace qm::ui {

std::string JsonString(std::string_view text) {
  // Lowercase hex digits, indexed by the high and low nibble of a control byte.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (char ch : text) {
    // The byte is taken as unsigned so the < 0x20 test below does not catch UTF-8 bytes at or
    // above 0x80, which would be negative as a plain char.
    const auto u = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonNumber(double value) {
  // NaN and both infinities have no JSON form.
  if (!std::isfinite(value)) return "null";
  return text::Number(value);
}

namespace {

// Builds one JSON object: {"key": value, ...}.
class Object {
 public:
  // The first pair opens the brace and each later pair is preceded by a comma. The value is
  // appended verbatim, so it must already be valid JSON.
  Object& Raw(std::string_view key, std::string_view json) {
    out_ += first_ ? "{" : ",";
    first_ = false;
    out_ += JsonString(key);
    out_ += ':';
    out_ += json;
    return *this;
  }
  Object& Str(std::string_view key, std::string_view value) { return Raw(key, JsonString(value)); }
  Object& Int(std::string_view key, long long value) { return Raw(key, text::Number(value)); }
  Object& Num(std::string_view key, double value) { return Raw(key, JsonNumber(value)); }
  Object& Bool(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }
  // With no pairs written yet, this gives "{}". Otherwise it closes the brace and moves the text
  // out, so Done is the last call on an Object.
  std::string Done() {
    if (first_) return "{}";
    out_ += '}';
    return std::move(out_);
  }

 private:
  std::string out_;
  bool first_ = true;
};

// Calls element once per item, in range order, and joins the results with commas; an empty range
// gives "[]".
template <typename Range, typename Fn>
std::string Array(const Range& range, Fn&& element) {
  std::string out = "[";
  bool first = true;
  for (const auto& item : range) {
    if (!first) out += ',';
    first = false;
    out += element(item);
  }
  out += ']';
  return out;
}

std::string RectJson(const Rect& r) {
  return Object().Int("left", r.left).Int("top", r.top).Int("right", r.right).Int("bottom", r.bottom).Done();
}

std::string PointJson(Point p) { return Object().Int("x", p.x).Int("y", p.y).Done(); }

std::string SizeJson(Size s) { return Object().Int("width", s.width).Int("height", s.height).Done(); }

// Names come out in a fixed order, shift, ctrl, alt, whatever bit order was set; for example kAlt
// | kShift gives ["shift","alt"], and no modifier gives [].
std::string ModifiersJson(Modifiers m) {
  std::vector<std::string_view> names;
  if ((m & kShift) != 0) names.push_back("shift");
  if ((m & kCtrl) != 0) names.push_back("ctrl");
  if ((m & kAlt) != 0) names.push_back("alt");
  return Array(names, [](std::string_view n) { return JsonString(n); });
}

// This returns the unfinished Object, not text, so ToJson(Window) can append "custom" and
// "picture" before closing it.
Object ControlObject(const ControlState& c) {
  Object o;
  o.Int("id", c.id)
      .Str("kind", ControlKindName(c.kind))
      .Str("text", c.text)
      .Raw("rect", RectJson(c.rect))
      .Raw("style", Array(StyleNames(c.style), [](std::string_view n) { return JsonString(n); }))
      .Str("className", c.className)
      .Bool("checked", c.checked)
      .Bool("enabled", c.enabled)
      .Bool("visible", c.visible)
      .Int("rangeMin", c.rangeMin)
      .Int("rangeMax", c.rangeMax)
      .Int("position", c.position)
      .Int("lineSize", c.lineSize)
      .Int("pageSize", c.pageSize)
      .Raw("acceleration", Array(c.acceleration,
                                 [](const SpinAcceleration& a) {
                                   return Object().Num("seconds", a.seconds).Int("increment", a.increment).Done();
                                 }))
      .Int("buddyId", c.buddyId)
      .Int("textLimit", c.textLimit)
      .Raw("items", Array(c.items, [](const std::string& s) { return JsonString(s); }))
      .Raw("selected", Array(c.selected, [](int i) { return text::Number(static_cast<long long>(i)); }))
      .Str("selectionMode", ListSelectionName(c.selectionMode))
      .Bool("dragReorder", c.dragReorder)
      .Int("bitmapId", c.bitmapId)
      .Int("disabledBitmapId", c.disabledBitmapId)
      .Num("aspect", c.aspect)
      .Bool("pressed", c.pressed);
  return o;
}

std::string PenJson(const Pen& p) {
  return Object()
      .Str("style", p.style == PenStyle::Solid ? "solid" : "none")
      .Int("width", p.widthPx)
      .Str("colour", text::Colour(p.colour))
      .Done();
}

std::string BrushJson(const Brush& b) {
  return Object().Bool("hollow", b.hollow).Str("colour", text::Colour(b.colour)).Done();
}

// Each alternative of the DrawOp variant gets an "op" name and its own fields. The final else
// covers whatever type none of the branches above matched, and writes clipReset.
std::string OpJson(const DrawOp& op) {
  return std::visit(
      [](const auto& o) -> std::string {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, draw::SetPen>) {
          return Object().Str("op", "pen").Raw("pen", PenJson(o.pen)).Done();
        } else if constexpr (std::is_same_v<T, draw::SetBrush>) {
          return Object().Str("op", "brush").Raw("brush", BrushJson(o.brush)).Done();
        } else if constexpr (std::is_same_v<T, draw::Ellipse>) {
          return Object().Str("op", "ellipse").Raw("rect", RectJson(o.bounds)).Done();
        } else if constexpr (std::is_same_v<T, draw::Rectangle>) {
          return Object().Str("op", "rectangle").Raw("rect", RectJson(o.bounds)).Done();
        } else if constexpr (std::is_same_v<T, draw::Line>) {
          return Object().Str("op", "line").Raw("from", PointJson(o.from)).Raw("to", PointJson(o.to)).Done();
        } else if constexpr (std::is_same_v<T, draw::Text>) {
          return Object()
              .Str("op", "text")
              .Raw("origin", PointJson(o.origin))
              .Str("text", o.text)
              .Str("colour", text::Colour(o.colour))
              .Int("height", o.heightPx)
              .Done();
        } else if constexpr (std::is_same_v<T, draw::Bitmap>) {
          return Object().Str("op", "bitmap").Int("bitmapId", o.bitmapId).Raw("rect", RectJson(o.dest)).Done();
        } else if constexpr (std::is_same_v<T, draw::Edge>) {
          return Object()
              .Str("op", "edge")
              .Raw("rect", RectJson(o.bounds))
              .Str("style", o.style == EdgeStyle::Raised ? "raised" : "sunken")
              .Done();
        } else if constexpr (std::is_same_v<T, draw::ClipEllipse>) {
          return Object().Str("op", "clipEllipse").Raw("rect", RectJson(o.bounds)).Done();
        } else if constexpr (std::is_same_v<T, draw::ClipRect>) {
          return Object().Str("op", "clipRect").Raw("rect", RectJson(o.bounds)).Done();
        } else {
          return Object().Str("op", "clipReset").Done();
        }
      },
      op);
}

}  // namespace

// A ControlTemplate is passed where ControlObject takes a ControlState, so both share the same
// field list.
std::string ToJson(const ControlTemplate& control) { return ControlObject(control).Done(); }

std::string ToJson(const DialogTemplate& dialog) {
  return Object()
      .Int("id", dialog.id)
      .Str("title", dialog.title)
      .Str("units", "px")
      .Raw("size", SizeJson(dialog.size))
      .Raw("controls", Array(dialog.controls, [](const ControlTemplate& c) { return ToJson(c); }))
      .Done();
}

std::string ToJson(const TemplateRegistry& registry) {
  const std::vector<int> ids = registry.Ids();
  // Templates are listed in the order Ids returns them. Find is dereferenced unchecked, so each
  // listed id must resolve.
  return Object().Raw("templates", Array(ids, [&](int id) { return ToJson(*registry.Find(id)); })).Done();
}

std::string ToJson(const DrawList& list) {
  // Each operation is serialised by OpJson, in the draw list's order.
  return Object().Raw("size", SizeJson(list.SurfaceSize())).Raw("ops", Array(list.Ops(), OpJson)).Done();
}

std::string ToJson(const Window& window) {
  const auto controls = Array(window.Controls(), [&](const ControlState& c) {
    Object o = ControlObject(c);
    // Only controls with a live custom object get the extra keys. Paint builds a new draw list for
    // the JSON and leaves the invalid flags alone, so serialising does not change what the backend
    // repaints.
    if (window.Custom(c.id) != nullptr) {
      Object custom;
      for (const CustomProperty& p : window.CustomProperties(c.id)) custom.Num(p.name, p.value);
      o.Raw("custom", custom.Done());
      o.Raw("picture", ToJson(window.Paint(c.id)));
    }
    return o.Done();
  });
  return Object()
      .Int("template", window.TemplateId())
      .Str("title", window.Title())
      .Str("units", "px")
      .Raw("size", SizeJson(window.ClientSize()))
      .Raw("position", window.ScreenPosition() ? PointJson(*window.ScreenPosition()) : "null")
      .Int("focus", window.Focus())
      .Bool("ended", window.Ended())
      .Int("result", window.Result())
      .Raw("controls", controls)
      .Done();
}

std::string ToJson(const Message& message) {
  Object o;
  o.Str("kind", MessageKindName(message.kind)).Int("controlId", message.controlId);
  // Every message carries kind and controlId. The other keys depend on the kind, so fields a kind
  // does not use are not written.
  switch (message.kind) {
    case MessageKind::SpinDelta:
      o.Int("delta", message.value).Int("buddyId", message.value2);
      break;
    case MessageKind::Scroll:
      o.Int("code", static_cast<int>(message.scroll))
          .Str("codeName", ScrollCodeName(message.scroll))
          .Int("position", message.value);
      break;
    case MessageKind::SelectionChange:
      o.Int("index", message.value).Raw("modifiers", ModifiersJson(message.modifiers));
      break;
    case MessageKind::DoubleClick:
      o.Int("index", message.value);
      break;
    case MessageKind::ListReorder:
      o.Int("from", message.value).Int("to", message.value2);
      break;
    case MessageKind::KeyDown:
      o.Str("key", KeyName(message.key)).Raw("modifiers", ModifiersJson(message.modifiers));
      break;
    case MessageKind::Resize:
      o.Raw("size", SizeJson(message.size));
      break;
    case MessageKind::Command:
    case MessageKind::EditChange:
    case MessageKind::EditCommit:
      break;
  }
  return o.Done();
}

std::string ToJson(const InputEvent& event) {
  Object o;
  o.Str("kind", InputKindName(event.kind)).Int("controlId", event.controlId);
  switch (event.kind) {
    case InputKind::TypeText:
      o.Str("text", event.text);
      break;
    case InputKind::SetCheck:
      o.Bool("checked", event.value != 0);
      break;
    case InputKind::SpinClick:
      // Any positive value is written as direction 1 and anything else as -1, matching how the
      // backend encodes up and down.
      o.Int("direction", event.value > 0 ? 1 : -1).Num("heldSeconds", event.heldSeconds);
      break;
    case InputKind::SelectItem:
      o.Int("index", event.value).Raw("modifiers", ModifiersJson(event.modifiers));
      break;
    case InputKind::DoubleClickItem:
      o.Int("index", event.value);
      break;
    case InputKind::DragItem:
      o.Int("from", event.value).Int("to", event.value2);
      break;
    case InputKind::KeyDown:
      o.Str("key", KeyName(event.key)).Raw("modifiers", ModifiersJson(event.modifiers));
      break;
    case InputKind::Mouse: {
      // Indexed by the MouseAction value, so this list must follow the enum's order: Down, Move,
      // Up, DoubleClick.
      static constexpr std::string_view kActions[] = {"down", "move", "up", "doubleClick"};
      o.Str("action", kActions[static_cast<int>(event.mouse.action)])
          .Raw("point", PointJson(event.mouse.point))
          .Raw("modifiers", ModifiersJson(event.mouse.modifiers));
      break;
    }
    case InputKind::Resize:
      o.Raw("size", SizeJson(event.size));
      break;
    case InputKind::Focus:
    case InputKind::Click:
      break;
  }
  return o.Done();
}

}  // namespace qm::ui
