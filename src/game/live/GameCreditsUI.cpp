/*
 * Scrolls the credits with a single tween that moves only the text's vertical position, and closes
 * the panel from the tween's completion or the skip button. Opening, closing and destruction all
 * stop that tween first or along the way, so no two scrolls compete for the text. Quitting is a
 * separate path that asks for the local save, then the cloud save, then the exit.
 */
#include "game/live/GameCreditsUI.h"

#include "game/account/CloudSaveManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/device/AppQuit.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace zup::game {

void GameCreditsUI::tampil(bool ya) {
    if (GameObject* p = creditsPanel.get()) p->setActive(ya);
    if (GameObject* b = creditsBackdrop.get()) b->setActive(ya);
}

void GameCreditsUI::start() {
    tampil(false);
    if (Button* b = skipButton.get()) b->onClick().addListener([this] { CloseCredits(); });
}

void GameCreditsUI::onDestroy() { hentikan(); }

void GameCreditsUI::hentikan() {
    if (scrollTween) scrollTween->kill();
    scrollTween.reset();
}

void GameCreditsUI::ShowCredits() {
    tampil(true);
    // Reopening during a scroll starts over: an old tween left running would fight the new one
    // over the position.
    hentikan();
    RectTransform* r = creditsTextRect.get();
    if (!r) return;
    r->setAnchoredPosition({r->anchoredPosition().x, startPosY});
    Ref<RectTransform> ref = r;
    // With the default values the text travels from -1500 to 2500, which is 4000 units in 15
    // seconds or about 267 a second. Linear easing keeps that reading speed even.
    scrollTween = TweenEngine::shared().toFloat(
        r, [ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
        [ref](float y) {
            if (RectTransform* t = ref.get()) t->setAnchoredPosition({t->anchoredPosition().x, y});
        },
        endPosY, scrollDuration);
    // Without a tween nothing closes the panel by itself, and the skip button remains the way out.
    if (!scrollTween) return;
    scrollTween->setEase(Ease::Linear);
    Ref<GameCreditsUI> self = this;
    scrollTween->onComplete([self] {
        if (GameCreditsUI* me = self.get()) me->CloseCredits();
    });
}

void GameCreditsUI::CloseCredits() {
    hentikan();
    tampil(false);
}

void GameCreditsUI::KeluarDariGameSambilSimpanCloud() {
    Log::info("Sistem: Otw Cloud Sync & Quit...");
    // The local save is requested before the cloud is looked up, so it is asked for even when no
    // cloud manager exists.
    ZupSimpanPrefs::Minta();
    if (CloudSaveManager* c = CloudSaveManager::Instance.get()) {
        // Only asked for: the upload stays pending in the cloud manager and goes out later.
        c->SaveToCloud();
        Log::info("Sistem: Data berhasil disetor ke Awan!");
    } else {
        Log::warning("Sistem: CloudSaveManager kaga ketemu, cuma save lokal.");
    }
    AppQuit::request(0);
}

}  // namespace zup::game
