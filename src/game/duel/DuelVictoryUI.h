#pragma once
// The result panel of the two riders of a finished duel: a win, loss or
// no-contest page with times, the stake and the record; after the auto-return
// delay, or the return button, the rider's bike goes back to the meeting point
// and is held there until physics settles.

#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/net/NetTypes.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class DuelVictoryUI : public Behaviour {
public:
    static inline Ref<DuelVictoryUI> Instance;

    Ref<GameObject> panelVictory, panelWin, panelLose;
    Ref<Text> txtWinTitle, txtWinTime, txtWinTimeDiff, txtWinRecord;
    Ref<Text> txtLoseTitle, txtLoseName, txtLoseTime, txtLoseTimeDiff, txtLoseRecord;
    Ref<Text> txtAutoReturn;
    Ref<Button> btnBackToLobby, btnBackToLobbyLose;
    Ref<Transform> lobbyReturnPoint;
    float autoReturnDelay = 15;

    void OnDuelEnd(const NetPlayer* winner, const NetPlayer* loser, float winnerTime, float loserTime);
    void OnDuelNoContestHandler(const std::string& reason);
    void ShowResult(bool iWon, const NetPlayer* winner, const NetPlayer* loser, float winnerTime, float loserTime);
    void ShowNoContest(const std::string& reason);
    void HideAll();
    void BackToLobby();
    void TeleportToLobby();
    void DoTeleport(GameObject& bike, const std::string& label);
    /// The bike's own free spot beside the meeting point.
    Vector3 TitikKembali(const GameObject& bike) const;
    static std::string FormatTime(float seconds);
    /// Seconds in whole hundredths, as the panel shows them.
    static long long Ratusan(float seconds);

    bool Terbuka() const;
    /// Builds the panel on its own canvas "DuelVictoryUI" of the online map.
    static DuelVictoryUI* BangunDiMap();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void mulaiHitungKembali();
    void jalanTahan();

    std::optional<float> _kembaliDalam;
    // The hold at the meeting point: frames left, then the final check after 0.5 s.
    struct Tahan {
        Ref<GameObject> motor;
        Vector3 pos;
        Quaternion rot;
        int frame = 0;
        float cek = 0;
        bool aktif = false, sinkronTadi = false, transformTadi = false;
    } tahan_;
    EventToken tAkhir_, tBatal_;
};

}  // namespace zup::game
