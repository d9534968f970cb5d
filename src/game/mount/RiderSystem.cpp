/*
 * Moves the local player between riding, walking and leaving for a car, and keeps the character,
 * controls, cameras and room informed of each change. The mount, get-off and push buttons only
 * forward to a BikeInteraction; the riding state itself changes in SaatNaik and SaatTurun. The
 * walking character sits either in activePlayerInstance or, hidden, in pejalanTersimpan_, never in
 * both, so one body serves many rides. Hooks in kait replace the built-in character creation and
 * cameras when they are set.
 */
#include "game/mount/RiderSystem.h"

#include <algorithm>

#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/camera/WalkingCameraHelpers.h"
#include "game/catalogue/MotorPartType.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/TuntunMotor.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideScene.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/VirtualJoystick.h"

namespace zup::game {
namespace {

// The scene's camera, else the follow camera's: on foot the same camera turns
// into the walking camera.
GameObject* kameraUtama() {
    if (GameObject* cam = GameObject::find("Main Camera")) return cam;
    FreeOrbitCamera* ikut = FreeOrbitCamera::Instance.get();
    return ikut ? &ikut->gameObject() : nullptr;
}

// The kit's follow camera on the main camera, switched on. The scene's MobilePCZoom
// zooms it (it skips fingers on the stick and buttons), so the kit's own zoom stays off.
OnFootCamera* kameraKitJalan(GameObject& cam) {
    // The component is added on first use and reused afterwards, until DespawnWalkingPlayerForCar
    // destroys it. Target, yaw and distance are left for the caller to set.
    auto* f = cam.getComponent<OnFootCamera>();
    if (!f) f = cam.addComponent<OnFootCamera>();
    if (findObjectOfType<MobilePCZoom>()) f->zoomPerScroll = f->zoomPerPinchPixel = 0;
    f->setEnabled(true);
    return f;
}

// Switches the riding camera on or off. The bike matters only when switching on; switching off
// leaves the last target in place.
void kejarMotor(bool on, GameObject* motor = nullptr) {
    FreeOrbitCamera* ikut = FreeOrbitCamera::Instance.get();
    if (!ikut) return;
    ikut->setEnabled(on);
    if (on && motor) ikut->SetTarget(&motor->transform());
}

}  // namespace

// An empty preference is written as DEFAULT instead of being skipped, so the number and order of
// lines stay the same whatever the player has chosen.
std::vector<std::string> RiderSystem::DataKostumLokal() {
    std::vector<std::string> out;
    PreferenceStore& p = PreferenceStore::shared();
    for (MotorPartType t : TipeTampilan()) {
        std::string v = p.getString(AvatarCustomizer::KunciPakai(t));
        out.push_back(std::string(NamaTipe(t)) + ":" + (v.empty() ? "DEFAULT" : v));
    }
    out.push_back(AvatarCustomizer::EntriAturKirim());
    return out;
}

void RiderSystem::awake() { claimSingleton(Instance, this); }

// Instance is cleared only if it is this object, so removing a duplicate leaves the registered
// system in place. Clearing comes before Lepas, which then finds no walker through Instance and
// does not touch a character that may be going away too.
void RiderSystem::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    if (TuntunMotor* t = TuntunMotor::Aktif.get()) t->Lepas();
}

void RiderSystem::update() {
    // Tried again each frame until a tagged bike with a BikeInteraction turns up, since the bike
    // may appear later than this system. The flag drops before NaikLangsung, so the automatic
    // mount is attempted only once. It waits while a walking character exists.
    if (mulaiDiMotor && !bikeRiding && !activePlayerInstance) {
        if (GameObject* motor = GameObject::findWithTag("PlayerMotor")) {
            if (auto* hub = motor->getComponent<BikeInteraction>()) {
                mulaiDiMotor = false;
                hub->NaikLangsung();
            }
        }
    }
    // Measures the straight horizontal line from the mounting point, not the distance driven: 6 m
    // along x and 8 m along z gives 10 and logs. Riding in a small circle never does. One line per
    // ride, because SaatNaik resets the flag.
    if (BikeInteraction* b = bikeRiding.get(); b && !lapor10_) {
        const Vector3 d = b->transform().position() - titikNaik_;
        if (std::sqrt(d.x * d.x + d.z * d.z) >= 10) {
            lapor10_ = true;
            Log::info("[BikeInteraction] " + b->IdMotor() + " melaju 10 m");
        }
    }
    if (GameObject* w = activePlayerInstance.get(); w && w->activeInHierarchy()) cariMotorDekat();
}

