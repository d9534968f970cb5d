/*
 * Exercises the preference store against real files in temporary folders. Setters and deletes
 * change only memory and mark the store dirty; save() writes the state to disk, and a new store on
 * the same path shows what really arrived there. The later tests damage, remove or litter those
 * files between one store and the next, and check that loading falls back to the previous save or
 * starts empty. Log captures confirm when a warning is due and when the store must stay silent.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

TEST(PreferenceStore, TypedValuesAndTheEnginesMismatchRule) {
    test::TempFolder tmp;
    PreferenceStore store(tmp.path() / "p.dat");
    store.setInt("COINS", 1500);
    store.setFloat("VOLUME", 0.25f);
    store.setString("NAME", "Rider");

    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults are 7, 7.5 and "d": a key holding another type gives them back.
    const Case cases[] = {
        {"COINS", 1500, 7.5f, "d"},
        {"VOLUME", 7, 0.25f, "d"},
        {"NAME", 7, 7.5f, "Rider"},
        {"MISSING", 7, 7.5f, "d"},
    };
    // Values are never converted between types: reading COINS as a float gives the default 7.5,
    // not 1500.
    for (const auto& c : cases) {
        EXPECT_EQ(store.getInt(c.key, 7), c.asInt) << c.key;
        EXPECT_EQ(store.getFloat(c.key, 7.5f), c.asFloat) << c.key;
        EXPECT_EQ(store.getString(c.key, "d"), c.asString) << c.key;
    }
    EXPECT_EQ(store.getInt("MISSING"), 0);
    EXPECT_EQ(store.getString("MISSING"), "");
    EXPECT_TRUE(store.hasKey("VOLUME"));
    EXPECT_FALSE(store.hasKey("MISSING"));

    store.setFloat("COINS", 2.0f);  // a write changes the type
    // The key now holds a float, so the integer read gives back its default of -1.
    EXPECT_EQ(store.getInt("COINS", -1), -1);
    EXPECT_EQ(store.getFloat("COINS"), 2.0f);

    store.deleteKey("COINS");
    EXPECT_FALSE(store.hasKey("COINS"));
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("NAME"));
    EXPECT_FALSE(store.hasKey("VOLUME"));
}

TEST(PreferenceStore, ValuesReachTheDiskOnlyOnSave) {
    test::TempFolder tmp;
    fsys::path file = tmp.path() / "deep" / "er" / "p.dat";
    // The key contains an equals sign, a newline and a zero byte, so the explicit length of 4 is
    // needed to keep the last one.
    std::string oddKey("k=\n\0", 4);
    {
        PreferenceStore store(file);
        store.setInt("A", 1);
        store.setString(oddKey, std::string("v\0w", 3));
        // Creating a store and setting values must leave the disk alone. The missing folders
        // "deep" and "er" appear only when save() needs them.
        EXPECT_FALSE(Files::exists(file));
        // A second store on the same path reads the disk, so it cannot see the unsaved values of
        // the first.
        EXPECT_EQ(PreferenceStore(file).hasKey("A"), false);
        ASSERT_TRUE(store.save());
        store.setInt("A", 2);  // not saved
    }
    {
        PreferenceStore store(file);
        // The value 2 was set after the save, and destroying the store does not write it.
        EXPECT_EQ(store.getInt("A"), 1);
        EXPECT_EQ(store.getString(oddKey), std::string("v\0w", 3));
        store.deleteAll();
        // Deleting everything is a change like any other and needs its own save to reach the file.
        ASSERT_TRUE(store.save());
    }
    PreferenceStore emptied(file);
    EXPECT_FALSE(emptied.hasKey("A"));
    EXPECT_FALSE(emptied.hasKey(oddKey));
}

TEST(PreferenceStore, ChangeCounterAndDirtyFlag) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    PreferenceStore store(tmp.path() / "p.dat");
    EXPECT_FALSE(store.isDirty());

    struct Step {
        const char* what;
        std::function<void()> act;
        bool counts;
    };
    // The steps run in order and each relies on what the earlier ones left behind. Writing an
    // equal value of the same type does not count, but 2 replaced by 2.0f does, because the type
    // changes. Deletes count only if something was there, and deleting all of it counts once.
    const Step steps[] = {
        {"new int", [&] { store.setInt("I", 1); }, true},
        {"same int", [&] { store.setInt("I", 1); }, false},
        {"other int", [&] { store.setInt("I", 2); }, true},
        {"same number as float", [&] { store.setFloat("I", 2.0f); }, true},
        {"same float", [&] { store.setFloat("I", 2.0f); }, false},
        {"negative zero", [&] { store.setFloat("I", -0.0f); }, true},
        {"new string", [&] { store.setString("S", ""); }, true},
        {"same string", [&] { store.setString("S", ""); }, false},
        {"delete missing", [&] { store.deleteKey("NOPE"); }, false},
        {"delete present", [&] { store.deleteKey("S"); }, true},
        {"delete all", [&] { store.deleteAll(); }, true},
        {"delete all when empty", [&] { store.deleteAll(); }, false},
    };
    for (const auto& step : steps) {
        std::uint64_t before = store.changeCount();
        step.act();
        // The difference is compared, so each step is judged alone whatever the counter held
        // before.
        EXPECT_EQ(store.changeCount() - before, step.counts ? 1u : 0u) << step.what;
    }
    EXPECT_TRUE(store.isDirty());
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.isDirty());
    std::uint64_t count = store.changeCount();
    store.setInt("X", 1);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.changeCount(), count + 1) << "saving does not reset the counter";

    // A save that cannot write keeps the changes pending and says so.
    Files::writeAll(tmp.path() / "blocker", "");
    // "blocker" is a regular file, so no folder can be created under that name and the save has to
    // fail.
    PreferenceStore blocked(tmp.path() / "blocker" / "p.dat");
    blocked.setInt("X", 1);
    LogCapture capture;
    EXPECT_FALSE(blocked.save());
    EXPECT_TRUE(blocked.isDirty());
    EXPECT_TRUE(capture.contains("[Prefs]"));
}

TEST(PreferenceStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    fsys::path file = tmp.path() / "p.dat";
    {
        PreferenceStore store(file);
        store.setString("NAME", "Rider");
        ASSERT_TRUE(store.save());
    }
    std::string good = *Files::readAll(file);
    // The four kinds of damage are a file cut in half, an empty file, a familiar start followed by
    // garbage, and a complete file with one byte too many.
    const std::string damaged[] = {good.substr(0, good.size() / 2), std::string(), "ZUPPREFS garbage", good + "x"};
    for (const auto& bytes : damaged) {
        // Clears the copy set aside in the round before, so that exactly one is expected below.
        for (const auto& old : Files::listFiles(tmp.path(), "p.dat.bad-*")) Files::remove(old);
        ASSERT_TRUE(Files::writeAll(file, bytes));
        LogCapture capture;
        // No previous save exists here: the one save before the loop replaced nothing, and those
        // inside it run after the damaged file has been moved away. The store therefore has
        // nothing to fall back on and starts empty.
        PreferenceStore store(file);
        EXPECT_FALSE(store.hasKey("NAME"));
        EXPECT_TRUE(store.loadFailed());
        EXPECT_TRUE(capture.contains("[Prefs]"));
        EXPECT_EQ(capture.count(LogLevel::Warning), 1);
        auto aside = Files::listFiles(tmp.path(), "p.dat.bad-*");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Files::readAll(aside[0]), bytes) << "the damaged file is kept as it was";
        // The damaged file is moved, not copied, which frees the path for the next save.
        EXPECT_FALSE(Files::exists(file));

        store.setInt("AFTER", 1);
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PreferenceStore(file).getInt("AFTER"), 1);
    }
    // Two damaged files within one second get distinct names.
    Files::writeAll(file, "bad");
    PreferenceStore first(file);
    Files::writeAll(file, "bad");
    PreferenceStore second(file);
    EXPECT_GE(Files::listFiles(tmp.path(), "p.dat.bad-*").size(), 2u);
}

TEST(PreferenceStore, MissingFileStartsEmptyWithoutWarning) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    LogCapture capture;
    PreferenceStore store(tmp.path() / "p.dat");
    EXPECT_FALSE(store.hasKey("A"));
    EXPECT_FALSE(store.loadFailed());
    // A first start is normal, so nothing at all may be logged, not even at a lower level.
    EXPECT_EQ(capture.lines().size(), 0u);
    EXPECT_TRUE(store.save()) << "nothing to write";
}

TEST(PreferenceStoreEntries, CopiesEveryKeyWithItsTypeInByteOrder) {
    zup::PreferenceStore store(std::filesystem::temp_directory_path() / "zup_prefs_keys_test.dat");
    // Drops whatever a file at this fixed path might have held. The test never saves, so its own
    // values stay in memory.
    store.deleteAll();
    store.setInt("b", 1);
    store.setString("OWNED_BEAT_1", "1");
    store.setFloat("a", 2.0f);
    const auto entries = store.entries();
    std::vector<std::string> keys;
    for (const auto& [k, v] : entries) keys.push_back(k);
    // Byte order puts upper case first: "O" is 0x4F and "a" is 0x61.
    EXPECT_EQ(keys, (std::vector<std::string>{"OWNED_BEAT_1", "a", "b"}));
    EXPECT_EQ(std::get<std::int32_t>(entries.at("b")), 1);
    EXPECT_EQ(std::get<float>(entries.at("a")), 2.0f);
    EXPECT_EQ(std::get<std::string>(entries.at("OWNED_BEAT_1")), "1");
    store.deleteKey("a");
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST(PreferenceStore, ADamagedFileFallsBackToThePreviousSave) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    const fsys::path file = tmp.path() / "p.dat";
    const fsys::path previous = tmp.path() / "p.dat.prev";
    {
        PreferenceStore store(file);
        store.setInt("COINS", 1200);
        ASSERT_TRUE(store.save());
        EXPECT_FALSE(Files::exists(previous)) << "nothing to keep before the first save";
        store.setInt("COINS", 900);
        ASSERT_TRUE(store.save());
    }
    // The kept file is a complete preference file, so a store can open it directly.
    EXPECT_EQ(PreferenceStore(previous).getInt("COINS"), 1200) << "each save keeps the file it replaces";

    struct Case {
        const char* name;
        bool damageNewest, removeNewest, damagePrevious;
        std::int32_t coins;  // -1: started empty
    };
    const Case cases[] = {
        {"newest damaged", true, false, false, 1200},
        {"newest missing", false, true, false, 1200},
        {"both damaged", true, false, true, -1},
    };
    // Loading and saving alter both files, so every case starts again from these two snapshots.
    const std::string newest = *Files::readAll(file);
    const std::string older = *Files::readAll(previous);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Files::writeAll(file, newest));
        ASSERT_TRUE(Files::writeAll(previous, older));
        // Losing the last three bytes leaves the checksum incomplete, so the file is refused.
        if (c.damageNewest) ASSERT_TRUE(Files::writeAll(file, newest.substr(0, newest.size() - 3)));
        if (c.removeNewest) ASSERT_TRUE(Files::remove(file));
        if (c.damagePrevious) ASSERT_TRUE(Files::writeAll(previous, "ZUPPREFS"));
        LogCapture capture;
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("COINS", -1), c.coins);
        // One warning covers the whole load, even if both files turn out to be damaged.
        EXPECT_EQ(capture.count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.contains(c.coins < 0 ? "starting empty" : "loaded the previous save"));
        if (c.coins < 0) continue;
        // The restored state becomes the newest file at the next save.
        EXPECT_TRUE(store.isDirty());
        ASSERT_TRUE(store.save());
        EXPECT_EQ(PreferenceStore(file).getInt("COINS"), 1200);
        // The file kept as previous must still be the good one. If the save had put the damaged
        // newest file in its place, the only sound copy would be lost until the new file was
        // complete.
        EXPECT_EQ(PreferenceStore(previous).getInt("COINS"), 1200);
    }
}

TEST(PreferenceStore, UnfinishedSavesAreSweptAtLoad) {
    Log::setConsoleEnabled(false);
    test::TempFolder tmp;
    const fsys::path file = tmp.path() / "p.dat";
    {
        PreferenceStore store(file);
        store.setString("NAME", "Rider");
        ASSERT_TRUE(store.save());
    }
    const std::string big(1 << 20, 'x');
    // Leftovers can come from writing the file itself or from writing its previous copy, and both
    // name patterns must be swept. The third file belongs to another store in the same folder and
    // must survive.
    ASSERT_TRUE(Files::writeAll(tmp.path() / ".p.dat.tmp-4242-0", big));
    ASSERT_TRUE(Files::writeAll(tmp.path() / ".p.dat.prev.tmp-4242", big));
    ASSERT_TRUE(Files::writeAll(tmp.path() / ".other.dat.tmp-1-0", "not ours"));
    PreferenceStore store(file);
    EXPECT_EQ(store.getString("NAME"), "Rider");
    // The pattern starts with a dot, so it matches the temporary files but not p.dat itself.
    EXPECT_TRUE(Files::listFiles(tmp.path(), ".p.dat*").empty());
    EXPECT_TRUE(Files::exists(tmp.path() / ".other.dat.tmp-1-0")) << "another file's save is left alone";
}
