#pragma once
// The creator race's one timer, seen by the whole room: armed on every client
// by a creator's "/start", running from each client's own GO, and frozen
// everywhere at the first finish time reported by a rider this client saw
// cross the finish.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {
class BikeNetView;
class Text;
}  // namespace zup

namespace zup::game {

class RaceTimer : public Behaviour {
public:
    enum class State { Idle = 0, Armed = 1, Running = 2, Stopped = 3 };
    static constexpr double WaktuMaks = 7200;
    /// How long another rider's stop waits for this client to see that rider's bike cross,
    /// its stream running a little behind the call.
    static constexpr float TundaStopMaks = 3;
    /// How far another rider's stop may lie from the time this board saw that rider cross: a
    /// frame or two, and the clients' GO moments a frame apart.
    static constexpr float SelisihLewatMaks = 0.06f;
    static inline Ref<RaceTimer> Instance;

    Ref<Text> timerText;
    /// The board's other face, showing the same time.
    Ref<Text> timerTextBelakang;

    State CurrentState() const { return _state; }
    float FrozenTime() const { return _frozenTime; }

    void CreatorArm();
    void RPC_Arm(const NetMessageInfo& info);
    void HandleStep(int step);
    bool NotifyFinish();
    void RPC_Stop(const NetArray& args, const NetMessageInfo& info);
    /// Another rider's bike crossed the finish on this client, its copy here trailing the bike by
    /// `telat` seconds, give or take `longgar`; a stop of theirs with a time that agrees now counts.
    void CatatLewat(int actor, float telat = 0, float longgar = 0);
    void UpdateDisplay(float seconds);
    static std::string FormatWaktu(float seconds);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    BikeNetView* view() const;
    void kirimSemua(const std::string& method, const NetArray& args);
    bool dariLuar(int pengirim) const;
    void berhenti(double t);

    struct Tunda {
        double waktu = 0;
        float sejak = 0;
    };
    struct Lewat {
        double waktu = 0;     // board time the rider was seen crossing
        float longgar = 0;    // how far the rider's own time may lie from it, beyond a frame or two
    };
    bool cocokLewat(int actor, double t, const Lewat& lewat);
    std::map<int, Lewat> _lewat;
    std::map<int, Tunda> _tunda;

    State _state = State::Idle;
    float _startTime = 0;
    float _frozenTime = 0;
    EventToken tLangkah_;
    std::vector<int> tokenCall_;
};

}  // namespace zup::game
