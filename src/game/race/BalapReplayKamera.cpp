/*
 * Drives the scene camera while a race recording plays. Siapkan must run first: it picks the
 * camera and plants roadside spots by probing the scene beside the track. Each late update then
 * reads the followed racer's pose, projects it onto the track, lets the director choose a shot,
 * and turns that shot into a position, an aim and a field of view. Shots either stand at a planted
 * spot or ride along as smoothed offsets from the racer. The flag _potong links the steps:
 * whatever changes the view sets it, and the next completed frame jumps instead of smoothing.
 * Lepas gives the camera back to riding.
 */
#include "game/race/BalapReplayKamera.h"

#include <algorithm>
#include <cmath>

#include "game/camera/FreeOrbitCamera.h"
#include "game/photo/ZupJepretHD.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"
#include "game/race/RaceManager.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapReplayKamera] ";
const Vector3 ATAS = Vector3::up();

// Horizontal right-hand direction of a heading: h = (0,0,1) gives (1,0,0). The result has unit
// length only if h is level and of unit length.
Vector3 kanan(const Vector3& h) { return Vector3::cross(Vector3::up(), h); }
// The cast relies on userData holding a Component pointer for every collider the queries here can
// hit.
Component* pemilik(const Collider* c) { return c ? static_cast<Component*>(c->userData()) : nullptr; }

// Indexed by the enum value, so the table must keep the order of Shot and needs an entry for each
// new shot.
const char* namaShot(BalapReplayKamera::Shot s) {
    static const char* n[] = {"Kejar", "TV", "Samping", "Depan", "DepanMotor", "Start", "Finish"};
    return n[int(s)];
}

}  // namespace

Camera* BalapReplayKamera::Kamera() const { return _cam.get(); }

// An installed acak function replaces the built-in generator, so spots and shot choices can be
// made repeatable. The callers treat the result as a fraction from 0 to 1.
float BalapReplayKamera::Acak() {
    if (acak) return acak();
    return _acak.value();
}

// Keeps a view about 9 m high at the target's distance: at 20 m, 2 * atan(4.5 / 20) is about 25
// degrees. The clamp holds 60 degrees closer than about 8 m and 9 degrees beyond about 57 m.
float BalapReplayKamera::FovTripod(float d) {
    return std::clamp(2 * std::atan(4.5f / std::max(d, 1.0f)) * Mathf::Rad2Deg, 9.0f, 60.0f);
}

void BalapReplayKamera::Siapkan(BalapReplay& r) {
    _r = &r;
    _d = BalapDirektur::Instance();
    // The orbit camera's own camera is preferred because Lepas can only place the riding view when
    // both are the same.
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get(); f && f->cam) _cam = f->cam;
    else _cam = Camera::main();
    // _fovAsli keeps the lens as it was before the replay, for Lepas to restore.
    if (Camera* c = _cam.get()) _fovAsli = _fov = c->fieldOfView;
    // Needs _d set above, since planting reads the track and the finish distance from it.
    BuatTripod();
    _potong = true;
    _shotSampai = -1;
}

void BalapReplayKamera::GantiMode(int arah) {
    // The second modulo keeps a step backwards in range: mode 0 with arah -1 gives -1, then 5.
    _mode = Mode(((int(_mode) + arah) % 6 + 6) % 6);
    Potong();
}

// A full cut: besides jumping, it ends the running shot, so the director chooses again, and allows
// the finish shot once more.
void BalapReplayKamera::Potong() {
    _potong = true;
    _shotSampai = -1;
    _petunjuk = -1;
    _finishDipakai = false;
}

// Jumps to the new place but keeps the current shot and its remaining time, unlike Potong.
void BalapReplayKamera::Snap() {
    _potong = true;
    _petunjuk = -1;
}

std::string BalapReplayKamera::NamaMode() const { return ZupBahasa::T(NAMA_MODE[size_t(_mode)]); }

