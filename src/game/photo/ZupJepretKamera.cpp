/*
 * Turns one shutter press into an HD photo of the orbited bike and keeps the screen covered while
 * it renders. Jepret creates a persistent object on the first accepted press, builds the canvas
 * and starts Jalan, which awaits ZupJepretHD and passes the picture to the result view. _sibuk
 * holds from the press until the picture is shown or the shutter closes, and both the render's
 * lanjut question and update read it. Tutup is the common way out: it ends a render under way and
 * hides the canvas, which stays built for the next press.
 */
#include "game/photo/ZupJepretKamera.h"

#include <cmath>

#include "game/photo/QalFontFoto.h"
#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupFotoHasil.h"
#include "game/photo/ZupJepretHD.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Ref<ZupJepretKamera> instance;

// With no hook wired this returns an empty FreeCam, whose ada is false, so Boleh refuses and no
// press gets through.
ZupJepretKamera::FreeCam lihat() {
    return ZupJepretKamera::LihatFreeCam ? ZupJepretKamera::LihatFreeCam() : ZupJepretKamera::FreeCam{};
}

Text* teks(RectTransform& parent, const std::shared_ptr<Font>& font, Vector2 min, Vector2 max, float ukuran,
           const Color& warna, const std::string& isi) {
    RectTransform* kotak = ZupFotoAlat::Anak(parent, "Kotak");
    kotak->setAnchors(min, max);
    kotak->setOffsetMin(Vector2(0, 0));
    kotak->setOffsetMax(Vector2(0, 0));
    Text* t = ZupFotoAlat::Teks("Teks", *kotak, font);
    auto* r = ZupFotoAlat::Rect(*t);
    ZupFotoAlat::Penuh(*r);
    r->setOffsetMin(Vector2(8, 4));
    r->setOffsetMax(Vector2(-8, -4));
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setRaycastTarget(false);
    t->setText(isi);
    ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(ukuran));
    return t;
}

}  // namespace

ZupJepretKamera* ZupJepretKamera::Instance() { return instance.get(); }

bool ZupJepretKamera::Boleh() {
    const FreeCam f = lihat();
    return f.ada && f.aktif && f.cam && f.motor;
}

bool ZupJepretKamera::Sibuk() {
    ZupJepretKamera* k = instance.get();
    return k && k->_sibuk;
}

// Rounds halves to even through Bulat: 1 of 8 samples is 12.5 and shows 12%, 3 of 8 is 37.5 and
// shows 38%.
std::string ZupJepretKamera::TeksProgres(float f) {
    return ZupBahasa::T("MERENDER FOTO HD...") + "  " + std::to_string(ZupJepretHD::Bulat(f * 100.0)) + "%";
}

void ZupJepretKamera::Jepret() {
    // Sibuk covers this shutter's own run; Lagi also refuses while another caller's render is
    // going, since Render would then deliver no picture.
    if (!Boleh() || Sibuk() || ZupJepretHD::Lagi()) return;
    ZupJepretKamera* k = instance.get();
    if (!k) {
        GameObject* go = GameObject::create("ZupJepretKamera (otomatis)");
        dontDestroyOnLoad(go);
        k = go->addComponent<ZupJepretKamera>();
        instance = k;
        Ref<ZupJepretKamera> self = k;
        k->_kaitScene = SceneManager::sceneLoaded().add([self](Scene, LoadSceneMode mode) {
            // The listener holds a Ref rather than k, because the object may be gone when a scene
            // loads. Additive loads leave the photo open.
            if (ZupJepretKamera* j = self.get(); j && mode == LoadSceneMode::Single) j->Tutup();
        });
    }
    if (!k->_cv) k->BikinUI();
    k->_ko = k->startRoutine(k->Jalan());
}

void ZupJepretKamera::BikinUI() {
    std::shared_ptr<Font> font;
    if (auto f = QalFontFoto::Muat()) font = f->judul;
    if (!font) font = Font::defaultFont();
    RectTransform* root = RectTransform::create("UIJepretKamera", &transform());
    Canvas* cv = root->gameObject().addComponent<Canvas>();
    cv->setRenderMode(RenderMode::ScreenSpaceOverlay);
    cv->setSortingOrder(4993);
    CanvasScaler* sc = root->gameObject().addComponent<CanvasScaler>();
    sc->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    sc->setReferenceResolution(Vector2(1920, 1080));
    sc->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    sc->setMatchWidthOrHeight(1);
    root->gameObject().addComponent<GraphicRaycaster>();
    _cv = cv;
    RectTransform* panel = ZupFotoAlat::Gambar(*root, "Loading", ZupTemaUI::Latar(Color{0.02f, 0.05f, 0.12f, 1}));
    ZupFotoAlat::Penuh(*panel);
    panel->gameObject().getComponent<Image>()->setRaycastTarget(true);
    _panelLoading = &panel->gameObject();
    _txtLoading = teks(*panel, font, Vector2(0.1f, 0.48f), Vector2(0.9f, 0.6f), 64,
                       ZupTemaUI::Aksen(Color{1, 0.82f, 0.18f, 1}), "");
    teks(*panel, font, Vector2(0.1f, 0.4f), Vector2(0.9f, 0.47f), 34, Color::white(), ZupBahasa::T("Tunggu sebentar ya"));
    // High on the right, clear of the riding controls and the HUD's camera buttons below.
    ZupFotoHasil* h = ZupFotoHasil::Pasang(root->transform(), font, 24, 700);
    h->tutupSendiri = 12;
    _hasilUI = h;
    // Both start hidden; Jalan enables the canvas and then the panel on each press.
    panel->gameObject().setActive(false);
    cv->setEnabled(false);
}

