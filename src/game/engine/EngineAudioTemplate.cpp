/*
 * Builds a bike template's engine sound from its JSON section. Baca sets up AdvancedEngineAudio in
 * a fixed order (preset, settings, model), then creates the source nodes under a "SuaraMesin"
 * child and adds the components for room play and distance culling. Clips come through Klip, whose
 * cache is shared by all calls. BikeAudioLinks acts later, on awake, and passes two of the built
 * sources on to the bike's controller.
 */
#include "game/engine/EngineAudioTemplate.h"

#include <filesystem>
#include <map>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineAudioNetworkSync.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

// Returns the address of the member itself, so Baca can both fill a layer and read another one for
// sharing. Names are case-sensitive, and an unknown one gives null, which Baca turns into an
// error.
Ref<AudioSourceComponent>* layerField(AdvancedEngineAudio& a, std::string_view name) {
    if (name == "Idle") return &a.Idle;
    if (name == "RevA") return &a.RevA;
    if (name == "RevB") return &a.RevB;
    if (name == "RelA") return &a.RelA;
    if (name == "RmbA") return &a.RmbA;
    if (name == "RmbB") return &a.RmbB;
    if (name == "Red") return &a.Red;
    if (name == "Revving") return &a.Revving;
    return nullptr;
}

// The loop flag decides the start as well: a looping source plays on awake at volume 0, a one-shot
// does not and stands at volume 1.
AudioSourceComponent* sourceNode(GameObject& parent, const std::string& name, std::shared_ptr<AudioClip> clip, bool loop,
                                 float spatial) {
    GameObject* go = GameObject::create(name, &parent.transform());
    auto* s = go->addComponent<AudioSourceComponent>();
    s->setClip(std::move(clip));
    s->setLoop(loop);
    s->playOnAwake = loop;
    s->setSpatialBlend(spatial);
    s->setVolume(loop ? 0.0f : 1.0f);  // the mix raises the layers from silence
    return s;
}

std::optional<EngineSoundModel> modelByName(std::string_view n) {
    if (n == "Legacy_Brutal") return EngineSoundModel::Legacy_Brutal;
    if (n == "RM6_8Layer") return EngineSoundModel::RM6_8Layer;
    if (n == "Jalanan_5Clip") return EngineSoundModel::Jalanan_5Clip;
    if (n == "Curve_Manual") return EngineSoundModel::Curve_Manual;
    return std::nullopt;
}

// A missing key and a value that is not a string both come back empty, so Baca treats a wrongly
// typed entry as absent, not as an error.
std::string text(const JsonValue& o, const char* key) {
    const JsonValue* v = o.find(key);
    auto s = v ? v->asString() : std::nullopt;
    return s ? std::string(*s) : std::string{};
}

}  // namespace

// The first extension with a file wins, so a .wav hides an .ogg of the same name even if it fails
// to load. A null result is cached too: a missing clip is warned about once, and a file added
// later in the run is not picked up.
std::shared_ptr<AudioClip> EngineAudioTemplate::Klip(const std::string& path) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const std::filesystem::path file = std::filesystem::path(Resources::contentRoot()) / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        clip = AudioClip::loadFile(file.string());
        break;
    }
    if (!clip) Log::warning("[Engine] no clip " + path);
    cache[path] = clip;
    return clip;
}

