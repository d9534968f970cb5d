/*
 * Builds the economy's screens in code and connects the economy to the rest of the game.
 * installEkonomi is the entry: it fills the hooks through which the catalogue, shop, popups and
 * engine reach the money, then listens for scene loads. The lobby gets the balance box, shop,
 * popup and gift manager; a riding scene gets a bare EconomyManager if none is alive. The hooks
 * hold no scene objects: those that need one look it up at the call, so they stay usable across
 * scene changes.
 */
#include "game/economy/EkonomiInstall.h"

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/PurchasePopupBeli.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupPremiumKartu.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/GlobalUIManager.h"
#include "game/economy/EkonomiUI.h"
#include "game/economy/GiftManager.h"
#include "game/economy/PurchasePopup.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/economy/ZupSaldo.h"
#include "game/economy/ZupTokoUI.h"
#include "game/engine/EngineBike.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using A = TextAlignment;
using namespace warna_ekonomi;

Text* teks(Transform& induk, const std::string& isi, float size, Color warna, A rata, Vector2 pos, Vector2 ukuran) {
    return EkonomiUI::tulis(induk, isi, nullptr, size, warna, rata, pos, ukuran);
}

Button* tombol(Transform& induk, const std::string& label, bool primer, Vector2 pos, Vector2 ukuran,
               std::function<void()> klik = {}) {
    return EkonomiUI::tombol(induk, label, nullptr, 40, primer ? kAksen : kPanel2, primer ? kTeksDiAksen : kTeks, pos,
                             ukuran, std::move(klik));
}

// The balance in the lobby's top corner and the shop button under it.
EconomyManager* bangunSaldo() {
    Canvas* canvas = EkonomiUI::kanvas("EkonomiSaldo", 10);
    Transform& akar = canvas->transform();
    Image* kotak = EkonomiUI::kotak(akar, "Saldo", kPanel, {0, 0}, {560, 170});
    auto& rt = RectTransform::of(kotak->gameObject());
    // Anchor and pivot both go to the top left corner, so the offset of 24 right and 24 down holds
    // whatever the screen size.
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setAnchoredPosition({24, -24});
    GameObject* go = GameObject::create("EconomyManager", &kotak->transform());
    go->setActive(false);  // settings in place before it wakes
    auto* m = go->addComponent<EconomyManager>();
    // EconomyManager::awake writes the balance to its label, so moneyText has to be set before the
    // object is switched on, or that first paint is lost.
    m->moneyText = teks(kotak->transform(), "", 44, kTeks, A::Left, {0, 40}, {520, 60});
    auto* saldo = go->addComponent<ZupSaldo>();
    // Just left of TOKO: the garage tools lay their menu button over the box's lower left.
    saldo->diamond = teks(kotak->transform(), "", 32, kRedup, A::Right, {-30, -40}, {140, 50});
    go->setActive(true);
    tombol(kotak->transform(), "TOKO", true, {150, -40}, {200, 64}, [] {
        // The shop is looked up at the click: bangunEkonomiLobi builds it after this box, so it
        // does not exist yet here.
        if (ZupTokoUI* toko = ZupTokoUI::Instance.get()) toko->Buka(ZupTokoUI::TabDiamond);
    });
    ZupBahasa::Daftar(&akar);
    return m;
}

