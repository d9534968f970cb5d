/*
 * Resolves what a material's values mean at draw time. Scalar, colour and vector lookups try the
 * material's own sheet, then the shader's defaults, then a fixed fallback; matrices and textures
 * skip the shader step. Queue and blend follow the same idea, with the material's settings
 * overriding the shader's.
 */
#include "platform/render/Material.h"

#include "platform/log/Log.h"

namespace zup {

namespace {
const Shader* fallbackShader() { return Shader::find("Lit"); }
}  // namespace

Material::Material(const std::string& shaderName) {
    shader_ = Shader::find(shaderName);
    if (!shader_) shader_ = fallbackShader();
    // Keeps the requested name even when the fallback shader was taken.
    name_ = shaderName;
}

Material::Material(const Shader* shader) : shader_(shader ? shader : fallbackShader()) {
    name_ = shader_->name();
}

void Material::setShader(const Shader* shader) {
    if (!shader) {
        Log::warning("[Render] material '" + name_ + "': null shader ignored");
        return;
    }
    // Values and keywords stay, including those the new shader does not declare.
    shader_ = shader;
}

bool Material::hasProperty(const std::string& name) const {
    return sheet_.has(name) || (shader_ && shader_->hasProperty(name));
}

float Material::getFloat(const std::string& name) const {
    if (auto v = sheet_.findFloat(name)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().findFloat(name)) return *v;
    return 0.0f;
}

// Integers share the float lookup, and the cast drops the fraction: 2.9 reads as 2.
int Material::getInt(const std::string& name) const { return static_cast<int>(getFloat(name)); }

Color Material::getColor(const std::string& name) const {
    if (auto v = sheet_.findColor(name)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().findColor(name)) return *v;
    return Color::clear();
}

Vector4 Material::getVector(const std::string& name) const {
    if (auto v = sheet_.findVector(name)) return *v;
    if (shader_)
        if (auto v = shader_->defaults().findVector(name)) return *v;
    return Vector4{};
}

Matrix4x4 Material::getMatrix(const std::string& name) const {
    if (auto v = sheet_.findMatrix(name)) return *v;
    return Matrix4x4::identity();
}

std::shared_ptr<Texture> Material::getTexture(const std::string& name) const {
    if (auto v = sheet_.findTexture(name)) return *v;
    return nullptr;
}

void Material::setTextureScale(const std::string& name, const Vector2& scale) {
    Vector4 st = getVector(name + "_ST");
    if (!hasProperty(name + "_ST")) st = Vector4{1, 1, 0, 0};
    sheet_.setVector(name + "_ST", Vector4{scale.x, scale.y, st.z, st.w});
}

void Material::setTextureOffset(const std::string& name, const Vector2& offset) {
    Vector4 st = getVector(name + "_ST");
    // An unset vector reads as zero, so without this an offset set first would also store a scale
    // of 0, 0.
    if (!hasProperty(name + "_ST")) st = Vector4{1, 1, 0, 0};
    sheet_.setVector(name + "_ST", Vector4{st.x, st.y, offset.x, offset.y});
}

Vector2 Material::getTextureScale(const std::string& name) const {
    if (!hasProperty(name + "_ST")) return Vector2{1, 1};
    const Vector4 st = getVector(name + "_ST");
    return Vector2{st.x, st.y};
}

Vector2 Material::getTextureOffset(const std::string& name) const {
    if (!hasProperty(name + "_ST")) return Vector2{0, 0};
    const Vector4 st = getVector(name + "_ST");
    return Vector2{st.z, st.w};
}

void Material::copyPropertiesFrom(const Material& other) {
    // Walks only values set on the other material, so its shader's defaults are not carried over.
    // A name is accepted if this shader declares it or this material already holds a value for it.
    for (const auto& [name, value] : other.sheet_.values())
        if (hasProperty(name)) sheet_.set(name, value);
}

int Material::renderQueue() const {
    // Any explicit queue from 0 up wins, 0 included; negative values defer to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

BlendMode Material::blendMode() const {
    const BlendMode base = shader_ ? shader_->blend() : BlendMode::Opaque;
    // Looks in the material's own sheet only, so a shader default for this name does not count as
    // set. Once set, it decides alone and the keyword is ignored: 0 gives Opaque even if the
    // shader blends.
    const auto surface = sheet_.findFloat("_Surface");
    if (!surface) return isKeywordEnabled("_SURFACE_TYPE_TRANSPARENT") ? BlendMode::Alpha : base;
    if (*surface < 0.5f) return BlendMode::Opaque;
    switch (static_cast<int>(getFloat("_Blend"))) {
        case 1: return BlendMode::Premultiplied;
        case 2: return BlendMode::Additive;
        case 3: return BlendMode::Multiply;
        default: return BlendMode::Alpha;
    }
}

std::string Material::mainColorName() const {
    // Asks the shader, not hasProperty, so a stray value stored on the material cannot change
    // which name is the main one.
    if (shader_ && shader_->hasProperty("_BaseColor")) return "_BaseColor";
    return "_Color";
}

std::string Material::mainTextureName() const {
    if (shader_ && shader_->hasProperty("_BaseMap")) return "_BaseMap";
    return "_MainTex";
}

}  // namespace zup
