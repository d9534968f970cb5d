/*
 * Builds the GRAFIK button as a small canvas below the scene guard and keeps its visibility
 * current. The guard calls PasangKalauGameplay, which creates the component and its widgets; from
 * then on a routine compares HarusTampil with the button's active state twice a second. Disc and
 * inner face share one generated white sprite that is tinted per Image.
 */
#include "game/graphics/ZupMenuGrafikTombol.h"

#include <algorithm>
#include <cmath>

#include "game/graphics/ZupMenuGrafik.h"
#include "game/graphics/ZupMenuGrafikPenjaga.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {
Color rgba(int r, int g, int b, int a) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f};
}
}  // namespace

void ZupMenuGrafikTombol::PasangKalauGameplay(ZupMenuGrafikPenjaga* penjaga) {
    if (!TOMBOL_AKTIF || !ZupMenuGrafik::FITUR_AKTIF || !penjaga) return;
    const std::string scene = penjaga->gameObject().scene().name();
    if (std::find(SceneGameplay.begin(), SceneGameplay.end(), scene) == SceneGameplay.end()) return;
    // Inactive children count too, so a hidden button is found and no second one is added.
    if (penjaga->getComponentInChildren<ZupMenuGrafikTombol>(true)) return;
    Canvas* c = ui::kanvas("ZUP_TombolGrafik", 1, &penjaga->transform());
    // Matching on height keeps the button the same share of the screen height on wide and narrow
    // screens.
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1.0f);
    auto* t = c->gameObject().addComponent<ZupMenuGrafikTombol>();
    t->_penjaga = penjaga;
    t->Bangun();
}

std::shared_ptr<Sprite> ZupMenuGrafikTombol::SprBulat() {
    if (_spr) return _spr;
    constexpr int n = 128;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 64.0f, dy = static_cast<float>(y) + 0.5f - 64.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // A one-pixel soft edge: alpha is 255 up to radius 62.5, 128 at 63 and 0 from 63.5 on.
            p[3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(63.0f - r + 0.5f, 0.0f, 1.0f)));
        }
    // Drawn from the uploaded copy only; the pixels are not read back.
    _spr = Sprite::fromTexture(UiTexture::create(n, n, std::move(px), "ZupTombolBulat"), 100.0f);
    return _spr;
}

void ZupMenuGrafikTombol::Bangun() {
    RectTransform* tombol = ZupMenuGrafikUI::Obj("Tombol", transform());
    tombol->setAnchors({0, 1}, {0, 1});
    tombol->setPivot({0.5f, 0.5f});
    tombol->setSizeDelta({UKURAN, UKURAN});
    // Anchored to the top left corner with a centred pivot, the 96-unit button spans x 32 to 128
    // and 202 to 298 below the top edge.
    tombol->setAnchoredPosition({POS_X, POS_Y});
    auto* disc = tombol->gameObject().addComponent<Image>();
    disc->setSprite(SprBulat());
    disc->setColor(ZupTemaUI::Info(rgba(133, 183, 235, 230)));
    tombol->gameObject().addComponent<Button>()->onClick().addListener([] { ZupMenuGrafikUI::Buka(); });

    RectTransform* isi = ZupMenuGrafikUI::Obj("Isi", tombol->transform());
    isi->setAnchors({0, 0}, {1, 1});
    // The inset of 6 leaves the outer disc visible as a ring around an 84-unit face.
    isi->setOffsetMin({6, 6});
    isi->setOffsetMax({-6, -6});
    auto* dalam = isi->gameObject().addComponent<Image>();
    dalam->setSprite(SprBulat());
    dalam->setColor(ZupTemaUI::Panel(rgba(12, 42, 82, 235)));
    dalam->setRaycastTarget(false);

    Text* t = ZupMenuGrafikUI::Teks(tombol->transform(), "Teks", ZupBahasa::T("GRAFIK"), {0, 0}, {UKURAN, UKURAN}, 20,
                                    ZupTemaUI::Teks(Color::white()));
    ZupMenuGrafikUI::Stretch(&RectTransform::of(t->gameObject()));
    t->setFontStyle(FontStyles::Bold);
    t->setOverflowMode(TextOverflowMode::Overflow);
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    _tombol = &tombol->gameObject();
}

void ZupMenuGrafikTombol::start() { startRoutine(Pantau()); }

bool ZupMenuGrafikTombol::HarusTampil() const {
    const ZupMenuGrafikPenjaga* p = _penjaga.get();
    // A guard that is gone counts as no camera mode, so the button then depends on the screen
    // alone.
    return !ZupMenuGrafikUI::Terbuka() && (!p || !p->ModeKamera());
}

Routine ZupMenuGrafikTombol::Pantau() {
    while (true) {
        const bool tampil = HarusTampil();
        // The routine belongs to the canvas object, not to the button it hides, so it keeps
        // running while the button is inactive.
        if (_tombol && _tombol->activeSelf() != tampil) _tombol->setActive(tampil);
        co_await waitRealtime(0.5f);
    }
}

}  // namespace zup::game
