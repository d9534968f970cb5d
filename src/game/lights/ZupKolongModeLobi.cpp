/*
 * Puts a row of mode buttons into the lobby scene and keeps it in step with the garage light
 * panel. Boot hooks scene loading and Awal handles the scene already active; both end in Dimuat,
 * which adds one component per lobby. From then on update() drives everything: it finds the light
 * manager, builds the row the first time the panel is seen open, and shows or hides the row with
 * the panel. The selected mode lives in ZupKolongData, not here, so Segarkan repaints the buttons
 * from it after a click and each time the row appears.
 */
#include "game/lights/ZupKolongModeLobi.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "game/hud/core/ZupHudRapi.h"
#include "game/lights/GarageLightColorManager.h"
#include "game/lights/ZupKolongData.h"
#include "game/lights/ZupKolongGlow.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Holds the token of the current scene-loaded handler. Being a function-local static, it is
// constructed on first use and does not depend on static initialisation order.
std::optional<EventToken>& pendaftaran() {
    static std::optional<EventToken> token;
    return token;
}

// Trims both ends and upper-cases byte by byte, so " Led Kolong " compares equal to "LED KOLONG".
// The casts to unsigned char are required: isspace and toupper are undefined for negative char
// values, which UTF-8 text can contain.
std::string rapi(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    std::string out = s.substr(a, b - a);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Anchor and pivot both sit at the left middle, so x is the distance from the parent's left edge
// to the box's left edge, and the box stays vertically centred.
RectTransform* kotakKiri(Transform& induk, const std::string& nama, float x, Vector2 ukuran) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0.5f}, {0, 0.5f});
    rt->setPivot({0, 0.5f});
    rt->setAnchoredPosition({x, 0});
    rt->setSizeDelta(ukuran);
    return rt;
}

// Stretches over the whole parent, less an inset on each side: {8, 6} leaves 8 units left and
// right and 6 at top and bottom. The maximum offset is negated because it is measured from the top
// right corner.
RectTransform* penuh(Transform& induk, const std::string& nama, Vector2 sisip) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin(sisip);
    rt->setOffsetMax({-sisip.x, -sisip.y});
    return rt;
}

}  // namespace

Color ZupKolongModeLobi::Gelap() { return ZupTemaUI::Panel(Color{27 / 255.0f, 30 / 255.0f, 35 / 255.0f, 245 / 255.0f}); }
Color ZupKolongModeLobi::Garis() { return ZupTemaUI::Garis(Color{90 / 255.0f, 96 / 255.0f, 106 / 255.0f, 1}); }
Color ZupKolongModeLobi::Oranye() { return ZupTemaUI::Aksen(Color{1, 138 / 255.0f, 31 / 255.0f, 1}); }

void ZupKolongModeLobi::Boot() {
    // Without this removal, a second Boot would leave two handlers running for each loaded scene.
    if (auto& t = pendaftaran()) SceneManager::sceneLoaded().remove(*t);
    pendaftaran() = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode) { Dimuat(s.name()); });
}

void ZupKolongModeLobi::Awal() { Dimuat(SceneManager::activeScene().name()); }

void ZupKolongModeLobi::Dimuat(const std::string& namaScene) {
    if (!ZupKolongGlow::FITUR_AKTIF || namaScene != ShellScenes::LOBI) return;
    // Makes repeated calls harmless: Awal and the scene-loaded handler may both report the same
    // lobby, and the second call stops here.
    if (findObjectOfType<ZupKolongModeLobi>(true)) return;
    GameObject::create(NAMA)->addComponent<ZupKolongModeLobi>();
}

void ZupKolongModeLobi::update() {
    GarageLightColorManager* mgr = _mgr.get();
    if (!mgr) {
        // While no manager is found, the scene search runs at most once a second instead of each
        // frame. _cari starts at 0, so the first search is not delayed, and unscaled time keeps it
        // going when game time is paused.
        if (Time::unscaledTime() < _cari) return;
        _cari = Time::unscaledTime() + 1;
        mgr = findObjectOfType<GarageLightColorManager>(true);
        _mgr = mgr;
        if (!mgr) return;
    }
    GameObject* panel = mgr->lightPanel.get();
    const bool buka = panel && panel->activeInHierarchy();
    if (buka) {
        // Both steps wait until the panel is first seen open. The rename is tried once; the row is
        // built again only if its object is gone.
        if (!_namaDiganti) GantiLabel();
        if (!_baris) Bangun();
    }
    GameObject* baris = _baris.get();
    // Acts only on the frame where the panel's state and the row's differ, so the repaint below
    // runs once per opening and picks up a mode changed while the row was hidden.
    if (!baris || baris->activeSelf() == buka) return;
    baris->setActive(buka);
    if (buka) Segarkan();
}

// The strip colour's category is shown by the name the riders know it by.
void ZupKolongModeLobi::GantiLabel() {
    // Set before the checks below, so the search through the texts is never repeated, even when it
    // ends early.
    _namaDiganti = true;
    GarageLightColorManager* mgr = _mgr.get();
    GameObject* panel = mgr ? mgr->lightPanel.get() : nullptr;
    if (!panel) return;
    Canvas* c = panel->getComponentInParent<Canvas>(true);
    // Climbs to the root canvas so that labels outside the panel itself are covered too; with no
    // canvas above it, only the panel's own texts are searched.
    if (c && c->rootCanvas()) c = c->rootCanvas();
    GameObject& akar = c ? c->gameObject() : *panel;
    for (Text* t : akar.getComponentsInChildren<Text>(true))
        if (rapi(t->text()) == "LED KOLONG") t->setText("LED STOPLAMP");
}

