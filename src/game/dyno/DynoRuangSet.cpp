// The set fitted to the bike: contact points, alignment of the clamp, the
// room's light, grading and reflection probe.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoHitung.h"
#include "game/dyno/DynoRuang.h"
#include "game/garage/showroom/GarasiShowroomZUP.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// Without a motor both outputs stay as the caller set them. Otherwise they start as a guess, the
// motor's own position and a point 1.25 ahead of it, and a wheel transform replaces its guess with
// the point one radius below its centre. The radii stored here feed SetelPenjepit and PutarRoda,
// so this has to run before them.
void DynoRuang::CariTapakRoda(Vector3& belakang, Vector3& depan) {
    Transform* m = _motor.get();
    if (!m) return;
    belakang = m->position();
    depan = m->position() + m->forward() * 1.25f;
    RodalajuBikeController* abc = _abc.get();
    if (!abc) return;
    // The floor of 0.1 keeps a missing or tiny radius from putting the contact point at the axle.
    _radiusRoda = std::max(abc->RadiusVisualBelakang(), 0.1f);
    _radiusDepan = std::max(abc->RadiusVisualDepan(), 0.1f);
    if (Transform* r = abc->bikeReferences.RearWheel.get()) belakang = r->position() - Vector3::up() * _radiusRoda;
    if (Transform* f = abc->bikeReferences.FrontWheel.get()) depan = f->position() - Vector3::up() * _radiusDepan;
}

// Moves and stretches the clamp's parts to suit the front wheel. The offsets add to the present
// positions and the plate scale multiplies the present scale, so a second call on the same clamp
// would shift and stretch it again.
void DynoRuang::SetelPenjepit(const Vector3& tapakDepan, const Vector3& sisi) {
    Transform* penjepit = _penjepit.get();
    if (!penjepit) return;
    const DynoHitung::Penjepit p = DynoHitung::HitungPenjepit(_radiusDepan, LebarBanDepan(sisi));
    for (size_t i = 0; i < penjepit->childCount(); ++i) {
        Transform* c = penjepit->getChild(i);
        MeshRenderer* mr = c->gameObject().getComponent<MeshRenderer>();
        // Synced before its bounds are read, so that the centre used below matches where the part
        // stands now.
        if (mr) mr->syncFromScene();
        if (!mr || !mr->mesh) continue;
        const std::string& nama = c->gameObject().name();
        if (nama == "Penjepit_Depan") {
            c->setPosition(c->position() + _maju * p.geserDepan);
        } else if (nama == "Penjepit_Kiri" || nama == "Penjepit_Kanan") {
            const Vector3 pusat = mr->bounds().center;
            // The side is found from geometry, not from the part's name. With the plate's centre
            // at +0.1 along sisi the sign is +1, at -0.1 it is -1, so a positive geserSisi spreads
            // both plates outward and a negative one closes them.
            const float arah = Vector3::dot(sisi, pusat - tapakDepan) >= 0 ? 1.0f : -1.0f;
            c->setPosition(c->position() + sisi * (p.geserSisi * arah));
            Vector3 s = c->localScale();
            // The scale must act on the plate's height, whichever local axis that is. 0.7 is
            // roughly the cosine of 45 degrees: a plate leaning 30 degrees gives 0.87 for up and
            // scales y. When neither up nor forward is near vertical, x is taken.
            if (std::fabs(Vector3::dot(c->up(), Vector3::up())) > 0.7f)
                s.y *= p.skalaPelat;
            else if (std::fabs(Vector3::dot(c->forward(), Vector3::up())) > 0.7f)
                s.z *= p.skalaPelat;
            else
                s.x *= p.skalaPelat;
            c->setLocalScale(s);
        }
    }
}

