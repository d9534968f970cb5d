#include "game/pose/JalanKeluar.h"

#include <array>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {

namespace {

// Heights of the path checks between the wreck and a moved spot: the wheels and the body.
constexpr float TinggiJalan[] = {0.45f, 0.95f};
// Turns tried after the same heading, best first.
constexpr float Putaran[] = {0, 180, 90, -90, 135, -135, 45, -45, 150, -150, 120, -120, 60, -60, 30, -30};
// Sideways shifts tried per heading, smallest first; forward ones in steps of 0.1 m.
constexpr float Geser[] = {0, 0.3f, -0.3f, 0.6f, -0.6f};
constexpr int LangkahMaju = 16;
constexpr float Langkah = 0.1f;

/// Fixed colliders hold the bike in; bodies that move (wrecks, ragdolls, other bikes) do not.
bool Menghalangi(const Collider* collider, const Transform* abaikan) {
    ColliderComponent* c = ColliderComponent::of(collider);
    if (!c || c->attachedRigidbody()) return false;
    return !(abaikan && c->transform().isChildOf(*abaikan));
}

const RaycastHit* Pertama(const Ray& ray, float jauh, const Transform* abaikan, std::array<RaycastHit, 16>& hits) {
    const int n = Physics::raycastAll(ray, hits, jauh, PhysicsLayers::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (Menghalangi(hits[static_cast<size_t>(i)].collider, abaikan)) return &hits[static_cast<size_t>(i)];
    return nullptr;
}

/// The ground under the wreck's point: the box is measured from it, not from the wreck's centre.
float Tanah(const Vector3& pos, const Transform* abaikan) {
    std::array<RaycastHit, 16> hits;
    const RaycastHit* h = Pertama(Ray{pos + Vector3{0, 0.5f, 0}, Vector3{0, -1, 0}}, 2.5f, abaikan, hits);
    return h ? h->point.y : pos.y;
}

/// Nothing fixed between two ground points at the wheels' and the body's height.
bool JalanTerbuka(const Vector3& dari, const Vector3& ke, const Transform* abaikan) {
    const Vector3 d = ke - dari;
    const float jarak = d.magnitude();
    if (jarak < 1e-4f) return true;
    std::array<RaycastHit, 16> hits;
    for (float t : TinggiJalan)
        if (Pertama(Ray{dari + Vector3{0, t, 0}, d / jarak}, jarak, abaikan, hits)) return false;
    return true;
}

/// How far the box sweeps free from `tanah` along `arah`, in half metres up to the need.
float PanjangBebas(const Vector3& tanah, const Vector3& arah, const Transform* abaikan) {
    float bebas = 0;
    for (float jauh = 0.5f; jauh <= JalanKeluar::JarakPerlu + 1e-3f; jauh += 0.5f) {
        if (!JalanKeluar::Lolos(tanah, arah, jauh, abaikan)) break;
        bebas = jauh;
    }
    return bebas;
}

}  // namespace

bool JalanKeluar::Lolos(const Vector3& tanah, const Vector3& arah, float jauh, const Transform* abaikan) {
    Vector3 f{arah.x, 0, arah.z};
    if (f.sqrMagnitude() < 1e-8f) return false;
    f = f.normalized();
    // A box moved along its own length sweeps a longer box.
    const Vector3 setengah{SetengahLebar, (TinggiAtas - TinggiBawah) * 0.5f, JarakBelakang + jauh * 0.5f};
    const Vector3 tengah = tanah + Vector3{0, (TinggiAtas + TinggiBawah) * 0.5f, 0} + f * (jauh * 0.5f);
    std::array<Collider*, 64> found;
    const int n = Physics::overlapBox(tengah, setengah, found, Quaternion::lookRotation(f, Vector3::up()),
                                      PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (Menghalangi(found[static_cast<size_t>(i)], abaikan)) return false;
    return true;
}

JalanKeluar::Hasil JalanKeluar::Cari(const Vector3& pos, const Quaternion& rot, const Transform* abaikan) {
    Vector3 depan = rot * Vector3::forward();
    depan.y = 0;
    if (depan.sqrMagnitude() < 1e-4f) return {pos, rot};
    depan = depan.normalized();
    const Vector3 dasar{pos.x, Tanah(pos, abaikan), pos.z};
    if (Lolos(dasar, depan, JarakPerlu, abaikan)) return {pos, rot};

    // The nearest spot per heading that the bike can stand in, then its sweep; the freest kept
    // in case no heading is free.
    float terbebas = -1;
    Hasil cadangan{pos, rot};
    for (float putar : Putaran) {
        const Quaternion q = Quaternion::angleAxis(putar, Vector3::up());
        const Vector3 arah = q * depan;
        const Vector3 samping = Vector3::cross(Vector3::up(), arah);
        bool ketemu = false;
        float geserTerkecil = 0;
        Vector3 terpilih = dasar;
        for (float g : Geser) {
            for (int i = 0; i <= LangkahMaju; ++i) {
                const Vector3 p = dasar + arah * (static_cast<float>(i) * Langkah) + samping * g;
                if (!Lolos(p, arah, 0, abaikan)) continue;
                if (!JalanTerbuka(dasar, p, abaikan)) break;
                const float geser = (p - dasar).magnitude();
                if (Lolos(p, arah, JarakPerlu, abaikan)) {
                    if (!ketemu || geser < geserTerkecil) {
                        ketemu = true;
                        geserTerkecil = geser;
                        terpilih = p;
                    }
                } else if (const float bebas = PanjangBebas(p, arah, abaikan); bebas > terbebas + 0.01f) {
                    terbebas = bebas;
                    cadangan = {Vector3{p.x, pos.y, p.z}, q * rot};
                }
                break;
            }
        }
        if (ketemu) return {Vector3{terpilih.x, pos.y, terpilih.z}, q * rot};
    }
    return cadangan;
}

}  // namespace zup::game
