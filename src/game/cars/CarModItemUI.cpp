/*
 * Fills one part card and passes its taps on to the panel. Setup stores the part and the panel,
 * then calls UpdateOwnedStatus, which asks the database about ownership and switches text, icons
 * and colours to match. The panel can repeat that second step alone after a purchase, without
 * binding the card again.
 */
#include "game/cars/CarModItemUI.h"

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarUi.h"
#include "game/economy/EkonomiRebase.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

using mobil::aktif;

void CarModItemUI::Setup(CarPartType category, const CarModPartData* part, CarModShopUI* screen) {
    myType = category;
    myData = part;
    myManager = screen;
    if (Text* t = nameText.get()) t->setText(part ? part->partName : std::string{});
    if (Image* i = iconImage.get(); i && part && part->icon) {
        i->setSprite(part->icon);
        i->gameObject().setActive(true);
    }
    UpdateOwnedStatus();
}

void CarModItemUI::UpdateOwnedStatus() {
    const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    if (!myData || !db) return;
    const CarModShopUI* layar = myManager.get();
    // The car id is read on each call, so the same card can turn from owned to priced when another
    // car is on show.
    const bool owned = db->IsItemOwned(myData->id, layar ? layar->CurrentCarID() : std::string{});
    Text* harga = priceText.get();
    if (owned) {
        if (harga) {
            harga->setText("OWNED");
            harga->setColor(textOwnedColor);
        }
    } else if (harga) {
        // The panel charges through the same HargaInt conversion, so the card shows the amount
        // that will be taken.
        harga->setText(formatMoney(EkonomiRebase::HargaInt(myData->price)));
        harga->setColor(textPriceColor);
    }
    aktif(lockIcon, !owned);
    aktif(coinIcon, !owned);
    aktif(ownedIndicator, owned);
    if (Image* latar = buttonBackground.get()) latar->setColor(owned ? ownedColor : lockedColor);
}

void CarModItemUI::OnClickButton() {
    if (CarModShopUI* s = myManager.get()) s->OnItemClicked(myType, myData);
}

}  // namespace zup::game
