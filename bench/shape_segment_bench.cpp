// The shape and absolute segment tools played through PluginMain in the
// reference host: one click on a curve in the middle of a selected open
// zigzag of 100, 1000 and 10 000 anchors, then one undo, so that every
// iteration starts from the same path. The rate reads as time per gesture
// (press, release and the undo of its change). The segment tools read the
// path once and write back only the two or three anchors they change; the
// path tools carry the whole selection, which here is the zigzag itself,
// so their time follows its size by nature. The host's own cost (its undo
// snapshot of the document per message sequence, its hit test) is part of
// what is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"
#include "tools/framework/ToolTypes.h"

namespace {

// A host with the built plug-in started in a private profile folder, the
// zigzag (10 i, 20 (i mod 2)) selected and tool `type` picked.
class GestureSession {
 public:
  GestureSession(int type, int anchors, const std::string& setup) {
    host_.setProfileFolder(std::filesystem::temp_directory_path() / "qm_shape_segment_bench_profile");
    if (host_.loadPlugin(QM_PLUGIN_PATH) != 0 || host_.startup() != 0) std::abort();
    std::ostringstream s;
    s << "new 200000 2000\npath";
    for (int i = 0; i < anchors; ++i) s << ' ' << 10 * i << ',' << 20 * (i % 2);
    s << "\nselect all\ntool \"" << qm::ToolFullTitle(type) << "\"\n" << setup;
    Play(s.str());
    // The middle of the curve ending at anchor k = anchors / 2.
    const int k = anchors / 2;
    std::ostringstream click;
    const double x = 10 * k - 5, y = 10;
    click << "down " << x << ',' << y << "\nup " << x << ',' << y << "\nundo\n";
    gesture_ = click.str();
  }
  ~GestureSession() { host_.shutdown(); }

  void Play(const std::string& script) {
    std::ostringstream out;
    quillhost::ScriptPlayer player(host_, out);
    if (player.play(script)) std::abort();
  }
  const std::string& gesture() const { return gesture_; }

 private:
  quillhost::Host host_;
  std::string gesture_;
};

void RunGesture(benchmark::State& state, int type, const std::string& setup) {
  GestureSession session(type, static_cast<int>(state.range(0)), setup);
  for (auto _ : state) session.Play(session.gesture());
  state.SetItemsProcessed(state.iterations());
}

// The shape family.
void BM_LineizeClick(benchmark::State& state) { RunGesture(state, 4, {}); }
void BM_SmoothOvalizeClick(benchmark::State& state) { RunGesture(state, 5, {}); }
// Fixed height: the only mode that reads the path's orientation (its area).
void BM_HalfEllipseFixedClick(benchmark::State& state) { RunGesture(state, 7, "click 1314\n"); }
// Free height: a click makes the chord with a middle anchor.
void BM_HalfEllipseFreeClick(benchmark::State& state) { RunGesture(state, 7, "click 1312\n"); }
// The absolute family.
void BM_SegmentResizeClick(benchmark::State& state) { RunGesture(state, 27, "type 1056 50\n"); }
void BM_PathRotateClick(benchmark::State& state) { RunGesture(state, 29, "type 1146 30\n"); }

}  // namespace

BENCHMARK(BM_LineizeClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothOvalizeClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HalfEllipseFixedClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HalfEllipseFreeClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentResizeClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathRotateClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);
