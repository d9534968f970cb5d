#pragma once
// The garage's rear mounting panel: length and sideways shift of the bike on
// show, applied at once, saved per bike with a cloud upload.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class GarageManager;
class MotorModManager;

class GarageMountingManager : public Behaviour {
public:
    Ref<GarageManager> garageManager;
    /// The bike on show; unset: the garage controller's current bike.
    std::function<MotorModManager*()> motorDiPamer;
    Ref<GameObject> mountingPanel;
    Ref<Slider> sliderMounting;
    Ref<Text> textMounting;
    Ref<Slider> sliderSide;
    Ref<Text> textSide;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> panelKembali;

    float currentVal = 0, currentSide = 0;
    float originalVal = 0, originalSide = 0;

    void Bangun(Transform& kanvas);
    void start() override;

    void OpenMenu();
    void OnSaveButtonClicked();
    void OnBackButtonClicked();
    void OnResetButtonClicked();
    void OnSliderChanged(float v);
    void OnSideSliderChanged(float v);
    static std::string LabelMounting(float v);
    static std::string LabelSide(float v);

private:
    MotorModManager* motor() const;
    void isiKontrol();
    void tulisLabel();
    void terapkan();
    void tutup();
};

}  // namespace zup::game
