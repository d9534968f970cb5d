#pragma once
// A riding map's time of day: three lighting presets for the sun, the ambient
// light and the sky, a short fade between them, and the player's last choice
// kept in "DAYNIGHT_MODE". There is no clock: it changes only when asked.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Light;
class Material;
}  // namespace zup

namespace zup::game {

/// The world's time of day; the stored preference uses the same numbers.
enum class WaktuHari { Siang = 0, Malam = 1, Sore = 2 };

/// "Siang", "Malam" or "Sore"; any other value prints its number.
std::string NamaWaktu(WaktuHari w);

class DayNightManager : public Behaviour {
public:
    static constexpr const char* PREFS_KEY = "DAYNIGHT_MODE";
    static inline Ref<DayNightManager> Instance;
    /// The gameplay look's gradient ambient takes the colour when it answers true; unset or false
    /// means the flat ambient mode is set here.
    static inline std::function<bool(const Color&)> AturAmbient;

    Ref<Light> directionalLight;
    std::shared_ptr<Material> skyboxSiang, skyboxMalam, skyboxSore;
    float intensitySiang = 1;
    Color ambientColorSiang{0.7f, 0.75f, 0.8f, 1}, lightColorSiang{1, 0.96f, 0.84f, 1};
    Vector3 rotasiSiang{50, -30, 0};
    float intensitySore = 0.62f;
    Color ambientColorSore{0.42f, 0.32f, 0.26f, 1}, lightColorSore{1, 0.58f, 0.3f, 1};
    Vector3 rotasiSore{12, -65, 0};
    float intensityMalam = 0.08f;
    Color ambientColorMalam{0.05f, 0.05f, 0.15f, 1}, lightColorMalam{0.4f, 0.45f, 0.6f, 1};
    Vector3 rotasiMalam{-15, -30, 0};
    float durasiTransisi = 1.5f;
    WaktuHari waktuSekarang = WaktuHari::Siang;
    float transisiProgress = 1;
    bool sedangTransisi = false;
    float fromIntensity = 0, toIntensity = 0;
    Color fromAmbient, toAmbient, fromLightColor, toLightColor;
    Quaternion fromRotasi = Quaternion::identity(), toRotasi = Quaternion::identity();

    bool isMalam() const { return waktuSekarang == WaktuHari::Malam; }
    bool isSore() const { return waktuSekarang == WaktuHari::Sore; }

    void SetWaktu(WaktuHari waktu);
    void PilihSiang() { SetWaktu(WaktuHari::Siang); }
    void PilihSore() { SetWaktu(WaktuHari::Sore); }
    void PilihMalam() { SetWaktu(WaktuHari::Malam); }
    void SetMalam(bool malam) { SetWaktu(malam ? WaktuHari::Malam : WaktuHari::Siang); }
    void SetWaktuByIndex(int index);
    void ToggleDayNight();
    void ApplyInstant(WaktuHari waktu);
    void ApplyInstant(bool malam) { ApplyInstant(malam ? WaktuHari::Malam : WaktuHari::Siang); }
    void AmbilPreset(WaktuHari waktu, float& intensity, Color& lightColor, Color& ambient, Vector3& rotasi) const;
    void TerapkanAmbient(const Color& warna);
    void TerapkanSkybox(WaktuHari waktu);
    bool PastikanAdaLight();
    void PeringatanSkybox() const;
    WaktuHari BacaWaktuTersimpan() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    bool tamu_ = false;  // a second manager on its way out
};

}  // namespace zup::game