BalapReplayKamera::Shot BalapReplayKamera::ModeKeShot(Mode m) {
    switch (m) {
        case Mode::TV: return Shot::TV;
        case Mode::Samping: return Shot::Samping;
        case Mode::Depan: return Shot::Depan;
        case Mode::DepanMotor: return Shot::DepanMotor;
        default: return Shot::Kejar;
    }
}

// The distance d is negative before the finish line. The range is wider for a shot already
// running, so it does not flicker at the edges: with the finish at 500 m it may start from 445 to
// 492 m and holds from 430 to 518 m.
bool BalapReplayKamera::FinishSah(bool sedangDipakai) const {
    if (!_adaFinish || !_d) return false;
    const float d = _progresTarget - _d->JarakFinish;
    return sedangDipakai ? (d >= -70 && d <= 18) : (d >= -55 && d <= -8);
}

// ---- planting ----

bool BalapReplayKamera::TitikPinggir(float s, int sisi, float e, float h, Vector3& out) const {
    // Dereferences _d and its track unchecked; BuatTripod makes sure of both before calling.
    const BalapLintasan& L = *_d->Lintasan;
    const Vector3 c = L.Posisi(s);
    // Takes whichever lies further out, so a negative e cannot bring the lens into the lanes. With
    // half width 4, e = -0.8, outermost lane 2 and scale 1, the choice is between 3.2 and 3.5, and
    // 3.5 wins.
    const float lat = float(sisi) * std::max(L.SetengahLebar(s) + e, L.lajurTerjauh * L.SkalaLajur(s) + 1.5f);
    const Vector3 dasar = c + kanan(L.Arah(s)) * lat;
    std::array<RaycastHit, 16> hits;
    // Searches from 6 m above the road centre's height to 8 m below it, which covers banks and
    // ditches.
    const int n = Physics::raycastAll(Ray{{dasar.x, c.y + 6, dasar.z}, Vector3::down()}, hits, 14,
                                      PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    bool ada = false;
    Vector3 tanah;
    float terbaik = 1e9f;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hh = hits[size_t(i)];
        Component* k = pemilik(hh.collider);
        // A bike standing at the roadside must not count as ground.
        if (k && _d->RM && _d->RM->CariRacer(&k->transform())) continue;
        // Of all surfaces in the column, the one nearest to road height is taken, so a roof or
        // bridge above is not mistaken for the ground.
        const float beda = std::fabs(hh.point.y - c.y);
        if (beda < terbaik) {
            terbaik = beda;
            tanah = hh.point;
            ada = true;
        }
    }
    // Ground more than 2.5 m above or below the road is refused, for example the foot of a cliff.
    if (!ada || terbaik > 2.5f) return false;
    const Vector3 lensa = tanah + ATAS * h;
    std::array<Collider*, 4> isi{};
    // Refuses a lens that would sit inside or touch a solid object.
    if (Physics::overlapSphere(lensa, 0.35f, isi, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore) > 0)
        return false;
    const Vector3 tuju = c + ATAS;
    const Vector3 arah = tuju - lensa;
    const float jarak = arah.magnitude();
    if (jarak > 1e-4f) {
        // The view to a point 1 m above the road centre must be free of everything but racers.
        // This is stricter than Terlihat, which also looks past loose bodies.
        const int m = Physics::raycastAll(Ray{lensa, arah / jarak}, hits, jarak, PhysicsLayers::kAllLayers,
                                          QueryTriggerInteraction::Ignore);
        for (int i = 0; i < m; ++i) {
            Component* k = pemilik(hits[size_t(i)].collider);
            if (!(k && _d->RM && _d->RM->CariRacer(&k->transform()))) return false;
        }
    }
    out = lensa;
    return true;
}

// Line of sight to a point 0.9 m above p. Racers and freely moving bodies do not block it; fixed
// colliders and kinematic bodies do.
bool BalapReplayKamera::Terlihat(const Vector3& k, const Vector3& p) const {
    const Vector3 tuju = p + ATAS * 0.9f;
    const Vector3 arah = tuju - k;
    const float jarak = arah.magnitude();
    if (jarak < 1e-4f) return true;
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{k, arah / jarak}, hits, jarak, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        Component* c = pemilik(h.collider);
        if (c && _d && _d->RM && _d->RM->CariRacer(&c->transform())) continue;
        if (!h.body || h.body->isKinematic()) return false;
    }
    return true;
}

