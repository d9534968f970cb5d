// The car shop: labels by ownership, buying once, the owned list, the shown
// car kept across runs, and the buttons the car on show supports.
#include "CarFixture.h"

#include "game/cars/CarModCategorySpawner.h"
#include "game/cars/CarShopButtonVisibility.h"
#include "game/economy/EkonomiRebase.h"
#include "game/online/CreatorManager.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "support/KreatorUji.h"

namespace zup::game::test {
namespace {

// Drives the shop through its own calls and reads the outcome from its texts, the popup's objects
// and the stored preferences. The shared fixture is set up first and the shop is built on it; each
// test then opens the shop itself before it shows or buys a car. A purchase runs from
// BuyCurrentCar, which only asks, to the popup's yes handler, which charges and records. Ownership
// is kept twice, as a CAR_OWNED_ flag per id and as a list joined with '|', and both have to
// agree.
class CarShopTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        bangunToko();
    }
    // Runs after tests that never called pasangKreator too, and before the base fixture is taken
    // down.
    void TearDown() override {
        lepasKreator();
        CarFixture::TearDown();
    }
    // Reads interactable instead of the active state: a car in use or a gacha car still shows its
    // label on the button but refuses the press.
    bool tombolBisa() const { return toko->buyButton->getComponent<Button>()->interactable(); }
};

TEST_F(CarShopTest, LabelsFollowPriceOwnershipSelectionAndTheGacha) {
    // The expected price goes through the same conversion as the shop's, so the test holds
    // whatever the conversion yields.
    const int64_t hargaSedan = EkonomiRebase::Harga(2'500'000);
    struct Kasus {
        int indeks;
        bool kreator;
        const char* terpilih;
        std::string harga, aksi;
        bool bisa, milik;
    } kasus[] = {
        {0, false, "", "DIMILIKI", "PAKAI", true, true},  // free
        {0, false, "PickupZup", "DIMILIKI", "DIPAKAI", false, true},
        {1, false, "", formatMoney(hargaSedan), "BELI", true, false},
        {2, false, "", "🎰 LIMITED", "DAPATKAN LEWAT GACHA", false, false},
        {2, true, "", "DIMILIKI", "PAKAI", true, true},  // a creator owns the gacha cars
    };
    toko->OpenCarShop();
    for (const auto& k : kasus) {
        // Creator state and selected id are both set before ShowCar, because the labels are read
        // straight after it with no further refresh.
        pasangKreator(k.kreator);
        prefs().setString("SELECTED_CAR_ID", k.terpilih);
        toko->ShowCar(k.indeks);
        SCOPED_TRACE(toko->CurrentCarID());
        EXPECT_EQ(isi(toko->priceText), k.harga);
        EXPECT_EQ(isi(toko->actionButtonText), k.aksi);
        EXPECT_EQ(tombolBisa(), k.bisa);
        EXPECT_EQ(toko->ownedArea->activeSelf(), k.milik);
    }
    // The last case showed index 2, so the name on screen is that car's.
    EXPECT_EQ(isi(toko->carNameText), "Jip Limited");
}

TEST_F(CarShopTest, BuyingChargesTheConvertedPriceOnceSelectsAndRecordsTheCar) {
    dompet().SetMoney(5'000'000);
    // The seeded id begins with the one being bought. A substring search would take SedanZup as
    // already listed and leave it out.
    prefs().setString("CAR_OWNED_LIST", "SedanZupX");
    toko->OpenCarShop();
    toko->ShowCar(1);
    toko->BuyCurrentCar();
    ASSERT_TRUE(modif->confirmPopup->activeSelf());
    const int64_t harga = EkonomiRebase::Harga(2'500'000);
    // The question shows the balance before the charge; the coins are only taken by the yes
    // handler below.
    EXPECT_EQ(isi(modif->confirmText), TextFormat::format("Beli {0}?\n\nHarga : Rp {1:N0}\nKoin kamu : Rp {2:N0}",
                                                          "Sedan Zup", harga, int64_t(5'000'000)));
    modif->OnConfirmBuyYes();
    EXPECT_FALSE(modif->confirmPopup->activeSelf());
    EXPECT_EQ(dompet().GetMoney(), 5'000'000 - harga);
    EXPECT_EQ(prefs().getInt("CAR_OWNED_SedanZup"), 1);
    EXPECT_EQ(prefs().getString("CAR_OWNED_LIST"), "SedanZupX|SedanZup");  // a longer id is another car
    EXPECT_EQ(prefs().getString("SELECTED_CAR_ID"), "SedanZup");
    EXPECT_EQ(isi(toko->actionButtonText), "DIPAKAI");
    // ProcessBuyingCar is called directly, past the closed popup, so the ownership check has to
    // sit in the purchase itself and not in the button that leads to it.
    EXPECT_TRUE(logged("[CarShop] Proses beli 'SedanZup': "));
    // A second confirmation (a double tap on the popup) charges nothing.
    toko->ProcessBuyingCar();
    EXPECT_EQ(dompet().GetMoney(), 5'000'000 - harga);
    EXPECT_TRUE(logged("udah dimiliki — transaksi DIBATALIN (anti double-buy)."));
}

