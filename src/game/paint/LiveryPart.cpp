/*
 * Finds a livery layer's renderer and original texture, and puts pictures on its material.
 * TerapkanGambar runs Siapkan first, so the original is looked up before a picture can replace it.
 */
#include "game/paint/LiveryPart.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void LiveryPart::Siapkan() {
    if (siap_) return;
    // Set before the lookups, so a first call that finds no renderer is not repeated by later
    // ones.
    siap_ = true;
    if (!meshRenderer) meshRenderer = gameObject().getComponent<MeshRenderer>();
    MeshRenderer* r = meshRenderer.get();
    if (!r || originalTexture || materialIndex < 0) return;
    const auto& bahan = r->sharedMaterials();
    if (static_cast<size_t>(materialIndex) < bahan.size() && bahan[static_cast<size_t>(materialIndex)])
        originalTexture = bahan[static_cast<size_t>(materialIndex)]->mainTexture();
}

void LiveryPart::TerapkanGambar(const std::shared_ptr<Texture>& tex) {
    Siapkan();
    MeshRenderer* r = meshRenderer.get();
    // The sign is tested before the cast, because -1 as size_t would be a huge index.
    if (!r || !tex || materialIndex < 0 || static_cast<size_t>(materialIndex) >= r->sharedMaterials().size()) return;
    auto m = r->material(materialIndex);
    if (!m) return;
    if (auto lama = m->mainTexture(); lama && lama != tex && lama != originalTexture && !lama->name().empty())
        m->setMainTexture(nullptr);
    m->setMainTexture(tex);
    if (m->hasProperty("_BaseMap")) m->setTexture("_BaseMap", tex);
    m->setColor(Color::white());
    if (m->hasProperty("_BaseColor")) m->setColor("_BaseColor", Color::white());
}

}  // namespace zup::game
