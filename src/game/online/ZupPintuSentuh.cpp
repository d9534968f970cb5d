/*
 * Runs doors that open and close by touch and keeps them in step with the room. One door per frame
 * reads the tap for all of them, casts a ray to find the door that was hit and toggles it, and the
 * new state is then written to the room. States arriving from the room go through the same Atur
 * step, which either snaps the door or starts the eased motion. Tap state and marker material are
 * shared by all doors, while pose, motion and markers belong to each one.
 */
#include "game/online/ZupPintuSentuh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/online/KlienMabar.h"
#include "platform/input/Input.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {
namespace {

// Gives null outside a room, so callers need a single check before they read or write room
// properties.
NetClient* klienDiRoom() { return KlienMabar::diRoom() ? KlienMabar::adaKlien() : nullptr; }

}  // namespace

void ZupPintuSentuh::reset() {
    _frameCek = -1;
    _awalSentuh = {};
    _waktuSentuh = 0;
    _matTitik.reset();
}

// A door named "Pintu_Garasi" gets the key "PT_Garasi". Doors that share a name share the key, and
// with it the room state.
std::string ZupPintuSentuh::Kunci() const { return "PT_" + StringUtil::replace(gameObject().name(), "Pintu_", ""); }

void ZupPintuSentuh::awake() {
    _titik.clear();
    _terbuka = false;
    _gerakJalan = false;
    // The closed pose is whatever local pose the door has at this moment, so this must run before
    // anything moves it.
    _posTutup = transform().localPosition();
    _rotTutup = transform().localRotation();
    if (!gameObject().getComponent<ColliderComponent>()) {
        auto* box = gameObject().addComponent<BoxCollider>();
        if (const MeshFilter* mf = gameObject().getComponent<MeshFilter>(); mf && mf->sharedMesh) {
            const Bounds& b = mf->sharedMesh->bounds();
            box->setCenter(b.center);
            // The added 0.05 gives a flat mesh some thickness for the ray to hit, 0.025 on each
            // side in the door's local units.
            box->setSize(b.size() + Vector3(0.05f, 0.05f, 0.05f));
        }
    }
    KlienMabar::klien().addListener(this);
    _didengar = true;
}

void ZupPintuSentuh::onDestroy() {
    if (_didengar)
        if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    // Markers usually hang under the door's parent, so they would outlive the door if they were
    // not destroyed here.
    for (Ref<Transform>& t : _titik)
        if (Transform* tr = t.get()) destroy(&tr->gameObject());
}

void ZupPintuSentuh::start() {
    // Markers are placed from the door's present bounds, so they are built before the room state
    // gets a chance to swing it open.
    BuatTitik();
    TerapkanDariRoom(true);
}

void ZupPintuSentuh::onJoinedRoom() { TerapkanDariRoom(true); }

void ZupPintuSentuh::onRoomPropertiesUpdate(const NetTable& changed) {
    if (changed.count(Kunci())) TerapkanDariRoom(false);
}

void ZupPintuSentuh::TerapkanDariRoom(bool snap) {
    NetClient* k = klienDiRoom();
    const NetRoom* r = k ? k->room() : nullptr;
    if (!r) return;
    const auto it = r->customProperties.find(Kunci());
    if (it == r->customProperties.end()) return;
    const auto v = it->second.asBool();
    // A value that is not a bool, or one that equals the current state, changes nothing. This also
    // absorbs a player's own write coming back, because Alihkan has set the state before sending
    // it.
    if (!v || *v == _terbuka) return;
    Log::info("[ZupPintuSentuh] " + Kunci() + " dari room: " + (*v ? "buka" : "tutup") + (snap ? " (langsung)" : ""));
    Atur(*v, snap);
}

void ZupPintuSentuh::Alihkan() {
    Atur(!_terbuka, false);
    Log::info("[ZupPintuSentuh] " + Kunci() + " " + (_terbuka ? "buka" : "tutup"));
    if (NetClient* k = klienDiRoom()) k->setRoomProperties({{Kunci(), NetValue(_terbuka)}});
}

void ZupPintuSentuh::Atur(bool terbuka, bool snap) {
    Transform* b = buka.get();
    if (!b) return;
    _terbuka = terbuka;
    // A motion still under way is stopped first, otherwise two routines would write the same
    // transform. The new one starts from wherever the door stands, so a tap halfway reverses it
    // without a jump.
    if (_gerakJalan) {
        stopRoutine(_gerak);
        _gerakJalan = false;
    }
    // The local pose of buka is copied straight into the door's own local pose, so both are read
    // in the same parent space.
    const Vector3 pos = terbuka ? b->localPosition() : _posTutup;
    const Quaternion rot = terbuka ? b->localRotation() : _rotTutup;
    // An inactive door gets its final pose at once instead of through a routine.
    if (snap || !isActiveAndEnabled()) {
        transform().setLocalPositionAndRotation(pos, rot);
        return;
    }
    _gerakJalan = true;
    _gerak = startRoutine(gerak(pos, rot));
}

