#pragma once
// The developer freeze tracer. While on, Tanda() keeps the last 96 markers
// (text and milliseconds since the tracer started); a watchdog thread writes
// them to "zup_beku.txt" in the data folder when the frame loop stops
// beating for BATAS_BEKU_DETIK, so a freeze shows what ran last.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

class ZupJejak {
public:
    static constexpr int UKURAN_CINCIN = 96;
    static constexpr double BATAS_BEKU_DETIK = 5.0;
    static constexpr const char* NAMA_BERKAS = "zup_beku.txt";

    struct Tanda_ {
        double ms;
        std::string teks;
    };

    /// Switches the tracer on (from the main thread: it becomes the traced thread) or off.
    static void Aktifkan(bool aktif);
    static bool Aktif();
    /// Records a marker; nothing when the tracer is off or the caller is not the main thread.
    static void Tanda(std::string_view teks);
    /// The markers kept, oldest first.
    static std::vector<Tanda_> Isi();
    /// The frame loop's heartbeat (installed as a frame hook by the shell).
    static void Detak();
    /// Writes the markers to the file; false (logged) when it cannot be written.
    static bool Tulis();
    /// Writes the markers when no heartbeat came for BATAS_BEKU_DETIK (the watchdog's check);
    /// true when it wrote. One write per freeze.
    static bool CekBeku(double sekarangDetik);
};

}  // namespace zup::game
