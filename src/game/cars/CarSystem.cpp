/*
 * Controls the player's car in the world: calling it, getting in and out, and carrying the
 * motorbike on its bed. SpawnOrCallCar creates car_ or moves the existing one, SetCarInRange
 * offers the enter button, and EnterCar and ExitCar swap the walking player for the driven car.
 * LoadMotorToCar freezes the bike and saves its settings in simpan_; lateUpdate then holds it on
 * the bed until UnloadMotorFromCar or NotifyMotorMounted restores it through pulihkanMotor. _carIA
 * outlives ExitCar, so the bike stays on the bed while the player walks.
 */
#include "game/cars/CarSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/cars/CarBedSync.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/mount/RiderSystem.h"
#include "game/economy/EkonomiKait.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup::game {

namespace {

std::string teksVektor(const Vector3& v) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return b;
}

const char* nama(const Object* o) { return o ? o->name().c_str() : "NULL"; }

GameObject& akar(GameObject& go) { return go.transform().root().gameObject(); }

// Reads the collider's user data as the Component that owns it; a collider without user data gives
// null.
const GameObject* pemilikHit(const Collider* c) {
    const auto* owner = c ? static_cast<const Component*>(c->userData()) : nullptr;
    return owner ? &owner->gameObject() : nullptr;
}

// The parent itself counts as below itself, and a null on either side gives false, so a missing
// car or player excludes nothing.
bool diBawah(const GameObject* o, const GameObject* induk) {
    return o && induk && (o == induk || o->transform().isChildOf(induk->transform()));
}

// Without the hook the game counts as offline.
bool diRoom() {
    const auto& k = GameplayManager::kait();
    return k.diRoom && k.diRoom();
}

void tampil(Button* b, bool on) {
    if (b) b->gameObject().setActive(on);
}

CarBedSync* bedSync(CarInteraction* ia) { return ia ? ia->getComponentInParent<CarBedSync>(true) : nullptr; }

// Straight down from 3 m above the spot, at most 12 m: the first surface, lifted 0.2 m.
Vector3 tanahTurun(Vector3 spot) {
    // For a spot at height 1 the ray runs from 4 down to -8; a surface at 0.5 gives 0.7. If
    // nothing is hit, the spot comes back unchanged. Triggers are ignored, so zones do not pass
    // for ground.
    const Ray ray{spot + Vector3{0, 3, 0}, Vector3{0, -1, 0}};
    if (auto hit = Physics::raycast(ray, 12, LayerMask::kEverything, QueryTriggerInteraction::Ignore))
        return hit->point + Vector3{0, 0.2f, 0};
    return spot;
}

}  // namespace

