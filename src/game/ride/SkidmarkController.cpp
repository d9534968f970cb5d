#include "game/ride/SkidmarkController.h"

#include <algorithm>
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace zup {

SkidmarkController::SkidmarkController(const SkidmarkController& other)
    : Behaviour(other), skidmarkWidth(other.skidmarkWidth) {}

int SkidmarkController::AddSkidMark(const Vector3& position, const Vector3& normal, float opacity, int lastIndex) {
    if (!(opacity > 0)) return -1;
    opacity = Mathf::clamp01(opacity);
    const Section* last = lastIndex >= 0 && lastIndex < static_cast<int>(sections_.size())
                              ? &sections_[static_cast<size_t>(lastIndex)]
                              : nullptr;
    if (last && (position - last->position).sqrMagnitude() < kMinDistance * kMinDistance) return lastIndex;
    Section s;
    s.position = position + normal * 0.02f;  // just above the ground, clear of z-fighting
    s.normal = normal;
    s.opacity = opacity;
    s.lastIndex = last ? lastIndex : -1;
    const Vector3 along = last ? position - last->position : Vector3::forward();
    Vector3 side = Vector3::cross(along, normal).normalized();
    if (side.sqrMagnitude() < 0.5f) side = Vector3::right();
    s.left = s.position + side * (skidmarkWidth * 0.5f);
    s.right = s.position - side * (skidmarkWidth * 0.5f);
    int index;
    if (static_cast<int>(sections_.size()) < kMaxMarks) {
        index = static_cast<int>(sections_.size());
        sections_.push_back(s);
    } else {
        index = next_;
        sections_[static_cast<size_t>(index)] = s;
    }
    next_ = (index + 1) % kMaxMarks;
    // A reused section may have been the start of someone's strip: cut what pointed at it.
    for (Section& other : sections_)
        if (&other != &sections_[static_cast<size_t>(index)] && other.lastIndex == index) other.lastIndex = -1;
    dirty_ = true;
    return index;
}

void SkidmarkController::lateUpdate() {
    if (!dirty_) return;
    dirty_ = false;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (const Section& s : sections_) {
        if (s.lastIndex < 0) continue;
        const Section& p = sections_[static_cast<size_t>(s.lastIndex)];
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {p.left, p.right, s.left, s.right});
        colors.insert(colors.end(), {Color(0, 0, 0, p.opacity), Color(0, 0, 0, p.opacity), Color(0, 0, 0, s.opacity),
                                     Color(0, 0, 0, s.opacity)});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh_->setVertices(std::move(vertices));
    mesh_->setColors(std::move(colors));
    mesh_->setTriangles(std::move(triangles));
}

}  // namespace zup
