#pragma once
// Binds the renderer to the object model: gathers the enabled cameras, lights
// and renderers of the loaded scenes into a frame and renders it at the end of
// each frame (or only when asked, for headless runs).

#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/SceneFrame.h"

namespace zup {

class Camera;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleSystem;
class LineRenderer;
class TrailRenderer;
class RenderDevice;
class Mesh;
class Material;
class MaterialPropertyBlock;

enum class RenderCadence { EveryFrame, OnRequest };

class RenderSystem {
public:
    /// Renders through device after every frame's late update; null uninstalls.
    /// The device must outlive the installation.
    static void install(RenderDevice* device, RenderCadence cadence = RenderCadence::EveryFrame);
    static RenderDevice* device();
    static void setCadence(RenderCadence cadence);
    /// With OnRequest cadence, renders at the end of the current (or next) frame.
    static void requestRender();
    /// Called after each rendered frame (window swap, screenshots).
    static void setAfterRender(std::function<void()> fn);

    /// Scene-wide settings that every gathered frame carries.
    static RenderSettings& environment();
    static QualitySettings& quality();
    /// Volumes, and effects drawn without components, listed by the game.
    static std::vector<const Volume*>& volumes();
    static std::vector<const ParticleSystemData*>& particleSystems();
    /// Probes the frame's lit materials reflect (ReflectionProbeComponent lists itself).
    static std::vector<const ReflectionProbe*>& reflectionProbes();
    static std::vector<const LineRendererData*>& lines();
    static std::vector<const TrailRendererData*>& trails();

    /// @name Begin of frame rendering
    ///@{
    /// Called with the frame's enabled cameras just before each frame is gathered and rendered
    /// (after the game's updates); returns an id for removeBeginFrame.
    static int addBeginFrame(std::function<void(const std::vector<Camera*>&)> fn);
    static void removeBeginFrame(int id);
    ///@}

    /// Draws one sub-mesh with material (and block, when given) at matrix on layer in this frame
    /// only, by the camera given or else by every camera, without shadows; nothing for a missing
    /// mesh or material or a sub-mesh out of range. Returns whether it was queued. The frame's
    /// records are reused, so a steady stream of draws allocates nothing.
    static bool drawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Matrix4x4& matrix,
                         const std::shared_ptr<Material>& material, const MaterialPropertyBlock* block, int layer,
                         const Camera* camera = nullptr);
    /// Meshes queued for the current frame.
    static int queuedMeshes();

    /// A frame from every enabled component, transforms synced; cameras in depth order.
    static SceneFrame gatherFrame();
    /// Gathers and renders now; false without a device.
    static bool renderNow();
    /// Gathers, renders and writes the screen to a PNG; false without a device,
    /// without an enabled camera, or when the file cannot be written.
    static bool screenshot(const std::string& path);

    /// @name Registration by the components
    ///@{
    static void add(Camera* c);
    static void remove(Camera* c);
    static void add(Light* l);
    static void remove(Light* l);
    static void add(MeshRenderer* r);
    static void remove(MeshRenderer* r);
    static void add(SkinnedMeshRenderer* r);
    static void remove(SkinnedMeshRenderer* r);
    static void add(ParticleSystem* p);
    static void remove(ParticleSystem* p);
    static void add(LineRenderer* l);
    static void remove(LineRenderer* l);
    static void add(TrailRenderer* t);
    static void remove(TrailRenderer* t);
    static const std::vector<Camera*>& cameras();
    ///@}

    /// Drops the hook, the registries and the settings (tests).
    static void reset();
};

}  // namespace zup
