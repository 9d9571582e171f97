#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace quillhost {
namespace {

std::string SystemText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

std::string MebibytesText(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; the
  // type is checked on what was opened, so a link cannot be swapped in
  // between.
  int fd;
  do fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    why = "cannot open the file: " + SystemText(errno);
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    why = "cannot read the file: " + SystemText(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return std::nullopt;
  }
  const std::string tooLarge = "the file is larger than " + MebibytesText(maxBytes);
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    why = tooLarge;
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "cannot read the file: " + SystemText(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit holds for what is read.
    if (static_cast<std::size_t>(n) > maxBytes - text.size()) {
      why = tooLarge;
      return std::nullopt;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check, then rename.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool ReplaceFileDurably(const std::filesystem::path& file, const std::string& text, std::string& why) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  // A temporary file left by an interrupted write holds nothing that is not
  // also in `file` or lost with the change that was never finished; a
  // folder or link of that name is left alone and makes the write fail.
  struct stat info {};
  if (::lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = SystemText(errno);
    return false;
  }
  std::string_view rest = text;
  bool ok = true;
  while (ok && !rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = SystemText(errno);
      ok = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (ok && ::fsync(fd) != 0) {
    why = SystemText(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    why = SystemText(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    why = SystemText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace quillhost
