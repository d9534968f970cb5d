// The stripped-body file and the loader on every bike, and the automatic stripping of fitted parts.
#include "TrondolFixture.h"

#include "game/catalogue/ModPartData.h"
#include "game/chassis/ZupSpanduk.h"
#include "game/garage/controller/GarageManager.h"

namespace zup::game::test {

TEST_F(TrondolTest, AListedIdSwitchesOffEveryPanelCarryingItAndTheShowRuleDecidesTheRest) {
    MotorUji m("BEAT");
    // Two panels share one id, so a single entry in the file has to switch off both.
    TrondolPart* kiri = m.panel("Cover_Kiri", "Cover");
    TrondolPart* kanan = m.panel("Cover_Kanan", "Cover");
    TrondolPart* depan = m.panel("Tutup_Depan");
    TrondolPart* halus = m.panel("Livery_Halus", "", LiveryType::Body_Halus);
    TrondolPart* jok = m.panel("Livery_Jok", "", LiveryType::Jok);
    // The three panels start in the opposite state to the one expected, so each check passes only
    // if the loader really set that panel.
    halus->gameObject().setActive(true);
    jok->gameObject().setActive(false);
    depan->gameObject().setActive(false);
    // Written before the bike wakes, as the loader reads its file then.
    tulis("BEAT", R"({"hiddenIDs":["Cover"]})");
    m.hidupkan();
    EXPECT_FALSE(nyala(kiri));
    EXPECT_FALSE(nyala(kanan));
    EXPECT_TRUE(nyala(depan));
    EXPECT_FALSE(nyala(halus)) << "a smooth-body livery panel without a saved livery stays off";
    EXPECT_TRUE(nyala(jok)) << "the seat's livery panel always shows";
    EXPECT_EQ(m.loader->HiddenIDs(), (std::set<std::string>{"Cover"}));
    EXPECT_FALSE(kolider(depan)) << "outside the garage the panels cannot be hit";

    // Only the saved setting changes. The panel follows when the data is applied again, not at the
    // moment of saving.
    simpanLivery(m.mm, LiveryType::Body_Halus);
    m.loader->ApplyTrondolData();
    EXPECT_TRUE(nyala(halus)) << "with its livery saved the panel shows";
}

TEST_F(TrondolTest, APanelThatAppearsWithinTheReassertTimeIsSwitchedOffByATick) {
    MotorUji m("BEAT");
    m.panel("Tutup_Depan");
    tulis("BEAT", R"({"hiddenIDs":["Knalpot_Cover"]})");
    m.hidupkan();
    EXPECT_TRUE(m.loader->ReassertJalan());
    // The bike is awake and its list has been applied once, so only a later repeat can catch the
    // new panel.
    frames(20);  // 0.4 s: a part fitted late brings its panel
    TrondolPart* baru = m.panel("Knalpot_Cover");
    EXPECT_TRUE(nyala(baru));
    // Another 0.4 s is enough for one repeat to come round and find the panel.
    frames(20);
    EXPECT_FALSE(nyala(baru));
    // By now about 2 s have passed since waking, which is beyond the last repeat.
    frames(60);
    EXPECT_FALSE(m.loader->ReassertJalan()) << "five ticks, then it ends";
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Knalpot_Cover"]})") << "an id without a panel stays in the file";
}

TEST_F(TrondolTest, AnUnreadableFileCountsAsEmptyWithAWarning) {
    LogCapture log;
    MotorUji m("BEAT");
    TrondolPart* p = m.panel("Tutup_Depan");
    // Off beforehand, so finding it on shows that an empty list was applied, and not that the
    // loader gave up without doing anything.
    p->gameObject().setActive(false);
    tulis("BEAT", "{rusak");
    m.hidupkan();
    EXPECT_TRUE(nyala(p));
    EXPECT_TRUE(log.contains("[Trondol-Loader] ❌ Gagal parse "));
    // The summary still reports that the file exists, with 0 hidden ids, so a damaged file can be
    // told from a missing one in the log.
    EXPECT_TRUE(log.contains("[Trondol-Loader] BEAT: file ada, 0 hidden, 1 panel, collider OFF"));
}

