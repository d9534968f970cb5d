#pragma once
// A shader plus its property values, keywords and render queue. Materials are
// shared by value of pointer: renderers hold std::shared_ptr<Material>, and a
// per-renderer copy is a new Material made from the shared one.

#include <memory>
#include <set>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/PropertySheet.h"
#include "platform/render/Shader.h"

namespace zup {

class Material {
public:
    /// A material on the named shader, or on "Lit" (with a warning) when unknown.
    explicit Material(const std::string& shaderName = "Lit");
    explicit Material(const Shader* shader);
    /// Copy of another material (the engine's new Material(source)).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const Shader* shader() const { return shader_; }
    /// Null is ignored (shader unchanged).
    void setShader(const Shader* shader);

    /// @name Properties (getters fall back to the shader's default, then zero)
    ///@{
    /// True when the shader declares the name or the material has a value for it.
    bool hasProperty(const std::string& name) const;
    void setFloat(const std::string& name, float v) { sheet_.setFloat(name, v); }
    void setInt(const std::string& name, int v) { sheet_.setInt(name, v); }
    void setColor(const std::string& name, const Color& c) { sheet_.setColor(name, c); }
    void setVector(const std::string& name, const Vector4& v) { sheet_.setVector(name, v); }
    void setMatrix(const std::string& name, const Matrix4x4& m) { sheet_.setMatrix(name, m); }
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) { sheet_.setTexture(name, std::move(t)); }
    float getFloat(const std::string& name) const;
    int getInt(const std::string& name) const;
    Color getColor(const std::string& name) const;
    Vector4 getVector(const std::string& name) const;
    Matrix4x4 getMatrix(const std::string& name) const;
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    /// Scale and offset live in name + "_ST" as (scale.x, scale.y, offset.x, offset.y).
    void setTextureScale(const std::string& name, const Vector2& scale);
    void setTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 getTextureScale(const std::string& name) const;
    Vector2 getTextureOffset(const std::string& name) const;
    /// The main colour and texture: "_BaseColor"/"_BaseMap" where the shader has
    /// them, else "_Color"/"_MainTex".
    Color color() const { return getColor(mainColorName()); }
    void setColor(const Color& c) { setColor(mainColorName(), c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture(mainTextureName()); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(mainTextureName(), std::move(t)); }
    /// Copies the values of every property that both materials' shaders declare.
    void copyPropertiesFrom(const Material& other);
    ///@}

    /// @name Keywords and queue
    ///@{
    void enableKeyword(const std::string& k) { keywords_.insert(k); }
    void disableKeyword(const std::string& k) { keywords_.erase(k); }
    bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& keywords() const { return keywords_; }
    /// The queue in effect: the explicit one, else the shader's.
    int renderQueue() const;
    /// -1 returns to the shader's queue.
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    ///@}

    /// The blend in effect: the shader's, switched by "_Surface" (1 = transparent)
    /// and "_Blend" (0 alpha, 1 premultiplied, 2 additive, 3 multiply) where set,
    /// or by the keyword "_SURFACE_TYPE_TRANSPARENT". Explicit "_SrcBlend" and
    /// "_DstBlend" factors, where set, replace the blend at draw time.
    BlendMode blendMode() const;
    const PropertySheet& values() const { return sheet_; }

private:
    std::string mainColorName() const;
    std::string mainTextureName() const;

    std::string name_;
    const Shader* shader_ = nullptr;
    PropertySheet sheet_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

/// Per-renderer (or per material slot) overrides applied on top of the
/// material at draw time; the renderer keeps its own copy.
class MaterialPropertyBlock {
public:
    void setFloat(const std::string& name, float v) { sheet_.setFloat(name, v); }
    void setInt(const std::string& name, int v) { sheet_.setInt(name, v); }
    void setColor(const std::string& name, const Color& c) { sheet_.setColor(name, c); }
    void setVector(const std::string& name, const Vector4& v) { sheet_.setVector(name, v); }
    void setMatrix(const std::string& name, const Matrix4x4& m) { sheet_.setMatrix(name, m); }
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) { sheet_.setTexture(name, std::move(t)); }
    /// Values not in the block read as zero / null.
    float getFloat(const std::string& name) const { return sheet_.findFloat(name).value_or(0.0f); }
    Color getColor(const std::string& name) const { return sheet_.findColor(name).value_or(Color::clear()); }
    Vector4 getVector(const std::string& name) const { return sheet_.findVector(name).value_or(Vector4{}); }
    std::shared_ptr<Texture> getTexture(const std::string& name) const {
        return sheet_.findTexture(name).value_or(nullptr);
    }
    bool hasProperty(const std::string& name) const { return sheet_.has(name); }
    bool isEmpty() const { return sheet_.empty(); }
    void clear() { sheet_.clear(); }
    const PropertySheet& values() const { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace zup
