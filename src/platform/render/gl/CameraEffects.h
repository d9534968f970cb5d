#pragma once
// Internal: the camera effects drawn after the scene and before the colour
// grade: depth of field (Gaussian or bokeh), camera motion blur and
// chromatic aberration. Self-contained: own programs and targets; the
// device hands it the resolved scene colour and the target whose depth
// it may read.

#include <epoxy/gl.h>

#include <map>
#include <string>

#include "platform/math/Matrix4x4.h"

namespace zup {
class CameraData;
struct PostProcessState;
}  // namespace zup

namespace zup::gl {

struct GpuTarget;

class CameraEffects {
public:
    /// The depth of field's blend of its half-size blur over the sharp picture, left for the
    /// colour pass to do as it reads each pixel (one full-size pass fewer): its textures and lens values.
    struct DeferredMerge {
        static constexpr int BlurUnit = 2, DepthUnit = 3;
        bool pending = false;
        GLuint blur = 0, depth = 0;
        float nearFar[2] = {0, 0};
        float lens[3] = {0, 0, 0};  // focus distance (m), f-number, focal length (mm)
        float pixelsPerMm = 0;
        float range[3] = {0, 0, 0};  // Gaussian start, end (m) and radius (px); radius 0 for the bokeh
        /// Sets the lens uniforms of a program built with depthOfFieldGlsl().
        void uniforms(GLuint program) const;
        /// uniforms() and the textures bound to their units (the active unit is 0 after).
        void bind(GLuint program) const;
        void unbind() const;
    };

    /// True when the blended state asks for any of the three effects.
    static bool wanted(const PostProcessState& post);
    /// The linear depth, circle-of-confusion and blend functions (and their uniforms) the bokeh uses.
    static std::string depthOfFieldGlsl();

    /// Draws the wanted effects from the target's colour; returns the texture holding the
    /// result (the target's own colour when nothing ran). With merge given, a depth of field that
    /// would be the last effect leaves its final blend there and returns the sharp picture. The
    /// caller's state after the call: no program, framebuffer 0.
    GLuint apply(const GpuTarget& scene, const PostProcessState& post, const CameraData& cam, GLuint emptyVao,
                 DeferredMerge* merge = nullptr);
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

    static constexpr int kHalf = 2;  // the half-size target the depth of field blurs into
    Pass chromatic_, motion_, gaussian_, bokeh_, blurMerge_;
    GLuint fbo_[3] = {0, 0, 0}, tex_[3] = {0, 0, 0};
    GLuint depthFbo_ = 0, depthTex_ = 0;
    int w_ = 0, h_ = 0, halfW_ = 0, halfH_ = 0;
    GLuint vao_ = 0;
    // The previous frame's view-projection per camera, for the motion of the camera.
    std::map<const void*, Matrix4x4> lastViewProj_;
};

}  // namespace zup::gl
