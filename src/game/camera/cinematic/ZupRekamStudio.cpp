/*
 * Builds the record panel in code and keeps it in step with a RekamStudio. Button presses go out
 * to the camera through guarded callbacks, while Segarkan pulls the camera's state back into the
 * labels, slots and thumbnails. A render passes through MulaiRender, the progress text in update
 * and then SelesaiRender, which opens the result box or shows a short notice. The canvas objects
 * are held through Ref and looked up before use, so a call on a part that is gone is skipped.
 */
#include "game/camera/cinematic/ZupRekamStudio.h"

#include <algorithm>
#include <cstdio>

#include "game/camera/cinematic/BantuSinema.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

// A small copy of a render texture the UI can draw.
std::shared_ptr<UiTexture> salinan(const RenderTexture* rt) {
    RenderDevice* d = RenderSystem::device();
    if (!d || !rt) return nullptr;
    auto px = d->readPixels32(rt);
    if (!px) return nullptr;
    std::vector<uint8_t> rgba(px->size() * 4);
    for (size_t i = 0; i < px->size(); ++i) {
        rgba[i * 4] = (*px)[i].r;
        rgba[i * 4 + 1] = (*px)[i].g;
        rgba[i * 4 + 2] = (*px)[i].b;
        // The target's own alpha is dropped, so the copy draws opaque whatever the render left in
        // that channel.
        rgba[i * 4 + 3] = 255;
    }
    return UiTexture::create(rt->width(), rt->height(), std::move(rgba), rt->name());
}

}  // namespace

// The camera has to be stored before bangun runs, because bangun copies cam_ into the button
// callbacks it creates.
ZupRekamStudio* ZupRekamStudio::Bikin(RekamStudio& cam, const std::shared_ptr<Font>& font) {
    GameObject* go = GameObject::create("ZupRekamStudio");
    go->transform().setParent(&cam.transform(), false);
    auto* s = go->addComponent<ZupRekamStudio>();
    s->cam_ = &cam;
    s->font_ = font;
    s->bangun();
    return s;
}

