/*
 * Cuts to a fixed roadside camera just before the player crosses the finish line, then plays slow
 * motion, a photo and a result banner. The update loop steps through phases: Siaga waits for the
 * approach and looks for a viewpoint, Pra holds the shot until the player finishes or gives up and
 * returns to Siaga, Lewat runs the show after the line, and Selesai idles until ResetUlang. While
 * Aktif is set, lateUpdate aims the camera. Phase times use the unscaled clock, so slow motion
 * does not stretch them. Time scale, physics step, field of view and the camera takeover flag are
 * shared with the rest of the game, so each way out has to give them back.
 */
#include "game/race/BalapFinishLive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "game/camera/FreeOrbitCamera.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapLintasan.h"
#include "game/race/ZupBalapSeru.h"
#include "game/race/BalapRekor.h"
#include "game/race/BalapReplay.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/Culture.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapFinishLive] ";
// Distances past the finish line, tried in this order.
constexpr std::array<float, 4> JARAK_LEWAT = {4, 2, 7, 0};
// Offsets from the road edge; the negative one lies just inside it.
constexpr std::array<float, 3> GESER_PINGGIR = {-0.6f, 0.6f, 1.4f};
constexpr Color PERAK{201 / 255.0f, 206 / 255.0f, 214 / 255.0f, 1};
constexpr Color PERUNGGU{208 / 255.0f, 138 / 255.0f, 78 / 255.0f, 1};

// The cast is unchecked, so it relies on the user data of a collider being a Component pointer or
// null.
Component* pemilik(const Collider* c) { return c ? static_cast<Component*>(c->userData()) : nullptr; }
bool samaSatu(float v, float w) { return std::fabs(v - w) < 1e-5f; }

}  // namespace

// Reuses a component already on the object, so calling it again does not add a second one. The
// director is set before anything else, as update does nothing without it.
BalapFinishLive* BalapFinishLive::Pasang(BalapDirektur& d) {
    auto* f = d.gameObject().getComponent<BalapFinishLive>();
    if (!f) f = d.gameObject().addComponent<BalapFinishLive>();
    f->_d = &d;
    f->Ganti(Fase::Siaga);
    return f;
}

// Changes phase and restarts its clock. The elapsed time handed to Pra and Lewat is counted from
// here.
void BalapFinishLive::Ganti(Fase f) {
    _fase = f;
    _faseSejak = Time::unscaledTime();
}

float BalapFinishLive::FovTripod(float d) {
    return std::clamp(2 * std::atan(LEBAR_BINGKAI / 2 / std::max(d, 1.0f)) * Mathf::Rad2Deg, 12.0f, 60.0f);
}

// True when the component belongs to a racer. The ground and sight tests use it to look past bikes
// and riders.
bool BalapFinishLive::Milik(const Component* c) const {
    const BalapDirektur* d = _d.get();
    return c && d && d->RM && d->RM->CariRacer(&c->transform());
}

// Track distance left for the player, negative once past the line. Without a player it is 0, which
// Siaga reads as no approach.
float BalapFinishLive::Sisa() const {
    const BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    return p ? d->JarakFinish - p->progres : 0;
}

void BalapFinishLive::update() {
    if (!_d || !FITUR_AKTIF) return;
    const float e = Time::unscaledTime() - _faseSejak;
    switch (_fase) {
        case Fase::Siaga: Siaga(); break;
        case Fase::Pra: Pra(e); break;
        case Fase::Lewat: Lewat(e); break;
        case Fase::Selesai: break;
    }
}

void BalapFinishLive::Siaga() {
    BalapDirektur& d = *_d;
    const BalapDirektur::Pembalap* p = d.Pemain();
    if (d.Tahap() != TahapBalap::Balap || d.Dijeda || !p || BalapReplay::SedangMain() || !p->T()) return;
    if ((p->info && p->info->isFinished) || !d.Lintasan || !d.Lintasan->Sah()) return;
    RideBody* rb = p->info ? p->info->rb.get() : nullptr;
    if (!rb) return;
    const float sisa = Sisa(), laju = rb->velocity().magnitude();
    // The cut distance grows with speed so that the shot lasts about equally long, with JARAK_MIN
    // as the floor. A bike slower than 4 gets no cut.
    if (sisa <= 0 || laju < 4 || sisa > std::max(JARAK_MIN, laju * DETIK_SEBELUM)) return;
    // A search can cast rays for 24 candidate points, so a failed one is repeated after half a
    // second instead of every frame.
    if (Time::unscaledTime() < _cariBerikut) return;
    _cariBerikut = Time::unscaledTime() + 0.5f;
    if (CariTripod()) {
        _sisaPotong = sisa;
        MulaiPra();
    }
}

