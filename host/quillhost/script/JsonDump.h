// The JSON dump of the host's state that scripts write with `dump`: the art
// tree with every path's segments at full double precision ("%.17g",
// locale independent), the undo and redo texts, and the host log. Tests and
// users read it; its shape is documented in docs/scripts.md.
#pragma once

#include <string>

#include "core/Host.h"

namespace quillhost {

std::string DumpJson(const Host& host);

}  // namespace quillhost
