/*
 * Runs the car shop: it puts one car on show, works out whether the player owns it, and sells or
 * selects it. OpenCarShop hides the motorbike side and calls ShowCar, which builds the car at
 * currentIndex, fills in the labels and raises OnCarChanged. BuyCurrentCar handles the action
 * button: an unowned car goes through a confirmation to ProcessBuyingCar, an owned one to
 * SelectCurrentCar. Ownership and selection live in the preference store and are read again at
 * each check. After changing them, CheckCarOwnership has to run for the button and labels to
 * follow.
 */
#include "game/cars/CarShopManager.h"

#include "game/account/CloudSaveManager.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarUi.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/controller/GarageManager.h"
#include "game/online/CreatorManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

using mobil::bunyi;

void teks(const Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

}  // namespace

// The event is created on first use, so a listener can subscribe before a manager exists, and its
// subscription is not tied to one manager.
Event<>& CarShopManager::OnCarChanged() {
    static Event<> e;
    return e;
}

void CarShopManager::awake() { Instance = this; }

// Clears Instance only while it still points here, so a newer manager that has already taken the
// place in awake keeps it.
void CarShopManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// With 3 cars, a stored 2 stays 2, while 3 and -1 both give 0. An empty list also gives 0, and the
// methods that use the index check for an empty list first.
int CarShopManager::IndeksAwal(int tersimpan, int jumlah) {
    // A damaged store may hold a negative index: the first car, not one before it.
    return tersimpan < 0 || tersimpan >= jumlah ? 0 : tersimpan;
}

// Only restores the index and hides the shop; no car is built until OpenCarShop.
void CarShopManager::start() {
    currentIndex = IndeksAwal(prefs().getInt(KUNCI_INDEKS, 0), CarCount());
    aktif(carCanvas, false);
    aktif(carGarageCamera, false);
}

void CarShopManager::aktif(const Ref<GameObject>& go, bool on) { mobil::aktif(go, on); }

// The stored carPrice goes through EkonomiRebase::Harga here, so the label, the popup and the
// charge all use the same amount. A car without a CarInteraction costs 0.
int64_t CarShopManager::CurrentCarPrice() const {
    const CarInteraction* ia = currentCarIA.get();
    return ia ? EkonomiRebase::Harga(ia->carPrice) : 0;
}

bool CarShopManager::CurrentCarIsGachaOnly() const {
    const CarInteraction* ia = currentCarIA.get();
    return ia && ia->gachaOnly;
}

// The gacha rule comes before the price rule; otherwise a limited car with price 0 would count as
// owned by everyone. Other cars priced below 1 are owned without a stored flag.
bool CarShopManager::IsCurrentCarOwned() const {
    if (!currentCarObject) return false;
    const bool dimiliki = prefs().getInt("CAR_OWNED_" + currentCarID, 0) == 1;
    if (CurrentCarIsGachaOnly()) return CreatorManager::IsLocalCreatorStatic() || dimiliki;
    return CurrentCarPrice() < 1 || dimiliki;
}

std::string CarShopManager::namaMobil() const {
    const CarInteraction* ia = currentCarIA.get();
    return ia && !ia->carName.empty() ? ia->carName : currentCarID;
}

void CarShopManager::OpenCarShop() {
    if (carTemplateNames.empty()) {
        Log::warning("[CarShop] daftar mobil kosong — shop mobil ga dibuka.");
        return;
    }
    // An empty list has returned by now, so the motorbike view is not hidden with nothing to show
    // in its place.
    _isOpen = true;
    tersembunyi_.clear();
    for (const auto& o : motorObjectsToHide) {
        GameObject* g = o.get();
        // The state is read before the object is switched off. A missing object still adds an
        // entry, which keeps both lists aligned by index for CloseCarShop.
        tersembunyi_.push_back(g && g->activeSelf());
        if (g) g->setActive(false);
    }
    if (GarageManager* g = GarageManager::Instance.get()) g->SetMotorVisible(false);
    aktif(motorCamera, false);
    aktif(carGarageCamera, true);
    aktif(carCanvas, true);
    ShowCar(currentIndex);
}

// currentCarID keeps its old value, so the other methods test currentCarObject, not the id, to
// learn whether a car is on show.
void CarShopManager::hancurkanMobil() {
    if (GameObject* g = currentCarObject.get()) destroy(g);
    currentCarObject.reset();
    currentCarIA.reset();
}

