#pragma once
// One pedestrian's life: walks between targets of its spawner's route or area,
// idles and plays short actions, looks around and at bikes nearby, steps aside
// from a bike passing close, is knocked down as a ragdoll by a fast bike, gets
// up and may shake a fist at the rider. The local rider who hits it hard enough
// is thrown off too. Moved by setting its position (no root motion, no body).
#include <functional>
#include <string>
#include <vector>

#include "game/world/ZupNpcRagdoll.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class MeshRenderer;
class RideBody;
}  // namespace zup

namespace zup::game {

class ZupTitikNpc;

class ZupNpcHidup : public Behaviour, public AnimatorIkReceiver {
public:
    enum class Mode { Jalan = 0, Diam = 1, Aksi = 2, Ambruk = 3, Bangun = 4 };

    static constexpr const char* STATE_JALAN = "Jalan";
    static constexpr const char* STATE_DIAM = "Diam";
    static constexpr const char* STATE_AKSI[] = {"Aksi_Lihat", "Aksi_Toleh", "Aksi_Belakang", "Aksi_HP",
                                                 "Aksi_Bosan", "Aksi_Regang", "Aksi_Kantong", "Aksi_Musik",
                                                 "Aksi_Ngobrol", "Aksi_Lambai", "Aksi_Mikir"};
    static constexpr const char* STATE_MARAH[] = {"Marah_Kepal", "Marah_Gestur"};
    static constexpr const char* STATE_BANGUN_PUNGGUNG = "Bangun_Telentang";
    static constexpr const char* STATE_BANGUN_PERUT = "Bangun_Tengkurap";

    static constexpr float KEC_KLIP_JALAN = 1.25f;
    static inline bool BISA_DITABRAK = true;
    static inline bool PEMAIN_IKUT_JATUH = true;
    static constexpr float KEC_NPC_JATUH = 3.3f;
    static constexpr float KEC_PEMAIN_JATUH = 8.3f;
    static constexpr float JARAK_KENA = 0.7f;
    static constexpr float SETENGAH_MOTOR = 0.9f;

    /// Throws the rider of a bike off (the pose subsystem's ForceActivateRagdoll); the colliders
    /// of the thrown rider's ragdoll, empty without one. Unset: the rider stays on.
    static inline std::function<std::vector<ZupNpcRagdoll::Asing>(GameObject& motor)> LemparPemain;
    /// Whether the bike of this controller is the local player's own. Unset: `MotorPemainBawaan`.
    static inline std::function<bool(const Component& controller)> MotorPemain;
    /// Own when its view is this player's (or it has none) and it is the bike tagged
    /// "PlayerMotor" (also while the F8 autopilot rides it) or the ride hook's own bike.
    static bool MotorPemainBawaan(const Component& controller);

    Animator* Anim = nullptr;
    float Lajur() const { return _lajur; }
    void SetJalur(int idx, int arah) {
        _idx = idx;
        _arah = arah;
    }
    void Siapkan(ZupTitikNpc* titik, Animator* anim, float kec, bool pakaiIK);
    void AturIK();
    void onAnimatorIK(int layer) override { AturIK(); }

    Mode ModeKini() const { return _mode; }
    ZupNpcRagdoll* Ragdoll() const { return _rag; }
    const Vector3& LihatPos() const { return _lihatPos; }
    float BobotLihat() const { return _bobotLihat; }
    Transform* MotorDekat() const { return _motorDeket.get(); }
    const std::string& StateKini() const { return _stateKini; }

    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    /// The scene's bikes, rebuilt at most every 2 s for every pedestrian (a test may force it).
    static void SegarkanMotor(bool paksa);

private:
    bool Main(const std::string& state, float fade, float mulai);
    bool AdaState(const std::string& state) const;
    void MulaiJalan();
    void UpdateJalan(float dt);
    bool DepanAman();
    void Sampe();
    void MulaiAksiAtauDiam(bool awal);
    bool MulaiAksi(bool awal);
    void MulaiDiam(float lama);
    bool AksiSelesai() const;
    void LanjutAbisBerhenti();
    void CekMotor();
    bool CekTabrak(float dt);
    void Kena(RideBody& rb, const Vector3& kec);
    void UpdateAmbruk();
    bool BangunSelesai() const;
    void AbisBangun();
    void UpdateKepala(float dt);
    void angkatKaki();
    bool pakaiJalur() const;
    void hadapDatar(const Vector3& arah);

    Ref<ZupTitikNpc> _titikRef;
    Animator* _anim = nullptr;
    ZupNpcRagdoll* _rag = nullptr;
    float _kec = 1.25f;
    bool _pakaiIK = true;
    Mode _mode = Mode::Diam;
    float _modeSampai = 0;
    Vector3 _tujuan;
    bool _lanjutTujuan = false;
    int _idx = 0, _arah = 1;
    float _lajur = 0, _berhentiTengah = 0;
    float _cekDepan = 0, _cekTanah = 0, _cekMotor = 0, _tanahY = 0, _angkat = 0;
    std::string _aksiKini, _stateKini;
    float _aksiMulai = 0;
    Vector3 _lihatPos;
    float _bobotLihat = 0, _lihatTarget = 0, _nengokSampai = 0, _nengokBerikut = 0;
    Ref<Transform> _motorDeket, _cuek;
    float _pelanSejak = -1;
    float _mundurSisa = 0;
    Vector3 _mundurArah;
    std::vector<Ref<MeshRenderer>> _sepatu;
    float _ambrukMulai = 0, _diamSejak = -1;
    Ref<Transform> _penabrak;
    bool _perluMulai = false;

    static inline std::vector<Ref<RideBody>> _motor;
    static inline float _motorDisegerin = -99;
};

/// Relays the animator's IK pass to the pedestrian when the animator sits on a child object.
class ZupNpcIK : public Behaviour, public AnimatorIkReceiver {
public:
    Ref<ZupNpcHidup> otak;
    void onAnimatorIK(int layer) override {
        if (ZupNpcHidup* o = otak.get()) o->AturIK();
    }
};

}  // namespace zup::game
