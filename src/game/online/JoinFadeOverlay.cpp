/*
 * Runs the screen cover for one journey at a time. BeginJoinAndLoad() or ShowCountdownThenLoad()
 * opens a journey through mulaiTutup(), then a routine fades to opaque and loads the scene. The
 * sceneLoaded listener, the timeout in update() or a direct call to EndJoin() closes it again.
 * _fadeCo holds the one fade or load routine, so each new one replaces the last, and perjalanan_
 * numbers the journeys so that a late close can tell whether it still applies.
 */
#include "game/online/JoinFadeOverlay.h"

#include <algorithm>

#include "game/online/PenjagaRPC.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

JoinFadeOverlay& JoinFadeOverlay::Buat() {
    if (JoinFadeOverlay* o = Instance.get()) return *o;
    // The component lives on the parent and the canvas on a child, so switching the canvas off
    // leaves update() and the routines working.
    GameObject* go = GameObject::create("JoinFadeOverlay");
    auto* o = go->addComponent<JoinFadeOverlay>();
    Canvas* c = ui::kanvas("JoinFadeCanvas", 32000, &go->transform());
    ui::gambar(c->transform(), "Latar", {0, 0}, {1, 1}, Color{0.02f, 0.03f, 0.05f, 1});
    Text* t = ui::teks(c->transform(), "Status", {0.1f, 0.4f}, {0.9f, 0.6f}, "", 44, Color::white());
    t->setRichText(true);
    o->txtStatus = t;
    o->fadeCanvasGroup = c->gameObject().addComponent<CanvasGroup>();
    o->fadeCanvasObject = &c->gameObject();
    // The hidden state is set here as well as in awake(), which finds these refs still empty if it
    // runs during addComponent.
    if (CanvasGroup* g = o->fadeCanvasGroup.get()) {
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    c->gameObject().setActive(false);
    return *o;
}

void JoinFadeOverlay::awake() {
    // A second overlay removes itself and leaves Instance alone; onDestroy() compares before
    // clearing for the same reason.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    dontDestroyOnLoad(&gameObject());
    if (CanvasGroup* g = fadeCanvasGroup.get()) {
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    if (GameObject* f = fadeCanvasObject.get()) f->setActive(false);
}

void JoinFadeOverlay::onEnable() {
    if (dengar_) return;
    dengar_ = true;
    Ref<JoinFadeOverlay> self = this;
    sceneToken_ = SceneManager::sceneLoaded().add([self](Scene scene, LoadSceneMode) {
        JoinFadeOverlay* o = self.get();
        // Loading the launcher scene does not count as arriving, so the cover stays up through it.
        if (!o || !o->_joining || scene.name() == o->launcherSceneName) return;
        o->startRoutine(o->tutupNanti(o->perjalanan_));
    });
}

void JoinFadeOverlay::onDisable() {
    if (!dengar_) return;
    dengar_ = false;
    SceneManager::sceneLoaded().remove(sceneToken_);
}

void JoinFadeOverlay::onDestroy() {
    if (Instance.get() == this) Instance = {};
}

Routine JoinFadeOverlay::tutupNanti(int perjalanan) {
    co_await waitRealtime(0.6f);
    // A journey started meanwhile is not ended by the earlier one's map.
    if (_joining && perjalanan == perjalanan_) EndJoin();
}

void JoinFadeOverlay::setStatus(const std::string& s) {
    Log::info("[JoinFadeOverlay] " + s);
    if (Text* t = txtStatus.get()) t->setText(s);
}

void JoinFadeOverlay::mulaiTutup() {
    ++perjalanan_;
    _joining = true;
    _joinElapsed = 0;
    if (GameObject* f = fadeCanvasObject.get()) f->setActive(true);
    if (CanvasGroup* g = fadeCanvasGroup.get()) {
        g->setAlpha(0);
        // Input is blocked from the first frame, while the cover is still transparent, so nothing
        // underneath can be pressed during the fade.
        g->setBlocksRaycasts(true);
    }
}

Routine JoinFadeOverlay::fade(float target, bool akhiri) {
    CanvasGroup* g0 = fadeCanvasGroup.get();
    if (!g0) {
        if (akhiri) {
            if (GameObject* f = fadeCanvasObject.get()) f->setActive(false);
        }
        co_return;
    }
    // Starting from the current alpha avoids a jump when a fade is cut short: from 0.6 to 0 over
    // 0.5 seconds, alpha is 0.3 after 0.25 seconds.
    const float start = g0->alpha();
    float t = 0;
    while (true) {
        // Fetched again on each pass, because the group may have been destroyed while the routine
        // waited for the next frame.
        CanvasGroup* g = fadeCanvasGroup.get();
        if (!g) co_return;
        if (t >= fadeDuration) {
            g->setAlpha(target);
            break;
        }
        t += Time::unscaledDeltaTime();
        g->setAlpha(start + (target - start) * std::clamp(fadeDuration > 0 ? t / fadeDuration : 1.0f, 0.0f, 1.0f));
        co_await nextFrame();
    }
    if (akhiri) {
        if (CanvasGroup* g = fadeCanvasGroup.get()) g->setBlocksRaycasts(false);
        if (GameObject* f = fadeCanvasObject.get()) f->setActive(false);
    }
}

// The scene name is taken by value since the routine outlives the caller's string.
Routine JoinFadeOverlay::masukLalu(std::string scene) {
    co_await fade(1, false);
    SceneManager::loadScene(scene);
}

// The safety timeout keeps counting here, and EndJoin() stops this routine before it loads. Fade
// plus countdown must therefore stay under safetyTimeout: with the defaults 19 seconds fit and 20
// do not. Zero or fewer seconds load right after the fade.
Routine JoinFadeOverlay::hitungLalu(std::string pesan, int detik, std::string scene) {
    co_await fade(1, false);
    for (int s = detik; s >= 1; --s) {
        const std::string n = std::to_string(s);
        if (pesan.empty()) {
            setStatus(n);
        } else if (pesan.find("{s}") != std::string::npos) {
            std::string t = pesan;
            // Replaces every marker and resumes after the inserted number: with 10 left,
            // "{s}..{s}" becomes "10..10".
            for (size_t at = t.find("{s}"); at != std::string::npos; at = t.find("{s}", at + n.size())) t.replace(at, 3, n);
            setStatus(t);
        } else {
            setStatus(pesan + "\n" + n);
        }
        co_await waitRealtime(1.0f);
    }
    SceneManager::loadScene(scene);
}

void JoinFadeOverlay::BeginJoinAndLoad(const std::string& roomName, const std::string& sceneName) {
    mulaiTutup();
    // Room names come from other players: shown as plain text.
    setStatus(roomName.empty() ? "⏳ Masuk room..."
                               : "⏳ Masuk room " + PenjagaRPC::BersihkanTeks(ZupRoomPrivat::NamaTampil(roomName), 100) + "...");
    // Two routines at once would both write the alpha and both load a scene.
    if (_fadeCo) stopRoutine(_fadeCo);
    _fadeCo = startRoutine(masukLalu(sceneName));
}

void JoinFadeOverlay::ShowCountdownThenLoad(const std::string& message, int seconds, const std::string& sceneName) {
    mulaiTutup();
    if (_fadeCo) stopRoutine(_fadeCo);
    _fadeCo = startRoutine(hitungLalu(message, seconds, sceneName));
}

void JoinFadeOverlay::EndJoin() {
    // Cleared first, so update() and any waiting tutupNanti() leave this journey alone. Stopping
    // _fadeCo also cancels a scene load that has not happened yet.
    _joining = false;
    if (_fadeCo) stopRoutine(_fadeCo);
    _fadeCo = startRoutine(fade(0, true));
}

void JoinFadeOverlay::update() {
    if (!_joining) return;
    // Unscaled time keeps the timeout running when game time is slowed or paused.
    _joinElapsed += Time::unscaledDeltaTime();
    if (_joinElapsed >= safetyTimeout) {
        Log::warning("[JoinFadeOverlay] Safety timeout — fade out paksa (join kelamaan / gagal?).");
        EndJoin();
    }
}

}  // namespace zup::game
