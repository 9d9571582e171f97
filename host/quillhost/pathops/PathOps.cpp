#include "pathops/PathOps.h"

#include "QMCodes.h"

namespace quillhost {

ASErr ExpandArt(Document&, ArtId, std::int32_t, std::int32_t) { return qm::kNotImplementedErr; }

}  // namespace quillhost
