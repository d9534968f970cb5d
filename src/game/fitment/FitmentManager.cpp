/*
 * Runs the mode in which a player adjusts the pieces of the local bike. ToggleFitmentMode switches
 * it: entering freezes the bike and competing camera scripts, caches a pivot, detaches the camera
 * and loads the saved placement; leaving undoes the freezes, restores the camera and saves. While
 * it is on, update turns touch or mouse input into yaw, pitch, distance and taps and derives a
 * camera target, which lateUpdate then eases towards. The freeze lists, the orbit values and the
 * list of local pieces are the state that ties these steps together.
 */
#include "game/fitment/FitmentManager.h"

#include <algorithm>
#include <cmath>

#include "game/camera/FreeOrbitCamera.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentSumber.h"
#include "game/fitment/FitmentUnderBoneTap.h"
#include "game/fitment/TapJari.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/fs/Files.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

template <class... A>
std::string fmt(std::string_view pola, A&&... a) {
    // The invariant culture keeps a point as decimal mark whatever the device language is.
    return TextFormat::format(Culture::invariant(), pola, std::forward<A>(a)...);
}

// Accepts null, so unassigned panels need no check at the call, and skips setActive when the state
// already fits.
void aktifkan(GameObject* g, bool v) {
    if (g && g->activeSelf() != v) g->setActive(v);
}

std::string kecil(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 names can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The length test comes first because the subtraction would wrap around for a string shorter than
// the suffix.
bool berakhir(const std::string& s, const std::string& akhir) {
    return s.size() >= akhir.size() && s.compare(s.size() - akhir.size(), akhir.size(), akhir) == 0;
}

// The kinds a freeze switches off: turntables, the room's synchronisers, the ride-height
// adjuster, animation constraints, IK and animators.
bool jenisBeku(const std::string& n) {
    static const char* const persis[] = {"SimpleRotator",        "MotorRotateButton", "RotatorNetworkSync",
                                         "AnimationNetworkSync", "MotorHeightAdjuster", "Rig",
                                         "RigBuilder",           "Animator"};
    for (const char* p : persis)
        if (n == p) return true;
    // Beyond the exact names, a name containing Constraint matches anywhere, but IK only at the
    // end: LimbIK is frozen, IKHelper is not.
    return n.find("Constraint") != std::string::npos || berakhir(n, "IK") || berakhir(n, "TransformView") ||
           berakhir(n, "RigidbodyView");
}

// Exact type names only: a new script that moves the camera has to be listed here, or the freeze
// will not stop it.
bool jenisKamera(const std::string& n) {
    return n == "FreeOrbitCamera" || n == "FreeFlyCamera" || n == "CinematicCam" || n == "CameraSpeedEffect" ||
           n == "GarageCamera";
}

// Merges one renderer's box into gabung and returns 1 if it was taken, 0 if not, so callers can
// sum the results. Boxes with a diagonal under 0.01 are dropped silently, as are those over 20
// when cekUkuran is set; a centre more than 5 from the root is dropped, counted in skip and
// logged.
int tambahBoundsPivot(Bounds& gabung, bool& ada, int& skip, const Bounds& b, const Vector3& akar, bool cekUkuran,
                      const std::string& nama) {
    const Vector3 s = b.size();
    if (s.sqrMagnitude() < 1e-4f) return 0;
    if (cekUkuran && s.magnitude() > 20.0f) return 0;
    if ((b.center - akar).magnitude() > 5.0f) {
        ++skip;
        Log::warning("[Fitment] Pivot: renderer '" + nama + "' nyasar >5m dari root, di-skip");
        return 0;
    }
    // The first accepted box replaces gabung, so the value it started with never stretches the
    // result.
    if (!ada) gabung = b;
    else gabung.encapsulate(b);
    ada = true;
    return 1;
}

// Over a control of a canvas; the free camera's drag zone is no control (its camera rests).
bool diAtasKontrol(Vector2 p) {
    // Without an event system nothing counts as covered, and the press goes to the scene.
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    for (const RaycastResult& r : es->raycastAll(p, CanvasRefresh::UseLast))
        if (GameObject* g = r.gameObject.get(); g && g->name() != FreeOrbitCamera::NAMA_ZONA) return true;
    return false;
}

}  // namespace

