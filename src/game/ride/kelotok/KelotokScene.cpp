/*
 * Builds a playable test scene out of primitives: ground, a ramp, a crash trigger ahead of a wall,
 * four ridden vehicles and a screen UI. install() only registers a callback, and the work happens
 * in build() when that callback runs. For each kind, build() calls buildVehicle(), which turns a
 * small table of figures into physics, wheels and visuals and finishes by having buildRider() seat
 * a figure on the bike. Vehicles, camera, shortcuts, labels and chooser are then wired together by
 * references, so each object is created before something points at it. KelotokReporter follows the
 * same references every frame and logs what they lead to.
 */
#include "game/ride/kelotok/KelotokScene.h"

#include <cmath>
#include <cstdio>
#include "game/ride/RagdollBuilder.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/kelotok/AutoLeveling.h"
#include "game/ride/kelotok/CrashController.h"
#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KeyBoardShortCuts.h"
#include "game/ride/kelotok/NitrousManager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/RagdollManager.h"
#include "game/ride/kelotok/SkidManager.h"
#include "game/ride/kelotok/VehicleSelect.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::Kelotok {

namespace {

// Each call makes a new material, so recolouring one part later cannot change another part that
// happens to have the same colour.
std::shared_ptr<Material> colour(const Color& c) {
    auto m = std::make_shared<Material>("Lit");
    m->setColor("_BaseColor", c);
    return m;
}

// Makes a purely visual child: it gets a mesh and a renderer but no collider, so its size and
// scale have no say in the physics.
GameObject* look(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& local,
                 const Vector3& scale, const Color& c, const Quaternion& rot = Quaternion::identity()) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPositionAndRotation(local, rot);
    go->transform().setLocalScale(scale);
    go->addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->addComponent<MeshRenderer>()->setSharedMaterials({colour(c)});
    return go;
}

// The root keeps a scale of 1 and the collider takes the size directly, while only the visual
// child is scaled. Scaling the root as well would apply the size twice to both.
GameObject* block(const char* name, const Vector3& size, const Vector3& at, const Quaternion& rot, const Color& c) {
    GameObject* go = GameObject::create(name);
    go->transform().setPositionAndRotation(at, rot);
    go->addComponent<BoxCollider>()->setSize(size);
    look(go->transform(), "Tampilan", MeshPrimitives::cube(), {}, size, c);
    return go;
}

/// A low, looping engine note, made once.
std::shared_ptr<AudioClip> engineClip() {
    // The static local runs the generator on the first call only; later calls return the same
    // clip, so the four vehicles share one set of samples.
    static std::shared_ptr<AudioClip> clip = [] {
        const int rate = 22050;
        std::vector<float> samples(static_cast<size_t>(rate / 2));
        for (size_t i = 0; i < samples.size(); ++i) {
            const float phase = std::fmod(static_cast<float>(i) * 55.0f / rate, 1.0f);
            // A sawtooth: phase 0 gives -0.25, phase 0.5 gives 0 and a phase near 1 gives almost
            // 0.25. At 55 cycles a second one cycle spans 22050 / 55, about 401 samples, and the
            // buffer holds 11025 of them, half a second.
            samples[i] = 0.25f * (2 * phase - 1);
        }
        return AudioClip::create("KelotokMesin", std::move(samples), 1, rate);
    }();
    return clip;
}

// Reaches only the objects that hang under t at the time of the call; children attached afterwards
// keep their own layer, so call it once the parts are in place.
void setLayerDeep(Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (size_t i = 0; i < t.childCount(); ++i) setLayerDeep(*t.getChild(i), layer);
}

void setTagDeep(Transform& t, const std::string& tag) {
    t.gameObject().setTag(tag);
    for (size_t i = 0; i < t.childCount(); ++i) setTagDeep(*t.getChild(i), tag);
}