ZupTokoUI* bangunToko() {
    Canvas* canvas = EkonomiUI::kanvas("ZupTokoUI", 50);
    auto* toko = canvas->gameObject().addComponent<ZupTokoUI>();
    Image* layar = EkonomiUI::penuh(canvas->transform(), "Layar", kLatar);
    toko->screen = &layar->gameObject();
    Transform& s = layar->transform();
    teks(s, "TOKO", 72, kTeks, A::Left, {-420, 460}, {400, 90});
    Image* koin = EkonomiUI::kotak(s, "Koin", kPanel, {260, 460}, {360, 80});
    toko->txtKoin = teks(koin->transform(), "", 40, kKoin, A::Right, {0, 0}, {320, 70});
    Image* dia = EkonomiUI::kotak(s, "Diamond", kPanel, {640, 460}, {300, 80});
    toko->txtDiamond = teks(dia->transform(), "", 40, kTeks, A::Right, {0, 0}, {260, 70});
    toko->btnKembali = tombol(s, "KEMBALI", false, {-820, 460}, {220, 90});
    toko->btnPremium = tombol(s, "Premium", false, {-820, 340}, {220, 90});
    // The button builder returns the button, not its text, so the label is fetched from the
    // button's children.
    toko->txtPremium = toko->btnPremium->gameObject().getComponentInChildren<Text>();

    const char* label[] = {"PREMIUM", "DIAMOND", "GACHA", "", "REDEEM"};
    // Buttons and pages are pushed together, so one index selects both. The buttons sit 270 apart
    // and are 250 wide, leaving gaps of 20: x is -540, -270, 0, 270 and 540.
    for (int i = 0; i < 5; ++i) {
        Button* b = tombol(s, label[i][0] ? label[i] : "Tab3", false, {-540.0f + 270.0f * float(i), 340}, {250, 90});
        // The button is hidden but still pushed into the list; skipping the slot instead would
        // move REDEEM from index 4 to 3.
        if (i == 3) b->gameObject().setActive(false);  // index 3 carries no content
        toko->tabButtons.push_back(b);
        Image* isi = EkonomiUI::kotak(s, std::string("Tab") + std::to_string(i), kPanel, {0, -120}, {1760, 780});
        toko->tabContents.push_back(&isi->gameObject());
    }
    Transform& premium = toko->tabContents[ZupTokoUI::TabPremium]->transform();
    teks(premium, "Fitur premium", 48, kTeks, A::Center, {0, 330}, {1600, 80});
    // The premium cards are the modification menu's shop cards.
    auto kartuPremium = ZupPremiumKartu::Bangun(premium);
    // The cards stay on the page either way, but the menu receives their list only if it already
    // exists when the shop is built.
    if (ZupModifUI* menu = ZupModifUI::Instance.get()) menu->kartuToko = std::move(kartuPremium);

    Transform& kartu = toko->tabContents[ZupTokoUI::TabGacha]->transform();
    toko->imgGacha = EkonomiUI::kotak(kartu, "Gambar", kPanel2, {-500, 60}, {600, 500});
    toko->txtGachaNama = teks(kartu, "", 56, kTeks, A::Left, {300, 260}, {900, 80});
    toko->txtGachaIsi = teks(kartu, "", 36, kRedup, A::TopLeft, {300, 100}, {900, 220});
    toko->txtGachaHarga = teks(kartu, "", 40, kKoin, A::Left, {300, -100}, {900, 120});
    toko->btnBukaGacha = tombol(kartu, "BUKA GACHA", true, {300, -280}, {420, 110});

    Transform& redeem = toko->tabContents[ZupTokoUI::TabRedeem]->transform();
    teks(redeem, "Masukkan kode redeem", 44, kTeks, A::Center, {0, 200}, {1200, 70});
    Image* kolom = EkonomiUI::kotak(redeem, "InputKode", kLatar, {0, 60}, {900, 110});
    Text* ketik = teks(kolom->transform(), "", 44, kTeks, A::Left, {0, 0}, {860, 100});
    auto* input = kolom->gameObject().addComponent<InputField>();
    // The field is told which Text carries the typed code; ketik is a child of the field's own
    // box.
    input->setTextComponent(ketik);
    toko->inputKode = input;
    toko->btnKlaim = tombol(redeem, "KLAIM", true, {0, -110}, {420, 110});
    return toko;
}

PurchasePopup* bangunPopup() {
    Canvas* canvas = EkonomiUI::kanvas("PurchasePopup", 800);
    canvas->gameObject().setActive(false);  // its parts in place before it wakes and wires them
    auto* popup = canvas->gameObject().addComponent<PurchasePopup>();
    EkonomiUI::penuh(canvas->transform(), "Gelap", rgb(8, 10, 13, 215));
    Image* panel = EkonomiUI::kotak(canvas->transform(), "Panel", kPanel, {0, 0}, {1000, 640});
    Transform& p = panel->transform();
    popup->contentPanel = &panel->gameObject();
    popup->titleText = teks(p, "", 56, kTeks, A::Center, {0, 230}, {900, 80});
    popup->itemIcon = EkonomiUI::kotak(p, "Ikon", Color::white(), {0, 90}, {160, 160});
    popup->priceText = teks(p, "", 44, kKoin, A::Center, {0, -60}, {900, 120});
    Image* gulir = EkonomiUI::kotak(p, "ScrollView", kLatar, {0, 40}, {900, 320});
    auto* scroll = gulir->gameObject().addComponent<ScrollRect>();
    RectTransform* isi = RectTransform::create("Content", &gulir->transform());
    // Stretched across the width and hung from the top edge: a width delta of 0 matches the
    // parent, and extra height grows downward from the pivot.
    isi->setAnchors({0, 1}, {1, 1});
    isi->setPivot({0.5f, 1});
    isi->setSizeDelta({0, 320});
    scroll->setContent(isi);
    popup->descriptionText = teks(isi->transform(), "", 34, kTeks, A::TopLeft, {0, -160}, {860, 300});
    popup->scrollViewContainer = &gulir->gameObject();
    popup->btnYes = tombol(p, "YA", true, {200, -240}, {320, 110});
    popup->btnNo = tombol(p, "TIDAK", false, {-200, -240}, {320, 110});
    ZupBahasa::Daftar(&canvas->transform());
    // Wired at creation; hidden until a request comes.
    canvas->gameObject().setActive(true);
    // Switching the canvas on wakes the popup now that its parts are set; switching it off at once
    // keeps it from showing. Code that searches for it later must include inactive objects.
    canvas->gameObject().setActive(false);
    return popup;
}

}  // namespace