// Takes the filter's shared mesh first, then the renderer's own. With neither it returns a box of
// no size at the transform, which tambahBoundsPivot then drops as too small.
Bounds FitmentManager::BoundsDunia(const MeshRenderer& r) {
    // The filter's mesh at the transform's pose: the drawing copy is synced only at render.
    const MeshFilter* f = r.gameObject().getComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = f && f->sharedMesh ? f->sharedMesh : r.mesh;
    return mesh ? transformBounds(mesh->bounds(), r.transform().localToWorldMatrix()) : Bounds{r.transform().position(), {}};
}

void FitmentManager::awake() {
    Instance = this;
    // Starts at the normal view, so update has no zoom to ease towards until the mode sets another
    // target.
    targetFOV_ = normalFOV;
    aktifkan(fitmentPanel.get(), false);
    aktifkan(panelAksi.get(), false);
    aktifkan(backButtonObject.get(), false);
}

void FitmentManager::start() {
    hubungkan();
    if (!cam) cam = Camera::main();
    siapkanSlider();
    if (!sorotSiluet && !highlightMaterial) Log::error("\xE2\x9A\xA0\xEF\xB8\x8F Highlight Material Belum Diisi!");
    aktifkan(panelMulai.get(), true);
}

// Leaving the scene with the mode still on saves the placement here, since the normal exit through
// ToggleFitmentMode did not run.
void FitmentManager::onDestroy() {
    sorot_.Bersihkan();
    if (modeAktif_) {
        modeAktif_ = false;
        SaveAllFitment();
    }
    // A newer manager may have put itself into Instance during its awake; only the own entry is
    // cleared.
    if (Instance.get() == this) Instance = nullptr;
}

// -1 means no pointer owns the gesture, -2 is the mouse, and other values are finger ids. After
// this call the rest of a held press is ignored until a new press begins.
void FitmentManager::akhiriGestur() {
    drag_ = false;
    jariAktif_ = -1;
}

