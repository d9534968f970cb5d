#include "GarageFixture.h"
#include "game/economy/LimitedMotorManager.h"
#include "game/garage/lobby/LobbyScene.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/garage/menus/GarageMenuScene.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

class LobbyTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // The hooks are static, so they are emptied before being installed again; nothing set by
        // an earlier test stays behind.
        GarageUIManager::kait() = {};
        PasangKaitMenu();
        // The expected texts are those of language 0, and one test switches the language, which is
        // global. TearDown sets it back as well.
        ZupBahasa::Atur(0);
        GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    }
    void TearDown() override {
        ZupBahasa::Atur(0);
        GarageTest::TearDown();
    }
    /// The garage with its menus and the lobby screen, started.
    ZupLobbyUI* lobi(std::vector<std::string> carousel = {"Beat", "JupiterZ", "Cbr250rr"}) {
        g_ = garasi(std::move(carousel));
        GameObject* go = GameObject::create("GarageUIManager");
        // Kept inactive while it is being wired, so the component does not start before it has its
        // garage and its menus. Activating it afterwards lets it start with everything in place.
        go->setActive(false);
        menu_ = go->addComponent<GarageUIManager>();
        menu_->garageManager = g_;
        BangunMenuGarasi(*menu_);
        go->setActive(true);
        ZupLobbyUI* l = BangunLobi(*g_, *menu_);
        lamaMain_ = tombolLama("LamaMain", &klikMain_);
        lamaPintas_ = tombolLama("LamaPintas", &klikPintas_);
        l->tombolMode[0].lama = lamaMain_;
        // This entry is what gives the menu its Menu_REDEEM row. It is added before the first
        // frames run, so it is there when the lobby starts.
        l->pintasan.push_back({"REDEEM", lamaPintas_, nullptr});
        // Only the older play button gets a canvas group and is listed for hiding, so this one
        // group shows whether the older layout is visible.
        lamaGrup_ = lamaMain_->gameObject().addComponent<CanvasGroup>();
        l->lamaDisembunyiin.push_back(lamaGrup_);
        frames(2);
        return l;
    }
    // The listener keeps the pointer, so the counter has to live as long as the button can be
    // clicked. The callers pass fixture fields.
    Button* tombolLama(const std::string& nama, int* hitung) {
        auto* b = GameObject::create(nama)->addComponent<Button>();
        b->onClick().addListener([hitung] { ++*hitung; });
        return b;
    }
    LimitedMotorManager* kunci(const std::string& json) {
        auto* m = GameObject::create("LimitedMotorManager")->addComponent<LimitedMotorManager>();
        m->ParseJson(json);
        // Without this hook the garage would not learn of the locks loaded here. It looks up the
        // manager on each call, so a later ParseJson takes effect at once, but the manager must
        // still exist by then.
        GarageManager::kait().limitedTerkunci = [](const std::string& id) { return LimitedMotorManager::Instance->IsLocked(id); };
        return m;
    }
    void tampil(int i) {
        g_->ShowMotorAt(i);
        tungguGanti(*g_);
        // At 0.02 s a frame, 30 frames are 0.6 s. They come after the wait for the bike, so at
        // least one refresh sees the new bike.
        frames(30);  // past the half-second refresh
    }
    // An empty reference gives a marker text, so a missing label fails the comparison instead of
    // crashing the test.
    static std::string teks(const Ref<Text>& t) { return t ? t->text() : "<none>"; }

    GarageManager* g_ = nullptr;
    GarageUIManager* menu_ = nullptr;
    Button* lamaMain_ = nullptr;
    Button* lamaPintas_ = nullptr;
    CanvasGroup* lamaGrup_ = nullptr;
    int klikMain_ = 0, klikPintas_ = 0;
};

