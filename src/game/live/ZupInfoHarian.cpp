/*
 * Writes the jackpot day and its coin amount into a label, and writes it again when the language
 * changes while the label is enabled.
 */
#include "game/live/ZupInfoHarian.h"

#include "game/live/DailyRewardManager.h"
#include "game/shell/ZupBahasa.h"

namespace zup::game {

void ZupInfoHarian::Isi() {
    Text* t = teks.get();
    if (!t) return;
    DailyRewardManager* m = DailyRewardManager::Instance.get();
    if (!m || m->rewardData.empty()) {
        t->setText("");
        return;
    }
    size_t hari = m->rewardData.size() - 1;
    // Searching from the end finds the last jackpot; without one, the final day stands in. With 7
    // rewards and jackpots at indexes 2 and 6, the label says day 7.
    for (size_t i = m->rewardData.size(); i-- > 0;) {
        if (m->rewardData[i].isJackpot) {
            hari = i;
            break;
        }
    }
    t->setText(ZupBahasa::F(pola, int64_t(hari + 1), TextFormat::format("{0:N0}", m->rewardData[hari].jumlahKoin)));
}

void ZupInfoHarian::onEnable() {
    Isi();
    if (_langganan) return;
    Ref<ZupInfoHarian> diri = this;
    _tBahasa = ZupBahasa::OnGanti.add([diri] {
        if (diri) diri->Isi();
    });
    _langganan = true;
}

void ZupInfoHarian::onDisable() {
    if (!_langganan) return;
    ZupBahasa::OnGanti.remove(_tBahasa);
    _langganan = false;
}

}  // namespace zup::game
