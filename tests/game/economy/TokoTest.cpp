/*
 * Tests the shop, the buy popup and the balance labels by pressing their buttons, raising wallet
 * events and reading the resulting texts. TokoTest builds these objects directly on a converted
 * account and replaces single hooks of EkonomiKait to imitate gacha banners, code redemption and
 * luck tokens. LobiTest instead installs the economy and loads the lobby scene, to check that
 * everything appears there by itself and that a large old balance is offered conversion.
 */
#include "EconomyFixture.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiInstall.h"
#include "game/economy/EkonomiRebase.h"
#include "game/shell/GlobalUIManager.h"
#include "game/economy/GiftManager.h"
#include "game/economy/PurchasePopup.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/economy/ZupSaldo.h"
#include "game/economy/ZupTokoUI.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupBahasa.h"

namespace zup::game::test {
namespace {

// Builds the lobby's economy objects afresh for each test, with counters in place of the click
// feedback and advert hooks.
class TokoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        converted();
        // The counting hooks are set before the shop is built, so every press in a test is
        // counted.
        EkonomiKait::kait().hitungKlikIklan = [this] { ++clicks; };
        EkonomiKait::kait().iklanInstan = [this] { ++interstitials; };
        lobi = bangunEkonomiLobi();
        frames(1);  // the shop wires its buttons and hides at its first frame
    }
    static Button* button(GameObject& root, const std::string& name) {
        for (Button* b : root.getComponentsInChildren<Button>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    EkonomiLobi lobi;
    int clicks = 0;
    int interstitials = 0;
};

TEST_F(TokoTest, OpensOnAClampedTabAndShowsOnlyItsContent) {
    ZupTokoUI* toko = lobi.toko;
    ASSERT_EQ(ZupTokoUI::Instance.get(), toko);
    EXPECT_FALSE(toko->IsOpen());
    struct Case {
        int asked, shown;
    };
    // Requests outside the five tabs are clamped: 9 opens tab 4 and -3 opens tab 0. Buka is called
    // again while the shop is open, so it must also work as a tab change.
    for (const Case c : {Case{9, 4}, Case{-3, 0}, Case{2, 2}, Case{1, 1}}) {
        toko->Buka(c.asked);
        EXPECT_TRUE(toko->IsOpen());
        EXPECT_EQ(toko->tab(), c.shown) << c.asked;
        // All five tabs are checked each time, so a content panel left on from the previous tab
        // would be noticed.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(toko->tabContents[size_t(i)]->activeSelf(), i == c.shown) << i;
            EXPECT_EQ(toko->tabButtons[size_t(i)]->gameObject().getComponent<Image>()->color(),
                      i == c.shown ? ZupTokoUI::WARNA_TAB : ZupTokoUI::WARNA_TAB_MATI);
        }
    }
    // Each of the four Buka calls counts as one click, including those made while the shop was
    // already open.
    EXPECT_EQ(clicks, 4);
    toko->tabButtons[ZupTokoUI::TabGacha]->press();
    EXPECT_EQ(toko->tab(), ZupTokoUI::TabGacha);
    EXPECT_EQ(clicks, 5);
    toko->btnKembali->press();  // back closes without click feedback
    EXPECT_FALSE(toko->IsOpen());
    EXPECT_EQ(clicks, 5);
    // It keeps its last tab.
    toko->Buka(ZupTokoUI::TabGacha);
    toko->btnPremium->press();
    EXPECT_EQ(toko->tab(), ZupTokoUI::TabPremium);
}

TEST_F(TokoTest, BalancesFollowTheWalletInTheDeviceCulture) {
    ZupTokoUI* toko = lobi.toko;
    toko->Buka(ZupTokoUI::TabDiamond);
    EXPECT_EQ(toko->txtKoin->text(), "50,000");
    EXPECT_EQ(toko->txtDiamond->text(), "");  // no luck-token manager yet
    // The diamond text stays empty until this hook reports a token manager, whatever the wallet
    // holds.
    EkonomiKait::kait().tokenAda = [] { return true; };
    ZupWallet::SetDiamond(1234);
    EkonomiKait::OnTokenChanged();
    EXPECT_EQ(toko->txtDiamond->text(), "1,234");
    // The new culture shows up with the next balance change: 50,000 + 1,000,000 is written with
    // dots in both the shop and the manager's own label.
    Culture::setCurrent(Culture::indonesian());
    lobi.manager->AddMoney(int64_t(1'000'000));
    EXPECT_EQ(toko->txtKoin->text(), "1.050.000");
    EXPECT_EQ(lobi.manager->moneyText->text(), "Rp 1.050.000");
}

TEST_F(TokoTest, GachaCardShowsTheBannerAtNewScalePrices) {
    ZupTokoUI* toko = lobi.toko;
    Culture::setCurrent(Culture::indonesian());
    toko->Buka(ZupTokoUI::TabGacha);
    EXPECT_EQ(toko->txtGachaNama->text(), "Gacha");
    EXPECT_EQ(toko->txtGachaIsi->text(), "Belum ada banner gacha yang aktif.");
    EXPECT_EQ(toko->txtGachaHarga->text(), "");
    // Without a banner the picture is hidden and the button cannot be pressed, so the empty card
    // leads nowhere.
    EXPECT_FALSE(toko->imgGacha->gameObject().activeSelf());
    EXPECT_FALSE(toko->btnBukaGacha->interactable());

    GameObject* layar = GameObject::create("Gacha");
    // The screen starts inactive, so that finding it active at the end proves the button opened
    // it.
    layar->setActive(false);
    toko->gacha = layar;
    auto cover = Sprite::fromTexture(UiTexture::create(4, 4));
    EkonomiKait::kait().bannerGacha = [&]() -> std::optional<GachaBannerInfo> {
        return GachaBannerInfo{"Banner Hoki", "Motor langka", cover, 100'000'000, 1'000'000'000};
    };
    // Selecting the tab that is already shown reads the banner again, which is how the card picks
    // up the new hook.
    toko->PilihTab(ZupTokoUI::TabGacha);
    EXPECT_EQ(toko->txtGachaNama->text(), "Banner Hoki");
    EXPECT_EQ(toko->txtGachaIsi->text(), "Motor langka");
    // The two prices do not shrink by one factor: 100,000,000 becomes 1,200,000, while
    // 1,000,000,000 becomes 10,000,000. Ten pulls therefore cost less than ten single ones.
    EXPECT_EQ(toko->txtGachaHarga->text(), "1x  1.200.000\n10x  10.000.000");
    EXPECT_TRUE(toko->imgGacha->gameObject().activeSelf());
    EXPECT_TRUE(toko->btnBukaGacha->interactable());
    toko->btnBukaGacha->press();
    // Opening the gacha screen also closes the shop, so the two are not shown on top of each
    // other.
    EXPECT_FALSE(toko->IsOpen());
    EXPECT_TRUE(layar->activeSelf());
}

TEST_F(TokoTest, ClaimHandsTheCodeToTheRedeemManagerAndMirrorsItsButton) {
    ZupTokoUI* toko = lobi.toko;
    std::string copied;
    int claims = 0;
    bool busy = false;
    auto& k = EkonomiKait::kait();
    toko->Buka(ZupTokoUI::TabRedeem);
    toko->inputKode->setText("ZUP2026");
    toko->btnKlaim->press();  // no redeem manager: nothing
    EXPECT_EQ(claims, 0);

    k.redeemAda = [] { return true; };
    k.redeemSalinKode = [&](const std::string& c) { copied = c; };
    k.redeemKlaim = [&] { ++claims; };
    // Reports whether the redeem manager's own button is active; the shop's claim button has to
    // follow it.
    k.redeemTombolAktif = [&]() -> std::optional<bool> { return !busy; };
    toko->btnKlaim->press();
    EXPECT_EQ(copied, "ZUP2026");
    EXPECT_EQ(claims, 1);
    busy = true;
    // The shop copies the button state while frames run, so a change in busy is visible only after
    // one.
    frames(1);
    EXPECT_FALSE(toko->btnKlaim->interactable());
    busy = false;
    frames(1);
    EXPECT_TRUE(toko->btnKlaim->interactable());
    // Selecting the tab again clears the code.
    toko->PilihTab(ZupTokoUI::TabRedeem);
    EXPECT_EQ(toko->inputKode->text(), "");
}

TEST_F(TokoTest, BuyPopupFormsAndAnswers) {
    PurchasePopup* p = lobi.popup;
    int yes = 0, no = 0;
    // A price of 0 is shown as a premium item rather than as an amount, and a null icon hides the
    // picture instead of leaving an empty frame.
    p->Show("Knalpot", 0, nullptr, [&] { ++yes; }, [&] { ++no; });
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->titleText->text(), "Knalpot");
    EXPECT_EQ(p->priceText->text(), "ITEM PREMIUM");
    EXPECT_FALSE(p->itemIcon->gameObject().activeSelf());
    EXPECT_FALSE(p->scrollViewContainer->activeSelf());
    // Twenty frames are enough for the opening animation to bring the panel to full scale.
    frames(20);
    EXPECT_FLOAT_EQ(p->contentPanel->transform().localScale().x, 1.0f);
    p->btnNo->press();
    EXPECT_EQ(no, 1);
    // Declining is the answer that counts towards an advert.
    EXPECT_EQ(interstitials, 1);
    // The popup object is expected to be inactive only once its closing animation has had time to
    // finish.
    frames(20);
    EXPECT_FALSE(p->gameObject().activeSelf());

    // The callback for declining is left out here, so it is optional.
    p->Show("Velg", 1'500'000, nullptr, [&] { ++yes; });
    EXPECT_EQ(p->priceText->text(), "Rp 1,500,000");
    p->btnYes->press();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(interstitials, 1);  // answering yes counts no advert

    p->ShowMessage("PERHATIAN!", "Duit kurang!");
    EXPECT_TRUE(p->gameObject().activeSelf());  // shown although the last close hid it
    EXPECT_EQ(p->priceText->text(), "Duit kurang!");
    EXPECT_FALSE(p->btnNo->gameObject().activeSelf());
    p->btnYes->press();
    // The message's button must not run the callback of the earlier purchase, so yes stays at 1.
    EXPECT_EQ(yes, 1);
    int second = 0;
    p->Show("Jok", 10, nullptr, [&] { ++second; });
    // ShowMessage hid this button, and a later Show has to bring it back on the same popup object.
    EXPECT_TRUE(p->btnNo->gameObject().activeSelf());
    p->btnYes->press();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(yes, 1);
}

TEST_F(TokoTest, TheShellsSharedPopupsAndTheCataloguesPricesGoThroughTheEconomy) {
    // Connects the shell and the catalogue to the economy through static hooks, which this test
    // has to undo at its end.
    pasangKaitEkonomi();
    auto* ui = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
    ASSERT_TRUE(ui->purchasePopup);
    PurchasePopup* p = lobi.popup;  // the scene's one buy popup, not a second one
    EXPECT_EQ(findObjectsOfType<PurchasePopup>(true).size(), 1u);
    int yes = 0;
    ui->ShowPurchaseConfirmation("Knalpot", 2500, nullptr, [&] { ++yes; });
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->titleText->text(), "Knalpot");
    EXPECT_TRUE(ui->purchasePopup->IsOpen());
    p->btnYes->press();
    EXPECT_EQ(yes, 1);
    // Lets the first popup finish closing before the same object is reused for the error message.
    frames(20);
    ui->ShowErrorMessage("Duit kurang!");
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->titleText->text(), "PERHATIAN!");
    EXPECT_EQ(p->priceText->text(), "Duit kurang!");
    // Catalogue prices in the new scale, and coins paid through the money manager.
    EXPECT_EQ(CatalogueServices::Harga(100'000'000), EkonomiRebase::Harga(100'000'000));
    const int64_t before = lobi.manager->GetMoney();
    EXPECT_TRUE(CatalogueServices::BayarKoin(100));
    EXPECT_EQ(lobi.manager->GetMoney(), before - 100);
    // Ten times the balance cannot be paid, and the refusal must leave the coins as they were
    // after the first payment.
    EXPECT_FALSE(CatalogueServices::BayarKoin(before * 10));
    EXPECT_EQ(lobi.manager->GetMoney(), before - 100);
    // These hooks are static and would outlive the test, so later tests would reach the economy
    // through them.
    GlobalUIManager::BuatPopup = nullptr;
    CatalogueServices::Reset();
}

