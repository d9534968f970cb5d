// The garage's older passenger screen: the list and its rows, buying and
// equipping, the preview and its camera, and the four-seat system sending the
// player to the wardrobe instead.
#include "PillionFixture.h"
#include "game/economy/EconomyManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/pillion/BoncenganItemUI.h"
#include "game/pillion/BoncenganManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Shared setup for the older screen. A test first writes its prefs or creates a wallet, then
// builds the screen with layar() and drives it through OpenPanel, OnItemClicked and the action
// button. The switches it touches are static and outlive a test, so both ends of the fixture reset
// them.
class ManagerTest : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        BoncenganManager::mintaBukaBonceng = nullptr;
        // Equipping is stored per bike, so with this id the key the tests read is
        // EQUIPPED_BONCENGAN_BEAT.
        prefs().setString("SELECTED_MOTOR_ID", "BEAT");
        GameObject* c = GameObject::create("Kamera");
        c->setTag("MainCamera");
        cam_ = c->addComponent<Camera>();
        c->transform().setPositionAndRotation({0, 1.6f, -6}, Quaternion::identity());
    }
    void TearDown() override {
        // The first test's hook captures a local counter by reference, so it must not survive into
        // a test that could still call it.
        BoncenganManager::mintaBukaBonceng = nullptr;
        // layar() turns this static switch off unless told otherwise, and tests that run later
        // would inherit that.
        BoncenganKursi::FITUR_AKTIF = true;
        PillionTest::TearDown();
    }
    // The switch is set before the screen is built and a frame passes before the test touches it.
    // The default gives the older list, which all tests but the first need.
    BoncenganManager* layar(bool kursi4 = false) {
        BoncenganKursi::FITUR_AKTIF = kursi4;
        BoncenganManager* m = BoncenganManager::BangunDiGarasi();
        frames(1);
        return m;
    }
    static std::string teks(const Ref<Text>& t) { return t ? t->text() : std::string("<none>"); }
    // Finds a row by the id of its data, passing over rows that are null, lack the component or
    // have no data yet. It returns null when nothing matches, so assert the result before using it
    // for an id that may be absent.
    static BoncenganItemUI* baris(BoncenganManager& m, const std::string& id) {
        for (auto& r : m.Baris())
            if (auto* ui = r ? r->getComponent<BoncenganItemUI>() : nullptr; ui && ui->Data() && ui->Data()->id == id) return ui;
        return nullptr;
    }
    // Leaves the wallet with exactly koin, whatever balance it starts with: one frame passes
    // first, then the whole balance is spent and koin is added.
    EconomyManager* dompet(int64_t koin) {
        auto* e = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        frames(1);
        e->TrySpendMoney(e->GetMoney());
        e->AddMoney(koin);
        return e;
    }
    Camera* cam_ = nullptr;
};

}  // namespace

TEST_F(ManagerTest, WithTheFourSeatsOnOpeningAsksForTheWardrobeAndShowsNoList) {
    BoncenganManager* m = layar(true);
    int diminta = 0;
    BoncenganManager::mintaBukaBonceng = [&] { ++diminta; };
    m->OpenPanel();
    EXPECT_EQ(diminta, 1);
    EXPECT_FALSE(m->PanelTerbuka());
    EXPECT_TRUE(m->Baris().empty());
    // Nothing previews at start either.
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Boncengan2");
    m->AutoLoadEquippedPreview();
    EXPECT_EQ(m->Preview(), nullptr);
}

TEST_F(ManagerTest, RowsListTheDatabaseThenTheSlotsWithTheirState) {
    // Only slot 1 is filled. While premium is closed it must still read the same as the empty slot
    // 3.
    prefs().setString("BONCHAR_1", "Badan:Cewek");
    BoncenganManager* m = layar();
    m->OpenPanel();
    ASSERT_TRUE(m->PanelTerbuka());
    // Two database passengers and three slots.
    ASSERT_EQ(m->Baris().size(), 5u);
    struct Kasus {
        const char* id;
        const char* harga;
        bool kunci;
    };
    // Closed premium slots first.
    for (const Kasus& k : {Kasus{"Boncengan1", "Rp 100,000", true}, Kasus{"Boncengan2", "OWNED", false},
                           Kasus{"CHAR_1", "PREMIUM 1", true}, Kasus{"CHAR_3", "PREMIUM 1", true}}) {
        SCOPED_TRACE(k.id);
        BoncenganItemUI* b = baris(*m, k.id);
        ASSERT_TRUE(b);
        EXPECT_EQ(teks(b->priceText), k.harga);
        EXPECT_EQ(b->lockIcon->activeSelf(), k.kunci);
        // rfind with position 0 is a prefix test. Boncengan1 is locked and shows the coin, while
        // CHAR_1 is locked but is not bought with coins, so it shows the lock alone.
        EXPECT_EQ(b->coinIcon->activeSelf(), k.kunci && std::string(k.id).rfind("CHAR_", 0) != 0);
    }
    EXPECT_EQ(baris(*m, "CHAR_1")->priceText->color(), baris(*m, "CHAR_1")->textPremiumColor);
    // Open: a filled slot is owned, an empty one reads "KOSONG".
    sewaPremium();
    // Opening again refreshes the rows after the premium change, and they are then looked up anew
    // instead of reusing earlier pointers.
    m->OpenPanel();
    EXPECT_EQ(teks(baris(*m, "CHAR_1")->priceText), "OWNED");
    EXPECT_EQ(teks(baris(*m, "CHAR_2")->priceText), "KOSONG");
}