Routine ZupPintuSentuh::gerak(Vector3 posTuju, Quaternion rotTuju) {
    const Vector3 posAwal = transform().localPosition();
    const Quaternion rotAwal = transform().localRotation();
    float p = 0;
    while (p < 1) {
        const float c = std::clamp(p, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // exactly 0.5.
        const float s = c * c * (3 - 2 * c);
        transform().setLocalPositionAndRotation(Vector3::lerp(posAwal, posTuju, s), Quaternion::slerp(rotAwal, rotTuju, s));
        co_await nextFrame();
        // The floor of 0.05 seconds keeps a zero or negative duration from dividing by zero or
        // never ending. With the default 1.2, a frame of 0.06 seconds adds 0.05 to the progress.
        p += Time::deltaTime() / std::max(lama, 0.05f);
    }
    // The loop ends without drawing the step that reaches 1, so the exact target is set here.
    transform().setLocalPositionAndRotation(posTuju, rotTuju);
    _gerakJalan = false;
}

bool ZupPintuSentuh::AmbilKetuk(Vector2& posisi) {
    const Input& in = Input::shared();
    if (in.touchCount() == 0) return false;
    const Touch t = in.getTouch(0);
    // The start of a touch only records place and time; the verdict falls when the finger lifts,
    // and other phases return false.
    if (t.phase == TouchPhase::Began) {
        _awalSentuh = t.position;
        _waktuSentuh = Time::unscaledTime();
        return false;
    }
    if (t.phase != TouchPhase::Ended) return false;
    if (EventSystem* es = EventSystem::current())
        for (const RaycastResult& h : es->raycastAll(t.position)) {
            // The camera's drag zone under the whole riding screen only steers the camera.
            if (h.gameObject && h.gameObject->name() == "TouchZoneKamera") continue;
            return false;
        }
    // The allowed drift grows with screen density: at 160 dpi it is 24 + 10 = 34 pixels.
    const float batas = in.dpi() * 0.15f + 10;
    if ((t.position - _awalSentuh).magnitude() > batas) return false;
    if (Time::unscaledTime() - _waktuSentuh > 0.4f) return false;
    posisi = t.position;
    return true;
}

ZupPintuSentuh* ZupPintuSentuh::PintuDiKetuk(Vector2 posisi, float jarak) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    // The ray follows the camera as it stands now, not as the last picture saw it.
    cam->syncFromScene();
    // Colliders are brought up to the current transforms first, so a door in motion is hit where
    // it stands now.
    Physics::syncTransforms();
    const Ray ray = cam->screenPointToRay(Vector3(posisi.x, posisi.y, 0));
    std::array<RaycastHit, 64> hits;
    const int n = Physics::raycastAll(ray, hits, jarak, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Collide);
    // Nearest first; colliders without a door do not block.
    for (int i = 0; i < n; ++i) {
        auto* c = hits[size_t(i)].collider ? static_cast<Component*>(hits[size_t(i)].collider->userData()) : nullptr;
        if (!c) continue;
        GameObject& go = c->gameObject();
        if (auto* t = go.getComponent<TitikPintu>()) {
            // A marker leads straight to its door; one whose door is gone lets the search go on to
            // the next hit.
            if (ZupPintuSentuh* p = t->pintu.get()) return p;
            continue;
        }
        auto* col = dynamic_cast<ColliderComponent*>(c);
        // Triggers other than markers are ignored. From a solid collider the search climbs the
        // parents, so a hit on a door's child part still counts.
        if (col && col->isTrigger()) continue;
        for (Transform* tr = &go.transform(); tr; tr = tr->parent())
            if (auto* p = tr->gameObject().getComponent<ZupPintuSentuh>()) return p;
    }
    return nullptr;
}

void ZupPintuSentuh::update() {
    // The frame number is shared, so the first door to update handles the tap for all and the rest
    // return here. Without this, one tap would be handled once per door. That first door's
    // jarakMaks sets the length of the ray.
    if (_frameCek == Time::frameCount()) return;
    _frameCek = Time::frameCount();
    Vector2 pos;
    if (!AmbilKetuk(pos)) return;
    if (ZupPintuSentuh* p = PintuDiKetuk(pos, jarakMaks)) p->Alihkan();
}

std::shared_ptr<Material> ZupPintuSentuh::BuatMatTransparan(Color warna, float transparan) {
    auto m = std::make_shared<Material>();
    m->setName("TitikPintu");
    m->setShader(Shader::find("Unlit Transparent"));
    m->setColor(Color{warna.r, warna.g, warna.b, transparan});
    m->setFloat("_Surface", 1);
    m->setFloat("_SrcBlend", 5);   // source alpha
    m->setFloat("_DstBlend", 10);  // one minus source alpha
    m->setFloat("_ZWrite", 0);
    m->setRenderQueue(3000);
    return m;
}

