// The car mod panel: previews undone on leaving, the card pool, equipping
// owned parts, buying with the popup, and the reset.
#include "CarFixture.h"

#include "game/economy/EkonomiRebase.h"
#include "platform/text/NumberFormat.h"

namespace zup::game::test {
namespace {

// Drives the part panel (modif) against the shop, the wallet and the stored keys, and checks the
// car, the key and the coins along the way. SetUp leaves the sedan owned and on display with
// 5,000,000 coins. From there a test opens a category, taps parts to preview them, and then
// leaves, presses the action button, answers the popup or resets. A tap changes the car but not
// the key in kKunci; equipping, buying and resetting do change it, so the tests read both sides.
class CarModShopUITest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        bangunToko();
        dompet().SetMoney(5'000'000);
        // The ownership key goes in before the shop opens and ShowCar(1) puts the sedan on
        // display, the car that kKunci and the part grants below are named after.
        prefs().setInt("CAR_OWNED_SedanZup", 1);
        toko->OpenCarShop();
        toko->ShowCar(1);
        frames(1);
    }
    const CarModPartData* p(const char* id) { return db->GetPartByID(id); }
    // Returns the active cards in pool order; a hidden card stays in buttonPool, so this count can
    // be lower than the pool's size.
    std::vector<GameObject*> kartuTampil() {
        std::vector<GameObject*> out;
        for (const auto& k : modif->buttonPool)
            if (k && k->activeSelf()) out.push_back(k.get());
        return out;
    }
    static const char* kKunci;
};
const char* CarModShopUITest::kKunci = "CARMOD_SedanZup_Roofm";

TEST_F(CarModShopUITest, LeavingACategoryPutsBackWhatWasSavedBeforeTheFirstTap) {
    struct Kasus {
        const char* simpan;  // nullptr: nothing saved
        const char* bawaan;
        const char* sesudah;  // the part on the car after leaving ("" bare)
    } kasus[] = {
        {"LampuAtap", "", "LampuAtap"},
        {nullptr, "LampuAtap", "LampuAtap"},  // nothing saved: the factory part
        {nullptr, "", ""},
        {"", "LampuAtap", "LampuAtap"},  // a bare-saved slot shows its factory part, the key stays ""
    };
    for (const auto& k : kasus) {
        if (k.simpan) {
            prefs().setString(kKunci, k.simpan);
        } else {
            // The same car and key serve every case, so a key left by the case before has to go: a
            // missing key and an empty one are different states here.
            prefs().deleteKey(kKunci);
        }
        atap().defaultPartID = k.bawaan;
        mobil()->LoadSavedParts();
        modif->OpenCategory(CarPartType::Roofm);
        modif->OnItemClicked(CarPartType::Roofm, p("RakAtap"));
        // The second tap matters: undoing just the last one would bring back RakAtap, which no
        // case expects.
        modif->OnItemClicked(CarPartType::Roofm, p("BoxAtap"));
        EXPECT_EQ(dipasang(atap()).rfind("BoxAtap", 0), 0u);
        modif->OnCloseCategory();
        SCOPED_TRACE(k.bawaan);
        EXPECT_EQ(dipasang(atap()).rfind(k.sesudah, 0), 0u) << dipasang(atap());
        // Any name starts with the empty string, so the prefix check above proves nothing for a
        // bare slot; the list of fitted objects has to be empty too.
        if (!*k.sesudah) EXPECT_TRUE(atap().currentObjects.empty());
        EXPECT_EQ(prefs().hasKey(kKunci), k.simpan != nullptr);
        if (k.simpan) EXPECT_EQ(prefs().getString(kKunci), k.simpan);
        EXPECT_FALSE(modif->SedangPratinjau());
    }
}

TEST_F(CarModShopUITest, ThePoolGrowsForTheLongestListAndHidesTheRest) {
    modif->OpenCategory(CarPartType::Roofm);
    EXPECT_EQ(kartuTampil().size(), 3u);
    EXPECT_EQ(modif->buttonPool.size(), 3u);
    EXPECT_EQ(modif->buttonPool[0]->name(), "Item0");
    // This list is one shorter than the last, so the third card is hidden and kept.
    modif->OpenCategory(CarPartType::Angkut);
    EXPECT_EQ(kartuTampil().size(), 2u);
    EXPECT_EQ(modif->buttonPool.size(), 3u);
    // The free part reads as owned; the priced one shows its converted price.
    const auto kartu = kartuTampil();
    EXPECT_EQ(kartu[0]->getComponent<CarModItemUI>()->priceText->text(),
              formatMoney(EkonomiRebase::HargaInt(p("KerangkengBak")->price)));
    EXPECT_EQ(kartu[1]->getComponent<CarModItemUI>()->priceText->text(), "OWNED");
}

