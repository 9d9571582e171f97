// The file operations the preset store needs, behind an interface so that
// tests can make any single step fail. Paths are UTF-8 with '/' separators.
// Every operation returns 0 or a code: kCannotOpenFileErr when a file cannot
// be opened, kNotARegularFileErr / kFileTooLargeErr for what is refused
// before anything is read, -1 for any other failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QMCodes.h"

namespace qm {

// Something other than a regular file stands under the name (a folder, a
// FIFO, a device, a link to one): it is never read, so it can never block
// or flood the reader.
constexpr ASErr kNotARegularFileErr = FourCharCode("!reg");
// The file is longer than the reader accepts; nothing of it is kept.
constexpr ASErr kFileTooLargeErr = FourCharCode("!big");

// The longest preset file read, in bytes. A file of 1026 blocks of the
// longest block readable stays below 34 MiB; anything longer is not ours.
constexpr std::size_t kMaxPresetFileBytes = 64u << 20;

class FileSystem {
 public:
  enum class OpenMode {
    kRead,       // an existing regular file (anything else: kNotARegularFileErr)
    kCreate,     // a new empty file, replacing one of the same name
    kCreateNew,  // a new empty file; fails when anything has the name already
    kAppend,     // writes go to the end; the file is created when absent
  };
  using Handle = int32_t;
  static constexpr Handle kNoHandle = -1;

  virtual ~FileSystem() = default;

  virtual ASErr Open(const std::string& path, OpenMode mode, Handle& handle) = 0;
  // Reads everything from the current position to the end into `data`;
  // kFileTooLargeErr (and `data` unchanged) when that is more than
  // `maxBytes`.
  virtual ASErr ReadAll(Handle handle, std::size_t maxBytes, std::string& data) = 0;
  // Writes all of `data` or fails.
  virtual ASErr Write(Handle handle, std::string_view data) = 0;
  // Forces the written data to the disk.
  virtual ASErr Flush(Handle handle) = 0;
  // Closes the handle; it is gone even when closing reports a failure.
  virtual ASErr Close(Handle handle) = 0;

  // Replaces `to` when it exists, in one step.
  virtual ASErr Rename(const std::string& from, const std::string& to) = 0;
  // Renames only when nothing has the name `to`; fails otherwise.
  virtual ASErr RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual ASErr Remove(const std::string& path) = 0;
  // A regular file (after following links).
  virtual bool IsFile(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  // Anything at all under the name, a dangling link included.
  virtual bool Exists(const std::string& path) = 0;
  // An existing directory is fine; on failure `errorNumber` holds the
  // system's error number.
  virtual ASErr CreateDirectory(const std::string& path, int& errorNumber) = 0;
  // Makes the names in `directory` (renames, removals) durable.
  virtual ASErr FlushDirectory(const std::string& directory) = 0;
};

// The process's real file system.
FileSystem& RealFileSystem();

// ---- Whole-file helpers over any FileSystem.

// The whole file into `data` (changed only on success); a file that is not
// regular or is longer than `maxBytes` is refused unread.
ASErr ReadWholeFile(FileSystem& fs, const std::string& path, std::string& data,
                    std::size_t maxBytes = kMaxPresetFileBytes);

// Creates `path`, which must not exist yet, with `data`, flushed to disk
// before it is closed. On failure the partly written file is removed.
ASErr WriteNewFile(FileSystem& fs, const std::string& path, std::string_view data);

// The folder part of `path`, with its trailing '/' ("" when there is none).
std::string FolderOf(const std::string& path);

}  // namespace qm
