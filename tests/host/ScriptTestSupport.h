// A fixture for tests that play session scripts in a host of their own, with
// a fresh temporary folder per test for the files the scripts read and write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"

namespace quillhost {

class ScriptSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Suite and test name both, so that tests of equal names in two suites,
    // run side by side, never share a folder.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-" + std::string(info->test_suite_name()) + "-" + std::string(info->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::optional<ScriptError> Play(const std::string& script) {
    ScriptPlayer player(host_, out_);
    return player.play(script);
  }

  Host host_;
  std::ostringstream out_;
  std::filesystem::path dir_;
};

}  // namespace quillhost