TEST(LobbyDurasi, DaysHoursMinutesAndSecondsTruncatedNegativeIsZero) {
    ZupBahasa::Atur(0);
    struct Case {
        TimeSpan sisa;
        const char* teks;
    };
    // Only the two largest units are shown and the rest is cut off, not rounded: 1 day, 5 hours
    // and 59 minutes reads "1 hari 5 jam". The second unit is printed even when it is zero, as in
    // "3 hari 0 jam".
    for (Case c : {Case{TimeSpan::fromParts(1, 5, 59, 0), "1 hari 5 jam"}, Case{TimeSpan::fromParts(0, 0, 59, 59), "59 menit 59 detik"},
                   Case{TimeSpan::fromSeconds(-30), "0 menit 0 detik"}, Case{TimeSpan::fromParts(0, 23, 59, 59), "23 jam 59 menit"},
                   Case{TimeSpan::fromParts(3, 0, 0, 0), "3 hari 0 jam"}, Case{TimeSpan::fromParts(0, 1, 0, 0), "1 jam 0 menit"}})
        EXPECT_EQ(ZupLobbyUI::Durasi(c.sisa), c.teks) << c.sisa.toString();
}

TEST_F(LobbyTest, StatusPlayLabelAndColoursFollowTheBikeOnShow) {
    // A lock date this far away keeps the bike locked during the run and keeps the remaining time
    // in days, which the " hari " check below needs.
    kunci(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2099-01-01T00:00:00Z"}]})");
    ZupLobbyUI* l = lobi();
    ASSERT_EQ(idOnShow(*g_), "BEAT");
    EXPECT_EQ(teks(l->txtNamaMotor), "Matic Beat");
    EXPECT_EQ(teks(l->txtStatus), "Lagi dipakai");
    EXPECT_EQ(l->txtStatus->color(), l->warnaStatusDiPita);
    EXPECT_TRUE(l->pitaStatus->enabled());
    EXPECT_EQ(teks(l->txtMain), "MAIN");
    EXPECT_EQ(teks(l->txtMainSub), "Pilih map dan mode");
    EXPECT_TRUE(l->ikonMain->activeSelf());

    tampil(1);
    // For a bike on sale the price stands both in the status and under the play label, and the
    // play icon gives way.
    EXPECT_EQ(teks(l->txtStatus), "Rp 15,000");
    EXPECT_EQ(l->txtStatus->color(), l->warnaBelumPunya);
    EXPECT_FALSE(l->pitaStatus->enabled());
    EXPECT_EQ(teks(l->txtMain), "BELI");
    EXPECT_EQ(teks(l->txtMainSub), "Rp 15,000");
    EXPECT_FALSE(l->ikonMain->activeSelf());
    EXPECT_EQ(l->mainGroup->alpha(), 1.0f);

    tampil(2);
    // The countdown depends on the clock, so only its fixed start and its largest unit are
    // compared.
    EXPECT_EQ(teks(l->txtStatus).rfind("Kebuka dalam ", 0), 0u) << teks(l->txtStatus);
    EXPECT_NE(teks(l->txtStatus).find(" hari "), std::string::npos);
    EXPECT_EQ(l->txtStatus->color(), l->warnaLimited);
    EXPECT_EQ(teks(l->txtMain), "TERKUNCI");
    EXPECT_EQ(teks(l->txtMainSub), "");
    EXPECT_FLOAT_EQ(l->mainGroup->alpha(), 0.45f);
    // Play on a locked bike still asks the garage, which answers with its lock message
    // (logged here, without a popup to show it in).
    destroy(&GlobalUIManager::Instance->gameObject());
    frames();
    l->Main();
    EXPECT_NE(log_.find("Motor masih limited!"), std::string::npos) << log_;
    EXPECT_FALSE(l->panelPilihMode->activeSelf());
}

TEST_F(LobbyTest, ThePausedGameStillRefreshesTheScreenOnRealTime) {
    ZupLobbyUI* l = lobi();
    // A wrong text is planted so that only a real refresh can bring the right one back.
    l->txtStatus->setText("lama");
    Time::setTimeScale(0);
    frames(30);
    // The time scale is global, so it is restored before anything is checked.
    Time::setTimeScale(1);
    EXPECT_EQ(teks(l->txtStatus), "Lagi dipakai");
}

