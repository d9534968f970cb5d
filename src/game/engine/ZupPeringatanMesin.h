#pragma once
// The engine warnings of a riding scene: a message box that fades in and out
// (struggling, about to overheat, overheated), a pulsing overheat label, the
// temperature bar in °C and a hot-engine label above it. Callers report facts
// every frame through the static calls; what is not reported again within two
// frames fades away by itself.

#include <functional>
#include <string>

#include "game/engine/MotorEngineCondition.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class ZupPeringatanMesin : public Behaviour {
public:
    static inline Ref<ZupPeringatanMesin> Instance;
    /// Some cinematic camera is active (the camera subsystem answers; unset: none).
    static inline std::function<bool()> adaKameraSinema;

    static Color Merah() { return Color{229 / 255.0f, 57 / 255.0f, 53 / 255.0f, 1}; }
    static Color Oranye() { return Color{1, 138 / 255.0f, 31 / 255.0f, 1}; }
    static Color Hijau() { return Color{62 / 255.0f, 224 / 255.0f, 122 / 255.0f, 1}; }
    static Color Kuning() { return Color{1, 184 / 255.0f, 13 / 255.0f, 1}; }

    /// @name Reports
    ///@{
    static void LaporOverheat();
    static void BaruOverheat();
    static void MulaiNgeden(bool parah);
    static void LaporSuhu(float t, bool bahaya);
    static void AturPatokanBar(RectTransform* element);
    /// The layer of this scene, made on first need.
    static ZupPeringatanMesin* Pastikan();
    /// The sink MotorEngineCondition reports to.
    static EngineWarningSink& Sink();
    ///@}

    /// @name Readouts
    ///@{
    int jumlahKotak = 0;          ///< boxes fired
    std::string judulTerakhir;    ///< title of the last box
    bool barDiinginkan() const { return barWanted_; }
    float alphaBar() const;
    float alphaLabel() const;
    /// The message box's opacity: above 0 while a warning box shows.
    float alphaKotak() const;
    std::string teksCelsius() const;
    int zona() const { return zona_; }
    RectTransform* bar() const;
    ///@}

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void bangun();
    void kotak(const std::string& judul, const std::string& kecil, const Color& pita, float detik);
    Routine jalankanKotak(float detik);
    void tampilSuhu(bool tampil, bool jebol, float dt);
    void taruhDiAtasSpeedo();

    Ref<Canvas> canvas_;
    Ref<CanvasGroup> gKotak_, gLabel_, gBar_, gPanas_;
    Ref<Text> teksKotak_, teksCelsius_, teksPanas_;
    Ref<Image> garis_, isi_, latarPanas_;
    Ref<RectTransform> isiRt_;
    float suhu_ = 0;
    bool bahaya_ = false;
    int frameSuhu_ = -10, frameJebol_ = -10;
    bool kotakMerahSudah_ = false;
    bool barWanted_ = false;
    int zona_ = -1;
    int celsius_ = -1;
    bool panasMerah_ = false;
    bool adaRutin_ = false;
    RoutineHandle rutin_;
    bool sinema_ = false;
    float cekSinema_ = 0;
    Ref<RectTransform> barRt_, panasRt_, target_;
    float taruhLagi_ = 0;
    static inline Ref<RectTransform> patokan_;
};

}  // namespace zup::game