EconomyManager* bangunDompet() {
    // A live manager is reused, so a repeated call does not make a second one. A new one has no
    // moneyText, so its label updates, flashes and shakes do nothing, while payments and
    // OnMoneyChanged work as in the lobby.
    if (EconomyManager* m = EconomyManager::Instance.get()) return m;
    // Prizes, deliveries and duels pay in riding scenes too; without a manager they were skipped.
    return GameObject::create("EconomyManager")->addComponent<EconomyManager>();
}

EkonomiLobi bangunEkonomiLobi() {
    EkonomiLobi lobi;
    // The manager comes first: its awake gives a new player the starting money, so the balance is
    // settled before the shop and popup are built.
    lobi.manager = bangunSaldo();
    lobi.toko = bangunToko();
    // The scene's shared popup manager may have made it already.
    lobi.popup = findObjectOfType<PurchasePopup>(true);
    // The search above includes inactive objects because an idle popup is switched off; without
    // that it would be missed and a second one built.
    if (!lobi.popup) lobi.popup = bangunPopup();
    GameObject::create("GiftManager")->addComponent<GiftManager>();
    // The lobby offers the conversion when it starts.
    ZupPopupKonversi::TampilUtamaJikaPerlu();
    return lobi;
}

void pasangKaitEkonomi() {
    // Every scene's purchases and error messages open the buy popup.
    GlobalUIManager::BuatPopup = [](Transform&) -> ZupPopupBeli* {
        PurchasePopup* popup = findObjectOfType<PurchasePopup>(true);
        if (!popup) popup = bangunPopup();
        // The adapter sits on the popup's own object, so it lives no longer than the popup it
        // points to.
        auto* adapter = popup->gameObject().addComponent<PurchasePopupBeli>();
        adapter->popup = popup;
        return adapter;
    };
    // Catalogue prices and the modification menu's shop pieces come from the economy.
    CatalogueServices::hargaRebase = [](std::int64_t lama) { return EkonomiRebase::Harga(lama); };
    CatalogueServices::bayarKoin = [](std::int64_t harga) {
        EconomyManager* m = EconomyManager::Instance.get();
        // With no manager in the scene the answer is the same false as for a refused payment.
        return m && m->TrySpendMoney(harga);
    };
    ZupModifUI::bukaToko = [] {
        if (ZupTokoUI* toko = ZupTokoUI::Instance.get()) {
            toko->Buka(ZupTokoUI::TabPremium);
        } else {
            Log::warning("[Toko] toko tidak ada di scene ini");
        }
    };
    EkonomiKait& k = EkonomiKait::kait();
    k.segarkanKartuToko = [] {
        if (ZupModifUI* menu = ZupModifUI::Instance.get()) menu->SegarkanKartuToko();
    };
    k.teksTombolPremium = [] { return ZupModifUI::TeksTombolPremium(); };
    // The shop's own labels follow the language.
    k.daftarBahasa = [](GameObject& akar) { ZupBahasa::Daftar(&akar.transform()); };
    ZupModifUI::isiKartu = ZupPremiumKartu::Isi;
    ZupModifUI::tierPremium = ZupPremiumKartu::Tier;
}

// Call once at start-up, before the lobby loads: a second call would add a second scene handler,
// and the lobby's economy would be built twice.
void installEkonomi() {
    pasangKaitEkonomi();
    // The engine's coin payments (parts, service) go through the money manager of the scene.
    EngineBike::spendMoney = [](int64_t koin) -> std::optional<bool> {
        EconomyManager* m = EconomyManager::Instance.get();
        // No answer differs from false here: nullopt says the scene has no manager, false that the
        // manager refused, such as 60,000 asked of a balance of 50,000.
        if (!m) return std::nullopt;
        return m->TrySpendMoney(koin);
    };
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() == ShellScenes::LOBI) bangunEkonomiLobi();
        if (ShellScenes::IsGameplay(scene.name())) bangunDompet();
    });
    // The diamond balance of the live-content features, in every scene after the splash.
    EkonomiKait::kait().tokenAda = [] { return TokenManager::Instance.get() != nullptr; };
    // The filter returns false for the splash, so tokenAda answers false there unless a
    // TokenManager is already alive.
    installOnSceneLoad<TokenManager>("TokenManager", [](const std::string& nama) { return nama != ShellScenes::SPLASH; });
}

}  // namespace zup::game
