#pragma once
// Tweens of UI values: scale, anchored position, size, a canvas group's
// alpha and a graphic's colour. Each is keyed by its component (so
// TweenEngine::kill(&component) stops it) and does nothing once the
// component is destroyed.

#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenEngine.h"

namespace zup {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

class UiTween {
public:
    /// Local scale of a transform.
    static std::shared_ptr<Tween> scale(Transform& t, const Vector3& end, float duration,
                                        TweenEngine& engine = TweenEngine::shared());
    static std::shared_ptr<Tween> anchoredPosition(RectTransform& rt, const Vector2& end, float duration,
                                                   TweenEngine& engine = TweenEngine::shared());
    static std::shared_ptr<Tween> sizeDelta(RectTransform& rt, const Vector2& end, float duration,
                                            TweenEngine& engine = TweenEngine::shared());
    static std::shared_ptr<Tween> fade(CanvasGroup& group, float alpha, float duration,
                                       TweenEngine& engine = TweenEngine::shared());
    static std::shared_ptr<Tween> color(Graphic& graphic, const Color& end, float duration,
                                        TweenEngine& engine = TweenEngine::shared());
};

}  // namespace zup
