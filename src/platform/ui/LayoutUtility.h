#pragma once
// Reading the sizes an object's layout sources report.

#include "platform/ui/RectTransform.h"

namespace zup {

class LayoutSource;

class LayoutUtility {
public:
    /// Minimum size on an axis; 0 when no source has one.
    static float getMinSize(const RectTransform& rect, RectAxis axis);
    /// At least the minimum size.
    static float getPreferredSize(const RectTransform& rect, RectAxis axis);
    /// Share of leftover space; 0 when no source has one.
    static float getFlexibleSize(const RectTransform& rect, RectAxis axis);
    static float getMinWidth(const RectTransform& r) { return getMinSize(r, RectAxis::Horizontal); }
    static float getMinHeight(const RectTransform& r) { return getMinSize(r, RectAxis::Vertical); }
    static float getPreferredWidth(const RectTransform& r) { return getPreferredSize(r, RectAxis::Horizontal); }
    static float getPreferredHeight(const RectTransform& r) { return getPreferredSize(r, RectAxis::Vertical); }
    static float getFlexibleWidth(const RectTransform& r) { return getFlexibleSize(r, RectAxis::Horizontal); }
    static float getFlexibleHeight(const RectTransform& r) { return getFlexibleSize(r, RectAxis::Vertical); }
    /// The winning value of `getter` among the object's enabled sources, or `fallback`.
    static float getLayoutProperty(const RectTransform& rect, float (*getter)(const LayoutSource&), float fallback);
    /// True when an enabled layout ignorer on the object says so.
    static bool ignoresLayout(const RectTransform& rect);
};

}  // namespace zup
