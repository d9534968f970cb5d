/*
 * Turns one drawn gacha reward into stored ownership, a timed rental or coins. Apply switches on
 * the reward type and hands most cases to small helpers, whose return value tells whether the
 * reward was new to the player. An owned part, avatar, motor or car is paid as coins instead,
 * while an owned premium feature or ad removal pays nothing. The coin helpers work on
 * EconomyManager while its instance exists and otherwise on ZupWallet, so callers need not know
 * which of them is in use.
 */
#include "game/live/GachaRewardApplier.h"

#include "game/cars/CarShopManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::Gacha {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// A missing key reads as 0 and therefore as not owned.
bool set(const std::string& kunci) { return prefs().getInt(kunci, 0) == 1; }

// A duplicate: the banner's coins for the rarity, not new.
bool duplikat(const GachaRewardEntry& e, const GachaBannerData* banner, int64_t& kompensasi) {
    // Without a banner the amount is 0 and the duplicate pays nothing. The coins are paid right
    // here; kompensasi only reports them, so a caller must not add them again.
    kompensasi = banner ? banner->GetDuplicateCoinByRarity(e.rarity) : 0;
    if (kompensasi > 0) GachaRewardApplier::AddMoneyCompat(kompensasi);
    Log::info("[GACHA-APPLIER] DUPLIKAT " + NamaTipe(e.type) + " '" + e.targetID + "' → +" + std::to_string(kompensasi) +
              " coin");
    return false;
}

// True tells Apply to leave the case with baru still false. It runs before a key is built, since
// an empty ID would otherwise mark a bare prefix such as "MOTOR_OWNED_" as owned.
bool targetKosong(const GachaRewardEntry& e) {
    if (!e.targetID.empty()) return false;
    std::string pesan = "[GACHA-APPLIER] " + NamaTipe(e.type) + " '" + e.entryID + "' targetID kosong!";
    if (e.type == GachaRewardType::CarUnlock) pesan += " targetID harus nama prefab mobil di CarPrefabs/.";
    Log::warning(pesan);
    return true;
}

// Ownership by one integer key set to 1.
bool milikKunci(const GachaRewardEntry& e, const GachaBannerData* banner, const std::string& kunci, int64_t& kompensasi) {
    // The key is tested before it is set: the first draw stores 1 and returns true, a later draw
    // of the same key ends in duplikat.
    if (set(kunci)) return duplikat(e, banner, kompensasi);
    prefs().setInt(kunci, 1);
    Log::info("[GACHA-APPLIER] BARU " + NamaTipe(e.type) + " → " + kunci);
    return true;
}

// The OWNED_ key is read here but not written: a new reward goes to BeriSewa as a rental of
// HARI_SEWA days. An owned feature and a refused rental both return false and, unlike duplikat,
// pay no coins.
bool fitur(const GachaRewardEntry& e, const char* id, const char* nama) {
    if (set(std::string("OWNED_") + id)) {
        Log::warning(std::string("[GACHA-APPLIER] ") + nama + " sudah dimiliki — seharusnya udah di-filter!");
        return false;
    }
    if (!ZupPremiumSewa::BeriSewa(id, GachaRewardApplier::HARI_SEWA)) {
        Log::warning(std::string("[GACHA-APPLIER] ") + nama + " sewa ditolak, tidak ada yang diberikan");
        return false;
    }
    Log::info(std::string("[GACHA-APPLIER] BARU ") + nama + " → sewa " + std::to_string(GachaRewardApplier::HARI_SEWA) +
              " hari (" + e.entryID + ")");
    return true;
}

bool koin(const GachaRewardEntry& e) {
    if (e.coinAmount < 1) {
        Log::error("[GACHA-APPLIER] Coin '" + e.entryID + "' coinAmount " + std::to_string(e.coinAmount) + ", tidak dibayar");
        return true;
    }
    const int64_t jumlah = GachaRewardApplier::JumlahKoin(&e);
    // The balance is read on both sides of the payment because one near its limit can rise by less
    // than jumlah: with 500 to pay and room for 200, the difference is 200 and the error below is
    // logged.
    const int64_t sebelum = GachaRewardApplier::GetMoneyCompat();
    GachaRewardApplier::AddMoneyCompat(jumlah);
    const int64_t sesudah = GachaRewardApplier::GetMoneyCompat();
    Log::info("[GACHA-APPLIER] BARU Coin +" + std::to_string(jumlah) + " (" + std::to_string(sebelum) + " → " +
              std::to_string(sesudah) + ")");
    if (sesudah - sebelum != jumlah)
        Log::error("[GACHA-APPLIER] Coin '" + e.entryID + "' naik " + std::to_string(sesudah - sebelum) + ", bukan " +
                   std::to_string(jumlah) + " (saldo mentok batas)");
    return true;
}

}  // namespace

