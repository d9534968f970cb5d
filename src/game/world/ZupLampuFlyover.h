#pragma once
// The flyover's lamp fittings glow without a single engine light: after the
// scene loads, each flyover piece's lamp faces are found by the atlas spot they
// use, and every piece gets one mesh of light cards (two crossed beams down to
// the ground and a pool on it) whose strength follows the time of day and the
// lobby look's level. Pieces far from the camera are hidden.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class ZupLampuFlyover : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* AwalanNama = "QAL_Flyover";
    static inline Vector2 UvLed{0.140625f, 0.265625f};
    static constexpr float TolUv = 0.012f;
    static constexpr float JarakMati = 170;

    float terangSorot = 0.16f;
    float terangGenangan = 0.34f;
    Color warna{1, 0.95f, 0.82f, 1};
    float lebarSorot = 0.8f;
    Vector3 kaliKolong{0.35f, 0.7f, 1};
    Vector3 kaliAtas{0, 0.55f, 1};

    struct Lampu {
        Vector3 pos;
        float luas = 0;
        float panjang = 0;
        Vector3 arahPanjang{1, 0, 0};
    };
    struct Potong {
        Ref<MeshRenderer> r;
        Bounds b;
    };

    static void Mulai();
    static void SaatScene(Scene scene, LoadSceneMode mode);
    /// A copy of the base material named "LampuFlyover_" + name, wearing the shared halo texture.
    static std::shared_ptr<Material> Bahan(const Material& dasar, const std::string& nama);
    static bool Led(float u, float v);
    /// The lamps of one mesh: clusters of upward or downward lamp faces, in the order made.
    static void CariLampu(const Mesh& mesh, const Matrix4x4& m, std::vector<Lampu>& hasil);

    /// The ground below a point: nearest static upward face 0.6..16 m down.
    bool Tanah(const Vector3& p, Vector3& titik, Vector3& normal) const;
    /// Builds the card mesh of one piece; nothing when no lamp gets cards.
    void Bangun(const std::string& nama, const std::vector<Lampu>& lampu);

    const std::vector<Potong>& Potongan() const { return _potong; }
    /// The card materials in kind order: underside beams, underside pools, deck beams, deck pools.
    std::array<Material*, 4> Bahan4() const;
    void warnai(Material* m, float alpha) const;

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    Routine Susun();
    void Trapesium(int jenis, const Vector3& atas, const Vector3& bawah, const Vector3& arah, float a, float b);
    void Quad(int jenis, const std::array<Vector3, 4>& p, const std::array<Vector2, 4>& u);

    std::vector<Potong> _potong;
    std::shared_ptr<Material> _mSorotKolong, _mGenangKolong, _mSorotAtas, _mGenangAtas;
    float _cek = 0;
    int _waktu = -1;
    int _tingkat = -2;
    bool _kotor = true;
    std::vector<Vector3> _v;
    std::vector<Vector2> _u;
    std::array<std::vector<uint32_t>, 4> _t;
};

}  // namespace zup::game
