#pragma once
// Tyre marks of every bike that feeds this object: a ring of sections, each
// joined to the previous one of its strip by a quad of one world-space
// dynamic mesh, uploaded at most once per frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {

class Mesh;

class SkidmarkController : public Behaviour {
public:
    static constexpr int MaxSkidMarks = 2048;
    static constexpr float contact_Offset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinDistanceSquare = MinDistance * MinDistance;
    /// Beyond this squared distance from the previous section a strip is broken.
    static constexpr float MaxJoinSquare = 0.625f;

    struct SkidMarkSection {
        Vector3 Pos;
        Vector3 Normal;
        Vector4 Tangent;
        Vector3 Posl, Posr;
        uint8_t Colour[4] = {0, 0, 0, 0};
        int LastIndex = -1;
    };

    SkidmarkController();
    SkidmarkController(const SkidmarkController& other);
    ~SkidmarkController() override;

    /// Width of the marks in metres (the controller sets its rear wheel's width).
    float skidmarkWidth = 0.5f;

    /// Adds a black mark of the opacity (above 1 counts as 1) at a ground point joined to
    /// section lastIndex (-1 starts a strip); returns the section written, lastIndex when the
    /// point is too close to it, or -1 when no mark is made.
    int AddSkidMark(const Vector3& position, const Vector3& normal, float opacity, int lastIndex);
    /// The same with a colour (alpha 0 makes no mark).
    int AddSkidMark(const Vector3& position, const Vector3& normal, const uint8_t colour[4], int lastIndex);

    const SkidMarkSection& section(int index) const { return skidmarks_[static_cast<size_t>(index)]; }
    int markIndex() const { return markIndex_; }
    /// The mesh of all quads; refreshed after the frame when marks were added.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void buildQuad(int index);
    void noteChanged(int section);
    std::vector<SkidMarkSection> skidmarks_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colours_;
    std::vector<uint32_t> triangles_;
    int markIndex_ = 0;
    bool meshUpdated_ = false;
    int changedFirst_ = 0, changedEnd_ = 0;  // sections rewritten since the last upload
    bool marked_ = false;  // the first mark is logged
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace zup
