// The room's canvas: GEBER, KELUAR and KEMBALI, the hint strip and the black
// curtain that covers entering and leaving.
#include <algorithm>

#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTombolTahan.h"
#include "game/photo/QalFontFoto.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

// The manager is fetched on each click, and a null instance just means a silent click, so buttons
// still work when no audio manager exists.
void klik() {
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
}

}  // namespace

GameObject* DynoRuang::kanvasObjek() const { return _kanvas ? &_kanvas->gameObject() : nullptr; }

// Before BikinUI has run, or once the group is gone, this reports 0, the same value as a fully
// open curtain.
float DynoRuang::tiraiAlpha() const { return _tirai ? _tirai->alpha() : 0.0f; }

float DynoRuang::petunjukAlpha() const { return _grupPetunjuk ? _grupPetunjuk->alpha() : 0.0f; }

VolumeComponent* DynoRuang::volumeLayar() const { return _volLayar.get(); }

// The string goes through ZupBahasa::T here, so callers pass the raw text and must not convert it
// first. The label is no raycast target, which lets a press on it reach the button underneath.
Text* DynoRuang::TeksL(Transform& induk, const std::string& nama, const std::string& isi, float ukuran, Color warna,
                       bool tebal) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->stretchToParent();
    Text* t = rt->gameObject().addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setText(ZupBahasa::T(isi));
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(TextAlignment::Midline);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    t->setRaycastTarget(false);
    return t;
}

Button* DynoRuang::Tombol(const std::string& nama, Vector2 anchor, Vector2 pos, Vector2 ukuran, Color warna,
                          const std::string& label, Color warnaLabel, std::function<void()> aksi) {
    RectTransform* rt = RectTransform::create(nama, &_kanvas->transform());
    rt->setAnchors(anchor, anchor);
    // Anchor and pivot are the same corner, so pos is the inset from that corner: {1, 0} with
    // {-40, 40} leaves 40 units free to the right and below.
    rt->setPivot(anchor);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(ukuran);
    rt->gameObject().addComponent<Image>()->setColor(warna);
    Button* b = rt->gameObject().addComponent<Button>();
    // An empty aksi adds no listener at all, click sound included. GEBER uses this because its
    // press is hooked up separately in BikinUI.
    if (aksi)
        b->onClick().addListener([aksi = std::move(aksi)] {
            klik();
            aksi();
        });
    TeksL(rt->transform(), "Label", label, 48, warnaLabel, true);
    return b;
}

void DynoRuang::BikinUI() {
    if (_kanvas) return;
    auto foto = QalFontFoto::Muat();
    _font = foto && foto->judul ? foto->judul : Font::defaultFont();
    RectTransform* akar = RectTransform::create("UIDyno", &transform());
    Canvas* c = akar->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(360);
    auto* s = akar->gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height, so the canvas stays 1080 units tall while its width in units
    // changes with the screen's shape.
    s->setMatchWidthOrHeight(1);
    akar->gameObject().addComponent<GraphicRaycaster>();
    // This must be set before the first Tombol call, because Tombol hangs its button on _kanvas.
    _kanvas = c;

    _btnGeber = Tombol("Geber", {1, 0}, {-40, 40}, {440, 200}, {1, 0.72f, 0.05f, 1}, "GEBER", {0.08f, 0.06f, 0, 1}, {});
    DynoTombolTahan::Pasang(*_btnGeber.get(), [] {
        klik();
        Geber();
    });
    _btnKeluar = Tombol("Keluar", {1, 1}, {-40, -40}, {300, 128}, {0.7f, 0.1f, 0.12f, 0.95f}, "KELUAR", {1, 1, 1, 1},
                        [] { Keluar(); });
    _btnKembali = Tombol("Kembali", {0, 1}, {40, -40}, {320, 128}, {0.06f, 0.12f, 0.22f, 0.92f}, "KEMBALI",
                         {1, 1, 1, 1}, [this] { Kembali(); });
    _btnKembali->gameObject().setActive(false);

    RectTransform* strip = RectTransform::create("Petunjuk", &akar->transform());
    strip->setAnchors({0, 0}, {0, 0});
    strip->setPivot({0, 0});
    strip->setAnchoredPosition({40, 40});
    strip->setSizeDelta({860, 110});
    Image* latar = strip->gameObject().addComponent<Image>();
    latar->setColor({0.02f, 0.05f, 0.1f, 0.75f});
    latar->setRaycastTarget(false);
    Text* t = TeksL(strip->transform(), "Teks", "Ketuk monitor atau laptop untuk melihat dari dekat", 36, {1, 1, 1, 1}, false);
    // TeksL stretched the text over the strip; this swaps that for a fixed box. In the 860 by 110
    // strip, 800 by 50 at {30, 30} leaves 30 units on each side.
    RectTransform* tr = RectTransform::find(t->gameObject());
    tr->setAnchors({0, 0}, {0, 0});
    tr->setPivot({0, 0});
    tr->setAnchoredPosition({30, 30});
    tr->setSizeDelta({800, 50});
    t->setAlignment(TextAlignment::MidlineLeft);
    t->setAutoSize(true);
    t->setFontSizeMin(28);
    t->setFontSizeMax(36);
    _teksPetunjuk = t;
    CanvasGroup* g = strip->gameObject().addComponent<CanvasGroup>();
    g->setAlpha(1);
    g->setBlocksRaycasts(false);
    _grupPetunjuk = g;

    // The curtain is created after the buttons and the strip so that it draws over them. It must
    // also exist before Bangun, which uses its place among the siblings to slide the computer
    // panel beneath it.
    RectTransform* tirai = RectTransform::create("Tirai", &akar->transform());
    tirai->stretchToParent();
    tirai->gameObject().addComponent<Image>()->setColor({0, 0, 0, 1});
    CanvasGroup* tg = tirai->gameObject().addComponent<CanvasGroup>();
    tg->setAlpha(0);
    // The curtain's full-screen image would swallow every tap even at alpha 0, so blocking has to
    // be switched off along with it.
    tg->setBlocksRaycasts(false);
    _tirai = tg;
    _setelan = std::make_shared<DynoSetelanUI>(*this, TitikKurva);
    _setelan->Bangun(c, &tirai->transform(), _font);
    akar->gameObject().setActive(false);
}

