#pragma once
// Premium features rented for a time or owned for good. Two rewarded adverts
// rent a feature for a day; prizes grant days. Rental ends are Unix seconds
// under "SEWA_" + id; the rental clock never runs backwards by more than
// 300 s across starts, so setting the device clock back does not lengthen a
// rental.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace zup::game {

class ZupPremiumSewa {
public:
    static constexpr std::array<const char*, 4> SemuaId = {"fiturpremium", "premium2", "premium3", "premium4"};
    static constexpr const char* KUNCI_WAKTU_TERAKHIR = "SEWA_WAKTU_TERAKHIR";
    static constexpr int64_t DETIK_HARI = 86'400;

    /// Raised after a rental or an advert count changes.
    static inline Event<> Berubah;

    /// Listed rental price; 0 for ids that cannot be rented.
    static int32_t Harga(const std::string& id);
    static std::string Kunci(const std::string& id) { return "SEWA_" + id; }
    static std::string KunciIklan(const std::string& id) { return "SEWA_IKLAN_" + id; }
    /// Owned for good ("OWNED_" + id is 1).
    static bool Permanen(const std::string& id);
    /// The rental clock in Unix seconds.
    static int64_t Sekarang();
    /// The stored rental end (0 when missing or unreadable).
    static int64_t HabisPada(const std::string& id);
    static bool SewaAktif(const std::string& id);
    /// Owned for good or rented now.
    static bool Aktif(const std::string& id);
    /// Seconds left, never below 0; the largest value when owned for good.
    static int64_t SisaDetik(const std::string& id);
    /// "PERMANEN", "{0} hari lagi", "{0} jam lagi", "{0} menit lagi", or empty when over.
    static std::string SisaTeks(const std::string& id);
    /// Adverts watched toward the next day (0 or 1).
    static int32_t IklanDitonton(const std::string& id);
    /// Records a completed rewarded advert; true when it completed a day of rental.
    static bool CatatIklan(const std::string& id);
    /// Grants days (added to a running rental); false for fewer than 1 day, an empty id or an owned feature.
    static bool BeriSewa(const std::string& id, int32_t hari);
    /// Asks for one rewarded advert and records it when watched; the answer says whether a day was completed.
    static void TontonIklan(const std::string& id, std::function<void(bool hariSelesai)> selesai = {});
};

}  // namespace zup::game
