#pragma once
// The shared buy-confirmation and message popup behind every purchase and
// every error message. One request at a time: a new show replaces the
// actions of an unanswered one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

class PurchasePopup : public Behaviour {
public:
    /// The animated panel.
    Ref<GameObject> contentPanel;
    Ref<Text> titleText;
    Ref<Text> priceText;
    Ref<Image> itemIcon;
    Ref<Button> btnYes;
    Ref<Button> btnNo;
    /// Scroll view of the premium-feature form, holding descriptionText.
    Ref<GameObject> scrollViewContainer;
    Ref<Text> descriptionText;

    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    bool isPremiumFeatureMode = false;
    bool hasBeenInitialized = false;

    void awake() override;

    /// Normal form: the item name and "Rp" price ("ITEM PREMIUM" for a price of 0).
    void Show(const std::string& itemName, int64_t price, std::shared_ptr<Sprite> icon, std::function<void()> confirm,
              std::function<void()> cancel = {});
    /// Premium-feature form: the description in the scroll view instead of name and price.
    void Show(const std::string& itemName, int64_t price, std::shared_ptr<Sprite> icon, const std::string& description,
              std::function<void()> confirm, std::function<void()> cancel = {});
    /// Message form: a title, the message in the price text and only the yes button.
    void ShowMessage(const std::string& title, const std::string& message, std::shared_ptr<Sprite> icon = {});

    /// Runs the confirm action and closes.
    void OnYesClicked();
    /// Runs the cancel action, asks for an interstitial advert and closes.
    void OnNoClicked();
    /// Closes (animated when there is a content panel).
    void ClosePopup();

private:
    // Counts every opening, so an action that opens the popup again (a failed
    // purchase's message) is not closed behind it.
    unsigned dibukaKe_ = 0;
    void InitializeOnce();
    void wireYes();
    void SetupPopup(std::shared_ptr<Sprite> icon, std::function<void()> confirm, std::function<void()> cancel);
    void showIcon(const std::shared_ptr<Sprite>& icon, float scale);
    void animasiMasuk();
    Routine skala(float dari, float ke, float detik, Ease ease, bool sembunyikan);
};

}  // namespace zup::game
