#pragma once
// Shared by the fuzz targets: quiet logs, a private scratch folder for
// parsers that read files, and cutting one input into several packets.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"

namespace zup::fuzz {

/// Silences the console once: a refused input logs why, and that is expected.
inline void quietLogs() {
    static const bool done = [] {
        Log::setConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

/// A target's start: quiet logs, and with ZUP_FUZZ_WRITE_SEEDS set its seeds are written to that
/// folder and the run ends.
template <class WriteSeeds>
int startWritingSeedsOnAsk(WriteSeeds writeSeeds) {
    quietLogs();
    if (const char* dir = std::getenv("ZUP_FUZZ_WRITE_SEEDS")) {
        writeSeeds(std::filesystem::path(dir));
        std::exit(0);
    }
    return 0;
}

/// Empties the scene at exit, before the facilities' own state is torn down:
/// targets keep objects alive between inputs, which the game never leaves to
/// exit. Call it once the systems the objects use exist (their state made later
/// would be torn down first).
inline void clearWorldAtExit() {
    static const bool done = [] {
        std::atexit([] { FrameLoop::reset(); });
        return true;
    }();
    (void)done;
}

/// A folder of this process's own, removed at exit.
inline const std::filesystem::path& scratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            path = std::filesystem::temp_directory_path() / ("zup-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

/// Points the app's folders (preferences, saved files) at the scratch folder, once.
inline void useScratchAppFolders() {
    static const bool done = [] {
        AppFolders::setSharedRoot(scratchDir());
        return true;
    }();
    (void)done;
}

/// Writes the input to a file of that name in the scratch folder and returns its path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const auto path = scratchDir() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path.string();
}

/// Cuts the input into packets, each led by a two-byte little-endian length
/// (the last one takes what is left when the length runs past the end).
inline std::vector<std::vector<uint8_t>> splitPackets(const uint8_t* data, size_t size, size_t maxPackets = 64) {
    std::vector<std::vector<uint8_t>> out;
    size_t pos = 0;
    while (pos + 2 <= size && out.size() < maxPackets) {
        size_t len = size_t(data[pos]) | (size_t(data[pos + 1]) << 8);
        pos += 2;
        if (len > size - pos) len = size - pos;
        out.emplace_back(data + pos, data + pos + len);
        pos += len;
    }
    return out;
}

}  // namespace zup::fuzz
