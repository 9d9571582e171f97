/*
 * Keeps the plug-in group kinds the plug-in registered and recomputes the document's live group
 * objects. UpdateChanged walks the document's art in reverse order, picks the group objects that
 * NeedsUpdate selects, and passes each to UpdateOne. UpdateOne resolves the object's kind by name
 * and sends "AI Notify Edits" and then "AI Update" with a revert point set. Kinds are named to the
 * plug-in by Handle, which index turns back into a position in kinds_.
 */
#include "core/GroupService.h"

#include <algorithm>
#include <cstdint>

#include "QMCodes.h"
#include "QMMessages.h"
#include "core/Host.h"

namespace quillhost {

// Index 0 becomes handle 1, so a null handle never names a kind.
AIPluginGroupHandle GroupService::Handle(std::size_t index) {
  return reinterpret_cast<AIPluginGroupHandle>(static_cast<std::uintptr_t>(index + 1));
}

std::optional<std::size_t> GroupService::index(AIPluginGroupHandle entry) const {
  const auto value = reinterpret_cast<std::uintptr_t>(entry);
  // Null and anything past the last kind are rejected: with two kinds, handles 1 and 2 give
  // indexes 0 and 1, and handle 3 gives nullopt.
  if (value == 0 || value > kinds_.size()) return std::nullopt;
  return static_cast<std::size_t>(value - 1);
}

std::optional<std::size_t> GroupService::find(const std::string& name) const {
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    const std::string& n = kinds_[i].name;
    std::string trimmed = n;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // The first match wins, so a name such as "Wave  " also answers to "Wave", and a display name
    // can match an earlier kind before its own.
    if (n == name || trimmed == name || kinds_[i].displayName == name) return i;
  }
  return std::nullopt;
}

namespace {

// True for an object the plug-in marked dirty, for any object when there is no starting document,
// for one that is new or was no group before, for one whose group data changed, and for one whose
// edit art is missing or differs from the start.
bool NeedsUpdate(const Document& doc, const Document* before, const ArtNode& group) {
  if (group.pluginGroup.dirty || !before) return true;
  const ArtNode* old = before->find(group.id);
  if (!old || old->type != ArtType::PluginGroup) return true;
  if (!(old->pluginGroup == group.pluginGroup)) return true;
  const ArtId edit = doc.editArt(group.id);
  return edit == kNoArt || !doc.sameSubtree(*before, edit);
}

}  // namespace

ASErr GroupService::UpdateOne(Host& host, ArtId group) {
  Document* doc = host.document();
  if (!doc) return qm::kNoDocumentErr;
  const ArtNode* node = doc->find(group);
  if (!node || node->type != ArtType::PluginGroup) return qm::kBadArtErr;
  // Cleared even when no kind is found, so an object of an unknown kind is not picked again by the
  // next change.
  doc->edit(group)->pluginGroup.dirty = false;
  const auto kind = host.groups().find(node->pluginGroup.groupName);
  if (!kind) return qm::kNoErr;  // a kind nobody offers: its result stays as saved
  AIPluginGroupMessage m{};
  m.entry = Handle(*kind);
  m.art = ToHandle(group);
  host.setRevertPoint(*doc);
  ASErr err = host.sendTyped(kCallerAIPluginGroup, "AI Notify Edits", m);
  // "AI Update" follows only when "AI Notify Edits" succeeded or went unhandled.
  if (err == qm::kNoErr || err == qm::kUnhandledMsgErr) {
    // Refilled because the plug-in may have written into the record during the first message.
    m.entry = Handle(*kind);
    m.art = ToHandle(group);
    err = host.sendTyped(kCallerAIPluginGroup, "AI Update", m);
  }
  host.clearRevertPoint();
  // The messages may have replaced the document or removed the object, so both are checked again
  // before the dirty flag set during the update is cleared.
  if (Document* after = host.document(); after && after->exists(group)) after->edit(group)->pluginGroup.dirty = false;
  // A plug-in that ignores the message counts as success.
  return err == qm::kUnhandledMsgErr ? qm::kNoErr : err;
}

void GroupService::UpdateChanged(Host& host, const Document* before) {
  Document* doc = host.document();
  if (!doc) return;
  // Inner objects first, so that an outer one is built from their results.
  std::vector<ArtId> all = doc->allArt();
  std::reverse(all.begin(), all.end());
  std::vector<ArtId> pending;
  for (ArtId id : all) {
    const ArtNode* node = doc->find(id);
    if (node && node->type == ArtType::PluginGroup && NeedsUpdate(*doc, before, *node)) pending.push_back(id);
  }
  for (ArtId id : pending) {
    // An earlier update may have closed the document or deleted this object.
    if (!host.document() || !host.document()->exists(id)) continue;
    if (const ASErr err = UpdateOne(host, id); err != qm::kNoErr) {
      host.appendLog("live group " + std::to_string(id) + ": update failed with code " + std::to_string(err));
    }
  }
}

}  // namespace quillhost
