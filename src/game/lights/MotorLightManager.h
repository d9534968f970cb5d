#pragma once
#include <functional>
// The lamps of one bike: headlight and its glow, four turn signals, the brake
// lamp and the underglow lamp, found by name in the bike's "LIGHTS" container.
// The owner's copy lights the brake lamp and the automatic signals from the
// rider's input and saves the headlight and underglow switches and the lamp
// colours; every copy in a room follows the five lamp flags of the owner
// through one byte of the bike's observed stream, blinking on its own clock.
#include <cstdint>
#include <string>

#include "game/ride/BikeNetView.h"
#include "game/ride/StreamBinding.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup {
class Light;
class MeshRenderer;
class RodalajuBikeController;
}  // namespace zup

namespace zup::game {

/// Developer component for placing lamps on a bike template; while it sits on or below the
/// lamp manager's object the manager leaves the lamps alone.
class LightSetupHelper final : public Behaviour {};

class MotorLightManager final : public Behaviour, public BikeStreamObserver {
public:
    /// The shader property the lamp meshes glow through.
    static inline const std::string EmissionColor = "_EmissionColor";

    static constexpr const char* KUNCI_HEADLIGHT = "LIGHT_Headlight";
    static constexpr const char* KUNCI_KOLONG = "LIGHT_Kolong";
    static constexpr const char* KUNCI_WARNA_SEIN = "LIGHT_SeinColor";
    static constexpr const char* KUNCI_WARNA_HEADLIGHT = "LIGHT_HeadlightColor";
    static constexpr const char* KUNCI_WARNA_KOLONG = "LIGHT_KolongColor";

    /// @name Lamp references (each may stay empty)
    ///@{
    Ref<Light> lampuUtama, lampuUtamaGlow, seinKiriDepan, seinKananDepan, seinKiriBelakang, seinKananBelakang, lampuRem,
        lampuKolong;
    Ref<MeshRenderer> meshUtama, meshUtamaGlow, meshSeinKiriDepan, meshSeinKananDepan, meshSeinKiriBelakang,
        meshSeinKananBelakang, meshRem, meshKolong;
    ///@}

    /// @name Settings
    ///@{
    float seinBlinkRate = 2;
    float seinAutoThreshold = 0.3f;
    Color seinColor{1, 0.6f, 0, 1};
    float seinIntensity = 80, seinRange = 3;
    Color remColor{1, 0, 0, 1};
    float remIntensity = 120, remRange = 4;
    Color headlightColor{1, 0.97f, 0.85f, 1};
    float headlightIntensity = 200, headlightRange = 20;
    /// The headlight in the evening and at night (0: the day's values): it lights the road ahead.
    float headlightIntensityMalam = 0, headlightRangeMalam = 0;
    /// Whether the time of day is dark (evening or night); unset: never.
    static inline std::function<bool()> HariGelap;
    float headlightSpotAngle = 60;
    float headlightGlowIntensity = 80, headlightGlowRange = 3;
    Color kolongColor{0, 0.5f, 1, 1};
    float kolongIntensity = 100, kolongRange = 5;
    ///@}

    /// @name State
    ///@{
    bool headlightOn = true;
    bool kolongOn = false;
    bool hazardOn = false;
    bool seinKiriManual = false, seinKananManual = false;
    bool syncSeinKiri = false, syncSeinKanan = false;
    bool syncBraking = false;
    float blinkTimer = 0;
    bool blinkState = false;
    bool isLocalPlayer = true;
    bool hasSetupHelper = false;
    uint8_t prevStatePacked = 255;
    Ref<RodalajuBikeController> bikeController;
    ///@}

    /// @name Switches (the owner's copy only; each does nothing on another player's copy)
    ///@{
    void ToggleHeadlight();
    void ToggleKolong();
    void ToggleHazard();
    void ToggleSeinKiri();
    void ToggleSeinKanan();
    void SetHeadlightOn(bool on);
    void SetKolongOn(bool on);
    void SetKolongColor(const Color& c);
    ///@}

    /// Writes key + "_R", "_G", "_B" and asks for the preference file to be saved.
    static void SaveColor(const std::string& key, const Color& c);
    /// The saved colour with alpha 1, or `fallback` when key + "_R" is absent.
    static Color LoadColor(const std::string& key, const Color& fallback);

    bool IsLocal() const { return isLocalPlayer; }
    bool IsBraking() const { return syncBraking; }
    /// The signals as drawn on this phone at this moment.
    bool SeinKiriNyala() const { return syncSeinKiri && blinkState; }
    bool SeinKananNyala() const { return syncSeinKanan && blinkState; }
    /// Every lamp is applied again on the next frame.
    void ForceRefresh() { prevStatePacked = 255; }

    /// The five flags as sent: bit 0 headlight, 1 underglow, 2 left, 3 right, 4 brake.
    uint8_t LampByte() const;
    /// Takes the five flags from a received byte (bits 5 to 7 are ignored).
    void TerimaLampByte(uint8_t b);
    /// Lamps and strip segments found by the start, for the log.
    int JumlahLampu() const;
    /// The network view this copy follows (none: the owner's or offline).
    BikeNetView* View() const { return binding_.view(); }
    /// How many times lamps were applied (tests and the benchmark count the work).
    uint64_t JumlahTerapan() const { return terapan_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void onWriteStream(NetStreamWriter& stream) override;
    void onReadStream(NetStreamReader& stream) override;
    void onStreamViewGone(const BikeNetView& view) override;

private:
    struct Awal {
        bool headlightOn = true, kolongOn = false;
        Color sein, headlight, kolong;
    };
    void CariLampu();
    /// The bike's id for the log (the object's name when it has none).
    std::string NamaMotor() const;
    void BacaSimpanan();
    void IkutiView();
    void Terapkan(Light* light, MeshRenderer* mesh, bool on, const Color& warna, float intensitas, float jarak);
    void SimpanSaklar(const char* key, bool on);

    MaterialPropertyBlock propBlock_;
    Awal awal_;
    StreamBinding binding_;
    bool mulai_ = false;
    uint64_t terapan_ = 0;
};

}  // namespace zup::game