TEST_F(LobbyTest, PlayOnAnOwnedBikeOpensTheModeChoiceWhoseButtonsRunTheOlderButtons) {
    ZupLobbyUI* l = lobi();
    EXPECT_FALSE(l->panelPilihMode->activeSelf());
    l->btnMain->onClick().invoke();
    EXPECT_TRUE(l->panelPilihMode->activeSelf());
    // The older button is hidden by its canvas group, yet the mode button still reaches it.
    EXPECT_EQ(lamaGrup_->alpha(), 0.0f);
    l->tombolMode[0].baru->onClick().invoke();
    EXPECT_EQ(klikMain_, 1);
    l->btnTutupPilihMode->onClick().invoke();
    EXPECT_FALSE(l->panelPilihMode->activeSelf());
}

TEST_F(LobbyTest, EveryModeNameKeepsAMarginFromItsRowsSides) {
    // The names shrink to fit their box, so the box decides whether the longest one
    // ("BALAP BANDUNG 1 LAWAN") can touch the row's edges.
    ZupLobbyUI* l = lobi();
    l->btnMain->onClick().invoke();
    // The layout needs a frame after the panel opens; before that the corners would not be the
    // final ones.
    frames(1);
    Transform* daftar = l->panelPilihMode->transform().find("Daftar");
    ASSERT_TRUE(daftar);
    ASSERT_GE(daftar->childCount(), 8u);
    for (size_t i = 0; i < daftar->childCount(); ++i) {
        GameObject& baris = daftar->getChild(i)->gameObject();
        Text* nama = baris.getComponentInChildren<Text>(true);
        ASSERT_TRUE(nama) << baris.name();
        // Corner 0 gives a box's left edge and corner 2 its right edge, so both differences below
        // are margins inside the row, and a name sticking out would make one negative.
        const auto b = RectTransform::of(baris).worldCorners(), n = RectTransform::of(nama->gameObject()).worldCorners();
        EXPECT_GE(n[0].x - b[0].x, 16) << nama->text();
        EXPECT_GE(b[2].x - n[2].x, 16) << nama->text();
    }
}

TEST_F(LobbyTest, TheNewLayoutKeepsTheOlderGroupsHiddenUntilTheOlderLayoutIsAskedFor) {
    ZupLobbyUI* l = lobi();
    // Shows the group again the way other code might. One step later it has to be hidden, which
    // proves the lobby keeps enforcing this and does not just hide it at the start.
    lamaGrup_->setAlpha(1);
    lamaGrup_->setBlocksRaycasts(true);
    frames();
    EXPECT_EQ(lamaGrup_->alpha(), 0.0f);
    EXPECT_FALSE(lamaGrup_->blocksRaycasts());

    l->ModifLama(true);
    frames();
    EXPECT_TRUE(l->ModeLama());
    EXPECT_EQ(lamaGrup_->alpha(), 1.0f);
    EXPECT_TRUE(lamaGrup_->interactable());
    EXPECT_TRUE(l->btnLobbyBaru ? l->btnLobbyBaru->gameObject().activeSelf() : true);
    for (auto& g : l->panelBeliLama) EXPECT_EQ(g->alpha(), 1.0f);

    // Back to the new layout: an unpaid preview is put back.
    menu_->OnItemClicked(MotorPartType::ExhaustPipe, GameDatabaseManager::Instance->GetPartByID("EXHAUSTPIPE_RACING"));
    frames(5);
    // Without a running preview the check after the switch would pass without proving anything.
    ASSERT_TRUE(menu_->isPreviewing);
    l->ModifLama(false);
    // No frame runs in between, so the preview has to be cancelled inside ModifLama itself. Hiding
    // the older group may wait for the next frame.
    EXPECT_FALSE(menu_->isPreviewing);
    EXPECT_NE(log_.find("[SYSTEM] Membatalkan Preview! Balikin visual ExhaustPipe ke standar."), std::string::npos) << log_;
    frames();
    EXPECT_EQ(lamaGrup_->alpha(), 0.0f);
}

