/*
 * Builds shadows and outlines by rewriting a mesh as tinted, shifted copies followed by the
 * original. Shadow adds one copy and Outline four, both through appendCopy into a fresh mesh that
 * then replaces the input.
 */
#include "platform/ui/MeshEffect.h"

#include <algorithm>

namespace zup {

void Shadow::setEffectDistance(const Vector2& d) {
    distance_ = {std::clamp(d.x, -600.0f, 600.0f), std::clamp(d.y, -600.0f, 600.0f)};
}

void Shadow::appendCopy(UiMesh& out, const UiMesh& source, const Vector2& offset, bool recolour) const {
    // Indices count from the start of their own copy, so they are shifted by the vertices already
    // in `out`: after 4 vertices, index 2 becomes 6.
    const auto base = uint32_t(out.vertices.size());
    for (UiVertex v : source.vertices) {
        v.position.x += offset.x;
        v.position.y += offset.y;
        if (recolour) v.color = Color{color_.r, color_.g, color_.b, useGraphicAlpha_ ? color_.a * v.color.a : color_.a};
        out.vertices.push_back(v);
    }
    for (uint32_t i : source.indices) out.indices.push_back(base + i);
}

// Copies go first so the graphic draws over them.
void Shadow::modifyMesh(UiMesh& mesh) const {
    if (!enabled()) return;
    UiMesh out;
    appendCopy(out, mesh, effectDistance(), true);
    appendCopy(out, mesh, {}, false);
    mesh = std::move(out);
}

void Outline::modifyMesh(UiMesh& mesh) const {
    if (!enabled()) return;
    const Vector2 d = effectDistance();
    UiMesh out;
    for (const Vector2& o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        appendCopy(out, mesh, o, true);
    appendCopy(out, mesh, {}, false);
    mesh = std::move(out);
}

}  // namespace zup