// specOf() fills this by position, so the order of the fields is part of the contract: a field
// inserted or moved here shifts the numbers in each row there.
struct Spec {
    const char* name;
    Color paint;
    float mass, wheelRadius, wheelBase, seatHeight, barHeight;
    float firstGear, topGear, maxSpeed;
    int gears;
    bool automatic;
};

// Read a row against Spec: Motocross has a mass of 140, wheel radius 0.36, wheelbase 1.45, seat at
// 0.95 and bars at 1.2, then first gear torque 260, top gear torque 120, top speed 180, 6 gears
// and no automatic.
Spec specOf(KelotokScene::Kind kind) {
    switch (kind) {
    case KelotokScene::Kind::Motocross: return {"Motocross", {0.95f, 0.45f, 0.1f, 1}, 140, 0.36f, 1.45f, 0.95f, 1.2f, 260, 120, 180, 6, false};
    case KelotokScene::Kind::Moped: return {"Moped", {0.2f, 0.6f, 0.9f, 1}, 110, 0.28f, 1.25f, 0.8f, 1.05f, 180, 100, 60, 1, true};
    case KelotokScene::Kind::Chopper: return {"Chopper", {0.15f, 0.15f, 0.18f, 1}, 220, 0.38f, 1.8f, 0.7f, 1.15f, 380, 160, 120, 5, false};
    case KelotokScene::Kind::Bicycle: return {"Bicycle", {0.3f, 0.8f, 0.35f, 1}, 25, 0.34f, 1.1f, 0.95f, 1.1f, 40, 20, 25, 6, false};
    }
    return {};
}

Transform* child(Transform& parent, const char* name, const Vector3& local) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(local);
    return &go->transform();
}

// The anchors are fractions of the parent and both offsets are zero, so the rectangle covers
// exactly that share of it. The reset button's 0.42 to 0.58 across and 0.04 to 0.12 up come to
// about 307 by 86 units on a 1920 by 1080 reference.
RectTransform* area(Transform& parent, const char* name, Vector2 min, Vector2 max) {
    RectTransform* rt = RectTransform::create(name, &parent);
    rt->setAnchors(min, max);
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    return rt;
}

Text* label(Transform& parent, const char* name, Vector2 min, Vector2 max, const std::string& text, float size) {
    auto* t = area(parent, name, min, max)->gameObject().addComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    // The text lies on top of the button's image; as a raycast target it would catch the pointer
    // in front of it.
    t->setRaycastTarget(false);
    return t;
}

Button* button(Transform& parent, const char* name, Vector2 min, Vector2 max, const std::string& text, Color c,
               std::function<void()> onClick) {
    RectTransform* rt = area(parent, name, min, max);
    // The image gives the button its visible face and something for the raycaster to hit, since
    // the label above it is not a target.
    rt->gameObject().addComponent<Image>()->setColor(c);
    auto* b = rt->gameObject().addComponent<Button>();
    label(rt->transform(), "Label", {0, 0}, {1, 1}, text, 36);
    b->onClick().addListener(std::move(onClick));
    return b;
}

}  // namespace

void KelotokScene::install() {
    // A second call finds the scene already registered and leaves the first callback in place.
    // Nothing is built here.
    if (SceneManager::hasScene(kScene)) return;
    SceneManager::registerScene(kScene, [](Scene) { build(); });
}

