/*
 * Builds the car shop's screens in code: a stand point, a camera, four canvases (shop,
 * modification, paint, livery) and the managers that run them. Bangun creates the objects, and the
 * helpers fill each canvas and hand the finished texts, buttons and panels to the manager's
 * fields. Clicks keep no pointer to a manager; they look up its Instance when pressed and do
 * nothing if there is none. The modification, paint and livery panels start hidden, and the
 * prefabs are inactive templates.
 */
#include "game/cars/CarShopLayar.h"

#include <optional>

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModCategorySpawner.h"
#include "game/cars/CarModItemUI.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarShopButtonVisibility.h"
#include "game/cars/CarShopManager.h"
#include "game/cars/CarLiveryManager.h"
#include "game/cars/GaragePaintCarManager.h"
#include "game/paint/GaragePaintPanel.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

const Color kPanel{0.06f, 0.08f, 0.12f, 0.92f};
const Color kKartu{0.14f, 0.16f, 0.2f, 0.95f};
const Color kPutih{1, 1, 1, 1};
const Color kHijau{0.15f, 0.6f, 0.25f, 1};
const Color kBiru{0.2f, 0.45f, 0.8f, 1};

// The car stands where the bike on show stood, the bike being hidden meanwhile.
const Vector3 kTitikMobil{0, 0, 0};

// Wraps ui::tombol with the theme's accent colour and a label size. The corners a and b are
// fractions of the parent, lower left and upper right, so {0.5, 0} to {1, 1} is its right half.
Button* tombol(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label, Color warna,
               std::function<void()> klik, float ukuran = 34) {
    Button* t = ui::tombol(induk, nama, a, b, label, ZupTemaUI::AksenTeksPutih(warna), std::move(klik));
    if (Text* x = t->gameObject().getComponentInChildren<Text>(true)) x->setFontSize(ukuran);
    return t;
}

// Wraps a click action so that both managers are looked up when the button is pressed, not when it
// is built. Either pointer can be null, so each action checks the one it uses.
template <class F>
std::function<void()> lewat(F f) {
    return [f] {
        CarShopManager* s = CarShopManager::Instance.get();
        CarModShopUI* m = CarModShopUI::Instance.get();
        f(s, m);
    };
}

// Leaving the shop or changing the car closes an open category first, so a preview never outlives its car.
void tutupKategori(CarModShopUI* m) {
    if (!m) return;
    // OnCloseCategory runs while the panel is still active, and only for an open one, so a second
    // call changes nothing.
    if (GameObject* p = m->modPanel.get(); p && p->activeSelf()) {
        m->OnCloseCategory();
        p->setActive(false);
    }
}

// A button that cannot be pressed is drawn dimmed: its label turns light so it still reads.
class LabelTombolRedup : public Behaviour {
public:
    void update() override {
        const Button* b = gameObject().getComponent<Button>();
        Text* t = gameObject().getComponentInChildren<Text>(true);
        if (!b || !t) return;
        // Taken once, before this class changes the colour; read later, it could store the dimmed
        // colour as the original.
        if (!warnaAsli_) warnaAsli_ = t->color();
        const Color mau = b->interactable() ? *warnaAsli_ : Color{0.92f, 0.92f, 0.92f, 1};
        if (!(t->color() == mau)) t->setColor(mau);
    }

private:
    std::optional<Color> warnaAsli_;
};

GameObject* kamera() {
    GameObject* go = GameObject::create("KameraMobil");
    // The position and the look target are both relative to kTitikMobil, so moving the stand point
    // moves the view with it.
    go->transform().setPosition(kTitikMobil + Vector3{-5.2f, 2.4f, 5.6f});
    go->transform().lookAt(kTitikMobil + Vector3{0, 0.7f, 0});
    go->addComponent<Camera>();
    go->addComponent<AudioListenerComponent>();
    return go;
}

// Makes the inactive button that the category spawner takes as its prefab. It has no click action
// here, and its flexible width of 1 lets copies share the row equally: two buttons get half each,
// less the spacing.
GameObject* templatKategori(Transform& induk) {
    Button* b = ui::tombol(induk, "TemplatKategori", {0, 0}, {1, 1}, "", ZupTemaUI::Kartu(kKartu), {});
    for (Text* t : b->gameObject().getComponentsInChildren<Text>(true)) {
        t->setFontSize(30);
        t->setColor(ZupTemaUI::Teks(kPutih));
    }
    b->gameObject().addComponent<LayoutElement>()->setFlexibleWidth(1);
    b->gameObject().addComponent<CarModCategoryButton>();
    b->gameObject().setActive(false);
    return &b->gameObject();
}

