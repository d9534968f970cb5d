/*
 * Ties a paint zone to one material slot of a renderer and edits that slot's property block.
 * Callers such as PaintFinishSelector call IsiRenderer first, then pass their change to UbahBlok.
 * TerapkanTeksturCat only edits a block handed to it, so its caller must write that block back.
 * DaftarkanJenis lets template nodes create parts, with BacaArgumen reading their settings.
 */
#include "game/paint/PaintablePart.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

void PaintablePart::awake() { IsiRenderer(); }

MeshRendererData* PaintablePart::renderer() const {
    Component* c = meshRenderer.get();
    return c ? dynamic_cast<MeshRendererData*>(c) : nullptr;
}

bool PaintablePart::IsiRenderer() {
    // A reference already set is kept; one that is empty or has no drawing data is looked up
    // again, MeshRenderer before SkinnedMeshRenderer.
    if (renderer()) return true;
    if (auto* r = getComponent<MeshRenderer>()) meshRenderer = static_cast<Component*>(r);
    else if (auto* s = getComponent<SkinnedMeshRenderer>()) meshRenderer = static_cast<Component*>(s);
    return renderer() != nullptr;
}

bool PaintablePart::UbahBlok(const std::function<void(MaterialPropertyBlock&)>& change) const {
    MeshRendererData* r = renderer();
    if (!r) return false;
    MaterialPropertyBlock pb;
    // Starting from the current block keeps what others put there: a finish change sets two floats
    // and leaves the zone's colour in place.
    r->getPropertyBlock(pb, materialIndex);
    change(pb);
    r->setPropertyBlock(pb, materialIndex);
    return true;
}

void PaintablePart::TerapkanTeksturCat(MaterialPropertyBlock* pb, bool adaCat, const Material* materialAsli) const {
    if (!CatSolidAktif || !pb || !catSolid) return;
    if (adaCat) {
        pb->setTexture(BASE_MAP, Texture2D::whiteTexture());
        pb->setTexture(MAIN_TEX, Texture2D::whiteTexture());
        return;
    }
    const Material* asli = materialAsli;
    // Holds the shared material alive while the plain pointer asli is in use.
    std::shared_ptr<Material> bersama;
    if (!asli) {
        if (const MeshRendererData* r = renderer()) {
            const auto& mats = r->sharedMaterials();
            // A slot outside the material list leaves asli null, and the block is then returned
            // unchanged.
            if (materialIndex >= 0 && materialIndex < static_cast<int>(mats.size())) bersama = mats[static_cast<size_t>(materialIndex)];
        }
        asli = bersama.get();
    }
    if (!asli) return;
    // The material's own textures come back through the block; the material stays as it is.
    for (const char* nama : {BASE_MAP, MAIN_TEX}) {
        if (!asli->hasProperty(nama)) continue;
        if (auto t = asli->getTexture(nama)) pb->setTexture(nama, t);
    }
}

bool PaintablePart::BacaArgumen(const std::string& argumen, PaintablePart& part) {
    // Splitting always yields at least one field, so bagian[0] exists even for an empty argument.
    std::vector<std::string> bagian;
    size_t awal = 0;
    while (true) {
        const size_t koma = argumen.find(',', awal);
        bagian.push_back(argumen.substr(awal, koma == std::string::npos ? std::string::npos : koma - awal));
        if (koma == std::string::npos) break;
        awal = koma + 1;
    }
    const auto zona = PaintTypeDariNama(bagian[0]);
    if (!zona) return false;
    // Results stay in locals until every field has been read, which is what leaves part untouched
    // on failure. After the zone the order is free: "Body,2,solid" and "Body,solid,2" both give
    // slot 2 with solid on, while "Body,-1" is refused.
    int slot = part.materialIndex;
    bool solid = part.catSolid;
    for (size_t i = 1; i < bagian.size(); ++i) {
        if (bagian[i] == "solid") {
            solid = true;
        } else if (auto n = NumberParse::parseInt32(bagian[i]); n && *n >= 0) {
            slot = static_cast<int>(*n);
        } else {
            return false;
        }
    }
    part.partType = *zona;
    part.materialIndex = slot;
    part.catSolid = solid;
    return true;
}

void PaintablePart::DaftarkanJenis() {
    SceneUi::registerComponent("PaintablePart", [](GameObject& go, const std::string& argumen) {
        // Reading into a scratch part first means a bad argument adds no component to the node.
        PaintablePart baca;
        if (!BacaArgumen(argumen, baca)) {
            Log::warning("[Cat] PaintablePart '" + argumen + "' tidak terbaca di " + go.name());
            return;
        }
        auto* p = go.addComponent<PaintablePart>();
        if (!p) return;
        p->partType = baca.partType;
        p->materialIndex = baca.materialIndex;
        p->catSolid = baca.catSolid;
        // If the node has no renderer yet this finds none, and a later IsiRenderer call tries
        // again.
        p->IsiRenderer();
    });
}

}  // namespace zup::game
