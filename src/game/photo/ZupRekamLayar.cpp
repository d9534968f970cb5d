// The render and result screens of the video studio panel.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "game/camera/cinematic/RekamStudio.h"
#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupPerekam.h"
#include "game/photo/ZupRekamStudio.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupLite.h"
#include "platform/core/GameObject.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }
// Takes channels from 0 to 255: c8(139, 224, 78, 255) gives about (0.55, 0.88, 0.31, 1).
Color c8(int r, int g, int b, int a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Builds the gallery name from local time, as ZUP_ plus eight date digits, an underscore, six time
// digits and .mp4. The stamp counts whole seconds, so two calls within one second return the same
// name.
std::string namaFile() {
    const std::time_t now = std::time(nullptr);
    std::tm lokal{};
    // Fills the local struct, whereas plain localtime hands out a buffer shared by the whole
    // process.
    localtime_r(&now, &lokal);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &lokal);
    return std::string("ZUP_") + buf + ".mp4";
}

// Used both as the gallery album and in the status line after a save, so the user reads the very
// name the video was filed under.
std::string album() { return ZupLite::Aktif() ? "Zup" : "ZUP"; }

// A null element, or one without a RawImage, is skipped. A null tex takes the current picture
// away, which is how a new take starts blank.
void setRaw(RectTransform* rt, std::shared_ptr<UiTexture> tex) {
    if (!rt) return;
    if (RawImage* r = rt->gameObject().getComponent<RawImage>()) r->setTexture(std::move(tex));
}

}  // namespace

