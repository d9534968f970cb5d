/*
 * Holds the screen's widget references and the state it needs between events, which is little more
 * than the banner, the running pity tween and the listener tokens. Enabling subscribes and draws
 * everything, events then redraw only the parts they affect, and disabling unsubscribes. The click
 * methods check and ask, while the DoPull methods carry the pull out.
 */
#pragma once
// The gacha screen: the banner on show, the coin and luck-token balances, the
// pity bar, the one- and ten-pull buttons with their costs and the free pull's
// countdown. It asks before paying, runs the pull through GachaService and
// hands the result to the reveal; it never moves coins itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/live/GachaBannerData.h"
#include "game/live/GachaService.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/text/TimeSpan.h"

namespace zup {
// Only named here, so code that includes this header does not pull in the widget headers.
class Button;
class Image;
class Slider;
class Text;
class Tween;
}  // namespace zup

namespace zup::game::Gacha {

class GachaConfirmPopup;
class GachaRevealUI;

class GachaUI : public Behaviour {
public:
    // Shared ownership lets a pull keep its banner alive while SwitchBanner replaces it. While
    // null, paid clicks show an error and free ones are ignored.
    std::shared_ptr<GachaBannerData> currentBanner;
    Ref<Image> bannerCoverImage;
    Ref<Text> bannerNameText, bannerDescriptionText;
    Ref<Image> featuredItemIcon;
    Ref<Text> featuredItemNameText;
    Ref<Text> saldoText, tokenSaldoText;
    Ref<Button> btnOpenTokenShop;
    Ref<GameObject> tokenShopPanel;
    Ref<GameObject> pityGroup;
    Ref<Slider> pityProgressBar;
    Ref<Text> pityCountText, pityRemainingText;
    Ref<Button> btnPull1x;
    Ref<Text> costPull1xText;
    Ref<Button> btnPull10x;
    Ref<Text> costPull10xText;
    Ref<Text> discountLabelText;
    Ref<GameObject> freeDailyGroup;
    Ref<Button> btnFreeDaily;
    Ref<Text> freeDailyStatusText;
    // Both are optional: without the popup a paid pull starts unasked, and without the reveal its
    // result only goes to the log.
    Ref<GachaConfirmPopup> confirmPopup;
    Ref<GachaRevealUI> revealUI;
    Ref<GameObject> infoPopupRoot;
    Ref<Text> infoTitleText, infoMessageText;
    Ref<Button> btnInfoClose;

    // Price colour when the balance covers the cost; kMerah is used when it does not.
    static constexpr Color kEmas{1, 0.9f, 0.3f, 1};
    static constexpr Color kMerah{1, 0.3f, 0.3f, 1};

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void RefreshUI();
    void RefreshBannerInfo();
    void RefreshSaldo();
    void RefreshTokenDisplay();
    void RefreshPityDisplay();
    void RefreshPullButtons();
    void RefreshFreeDailyDisplay();
    static std::string FormatCountdown(TimeSpan t);

    void OnPull1xClicked();
    void OnPull10xClicked();
    void OnFreeDailyClicked();
    void DoPullSingle();
    void DoPullMulti();
    void HandleSingleResult(const GachaPullResult& result);
    void HandleMultiResult(const std::vector<GachaPullResult>& results);
    void ShowErr(const std::string& message);
    void ShowSaldoKurangError(int64_t cost, int64_t balance);
    void ShowInfoPopup(const std::string& title, const std::string& message, Color titleColor);
    void SwitchBanner(std::shared_ptr<GachaBannerData> banner);
    void OpenTokenShop();
    void OnMoneyChanged();
    void OnPullCompleted(const GachaBannerData* banner);
    void OnRevealClosed();

    // The price after EkonomiRebase, not the banner's raw figure; 0 without a banner.
    int64_t Cost1() const;
    int64_t Cost10() const;

private:
    void BunuhTweenPity();

    // At most one runs at a time, as a new one is made only after the old one was killed.
    std::shared_ptr<Tween> _pityTween;
    // The first four belong to static events and are removed in onDisable; the last two belong to
    // buttons and are renewed by ikat.
    EventToken uang_{}, tarik_{}, tutup_{}, token_{}, tokoHoki_{}, info_{};
};

}  // namespace zup::game::Gacha