void BalapReplayKamera::BuatTripod() {
    _tripod.clear();
    dicoba.clear();
    _adaFinish = false;
    BalapDirektur* d = _d.get();
    // Without a valid track the lists stay empty, so the director finds no roadside spot and uses
    // the riding shots.
    if (!d || !d->Lintasan || !d->Lintasan->Sah()) return;
    const BalapLintasan& L = *d->Lintasan;
    // Spots stop 5 m short of the track's end and at most 40 m past the finish.
    const float akhir = std::min(L.Panjang() - 5, d->JarakFinish + 40);
    if (akhir > 30) {
        int sisi = 1;
        for (float s = 30; s < akhir;) {
            // Both numbers are drawn before the trial, so a repeatable sequence gives the same use
            // of each draw whether or not planting succeeds.
            const float r1 = Acak(), r2 = Acak();
            // Records every distance tried, including those where no spot was found.
            dicoba.push_back(s);
            Vector3 p;
            // First tries a random offset and a height of 1.6 to 3 m, then a fixed closer and
            // lower spot. If both fail, this stretch gets no camera.
            if (TitikPinggir(s, sisi, -0.8f + 2 * std::clamp(r1, 0.0f, 1.0f), 1.6f + 1.4f * r2, p) ||
                TitikPinggir(s, sisi, -1.5f, 1.5f, p))
                _tripod.push_back({p, s, sisi});
            // Steps 60 to 80 m. The side changes even after a failure, and the list stays sorted
            // by s, which TripodTerbaik relies on.
            s += 70 + (20 * Acak() - 10);
            sisi = -sisi;
        }
    }
    // The order is the preference: 6 m past the line comes first, and the first spot that passes
    // is kept.
    for (float lewat : {6.0f, 3.0f, 10.0f, 0.0f})
        for (int sisi : {1, -1})
            for (float e : {-0.8f, 0.3f, -1.6f}) {
                // Leaves only the innermost loop; the outer ones run on but stop here at once.
                if (_adaFinish) break;
                Vector3 p;
                if (!TitikPinggir(d->JarakFinish + lewat, sisi, e, 1.2f, p)) continue;
                const float s = d->JarakFinish - 25;
                const Vector3 c = L.Posisi(s);
                const Vector3 r = kanan(L.Arah(s)) * L.SetengahLebar(s);
                int lihat = 0;
                // Checks three points across the road 25 m before the line, at the centre and at
                // 60% of the half width on either side. Two must be visible, so one post in the
                // way does not rule the spot out.
                for (float f : {-0.6f, 0.0f, 0.6f})
                    if (Terlihat(p, c + r * f)) ++lihat;
                if (lihat >= 2) {
                    _posFinish = p;
                    _adaFinish = true;
                }
            }
    Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "📺 {0} kamera TV pinggir jalan{1}",
                                 int(_tripod.size()), _adaFinish ? " + kamera finish" : ""));
}

// ---- choosing ----

bool BalapReplayKamera::TripodSah(int i, const Vector3& p, bool dipakai) const {
    // A spot the racer has already passed is valid only for the shot in progress, which may follow
    // it away up to TV_RENTANG_BELAKANG.
    if (i < 0 || i >= int(_tripod.size())) return false;
    const float d = _progresTarget - _tripod[size_t(i)].s;
    if (d < -TV_RENTANG_DEPAN || d > TV_RENTANG_BELAKANG || (d > 0 && !dipakai)) return false;
    return Terlihat(_tripod[size_t(i)].pos, p);
}