float DynoRuang::LebarBanDepan(const Vector3& sisi) const {
    RodalajuBikeController* abc = _abc.get();
    Transform* roda = abc ? abc->bikeReferences.FrontWheel.get() : nullptr;
    if (!roda) return 0.11f;
    // Starting at -1 lets the first enabled renderer win even if it has no height.
    float tinggiTerbaik = -1, lebar = 0.11f;
    auto periksa = [&](const MeshRendererData& d) {
        if (!d.enabled) return;
        // The local box is carried to world corner by corner. A world-aligned box would swell on a
        // turned bike: a wheel 0.6 long and 0.1 wide at 45 degrees would measure 0.7 across
        // instead of 0.1.
        const Bounds b = d.localBounds();
        float yMin = 1e9f, yMax = -1e9f, sMin = 1e9f, sMax = -1e9f;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose min or max for each axis, so i = 5 (binary 101) is max x, min
            // y, max z, and 0 to 7 covers the eight corners.
            const Vector3 lokal{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z};
            const Vector3 w = d.localToWorld.multiplyPoint3x4(lokal);
            yMin = std::min(yMin, w.y);
            yMax = std::max(yMax, w.y);
            const float s = Vector3::dot(sisi, w);
            sMin = std::min(sMin, s);
            sMax = std::max(sMax, s);
        }
        // The strict comparison keeps the first of two equally tall parts.
        if (yMax - yMin > tinggiTerbaik) {
            tinggiTerbaik = yMax - yMin;
            lebar = sMax - sMin;
        }
    };
    // Particle and trail renderers are no tyre: only mesh and skinned renderers count.
    for (MeshRenderer* r : roda->gameObject().getComponentsInChildren<MeshRenderer>()) {
        r->syncFromScene();
        periksa(*r);
    }
    for (SkinnedMeshRenderer* r : roda->gameObject().getComponentsInChildren<SkinnedMeshRenderer>()) periksa(*r);
    return lebar;
}

Vector3 DynoRuang::DariBlender(const Transform& belakang, const Transform& depan, const Transform* tuner, const Vector3& b) {
    Vector3 f = depan.position() - belakang.position();
    const float s = f.magnitude() / 1.24f;
    // Flattened after the length was taken, so a height difference counts in the scale but does
    // not tilt the direction.
    f.y = 0;
    f = f.normalized();
    const Vector3 sepanjang = f * s;
    Vector3 lintang = Vector3::cross(Vector3::up(), sepanjang.normalized());
    // The across axis is flipped if it points towards the tuner, so larger y values lie on the
    // side away from the tuner. Without a tuner the plain cross product stands.
    if (tuner && Vector3::dot(lintang, tuner->position() - belakang.position()) > 0) lintang = lintang * -1.0f;
    return belakang.position() + sepanjang * (b.x + 0.62f) + lintang * (b.y - 0.3f) + Vector3::up() * (b.z - 0.17f);
}

// Sets the shared environment, which affects everything rendered and not just this room, then adds
// the lights and brightens the textures. _maju must be known by now, since the main light's
// direction is built from it.
void DynoRuang::TerangiRuang(Transform* belakang, Transform* depan, Transform* tuner) {
    RenderSettings& env = RenderSystem::environment();
    env.fog = false;
    env.ambientMode = AmbientMode::Trilight;
    env.ambientSkyColor = Color{1, 1, 1.04f, 1};
    env.ambientLight = env.ambientSkyColor;
    env.ambientEquatorColor = Color{0.8f, 0.8f, 0.83f, 1};
    env.ambientGroundColor = Color{0.45f, 0.44f, 0.43f, 1};
    env.ambientIntensity = 1.45f;
    const Vector3 sisi = Vector3::cross(Vector3::up(), _maju);
    GameObject* go = GameObject::create("LampuDyno", &transform());
    // The light falls about 16 degrees off vertical, tipped forward and to one side. _maju serves
    // as the up hint because world up is almost parallel to the view direction and would fix the
    // roll poorly.
    go->transform().setRotation(
        Quaternion::lookRotation((Vector3::down() * 3 + _maju * 0.5f - sisi * 0.7f).normalized(), _maju));
    Light* l = go->addComponent<Light>();
    l->type = LightType::Directional;
    l->color = Color{1, 0.98f, 0.95f, 1};
    l->intensity = 1.5f;
    l->shadows = LightShadows::Hard;
    l->shadowStrength = 0.75f;
    // The room's walls, floor and roof take their light from a map made once; the bike as usual.
    l->baked = true;
    _lampuDyno = l;
    PasangLampuAtap(belakang, depan, tuner);
    TerangkanTekstur();
}

// Two shadowless lamps, parented to the room so that they share its lifetime. Nothing is placed if
// either reference point or the room is missing; a missing tuner is accepted.
void DynoRuang::PasangLampuAtap(Transform* belakang, Transform* depan, Transform* tuner) {
    if (!belakang || !depan || !_ruang) return;
    const float lintang[2] = {0.95f, -0.65f};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::create("LampuAtap" + std::to_string(i), _ruang.get());
        // x = 0 is halfway between the two points. The layout offsets turn y into 0.65 and -0.95
        // across, and 2.95 into 2.78 above the rear point.
        go->transform().setPosition(DariBlender(*belakang, *depan, tuner, Vector3(0, lintang[i], 2.95f)));
        Light* l = go->addComponent<Light>();
        l->type = LightType::Point;
        l->range = 6.5f;
        l->intensity = 1.35f;
        l->color = Color{1, 0.98f, 0.94f, 1};
        l->shadows = LightShadows::None;
        l->baked = true;
    }
}

