/*
 * Turns a hard contact, or a direct call, into a crash of the local bike and later undoes it.
 * start() resolves the references, arms the contact test and schedules a spare ragdoll; contacts
 * then run through UjiTabrakan into Crash, which records what it hides, lends out the model and
 * throws the rider. ReEnableBike reverses those steps from the recorded state, so whatever Crash
 * changes must be saved before it is touched. isRagdollActivated gates both directions, and a
 * replay may swap the two looks in between without ending the crash.
 */
#include "game/pose/RagdollActivator.h"

#include "game/camera/CameraServices.h"

#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/MotorPartType.h"
#include "game/pose/JalanKeluar.h"
#include "game/pose/PoseServices.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace zup::game {

namespace {

/// Every transform under root, root first (inactive ones included).
void semuaTransform(Transform& root, std::vector<Transform*>& out) {
    // Parents come before their children, and Crash relies on this: it writes world rotations in
    // list order, so turning a parent after its child would spoil the rotation the child had just
    // been given.
    out.push_back(&root);
    for (size_t i = 0; i < root.childCount(); ++i) semuaTransform(*root.getChild(i), out);
}

// Walks from t up to batas, leaving batas itself unchecked, and reports whether a human Animator
// sits on the way. With rider > hips > hand under the model, the hand is inside a character; a
// mudguard directly under the model is not.
bool dalamKarakter(const Transform& t, const Transform& batas) {
    for (const Transform* p = &t; p && p != &batas; p = p->parent())
        if (auto* a = p->gameObject().getComponent<Animator>(); a && a->isHuman()) return true;
    return false;
}

void setVelocities(Rigidbody& rb, const Vector3& v, const Vector3& w) {
    rb.body().setVelocity(v);
    rb.body().setAngularVelocity(w);
}

}  // namespace

// Only the members listed here reach a copy. A new setting has to be added by hand or copies
// silently fall back to its default, while bikeRigidbody, bikeCollider and isLocalBike are left
// out because start() works them out for each bike.
RagdollActivator::RagdollActivator(const RagdollActivator& o)
    : Behaviour(o), PhysicsListener(o), bikeController(o.bikeController), pakaiMotorAsli(o.pakaiMotorAsli),
      dummyBikePrefab(o.dummyBikePrefab), characterRagdollPrefab(o.characterRagdollPrefab),
      characterAnimator(o.characterAnimator), impactThreshold(o.impactThreshold),
      IgnoreBottomCollision(o.IgnoreBottomCollision), resetButtonUI(o.resetButtonUI) {}

void RagdollActivator::start() {
    // 1-2.
    if (!bikeController) bikeController = getComponent<RodalajuBikeController>();
    bikeRigidbody = getComponent<RideBody>();
    if (bikeController) bikeCollider = bikeController->bikeReferences.collider;
    // UjiTabrakan takes the centre of this body's bounds as its height limit, so the bike's own
    // body stands in when the controller names no collider.
    if (!bikeCollider) bikeCollider = bikeRigidbody;
    isLocalBike = BikeNetView::isLocal(gameObject());
    if (!isLocalBike) {
        Log::info("[RagdollActivator] " + gameObject().name() + " is another player's bike: ragdoll off");
        return;
    }
    // 3. The garage's show bike never crashes from contacts and keeps no spare or button.
    if (LewatiDiGarasi && SceneManager::activeScene().name() == SCENE_GARASI) return;
    // 4-5.
    _siapRagdoll = bikeRigidbody && bikeCollider && bikeController;
    // Runs in the background; a crash before the spare is ready loads and instantiates the ragdoll
    // on the spot instead.
    if (RagdollSiapPakai && !characterRagdollPrefab.empty()) startRoutine(SiapkanCadangan());
    // 7.
    if (!resetButtonUI) {
        if (GameObject* b = CariTombolReset()) {
            resetButtonUI = b;
            if (auto* button = b->getComponent<Button>()) {
                // The button can outlive this bike, so the listener holds a Ref and checks it on
                // each click instead of capturing a raw this.
                Ref<RagdollActivator> self = this;
                button->onClick().addListener([self] {
                    if (RagdollActivator* r = self.get(); r && r->isLocalBike && r->isRagdollActivated) r->ReEnableBike();
                });
            }
        }
    }
    TampilTombol(false);
}

