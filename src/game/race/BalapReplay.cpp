/*
 * Plays a recording back by posing the live racers themselves, either as a whole or as a list of
 * highlight clips. Buat allows one player at a time, and Masuk takes the bikes away from physics,
 * riding code and AI, saving their former state in _simpan. Langkah then moves the playback time
 * _t and TulisPose writes the poses for it. Keluar puts the saved state back, tells the director
 * and destroys the player, so anything Masuk changes on a racer needs its counterpart there.
 */
#include "game/race/BalapReplay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/photo/ZupJepretHD.h"
#include "game/pose/BikerAnimationController.h"
#include "game/pose/RagdollActivator.h"
#include "game/pose/ZupJariSantai.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapReplayKamera.h"
#include "game/race/BalapUI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[BalapReplay] ";

// The first existing file wins, in the order wav, ogg, mp3. The error code overload keeps a failed
// file check from throwing, and a null result leaves Sorak silent.
std::shared_ptr<AudioClip> klipBawaan(const std::string& nama) {
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const std::filesystem::path f = std::filesystem::path(Resources::contentRoot()) / (nama + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return AudioClip::loadFile(f.string());
    }
    return nullptr;
}

std::string fmt(const std::string& pola, auto&&... a) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(a)>(a)...);
}

// Turns a wheel about its parent's right axis, then keeps only the spin about its axle.
void putarRoda(Transform* roda, Transform* induk, float derajat) {
    if (!roda || !induk || std::fabs(derajat) < 0.0001f) return;
    roda->rotateAround(roda->position(), induk->right(), derajat);
    Quaternion q = roda->localRotation();
    // Dropping y and z and scaling x and w back to length 1 leaves a pure turn about the local x
    // axis, so small errors cannot build up into a wobble. When x and w are both near 0 no such
    // turn can be recovered, and the wheel goes to identity.
    q.y = 0;
    q.z = 0;
    const float m = std::sqrt(q.x * q.x + q.w * q.w);
    if (m > 1e-6f) {
        q.x /= m;
        q.w /= m;
    } else {
        q = Quaternion::identity();
    }
    roda->setLocalRotation(q);
}

}  // namespace

BalapReplay* BalapReplay::Mulai(BalapDirektur* d, BalapRekaman* rek) { return Buat(d, rek, {}); }

BalapReplay* BalapReplay::MulaiHighlight(BalapDirektur* d, BalapRekaman* rek, const std::vector<Klip>& klip) {
    // Buat takes an empty list to mean a full replay, so a highlight without clips has to stop
    // here.
    if (klip.empty()) return nullptr;
    return Buat(d, rek, klip);
}

BalapReplay* BalapReplay::Buat(BalapDirektur* d, BalapRekaman* rek, std::vector<Klip> klip) {
    if (_sedangMain || !d || !rek || !rek->Ada()) return nullptr;
    GameObject* go = GameObject::create(klip.empty() ? "BalapReplay" : "BalapHighlight");
    go->transform().setParent(&d->transform(), false);
    auto* r = go->addComponent<BalapReplay>();
    r->_d = d;
    r->_rek = rek;
    r->_klip = std::move(klip);
    _aktif = r;
    r->Masuk();
    return r;
}

BalapReplayKamera* BalapReplay::Kamera() const { return _kamera.get(); }

BalapRekaman::Jejak* BalapReplay::Target() const {
    BalapRekaman* rek = _rek.get();
    if (!rek || _target < 0 || _target >= int(rek->jejak.size())) return nullptr;
    return &rek->jejak[size_t(_target)];
}

