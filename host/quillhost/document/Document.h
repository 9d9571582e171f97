// The reference host's in-memory document: an art tree of layers, groups,
// paths and compound paths, with styles, user attributes and a selection
// kept as attribute bits. Coordinates are artwork coordinates in points with
// the y axis pointing up.
//
// Art is named by ArtId, stable for the art's lifetime and across undo and
// redo, so the handles the plug-in holds stay meaningful after a revert.
// Nodes are shared between snapshots and copied on first write, which makes
// a snapshot (for undo) cost one map copy, not a deep copy of every path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QMTypes.h"
#include "document/EffectData.h"

namespace quillhost {

using ArtId = std::uint64_t;
constexpr ArtId kNoArt = 0;

// Host art kinds, with the host's numeric values.
enum class ArtType : std::int16_t {
  Group = kGroupArt,
  Path = kPathArt,
  CompoundPath = kCompoundPathArt,
  TextFrame = kTextFrameArt,
  TextPath = kTextPathArt,
  Mystery = kMysteryPathArt,
  // A live group of a plug-in: children[0] is its edit art, children[1] its
  // result art (both plain groups, made with it and removed with it).
  PluginGroup = 7,
  // The top-level group of a layer. Reported to the plug-in as a group.
  LayerGroup = 100,
};

// The parts of a path's style that the plug-in interface's AIPathStyle does
// not hold: the opacity of the fill and of the stroke (0 transparent to 1
// opaque) and the stroke's dashes (lengths in points, alternately drawn and
// skipped; empty for a solid line).
struct PathStyleExtras {
  double fillOpacity = 1;
  double strokeOpacity = 1;
  std::vector<double> dashPt;
  double dashOffsetPt = 0;
  // Paint by reference (a gradient or pattern kept with the drawing's
  // definitions): the SVG paint text, e.g. "url(#g) red". Empty for paint by
  // colour; the colour in AIPathStyle is then the fallback.
  std::string fillServer;
  std::string strokeServer;
  bool operator==(const PathStyleExtras&) const = default;
};

// What a live group object keeps beyond its two art groups: the name of the
// plug-in group it belongs to (its kind), the version and bytes of the
// plug-in's own data, and whether its result must be recomputed.
struct PluginGroupState {
  std::string groupName;
  std::int32_t dataMajor = 0;
  std::int32_t dataMinor = 0;
  std::string data;
  bool dirty = false;
  bool operator==(const PluginGroupState&) const = default;
};

struct ArtNode {
  ArtId id = kNoArt;
  ArtType type = ArtType::Path;
  ArtId parent = kNoArt;
  std::vector<ArtId> children;  // paint order, back to front
  // Paths only.
  std::vector<AIPathSegment> segments;
  bool closed = false;
  AIPathStyle style{};
  // Where a path's stroke lies: kStrokeCentered, kStrokeInside or
  // kStrokeOutside (the paint style suite's values).
  std::int32_t strokeAlignment = 0;
  std::int32_t userAttr = 0;  // kArtSelected, kArtLocked, kArtHidden, kArtFullySelected
  // Paths only: a guide (a construction line); files and dumps keep it.
  bool guide = false;
  // Paths whose anchors were selected one by one: one entry per anchor
  // (an index beyond it is not selected). Empty: every anchor of a selected
  // path is.
  std::vector<std::uint8_t> anchorSelection;
  std::string name;            // SVG id, kept for round trips
  // Blend opacity of the art as a whole (a group is composed first, then
  // faded), 0 transparent to 1 opaque.
  double opacity = 1;
  // Paths and compound paths: the style beyond `style`.
  PathStyleExtras styleExtras;
  // Attributes the host does not edit that ride along with the art (class,
  // data-*, aria-*, role, clip-path, mask, filter ...), as they came.
  std::vector<std::pair<std::string, std::string>> keptAttributes;
  // For art whose references (paint servers, clip paths, masks, filters)
  // were made in its own SVG user space: that space in artwork coordinates,
  // as the matrix {a, b, c, d, tx, ty} (x' = a x + c y + tx,
  // y' = b x + d y + ty). A transform of the art is applied to it too, so
  // what the references draw moves with the art.
  std::optional<std::array<double, 6>> userSpace;
  // Live effects applied to this art, in order; the art is then hidden and
  // its appearance is the group whose effectResultOf names it.
  std::vector<EffectInstance> effects;
  // The result group of the source art named here; kNoArt for other art.
  ArtId effectResultOf = kNoArt;
  // Named string tags kept with the art (the random effects' seed).
  std::map<std::string, std::string> tags;
  // Live groups only.
  PluginGroupState pluginGroup;
  // Groups: a clipping group shows its other children only inside its
  // children whose userAttr has kArtIsClipMask.
  bool clipped = false;
};

// What a drawing defines for its art to refer to (gradients, patterns, clip
// paths, masks, filters, symbols ...), kept as the file said it and written
// back unchanged, with the namespace declarations it may use.
struct KeptDefinitions {
  std::vector<std::pair<std::string, std::string>> namespaces;  // e.g. xmlns:xlink
  std::string text;                                             // XML elements
  bool operator==(const KeptDefinitions&) const = default;
};

// A default path style: black fill, no stroke, width 1, miter join limit 4.
AIPathStyle DefaultPathStyle();

class Document;

// A pattern swatch: its name and its art, kept in a document of its own
// (under that document's layer group); no art until the plug-in sets it.
struct PatternSwatch {
  std::string name;
  std::shared_ptr<const Document> art;
  bool operator==(const PatternSwatch&) const = default;
};

// How the drawing is laid out beyond its art: the artboard (the page when
// none was set), the pattern swatches and the one being edited in the
// pattern editing mode.
struct DocumentSetup {
  std::optional<AIRealRect> artboard;
  std::vector<PatternSwatch> patterns;
  std::optional<std::size_t> editingPattern;
};

struct Layer {
  std::string name;
  ArtId group = kNoArt;  // the layer's top-level group
};

// The whole state of one document, copyable as a value (cheaply: nodes are
// shared until written).
class Document {
 public:
  // A new document holds one layer, "Layer 1", whose group is empty.
  Document(double widthPt = 612, double heightPt = 792);

