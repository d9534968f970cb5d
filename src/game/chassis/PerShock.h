#pragma once
// The coil spring of a rear shock: a tube swept along a helix whose rest
// shape (sample tables and rest mesh) comes with the template. When the shock
// slides, the spring is told its length change and rebuilds a live copy of
// the mesh: the open gaps grow or shrink and, where allowed, whole coils come
// and go so a stretched spring keeps a natural pitch.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {
class Mesh;
class MeshFilter;
}  // namespace zup

namespace zup::game {

class PerShock : public Behaviour {
public:
    /// Whole coils follow length in every spring.
    static inline bool LilitIkutPanjangGlobal = true;
    /// False while a tool previews a spring outside the running game.
    static inline bool GameBerjalan = true;

    /// @name Template settings
    ///@{
    Vector3 dasar{};
    Vector3 sumbu{0, 1, 0};
    Vector3 arah0{1, 0, 0};
    int32_t putar = 1;
    float sudutAwal = 0;
    float kawat = 0.01f;
    int32_t titikPerLilit = 14;
    int32_t sisi = 8;
    std::vector<float> zT;
    std::vector<float> rT;
    std::shared_ptr<Mesh> meshDiam;
    bool lilitIkutPanjang = true;
    float porsiLilit = 0.85f;
    int32_t maksTambah = 12;
    float waktuRata = 0.6f;
    float kecepatanLilit = 2.5f;
    float infoLilitEkstra = 0;
    int32_t infoLilitMaksKurang = 0;
    ///@}

    void onDestroy() override;

    /// Rebuilds the live mesh for a length change along the axis (positive stretches).
    void Atur(float geser);
    /// The most compression the gaps allow (negative).
    float GeserMin();
    /// True while the coil count is still settling; the shock keeps calling Atur meanwhile.
    bool PerluUpdate() const;
    bool PakaiLilit() const { return LilitIkutPanjangGlobal && lilitIkutPanjang && _v3Bisa; }
    int JumlahSampel() const { return static_cast<int>(zT.size()); }
    /// Vertex count of the full sequence: (samples + 2)·sisi + 2.
    int JumlahTitik() const { return (JumlahSampel() + 2) * std::max(sisi, 3) + 2; }
    /// Gaps, coil analysis; nothing when already done for this sample count.
    void Siapkan();
    /// The plain sequence (every sample once) filled with a gap factor.
    void Hitung(float faktorCelah, std::vector<Vector3>& v, std::vector<Vector3>& n);
    /// Triangles of the full sample count, wound to face the given normals.
    std::vector<uint32_t> Segitiga(const std::vector<Vector3>& v, const std::vector<Vector3>& n) const;
    /// Extra coils wanted for a length change, within the removable and addable counts.
    float EIdeal(float geser) const;
    /// Nearest integer (ties to even), kept at the previous value within 0.6 unless forced.
    static float Bulat(float ideal, float sebelumnya, bool paksa);

    /// @name Read by tests and the log
    ///@{
    float PanjangLilit() const { return _panjangLilit; }
    float Geser() const { return _geser; }
    int MaksKurang() const { return _maksKurang; }
    float ETarget() const { return _eTarget; }
    float ESekarang() const { return _eNow; }
    const std::shared_ptr<Mesh>& MeshHidup() const { return _m; }
    Ref<MeshFilter> _mf;
    ///@}

private:
    int sisiPakai() const { return std::max(sisi, 3); }
    int n() const { return titikPerLilit < 2 ? 1 : titikPerLilit; }
    void SiapkanLilit();
    void HitungLilit(float g);
    void BangunUrutan(float e);
    float HitungUrutan(float z) const;
    void IsiTitik(float f, std::vector<Vector3>& v, std::vector<Vector3>& nor);
    void bangunTopologi();

    float _geser = 0;
    std::shared_ptr<Mesh> _m;
    std::vector<Vector3> _v, _n;
    std::vector<float> _celah;
    float _jumCelah = 0;
    float _langkahRapat = 0;
    bool _v3Siap = false, _v3Bisa = false;
    int _t = 0, _r = 0, _maksKurang = 0;
    float _panjangLilit = 0;
    float _gRata = 0;
    float _eTarget = 0, _eNow = 0;
    bool _filterMulai = false;
    float _tMulai = 0;
    std::vector<int> _src;
    std::vector<float> _w;
    float _eDibangun = std::numeric_limits<float>::quiet_NaN();
    int _jumDibangun = -1;
    std::vector<Vector3> _c;
    std::vector<float> _zs, _inc;
    std::vector<Vector2> _uvDiam;
    std::vector<Vector4> _tgDiam;
    bool _diamDibaca = false;
    std::vector<Vector2> _uvKerja;
    std::vector<Vector4> _tgKerja;
    std::vector<uint32_t> _segitigaKerja;
};

}  // namespace zup::game
