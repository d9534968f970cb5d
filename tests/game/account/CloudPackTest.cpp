// What PackData puts into the snapshot, the two catalogue walks and the
// tuning and placement restores.
#include "AccountFixture.h"
#include "game/account/CloudSaveMesin.h"
#include "game/paint/CatSlotWarna.h"
#include "platform/log/Log.h"

namespace zup::game::test {
namespace {

class CloudPack : public AccountTest {};

TEST_F(CloudPack, OwnershipTravelsUnderCurrentIdsAndFreePartsOnlyGlobally) {
    // A part counts as free by its way of payment or by a price of 0, hence GRATIS and NOL. The
    // null part and the null database must be passed over without ending the walk.
    katalog({db(MotorPartType::Silencer, {part("GRATIS", CaraBayar::Gratis, 0), part("NOL", CaraBayar::Koin, 0),
                                          part("MAHAL", CaraBayar::Koin, 500, {"MAHAL_LAMA"}), nullptr}),
             nullptr, db(MotorPartType::Helm, {part("HELM1", CaraBayar::Diamond, 5)})});
    prefs().setInt("OWNED_BEAT_GRATIS", 1);      // an old per-bike key of a free part
    prefs().setInt("OWNED_VARIO_MAHAL_LAMA", 1);  // bought under the former id
    prefs().setInt("OWNED_HELM1", 1);
    // A stored 0 means not owned, the same as no key at all.
    prefs().setInt("OWNED_BEAT_HELM1", 0);
    prefs().setInt("MOTOR_OWNED_VARIO", 1);
    prefs().setInt("MOTOR_OWNED_BEAT", 0);
    prefs().setInt("OWNED_premium3", 1);
    // The blank between the two bars is dropped, but the second avanza is a second car and has to
    // stay.
    prefs().setString("CAR_OWNED_LIST", "avanza||avanza|pickup");

    SaveData d = manager().PackData();
    // Free parts appear once without a bike id, whatever was stored per bike. MAHAL is found
    // through the key of its former id and packed under the current one, so the cloud copy does
    // not carry old ids on.
    const std::vector<std::string> expected = {
        "OWNED_GRATIS", "OWNED_NOL", "OWNED_VARIO_MAHAL", "OWNED_HELM1", "MOTOR_OWNED_VARIO", "OWNED_premium3", "CAR_OWNED_avanza", "CAR_OWNED_avanza", "CAR_OWNED_pickup"};
    std::vector<std::string> got = d.ownedIDs;
    // These single checks come before the full comparison so that a failure names the rule that
    // broke.
    EXPECT_FALSE(ada(got, "OWNED_BEAT_GRATIS"));
    EXPECT_FALSE(ada(got, "OWNED_VARIO_MAHAL_LAMA"));
    EXPECT_FALSE(ada(got, "MOTOR_OWNED_BEAT"));
    EXPECT_EQ(got, expected);
}

TEST_F(CloudPack, OwnedListWalkedAheadIsUsedOnlyWhileFreshAndAlwaysCleared) {
    katalog({db(MotorPartType::Silencer, {part("GRATIS", CaraBayar::Gratis, 0)})});
    CloudSaveManager& m = manager();
    m._ownedSiap = std::vector<std::string>{"OWNED_SIAP"};
    // 10 s old is still fresh, so PackData takes the prepared list instead of walking the
    // catalogue.
    m._ownedSiapWaktu = Time::realtimeSinceStartupAsDouble() - 10;
    EXPECT_EQ(m.PackData().ownedIDs.front(), "OWNED_SIAP");
    // Used up by the pack, so that a later pack cannot take the same list again and miss what was
    // bought since.
    EXPECT_FALSE(m._ownedSiap.has_value());

    m._ownedSiap = std::vector<std::string>{"OWNED_SIAP"};
    // 61 s is too old. The list is thrown away and PackData walks the catalogue itself, which is
    // where OWNED_GRATIS comes from.
    m._ownedSiapWaktu = Time::realtimeSinceStartupAsDouble() - 61;
    SaveData d = m.PackData();
    EXPECT_FALSE(ada(d.ownedIDs, "OWNED_SIAP"));
    EXPECT_TRUE(ada(d.ownedIDs, "OWNED_GRATIS"));
    EXPECT_FALSE(m._ownedSiap.has_value());
}

TEST_F(CloudPack, LastSyncIsWrittenAndSavedAtEveryPack) {
    // The clock stands at 06:05:09 UTC with a zone of +7 hours. The stamp is local time, so
    // 13:05:09 is expected, and 13:06:10 after the 61 s further down.
    auto clock = std::make_shared<TestClock>(*DateTime::fromParts(2026, 8, 17, 6, 5, 9, 0, DateKind::Utc), TimeSpan::fromHours(7));
    Clock::setCurrent(clock);
    CloudSaveManager& m = manager();
    SaveData a = m.PackData();
    EXPECT_EQ(a.lastSync, "2026-08-17 13:05:09");
    EXPECT_EQ(prefs().getString("LOCAL_LAST_SYNC"), a.lastSync);
    EXPECT_FALSE(prefs().isDirty());  // on disk at once, not through the coalescing saver
    clock->advance(TimeSpan::fromSeconds(61));
    SaveData b = m.PackData();
    EXPECT_EQ(b.lastSync, "2026-08-17 13:06:10");
    EXPECT_EQ(prefs().getString("LOCAL_LAST_SYNC"), b.lastSync);
}

TEST_F(CloudPack, PillionEditBackupGivesTheRidersOwnLook) {
    prefs().setString("EQUIPPED_Helm", "helm_boncengan");  // written by the edit
    prefs().setString("EQUIPPED_Atasan", "kaos_boncengan");  // created by the edit
    prefs().setString("EQUIPPED_Sepatu", "sepatu_sendiri");  // not touched by the edit
    // The first field says that the edit touched the key, the last whether the key existed before.
    // The helmet therefore gets its old value back, the top is left out because it did not exist,
    // and the shoes keep the stored value as the hook returns an empty record for them.
    AkunKait::nilaiCadangan = [](std::string_view key) {
        AkunKait::Cadangan c;
        if (key == "EQUIPPED_Helm") c = {true, "helm_sendiri", true};
        if (key == "EQUIPPED_Atasan") c = {true, "", false};
        return c;
    };
    SaveData d = manager().PackData();
    EXPECT_EQ(nilai(d.equippedData, "EQUIPPED_Helm"), "helm_sendiri");
    EXPECT_EQ(nilai(d.equippedData, "EQUIPPED_Atasan"), "<none>");
    EXPECT_EQ(nilai(d.equippedData, "EQUIPPED_Sepatu"), "sepatu_sendiri");
}

TEST_F(CloudPack, EquippedKeysComeInTheirFamilyOrder) {
    // The ids of these bodies are part of the SIMPAN_ and SLOTGAYA_ keys, so those keys are found
    // only for bodies in the catalogue. The blank id must add none.
    katalog({db(MotorPartType::Badan, {part("Cowok"), part("Robot"), part("")})});
    // Set in a mixed order on purpose: the order in the snapshot has to come from the packing and
    // not from the preference store.
    for (const char* k : {"BONCHAR_1", "EQUIPPED_BONCENGAN_VARIO", "SLOTGAYA_Robot_2", "BADAN_SET_AKTIF",
                          "BEAT_BoncengAtur_BoncengShock", "VARIO_BoncengTidur", "VARIO_Silencer", "SIMPAN_Robot_Helm",
                          "EQUIPPED_ExhaustPipe"})
        prefs().setString(k, std::string("v-") + k);
    SaveData d = manager().PackData();
    std::vector<std::string> keys;
    for (const auto& p : d.equippedData) keys.push_back(p.key);
    const std::vector<std::string> expected = {"EQUIPPED_ExhaustPipe", "VARIO_Silencer", "SIMPAN_Robot_Helm",
                                               "VARIO_BoncengTidur", "BEAT_BoncengAtur_BoncengShock", "BADAN_SET_AKTIF",
                                               "SLOTGAYA_Robot_2", "EQUIPPED_BONCENGAN_VARIO", "BONCHAR_1"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(nilai(d.equippedData, "BONCHAR_1"), "v-BONCHAR_1");
}

TEST_F(CloudPack, RedeemCodesGachaAndEconomyPairs) {
    // Codes are trimmed, blanks are dropped and a repeat is kept once, so five pieces give KODE1
    // and KODE2. The car list, in contrast, keeps its repeats.
    prefs().setString("REDEEMED_CODES_LIST", " KODE1 |KODE2||KODE1| ");
    prefs().setInt("GACHA_PITY_b1", 4);
    // A count of 0 says the same as a missing key and is not packed.
    prefs().setInt("GACHA_TOTAL_PULLS_b1", 0);
    prefs().setString("GACHA_FREE_LASTCLAIM_b1", "2026-08-17T00:00:00.0000000Z");
    prefs().setInt("TOKEN_SHOP_BOUGHT_sekali", 1);
    // Bought just like sekali, but its item carries false in the hook below, so the key does not
    // travel.
    prefs().setInt("TOKEN_SHOP_BOUGHT_ulang", 1);
    prefs().setString("TAWURAN_KO_CLAIM", "1");
    prefs().setInt("REMOVE_ADS", 1);
    // The gacha keys are looked up by the ids this hook gives; the blank one must add no pair.
    AkunKait::idBannerGacha = [] { return std::vector<std::string>{"b1", ""}; };
    AkunKait::itemTokenShop = [] {
        return std::vector<AkunKait::ItemToken>{{"sekali", true}, {"ulang", false}};
    };
    LogCapture log;
    SaveData d = manager().PackData();
    EXPECT_EQ(d.redeemedCodes, (std::vector<std::string>{"KODE1", "KODE2"}));
    const std::vector<EquippedPair> gacha = {{"GACHA_PITY_b1", "4"},
                                             {"GACHA_FREE_LASTCLAIM_b1", "2026-08-17T00:00:00.0000000Z"},
                                             {"TOKEN_SHOP_BOUGHT_sekali", "1"},
                                             {"TAWURAN_KO_CLAIM", "1"}};
    EXPECT_EQ(d.gachaState, gacha);
    EXPECT_TRUE(d.removeAdsActive);
    EXPECT_TRUE(log.contains("📦 [PACK-GACHA] RemoveAds=True, Token=0, GachaState entries=4"));
    EXPECT_TRUE(log.contains("📦 [PACK-REDEEM] 2 redeemed codes packed to cloud"));
    EXPECT_TRUE(log.contains("📦 [PACK-EXTRA] code=, friends=-, streak=0, tuning=0, fitment=0"));
}

TEST_F(CloudPack, TuningFamiliesTravelWithTheirTextForms) {
    prefs().setFloat("BALAP_REKOR_SceneGameplaySirkuit", 80.5f);
    // The float nearest to 0.1 is not exactly 0.1. The text has to be the short form 0.1 and not a
    // longer one such as 0.100000001.
    prefs().setFloat("HEIGHT_F_VARIO", 0.1f);
    prefs().setFloat("SPEEDO_ODO_BEAT", 1234.5f);
    prefs().setInt("SPEEDO_GAYA_BEAT", 2);
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    prefs().setInt("FINISH_BEAT_Body", 1);
    prefs().setInt(CatSlotWarna::KUNCI_DIBELI, 6);
    prefs().setString("PADDOCKSET_VARIO_PaddockSport7", "1|a");
    prefs().setFloat("LIGHT_KolongAnimColor_B", 0.25f);
    SaveData d;
    CloudSaveManager::PackTuning(d, CloudSaveManager::DaftarMotorID());
    // Again the order of the families and not of the calls: SPEEDO_ODO_BEAT was set after
    // HEIGHT_F_VARIO but comes before it.
    const std::vector<EquippedPair> expected = {{"BALAP_REKOR_SceneGameplaySirkuit", "80.5"},
                                                {"SPEEDO_ODO_BEAT", "1234.5"},
                                                {"HEIGHT_F_VARIO", "0.1"},
                                                {"SPEEDO_GAYA_BEAT", "2"},
                                                {"COLOR_BEAT_Body", "#FF0000FF"},
                                                {"FINISH_BEAT_Body", "1"},
                                                {"CATSLOT_DIBELI", "6"},
                                                {"PADDOCKSET_VARIO_PaddockSport7", "1|a"},
                                                {"LIGHT_KolongAnimColor_B", "0.25"}};
    EXPECT_EQ(d.tuningData, expected);
}

TEST_F(CloudPack, TuningRestoreRules) {
    struct Kasus {
        const char* nama;
        // Without a value the key is not written at all, which is a different case from a stored
        // 0.
        std::optional<float> lokal;
        const char* awan;
        float hasil;
    };
    // Race records: the shorter time wins, a cloud 0 changes nothing; distances: the larger.
    const Kasus kasus[] = {
        {"BALAP_REKOR_SCENEGAMEPLAY", std::nullopt, "90", 90.0f},
        {"BALAP_REKOR_SceneGameplayBandung", 0.0f, "90", 90.0f},
        {"BALAP_REKOR_SceneGameplaySirkuit", 80.5f, "90", 80.5f},
        {"BALAP_REKOR_X", 95.0f, "90", 90.0f},
        {"BALAP_REKOR_Y", 70.0f, "0", 70.0f},
        {"SPEEDO_ODO_BEAT", 500.0f, "300", 500.0f},
        {"SPEEDO_ODO_VARIO", 100.0f, "300.5", 300.5f},
        {"SPEEDO_ODO_NEW", std::nullopt, "12", 12.0f},
        {"HEIGHT_F_BEAT", 0.5f, "NaN", 0.5f},  // a damaged copy's non-finite values are skipped
        {"VELGW_FX_BEAT", 1.0f, "Infinity", 1.0f},
        {"MOUNTING_BEAT", 1.0f, "-Infinity", 1.0f},
        {"HEIGHT_R_BEAT", 0.5f, " -2.5e-1 ", -0.25f},
        {"PARGOY_AMP_BEAT", 3.0f, "tiga", 3.0f},
    };
    SaveData d;
    for (const auto& k : kasus) {
        if (k.lokal) prefs().setFloat(k.nama, *k.lokal);
        d.tuningData.push_back({k.nama, k.awan});
    }
    d.tuningData.push_back({"FINISH_BEAT_Body", "2"});
    d.tuningData.push_back({"FINISH_BEAT_Jok", "x"});
    d.tuningData.push_back({"COLOR_BEAT_Body", "#00FF00FF"});
    d.tuningData.push_back({"SPEEDO_GAYA_BEAT", "3"});
    d.tuningData.push_back({"", "1"});
    // The value is a set of bits, one for each purchase, so the two sides are joined: 2 | 8 = 10.
    // Taking the larger number would lose the phone's bit.
    prefs().setInt(CatSlotWarna::KUNCI_DIBELI, 2);
    d.tuningData.push_back({"CATSLOT_DIBELI", "8"});
    LogCapture log;
    CloudSaveManager::RestoreTuning(d);
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        // The default of -99 is no expected result, so a key that was never written shows up as a
        // failure.
        EXPECT_FLOAT_EQ(prefs().getFloat(k.nama, -99.0f), k.hasil);
    }
    EXPECT_EQ(prefs().getInt("FINISH_BEAT_Body"), 2);
    EXPECT_FALSE(prefs().hasKey("FINISH_BEAT_Jok"));
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#00FF00FF");
    EXPECT_EQ(prefs().getInt("SPEEDO_GAYA_BEAT"), 3);
    EXPECT_EQ(prefs().getInt(CatSlotWarna::KUNCI_DIBELI), 2 | 8);  // bought on the phone stays
    // The number is the length of the list, 13 cases and 6 further entries, with the skipped ones
    // included.
    EXPECT_TRUE(log.contains("🎨 [APPLY-TUNING] 19 tuning keys restored"));
}

TEST_F(CloudPack, PlacementFilesGoByBikeIdAndComeBackOnlyUnderSafeIds) {
    Files::writeAll(data_ / "fitment_VARIO.json", R"({"parts":[]})");
    // An empty file holds no placement and is not packed.
    Files::writeAll(data_ / "fitment_BEAT.json", "");
    // Placement files are looked up by bike id, so this one stays behind, unlike the trondol
    // files, which are found by their names.
    Files::writeAll(data_ / "fitment_LAIN.json", R"({"parts":[1]})");  // not in the bike-id list
    SaveData d;
    CloudSaveManager::PackFitment(d, CloudSaveManager::DaftarMotorID());
    EXPECT_EQ(d.fitmentFiles, (std::vector<FitmentFile>{{"VARIO", R"({"parts":[]})"}}));

    std::filesystem::remove_all(data_);
    // The folder sub exists, so sub/dalam.json cannot be missing merely because there was no
    // folder to hold it.
    std::filesystem::create_directories(data_ / "sub");
    SaveData awan;
    awan.fitmentFiles = {{"BEAT", "b"}, {"../luar", "x"}, {"sub/dalam", "y"}, {"a\\b", "z"}, {"..", "w"}, {"", "v"},
                         {"KOSONG", ""}};
    LogCapture log;
    CloudSaveManager::RestoreFitment(awan);
    EXPECT_EQ(Files::readAll(data_ / "fitment_BEAT.json").value_or(""), "b");
    EXPECT_FALSE(Files::exists(data_.parent_path() / "luar.json"));
    EXPECT_FALSE(Files::exists(data_ / "fitment_../luar.json"));
    EXPECT_FALSE(Files::exists(data_ / "sub" / "dalam.json"));
    // Counting the files also catches one written under a name that the checks above did not think
    // of.
    EXPECT_EQ(Files::listFiles(data_, "*").size(), 1u);
    EXPECT_TRUE(log.contains("🔧 [APPLY-FITMENT] 1 fitment files restored"));
}

TEST_F(CloudPack, FreeKeyWalkSparesPaidAndEngineIds) {
    // "SAMA" is free in one database and paid in a later one (a lookup by id alone finds the
    // free record first); "LAMA" is free but a paid record's former id; "MESIN1" is free but an
    // engine part id.
    katalog({db(MotorPartType::Helm, {part("SAMA", CaraBayar::Gratis, 0), part("LAMA", CaraBayar::Gratis, 0),
                                      part("MESIN1", CaraBayar::Koin, 0), part("BEBAS", CaraBayar::Gratis, 0)}),
             db(MotorPartType::Silencer, {part("SAMA", CaraBayar::Koin, 10), part("BARU", CaraBayar::Koin, 10, {"LAMA"})})});
    // The index marks MESIN1 as an engine part. Its per-bike keys are real purchases even though
    // the catalogue has a part of that id for nothing.
    prefs().setString(CloudSaveMesin::KUNCI_INDEX, "MESIN1|MESIN2");
    auto kunci = CloudSaveManager::KunciGratisPerMotor();
    ASSERT_TRUE(kunci.has_value());
    // Of the four free ids only BEBAS is left, once for each of the two bikes. The blank bike id
    // gives no key.
    EXPECT_EQ(*kunci, (CloudSaveManager::KunciSet{"OWNED_BEAT_BEBAS", "OWNED_VARIO_BEBAS"}));
}

TEST_F(CloudPack, CleanupDeletesFreeKeysOnceAndStaysUnmarkedWhenItsWalkStops) {
    katalog({db(MotorPartType::Helm, {part("BEBAS", CaraBayar::Gratis, 0), part("BAYAR", CaraBayar::Koin, 9)})});
    prefs().setInt("OWNED_BEAT_BEBAS", 1);
    prefs().setInt("OWNED_BEAT_BAYAR", 1);

    // No bike ids yet: the walk stops and the mark stays unset.
    Files::writeAll(content_ / "MotorIDDatabase.json", R"({"entries":[]})");
    // The content root is set again after the reset, and the bike list is dropped last, so that
    // its next read finds the file just written.
    Resources::reset();
    Resources::setContentRoot(content_.string());
    MotorIDDatabase::Reset();
    CloudSaveManager& m = manager();
    m.gameObject().setActive(true);
    // 250 frames of 0.1 s are 25 s, enough for the cleanup to start and to find no bikes.
    FrameLoop::runFrames(25 * 10, 0.1f);
    EXPECT_FALSE(prefs().hasKey(CloudSaveManager::TANDA_BERSIH_GRATIS));
    EXPECT_TRUE(prefs().hasKey("OWNED_BEAT_BEBAS"));

    // Bike ids again, enabled again, saving paused for a while: it waits, then cleans once.
    Files::writeAll(content_ / "MotorIDDatabase.json", R"({"entries":[{"motorID":"BEAT"}]})");
    Resources::reset();
    Resources::setContentRoot(content_.string());
    MotorIDDatabase::Reset();
    // The pause ends 40 s from here. After the first 25 s it still holds, after the next 20 s, 45
    // in all, it is over. This works because SetUp lets the real clock follow the frames.
    CloudSaveManager::pauseAutoSyncUntilRealtime = Time::realtimeSinceStartupAsDouble() + 40;
    LogCapture log;
    // Switching the object off and on starts the cleanup again; the first one has ended without
    // setting its mark.
    m.gameObject().setActive(false);
    m.gameObject().setActive(true);
    FrameLoop::runFrames(25 * 10, 0.1f);
    EXPECT_TRUE(prefs().hasKey("OWNED_BEAT_BEBAS"));  // 25 s: still paused
    FrameLoop::runFrames(20 * 10, 0.1f);
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_BEBAS"));
    EXPECT_TRUE(prefs().hasKey("OWNED_BEAT_BAYAR"));
    EXPECT_EQ(prefs().getInt(CloudSaveManager::TANDA_BERSIH_GRATIS), 1);
    // One bike and one free part make a single key to check. BAYAR is paid and does not enter the
    // count.
    EXPECT_TRUE(log.contains("🧹 [PREFS] kunci item gratis per motor dihapus: 1 dari 1 yang dicek"));
}

TEST_F(CloudPack, OwnedWalkStopsWhenTheCatalogueGoesAndKeepsWhatItFound) {
    GameDatabaseManager& g = katalog({db(MotorPartType::Helm, {part("A", CaraBayar::Gratis, 0), part("B", CaraBayar::Gratis, 0)})});
    std::vector<std::string> hasil = {"OWNED_A"};
    auto jalan = CloudSaveManager::JalanOwned(GameDatabaseManager::Instance, {"BEAT"}, hasil);
    // One step handles one part here. A is in the list already, so the step adds nothing, and B is
    // still to come.
    EXPECT_EQ(jalan->Langkah(), JalanBertahap::Hasil::Lanjut);  // "A" is known already: no repeat
    EXPECT_EQ(hasil, (std::vector<std::string>{"OWNED_A"}));
    // The catalogue goes between two steps, as on a change of scene. The next step has to notice
    // this before it touches a part, so B is never added and the list stays as it was.
    destroyImmediate(&g.gameObject());
    EXPECT_EQ(jalan->Langkah(), JalanBertahap::Hasil::Berhenti);
    EXPECT_EQ(hasil, (std::vector<std::string>{"OWNED_A"}));
}

}  // namespace
}  // namespace zup::game::test
