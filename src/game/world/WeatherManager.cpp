/*
 * Turns a target rain strength into falling drops and sound. The schedule or an outside caller
 * sets the target through SetIntensitas; lateUpdate then eases the current strength towards it,
 * scales emission and volume by it and moves the effect with the followed object. start has to
 * finish first, because it picks the effect object and reads the authored emission rate that later
 * scaling starts from.
 */
#include "game/world/WeatherManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/ride/BayanganAntiMiring.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/GameplayManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[Weather] ";

// Formats one number with a printf pattern; text beyond the 48-byte buffer is cut off.
std::string f(const char* pola, double v) {
    char s[48];
    std::snprintf(s, sizeof s, pola, v);
    return s;
}

std::string teksPos(const Vector3& v) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return s;
}

// A negative weight counts as zero, so it cannot shrink the total in undi or push the running
// remainder back up.
float bobot(const WeatherManager::BlokCuaca& b) { return std::max(0.0f, b.bobot); }

// Every particle system under the effect, inactive ones included, the effect's own first.
std::vector<ParticleSystem*> semuaEfek(GameObject& efek) { return efek.getComponentsInChildren<ParticleSystem>(true); }

}  // namespace

// Looked up afresh on each call and null while there is no effect, so callers check the result.
ParticleSystem* WeatherManager::Efek() const {
    GameObject* e = _efek.get();
    return e ? e->getComponent<ParticleSystem>() : nullptr;
}

// The first manager keeps the Instance slot. A later one removes itself, and _tamu makes its start
// return at once if that still runs.
void WeatherManager::awake() {
    if (WeatherManager* lain = Instance.get(); lain && lain != this) {
        _tamu = true;
        destroy(this);
        return;
    }
    Instance = this;
}

// A duplicate on its way out must not clear the slot that belongs to the first manager.
void WeatherManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Without a usable particle system the component disables itself and _siap stays false, so no
// frame step runs.
void WeatherManager::start() {
    if (_tamu) return;
    GameObject* sumber = rainParticle.get();
    if (!sumber || !sumber->getComponent<ParticleSystem>()) {
        Log::warning(std::string(TAG) + "⚠️ rainParticle kosong → sistem cuaca MATI.");
        setEnabled(false);
        return;
    }
    // An object already in a loaded scene is used directly; a template is copied, so the settings
    // changed below do not touch the template itself.
    if (sumber->scene().isLoaded()) {
        _efek = sumber;
        Log::info(std::string(TAG) + "Pakai efek hujan di scene: '" + sumber->name() + "'");
    } else {
        GameObject* salinan = instantiate(*sumber);
        salinan->setName(sumber->name() + " [Weather]");
        _efek = salinan;
        Log::info(std::string(TAG) + "Efek hujan dibuat dari template: '" + salinan->name() + "'");
    }
    siapkanEfek();
    siapkanAudio();
    _siap = true;
    // Hides and clears the effect first, so one left active in the scene does not rain before a
    // block or caller asks for it.
    SetHujan(false, true);
    if (modeOtomatis) PilihBlokBerikutnya(mulaiHujanSaatStart);
    else if (mulaiHujanSaatStart) SetIntensitas(1, true);
    if (!getComponent<WeatherNetworkSync>()) gameObject().addComponent<WeatherNetworkSync>();
}

void WeatherManager::siapkanEfek() {
    GameObject& efek = *_efek;
    ParticleSystem* utama = efek.getComponent<ParticleSystem>();
    // World space leaves drops already in the air where they are when the effect moves; in local
    // space they would be dragged along with the rider.
    for (ParticleSystem* ps : semuaEfek(efek)) {
        // Our particles have no collision, trigger or light modules to switch off.
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        // Child systems keep their authored emission and velocity settings; only the effect's own
        // system is adjusted below.
        if (ps != utama) continue;
        ps->inheritVelocity.enabled = pakaiInheritVelocity;
        ps->inheritVelocity.multiplier = inheritVelocityFactor;
        if (!ps->emission.enabled) {
            ps->emission.enabled = true;
            Log::info(std::string(TAG) + "Emission module tadinya MATI → dinyalain.");
        }
        // Drops cast and take no shadows: particles are drawn unlit and unshadowed here.
        if (!ps->enabled) {
            ps->enabled = true;
            Log::info(std::string(TAG) + "Renderer '" + ps->gameObject().name() + "' tadinya MATI → dinyalain.");
        }
    }
    for (ParticleSystem* ps : semuaEfek(efek))
        if (!ps->material)
            Log::warning(std::string(TAG) + "⚠️ '" + ps->gameObject().name() + "' ga punya material → tetes hujan ga keliatan!");
    // The base that terapkanEmisi multiplies, so it has to be read before any scaling. Its initial
    // -1 makes terapkanEmisi do nothing until this point.
    _rateAsli = utama->emission.rateOverTimeMultiplier;
    terapkanTier();
}

