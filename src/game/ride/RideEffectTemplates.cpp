/*
 * Supplies ride effects that are made in code instead of loaded as finished objects. registerAll()
 * hands the skidmark and smoke builders to Resources under fixed names, and has to run before
 * those names are looked up. The gear shift sound takes a separate path: its samples are computed
 * once, and each source made here plays that one clip.
 */
#include "game/ride/RideEffectTemplates.h"

#include <cmath>
#include <vector>
#include "game/ride/SkidmarkController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

namespace {

void buildSkidmarks(GameObject& root) {
    root.addComponent<SkidmarkController>();
    root.addComponent<MeshFilter>();  // the controller hands its mesh over once it has marks
    // Vertex colours carry the marks' darkness and opacity; the particle program blends by alpha.
    auto material = std::make_shared<Material>("Particles");
    material->setName("Skidmarks");
    material->setColor(Color::white());
    root.addComponent<MeshRenderer>()->setSharedMaterials({material});
}

void buildTireSmoke(GameObject& root) {
    auto* ps = root.addComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    // At 40 particles a second, living 1.6 s at most, about 64 exist at once, so the cap leaves
    // room.
    ps->main.maxParticles = 120;
    // World space leaves the puffs where they were emitted instead of dragging them along with the
    // bike.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = MinMaxCurve(0.8f, 1.6f);
    ps->main.startSize = MinMaxCurve(0.4f, 0.9f);
    ps->main.startSpeed = MinMaxCurve(0.3f, 1.0f);
    // Negative gravity lets the smoke rise slowly.
    ps->main.gravityModifier = -0.05f;
    ps->main.startColor = MinMaxGradient(Color{0.85f, 0.85f, 0.85f, 0.6f});
    ps->emission.rateOverTime = MinMaxCurve(40.0f);
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.2f;
    ps->sizeOverLifetime.enabled = true;
    // Scales the start size over the particle's life: one that starts at 0.4 is drawn from 0.2 up
    // to 0.8.
    ps->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::easeInOut(0, 0.5f, 1, 2.0f));
    ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
    ps->material = RideEffectTemplates::smokeMaterial("TireSmoke");
}

}  // namespace

std::shared_ptr<Material> RideEffectTemplates::smokeMaterial(const std::string& name) {
    // The plain particle program alone draws each particle as a hard-edged square.
    std::shared_ptr<Material> material;
    // The asset's material is copied, so the new name, and changes a caller makes, don't reach the
    // shared asset. If the asset can't be loaded, the plain particle material is used.
    if (auto asset = Resources::load<MaterialAsset>(kSmokeMaterial); asset && asset->material())
        material = std::make_shared<Material>(*asset->material());
    else
        material = std::make_shared<Material>("Particles");
    material->setName(name);
    return material;
}

void RideEffectTemplates::registerAll() {
    // The test keeps a template already registered under the name, and makes repeated calls have
    // no effect.
    if (!Resources::hasTemplate(kSkidmarks)) Resources::registerTemplate(kSkidmarks, buildSkidmarks);
    if (!Resources::hasTemplate(kTireSmoke)) Resources::registerTemplate(kTireSmoke, buildTireSmoke);
}

std::shared_ptr<AudioClip> RideEffectTemplates::gearShiftClip() {
    // Built on the first call and kept for the life of the program, so all callers share the same
    // clip.
    static const std::shared_ptr<AudioClip> clip = [] {
        // A 0.12 s decaying knock: enough to hear a shift without a sound file.
        const int rate = 22050;
        std::vector<float> samples(static_cast<size_t>(rate * 0.12f));
        for (size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // A 180 Hz tone that starts at zero and fades by exp(-40t). After 0.12 s the factor is
            // about 0.008, leaving an amplitude near 0.005, so the clip ends without an audible
            // click.
            samples[i] = 0.6f * std::exp(-t * 40) * std::sin(2 * 3.14159265f * 180 * t);
        }
        return AudioClip::create("GearShift", std::move(samples), 1, rate);
    }();
    return clip;
}

std::shared_ptr<AudioSource> RideEffectTemplates::makeGearShiftSource() {
    auto source = AudioEngine::shared().createSource();
    // When no source could be created the null is returned as it is, so callers have to test for
    // it.
    if (source) source->setClip(gearShiftClip());
    return source;
}

}  // namespace zup
