// Whole sessions with the built plug-in: a private copy of the plug-in and
// its factory folder, a private profile folder that lives as long as the
// fixture (so that preset files written by one session are read by the
// next), scripts played through the reference host, and their JSON dumps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class PluginSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays `lines` between a start-up with the private profile and a
  // shut-down, in a host of its own, and answers the dump written by a last
  // `dump` line the script gets added (after `lines`, before the shut-down).
  // A failing script fails the test and answers null.
  nlohmann::json Play(const std::string& lines);
  // The host's log of the last Play.
  const std::string& Log() const { return log_; }

  std::filesystem::path ProfileSettings() const { return dir_ / "profile" / "Quillmorph3 User Settings"; }
  std::string ReadSettingsFile(const std::string& fileName) const;
  void WriteSettingsFile(const std::string& fileName, const std::string& bytes) const;

  std::filesystem::path dir_;
  std::filesystem::path plugin_;
  std::string log_;
};

// The paths of the dump's top-level art in paint order (the first layer).
const nlohmann::json& TopArt(const nlohmann::json& dump);
// The panel with `identifier`, or a null value.
const nlohmann::json& PanelOf(const nlohmann::json& dump, const std::string& identifier);
// The view shown in that panel, or a null value.
const nlohmann::json& ViewOf(const nlohmann::json& dump, const std::string& identifier);
// The control `id` of a view's JSON, or a null value.
const nlohmann::json& ControlOf(const nlohmann::json& view, int id);