void WeatherManager::siapkanAudio() {
    if (!clipHujan) return;
    // Prepared as a silent loop. Spatial blend 0 makes the rain equally loud wherever the listener
    // stands; langkahAudio starts it and raises the volume.
    if (!audioHujan) audioHujan = gameObject().addComponent<AudioSourceComponent>();
    AudioSourceComponent& a = *audioHujan;
    a.stop();
    a.setClip(clipHujan);
    a.setLoop(true);
    a.setSpatialBlend(0);
    a.setVolume(0);
}

// Below tierMinimum there is no rain, at it a reduced rate, above it the full one: with the
// defaults tier 1 gives 0, tier 2 gives 0.45 and tier 3 gives 1. An unknown tier (-1) keeps the
// full rate.
void WeatherManager::terapkanTier() {
    _pengaliTier = 1;
    if (!ikutTierOptimasi) return;
    _tierTerdeteksi = TierPerangkat ? TierPerangkat() : -1;
    if (_tierTerdeteksi < 0) return;
    _pengaliTier = _tierTerdeteksi < tierMinimum ? 0 : _tierTerdeteksi == tierMinimum ? rateTierRendah : 1;
}

// Always computed from the authored rate, so repeated calls do not compound. A rate of 200 on tier
// 2 at intensity 0.7 gives 200 x 0.45 x 0.7 = 63.
void WeatherManager::terapkanEmisi() {
    ParticleSystem* ps = Efek();
    if (!ps || _rateAsli < 0) return;
    ps->emission.rateOverTimeMultiplier = _rateAsli * _pengaliTier * _intensitasKini;
}

// The tolerance is relative to the larger value, with a tiny floor. Without that floor two zeros
// would give 0 >= 0 and count as different.
bool WeatherManager::berbeda(float a, float b) const {
    const float besar = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) >= std::max(1e-6f * besar, 8 * std::numeric_limits<float>::denorm_min());
}

// The generator is made at the first draw, so changing seedCuaca afterwards has no effect. A
// non-zero seed repeats the same sequence; zero seeds from the clock.
float WeatherManager::acak() {
    if (!_rng) {
        const auto seed = seedCuaca != 0 ? uint32_t(seedCuaca)
                                         : uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::chrono::steady_clock::now().time_since_epoch())
                                                        .count());
        _rng = std::make_unique<std::mt19937>(seed);
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(*_rng);
}

// Weighted draw that returns an index, or -1 when the candidates have no weight. Rain only with
// the default list totals 22 + 14 + 4 = 40; a random 0.6 gives 24, less 22 leaves 2, less 14 falls
// below zero, so "Hujan" is chosen.
int WeatherManager::undi(bool hanyaHujan) {
    std::vector<int> ambil;
    for (int i = 0; i < int(daftarCuaca.size()); ++i) {
        if (hanyaHujan && !daftarCuaca[size_t(i)].hujan()) continue;
        // The ban on repeats needs at least two blocks, and rain-only draws ignore it.
        if (!hanyaHujan && hindariUlangan && daftarCuaca.size() >= 2 && i == _indeksBlokTerakhir) continue;
        ambil.push_back(i);
    }
    float total = 0;
    for (int i : ambil) total += bobot(daftarCuaca[size_t(i)]);
    if (total <= 0) return -1;
    float r = total * acak();
    for (int i : ambil) {
        r -= bobot(daftarCuaca[size_t(i)]);
        if (r <= 0) return i;
    }
    // Rounding can leave a sliver above zero after the last subtraction; the last candidate then
    // takes it.
    return ambil.back();
}

