/*
 * Keeps a document's art as a tree of nodes held in a table from id to a shared node, with one
 * root LayerGroup node per layer; each node lists its children from back to front. Copying a
 * Document shares every node, so edit gives the writer its own copy of any node still shared with
 * a snapshot before a change is made, while find only reads. placement turns a paint order and a
 * reference art into a parent and an index, which newArt, newPluginGroup, reorder and duplicate
 * then use. sameContent and sameSubtree compare with a snapshot and skip the deep compare for
 * nodes still shared; restoreFrom rolls back to a snapshot.
 */
#include "document/Document.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace quillhost {

namespace {

bool SamePoint(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// Doubles are compared exactly, so two anchors that differ by any rounding count as different.
bool SameSegment(const AIPathSegment& a, const AIPathSegment& b) {
  return SamePoint(a.p, b.p) && SamePoint(a.in, b.in) && SamePoint(a.out, b.out) && a.corner == b.corner;
}

bool SameColor(const AIRGBColor& a, const AIRGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool SameStyle(const AIPathStyle& a, const AIPathStyle& b) {
  return a.fillPaint == b.fillPaint && a.strokePaint == b.strokePaint && SameColor(a.fillColor, b.fillColor) &&
         SameColor(a.strokeColor, b.strokeColor) && a.strokeWidth == b.strokeWidth && a.cap == b.cap &&
         a.join == b.join && a.miterLimit == b.miterLimit && a.evenOdd == b.evenOdd;
}

// Every field takes part, children by their ids and order; segments are compared one by one, and
// paths with different segment counts differ.
bool SameNode(const ArtNode& a, const ArtNode& b) {
  return a.id == b.id && a.type == b.type && a.parent == b.parent && a.children == b.children &&
         a.closed == b.closed && a.userAttr == b.userAttr && a.name == b.name && SameStyle(a.style, b.style) &&
         a.opacity == b.opacity && a.styleExtras == b.styleExtras && a.keptAttributes == b.keptAttributes &&
         a.userSpace == b.userSpace && a.effects == b.effects && a.effectResultOf == b.effectResultOf &&
         a.tags == b.tags && a.anchorSelection == b.anchorSelection &&
         a.pluginGroup == b.pluginGroup && a.clipped == b.clipped && a.guide == b.guide &&
         std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(), SameSegment);
}

}  // namespace

// createNode gives every new node these values: fill paint 1 in black, stroke paint 0, and a
// stroke of width 1 with butt caps, miter joins, miter limit 4 and evenOdd 0.
AIPathStyle DefaultPathStyle() {
  AIPathStyle style{};
  style.fillPaint = 1;
  style.fillColor = {0, 0, 0};
  style.strokePaint = 0;
  style.strokeColor = {0, 0, 0};
  style.strokeWidth = 1;
  style.cap = kButtCap;
  style.join = kMiterJoin;
  style.miterLimit = 4;
  style.evenOdd = 0;
  return style;
}

// A layer group is never a child, since layers are only roots.
bool CanContain(ArtType parent, ArtType child) {
  if (child == ArtType::LayerGroup) return false;
  switch (parent) {
    case ArtType::LayerGroup:
    case ArtType::Group:
      return true;
    // A live group's two art groups are made with it; nothing else goes in.
    case ArtType::PluginGroup:
      return false;
    // A compound path and a text path are made of plain paths.
    case ArtType::CompoundPath:
    case ArtType::TextPath:
      return child == ArtType::Path;
    default:
      return false;
  }
}

// Every document starts with one layer, which is also the current one.
Document::Document(double widthPt, double heightPt) : width_(widthPt), height_(heightPt) { addLayer("Layer 1"); }

// Ids only grow. The new node is registered here but not yet linked into its parent's children,
// which is left to the caller.
ArtId Document::createNode(ArtType type, ArtId parent) {
  auto node = std::make_shared<ArtNode>();
  node->id = nextId_++;
  node->type = type;
  node->parent = parent;
  node->style = DefaultPathStyle();
  nodes_[node->id] = node;
  return node->id;
}

ArtId Document::addLayer(const std::string& name) {
  const ArtId group = createNode(ArtType::LayerGroup, kNoArt);
  layers_.push_back(Layer{name, group});
  // A new layer is appended after the others and becomes the current one.
  currentLayer_ = static_cast<int>(layers_.size()) - 1;
  return group;
}

bool Document::exists(ArtId id) const { return nodes_.count(id) != 0; }

const ArtNode* Document::find(ArtId id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

ArtNode* Document::edit(ArtId id) {
  auto it = nodes_.find(id);
  if (it == nodes_.end()) return nullptr;
  // A snapshot still shares this node: give this document its own copy,
  // with room to grow, since a path written once in a message sequence is
  // often appended to again (a drawing tool's click adds at its end).
  if (it->second.use_count() > 1) {
    const std::vector<AIPathSegment>& from = it->second->segments;
    auto copy = std::make_shared<ArtNode>(CopyWithoutSegments(*it->second));
    copy->segments.reserve(from.size() + from.size() / 8);
    copy->segments.assign(from.begin(), from.end());
    it->second = std::move(copy);
  }
  return it->second.get();
}

// The copy has every field of node except its segments, and node ends up with the same segments it
// had before.
ArtNode CopyWithoutSegments(const ArtNode& node) {
  // The segments are set aside for the copy and put back right after (also
  // when the copy throws), so a long path is not copied just to be dropped.
  ArtNode& source = const_cast<ArtNode&>(node);
  struct PutBack {
    ArtNode& node;
    std::vector<AIPathSegment> segments;
    ~PutBack() { node.segments = std::move(segments); }
  } aside{source, std::move(source.segments)};
  // A moved-from vector is valid but unspecified, so it is cleared to make sure the copy's
  // segments are empty.
  source.segments.clear();
  return ArtNode(source);
}

bool Document::isWithin(ArtId id, ArtId ancestor) const {
  // id counts as within itself.
  for (const ArtNode* node = find(id); node; node = find(node->parent)) {
    if (node->id == ancestor) return true;
  }
  return false;
}

int Document::layerOf(ArtId id) const {
  const ArtNode* node = find(id);
  while (node && node->parent != kNoArt) node = find(node->parent);
  if (!node) return -1;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].group == node->id) return static_cast<int>(i);
  }
  return -1;
}

