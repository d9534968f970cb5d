/*
 * Plays a short list of timed camera shots on the riding camera. Mainkan creates the object,
 * Siapkan reads the grid and plans two shots, and lateUpdate steps through them on unscaled time,
 * moving the camera and passing glances and the name card to the director. Ground height is
 * settled while planning, through Tanah; walls are checked on each update, through AntiTembus.
 * Akhiri and onDestroy both restore the field of view and the hidden spectators, and Selesai keeps
 * that from happening twice.
 */
#include "game/race/BalapIntroKamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/race/BalapPenonton.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapIntroKamera] ";
constexpr float SISA_LEWATI = 1.2f;

// The cast is unchecked: it relies on userData holding a Component pointer or null.
Component* pemilik(const Collider* c) { return c ? static_cast<Component*>(c->userData()) : nullptr; }
float lerp(float a, float b, float s) { return a + (b - a) * s; }
Vector3 lerp(const Vector3& a, const Vector3& b, float s) { return a + (b - a) * s; }

}  // namespace

// Without a player or camera the returned object already has Selesai set and holds no shots, so
// test Selesai, not null.
BalapIntroKamera* BalapIntroKamera::Mainkan(BalapDirektur& d, bool penuh) {
    GameObject* go = GameObject::create("BalapIntroKamera", &d.transform());
    auto* k = go->addComponent<BalapIntroKamera>();
    k->_d = &d;
    k->Siapkan(penuh);
    if (!k->Selesai)
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + (penuh ? "▶ intro penuh · {0:0.0} dtk" : "▶ intro pendek · {0:0.0} dtk"),
                                     k->Lama()));
    return k;
}

// With the two planned shots this is 4 + 9 = 13 s for the full intro and 2.6 + 6 = 8.6 s for the
// short one.
float BalapIntroKamera::Lama() const {
    float t = 0;
    for (const Shot& s : _shot) t += s.durasi;
    return t;
}

void BalapIntroKamera::Siapkan(bool penuh) {
    _shot.clear();
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get(); f && f->cam) _cam = f->cam;
    else _cam = Camera::main();
    BalapDirektur* d = _d.get();
    const BalapDirektur::Pembalap* p = d ? d->Pemain() : nullptr;
    Transform* pt = p ? p->T() : nullptr;
    if (!_cam || !pt) {
        Log::warning(std::string(TAG) + "tanpa pemain atau kamera → intro dilewati");
        Selesai = true;
        return;
    }
    // Must be read before the first shot changes it, since this is the value restored at the end.
    _fovAsli = _cam->fieldOfView;
    _P = pt->position();
    Vector3 f = pt->forward();
    if (d->RM && !d->RM->spawnPoints.empty())
        if (Transform* sp = d->RM->spawnPoints[0].get()) f = sp->forward();
    // Flattened so that a sloping grid does not tilt the shots. If less than 0.1 of length is left
    // there is no usable heading, and world forward is taken.
    f.y = 0;
    _F = f.sqrMagnitude() < 0.01f ? Vector3::forward() : f.normalized();
    _R = Vector3::cross(Vector3::up(), _F);

    // The fly-in starts off the bends, drawn towards the straight line ahead of the grid.
    auto keGaris = [&](const Vector3& t, float tinggi) {
        // The nearest point on the straight line through the player along _F. Moving 60% of the
        // way to it leaves a track point 10 m off the line only 4 m off.
        const Vector3 garis = _P + _F * Vector3::dot(t - _P, _F);
        return Tanah(lerp(t, garis, 0.6f), tinggi);
    };
    const Vector3 t1 = TitikLintasan(penuh ? 46.0f : 34.0f), t2 = TitikLintasan(14);
    Shot masuk;
    masuk.durasi = penuh ? DURASI_PEMBUKA_PENUH : DURASI_PEMBUKA_PENDEK;
    masuk.a = keGaris(t1, 2.4f);
    masuk.b = keGaris(t2, 1.7f);
    masuk.la = _P + Vector3::up() * 0.9f;
    masuk.lb = _P + Vector3::up() * 1.0f;
    masuk.fov = 34;
    masuk.fovB = 46;
    _shot.push_back(masuk);

    // The offset runs along _F, so the camera stands ahead of the rider, swings from 6 to -6
    // degrees and backs away from 1.9 to 4.8 m while the view widens.
    Shot putar;
    putar.durasi = penuh ? DURASI_PEMAIN_PENUH : DURASI_PEMAIN_PENDEK;
    putar.orbit = true;
    putar.pusat = _P;
    putar.sudutA = 6;
    putar.sudutB = -6;
    putar.jarakA = 1.9f;
    putar.jarakB = 4.8f;
    putar.tinggiA = 1.4f;
    putar.tinggiB = 1.75f;
    putar.la = _P + Vector3::up() * 1.4f;
    putar.lb = _P + Vector3::up() * 1.05f;
    putar.tatap = true;
    putar.lirik = true;
    putar.fov = 32;
    putar.fovB = 50;
    _shot.push_back(putar);
    // -1 makes the first lateUpdate go through Masuk(0), so the first shot starts the same way as
    // the later one.
    _i = -1;
    _t = 0;
}

