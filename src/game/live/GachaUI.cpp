/*
 * Turns taps on the gacha screen into pulls and keeps the shown numbers in step with the services.
 * A paid tap checks banner, service and balance, asks through the confirm popup if there is one,
 * and then runs the pull in a DoPull method. A Handle method opens the reveal with the results or
 * reports the failure. The service raises its completion event before the pull returns, so pity,
 * balance and buttons are already refreshed when the reveal opens. Balance, pity count and
 * cool-down are not cached here; they are read again for each refresh.
 */
#include "game/live/GachaUI.h"

#include <cmath>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/live/GachaConfirmPopup.h"
#include "game/live/GachaRevealUI.h"
#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaWidget.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace zup::game::Gacha {

using namespace widget;

namespace {

std::string n0(int64_t v) { return NumberFormat::format(v, "N0"); }

// A service that is already marked for destruction counts as missing, so callers need only one
// null test before a pull or a pity read.
GachaService* layanan() {
    GachaService* s = GachaService::Instance.get();
    return s && !s->isDestroyPending() ? s : nullptr;
}

// Failures of a pull itself go here, to the shared message; the checks made before a pull use
// ShowErr and the screen's own popup. Without a GlobalUIManager the text still reaches the log.
void pesanBersama(const std::string& pesan) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(pesan);
    else Log::warning("[GACHA-UI] " + pesan);
}

}  // namespace

int64_t GachaUI::Cost1() const { return currentBanner ? EkonomiRebase::BiayaGacha(currentBanner->costPerPull) : 0; }
int64_t GachaUI::Cost10() const { return currentBanner ? EkonomiRebase::BiayaGacha(currentBanner->costPer10Pull) : 0; }

// Subscribes to the four static events and then refreshes everything, because changes made while
// the screen was disabled were not heard. Each listener holds a Ref and looks the screen up again
// when called, so an event that arrives after its destruction does nothing.
void GachaUI::onEnable() {
    Ref<GachaUI> diri = this;
    uang_ = EconomyManager::OnMoneyChanged.add([diri] {
        if (GachaUI* u = diri.get()) u->OnMoneyChanged();
    });
    tarik_ = GachaService::OnPullCompleted.add([diri](const GachaBannerData* b) {
        if (GachaUI* u = diri.get()) u->OnPullCompleted(b);
    });
    tutup_ = GachaRevealUI::OnRevealClosed.add([diri] {
        if (GachaUI* u = diri.get()) u->OnRevealClosed();
    });
    token_ = TokenManager::OnTokenChanged.add([diri] {
        if (GachaUI* u = diri.get()) u->RefreshTokenDisplay();
    });
    ikat(btnOpenTokenShop, tokoHoki_, [diri] {
        if (GachaUI* u = diri.get()) u->OpenTokenShop();
    });
    RefreshUI();
}

// Must mirror the event subscriptions of onEnable: one left behind would run twice after the next
// enable. The token shop button needs no line here, since ikat replaces its old listener.
void GachaUI::onDisable() {
    EconomyManager::OnMoneyChanged.remove(uang_);
    GachaService::OnPullCompleted.remove(tarik_);
    GachaRevealUI::OnRevealClosed.remove(tutup_);
    TokenManager::OnTokenChanged.remove(token_);
}

void GachaUI::onDestroy() { BunuhTweenPity(); }

// Can be called with no tween running. The pointer is dropped after the kill, so a later call does
// not touch a finished tween.
void GachaUI::BunuhTweenPity() {
    if (_pityTween) _pityTween->kill();
    _pityTween.reset();
}

// Rewrites the countdown every frame while the free pull is cooling down. The ready text and the
// button state are left to RefreshFreeDailyDisplay.
void GachaUI::update() {
    if (!currentBanner || !currentBanner->enableFreeDailyPull || !freeDailyStatusText || !layanan()) return;
    if (GachaService::IsFreeDailyAvailable(currentBanner.get())) return;
    tulis(freeDailyStatusText, FormatCountdown(GachaService::GetTimeUntilNextFreeDaily(currentBanner.get())));
}

void GachaUI::RefreshUI() {
    if (!currentBanner) {
        Log::warning("[GACHA-UI] currentBanner null!");
        return;
    }
    RefreshBannerInfo();
    RefreshSaldo();
    RefreshTokenDisplay();
    RefreshPityDisplay();
    RefreshPullButtons();
    RefreshFreeDailyDisplay();
}

