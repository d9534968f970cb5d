/*
 * Makes computer-ridden race bikes by cloning a template bike. Buat copies it under an inactive
 * parent, notes what it needs from the bike hub, sets the AI flags, and strips the components an
 * AI bike must not have; Pakaikan dresses the rider from a profile, and Aktifkan moves the clone
 * into the scene and starts it frozen. BalapKait::LepasBeku later lets it go. The order matters:
 * flags and stripping must come before activation, or the clone's components would wake as if they
 * were the player's. The hooks in BalapKait can replace the making and the dressing.
 */
#include "game/netsync/BalapKlonAman.h"

#include <exception>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/MotorPartType.h"
#include "game/mount/BikeInteraction.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/RigConstraint.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

constexpr const char* NAMA_GUDANG = "Balap_Gudang (nonaktif)";
// Upper bound on the stripping rounds, so components that keep refusing removal cannot make the
// loop endless.
constexpr int PASS_KULITI = 5;

// The engine's own kinds (drawing, physics, animation, sound, light). Our ride body counts
// with them: it is the bike's physics body under another name.
bool KomponenMesin(const Component* c) {
    // The casts also accept derived types, so a subclass of a listed kind is kept without being
    // named here.
    return dynamic_cast<const MeshFilter*>(c) || dynamic_cast<const MeshRenderer*>(c) ||
           dynamic_cast<const SkinnedMeshRenderer*>(c) || dynamic_cast<const LineRenderer*>(c) ||
           dynamic_cast<const TrailRenderer*>(c) || dynamic_cast<const ParticleSystem*>(c) ||
           dynamic_cast<const ColliderComponent*>(c) || dynamic_cast<const WheelCollider*>(c) ||
           dynamic_cast<const CharacterController*>(c) || dynamic_cast<const Rigidbody*>(c) ||
           dynamic_cast<const JointComponent*>(c) || dynamic_cast<const Animator*>(c) ||
           dynamic_cast<const AudioSourceComponent*>(c) ||
           dynamic_cast<const Light*>(c) || dynamic_cast<const ReflectionProbeComponent*>(c) ||
           dynamic_cast<const VolumeComponent*>(c) || dynamic_cast<const RideBody*>(c);
}

// The animation rig's parts are kept, since the rider's pose on the bike is built on them.
bool Rigging(const Component* c) {
    return dynamic_cast<const RigConstraint*>(c) || dynamic_cast<const Rig*>(c) || dynamic_cast<const RigBuilder*>(c);
}

}  // namespace

// Names of the game components a clone keeps, compared whole with typeName. A new component that
// race bikes need has to be added here, or Kuliti removes it from every clone.
const std::vector<std::string_view>& BalapKlonAman::PUTIH() {
    static const std::vector<std::string_view> daftar = {
        "RodalajuBikeController", "BikerAnimationController", "BikerAnimationTargets", "BikerRigReferences",
        "KolongAnimator",         "LampuDepanAnimator",       "MotorLightManager",     "BikeScrapeSparks",
        "AdvancedEngineAudio",    "MotorModManager",          "SimpleRotasiMotor",     "TitikShock",
        "TitikShockDepan",        "PaintablePart",            "AvatarCustomizer",      "BikerPoseSystem",
        "BikerRigSystem",         "PoseJari",                 "MeshPerBadan",          "SepatuKaku",
        "TutupBadan",             "GayaFeminin",              "PoseGenderRider",       "ZupJariSantai",
        "ZupLenganTurun",         "KunciJariKaki",            "EkspresiWajah",         "OutfitLazy",
        "BalapAI",
        // Ours under other names: the pose system the rider's pose calls forward to, and the
        // links that give each copy its own engine voices.
        "SistemPoseMotor", "BikeAudioLinks",
    };
    return daftar;
}

