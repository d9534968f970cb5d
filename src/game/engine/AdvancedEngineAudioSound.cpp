// The layered engine sound of AdvancedEngineAudio: eight looping layers whose
// pitch and volume follow the rpm model's frame, plus the shift gap, neutral
// revving and exhaust pops.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/CustomSoundManager.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/AudioManager.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The layer's index in LAYER_NAMES, or -1.
int layerIndex(std::string_view name) {
    // The match is exact and case-sensitive. The returned index also addresses factoryClips and
    // the cases of GetLayerSource, so all three depend on the order of LAYER_NAMES.
    for (size_t i = 0; i < AdvancedEngineAudio::LAYER_NAMES.size(); ++i)
        if (AdvancedEngineAudio::LAYER_NAMES[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

AnimationCurve AdvancedEngineAudio::flatCurve(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> k;
    // The two zeros are the tangents, so the curve levels off at each key and eases between keys
    // instead of running in straight lines.
    for (auto [t, v] : keys) k.push_back({t, v, 0, 0});
    return AnimationCurve(std::move(k));
}

AudioSourceComponent* AdvancedEngineAudio::GetLayerSource(std::string_view layer) const {
    // These cases follow LAYER_NAMES, not the Slot enum: Idle is 0 here, while SlotIdle is 5.
    // Reordering the names without these cases would hand out the wrong source.
    switch (layerIndex(layer)) {
        case 0: return Idle.get();
        case 1: return RevA.get();
        case 2: return RevB.get();
        case 3: return RelA.get();
        case 4: return RmbA.get();
        case 5: return RmbB.get();
        case 6: return Red.get();
        case 7: return Revving.get();
        default: return nullptr;
    }
}

void AdvancedEngineAudio::cacheFactoryClips() {
    for (size_t i = 0; i < LAYER_NAMES.size(); ++i) {
        AudioSourceComponent* s = GetLayerSource(LAYER_NAMES[i]);
        std::shared_ptr<AudioClip> clip = s ? s->clip() : nullptr;
        // A clip carrying the custom prefix came from the player, so it is stored as null rather
        // than passed off as built-in. A layer without a source or clip is null too.
        factoryClips[i] = clip && !clip->name().starts_with(CustomSoundManager::CUSTOM_PREFIX) ? clip : nullptr;
    }
    factoryClipsCached = true;
}

void AdvancedEngineAudio::awake() { cacheFactoryClips(); }

std::shared_ptr<AudioClip> AdvancedEngineAudio::GetFactoryClip(std::string_view layer) {
    int i = layerIndex(layer);
    if (i < 0) return nullptr;
    // Covers a request that comes before awake(). The cache is filled once, so clips swapped in
    // later do not change what counts as built-in.
    if (!factoryClipsCached) cacheFactoryClips();
    return factoryClips[i];
}

bool AdvancedEngineAudio::IsLayerSourceShared(std::string_view layer) const { return !GetSharedLayerPartners(layer).empty(); }

std::string AdvancedEngineAudio::GetSharedLayerPartners(std::string_view layer) const {
    AudioSourceComponent* s = GetLayerSource(layer);
    if (!s) return {};
    std::string out;
    for (std::string_view other : LAYER_NAMES) {
        // Partners are found by comparing source pointers. If RevA and RevB use one source and
        // nothing else does, asking for "RevA" gives "RevB".
        if (other == layer || GetLayerSource(other) != s) continue;
        if (!out.empty()) out += "/";
        out += other;
    }
    return out;
}

void AdvancedEngineAudio::SetMuted(bool muted) {
    // A shared source is simply set to the same value more than once. The pop source is not a
    // layer, so it needs its own line below.
    for (std::string_view name : LAYER_NAMES)
        if (AudioSourceComponent* s = GetLayerSource(name)) s->setMute(muted);
    if (backfireSource) backfireSource->setMute(muted);
}

// Idle stands for the whole set here; with no Idle source the answer is false.
bool AdvancedEngineAudio::IsMuted() const { return Idle && Idle->mute(); }

float AdvancedEngineAudio::PitchCalc(float base, float perRedline, float rpm) const {
    if (pureClipPitch) return purePitchValue;
    // The rpm enters as a share of redline: base 0.1 and slope 1.2 give 0.7 at half redline and
    // 1.3 at redline. The share is not clamped, so above redline the pitch keeps rising until the
    // 1.5 cap.
    return std::min(base + perRedline * rpm * cachedRedlineInv, MAX_AUDIBLE_PITCH);
}

float AdvancedEngineAudio::Eval(const AnimationCurve& curve, float share) {
    if (curve.length() == 0) return 0;
    // Negative curve values are cut to 0, because the result is used as a volume factor.
    return std::max(curve.evaluate(share), 0.0f);
}

void AdvancedEngineAudio::PlayBackfire() {
    if (!backfireSource || backfireClips.empty()) return;
    const float now = Time::time();
    if (now - lastBackfireTime < backfireCooldown) return;
    const int i = Random::shared().range(0, static_cast<int>(backfireClips.size()));
    const std::shared_ptr<AudioClip>& clip = backfireClips[std::clamp(i, 0, static_cast<int>(backfireClips.size()) - 1)];
    if (!clip) return;
    // The cooldown starts only once a clip has really been found, so drawing an empty entry does
    // not block the next pop.
    lastBackfireTime = now;
    // With the default spread of 0.22 the pitch lands between 0.78 and 1.22, so repeated pops do
    // not sound identical.
    backfireSource->setPitch(1 + Random::shared().range(-backfirePitchRandom, backfirePitchRandom));
    backfireSource->playOneShot(clip, MasterVolume * backfireVolume);
}

void AdvancedEngineAudio::ApplyTuningPlayer() {
    PreferenceStore& p = PreferenceStore::shared();
    auto read = [&p](const char* key, auto apply) {
        // A key that was never stored leaves its field alone, so the 0 default is not applied to a
        // missing setting.
        if (p.hasKey(key)) apply(p.getFloat(key, 0));
    };
    read("T_Vol", [this](float v) { MasterVolume = v; });
    read("T_Gas", [this](float v) {
        // One stored value drives a pair of layers at a fixed proportion: 0.8 gives RevA 0.8 and
        // RevB 0.72. The bass and response settings below work the same way.
        volRevA = v;
        volRevB = 0.9f * v;
    });
    read("T_Lep", [this](float v) { volRelA = v; });
    read("T_Bass", [this](float v) {
        volRmbA = v;
        volRmbB = 0.95f * v;
    });
    read("T_Idle", [this](float v) { volIdle = std::max(v, 0.1f); });
    read("T_Red", [this](float v) { volRed = v; });
    read("T_Resp", [this](float v) {
        rpmRiseSpeed = v;
        rpmFallSpeed = 0.3f * v;
    });
}

void AdvancedEngineAudio::startSound() {
    currentRPM = IdleRPM;
    if (!backfireSource) {
        auto* pop = gameObject().addComponent<AudioSourceComponent>();
        pop->playOnAwake = false;
        pop->setLoop(false);
        // Pops take over RevA's spatial blend so they are placed like the engine itself; without
        // RevA the blend is 1.
        pop->setSpatialBlend(RevA ? RevA->spatialBlend() : 1.0f);
        backfireSource = pop;
    }
    CacheCalculations();
    if (auto* ctl = gameObject().getComponentInChildren<RodalajuBikeController>(true)) {
        // The controller's own engine sound is silenced so that it does not play on top of the
        // layers. Its gear shift sound stays, at the volume set here.
        if (ctl->bikeAudio.engineSound) ctl->bikeAudio.engineSound->setVolume(0);
        if (ctl->bikeAudio.gearShiftSound) ctl->bikeAudio.gearShiftSound->setVolume(pakaiSuaraOperGigi ? volSuaraOperGigi : 0);
    }
    PreferenceStore& p = PreferenceStore::shared();
    // The engine and master settings multiply, so 0.8 and 0.5 give 0.4. A missing one counts as 1.
    MasterVolume = p.getFloat(AudioManager::KUNCI_MESIN, 1) * p.getFloat(AudioManager::KUNCI_MASTER, 1);
    if (cachedMotorID.empty()) cachedMotorID = GetMotorID();  // a spawn may have named it already
    // Runs after the id is settled, because the tune level is only read for a known bike.
    RefreshTuning();
    if (!cachedMotorID.empty()) {
        if (CustomSoundManager* m = CustomSoundManager::Instance.get())
            m->LoadEngineLayersIfExist(cachedMotorID, this);
        else
            startRoutine(loadOwnLayers(cachedMotorID));
    }
    // Comes last on purpose: a stored T_Vol replaces the MasterVolume computed above.
    ApplyTuningPlayer();
}

// The id is taken by value because the routine outlives the call and still needs the text after
// each wait. Layers load one after another; if two with files share a source, the later one in
// LAYER_NAMES keeps it.
Routine AdvancedEngineAudio::loadOwnLayers(std::string motorId) {
    for (std::string_view name : LAYER_NAMES) {
        Ref<AudioSourceComponent> source = GetLayerSource(name);
        if (!source) continue;
        const std::string path = CustomSoundManager::FindStoredFile(CustomSoundManager::DefaultFolder(),
                                                                    motorId + "_" + std::string(name));
        if (path.empty()) continue;
        std::shared_ptr<AudioClipRequest> request = AudioClipRequest::start(path, CustomSoundManager::Limits());
        // The plain pointer stays valid during the wait because the request is owned by this
        // routine's own frame.
        AudioClipRequest* r = request.get();
        co_await waitUntil([r] { return r->isDone(); });
        std::shared_ptr<AudioClip> clip = request->clip();
        if (!clip) {
            // A file that gave no clip is set aside and the loop goes on, so one bad file does not
            // cost the other layers theirs.
            CustomSoundManager::SetAside(path);
            continue;
        }
        // Checked again because the source may have gone away during the wait.
        if (!source) continue;
        source->setClip(clip);
        source->setLoop(true);
        if (!source->isPlaying()) source->play();
        Log::info("[Engine] Custom " + std::string(name) + " loaded: " + path);
    }
}

void AdvancedEngineAudio::SetLayer(int slot, AudioSourceComponent* source, float pitch, float volume) {
    // Only records the target; nothing reaches a source until FlushLayers. A null source is
    // allowed and is skipped there.
    layerSrc[slot] = source;
    layerPitch[slot] = pitch;
    layerVol[slot] = volume;
}

void AdvancedEngineAudio::FlushLayers(float smoothing) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        AudioSourceComponent* s = layerSrc[i];
        if (!s) continue;
        bool seen = false;
        // A source is handled at the first slot that uses it. Easing it again for later slots
        // would move it several steps in one frame.
        for (int j = 0; j < i && !seen; ++j) seen = layerSrc[j] == s;
        if (seen) continue;
        float pitch = layerPitch[i], vol = layerVol[i];
        for (int j = i + 1; j < SLOT_COUNT; ++j) {
            // The loudest slot wins a shared source and brings its own pitch: RevA at 0.3 and RevB
            // at 0.7 give 0.7 at RevB's pitch. Volumes are not added, and on a tie the lower slot
            // stays.
            if (layerSrc[j] == s && layerVol[j] > vol) {
                pitch = layerPitch[j];
                vol = layerVol[j];
            }
        }
        ApplyAudio(*s, pitch, vol, smoothing);
    }
}

void AdvancedEngineAudio::ApplyAudio(AudioSourceComponent& source, float pitch, float volume, float smoothing) {
    constexpr float SILENT = 0.005f;
    // When both target and current volume are inaudible, the volume snaps to 0 and the pitch is
    // left where it was.
    if (volume < SILENT && source.volume() < SILENT) {
        source.setVolume(0);
        return;
    }
    // Uses the frame time kept by stepSound. At smoothing 15 and 1/60 s, k is 0.25, a quarter of
    // the remaining distance per frame. The clamp stops a long frame from overshooting the target.
    const float k = clamp01(soundDt_ * smoothing);
    source.setPitch(source.pitch() + (pitch - source.pitch()) * k);
    const float v = source.volume() + (volume - source.volume()) * k;
    source.setVolume(volume < SILENT && v < SILENT ? 0.0f : v);
}

void AdvancedEngineAudio::stepSound(const BikeControls* controls, float dt, float now) {
    // The rpm model must have run first, since this reads its rpm, throttle, gear span and shift
    // fields. `controls` may be null.
    soundDt_ = dt;
    const float rpm = currentRPM;
    const float t = debug_Throttle;
    const bool manual = !isMatic;

    // 1. Shares of the redline (or of the gear's span with the gear profile).
    const float r0 = clamp01(rpm * cachedRedlineInv);
    // r0 is always the share of redline, while r can be the share of the current gear. At 6000 rpm
    // in a gear from 4000 to 8000 with redline 10000, r0 is 0.6 and r is 0.5, so the layers sweep
    // again in every gear.
    float r = r0;
    if (volumeRasioPerGigi && gearProfileAktif && gearShiftRPMNow > gearStartRPMNow)
        r = clamp01((rpm - gearStartRPMNow) / (gearShiftRPMNow - gearStartRPMNow));

    // 2-3. Recovery after a shift, and the gap at up-shifts.
    shiftRamp = std::min(shiftRamp + dt * rm6ShiftRampSpeed, 1.0f);
    float g = 1;
    if (pakaiJedaOperGigi && shiftEnvStart > 0) {
        // The gap fades out, holds and fades back in, with shiftDrama scaling times and depth. At
        // drama 1 the defaults take 0.06 + 0.12 + 0.22 = 0.4 s and reach silence; at 0.5 they take
        // 0.2 s and drop only to half.
        const float e = now - shiftEnvStart, D = shiftDrama;
        const float out = std::max(shiftFadeOut * D, 0.0001f);
        const float depth = 1 + clamp01(D) * (shiftGapLevel - 1);
        const float hold = std::max(shiftGap * D, 0.0f);
        const float in = std::max(shiftFadeIn * D, 0.0001f);
        if (e < out)
            g = 1 + (depth - 1) * clamp01(e / out);
        else if (e < out + hold)
            g = depth;
        else if (e < out + hold + in)
            g = depth + (1 - depth) * clamp01((e - out - hold) / in);
        else
            shiftEnvStart = -1;
    }

    // 4. Pitches of slots 0..6.
    std::array<float, SLOT_COUNT> pitch{};
    if (pureClipPitch) {
        pitch.fill(purePitchValue);
    } else if (pitchNatural && manual) {
        // All layers share one pitch here, so they stay in tune while cross-fading. At r = 0.5 the
        // defaults give 1.05, while idle moves only to about 0.95.
        const float span = pitchNaturalMax - pitchNaturalMin;
        pitch.fill(std::min(pitchNaturalMin + r * span, MAX_AUDIBLE_PITCH));
        pitch[SlotIdle] = std::min(pitchNaturalMin + span * clamp01(r * pitchNaturalIdleFactor), MAX_AUDIBLE_PITCH);
    } else {
        pitch[SlotRevA] = PitchCalc(RevAPitch, RevARev, rpm);
        pitch[SlotRevB] = PitchCalc(RevBPitch, RevBRev, rpm);
        pitch[SlotRelA] = PitchCalc(RelAPitch, RelARev, rpm);
        pitch[SlotRmbA] = PitchCalc(RmbAPitch, RmbARev, rpm);
        pitch[SlotRmbB] = PitchCalc(RmbBPitch, RmbBRev, rpm);
        pitch[SlotIdle] = PitchCalc(IdlePitch, IdleRev, rpm);
        pitch[SlotRed] = PitchCalc(RedPitch, RedRev, rpm);
    }
    // Placed after the branches so that it overrides whichever idle pitch they chose for an
    // automatic bike.
    if (!pureClipPitch && isMatic && maticIdlePitchNatural) pitch[SlotIdle] = maticIdlePitchValue;

    // 5. Levels by model.
    float idle = 0, revA = 0, revB = 0, relA = 0, rmbA = 0, rmbB = 0, red = 0;
    EngineSoundModel model = soundModel;
    // Only the local choice changes; the soundModel setting keeps its value. Both switches below
    // must use `model`, or levels and targets would come from different models.
    if (model == EngineSoundModel::RM6_8Layer && !manual) model = EngineSoundModel::Legacy_Brutal;
    switch (model) {
        case EngineSoundModel::Curve_Manual: {
            // Throttle layers come back gradually after a shift through shiftRamp; idle and the
            // Rmb layers follow r alone.
            const float a = t * shiftRamp;
            idle = Eval(kurvaIdle, r);
            revA = a * Eval(kurvaRevA, r);
            revB = a * Eval(kurvaRevB, r);
            relA = (1 - t) * shiftRamp * Eval(kurvaRelA, r);
            rmbA = Eval(kurvaRmbA, r);
            rmbB = Eval(kurvaRmbB, r);
            red = a * Eval(kurvaRed, r);
            break;
        }
        case EngineSoundModel::Jalanan_5Clip: {
            // With the defaults idle fades out between r = 0.08 and 0.30, and h moves the throttle
            // sound from RevB to RevA between 0.35 and 0.70. The 0.01 floors prevent division by a
            // zero width.
            idle = 1 - clamp01((r - jalananIdleFadeStart) / std::max(jalananIdleFadeWidth, 0.01f));
            const float h = clamp01((r - jalananHiRevStart) / std::max(jalananHiRevWidth, 0.01f));
            revA = t * h * shiftRamp;
            revB = t * (1 - h) * shiftRamp;
            relA = (1 - t) * clamp01((r - jalananDecelStart) / std::max(jalananDecelWidth, 0.01f));
            red = controls && controls->doingBurnout ? jalananBurnoutVol : 0.0f;
            break;
        }
        case EngineSoundModel::RM6_8Layer: {
            // On the throttle above rm6LimiterStart of redline, the rev and release layers are
            // halved.
            const float k = r0 > rm6LimiterStart && t > 0.02f ? 0.5f : 1.0f;
            const float on = t * shiftRamp * k, off = (1 - t) * shiftRamp * k;
            // m is 0 up to about r = 0.44 and 1 from about 0.53, handing over from RevB to RevA.
            const float m = clamp01(11.25f * r - 5);
            idle = 1 - std::min(8 * r - 1, 1.0f);  // 2 at r = 0: kept as tuned
            red = std::max(clamp01(14 * r - 13) * on, 0.0f);
            revA = std::max(m * on - red - idle, 0.0f);
            revB = std::max((1 - m) * on - red, 0.0f);
            relA = std::max(m * off - red - idle, 0.0f);
            // Each band is a rise minus a later rise. RmbA comes in at about 0.14 to 0.18 and
            // leaves at 0.27 to 0.36, exactly where RmbB comes in; RmbB leaves at about 0.40 to
            // 0.48.
            rmbA = clamp01(28 * r - 4) - clamp01(11.2f * r - 3);
            rmbB = clamp01(11.2f * r - 3) - clamp01(12.6f * r - 5);
            break;
        }
        default: {
            float b = 1;
            // The boost is a half sine, 1 at both ends and, by default, 1.8 at 5500 rpm. The rpm
            // test can only pass when the end lies above the start, so the division is never by
            // zero.
            if (t > 0.1f && rpm > mberrStartRPM && rpm < mberrEndRPM)
                b = 1 + std::sin(std::numbers::pi_v<float> * clamp01((rpm - mberrStartRPM) / (mberrEndRPM - mberrStartRPM))) *
                            (MberrBoostMultiplier - 1);
            // Here the throttle acts as a switch at 5 %, not as a level; only RelA follows it
            // gradually.
            const float q = t > 0.05f ? 1.0f : 0.0f;
            const float fade = cachedIdleFadeEnd - cachedIdleFadeStart;
            // Below r = 0.3 idle keeps at least 0.15, even after its fade has ended.
            idle = std::max(1 - clamp01(fade == 0 ? 0.0f : (r - cachedIdleFadeStart) / fade), r < 0.3f ? 0.15f : 0.0f);
            // A rises from r = 0.3 and is full at about 0.43; B stays full until about 0.84 and is
            // gone at 0.95. The two overlap in between.
            const float A = std::min(1.5f * std::sqrt(clamp01((r - 0.3f) / 0.3f)), 1.0f);
            const float B = std::min(1.5f * std::sqrt(1 - clamp01(4 * (r - 0.7f))), 1.0f);
            revA = clamp01(A * q * b);
            revB = clamp01(B * q * b * (1 - idle));
            relA = clamp01((1 - t) * clamp01(std::max(A, B * (1 - idle))));
            rmbA = clamp01((r - 0.15f) / 0.1f) * (1 - clamp01((r - 0.35f) / 0.15f));
            rmbB = clamp01((r - 0.25f) / 0.1f) * (1 - clamp01((r - 0.5f) / 0.15f));
            red = std::max(q * clamp01((r - 0.8f) / 0.2f), 0.0f);
            if (t > 0.05f) {
                revA = std::max(revA, minVolumeFloor);
                revB = std::max(revB, minVolumeFloor);
            }
            break;
        }
    }

    // 6. The shift gap.
    if (g < 0.999f)
        for (float* l : {&idle, &revA, &revB, &relA, &rmbA, &rmbB, &red}) *l *= g;

    // 7. Free revving in neutral.
    const bool neutral = isNetworkControlled ? netNeutral : (controls && controls->neutral);
    // Stays 0 outside neutral, so the Revving layer fades out by itself. It is set after the shift
    // gap and is not dimmed by it.
    float v = 0;
    if (pakaiClipRevvingDiNetral && manual && Revving && neutral) {
        const float hi = std::max(IdleRPM + 1, 0.5f * RedlineRPM);
        const float n = hi == IdleRPM ? 0.0f : clamp01((rpm - IdleRPM) / (hi - IdleRPM));
        // Taking the larger of throttle and rpm share keeps the sound alive while the revs fall
        // after the throttle closes. With idle 1500 and redline 10000, 3250 rpm gives n = 0.5.
        v = clamp01(std::max(t, n));
        // Idle and Red keep their levels; only the five driving layers give way to the revving
        // clip.
        revA = revB = relA = rmbA = rmbB = 0;
    }

    // 8. Targets.
    float rel = relA;
    const bool overrun = r0 > 0.35f && t <= 0 && manual;
    // Every branch must set all seven slots, because FlushLayers would otherwise reuse the
    // previous frame's targets.
    switch (model) {
        case EngineSoundModel::Curve_Manual: {
            const float M = curveMasterVol * MasterVolume;
            // Closing the throttle lowers the pitch by up to 8 % with the default: the factor is
            // 0.92 at t = 0 and 1 at full throttle. Idle is left out.
            const float drop = 1 - (1 - t) * curvePitchDropLepasGas;
            SetLayer(SlotRevA, RevA.get(), pitch[SlotRevA] * drop, M * revA * volRevA);
            SetLayer(SlotRevB, RevB.get(), pitch[SlotRevB] * drop, M * revB * volRevB);
            SetLayer(SlotRelA, RelA.get(), pitch[SlotRelA] * drop, M * rel * volRelA);
            SetLayer(SlotRmbA, RmbA.get(), pitch[SlotRmbA] * drop, M * rmbA * volRmbA);
            SetLayer(SlotRmbB, RmbB.get(), pitch[SlotRmbB] * drop, M * rmbB * volRmbB);
            SetLayer(SlotIdle, Idle.get(), pitch[SlotIdle], M * idle * volIdle);
            SetLayer(SlotRed, Red.get(), pitch[SlotRed] * drop, M * red * volRed);
            break;
        }
        case EngineSoundModel::RM6_8Layer: {
            // This model uses its own idle and red boosts; the volRevA to volRed factors are not
            // applied.
            const float M = rm6MasterVol * MasterVolume;
            SetLayer(SlotRevA, RevA.get(), pitch[SlotRevA], M * revA);
            SetLayer(SlotRevB, RevB.get(), pitch[SlotRevB], M * revB);
            SetLayer(SlotRelA, RelA.get(), pitch[SlotRelA], M * rel);
            SetLayer(SlotRmbA, RmbA.get(), pitch[SlotRmbA], M * rmbA);
            SetLayer(SlotRmbB, RmbB.get(), pitch[SlotRmbB], M * rmbB);
            SetLayer(SlotIdle, Idle.get(), pitch[SlotIdle], M * idle * rm6IdleBoost);
            SetLayer(SlotRed, Red.get(), pitch[SlotRed], M * red * rm6RedBoost);
            break;
        }
        default: {
            // Serves both Legacy_Brutal and Jalanan_5Clip, which differ here only in the master
            // volume. The overrun boost also applies only in this branch.
            const float M = model == EngineSoundModel::Jalanan_5Clip ? jalananMasterVol * MasterVolume : MasterVolume;
            if (overrun) rel *= manualOverrunBoost;
            SetLayer(SlotRevA, RevA.get(), pitch[SlotRevA], M * revA * volRevA);
            SetLayer(SlotRevB, RevB.get(), pitch[SlotRevB], M * revB * volRevB);
            SetLayer(SlotRelA, RelA.get(), pitch[SlotRelA], M * rel * volRelA);
            SetLayer(SlotRmbA, RmbA.get(), pitch[SlotRmbA], M * rmbA * volRmbA);
            SetLayer(SlotRmbB, RmbB.get(), pitch[SlotRmbB], M * rmbB * volRmbB);
            SetLayer(SlotIdle, Idle.get(), pitch[SlotIdle], M * idle * volIdle);
            SetLayer(SlotRed, Red.get(), pitch[SlotRed], M * red * volRed);
            break;
        }
    }
    float revvingPitch;
    if (pureClipPitch)
        revvingPitch = purePitchValue;
    else if (pitchNatural)
        revvingPitch = std::min(pitchNaturalMin + r * (pitchNaturalMax - pitchNaturalMin), MAX_AUDIBLE_PITCH);
    else
        revvingPitch = std::min(revvingPitchBase + rpm * revvingPitchRev * cachedRedlineInv, MAX_AUDIBLE_PITCH);
    // Recorded before the flush so that Revving competes for a shared source like the others: at
    // volume 0 it leaves the source to the other layer.
    SetLayer(SlotRevving, Revving.get(), revvingPitch, v * revvingVol * MasterVolume);

    // 9-10. One target per source, eased.
    FlushLayers(audioSmoothing);
}

}  // namespace zup::game
