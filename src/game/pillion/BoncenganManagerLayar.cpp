// The garage's passenger screen as scene content: the panel with its list and
// row template on the left, the selected passenger's action panel at the
// bottom right, the preview spot beside the garage bike and the camera's spot
// in front of it.
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganItemUI.h"
#include "game/pillion/BoncenganManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr Color kPanel{0.07f, 0.08f, 0.1f, 0.96f};
constexpr Color kBaris{1, 1, 1, 1};
constexpr Color kPutih{1, 1, 1, 1};
constexpr float kTinggiBaris = 96;

Text* tulisan(Transform& induk, const char* nama, Vector2 a, Vector2 b, const std::string& isi, float ukuran,
              TextAlignment rata = TextAlignment::Left) {
    Text* t = ui::teks(induk, nama, a, b, isi, ukuran, ZupTemaUI::Teks(kPutih));
    t->setAlignment(rata);
    t->setAutoSize(true);
    t->setFontSizeMin(16);
    t->setFontSizeMax(ukuran);
    return t;
}

// One list row: its button and background on the root, icon, name, price and the marks.
GameObject* bikinBaris(Transform& induk) {
    Image* latar = ui::gambar(induk, "BarisBoncengan", {0, 0}, {1, 0}, kBaris);
    GameObject& go = latar->gameObject();
    go.addComponent<LayoutElement>()->setPreferredHeight(kTinggiBaris);
    auto* baris = go.addComponent<BoncenganItemUI>();
    // Its click is bound per copy when the list is built.
    go.addComponent<Button>();
    Transform& t = latar->transform();
    // A dark face inside the tinted frame, so the row's colour reads as its border.
    ui::gambar(t, "Muka", {0.006f, 0.05f}, {0.994f, 0.95f}, ZupTemaUI::Kartu(Color{0.13f, 0.14f, 0.17f, 1}))
        ->setRaycastTarget(false);
    baris->buttonBackground = latar;
    baris->iconImage = ui::gambar(t, "Ikon", {0.02f, 0.1f}, {0.15f, 0.9f}, kPutih);
    baris->iconImage->setRaycastTarget(false);
    baris->nameText = tulisan(t, "Nama", {0.18f, 0.1f}, {0.5f, 0.9f}, "", 32);
    baris->nameText->setWordWrapping(false);
    baris->coinIcon = &ui::gambar(t, "Koin", {0.51f, 0.35f}, {0.55f, 0.65f}, ZupTemaUI::Koin(Color{1, 0.8f, 0.1f, 1}))->gameObject();
    baris->priceText = tulisan(t, "Harga", {0.56f, 0.1f}, {0.87f, 0.9f}, "", 28, TextAlignment::Right);
    baris->priceText->setWordWrapping(false);
    baris->lockIcon = &ui::gambar(t, "Kunci", {0.9f, 0.3f}, {0.97f, 0.7f}, Color{0.55f, 0.55f, 0.6f, 1})->gameObject();
    baris->ownedIndicator = &ui::gambar(t, "Dimiliki", {0.9f, 0.3f}, {0.97f, 0.7f}, Color{0.2f, 0.85f, 0.35f, 1})->gameObject();
    for (const char* n : {"Koin", "Kunci", "Dimiliki"})
        if (Transform* c = t.find(n))
            if (auto* i = c->gameObject().getComponent<Image>()) i->setRaycastTarget(false);
    return &go;
}

}  // namespace

BoncenganManager* BoncenganManager::BangunDiGarasi() {
    if (BoncenganManager* ada = Instance.get()) return ada;
    Canvas* kanvas = ui::kanvas("BoncenganManager", 60);
    GameObject& akar = kanvas->gameObject();
    auto* m = akar.addComponent<BoncenganManager>();
    Transform& k = kanvas->transform();

    Image* panel = ui::gambar(k, "PanelBoncengan", {0.02f, 0.08f}, {0.36f, 0.8f}, ZupTemaUI::Panel(kPanel));
    Transform& p = panel->transform();
    Text* judul = tulisan(p, "Judul", {0.05f, 0.9f}, {0.8f, 0.98f}, ZupBahasa::T("BONCENGAN"), 44);
    ZupTemaUI::GayaTeks(judul, PeranTeks::Judul);
    m->btnClosePanel = ui::tombol(p, "BtnTutup", {0.84f, 0.905f}, {0.97f, 0.975f}, "X", ZupTemaUI::Merah(Color{0.8f, 0.2f, 0.2f, 1}), {});
    RectTransform* daftar = ui::kotak(p, "Daftar", {0.04f, 0.03f}, {0.96f, 0.88f});
    ui::daftarVertikal(daftar->gameObject(), 10);
    m->listContainer = &daftar->transform();
    m->panelBoncengan = &panel->gameObject();
    // The row template waits hidden outside the list.
    GameObject* tpl = bikinBaris(p);
    tpl->setActive(false);
    m->itemTemplate = tpl;

    Image* aksi = ui::gambar(k, "PanelAksi", {0.62f, 0.06f}, {0.98f, 0.32f}, ZupTemaUI::Panel(kPanel));
    Transform& a = aksi->transform();
    m->selectedIcon = ui::gambar(a, "Ikon", {0.03f, 0.2f}, {0.2f, 0.8f}, kPutih);
    m->selectedNameText = tulisan(a, "Nama", {0.23f, 0.64f}, {0.97f, 0.92f}, "", 36);
    m->selectedNameText->setWordWrapping(false);
    m->selectedPriceText = tulisan(a, "Status", {0.23f, 0.4f}, {0.97f, 0.62f}, "", 28);
    m->selectedPriceText->setWordWrapping(false);
    m->btnActionBuyOrEquip = ui::tombol(a, "BtnAksi", {0.23f, 0.07f}, {0.97f, 0.36f}, "", ZupTemaUI::Aksen(Color{1, 0.77f, 0, 1}), {});
    m->btnActionText = m->btnActionBuyOrEquip->gameObject().getComponentInChildren<Text>(true);
    m->actionPanel = &aksi->gameObject();

    // Beside the garage bike, facing the way it faces; the camera in front of the passenger.
    GarageManager* g = GarageManager::Instance.get();
    Transform* dasar = g ? g->spawnPoint.get() : nullptr;
    GameObject* titik = GameObject::create("BoncenganPreviewSpawn", dasar);
    titik->transform().setLocalPositionAndRotation({-1.2f, 0, 0.3f}, Quaternion::identity());
    m->previewSpawnPoint = &titik->transform();
    GameObject* cam = GameObject::create("BoncenganKameraPreview", &titik->transform());
    cam->transform().setLocalPositionAndRotation({0.4f, 1.5f, 2.8f}, Quaternion::identity());
    m->cameraPreviewPosition = &cam->transform();
    if (GarageUIManager* ui = GarageUIManager::Instance.get()) m->garageCamScript = ui->garageCamera;
    if (!m->garageCamScript && !GarageCamera::nyala().empty()) m->garageCamScript = GarageCamera::nyala().front();
    if (ZupModifUI* menu = ZupModifUI::Instance.get()) {
        if (menu->screen) m->panelsToHide.push_back(menu->screen);
        if (menu->lobiBar) m->panelsToHide.push_back(menu->lobiBar);
    }
    // The lobby's own buttons under the panel's side.
    for (const char* nama : {"ZupLobbyUI", "MasukAkun"})
        if (GameObject* go = GameObject::find(nama)) m->panelsToHide.push_back(go);
    return m;
}

}  // namespace zup::game