// With a dry block in the list and no forced rain, the first spell and the one after rain are dry
// for 20 to 35 minutes. After a dry spell rain has a 35% chance; otherwise the dry block goes on
// for 10 to 20 minutes more. Without a dry block, or when rain is forced, it is a plain weighted
// draw.
void WeatherManager::PilihBlokBerikutnya(bool paksaHujan) {
    if (daftarCuaca.empty()) return;
    int c = -1;
    for (int i = 0; i < int(daftarCuaca.size()); ++i)
        if (!daftarCuaca[size_t(i)].hujan()) {
            c = i;
            break;
        }
    int blok = -1;
    float menit = -1;  // -1: the block's own duration
    if (c >= 0 && HUJAN_JARANG && !paksaHujan) {
        if (_indeksBlokTerakhir < 0 || daftarCuaca[size_t(_indeksBlokTerakhir)].hujan()) {
            blok = c;
            menit = CERAH_ABIS_HUJAN_MIN + (CERAH_ABIS_HUJAN_MAKS - CERAH_ABIS_HUJAN_MIN) * acak();
        } else if (acak() < PELUANG_HUJAN) {
            blok = undi(true);
            // No rainy block with weight: fall back to a draw over the whole list. If that fails
            // too, the current block and its deadline stay.
            if (blok < 0) blok = undi(false);
            if (blok < 0) return;
        } else {
            blok = c;
            menit = CERAH_LANJUT_MIN + (CERAH_LANJUT_MAKS - CERAH_LANJUT_MIN) * acak();
        }
    } else {
        blok = paksaHujan ? undi(true) : undi(false);
        if (blok < 0) blok = undi(false);
        if (blok < 0) return;
    }
    // Remembered for the next call, which needs to know whether this spell was rain and which
    // block undi should leave out.
    _indeksBlokTerakhir = blok;
    const BlokCuaca& b = daftarCuaca[size_t(blok)];
    if (menit < 0) {
        // The two durations may be given in either order. For 2 and 5 minutes a random 0.5 gives
        // 3.5 minutes, stored as 210 seconds from now.
        const float lo = std::min(b.durasiMinMenit, b.durasiMaksMenit), hi = std::max(b.durasiMinMenit, b.durasiMaksMenit);
        menit = lo + (hi - lo) * acak();
    }
    _waktuGantiBerikutnya = Time::time() + menit * 60;
    _cuacaSekarang = b.nama;
    SetIntensitas(b.intensitas, false);
    Log::info(std::string(TAG) + "🎲 Cuaca → '" + b.nama + "' (intensitas " + f("%.2f", b.intensitas) + ") " + "selama " +
              f("%.1f", menit) + " menit.");
}

// Switching on draws a block at once instead of waiting for the old deadline; switching off leaves
// the current target in place.
void WeatherManager::SetModeOtomatis(bool nyala) {
    modeOtomatis = nyala;
    if (nyala) PilihBlokBerikutnya(false);
}

void WeatherManager::_CtxGantiCuaca() {
    if (_siap) PilihBlokBerikutnya(false);
}

// Clamps to 0..1 and tells listeners only about a real change. A non-instant zero does nothing
// more here: langkahIntensitas eases the rain down and then switches it off.
void WeatherManager::SetIntensitas(float nilai, bool instan) {
    const float baru = std::clamp(nilai, 0.0f, 1.0f);
    const bool berubah = berbeda(baru, _intensitasTarget);
    _intensitasTarget = baru;
    if (berubah) {
        // Iterates over a copy, so a listener may add or remove handlers while being called. The
        // target is already stored, so listeners read the new value.
        const auto pendengar = OnTargetIntensitasBerubah;
        for (const auto& fn : pendengar)
            if (fn) fn(baru);
    }
    if (_intensitasTarget > 0.001f) {
        if (instan) _intensitasKini = _intensitasTarget;
        if (!_hujanAktif) SetHujan(true, false);
        terapkanEmisi();
    } else if (instan) {
        _intensitasKini = 0;
        SetHujan(false, true);
    }
}

