/*
 * Shows a fresh photo as a thumbnail, saves it to the gallery and offers sharing, a full view and
 * setting it as wallpaper. Pasang builds the hidden panel once; TampilFoto then fills it, encodes
 * the JPEG, starts the fly-in and begins the save. The JPEG bytes in _jpg feed both the save and
 * the wallpaper call, while sharing needs _jalur, the path the save returns. Progress goes through
 * one toast. Permission, save and wallpaper replies arrive later, so they look the panel up again
 * before touching it.
 */
#include "game/photo/ZupFotoHasil.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "game/photo/ZupFotoAlat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/NativeHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "game/shell/ShellUi.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Color c32(Color32 c) { return Color::fromColor32(c); }

// The current activity through the engine's player class, as on the phone.
JavaRef aktivitas(AndroidBridge& br) {
    const JavaResult r = br.getStatic(AndroidBridge::kPlayerClass, "currentActivity");
    // A result that holds no Java object yields an empty reference, so callers test it before
    // disposing.
    const JavaRef* a = r.as<JavaRef>();
    return a ? *a : nullptr;
}

pixel::Image keGambar(const Texture2D& t) {
    pixel::Image img;
    img.width = t.width();
    img.height = t.height();
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    const std::vector<Color32> px = t.getPixels32();
    for (int y = 0; y < img.height; ++y)  // texture rows run bottom-up, files top-down
        for (int x = 0; x < img.width; ++x) {
            // In an image 4 rows high, file row 0 reads texture row 3 and file row 3 reads texture
            // row 0.
            const Color32& c = px[static_cast<size_t>(img.height - 1 - y) * img.width + x];
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // JPEG has no transparency, so the texture's alpha is dropped.
            p[3] = 255;
        }
    return img;
}

// Spans a fraction of the parent, given as two corners between 0 and 1, with no margin; the layout
// therefore scales with the parent.
void isiJangkar(RectTransform& r, Vector2 min, Vector2 max) {
    r.setAnchors(min, max);
    r.setOffsetMin(Vector2(0, 0));
    r.setOffsetMax(Vector2(0, 0));
}