// Builds the render layer and the result layer once and leaves both switched off. MulaiRender and
// BukaHasil later fill them through the fields stored here.
void ZupRekamStudio::BikinLayar(Transform& akar) {
    Ref<RekamStudio> cr = _cine;
    Ref<ZupRekamStudio> self = this;
    RectTransform* lr = Gambar(akar, "LayarRender", Color{0.03f, 0.035f, 0.045f, 1});
    Penuh(*lr);
    // The full-screen image takes the touches that miss BATAL, so they don't reach the controls
    // underneath.
    lr->gameObject().getComponent<Image>()->setRaycastTarget(true);
    RectTransform* g = Anak(lr->transform(), "Gbr");
    // Both anchors share one point, so sizeDelta is the real size; PasGambar relies on that.
    g->setAnchors(Vector2(0.5f, 0.58f), Vector2(0.5f, 0.58f));
    g->setPivot(Vector2(0.5f, 0.5f));
    g->gameObject().addComponent<RawImage>()->setRaycastTarget(false);
    _gbrRender = g;
    RectTransform* pt = Anak(lr->transform(), "Progres");
    Taruh(*pt, Vector2(0.5f, 0), {0, 150}, {800, 54});
    _txtRender = Teks(pt->transform(), T("MEREKAM VIDEO") + "  0%", 40, Color{1, 1, 1, 1});
    RectTransform* bar = Gambar(lr->transform(), "Bar", Color{1, 1, 1, 0.15f});
    Taruh(*bar, Vector2(0.5f, 0), {0, 120}, {800, 14});
    RectTransform* isi = Gambar(bar->transform(), "Isi", c8(139, 224, 78, 255));
    // Zero width at the left edge. Langkah moves the right anchor to the progress, so 0.4 fills
    // 320 of the bar's 800 units.
    isi->setAnchors(Vector2(0, 0), Vector2(0, 1));
    isi->setOffsetMin(Vector2(0, 0));
    isi->setOffsetMax(Vector2(0, 0));
    _barRender = isi;
    RectTransform* tunggu = Anak(lr->transform(), "Tunggu");
    Taruh(*tunggu, Vector2(0.5f, 0), {0, 70}, {900, 40});
    Teks(tunggu->transform(), T("Tunggu bentar ya, video lagi dibikin biar mulus"), 26, Color{1, 1, 1, 0.6f});
    // The tap just asks the studio to cancel; the layer itself is hidden in SelesaiRender.
    Image* batal = Tombol(lr->transform(), "BatalRender", c8(198, 47, 47, 255), T("BATAL"), 34, [cr] {
        if (RekamStudio* r = cr.get()) r->RekamBatalRender();
    });
    Taruh(*ZupFotoAlat::Rect(*batal), Vector2(1, 0), {-40, 40}, {180, 90});
    lr->gameObject().setActive(false);
    _layarRender = lr;

    RectTransform* lh = Gambar(akar, "LayarHasil", Color{0.03f, 0.035f, 0.045f, 0.96f});
    Penuh(*lh);
    lh->gameObject().getComponent<Image>()->setRaycastTarget(true);
    RectTransform* v = Anak(lh->transform(), "Video");
    // A starting place: BukaHasil moves the anchors to the left edge once the size of the take is
    // known.
    v->setAnchors(Vector2(0.36f, 0.5f), Vector2(0.36f, 0.5f));
    v->setPivot(Vector2(0.5f, 0.5f));
    v->gameObject().addComponent<RawImage>()->setRaycastTarget(false);
    _gbrHasil = v;
    RectTransform* kolom = Anak(lh->transform(), "Kolom");
    // TempatVideoHasil repeats this 0.7 and LebarKolomHasil to find the room left of the column,
    // so a change here has to be made there too.
    kolom->setAnchors(Vector2(0.7f, 0.5f), Vector2(0.7f, 0.5f));
    kolom->setPivot(Vector2(0.5f, 0.5f));
    kolom->setSizeDelta(Vector2(LebarKolomHasil, 560));
    Transform& k = kolom->transform();
    // Rows hang from the column's top-left corner with y counted upwards, so the info row at -74
    // starts 4 units under the 70-unit title.
    auto baris = [&](const char* nama, float y, float h) {
        RectTransform* r = Anak(k, nama);
        Taruh(*r, Vector2(0, 1), {0, y}, {520, h});
        return r;
    };
    Teks(baris("Judul", 0, 70)->transform(), T("Video siap"), 54, Color{1, 1, 1, 1}, 0);
    _txtHasilInfo = Teks(baris("Info", -74, 40)->transform(), "", 30, Color{1, 1, 1, 0.6f}, 0);
    // SIMPAN and BAGIKAN share AksiSimpan; the flag says whether the share sheet follows the save.
    Image* simpan = Tombol(k, "Simpan", c8(79, 168, 42, 242), T("SIMPAN KE GALERI"), 38, [self] {
        if (ZupRekamStudio* s = self.get()) s->AksiSimpan(false);
    });
    Taruh(*ZupFotoAlat::Rect(*simpan), Vector2(0, 1), {0, -140}, {520, 110});
    Warnai(simpan, true);
    Image* bagi = Tombol(k, "Bagikan", c8(27, 30, 35, 200), T("BAGIKAN"), 36, [self] {
        if (ZupRekamStudio* s = self.get()) s->AksiSimpan(true);
    });
    Taruh(*ZupFotoAlat::Rect(*bagi), Vector2(0, 1), {0, -266}, {520, 96});
    // Closes the result and uncovers the controls; no new take is started here.
    Image* ulang = Tombol(k, "Ulang", c8(27, 30, 35, 200), T("REKAM ULANG"), 36, [self] {
        if (ZupRekamStudio* s = self.get()) s->TutupHasil();
    });
    Taruh(*ZupFotoAlat::Rect(*ulang), Vector2(0, 1), {0, -378}, {520, 96});
    Text* st = Teks(baris("Status", -490, 90)->transform(), "", 28, Color{1, 1, 1, 1}, 0);
    // Teks makes one-line labels that shrink to fit. This one keeps size 28 and wraps instead, and
    // needs rich text for the colour tag SelesaiSimpan writes.
    st->setWordWrapping(true);
    st->setRichText(true);
    st->setAutoSize(false);
    _txtHasilStatus = st;
    lh->gameObject().setActive(false);
    _layarHasil = lh;
}