// The order on entry matters: the camera is chosen first, the piece list is refreshed before
// loading, camera scripts are frozen while the camera still has its parent, and the pivot is
// cached before the orbit is derived from it.
void FitmentManager::ToggleFitmentMode(bool aktif) {
    hubungkan();
    // A camera that draws nothing (the riding camera while on foot) gives way to the one on screen.
    if (aktif && (!cam || !cam->enabled() || !cam->gameObject().activeInHierarchy())) {
        // Prefers the main camera; failing that, the camera with the highest depth among those not
        // drawing into a texture. On equal depth the later one in the list wins.
        Camera* layar = Camera::main();
        if (!layar)
            for (Camera* k : Camera::allCameras())
                if (!k->targetTexture && (!layar || k->depth >= layar->depth)) layar = k;
        if (layar) cam = layar;
    }
    Camera* c = cam.get();
    if (aktif) {
        modeAktif_ = true;
        ClearHighlight();
        ResetAllHoldFlags();
        aktifkan(fitmentPanel.get(), false);
        akhiriGestur();
        targetFOV_ = fitmentFOV;
        RefreshLocalFitmentParts();
        FitmentUnderBoneTap::Pastikan(GetLocalMotor());
        if (tetangga.saatFitment) tetangga.saatFitment(true);
        if (tetangga.tembusPastikan) tetangga.tembusPastikan(true);
        FreezeMotorRotation();
        // Has to come before the camera is detached below: it searches the camera's parent for
        // scripts and an animator, and afterwards there is no parent to search.
        FreezeCameraSideEffects();
        CacheMotorPivot();
        if (c) {
            Transform& t = c->transform();
            // The pose and parent are kept for the way out; they must be read before setParent and
            // lookAt change them.
            camAsalPos_ = t.position();
            camAsalRot_ = t.rotation();
            camAsalParent_ = t.parent();
            camTarget_ = camAsalPos_;
            // Detached so that movement of the old parent no longer carries the camera while the
            // orbit steers it.
            t.setParent(nullptr, true);
            InitOrbitFromCurrentCamera();
            if (pivotAda_) t.lookAt(pivot_, Vector3::up());
        }
        if (!kameraGarasiDicari_) {
            // Set even if no garage camera turns up, so the whole-scene search runs once per
            // manager and not on each entry.
            kameraGarasiDicari_ = true;
            const auto g = findObjectsOfType<GarageCamera>(true);
            if (!g.empty()) kameraGarasi_ = g.front();
        }
        if (Behaviour* g = kameraGarasi_.get()) g->setEnabled(false);
        // Undo steps do not carry over from one session of the mode to the next.
        undo_.clear();
        adaUndo_ = false;
        if (Text* t = instructionText.get()) {
            aktifkan(&t->gameObject(), true);
            t->setText(kInstruksi);
        }
        aktifkan(panelMulai.get(), false);
        // Only starts a routine that waits a frame, so the saved poses are not on the pieces yet
        // when this call returns.
        LoadAllFitment();
        for (const auto& p : panelsToHide) aktifkan(p.get(), false);
        aktifkan(backButtonObject.get(), true);
        aktifkan(panelAksi.get(), true);
        return;
    }
    modeAktif_ = false;
    ClearHighlight();
    ResetAllHoldFlags();
    aktifkan(fitmentPanel.get(), false);
    akhiriGestur();
    targetFOV_ = normalFOV;
    // A saved position practically at the origin stands for no saved pose; the camera is then left
    // where it is.
    if (c && camAsalPos_.sqrMagnitude() >= 1e-10f) {
        Transform& t = c->transform();
        // The parent goes back first and the pose is set after it, so the remembered position and
        // rotation have the last word.
        t.setParent(camAsalParent_.get(), true);
        t.setPositionAndRotation(camAsalPos_, camAsalRot_);
        camTarget_ = camAsalPos_;
    }
    UnfreezeMotorRotation();
    UnfreezeCameraSideEffects();
    FitmentUnderBoneTap::Lepas();
    if (Behaviour* g = kameraGarasi_.get()) g->setEnabled(true);
    if (Text* t = instructionText.get()) aktifkan(&t->gameObject(), false);
    aktifkan(panelMulai.get(), true);
    if (tetangga.saatFitment) tetangga.saatFitment(false);
    if (tetangga.tembusPastikan) tetangga.tembusPastikan(false);
    SaveAllFitment();
    for (const auto& p : panelsToHide) aktifkan(p.get(), true);
    aktifkan(backButtonObject.get(), false);
    aktifkan(panelAksi.get(), false);
}

// Checks the object itself and each ancestor by name, ignoring case: a child of PlayerChar(Clone)
// counts as rider. The freeze uses this to leave the rider's own scripts and bodies running. Null
// gives false.
bool FitmentManager::IsUnderRider(const GameObject* g) {
    for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (kecil(t->gameObject().name()).find("playerchar") != std::string::npos) return true;
    return false;
}

// The bike known to the gameplay manager wins; otherwise the scene is searched for bikes that
// BikeNetView calls local. With several, the first is used and one warning is logged. Callers must
// handle null, which is returned when none is found.
MotorModManager* FitmentManager::GetLocalMotor() const {
    if (GameplayManager* gm = GameplayManager::Instance.get())
        if (GameObject* m = gm->playerMotorObject.get())
            if (auto* mm = m->getComponentInChildren<MotorModManager>(true)) return mm;
    const auto semua = findObjectsOfType<MotorModManager>(true);
    MotorModManager* hasil = nullptr;
    for (MotorModManager* mm : semua) {
        if (!BikeNetView::isLocal(mm->gameObject())) continue;
        if (!hasil) {
            hasil = mm;
            continue;
        }
        Log::warning("[Fitment] \xE2\x9A\xA0\xEF\xB8\x8F Ada >1 motor lokal (" + hasil->gameObject().name() + ", " +
                     mm->gameObject().name() + "), pakai yang pertama.");
        break;
    }
    if (!hasil)
        Log::warning(fmt(
            "[Fitment] \xE2\x9A\xA0\xEF\xB8\x8F GetLocalMotor: ga ada motor LOKAL ketemu (total: {0}).", semua.size()));
    return hasil;
}

