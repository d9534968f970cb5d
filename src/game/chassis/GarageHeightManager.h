#pragma once
// The garage's ride-height panel: front and rear ratios of the bike on show,
// eased onto the bike and settled on the floor, saved per bike.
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
class MotorHeightAdjuster;
class MotorModManager;

class GarageHeightManager : public Behaviour {
public:
    static inline Ref<GarageHeightManager> Instance;

    Ref<GarageManager> garageManager;
    /// The bike on show; unset: the garage controller's current bike.
    std::function<MotorModManager*()> motorDiPamer;
    bool bodyIkutTurun = true;
    float waktuHalus = 0.15f;
    Ref<GameObject> heightPanel;
    Ref<Slider> sliderDepan, sliderBelakang;
    Ref<Text> textDepan, textBelakang;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> panelKembali;
    /// Settles the bike on the floor (final or not); unset: the garage controller's settle.
    std::function<void(bool final)> settle;

    float currentValDepan = 0, currentValBelakang = 0;
    float originalValDepan = 0, originalValBelakang = 0;

    /// Builds the panel under a canvas (hidden) and binds its controls.
    void Bangun(Transform& kanvas);

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return 30001; }

    void OpenMenu();
    void OnSaveButtonClicked();
    void OnBackButtonClicked();
    void OnResetButtonClicked();
    void OnDepanChanged(float v);
    void OnBelakangChanged(float v);
    void OnMotorChanged();
    static std::string Label(float v);

    bool Animasi() const { return _animasi; }

private:
    MotorModManager* motor() const;
    MotorHeightAdjuster* adjuster();
    void muat();
    void isiKontrol();
    void tulisLabel();
    void ApplyHeightToMotor(float depan, float belakang, bool langsung);
    void KirimKeMotor();
    void tutup();

    float _targetDepan = 0, _targetBelakang = 0;
    float _tampilDepan = 0, _tampilBelakang = 0;
    float _velDepan = 0, _velBelakang = 0;
    bool _animasi = false;
    bool _perluSettle = false;
    Ref<MotorModManager> _motorAnimasi;
    Ref<MotorModManager> _adjMotor;
    Ref<MotorHeightAdjuster> _adjCache;
};

}  // namespace zup::game
