/*
 * Keeps a list of switched-off mesh colliders for each body, keyed by the body's instance id.
 * SebelumDinamis fills the list and SesudahKinematic empties it, so the two calls belong around
 * the time a body is dynamic.
 */
#include "game/catalogue/ColliderPartAman.h"

#include <map>
#include <vector>

#include "game/ride/RideBody.h"
#include "platform/core/Core.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game {
namespace {

std::map<int, std::vector<Ref<MeshCollider>>>& catatan() {
    static std::map<int, std::vector<Ref<MeshCollider>>> c;
    return c;
}

bool adalahBadan(const GameObject& go) { return go.getComponent<Rigidbody>() || go.getComponent<RideBody>(); }

// The walk starts at the object itself, so a collider on the body's own object counts, while one
// under a nested body belongs to that nested body.
GameObject* badanTerdekat(GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (adalahBadan(t->gameObject())) return &t->gameObject();
    return nullptr;
}

}  // namespace

void ColliderPartAman::SebelumDinamis(Component* body) {
    if (!Aktif || !body) return;
    GameObject& pemilik = body->gameObject();
    auto& daftar = catatan()[body->instanceId()];
    for (MeshCollider* mc : pemilik.getComponentsInChildren<MeshCollider>(true)) {
        // Colliders already off are not recorded, so restoring leaves them off and a repeated call
        // adds no duplicates.
        if (!mc->enabled() || mc->convex()) continue;
        if (badanTerdekat(mc->gameObject()) != &pemilik) continue;
        mc->setEnabled(false);
        daftar.emplace_back(mc);
    }
}

void ColliderPartAman::SesudahKinematic(Component* body) {
    if (!body) return;
    auto it = catatan().find(body->instanceId());
    if (it == catatan().end()) return;
    for (auto& ref : it->second)
        if (MeshCollider* mc = ref.get()) mc->setEnabled(true);
    catatan().erase(it);
}

int ColliderPartAman::JumlahDimatikan(Component* body) {
    if (!body) return 0;
    auto it = catatan().find(body->instanceId());
    return it == catatan().end() ? 0 : static_cast<int>(it->second.size());
}

void ColliderPartAman::Reset() {
    catatan().clear();
    Aktif = true;
}

}  // namespace zup::game