// Tries the narrowest search first: the player canvas including hidden children, then an active
// object of that name, then every object that has a Button and is not a template. The hidden ones
// matter because start() switches the button off, and a later search by active name alone would
// miss it.
GameObject* RagdollActivator::CariTombolReset() {
    if (GameObject* canvas = GameObject::find("Canvas_PlayerUI")) {
        for (Button* b : canvas->getComponentsInChildren<Button>(true))
            if (b->gameObject().name() == "Btn_ResetMotor") return &b->gameObject();
    }
    if (GameObject* b = GameObject::find("Btn_ResetMotor"); b && b->activeInHierarchy()) return b;
    for (GameObject* go : GameObject::allObjects(true))
        if (go->name() == "Btn_ResetMotor" && go->getComponent<Button>() && !go->isTemplate()) return go;
    return nullptr;
}

void RagdollActivator::TampilTombol(bool tampil) {
    if (GameObject* b = resetButtonUI.get()) b->setActive(tampil);
}

Routine RagdollActivator::SiapkanCadangan() {
    co_await waitSeconds(1.5f);
    // The conditions start() checked may have changed during the wait: the rider may have crashed
    // or a spare may already be there, so they are tested again before anything is loaded.
    if (!RagdollSiapPakai || _ragdollCadangan || isRagdollActivated || characterRagdollPrefab.empty()) co_return;
    GameObject* tpl = Resources::loadTemplate(characterRagdollPrefab);
    if (!tpl) co_return;
    // Built far below the world, at y = -5000, because the copy stays active for one frame before
    // it is put away.
    GameObject* spare = instantiate(*tpl, Vector3{0, -5000, 0}, Quaternion::identity());
    if (!spare) co_return;
    spare->setName(tpl->name() + "_Cadangan");
    // Each body's motion type is remembered and the body made kinematic, so the figure does not
    // fall or fold during the frame it is active. The entries are Refs because objects can be
    // destroyed across a co_await.
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<bool> kinematic;
    for (Rigidbody* rb : spare->getComponentsInChildren<Rigidbody>(true)) {
        bodies.push_back(rb);
        kinematic.push_back(rb->body().isKinematic());
        rb->body().setMotion(BodyMotion::Kinematic);
    }
    Ref<GameObject> held = spare;
    co_await nextFrame();
    GameObject* s = held.get();
    if (!s) co_return;
    // Records the local pose of every transform, root included, in three lists of equal length.
    // Crash writes these back before each use of the spare, since an earlier tumble leaves the
    // bones bent.
    std::vector<Transform*> all;
    semuaTransform(s->transform(), all);
    _poseTulang.clear();
    _posePos.clear();
    _poseRot.clear();
    for (Transform* t : all) {
        _poseTulang.push_back(t);
        _posePos.push_back(t->localPosition());
        _poseRot.push_back(t->localRotation());
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (Rigidbody* rb = bodies[i].get()) rb->body().setMotion(kinematic[i] ? BodyMotion::Kinematic : BodyMotion::Dynamic);
    s->setActive(false);
    if (_ragdollCadangan) destroy(s);
    else _ragdollCadangan = s;
}

// Divides the impulse by the mass to get a speed change in m/s, which must exceed the threshold.
// With the default 10 and a 200 kg bike, an impulse of 2000 gives exactly 10 and is no crash,
// while 2200 gives 11 and goes on to the height test. A mass of zero or less never crashes, which
// also avoids the division.
bool RagdollActivator::UjiTabrakan(float impulse, const Vector3& titik) const {
    if (!isLocalBike || !_siapRagdoll || isRagdollActivated || !bikeRigidbody) return false;
    const float mass = bikeRigidbody->mass();
    if (mass <= 0 || impulse / mass <= impactThreshold) return false;
    if (!IgnoreBottomCollision) return true;
    // Both points are compared in the leaning body's frame, so "below" follows the bike when it is
    // banked. If the bounds centre is at 0.6 there, a contact at 0.3 is ignored and one at 0.9
    // counts; equal heights do not count.
    Transform* lean = bikeController ? bikeController->bikeReferences.LeanTransform.get() : nullptr;
    if (!lean) lean = &transform();
    RideBody* col = bikeCollider.get();
    const Vector3 centre = transform().transformPoint(col ? col->localBounds().center : Vector3{});
    // Hits from below (landings, kerbs under the wheels) are no crash.
    return lean->inverseTransformPoint(titik).y > lean->inverseTransformPoint(centre).y;
}

void RagdollActivator::onCollisionEnter(const CollisionInfo& c) {
    // UjiTabrakan repeats these checks; testing them here first spares the contact scan when no
    // crash is possible.
    if (!isLocalBike || !_siapRagdoll || isRagdollActivated) return;
    // The highest contact in the leaning body's frame: a face touching a wall reports its corners
    // in no useful order, and one high corner is what tells a wall from a landing.
    Vector3 titik;
    Transform* lean = bikeController ? bikeController->bikeReferences.LeanTransform.get() : nullptr;
    if (!lean) lean = &transform();
    if (!c.contacts.empty()) {
        titik = c.contacts.front().point;
        for (const ContactPoint& p : c.contacts)
            if (lean->inverseTransformPoint(p.point).y > lean->inverseTransformPoint(titik).y) titik = p.point;
    } else if (c.gameObject) {
        // Without contact points the other object's position stands in; with neither, titik stays
        // at the world origin.
        titik = c.gameObject->transform().position();
    }
    if (UjiTabrakan(c.impulse.magnitude(), titik)) {
        Log::info("[RagdollActivator] crash: speed change " + std::to_string(c.impulse.magnitude() / bikeRigidbody->mass()) + " m/s");
        Crash();
    }
}

// Skips the impulse and height tests and does not ask whether the bike is armed, so it also works
// where start() returned early in the garage.
void RagdollActivator::ForceActivateRagdoll() {
    if (!isLocalBike || isRagdollActivated) return;
    Log::info("[RagdollActivator] crash: thrown off by force");
    Crash();
}

void RagdollActivator::PakaikanTampilan(GameObject& ragdoll) const {
    Transform* rider = characterAnimator.get();
    // The rider's customiser is looked for on or above the character first, then below it, hidden
    // children included. If either figure has none, the ragdoll keeps its own look.
    AvatarCustomizer* dari = rider ? rider->gameObject().getComponentInParent<AvatarCustomizer>() : nullptr;
    if (!dari && rider) dari = rider->gameObject().getComponentInChildren<AvatarCustomizer>(true);
    AvatarCustomizer* ke = ragdoll.getComponent<AvatarCustomizer>();
    if (!dari || !ke) return;
    std::string lapor;
    for (MotorPartType t : TipeTampilan()) {
        if (AvatarCustomizer::IsItem(t)) {
            // An empty slot is still sent on, as KOSONG, instead of being skipped. A colour is
            // copied only when the rider has one active.
            const std::string id = dari->ItemTerpakai(t);
            ke->EquipItemBySaklar(t, id.empty() ? "KOSONG" : id);
            if (t == MotorPartType::Helm || t == MotorPartType::Atasan)
                lapor += " " + std::string(NamaTipe(t)) + "=" + ke->ItemTerpakai(t);
        } else if (AvatarCustomizer::IsWarna(t)) {
            if (auto w = dari->WarnaAktif(t)) ke->EquipItemBySaklar(t, AvatarCustomizer::KodeCustom(w->first, w->second));
        }
    }
    Log::info("[RagdollActivator] ragdoll memakai" + lapor);
}

// The order matters. The velocities are read before the body is frozen, the renderers are recorded
// and hidden before PinjamkanModel shows some of them again, and the flag is set first so that
// contacts arriving from here on cannot start a second crash.
void RagdollActivator::Crash() {
    if (!isLocalBike) return;
    // 1-2.
    isRagdollActivated = true;
    PoseServices::ZupMisiJatuh();
    RideBody* body = bikeRigidbody.get();
    const Vector3 v = body ? body->velocity() : Vector3{};
    const Vector3 w = body ? body->angularVelocity() : Vector3{};
    // 3. Hide and freeze the riding bike.
    _cachedRenderers.clear();
    _cachedRendererOwners.clear();
    _cachedRendererEnabled.clear();
    // Owner, data pointer and earlier state go in at the same index of three lists. The data
    // pointer is raw, so it may be followed only while the owner Ref at that index is still alive.
    auto record = [&](Component* owner, MeshRendererData* data) {
        _cachedRendererOwners.push_back(owner);
        _cachedRenderers.push_back(data);
        _cachedRendererEnabled.push_back(data->enabled);
        data->enabled = false;
    };
    for (MeshRenderer* r : getComponentsInChildren<MeshRenderer>(true)) record(r, r);
    for (SkinnedMeshRenderer* r : getComponentsInChildren<SkinnedMeshRenderer>(true)) record(r, r);
    // The wreck is created where the bike stands, so the bike's colliders go off first to keep the
    // two from pushing each other apart.
    if (bikeCollider) bikeCollider->setCollidersEnabled(false);
    if (bikeController) bikeController->setEnabled(false);
    if (body) {
        body->setVelocity({});
        body->setAngularVelocity({});
        body->setKinematic(true);
    }
    // 4. The wreck.
    Transform* lean = bikeController ? bikeController->bikeReferences.LeanTransform.get() : nullptr;
    if (!lean) lean = &transform();
    Transform* model = bikeController ? bikeController->bikeReferences.BikeModel.get() : nullptr;
    // The real model is preferred; the dummy prefab is used when lending is switched off or no
    // model is set. With neither, there is no wreck and the respawn falls back to the frozen
    // bike's pose.
    if (pakaiMotorAsli && model) PinjamkanModel();
    else if (!dummyBikePrefab.empty()) {
        if (GameObject* tpl = Resources::loadTemplate(dummyBikePrefab)) {
            bikeRagdollInstance = instantiate(*tpl, lean->position(), lean->rotation());
            if (bikeRagdollInstance)
                for (Rigidbody* rb : bikeRagdollInstance->getComponentsInChildren<Rigidbody>(false)) setVelocities(*rb, v, w);
        }
    }
    // 5. The rider ragdoll.
    if (!characterRagdollPrefab.empty()) {
        GameObject* ragdoll = nullptr;
        if (RagdollSiapPakai && _ragdollCadangan) {
            ragdoll = _ragdollCadangan.get();
            // The spare is given up here, so one object is never both the spare and the thrown
            // rider. The flag beside it tells ReEnableBike that this ragdoll may be put back
            // instead of destroyed.
            _ragdollCadangan = nullptr;
            _ragdollDariCadangan = true;
            // Undoes the bends of an earlier tumble. The root is in the list too, which is why its
            // world pose is set only afterwards.
            for (size_t i = 0; i < _poseTulang.size(); ++i)
                if (Transform* t = _poseTulang[i].get()) t->setLocalPositionAndRotation(_posePos[i], _poseRot[i]);
            ragdoll->transform().setPositionAndRotation(lean->position(), lean->rotation());
            ragdoll->setActive(true);
            Log::info("[RagdollActivator] rider thrown off from spare");
        } else if (GameObject* tpl = Resources::loadTemplate(characterRagdollPrefab)) {
            _ragdollDariCadangan = false;
            ragdoll = instantiate(*tpl, lean->position(), lean->rotation());
            Log::info("[RagdollActivator] rider thrown off");
        }
        characterRagdollInstance = ragdoll;
        if (ragdoll) {
            PakaikanTampilan(*ragdoll);
            PoseServices::EkspresiPingsan(*ragdoll);
            if (Transform* rider = characterAnimator.get()) {
                // Same skeleton: every bone takes the riding bone's world rotation.
                std::vector<Transform*> bones;
                semuaTransform(ragdoll->transform(), bones);
                for (Transform* t : bones) {
                    const std::string& n = t->gameObject().name();
                    // Only bones with this name prefix are matched, and only their rotation is
                    // copied, so the ragdoll keeps its own bone lengths. Bones the rider lacks
                    // stay as they are.
                    if (n.rfind("mixamorig:", 0) != 0) continue;
                    if (Transform* src = rider->findDeep(n)) t->setRotation(src->rotation());
                }
            }
            for (Rigidbody* rb : ragdoll->getComponentsInChildren<Rigidbody>(false)) {
                // The bones were just turned through their transforms, so each physics body is
                // moved to match before it gets its speed; otherwise it could start from the pose
                // it had before.
                rb->body().setPose({rb->transform().position(), rb->transform().rotation()});
                setVelocities(*rb, v, w);
            }
        }
    }
    // 6. A lent model's single body.
    if (pakaiMotorAsli && bikeRagdollInstance)
        if (auto* rb = bikeRagdollInstance->getComponent<Rigidbody>()) setVelocities(*rb, v, w);
    // 7.
    TampilTombol(true);
    // A listener may destroy this component, so the Ref is checked before any member is used
    // again. The shared event that follows is raised only when a ragdoll was really thrown.
    Ref<RagdollActivator> self = this;
    onRagdollActivated();
    // The crash camera listens per bike, not per activator.
    if (!self) return;
    if (GameObject* rag = characterRagdollInstance.get()) RagdollEvents::onRagdollActivated()(gameObject(), *rag);
}

// Needs a controller with a model, which Crash has checked. Parent, sibling index and local pose
// are saved before setParent changes them; KembalikanModel puts back exactly these.
void RagdollActivator::PinjamkanModel() {
    Transform* model = bikeController->bikeReferences.BikeModel.get();
    _visual = model;
    _indukVisual = model->parent();
    _urutanVisual = model->getSiblingIndex();
    _visualLocalPos = model->localPosition();
    _visualLocalRot = model->localRotation();
    _visualLocalScale = model->localScale();
    GameObject* wreck = GameObject::create("Bangkai_" + gameObject().name());
    wreck->setLayer(model->gameObject().layer());
    wreck->transform().setPositionAndRotation(model->position(), model->rotation());
    const BikeGeometry& g = bikeController->bikeGeometry;
    // Adds a sphere at the wheel's place, converted to the wreck's local space. A missing wheel or
    // a radius of zero or less adds none.
    auto wheel = [&](Transform* t, float radius) {
        if (!t || radius <= 0) return;
        auto* s = wreck->addComponent<SphereCollider>();
        s->setCenter(wreck->transform().inverseTransformPoint(t->position()));
        s->setRadius(radius);
    };
    wheel(bikeController->bikeReferences.FrontWheel.get(), g.FrontWheelRadius);
    wheel(bikeController->bikeReferences.RearWheel.get(), g.RearWheelRadius);
    auto* rb = wreck->addComponent<Rigidbody>();
    rb->body().setMass(bikeRigidbody ? bikeRigidbody->mass() : 200.0f);
    rb->body().setDrag(0.5f);
    rb->body().setAngularDrag(0.5f);
    rb->body().setInterpolation(RigidbodyInterpolation::Interpolate);
    model->setParent(&wreck->transform(), true);
    TampilkanModelPinjaman(*model);
    bikeRagdollInstance = wreck;
}

// Shows only renderers that lie in the model, were enabled before the crash and do not belong to a
// character, so parts hidden while riding stay hidden and the rider is not seen twice.
void RagdollActivator::TampilkanModelPinjaman(Transform& model) {
    for (size_t i = 0; i < _cachedRenderers.size(); ++i) {
        Component* owner = _cachedRendererOwners[i].get();
        if (!owner || !_cachedRendererEnabled[i]) continue;
        if (!owner->transform().isChildOf(model) && &owner->transform() != &model) continue;
        if (dalamKarakter(owner->transform(), model)) continue;
        _cachedRenderers[i]->enabled = true;
    }
    // The collider states are recorded afresh on each call, so the colliders must be in their
    // riding state at that moment. KembalikanModel restores them between two calls; without it,
    // the second call would record the switched-off states as the originals.
    _colVisual.clear();
    _colVisualEnabled.clear();
    for (ColliderComponent* c : model.gameObject().getComponentsInChildren<ColliderComponent>(true)) {
        _colVisual.push_back(c);
        _colVisualEnabled.push_back(c->enabled());
        auto* mesh = dynamic_cast<MeshCollider*>(c);
        // The wreck is a dynamic body, for which rigid-body engines commonly do not support
        // non-convex meshes; the rider's colliders go off because the thrown ragdoll has its own.
        if ((mesh && !mesh->convex()) || dalamKarakter(c->transform(), model)) c->setEnabled(false);
    }
}

void RagdollActivator::TampilUntukReplay(bool tampil) {
    // Repeating the same request does nothing, so the saved wreck pose is not overwritten by the
    // model's riding pose.
    if (!isRagdollActivated || tampil == _diReplay) return;
    _diReplay = tampil;
    GameObject* wreck = bikeRagdollInstance.get();
    GameObject* ragdoll = characterRagdollInstance.get();
    if (tampil) {
        // The replay poses the riding bike: the model rides home with it, the wreck waits.
        if (Transform* model = _visual.get()) {
            _bangkaiLokalPos = model->localPosition();
            _bangkaiLokalRot = model->localRotation();
            _bangkaiLokalSkala = model->localScale();
            KembalikanModel();
            // KembalikanModel clears _visual, but the way back still needs to know which model to
            // lend out, so it is set again.
            _visual = model;
        }
        // Every recorded renderer returns to its state before the crash, the rider's included,
        // since the replay moves the riding bike itself.
        for (size_t i = 0; i < _cachedRenderers.size(); ++i)
            if (_cachedRendererOwners[i]) _cachedRenderers[i]->enabled = _cachedRendererEnabled[i];
        if (wreck) wreck->setActive(false);
        if (ragdoll) ragdoll->setActive(false);
        return;
    }
    // Everything is hidden first, and TampilkanModelPinjaman at the end shows the model's share
    // again, the same order as in the crash.
    for (size_t i = 0; i < _cachedRenderers.size(); ++i)
        if (_cachedRendererOwners[i]) _cachedRenderers[i]->enabled = false;
    if (wreck) wreck->setActive(true);
    if (ragdoll) ragdoll->setActive(true);
    Transform* model = _visual.get();
    // A dummy wreck has no lent model, so showing the wreck and the ragdoll is all there is to do.
    if (!model || !wreck) return;
    model->setParent(&wreck->transform(), false);
    model->setLocalPositionAndRotation(_bangkaiLokalPos, _bangkaiLokalRot);
    model->setLocalScale(_bangkaiLokalSkala);
    TampilkanModelPinjaman(*model);
}

void RagdollActivator::KembalikanModel() {
    Transform* model = _visual.get();
    if (!model) return;
    model->setParent(_indukVisual.get(), false);
    // The index counts among the parent's children, so it can be set only after the model is back
    // under that parent.
    model->setSiblingIndex(_urutanVisual);
    model->setLocalPositionAndRotation(_visualLocalPos, _visualLocalRot);
    model->setLocalScale(_visualLocalScale);
    for (size_t i = 0; i < _colVisual.size(); ++i)
        if (ColliderComponent* c = _colVisual[i].get()) c->setEnabled(_colVisualEnabled[i]);
    // Clearing the reference turns a second call into a no-op, so the model cannot be moved home
    // twice.
    _visual = nullptr;
}

void RagdollActivator::ResetBike() {
    if (!isRagdollActivated || !isLocalBike) return;
    ReEnableBike();
}

void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated || !isLocalBike) return;
    // Leaves a running replay first: the wreck becomes active again and the model returns to it,
    // so the steps below always start from the plain crash state.
    TampilUntukReplay(false);
    // 1. Where the wreck came to rest, on its horizontal heading.
    Vector3 pos = transform().position();
    Quaternion rot = transform().rotation();
    if (GameObject* wreck = bikeRagdollInstance.get()) {
        if (auto* rb = wreck->getComponent<Rigidbody>()) {
            pos = rb->body().position();
            Vector3 f = wreck->transform().forward();
            f.y = 0;
            // The flattened heading must be longer than 0.1. A wreck pitched up 80 degrees leaves
            // 0.17 and is used; at 85 degrees only 0.09 remains, too little for a direction, so
            // the bike's own rotation is kept.
            if (f.sqrMagnitude() > 0.01f) rot = Quaternion::lookRotation(f.normalized(), Vector3::up());
        }
    }
    // Facing a way GAS rides it off, not nose into what the wreck lies against.
    const JalanKeluar::Hasil keluar = JalanKeluar::Cari(pos, rot, &transform());
    // Logged only for a turn of more than 1 degree or a shift of more than 1 cm (1e-4 is in square
    // metres). Adding 0.5 rounds the angle, so 37.6 is written as 38.
    const float putar = Quaternion::angle(keluar.rot, rot);
    if (putar > 1 || (keluar.pos - pos).sqrMagnitude() > 1e-4f)
        Log::info("[RagdollActivator] respawn turned " + std::to_string(static_cast<int>(putar + 0.5f)) +
                  " degrees and moved " + std::to_string((keluar.pos - pos).magnitude()) +
                  " m clear of what the wreck lay against");
    pos = keluar.pos;
    rot = keluar.rot;
    // 2. The model back, then the wreck gone.
    KembalikanModel();
    // Destroying the wreck takes its children along, so the model must already have left it.
    if (GameObject* wreck = bikeRagdollInstance.get()) destroy(wreck);
    bikeRagdollInstance = nullptr;
    // 3. The ragdoll becomes the spare again when it was the spare.
    if (GameObject* ragdoll = characterRagdollInstance.get()) {
        // Reused only when it came from the spare and no other spare is waiting; any other ragdoll
        // is destroyed, so at most one is kept.
        if (RagdollSiapPakai && _ragdollDariCadangan && !_ragdollCadangan) {
            ragdoll->setActive(false);
            _ragdollCadangan = ragdoll;
        } else {
            destroy(ragdoll);
        }
    }
    characterRagdollInstance = nullptr;
    // 4-5. Shown, upright, 1 m above the wreck.
    for (size_t i = 0; i < _cachedRenderers.size(); ++i)
        if (_cachedRendererOwners[i]) _cachedRenderers[i]->enabled = _cachedRendererEnabled[i];
    if (bikeCollider) bikeCollider->setCollidersEnabled(true);
    if (bikeController) bikeController->setEnabled(true);
    RideBody* body = bikeRigidbody.get();
    if (body) {
        ColliderPartAman::SebelumDinamis(body);
        // The body stays kinematic while it is moved and is released afterwards; the velocities
        // are then zeroed so the bike starts from rest.
        body->setKinematic(true);
        // Through the controller so its riding heading, steer and lean start from the new pose:
        // left at the crash's, GAS would ride the bike along the old heading, back into the wall.
        if (bikeController) {
            bikeController->TeleportTo(pos + Vector3{0, 1, 0}, rot);
        } else {
            body->setPose(pos + Vector3{0, 1, 0}, rot);
        }
        ColliderPartAman::SebelumDinamis(body);
        body->setKinematic(false);
        body->setVelocity({});
        body->setAngularVelocity({});
    } else {
        transform().setPositionAndRotation(pos + Vector3{0, 1, 0}, rot);
    }
    // 6.
    if (bikeController) {
        bikeController->canAccelerate = true;
        if (Transform* lean = bikeController->bikeReferences.LeanTransform.get()) lean->setLocalRotation(Quaternion::identity());
    }
    // 7.
    isRagdollActivated = false;
    TampilTombol(false);
    Log::info("[RagdollActivator] respawn at " + std::to_string(pos.x) + ", " + std::to_string(pos.y + 1) + ", " +
              std::to_string(pos.z));
    // Listeners may destroy the bike here as well, so the shared event is raised only if this
    // component still exists.
    Ref<RagdollActivator> self = this;
    onBikeReEnabled();
    if (self) RagdollEvents::onBikeReEnabled()(gameObject());
}

void RagdollActivator::onDestroy() {
    // The lent model goes home before the wreck is destroyed (with its home gone it goes with the wreck).
    if (_indukVisual) KembalikanModel();
    // These objects are created without the bike as parent and would stay in the scene after it.
    // Each Ref is empty when its object is already gone.
    if (GameObject* w = bikeRagdollInstance.get()) destroy(w);
    if (GameObject* r = characterRagdollInstance.get()) destroy(r);
    if (GameObject* s = _ragdollCadangan.get()) destroy(s);
}

}  // namespace zup::game
