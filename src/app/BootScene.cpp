/*
 * Builds a small scene in code, with a tagged camera, one light and two lit shapes. Registration
 * hands the scene manager a builder function, so the objects are made by that function and not by
 * the registration itself.
 */
#include "app/BootScene.h"

#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

// The header's extern declaration gives this const pointer external linkage; without that include
// the name would be private to this source file.
const char* const kBootScene = "Boot";

namespace {

void addShape(const char* name, std::shared_ptr<Mesh> mesh, const Color& colour, const Vector3& position,
              const Vector3& scale) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    go->transform().setLocalScale(scale);
    go->addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto material = std::make_shared<Material>("Lit");
    material->setColor("_BaseColor", colour);
    go->addComponent<MeshRenderer>()->setSharedMaterials({material});
}

void buildBoot(Scene) {
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    // The camera looks at the cube's own position, 0, 0.5, 0, so moving the cube means changing
    // the look-at point too.
    camera->transform().setPosition({0, 2.0f, -5.0f});
    camera->transform().lookAt(Vector3{0, 0.5f, 0});
    camera->addComponent<Camera>();

    GameObject* sun = GameObject::create("Directional Light");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();

    addShape("Ground", MeshPrimitives::plane(), Color{0.35f, 0.55f, 0.35f, 1}, {0, 0, 0}, {2, 1, 2});
    addShape("Cube", MeshPrimitives::cube(), Color{0.85f, 0.3f, 0.2f, 1}, {0, 0.5f, 0}, {1, 1, 1});
}

}  // namespace

void registerBootScene() {
    // The test makes a second call do nothing.
    if (!SceneManager::hasScene(kBootScene)) SceneManager::registerScene(kBootScene, buildBoot);
}

}  // namespace zup
