#pragma once
// The yes/no popup before a paid pull: the cost and what the balance will be
// afterwards. It holds at most one pending action; confirm or cancel drops it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Core.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game::Gacha {

class GachaConfirmPopup : public Behaviour {
public:
    Ref<GameObject> panelRoot;
    Ref<Text> titleText, messageText, costText, remainingAfterText;
    Ref<Button> btnConfirm, btnCancel;

    void awake() override;
    void onEnable() override;

    void RegisterListeners();
    void Show(const std::string& title, const std::string& message, int64_t cost, std::function<void()> onConfirm);
    void Close();
    void OnConfirmClicked();
    bool Menunggu() const { return static_cast<bool>(_onConfirm); }

private:
    std::function<void()> _onConfirm;
    EventToken ya_{}, batal_{};
};

}  // namespace zup::game::Gacha
