#pragma once
// The shared popups of a scene: the message popup titled "PERHATIAN!" and the
// buy confirmation, both hosted by one PurchasePopup built in code. Exactly
// one of a confirmation's two actions runs per request: confirm on BELI,
// cancel on BATAL, and cancel when a newer request replaces an unanswered one
// or the popup goes away unanswered. The popup charges nothing itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace zup {
class Sprite;
class Text;
class Image;
}  // namespace zup

namespace zup::game {

class PurchasePopup : public Behaviour {
public:
    static constexpr const char* JUDUL_PESAN = "PERHATIAN!";

    /// Builds the popup (hidden) under a new overlay canvas; returns it.
    static PurchasePopup* Buat(Transform* induk = nullptr);

    /// The buy form: name, "Rp " price, optional icon and description, BELI and BATAL.
    void Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon, const std::string& deskripsi,
              std::function<void()> onConfirm, std::function<void()> onCancel);
    /// The message form: a title, a text (rich text allowed) and OK.
    void ShowMessage(const std::string& judul, const std::string& pesan);
    /// The player's answers (the buttons call them).
    void Konfirmasi();
    void Batal();
    bool IsOpen() const;

    /// @name Parts, for tests and styling
    ///@{
    Ref<Text> teksJudul, teksPesan, teksHarga;
    Ref<Image> gambarIkon;
    Ref<GameObject> panel, tombolBeli, tombolBatal, tombolOke;
    ///@}

    void onDestroy() override;

private:
    void batalkanYangMenunggu();
    void tutup();
    std::function<void()> onConfirm_, onCancel_;
};

class GlobalUIManager : public Behaviour {
public:
    /// The scene's popup manager, or none.
    static inline Ref<GlobalUIManager> Instance;
    /// The shared buy popup, or none.
    Ref<PurchasePopup> purchasePopup;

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
