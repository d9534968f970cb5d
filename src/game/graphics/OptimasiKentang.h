#pragma once
// Scores the phone once at start-up (memory, graphics chip, processor, battery
// heat), picks one of six performance categories and applies it to the
// engine's quality switches and the other-rider distances. Also the memory
// clean-up of the start-up sequence and a guard that pulls the quality level
// back down when something else raised it above the category.
//
// The scorer created last is Instance until it goes; its category's
// prioritas (1 weakest .. 6) is the device tier every feature may read.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/render/QualitySettings.h"

namespace zup::game {

class OptimasiKentang : public Behaviour {
public:
    struct KategoriPerforma {
        std::string namaKategori;
        int prioritas = 1;
        int targetFrameRate = 30;
        /// Only reported in the log; the render resolution stays as it is.
        float resolusiScale = 1;
        bool aktifkanFiturMewah = false;
        bool aktifkanAntiAliasing = false;
        bool aktifkanShadow = false;
        /// Global texture mip limit: 0 full size, 1 half, 2 quarter.
        int textureQuality = 0;
        AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
        /// Metres beyond which other riders are hidden; 0 or less: the distance of its priority.
        float jarakPemainLain = 0;
        bool operator==(const KategoriPerforma&) const = default;
    };

    /// @name Categories (the scene may change any value)
    ///@{
    KategoriPerforma performaRendah{"\U0001F40C KENTANG (Low-End)", 1, 30, 0.6f, false, false, false, 2,
                                    AnisotropicFiltering::Disable, 0};
    KategoriPerforma performaSedang{"\u2699\uFE0F MENENGAH (Mid-End)", 2, 45, 0.8f, false, false, true, 1,
                                    AnisotropicFiltering::Enable, 0};
    KategoriPerforma performaTinggi{"\U0001F680 HIGH (High-End)", 3, 60, 1.0f, true, true, true, 0,
                                    AnisotropicFiltering::Enable, 0};
    KategoriPerforma performaSultan{"\U0001F451 SULTAN (High-End Flagship)", 4, 60, 1.0f, true, true, true, 0,
                                    AnisotropicFiltering::ForceEnable, 0};
    KategoriPerforma performaPremium{"\U0001F48E PREMIUM (Premium Flagship)", 5, 60, 1.0f, true, true, true, 0,
                                     AnisotropicFiltering::ForceEnable, 0};
    KategoriPerforma performaUltra{"\U0001F31F ULTRA (Top Flagship / iPhone Pro)", 6, 60, 1.0f, true, true, true, 0,
                                   AnisotropicFiltering::ForceEnable, 0};
    ///@}

    /// @name Settings
    ///@{
    bool jarakPemainIkutTier = true;
    bool gunakanDeteksiOtomatis = true;
    bool tampilkanLogDeteksi = true;
    /// Older hot-battery rule: hot above this × 50 °C.
    float batasBatteryThermal = 0.3f;
    bool pakaiAturanTierV2 = true;
    float suhuPanasC = 42;
    int cleanupRamThresholdMB = 5120;
    bool forceAggressiveCleanup = false;
    bool autoCleanupOnSceneLoad = false;
    ///@}

    /// @name State
    ///@{
    int skorPerforma = 0;
    std::optional<KategoriPerforma> kategoriTerpilih;
    std::string kelasGPUTerdeteksi;
    bool _sedangCleanup = false;
    ///@}

    static inline OptimasiKentang* Instance = nullptr;
    static inline bool CleanupLembut = true;
    static inline bool MaliG57KeKentang = true;

    /// @name Scoring and applying
    ///@{
    void DeteksiSpekKomprehensif();
    void TerapkanSettingBerdasarKategori();
    /// A missing category is ignored; otherwise chosen and applied at once.
    void SetKategoriManual(const KategoriPerforma* kategori);
    /// The category a final score selects.
    const KategoriPerforma& KategoriUntukSkor(int skor) const;
    /// The engine level of a category: prioritas - 1 within 0 .. jumlahLevel - 1.
    static int LevelUntuk(const KategoriPerforma& kategori, int jumlahLevel);
    static float JarakPemainLainUntuk(const KategoriPerforma* kategori);
    /// Pulls the engine's quality level back to the category's when it is higher (the guard's step).
    void TurunkanKalauDiatas();
    ///@}

    /// @name Memory clean-up
    ///@{
    Routine CleanupMemoryAsync(bool force);
    void CleanupMemory(bool force);
    bool ShouldCleanup() const;
    ///@}

    /// @name Scoring pieces
    ///@{
    float HitungSkorRAM(int gb) const;
    float HitungSkorGPU(int gpuGB, const std::string& nama, const std::string& vendor, int shaderLevel) const;
    float HitungSkorCPU(int core, int mhz, const std::string& nama) const;
    static int BatasTierGPU(const std::string& nama, const std::string& vendor, std::string& kelas);
    static int SkorMaksTier(int kelas);
    static int AngkaSetelah(const std::string& s, const std::string& kunci);
    /// Battery readings through the runtime bridge: °C (25 when unknown) and charge 0..1 (1 when unknown).
    static float GetBatteryTemperature();
    static float GetBatteryLevel();
    /// The broadcast's "temperature" extra (tenths of a degree, negative when absent) in °C.
    static float SuhuDariExtra(std::int64_t persepuluh);
    ///@}

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine jagaOverride();
    Routine bersihSetelahMuat();
    void log(const std::string& baris) const;
    ScopedHandler<Scene, LoadSceneMode> dengarScene_;
    std::string sceneSendiri_;
};

}  // namespace zup::game