// Needs a banner: unlike the pity and free pull refreshes it does not test for null, and RefreshUI
// does so before calling it. A banner without a cover or featured icon leaves the current sprite
// in place.
void GachaUI::RefreshBannerInfo() {
    const GachaBannerData& b = *currentBanner;
    if (Image* i = bannerCoverImage.get(); i && b.bannerCover) i->setSprite(b.bannerCover);
    tulis(bannerNameText, b.bannerName);
    tulis(bannerDescriptionText, b.description);
    if (Image* i = featuredItemIcon.get(); i && b.featuredItemIcon) i->setSprite(b.featuredItemIcon);
    tulis(featuredItemNameText, b.featuredItemName);
}

void GachaUI::RefreshSaldo() { tulis(saldoText, n0(GachaRewardApplier::GetMoneyCompat())); }

void GachaUI::RefreshTokenDisplay() {
    // Without a TokenManager the wallet is not asked and the balance reads 0.
    const int64_t token = TokenManager::Instance ? ZupWallet::GetDiamond() : 0;
    tulis(tokenSaldoText, "🎫 " + n0(token) + " Token");
}

void GachaUI::RefreshPityDisplay() {
    if (!currentBanner) return;
    const GachaBannerData& b = *currentBanner;
    // The group is shown or hidden before the service test, so a banner without pity hides its bar
    // even while no service exists.
    tampil(pityGroup, b.enablePity);
    if (!b.enablePity || !layanan()) return;
    const int32_t count = GachaService::GetPityCount(&b);
    const int32_t ambang = b.pityThreshold;
    Log::info("[GACHA-UI] RefreshPityDisplay: read pity=" + std::to_string(count) + "/" + std::to_string(ambang) +
              " from key='" + b.PityKey() + "'");
    if (Slider* s = pityProgressBar.get()) {
        // The slider runs from pull count to threshold in whole pulls, so the count is used as its
        // value without turning it into a fraction.
        s->setMaxValue(float(ambang));
        // Stopped before either branch below: an older tween still running would overwrite the new
        // value on its next step.
        BunuhTweenPity();
        // A bar already within 0.01 of the count is set at once; otherwise it glides there in half
        // a second from wherever the stopped tween left it.
        if (std::fabs(s->value() - float(count)) <= 0.01f) {
            s->setValue(float(count));
        } else {
            Ref<Slider> ref = s;
            _pityTween = TweenEngine::shared().toFloat(
                s, [ref] { return ref ? ref->value() : 0.0f; },
                [ref](float v) {
                    if (Slider* p = ref.get()) p->setValue(v);
                },
                float(count), 0.5f);
            // Unscaled time keeps the bar moving while the game's time scale is slowed or zero.
            if (_pityTween) _pityTween->setEase(Ease::OutCubic).setTimeMode(TweenTime::Unscaled);
        }
    }
    tulis(pityCountText, std::to_string(count) + "/" + std::to_string(ambang));
    // With a threshold of 50, a count of 37 leaves 13 pulls in the text, and a count of 50 leaves
    // 0, which switches to the jackpot line. A count past the threshold gives a negative rest and
    // takes the same branch.
    const int32_t sisa = ambang - count;
    if (sisa < 1) tulis(pityRemainingText, "🎯 PUTARAN INI PASTI JACKPOT!");
    else tulis(pityRemainingText, std::to_string(sisa) + " putar lagi pasti dapat <b>" + NamaRarity(b.guaranteedRarity) + "</b>");
}

// Also runs from OnMoneyChanged with no banner set; both costs are then 0 and the discount label
// stays hidden.
void GachaUI::RefreshPullButtons() {
    const int64_t saldo = GachaRewardApplier::GetMoneyCompat();
    const int64_t c1 = Cost1(), c10 = Cost10();
    // Both buttons stay clickable when the balance is too low: only the price turns red, and the
    // click handler then explains how much is missing.
    if (Button* b = btnPull1x.get()) b->setInteractable(true);
    if (Button* b = btnPull10x.get()) b->setInteractable(true);
    tulis(costPull1xText, n0(c1), saldo >= c1 ? kEmas : kMerah);
    tulis(costPull10xText, n0(c10), saldo >= c10 ? kEmas : kMerah);
    // Ten single pulls against one ten-pull, both after the rebase: at 1,000 and 9,000 coins the
    // label shows a saving of 1,000. Equal or dearer ten-pulls give less than 1 and hide it.
    const int64_t hemat = 10 * c1 - c10;
    if (hemat < 1) {
        tampil(discountLabelText, false);
    } else {
        tulis(discountLabelText, "Hemat " + n0(hemat) + "!");
        tampil(discountLabelText, true);
    }
}

