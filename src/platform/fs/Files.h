#pragma once
// Whole-file helpers. Failures never throw: they return false or none and
// log a line tagged "[Files]".

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

class Files {
public:
    using Clock = std::filesystem::file_time_type::clock;

    /// The whole content of a regular file; none when it is missing or unreadable.
    static std::optional<std::string> readAll(const std::filesystem::path& path);
    /// Replaces the file atomically and durably: a temporary sibling is written
    /// and flushed to disk, renamed over the target and the folder flushed, so a
    /// crash leaves either the old or the new content. False on any failure
    /// (the old content is then untouched).
    static bool writeAll(const std::filesystem::path& path, std::string_view data);

    /// True when something (file, folder...) exists at the path.
    static bool exists(const std::filesystem::path& path);
    /// True when a regular file exists at the path.
    static bool isFile(const std::filesystem::path& path);
    /// Size in bytes of a regular file; none when missing.
    static std::optional<std::uintmax_t> size(const std::filesystem::path& path);
    /// Last modification time; none when missing.
    static std::optional<std::chrono::system_clock::time_point> lastWriteTime(const std::filesystem::path& path);
    /// Deletes a file; true when nothing is left at the path (missing counts as done).
    static bool remove(const std::filesystem::path& path);
    /// Renames within one file system, replacing a target file; false on failure.
    static bool move(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Creates the folder and its parents; true when the folder exists afterwards.
    static bool makeDirectories(const std::filesystem::path& path);
    /// Regular files directly inside folder whose names match a shell pattern
    /// ("livery_*_*.png": '*', '?', "[...]"), sorted by name; empty when the
    /// folder is missing. Hidden names (leading '.', as saves in flight use)
    /// match only a pattern that starts with '.'.
    static std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder, std::string_view pattern);
};

}  // namespace zup
