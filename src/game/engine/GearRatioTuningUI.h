#pragma once
// The garage panel for gear ratios: one slider row per gear of the bike on
// show, each with its reset, and a reset-all button. Automatic bikes only
// see a notice. Every change is saved and applied to the garage bike at once.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace zup

namespace zup::game {

/// One slider row, made from the panel's row template.
class GearRatioRow : public Behaviour {
public:
    Ref<Text> label;
    Ref<Slider> slider;
    Ref<Button> resetButton;
    int gearIndex = 0;
};

class GearRatioTuningUI : public Behaviour {
public:
    /// The garage's bike on show (the garage answers); unset or null: none.
    static inline std::function<GameObject*()> motorDipamerkan;

    /// @name Scene fields
    ///@{
    Ref<GameObject> panel;
    Ref<Transform> rowContainer;
    Ref<GameObject> rowTemplate;
    Ref<Button> resetAllButton;
    Ref<GameObject> maticNotice;
    ///@}

    void awake() override;

    /// Shows the panel and rebuilds it for the bike on show.
    void Open();
    void Close();
    void Refresh();

    /// The rows built for the bike on show.
    const std::vector<GearRatioRow*>& rows() const { return rows_; }

    /// A plain panel with a row template under `parent` (the scene's layout stands in code).
    static GearRatioTuningUI* buatPanel(Transform* parent);

private:
    void buildRows();
    void clearRows();
    void onSlider(int gear, float value);
    void onReset(int gear);
    void onResetAll();
    void applyLive();
    void setLabel(GearRatioRow& row, float ratio);
    GearRatioRow* rowFor(int gear);

    Ref<GameObject> bike_;
    std::string motorId_;
    std::vector<float> defaults_;
    std::vector<GearRatioRow*> rows_;
};

}  // namespace zup::game