bool BalapFinishLive::CariTripod() {
    const BalapDirektur::Pembalap* p = _d->Pemain();
    if (!p || !p->T()) return false;
    // Aim point on the rider, raised from the bike's origin so that the ground does not hide it.
    const Vector3 A = p->T()->position() + Vector3::up() * 0.9f;
    // A viewpoint found earlier is kept while it still sees the rider, so a retry after Batal
    // usually returns to the same place.
    if (_adaTripod && Terlihat(_tripod, A)) return true;
    // Tries the player's own side of the road first.
    const int sisi0 = p->lateral >= 0 ? 1 : -1;
    // The first point with both usable ground and a clear view wins, so the order of the two
    // tables is the order of preference.
    for (float jarak : JARAK_LEWAT)
        for (int sisi : {sisi0, -sisi0})
            for (float o : GESER_PINGGIR) {
                Vector3 titik;
                if (TitikPinggir(_d->JarakFinish + jarak, sisi, o, titik) && Terlihat(titik, A)) {
                    _tripod = titik;
                    _adaTripod = true;
                    return true;
                }
            }
    return false;
}

// Finds a standing point beside the track at distance s. The output is written only on success.
bool BalapFinishLive::TitikPinggir(float s, int sisi, float o, Vector3& out) const {
    const BalapDirektur* d = _d.get();
    if (!d || !d->Lintasan || !d->Lintasan->Sah()) return false;
    const BalapLintasan& L = *d->Lintasan;
    const Vector3 B = L.Posisi(s);
    const Vector3 E = Vector3::cross(Vector3::up(), L.Arah(s));
    // Keeps the point at least 1.5 outside the outermost lane. With a half width of 5, an offset
    // of -0.6 and an outer lane at 3.5, the edge gives 4.4 but the lane demands 5, so 5 is used.
    const float lat = float(sisi) * std::max(L.SetengahLebar(s) + o, L.lajurTerjauh * L.SkalaLajur(s) + 1.5f);
    const Vector3 dasar = B + E * lat;
    std::array<RaycastHit, 16> hits;
    // The ray covers from 6 above the track to 8 below it.
    const int n = Physics::raycastAll(Ray{{dasar.x, B.y + 6, dasar.z}, Vector3::down()}, hits, 14,
                                      PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    bool ada = false;
    Vector3 tanah;
    float terbaik = 1e30f;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        if (Milik(pemilik(h.collider))) continue;
        // Takes the surface nearest to track height, not the first one hit, so a roof or bridge
        // overhead is not mistaken for ground: of hits at +4 and -0.3, the second wins.
        const float beda = std::fabs(h.point.y - B.y);
        if (beda < terbaik) {
            terbaik = beda;
            tanah = h.point;
            ada = true;
        }
    }
    // Ground more than 2.5 above or below the track is refused.
    if (!ada || terbaik > 2.5f) return false;
    std::array<Collider*, 4> isi{};
    // Any solid collider near chest height at this spot rules it out, racers included.
    if (Physics::overlapSphere(tanah + Vector3::up(), 0.3f, isi, PhysicsLayers::kAllLayers,
                               QueryTriggerInteraction::Ignore) > 0)
        return false;
    out = tanah + Vector3::up() * TINGGI_TRIPOD;
    return true;
}

// Checks for a free line between camera point and target. Racers do not block it.
bool BalapFinishLive::Terlihat(const Vector3& c, const Vector3& a) const {
    const Vector3 arah = a - c;
    const float jarak = arah.magnitude();
    // Points this close together count as visible, which also avoids dividing by zero below.
    if (jarak < 1e-4f) return true;
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{c, arah / jarak}, hits, jarak, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        if (Milik(pemilik(h.collider))) continue;
        // Static scenery and kinematic bodies block the view. Loose physics objects do not, since
        // they can be knocked away.
        if (!h.body || h.body->isKinematic()) return false;
    }
    return true;
}

void BalapFinishLive::MulaiPra() {
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get(); f && f->cam) _cam = f->cam;
    else _cam = Camera::main();
    Camera* cam = _cam.get();
    // Without a camera nothing has been changed yet and the phase stays Siaga, so a later search
    // can try again.
    if (!cam) return;
    // Has to be read before lateUpdate starts writing its own angle, since LepasKamera restores
    // this value.
    _fovAsli = cam->fieldOfView;
    // Makes the first lateUpdate jump to the target instead of swinging there from an old
    // rotation.
    _potong = true;
    Aktif = true;
    ZupBalapSeru::KameraDiambilAlih = true;
    Ganti(Fase::Pra);
    Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "🎬 potong ke tripod garis finish ({0:0.0}, {1:0.0}, {2:0.0})",
                                 _tripod.x, _tripod.y, _tripod.z));
}

