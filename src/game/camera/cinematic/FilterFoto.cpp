/*
 * Builds a fixed table of colour-grading presets and writes a chosen one into a post-processing
 * profile. Each table entry starts from F, and the other builders wrap it to add a colour filter,
 * split toning, sepia or lift, gamma and gain. Di picks by index, while the name functions search
 * from index 1, so the neutral entry at 0 is not found by name. Both kinds of lookup lead to the
 * same table, and IsiProfilFilter hands its match to IsiProfil, which fills the profile.
 */
#include "game/camera/cinematic/FilterFoto.h"

#include <algorithm>
#include <utility>

#include "platform/render/PostProcessing.h"

namespace zup::game {
namespace {

Color rgb(float r, float g, float b) { return Color{r, g, b, 1}; }

// Numbers follow F's order: saturation, contrast, exposure, temperature, tint, vignette, grain.
// Row order matters, because Di picks by position and the name searches skip row 0. Keep the row
// count equal to Jumlah: an extra row does not compile, and a shortfall leaves entries with empty
// names at the end.
std::array<FilterFoto, FilterFoto::Jumlah> bangunDaftar() {
    using F = FilterFoto;
    return {
        F::F("NORMAL", 0, 0, 0, 0, 0, 0, 0),
        F::Belah(F::F("DRAMATIS", -10, 40, -0.2f, 0, 0, 0.42f, 0), rgb(0.42f, 0.47f, 0.56f), rgb(0.58f, 0.53f, 0.46f)),
        F::Belah(F::F("SINEMATIK", 12, 15, 0, 0, 0, 0.3f, 0), rgb(0.36f, 0.54f, 0.60f), rgb(0.68f, 0.52f, 0.36f)),
        F::Belah(F::F("BLOCKBUSTER", 18, 30, -0.1f, 5, 0, 0.32f, 0), rgb(0.25f, 0.50f, 0.62f), rgb(0.78f, 0.50f, 0.28f)),
        F::Warna(F::F("VINTAGE", -25, -10, 0.1f, 18, 4, 0.38f, 1), rgb(1, 0.92f, 0.80f)),
        F::F("HITAM PUTIH", -100, 15, 0, 0, 0, 0, 0),
        F::F("NOIR", -100, 50, -0.25f, 0, 0, 0.5f, 0.6f),
        F::F("PERANG", -50, 35, -0.05f, -8, 0, 0.35f, 0),
        F::Sepia(F::F("SEPIA", 0, 10, -0.05f, 0, 0, 0.35f, 0.5f), rgb(1.25f, 0.95f, 0.60f)),
        F::Warna(F::F("HANGAT", 12, 8, 0, 35, 6, 0, 0), rgb(1, 0.96f, 0.88f)),
        F::Belah(F::Warna(F::F("EMAS", 10, 10, 0, 35, 5, 0.22f, 0), rgb(1, 0.93f, 0.80f)), rgb(0.5f, 0.5f, 0.5f),
                 rgb(0.66f, 0.55f, 0.40f)),
        F::Warna(F::F("DINGIN", -8, 12, 0, -35, -4, 0, 0), rgb(0.92f, 0.97f, 1)),
        F::Belah(F::F("NEON", 35, 25, 0, 0, 0, 0.3f, 0), rgb(0.55f, 0.32f, 0.72f), rgb(0.38f, 0.78f, 0.86f)),
        F::Belah(F::Warna(F::F("MATRIX", -15, 18, 0, 0, 0, 0.3f, 0), rgb(0.82f, 1, 0.82f)), rgb(0.42f, 0.58f, 0.45f),
                 rgb(0.55f, 0.62f, 0.45f)),
        F::F("CERAH", 40, 18, 0.08f, 0, 0, 0, 0),
        F::Warna(F::F("PASTEL", -18, -28, 0.3f, 0, 0, 0, 0), rgb(1, 0.97f, 0.98f)),
        F::Belah(F::F("MOODY", -22, 22, -0.12f, 0, 0, 0.35f, 0), rgb(0.38f, 0.50f, 0.46f), rgb(0.60f, 0.55f, 0.46f)),
        F::Roda(F::F("FILM", 24, 16, 0.04f, 8, 0, 0.2f, 0.25f), Vector4{0.94f, 1.0f, 1.07f, -0.015f},
                Vector4{1.04f, 1.0f, 0.95f, 0.02f}, Vector4{1.06f, 1.0f, 0.92f, 0.03f}),
        F::Roda(F::F("TROPIS", 46, 22, 0.06f, 0, -5, 0.16f, 0), Vector4{0.95f, 1.0f, 1.08f, -0.02f},
                Vector4{0.99f, 1.02f, 1.0f, 0.03f}, Vector4{1.03f, 1.02f, 0.97f, 0.04f}),
        F::Roda(F::Belah(F::F("SENJA", 30, 18, -0.03f, 12, 9, 0.28f, 0), rgb(0.50f, 0.40f, 0.62f), rgb(0.72f, 0.52f, 0.40f)),
                Vector4{1.03f, 0.95f, 1.10f, -0.01f}, Vector4{1.03f, 0.99f, 1.0f, 0.0f}, Vector4{1.08f, 0.98f, 0.90f, 0.02f}),
    };
}

// Compares squared distance from opaque white, so rounding noise below about 0.00001 still counts
// as white. PASTEL's (1, 0.97, 0.98) gives 0.0009 + 0.0004 = 0.0013 and passes as a real tint.
bool bukanPutih(const Color& c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

// Leaves belah, sepia and roda false and warna white, so IsiProfil skips those effects until a
// builder switches them on.
FilterFoto FilterFoto::F(std::string nama, float sat, float kontras, float eksposur, float suhu, float tint, float vignet,
                         float bintik) {
    FilterFoto f;
    f.nama = std::move(nama);
    f.sat = sat;
    f.kontras = kontras;
    f.eksposur = eksposur;
    f.suhu = suhu;
    f.tint = tint;
    f.vignet = vignet;
    f.bintik = bintik;
    return f;
}

FilterFoto FilterFoto::Warna(FilterFoto f, const Color& c) {
    f.warna = c;
    return f;
}

// The flag, not the colours, tells IsiProfil to write split toning; setting the two colours alone
// has no effect there.
FilterFoto FilterFoto::Belah(FilterFoto f, const Color& bayangan, const Color& terang) {
    f.bayangan = bayangan;
    f.terang = terang;
    f.belah = true;
    return f;
}

FilterFoto FilterFoto::Sepia(FilterFoto f, const Color& c) {
    f.warnaSepia = c;
    f.sepia = true;
    return f;
}

FilterFoto FilterFoto::Roda(FilterFoto f, const Vector4& lift, const Vector4& gamma, const Vector4& gain) {
    f.lift = lift;
    f.gamma = gamma;
    f.gain = gain;
    f.roda = true;
    return f;
}

// The table is built on the first call and lives until the program ends, so references handed out
// by Di stay valid.
const std::array<FilterFoto, FilterFoto::Jumlah>& FilterFoto::DaftarFilter() {
    static const std::array<FilterFoto, Jumlah> daftar = bangunDaftar();
    return daftar;
}

// Out-of-range indexes land on the nearest end: -3 gives preset 0 and 25 gives preset 19.
const FilterFoto& FilterFoto::Di(int index) { return DaftarFilter()[static_cast<size_t>(std::clamp(index, 0, Jumlah - 1))]; }

void FilterFoto::IsiProfil(VolumeProfile& profile, const FilterFoto& f) {
    // Reuses a component the profile already has, so settings this preset does not touch survive;
    // emplace only runs when there is none.
    ColorAdjustments& ca = profile.colorAdjustments ? *profile.colorAdjustments : profile.colorAdjustments.emplace();
    // Saturation and contrast are written even at 0, which clears values left by an earlier
    // preset. The effects below are written only when the preset uses them, so applying to a used
    // profile keeps older values for the rest.
    ca.saturation.override(f.sat);
    ca.contrast.override(f.kontras);
    if (f.eksposur != 0) ca.postExposure.override(f.eksposur);
    if (bukanPutih(f.warna)) ca.colorFilter.override(f.warna);
    // Temperature and tint go together: if one is non-zero the other is overridden too, possibly
    // with 0.
    if (f.suhu != 0 || f.tint != 0) {
        WhiteBalance& wb = profile.whiteBalance ? *profile.whiteBalance : profile.whiteBalance.emplace();
        wb.temperature.override(f.suhu);
        wb.tint.override(f.tint);
    }
    if (f.belah) {
        SplitToning& st = profile.splitToning ? *profile.splitToning : profile.splitToning.emplace();
        st.shadows.override(f.bayangan);
        st.highlights.override(f.terang);
    }
    if (f.roda) {
        LiftGammaGain& l = profile.liftGammaGain ? *profile.liftGammaGain : profile.liftGammaGain.emplace();
        l.lift.override(f.lift);
        l.gamma.override(f.gamma);
        l.gain.override(f.gain);
    }
    if (f.sepia) {
        // Rec. 709 luminance in percent, tinted per output channel.
        const Vector3 luma{21.26f, 71.52f, 7.22f};
        ChannelMixer& m = profile.channelMixer ? *profile.channelMixer : profile.channelMixer.emplace();
        // Each output channel gets the same grey mix scaled by its tint, which removes the
        // original hue. The weights sum to 100, so SEPIA's tint (1.25, 0.95, 0.60) gives channel
        // sums of 125, 95 and 60.
        m.red.override(luma * f.warnaSepia.r);
        m.green.override(luma * f.warnaSepia.g);
        m.blue.override(luma * f.warnaSepia.b);
    }
    if (f.vignet > 0) {
        Vignette& v = profile.vignette ? *profile.vignette : profile.vignette.emplace();
        v.intensity.override(f.vignet);
        v.smoothness.override(0.5f);
    }
}

bool FilterFoto::AdaFilter(const std::string& nama) {
    for (int i = 1; i < Jumlah; ++i)
        if (DaftarFilter()[static_cast<size_t>(i)].nama == nama) return true;
    return false;
}

std::vector<std::string> FilterFoto::NamaSemuaFilter() {
    std::vector<std::string> out;
    for (int i = 1; i < Jumlah; ++i) out.push_back(DaftarFilter()[static_cast<size_t>(i)].nama);
    return out;
}

// The match is exact and case-sensitive, and the profile is only touched after a name is found.
bool FilterFoto::IsiProfilFilter(VolumeProfile& profile, const std::string& nama) {
    for (int i = 1; i < Jumlah; ++i)
        if (DaftarFilter()[static_cast<size_t>(i)].nama == nama) {
            IsiProfil(profile, DaftarFilter()[static_cast<size_t>(i)]);
            return true;
        }
    return false;
}

}  // namespace zup::game
