// One reference host with the built plug-in started for the whole test: a
// private profile folder, a new document, scripts played one after another
// against the same document (unlike PluginSession, which starts a host per
// script), and the document's art as the dump shows it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Host.h"
#include "script/ScriptPlayer.h"

class LiveHostSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays `script` on the running host; its output collects in out_.
  std::optional<quillhost::ScriptError> Play(const std::string& script);
  // Plays `script` and fails the test, with the host's output, when it stops.
  void MustPlay(const std::string& script);
  // The first layer's top-level art, in paint order.
  nlohmann::json TopArt();
  // The segments of every path below top-level art `index`, in paint order.
  nlohmann::json SegmentsBelow(std::size_t index);
  // Appends the segments of every path in `art` (itself or below) to `out`.
  static void CollectSegments(const nlohmann::json& art, nlohmann::json& out);
  quillhost::Document& doc() { return *host_->document(); }
  quillhost::ArtId TopId(std::size_t index) { return doc().topLevelArt().at(index); }

  std::filesystem::path dir_;
  std::unique_ptr<quillhost::Host> host_;
  std::ostringstream out_;
};