void BalapReplay::Masuk() {
    _sedangMain = true;
    BalapRekaman& rek = *_rek;
    // Recording has to end before any pose is written, or the replay would be sampled into its own
    // source.
    rek.Berhenti();
    // IndeksPemain gives -1 when no track belongs to the player; the first track is then followed.
    _target = std::max(rek.IndeksPemain(), 0);
    for (BalapRekaman::Jejak& j : rek.jejak) {
        RodalajuBikeController* bike = j.bike.get();
        // A racer skipped here gets no entry in _simpan, so TulisPose and Keluar leave it alone.
        if (!bike || !j.akar) continue;
        Simpanan s;
        // This points into the recorder's vector. The track list must not be rebuilt or resized
        // until Keluar has cleared _simpan.
        s.j = &j;
        s.bikeOn = bike->enabled();
        s.rb = bike->bikeReferences.BikeRb;
        s.kinematik = s.rb && s.rb->isKinematic();
        s.animNet = j.anim && j.anim->isNetworkControlled;
        GameObject& akar = j.akar->gameObject();
        s.ai = akar.getComponent<BalapAI>();
        s.aiOn = s.ai && s.ai->enabled();
        // A crash hides the riding bike and lends its model to a wreck; the replay shows it riding.
        RagdollActivator* jatuh = akar.getComponentInChildren<RagdollActivator>(true);
        if (!jatuh) jatuh = bike->gameObject().getComponentInParent<RagdollActivator>(true);
        // Only a racer whose crash display is switched here is kept in s.jatuh, so Keluar switches
        // back just those.
        if (jatuh && jatuh->isRagdollActivated) {
            jatuh->TampilUntukReplay(true);
            s.jatuh = jatuh;
        }
        for (AudioSourceComponent* a : akar.getComponentsInChildren<AudioSourceComponent>(true)) {
            s.audio.emplace_back(a);
            // Each source's own mute state is saved before all are silenced; SuaraTarget then
            // opens those of the followed racer.
            s.audioMute.push_back(a->mute());
            a->setMute(true);
        }
        if (RideBody* rb = s.rb.get()) {
            // The speeds are cleared while the body is still dynamic. Once kinematic, it follows
            // the written poses instead of forces.
            if (!rb->isKinematic()) {
                rb->setVelocity(Vector3::zero());
                rb->setAngularVelocity(Vector3::zero());
            }
            rb->setKinematic(true);
        }
        // The controller and the AI would otherwise keep steering the bike against the recorded
        // poses.
        bike->setEnabled(false);
        if (s.ai) s.ai->setEnabled(false);
        if (j.anim) {
            // The rider is switched to its network inputs, the fields TulisPose fills from the
            // samples.
            j.anim->isNetworkControlled = true;
            for (Animator* a : j.anim->gameObject().getComponentsInChildren<Animator>(true)) {
                s.animator.emplace_back(a);
                s.animatorSpeed.push_back(a->speed);
            }
        }
        // ZupJariSantai parts are held back and appended after the ZupTanganStang ones, so
        // SuaraTarget and Keluar switch the two kinds in that order whatever their order in the
        // hierarchy.
        std::vector<Behaviour*> jari;
        for (Behaviour* b : akar.getComponentsInChildren<Behaviour>(true)) {
            if (b->typeName() == "ZupTanganStang") {
                s.tangan.emplace_back(b);
                s.tanganOn.push_back(b->enabled());
            } else if (dynamic_cast<ZupJariSantai*>(b)) {
                jari.push_back(b);
            }
        }
        for (Behaviour* b : jari) {
            s.tangan.emplace_back(b);
            s.tanganOn.push_back(b->enabled());
        }
        _simpan.push_back(std::move(s));
    }
    _sorak = klipBawaan("ZupBalap/sorak");
    _d->SembunyikanHUD();
    if (BalapUI* ui = _d->UIBalap())
        if (Canvas* c = ui->getComponent<Canvas>()) {
            _kanvasBalap = c;
            // The former state is kept because the canvas may already have been off; Keluar must
            // not turn it on then.
            _kanvasBalapAktif = c->enabled();
            c->setEnabled(false);
        }
    BangunUI();
    _kamera = gameObject().addComponent<BalapReplayKamera>();
    _kamera->Siapkan(*this);
    _t = 0;
    _jeda = false;
    if (!_klip.empty()) MasukKlip(0);
    else SuaraTarget();
    // With a step of 0 the racers take their first pose without any wheel spin.
    TulisPose(0);
    if (!_klip.empty())
        Log::info(fmt(std::string(TAG) + "🎞 highlight · {0} klip", int(_klip.size())));
    else
        Log::info(fmt(std::string(TAG) + "▶ mulai · {0} pembalap · {1:0.0} dtk", int(rek.jejak.size()), Durasi()));
}

// Unscaled time keeps the replay at its own pace whatever the game's time scale is.
void BalapReplay::update() {
    // The HD render owns the camera and the frozen scene until it hands the picture over.
    if (_sedangMain && !_keluar && !(_sibukFoto && ZupJepretHD::Lagi())) Langkah(Time::unscaledDeltaTime());
}

