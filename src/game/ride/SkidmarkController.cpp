/*
 * Turns tyre contact points into strips of quads on the road. AddSkidMark stores a point in the
 * next ring slot and decides whether it joins an earlier one, buildQuad rewrites that slot's share
 * of the vertex and index arrays, and lateUpdate sends the changed range to the mesh. A caller
 * continues a strip by passing the returned index back as lastIndex, so several strips can grow
 * side by side in the same ring. When the ring is full, new marks replace the oldest.
 */
#include "game/ride/SkidmarkController.h"

#include <algorithm>
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {
// Four corners and two triangles for each section: 8192 vertices and 12288 indices.
constexpr size_t kVertices = SkidmarkController::MaxSkidMarks * 4;
constexpr size_t kIndices = SkidmarkController::MaxSkidMarks * 6;
}  // namespace

// The arrays have their full size from the start, so buildQuad only ever writes in place. Indices
// of 0 make triangles without area, which keeps unused slots invisible.
SkidmarkController::SkidmarkController()
    : skidmarks_(MaxSkidMarks),
      vertices_(kVertices),
      normals_(kVertices),
      tangents_(kVertices),
      colours_(kVertices),
      triangles_(kIndices, 0) {}

// Only the width is taken over. The copy starts with no marks and builds its own mesh, so two
// controllers never write into the same one.
SkidmarkController::SkidmarkController(const SkidmarkController& other) : SkidmarkController() {
    skidmarkWidth = other.skidmarkWidth;
}

SkidmarkController::~SkidmarkController() = default;