// Lays out everything once, with anchors given as fractions of the parent box. The render and
// result screens are built here too and left inactive, so later calls only switch them on and fill
// in their text. The texts that Segarkan owns start empty.
void ZupRekamStudio::bangun() {
    Canvas* k = PanelSinema::Kanvas(transform(), "KanvasRekam", 335);
    kanvas_ = &k->gameObject();
    Transform& akar = k->transform();
    Ref<RekamStudio> c = cam_;
    // Wraps an action on the camera as a button callback. The camera is looked up at the moment of
    // the press, and a press after it is gone does nothing.
    auto aksi = [c](auto fn) {
        return [c, fn] {
            if (RekamStudio* r = c.get()) fn(*r);
        };
    };
    const Color kartu = PanelSinema::WarnaTombol(), kuning = PanelSinema::WarnaKuning(), gelap = PanelSinema::WarnaGelap();
    const Color teks = PanelSinema::WarnaTeksTombol();
    RectTransform* p = PanelSinema::Kotak(akar, "Panel", Vector2(0.02f, 0.02f), Vector2(0.98f, 0.3f), PanelSinema::WarnaPanel());
    panel_ = &p->gameObject();
    Transform& pt = p->transform();
    auto tombol = [&](const std::string& nama, const std::string& label, std::function<void()> fn, Vector2 a, Vector2 b,
                      Color warna, Color warnaTeks, Text** t = nullptr) {
        Image* img = PanelSinema::Tombol(pt, label, std::move(fn), a, b, warna, warnaTeks, t);
        img->gameObject().setName(nama);
        return img;
    };
    // Top row: the keyframe slots with their thumbnails.
    for (int i = 0; i < RekamStudio::MaksTitikRekam; ++i) {
        // Slots sit 0.0775 apart and are 0.072 wide, which leaves a gap of 0.0055. Slot index 7
        // spans 0.5475 to 0.6195, just short of the add button at 0.63; an index 8 would run into
        // it, so raising MaksTitikRekam means laying out this row again.
        const float x = 0.005f + 0.0775f * static_cast<float>(i);
        Text* t = nullptr;
        // An empty slot can be picked as well, so pilihTitik runs from -1 (nothing picked yet) to
        // MaksTitikRekam - 1 and need not name an existing point.
        Image* slot = tombol("Titik_" + std::to_string(i + 1), "", [this, i] { pilihTitik = i; Segarkan(); },
                             Vector2(x, 0.52f), Vector2(x + 0.072f, 0.97f), kartu, teks, &t);
        GameObject* gambar = GameObject::create("Thumb");
        auto* rt = gambar->addComponent<RectTransform>();
        gambar->transform().setParent(&slot->transform(), false);
        rt->setAnchors(Vector2(0.08f, 0.08f), Vector2(0.92f, 0.92f));
        rt->setOffsetMin(Vector2(0, 0));
        rt->setOffsetMax(Vector2(0, 0));
        auto* raw = gambar->addComponent<RawImage>();
        // The thumbnail covers most of its slot, so it must not take the touch meant for the
        // button beneath it.
        raw->setRaycastTarget(false);
        gambar->setActive(false);
        // The three lists grow together, so one index means the same slot in each; Segarkan walks
        // them side by side and depends on that.
        titik_.emplace_back(&slot->gameObject());
        thumb_.emplace_back(raw);
        titikTeks_.emplace_back(t);
    }
    tombol("BtnTitik", "+ " + T("TITIK"), aksi([](RekamStudio& r) { r.RekamTambahTitik(); }), Vector2(0.63f, 0.52f),
           Vector2(0.75f, 0.97f), kuning, gelap);
    // Captures this rather than the number, so the press acts on the point selected at that time
    // and not on the one selected when the panel was built.
    tombol("BtnGanti", T("GANTI"), aksi([this](RekamStudio& r) { r.RekamGantiTitik(pilihTitik); }), Vector2(0.755f, 0.52f),
           Vector2(0.83f, 0.97f), kartu, teks);
    tombol("BtnHapus", T("HAPUS"), aksi([this](RekamStudio& r) { r.RekamHapusTitik(pilihTitik); }), Vector2(0.835f, 0.52f),
           Vector2(0.91f, 0.97f), kartu, teks);
    tombol("BtnBatal", T("BATAL"), aksi([](RekamStudio& r) { r.RekamBatal(); }), Vector2(0.915f, 0.52f), Vector2(0.995f, 0.97f),
           kartu, teks);
    // Bottom row: length, ratio, styles, rider, preview, record, exit.
    Text* t = nullptr;
    // Steps to the next length on the list. The last entry wraps round to the first, and a current
    // length that is not on the list also goes to the first.
    tombol("BtnDurasi", "", aksi([](RekamStudio& r) {
               const auto& pilihan = RekamStudio::PilihanDurasi;
               auto it = std::find(pilihan.begin(), pilihan.end(), r.RekamDurasi);
               r.RekamSetDurasi(it == pilihan.end() || it + 1 == pilihan.end() ? pilihan[0] : *(it + 1));
           }),
           Vector2(0.005f, 0.03f), Vector2(0.1f, 0.48f), gelap, kuning, &t);
    durasi_ = t;
    // The ratio is 0 or 1, so 1 - ratio flips it; Segarkan labels 0 as 9:16 and the other as 16:9.
    tombol("BtnRasio", "", aksi([](RekamStudio& r) { r.RekamSetRasio(1 - r.RekamRasio); }), Vector2(0.105f, 0.03f),
           Vector2(0.18f, 0.48f), kartu, teks, &t);
    rasio_ = t;
    // The style chips wide enough for "MENDEKAT" at a readable size.
    for (int g = 1; g < 6; ++g) {
        const float x = 0.185f + 0.082f * static_cast<float>(g - 1);
        tombol(std::string("Gaya_") + RekamStudio::NamaGaya[static_cast<size_t>(g)], T(RekamStudio::NamaGaya[static_cast<size_t>(g)]),
               aksi([g](RekamStudio& r) { r.RekamPilihGaya(g); }), Vector2(x, 0.03f), Vector2(x + 0.08f, 0.48f), kartu, teks);
    }
    tombol("BtnPemain", "", aksi([](RekamStudio& r) { r.RekamGantiPemain(); }), Vector2(0.597f, 0.03f), Vector2(0.672f, 0.48f),
           kartu, teks, &t);
    pemain_ = t;
    RectTransform* st = PanelSinema::Kotak(pt, "Status", Vector2(0.676f, 0.03f), Vector2(0.75f, 0.48f), gelap);
    status_ = PanelSinema::Teks(st->transform(), "", 26, kuning);
    // One button both starts and stops the preview, going by the camera's state at the press, so
    // it stays right when a preview ends without it.
    tombol("BtnPreview", T("PREVIEW"), aksi([](RekamStudio& r) {
               if (r.RekamPreview()) r.RekamHentiPreview();
               else r.RekamMulaiPreview();
           }),
           Vector2(0.755f, 0.03f), Vector2(0.83f, 0.48f), PanelSinema::WarnaTombol(), teks);
    tombol("BtnRekam", T("REKAM"), aksi([](RekamStudio& r) { r.RekamMulai(); }), Vector2(0.835f, 0.03f), Vector2(0.91f, 0.48f),
           PanelSinema::WarnaMerah(), Color::white());
    tombol("BtnKeluar", T("KELUAR"), aksi([](RekamStudio& r) { r.KeluarRekam(); }), Vector2(0.915f, 0.03f),
           Vector2(0.995f, 0.48f), kartu, teks);
    // The notice line above the panel.
    RectTransform* kb = PanelSinema::Kotak(akar, "Kabar", Vector2(0.3f, 0.32f), Vector2(0.7f, 0.39f), Color{0, 0, 0, 0});
    kabarTeks_ = PanelSinema::Teks(kb->transform(), "", 32, kuning);
    // Render screen: the progress and a cancel button.
    RectTransform* lr = PanelSinema::Kotak(akar, "LayarRender", Vector2(0.3f, 0.4f), Vector2(0.7f, 0.6f),
                                           PanelSinema::WarnaPanel());
    layarRender_ = &lr->gameObject();
    RectTransform* pr = PanelSinema::Kotak(lr->transform(), "Progres", Vector2(0.02f, 0.45f), Vector2(0.98f, 0.95f), Color{0, 0, 0, 0});
    progres_ = PanelSinema::Teks(pr->transform(), "", 40, kuning);
    Image* batal = PanelSinema::Tombol(lr->transform(), T("BATAL"), aksi([](RekamStudio& r) { r.RekamBatalRender(); }),
                                       Vector2(0.3f, 0.05f), Vector2(0.7f, 0.4f), PanelSinema::WarnaMerah(), Color::white());
    batal->gameObject().setName("BtnBatalRender");
    layarRender_->setActive(false);
    // Result screen.
    RectTransform* hr = PanelSinema::Kotak(akar, "LayarHasil", Vector2(0.25f, 0.4f), Vector2(0.75f, 0.62f),
                                           PanelSinema::WarnaPanel());
    layarHasil_ = &hr->gameObject();
    RectTransform* ht = PanelSinema::Kotak(hr->transform(), "Teks", Vector2(0.02f, 0.45f), Vector2(0.98f, 0.95f), Color{0, 0, 0, 0});
    hasilTeks_ = PanelSinema::Teks(ht->transform(), "", 34, Color::white());
    Image* tutup = PanelSinema::Tombol(hr->transform(), T("OKE"), [this] {
        if (GameObject* h = layarHasil_.get()) h->setActive(false);
    }, Vector2(0.35f, 0.05f), Vector2(0.65f, 0.4f), kuning, gelap);
    tutup->gameObject().setName("BtnOke");
    layarHasil_->setActive(false);
}

