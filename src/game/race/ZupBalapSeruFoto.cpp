// The finish fly-by, its photo, the photo card and the gallery save.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "game/race/ZupBalapSeru.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupLite.h"
#include "platform/core/Core.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/text/Clock.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"
#include "game/shell/ShellUi.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Runs the finish shot from camera sweep to gallery file. FotoFinish slows time and moves a
// temporary camera towards the bike, then has one frame rendered late in the sweep; AmbilFoto
// keeps that frame in _foto as the last photo. Unless TanpaKartuFoto is set, a card with a save
// button follows, and SimpanFoto encodes the photo and passes it through the permission and save
// callbacks. These steps span several frames, so routines and callbacks hold Refs and look their
// objects up again before use. A failed capture leaves the previous photo in place.
constexpr float SAPU = 2.6f;

// Tells whether a linecast hit belongs to the bike itself, so that its own colliders don't count
// as an obstacle. The cast from userData is unchecked: a collider must carry a Component pointer
// there, or null.
bool bagianBike(const RaycastHit& hit, const Transform* bike) {
    if (!bike || !hit.collider) return false;
    auto* pemilik = static_cast<Component*>(hit.collider->userData());
    return pemilik && pemilik->transform().isChildOf(*bike);
}

// Prefers the body the bike controller refers to and falls back to the first RideBody found in the
// hierarchy. The result can be null, which callers have to handle.
RideBody* badanDari(GameObject& go) {
    if (auto* c = go.getComponentInChildren<RodalajuBikeController>(true))
        if (RideBody* b = c->bikeReferences.BikeRb.get()) return b;
    return go.getComponentInChildren<RideBody>(true);
}

std::optional<std::string> kePng(const Texture2D& t) {
    pixel::Image img;
    img.width = t.width();
    img.height = t.height();
    img.pixels.resize(size_t(img.width) * size_t(img.height) * 4);
    const std::vector<Color32> px = t.getPixels32();
    // Fewer or more pixels than width times height would make the index below wrong, so the
    // encoding gives up and SimpanFoto reports a failure.
    if (px.size() != size_t(img.width) * size_t(img.height)) return std::nullopt;
    for (int y = 0; y < img.height; ++y)  // texture rows run bottom-up, files top-down
        for (int x = 0; x < img.width; ++x) {
            // In a 720-row photo, file row 0 reads texture row 719 and file row 719 reads texture
            // row 0.
            const Color32& c = px[size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)];
            uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    return ImageCodec::encodePng(img);
}

}  // namespace

// ---- the fly-by ----

Vector3 ZupBalapSeru::ArahJalan(GameObject& bike) {
    Vector3 arah = bike.transform().forward();
    if (RideBody* b = badanDari(bike)) {
        const Vector3 v = b->velocity();
        // The velocity counts only above 2 units per second (squared, 4). At 1.5 the square is
        // 2.25, so the bike's facing is used, because the direction of a nearly still body is
        // mostly noise.
        if (v.sqrMagnitude() > 4) arah = v;
    }
    arah.y = 0;
    // A direction that was almost vertical has next to nothing left once flattened, so world
    // forward stands in and callers still get a unit vector.
    return arah.sqrMagnitude() > 0.01f ? arah.normalized() : Vector3::forward();
}