TEST_F(TrondolTest, ARoomListDecidesAnotherPlayersCopy) {
    MotorUji m("BEAT");
    TrondolPart* depan = m.panel("Tutup_Depan");
    TrondolPart* buntut = m.panel("Tutup_Buntut");
    TrondolPart* halus = m.panel("Livery_Halus", "", LiveryType::Body_Halus);
    ViewUji view;
    view.milik = false;
    // The same view is returned for any object asked about, which makes this bike another
    // player's.
    BikeNetView::setLookup([&](const GameObject&) -> BikeNetView* { return &view; });
    tulis("BEAT", R"({"hiddenIDs":["Tutup_Depan"]})");  // this phone's own BEAT: never the copy's truth
    // All panels start off. The loader must leave them so until a list arrives, since showing them
    // early would reveal parts the other player has stripped.
    depan->gameObject().setActive(false);
    buntut->gameObject().setActive(false);
    halus->gameObject().setActive(false);
    m.hidupkan();
    EXPECT_FALSE(nyala(depan)) << "another player's copy waits for the room";
    EXPECT_TRUE(m.loader->HiddenIDs().empty());

    struct Kasus {
        const char* teks;
        bool depan, buntut;
        bool gagal;
    };
    // The cases run in order on one bike, each starting from the state the last one left. The
    // second hides the tail panel. The third is valid JSON but no array and the fourth is cut off,
    // so both are reported and the tail panel stays hidden as before.
    for (const Kasus& k : {Kasus{"[]", true, true, false}, Kasus{R"(["Tutup_Buntut"])", true, false, false},
                           Kasus{R"("Tutup_Depan")", true, false, true}, Kasus{"{", true, false, true}}) {
        LogCapture log;
        m.loader->ApplyTrondolFromNetwork(k.teks);
        EXPECT_EQ(nyala(depan), k.depan) << k.teks;
        EXPECT_EQ(nyala(buntut), k.buntut) << k.teks;
        EXPECT_EQ(log.contains("Trondol network apply gagal: "), k.gagal) << k.teks;
        EXPECT_FALSE(nyala(halus)) << "a livery panel outside the list is the livery loader's";
        if (std::string(k.teks) == "[]") {
            EXPECT_FALSE(m.loader->ReassertJalan()) << "an empty list starts no routine";
        }
    }
}

TEST_F(TrondolTest, AnOversizedRoomListIsIgnored) {
    MotorUji m("BEAT");
    TrondolPart* depan = m.panel("Tutup_Depan");
    m.hidupkan();
    std::string banyak = "[";
    // The loop runs from 0 to 256 and so makes 257 made-up ids. With the real panel at the end the
    // array has 258 entries.
    for (int i = 0; i <= 256; ++i) banyak += std::string(i ? "," : "") + "\"P" + std::to_string(i) + "\"";
    banyak += ",\"Tutup_Depan\"]";
    // Just two entries, but over 17 KiB of text, so here the length is what gets the list refused
    // and not the count.
    const std::string besar = "[\"Tutup_Depan\",\"" + std::string(17 * 1024, 'x') + "\"]";
    for (const std::string& teks : {banyak, besar}) {
        LogCapture log;
        m.loader->ApplyTrondolFromNetwork(teks);
        EXPECT_TRUE(nyala(depan));
        // The set must be empty too. A list cut down to an allowed size would leave the real panel
        // on in the first case, yet would show up here.
        EXPECT_TRUE(m.loader->HiddenIDs().empty());
        EXPECT_TRUE(log.contains("diabaikan"));
    }
}