// One inactive parent for all clones, made on first use and again should it ever be gone. It is
// kept across scene loads, so the Ref normally stays valid.
GameObject& BalapKlonAman::Gudang() {
    static Ref<GameObject> gudang;
    if (!gudang) {
        GameObject* g = GameObject::create(NAMA_GUDANG);
        g->setActive(false);
        dontDestroyOnLoad(g);
        gudang = g;
    }
    return *gudang;
}

// True means keep. Null counts as keep because there is nothing to remove, and transforms because
// an object cannot be without one. What is neither an engine kind, a rig part nor on the list
// goes.
bool BalapKlonAman::Simpan(const Component* c) {
    if (!c) return true;
    if (dynamic_cast<const Transform*>(c) || dynamic_cast<const RectTransform*>(c)) return true;
    // The player's view and ears; the follower is how our listener rides along with an object.
    if (dynamic_cast<const Camera*>(c) || dynamic_cast<const AudioListenerComponent*>(c) ||
        dynamic_cast<const AudioListenerFollow*>(c))
        return false;
    if (KomponenMesin(c) || Rigging(c)) return true;
    const std::string nama = c->typeName();
    for (std::string_view p : PUTIH())
        if (nama == p) return true;
    return false;
}

// Repeats until a round removes nothing. If A is visited first but B still needs it, round one
// refuses A and removes B, round two removes A, and round three finds nothing and ends, with a
// result of 2.
int BalapKlonAman::Kuliti(GameObject& go) {
    int dibuang = 0;
    for (int pass = 0; pass < PASS_KULITI; ++pass) {
        int kali = 0;
        for (Component* c : go.getComponentsInChildren<Component>(true)) {
            // A refusal (another component still needs this one) waits for the next pass.
            if (!Simpan(c) && destroyImmediate(c)) ++kali;
        }
        dibuang += kali;
        if (kali == 0) break;
    }
    return dibuang;
}

// The network side, loaders that read the player's saved setup, the input reader and the
// bike hub (with the walking push that hangs on it).
bool BalapKlonAman::BukanUntukAI(const std::string& tipe) {
    // Five names match whole; the rest go by prefix or suffix. AvatarNetworkSync falls under the
    // NetworkSync ending and NetTransformView under the Net beginning, while BikeAudioLinks
    // matches nothing and stays.
    static constexpr std::string_view persis[] = {"BikeInputProvider", "BikeInteraction", "TuntunMotor", "BikeNetView",
                                                  "BikeNetworkSetup"};
    for (std::string_view p : persis)
        if (tipe == p) return true;
    return tipe.ends_with("Loader") || tipe.ends_with("NetworkSync") || tipe.ends_with("NetView") ||
           tipe.starts_with("Net") || tipe.ends_with("SyncView") || tipe.ends_with("Net");
}

// Second sweep after Kuliti. It does not consult the keep list, so a forbidden name added there by
// mistake is still caught, as is whatever the stripping rounds could not remove. Only components
// removed at once are counted.
int BalapKlonAman::Periksa(GameObject& go) {
    int dibuang = 0;
    for (Component* c : go.getComponentsInChildren<Component>(true)) {
        if (KomponenMesin(c) || Rigging(c) || dynamic_cast<const Transform*>(c)) continue;
        const std::string nama = c->typeName();
        if (!BukanUntukAI(nama)) continue;
        Log::warning("[KlonAman] ⚠ komponen terlarang masih ada di AI: " + nama + " → dibuang");
        if (destroyImmediate(c)) {
            ++dibuang;
        } else {
            // Still needed by another: at least it never runs.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->setEnabled(false);
            destroy(c);
        }
    }
    return dibuang;
}

// Clears the player tags from the object and its whole subtree, inactive children included, so a
// search by those tags finds the real player and not a race clone.
void BalapKlonAman::LepasTandaPemain(GameObject& go) {
    if (go.tag() == "PlayerMotor" || go.tag() == "Player") go.setTag("Untagged");
    for (size_t i = 0; i < go.transform().childCount(); ++i) LepasTandaPemain(go.transform().getChild(i)->gameObject());
}