void CarShopManager::ShowCar(int index) {
    hancurkanMobil();
    if (carTemplateNames.empty()) return;
    if (index < 0 || index >= CarCount()) index = 0;
    // Set before the template is looked up, so a missing template does not block browsing: if car
    // 1 cannot load, NextCar still moves on to 2.
    currentIndex = index;
    const std::string& id = carTemplateNames[static_cast<size_t>(index)];
    GameObject* templat = Resources::loadTemplate("CarPrefabs/" + id);
    if (!templat) {
        Log::error("[CarShop] template mobil 'CarPrefabs/" + id + "' ga ketemu (index " + std::to_string(index) + ").");
        return;
    }
    Transform* titik = spawnPoint.get();
    const Vector3 posisi = titik ? titik->position() : Vector3{};
    GameObject* mobil = instantiate(*templat, posisi, Quaternion::euler(0, previewYRotation, 0));
    if (!mobil) return;
    currentCarObject = mobil;
    currentCarIA = mobil->getComponentInChildren<CarInteraction>(true);
    // The id must be set before CheckCarOwnership, which builds the ownership key from it.
    currentCarID = id;
    if (CarLiveryLoader* l = mobil->getComponentInChildren<CarLiveryLoader>(true)) l->InitAndLoad(id);
    // Remembers the car last viewed, not the one in use; that one is stored under KUNCI_TERPILIH.
    // A car that failed to build is not remembered.
    prefs().setInt(KUNCI_INDEKS, index);
    ZupSimpanPrefs::Minta();
    teks(carNameText, namaMobil());
    CheckCarOwnership();
    OnCarChanged().raise();
}

void CarShopManager::NextCar() {
    if (carTemplateNames.empty()) return;
    ShowCar((currentIndex + 1) % CarCount());
}

// Adding the count keeps the remainder from going negative: from 0 with 3 cars, (0 - 1 + 3) % 3
// gives 2. Without it the result would be -1, which ShowCar turns into 0.
void CarShopManager::PrevCar() {
    if (carTemplateNames.empty()) return;
    ShowCar((currentIndex - 1 + CarCount()) % CarCount());
}

void CarShopManager::CloseCarShop() {
    _isOpen = false;
    hancurkanMobil();
    aktif(carCanvas, false);
    aktif(carGarageCamera, false);
    aktif(motorCamera, true);
    if (GarageManager* g = GarageManager::Instance.get()) g->SetMotorVisible(true);
    // Objects that were already off before the shop opened stay off. An object with no recorded
    // state is switched on.
    for (size_t i = 0; i < motorObjectsToHide.size(); ++i)
        if (GameObject* g = motorObjectsToHide[i].get()) g->setActive(i < tersembunyi_.size() ? tersembunyi_[i] : true);
}

void CarShopManager::CheckCarOwnership() {
    if (!currentCarObject) return;
    const bool owned = IsCurrentCarOwned();
    // Selection counts only for an owned car, so a stored id alone does not show a car as in use.
    const bool selected = owned && prefs().getString(KUNCI_TERPILIH) == currentCarID;
    const bool locked = CurrentCarIsGachaOnly() && !owned;
    if (!currentCarIA)
        Log::warning("[CarShop] '" + currentCarID +
                     "' GA punya CarInteraction → carPrice ke-baca 0 = dianggap GRATIS. Taro CarInteraction + isi carPrice.");
    Log::info(TextFormat::format("[CarShop] '{0}' price={1} owned={2} selected={3}", currentCarID, CurrentCarPrice(),
                                 owned, selected));
    if (GameObject* b = buyButton.get()) {
        b->setActive(true);
        // The button stays visible but is dead in two cases: a limited car not yet won, and the
        // car already in use.
        if (Button* t = b->getComponent<Button>()) t->setInteractable(!locked && !selected);
    }
    teks(actionButtonText, locked ? "DAPATKAN LEWAT GACHA" : owned ? (selected ? "DIPAKAI" : "PAKAI") : "BELI");
    teks(priceText, locked ? "🎰 LIMITED" : owned ? "DIMILIKI" : formatMoney(CurrentCarPrice()));
    aktif(buyPanel, true);
    aktif(ownedArea, owned);
}

