#pragma once
// Builds the tape on a bike: for each wanted surface a closed, wrinkled base
// wrap and tape strips in the chosen style, all in two meshes ("LakbanDasar"
// and "LakbanPita") shown by the template's two mesh objects. While fitted it
// hides the bike objects the fit names.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/decor/BungkusLakbanSetelan.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class MotorModManager;
struct BungkusLakbanPas;
namespace lakban {
class Permukaan;
}

class BungkusLakbanBentuk : public Behaviour {
public:
    static constexpr int BAGIAN_KEDUANYA = 0;
    static constexpr int BAGIAN_LEHERAN = 1;
    static constexpr int BAGIAN_BAWAH = 2;

    /// Mesh positions, uvs and triangles of one build, in the bike root's space.
    struct Wadah {
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        std::vector<uint32_t> t;
        void Grid(const std::vector<Vector3>& pos, const std::vector<Vector2>& uvs, int kolom, bool balik);
        std::shared_ptr<Mesh> KeMesh(std::shared_ptr<Mesh> mesh, const char* nama, const Matrix4x4& m) const;
    };

    Ref<MeshFilter> dasar;
    Ref<MeshFilter> pita;
    int bagian = BAGIAN_KEDUANYA;
    bool pakaiSetelanUji = false;
    BungkusLakbanSetelan setelanUji;

    bool AdaLeheran() const { return bagian != BAGIAN_BAWAH; }
    bool AdaBawah() const { return bagian != BAGIAN_LEHERAN; }
    const std::optional<BungkusLakbanSetelan>& Setelan() const { return s_; }
    Matrix4x4 RootKeDunia() const;
    float MeterKeLokal() const { return meter_; }
    const std::optional<std::vector<Vector3>>& PeganganKantong() const { return peganganKantong_; }
    const std::optional<std::vector<Vector3>>& PeganganLantai() const { return peganganLantai_; }
    const std::shared_ptr<Mesh>& MeshDasar() const { return mDasar_; }
    const std::shared_ptr<Mesh>& MeshPita() const { return mPita_; }
    /// The strip centres of the last surface built (tests read the style's layout).
    const std::vector<float>& PusatPita() const { return pusatPita_; }

    /// Uses this record from now on and rebuilds.
    void Terapkan(const BungkusLakbanSetelan& s);
    void BangunUlang();
    void Bangun();
    static Quaternion PutarMiring(Vector2 d);

    /// Lays one surface's base wrap and strips (public for the builder's tests).
    void BuatSatu(const lakban::Permukaan& p, Wadah& dasar, Wadah& pita, float m, int seed, bool mirrored,
                  int bagianK);
    /// The tape material copy of a kind at an opacity; none when the material is missing.
    static std::shared_ptr<Material> Salin(int jenis, float transparan);

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool MilikSendiri() const;
    BungkusLakbanSetelan SetelanJaringan() const;
    void PasangMaterial();
    void AturTrondol();
    void Tampilkan();
    float FaktorKerut(const Vector3& titik) const;
    float KerutKempis(const lakban::Permukaan& p, float s, Vector3& titik) const;
    void Pita(const lakban::Permukaan& p, Wadah& w, float c, float lebar, float miringSisi, float miringDepan,
              float offset, float geserTekstur, float Ak, float q, int seed, bool balik);
    static float Kerut(float a, float s, float q, int seed);
    static float KelilingKira(const lakban::Permukaan& p, float s);

    Ref<MotorModManager> mm_;
    const BungkusLakbanPas* pas_ = nullptr;
    std::optional<BungkusLakbanSetelan> s_;
    std::shared_ptr<Mesh> mDasar_, mPita_;
    std::shared_ptr<Material> matDasar_, matPita_;
    std::vector<Ref<MeshRenderer>> disembunyi_;
    std::optional<std::vector<Vector3>> peganganKantong_, peganganLantai_;
    Matrix4x4 keLokal_ = Matrix4x4::identity();
    float meter_ = 1;
    int bagianK_ = 0;
    float yMinK_ = 0, yRentangK_ = 1;
    std::vector<float> pusatPita_;
    bool sudahMulai_ = false;
};

}  // namespace zup::game
