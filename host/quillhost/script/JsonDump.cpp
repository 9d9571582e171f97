/*
 * Turns the host's state into one indented JSON text for DumpJson. A small JsonWriter writes
 * tokens in call order and tracks nesting depth and whether a separator is due, so each Write
 * function only calls key, value and begin or end in the order the output should read. DumpJson
 * writes the document (sizes, rects, pattern swatches, view invalidations, layers), then
 * WriteHostState adds the UI state the plug-in sees, then the undo and redo texts and the log.
 * WriteArt recurses through the art tree by id, and every string passes through ValidUtf8 and
 * escaping so that any input still yields valid JSON.
 */
#include "script/JsonDump.h"

#include "QMGroupSuites.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/EffectService.h"
#include "core/Numbers.h"
#include "core/PanelViews.h"
#include "document/DocumentSetup.h"

namespace quillhost {

namespace {

// Text from the plug-in or from files may hold broken UTF-8; a dump must
// still be valid JSON, so each bad byte becomes U+FFFD.
std::string ValidUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3,
    // 11110xxx gives 4; a continuation byte, or 0xF8 and above, gives 0, which marks the byte bad.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string is bad as a whole.
    bool good = length > 0 && i + length <= s.size();
    // Every byte after the lead must be a continuation byte, 10xxxxxx.
    for (std::size_t k = 1; good && k < length; ++k) good = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
    if (good && length > 1) {
      // Reject overlong forms, surrogates and values above U+10FFFF.
      unsigned long code = c & (0xFF >> (length + 1));
      // The lead byte keeps its low 7 - length bits through the mask 0xFF >> (length + 1), then
      // each continuation byte adds six bits. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
      // 0xE9.
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      // The smallest code point each length may carry; anything below it is an overlong form.
      // Example: C0 80 decodes to 0, which is below 0x80, so it is rejected.
      static constexpr unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      good = code >= kMin[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    }
    if (good) {
      // A valid sequence is copied byte for byte, unchanged.
      out.append(s, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Only the lead byte is replaced, and scanning resumes at the next byte. So C0 80 yields two
      // replacement characters, because the lone 0x80 is then bad on its own.
      ++i;
    }
  }
  return out;
}

// A small writer: numbers must be "%.17g"-exact and locale independent,
// which general-purpose JSON libraries do not promise.
class JsonWriter {
 public:
  // Hands over the finished text by moving it out; DumpJson calls it once, after the outermost
  // object is closed.
  std::string take() { return std::move(out_); }

  // Containers are opened like values, so they take the separator and indentation of the slot they
  // fill; after a key they follow the ": " on the same line.
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // One "name": value pair.
  template <typename T>
  void member(const char* name, const T& v) {
    // key sets afterKey_, so the value that follows skips the comma and newline that key already
    // wrote.
    key(name);
    value(v);
  }

  // Writes the comma after the previous sibling and the new line's indentation itself, which is
  // why the value that follows must not write them again.
  void key(const char* name) {
    separate();
    newline();
    string(name);
    out_ += ": ";
    afterKey_ = true;
  }
  void value(double v) {
    item();
    // JSON has no NaN or infinity, so non-finite numbers are written as null; finite ones go
    // through FormatExact.
    out_ += std::isfinite(v) ? FormatExact(v) : "null";
  }
  void value(long long v) {
    item();
    out_ += std::to_string(v);
  }
  // int widens to long long, so every whole number shares one formatting path.
  void value(int v) { value(static_cast<long long>(v)); }
  void value(bool v) {
    item();
    out_ += v ? "true" : "false";
  }
  void value(const std::string& v) {
    item();
    string(v);
  }
  // A C string goes through the std::string overload, so it is repaired and escaped the same way.
  void value(const char* v) { value(std::string(v)); }
  // Text that is already JSON, embedded as one value.
  void raw(const std::string& json) {
    item();
    out_ += json;
  }
  void null() {
    item();
    out_ += "null";
  }
  // [x, y] on one line.
  void point(const AIRealPoint& p) {
    item();
    out_ += '[';
    out_ += std::isfinite(p.h) ? FormatExact(p.h) : "null";
    out_ += ", ";
    out_ += std::isfinite(p.v) ? FormatExact(p.v) : "null";
    out_ += ']';
  }