// Walks from the nearest node ahead, using up the distance segment by segment. For 14 m with nodes
// 5 m and then 20 m apart, 9 m remain after the first, giving a point 9/20 along the second
// segment. It does not wrap round: past the last node the result is that node. Without a circuit
// or a node ahead it goes straight along _F.
Vector3 BalapIntroKamera::TitikLintasan(float jarak) const {
    const BalapDirektur* d = _d.get();
    const WaypointCircuit* c = d && d->RM ? d->RM->mainCircuit.get() : nullptr;
    if (!c || c->nodes.size() < 2) return _P + _F * jarak;
    int awal = -1;
    float terbaik = 1e30f;
    for (size_t i = 0; i < c->nodes.size(); ++i) {
        const Vector3& n = c->nodes[i];
        // A node behind may be nearer, but starting there would lead the walk back through the
        // grid.
        if (Vector3::dot(n - _P, _F) <= 0) continue;
        const float j = (n - _P).sqrMagnitude();
        if (j < terbaik) {
            terbaik = j;
            awal = int(i);
        }
    }
    if (awal < 0) return _P + _F * jarak;
    Vector3 di = _P;
    float sisa = jarak;
    for (size_t i = size_t(awal); i < c->nodes.size(); ++i) {
        const Vector3& n = c->nodes[i];
        const float e = (n - di).magnitude();
        if (e >= sisa) return lerp(di, n, sisa / std::max(e, 0.001f));
        sisa -= e;
        di = n;
    }
    return di;
}

bool BalapIntroKamera::Abaikan(const Collider* c, const RigidBody* body) const {
    if (body && !body->isKinematic()) return true;
    Component* k = pemilik(c);
    const BalapDirektur* d = _d.get();
    return k && d && d->RM && d->RM->CariRacer(&k->transform());
}

// The ray starts 25 m above p and reaches 35 m below it. Of the surfaces hit, the one closest to
// the player's height wins, so with the player at 2 m a road at 1.5 m beats a bridge at 9 m. With
// no hit the player's own height is used.
Vector3 BalapIntroKamera::Tanah(const Vector3& p, float h) const {
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{p + Vector3::up() * 25, Vector3::down()}, hits, 60, PhysicsLayers::kAllLayers,
                                      QueryTriggerInteraction::Ignore);
    bool ada = false;
    float y = 0, beda = 1e30f;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& hit = hits[size_t(i)];
        if (Abaikan(hit.collider, hit.body)) continue;
        const float b = std::fabs(hit.point.y - _P.y);
        if (b < beda) {
            beda = b;
            y = hit.point.y;
            ada = true;
        }
    }
    return {p.x, (ada ? y : _P.y) + h, p.z};
}

// Sweeps a 0.25 m sphere from the look point to the camera and stops 0.1 m short of the nearest
// hit: a wall at 3 m gives 2.9 m. The result stays at least 0.5 m from l, even when a wall is
// nearer. With nothing hit, 5 m still becomes 4.9 m.
Vector3 BalapIntroKamera::AntiTembus(const Vector3& l, const Vector3& c) const {
    const Vector3 arah = c - l;
    const float D = arah.magnitude();
    if (D < 0.05f) return c;
    const Vector3 n = arah / D;
    std::array<RaycastHit, 16> hits;
    const int k = Physics::sphereCastAll(Ray{l, n}, 0.25f, hits, D, PhysicsLayers::kAllLayers,
                                         QueryTriggerInteraction::Ignore);
    float m = D;
    for (int i = 0; i < k; ++i) {
        const RaycastHit& h = hits[size_t(i)];
        if (!h.collider || h.distance <= 0 || Abaikan(h.collider, h.body)) continue;
        m = std::min(m, h.distance);
    }
    return l + n * std::max(m - 0.1f, 0.5f);
}

const BalapDirektur::Pembalap* BalapIntroKamera::LawanTerdekat(const Vector3& c) const {
    const BalapDirektur* d = _d.get();
    if (!d) return nullptr;
    const BalapDirektur::Pembalap* hasil = nullptr;
    // Squared metres: a rival 7 m or more from the camera is not picked.
    float terbaik = 49;
    for (const BalapDirektur::Pembalap* p : d->Lawan()) {
        Transform* t = p->T();
        if (!t) continue;
        const float j = (t->position() - c).sqrMagnitude();
        if (j < terbaik) {
            terbaik = j;
            hasil = p;
        }
    }
    return hasil;
}

