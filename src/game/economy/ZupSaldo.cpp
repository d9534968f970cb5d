/*
 * Keeps two labels in step with the coin and diamond balances by subscribing to both change events
 * while enabled and redrawing both labels on either one.
 */
#include "game/economy/ZupSaldo.h"

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/ZupWallet.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {

void ZupSaldo::onEnable() {
    uang_ = EconomyManager::OnMoneyChanged.add([this] { Segarkan(); });
    token_ = EkonomiKait::OnTokenChanged.add([this] { Segarkan(); });
    // Changes made while disabled raised no call here, so the labels catch up once.
    Segarkan();
}

void ZupSaldo::onDisable() {
    EconomyManager::OnMoneyChanged.remove(uang_);
    EkonomiKait::OnTokenChanged.remove(token_);
}

void ZupSaldo::Segarkan() {
    EconomyManager* m = EconomyManager::Instance.get();
    if (Text* t = koin.get(); t && m) t->setText(awalanKoin + NumberFormat::format(m->GetMoney(), "N0"));
    if (Text* t = diamond.get(); t && EkonomiKait::adaToken())
        t->setText(NumberFormat::format(ZupWallet::GetDiamond(), "N0"));
}

}  // namespace zup::game
