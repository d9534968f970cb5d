#pragma once
// Builds a workshop design under a root: one mesh per palette colour for the
// plain pieces, template copies, solid boxes where the kind is solid, and the
// name board as a picture or as the workshop's name.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/bengkel/ZupBengkelData.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Mesh;
class Material;
class Texture2D;
class Transform;
class Font;
}  // namespace zup

namespace zup::game {

class ZupBengkelBangun : public Behaviour {
public:
    struct Kotak {
        Vector3 pusat;
        Vector3 setengah;
    };
    struct Tampung {
        std::vector<Vector3> v, n;
        std::vector<uint32_t> t;
    };

    static const std::array<Vector3, 4> ArahSisi;
    static const std::array<Vector3, 6> Muka;
    static const std::array<Vector3, 6> MukaU;
    static constexpr float MiringAtap = 22.0f;

    /// Replaces what an earlier build left under `akar` with the design; returns the builder on it.
    static ZupBengkelBangun* Susun(Transform& akar, const ZupBengkelData::Rancangan* r, bool pakaiCollider,
                                   std::shared_ptr<Texture2D> papan);
    static Vector3 PosPetak(int x, int z, int lantai);
    static Kotak B(float cx, float cy, float cz, float sx, float sy, float sz);
    /// The boxes of a plain piece of that kind.
    static const std::vector<Kotak>& KotakJenis(int jenis);
    static bool JenisPadat(int jenis);
    static void TambahKotak(Tampung& b, const Vector3& pusat, const Vector3& ukuran, const Quaternion& arah);
    static void KotakDariRenderer(GameObject& go);
    static std::shared_ptr<Material> Bahan(int warna);
    /// Width and height of the picture quad for a picture of that size.
    static Vector2 UkuranGambar(int lebarPx, int tinggiPx, float lebarPapan);
    static bool TeksGelap(const Color32& c);

    void GambarPapan(Transform& akar, const Vector3& pos, const Quaternion& rot, std::shared_ptr<Texture2D> gambar,
                     float lebarPapan);
    static void TulisanPapan(Transform& akar, const Vector3& pos, const Quaternion& rot, const std::string& nama,
                             int warna);
    void BuangBahanGambar();

    const std::vector<std::shared_ptr<Mesh>>& Meshes() const { return _mesh; }
    void onDestroy() override;

private:
    std::vector<std::shared_ptr<Mesh>> _mesh;
    std::vector<std::shared_ptr<Material>> _bahanGambar;
    static inline std::array<std::shared_ptr<Material>, 8> _bahan;
    static inline std::shared_ptr<Font> _font;
};

}  // namespace zup::game
