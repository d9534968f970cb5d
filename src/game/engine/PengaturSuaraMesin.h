#pragma once
// The engine sound panel: seven sliders (volume, throttle, off-throttle,
// bass, idle, redline, throttle response) heard at once on one engine of the
// scene and stored, so every engine that starts afterwards reads them.

#include <string>

#include "platform/core/Component.h"

namespace zup {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;

class PengaturSuaraMesin : public Behaviour {
public:
    static constexpr const char* K_VOL = "T_Vol";
    static constexpr const char* K_GAS = "T_Gas";
    static constexpr const char* K_LEP = "T_Lep";
    static constexpr const char* K_BASS = "T_Bass";
    static constexpr const char* K_IDLE = "T_Idle";
    static constexpr const char* K_RED = "T_Red";
    static constexpr const char* K_RESP = "T_Resp";

    /// @name Scene fields
    ///@{
    Ref<GameObject> panelUI;
    Ref<Button> tombolTutup, tombolReset;
    Ref<Slider> sliderVolume, sliderGas, sliderLepasGas, sliderBass, sliderIdle, sliderRedline, sliderRespon;
    Ref<Text> labelVolume, labelGas, labelLepasGas, labelBass, labelIdle, labelRedline, labelRespon;
    ///@}

    /// Values ResetDefault writes into the engine (taken from it at each opening).
    float defVolume = 1, defGas = 1, defLepasGas = 1, defBass = 1, defIdle = 1, defRedline = 2.5f, defRespon = 12;

    void start() override;

    void TogglePanel();
    void TutupPanel();
    void OnVolume(float v);
    void OnGas(float v);
    void OnLepasGas(float v);
    void OnBass(float v);
    void OnIdle(float v);
    void OnRedline(float v);
    void OnRespon(float v);
    void ResetDefault();
    void IsiSliderDariPrefs();

    AdvancedEngineAudio* mesin() const { return _mesin.get(); }

    /// "{0}%" of v over min..max, rounded halves to even.
    static std::string Persen(float v, float min, float max);
    /// "Mati", "Rendah", "Sedang", "Tinggi" or "Maksimal" for v over min..max.
    static std::string Level(float v, float min, float max);
    static std::string LabelRespon(float v);

    /// The riding scene's panel and the button that opens it, built in code.
    static PengaturSuaraMesin* buatDiScene();

private:
    static void Siapkan(Slider* s, float min, float max, void (PengaturSuaraMesin::*handler)(float), PengaturSuaraMesin* self);
    static void SetSilent(Slider* s, float v);
    static void Set(Text* t, const std::string& text);
    void simpan(const char* key, float v);
    Ref<AdvancedEngineAudio> _mesin;
};

}  // namespace zup::game