// Switches the effect itself. Does nothing before start has chosen one.
void WeatherManager::SetHujan(bool nyala, bool instan) {
    GameObject* efek = _efek.get();
    if (!efek) return;
    const std::vector<ParticleSystem*> semua = semuaEfek(*efek);
    if (nyala) {
        _hujanAktif = true;
        terapkanTier();
        // Switching on with no target set means full rain.
        if (_intensitasTarget <= 0.001f) _intensitasTarget = 1;
        // With no transition time the rain starts at its target; otherwise langkahIntensitas
        // raises it from where it stands.
        if (_intensitasKini <= 0.001f && durasiTransisi <= 0) _intensitasKini = _intensitasTarget;
        // On a tier that gets no rain the systems are emptied and the flag is dropped, so
        // following and sound stay off as well.
        if (_tierTerdeteksi >= 0 && _tierTerdeteksi < tierMinimum) {
            Log::info(std::string(TAG) + "🌧️ Hujan di-SKIP — tier " + std::to_string(_tierTerdeteksi) + " di bawah " +
                      "tierMinimum " + std::to_string(tierMinimum) + " (HP kentang, jaga FPS).");
            _hujanAktif = false;
            for (ParticleSystem* ps : semua) {
                ps->stop(ParticleStopBehavior::StopEmittingAndClear);
                ps->clear();
            }
            return;
        }
        if (!efek->activeSelf()) efek->setActive(true);
        if (!efek->activeInHierarchy()) {
            Log::error(std::string(TAG) + "❌ '" + efek->name() +
                       "' masih MATI di hierarchy — parent-nya ada yang nonaktif, partikel ga bisa jalan!");
            _hujanAktif = false;
            return;
        }
        // Forgetting the old position keeps the distance covered while the rain was off from being
        // read as one frame's speed.
        _adaPosLalu = false;
        // The effect is placed before it plays, because drops in world space would stay at the old
        // spot.
        ikutiTarget(false);
        terapkanEmisi();
        for (ParticleSystem* ps : semua) {
            ps->clear();
            ps->play();
        }
        ParticleSystem* utama = Efek();
        const float kali = utama ? utama->emission.rateOverTimeMultiplier : 0;
        Log::info(std::string(TAG) + "🌧️ Hujan NYALA — '" + efek->name() + "' di " + teksPos(efek->transform().position()) +
                  ", " + "tier " + std::to_string(_tierTerdeteksi) + ", emission x" + f("%.1f", kali) + ". " +
                  "isPlaying=" + (utama && utama->isPlaying() ? "True" : "False"));
        return;
    }
    _hujanAktif = false;
    // Only emission ends here. Unless instant, the object stays active so that the remaining drops
    // can fall.
    for (ParticleSystem* ps : semua) ps->stop(ParticleStopBehavior::StopEmitting);
    if (instan) {
        for (ParticleSystem* ps : semua) ps->clear();
        efek->setActive(false);
    } else {
        Log::info(std::string(TAG) + "☀️ Hujan BERHENTI (tetes sisa dibiarin jatuh sampai abis).");
    }
}

// The order matters: a new block's target is eased in the same frame, and the sound then uses the
// updated strength. Under network control only the local schedule pauses.
void WeatherManager::lateUpdate() {
    if (!_siap) return;
    if (modeOtomatis && !siklusDikendaliJaringan) langkahJadwal();
    langkahIntensitas();
    langkahAudio();
    if (_hujanAktif) ikutiTarget(true);
}

void WeatherManager::langkahJadwal() {
    if (daftarCuaca.empty()) return;
    _sisaDetik = _waktuGantiBerikutnya - Time::time();
    if (Time::time() >= _waktuGantiBerikutnya) PilihBlokBerikutnya(false);
}