TEST_F(TrondolTest, AnOwnBikeInARoomReadsItsFile) {
    MotorUji m("BEAT");
    TrondolPart* depan = m.panel("Tutup_Depan");
    // The view's owner is this player by default, so being in a room alone does not keep the
    // loader from its file.
    ViewUji view;
    BikeNetView::setLookup([&](const GameObject&) -> BikeNetView* { return &view; });
    tulis("BEAT", R"({"hiddenIDs":["Tutup_Depan"]})");
    m.hidupkan();
    EXPECT_FALSE(m.loader->MotorOrang());
    EXPECT_FALSE(nyala(depan));
}

TEST_F(TrondolTest, TheLoaderKeepsItsOwnIdUnlessToldToFollowThePartManager) {
    // One listed id belongs to a panel of the bike and the other to none, which matters when the
    // list moves to the new id below.
    tulis("LAMA", R"({"hiddenIDs":["Tutup_Depan","Hilang"]})");
    {
        MotorUji m("BARU", "LAMA");
        TrondolPart* depan = m.panel("Tutup_Depan");
        m.hidupkan();
        EXPECT_EQ(m.loader->bikeID, "LAMA");
        EXPECT_FALSE(nyala(depan));
        // Leaving the block does not remove the bike, as MotorUji does not own its root. It is
        // destroyed here so that only the second bike is in the scene.
        destroyImmediate(m.root);
    }
    // Set before the second bike wakes, because the loader settles its id at that time.
    TrondolGameplayLoader::IkutMotorIDString = true;
    MotorUji m("BARU", "LAMA");
    m.panel("Tutup_Depan");
    m.hidupkan();
    EXPECT_EQ(m.loader->bikeID, "BARU");
    // The old list holds Tutup_Depan and Hilang. No panel here carries Hilang, so the new file
    // gets one id.
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Tutup_Depan"]})") << "only ids of this bike's panels move over";
    EXPECT_TRUE(Files::exists(TrondolGameplayLoader::JalurUntuk("LAMA"))) << "the old file stays";
}

TEST_F(TrondolTest, ABikeIdThatIsNoBareNameReadsAndWritesNothing) {
    LogCapture log;
    // An id with a path in it could lead out of the data folder. The loader therefore keeps no
    // file path at all, and AturBody refuses with false.
    MotorUji m("BEAT", "../luar");
    m.panel("Tutup_Depan");
    m.hidupkan();
    EXPECT_TRUE(m.loader->saveFilePath.empty());
    EXPECT_TRUE(log.contains("bukan nama berkas"));
    EXPECT_FALSE(TrondolOtomatis::AturBody(m.mm, {"Tutup_Depan"}, true));
    EXPECT_FALSE(Files::exists(AppFolders::shared().folderPath(AppFolder::Data).parent_path() / "luar.json"));
}

TEST_F(TrondolTest, TheRoomEntryCopiesTheFilesArray) {
    // No file gives no value, which is not the same as an empty array.
    EXPECT_FALSE(TrondolBerkas::TeksRoom("BEAT"));
    tulis("BEAT", R"({"hiddenIDs":["A","B\"x"]})");
    // The array is copied as it stands in the file, so the escaped quote inside the second id
    // stays escaped.
    EXPECT_EQ(TrondolBerkas::TeksRoom("BEAT"), R"(["A","B\"x"])");
    tulis("BEAT", R"(]{"hiddenIDs":[)");
    EXPECT_FALSE(TrondolBerkas::TeksRoom("BEAT")) << "no [ before a ]";
    // Teks escapes the quote itself, so an id with a quote in it still gives valid JSON.
    EXPECT_EQ(TrondolBerkas::Teks({"A", "B\"x"}), R"({"hiddenIDs":["A","B\"x"]})");
    EXPECT_EQ(TrondolBerkas::Teks({}), R"({"hiddenIDs":[]})");
}

// ------------------------------------------------------------------ automatic stripping