TEST_F(ManagerTest, AnEmptySlotGivesNoPreviewAndNeverSpendsCoins) {
    // Five times the price of Boncengan1, so an unchanged balance at the end cannot be put down to
    // a lack of coins.
    EconomyManager* e = dompet(500000);
    BoncenganManager* m = layar();
    m->OpenPanel();
    const BoncenganData* d = m->CariData("CHAR_2");
    ASSERT_TRUE(d);
    m->OnItemClicked(d);
    EXPECT_EQ(m->Preview(), nullptr);
    EXPECT_EQ(teks(m->selectedPriceText), "<color=yellow>PREMIUM 1</color>");
    EXPECT_EQ(teks(m->btnActionText), "BUKA PREMIUM");
    // The button is pressed once with premium closed and once with it open. The checks at the end
    // cover both presses.
    m->btnActionBuyOrEquip->onClick().invoke();
    sewaPremium();
    m->OnItemClicked(m->CariData("CHAR_2"));
    EXPECT_EQ(teks(m->btnActionText), "ISI DI LEMARI");
    m->btnActionBuyOrEquip->onClick().invoke();
    EXPECT_EQ(e->GetMoney(), 500000);
    EXPECT_FALSE(prefs().hasKey("OWNED_BONCENGAN_CHAR_2"));
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_BONCENGAN_BEAT"));
}

TEST_F(ManagerTest, TooFewCoinsBuyNothingAndAPurchaseEquipsAndShowsItInUse) {
    // One coin short of the price of 100000, so the two presses below test both sides of the
    // limit.
    EconomyManager* e = dompet(99999);
    BoncenganManager* m = layar();
    m->OpenPanel();
    const BoncenganData* d = m->CariData("Boncengan1");
    ASSERT_TRUE(d);
    m->OnItemClicked(d);
    ASSERT_TRUE(m->Preview());
    EXPECT_EQ(m->Preview()->name(), "Boncengan1_Preview");
    EXPECT_EQ(teks(m->selectedPriceText), "Rp 100,000");
    EXPECT_EQ(teks(m->btnActionText), "BELI");
    LogCapture log;
    m->btnActionBuyOrEquip->onClick().invoke();
    EXPECT_TRUE(log.contains("[BoncenganManager] Saldo kurang untuk 'Boncengan1' (harga 100000)."));
    EXPECT_FALSE(prefs().hasKey("OWNED_BONCENGAN_Boncengan1"));
    // A refused purchase leaves the selection and the action panel as they were, ready for another
    // try.
    EXPECT_EQ(teks(m->selectedPriceText), "Rp 100,000");
    EXPECT_TRUE(m->actionPanel->activeSelf());
    // The price as stored, no conversion.
    e->AddMoney(int64_t(1));
    // 99999 + 1 equals the price exactly, which must be enough and leave 0. This single press both
    // buys and equips.
    m->btnActionBuyOrEquip->onClick().invoke();
    EXPECT_TRUE(log.contains("💰 [BoncenganManager] Beli 'Boncengan1' seharga 100000."));
    EXPECT_EQ(e->GetMoney(), 0);
    EXPECT_EQ(prefs().getInt("OWNED_BONCENGAN_Boncengan1"), 1);
    EXPECT_EQ(prefs().getString("EQUIPPED_BONCENGAN_BEAT"), "Boncengan1");
    EXPECT_TRUE(m->actionPanel->activeSelf());
    EXPECT_EQ(teks(m->selectedPriceText), "<color=green>SEDANG DIPAKAI</color>");
    EXPECT_EQ(teks(m->btnActionText), "DIPAKAI");
    EXPECT_FALSE(m->btnActionBuyOrEquip->interactable());
    // Unequipping keeps the key, empty; rows show the new state.
    m->UnequipBoncengan();
    ASSERT_TRUE(prefs().hasKey("EQUIPPED_BONCENGAN_BEAT"));
    EXPECT_EQ(prefs().getString("EQUIPPED_BONCENGAN_BEAT"), "");
    EXPECT_EQ(m->Preview(), nullptr);
    // Taking the passenger off the bike does not give up ownership.
    EXPECT_EQ(teks(baris(*m, "Boncengan1")->priceText), "OWNED");
}