// Gives an empty result when the copy fails. Otherwise the clone is still inactive under the
// warehouse, and the caller goes on with Pakaikan and Aktifkan.
BalapKlonAman::Hasil BalapKlonAman::Buat(const GameObject& templat, const Vector3& pos, const Quaternion& rot,
                                        const std::string& nama) {
    if (BalapKait::kait().buat) return BalapKait::kait().buat(templat, pos, rot, nama);
    Hasil h;
    // Under the inactive warehouse nothing of the copy wakes before it is stripped.
    GameObject* go = instantiate(templat, pos, rot, &Gudang().transform());
    if (!go) return h;
    go->setName("AI_" + nama);
    h.go = go;

    // Rider, paddock and stand models are noted now because the bike hub that knows them is itself
    // stripped below. The Refs point at objects, which the stripping leaves in place.
    Ref<Transform> paddock;
    std::vector<Ref<GameObject>> standar;
    if (BikeInteraction* bi = go->getComponentInChildren<BikeInteraction>(true)) {
        h.riderObj = bi->dummyMannequin;
        paddock = bi->mountPointPaddock;
        for (const Ref<GameObject>* m : {&bi->standModel, &bi->sideStandModel, &bi->centerStandModel, &bi->karpetModel})
            if (*m) standar.push_back(*m);
        // The rider is sought in three steps, each only if the one before found none: the hub's
        // own mannequin, the hook, and last an object with the mannequin's name.
        if (!h.riderObj && BikeInteraction::kait.pengendaraRig) h.riderObj = BikeInteraction::kait.pengendaraRig(*go);
    }
    if (!h.riderObj)
        if (Transform* t = go->transform().findDeep("Dummy_Mannequin")) h.riderObj = &t->gameObject();

    // Only the bike's default parts, and no part choice written to the player's store.
    if (auto* mm = go->getComponentInChildren<MotorModManager>(true)) mm->modeAI = true;
    // The flag has to be set before the look component wakes; it tells it to skip loading the
    // saved outfit, which is the player's.
    if (auto* a = go->getComponentInChildren<AvatarCustomizer>(true)) {
        a->lewatiMuatSimpanan = true;
        h.rider = a;
    }
    // The clone's rider is nobody's own: the player's pose buttons stay with his rider.
    for (BikerPoseSystem* p : go->getComponentsInChildren<BikerPoseSystem>(true)) p->bukanPemain = true;

    // Both sweeps run while the clone is inactive, so the removed components never got to start,
    // bind or register anything.
    h.dibuang = Kuliti(*go);
    h.dibuang += Periksa(*go);

    // A race bike shows no stand.
    for (const Ref<GameObject>& s : standar)
        if (GameObject* g = s.get()) g->setActive(false);
    // Whatever hangs under the paddock mount point is hidden as well, one level being enough since
    // an inactive parent hides its children.
    if (Transform* p = paddock.get())
        for (size_t i = 0; i < p->childCount(); ++i) p->getChild(i)->gameObject().setActive(false);
    // The rider is switched on here but does not wake yet, as the warehouse above him is inactive.
    if (GameObject* r = h.riderObj.get()) r->setActive(true);

    LepasTandaPemain(*go);
    // Looked up after the sweeps, so the result can only name a controller that is still on the
    // clone.
    h.bike = go->getComponentInChildren<RodalajuBikeController>(true);
    return h;
}

// The clone leaves the warehouse with its world pose kept, joins the active scene, and only then
// is activated, so its components wake in the scene where they will run. Without a bike controller
// it is merely made active.
void BalapKlonAman::Aktifkan(Hasil& h) {
    GameObject* go = h.go.get();
    if (!go) return;
    go->transform().setParent(nullptr, true);
    // The warehouse lives across loads; the clone belongs to the scene it rides in.
    SceneManager::moveGameObjectToScene(go, SceneManager::activeScene());
    go->setActive(true);
    RodalajuBikeController* c = h.bike.get();
    if (!c) return;
    c->setEnabled(true);
    // A failing start is logged and the setup goes on, so the bike still ends up without gravity
    // and frozen.
    try {
        c->StartBike();
        c->SetEngineAudioOn(true);
    } catch (const std::exception& e) {
        Log::warning(std::string("[KlonAman] StartBike: ") + e.what());
    }
    // The controller pulls the bike down itself.
    if (RideBody* rb = c->bikeReferences.BikeRb.get()) rb->setUseGravity(false);
    // The bike waits with its engine running until LepasBeku frees it, for instance on a starting
    // grid.
    c->SetPhysicsFrozen(true);
}

