// Live effects in saved files: an art's effect instances and tags, and the
// mark of a result group, ride along as attributes of a private namespace
// ("qmfx:"), so that a saved document reopens with its instances, its seeds
// and what they drew. Other programs show the drawn result and ignore the
// rest.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/Document.h"

namespace quillhost {

inline constexpr char kEffectNamespacePrefix[] = "qmfx:";
inline constexpr char kEffectNamespaceUri[] = "urn:quillmorph3:effects";

// The attributes to write for `node` (none for art without effects, tags or
// result mark); the namespace declaration comes first when there are any.
std::vector<std::pair<std::string, std::string>> EffectAttributes(const Document& doc, const ArtNode& node);

// Moves the private attributes the importer kept into the art: instances,
// tags, and the result mark (a result group names the art just below it).
// What cannot be read is dropped with a warning text each.
void RestoreEffects(Document& doc, std::vector<std::string>& warnings);

}  // namespace quillhost
