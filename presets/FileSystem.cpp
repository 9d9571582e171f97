// The real file system: POSIX calls for what the standard library cannot do
// (flushing to disk, refusing what is not a regular file before reading it),
// kept in this one file.
#include "presets/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qm {
namespace {

constexpr ASErr kFileErr = -1;

class PosixFileSystem final : public FileSystem {
 public:
  ASErr Open(const std::string& path, OpenMode mode, Handle& handle) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      // Opening a FIFO for reading waits for a writer unless it is opened
      // non-blocking; the type is checked before anything is read.
      case OpenMode::kRead: flags |= O_RDONLY | O_NONBLOCK | O_NOCTTY; break;
      case OpenMode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
      // O_EXCL also refuses a link of that name, wherever it points.
      case OpenMode::kCreateNew: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
      case OpenMode::kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    int fd;
    do fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return kCannotOpenFileErr;
    if (mode == OpenMode::kRead) {
      struct stat info {};
      if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kNotARegularFileErr;
      }
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    handle = fd;
    return kNoErr;
  }

  ASErr ReadAll(Handle handle, std::size_t maxBytes, std::string& data) override {
    struct stat info {};
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > maxBytes)
      return kFileTooLargeErr;
    // The size can change while the file is read; the limit holds for what
    // is actually read.
    std::string read;
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(handle, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return kFileErr;
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > maxBytes - read.size()) return kFileTooLargeErr;
      read.append(chunk, static_cast<std::size_t>(n));
    }
    data = std::move(read);
    return kNoErr;
  }

  ASErr Write(Handle handle, std::string_view data) override {
    while (!data.empty()) {
      const ssize_t n = ::write(handle, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return kFileErr;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return kNoErr;
  }

  ASErr Flush(Handle handle) override { return ::fsync(handle) == 0 ? kNoErr : kFileErr; }

  // A close interrupted by a signal has still released the descriptor on
  // this platform, so it is not retried.
  ASErr Close(Handle handle) override { return ::close(handle) == 0 ? kNoErr : kFileErr; }

  ASErr Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? kNoErr : kFileErr;
  }

  ASErr RenameNoReplace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kNoErr;
    // A file system without the flag: check, then rename (a single-user
    // folder, so nothing comes in between in practice).
    if (errno != EINVAL && errno != ENOSYS) return kFileErr;
    if (Exists(to)) return kFileErr;
    return Rename(from, to);
  }

  ASErr Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? kNoErr : kFileErr; }

  bool IsFile(const std::string& path) override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  bool IsDirectory(const std::string& path) override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  ASErr CreateDirectory(const std::string& path, int& errorNumber) override {
    if (::mkdir(path.c_str(), 0777) == 0) return kNoErr;
    errorNumber = errno;
    if (errorNumber == EEXIST && IsDirectory(path)) return kNoErr;
    return kFileErr;
  }

  ASErr FlushDirectory(const std::string& directory) override {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return kFileErr;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed ? kNoErr : kFileErr;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

ASErr ReadWholeFile(FileSystem& fs, const std::string& path, std::string& data, std::size_t maxBytes) {
  FileSystem::Handle handle = FileSystem::kNoHandle;
  if (const ASErr err = fs.Open(path, FileSystem::OpenMode::kRead, handle); err != kNoErr) return err;
  std::string read;
  const ASErr readErr = fs.ReadAll(handle, maxBytes, read);
  const ASErr closeErr = fs.Close(handle);
  if (readErr != kNoErr) return readErr;
  if (closeErr != kNoErr) return closeErr;
  data = std::move(read);
  return kNoErr;
}

ASErr WriteNewFile(FileSystem& fs, const std::string& path, std::string_view data) {
  FileSystem::Handle handle = FileSystem::kNoHandle;
  if (const ASErr err = fs.Open(path, FileSystem::OpenMode::kCreateNew, handle); err != kNoErr) return err;
  ASErr err = fs.Write(handle, data);
  if (err == kNoErr) err = fs.Flush(handle);
  const ASErr closeErr = fs.Close(handle);
  if (err == kNoErr) err = closeErr;
  if (err != kNoErr) fs.Remove(path);
  return err;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace qm
