#pragma once
// The garage's rim and tyre panel: the scale of each rim and tyre, the tyre
// thickness and the flip and turn of each fitted rim, shown live on the bike
// on show, saved per bike, or put back as saved. Rim mode (the default) moves
// a rim's height and length together as one size and lets the tyres follow.
#include <functional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/chassis/VelgOrientasi.h"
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

class GarageVelgWidthManager : public Behaviour {
public:
    static inline Ref<GarageVelgWidthManager> Instance;

    Ref<GarageManager> garageManager;
    /// The bike on show; unset: the garage controller's current bike.
    std::function<MotorModManager*()> motorDiPamer;
    Ref<GameObject> velgWidthPanel;
    Ref<Slider> sliderDepanSamping, sliderDepanTinggiAtas, sliderDepanTinggiSamping;
    Ref<Text> textDepanSamping, textDepanTinggiAtas, textDepanTinggiSamping;
    Ref<Slider> sliderBelakangSamping, sliderBelakangTinggiAtas, sliderBelakangTinggiSamping;
    Ref<Text> textBelakangSamping, textBelakangTinggiAtas, textBelakangTinggiSamping;
    Ref<Slider> sliderVelgDepanSamping, sliderVelgDepanTinggiAtas, sliderVelgDepanTinggiSamping;
    Ref<Text> textVelgDepanSamping, textVelgDepanTinggiAtas, textVelgDepanTinggiSamping;
    Ref<Slider> sliderVelgBelakangSamping, sliderVelgBelakangTinggiAtas, sliderVelgBelakangTinggiSamping;
    Ref<Text> textVelgBelakangSamping, textVelgBelakangTinggiAtas, textVelgBelakangTinggiSamping;
    Ref<Slider> sliderBanTebalDepan, sliderBanTebalBelakang;
    Ref<Text> textBanTebalDepan, textBanTebalBelakang;
    Ref<Slider> sliderBalikDepan, sliderBalikBelakang, sliderPutarDepan, sliderPutarBelakang;
    Ref<Text> textBalikDepan, textBalikBelakang, textPutarDepan, textPutarBelakang;
    VelgOrientasi::Isi _oriF, _oriR;
    bool _oriPratinjau = false;
    bool modeAturVelg = true;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> panelKembali;

    float valDepanX = 1, valDepanY = 1, valDepanZ = 1, valBelakangX = 1, valBelakangY = 1, valBelakangZ = 1;
    float valVelgDepanX = 1, valVelgDepanY = 1, valVelgDepanZ = 1, valVelgBelakangX = 1, valVelgBelakangY = 1,
          valVelgBelakangZ = 1;
    float valBanTebalF = 1, valBanTebalR = 1;
    float origBanTebalF = 1, origBanTebalR = 1, origDepanX = 1, origDepanY = 1, origDepanZ = 1, origBelakangX = 1,
          origBelakangY = 1, origBelakangZ = 1, origVelgDepanX = 1, origVelgDepanY = 1, origVelgDepanZ = 1,
          origVelgBelakangX = 1, origVelgBelakangY = 1, origVelgBelakangZ = 1;

    /// Builds the rim-mode panel under a canvas (hidden) and binds its controls.
    void Bangun(Transform& kanvas);

    void start() override;
    void onDestroy() override;

    void OpenMenu();
    void OnSaveButtonClicked();
    void OnBackButtonClicked();
    void OnResetButtonClicked();
    void OnMotorChanged();
    void OnDepanXChanged(float v);
    void OnDepanYChanged(float v);
    void OnDepanZChanged(float v);
    void OnBelakangXChanged(float v);
    void OnBelakangYChanged(float v);
    void OnBelakangZChanged(float v);
    void OnVelgDepanXChanged(float v);
    void OnVelgDepanYChanged(float v);
    void OnVelgDepanZChanged(float v);
    void OnVelgBelakangXChanged(float v);
    void OnVelgBelakangYChanged(float v);
    void OnVelgBelakangZChanged(float v);
    void OnBanTebalDepanChanged(float v);
    void OnBanTebalBelakangChanged(float v);
    void OnBalikChanged(bool depan, float v);
    void OnPutarChanged(bool depan, float v);

    void LoadDataToMemory();
    void KeKunciSimpan();
    void ApplyToMotor();
    void MuatOri();
    void PratinjauOri();
    void SelesaiOri(bool simpan);

    /// "{0}" of a label: the value × 100 in single precision, halves to even.
    static int Persen(float v);
    /// The fitted part id of the first slot of a type holding an object; empty for none.
    static std::string VelgTerpasang(const MotorModManager* mm, MotorPartType tipe);
    bool Terbuka() const;

private:
    MotorModManager* MotorOri() const;
    void isiKontrol();
    void tulisLabel();
    void isiOri();
    void tulisLabelOri();
    void TerapkanTersimpan();
    void salinAsal();
    void kembalikanAsal();
    void tutup();
    void ubah(float& nilai, float v);
    bool _siap = false;
};

}  // namespace zup::game