GameObject* KelotokScene::buildRider(GameObject& bike, const Vector3& seat, float barHeight) {
    GameObject* rider = TestFigure::spawn();
    // Without a figure there is no rider, and null goes back to the caller; buildVehicle() ignores
    // the result, so the vehicle then simply stands without one.
    if (!rider) return nullptr;
    rider->setName("Pengendara");
    // The chains place the limbs; the figure's own animation would fight them.
    if (auto* animator = rider->getComponentInChildren<Animator>(true)) animator->setEnabled(false);
    // Parent first, then place: the position set next is local to the bike. For the Motocross the
    // seat is at y 0.95 + 0.05 = 1.0, which puts the figure's root at 0.03.
    rider->transform().setParent(&bike.transform(), false);
    // The figure's hips stand 0.97 m above its root: sit them on the seat.
    rider->transform().setLocalPositionAndRotation(seat - Vector3{0, 0.97f, 0}, Quaternion::identity());
    Transform& r = rider->transform();
    auto bone = [&](const char* name) { return r.findDeep(std::string("mixamorig:") + name); };
    // The hips lean forward toward the bars.
    if (Transform* hips = bone("Hips")) hips->setLocalRotation(Quaternion::euler(30, 0, 0));

    // The ragdoll is built before the tag and layer passes, so that objects it may add below the
    // rider are covered by them too.
    RagdollBuilder::build(*rider);
    setTagDeep(r, "Player");
    setLayerDeep(r, kRiderLayer);
    rider->addComponent<RagdollManager>();

    // Found by name, so the string must match the one buildVehicle() gives the fork, and the fork
    // has to exist before the rider is built.
    Transform* bars = bike.transform().findDeep("Garpu");
    // Puts an IK on the named end bone and an empty target under the anchor. Because the target is
    // the anchor's child, hands anchored to the fork follow the steering while feet anchored to
    // the bike do not. A missing bone or anchor skips that limb and leaves the others working.
    auto chain = [&](const char* last, Transform* anchor, const Vector3& local, int length) {
        Transform* b = bone(last);
        if (!b || !anchor) return;
        Transform* target = child(*anchor, (std::string(last) + "Target").c_str(), local);
        auto* ik = b->gameObject().addComponent<IK>();
        ik->chainLength = length;
        ik->target = target;
    };
    // Equals the fork pivot's own height as buildVehicle() places it, so the difference below is 0
    // and the grips end up 0.1 above the pivot, level with the crossbar. At 0.3 to either side
    // they stay inside its half width of 0.35.
    const float barLocalY = barHeight - 0.1f;
    // Grips swept back toward the rider, within the arms' reach.
    chain("LeftHand", bars, {-0.3f, barLocalY - bars->localPosition().y + 0.1f, -0.25f}, 2);
    chain("RightHand", bars, {0.3f, barLocalY - bars->localPosition().y + 0.1f, -0.25f}, 2);
    // The feet rest 0.3 above the bike's origin; with the seat at z -0.25 the added 0.25 brings
    // them to z 0, midway between the wheels.
    chain("LeftFoot", &bike.transform(), {-0.2f, 0.3f, seat.z + 0.25f}, 2);
    chain("RightFoot", &bike.transform(), {0.2f, 0.3f, seat.z + 0.25f}, 2);
    // The upper body follows a lean target the rider's lean and wheelie input move.
    if (Transform* spine = bone("Spine2")) {
        // Taken from where the spine is now, in the rider's space, and moved 0.05 forward. The
        // hips must already be tilted at this point, or the target would start at the height and
        // depth of an upright back.
        Transform* lean = child(r, "HipLeanTarget", r.inverseTransformPoint(spine->position()) + Vector3{0, 0, 0.05f});
        lean->gameObject().addComponent<PlayerLeaning>();
        auto* ik = spine->gameObject().addComponent<IK>();
        ik->chainLength = 2;
        ik->target = lean;
    }
    // The head on anything but the rider itself throws the rider off.
    if (Transform* head = bone("Head")) head->gameObject().addComponent<TriggerToCollider>();
    return rider;
}