// Finds the nearest visible spot up to 85 m ahead, or -1. The distance tests come first, so rays
// are cast only for spots that could still win.
int BalapReplayKamera::TripodTerbaik(const Vector3& p) const {
    int terbaik = -1;
    float dTerbaik = -1e9f;
    for (size_t i = 0; i < _tripod.size(); ++i) {
        const float d = _progresTarget - _tripod[i].s;
        if (d < -85 || d > 0 || d <= dTerbaik || !Terlihat(_tripod[i].pos, p)) continue;
        terbaik = int(i);
        dTerbaik = d;
    }
    // A spot under 18 m away would be passed almost at once, so the next visible one is preferred.
    // At 290 m with spots at 300 and 370 m, the one at 370 m is taken; with no such spot the near
    // one stays.
    if (terbaik >= 0 && dTerbaik > -18)
        for (size_t i = 0; i < _tripod.size(); ++i) {
            const float d = _progresTarget - _tripod[i].s;
            if (d >= -85 && d <= -18 && Terlihat(_tripod[i].pos, p)) return int(i);
        }
    return terbaik;
}

// Draw weights in Shot order, with a being the roadside spot or -1. Without a spot TV weighs 0 and
// cannot be drawn.
std::array<float, 5> BalapReplayKamera::Bobot(int a) const {
    std::array<float, 5> w = {1.6f, a < 0 ? 0.0f : 6.0f, 1.3f, 1.0f, 0.8f};
    for (int i = 0; i < 5; ++i) {
        const Shot s = Shot(i);
        // The running shot and the one before it drop to 15%, so shots rarely repeat or swing
        // between two. TV is spared as the previous shot and may come back soon.
        if (s == _shot || (s != Shot::TV && s == _shotTerakhir)) w[size_t(i)] *= 0.15f;
    }
    return w;
}

// Tells whether the shot still works for its subject; its time limit is checked by the caller.
// Riding shots have no condition beyond having been started.
bool BalapReplayKamera::ShotSah(const Vector3& p) const {
    if (_shotSampai <= 0) return false;
    switch (_shot) {
        case Shot::TV: return TripodSah(_tripodAktif, p, true);
        case Shot::Finish: return FinishSah(true);
        case Shot::Start: {
            const float go = _r && _r->Rekaman() ? _r->Rekaman()->WaktuGO() : -1;
            return go > 0 && _r->Waktu() < go + 0.6f;
        }
        default: return true;
    }
}

void BalapReplayKamera::Mulai(Shot s, float lama) {
    // Restarting the same shot keeps the earlier one in memory, so Bobot still sees the last
    // different shot.
    if (s != _shot) _shotTerakhir = _shot;
    _shot = s;
    // Shot lengths count real time, so slow motion or double speed does not stretch or shorten
    // them.
    _shotMulai = Time::unscaledTime();
    _shotSampai = _shotMulai + lama;
    _potong = true;
    // The side is chosen once per shot, so a rider drawing level later does not make the camera
    // change sides.
    if (s == Shot::Samping) _sisiSamping = SisiKosong();
    if (BalapDirektur::logAI)
        Log::info(TextFormat::format(Culture::invariant(), std::string(TAG) + "🎬 {0}{1} · t {2:0.0} · progres {3:0} m · {4:0.0} dtk",
                                     namaShot(s), s == Shot::TV ? " #" + std::to_string(_tripodAktif) : std::string(),
                                     _r ? _r->Waktu() : 0.0f, _progresTarget, lama));
}

