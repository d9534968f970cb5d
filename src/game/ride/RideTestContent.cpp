/*
 * Builds a rideable bike and a riding map from code. registerBikeTemplate hands buildBikeInto to
 * Resources as a template builder, and spawnBike instantiates that template, so test bikes share
 * one node tree. The map is a set of boxes made by scenery plus a WaypointCircuit.
 * setupRidingScene joins the two by placing a bike at the spawn pose that buildMap returns.
 */
#include "game/ride/RideTestContent.h"

#include <cmath>
#include <string_view>
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {

Transform* child(Transform& parent, const char* name, const Vector3& local) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(local);
    return &go->transform();
}

}  // namespace

// Nests the nodes so that each kind of motion has its own transform. WheelieTransform sits 0.7 m
// behind the root and LeanTransform steps 0.7 m forward again, so the model's origin stays at the
// root while a pitch turns about the rear wheel's mount, at z = -0.7.
void RideTestContent::buildBikeInto(GameObject& root) {
    auto* body = root.addComponent<RideBody>();
    body->settings.mass = 150;
    // Contacts cannot tip or spin the body; heading and tilt go on the child nodes instead. The
    // capsule's underside is 0.55 - 0.25 = 0.3 m above the root.
    body->settings.constraints = RigidbodyConstraints::FreezeRotation;
    // Clear of the ground at rest, so only the wheel rays carry the bike.
    body->addCollider(ColliderShape::capsule(0.25f, 1.6f, CapsuleAxis::Z, {0, 0.55f, 0}));

    Transform& t = root.transform();
    Transform* rotator = child(t, "Rotator", {});
    Transform* wheelie = child(*rotator, "WheelieTransform", {0, 0, -0.7f});
    Transform* lean = child(*wheelie, "LeanTransform", {0, 0, 0.7f});
    Transform* model = child(*lean, "BikeModel", {});
    Transform* frontMount = child(*model, "FrontWheelParent", {0, 0, 0.7f});
    Transform* rearMount = child(*model, "RearWheelParent", {0, 0, -0.7f});
    Transform* front = child(*frontMount, "FrontWheel", {});
    Transform* rear = child(*rearMount, "RearWheel", {});
    Transform* steering = child(*model, "BikeSteering", {0, 0.45f, 0.6f});

    auto* c = root.addComponent<RodalajuBikeController>();
    BikeReferences& r = c->bikeReferences;
    r.Rotator = rotator;
    r.WheelieTransform = wheelie;
    r.LeanTransform = lean;
    r.BikeModel = model;
    r.FrontWheelParent = frontMount;
    r.RearWheelParent = rearMount;
    r.FrontWheel = front;
    r.RearWheel = rear;
    r.BikeSteering = steering;
    r.BikeRb = body;
}

namespace {

GameObject* scenery(const char* name, const Vector3& size, const Vector3& position, const Quaternion& rotation) {
    GameObject* go = GameObject::create(name);
    go->transform().setPositionAndRotation(position, rotation);
    go->addComponent<BoxCollider>()->setSize(size);
    // Seen as a box of the same size, kept apart so the scale never reaches the collider.
    GameObject* look = GameObject::create("Tampilan", &go->transform());
    look->transform().setLocalScale(size);
    look->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    auto material = std::make_shared<Material>("Lit");
    material->setColor("_BaseColor", Color{0.42f, 0.45f, 0.42f, 1});
    if (std::string_view(name) == "Ground") {
        // Concrete slabs of 4 m over the 400 m tile.
        material->setColor("_BaseColor", Color{0.85f, 0.85f, 0.83f, 1});
        material->setTexture("_BaseMap", TextureAsset::load("Textures/Tanah"));
        // Fifty repeats over 400 m make one repeat 8 m, two slabs each way.
        material->setVector("_BaseMap_ST", Vector4{50, 50, 0, 0});
    }
    look->addComponent<MeshRenderer>()->setSharedMaterials({material});
    return go;
}

}  // namespace

void RideTestContent::registerBikeTemplate() {
    if (!Resources::hasTemplate(kBikeTemplate)) Resources::registerTemplate(kBikeTemplate, buildBikeInto);
}

RodalajuBikeController* RideTestContent::spawnBike(const Vector3& position, const Quaternion& rotation) {
    registerBikeTemplate();
    GameObject* tpl = Resources::loadTemplate(kBikeTemplate);
    if (!tpl) return nullptr;
    GameObject* bike = instantiate(*tpl, position, rotation);
    return bike ? bike->getComponent<RodalajuBikeController>() : nullptr;
}

// Tile centres run from -800 to 800 m; with half a tile beyond them the ground spans -1000 to
// 1000, the default extent in Map.
void RideTestContent::buildGround() {
    // Tiles rather than one huge box: ray hits on very large boxes lose precision.
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            scenery("Ground", {400, 1, 400}, {400.0f * i, -0.5f, 400.0f * j}, Quaternion::identity());
}

RideTestContent::Map RideTestContent::buildMap() {
    buildGround();
    // A ramp of 12 degrees rising along +z, east of the circuit.
    const float rampAngle = 12;
    // Half the length times sin 12 degrees is about 1.46 m, which puts the slab's low end at y 0.
    // Taking off half its thickness, 0.2 m, brings the upper face level with the ground there, so
    // a wheel meets no step.
    scenery("Ramp", {6, 0.4f, 14}, {110, 14 * 0.5f * std::sin(rampAngle * Mathf::Deg2Rad) - 0.2f, 0},
            Quaternion::euler(-rampAngle, 0, 0));
    // A banked curve: a quarter circle of tilted slabs, west of the circuit.
    for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) * 10.0f;
        const float rad = a * Mathf::Deg2Rad;
        const Vector3 centre{-100 + 30 * std::cos(rad), 1.5f, 30 * std::sin(rad)};
        // Slabs stand 10 degrees apart on a 30 m radius, about 5.2 m, and are 6 m long, so
        // neighbours overlap. The yaw of -a follows the arc and the roll of 20 degrees lifts the
        // outer edge.
        scenery("BankedCurve", {8, 0.4f, 6}, centre, Quaternion::euler(0, -a, 20));
    }
    GameObject* track = GameObject::create("Circuit");
    auto* circuit = track->addComponent<WaypointCircuit>();
    const int count = 16;
    const float radius = 60;
    for (int i = 0; i < count; ++i) {
        // Node 0 lies at (0, 0, -60) and node 4 at (60, 0, 0), so the lap leaves the spawn point
        // towards +x, matching the spawn yaw of 90 degrees.
        const float rad = static_cast<float>(i) / count * 2 * Mathf::PI;
        circuit->nodes.push_back({radius * std::sin(rad), 0, -radius * std::cos(rad)});
    }
    circuit->nodes.push_back(circuit->nodes.front());  // back to the start closes the lap
    Map map;
    map.circuit = circuit;
    map.spawnPosition = {0, 0.6f, -radius};
    map.spawnRotation = Quaternion::euler(0, 90, 0);  // along the circuit
    return map;
}

RodalajuBikeController* RideTestContent::setupRidingScene() {
    const Map map = buildMap();
    RodalajuBikeController* bike = spawnBike(map.spawnPosition, map.spawnRotation);
    // The tag goes on the spawned bike, not the template, so other bikes from spawnBike do not
    // pass as the player's. When the spawn fails the map stays built and null is returned.
    if (bike) bike->gameObject().setTag("PlayerMotor");
    return bike;
}

}  // namespace zup