// Takes a snapshot: pieces fitted later are missing from it until this runs again. Without a local
// bike it falls back to the pieces of the whole scene.
void FitmentManager::RefreshLocalFitmentParts() {
    partLokal_.clear();
    if (MotorModManager* mm = GetLocalMotor()) partLokal_ = mm->gameObject().getComponentsInChildren<FitmentPart>(true);
    else partLokal_ = findObjectsOfType<FitmentPart>(true);
}

// Compares addresses only and never reads through the pointer.
bool FitmentManager::PartLokal(const FitmentPart* p) const {
    return p && std::find(partLokal_.begin(), partLokal_.end(), p) != partLokal_.end();
}

// Asks the garage's active bike first, then the bike above any listed piece, and last the stored
// selection. Can return an empty id, which LoadDelayed treats as nothing to load.
std::string FitmentManager::GetCurrentMotorID() {
    if (GarageManager* g = GarageManager::Instance.get())
        if (MotorModManager* m = g->currentActiveMotor.get(); m && !m->motorIDString.empty()) return m->motorIDString;
    for (FitmentPart* p : partLokal_) {
        if (!p) continue;
        if (auto* mm = p->gameObject().getComponentInParent<MotorModManager>(true); mm && !mm->motorIDString.empty())
            return mm->motorIDString;
    }
    std::string id = PreferenceStore::shared().getString("SELECTED_MOTOR_ID");
    if (id.empty()) Log::warning("[Fitment] \xE2\x9A\xA0\xEF\xB8\x8F Motor ID ga ketemu.");
    return id;
}

void FitmentManager::LoadAllFitment() { startRoutine(LoadDelayed()); }

Routine FitmentManager::LoadDelayed() {
    co_await nextFrame();
    const std::string id = GetCurrentMotorID();
    // An empty id never reaches the path lookup; like a missing file, it ends the routine quietly.
    auto jalur = id.empty() ? std::nullopt : FitmentData::Jalur(id);
    if (!jalur || !Files::exists(*jalur)) co_return;
    std::string error;
    const auto teks = Files::readAll(*jalur);
    const auto hasil = teks ? FitmentData::Baca(*teks, error) : std::nullopt;
    if (!hasil) {
        // If the file could not be read, Baca never ran and error is empty, hence the separate
        // text.
        Log::error("Fitment Load Error: " + (teks ? error : std::string("file tidak terbaca")));
        co_return;
    }
    if (partLokal_.empty()) RefreshLocalFitmentParts();
    for (const PartData& pd : hasil->data.parts) {
        // The first piece with the id takes the entry; entries without a piece, or made for
        // another catalogue part, are passed over.
        auto it = std::find_if(partLokal_.begin(), partLokal_.end(),
                               [&](FitmentPart* p) { return p && p->PartID() == pd.id; });
        if (it == partLokal_.end() || !FitmentSumber::Cocok(&pd, *it)) continue;
        // A value that is not a finite number would break the piece's transform.
        if (!pd.hingga) continue;
        Transform& t = (*it)->transform();
        t.setLocalPosition(pd.pos);
        t.setLocalEulerAngles(pd.rot);
        t.setLocalScale(pd.scale);
    }
}