Text* label(RectTransform& parent, const std::shared_ptr<Font>& font, const std::string& isi, float ukuran,
            const Color& warna) {
    Text* t = ZupFotoAlat::Teks("Teks", parent, font);
    auto* r = ZupFotoAlat::Rect(*t);
    ZupFotoAlat::Penuh(*r);
    r->setOffsetMin(Vector2(8, 4));
    r->setOffsetMax(Vector2(-8, -4));
    t->setText(isi);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    // The text shrinks to fit its box, from ukuran down to the minimum, which the button builder
    // raises afterwards.
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

Color ZupFotoHasil::Panel() { return ZupTemaUI::Panel(c32(Color32{27, 30, 35, 230})); }
Color ZupFotoHasil::Kartu() { return ZupTemaUI::Kartu(c32(Color32{42, 49, 58, 255})); }

ZupFotoHasil* ZupFotoHasil::Pasang(Transform& parent, std::shared_ptr<Font> font, float kananX, float bawahY) {
    RectTransform* r = RectTransform::create("ZupFotoHasil_", &parent);
    ZupFotoAlat::Penuh(*r);
    auto* h = r->gameObject().addComponent<ZupFotoHasil>();
    // The instance id makes the name distinct per panel. It matters because PasangWallpaper hands
    // this name to the Java side as the address for its reply.
    r->gameObject().setName("ZupFotoHasil_" + std::to_string(h->instanceId()));
    h->_font = std::move(font);
    // The font must be stored by now, since bangun passes it to the labels it creates.
    h->bangun(kananX, bawahY);
    return h;
}

// Creates the group, toast, full view and popup as siblings in that order and hides all four at
// the end. The members keep references to the parts that later methods change, and those methods
// test each one before use.
void ZupFotoHasil::bangun(float kananX, float bawahY) {
    Ref<ZupFotoHasil> self = this;
    // Shared builder for the buttons: the caption passed in is both the object's name suffix and
    // the key for translation. The action receives the panel as an argument, and runs only if the
    // panel still exists at the click.
    auto tombol = [this, self](RectTransform& parent, const char* teks, Vector2 min, Vector2 max, Color warna,
                               Color warnaTeks, auto aksi) {
        RectTransform* b = ZupFotoAlat::Gambar(parent, std::string("Tombol_") + teks, warna, ZupFotoAlat::SpZup("kotak_r12"));
        isiJangkar(*b, min, max);
        // Gambar switches touches off, which would leave the button dead.
        b->gameObject().getComponent<Image>()->setRaycastTarget(true);
        b->gameObject().addComponent<Button>()->onClick().addListener([self, aksi] {
            if (ZupFotoHasil* h = self.get()) aksi(*h);
        });
        // Never under 14 px on the smallest screen (two thirds of the reference).
        label(*b, _font, ZupBahasa::T(teks), 36, warnaTeks)->setFontSizeMin(22);
        return b;
    };
    // 1. The thumbnail group.
    RectTransform* g = ZupFotoAlat::Anak(transform(), "Grup");
    ZupFotoAlat::Taruh(*g, Vector2(1, 0), Vector2(-kananX, bawahY), Vector2(300, 330));
    grup = g;
    RectTransform* foto = ZupFotoAlat::Anak(*g, "Foto");
    // Takes the top 70 percent of the group, about 252 by 231 of 300 by 330; the two buttons sit
    // in the bottom 24 percent.
    isiJangkar(*foto, Vector2(0.08f, 0.30f), Vector2(0.92f, 1));
    _cgFoto = foto->gameObject().addComponent<CanvasGroup>();
    _thumbBingkai = foto;
    RectTransform* bingkai = ZupFotoAlat::Gambar(*foto, "Bingkai", Color::white());
    ZupFotoAlat::Penuh(*bingkai);
    bingkai->gameObject().getComponent<Image>()->setRaycastTarget(true);
    // The fitter sits on the white frame and not on the picture, so the frame takes the photo's
    // proportions and its border stays even.
    _thumbFit = bingkai->gameObject().addComponent<AspectRatioFitter>();
    _thumbFit->setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    bingkai->gameObject().addComponent<Button>()->onClick().addListener([self] {
        if (ZupFotoHasil* h = self.get()) h->BukaBesar();
    });
    RectTransform* gb = ZupFotoAlat::Anak(*bingkai, "Gambar");
    ZupFotoAlat::Penuh(*gb);
    // Leaves 6 px of the white frame visible around the picture.
    gb->setOffsetMin(Vector2(6, 6));
    gb->setOffsetMax(Vector2(-6, -6));
    _thumb = gb->gameObject().addComponent<RawImage>();
    _thumb->setRaycastTarget(false);
    tombol(*g, "BAGIKAN", Vector2(0, 0), Vector2(0.49f, 0.24f), c32(Biru), Color::white(),
           [](ZupFotoHasil& h) { h.Bagikan(); });
    tombol(*g, "WALLPAPER", Vector2(0.51f, 0), Vector2(1, 0.24f), c32(Hijau), c32(HijauGelap),
           [](ZupFotoHasil& h) { h.BukaPopup(); });
    // 2. The toast.
    RectTransform* k = ZupFotoAlat::Gambar(transform(), "Kabar", c32(Hijau), ZupFotoAlat::SpZup("kotak_r12"));
    ZupFotoAlat::Taruh(*k, Vector2(0.5f, 1), Vector2(0, -140), Vector2(560, 76));
    _toast = k;
    _txtToast = label(*k, _font, "", 38, c32(HijauGelap));
    // 3. The full view.
    RectTransform* bs = ZupFotoAlat::Gambar(transform(), "FotoBesar", Color{0, 0, 0, 0.94f});
    ZupFotoAlat::Penuh(*bs);
    // The dark backdrop takes the touches, so that nothing behind the full view reacts.
    bs->gameObject().getComponent<Image>()->setRaycastTarget(true);
    _besar = &bs->gameObject();
    RectTransform* area = ZupFotoAlat::Anak(*bs, "Area");
    // Ends at 17 percent from the bottom, above the buttons, which reach up to 13 percent.
    isiJangkar(*area, Vector2(0.04f, 0.17f), Vector2(0.96f, 0.97f));
    RectTransform* gbb = ZupFotoAlat::Anak(*area, "Gambar");
    ZupFotoAlat::Penuh(*gbb);
    _gbrBesar = gbb->gameObject().addComponent<RawImage>();
    _gbrBesar->setRaycastTarget(false);
    _fitBesar = gbb->gameObject().addComponent<AspectRatioFitter>();
    _fitBesar->setAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    tombol(*bs, "BAGIKAN", Vector2(0.14f, 0.03f), Vector2(0.38f, 0.13f), c32(Biru), Color::white(),
           [](ZupFotoHasil& h) { h.Bagikan(); });
    tombol(*bs, "WALLPAPER", Vector2(0.40f, 0.03f), Vector2(0.64f, 0.13f), c32(Hijau), c32(HijauGelap),
           [](ZupFotoHasil& h) { h.BukaPopup(); });
    tombol(*bs, "KEMBALI", Vector2(0.66f, 0.03f), Vector2(0.86f, 0.13f), Kartu(), Color::white(), [](ZupFotoHasil& h) {
        if (GameObject* b = h._besar.get()) b->setActive(false);
    });
    // 4. The wallpaper popup.
    RectTransform* pp = ZupFotoAlat::Gambar(transform(), "PopupWallpaper", Color{0, 0, 0, 0.6f});
    ZupFotoAlat::Penuh(*pp);
    pp->gameObject().getComponent<Image>()->setRaycastTarget(true);
    _popup = &pp->gameObject();
    RectTransform* kotak = ZupFotoAlat::Gambar(*pp, "Kotak", Panel(), ZupFotoAlat::SpZup("kotak_r12"));
    ZupFotoAlat::Taruh(*kotak, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(620, 640));
    // Touches on the box itself stop here as well, between the buttons.
    kotak->gameObject().getComponent<Image>()->setRaycastTarget(true);
    RectTransform* garis = ZupFotoAlat::Gambar(*kotak, "Garis", c32(Hijau), ZupFotoAlat::SpZup("garis_r12_w2"));
    ZupFotoAlat::Penuh(*garis);
    RectTransform* judul = ZupFotoAlat::Anak(*kotak, "Judul");
    isiJangkar(*judul, Vector2(0.05f, 0.83f), Vector2(0.95f, 0.96f));
    label(*judul, _font, ZupBahasa::T("PASANG JADI WALLPAPER"), 40, Color::white());
    // The target is a bit set: 1 for the home screen, 2 for the lock screen, and 3, which is 1 |
    // 2, for both.
    tombol(*kotak, "LAYAR UTAMA", Vector2(0.07f, 0.63f), Vector2(0.93f, 0.79f), Kartu(), Color::white(),
           [](ZupFotoHasil& h) { h.PasangWallpaper(1); });
    tombol(*kotak, "LAYAR KUNCI", Vector2(0.07f, 0.44f), Vector2(0.93f, 0.60f), Kartu(), Color::white(),
           [](ZupFotoHasil& h) { h.PasangWallpaper(2); });
    tombol(*kotak, "DUA-DUANYA", Vector2(0.07f, 0.25f), Vector2(0.93f, 0.41f), c32(Hijau), c32(HijauGelap),
           [](ZupFotoHasil& h) { h.PasangWallpaper(3); });
    tombol(*kotak, "BATAL", Vector2(0.30f, 0.05f), Vector2(0.70f, 0.19f), Color{1, 1, 1, 0.08f}, Color{1, 1, 1, 0.75f},
           [](ZupFotoHasil& h) {
               if (GameObject* p = h._popup.get()) p->setActive(false);
           });
    g->gameObject().setActive(false);
    k->gameObject().setActive(false);
    bs->gameObject().setActive(false);
    pp->gameObject().setActive(false);
}

RectTransform* ZupFotoHasil::Grup() const { return grup.get(); }
const RawImage* ZupFotoHasil::thumb() const { return _thumb.get(); }

// The toast's text while it shows, else empty; the label keeps its old text after hiding, so the
// active flag decides.
std::string ZupFotoHasil::kabar() const {
    const RectTransform* t = _toast.get();
    const Text* x = _txtToast.get();
    return t && x && t->gameObject().activeSelf() ? x->text() : std::string();
}

// Replaces the current photo, and a null one changes nothing. The old path is dropped at once so
// that Bagikan can't share the previous picture, and the bytes are encoded before Simpen needs
// them.
void ZupFotoHasil::TampilFoto(std::shared_ptr<Texture2D> foto) {
    if (!foto) return;
    _foto = std::move(foto);
    _jalur.clear();
    // A failed encoding leaves the bytes empty, and then saving, sharing and wallpaper return
    // without doing anything; the photo is still shown.
    _jpg = ImageCodec::encodeJpeg(keGambar(*_foto), 95).value_or(std::string());
    auto gambarUi = ui::teksturLayar(*_foto, "ZupFotoHasil");
    // Width over height, so 1920 by 1080 gives about 1.78; max keeps a zero height from dividing.
    const float aspek = static_cast<float>(_foto->width()) / std::max(_foto->height(), 1);
    if (RawImage* t = _thumb.get()) t->setTexture(gambarUi);
    if (RawImage* t = _gbrBesar.get()) t->setTexture(gambarUi);
    if (AspectRatioFitter* f = _thumbFit.get()) f->setAspectRatio(aspek);
    if (AspectRatioFitter* f = _fitBesar.get()) f->setAspectRatio(aspek);
    if (RectTransform* g = grup.get()) g->gameObject().setActive(true);
    // Restarts the idle time that update measures.
    _sentuhTerakhir = Time::unscaledTime();
    // Two fly-ins at once would both write the scale and angle of the same frame.
    if (_koTerbang) stopRoutine(_koTerbang);
    _koTerbang = startRoutine(Terbang());
    Simpen();
}

// Shrinks the thumbnail from 2.2 times its size to 1 while it tilts to 6 degrees and fades in,
// over 0.35 seconds of unscaled time, so that a paused game doesn't hold it up.
Routine ZupFotoHasil::Terbang() {
    RectTransform* b = _thumbBingkai.get();
    CanvasGroup* cg = _cgFoto.get();
    if (!b) co_return;
    b->transform().setLocalScale(Vector3(2.2f, 2.2f, 1));
    b->transform().setLocalEulerAngles(Vector3(0, 0, 0));
    if (cg) cg->setAlpha(0);
    float t = 0;
    while (true) {
        co_await nextFrame();
        // Fetched again after each wait, because the objects may have been destroyed in between.
        b = _thumbBingkai.get();
        cg = _cgFoto.get();
        if (!b) co_return;
        t += Time::unscaledDeltaTime() / 0.35f;
        if (t >= 1) break;
        // Eases out, fast first and slow at the end. At t = 0.5, e is 0.75, which gives scale 1.3
        // and an angle of 4.5 degrees.
        const float e = 1 - (1 - t) * (1 - t);
        const float s = 2.2f - 1.2f * e;
        b->transform().setLocalScale(Vector3(s, s, 1));
        b->transform().setLocalEulerAngles(Vector3(0, 0, 6 * e));
        // Fully opaque after a third of the flight.
        if (cg) cg->setAlpha(std::clamp(3 * t, 0.0f, 1.0f));
    }
    // The loop leaves at t >= 1 without drawing that step, so the end values are set exactly here.
    b->transform().setLocalScale(Vector3(1, 1, 1));
    b->transform().setLocalEulerAngles(Vector3(0, 0, 6));
    if (cg) cg->setAlpha(1);
}

// Asks for permission, then writes the JPEG to the album, both through callbacks. _nyimpen is true
// from here until a denial or a save reply, and Bagikan waits on it.
void ZupFotoHasil::Simpen() {
    if (_jpg.empty()) return;
    _nyimpen = true;
    Kabar(ZupBahasa::T("NYIMPEN..."), false);
    Ref<ZupFotoHasil> self = this;
    const std::string nama = NamaBerkas(std::chrono::system_clock::now());
    // One copy, shared by the callbacks, so it outlives a change of _jpg. Its address also
    // identifies this save: _jpg0 points to the newest one.
    auto bytes = std::make_shared<const std::string>(_jpg);
    _jpg0 = bytes;
    Gallery::shared().requestPermission(MediaAccess::Write, MediaType::Image, [self, nama, bytes](GalleryPermission p) {
        ZupFotoHasil* h = self.get();
        if (!h) return;
        if (p != GalleryPermission::Granted) {
            h->_nyimpen = false;
            h->Kabar(ZupBahasa::T("IZIN DITOLAK"), true);
            return;
        }
        Gallery::shared().saveImage(*bytes, ALBUM, nama, [self, bytes](bool ok, const std::string& path) {
            ZupFotoHasil* h = self.get();
            if (!h) return;
            h->_nyimpen = false;
            // A reply for an older photo changes nothing else.
            if (h->_jpg0 != bytes) return;
            if (ok) {
                // The stored path is what allows sharing; after a failure it stays empty and the
                // next tap on share saves again.
                h->_jalur = path;
                Log::info("[Foto] tersimpan: " + path);
            } else {
                h->_jalur.clear();
            }
            h->Kabar(ZupBahasa::T(ok ? "TERSIMPAN DI GALERI" : "GAGAL NYIMPEN"), true);
        });
    });
}

// Shows a message, replacing the one before. With sembunyi it hides itself after 2.2 seconds;
// without, it stays until another message or Sembunyi, which suits work still in progress.
void ZupFotoHasil::Kabar(const std::string& teks, bool sembunyi) {
    if (Text* t = _txtToast.get()) t->setText(teks);
    if (RectTransform* k = _toast.get()) k->gameObject().setActive(true);
    // Otherwise the timer of an earlier message would hide this one too soon.
    if (_koToast) stopRoutine(_koToast);
    _koToast = {};
    if (sembunyi) _koToast = startRoutine(SembunyiKabar());
}

Routine ZupFotoHasil::SembunyiKabar() {
    // Real time, so the toast also goes away while game time stands still.
    co_await waitRealtime(2.2f);
    if (RectTransform* k = _toast.get()) k->gameObject().setActive(false);
    _koToast = {};
}

// Shares the saved file by its path, so a save must have succeeded first. While one is running it
// asks the user to wait.
void ZupFotoHasil::Bagikan() {
    if (_jpg.empty()) return;
    if (_nyimpen) {
        Kabar(ZupBahasa::T("TUNGGU, LAGI NYIMPEN..."), true);
        return;
    }
    if (_jalur.empty()) {
        // No file yet, so this tap tries the save again; sharing takes another tap once that is
        // done.
        Simpen();
        return;
    }
    AndroidBridge& br = AndroidBridge::shared();
    NativeHelpers::shared();
    JavaRef act = aktivitas(br);
    const JavaResult r =
        br.callStatic(KELAS_NATIVE, "bagikan", {JavaValue(act), JavaValue(_jalur), JavaValue(ZupBahasa::T("Bagikan foto"))});
    // Released before the result is checked, so the failure path gives the Java reference back
    // too.
    if (act) act->dispose();
    if (!r.ok()) {
        Log::warning("[Foto] bagikan gagal: " + r.error);
        Kabar(ZupBahasa::T("GAGAL BAGIKAN"), true);
        return;
    }
    Log::info("[Foto] dibagikan: " + _jalur);
}

void ZupFotoHasil::BukaPopup() {
    if (GameObject* p = _popup.get()) p->setActive(true);
}

void ZupFotoHasil::PasangWallpaper(int target) {
    if (GameObject* p = _popup.get()) p->setActive(false);
    if (_jpg.empty()) return;
    // Stays up until WallpaperSelesai replaces it.
    Kabar(ZupBahasa::T("MASANG WALLPAPER..."), false);
    AndroidBridge& br = AndroidBridge::shared();
    NativeHelpers::shared();
    JavaRef act = aktivitas(br);
    JavaBytes bytes(_jpg.begin(), _jpg.end());
    // Passes the JPEG as bytes, so no saved file is needed. The last two arguments name this
    // object and the method for the answer, which comes in through receiveMessage.
    const JavaResult r = br.callStatic(KELAS_NATIVE, "pasangWallpaper",
                                       {JavaValue(act), JavaValue(std::move(bytes)), JavaValue(std::int64_t{target}),
                                        JavaValue(gameObject().name()), JavaValue(std::string("WallpaperSelesai"))});
    if (act) act->dispose();
    if (!r.ok()) {
        Log::warning("[Foto] wallpaper gagal: " + r.error);
        // Reports the failure itself, as the progress toast would otherwise stay up after a call
        // that didn't go through.
        WallpaperSelesai("0");
    }
}

void ZupFotoHasil::WallpaperSelesai(const std::string& balasan) {
    // Exactly "1" means success; any other reply counts as failure.
    Kabar(ZupBahasa::T(balasan == "1" ? "WALLPAPER TERPASANG" : "GAGAL PASANG WALLPAPER"), true);
}

// Entry point for messages sent to this object by name. The method name must equal the one
// PasangWallpaper passes; others return false as not handled.
bool ZupFotoHasil::receiveMessage(const std::string& method, const std::string& argument) {
    if (method != "WallpaperSelesai") return false;
    WallpaperSelesai(argument);
    return true;
}

std::string ZupFotoHasil::NamaBerkas(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm lokal{};
    // Local time, so the file name agrees with the phone's clock.
    localtime_r(&tt, &lokal);
    char buf[32];
    // With a four-digit year the name has 23 characters, which fits the buffer with its
    // terminator.
    std::strftime(buf, sizeof buf, "ZUP_%Y%m%d_%H%M%S.jpg", &lokal);
    return buf;
}

void ZupFotoHasil::update() {
    // Zero or less turns the automatic closing off.
    if (tutupSendiri <= 0 || !Tampil()) return;
    const Input& in = Input::shared();
    // An open popup or full view counts as use, so the idle time starts when it closes.
    bool sentuh = AdaPopup();
    if (!sentuh && in.touchCount() > 0) {
        // Looks at the first touch only, and it has to lie within the thumbnail group.
        if (RectTransform* g = grup.get()) sentuh = g->containsScreenPoint(in.getTouch(0).position, nullptr);
    }
    if (sentuh) {
        _sentuhTerakhir = Time::unscaledTime();
        return;
    }
    if (Time::unscaledTime() - _sentuhTerakhir > tutupSendiri) Sembunyi();
}

void ZupFotoHasil::BukaBesar() {
    if (!_foto) return;
    if (GameObject* b = _besar.get()) b->setActive(true);
}

// Hides all parts and lets go of the photo, its textures, the bytes and the path, so the share and
// wallpaper actions do nothing until TampilFoto runs again.
void ZupFotoHasil::Sembunyi() {
    if (RectTransform* g = grup.get()) g->gameObject().setActive(false);
    if (GameObject* b = _besar.get()) b->setActive(false);
    if (GameObject* p = _popup.get()) p->setActive(false);
    if (RectTransform* k = _toast.get()) k->gameObject().setActive(false);
    if (RawImage* t = _thumb.get()) t->setTexture(nullptr);
    if (RawImage* t = _gbrBesar.get()) t->setTexture(nullptr);
    _foto.reset();
    _jpg.clear();
    // A save reply that comes after this no longer matches, so it brings up no toast on the closed
    // panel.
    _jpg0.reset();
    _jalur.clear();
}

// Makes the panel invisible and untouchable without deactivating it: Tampil stays true and the
// idle time in update goes on. The group component is added on the first call.
void ZupFotoHasil::Redup(bool redup) {
    if (!_cg) _cg = gameObject().addComponent<CanvasGroup>();
    if (CanvasGroup* c = _cg.get()) {
        c->setAlpha(redup ? 0.0f : 1.0f);
        c->setBlocksRaycasts(!redup);
        c->setInteractable(!redup);
    }
}

// Closes one layer per press, the popup before the full view it may cover. The thumbnail alone
// doesn't consume the press, so false leaves it to the caller.
bool ZupFotoHasil::TanganiBack() {
    if (GameObject* p = _popup.get(); p && p->activeSelf()) {
        p->setActive(false);
        return true;
    }
    if (GameObject* b = _besar.get(); b && b->activeSelf()) {
        b->setActive(false);
        return true;
    }
    return false;
}

bool ZupFotoHasil::AdaPopup() const {
    const GameObject* p = _popup.get();
    const GameObject* b = _besar.get();
    return (p && p->activeSelf()) || (b && b->activeSelf());
}

bool ZupFotoHasil::Tampil() const {
    const RectTransform* g = grup.get();
    return g && g->gameObject().activeSelf();
}

}  // namespace zup::game
