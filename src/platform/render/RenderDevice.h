#pragma once
// Draws scene frames with OpenGL 3.3 core. A headless device owns its own
// context (EGL, no display) and an off-screen "screen"; a window device draws
// into the context current when it was created (the window's).
// All calls must come from the thread that created the device.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/ReadbackRequest.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/Texture.h"

namespace zup {

class CameraData;
class CommandBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
struct ReflectionProbe;

/// Counters of the last frame (or one-off render).
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int camerasRendered = 0;
    int renderersCulled = 0;
    /// Sun cascades drawn anew (a kept one is not counted).
    int shadowCascadesDrawn = 0;
    /// Light maps of bakedLighting renderers worked out anew (a kept one is not counted).
    int lightMapsBaked = 0;
    /// Draws of large surfaces drawn piece by piece where their local lights reach on screen
    /// (counted in drawCalls too), and of those the pieces that shade fewer lights than the whole.
    int lightPieces = 0;
    int lightPiecesDroppingLights = 0;
    /// Gloss layer draws that went out inside the draw of the opaque surface they lie on.
    int glossFolded = 0;
};

class RenderDevice {
public:
    /// @name Creation
    ///@{
    /// A device with its own display-less context and an off-screen screen of the
    /// given size; null (with a warning) where no EGL device can be created.
    static std::unique_ptr<RenderDevice> createHeadless(int screenWidth = 1280, int screenHeight = 720);
    /// A device on the OpenGL context current on this thread (a window's),
    /// drawing the screen into framebuffer 0; null when the context is unusable.
    static std::unique_ptr<RenderDevice> createForCurrentContext(int screenWidth, int screenHeight);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ///@}

    /// @name Facts
    ///@{
    std::string rendererName() const;
    /// True when the context draws on the CPU (a software rasteriser), the weakest device there is.
    bool softwareRasteriser() const;
    /// The graphics chip and its driver's maker as the context names them ("?" when it does not).
    std::string chipName() const;
    std::string vendorName() const;
    int maxTextureSize() const;
    /// Whether targets of the format can be rendered into (and blended, for colour formats).
    bool supportsRenderTextureFormat(RenderTextureFormat format) const;
    bool supportsAsyncReadback() const { return true; }
    bool isHeadless() const;
    ///@}

    /// @name Screen
    ///@{
    /// The window's drawable size, or the headless screen's (re-allocated).
    void setScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;
    ///@}

    /// @name Drawing
    ///@{
    /// Renders every camera of the frame in ascending depth.
    void renderFrame(const SceneFrame& frame);
    /// Renders one camera now (a one-off render); false when it has nothing to draw into.
    bool renderCamera(const SceneFrame& frame, CameraData& camera);
    /// Draws one mesh now into the camera's target, without clearing (immediate
    /// draw); the camera's view and projection apply. False when not drawable.
    bool drawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, const CameraData& camera,
                  int subMesh = 0, const MaterialPropertyBlock* block = nullptr);
    /// Copies source into dest (null = the screen) through material (null = plain
    /// copy); the material's _MainTex is replaced by source. Honours the blend of
    /// "Hidden/BlitAverage" (running mean with _Weight, or _Bobot where the shader has it)
    /// and the YUV packing pass. Pass 1 of an averaging shader is the photo's finish
    /// (_Tajam sharpening, _Jernih local contrast, _Grain film grain).
    bool blit(const Texture* source, RenderTexture* dest, const Material* material = nullptr, int pass = 0);
    /// Runs a recorded command list. Draws use the camera's view and projection
    /// (until the buffer sets its own) and start on the camera's target (or the
    /// screen without a camera). False when a target cannot be made; later
    /// commands are skipped then.
    bool execute(const CommandBuffer& buffer, const CameraData* camera = nullptr);
    /// Fills a target (null = the screen) with a colour and clears its depth.
    void clear(RenderTexture* target, const Color& color);
    /// Rebuilds the mip levels of a target made with mips but without automatic
    /// generation; false when it has no mips or cannot be made.
    bool generateMips(RenderTexture& target);
    /// Targets whose mips were rebuilt on request (for tests and benchmarks).
    uint64_t mipRequests() const;
    ///@}

    /// @name Read-back (rows bottom first)
    ///@{
    /// RGBA8 pixels of a target (null = the screen); nullopt on failure.
    std::optional<std::vector<Color32>> readPixels32(const RenderTexture* source);
    /// Float pixels (half and float targets keep their range; single channel in r,
    /// depth targets give depth 0..1 in r).
    std::optional<std::vector<Color>> readPixels(const RenderTexture* source);
    /// Starts an asynchronous read-back; done() turns true in a later pollReadbacks.
    std::shared_ptr<ReadbackRequest> requestReadback(const RenderTexture* source,
                                                    ReadbackFormat format = ReadbackFormat::RGBA8);
    /// The same into a request the caller keeps for every frame (its storage and
    /// onComplete are reused, and so is the pixel buffer object); none while it is still in flight.
    std::shared_ptr<ReadbackRequest> requestReadback(const RenderTexture* source, ReadbackFormat format,
                                                    std::shared_ptr<ReadbackRequest> reuse);
    /// Unmaps the pixels a request kept from its callback (ReadbackRequest::keepLent), once
    /// nothing reads them any more; its buffer goes back to the pool. Nothing for a request
    /// that keeps none.
    void releaseReadback(ReadbackRequest& request);
    /// Read-backs whose pixels are kept now.
    int keptReadbacks() const;
    /// Completes the finished requests in order; call once per frame.
    void pollReadbacks();
    /// Blocks until every pending request is complete.
    void waitForReadbacks();
    int pendingReadbacks() const;
    /// Writes a target (null = the screen) to a PNG file; false on failure.
    bool saveScreenshot(const std::string& path, const RenderTexture* source = nullptr);
    ///@}

    /// @name Reflection probes
    ///@{
    /// Renders the probe's cube map from the frame; returns a render id.
    int renderProbe(const ReflectionProbe& probe, const SceneFrame& frame);
    /// True once the render with that id has finished (false for unknown ids).
    bool isProbeFinished(int renderId) const;
    ///@}

    /// @name Camera events (all cameras), in addition to each camera's own
    ///@{
    int addBeginCameraHook(std::function<void(CameraData&)> hook);
    int addEndCameraHook(std::function<void(CameraData&)> hook);
    /// Runs once the camera's scene is drawn, into the target that holds the scene's depth (a
    /// post-processed camera's own picture, before its effects), with the camera as drawn there:
    /// world-space drawing that must be hidden behind the scene goes here.
    int addSceneEndHook(std::function<void(CameraData&)> hook);
    void removeHook(int id);
    /// The scene depth (Depth format, 0..1 window depth) of a camera that asked for it with
    /// depthTextureWanted, at the size its scene was drawn (the target's size at render scale 1).
    /// Published while that camera's end hooks run; null for any other camera or moment.
    std::shared_ptr<RenderTexture> cameraDepthTexture(const CameraData& camera) const;
    ///@}

    /// Blocks until the submitted GPU work is done (timing).
    void finish();
    /// Frees GPU copies of meshes and textures whose owners are gone; called by renderFrame.
    void collectGarbage();
    const RenderStats& stats() const;
    /// Large surfaces lit by local lights that reach only part of them are drawn in screen
    /// pieces, each shading only the lights that reach it (on unless turned off: the picture is
    /// the same either way).
    void setLightPieces(bool on);
    /// A gloss layer drawn over an opaque surface of the same pass goes out inside that
    /// surface's draw (on unless turned off: the picture is the same either way, to rounding).
    void setGlossFolding(bool on);

private:
    RenderDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zup
