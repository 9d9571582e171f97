// Spies over the reference host's suites: a suite table in qm::Suites() is
// swapped for a copy whose operations log each call and fail on a planned
// call with a planned code, then forward to the host. The C tables carry no
// context, so the plan and the log are process-wide; a spy restores the
// host's table and clears the plan when it goes out of scope.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm::test {

struct SpyCall {
  std::string op;
  AIArtHandle art = nullptr;
  std::int32_t first = 0;   // operation-specific: index, mask, flags
  std::int32_t second = 0;  // operation-specific: count, bits, steps
  double real = 0;          // operation-specific: stroke factor
};

class SpyPlan {
 public:
  static SpyPlan& Get() {
    static SpyPlan plan;
    return plan;
  }
  // The n-th call (from 1) of op answers code without reaching the host.
  void FailAt(const std::string& op, int n, ASErr code) { failures_[op] = {n, code}; }
  // Logs the call; the planned code, or 0 to go on to the host.
  ASErr Enter(SpyCall call) {
    const int n = ++counts_[call.op];
    auto planned = failures_.find(call.op);
    calls_.push_back(std::move(call));
    return planned != failures_.end() && planned->second.first == n ? planned->second.second : kNoErr;
  }
  const std::vector<SpyCall>& calls() const { return calls_; }
  std::vector<SpyCall> calls(const std::string& op) const {
    std::vector<SpyCall> out;
    for (const SpyCall& c : calls_)
      if (c.op == op) out.push_back(c);
    return out;
  }
  void Reset() {
    failures_.clear();
    counts_.clear();
    calls_.clear();
  }

 private:
  std::map<std::string, std::pair<int, ASErr>> failures_;
  std::map<std::string, int> counts_;
  std::vector<SpyCall> calls_;
};

inline SpyPlan& Plan() { return SpyPlan::Get(); }

// Holds a copy of the host's table for one suite slot while it lives.
template <class Suite>
class SuiteSwap {
 public:
  explicit SuiteSwap(const Suite*& slot) : slot_(slot), host_(slot) {
    if (host_) copy_ = *host_;
    slot_ = host_ ? &copy_ : nullptr;
    Host() = host_;
  }
  ~SuiteSwap() {
    slot_ = host_;
    Host() = nullptr;
    Plan().Reset();
  }
  SuiteSwap(const SuiteSwap&) = delete;
  SuiteSwap& operator=(const SuiteSwap&) = delete;

  Suite& table() { return copy_; }
  // The host's own table, for the spy operations to forward to.
  static const Suite*& Host() {
    static const Suite* host = nullptr;
    return host;
  }

 private:
  const Suite*& slot_;
  const Suite* host_;
  Suite copy_{};
};

// ---- AI Path: every segment operation logged and fallible.
class PathSpy : public SuiteSwap<AIPathSuite> {
 public:
  PathSpy() : SuiteSwap(Suites().path) {
    table().GetPathSegmentCount = [](AIArtHandle a, int16_t* n) {
      if (ASErr e = Plan().Enter({"GetPathSegmentCount", a})) return e;
      return Host()->GetPathSegmentCount(a, n);
    };
    table().SetPathSegmentCount = [](AIArtHandle a, int16_t n) {
      if (ASErr e = Plan().Enter({"SetPathSegmentCount", a, n})) return e;
      return Host()->SetPathSegmentCount(a, n);
    };
    table().GetPathSegments = [](AIArtHandle a, int16_t i, int16_t n, AIPathSegment* s) {
      if (ASErr e = Plan().Enter({"GetPathSegments", a, i, n})) return e;
      return Host()->GetPathSegments(a, i, n, s);
    };
    table().SetPathSegments = [](AIArtHandle a, int16_t i, int16_t n, const AIPathSegment* s) {
      if (ASErr e = Plan().Enter({"SetPathSegments", a, i, n})) return e;
      return Host()->SetPathSegments(a, i, n, s);
    };
    table().InsertPathSegments = [](AIArtHandle a, int16_t i, int16_t n, const AIPathSegment* s) {
      if (ASErr e = Plan().Enter({"InsertPathSegments", a, i, n})) return e;
      return Host()->InsertPathSegments(a, i, n, s);
    };
    table().DeletePathSegments = [](AIArtHandle a, int16_t i, int16_t n) {
      if (ASErr e = Plan().Enter({"DeletePathSegments", a, i, n})) return e;
      return Host()->DeletePathSegments(a, i, n);
    };
    table().GetPathClosed = [](AIArtHandle a, AIBoolean* c) {
      if (ASErr e = Plan().Enter({"GetPathClosed", a})) return e;
      return Host()->GetPathClosed(a, c);
    };
  }
};

// ---- SP Blocks: allocation fallible.
class BlocksSpy : public SuiteSwap<SPBlocksSuite> {
 public:
  BlocksSpy() : SuiteSwap(Suites().blocks) {
    table().AllocateBlock = [](size_t size, const char* name, void** block) {
      if (ASErr e = Plan().Enter({"AllocateBlock", nullptr, static_cast<std::int32_t>(size)})) return e;
      return Host()->AllocateBlock(size, name, block);
    };
  }
};

// ---- AI Art: attribute writes and type reads logged and fallible.
class ArtSpy : public SuiteSwap<AIArtSuite> {
 public:
  ArtSpy() : SuiteSwap(Suites().art) {
    table().SetArtUserAttr = [](AIArtHandle a, int32_t which, int32_t attr) {
      if (ASErr e = Plan().Enter({"SetArtUserAttr", a, which, attr})) return e;
      return Host()->SetArtUserAttr(a, which, attr);
    };
    table().GetArtType = [](AIArtHandle a, int16_t* type) {
      if (ASErr e = Plan().Enter({"GetArtType", a})) return e;
      return Host()->GetArtType(a, type);
    };
    table().GetArtParent = [](AIArtHandle a, AIArtHandle* parent) {
      if (ASErr e = Plan().Enter({"GetArtParent", a})) return e;
      return Host()->GetArtParent(a, parent);
    };
  }
};

// ---- AI Transform Art: logged (art, flags, stroke factor) and fallible.
class TransformSpy : public SuiteSwap<AITransformArtSuite> {
 public:
  TransformSpy() : SuiteSwap(Suites().transformArt) {
    table().TransformArt = [](AIArtHandle a, const AIRealMatrix* m, AIReal lineScale, int32_t flags) {
      if (ASErr e = Plan().Enter({"TransformArt", a, flags, 0, lineScale})) return e;
      return Host()->TransformArt(a, m, lineScale, flags);
    };
  }
};

// ---- AI Expand: logged (art, options, steps) and answered here; fallible.
class ExpandSpy : public SuiteSwap<AIExpandSuite> {
 public:
  ExpandSpy() : SuiteSwap(Suites().expand) {
    table().Expand = [](AIArtHandle a, int32_t flags, int32_t steps) {
      return Plan().Enter({"Expand", a, flags, steps});
    };
  }
};

}  // namespace qm::test
