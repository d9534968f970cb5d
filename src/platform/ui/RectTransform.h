#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (as
// fractions of the parent), a pivot (as a fraction of itself), the pivot's
// offset from the anchors and the size beyond the anchors' span. It writes
// the object's Transform local position, so rotation, scale and world
// corners come from the Transform. Moving the Transform directly (setting a
// world position) is read back into the anchored position.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

class GameObject;
class UiCamera;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    /// A new game object with a rect transform under `parent` (keeping local values).
    static RectTransform* create(const std::string& name, Transform* parent = nullptr);
    /// The object's rect transform, added when it has none.
    static RectTransform& of(GameObject& object);
    /// The object's rect transform, or null (a cached look-up: layout and hit passes call it often).
    static RectTransform* find(const GameObject& object);

    /// @name Placement
    ///@{
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// Pivot relative to the anchor reference point.
    Vector2 anchoredPosition() const;
    /// The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    /// Setters re-place this rect and everything below it; unchanged values do nothing.
    void setAnchorMin(const Vector2& v);
    void setAnchorMax(const Vector2& v);
    /// Sets both anchors to one point.
    void setAnchors(const Vector2& min, const Vector2& max);
    /// Keeps the anchored position, so the rectangle moves around the new pivot.
    void setPivot(const Vector2& v);
    void setAnchoredPosition(const Vector2& v);
    void setAnchoredPosition3D(const Vector3& v);
    void setSizeDelta(const Vector2& v);
    /// Moves the lower-left corner, keeping the upper-right one.
    void setOffsetMin(const Vector2& v);
    void setOffsetMax(const Vector2& v);
    /// Sets the size on one axis, keeping anchors (sizeDelta absorbs the difference).
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors to one parent edge, `inset` in from it, with `size` along that axis.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// Anchors (0,0)-(1,1) with zero offsets: fills the parent.
    void stretchToParent();
    ///@}

    /// @name Geometry
    ///@{
    /// The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    /// The same corners in world space.
    std::array<Vector3, 4> worldCorners() const;
    /// The parent's rect transform, or null.
    RectTransform* parentRect() const;
    ///@}

    /// @name Screen conversions (camera null for overlay canvases)
    ///@{
    /// Local point of this rectangle's plane under a screen point; none when the
    /// ray misses the plane.
    bool screenPointToLocalPoint(const Vector2& screen, const UiCamera* camera, Vector2& local) const;
    /// World point on this rectangle's plane under a screen point.
    bool screenPointToWorldPoint(const Vector2& screen, const UiCamera* camera, Vector3& world) const;
    /// True when the screen point falls inside the rectangle, grown by `padding` (left, bottom, right, top shrink).
    bool containsScreenPoint(const Vector2& screen, const UiCamera* camera, const Rect& padding = {}) const;
    /// Screen pixel of a world point (overlay: the point itself).
    static Vector2 worldToScreenPoint(const UiCamera* camera, const Vector3& world);
    ///@}

    /// Rewrites the local position from the parent's rectangle, here and below
    /// (after reparenting or a parent size change outside these setters).
    void refreshTree();

    /// The rect transform of this object's child at `index`, or null. Kept as a handle between
    /// calls, so the walks every frame makes over the tree look nothing up once it stands.
    RectTransform* childRect(size_t index) const;

private:
    friend class Canvas;
    void refreshSelf();
    void refreshChildren();
    Vector2 pivotReference(const Rect& parent) const;
    Rect parentRectOrZero() const;
    void syncFromTransform() const;
    /// Written at least once, under the same parent.
    bool placed() const;
    /// Some rect's anchors, pivot or size changed: every kept rect() is stale.
    static void rectsChanged();

    // rect() as last worked out, good while no rect changed and no object changed parent or
    // components: a refresh asks every node for its parent's rect, and each asked its own
    // parent in turn. A copy works its own out afresh.
    struct KeptRect {
        Rect rect;
        uint64_t epoch = 0;
        uint64_t structure = 0;
        KeptRect() = default;
        KeptRect(const KeptRect&) {}
        KeptRect& operator=(const KeptRect&) {
            epoch = 0;
            return *this;
        }
    };
    mutable KeptRect kept_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchored_{};
    mutable Vector2 lastReference_{};
    mutable Vector2 written_{};
    mutable bool wrote_ = false;
    const Transform* writtenParent_ = nullptr;  // parent when the position was last written
    bool drivenByCanvas_ = false;  // a root canvas places this object itself
    mutable const Transform* parentSeen_ = nullptr;  // parent the cached rect transform belongs to
    mutable Ref<RectTransform> parentRect_;
    // Per child index: the child transform seen there and its rect transform.
    mutable std::vector<std::pair<const Transform*, Ref<RectTransform>>> childRects_;
};

}  // namespace zup
