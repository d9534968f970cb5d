/*
 * Finds bikes with a lamp manager, removes their small lights and draws a flat glow on the ground
 * below each one. A repeating scan adds the component, start picks the direction source and builds
 * the quad, and lateUpdate then casts the ray, places the quad and eases its strength. While the
 * glow is visible, Segarkan periodically reloads its settings, from this phone for the local bike
 * or from the room for others. The material and mesh are shared by all glows, so colour and
 * strength go through a property block for each renderer.
 */
#include "game/lights/ZupKolongGlow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/KolongAnimator.h"
#include "game/lights/MotorLightManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/net/NetClient.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

constexpr float kNaik = 0.6f;          // the ray starts this far above the source
constexpr float kLebihPanjang = 1.2f;  // and reaches this far past the fade-out height
constexpr float kLaju = 6;             // strength change per second
constexpr float kJedaSetelan = 0.25f;  // settings refresh, unscaled seconds
constexpr float kJedaPasang = 2;       // installer scan, real seconds

std::shared_ptr<Material>& materialBersama() {
    static std::shared_ptr<Material> m;
    return m;
}

bool& materialGagal() {
    static bool gagal = false;
    return gagal;
}

bool adaShader(const std::string& nama) {
    const auto semua = Shader::names();
    return std::find(semua.begin(), semua.end(), nama) != semua.end();
}

// The shared material, built once; none when a resource is missing.
std::shared_ptr<Material> material() {
    std::shared_ptr<Material>& m = materialBersama();
    // Only success is remembered. A failed load returns null and the next caller tries again.
    if (m) return m;
    const Shader* s = adaShader(ZupKolongGlow::SHADER) ? Shader::find(ZupKolongGlow::SHADER) : nullptr;
    std::shared_ptr<Texture2D> gambar = TextureAsset::load(ZupKolongGlow::GAMBAR);
    if (!s || !gambar) return nullptr;
    m = std::make_shared<Material>(s);
    m->setName("KolongGlow");
    m->setTexture("_MainTex", gambar);
    m->setTexture("_BaseMap", gambar);
    return m;
}

}  // namespace

void ZupKolongGlow::Boot() {
    if (!FITUR_AKTIF) return;
    GameObject* go = GameObject::create("ZupKolongGlow_Pemasang");
    go->setHidden(true);
    dontDestroyOnLoad(go);
    go->addComponent<Pemasang>();
}

void ZupKolongGlow::Pemasang::start() { startRoutine(Jalan()); }

Routine ZupKolongGlow::Pemasang::Jalan() {
    for (;;) {
        PasangSemua();
        // The scan repeats because bikes can appear after the first pass; real time keeps it
        // running even when game time is paused.
        co_await waitRealtime(kJedaPasang);
    }
}

int ZupKolongGlow::PasangSemua() {
    int n = 0;
    for (MotorLightManager* m : findObjectsOfType<MotorLightManager>(true)) {
        // This check makes repeated scans harmless: a lamp manager that already has a glow is
        // passed over. The next one leaves out lamp managers with no MotorModManager at or above
        // them.
        if (m->getComponent<ZupKolongGlow>()) continue;
        if (!m->getComponentInParent<MotorModManager>(true)) continue;
        m->gameObject().addComponent<ZupKolongGlow>();
        ++n;
    }
    return n;
}

void ZupKolongGlow::BuangLight(Light* light) {
    if (!light) return;
    light->setEnabled(false);
    // Removal is immediate, so the caller's pointer must not be used afterwards.
    destroyImmediate(light);
}

void ZupKolongGlow::Tambah(Light* light, MeshRenderer*) { BuangLight(light); }

std::shared_ptr<Mesh> ZupKolongGlow::Quad() {
    static std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>("KolongQuad");
        // A unit square lying flat and centred on the origin, so the scale set in lateUpdate is
        // directly its width (x) and length (z). The picture's first axis runs along the length
        // and its second across the width.
        m->setVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}});
        m->setUv(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->setNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
        // This index order makes both triangles face up, in agreement with the normals.
        m->setTriangles({0, 2, 1, 0, 3, 2});
        m->recalculateBounds();
        return m;
    }();
    return quad;
}

void ZupKolongGlow::LupakanMaterial() {
    materialBersama().reset();
    materialGagal() = false;
}

