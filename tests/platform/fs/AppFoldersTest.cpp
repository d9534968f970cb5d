/*
 * Tests how names are joined to a folder without leaving it, and how the app's folders are located
 * and created. safeJoin checks the text of the name and then where symbolic links lead;
 * AppFolders::join applies the same kind of refusal below one root. Folders appear on disk only
 * when asked for. The tests work in temporary folders, except for the default root, which is
 * computed from environment variables.
 */
#include "platform/fs/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

TEST(SafeJoin, NameRules) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    struct Case {
        // A std::string, because two rows contain a zero byte that would end a C string.
        std::string name;
        bool accepted;
    };
    // Each part between slashes must be non-empty and neither "." nor "..", so "..a" passes while
    // "a/.." fails. Backslashes, zero bytes and a leading slash are refused wherever they occur.
    const Case cases[] = {
        {"livery_12_body.png", true},
        {"CustomExhaustSounds/12_idle.ogg", true},
        {".hidden", true},
        {"..a", true},
        {"a..", true},
        {"a b=c\nd", true},
        {"\xC3\xA9t\xC3\xA9.json", true},
        {"", false},
        {"/etc/passwd", false},
        {"//etc/passwd", false},
        {"..", false},
        {".", false},
        {"./a", false},
        {"../a", false},
        {"a/../b", false},
        {"a/../../b", false},
        {"a/..", false},
        {"a//b", false},
        {"a/", false},
        {"..\\a", false},
        {"a\\b", false},
        {std::string("a\0/../../b", 10), false},
        {std::string("a\0", 2), false},
    };
    for (const auto& c : cases) {
        auto joined = safeJoin(tmp.path(), c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << "name: " << c.name;
        if (joined) {
            // The result is the plain join, not a resolved path.
            EXPECT_EQ(*joined, tmp.path() / c.name);
        }
    }
}

TEST(SafeJoin, SymlinksAreFollowed) {
    test::TempFolder tmp;
    fsys::path folder = tmp.path() / "data";
    fsys::path outside = tmp.path() / "outside";
    fsys::create_directories(folder / "sub");
    fsys::create_directories(outside);
    // This link leads out of the folder, and the next one to a target that does not exist. "inner"
    // and "up" are relative to the folder holding the link: "inner" stays inside, while "../.."
    // from folder/sub ends at the temporary root. loopA and loopB point at each other and never
    // resolve.
    fsys::create_directory_symlink(outside, folder / "escape");
    fsys::create_symlink(tmp.path() / "nowhere" / "file", folder / "dangling");
    fsys::create_directory_symlink("sub", folder / "inner");
    fsys::create_directory_symlink("../..", folder / "sub" / "up");
    fsys::create_symlink("loopB", folder / "loopA");
    fsys::create_symlink("loopA", folder / "loopB");
    fsys::create_symlink(".", folder / "self");

    EXPECT_FALSE(safeJoin(folder, "escape/x.png"));
    EXPECT_FALSE(safeJoin(folder, "escape"));
    EXPECT_FALSE(safeJoin(folder, "dangling")) << "a write would create a file outside";
    EXPECT_FALSE(safeJoin(folder, "sub/up/x"));
    EXPECT_FALSE(safeJoin(folder, "loopA"));
    EXPECT_FALSE(safeJoin(folder, "self")) << "names the folder itself";
    EXPECT_TRUE(safeJoin(folder, "inner/x.png"));
    // Passing through "self" is allowed because the result, folder/x.png, is still inside.
    EXPECT_TRUE(safeJoin(folder, "self/x.png"));

    // The folder itself may live behind a link.
    fsys::create_directory_symlink(folder, tmp.path() / "linked");
    // Both sides have to be resolved before comparing; otherwise files under the real folder would
    // seem to lie outside "linked".
    EXPECT_TRUE(safeJoin(tmp.path() / "linked", "sub/x.png"));
    EXPECT_FALSE(safeJoin(tmp.path() / "linked", "escape/x.png"));
}

TEST(AppFolders, FoldersUnderOneRootMadeOnDemand) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    AppFolders folders(tmp.path() / "root");
    // Constructing AppFolders and asking for folderPath touch nothing on disk; folder() and join()
    // create the folder.
    EXPECT_FALSE(Files::exists(tmp.path() / "root"));
    EXPECT_EQ(folders.folderPath(AppFolder::Cache), tmp.path() / "root" / "cache");

    auto data = folders.folder(AppFolder::Data);
    ASSERT_TRUE(data);
    EXPECT_TRUE(fsys::is_directory(*data));
    auto temp = folders.join(AppFolder::Temp, "zup_rekam.mp4");
    ASSERT_TRUE(temp);
    EXPECT_EQ(*temp, tmp.path() / "root" / "temp" / "zup_rekam.mp4");
    EXPECT_TRUE(fsys::is_directory(tmp.path() / "root" / "temp"));

    // Started only now, so the logged line must come from the refused join below.
    LogCapture capture;
    EXPECT_FALSE(folders.join(AppFolder::Data, "../cache/x"));
    EXPECT_TRUE(capture.contains("[Files]"));

    // A root that cannot be a folder.
    Files::writeAll(tmp.path() / "plain", "x");
    AppFolders blocked(tmp.path() / "plain");
    EXPECT_FALSE(blocked.folder(AppFolder::Data));
    EXPECT_FALSE(blocked.join(AppFolder::Data, "a"));
}

TEST(AppFolders, DefaultRootFollowsTheUserFolders) {
    // Copied into strings because later setenv calls may invalidate the pointers getenv returned.
    // hadXdg is kept apart since an empty variable differs from an unset one.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("HOME", "/home/rider", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/share", 1);
    // An absolute XDG_DATA_HOME takes precedence over HOME.
    EXPECT_EQ(AppFolders::defaultRoot(), fsys::path("/xdg/share/zup"));
    ::setenv("XDG_DATA_HOME", "relative/share", 1);  // not absolute: ignored
    EXPECT_EQ(AppFolders::defaultRoot(), fsys::path("/home/rider/.local/share/zup"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(AppFolders::defaultRoot(), fsys::path("/home/rider/.local/share/zup"));

    ::setenv("HOME", savedHome.c_str(), 1);
    // Needed only if it was set before, as the variable is already unset here. The checks above
    // use EXPECT, so a failure still reaches this restore.
    if (hadXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(AppFolders, SharedRootCanBeMoved) {
    test::TempFolder tmp;
    AppFolders::setSharedRoot(tmp.path());
    EXPECT_EQ(AppFolders::shared().folderPath(AppFolder::Data), tmp.path() / "data");
}