void BalapReplayKamera::Sutradara(const Vector3& p) {
    const float go = _r && _r->Rekaman() ? _r->Rekaman()->WaktuGO() : -1;
    const bool periodeStart = go > 0 && _r && _r->Waktu() < go + 0.6f;
    switch (_mode) {
        case Mode::Otomatis: {
            if (periodeStart) {
                // The 99 seconds are only an upper limit: ShotSah ends this shot 0.6 s after the
                // start signal.
                if (_shot != Shot::Start || _shotSampai <= 0) Mulai(Shot::Start, 99);
                return;
            }
            // Comes before the test of the running shot, so the finish may interrupt any shot. It
            // is used once until Potong clears the flag.
            if (!_finishDipakai && FinishSah(false)) {
                _finishDipakai = true;
                Mulai(Shot::Finish, 6);
                return;
            }
            if (ShotSah(p) && Time::unscaledTime() < _shotSampai) return;
            const int a = TripodTerbaik(p);
            const std::array<float, 5> w = Bobot(a);
            float W = 0;
            for (float x : w) W += x;
            // Weighted draw: with weights 0.24, 6, 1.3, 0.15 and 0.8 the sum is 8.49, and a draw
            // of 0.5 leaves 4.245. Taking off 0.24 leaves 4.005, which is below 6, so TV is
            // picked.
            float sisa = W * Acak();
            // Stands if the draw reaches the full sum and no weight exceeds the rest.
            Shot pilih = Shot::Kejar;
            for (int i = 0; i < 5; ++i) {
                if (w[size_t(i)] > sisa) {
                    pilih = Shot(i);
                    break;
                }
                sisa -= w[size_t(i)];
            }
            if (pilih == Shot::TV) _tripodAktif = a;
            Mulai(pilih, SHOT_MIN + (SHOT_MAKS - SHOT_MIN) * Acak());
            return;
        }
        case Mode::TV: {
            // Stays with one spot until the racer is out of its range or hidden, then looks for
            // the next.
            if (_shot == Shot::TV && ShotSah(p)) return;
            const int b = TripodTerbaik(p);
            if (b >= 0) {
                _tripodAktif = b;
                Mulai(Shot::TV, 999);
            } else if (_shot != Shot::Kejar || _shotSampai <= 0) {
                // Started once while no spot fits; a restart on each frame would cut each time and
                // defeat the smoothing.
                Mulai(Shot::Kejar, 999);
            }
            return;
        }
        default: {
            const Shot s = ModeKeShot(_mode);
            if (_shot != s || _shotSampai <= 0) Mulai(s, 999);
        }
    }
}

// Starts with the side the racer is on and changes over when another racer there is within 6 m
// along and 5 m across. On side 1, a rider 3 m ahead and 2 m to the right gives -1.
int BalapReplayKamera::SisiKosong() const {
    int sisi = _lateralTarget >= 0 ? 1 : -1;
    if (!_r || !_r->Rekaman()) return sisi;
    Vector3 p, x;
    Quaternion q;
    float v;
    if (!_r->PoseTarget(p, q, v)) return sisi;
    for (int i = 0; i < int(_r->Rekaman()->jejak.size()); ++i) {
        if (i == _r->IndeksTarget() || !_r->PoseDi(i, x, q, v)) continue;
        Vector3 dl = x - p;
        dl.y = 0;
        const float lam = Vector3::dot(dl, kanan(_maju));
        if (std::fabs(Vector3::dot(dl, _maju)) < 6 && std::fabs(lam) < 5 && (lam >= 0 ? 1 : -1) == sisi) sisi = -sisi;
    }
    return sisi;
}

// ---- framing ----

void BalapReplayKamera::Ikut(const Vector3& o, const Vector3& g, float tau, float dt) {
    // Smooths offsets from the racer, not world positions, so the camera does not fall behind at
    // speed. A cut also clears the velocities, or the old motion would carry into the new shot.
    if (_potong) {
        _off = o;
        _lihatOff = g;
        _vOff = _vLihat = Vector3::zero();
        return;
    }
    _off = Vector3::smoothDamp(_off, o, _vOff, tau, 1e9f, dt);
    // The aim settles faster than the position, so the racer stays framed while the camera is
    // still moving.
    _lihatOff = Vector3::smoothDamp(_lihatOff, g, _vLihat, 0.6f * tau, 1e9f, dt);
}

