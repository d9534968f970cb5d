#pragma once
// A developer overlay with memory figures and the frame rate, in a dark box at
// one corner of the screen; the toggle key shows or hides it. Scenes that want
// it place it; it builds its own overlay canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"

namespace zup {
class Text;
class UiTexture;
class RectTransform;
}  // namespace zup

namespace zup::game {

class MemoryOverlay : public Behaviour {
public:
    bool visible = true;
    /// 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    int corner = 1;
    int fontSize = 18;
    float bgAlpha = 0.6f;
    float refreshInterval = 1;
    KeyCode toggleKey = KeyCode::M;
    int dangerThresholdMB = 1800;
    int warningThresholdMB = 1400;

    /// Bytes the graphics driver holds for the game; unset counts as none.
    static inline std::function<std::int64_t()> bytesGrafis;

    void SetVisible(bool on) { visible = on; }
    void Toggle() { visible = !visible; }
    /// The text colour for an allocated figure in MB.
    Color WarnaUntuk(double allocatedMB) const;
    const std::string& teks() const { return _displayText; }
    Color warna() const { return _color; }
    /// Rebuilds the text from the figures now (the refresh does it every refreshInterval).
    void Segarkan();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void gambar();

    std::string _displayText;
    float _lastRefresh = -1e9f;
    float _fps = 0;
    float _fpsAccum = 0;
    int _fpsFrames = 0;
    Color _color{0, 1, 0, 1};
    std::shared_ptr<UiTexture> _bgTexture;
    Ref<GameObject> kanvas_;
    Ref<RectTransform> kotak_;
    Ref<Text> tulisan_;
};

}  // namespace zup::game
