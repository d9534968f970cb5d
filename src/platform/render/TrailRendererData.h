#pragma once
// A trail left behind a moving object, drawn as a camera-facing ribbon.

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/LineRendererData.h"

namespace zup {

class Material;

class TrailRendererData {
public:
    /// Seconds a point lives.
    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1;
    float endWidth = 0;
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    std::shared_ptr<Material> material;
    int layer = 0;
    bool enabled = true;

    /// Follows the owner to position at time now (seconds): adds a point once it
    /// moved minVertexDistance, drops points older than time.
    void follow(const Vector3& position, float now);
    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Newest point first, widths and colours by age.
    std::vector<RibbonPoint> ribbon(float now) const;
    float lastUpdateTime() const { return lastTime_; }

private:
    struct Stamp {
        Vector3 position;
        float time;
    };
    std::vector<Stamp> points_;  // oldest first
    Vector3 head_;
    bool hasHead_ = false;
    float lastTime_ = 0;
};

}  // namespace zup