TEST_F(LobbyTest, MenuRowsSwitchTheLanguageInPlaceAndForwardShortcuts) {
    ZupLobbyUI* l = lobi();
    Transform* wadah = l->menuContainer.get();
    ASSERT_NE(wadah, nullptr);
    Transform* bahasa = wadah->find("Menu_Bahasa");
    Transform* redeem = wadah->find("Menu_REDEEM");
    ASSERT_TRUE(bahasa && redeem);
    // The expected text is built through the same translation call, so it follows the current
    // language in both the wording and the language's name.
    EXPECT_EQ(teks(l->bahasaLabel), ZupBahasa::F("Bahasa: {0}", ZupBahasa::Nama(0)));
    l->btnMenu->onClick().invoke();
    ASSERT_TRUE(l->panelMenu->activeSelf());
    bahasa->gameObject().getComponent<Button>()->onClick().invoke();
    EXPECT_EQ(ZupBahasa::Index(), 1);
    // The language row leaves the menu open so its new label can be seen, while a shortcut row
    // closes the menu after passing the click on.
    EXPECT_TRUE(l->panelMenu->activeSelf());
    EXPECT_EQ(teks(l->bahasaLabel), ZupBahasa::F("Bahasa: {0}", ZupBahasa::Nama(1)));
    redeem->gameObject().getComponent<Button>()->onClick().invoke();
    EXPECT_EQ(klikPintas_, 1);
    EXPECT_FALSE(l->panelMenu->activeSelf());

    // No shortcut of this name was set up, so the call is expected to do no more than report it in
    // the log.
    l->JalankanAksi("  sulap ");
    EXPECT_NE(log_.find("[ZUP Lobby]"), std::string::npos);
    EXPECT_NE(log_.find("sulap"), std::string::npos);
}

TEST_F(LobbyTest, BikeRecordsFallBackToTheCarouselAndOwnershipReadsThePreference) {
    ZupLobbyUI* l = lobi({"Beat", "RDL_JupiterZ", "RDL_Cbr250rr"});
    // Record 0 is complete, record 1 is blank apart from its price, and index 2 has no record at
    // all.
    l->daftarMotor = {{"Matic Beat", "BEAT", 0}, {"", "", 5}};
    EXPECT_EQ(l->AmbilData(0).nama, "Matic Beat");
    for (int i : {1, 2}) {
        const ZupLobbyUI::DataMotor d = l->AmbilData(i);
        // Blank and absent records both take the carousel's name without its "RDL_" prefix, as
        // both id and name. The price becomes 1, even for the blank record that held 5; being
        // above zero, it keeps the bike from counting as free.
        EXPECT_EQ(d.id, i == 1 ? "JupiterZ" : "Cbr250rr");
        EXPECT_EQ(d.nama, d.id);
        EXPECT_EQ(d.harga, 1);
    }
    // Past the end of both lists the name is made from the position counted from one, so index 7
    // gives 8.
    EXPECT_EQ(l->AmbilData(7).id, "Motor 8");

    struct Case {
        int64_t harga;
        int pref;
        bool punya;
    };
    // A price of zero or less means owned whatever the preference says. Above zero only a stored 1
    // counts; a 2 does not.
    for (Case c : {Case{0, 0, true}, Case{-5, 0, true}, Case{100, 1, true}, Case{100, 2, false}, Case{100, 0, false}}) {
        prefs().setInt("MOTOR_OWNED_X", c.pref);
        const ZupLobbyUI::DataMotor d{"X", "X", c.harga};
        EXPECT_EQ(ZupLobbyUI::PunyaMotor(&d), c.punya) << c.harga << " / " << c.pref;
    }
    EXPECT_FALSE(ZupLobbyUI::PunyaMotor(nullptr));
}

