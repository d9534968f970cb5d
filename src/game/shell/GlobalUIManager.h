#pragma once
// The shared popups of a scene: the message popup titled "PERHATIAN!" and the
// buy confirmation, both shown through one ZupPopupBeli.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/shell/ZupPopupBeli.h"
#include "platform/core/Core.h"

namespace zup::game {

class GlobalUIManager : public Behaviour {
public:
    static constexpr const char* JUDUL_PESAN = "PERHATIAN!";

    /// The scene's popup manager, or none.
    static inline Ref<GlobalUIManager> Instance;
    /// The shared buy popup, or none.
    Ref<ZupPopupBeli> purchasePopup;
    /// Makes the popup when a manager wakes without one; unset builds the shell's own.
    static inline std::function<ZupPopupBeli*(Transform& induk)> BuatPopup;

    void awake() override;
    void onDestroy() override;

    /// Shows the message popup titled "PERHATIAN!"; nothing without a popup.
    void ShowErrorMessage(const std::string& pesan);
    /// Shows the buy confirmation; nothing without a popup.
    void ShowPurchaseConfirmation(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                                  std::function<void()> onConfirm, std::function<void()> onCancel = {});
    /// The same with a description text under the name.
    void ShowPurchaseConfirmation(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                                  const std::string& deskripsi, std::function<void()> onConfirm,
                                  std::function<void()> onCancel = {});
};

}  // namespace zup::game