  double width() const { return width_; }
  double height() const { return height_; }
  std::int16_t rulerUnits() const { return rulerUnits_; }
  void setRulerUnits(std::int16_t units) { rulerUnits_ = units; }
  // Artboard and pattern swatches (document/DocumentSetup.h).
  DocumentSetup& setup() { return setup_; }
  const DocumentSetup& setup() const { return setup_; }

  const std::vector<Layer>& layers() const { return layers_; }
  const KeptDefinitions& keptDefinitions() const { return definitions_; }
  void setKeptDefinitions(KeptDefinitions definitions) { definitions_ = std::move(definitions); }
  int currentLayer() const { return currentLayer_; }
  // Appends a layer and makes it current; returns its group.
  ArtId addLayer(const std::string& name);

  bool exists(ArtId id) const;
  // Read access; nullptr when the art does not exist.
  const ArtNode* find(ArtId id) const;
  // Write access: copies the node first if a snapshot shares it.
  ArtNode* edit(ArtId id);

  // Creates art of `type` relative to `prep` in paint order (kPlaceAbove,
  // kPlaceBelow, kPlaceInsideOnTop, kPlaceInsideOnBottom; prep kNoArt with an
  // inside order means the current layer's group). Nullopt when prep does not
  // exist or cannot hold children.
  std::optional<ArtId> newArt(ArtType type, int paintOrder, ArtId prep);
  // Creates a live group object with its empty edit and result art, bound
  // to the plug-in group `groupName`, placed as newArt places art.
  std::optional<ArtId> newPluginGroup(const std::string& groupName, int paintOrder, ArtId prep);
  // The edit or result art of a live group; kNoArt for other art.
  ArtId editArt(ArtId pluginGroup) const;
  ArtId resultArt(ArtId pluginGroup) const;
  // The live group whose edit art holds `id` (at any depth), or kNoArt.
  ArtId pluginGroupEditing(ArtId id) const;
  // True for the edit or result art of a live group: it lives and dies with it.
  bool isPluginGroupArt(ArtId id) const;

  // Removes art and all its descendants. False when it does not exist, is a
  // layer group or is the edit or result art of a live group.
  bool dispose(ArtId id);
  // Moves existing art relative to prep, as newArt places new art.
  bool reorder(ArtId id, int paintOrder, ArtId prep);
  // A copy of art and its descendants (new ids, everything else the same)
  // placed relative to prep. Nullopt when the art does not exist, is a layer
  // group, or the place cannot hold it.
  std::optional<ArtId> duplicate(ArtId id, int paintOrder, ArtId prep);

  // Top-level art of all layers, in paint order (back to front, layer by layer).
  std::vector<ArtId> topLevelArt() const;
  // Every art below the layer groups, depth first in paint order.
  std::vector<ArtId> allArt() const;
  // Art whose userAttr has kArtSelected, depth first in paint order.
  std::vector<ArtId> selectedArt() const;

  // Bounds of the anchors and direction points of the art and its descendants
  // (top is the largest y); nullopt for art without segments.
  std::optional<AIRealRect> bounds(ArtId id) const;

  // True when both hold the same layers, art and settings (shared nodes are
  // not compared deeply).
  bool sameContent(const Document& other) const;
  // True when art `id` and everything below it are the same here and in
  // `other` (false when either lacks it).
  bool sameSubtree(const Document& other, ArtId id) const;
  // Becomes `snapshot` but keeps ids handed out since then reserved, so a
  // handle to art that the restore removed never names new art later.
  void restoreFrom(const Document& snapshot);

 private:
  // The history trims the versions of long paths only it still holds.
  friend class UndoHistory;

  double width_;
  double height_;
  std::int16_t rulerUnits_ = kPointsUnits;
  std::vector<Layer> layers_;
  int currentLayer_ = 0;
  ArtId nextId_ = 1;
  std::map<ArtId, std::shared_ptr<ArtNode>> nodes_;
  KeptDefinitions definitions_;
  DocumentSetup setup_;

  struct Placement {
    ArtId parent = kNoArt;
    std::size_t index = 0;
  };
  std::optional<Placement> placement(ArtType type, int paintOrder, ArtId prep) const;
  ArtId createNode(ArtType type, ArtId parent);
  void collect(ArtId id, std::vector<ArtId>& out) const;
  ArtId copySubtree(ArtId id, ArtId parent);
  bool isWithin(ArtId id, ArtId ancestor) const;
  int layerOf(ArtId id) const;
};

// A copy of `node` with every member but its segments, which stay empty.
ArtNode CopyWithoutSegments(const ArtNode& node);

// Whether art of `child` type may be placed inside art of `parent` type.
bool CanContain(ArtType parent, ArtType child);

}  // namespace quillhost
