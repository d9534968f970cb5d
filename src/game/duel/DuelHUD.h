#pragma once
// The running duel's layer for its two participants: the "YOU" VS banner, the
// 3-2-1-GO countdown (in step with the agreed start on the room server's clock,
// or a fixed one), the race timer and the waiting panel after the local finish.
// Its countdown drives the duel's start lights.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Event.h"

namespace zup {
class Text;
}

namespace zup::game {

class DuelHUD : public Behaviour {
public:
    static inline Ref<DuelHUD> Instance;

    Ref<GameObject> panelVS, panelCountdown, panelTimer, panelFinished;
    Ref<Text> txtYouName, txtOpponentName, txtVSSeparator, txtCountdown, txtTimer, txtFinished;
    float countdownScalePunch = 1.4f;
    float countdownPunchDuration = 0.15f;
    float countdownStepDelay = 1;
    float goShowDuration = 1;

    /// The room server's clock; unset reads the duel manager's.
    std::function<double()> jamServer;

    void StartCountdown(std::function<void()> onGoCallback);
    void StartCountdownAt(double goTime, std::function<void()> onGoCallback);
    void StartRaceTimer();
    float StopRaceTimer();
    void ShowFinishedWaiting();
    void ShowCountdown();
    void HideCountdown();
    void HideAll();
    void ForceHideMyPanels();
    static std::string FormatTime(float seconds);

    bool TimerRunning() const { return _timerRunning; }
    float TimerValue() const { return _timerValue; }
    bool CountdownRunning() const { return hitung_.jalan; }

    /// Builds the layer on its own canvas "DuelHUD" of the online map.
    static DuelHUD* BangunDiMap();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    double sekarang() const;
    void tampilLangkah(const std::string& teks, bool go);
    void mulaiDenyut();
    void jalanDenyut(float dt);
    void jalanHitung(float dt);
    void berhentiHitung();
    bool milikSendiri(const GameObject& go) const;

    bool _timerRunning = false;
    float _timerValue = 0;
    struct Hitung {
        bool jalan = false, sinkron = false, sudahGo = false;
        int langkah = 0;        // fixed: the step shown
        float tunggu = 0;       // fixed: time left in the step; synchronised: after GO
        double go = 0;
        std::optional<int> terakhir;
        std::function<void()> saatGo;
    } hitung_;
    struct Denyut {
        bool jalan = false;
        float waktu = 0;
    } denyut_;
    EventToken tMulai_, tAkhir_, tBatal_;
};

}  // namespace zup::game