Routine ZupJepretKamera::Jalan() {
    _sibuk = true;
    if (Canvas* c = _cv.get()) c->setEnabled(true);
    if (ZupFotoHasil* h = _hasilUI.get()) h->Sembunyi();
    _hasil.reset();
    if (GameObject* p = _panelLoading.get()) p->setActive(true);
    if (Text* t = _txtLoading.get()) t->setText(ZupBahasa::T("MERENDER FOTO HD..."));
    const FreeCam f = lihat();
    ZupJepretHD::Opsi o;
    Ref<ZupJepretKamera> self = this;
    // Asked before each render step, so leaving the free camera or a Tutup that clears _sibuk ends
    // the render. _sibuk must therefore be true before Render is awaited.
    o.lanjut = [self] {
        ZupJepretKamera* k = self.get();
        const FreeCam fc = lihat();
        return k && fc.ada && fc.aktif && k->_sibuk;
    };
    o.progres = [self](float p) {
        if (ZupJepretKamera* k = self.get())
            if (Text* t = k->_txtLoading.get()) t->setText(TeksProgres(p));
    };
    // The box lives on the heap and is shared with the callback, so the callback never writes into
    // this routine's frame. It stays null when Render delivers nothing, which is how failure is
    // noticed below.
    auto kotak = std::make_shared<std::shared_ptr<Texture2D>>();
    ZupJepretHD::Selesai terima = [kotak](std::shared_ptr<Texture2D> t) { *kotak = std::move(t); };
    co_await ZupJepretHD::Render(Ref<Camera>(f.cam), ZupJepretHD::PusatMotor(f.motor), o, terima);
    // Cleared as soon as the render is over: the Tutup call further down would otherwise stop the
    // very routine it runs in and call Beres for a render that has ended.
    _ko = {};
    if (!*kotak) {
        const FreeCam fc = lihat();
        // The failure text is for a player still in the free camera; one who left gets the canvas
        // closed without the wait. _sibuk stays true meanwhile, so update does not close the
        // message early.
        if (fc.ada && fc.aktif && _sibuk) {
            if (Text* t = _txtLoading.get())
                t->setText(ZupBahasa::T("GAGAL RENDER") + " \xC2\xB7 " + ZupBahasa::T("Coba jepret lagi ya"));
            co_await waitRealtime(1.5f);
        }
        Tutup();
        co_return;
    }
    if (GameObject* p = _panelLoading.get()) p->setActive(false);
    _hasil = *kotak;
    if (ZupFotoHasil* h = _hasilUI.get()) h->TampilFoto(_hasil);
    _sibuk = false;
}

void ZupJepretKamera::update() {
    Canvas* cv = _cv.get();
    ZupFotoHasil* h = _hasilUI.get();
    // While _sibuk is set, Jalan owns the canvas. Without this test the hidden result view would
    // make the last line close the progress panel on its first frame.
    if (!cv || !cv->enabled() || _sibuk || !h) return;
    if (h->AdaPopup() && Input::shared().getKeyDown(KeyCode::Escape)) {
        h->TanganiBack();
        return;
    }
    if (!h->Tampil() || !Boleh()) Tutup();
}

void ZupJepretKamera::Tutup() {
    // _ko is set while a render is awaited. The stopped routine can no longer finish its render,
    // so Beres has to put the raised settings back. Every step tests its handle, so calling Tutup
    // twice is harmless.
    if (_ko) {
        stopRoutine(_ko);
        _ko = {};
        ZupJepretHD::Beres();
    }
    if (ZupFotoHasil* h = _hasilUI.get()) h->Sembunyi();
    _hasil.reset();
    if (GameObject* p = _panelLoading.get()) p->setActive(false);
    if (Canvas* c = _cv.get()) c->setEnabled(false);
    _sibuk = false;
}

ZupFotoHasil* ZupJepretKamera::hasilUI() const { return _hasilUI.get(); }

void ZupJepretKamera::onDestroy() {
    if (_kaitScene) SceneManager::sceneLoaded().remove(_kaitScene);
}

}  // namespace zup::game
