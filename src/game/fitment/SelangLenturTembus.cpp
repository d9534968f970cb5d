/*
 * Makes the rest of a bike see-through while one object, the kept one, stays solid. Atur collects
 * the renderers around that object, saves their materials and gives them the shared ghost
 * material; Lepas puts the saved ones back. All state is static, so one kept object is active at a
 * time. Old materials must be restored before a new swap, or the ghost would be saved as an
 * original. Diumpetin answers from the saved list whether a collider or part is currently ghosted.
 */
#include "game/fitment/SelangLenturTembus.h"

#include "game/catalogue/MotorModManager.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/SelangLentur.h"
#include "game/fitment/TembusRenderer.h"
#include "game/paint/GaragePaintManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

bool SelangLenturTembus::adaDi(const Component* r) {
    if (!r) return false;
    for (const Asli& a : s_asli)
        if (a.r.get() == r) return true;
    return false;
}

void SelangLenturTembus::Lepas() {
    // A renderer without data is skipped. The materials can be moved out because the list is
    // cleared right after.
    for (Asli& a : s_asli)
        if (MeshRendererData* d = tembus::Data(a.r.get())) d->setSharedMaterials(std::move(a.bahan));
    s_asli.clear();
    s_terpasang = false;
}

// Forgets everything without restoring any materials, unlike Lepas.
void SelangLenturTembus::Bersih() {
    s_asli.clear();
    s_radiator = nullptr;
    s_ghost = nullptr;
    s_terpasang = false;
}

std::shared_ptr<Material> SelangLenturTembus::Ghost() {
    // The ghost is kept after the first success. The paint manager's own material is preferred;
    // failing that, one is built with its colours, or with the defaults here.
    if (s_ghost) return s_ghost;
    Color warna{0.55f, 0.75f, 1, 0.1f}, pinggir{0.75f, 0.9f, 1, 0.45f};
    if (GaragePaintManager* toko = findObjectOfType<GaragePaintManager>(true)) {
        if (toko->ghostMaterial) return s_ghost = toko->ghostMaterial;
        warna = toko->warnaGhost;
        pinggir = toko->warnaPinggiranGhost;
    }
    // Looked up through the list of names, so a missing shader gives only this feature's warning.
    const Shader* shader = nullptr;
    // ZupGhostPart wins wherever it stands in the list; the other name counts only while nothing
    // has been found.
    for (const std::string& n : Shader::names())
        if (n == "ZupGhostPart" || (!shader && n == "ZUP/GhostPart")) shader = Shader::find(n);
    if (!shader) {
        // Warns once, but the failure is not remembered, so a later call tries again.
        if (!s_udahPeringatan) Log::warning(TEKS_TANPA_SHADER);
        s_udahPeringatan = true;
        return nullptr;
    }
    s_ghost = std::make_shared<Material>(shader);
    s_ghost->setName("ZUP_Ghost Fitment (runtime)");
    s_ghost->setColor(GhostColorID, warna);
    s_ghost->setColor(RimColorID, pinggir);
    return s_ghost;
}

GameObject* SelangLenturTembus::RadiatorDari(const FitmentPart* p) {
    if (!p) return nullptr;
    // For a control point the object to keep is badanTembus if set, else the nearest part at or
    // above the hose's parent, else that parent.
    if (const auto* t = p->gameObject().getComponent<SelangLenturTitik>()) {
        SelangLentur* s = t->selang.get();
        if (!s) return nullptr;
        if (GameObject* b = s->badanTembus.get()) return b;
        Transform* induk = s->transform().parent();
        if (!induk) return nullptr;
        if (auto* fp = induk->gameObject().getComponentInParent<FitmentPart>(true)) return &fp->gameObject();
        return &induk->gameObject();
    }
    // Any other part is kept itself, provided it has a hose on or below it.
    if (p->gameObject().getComponentInChildren<SelangLentur>(true)) return &const_cast<FitmentPart*>(p)->gameObject();
    return nullptr;
}

void SelangLenturTembus::Atur(FitmentManager* fm, GameObject* kept) {
    if (!kept) {
        Lepas();
        s_radiator = nullptr;
        return;
    }
    // Repeating the call for the same object changes nothing. If no ghost material was available,
    // s_terpasang stayed false and the swap is tried again.
    if (s_radiator.get() == kept && s_terpasang) return;
    Lepas();
    s_radiator = kept;
    const std::shared_ptr<Material> ghost = Ghost();
    if (!ghost) return;
    Transform* akar = nullptr;
    // Limits the effect to the bike that holds the object, or to its whole hierarchy when it has
    // no bike manager above it.
    if (auto* mm = kept->getComponentInParent<MotorModManager>(true)) akar = &mm->transform();
    else akar = &kept->transform().root();
    if (s_buffer.capacity() < KAPASITAS) s_buffer.reserve(KAPASITAS);
    s_buffer.clear();
    tembus::Kumpul(*akar, false, s_buffer);
    for (Component* r : s_buffer) {
        if (!tembus::Nyala(r)) continue;
        if (&r->transform() == &kept->transform() || r->transform().isChildOf(kept->transform())) continue;
        if (fm) {
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            // Renderers that fm reports through LagiDisorot are neither saved nor replaced.
            if (mr && fm->LagiDisorot(mr)) continue;
        }
        MeshRendererData* d = tembus::Data(r);
        if (d->sharedMaterials().empty()) continue;
        // Saved before the swap. The ghost list has the same length as the original, so a renderer
        // with three materials gets three ghosts.
        s_asli.push_back({Ref<Component>(r), d->sharedMaterials()});
        d->setSharedMaterials(std::vector<std::shared_ptr<Material>>(d->sharedMaterials().size(), ghost));
    }
    s_buffer.clear();
    s_terpasang = true;
}

// The collider's object is tested first. A part with its own renderer is then judged by that
// object alone, and one without by the first renderer found below it.
bool SelangLenturTembus::Diumpetin(const ColliderComponent* c, const FitmentPart* p) {
    if (!s_terpasang || s_asli.empty()) return false;
    auto punya = [](const GameObject& g) {
        for (size_t i = 0; i < g.componentCount(); ++i)
            if (adaDi(g.componentAt(i))) return true;
        return false;
    };
    if (c && punya(c->gameObject())) return true;
    if (!p) return false;
    const GameObject& g = p->gameObject();
    if (g.getComponent<MeshRenderer>() || g.getComponent<SkinnedMeshRenderer>()) return punya(g);
    if (auto* r = g.getComponentInChildren<MeshRenderer>(false)) return adaDi(r);
    return false;
}

}  // namespace zup::game