void CarShopManager::BuyCurrentCar() {
    if (!currentCarObject || !currentCarIA) return;
    const bool owned = IsCurrentCarOwned();
    if (CurrentCarIsGachaOnly() && !owned) {
        Log::info("[CarShop] '" + currentCarID + "' mobil LIMITED gacha-only — ga bisa dibeli, cuma lewat gacha.");
        if (CarModShopUI* ui = CarModShopUI::Instance.get()) ui->ShowConfirm("🎰 Mobil ini cuma bisa didapat lewat GACHA!", {});
        return;
    }
    if (!owned) {
        const int64_t harga = CurrentCarPrice();
        const std::string nama = namaMobil();
        Log::info(TextFormat::format("[CarShop] BELI ditekan: '{0}' harga={1} → popup konfirmasi.", nama, harga));
        // The popup may be answered much later, so the callback holds a Ref and tests it before
        // going on to the purchase.
        Ref<CarShopManager> ini = this;
        auto beli = [ini] {
            if (CarShopManager* s = ini.get()) s->ProcessBuyingCar();
        };
        if (CarModShopUI* ui = CarModShopUI::Instance.get()) {
            const EconomyManager* e = EconomyManager::Instance.get();
            const int64_t saldo = e ? e->GetMoney() : 0;
            std::string pesan =
                TextFormat::format("Beli {0}?\n\nHarga : Rp {1:N0}\nKoin kamu : Rp {2:N0}", nama, harga, saldo);
            // Too small a balance only adds a warning to the message. The purchase is decided by
            // TrySpendMoney once the player confirms.
            if (saldo < harga) pesan += "\n\n<color=red>Koin kamu kurang!</color>";
            ui->ShowConfirm(pesan, beli);
        } else if (GlobalUIManager* g = GlobalUIManager::Instance.get()) {
            g->ShowPurchaseConfirmation(nama, harga, nullptr, beli);
        }
        return;
    }
    // Pressing the button for the car already in use does nothing.
    if (prefs().getString(KUNCI_TERPILIH) != currentCarID) {
        Log::info("[CarShop] PAKAI ditekan: '" + currentCarID + "'.");
        SelectCurrentCar();
        CheckCarOwnership();
    }
}

void CarShopManager::ProcessBuyingCar() {
    if (!currentCarObject) return;
    // Ownership is checked again because it may have changed while the popup was open; without
    // this a second confirmation would charge twice.
    if (IsCurrentCarOwned()) {
        Log::warning("[CarShop] '" + currentCarID + "' udah dimiliki — transaksi DIBATALIN (anti double-buy).");
        CheckCarOwnership();
        return;
    }
    const int64_t harga = CurrentCarPrice();
    EconomyManager* e = EconomyManager::Instance.get();
    // -1 stands for a missing economy manager and is used only in the log line.
    const int64_t saldo = e ? e->GetMoney() : -1;
    Log::info(TextFormat::format("[CarShop] Proses beli '{0}': harga={1}, duit sekarang={2} → {3}.", currentCarID, harga,
                                 saldo, saldo >= harga ? "CUKUP" : "KURANG (gagal)"));
    // Ownership is written only after the money has been taken. The flag, the list and the
    // selection are all stored before the cloud sync is forced.
    if (e && e->TrySpendMoney(harga)) {
        prefs().setInt("CAR_OWNED_" + currentCarID, 1);
        prefs().setString(KUNCI_DAFTAR, TambahKeDaftar(prefs().getString(KUNCI_DAFTAR), currentCarID));
        prefs().setString(KUNCI_TERPILIH, currentCarID);
        ZupSimpanPrefs::Minta();
        bunyi(AudioID::Buy_Success);
        if (CloudSaveManager* c = CloudSaveManager::Instance.get()) c->ForceSyncNow();
        CheckCarOwnership();
        return;
    }
    // Also reached when there is no economy manager, so the player gets an answer in that case
    // too.
    bunyi(AudioID::Buy_Fail);
    if (CarModShopUI* ui = CarModShopUI::Instance.get()) {
        ui->ShowConfirm("<color=red>❌ Koin kamu kurang bos!</color>", {});
    } else if (GlobalUIManager* g = GlobalUIManager::Instance.get()) {
        g->ShowErrorMessage("Duit kurang bos!");
    }
}

// Stores the choice but does not redraw the button; BuyCurrentCar calls CheckCarOwnership
// afterwards for that.
void CarShopManager::SelectCurrentCar() {
    if (!currentCarObject) return;
    if (!IsCurrentCarOwned()) {
        Log::info("[CarShop] '" + currentCarID + "' belum dimiliki — ga bisa dipake.");
        return;
    }
    prefs().setString(KUNCI_TERPILIH, currentCarID);
    ZupSimpanPrefs::Minta();
    bunyi(AudioID::UI_Click);
}

std::string CarShopManager::TambahKeDaftar(const std::string& daftar, const std::string& id) {
    // Wrapping both sides in separators makes the match whole: "Sedan" is not found in
    // "|SedanZup|JipLimited|", so it is still added. A plain search would take it for SedanZup.
    if (("|" + daftar + "|").find("|" + id + "|") != std::string::npos) return daftar;
    return daftar.empty() ? id : daftar + "|" + id;
}

// Gives a car without payment, and neither selects it nor redraws an open shop. Granting the same
// car twice leaves one list entry.
void CarShopManager::GrantCarOwnership(const std::string& carId) {
    if (carId.empty()) return;
    prefs().setInt("CAR_OWNED_" + carId, 1);
    prefs().setString(KUNCI_DAFTAR, TambahKeDaftar(prefs().getString(KUNCI_DAFTAR), carId));
    ZupSimpanPrefs::Minta();
}

}  // namespace zup::game
