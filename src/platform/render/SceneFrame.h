#pragma once
// Everything one frame draws, gathered by the game (or the scene binding):
// non-owning pointers valid until the frame has been rendered.

#include <vector>

#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace zup {

class Camera;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class TrailRenderer;
struct Light;
struct ReflectionProbe;

struct SceneFrame {
    std::vector<Camera*> cameras;
    std::vector<const MeshRenderer*> renderers;
    std::vector<const Light*> lights;
    std::vector<const ParticleSystem*> particleSystems;
    std::vector<const LineRenderer*> lines;
    std::vector<const TrailRenderer*> trails;
    std::vector<const Volume*> volumes;
    std::vector<const ReflectionProbe*> reflectionProbes;
    RenderSettings environment;
    QualitySettings quality;
    /// Seconds, for trails (their points age against it).
    float time = 0;
};

}  // namespace zup