// Tests the line from the bike to the spot where the sweep ends, right side first. A side is taken
// when nothing is hit or the hit is the bike's own collider; with both sides blocked the answer is
// still +1.
int ZupBalapSeru::PilihSisi(const Vector3& base, const Vector3& arah, const Transform* bike) {
    const Vector3 samping(arah.z, 0, -arah.x);
    for (int s : {1, -1}) {
        // These offsets match "dekat" in FotoFinish. Change both together, or the test looks at a
        // different spot from the one the camera reaches.
        const Vector3 ujung = base + arah * 4.4f + samping * (2.4f * float(s)) + Vector3::up() * 0.25f;
        const auto hit = Physics::linecast(base, ujung, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
        if (!hit || bagianBike(*hit, bike)) return s;
    }
    return 1;
}

Routine ZupBalapSeru::FotoFinish(Ref<GameObject> bikeRef, int rank) {
    _kameraJalan = true;
    // The destructor clears the flag on each way out, including the early returns and the
    // destruction of a suspended routine, so KameraFinishJalan() can't stay true after the sweep
    // is gone.
    struct Selesai {
        ~Selesai() { ZupBalapSeru::_kameraJalan = false; }
    } selesai;
    Camera* utama = Camera::main();
    GameObject* bike = bikeRef.get();
    if (!utama || !bike) co_return;
    // Slow motion starts only from normal speed. A paused game or another time scale is left as it
    // is.
    if (!_lambat && std::abs(Time::timeScale() - 1) < 1e-4f) startRoutine(slowMo());
    const Vector3 arah = ArahJalan(*bike);
    const Vector3 samping(arah.z, 0, -arah.x);
    const Vector3 base0 = bike->transform().position() + Vector3::up() * 0.9f;
    const float s = float(PilihSisi(base0, arah, &bike->transform()));

    GameObject* go = GameObject::create("KameraFinish");
    auto* cam = go->addComponent<Camera>();
    // Copies the main camera's settings so the picture looks the same, then drops what must not be
    // shared: the render callbacks, the screen rectangle and the target texture. The higher depth
    // draws this camera over the main one.
    static_cast<CameraData&>(*cam) = static_cast<const CameraData&>(*utama);
    cam->onBeginRender = nullptr;
    cam->onEndRender = nullptr;
    cam->depth = utama->depth + 5;
    cam->rect = Rect(0, 0, 1, 1);
    cam->targetTexture = nullptr;
    go->setTag("Untagged");
    Ref<GameObject> camGo = go;
    Ref<Camera> camRef = cam;

    // Offsets from a point 0.9 above the bike. The camera starts 11 ahead and 4.8 to the side, and
    // ends 4.4 ahead and 2.4 to the side, almost level with that point.
    const Vector3 jauh = arah * 11 + samping * (4.8f * s) + Vector3::up() * 2.4f;
    const Vector3 dekat = arah * 4.4f + samping * (2.4f * s) + Vector3::up() * 0.25f;
    const float mulai = Time::unscaledTime();
    bool sudahFoto = false;
    while (true) {
        // Unscaled time keeps the sweep at its real length during slow motion. The move ends at p
        // = 1, after 2.6 s, and the camera then holds its place until p = 1.15, about 3 s.
        const float p = (Time::unscaledTime() - mulai) / SAPU;
        // The bike or the camera may have been destroyed while the routine waited, so both are
        // looked up again each frame.
        bike = bikeRef.get();
        Camera* c = camRef.get();
        if (p >= 1.15f || !bike || !c || !camGo) break;
        float k = std::clamp(p, 0.0f, 1.0f);
        // Smoothstep, for a soft start and stop. At p = 0.72, where the photo is due, k is about
        // 0.81 and the field of view about 43 degrees.
        k = k * k * (3 - 2 * k);
        const Vector3 base = bike->transform().position() + Vector3::up() * 0.9f;
        c->transform().setPosition(base + jauh + (dekat - jauh) * k);
        c->transform().lookAt(base);
        c->fieldOfView = 55 - 15 * k;
        if (p >= 0.72f && !sudahFoto && FOTO_AKTIF) {
            // Set before the capture starts, so a sweep makes one attempt even if that attempt
            // fails.
            sudahFoto = true;
            startRoutine(fotoAkhirFrame(camRef, rank));
        }
        co_await nextFrame();
    }
    if (GameObject* g = camGo.get()) destroy(g);
}

Routine ZupBalapSeru::fotoAkhirFrame(Ref<Camera> cam, int rank) {
    // Waits until the frame is finished before the extra render into the photo target. The camera
    // can disappear in the meantime, hence the Ref.
    co_await endOfFrame();
    if (Camera* c = cam.get()) AmbilFoto(*c, rank);
}

Routine ZupBalapSeru::slowMo() {
    _lambat = true;
    Time::setTimeScale(0.35f);
    co_await waitRealtime(1.6f);
    // Restores normal speed only if the scale is still the one set here. A pause that set it to 0
    // during the 1.6 s stays in force.
    if (std::abs(Time::timeScale() - 0.35f) < 1e-4f) Time::setTimeScale(1);
    _lambat = false;
}

// ---- the photo ----

void ZupBalapSeru::AmbilFotoDari(Camera* cam, int rank) {
    if (!FOTO_AKTIF || !cam) return;
    if (ZupBalapSeru* h = Ambil()) h->AmbilFoto(*cam, rank);
}

bool ZupBalapSeru::AmbilFoto(Camera& cam, int rank) {
    (void)rank;
    auto rt = std::make_shared<RenderTexture>(FOTO_W, FOTO_H, 24, RenderTextureFormat::RGBA8);
    rt->setName("FotoFinishRT");
    std::shared_ptr<Texture2D> baru;
    std::string salah;
    // Failures in this block are thrown as exceptions so that they all reach the same cleanup
    // below, which detaches the camera from the target before the target is released.
    try {
        RenderDevice* dev = RenderSystem::device();
        if (!dev) throw std::runtime_error("tidak ada perangkat render");
        cam.targetTexture = rt;
        if (!cam.render()) throw std::runtime_error("kamera ga bisa gambar");
        auto px = dev->readPixels32(rt.get());
        if (!px || px->size() != size_t(FOTO_W) * FOTO_H) throw std::runtime_error("baca piksel gagal");
        // The photo is made fully opaque; alpha left by the render would let the background show
        // through in the UI.
        for (Color32& c : *px) c.a = 255;
        baru = std::make_shared<Texture2D>(FOTO_W, FOTO_H, false);
        baru->setName("FotoFinish");
        if (!baru->setPixels32(*px)) throw std::runtime_error("piksel ga cocok");
        baru->apply(false);
    } catch (const std::exception& e) {
        salah = e.what();
        baru.reset();
    }
    // Whatever happened, the camera draws to the screen again and the target goes.
    cam.targetTexture = nullptr;
    rt->release();
    if (!baru) {
        Log::warning("[BalapSeru] foto finish gagal: " + salah);
        return false;
    }
    // Only a complete photo gets here. The cached UI picture belongs to the old one and is
    // dropped, and the saved mark is cleared so the new photo can be saved. The card comes last
    // because it reads the photo through FotoTerakhirUi().
    _foto = std::move(baru);
    _fotoUi.reset();
    _fotoTersimpan = false;
    WaktuFoto = Time::unscaledTime();
    if (!TanpaKartuFoto) bikinKartuFoto();
    return true;
}

std::shared_ptr<Texture2D> ZupBalapSeru::FotoTerakhir() {
    ZupBalapSeru* h = _i.get();
    return h ? h->_foto : nullptr;
}

std::shared_ptr<UiTexture> ZupBalapSeru::FotoTerakhirUi() {
    ZupBalapSeru* h = _i.get();
    if (!h || !h->_foto) return nullptr;
    // Built on first request and kept until the next photo replaces it.
    if (!h->_fotoUi) h->_fotoUi = ui::teksturLayar(*h->_foto, "FotoFinish");
    return h->_fotoUi;
}

bool ZupBalapSeru::FotoSudahDisimpan() {
    ZupBalapSeru* h = _i.get();
    return h && h->_fotoTersimpan;
}

void ZupBalapSeru::bikinKartuFoto() {
    Transform* kv = Kanvas();
    if (!kv) return;
    // The old card goes at once, so two cards never share the corner and _teksSimpan can be
    // pointed at the new label.
    if (GameObject* lama = _kartuFoto.get()) destroyImmediate(lama);
    auto [kotak, garis] = Kotak("KartuFoto", *kv, Gelap2());
    GameObject& kartu = kotak->gameObject();
    Taruh(kartu, {0, 0}, {24, 24}, {404, 330});
    _kartuFoto = &kartu;

    GameObject& judul = RectTransform::create("Judul", &kartu.transform())->gameObject();
    Taruh(judul, {0, 1}, {12, -6}, {380, 40});
    TanpaTepiAtasBawah(*Teks(judul.transform(), ZupBahasa::T("FOTO FINISH"), 26, Kuning(), TextAlignment::Left));

    GameObject& foto = RectTransform::create("Foto", &kartu.transform())->gameObject();
    Taruh(foto, {0, 1}, {12, -48}, {380, 214});
    auto* ri = foto.addComponent<RawImage>();
    ri->setTexture(FotoTerakhirUi());
    ri->setRaycastTarget(false);

    Ref<ZupBalapSeru> self = this;
    TombolIsi t = Tombol("Simpan", kartu.transform(), ZupBahasa::T("SIMPAN FOTO"), Hijau(), [self] {
        if (ZupBalapSeru* h = self.get()) h->SimpanFoto();
    });
    Taruh(t.tombol->gameObject(), {0, 0}, {12, 8}, {380, 54});
    t.label->setFontSizeMax(28);
    if (t.garis) t.garis->setEnabled(false);
    _teksSimpan = t.label;
}

// ---- saving ----

std::string ZupBalapSeru::NamaBerkas(const DateTime& lokal) {
    char buf[32];
    // Zero padding gives a fixed width, so names sort by time; month 3 is written as 03.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", lokal.year(), lokal.month(), lokal.day(), lokal.hour(),
                  lokal.minute(), lokal.second());
    return std::string("ZUP_Finish_") + buf + ".png";
}

