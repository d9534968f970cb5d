#pragma once
// The shell's shared popups shown through the economy's buy popup: every
// purchase confirmation and every error message of a scene opens PurchasePopup.

#include "game/economy/PurchasePopup.h"
#include "game/shell/ZupPopupBeli.h"

namespace zup::game {

class PurchasePopupBeli : public ZupPopupBeli {
public:
    Ref<PurchasePopup> popup;

    void Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon, const std::string& deskripsi,
              std::function<void()> onConfirm, std::function<void()> onCancel) override;
    void ShowMessage(const std::string& judul, const std::string& pesan) override;
    bool IsOpen() const override;
};

}  // namespace zup::game
