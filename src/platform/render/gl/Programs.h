#pragma once
// Internal: the device's GLSL programs and their uniform locations.

#include <epoxy/gl.h>

#include <array>
#include <string>

#include "platform/render/Shader.h"

namespace zup::gl {

constexpr int MaxLights = 8;

/// Vertex attribute slots shared by every mesh program.
enum Attribute : GLuint { AttrPosition = 0, AttrNormal = 1, AttrTangent = 2, AttrColor = 3, AttrUv0 = 4, AttrUv1 = 5 };

struct Program {
    GLuint id = 0;
    GLint model = -1, view = -1, proj = -1, normalMatrix = -1;
    GLint baseColor = -1, baseMap = -1, baseMapSt = -1;
    GLint emission = -1, emissionMap = -1, metallic = -1, smoothness = -1, alphaClip = -1;
    GLint lightCount = -1, lightPos = -1, lightDir = -1, lightColor = -1, lightSpot = -1;
    GLint cameraPos = -1, ambientMode = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1;
    GLint fogMode = -1, fogColor = -1, fogParams = -1;
    GLint useVertexColor = -1;
    GLint shadowMap = -1, shadowMatrix = -1, shadowLight = -1, shadowParams = -1;
    GLint probe = -1, probeAxes = -1, probeIntensity = -1;
    // Full-screen passes.
    GLint mainTex = -1, tint = -1, invViewProj = -1, rotation = -1, exposure = -1, skyTex = -1, hasTex = -1;
    GLint srcSize = -1, flipY = -1;
    GLint postExposure = -1, contrast = -1, colorFilter = -1, hueShift = -1, saturation = -1;
    GLint vignetteColor = -1, vignetteCenter = -1, vignetteParams = -1, aspect = -1;
};

enum class PassProgram { Lit, Unlit, Skybox, Blit, YuvPack, ColorGrade, ShadowDepth, Count };

class Programs {
public:
    /// Compiles every program; false with the log in error.
    bool build(std::string& error);
    void release();
    const Program& get(PassProgram p) const { return programs_[static_cast<size_t>(p)]; }
    /// The program drawing a shader's meshes.
    const Program& forShader(ShaderProgram s) const;

private:
    std::array<Program, static_cast<size_t>(PassProgram::Count)> programs_{};
};

}  // namespace zup::gl
