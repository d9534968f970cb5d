#pragma once
// Marks a renderer that shows one livery slot's picture. Apart from the seat,
// such renderers are extra layers shown only while their slot is on.
#include <memory>

#include "game/paint/LiveryType.h"
#include "platform/core/Component.h"

namespace zup {
class MeshRenderer;
class Texture;
}  // namespace zup

namespace zup::game {

class LiveryPart : public Behaviour {
public:
    LiveryType type = LiveryType::Body_Halus;
    int materialIndex = 0;
    /// The renderer on the same object.
    Ref<MeshRenderer> meshRenderer;
    /// The main texture of the renderer's shared material at materialIndex, taken at
    /// creation; what the slot shows without a picture of its own (may be none).
    std::shared_ptr<Texture> originalTexture;

    void awake() override { Siapkan(); }
    /// Takes the renderer and the original texture once (also before the object wakes).
    void Siapkan();
    /// Shows a picture on the slot's material (the renderer's own copy): an earlier loaded or
    /// received picture is let go unless it is the original or nameless (a shared asset), and
    /// the colour turns white so the picture reads as it is. Nothing without renderer or picture.
    void TerapkanGambar(const std::shared_ptr<Texture>& tex);

private:
    bool siap_ = false;
};

}  // namespace zup::game