// Pulls the camera in front of the first obstacle on the way out from the racer. The 0.25 m sphere
// keeps some room around the lens, and racers and loose bodies are ignored.
Vector3 BalapReplayKamera::AntiTembus(const Vector3& dari, const Vector3& k) const {
    const Vector3 arah = k - dari;
    const float D = arah.magnitude();
    if (D < 0.05f) return k;
    const Vector3 n = arah / D;
    std::array<RaycastHit, 16> hits;
    const int c = Physics::sphereCastAll(Ray{dari, n}, 0.25f, hits, D, PhysicsLayers::kAllLayers,
                                         QueryTriggerInteraction::Ignore);
    float m = D;
    for (int i = 0; i < c; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        // A distance of 0 means the sphere already touched this collider at the start, which gives
        // no usable stopping point.
        if (!h.collider || h.distance <= 0) continue;
        Component* kk = pemilik(h.collider);
        if (kk && _d && _d->RM && _d->RM->CariRacer(&kk->transform())) continue;
        if (h.body && !h.body->isKinematic()) continue;
        m = std::min(m, h.distance);
    }
    if (m >= D) return k;
    // Stops 0.1 m before the contact but at least 0.6 m from the racer: a hit at 3 m puts the
    // camera at 2.9 m.
    return dari + n * std::max(m - 0.1f, 0.6f);
}

namespace {

// Grows lo..hi by the eight corners of a mesh box, seen from the frame (pos, rot).
void tambahKotak(const Transform& t, const Bounds& b, const Vector3& pos, const Quaternion& balik, Vector3& lo,
                 Vector3& hi, bool& ada) {
    const Vector3 m = b.min(), M = b.max();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the low or high side per axis: i = 5 gives high x, low y,
        // high z.
        const Vector3 c{i & 1 ? M.x : m.x, i & 2 ? M.y : m.y, i & 4 ? M.z : m.z};
        const Vector3 l = balik * (t.transformPoint(c) - pos);
        // The first corner sets both limits, because the caller passes lo and hi uninitialised by
        // any box.
        lo = ada ? Vector3::min(lo, l) : l;
        hi = ada ? Vector3::max(hi, l) : l;
        ada = true;
    }
}

}  // namespace

bool BalapReplayKamera::KotakPembalap(Transform& akar, const Vector3& pos, const Quaternion& rot, Vector3& lo,
                                      Vector3& hi) {
    // Measures in the racer's own frame, so the box leans and turns with the bike and stays tight.
    const Quaternion balik = Quaternion::inverse(rot);
    bool ada = false;
    for (MeshRenderer* r : akar.gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->isRendering()) continue;
        const MeshFilter* f = r->getComponent<MeshFilter>();
        const std::shared_ptr<Mesh> mesh = f && f->sharedMesh ? f->sharedMesh : r->mesh;
        if (mesh) tambahKotak(r->transform(), mesh->bounds(), pos, balik, lo, hi, ada);
    }
    for (SkinnedMeshRenderer* r : akar.gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false))
        if (r->isRendering() && r->mesh) tambahKotak(r->transform(), r->localBounds(), pos, balik, lo, hi, ada);
    // False means nothing visible was measured and lo and hi must not be used.
    return ada;
}

Vector3 BalapReplayKamera::KeluarKotak(const Vector3& dari, const Vector3& k, const Vector3& pos,
                                       const Quaternion& rot, const Vector3& lo, const Vector3& hi, float jarak) {
    const Quaternion balik = Quaternion::inverse(rot);
    // The box is grown by the wanted clearance on every side, so leaving it guarantees that
    // distance.
    const Vector3 a = lo - Vector3::one() * jarak, b = hi + Vector3::one() * jarak;
    const Vector3 o = balik * (dari - pos), kl = balik * (k - pos);
    const auto di = [&](const Vector3& v) {
        return v.x > a.x && v.x < b.x && v.y > a.y && v.y < b.y && v.z > a.z && v.z < b.z;
    };
    if (!di(kl)) return k;
    const Vector3 d = kl - o;
    const float D = d.magnitude();
    if (D < 1e-4f) return k;
    const Vector3 n = d / D;
    // Where the line from the racer through the camera leaves the grown box.
    float keluar = 1e9f;
    // The nearest of the sides the line is heading for is where it leaves the box. With the front
    // at 1.2 m and a clearance of 0.3 m, a camera 0.95 m straight ahead moves out to 1.5 m.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(n[i]) < 1e-6f) continue;
        keluar = std::min(keluar, ((n[i] > 0 ? b[i] : a[i]) - o[i]) / n[i]);
    }
    if (keluar > 1e8f || keluar <= D) return k;
    return pos + rot * (o + n * keluar);
}

