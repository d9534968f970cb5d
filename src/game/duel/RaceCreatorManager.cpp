/*
 * Runs one placement at a time around a ghost object. BeginPlace copies a template, strips the
 * copy, hides panels and freezes the camera; update then moves the ghost over the ground while a
 * finger or the mouse button is down. ConfirmPlacement puts a real object at the ghost's pose,
 * CancelPlacement just drops the ghost, and both leave through EndPlacement, which switches panels
 * and camera back on. Start light, finish line and timer have one slot each, where a new object
 * replaces the old, while decorations collect in a list. Spawn and Remove choose between the
 * network and a plain local object.
 */
#include "game/duel/RaceCreatorManager.h"

#include "game/camera/FreeOrbitCamera.h"
#include "game/duel/MabarFinishTrigger.h"
#include "game/duel/RaceStartLight.h"
#include "game/duel/RaceTimer.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/online/CreatorManager.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {

namespace {

constexpr const char* kTag = "🏁 [RaceCreator] ";

// Triggers are ignored, so an invisible trigger volume standing on the track cannot catch the ray
// and hold the ghost up in the air.
std::optional<RaycastHit> tanah(const Ray& ray, float jarak, uint32_t mask) {
    return Physics::raycast(ray, jarak, mask, QueryTriggerInteraction::Ignore);
}

}  // namespace

// A creator passes whatever the rank. Without a live tracker the rank is worked out from the saved
// total, and a missing total counts as 0.
bool RaceCreatorManager::LocalEligible(int minRank) {
    if (CreatorManager::IsLocalCreatorStatic()) return true;
    const PlayerStatsTracker* t = PlayerStatsTracker::Instance.get();
    const int rank = t ? t->RankIndex()
                       : PlayerStatsTracker::HitungRank(PreferenceStore::shared().getFloat(PlayerStatsTracker::KUNCI_TOTAL, 0));
    return rank >= minRank;
}

void RaceCreatorManager::start() {
    Instance = this;
    if (GameObject* k = placementControls.get()) k->setActive(false);
}

void RaceCreatorManager::onDestroy() {
    // The ghost was detached to the scene root, so it would not go away together with this object.
    if (GameObject* g = _ghost.get()) destroy(g);
    if (Instance.get() == this) Instance = {};
}

void RaceCreatorManager::debug(const std::string& text) const {
    if (debugLog) Log::info(std::string(kTag) + text);
}

// The order of the checks matters to a placement already running: a refused player or an empty
// name leaves it alone, while a prefab that fails to load has already cancelled it.
void RaceCreatorManager::BeginPlace(PlaceKind kind, const std::string& prefabName) {
    if (!LocalEligible(minRankToUse)) {
        Log::warning("🏁 [RaceCreator] Belum boleh — harus CREATOR atau rank Silver+ (main 5 jam+). Spawn ditolak.");
        return;
    }
    if (prefabName.empty()) {
        Log::error("🏁 [RaceCreator] Nama prefab KOSONG — cek param OnClick tombolnya.");
        return;
    }
    // Without this the old ghost would stay in the scene with nothing pointing to it.
    if (_placing) CancelPlacement();
    std::string path = prefabName;
    if (!resourcesFolder.empty()) {
        // Trailing slashes are dropped before joining, so the folder "Race//" and the name
        // "StartRace" give "Race/StartRace".
        std::string folder = resourcesFolder;
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        path = folder + "/" + prefabName;
    }
    GameObject* templat = Resources::loadTemplate(path);
    if (!templat) {
        Log::error("🏁 [RaceCreator] Prefab '" + path + "' ga ketemu di Resources! Cek nama + folder.");
        return;
    }
    // Made under a switched-off holder, so that none of the copy's parts wakes before it is stripped.
    GameObject* wadah = GameObject::create("RaceCreatorGhostHolder");
    wadah->setActive(false);
    _camera = {};
    _camera = ResolveCamera();  // kept: switching the follow camera off below takes its main-camera tag
    // Worked out before the ghost exists, so the rays can meet only what is already in the scene.
    const Vector3 tebak = GuessFirstPosition();
    GameObject* ghost = instantiate(*templat, &wadah->transform());
    // When the copy fails, no panel or camera has been switched yet, so dropping the holder is the
    // only cleanup.
    if (!ghost) {
        destroy(wadah);
        return;
    }
    ghost->setName(templat->name() + " (ghost)");
    StripGhost(*ghost);
    // Leaving the switched-off holder is what wakes the copy, so it must come after StripGhost and
    // before the holder is destroyed, or the ghost would go with it.
    ghost->transform().setParent(nullptr, false);
    ghost->transform().setPositionAndRotation(tebak, templat->transform().rotation());
    destroy(wadah);
    _ghost = ghost;
    _ghostRenderers.clear();
    _ghostSkinned.clear();
    // Collected once, inactive children included, because SetGhostOnGround walks these lists on
    // every drag frame.
    for (MeshRenderer* r : ghost->getComponentsInChildren<MeshRenderer>(true)) _ghostRenderers.push_back(r);
    for (SkinnedMeshRenderer* r : ghost->getComponentsInChildren<SkinnedMeshRenderer>(true)) _ghostSkinned.push_back(r);
    SetGhostOnGround(tebak);
    _placingPath = path;
    _placingKind = kind;
    _placing = true;
    if (GameObject* k = placementControls.get()) k->setActive(true);
    for (const Ref<GameObject>& o : ListHidePanel)
        if (GameObject* g = o.get()) g->setActive(false);
    // Finger drags move the ghost now, not the camera.
    if (FreeOrbitCamera* cam = FreeOrbitCamera::Instance.get(); cam && cam->enabled()) {
        cam->setEnabled(false);
        // Remembered only if it was enabled, so EndPlacement does not switch on a follow camera
        // that was already off.
        frozenCamera_ = cam;
    }
    for (const Ref<Behaviour>& b : freezeDuringPlacement)
        if (Behaviour* c = b.get()) c->setEnabled(false);
    Log::info(std::string(kTag) + "pasang " + path);
}

