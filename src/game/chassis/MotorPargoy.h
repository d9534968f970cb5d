#pragma once
// The body bounce of an automatic scooter: opening the throttle swings the
// swing arm up and down about the rear axle for a few seconds, the mounting
// plate following it. Premium tier 3, switched on for all bikes by one
// preference; strength, frequency, duration and style are kept per bike. A
// garage test revs the engine sound and spins the wheels. Other players see
// it through the room copy's "PARGOY:" and "PARGOYSET:" entries.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class MeshFilter;
class MultiAimConstraint;
class RodalajuBikeController;
class Transform;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;
class MotorHeightAdjuster;

class MotorPargoy : public Behaviour {
public:
    /// @name Class switches
    ///@{
    static inline bool PemicuGas = true;
    static inline bool MountingIkut = true;
    static inline bool PorosIkutRoda = true;
    static inline bool HanyaMatic = true;
    ///@}

    static constexpr const char* NAMA_TITIK_RANGKA = "Titik_MountingRangka";
    static constexpr const char* PREF_KEY = "MOUNTINGPARGOY_ON";
    static constexpr const char* KEY_AMP = "PARGOY_AMP_";
    static constexpr const char* KEY_FREQ = "PARGOY_FREQ_";
    static constexpr const char* KEY_LAMA = "PARGOY_LAMA_";
    static constexpr const char* KEY_GAYA = "PARGOY_GAYA_";
    static constexpr float AMP_MIN = 2, AMP_MAX = 10, AMP_BAWAAN = 6;
    static constexpr float FREQ_MIN = 2, FREQ_MAX = 5, FREQ_BAWAAN = 3.2f;
    static constexpr float LAMA_MIN = 1, LAMA_MAX = 5, LAMA_BAWAAN = 2.5f;

    /// The four stored settings of a bike.
    struct Setelan {
        float amp = AMP_BAWAAN, freq = FREQ_BAWAAN, lama = LAMA_BAWAAN;
        bool terus = false;
    };

    /// @name Settings (construction values apply to every component added at run time)
    ///@{
    float amplitudeDeg = 6;
    int arah = 0;
    bool balikArah = false;
    float ambangGas = 0.35f;
    float kecepatanMaksPicu = 12;
    float lamaGoyang = 2.5f;
    float frekuensiGas = 3.2f;
    float minSpeed = 1.5f, speedForMaxFreq = 25;
    float minFreq = 1.2f, maxFreq = 7;
    float sudutMaksMounting = 25;
    float kecepatanRodaTes = 14;
    bool rodaDepanIkutTes = true;
    bool suaraSaatTes = true;
    float tesLepasGasDetik = 1.2f;
    float speedSmoothing = 7;
    float onOffEase = 3;
    bool verboseLog = false;
    float infoLenganMounting = 0;
    bool gayaTerus = false;
    bool _setelanSiap = false;
    ///@}

    /// Premium tier 3: a creator, owned for good, or rented now.
    static bool Premium3Owned();
    /// The stored settings of a bike id, clamped (non-finite values take the defaults).
    static Setelan BacaSetelan(const std::string& motorId);
    /// An automatic scooter: no pedal drive, then the engine sound's flag, else no manual gearbox.
    static bool MotorMatic(const GameObject* bike);
    static bool BolehDi(const GameObject* bike) { return HanyaMatic ? MotorMatic(bike) : true; }
    /// Spins a wheel about its parent's right axis by speed / radius over dt.
    static void PutarRoda(Transform* roda, Transform* induk, float jari, float kecepatan, float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    /// After the ride height, before the shocks that follow the swing arm.
    int executionOrder() const override { return 30050; }

    bool Berlaku() const { return _berlaku; }
    void SetSetelan(float amp, float freq, float lama, bool terus);
    void SetNetworkPargoy(bool on) { _networkPargoy = on; }
    bool PargoyMode();
    bool LagiTes() const { return _tesSampai > 0; }
    void TesLobi(float detikGas);
    void AkhiriTes();
    /// The per-frame step (tests drive it directly).
    void Langkah(float dt);

    /// @name Read by tests and the log
    ///@{
    float Env() const { return _env; }
    float SisaGoyang() const { return _sisaGoyang; }
    float Kecepatan() const { return _spd; }
    float PutarTes() const { return _putarTes; }
    bool Bergoyang() const { return _wasActive; }
    float SudutSekarang() const { return _sudut; }
    float GasTerakhir() const { return _gas; }
    Transform* Plat() const { return _mount.get(); }
    Transform* RearAnchor() const { return _rearAnchor.get(); }
    bool Remote() const;
    ///@}

private:
    void siapkanSetelan();
    void MulaiGoyang();
    void BerhentiGoyang();
    Vector3 AmbilSumbu() const;
    void SiapkanMounting();
    Transform* slotMounting();

    bool _berlaku = true;
    Ref<MotorHeightAdjuster> _mha;
    Ref<Transform> _swingArm, _induk, _rearAnchor;
    Ref<MultiAimConstraint> _aimSwingArm;
    Ref<AdvancedEngineAudio> _audio;
    Ref<RodalajuBikeController> _abc;
    bool _networkPargoy = false;
    float _phase = 0, _spd = 0, _env = 0, _sisaGoyang = 0, _sudut = 0, _gas = 0;
    Vector3 _lastPos;
    bool _hasLastPos = false, _moving = false, _wasActive = false, _gasBukaLalu = false;
    Vector3 _basePos, _pivotLocal, _axis;
    Quaternion _baseRot = Quaternion::identity();
    Ref<Transform> _mountSlot, _mount;
    bool _mountDicari = false;
    Vector3 _mountA, _mountB0, _mountPos0;
    Quaternion _mountRot0 = Quaternion::identity();
    float _tesSampai = -1, _putarTes = 0;
    bool _suaraTesAktif = false, _suaraTesMuteLama = false;
    bool _cachePargoy = false;
    float _cachePargoyTimer = -1;
};

}  // namespace zup::game
