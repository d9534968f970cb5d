#pragma once
// The headlight's glowing parts (a band of segments on each side, fins on the
// band, a ring and the lens) drawn as continuous light in the LED strip's
// current pattern, step speed and colour. Meshes are lit through one property
// block and touched only when their quantised brightness or colour changed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class KolongAnimator;

class LampuDepanAnimator final : public Behaviour {
public:
    /// One side of the headlight; which meshes form it is model data.
    struct Sisi {
        std::vector<Ref<MeshRenderer>> alis;
        std::vector<Ref<MeshRenderer>> sirip;
        std::vector<float> siripPos;
        std::vector<Ref<MeshRenderer>> cincin;
        Ref<MeshRenderer> lensa;
        std::vector<Ref<MeshRenderer>> lensaLain;
    };
    enum class Jenis { Pita, Cincin };
    struct Hasil {
        float terang = 0;
        Color warna = Color::black();
    };

    static constexpr Color SUSU{0.86f, 0.88f, 0.92f, 1};
    static constexpr Color POLISI_BIRU{0.08f, 0.3f, 1, 1};
    static constexpr Color POLISI_MERAH{1, 0.06f, 0.04f, 1};
    static inline const std::string BaseColor = "_BaseColor";
    static inline const std::string EmissionColor = "_EmissionColor";

    Ref<KolongAnimator> sumber;
    Sisi kiri, kanan;
    float intensitas = 3.5f;
    float updatePerDetik = 30;
    int paksaPola = -1;
    float waktu = 0;
    float jeda = 0;
    int pola = 0;
    Color warna = Color::white();
    float sat = 1, terang = 1;
    bool cariSumber = true;

    /// @name Shaping
    ///@{
    static float Frac(float v);
    static float Bolak(float v);
    static float Pita(float d, float w);
    static float JarakCincin(float a, float b);
    Color Hue(float h, float v) const;
    ///@}

    /// One picture with test values (pattern clamped, saturation and brightness 1).
    void TerapkanSekali(int pola, float waktu, const Color& warna);
    /// Draws both sides at that time.
    void Terapkan(float t);
    /// Brightness (0..1) and colour of one element.
    Hasil Hitung(int sisi, Jenis jenis, float x, int i, float t) const;
    /// Shows one element; false when its key did not change.
    bool Pasang(MeshRenderer* mesh, float b, const Color& c);
    /// Every mesh back to its own material.
    void MatiinSemua();

    /// The key shown by a mesh (0: none or its own material).
    int Kunci(const MeshRenderer* mesh) const;
    /// Property-block writes so far (tests, the benchmark).
    uint64_t JumlahTulis() const { return tulis_; }
    uint64_t JumlahGambar() const { return gambar_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void Cari();
    void Ambil();
    void GambarSisi(const Sisi& s, int idx, float t);

    MaterialPropertyBlock mpb_;
    std::unordered_map<uint32_t, int> cache_;
    uint64_t tulis_ = 0;
    uint64_t gambar_ = 0;
};

}  // namespace zup::game