GameObject* KelotokScene::buildVehicle(Kind kind, const Vector3& position) {
    const Spec s = specOf(kind);
    GameObject* bike = GameObject::create(s.name);
    bike->setTag("Motor");
    Transform& t = bike->transform();
    t.setPosition(position);
    auto* body = bike->addComponent<Rigidbody>();
    body->body().setMass(s.mass);
    body->body().setDrag(0.05f);  // rolling losses: the wheels alone keep a coasting bike going
    // The origin lies midway between the axles, so the wheels go at plus and minus half: for a
    // 1.45 wheelbase, z -0.725 and 0.725.
    const float half = s.wheelBase / 2;
    auto* frame = bike->addComponent<BoxCollider>();
    // The box is kept clear of the ground so that the wheels carry the bike. For the Motocross it
    // is centred at 0.36 + 0.3 = 0.66 and is 0.35 high, so its underside is at 0.485; its length
    // is 1.16.
    frame->setSize({0.3f, 0.35f, s.wheelBase * 0.8f});
    frame->setCenter({0, s.wheelRadius + 0.3f, 0});
    // Sits a little below the axles, at 0.288 for a 0.36 wheel.
    Transform* cog = child(t, "cog", {0, s.wheelRadius * 0.8f, 0});

    auto* c = bike->addComponent<RB_Controller>();
    c->firstGearTorque = s.firstGear;
    c->topGearTorque = s.topGear;
    c->maxSpeed = s.maxSpeed;
    c->numGears = s.gears;
    c->isAutomatic = s.automatic;
    c->cog = cog;
    c->sound = AudioEngine::shared().createSource();
    c->sound->setClip(engineClip());
    c->sound->setLoop(true);
    c->sound->setVolume(0.2f);
    c->sound->play();
    // Index 0 is the rear wheel and index 1 the front. wheelColliders and wheels are filled in the
    // same pass, so an index means the same wheel in both; keep that order when adding to either.
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? -half : half;
        Transform* mount = child(t, i == 0 ? "RodaBelakangCollider" : "RodaDepanCollider", {0, s.wheelRadius + 0.1f, z});
        auto* wc = mount->gameObject().addComponent<WheelCollider>();
        // Without a wheel behind the component the settings are skipped, but the collider is still
        // listed below, so the two lists stay the same length.
        if (RaycastWheel* w = wc->wheel()) {
            w->setRadius(s.wheelRadius);
            w->setLayer(kBikeLayer);
            // Grippy tyres: a bike lying on its wheel rays slides to a stop instead of sailing off.
            w->setSidewaysFriction({0.2f, 1.0f, 0.5f, 1.0f, 1.5f});
        }
        c->wheelColliders.push_back(wc);
        Transform* mesh = child(t, i == 0 ? "RodaBelakang" : "RodaDepan", {0, s.wheelRadius, z});
        // The cylinder's axis is its y, so turning it 90 degrees about z lays it along the axle.
        // Twice the radius on x and z makes the drawn tyre as large as the physical one.
        look(*mesh, "Ban", MeshPrimitives::cylinder(), {}, {s.wheelRadius * 2, 0.06f, s.wheelRadius * 2},
             {0.08f, 0.08f, 0.08f, 1}, Quaternion::euler(0, 0, 90));
        c->wheels.push_back(mesh);
    }
    look(t, "Bodi", MeshPrimitives::cube(), {0, s.wheelRadius + 0.3f, 0}, {0.3f, 0.3f, s.wheelBase * 0.75f}, s.paint);
    look(t, "Jok", MeshPrimitives::cube(), {0, s.seatHeight - 0.05f, -0.2f}, {0.26f, 0.08f, 0.5f}, {0.1f, 0.1f, 0.1f, 1});
    // buildRider() looks this object up by its name. Motocross numbers: pivot at y 1.1, crossbar
    // 0.1 higher at the bar height of 1.2, and the post reaching down from 1.15 to 0.35, about the
    // height of the axle.
    Transform* fork = child(t, "Garpu", {0, s.barHeight - 0.1f, half - 0.15f});
    c->forkPivot = fork;
    look(*fork, "Stang", MeshPrimitives::cube(), {0, 0.1f, -0.2f}, {0.7f, 0.04f, 0.04f}, {0.7f, 0.7f, 0.72f, 1});
    look(*fork, "Tiang", MeshPrimitives::cube(), {0, -0.35f, 0.05f}, {0.06f, 0.8f, 0.06f}, {0.7f, 0.7f, 0.72f, 1});

    bike->addComponent<Input_Manager>();
    // No nitrousSFX is set here, so these bikes boost without a sound. The flame is visible when
    // created and NitrousBase::start() hides it.
    auto* nitro = bike->addComponent<NitrousManager>();
    GameObject* flame = look(t, "ApiNitro", MeshPrimitives::sphere(), {0, s.wheelRadius + 0.2f, -half - 0.3f},
                             {0.2f, 0.2f, 0.45f}, {0.2f, 0.5f, 1, 1});
    nitro->vfx = flame;
    auto* crash = bike->addComponent<CrashController>();
    // Must equal the tag that build() puts on the trigger box ahead of the wall.
    crash->crashTag = {kCrashTag};
    bike->addComponent<AutoLeveling>();
    bike->addComponent<GroundAngle>();
    auto* skid = bike->addComponent<SkidManager>();
    // A factory, not an object: each call creates a fresh trail whose marks last 30 seconds.
    skid->skidTrail = [] {
        GameObject* go = GameObject::create("JejakBan");
        auto* trail = go->addComponent<TrailRenderer>();
        trail->time = 30;
        trail->startWidth = trail->endWidth = 0.12f;
        return go;
    };
    skid->smokeTemplate = [] {
        GameObject* go = GameObject::create("AsapBan");
        auto* ps = go->addComponent<ParticleSystem>();
        ps->main.startLifetime = MinMaxCurve(1.2f);
        ps->main.startSpeed = MinMaxCurve(0.6f);
        ps->main.startSize = MinMaxCurve(0.35f);
        ps->main.startColor = MinMaxGradient(Color{0.8f, 0.8f, 0.8f, 0.5f});
        // World space leaves the puffs where they were released instead of dragging them along
        // with the bike. Emission starts switched off, so a new smoke object shows nothing until
        // it is enabled.
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        ps->emission.enabled = false;
        return go;
    };
    if (kind == Kind::Bicycle) {
        auto* pedals = bike->addComponent<PedalManager>();
        Transform* crank = child(t, "Engkol", {0, s.wheelRadius, 0});
        look(*crank, "Lengan", MeshPrimitives::cube(), {}, {0.04f, 0.34f, 0.04f}, {0.6f, 0.6f, 0.6f, 1});
        pedals->pedalRotationOBJ = crank;
        // One sign drives both offsets, which puts the pedals at opposite ends of the arm: the
        // left at (-0.12, -0.17) and the right at (0.12, 0.17), where 0.17 is half the arm's
        // length of 0.34.
        for (float side : {-1.0f, 1.0f}) {
            Transform* pedal = child(*crank, side < 0 ? "PedalKiri" : "PedalKanan", {0.12f * side, 0.17f * side, 0});
            look(*pedal, "Injakan", MeshPrimitives::cube(), {}, {0.1f, 0.02f, 0.08f}, {0.2f, 0.2f, 0.2f, 1});
            pedals->pedals.push_back(pedal);
        }
    }
    // Runs before the rider is added, because the pass covers every child and would otherwise put
    // the rider's parts on the bike's layer and undo the separation of the two.
    setLayerDeep(t, kBikeLayer);
    buildRider(*bike, {0, s.seatHeight + 0.05f, -0.25f}, s.barHeight);
    return bike;
}

