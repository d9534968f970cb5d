/*
 * Stands between the game and the advert engine: interstitial and rewarded requests are checked
 * against adsEnabled here, then passed to Iklan, and rewards are paid from the engine's callback.
 * The economy code reaches the same methods through hooks in EkonomiKait, which capture nothing
 * and look up the live instance at call time. awake installs those hooks before it starts the
 * engine.
 */
#include "game/economy/AdsManager.h"

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/Iklan.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

using AturIklan::Iklan;

void AdsManager::awake() {
    instance = this;
    // Set before Init, so the engine can already ask for the exemption while it starts.
    Iklan::CekBebasIklanTambahan = [] { return EkonomiKait::kreator(); };
    IsiKaitEkonomi();
    Iklan::Init();
}

void AdsManager::onDestroy() {
    // A newer manager may have taken the slot in its own awake; destroying the old one must leave
    // that one registered.
    if (instance.get() == this) instance.reset();
}

void AdsManager::onApplicationPause(bool paused) {
    if (paused) {
        PreferenceStore::shared().save();
        Iklan::SaatPause(true);
    } else if (adsEnabled) {
        Iklan::SaatPause(false);
    }
}

bool AdsManager::IsRewardedAdAvailable() const { return Iklan::RewardedSiap(); }

void AdsManager::Klick7xmunculiklan() { ShowInterstitialWithInterval(); }

void AdsManager::ShowInterstitialWithInterval() {
    if (adsEnabled) Iklan::KlikLama(false);
}

void AdsManager::ShowInterstitialInstant() {
    if (adsEnabled) Iklan::KlikLama(true);
}

void AdsManager::ShowRewardedAdCallback(std::function<void(bool)> selesai) {
    ShowRewardedAdCallback(AturIklan::IklanConfig::SLOT_RW_UMUM, std::move(selesai));
}

void AdsManager::ShowRewardedAdCallback(const std::string& slotId, std::function<void(bool)> selesai) {
    if (!adsEnabled) {
        if (selesai) selesai(false);
        return;
    }
    Iklan::TampilRewarded(slotId, std::move(selesai));
}

void AdsManager::RewardAds() {
    if (!adsEnabled) return;
    // The amount is copied so the callback does not need this manager, which may be gone by the
    // time the advert ends.
    const int64_t koin = rewardCoins;
    Iklan::TampilRewarded(SLOT_KOIN, [koin](bool ditonton) {
        if (!ditonton) return;
        // Paid where the balance lives, so the label and the missions see it.
        if (EconomyManager* m = EconomyManager::Instance.get()) {
            m->AddMoney(koin);
        } else {
            // Without a manager in the scene the coins go straight to the wallet, and the save has
            // to be requested here.
            ZupWallet::TambahKoin(koin);
            ZupSimpanPrefs::Minta();
        }
    });
}

void AdsManager::ShowRewardedForUnlock(std::function<void(bool)> selesai) {
    if (!adsEnabled) {
        if (selesai) selesai(false);
        return;
    }
    Iklan::TampilRewarded(SLOT_BUKA_FITUR, [selesai = std::move(selesai)](bool ditonton) {
        // Counted before the callback runs, so a caller that reads the preference there sees the
        // new value: 0 becomes 1 on a first unlock.
        if (ditonton) GiveReward("FeatureUnlocked", 1);
        if (selesai) selesai(ditonton);
    });
}

void AdsManager::GiveReward(const std::string& kunci, int nilai) {
    PreferenceStore& prefs = PreferenceStore::shared();
    prefs.setInt(kunci, prefs.getInt(kunci, 0) + nilai);
    ZupSimpanPrefs::Minta();
}

std::string AdsManager::SlotHadiahEkonomi(const std::string& alasan) {
    return StringUtil::containsIgnoreCase(alasan, "bengkel") ? "rw_bengkel" : "rw_premium";
}

void AdsManager::IsiKaitEkonomi() {
    EkonomiKait& k = EkonomiKait::kait();
    k.hitungKlikIklan = [] {
        if (AdsManager* a = instance.get()) a->Klick7xmunculiklan();
    };
    k.iklanInstan = [] {
        if (AdsManager* a = instance.get()) a->ShowInterstitialInstant();
    };
    k.iklanHadiah = [](const std::string& alasan, std::function<void(bool)> selesai) {
        AdsManager* a = instance.get();
        if (!a) {
            // The caller still gets its answer when there is no manager; silence would leave it
            // waiting.
            if (selesai) selesai(false);
            return;
        }
        a->ShowRewardedAdCallback(SlotHadiahEkonomi(alasan), std::move(selesai));
    };
}

}  // namespace zup::game
