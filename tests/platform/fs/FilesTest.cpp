/*
 * Tests whole-file reads and writes, file queries, moves, deletion and pattern listing against
 * real temporary folders. Expected failures come back as false or an empty optional, and failed
 * writes also log under [Files]. Several tests look at the folder afterwards, because a write must
 * leave neither partial content nor helper files behind.
 */
#include "platform/fs/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

// Drops the folder part but keeps the order, so comparisons also check how the listing is sorted.
std::vector<std::string> names(const std::vector<fsys::path>& paths) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(p.filename().string());
    return out;
}

}  // namespace

TEST(Files, WriteReplacesWholeContentAndLeavesNoTemporaries) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    fsys::path file = tmp.path() / "fitment_7.json";
    // The explicit length of 6 keeps the bytes after the embedded zero.
    std::string binary("a\0b\n=\xFF", 6);

    // Starts with a long file so that leftover bytes would show after the 6-byte write.
    ASSERT_TRUE(Files::writeAll(file, std::string(100000, 'x')));
    ASSERT_TRUE(Files::writeAll(file, binary));
    EXPECT_EQ(Files::readAll(file), binary);
    EXPECT_EQ(Files::size(file), binary.size());
    ASSERT_TRUE(Files::writeAll(file, ""));
    // An existing empty file reads as an empty string, which is distinct from the missing value
    // returned on failure.
    EXPECT_EQ(Files::readAll(file), std::string());

    // Iterates over the raw directory instead of using listFiles, so hidden names are counted as
    // well.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fsys::directory_iterator(tmp.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(Files, FailedWritesReportAndKeepOldContent) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    LogCapture capture;
    // writeAll does not create the missing parent folder.
    EXPECT_FALSE(Files::writeAll(tmp.path() / "missing" / "a.json", "x"));
    EXPECT_TRUE(capture.contains("[Files]"));

    fsys::create_directories(tmp.path() / "dir");
    // A file inside makes the folder non-empty and shows that the refused write left its contents
    // alone.
    Files::writeAll(tmp.path() / "dir" / "keep", "old");
    EXPECT_FALSE(Files::writeAll(tmp.path() / "dir", "x")) << "a folder is in the way";
    EXPECT_TRUE(fsys::is_directory(tmp.path() / "dir"));
    EXPECT_EQ(Files::readAll(tmp.path() / "dir" / "keep"), "old");
    EXPECT_EQ(Files::listFiles(tmp.path(), "*").size(), 0u) << "no temporaries left";
    // "*" skips names starting with a dot, so hidden ones need their own pattern. "dir" is in
    // neither result because folders are not listed.
    EXPECT_EQ(Files::listFiles(tmp.path(), ".*").size(), 0u) << "no temporaries left";
}

TEST(Files, QueriesOnMissingAndNonFiles) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    fsys::path missing = tmp.path() / "missing";
    EXPECT_FALSE(Files::readAll(missing));
    EXPECT_FALSE(Files::readAll(tmp.path())) << "a folder has no content";
    EXPECT_FALSE(Files::exists(missing));
    EXPECT_TRUE(Files::exists(tmp.path()));
    EXPECT_FALSE(Files::isFile(tmp.path()));
    EXPECT_FALSE(Files::size(missing));
    EXPECT_FALSE(Files::size(tmp.path()));
    EXPECT_FALSE(Files::lastWriteTime(missing));
    // Success means the file is absent afterwards, whether or not it was there before.
    EXPECT_TRUE(Files::remove(missing)) << "nothing left to delete";
    EXPECT_FALSE(Files::remove(tmp.path())) << "folders are not deleted as files";
    EXPECT_FALSE(Files::move(missing, tmp.path() / "b"));
}

TEST(Files, TimesRemoveMoveAndFolders) {
    test::TempFolder tmp;
    fsys::path file = tmp.path() / "a.json";
    // Two seconds of slack on each side absorb file times coarser than the system clock.
    auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
    ASSERT_TRUE(Files::writeAll(file, "{}"));
    auto when = Files::lastWriteTime(file);
    ASSERT_TRUE(when);
    EXPECT_GT(*when, before);
    EXPECT_LT(*when, std::chrono::system_clock::now() + std::chrono::seconds(2));

    ASSERT_TRUE(Files::move(file, tmp.path() / "b.json"));
    EXPECT_FALSE(Files::exists(file));
    EXPECT_EQ(Files::readAll(tmp.path() / "b.json"), "{}");
    EXPECT_TRUE(Files::remove(tmp.path() / "b.json"));
    EXPECT_FALSE(Files::exists(tmp.path() / "b.json"));

    EXPECT_TRUE(Files::makeDirectories(tmp.path() / "x" / "y"));
    EXPECT_TRUE(Files::makeDirectories(tmp.path() / "x" / "y")) << "already there";
    Files::writeAll(tmp.path() / "f", "");
    // A file blocks the call both as the last part of the path and, below, as a parent.
    EXPECT_FALSE(Files::makeDirectories(tmp.path() / "f"));
    EXPECT_FALSE(Files::makeDirectories(tmp.path() / "f" / "g"));
}

TEST(Files, ListByPattern) {
    test::TempFolder tmp;
    // Created out of alphabetical order, while the expected lists are sorted by name.
    for (const char* name : {"livery_2_body.png", "livery_1_tank.png", "livery_x.png", "livery_1_a.png.bak",
                             ".livery_3_c.png", "atasan_livery_9.png", "jokpapas__model.json"})
        Files::writeAll(tmp.path() / name, "x");
    // This folder matches several patterns but must never be listed, and neither must the file
    // inside "sub".
    fsys::create_directories(tmp.path() / "livery_9_dir.png");
    fsys::create_directories(tmp.path() / "sub");
    Files::writeAll(tmp.path() / "sub" / "livery_5_sub.png", "x");

    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // Patterns cover the whole name: livery_1_a.png.bak fails on its ending, and livery_x.png
    // lacks the second underscore. A star may match nothing, but a leading one does not match the
    // hidden .livery_3_c.png. "[2-9]" takes one character of that range.
    const Case cases[] = {
        {"livery_*_*.png", {"livery_1_tank.png", "livery_2_body.png"}},
        {"livery_*.png", {"livery_1_tank.png", "livery_2_body.png", "livery_x.png"}},
        {"livery_?_*.png", {"livery_1_tank.png", "livery_2_body.png"}},
        {"livery_[2-9]_*", {"livery_2_body.png"}},
        {"*livery_*.png", {"atasan_livery_9.png", "livery_1_tank.png", "livery_2_body.png", "livery_x.png"}},
        {"jokpapas_*.json", {"jokpapas__model.json"}},
        {"none_*", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(Files::listFiles(tmp.path(), c.pattern)), c.expected) << c.pattern;
    EXPECT_TRUE(Files::listFiles(tmp.path() / "missing", "*").empty());
}