// Fits a picture into a share of the parent's height and 55% of its width, whichever is tighter.
// In 1920x1080 with share 0.82, a 1920x1080 take gets min(0.82, 0.55), so 1056x594; a 1080x1920
// take is bound by height at about 498x886.
Vector2 ZupRekamStudio::PasUkuran(Vector2 induk, int w, int h, float share) {
    // A size of 0 is raised to 1, which keeps the divisions below defined.
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    const float skala = std::min(induk.y * share / fh, induk.x * 0.55f / fw);
    return Vector2(skala * fw, skala * fh);
}

// Returns the video's centre, measured from the parent's left edge, and its size. The wish is a
// centre at 36% of the width; if either side would leave the room between kiri and kanan, the
// picture is first shrunk, then shifted.
ZupRekamStudio::TempatVideo ZupRekamStudio::TempatVideoHasil(Vector2 induk, Vector2 ukuran) {
    // A wide take at its height share would reach under the column: it gets the room left of it.
    const float kiri = CelahHasil, kanan = induk.x * 0.7f - LebarKolomHasil / 2 - CelahHasil;
    TempatVideo t{induk.x * 0.36f, ukuran};
    if (t.x - ukuran.x / 2 >= kiri && t.x + ukuran.x / 2 <= kanan) return t;
    const float ruang = std::max(kanan - kiri, 1.0f);
    // One factor for both sides keeps the proportions: 1000x594 in a room of 800 becomes 800x475.
    if (ukuran.x > ruang) t.ukuran = ukuran * (ruang / ukuran.x);
    // Has to follow the shrinking: std::clamp needs its lower bound not to exceed the upper one,
    // which holds when the picture is no wider than the room.
    t.x = std::clamp(t.x, kiri + t.ukuran.x / 2, kanan - t.ukuran.x / 2);
    return t;
}

// Sizes the element against its parent's current rect, or against 1920x1080, the canvas's
// reference resolution, when there is no parent rect to ask.
void ZupRekamStudio::PasGambar(RectTransform& rt, int w, int h, float share) {
    const RectTransform* induk = rt.transform().parent() ? rt.transform().parent()->gameObject().getComponent<RectTransform>() : nullptr;
    rt.setSizeDelta(PasUkuran(induk ? induk->rect().size() : Vector2(1920, 1080), w, h, share));
}

std::string ZupRekamStudio::InfoHasil(float detik, int w, int h) {
    // nearbyint sends halves to the even number in the default rounding mode, so 12.5 seconds
    // reads 12. The escaped bytes are UTF-8 for the middle dot and the multiplication sign.
    return std::to_string(static_cast<int>(std::nearbyint(detik))) + " " + T("dtk") + " \xC2\xB7 " + std::to_string(w) + "\xC3\x97" +
           std::to_string(h);
}

// Resets everything the render layer shows, so nothing of an earlier take is seen. From here
// Langkah moves the bar and asks SegarkanLive for pictures until SelesaiRender closes the layer.
void ZupRekamStudio::MulaiRender(const std::shared_ptr<RenderTexture>& rt) {
    TutupMenu();
    if (RectTransform* l = _layarRender.get()) l->gameObject().setActive(true);
    // Shared ownership keeps the source picture alive for SegarkanLive; SelesaiRender lets it go.
    _rtSumber = rt;
    if (RectTransform* g = _gbrRender.get(); g && rt) PasGambar(*g, rt->width(), rt->height(), 0.7f);
    setRaw(_gbrRender.get(), nullptr);
    if (RectTransform* b = _barRender.get()) b->setAnchors(Vector2(0, 0), Vector2(0, 1));
    // Matches the 0% text below. Langkah acts on a changed percentage, so the first live picture
    // comes with a later multiple of 5, not at 0.
    _persenTadi = 0;
    if (Text* t = _txtRender.get()) t->setText(T("MEREKAM VIDEO") + "  0%");
}

