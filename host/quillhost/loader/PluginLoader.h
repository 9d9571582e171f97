// Loads a plug-in library and finds its entry point. The loader only owns
// the library; the host builds the message records and sends them.
#pragma once

#include <string>

#include "QMMessages.h"

namespace quillhost {

class PluginLoader {
 public:
  PluginLoader() = default;
  PluginLoader(const PluginLoader&) = delete;
  PluginLoader& operator=(const PluginLoader&) = delete;
  ~PluginLoader();

  // Opens the library (immediate binding, local symbols) and finds
  // "PluginMain". On failure nothing stays loaded and error() says why:
  // kBadParameterErr when the file cannot be opened as a library,
  // kNotImplementedErr when it has no entry point.
  // Loading while something is loaded unloads it first.
  ASErr load(const std::string& path);
  // Uses an entry point linked into this process (tests); no library.
  void attach(QMPluginMainProc entry, const std::string& name = "in-process");
  // Closes the library. The caller sends the unload message first.
  void unload();

  bool loaded() const { return entry_ != nullptr; }
  QMPluginMainProc entry() const { return entry_; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  void* library_ = nullptr;
  QMPluginMainProc entry_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace quillhost
