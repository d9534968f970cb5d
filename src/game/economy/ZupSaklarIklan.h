#pragma once
// The remote advert switch: the text file "saklar_iklan.txt" on the file host,
// fetched at start and every 30 minutes, cached under "ZUP_SAKLAR_IKLAN_TEKS",
// can turn forced adverts off ("iklan_paksa=off"), optionally until the end of
// a day in western Indonesian time ("mati_sampai=2026-12-20"). A failed fetch
// or a file without an "iklan_paksa" line keeps the last known switch.

#include <string>
#include <string_view>

#include "platform/core/Core.h"
#include "platform/text/DateTime.h"

namespace zup::game {

class ZupSaklarIklan : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr float UlangMenit = 30.0f;
    static constexpr int BatasDetik = 8;
    static constexpr const char* KunciTeks = "ZUP_SAKLAR_IKLAN_TEKS";
    static constexpr const char* NAMA_BERKAS = "saklar_iklan.txt";

    /// Forced adverts are switched off now.
    static bool PaksaMati();
    /// Now in UTC: the file host's clock when known, else the remote configuration's, else the device's.
    static DateTime Sekarang();
    /// Reads a switch file; replaces the whole state.
    static void Baca(std::string_view teks);
    /// Trimmed, quotes, commas and semicolons stripped from both ends, lower case.
    static std::string Bersih(std::string_view teks);
    /// At app start: the cached switch, and the engine's hook.
    static void Boot();
    /// At app start: the fetching object, kept across scenes.
    static void Pasang();
    static std::string Url();
    /// The end of the switch-off, when it has one.
    static bool AdaBatas();
    static DateTime SampaiUtc();
    static void reset();

    void update() override;

private:
    Routine Ambil();
    bool lagiAmbil_ = false;
};

}  // namespace zup::game