std::string ZupBalapSeru::Album() { return ZupLite::Aktif() ? "Zup" : "ZUP"; }

void ZupBalapSeru::SimpanFoto() {
    // One save at a time, and none for a photo already stored. _lagiSimpan must be cleared on each
    // outcome, or later presses would do nothing.
    if (!_foto || _fotoTersimpan || _lagiSimpan) return;
    _lagiSimpan = true;
    Ref<ZupBalapSeru> self = this;
    auto gagal = [self](const std::string& pesan) {
        ZupBalapSeru* h = self.get();
        if (!h) return;
        h->_lagiSimpan = false;
        Log::warning("[BalapSeru] simpan foto gagal: " + pesan);
        if (Text* t = h->_teksSimpan.get()) t->setText(ZupBahasa::T("GAGAL NYIMPEN, COBA LAGI"));
        // The callback is taken out of the member before it is called, so it runs once and may
        // itself ask for another save.
        if (auto f = std::exchange(h->_setelahSimpan, nullptr)) f(false);
    };
    auto png = kePng(*_foto);
    if (!png) {
        gagal("PNG ga bisa dibuat");
        return;
    }
    const std::string nama = NamaBerkas(Clock::current()->localNow());
    const std::string album = Album();
    auto bytes = std::make_shared<const std::string>(std::move(*png));
    // Holding the texture keeps it alive until the gallery answers. The pointer comparison in the
    // callback therefore can't mistake a new photo for the old one through a reused address.
    auto foto = _foto;
    Gallery::shared().requestPermission(
        MediaAccess::Write, MediaType::Image, [self, nama, album, bytes, foto, gagal](GalleryPermission izin) {
            if (!self) return;
            if (izin != GalleryPermission::Granted) {
                gagal("izin galeri ditolak");
                return;
            }
            Gallery::shared().saveImage(*bytes, album, nama, [self, foto](bool ok, const std::string& jalur) {
                ZupBalapSeru* h = self.get();
                if (!h) return;
                h->_lagiSimpan = false;
                // A newer photo stays unsaved whatever an older save answers.
                if (h->_foto == foto) h->_fotoTersimpan = ok;
                if (ok) {
                    Log::info("[BalapSeru] foto tersimpan: " + jalur);
                    if (laporFotoSimpan) laporFotoSimpan();
                } else {
                    Log::warning("[BalapSeru] simpan foto gagal: galeri menolak");
                }
                if (Text* t = h->_teksSimpan.get())
                    t->setText(ZupBahasa::T(ok ? "TERSIMPAN DI GALERI" : "GAGAL NYIMPEN, COBA LAGI"));
                if (auto f = std::exchange(h->_setelahSimpan, nullptr)) f(ok);
            });
        });
}

void ZupBalapSeru::SimpanFotoTerakhir(std::function<void(bool)> selesai) {
    // The replacement takes over completely, even when there is no host or photo.
    if (simpanGanti) {
        simpanGanti(std::move(selesai));
        return;
    }
    ZupBalapSeru* h = _i.get();
    if (!h || !h->_foto) {
        if (selesai) selesai(false);
        return;
    }
    if (h->_fotoTersimpan) {
        if (selesai) selesai(true);
        return;
    }
    // Stored before SimpanFoto() runs, because a PNG failure answers within that call. If a save
    // is already running, SimpanFoto() returns at once and that save's answer goes to this
    // callback.
    h->_setelahSimpan = std::move(selesai);
    h->SimpanFoto();
}

}  // namespace zup::game
