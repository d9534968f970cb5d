#pragma once
// Two-stroke exhaust smoke from the fitted silencer: a steady stream that
// follows throttle and rpm, and a burst when the throttle is snapped open.
// Remote bikes smoke less and not at all far from the camera; weak devices
// get half or none.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace zup {
class JsonValue;
class ParticleSystem;
}

namespace zup::game {

class AdvancedEngineAudio;

class Bike2TakSmoke : public Behaviour {
public:
    /// The chosen performance category's priority (graphics answers; unset: none chosen).
    static inline std::function<std::optional<int>()> prioritasTier;

    /// @name Settings
    ///@{
    Ref<GameObject> smokePrefab;
    Ref<Transform> titikAsap;
    std::string namaTitikSlincer = "PosAsapK";
    std::string namaTitikBody = "PosAsap";
    std::string namaTitikCadangan = "Mount_Silencer";
    float rateIdle = 6, rateMaks = 70;
    float pengaruhRpm = 0.6f;
    float kehalusan = 9;
    int burstSemburan = 22;
    float ambangBetot = 3.5f;
    float cooldownSemburan = 0.22f;
    float bonusSemburanRpmRendah = 0.5f;
    bool ikutTierOptimasi = true;
    int tierMinimum = 2;
    float rateTierRendah = 0.5f;
    float pengaliRemote = 0.55f;
    float jarakMati = 70;
    ///@}

    /// @name Readouts
    ///@{
    float debugGas = 0, debugRasioRpm = 0, debugRate = 0;
    bool debugLokal = true;
    int semburanTerakhir = 0;  ///< particles of the last burst
    ///@}

    static constexpr const char* KUNCI = "asap2Tak";
    static constexpr const char* TEMPLATE_ASAP = "Efek/Asap2Tak";
    /// Registers the game's smoke template (a grey particle puff).
    static void DaftarTemplateAsap();
    /// The bike file's section { "template": path }: puts the smoke on the template root.
    static bool BacaBagian(GameObject& root, const JsonValue& bagian, std::string& error);

    void start() override;
    void update() override;

    void SetAktif(bool on);
    void RefreshTier();
    float rateKini() const { return _rateKini; }
    ParticleSystem* asap() const;
    Transform* titikKini() const { return _titik.get(); }

private:
    Transform* cariTitik();
    Ref<AdvancedEngineAudio> _audio;
    Ref<GameObject> _asap;
    Ref<ParticleSystem> _ps;
    Ref<Transform> _titik;
    Ref<GameObject> _slincerLalu;
    bool _pernahCari = false;
    bool _siap = false;
    bool _aktif = true;
    bool _isLokal = true;
    float _rateKini = 0;
    float _gasLalu = 0;
    float _waktuSemburanTerakhir = -99;
    float _pengaliTier = 1;
};

}  // namespace zup::game
