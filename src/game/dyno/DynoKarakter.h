#pragma once
// The rider on the dyno: the lobby avatar walks from the tuner spot to the
// clamped bike, stops on its left a little behind the left grip, bends and
// leans over the tank and takes both bar ends with two-bone arm IK; the right
// hand rolls the throttle with the room's throttle. A plain object the room
// makes at entry, steps every frame, poses after all updates and releases at
// exit, handing back everything it changed.
//
// The grip may be borrowed from the bike's own hidden rider figure
// "PlayerCharFIX" once the bike's handlebar hand solver holds it steady; the
// solver is reached through kaitTangan(), which its owner fills. Without
// either the rider aims its hands at fallback grip points.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Animator;
class Component;
class GameObject;
class Transform;
class MeshRendererData;
enum class AnimatorCullingMode;
}  // namespace zup

namespace zup::game {

class DynoKarakter {
public:
    /// @name Tuning (degrees, metres, seconds)
    ///@{
    static constexpr float LAJU = 1.15f;
    static constexpr bool SISI_KIRI = true;
    static constexpr float SAMPING = 0.05f;
    static constexpr float MAJU = -0.3f;
    static constexpr float BUNGKUK = 8;
    static constexpr float BUNGKUK_TAMBAH_MAKS = 10;
    static constexpr float CONDONG_MIN = 4, CONDONG_MAKS = 32;
    static constexpr float PUTAR_DADA = 18;
    static constexpr float BAHU_MAKS = 18;
    static constexpr float TINGGI_GENGGAM = 0.02f;
    static constexpr float PERGELANGAN_LURUS = 0.8f;
    static constexpr float GULING_MAKS = 75;
    static constexpr float PUTAR_GAS = 22;
    static constexpr float LAMA_POSE = 0.35f;
    static constexpr float BATAS_JALAN = 7;
    static constexpr float JARAK_NAIK = 0.9f;
    static constexpr float LAJU_NAIK = 0.5f;
    static constexpr float STABIL_GENGGAM = 0.6f;
    static constexpr float BATAS_BAYANGAN = 3;
    static constexpr float MAJU_TAMBAH_MAKS = 0.2f;
    static constexpr const char* P_MAG = "InputMagnitude";
    static constexpr const char* P_GROUND = "IsGrounded";
    ///@}

    /// The bike's handlebar hand solver, filled by its owner (unset: none exists).
    struct KaitTangan {
        /// The first solver under the bike, active or not.
        std::function<Component*(Transform& motor)> cari;
        std::function<bool(Component&)> megang;
        /// The world wrist target of a hand; true only while it grips and that grip is valid.
        std::function<bool(Component&, bool kanan, Vector3& target)> targetPergelangan;
        /// Solve every frame even while nothing of the rider is seen.
        std::function<void(Component&, bool)> paksaHitung;
        std::function<bool()> fiturAktif;
    };
    static KaitTangan& kaitTangan();

    /// A hand of the avatar linked to the shadow rider's hand.
    struct Salin {
        Ref<Transform> hantu, buku;
        std::vector<Ref<Transform>> h, k;
        std::vector<Vector3> kPosAsli;
        std::vector<Quaternion> kRotAsli;
        bool beku = false;
        Vector3 bekuPos, bekuBuku;
        Quaternion bekuRot = Quaternion::identity();
        std::vector<Vector3> jariPos;
        std::vector<Quaternion> jariRot;
    };

    /// Null without an avatar, a bike, a humanoid animator or grip points.
    static std::unique_ptr<DynoKarakter> Buat(Transform* avatar, Transform* motor, const Vector3& maju, float yPijak);
    DynoKarakter(Transform& avatar, Transform& motor, Animator& anim, const Vector3& maju, float yPijak);
    ~DynoKarakter();

    bool DiMotor() const { return _fase > 2 && _bobot >= 0.98f; }
    void KeMotor();
    void Langkah(float dt);
    void Pose(float gas, float dt);
    void Lepas();

