#include "loader/PluginLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "QMCodes.h"

namespace quillhost {

PluginLoader::~PluginLoader() { unload(); }

ASErr PluginLoader::load(const std::string& path) {
  unload();
  // dlopen would wait on a FIFO and read a device without end; a path
  // without a '/' is searched for by dlopen itself.
  struct stat info {};
  if (path.find('/') != std::string::npos && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error_ = "cannot load plug-in " + path + ": is not a regular file";
    return qm::kBadParameterErr;
  }
  dlerror();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error_ = "cannot load plug-in " + path + ": " + (why ? why : "unknown error");
    return qm::kBadParameterErr;
  }
  dlerror();
  void* symbol = dlsym(library, kQMPluginEntryName);
  if (!symbol) {
    error_ = "plug-in " + path + " has no entry point \"" kQMPluginEntryName "\"";
    dlclose(library);
    return qm::kNotImplementedErr;
  }
  library_ = library;
  // POSIX guarantees that a function's address survives the trip through void*.
  entry_ = reinterpret_cast<QMPluginMainProc>(symbol);
  path_ = path;
  error_.clear();
  return qm::kNoErr;
}

void PluginLoader::attach(QMPluginMainProc entry, const std::string& name) {
  unload();
  entry_ = entry;
  path_ = name;
  error_.clear();
}

void PluginLoader::unload() {
  if (library_) dlclose(library_);
  library_ = nullptr;
  entry_ = nullptr;
  path_.clear();
}

}  // namespace quillhost