GameObject* templatKartu(Transform& induk) {
    Image* latar = ui::gambar(induk, "TemplatItem", {0, 0}, {1, 0}, {0.5f, 0.5f, 0.5f, 1});
    auto* b = latar->gameObject().addComponent<Button>();
    (void)b;
    // Both corners have y 0, so they give the card no height; the size delta sets 96, and the
    // layout element reports the same height to the list.
    RectTransform::of(latar->gameObject()).setSizeDelta({0, 96});
    latar->gameObject().addComponent<LayoutElement>()->setPreferredHeight(96);
    auto* item = latar->gameObject().addComponent<CarModItemUI>();
    item->buttonBackground = latar;
    Transform& t = latar->transform();
    const Color gelap{0.1f, 0.1f, 0.12f, 1};
    item->nameText = ui::teks(t, "Nama", {0.05f, 0.5f}, {0.95f, 0.95f}, "", 28, gelap);
    item->priceText = ui::teks(t, "Harga", {0.05f, 0.05f}, {0.95f, 0.5f}, "", 26, gelap);
    item->textOwnedColor = {0.05f, 0.45f, 0.1f, 1};
    item->textPriceColor = gelap;
    item->lockedColor = {0.72f, 0.72f, 0.74f, 1};
    latar->gameObject().setActive(false);
    return &latar->gameObject();
}

// Builds the category panel: back and reset on top, the item list in the middle, the preview with
// its action button below. The widgets go into the fields of m, and the panel itself becomes
// modPanel, the one tutupKategori tests.
void bangunModif(CarModShopUI& m, Transform& akar) {
    RectTransform* panel = ui::kotak(akar, "PanelModif", {0.70f, 0.24f}, {0.91f, 0.84f});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    Transform& p = panel->transform();
    tombol(p, "BtnKembali", {0.04f, 0.89f}, {0.48f, 0.98f}, "KEMBALI", kBiru, lewat([](CarShopManager*, CarModShopUI* m) {
               tutupKategori(m);
           }), 28);
    tombol(p, "BtnReset", {0.52f, 0.89f}, {0.96f, 0.98f}, "RESET", kBiru, lewat([](CarShopManager*, CarModShopUI* m) {
               if (m) m->OnResetCurrentSlot();
           }), 28);
    RectTransform* daftar = ui::kotak(p, "Daftar", {0.04f, 0.31f}, {0.96f, 0.87f});
    ui::daftarVertikal(daftar->gameObject(), 10);
    m.listContainer = &daftar->transform();
    // The template hangs on the panel, not on listContainer, so the list's layout does not count
    // it as a row.
    m.itemButtonPrefab = templatKartu(p);
    RectTransform* pratinjau = ui::kotak(p, "Preview", {0.04f, 0.02f}, {0.96f, 0.29f});
    ui::gambar(pratinjau->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Kartu(kKartu));
    Transform& pv = pratinjau->transform();
    m.previewItemNameText = ui::teks(pv, "Nama", {0.04f, 0.7f}, {0.96f, 0.98f}, "", 28, ZupTemaUI::Teks(kPutih));
    m.previewItemPriceText = ui::teks(pv, "Harga", {0.04f, 0.42f}, {0.96f, 0.7f}, "", 28, ZupTemaUI::Koin({1, 0.85f, 0.2f, 1}));
    Button* aksi = tombol(pv, "BtnAksi", {0.08f, 0.05f}, {0.92f, 0.4f}, "BELI", kHijau,
                          lewat([](CarShopManager*, CarModShopUI* m) {
                              if (m) m->OnActionButton();
                          }), 28);
    m.btnActionEquipOrBuy = aksi;
    m.btnActionText = aksi->gameObject().getComponentInChildren<Text>(true);
    m.previewActionPanel = &pratinjau->gameObject();
    pratinjau->gameObject().setActive(false);
    m.modPanel = &panel->gameObject();
    panel->gameObject().setActive(false);
}

