// The file operations the preset store needs, behind an interface so that
// tests can make any single step fail. Paths are UTF-8 with '/' separators.
// Every operation returns 0 or a code: kCannotOpenFileErr when a file cannot
// be opened, -1 for any other failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "QMCodes.h"

namespace qm {

class FileSystem {
 public:
  enum class OpenMode {
    kRead,      // an existing file
    kCreate,    // a new empty file, replacing one of the same name
    kAppend,    // writes go to the end; the file is created when absent
  };
  using Handle = int32_t;
  static constexpr Handle kNoHandle = -1;

  virtual ~FileSystem() = default;

  virtual ASErr Open(const std::string& path, OpenMode mode, Handle& handle) = 0;
  // Reads everything from the current position to the end into `data`.
  virtual ASErr ReadAll(Handle handle, std::string& data) = 0;
  // Writes all of `data` or fails.
  virtual ASErr Write(Handle handle, std::string_view data) = 0;
  // Forces the written data to the disk.
  virtual ASErr Flush(Handle handle) = 0;
  // Closes the handle; it is gone even when closing reports a failure.
  virtual ASErr Close(Handle handle) = 0;

  // Replaces `to` when it exists.
  virtual ASErr Rename(const std::string& from, const std::string& to) = 0;
  virtual ASErr Remove(const std::string& path) = 0;
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // An existing directory is fine; on failure `errorNumber` holds the
  // system's error number.
  virtual ASErr CreateDirectory(const std::string& path, int& errorNumber) = 0;
  // Makes the names in `directory` (renames, removals) durable.
  virtual ASErr FlushDirectory(const std::string& directory) = 0;
};

// The process's real file system.
FileSystem& RealFileSystem();

// ---- Whole-file helpers over any FileSystem.

// The whole file into `data` (changed only on success).
ASErr ReadWholeFile(FileSystem& fs, const std::string& path, std::string& data);

// Creates `path` anew with `data`, flushed to disk before it is closed. On
// failure the partly written file is removed.
ASErr WriteWholeFile(FileSystem& fs, const std::string& path, std::string_view data);

// Appends `data` to `path` (created when absent), flushed to disk.
ASErr AppendToFile(FileSystem& fs, const std::string& path, std::string_view data);

// The folder part of `path`, with its trailing '/' ("" when there is none).
std::string FolderOf(const std::string& path);

}  // namespace qm
