#pragma once
// The move of the coin economy from the old scale (billions) to the new one
// (millions). The pure converters turn old-scale prices, rewards and gacha
// amounts into new-scale ones; the conversion state converts the player's own
// balance once, locks paid spending until then, and travels with the cloud
// save and the backend sync through the hooks at the end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/EquippedPair.h"

namespace zup::game {

class EkonomiRebase {
public:
    /// @name Scale
    ///@{
    /// The rebase switch (on).
    static inline bool FITUR_AKTIF = true;
    static bool Aktif() { return FITUR_AKTIF; }
    static constexpr std::array<int64_t, 7> BATAS = {0,           10'000'000,      100'000'000,      1'000'000'000,
                                                     10'000'000'000, 100'000'000'000, 1'000'000'000'000};
    static constexpr std::array<double, 6> RASIO = {1, 0.2, 0.05, 0.01, 0.001, 0.00005};
    static constexpr std::array<int64_t, 6> GACHA_KOIN_LAMA = {20'000'000,  50'000'000,  80'000'000,
                                                               100'000'000, 200'000'000, 300'000'000};
    static constexpr std::array<int64_t, 6> GACHA_KOIN_BARU = {300'000,   600'000,   900'000,
                                                               2'000'000, 3'000'000, 6'000'000};
    ///@}

    /// @name Converters (old-scale amount in, new-scale amount out)
    ///@{
    /// The bracket formula; 0 below 1, at most 300,000,000.
    static int64_t Rumus(int64_t x);
    /// A balance: 0 below 1, else max(Rumus(x), min(x, 30,000,000)).
    static int64_t RumusSaldo(int64_t x);
    static int64_t Harga(int64_t x);
    static int32_t HargaInt(int32_t x);
    static int32_t HadiahMisi(int32_t x);
    static int64_t HadiahRedeem(int64_t x) { return x; }
    static int64_t BiayaGacha(int64_t x);
    static int64_t KoinHadiahGacha(int64_t x);
    static int64_t KoinBannerGacha(int64_t x);
    static int64_t KoinTokoHoki(int64_t x);
    /// Label of a luck-shop coin offer: the short new amount while the rebase is on, else `nama`
    /// (also for an offer without coins).
    static std::string NamaTokoHoki(const std::string& nama, int64_t koinLama);
    /// Short Indonesian money text: "2,5 JT", "15 RB", "999".
    static std::string Singkat(int64_t v);
    /// Replacement of a negative balance (5,000,000 while active; `lama` when off).
    static int64_t KompensasiMinus(int64_t lama);
    static int64_t AdminTambahKoin(int64_t x) { return x; }
    /// Whether the backend's set-balance command may apply; false (logged) above 300,000,000 while active.
    static bool AdminSetKoinBoleh(int64_t target);
    ///@}

    /// @name Conversion state keys
    ///@{
    static constexpr const char* KUNCI_VERSI = "EKO_VERSI";
    static constexpr const char* KUNCI_WAKTU = "EKO_WAKTU";
    static constexpr const char* KUNCI_SNAPSHOT = "EKO_SNAPSHOT_V1";
    static constexpr const char* KUNCI_KOIN_BARU = "EKO_KOIN_BARU_V1";
    static constexpr const char* KUNCI_AKUN_BARU = "EKO_AKUN_BARU_V1";
    static constexpr const char* KUNCI_PERNAH = "EKO_PERNAH_V1";
    static constexpr const char* KUNCI_SERVER = "EKO_SERVER_V1";
    static constexpr const char* KUNCI_HASIL = "EKO_HASIL";
    static constexpr const char* KUNCI_LENCANA = "EKO_LENCANA";
    /// Daily counts that start again after the conversion.
    static constexpr const char* KUNCI_TARUHAN_DUEL = "DUEL_BET_TODAY";
    static constexpr const char* KUNCI_HADIAH_HARI_INI = "GIFT_COIN_RECV_TODAY";
    /// Names of the pairs in the cloud save (they differ from the local keys).
    static constexpr const char* CLOUD_SNAPSHOT = "EKO_SNAPSHOT";
    static constexpr const char* CLOUD_KOIN_BARU = "EKO_KOIN_BARU";
    ///@}

    /// The breakdown of the player's conversion, computed afresh on every call.
    struct Rincian {
        int64_t saldoLama = 0;
        int64_t hasilRumus = 0;
        int64_t tambahanSetelah = 0;
        int64_t bonus = 0;
        bool bonusAwal = false;
        bool lencana = false;
        int64_t saldoBaru = 0;
        int32_t sisaHariBonus = 0;
        bool operator==(const Rincian&) const = default;
    };

    /// @name Conversion state
    ///@{
    static int32_t VersiLokal();
    static bool SudahKonversi();
    /// 2 when converted, else 0: the scale version of cloud saves and the backend sync.
    static int32_t VersiAman();
    /// Active and not converted: paid spending is locked.
    static bool PerluKunci();
    static bool PunyaLencana();
    static bool PernahKonversi();
    static bool AkunBaru();
    static bool ServerBilangSudah();
    /// The conversion may run without asking.
    static bool CalonOtomatis();
    ///@}

    /// @name Balances behind the breakdown
    ///@{
    static int64_t SaldoSekarang();
    static int64_t KoinBaru();
    static int64_t SaldoLamaSekarang();
    static int64_t AmbilSnapshot(int64_t fallback);
    /// The period's start in Unix seconds; 0 when missing, unreadable or not positive.
    static int64_t WaktuMulai();
    static int64_t UnixSekarang();
    ///@}

    /// @name Conversion
    ///@{
    /// True when spending may go on; otherwise the conversion popup is shown.
    static bool BolehLanjut();
    /// Records coins earned while not converted (positive amounts only, saturating).
    static void CatatKoinBaru(int64_t jumlah);
    /// Marks an account that began on the new scale.
    static void TandaiAkunBaru();
    static Rincian Hitung();
    /// Converts now; false (with the breakdown filled) when off, converted or the cloud is not ready.
    static bool Konversi(Rincian& hasil);
    static bool CobaKonversiOtomatis();
    static bool CloudSiapKonversi();
    ///@}

    /// @name Cloud and backend hooks
    ///@{
    static void Pack(std::vector<EquippedPair>* daftar);
    static void TerapkanDariCloud(const std::string& key, const std::string& value);
    /// True when the device took over the cloud's converted state; may rescale `uangCloud`.
    static bool SamakanSkalaCloud(int32_t versiCloud, int64_t& uangCloud);
    static bool TolakCloudSkalaLama(int32_t versiCloud, bool belumPernahRestore);
    static void SetelahRestoreSaldo(int64_t uang);
    static void CabutAkunBaru();
    static void TandaiDariServer();
    static void ResetUntukGantiAkun();
    ///@}

    /// Forgets the cached version (tests, starts that keep static memory).
    static void ResetStatic();

private:
    static void PastikanSnapshot();
    static void TandaiKonversi();
    static void TambahJikaAda(std::vector<EquippedPair>& daftar, const char* key, const std::string& value);
};

}  // namespace zup::game
