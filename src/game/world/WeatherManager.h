#pragma once
// A riding map's rain: weather blocks drawn by weight with minute-long spells,
// an intensity easing towards the block's target, one rain effect hovering
// above and ahead of the local rider, its looping sound, and less or no rain
// on weak phones. In a room the master client's target rules (WeatherNetworkSync).
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace zup

namespace zup::game {

class WeatherManager : public Behaviour {
public:
    struct BlokCuaca {
        std::string nama = "Cuaca";
        float intensitas = 0;
        float bobot = 10;
        float durasiMinMenit = 5, durasiMaksMenit = 10;
        bool hujan() const { return intensitas > 0.001f; }
    };

    static inline Ref<WeatherManager> Instance;
    static constexpr bool HUJAN_JARANG = true;
    static constexpr float CERAH_ABIS_HUJAN_MIN = 20, CERAH_ABIS_HUJAN_MAKS = 35;
    static constexpr float CERAH_LANJUT_MIN = 10, CERAH_LANJUT_MAKS = 20;
    static constexpr float PELUANG_HUJAN = 0.35f;

    /// The device's category priority (1 weakest .. 6), or -1 with no category yet; filled by
    /// the graphics install. Unset reads as -1.
    static inline std::function<int()> TierPerangkat;

    /// A scene object, or a template (not in any loaded scene) copied into the scene.
    Ref<GameObject> rainParticle;
    bool mulaiHujanSaatStart = false;
    bool modeOtomatis = false;
    std::vector<BlokCuaca> daftarCuaca = {{"Cerah", 0, 60, 6, 14},
                                          {"Gerimis", 0.35f, 22, 2, 5},
                                          {"Hujan", 0.7f, 14, 2, 4},
                                          {"Badai", 1.0f, 4, 1, 2.5f}};
    float durasiTransisi = 25;
    int seedCuaca = 0;
    bool hindariUlangan = true;
    Ref<GameObject> followTarget;
    std::string tagTargetMotor = "PlayerMotor";
    float tinggiDiAtas = 13;
    float majuTetap = 2;
    float majuPerKecepatan = 0.35f;
    float majuMaks = 25;
    bool pakaiInheritVelocity = true;
    float inheritVelocityFactor = 0.85f;
    float perkiraanKecepatanJatuh = 15;
    std::shared_ptr<AudioClip> clipHujan;
    Ref<AudioSourceComponent> audioHujan;
    float volumeHujan = 1;
    float fadeAudio = 1.2f;
    bool ikutTierOptimasi = true;
    int tierMinimum = 2;
    float rateTierRendah = 0.45f;

    bool siklusDikendaliJaringan = false;
    /// Raised with the new target whenever SetIntensitas changes it.
    std::vector<std::function<void(float)>> OnTargetIntensitasBerubah;

    bool IsHujan() const { return _hujanAktif; }
    float TargetIntensitas() const { return _intensitasTarget; }
    const std::string& CuacaSekarang() const { return _cuacaSekarang; }
    float IntensitasHujan() const { return _intensitasKini; }
    /// The running effect (the scene's copy of a template), none before the first frame.
    ParticleSystem* Efek() const;
    float PengaliTier() const { return _pengaliTier; }
    float SisaDetik() const { return _sisaDetik; }
    float KecepatanTarget() const { return _kecepatanTarget; }

    void SetIntensitas(float nilai, bool instan);
    void SetHujan(bool nyala, bool instan);
    void SetModeOtomatis(bool nyala);
    void ToggleHujan() { SetHujan(!_hujanAktif, false); }
    void PilihBlokBerikutnya(bool paksaHujan);
    void _CtxHujanOn() { SetHujan(true, false); }
    void _CtxHujanOff() { SetHujan(false, false); }
    void _CtxGantiCuaca();
    void CekSetup() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool berbeda(float a, float b) const;
    float acak();
    int undi(bool hanyaHujan);
    void siapkanEfek();
    void siapkanAudio();
    void terapkanTier();
    void terapkanEmisi();
    void langkahJadwal();
    void langkahIntensitas();
    void langkahAudio();
    GameObject* pilihTarget();
    void ikutiTarget(bool halus);
    static bool milikKita(const GameObject& go);

    bool _hujanAktif = false;
    float _kecepatanTarget = 0;
    int _tierTerdeteksi = -1;
    float _rateAsli = -1;
    bool _siap = false;
    float _pengaliTier = 1;
    float _intensitasKini = 0, _intensitasTarget = 0;
    std::unique_ptr<std::mt19937> _rng;
    float _waktuGantiBerikutnya = -1;
    int _indeksBlokTerakhir = -1;
    std::string _cuacaSekarang = "-";
    float _sisaDetik = 0;
    Vector3 _posTargetLalu;
    bool _adaPosLalu = false;
    float _cariBerikutnya = 0;
    bool _tagBermasalah = false;
    Ref<GameObject> _pejalan;
    float _cariPejalan = 0;
    Ref<GameObject> _efek;
    bool _tamu = false;
};

}  // namespace zup::game
