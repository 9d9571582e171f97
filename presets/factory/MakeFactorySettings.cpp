// Writes the factory settings folder that ships beside the plug-in: one
// preset file per record kind the plug-in copies into the user's settings
// folder, holding the record's factory values as "Default Setting" and
// "Last Setting". Uses the plug-in's own codec and file code, so the files
// are exactly what the plug-in reads.
//
//   MakeFactorySettings <folder>
//
// Files whose contents are already right are left alone, so a rebuild does
// not touch the folder.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "presets/FileSystem.h"
#include "presets/PresetFile.h"
#include "presets/PresetStore.h"
#include "presets/RecordCodec.h"
#include "records/RandomSeed.h"

namespace {

// The seed written into the effects' records, fixed so that every build
// writes the same files (reading "Default Setting" draws a new seed anyway).
constexpr std::int32_t kFactoryRandomSeed = 1;

// The factory file of `kind`, or an empty text when the codec refuses it.
std::string FactoryFile(const qm::RecordKind& kind) {
  const std::size_t slots = (kind.size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  const auto storage = std::make_unique<std::max_align_t[]>(slots);
  kind.fillDefaults(storage.get());
  // Every record starts with its name area.
  auto& names = *static_cast<qm::RecordNames*>(static_cast<void*>(storage.get()));
  std::string defaultBlock;
  std::string lastBlock;
  qm::SetPresetName(names, "Default Setting");
  if (qm::EncodeRecord(names, kind.size, defaultBlock) != qm::kNoErr) return {};
  qm::SetPresetName(names, "Last Setting");
  if (qm::EncodeRecord(names, kind.size, lastBlock) != qm::kNoErr) return {};
  return qm::presetfile::NewFileText(defaultBlock, lastBlock);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <factory settings folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  qm::FileSystem& fs = qm::RealFileSystem();
  int errorNumber = 0;
  if (fs.CreateDirectory(folder, errorNumber) != qm::kNoErr) {
    std::fprintf(stderr, "cannot create %s (errno %d)\n", folder.c_str(), errorNumber);
    return 1;
  }
  qm::SetCurrentRandomSeed(kFactoryRandomSeed);
  for (std::string_view name : qm::SettingsFileNames()) {
    const qm::RecordKind* kind = qm::FindRecordKind(name);
    const std::string text = kind != nullptr ? FactoryFile(*kind) : std::string();
    if (text.empty()) {
      std::fprintf(stderr, "no record kind writes %.*s\n", static_cast<int>(name.size()), name.data());
      return 1;
    }
    const std::string path = folder + std::string(name);
    std::string current;
    if (qm::ReadWholeFile(fs, path, current) == qm::kNoErr && current == text) continue;
    if (qm::RewriteFile(fs, path, text) != qm::kNoErr) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