// Shrinks the current frame on the GPU, then reads the small copy back for the UI. A 1920x1080
// source gives 480x270, a sixteenth of the pixels.
void ZupRekamStudio::SegarkanLive() {
    RenderDevice* d = RenderSystem::device();
    if (!d || !_rtSumber) return;
    // A quarter-size copy: reading the whole frame back would slow the take.
    const int w = std::max(1, _rtSumber->width() / 4), h = std::max(1, _rtSumber->height() / 4);
    // The target is kept between calls and remade when the take's size changes.
    if (!_rtKecil || _rtKecil->width() != w || _rtKecil->height() != h) {
        _rtKecil = std::make_shared<RenderTexture>(w, h, 0);
        _rtKecil->setName("ZupRekamLive");
    }
    // If the blit fails, the previous picture stays up.
    if (d->blit(_rtSumber.get(), _rtKecil.get())) setRaw(_gbrRender.get(), SalinTekstur(_rtKecil.get()));
}

// Keeps a half-size copy of a frame as the still for the result screen. SelesaiRender doubles its
// size again to get the video's dimensions, which is exact for even widths and heights.
void ZupRekamStudio::SimpanPoster(const std::shared_ptr<RenderTexture>& rt) {
    RenderDevice* d = RenderSystem::device();
    if (!rt) return;
    const int w = rt->width() / 2, h = rt->height() / 2;
    if (!_poster || _poster->width() != w || _poster->height() != h) {
        _poster = std::make_shared<RenderTexture>(std::max(1, w), std::max(1, h), 0);
        _poster->setName("ZupRekamPoster");
    }
    if (d) d->blit(rt.get(), _poster.get());
}

// Ends a take, whatever its outcome: the layer closes and the source is released first, then
// success opens the result and a failure shows a toast.
void ZupRekamStudio::SelesaiRender(const std::string* jalur, bool jadi, const std::string& galat) {
    if (RectTransform* l = _layarRender.get()) l->gameObject().setActive(false);
    setRaw(_gbrRender.get(), nullptr);
    _rtSumber.reset();
    Segarkan();
    if (jadi) {
        _jalurHasil = jalur ? *jalur : "";
        // These two belong to the previous take. Left as they were, AksiSimpan would report the
        // new video as already saved and share the old one.
        _jalurGaleri.clear();
        _tersimpan = false;
        _ukHasilW = _poster ? _poster->width() * 2 : 0;
        _ukHasilH = _poster ? _poster->height() * 2 : 0;
        const RekamStudio* c = _cine.get();
        _durHasil = c ? c->RekamTotal() : 0;
        BukaHasil();
    } else if (!galat.empty() && galat != "dibatalin") {
        // An empty galat, or the cancel text "dibatalin", doesn't get here: the layer just closes
        // without a toast.
        TampilGagal(galat);
    }
}

void ZupRekamStudio::TampilGagal(const std::string& galat) {
    Kabar(T("GAGAL REKAM") + (galat.empty() ? "" : " \xC2\xB7 " + galat));
}

// Fits the picture, moves it clear of the column and shows the poster at once. The poster stands
// in until SalinVideo has a played frame, and remains if the video can't be played.
void ZupRekamStudio::BukaHasil() {
    if (RectTransform* l = _layarHasil.get()) l->gameObject().setActive(true);
    if (Text* t = _txtHasilInfo.get()) t->setText(InfoHasil(_durHasil, _ukHasilW, _ukHasilH));
    if (Text* t = _txtHasilStatus.get()) t->setText("");
    if (RectTransform* g = _gbrHasil.get()) {
        PasGambar(*g, std::max(_ukHasilW, 1), std::max(_ukHasilH, 1), 0.82f);
        const RectTransform* induk = g->transform().parent() ? g->transform().parent()->gameObject().getComponent<RectTransform>() : nullptr;
        const TempatVideo t = TempatVideoHasil(induk ? induk->rect().size() : Vector2(1920, 1080), g->sizeDelta());
        // TempatVideoHasil counts x from the parent's left edge, so the anchors must sit there
        // before the position is set.
        g->setAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
        g->setAnchoredPosition(Vector2(t.x, 0));
        g->setSizeDelta(t.ukuran);
        setRaw(g, _poster ? SalinTekstur(_poster.get()) : nullptr);
    }
    PutarVideo(_ukHasilW, _ukHasilH);
}

