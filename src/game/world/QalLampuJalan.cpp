/*
 * Lights the street lamps in the evening and at night by swapping glass materials and showing halo
 * and ground-light quads. One instance compares the time of day with its current level every half
 * second and acts only on a change. The first level above 0 triggers a scan that records each lamp
 * with its original and lit materials and builds its quads. While lit, a camera hook turns the
 * halos toward the viewer. KepalaTerdekat offers the recorded lamp heads to other code and scans
 * by itself if need be.
 */
#include "game/world/QalLampuJalan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/world/DayNightManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/CameraData.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr int LayerAbaikanRay = 2;
constexpr float JedaCek = 0.5f;
// Strong enough to read on a road the moon lights; at 0.3 the halo's steep fall-off left it unseen.
const Color WarnaGenangan{1, 0.74f, 0.42f, 0.9f};

// Keeps repeated calls of Mulai from adding the scene handler more than once.
bool dipasang = false;

// Levels are 0 for day or no manager, 1 for evening and 2 for night; night is tested first and
// wins if both hold.
int levelDariWaktu() {
    const DayNightManager* d = DayNightManager::Instance.get();
    return !d ? 0 : d->isMalam() ? 2 : d->isSore() ? 1 : 0;
}

bool diBawah(const Transform& t, const Transform& akar) { return &t == &akar || t.isChildOf(akar); }

}  // namespace

void QalLampuJalan::Mulai() {
    if (!dipasang) {
        dipasang = true;
        SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { PasangKalauPerlu(); });
    }
    PasangKalauPerlu();
}

void QalLampuJalan::PasangKalauPerlu() {
    // A scene without a DayNightManager gets no instance this way; only Paksa can still make one
    // there.
    if (Instance.get() || !DayNightManager::Instance.get()) return;
    Pastikan();
}

QalLampuJalan* QalLampuJalan::Pastikan() {
    if (QalLampuJalan* q = Instance.get()) return q;
    GameObject* go = GameObject::create("QalLampuJalan");
    // Ties the object to the active scene, so it goes when that scene is unloaded; the sceneLoaded
    // handler then makes one for the next.
    SceneManager::moveGameObjectToScene(go, SceneManager::activeScene());
    return go->addComponent<QalLampuJalan>();
}

void QalLampuJalan::Paksa(int level) {
    // With no instance nothing is lit, so there is nothing to switch off and none is created.
    if (level <= 0 && !Instance.get()) return;
    QalLampuJalan* q = Pastikan();
    // A lower bound, not an override: Cek takes the larger of this and the time's level, so
    // forcing 1 at night still gives 2.
    q->_levelPaksa = std::max(level, 0);
    q->Cek();
}

int QalLampuJalan::LevelPaksa() {
    const QalLampuJalan* q = Instance.get();
    return q ? q->_levelPaksa : 0;
}

bool QalLampuJalan::AdalahKaca(const MeshRenderer* r, const Material* m) {
    if (!m) return false;
    if (StringUtil::containsIgnoreCase(m->name(), "Lamp_Glass")) return true;
    // Without a renderer only the "Lamp_Glass" rule can match. The "KACA" rule depends on the
    // object's name, so other objects with such glass are not taken for lamps.
    if (!r || !StringUtil::startsWith(r->gameObject().name(), "LampuKota")) return false;
    return m->name().size() >= 4 && StringUtil::equalsIgnoreCase(std::string_view(m->name()).substr(0, 4), "KACA");
}

