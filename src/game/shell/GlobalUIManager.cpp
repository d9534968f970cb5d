/*
 * Routes messages and purchase confirmations to one shared popup. awake() claims Instance and
 * supplies a popup if the scene assigned none, so the Show calls depend on it having run. Both
 * confirmation overloads end in the longer one, which hands the callbacks over to the popup.
 */
#include "game/shell/GlobalUIManager.h"

#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPopupBeliBawaan.h"

namespace zup::game {

void GlobalUIManager::awake() {
    // A manager that fails to claim Instance stops here and builds no popup.
    if (!claimSingleton(Instance, this)) return;
    if (!purchasePopup) {
        purchasePopup = BuatPopup ? BuatPopup(transform()) : static_cast<ZupPopupBeli*>(ZupPopupBeliBawaan::Buat(&transform()));
    }
}

void GlobalUIManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GlobalUIManager::ShowErrorMessage(const std::string& pesan) {
    if (ZupPopupBeli* p = purchasePopup.get()) {
        p->ShowMessage(ZupBahasa::T(JUDUL_PESAN), pesan);
    } else {
        Log::warning("[GlobalUI] tidak ada popup: " + pesan);
    }
}

void GlobalUIManager::ShowPurchaseConfirmation(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                                               std::function<void()> onConfirm, std::function<void()> onCancel) {
    ShowPurchaseConfirmation(namaItem, harga, std::move(ikon), std::string(), std::move(onConfirm), std::move(onCancel));
}

void GlobalUIManager::ShowPurchaseConfirmation(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                                               const std::string& deskripsi, std::function<void()> onConfirm,
                                               std::function<void()> onCancel) {
    // Without a popup neither callback is called, so a caller must not wait for an answer.
    if (ZupPopupBeli* p = purchasePopup.get()) p->Show(namaItem, harga, std::move(ikon), deskripsi, std::move(onConfirm), std::move(onCancel));
}

}  // namespace zup::game