// Builds the full-screen confirmation. It shares a canvas with PanelModif and is built after it,
// so its dimming layer lies over that panel.
void bangunPopup(CarModShopUI& m, Transform& akar) {
    RectTransform* popup = ui::kotak(akar, "Konfirmasi", {0, 0}, {1, 1});
    ui::gambar(popup->transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
    // The message and its buttons stand on the popup itself, over their box.
    Transform& pp = popup->transform();
    ui::gambar(pp, "Kotak", {0.31f, 0.28f}, {0.69f, 0.72f}, ZupTemaUI::Panel(kPanel));
    m.confirmText = ui::teks(pp, "Pesan", {0.33f, 0.41f}, {0.67f, 0.70f}, "", 30, ZupTemaUI::Teks(kPutih));
    Button* ya = tombol(pp, "BtnYa", {0.34f, 0.30f}, {0.49f, 0.39f}, "YA", kHijau, lewat([](CarShopManager*, CarModShopUI* m) {
                            if (m) m->OnConfirmBuyYes();
                        }));
    Button* tidak = tombol(pp, "BtnTidak", {0.51f, 0.30f}, {0.66f, 0.39f}, "TIDAK", {0.7f, 0.2f, 0.2f, 1},
                           lewat([](CarShopManager*, CarModShopUI* m) {
                               if (m) m->OnConfirmBuyNo();
                           }));
    // A plain message (too few coins, a gacha-only car) has nothing to agree to.
    Button* tutup = tombol(pp, "BtnTutup", {0.41f, 0.30f}, {0.59f, 0.39f}, "TUTUP", kBiru,
                           lewat([](CarShopManager*, CarModShopUI* m) {
                               if (m) m->OnConfirmBuyNo();
                           }));
    m.confirmYesButton = &ya->gameObject();
    m.confirmNoButton = &tidak->gameObject();
    m.confirmCloseButton = &tutup->gameObject();
    // BtnTutup spans x 0.41 to 0.59 in the same row as YA (0.34 to 0.49) and TIDAK (0.51 to 0.66).
    // It overlaps both, so it must not be shown together with them; it starts hidden and leaves
    // the yes and no pair as the default.
    tutup->gameObject().setActive(false);
    m.confirmPopup = &popup->gameObject();
    popup->gameObject().setActive(false);
}

// Builds the shop canvas: name, close and browse buttons, the buy panel, and the owned car's area
// with paint, livery and categories. It leaves akar inactive; Bangun has already put that canvas
// in carCanvas, through which the manager can show it.
void bangunToko(CarShopManager& s, Transform& akar) {
    // Built inactive: the category buttons' spawner wakes with its links set.
    akar.gameObject().setActive(false);
    s.carNameText = ui::teks(akar, "Nama", {0.25f, 0.86f}, {0.75f, 0.96f}, "", 52, ZupTemaUI::Teks(kPutih));
    tombol(akar, "BtnTutup", {0.91f, 0.87f}, {0.98f, 0.97f}, "X", ZupTemaUI::Kartu(kKartu),
           lewat([](CarShopManager* s, CarModShopUI* m) {
               tutupKategori(m);
               if (s) s->CloseCarShop();
           }), 40);
    tombol(akar, "BtnPrev", {0.02f, 0.44f}, {0.07f, 0.56f}, "<", kBiru, lewat([](CarShopManager* s, CarModShopUI* m) {
               tutupKategori(m);
               if (s) s->PrevCar();
           }), 44);
    tombol(akar, "BtnNext", {0.93f, 0.44f}, {0.98f, 0.56f}, ">", kBiru, lewat([](CarShopManager* s, CarModShopUI* m) {
               tutupKategori(m);
               if (s) s->NextCar();
           }), 44);
    // The price and the action button stand on the canvas itself, over their panel.
    RectTransform* beli = ui::kotak(akar, "PanelBeli", {0.36f, 0.03f}, {0.64f, 0.21f});
    ui::gambar(beli->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    s.priceText = ui::teks(akar, "Harga", {0.38f, 0.13f}, {0.62f, 0.2f}, "", 36, ZupTemaUI::Koin({1, 0.85f, 0.2f, 1}));
    Button* aksi = tombol(akar, "BtnAksi", {0.38f, 0.045f}, {0.62f, 0.12f}, "BELI", kHijau,
                          lewat([](CarShopManager* s, CarModShopUI*) {
                              if (s) s->BuyCurrentCar();
                          }), 32);
    aksi->gameObject().addComponent<LabelTombolRedup>();
    s.buyButton = &aksi->gameObject();
    s.actionButtonText = aksi->gameObject().getComponentInChildren<Text>(true);
    // buyPanel holds only the background. The price and the action button hang on akar, so hiding
    // buyPanel leaves them visible; they have to be switched through their own fields.
    s.buyPanel = &beli->gameObject();

    RectTransform* milik = ui::kotak(akar, "AreaMilik", {0.02f, 0.03f}, {0.34f, 0.21f});
    ui::gambar(milik->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    // The paint and livery screens come later; their buttons wait for them.
    Button* cat = tombol(milik->transform(), "BtnCat", {0.04f, 0.55f}, {0.48f, 0.93f}, "CAT", kBiru,
                         lewat([](CarShopManager*, CarModShopUI* m) {
                             tutupKategori(m);
                             if (GaragePaintCarManager* c = GaragePaintCarManager::Instance.get()) c->OpenPaintMenu();
                         }), 30);
    tombol(milik->transform(), "BtnLivery", {0.52f, 0.55f}, {0.96f, 0.93f}, "LIVERY", kBiru,
           lewat([](CarShopManager*, CarModShopUI* m) {
               tutupKategori(m);
               if (CarLiveryManager* l = CarLiveryManager::Instance.get()) l->OpenMainLiveryMenu();
           }), 30);
    RectTransform* kategori = ui::kotak(milik->transform(), "Kategori", {0.04f, 0.07f}, {0.96f, 0.47f});
    auto* baris = kategori->gameObject().addComponent<HorizontalLayoutGroup>();
    baris->setSpacing(12);
    baris->setChildControlWidth(true);
    baris->setChildControlHeight(true);
    baris->setChildForceExpandWidth(true);
    baris->setChildForceExpandHeight(true);
    s.ownedArea = &milik->gameObject();

    auto* spawner = milik->gameObject().addComponent<CarModCategorySpawner>();
    // The template hangs on akar, outside categoryContainer. CarShopButtonVisibility switches
    // every category button inside the container and could turn the template on if it stood there.
    spawner->categoryButtonPrefab = templatKategori(akar);
    spawner->categoryContainer = &kategori->transform();
    // One entry for each CarPartType; a new category needs its label here too.
    spawner->visuals = {{CarPartType::Roofm, "ATAP", nullptr}, {CarPartType::Angkut, "BAGASI", nullptr}};
    // Placed on akar so that its onEnable, and with it Refresh, runs when the shop canvas is
    // shown. It shares the spawner's container, which is where it looks for the buttons to switch.
    auto* tampil = akar.gameObject().addComponent<CarShopButtonVisibility>();
    tampil->paintButton = &cat->gameObject();
    tampil->categoryContainer = &kategori->transform();
}

// Makes the row button that the paint and livery screens use as their prefab, each with its own
// inactive instance. As with the item card, the height, here 62, comes from the size delta and the
// layout element.
GameObject* templatArea(Transform& induk) {
    Button* b = ui::tombol(induk, "TemplatArea", {0, 0}, {1, 0}, "", ZupTemaUI::Kartu(kKartu), {});
    for (Text* t : b->gameObject().getComponentsInChildren<Text>(true)) {
        t->setFontSize(26);
        t->setColor(ZupTemaUI::Teks(kPutih));
    }
    RectTransform::of(b->gameObject()).setSizeDelta({0, 62});
    b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(62);
    b->gameObject().setActive(false);
    return &b->gameObject();
}

// Like lewat, but for the paint manager alone: the null test is done here, so the actions can take
// a reference.
template <class F>
std::function<void()> lewatCat(F f) {
    return [f] {
        if (GaragePaintCarManager* m = GaragePaintCarManager::Instance.get()) f(*m);
    };
}

// The paint screen takes the whole shop's place: its own title, areas, picker, finishes and price.
void bangunCat(GaragePaintCarManager& m, Transform& akar) {
    RectTransform* panel = ui::kotak(akar, "PanelCat", {0, 0}, {1, 1});
    Transform& p = panel->transform();
    ui::teks(p, "Judul", {0.3f, 0.88f}, {0.7f, 0.97f}, "CAT MOBIL", 48, ZupTemaUI::Teks(kPutih));
    tombol(p, "BtnTutup", {0.91f, 0.87f}, {0.98f, 0.97f}, "X", ZupTemaUI::Kartu(kKartu),
           lewatCat([](GaragePaintCarManager& m) { m.ClosePaintMenu(); }), 40);
    // The background is a sibling of the list, not a child, because the vertical layout would
    // treat a child as a row. It reaches 0.01 further on each side to leave a margin.
    ui::gambar(p, "LatarTombol", {0.015f, 0.05f}, {0.205f, 0.79f}, ZupTemaUI::Panel(kPanel));
    RectTransform* daftar = ui::kotak(p, "Tombol", {0.025f, 0.06f}, {0.195f, 0.78f});
    ui::daftarVertikal(daftar->gameObject(), 8);
    m.buttonContainer = &daftar->transform();
    m.paintButtonPrefab = templatArea(p);
    m.picker = BangunPickerCat(p, {0.72f, 0.3f}, {0.98f, 0.84f}, false);
    ui::gambar(p, "LatarFinish", {0.34f, 0.03f}, {0.755f, 0.15f}, ZupTemaUI::Panel(kPanel));
    // The index is the finish passed to SetFinish: 0 matte, 1 metallic, 2 mirror. Both arrays must
    // keep this order.
    const char* finish[] = {"BtnMatte", "BtnMetallic", "BtnMirror"};
    const char* label[] = {"MATTE", "METALLIC", "MIRROR"};
    for (int i = 0; i < 3; ++i) {
        // Buttons are 0.125 wide on a step of 0.135, which leaves a gap of 0.01: they start at
        // 0.35, 0.485 and 0.62, and the last ends at 0.745, inside the background's 0.755.
        const float x = 0.35f + 0.135f * static_cast<float>(i);
        tombol(p, finish[i], {x, 0.045f}, {x + 0.125f, 0.135f}, label[i], ZupTemaUI::Kartu(kKartu),
               lewatCat([i](GaragePaintCarManager& m) { m.SetFinish(i); }), 28);
    }
    ui::gambar(p, "LatarBayar", {0.765f, 0.03f}, {0.98f, 0.27f}, ZupTemaUI::Panel(kPanel));
    m.priceText = ui::teks(p, "Harga", {0.775f, 0.17f}, {0.97f, 0.26f}, "", 34, ZupTemaUI::Koin({1, 0.85f, 0.2f, 1}));
    tombol(p, "BtnBayar", {0.78f, 0.045f}, {0.965f, 0.15f}, "BAYAR", kHijau,
           lewatCat([](GaragePaintCarManager& m) { m.ConfirmPurchaseAndSave(); }), 32);
    // Only the panel is hidden; the canvas that carries the manager stays active, so the manager
    // is not switched off with its screen.
    m.paintPanel = &panel->gameObject();
    panel->gameObject().setActive(false);
}

template <class F>
std::function<void()> lewatLivery(F f) {
    return [f] {
        if (CarLiveryManager* m = CarLiveryManager::Instance.get()) f(*m);
    };
}

// The slot list on the left, one slot's picture screen on the right.
void bangunLivery(CarLiveryManager& m, Transform& akar) {
    // Utama and Unggah are full-size siblings, both hidden at first. Each reaches the manager as
    // its own panel field, so it can swap one for the other.
    RectTransform* utama = ui::kotak(akar, "Utama", {0, 0}, {1, 1});
    Transform& u = utama->transform();
    ui::teks(u, "Judul", {0.3f, 0.88f}, {0.7f, 0.97f}, "LIVERY MOBIL", 48, ZupTemaUI::Teks(kPutih));
    tombol(u, "BtnKembali", {0.84f, 0.87f}, {0.98f, 0.97f}, "KEMBALI", ZupTemaUI::Kartu(kKartu),
           lewatLivery([](CarLiveryManager& m) { m.OnBackFromMainLivery(); }), 30);
    ui::gambar(u, "LatarTombol", {0.015f, 0.05f}, {0.205f, 0.79f}, ZupTemaUI::Panel(kPanel));
    RectTransform* daftar = ui::kotak(u, "Tombol", {0.025f, 0.06f}, {0.195f, 0.78f});
    ui::daftarVertikal(daftar->gameObject(), 8);
    m.buttonContainer = &daftar->transform();
    m.partButtonPrefab = templatArea(u);
    m.mainLiveryPanel = &utama->gameObject();
    utama->gameObject().setActive(false);

    RectTransform* unggah = ui::kotak(akar, "Unggah", {0, 0}, {1, 1});
    Transform& g = unggah->transform();
    ui::gambar(g, "Latar", {0.70f, 0.03f}, {0.98f, 0.84f}, ZupTemaUI::Panel(kPanel));
    RectTransform* pv = ui::kotak(g, "Pratinjau", {0.72f, 0.44f}, {0.96f, 0.82f});
    auto* raw = pv->gameObject().addComponent<RawImage>();
    raw->setRaycastTarget(false);
    raw->setColor({0.1f, 0.11f, 0.14f, 1});
    m.previewImage = raw;
    m.statusText = ui::teks(g, "Status", {0.71f, 0.34f}, {0.97f, 0.43f}, "", 26, ZupTemaUI::Teks(kPutih));
    tombol(g, "BtnPilih", {0.72f, 0.24f}, {0.96f, 0.33f}, "PILIH GAMBAR", kBiru,
           lewatLivery([](CarLiveryManager& m) { m.OnUploadButtonClicked(); }), 28);
    tombol(g, "BtnSimpan", {0.72f, 0.14f}, {0.835f, 0.23f}, "SIMPAN", kHijau,
           lewatLivery([](CarLiveryManager& m) { m.OnSaveButtonClicked(); }), 28);
    tombol(g, "BtnReset", {0.845f, 0.14f}, {0.96f, 0.23f}, "RESET", {0.7f, 0.2f, 0.2f, 1},
           lewatLivery([](CarLiveryManager& m) { m.OnResetButtonClicked(); }), 28);
    tombol(g, "BtnKembali", {0.72f, 0.04f}, {0.96f, 0.13f}, "KEMBALI", ZupTemaUI::Kartu(kKartu),
           lewatLivery([](CarLiveryManager& m) { m.OnBackFromUpload(); }), 28);
    m.uploadPanel = &unggah->gameObject();
    unggah->gameObject().setActive(false);
}

}  // namespace

// Creates everything and returns the manager, whose shop canvas bangunToko has left hidden. Call
// it when the lobby's objects exist, because they are found by name here and not looked up again;
// each call builds another full set.
CarShopManager* CarShopLayar::Bangun() {
    GameObject* titik = GameObject::create("TitikMobil");
    titik->transform().setPosition(kTitikMobil);
    GameObject* kam = kamera();

    GameObject* go = GameObject::create("CarShopManager");
    // Held inactive until the last step, when its fields are filled; if it woke at addComponent,
    // it would find no canvas, camera or car names.
    go->setActive(false);
    auto* s = go->addComponent<CarShopManager>();
    s->carTemplateNames = MOBIL;
    s->spawnPoint = &titik->transform();
    s->previewYRotation = 340;
    s->carGarageCamera = kam;
    s->motorCamera = GameObject::find("Main Camera");
    // A name that is not found is skipped, so the shop can also be built in a scene without one of
    // these objects.
    for (const char* nama : {"GarasiUI", "ZupLobbyUI"})
        if (GameObject* o = GameObject::find(nama)) s->motorObjectsToHide.emplace_back(o);
    if (ZupModifUI* modif = ZupModifUI::Instance.get()) s->motorObjectsToHide.push_back(modif->lobiBar);

    Canvas* kanvasToko = ui::kanvas("CarShop", 30);
    s->carCanvas = &kanvasToko->gameObject();
    Canvas* kanvasModif = ui::kanvas("CarModShopUI", 31);
    auto* m = kanvasModif->gameObject().addComponent<CarModShopUI>();
    bangunModif(*m, kanvasModif->transform());
    bangunPopup(*m, kanvasModif->transform());
    bangunToko(*s, kanvasToko->transform());
    Canvas* kanvasCat = ui::kanvas("CarPaint", 29);
    auto* cat = kanvasCat->gameObject().addComponent<GaragePaintCarManager>();
    // This is the whole shop canvas, so hiding it removes the car name, the browse buttons and the
    // buy panel together. The category panel is on another canvas, which is why the paint button
    // closes it first.
    cat->modPanelToHide = &kanvasToko->gameObject();
    bangunCat(*cat, kanvasCat->transform());
    Canvas* kanvasLivery = ui::kanvas("CarLivery", 28);
    auto* livery = kanvasLivery->gameObject().addComponent<CarLiveryManager>();
    livery->modPanelToHide = &kanvasToko->gameObject();
    bangunLivery(*livery, kanvasLivery->transform());
    go->setActive(true);
    return s;
}

}  // namespace zup::game
