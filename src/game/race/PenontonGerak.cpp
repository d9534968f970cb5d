/*
 * Keeps a spectator moving by choosing a state for its mood and scheduling the next choice at a
 * random time. SetSuasana and Mundur only store a wish; update carries it out over the following
 * frames, calling Pilih when the time is due or a clip runs out. update also fades the head-turn
 * weight, which the IK pass applies. Random delays, speeds and start points keep a crowd with the
 * same models out of step.
 */
#include "game/race/PenontonGerak.h"

#include <algorithm>
#include <cmath>

#include "game/race/PenontonDaftar.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace zup::game {
namespace {

bool adaMesin(const Animator* a) { return a && a->runtimeController(); }

}  // namespace

void PenontonGerak::awake() { Siapkan(); }

void PenontonGerak::Siapkan() {
    // Called from both awake and onEnable, so the setup holds whichever comes first and runs once.
    if (_siap) return;
    _siap = true;
    if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
    if (Animator* a = anim.get()) {
        a->applyRootMotion = false;
        a->cullingMode = AnimatorCullingMode::CullCompletely;
    }
}

void PenontonGerak::onEnable() {
    Siapkan();
    Pilih(true);
}

void PenontonGerak::SetSuasana(Suasana s, bool segera) {
    if (s == _suasana && !segera) return;
    _suasana = s;
    Random& r = Random::shared();
    // Only the schedule moves here; update makes the change. The random delay spreads a mood
    // through the crowd instead of switching everyone in the same frame.
    _gantiBerikut = Time::time() + (segera ? r.range(0.0f, 0.35f) : r.range(0.2f, 1.2f));
}

void PenontonGerak::Mundur(const Vector3& dari) {
    _mundurDari = dari;
    // Replaces any distance still left from an earlier call; the two do not add up.
    _mundurSisa = Random::shared().range(0.4f, 0.8f);
}

void PenontonGerak::Pilih(bool awal) {
    const float kini = Time::time();
    Animator* a = anim.get();
    if (!adaMesin(a) || !a->isActiveAndEnabled()) {
        // Nothing can play yet, so the choice is put off for a second.
        _gantiBerikut = kini + 1;
        return;
    }
    const char* const* calon = PenontonDaftar::STATE_SANTAI.data();
    int n = int(PenontonDaftar::STATE_SANTAI.size());
    static const char* const sedih[] = {PenontonDaftar::STATE_SEDIH};
    if (_suasana == Suasana::Heboh) {
        calon = PenontonDaftar::STATE_HEBOH.data();
        n = int(PenontonDaftar::STATE_HEBOH.size());
    } else if (_suasana == Suasana::Sedih) {
        calon = sedih;
        n = 1;
    }
    Random& r = Random::shared();
    int i = r.range(0, n);
    // A repeat draw takes the next entry, so two changes in a row always differ.
    if (n > 1 && _stateKini == calon[i]) i = (i + 1) % n;
    const char* nama = calon[i];
    if (!a->hasState(0, Animator::stringToHash(nama))) {
        // The controller lacks this state: the old one keeps playing, _stateKini stays true to it,
        // and another draw follows in 2 s.
        _gantiBerikut = kini + 2;
        return;
    }
    a->speed = r.range(0.9f, 1.1f);
    if (awal) a->play(nama, 0, r.value());
    else a->crossFadeInFixedTime(nama, 0.35f, 0, r.range(0.0f, 0.2f));
    _stateKini = nama;
    _gantiBerikut = kini + (_suasana == Suasana::Heboh ? r.range(2.5f, 5.0f) : r.range(4.0f, 9.0f));
}

void PenontonGerak::update() {
    Animator* a = anim.get();
    if (!adaMesin(a)) return;
    const float dt = Time::deltaTime();
    bool ganti = Time::time() >= _gantiBerikut;
    // During a blend the current state is still the outgoing one, whose finished clip would
    // otherwise trigger a new choice every frame.
    if (!ganti && !a->isInTransition(0)) {
        const AnimatorStateInfo info = a->currentStateInfo(0);
        // A clip that does not loop is replaced at 93 percent, before it can freeze on its last
        // pose.
        ganti = !info.loop && info.normalizedTime >= 0.93f;
    }
    if (ganti) Pilih(false);

    if (_mundurSisa > 0) {
        // 1.6 m/s, capped by what is left: with 0.5 m to go and dt 0.1 the steps are 0.16 three
        // times, then 0.02.
        const float langkah = std::min(_mundurSisa, 1.6f * dt);
        Transform& t = transform();
        Vector3 jauh = t.position() - _mundurDari;
        jauh.y = 0;
        // Within about 3 cm of the point there is no usable direction. The distance is still used
        // up, so the retreat ends.
        if (jauh.sqrMagnitude() > 0.001f) t.setPosition(t.position() + jauh.normalized() * langkah);
        _mundurSisa -= langkah;
    }

    const float tuju = pakaiLihat && lihat ? 1.0f : 0.0f;
    const float maks = 2 * dt;
    // The head takes half a second to turn fully to or from the target.
    _bobotLihat = std::clamp(tuju, _bobotLihat - maks, _bobotLihat + maks);
}

void PenontonGerak::onAnimatorIK(int) {
    Animator* a = anim.get();
    if (!a) return;
    Transform* t = lihat.get();
    // A target that vanishes releases the head at once, whatever weight is still fading.
    if (_bobotLihat <= 0.01f || !t) {
        a->setLookAtWeight(0);
        return;
    }
    a->setLookAtWeight(_bobotLihat * 0.85f, 0.15f, 0.7f, 1, 0.6f);
    a->setLookAtPosition(t->position() + Vector3::up() * 0.8f);
}

}  // namespace zup::game
