// The host's live plug-in groups: the kinds the plug-in registered and the
// recomputation of group objects. After every outermost change the host
// sends "AI Notify Edits" and "AI Update" to each object whose edit art or
// data changed since the change began, that is new, or that the plug-in
// marked dirty; the results land in the same undo step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QMGroupSuites.h"
#include "document/Document.h"

namespace quillhost {

class Host;

struct PluginGroupRecord {
  std::string name;
  std::string description;
  std::string displayName;
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t options = 0;
};

class GroupService {
 public:
  std::vector<PluginGroupRecord>& kinds() { return kinds_; }
  const std::vector<PluginGroupRecord>& kinds() const { return kinds_; }
  // Handles are index + 1; nullopt for unknown ones.
  static AIPluginGroupHandle Handle(std::size_t index);
  std::optional<std::size_t> index(AIPluginGroupHandle entry) const;
  // By registered name, by the name without its trailing blank, or by
  // display name.
  std::optional<std::size_t> find(const std::string& name) const;
  void forgetRegistrations() { kinds_.clear(); }

  // Sends the messages for every object that needs them (see above);
  // `before` is the document as the change began (nullptr: every object).
  // The first failure is logged and the remaining objects still update.
  static void UpdateChanged(Host& host, const Document* before);
  // Sends the two messages for one object. The plug-in's revert of its
  // changes during the update reverts to the state before that update.
  static ASErr UpdateOne(Host& host, ArtId group);

 private:
  std::vector<PluginGroupRecord> kinds_;
};

}  // namespace quillhost
