#pragma once
// Marks a renderer (or one material slot of it) as a paint zone. Paint goes only
// into the renderer's property block of that slot, read, changed and written
// back; the shared material is never touched.
//
// Template nodes add it as "PaintablePart:<zone>[,<slot>][,solid]".
#include <functional>
#include <memory>
#include <string>

#include "game/paint/PaintType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Material;
class MaterialPropertyBlock;
class MeshRendererData;
}

namespace zup::game {

class PaintablePart : public Component {
public:
    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* METALLIC = "_Metallic";
    static constexpr const char* SMOOTHNESS = "_Smoothness";
    static constexpr const char* BASE_MAP = "_BaseMap";
    static constexpr const char* MAIN_TEX = "_MainTex";

    /// Switches the plain white base texture of solid zones on for the whole game.
    static inline bool CatSolidAktif = true;

    PaintType partType = PaintType::Body;
    /// The renderer's material slot that takes the paint.
    int materialIndex = 0;
    /// The renderer on the same object (MeshRenderer or SkinnedMeshRenderer).
    Ref<Component> meshRenderer;
    /// Solid paint: while the zone carries a colour its base textures are plain white.
    bool catSolid = false;

    void awake() override;

    /// The renderer's drawing data; null without one.
    MeshRendererData* renderer() const;
    /// Takes the renderer of its own object when none is set; true when it has one.
    bool IsiRenderer();

    /// Adjusts the base textures in pb, the block being prepared for this part's slot:
    /// white while the zone carries a colour, else the material's own textures.
    void TerapkanTeksturCat(MaterialPropertyBlock* pb, bool adaCat, const Material* materialAsli) const;

    /// Reads the slot's block, lets change edit it, writes it back; false without a renderer.
    bool UbahBlok(const std::function<void(MaterialPropertyBlock&)>& change) const;

    /// Reads the argument of a template node's "PaintablePart:<zone>[,<slot>][,solid]"; false
    /// (part unchanged) when the zone or slot does not read.
    static bool BacaArgumen(const std::string& argumen, PaintablePart& part);
    /// Teaches template nodes and scene files the kind "PaintablePart".
    static void DaftarkanJenis();

};

}  // namespace zup::game