void DynoRuang::TerangkanTekstur() {
    for (const char* nama : {"Ruang_Statis", "Ruang_Lantai", "Pojok_Ban"}) {
        Transform* t = Cari(_ruang.get(), nama);
        MeshRenderer* mr = t ? t->gameObject().getComponent<MeshRenderer>() : nullptr;
        if (!mr) continue;
        const auto& bahan = mr->sharedMaterials();
        for (size_t i = 0; i < bahan.size(); ++i) {
            if (!bahan[i] || bahan[i]->name().find("Lampu") != std::string::npos) continue;
            // The tint goes into the property block of this one material slot, so the shared
            // material keeps its own colour for other users. Slots whose material name contains
            // Lampu were skipped above and stay at their own brightness.
            mr->editPropertyBlock(static_cast<int>(i)).setColor("_BaseColor", Color{1.18f, 1.18f, 1.18f, 1});
        }
    }
}

// Makes a full-weight global volume with an empty profile for the caller to fill. The layer is the
// lowest one in the camera's volume mask, because the camera ignores volumes outside it: a mask
// with bits 5 and 7 gives layer 5. No camera or an empty mask gives layer 0.
VolumeComponent* DynoRuang::VolumeGlobal(const std::string& nama, float prioritas, const std::string& profil) {
    GameObject* go = GameObject::create(nama, &transform());
    int lapis = 0;
    if (Camera* k = _kam.get(); k && k->volumeLayerMask != 0)
        for (int i = 0; i < 32; ++i)
            if (k->volumeLayerMask & (1u << i)) {
                lapis = i;
                break;
            }
    go->setLayer(lapis);
    auto* v = go->addComponent<VolumeComponent>();
    v->volume.isGlobal = true;
    v->volume.priority = prioritas;
    v->volume.weight = 1;
    v->volume.layer = lapis;
    v->volume.profile = std::make_shared<VolumeProfile>();
    (void)profil;  // the profile is the volume's own; its name only labels it in the editor
    return v;
}

// The returned pointer looks into the profile held by the new volume, so it is good only as long
// as that profile and its colour adjustments exist.
ColorAdjustments* DynoRuang::BikinVolumeDyno(const std::string& nama, const std::string& profil) {
    VolumeComponent* v = VolumeGlobal(nama, 1500, profil);
    _volDyno = v;
    v->volume.profile->colorAdjustments.emplace();
    return &*v->volume.profile->colorAdjustments;
}

// Has two modes. With the lobby's graphics its volumes stay on and the dyno's are layered above
// them; otherwise the garage's volumes are switched off and remembered in _volumeMati.
void DynoRuang::MatikanVolumeGarasi() {
    _volumeMati.clear();
    if (_pakaiGrafikLobi) {
        // The lobby's look stays; the room only adds its exposure and the screens' correction.
        if (std::fabs(EksposurHD) > 0.001f) BikinVolumeDyno("VolumeDynoHD", "ProfilDynoHD (runtime)")->postExposure.override(EksposurHD);
        // Priority 1501 puts this just above the exposure volume at 1500. It starts disabled with
        // zero weight, so it has no effect until it is enabled and weighted through _volLayar.
        VolumeComponent* layar = VolumeGlobal("VolumeDynoLayar", 1501, "ProfilDynoLayar (runtime)");
        layar->volume.profile->colorAdjustments.emplace();
        layar->volume.profile->colorAdjustments->saturation.override(0);
        layar->volume.weight = 0;
        layar->setEnabled(false);
        _volLayar = layar;
        std::string daftar;
        for (VolumeComponent* v : findObjectsOfType<VolumeComponent>())
            if (v->enabled()) daftar += v->gameObject().name() + "(" + std::to_string(static_cast<int>(std::lround(v->volume.priority))) + ") ";
        Log::info(TextFormat::format(Culture::invariant(),
                                     "[Dyno] grafik HD lobi: volume lobi tetep nyala → {0}| eksposur dyno {1:+0.00;-0.00}",
                                     daftar, EksposurHD));
        return;
    }
    // This loop runs before the dyno's own volume is created, otherwise that one could be switched
    // off too. Volumes already disabled are left out of _volumeMati, so the list holds just those
    // changed here.
    for (VolumeComponent* v : findObjectsOfType<VolumeComponent>()) {
        if (!v->enabled() || Dikecualikan(v->transform())) continue;
        v->setEnabled(false);
        _volumeMati.push_back(v);
    }
    ColorAdjustments* ca = BikinVolumeDyno("VolumeDyno", "ProfilDyno (runtime)");
    ca->postExposure.override(0.25f);
    ca->contrast.override(8);
    ca->saturation.override(4);
    Log::info(TextFormat::format(Culture::invariant(), "[Dyno] {0} volume efek warna garasi dimatikan selama di ruang dyno",
                                 static_cast<int>(_volumeMati.size())));
}

