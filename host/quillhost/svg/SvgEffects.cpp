/*
 * Turns an art's live effect instances, tags and result mark into private "qmfx:" attributes for
 * export, and turns the importer's kept copies of them back into art state. Instances become a
 * JSON array of name and parameters, with each value tagged by its kind; tags become a JSON
 * object; the mark becomes "1". RestoreEffects needs the whole art tree in place: it resolves a
 * mark to the sibling just below the marked art, then clears marks whose source has no instances.
 */
#include "svg/SvgEffects.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace quillhost {

namespace {

constexpr char kEffectsAttribute[] = "qmfx:effects";
constexpr char kTagsAttribute[] = "qmfx:tags";
constexpr char kResultAttribute[] = "qmfx:result";

// {"b": true} | {"i": 3} | {"r": 7.2}: the kind travels with the value.
nlohmann::json ValueJson(const DictValue& v) {
  switch (v.kind) {
    case DictValue::Kind::Boolean:
      return {{"b", v.boolean}};
    case DictValue::Kind::Integer:
      return {{"i", v.integer}};
    case DictValue::Kind::Real:
      break;
  }
  return {{"r", v.real}};
}

std::optional<DictValue> ValueFrom(const nlohmann::json& j) {
  // Exactly one key is allowed, so {"b":true,"i":1} is refused; a single unknown key falls through
  // every branch to nullopt.
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  DictValue v;
  if (auto b = j.find("b"); b != j.end() && b->is_boolean()) {
    v.kind = DictValue::Kind::Boolean;
    v.boolean = b->get<bool>();
    return v;
  }
  if (auto i = j.find("i"); i != j.end() && i->is_number_integer()) {
    const auto n = i->get<long long>();
    // Out-of-range integers are refused rather than truncated: 3000000000 gives nullopt.
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    v.kind = DictValue::Kind::Integer;
    v.integer = static_cast<std::int32_t>(n);
    return v;
  }
  // is_number also accepts integers, so {"r": 7} reads as the real 7.0.
  if (auto r = j.find("r"); r != j.end() && r->is_number()) {
    v.kind = DictValue::Kind::Real;
    v.real = r->get<double>();
    if (!std::isfinite(v.real)) return std::nullopt;
    return v;
  }
  return std::nullopt;
}

std::optional<std::vector<EffectInstance>> InstancesFrom(const std::string& text) {
  // Exceptions are off: malformed text yields a discarded value, which is not an array, so the
  // result is nullopt.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<EffectInstance> out;
  for (const auto& item : j) {
    // One bad item refuses the whole list; partial instance lists are never returned.
    if (!item.is_object() || !item.contains("effect") || !item["effect"].is_string()) return std::nullopt;
    EffectInstance instance;
    instance.effectName = item["effect"].get<std::string>();
    // Parameters are optional; an item without them gets an empty map.
    if (item.contains("parameters")) {
      if (!item["parameters"].is_object()) return std::nullopt;
      for (const auto& [key, value] : item["parameters"].items()) {
        auto v = ValueFrom(value);
        if (!v) return std::nullopt;
        instance.parameters[key] = *v;
      }
    }
    out.push_back(std::move(instance));
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> EffectAttributes(const Document& doc, const ArtNode& node) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!node.effects.empty()) {
    nlohmann::json instances = nlohmann::json::array();
    for (const EffectInstance& instance : node.effects) {
      nlohmann::json parameters = nlohmann::json::object();
      for (const auto& [key, value] : instance.parameters) parameters[key] = ValueJson(value);
      instances.push_back({{"effect", instance.effectName}, {"parameters", parameters}});
    }
    out.emplace_back(kEffectsAttribute, instances.dump());
  }
  if (!node.tags.empty()) out.emplace_back(kTagsAttribute, nlohmann::json(node.tags).dump());
  // The mark is written only while its source art still exists in the document.
  if (node.effectResultOf != kNoArt && doc.exists(node.effectResultOf)) out.emplace_back(kResultAttribute, "1");
  // The namespace declaration leads so the prefixed attributes after it are bound.
  if (!out.empty()) out.insert(out.begin(), {"xmlns:qmfx", kEffectNamespaceUri});
  return out;
}

void RestoreEffects(Document& doc, std::vector<std::string>& warnings) {
  for (ArtId id : doc.allArt()) {
    const ArtNode* found = doc.find(id);
    // Art with no private attribute and no declaration is skipped and left unedited.
    const bool ours = std::any_of(found->keptAttributes.begin(), found->keptAttributes.end(), [](const auto& a) {
      return a.first.rfind(kEffectNamespacePrefix, 0) == 0 || a.first == "xmlns:qmfx";
    });
    if (!ours) continue;
    ArtNode* node = doc.edit(id);
    std::vector<std::pair<std::string, std::string>> kept;
    for (auto& [name, value] : node->keptAttributes) {
      // The declaration is dropped; EffectAttributes adds it again on export when needed.
      if (name == "xmlns:qmfx") continue;
      if (name == kEffectsAttribute) {
        // If the text cannot be read, the node's existing effects are left unchanged.
        if (auto instances = InstancesFrom(value)) node->effects = std::move(*instances);
        else warnings.push_back("unreadable live effects dropped from art " + std::to_string(id));
      } else if (name == kTagsAttribute) {
        const nlohmann::json j = nlohmann::json::parse(value, nullptr, false);
        bool good = j.is_object();
        if (good) {
          for (const auto& [key, text] : j.items()) {
            // A non-string value marks the object bad, but its string-valued tags are still
            // stored; only one warning is given.
            if (!text.is_string()) good = false;
            else node->tags[key] = text.get<std::string>();
          }
        }
        if (!good) warnings.push_back("unreadable tags dropped from art " + std::to_string(id));
      } else if (name == kResultAttribute) {
        // The result group stands right above its source.
        const ArtNode* parent = doc.find(node->parent);
        ArtId below = kNoArt;
        if (parent) {
          const auto it = std::find(parent->children.begin(), parent->children.end(), id);
          // With children [a, b] and id b, below is a; for the first child or an id that is not
          // found, no mark is set.
          if (it != parent->children.begin() && it != parent->children.end()) below = *(it - 1);
        }
        node = doc.edit(id);
        if (below != kNoArt) node->effectResultOf = below;
      } else {
        // Unrecognised attributes, "qmfx:" ones included, stay kept and are written back
        // unchanged.
        kept.emplace_back(std::move(name), std::move(value));
      }
    }
    node = doc.edit(id);
    node->keptAttributes = std::move(kept);
  }
  // A result mark whose source has no instances marks nothing.
  for (ArtId id : doc.allArt()) {
    const ArtNode* n = doc.find(id);
    if (n->effectResultOf == kNoArt) continue;
    const ArtNode* source = doc.find(n->effectResultOf);
    // A missing source clears the mark as well.
    if (!source || source->effects.empty()) doc.edit(id)->effectResultOf = kNoArt;
  }
}

}  // namespace quillhost
