/*
 * Draws a flat quad on the ground under an object in place of a real shadow. On start it measures
 * the object's colliders and creates the quad as a separate object; lateUpdate then decides
 * visibility and places it each frame. The ground height and normal come from CariTanah, which
 * runs only at intervals, and are reused in between.
 */
#include "game/graphics/BayanganPalsuZUP.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "game/garage/showroom/GrafikZUPConfig.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr int LayerAbaikanRay = 2;

// Removes the part of v along n. Dividing by n's squared length means n need not be unit length: v
// (0, 1, 1) with n (0, 2, 0) gives (0, 0, 1). A near-zero n returns v and avoids the division.
Vector3 proyeksi(const Vector3& v, const Vector3& n) {
    const float nn = Vector3::dot(n, n);
    if (nn < std::numeric_limits<float>::min()) return v;
    return v - n * (Vector3::dot(v, n) / nn);
}

}  // namespace

GameObject* BayanganPalsuZUP::Blob() const { return _blob.get(); }

void BayanganPalsuZUP::start() {
    const GrafikZUPConfig& cfg = GrafikZUPConfig::Muat();
    if (!cfg.materialBayangan) {
        setEnabled(false);
        return;
    }
    std::optional<Bounds> kotak;
    for (ColliderComponent* c : gameObject().getComponentsInChildren<ColliderComponent>(false)) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Bounds b = c->bounds();
        if (!kotak) kotak = b;
        else kotak->encapsulate(b);
    }
    // Measured only when no size was set beforehand. Without solid colliders 1.8 by 4.5 is used;
    // the scaled result is held to 0.5–4 wide and 1–9 long.
    if (ukuran.sqrMagnitude() < 1e-10f) {
        const Vector3 s = kotak ? transform().inverseTransformVector(kotak->size()) : Vector3{1.8f, 0, 4.5f};
        const float lebar = kotak ? std::fabs(s.x) : 1.8f, panjang = kotak ? std::fabs(s.z) : 4.5f;
        ukuran = Vector2{std::clamp(lebar * kaliUkuran, 0.5f, 4.0f), std::clamp(panjang * kaliUkuran, 1.0f, 9.0f)};
    }
    if (kotak) {
        _offsetLokal = transform().inverseTransformPoint(kotak->center);
        _offsetLokal.y = 0;
    }
    // Created without a parent and posed in world space by lateUpdate, so onDisable and onDestroy
    // have to handle it explicitly.
    GameObject* go = GameObject::create("BayanganPalsu_" + gameObject().name());
    go->setLayer(LayerAbaikanRay);
    go->addComponent<MeshFilter>()->sharedMesh = QalLampuJalan::Quad();
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(cfg.materialBayangan);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    _blob = go;
    _rend = r;
    // A random first delay spreads the raycasts of objects that start together over different
    // frames.
    _jeda = Random::shared().value() * jedaRaycast;
}

// Casts from 2 above the point to jarakRaycast below it and keeps the highest hit, so the order of
// hits does not matter. With no usable hit, the old height and normal stay but _adaTanah hides the
// quad.
void BayanganPalsuZUP::CariTanah(const Vector3& c) {
    const int n = Physics::world().raycastAll(Ray{c + Vector3::up() * 2, Vector3::down()}, jarakRaycast + 2, _hits,
                                              QueryFilter{lapisanTanah, QueryTriggerInteraction::Ignore});
    if (n <= 0) {
        _adaTanah = false;
        return;
    }
    Transform& akar = transform().root();
    bool ada = false;
    float tinggi = 0;
    Vector3 normal;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = _hits[static_cast<size_t>(i)];
        if (!h.collider) continue;
        // Skips the object's whole hierarchy from the root down, or its own body would count as
        // ground.
        if (const ColliderComponent* cc = ColliderComponent::of(h.collider))
            if (&cc->transform() == &akar || cc->transform().isChildOf(akar)) continue;
        if (ada && h.point.y <= tinggi) continue;
        ada = true;
        tinggi = h.point.y;
        normal = h.normal;
    }
    _adaTanah = ada;
    if (ada) {
        _tanahY = tinggi;
        _normal = normal;
    }
}

void BayanganPalsuZUP::lateUpdate() {
    GameObject* blob = _blob.get();
    MeshRenderer* r = _rend.get();
    if (!blob || !r) return;
    Camera* kam = _kam.get();
    if (!kam || !kam->isActiveAndEnabled()) {
        kam = Camera::main();
        _kam = kam;
    }
    const Vector3 c = transform().transformPoint(_offsetLokal);
    const GrafikZUPConfig& cfg = GrafikZUPConfig::Muat();
    const bool boleh =
        cfg.pakaiBayanganPalsu && !MatiPaksa && kam && (kam->transform().position() - c).sqrMagnitude() < jarakMati * jarakMati;
    if (boleh) {
        // The timer runs only while the shadow is allowed, so distant objects cost no raycasts.
        _jeda -= Time::deltaTime();
        if (_jeda <= 0) {
            _jeda = jedaRaycast;
            CariTanah(c);
        }
    }
    // Hides the shadow when the object is high up: with a jarakRaycast of 5, from 3 units above
    // the ground.
    const bool tampil = boleh && _adaTanah && c.y - _tanahY < 0.6f * jarakRaycast;
    if (r->enabled != tampil) r->enabled = tampil;
    if (!tampil) return;
    Vector3 arah = proyeksi(transform().forward(), _normal);
    // When the object points almost straight along the normal, its forward leaves no direction on
    // the ground, so its up axis sets the quad's length direction.
    if (arah.sqrMagnitude() < 0.001f) arah = proyeksi(transform().up(), _normal);
    Transform& t = blob->transform();
    t.setPosition(Vector3{c.x, _tanahY + diAtasTanah, c.z});
    t.setRotation(Quaternion::lookRotation(-_normal, arah));
    t.setLocalScale(Vector3{ukuran.x, ukuran.y, 1});
}

void BayanganPalsuZUP::onDisable() {
    // The quad is not a child and would otherwise stay visible; lateUpdate shows it again once
    // enabled.
    if (MeshRenderer* r = _rend.get()) r->enabled = false;
}

void BayanganPalsuZUP::onDestroy() {
    if (GameObject* b = _blob.get()) destroy(b);
}

}  // namespace zup::game
