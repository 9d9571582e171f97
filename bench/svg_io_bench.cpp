// Opening and saving SVG drawings of 1, 4 and 16 MB with what real files
// hold: a style sheet of class rules, groups with opacity, paths with
// classes, dashes and references to gradients kept with the definitions.
// The time per byte must stay flat as the size grows.
#include <benchmark/benchmark.h>

#include <string>

#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace {

constexpr int kClassRules = 200;

// A drawing of about `bytes` bytes.
std::string Drawing(std::size_t bytes) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n<style>\n";
  for (int i = 0; i < kClassRules; ++i) {
    svg += ".c" + std::to_string(i) + " { fill: #" + std::to_string(100000 + i) + "; stroke-opacity: 0.5 }\n";
  }
  svg += "g .k > path.c7, #none { stroke: currentColor !important }\n</style>\n";
  svg += "<defs><linearGradient id=\"g\" x2=\"1\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>\n";
  for (int group = 0; svg.size() < bytes; ++group) {
    svg += "<g class=\"k\" opacity=\"0.9\" color=\"blue\" transform=\"translate(" + std::to_string(group % 100) + " 3)\">\n";
    for (int i = 0; i < 20; ++i) {
      const std::string n = std::to_string(i * 7 % 100);
      svg += "<path class=\"c" + std::to_string((group + i) % kClassRules) + "\" d=\"M " + n + " 10 C 20 " + n +
             " 30 40 50 60 L 70 " + n + " Z\" stroke-dasharray=\"2 1\"" +
             (i % 5 == 0 ? " fill=\"url(#g)\"" : "") + "/>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

void BM_OpenAndSave(benchmark::State& state) {
  const std::string text = Drawing(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    const quillhost::SvgImportResult result = quillhost::ImportSvg(text);
    if (!result.document) {
      state.SkipWithError(result.error ? result.error->ToString().c_str() : "no document");
      return;
    }
    benchmark::DoNotOptimize(quillhost::ExportSvg(*result.document));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_OpenAndSave)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