TEST_F(CarShopTest, TooFewCoinsBuyNothingAndSayWhy) {
    // The question offers YES and NO; a plain message only its close button.
    auto tombolnya = [this] {
        // Joins the visible buttons in a fixed order, with a space after YA and TIDAK. A question
        // therefore reads "YA TIDAK " and a plain message "TUTUP".
        return std::string(modif->confirmYesButton->activeSelf() ? "YA " : "") +
               (modif->confirmNoButton->activeSelf() ? "TIDAK " : "") + (modif->confirmCloseButton->activeSelf() ? "TUTUP" : "");
    };
    dompet().SetMoney(1'000);
    toko->OpenCarShop();
    toko->ShowCar(1);
    toko->BuyCurrentCar();
    EXPECT_NE(isi(modif->confirmText).find("<color=red>Koin kamu kurang!</color>"), std::string::npos);
    EXPECT_EQ(tombolnya(), "YA TIDAK ");
    modif->OnConfirmBuyYes();
    EXPECT_EQ(dompet().GetMoney(), 1'000);
    EXPECT_EQ(prefs().getInt("CAR_OWNED_SedanZup"), 0);
    // A refused purchase keeps the popup open and reuses it for the reason, swapping the two
    // answer buttons for the close button.
    EXPECT_TRUE(modif->confirmPopup->activeSelf());
    EXPECT_EQ(isi(modif->confirmText), "<color=red>❌ Koin kamu kurang bos!</color>");
    EXPECT_EQ(tombolnya(), "TUTUP");
    // The no handler also closes a plain message, where there is no purchase to turn down.
    modif->OnConfirmBuyNo();
    EXPECT_FALSE(modif->confirmPopup->activeSelf());
    // The gacha-only car is never sold.
    toko->ShowCar(2);
    toko->BuyCurrentCar();
    EXPECT_EQ(isi(modif->confirmText), "🎰 Mobil ini cuma bisa didapat lewat GACHA!");
    EXPECT_EQ(tombolnya(), "TUTUP");
    // Yes is called although its button is hidden: the gacha message must leave no purchase
    // waiting, neither for this car nor from the question before.
    modif->OnConfirmBuyYes();
    EXPECT_EQ(prefs().getInt("CAR_OWNED_JipLimited"), 0);
}

// TambahKeDaftar takes the list and an id and returns the new list. With "ab|abc" and "a" no whole
// entry matches, so "a" is appended; an empty list gives "x" without a leading separator.
TEST_F(CarShopTest, TheOwnedListHoldsEachIdOnceMatchedWhole) {
    struct Kasus {
        const char* daftar;
        const char* id;
        const char* hasil;
    } kasus[] = {{"ab|abc", "a", "ab|abc|a"}, {"a", "a", "a"}, {"", "x", "x"}, {"x|a|y", "a", "x|a|y"}, {"xa", "a", "xa|a"}};
    for (const auto& k : kasus) EXPECT_EQ(CarShopManager::TambahKeDaftar(k.daftar, k.id), k.hasil) << k.daftar;
    prefs().setString("CAR_OWNED_LIST", "ab|abc");
    CarShopManager::GrantCarOwnership("a");
    // An empty id is ignored, otherwise the list would end in a bare separator.
    CarShopManager::GrantCarOwnership("");
    EXPECT_EQ(prefs().getString("CAR_OWNED_LIST"), "ab|abc|a");
    EXPECT_EQ(prefs().getInt("CAR_OWNED_a"), 1);
    EXPECT_EQ(prefs().getString("SELECTED_CAR_ID"), "");  // a grant does not select
}

// IndeksAwal takes the stored index and the number of cars. With three cars 0 to 2 are valid, so 2
// stays 2 while 9 falls back to 0.
TEST_F(CarShopTest, TheLastShownCarComesBackAndAStoredIndexOutsideTheListIsTheFirst) {
    // A stored -1 (a damaged store) reads as the first car, not the entry before it.
    for (auto [tersimpan, awal] : {std::pair{9, 0}, {-1, 0}, {2, 2}, {0, 0}})
        EXPECT_EQ(CarShopManager::IndeksAwal(tersimpan, 3), awal) << tersimpan;
    toko->OpenCarShop();
    toko->NextCar();
    toko->NextCar();
    EXPECT_EQ(toko->CurrentCarID(), "JipLimited");
    // The index is stored while browsing, without the shop being closed first.
    EXPECT_EQ(prefs().getInt("LAST_SELECTED_CAR_INDEX"), 2);
    toko->NextCar();
    EXPECT_EQ(toko->CurrentCarID(), "PickupZup");  // wraps past the last
    toko->PrevCar();
    EXPECT_EQ(toko->CurrentCarID(), "JipLimited");
    prefs().setInt("LAST_SELECTED_CAR_INDEX", -1);
    GameObject* lain = GameObject::create("CarShopLain");
    // A second manager stands in for the next run: it shares only the template names and the
    // stored preferences with the first.
    auto* baru = lain->addComponent<CarShopManager>();
    baru->carTemplateNames = toko->carTemplateNames;
    frames(1);
    baru->OpenCarShop();
    EXPECT_EQ(baru->CurrentCarID(), "PickupZup");
}

TEST_F(CarShopTest, ClosingGivesTheHiddenObjectsTheirOwnStatesBack) {
    GameObject* tampil = GameObject::create("Tampil");
    GameObject* sembunyi = GameObject::create("Sembunyi");
    sembunyi->setActive(false);
    // One object is visible and one already hidden, so closing has to restore remembered states;
    // switching everything on would show the second.
    toko->motorObjectsToHide = {tampil, sembunyi};
    toko->OpenCarShop();
    EXPECT_FALSE(tampil->activeSelf());
    EXPECT_TRUE(toko->IsOpen());
    // Held as a Ref so that it turns false once the car is destroyed; the frame after closing
    // leaves time for that.
    Ref<GameObject> dipamerkan = toko->CurrentCarObject();
    toko->CloseCarShop();
    frames(1);
    EXPECT_TRUE(tampil->activeSelf());
    EXPECT_FALSE(sembunyi->activeSelf());
    EXPECT_FALSE(dipamerkan);
    EXPECT_FALSE(toko->IsOpen());
}

TEST_F(CarShopTest, OnlyTheCategoriesTheCarAndTheCatalogueHaveGetButtons) {
    GameObject* wadah = GameObject::create("Kategori");
    GameObject* templat = GameObject::create("TemplatKategori");
    templat->addComponent<Button>();
    GameObject::create("Label", &templat->transform())->addComponent<Text>();
    templat->addComponent<CarModCategoryButton>();
    templat->setActive(false);
    GameObject* spawnerGo = GameObject::create("Spawner");
    auto* spawner = spawnerGo->addComponent<CarModCategorySpawner>();
    spawner->categoryButtonPrefab = templat;
    spawner->categoryContainer = &wadah->transform();
    // Only Roofm gets a label of its own, so the Angkut button shows the fallback, its category
    // name.
    spawner->visuals = {{CarPartType::Roofm, "ATAP", nullptr}};
    auto* tampil = spawnerGo->addComponent<CarShopButtonVisibility>();
    // Works on the same container as the spawner, so it can show and hide the buttons that the
    // spawner made.
    tampil->categoryContainer = &wadah->transform();
    GameObject* cat = GameObject::create("BtnCat");
    tampil->paintButton = cat;
    frames(1);
    toko->OpenCarShop();
    ASSERT_EQ(spawner->Spawned().size(), 2u);
    EXPECT_EQ(spawner->Spawned()[0]->name(), "Kategori_Roofm");
    EXPECT_EQ(spawner->Spawned()[0]->getComponentInChildren<Text>(true)->text(), "ATAP");
    EXPECT_EQ(spawner->Spawned()[1]->getComponentInChildren<Text>(true)->text(), "Angkut");
    EXPECT_TRUE(cat->activeSelf());
    // A category with slots but no parts in the catalogue: no button, and a spawned one is hidden.
    for (auto& d : db->allDatabases)
        if (d->category == CarPartType::Angkut) d->items.clear();
    // The two refreshes differ: this one hides the button and leaves it in the spawner's list, the
    // spawner's own rebuilds the list without it.
    tampil->Refresh();
    EXPECT_FALSE(spawner->Spawned()[1]->activeSelf());
    spawner->Refresh();
    EXPECT_EQ(spawner->Spawned().size(), 1u);
    // With the check off, slots on the car are enough, so the second button returns while the
    // catalogue is still empty.
    spawner->requirePartsInDatabase = false;
    spawner->Refresh();
    EXPECT_EQ(spawner->Spawned().size(), 2u);
}

}  // namespace
}  // namespace zup::game::test
