#pragma once
// Everything one frame draws, gathered by the game (or the scene binding):
// non-owning pointers valid until the frame has been rendered.

#include <vector>

#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace zup {

class CameraData;
class MeshRendererData;
class ParticleSystemData;
class LineRendererData;
class TrailRendererData;
struct LightData;
struct ReflectionProbe;

struct SceneFrame {
    std::vector<CameraData*> cameras;
    std::vector<const MeshRendererData*> renderers;
    std::vector<const LightData*> lights;
    std::vector<const ParticleSystemData*> particleSystems;
    std::vector<const LineRendererData*> lines;
    std::vector<const TrailRendererData*> trails;
    std::vector<const Volume*> volumes;
    std::vector<const ReflectionProbe*> reflectionProbes;
    RenderSettings environment;
    QualitySettings quality;
    /// Seconds, for trails (their points age against it).
    float time = 0;
};

}  // namespace zup
