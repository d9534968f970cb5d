#pragma once
// Internal: the "look" passes around the colour grade. Bloom blurs the bright
// part of the scene through a chain of halved targets and hands the grade a
// texture to add; edge smoothing (a fast luma filter, or a longer edge
// search for the SMAA setting) runs on the graded picture on its way to the
// camera's target. Self-contained: own programs and targets.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/math/Rect.h"

namespace zup {
struct Bloom;
enum class CameraAntialiasing;
enum class AntialiasingQuality;
}  // namespace zup

namespace zup::gl {

class LookPasses {
public:
    /// The edge filter as a function vec4 smoothEdges(vec2 uv) over uMainTex (declared by the
    /// includer) with its uniforms uAaTexel and uAaSteps, for a pass that smooths as it reads.
    static std::string edgeSmoothingGlsl();
    /// Sets the edge filter's uniforms on a program built with edgeSmoothingGlsl(), for a picture
    /// of width x height: its texel and how far the search walks for the mode and quality.
    static void edgeUniforms(GLuint program, int width, int height, CameraAntialiasing mode, AntialiasingQuality quality);
    /// The bloom of source (w x h); 0 when it cannot run. Caller's state after: no program, framebuffer 0.
    GLuint bloom(GLuint source, int w, int h, const Bloom& settings, GLuint emptyVao);
    /// A w x h colour target for the grade to draw into before smoothing; false when unavailable.
    bool gradeTarget(int w, int h, GLuint& fbo);
    /// Smooths the grade target's picture into destFbo at viewport.
    void antialias(GLuint destFbo, const Rect& viewport, CameraAntialiasing mode, AntialiasingQuality quality,
                   GLuint emptyVao);
    /// Frees the targets (current context).
    void release();
    /// Frees everything, programs included (current context).
    void shutdown();

private:
    struct Level {
        GLuint fbo = 0, tex = 0;
        int w = 0, h = 0;
    };
    static GLuint program(GLuint& slot, bool& tried, const std::string& fragment);
    static Level makeLevel(int w, int h, bool half);
    static void freeLevel(Level& l);
    bool ensureChain(int w, int h, int levels);

    GLuint bloomProgram_ = 0, aaProgram_ = 0;
    bool bloomTried_ = false, aaTried_ = false;
    std::vector<Level> down_, up_;
    int chainW_ = 0, chainH_ = 0;
    Level grade_;
};

}  // namespace zup::gl
