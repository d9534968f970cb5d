/*
 * Treats everything fitted in one slot as a single item. AkarItem climbs from a piece to the
 * slot's object, KumpulkanAtas picks the pieces that must be moved to carry the whole item along,
 * and Pusat finds the middle of what those pieces show. No state is kept between calls; the
 * optional lewatiPilihSemua hook can exclude pieces.
 */
#include "game/fitment/FitmentItemUtuh.h"

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/FitmentSumber.h"
#include "game/fitment/KnalpotLintas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

GameObject* FitmentItemUtuh::AkarItem(const FitmentPart* p) {
    if (!p) return nullptr;
    Transform* akar = nullptr;
    // The slot is not needed, only the object handed back through the pointer, which stays null
    // when none is found.
    FitmentSumber::SlotDari(p->transform(), &akar);
    return akar ? &akar->gameObject() : nullptr;
}

void FitmentItemUtuh::KumpulkanAtas(GameObject* akar, const std::set<const FitmentPart*>& milikMotor,
                                    std::vector<FitmentPart*>& hasil) {
    // Old contents go first, so a null root leaves an empty list and not the previous item's
    // pieces.
    hasil.clear();
    if (!akar) return;
    const Transform* rootT = &akar->transform();
    for (FitmentPart* p : akar->getComponentsInChildren<FitmentPart>(true)) {
        if (!p) continue;
        if (!milikMotor.empty() && !milikMotor.count(p)) continue;
        if (lewatiPilihSemua && lewatiPilihSemua(*p)) continue;
        // The root is taken without looking at its parents, which lie outside this item.
        if (&p->transform() == rootT) {
            hasil.push_back(p);
            continue;
        }
        bool atas = true;
        // Take root > A > B > C with markers on A and C: C climbs past B, meets A and is left out.
        // A carries C along, so moving both would shift C twice.
        for (const Transform* t = p->transform().parent(); t; t = t->parent()) {
            if (t->gameObject().getComponent<FitmentPart>()) {
                atas = false;
                break;
            }
            // This test follows the marker test, so a root that is itself a piece excludes all
            // pieces below it.
            if (t == rootT) break;
        }
        if (atas) hasil.push_back(p);
    }
}

bool FitmentItemUtuh::Pusat(const std::vector<FitmentPart*>& bagian, Vector3& pusat) {
    pusat = Vector3{};
    bool ada = false;
    Bounds kotak;
    auto tambah = [&](const Bounds& b) {
        // The first box replaces the default one; merging with the default would pull its position
        // into the result.
        if (!ada) kotak = b;
        else kotak.encapsulate(b);
        ada = true;
    };
    // The result is the middle of one enclosing box, not an average: boxes spanning 0 to 1 and 3
    // to 7 on an axis give 3.5. Meshes met twice under nested pieces therefore change nothing.
    for (FitmentPart* p : bagian) {
        if (!p) continue;
        // Only mesh renderers count: particle, trail and line renderers are other kinds.
        for (MeshRenderer* r : p->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
            if (!r || !r->isRendering()) continue;
            // The filter's mesh: the drawing copy is only synced with the frame's rendering.
            const MeshFilter* f = r->gameObject().getComponent<MeshFilter>();
            const std::shared_ptr<Mesh> mesh = f && f->sharedMesh ? f->sharedMesh : r->mesh;
            if (!mesh) continue;
            tambah(transformBounds(mesh->bounds(), r->transform().localToWorldMatrix()));
        }
        for (SkinnedMeshRenderer* r : p->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false)) {
            if (!r || !r->isRendering()) continue;
            tambah(transformBounds(r->localBounds(), r->transform().localToWorldMatrix()));
        }
    }
    if (!ada) return false;
    pusat = kotak.center;
    return true;
}

std::string FitmentItemUtuh::NamaItem(const GameObject* akar) {
    return akar ? KnalpotLintas::NamaMotor(akar->name()) : std::string{};
}

}  // namespace zup::game
