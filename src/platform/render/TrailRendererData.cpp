/*
 * Records where an owner has been and turns those points into ribbon vertices; follow() and
 * ribbon() must be given times from the same clock.
 */
#include "platform/render/TrailRendererData.h"

#include <algorithm>

namespace zup {

void TrailRendererData::follow(const Vector3& position, float now) {
    lastTime_ = now;
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Stamp& s) { return now - s.time > time; }),
                  points_.end());
    head_ = position;
    hasHead_ = true;
    if (!emitting) return;
    // Distance is measured from the last stored point, so slow movement adds up: with a 0.1
    // minimum and 0.04 steps, the third step stores a point.
    if (points_.empty() || Vector3::distance(points_.back().position, position) >= minVertexDistance)
        points_.push_back(Stamp{position, now});
}

std::vector<RibbonPoint> TrailRendererData::ribbon(float now) const {
    std::vector<RibbonPoint> out;
    auto add = [&](const Vector3& pos, float stamp) {
        // With time 5, a point 2 seconds old has age 0.4 and, at default widths, width 0.6. A time
        // of 0 skips the division.
        const float age = time > 0 ? std::clamp((now - stamp) / time, 0.0f, 1.0f) : 1.0f;
        RibbonPoint p;
        p.position = pos;
        p.width = (startWidth + (endWidth - startWidth) * age) * widthMultiplier;
        p.color = Color::lerp(startColor, endColor, age);
        out.push_back(p);
    };
    // The live head joins the newest stored point so the trail stays attached.
    if (hasHead_ && emitting && (points_.empty() || !(points_.back().position == head_))) add(head_, now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
    if (out.size() < 2) out.clear();
    return out;
}

}  // namespace zup