std::optional<QalLampuJalan::Tanah> QalLampuJalan::CariTanah(const GameObject& lampu, const Vector3& kepala) {
    std::array<RaycastHit, 12> hit;
    // The mask takes in every layer but number 2, and triggers are ignored.
    const QueryFilter filter{~(1u << LayerAbaikanRay), QueryTriggerInteraction::Ignore};
    const int n = Physics::world().raycastAll(Ray{kepala, Vector3::down()}, 20, hit, filter);
    std::optional<Tanah> terbaik;
    float jarak = 0;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hit[static_cast<size_t>(i)];
        // Colliders on a physics body are no ground, nor are faces steeper than about 53 degrees
        // (the normal's y below 0.6).
        if (!h.collider || h.collider->attachedBody() || h.normal.y < 0.6f) continue;
        // Whatever lies less than 1.5 below the head is passed over, such as parts close under the
        // lamp.
        if (kepala.y - h.point.y < 1.5f) continue;
        // The lamp's own collider, or one on the object it hangs from, is no ground.
        if (const ColliderComponent* c = ColliderComponent::of(h.collider))
            if (diBawah(lampu.transform(), c->transform())) continue;
        // Keeps the nearest hit that passed, without relying on the order of the results.
        if (terbaik && h.distance >= jarak) continue;
        terbaik = Tanah{h.point, h.normal};
        jarak = h.distance;
    }
    return terbaik;
}

