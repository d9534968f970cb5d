/*
 * Defines a shared base for layout groups and the row, column and grid built on it. The base holds
 * the padding, alignment, gathered children and per-axis totals; derived classes fill the totals
 * in the calculate methods and move children in the setLayout methods. A parent group reads the
 * totals through the size getters, so they must be calculated before the parent's own. Setters
 * only store their value, which takes effect at the next layout pass.
 */
#pragma once
// Layout groups place and size their active children (those that do not
// ignore layout) inside their rect less the padding, and report their own
// minimum, preferred and flexible sizes from the children's.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

namespace zup {

// The sums give the total space lost on an axis, while left and top alone give the starting
// position.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

/// Where content sits inside a larger area.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Acts as a source of sizes for its parent and as a controller of its own children, so one object
// takes part in both halves of the layout pass.
class LayoutGroup : public Behaviour, public LayoutSource, public LayoutController {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(const RectOffset& p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // Gathers the children as well, so an override has to call it before using children_.
    void calculateLayoutInputHorizontal() override;
    // The size getters return what the last calculation stored and compute nothing themselves; a
    // change to the children shows up only after the next pass.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    /// The children the group places, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    LayoutGroup() = default;
    // Copies the child pointers and totals too; the copy's own layout steps replace them.
    LayoutGroup(const LayoutGroup&) = default;
    void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Returns 0 for left or top, 0.5 for the centre and 1 for right or bottom. It computes this
    // from the numeric value of TextAnchor, so those enumerators must keep their order.
    float alignmentOnAxis(int axis) const;
    /// Offset from the start edge that aligns content of this size (without padding).
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places a child at `pos` from the start edge (left or top), sizing it when size >= 0.
    void setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1.0f) const;
    RectTransform& rect() const { return RectTransform::of(gameObject()); }
    void collectChildren();

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Borrowed pointers, refreshed by collectChildren in the horizontal input step and reused by
    // the vertical steps.
    std::vector<RectTransform*> children_;
    // Index 0 is the width and 1 the height. Minimum and preferred totals include padding and
    // spacing.
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

/// A row (horizontal) or column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Applied between neighbours along the main axis only, so n children have n - 1 gaps; a
    // negative value makes them overlap.
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    // When on, the group sets the child's width from its layout sizes; when off, the child keeps
    // its width and is only positioned.
    bool childControlWidth() const { return controlWidth_; }
    void setChildControlWidth(bool on) { controlWidth_ = on; }
    bool childControlHeight() const { return controlHeight_; }
    void setChildControlHeight(bool on) { controlHeight_ = on; }
    // Gives each child a flexible weight of at least 1. If its width is not controlled, the space
    // around the child grows instead of the child.
    bool childForceExpandWidth() const { return expandWidth_; }
    void setChildForceExpandWidth(bool on) { expandWidth_ = on; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void setChildForceExpandHeight(bool on) { expandHeight_ = on; }
    // Counts the child's local scale when measuring and spacing; the scale itself is left
    // unchanged.
    bool childScaleWidth() const { return scaleWidth_; }
    void setChildScaleWidth(bool on) { scaleWidth_ = on; }
    bool childScaleHeight() const { return scaleHeight_; }
    void setChildScaleHeight(bool on) { scaleHeight_ = on; }
    // Reverses placement along the main axis without changing the sibling order.
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool on) { reverse_ = on; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    // The flag gives the direction of the group and axis the dimension being worked on; when they
    // differ, children are treated side by side across the group.
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

private:
    // Fills the three outputs with unscaled sizes; callers apply scale themselves, so measuring
    // and placing start from the same figures.
    void childSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
    float spacing_ = 0;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
    bool scaleWidth_ = false, scaleHeight_ = false;
    bool reverse_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    // The false flag marks a row: widths are shared out along it, and each height is fitted
    // separately.
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, false); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    // In a column the roles swap: each width is fitted on its own, and heights are shared out.
    void setLayoutHorizontal() override { setChildrenAlongAxis(0, true); }
    void setLayoutVertical() override { setChildrenAlongAxis(1, true); }
};

/// Children in cells of one size, filled row by row or column by column.
class GridLayoutGroup final : public LayoutGroup {
public:
    // The order matters: placement takes the remainder by 2 as right and the quotient by 2 as
    // lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    // Flexible derives the cell counts from the rect; the other two fix one count and derive the
    // other from the number of children.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(const Vector2& s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(const Vector2& s) { spacing_ = s; }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    /// At least 1.
    void setConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    // Only sizes the children; setLayoutVertical then positions them on both axes.
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }

private:
    void setCellsAlongAxis(int axis);
    // Replaces the children's own sizes on both axes, whatever they report.
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Used only with a fixed constraint. It serves as a divisor there, which is why the setter
    // raises smaller values to 1.
    int constraintCount_ = 2;
};

}  // namespace zup
