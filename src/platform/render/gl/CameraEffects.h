#pragma once
// Internal: the camera effects drawn after the scene and before the colour
// grade: depth of field (Gaussian or bokeh), camera motion blur and
// chromatic aberration. Self-contained: own programs and targets; the
// device hands it the resolved scene colour and the target whose depth
// it may read.

#include <epoxy/gl.h>

#include <map>

#include "platform/math/Matrix4x4.h"

namespace zup {
class CameraData;
struct PostProcessState;
}  // namespace zup

namespace zup::gl {

struct GpuTarget;

class CameraEffects {
public:
    /// True when the blended state asks for any of the three effects.
    static bool wanted(const PostProcessState& post);

    /// Draws the wanted effects from the target's colour; returns the texture holding the
    /// result (the target's own colour when nothing ran). The caller's state after the call:
    /// no program, framebuffer 0.
    GLuint apply(const GpuTarget& scene, const PostProcessState& post, const CameraData& cam, GLuint emptyVao);
    /// Frees the targets (current context).
    void release();
    /// Frees everything, programs included (current context).
    void shutdown();

private:
    struct Pass {
        GLuint program = 0;
        bool tried = false;
    };
    bool ensureTargets(int w, int h);
    bool ensure(Pass& p, const char* fragment);
    GLuint draw(Pass& p, GLuint source, int into);

    static constexpr int kHalf = 2;  // the half-size target the bokeh blurs into
    Pass chromatic_, motion_, gaussian_, bokeh_, bokehMerge_;
    GLuint fbo_[3] = {0, 0, 0}, tex_[3] = {0, 0, 0};
    GLuint depthFbo_ = 0, depthTex_ = 0;
    int w_ = 0, h_ = 0, halfW_ = 0, halfH_ = 0;
    GLuint vao_ = 0;
    // The previous frame's view-projection per camera, for the motion of the camera.
    std::map<const void*, Matrix4x4> lastViewProj_;
};

}  // namespace zup::gl
