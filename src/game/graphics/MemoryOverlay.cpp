/*
 * Shows frame rate and memory figures in a coloured text box in one corner of the screen. awake
 * builds the canvas, box and text; update then handles the toggle key, counts frames and calls
 * Segarkan at the refresh interval to rebuild the text and its colour. gambar runs on each visible
 * frame and fits the box to that cached text.
 */
#include "game/graphics/MemoryOverlay.h"

#include <algorithm>

#include "game/graphics/SimulasiHP.h"
#include "platform/core/Memori.h"
#include "platform/input/Input.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr double kMB = 1048576.0;
constexpr float kJarak = 10;  // from the screen's edges
constexpr float kTepi = 10;   // inner margin of the box

// The invariant culture keeps the decimal sign the same whatever the device's language.
std::string fmt(std::string_view pola, auto&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(args)>(args)...);
}

}  // namespace

Color MemoryOverlay::WarnaUntuk(double allocatedMB) const {
    // The higher limit is tested first, and both are inclusive: a value exactly at a threshold
    // already takes its colour.
    if (allocatedMB >= dangerThresholdMB) return Color{1, 0, 0, 1};
    if (allocatedMB >= warningThresholdMB) return Color{1, 0.92156863f, 0.015686275f, 1};
    return Color{0, 1, 0, 1};
}

void MemoryOverlay::awake() {
    // Its own overlay canvas in screen pixels, over every other canvas.
    GameObject* go = GameObject::create("MemoryOverlay (kanvas)", &transform());
    Canvas* c = go->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(32000);
    kanvas_ = go;

    RectTransform* kotak = RectTransform::create("Kotak", &go->transform());
    // A single pixel stretched over the box. Opacity is fixed here, with the half added for
    // rounding: 0.5 becomes 128. Changing bgAlpha later does not alter the texture.
    _bgTexture = UiTexture::create(1, 1, {0, 0, 0, static_cast<uint8_t>(std::clamp(bgAlpha, 0.0f, 1.0f) * 255.0f + 0.5f)},
                                   "MemoryOverlay.bg");
    RawImage* latar = kotak->gameObject().addComponent<RawImage>();
    latar->setTexture(_bgTexture);
    // Neither the box nor the text takes touches, so controls beneath them stay usable.
    latar->setRaycastTarget(false);
    kotak_ = kotak;

    RectTransform* rt = RectTransform::create("Teks", &kotak->transform());
    rt->stretchToParent();
    // The style's margin plus half the box's own 20 px on each side.
    rt->setOffsetMin(Vector2(kTepi + 10, kTepi + 10));
    rt->setOffsetMax(Vector2(-kTepi - 10, -kTepi - 10));
    Text* t = rt->gameObject().addComponent<Text>();
    t->setFontSize(static_cast<float>(fontSize));
    t->setRichText(true);
    t->setAlignment(TextAlignment::TopLeft);
    t->setRaycastTarget(false);
    t->setColor(Color::white());
    tulisan_ = t;
}

void MemoryOverlay::onDestroy() {
    _bgTexture.reset();
    if (GameObject* go = kanvas_.get()) destroy(go);
}

void MemoryOverlay::Segarkan() {
    const double allocated = static_cast<double>(Memori::heapTerpakai()) / kMB;
    const double reserved = static_cast<double>(Memori::heapDipesan()) / kMB;
    const double heap = static_cast<double>(Memori::heapTerpakai()) / kMB;
    const double grafis = bytesGrafis ? static_cast<double>(bytesGrafis()) / kMB : 0.0;
    const int ram = SimulasiHP::RamMB();
    // A RAM figure of zero or less gives 0% instead of a division by zero. For example, 512 MB of
    // 4096 MB is 12.5%.
    const double pakai = ram > 0 ? allocated / ram * 100.0 : 0.0;
    _color = WarnaUntuk(allocated);
    _displayText = "<b>MEMORY MONITOR</b>\n" + fmt("FPS: <b>{0:0.0}</b>\n", _fps) + "────────────\n" +
                   fmt("Allocated: <b>{0:0} MB</b>\n", allocated) + fmt("Reserved : {0:0} MB\n", reserved) +
                   fmt("GC Heap  : {0:0} MB\n", heap) + fmt("Graphics : {0:0} MB\n", grafis) + "────────────\n" +
                   fmt("Device RAM: {0} MB\n", ram) + fmt("Usage %  : <b>{0:0.0}%</b>", pakai);
}

void MemoryOverlay::update() {
    if (Input::shared().getKeyDown(toggleKey)) visible = !visible;
    // Only the child canvas is switched off. This component's own object stays active, so update
    // still sees the key that brings the overlay back.
    if (GameObject* k = kanvas_.get()) k->setActive(visible);
    if (!visible) return;
    const float dt = Time::unscaledDeltaTime();
    _fpsAccum += dt;
    ++_fpsFrames;
    // The rate is an average over at least one second: 31 frames in 1.03 s give 30.1. Hidden
    // frames are not counted, as the method has returned by then.
    if (_fpsAccum >= 1.0f) {
        _fps = static_cast<float>(_fpsFrames) / _fpsAccum;
        _fpsAccum = 0;
        _fpsFrames = 0;
    }
    const float now = Time::unscaledTime();
    if (now - _lastRefresh >= refreshInterval) {
        _lastRefresh = now;
        Segarkan();
    }
    gambar();
}

void MemoryOverlay::gambar() {
    Text* t = tulisan_.get();
    RectTransform* kotak = kotak_.get();
    if (!t || !kotak) return;
    t->setText(_displayText);
    t->setColor(_color);
    t->setFontSize(static_cast<float>(fontSize));
    // The text's measured size (with its margin) plus 20.
    const Vector2 ukuran(t->preferredWidth() + 2 * kTepi + 20, t->preferredHeight() + 2 * kTepi + 20);
    // Corners run 0 top left, 1 top right, 2 bottom left, 3 bottom right; other values fall back
    // to top left.
    const bool kanan = corner == 1 || corner == 3;
    const bool bawah = corner == 2 || corner == 3;
    const Vector2 sudut(kanan ? 1.0f : 0.0f, bawah ? 0.0f : 1.0f);
    kotak->setAnchors(sudut, sudut);
    // The pivot equals the anchor, so the box grows inwards from its corner as the text gets
    // longer, and the signs below push it away from the edges.
    kotak->setPivot(sudut);
    kotak->setSizeDelta(ukuran);
    kotak->setAnchoredPosition(Vector2(kanan ? -kJarak : kJarak, bawah ? kJarak : -kJarak));
}

}  // namespace zup::game