void BalapFinishLive::Pra(float e) {
    BalapDirektur& d = *_d;
    const BalapDirektur::Pembalap* p = d.Pemain();
    if (p && p->T()) {
        // Finishing is tested before the limits below, so a finish in the same frame as the
        // timeout still counts.
        if (p->info && p->info->isFinished) {
            MulaiLewat();
            return;
        }
        // The shot is held for at most 4 real seconds. A pause, a later race stage or more than 40
        // left to the line also ends it.
        if (d.Tahap() <= TahapBalap::Balap && e <= 4 && !d.Dijeda && Sisa() <= 40) return;
    }
    Batal();
}

void BalapFinishLive::Batal() {
    LepasKamera(false);
    Ganti(Fase::Siaga);
    // Waits a second before the next search, so the picture does not flip back and forth between
    // cameras.
    _cariBerikut = Time::unscaledTime() + 1;
}

void BalapFinishLive::MulaiLewat() {
    Jalan = true;
    _sudahFoto = false;
    // Slow motion starts only from normal speed, so a pause or another time effect is not
    // overwritten.
    if (samaSatu(Time::timeScale(), 1)) {
        _lambat = true;
        _fixedAsli = Time::fixedDeltaTime();
        Time::setTimeScale(LAMBAT);
        // Shrinking the step with the time scale keeps the number of physics steps per real
        // second. With a step of 0.02 and a scale of 0.25, it becomes 0.005, still 50 steps per
        // real second.
        Time::setFixedDeltaTime(_fixedAsli * LAMBAT);
    }
    TampilPita();
    Ganti(Fase::Lewat);
}

// Each threshold counts from the finish. PITA_DTK must not be shorter than LAMBAT_DTK or
// LEPAS_KAMERA, because Selesai does no work and would leave time slowed or the camera held.
void BalapFinishLive::Lewat(float e) {
    if (e >= 0.12f && !_sudahFoto) {
        // Set before the attempt so that a failed photo is not retried every frame. The catch
        // below lets the rest of the sequence, including the return to normal time, go on.
        _sudahFoto = true;
        const BalapDirektur::Pembalap* p = _d->Pemain();
        try {
            ZupBalapSeru::AmbilFotoDari(_cam.get(), p && p->info ? p->info->currentRank : 1);
        } catch (const std::exception& ex) {
            Log::error(std::string(TAG) + "foto finish gagal: " + ex.what());
        }
    }
    if (e >= LAMBAT_DTK && _lambat) KembalikanWaktu();
    if (e >= LEPAS_KAMERA && Aktif) LepasKamera(true);
    AnimPita(e);
    if (e >= PITA_DTK) {
        Jalan = false;
        if (_pita) _pita->setActive(false);
        Ganti(Fase::Selesai);
    }
}

void BalapFinishLive::KembalikanWaktu() {
    _lambat = false;
    // If something else has changed the scale since, such as a pause, its value is left alone. The
    // physics step is put back either way.
    if (samaSatu(Time::timeScale(), LAMBAT)) Time::setTimeScale(1);
    if (_fixedAsli > 0) Time::setFixedDeltaTime(_fixedAsli);
}

// Aims from the fixed point after the frame's updates.
void BalapFinishLive::lateUpdate() {
    Camera* cam = _cam.get();
    const BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    if (!Aktif || !cam || !p || !p->T()) return;
    const Vector3 L = p->T()->position() + Vector3::up() * 0.85f;
    const Vector3 arah = L - _tripod;
    // A target this close gives no usable direction, so the camera keeps its last pose.
    if (arah.sqrMagnitude() <= 0.01f) return;
    const Quaternion tuju = Quaternion::lookRotation(arah.normalized(), Vector3::up());
    // Exponential smoothing turns at the same pace at any frame rate: at 60 frames per second each
    // frame covers about 26 percent of the remaining angle.
    _rot = _potong ? tuju : Quaternion::slerp(_rot, tuju, 1 - std::exp(-18 * std::max(Time::unscaledDeltaTime(), 0.0001f)));
    _potong = false;
    cam->transform().setPositionAndRotation(_tripod, _rot);
    cam->fieldOfView = FovTripod(arah.magnitude());
    if (BalapPenonton* c = BalapPenonton::Instance()) c->SembunyikanPenghalang(_tripod, L);
}

