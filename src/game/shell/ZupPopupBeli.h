#pragma once
// What GlobalUIManager shows its popups through. The shell brings a plain
// built-in one (ZupPopupBeliBawaan); the shop's own buy popup plugs in by
// deriving from this class and being set as GlobalUIManager::purchasePopup
// (or made by GlobalUIManager::BuatPopup).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace zup {
class Sprite;
}

namespace zup::game {

class ZupPopupBeli : public Behaviour {
public:
    /// The buy form: exactly one of the two actions runs once the request is answered,
    /// replaced by a newer request, or the popup goes away unanswered.
    virtual void Show(const std::string& namaItem, std::int64_t harga, std::shared_ptr<Sprite> ikon,
                      const std::string& deskripsi, std::function<void()> onConfirm, std::function<void()> onCancel) = 0;
    /// The message form: a title, a text (rich text allowed) and one button.
    virtual void ShowMessage(const std::string& judul, const std::string& pesan) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace zup::game