// Plays the finished file, muted and looping, into _rtVideo. The player is created on first use
// and kept for later takes; playback starts in prepareCompleted, and SalinVideo then carries the
// frames to the screen.
void ZupRekamStudio::PutarVideo(int w, int h) {
    // Shuts SalinVideo off until the new clip is prepared, so a frame left in _rtVideo from the
    // last one isn't shown.
    videoTampil_ = false;
    if (_jalurHasil.empty() || !Files::isFile(_jalurHasil) || !_layarHasil) return;
    if (!_vp) {
        VideoPlayer* vp = _layarHasil->gameObject().addComponent<VideoPlayer>();
        vp->playOnAwake = false;
        vp->audioOutputMode = VideoAudioOutputMode::None;
        vp->isLooping = true;
        vp->skipOnDrop = true;
        vp->errorReceived = [](VideoPlayer&, const std::string& pesan) { Log::warning("[Rekam] putar hasil gagal: " + pesan); };
        Ref<ZupRekamStudio> self = this;
        vp->prepareCompleted = [self](VideoPlayer& p) {
            ZupRekamStudio* s = self.get();
            if (!s) return;
            s->videoTampil_ = true;
            // No frame count equals -1, so the first frame is copied.
            s->_frameVideoTadi = -1;
            p.play();
        };
        _vp = vp;
    }
    // Half size in each direction, as every shown frame is read back: 960x540 for a 1920x1080
    // take.
    const int vw = std::max(1, w / 2), vh = std::max(1, h / 2);
    if (!_rtVideo || _rtVideo->width() != vw || _rtVideo->height() != vh) {
        _rtVideo = std::make_shared<RenderTexture>(vw, vh, 0);
        _rtVideo->setName("ZupRekamPutar");
    }
    // The old clip is stopped before target and url change under the player.
    _vp->stop();
    _vp->targetTexture = _rtVideo;
    _vp->url = "file://" + _jalurHasil;
    _vp->prepare();
}

VideoPlayer* ZupRekamStudio::pemutar() const { return _vp.get(); }

// Called by Langkah each frame; it returns early unless the player has shown a new frame since the
// last copy, so the read-back is paid once per video frame.
void ZupRekamStudio::SalinVideo() {
    VideoPlayer* vp = _vp.get();
    if (!videoTampil_ || !vp || !_rtVideo || vp->framesShown() == _frameVideoTadi) return;
    _frameVideoTadi = vp->framesShown();
    // The UI draws CPU pictures: the played frame is copied over each time it changes.
    auto tex = SalinTekstur(_rtVideo.get());
    if (!tex) return;
    // The same size reuses the texture and swaps its pixels; another size takes the new one.
    if (_texVideo && _texVideo->width() == tex->width() && _texVideo->height() == tex->height()) _texVideo->setPixels(tex->pixels());
    else _texVideo = tex;
    setRaw(_gbrHasil.get(), _texVideo);
}

// Stops playback but keeps the player, the file path and the saved state. Harmless to call with
// the result closed, as Tampil and onDisable do.
void ZupRekamStudio::TutupHasil() {
    if (VideoPlayer* vp = _vp.get()) vp->stop();
    videoTampil_ = false;
    if (RectTransform* l = _layarHasil.get()) l->gameObject().setActive(false);
}