// Hands the camera back; with keBelakang it is also placed behind the bike. Does nothing when the
// camera is not held, so Batal and ResetUlang can call it freely.
void BalapFinishLive::LepasKamera(bool keBelakang) {
    if (!Aktif) return;
    Aktif = false;
    // The flag is cleared before the camera is checked, so a camera that has gone cannot leave the
    // takeover switched on.
    ZupBalapSeru::KameraDiambilAlih = false;
    if (BalapPenonton* c = BalapPenonton::Instance()) c->TampilkanSemua();
    Camera* cam = _cam.get();
    if (!cam) return;
    cam->fieldOfView = _fovAsli;
    const BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    FreeOrbitCamera* f = FreeOrbitCamera::Instance.get();
    // The pose is set only when the orbit camera drives this same camera.
    if (!keBelakang || !p || !p->T() || !f || f->cam.get() != cam) return;
    Transform* pivot = p->T();
    if (RodalajuBikeController* b = p->bike.get())
        if (Transform* r = b->bikeReferences.Rotator.get()) pivot = r;
    Vector3 h = pivot->forward();
    h.y = 0;
    // A bike pointing almost straight up or down has no usable flat heading, so world forward
    // stands in.
    h = h.sqrMagnitude() < 0.01f ? Vector3::forward() : h.normalized();
    // Tilts the view 12 degrees below the horizon.
    const Vector3 lihat = Quaternion::angleAxis(12, Vector3::cross(Vector3::up(), h)) * h;
    cam->transform().setPositionAndRotation(pivot->position() - h * f->distance + Vector3::up() * 1.6f,
                                            Quaternion::lookRotation(lihat, Vector3::up()));
    // Comes after the new pose is set, so the orbit camera starts from behind the bike rather than
    // from the tripod.
    f->InitCamera();
}

// Builds the banner once and leaves it hidden. Without a UI root it returns with _pita empty, and
// TampilPita then shows nothing.
void BalapFinishLive::BangunPita() {
    BalapUI* ui = _d ? _d->UIBalap() : nullptr;
    RectTransform* akar = ui ? ui->Akar() : nullptr;
    if (!akar) return;
    GameObject* pita = &RectTransform::create("PitaFinish", &akar->transform())->gameObject();
    BalapUI::Taruh(*pita, {0.5f, 0.5f}, {0, 170}, {2400, 230}, {0.5f, 0.5f});
    _pita = pita;
    _pitaRt = RectTransform::find(*pita);
    auto* cg = pita->addComponent<CanvasGroup>();
    // The banner is display only; it must not swallow touches meant for the controls beneath it.
    cg->setBlocksRaycasts(false);
    cg->setInteractable(false);
    _pitaCg = cg;

    GameObject* latar = BalapUI::Kotak("Latar", &pita->transform(), Color{0, 0, 0, 0.62f});
    latar->getComponent<Image>()->setRaycastTarget(false);
    BalapUI::Penuh(*latar);

    Text* finis = ui->Txt("Finis", &pita->transform(), ZupBahasa::T("FINIS!"), 150, TextAlignment::MidlineRight,
                          Color::white());
    finis->setFontStyle(FontStyles::Bold | FontStyles::Italic);
    finis->setWordWrapping(false);
    finis->setOutlineWidth(0.2f);
    finis->setOutlineColor(Color{0, 0, 0, 230 / 255.0f});
    // Lifted and a little lower than the text's own size, so its box ends above the time line.
    BalapUI::Taruh(finis->gameObject(), {0.5f, 0.5f}, {-20, 24}, {900, 170}, {1, 0.5f});
    _teksFinis = finis;

    GameObject* kotak = BalapUI::Kotak("Posisi", &pita->transform(), BalapUI::Kuning(), ui->SpKotak());
    _kotakPosisi = kotak->getComponent<Image>();
    _kotakPosisi->setRaycastTarget(false);
    BalapUI::Taruh(*kotak, {0.5f, 0.5f}, {20, 14}, {420, 130}, {0, 0.5f});
    Text* posisi = ui->Txt("Teks", &kotak->transform(), "", 80, TextAlignment::Center, Color::black());
    posisi->setFontStyle(FontStyles::Bold);
    posisi->setWordWrapping(false);
    BalapUI::Penuh(posisi->gameObject());
    _teksPosisi = posisi;

    Text* waktu = ui->Txt("Waktu", &pita->transform(), "", 36, TextAlignment::Center, Color::white());
    waktu->setWordWrapping(false);
    BalapUI::Taruh(waktu->gameObject(), {0.5f, 0}, {0, 8}, {1600, 50}, {0.5f, 0});
    _teksWaktu = waktu;
    pita->setActive(false);
}

