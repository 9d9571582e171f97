// `quillhost apply smart-round|offset-round|blow [KEY=VALUE ...] IN.svg OUT.svg`:
// one live effect on every path of a file, written out as plain art.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Host.h"

namespace quillhost {

struct BatchApplyOptions {
  std::string effect;                // "smart-round", "offset-round" or "blow"
  std::vector<std::string> entries;  // KEY=VALUE, dictionary values
  std::filesystem::path input;
  std::filesystem::path output;
  std::filesystem::path plugin;
};

// The effect's dictionary from the factory values and `entries`; nullopt
// with `why` naming the bad key or value.
std::optional<EffectDictionary> BatchDictionary(const std::string& effect, const std::vector<std::string>& entries,
                                                std::string& why);

// Reads the input, applies the effect to every top-level art, expands the
// results and writes the output. An error message, or nullopt on success;
// on any error the output file is not written. The plug-in runs with a
// profile folder of its own that is removed afterwards.
std::optional<std::string> RunBatchApply(Host& host, const BatchApplyOptions& options, std::ostream& log);

}  // namespace quillhost