TEST_F(TokoTest, PremiumFormShowsTheDescriptionInsteadOfNameAndPrice) {
    PurchasePopup* p = lobi.popup;
    auto icon = Sprite::fromTexture(UiTexture::create(4, 4));
    // The overload with a description string selects the premium form; its price of 5,500 is
    // passed but not displayed.
    p->Show("Premium", 5'500, icon, "Buka semua fitur", [] {});
    EXPECT_TRUE(p->isPremiumFeatureMode);
    EXPECT_TRUE(p->scrollViewContainer->activeSelf());
    EXPECT_EQ(p->descriptionText->text(), "Buka semua fitur");
    EXPECT_FALSE(p->titleText->gameObject().activeSelf());
    EXPECT_FALSE(p->priceText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p->itemIcon->transform().localScale().x, 1.3f);
    // The layout is restored during ClosePopup itself, with no frame in between, so the next
    // normal purchase does not inherit the hidden texts or the icon at 1.3 scale.
    p->ClosePopup();
    EXPECT_FALSE(p->isPremiumFeatureMode);
    EXPECT_TRUE(p->titleText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p->itemIcon->transform().localScale().x, 1.0f);

    // Without the scroll container, Show has to log the missing assignment and return instead of
    // failing.
    p->scrollViewContainer = nullptr;
    LogCapture log;
    p->Show("Premium", 5'500, icon, "x", [] {});
    EXPECT_TRUE(log.contains("ScrollViewContainer belum di-assign!"));
}

TEST_F(TokoTest, BalanceLabelFollowsEvents) {
    GameObject* go = GameObject::create("Label");
    // The object stays inactive while its fields are filled, so the component first becomes
    // enabled with its texts and prefix in place.
    go->setActive(false);
    auto* s = go->addComponent<ZupSaldo>();
    s->koin = GameObject::create("K", &go->transform())->addComponent<Text>();
    s->diamond = GameObject::create("D", &go->transform())->addComponent<Text>();
    s->awalanKoin = "Koin ";
    go->setActive(true);
    // The balance is written on activation; no frame or event is needed first.
    EXPECT_EQ(s->koin->text(), "Koin 50,000");
    lobi.manager->AddMoney(int64_t(5));
    EXPECT_EQ(s->koin->text(), "Koin 50,005");
    EXPECT_EQ(s->diamond->text(), "");
    EkonomiKait::kait().tokenAda = [] { return true; };
    ZupWallet::SetDiamond(7);
    EkonomiKait::OnTokenChanged();
    EXPECT_EQ(s->diamond->text(), "7");
    // Once inactive, the label ignores events: the balance reaches 50,010 while the text keeps
    // 50,005.
    go->setActive(false);
    lobi.manager->AddMoney(int64_t(5));
    EXPECT_EQ(s->koin->text(), "Koin 50,005");
}

using LobiTest = EconomyTest;

TEST_F(LobiTest, LobbyShowsTheBalanceAndItsButtonOpensTheShop) {
    // Scene registrations can outlast one test, so an empty lobby is registered only if none is
    // there yet.
    if (!SceneManager::hasScene(ShellScenes::LOBI)) SceneManager::registerScene(ShellScenes::LOBI, [](Scene) {});
    // Installed before the scene loads, so that the economy objects are created as part of loading
    // it.
    installEkonomi();
    SceneManager::loadScene(ShellScenes::LOBI);
    frames(2);
    EconomyManager* m = EconomyManager::Instance.get();
    ASSERT_TRUE(m);
    // The manager belongs to the lobby scene itself, so it lives and goes with that scene.
    EXPECT_EQ(m->gameObject().scene().name(), ShellScenes::LOBI);
    EXPECT_EQ(m->moneyText->text(), "Rp 50,000");
    ZupTokoUI* toko = ZupTokoUI::Instance.get();
    ASSERT_TRUE(toko);
    EXPECT_FALSE(toko->IsOpen());
    Button* shop = nullptr;
    // The search includes inactive objects and picks the button by its object name, so renaming it
    // breaks this test.
    for (Button* b : findObjectsOfType<Button>(true))
        if (b->gameObject().name() == "Btn_TOKO") shop = b;
    ASSERT_TRUE(shop);
    shop->press();
    EXPECT_TRUE(toko->IsOpen());
    EXPECT_EQ(toko->tab(), ZupTokoUI::TabDiamond);
    EXPECT_TRUE(GiftManager::Instance);
    // A new account converts by itself: nothing is offered.
    EXPECT_FALSE(ZupPopupKonversi::Terbuka());
    EXPECT_TRUE(EkonomiRebase::SudahKonversi());
}

TEST_F(LobiTest, LobbyOffersTheConversionToALargeOldBalance) {
    if (!SceneManager::hasScene(ShellScenes::LOBI)) SceneManager::registerScene(ShellScenes::LOBI, [](Scene) {});
    // The old balance has to be in the wallet before the lobby loads, since the offer is already
    // open after the first frame.
    ZupWallet::SetKoin(2'000'000'000);
    installEkonomi();
    SceneManager::loadScene(ShellScenes::LOBI);
    frames(1);
    ASSERT_TRUE(ZupPopupKonversi::Terbuka());
    EXPECT_EQ(ZupPopupKonversi::Instance()->mode(), ZupPopupKonversi::Mode::Utama);
    // Offering the conversion changes nothing yet: the label still shows the old amount.
    EXPECT_EQ(EconomyManager::Instance->moneyText->text(), "Rp 2,000,000,000");
}

}  // namespace
}  // namespace zup::game::test