// Hiding also closes the render and result screens, so neither is still standing open when the
// panel is shown again.
void ZupRekamStudio::Tampil(bool tampil) {
    if (GameObject* k = kanvas_.get()) k->setActive(tampil);
    if (!tampil) {
        if (GameObject* r = layarRender_.get()) r->setActive(false);
        if (GameObject* h = layarHasil_.get()) h->setActive(false);
    }
}

// Redraws the labels and slots from the camera's present state and changes nothing on the camera.
// Each existing point's thumbnail is read back from the render device on every call, so this
// belongs after a change and not in a per-frame update.
void ZupRekamStudio::Segarkan() {
    const RekamStudio* c = cam_.get();
    if (!c) return;
    const int n = c->RekamJumlahTitik();
    for (size_t i = 0; i < titik_.size(); ++i) {
        const int idx = static_cast<int>(i);
        const bool ada = idx < n;
        // A used slot shows its number counted from 1 and a free one shows a plus sign: with 3
        // points the row reads 1, 2, 3, +, + and so on.
        if (Text* t = titikTeks_[i].get()) t->setText(ada ? std::to_string(idx + 1) : "+");
        if (Image* img = titik_[i].get() ? titik_[i]->getComponent<Image>() : nullptr) PanelSinema::WarnaiToggle(img, titikTeks_[i].get(), idx == pilihTitik);
        if (RawImage* raw = thumb_[i].get()) {
            std::shared_ptr<UiTexture> tex = ada ? salinan(c->RekamThumb(idx)) : nullptr;
            raw->setTexture(tex);
            // Without a texture the image object is switched off, which covers both free slots and
            // a thumbnail that could not be read.
            raw->gameObject().setActive(static_cast<bool>(tex));
        }
    }
    if (Text* t = durasi_.get()) t->setText(std::to_string(c->RekamDurasi) + " " + T("DTK"));
    if (Text* t = rasio_.get()) t->setText(c->RekamRasio == 0 ? "9:16" : "16:9");
    if (Text* t = pemain_.get()) t->setText(T(c->RekamPemainTampil() ? "PEMAIN: ADA" : "PEMAIN: UMPET"));
    if (Text* t = status_.get())
        t->setText(std::to_string(n) + "/" + std::to_string(RekamStudio::MaksTitikRekam) + " " + T("TITIK") + "  " +
                   sinema::satuDesimal(c->RekamTotal()) + " " + T("DTK"));
}

