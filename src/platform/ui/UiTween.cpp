/*
 * Starts tweens on UI components by handing the engine a getter, a setter, an end value and a
 * duration. Both callbacks capture the weak handle by value, so neither holds a raw pointer to the
 * component after it is destroyed. The component's address goes in separately as the first
 * argument, the key that a later kill looks for. Nothing is written to the component here; its
 * value changes only when the engine calls the setter.
 */
#include "platform/ui/UiTween.h"

#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zup {

// Every getter and setter goes through a weak handle: a tween may outlive its panel.
std::shared_ptr<Tween> UiTween::scale(Transform& t, const Vector3& end, float duration, TweenEngine& engine) {
    Ref<Transform> ref(&t);
    return engine.toVector3(
        &t, [ref] { return ref ? ref->localScale() : Vector3{1, 1, 1}; },
        [ref](Vector3 v) {
            if (ref) ref->setLocalScale(v);
        },
        end, duration);
}

std::shared_ptr<Tween> UiTween::anchoredPosition(RectTransform& rt, const Vector2& end, float duration,
                                                 TweenEngine& engine) {
    Ref<RectTransform> ref(&rt);
    return engine.toVector2(
        &rt, [ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->setAnchoredPosition(v);
        },
        end, duration);
}

std::shared_ptr<Tween> UiTween::sizeDelta(RectTransform& rt, const Vector2& end, float duration, TweenEngine& engine) {
    Ref<RectTransform> ref(&rt);
    return engine.toVector2(
        &rt, [ref] { return ref ? ref->sizeDelta() : Vector2{}; },
        [ref](Vector2 v) {
            if (ref) ref->setSizeDelta(v);
        },
        end, duration);
}

std::shared_ptr<Tween> UiTween::fade(CanvasGroup& group, float alpha, float duration, TweenEngine& engine) {
    Ref<CanvasGroup> ref(&group);
    return engine.toFloat(
        &group, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->setAlpha(a);
        },
        alpha, duration);
}

std::shared_ptr<Tween> UiTween::color(Graphic& graphic, const Color& end, float duration, TweenEngine& engine) {
    Ref<Graphic> ref(&graphic);
    return engine.toColor(
        &graphic, [ref] { return ref ? ref->color() : Color::clear(); },
        [ref](Color c) {
            if (ref) ref->setColor(c);
        },
        end, duration);
}

}  // namespace zup
