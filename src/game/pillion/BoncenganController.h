#pragma once
// The older passenger animator on a figure: plays the seated or standing
// state of its record. Walking after the player belongs to the
// passenger-character feature; here a following passenger just stands.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
}

namespace zup::game {

struct BoncenganData;

class BoncenganController : public Behaviour {
public:
    enum class State { Sitting = 0, Standing = 1, Following = 2 };
    static const char* NamaState(State s);

    bool verboseLog = false;
    State state = State::Sitting;
    Ref<GameObject> player;
    int ownerActor = -1;
    bool networked = false;

    /// Copies the record's state names, switches root motion off and plays the state.
    void Setup(const BoncenganData* data, GameObject* pemain, State s, int aktor, bool jaringan);

private:
    std::string duduk_ = "Idle_Duduk";
    std::string berdiri_ = "Idle_Berdiri";
};

}  // namespace zup::game
