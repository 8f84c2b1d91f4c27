#pragma once
// The few file operations a crash-safe save needs, each reporting why it failed. POSIX calls rather than
// streams, because only a file descriptor can be flushed to the disk.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hl::durable_file {

/// Empty on success, else what failed and why ("write /x/record.txt.tmp: No space left on device").
using Error = std::string;

enum class ReadStatus { Ok, Missing, Failed };

/// Reads the whole file into `out`. A file larger than `maxBytes` fails rather than filling memory.
ReadStatus read(const std::filesystem::path& path, std::string& out, Error& error, size_t maxBytes);

/// Creates or truncates `path`, writes every byte and waits until they are on the disk.
Error writeAndSync(const std::filesystem::path& path, std::string_view bytes);

/// Atomic replace within one folder.
Error rename(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes renames and links in the folder durable.
Error syncDirectory(const std::filesystem::path& dir);

/// Makes `linkPath` a second name of `existing`, replacing whatever was there.
Error replaceHardLink(const std::filesystem::path& existing, const std::filesystem::path& linkPath);

/// Creates the folder and its parents when missing.
Error createDirectories(const std::filesystem::path& dir);

/// Removes the file when it exists; errors are ignored (used to tidy up after a failed write).
void removeQuietly(const std::filesystem::path& path);

}  // namespace hl::durable_file