// Cancels the parent's scale so a child keeps its intended world size: 0.16 under a parent scaled
// by 2 becomes 0.08. The floor avoids dividing by zero on a flattened axis.
Vector3 ZupPintuSentuh::DibagiSkala(const Transform* induk, Vector3 v) {
    if (!induk) return v;
    const Vector3 s = induk->lossyScale();
    return {v.x / std::max(std::fabs(s.x), 0.0001f), v.y / std::max(std::fabs(s.y), 0.0001f),
            v.z / std::max(std::fabs(s.z), 0.0001f)};
}

void ZupPintuSentuh::BuatTitik() {
    const MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
    if (!r) return;
    // World bounds from the transform as it is now (the renderer's own pose waits for the next picture).
    const MeshFilter* mf = gameObject().getComponent<MeshFilter>();
    const Bounds lokal = mf && mf->sharedMesh ? mf->sharedMesh->bounds() : r->localBounds();
    const Matrix4x4& m = transform().localToWorldMatrix();
    Bounds b(m.multiplyPoint3x4(lokal.center), Vector3());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner's signs; i = 5 gives (1, -1, 1). All eight are needed
        // because a rotated door can have any corner outermost.
        const Vector3 sudut(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        b.encapsulate(m.multiplyPoint3x4(lokal.center + Vector3::scale(lokal.extents, sudut)));
    }
    const Vector3 c = b.center, e = b.extents;
    // The thinner horizontal axis runs through the door, so the markers go on its two faces. With
    // extents 0.5 in x and 0.05 in z they sit 0.11 from the centre along z.
    const bool sepanjangZ = e.x >= e.z;
    const float o = (sepanjangZ ? e.z : e.x) + 0.06f;
    // Height is 1.2 above the bottom edge, but not above the centre, so low doors get their
    // markers at mid-height.
    const float y = std::min(c.y - e.y + 1.2f, c.y);
    // The first door to get here makes the material, so its colour and opacity apply to all
    // markers until reset.
    if (!_matTitik) _matTitik = BuatMatTransparan(warnaTitik, transparanTitik);
    // Under the door's parent the markers stay put while the door swings; a door without a parent
    // carries them itself.
    Transform* induk = transform().parent() ? transform().parent() : &transform();
    static const std::shared_ptr<Mesh> bola = MeshPrimitives::create(PrimitiveType::Sphere);
    for (float arah : {1.0f, -1.0f}) {
        GameObject* go = GameObject::create("TitikPintu_" + gameObject().name());
        go->addComponent<MeshFilter>()->sharedMesh = bola;
        auto* mr = go->addComponent<MeshRenderer>();
        mr->setSharedMaterial(_matTitik);
        mr->shadowCastingMode = ShadowCastingMode::Off;
        mr->receiveShadows = false;
        auto* sc = go->addComponent<SphereCollider>();
        sc->setTrigger(true);
        // The radius is in the marker's local units, and its scale brings it back to world size:
        // 0.225 / 0.08 = 2.8125, times 0.16 gives 0.45.
        sc->setRadius(radiusKetukTitik * 0.5f / std::max(ukuranTitik * 0.5f, 0.01f));
        go->addComponent<TitikPintu>()->pintu = this;
        const Vector3 tepi = sepanjangZ ? Vector3(0, 0, o * arah) : Vector3(o * arah, 0, 0);
        // World position is set before parenting, which keeps it. The scale has to follow, since
        // it is worked out against the new parent.
        go->transform().setPosition(Vector3(c.x, y, c.z) + tepi);
        go->transform().setParent(induk, true);
        go->transform().setLocalScale(DibagiSkala(induk, Vector3(ukuranTitik, ukuranTitik, ukuranTitik)));
        _titik.push_back(&go->transform());
    }
}

void ZupPintuSentuh::lateUpdate() {
    const Camera* cam = Camera::main();
    const Vector3 mata = cam ? cam->transform().position() : Vector3();
    // The size pulses between 0.6 and 1.1 times ukuranTitik, about once every 1.6 seconds.
    const float u = ukuranTitik * (0.85f + 0.25f * std::sin(4 * Time::time()));
    for (Ref<Transform>& t : _titik) {
        Transform* tr = t.get();
        if (!tr) continue;
        // With no main camera all markers are hidden.
        const bool tampil = cam && (tr->position() - mata).magnitude() < jarakTampilTitik;
        if (tr->gameObject().activeSelf() != tampil) tr->gameObject().setActive(tampil);
        if (tampil) tr->setLocalScale(DibagiSkala(tr->parent(), Vector3(u, u, u)));
    }
}

}  // namespace zup::game