void BalapReplay::Langkah(float dt) {
    if (!_rek || _keluar) return;
    const float dur = Durasi();
    // Recording time covered in this step, used for the wheel spin. It stays 0 while a full replay
    // is paused or being dragged.
    float dtPose = 0;
    if (!_klip.empty()) {
        const Klip& c = _klip[size_t(_klipKe)];
        _laju = 1;
        // A negative tSlow means no slow motion. Inside slowLebar the clip runs at slowLaju, then
        // eases back to 1 over 0.4 s of recording time. With slowLebar 0.5 and slowLaju 0.2, a
        // distance of 0.7 gives 0.2 + 0.5 * 0.8 = 0.6.
        if (c.tSlow >= 0) {
            const float d = std::fabs(_t - c.tSlow);
            if (d < c.slowLebar) _laju = c.slowLaju;
            else if (d < c.slowLebar + 0.4f)
                _laju = c.slowLaju + std::clamp((d - c.slowLebar) / 0.4f, 0.0f, 1.0f) * (1 - c.slowLaju);
        }
        if (BalapDirektur::logAI && Time::unscaledTime() >= _logBerikut) {
            _logBerikut = Time::unscaledTime() + 1;
            Log::info(fmt(std::string(TAG) +
                              "🎞 klip {0} t {1:0.00} (t0 {2:0.0} t1 {3:0.0} slow {4:0.0}) laju {5:0.00} dt {6:0.000} "
                              "timeScale {7:0.00}",
                          _klipKe, _t, c.t0, c.t1, c.tSlow, _laju, dt, Time::timeScale()));
        }
        const float t2 = _t + dt * _laju;
        // The half-open test is true only in the step that crosses tSlow, so the cheer sounds once
        // per pass, however long the step is.
        if (c.sorak && c.tSlow >= 0 && _t < c.tSlow && c.tSlow <= t2) {
            ++_jumlahSorak;
            Sorak(0.9f);
        }
        _t = std::min(t2, dur);
        dtPose = dt * _laju;
        // The small margin keeps float rounding from holding a clip just short of its end.
        if (_t >= c.t1 - 0.001f || _t >= dur - 0.001f) {
            if (_klipKe + 1 >= int(_klip.size())) {
                // Keluar clears _simpan and destroys this object, so the step must end here
                // without writing another pose.
                Keluar();
                return;
            }
            MasukKlip(_klipKe + 1);
        }
    } else {
        _laju = Kecepatan();
        if (BalapDirektur::logAI && Time::unscaledTime() >= _logBerikut)
            if (BalapRekaman::Jejak* j = Target(); j && j->anim) {
                _logBerikut = Time::unscaledTime() + 1;
                BikerAnimationController* a = j->anim.get();
                Log::info(fmt(std::string(TAG) + "🦶 t {0:0.0} rider {1} aktif {2} net {3} lajuRek {4:0.0} kakiKiriY {5:0.00}",
                              _t, a->gameObject().name(), a->isActiveAndEnabled() ? "True" : "False",
                              a->isNetworkControlled ? "True" : "False", a->networkSpeed, -1.0f));
            }
        // While paused or dragged _t stands still, but the pose below is still written, so a jump
        // by LompatKe shows at once.
        if (!_jeda && !_seret) {
            _t += dt * _laju;
            if (_t >= dur) {
                // A full replay stops on its last pose instead of leaving; JedaLanjut starts it
                // over from there.
                _t = dur;
                _jeda = true;
            }
            dtPose = dt * _laju;
        }
    }
    TulisPose(dtPose);
    if (Image* tirai = _tirai.get()) {
        // The curtain goes from black to clear in 0.35 s of real time, so slow motion does not
        // stretch it: 0.07 s after a cut its alpha is 0.8. A negative start time keeps it black.
        const float a = _tiraiMulai < 0 ? 1 : 1 - std::clamp((Time::unscaledTime() - _tiraiMulai) / 0.35f, 0.0f, 1.0f);
        if (a != _alfaTirai) {
            _alfaTirai = a;
            tirai->setColor(Color{0, 0, 0, a});
        }
    }
    SegarkanUI();
}

void BalapReplay::MasukKlip(int i) {
    if (i < 0 || i >= int(_klip.size())) return;
    _klipKe = i;
    const Klip& c = _klip[size_t(i)];
    _t = c.t0;
    const int n = _rek ? int(_rek->jejak.size()) : 0;
    // The clip's target is clamped to the existing tracks, so an index out of range follows the
    // nearest valid racer.
    _target = n > 0 ? std::clamp(c.target, 0, n - 1) : 0;
    // The time and target are set before the camera is told of the cut, so it can start from the
    // new clip.
    Potong();
    _tiraiMulai = Time::unscaledTime();
    if (_teksJudulKlip) _teksJudulKlip->setText(c.judul);
    SuaraTarget();
}

void BalapReplay::Potong() {
    if (_kamera) _kamera->Potong();
}