 private:
  // Starts a container one level deeper, with first_ set so that its first entry gets no leading
  // comma.
  void open(char c) {
    item();
    out_ += c;
    ++depth_;
    first_ = true;
  }
  void close(char c) {
    --depth_;
    // An empty container stays on one line as {} or []; only a non-empty one puts its closing
    // bracket on a line of its own, at the outer indentation.
    if (!first_) newline();
    out_ += c;
    // The closed container counts as an entry of its parent, so the next sibling is preceded by a
    // comma.
    first_ = false;
  }
  // Prepares the slot for a value. Right after a key nothing more is written; otherwise this is an
  // array element or the top-level value.
  void item() {
    if (afterKey_) {
      afterKey_ = false;
      first_ = false;
      return;
    }
    separate();
    // At depth 0, the outermost value, no newline is written, so the text starts with its first
    // character.
    if (depth_ > 0) newline();
  }
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void newline() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  void string(const std::string& raw) {
    const std::string s = ValidUtf8(raw);
    out_ += '"';
    for (const char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          // The cast to unsigned char keeps bytes 0x80 and above out of this branch; a signed char
          // would see them as negative.
          if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out_ += escaped;
          } else {
            out_ += c;  // UTF-8 passes through
          }
      }
    }
    out_ += '"';
  }

  // The text written so far.
  std::string out_;
  // Current nesting depth; each level indents two spaces. Example: beginObject, member("a", 1),
  // endObject yields {, a newline, two spaces, "a": 1, a newline, }.
  int depth_ = 0;
  // True while nothing has been written at the current level, so no comma is due yet.
  bool first_ = true;
  // Set by key and cleared by the value it names.
  bool afterKey_ = false;
};

// Maps each art type to the word the dump shows; a value outside the listed enumerators falls
// through to "unknown".
const char* TypeName(ArtType type) {
  switch (type) {
    case ArtType::Group: return "group";
    case ArtType::LayerGroup: return "layer group";
    case ArtType::Path: return "path";
    case ArtType::CompoundPath: return "compound path";
    case ArtType::TextFrame: return "text frame";
    case ArtType::TextPath: return "text path";
    case ArtType::Mystery: return "mystery path";
    case ArtType::PluginGroup: return "plugin group";
  }
  return "unknown";
}

// An unpainted fill or stroke is written as the string "none" instead of a colour array, so
// readers must accept both shapes.
void WriteColor(JsonWriter& json, const char* name, AIBoolean painted, const AIRGBColor& color) {
  json.key(name);
  if (!painted) {
    json.value("none");
    return;
  }
  json.beginArray();
  // Channels are written as numbers, in red, green, blue order.
  json.value(color.red);
  json.value(color.green);
  json.value(color.blue);
  json.endArray();
}

// Writes only entries that differ from the defaults: opacities other than 1, a dash pattern with
// its offset, paint servers, and a stroke alignment of inside or outside. Any other alignment
// value writes nothing.
void WriteStyleExtras(JsonWriter& json, const PathStyleExtras& extras, std::int32_t strokeAlignment) {
  if (extras.fillOpacity != 1) json.member("fillOpacity", extras.fillOpacity);
  if (extras.strokeOpacity != 1) json.member("strokeOpacity", extras.strokeOpacity);
  if (!extras.dashPt.empty()) {
    json.key("dash");
    json.beginArray();
    for (double v : extras.dashPt) json.value(v);
    json.endArray();
    // The offset is shown only together with a non-empty dash array.
    json.member("dashOffset", extras.dashOffsetPt);
  }
  if (!extras.fillServer.empty()) json.member("fillServer", extras.fillServer);
  if (!extras.strokeServer.empty()) json.member("strokeServer", extras.strokeServer);
  if (strokeAlignment == kStrokeInside) json.member("strokeAlignment", "inside");
  else if (strokeAlignment == kStrokeOutside) json.member("strokeAlignment", "outside");
}

