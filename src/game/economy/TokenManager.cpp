#include "game/economy/TokenManager.h"

#include "game/economy/ZupWallet.h"
#include "platform/log/Log.h"

namespace zup::game {

void TokenManager::awake() { claimSingleton(Instance, this); }

void TokenManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

int32_t TokenManager::GetTokens() const { return ZupWallet::GetDiamond(); }

bool TokenManager::TrySpendTokens(int32_t jumlah) {
    if (jumlah <= 0) return true;
    const int32_t saldo = GetTokens();
    if (saldo < jumlah) {
        Log::warning("[Token] Diamond kurang: punya " + std::to_string(saldo) + ", butuh " + std::to_string(jumlah));
        return false;
    }
    ZupWallet::SetDiamond(saldo - jumlah);
    Log::info("[Token] Pakai " + std::to_string(jumlah) + " diamond, sisa " + std::to_string(saldo - jumlah));
    OnTokenChanged.raise();
    if (sinkronSekarang) sinkronSekarang();
    return true;
}

}  // namespace zup::game