    /// @name Read by tests
    ///@{
    int fase() const { return _fase; }
    int sisi() const { return _sisi; }
    const Vector3& tujuan() const { return _tujuan; }
    const std::vector<Vector3>& rute() const { return _rute; }
    float bungkukTambah() const { return _bungkukTambah; }
    float condong() const { return _condong; }
    float majuTambah() const { return _majuTambah; }
    float bobot() const { return _bobot; }
    bool bayanganHidup() const { return _bayanganHidup; }
    bool GenggamSiap() const;
    Vector3 GripCadangan(bool kanan) const;
    Vector3 SumbuGrip() const;
    const Salin* salin(bool kanan) const { return (kanan ? _salinKa : _salinKi).get(); }
    Transform* tulang(const char* nama) const;
    ///@}

    /// @name Hand links (static helpers)
    ///@{
    static std::string TanpaAwalan(const std::string& nama);
    static Transform* CariTulang(Transform* akar, const std::string& nama);
    static std::string Jalur(const Transform& dari, const Transform& t);
    static std::unique_ptr<Salin> BuatSalin(Transform* tanganHantu, Transform* tanganAvatar);
    static Vector3 Datar(Vector3 v) {
        v.y = 0;
        return v;
    }
    ///@}

    /// Two-bone arm solve toward a target; the shortfall in metres (positive: out of reach).
    static float IkLengan(Transform* bahu, Transform* atas, Transform* bawah, Transform* tangan, const Vector3& target,
                          float sisi, float w, const Vector3& R, const Vector3& F);

private:
    struct RendLama {
        Ref<Component> komponen;
        MeshRendererData* data = nullptr;
    };

    bool CatatGrip();
    void AmbilTulang();
    void SiapkanBayangan();
    /// The rider seated on the bike in the lobby goes unseen while the tuner takes the bike;
    /// Lepas shows what it hid again.
    void SembunyikanPengendara();
    void LangkahBayangan(float dt);
    void Bekukan(Salin& s, bool kanan);
    void MatikanBayangan();
    void TahanNgumpet();
    void KumpulRenderer(Transform& t);
    Vector3 PosPergelangan(const Salin& s) const;
    Quaternion RotTangan(const Salin& s) const;
    Vector3 PosBuku(const Salin& s) const;
    Vector3 GripDunia(bool kanan) const;
    void Putar(Transform* tulang, float bagian, float bungkuk, float condong, float putar, const Vector3& R,
               const Vector3& F);
    Vector3 LurusGenggam(const Salin& s, Transform* lengan, Quaternion& koreksi) const;
    static void SalinTangan(Transform* tangan, Salin& s, float w, const Quaternion& koreksi, const Quaternion& rotTangan);
    void ArahTangan(Transform* tangan, Transform* jari, float sisi, float w) const;
    void SetMag(float nilai, float redam, float dt);

    Ref<Transform> _akar, _motor;
    Ref<Animator> _anim;
    bool _rootLama = false;
    std::vector<float> _bobotLayer;
    bool _adaMag = false, _adaGround = false;
    Vector3 _gripKiLok, _gripKaLok;
    Vector3 _maju, _kanan;
    int _sisi = -1;
    float _yPijak = 0;
    Vector3 _tujuan;
    std::vector<Vector3> _rute;
    int _fase = 0;
    size_t _titik = 0;
    float _waktu = 0;
    float _bobot = 0, _gasTangan = 0, _bungkukTambah = 0, _condong = CONDONG_MIN, _majuTambah = 0;
    float _waktuPegang = 0;
    bool _sudahLapor = false;
    Ref<Transform> _spine, _chest, _upperChest, _kepala, _leher;
    Ref<Transform> _lBahu, _lAtas, _lBawah, _lTangan, _lJari;
    Ref<Transform> _rBahu, _rAtas, _rBawah, _rTangan, _rJari;
    std::unique_ptr<Salin> _salinKi, _salinKa;
    // The shadow rider.
    bool _bayanganHidup = false, _pakaiBayangan = false;
    float _waktuBayangan = 0, _waktuMegang = 0;
    Ref<Transform> _bayanganAkar;
    Ref<Animator> _bayanganAnim;
    int _bayanganCullLama = 0;
    Ref<Component> _hts;
    std::vector<Ref<GameObject>> _dinyalakan;
    std::vector<RendLama> _rendBayangan;
    std::vector<bool> _rendBayanganLama;
    std::vector<Ref<Component>> _colMati, _detektorMati;
    std::vector<RendLama> _bufRend;
    std::vector<RendLama> _rendDuduk;  // the seated rider's renderers hidden for the visit
};

}  // namespace zup::game
