// Shaders by name, material values, per-renderer copies and property blocks.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/Texture.h"

namespace zup {
namespace {

TEST(MaterialTest, ShaderLibraryAndStandIns) {
    Log::setConsoleEnabled(false);
    const Shader* lit = Shader::find("Lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->supported());
    EXPECT_EQ(lit->renderQueue(), RenderQueue::Geometry);
    for (const char* name : {"Unlit", "UI", "Particles", "Skybox", "Hidden/BlitAverage", "Lit Transparent"})
        EXPECT_NE(Shader::find(name), nullptr) << name;
    EXPECT_EQ(Shader::find("No/Such"), nullptr);

    const Shader* drops = Shader::find("ZupHujanLayar/ZupTetesLayar");
    ASSERT_NE(drops, nullptr);
    EXPECT_FALSE(drops->supported()) << "callers fall back where an effect is missing";
    const Shader* own = Shader::addStandIn("Game/Glow", "Particles Additive", true);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->blend(), BlendMode::Additive);
    EXPECT_EQ(Shader::addStandIn("Game/Other", "No/Base", true), nullptr);
    // Re-adding keeps the pointer handed out before.
    EXPECT_EQ(Shader::addStandIn("Game/Glow", "Unlit", false), own);
    EXPECT_FALSE(own->supported());

    Material unknown("No/Such");
    EXPECT_EQ(unknown.shader(), lit) << "unknown shaders fall back to Lit";
}

TEST(MaterialTest, ValuesFallBackToShaderDefaults) {
    Material m("Lit");
    // A property counts as present if the shader declares it or, as with _Custom below, once a
    // value has been set on the material.
    EXPECT_TRUE(m.hasProperty("_BaseColor"));
    EXPECT_FALSE(m.hasProperty("_Nothing"));
    EXPECT_EQ(m.getColor("_BaseColor"), Color::white());
    EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), 0.5f);
    m.setColor(Color::red());
    EXPECT_EQ(m.getColor("_BaseColor"), Color::red()) << "the main colour of a lit shader is _BaseColor";
    m.setInt("_Custom", 3);
    EXPECT_EQ(m.getInt("_Custom"), 3);
    EXPECT_TRUE(m.hasProperty("_Custom"));

    EXPECT_EQ(m.getTextureScale("_BaseMap"), (Vector2{1, 1}));
    m.setTextureScale("_BaseMap", {2, 3});
    m.setTextureOffset("_BaseMap", {0.5f, 0.25f});
    // Scale and offset live in one vector named after the texture with _ST added: scale in x and
    // y, offset in z and w.
    EXPECT_EQ(m.getVector("_BaseMap_ST"), (Vector4{2, 3, 0.5f, 0.25f}));
    auto tex = std::make_shared<Texture2D>(4, 4);
    m.setMainTexture(tex);
    EXPECT_EQ(m.getTexture("_BaseMap"), tex);

    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    m.setRenderQueue(3100);
    EXPECT_EQ(m.renderQueue(), 3100);
    // A queue of -1 removes the material's own value, so the shader's queue applies again.
    m.setRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);

    EXPECT_EQ(m.blendMode(), BlendMode::Opaque);
    // The blend mode follows from these floats: _Surface at 1 makes the material transparent, with
    // alpha blending while _Blend is unset, and _Blend at 2 then selects additive.
    m.setFloat("_Surface", 1);
    EXPECT_EQ(m.blendMode(), BlendMode::Alpha);
    m.setFloat("_Blend", 2);
    EXPECT_EQ(m.blendMode(), BlendMode::Additive);

    m.enableKeyword("_EMISSION");
    EXPECT_TRUE(m.isKeywordEnabled("_EMISSION"));
    m.disableKeyword("_EMISSION");
    EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));

    Material legacy("Standard");
    Material unlit("Unlit");
    unlit.setColor("_BaseColor", Color::blue());
    unlit.setFloat("_Metallic", 1);
    // Values are carried over by property name, even between materials made for different shaders.
    legacy.copyPropertiesFrom(unlit);
    EXPECT_EQ(legacy.getColor("_BaseColor"), Color::blue());
}