Text* ZupKolongModeLobi::Teks(Transform& induk, const std::string& nama, const std::string& isi, float ukuran,
                              const Color& warna, const std::shared_ptr<Font>& font) {
    // Adds the text to an existing direct child called nama rather than creating a box, so the
    // caller must have made that child first; otherwise the result is null. If several children
    // share the name, the last one is used.
    RectTransform* kotak = nullptr;
    for (size_t i = 0; i < induk.childCount(); ++i)
        if (induk.getChild(i)->gameObject().name() == nama) kotak = RectTransform::find(induk.getChild(i)->gameObject());
    if (!kotak) return nullptr;
    Text* t = kotak->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setText(isi);
    t->setAlignment(TextAlignment::Center);
    t->setFontStyle(FontStyles::Bold);
    // ukuran is the upper limit: longer text shrinks to fit its box, down to 14.
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setLineSpacing(-15);
    t->setColor(warna);
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    return t;
}

void ZupKolongModeLobi::Bangun() {
    std::shared_ptr<Font> font = ZupTemaUI::FontJudul();
    if (!font) font = Font::defaultFont();
    GameObject& go = gameObject();
    RectTransform::of(go);
    // Reuses a canvas already on the object instead of adding a second.
    auto* kanvas = go.getComponent<Canvas>() ? go.getComponent<Canvas>() : go.addComponent<Canvas>();
    kanvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    kanvas->setSortingOrder(200);
    auto* skala = go.addComponent<CanvasScaler>();
    skala->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    skala->setReferenceResolution({1920, 1080});
    skala->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    skala->setMatchWidthOrHeight(1);
    go.addComponent<GraphicRaycaster>();

    RectTransform* baris = RectTransform::create("BarisMode", &go.transform());
    // Anchor and pivot are the bottom right corner, so the row sits 48 units in from the right
    // edge and 44 up from the bottom.
    baris->setAnchors({1, 0}, {1, 0});
    baris->setPivot({1, 0});
    baris->setAnchoredPosition({-48, 44});
    baris->setSizeDelta({862, 104});
    _baris = &baris->gameObject();

    kotakKiri(baris->transform(), "Label", 0, {140, 90});
    Teks(baris->transform(), "Label", "MODE\nKOLONG", 26,
         ZupTemaUI::Teks(Color{1, 1, 1, 191 / 255.0f}), font);

    const auto kotakSp = ZupHudRapi::SpZup("kotak_r12");
    const auto garisSp = ZupHudRapi::SpZup("garis_r12_w2");
    for (int i = 0; i < ZupKolongData::JUMLAH_MODE; ++i) {
        // Buttons are 170 wide at a step of 178, leaving gaps of 8. With four modes the last one
        // ends at 150 + 3 * 178 + 170 = 854, inside the row's width of 862; a wider step or
        // another mode needs a wider row.
        RectTransform* b = kotakKiri(baris->transform(), "Mode" + std::to_string(i), 150.0f + 178.0f * i, {170, 100});
        auto* bg = b->gameObject().addComponent<Image>();
        bg->setSprite(kotakSp);
        bg->setType(ImageType::Sliced);
        bg->setColor(Gelap());
        auto* tombol = b->gameObject().addComponent<Button>();
        tombol->setTargetGraphic(bg);
        RectTransform* garis = penuh(b->transform(), "Garis", {0, 0});
        auto* gi = garis->gameObject().addComponent<Image>();
        gi->setSprite(garisSp);
        gi->setType(ImageType::Sliced);
        gi->setColor(Garis());
        // The frame covers the whole button, so it must not catch the pointer in place of the
        // button's background.
        gi->setRaycastTarget(false);
        if (!garisSp) gi->setEnabled(false);
        penuh(b->transform(), "T", {8, 6});
        // _tx and _bg have four slots, so this indexing relies on JUMLAH_MODE being at most 4.
        _tx[static_cast<size_t>(i)] =
            Teks(b->transform(), "T", ZupKolongData::NamaMode[static_cast<size_t>(i)], 28, ZupTemaUI::Teks(Color::white()), font);
        _bg[static_cast<size_t>(i)] = bg;
        // The listener holds a Ref rather than a bare this, so a click that arrives after the
        // component is gone still stores the mode and merely skips the repaint.
        Ref<ZupKolongModeLobi> self = this;
        tombol->onClick().addListener([self, i] {
            ZupKolongData::SetMode(i);
            if (ZupKolongModeLobi* s = self.get()) s->Segarkan();
        });
    }
    // Starts hidden so that update(), which called this with the panel open, sees a difference in
    // the same frame, shows the row and paints the current mode.
    baris->gameObject().setActive(false);
}

// Repaints all buttons, not just the changed one, so the previously selected one loses its accent.
// A mode outside the range leaves none highlighted.
void ZupKolongModeLobi::Segarkan() {
    const int mode = ZupKolongData::Mode();
    for (int i = 0; i < ZupKolongData::JUMLAH_MODE; ++i) {
        const bool aktif = i == mode;
        if (Image* bg = _bg[static_cast<size_t>(i)].get()) bg->setColor(aktif ? Oranye() : Gelap());
        if (Text* t = _tx[static_cast<size_t>(i)].get())
            t->setColor(aktif ? ZupTemaUI::TeksDiAksen(Color{27 / 255.0f, 18 / 255.0f, 0, 1})
                              : ZupTemaUI::Teks(Color::white()));
    }
}

}  // namespace zup::game
