#pragma once
// The football event: while the remote "WORLDCUP" switch is on, the local
// player who gets off his bike finds a ball of his own in front of him and a
// TENDANG button; in a room the ball is a networked object the others see.
// One manager lives for the whole run.

#include <functional>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class NetClient;
}  // namespace zup

namespace zup::game {

class WorldCupBall;

class WorldCupBallManager : public Behaviour {
public:
    static inline Ref<WorldCupBallManager> Instance;
    static constexpr const char* BALL_RESOURCE = "EventBall";
    static constexpr const char* FLAG_FILE = "WORLDCUP";
    static constexpr const char* FLAG_CACHE = "WORLDCUP_EVENT_ACTIVE";
    static constexpr const char* KICK_BUTTON = "KickButton";
    static constexpr float SPAWN_FORWARD = 1;
    static constexpr float KICK_FORCE = 7;
    static constexpr float KICK_UP = 1.5f;
    static constexpr float KICK_RANGE = 1.6f;
    // In the free square left of NAIK and above LARI of the landscape walking controls.
    static constexpr float BTN_SIZE = 118;
    static constexpr float BTN_MARGIN_X = 122, BTN_MARGIN_Y = 135;
    static constexpr const char* BTN_TEXT = "TENDANG";
    static constexpr int BTN_FONTSIZE = 28;
    static inline Color BTN_TEXT_COLOR{1, 1, 1, 1};
    static inline bool HematCari = true;
    static Color BTN_COLOR();

    /// What the manager needs of the bike, camera, car, emote and room subsystems.
    struct Kait {
        /// The local player's bike (its mounting hub's object), or none.
        std::function<GameObject*()> motorLokal;
        /// Adds a callback to the bike's mount or dismount list; the token removes it. -1 without a hub.
        std::function<int(GameObject& motor, bool naik, std::function<void()>)> langgan;
        std::function<void(GameObject& motor, bool naik, int token)> lepas;
        /// The room client, or none outside online play.
        std::function<NetClient*()> klien;
        /// Plays the kick emote once on the local walker.
        std::function<void()> tendang;
        /// The car system's event, raised with true on entering a car and false on leaving it; none without cars.
        std::function<Event<bool>*()> modeMobil;
    };
    static Kait& kait();

    /// Makes "WorldCupBallManager(Auto)" once, kept across loads.
    static void Bootstrap();
    /// The local walking player: the first active "Player" when offline, else the first with the local view.
    static Transform* FindLocalWalkingPlayer();

    bool EventActive() const { return _eventActive; }
    void SetEventActive(bool on);
    GameObject* Ball() const { return _myBall.get(); }
    Button* KickButton() const;
    bool KickButtonShown() const;

    void HandleDismount();
    void HandleMount();
    /// The ball in front of the walker (else the bike), networked in a room; the kick button shown.
    void SpawnBall();
    void HandleCinematicMode(bool on);
    void HandleCarMode(bool inCar);
    void OnKickPressed();
    void DespawnBall();
    void ShowKickButton(bool show);
    void UpdateKickButtonRange(float dt);
    void EnsureLocalBikeSubscription();
    Routine LoadFlag();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void CreateKickButton();
    Routine SpawnSetelahTurun();
    void lepasMotor();
    NetClient* klienSiap() const;

    bool _eventActive = false;
    bool _cinematicActive = false;
    bool _turunMenunggu = false;
    Ref<GameObject> _localBike;
    int _tokenNaik = -1, _tokenTurun = -1;
    Event<bool>* _modeMobil = nullptr;
    EventToken _tokenMobil;
    Ref<GameObject> _myBall;
    Ref<Button> _kickButton;
    Ref<Transform> _kickRangePlayer;
    float _findTimer = 0;
    float _pollTimer = 0;
};

}  // namespace zup::game
