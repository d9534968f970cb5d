/*
 * Forwards the shell's popup requests to PurchasePopup through `popup`, which is looked up afresh
 * on each call. With no popup, a purchase request runs its cancel action and a message is only
 * logged.
 */
#include "game/economy/PurchasePopupBeli.h"

namespace zup::game {

void PurchasePopupBeli::Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                             const std::string& deskripsi, std::function<void()> onConfirm,
                             std::function<void()> onCancel) {
    PurchasePopup* p = popup.get();
    if (!p) {
        Log::warning("[PurchasePopup] popup tidak ada: " + namaItem);
        if (onCancel) onCancel();  // an unanswerable request counts as declined
        return;
    }
    // An empty description picks the normal name-and-price form, any other text the
    // premium-feature form with the scroll view.
    if (deskripsi.empty()) {
        p->Show(namaItem, harga, std::move(ikon), std::move(onConfirm), std::move(onCancel));
    } else {
        p->Show(namaItem, harga, std::move(ikon), deskripsi, std::move(onConfirm), std::move(onCancel));
    }
    Log::info("[PurchasePopup] dibuka: " + namaItem);
}

void PurchasePopupBeli::ShowMessage(const std::string& judul, const std::string& pesan) {
    PurchasePopup* p = popup.get();
    if (!p) {
        Log::warning("[PurchasePopup] popup tidak ada: " + pesan);
        return;
    }
    p->ShowMessage(judul, pesan);
    Log::info("[PurchasePopup] pesan dibuka: " + judul);
}

// activeInHierarchy also takes parents into account, so a popup under a hidden parent counts as
// closed.
bool PurchasePopupBeli::IsOpen() const {
    const PurchasePopup* p = popup.get();
    return p && p->gameObject().activeInHierarchy();
}

}  // namespace zup::game