// dt is recording time and matters only for the wheels; the rest of the pose depends on _t alone.
void BalapReplay::TulisPose(float dt) {
    BalapRekaman::Jejak* ikut = Target();
    for (Simpanan& s : _simpan) {
        BalapRekaman::Jejak& j = *s.j;
        BalapRekaman::Sampel h;
        if (!j.akar || !BalapRekaman::Ambil(&j, _t, h)) continue;
        // The root goes first because moving a parent carries its children along. A body or
        // rotator below it must get its world pose afterwards, and the local pivots follow last.
        j.akar->setPositionAndRotation(h.posAkar, h.rotAkar);
        if (j.rbT) j.rbT->setPositionAndRotation(h.posRb, h.rotRb);
        if (j.rotator) j.rotator->setPositionAndRotation(h.posRotator, h.rotRotator);
        if (j.setir) j.setir->setLocalRotation(h.setir);
        if (j.wheelie) j.wheelie->setLocalRotation(h.wheelie);
        if (j.lean) j.lean->setLocalRotation(h.lean);
        RodalajuBikeController* bike = j.bike.get();
        if (bike && dt > 0) {
            const BikeReferences& r = bike->bikeReferences;
            // Wheel angles are not recorded but derived from speed: distance over radius gives
            // radians, and 57.29578 turns them into degrees. Speed 10, dt 0.02 and radius 0.3 give
            // about 38 degrees. The lower bound of 0.05 prevents a division by zero.
            const float k = h.laju * dt * 57.29578f;
            putarRoda(r.FrontWheel.get(), r.FrontWheelParent.get(), k / std::max(bike->RadiusVisualDepan(), 0.05f));
            putarRoda(r.RearWheel.get(), r.RearWheelParent.get(), k / std::max(bike->RadiusVisualBelakang(), 0.05f));
        }
        if (BikerAnimationController* a = j.anim.get()) {
            a->networkSpeed = h.laju;
            a->networkLeanAngle = h.miring;
            a->networkAccelerate = h.gas;
            a->networkIsGrounded = h.bendera & BalapRekaman::DI_TANAH;
            a->networkIsWheelie = h.bendera & BalapRekaman::WHEELIE;
            a->networkIsBurnout = h.bendera & BalapRekaman::BURNOUT;
            a->networkHeadYaw = 0;
            a->networkHeadPitch = 0;
        }
        if (bike) {
            bike->bikeIsGrounded = h.bendera & BalapRekaman::DI_TANAH;
            bike->isDoingWheelie = h.bendera & BalapRekaman::WHEELIE;
        }
        for (size_t i = 0; i < s.animator.size(); ++i)
            if (Animator* a = s.animator[i].get()) {
                // The speed is always scaled from the saved value, not the current one, so slow
                // motion does not multiply up from step to step.
                const float v = s.animatorSpeed[i] * _laju;
                if (a->speed != v) a->speed = v;
            }
        // Only the followed racer's engine is driven. Its rpm drops in slow motion, at speed 0.2
        // to 0.64 of the recorded value, while fast playback leaves it as recorded. Pausing takes
        // the throttle to 0.
        if (&j == ikut)
            if (AdvancedEngineAudio* m = j.mesin.get())
                m->SetNetworkOverride(h.rpm * (0.55f + 0.45f * std::clamp(_laju, 0.0f, 1.0f)), _jeda ? 0 : h.gas,
                                      h.gigi);
    }
}

// Has to run after each change of _target. The followed racer's sounds and hand parts are switched
// on; the others are muted and their hand parts return to the saved state.
void BalapReplay::SuaraTarget() {
    BalapRekaman::Jejak* ikut = Target();
    for (Simpanan& s : _simpan) {
        const bool diikuti = s.j == ikut;
        for (size_t i = 0; i < s.audio.size(); ++i)
            if (AudioSourceComponent* a = s.audio[i].get()) a->setMute(!diikuti);
        for (size_t i = 0; i < s.tangan.size(); ++i)
            if (Behaviour* b = s.tangan[i].get()) b->setEnabled(diikuti ? true : bool(s.tanganOn[i]));
    }
}

