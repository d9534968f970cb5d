#pragma once
// Particle systems, lines and trails as components: placed by the object's
// transform, stepped by the frame loop, drawn by the end-of-frame render.

#include "platform/core/Component.h"
#include "platform/render/LineRendererData.h"
#include "platform/render/ParticleSystemData.h"
#include "platform/render/TrailRendererData.h"

namespace zup {

class ParticleSystem : public Component, public ParticleSystemData {
public:
    ~ParticleSystem() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    /// Follows the transform and simulates by the frame's scaled time.
    void update() override;
    /// Copies the transform into the drawing data.
    void syncFromScene();
    /// Starts it where its object stands: a prewarmed system fills its volume there at once,
    /// also when played in the frame it was added, before its first update.
    void play();
};

class LineRenderer : public Component, public LineRendererData {
public:
    ~LineRenderer() override;
    void onEnable() override;
    void onDisable() override;
    void syncFromScene();
};

class TrailRenderer : public Component, public TrailRendererData {
public:
    ~TrailRenderer() override;
    void onEnable() override;
    void onDisable() override;
    /// Records the object's position after it moved this frame.
    void lateUpdate() override;
};

}  // namespace zup