// Writes one art object and, through its children or its plug-in group arts, everything below it.
// An id that find does not know writes nothing at all.
void WriteArt(JsonWriter& json, const Document& doc, ArtId id) {
  const ArtNode* node = doc.find(id);
  if (!node) return;
  json.beginObject();
  // The id as a number; the result and resultOf members elsewhere in the dump refer to it.
  json.member("id", static_cast<long long>(node->id));
  json.member("type", TypeName(node->type));
  if (!node->name.empty()) {
    json.member("name", node->name);
  }
  // The four flags come from the userAttr bit mask, and each is always present, true or false.
  json.member("selected", (node->userAttr & kArtSelected) != 0);
  json.member("fullySelected", (node->userAttr & kArtFullySelected) != 0);
  json.member("locked", (node->userAttr & kArtLocked) != 0);
  json.member("hidden", (node->userAttr & kArtHidden) != 0);
  // Only plain paths carry a guide member.
  if (node->type == ArtType::Path) json.member("guide", node->guide);
  // What SVG files carry beyond the plug-in's own style is shown only where
  // it is not the default, so dumps of plain drawings stay as short as ever.
  if (node->opacity != 1) json.member("opacity", node->opacity);
  if (node->userSpace) {
    json.key("userSpace");
    json.beginArray();
    for (double v : *node->userSpace) json.value(v);
    json.endArray();
  }
  if (!node->keptAttributes.empty()) {
    json.key("attributes");
    json.beginObject();
    // Kept attributes are written in their container's iteration order, each as a string member.
    for (const auto& [name, value] : node->keptAttributes) json.member(name.c_str(), value);
    json.endObject();
  }
  // Style appears for paths and compound paths only.
  if (node->type == ArtType::Path || node->type == ArtType::CompoundPath) {
    json.key("style");
    json.beginObject();
    WriteColor(json, "fill", node->style.fillPaint, node->style.fillColor);
    WriteColor(json, "stroke", node->style.strokePaint, node->style.strokeColor);
    json.member("strokeWidth", node->style.strokeWidth);
    json.member("evenOdd", node->style.evenOdd != 0);
    WriteStyleExtras(json, node->styleExtras, node->strokeAlignment);
    json.endObject();
  }
  if (node->type == ArtType::Path) {
    json.member("closed", node->closed);
    json.key("segments");
    json.beginArray();
    // Each segment lists its anchor p and its in and out handles as [x, y] pairs, plus the corner
    // flag as a boolean.
    for (const AIPathSegment& s : node->segments) {
      json.beginObject();
      json.key("p");
      json.point(s.p);
      json.key("in");
      json.point(s.in);
      json.key("out");
      json.point(s.out);
      json.member("corner", s.corner != 0);
      json.endObject();
    }
    json.endArray();
  }
  // Anchor indices appear only for a partly selected path: selected but not fully, with one flag
  // per segment. Example: flags 0,1,1 on a three-segment path give [1, 2].
  if (node->type == ArtType::Path && node->anchorSelection.size() == node->segments.size() &&
      (node->userAttr & kArtSelected) && !(node->userAttr & kArtFullySelected)) {
    json.key("selectedAnchors");
    json.beginArray();
    for (std::size_t i = 0; i < node->anchorSelection.size(); ++i) {
      if (node->anchorSelection[i]) json.value(static_cast<long long>(i));
    }
    json.endArray();
  }
  if (!node->effects.empty()) {
    json.key("effects");
    json.beginArray();
    for (const EffectInstance& instance : node->effects) {
      json.beginObject();
      json.member("effect", instance.effectName);
      json.key("parameters");
      json.beginObject();
      // Each parameter keeps its kind on output: boolean, whole number or real.
      for (const auto& [key, v] : instance.parameters) {
        json.key(key.c_str());
        switch (v.kind) {
          case DictValue::Kind::Boolean:
            json.value(v.boolean);
            break;
          case DictValue::Kind::Integer:
            json.value(static_cast<long long>(v.integer));
            break;
          case DictValue::Kind::Real:
            json.value(v.real);
            break;
        }
      }
      json.endObject();
      json.endObject();
    }
    json.endArray();
    // After the instances, result names the art that EffectResultOf finds for this art, or holds
    // the string "none" when it finds none.
    json.key("result");
    const ArtId result = EffectResultOf(doc, id);
    if (result != kNoArt) json.value(static_cast<long long>(result));
    else json.value("none");
  }
  // The other direction: art that is an effect's result names its source art.
  if (node->effectResultOf != kNoArt) {
    json.member("resultOf", static_cast<long long>(node->effectResultOf));
  }
  if (!node->tags.empty()) {
    json.key("tags");
    json.beginObject();
    for (const auto& [name, text] : node->tags) {
      json.member(name.c_str(), text);
    }
    json.endObject();
  }
  if (node->clipped) json.member("clipped", true);
  if (node->userAttr & kArtIsClipMask) json.member("clipMask", true);
  if (node->type == ArtType::PluginGroup) {
    // The plug-in's data as the bytes it wrote, then what it works on and
    // what it showed.
    json.member("group", node->pluginGroup.groupName);
    // The data version as MAJOR.MINOR text; for example, 2 and 0 give "2.0".
    json.member("dataVersion", std::to_string(node->pluginGroup.dataMajor) + "." +
                                   std::to_string(node->pluginGroup.dataMinor));
    json.member("data", node->pluginGroup.data);
    json.key("editArt");
    // The edit and result arts are written as nested objects under their own keys, instead of
    // under children.
    WriteArt(json, doc, doc.editArt(id));
    json.key("resultArt");
    WriteArt(json, doc, doc.resultArt(id));
  } else if (!node->children.empty()) {
    json.key("children");
    json.beginArray();
    for (ArtId child : node->children) WriteArt(json, doc, child);
    json.endArray();
  }
  json.endObject();
}

