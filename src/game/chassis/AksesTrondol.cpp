/*
 * Counts watched rewarded adverts behind a locked button and fires onUnlockedAction once the
 * required number is reached. A press enters through OnButtonClicked(), which opens at once for a
 * creator, shows an advert that is ready, or starts tungguIklan() to poll until one is. Both
 * advert routes meet in ShowAd(), whose callback raises the count and redraws through UpdateUI().
 * isShowingAd and isWaitingForAd keep a second press from starting another advert meanwhile.
 */
#include "game/chassis/AksesTrondol.h"

#include <cstdio>

#include "game/economy/AdsManager.h"
#include "game/online/MabarKait.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {
const std::string TAG = "[AksesTrondol] ";

bool adaManager() {
    if (AksesTrondol::sumber.ada) return AksesTrondol::sumber.ada();
    return static_cast<bool>(AdsManager::instance);
}
bool iklanSiap() {
    if (AksesTrondol::sumber.siap) return AksesTrondol::sumber.siap();
    AdsManager* a = AdsManager::instance.get();
    return a && a->IsRewardedAdAvailable();
}
// With no replacement source and no manager the callback is dropped and never runs, so ShowAd()
// checks adaManager() before it sets isShowingAd.
void tampilIklan(std::function<void(bool)> selesai) {
    if (AksesTrondol::sumber.tampil) return AksesTrondol::sumber.tampil(std::move(selesai));
    if (AdsManager* a = AdsManager::instance.get()) a->ShowRewardedAdCallback(std::move(selesai));
}

}  // namespace

void AksesTrondol::start() {
    currentWatchCount = 0;
    isUnlocked = false;
    // The callbacks hold a Ref instead of a bare this, so one that arrives after the component is
    // gone finds null and does nothing.
    Ref<AksesTrondol> self = this;
    if (Button* b = btnAkses.get())
        tokenTombol_ = b->onClick().addListener([self] {
            if (AksesTrondol* s = self.get()) s->OnButtonClicked();
        });
    tokenKreator_ = CreatorManager::OnCreatorStatusChanged.add([self] {
        if (AksesTrondol* s = self.get()) s->UpdateUI();
    });
    // Tells onDestroy() that the tokens are real; a component destroyed before start() has nothing
    // to remove.
    terdaftar_ = true;
    UpdateUI();
}

void AksesTrondol::onDestroy() {
    if (!terdaftar_) return;
    if (Button* b = btnAkses.get()) b->onClick().removeListener(tokenTombol_);
    CreatorManager::OnCreatorStatusChanged.remove(tokenKreator_);
}

void AksesTrondol::tulis(const std::string& teks) {
    if (Text* t = textInfo.get()) t->setText(teks);
}

// The pattern must hold two %d, filled with the watched count and then the required one: "Nonton
// %d/%d" gives "Nonton 1/2" after one advert. Text past 95 characters is cut.
std::string AksesTrondol::hitungan(const char* pola) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, pola, currentWatchCount, requiredWatchCount);
    return buf;
}

void AksesTrondol::UpdateUI() {
    const bool terbuka = isUnlocked || CreatorManager::IsLocalCreatorStatic();
    tulis(terbuka ? std::string() : hitungan("Nonton %d/%d"));
    if (GameObject* g = lockIcon.get()) g->setActive(!terbuka);
}

void AksesTrondol::OnButtonClicked() {
    if (isUnlocked) {
        onUnlockedAction.invoke();
        return;
    }
    if (CreatorManager::IsLocalCreatorStatic()) {
        // Latches the creator's pass, so the button stays open until ResetAccess() even if the
        // creator status changes later.
        isUnlocked = true;
        UpdateUI();
        onUnlockedAction.invoke();
        Log::info(TAG + "creator, lewati iklan.");
        return;
    }
    if (isShowingAd || isWaitingForAd) return;
    if (!adaManager()) {
        Log::error(TAG + "AdsManager tidak ada, trondol tidak bisa dibuka.");
        return;
    }
    if (iklanSiap()) {
        ShowAd();
        return;
    }
    Log::warning(TAG + "iklan belum siap, nunggu...");
    waitCoroutine = startRoutine(tungguIklan());
}

void AksesTrondol::ShowAd() {
    if (!adaManager()) return;
    isShowingAd = true;
    tulis("Menonton iklan...");
    Ref<AksesTrondol> self = this;
    tampilIklan([self](bool ditonton) {
        AksesTrondol* s = self.get();
        if (!s) return;
        s->isShowingAd = false;
        // An advert that was not watched through leaves the count alone; the hint stays up because
        // UpdateUI() is skipped here.
        if (!ditonton) {
            s->tulis(s->hitungan("Nonton dulu! (%d/%d)"));
            return;
        }
        ++s->currentWatchCount;
        Log::info(TAG + "iklan ditonton " + std::to_string(s->currentWatchCount) + "/" +
                  std::to_string(s->requiredWatchCount));
        // With two required, the first advert gives 1/2 and stays locked; the second gives 2/2 and
        // fires the event without another press.
        if (s->currentWatchCount >= s->requiredWatchCount) {
            s->isUnlocked = true;
            Log::info(TAG + "TERBUKA.");
            s->onUnlockedAction.invoke();
        }
        s->UpdateUI();
    });
}

void AksesTrondol::ResetAccess() {
    currentWatchCount = 0;
    isUnlocked = false;
    // The wait has to stop before its flag is cleared, or it could still open an advert after the
    // reset. isShowingAd is left to the callback of the advert on screen.
    if (waitCoroutine.isRunning()) stopRoutine(waitCoroutine);
    waitCoroutine = {};
    isWaitingForAd = false;
    UpdateUI();
    Log::info(TAG + "RESET — harus nonton lagi.");
}

Routine AksesTrondol::tungguIklan() {
    isWaitingForAd = true;
    float lama = 0;
    int titik = 0;
    // Time is counted in poll steps: 20 seconds at 0.5 a step gives at most 40 polls. A manager
    // that disappears ends the wait early through the same failure message.
    while (lama < adWaitTimeout) {
        // Cycles 1, 2, 3, 1, so the text shows one to three dots.
        titik = titik % 3 + 1;
        tulis("Loading" + std::string(static_cast<size_t>(titik), '.'));
        co_await waitRealtime(kJedaTunggu);
        lama += kJedaTunggu;
        if (!adaManager()) break;
        if (iklanSiap()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(lama));
            Log::info(TAG + "iklan siap setelah " + buf + " dtk");
            isWaitingForAd = false;
            waitCoroutine = {};
            ShowAd();
            co_return;
        }
    }
    waitCoroutine = {};
    isWaitingForAd = false;
    Log::warning(TAG + "iklan gagal load dalam " + std::to_string(static_cast<int>(adWaitTimeout)) + " dtk");
    tulis(hitungan("Iklan gagal load, coba lagi\n(%d/%d)"));
    // Leaves the failure text readable for kLamaGagal seconds before the normal count replaces it.
    co_await waitRealtime(kLamaGagal);
    UpdateUI();
}

}  // namespace zup::game