// Dresses the rider from the profile. An empty id for body, top, bottom, hair or shoes leaves what
// the template wears; an empty helmet id takes the helmet off instead.
void BalapKlonAman::Pakaikan(Hasil& h, const PembalapAIDaftar::Profil& p) {
    if (BalapKait::kait().pakaikan) {
        BalapKait::kait().pakaikan(h, p);
        return;
    }
    AvatarCustomizer* a = h.rider.get();
    if (!a) {
        Log::info("[KlonAman] " + (h.go ? h.go->name() : std::string("-")) + " tanpa rider, profil " + p.nama);
        return;
    }
    // A throw while dressing is logged and does not reach the caller; the items fitted before it
    // stay on.
    try {
        const auto pakai = [a](MotorPartType tipe, const std::string& id) {
            if (!id.empty()) a->EquipItemBySaklar(tipe, id);
        };
        pakai(MotorPartType::Badan, p.badan);
        pakai(MotorPartType::Atasan, p.atasan);
        pakai(MotorPartType::Bawahan, p.bawahan);
        pakai(MotorPartType::Rambut, p.rambut);
        // Each foot is fitted by itself and only when its container is already known; unlike the
        // network path, nothing is searched for here.
        if (!p.sepatu.empty()) {
            if (Transform* l = a->sepatuContainerL.get()) a->EquipItemBySaklar(MotorPartType::Sepatu, p.sepatu, l);
            if (Transform* r = a->sepatuContainerR.get()) a->EquipItemBySaklar(MotorPartType::Sepatu, p.sepatu, r);
        }
        a->EquipItemBySaklar(MotorPartType::Helm, p.helm.empty() ? "KOSONG" : p.helm);
        // Whatever the template wore: no bag, glasses, cap or skullcap.
        for (MotorPartType t : {MotorPartType::Tas, MotorPartType::Kacamata, MotorPartType::Topi, MotorPartType::Kopiah})
            a->EquipItemBySaklar(t, "KOSONG");
        // The body is refreshed once, after all the changes, so it is worked out from the finished
        // outfit.
        a->RefreshBadan();
        Log::info("[KlonAman] " + (h.go ? h.go->name() : std::string("-")) + " memakai profil " + p.nama);
    } catch (const std::exception& e) {
        Log::warning("[KlonAman] outfit " + p.nama + ": " + e.what());
    }
}

// One shared set of hooks, created on first use. An unset hook leaves the built-in behaviour in
// force.
BalapKait& BalapKait::kait() {
    static BalapKait k;
    return k;
}

// Answers false while no hook is set.
bool BalapKait::AdaDirektur() { return BalapKait::kait().adaDirektur && BalapKait::kait().adaDirektur(); }

// Takes the controller, the body or both. With a controller the body may be null and is looked up,
// and the controller does the unfreezing, undoing what Aktifkan set; with a body alone it is
// simply made non-kinematic. With neither, nothing happens.
void BalapKait::LepasBeku(RodalajuBikeController* c, RideBody* rb) {
    if (!rb && c) rb = c->bikeReferences.BikeRb.get();
    // The part colliders are made safe before the body turns dynamic.
    if (rb) ColliderPartAman::SebelumDinamis(rb);
    if (c) {
        c->SetPhysicsFrozen(false);
    } else if (rb) {
        rb->setKinematic(false);
    }
}

}  // namespace zup::game
