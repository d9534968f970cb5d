#pragma once
// The premium feature cards of the shop's first tab, one per rental id of
// ZupPremiumSewa: title, rental state, an advert button (two watched adverts
// give a day) and a diamond button to the shop's diamond tab. The cards are
// the modification menu's shop cards; the menu refreshes them through here.

#include <string>
#include <vector>

#include "game/catalogue/ZupModifUI.h"

namespace zup::game {

class ZupPremiumKartu {
public:
    /// Builds the row of cards under the parent; returns them in the rental ids' order.
    static std::vector<ZupModifUI::KartuPremium> Bangun(Transform& induk);
    /// Fills card i (rental id SemuaId[i]) from the rental state; nothing for an index out of range.
    static void Isi(ZupModifUI::KartuPremium& kartu, int i);
    /// (available, total) of the premium tiers.
    static std::pair<int, int> Tier();
    /// The advert button of card i: a watched advert counts toward a day of rental; an
    /// advert not watched is told in the shared message popup.
    static void Tekan(int i);
};

}  // namespace zup::game
