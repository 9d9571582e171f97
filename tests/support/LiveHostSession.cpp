/*
 * Runs one host with the built plug-in loaded for a whole test. SetUp makes a randomly named temp
 * folder, loads the plug-in, and plays a start-up with a profile inside that folder plus a new
 * document. Every later Play or MustPlay runs against that same host and document, with the output
 * gathered in out_. TopArt and SegmentsBelow read the art back through the JSON dump. TearDown
 * shuts down a running plug-in and removes the folder, ignoring errors.
 */
#include "support/LiveHostSession.h"

#include <random>
#include <system_error>

#include "QMCodes.h"
#include "script/JsonDump.h"

namespace fs = std::filesystem;

void LiveHostSession::SetUp() {
  std::random_device random;
  dir_ = fs::temp_directory_path() / ("qm_live_" + std::to_string(random()));
  fs::create_directories(dir_);
  host_ = std::make_unique<quillhost::Host>();
  ASSERT_EQ(host_->loadPlugin(QM_PLUGIN_PATH), qm::kNoErr) << host_->loader().error();
  ASSERT_FALSE(Play("startup profile \"" + (dir_ / "profile").string() + "\"\nnew\n"));
}

void LiveHostSession::TearDown() {
  if (host_ && host_->pluginRunning()) host_->shutdown();
  host_.reset();
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::optional<quillhost::ScriptError> LiveHostSession::Play(const std::string& script) {
  quillhost::ScriptPlayer player(*host_, out_);
  return player.play(script);
}

void LiveHostSession::MustPlay(const std::string& script) {
  const auto error = Play(script);
  // error is dereferenced only when it is set, because the streamed message is evaluated only when
  // the assertion fails.
  ASSERT_FALSE(error) << error->ToString() << "\n" << out_.str();
}

nlohmann::json LiveHostSession::TopArt() {
  return nlohmann::json::parse(quillhost::DumpJson(*host_))["document"]["layers"][0]["art"];
}

void LiveHostSession::CollectSegments(const nlohmann::json& art, nlohmann::json& out) {
  if (art.contains("segments")) out.push_back(art["segments"]);
  if (art.contains("children"))
    for (const auto& child : art["children"]) CollectSegments(child, out);
}

nlohmann::json LiveHostSession::SegmentsBelow(std::size_t index) {
  nlohmann::json out = nlohmann::json::array();
  CollectSegments(TopArt()[index], out);
  return out;
}
