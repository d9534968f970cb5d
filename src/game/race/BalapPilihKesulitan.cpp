/*
 * Builds a full-screen modal from UI objects in code and gates a race start on its result. Tanya
 * opens the single dialog tracked by _aktif, keeping the caller's callback; Bangun lays out the
 * cards and wires their taps to Pilih or Batal. Pilih writes the level to the session and the
 * preferences, closes the dialog, sets _lanjut and runs the callback, whose nested Tanya consumes
 * that flag. Batal drops the callback and leaves _lanjut alone, so the next press asks again.
 */
#include "game/race/BalapPilihKesulitan.h"

#include <algorithm>

#include "game/garage/menus/GarageUIManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapUI.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Takes 0 to 255 channels and scales them to 0..1, so an alpha of 242 becomes about 0.95.
Color rgba(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color putih(float a) { return Color{1, 1, 1, a}; }
constexpr Vector2 ATAS{0.5f, 1}, TENGAH{0.5f, 0.5f};

// The object needs its Image before this call, since the button takes it as its target graphic.
void tombol(GameObject& go, std::function<void()> aksi) {
    auto* b = go.addComponent<Button>();
    b->setTargetGraphic(go.getComponent<Image>());
    b->onClick().addListener(std::move(aksi));
}

}  // namespace

// The clamp keeps the result usable as an index into NAMA_KESULITAN: a stored 7 reads as 2, a
// stored -1 as 0.
int BalapPilihKesulitan::Tersimpan() { return std::clamp(PreferenceStore::shared().getInt(KUNCI, 1), 0, 2); }

void BalapPilihKesulitan::Reset() {
    // A leftover pass would let the next race press skip the question.
    _lanjut = false;
    if (BalapPilihKesulitan* a = _aktif.get()) destroy(&a->gameObject());
    _aktif = nullptr;
}

bool BalapPilihKesulitan::Tanya(std::function<void()> ulang) {
    // Tested before the switches and the open-dialog check, so the press made by Pilih always uses
    // up its pass, and the press after it asks again.
    if (_lanjut) {
        _lanjut = false;
        return false;
    }
    // On this path the race goes on with RaceSessionData::Kesulitan untouched; only Pilih writes
    // it here.
    if (!FITUR_AKTIF || !ulang || !BalapDirektur::FITUR_AKTIF) return false;
    // A second tap of a race row while the dialog is up opens nothing more.
    if (_aktif) return true;
    GameObject* go = GameObject::create("Balap_PilihKesulitan");
    auto* d = go->addComponent<BalapPilihKesulitan>();
    _aktif = d;
    d->_ulang = std::move(ulang);
    d->Bangun();
    return true;
}

void BalapPilihKesulitan::Pilih(int k) {
    k = std::clamp(k, 0, 2);
    RaceSessionData::Kesulitan = k;
    PreferenceStore::shared().setInt(KUNCI, k);
    ZupSimpanPrefs::Minta();
    Log::info("[BalapKesulitan] pilih " + std::string(BalapRekor::NAMA_KESULITAN[size_t(k)]));
    // Moved to a local because it runs after destroy, when the member can no longer be relied on.
    // The reset below empties the member, as a moved-from function has an unspecified state.
    std::function<void()> ulang = std::move(_ulang);
    _ulang = {};
    destroy(&gameObject());
    if (_aktif.get() == this) _aktif = nullptr;
    // Must be set before the callback runs, because Tanya is called from inside it and would
    // otherwise open a new dialog.
    _lanjut = true;
    if (ulang) ulang();
}

void BalapPilihKesulitan::Batal() {
    _ulang = {};
    destroy(&gameObject());
    if (_aktif.get() == this) _aktif = nullptr;
}

void BalapPilihKesulitan::onDestroy() {
    // The comparison protects a newer dialog: an older one destroyed late must not clear a
    // reference that is no longer its own.
    if (_aktif.get() == this) _aktif = nullptr;
}

Text* BalapPilihKesulitan::Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, bool penuh,
                                Vector2 pos, Vector2 ukuranKotak) {
    GameObject* go = &RectTransform::create("Teks", induk)->gameObject();
    auto* t = go->addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setText(isi);
    // 28 is the smallest size allowed; the sizes passed in this file start at 30.
    t->setFontSize(std::max(ukuran, 28.0f));
    t->setColor(warna);
    t->setAlignment(TextAlignment::Center);
    // Labels ignore taps so that the button underneath receives them.
    t->setRaycastTarget(false);
    // With penuh the text fills its parent, and pos and ukuranKotak are ignored.
    if (penuh) BalapUI::Penuh(*go);
    else BalapUI::Taruh(*go, ATAS, pos, ukuranKotak, ATAS);
    return t;
}