// Switches off what could move the bike while its pieces are adjusted, and records enough for
// UnfreezeMotorRotation to put it back. Old records are cleared first, so each freeze needs its
// unfreeze before the next one.
void FitmentManager::FreezeMotorRotation() {
    motorMati_.clear();
    kinematik_.clear();
    MotorModManager* mm = GetLocalMotor();
    if (!mm) return;
    GameObject& motor = mm->gameObject();
    for (Behaviour* b : motor.getComponentsInChildren<Behaviour>(true)) {
        // Scripts that are already off are not recorded; otherwise the unfreeze would turn on
        // something that was off before the mode.
        if (!b || b == this || !b->enabled() || IsUnderRider(&b->gameObject())) continue;
        if (!jenisBeku(b->typeName())) continue;
        b->setEnabled(false);
        motorMati_.emplace_back(b);
    }
    auto rekam = [&](Component* c, bool dulu) {
        // A body already in the list keeps its first record, which holds the state from before the
        // freeze.
        for (const Kinematik& k : kinematik_)
            if (k.body.get() == c) return false;
        kinematik_.push_back({c, dulu});
        return true;
    };
    for (RideBody* rb : motor.getComponentsInChildren<RideBody>(true)) {
        if (IsUnderRider(&rb->gameObject())) continue;
        // The state is read before setKinematic; read afterwards it would be true for every body
        // and none would become dynamic again.
        rekam(rb, rb->isKinematic());
        if (!rb->isKinematic()) {
            // The speeds are cleared while the body is still dynamic, so no old motion is left to
            // resume when it is released.
            rb->setVelocity({});
            rb->setAngularVelocity({});
        }
        rb->setKinematic(true);
        ColliderPartAman::SesudahKinematic(rb);
    }
    // Same sequence for plain rigidbodies: record, stop, make kinematic, then tell
    // ColliderPartAman.
    for (Rigidbody* r : motor.getComponentsInChildren<Rigidbody>(true)) {
        if (IsUnderRider(&r->gameObject())) continue;
        RigidBody& b = r->body();
        rekam(r, b.isKinematic());
        if (!b.isKinematic()) {
            b.setVelocity({});
            b.setAngularVelocity({});
        }
        b.setMotion(BodyMotion::Kinematic);
        ColliderPartAman::SesudahKinematic(r);
    }
    if (!motorMati_.empty() || !kinematik_.empty())
        Log::info(fmt("[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: {0} behaviours, {1} rigidbodies kinematic",
                                     motorMati_.size(), kinematik_.size()));
}

// Replays the records of the freeze. Objects destroyed in the meantime give null and are skipped,
// and the lists are emptied so that a second call does nothing.
void FitmentManager::UnfreezeMotorRotation() {
    for (const auto& b : motorMati_)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    for (const Kinematik& k : kinematik_) {
        Component* c = k.body.get();
        if (!c) continue;
        if (auto* rb = dynamic_cast<RideBody*>(c)) {
            // Called only for bodies about to become dynamic again, and before the switch; a body
            // that was kinematic before the mode simply stays so.
            if (!k.dulu) ColliderPartAman::SebelumDinamis(rb);
            rb->setKinematic(k.dulu);
        } else if (auto* r = dynamic_cast<Rigidbody*>(c)) {
            if (!k.dulu) ColliderPartAman::SebelumDinamis(r);
            r->body().setMotion(k.dulu ? BodyMotion::Kinematic : BodyMotion::Dynamic);
        }
    }
    motorMati_.clear();
    kinematik_.clear();
}

void FitmentManager::FreezeCameraSideEffects() {
    skripKamMati_.clear();
    animKamMati_.clear();
    Camera* c = cam.get();
    if (!c) return;
    // Candidates come from the camera object, from everything under its parent and from the whole
    // scene, so one script can appear up to three times. The loop takes it once: on the next visit
    // it is already disabled, and the list is checked as well.
    std::vector<Behaviour*> calon = c->gameObject().getComponents<Behaviour>();
    if (Transform* p = c->transform().parent())
        for (Behaviour* b : p->gameObject().getComponentsInChildren<Behaviour>(true)) calon.push_back(b);
    for (Behaviour* b : findObjectsOfType<Behaviour>(true))
        if (jenisKamera(b->typeName())) calon.push_back(b);
    for (Behaviour* b : calon) {
        if (!b || b == this || !b->enabled() || !jenisKamera(b->typeName())) continue;
        if (std::any_of(skripKamMati_.begin(), skripKamMati_.end(), [b](const auto& r) { return r.get() == b; }))
            continue;
        b->setEnabled(false);
        skripKamMati_.emplace_back(b);
    }
    // Only animators on the camera and its direct parent are handled, and only enabled ones are
    // recorded for the way back.
    auto anim = [&](GameObject* g) {
        Animator* a = g ? g->getComponent<Animator>() : nullptr;
        if (!a || !a->enabled()) return;
        if (std::any_of(animKamMati_.begin(), animKamMati_.end(), [a](const auto& r) { return r.get() == a; })) return;
        a->setEnabled(false);
        animKamMati_.emplace_back(a);
    };
    anim(&c->gameObject());
    if (Transform* p = c->transform().parent()) anim(&p->gameObject());
    Log::info(fmt("[Fitment] \xF0\x9F\x8E\xA5 Freeze camera: {0} scripts + {1} animators disabled",
                                 skripKamMati_.size(), animKamMati_.size()));
}