// A prep of kNoArt means no reference art; a prep that names nothing fails.
std::optional<Document::Placement> Document::placement(ArtType type, int paintOrder, ArtId prep) const {
  const ArtNode* ref = nullptr;
  if (prep != kNoArt) {
    ref = find(prep);
    if (!ref) return std::nullopt;
  }
  auto inside = [&](const ArtNode& parent, bool onTop) -> std::optional<Placement> {
    if (!CanContain(parent.type, type)) return std::nullopt;
    return Placement{parent.id, onTop ? parent.children.size() : 0};
  };
  switch (paintOrder) {
    case kPlaceAbove:
    case kPlaceBelow: {
      if (!ref || ref->parent == kNoArt) return std::nullopt;
      const ArtNode* parent = find(ref->parent);
      if (!parent || !CanContain(parent->type, type)) return std::nullopt;
      // Children run back to front, so "above" is one past prep: with prep at index 2, kPlaceAbove
      // inserts at 3, and kPlaceBelow inserts at 2 and pushes prep to 3.
      auto at = std::find(parent->children.begin(), parent->children.end(), prep);
      std::size_t index = static_cast<std::size_t>(at - parent->children.begin());
      return Placement{parent->id, paintOrder == kPlaceAbove ? index + 1 : index};
    }
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom: {
      // Without prep, the art goes inside the current layer's group.
      if (!ref) ref = find(layers_[currentLayer_].group);
      return inside(*ref, paintOrder == kPlaceInsideOnTop);
    }
    case kPlaceAboveAll:
    case kPlaceBelowAll: {
      // Front or back of the layer that holds prep (the current one without prep).
      const int layer = ref ? layerOf(prep) : currentLayer_;
      if (layer < 0) return std::nullopt;
      return inside(*find(layers_[layer].group), paintOrder == kPlaceAboveAll);
    }
    default:
      return std::nullopt;
  }
}

std::optional<ArtId> Document::newArt(ArtType type, int paintOrder, ArtId prep) {
  // Layers are made only by addLayer.
  if (type == ArtType::LayerGroup) return std::nullopt;
  auto place = placement(type, paintOrder, prep);
  if (!place) return std::nullopt;
  const ArtId id = createNode(type, place->parent);
  // edit is used rather than find, so a parent still shared with a snapshot is copied before its
  // children change.
  auto& children = edit(place->parent)->children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(place->index), id);
  return id;
}

// CanContain refuses any child of a plug-in group, so its two groups are made directly here: the
// edit group is child 0 and the result group is child 1.
std::optional<ArtId> Document::newPluginGroup(const std::string& groupName, int paintOrder, ArtId prep) {
  auto place = placement(ArtType::PluginGroup, paintOrder, prep);
  if (!place) return std::nullopt;
  const ArtId id = createNode(ArtType::PluginGroup, place->parent);
  auto& children = edit(place->parent)->children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(place->index), id);
  const ArtId editGroup = createNode(ArtType::Group, id);
  const ArtId resultGroup = createNode(ArtType::Group, id);
  ArtNode* group = edit(id);
  group->children = {editGroup, resultGroup};
  group->pluginGroup.groupName = groupName;
  return id;
}

