// Reading the files a session names (scripts, SVG drawings, the host's
// settings): only regular files, only up to a size, so that a FIFO, a
// device or a link to one, a folder or a huge file neither blocks the host
// nor fills its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quillhost {

// The longest file each reader accepts.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;

// The whole file, or nothing with `why` saying, for the person who named it,
// what is wrong: "is not a regular file", "is larger than N MiB", or why it
// cannot be opened or read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why);

// Renames `from` to `to` only when nothing has that name; false otherwise.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces `file` with `text` so that it holds the old or the new contents
// at every moment: the text goes to a new temporary file beside it (never
// written through an existing name), is flushed to the disk, then renamed
// over `file`, and the folder is flushed. False with `why` on failure, when
// `file` is unchanged.
bool ReplaceFileDurably(const std::filesystem::path& file, const std::string& text, std::string& why);

// "N MiB" (or "N bytes" when not a whole number of MiB) for a limit, for
// the messages.
std::string MebibytesText(std::size_t bytes);

}  // namespace quillhost