// Rects are arrays in left, top, right, bottom order.
void WriteRect(JsonWriter& json, const AIRealRect& r) {
  json.beginArray();
  for (double v : {r.left, r.top, r.right, r.bottom}) json.value(v);
  json.endArray();
}

// Held modifier keys as names, in shift, alt, ctrl order; no keys gives [].
void WriteKeys(JsonWriter& json, std::int32_t modifiers) {
  json.beginArray();
  if (modifiers & kModifierShift) json.value("shift");
  if (modifiers & kModifierAlt) json.value("alt");
  if (modifiers & kModifierCtrl) json.value("ctrl");
  json.endArray();
}

// The active annotators' last drawings, one after the other.
void WriteAnnotation(JsonWriter& json, const UiState& ui) {
  json.beginArray();
  for (const AnnotatorRecord& annotator : ui.annotators) {
    // Inactive annotators contribute nothing here, though WriteHostState still lists them by name.
    if (!annotator.active) continue;
    for (const AnnotationOp& op : annotator.drawing) {
      json.beginObject();
      // A fill op writes its rect; every other kind writes its text and the point it is drawn at.
      if (op.kind == AnnotationOp::Kind::Fill) {
        json.key("fill");
        WriteRect(json, op.rect);
      } else {
        json.member("text", op.text);
        json.key("at");
        json.point(op.at);
      }
      // Painted is passed as 1, so an annotation colour is always an array.
      WriteColor(json, "color", 1, op.color);
      json.endObject();
    }
  }
  json.endArray();
}

// Unlike the other writers, this one writes its own two keys, dialogs and pendingDialogActions,
// into the enclosing object, so the caller gives no key first.
void WriteDialogs(JsonWriter& json, const UiState& ui) {
  json.key("dialogs");
  json.beginArray();
  for (const DialogRecord& dialog : ui.dialogs) {
    json.beginObject();
    json.member("name", dialog.name);
    json.member("ended", dialog.ended);
    json.key("view");
    // As for panels: a view that does not describe itself as JSON must not
    // break the dump.
    if (dialog.view && nlohmann::json::accept(*dialog.view)) json.raw(*dialog.view);
    else json.null();
    json.endObject();
  }
  json.endArray();
  json.key("pendingDialogActions");
  json.beginArray();
  // Queued dialog actions appear as their descriptions, in queue order.
  for (const DialogAction& action : ui.dialogActions) json.value(action.description);
  json.endArray();
}

// Two 32-bit integers as a two-element array, used for the screen size, panel position and sizes,
// icon ids and point preferences.
void IntPair(JsonWriter& json, std::int32_t a, std::int32_t b) {
  json.beginArray();
  json.value(a);
  json.value(b);
  json.endArray();
}

