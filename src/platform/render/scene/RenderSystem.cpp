/*
 * Components register raw pointers in one shared state, and a hook late in the frame loop turns
 * that state into a picture. Each render first tells the begin-frame listeners, then gathers the
 * enabled components into a fresh frame, hands it to the device and, on the normal path, calls the
 * after-render callback. Meshes queued through drawMesh live in a pool of reused records that is
 * emptied when the frame count changes. The registries own nothing, so a component has to be
 * removed before it is destroyed.
 */
#include "platform/render/scene/RenderSystem.h"

#include <algorithm>

#include "platform/core/FrameLoop.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {

// Everything the static methods share. The device and the listed components are borrowed pointers;
// only the one-frame records are owned here. A hookId of 0 means no hook is installed.
struct State {
    RenderDevice* device = nullptr;
    RenderCadence cadence = RenderCadence::EveryFrame;
    bool requested = false;
    int hookId = 0;
    std::function<void()> afterRender;
    RenderSettings environment;
    QualitySettings quality;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<ParticleSystem*> particleComponents;
    std::vector<LineRenderer*> lineComponents;
    std::vector<TrailRenderer*> trailComponents;
    std::vector<const Volume*> volumes;
    std::vector<const ParticleSystemData*> particles;
    std::vector<const ReflectionProbe*> probes;
    std::vector<const LineRendererData*> lines;
    std::vector<const TrailRendererData*> trails;
    std::vector<std::pair<int, std::function<void(const std::vector<Camera*>&)>>> beginFrame;
    int nextBeginId = 0;
    // One-frame draws: the first `oneFrameUsed` records hold the draws of frame `oneFrameOf`; the
    // rest wait to be reused.
    std::vector<std::unique_ptr<MeshRendererData>> oneFrame;
    size_t oneFrameUsed = 0;
    int oneFrameOf = -1;
};

State& state() {
    static State s;
    return s;
}

// Ignores null and items already listed, so registering twice cannot draw a component twice.
// Registration order is kept, which later decides between cameras of equal depth.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void removeAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A new frame lets go of the last one's draws (and of what they held).
void dropStaleDraws() {
    // Runs before any use of the pool, and does its work once per frame count. After five draws in
    // frame 10, the first call in frame 11 empties those five records and sets the used count to
    // 0; two new draws then reuse records 0 and 1 while the other three wait.
    State& s = state();
    const int now = Time::frameCount();
    if (s.oneFrameOf == now) return;
    for (size_t i = 0; i < s.oneFrameUsed; ++i) {
        MeshRendererData& r = *s.oneFrame[i];
        r.mesh.reset();
        r.setOnlyMaterial(0, nullptr);
    }
    s.oneFrameUsed = 0;
    s.oneFrameOf = now;
}

// Active cameras are collected once, before the first listener runs, so every listener gets the
// same list. Looping over a copy keeps the iteration valid when a listener adds or removes
// entries; such changes count from the next round.
void beginFrame() {
    State& s = state();
    if (s.beginFrame.empty()) return;
    std::vector<Camera*> cams;
    for (Camera* c : s.cameras)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    const auto listeners = s.beginFrame;  // a listener may remove itself
    for (const auto& [id, fn] : listeners)
        if (fn) fn(cams);
}

void renderAtFrameEnd() {
    State& s = state();
    if (!s.device) return;
    if (s.cadence == RenderCadence::OnRequest && !s.requested) return;
    // Cleared before rendering, so a request made by a listener or the after-render callback
    // survives and counts for the next frame.
    s.requested = false;
    RenderSystem::renderNow();
}

}  // namespace

void RenderSystem::install(RenderDevice* device, RenderCadence cadence) {
    State& s = state();
    // The old hook goes first; otherwise a second install would render twice per frame. A null
    // device stops here with no hook left.
    if (s.hookId) {
        FrameLoop::removeHook(s.hookId);
        s.hookId = 0;
    }
    s.device = device;
    s.cadence = cadence;
    // The order value 1000 lets hooks with lower values run first, so their changes still reach
    // this frame.
    if (device) s.hookId = FrameLoop::addHook(FrameHook::AfterLateUpdate, renderAtFrameEnd, 1000);
}