TEST_F(ManagerTest, WithoutABikeIdEquippingAndUnequippingDoNothing) {
    prefs().deleteKey("SELECTED_MOTOR_ID");
    BoncenganManager* m = layar();
    LogCapture log;
    // The row test shows Boncengan2 as owned without a purchase, so the missing bike id is what
    // stops this equip.
    m->EquipBoncengan(m->CariData("Boncengan2"));
    m->UnequipBoncengan();
    EXPECT_TRUE(log.contains("[BoncenganManager] motorID kosong — equip skipped."));
    EXPECT_TRUE(log.contains("[BoncenganManager] motorID kosong — unequip skipped."));
    // With an empty bike id the key would shrink to its bare prefix, and nothing may be stored
    // under that.
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_BONCENGAN_"));
}

TEST_F(ManagerTest, ClosingSnapsOrGlidesTheCameraBackAndDroppingItLeavesItWhereItIs) {
    auto* orbit = GameObject::create("Orbit")->addComponent<GarageCamera>();
    BoncenganManager* m = layar();
    // Handed over before the first click, because selecting a passenger is what takes the camera
    // and switches the orbit script off.
    m->garageCamScript = orbit;
    const Vector3 awal = cam_->transform().position();
    // Off: back in the same frame.
    m->restoreCameraOnClose = false;
    m->OpenPanel();
    m->OnItemClicked(m->CariData("Boncengan2"));
    ASSERT_TRUE(m->KameraDiambil());
    EXPECT_FALSE(orbit->enabled());
    frames(10);
    EXPECT_GT((cam_->transform().position() - awal).magnitude(), 0.5f) << "the camera flew to the passenger";
    m->ClosePanel();
    // No frame runs between closing and this check, so a glide, however short, would fail it.
    EXPECT_NEAR((cam_->transform().position() - awal).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(m->KameraDiambil());
    ASSERT_TRUE(m->Preview()) << "the preview stays on show";
    // On: a glide of about a third of a second, the orbit camera on only at its end.
    m->restoreCameraOnClose = true;
    m->OpenPanel();
    m->OnItemClicked(m->CariData("Boncengan2"));
    frames(10);
    m->ClosePanel();
    // The glide must still be running 14 frames after closing and be finished by 18, so a change
    // to its length has to stay between those two.
    frames(14);
    EXPECT_FALSE(orbit->enabled());
    EXPECT_GT((cam_->transform().position() - awal).magnitude(), 1e-3f);
    frames(4);
    EXPECT_TRUE(orbit->enabled());
    EXPECT_NEAR((cam_->transform().position() - awal).magnitude(), 0, 1e-4f);
    // Dropped by the garage: nothing when not taken over, else it stays where it is.
    m->BatalkanKameraPreview();
    EXPECT_TRUE(orbit->enabled());
    m->OpenPanel();
    m->OnItemClicked(m->CariData("Boncengan2"));
    frames(10);
    const Vector3 disana = cam_->transform().position();
    m->BatalkanKameraPreview();
    EXPECT_TRUE(orbit->enabled());
    EXPECT_FALSE(m->PanelTerbuka());
    // These extra frames would reveal a flight or glide still moving the camera after the drop.
    frames(5);
    EXPECT_NEAR((cam_->transform().position() - disana).magnitude(), 0, 1e-4f);
}

TEST_F(ManagerTest, ASlotLookChangeRebuildsThePreviewUnlessASlotIsBeingEdited) {
    sewaPremium();
    // The slot needs both a stored look and open premium before clicking it gives a figure to
    // preview.
    prefs().setString("BONCHAR_1", "Badan:Cewek");
    BoncenganManager* m = layar();
    m->OpenPanel();
    m->OnItemClicked(m->CariData("CHAR_1"));
    GameObject* lama = m->Preview();
    ASSERT_TRUE(lama);
    EXPECT_EQ(lama->name(), "BoncenganChar_Preview");
    m->SembunyikanPreview(true);
    BoncenganChar::SlotDiedit = 1;
    BoncenganChar::Berubah();
    // The same object must remain: while a slot number is set, an announced change does not
    // replace the preview.
    EXPECT_EQ(m->Preview(), lama);
    BoncenganChar::SlotDiedit = 0;
    BoncenganChar::Berubah();
    // Checked first because a null preview would also pass the comparison below. The old pointer
    // is only compared from here on, never dereferenced, since its object has been replaced.
    ASSERT_TRUE(m->Preview());
    EXPECT_NE(m->Preview(), lama);
    EXPECT_FALSE(m->Preview()->activeSelf()) << "a hidden preview stays hidden";
}