void ZupRekamStudio::Kabar(const std::string& teks) {
    kabar_ = teks;
    kabarSampai_ = Time::unscaledTime() + 2.2f;
    if (Text* t = kabarTeks_.get()) t->setText(teks);
}

bool ZupRekamStudio::DiAtasUI(float x, float y) const {
    const GameObject* k = kanvas_.get();
    if (!k || !k->activeInHierarchy()) return false;
    // While the render or result screen is open, the whole display counts as UI, so a touch beside
    // the box is not taken as one on the scene.
    if ((layarRender_ && layarRender_->activeSelf()) || (layarHasil_ && layarHasil_->activeSelf())) return true;
    return CinematicCam::UIdiPosisi(x, y);
}

void ZupRekamStudio::MulaiRender(const std::shared_ptr<RenderTexture>&) {
    if (GameObject* h = layarHasil_.get()) h->setActive(false);
    if (GameObject* r = layarRender_.get()) r->setActive(true);
    if (Text* t = progres_.get()) t->setText(T("MEREKAM") + " 0%");
    // Drops the poster of the run before, so adaPoster is false until this run saves its own.
    poster_.reset();
}

void ZupRekamStudio::SimpanPoster(const std::shared_ptr<RenderTexture>& tex) {
    RenderDevice* d = RenderSystem::device();
    if (!d || !tex) return;
    // Half size on each side, so 1080x1920 becomes 540x960; the floor of 1 keeps a one-pixel side
    // from turning into zero.
    poster_ = std::make_shared<RenderTexture>(std::max(1, tex->width() / 2), std::max(1, tex->height() / 2), 0);
    poster_->setName("ZupRekamPoster");
    // A failed copy leaves no poster at all, so adaPoster never reports a blank one.
    if (!d->blit(tex.get(), poster_.get())) poster_.reset();
}

// Closes the render screen whatever the outcome and then picks one of three ends: success opens
// the result box, a real error becomes a notice, and a cancel or an empty error stays silent. The
// path is kept on failure too, with a null one stored as empty text.
void ZupRekamStudio::SelesaiRender(const std::string* path, bool sukses, const std::string& galat) {
    if (GameObject* r = layarRender_.get()) r->setActive(false);
    hasil_ = path ? *path : "";
    if (sukses) {
        if (GameObject* h = layarHasil_.get()) h->setActive(true);
        if (Text* t = hasilTeks_.get()) t->setText(T("VIDEO JADI"));
    } else if (galat != "dibatalin" && !galat.empty()) {
        TampilGagal(galat);
    }
}

void ZupRekamStudio::TampilGagal(const std::string& galat) { Kabar(T("GAGAL REKAM") + ": " + galat); }

// Progress is cut down to a whole percent, so 0.999 still reads 99% and 100% shows only at the
// full value. A kabarSampai_ of 0 means no notice is waiting, which keeps the text from being
// cleared again every frame.
void ZupRekamStudio::update() {
    const RekamStudio* c = cam_.get();
    if (c && c->RekamMerender())
        if (Text* t = progres_.get())
            t->setText(T("MEREKAM") + " " + std::to_string(static_cast<int>(c->RekamProgres() * 100)) + "%");
    if (kabarSampai_ > 0 && Time::unscaledTime() > kabarSampai_) {
        kabarSampai_ = 0;
        if (Text* t = kabarTeks_.get()) t->setText("");
    }
}

// A render in progress is stopped along with the panel, since the panel holds its progress text
// and its cancel button.
void ZupRekamStudio::onDisable() {
    if (RekamStudio* c = cam_.get(); c && c->RekamMerender()) c->BatalRenderPaksa();
}

}  // namespace zup::game