void WeatherManager::langkahIntensitas() {
    if (!berbeda(_intensitasKini, _intensitasTarget)) return;
    if (durasiTransisi > 0) {
        // durasiTransisi is the time for the full 0 to 1 range: at 25 s, going from 0 to 0.7 takes
        // 17.5 s. The min and max stop the step at the target.
        const float langkah = Time::deltaTime() / durasiTransisi;
        _intensitasKini = _intensitasKini < _intensitasTarget ? std::min(_intensitasTarget, _intensitasKini + langkah)
                                                              : std::max(_intensitasTarget, _intensitasKini - langkah);
    } else {
        _intensitasKini = _intensitasTarget;
    }
    terapkanEmisi();
    // The end of an eased fade: the rain is switched off only once the current strength has also
    // reached zero.
    if (_intensitasTarget <= 0.001f && _intensitasKini <= 0.001f && _hujanAktif) SetHujan(false, false);
}

void WeatherManager::langkahAudio() {
    AudioSourceComponent* a = audioHujan.get();
    if (!a || !a->clip()) return;
    GameObject* efek = _efek.get();
    ParticleSystem* ps = Efek();
    const bool terdengar = _hujanAktif && efek && efek->activeInHierarchy() && ps && (ps->isEmitting() || ps->particleCount() > 0);
    float mau = 0;
    if (terdengar) {
        // A smooth curve from silence at 0.08 to full volume at 0.70 of the scaled strength. At
        // 0.39, x is 0.5 and the volume is half of volumeHujan.
        const float x = std::clamp((_pengaliTier * _intensitasKini - 0.08f) / 0.62f, 0.0f, 1.0f);
        mau = volumeHujan * x * x * (3 - 2 * x);
    }
    float v = a->volume();
    if (fadeAudio > 0) {
        // Unscaled time lets the sound keep fading while game time is slowed or stopped.
        const float langkah = Time::unscaledDeltaTime() * volumeHujan / fadeAudio;
        v = v < mau ? std::min(mau, v + langkah) : std::max(mau, v - langkah);
    } else {
        v = mau;
    }
    a->setVolume(v);
    // Playback stops only after the volume has faded out, which avoids an audible cut.
    if (mau > 0.001f && !a->isPlaying()) a->play();
    else if (mau <= 0.001f && a->isPlaying() && v <= 0.001f) a->stop();
}

// An object without a network view, or with view id 0, counts as the local player's own.
bool WeatherManager::milikKita(const GameObject& go) {
    const BikeNetView* v = BikeNetView::of(go);
    return !v || v->viewId() == 0 || v->isMine();
}

// Order of choice: the local player on foot when not riding, the gameplay manager's bike,
// followTarget, a tagged bike of our own, then the main camera.
GameObject* WeatherManager::pilihTarget() {
    if (!BayanganPlayer::globalLagiRiding) {
        GameObject* p = _pejalan.get();
        if (p && !p->activeInHierarchy()) p = nullptr;
        if (!p && Time::unscaledTime() >= _cariPejalan) {
            // Limits the tag search to once per half second while no walking player is known.
            _cariPejalan = Time::unscaledTime() + 0.5f;
            for (GameObject* go : GameObject::findGameObjectsWithTag("Player"))
                if (go->activeInHierarchy() && milikKita(*go)) {
                    p = &go->transform().root().gameObject();
                    break;
                }
            _pejalan = p;
        }
        if (p) return p;
    }
    if (GameplayManager* gm = GameplayManager::Instance.get())
        if (GameObject* m = gm->playerMotorObject.get()) return m;
    if (GameObject* t = followTarget.get()) return t;
    // Between searches the result is null, and ikutiTarget then leaves the effect where it is.
    if (Time::unscaledTime() < _cariBerikutnya) return nullptr;
    _cariBerikutnya = Time::unscaledTime() + 0.25f;
    if (!_tagBermasalah && !tagTargetMotor.empty()) {
        const std::vector<GameObject*> motor = GameObject::findGameObjectsWithTag(tagTargetMotor);
        for (GameObject* go : motor)
            if (go && milikKita(*go)) {
                // Stored, so later calls return it above without searching again.
                followTarget = go;
                Log::info(std::string(TAG) + "🎯 Target motor: '" + go->name() + "' (dari " + std::to_string(motor.size()) +
                          " motor ber-tag '" + tagTargetMotor + "')");
                return go;
            }
        if (!motor.empty())
            Log::info(std::string(TAG) + "⏳ Ada " + std::to_string(motor.size()) + " motor ber-tag '" + tagTargetMotor +
                      "' tapi " + "belum ada yang MILIK KITA — nunggu motor sendiri spawn. Sementara pakai kamera.");
    }
    if (Camera* c = Camera::main()) return &c->gameObject();
    return nullptr;
}