void BalapIntroKamera::Masuk(int i) {
    _i = i;
    _t = 0;
    if (_shot[size_t(i)].tatap)
        if (BalapDirektur* d = _d.get()) d->MulaiTatap();
}

// The target is 7.8 s into the 9 s shot or 4.8 s into the 6 s one. From an earlier shot Masuk must
// run first: it starts the stare and zeroes _t, which is then set. Beyond the target nothing
// happens, so a skip cannot move the intro back.
void BalapIntroKamera::Lewati() {
    if (Selesai || _shot.empty()) return;
    const int akhir = int(_shot.size()) - 1;
    const float titik = std::max(_shot.back().durasi - SISA_LEWATI, 0.0f);
    if (_i < akhir) {
        Masuk(akhir);
    } else if (_t >= titik) {
        return;
    }
    _t = titik;
    ++dilewati;
}

void BalapIntroKamera::lateUpdate() {
    if (Selesai) return;
    Camera* cam = _cam.get();
    if (!cam || _shot.empty()) {
        Selesai = true;
        return;
    }
    if (_i < 0) Masuk(0);
    const Shot& s = _shot[size_t(_i)];
    _t += Time::unscaledDeltaTime();
    const float u = std::clamp(s.durasi > 0 ? _t / s.durasi : 1.0f, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time gives about 0.16 of the move, half gives 0.5.
    const float h = u * u * (3 - 2 * u);
    const Vector3 L = lerp(s.la, s.lb, h);
    Vector3 C;
    if (s.orbit) {
        const Vector3 arah = Quaternion::angleAxis(lerp(s.sudutA, s.sudutB, h), Vector3::up()) * _F;
        C = s.pusat + arah * lerp(s.jarakA, s.jarakB, h) + Vector3::up() * lerp(s.tinggiA, s.tinggiB, h);
    } else {
        C = lerp(s.a, s.b, h);
    }
    C = AntiTembus(L, C);
    const Vector3 lihat = (L - C).sqrMagnitude() <= 0.0001f ? _F : (L - C).normalized();
    cam->transform().setPositionAndRotation(C, Quaternion::lookRotation(lihat, Vector3::up()));
    cam->fieldOfView = s.fovB > 0 ? lerp(s.fov, s.fovB, h) : s.fov;
    if (BalapPenonton* c = BalapPenonton::Instance()) c->SembunyikanPenghalang(C, L);

    BalapDirektur* d = _d.get();
    if (s.lirik && d) {
        // Uses the plain time share u, not the eased h. In the 9 s shot the glance turns to -1 at
        // 1.08 s, to 1 at 3.78 s and back to 0 at 6.66 s. A skip lands at 0.87 or 0.8, so it also
        // ends on 0.
        const int arah = u < LIRIK_KIRI ? 0 : u < LIRIK_KANAN ? -1 : u < LIRIK_DEPAN ? 1 : 0;
        if (arah != _lirik) {
            _lirik = arah;
            d->PemainLirik(arah);
        }
    }
    if (d) d->KartuNama(s.kartu ? s.kartu : s.kartuTerdekat ? LawanTerdekat(C) : nullptr);
    if (u < 1) return;
    if (_i + 1 < int(_shot.size())) {
        Masuk(_i + 1);
        return;
    }
    Akhiri();
}

void BalapIntroKamera::Akhiri() {
    BalapDirektur* d = _d.get();
    if (d) d->KartuNama(nullptr);
    if (BalapPenonton* c = BalapPenonton::Instance()) c->TampilkanSemua();
    Camera* cam = _cam.get();
    if (cam) cam->fieldOfView = _fovAsli;
    FreeOrbitCamera* f = FreeOrbitCamera::Instance.get();
    // The camera is handed over only if the orbit camera still drives this same one.
    if (cam && f && f->cam.get() == cam) f->DiamDiBelakang(_P, _F);
    Selesai = true;
    destroy(&gameObject());
}

// Covers an intro destroyed before its end. After Akhiri, Selesai is already set and nothing is
// restored again.
void BalapIntroKamera::onDestroy() {
    if (Selesai) return;
    if (BalapPenonton* c = BalapPenonton::Instance()) c->TampilkanSemua();
    if (Camera* cam = _cam.get()) cam->fieldOfView = _fovAsli;
    Selesai = true;
}

}  // namespace zup::game
