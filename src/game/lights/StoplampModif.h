#pragma once
// A modified tail lamp fitted as a part: brake surfaces and a running strip
// that brighten red while braking, two groups of signal surfaces, and a
// 63 x 29 LED-matrix screen shown through a 64 x 32 texture used as the
// screen's emission map. The screen plays pixel-art animations (a fixed
// playlist or one chosen animation), turns red while braking and runs yellow
// arrows on the side of a lit signal. Every copy of a bike draws its own lamp
// from that copy's lamp manager; the text and choice are read from this
// phone's store and never sent.
//
// The drawing kit lives in StoplampModifKit.cpp, the animations in
// StoplampModifAnimasi.cpp. Drawing is done in doubles, rounding halves to
// even, so a frame is the same for any caller at the same time.
#include <array>
#include <cstdint>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
class Texture2D;
}  // namespace zup

namespace zup::game {

class MotorLightManager;

class StoplampModif final : public Behaviour {
public:
    using Warna = Color32;
    using Gambar = std::vector<const char*>;
    struct Titik {
        double c = 0, r = 0;
    };
    using Poligon = std::vector<Titik>;

    /// @name Settings (from the part template)
    ///@{
    std::vector<Ref<MeshRenderer>> remRenderers;
    Color remWarnaDiam{1, 0.05f, 0.03f, 1};
    float remIntensitasDiam = 0.8f;
    Color remWarna{1, 0.05f, 0.03f, 1};
    float remIntensitas = 6;
    Ref<MeshRenderer> drlRenderer;
    Color drlWarnaDiam{0.35f, 0.8f, 1, 1};
    float drlIntensitasDiam = 3;
    std::vector<Ref<MeshRenderer>> seinKiri, seinKanan;
    Color seinWarna{1, 0.45f, 0.02f, 1};
    float seinIntensitas = 5;
    Ref<MeshRenderer> layarRenderer;
    std::string teksDefault = "ZUP INDONESIA";
    float layarIntensitas = 4;
    float fpsLayar = 15;
    int animasi = -1;
    ///@}

    /// @name Constants
    ///@{
    static inline const std::string KEY_TEKS = "SL_MATRIX_TEKS";
    static inline const std::string KEY_ANIM = "SL_MATRIX_ANIM";
    static constexpr int TW = 64, TH = 32, KOL = 63, BAR = 29;
    static constexpr int JUMLAH_ANIM = 9;
    static constexpr int EMO_N = 9;
    static constexpr double EMO_DUR = 1.5;
    static constexpr int A_MATA = 0, A_TEKS = 1, A_LOVE_DETAK = 2, A_LOVE_HUJAN = 3, A_LOVE_ISI = 4, A_OYEN = 5,
                         A_OYEN_BOBO = 6, A_EMOJI = 7, A_EMOJI_PARADE = 8;
    static const std::array<const char*, JUMLAH_ANIM> NAMA_ANIM;
    static const std::array<int, JUMLAH_ANIM> PLAYLIST;
    static inline const std::string EmissionColorId = "_EmissionColor";
    static inline const std::string EmissionMapId = "_EmissionMap";
    /// Every tail lamp behaves as braking (a developer switch).
    static inline bool DevPaksaRem = false;
    ///@}

    /// @name Palette
    ///@{
    static constexpr Warna HITAM{0, 0, 0, 255}, MERAH{255, 16, 10, 255}, PUTIH{200, 240, 255, 255},
        KUNING{255, 140, 0, 255}, MERAH_REDUP{60, 0, 0, 255}, PUTIH_MURNI{255, 255, 255, 255},
        MERAH_HATI{255, 10, 45, 255}, PINK_HATI{255, 80, 150, 255}, PINK_MUDA{255, 150, 200, 255},
        TEPI_HATI{140, 0, 25, 255}, KACA{25, 25, 70, 255}, BIRU_MUDA{120, 200, 255, 255}, OYEN{255, 110, 0, 255},
        OYEN_GELAP{150, 45, 0, 255}, KRIM{255, 195, 110, 255}, PINK{255, 60, 120, 255}, EMO{255, 185, 0, 255},
        EMO_TEPI{200, 80, 0, 255}, EMO_KILAP{255, 240, 150, 255}, MARAH{255, 45, 0, 255},
        MARAH_TEPI{140, 0, 0, 255}, BIRU{40, 130, 255, 255}, MERAH_TUA{110, 0, 10, 255},
        BULAN{255, 225, 110, 255};
    static const std::array<Warna, 5> WARNA_LOVE;
    ///@}

