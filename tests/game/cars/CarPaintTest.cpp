// The car paint screen and the per-car colour loader: area buttons, previews,
// one price for every change, saved keys, received colours and their texts.
#include "CarFixture.h"

#include "game/cars/CarColorLoader.h"
#include "game/cars/GaragePaintCarManager.h"
#include "game/cars/PaintablePartMobil.h"
#include "platform/ui/ColorPicker.h"

namespace zup::game::test {
namespace {

// Runs the paint screen (cat) on the pickup the shop has on display, with the part panel's popup
// asking for payment and showing messages. Picks and finishes wait as pending changes while the
// car previews them; one payment of 1,000,000 writes them to the per-car keys, and closing without
// paying puts the saved look back. The last test leaves the screen aside and feeds the car's
// colour loader, from a received text and from a key. Colours are stored and sent as hex texts,
// which WarnaMobil reads and writes.
class CarPaintTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        bangunToko();
        GameObject* go = GameObject::create("CarPaint");
        cat = go->addComponent<GaragePaintCarManager>();
        cat->paintPanel = GameObject::create("PanelCat");
        cat->buttonContainer = &GameObject::create("Tombol")->transform();
        GameObject* t = GameObject::create("TemplatArea");
        t->addComponent<Button>();
        GameObject::create("Label", &t->transform())->addComponent<Text>();
        t->setActive(false);
        cat->paintButtonPrefab = t;
        cat->picker = GameObject::create("Picker")->addComponent<ColorPicker>();
        dompet().SetMoney(5'000'000);
        toko->OpenCarShop();  // the free pickup
        frames(1);
    }
    std::vector<PaintablePartMobil*> area(CarPaintType t) {
        std::vector<PaintablePartMobil*> out;
        for (auto* p : toko->CurrentCarObject()->getComponentsInChildren<PaintablePartMobil>(true))
            if (p->partType == t) out.push_back(p);
        return out;
    }
    size_t tombol() const { return cat->buttonContainer->childCount(); }
    GaragePaintCarManager* cat = nullptr;
    const Color biru{0.1f, 0.2f, 0.9f, 1};
};

TEST_F(CarPaintTest, OneButtonPerAreaRebuiltOnEachOpeningAndOneTapPaintsTheWholeArea) {
    cat->OpenPaintMenu();
    const size_t n = tombol();
    EXPECT_EQ(n, 10u);
    ASSERT_EQ(area(CarPaintType::Body2).size(), 3u);  // three pieces of the load area: one button
    cat->ApplyPreviewColor(CarPaintType::Body2, biru);
    for (auto* p : area(CarPaintType::Body2)) EXPECT_EQ(p->Warna(), biru);
    cat->OpenPaintMenu();
    // Reopening replaces the buttons: adding to the old ones would give 20. The unpaid blue is
    // dropped from the pending changes too.
    EXPECT_EQ(tombol(), n);
    EXPECT_TRUE(cat->pendingChanges.empty());
    EXPECT_EQ(cat->buttonContainer->getChild(0)->gameObject().name(), "Area_Body");
}

TEST_F(CarPaintTest, OnePriceKeepsEveryChangeAndAFinishAloneCostsTheSame) {
    cat->OpenPaintMenu();
    cat->SetFinish(1);  // before any pick: the body
    EXPECT_EQ(cat->pendingFinish.count(CarPaintType::Body), 1u);
    cat->ConfirmPurchaseAndSave();
    modif->OnConfirmBuyYes();
    EXPECT_EQ(dompet().GetMoney(), 4'000'000);
    EXPECT_EQ(prefs().getInt("CARFINISH_PickupZup_Body"), 1);
    EXPECT_FALSE(prefs().hasKey("CARCOLOR_PickupZup_Body"));
    EXPECT_TRUE(logged("✅ [CarPaint] Cat + finish mobil dibeli & disimpan."));
    // Nothing new: nothing to pay.
    cat->ConfirmPurchaseAndSave();
    EXPECT_EQ(isi(modif->confirmText), "Gak ada perubahan bro!");
    // Yes on this message must cost nothing; the balance of 3,000,000 below holds only if
    // 4,000,000 lost one payment since.
    modif->OnConfirmBuyYes();
    // A second payment saves only what came after the first, at the full price again.
    cat->ApplyPreviewColor(CarPaintType::Kap, biru);
    cat->ConfirmPurchaseAndSave();
    modif->OnConfirmBuyYes();
    EXPECT_EQ(dompet().GetMoney(), 3'000'000);
    EXPECT_EQ(prefs().getString("CARCOLOR_PickupZup_Kap"), WarnaMobil::Tulis(biru));
    EXPECT_FALSE(prefs().hasKey("CARCOLOR_PickupZup_Body"));
}

