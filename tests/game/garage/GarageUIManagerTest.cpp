/*
 * Tests the garage's part menus, from listing categories and items to previewing a part and then
 * paying for it or putting the old one back. A tap through OnItemClickedLangsung writes the
 * previewed part straight to the bike's own key and keeps the earlier value under a
 * PREVIEW_BACKUP_MOTOR_ key; ExecuteActionPanel then starts the payment that settles which of the
 * two stays. Results are read mostly from stored preferences, so the key formats are part of what
 * is tested. The garage is created before the menu, because pasang() hands it over.
 */
#include <algorithm>

#include "GarageFixture.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ModSlot.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/menus/GarageMenuScene.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeliBawaan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

class GarageMenuTest : public GarageTest {
protected:
    void SetUp() override {
        // Runs first because it resets the loop and loads the scene that the GlobalUIManager below
        // is created in.
        GarageTest::SetUp();
        // Emptied before PasangKaitMenu installs the menu's hooks; the other order could wipe what
        // was just installed.
        GarageUIManager::kait() = {};
        PasangKaitMenu();
        GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    }
    // Wires the menu to a garage and builds its widgets while the object is inactive, so start-up
    // finds both in place. The closing frame lets that start-up run before the test touches the
    // menu.
    GarageUIManager* pasang(GarageManager* g) {
        GameObject* go = GameObject::create("GarageUIManager");
        go->setActive(false);
        auto* m = go->addComponent<GarageUIManager>();
        m->garageManager = g;
        BangunMenuGarasi(*m);
        go->setActive(true);
        frames();
        return m;
    }
    static const ModPartData* part(const std::string& id) { return GameDatabaseManager::Instance->GetPartByID(id); }
    static std::string kunci(const std::string& k) { return PreferenceStore::shared().getString(k); }
    /// The pipe before a preview: the saved one, else the slot's default.
    static std::string pipaAwal(const MotorModManager& m) {
        // Reads the BEAT key whatever bike is passed, so m has to be the BEAT. Call it before the
        // first tap, since a preview overwrites this key.
        const std::string s = PreferenceStore::shared().getString("BEAT_ExhaustPipe");
        return s.empty() ? m.SlotDari(MotorPartType::ExhaustPipe)->defaultPartID : s;
    }
    ZupPopupBeliBawaan* popup() { return findObjectOfType<ZupPopupBeliBawaan>(true); }
};

TEST_F(GarageMenuTest, HelpersOfTheLists) {
    struct Case {
        const char* id;
        const char* nama;
        bool kosong;
    };
    // An item means "nothing fitted" when its id ends in _Default, or when its id or name says
    // "tidak pakai" with a space or an underscore, in either casing shown. The word default at the
    // front of an id, as in defaultKnalpot, does not count.
    for (Case c : {Case{"Knalpot_Default", "Knalpot", true}, Case{"tidak pakai", "x", true}, Case{"x", "Tidak_Pakai", true},
                   Case{"defaultKnalpot", "Knalpot", false}, Case{"KNALPOT_RACING", "Racing", false}}) {
        ModPartData d;
        d.id = c.id;
        d.partName = c.nama;
        EXPECT_EQ(GarageUIManager::ItemTidakPakai(&d), c.kosong) << c.id << " / " << c.nama;
    }
    EXPECT_FALSE(GarageUIManager::ItemTidakPakai(nullptr));
    // A part with no bike list fits all bikes, so semua stays. For BEAT, lain drops out because it
    // lists only CBR250RR, the null entry is skipped, and the order of the rest is kept.
    ModPartData semua, lain, ini;
    lain.compatibleBikeIds = {"CBR250RR"};
    ini.compatibleBikeIds = {"BEAT", "CBR250RR"};
    const std::vector<const ModPartData*> daftar = {&semua, &lain, &ini, nullptr};
    EXPECT_EQ(GarageUIManager::FilterPartsByBike(&daftar, "BEAT"), (std::vector<const ModPartData*>{&semua, &ini}));
    EXPECT_TRUE(GarageUIManager::FilterPartsByBike(nullptr, "BEAT").empty());
}

