#pragma once
// A front fork that reaches from the bike's steering head down to its front
// axle, fitted every frame between the markers each bike template carries.
// Stock mode: the lower group follows the bottom marker and the inner tubes
// turn and lengthen to stay in the sliders. Leg mode: each leg stands on the
// line from axle to steering head, its pieces moved and stretched, its lower
// leg's mesh stretched so the brace socket meets the bike's own brace point.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "game/chassis/LaporTenang.h"

namespace zup {
class Mesh;
class MeshFilter;
}  // namespace zup

namespace zup::game {

class FitmentPart;

/// A fork point on a bike template.
class TitikShockDepan : public Behaviour {
public:
    enum class Jenis { Bawah = 0, Atas = 1, AsRoda = 2 };
    Jenis jenis = Jenis::Bawah;
    float diameterPipaBawaan = 0;
    bool adaBorgolBawaan = false;
    bool borgolIkutAtas = false;
    Vector3 borgolBawaan{};
    float ukuranGizmo = 0.012f;
};

/// The brace socket on a fork leg.
class SocketBorgol : public Behaviour {
public:
    float diameter = 0;
};

class ShockDepanAktif : public Behaviour {
public:
    static constexpr const char* NAMA_MOUNT = "Mount_ShockDepan";

    /// @name Template settings
    ///@{
    Ref<Transform> kakiKiri, kakiKanan;
    float panjangModel = 0.6f;
    Ref<Transform> bagianBawah, bagianAtas;
    Vector3 titikBawahAwal{};
    Quaternion rotBawahAwal = Quaternion::identity();
    Vector3 titikAtasAwal{};
    Quaternion rotAtasAwal = Quaternion::identity();
    bool asIkutTabung = true;
    float skalaAsMin = 0.3f, skalaAsMax = 2;
    float skalaMin = 0.5f, skalaMax = 1.6f;
    bool aktif = true;
    bool pakaiTitikAsRoda = false;
    Vector3 lubangKiri{}, lubangKanan{};
    bool ikutUkuranBawaan = true;
    float diameterPipaModel = 0;
    float skalaUkuranMin = 0.55f, skalaUkuranMax = 1.3f;
    bool ikutPanjangBawaan = true;
    float yMolorBawah = 0, yMolorAtas = 0;
    float skalaBawahMin = 0.4f, skalaBawahMax = 3;
    Ref<Transform> tengahKiri, atasKiri, tengahKanan, atasKanan;
    float yPotongBawah = 0, yPotongAtas = 0;
    ///@}

    /// Template paths under the fork, resolved when the copy wakes.
    struct Jalur {
        std::string kakiKiri, kakiKanan, bagianBawah, bagianAtas, tengahKiri, atasKiri, tengahKanan, atasKanan;
    } jalur;

    /// The stretch data of one leg.
    struct Molor {
        struct Bagian {
            Ref<MeshFilter> mf;
            std::shared_ptr<Mesh> asli, salinan;
            std::vector<Vector3> dasar, kerja;
            std::vector<float> yKaki;
            Vector3 arahY;
        };
        Ref<Transform> sock;
        float sockY = 0;
        float d = 0, dMesh = 0;
        std::vector<Bagian> bagian;
    };

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;
    int executionOrder() const override { return 30100; }

    /// The per-frame fit (tests drive it directly).
    void Langkah();
    void Cari();
    void Terapkan(bool paksa);
    void CatDariSimpanan();
    static Transform* CariMount(Transform& akarMotor);
    Vector3 Dunia(bool cermin, const Vector3& p) const;
    Quaternion RotDunia(bool cermin, const Quaternion& q) const;
    /// A world point mirrored about the mount's plane x = 0.
    static Vector3 Cermin(const Transform& mount, const Vector3& dunia);

    bool ModeBawaan() const { return bagianBawah || bagianAtas; }
    float SkalaUkuran() const { return _ukuran; }
    bool Siap() const { return _siap; }
    bool AdaBorgol() const { return _adaBorgol; }
    const Molor& MolorKiri() const { return _molorKi; }
    const Molor& MolorKanan() const { return _molorKa; }
    bool MolorTertunda() const { return _molorTertunda; }
    Transform* Mount() const { return _mount.get(); }
    Transform* TitikAtas() const { return _atas.get(); }
    Transform* TitikBawah() const { return _bawah.get(); }
    /// The left leg's length from axle to steering head, or the stock fork's point distance.
    float PanjangKiri() const { return _panjangKiri; }
    /// The uniform leg scale, read by the fork brace.
    float _ukuran = 1;

private:
    void resolveJalur();
    bool BuatMolor(Transform* kaki, float sockYDiberi, Molor& out);
    void TulisMolor(Molor& m);
    void PasangKaki(Transform* kaki, Transform* tengah, Transform* atas, bool cermin, Molor* molor, Vector3 a,
                    Vector3 b, Vector3 lubang, Vector3 c);
    void IkutTitik(Transform* grup, const Vector3& p, const Quaternion& q, const Vector3& titikAwal,
                   const Quaternion& rotAwal);
    bool AsIkutTabung(const Vector3& a, const Vector3& b, const Quaternion& qa, const Quaternion& qb);
    bool UkurAs();
    Vector3 diMount(const Transform& t) const;
    Quaternion rotDiMount(const Transform& t) const;

    Ref<Transform> _mount, _atas, _bawah, _asRoda, _velg;
    Ref<TitikShockDepan> _titikAtasData;
    Vector3 _lastA{std::numeric_limits<float>::quiet_NaN(), 0, 0}, _lastB;
    Quaternion _lastQa = Quaternion::identity(), _lastQb = Quaternion::identity();
    Vector3 _offPos, _lastOffPos;
    Quaternion _offRot = Quaternion::identity(), _lastOffRot = Quaternion::identity();
    Vector3 _lastSkalaRoot{0, 0, 0};
    float _cariLagi = 0;
    bool _siap = false;
    bool _pernahAktif = false;
    bool _adaBorgol = false, _borgolAtas = false;
    Vector3 _borgolRel;
    Molor _molorKi, _molorKa;
    std::vector<Ref<MeshFilter>> _asMf;
    std::vector<Ref<FitmentPart>> _asFp;
    Vector3 _skalaAtasAsli{1, 1, 1};
    bool _skalaAtasDicatat = false, _skalaAtasDiubah = false;
    float _asYMin = 0, _asYMax = 0, _asCx = 0, _asCz = 0;
    float _asUkurLagi = -1;
    bool _asUkurOk = false;
    float _molorBolehLagi = 0;
    bool _molorBoleh = true, _molorDitulis = false, _molorTertunda = false;
    LaporTenang _lapor;
    float _panjangKiri = 0;
    void lapor();
};

}  // namespace zup::game
