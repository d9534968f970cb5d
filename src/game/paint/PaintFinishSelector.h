#pragma once
// The paint shop's three finish buttons (Doff, Metallic, Chrome) for the zone
// chosen in the shop: a press puts the finish on that zone of the bike on show
// and writes its key at once, free, without a save request of its own.
#include <array>
#include <string>
#include <utility>

#include "game/paint/PaintType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
}

namespace zup::game {

class GarageManager;
class MotorModManager;

class PaintFinishSelector : public Behaviour {
public:
    enum class FinishType : int { Doff = 0, Metallic = 1, Chrome = 2 };
    struct FinishPreset {
        int type = 0;
        float metallic = 0;
        float smoothness = 0;
    };

    Ref<GarageManager> garageManager;
    Ref<Button> btnDoff, btnMetallic, btnChrome;
    Color warnaTerpilih{1, 0.8f, 0.1f, 1};
    Color warnaNormal{1, 1, 1, 1};
    /// The label on a chosen and on a resting button, so it reads on either face.
    Color teksTerpilih{0.08f, 0.09f, 0.12f, 1};
    Color teksNormal{0.08f, 0.09f, 0.12f, 1};
    /// The older values, used only with PresetFinishCat::PresetV2 off.
    std::array<FinishPreset, 3> presets{{{0, 0.0f, 0.05f}, {1, 0.85f, 0.65f}, {2, 1.0f, 1.0f}}};

    void start() override;

    /// "FINISH_" + the bike on show + "_" + zone; "UNK" as bike without one.
    std::string FinishKey(PaintType paintType) const;
    /// The shop chose a zone: its saved finish becomes current; nothing goes on the bike.
    void OnCategorySelected(PaintType paintType);
    /// The buttons' action.
    void TerapkanFinish(int finish);
    /// The saved finish of every zone on the bike on show.
    void LoadAllSavedFinish();
    /// The saved finish of a zone (0 when absent).
    int LoadFinish(PaintType paintType) const;
    /// Writes the finish to the current zone's key without touching the bike.
    void SaveFinishPending(int finish);
    /// Metallic and smoothness of a finish.
    std::pair<float, float> GetPreset(int finish) const;
    void UpdateHighlight();
    void SetBtnColor(Button* btn, bool aktif);

    PaintType currentPaintType() const { return _currentPaintType; }
    int currentFinish() const { return _currentFinish; }

private:
    MotorModManager* motorDiTampil() const;

    PaintType _currentPaintType = PaintType::Body;
    int _currentFinish = 0;
};

}  // namespace zup::game
