// Live group suites: plug-in groups, the group suite's clipping flag and the
// blend style suite's opacity.
#include <cmath>
#include <cstring>

#include "QMGroupSuites.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;
using suite::FindArt;

// ---- AI Plugin Group

ASErr AddAIPluginGroup(SPPluginRef, const char* name, const AIAddPluginGroupData* data, int32_t options,
                       AIPluginGroupHandle* entry) {
  // Registers a new plug-in group kind with the host's group service and returns a handle to it. A
  // missing name, an empty name, null data, a null entry pointer or a name that is already
  // registered gives kBadParameterErr, and nothing is added.
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!name || !*name || !data || !entry) return qm::kBadParameterErr;
  GroupService& groups = host->groups();
  // Linear scan by exact name, so two kinds can never share a name and lookups by name further
  // down find at most one match.
  for (const PluginGroupRecord& kind : groups.kinds())
    if (kind.name == name) return qm::kBadParameterErr;
  // A null description is stored as an empty string. The version numbers and the options word are
  // copied from the caller.
  groups.kinds().push_back(
      PluginGroupRecord{name, data->description ? data->description : "", "", data->major, data->minor, options});
  *entry = GroupService::Handle(groups.kinds().size() - 1);
  return qm::kNoErr;
}

// Resolves a handle back to its record through the group service's index(). Returns null if there
// is no host or the handle is not known. The pointer goes into the kinds vector, so a later
// push_back in AddAIPluginGroup can invalidate it; do not keep it across calls.
PluginGroupRecord* Kind(AIPluginGroupHandle entry) {
  Host* host = Host::Current();
  if (!host) return nullptr;
  const auto index = host->groups().index(entry);
  return index ? &host->groups().kinds()[*index] : nullptr;
}

// The display name is copied, so the caller's buffer need not outlive the call.
ASErr SetAIPluginGroupDisplayName(AIPluginGroupHandle entry, const char* displayName) {
  PluginGroupRecord* kind = Kind(entry);
  if (!kind || !displayName) return qm::kBadParameterErr;
  kind->displayName = displayName;
  return qm::kNoErr;
}

// The returned pointer is the stored std::string's own buffer. It stays valid only while that
// record is neither changed nor moved by the kinds vector growing.
ASErr GetAIPluginGroupName(AIPluginGroupHandle entry, const char** name) {
  PluginGroupRecord* kind = Kind(entry);
  if (!kind || !name) return qm::kBadParameterErr;
  *name = kind->name.c_str();
  return qm::kNoErr;
}

// Creates plug-in group art of this kind in the current document, placed by paintOrder relative to
// prep. A non-null prep must exist in the document, otherwise kBadArtErr. The document is checked
// before the kind, so a missing document reports its own error first.
ASErr NewPluginArt(AIPluginGroupHandle entry, int16_t paintOrder, AIArtHandle prep, AIArtHandle* art) {
  ASErr err = qm::kNoErr;
  Document* doc = CurrentDocument(err);
  if (!doc) return err;
  PluginGroupRecord* kind = Kind(entry);
  if (!kind || !art) return qm::kBadParameterErr;
  if (prep && !doc->exists(ToArtId(prep))) return qm::kBadArtErr;
  const auto id = doc->newPluginGroup(kind->name, paintOrder, ToArtId(prep));
  // newPluginGroup gives back no id when it refuses the placement. That case is reported as a bad
  // parameter.
  if (!id) return qm::kBadParameterErr;
  // New plug-in art always starts dirty.
  doc->edit(*id)->pluginGroup.dirty = true;
  *art = ToHandle(*id);
  return qm::kNoErr;
}

// The live group a handle names; kWrongArtTypeErr for other art.
const ArtNode* FindGroup(AIArtHandle art, ASErr& err, Document** doc) {
  const ArtNode* node = FindArt(art, err, doc);
  if (node && node->type != ArtType::PluginGroup) {
    err = qm::kWrongArtTypeErr;
    return nullptr;
  }
  return node;
}