// Needs a live activePlayerInstance, because the loop reads its position; update checks this
// before calling.
void RiderSystem::cariMotorDekat() {
    GameObject* w = activePlayerInstance.get();
    BikeInteraction* dekat = nullptr;
    // A bike being pushed wins outright, without a distance test, so its buttons stay up for the
    // whole push.
    if (TuntunMotor* t = TuntunMotor::Aktif.get()) {
        dekat = t->getComponent<BikeInteraction>();
    } else {
        // Starts at the reach limit and shrinks with each match. With a reach of 2.5, bikes at
        // 2.0, 2.6 and 1.4 m take it to 2.0, skip the second, then choose the third. At equal
        // distance the later bike in the list wins.
        float terbaik = jarakNaik;
        for (BikeInteraction* b : findObjectsOfType<BikeInteraction>()) {
            // Bikes that are being ridden or that do not report themselves as local are never
            // offered.
            if (b->isPlayerRiding || !b->Lokal()) continue;
            const Vector3 d = b->transform().position() - w->transform().position();
            const float jarak = std::sqrt(d.x * d.x + d.z * d.z);
            if (jarak <= terbaik) {
                terbaik = jarak;
                dekat = b;
            }
        }
    }
    bikeInRange = dekat;
    if (GameObject* t = tombolNaik.get()) t->setActive(dekat != nullptr);
    if (GameObject* p = panelFitur.get()) p->setActive(dekat != nullptr);
}

void RiderSystem::ClearBikeInRange() {
    // During a push the pushed bike stays in range and this call changes nothing, so the controls
    // remain usable.
    if (TuntunMotor* t = TuntunMotor::Aktif.get(); t && bikeInRange && &t->gameObject() == &bikeInRange->gameObject()) return;
    bikeInRange = nullptr;
    if (GameObject* t = tombolNaik.get()) t->setActive(false);
    if (GameObject* p = panelFitur.get()) p->setActive(false);
}

void RiderSystem::tampilUi(bool riding) {
    // The riding-pose panels may come after the mount's set-up: taken in when first met.
    if (!riding)
        for (const char* nama : {"PosisiUI", "BikerPoseUI"})
            if (GameObject* g = GameObject::find(nama);
                g && std::none_of(mobileControlBikeElements.begin(), mobileControlBikeElements.end(),
                                  [g](const Ref<GameObject>& e) { return e.get() == g; }))
                mobileControlBikeElements.push_back(g);
    // Panels added just above are already in the list, so this same call hides them. The none_of
    // test keeps one entry per panel over repeated dismounts.
    for (const Ref<GameObject>& e : mobileControlBikeElements)
        if (GameObject* g = e.get()) g->setActive(riding);
    if (GameObject* w = walkingUI.get()) w->setActive(!riding);
}

// Reads the character from activePlayerInstance, so a hide must be sent before that field is
// cleared. SembunyikanPejalan and DespawnWalkingPlayerForCar both keep this order.
void RiderSystem::kirimTampil(bool tampil) {
    GameObject* w = activePlayerInstance.get();
    BikeNetView* view = w ? BikeNetView::of(*w) : nullptr;
    // A character with no network view, without a positive view id, or owned by another player
    // sends nothing, not even the player property.
    if (!view || view->viewId() <= 0 || !view->isMine()) return;
    view->sendToOthers("RPC_ZupKarakterTampil",
                       {NetValue(tampil), NetValue(w->transform().position()), NetValue(w->transform().rotation())});
    NetClient* c = kait.klien ? kait.klien() : nullptr;
    if (!c || !c->inRoom()) return;
    const NetPlayer* saya = c->localPlayer();
    // Showing again writes the property only once it exists.
    if (!tampil || (saya && saya->customProperties.count("zupJln"))) c->setLocalPlayerProperties({{"zupJln", NetValue(tampil)}});
}