void GachaUI::RefreshFreeDailyDisplay() {
    if (!currentBanner) return;
    const GachaBannerData& b = *currentBanner;
    tampil(freeDailyGroup, b.enableFreeDailyPull);
    if (!b.enableFreeDailyPull || !layanan()) return;
    const bool ada = GachaService::IsFreeDailyAvailable(&b);
    if (Button* btn = btnFreeDaily.get()) btn->setInteractable(ada);
    tulis(freeDailyStatusText, ada ? std::string("TERSEDIA!") : FormatCountdown(GachaService::GetTimeUntilNextFreeDaily(&b)));
}

// Shows the two largest units, where "d" marks seconds: 90 minutes gives "1j 30m lagi" and 309
// seconds gives "5m 9d lagi". Hours come from the total, so 25 hours stay "25j" and do not wrap
// into a day.
std::string GachaUI::FormatCountdown(TimeSpan t) {
    if (t.totalHours() >= 1)
        return std::to_string(int64_t(std::trunc(t.totalHours()))) + "j " + std::to_string(t.minutes()) + "m lagi";
    if (t.totalMinutes() >= 1)
        return std::to_string(int64_t(std::trunc(t.totalMinutes()))) + "m " + std::to_string(t.seconds()) + "d lagi";
    return std::to_string(t.seconds()) + "d lagi";
}

// The checks run from banner to service to balance, and the first that fails ends the click with
// its own message. Without a confirm popup the pull starts at once.
void GachaUI::OnPull1xClicked() {
    if (!currentBanner) return ShowErr("Banner belum di-set di GachaUI!");
    if (!layanan()) return ShowErr("Gacha Service belum siap.\nReload scene?");
    const int64_t saldo = GachaRewardApplier::GetMoneyCompat(), biaya = Cost1();
    if (saldo < biaya) return ShowSaldoKurangError(biaya, saldo);
    GachaConfirmPopup* p = confirmPopup.get();
    if (!p) return DoPullSingle();
    Ref<GachaUI> diri = this;
    // The answer may come much later, so the callback looks the screen up again and DoPullSingle
    // tests banner and service anew.
    p->Show("Putar 1x?", "Banner: <b>" + currentBanner->bannerName + "</b>", biaya, [diri] {
        if (GachaUI* u = diri.get()) u->DoPullSingle();
    });
}

void GachaUI::OnPull10xClicked() {
    if (!currentBanner) return ShowErr("Banner belum di-set di GachaUI!");
    if (!layanan()) return ShowErr("Gacha Service belum siap.\nReload scene?");
    const int64_t saldo = GachaRewardApplier::GetMoneyCompat(), biaya = Cost10();
    if (saldo < biaya) return ShowSaldoKurangError(biaya, saldo);
    GachaConfirmPopup* p = confirmPopup.get();
    if (!p) return DoPullMulti();
    Ref<GachaUI> diri = this;
    p->Show("Putar 10x?", "Banner: <b>" + currentBanner->bannerName + "</b>", biaya, [diri] {
        if (GachaUI* u = diri.get()) u->DoPullMulti();
    });
}

void GachaUI::OnFreeDailyClicked() {
    GachaService* s = layanan();
    if (!currentBanner || !s) return;
    // The banner is held across the pull: a refresh it triggers may switch the screen's banner.
    std::shared_ptr<GachaBannerData> banner = currentBanner;
    HandleSingleResult(s->TryPullFreeDaily(banner.get()));
}

void GachaUI::DoPullSingle() {
    GachaService* s = layanan();
    if (!currentBanner || !s) return;
    std::shared_ptr<GachaBannerData> banner = currentBanner;
    // Read before the pull, because the pull changes the balance and the refresh it triggers may
    // change the banner that Cost1 looks at.
    const int64_t sebelum = GachaRewardApplier::GetMoneyCompat(), biaya = Cost1();
    GachaPullResult hasil = s->TryPullSingle(banner.get());
    // The reveal gets the old balance and the price before it is asked to show the result, so it
    // has both when it opens.
    if (GachaRevealUI* r = revealUI.get()) r->SetPullContext(sebelum, biaya);
    HandleSingleResult(hasil);
}

