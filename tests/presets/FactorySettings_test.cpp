// The factory folder the build puts beside the plug-in: without it, or with
// one bad file in it, the plug-in runs with its settings unusable.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FakePresetHost.h"
#include "PresetTestFiles.h"
#include "presets/PresetFile.h"
#include "presets/PresetStore.h"
#include "presets/RecordCodec.h"
#include "records/RandomSeed.h"

namespace {

// The seed the factory files are written with.
constexpr std::int32_t kFactoryRandomSeed = 1;

std::string PluginFolder() { return std::filesystem::path(QM_PLUGIN_PATH).parent_path().string() + "/"; }

}  // namespace

TEST(FactorySettings, EveryFileHoldsTheRecordDefaultsAsDefaultAndLast) {
  const std::string folder = PluginFolder() + "Quillmorph3_Default_Settings/";
  for (std::string_view name : qm::SettingsFileNames()) {
    SCOPED_TRACE(name);
    const std::optional<std::string> text = ReadTextFile(folder + std::string(name));
    ASSERT_TRUE(text);
    EXPECT_EQ(qm::presetfile::HeaderEncoding(*text), qm::presetfile::kEncodingUtf8);
    EXPECT_EQ(qm::presetfile::CountPresets(*text), 0u);
    const qm::RecordKind* kind = qm::FindRecordKind(name);
    ASSERT_NE(kind, nullptr);

    // The Last block reads back into a record that writes the same block.
    std::string block;
    ASSERT_EQ(qm::presetfile::ReadBlock(*text, 1, block), qm::kNoErr);
    EXPECT_EQ(block.rfind("$\tLast Setting\r\n", 0), 0u);
    std::string defaultBlock;
    ASSERT_EQ(qm::presetfile::ReadBlock(*text, 0, defaultBlock), qm::kNoErr);
    EXPECT_EQ(defaultBlock.rfind("$\tDefault Setting\r\n", 0), 0u);
    const std::size_t slots = (kind->size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    const auto storage = std::make_unique<std::max_align_t[]>(slots);
    kind->fillDefaults(storage.get());
    auto& names = *static_cast<qm::RecordNames*>(static_cast<void*>(storage.get()));
    ASSERT_EQ(qm::DecodeRecord(block, names, kind->size, qm::kLastSettingIndex), qm::kNoErr);
    qm::SetPresetName(names, "Last Setting");
    std::string again;
    // Effects write the process's current seed: the one the files were made with.
    qm::SetCurrentRandomSeed(kFactoryRandomSeed);
    ASSERT_EQ(qm::EncodeRecord(names, kind->size, again), qm::kNoErr);
    EXPECT_EQ(again, block);
  }
}

TEST(FactorySettings, SetUpFromTheBuiltFolderKeepsSettingsUsable) {
  TempFolder profile;
  EnvOverride userProfile("USERPROFILE", profile.path());
  FakePresetHost host;
  host.pluginFolder = PluginFolder();
  qm::SettingsState state;
  qm::PresetStore store(state, host);
  ASSERT_EQ(store.PrepareSettings(true), qm::kNoErr);
  EXPECT_EQ(state.settingsUsable, 1);
  EXPECT_TRUE(host.alerts.empty());
  for (std::string_view name : qm::SettingsFileNames())
    EXPECT_TRUE(std::filesystem::exists(profile.path() + "Quillmorph3 User Settings/" + std::string(name))) << name;
}