TEST_F(CarPaintTest, ClosingUnpaidPutsTheSavedLookBack) {
    prefs().setString("CARCOLOR_PickupZup_Body", "#FF000080");
    cat->OpenPaintMenu();
    // The last two digits are the alpha: 80 in hex is 128, out of 255.
    EXPECT_EQ(area(CarPaintType::Body)[0]->Warna(), (Color{1, 0, 0, 128 / 255.0f}));
    // The picker starts at the saved colour made opaque, or white without one.
    cat->SelectCategory(CarPaintType::Body);
    EXPECT_EQ(cat->picker->color(), (Color{1, 0, 0, 1}));
    cat->SelectCategory(CarPaintType::Kap);
    EXPECT_EQ(cat->picker->color(), (Color{1, 1, 1, 1}));
    // Kap is the area selected last, so the picker's colour goes there and not to Body.
    cat->picker->setColor(biru);  // the picker reports: the bonnet previews
    EXPECT_EQ(area(CarPaintType::Kap)[0]->Warna(), biru);
    cat->ApplyPreviewColor(CarPaintType::Body, biru);
    cat->ClosePaintMenu();
    EXPECT_TRUE(logged("⚠️ [CarPaint] Batal beli: balikin warna & finish asli..."));
    EXPECT_EQ(area(CarPaintType::Body)[0]->Warna(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(dompet().GetMoney(), 5'000'000);
}

TEST_F(CarPaintTest, TooFewCoinsTellTheShortfallAndSaveNothing) {
    cat->OpenPaintMenu();
    cat->ApplyPreviewColor(CarPaintType::Body, biru);
    // One payment is 1,000,000, so 400,000 coins leave 600,000 missing. ProcessTransaction is
    // called directly, without the popup's question, and still has to refuse.
    dompet().SetMoney(400'000);
    cat->ProcessTransaction();
    EXPECT_EQ(isi(modif->confirmText), "Duit kurang Rp 600,000 buat ngecat!");
    EXPECT_FALSE(prefs().hasKey("CARCOLOR_PickupZup_Body"));
}

TEST_F(CarPaintTest, ColourTextsAndFinishIndexesAreReadStrictly) {
    struct Kasus {
        const char* teks;
        bool sah;
    } kasus[] = {{"#FF000080", true}, {"#12ab34", true}, {"#12ab", false}, {"zz", false}, {"#GG0000", false}, {"", false}, {"FF0000", false}};
    // A text needs the # and then six or eight hex digits in either case: #12ab has four and
    // FF0000 lacks the sign, so both are refused.
    for (const auto& k : kasus) EXPECT_EQ(WarnaMobil::Baca(k.teks).has_value(), k.sah) << k.teks;
    EXPECT_EQ(WarnaMobil::Baca("#12ab34")->a, 1.0f);
    // 0.5 times 255 is 127.5 and rounds up to 128, hex 80; cutting it off would give 7F.
    EXPECT_EQ(WarnaMobil::Tulis({1, 0, 0.5f, 1}), "#FF0080FF");
    // Finish indexes run from 0 to 2, so -1 becomes 0 and 5 becomes 2.
    for (auto [masuk, keluar] : {std::pair{-1, 0}, {5, 2}, {1, 1}}) EXPECT_EQ(PaintablePartMobil::JepitFinish(masuk), keluar);
}

TEST_F(CarPaintTest, AReceivedColourPaintsItsAreaByWholeNameAndTheOwnCarFollowsItsKeys) {
    CarColorLoader* loader = toko->CurrentCarObject()->getComponent<CarColorLoader>();
    ASSERT_NE(loader, nullptr);
    loader->ApplyColorFromNetwork("Body", "#00FF00FF");
    EXPECT_EQ(area(CarPaintType::Body)[0]->Warna(), (Color{0, 1, 0, 1}));
    // Body is also the start of Body2, so a match by prefix would paint the load area as well.
    EXPECT_NE(area(CarPaintType::Body2)[0]->Warna(), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(loader->TryApplyColor("Body", "zz"));
    EXPECT_FALSE(loader->TryApplyColor("Sayap", "#00FF00"));
    // The own car's patrol picks a key written meanwhile within half a second.
    frames(15);  // past the delayed load
    // Written after the delayed load has run, so that load can't be what paints the bonnet.
    prefs().setString("CARCOLOR_PickupZup_Kap", "#0000FFFF");
    frames(26);
    EXPECT_EQ(area(CarPaintType::Kap)[0]->Warna(), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace zup::game::test
