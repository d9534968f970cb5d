#pragma once
// The independence-day event of the riding maps: a remote switch file
// ("AGUSTUSAN", cached in "AGUSTUSAN_EVENT_ACTIVE"), the game in progress
// between a portal and its finish, the daily diamond claims up to a lifetime
// total per game, the local-player test every zone runs, teleports and the
// event's message overlay.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/world/RidingToast.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class ColliderComponent;
class GameObject;
}  // namespace zup

namespace zup::game {

class AgustusanManager : public Behaviour {
public:
    static inline Ref<AgustusanManager> Instance;
    static constexpr const char* FLAG_FILE = "AGUSTUSAN";
    static constexpr const char* FLAG_CACHE = "AGUSTUSAN_EVENT_ACTIVE";
    static constexpr float GUARD_TELEPORT = 0.6f;

    /// What the event reaches of higher libraries; filled by the wiring, each optional.
    struct Kait {
        /// Diamonds through the token manager (with cloud sync); false when there is none.
        std::function<bool(int jumlah)> tambahToken;
        /// Diamonds straight into the wallet, saved.
        std::function<void(int jumlah)> tambahDiamond;
        /// Asks the cloud save to upload; its failures are its own.
        std::function<void()> simpanCloud;
        /// Coins through the scene's money manager; false when there is none.
        std::function<bool(int64_t koin)> tambahKoin;
        std::function<bool()> rebaseAktif;
        /// The economy's short amount text (25 JT).
        std::function<std::string(int64_t)> singkat;
        /// Whether the local player sits on his bike; none when his bike is unknown.
        std::function<std::optional<bool>()> lagiNaikMotor;
    };
    static Kait& kait();

    static AgustusanManager* EnsureExists();
    /// The switch file's rule: on exactly when the body holds "active": true (any case).
    static bool BacaFlag(const std::string& body);
    static std::string FlagUrl();

    bool IsActive() const { return _eventActive; }
    bool DalamGuardTeleport() const;
    void MulaiGame(const std::string& game) { _gameAktif = game; }
    void SelesaiGame() { _gameAktif.reset(); }
    bool GameLagiMain(const std::string& game) const;

    /// Whether the collider belongs to the local player: his bike (isMotor) or his walking body.
    bool TryGetLocalBody(ColliderComponent* col, GameObject*& body, bool& isMotor) const;
    /// The same test from the entering object (a vehicle body enters as its own object).
    bool TryGetLocalBody(GameObject& masuk, GameObject*& body, bool& isMotor) const;
    bool IsLocalRiding() const;
    void TeleportBody(GameObject* body, const Vector3& pos, const Quaternion& rot);
    /// Pays the game's daily diamonds; true when something was paid.
    bool TryAward(const std::string& game, int amount, int maxTotal);

    static std::string KeyKlaim(const std::string& game);
    static void BacaKlaim(const std::string& game, std::string& tanggal, int& total);
    static int TotalDidapat(const std::string& game);
    static bool SudahKlaimHariIni(const std::string& game);
    static bool SudahMaksimalTotal(const std::string& game, int maxTotal);
    static std::string HariIni();
    static std::string Upper(const std::string& s);
    static std::string Lower(const std::string& s);

    void SetActiveManual(bool on);
    void ShowNotif(const std::string& pesan);
    /// The message on show (empty when none was shown).
    std::string TeksNotif() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine LoadFlag();
    void bangunOverlay();

    bool _eventActive = false;
    std::optional<std::string> _gameAktif;
    float _teleportGuardUntil = -1;
    RidingToast _toast;
};

}  // namespace zup::game
