/*
 * Turns a line's positions into ribbon points; fewer than two positions give an empty ribbon.
 */
#include "platform/render/LineRendererData.h"

#include <algorithm>

namespace zup {

std::vector<RibbonPoint> LineRendererData::ribbon() const {
    std::vector<RibbonPoint> out;
    const size_t n = positions.size();
    if (n < 2) return out;
    const size_t count = loop ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
        // A loop of 4 positions emits 5 points: index 4 wraps to position 0 with t = 1, closing
        // with the end width and colour.
        const Vector3& local = positions[i % n];
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        RibbonPoint p;
        p.position = useWorldSpace ? local : localToWorld.multiplyPoint3x4(local);
        p.width = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        p.color = useGradient ? colorGradient.evaluate(t) : Color::lerp(startColor, endColor, t);
        out.push_back(p);
    }
    return out;
}

}  // namespace zup
