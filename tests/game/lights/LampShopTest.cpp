// The garage lamp colour shop on the small test bike: one price for every
// pending colour, the unpaid preview thrown away on closing, where a category
// starts, the shortfall message, the preview switches and the purchase that
// finds nothing left to pay for.
#include "LampFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/ZupWallet.h"
#include "game/lights/GarageLightColorManager.h"
#include "game/lights/ZupKolongData.h"
#include "game/lights/ZupKolongModeLobi.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeli.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game::test {
namespace {

using C = GarageLightColorManager::LightCategory;

// Drives the colour shop through its own calls against a test bike, a wallet and a popup that
// records what it is shown. A picked colour goes to the bike's lamps and into the pending map at
// once, and reaches the preference store only when the popup's stored answer runs. The fixture
// rebuilds the bike, the shop and its widgets for each test, while the bike lookup and the popup
// factory are static hooks that its teardown clears. A purchase test sets up wallet and popup
// first, opens the panel, picks, confirms and then answers.
class PopupUji : public ZupPopupBeli {
public:
    // Keeps the confirm callback instead of running it, so a test can look at or change the state
    // between the question and its answer. The icon and the cancel callback are reduced to whether
    // they were given, and the unnamed string is dropped.
    void Show(const std::string& nama, std::int64_t h, std::shared_ptr<Sprite> ikon, const std::string&,
              std::function<void()> ok, std::function<void()> batal) override {
        judul = nama;
        harga = h;
        adaIkon = ikon != nullptr;
        adaBatal = static_cast<bool>(batal);
        ya = std::move(ok);
    }
    // Only the second string is kept, and a later message overwrites it. The stored question is
    // left alone, so a message does not answer or close it.
    void ShowMessage(const std::string&, const std::string& p) override { pesan = p; }
    bool IsOpen() const override { return static_cast<bool>(ya); }
    // Plays the player's yes. The callback is taken out before it runs, so the popup already reads
    // as closed inside it, and a new question asked from there is not wiped afterwards. A second
    // call finds nothing and does nothing.
    void Jawab() {
        auto f = std::move(ya);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly for
        // IsOpen and the next call.
        ya = {};
        if (f) f();
    }
    std::string judul, pesan;
    std::int64_t harga = 0;
    bool adaIkon = false, adaBatal = false;
    std::function<void()> ya;
};

class LampShop : public LampTest {
protected:
    void SetUp() override {
        LampTest::SetUp();
        m = motor();
        mm = m.root->addComponent<MotorModManager>();
        // A local copy lets the lambda capture the bike's pointer itself instead of the fixture.
        MotorModManager* bike = mm;
        ZupModifUI::motorSaatIni = [bike] { return bike; };
        GameObject* go = GameObject::create("Toko");
        // The object stays inactive while its fields are filled, so the shop's start-up finds the
        // widgets in place. It is activated last and given one frame, after which btnKolongLight
        // is bound.
        go->setActive(false);
        toko = go->addComponent<GarageLightColorManager>();
        toko->lightPanel = &RectTransform::create("LightPanel", &go->transform())->gameObject();
        modPanel = GameObject::create("ModMain");
        toko->modPanelToHide = modPanel;
        toko->fcp = RectTransform::create("Fcp", &go->transform())->gameObject().addComponent<ColorPicker>();
        toko->toggleHazard = RectTransform::create("ToggleHazard", &go->transform())->gameObject().addComponent<Toggle>();
        toko->toggleKolong = RectTransform::create("ToggleKolong", &go->transform())->gameObject().addComponent<Toggle>();
        toko->activeLabel = RectTransform::create("ActiveLabel", &go->transform())->gameObject().addComponent<Text>();
        toko->btnKolongLight = RectTransform::create("BtnKolongLight", &go->transform())->gameObject().addComponent<Button>();
        go->setActive(true);
        frames(1);
    }
    void TearDown() override {
        // The lookup holds a raw pointer to this test's bike and is static, so it would outlive
        // the bike if it were not cleared.
        ZupModifUI::motorSaatIni = nullptr;
        GlobalUIManager::BuatPopup = nullptr;
        LampTest::TearDown();
    }
    // The factory must be set before the manager is added, because purchasePopup is read straight
    // afterwards. The cast gives null if the manager holds no popup or one of another type.
    PopupUji* pasangPopup() {
        GlobalUIManager::BuatPopup = [](Transform& induk) -> ZupPopupBeli* {
            return GameObject::create("PopupUji", &induk)->addComponent<PopupUji>();
        };
        auto* g = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
        return dynamic_cast<PopupUji*>(g->purchasePopup.get());
    }
    EconomyManager* uang(int64_t koin) {
        ZupWallet::SetKoin(koin);
        auto* e = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        frames(1);
        // Set again after the manager's first frame, so the balance is exactly koin whatever that
        // frame did to the wallet.
        ZupWallet::SetKoin(koin);
        return e;
    }
    // The category comes first, because the picker's colour goes to whichever category is current;
    // the other way round it would land on the previous one.
    void pilih(C c, const Color& w) {
        toko->OnCategoryClicked(c);
        toko->fcp->setColor(w);
    }
    // Looks for the red channel's key. GetSavedColor cannot answer this question, since it would
    // have to give some colour even when none is stored.
    static bool tersimpan(C c) { return PreferenceStore::shared().hasKey(GarageLightColorManager::GetKey(c) + "_R"); }

