// Feeds arbitrary paths and records to Blow on a path of the reference host:
// NaN, infinities, huge outlines, tiny spacings, negative sizes, rates far
// outside 0 to 1. Whatever the input: a failure leaves the path and its
// style as they were, a blown path holds finite points only and stays
// within the anchor limit, and every working block is given back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzBytes.h"
#include "QMCodes.h"
#include "core/Host.h"
#include "effects/blow/Blow.h"
#include "hostapi/HostSuites.h"

namespace {

using fuzzing::Bytes;

template <class Suite>
void Take(quillhost::Host& host, const char* name, std::int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  if (host.basicSuite()->AcquireSuite(name, version, &table) != qm::kNoErr) std::abort();
  slot = static_cast<const Suite*>(table);
}

quillhost::Host& SharedHost() {
  static quillhost::Host* host = [] {
    auto* made = new quillhost::Host;
    made->newDocument();
    qm::CurrentBasicSuite() = made->basicSuite();
    qm::HostSuites& s = qm::Suites();
    Take(*made, kAIArtSuite, kAIArtSuiteVersion, s.art);
    Take(*made, kAIPathSuite, kAIPathSuiteVersion, s.path);
    Take(*made, kAIPathStyleSuite, kAIPathStyleSuiteVersion, s.pathStyle);
    Take(*made, kSPBlocksSuite, kSPBlocksSuiteVersion, s.blocks);
    Take(*made, kAIRealBezierSuite, kAIRealBezierSuiteVersion, s.realBezier);
    Take(*made, kAIRandomSuite, kAIRandomSuiteVersion, s.random);
    Take(*made, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, s.matchingArt);
    Take(*made, kAIMdMemorySuite, kAIMdMemorySuiteVersion, s.mdMemory);
    return made;
  }();
  return *host;
}

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

bool Same(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

AIRealPoint Scaled(const AIRealPoint& p, double s) { return {p.h * s, p.v * s}; }

// A rate: mostly a fraction, sometimes anything.
double Rate(Bytes& in) {
  const std::uint8_t kind = in.Byte();
  return kind % 4 == 0 ? in.Real() : static_cast<double>(in.Byte()) / 128.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillhost::Host& host = SharedHost();
  quillhost::Document& doc = host.newDocument();
  Bytes in(data, size);

  qm::BlowParams params;
  const std::uint8_t switches = in.Byte();
  params.head_f = switches & 1;
  params.tail_f = (switches >> 1) & 1;
  const bool closed = (switches >> 2) & 1;
  const bool stroked = (switches >> 3) & 1;
  const bool inCompound = (switches >> 4) & 1;
  params.direction = in.Real();
  // Densities up to far beyond the finest spacing, and raw values.
  params.density = (switches >> 5) & 1 ? in.Real() : static_cast<double>(in.Byte()) * 4;
  params.headSize = in.Real();
  params.tailSize = in.Real();
  params.headRound = Rate(in);
  params.tailRound = Rate(in);
  params.uneven = Rate(in);
  // Outlines from a few points to far beyond any real artwork.
  static const double kScales[] = {1, 0.01, 40, 1e4, 1e9, 1e150};
  const double scale = kScales[in.Byte() % 6];
  qm::Suites().random->SetRndSeed(in.Byte());

  std::vector<AIPathSegment> segments;
  const std::size_t n = in.Byte() % 13;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t kind = in.Byte();
    AIPathSegment s{};
    s.p = Scaled(in.Point(), scale);
    s.in = (kind & 1) ? Scaled(in.Point(), scale) : s.p;
    s.out = (kind & 2) ? Scaled(in.Point(), scale) : s.p;
    s.corner = (kind & 4) ? 1 : 0;
    segments.push_back(s);
  }
  const auto path = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
  quillhost::ArtNode* node = doc.edit(path);
  node->segments = segments;
  node->closed = closed;
  node->style.strokePaint = stroked ? 1 : 0;
  node->userAttr |= kArtSelected;
  if (inCompound) {
    // A second member, a square, decides the orientation when larger.
    const auto other = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
    doc.edit(other)->segments = {AIPathSegment{{0, 0}, {0, 0}, {0, 0}, 1}, AIPathSegment{{0, 50}, {0, 50}, {0, 50}, 1},
                                 AIPathSegment{{50, 50}, {50, 50}, {50, 50}, 1},
                                 AIPathSegment{{50, 0}, {50, 0}, {50, 0}, 1}};
    doc.edit(other)->closed = true;
    const auto compound = *doc.newArt(quillhost::ArtType::CompoundPath, kPlaceInsideOnTop, quillhost::kNoArt);
    doc.reorder(path, kPlaceInsideOnTop, compound);
    doc.reorder(other, kPlaceInsideOnTop, compound);
  }

  const std::vector<AIPathSegment> before = doc.find(path)->segments;
  const AIPathStyle styleBefore = doc.find(path)->style;
  qm::blow::HostBlowServices services;
  const ASErr err = qm::blow::BlowPath(params, quillhost::ToHandle(path), services);
  const std::vector<AIPathSegment>& after = doc.find(path)->segments;
  for (const char* name : {qm::blow::kOutputBufferName, qm::blow::kInputBufferName, qm::blow::kFlagsBufferName,
                           qm::blow::kMarksBufferName, "segs buffer"})
    if (host.liveBlockCount(name) != 0) std::abort();
  if (err != qm::kNoErr) {
    if (!Same(before, after)) std::abort();
    if (std::memcmp(&styleBefore, &doc.find(path)->style, sizeof styleBefore) != 0) std::abort();
    return 0;
  }
  if (Same(before, after)) return 0;
  // Smart round may add one anchor to a blown path at its own limit.
  if (after.size() > 31999 || after.size() < 2) std::abort();
  for (const AIPathSegment& s : after)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) std::abort();
  return 0;
}
