/*
 * Plays a four-step countdown as one routine that feeds the text, the sound, the step event and
 * the race light signal from the same loop index. StartCountdown claims the running flag and hands
 * its callback to Hitung, which shows the panel, walks the steps and hides the panel again. The
 * reset event and the light reset go out both before the first step and after the last, so
 * listeners begin and end in the same state. BangunDiMap builds a complete instance in code, for
 * which nothing has to be assigned by hand.
 */
#include "game/duel/MabarRaceCountdown.h"

#include <filesystem>
#include <string>

#include "game/race/RaceLightSignal.h"
#include "game/shell/ShellUi.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

struct Langkah {
    const char* teks;
    Color warna;
};
// The index is the step number that listeners and the lights receive: 0 to 2 for the digits, 3 for
// GO.
constexpr Langkah kLangkah[4] = {{"3", {1, 0.3f, 0.3f, 1}},
                                 {"2", {1, 0.85f, 0.2f, 1}},
                                 {"1", {0.4f, 1, 0.4f, 1}},
                                 {"GO!", {0.3f, 1, 1, 1}}};

// A built-in sound "ZupBalap/..." as a file of the content folder, or none.
std::shared_ptr<AudioClip> klipBawaan(const std::string& nama) {
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        // The first extension found wins, so a .wav hides an .ogg of the same name. The error_code
        // overload makes an unreadable path count as absent instead of throwing.
        const std::filesystem::path f = std::filesystem::path(Resources::contentRoot()) / (nama + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return AudioClip::loadFile(f.string());
    }
    return nullptr;
}

}  // namespace

Event<int>& MabarRaceCountdown::OnCountdownStep() {
    // Belongs to no instance, so listeners can subscribe before a countdown exists.
    static Event<int> e;
    return e;
}

Event<>& MabarRaceCountdown::OnCountdownReset() {
    static Event<> e;
    return e;
}

void MabarRaceCountdown::awake() {
    Instance = this;  // the last one made wins
    if (!audioSource) audioSource = getComponent<AudioSourceComponent>();
}

void MabarRaceCountdown::start() {
    if (GameObject* p = panelKhususBalap.get()) p->setActive(false);
}

void MabarRaceCountdown::onDestroy() {
    if (Text* t = countdownText.get()) TweenEngine::shared().kill(&t->transform());
    // An older instance destroyed after a newer one woke must not clear the newer one's entry.
    if (Instance.get() == this) Instance = {};
}

void MabarRaceCountdown::StartCountdown(std::function<void()> onSelesai) {
    if (_running) return;
    // Set before the routine starts, so a second call is turned away from here on.
    _running = true;
    startRoutine(Hitung(std::move(onSelesai)));
}

void MabarRaceCountdown::PastikanKeliatan() {
    Text* t = countdownText.get();
    if (!t) return;
    GameObject* panel = panelKhususBalap.get();
    // The climb stops at the panel's parent, so the panel itself is still switched on but nothing
    // above it. Without a panel it goes up to the root.
    Transform* batas = panel ? panel->transform().parent() : nullptr;
    for (Transform* x = &t->transform(); x && x != batas; x = x->parent())
        if (!x->gameObject().activeSelf()) x->gameObject().setActive(true);
    t->setEnabled(true);
    Color c = t->color();
    if (c.a < 0.99f) {
        c.a = 1;
        t->setColor(c);
    }
    GameObject& pemilik = panel ? *panel : t->gameObject();
    Canvas* kanvas = pemilik.getComponent<Canvas>();
    if (!kanvas) kanvas = pemilik.addComponent<Canvas>();
    kanvas->setOverrideSorting(true);
    kanvas->setSortingOrder(URUTAN_KANVAS);
}

void MabarRaceCountdown::Denyut() {
    Text* t = countdownText.get();
    if (!t) return;
    Transform* tr = &t->transform();
    tr->setLocalScale(Vector3(punchStartScale, punchStartScale, punchStartScale));
    // A pulse still running from the previous step would fight the new one over the same scale.
    TweenEngine::shared().kill(tr);
    // The tween holds a Ref rather than the raw pointer, because the text may be destroyed while
    // the pulse runs.
    Ref<Transform> ref = tr;
    if (auto tw = TweenEngine::shared().toVector3(
            tr, [ref] { return ref ? ref->localScale() : Vector3{}; },
            [ref](Vector3 v) {
                if (Transform* x = ref.get()) x->setLocalScale(v);
            },
            Vector3{1, 1, 1}, punchDuration))
        tw->setEase(Ease::OutBack);
}

Routine MabarRaceCountdown::Hitung(std::function<void()> onSelesai) {
    if (!countdownText) {
        Log::warning("[MabarRaceCountdown] countdownText null — assign di Inspector!");
        // Frees the flag so that a later call can try again; the callback is not run on this path.
        _running = false;
        co_return;
    }
    if (GameObject* p = panelKhususBalap.get()) p->setActive(true);
    PastikanKeliatan();
    OnCountdownReset().raise();
    RaceLightSignal::Reset(RaceLightSource::Race);
    for (int i = 0; i < 4; ++i) {
        if (Text* t = countdownText.get()) {
            t->setText(kLangkah[i].teks);
            t->setColor(kLangkah[i].warna);
        }
        Log::info(std::string("[MabarRaceCountdown] ") + kLangkah[i].teks);
        OnCountdownStep().raise(i);
        RaceLightSignal::Step(i, RaceLightSource::Race);
        Denyut();
        if (AudioSourceComponent* a = audioSource.get()) {
            if (const auto& klip = i < 3 ? beepSound : goSound) a->playOneShot(klip);
        }
        // With the default durations GO is raised 3 s after the start and the callback runs at 4.5
        // s, once GO has been held for 1.5 s.
        co_await waitSeconds(i < 3 ? perDigitDuration : holdGoDuration);
    }
    if (GameObject* p = panelKhususBalap.get()) p->setActive(false);
    OnCountdownReset().raise();
    RaceLightSignal::Reset(RaceLightSource::Race);
    // Cleared before the callback, which may therefore start the next countdown itself.
    _running = false;
    if (onSelesai) onSelesai();
}

MabarRaceCountdown* MabarRaceCountdown::BangunDiMap() {
    GameObject* go = GameObject::create("MabarRaceCountdown");
    // Stays inactive until the fields are filled, because start hides the panel and awake looks
    // for the audio source.
    go->setActive(false);
    auto* bunyi = go->addComponent<AudioSourceComponent>();
    bunyi->playOnAwake = false;
    bunyi->setSpatialBlend(0);
    auto* c = go->addComponent<MabarRaceCountdown>();
    Canvas* kanvas = ui::kanvas("PanelHitungBalap", URUTAN_KANVAS);
    Text* t = ui::teks(kanvas->transform(), "TeksHitungBalap", {0.3f, 0.35f}, {0.7f, 0.75f}, "", 220, Color::white());
    t->setRaycastTarget(false);
    c->panelKhususBalap = &kanvas->gameObject();
    c->countdownText = t;
    c->beepSound = klipBawaan("ZupBalap/bip");
    c->goSound = klipBawaan("ZupBalap/go");
    go->setActive(true);
    return c;
}

}  // namespace zup::game
