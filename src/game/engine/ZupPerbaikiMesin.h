#pragma once
// Repairing a blown engine by watching a rewarded advert: at most three
// repairs per bike per local calendar day. The engine service screen and the
// lobby's red card ask this service.

#include <functional>
#include <string>

namespace zup::game {

class ZupPerbaikiMesin {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr int BATAS_HARIAN = 3;
    static constexpr const char* KUNCI_TGL = "ZUP_PERBAIKI_IKLAN_TGL_";
    static constexpr const char* KUNCI_JML = "ZUP_PERBAIKI_IKLAN_JML_";
    static constexpr const char* SLOT_IKLAN = "rw_perbaiki_mesin";
    /// Real seconds after which an advert that never answered counts as not watched.
    static constexpr double BATAS_IKLAN_DETIK = 120;

    using Hasil = std::function<void(bool ok, const std::string& pesan)>;

    /// @name The advert (AdsManager's rewarded calls; unset: the platform's simulated mediation)
    ///@{
    static inline std::function<bool()> iklanSiap;
    /// Shows the rewarded advert of the slot; false when the show is refused at once.
    static inline std::function<bool(const std::string& slot, std::function<void(bool watched)> selesai)> tampilkanIklan;
    ///@}

    /// A repair advert is showing; further requests are ignored meanwhile.
    static bool LagiIklan() { return lagiIklan_; }
    /// Today's local date, "yyyyMMdd".
    static std::string HariIni();
    /// Repairs left today for the bike, 0..3.
    static int Sisa(const std::string& motorId);
    /// Counts one repair today and saves the store at once.
    static void Catat(const std::string& motorId);
    /// The bike's engine is blown.
    static bool Jebol(const std::string& motorId);
    /// Asks for a repair: the advert, then Selesaikan; the callback only when given.
    static void Perbaiki(const std::string& motorId, Hasil selesai);
    /// Completes a repair after the advert.
    static void Selesaikan(const std::string& motorId, Hasil selesai);
    /// Forgets a running advert (tests).
    static void reset();

private:
    static void lepasIklan(int tiket, bool ditonton, const std::string& motorId, Hasil selesai);
    static inline bool lagiIklan_ = false;
    static inline int tiket_ = 0;
};

}  // namespace zup::game
