/*
 * Measures the children of a row, column or grid, then places them in the group's rect.
 * LayoutRebuilder takes a group through four steps: horizontal input, horizontal placement,
 * vertical input, vertical placement. The first step gathers children_, and the later ones reuse
 * that list and the totals stored per axis, so the order matters. Input runs children before
 * parents, so nested groups have their totals ready; placement runs parents first, so a group
 * reads a rect its parent has already set. Rows and columns share one algorithm, while the grid
 * works from a single cell size.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"

namespace zup {

namespace {
// Below the minimum wins over above the maximum, as the layout rules expect.
float clampLowFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

// Only direct children count. One that is inactive, has no RectTransform or ignores layout is left
// out entirely, so it adds neither size nor spacing.
void LayoutGroup::collectChildren() {
    children_.clear();
    Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& go = t.getChild(i)->gameObject();
        if (!go.activeInHierarchy()) continue;
        auto* rt = RectTransform::find(go);
        if (!rt || LayoutUtility::ignoresLayout(*rt)) continue;
        children_.push_back(rt);
    }
}

void LayoutGroup::calculateLayoutInputHorizontal() { collectChildren(); }

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the anchor as a 3 by 3 table: the remainder is the column, the quotient the row.
// MiddleRight is 5, which gives 1.0 across and 0.5 down.
float LayoutGroup::alignmentOnAxis(int axis) const {
    const int a = int(childAlignment_);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// With a width of 200, padding of 10 on both sides and content of 100, the surplus is 80, so
// centred content starts at 10 + 40 = 50. Content that is too large gives a negative surplus, and
// centring then spills over both edges.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rect().rect().size()[axis];
    const float surplus = available - required;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

// Both anchors go to the parent's top left corner, so sizeDelta is the child's actual size and
// positions count from that corner. A negative size keeps the child's current one.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) const {
    child.setAnchors({0, 1}, {0, 1});
    Vector2 sd = child.sizeDelta();
    if (size >= 0) sd[axis] = size;
    child.setSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    const float s = sd[axis];
    // The anchored position locates the pivot, not the edge, and y grows upwards, hence the
    // negated vertical case. For pos 20, size 100, pivot 0.5 and scale 1, x becomes 70 and y
    // becomes -70.
    ap[axis] = axis == 0 ? pos + s * child.pivot()[axis] * scale : -pos - s * (1 - child.pivot()[axis]) * scale;
    child.setAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it cannot be squeezed.
    if (!control) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::getMinSize(child, RectAxis(axis));
        preferred = LayoutUtility::getPreferredSize(child, RectAxis(axis));
        flexible = LayoutUtility::getFlexibleSize(child, RectAxis(axis));
    }
    // Forced expansion gives even a rigid child one share of the spare space; a larger flexible
    // value of its own is kept.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    const float padding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when measuring across the direction of the row or column: heights in a row, widths in a
    // column. Sizes are then combined by maximum instead of by sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        childSizes(*child, axis, control, expand, min, preferred, flexible);
        if (useScale) {
            const float s = child->transform().localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, so the last one is taken back. Two children of 50
    // with spacing 10 and padding 20 total 20 + 60 + 60 - 10 = 130. Without children only the
    // padding remains.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Along the main axis this relies on the totals that calcAlongAxis stored for the same axis, so
// that must have run first with the same children and settings.
void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rect().rect().size()[axis];
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    const float alignment = alignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float padding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Reversing a copy leaves children_ in sibling order for the other steps and for rectChildren.
    std::vector<RectTransform*> order = children_;
    if (reverse_) std::reverse(order.begin(), order.end());

    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : order) {
            float min, preferred, flexible;
            childSizes(*child, axis, control, expand, min, preferred, flexible);
            const float scale = useScale ? child->transform().localScale()[axis] : 1.0f;
            // A flexible child may fill the inner space; any other stops at its preferred size.
            // With 80 inside, a minimum of 10 and a preferred size of 50, the result is 50, or 80
            // when flexible. A minimum of 90 wins and overflows.
            const float required = clampLowFirst(inner, min, flexible > 0 ? size : preferred);
            const float start = startOffset(axis, required * scale);
            if (control) {
                setChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within the space it was given: a child
                // of 50 in a space of 80 moves by 15 when centred.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                setChildAlongAxis(*child, axis, start + offsetInCell, -1, scale);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Alignment of the whole line matters only when no child can absorb the surplus. The
        // padding is taken off here because startOffset adds it again. Otherwise the surplus is
        // split by flexible weight: 100 spare over a total of 2 gives 50 per unit.
        if (totalFlexible_[axis] == 0) pos = startOffset(axis, totalPreferred_[axis] - padding);
        else if (totalFlexible_[axis] > 0) flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Says how far children grow from minimum to preferred: a size of 150 between totals of 100
    // and 200 gives 0.5. Clamping holds children at their minimum when space is shorter still, and
    // the test avoids dividing by zero when the totals are equal.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : order) {
        float min, preferred, flexible;
        childSizes(*child, axis, control, expand, min, preferred, flexible);
        const float scale = useScale ? child->transform().localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control) {
            setChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            setChildAlongAxis(*child, axis, pos + offsetInCell, -1, scale);
        }
        // The child's size is unscaled while the totals include scale, so scale is applied here to
        // advance by the space really taken.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() {
    // The base call refreshes children_, which calcAlongAxis walks, so it has to come first.
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, false);
}
void HorizontalLayoutGroup::calculateLayoutInputVertical() { calcAlongAxis(1, false); }

void VerticalLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, true);
}
void VerticalLayoutGroup::calculateLayoutInputVertical() { calcAlongAxis(1, true); }

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    const int count = int(children_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
        // float error from turning an exact quotient into an extra column.
        minColumns = preferredColumns = int(std::ceil(float(count) / float(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    const float pad = float(padding_.horizontal());
    setLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * float(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * float(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int count = int(children_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The column count follows from the width, which the horizontal placement has settled by
        // now. A width of 350 without padding, with cells of 100 and spacing 10, fits 3 columns,
        // so 10 children need 4 rows.
        const float width = rect().rect().width;
        const int columns = std::max(1, int(std::floor((width - float(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                       (cellSize_.x + spacing_.x))));
        minRows = int(std::ceil(float(count) / float(columns)));
    }
    const float space = float(padding_.vertical()) + (cellSize_.y + spacing_.y) * float(minRows) - spacing_.y;
    setLayoutInputForAxis(space, space, -1, 1);
}

// The horizontal step only sets sizes. Positions on both axes wait for the vertical step, because
// fitting rows and columns needs the final height as well as the width.
void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const int count = int(children_.size());
    if (axis == 0) {
        for (RectTransform* child : children_) {
            child->setAnchors({0, 1}, {0, 1});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    const Rect r = rect().rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would make the division meaningless, so the count becomes
        // practically unlimited and is cut to the number of children below.
        cellsX = cellSize_.x + spacing_.x <= 0
                     ? 1 << 30
                     : std::max(1, int(std::floor((r.width - float(padding_.horizontal()) + spacing_.x + 0.001f) /
                                                  (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? 1 << 30
                     : std::max(1, int(std::floor((r.height - float(padding_.vertical()) + spacing_.y + 0.001f) /
                                                  (cellSize_.y + spacing_.y))));
    }
    // Splits the corner into a right-hand flag and a lower flag; this depends on the order of the
    // Corner values.
    const int cornerX = int(startCorner_) % 2;
    const int cornerY = int(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    const int clampedCount = std::max(1, count);
    // Reduces the grid to the cells in use, so that alignment works on the filled block. With room
    // for 5 columns and only 3 children filling by row, the block is 3 wide and 1 high.
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, clampedCount);
        actualY = std::clamp(cellsY, 1, int(std::ceil(float(count) / float(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, clampedCount);
        actualX = std::clamp(cellsX, 1, int(std::ceil(float(count) / float(perMainAxis))));
    }
    const Vector2 required{float(actualX) * cellSize_.x + float(actualX - 1) * spacing_.x,
                           float(actualY) * cellSize_.y + float(actualY - 1) * spacing_.y};
    const Vector2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per line, child 7 lands in column 1, row 2 when filling by row, and in
        // column 2, row 1 when filling by column.
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index within the used block: with 3 columns in use, column 0 becomes column
        // 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        setChildAlongAxis(*children_[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * float(px), cellSize_.x);
        setChildAlongAxis(*children_[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * float(py), cellSize_.y);
    }
}

}  // namespace zup
