#pragma once
// The drag strip duel on each participant's client: its own bike is taken off
// the road behind a fade, put on its lane (the challenger on A), held through
// the countdown in step with the agreed start, released at GO, and its finish
// time, counted from that agreed start, goes to the duel manager. Spectators'
// clients do nothing.

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Event.h"

namespace zup {
class Image;
class RodalajuBikeController;
struct NetPlayer;
}  // namespace zup

namespace zup::game {

class DragRaceController : public Behaviour {
public:
    static inline Ref<DragRaceController> Instance;

    Ref<Transform> spawnLaneA, spawnLaneB;
    Ref<Image> fadeOverlay;
    float fadeDuration = 0.6f;
    std::vector<Ref<GameObject>> gasBrakeButtons;
    float countdownDelay = 1;
    float goShowDuration = 1;

    bool SequenceRunning() const { return _duelSequenceRunning; }
    bool RaceStarted() const { return _raceStarted; }
    bool RaceEnded() const { return _raceEnded; }
    float MyFinishTime() const { return _myFinishTime; }
    GameObject* LocalMotor() const { return _localMotor.get(); }

    /// Builds the drag strip's sequence, its fade curtain and finish trigger in an online map
    /// that carries the strip ("DragLaneA", "DragLaneB", "DragFinish"); null without one.
    static DragRaceController* BangunDiMap();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void OnDuelStart(const NetPlayer* a, const NetPlayer* b);
    void OnDuelSelesai(const NetPlayer* menang, const NetPlayer* kalah);
    void OnDuelBatal(const std::string& alasan);
    void OnPlayerCrossed(int actor, float topKmh);
    Routine Sequence();
    Routine CariMotorLokal();
    Routine Fade(float target);
    Routine FallbackCountdown();
    bool CariSekali();
    void Teleport();
    void SetAlpha(float a);
    void Release();
    void Bebaskan();
    void TampilTombol(bool on);
    int aktorLokal() const;

    int _myActorNr = -1, _actorA = -1, _actorB = -1, _opponentActorNr = -1;
    bool _raceStarted = false, _raceEnded = false, _duelSequenceRunning = false, _go = false;
    float _raceStartTime = 0;
    float _myFinishTime = -1;
    Ref<GameObject> _localMotor;
    Ref<RodalajuBikeController> _localBikeController;
    EventToken tMulai_, tAkhir_, tBatal_, tLewat_;
};

}  // namespace zup::game