void BalapReplay::Keluar() {
    if (!_sedangMain || _keluar) return;
    // Set before anything else, so a second call returns at once and Langkah does nothing more.
    _keluar = true;
    // A photo still being rendered is closed first, because it holds the camera and the scene that
    // are about to be restored.
    if (_sibukFoto) {
        if (ZupJepretHD::Lagi()) ZupJepretHD::Beres();
        _foto.reset();
        _sibukFoto = false;
    }
    // The bikes are put at the end of the recording before physics and riding code take over
    // again, so the race goes on from there and not from wherever playback stopped.
    _t = Durasi();
    TulisPose(0);
    for (Simpanan& s : _simpan) {
        BalapRekaman::Jejak& j = *s.j;
        if (BikerAnimationController* a = j.anim.get()) a->isNetworkControlled = s.animNet;
        // Each part gets its own saved value back instead of being switched on, so whatever was
        // off before the replay stays off.
        if (RideBody* rb = s.rb.get()) rb->setKinematic(s.kinematik);
        if (RodalajuBikeController* b = j.bike.get()) b->setEnabled(s.bikeOn);
        if (BalapAI* ai = s.ai.get()) ai->setEnabled(s.aiOn);
        for (size_t i = 0; i < s.audio.size(); ++i)
            if (AudioSourceComponent* a = s.audio[i].get()) a->setMute(s.audioMute[i]);
        for (size_t i = 0; i < s.animator.size(); ++i)
            if (Animator* a = s.animator[i].get()) a->speed = s.animatorSpeed[i];
        for (size_t i = 0; i < s.tangan.size(); ++i)
            if (Behaviour* b = s.tangan[i].get()) b->setEnabled(s.tanganOn[i]);
        if (AdvancedEngineAudio* m = j.mesin.get()) m->LepasNetworkOverride();
        if (RagdollActivator* jatuh = s.jatuh.get()) jatuh->TampilUntukReplay(false);
    }
    _simpan.clear();
    if (_kamera) _kamera->Lepas();
    if (Canvas* c = _kanvasBalap.get()) c->setEnabled(_kanvasBalapAktif);
    BalapDirektur* d = _d.get();
    if (d) d->TampilkanHUD();
    // The playing state is cleared before the director is told; Buat refuses a new replay as long
    // as _sedangMain is set.
    _sedangMain = false;
    if (_aktif == this) _aktif = nullptr;
    Log::info(std::string(TAG) + "⏹ keluar");
    if (d) d->ReplaySelesai();
    destroy(&gameObject());
}

void BalapReplay::onDestroy() {
    // An older player going away late must not end the one playing now.
    if (_aktif != this) return;
    // Needed when the object is destroyed without Keluar; otherwise _sedangMain would block later
    // replays.
    _aktif = nullptr;
    _sedangMain = false;
}

void BalapReplay::JedaLanjut() {
    // Continuing from the end starts over at 0, since the next step would only pause again.
    if (_jeda && _t >= Durasi() - 0.01f) {
        _t = 0;
        Potong();
    }
    _jeda = !_jeda;
}

void BalapReplay::DariAwal() {
    _t = 0;
    _jeda = false;
    Potong();
}

void BalapReplay::GantiTarget() {
    const int n = _rek ? int(_rek->jejak.size()) : 0;
    if (n == 0) return;
    // After the last track the choice wraps round to the first.
    _target = (_target + 1) % n;
    Potong();
    SuaraTarget();
}

void BalapReplay::GantiKamera() {
    if (_kamera) _kamera->GantiMode(1);
}

void BalapReplay::LompatKe(float u) {
    // u is a share of the recording, so 0.5 in one of 80 s lands at 40 s; values outside 0 to 1
    // stop at the ends.
    _t = std::clamp(u, 0.0f, 1.0f) * Durasi();
    if (_kamera) _kamera->Snap();
}

void BalapReplay::Sorak(float volume) {
    if (!_sorak) return;
    // The audio source is made at the first cheer and reused after that. A spatial blend of 0
    // makes it equally loud wherever the camera is.
    if (!_sfx) {
        _sfx = gameObject().addComponent<AudioSourceComponent>();
        _sfx->playOnAwake = false;
        _sfx->setSpatialBlend(0);
    }
    _sfx->playOneShot(_sorak, volume);
}

bool BalapReplay::PoseDi(int j, Vector3& pos, Quaternion& rot, float& laju) {
    // The outputs get neutral values first, so a caller that ignores a false result still reads a
    // defined pose.
    pos = Vector3::zero();
    rot = Quaternion::identity();
    laju = 0;
    BalapRekaman* rek = _rek.get();
    if (!rek || j < 0 || j >= int(rek->jejak.size())) return false;
    BalapRekaman::Sampel h;
    BalapRekaman::Jejak& jj = rek->jejak[size_t(j)];
    if (!BalapRekaman::Ambil(&jj, _t, h)) return false;
    // The rotator's pose is preferred to the root's when the track has one. Ambil uses the current
    // _t, so the answer matches the pose on screen.
    if (jj.rotator) {
        pos = h.posRotator;
        rot = h.rotRotator;
    } else {
        pos = h.posAkar;
        rot = h.rotAkar;
    }
    laju = h.laju;
    return true;
}

}  // namespace zup::game
