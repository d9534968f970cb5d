/*
 * Small helpers that build scene objects from a mesh, a material, a position and a size, used for
 * structures made in code.
 */
#include "game/duel/StrukturMesh.h"

#include "platform/core/Core.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::struktur {

// Each call makes a new material; parts share one only when the caller passes the same pointer on.
std::shared_ptr<Material> bahan(Color warna, Color cahaya) {
    auto m = std::make_shared<Material>();
    m->setColor("_Color", warna);
    m->setColor("_EmissionColor", cahaya);
    return m;
}

GameObject* balok(Transform& induk, const std::string& nama, Vector3 pos, Vector3 ukuran, std::shared_ptr<Material> m,
                  std::shared_ptr<Mesh> mesh) {
    GameObject* g = GameObject::create(nama, &induk);
    // No mesh given means a cube. Position and scale are set locally, so they follow the parent.
    g->addComponent<MeshFilter>()->sharedMesh = mesh ? std::move(mesh) : MeshPrimitives::cube();
    g->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
    g->transform().setLocalPosition(pos);
    g->transform().setLocalScale(ukuran);
    return g;
}

}  // namespace zup::game::struktur
