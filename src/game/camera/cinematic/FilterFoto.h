#pragma once
// One colour-grading preset of the show camera, the twenty presets, and how a
// preset becomes post-processing values. The graphics settings reach the
// presets by name through the statics.
#include <array>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace zup {
struct VolumeProfile;
}

namespace zup::game {

struct FilterFoto {
    std::string nama;
    float sat = 0, kontras = 0, eksposur = 0, suhu = 0, tint = 0, vignet = 0;
    /// Film grain; the HD still photo adds it, the profile does not carry it.
    float bintik = 0;
    Color warna = Color::white();
    bool belah = false;
    Color bayangan{0, 0, 0, 0}, terang{0, 0, 0, 0};
    bool sepia = false;
    Color warnaSepia{0, 0, 0, 0};
    bool roda = false;
    Vector4 lift, gamma, gain;

    /// @name Builders (each returns a changed copy)
    ///@{
    static FilterFoto F(std::string nama, float sat, float kontras, float eksposur, float suhu, float tint, float vignet,
                        float bintik);
    static FilterFoto Warna(FilterFoto f, const Color& c);
    static FilterFoto Belah(FilterFoto f, const Color& bayangan, const Color& terang);
    static FilterFoto Sepia(FilterFoto f, const Color& c);
    static FilterFoto Roda(FilterFoto f, const Vector4& lift, const Vector4& gamma, const Vector4& gain);
    ///@}

    static constexpr int Jumlah = 20;
    /// Index 0 "NORMAL" means no filter.
    static const std::array<FilterFoto, Jumlah>& DaftarFilter();
    /// The preset at index clamped to the table.
    static const FilterFoto& Di(int index);

    /// Fills profile from preset f; every value set is marked overridden.
    static void IsiProfil(VolumeProfile& profile, const FilterFoto& f);
    /// True for the name of a preset 1..19 ("NORMAL" does not count).
    static bool AdaFilter(const std::string& nama);
    /// The names of presets 1..19 in table order.
    static std::vector<std::string> NamaSemuaFilter();
    /// Fills profile from the first preset 1..19 named so; false (profile untouched) otherwise.
    static bool IsiProfilFilter(VolumeProfile& profile, const std::string& nama);
};

}  // namespace zup::game
