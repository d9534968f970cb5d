#pragma once
// Puts a car's colours and finishes on it: the player's saved ones on his own
// car, the received ones on another player's copy, repainted by a short patrol
// so parts fitted meanwhile take them too.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup::game {

class CarModManager;

class CarColorLoader : public Behaviour {
public:
    Ref<CarModManager> carMod;

    /// True for another player's copy in a room (the room sync fills it).
    static inline std::function<bool(const GameObject&)> salinanPemainLain;

    void start() override;

    void ApplyColorFromNetwork(const std::string& area, const std::string& warna);
    void ApplyFinishFromNetwork(const std::string& area, int finish);
    bool TryApplyColor(const std::string& area, const std::string& warna);
    bool TryApplyFinish(const std::string& area, int finish);
    void LoadAllColors();
    void LoadAllFinish();
    void EnsurePatrol();
    bool PatrolJalan() const { return _patrolRunning; }
    bool Remote() const { return _isRemote; }

    /// The saved colours (or finishes) of a car id on every paint area below the object.
    static void WarnaTersimpan(GameObject& car, const std::string& id);
    static void FinishTersimpan(GameObject& car, const std::string& id);
    static std::string KunciWarna(const std::string& car, const std::string& area) { return "CARCOLOR_" + car + "_" + area; }
    static std::string KunciFinish(const std::string& car, const std::string& area) { return "CARFINISH_" + car + "_" + area; }

private:
    bool _isRemote = false;
    bool _patrolRunning = false;
    std::map<std::string, std::string> _netColors;
    std::map<std::string, int> _netFinish;

    Routine MuatTunda();
    Routine Patroli();
};

}  // namespace zup::game
