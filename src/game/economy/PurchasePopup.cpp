/*
 * Drives one popup object in three forms: an item purchase, a feature with a scrolling
 * description, and a plain message. Both Show forms end in SetupPopup, which stores the callbacks
 * and opens the panel; the button handlers run the stored callback and then ClosePopup, which
 * shrinks the panel and deactivates the object. Each opening raises dibukaKe_, which lets a
 * handler notice that its callback has opened the popup again.
 */
#include "game/economy/PurchasePopup.h"

#include "game/economy/EkonomiKait.h"
#include "game/shell/AudioManager.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/ScrollRect.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

void bunyi(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

void aktifkan(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

// For components: switches the object that owns them. A Ref<GameObject> picks the plain overload
// above.
template <class T>
void aktifkan(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject().setActive(on);
}

}  // namespace

void PurchasePopup::awake() { InitializeOnce(); }

void PurchasePopup::wireYes() {
    if (Button* b = btnYes.get()) {
        // Clearing first keeps a repeated wiring from running the handler twice per click.
        b->onClick().removeAllListeners();
        b->onClick().addListener([this] { OnYesClicked(); });
    }
}

// Called from awake() and from each opening method, since an object that starts inactive can be
// opened before its awake() has run.
void PurchasePopup::InitializeOnce() {
    if (hasBeenInitialized) return;
    hasBeenInitialized = true;
    wireYes();
    if (Button* b = btnNo.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([this] { OnNoClicked(); });
    }
}

void PurchasePopup::Show(const std::string& itemName, int64_t price, std::shared_ptr<Sprite> icon,
                         std::function<void()> confirm, std::function<void()> cancel) {
    InitializeOnce();
    isPremiumFeatureMode = false;
    aktifkan(scrollViewContainer, false);
    if (Text* t = titleText.get()) t->setText(itemName);
    // A price of 0 shows a fixed label instead of an amount.
    if (Text* t = priceText.get())
        t->setText(price == 0 ? "ITEM PREMIUM" : formatMoney(price));
    SetupPopup(std::move(icon), std::move(confirm), std::move(cancel));
}

void PurchasePopup::Show(const std::string& itemName, int64_t price, std::shared_ptr<Sprite> icon,
                         const std::string& description, std::function<void()> confirm, std::function<void()> cancel) {
    InitializeOnce();
    isPremiumFeatureMode = true;
    if (GameObject* sv = scrollViewContainer.get()) {
        sv->setActive(true);
        if (Text* d = descriptionText.get()) d->setText(description);
        // 1 is the top of the scroll range; otherwise a new description could open at the position
        // where the last one was left.
        if (auto* scroll = sv->getComponent<ScrollRect>()) scroll->setVerticalNormalizedPosition(1.0f);
    } else {
        Log::error("ScrollViewContainer belum di-assign!");
    }
    // This form shows the description instead of title and price; ClosePopup turns both on again.
    aktifkan(titleText, false);
    aktifkan(priceText, false);
    (void)itemName;
    (void)price;
    SetupPopup(std::move(icon), std::move(confirm), std::move(cancel));
}

void PurchasePopup::SetupPopup(std::shared_ptr<Sprite> icon, std::function<void()> confirm,
                               std::function<void()> cancel) {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    ++dibukaKe_;
    // Both callbacks are replaced together, so one from an earlier opening cannot fire for this
    // one.
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    showIcon(icon, isPremiumFeatureMode ? 1.3f : 1.0f);
    // ShowMessage hides this button, so a confirmation has to bring it back.
    aktifkan(btnNo, true);
    bunyi(AudioID::UI_Popup);
    animasiMasuk();
}

void PurchasePopup::ShowMessage(const std::string& title, const std::string& message, std::shared_ptr<Sprite> icon) {
    InitializeOnce();
    // Shown even after an earlier close hid the popup's own object.
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    // Counts as an opening, so a confirm callback that ends by showing a message does not get that
    // message closed by OnYesClicked.
    ++dibukaKe_;
    isPremiumFeatureMode = false;
    aktifkan(scrollViewContainer, false);
    aktifkan(titleText, true);
    aktifkan(priceText, true);
    if (Text* t = titleText.get()) t->setText(title);
    if (Text* t = priceText.get()) t->setText(message);
    bunyi(AudioID::Buy_Fail);
    showIcon(icon, 1.0f);
    aktifkan(btnYes, true);
    aktifkan(btnNo, false);
    if (Button* b = btnYes.get()) {
        // For a message the button just closes, without running onConfirm; its listener then
        // restores the No button and the normal wiring removed here.
        b->onClick().removeAllListeners();
        b->onClick().addListener([this] {
            ClosePopup();
            aktifkan(btnNo, true);
            wireYes();
        });
    }
    animasiMasuk();
}

void PurchasePopup::showIcon(const std::shared_ptr<Sprite>& icon, float scale) {
    Image* img = itemIcon.get();
    if (!img) return;
    // Without an icon the image is hidden, so the sprite of an earlier item does not show.
    img->gameObject().setActive(static_cast<bool>(icon));
    if (icon) img->setSprite(icon);
    img->transform().setLocalScale(Vector3(scale, scale, scale));
}

void PurchasePopup::OnYesClicked() {
    // If the number is 4 here and the callback opens a message, dibukaKe_ becomes 5, the
    // comparison fails and the message stays open.
    const unsigned dibuka = dibukaKe_;
    // Runs a copy, because the callback may call Show, which overwrites onConfirm while it is
    // still executing.
    if (auto f = onConfirm) f();
    if (dibuka == dibukaKe_) ClosePopup();
}

void PurchasePopup::OnNoClicked() {
    const unsigned dibuka = dibukaKe_;
    if (auto f = onCancel) f();
    // Refusing also runs the iklanInstan hook when one is set, after the cancel callback and
    // before the popup closes.
    if (auto& iklan = EkonomiKait::kait().iklanInstan) iklan();
    if (dibuka == dibukaKe_) ClosePopup();
}

void PurchasePopup::ClosePopup() {
    isPremiumFeatureMode = false;
    aktifkan(titleText, true);
    aktifkan(priceText, true);
    if (Image* img = itemIcon.get()) img->transform().setLocalScale(Vector3(1, 1, 1));
    // Without a panel there is nothing to animate, so the object is switched off at once.
    if (!contentPanel) {
        gameObject().setActive(false);
        return;
    }
    stopAllRoutines();
    startRoutine(skala(1.0f, 0.0f, 0.2f, Ease::InBack, true));
}

void PurchasePopup::animasiMasuk() {
    GameObject* panel = contentPanel.get();
    if (!panel) return;
    panel->setActive(true);
    // Also stops a closing animation still under way, which would otherwise hide the newly opened
    // popup when it ends.
    stopAllRoutines();
    panel->transform().setLocalScale(Vector3(0, 0, 0));
    startRoutine(skala(0.0f, 1.0f, 0.3f, Ease::OutBack, false));
}

Routine PurchasePopup::skala(float dari, float ke, float detik, Ease ease, bool sembunyikan) {
    float t = 0;
    // Real time: the popup also animates while the game is paused.
    while (t < detik) {
        // Fetched anew each frame, because the panel can be destroyed while the routine waits.
        if (GameObject* p = contentPanel.get()) {
            // Closing runs from 1 to 0: an eased value of 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
            const float s = dari + (ke - dari) * evaluateEase(ease, t / detik);
            p->transform().setLocalScale(Vector3(s, s, s));
        }
        co_await nextFrame();
        t += Time::unscaledDeltaTime();
    }
    // The loop leaves once t reaches detik without drawing that state, so the exact end scale is
    // set here.
    if (GameObject* p = contentPanel.get()) {
        p->transform().setLocalScale(Vector3(ke, ke, ke));
        if (sembunyikan) p->setActive(false);
    }
    // Last step, after the panel is done, because deactivating the object earlier would cut the
    // animation short.
    if (sembunyikan) gameObject().setActive(false);
}

}  // namespace zup::game
