#include "script/JsonDump.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/EffectService.h"
#include "core/Numbers.h"
#include "core/PanelViews.h"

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
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool good = length > 0 && i + length <= s.size();
    for (std::size_t k = 1; good && k < length; ++k) good = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
    if (good && length > 1) {
      // Reject overlong forms, surrogates and values above U+10FFFF.
      unsigned long code = c & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      static constexpr unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
      good = code >= kMin[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    }
    if (good) {
      out.append(s, i, length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

// A small writer: numbers must be "%.17g"-exact and locale independent,
// which general-purpose JSON libraries do not promise.
class JsonWriter {
 public:
  std::string take() { return std::move(out_); }

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  void key(const char* name) {
    separate();
    newline();
    string(name);
    out_ += ": ";
    afterKey_ = true;
  }
  void value(double v) {
    item();
    out_ += std::isfinite(v) ? FormatExact(v) : "null";
  }
  void value(long long v) {
    item();
    out_ += std::to_string(v);
  }
  void value(int v) { value(static_cast<long long>(v)); }
  void value(bool v) {
    item();
    out_ += v ? "true" : "false";
  }
  void value(const std::string& v) {
    item();
    string(v);
  }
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
  void open(char c) {
    item();
    out_ += c;
    ++depth_;
    first_ = true;
  }
  void close(char c) {
    --depth_;
    if (!first_) newline();
    out_ += c;
    first_ = false;
  }
  void item() {
    if (afterKey_) {
      afterKey_ = false;
      first_ = false;
      return;
    }
    separate();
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

  std::string out_;
  int depth_ = 0;
  bool first_ = true;
  bool afterKey_ = false;
};

const char* TypeName(ArtType type) {
  switch (type) {
    case ArtType::Group: return "group";
    case ArtType::LayerGroup: return "layer group";
    case ArtType::Path: return "path";
    case ArtType::CompoundPath: return "compound path";
    case ArtType::TextFrame: return "text frame";
    case ArtType::TextPath: return "text path";
    case ArtType::Mystery: return "mystery path";
  }
  return "unknown";
}

void WriteColor(JsonWriter& json, const char* name, AIBoolean painted, const AIRGBColor& color) {
  json.key(name);
  if (!painted) {
    json.value("none");
    return;
  }
  json.beginArray();
  json.value(color.red);
  json.value(color.green);
  json.value(color.blue);
  json.endArray();
}

void WriteArt(JsonWriter& json, const Document& doc, ArtId id) {
  const ArtNode* node = doc.find(id);
  if (!node) return;
  json.beginObject();
  json.key("id");
  json.value(static_cast<long long>(node->id));
  json.key("type");
  json.value(TypeName(node->type));
  if (!node->name.empty()) {
    json.key("name");
    json.value(node->name);
  }
  json.key("selected");
  json.value((node->userAttr & kArtSelected) != 0);
  json.key("fullySelected");
  json.value((node->userAttr & kArtFullySelected) != 0);
  json.key("locked");
  json.value((node->userAttr & kArtLocked) != 0);
  json.key("hidden");
  json.value((node->userAttr & kArtHidden) != 0);
  if (node->type == ArtType::Path || node->type == ArtType::CompoundPath) {
    json.key("style");
    json.beginObject();
    WriteColor(json, "fill", node->style.fillPaint, node->style.fillColor);
    WriteColor(json, "stroke", node->style.strokePaint, node->style.strokeColor);
    json.key("strokeWidth");
    json.value(node->style.strokeWidth);
    json.key("evenOdd");
    json.value(node->style.evenOdd != 0);
    json.endObject();
  }
  if (node->type == ArtType::Path) {
    json.key("closed");
    json.value(node->closed);
    json.key("segments");
    json.beginArray();
    for (const AIPathSegment& s : node->segments) {
      json.beginObject();
      json.key("p");
      json.point(s.p);
      json.key("in");
      json.point(s.in);
      json.key("out");
      json.point(s.out);
      json.key("corner");
      json.value(s.corner != 0);
      json.endObject();
    }
    json.endArray();
  }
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
      json.key("effect");
      json.value(instance.effectName);
      json.key("parameters");
      json.beginObject();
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
    json.key("result");
    const ArtId result = EffectResultOf(doc, id);
    if (result != kNoArt) json.value(static_cast<long long>(result));
    else json.value("none");
  }
  if (node->effectResultOf != kNoArt) {
    json.key("resultOf");
    json.value(static_cast<long long>(node->effectResultOf));
  }
  if (!node->tags.empty()) {
    json.key("tags");
    json.beginObject();
    for (const auto& [name, text] : node->tags) {
      json.key(name.c_str());
      json.value(text);
    }
    json.endObject();
  }
  if (!node->children.empty()) {
    json.key("children");
    json.beginArray();
    for (ArtId child : node->children) WriteArt(json, doc, child);
    json.endArray();
  }
  json.endObject();
}

void WriteRect(JsonWriter& json, const AIRealRect& r) {
  json.beginArray();
  for (double v : {r.left, r.top, r.right, r.bottom}) json.value(v);
  json.endArray();
}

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
    if (!annotator.active) continue;
    for (const AnnotationOp& op : annotator.drawing) {
      json.beginObject();
      if (op.kind == AnnotationOp::Kind::Fill) {
        json.key("fill");
        WriteRect(json, op.rect);
      } else {
        json.key("text");
        json.value(op.text);
        json.key("at");
        json.point(op.at);
      }
      WriteColor(json, "color", 1, op.color);
      json.endObject();
    }
  }
  json.endArray();
}

void WriteDialogs(JsonWriter& json, const UiState& ui) {
  json.key("dialogs");
  json.beginArray();
  for (const DialogRecord& dialog : ui.dialogs) {
    json.beginObject();
    json.key("name");
    json.value(dialog.name);
    json.key("ended");
    json.value(dialog.ended);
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
  for (const DialogAction& action : ui.dialogActions) json.value(action.description);
  json.endArray();
}

void IntPair(JsonWriter& json, std::int32_t a, std::int32_t b) {
  json.beginArray();
  json.value(a);
  json.value(b);
  json.endArray();
}

void WriteMenus(JsonWriter& json, const UiState& ui) {
  json.beginObject();
  json.key("groups");
  json.beginArray();
  for (const MenuGroupRecord& group : ui.menuGroups) {
    if (group.hostGroup) continue;
    json.beginObject();
    json.key("name");
    json.value(group.name);
    json.key("options");
    json.value(group.options);
    if (group.parentItem) {
      json.key("parentItem");
      json.value(ui.menuItems[group.parentItem - 1].name);
    } else {
      json.key("near");
      json.value(group.nearGroup);
    }
    json.endObject();
  }
  json.endArray();
  json.key("items");
  json.beginArray();
  for (const MenuItemRecord& item : ui.menuItems) {
    json.beginObject();
    json.key("name");
    json.value(item.name);
    json.key("text");
    json.value(item.text);
    json.key("group");
    json.value(ui.menuGroups[item.group - 1].name);
    json.key("options");
    json.value(item.options);
    json.key("checked");
    json.value(item.checked);
    json.key("enabled");
    json.value(item.enabled);
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

void WritePanels(JsonWriter& json, const UiState& ui) {
  json.beginArray();
  for (const auto& [id, panel] : ui.panels) {
    json.beginObject();
    json.key("identifier");
    json.value(panel.identifier);
    json.key("title");
    json.value(panel.title);
    json.key("shown");
    json.value(panel.shown);
    json.key("inactive");
    json.value(panel.inactive);
    json.key("position");
    IntPair(json, panel.position.h, panel.position.v);
    json.key("size");
    IntPair(json, panel.size.h, panel.size.v);
    json.key("minSize");
    IntPair(json, panel.minSize.h, panel.minSize.v);
    const AIRect rect = ui.windowRect(panel);
    json.key("window");
    json.beginArray();
    for (std::int32_t v : {rect.left, rect.top, rect.right, rect.bottom}) json.value(v);
    json.endArray();
    json.key("icons");
    IntPair(json, panel.lightIconId, panel.darkIconId);
    json.key("flyout");
    const auto menu = ui.flyoutMenus.find(panel.flyout);
    if (panel.flyout == 0 || menu == ui.flyoutMenus.end()) {
      json.null();
    } else {
      json.beginArray();
      for (const FlyoutItemRecord& item : menu->second.items) {
        json.beginObject();
        json.key("id");
        json.value(static_cast<long long>(item.id));
        if (item.separator) {
          json.key("separator");
          json.value(true);
        } else {
          json.key("text");
          json.value(item.text);
          json.key("enabled");
          json.value(item.enabled);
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

void WritePreferences(JsonWriter& json, const PreferenceStore& store) {
  json.beginArray();
  for (const auto& [key, value] : store.values()) {
    json.beginObject();
    json.key("prefix");
    json.value(key.first);
    json.key("suffix");
    json.value(key.second);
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

void WriteHostState(JsonWriter& json, const Host& host) {
  const UiState& ui = host.ui();
  json.key("profileFolder");
  if (host.profileFolder().empty()) json.null();
  else json.value(host.profileFolder().string());
  json.key("keys");
  WriteKeys(json, ui.modifiers);
  json.key("screen");
  IntPair(json, ui.screenWidthPx, ui.screenHeightPx);
  json.key("panelScale");
  json.value(ui.panelScale);
  json.key("cursor");
  json.value(static_cast<long long>(ui.cursorId));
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
    json.key("name");
    json.value(annotator.name);
    json.key("active");
    json.value(annotator.active);
    json.endObject();
  }
  json.endArray();
  json.key("annotation");
  WriteAnnotation(json, ui);
  json.key("tools");
  json.beginArray();
  for (const ToolRecord& tool : ui.tools) {
    json.beginObject();
    json.key("number");
    json.value(static_cast<int>(tool.number));
    json.key("name");
    json.value(tool.name);
    json.key("title");
    json.value(tool.title);
    json.key("tooltip");
    json.value(tool.tooltip);
    json.key("icons");
    json.beginArray();
    json.value(static_cast<int>(tool.lightIconId));
    json.value(static_cast<int>(tool.darkIconId));
    json.endArray();
    json.key("options");
    json.value(static_cast<int>(tool.options));
    json.key("groupTool");
    json.value(static_cast<int>(tool.groupTool));
    json.key("setTool");
    json.value(static_cast<int>(tool.setTool));
    json.key("selected");
    json.value(ui.selectedTool == ui.handleOf(tool));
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
    json.key("text");
    json.value(answer.text);
    json.key("quoted");
    json.value(answer.quoted);
    json.key("remember");
    json.value(answer.remember);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

std::string DumpJson(const Host& host) {
  JsonWriter json;
  json.beginObject();
  json.key("document");
  if (const Document* doc = host.document()) {
    json.beginObject();
    json.key("width");
    json.value(doc->width());
    json.key("height");
    json.value(doc->height());
    json.key("rulerUnits");
    json.value(static_cast<int>(doc->rulerUnits()));
    json.key("view");
    json.beginObject();
    json.key("invalidations");
    json.value(static_cast<long long>(host.invalidations().count));
    json.key("lastInvalidated");
    if (host.invalidations().last) WriteRect(json, *host.invalidations().last);
    else json.null();
    json.endObject();
    json.key("layers");
    json.beginArray();
    for (const Layer& layer : doc->layers()) {
      json.beginObject();
      json.key("name");
      json.value(layer.name);
      json.key("art");
      json.beginArray();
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
  json.key("undoText");
  json.value(host.undoText());
  json.key("redoText");
  json.value(host.redoText());
  json.key("log");
  json.beginArray();
  for (const std::string& line : host.log()) json.value(line);
  json.endArray();
  json.endObject();
  std::string text = json.take();
  text += '\n';
  return text;
}

}  // namespace quillhost