TEST(MaterialTest, PerRendererCopiesLeaveTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Lit");
    MeshRendererData a, b;
    a.setSharedMaterials({shared, shared});
    b.setSharedMaterial(shared);
    // Asking for a slot's material is what makes the copy, and only for that slot: slot 0 keeps
    // the shared one although both slots started with the same material.
    auto own = a.material(1);
    ASSERT_NE(own, shared);
    EXPECT_EQ(a.material(1), own) << "the copy is made once";
    own->setColor(Color::green());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(a.sharedMaterials()[0], shared);
    EXPECT_TRUE(a.hasInstancedMaterial(1));
    EXPECT_FALSE(a.hasInstancedMaterial(0));
    // A slot past the end gives null rather than a new material.
    EXPECT_EQ(a.material(5), nullptr);
    a.setSharedMaterials({shared});
    EXPECT_FALSE(a.hasInstancedMaterial(0)) << "a new array drops the copies";
}

TEST(MaterialTest, PropertyBlockReadModifyWriteKeepsOtherOverrides) {
    MeshRendererData r;
    MaterialPropertyBlock block;
    r.getPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.setColor("_BaseColor", Color::red());
    block.setColor("_EmissionColor", Color::blue());
    r.setPropertyBlock(block);

    MaterialPropertyBlock again;
    // Setting a block replaces the renderer's whole block, so the current one is read first; a
    // fresh block holding only _BaseColor would lose the emission colour.
    r.getPropertyBlock(again);
    again.setColor("_BaseColor", Color::green());
    r.setPropertyBlock(again);

    MaterialPropertyBlock now;
    r.getPropertyBlock(now);
    EXPECT_EQ(now.getColor("_BaseColor"), Color::green());
    EXPECT_EQ(now.getColor("_EmissionColor"), Color::blue());
    block.setColor("_BaseColor", Color::black());
    r.getPropertyBlock(now);
    EXPECT_EQ(now.getColor("_BaseColor"), Color::green()) << "the renderer keeps its own copy";

    MaterialPropertyBlock slot;
    slot.setFloat("_Metallic", 1);
    // Blocks for a single slot are kept apart from the renderer-wide one, and setting slot 2
    // leaves slot 1 without any.
    r.setPropertyBlock(slot, 2);
    ASSERT_NE(r.slotBlock(2), nullptr);
    EXPECT_EQ(r.slotBlock(1), nullptr);
    r.getPropertyBlock(now, 2);
    EXPECT_FLOAT_EQ(now.getFloat("_Metallic"), 1);
    // Both kinds have to be cleared, each by its own call, before the renderer reports having no
    // block.
    r.clearPropertyBlock(2);
    r.clearPropertyBlock();
    EXPECT_FALSE(r.hasPropertyBlock());
}

TEST(MaterialTest, TexturePixelsAndValidation) {
    Log::setConsoleEnabled(false);
    Texture2D t(3, 2, false);
    t.setPixel(2, 1, Color::red());
    t.setPixel(9, 9, Color::green());  // ignored
    EXPECT_EQ(t.getPixel(2, 1), Color::red());
    EXPECT_EQ(t.getPixel(50, 50), Color::red()) << "reads clamp to the edge";
    // The texture has 3 * 2 = 6 pixels, so 5 are refused; the 7 bytes below cannot be shared
    // evenly among 6 pixels either.
    EXPECT_FALSE(t.setPixels32(std::vector<Color32>(5)));
    EXPECT_FALSE(t.loadRawTextureData(std::vector<uint8_t>(7)));
    const uint64_t v = t.gpuKey().version();
    // The second argument gives up read access from the CPU, so getPixels32 comes back empty while
    // the applied pixels remain available.
    t.apply(true, true);
    EXPECT_GT(t.gpuKey().version(), v);
    EXPECT_FALSE(t.isReadable());
    EXPECT_TRUE(t.getPixels32().empty());
    // Pixels are stored row by row, so (2, 1) is at 1 * 3 + 2 = 5.
    EXPECT_EQ(t.appliedPixels()[5], (Color32{255, 0, 0, 255}));

    RenderTextureDescriptor bad;
    bad.msaaSamples = 3;
    EXPECT_FALSE(RenderTexture::isValid(bad));
    RenderTexture rt(64, 32);
    // A refused descriptor leaves the texture as it was, still 64 wide.
    EXPECT_FALSE(rt.setDescriptor(bad));
    EXPECT_EQ(rt.width(), 64);
}

}  // namespace
}  // namespace zup
