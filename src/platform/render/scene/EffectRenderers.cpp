/*
 * Puts particle, line and trail components on RenderSystem's lists while enabled and feeds them
 * their object's placement. Particles and lines copy a matrix and layer; a trail is handed a world
 * position and a time instead.
 */
#include "platform/render/scene/EffectRenderers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

ParticleSystem::~ParticleSystem() { RenderSystem::remove(this); }
void ParticleSystem::onEnable() { RenderSystem::add(this); }
void ParticleSystem::onDisable() { RenderSystem::remove(this); }

void ParticleSystem::start() {
    syncFromScene();
    if (main.playOnAwake) play();
}

void ParticleSystem::update() {
    // The matrix is refreshed before the step, so the simulation works from this frame's placement
    // and not the last one's.
    syncFromScene();
    simulate(Time::deltaTime());
}

void ParticleSystem::play() {
    syncFromScene();
    // The qualified name is needed: a plain play() would call this method again without end.
    ParticleSystemData::play();
}

void ParticleSystem::syncFromScene() {
    localToWorld = transform().localToWorldMatrix();
    layer = gameObject().layer();
}

LineRenderer::~LineRenderer() { RenderSystem::remove(this); }
void LineRenderer::onEnable() { RenderSystem::add(this); }
void LineRenderer::onDisable() { RenderSystem::remove(this); }

void LineRenderer::syncFromScene() {
    localToWorld = transform().localToWorldMatrix();
    layer = gameObject().layer();
}

TrailRenderer::~TrailRenderer() { RenderSystem::remove(this); }
void TrailRenderer::onEnable() { RenderSystem::add(this); }
void TrailRenderer::onDisable() { RenderSystem::remove(this); }

void TrailRenderer::lateUpdate() {
    layer = gameObject().layer();
    follow(transform().position(), Time::time());
}

}  // namespace zup