void ZupKolongGlow::start() {
    lampu_ = getComponent<MotorLightManager>();
    Transform& akar = transform().root();
    RodalajuBikeController* c = getComponentInParent<RodalajuBikeController>(true);
    // The controller may sit beside this branch of the bike instead of above it, so the whole bike
    // is searched next. Without a controller Rotator, a direct child of that name is used, and
    // finally this object's own transform, so arah_ is set in every case.
    if (!c) c = akar.gameObject().getComponentInChildren<RodalajuBikeController>(true);
    if (c && c->bikeReferences.Rotator) arah_ = c->bikeReferences.Rotator;
    else if (Transform* r = akar.find("Rotator")) arah_ = r;
    else arah_ = &transform();

    BuangLampu();

    std::shared_ptr<Material> m = material();
    if (!m) {
        Log::warning("[KolongGlow] shader/gambar ga ketemu, kolong lama dipake");
        // quad_ and mr_ stay empty on this path, so lateUpdate returns early even if the component
        // is enabled again.
        setEnabled(false);
        return;
    }
    // The quad is a separate object, not a child of the bike, so it does not tilt with it. That is
    // why onDestroy has to remove it explicitly.
    GameObject* go = GameObject::create("KolongGlow");
    go->setLayer(LAYER_GLOW);
    go->addComponent<MeshFilter>()->sharedMesh = Quad();
    MeshRenderer* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    // Hidden until lateUpdate has found ground and placed it; otherwise it could show at the
    // origin.
    r->enabled = false;
    // Placed in the bike's scene so that unloading that scene takes the quad with it.
    SceneManager::moveGameObjectToScene(go, gameObject().scene());
    quad_ = &go->transform();
    mr_ = r;
    mpb_.clear();
}

// The bike's small real-time lamps go: the glow and the lamp meshes light the bike instead.
void ZupKolongGlow::BuangLampu() {
    Transform& akar = transform().root();
    if (MATIIN_POINT_LIGHT)
        for (Light* l : akar.gameObject().getComponentsInChildren<Light>(true))
            if (l->gameObject().name() == "Point Light") BuangLight(l);
    MotorLightManager* m = lampu_.get();
    if (!MATIIN_CAHAYA_LAMPU || !m) return;
    // Unassigned lamps are fine here, since BuangLight ignores null.
    for (Ref<Light>* l : {&m->seinKiriDepan, &m->seinKananDepan, &m->seinKiriBelakang, &m->seinKananBelakang,
                          &m->lampuRem, &m->lampuKolong})
        BuangLight(l->get());
    for (KolongAnimator* k : akar.gameObject().getComponentsInChildren<KolongAnimator>(true))
        for (Ref<Light>& s : k->segments) BuangLight(s.get());
}

void ZupKolongGlow::lateUpdate() {
    MotorLightManager* m = lampu_.get();
    Transform* q = quad_.get();
    MeshRenderer* r = mr_.get();
    if (!m || !q || !r) return;
    const bool on = m->kolongOn;
    // Repeated every frame, so a lamp light that gets enabled in between is put out again.
    if (Light* l = m->lampuKolong.get(); l && l->enabled()) l->setEnabled(false);

    target_ = 0;
    if (on) {
        Transform& sumber = arah_ ? *arah_.get() : transform();
        const Transform& akar = sumber.root();
        // Starting above the source lets the ray still meet ground that is level with it or
        // slightly higher. With the default heights the ray is 2.5 long and reaches 1.9 below the
        // source.
        const Vector3 asal = sumber.position() + Vector3::up() * kNaik;
        const int n = Physics::raycastAll(Ray(asal, Vector3{0, -1, 0}), std::span<RaycastHit>(hit_),
                                          tinggiIlang + kLebihPanjang, ~(1u << LAYER_DIABAIKAN),
                                          QueryTriggerInteraction::Ignore);
        ++ray_;
        const RaycastHit* dekat = nullptr;
        for (int i = 0; i < n; ++i) {
            const RaycastHit& h = hit_[static_cast<size_t>(i)];
            // Hits on rigid bodies and on the bike's own colliders are skipped, so the glow does
            // not land on the bike itself or on other moving bodies. The nearest remaining hit is
            // chosen by distance, without relying on the order of the results.
            if (h.body) continue;
            const ColliderComponent* cc = ColliderComponent::of(h.collider);
            if (!cc || cc->transform().isChildOf(akar)) continue;
            if (const_cast<ColliderComponent*>(cc)->attachedRigidbody()) continue;
            if (!dekat || h.distance < dekat->distance) dekat = &h;
        }
        if (dekat) {
            // The extra start height is taken off again, giving the height above ground. With the
            // defaults, a hit at 1.525 means height 0.925, a fade of 0.375 / 0.75 = 0.5 and a
            // target of 0.5. Equal fade heights would divide by zero, so they mean no fade.
            const float tinggi = std::max(dekat->distance - kNaik, 0.0f);
            const float fade = tinggiIlang == tinggiMudar
                                   ? 0.0f
                                   : Mathf::clamp01((tinggi - tinggiMudar) / (tinggiIlang - tinggiMudar));
            const Vector3 normal = dekat->normal;
            Vector3 maju = Vector3::projectOnPlane(sumber.forward(), normal);
            // When the bike points almost straight along the ground normal, its forward direction
            // has nearly no length on the ground, so its up direction orients the quad instead.
            if (maju.sqrMagnitude() < 0.0001f) maju = Vector3::projectOnPlane(sumber.up(), normal);
            maju = maju.magnitude() > 0.00001f ? maju.normalized() : Vector3{};
            // The small lift along the normal keeps the quad from flickering against the ground
            // surface. If no ground is found, the quad keeps its last pose while it fades out.
            q->setPositionAndRotation(dekat->point + normal * tinggiDariTanah, Quaternion::lookRotation(maju, normal));
            q->setLocalScale({lebar, 1, panjang});
            target_ = 1 - fade;
        }
    }

    const float langkah = kLaju * Time::deltaTime();
    // Moves by at most one step and lands exactly on the target when it is closer than that, so it
    // never overshoots. A 0.02 second frame allows 0.12, and a full fade takes about a sixth of a
    // second.
    alpha_ = std::abs(target_ - alpha_) <= langkah ? target_ : alpha_ + (target_ > alpha_ ? langkah : -langkah);
    const bool tampil = alpha_ > 0.01f;
    if (r->enabled != tampil) r->enabled = tampil;
    // A hidden glow stops here, so it neither refreshes its settings nor publishes them to the
    // room.
    if (!tampil) return;

    // cekSet_ starts at -1, so the first visible frame loads the settings before any colour is
    // drawn.
    if (Time::unscaledTime() >= cekSet_) {
        cekSet_ = Time::unscaledTime() + kJedaSetelan;
        Segarkan();
    }
    const Color c = ZupKolongData::WarnaSekarang(set_, Time::time());
    // The half factor keeps alpha within 1 even at the top brightness of 2; the default 1.15 at
    // full strength gives 0.575.
    mpb_.setColor(IdColor, Color{c.r, c.g, c.b, c.a * Mathf::clamp01(alpha_) * std::clamp(terang, 0.0f, 2.0f) * 0.5f});
    r->setPropertyBlock(mpb_);
}

