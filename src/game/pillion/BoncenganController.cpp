#include "game/pillion/BoncenganController.h"

#include "game/pillion/BoncenganDatabase.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace zup::game {

const char* BoncenganController::NamaState(State s) {
    switch (s) {
        case State::Sitting: return "Sitting";
        case State::Standing: return "Standing";
        case State::Following: return "Following";
    }
    return "Sitting";
}

void BoncenganController::Setup(const BoncenganData* data, GameObject* pemain, State s, int aktor, bool jaringan) {
    if (data) {
        if (!data->sittingStateName.empty()) duduk_ = data->sittingStateName;
        if (!data->standingStateName.empty()) berdiri_ = data->standingStateName;
    }
    player = pemain;
    state = s;
    ownerActor = aktor;
    networked = jaringan;
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>(true);
    if (!a) return;
    a->applyRootMotion = false;
    const std::string& nama = s == State::Sitting ? duduk_ : berdiri_;
    if (a->hasState(0, Animator::stringToHash(nama))) a->play(nama, 0, 0);
    if (verboseLog) Log::info("[BoncenganController] " + gameObject().name() + " " + NamaState(s));
}

}  // namespace zup::game
