#pragma once
// The ride height's side of the room sync: the "HEIGHT:" and "FLY:" entries
// of a bike's modification list, the number reading every receiver shares,
// and the owner's "RPC_SyncFly" call. The room sync calls these; until it
// exists the spawn copy and the bike's view carry them.
#include <functional>
#include <string>

#include "platform/net/NetValue.h"

namespace zup {
class GameObject;
struct NetMessageInfo;
}  // namespace zup

namespace zup::game {

class MotorHeightAdjuster;

class MotorHeightNet {
public:
    /// Neighbouring services; each unset one is skipped.
    struct Kait {
        /// Adds the body bounce component to a bike with a swing arm.
        std::function<void(GameObject& bike)> tambahPargoy;
        /// Marks a cloud upload (CloudSaveManager.SaveToCloud).
        std::function<void()> saveToCloud;
        /// Sends the bike's modification list to the room again (MotorNetworkSync.KirimUlangModifan).
        std::function<void(GameObject& bike)> kirimUlangModifan;
    };
    static Kait& kait();

    /// A received number: culture-independent, then with "," read as "."; 0 (warned) otherwise.
    static float ParseF(const std::string& text);
    /// "HEIGHT:" and the five stored values of a bike id (device culture, unclamped).
    static std::string EntriHeight(const std::string& motorId);
    /// "FLY:1" or "FLY:0" for the bike (room copy only).
    static std::string EntriFly(const GameObject& bike);
    /// Hands a "HEIGHT:" value to the bike's adjuster; false when ignored.
    static bool TerimaHeight(GameObject& bike, const std::string& nilai);
    /// Hands a "FLY:" value to the bike's adjuster.
    static void TerimaFlyEntri(GameObject& bike, const std::string& nilai);
    /// Reads this feature's entries of a modification list (entries joined by "||").
    static void ProsesDaftar(GameObject& bike, const std::string& daftar);
    /// Tells the room of the owner's fly flag (not buffered); nothing off line or for others' bikes.
    static void KirimFly(GameObject& bike, bool on);
    /// The receiver of "RPC_SyncFly": only the view's owner may set the flag.
    static void TerimaFly(MotorHeightAdjuster& adj, const NetArray& args, const NetMessageInfo& info);
};

}  // namespace zup::game
