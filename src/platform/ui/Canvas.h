#pragma once
// A surface of UI. Root canvases in screen space cover the screen (in pixels
// divided by the scale factor) and are placed by the canvas itself; world
// canvases are placed like any object. Nested canvases draw inside their
// root unless they override sorting.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace zup {

class Graphic;
class RectTransform;
class UiCamera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { renderMode_ = mode; }
    /// Own order when root or overriding, else the root's.
    int sortingOrder() const;
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    /// A world canvas drawn after the other world canvases without testing the scene's depth
    /// (markers seen through walls); the root's setting holds for nested canvases.
    bool drawsOverScene() const { return drawsOverScene_; }
    void setDrawsOverScene(bool on) { drawsOverScene_ = on; }
    void setOverrideSorting(bool on);
    /// The camera of camera and world canvases (the root's for nested ones); null for overlay.
    const UiCamera* worldCamera() const;
    void setWorldCamera(const UiCamera* camera) { camera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { planeDistance_ = d; }
    /// Screen pixels per canvas unit (the root's for nested canvases).
    float scaleFactor() const;
    /// Values not above zero are refused.
    void setScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : referencePixelsPerUnit_; }

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The outermost enabled canvas above (itself when root).
    Canvas* rootCanvas() const;
    /// The mode that applies: a camera canvas without a camera acts as overlay.
    RenderMode effectiveRenderMode() const;
    /// Order of this root canvas among overlay roots as last drawn (later is on top).
    int renderOrder() const { return renderOrder_; }

    /// Graphics of this canvas (not of nested ones) in drawing order, as of the last update.
    const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }

    /// Enabled canvases in creation order.
    static std::vector<Canvas*> all();
    /// The object's first enabled canvas, or null.
    static Canvas* enabledOn(const GameObject& go);
    /// Sizes root canvases to the screen, lays out, orders graphics; runs each
    /// frame before drawing, and may be called at any time.
    static void forceUpdateCanvases();
    /// What a draw calls: the same, unless the frame's own pass after late update already ran
    /// (only drawing follows it), so a frame lays out once for its picture.
    static void updateCanvasesForDrawing();
    /// Raised at the end of forceUpdateCanvases (drawing hooks in here).
    static Event<>& willRenderCanvases();

    /// @name Lifecycle: keeps the canvas list and the per-frame update hook
    void onEnable() override;
    void onDisable() override;

private:
    void placeRoot();
    void collect(RectTransform& node, Canvas& owner, int& depth);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool drawsOverScene_ = false;
    const UiCamera* camera_ = nullptr;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int renderOrder_ = 0;
    std::vector<Ref<Graphic>> graphics_;
    // What the graphics were collected at, as a root (a copy collects afresh).
    uint64_t collectedStructure_ = 0, collectedActivation_ = 0;
    bool collected_ = false;
};

}  // namespace zup
