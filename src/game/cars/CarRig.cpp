#include "game/cars/CarRig.h"

#include <utility>

#include "game/cars/CarBedSync.h"
#include "game/cars/CarCinematicToggle.h"
#include "game/cars/CarDoorAnimator.h"
#include "game/cars/CarRemoteEngineSound.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarStabilizer.h"
#include "game/cars/CarTouchButton.h"
#include "game/cars/FreeOrbitCar.h"
#include "game/netsync/NetTransformView.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/SceneManager.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListenerFollow.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/RaycastWheel.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleSound.h"

namespace zup::game {

namespace {

const Color kTombol{0.12f, 0.14f, 0.18f, 0.8f};
const Color kAksi{0.2f, 0.45f, 0.8f, 0.9f};

WheelCollider* roda(GameObject& root, const char* nama, Vector3 pos) {
    GameObject* go = GameObject::create(nama, &root.transform());
    go->transform().setLocalPosition(pos);
    auto* w = go->addComponent<WheelCollider>();
    if (RaycastWheel* r = w->wheel()) {
        r->setRadius(0.38f);
        r->setSuspensionDistance(0.25f);
        r->setSpring(45000);
        r->setDamper(4500);
        r->setTargetPosition(0.5f);
        r->setMass(20);
    }
    return w;
}

// Heard in full from the driving camera behind the car, fading out in the distance.
AudioSourceComponent* sumberSuara(GameObject& root, const char* nama, std::shared_ptr<AudioClip> clip, float volume,
                                  float jauh) {
    GameObject* go = GameObject::create(nama, &root.transform());
    go->transform().setLocalPosition({0, 0.8f, 0.8f});
    auto* s = go->addComponent<AudioSourceComponent>();
    s->playOnAwake = false;
    s->setClip(std::move(clip));
    s->setLoop(true);
    s->setVolume(volume);
    s->setSpatialBlend(1);
    s->voice().setRolloffMode(AudioRolloff::Linear);
    s->voice().setMinDistance(8);
    s->voice().setMaxDistance(jauh);
    s->voice().setDopplerLevel(0.4f);
    return s;
}

Button* tombolUi(Transform& induk, const char* nama, Vector2 a, Vector2 b, const char* label, Color warna) {
    Button* t = ui::tombol(induk, nama, a, b, label, ZupTemaUI::AksenTeksPutih(warna), {});
    if (Text* x = t->gameObject().getComponentInChildren<Text>(true)) x->setFontSize(30);
    return t;
}

}  // namespace

void CarRig::awake() {
    if (!getComponent<CarBedSync>()) gameObject().addComponent<CarBedSync>();
    if (!getComponent<NetTransformView>()) gameObject().addComponent<NetTransformView>();
    // The shop's car on show in the lobby stays a model.
    const std::string scene = SceneManager::activeScene().name();
    if (!SelaluPasang && !ShellScenes::IsGameplay(scene) && !ShellScenes::IsOnline(scene)) return;
    aktif_ = true;
    bangunFisika();
    bangunKamera();
    bangunKanvas();
    bangunPintu();
    auto* suara = gameObject().addComponent<CarRemoteEngineSound>();
    (void)suara;
    auto* putar = gameObject().addComponent<RemoteWheelSpin>();
    putar->wheelRadius = 0.38f;
    // The wheel nodes lie on their side: their own y is the axle.
    putar->spinAxis = {0, 1, 0};
    for (const char* n : {"Roda_DepanKiri", "Roda_DepanKanan", "Roda_BelakangKiri", "Roda_BelakangKanan"})
        if (Transform* t = transform().findDeep(n)) putar->wheelMeshes.emplace_back(t);
}

void CarRig::bangunPintu() {
    auto* p = gameObject().addComponent<CarDoorAnimator>();
    // The cab's side doors slide back along the body; the tailgate swings down.
    for (auto [nama, x] : {std::pair{"PintuKiri", -0.87f}, std::pair{"PintuKanan", 0.87f}}) {
        GameObject* pintu = GameObject::create(nama, &transform());
        pintu->transform().setLocalPosition({x, 1.02f, 0.75f});
        pintu->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        auto* r = pintu->addComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>();
        mat->setColor("_Color", Color{0.62f, 0.1f, 0.08f, 1});
        r->setSharedMaterial(mat);
        pintu->transform().setLocalScale({0.04f, 0.7f, 1.0f});
        pintu->addComponent<BoxCollider>();
        (x < 0 ? p->leftDoor : p->rightDoor) = &pintu->transform();
    }
    p->leftClosed = {-0.87f, 1.02f};
    p->leftOpen = {-0.95f, 1.02f};
    p->rightClosed = {0.87f, 1.02f};
    p->rightOpen = {0.95f, 1.02f};
    if (Transform* t = transform().findDeep("PintuBak")) {
        if (!t->gameObject().getComponent<BoxCollider>()) t->gameObject().addComponent<BoxCollider>();
        p->middleDoor = t;
    }
}

void CarRig::bangunFisika() {
    GameObject& root = gameObject();
    auto* rb = root.addComponent<Rigidbody>();
    rb->body().setMass(1300);
    rb->body().setMotion(BodyMotion::Kinematic);
    auto* box = root.addComponent<BoxCollider>();
    box->setSize({1.76f, 0.9f, 4.9f});
    box->setCenter({0, 0.95f, 0});
    auto* d = root.addComponent<VehicleDrive>();
    d->frontLeft = roda(root, "WC_DepanKiri", {-0.82f, 0.5f, 1.55f});
    d->frontRight = roda(root, "WC_DepanKanan", {0.82f, 0.5f, 1.55f});
    d->rearLeft = roda(root, "WC_BelakangKiri", {-0.82f, 0.5f, -1.55f});
    d->rearRight = roda(root, "WC_BelakangKanan", {0.82f, 0.5f, -1.55f});
    if (Transform* l = root.transform().findDeep("LampuBelakang_Kiri")) d->brakeLights = &l->gameObject();
    d->setEnabled(false);
    auto* s = root.addComponent<VehicleSound>();
    s->drive = d;
    s->engineSource = sumberSuara(root, "SuaraMesin", SuaraMesin(), s->maxVolume, 80);
    // Silent until the tyres slip.
    s->tyreSource = sumberSuara(root, "SuaraBan", SuaraBan(), 0, 50);
    root.addComponent<CarStabilizer>();
    root.addComponent<VehicleLayerApplier>();
}

void CarRig::bangunKamera() {
    GameObject* go = GameObject::create("KameraMobil", &transform());
    go->transform().setLocalPosition({0, 3, -6});
    go->transform().setLocalRotation(Quaternion::euler(15, 0, 0));
    // Off until driven: the orbit camera takes the main camera's tag when it comes on.
    go->setActive(false);
    auto* cam = go->addComponent<Camera>();
    // Drawn over the scene's follow camera while driving.
    cam->depth = 10;
    go->addComponent<FreeOrbitCar>()->target = &transform();
    // The driver hears from where he looks; leaving hands the ears back.
    go->addComponent<AudioListenerFollow>();
    if (auto* ia = getComponent<CarInteraction>()) ia->carCamera = go;
}

void CarRig::bangunKanvas() {
    Canvas* k = ui::kanvas("CanvasMobil", 32, &transform());
    Transform& t = k->transform();
    ui::gambar(t, "TouchZoneMobil", {0.3f, 0.4f}, {0.7f, 0.8f}, Color{0, 0, 0, 0});
    struct Tahan {
        const char* nama;
        const char* label;
        CarTouchButton::CarAction aksi;
        Vector2 a, b;
    };
    using A = CarTouchButton::CarAction;
    const Tahan daftar[] = {
        {"Kiri", "◀", A::BelokKiri, {0.02f, 0.05f}, {0.12f, 0.25f}},
        {"Kanan", "▶", A::BelokKanan, {0.13f, 0.05f}, {0.23f, 0.25f}},
        {"Gas", "GAS", A::Gas, {0.87f, 0.05f}, {0.98f, 0.32f}},
        {"Rem", "REM", A::Rem, {0.75f, 0.05f}, {0.86f, 0.22f}},
        {"RemTangan", "REM TANGAN", A::RemTangan, {0.75f, 0.24f}, {0.86f, 0.36f}},
        {"GigiNaik", "GIGI +", A::GigiNaik, {0.63f, 0.18f}, {0.73f, 0.3f}},
        {"GigiTurun", "GIGI -", A::GigiTurun, {0.63f, 0.05f}, {0.73f, 0.16f}},
        {"Mesin", "MESIN", A::NyalainMesin, {0.02f, 0.28f}, {0.12f, 0.38f}},
    };
    for (const Tahan& x : daftar) {
        Button* b = tombolUi(t, x.nama, x.a, x.b, x.label, kTombol);
        b->gameObject().addComponent<CarTouchButton>()->action = x.aksi;
    }
    tombolUi(t, "Btn_TurunMobil", {0.86f, 0.84f}, {0.98f, 0.94f}, "KELUAR", kAksi);
    tombolUi(t, "Btn_NaikanMotorKeMobil", {0.62f, 0.84f}, {0.84f, 0.94f}, "NAIKKAN MOTOR", kAksi);
    tombolUi(t, "Btn_TurunkanMotor", {0.62f, 0.84f}, {0.84f, 0.94f}, "TURUNKAN MOTOR", kAksi)->gameObject().setActive(false);
    Button* sinema = tombolUi(t, "Btn_Sinematik", {0.28f, 0.84f}, {0.38f, 0.94f}, "SINEMA", kTombol);
    auto* c = k->gameObject().addComponent<CarCinematicToggle>();
    c->cinematicButton = sinema;
    for (const char* n : {"Kiri", "Kanan", "Gas", "Rem", "RemTangan", "GigiNaik", "GigiTurun", "Mesin"})
        c->hideOnCinematic.emplace_back(&t.find(n)->gameObject());
    k->gameObject().setActive(false);
    if (auto* ia = getComponent<CarInteraction>()) ia->carCanvas = &k->gameObject();
}

CarTouchButton* CarRig::tombol(const char* nama) const {
    Transform* t = transform().findDeep(nama);
    return t ? t->gameObject().getComponent<CarTouchButton>() : nullptr;
}

// Desktop keys hold the same buttons a finger would.
void CarRig::update() {
    if (!aktif_) return;
    auto* ia = getComponent<CarInteraction>();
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
