#pragma once
// Named shader inputs shared by materials and property blocks. Integers are
// kept as floats, as shaders see them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

namespace zup {

class Texture;

using PropertyValue = std::variant<float, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

class PropertySheet {
public:
    void set(const std::string& name, PropertyValue v) { values_[name] = std::move(v); }
    void setFloat(const std::string& name, float v) { values_[name] = v; }
    void setInt(const std::string& name, int v) { values_[name] = static_cast<float>(v); }
    void setColor(const std::string& name, const Color& c) { values_[name] = c; }
    void setVector(const std::string& name, const Vector4& v) { values_[name] = v; }
    void setMatrix(const std::string& name, const Matrix4x4& m) { values_[name] = m; }
    /// A null texture is stored as an explicit "no texture".
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) { values_[name] = std::move(t); }

    /// The stored value when present with that type (a colour reads as a vector and back).
    std::optional<float> findFloat(const std::string& name) const;
    std::optional<Color> findColor(const std::string& name) const;
    std::optional<Vector4> findVector(const std::string& name) const;
    std::optional<Matrix4x4> findMatrix(const std::string& name) const;
    /// Present-and-set texture slot: outer optional empty when the name is absent.
    std::optional<std::shared_ptr<Texture>> findTexture(const std::string& name) const;

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    void remove(const std::string& name) { values_.erase(name); }
    void clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    const std::map<std::string, PropertyValue>& values() const { return values_; }

private:
    std::map<std::string, PropertyValue> values_;
};

}  // namespace zup