void BalapPilihKesulitan::Bangun() {
    auto tema = ZupHudFont::Muat();
    // Chosen before any label is made, because Teks reads _font.
    _font = tema && tema->judul ? tema->judul : Font::defaultFont();
    _sp = ZupHudRapi::SpZup("kotak_r12");

    auto* c = gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(500);
    auto* s = gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    s->setMatchWidthOrHeight(1);
    gameObject().addComponent<GraphicRaycaster>();
    // Taps need an event system. One made here is not parented to the dialog, so it stays after
    // closing.
    if (!EventSystem::current()) GameObject::create("EventSystem (Balap)")->addComponent<EventSystem>();

    // The click handlers hold this reference instead of a bare pointer and do nothing once the
    // dialog is gone.
    Ref<BalapPilihKesulitan> self = this;
    auto batal = [self] {
        if (BalapPilihKesulitan* x = self.get()) x->Batal();
    };
    Transform* akar = &transform();
    // Created before the card so that it lies behind it; tapping the dimmed area cancels.
    GameObject* redup = BalapUI::Kotak("Redup", akar, Color{0, 0, 0, 0.65f});
    BalapUI::Penuh(*redup);
    tombol(*redup, batal);

    GameObject* kartu = BalapUI::Kotak("Kartu", akar, ZupTemaUI::Panel(rgba(27, 30, 35, 230)), _sp);
    BalapUI::Taruh(*kartu, TENGAH, {0, 0}, {1500, 620}, TENGAH);
    Transform* kt = &kartu->transform();
    Teks(kt, ZupBahasa::T("PILIH LAWAN"), 72, ZupTemaUI::Peringatan(rgba(245, 197, 24)), false, {0, -40}, {1400, 100});
    Teks(kt, ZupBahasa::T("Lawan lebih kencang = hadiah lebih besar"), 36, putih(0.75f), false, {0, -136}, {1400, 56});

    const int a = Tersimpan();
    const Color warna[3] = {ZupTemaUI::SuksesTeksPutih(rgba(79, 168, 42, 242)),
                            ZupTemaUI::InfoTeksPutih(rgba(55, 138, 221, 242)),
                            ZupTemaUI::MerahTeksPutih(rgba(192, 58, 46, 242))};
    for (int k = 0; k < 3; ++k) {
        GameObject* p = BalapUI::Kotak("Pilih_" + std::to_string(k), kt, warna[k], _sp);
        // Offsets are -460, 0 and 460; at 420 wide that leaves gaps of 40 and a row of 1340 inside
        // the 1500 card.
        BalapUI::Taruh(*p, ATAS, {460.0f * float(k) - 460, -220}, {420, 300}, ATAS);
        tombol(*p, [self, k] {
            if (BalapPilihKesulitan* x = self.get()) x->Pilih(k);
        });
        Transform* pt = &p->transform();
        Teks(pt, BalapRekor::NamaKesulitan(k), 60, Color::white(), false, {0, -50}, {400, 80});
        Teks(pt, ZupBahasa::F("Hadiah ×{0}", BalapRekor::Desimal(BalapRekor::Kali(k), "0.#")), 40, putih(0.9f), false,
             {0, -140}, {400, 60});
        if (k == a) Teks(pt, ZupBahasa::T("pilihan terakhir"), 30, putih(0.7f), false, {0, -210}, {400, 50});
        // The bar exists on all three cards, but only the last choice gets a visible one, 10 high;
        // the others are transparent with zero height.
        GameObject* g = BalapUI::Kotak("Garis", pt, k == a ? putih(1) : putih(0));
        BalapUI::Taruh(*g, {0.5f, 0}, {0, 0}, {420, k == a ? 10.0f : 0.0f}, {0.5f, 0});
        g->getComponent<Image>()->setRaycastTarget(false);
    }

    GameObject* x = BalapUI::Kotak("Tutup", kt, putih(0.08f), _sp);
    BalapUI::Taruh(*x, {1, 1}, {-24, -24}, {120, 120}, {1, 1});
    tombol(*x, batal);
    Teks(&x->transform(), "X", 56, Color::white(), true);
    Log::info("[BalapKesulitan] tanya, terakhir " + std::string(BalapRekor::NAMA_KESULITAN[size_t(a)]));
}

}  // namespace zup::game
