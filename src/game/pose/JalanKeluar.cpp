#include "game/pose/JalanKeluar.h"

#include <algorithm>
#include <array>

#include "platform/core/Transform.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {

namespace {

// Heights above the wreck's ground point: a bike's wheels and its body with the rider's knees.
constexpr float Tinggi[] = {0.45f, 0.95f};

float Terdekat(const Vector3& dari, const Vector3& arah, float jauh, const Transform* abaikan) {
    std::array<RaycastHit, 16> hits;
    const int n = Physics::raycastAll(Ray{dari, arah}, hits, jauh, PhysicsLayers::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits[static_cast<size_t>(i)];
        ColliderComponent* c = ColliderComponent::of(h.collider);
        // Bodies that move (wrecks, ragdolls, other bikes) are not what holds the bike in.
        if (!c || c->attachedRigidbody()) continue;
        if (abaikan && c->transform().isChildOf(*abaikan)) continue;
        return h.distance;
    }
    return jauh;
}

}  // namespace

float JalanKeluar::Bebas(const Vector3& pos, const Vector3& arah, float jauh, const Transform* abaikan) {
    float bebas = jauh;
    for (float t : Tinggi) {
        bebas = std::min(bebas, Terdekat(pos + Vector3{0, t, 0}, arah, jauh, abaikan));
    }
    return std::max(bebas, 0.0f);
}

JalanKeluar::Hasil JalanKeluar::Cari(const Vector3& pos, const Quaternion& rot, const Transform* abaikan) {
    Vector3 depan = rot * Vector3::forward();
    depan.y = 0;
    if (depan.sqrMagnitude() < 1e-4f) return {pos, rot};
    depan = depan.normalized();
    if (Bebas(pos, depan, JarakPerlu, abaikan) >= JarakPerlu) return {pos, rot};
    float terbaik = -1;
    Quaternion pilihan = rot;
    Vector3 arahPilihan = depan;
    for (float putar : {180.0f, 90.0f, -90.0f, 135.0f, -135.0f, 45.0f, -45.0f}) {
        const Quaternion q = Quaternion::angleAxis(putar, Vector3::up());
        const Vector3 arah = q * depan;
        const float bebas = Bebas(pos, arah, JarakPerlu, abaikan);
        if (bebas > terbaik + 0.01f) {
            terbaik = bebas;
            pilihan = q * rot;
            arahPilihan = arah;
        }
        if (bebas >= JarakPerlu) break;
    }
    // Off what it lies against: the bike's tail must not start inside it.
    Vector3 p = pos;
    const float belakang = Bebas(pos, arahPilihan * -1.0f, JarakBelakang, abaikan);
    if (belakang < JarakBelakang) p = p + arahPilihan * (JarakBelakang - belakang);
    return {p, pilihan};
}

}  // namespace zup::game