void GachaUI::DoPullMulti() {
    GachaService* s = layanan();
    if (!currentBanner || !s) return;
    std::shared_ptr<GachaBannerData> banner = currentBanner;
    const int64_t sebelum = GachaRewardApplier::GetMoneyCompat(), biaya = Cost10();
    // The count must stay exactly 10 to match Cost10: the service uses the ten-pull price for that
    // number only.
    std::vector<GachaPullResult> hasil = s->TryPullMulti(banner.get(), 10);
    if (GachaRevealUI* r = revealUI.get()) r->SetPullContext(sebelum, biaya);
    HandleMultiResult(hasil);
}

void GachaUI::HandleSingleResult(const GachaPullResult& result) {
    // A failed pull never opens the reveal. Without a reveal a won pull is only logged, as the
    // service has paid it by then.
    if (!result.success) return pesanBersama(result.errorMessage);
    if (GachaRevealUI* r = revealUI.get()) return r->ShowSinglePull(result);
    if (result.entry)
        Log::info("[GACHA-UI] Hasil: " + result.entry->displayName + " (" + NamaRarity(result.entry->rarity) + ")");
}

void GachaUI::HandleMultiResult(const std::vector<GachaPullResult>& results) {
    if (results.empty()) return;
    // The first result speaks for the whole list, since a refused multi-pull returns a single
    // failed entry.
    if (!results.front().success) return pesanBersama(results.front().errorMessage);
    if (GachaRevealUI* r = revealUI.get()) return r->ShowMultiPull(results);
    Log::info("[GACHA-UI] Hasil multi: " + std::to_string(results.size()) + " item");
}

void GachaUI::ShowErr(const std::string& message) {
    ShowInfoPopup("⚠️ GAGAL", message, {0.85f, 0.3f, 0.3f, 1});
    Log::warning("[GACHA-UI] " + message);
}

// Callers come here only when the balance is below the cost, so the difference is positive: a cost
// of 5,000 against 3,200 shows 1,800 missing.
void GachaUI::ShowSaldoKurangError(int64_t cost, int64_t balance) {
    ShowErr("Saldo coin lu kurang buat putar gacha!\n\n"
            "💰 Butuh:  <color=#FFD93D>" + n0(cost) + "</color>\n"
            "💰 Punya:  <color=#9DA3AE>" + n0(balance) + "</color>\n"
            "💰 Kurang: <color=#FF6B6B>" + n0(cost - balance) + "</color>\n\n");
}

// Without a popup root the message goes to the shared error display and the title and its colour
// are dropped.
void GachaUI::ShowInfoPopup(const std::string& title, const std::string& message, Color titleColor) {
    GameObject* root = infoPopupRoot.get();
    if (!root) {
        if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(message);
        return;
    }
    tulis(infoTitleText, title, titleColor);
    tulis(infoMessageText, message);
    Ref<GameObject> ref = root;
    // Bound on each showing; ikat removes the previous listener through info_, so one tap closes
    // the popup once.
    ikat(btnInfoClose, info_, [ref] {
        if (GameObject* r = ref.get()) r->setActive(false);
    });
    root->setActive(true);
}

void GachaUI::SwitchBanner(std::shared_ptr<GachaBannerData> banner) {
    if (!banner) {
        Log::warning("[GACHA-UI] SwitchBanner null!");
        return;
    }
    currentBanner = std::move(banner);
    RefreshUI();
    // Logged from currentBanner, because the parameter was moved from above and is empty by now.
    Log::info("[GACHA-UI] Switched to banner: " + currentBanner->bannerName);
}

void GachaUI::OpenTokenShop() { tampil(tokenShopPanel, true); }

void GachaUI::OnMoneyChanged() {
    RefreshSaldo();
    RefreshPullButtons();
}

void GachaUI::OnPullCompleted(const GachaBannerData* banner) {
    // Compares the object itself, not its id, so a pull on a banner other than the one on show
    // changes nothing here.
    if (!banner || banner != currentBanner.get()) return;
    RefreshSaldo();
    RefreshPityDisplay();
    RefreshPullButtons();
    RefreshFreeDailyDisplay();
    if (EconomyManager* e = EconomyManager::Instance.get()) e->UpdateUI(e->GetMoney());
}

void GachaUI::OnRevealClosed() { RefreshUI(); }

}  // namespace zup::game::Gacha
