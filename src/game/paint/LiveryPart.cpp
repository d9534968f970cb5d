#include "game/paint/LiveryPart.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void LiveryPart::Siapkan() {
    if (siap_) return;
    siap_ = true;
    if (!meshRenderer) meshRenderer = gameObject().getComponent<MeshRenderer>();
    MeshRenderer* r = meshRenderer.get();
    if (!r || originalTexture || materialIndex < 0) return;
    const auto& bahan = r->sharedMaterials();
    if (static_cast<size_t>(materialIndex) < bahan.size() && bahan[static_cast<size_t>(materialIndex)])
        originalTexture = bahan[static_cast<size_t>(materialIndex)]->mainTexture();
}

}  // namespace zup::game