class TrondolOtomatisTest : public TrondolTest {
protected:
    void SetUp() override {
        TrondolTest::SetUp();
        GameObject* g = GameObject::create("Garasi");
        // Kept inactive so that the garage does not run its own start-up. The tests only need
        // Instance to be set, which is what marks the player as being in the garage.
        g->setActive(false);
        garasi = g->addComponent<GarageManager>();
        GarageManager::Instance = garasi;
        // Counts the uploads. TearDown of the base class removes the hook, which holds this
        // fixture.
        TrondolOtomatis::simpanCloud = [this] { ++unggah; };
    }
    void TearDown() override {
        // Cleared before the base class resets the scene that holds the garage object.
        GarageManager::Instance.reset();
        TrondolTest::TearDown();
    }
    static ModPartData part(std::vector<std::string> blok, std::string pesanPasang = "", std::string pesanTrondol = "") {
        ModPartData p;
        p.id = "RANGKA_X";
        p.trondolSaatPasang = std::move(blok);
        p.pesanPasang = std::move(pesanPasang);
        p.pesanTrondol = std::move(pesanTrondol);
        return p;
    }
    int unggah = 0;
    GarageManager* garasi = nullptr;
};

TEST_F(TrondolOtomatisTest, FittingABlockedPartStripsItsPanelsOnceWithOneBanner) {
    MotorUji m("BEAT");
    TrondolPart* kiri = m.panel("Cover_Kiri", "Cover");
    TrondolPart* kanan = m.panel("Cover_Kanan", "Cover");
    m.hidupkan();
    // The list names a panel the bike lacks and then Cover twice. Only ids with a panel count,
    // each once, so the file gets a single Cover.
    const ModPartData rangka = part({"Tidak_Ada", "Cover", "Cover"}, "Rangka terpasang.",
                                    "Dilepas. Buka fitur <b>TRONDOL</b> lalu pulihkan.");
    LogCapture log;
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, true);
    EXPECT_FALSE(nyala(kiri));
    EXPECT_FALSE(nyala(kanan));
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Cover"]})");
    EXPECT_EQ(m.loader->HiddenIDs(), (std::set<std::string>{"Cover"}));
    ASSERT_EQ(banner.size(), 1u);
    // The words about the TRONDOL feature are replaced by the longer route through ATUR and BODY.
    // The stripping message comes first and the fitting message follows on a new line; together
    // they stay 8 s, while a single message stays 6 s.
    EXPECT_EQ(banner[0].first,
              "Dilepas. Buka <b>ATUR</b> lalu tekan <b>BODY</b>, atau fitur <b>TRONDOL</b>.\nRangka terpasang.");
    EXPECT_EQ(banner[0].second, 8.0f);
    EXPECT_EQ(unggah, 1);

    // Again: nothing new to strip, nothing written, only the fitting message.
    banner.clear();
    tulis("BEAT", R"({"hiddenIDs": ["Cover"]})");  // the same list in another hand: a rewrite would show
    // Switched on by hand. As Cover is already in the file there is nothing new to strip, so the
    // panel must stay on.
    kiri->gameObject().setActive(true);
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, true);
    EXPECT_TRUE(nyala(kiri));
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs": ["Cover"]})");
    EXPECT_EQ(unggah, 1);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0], std::make_pair(std::string("Rangka terpasang."), 6.0f));
}

TEST_F(TrondolOtomatisTest, OnlyAPlayersFittingInTheGarageOfPanelsTheBikeHasStrips) {
    MotorUji m("BEAT");
    TrondolPart* kiri = m.panel("Cover_Kiri", "Cover");
    m.hidupkan();
    const ModPartData absen = part({"Tidak_Ada"}, "Terpasang.");
    // Nothing is stripped, so no file is created, but the fitting message is still shown.
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &absen, true);
    EXPECT_EQ(m.berkas(), "<none>") << "a blocking list of absent panels strips nothing";
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].first, "Terpasang.");

    // This part carries no messages of its own, so the built-in text has to appear once it strips
    // something.
    const ModPartData rangka = part({"Cover"});
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, false);
    EXPECT_TRUE(nyala(kiri)) << "loaded or received parts strip nothing";
    GarageManager::Instance.reset();
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, true);
    EXPECT_TRUE(nyala(kiri)) << "outside the garage nothing strips";
    // Neither refused call may show a banner, so the count is still the one from the absent panel.
    EXPECT_EQ(banner.size(), 1u);
    GarageManager::Instance = garasi;
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, true);
    EXPECT_FALSE(nyala(kiri));
    ASSERT_EQ(banner.size(), 2u);
    EXPECT_EQ(banner[1].first, TrondolOtomatis::PESAN_BAWAAN);
    EXPECT_EQ(banner[1].second, 6.0f);
}

