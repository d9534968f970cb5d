#pragma once
// A rear shock part that stays between its frame and swing arm points: every
// frame it turns its model onto the line between the two mounting points and
// reaches them by sliding the lower body and re-meshing its springs (or, on a
// shock without sliding parts, by stretching the model along its axis). The
// player's placement offset of each eye stays relative to its point.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "game/chassis/LaporTenang.h"

namespace zup::game {

class FitmentPart;
class PerShock;

/// Marker of a rear shock's end for editing tools; the shock finds its points by name.
class TitikShock : public Behaviour {
public:
    enum class Jenis { Bawah = 0, Atas = 1 };
    Jenis jenis = Jenis::Bawah;
    float ukuranGizmo = 0.012f;
};

class ShockAktif : public Behaviour {
public:
    static constexpr const char* NAMA_TITIK_BAWAH = "Titik_ShockBawah";
    static constexpr const char* NAMA_TITIK_ATAS = "Titik_ShockAtas";
    /// Shocks with sliding parts slide them and re-mesh their springs.
    static inline bool PerHidupGlobal = true;
    /// The slide stays within ±60 % of the eye distance and the model is never stretched.
    static inline bool TanpaGepengGlobal = true;

    /// @name Template settings
    ///@{
    Ref<Transform> acuan;
    Vector3 mataA{}, mataB{};
    float skalaMin = 0.5f, skalaMax = 1.5f;
    bool aktif = true;
    std::vector<Ref<Transform>> bagianMataB;
    Ref<PerShock> per;
    float geserMin = 0, geserMax = 0;
    std::vector<Ref<Transform>> bagianTengah;
    Ref<PerShock> perAtas;
    float bagiTengah = 0.5f;
    float infoRasio = 1, infoGeser = 0, infoSkala = 1;
    ///@}

    /// Paths under the shock object that a template names; resolved when the copy wakes.
    struct Jalur {
        std::string acuan, per, perAtas;
        std::vector<std::string> bagianMataB, bagianTengah;
    } jalur;

    void awake() override;
    void lateUpdate() override;
    /// After the ride height and the body bounce have moved the swing arm.
    int executionOrder() const override { return 30100; }

    /// The follow, run by the per-frame step (tests drive it directly).
    void Ikuti();
    void Siapkan();
    void TerapkanGeser(float g);
    void PratinjauGeser(float g, bool bebas = false);
    /// A point of the reference's space, now, in the inner wrapper's space.
    Vector3 MataSekarang(const Vector3& p) const;
    /// The point with the reference at its default pose, in the inner wrapper's space.
    Vector3 MataPabrik(const Vector3& p, const Vector3& cadangan) const;
    void ResetWrapper();
    void SiapkanTengah();

    bool Siap() const { return _siap; }
    bool Gagal() const { return _gagal; }
    bool ABawah() const { return _aBawah; }
    Transform* W1() const { return _w1.get(); }
    Transform* W2() const { return _w2.get(); }

private:
    void buatWrapper();
    void resolveJalur();
    Matrix4x4 keW2(const Transform* t) const;
    float batasTekan() const;

    std::vector<Vector3> _posB0, _posT0;
    Vector3 _posPerAtas0{};
    bool _posT0Siap = false;
    Vector3 _sumbuAB{0, 1, 0};
    bool _v2 = false;
    Ref<Transform> _w1, _w2;
    bool _siap = false, _gagal = false;
    bool _aBawah = true;
    bool _diSwing = false;
    Ref<Transform> _swing, _rangka;
    Matrix4x4 _swingAwal = Matrix4x4::identity(), _swingAwalInv = Matrix4x4::identity();
    Ref<Transform> _titikBawah, _titikAtas;
    Ref<FitmentPart> _fp;
    Vector3 _defBawah{}, _defAtas{};
    float _gLalu = std::numeric_limits<float>::quiet_NaN();
    LaporTenang _lapor;
    float _jarakTarget = 0;
    void lapor();
};

}  // namespace zup::game