void BalapReplayKamera::update() {
    // The photo reads its lens after the update: a speed effect may have widened it meanwhile.
    if (BalapReplay::SedangMain() && ZupJepretHD::Lagi()) TahanTampilan();
}

// Runs after the updates, so the replay's view has the last word over cameras moved there.
// Unscaled time keeps it moving when game time is slowed or stopped.
void BalapReplayKamera::lateUpdate() {
    if (!BalapReplay::SedangMain()) return;
    if (ZupJepretHD::Lagi()) TahanTampilan();
    else Langkah(Time::unscaledDeltaTime());
}

void BalapReplayKamera::TahanTampilan() {
    // The photo is drawn over several frames from this camera; the riding camera and its speed
    // effect still follow the player's bike, so the view shown is put back until it is done.
    Camera* cam = _cam.get();
    // Nothing can be put back until Langkah has placed the camera once.
    if (!cam || !_adaTampil) return;
    cam->transform().setPositionAndRotation(_posTampil, _rotTampil);
    cam->fieldOfView = _fovTampil;
}

void BalapReplayKamera::Langkah(float dtMentah) {
    Camera* cam = _cam.get();
    BalapReplay* r = _r.get();
    if (!cam || !r) return;
    Vector3 p;
    Quaternion q;
    float v = 0;
    // Without a pose the view stays as it is, and a pending cut waits for the next frame that has
    // one.
    if (!r->PoseTarget(p, q, v)) return;
    const float dt = std::max(dtMentah, 0.0001f);
    // A racer set back on the road jumps and faces anew: smoothing across it would drag the
    // lens through the rider and whatever stood between.
    if (_adaPoseLalu && (p - _poseLalu).magnitude() > LOMPAT) _potong = true;
    _adaPoseLalu = true;
    _poseLalu = p;
    const Vector3 f = q * Vector3::forward();
    // A bike pointing within about 6 degrees of straight up or down has no usable heading, so the
    // last one is kept.
    if (f.x * f.x + f.z * f.z > 0.01f) {
        const Vector3 h = Vector3{f.x, 0, f.z}.normalized();
        _maju = Vector3::slerp(_maju, h, _potong ? 1 : std::clamp(4 * dt, 0.0f, 1.0f));
    }
    // Must come before the director, whose finish and roadside tests read _progresTarget.
    if (_d && _d->Lintasan && _d->Lintasan->Sah()) _progresTarget = _d->Lintasan->Proyeksi(p, _petunjuk, _lateralTarget);
    // May set _potong, which the framing below already obeys in this frame.
    Sutradara(p);

    Vector3 k, l;
    float phi = FOV;
    const bool tripod = (_shot == Shot::TV && _tripodAktif >= 0 && _tripodAktif < int(_tripod.size())) ||
                        (_shot == Shot::Finish && _adaFinish);
    if (tripod) {
        k = _shot == Shot::TV ? _tripod[size_t(_tripodAktif)].pos : _posFinish;
        l = p + ATAS * 0.85f;
        phi = FovTripod((k - l).magnitude());
    } else {
        const Vector3 R = kanan(_maju);
        switch (_shot) {
            case Shot::Samping:
                Ikut(R * (float(_sisiSamping) * 3.6f) - _maju * 0.6f + ATAS * 0.95f, _maju * 1.2f + ATAS * 0.75f, HALUS,
                     dt);
                phi = 50;
                break;
            case Shot::Depan:
                Ikut(_maju * 8.5f + ATAS * 0.75f, ATAS * 0.85f, HALUS, dt);
                phi = 42;
                break;
            case Shot::DepanMotor:
                // Less than a metre ahead of the racer, a slow follow would let the lens drift
                // into the bike, hence the very short smoothing time.
                Ikut(_maju * 0.95f + ATAS * 1.05f, ATAS * 1.3f - _maju * 0.3f, 0.03f, dt);
                phi = 72;
                break;
            case Shot::Start:
                Ikut(_maju * 13 + ATAS * 2.2f, ATAS * 0.9f, 0.4f, dt);
                phi = 48;
                break;
            default:
                // Also serves a TV or finish shot that has no planted spot to stand on.
                Ikut(ATAS * TINGGI - _maju * JARAK, _maju * LIHAT_DEPAN + ATAS * 0.8f, HALUS, dt);
                phi = FovKejar(v);
        }
        k = p + _off;
        // A close shot stands clear of the bike and rider by more than the near plane, so no
        // part is cut open or pressed against the lens; a wall still comes first.
        if (BalapRekaman::Jejak* j = r->Target(); j && j->akar) {
            Vector3 lo, hi;
            if (KotakPembalap(*j->akar, p, q, lo, hi))
                k = KeluarKotak(p + ATAS, k, p, q, lo, hi, cam->nearClipPlane + JARAK_BADAN);
        }
        k = AntiTembus(p + ATAS, k);
        l = p + _lihatOff;
    }
    Vector3 arah = l - k;
    // Camera and aim almost coincide, so there is no direction to normalise; the heading stands
    // in.
    if (arah.magnitude() < 0.01f) arah = _maju;
    Quaternion rot = Quaternion::lookRotation(arah.normalized(), Vector3::up());
    if (tripod) {
        // Turns like a camera operator with a slight lag, about 21% of the way per frame at 60
        // frames per second. The exponential makes the pace independent of frame rate.
        if (!_potong) rot = Quaternion::slerp(_rotTripod, rot, 1 - std::exp(-14 * dt));
        _rotTripod = rot;
    }
    if (_potong) {
        _fov = phi;
        _vFov = 0;
    } else {
        _fov = Mathf::smoothDamp(_fov, phi, _vFov, tripod ? 0.25f : 0.2f, 1e9f, dt);
    }
    cam->transform().setPositionAndRotation(k, rot);
    cam->fieldOfView = _fov;
    _adaTampil = true;
    // Remembers the finished view for TahanTampilan to restore while a photo is being drawn.
    _posTampil = k;
    _rotTampil = rot;
    _fovTampil = _fov;
    // Cleared only after heading, offsets, rotation and lens have all used it.
    _potong = false;
    if (BalapPenonton* c = BalapPenonton::Instance()) c->SembunyikanPenghalang(k, l);
}