// Hiding also blanks the hint strip, but showing does not bring it back; the next Petunjuk call
// does that.
void DynoRuang::TombolLama(bool tampil) {
    if (Button* b = _btnGeber.get()) b->gameObject().setActive(tampil);
    if (Button* b = _btnKeluar.get()) b->gameObject().setActive(tampil);
    if (!tampil)
        if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(0);
}

void DynoRuang::Petunjuk(const std::string& teks) {
    Text* t = _teksPetunjuk.get();
    CanvasGroup* g = _grupPetunjuk.get();
    if (!t || !g) return;
    t->setText(ZupBahasa::T(teks));
    g->setAlpha(1);
    // While the computer panel is open the new text is stored but the strip stays invisible, so it
    // does not show through the panel.
    if (_setelan && _setelan->PanelTampil()) g->setAlpha(0);
    _petunjukSampai = Time::unscaledTime() + 4;
}

void DynoRuang::LangkahPetunjuk(float dtAsli) {
    CanvasGroup* g = _grupPetunjuk.get();
    if (!g || g->alpha() <= 0 || Time::unscaledTime() < _petunjukSampai) return;
    // At 1.5 per second a full strip is gone in about 0.67 seconds once its four seconds have
    // passed.
    g->setAlpha(std::max(0.0f, g->alpha() - 1.5f * dtAsli));
}

Routine DynoRuang::Tirai(float ke, float lama) {
    CanvasGroup* g = _tirai.get();
    if (!g) co_return;
    // Taps are blocked from the first frame in both directions, so nothing can be pressed during a
    // fade; TiraiLangsung settles the final state at the end.
    g->setBlocksRaycasts(true);
    const float awal = g->alpha();
    const float mulai = Time::unscaledTime();
    while (true) {
        // The group is looked up again after each wait, since the canvas may have been destroyed
        // between frames.
        g = _tirai.get();
        if (!g) co_return;
        // A lama of 0 or less gives u = 1 and ends in the first pass without waiting. Going from 0
        // to 1 over 0.5 seconds, the alpha is 0.5 after 0.25 seconds.
        const float u = lama > 0 ? std::min((Time::unscaledTime() - mulai) / lama, 1.0f) : 1.0f;
        g->setAlpha(awal + (ke - awal) * u);
        if (u >= 1) break;
        co_await nextFrame();
    }
    TiraiLangsung(ke);
}

void DynoRuang::TiraiLangsung(float alpha) {
    CanvasGroup* g = _tirai.get();
    if (!g) return;
    g->setAlpha(alpha);
    g->setBlocksRaycasts(alpha > 0.01f);
}

}  // namespace zup::game
