/*
 * Backs the PluginSession fixture. SetUp copies the built plug-in and its factory settings folder
 * into a randomly named temp folder. Each Play writes a script there, runs it in a fresh host
 * against that copy, and parses the dump the script leaves. The profile folder under dir_ persists
 * across the Plays of one test, so settings written by one session are read by the next; TearDown
 * removes everything. The free helpers walk a dump and answer a shared null value instead of
 * failing when a layer, panel, view or control is missing.
 */
#include "support/PluginSession.h"

#include <fstream>
#include <random>
#include <sstream>

#include "core/Host.h"
#include "script/ScriptPlayer.h"

namespace fs = std::filesystem;

namespace {

// A function-local static, so the references the helpers return stay valid after the call.
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}

}  // namespace

void PluginSession::SetUp() {
  std::random_device random;
  dir_ = fs::temp_directory_path() / ("qm_plugin_session_" + std::to_string(random()));
  fs::create_directories(dir_ / "plugin");
  plugin_ = dir_ / "plugin" / "Quillmorph3.so";
  fs::copy_file(QM_PLUGIN_PATH, plugin_);
  const fs::path factory = fs::path(QM_PLUGIN_PATH).parent_path() / "Quillmorph3_Default_Settings";
  fs::copy(factory, dir_ / "plugin" / factory.filename(), fs::copy_options::recursive);
}

void PluginSession::TearDown() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

nlohmann::json PluginSession::Play(const std::string& lines) {
  const fs::path script = dir_ / "session.qhs";
  const fs::path dump = dir_ / "dump.json";
  // The previous dump is removed first, so a session that writes none cannot be read as if it had
  // written the old one.
  fs::remove(dump);
  std::ofstream(script) << "startup profile \"" << (dir_ / "profile").string() << "\"\n"
                        << lines << "\ndump \"" << dump.string() << "\"\nshutdown\n";
  quillhost::Host host;
  std::ostringstream out;
  const auto error = quillhost::RunSession(host, quillhost::SessionOptions{script, plugin_}, out);
  // The log is kept before the error check, so Log() shows the output of a failed session too.
  log_ = out.str();
  if (error) {
    ADD_FAILURE() << error->message << "\n" << log_;
    return nullptr;
  }
  std::ifstream in(dump);
  return nlohmann::json::parse(in);
}

std::string PluginSession::ReadSettingsFile(const std::string& fileName) const {
  std::ifstream in(ProfileSettings() / fileName, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void PluginSession::WriteSettingsFile(const std::string& fileName, const std::string& bytes) const {
  std::ofstream(ProfileSettings() / fileName, std::ios::binary) << bytes;
}

const nlohmann::json& TopArt(const nlohmann::json& dump) {
  const nlohmann::json& layers = dump["document"]["layers"];
  if (!layers.is_array() || layers.empty()) return Null();
  return layers[0]["art"];
}

const nlohmann::json& PanelOf(const nlohmann::json& dump, const std::string& identifier) {
  for (const nlohmann::json& panel : dump["panels"])
    if (panel.value("identifier", "") == identifier) return panel;
  return Null();
}

const nlohmann::json& ViewOf(const nlohmann::json& dump, const std::string& identifier) {
  const nlohmann::json& panel = PanelOf(dump, identifier);
  if (!panel.is_object() || !panel.contains("view")) return Null();
  return panel["view"];
}

const nlohmann::json& ControlOf(const nlohmann::json& view, int id) {
  if (!view.is_object() || !view.contains("controls")) return Null();
  for (const nlohmann::json& control : view["controls"])
    if (control.value("id", 0) == id) return control;
  return Null();
}
