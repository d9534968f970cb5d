/*
 * Runs the part panel around a single preview at a time. OpenCategory fills pooled cards, and a
 * tapped card leads to OnItemClicked, which fits the part unsaved and remembers the stored id. The
 * action button then saves an owned part, or asks through the popup and buys it. Closing the
 * category or opening one during a preview puts the remembered part back, while SaveEquipped and
 * the slot reset end the preview for good. The popup holds one pending action in _confirmAction,
 * shared by whoever calls ShowConfirm.
 */
#include "game/cars/CarModShopUI.h"

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarModItemUI.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarUi.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/shell/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using mobil::aktif;
using mobil::bunyi;

bool dimiliki(const CarModPartData& p, const std::string& carId) {
    const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    return db && db->IsItemOwned(p.id, carId);
}

std::string harga(const CarModPartData& p) { return formatMoney(EkonomiRebase::HargaInt(p.price)); }

}  // namespace

void CarModShopUI::awake() { Instance = this; }

void CarModShopUI::onDestroy() {
    // Only the registered panel clears the reference, so an old panel destroyed after a new one
    // awoke does not unregister the new one.
    if (Instance.get() == this) Instance.reset();
}

void CarModShopUI::tulis(const Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

GameObject* CarModShopUI::CurrentCar() const { return mobil::diToko(); }

std::string CarModShopUI::CurrentCarID() const { return mobil::idDiToko(); }

CarModManager* CarModShopUI::CurrentCarMod() const {
    GameObject* car = CurrentCar();
    return car ? car->getComponentInChildren<CarModManager>(true) : nullptr;
}

void CarModShopUI::OpenCategory(CarPartType category) {
    // Must come first, while _currentType still names the slot that was tried on; otherwise the
    // unsaved part would stay on the car.
    if (_isPreviewing) RevertPreview();
    aktif(modPanel, true);
    CarModManager* mod = CurrentCarMod();
    if (!mod) {
        Log::warning("[CarMod] Ga ada mobil aktif / CarModManager (buka shop mobil dulu).");
        return;
    }
    const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
    if (!db) {
        Log::warning("[CarMod] CarDatabaseManager belum ada di scene.");
        return;
    }
    Transform* wadah = listContainer.get();
    if (!wadah) {
        Log::error("[CarMod] listContainer BELUM di-drag di Inspector CarModShopUI!");
        return;
    }
    const GameObject* templat = itemButtonPrefab.get();
    if (!templat) {
        Log::error("[CarMod] itemButtonPrefab BELUM di-assign di CarModShopUI!");
        return;
    }
    if (GarageCamera* cam = carCamera.get()) {
        const CarModSlot* slot = mod->SlotDari(category);
        // A car without this slot, or a slot without a camera angle, falls to ResetView, so the
        // focus of the previous category does not linger.
        if (Transform* sudut = slot ? slot->cameraAngle.get() : nullptr) {
            cam->SetFocus(sudut);
        } else {
            cam->ResetView();
        }
    }
    const std::vector<CarModPartData*> parts = db->GetPartsByCategory(category);
    Log::info(TextFormat::format("[CarMod] OpenCategory {0} (index {1}) → ketemu {2} barang.", NamaCarPart(category),
                                 static_cast<int>(category), static_cast<int>(parts.size())));
    // The pool only grows; cards past the list are hidden.
    std::erase_if(buttonPool, [](const Ref<GameObject>& r) { return !r; });
    // With 5 cards pooled and 8 parts, three more are made, named Item5 to Item7. If the next
    // category has 3 parts, the cards at index 3 to 7 are hidden by the loop further down.
    while (buttonPool.size() < parts.size()) {
        GameObject* kartu = instantiate(*templat, wadah, false);
        // A failed copy leaves the pool size unchanged, so going on could loop forever.
        if (!kartu) break;
        kartu->setName("Item" + std::to_string(buttonPool.size()));
        kartu->setActive(false);
        // The click handler captures the card's item and not its part, so it is wired once here
        // and still works after Setup gives the card another part. The Ref is checked at each tap
        // because the item may be gone by then.
        Ref<CarModItemUI> item = kartu->getComponent<CarModItemUI>();
        if (Button* b = kartu->getComponent<Button>())
            b->onClick().addListener([item] {
                if (CarModItemUI* i = item.get()) i->OnClickButton();
            });
        buttonPool.emplace_back(kartu);
    }
    for (size_t i = 0; i < buttonPool.size(); ++i) {
        GameObject* kartu = buttonPool[i].get();
        if (!kartu) continue;
        if (i < parts.size()) {
            if (CarModItemUI* item = kartu->getComponent<CarModItemUI>()) item->Setup(category, parts[i], this);
            kartu->setActive(true);
        } else {
            kartu->setActive(false);
        }
    }
}

void CarModShopUI::OnItemClicked(CarPartType category, const CarModPartData* part) {
    CarModManager* mod = CurrentCarMod();
    if (!mod || !part) return;
    // Reads the old _isPreviewing and _currentType, so it must stay ahead of the assignments
    // below. Tapping part A and then part B of one category takes the backup once, at A.
    if (!_isPreviewing || category != _currentType)
        _previewBackupID = PreferenceStore::shared().getString(CarModManager::KunciPilihan(CurrentCarID(), category));
    _currentData = part;
    _isPreviewing = true;
    _currentType = category;
    // Fitted without saving: the stored choice stays what it was, and that is what RevertPreview
    // goes back to.
    mod->EquipPart(category, part, false);
    aktif(previewActionPanel, true);
    tulis(previewItemNameText, part->partName);
    if (Button* b = btnActionEquipOrBuy.get()) b->setInteractable(true);
    if (dimiliki(*part, CurrentCarID())) {
        tulis(previewItemPriceText, "<color=green>DIMILIKI</color>");
        tulis(btnActionText, "PAKAI");
    } else {
        tulis(previewItemPriceText, harga(*part));
        tulis(btnActionText, "BELI");
    }
}

void CarModShopUI::RevertPreview() {
    if (CarModManager* mod = CurrentCarMod()) {
        // An empty backup is "nothing saved" (and a stored bare slot alike): the factory part comes back.
        const CarDatabaseManager* db = CarDatabaseManager::Instance.get();
        // A backup id that the database does not know is treated like an empty one.
        const CarModPartData* cadangan =
            _previewBackupID.empty() || !db ? nullptr : db->GetPartByID(_previewBackupID);
        if (cadangan) {
            mod->EquipPart(_currentType, cadangan, false);
        } else {
            mod->ResetSlotToDefault(_currentType, false);
        }
    }
    // Cleared even when no car is on show, where there is nothing to put back.
    _isPreviewing = false;
}

void CarModShopUI::OnCloseCategory() {
    if (_isPreviewing) RevertPreview();
    // Cards are hidden, not destroyed, so the next OpenCategory can fill them again.
    for (const auto& k : buttonPool) aktif(k, false);
    aktif(previewActionPanel, false);
    if (GarageCamera* cam = carCamera.get()) cam->ResetView();
}

void CarModShopUI::OnActionButton() {
    CarModManager* mod = CurrentCarMod();
    if (!_currentData || !mod) return;
    if (dimiliki(*_currentData, CurrentCarID())) {
        bunyi(AudioID::Equip_Part);
        SaveEquipped(_currentType, _currentData);
        tulis(btnActionText, "SEDANG DIPAKAI");
        return;
    }
    const EconomyManager* e = EconomyManager::Instance.get();
    const int64_t saldo = e ? e->GetMoney() : 0;
    const int64_t h = EkonomiRebase::HargaInt(_currentData->price);
    std::string pesan =
        TextFormat::format("Beli {0}?\n\nHarga : Rp {1:N0}\nKoin kamu : Rp {2:N0}", _currentData->partName, h, saldo);
    // The warning only adds text and the question still opens. Whether the money is enough is
    // decided by TrySpendMoney when YES is pressed, as the balance may have changed by then.
    if (saldo < h) pesan += "\n\n<color=red>Koin kamu kurang!</color>";
    Ref<CarModShopUI> ini = this;
    // Type, part and car id are copied when the question is asked, so changing the selection or
    // the car while the popup is open does not change what YES buys. The panel itself is held by a
    // Ref and checked before use.
    ShowConfirm(pesan, [ini, tipe = _currentType, part = _currentData, car = CurrentCarID()] {
        if (CarModShopUI* s = ini.get()) s->BuyCoinPart(tipe, part, car);
    });
}

// Ends the preview after saving, so a later close or category change finds nothing to undo.
void CarModShopUI::SaveEquipped(CarPartType category, const CarModPartData* part) {
    if (CarModManager* mod = CurrentCarMod()) mod->EquipPart(category, part, true);
    _isPreviewing = false;
    _previewBackupID.clear();
}

void CarModShopUI::BuyCoinPart(CarPartType category, const CarModPartData* part, const std::string& carId) {
    if (!part) return;
    EconomyManager* e = EconomyManager::Instance.get();
    // The grant and the fitting follow only a successful spend; a refused one changes neither
    // ownership nor the car.
    if (e && e->TrySpendMoney(int64_t(EkonomiRebase::HargaInt(part->price)))) {
        bunyi(AudioID::Buy_Success);
        if (CarDatabaseManager* db = CarDatabaseManager::Instance.get()) db->PurchaseItem(part->id, carId);
        ApplyPurchasedPart(category, part, carId);
        return;
    }
    bunyi(AudioID::Buy_Fail);
    ShowConfirm("<color=red>❌ Koin kamu kurang bos!</color>", {});
}

void CarModShopUI::ApplyPurchasedPart(CarPartType category, const CarModPartData* part, const std::string& carId) {
    // A purchase finished after the car on show changed grants the car it was for and fits nothing now.
    if (CurrentCarID() == carId && CurrentCarMod()) {
        SaveEquipped(category, part);
        tulis(btnActionText, "SEDANG DIPAKAI");
        tulis(previewItemPriceText, "<color=green>DIMILIKI</color>");
    }
    RefreshAllItems();
}

void CarModShopUI::OnResetCurrentSlot() {
    CarModManager* mod = CurrentCarMod();
    if (!mod) return;
    mod->ResetSlotToDefault(_currentType, true);
    // The preview is ended by hand and not through RevertPreview, which would fit the backed-up
    // part again over the reset slot.
    _isPreviewing = false;
    _previewBackupID.clear();
    RefreshAllItems();
    aktif(previewActionPanel, false);
}

void CarModShopUI::RefreshAllItems() {
    for (const auto& k : buttonPool) {
        GameObject* kartu = k.get();
        // Hidden cards can be passed over, because OpenCategory runs Setup on a card before
        // showing it.
        if (!kartu || !kartu->activeSelf()) continue;
        if (CarModItemUI* item = kartu->getComponent<CarModItemUI>()) item->UpdateOwnedStatus();
    }
}

void CarModShopUI::ShowConfirm(const std::string& message, std::function<void()> yes) {
    // Read before the move below, since a moved-from std::function is left in an unspecified
    // state.
    const bool tanya = static_cast<bool>(yes);
    // Replaces any action still waiting. A plain message stores an empty one, so the YES of an
    // earlier question cannot run later.
    _confirmAction = std::move(yes);
    tulis(confirmText, message);
    aktif(confirmYesButton, tanya);
    aktif(confirmNoButton, tanya);
    aktif(confirmCloseButton, !tanya);
    aktif(confirmPopup, true);
}

void CarModShopUI::OnConfirmBuyYes() {
    // The action is taken out and the popup hidden before it runs, because it may open the popup
    // again, as BuyCoinPart does when money is short. Hiding afterwards would close that new
    // message.
    auto aksi = std::move(_confirmAction);
    _confirmAction = nullptr;
    aktif(confirmPopup, false);
    if (aksi) aksi();
}

void CarModShopUI::OnConfirmBuyNo() {
    _confirmAction = nullptr;
    aktif(confirmPopup, false);
}

}  // namespace zup::game