// Looks for a body in order: the one already walking, the one hidden during a ride, one from the
// buatPejalan hook, then the rider template. Only a newly made body goes through the set-up block;
// the others keep their components and links. Null means no source gave one, and
// activePlayerInstance then stays empty.
GameObject* RiderSystem::TampilkanPejalan(const Vector3& posisi, const Quaternion& rotasi) {
    GameObject* w = activePlayerInstance.get();
    if (!w) w = pejalanTersimpan_.get();
    // Cleared whichever source is used, so the same body is never held in both fields.
    pejalanTersimpan_ = nullptr;
    if (!w) {
        if (kait.buatPejalan) w = kait.buatPejalan(posisi, rotasi);
        if (!w) w = RiderTemplate::Spawn(posisi, rotasi);
        if (!w) {
            Log::error("[RiderSystem] templat karakter jalan tidak ada");
            return nullptr;
        }
        w->setName("LocalPlayer_SinglePlayer");
        w->setTag("Player");
        if (!w->getComponent<CharacterController>()) w->addComponent<CharacterController>();
        auto* walker = w->getComponent<OnFootWalker>();
        if (!walker) walker = w->addComponent<OnFootWalker>();
        if (GameObject* cam = kameraUtama()) walker->camera = &cam->transform();
        if (GameObject* ui = walkingUI.get())
            if (Transform* j = ui->transform().findDeep("Joystick")) walker->joystick = j->gameObject().getComponent<VirtualJoystick>();
        // Comes after the controller, walker, camera and joystick links, so the hook receives a
        // character that is already set up.
        if (kait.pejalanDibuat) kait.pejalanDibuat(*w);
    }
    activePlayerInstance = w;
    w->setActive(true);
    if (auto* c = w->getComponent<CharacterController>()) {
        c->teleport(posisi);
    } else {
        w->transform().setPosition(posisi);
    }
    w->transform().setRotation(rotasi);
    // Sent last because the message carries the position and rotation set just above.
    kirimTampil(true);
    return w;
}

void RiderSystem::SembunyikanPejalan() {
    GameObject* w = activePlayerInstance.get();
    // A character that is missing or already hidden ends the call, so a repeated call sends no
    // second message.
    if (!w || !w->activeSelf()) return;
    kirimTampil(false);
    w->setActive(false);
    // While riding there is no walking character; the hidden one waits for the next dismount.
    pejalanTersimpan_ = w;
    activePlayerInstance = nullptr;
    ClearBikeInRange();
}

// Starts the riding state; the hub calls it once the player is on the bike. It does not hide the
// walking character, which is the job of SembunyikanPejalan.
void RiderSystem::SaatNaik(BikeInteraction& bike) {
    bikeRiding = &bike;
    if (kait.motorDinaiki) kait.motorDinaiki(bike.gameObject());
    // The player's own hands on the bike: keys and touch drive it from now on.
    if (auto* c = bike.gameObject().getComponentInChildren<RodalajuBikeController>(true)) {
        // A provider found on the bike is switched on again. One is added only when none is found,
        // so repeated mounts do not pile up input components.
        auto* input = bike.gameObject().getComponentInChildren<BikeInputProvider>(true);
        if (!input) input = c->gameObject().addComponent<BikeInputProvider>();
        input->setEnabled(true);
    }
    bikeInRange = nullptr;
    // The start point and the flag are reset together, so the 10 m report is measured afresh for
    // this ride.
    titikNaik_ = bike.transform().position();
    lapor10_ = false;
    tampilUi(true);
    if (kait.kameraMotor) {
        kait.kameraMotor(bike.gameObject());
    } else {
        // Both cameras may sit on the same object, so the walking one is switched off before the
        // riding one takes over.
        if (GameObject* cam = kameraUtama())
            if (auto* f = cam->getComponent<OnFootCamera>()) f->setEnabled(false);
        kejarMotor(true, &bike.gameObject());
    }
}