void KelotokScene::build() {
    PhysicsWorld& world = Physics::world();
    // The rider sits inside the bike's shape, so contacts between the two layers would push them
    // apart all the time.
    world.setLayerCollision(kBikeLayer, kRiderLayer, false);
    RideTestContent::buildGround();
    // Tilted to climb toward +z: the top surface rises from about y 0.15 at the near end to about
    // 2.64 at the far end.
    block("Ramp", {6, 0.4f, 12}, {-20, 1.2f, 30}, Quaternion::euler(-12, 0, 0), {0.55f, 0.5f, 0.45f, 1});
    block("Tembok", {40, 4, 1}, {0, 2, 60}, Quaternion::identity(), {0.75f, 0.3f, 0.25f, 1});
    GameObject* trigger = GameObject::create("PemicuTabrak");
    // Only this box carries the crash tag; the wall merely has the same word as its name. The box
    // spans z 49.5 to 50.5 across the wall's full 40 width, so a bike meets it 9 units before the
    // wall's face at 59.5.
    trigger->setTag(kCrashTag);
    trigger->transform().setPosition({0, 1.5f, 50});
    auto* box = trigger->addComponent<BoxCollider>();
    box->setSize({40, 3, 1});
    box->setTrigger(true);

    GameObject* sun = GameObject::create("Matahari");
    sun->transform().setRotation(Quaternion::euler(50, -30, 0));
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation({0, 4, -8}, Quaternion::euler(15, 0, 0));
    cam->addComponent<Camera>();
    auto* follow = cam->addComponent<ThirdPersonCamera>();

    // The order here is the one select's fields use below, and index 0 is also the camera's first
    // target. The vehicles stand 3 apart along x, all facing the wall.
    GameObject* vehicles[4] = {
        buildVehicle(Kind::Motocross, {-4.5f, 0.2f, 0}),
        buildVehicle(Kind::Moped, {-1.5f, 0.2f, 0}),
        buildVehicle(Kind::Chopper, {1.5f, 0.2f, 0}),
        buildVehicle(Kind::Bicycle, {4.5f, 0.2f, 0}),
    };

    // Buttons need an event system to receive clicks, but one that already exists is kept instead
    // of adding a second.
    if (!EventSystem::current()) GameObject::create("EventSystem")->addComponent<EventSystem>();
    RectTransform* root = RectTransform::create("KelotokUI");
    auto* canvas = root->gameObject().addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(20);
    auto* scaler = root->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    scaler->setMatchWidthOrHeight(0.5f);
    root->gameObject().addComponent<GraphicRaycaster>();

    GameObject* shortcuts = GameObject::create("KeyBoardShortCuts");
    // Created before the button, because the click handler captures this pointer.
    auto* keys = shortcuts->addComponent<KeyBoardShortCuts>();
    Button* reset = button(root->transform(), "Reset", {0.42f, 0.04f}, {0.58f, 0.12f}, "Reset", {0.85f, 0.25f, 0.3f, 1},
                           [keys] { keys->ResetMotor(); });
    keys->TombolReset = &reset->gameObject();
    // Hidden to match lastCrashState, which starts false: KeyBoardShortCuts::update() touches the
    // button only when the crash state changes, so a button left visible would stay until the
    // first crash and reset.
    reset->gameObject().setActive(false);

    auto* speedo = root->gameObject().addComponent<Speedometer>();
    speedo->mph = label(root->transform(), "Kecepatan", {0.78f, 0.12f}, {0.98f, 0.2f}, "0 Mph", 48);
    speedo->gear = label(root->transform(), "Gigi", {0.78f, 0.05f}, {0.98f, 0.12f}, "Gear 1", 36);
    RectTransform* nitroArea = area(root->transform(), "Nitro", {0.02f, 0.05f}, {0.3f, 0.12f});
    auto* nitroUi = nitroArea->gameObject().addComponent<NitrousUI>();
    nitroUi->inTestScene = true;
    nitroUi->tankNo = label(nitroArea->transform(), "Tabung", {0, 0}, {0.2f, 1}, "3x", 36);
    RectTransform* track = area(nitroArea->transform(), "Slider", {0.25f, 0.3f}, {1, 0.7f});
    track->gameObject().addComponent<Image>()->setColor({0.25f, 0.28f, 0.33f, 1});
    auto* slider = track->gameObject().addComponent<Slider>();
    // Both x anchors are 0, so the fill starts with no width and shows nothing until the slider
    // has a value.
    RectTransform* fill = area(track->transform(), "Fill", {0, 0}, {0, 1});
    fill->gameObject().addComponent<Image>()->setColor({0.2f, 0.6f, 1, 1});
    slider->setFillRect(fill);
    nitroUi->slider = slider;

    RectTransform* chooser = area(root->transform(), "PilihKendaraan", {0.1f, 0.8f}, {0.9f, 0.95f});
    auto* select = chooser->gameObject().addComponent<VehicleSelect>();
    select->motocross = vehicles[0];
    select->moped = vehicles[1];
    select->chopper = vehicles[2];
    select->bicycle = vehicles[3];
    select->cameraScript = follow;
    select->shortCutScript = keys;
    select->canvas = &root->gameObject();
    select->speedo = speedo;
    select->nitrousUI = nitroUi;
    // The click handlers hold this reference rather than the raw pointer, so a click after the
    // chooser is gone does nothing.
    Ref<VehicleSelect> chooserRef(select);
    const char* names[4] = {"Motocross", "Moped", "Chopper", "Sepeda"};
    // The entries must follow the same order as names, since one index picks both the caption and
    // the method.
    void (VehicleSelect::*ops[4])() = {&VehicleSelect::SelectMotocross, &VehicleSelect::SelectMoped,
                                       &VehicleSelect::SelectChopper, &VehicleSelect::SelectBicycle};
    for (int i = 0; i < 4; ++i) {
        auto op = ops[i];
        // Each button gets a quarter of the bar less 0.01 at either side: the second runs from
        // 0.26 to 0.49 and the third starts at 0.51.
        const float x = 0.25f * static_cast<float>(i);
        button(chooser->transform(), names[i], {x + 0.01f, 0}, {x + 0.24f, 1}, names[i], {0.2f, 0.45f, 0.8f, 1},
               [chooserRef, op] {
                   if (VehicleSelect* v = chooserRef.get()) (v->*op)();
               });
    }
    follow->lookAt = &vehicles[0]->transform();

    auto* reporter = GameObject::create("KelotokReporter")->addComponent<KelotokReporter>();
    reporter->speedo = speedo;
    reporter->nitrous = nitroUi;
    Log::info("[Kelotok] test scene built: 4 vehicles");
}

