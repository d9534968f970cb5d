#pragma once
// The cargo component on every bike with carried-goods slots: picks the main
// item (the part the player fitted last, or the owner's choice on another
// player's copy), measures it, lays it on the pillion seat riding with the
// seat or, with wedge mode on and the seat open, stands it under the seat,
// keeps a parked own bike's seat open while an item is wedged, and carries
// the modes, main item and placements to the room as the cargo string.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/pillion/BoncengSetelan.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {
class ColliderComponent;
class GameObject;
class MeshCollider;
class Transform;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class MotorModManager;
struct ModSlot;

class GanjelJok : public Behaviour {
public:
    static constexpr const char* AKHIRAN_UTAMA = "_BoncengUtama";
    static constexpr const char* AKHIRAN_MODE = "_BoncengGanjel";
    static constexpr const char* AKHIRAN_TIDUR = "_BoncengTidur";
    static constexpr const char* TOKEN_JARINGAN = "BONCENGSET";
    static constexpr const char* RPC_MODE = "RPC_ModeGanjelJok";
    static constexpr const char* RPC_SETELAN = "RPC_SetelanBonceng";
    static constexpr size_t kPanjangMaks = 2048;

    /// @name Settings
    ///@{
    float tebalMaks = 0.08f;       ///< thickest carried rim, m; 0 or less: no limit
    float benamJok = 0.015f;       ///< seat sink before contact, m
    float celah = 0;               ///< gap behind the closed seat's rear end, m
    float condongMaks = 40;        ///< forward lean of a wedged item, degrees
    float bukaMin = 0.15f;         ///< least seat opening over a wedged item
    float ukuranCadangan = 0.45f;  ///< rim diameter when the bike's own cannot be measured, m
    bool log = false;
    ///@}
    /// `log` of every new cargo component (the run setting "ganjeljok.log=1").
    static inline bool logBawaan = false;

    /// The seat solve of the wedged pose, owned by the seat-map feature: whether the seat is
    /// measured (measuring it on first use), and the wedged item's base point in the frame for
    /// the pillion mount point P (setting the resting opening and lean). Unset: never measured,
    /// so an item shows as on the seat and rides up with the opened seat.
    struct KaitGanjel {
        std::function<bool(GanjelJok&)> jokSiap;
        std::function<Vector3(GanjelJok&, const Vector3& P)> hitungGanjel;
        /// A seat part was fitted: its measurement is stale.
        std::function<void(GanjelJok&)> jokBasi;
    };
    static KaitGanjel& kaitGanjel();
    /// Components MatikanScript leaves on besides text (the jerry-can lettering).
    static inline std::vector<std::function<bool(const Behaviour&)>> tetapNyala;

    /// @name Item choice
    ///@{
    /// Adds a carried slot type (once).
    void TambahSlot(MotorPartType tipe);
    void Pasang(MotorModManager* mm, Transform* titikTidur, MotorPartType tipeAngin);
    void SetelahPasang(MotorPartType tipe, bool pilihan);
    void SetelahMuat() { PilihUtama(); }
    void PilihUtama();
    void CariBarangLain();
    void CatatUtama(MotorPartType tipe);
    bool BacaUtama(MotorPartType& tipe) const;
    /// A stored or received main-item value (type name or number) naming the deflector or a
    /// carried type; none otherwise.
    static std::optional<MotorPartType> UtamaDari(const std::string& teks);
    void PakaiUtamaRemote();
    static bool AdaMesh(const GameObject* obj);
    static void MatikanScript(GameObject* obj);
    bool TipeTampil(MotorPartType& tipe) const;
    bool AdaBarang() const { return _aktif.has_value() && !_anginMenang; }
    bool BarangTampil() const { return AdaBarang(); }
    ///@}

    /// @name Placement records
    ///@{
    BoncengSetelan::Isi Setelan(bool ganjel) const;
    BoncengSetelan::Isi Setelan() const { return Setelan(PoseGanjel()); }
    static int KunciKamus(MotorPartType tipe, bool ganjel) { return int(tipe) * 2 + (ganjel ? 1 : 0); }
    void SetPratinjau(MotorPartType tipe, bool ganjel, const BoncengSetelan::Isi& isi);
    void HapusPratinjau();
    void SetelanBerubah();
    ///@}

