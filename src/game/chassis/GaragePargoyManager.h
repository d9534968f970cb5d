#pragma once
// The garage's body-bounce panel: strength, frequency, duration and style of
// the bike on show, the global switch and a revving test that runs once a
// slider rests; saved per bike with a cloud upload.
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
class GarageUIManager;
class MotorModManager;
class MotorPargoy;

class GaragePargoyManager : public Behaviour {
public:
    static inline Ref<GaragePargoyManager> Instance;

    Ref<GarageManager> garageManager;
    Ref<GarageUIManager> ui;
    /// The bike on show; unset: the garage controller's current bike.
    std::function<MotorModManager*()> motorDiPamer;
    Ref<GameObject> pargoyPanel;
    Ref<Slider> sliderTinggi, sliderCepat, sliderLama, sliderGaya;
    Ref<Text> textTinggi, textCepat, textLama, textGaya;
    std::vector<Ref<Text>> labelOnOff;
    float jedaTesOtomatis = 0.45f;
    float tesDetik = 3;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> panelKembali;

    /// Builds the panel on the canvas (scene content made in code).
    void Bangun(Transform& kanvas);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OpenMenu();
    void ToggleOnOff();
    void TesSekarang();
    void OnSaveButtonClicked();
    void OnBackButtonClicked();
    void OnResetButtonClicked();
    void OnSliderChanged(float v);
    bool ModeOn() const;

    static std::string LabelTinggi(float amp);
    static std::string LabelCepat(float freq);
    static std::string LabelLama(float lama);
    static std::string LabelGaya(bool terus);

    /// @name The edited values (read by tests)
    ///@{
    float _amp = 6, _freq = 3.2f, _lama = 2.5f;
    bool _terus = false;
    float _tesPada = -1;
    ///@}

private:
    MotorModManager* motor() const;
    MotorPargoy* pargoy() const;
    GarageUIManager* menus();
    void UpdateUI(bool tes);
    void tulisLabel();
    void terapkan();
    void jalankanTes();
    void tutup();
    void pesan(const std::string& teks);

    float _ampAwal = 6, _freqAwal = 3.2f, _lamaAwal = 2.5f;
    bool _terusAwal = false;
    bool _mengisi = false;
};

}  // namespace zup::game
