#pragma once
// A fork brace fitted to whatever fork the bike carries: the body sits on the
// fork's centre plane at the brace point, scaled so its rings match the tube
// diameter, and its mesh widened or narrowed so the rings reach the legs.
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

class ShockDepanAktif;

class BorgolShockAktif : public Behaviour {
public:
    /// @name Template settings
    ///@{
    Ref<Transform> badan;
    std::vector<Ref<MeshFilter>> bagian;
    float xKlem = 0.1f;
    float diameterKlem = 0.056f;
    float yAtasBadan = 0.0225f;
    float batasJembatan = 0.065f;
    bool aktif = true;
    bool ikutLebarGarpu = true;
    float pasKlem = 1.05f;
    float skalaMin = 0.7f, skalaMax = 1.25f;
    float geserTinggi = 0;
    bool pakaiSocket = true;
    ///@}

    struct Jalur {
        std::string badan;
        std::vector<std::string> bagian;
    } jalur;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDestroy() override;
    /// After the fork it follows.
    int executionOrder() const override { return 30150; }

    void Langkah();
    void Cari();
    void Terapkan(bool paksa);
    void AturLebar(float w);
    void SamakanCollider();
    float HitungTinggiBawaan(const Vector3& bawah, const Vector3& sumbu, float panjang) const;
    void CatDariSimpanan();

    bool Siap() const { return _siap; }
    float Diameter() const { return _diameter; }
    float LebarDipakai() const { return _lebarDipakai; }
    float Skala() const;
    bool AdaShock() const { return _adaShock; }
    int CobaShock() const { return _cobaShock; }

private:
    void resolveJalur();

    Ref<Transform> _mount, _atas, _bawah;
    Ref<ShockDepanAktif> _shock;
    Ref<Transform> _socket;
    bool _modif = false;
    float _yTopKaki = 0;
    float _tinggiBawaan = 0;
    float _diameter = 0;
    bool _siap = false;
    bool _pernahAktif = false;
    float _cariLagi = 0;
    Vector3 _lastP{std::numeric_limits<float>::quiet_NaN(), 0, 0}, _lastSumbu, _lastOffPos;
    Quaternion _lastOffRot = Quaternion::identity();
    float _lebarDipakai = -1;
    std::vector<std::shared_ptr<Mesh>> _sumber, _salinan;
    std::vector<std::vector<Vector3>> _titikAsli;
    std::vector<std::shared_ptr<Mesh>> _meshAsliPerBagian;
    bool _adaShock = false;
    int _cobaShock = 0;
    LaporTenang _lapor;
    void lapor();
};

}  // namespace zup::game