void BalapFinishLive::TampilPita() {
    if (!_d || !_d->UIBalap()) return;
    if (!_pita) BangunPita();
    if (!_pita) return;
    const BalapDirektur::Pembalap* p = _d->Pemain();
    // A missing or zero rank is shown as first place.
    const int tempat = std::max(p && p->info ? p->info->currentRank : 1, 1);
    Color warna = BalapUI::TombolKedua();
    if (tempat == 1) warna = BalapUI::Kuning();
    else if (tempat == 2) warna = PERAK;
    else if (tempat == 3) warna = PERUNGGU;
    _kotakPosisi->setColor(warna);
    _teksPosisi->setText(tempat == 1 ? ZupBahasa::T("JUARA 1") : ZupBahasa::F("POSISI {0}", tempat));
    // Dark letters on the three medal colours, white on the default colour.
    _teksPosisi->setColor(tempat <= 3 ? Color{0.07f, 0.07f, 0.07f, 1} : Color::white());
    std::string baris;
    if (p && p->waktu > 0) {
        baris = ZupBahasa::F("waktu {0} dtk", BalapRekor::Desimal(p->waktu, "0.00"));
        if (tempat >= 2)
            for (const BalapDirektur::Pembalap& j : _d->pembalap) {
                // The gap needs a rival who is ranked first, has finished and has a valid time. A
                // player at 62.50 behind a winner at 61.20 gets +1.30. If nobody qualifies, only
                // the player's own time is shown.
                if (j.pemain || !j.info || !j.info->isFinished || j.info->currentRank != 1 || j.waktu <= 0) continue;
                baris += "   ·   " + ZupBahasa::F("+{0} dtk dari {1}", BalapRekor::Desimal(p->waktu - j.waktu, "0.00"),
                                               StringUtil::toUpperInvariant(j.nama));
                break;
            }
    }
    _teksWaktu->setText(baris);
    _pita->transform().setAsLastSibling();
    _pita->setActive(true);
    // Applies the opening frame now, with zero height, so the banner does not flash at full size
    // before the next update.
    AnimPita(0);
}

void BalapFinishLive::AnimPita(float u) {
    GameObject* pita = _pita.get();
    if (!pita || !pita->activeSelf()) return;
    const float buka = std::clamp(u / 0.15f, 0.0f, 1.0f);
    // Eases the height open over 0.15 seconds: a quarter of the way through it is about 0.16,
    // halfway 0.5.
    pita->transform().setLocalScale({1, buka * buka * (3 - 2 * buka), 1});
    if (Text* f = _teksFinis.get()) {
        // The title pops in at 1.5 times its size and is back to normal after 0.2 seconds, passing
        // 1.25 at 0.1.
        const float k = u < 0.2f ? 1.5f - 0.5f * std::clamp(u / 0.2f, 0.0f, 1.0f) : 1.0f;
        f->transform().setLocalScale({k, k, k});
    }
    // The time line comes once "FINIS!" has shrunk back from its pop: it would lie under it.
    if (Text* w = _teksWaktu.get(); w && w->gameObject().activeSelf() != (u >= 0.2f)) w->gameObject().setActive(u >= 0.2f);
    // Full strength until the last 0.3 seconds, then a straight fade to nothing at PITA_DTK.
    if (CanvasGroup* cg = _pitaCg.get()) cg->setAlpha(std::clamp((PITA_DTK - u) / 0.3f, 0.0f, 1.0f));
}

// Returns to the waiting state from any phase. Time and camera are given back first; then the
// stored viewpoint is dropped, so the next race searches afresh and without delay.
void BalapFinishLive::ResetUlang() {
    if (_lambat) KembalikanWaktu();
    LepasKamera(false);
    Jalan = false;
    if (_pita) _pita->setActive(false);
    _adaTripod = false;
    _sisaPotong = -1;
    _cariBerikut = 0;
    Ganti(Fase::Siaga);
}

void BalapFinishLive::onDestroy() {
    // The time scale outlives this object, so slow motion must be ended here or the game would
    // stay slow.
    if (_lambat) KembalikanWaktu();
    if (Aktif && _cam) _cam->fieldOfView = _fovAsli;
    Aktif = false;
    Jalan = false;
    ZupBalapSeru::KameraDiambilAlih = false;
}

}  // namespace zup::game