ArtId Document::editArt(ArtId pluginGroup) const {
  const ArtNode* node = find(pluginGroup);
  // Anything other than a plug-in group with exactly its two children gives kNoArt.
  if (!node || node->type != ArtType::PluginGroup || node->children.size() != 2) return kNoArt;
  return node->children[0];
}

ArtId Document::resultArt(ArtId pluginGroup) const {
  const ArtNode* node = find(pluginGroup);
  if (!node || node->type != ArtType::PluginGroup || node->children.size() != 2) return kNoArt;
  return node->children[1];
}

// The walk goes up from id, id included; the first node that is its plug-in group's edit group
// gives that plug-in group. Art under the result group gives kNoArt.
ArtId Document::pluginGroupEditing(ArtId id) const {
  for (const ArtNode* node = find(id); node; node = find(node->parent)) {
    const ArtNode* parent = find(node->parent);
    if (parent && parent->type == ArtType::PluginGroup && editArt(parent->id) == node->id) return parent->id;
  }
  return kNoArt;
}

// This is true only for the edit and result groups themselves, which dispose and reorder refuse to
// touch.
bool Document::isPluginGroupArt(ArtId id) const {
  const ArtNode* node = find(id);
  if (!node) return false;
  const ArtNode* parent = find(node->parent);
  return parent && parent->type == ArtType::PluginGroup;
}

bool Document::dispose(ArtId id) {
  const ArtNode* node = find(id);
  if (!node || node->type == ArtType::LayerGroup || isPluginGroupArt(id)) return false;
  // The whole subtree goes; its ids are gathered before the link to the parent is cut.
  std::vector<ArtId> doomed;
  collect(id, doomed);
  auto& siblings = edit(node->parent)->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
  for (ArtId gone : doomed) nodes_.erase(gone);
  return true;
}

bool Document::reorder(ArtId id, int paintOrder, ArtId prep) {
  const ArtNode* node = find(id);
  if (!node || node->type == ArtType::LayerGroup || isPluginGroupArt(id)) return false;
  // Art cannot be placed relative to itself or inside its own descendants.
  if (prep != kNoArt && isWithin(prep, id)) return false;
  const ArtType type = node->type;
  const ArtId oldParent = node->parent;
  auto& oldSiblings = edit(oldParent)->children;
  const auto oldAt = std::find(oldSiblings.begin(), oldSiblings.end(), id);
  const std::ptrdiff_t oldIndex = oldAt - oldSiblings.begin();
  // The node is taken out first, so placement sees the siblings without it. Example: moving the
  // node at index 0 above its sibling at index 2 finds that sibling at 1 and inserts at 2.
  oldSiblings.erase(oldAt);
  auto place = placement(type, paintOrder, prep);
  // On failure the node goes back at its old index, which leaves the tree as it was.
  if (!place) {
    auto& back = edit(oldParent)->children;
    back.insert(back.begin() + oldIndex, id);
    return false;
  }
  auto& children = edit(place->parent)->children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(place->index), id);
  // The node is moved, not copied, so it keeps its id.
  edit(id)->parent = place->parent;
  return true;
}

ArtId Document::copySubtree(ArtId id, ArtId parent) {
  // Copies every field, segments included, gives the copy a fresh id, and rebuilds its children as
  // copies of the source's children, in order.
  auto copy = std::make_shared<ArtNode>(*find(id));
  copy->id = nextId_++;
  copy->parent = parent;
  copy->children.clear();
  nodes_[copy->id] = copy;
  const std::vector<ArtId> children = find(id)->children;
  for (ArtId child : children) {
    const ArtId childCopy = copySubtree(child, copy->id);
    edit(copy->id)->children.push_back(childCopy);
  }
  return copy->id;
}

std::optional<ArtId> Document::duplicate(ArtId id, int paintOrder, ArtId prep) {
  const ArtNode* node = find(id);
  if (!node || node->type == ArtType::LayerGroup) return std::nullopt;
  if (prep != kNoArt && !exists(prep)) return std::nullopt;
  auto place = placement(node->type, paintOrder, prep);
  if (!place) return std::nullopt;
  // The copy is built before it is linked in, so its place was computed on the tree without it.
  const ArtId copy = copySubtree(id, place->parent);
  auto& children = edit(place->parent)->children;
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(place->index), copy);
  return copy;
}

void Document::collect(ArtId id, std::vector<ArtId>& out) const {
  const ArtNode* node = find(id);
  if (!node) return;
  out.push_back(id);
  for (ArtId child : node->children) collect(child, out);
}