TEST_F(GarageMenuTest, CategoryButtonsFollowOwnershipAndSortByLabel) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    Transform* wadah = m->categoryContainer.get();
    ASSERT_NE(wadah, nullptr);
    frames(2);
    std::vector<std::string> label;
    for (size_t i = 0; i < wadah->childCount(); ++i) {
        auto teks = wadah->getChild(i)->gameObject().getComponentsInChildren<Text>(true);
        if (!teks.empty()) label.push_back(teks.front()->text());
    }
    ASSERT_FALSE(label.empty());
    // Labels are compared in lower case, so capitals do not affect the order. Going through
    // unsigned char matters because tolower is undefined for negative char values.
    auto kecil = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    EXPECT_TRUE(std::is_sorted(label.begin(), label.end(), [&](const std::string& a, const std::string& b) {
        return kecil(a) < kecil(b);
    }));
    EXPECT_EQ(std::count(label.begin(), label.end(), "Mounting"), 0);  // types with buttons of their own
    // A bike for sale gets no categories and no modification panel.
    g->NextMotor();
    // The next bike is the JUPITERZ. Preferences were wiped in SetUp and nothing has granted it,
    // so it is still for sale.
    tungguGanti(*g);
    frames(2);
    EXPECT_EQ(wadah->childCount(), 0u);
    EXPECT_FALSE(m->panelModifanUtama->activeSelf());
}

TEST_F(GarageMenuTest, TheItemListPoolsItsCards) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    m->OpenCategory(MotorPartType::ExhaustPipe);
    const int n = m->KartuAktif();
    EXPECT_EQ(static_cast<size_t>(n), m->DaftarItem(MotorPartType::ExhaustPipe).size());
    // With an empty category the pool checks below would pass without proving anything.
    ASSERT_GT(n, 0);
    // The pool may hold more cards than are active, so its size is compared separately from
    // KartuAktif(). Opening a second category may add cards but must not shrink it.
    const size_t pool = m->buttonPool.size();
    m->OpenCategory(MotorPartType::Plat);
    EXPECT_EQ(static_cast<size_t>(m->KartuAktif()), m->DaftarItem(MotorPartType::Plat).size());
    EXPECT_GE(m->buttonPool.size(), pool);  // cards are never destroyed
    m->OnCloseCategory();
    EXPECT_EQ(m->KartuAktif(), 0);
}

TEST_F(GarageMenuTest, AFailedPaymentPutsBackWhatWasFittedBeforeTheFirstPreview) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    dompet(0);
    // Taken before any tap; after the first one the key already holds the previewed pipe.
    const std::string sebelum = pipaAwal(*g->currentActiveMotor);
    m->OpenCategory(MotorPartType::ExhaustPipe);
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_CUSTOM"));
    // The second preview must not replace the backup. If it did, the backup would hold
    // EXHAUSTPIPE_CUSTOM and the failed payment would restore that instead of the pipe fitted at
    // the start.
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_RACING"));
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
    EXPECT_TRUE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
    // Racing costs coins: the confirmation, then the charge fails.
    m->ExecuteActionPanel(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_RACING"), "BEAT", false);
    ASSERT_NE(popup(), nullptr);
    // The wallet holds 0, so accepting leads to a refused charge, and the revert has finished by
    // the time this call returns.
    popup()->Konfirmasi();
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), sebelum);
    EXPECT_FALSE(m->isPreviewing);
    EXPECT_FALSE(m->previewActionPanel->activeSelf());
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
    // Restored: no backup left to read as an unkept preview.
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
}

TEST_F(GarageMenuTest, BuyingKeepsThePartAndDropsTheBackup) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    EconomyManager* e = dompet(50'000);
    const ModPartData* racing = part("EXHAUSTPIPE_RACING");
    // Asked from the bike rather than written as a number, so the expected balance follows the
    // catalogue.
    const int64_t harga = g->currentActiveMotor->HargaPartDiGarasi(racing);
    m->OpenCategory(MotorPartType::ExhaustPipe);
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, racing);
    EXPECT_EQ(m->btnActionText->text(), "BELI BARANG INI");
    EXPECT_EQ(m->BarangDipilih(), racing);
    m->ExecuteActionPanel(MotorPartType::ExhaustPipe, racing, "BEAT", false);
    popup()->Konfirmasi();
    EXPECT_EQ(e->GetMoney(), 50'000 - harga);
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
    EXPECT_EQ(prefs().getInt("OWNED_BEAT_EXHAUSTPIPE_RACING"), 1);
    // A backup left behind would read as an unfinished preview, and the next start would take the
    // bought part off again.
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
    EXPECT_EQ(m->btnActionText->text(), "SEDANG DIPAKAI");
    // A second tap on the fitted item shows it as worn.
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, racing);
    EXPECT_EQ(m->btnActionText->text(), "SEDANG DIPAKAI");
    EXPECT_FALSE(m->btnActionEquipOrBuy->interactable());
}

