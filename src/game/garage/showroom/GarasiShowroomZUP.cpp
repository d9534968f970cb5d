/*
 * Dresses the garage scene at run time. Boot hooks the scene-loaded event, whose handler holds
 * back the scene's on-load probe renders and then adds one component to a new object in that
 * scene. The component's start launches a routine that waits for the spawn point, treats the floor
 * and light once, then stays in the probe loop. That loop and AbaikanProbe share _probeSudah, so a
 * probe listed there by either is not taken again. Camera masks are put back by the loop after
 * each batch, the realtime probe setting by onDestroy.
 */
#include "game/garage/showroom/GarasiShowroomZUP.h"

#include <algorithm>
#include <array>

#include "game/garage/controller/GarageManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Layer 30 becomes the mask 1 << 30, so and-ing with its complement hides the panels from a camera
// and leaves its other layers alone.
constexpr uint32_t kBitPanel = 1u << GarasiShowroomZUP::LAYER_PANEL;
// Holds a registration only while gTerdaftar is true; Boot reads the pair together.
EventToken gTokenScene{};
bool gTerdaftar = false;

// The collider's userData must hold a Component pointer, because the cast is unchecked. With no
// collider or owner, go stays null and the fallback name still gives LantaiGlossy something to
// report.
std::string namaPemilik(const RaycastHit& hit, GameObject** go) {
    *go = nullptr;
    if (hit.collider)
        if (auto* c = static_cast<Component*>(hit.collider->userData())) *go = &c->gameObject();
    return *go ? (*go)->name() : std::string("Lantai");
}

}  // namespace

void GarasiShowroomZUP::Boot() {
    // Dropping the earlier handler first keeps a repeated Boot from running SaatSceneDimuat twice
    // per load.
    if (gTerdaftar) SceneManager::sceneLoaded().remove(gTokenScene);
    gTokenScene = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { SaatSceneDimuat(s, m); });
    gTerdaftar = true;
}

void GarasiShowroomZUP::SaatSceneDimuat(Scene scene, LoadSceneMode mode) {
    // Additive loads are ignored, and a living instance blocks a second one.
    if (mode != LoadSceneMode::Single || instance_) return;
    const GrafikZUPConfig& cfg = GrafikZUPConfig::Muat();
    if (!cfg.pakaiGarasiShowroom || scene.name() != cfg.sceneGarasi) return;
    // Must come before the component exists: its probe loop starts some frames later, and until
    // then the probes should not spend a render without the panels.
    if (TahanProbeAwal) TahanProbeScene(scene);
    GameObject* go = GameObject::create("GarasiShowroomZUP (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<GarasiShowroomZUP>();
}

int GarasiShowroomZUP::TahanProbeScene(const Scene& scene) {
    JumlahProbeDitahan = 0;
    for (GameObject* akar : scene.getRootGameObjects()) {
        // The true argument takes in inactive children too, so a probe switched on later is also
        // held.
        for (ReflectionProbeComponent* p : akar->getComponentsInChildren<ReflectionProbeComponent>(true)) {
            if (p->probe.mode != ReflectionProbeMode::Realtime || p->probe.refreshMode != ReflectionProbeRefreshMode::OnAwake)
                continue;
            // The refresh mode is changed while the probe is disabled, and the earlier state is
            // then restored, so a probe that was off stays off.
            const bool nyala = p->enabled();
            p->setEnabled(false);
            p->probe.refreshMode = ReflectionProbeRefreshMode::ViaScripting;
            if (PotongProbePerSisi) p->timeSlicingMode = ReflectionProbeTimeSlicingMode::IndividualFaces;
            p->setEnabled(nyala);
            ++JumlahProbeDitahan;
        }
    }
    if (JumlahProbeDitahan > 0)
        Log::info(TextFormat::format(Culture::invariant(), "[GarasiShowroom] {0} probe realtime ditahan sampai dirender studio",
                                     JumlahProbeDitahan));
    return JumlahProbeDitahan;
}

// Listing the id makes ProbeStudio pass the probe over. It does nothing for null or while no
// instance lives, so call it after awake and before the loop's next search.
void GarasiShowroomZUP::AbaikanProbe(ReflectionProbeComponent* probe) {
    if (probe && instance_) instance_->_probeSudah.insert(probe->instanceId());
}

bool GarasiShowroomZUP::SudahDitangani(const ReflectionProbeComponent& p) const { return _probeSudah.count(p.instanceId()) != 0; }

void GarasiShowroomZUP::awake() {
    instance_ = this;
    // A copy, so a later Lupakan does not change the values this showroom works with.
    cfg = GrafikZUPConfig::Muat();
}

void GarasiShowroomZUP::onDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
    // Undone only if ProbeStudio switched the setting on; otherwise _rtProbeAsli may never have
    // been read from the settings.
    if (_ubahRtProbe) RenderSystem::quality().realtimeReflectionProbes = _rtProbeAsli;
    _matLantaiSalinan.reset();
    _matPanel.reset();
}

void GarasiShowroomZUP::start() { startRoutine(Mulai()); }

