#pragma once
// The luck-token shop panel: the offers of one shop asset in a grid, bought
// with luck tokens and paid through the gacha's reward applier. The gacha
// screen opens it; its own close button hides it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/live/TokenShopData.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game::Gacha::Token {

class TokenShopItemSlot;

class TokenShopUI : public Behaviour {
public:
    std::shared_ptr<TokenShopData> shopData;
    Ref<Text> tokenSaldoText, shopNameText, shopDescText;
    Ref<Transform> itemGridParent;
    /// Makes one slot under the grid (the slot template).
    std::function<TokenShopItemSlot*(Transform& grid, const TokenShopItem& item)> slotTemplate;
    Ref<Button> btnClose;
    Ref<GameObject> confirmPopupRoot;
    Ref<Text> confirmTitleText, confirmMessageText;
    Ref<Button> btnConfirmYes, btnConfirmNo;
    Ref<GameObject> infoPopupRoot;
    Ref<Text> infoTitleText, infoMessageText;
    Ref<Image> infoIconImage;
    Ref<Button> btnInfoClose;
    std::shared_ptr<Sprite> iconError, iconSuccess;

    void onEnable() override;
    void onDisable() override;

    void RefreshUI();
    void RefreshSaldo();
    void BuildItemGrid();
    void OnItemClicked(const std::shared_ptr<TokenShopItem>& item);
    void ShowConfirm(const std::shared_ptr<TokenShopItem>& item);
    void DoPurchase(const std::shared_ptr<TokenShopItem>& item);
    static void ApplyReward(const TokenShopItem& item);
    void ShowError(const std::string& text);
    void ShowSuccess(const std::string& text);
    void ShowInfoPopup(const std::string& title, const std::string& text, const std::shared_ptr<Sprite>& icon, Color titleColor);
    void Close();

    /// The note that says what the player already owns, for the refusal of a second purchase.
    static std::string CatatanMilik(GachaRewardType t);
    /// True when the offer's feature is owned for good, so buying it again would grant nothing.
    static bool SudahPermanen(const TokenShopItem& item);
    const std::vector<Ref<TokenShopItemSlot>>& Slots() const { return _slots; }

private:
    std::vector<Ref<TokenShopItemSlot>> _slots;
    EventToken token_{}, jadwal_{}, tutup_{};
};

}  // namespace zup::game::Gacha::Token
