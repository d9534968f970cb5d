/*
 * Shows a price with the balance it would leave, and runs the caller's callback if the player
 * agrees. Show stores the callback, and the two buttons lead to OnConfirmClicked or Close.
 */
#include "game/live/GachaConfirmPopup.h"

#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaWidget.h"
#include "platform/text/NumberFormat.h"

namespace zup::game::Gacha {

using namespace widget;

void GachaConfirmPopup::awake() { tampil(panelRoot, false); }

void GachaConfirmPopup::onEnable() { RegisterListeners(); }

void GachaConfirmPopup::RegisterListeners() {
    Ref<GachaConfirmPopup> diri = this;
    ikat(btnConfirm, ya_, [diri] {
        if (GachaConfirmPopup* p = diri.get()) p->OnConfirmClicked();
    });
    ikat(btnCancel, batal_, [diri] {
        if (GachaConfirmPopup* p = diri.get()) p->Close();
    });
}

void GachaConfirmPopup::Show(const std::string& title, const std::string& message, int64_t cost,
                             std::function<void()> onConfirm) {
    // Replaces an action still pending without running it.
    _onConfirm = std::move(onConfirm);
    tulis(titleText, title);
    tulis(messageText, message);
    tulis(costText, "💰 " + NumberFormat::format(cost, "N0"));
    tulis(remainingAfterText, "Sisa setelah: " + NumberFormat::format(GachaRewardApplier::GetMoneyCompat() - cost, "N0"));
    tampil(panelRoot, true);
    RegisterListeners();
}

void GachaConfirmPopup::Close() {
    _onConfirm = nullptr;
    tampil(panelRoot, false);
}

void GachaConfirmPopup::OnConfirmClicked() {
    // Moved out first because Close clears the member. Running it last lets the action open this
    // popup again without its new callback being wiped; a second click finds nothing to run.
    std::function<void()> aksi = std::move(_onConfirm);
    Close();
    if (aksi) aksi();
}

}  // namespace zup::game::Gacha
