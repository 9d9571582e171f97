// Feeds arbitrary paths and records to smart round on a path of the
// reference host. Bytes become raw doubles, so NaN, infinities, huge and
// tiny values all appear. Whatever the input: a failure leaves the path as
// it was, and a rounded path holds finite points only and stays within the
// segment limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "QMCodes.h"
#include "core/Host.h"
#include "effects/smartround/SmartRound.h"
#include "hostapi/HostSuites.h"

namespace {

// Reads the input front to back, and once it runs out Byte yields 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool More() const { return pos_ < size_; }
  double Real() {
    // Mostly small whole numbers, so that real corners and curves occur; the
    // rest raw bit patterns.
    const std::uint8_t kind = Byte();
    // Three kinds in four give a signed byte -128..127. For example, kind 5 followed by 0xFF gives
    // -1.
    if (kind % 4 != 0) return static_cast<double>(static_cast<std::int8_t>(Byte()));
    // Otherwise eight bytes, the first one highest, become the double's bit pattern.
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  AIRealPoint Point() { return {Real(), Real()}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Acquires a suite by name and version through the host's basic suite and stores its table in the
// given slot. A failed acquisition aborts, since the slot would stay unset.
template <class Suite>
void Take(quillhost::Host& host, const char* name, std::int32_t version, const Suite*& slot) {
  const void* table = nullptr;
  if (host.basicSuite()->AcquireSuite(name, version, &table) != qm::kNoErr) std::abort();
  slot = static_cast<const Suite*>(table);
}

// Built once per process on the first call and never deleted. It sets the current basic suite and
// fills the table read through qm::Suites() before any input runs.
quillhost::Host& SharedHost() {
  static quillhost::Host* host = [] {
    auto* made = new quillhost::Host;
    made->newDocument();
    qm::CurrentBasicSuite() = made->basicSuite();
    qm::HostSuites& s = qm::Suites();
    Take(*made, kAIArtSuite, kAIArtSuiteVersion, s.art);
    Take(*made, kAIPathSuite, kAIPathSuiteVersion, s.path);
    Take(*made, kSPBlocksSuite, kSPBlocksSuiteVersion, s.blocks);
    Take(*made, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, s.matchingArt);
    Take(*made, kAIMdMemorySuite, kAIMdMemorySuiteVersion, s.mdMemory);
    return made;
  }();
  return *host;
}

bool Finite(const AIRealPoint& p) { return std::isfinite(p.h) && std::isfinite(p.v); }

// Compares bytes, so NaN matches an identical NaN while 0 and -0 differ. Empty vectors skip
// memcmp.
bool Same(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillhost::Host& host = SharedHost();
  // Each input gets a fresh document on the shared host.
  quillhost::Document& doc = host.newDocument();
  Bytes in(data, size);

  qm::SmartRoundParams params;
  params.nLength = in.Real();
  params.uLength = in.Real();
  const std::uint8_t switches = in.Byte();
  // Bits 0 to 3 are the four flags. Bit 4 decides whether effectiveAngle is read, bit 5 closes the
  // path and bit 6 puts it in a compound.
  params.nLength_f = switches & 1;
  params.uLength_f = (switches >> 1) & 1;
  params.curvatureConstraint_f = (switches >> 2) & 1;
  params.selectedCornersOnly = (switches >> 3) & 1;
  if (switches & 16) params.effectiveAngle = in.Real();
  const bool closed = (switches >> 5) & 1;
  const bool inCompound = (switches >> 6) & 1;

  std::vector<AIPathSegment> segments;
  // Up to 64 anchors from the remaining input. In the kind byte, bit 0 reads an in point, bit 1 an
  // out point and bit 2 marks a corner.
  while (in.More() && segments.size() < 64) {
    const std::uint8_t kind = in.Byte();
    AIPathSegment s{};
    s.p = in.Point();
    s.in = (kind & 1) ? in.Point() : s.p;
    s.out = (kind & 2) ? in.Point() : s.p;
    s.corner = (kind & 4) ? 1 : 0;
    segments.push_back(s);
  }
  const auto path = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
  quillhost::ArtNode* node = doc.edit(path);
  node->segments = segments;
  node->closed = closed;
  // The path is marked selected.
  node->userAttr |= kArtSelected;
  if (inCompound) {
    // A second member, a square, decides the orientation when larger.
    const auto other = *doc.newArt(quillhost::ArtType::Path, kPlaceInsideOnTop, quillhost::kNoArt);
    doc.edit(other)->segments = {AIPathSegment{{0, 0}, {0, 0}, {0, 0}, 1}, AIPathSegment{{0, 50}, {0, 50}, {0, 50}, 1},
                                 AIPathSegment{{50, 50}, {50, 50}, {50, 50}, 1},
                                 AIPathSegment{{50, 0}, {50, 0}, {50, 0}, 1}};
    doc.edit(other)->closed = true;
    const auto compound = *doc.newArt(quillhost::ArtType::CompoundPath, kPlaceInsideOnTop, quillhost::kNoArt);
    // Both paths are moved inside the compound path.
    doc.reorder(path, kPlaceInsideOnTop, compound);
    doc.reorder(other, kPlaceInsideOnTop, compound);
  }
  // Selecting the first anchor leaves at least one selected anchor when only selected corners are
  // rounded.
  if (params.selectedCornersOnly && !segments.empty())
    qm::Suites().path->SetPathSegmentSelected(quillhost::ToHandle(path), 0, 1);

  // Copied before the call, because after refers to the live segments, which the call may change.
  const std::vector<AIPathSegment> before = doc.find(path)->segments;
  const ASErr err = qm::smart_round::SmartRoundPath(params, quillhost::ToHandle(path));
  const std::vector<AIPathSegment>& after = doc.find(path)->segments;
  // A failure must leave every segment byte as it was.
  if (err != qm::kNoErr) {
    if (!Same(before, after)) std::abort();
    return 0;
  }
  // A success that changed nothing needs no further checks.
  if (Same(before, after)) return 0;
  // A changed path must keep between 2 and 31999 anchors.
  if (after.size() > 31999 || after.size() < 2) std::abort();
  for (const AIPathSegment& s : after)
    if (!Finite(s.p) || !Finite(s.in) || !Finite(s.out)) std::abort();
  // No block tagged "segs buffer" may remain allocated after a change.
  if (host.liveBlockCount("segs buffer") != 0) std::abort();
  return 0;
}