// Maps the art back to its kind through the group name stored on the art. If no kind with that
// name is registered, *entry becomes nullptr and the call still returns kNoErr.
ASErr GetPluginArtPluginGroup(AIArtHandle art, AIPluginGroupHandle* entry) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!entry) return qm::kBadParameterErr;
  const auto index = Host::Current()->groups().find(node->pluginGroup.groupName);
  *entry = index ? GroupService::Handle(*index) : nullptr;
  return qm::kNoErr;
}

// The edit-art id comes from the document. The handle is whatever ToHandle makes of the id the
// document returns.
ASErr GetPluginArtEditArt(AIArtHandle art, AIArtHandle* editArt) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!editArt) return qm::kBadParameterErr;
  *editArt = ToHandle(doc->editArt(node->id));
  return qm::kNoErr;
}

ASErr GetPluginArtResultArt(AIArtHandle art, AIArtHandle* resultArt) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!resultArt) return qm::kBadParameterErr;
  *resultArt = ToHandle(doc->resultArt(node->id));
  return qm::kNoErr;
}

// Reads the data version stored on this art, not the version the kind was registered with. Both
// out pointers are required.
ASErr GetPluginArtVersion(AIArtHandle art, int32_t* major, int32_t* minor) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!major || !minor) return qm::kBadParameterErr;
  *major = node->pluginGroup.dataMajor;
  *minor = node->pluginGroup.dataMinor;
  return qm::kNoErr;
}

ASErr SetPluginArtVersion(AIArtHandle art, int32_t major, int32_t minor) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  // Writes only when the version differs, so an unchanged version does not count as an edit.
  if (node->pluginGroup.dataMajor != major || node->pluginGroup.dataMinor != minor) {
    ArtNode* edited = doc->edit(node->id);
    edited->pluginGroup.dataMajor = major;
    edited->pluginGroup.dataMinor = minor;
  }
  return qm::kNoErr;
}

// The largest data an object may hold.
constexpr std::size_t kMaxGroupData = 1u << 20;

// Reports the byte length of the art's opaque data blob.
ASErr GetPluginArtDataCount(AIArtHandle art, size_t* count) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!count) return qm::kBadParameterErr;
  *count = node->pluginGroup.data.size();
  return qm::kNoErr;
}

// Growing pads the blob with zero bytes and shrinking truncates it. Counts above kMaxGroupData (1
// << 20 = 1048576 bytes) are refused. An equal count makes no edit.
ASErr SetPluginArtDataCount(AIArtHandle art, size_t count) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (count > kMaxGroupData) return qm::kBadParameterErr;
  if (node->pluginGroup.data.size() != count) doc->edit(node->id)->pluginGroup.data.resize(count, '\0');
  return qm::kNoErr;
}

// Checks index first and then compares count with the bytes left, so index + count is never formed
// and cannot overflow. With size 10, index 8 and count 3: 3 > 2, so the range is refused. With
// index 10 and count 0 it is accepted.
bool RangeFits(const std::string& data, size_t index, size_t count) {
  return index <= data.size() && count <= data.size() - index;
}

// Copies count bytes starting at index out of the blob. A null buffer is accepted only when count
// is 0, and an out-of-range request fails before anything is copied.
ASErr GetPluginArtDataRange(AIArtHandle art, void* data, size_t index, size_t count) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if ((!data && count) || !RangeFits(node->pluginGroup.data, index, count)) return qm::kBadParameterErr;
  if (count) std::memcpy(data, node->pluginGroup.data.data() + index, count);
  return qm::kNoErr;
}

