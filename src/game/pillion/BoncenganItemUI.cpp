/*
 * Fills one list row from a passenger record and switches its texts, colours and icons between
 * owned and not owned. Setup must come first: it stores the record copy and the manager that
 * UpdateOwnedStatus and OnClickButton work with. UpdateOwnedStatus can be called again whenever
 * ownership changes.
 */
#include "game/pillion/BoncenganItemUI.h"

#include "game/catalogue/ModItemUI.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

}  // namespace

void BoncenganItemUI::Setup(const BoncenganData& data, BoncenganManager* manager) {
    _data = std::make_shared<const BoncenganData>(data);
    _manager = manager;
    if (Text* t = nameText.get()) t->setText(data.boncenganName);
    if (Image* i = iconImage.get()) {
        auto ikon = data.icon.empty() ? nullptr : ModItemUI::MuatIkon(data.icon);
        if (ikon) i->setSprite(ikon);
        // A row without a loadable icon hides the image, so a reused row does not show the sprite
        // of its former record.
        i->gameObject().setActive(ikon != nullptr);
    }
    UpdateOwnedStatus();
}

void BoncenganItemUI::UpdateOwnedStatus() {
    const BoncenganData* d = _data.get();
    if (!d) return;
    BoncenganManager* m = _manager.get();
    // Without a manager nothing counts as owned, and the row shows its locked look.
    const bool milik = m && m->IsOwned(d->id);
    const bool slot = BoncenganChar::IsID(d->id);
    Text* harga = priceText.get();
    if (milik) {
        if (harga) {
            harga->setText("OWNED");
            harga->setColor(textOwnedColor);
        }
        tampil(lockIcon, false);
        tampil(coinIcon, false);
        tampil(ownedIndicator, true);
        if (Image* b = buttonBackground.get()) b->setColor(ownedColor);
        return;
    }
    if (harga) {
        // Slots are not sold for coins: they show the empty label once premium is open, "PREMIUM
        // 1" before that, and no coin icon.
        if (slot) harga->setText(BoncenganChar::PremiumTerbuka() ? ZupBahasa::T("KOSONG") : "PREMIUM 1");
        else harga->setText(BoncenganManager::Rupiah(d->price));
        harga->setColor(slot ? textPremiumColor : textPriceColor);
    }
    tampil(lockIcon, true);
    tampil(coinIcon, !slot);
    tampil(ownedIndicator, false);
    if (Image* b = buttonBackground.get()) b->setColor(lockedColor);
}

void BoncenganItemUI::OnClickButton() {
    if (BoncenganManager* m = _manager.get()) m->OnItemClicked(_data.get());
}

}  // namespace zup::game