    Motor m;
    MotorModManager* mm = nullptr;
    GarageLightColorManager* toko = nullptr;
    GameObject* modPanel = nullptr;
};

TEST_F(LampShop, FourCategoriesCostOnePriceAndAfterPayingClosingKeepsThem) {
    EconomyManager* e = uang(50'000);
    PopupUji* popup = pasangPopup();
    ASSERT_NE(popup, nullptr);
    LogCapture log;
    toko->OpenLightPanel();
    EXPECT_TRUE(toko->isOpen);
    EXPECT_FALSE(modPanel->activeSelf());
    EXPECT_EQ(toko->activeLabel->text(), "Pilih Kategori");
    const Color merah{1, 0, 0, 1}, hijau{0, 1, 0, 1}, biru{0, 0, 1, 1}, ungu{0.5f, 0, 1, 1};
    pilih(C::Sein, merah);
    pilih(C::Headlight, hijau);
    pilih(C::KolongLight, biru);
    pilih(C::KolongAnimator, ungu);
    EXPECT_EQ(toko->activeLabel->text(), "Warna LED Stoplamp");
    // The preview is on the bike before anything is paid. Each check reads a channel of the picked
    // colour, such as red's green of 0.
    EXPECT_EQ(m.lampu->seinColor.g, 0);
    EXPECT_EQ(m.lampu->headlightColor.r, 0);
    EXPECT_EQ(m.lampu->kolongColor.b, 1);
    EXPECT_FLOAT_EQ(m.strip->kolongColor.r, 0.5f);
    toko->ConfirmPurchaseAndSave();
    EXPECT_EQ(popup->judul, "Ubah Warna Lampu");
    // Four pending colours still make 5,000 in total, not 4 x 5,000.
    EXPECT_EQ(popup->harga, 5000);
    EXPECT_FALSE(popup->adaIkon);
    EXPECT_FALSE(popup->adaBatal);
    // Confirming only asks the question; no category may be in the store until the answer.
    for (C c : {C::Sein, C::Headlight, C::KolongLight, C::KolongAnimator}) EXPECT_FALSE(tersimpan(c));
    popup->Jawab();
    // 50,000 - 5,000 = 45,000: one charge for the whole map, which then writes all four colours
    // and is emptied.
    EXPECT_EQ(e->GetMoney(), 45'000);
    EXPECT_TRUE(log.contains(TextFormat::format("[LightColor] DIBELI! Sisa duit: {0:N0}", int64_t(45'000))));
    for (C c : {C::Sein, C::Headlight, C::KolongLight, C::KolongAnimator}) EXPECT_TRUE(tersimpan(c));
    EXPECT_FLOAT_EQ(GarageLightColorManager::GetSavedColor(C::KolongAnimator).r, 0.5f);
    EXPECT_TRUE(toko->pendingChanges.empty());

    toko->CloseLightPanel();
    // Tweens move only when the engine is stepped here: 10 x 0.02 = 0.2 s, enough to pass the
    // closing time.
    for (int i = 0; i < 10; ++i) TweenEngine::shared().update(0.02f, 0.02f);
    EXPECT_FALSE(toko->lightPanel->activeSelf()) << "put away after its 0.15 s";
    EXPECT_TRUE(modPanel->activeSelf());
    EXPECT_EQ(m.lampu->kolongColor.b, 1) << "a paid colour stays";
    EXPECT_FLOAT_EQ(m.strip->kolongColor.r, 0.5f);
    // Nothing pending: a message and no charge.
    toko->OpenLightPanel();
    // The purchase emptied the pending map, so confirming stops at the message and the balance
    // stays at 45,000.
    toko->ConfirmPurchaseAndSave();
    EXPECT_EQ(popup->pesan, "Gak ada warna yang diubah!");
    EXPECT_EQ(e->GetMoney(), 45'000);
}

TEST_F(LampShop, ClosingUnpaidRestoresTheBikeAndACategoryStartsAtItsPendingColour) {
    uang(50'000);
    GarageLightColorManager::SaveColor(C::Headlight, {0.2f, 0.3f, 0.4f, 1});
    // The lamp is set by hand to the saved colour, so the backup taken on opening holds 0.4 blue,
    // the value expected back after closing.
    m.lampu->headlightColor = {0.2f, 0.3f, 0.4f, 1};
    // Read before the panel opens, while the lamp still has its untouched colour.
    const Color bawaanKolong = m.lampu->kolongColor;
    toko->OpenLightPanel();
    toko->OnCategoryClicked(C::Headlight);
    EXPECT_FLOAT_EQ(toko->fcp->color().b, 0.4f) << "the saved colour";
    toko->OnCategoryClicked(C::KolongLight);
    EXPECT_FLOAT_EQ(toko->fcp->color().g, 0.5f) << "the default when none is saved";
    toko->fcp->setColor({1, 0, 1, 0.3f});
    // The picker's alpha of 0.3 is not kept: a pending colour is opaque.
    EXPECT_FLOAT_EQ(toko->pendingChanges[C::KolongLight].a, 1);
    toko->OnCategoryClicked(C::Headlight);
    // Yellow goes to the headlight in between, so the picker no longer shows the underglow's
    // magenta when that category is chosen again.
    pilih(C::Headlight, {1, 1, 0, 1});
    toko->OnCategoryClicked(C::KolongLight);
    EXPECT_FLOAT_EQ(toko->fcp->color().r, 1) << "the pending colour";
    // Green tells the sources apart: 0 is the pending magenta, 0.5 would be the default and 1 the
    // headlight's yellow left in the picker.
    EXPECT_FLOAT_EQ(toko->fcp->color().g, 0);

    toko->CloseLightPanel();
    EXPECT_FLOAT_EQ(m.lampu->headlightColor.b, 0.4f);
    EXPECT_FLOAT_EQ(m.lampu->kolongColor.g, bawaanKolong.g);
    // The yellow was only previewed, so the store still has the earlier colour and the underglow
    // has no key.
    EXPECT_FLOAT_EQ(GarageLightColorManager::GetSavedColor(C::Headlight).b, 0.4f);
    EXPECT_FALSE(tersimpan(C::KolongLight));
    // Reopened: a fresh backup, nothing pending.
    toko->OpenLightPanel();
    toko->OnCategoryClicked(C::KolongLight);
    // A magenta left pending from the first visit would give 0 here; 0.5 shows that closing
    // dropped it.
    EXPECT_FLOAT_EQ(toko->fcp->color().g, 0.5f);
}

TEST_F(LampShop, TooFewCoinsNameTheShortfallAndSaveNothing) {
    EconomyManager* e = uang(3'200);
    PopupUji* popup = pasangPopup();
    LogCapture log;
    toko->OpenLightPanel();
    pilih(C::Sein, {1, 0, 0, 1});
    toko->ConfirmPurchaseAndSave();
    popup->Jawab();
    // 5,000 - 3,200 = 1,800. The expected text uses the same formatter as the game's texts, so the
    // test does not fix the digit grouping itself.
    EXPECT_EQ(popup->pesan, TextFormat::format("Duit kurang Rp {0:N0}!", int64_t(1'800)));
    EXPECT_TRUE(log.contains("[LightColor] Gagal: Duit kurang."));
    EXPECT_EQ(e->GetMoney(), 3'200);
    EXPECT_FALSE(tersimpan(C::Sein));
    // A failed purchase leaves the choice in place; it is closing the panel that discards it and
    // gives the signals back their 0.6 green.
    EXPECT_EQ(toko->pendingChanges.size(), 1u) << "still pending";
    toko->CloseLightPanel();
    EXPECT_FLOAT_EQ(m.lampu->seinColor.g, 0.6f);
}

// The popup still holds its callback after the panel has closed. By then the pending colours are
// gone, so the late yes must neither take coins nor write a key.
TEST_F(LampShop, AQuestionAnsweredAfterClosingChargesNothing) {
    EconomyManager* e = uang(50'000);
    PopupUji* popup = pasangPopup();
    toko->OpenLightPanel();
    pilih(C::KolongLight, {1, 0, 0, 1});
    toko->ConfirmPurchaseAndSave();
    toko->CloseLightPanel();
    popup->Jawab();
    EXPECT_EQ(e->GetMoney(), 50'000);
    EXPECT_FALSE(tersimpan(C::KolongLight));
}

TEST_F(LampShop, TheSwitchesLightTheBikeOnShowAndAreNotSaved) {
    // The two lamps start in opposite states: the headlight off, so that opening has to light it,
    // and the underglow on, so that its toggle has to be read from the bike.
    m.lampu->headlightOn = false;
    m.lampu->kolongOn = true;
    toko->OpenLightPanel();
    EXPECT_TRUE(m.lampu->headlightOn) << "the headlight is lit to be seen";
    EXPECT_TRUE(toko->toggleKolong->isOn());
    EXPECT_FALSE(toko->toggleHazard->isOn());
    toko->toggleKolong->setIsOn(false);
    EXPECT_FALSE(m.lampu->kolongOn);
    m.lampu->seinKiriManual = true;
    toko->toggleHazard->setIsOn(true);
    EXPECT_TRUE(m.lampu->hazardOn);
    // Hazard and a manual signal exclude each other: switching the hazard on clears the left
    // signal set just before.
    EXPECT_FALSE(m.lampu->seinKiriManual);
    // Choosing a category lights its lamp.
    toko->toggleHazard->setIsOn(false);
    toko->OnCategoryClicked(C::Sein);
    EXPECT_TRUE(m.lampu->hazardOn);
    // The toggle follows the lamp when a category lights it, so the switch and the bike do not
    // disagree.
    EXPECT_TRUE(toko->toggleHazard->isOn());
    toko->OnCategoryClicked(C::KolongLight);
    EXPECT_TRUE(m.lampu->kolongOn);
    EXPECT_TRUE(toko->toggleKolong->isOn());
    // The underglow and headlight changed several times above, yet no switch key appears: the
    // preview touches the bike's fields only.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("LIGHT_Kolong"));
    EXPECT_FALSE(PreferenceStore::shared().hasKey("LIGHT_Headlight"));
    // A button bound at start chooses its category.
    toko->btnKolongLight->onClick().invoke();
    EXPECT_EQ(toko->currentCategory, C::KolongLight);
    EXPECT_EQ(toko->activeLabel->text(), "Warna Lampu Kolong");

    // Reload puts the saved colours back on the bike.
    GarageLightColorManager::SaveColor(C::Sein, {0, 1, 1, 1});
    GarageLightColorManager::SaveColor(C::KolongAnimator, {1, 1, 0, 1});
    toko->LoadAndApplyAllColors();
    EXPECT_FLOAT_EQ(m.lampu->seinColor.b, 1);
    EXPECT_FLOAT_EQ(m.strip->kolongColor.b, 0);
    // A value outside the enum falls back to the signal key instead of failing.
    EXPECT_EQ(GarageLightColorManager::GetKey(static_cast<C>(9)), "LIGHT_SeinColor");
    EXPECT_FLOAT_EQ(GarageLightColorManager::GetDefaultColor(static_cast<C>(9)).b, 1);
}

TEST_F(LampShop, TheLobbyModeRowShowsBesideTheOpenPanelAndKeepsTheModeAtOnce) {
    // The row's component finds this button by object name under the panel, so the names
    // "BtnKolongAnimator" and "Label" matter.
    RectTransform* label =
        RectTransform::create("BtnKolongAnimator", &toko->lightPanel->transform());
    Text* nama = RectTransform::create("Label", &label->transform())->gameObject().addComponent<Text>();
    nama->setText(" led kolong ");
    ZupKolongModeLobi::Dimuat("SceneLain");
    // A scene with another name creates nothing. The second load of the right scene, below, must
    // not add a second component.
    EXPECT_EQ(findObjectOfType<ZupKolongModeLobi>(true), nullptr);
    ZupKolongModeLobi::Dimuat("SCENEBARU");
    ZupKolongModeLobi::Dimuat("SCENEBARU");
    ASSERT_EQ(findObjectsOfType<ZupKolongModeLobi>(true).size(), 1u);
    ZupKolongModeLobi* lobi = findObjectOfType<ZupKolongModeLobi>(true);
    EXPECT_EQ(lobi->gameObject().name(), "ZupKolongModeLobi (otomatis)");
    frames(3);
    EXPECT_EQ(lobi->Baris(), nullptr) << "built only once the panel opens";
    EXPECT_EQ(nama->text(), " led kolong ");

    toko->OpenLightPanel();
    // The row is built by the component's own frames after it sees the panel open, not inside
    // OpenLightPanel.
    frames(2);
    ASSERT_NE(lobi->Baris(), nullptr);
    EXPECT_TRUE(lobi->Baris()->activeSelf());
    EXPECT_EQ(nama->text(), "LED STOPLAMP");
    Transform* mode2 = lobi->Baris()->transform().find("Mode2");
    ASSERT_NE(mode2, nullptr);
    EXPECT_EQ(mode2->find("T")->gameObject().getComponent<Text>()->text(), "RGB");
    EXPECT_EQ(lobi->Baris()->transform().find("Label")->gameObject().getComponent<Text>()->text(), "MODE\nKOLONG");
    mode2->gameObject().getComponent<Button>()->onClick().invoke();
    EXPECT_EQ(ZupKolongData::Mode(), 2);
    // A second store opened on the same file reads the mode back, which shows it is already on
    // disk and not just in memory. The fallback of -1 cannot pass for mode 2.
    EXPECT_EQ(PreferenceStore(PreferenceStore::shared().filePath()).getInt(ZupKolongData::KUNCI_MODE, -1), 2);
    EXPECT_TRUE(mode2->gameObject().getComponent<Image>()->color() == ZupKolongModeLobi::Oranye());
    EXPECT_TRUE(lobi->Baris()->transform().find("Mode0")->gameObject().getComponent<Image>()->color() ==
                ZupKolongModeLobi::Gelap());

    toko->CloseLightPanel();
    // The panel must finish its closing tween before the next frame can hide the row with it.
    for (int i = 0; i < 10; ++i) TweenEngine::shared().update(0.02f, 0.02f);
    frames(1);
    EXPECT_FALSE(lobi->Baris()->activeSelf());
    // The old caption is put back by hand; the reopened panel leaves it, because the rename has
    // already been done in this scene.
    nama->setText("LED KOLONG");
    toko->OpenLightPanel();
    frames(1);
    EXPECT_TRUE(lobi->Baris()->activeSelf());
    EXPECT_EQ(nama->text(), "LED KOLONG") << "renamed once a scene";
}

}  // namespace
}  // namespace zup::game::test