void QalLampuJalan::awake() {
    // A second instance removes itself before _terdaftar is set, so its other callbacks leave the
    // lamps and Instance alone.
    if (QalLampuJalan* lain = Instance.get(); lain && lain != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    _terdaftar = true;
    if (auto kaca = RenderResources::material("QalLampu/LampuKaca")) {
        // Works on copies, so the changes of texture and colour do not reach the loaded resource.
        // If a resource is missing its pointer stays null and the later steps that need it are
        // skipped.
        _matKaca = std::make_shared<Material>(*kaca);
        _matKaca->setName("QalLampuKaca");
    }
    if (auto halo = RenderResources::material("QalLampu/LampuHalo")) {
        _matHalo = std::make_shared<Material>(*halo);
        _matHalo->setName("QalLampuHalo");
        _matHalo->setTexture("_BaseMap", TexHalo());
        _matGenangan = std::make_shared<Material>(*halo);
        _matGenangan->setName("QalLampuGenangan");
        _matGenangan->setTexture("_BaseMap", TexHalo());
        _matGenangan->setColor("_BaseColor", WarnaGenangan);
        // The pool is light falling on the road: it adds to what is there rather than
        // veiling it, so the road's markings still read through it.
        _matGenangan->setFloat("_Surface", 1);
        _matGenangan->setFloat("_Blend", 2);
    }
}

void QalLampuJalan::onEnable() {
    if (!_terdaftar) return;
    RenderDevice* device = RenderSystem::device();
    if (!device || _hookKamera >= 0) return;
    // The hook holds a Ref rather than this, so a call after the object is gone finds null and
    // does nothing.
    Ref<QalLampuJalan> self = this;
    _hookKamera = device->addBeginCameraHook([self](CameraData& cam) {
        if (QalLampuJalan* q = self.get(); q && q->_levelSekarang >= 1) q->HadapKamera(cam.position);
    });
}

void QalLampuJalan::onDisable() {
    // A negative handle means no hook is registered, which makes the extra call from onDestroy
    // harmless.
    if (_hookKamera < 0) return;
    if (RenderDevice* device = RenderSystem::device()) device->removeHook(_hookKamera);
    _hookKamera = -1;
}

void QalLampuJalan::update() {
    if (!_terdaftar) return;
    // Unscaled time keeps the checks going while the game's time scale is 0.
    _jedaCek -= Time::unscaledDeltaTime();
    if (_jedaCek <= 0) Cek();
}

void QalLampuJalan::onDestroy() {
    onDisable();
    if (!_terdaftar) return;
    if (Instance.get() == this) Instance = nullptr;
    // Lamps that outlive this object get their own materials back instead of keeping the lit
    // glass.
    for (Lampu& l : _lampu)
        if (MeshRenderer* r = l.r.get()) r->setSharedMaterials(l.asli);
    _matKaca.reset();
    _matHalo.reset();
    _matGenangan.reset();
}

void QalLampuJalan::Cek() {
    // Restarted here so that a check called from Paksa also delays the next timed one.
    _jedaCek = JedaCek;
    _levelAuto = levelDariWaktu();
    const int level = std::max(_levelPaksa, _levelAuto);
    if (level != _levelSekarang) Terapin(level);
}

void QalLampuJalan::Terapin(int level) {
    _levelSekarang = level;
    // Must run before the loop below, which goes over the lamps it collects. Scanning waits until
    // light is first needed.
    if (level > 0 && !_sudahScan) Scan();
    // All halos share this material, so one change dims or brightens them together.
    if (_matHalo) _matHalo->setColor("_BaseColor", Color{1, 0.82f, 0.5f, level >= 2 ? 0.85f : 0.45f});
    for (Lampu& l : _lampu) {
        MeshRenderer* r = l.r.get();
        if (!r) continue;
        r->setSharedMaterials(level > 0 ? l.nyala : l.asli);
        if (GameObject* h = l.halo.get()) h->setActive(level > 0);
        // The light on the ground shows only at night, the halo from evening on.
        if (GameObject* g = l.genangan.get()) g->setActive(level > 1);
    }
}

void QalLampuJalan::Scan() {
    _sudahScan = true;
    std::vector<MeshRenderer*> tiang;
    int ketemu = 0;
    for (MeshRenderer* r : findObjectsOfType<MeshRenderer>(false)) {
        // Leaves out the quads this object has made itself.
        if (!r->enabled || diBawah(r->transform(), transform())) continue;
        int kaca = 0;
        const auto& mats = r->sharedMaterials();
        for (const auto& m : mats)
            if (AdalahKaca(r, m.get())) ++kaca;
        if (kaca > 0) {
            // If every slot is glass the mesh is just the bulb; otherwise it is taken for a whole
            // post, which changes where Tambah puts the head.
            Tambah(*r, kaca == static_cast<int>(mats.size()));
            ++ketemu;
        } else if (StringUtil::startsWith(r->gameObject().name(), "Prop_LampPost")) {
            tiang.push_back(r);
        }
    }
    // Plain posts serve only when the scan found no glass at all. They have no slot to swap and
    // get just the quads.
    if (ketemu == 0)
        for (MeshRenderer* r : tiang) Tambah(*r, false);
    Log::info("[LampuJalan] " + std::to_string(_lampu.size()) + " lampu jalan ketemu");
}

void QalLampuJalan::Tambah(MeshRenderer& r, bool semuaKaca) {
    Lampu l;
    l.r = &r;
    l.asli = r.sharedMaterials();
    // Starts as a copy so that slot count and order match the original; only glass slots are
    // replaced.
    l.nyala = l.asli;
    if (_matKaca)
        for (auto& m : l.nyala)
            if (AdalahKaca(&r, m.get())) m = _matKaca;
    // Needed before reading the bounds, which may otherwise be out of date for a renderer not yet
    // drawn.
    r.syncFromScene();
    const Bounds b = r.bounds();
    const Vector3 c = b.center, s = b.size();
    float ukuran = 1.6f;
    if (semuaKaca) {
        l.kepala = c;
        // A bulb whose longest side is 0.5 gets a halo of 1.4; one of 0.2 would give 0.56 and is
        // raised to 0.9.
        ukuran = std::clamp(2.8f * std::max({s.x, s.y, s.z}), 0.9f, 2.6f);
    } else {
        // Slightly below the top: 0.24 down on a post 3 high, but capped at 0.4 for one 6 high.
        l.kepala = Vector3{c.x, b.max().y - std::min(0.08f * s.y, 0.4f), c.z};
    }
    // Covers _matGenangan as well, since awake creates both from the same resource.
    if (_matHalo) {
        l.halo = BikinQuad("Halo", _matHalo, l.kepala, Quaternion::identity(), ukuran);
        if (auto tanah = CariTanah(r.gameObject(), l.kepala)) {
            // A head 5 above the ground gives a pool 7.5 wide; 2 above would give 3 and is raised
            // to 5, 8 above is cut from 12 to 11.
            const float tinggi = std::clamp((l.kepala.y - tanah->titik.y) * 1.5f, 5.0f, 11.0f);
            // Lifted 0.04 along the normal so it does not flicker against the road surface.
            l.genangan = BikinQuad("Genangan", _matGenangan, tanah->titik + tanah->normal * 0.04f,
                                   Quaternion::lookRotation(tanah->normal, Vector3::forward()), tinggi);
        }
    }
    _lampu.push_back(std::move(l));
}

GameObject* QalLampuJalan::BikinQuad(const char* nama, const std::shared_ptr<Material>& mat, const Vector3& posisi,
                                     const Quaternion& rotasi, float ukuran) {
    GameObject* go = GameObject::create(nama, &transform());
    go->transform().setPosition(posisi);
    go->transform().setRotation(rotasi);
    go->transform().setLocalScale(Vector3{ukuran, ukuran, ukuran});
    go->addComponent<MeshFilter>()->sharedMesh = Quad();
    MeshRenderer* mr = go->addComponent<MeshRenderer>();
    mr->setSharedMaterial(mat);
    mr->shadowCastingMode = ShadowCastingMode::Off;
    mr->receiveShadows = false;
    // Starts hidden and is shown by Terapin, so a scan made by day through KepalaTerdekat lights
    // nothing.
    go->setActive(false);
    return go;
}

void QalLampuJalan::HadapKamera(const Vector3& kamera) {
    for (Lampu& l : _lampu) {
        GameObject* h = l.halo.get();
        if (!h) continue;
        // Points from camera to halo, so the quad's front, which looks along its negative z, faces
        // the viewer.
        const Vector3 arah = h->transform().position() - kamera;
        // With the camera practically at the halo there is no direction to turn to, so the last
        // rotation stays.
        if (arah.sqrMagnitude() <= 1e-4f) continue;
        h->transform().setRotation(Quaternion::lookRotation(arah.normalized(), Vector3::up()));
    }
}

void QalLampuJalan::KepalaTerdekat(const Vector3& p, int maks, float jarakMaks, std::vector<Vector3>& hasil) {
    // Emptied first, so the caller gets no stale heads even when there is no instance.
    hasil.clear();
    QalLampuJalan* q = Instance.get();
    if (!q) return;
    if (!q->_sudahScan) q->Scan();
    for (const Lampu& l : q->_lampu)
        if ((l.kepala - p).magnitude() <= jarakMaks) hasil.push_back(l.kepala);
    std::sort(hasil.begin(), hasil.end(),
              [&](const Vector3& a, const Vector3& b) { return (a - p).sqrMagnitude() < (b - p).sqrMagnitude(); });
    // The nearest ones survive because the list is already sorted; a negative maks counts as 0.
    if (static_cast<int>(hasil.size()) > std::max(maks, 0)) hasil.resize(static_cast<size_t>(std::max(maks, 0)));
}

std::shared_ptr<Texture2D> QalLampuJalan::TexHalo() {
    static std::shared_ptr<Texture2D> tex;
    if (tex) return tex;
    tex = std::make_shared<Texture2D>(64, 64, true);
    tex->setName("QalHaloLampu");
    std::vector<Color32> px(64 * 64);
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            // Samples pixel centres, which keeps the disc symmetric: u runs from -0.984 to 0.984.
            const float u = (i + 0.5f) / 64 * 2 - 1, v = (j + 0.5f) / 64 * 2 - 1;
            const float d = std::clamp(1 - std::sqrt(u * u + v * v), 0.0f, 1.0f);
            // Only alpha varies; the tint comes from the material. It is 255 at the very centre,
            // about 49 halfway out and 0 from the rim into the corners.
            const int a = static_cast<int>(d * d * (0.45f * d + 0.55f) * 255);
            px[static_cast<size_t>(j * 64 + i)] = Color32{255, 255, 255, static_cast<uint8_t>(std::clamp(a, 0, 255))};
        }
    tex->setPixels32(px);
    tex->setWrapMode(WrapMode::Clamp);
    tex->apply(true, true);
    return tex;
}

std::shared_ptr<Mesh> QalLampuJalan::Quad() {
    static std::shared_ptr<Mesh> quad;
    if (quad) return quad;
    quad = std::make_shared<Mesh>();
    quad->setName("QalQuadLampu");
    // A unit square around the origin, so the scale set in BikinQuad is the quad's width.
    quad->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    // Normals face the viewer for the lit materials that reuse the quad.
    quad->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    quad->setUv(0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles wind the same way, so they show the same side.
    quad->setTriangles({0, 2, 1, 2, 3, 1});
    quad->recalculateBounds();
    return quad;
}

}  // namespace zup::game