// Overwrites bytes inside the current blob and never grows it: to write past the end, call
// SetPluginArtDataCount first. The bytes are compared before writing, so identical data makes no
// edit.
ASErr SetPluginArtDataRange(AIArtHandle art, const void* data, size_t index, size_t count) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if ((!data && count) || !RangeFits(node->pluginGroup.data, index, count)) return qm::kBadParameterErr;
  const std::string bytes(static_cast<const char*>(data), count);
  if (node->pluginGroup.data.compare(index, count, bytes) != 0) {
    doc->edit(node->id)->pluginGroup.data.replace(index, count, bytes);
  }
  return qm::kNoErr;
}

// Sets the dirty flag only when it is clear, so repeated marks make a single edit.
ASErr MarkPluginArtDirty(AIArtHandle art) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindGroup(art, err, &doc);
  if (!node) return err;
  if (!node->pluginGroup.dirty) doc->edit(node->id)->pluginGroup.dirty = true;
  return qm::kNoErr;
}

// ---- AI Group

const ArtNode* FindPlainGroup(AIArtHandle art, ASErr& err, Document** doc) {
  // Accepts only ArtType::Group. Plug-in groups and every other type get kWrongArtTypeErr, even
  // though they can also hold children.
  const ArtNode* node = FindArt(art, err, doc);
  if (node && node->type != ArtType::Group) {
    err = qm::kWrongArtTypeErr;
    return nullptr;
  }
  return node;
}

// Reports the clipped flag of a plain group as 1 or 0.
ASErr GetGroupClipped(AIArtHandle group, AIBoolean* clipped) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindPlainGroup(group, err, &doc);
  if (!node) return err;
  if (!clipped) return qm::kBadParameterErr;
  *clipped = node->clipped ? 1 : 0;
  return qm::kNoErr;
}

ASErr SetGroupClipped(AIArtHandle group, AIBoolean clipped) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindPlainGroup(group, err, &doc);
  if (!node) return err;
  // Any nonzero AIBoolean counts as true. The node is edited only when the flag actually changes.
  if (node->clipped != (clipped != 0)) doc->edit(node->id)->clipped = clipped != 0;
  return qm::kNoErr;
}

// ---- AI Blend Style

AIReal GetOpacity(AIArtHandle art) {
  // Has no error return. A handle that does not resolve reads as fully opaque (1.0), and any art
  // type is accepted.
  ASErr err = qm::kNoErr;
  const ArtNode* node = FindArt(art, err);
  return node ? node->opacity : 1.0;
}

// Sets opacity on any art type. NaN, infinities and values outside [0, 1] are refused. An equal
// value makes no edit.
ASErr SetOpacity(AIArtHandle art, AIReal opacity) {
  ASErr err = qm::kNoErr;
  Document* doc = nullptr;
  const ArtNode* node = FindArt(art, err, &doc);
  if (!node) return err;
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1) return qm::kBadParameterErr;
  if (node->opacity != opacity) doc->edit(node->id)->opacity = opacity;
  return qm::kNoErr;
}

}  // namespace

// Each table is a function-local static built on first use. The order of the entries must match
// the field order of the suite struct, because aggregate initialization assigns by position.
const AIPluginGroupSuite& PluginGroupSuiteTable() {
  static const AIPluginGroupSuite table = {
      AddAIPluginGroup,      SetAIPluginGroupDisplayName, GetAIPluginGroupName,  NewPluginArt,
      GetPluginArtPluginGroup, GetPluginArtEditArt,       GetPluginArtResultArt, GetPluginArtVersion,
      SetPluginArtVersion,   GetPluginArtDataCount,       SetPluginArtDataCount, GetPluginArtDataRange,
      SetPluginArtDataRange, MarkPluginArtDirty};
  return table;
}

const AIGroupSuite& GroupSuiteTable() {
  static const AIGroupSuite table = {GetGroupClipped, SetGroupClipped};
  return table;
}

const AIBlendStyleSuite& BlendStyleSuiteTable() {
  static const AIBlendStyleSuite table = {GetOpacity, SetOpacity};
  return table;
}

}  // namespace quillhost
