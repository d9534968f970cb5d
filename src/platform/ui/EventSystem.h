#pragma once
// Routes pointers to the UI: every frame it reads touches (or the mouse when
// no finger is down) from Input, asks every raycaster for hits, and sends
// enter/exit, down/up, click, drag and scroll events per pointer id. Events
// can also be fed by hand (tests, scripts). It owns the selection.

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace zup {

class Input;

/// Whether a raycast first brings canvases up to date (layout, drawing order) or uses the last update.
enum class CanvasRefresh { Update, UseLast };

class EventSystem final : public Behaviour {
public:
    ~EventSystem() override;

    /// The most recently enabled event system, or null.
    static EventSystem* current();

    /// Where pointers are read from each update; null (the default) reads Input::shared().
    void setInput(Input* input) { input_ = input; }
    /// The input read each update.
    Input* input() const;
    /// Pixels a pointer must move before a drag begins.
    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

    /// @name Selection
    ///@{
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Sends deselect to the old and select to the new object; null clears.
    void setSelectedGameObject(GameObject* object);
    ///@}

    /// Every hit under the pointer's position, first the one on top. Updates canvases first.
    void raycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results,
                    CanvasRefresh refresh = CanvasRefresh::Update);
    /// The hits at a screen point.
    std::vector<RaycastResult> raycastAll(const Vector2& screen, CanvasRefresh refresh = CanvasRefresh::Update);
    /// True when the pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool isPointerOverGameObject(int pointerId = -1) const;
    /// The live data of a pointer, or null.
    const PointerEventData* pointerData(int pointerId) const;

    /// @name Feeding pointers by hand
    ///@{
    void pointerDown(int pointerId, const Vector2& position, PointerButton button = PointerButton::Left);
    /// Moves a pointer: enter/exit and drags.
    void pointerMove(int pointerId, const Vector2& position);
    /// Releases a pointer: up, click, drop, end drag; fingers are forgotten after.
    void pointerUp(int pointerId, const Vector2& position);
    /// Wheel movement over a point (the mouse pointer).
    void scroll(const Vector2& position, const Vector2& delta);
    ///@}

    /// Screen point of the centre of the UI object at a path ("Canvas/Menu/Btn Play"),
    /// for scripted taps; none when the object is missing, inactive or not on a canvas.
    static std::optional<Vector2> screenPointOf(std::string_view path);

    void onEnable() override;
    void onDisable() override;
    /// Reads the input of this frame and routes it.
    void update() override;

private:
    PointerEventData& pointer(int id, bool& created);
    void raycastInto(PointerEventData& p);
    void processPress(PointerEventData& p, bool pressed, bool released);
    void processMove(PointerEventData& p);
    void processDrag(PointerEventData& p);
    void handleEnterExit(PointerEventData& p, GameObject* target);
    void processTouches();
    void processMouse();
    void releaseAll();

    Input* input_ = nullptr;
    int dragThreshold_ = 10;
    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
    bool mouseActive_ = false;
    Vector2 lastTouchPosition_{-1, -1};
    bool canvasesFresh_ = false;
};

}  // namespace zup