bool GachaRewardApplier::Apply(const GachaRewardEntry* entry, const GachaBannerData* banner, int64_t& coinCompensation) {
    // Cleared first, so the paths that pay no duplicate leave 0 and not the caller's old value.
    coinCompensation = 0;
    if (!entry) {
        Log::warning("[GACHA-APPLIER] Entry null, skip");
        return false;
    }
    const GachaRewardEntry& e = *entry;
    bool baru = false;
    switch (e.type) {
        case GachaRewardType::Coin: baru = koin(e); break;
        case GachaRewardType::PremiumPart:
            if (targetKosong(e)) break;
            // Target "a" with motor "b" gives "OWNED_b_a", without a motor "OWNED_a". Avatars use
            // that second form too, so a part without a motor and an avatar must not share a
            // targetID.
            baru = milikKunci(e, banner, e.motorID.empty() ? "OWNED_" + e.targetID : "OWNED_" + e.motorID + "_" + e.targetID,
                              coinCompensation);
            break;
        case GachaRewardType::PremiumAvatar:
            if (targetKosong(e)) break;
            baru = milikKunci(e, banner, "OWNED_" + e.targetID, coinCompensation);
            break;
        case GachaRewardType::MotorUnlock:
            if (targetKosong(e)) break;
            baru = milikKunci(e, banner, "MOTOR_OWNED_" + e.targetID, coinCompensation);
            break;
        case GachaRewardType::CarUnlock:
            if (targetKosong(e)) break;
            // Only the test is done on the key here; granting is left to CarShopManager, which is
            // why this case does not go through milikKunci.
            if (set("CAR_OWNED_" + e.targetID)) {
                baru = duplikat(e, banner, coinCompensation);
            } else {
                CarShopManager::GrantCarOwnership(e.targetID);
                Log::info("[GACHA-APPLIER] BARU CarUnlock → " + e.targetID);
                baru = true;
            }
            break;
        case GachaRewardType::RemoveAds:
            // REMOVE_ADS alone decides whether the reward is new, although a grant writes both
            // keys.
            if (set("REMOVE_ADS")) {
                Log::warning("[GACHA-APPLIER] RemoveAds sudah dimiliki — seharusnya udah di-filter!");
            } else {
                prefs().setInt("REMOVE_ADS", 1);
                prefs().setInt("OWNED_remove_ads", 1);
                Log::info("[GACHA-APPLIER] BARU RemoveAds → REMOVE_ADS");
                baru = true;
            }
            break;
        case GachaRewardType::FiturPremium: baru = fitur(e, "fiturpremium", "FiturPremium"); break;
        case GachaRewardType::Premium2: baru = fitur(e, "premium2", "Premium2"); break;
        case GachaRewardType::Premium3: baru = fitur(e, "premium3", "Premium3"); break;
        case GachaRewardType::Premium4: baru = fitur(e, "premium4", "Premium4"); break;
        default:
            Log::warning("[GACHA-APPLIER] Unknown reward type: " + std::to_string(int32_t(e.type)));
            return false;
    }
    // Known types end up here even when their case broke off early; a null entry or an unknown
    // type has already returned.
    ZupSimpanPrefs::Minta();
    return baru;
}

int64_t GachaRewardApplier::JumlahKoin(const GachaRewardEntry* entry) {
    // Zero for a null entry, another reward type or an amount below 1, so KoinBannerGacha is given
    // positive amounts only.
    if (!entry || entry->type != GachaRewardType::Coin || entry->coinAmount <= 0) return 0;
    return entry->koinSkalaBaru ? entry->coinAmount : EkonomiRebase::KoinBannerGacha(entry->coinAmount);
}

int64_t GachaRewardApplier::GetMoneyCompat() {
    if (EconomyManager* m = EconomyManager::Instance.get()) return m->GetMoney();
    return ZupWallet::GetKoin();
}

void GachaRewardApplier::AddMoneyCompat(int64_t amount) {
    // A negative amount must not turn a payment into a deduction.
    if (amount <= 0) return;
    if (EconomyManager* m = EconomyManager::Instance.get()) {
        m->AddMoney(amount);
        return;
    }
    ZupWallet::TambahKoin(amount, true);
    // Raised by hand on the wallet path, and after the balance is written so that listeners read
    // the new amount.
    EconomyManager::OnMoneyChanged.raise();
    Log::warning("[GACHA-APPLIER] EconomyManager tidak ada — koin langsung ke dompet");
}

bool GachaRewardApplier::TrySpendMoneyCompat(int64_t amount) {
    // A price of zero or less succeeds without touching the balance.
    if (amount <= 0) return true;
    if (EconomyManager* m = EconomyManager::Instance.get()) return m->TrySpendMoney(amount);
    // Asked only on the wallet path, before the balance is read. After it, a price of 500 fails
    // against 300 coins with nothing taken, while a price of 300 leaves 0.
    if (!EkonomiRebase::BolehLanjut()) return false;
    const int64_t saldo = ZupWallet::GetKoin();
    if (saldo < amount) return false;
    ZupWallet::SetKoin(saldo - amount, true);
    EconomyManager::OnMoneyChanged.raise();
    return true;
}

}  // namespace zup::game::Gacha