void DynoRuang::SembunyiBuatProbe(Transform* akar) {
    if (!akar) return;
    auto sembunyi = [this](Component* c, MeshRendererData* d) {
        // A renderer that was already forced off is not recorded, so TampilkanLagiProbe will not
        // switch on something hidden for another reason.
        if (d->forceRenderingOff) return;
        d->forceRenderingOff = true;
        _sembunyiProbe.push_back({c, d});
    };
    for (MeshRenderer* r : akar->gameObject().getComponentsInChildren<MeshRenderer>()) sembunyi(r, r);
    for (SkinnedMeshRenderer* r : akar->gameObject().getComponentsInChildren<SkinnedMeshRenderer>()) sembunyi(r, r);
}

void DynoRuang::TampilkanLagiProbe() {
    for (auto& r : _sembunyiProbe)
        if (r.komponen) r.data->forceRenderingOff = false;
    _sembunyiProbe.clear();
}

// Renders one reflection of the room with the bike and the rider hidden, spread over several
// frames. A resolution of 0 means that no probe was made, which is the result when the room is
// missing or has no enabled mesh.
Routine DynoRuang::PasangProbeDyno() {
    _resolusiProbe = 0;
    Transform* ruang = _ruang.get();
    if (!ruang) co_return;
    bool ada = false;
    Bounds kotak;
    for (MeshRenderer* r : ruang->gameObject().getComponentsInChildren<MeshRenderer>()) {
        r->syncFromScene();
        if (!r->enabled || !r->mesh) continue;
        // The first box is taken as it is; merging it into a default one would let that box affect
        // the size.
        if (!ada)
            kotak = r->bounds();
        else
            kotak.encapsulate(r->bounds());
        ada = true;
    }
    if (!ada) co_return;
    kotak.expand(1);
    GameObject* go = GameObject::create("ProbeDyno", &transform());
    go->transform().setPositionAndRotation(_poros + Vector3::up() * 0.45f, Quaternion::identity());
    auto* p = go->addComponent<ReflectionProbeComponent>();
    _probeDyno = p;
    GarasiShowroomZUP::AbaikanProbe(p);
    _resolusiProbe = QualityLevel::current() < 3 ? 128 : 256;
    p->probe.mode = ReflectionProbeMode::Realtime;
    p->probe.refreshMode = ReflectionProbeRefreshMode::ViaScripting;
    p->timeSlicingMode = ReflectionProbeTimeSlicingMode::NoTimeSlicing;
    p->probe.resolution = _resolusiProbe;
    p->hdr = false;
    p->probe.importance = 100;
    p->probe.size = kotak.size();
    p->probe.nearClipPlane = 0.05f;
    p->probe.farClipPlane = 30;
    p->probe.clearFlags = ClearFlags::SolidColor;
    Camera* kam = _kam.get();
    p->probe.backgroundColor = kam ? kam->backgroundColor : Color{0, 0, 0, 1};
    if (kam) p->probe.cullingMask = kam->cullingMask;
    // The old value is known to be false here, and the flag stops a later call from recording this
    // function's own change as the original.
    if (!RenderSystem::quality().realtimeReflectionProbes && !_rtProbeDiubah) {
        _rtProbeAsli = false;
        _rtProbeDiubah = true;
        RenderSystem::quality().realtimeReflectionProbes = true;
    }
    // Hiding comes before the wait and the render, so the bike does not appear in the reflections
    // it will receive.
    _sembunyiProbe.clear();
    SembunyiBuatProbe(_motor.get());
    SembunyiBuatProbe(_avatar.get());
    co_await nextFrame();
    // Held through a Ref because the probe can be destroyed while the routine is waiting, which
    // the loop below checks.
    Ref<ReflectionProbeComponent> probe = p;
    const int id = probe ? probe->RenderProbe() : 0;
    // The limit of 20 checks makes sure the bike and the rider come back even if the render never
    // reports that it is finished.
    for (int cek = 0; cek < 20; ++cek) {
        if (!probe || probe->IsFinishedRendering(id)) break;
        co_await nextFrame();
    }
    co_await nextFrame();
    TampilkanLagiProbe();
}

}  // namespace zup::game
