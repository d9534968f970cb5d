#pragma once
// Lines drawn as camera-facing ribbons with a material.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystemData.h"

namespace zup {

class Material;

/// A ribbon point in world space with its width and colour.
struct RibbonPoint {
    Vector3 position;
    float width = 1;
    Color color = Color::white();
};

class LineRendererData {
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

}  // namespace zup