// Waits up to 60 frames for the manager and its spawn point; after that the world origin serves as
// the centre. ProbeStudio never returns by itself, so the floor and the rim light have to come
// before it.
Routine GarasiShowroomZUP::Mulai() {
    Vector3 c = Vector3::zero();
    for (int i = 0; i < 60; ++i) {
        GarageManager* g = GarageManager::Instance.get();
        if (g && g->spawnPoint) {
            c = g->spawnPoint->position();
            break;
        }
        co_await nextFrame();
    }
    LantaiGlossy(c);
    if (TingkatKualitas >= cfg.tierMinimumRim) RimLight(c);
    co_await ProbeStudio(c);
}

void GarasiShowroomZUP::LantaiGlossy(const Vector3& c) {
    if (cfg.smoothnessLantaiGarasi <= 0) return;
    // Starts 1.5 above the centre and runs 6 units: with the centre at height 0 it covers 1.5 down
    // to -4.5.
    const Ray ray{c + Vector3::up() * 1.5f, Vector3::down()};
    std::optional<RaycastHit> hit = Physics::raycast(ray, 6, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    if (!hit) return;
    if (hit->body) {
        // The bike stands on the floor: the lowest hit without a body is the floor.
        std::array<RaycastHit, 16> semua;
        const int n = Physics::raycastAll(ray, semua, 6, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
        std::optional<RaycastHit> lantai;
        for (int i = 0; i < n; ++i)
            if (!semua[size_t(i)].body && (!lantai || semua[size_t(i)].point.y < lantai->point.y)) lantai = semua[size_t(i)];
        if (!lantai) return;
        hit = lantai;
    }
    GameObject* go = nullptr;
    const std::string nama = namaPemilik(*hit, &go);
    MeshRenderer* r = go ? go->getComponent<MeshRenderer>() : nullptr;
    std::shared_ptr<Material> asli = r ? r->sharedMaterial() : nullptr;
    if (!asli || !asli->hasProperty("_Smoothness")) {
        lantaiDipakai = nama + " (tanpa renderer/Lit)";
        return;
    }
    auto salinan = std::make_shared<Material>(*asli);
    salinan->setName(asli->name() + " (showroom)");
    // Only ever raises the value: with 0.65 configured, a floor at 0.3 becomes 0.65 and one at 0.8
    // keeps 0.8.
    salinan->setFloat("_Smoothness", std::max(asli->getFloat("_Smoothness"), cfg.smoothnessLantaiGarasi));
    if (salinan->hasProperty("_EnvironmentReflections")) {
        salinan->setFloat("_EnvironmentReflections", 1);
        salinan->disableKeyword("_ENVIRONMENTREFLECTIONS_OFF");
    }
    if (salinan->hasProperty("_Metallic") && salinan->getFloat("_Metallic") > 0.3f) salinan->setFloat("_Metallic", 0.3f);
    // Replaces every slot that held the original and keeps the others. Assigning a copy to this
    // renderer alone leaves other objects that share the original material unchanged.
    std::vector<std::shared_ptr<Material>> slot = r->sharedMaterials();
    for (auto& m : slot)
        if (m == asli) m = salinan;
    r->setSharedMaterials(std::move(slot));
    _matLantaiSalinan = salinan;
    lantaiDipakai = go->name() + " / " + salinan->name();
}

void GarasiShowroomZUP::RimLight(const Vector3& c) {
    if (cfg.terangRimLight <= 0) return;
    GameObject* go = GameObject::create("RimLight (showroom)", &transform());
    // The offset is along world axes and ignores the spawn point's rotation. The light sits about
    // 4.2 units from its aim point, well inside its range of 8.
    go->transform().setPosition(c + Vector3{0, 3, -3.5f});
    go->transform().lookAt(c + Vector3::up() * 0.7f);
    auto* l = go->addComponent<Light>();
    l->type = LightType::Spot;
    l->spotAngle = 70;
    l->innerSpotAngle = 35;
    l->range = 8;
    l->intensity = cfg.terangRimLight;
    l->color = Color{0.85f, 0.92f, 1, 1};
    l->shadows = LightShadows::None;
}

GameObject* GarasiShowroomZUP::Panel(Transform& induk, const char* nama, const Vector3& pos, const Vector3& euler, float w,
                                     float h) {
    GameObject* go = GameObject::create(nama, &induk);
    go->setLayer(LAYER_PANEL);
    go->transform().setPositionAndRotation(pos, Quaternion::euler(euler.x, euler.y, euler.z));
    go->transform().setLocalScale({w, h, 1});
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(_matPanel);
    r->shadowCastingMode = ShadowCastingMode::TwoSided;
    r->receiveShadows = false;
    return go;
}

// The material is built once and reused by later batches. Without the shader the parent comes back
// empty, and the probes are still rendered, only without panels; the caller destroys the parent in
// either case.
GameObject* GarasiShowroomZUP::BuatPanelStudio(const Vector3& c) {
    GameObject* induk = GameObject::create("PanelStudio (sementara)");
    if (!_matPanel) {
        const Shader* s = Shader::find("Unlit");
        if (!s) return induk;
        _matPanel = std::make_shared<Material>(s);
        const float b = cfg.terangPanelStudio;
        _matPanel->setColor("_BaseColor", Color{b, b, b, b});
        if (_matPanel->hasProperty("_Cull")) _matPanel->setFloat("_Cull", 0);
    }
    Transform& t = induk->transform();
    Panel(t, "Atas", c + Vector3{0, 3.2f, 0}, {90, 0, 0}, 2.4f, 4.5f);
    Panel(t, "Kiri", c + Vector3{-2.6f, 1.4f, 0}, {0, -90, 0}, 3.5f, 0.5f);
    Panel(t, "Kanan", c + Vector3{2.6f, 1.4f, 0}, {0, 90, 0}, 3.5f, 0.5f);
    Panel(t, "Belakang", c + Vector3{0, 1.6f, -3}, {0, 180, 0}, 2.5f, 0.4f);
    return induk;
}

Routine GarasiShowroomZUP::ProbeStudio(Vector3 c) {
    QualitySettings& q = RenderSystem::quality();
    _rtProbeAsli = q.realtimeReflectionProbes;
    if (!_rtProbeAsli) {
        q.realtimeReflectionProbes = true;
        _ubahRtProbe = true;
    }
    // Limits the configured size: 256 passes unchanged, 2000 becomes 1024 and 10 becomes 64.
    const int resolusi = std::clamp(cfg.resolusiProbeGarasi, 64, 1024);
    // Searches again about every half second, so probes that appear or are enabled later get their
    // render too.
    for (;;) {
        std::vector<Ref<ReflectionProbeComponent>> calon;
        for (ReflectionProbeComponent* p : findObjectsOfType<ReflectionProbeComponent>()) {
            if (!p->isActiveAndEnabled() || SudahDitangani(*p)) continue;
            // Marked before rendering, so each probe gets one attempt. Disabled probes were
            // skipped above without a mark and stay eligible.
            _probeSudah.insert(p->instanceId());
            calon.emplace_back(p);
        }
        if (calon.empty()) {
            co_await waitSeconds(0.5f);
            continue;
        }
        GameObject* panel = BuatPanelStudio(c);
        // Only cameras that saw the panel layer are remembered, so the restore below does not give
        // the bit to one that lacked it.
        std::vector<Ref<Camera>> kamera;
        for (Camera* k : RenderSystem::cameras()) {
            if (!(k->cullingMask & kBitPanel)) continue;
            k->cullingMask &= ~kBitPanel;
            kamera.emplace_back(k);
        }
        // Any mode is converted here, not just the probes TahanProbeScene held. The references are
        // fresh: no frame has passed since the search.
        for (auto& r : calon) {
            ReflectionProbeComponent* p = r.get();
            p->probe.mode = ReflectionProbeMode::Realtime;
            p->probe.refreshMode = ReflectionProbeRefreshMode::ViaScripting;
            p->timeSlicingMode =
                PotongProbePerSisi ? ReflectionProbeTimeSlicingMode::IndividualFaces : ReflectionProbeTimeSlicingMode::NoTimeSlicing;
            p->probe.resolution = resolusi;
            p->hdr = false;
        }
        co_await nextFrame();
        // From here on a probe may be destroyed between frames, so each use checks its reference
        // again. A lost probe keeps id 0 and is left out of the wait.
        std::vector<int> id(calon.size(), 0);
        for (size_t i = 0; i < calon.size(); ++i)
            if (ReflectionProbeComponent* p = calon[i].get()) id[i] = p->RenderProbe();
        // Bounds the wait so that a render that never reports completion cannot keep the panels
        // up; rendering face by face gets twice the frames.
        const int batas = PotongProbePerSisi ? 60 : 30;
        for (int cek = 0; cek < batas; ++cek) {
            bool semua = true;
            for (size_t i = 0; i < calon.size(); ++i)
                if (ReflectionProbeComponent* p = calon[i].get(); p && !p->IsFinishedRendering(id[i])) semua = false;
            if (semua) break;
            co_await nextFrame();
        }
        co_await nextFrame();
        // The panels go before the cameras regain the layer, and both wait until the polling has
        // ended.
        destroy(panel);
        for (auto& k : kamera)
            if (Camera* x = k.get()) x->cullingMask |= kBitPanel;
        std::string nama;
        for (auto& r : calon) {
            ReflectionProbeComponent* p = r.get();
            const std::string n = p ? p->gameObject().name() : "-";
            nama += (nama.empty() ? "" : ", ") + n;
            if (p) probeDipakai = TextFormat::format(Culture::invariant(), "{0} {1} LDR (studio)", n, resolusi);
        }
        Log::info(TextFormat::format(Culture::invariant(), "[GarasiShowroom] {0} probe dirender ulang (studio {1} LDR): ",
                                     calon.size(), resolusi) +
                  nama);
        co_await waitSeconds(0.5f);
    }
}

}  // namespace zup::game