void ZupKolongGlow::Segarkan() {
    NetClient* klien = kait.klien ? kait.klien() : nullptr;
    const BikeNetView* v = BikeNetView::of(gameObject());
    const bool diRoom = klien && klien->inRoom();
    // A bike counts as local unless a room is joined and it has a network view with a nonzero id
    // owned by someone else. The other branch can therefore use klien and v without null checks.
    lokal_ = !diRoom || !v || v->viewId() == 0 || v->isMine();
    if (lokal_) {
        set_ = ZupKolongData::Lokal(lampu_.get());
        ZupKolongData::KirimMabar(set_, klien);
    } else {
        const ZupKolongData::Setelan lama = set_;
        set_ = ZupKolongData::DariPemain(klien->player(v->ownerActor()), lampu_.get());
        // Compares packed colours, so differences too small to change a byte are not logged.
        // dilaporkan_ forces one line for the first remote read even if it matches the defaults.
        if (set_.mode != lama.mode || ZupKolongData::Rgb(set_.warna1) != ZupKolongData::Rgb(lama.warna1) ||
            ZupKolongData::Rgb(set_.warna2) != ZupKolongData::Rgb(lama.warna2) || !dilaporkan_) {
            dilaporkan_ = true;
            const auto hex = [](const Color& c) {
                const int32_t w = ZupKolongData::Rgb(c);
                // Red is the lowest byte of the packed value, so the bytes are printed from low to
                // high to read as #RRGGBB. Seven characters and the terminator fill the buffer
                // exactly.
                char b[8];
                std::snprintf(b, sizeof b, "#%02X%02X%02X", static_cast<unsigned>(w & 0xFF),
                              static_cast<unsigned>((w >> 8) & 0xFF), static_cast<unsigned>((w >> 16) & 0xFF));
                return std::string(b);
            };
            const std::string teks = std::string(" dari room: mode ") +
                                     ZupKolongData::NamaMode[static_cast<size_t>(std::clamp(set_.mode, 0, 3))] + " " +
                                     hex(set_.warna1) + " " + hex(set_.warna2);
            const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
            Log::info("[KolongGlow] " + (mm && !mm->motorIDString.empty() ? mm->motorIDString : gameObject().name()) +
                      teks);
        }
    }
}

void ZupKolongGlow::onDisable() {
    // The quad lives on another object and lateUpdate no longer runs to hide it, so it would
    // otherwise stay on the ground.
    if (MeshRenderer* r = mr_.get()) r->enabled = false;
}

void ZupKolongGlow::onDestroy() {
    if (Transform* q = quad_.get()) destroy(&q->gameObject());
}

}  // namespace zup::game
