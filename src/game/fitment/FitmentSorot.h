#pragma once
// The selection outline of the placement editor: a glowing line around each
// selected piece's screen silhouette, fainter where the body hides it, drawn
// every frame by immediate mesh draws so nothing of the bike changes. A piece
// just added flashes wider and whiter for 0.3 s.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "game/catalogue/FitmentPart.h"

namespace zup {
class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Shader;
class Transform;
}  // namespace zup

namespace zup::game {

class FitmentPart;

class FitmentSorot {
public:
    static constexpr float DURASI_KEDIP = 0.3f;
    static constexpr int QUEUE_MASK = 3050, QUEUE_GARIS = 3051, QUEUE_TEMBUS = 3052;
    static constexpr float D = 0.70710677f;
    static const std::array<Vector4, 8> ARAH;

    struct Potong {
        Ref<MeshFilter> mf;
        Ref<MeshRenderer> r;
    };
    struct Data {
        Ref<FitmentPart> part;
        std::vector<Potong> potong;
        float waktuMasuk = 0;
    };

    Color warnaUtama{1, 0.69f, 0.13f, 1};
    Color warnaLain{1, 0.86f, 0.55f, 0.55f};
    float lebar = 4;
    float kuat = 1.6f;
    float alphaTembus = 0.35f;
    int batasHemat = 4;

    FitmentSorot();

    bool Siap();
    void Tambah(FitmentPart* part);
    void Buang(FitmentPart* part);
    void Kosongkan() { daftar_.clear(); }
    int Jumlah() const { return static_cast<int>(daftar_.size()); }
    bool PunyaRenderer(const MeshRenderer* r) const;
    void Gambar(Camera* cam, const FitmentPart* utama, float alpha);
    void Bersihkan();
    int Cari(const FitmentPart* part) const;
    const std::vector<Data>& Entri() const { return daftar_; }

    static std::shared_ptr<Material> BuatMaterial(const Shader* shader, const std::string& nama, int queue, int zTest,
                                                  int stencilComp, int colorMask, bool berwarna);
    static bool MilikPartLain(const Transform* t, const Transform* akar);
    static void Hapus(std::shared_ptr<Material>& m) { m.reset(); }

    /// One draw: mesh, sub-mesh, matrix, material, block (or none), layer, camera. Unset: the
    /// render system's one-frame draw.
    using Gambarkan = std::function<void(const std::shared_ptr<Mesh>&, int, const Matrix4x4&,
                                         const std::shared_ptr<Material>&, const MaterialPropertyBlock*, int, Camera*)>;
    static inline Gambarkan gambarkan;
    /// The clock of the flash (unscaled seconds); tests set it.
    static inline std::function<float()> jam;
    /// Whether the shader's device can draw it; unset: the shader's own flag.
    static inline std::function<bool(const Shader&)> didukung;
    /// The hose rule that keeps a whole pipe's pieces in its outline (SelangLentur.BagianPipaUtuh).
    static inline std::function<bool(const Transform&, const Transform&)> bagianPipaUtuh;

    std::shared_ptr<Material> mask_, garis_, tembus_;

private:
    float sekarang() const;
    void gambar(const std::shared_ptr<Mesh>& mesh, int sub, const Matrix4x4& m, const std::shared_ptr<Material>& mat,
                const MaterialPropertyBlock* blok, int layer, Camera* cam) const;

    std::vector<Data> daftar_;
    std::vector<MeshFilter*> buf_;
    MaterialPropertyBlock mpb_;
    bool gagal_ = false;
};

}  // namespace zup::game