    /// @name Measurement
    ///@{
    struct Kotak {
        Vector3 pusat{}, ext{};
    };
    void UkurBarang();
    /// Grows the box by every visible mesh's bounds (and skinned mesh) under obj, in M's space.
    static bool KotakMesh(GameObject* obj, const Matrix4x4& M, Kotak& kotak, bool tepi);
    static void TambahKotak(Kotak& kotak, bool& ada, const Kotak& lokal, const Matrix4x4& M);
    static std::optional<std::vector<Vector3>> TitikTepiLokal(GameObject* obj);
    static bool Tampil(const GameObject* obj, const GameObject* akar);
    float UkurVelgBawaan();
    void HitungArahLogo();
    void PakaiSkala(float k);
    Quaternion RotBerdiri() const;
    Quaternion RotTidur() const;
    float BawahSetelahPutar(const Quaternion& R) const;
    ///@}

    /// @name Poses
    ///@{
    bool ModeGanjel() const { return _modeGanjel; }
    bool ModeBonceng() const { return _modeBonceng; }
    bool JokTerbuka() const { return _berdiri; }
    Transform* Acuan() const { return _acuan.get(); }
    static bool BacaMode(const std::string& motorId);
    static bool BacaModeBonceng(const std::string& motorId);
    void SetMode(bool on) { UbahMode(on, true, true); }
    void UbahMode(bool m, bool simpan, bool kirim);
    void SetModeBonceng(bool on);
    bool KunciTerganjel() const;
    bool PoseGanjel() const;
    /// The seat is measured for the wedged pose.
    bool JokSiap() const;
    void PastikanGanjel();
    void JokBerubah(bool terbuka);
    Quaternion SudutJokBuka(const Quaternion& C, const Quaternion& O) const;
    void ColliderSiap();
    void Terapkan();
    ///@}

    /// @name Room
    ///@{
    static std::optional<std::string> DataJaringanPrefs(const std::string& motorId);
    std::optional<std::string> DataJaringan() const;
    void TerapkanData(const std::string& d, bool pakaiJok);
    static void TerimaJaringan(GameObject* bike, const std::string& d);
    /// actor 0: every other player.
    void KirimMode(int actor);
    void KirimSetelan(int actor);
    void RPC_ModeGanjelJok(bool mode, const NetMessageInfo& info);
    void RPC_SetelanBonceng(const std::string& d, const NetMessageInfo& info);
    bool MilikKita() const;
    ///@}

    /// @name State (read by the seat solve and tests)
    ///@{
    Ref<MotorModManager> _mm;
    Ref<BikeInteraction> _bi;
    Ref<Transform> _acuan;
    Ref<Transform> _titikTidur;
    MotorPartType _slotAngin = MotorPartType::BoncengAngin;
    std::vector<MotorPartType> _slot;
    std::optional<MotorPartType> _aktif;
    bool _anginMenang = false;
    Ref<GameObject> _anginDisembunyikan;
    bool _adaUtamaRemote = false;
    MotorPartType _utamaRemote = MotorPartType::BoncengBarang;

    std::map<int, BoncengSetelan::Isi> _setelanRemote;
    bool _adaPratinjau = false;
    MotorPartType _tipePratinjau = MotorPartType::BoncengBarang;
    bool _ganjelPratinjau = false;
    BoncengSetelan::Isi _pratinjau;
    BoncengSetelan::Isi _atur;
    Quaternion _putarAtur = Quaternion::identity();

