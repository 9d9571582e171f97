// Feeds arbitrary bytes to the SVG importer. Whatever the input, the import
// must end in a document or an error (never both, never a crash), and a
// document must hold only finite coordinates and export again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quillhost::SvgImportResult result = quillhost::ImportSvg(text);
  Require(result.document.has_value() != result.error.has_value());
  if (!result.document) return 0;
  const quillhost::Document& doc = *result.document;
  for (const quillhost::ArtId id : doc.allArt()) {
    const quillhost::ArtNode* node = doc.find(id);
    Require(node != nullptr);
    Require(node->segments.size() <= quillhost::kSvgMaxPathSegments);
    for (const AIPathSegment& s : node->segments) {
      for (const double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) Require(std::isfinite(v));
    }
    Require(std::isfinite(node->style.strokeWidth));
    Require(node->opacity >= 0 && node->opacity <= 1);
    Require(node->styleExtras.fillOpacity >= 0 && node->styleExtras.fillOpacity <= 1);
    Require(node->styleExtras.strokeOpacity >= 0 && node->styleExtras.strokeOpacity <= 1);
    for (const double dash : node->styleExtras.dashPt) Require(std::isfinite(dash) && dash >= 0);
    Require(std::isfinite(node->styleExtras.dashOffsetPt));
  }
  // What was read can be written and read back.
  const quillhost::SvgImportResult again = quillhost::ImportSvg(quillhost::ExportSvg(doc));
  Require(again.document.has_value());
  return 0;
}