TEST_F(CarModShopUITest, AnOwnedPartIsWornAndSavedWithoutPaying) {
    modif->OpenCategory(CarPartType::Roofm);
    modif->OnItemClicked(CarPartType::Roofm, p("LampuAtap"));
    EXPECT_EQ(isi(modif->btnActionText), "PAKAI");
    EXPECT_EQ(isi(modif->previewItemPriceText), "<color=green>DIMILIKI</color>");
    modif->OnActionButton();
    EXPECT_EQ(isi(modif->btnActionText), "SEDANG DIPAKAI");
    EXPECT_EQ(prefs().getString(kKunci), "LampuAtap");
    EXPECT_EQ(dompet().GetMoney(), 5'000'000);
    modif->OnCloseCategory();
    EXPECT_EQ(dipasang(atap()).rfind("LampuAtap", 0), 0u);  // no longer a preview
}

TEST_F(CarModShopUITest, BuyingAPartPaysOnceGrantsItForThisCarAndWearsIt) {
    modif->OpenCategory(CarPartType::Roofm);
    modif->OnItemClicked(CarPartType::Roofm, p("RakAtap"));
    EXPECT_EQ(isi(modif->btnActionText), "BELI");
    modif->OnActionButton();
    ASSERT_TRUE(modif->confirmPopup->activeSelf());
    // "No": the preview stays on the car, unsaved.
    modif->OnConfirmBuyNo();
    EXPECT_EQ(dipasang(atap()).rfind("RakAtap", 0), 0u);
    EXPECT_FALSE(prefs().hasKey(kKunci));
    EXPECT_TRUE(modif->SedangPratinjau());
    // After No the part is still previewed, so a second press asks about it again without another
    // tap on the card.
    modif->OnActionButton();
    modif->OnConfirmBuyYes();
    const int64_t harga = EkonomiRebase::HargaInt(p("RakAtap")->price);
    EXPECT_EQ(dompet().GetMoney(), 5'000'000 - harga);
    EXPECT_EQ(prefs().getInt("CARPART_OWNED_SedanZup_RakAtap"), 1);
    EXPECT_EQ(prefs().getString(kKunci), "RakAtap");
    EXPECT_EQ(isi(modif->btnActionText), "SEDANG DIPAKAI");
    EXPECT_EQ(kartuTampil()[0]->getComponent<CarModItemUI>()->priceText->text(), "OWNED");
    // Not owned on another car.
    EXPECT_FALSE(db->IsItemOwned("RakAtap", "PickupZup"));
}

TEST_F(CarModShopUITest, APurchaseFinishedAfterTheCarChangedGrantsThatCarAndFitsNothing) {
    modif->OpenCategory(CarPartType::Roofm);
    modif->OnItemClicked(CarPartType::Roofm, p("RakAtap"));
    modif->OnActionButton();
    // The popup is still open for the sedan when the pickup takes its place. Yes must use the car
    // and part it was asked about: the sedan gets the grant, and the pickup gets neither a fitted
    // part nor a saved choice.
    toko->ShowCar(0);
    frames(1);
    modif->OnConfirmBuyYes();
    EXPECT_EQ(prefs().getInt("CARPART_OWNED_SedanZup_RakAtap"), 1);
    EXPECT_TRUE(atap().currentObjects.empty());
    EXPECT_FALSE(prefs().hasKey("CARMOD_PickupZup_Roofm"));
}

TEST_F(CarModShopUITest, TheResetForgetsTheChoiceAndHidesThePreview) {
    prefs().setString(kKunci, "LampuAtap");
    mobil()->LoadSavedParts();
    modif->OpenCategory(CarPartType::Roofm);
    modif->OnItemClicked(CarPartType::Roofm, p("RakAtap"));
    // The key and the preview name different parts, LampuAtap and RakAtap, and the reset drops
    // both, with no need to leave the category first.
    modif->OnResetCurrentSlot();
    EXPECT_FALSE(prefs().hasKey(kKunci));
    EXPECT_TRUE(atap().currentObjects.empty());  // the shipped slots are bare from the factory
    EXPECT_FALSE(modif->previewActionPanel->activeSelf());
    EXPECT_FALSE(modif->SedangPratinjau());
}

}  // namespace
}  // namespace zup::game::test
