#pragma once
// Puts a bike's paint on it in every scene: the player's own bikes show the
// colours and finishes saved under their keys 0.2 s after they start, other
// riders' bikes show what their owner's modification list carried (never this
// phone's keys), painted again by a patrol for 5 s after each received value.
// Parts made on the bike later are painted on request from the same source.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class MotorModManager;
class PaintablePart;

class MotorColorLoader : public Behaviour {
public:
    /// The older finish values, consulted only with PresetFinishCat::PresetV2 off.
    static constexpr float FinishMetallic[3] = {0.0f, 0.85f, 1.0f};
    static constexpr float FinishSmoothness[3] = {0.05f, 0.65f, 1.0f};
    static constexpr float TUNDA_MUAT = 0.2f;
    static constexpr float JEDA_PATROLI = 0.5f;
    static constexpr int LINTASAN_PATROLI = 10;

    Ref<MotorModManager> modManager;
    /// Received per zone name, as received; kept as long as the bike.
    std::map<std::string, std::string> networkColors;
    std::map<std::string, int> networkFinish;

    void start() override;

    /// Another rider's bike: connected, a view with an id, and not this player's.
    bool IsRemote() const;

    /// @name Received values (the modification list's "COLOR_"/"FINISH_" entries)
    ///@{
    void ApplyColorFromNetwork(const std::string& partTypeStr, const std::string& hexColor);
    void ApplyFinishFromNetwork(const std::string& partTypeStr, int finishIndex);
    ///@}

    /// Paints a part object made on this bike later: received values on a remote bike,
    /// saved keys otherwise.
    void TerapkanUlangPart(GameObject* part);
    /// Paints every PaintablePart under part from the saved keys of a bike: one write per part,
    /// and a part whose zone has no finish key keeps its material's values.
    static void CatPartDariSimpanan(GameObject* part, const std::string& motorID);

    /// @name Inner steps (public for the paint shop and tests)
    ///@{
    void LoadAllColors();
    void LoadAllFinish();
    void ApplyFinishByType(const std::string& paintType, int idx);
    bool TryApplyColor(const std::string& partTypeStr, const std::string& hexColor);
    bool TryApplyFinish(const std::string& partTypeStr, int finishIndex);
    static void ApplyColorToPart(const PaintablePart& part, const Color& c);
    static void ApplyFinishToPart(const PaintablePart& part, int idx);
    void EnsurePatrol();
    ///@}

    bool patrolRunning() const { return _patrolRunning; }
    /// How many patrols have started on this bike.
    int patrolsStarted() const { return patroliDimulai_; }

private:
    Routine DelayedLoadAll();
    Routine PatroliTukangCat();
    std::string motorId() const;

    bool _patrolRunning = false;
    int patroliDimulai_ = 0;
};

}  // namespace zup::game
