// The insert and pull tool families played through PluginMain in the
// reference host on an open polyline of 100, 1000 and 10 000 anchors along
// the x axis, 10 points apart: a segment duplicate click onto the first
// curve from a picked source path, a pull deformation press-drag-release
// on the third curve, and an intersection simplify drag between two
// crossing segments at the path's start. Every iteration is one gesture
// (one message sequence of the host, with its undo snapshot), so the rate
// reads as time per gesture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"
#include "tools/framework/ToolTypes.h"

namespace {

class GestureSession {
 public:
  // `head` is drawn before the polyline (its first anchors), `extra`
  // after it.
  GestureSession(int type, int anchors, const std::string& head, const std::string& extra) {
    host_.setProfileFolder(std::filesystem::temp_directory_path() / "qm_insert_pull_bench_profile");
    if (host_.loadPlugin(QM_PLUGIN_PATH) != 0 || host_.startup() != 0) std::abort();
    std::ostringstream s;
    s << "new 200000 2000\npath" << head;
    for (int i = 0; i < anchors; ++i) s << ' ' << 10 * (i + 1) << ",0";
    s << '\n' << extra << "select all\ntool \"" << qm::ToolFullTitle(type) << "\"\n";
    Play(s.str());
  }
  ~GestureSession() { host_.shutdown(); }

  void Play(const std::string& script) {
    std::ostringstream out;
    quillhost::ScriptPlayer player(host_, out);
    if (player.play(script)) std::abort();
  }

 private:
  quillhost::Host host_;
};

// Segment duplicate: a bump picked on a small path above, copied onto the
// polyline's first curve (10,0) -> (20,0) again and again.
void BM_DuplicateClick(benchmark::State& state) {
  GestureSession session(23, static_cast<int>(state.range(0)), "", "path d=\"M 0,100 C 2,110 8,110 10,100\"\n");
  session.Play("down 5,107.5 shift alt\nup 5,107.5 shift alt\n");
  for (auto _ : state) session.Play("down 12,0\nup 12,0\n");
  state.SetItemsProcessed(state.iterations());
}

// Pull deformation: a peak pulled up from the middle of the third curve.
void BM_PullDrag(benchmark::State& state) {
  GestureSession session(8, static_cast<int>(state.range(0)), "", "");
  session.Play("type 1106 8\n");
  for (auto _ : state) session.Play("down 35,0\ndrag 35,5 35,10\nup 35,10\n");
  state.SetItemsProcessed(state.iterations());
}

// Intersection simplify: the path starts with a loop whose first and
// fourth segments cross at (5,0); the drag keeps the loop side and is
// undone, so every gesture starts from the same path.
void BM_SimplifyDrag(benchmark::State& state) {
  GestureSession session(16, static_cast<int>(state.range(0)), " 0,0 20,0 20,20 5,20 5,-10", "");
  for (auto _ : state) session.Play("down 15,0\ndrag 5,-5\nup 5,-5\nundo\n");
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_DuplicateClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PullDrag)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimplifyDrag)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);