void KelotokReporter::update() {
    const Speedometer* s = speedo.get();
    const RB_ControllerBase* c = s ? s->controller.get() : nullptr;
    // Silent while the speedometer has no controller, that is, no vehicle to report on.
    if (!c) return;
    // Compares with the last frame, so a crash is logged once when it begins. It stands before the
    // time check below, otherwise a short crash between two lines could go unreported.
    if (c->isCrashed && !wasCrashed_) Log::info("[Kelotok] crash: " + c->gameObject().name());
    wasCrashed_ = c->isCrashed;
    if (Time::time() < nextLine_) return;
    // Counted from now, not from the previous deadline, so a long frame never causes a burst of
    // catch-up lines. Starting at 0, it lets the first line out as soon as there is a controller.
    nextLine_ = Time::time() + 1;
    const NitrousBase* n = nitrous ? nitrous->nitrousScript.get() : nullptr;
    // Holds the fallback text, which is overwritten only if the nitrous reference leads to a
    // component.
    char tanks[64] = "no nitrous";
    if (n) std::snprintf(tanks, sizeof tanks, "nitrous %dx %.2f s", n->numberOfTanks, n->timeToEmptyTank);
    const Vector3 at = c->transform().position();
    char where[64];
    std::snprintf(where, sizeof where, " | at %.1f %.1f %.1f", at.x, at.y, at.z);
    Log::info("[Kelotok] " + Speedometer::speedText(*c) + " | " + Speedometer::gearText(*c) + " | " + tanks +
              (c->isCrashed ? " | crashed" : "") + where);
}

}  // namespace zup::Kelotok