void SkidmarkController::awake() {
    // The mesh is built in world coordinates.
    if (transform().position().sqrMagnitude() > 1e-10f || transform().rotation() != Quaternion::identity())
        transform().setPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

// The filter has to exist before the first upload, because lateUpdate assigns the mesh to it only
// when the mesh is created.
void SkidmarkController::start() {
    // The marks lie on the road: they neither cast nor take shadows.
    if (!getComponent<MeshFilter>()) gameObject().addComponent<MeshFilter>();
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject().addComponent<MeshRenderer>();
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    renderer->receiveShadows = false;
}

int SkidmarkController::AddSkidMark(const Vector3& position, const Vector3& normal, float opacity, int lastIndex) {
    if (opacity > 1) opacity = 1;
    if (!(opacity >= 0)) return -1;  // negative or not a number
    // The alpha is cut to a whole number: 0.5 gives 127, and an opacity below 1/255 gives 0, for
    // which the other overload makes no mark.
    const uint8_t colour[4] = {0, 0, 0, static_cast<uint8_t>(opacity * 255)};
    return AddSkidMark(position, normal, colour, lastIndex);
}

int SkidmarkController::AddSkidMark(const Vector3& position, const Vector3& normal, const uint8_t colour[4],
                                    int lastIndex) {
    if (colour[3] == 0) return -1;
    if (lastIndex >= MaxSkidMarks) lastIndex = -1;  // an index from elsewhere starts a new strip
    // Raised along the normal so that the quad does not lie exactly in the road surface.
    const Vector3 pos = position + normal * contact_Offset;
    Vector3 d;
    if (lastIndex >= 0) {
        d = pos - skidmarks_[static_cast<size_t>(lastIndex)].Pos;
        // Closer than 0.25 m nothing is written and the caller keeps its index, so slow movement
        // does not use up the ring. Beyond a squared distance of 0.625, about 0.79 m, the point
        // starts a new strip instead of being joined across the gap.
        if (d.sqrMagnitude() < MinDistanceSquare) return lastIndex;
        if (d.sqrMagnitude() > MaxJoinSquare) lastIndex = -1;
    }
    SkidMarkSection& s = skidmarks_[static_cast<size_t>(markIndex_)];
    s.Pos = pos;
    s.Normal = normal;
    std::copy(colour, colour + 4, s.Colour);
    s.LastIndex = lastIndex;
    if (lastIndex >= 0) {
        // Sideways direction of the strip, across both travel and normal. Moving along +z on flat
        // ground gives (-1, 0, 0), so with a width of 0.5 Posl is at x -0.25 and Posr at +0.25.
        // Movement straight along the normal has no sideways direction, and the section gets no
        // width.
        Vector3 side = Vector3::cross(d, normal);
        side = side.magnitude() > 0.00001f ? side.normalized() : Vector3::zero();
        const float half = skidmarkWidth * 0.5f;
        s.Posl = pos + side * half;
        s.Posr = pos - side * half;
        s.Tangent = {side.x, side.y, side.z, 1};
        SkidMarkSection& prev = skidmarks_[static_cast<size_t>(lastIndex)];
        // A strip's first section had no direction when it was stored, so its edges are set now
        // from the section that follows. This has to come before buildQuad, which reads them.
        if (prev.LastIndex == -1) {
            prev.Tangent = s.Tangent;
            prev.Posl = prev.Pos + side * half;
            prev.Posr = prev.Pos - side * half;
        }
    }
    buildQuad(markIndex_);
    if (!marked_) {
        marked_ = true;
        Log::info("[Ride] skidmarks drawn");
    }
    const int written = markIndex_;
    markIndex_ = (markIndex_ + 1) % MaxSkidMarks;
    return written;
}

// Section i owns vertices 4i to 4i+3 and indices 6i to 6i+5; section 10 has 40 to 43 and 60 to 65.
// The corners of the previous section are copied in, so this quad stays whole when the ring later
// overwrites that section.
void SkidmarkController::buildQuad(int i) {
    const SkidMarkSection& c = skidmarks_[static_cast<size_t>(i)];
    const auto v = static_cast<size_t>(i) * 4;
    const auto t = static_cast<size_t>(i) * 6;
    if (c.LastIndex == -1) {
        // A strip start has no quad; an overwritten one must not keep the old quad.
        std::fill(triangles_.begin() + static_cast<long>(t), triangles_.begin() + static_cast<long>(t + 6), 0u);
        noteChanged(i);
        return;
    }
    const SkidMarkSection& p = skidmarks_[static_cast<size_t>(c.LastIndex)];
    auto colourOf = [](const SkidMarkSection& s) {
        return Color(s.Colour[0] / 255.0f, s.Colour[1] / 255.0f, s.Colour[2] / 255.0f, s.Colour[3] / 255.0f);
    };
    const SkidMarkSection* order[4] = {&p, &p, &c, &c};
    const Vector3 corners[4] = {p.Posl, p.Posr, c.Posl, c.Posr};
    for (size_t k = 0; k < 4; ++k) {
        vertices_[v + k] = corners[k];
        normals_[v + k] = order[k]->Normal;
        tangents_[v + k] = order[k]->Tangent;
        colours_[v + k] = colourOf(*order[k]);
    }
    const auto b = static_cast<uint32_t>(v);
    // Corners 0 and 1 are the previous section's left and right, 2 and 3 the current one's. Both
    // triangles run the same way round, so they face the same side.
    const uint32_t tri[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
    std::copy(tri, tri + 6, triangles_.begin() + static_cast<long>(t));
    noteChanged(i);
}

// Keeps one range, with its end excluded, that covers every section changed since the last upload.
// Sections 5 and 9 give 5 to 10, and the unchanged ones between are sent again. When the ring
// wraps within a frame, sections 2047 and 0 make it the whole mesh.
void SkidmarkController::noteChanged(int section) {
    if (!meshUpdated_) {
        changedFirst_ = section;
        changedEnd_ = section + 1;
    } else {
        changedFirst_ = std::min(changedFirst_, section);
        changedEnd_ = std::max(changedEnd_, section + 1);
    }
    meshUpdated_ = true;
}

void SkidmarkController::lateUpdate() {
    if (!meshUpdated_) return;
    meshUpdated_ = false;
    // Once the mesh exists, only the changed range is sent; the first upload below sends the full
    // arrays.
    if (mesh_) {
        // Marks only ever rewrite their own quads: the device re-sends just those.
        const auto v = static_cast<size_t>(changedFirst_) * 4, vn = static_cast<size_t>(changedEnd_ - changedFirst_) * 4;
        const auto t = static_cast<size_t>(changedFirst_) * 6, tn = static_cast<size_t>(changedEnd_ - changedFirst_) * 6;
        mesh_->writeVertices(static_cast<int>(v), std::span(vertices_).subspan(v, vn),
                             std::span(normals_).subspan(v, vn), std::span(tangents_).subspan(v, vn),
                             std::span(colours_).subspan(v, vn));
        mesh_->writeIndices(0, static_cast<int>(t), std::span(triangles_).subspan(t, tn));
        return;
    }
    const bool first = true;
    mesh_ = std::make_shared<Mesh>();
    mesh_->markDynamic();
    mesh_->setVertices(vertices_);
    mesh_->setNormals(normals_);
    mesh_->setTangents(tangents_);
    mesh_->setColors(colours_);
    // The texture coordinates follow the corner order of buildQuad: u runs across the mark, v from
    // the previous section to the current one. They are the same for every quad, so they are built
    // once and not sent again with later marks.
    static const std::vector<Vector2> uvs = [] {
        std::vector<Vector2> out(kVertices);
        for (size_t i = 0; i < kVertices; i += 4) {
            out[i] = {0, 0};
            out[i + 1] = {1, 0};
            out[i + 2] = {0, 1};
            out[i + 3] = {1, 1};
        }
        return out;
    }();
    mesh_->setUv(0, uvs);
    mesh_->setTriangles(triangles_);
    // Never culled: the marks can be anywhere in the world.
    mesh_->setBounds(Bounds(Vector3::zero(), Vector3(10000, 10000, 10000)));
    // A renderer on this object draws the marks from the first one on.
    if (first)
        if (auto* filter = gameObject().getComponent<MeshFilter>()) filter->sharedMesh = mesh_;
}

}  // namespace zup
