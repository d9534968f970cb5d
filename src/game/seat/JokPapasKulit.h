#pragma once
// The procedural skin of a shaped seat and the skin tables: motif, area and
// material names, skin and thread colours. Painted over the seat's texture
// layout from its source analysis, in one of two reused pixel buffers (512
// pixels on the own bike, 256 on other riders').
#include <array>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class Texture2D;
}

namespace zup::game {

class JokPapasSetelan;
class SumberJok;

class JokPapasKulit {
public:
    static const std::array<const char*, 6> NAMA_MOTIF;
    static const std::array<const char*, 3> NAMA_AREA;
    static const std::array<const char*, 3> NAMA_BAHAN;
    static const std::array<Color32, 8> WARNA_KULIT;
    static const std::array<Color32, 8> WARNA_BENANG;
    static constexpr int UKURAN_BESAR = 512;
    static constexpr int UKURAN_KECIL = 256;

    /// The skin texture (nameless, not readable once applied); none when the analysis has no
    /// texture coordinate per vertex or no triangles, or either is missing.
    static std::shared_ptr<Texture2D> Buat(const SumberJok* sumber, const Vector3& atas, const Vector3& depan,
                                           float skalaDunia, const JokPapasSetelan* setelan, bool kecil);
    /// Red, green and blue each moved by the amount, limited to 0..255; alpha 255.
    static Color32 Geser(Color32 warna, int jumlah);
    /// The value lies within 0.0022 of a multiple of the spacing.
    static bool DekatKisi(float nilai, float jarak);
};

}  // namespace zup::game