// A live collider would be hit by the placement ray, and the ghost would then be set on top of
// itself. An enabled RaceTimer would take over RaceTimer::Instance from the real board, and an
// enabled start light would answer countdowns.
void RaceCreatorManager::StripGhost(GameObject& ghost) {
    for (ColliderComponent* c : ghost.getComponentsInChildren<ColliderComponent>(true)) c->setEnabled(false);
    for (RaceTimer* c : ghost.getComponentsInChildren<RaceTimer>(true)) c->setEnabled(false);
    for (RaceStartLight* c : ghost.getComponentsInChildren<RaceStartLight>(true)) c->setEnabled(false);
    for (MabarFinishTrigger* c : ghost.getComponentsInChildren<MabarFinishTrigger>(true)) c->setEnabled(false);
}

// Tries the assigned camera, the one kept by BeginPlace, the main camera, the follow camera's own,
// then the first in the list. Null means there is no camera at all, and callers have to handle it.
Camera* RaceCreatorManager::ResolveCamera() const {
    if (Camera* c = placementCamera.get()) return c;
    if (Camera* c = _camera.get()) return c;
    if (Camera* c = Camera::main()) return c;
    if (FreeOrbitCamera* f = FreeOrbitCamera::Instance.get())
        if (Camera* c = f->gameObject().getComponentInChildren<Camera>()) return c;
    const std::vector<Camera*> semua = Camera::allCameras();
    return semua.empty() ? nullptr : semua.front();
}

// Looks for ground under the middle of the view first, then below a point 8 units ahead of the
// camera. With neither it returns that point itself, in mid-air, and without a camera the world
// origin.
Vector3 RaceCreatorManager::GuessFirstPosition() const {
    const Camera* cam = ResolveCamera();
    if (!cam) return Vector3::zero();
    debug("kamera " + cam->gameObject().name());
    const Vector2 layar = cam->pixelRect().center();
    if (const auto hit = tanah(cam->screenPointToRay({layar.x, layar.y, 0}), rayMaxDistance, groundMask)) return hit->point;
    const Transform& t = cam->transform();
    const Vector3 depan = t.position() + t.forward() * 8.0f;
    // Starts 20 above the point and reaches 60 down, so it finds ground from 20 above to 40 below:
    // for a point at height 5, between 25 and -35.
    if (const auto hit = tanah(Ray(depan + Vector3::up() * 20.0f, Vector3::down()), 60, groundMask)) return hit->point;
    return depan;
}

