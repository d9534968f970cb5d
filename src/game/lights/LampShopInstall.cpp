// The lamp colour shop in the garage: its panel built on its own canvas in
// the lobby, and the modification menu's "Tampilan" rail with the
// "Warna Lampu" tool that opens it.
#include <algorithm>

#include "game/catalogue/ZupModifUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/lights/GarageLightColorManager.h"
#include "game/lights/LightsInstall.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ColorPickerField.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {

namespace {

using C = GarageLightColorManager::LightCategory;

// Base colours of the panel, passed through ZupTemaUI where they are used rather than applied
// directly.
constexpr Color kPanel{0.106f, 0.118f, 0.137f, 0.96f};
constexpr Color kKartu{0.16f, 0.18f, 0.21f, 1};
constexpr Color kAksen{1, 0.54f, 0.12f, 1};
constexpr Color kGelap{0.106f, 0.07f, 0, 1};

// Adds a background image to the box. Sliced drawing is chosen only for a sprite with a border; a
// null sprite falls back to the simple type and the plain colour.
Image* latar(RectTransform& rt, const std::shared_ptr<Sprite>& sp, const Color& c) {
    auto* img = rt.gameObject().addComponent<Image>();
    img->setSprite(sp);
    img->setType(sp && sp->hasBorder() ? ImageType::Sliced : ImageType::Simple);
    img->setColor(c);
    return img;
}

// Wraps ui::tombol to let the label shrink to fit: ukuran is the largest text size and 14 the
// smallest. The default text colour is evaluated on every call, so it follows the theme at the
// time the button is built.
Button* tombol(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& teks, Color warna,
               std::function<void()> klik, float ukuran = 26, Color warnaTeks = ZupTemaUI::Teks(Color::white())) {
    Button* t = ui::tombol(induk, nama, a, b, teks, warna, std::move(klik));
    if (Text* l = t->gameObject().getComponentInChildren<Text>(true)) {
        l->setAutoSize(true);
        l->setFontSizeMin(14);
        l->setFontSizeMax(ukuran);
        l->setColor(warnaTeks);
    }
    return t;
}

// Builds a switch from a background, a mark and a label. The background is the target graphic,
// while the mark is the graphic tied to the on state.
Toggle* saklar(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& teks,
               const std::shared_ptr<Sprite>& sp) {
    RectTransform* rt = ui::kotak(induk, nama, a, b);
    Image* bg = latar(*rt, sp, ZupTemaUI::Kartu(kKartu));
    auto* t = rt->gameObject().addComponent<Toggle>();
    t->setTargetGraphic(bg);
    RectTransform* tanda = ui::kotak(rt->transform(), "Tanda", {0.04f, 0.2f}, {0.2f, 0.8f});
    Image* isi = latar(*tanda, sp, ZupTemaUI::Aksen(kAksen));
    // The mark lies over the background, so it is taken out of hit testing and taps reach the
    // background instead.
    isi->setRaycastTarget(false);
    t->setGraphic(isi);
    Text* l = ui::teks(rt->transform(), "Label", {0.24f, 0}, {0.98f, 1}, teks, 24, ZupTemaUI::Teks(Color::white()));
    l->setAutoSize(true);
    l->setFontSizeMin(14);
    l->setFontSizeMax(24);
    return t;
}

// Builds the shop object and its panel as siblings under the canvas, so hiding the panel does not
// disable the shop behaviour. Returns the shop with its fields filled and its object active.
GarageLightColorManager* bangunToko(Transform& kanvas, GameObject* modPanel) {
    const auto sp = SpriteLoader::load("HudZup/kotak_r12");
    GameObject* go = GameObject::create("GarageLightColorManager", &kanvas);
    // Kept inactive until the last widget is assigned, so the shop's start-up methods do not run
    // against empty fields. The matching activation is at the end.
    go->setActive(false);
    auto* toko = go->addComponent<GarageLightColorManager>();
    Ref<GarageLightColorManager> ref = toko;
    // Turns a shop method into a click handler. The handler holds a Ref and checks it on each
    // click, so a button that outlives the shop does nothing.
    const auto aksi = [ref](void (GarageLightColorManager::*fn)()) {
        return [ref, fn] {
            if (GarageLightColorManager* s = ref.get()) (s->*fn)();
        };
    };
    toko->garageManager = GarageManager::Instance;
    toko->modPanelToHide = modPanel;

    // On the right, above the lobby's underglow mode row.
    RectTransform* panel = ui::kotak(kanvas, "LightPanel", {0.69f, 0.17f}, {0.99f, 0.97f});
    latar(*panel, sp, ZupTemaUI::Panel(kPanel));
    toko->lightPanel = &panel->gameObject();
    Text* judul = ui::teks(panel->transform(), "Judul", {0.05f, 0.925f}, {0.8f, 0.985f}, "WARNA LAMPU", 30,
                           ZupTemaUI::Teks(Color::white()));
    judul->setAlignment(TextAlignment::MidlineLeft);
    tombol(panel->transform(), "BtnClose", {0.84f, 0.925f}, {0.97f, 0.985f}, "X", ZupTemaUI::Kartu(kKartu),
           aksi(&GarageLightColorManager::CloseLightPanel));

    struct Kat {
        const char* nama;
        const char* teks;
        Ref<Button>* tujuan;
    };
    // Each entry carries the address of the shop field that receives its button, so the order here
    // only decides the place on screen.
    const Kat kat[] = {{"BtnSein", "Warna Sein", &toko->btnSein},
                       {"BtnHeadlight", "Lampu Utama", &toko->btnHeadlight},
                       {"BtnKolongLight", "Lampu Kolong", &toko->btnKolongLight},
                       {"BtnKolongAnimator", "LED KOLONG", &toko->btnKolongAnimator}};
    for (int i = 0; i < 4; ++i) {
        // Four columns 0.22 wide at a pitch of 0.235, leaving gaps of 0.015: they start at 0.04,
        // 0.275, 0.51 and 0.745, and the last ends at 0.965. No click handler is passed here; the
        // shop reaches these buttons through its fields.
        const float x0 = 0.04f + 0.235f * static_cast<float>(i);
        *kat[i].tujuan = tombol(panel->transform(), kat[i].nama, {x0, 0.81f}, {x0 + 0.22f, 0.905f}, kat[i].teks,
                                ZupTemaUI::Kartu(kKartu), {}, 22);
    }
    toko->toggleHazard = saklar(panel->transform(), "ToggleHazard", {0.04f, 0.72f}, {0.49f, 0.79f}, "Hazard", sp);
    toko->toggleKolong = saklar(panel->transform(), "ToggleKolong", {0.51f, 0.72f}, {0.96f, 0.79f}, "Kolong", sp);
    Text* label = ui::teks(panel->transform(), "ActiveLabel", {0.04f, 0.65f}, {0.96f, 0.71f}, "Pilih Kategori", 26,
                           ZupTemaUI::Aksen(kAksen));
    label->setAutoSize(true);
    label->setFontSizeMin(14);
    label->setFontSizeMax(26);
    toko->activeLabel = label;

    RectTransform* pick = ui::kotak(panel->transform(), "Fcp", {0.04f, 0.14f}, {0.96f, 0.64f});
    // One picker is fed by two touch fields, the large area and the narrow strip. Both must point
    // to the same picker, and the strip flag tells them apart.
    auto* picker = pick->gameObject().addComponent<ColorPicker>();
    RectTransform* area = ui::kotak(pick->transform(), "Area", {0, 0}, {0.84f, 1});
    auto* fArea = area->gameObject().addComponent<ColorPickerField>();
    fArea->picker = picker;
    RectTransform* strip = ui::kotak(pick->transform(), "Strip", {0.88f, 0}, {1, 1});
    auto* fStrip = strip->gameObject().addComponent<ColorPickerField>();
    fStrip->picker = picker;
    fStrip->strip = true;
    picker->setPickingArea(area);
    picker->setStrip(strip);
    toko->fcp = picker;

    tombol(panel->transform(), "BtnReload", {0.04f, 0.025f}, {0.38f, 0.115f}, "MUAT ULANG", ZupTemaUI::Kartu(kKartu),
           aksi(&GarageLightColorManager::LoadAndApplyAllColors), 24);
    tombol(panel->transform(), "BtnConfirm", {0.42f, 0.025f}, {0.96f, 0.115f}, "BELI",
           ZupTemaUI::Aksen(kAksen), aksi(&GarageLightColorManager::ConfirmPurchaseAndSave), 28,
           ZupTemaUI::TeksDiAksen(kGelap));
    // Last step on purpose: everything the shop refers to has been assigned by now.
    go->setActive(true);
    return toko;
}

// Builds the shop once the lobby's modification menu exists, then goes.
class TokoLampuLobi : public Behaviour {
public:
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        // Without the menu there is nowhere to put the tool, so the helper object removes itself
        // before any canvas is created. The next attempt comes with the next lobby load.
        if (!menu) {
            Log::warning("[LightColor] menu modif tidak ada, toko lampu tidak terpasang");
            destroy(&gameObject());
            return;
        }
        Canvas* kanvas = ui::kanvas("LampShop", 100);
        Ref<GarageLightColorManager> t = bangunToko(kanvas->transform(), menu->main.get());
        auto& rails = menu->railMotor;
        // Searches by label first, so an existing "Tampilan" rail is reused instead of being
        // doubled.
        auto rail = std::find_if(rails.begin(), rails.end(), [](const auto& r) { return r.label == "Tampilan"; });
        if (rail == rails.end()) {
            auto lampu = std::find_if(rails.begin(), rails.end(), [](const auto& r) { return r.label == "Lampu"; });
            ZupModifUI::RailEntry baru;
            baru.label = "Tampilan";
            // Placed right after "Lampu", or at the end if that rail is absent: Lampu, Ban becomes
            // Lampu, Tampilan, Ban. Inserting can invalidate iterators, so rail is taken from the
            // return value and lampu must not be used afterwards.
            rail = rails.insert(lampu == rails.end() ? rails.end() : lampu + 1, std::move(baru));
        }
        auto alat = std::make_shared<ZupModifUI::ToolEntry>();
        alat->label = "Warna Lampu";
        // Captures the shop by Ref, so opening the tool after the shop is gone has no effect.
        alat->onBuka.addListener([t] {
            if (GarageLightColorManager* s = t.get()) s->OpenLightPanel();
        });
        // Goes in front of the tools already on the rail.
        rail->tools.insert(rail->tools.begin(), std::move(alat));
        // Called after the rail and the tool are both in place, so the menu arranges its entries
        // with them included.
        menu->SusunEntri();
        destroy(&gameObject());
    }
};

}  // namespace

// Meant to be called once, before the lobby loads. Each call adds another listener, and two
// listeners would build two shops per lobby load.
void installLampShop() {
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        // The callback only creates a helper object; the work waits for its start method, which
        // gives the menu time to register its Instance.
        GameObject::create("TokoLampuLobi (otomatis)")->addComponent<TokoLampuLobi>();
    });
}

}  // namespace zup::game