TEST_F(TrondolOtomatisTest, ShowingUnlistedIdsWritesNothingButShowsThemAndUpdatesTheSet) {
    MotorUji m("BEAT");
    TrondolPart* depan = m.panel("Tutup_Depan");
    m.hidupkan();
    depan->gameObject().setActive(false);
    // The loader's set holds the id while no file exists, so the set and the file start out of
    // step.
    m.loader->TambahHidden({"Tutup_Depan"});
    // The call succeeds although there is nothing to write. It brings the panel, its collider and
    // the loader's set into line and creates no file.
    EXPECT_TRUE(TrondolOtomatis::AturBody(m.mm, {"Tutup_Depan"}, false));
    EXPECT_TRUE(nyala(depan));
    EXPECT_TRUE(kolider(depan));
    EXPECT_EQ(m.berkas(), "<none>");
    EXPECT_TRUE(m.loader->HiddenIDs().empty());

    EXPECT_TRUE(TrondolOtomatis::AturBody(m.mm, {"Tutup_Depan"}, true));
    EXPECT_FALSE(nyala(depan));
    EXPECT_EQ(m.berkas(), R"({"hiddenIDs":["Tutup_Depan"]})");
    EXPECT_TRUE(TrondolOtomatis::SemuaTersembunyi(m.mm, {"Tutup_Depan"}));
    // An empty list of ids is refused even though the bike and its file are in order.
    EXPECT_FALSE(TrondolOtomatis::AturBody(m.mm, {}, true));
}

TEST_F(TrondolOtomatisTest, AnUnreadableFileStopsEveryWriterWithoutTouchingIt) {
    MotorUji m("BEAT");
    TrondolPart* kiri = m.panel("Cover_Kiri", "Cover");
    m.hidupkan();
    // Damaged only after the bike has woken, so the writers meet it on their own and not the
    // loader's first read.
    tulis("BEAT", "{rusak");
    LogCapture log;
    const ModPartData rangka = part({"Cover"}, "Terpasang.");
    TrondolOtomatis::SetelahPasangPart(m.mm, MotorPartType::Rangka, &rangka, true);
    EXPECT_FALSE(TrondolOtomatis::AturBody(m.mm, {"Cover"}, true));
    EXPECT_TRUE(nyala(kiri));
    EXPECT_EQ(m.berkas(), "{rusak");
    // Even the fitting message is held back, because the whole step stops when the file cannot be
    // read.
    EXPECT_TRUE(banner.empty());
    EXPECT_TRUE(log.contains("[TrondolOtomatis] baca "));
    EXPECT_TRUE(log.contains(" → batal (file tidak disentuh)"));
}

TEST_F(TrondolOtomatisTest, NyalakanPartKeepsALiveryPanelWithoutItsLiveryOff) {
    MotorUji m("BEAT");
    TrondolPart* halus = m.panel("Livery_Halus", "", LiveryType::Body_Halus);
    TrondolPart* jok = m.panel("Livery_Jok", "", LiveryType::Jok);
    m.hidupkan();
    for (TrondolPart* p : {halus, jok}) {
        // Panel and collider are both switched off first, so the checks show that the two are
        // switched on together or not at all.
        p->gameObject().setActive(false);
        p->getComponent<BoxCollider>()->setEnabled(false);
        TrondolOtomatis::NyalakanPart(p, m.mm);
    }
    EXPECT_FALSE(nyala(halus));
    EXPECT_FALSE(kolider(halus));
    EXPECT_TRUE(nyala(jok));
    EXPECT_TRUE(kolider(jok));
}

}  // namespace zup::game::test