// Turns on just the scripts and animators recorded by the freeze; those that were off before stay
// off.
void FitmentManager::UnfreezeCameraSideEffects() {
    for (const auto& b : skripKamMati_)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    for (const auto& b : animKamMati_)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    skripKamMati_.clear();
    animKamMati_.clear();
}

// Finds the point the camera circles when nothing is selected: the centre of the merged boxes of
// active, enabled renderers. Without a usable box it is the bike's root; pivotAda_ stays false
// only when there is no local bike.
void FitmentManager::CacheMotorPivot() {
    pivotAda_ = false;
    MotorModManager* mm = GetLocalMotor();
    if (!mm) return;
    const Vector3 akar = mm->transform().position();
    Bounds gabung;
    bool ada = false;
    int skip = 0, jumlah = 0;
    for (MeshRenderer* r : mm->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled) continue;
        jumlah += tambahBoundsPivot(gabung, ada, skip, BoundsDunia(*r), akar, false, r->gameObject().name());
    }
    for (SkinnedMeshRenderer* r : mm->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false)) {
        if (!r->enabled) continue;
        // Skinned renderers also get the size check, so one oversized box cannot pull the centre
        // away.
        jumlah += tambahBoundsPivot(gabung, ada, skip, transformBounds(r->localBounds(), r->transform().localToWorldMatrix()), akar, true, r->gameObject().name());
    }
    if (ada) {
        pivot_ = gabung.center;
        // Checked again after merging: each axis of the merged box can be set by a different
        // renderer, so its centre can lie farther out than any single accepted centre.
        if ((pivot_ - akar).magnitude() > 5.0f) {
            Log::warning("[Fitment] Pivot nyasar >5m dari root, pakai root + 0.7m");
            pivot_ = akar + Vector3::up() * 0.7f;
        }
        const Vector3 s = gabung.size();
        Log::info(fmt("[Fitment] Pivot cached: ({0:F2}, {1:F2}, {2:F2}) (from {3} renderer, {4} di-skip krn nyasar, "
                                     "bounds size ({5:F2}, {6:F2}, {7:F2}))",
                                     pivot_.x, pivot_.y, pivot_.z, jumlah, skip, s.x, s.y, s.z));
    } else {
        pivot_ = akar;
    }
    pivotAda_ = true;
}

// Selected pieces take priority: with two at x = 1 and x = 3 the camera circles x = 2. Pieces that
// no longer exist are not counted. Then come the cached pivot, the camera's own position and
// finally the origin.
Vector3 FitmentManager::GetCurrentPivot() const {
    Vector3 jumlah{};
    int n = 0;
    for (const auto& r : terpilih_)
        if (FitmentPart* p = r.get()) {
            jumlah += p->transform().position();
            ++n;
        }
    if (n > 0) return jumlah / static_cast<float>(n);
    if (pivotAda_) return pivot_;
    if (Camera* c = cam.get()) return c->transform().position();
    return {};
}

// Derives yaw, pitch and distance from where the camera stands, so the first orbit position
// matches it unless a limit clamps distance or pitch.
void FitmentManager::InitOrbitFromCurrentCamera() {
    Camera* c = cam.get();
    if (!c) return;
    const Vector3 o = c->transform().position() - GetCurrentPivot();
    const float d = o.magnitude();
    // At the pivot itself there is no direction to derive, and dividing by d would give no usable
    // angle, so fixed start values are used.
    if (d < 0.001f) {
        jarak_ = 3;
        yaw_ = 0;
        pitch_ = 15;
        return;
    }
    jarak_ = std::clamp(d, minZoomDist, maxZoomDist);
    // The inner clamp keeps rounding from pushing the ratio past 1, where asin returns NaN. An
    // offset of (0, 3, 4) has length 5, ratio 0.6 and a pitch of about 36.9 degrees before the
    // limits.
    pitch_ = std::clamp(std::asin(std::clamp(o.y / d, -1.0f, 1.0f)) * Mathf::Rad2Deg, minPitch, maxPitch);
    // The half turn is needed because yaw is the viewing direction, opposite to the offset: a
    // camera on the +z side of the pivot gets yaw 180 and looks towards -z.
    yaw_ = std::atan2(o.x, o.z) * Mathf::Rad2Deg + 180.0f;
}

