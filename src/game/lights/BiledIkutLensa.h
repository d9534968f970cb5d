#pragma once
// A second lens that looks exactly like the animated one: after every frame
// it copies the source renderer's overrides onto its own renderer.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class BiledIkutLensa final : public Behaviour {
public:
    Ref<MeshRenderer> sumber;
    Ref<MeshRenderer> _r;
    MaterialPropertyBlock _mpb;

    void lateUpdate() override;
};

}  // namespace zup::game
