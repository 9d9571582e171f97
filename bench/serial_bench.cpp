// The serial line and serial arc tools played through PluginMain in the
// reference host: a press and release at a time on the end of an open path
// of 100, 1000 and 10 000 anchors. Every iteration is one click (mouse
// down and up, one message sequence of the host), so the rate reads as time
// per click; it must not grow with the path, since a click reads and
// writes only the path's end. The host's own cost (its undo snapshot of
// the document per message sequence) is part of what is measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"
#include "tools/framework/ToolTypes.h"

namespace {

// A host with the built plug-in started in a private profile folder, and
// a selected open polyline of `anchors` anchors along the x axis, 10
// points apart, ending at (10 * (anchors - 1), 0), whose last anchor a
// click with the serial tool `type` has made the drawing.
class ClickSession {
 public:
  ClickSession(int type, int anchors) {
    host_.setProfileFolder(std::filesystem::temp_directory_path() / "qm_serial_bench_profile");
    if (host_.loadPlugin(QM_PLUGIN_PATH) != 0 || host_.startup() != 0) std::abort();
    std::ostringstream s;
    s << "new 200000 2000\npath";
    for (int i = 0; i < anchors; ++i) s << ' ' << 10 * i << ",0";
    lastX_ = 10.0 * (anchors - 1);
    s << "\nselect all\ntool \"" << qm::ToolFullTitle(type) << "\"\n";
    s << "down " << lastX_ << ",0\nup " << lastX_ << ",0\n";
    Play(s.str());
  }
  ~ClickSession() { host_.shutdown(); }

  void Play(const std::string& script) {
    std::ostringstream out;
    quillhost::ScriptPlayer player(host_, out);
    if (player.play(script)) std::abort();
  }

  double lastX_ = 0;

 private:
  quillhost::Host host_;
};

// Clicks keep walking right and up and down a little, so that every line
// segment has a length and every arc a bend.
void RunClicks(benchmark::State& state, int type, const std::string& setup) {
  ClickSession session(type, static_cast<int>(state.range(0)));
  if (!setup.empty()) session.Play(setup);
  double x = session.lastX_;
  int k = 0;
  for (auto _ : state) {
    x += 20;
    const double y = (k++ % 2 == 0) ? 15 : -15;
    std::ostringstream click;
    click << "down " << x << ',' << y << "\nup " << x << ',' << y << '\n';
    session.Play(click.str());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SerialLineClick(benchmark::State& state) { RunClicks(state, 18, {}); }

// Tangent arcs of a fixed radius and angle: each click adds one quarter.
void BM_SerialArcClick(benchmark::State& state) { RunClicks(state, 19, "click 1169\nclick 1176\n"); }

}  // namespace

BENCHMARK(BM_SerialLineClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialArcClick)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
