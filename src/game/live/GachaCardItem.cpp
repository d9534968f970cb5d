/*
 * Fills a reward card from one pull result: icon, name, rarity colour, stars, coin text and
 * badges. Setup can run again on the same card, so each optional part is switched off as well as
 * on, and a failed or empty result hides the whole card.
 */
#include "game/live/GachaCardItem.h"

#include "game/economy/EkonomiRebase.h"
#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaWidget.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Image.h"

namespace zup::game::Gacha {

using namespace widget;

std::string NamaRarityBesar(GachaRarity r) { return StringUtil::toUpperInvariant(NamaRarity(r)); }

Color GachaCardItem::GetColorByRarity(GachaRarity r) const {
    switch (r) {
        case GachaRarity::Common: return colorCommon;
        case GachaRarity::Rare: return colorRare;
        case GachaRarity::Epic: return colorEpic;
        case GachaRarity::Legendary: return colorLegendary;
        case GachaRarity::Mythic: return colorMythic;
    }
    return {1, 1, 1, 1};
}

void GachaCardItem::Setup(const GachaPullResult& result) {
    const GachaRewardEntry* e = result.entry.get();
    if (!result.success || !e) {
        gameObject().setActive(false);
        return;
    }
    if (Image* ikon = iconImage.get()) {
        if (e->icon) {
            ikon->setSprite(e->icon);
            // Full white undoes the 0.3 alpha that an earlier entry without an icon may have left.
            ikon->setColor({1, 1, 1, 1});
        } else {
            ikon->setColor({1, 1, 1, 0.3f});
        }
    }
    const bool koin = e->type == GachaRewardType::Coin && e->coinAmount >= 1;
    // With the rebase active, the name is built from JumlahKoin, the same amount the coin text
    // below shows.
    if (EkonomiRebase::Aktif() && koin)
        tulis(nameText, "Bonus Coin " + EkonomiRebase::Singkat(GachaRewardApplier::JumlahKoin(e)));
    else
        tulis(nameText, e->displayName);
    tulis(rarityText, NamaRarityBesar(e->rarity));
    const Color warna = GetColorByRarity(e->rarity);
    if (Image* f = rarityFrameImage.get()) f->setColor(warna);
    // Stars follow the rarity's numeric value plus one, so value 2 lights three; renumbering the
    // enumeration would change them.
    const int bintang = int(e->rarity) + 1;
    for (size_t k = 0; k < starImages.size(); ++k) {
        Image* s = starImages[k].get();
        if (!s) continue;
        s->gameObject().setActive(int(k) < bintang);
        s->setColor(warna);
    }
    const bool duplikat = !result.isNewItem && e->CanBeDuplicate();
    tampil(duplicateBadge, duplikat);
    // A coin reward shows its own amount and takes precedence over duplicate compensation; with
    // neither, the text is hidden so that no old amount remains.
    if (koin) {
        tulis(coinCompText, "+" + NumberFormat::format(GachaRewardApplier::JumlahKoin(e), "N0"));
        tampil(coinCompText, true);
    } else if (duplikat && result.coinCompensation > 0) {
        tulis(coinCompText, "+" + NumberFormat::format(result.coinCompensation, "N0"));
        tampil(coinCompText, true);
    } else {
        tampil(coinCompText, false);
    }
    tampil(pityBadge, result.wasPityTriggered);
    tampil(limitedBadge, e->HasTimeLimit());
    // Shown last, once filled, which also brings back a card hidden by an earlier failed result.
    gameObject().setActive(true);
}

}  // namespace zup::game::Gacha
