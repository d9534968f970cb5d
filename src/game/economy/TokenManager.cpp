/*
 * Adds, spends and reports tokens, with the wallet as the only store of the balance. A change is
 * written first, then announced by kabari and last offered to the cloud, so listeners that read
 * the balance see the new value.
 */
#include "game/economy/TokenManager.h"

#include "game/economy/EkonomiKait.h"
#include "game/economy/ZupWallet.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"

namespace zup::game::Gacha::Token {

void TokenManager::awake() {
    if (!claimSingleton(Instance, this)) return;
    Log::info(TextFormat::format("[TOKEN] Initialized — Saldo: {0:N0} token", GetTokens()));
}

void TokenManager::onDestroy() {
    // A duplicate turned away in awake must not clear the reference to the manager in use.
    if (Instance.get() == this) Instance.reset();
}

int32_t TokenManager::GetTokens() const { return ZupWallet::GetDiamond(); }

void TokenManager::kabari() {
    OnTokenChanged.raise();
    EkonomiKait::OnTokenChanged.raise();
}

void TokenManager::AddTokens(int32_t amount, bool syncCloud) {
    if (amount < 1) return;
    const int32_t total = ZupWallet::TambahDiamond(amount, true);
    Log::info(TextFormat::format("[TOKEN] +{0} → total {1:N0}", amount, total));
    kabari();
    if (syncCloud) TrySyncCloud();
}

bool TokenManager::TrySpendTokens(int32_t amount) {
    if (amount <= 0) return true;
    const int32_t saldo = GetTokens();
    if (saldo < amount) {
        Log::warning(TextFormat::format("[TOKEN] Saldo kurang! Punya {0}, butuh {1}", saldo, amount));
        return false;
    }
    // The balance is at least amount here and amount is positive, so the result is never below
    // zero: 50 - 50 leaves 0.
    ZupWallet::SetDiamond(saldo - amount, true);
    Log::info(TextFormat::format("[TOKEN] -{0} → total {1:N0}", amount, saldo - amount));
    kabari();
    TrySyncCloud();
    return true;
}

void TokenManager::TrySyncCloud() {
    EkonomiKait& k = EkonomiKait::kait();
    // Without a cloud or its save hook the balance simply stays local.
    if (!EkonomiKait::adaCloud() || !k.cloudSimpanSekarang) return;
    try {
        k.cloudSimpanSekarang();
    } catch (...) {
        // A failed sync is retried by the cloud manager; the balance is already saved.
    }
}

void TokenManager::DebugAdd100() { AddTokens(100, true); }
void TokenManager::DebugAdd1000() { AddTokens(1000, true); }

void TokenManager::DebugReset() {
    // Unlike adding and spending, the reset does not ask for a cloud sync.
    ZupWallet::SetDiamond(0, true);
    kabari();
    Log::info("[TOKEN] Saldo direset ke 0");
}

}  // namespace zup::game::Gacha::Token
