/*
 * Runs one bike's engine wear from recipe condition to visible effect. On the local bike, update
 * reads the condition, counts the grace period, steps the temperature, may blow the engine, and
 * then sets top speed, rpm ceiling, warnings and smoke in that order, since each stage uses the
 * results before it. Copies of other players' bikes just show the smoke and fire last received by
 * RPC. start must settle the bike id and ownership first. Grace counters and the time since
 * blowing are stored in preferences under the bike id.
 */
#include "game/engine/MotorEngineCondition.h"

#include <algorithm>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/engine/MesinSuhu.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideHooks.h"
#include "game/shell/ZupPaket.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetTypes.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

const char* levelName(EngineConditionLevel level) {
    switch (level) {
        case EngineConditionLevel::NgedenRingan: return "NgedenRingan";
        case EngineConditionLevel::NgedenParah: return "NgedenParah";
        default: return "Sehat";
    }
}

}  // namespace

void MotorEngineCondition::start() {
    // The id comes from the bike itself, then from presetId_, then from the object's name, so
    // "Motor A (Clone)" becomes "Motor A". It names the preference keys, so it must come out the
    // same on each spawn.
    if (auto id = EngineBike::idOf(gameObject()); id && !id->empty()) motorId_ = *id;
    if (motorId_.empty()) motorId_ = presetId_;
    if (motorId_.empty()) {
        std::string name = gameObject().name();
        for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
        size_t a = name.find_first_not_of(" \t\r\n");
        size_t b = name.find_last_not_of(" \t\r\n");
        motorId_ = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
    }
    local_ = BikeNetView::isLocal(gameObject());
    setUpSmoke();
    showSmoke(0, false);
    if (local_) {
        EngineTuningManager* m = EngineTuningManager::Instance.get();
        // The applied flags start at the stored state, so update rewrites the top speed just when
        // something changes after the spawn.
        appliedBlown_ = m && m->IsOverheated(motorId_);
        blown_ = appliedBlown_;
        graceT_ = prefs().getFloat(GraceTimeKey(motorId_), 0);
        graceD_ = prefs().getFloat(GraceDistKey(motorId_), 0);
        // A NaN counter would fail every comparison in IsGraceOver and the grace period would
        // never end; bad values restart at 0.
        if (!std::isfinite(graceT_) || graceT_ < 0) graceT_ = 0;
        if (!std::isfinite(graceD_) || graceD_ < 0) graceD_ = 0;
        appliedGraceOver_ = IsGraceOver();
    }
    initialised_ = true;
}

// Whichever limit is reached first ends the grace. A limit of 0 or less is ignored, and with both
// ignored the grace counts as over. With limits of 60 seconds and 500 meters, 20 seconds and 510
// meters is over.
bool MotorEngineCondition::IsGraceOver() const {
    if (!useGracePeriod || (graceSeconds <= 0 && graceMeters <= 0)) return true;
    return (graceSeconds > 0 && graceT_ >= graceSeconds) || (graceMeters > 0 && graceD_ >= graceMeters);
}

void MotorEngineCondition::ResetGrace(const std::string& motorId) {
    if (motorId.empty()) return;
    prefs().deleteKey(GraceTimeKey(motorId));
    prefs().deleteKey(GraceDistKey(motorId));
    EngineBike::save();
}

// The counters always reach the preference store; requestSave decides whether a save is asked for
// as well.
void MotorEngineCondition::saveGrace(bool requestSave) {
    prefs().setFloat(GraceTimeKey(motorId_), graceT_);
    prefs().setFloat(GraceDistKey(motorId_), graceD_);
    if (requestSave) EngineBike::save();
}

void MotorEngineCondition::onDisable() {
    if (!initialised_ || !local_ || motorId_.empty()) return;
    saveGrace(true);
    // A negative value means the stored time was never loaded, so writing it would destroy the
    // real one.
    if (jebolDtk_ > 0) {
        prefs().setFloat(KunciJebolDtk(motorId_), jebolDtk_);
        EngineBike::save();
    }
}

void MotorEngineCondition::onApplicationPause(bool paused) {
    // In this mode the periodic writes in update skip the save request, so a pause is a moment to
    // make up for it.
    if (initialised_ && local_ && SimpanGraceJarang && !motorId_.empty()) saveGrace(true);
}