    Ref<GameObject> _objDiukur;
    Vector3 _pusat{}, _ext{};
    std::optional<std::vector<Vector3>> _tepiLokal;
    Vector3 _skala3Dasar{1, 1, 1}, _skala3{1, 1, 1};
    Vector3 _pusatS{}, _extS{};
    int _iMin = 0, _iMid = 1, _iMax = 2;
    float _diameterAcuan = -1;
    Vector3 _arahLogo{};
    bool _pakaiArahLogo = false;
    static constexpr Vector3 _sumbu[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    bool _modeGanjel = true;
    bool _modeBonceng = true;
    bool _berdiri = false;
    bool _bukaOtomatis = false;
    bool _tungguSiap = false;
    float _tJok = 1;
    float _condong = 0;
    /// Set by the wedge solve when it had to run without the parked body's colliders.
    bool _hitungTanpaCollider = false;
    ///@}

    /// @name Seat map and wedge solve (GanjelJokPeta.cpp)
    ///@{
    /// Measures the closed seat once: its surface points, the bottom of its rear end, its map.
    bool UkurJok();
    /// Forgets the measured seat (a seat part was fitted).
    void LupakanJok();
    void BangunPetaJok(GameObject* jok, const Vector3& belakang, const Vector3& atas);
    /// The first filled cell within 3 steps of (iu, is) along (du, ds), or -1.
    int CariIsi(const std::vector<float>& min, int iu, int is, int du, int ds) const;
    /// 0 outside the map, 1 empty cell, 2 under the seat, 3 inside it, 4 above it.
    int PosisiDiJok(float u, float s, float a, float benam, int& sel) const;
    static bool DiBawahMountBonceng(const GameObject* obj, const GameObject* jok);
    Vector3 UjungJok(const Transform& jok, const Transform* induk, const Quaternion& C, const Quaternion& O,
                     const Vector3& q, float t) const;
    /// The frame y of the bike body under a frame point, or NaN.
    float PermukaanBody(const Vector3& p);
    /// The collider's owner draws: an enabled renderer beside it, active in the hierarchy.
    static bool ColliderTampil(const Component* c);
    void SiapkanColliderBody();
    void KembalikanColliderBody();
    /// Runs f with the body's switched-off colliders on; they go back off however f ends.
    template <class F> auto DenganColliderBody(F&& f) {
        struct Jaga {
            GanjelJok& g;
            ~Jaga() { g.KembalikanColliderBody(); }
        } jaga{*this};
        SiapkanColliderBody();
        return f();
    }
    Vector3 HitungGanjel(const Vector3& P);
    Vector3 HitungGanjelInti(const Vector3& P);
    float KontakJok(const Transform& jok, const Transform* induk, const Quaternion& C, const Quaternion& O,
                    const Vector3& B);
    /// Fills the cargo's seat-solve hook with the solve above.
    static void PasangSolusiJok();

    static inline bool PerbaikanCollider = true;
    bool _jokSiap = false;
    std::vector<Vector3> _titikJokSemua;
    Vector3 _bawahUjungJok{};
    Vector3 _petaU{}, _petaS{}, _petaA{};
    float _petaU0 = 0, _petaS0 = 0, _petaSel = 0.025f;
    int _petaNu = 0, _petaNs = 0;
    /// Per cell (is + iu * _petaNs) the lowest and highest seat point; NaN when empty; empty while no map.
    std::vector<float> _petaMin, _petaMaks;
    std::vector<Vector3> _kjTitik;
    std::vector<int> _kjSel;
    std::vector<Ref<ColliderComponent>> _nyalaSementara;
    static std::vector<MeshCollider*> _bufMC;
    static std::array<RaycastHit, 24> _hitBody;
    ///@}

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    ModSlot* slotDari(MotorPartType t) const;
    GameObject* objekSlot(MotorPartType t) const;
    GameObject* objekAngin() const;
    BikeInteraction* hub() const;
    std::string idMotor() const;
    bool muatAwal() const;
    void susulan();
    void segarkanJok();
    void hitungSkalaTurunan();
    void terapkanDiJok(Transform& mount, const Vector3& P);
    void mulaiMilik();
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    Routine TungguLaluGanjel();

    mutable std::map<int, BoncengSetelan::Isi> _setelanLokal;
    BikeViewCalls calls_;
    bool mulai_ = false;
};

}  // namespace zup::game