TEST_F(GarageMenuTest, AdvertAndDiamondItemsWithoutTheirServicesFailAndPutBack) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    const ModPartData* custom = part("EXHAUSTPIPE_CUSTOM");  // diamonds
    // The test depends on this item being priced in diamonds, so a catalogue change stops it here
    // instead of letting it pass for another reason.
    ASSERT_EQ(custom->caraBayar, CaraBayar::Diamond);
    const std::string sebelum = pipaAwal(*g->currentActiveMotor);
    m->OpenCategory(MotorPartType::ExhaustPipe);
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, custom);
    // No popup is confirmed on this path: with no diamond service the payment fails within the
    // call, and the old pipe is back when it returns.
    m->ExecuteActionPanel(MotorPartType::ExhaustPipe, custom, "BEAT", false);
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), sebelum);
    EXPECT_FALSE(prefs().hasKey("OWNED_BEAT_EXHAUSTPIPE_CUSTOM"));
}

TEST_F(GarageMenuTest, ASwitchToAnotherBikePutsThePreviewBackOnItsOwnBike) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    // The garage's hooks as the game installs them.
    prefs().setInt("MOTOR_OWNED_JUPITERZ", 1);
    // The JUPITERZ was marked as owned just above, so the switch lands on an owned bike, not one
    // for sale.
    const std::string sebelum = pipaAwal(*g->currentActiveMotor);
    m->OpenCategory(MotorPartType::ExhaustPipe);
    m->OnItemClickedLangsung(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_RACING"));
    // Leaves the BEAT with an unpaid preview on it. The revert has to write to the BEAT's key even
    // though another bike is on show by the end.
    g->NextMotor();
    tungguGanti(*g);
    ASSERT_EQ(idOnShow(*g), "JUPITERZ");
    EXPECT_FALSE(m->isPreviewing);
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), sebelum);
    EXPECT_FALSE(prefs().hasKey("BEAT_ExhaustPipe") && kunci("BEAT_ExhaustPipe") == "EXHAUSTPIPE_RACING");
    // A late revert for the other bike never fits or saves anything on the bike on show.
    const std::string jupiter = kunci("JUPITERZ_ExhaustPipe");
    // The switch already cleared this flag, so it is set again to imitate a revert that arrives
    // late, naming the BEAT while the JUPITERZ is on show.
    m->isPreviewing = true;
    m->RevertPreviewToOriginal(MotorPartType::ExhaustPipe, "BEAT");
    EXPECT_EQ(kunci("JUPITERZ_ExhaustPipe"), jupiter);
}

TEST_F(GarageMenuTest, APreviewCutShortByAKillIsPutBackAtTheNextStart) {
    // Sets up the storage as a killed app leaves it: the previewed part in the bike's key and the
    // earlier one in the backup. It must be in place before the garage and menu start, as that is
    // when it is put right.
    prefs().setString("BEAT_ExhaustPipe", "EXHAUSTPIPE_RACING");
    prefs().setString("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe", "EXHAUSTPIPE_STD");
    prefs().setString("BEAT_Silencer", "SILENCER_RACING");
    // An empty backup records that the slot had no saved part, so restoring deletes the key
    // instead of storing an empty id.
    prefs().setString("PREVIEW_BACKUP_MOTOR_BEAT_Silencer", "");
    GarageManager* g = garasi();
    pasang(g);
    EXPECT_EQ(kunci("BEAT_ExhaustPipe"), "EXHAUSTPIPE_STD");
    EXPECT_FALSE(prefs().hasKey("BEAT_Silencer"));  // back to the slot's default
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_Silencer"));
}

TEST_F(GarageMenuTest, AButtonForASlotTheBikeLacksOpensNothing) {
    GarageManager* g = garasi();
    GarageUIManager* m = pasang(g);
    // The BEAT has no such slot, so the call ends in a log line and no cards instead of an empty
    // list panel.
    m->OpenActionFigureCategory();
    EXPECT_NE(log_.find("[GarageUI] Motor aktif ga punya slot Action_Figure di modSlots."), std::string::npos);
    EXPECT_EQ(m->KartuAktif(), 0);
    // Asserted, not just expected, because the next line dereferences the result.
    ASSERT_TRUE(m->GetCurrentMotorJokType());
    EXPECT_TRUE(TipeJok(*m->GetCurrentMotorJokType()));
}

}  // namespace zup::game::test