void BalapReplayKamera::Lepas() {
    // Done before the camera check, so the spectators hidden during the replay come back even if
    // the camera is gone.
    if (BalapPenonton* c = BalapPenonton::Instance()) c->TampilkanSemua();
    Camera* cam = _cam.get();
    if (!cam) return;
    cam->fieldOfView = _fovAsli;
    BalapDirektur* d = _d.get();
    FreeOrbitCamera* f = FreeOrbitCamera::Instance.get();
    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    // The riding view is set only if the orbit camera still drives this same camera and there is a
    // player bike to stand behind.
    if (!p || !p->T() || !f || f->cam.get() != cam) return;
    Transform* pivot = p->T();
    if (RodalajuBikeController* b = p->bike.get())
        if (Transform* r = b->bikeReferences.Rotator.get()) pivot = r;
    Vector3 h = pivot->forward();
    h.y = 0;
    if (h.x * h.x + h.z * h.z < 0.01f) h = Vector3::forward();
    h = h.normalized();
    // Turning the heading 12 degrees about its right-hand axis tilts the view down towards the
    // bike.
    const Vector3 lihat = Quaternion::angleAxis(12, Vector3::cross(Vector3::up(), h)) * h;
    cam->transform().setPositionAndRotation(pivot->position() - h * f->distance + Vector3::up() * 1.6f,
                                            Quaternion::lookRotation(lihat, Vector3::up()));
    // Called once the camera stands behind the bike, so the orbit camera is initialised with that
    // view in place.
    f->InitCamera();
}

}  // namespace zup::game