void WeatherManager::ikutiTarget(bool halus) {
    GameObject* efek = _efek.get();
    GameObject* target = pilihTarget();
    if (!efek || !target) return;
    const Vector3 pos = target->transform().position();
    const float dt = Time::deltaTime();
    if (_adaPosLalu && dt > 0) {
        const float mentah = (pos - _posTargetLalu).magnitude() / dt;
        // Smoothing closes 5 x dt of the gap, 10% at 0.02 s; the cap of 1 prevents overshoot on
        // long frames.
        _kecepatanTarget = halus ? _kecepatanTarget + (mentah - _kecepatanTarget) * std::min(1.0f, 5 * dt) : mentah;
    }
    _posTargetLalu = pos;
    _adaPosLalu = true;
    Vector3 arah = target->transform().forward();
    arah.y = 0;
    // Looking almost straight up or down leaves no usable horizontal direction, so world forward
    // stands in.
    arah = arah.sqrMagnitude() > 1e-4f ? arah.normalized() : Vector3::forward();
    // Drops that inherit the effect's velocity need less lead, so k shrinks the speed terms. With
    // the defaults at speed 20, k is 0.15 and the lead is 2 + 2.6 + 1.05 = 5.65; without
    // inheritance it would be 26.3, capped at 25.
    const float k = pakaiInheritVelocity ? std::clamp(1 - inheritVelocityFactor, 0.0f, 1.0f) : 1.0f;
    const float kecepatan = _kecepatanTarget;
    const float maju = std::min(majuMaks, majuTetap + k * (tinggiDiAtas / std::max(1.0f, perkiraanKecepatanJatuh) * kecepatan) +
                                              k * kecepatan * majuPerKecepatan);
    efek->transform().setPosition(pos + Vector3::up() * tinggiDiAtas + arah * maju);
}

// lateUpdate can no longer finish the fade once disabled, so the loop is stopped here, but only if
// the source still holds the rain clip.
void WeatherManager::onDisable() {
    AudioSourceComponent* a = audioHujan.get();
    if (a && a->isPlaying() && a->clip() == clipHujan) {
        a->setVolume(0);
        a->stop();
    }
}

// Only logs. Before start has chosen an effect it reports on rainParticle instead, with the
// authored rate still at -1.
void WeatherManager::CekSetup() const {
    GameObject* efek = _efek ? _efek.get() : rainParticle.get();
    const ParticleSystem* ps = efek ? efek->getComponent<ParticleSystem>() : nullptr;
    std::string s = std::string(TAG) + "🔎 CEK SETUP\n  rainParticle : " + (efek ? efek->name() : std::string("NULL"));
    if (efek) {
        s += "\n  di scene     : " + std::string(efek->scene().isLoaded() ? "ya" : "tidak (template)");
        s += "\n  activeSelf   : " + std::string(efek->activeSelf() ? "True" : "False") +
             ", activeInHierarchy: " + (efek->activeInHierarchy() ? "True" : "False");
        s += "\n  posisi       : " + teksPos(efek->transform().position());
    }
    if (ps) {
        s += "\n  emission     : " + std::string(ps->emission.enabled ? "ON" : "OFF") +
             ", isPlaying: " + (ps->isPlaying() ? "True" : "False");
        s += "\n  multiplier   : " + f("%.2f", ps->emission.rateOverTimeMultiplier) + " (asli " + f("%.2f", _rateAsli) + ")";
    }
    s += "\n  followTarget : " + (followTarget ? followTarget->name() : std::string("NULL"));
    s += "\n  tier         : " + std::to_string(_tierTerdeteksi) + " (tierMinimum " + std::to_string(tierMinimum) + ")";
    s += "\n  _hujanAktif  : " + std::string(_hujanAktif ? "True" : "False");
    Log::info(s);
}

}  // namespace zup::game