void MotorEngineCondition::RPC_EngineSmoke(float value, int senderActor) {
    // Only the bike's owner speaks for its engine.
    const BikeNetView* view = BikeNetView::of(gameObject());
    if (!view || view->controllerActor() < 0 || senderActor != view->controllerActor()) {
        Log::warning("[EngineCondition] RPC_EngineSmoke dari aktor " + std::to_string(senderActor) +
                     " yang bukan pemilik motor, dibuang");
        return;
    }
    // NaN would pass through the clamp below and end up in the particle rate.
    if (!std::isfinite(value)) return;
    // One number carries both states: the smoke from 0 to 1, plus KODE_API when the engine burns.
    // The code is taken off before clamping, or burning would always read as full smoke.
    recvFire_ = value >= 1.5f;
    if (recvFire_) value -= KODE_API;
    recvSmoke_ = std::clamp(value, 0.0f, 1.0f);
}

void MotorEngineCondition::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    if (method != RPC_NAME) return;
    std::optional<double> v;
    // Accepts a float or a double; an empty list or another type leaves `v` empty and the message
    // is dropped.
    if (!args.empty()) v = args[0].asFloat() ? std::optional<double>(*args[0].asFloat()) : args[0].asDouble();
    if (!v) {
        Log::warning("[EngineCondition] RPC_EngineSmoke tanpa angka, dibuang");
        return;
    }
    RPC_EngineSmoke(static_cast<float>(*v), info.senderActor);
}

void MotorEngineCondition::onPlayerEnteredRoom(int actor) {
    if (!initialised_ || !local_) return;
    BikeNetView* view = BikeNetView::of(gameObject());
    if (!view || view->viewId() == 0 || !view->isMine()) return;
    // sendToRoom speaks just on changes, so a newcomer would see no smoke until the next one. A
    // negative lastSent_ means nothing was sent yet and goes out as 0.
    view->sendToPlayer(actor, RPC_NAME, {NetValue(lastSent_ < 0 ? 0.0f : lastSent_)});
}

// The blown flag is read again at each interval. The condition is costlier to keep fresh, so with
// hitungRacikanSaatBerubah set it is recomputed just for a new recipe version or another manager.
void MotorEngineCondition::checkCondition(EngineTuningManager& m, float now) {
    if (now < nextCheck_) return;
    nextCheck_ = now + jedaCekKondisi;
    blown_ = m.IsOverheated(motorId_);
    if (!hitungRacikanSaatBerubah || !haveCondition_ || cachedVersion_ != EngineTuningManager::VersiRacikan() ||
        cachedManager_ != &m) {
        m.HitungKondisi(motorId_, level_, badness_);
        haveCondition_ = true;
        cachedVersion_ = EngineTuningManager::VersiRacikan();
        cachedManager_ = &m;
    }
}

// Picks the top speed for the blown, grace or normal state. Manual bikes go through the gear
// manager in the last two, so that the per-gear speeds follow; the limp speed is written directly.
void MotorEngineCondition::applyTopSpeed(EngineTuningManager& m, bool graceOver) {
    std::optional<BikeControls> c = EngineBike::controlsOf(gameObject());
    if (!c || !c->maxSpeed) return;  // retried on the next change
    GearRatioManager* gears = GearRatioManager::Instance.get();
    if (blown_) {
        *c->maxSpeed = m.GetBaseSpeed(motorId_) * m.limpSpeedRatio;
    } else if (inGrace_) {
        // This value becomes the potential that the gears divide: base 100 with multiplier 0.8
        // gives 80 in a last gear of ratio 1.
        float v = m.GetBaseSpeed(motorId_) * graceSpeedMultiplier;
        if (c->manualTransmission && gears)
            gears->ApplyToMotor(&gameObject(), v, motorId_);
        else
            *c->maxSpeed = v;
    } else {
        if (c->manualTransmission && gears)
            gears->ApplyToMotor(&gameObject(), -1, motorId_);
        else
            *c->maxSpeed = m.CalculateMaxSpeed(motorId_);
        // The flag still holds the previous state here, so the message appears on the switch and
        // not on later calls.
        if (!appliedGraceOver_)
            Log::info("⏳ [EngineCondition] " + motorId_ + " MASA TENANG HABIS — mulai ngeden & ngebul.");
    }
    // Recorded after the speed is written. The early return above leaves the difference standing,
    // so update calls again on the next frame.
    appliedBlown_ = blown_;
    appliedGraceOver_ = graceOver;
}