bool EngineAudioTemplate::Baca(GameObject& root, const JsonValue& j, std::string& error) {
    // The comma form assigns the message first and then returns false. A failure undoes nothing:
    // whatever was added to the root before it stays there.
    if (!j.isObject()) return error = "must be an object", false;
    auto* a = root.getComponent<AdvancedEngineAudio>();
    if (!a) a = root.addComponent<AdvancedEngineAudio>();
    if (const std::string preset = text(j, "preset"); !preset.empty()) {
        auto p = enginePresetFromName(preset);
        if (!p) return error = "unknown preset '" + preset + "'", false;
        a->enginePreset = *p;
        a->ApplyEnginePreset(*p);
    }
    if (const JsonValue* s = j.find("settings")) {
        if (!s->isObject()) return error = "'settings' must be an object", false;
        for (size_t i = 0; i < s->size(); ++i) {
            auto v = s->at(i).asFloat();
            if (!v || !a->SetSettingByName(s->keyAt(i), *v))
                return error = "bad setting '" + std::string(s->keyAt(i)) + "'", false;
        }
    }
    if (const std::string m = text(j, "soundModel"); !m.empty()) {
        auto model = modelByName(m);
        if (!model) return error = "unknown sound model '" + m + "'", false;
        a->soundModel = *model;
    }
    if (const JsonValue* m = j.find("isMatic"); m && m->asBool()) a->isMatic = *m->asBool();
    const JsonValue* sb = j.find("spatialBlend");
    const float spatial = sb && sb->asFloat() ? *sb->asFloat() : 1.0f;

    GameObject* holder = GameObject::create("SuaraMesin", &root.transform());
    if (const JsonValue* layers = j.find("layers")) {
        if (!layers->isObject()) return error = "'layers' must be an object", false;
        // Own sources first, then the layers that share another's.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < layers->size(); ++i) {
                const std::string name(layers->keyAt(i));
                Ref<AudioSourceComponent>* field = layerField(*a, name);
                auto value = layers->at(i).asString();
                if (!field || !value) return error = "bad layer '" + name + "'", false;
                const bool shared = value->starts_with("=");
                // Pass 0 takes the plain paths and pass 1 the "=" entries, so "RmbB": "=RmbA"
                // finds RmbA filled even when RmbB is listed first. An unknown layer name already
                // fails in pass 0, because its check stands before this filter.
                if (shared != (pass == 1)) continue;
                if (shared) {
                    Ref<AudioSourceComponent>* other = layerField(*a, value->substr(1));
                    if (!other || !*other) return error = "layer " + name + " shares a missing source", false;
                    *field = *other;
                } else {
                    *field = sourceNode(*holder, "Suara_" + name, Klip(std::string(*value)), true, spatial);
                }
            }
        }
    }
    if (const JsonValue* pops = j.find("pops"); pops && pops->isArray()) {
        for (size_t i = 0; i < pops->size(); ++i)
            if (auto p = pops->at(i).asString()) a->backfireClips.push_back(Klip(std::string(*p)));
        // The source gets no clip of its own, as the pops are kept in backfireClips; an empty list
        // still creates it.
        a->backfireSource = sourceNode(*holder, "Suara_Letupan", nullptr, false, spatial);
    }
    const std::string engine = text(j, "engineSound"), shift = text(j, "gearShiftSound");
    if (!engine.empty() || !shift.empty()) {
        auto* links = root.addComponent<BikeAudioLinks>();
        if (!engine.empty()) {
            links->engineSound = sourceNode(*holder, "engineSound", Klip(engine), true, spatial);
            // sourceNode leaves a looping source at volume 0 for the mix to raise; this one is not
            // among the layers, so its volume is set here.
            links->engineSound->setVolume(1);
        }
        if (!shift.empty()) links->gearShiftSound = sourceNode(*holder, "gearShiftSound", Klip(shift), false, spatial);
    }
    // Remote copies in a room sound from the owner's stream and go quiet far away.
    root.addComponent<EngineAudioNetworkSync>();
    root.addComponent<RemoteBikeAudioCuller>();
    a->CacheCalculations();
    return true;
}

// A link left empty leaves the controller's voice as it was, and without a controller nothing
// happens.
void BikeAudioLinks::awake() {
    auto* ctl = gameObject().getComponentInChildren<RodalajuBikeController>(true);
    if (!ctl) return;
    if (engineSound) ctl->bikeAudio.engineSound = engineSound->sharedVoice();
    if (gearShiftSound) ctl->bikeAudio.gearShiftSound = gearShiftSound->sharedVoice();
}

}  // namespace zup::game
