#pragma once
// The lobby's canvases and UI ray casters switched off while a room (the dyno,
// the photo studio) takes the screen, and exactly those switched back on.

#include <vector>

#include "platform/core/Object.h"

namespace zup {
class Canvas;
class GameObject;
class GraphicRaycaster;
}  // namespace zup

namespace zup::game {

class UiLobiMati {
public:
    /// Switches off every enabled canvas and ray caster of the scene's other roots.
    void Sembunyikan(GameObject& kecuali);
    /// Switches back on what Sembunyikan switched off.
    void Tampilkan();
    bool Dimatikan(const Canvas* kanvas) const;

private:
    std::vector<Ref<Canvas>> _kanvasMati;
    std::vector<Ref<GraphicRaycaster>> _rayMati;
};

}  // namespace zup::game
