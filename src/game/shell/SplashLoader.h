#pragma once
// The start-up sequence, on the start-up scene. One routine reports its
// progress (status text and bar) while it:
//   1. runs the device steps (the device scorer and its performance category);
//   2. on a weak device (under 4,500 MB of memory, or a processor whose name
//      holds one of CHIP_LEMAH) stores "DEFERRED_AUTH_NEEDED" = 1, saves at
//      once and skips sign-in and cloud load; otherwise deletes that key,
//      signs in silently (waiting at most 5 s) and, when that worked, loads
//      the cloud save through the registered loader;
//   3. prepares and indexes the asset packs, then runs the after-pack steps
//      (shader warm-up);
//   4. cleans up memory;
//   5. loads the menu scene asynchronously with activation held at 90 %,
//      runs the before-activation steps (gentle garbage collection) and
//      activates it.
// Later subsystems add their work with TambahLangkah.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace zup::game {

class SplashLoader : public Behaviour {
public:
    static constexpr const char* KUNCI_AUTH_TUNDA = "DEFERRED_AUTH_NEEDED";
    static constexpr std::uint64_t BATAS_MEMORI_MB = 4500;
    static constexpr float TUNGGU_MASUK_DETIK = 5.0f;
    static constexpr const char* PESAN_TANPA_CLOUD = "<color=red>\u274C CloudManager Missing</color>";

    /// Processor names that mark a weak device (matched as parts, ignoring case).
    static inline std::vector<std::string> CHIP_LEMAH;

    enum class Tahap { Perangkat, SetelahPaket, SebelumAktifkanMenu };
    using Langkah = std::function<Routine(SplashLoader&)>;
    /// Adds a step to a stage of the sequence; steps of a stage run in order.
    static void TambahLangkah(Tahap tahap, std::string nama, Langkah langkah);
    /// Loads the cloud save after a successful sign-in; returns false when there
    /// is no cloud-save manager (the status then says so).
    static inline std::function<bool()> MuatDariCloud;
    /// The memory clean-up before the menu loads (the device scorer's); unset unloads unused assets at once.
    static inline std::function<Routine(SplashLoader&)> BersihMemori;
    /// Raised when the menu scene starts loading (the cloud save pauses its automatic sync).
    static inline Event<> OnMulaiMuatMenu;
    /// Raised on every progress report: fraction 0..1 and status text.
    static inline Event<float, const std::string&> OnKemajuan;
    /// Forgets every registered step and handler (tests).
    static void resetLangkah();

    /// The scene the sequence ends in.
    std::string namaSceneMenu = "SCENEBARU";
    /// Called with each report to show it (status text and bar of the splash screen).
    std::function<void(float, const std::string&)> tampilkan;
    /// Called with the phone's category, which stays on the splash until it ends.
    std::function<void(const std::string&)> tampilkanKategori;

    float kemajuan() const { return kemajuan_; }
    const std::string& status() const { return status_; }
    bool selesai() const { return selesai_; }

    /// True for a device under the memory limit or with a listed chip.
    static bool PerangkatLemah(std::uint64_t memoriMB, const std::string& namaProsesor);

    void start() override;
    /// Reports progress (also usable by registered steps).
    void Lapor(float kemajuan, const std::string& status);
    /// Shows the phone's category beside the status (the status moves on within frames).
    void LaporKategori(const std::string& kategori);

private:
    Routine jalankan();
    Routine masuk();
    Routine langkahTahap(Tahap tahap);

    float kemajuan_ = 0.0f;
    std::string status_;
    bool selesai_ = false;
};

}  // namespace zup::game
