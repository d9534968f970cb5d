#pragma once
// The shell's own buy and message popup, built in code on an overlay canvas:
// a title, a message, an icon, the "Rp " price and BELI / BATAL (buy form) or
// OK (message form). It charges nothing itself.

#include "game/shell/ZupPopupBeli.h"

namespace zup {
class Text;
class Image;
}  // namespace zup

namespace zup::game {

class ZupPopupBeliBawaan : public ZupPopupBeli {
public:
    /// Builds the popup (hidden) under a new overlay canvas; returns it.
    static ZupPopupBeliBawaan* Buat(Transform* induk = nullptr);

    /// The buy form: name, "Rp " price, optional icon and description, BELI and BATAL.
    void Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon, const std::string& deskripsi,
              std::function<void()> onConfirm, std::function<void()> onCancel) override;
    /// The message form: a title, a text (rich text allowed) and OK.
    void ShowMessage(const std::string& judul, const std::string& pesan) override;
    /// The player's answers (the buttons call them).
    void Konfirmasi();
    void Batal();
    bool IsOpen() const override;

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

}  // namespace zup::game