// A prefab takes precedence over a particle system set directly. A template is cloned under the
// smoke point, while a system already in the scene is used as it is. smoke may end up null, which
// showSmoke allows for.
void MotorEngineCondition::setUpSmoke() {
    Transform* at = smokePoint.get() ? smokePoint.get() : &transform();
    auto place = [at](const GameObject& templ) {
        GameObject* made = instantiate(templ, at);
        made->transform().setLocalPosition(Vector3::zero());
        made->transform().setLocalRotation(Quaternion::identity());
        return made;
    };
    if (GameObject* templ = smokePrefab.get()) {
        smoke = place(*templ)->getComponentInChildren<ParticleSystem>(true);
        if (!smoke.get()) Log::warning("[EngineCondition] 'Smoke Prefab' ga punya ParticleSystem di dalemnya!");
    } else if (ParticleSystem* given = smoke.get(); given && given->gameObject().isTemplate()) {
        smoke = place(given->gameObject())->getComponentInChildren<ParticleSystem>(true);
    }
    if (ParticleSystem* ps = smoke.get()) ps->stop();
}

void MotorEngineCondition::showSmoke(float s, bool fire) {
    s = std::clamp(s, 0.0f, 1.0f);
    smoke_ = s;
    float rate = s * smokeMaxRate;
    ParticleSystem* ps = smoke.get();
    // The emission rate is written just when it changes, while playing and stopping are compared
    // with the system's real state.
    if (rate != lastRate_) {
        lastRate_ = rate;
        if (ps) ps->emission.rateOverTime = MinMaxCurve(rate);
    }
    smokePlaying_ = s > 0.01f;
    if (ps) {
        if (smokePlaying_ && !ps->isPlaying()) ps->play();
        if (!smokePlaying_ && ps->isPlaying()) ps->stop();
    }
    if (fire != fireOn_) {
        fireOn_ = fire;
        if (fire) {
            // The flames are built the first time an engine burns and then reused, so bikes that
            // never burn pay nothing for them.
            if (ParticleSystem* f = fire_.get() ? fire_.get() : makeFire()) f->play();
        } else if (ParticleSystem* f = fire_.get()) {
            f->stop(ParticleStopBehavior::StopEmitting);  // live flames fade out
        }
    }
}

ParticleSystem* MotorEngineCondition::makeFire() {
    if (!fireMaterial_) {
        // Material files load as material assets; asked for as a plain material, the load finds nothing.
        auto asset = ZupPaket::Muat<MaterialAsset>("DynoRuang/DynoRuang_Asap");
        if (const Material* source = asset ? asset->material().get() : nullptr) {
            // A copy, so the new name and tint do not alter the shared smoke material.
            fireMaterial_ = std::make_shared<Material>(*source);
            fireMaterial_->setName("ApiMesinJebol");
            if (fireMaterial_->hasProperty("_TintColor")) fireMaterial_->setColor("_TintColor", Color{1, 0.55f, 0.15f, 1});
        }
    }
    if (!fireMaterial_) {
        // Without the shared smoke material the flames draw with the plain particle program.
        fireMaterial_ = std::make_shared<Material>("Particles");
        fireMaterial_->setName("ApiMesinJebol");
    }
    Transform* parent = smokePoint.get() ? smokePoint.get()
                        : smoke.get()    ? &smoke->transform()
                                         : &transform();
    GameObject* go = GameObject::create("ApiMesinJebol", parent);
    go->transform().setLocalPosition(Vector3(0, 0.3f, 0));
    float lossy = parent->lossyScale().x;
    // Cancels the parent's scale so flames keep their size: a parent at 0.5 gets a child at 2.
    // Differences within 1 % are ignored, and a scale near 0 is skipped to avoid a huge quotient.
    if (lossy > 0.0001f && std::fabs(lossy - 1) > 0.01f) go->transform().setLocalScale(Vector3::one() * (1 / lossy));
    auto* f = go->addComponent<ParticleSystem>();
    f->main.loop = true;
    f->main.playOnAwake = false;
    // At 60 particles a second living at most 0.7 seconds, about 42 are alive, so the cap does not
    // cut the flames short.
    f->main.maxParticles = 50;
    // Particles stay where they were emitted, so flames trail behind a moving bike instead of
    // moving rigidly with it.
    f->main.simulationSpace = ParticleSimulationSpace::World;
    f->main.startLifetime = MinMaxCurve(0.35f, 0.7f);
    f->main.startSize = MinMaxCurve(0.25f, 0.5f);
    f->main.startSpeed = MinMaxCurve(0.2f, 0.6f);
    f->main.startRotation = MinMaxCurve(0.0f, 360.0f);
    // Negative gravity makes the flames rise.
    f->main.gravityModifier = -0.35f;
    f->main.startColor = MinMaxGradient(Color{1, 0.75f, 0.3f, 1});
    f->emission.rateOverTime = MinMaxCurve(60.0f);
    f->shape.shapeType = ParticleShapeType::Sphere;
    f->shape.radius = 0.15f;
    Gradient g;
    g.colorKeys = {{Color{1, 0.85f, 0.35f, 1}, 0}, {Color{1, 0.4f, 0.08f, 1}, 0.45f}, {Color{0.35f, 0.08f, 0.02f, 1}, 1}};
    // Fades in over the first tenth of the life and out at the end, so particles neither pop in
    // nor vanish suddenly.
    g.alphaKeys = {{0, 0}, {0.95f, 0.1f}, {0.6f, 0.6f}, {0, 1}};
    f->colorOverLifetime.enabled = true;
    f->colorOverLifetime.color = MinMaxGradient(g);
    f->sizeOverLifetime.enabled = true;
    f->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::easeInOut(0, 0.6f, 1, 1.3f));
    f->material = fireMaterial_;
    fire_ = f;
    return f;
}