// Yaw may grow without limit since it only feeds a rotation; pitch is held within its limits. At
// an orbitSpeed of 0.2, a drag of 50 pixels to the right adds 10 degrees.
void FitmentManager::ApplyOrbit(Vector2 delta) {
    yaw_ += delta.x * orbitSpeed;
    pitch_ = std::clamp(pitch_ - delta.y * orbitSpeed, minPitch, maxPitch);
}

void FitmentManager::ApplyZoom(float delta) { jarak_ = std::clamp(jarak_ + delta, minZoomDist, maxZoomDist); }

// Steps back from the pivot against the viewing direction: with yaw 0, pitch 0 and distance 3 the
// camera stands 3 units on the -z side. The inverse of InitOrbitFromCurrentCamera.
Vector3 FitmentManager::ComputeOrbitPosition() const {
    return GetCurrentPivot() - (Quaternion::euler(pitch_, yaw_, 0) * Vector3::forward()) * jarak_;
}

void FitmentManager::update() {
    Camera* c = cam.get();
    if (!c) {
        // Without a camera the scene is searched about once per second instead of every frame,
        // because the fallback walks through all behaviours. Nothing else runs in such a frame,
        // even if a camera is found.
        cariKamJeda_ -= Time::deltaTime();
        if (cariKamJeda_ <= 0) {
            c = Camera::main();
            if (!c) {
                const auto orbit = findObjectsOfType<Behaviour>(true);
                for (Behaviour* b : orbit)
                    if (b->typeName() == "FreeOrbitCamera")
                        if ((c = b->gameObject().getComponentInChildren<Camera>(true))) break;
            }
            cam = c;
            cariKamJeda_ = 1;
        }
        return;
    }
    const float beda = targetFOV_ - c->fieldOfView;
    const bool trondol = tetangga.trondolMode && tetangga.trondolMode();
    // Eases by a share of the remaining gap: at 20 degrees and a factor of 0.1 the step is 2. The
    // clamp stops a long frame from overshooting. Outside the mode it rests within 0.1 degrees and
    // gives way to trondolMode.
    if (modeAktif_ || (std::fabs(beda) > 0.1f && !trondol))
        c->fieldOfView += beda * std::clamp(Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
    if (!modeAktif_) return;
    const Input& in = Input::shared();
    const float now = TapJari::Waktu();
    ProsesSentuh(in.touches(), now);
    // The mouse is read only without touches, so a finger is not handled a second time as a mouse
    // press.
    if (in.touchCount() == 0) ProsesMouse(now);
    // Computed after the input so that this frame's drag or zoom already counts; lateUpdate moves
    // the camera towards it.
    camTarget_ = ComputeOrbitPosition();
    jagaTekanTahan();
    ProcessHoldButtons();
    UpdateCoordinateDisplay();
}

void FitmentManager::lateUpdate() {
    Camera* c = cam.get();
    if (!modeAktif_ || !c) return;
    Transform& t = c->transform();
    const float f = std::clamp(Time::deltaTime() * cameraSmoothSpeed, 0.0f, 1.0f);
    // The share is capped at 1, so a slow frame lands on the target instead of passing it. lookAt
    // must follow the move, as the direction depends on the new position.
    t.setPosition(t.position() + (camTarget_ - t.position()) * f);
    t.lookAt(GetCurrentPivot(), Vector3::up());
    if (sorot_.Jumlah() > 0) GambarSorot();
}

void FitmentManager::tapDi(Vector2 titik, bool jari) { HandleRaycast(titik, jari); }

void FitmentManager::ProsesSentuh(std::span<const Touch> sentuh, float now) {
    // A set diAtasUi hook replaces the built-in canvas test.
    auto atasUi = [](int jari, Vector2 p) { return diAtasUi ? diAtasUi(jari, p) : diAtasKontrol(p); };
    if (sentuh.size() == 2) {
        const Touch &a = sentuh[0], &b = sentuh[1];
        const float d = (a.position - b.position).magnitude();
        if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
            cubitTerakhir_ = d;
            // A second finger ends the one-finger gesture, so lifting either finger after a pinch
            // does not fire a tap or turn the camera.
            akhiriGestur();
            return;
        }
        const bool gerak = a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved;
        if (!gerak) return;
        if (ZoomCubitRasio) {
            // Changes under 1 percent are ignored, but the reference distance stays too, so a slow
            // pinch adds up until it counts. Distances of 1 pixel or less are left out to keep the
            // quotient usable. Spreading from 100 to 200 pixels gives 0.5, which at an exponent of
            // 1 halves the camera distance.
            if (d > 1 && cubitTerakhir_ > 1 && std::fabs(cubitTerakhir_ / d - 1) > 0.01f) {
                jarak_ = std::clamp(jarak_ * std::pow(cubitTerakhir_ / d, KuatCubit), minZoomDist, maxZoomDist);
                cubitTerakhir_ = d;
            }
        } else if (std::fabs(d - cubitTerakhir_) > 0.5f) {
            // Here the change in pixels counts, not the ratio: spreading by 50 pixels at a
            // pinchZoomSpeed of 0.01 brings the camera 0.5 closer.
            jarak_ = std::clamp(jarak_ - (d - cubitTerakhir_) * pinchZoomSpeed, minZoomDist, maxZoomDist);
            cubitTerakhir_ = d;
        }
        return;
    }
    if (sentuh.size() != 1) return;
    const Touch& t = sentuh[0];
    switch (t.phase) {
        case TouchPhase::Began:
            if (atasUi(t.fingerId, t.position)) {
                // A press that starts on a control owns no gesture, so its later movement and
                // release fail the finger check below.
                jariAktif_ = -1;
                return;
            }
            sentuhMulai_ = t.position;
            sentuhWaktu_ = now;
            drag_ = false;
            jariAktif_ = t.fingerId;
            return;
        case TouchPhase::Moved:
            if (t.fingerId != jariAktif_) return;
            // Once set, drag_ stays set until the gesture ends; moving back to the starting point
            // does not make it a tap again.
            if (!drag_ && (t.position - sentuhMulai_).magnitude() > TapJari::AmbangPiksel(tapPixelThreshold)) drag_ = true;
            if (drag_) ApplyOrbit(t.deltaPosition);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t.fingerId != jariAktif_) return;
            // A tap needs a short press without a drag, and the release point must be free of
            // controls too, since one may have appeared there meanwhile.
            if (!drag_ && now - sentuhWaktu_ < TapJari::AmbangWaktu(tapTimeThreshold) &&
                !atasUi(t.fingerId, t.position))
                tapDi(t.position, true);
            akhiriGestur();
            return;
        default:
            return;
    }
}

