/*
 * Typed lookups over one map of named values. Each finds the name and then asks the variant for
 * its type, so an absent name and a value of another type both give an empty result; only colours
 * and four-component vectors stand in for each other.
 */
#include "platform/render/PropertySheet.h"

namespace zup {

std::optional<float> PropertySheet::findFloat(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return std::nullopt;
}

std::optional<Color> PropertySheet::findColor(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const Color* c = std::get_if<Color>(&it->second)) return *c;
    // Components carry over in order, x to r through w to a, with no scaling or colour-space
    // change.
    if (const Vector4* v = std::get_if<Vector4>(&it->second)) return Color{v->x, v->y, v->z, v->w};
    return std::nullopt;
}

std::optional<Vector4> PropertySheet::findVector(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const Vector4* v = std::get_if<Vector4>(&it->second)) return *v;
    if (const Color* c = std::get_if<Color>(&it->second)) return Vector4{c->r, c->g, c->b, c->a};
    return std::nullopt;
}

std::optional<Matrix4x4> PropertySheet::findMatrix(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const Matrix4x4* m = std::get_if<Matrix4x4>(&it->second)) return *m;
    return std::nullopt;
}

std::optional<std::shared_ptr<Texture>> PropertySheet::findTexture(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    // A stored null comes back as a filled optional holding a null pointer, so callers test both
    // layers.
    if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return std::nullopt;
}

}  // namespace zup