// Puts the origin on the point, measures the joint bounds of all meshes there, then lifts by the
// gap. With the ground at 2, the lowest mesh point at 1.4 and no offset, the lift is 0.6 and the
// origin ends at 2.6. Without any mesh only placeYOffset is added.
void RaceCreatorManager::SetGhostOnGround(const Vector3& point) {
    GameObject* g = _ghost.get();
    if (!g) return;
    g->transform().setPosition(point);
    bool ada = false;
    Bounds b;
    const auto tambah = [&](MeshRendererData& r) {
        const Bounds rb = r.bounds();
        // The first box is taken as it is; growing the default one instead could pull an unrelated
        // point into the result.
        if (!ada) b = rb;
        else b.encapsulate(rb);
        ada = true;
    };
    for (const Ref<MeshRenderer>& r : _ghostRenderers)
        if (MeshRenderer* m = r.get()) {
            // The ghost has just been moved, so the renderer is synced before its bounds are read.
            m->syncFromScene();
            tambah(*m);
        }
    for (const Ref<SkinnedMeshRenderer>& r : _ghostSkinned)
        if (SkinnedMeshRenderer* m = r.get()) {
            m->syncFromScene();
            tambah(*m);
        }
    const float naik = ada ? point.y - b.min().y + placeYOffset : placeYOffset;
    g->transform().setPosition(point + Vector3::up() * naik);
}

bool RaceCreatorManager::PlaceAtScreenPoint(const Vector2& screen) {
    const Camera* cam = ResolveCamera();
    if (!cam) {
        debug("tidak ada kamera");
        return false;
    }
    // On a miss, as when pointing at the sky, the ghost keeps its last position.
    const auto hit = tanah(cam->screenPointToRay({screen.x, screen.y, 0}), rayMaxDistance, groundMask);
    if (!hit) {
        debug("ray ga kena tanah");
        return false;
    }
    SetGhostOnGround(hit->point);
    return true;
}

std::string RaceCreatorManager::UiDiTitik(const Vector2& screen) {
    EventSystem* es = EventSystem::current();
    // Without an event system no UI can be in the way, so the point counts as free.
    if (!es) return {};
    for (const RaycastResult& h : es->raycastAll(screen)) {
        // The follow camera's drag zone under the riding screen belongs to the camera, which is off now.
        if (!h.gameObject || h.gameObject->name() == FreeOrbitCamera::NAMA_ZONA) continue;
        return h.gameObject->name();
    }
    return {};
}

// Only the first finger steers, and the mouse is read only when there is no touch.
void RaceCreatorManager::update() {
    if (!_placing || !_ghost) return;
    const Input& in = Input::shared();
    std::optional<Vector2> titik;
    if (in.touchCount() > 0) {
        const Touch t = in.getTouch(0);
        // A finger that is lifting or cancelled no longer moves the ghost.
        if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary) return;
        titik = t.position;
    } else if (in.getMouseButton(0)) {
        titik = in.mousePosition();
    }
    if (!titik) return;
    // Otherwise a press on a rotate or confirm button would also throw the ghost to the ground
    // behind that button.
    if (const std::string ui = UiDiTitik(*titik); !ui.empty()) {
        debug("sentuhan di atas UI, dilewat: " + ui);
        return;
    }
    PlaceAtScreenPoint(*titik);
}

// Turns about world axes, so left and right stay a turn about the vertical even after a tilt. With
// a step of 15, six presses make 90 degrees.
void RaceCreatorManager::Rotate(const Vector3& axis, float degrees) {
    if (GameObject* g = _ghost.get()) g->transform().rotate(axis, degrees, Space::World);
}

GameObject* RaceCreatorManager::Placed(PlaceKind kind) const {
    switch (kind) {
    case PlaceKind::Start: return _startObj.get();
    case PlaceKind::Finish: return _finishObj.get();
    case PlaceKind::Timer: return _timerObj.get();
    // Decorations have no single slot, so this kind gives null; Decor() returns their list.
    case PlaceKind::Decor: break;
    }
    return nullptr;
}

