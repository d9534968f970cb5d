#pragma once
// Tyre marks of every bike sharing one controller object: a ring of quad
// sections, each joined to the previous one of its strip, rebuilt into one
// dynamic mesh when marks were added.
#include <memory>
#include <vector>
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup {

class Mesh;

class SkidmarkController : public Behaviour {
public:
    /// Sections kept before the oldest are reused.
    static constexpr int kMaxMarks = 1024;
    /// Marks closer than this to the previous one of a strip are merged into it.
    static constexpr float kMinDistance = 0.25f;

    struct Section {
        Vector3 position;
        Vector3 normal;
        Vector3 left, right;  // outer corners
        float opacity = 0;
        int lastIndex = -1;  // previous section of the strip, -1 at a strip start
    };

    SkidmarkController() = default;
    SkidmarkController(const SkidmarkController& other);

    /// Width of the marks in metres.
    float skidmarkWidth = 0.5f;

    /// Adds a mark at a ground point with its normal and opacity (clamped to 0..1), joined to
    /// section lastIndex (-1 starts a strip); returns the section's index, or lastIndex
    /// unchanged when the point is too close to it, or -1 for an opacity of 0 or less.
    int AddSkidMark(const Vector3& position, const Vector3& normal, float opacity, int lastIndex);

    const std::vector<Section>& sections() const { return sections_; }
    /// The marks as triangles (two per joined pair of sections), rebuilt in lateUpdate.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void lateUpdate() override;

private:
    std::vector<Section> sections_;
    int next_ = 0;
    bool dirty_ = false;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace zup