// The first instance stays; a later one destroys its whole game object, not just this component.
void CarSystem::awake() {
    if (CarSystem* lain = Instance.get(); lain && lain != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CarSystem::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool CarSystem::OwnsPremium2() {
    // Creators drive the premium car free; the creator service answers through the economy's hook.
    const auto& kreator = EkonomiKait::kait().kreatorLokal;
    return (kreator && kreator()) || ZupPremiumSewa::Aktif("premium2");
}

bool CarSystem::HasSelectedCar() { return !PreferenceStore::shared().getString(KUNCI_MOBIL).empty(); }

// The root is checked by name before its descendants. An object with the right name but no Button
// gives null, which ikat and tampil accept.
Button* CarSystem::FindButton(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    Transform* t = root->name() == name ? &root->transform() : root->transform().findDeep(name);
    return t ? t->gameObject().getComponent<Button>() : nullptr;
}

// Binds a button to a method, replacing the listener the token stands for, so binding the same
// button again does not make one press act twice. The token has to belong to this button; callers
// reset it when the button changes.
void CarSystem::ikat(Button* b, EventToken& token, void (CarSystem::*aksi)()) {
    if (!b) return;
    b->onClick().removeListener(token);
    Ref<CarSystem> self = this;
    token = b->onClick().addListener([self, aksi] {
        if (CarSystem* s = self.get()) (s->*aksi)();
    });
}

// Can run again when the UI is rebuilt. The walking player is stored even if there is no UI root,
// and button visibility is worked out afresh from the current state.
void CarSystem::OnPlayerUIReady(GameObject* walkingPlayer, GameObject* mobileUiRoot) {
    walkingPlayer_ = walkingPlayer;
    if (!mobileUiRoot) return;
    Button* spawn = FindButton(mobileUiRoot, spawnButtonName);
    Button* masuk = FindButton(mobileUiRoot, enterButtonName);
    // A button object met again keeps its old token: removing it first binds once.
    if (spawn != btnSpawn_.get()) tSpawn_ = {};
    if (masuk != btnEnter_.get()) tEnter_ = {};
    btnSpawn_ = spawn;
    btnEnter_ = masuk;
    ikat(spawn, tSpawn_, &CarSystem::SpawnOrCallCar);
    tampil(spawn, OwnsPremium2() && HasSelectedCar());
    ikat(masuk, tEnter_, &CarSystem::EnterCar);
    tampil(masuk, _carInRange && !_isInCar);
}

// Takes the rider system's current walker if it has one; otherwise the known one stays.
void CarSystem::segarkanPejalan() {
    if (RiderSystem* r = RiderSystem::Instance.get())
        if (GameObject* w = r->activePlayerInstance.get()) walkingPlayer_ = w;
}

// Brings the car in front of the walking player. A car that already exists is moved; otherwise one
// is created from the selected template, or from the default when nothing is selected or the
// selected template cannot be loaded.
void CarSystem::SpawnOrCallCar() {
    segarkanPejalan();
    GameObject* w = walkingPlayer_.get();
    if (!OwnsPremium2() || !w) return;
    const std::string id = PreferenceStore::shared().getString(KUNCI_MOBIL);
    GameObject* templat = nullptr;
    bool bawaan = id.empty();
    if (!bawaan) {
        templat = Resources::loadTemplate(std::string("CarPrefabs/") + id);
        if (!templat) {
            Log::warning("🚗 [CarSystem] Mobil '" + id + "' ga punya template — pakai mobil bawaan.");
            bawaan = true;
        }
    }
    if (bawaan) templat = Resources::loadTemplate(defaultCarTemplate);
    if (!templat) {
        Log::warning("🚗 [CarSystem] Template mobil ga ada — ga bisa spawn.");
        return;
    }
    // Every client can make the default template; a selected id without one cannot.
    const std::string namaJaringan = std::string("CarPrefabs/") + (bawaan ? templat->name() : id);

    Vector3 arah = w->transform().forward();
    // Only the horizontal direction counts. A player facing almost straight up or down leaves a
    // vector near zero that cannot be normalized sensibly, so world Z is used instead.
    arah.y = 0;
    if (arah.sqrMagnitude() < 0.001f) arah = Vector3{0, 0, 1};
    arah = arah.normalized();
    Vector3 spot = w->transform().position() + arah * spawnForwardDistance;
    spot.y = GetGroundY(spot.x, spot.y, spot.z) + spawnGroundOffset;
    const Quaternion rot = Quaternion::lookRotation(arah, Vector3{0, 1, 0});

    if (GameObject* ada = car_.get()) {
        // Stops a moving car first, or it would carry its old speed to the new spot. A kinematic
        // body is not driven by velocity and is skipped.
        if (auto* rb = ada->getComponent<Rigidbody>(); rb && !rb->body().isKinematic()) {
            rb->body().setVelocity({});
            rb->body().setAngularVelocity({});
        }
        ada->transform().setPositionAndRotation(spot, rot);
        // The physics body gets the pose as well as the transform, so both agree on where the car
        // is.
        if (auto* rb = ada->getComponent<Rigidbody>()) rb->body().setPose({spot, rot});
        // A carried bike moves along at once instead of waiting for lateUpdate.
        tempelMotor();
        Log::info("🚗 [CarSystem] Mobil dipanggil ke depan player.");
        return;
    }
    GameObject* baru = nullptr;
    const auto& k = GameplayManager::kait();
    // In a room the car is created through the network hook. If that returns nothing there is no
    // fall back to a local car, only the warning below.
    if (diRoom() && k.buatJaringan) {
        baru = k.buatJaringan(namaJaringan, spot, rot, {});
        if (baru) Log::info("🚗 [CarSystem] Mobil di-spawn NETWORKED (mabar): " + namaJaringan);
    } else {
        baru = instantiate(*templat, spot, rot);
        if (baru) Log::info("🚗 [CarSystem] Mobil di-spawn LOKAL (offline).");
    }
    if (!baru) {
        Log::warning("🚗 [CarSystem] Mobil gagal dibuat: " + namaJaringan);
        return;
    }
    car_ = baru;
    _carIA = baru->getComponentInChildren<CarInteraction>(true);
    if (auto* l = baru->getComponentInChildren<CarLiveryLoader>(true)) l->InitAndLoad(bawaan ? templat->name() : id);
}

// Finds the ground height at x and z, starting from the player's height rather than the spot's.
// With the player at 10, the ray runs from 11 down to -14. The y argument matters only when there
// is no walking player.
float CarSystem::GetGroundY(float x, float y, float z) const {
    const GameObject* w = walkingPlayer_.get();
    const float awal = w ? w->transform().position().y : y;
    std::array<RaycastHit, 32> hits{};
    const int n = Physics::raycastAll(Ray{Vector3{x, awal + 1, z}, Vector3{0, -1, 0}}, hits, 25, LayerMask::kEverything,
                                      QueryTriggerInteraction::Ignore);
    // Hits are sorted by distance because the loop takes the first usable one. Only the first n
    // entries hold results.
    std::sort(hits.begin(), hits.begin() + n, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (int i = 0; i < n; ++i) {
        const GameObject* o = pemilikHit(hits[i].collider);
        // The car and the player are passed over; otherwise calling a car that already stands
        // there would place it on its own roof.
        if (diBawah(o, car_.get()) || diBawah(o, w)) continue;
        return hits[i].point.y;
    }
    // With no ground found, the player's own height is used.
    return awal;
}

// Ignored while driving, so the enter button does not show up in the car. If the button is not
// there yet, _carInRange is kept and OnPlayerUIReady shows it later.
void CarSystem::SetCarInRange(CarInteraction* car) {
    if (_isInCar) return;
    _carInRange = car;
    tampil(btnEnter_.get(), true);
    Log::info(std::string("🚗 [CarSystem] SetCarInRange: '") + nama(car ? &car->gameObject() : nullptr) +
              "' → tombol NAIK muncul (btnEnter=" + (btnEnter_ ? "True" : "False") + ")");
}

void CarSystem::ClearCarInRange(CarInteraction* car) {
    // Only the car currently in range can clear itself. If the player reaches car B before leaving
    // car A, the late call from A leaves B in place.
    if (!car || _carInRange.get() != car) return;
    _carInRange = nullptr;
    if (!_isInCar) tampil(btnEnter_.get(), false);
}

void CarSystem::EnterCar() {
    CarInteraction* ia = _carInRange.get();
    Log::info(std::string("🚗 [CarSystem] EnterCar DITEKAN → _isInCar=") + (_isInCar ? "True" : "False") +
              ", _carInRange=" + nama(ia ? &ia->gameObject() : nullptr) + ", _walkingPlayer=" + nama(walkingPlayer_.get()));
    if (_isInCar || !ia) {
        Log::warning(std::string("🚗 [CarSystem] EnterCar DIBATALIN — ") +
                     (_isInCar ? "udah di mobil" : "carInRange NULL (belum deket mobil sendiri / trigger ga jalan)"));
        return;
    }
    _carIA = ia;
    // Set before the walker is removed and the car activated, so SetCarInRange calls made during
    // those steps are ignored.
    _isInCar = true;
    if (RiderSystem* r = RiderSystem::Instance.get()) r->DespawnWalkingPlayerForCar();
    walkingPlayer_ = nullptr;
    ia->SetActiveCar(true);
    GameObject& root = akar(ia->gameObject());
    // Searched from the root, since the CarInteraction may sit on a child while the drive is
    // elsewhere in the car.
    controller_ = root.getComponentInChildren<VehicleDrive>(true);
    if (VehicleDrive* d = controller_.get()) d->setEnabled(true);
    else Log::warning("🚗 [CarSystem] Mobil '" + root.name() + "' ga punya komponen kemudi — ga bisa dikendarai.");
    OnCarModeChanged(true);
    GameObject* kanvas = ia->carCanvas.get();
    if (!kanvas) {
        Log::warning("🚗 [CarSystem] carCanvas belum di-assign — ga ada tombol keluar.");
        return;
    }
    Button* keluar = FindButton(kanvas, exitButtonName);
    // Another car has its own canvas and exit button, so a token from the previous car's button is
    // dropped before binding.
    if (keluar != btnExit_.get()) tExit_ = {};
    btnExit_ = keluar;
    if (keluar) {
        ikat(keluar, tExit_, &CarSystem::ExitCar);
        Log::info("🚗 [CarSystem] MASUK mobil. Tombol keluar '" + exitButtonName + "' ke-wire ✅");
    } else {
        Log::warning("🚗 [CarSystem] Tombol keluar '" + exitButtonName + "' ga ketemu di '" + kanvas->name() +
                     "' — bikin tombol bernama persis \"" + exitButtonName + "\" di canvas mobil.");
    }
    Button* muat = FindButton(kanvas, loadMotorButtonName);
    Button* turun = FindButton(kanvas, unloadMotorButtonName);
    if (muat != btnLoad_.get()) tLoad_ = {};
    if (turun != btnUnload_.get()) tUnload_ = {};
    btnLoad_ = muat;
    btnUnload_ = turun;
    ikat(muat, tLoad_, &CarSystem::LoadMotorToCar);
    ikat(turun, tUnload_, &CarSystem::UnloadMotorFromCar);
    UpdateMotorButtons();
}

// Leaves the car and brings the walking player back. Does nothing unless a car is being driven.
void CarSystem::ExitCar() {
    CarInteraction* ia = _carIA.get();
    if (!_isInCar || !ia) return;
    _isInCar = false;
    // The exit spot and heading are read while the car is still active. Only the yaw is kept, so
    // the player stands upright even if the car is tilted.
    const Vector3 spot = ia->GetExitPosition();
    const Quaternion rot = Quaternion::euler(0, ia->transform().eulerAngles().y, 0);
    ia->SetActiveCar(false);
    if (VehicleDrive* d = controller_.get()) d->setEnabled(false);
    controller_ = nullptr;
    OnCarModeChanged(false);
    // The enter button stays hidden until SetCarInRange is called again.
    _carInRange = nullptr;
    tampil(btnEnter_.get(), false);
    if (RiderSystem* r = RiderSystem::Instance.get()) walkingPlayer_ = r->SpawnWalkingPlayerForCar(spot, rot);
    Log::info("🚗 [CarSystem] KELUAR mobil.");
}

VehicleDrive* CarSystem::GetActiveCarController() {
    // Looks the drive up again if the reference was lost while driving. The search uses car_, the
    // car made by SpawnOrCallCar.
    if (!controller_ && _isInCar)
        if (GameObject* c = car_.get()) controller_ = c->getComponentInChildren<VehicleDrive>(true);
    return controller_.get();
}

bool CarSystem::IsLocalWalkingPlayer(const GameObject* object) const { return diBawah(object, walkingPlayer_.get()); }

// ------------------------------------------------------------------ bed

GameObject* CarSystem::CariMotorLokal() {
    // The gameplay manager's bike comes first. Among tagged bikes, one counts as local if it has
    // no network view, has view id 0 or belongs to this player; other players' bikes are skipped.
    if (const GameplayManager* g = GameplayManager::Instance.get())
        if (GameObject* m = g->playerMotorObject.get()) return m;
    for (GameObject* m : GameObject::findGameObjectsWithTag("PlayerMotor")) {
        const BikeNetView* v = BikeNetView::of(*m);
        if (!v || v->viewId() == 0 || v->isMine()) return m;
    }
    return nullptr;
}

void CarSystem::UpdateMotorButtons() {
    // If the carried bike was destroyed, the flag is dropped here so that the load button comes
    // back.
    if (_motorLoaded && !_loadedMotor) _motorLoaded = false;
    tampil(btnLoad_.get(), !_motorLoaded);
    tampil(btnUnload_.get(), _motorLoaded);
}

// Puts the local bike on the bed. Whatever would move it is switched off first, and each previous
// state goes into simpan_ so that pulihkanMotor can bring back exactly what was there.
void CarSystem::LoadMotorToCar() {
    CarInteraction* ia = _carIA.get();
    if (_motorLoaded || !ia) return;
    Transform* bak = ia->posisimotor.get();
    if (!bak) {
        Log::warning("🚗 [CarSystem] 'posisimotor' belum di-assign di CarInteraction — ga bisa angkut motor.");
        return;
    }
    GameObject* motor = CariMotorLokal();
    if (!motor) {
        Log::warning("🚗 [CarSystem] Motor lokal ga ketemu — ga ada yang diangkut.");
        return;
    }
    // The found object may be only a part of the bike; the root is taken so that the whole bike
    // moves.
    GameObject& m = akar(*motor);
    simpan_ = {};
    auto* ctl = m.getComponent<RodalajuBikeController>();
    if (ctl) {
        simpan_.controller = ctl;
        simpan_.controllerOn = ctl->enabled();
        ctl->setEnabled(false);
    }
    auto* tinggi = m.getComponent<MotorHeightAdjuster>();
    if (!tinggi) tinggi = m.getComponentInChildren<MotorHeightAdjuster>(true);
    if (tinggi) {
        simpan_.tinggi = tinggi;
        simpan_.tinggiOn = tinggi->enabled();
        tinggi->setEnabled(false);
    }
    for (BayanganAntiMiring* b : findObjectsOfType<BayanganAntiMiring>(true)) {
        Transform* t = b->Motor();
        // The shadow is matched by the root of the bike it follows, so other bikes keep theirs.
        if (t && &t->root() == &m.transform()) {
            simpan_.bayangan = &b->gameObject();
            b->gameObject().setActive(false);
            break;
        }
    }
    RideBody* body = ctl ? ctl->bikeReferences.BikeRb.get() : nullptr;
    if (!body) body = m.getComponentInChildren<RideBody>(true);
    if (body) {
        simpan_.body = body;
        simpan_.kinematic = body->isKinematic();
        // Speeds are cleared while the body is still dynamic, before it becomes kinematic below.
        if (!simpan_.kinematic) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        simpan_.interpolasi = body->body().interpolation();
        // The pose is written every frame while carried, so interpolation is off to keep it from
        // smoothing between old poses.
        body->body().setInterpolation(RigidbodyInterpolation::None);
        body->setKinematic(true);
        // Without colliders the bike cannot push against the bed it stands in.
        body->setCollidersEnabled(false);
    }
    // Both values must be set before tempelMotor, which does nothing without them.
    _loadedMotor = &m;
    _motorLoaded = true;
    tempelMotor();
    if (ctl)
        if (Transform* r = ctl->bikeReferences.Rotator.get(); r && r != &m.transform()) r->setRotation(bak->rotation());
    if (auto& mute = RideHooks::shared().setEngineMuted) mute(m, true);
    if (diRoom()) {
        const BikeNetView* v = BikeNetView::of(m);
        CarBedSync* sync = bedSync(ia);
        // Other players find the bike by its view id, so a bike with id 0 is not announced.
        if (v && v->viewId() != 0 && sync) sync->BroadcastLoaded(v->viewId());
        else if (!sync) Log::warning("🚗 [CarSystem] Mobil ga punya CarBedSync — motor di bak ga keliatan pemain lain.");
    }
    UpdateMotorButtons();
    const Vector3 p = bak->position();
    Log::info("🚗 [CarSystem] Motor '" + m.name() + "' diangkut ke bak. rb='" + nama(body ? &body->gameObject() : nullptr) +
              "' kinematic=" + (body && body->isKinematic() ? "True" : "False") + " | posisimotor=" + teksVektor(p));
}

// Places the bike on the bed, transform and body together. Does nothing unless a bike is loaded
// and the car, its bed point and the bike all still exist.
void CarSystem::tempelMotor() {
    CarInteraction* ia = _carIA.get();
    Transform* bak = ia ? ia->posisimotor.get() : nullptr;
    GameObject* m = _loadedMotor.get();
    if (!_motorLoaded || !bak || !m || !car_) return;
    m->transform().setPositionAndRotation(bak->position(), bak->rotation());
    if (RideBody* b = simpan_.body.get()) b->setPose(m->transform().position(), m->transform().rotation());
}

// Runs after the normal updates, so the bike takes the car's position of this frame and does not
// trail behind.
void CarSystem::lateUpdate() { tempelMotor(); }

void CarSystem::kabarTurun() {
    if (!diRoom()) return;
    if (CarBedSync* s = bedSync(_carIA.get())) s->BroadcastUnloaded();
}

// Undoes what LoadMotorToCar changed, from the values in simpan_. It does not choose a position:
// the bike stays where its transform stands, beside the car after unloading or on the bed when
// mounted there.
void CarSystem::pulihkanMotor() {
    if (RideBody* b = simpan_.body.get()) {
        b->setCollidersEnabled(true);
        b->setKinematic(simpan_.kinematic);
        // Brings the body to the transform before interpolation is turned back on, so it does not
        // glide over from an older pose.
        b->setPose(b->transform().position(), b->transform().rotation());
        b->body().setInterpolation(simpan_.interpolasi);
    }
    if (auto* c = simpan_.controller.get()) c->setEnabled(simpan_.controllerOn);
    if (auto* t = simpan_.tinggi.get()) t->setEnabled(simpan_.tinggiOn);
    if (GameObject* s = simpan_.bayangan.get()) s->setActive(true);
    if (GameObject* m = _loadedMotor.get())
        if (auto& mute = RideHooks::shared().setEngineMuted) mute(*m, false);
    // Cleared last, because the steps above still need the saved references and the bike to
    // unmute.
    simpan_ = {};
    _loadedMotor = nullptr;
    _motorLoaded = false;
    UpdateMotorButtons();
}

// Sets the bike down beside the car. If the bike no longer exists, only the flag and the buttons
// are put right.
void CarSystem::UnloadMotorFromCar() {
    if (!_motorLoaded) return;
    GameObject* m = _loadedMotor.get();
    if (!m) {
        _motorLoaded = false;
        UpdateMotorButtons();
        return;
    }
    kabarTurun();
    CarInteraction* ia = _carIA.get();
    // If the car is gone, the bike's own position is the starting point and world X serves as the
    // side direction.
    const Transform& acuan = ia ? ia->transform() : m->transform();
    const Vector3 kanan = ia ? acuan.right() : Vector3{1, 0, 0};
    // The spot is 2.5 m to the right of the car, then dropped onto the surface below.
    const Vector3 spot = tanahTurun(acuan.position() + kanan * 2.5f);
    const Quaternion rot = Quaternion::euler(0, acuan.eulerAngles().y, 0);
    m->transform().setPositionAndRotation(spot, rot);
    // Speeds are cleared once the body is dynamic again, so the bike starts at rest. A bike that
    // was kinematic before loading stays so.
    if (RideBody* b = simpan_.body.get(); b && !simpan_.kinematic) {
        b->setKinematic(false);
        b->setVelocity({});
        b->setAngularVelocity({});
    }
    pulihkanMotor();
    Log::info("🚗 [CarSystem] Motor diturunkan di samping truk.");
}

// Releases the bike when someone mounts it on the bed; otherwise lateUpdate would keep pulling it
// back. Roots are compared, so a part of the bike counts too, and mounting another bike changes
// nothing.
void CarSystem::NotifyMotorMounted(GameObject* bike) {
    GameObject* m = _loadedMotor.get();
    if (!_motorLoaded || !m || !bike || &akar(*bike) != &akar(*m)) return;
    kabarTurun();
    pulihkanMotor();
    Log::info("🏍️ [CarSystem] Motor di-mount pas keangkut → auto-lepas dari bak (biar bisa turun normal).");
}

}  // namespace zup::game