// Layers come in order, and each layer's children come back to front.
std::vector<ArtId> Document::topLevelArt() const {
  std::vector<ArtId> out;
  for (const Layer& layer : layers_) {
    const ArtNode* group = find(layer.group);
    out.insert(out.end(), group->children.begin(), group->children.end());
  }
  return out;
}

std::vector<ArtId> Document::allArt() const {
  std::vector<ArtId> out;
  // The walk is depth first, with each node before its children.
  for (ArtId top : topLevelArt()) collect(top, out);
  return out;
}

std::vector<ArtId> Document::selectedArt() const {
  std::vector<ArtId> out;
  for (ArtId id : allArt()) {
    // Art is found from the layers down, so the selection bit counts only on art reachable from a
    // layer.
    if (find(id)->userAttr & kArtSelected) out.push_back(id);
  }
  return out;
}

std::optional<AIRealRect> Document::bounds(ArtId id) const {
  std::vector<ArtId> all;
  collect(id, all);
  // A live group shows its result art; its edit art counts only when asked
  // about from within.
  if (pluginGroupEditing(id) == kNoArt) {
    // When id is outside any edit art, every node inside some edit art is dropped, so a live
    // group's bounds are those of its result art alone.
    std::erase_if(all, [&](ArtId each) { return pluginGroupEditing(each) != kNoArt; });
  }
  std::optional<AIRealRect> box;
  auto add = [&](const AIRealPoint& p) {
    if (!box) {
      box = AIRealRect{p.h, p.v, p.h, p.v};
      return;
    }
    box->left = std::min(box->left, p.h);
    box->right = std::max(box->right, p.h);
    // The vertical axis grows upward here: top is the largest v and bottom the smallest.
    box->top = std::max(box->top, p.v);
    box->bottom = std::min(box->bottom, p.v);
  };
  // Control points count as well as anchors, so the box can be larger than the curve; a subtree
  // with no segments gives nullopt.
  for (ArtId each : all) {
    for (const AIPathSegment& s : find(each)->segments) {
      add(s.p);
      add(s.in);
      add(s.out);
    }
  }
  return box;
}

namespace {

bool SameSetup(const DocumentSetup& a, const DocumentSetup& b) {
  // Artboards match when both are absent or when all four edges are equal.
  const bool sameArtboard = a.artboard.has_value() == b.artboard.has_value() &&
                            (!a.artboard || (a.artboard->left == b.artboard->left && a.artboard->top == b.artboard->top &&
                                             a.artboard->right == b.artboard->right &&
                                             a.artboard->bottom == b.artboard->bottom));
  return sameArtboard && a.patterns == b.patterns && a.editingPattern == b.editingPattern;
}

}  // namespace

bool Document::sameContent(const Document& other) const {
  // The cheap checks come first: sizes, units, definitions, setup, the current layer, and the
  // counts of layers and nodes.
  if (width_ != other.width_ || height_ != other.height_ || rulerUnits_ != other.rulerUnits_ ||
      !(definitions_ == other.definitions_) ||
      !SameSetup(setup_, other.setup_) ||
      currentLayer_ != other.currentLayer_ || layers_.size() != other.layers_.size() ||
      nodes_.size() != other.nodes_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name != other.layers_[i].name || layers_[i].group != other.layers_[i].group) return false;
  }
  // Both tables are walked in step, so any difference in their ids fails; equal counts make the
  // two walks end together.
  for (auto a = nodes_.begin(), b = other.nodes_.begin(); a != nodes_.end(); ++a, ++b) {
    if (a->first != b->first) return false;
    // A node still shared with the other document is equal without a deep compare.
    if (a->second != b->second && !SameNode(*a->second, *b->second)) return false;
  }
  return true;
}

bool Document::sameSubtree(const Document& other, ArtId id) const {
  const auto a = nodes_.find(id);
  const auto b = other.nodes_.find(id);
  // Art that is missing from either document counts as different.
  if (a == nodes_.end() || b == other.nodes_.end()) return false;
  if (a->second == b->second) {
    // A shared node may still have children that were written since.
    for (ArtId child : a->second->children)
      if (!sameSubtree(other, child)) return false;
    return true;
  }
  if (!SameNode(*a->second, *b->second)) return false;
  for (ArtId child : a->second->children)
    if (!sameSubtree(other, child)) return false;
  return true;
}

void Document::restoreFrom(const Document& snapshot) {
  // Example: with nextId_ at 40 and the snapshot's at 30, ids go on from 40 after the restore, so
  // no id handed out before the restore is handed out again.
  const ArtId next = std::max(nextId_, snapshot.nextId_);
  *this = snapshot;
  nextId_ = next;
}

}  // namespace quillhost
