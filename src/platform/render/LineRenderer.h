#pragma once
// Lines and trails drawn as camera-facing ribbons with a material.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

namespace zup {

class Material;

/// A ribbon point in world space with its width and colour.
struct RibbonPoint {
    Vector3 position;
    float width = 1;
    Color color = Color::white();
};

class LineRenderer {
public:
    std::vector<Vector3> positions;
    /// Positions are world space when true, else relative to localToWorld.
    bool useWorldSpace = true;
    Matrix4x4 localToWorld;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// When set, colour along the line comes from it instead of start/end colours.
    bool useGradient = false;
    Gradient colorGradient;
    std::shared_ptr<Material> material;
    int layer = 0;
    bool enabled = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Points with width and colour interpolated by index along the line.
    std::vector<RibbonPoint> ribbon() const;
};

class TrailRenderer {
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
    void update(const Vector3& position, float now);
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