// Follows the same press, drag and release rules as one finger, with -2 as pointer id so that a
// mouse gesture and a finger gesture cannot be mixed up.
void FitmentManager::ProsesMouse(float now) {
    const Input& in = Input::shared();
    const float roda = in.getAxis("Mouse ScrollWheel");
    if (std::fabs(roda) > 0.001f) jarak_ = std::clamp(jarak_ - roda * scrollZoomSpeed, minZoomDist, maxZoomDist);
    const Vector2 p = in.mousePosition();
    auto atasUi = [](Vector2 titik) { return diAtasUi ? diAtasUi(-2, titik) : diAtasKontrol(titik); };
    if (in.getMouseButtonDown(0)) {
        if (atasUi(p)) {
            jariAktif_ = -1;
            return;
        }
        sentuhMulai_ = p;
        sentuhWaktu_ = now;
        drag_ = false;
        jariAktif_ = -2;
        return;
    }
    // Holding and releasing count only for a press that began on the scene; a press over a
    // control, or one ended by akhiriGestur, stops here.
    if (jariAktif_ != -2) return;
    if (in.getMouseButton(0)) {
        if (!drag_ && (p - sentuhMulai_).magnitude() > TapJari::AmbangPiksel(tapPixelThreshold)) drag_ = true;
        if (drag_) ApplyOrbit({in.getAxis("Mouse X") * 30, in.getAxis("Mouse Y") * 30});
        return;
    }
    if (in.getMouseButtonUp(0)) {
        if (!drag_ && now - sentuhWaktu_ < TapJari::AmbangWaktu(tapTimeThreshold) && !atasUi(p)) tapDi(p, false);
        akhiriGestur();
    }
}

}  // namespace zup::game