// Saves the take once, then shares it if asked. The path is permission, then saveVideo, then
// SelesaiSimpan; a take already saved skips straight to sharing or to a note.
void ZupRekamStudio::AksiSimpan(bool lanjutBagikan) {
    if (_lagiSimpan) return;
    Text* status = _txtHasilStatus.get();
    if (_tersimpan) {
        if (lanjutBagikan) ZupPerekam::Bagikan(_jalurGaleri, T("Bagikan video"));
        else if (status) status->setText(T("Udah ada di galeri"));
        return;
    }
    if (_jalurHasil.empty() || !Files::isFile(_jalurHasil)) {
        if (status) status->setText(T("File video ilang, rekam ulang"));
        return;
    }
    // Set before the permission is asked, so taps made while the request or the copy runs are
    // ignored. Each answer has to pass through SelesaiSimpan, which clears it.
    _lagiSimpan = true;
    ++simpanDiminta_;
    if (status) status->setText(T("Nyimpen..."));
    const std::string al = album();
    std::weak_ptr<bool> hidup = _hidup;
    Ref<ZupRekamStudio> self = this;
    // Copied for the callbacks: a new take could replace _jalurHasil before they run.
    const std::string sumber = _jalurHasil, nama = namaFile();
    // Our gallery asks for the write permission before the first save; a refusal reads like a failed save.
    Gallery::shared().requestPermission(MediaAccess::Write, MediaType::Video, [hidup, self, al, nama, sumber, lanjutBagikan](GalleryPermission izin) {
        if (hidup.expired() || !self.get()) return;
        if (izin != GalleryPermission::Granted) {
            self->SelesaiSimpan(false, "", al, lanjutBagikan);
            return;
        }
        Gallery::shared().saveVideo(sumber, al, nama, [hidup, self, al, lanjutBagikan](bool ok, const std::string& path) {
            // Checked again, as the panel can be destroyed between the permission and the end of
            // the copy.
            if (hidup.expired() || !self.get()) return;
            self->SelesaiSimpan(ok, path, al, lanjutBagikan);
        });
    });
}

void ZupRekamStudio::SelesaiSimpan(bool ok, const std::string& path, const std::string& al, bool lanjutBagikan) {
    _lagiSimpan = false;
    Text* st = _txtHasilStatus.get();
    if (!ok) {
        if (st) st->setText(T("Gagal nyimpen \xC2\xB7 cek izin galeri"));
        return;
    }
    _tersimpan = true;
    // Without a path from the gallery, sharing falls back to the rendered file.
    _jalurGaleri = path.empty() ? _jalurHasil : path;
    Log::info("[Rekam] tersimpan: " + _jalurGaleri);
    if (st) st->setText("<color=#8BE04E>OK</color>  " + T("Tersimpan di galeri, album") + " " + al);
    if (lanjutBagikan) ZupPerekam::Bagikan(_jalurGaleri, T("Bagikan video"));
}

std::string ZupRekamStudio::teksStatus() const { return _txtHasilStatus ? _txtHasilStatus->text() : ""; }
std::string ZupRekamStudio::teksInfo() const { return _txtHasilInfo ? _txtHasilInfo->text() : ""; }
Vector2 ZupRekamStudio::ukuranGbrRender() const { return _gbrRender ? _gbrRender->sizeDelta() : Vector2(0, 0); }
Vector2 ZupRekamStudio::ukuranGbrHasil() const { return _gbrHasil ? _gbrHasil->sizeDelta() : Vector2(0, 0); }

void ZupRekamStudio::onDestroy() {
    *_hidup = false;
    // Expires the weak_ptr held by the save callbacks, so a late answer returns before it touches
    // the panel.
    _hidup.reset();
    _poster.reset();
    _rtVideo.reset();
    _rtKecil.reset();
    _rtSumber.reset();
}

}  // namespace zup::game