    /// @name Pictures and polygons
    ///@{
    static const Gambar HATI3, HATI5, HATI7, KUCING, Z4, Z3, URAT;
    static const char* const KAKI_A;
    static const char* const KAKI_B;
    static const std::array<int, 5> EKOR_DX, EKOR_DY;
    static const std::array<Gambar, 8> MINI;
    static const Poligon EYE, BROW, TRI;
    ///@}

    /// @name Run-time state
    ///@{
    Ref<MotorLightManager> _mlm;
    MaterialPropertyBlock _mpb;
    int _stateLama = -1;
    int _seinLama = -1;
    std::shared_ptr<Texture2D> _tex;
    std::vector<Warna> _buf;
    double _jedaLayar = 0;
    double _t = 0;
    std::u16string _teks;
    int _animPilih = -1;
    int64_t _kunciLama = INT64_MIN;
    int64_t _frameUnik = 0;
    int _ex = 31, _ey = 18;
    ///@}

    StoplampModif() = default;
    /// Copies of a template start without their own texture and buffer.
    StoplampModif(const StoplampModif& o);

    void onEnable() override;
    void update() override;
    void onDestroy() override;

    /// @name Lamps and screen
    ///@{
    void CariLampuMotor();
    void TerapkanRem(bool rem);
    void UpdateSein();
    void SetEmisi(MeshRenderer* r, const Color& c);
    void SiapkanLayar();
    void UpdateLayar(bool rem);
    double Durasi(int a) const;
    std::pair<int, double> PilihAnim(double t) const;
    void GambarLayar(bool rem);
    void GambarIsi(int anim, double tl, bool rem, bool kiri, bool kanan);
    void Merahin();
    void GambarPanah(bool kiri);
    /// The key of the frame for these inputs (step 9 of the screen's drawing).
    int64_t KunciFrame(int anim, double tl, bool rem, bool kiri, bool kanan);
    ///@}

    /// @name Preview operations
    ///@{
    const std::vector<Warna>& DevGambar(int anim, double tl, bool rem, bool kiri, bool kanan);
    double DevDurasi(int anim);
    static std::vector<int> DevPlaylist();
    static const std::array<uint8_t, 7>* GlyphPublik(char16_t ch);
    ///@}

    /// @name Drawing kit
    ///@{
    void Px(int c, int r, const Warna& col);
    static Warna Kali(const Warna& c, double f);
    static double Acak(int32_t n);
    static double Gauss(double x, double w);
    void Pola(const Gambar& rows, int c0, int rTop);
    void Topeng(const Gambar& rows, int c0, int rTop, const Warna& col);
    static Warna Pal(char ch);
    static bool DiHati(double x, double y);
    void Hati(double cx, double cy, double s, const Warna& atas, const Warna& bawah, const Warna& tepi, bool kilap);
    void HatiGaris(double cx, double cy, double s, double tebal, const Warna& col);
    void HatiKecil(int ukuran, int cc, int rr, const Warna& col);
    void Kelip(double t, int seed, int n, const Warna& col, int cMin, int cMax, int rMin, int rMax, int xc0, int xc1);
    static bool Dalam(const Titik& p, const Poligon& poly);
    static double JarakTepi(const Titik& p, const Poligon& poly);
    void E(int dx, int dy, const Warna& c);
    void EH(int dy, int a, int b, const Warna& c);
    void EM(int dy, int a, int b, const Warna& c);
    void EP(int dx, int dy, const Warna& c);
    void Wajah(const Warna& isi, const Warna& tepi);
    void MataBiasa(bool kiri, bool kanan, bool merem);
    void Senyum();
    void MataWinkKanan();
    void GambarOyen(int x, int rTop, int lirik, int mata, int langkah, int ekor, double t);
    void GambarTeks(const std::u16string& teks, int c0, int r0, const Warna& col);
    void TeksKecil(const std::u16string& s, int c0, int rBawah, const Warna& col);
    static const std::array<uint8_t, 7>* GlyphCache(char16_t ch);
    static std::optional<std::array<uint8_t, 7>> Glyph(char16_t ch);
    ///@}

    /// @name Animations
    ///@{
    void GambarMata(bool rem, double tl);
    void LoveDetak(double tl);
    void LoveHujan(double tl);
    void LoveIsi(double tl);
    void Oyen(double tl);
    void OyenBobo(double tl);
    void Emoji(double tl);
    void EmojiParade(double tl);
    ///@}

    /// @name Shared arithmetic
    ///@{
    /// Nearest integer, halves to even.
    static int Bulat(double v);
    /// x - d * floor(x / d).
    static double Mod(double x, double d);
    static double Frac(double x);
    static double C01(double v);
    ///@}

    /// Frames drawn and uploaded so far (tests, the benchmark).
    uint64_t JumlahGambar() const { return gambar_; }

private:
    void siapkanBuffer();
    uint64_t gambar_ = 0;
};

}  // namespace zup::game
