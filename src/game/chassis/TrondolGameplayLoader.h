#pragma once
// On every bike: shows and hides its body panels in every scene, from the
// bike's stripped-body file for the player's own bikes and from the room's
// list for another player's. Panels that appear later (a part fitted after the
// load) are switched off again for 1.5 s after each load.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup::game {

class MotorModManager;
class TrondolPart;

class TrondolGameplayLoader : public Behaviour {
public:
    static constexpr const char* ID_BAWAAN = "Motor_Default";
    static constexpr float kJedaReassert = 0.3f;
    static constexpr int kTickReassert = 5;

    /// Adopt the part manager's id at creation, moving the old file's ids over.
    static inline bool IkutMotorIDString = false;
    /// Tell the garage by its controller rather than by a scene search.
    static inline bool CariGarasiCepat = true;
    /// Reload every own bike after a cloud restore.
    static inline bool SEGERIN_ABIS_RESTORE = true;

    TrondolGameplayLoader() = default;
    TrondolGameplayLoader(const TrondolGameplayLoader& o)
        : Behaviour(o), bikeID(o.bikeID), saveFilePath(o.saveFilePath), isInGarage(o.isInGarage) {}

    std::string bikeID = ID_BAWAAN;
    std::string saveFilePath;
    bool isInGarage = false;

    void awake() override;
    void start() override;

    /// Reads the file and shows or hides every panel by it.
    void ApplyTrondolData();
    /// The own colliders of the panels now switched on; panels that are off are left alone.
    void SetCollidersState(bool nyala);
    /// A received "TRONDOL:" value (a JSON array) for another player's copy.
    void ApplyTrondolFromNetwork(const std::string& teks);
    void StartReassertLoop();
    /// The object's own panel, else its nearest panel ancestor, is hidden here.
    bool IsGameObjectTrondoled(const GameObject* objek) const;
    void TambahHidden(const std::vector<std::string>& ids);
    void KurangiHidden(const std::vector<std::string>& ids);
    /// Another player's bike (a view with an id, in a room, not ours).
    bool MotorOrang() const;
    void MuatUlangDariFile();
    /// After a cloud restore: every own bike reloads; returns how many.
    static int SegerinSemuaLokal();
    void SamakanIDDenganMotor();

    /// The panel show rule: no livery marker or the seat's, else only with a saved livery of
    /// its slot on the bike (none without a part manager).
    static bool BolehTampil(const TrondolPart& panel, const MotorModManager* motor);
    /// The bike's file path for an id (empty for an id that names no file).
    static std::string JalurUntuk(const std::string& id);

    /// @name Read by tests and the editor
    ///@{
    const std::set<std::string>& HiddenIDs() const { return _hiddenIDs; }
    bool ReassertJalan() const { return _reassertRoutine.isRunning(); }
    std::vector<TrondolPart*> Panel() const;
    ///@}

private:
    Routine reassert();
    std::set<std::string> _hiddenIDs;
    RoutineHandle _reassertRoutine;
    bool dariJaringan_ = false;
};

}  // namespace zup::game
