#pragma once
// Base of everything the UI draws and hits: a colour, whether it catches
// pointer hits, and the mesh it hands to the drawing layer.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/ui/UiMesh.h"

namespace zup {

class Canvas;
class RectTransform;
class UiCamera;

class Graphic : public Behaviour {
public:
    ~Graphic() override = default;

    Color color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    /// Whether pointer hits can land on it.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Insets (left, bottom, right, top) of the hit area; negative grows it.
    Vector4 raycastPadding() const { return raycastPadding_; }
    void setRaycastPadding(const Vector4& p) { raycastPadding_ = p; }

    /// The object's rect transform (added when missing).
    RectTransform& rectTransform() const;
    /// The nearest enabled canvas on the object or above it; null outside canvases.
    Canvas* canvas() const;
    /// Drawing position within its root canvas as of the last canvas update; -1 when not drawn.
    int depth() const { return depth_; }

    /// Tint from a control's transition, multiplied into the drawn colour.
    Color tint() const { return tint_; }
    /// Sets the tint (the change is immediate; durations are accepted for the callers' sake).
    void crossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Sets the tint's alpha (immediately).
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// Colour x tint x inherited canvas-group alpha.
    Color drawColor() const;

    /// True when a hit at the screen point counts: active and enabled, and no
    /// filter on it or above it (masks, canvas groups) refuses it.
    virtual bool raycast(const Vector2& screen, const UiCamera* camera) const;
    /// The graphic's triangles in local space.
    virtual void populateMesh(UiMesh& mesh) const;
    /// The triangles after the object's enabled mesh effects (shadow, outline).
    void buildMesh(UiMesh& mesh) const;

    /// Gives the object a rect transform when it was made without one.
    void awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    friend class Canvas;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    Vector4 raycastPadding_{};
    bool raycastTarget_ = true;
    int depth_ = -1;
};

}  // namespace zup
