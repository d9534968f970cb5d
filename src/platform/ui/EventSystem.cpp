/*
 * Each update brings the canvases up to date once, then turns touches or mouse buttons into
 * pointerDown, pointerMove and pointerUp calls, the same entry points that callers use by hand.
 * Those find or create the pointer's record in pointers_, raycast to set its topmost hit, and then
 * run the press, move and drag steps, which rely on that hit being current. The record lives on
 * between calls, so a press in one frame can become a drag or click in a later one. Enabled
 * systems share one registry, whose last entry is the current system.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace zup {

namespace {
std::vector<EventSystem*>& systems() {
    return componentRegistry<EventSystem>();
}

constexpr float kDoubleClickSeconds = 0.3f;

// The engine's hit order: camera depth, then raycaster priorities, then
// sorting layer and order, depth within one root canvas, distance, index.
bool hitBefore(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.get();
    const BaseRaycaster* mb = b.module.get();
    // Camera depth and raycaster priorities can only differ between two raycasters; hits of the
    // same one, or hits without a module, are ordered by the fields further down.
    if (ma != mb && ma && mb) {
        const UiCamera* ca = ma->eventCamera();
        const UiCamera* cb = mb->eventCamera();
        if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
        if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is compared only when both hits share a root raycaster; otherwise the order falls
    // through to distance, where the nearer hit wins.
    if (a.depth != b.depth && ma && mb && ma->rootRaycaster() == mb->rootRaycaster()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Finds the nearest object that is a or b itself or an ancestor of both, by walking up from a and
// searching b's chain at each step. For Menu/A and Menu/B it gives Menu; for Menu/A and Menu it
// gives Menu itself. Null when either is null or they share no ancestor.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent()) {
        for (Transform* u = &b->transform(); u; u = u->parent()) {
            if (t == u) return &t->gameObject();
        }
    }
    return nullptr;
}

// Compares squared lengths to avoid a square root, and the limit is inclusive: with a threshold of
// 10, a move of (6, 8) gives 36 + 64 = 100 >= 100 and starts the drag.
bool shouldStartDrag(const Vector2& press, const Vector2& now, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    return (press - now).sqrMagnitude() >= threshold * threshold;
}
}  // namespace

// The registry holds raw pointers, so the entry has to go before the object does.
EventSystem::~EventSystem() { std::erase(systems(), this); }

Input* EventSystem::input() const { return input_ ? input_ : &Input::shared(); }

EventSystem* EventSystem::current() { return systems().empty() ? nullptr : systems().back(); }

void EventSystem::onEnable() {
    // Removing first keeps a single entry per system and moves a re-enabled one to the back, which
    // is where current() looks.
    std::erase(systems(), this);
    systems().push_back(this);
}

void EventSystem::onDisable() {
    // Drags and hovers are ended while this system is still registered, so handlers that run here
    // can still find it. The selection is left as it was.
    releaseAll();
    std::erase(systems(), this);
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    BaseEventData data;
    GameObject* old = selected_.get();
    // The new selection is stored before any event goes out, so an onDeselect handler already sees
    // it. If that handler selects something else, the nested call sends its own select event, and
    // the check below keeps this call from sending a stale one.
    selected_ = object;
    if (old) ExecuteEvents::execute<DeselectHandler>(old, data, &DeselectHandler::onDeselect);
    if (object && selected_.get() == object) ExecuteEvents::execute<SelectHandler>(object, data, &SelectHandler::onSelect);
}

void EventSystem::raycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results,
                             CanvasRefresh refresh) {
    results.clear();
    // Inside update() the flag is set, so many pointers share one canvas refresh; a call from
    // elsewhere refreshes for itself unless it asks for UseLast.
    if (refresh == CanvasRefresh::Update && !canvasesFresh_) Canvas::forceUpdateCanvases();
    // The loop runs over a copy, so a change to the list of raycasters during a raycast does not
    // disturb the iteration.
    const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::all();
    for (BaseRaycaster* r : raycasters) {
        if (r->isActiveAndEnabled()) r->raycast(pointer, results);
    }
    // A stable sort keeps hits that compare equal in the order the raycasters delivered them.
    std::stable_sort(results.begin(), results.end(), hitBefore);
}

std::vector<RaycastResult> EventSystem::raycastAll(const Vector2& screen, CanvasRefresh refresh) {
    PointerEventData p;
    p.position = screen;
    std::vector<RaycastResult> out;
    raycastAll(p, out, refresh);
    return out;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    // A pointer that has not moved since its object was switched off is over nothing.
    const GameObject* over = it->second.pointerEnter.get();
    return over && over->activeInHierarchy();
}

// The address stays valid while other pointers come and go, because map nodes do not move, but it
// dies when a finger is lifted or the system is disabled.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Reports through created whether the record is new. A new one has no earlier position, so callers
// then use a zero delta instead of a jump from the default position.
PointerEventData& EventSystem::pointer(int id, bool& created) {
    auto [it, inserted] = pointers_.try_emplace(id);
    created = inserted;
    it->second.pointerId = id;
    return it->second;
}

void EventSystem::raycastInto(PointerEventData& p) {
    std::vector<RaycastResult> hits;
    raycastAll(p, hits);
    // Without a hit the result is reset, so the object hit last time does not linger as the
    // current one.
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Moves the hover from the last entered object to target, sending events only where the two
// ancestor chains differ. Going from Menu/A to Menu/B sends exit to A and enter to B, while Menu
// and everything above it stay hovered without an event. A null target exits everything.
void EventSystem::handleEnterExit(PointerEventData& p, GameObject* target) {
    GameObject* entered = p.pointerEnter.get();
    if (!target || !entered) {
        // Iterates over a copy because an exit handler may lead to changes in p.hovered.
        const auto hovered = p.hovered;
        for (const auto& h : hovered) ExecuteEvents::execute<PointerExitHandler>(h.get(), p, &PointerExitHandler::onPointerExit);
        p.hovered.clear();
        if (!target) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (entered == target) return;
    // With nothing entered before, root is null and the enter loop below runs up to the top of the
    // hierarchy.
    GameObject* root = commonRoot(entered, target);
    if (entered) {
        for (Transform* t = &entered->transform(); t; t = t->parent()) {
            if (root && &root->transform() == t) break;
            ExecuteEvents::execute<PointerExitHandler>(&t->gameObject(), p, &PointerExitHandler::onPointerExit);
            std::erase_if(p.hovered, [&](const Ref<GameObject>& g) { return g.get() == &t->gameObject(); });
        }
    }
    // Set before the enter events, so their handlers see the new target. The loop stops short of
    // root, which is already hovered: going from Menu/A to Menu makes root equal to target, and no
    // enter is sent.
    p.pointerEnter = target;
    for (Transform* t = &target->transform(); t && &t->gameObject() != root; t = t->parent()) {
        ExecuteEvents::execute<PointerEnterHandler>(&t->gameObject(), p, &PointerEnterHandler::onPointerEnter);
        p.hovered.push_back(&t->gameObject());
    }
}

void EventSystem::processPress(PointerEventData& p, bool pressed, bool released) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = {};
        p.dragging = false;
        // Restored on each press, before the handlers run, so that onInitializePotentialDrag can
        // switch it off for this press alone.
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        // A press outside the selected object's handler clears the selection.
        if (ExecuteEvents::getEventHandler<SelectHandler>(over) != selected_.get()) setSelectedGameObject(nullptr);
        // The enter event has to precede the down event, also for a finger whose first contact is
        // this press.
        if (p.pointerEnter.get() != over) handleEnterExit(p, over);
        GameObject* newPressed = ExecuteEvents::executeHierarchy<PointerDownHandler>(over, p, &PointerDownHandler::onPointerDown);
        GameObject* newClick = ExecuteEvents::getEventHandler<PointerClickHandler>(over);
        // When nothing handles the down event, the click handler counts as pressed, so it still
        // receives the up event and takes part in click counting.
        if (!newPressed) newPressed = newClick;
        const float now = Time::unscaledTime();
        // Time is measured from press to press on the same object. Presses at 10.0 and 10.2
        // seconds count 1 and 2; another at 10.6 is 0.4 after the last one and starts again at 1.
        if (newPressed && newPressed == p.lastPress.get() && now - p.clickTime < kDoubleClickSeconds) ++p.clickCount;
        else p.clickCount = 1;
        p.clickTime = now;
        p.pointerPress = newPressed;
        p.rawPointerPress = over;
        p.pointerClick = newClick;
        p.lastPress = newPressed;
        // The drag target is fixed at the press and stays the same wherever the pointer goes
        // afterwards.
        p.pointerDrag = ExecuteEvents::getEventHandler<DragHandler>(over);
        if (GameObject* drag = p.pointerDrag.get())
            ExecuteEvents::execute<InitializePotentialDragHandler>(drag, p, &InitializePotentialDragHandler::onInitializePotentialDrag);
    }
    if (released) {
        // The up event goes to the object that took the press, even if the pointer has since left
        // it.
        ExecuteEvents::execute<PointerUpHandler>(p.pointerPress.get(), p, &PointerUpHandler::onPointerUp);
        GameObject* clickHandler = ExecuteEvents::getEventHandler<PointerClickHandler>(over);
        // A click needs the same click handler under the press and the release, and no drag that
        // cancelled it in between. Releasing on another child of the same button still counts.
        if (p.pointerClick.get() && p.pointerClick.get() == clickHandler && p.eligibleForClick)
            ExecuteEvents::execute<PointerClickHandler>(clickHandler, p, &PointerClickHandler::onPointerClick);
        // Drop goes to whatever lies under the pointer and comes before the drag ends, so the drop
        // handler can still read pointerDrag.
        if (p.pointerDrag.get() && p.dragging) ExecuteEvents::executeHierarchy<DropHandler>(over, p, &DropHandler::onDrop);
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        p.pointerClick = nullptr;
        if (p.pointerDrag.get() && p.dragging)
            ExecuteEvents::execute<EndDragHandler>(p.pointerDrag.get(), p, &EndDragHandler::onEndDrag);
        // Cleared only after onEndDrag, whose handler still sees the drag as running.
        p.dragging = false;
        p.pointerDrag = nullptr;
    }
}

void EventSystem::processMove(PointerEventData& p) { handleEnterExit(p, p.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::processDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!p.isPointerMoving() || !drag) return;
    // Begin and the first drag event go out in the same call, once the distance from the press
    // position reaches the threshold.
    if (!p.dragging && shouldStartDrag(p.pressPosition, p.position, float(dragThreshold_), p.useDragThreshold)) {
        ExecuteEvents::execute<BeginDragHandler>(drag, p, &BeginDragHandler::onBeginDrag);
        p.dragging = true;
    }
    if (p.dragging) {
        // When a list is dragged by a button inside it, the button gets its up event and loses the
        // click while the list goes on dragging. An object that handles both press and drag keeps
        // its press. On later moves pointerPress is null, and execute ignores a null object.
        if (p.pointerPress.get() != drag) {
            ExecuteEvents::execute<PointerUpHandler>(p.pointerPress.get(), p, &PointerUpHandler::onPointerUp);
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
        ExecuteEvents::execute<DragHandler>(drag, p, &DragHandler::onDrag);
    }
}

void EventSystem::pointerDown(int id, const Vector2& position, PointerButton button) {
    bool created = false;
    PointerEventData& p = pointer(id, created);
    p.delta = created ? Vector2{} : position - p.position;
    p.position = position;
    p.button = button;
    p.scrollDelta = {};
    raycastInto(p);
    // The press step already enters a new target, so the move step after it normally finds nothing
    // left to change.
    processPress(p, true, false);
    processMove(p);
    processDrag(p);
}

void EventSystem::pointerMove(int id, const Vector2& position) {
    bool created = false;
    PointerEventData& p = pointer(id, created);
    p.delta = created ? Vector2{} : position - p.position;
    p.position = position;
    p.scrollDelta = {};
    raycastInto(p);
    processMove(p);
    processDrag(p);
}

void EventSystem::pointerUp(int id, const Vector2& position) {
    bool created = false;
    PointerEventData& p = pointer(id, created);
    p.delta = created ? Vector2{} : position - p.position;
    p.position = position;
    raycastInto(p);
    // A last drag step brings the dragged object to the release position before drop and end drag
    // are sent.
    if (p.isPointerMoving()) processDrag(p);
    processPress(p, false, true);
    // Fingers leave the screen: they exit whatever they were over.
    if (id >= 0) {
        handleEnterExit(p, nullptr);
        // This destroys the record p refers to, so nothing may use p afterwards. Mouse records
        // have negative ids and stay, which preserves their hover and click count.
        pointers_.erase(id);
    }
}

void EventSystem::scroll(const Vector2& position, const Vector2& delta) {
    bool created = false;
    PointerEventData& p = pointer(-1, created);
    p.position = position;
    p.scrollDelta = delta;
    raycastInto(p);
    GameObject* target = ExecuteEvents::getEventHandler<ScrollHandler>(p.pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::execute<ScrollHandler>(target, p, &ScrollHandler::onScroll);
    // Cleared so that later events of the mouse pointer do not carry this wheel movement.
    p.scrollDelta = {};
}

void EventSystem::processTouches() {
    for (const Touch& t : input()->touches()) {
        lastTouchPosition_ = t.position;
        switch (t.phase) {
        case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        // A resting finger is processed too, since the UI may move beneath it and change what it
        // is over.
        case TouchPhase::Stationary: pointerMove(t.fingerId, t.position); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: pointerUp(t.fingerId, t.position); break;
        }
    }
}

void EventSystem::processMouse() {
    Input* in = input();
    const Vector2 pos = in->mousePosition();
    bool anyButton = false;
    // Releases count as well, because in that frame the button is no longer held.
    for (int b = 0; b < 3; ++b) anyButton = anyButton || in->getMouseButton(b) || in->getMouseButtonUp(b);
    // The mouse that phones simulate from fingers rests where the last finger left.
    if (!mouseActive_ && !anyButton && pos.exactlyEquals(lastTouchPosition_)) return;
    // Stays set until the next frame with touches, so a mouse that has shown itself keeps hovering
    // even while it rests.
    mouseActive_ = true;
    for (int b = 0; b < 3; ++b) {
        // Buttons 0, 1 and 2 become pointers -1, -2 and -3, clear of the finger ids, which count
        // from 0.
        const int id = -1 - b;
        if (in->getMouseButtonDown(b)) {
            pointerDown(id, pos, PointerButton(b));
        } else if (in->getMouseButtonUp(b)) {
            pointerUp(id, pos);
        } else if (b == 0 || pointers_.count(id)) {
            pointerMove(id, pos);
        }
    }
    const Vector2 wheel = in->mouseScrollDelta();
    if (wheel.sqrMagnitude() > 0) scroll(pos, wheel);
}

void EventSystem::update() {
    Input* in = input();
    Canvas::forceUpdateCanvases();
    // Holds only while this update routes its input. It must be cleared at the end, or pointers
    // fed by hand later would be tested against outdated layouts.
    canvasesFresh_ = true;
    if (in->touchCount() > 0) {
        mouseActive_ = false;
        processTouches();
    } else {
        processMouse();
    }
    canvasesFresh_ = false;
}

// Ends running drags and hovers without sending up or click events, then forgets all pointers. The
// ids are collected first and looked up again one by one, because handlers may alter the map along
// the way.
void EventSystem::releaseAll() {
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        PointerEventData& p = it->second;
        if (p.pointerDrag.get() && p.dragging)
            ExecuteEvents::execute<EndDragHandler>(p.pointerDrag.get(), p, &EndDragHandler::onEndDrag);
        handleEnterExit(p, nullptr);
    }
    pointers_.clear();
}

std::optional<Vector2> EventSystem::screenPointOf(std::string_view path) {
    GameObject* go = GameObject::find(std::string(path));
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    auto* rt = RectTransform::find(*go);
    if (!rt) return std::nullopt;
    Canvas* canvas = go->getComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    // The layout has to be current before the rectangle is read; its centre then goes from local
    // to world space and through the canvas camera to the screen.
    Canvas::forceUpdateCanvases();
    const Vector3 world = go->transform().transformPoint(rt->rect().center().toVector3());
    return RectTransform::worldToScreenPoint(canvas->worldCamera(), world);
}

}  // namespace zup