RenderDevice* RenderSystem::device() { return state().device; }
void RenderSystem::setCadence(RenderCadence cadence) { state().cadence = cadence; }
void RenderSystem::requestRender() { state().requested = true; }
void RenderSystem::setAfterRender(std::function<void()> fn) { state().afterRender = std::move(fn); }
RenderSettings& RenderSystem::environment() { return state().environment; }
QualitySettings& RenderSystem::quality() { return state().quality; }
// This and the lists below are handed out as live references to raw pointers. Whoever lists an
// item must take it out before the item dies, because gatherFrame copies the pointers without
// checking them.
std::vector<const Volume*>& RenderSystem::volumes() { return state().volumes; }
std::vector<const ParticleSystemData*>& RenderSystem::particleSystems() { return state().particles; }
std::vector<const ReflectionProbe*>& RenderSystem::reflectionProbes() { return state().probes; }
std::vector<const LineRendererData*>& RenderSystem::lines() { return state().lines; }
std::vector<const TrailRendererData*>& RenderSystem::trails() { return state().trails; }

// The frame points into live components and pool records rather than copying them, so use it
// before any of them is destroyed or the next frame's draws begin.
SceneFrame RenderSystem::gatherFrame() {
    State& s = state();
    SceneFrame f;
    f.environment = s.environment;
    f.quality = s.quality;
    f.volumes = s.volumes;
    // These are copies, so the component effects appended below stay out of the game's own lists
    // and do not pile up from frame to frame.
    f.particleSystems = s.particles;
    f.reflectionProbes = s.probes;
    f.lines = s.lines;
    f.trails = s.trails;
    f.time = Time::time();
    for (Camera* c : s.cameras) {
        if (!c->isActiveAndEnabled()) continue;
        c->syncFromScene();
        f.cameras.push_back(c);
    }
    // Lower depth comes first, and a stable sort keeps registration order for ties: cameras A, B,
    // C with depths 1, 0, 1 come out as B, A, C.
    std::stable_sort(f.cameras.begin(), f.cameras.end(),
                     [](const CameraData* a, const CameraData* b) { return a->depth < b->depth; });
    for (Light* l : s.lights) {
        if (!l->isActiveAndEnabled()) continue;
        l->syncFromScene();
        f.lights.push_back(l);
    }
    for (MeshRenderer* r : s.renderers) {
        if (!r->isRendering()) continue;
        r->syncFromScene();
        f.renderers.push_back(r);
    }
    for (SkinnedMeshRenderer* r : s.skinned) {
        if (!r->isRendering()) continue;
        r->syncFromScene();
        f.renderers.push_back(r);
    }
    auto drawn = [](const Component& c) { return c.gameObject().activeInHierarchy(); };
    for (ParticleSystem* p : s.particleComponents)
        if (drawn(*p) && p->enabled) f.particleSystems.push_back(p);
    // Lines are the only one of these three effect kinds synced here; particle systems and trails
    // are listed as they stand.
    for (LineRenderer* l : s.lineComponents) {
        if (!drawn(*l) || !l->enabled) continue;
        l->syncFromScene();
        f.lines.push_back(l);
    }
    for (TrailRenderer* t : s.trailComponents)
        if (drawn(*t) && t->enabled) f.trails.push_back(t);
    // Needed even when nothing was queued this frame, or the last frame's draws would appear
    // again.
    dropStaleDraws();
    for (size_t i = 0; i < s.oneFrameUsed; ++i) f.renderers.push_back(s.oneFrame[i].get());
    return f;
}

bool RenderSystem::renderNow() {
    State& s = state();
    if (!s.device) return false;
    FrameProfile::Scope drawing(FrameSection::Rendering);
    FrameProfile::markRendered();
    // Listeners come before gathering, so a camera they move or a mesh they queue is already part
    // of this frame.
    beginFrame();
    s.device->renderFrame(gatherFrame());
    if (s.afterRender) s.afterRender();
    return true;
}