void MotorEngineCondition::sendToRoom(float value) {
    if (!syncToOthers) return;
    BikeNetView* view = BikeNetView::of(gameObject());
    if (!view || view->viewId() == 0 || !view->isMine()) return;  // views get ids only in a room
    // Sends the first value, a change of fire, smoke starting or ending, or a difference above
    // 0.15. The comparison is with the last value sent, so slow drift adds up: after 0.30, 0.40 is
    // held back and 0.50 goes out.
    bool changed = lastSent_ < 0 || (value >= 1.5f) != (lastSent_ >= 1.5f) || (value <= 0.01f) != (lastSent_ <= 0.01f) ||
                   std::fabs(value - lastSent_) > 0.15f;
    if (!changed) return;
    view->sendToOthers(RPC_NAME, {NetValue(value)});
    lastSent_ = value;
}

void MotorEngineCondition::onDestroy() { calls_.release(gameObject()); }

void MotorEngineCondition::update() {
    if (calls_.stale(gameObject())) {
        // The callbacks hold a Ref instead of a bare pointer, so a call arriving after this
        // component is gone does nothing.
        Ref<MotorEngineCondition> self = this;
        calls_.bind(
            gameObject(), {RPC_NAME},
            [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
                if (MotorEngineCondition* c = self.get()) c->onRpc(m, args, info);
            },
            [self](int actor) {
                if (MotorEngineCondition* c = self.get()) c->onPlayerEnteredRoom(actor);
            });
        // A view bound after start decides whose bike this is.
        if (initialised_) local_ = BikeNetView::isLocal(gameObject());
    }
    if (!initialised_) return;
    // Remote copies stop here: they must not count grace, write preferences or blow the engine for
    // its owner.
    if (!local_) {
        showSmoke(recvSmoke_, recvFire_);
        return;
    }
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!m || motorId_.empty()) return;
    const float dt = Time::deltaTime();
    // The periodic checks use unscaled time and go on at time scale 0, while grace and heating use
    // dt and stand still.
    const float unscaled = Time::unscaledTime();

    checkCondition(*m, unscaled);

    std::optional<BikeControls> c = EngineBike::controlsOf(gameObject());
    bool driving = c && c->hasBody && !c->bodyKinematic;
    // Ownership is looked up once a second and kept in between. The isPlayerBike hook decides if
    // set, then the mission hook, then the default rule.
    if (unscaled >= nextOwnCheck_) {
        nextOwnCheck_ = unscaled + 1;
        if (EngineBike::isPlayerBike) {
            ownBike_ = EngineBike::isPlayerBike(gameObject());
        } else {
            const auto& mission = RideHooks::shared().motorPemain;
            ownBike_ = mission ? mission(*this) : defaultMotorPemain(*this);
        }
    }
    // `driving` is false without controls, so the short circuit protects the access to `c` here
    // and in the throttle line below.
    bool active = driving && ownBike_ && c->activeAndEnabled;
    float speed = c ? c->localVelocity.magnitude() : 0.0f;

    // Grace period.
    if (level_ != EngineConditionLevel::Sehat) {
        // Grace is used up just while a worn, unblown bike is free to move; a parked bike with a
        // kinematic body keeps its remainder.
        if (driving && !blown_ && !IsGraceOver()) {
            graceT_ += dt;
            graceD_ += speed * dt;
            graceSinceWrite_ += dt;
            if (IsGraceOver()) {
                saveGrace(true);
                graceSinceWrite_ = 0;
            } else if (graceSinceWrite_ >= 5) {
                // Counters are stored after every 5 seconds of counted time, so a crash loses
                // little. The end of the grace, above, always asks for a save.
                saveGrace(!SimpanGraceJarang);
                graceSinceWrite_ = 0;
            }
        }
        inGrace_ = !blown_ && useGracePeriod && !IsGraceOver();
    } else {
        inGrace_ = false;
        // A healthy recipe restores the full grace for the next worn one. The test keeps the keys
        // from being deleted on every frame.
        if (graceT_ > 0 || graceD_ > 0) {
            graceT_ = graceD_ = 0;
            ResetGrace(motorId_);
        }
    }

    // Temperature and blowing.
    AdvancedEngineAudio* audio = gameObject().getComponentInChildren<AdvancedEngineAudio>();
    float throttle = active ? c->accelerate : 0.0f;
    float rpmRatio = 0;
    if (audio && audio->isActiveAndEnabled()) {
        // The audio's ratio is preferred, taken without the rpm ceiling that is set further down.
        // Without audio, speed over top speed stands in, and the 0.1 limit avoids dividing by
        // zero.
        rpmRatio = audio->RasioRpmTanpaPlafon();
    } else if (c && c->maxSpeed && *c->maxSpeed > 0.1f) {
        rpmRatio = std::clamp(speed / *c->maxSpeed, 0.0f, 1.0f);
    }
    // During grace a worn engine heats like a healthy one, slowly and with the 0.55 ceiling.
    EngineConditionLevel heatLevel = inGrace_ ? EngineConditionLevel::Sehat : level_;
    if (MesinSuhu::FITUR_AKTIF) {
        stress_ = 0;
        if (blown_) {
            suhu_ = 1;
        } else {
            suhu_ = MesinSuhu::Langkah(suhu_, dt, rpmRatio, throttle, heatLevel);
            if (active && suhu_ >= 1) {
                m->SetOverheated(motorId_, true);
                // Set here as well as in the manager, because checkCondition reads the flag back
                // just at its next interval and the stages below need it now.
                blown_ = true;
                Log::info(TextFormat::format(Culture::invariant(), "🔥 [EngineCondition] {0} OVERHEAT! (suhu 130°C, {1})",
                                             motorId_, levelName(level_)));
            }
        }
    } else if (level_ == EngineConditionLevel::NgedenParah) {
        bool flogging = c && (c->accelerate > 0.1f || speed > 2);
        if (driving && !inGrace_ && flogging && !blown_) {
            // Without the temperature model, hard riding time adds up instead. It holds when the
            // rider lets off and is cleared when the condition is no longer NgedenParah.
            stress_ += dt;
            if (stress_ >= overheatAfterSeconds) {
                m->SetOverheated(motorId_, true);
                blown_ = true;
                Log::info(TextFormat::format(Culture::invariant(), "🔥 [EngineCondition] {0} OVERHEAT! (parah + di-flog {1}s)",
                                             motorId_, overheatAfterSeconds));
                stress_ = 0;
            }
        }
    } else {
        stress_ = 0;
    }

    // Top speed on a change of (blown, grace over).
    bool graceOver = IsGraceOver();
    // Written on a change rather than on every frame, so a top speed set elsewhere in between is
    // not overwritten constantly.
    if (blown_ != appliedBlown_ || graceOver != appliedGraceOver_) applyTopSpeed(*m, graceOver);

    // Warnings and the rpm ceiling.
    if (blown_ && active) {
        // Reported on each frame while the blown bike is ridden; the second call comes once per
        // blowing, until the engine is whole again.
        if (peringatan) peringatan->LaporOverheat();
        if (!blownBoxShown_ && peringatan) peringatan->BaruOverheat();
        blownBoxShown_ = true;
    }
    if (!blown_) blownBoxShown_ = false;
    if (active) {
        bool struggling = level_ != EngineConditionLevel::Sehat && !inGrace_ && !blown_;
        // Fires on the step into struggling, not while it lasts.
        if (struggling && !strugglingShown_ && peringatan) peringatan->MulaiNgeden(level_ == EngineConditionLevel::NgedenParah);
        strugglingShown_ = struggling;
        if (MesinSuhu::FITUR_AKTIF && peringatan) {
            // 0.555 lies just above the healthy ceiling of 0.55, so an engine resting at that
            // ceiling raises no alarm. At the limiter, where it could climb on, the warning comes
            // early.
            bool danger = blown_ || struggling || suhu_ > 0.555f ||
                          (MesinSuhu::SehatMentokBoleh() && throttle > 0.5f && rpmRatio >= 0.97f);
            peringatan->LaporSuhu(suhu_, danger);
        }
    }
    if (audio) {
        float ceiling = 1;
        if (inGrace_) ceiling = 1;
        else if (blown_) ceiling = JEBOL_PARAH ? std::min(ngedenRpmCeiling, JEBOL_RPM) : ngedenRpmCeiling;
        else if (level_ == EngineConditionLevel::NgedenParah) ceiling = ngedenRpmCeiling;
        else if (level_ == EngineConditionLevel::NgedenRingan) ceiling = ringanRpmCeiling;
        audio->SetRpmCeiling(ceiling);
    }

    // Smoke.
    float s;
    // The first matching case wins. With JEBOL_PARAH set, the block below replaces this value for
    // a blown engine.
    if (inGrace_) s = 0;
    else if (MesinSuhu::FITUR_AKTIF && MesinSuhu::ASAP_IKUT_SUHU) s = blown_ ? 1.0f : MesinSuhu::Asap(suhu_);
    else if (blown_) s = 1;
    else if (smokeOnlyWhenOverheat) s = 0;
    else s = level_ != EngineConditionLevel::Sehat ? badness_ : 0.0f;

    bool fire = false;
    if (JEBOL_PARAH) {
        if (blown_) {
            bool running = active || (EngineBike::onDyno && EngineBike::onDyno(gameObject()));
            // Negative means not loaded yet. The stored time is read once, so a blown bike that
            // respawns continues its smoke stage instead of starting over.
            if (jebolDtk_ < 0) {
                float saved = prefs().getFloat(KunciJebolDtk(motorId_), 0);
                jebolDtk_ = std::isfinite(saved) ? std::clamp(saved, 0.0f, JEBOL_API_DTK) : 0.0f;
            }
            if (running) {
                jebolDtk_ = std::min(jebolDtk_ + dt, JEBOL_API_DTK);
                fire = jebolDtk_ >= JEBOL_API_DTK;
                // Smoke thickens from 0.5 to 1, then thins until the fire starts. With
                // JEBOL_PEKAT_DTK 10 and JEBOL_API_DTK 20, 5 seconds give 0.75, 15 give 0.675, and
                // from 20 on it stays at 0.35 with flames.
                if (jebolDtk_ < JEBOL_PEKAT_DTK) s = 0.5f + 0.5f * (jebolDtk_ / JEBOL_PEKAT_DTK);
                else if (jebolDtk_ < JEBOL_API_DTK) s = 1 - 0.65f * ((jebolDtk_ - JEBOL_PEKAT_DTK) / JEBOL_PEKAT_DTK);
                else s = 0.35f;
            } else {
                // Stores the time on the frame the engine stops running, not on every frame it
                // stands still.
                if (ranLastFrame_) {
                    prefs().setFloat(KunciJebolDtk(motorId_), jebolDtk_);
                    EngineBike::save();
                }
                s = 0.5f;
            }
            ranLastFrame_ = running;
        } else {
            if (jebolDtk_ != 0) {
                // After a repair the stored time must go, or the next blowing could begin in
                // flames after a respawn. A time never loaded needs the key lookup; setting 0
                // afterwards keeps this from repeating.
                if (jebolDtk_ > 0 || prefs().hasKey(KunciJebolDtk(motorId_))) {
                    prefs().deleteKey(KunciJebolDtk(motorId_));
                    EngineBike::save();
                }
                jebolDtk_ = 0;
            }
            ranLastFrame_ = false;
        }
    }

    // Steps of 0.05 keep tiny changes from rewriting the emission rate: 0.33 becomes 7/20 = 0.35.
    s = static_cast<float>(Mathf::roundToInt(s * 20)) / 20;
    showSmoke(s, fire);
    // Packs smoke and fire into the single number that RPC_EngineSmoke takes apart at 1.5.
    sendToRoom(std::clamp(s, 0.0f, 1.0f) + (fire ? KODE_API : 0.0f));
}

}  // namespace zup::game
