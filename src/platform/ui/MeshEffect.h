#pragma once
// Components that change a graphic's triangles before drawing: a drop
// shadow and an outline made of offset copies.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiMesh.h"

namespace zup {

class MeshEffect {
public:
    virtual ~MeshEffect() = default;
    virtual void modifyMesh(UiMesh& mesh) const = 0;
};

class Shadow : public Behaviour, public MeshEffect {
public:
    Color effectColor() const { return color_; }
    void setEffectColor(const Color& c) { color_ = c; }
    Vector2 effectDistance() const { return distance_; }
    /// Each axis limited to +-600.
    void setEffectDistance(const Vector2& d);
    /// Whether the copies take the graphic's alpha too.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }
    void modifyMesh(UiMesh& mesh) const override;

protected:
    /// Appends `source` to `out`, moved by `offset`; recoloured with the effect colour when asked.
    void appendCopy(UiMesh& out, const UiMesh& source, const Vector2& offset, bool recolour) const;

private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline final : public Shadow {
public:
    void modifyMesh(UiMesh& mesh) const override;
};

}  // namespace zup