// Groups and items refer to each other by 1-based index: parentItem and item.group count from 1
// into menuItems and menuGroups. A parentItem of 0 means the group is placed near another group,
// named by nearGroup.
void WriteMenus(JsonWriter& json, const UiState& ui) {
  json.beginObject();
  json.key("groups");
  json.beginArray();
  for (const MenuGroupRecord& group : ui.menuGroups) {
    // Groups marked hostGroup are left out of the groups list, but items can still name them as
    // their group.
    if (group.hostGroup) continue;
    json.beginObject();
    json.member("name", group.name);
    json.member("options", group.options);
    if (group.parentItem) {
      json.member("parentItem", ui.menuItems[group.parentItem - 1].name);
    } else {
      json.member("near", group.nearGroup);
    }
    json.endObject();
  }
  json.endArray();
  json.key("items");
  json.beginArray();
  for (const MenuItemRecord& item : ui.menuItems) {
    json.beginObject();
    json.member("name", item.name);
    json.member("text", item.text);
    json.member("group", ui.menuGroups[item.group - 1].name);
    json.member("options", item.options);
    json.member("checked", item.checked);
    json.member("enabled", item.enabled);
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

// One object per registered panel, in the order of ui.panels.
void WritePanels(JsonWriter& json, const UiState& ui) {
  json.beginArray();
  for (const auto& [id, panel] : ui.panels) {
    json.beginObject();
    json.member("identifier", panel.identifier);
    json.member("title", panel.title);
    json.member("shown", panel.shown);
    json.member("inactive", panel.inactive);
    json.key("position");
    IntPair(json, panel.position.h, panel.position.v);
    json.key("size");
    IntPair(json, panel.size.h, panel.size.v);
    json.key("minSize");
    IntPair(json, panel.minSize.h, panel.minSize.v);
    // The window rect comes from windowRect and is written as integers in left, top, right, bottom
    // order.
    const AIRect rect = ui.windowRect(panel);
    json.key("window");
    json.beginArray();
    for (std::int32_t v : {rect.left, rect.top, rect.right, rect.bottom}) json.value(v);
    json.endArray();
    json.key("icons");
    IntPair(json, panel.lightIconId, panel.darkIconId);
    json.key("flyout");
    const auto menu = ui.flyoutMenus.find(panel.flyout);
    // A flyout id of 0, or one with no record, gives null. Otherwise the items are listed, a
    // separator with only its id and separator true.
    if (panel.flyout == 0 || menu == ui.flyoutMenus.end()) {
      json.null();
    } else {
      json.beginArray();
      for (const FlyoutItemRecord& item : menu->second.items) {
        json.beginObject();
        json.member("id", static_cast<long long>(item.id));
        if (item.separator) {
          json.member("separator", true);
        } else {
          json.member("text", item.text);
          json.member("enabled", item.enabled);
        }
        json.endObject();
      }
      json.endArray();
    }
    if (panel.shown && panel.viewCallbacks) {
      // A view that cannot describe itself, or whose text is not JSON, must
      // not break the whole dump.
      const std::optional<std::string> view = DescribeView(panel);
      json.key("view");
      if (view && nlohmann::json::accept(*view)) json.raw(*view);
      else json.null();
    }
    json.endObject();
  }
  json.endArray();
}

// Each stored preference appears with its two-part key and a value whose JSON type follows the
// stored type: integer, real, boolean, string, or a point as an [h, v] pair.
void WritePreferences(JsonWriter& json, const PreferenceStore& store) {
  json.beginArray();
  for (const auto& [key, value] : store.values()) {
    json.beginObject();
    json.member("prefix", key.first);
    json.member("suffix", key.second);
    json.key("value");
    if (const auto* i = std::get_if<std::int32_t>(&value)) json.value(*i);
    else if (const auto* r = std::get_if<double>(&value)) json.value(*r);
    else if (const auto* b = std::get_if<bool>(&value)) json.value(*b);
    else if (const auto* t = std::get_if<std::string>(&value)) json.value(*t);
    else if (const auto* p = std::get_if<AIPoint>(&value)) IntPair(json, p->h, p->v);
    json.endObject();
  }
  json.endArray();
}

// Writes its members straight into the enclosing top-level object, after document.
void WriteHostState(JsonWriter& json, const Host& host) {
  const UiState& ui = host.ui();
  json.key("profileFolder");
  // An unset profile folder is null rather than an empty string.
  if (host.profileFolder().empty()) json.null();
  else json.value(host.profileFolder().string());
  json.key("keys");
  WriteKeys(json, ui.modifiers);
  json.key("screen");
  IntPair(json, ui.screenWidthPx, ui.screenHeightPx);
  json.member("panelScale", ui.panelScale);
  json.member("cursor", static_cast<long long>(ui.cursorId));
  // press is an object holding the press point and the keys held then while the button is down,
  // and null otherwise.
  json.key("press");
  if (host.pressed()) {
    json.beginObject();
    json.key("at");
    json.point(host.pressPoint());
    json.key("keys");
    WriteKeys(json, host.pressModifiers());
    json.endObject();
  } else {
    json.null();
  }
  json.key("menus");
  WriteMenus(json, ui);
  json.key("panels");
  WritePanels(json, ui);
  json.key("annotators");
  json.beginArray();
  for (const AnnotatorRecord& annotator : ui.annotators) {
    json.beginObject();
    json.member("name", annotator.name);
    json.member("active", annotator.active);
    json.endObject();
  }
  json.endArray();
  json.key("annotation");
  WriteAnnotation(json, ui);
  json.key("tools");
  json.beginArray();
  for (const ToolRecord& tool : ui.tools) {
    json.beginObject();
    json.member("number", static_cast<int>(tool.number));
    json.member("name", tool.name);
    json.member("title", tool.title);
    json.member("tooltip", tool.tooltip);
    json.key("icons");
    json.beginArray();
    json.value(static_cast<int>(tool.lightIconId));
    json.value(static_cast<int>(tool.darkIconId));
    json.endArray();
    json.member("options", static_cast<int>(tool.options));
    json.member("groupTool", static_cast<int>(tool.groupTool));
    json.member("setTool", static_cast<int>(tool.setTool));
    // A tool is marked selected when its handle equals the host's selected tool handle.
    json.member("selected", ui.selectedTool == ui.handleOf(tool));
    json.endObject();
  }
  json.endArray();
  WriteDialogs(json, ui);
  json.key("preferences");
  WritePreferences(json, host.preferences());
  json.key("pendingAnswers");
  json.beginArray();
  for (const PreparedAnswer& answer : ui.answers) {
    json.beginObject();
    json.member("text", answer.text);
    json.member("quoted", answer.quoted);
    json.member("remember", answer.remember);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

// Builds the whole dump: one top-level object with document, the host-state members, undoText,
// redoText and log, in that order.
std::string DumpJson(const Host& host) {
  JsonWriter json;
  json.beginObject();
  json.key("document");
  // Without an open document the document member is null, and the rest is still written.
  if (const Document* doc = host.document()) {
    json.beginObject();
    json.member("width", doc->width());
    json.member("height", doc->height());
    json.member("rulerUnits", static_cast<int>(doc->rulerUnits()));
    json.key("artboard");
    // The artboard, page and printable area come from the document setup helpers, each as a rect
    // array.
    WriteRect(json, ArtboardRect(*doc));
    json.key("page");
    WriteRect(json, PageRect(*doc));
    json.key("printableArea");
    WriteRect(json, PrintableArea(*doc));
    json.key("patterns");
    json.beginArray();
    for (const PatternSwatch& pattern : doc->setup().patterns) {
      json.beginObject();
      json.member("name", pattern.name);
      json.key("art");
      json.beginArray();
      // A swatch without its own art document lists an empty art array.
      if (pattern.art) {
        const Document& art = *pattern.art;
        // Pattern art is the children of the first layer's group in the swatch's own document,
        // written with that document so that ids resolve in it; front() needs that document to
        // have a layer.
        if (const ArtNode* group = art.find(art.layers().front().group)) {
          for (ArtId child : group->children) WriteArt(json, art, child);
        }
      }
      json.endArray();
      json.endObject();
    }
    json.endArray();
    json.key("patternEditing");
    // patternEditing is the index of the swatch being edited, or null.
    if (doc->setup().editingPattern) json.value(static_cast<long long>(*doc->setup().editingPattern));
    else json.null();
    json.key("view");
    json.beginObject();
    // The number of invalidations the host counted, and the last invalidated rect or null when
    // there is none.
    json.member("invalidations", static_cast<long long>(host.invalidations().count));
    json.key("lastInvalidated");
    if (host.invalidations().last) WriteRect(json, *host.invalidations().last);
    else json.null();
    json.endObject();
    json.key("layers");
    json.beginArray();
    for (const Layer& layer : doc->layers()) {
      json.beginObject();
      json.member("name", layer.name);
      json.key("art");
      json.beginArray();
      // A layer whose group id is not found lists an empty art array.
      if (const ArtNode* group = doc->find(layer.group)) {
        for (ArtId child : group->children) WriteArt(json, *doc, child);
      }
      json.endArray();
      json.endObject();
    }
    json.endArray();
    json.endObject();
  } else {
    json.null();
  }
  WriteHostState(json, host);
  json.member("undoText", host.undoText());
  json.member("redoText", host.redoText());
  json.key("log");
  json.beginArray();
  for (const std::string& line : host.log()) json.value(line);
  json.endArray();
  json.endObject();
  std::string text = json.take();
  // The text ends with a newline after the closing brace.
  text += '\n';
  return text;
}

}  // namespace quillhost
