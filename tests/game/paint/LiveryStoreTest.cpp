// The livery store: keys and the fitted seat, the old seat key's migration,
// stored values turned into files, names that would leave the data folder, and
// the start-up clean-up of orphan pictures.
#include "LiveryFixture.h"

namespace zup::game::test {

// Calls GarageLiveryManager's static functions directly and checks the preferences, paths and
// files that result; the tests run no frames themselves. A bike id, a livery type and, for the
// seat, the fitted part id form a key, and the value stored there is then resolved to a picture in
// the data folder. The fixture empties the preferences and the data folder before each test, so
// only what a test stores itself can affect its keys and files.
class LiveryStore : public LiveryTest {};

TEST_F(LiveryStore, TheSeatKeyFollowsTheFittedSeat) {
    MotorModManager* mm = bike();
    EXPECT_EQ(GarageLiveryManager::KunciLivery(mm, LiveryType::Jok), "LIVERY_X_Jok_JOKBEAT_STD");  // the default seat
    // The saved seat id wins over the slot's defaultPartID and is read afresh on each call: the
    // same bike object gives Jok_J2 now and Jok_J3 after the next write.
    prefs().setString("X_JokBeat", "J2");
    EXPECT_EQ(GarageLiveryManager::SegmenTipeLivery(mm, LiveryType::Jok), "Jok_J2");
    EXPECT_EQ(GarageLiveryManager::KunciLivery(mm, LiveryType::Jok), "LIVERY_X_Jok_J2");
    EXPECT_EQ(GarageLiveryManager::NamaFileLivery(mm, LiveryType::Jok), "livery_X_Jok_J2.png");
    prefs().setString("X_JokBeat", "J3");
    EXPECT_EQ(GarageLiveryManager::KunciLivery(mm, LiveryType::Jok), "LIVERY_X_Jok_J3");
    EXPECT_EQ(GarageLiveryManager::KunciLivery(mm, LiveryType::Body_Halus), "LIVERY_X_Body_Halus");
    // A null bike is accepted and counts as an empty id, hence the two underscores in a row.
    EXPECT_EQ(GarageLiveryManager::KunciLivery(nullptr, LiveryType::Plat_Nomor), "LIVERY__Plat_Nomor");
    EXPECT_FALSE(GarageLiveryManager::SlotJokBaru(mm));  // JokBeat is an older seat type

    // With no seat slot there is no part id to append, so the current key and the old one are the
    // same string.
    MotorModManager* tanpa = bike("Y", false);
    EXPECT_EQ(GarageLiveryManager::KunciLivery(tanpa, LiveryType::Jok), "LIVERY_Y_Jok");
    prefs().setString("LIVERY_Y_Jok", "livery_Y_Jok.png");
    GarageLiveryManager::MigrasiKunciJokLama(tanpa);  // the old key is its own: nothing to carry
    EXPECT_FALSE(prefs().hasKey("LIVERY_Y_Jok_MIGRATED"));
}

TEST_F(LiveryStore, ANewerSeatSlotTakesTheOldPictureOncePerSeat) {
    MotorModManager* mm = bike("X", false);
    ModSlot s;
    s.partType = MotorPartType::JokXmax;
    s.defaultPartID = "JX_STD";
    // The slot has no name or mount point; the part type and the default id are enough for the key
    // and the migration.
    mm->modSlots.push_back(s);
    ASSERT_TRUE(GarageLiveryManager::SlotJokBaru(mm));
    prefs().setString("LIVERY_X_Jok", "livery_X_Jok.png");

    LogCapture log;
    GarageLiveryManager::MigrasiKunciJokLama(mm);
    EXPECT_EQ(prefs().getString("LIVERY_X_Jok_JX_STD"), "livery_X_Jok.png");
    EXPECT_EQ(prefs().getInt("LIVERY_X_Jok_MIGRATED_JX_STD"), 1);
    EXPECT_TRUE(log.contains("[LIVERY] 🪑 Migrasi livery jok 'X': 'LIVERY_X_Jok' → 'LIVERY_X_Jok_JX_STD'."));
    EXPECT_TRUE(prefs().hasKey("LIVERY_X_Jok"));  // the old key stays

    // Removing the new key while its marker stays shows that the marker alone stops a second copy.
    // Without it, a seat whose picture was removed would get the old one back.
    prefs().deleteKey("LIVERY_X_Jok_JX_STD");
    GarageLiveryManager::MigrasiKunciJokLama(mm);  // once per seat id
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Jok_JX_STD"));

    // The marker belongs to one seat id, so J9 is still unmarked and the migration runs again. It
    // leaves the existing value alone but sets the marker all the same.
    prefs().setString("X_JokXmax", "J9");
    prefs().setString("LIVERY_X_Jok_J9", "DEFAULT");  // its own key exists: kept
    GarageLiveryManager::MigrasiKunciJokLama(mm);
    EXPECT_EQ(prefs().getString("LIVERY_X_Jok_J9"), "DEFAULT");
    EXPECT_EQ(prefs().getInt("LIVERY_X_Jok_MIGRATED_J9"), 1);
}

TEST_F(LiveryStore, StoredValuesResolveOnlyInsideTheDataFolder) {
    // Both sides are compared in absolute, normalised form, so a different spelling of the same
    // path does not fail the test.
    const auto folder = std::filesystem::absolute(data()).lexically_normal();
    Files::makeDirectories(folder);
    struct Row {
        std::string saved;
        std::optional<std::filesystem::path> want;
    };
    const Row rows[] = {
        {"", std::nullopt},
        {"DEFAULT", std::nullopt},
        {"livery_X_Body_Halus.png", folder / "livery_X_Body_Halus.png"},
        {(folder / "livery_X_CVT.png").string(), folder / "livery_X_CVT.png"},
        {"/etc/passwd", std::nullopt},
        {(folder / ".." / "rahasia.png").string(), std::nullopt},
        {"../rahasia.png", std::nullopt},
        {folder.string(), std::nullopt},
    };
    for (const Row& r : rows) {
        auto got = GarageLiveryManager::ResolveLiveryPath(r.saved);
        // Has to be an ASSERT: once both sides agree on having a value, reading *r.want below is
        // valid whenever got is set.
        ASSERT_EQ(got.has_value(), r.want.has_value()) << r.saved;
        if (got) {
            EXPECT_EQ(std::filesystem::absolute(*got).lexically_normal(), *r.want) << r.saved;
        }
    }
}

TEST_F(LiveryStore, IdsThatWouldLeaveTheFolderNameNoFile) {
    for (const char* id : {"../X", "a/b", "a\\b"}) {
        MotorModManager* mm = bike(id);
        EXPECT_FALSE(GarageLiveryManager::JalurFileLivery(mm, LiveryType::Body_Halus)) << id;
    }
    // The seat id is part of the seat's file name too, so a bad one blocks the seat layer only;
    // the body layer of the same bike still gets its path.
    MotorModManager* mm = bike("X");
    prefs().setString("X_JokBeat", "../../jok");
    EXPECT_FALSE(GarageLiveryManager::JalurFileLivery(mm, LiveryType::Jok));
    EXPECT_TRUE(GarageLiveryManager::JalurFileLivery(mm, LiveryType::Body_Halus));
}

TEST_F(LiveryStore, OrphanPicturesGoAtStart) {
    Files::makeDirectories(data());
    for (const char* f : {"livery_X_Body_Halus.png", "livery_X_CVT.png", "livery_Y_Jok_J2.png", "lain.png"})
        Files::writeAll(data() / f, png(2, 2, 9));
    // The key's existence is what keeps a picture, not its value: the CVT file stays although its
    // key says DEFAULT. Body_Halus has no key and is the one file removed, while lain.png stays
    // without any key.
    prefs().setString("LIVERY_X_CVT", "DEFAULT");
    prefs().setString("LIVERY_Y_Jok_J2", "livery_Y_Jok_J2.png");
    LogCapture log;
    EXPECT_EQ(GarageLiveryManager::CleanupOrphanGarageFiles(), 1);
    EXPECT_FALSE(Files::exists(data() / "livery_X_Body_Halus.png"));
    EXPECT_TRUE(Files::exists(data() / "livery_X_CVT.png"));
    EXPECT_TRUE(Files::exists(data() / "livery_Y_Jok_J2.png"));
    EXPECT_TRUE(Files::exists(data() / "lain.png"));
    EXPECT_TRUE(log.contains("[GARAGE-CLEANUP] Hapus 1 orphan livery file(s)"));
    // Emptied so that the first run's line cannot match below; a run that removes nothing must log
    // nothing.
    log.clear();
    EXPECT_EQ(GarageLiveryManager::CleanupOrphanGarageFiles(), 0);
    EXPECT_FALSE(log.contains("GARAGE-CLEANUP"));
}

}  // namespace zup::game::test