void RiderSystem::SaatTurun(BikeInteraction& bike) {
    bikeRiding = nullptr;
    const Transform* titik = bike.dismountPoint.get();
    // Only the heading is taken from the bike, so a leaning or pitched bike still leaves the
    // walker upright.
    const float yaw = bike.transform().eulerAngles().y;
    // Without a dismount point the walker lands 0.9 to the bike's left. The height comes from the
    // bike in both cases, so the height of a dismount point has no effect.
    Vector3 posisi = titik ? titik->position() : bike.transform().position() - bike.transform().right() * 0.9f;
    posisi.y = bike.transform().position().y;
    GameObject* w = TampilkanPejalan(posisi, Quaternion::euler(0, yaw, 0));
    // Runs even when no character could be made, so the riding controls still go away. The return
    // below then leaves the cameras as they were and skips the cars' UI.
    tampilUi(false);
    if (!w) return;
    if (kait.carUiSiap) kait.carUiSiap();
    if (kait.kameraJalan) {
        kait.kameraJalan(*w);
        return;
    }
    kejarMotor(false);
    if (GameObject* cam = kameraUtama()) {
        OnFootCamera* f = kameraKitJalan(*cam);
        f->target = &w->transform();
        // From behind the walker's shoulder, the parked bike in view.
        f->yaw = yaw + 35;
        f->distance = 5;
    }
}

// Registers the rider template on demand, so this works before anything else has done so. The
// camera and the cars' UI follow one frame later in siapJalanMobil.
GameObject* RiderSystem::SpawnWalkingPlayerForCar(const Vector3& posisi, const Quaternion& rotasi) {
    if (!Resources::hasTemplate(TEMPLAT_PEJALAN)) RiderTemplate::registerTemplate();
    GameObject* w = TampilkanPejalan(posisi, rotasi);
    if (!w) return nullptr;
    tampilUi(false);
    startRoutine(siapJalanMobil());
    return w;
}

// One frame after the character appears: the walking camera, then the cars' UI.
Routine RiderSystem::siapJalanMobil() {
    co_await nextFrame();
    // Read again after the wait, because the character may have been despawned during that frame.
    GameObject* w = activePlayerInstance.get();
    if (!w) co_return;
    if (GameObject* cam = kameraUtama()) {
        OnFootCamera* f = kameraKitJalan(*cam);
        f->target = &w->transform();
        // Over the shoulder toward the car beside the walker, and what it carried.
        f->yaw = w->transform().eulerAngles().y + 15;
        f->distance = 8;
    }
    if (kait.carUiSiap) kait.carUiSiap();
}

// Unlike SembunyikanPejalan, this destroys the character, shown or stored, and the walking camera
// component. The next TampilkanPejalan therefore has to make and set up a new body.
void RiderSystem::DespawnWalkingPlayerForCar() {
    if (GameObject* cam = kameraUtama())
        if (auto* f = cam->getComponent<OnFootCamera>()) destroy(f);
    if (GameObject* ui = walkingUI.get()) ui->setActive(false);
    if (GameObject* w = activePlayerInstance.get()) {
        // The others are told first, while the character and its view still exist.
        kirimTampil(false);
        destroy(w);
    }
    if (GameObject* w = pejalanTersimpan_.get()) destroy(w);
    activePlayerInstance = nullptr;
    pejalanTersimpan_ = nullptr;
    bikeRiding = nullptr;
    ClearBikeInRange();
}

void RiderSystem::NaikMotor() {
    if (BikeInteraction* b = bikeInRange.get()) b->InteractMount();
}

// bikeRiding is not cleared here; that happens in SaatTurun.
void RiderSystem::TurunMotor() {
    if (BikeInteraction* b = bikeRiding.get()) b->InteractDismount();
}

// One button for both directions. The active push is checked first, so a second press ends it
// through the hub instead of starting another.
void RiderSystem::TombolTuntun() {
    if (TuntunMotor* t = TuntunMotor::Aktif.get()) {
        if (auto* hub = t->getComponent<BikeInteraction>()) hub->SelesaiTuntun(true);
        return;
    }
    if (BikeInteraction* b = bikeInRange.get()) b->MulaiTuntun();
}

}  // namespace zup::game