// Without a ghost nothing is spawned, but EndPlacement still runs, so the screen comes back either
// way.
void RaceCreatorManager::ConfirmPlacement() {
    GameObject* g = _ghost.get();
    if (_placing && g) {
        // The pose is read before the ghost is destroyed, as it is the only place that holds it.
        const Vector3 pos = g->transform().position();
        const Quaternion rot = g->transform().rotation();
        destroy(g);
        _ghost = {};
        GameObject* baru = nullptr;
        switch (_placingKind) {
        case PlaceKind::Start:
            // The old object goes first, so two never stand at once. If the spawn then fails, the
            // slot is left empty.
            Remove(_startObj);
            _startObj = baru = Spawn(_placingPath, pos, rot);
            break;
        case PlaceKind::Finish:
            Remove(_finishObj);
            _finishObj = baru = Spawn(_placingPath, pos, rot);
            break;
        case PlaceKind::Timer:
            Remove(_timerObj);
            _timerObj = baru = Spawn(_placingPath, pos, rot);
            break;
        case PlaceKind::Decor:
            baru = Spawn(_placingPath, pos, rot);
            // Failed spawns are kept out of the list.
            if (baru) _decorList.push_back(baru);
            break;
        }
        if (baru)
            Log::info(TextFormat::format(Culture::invariant(), "{0}{1} dipasang di ({2:F1}, {3:F1}, {4:F1})", kTag, _placingPath,
                                         pos.x, pos.y, pos.z));
    }
    EndPlacement();
}

void RaceCreatorManager::CancelPlacement() {
    if (GameObject* g = _ghost.get()) destroy(g);
    _ghost = {};
    EndPlacement();
}

// Keeps no record of earlier states except for the follow camera: each listed panel and frozen
// behaviour ends up switched on. The kept camera is forgotten, so the next placement resolves it
// afresh.
void RaceCreatorManager::EndPlacement() {
    _placing = false;
    _camera = {};
    _ghostRenderers.clear();
    _ghostSkinned.clear();
    if (GameObject* k = placementControls.get()) k->setActive(false);
    for (const Ref<GameObject>& o : ListHidePanel)
        if (GameObject* g = o.get()) g->setActive(true);
    if (Behaviour* cam = frozenCamera_.get()) cam->setEnabled(true);
    frozenCamera_ = {};
    for (const Ref<Behaviour>& b : freezeDuringPlacement)
        if (Behaviour* c = b.get()) c->setEnabled(true);
}

// Uses the network only when the hooks are set and report a room; otherwise it makes a local copy.
// Null means that nothing was made.
GameObject* RaceCreatorManager::Spawn(const std::string& path, const Vector3& pos, const Quaternion& rot) {
    const GameplayManager::Kait& k = GameplayManager::kait();
    if (k.diRoom && k.diRoom() && k.buatJaringan) return k.buatJaringan(path, pos, rot, {});
    GameObject* templat = Resources::loadTemplate(path);
    return templat ? instantiate(*templat, pos, rot) : nullptr;
}

// Empties the caller's slot before anything else, so it is clear on every way out. An object with
// a network id that is ours is destroyed through the client; if that does not succeed, or it is
// not such an object, it is destroyed locally.
void RaceCreatorManager::Remove(Ref<GameObject>& obj) {
    GameObject* go = obj.get();
    obj = {};
    if (!go) return;
    const GameplayManager::Kait& k = GameplayManager::kait();
    if (k.diRoom && k.diRoom())
        if (BikeNetView* v = BikeNetView::of(*go); v && v->viewId() != 0 && v->isMine())
            if (NetClient* c = v->netClient(); c && c->destroy(v->viewId())) return;
    destroy(go);
}

void RaceCreatorManager::DeleteStartLight() {
    if (LocalEligible(minRankToUse)) Remove(_startObj);
}

void RaceCreatorManager::DeleteFinishLine() {
    if (LocalEligible(minRankToUse)) Remove(_finishObj);
}

void RaceCreatorManager::DeleteTimer() {
    if (LocalEligible(minRankToUse)) Remove(_timerObj);
}

void RaceCreatorManager::DeleteAllDecor() {
    if (!LocalEligible(minRankToUse)) return;
    // Remove clears each entry in place without changing the list's length, so the loop stays
    // valid and the list is emptied afterwards.
    for (Ref<GameObject>& d : _decorList) Remove(d);
    _decorList.clear();
}

// A ghost still being placed is not touched; it waits for confirm or cancel.
void RaceCreatorManager::DeleteAll() {
    DeleteStartLight();
    DeleteFinishLine();
    DeleteTimer();
    DeleteAllDecor();
}

}  // namespace zup::game