TEST_F(LobbyTest, TheBikeListMarksStatesFiltersOwnedAndShowsATappedBike) {
    kunci(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2099-01-01T00:00:00Z"}]})");
    ZupLobbyUI* l = lobi();
    l->BukaDaftarMotor(true);
    Transform* wadah = l->motorContainer.get();
    auto kartu = [&](const std::string& id) { return wadah->find("Motor_" + id); };
    // This follows the card and its label without checking them, so the assertion on the three
    // cards has to come before its first use.
    auto status = [&](const std::string& id) { return kartu(id)->find("Status")->gameObject().getComponent<Text>()->text(); };
    ASSERT_TRUE(kartu("BEAT") && kartu("JUPITERZ") && kartu("CBR250RR"));
    EXPECT_EQ(status("BEAT"), "Lagi dipakai");
    EXPECT_TRUE(kartu("BEAT")->find("Pilih")->gameObject().activeSelf());
    EXPECT_EQ(status("JUPITERZ"), "Rp 15,000");
    EXPECT_FALSE(kartu("JUPITERZ")->find("Pilih")->gameObject().activeSelf());
    EXPECT_EQ(status("CBR250RR").rfind("Kebuka dalam ", 0), 0u) << status("CBR250RR");

    l->filterPunya = true;
    // Changing the flag does not touch the cards; this call applies it. Cards that do not match
    // are switched off and stay in the pool, so the visible ones have to be counted by their
    // active state.
    l->SusunDaftarMotor();
    EXPECT_TRUE(kartu("BEAT")->gameObject().activeSelf());
    EXPECT_EQ(l->kartuMotor.size(), 3u);  // the pool never shrinks
    int tampak = 0;
    for (auto& k : l->kartuMotor) tampak += k->gameObject().activeSelf();
    EXPECT_EQ(tampak, 1);
    EXPECT_TRUE(l->tandaFilterPunya->activeSelf());
    EXPECT_FALSE(l->tandaFilterSemua->activeSelf());

    l->filterPunya = false;
    l->SusunDaftarMotor();
    kartu("JUPITERZ")->gameObject().getComponent<Button>()->onClick().invoke();
    EXPECT_FALSE(l->panelMotor->activeSelf());
    // The panel closes at once, but the bike is exchanged over several frames.
    tungguGanti(*g_);
    EXPECT_EQ(idOnShow(*g_), "JUPITERZ");
}

TEST_F(LobbyTest, TheBannerPointsToTheSoonestLockedBikeEarlierOnATie) {
    // Both locks end at the same moment. The data names CBR250RR first, while the carousel has
    // JUPITERZ at 1 and CBR250RR at 2, so the expected index 1 shows that the carousel's order
    // settles a tie.
    kunci(R"({"limitedMotors": [{"motorID": "CBR250RR", "lockUntil": "2099-01-01T00:00:00Z"},
                                {"motorID": "JUPITERZ", "lockUntil": "2099-01-01T00:00:00Z"}]})");
    ZupLobbyUI* l = lobi();
    ASSERT_TRUE(l->bannerLimited->activeSelf());
    EXPECT_EQ(l->limitedIndex, 1);
    EXPECT_EQ(teks(l->txtLimitedNama), "Bebek Jupiter Z");
    EXPECT_EQ(teks(l->txtLimitedSisa).rfind("Kebuka dalam ", 0), 0u);
    l->btnLimited->onClick().invoke();
    tungguGanti(*g_);
    EXPECT_EQ(idOnShow(*g_), "JUPITERZ");

    LimitedMotorManager::Instance->ParseJson(R"({"limitedMotors": []})");
    // Refreshes directly instead of waiting for the timed refresh. With no locked bike left the
    // index goes to -1.
    l->Segarkan();
    EXPECT_FALSE(l->bannerLimited->activeSelf());
    EXPECT_EQ(l->limitedIndex, -1);
}

}  // namespace zup::game::test