bool RenderSystem::screenshot(const std::string& path) {
    State& s = state();
    if (!s.device) {
        Log::error("[Render] screenshot '" + path + "': no render device");
        return false;
    }
    FrameProfile::Scope drawing(FrameSection::Rendering);
    FrameProfile::markRendered();
    beginFrame();
    return renderScreenshot(*s.device, gatherFrame(), path);
}

int RenderSystem::addBeginFrame(std::function<void(const std::vector<Camera*>&)> fn) {
    State& s = state();
    // Ids count up from 1, so 0 is never handed out while counting up from a fresh state.
    s.beginFrame.emplace_back(++s.nextBeginId, std::move(fn));
    return s.nextBeginId;
}

void RenderSystem::removeBeginFrame(int id) {
    auto& l = state().beginFrame;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

bool RenderSystem::drawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Matrix4x4& matrix,
                            const std::shared_ptr<Material>& material, const MaterialPropertyBlock* block, int layer,
                            const Camera* camera) {
    if (!mesh || !material || subMesh < 0 || subMesh >= mesh->subMeshCount()) return false;
    // Has to come before a record is taken, since it may set the used count back to 0.
    dropStaleDraws();
    State& s = state();
    // The pool grows only when every record is in use. The shadow settings are made once here
    // because reuse leaves them alone.
    if (s.oneFrameUsed == s.oneFrame.size()) {
        auto r = std::make_unique<MeshRendererData>();
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        s.oneFrame.push_back(std::move(r));
    }
    // A reused record still carries its previous draw's values, so each field that varies between
    // draws must be written below, including a null camera. Layers are clamped: 40 becomes 31 and
    // -1 becomes 0.
    MeshRendererData& r = *s.oneFrame[s.oneFrameUsed++];
    r.mesh = mesh;
    r.localToWorld = matrix;
    r.layer = std::clamp(layer, 0, 31);
    r.onlyCamera = camera;
    // Only the asked slot holds the material; empty slots draw nothing.
    r.setOnlyMaterial(subMesh, material);
    // A record reused for the same slot copies the block into the nodes it already has.
    MaterialPropertyBlock& own = r.editPropertyBlock(subMesh);
    if (block) own = *block;
    else own.clear();
    return true;
}

int RenderSystem::queuedMeshes() {
    // Without this, the count could still be that of an earlier frame.
    dropStaleDraws();
    return static_cast<int>(state().oneFrameUsed);
}

void RenderSystem::add(Camera* c) { addOnce(state().cameras, c); }
void RenderSystem::remove(Camera* c) { removeAll(state().cameras, c); }
void RenderSystem::add(Light* l) { addOnce(state().lights, l); }
void RenderSystem::remove(Light* l) { removeAll(state().lights, l); }
void RenderSystem::add(MeshRenderer* r) { addOnce(state().renderers, r); }
void RenderSystem::remove(MeshRenderer* r) { removeAll(state().renderers, r); }
void RenderSystem::add(SkinnedMeshRenderer* r) { addOnce(state().skinned, r); }
void RenderSystem::remove(SkinnedMeshRenderer* r) { removeAll(state().skinned, r); }
void RenderSystem::add(ParticleSystem* p) { addOnce(state().particleComponents, p); }
void RenderSystem::remove(ParticleSystem* p) { removeAll(state().particleComponents, p); }
void RenderSystem::add(LineRenderer* l) { addOnce(state().lineComponents, l); }
void RenderSystem::remove(LineRenderer* l) { removeAll(state().lineComponents, l); }
void RenderSystem::add(TrailRenderer* t) { addOnce(state().trailComponents, t); }
void RenderSystem::remove(TrailRenderer* t) { removeAll(state().trailComponents, t); }
// The live list: adding or removing a camera while looping over it invalidates the loop.
const std::vector<Camera*>& RenderSystem::cameras() { return state().cameras; }

void RenderSystem::reset() {
    // Goes first because overwriting the state would lose the hook id and leave the hook running.
    install(nullptr);
    State& s = state();
    s = State{};
}

}  // namespace zup
