/*
 * Runs the shop panel from the grid of offers to the finished purchase. Enabling the panel
 * subscribes to balance and schedule events and builds the grid; a slot's click then goes through
 * OnItemClicked, which refuses ended, owned or unaffordable offers, to ShowConfirm and on to
 * DoPurchase. That step spends the tokens, applies the reward, records one-time offers, reports
 * the result and rebuilds the grid. Refusals and successes share one info popup, whose buttons are
 * wired afresh whenever it opens.
 */
#include "game/live/TokenShopUI.h"

#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/live/GachaBannerData.h"
#include "game/live/GachaEngine.h"
#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaSchedule.h"
#include "game/live/GachaWidget.h"
#include "game/live/TokenShopItemSlot.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"

namespace zup::game::Gacha::Token {

using namespace widget;

namespace {

std::string n0(int64_t v) { return NumberFormat::format(v, "N0"); }

// The token balance is the wallet's diamond count, and it reads as 0 while there is no
// TokenManager.
int32_t saldoToken() { return TokenManager::Instance ? ZupWallet::GetDiamond() : 0; }

}  // namespace

void TokenShopUI::onEnable() {
    Ref<TokenShopUI> diri = this;
    token_ = TokenManager::OnTokenChanged.add([diri] {
        if (TokenShopUI* u = diri.get()) u->RefreshSaldo();
    });
    jadwal_ = GachaSchedule::OnScheduleUpdated.add([diri] {
        // A schedule change can move end dates, so the slots are set up again, but only while the
        // panel is visible. A hidden one is rebuilt by onEnable.
        if (TokenShopUI* u = diri.get(); u && u->gameObject().activeInHierarchy()) u->BuildItemGrid();
    });
    RefreshUI();
    ikat(btnClose, tutup_, [diri] {
        if (TokenShopUI* u = diri.get()) u->Close();
    });
}

void TokenShopUI::onDisable() {
    // Pairs with the subscriptions in onEnable; without the removal, reopening the panel would
    // leave two handlers for the same event.
    TokenManager::OnTokenChanged.remove(token_);
    GachaSchedule::OnScheduleUpdated.remove(jadwal_);
}

// shopData has to be assigned before the panel is enabled, or this has to be called again
// afterwards; without it the texts and grid stay as they are.
void TokenShopUI::RefreshUI() {
    if (!shopData) {
        Log::warning("[TOKEN-SHOP] shopData null!");
        return;
    }
    tulis(shopNameText, shopData->shopName);
    tulis(shopDescText, shopData->description);
    RefreshSaldo();
    BuildItemGrid();
}

void TokenShopUI::RefreshSaldo() { tulis(tokenSaldoText, "🎫 " + n0(saldoToken()) + " Token"); }

void TokenShopUI::BuildItemGrid() {
    Transform* grid = itemGridParent.get();
    if (!grid || !slotTemplate || !shopData) return;
    while (grid->childCount() > 0) {
        Transform* anak = grid->getChild(grid->childCount() - 1);
        // Off the grid at once: a path lookup this frame finds the new slot, not the old one.
        anak->gameObject().setActive(false);
        // The detach lowers childCount, and the loop depends on that to end.
        anak->setParent(nullptr);
        destroy(&anak->gameObject());
    }
    _slots.clear();
    Ref<TokenShopUI> diri = this;
    for (const auto& item : shopData->items) {
        // Empty slots and offers whose target TargetAda does not find are left out, so _slots can
        // be shorter than the shop's item list and the indexes need not match.
        if (!item || !GachaEngine::TargetAda(item->rewardType, item->targetID, item->motorID)) continue;
        TokenShopItemSlot* slot = slotTemplate(*grid, *item);
        if (!slot) continue;
        slot->gameObject().setActive(true);
        slot->Setup(item, [diri](const std::shared_ptr<TokenShopItem>& it) {
            if (TokenShopUI* u = diri.get()) u->OnItemClicked(it);
        });
        _slots.push_back(slot);
    }
}

std::string TokenShopUI::CatatanMilik(GachaRewardType t) {
    switch (t) {
        case GachaRewardType::PremiumPart:
        case GachaRewardType::PremiumAvatar: return "📦 Item ini sudah ada di inventory lu.";
        case GachaRewardType::MotorUnlock: return "🏍️ Motor ini sudah unlock di garage lu.";
        case GachaRewardType::RemoveAds: return "🚫 Remove Ads sudah aktif.";
        case GachaRewardType::FiturPremium: return "⭐ Fitur Premium sudah aktif.";
        case GachaRewardType::Premium2: return "🏍️ Premium SwingArm sudah aktif.";
        case GachaRewardType::Premium3: return "🔥 Premium Knalpot Custom sudah aktif.";
        case GachaRewardType::Premium4: return "🧸 Premium 4 (Box Filter + Action Figure) sudah aktif.";
        // Types without a note give an empty string, which leaves the refusal with just its
        // general text.
        default: return "";
    }
}

// Unlike HasPurchased, this ignores oneTimePurchase. The keys must stay the same as the ones
// HasPurchased reads for these five types.
bool TokenShopUI::SudahPermanen(const TokenShopItem& item) {
    const char* kunci = nullptr;
    switch (item.rewardType) {
        case GachaRewardType::RemoveAds: kunci = "REMOVE_ADS"; break;
        case GachaRewardType::FiturPremium: kunci = "OWNED_fiturpremium"; break;
        case GachaRewardType::Premium2: kunci = "OWNED_premium2"; break;
        case GachaRewardType::Premium3: kunci = "OWNED_premium3"; break;
        case GachaRewardType::Premium4: kunci = "OWNED_premium4"; break;
        default: return false;
    }
    return PreferenceStore::shared().getInt(kunci, 0) == 1;
}

void TokenShopUI::OnItemClicked(const std::shared_ptr<TokenShopItem>& item) {
    if (!item || !TokenManager::Instance) return;
    const TokenShopItem& it = *item;
    // Expiry is asked of the offer again on click, because the slot refreshes its own state only
    // about once a second.
    if (it.IsExpired())
        return ShowError("<b>" + it.displayName + "</b> udah ga tersedia di Toko Hoki.\n⏰ Waktu event sudah habis.");
    // A feature owned for good would take the tokens and grant nothing, whatever the offer's one-time flag says.
    if ((it.oneTimePurchase && TokenManager::HasPurchased(&it)) || SudahPermanen(it))
        return ShowError("<b>" + it.displayName + "</b> udah lu miliki!\n" + CatatanMilik(it.rewardType) +
                         "\n\nGa bisa beli 2x — pilih item lain.");
    const int32_t saldo = saldoToken();
    // The shortfall is computed in 64 bits: a price of 100 with a balance of 40 shows 60 missing.
    if (saldo < it.tokenCost)
        return ShowError("Token lu kurang buat beli <b>" + it.displayName + "</b>\n\n" +
                         "🎫 Harga:  <color=#FFD93D>" + n0(it.tokenCost) + "</color>\n" +
                         "🎫 Punya:  <color=#9DA3AE>" + n0(saldo) + "</color>\n" +
                         "🎫 Kurang: <color=#FF6B6B>" + n0(int64_t(it.tokenCost) - saldo) + "</color>\n\n" +
                         "💡 Main gacha lagi atau selesaiin daily mission buat dapet token!");
    ShowConfirm(item);
}

void TokenShopUI::ShowConfirm(const std::shared_ptr<TokenShopItem>& item) {
    GameObject* popup = confirmPopupRoot.get();
    // A panel without a confirm popup buys straight away.
    if (!popup) return DoPurchase(item);
    tulis(confirmTitleText, "Beli " + EkonomiRebase::NamaTokoHoki(item->displayName, item->coinAmount) + "?");
    tulis(confirmMessageText, "🎫 Harga: " + n0(item->tokenCost) + " token");
    Ref<TokenShopUI> diri = this;
    Ref<GameObject> ref = popup;
    if (Button* b = btnConfirmYes.get()) {
        // Old listeners must go first, or confirming this offer would also buy those from earlier
        // openings that were cancelled.
        b->onClick().removeAllListeners();
        // The listener holds the offer by shared_ptr, so it stays valid even if a schedule update
        // rebuilds the grid while the popup is open.
        b->onClick().addListener([diri, ref, item] {
            // The confirm popup closes before the purchase, so the result popup does not open
            // beneath it.
            if (GameObject* p = ref.get()) p->setActive(false);
            if (TokenShopUI* u = diri.get()) u->DoPurchase(item);
        });
    }
    if (Button* b = btnConfirmNo.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([ref] {
            if (GameObject* p = ref.get()) p->setActive(false);
        });
    }
    popup->setActive(true);
}

void TokenShopUI::DoPurchase(const std::shared_ptr<TokenShopItem>& item) {
    TokenManager* tm = TokenManager::Instance.get();
    if (!item || !tm) return;
    // The balance seen in OnItemClicked may have changed while the popup was open, so this call
    // decides. Nothing is granted when it fails.
    if (!tm->TrySpendTokens(item->tokenCost)) return ShowError("Gagal potong token");
    ApplyReward(*item);
    if (item->oneTimePurchase) TokenManager::MarkAsPurchased(item.get());
    ShowSuccess("<b>" + EkonomiRebase::NamaTokoHoki(item->displayName, item->coinAmount) + "</b> berhasil dibeli!\n\n" +
                "🎫 Sisa token lu: <color=#FFD93D>" + n0(saldoToken()) + "</color>");
    // The rebuild comes after the bought flag is set, so Setup can see it. It also destroys the
    // old slots, and without a confirm popup the running click came from one of them, so nothing
    // may touch that slot afterwards.
    BuildItemGrid();
}

// Dresses the offer up as a gacha reward entry so that the gacha's own applier can pay it out.
void TokenShopUI::ApplyReward(const TokenShopItem& item) {
    GachaRewardEntry e;
    e.entryID = item.itemID;
    e.displayName = item.displayName;
    e.type = item.rewardType;
    e.targetID = item.targetID;
    e.motorID = item.motorID;
    // The offer stores old-scale coins; they are converted here, and koinSkalaBaru is set together
    // with the converted amount.
    e.coinAmount = EkonomiRebase::KoinTokoHoki(item.coinAmount);
    e.koinSkalaBaru = true;
    e.rarity = GachaRarity::Mythic;
    // A default-built banner that lives only for this call fills the applier's banner argument,
    // since a shop purchase has no banner.
    const GachaBannerData sementara;
    int64_t kompensasi = 0;
    GachaRewardApplier::Apply(&e, &sementara, kompensasi);
}

void TokenShopUI::ShowError(const std::string& text) {
    ShowInfoPopup("⚠️ GAGAL", text, iconError, {0.85f, 0.3f, 0.3f, 1});
    Log::warning("[TOKEN-SHOP] " + text);
}

void TokenShopUI::ShowSuccess(const std::string& text) {
    ShowInfoPopup("✅ BERHASIL", text, iconSuccess, {0.3f, 0.75f, 0.4f, 1});
    Log::info("[TOKEN-SHOP] " + text);
}

void TokenShopUI::ShowInfoPopup(const std::string& title, const std::string& text, const std::shared_ptr<Sprite>& icon,
                                Color titleColor) {
    GameObject* root = infoPopupRoot.get();
    if (!root) {
        // Without a popup root only the text reaches the player, for successes as well as errors;
        // title, icon and colour are dropped.
        if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(text);
        return;
    }
    tulis(infoTitleText, title, titleColor);
    tulis(infoMessageText, text);
    if (Image* i = infoIconImage.get(); i && icon) {
        i->setSprite(icon);
        i->gameObject().setActive(true);
    }
    Ref<GameObject> ref = root;
    if (Button* b = btnInfoClose.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([ref] {
            if (GameObject* p = ref.get()) p->setActive(false);
        });
    }
    root->setActive(true);
}

// Deactivating the object is all that closing takes; the panel and its data stay for the next
// opening.
void TokenShopUI::Close() { gameObject().setActive(false); }

}  // namespace zup::game::Gacha::Token
