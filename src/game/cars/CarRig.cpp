#include "game/cars/CarRig.h"

#include <utility>
#include <vector>

#include "game/cars/CarDoorAnimator.h"
#include "game/cars/CarRemoteEngineSound.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarStabilizer.h"
#include "game/cars/CarTouchButton.h"
#include "game/cars/SetelanRoda.h"
#include "game/netsync/NetTransformView.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StructureVersion.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleSound.h"

namespace zup::game {

namespace {

template <class T> void lepas(GameObject& go) {
    if (T* c = go.getComponent<T>()) destroyImmediate(c);
}

}  // namespace

void CarRig::awake() {
    if (!getComponent<NetTransformView>()) gameObject().addComponent<NetTransformView>();
    const std::string scene = SceneManager::activeScene().name();
    if (!SelaluPasang && !ShellScenes::IsGameplay(scene) && !ShellScenes::IsOnline(scene)) return jadikanPajangan();
    aktif_ = true;
    bangunBadan();
}

// The car's components wake before its nodes: the wheels below find the body.
void CarRig::bangunBadan() {
    auto* rb = getComponent<Rigidbody>();
    if (!rb) rb = gameObject().addComponent<Rigidbody>();
    rb->body().setMass(massaBadan);
    rb->body().setMotion(badanKinematik ? BodyMotion::Kinematic : BodyMotion::Dynamic);
    auto* box = getComponent<BoxCollider>();
    if (!box) box = gameObject().addComponent<BoxCollider>();
    box->setSize(ukuranKotak);
    box->setCenter(tengahKotak);
    for (auto* r : gameObject().getComponentsInChildren<SetelanRoda>(true))
        if (!r->Terapkan()) Log::warning("[CarRig] " + r->gameObject().name() + ": no wheel to set.");
    // Parked until driven: the drive's switching off brakes the wheels and puts the brake light out.
    if (auto* d = getComponent<VehicleDrive>(); d && !d->enabled()) {
        d->setEnabled(true);
        d->setEnabled(false);
    }
}

void CarRig::jadikanPajangan() {
    // Held as handles: one object may be named twice, or lie under another that goes first.
    std::vector<Ref<GameObject>> buang;
    auto tambah = [&](GameObject* o) {
        if (o && o != &gameObject()) buang.emplace_back(o);
    };
    if (auto* ia = getComponent<CarInteraction>()) {
        tambah(ia->carCamera.get());
        tambah(ia->carCanvas.get());
    }
    for (auto* w : gameObject().getComponentsInChildren<WheelCollider>(true)) tambah(&w->gameObject());
    if (auto* s = getComponent<VehicleSound>()) {
        for (AudioSourceComponent* a : {s->engineSource.get(), s->tyreSource.get()})
            if (a) tambah(&a->gameObject());
    }
    if (auto* p = getComponent<CarDoorAnimator>()) {
        for (Transform* t : {p->leftDoor.get(), p->rightDoor.get(), p->middleDoor.get()})
            if (t)
                if (auto* c = t->gameObject().getComponent<BoxCollider>()) destroyImmediate(c);
    }
    for (const Ref<GameObject>& o : buang)
        if (GameObject* g = o.get()) destroyImmediate(g);
    // Those that need another first: the sound and the wheels' spin the drive.
    lepas<VehicleSound>(gameObject());
    lepas<CarRemoteEngineSound>(gameObject());
    lepas<RemoteWheelSpin>(gameObject());
    lepas<CarStabilizer>(gameObject());
    lepas<VehicleLayerApplier>(gameObject());
    lepas<CarDoorAnimator>(gameObject());
    lepas<VehicleDrive>(gameObject());
}

CarTouchButton* CarRig::tombol(const char* nama) const {
    Transform* t = transform().findDeep(nama);
    return t ? t->gameObject().getComponent<CarTouchButton>() : nullptr;
}

// Desktop keys hold the same buttons a finger would.
void CarRig::update() {
    if (!aktif_) return;
    // Looked up again only once some object gained or lost a component: a cast per car per
    // frame showed in a room full of them.
    if (const uint64_t s = structureVersion(); s != interaksiPada_) {
        interaksi_ = getComponent<CarInteraction>();
        interaksiPada_ = s;
    }
    CarInteraction* ia = interaksi_.get();
    GameObject* kanvas = ia ? ia->carCanvas.get() : nullptr;
    if (!kanvas || !kanvas->activeInHierarchy()) return;
    const Input& in = Input::shared();
    const std::pair<KeyCode, const char*> kunci[] = {
        {KeyCode::W, "Gas"}, {KeyCode::S, "Rem"}, {KeyCode::A, "Kiri"}, {KeyCode::D, "Kanan"}, {KeyCode::Space, "RemTangan"}};
    for (const auto& [k, nama] : kunci) {
        CarTouchButton* b = nullptr;
        if (in.getKeyDown(k) && (b = tombol(nama))) b->Tekan();
        if (in.getKeyUp(k) && (b = tombol(nama))) b->Lepas();
    }
}

}  // namespace zup::game
