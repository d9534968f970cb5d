/*
 * Shows the duel's banner, countdown, timer and waiting panel, driven by DuelManager's events and
 * by direct calls. A duel start involving the local player resets everything and shows the banner;
 * an end or a no contest stops the timer and hides all. The countdown is a small state machine in
 * hitung_, advanced from update() either by fixed steps or against a shared clock, and each step
 * also drives the race lights and restarts the pulse in denyut_. Starting a countdown or calling
 * HideAll discards the one in progress together with its callback.
 */
#include "game/duel/DuelHUD.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/duel/DuelManager.h"
#include "game/duel/DuelPopupGaya.h"
#include "game/race/RaceLightSignal.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr Color kGo{1, 0.92f, 0, 1};

void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

void teks(const Ref<Text>& t, const std::string& isi) {
    if (Text* x = t.get()) x->setText(isi);
}

// Prefix test without regard to case, so "txtcountdown (1)" matches "TxtCountdown". The casts
// matter because std::tolower is undefined for negative char values.
bool awalan(const std::string& nama, std::string_view a) {
    if (nama.size() < a.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(nama[i])) != std::tolower(static_cast<unsigned char>(a[i]))) return false;
    return true;
}

}  // namespace

// Cuts off rather than rounds: 83.456 s gives 1 minute, 23 seconds and 45 hundredths, "01:23.45".
// Negative times show as zero.
std::string DuelHUD::FormatTime(float seconds) {
    const double s = std::max(0.0, double(seconds));
    const long long menit = (long long)(s / 60);
    const int detik = int(std::fmod(s, 60.0));
    const int ratus = int(std::fmod(s * 100.0, 100.0));
    return TextFormat::format("{0:00}:{1:00}.{2:00}", menit, detik, ratus);
}

void DuelHUD::awake() {
    const auto semua = findObjectsOfType<DuelHUD>(true);
    if (semua.size() > 1) {
        std::string daftar;
        for (DuelHUD* h : semua) daftar += " '" + h->gameObject().name() + "' (scene " + h->gameObject().scene().name() + ")";
        Log::warning("[DuelHUD] Ada " + std::to_string(semua.size()) + " DuelHUD:" + daftar);
    }
    // A duplicate hides only its own panels. HideAll would be wrong here, as its search for stray
    // countdowns would treat the first layer's countdown as foreign and switch it off.
    if (DuelHUD* lama = Instance.get(); lama && lama != this && !lama->isDestroyPending()) ForceHideMyPanels();
    claimSingleton(Instance, this);
}

void DuelHUD::start() {
    // For the same reason a layer that isn't the registered one must leave before HideAll; it also
    // must not subscribe to the duel events.
    if (Instance.get() != this) return;
    HideAll();
    Ref<DuelHUD> self = this;
    auto lokal = [] {
        DuelManager* d = DuelManager::Instance.get();
        return d ? d->AktorLokal() : -1;
    };
    tMulai_ = DuelManager::OnDuelStart().add([self, lokal](const NetPlayer* a, const NetPlayer* b, DuelManager::DuelType) {
        DuelHUD* h = self.get();
        const int aku = lokal();
        // Spectators leave the handler below, so only the two riders see the banner. Whichever
        // side is local, the other one is named as the opponent.
        const bool sayaA = a && a->actorNumber == aku, sayaB = b && b->actorNumber == aku;
        if (!h || (!sayaA && !sayaB)) return;
        h->HideAll();
        const NetPlayer* lawan = sayaA ? b : a;
        teks(h->txtYouName, "YOU");
        teks(h->txtOpponentName, lawan ? lawan->nickname : std::string());
        teks(h->txtVSSeparator, "VS");
        tampil(h->panelVS, true);
    });
    tAkhir_ = DuelManager::OnDuelEnd().add([self, lokal](const NetPlayer* w, const NetPlayer* l, float, float) {
        DuelHUD* h = self.get();
        const int aku = lokal();
        if (!h || !((w && w->actorNumber == aku) || (l && l->actorNumber == aku))) return;
        h->StopRaceTimer();
        h->HideAll();
    });
    // No players come with this event, so it clears the layer on every client; where nothing was
    // shown, it changes nothing.
    tBatal_ = DuelManager::OnDuelNoContest().add([self](const std::string&) {
        if (DuelHUD* h = self.get()) {
            h->StopRaceTimer();
            h->HideAll();
        }
    });
}

void DuelHUD::onDestroy() {
    DuelManager::OnDuelStart().remove(tMulai_);
    DuelManager::OnDuelEnd().remove(tAkhir_);
    DuelManager::OnDuelNoContest().remove(tBatal_);
    if (Instance.get() == this) Instance = {};
}

double DuelHUD::sekarang() const {
    if (jamServer) return jamServer();
    DuelManager* d = DuelManager::Instance.get();
    return d ? d->JamServer() : 0;
}

void DuelHUD::update() {
    const float dt = Time::unscaledDeltaTime();
    if (_timerRunning) {
        // The timer runs on scaled time and stops with a paused game, while the pulse and the
        // countdown use unscaled time and keep going.
        _timerValue += Time::deltaTime();
        teks(txtTimer, FormatTime(_timerValue));
    }
    // The pulse goes before the countdown, so one started by a step in this frame begins at zero
    // on the next instead of losing this frame's dt.
    jalanDenyut(dt);
    if (hitung_.jalan) jalanHitung(dt);
}

// --- Countdown ---

void DuelHUD::StartCountdown(std::function<void()> onGoCallback) {
    berhentiHitung();
    ShowCountdown();
    RaceLightSignal::Reset(RaceLightSource::Duel);
    hitung_ = Hitung{};
    hitung_.jalan = true;
    hitung_.saatGo = std::move(onGoCallback);
    tampilLangkah("3", false);
    RaceLightSignal::Step(0, RaceLightSource::Duel);
    mulaiDenyut();
    // A step lasts at least as long as its pulse, so short delays can't cut the animation.
    hitung_.tunggu = std::max(countdownStepDelay, countdownPunchDuration);
}

void DuelHUD::StartCountdownAt(double goTime, std::function<void()> onGoCallback) {
    berhentiHitung();
    ShowCountdown();
    RaceLightSignal::Reset(RaceLightSource::Duel);
    hitung_ = Hitung{};
    hitung_.jalan = true;
    hitung_.sinkron = true;
    hitung_.go = goTime;
    hitung_.saatGo = std::move(onGoCallback);
    // Run once right away, so the correct number shows without waiting for a frame. If goTime has
    // already passed, this shows "GO!" and runs the callback before StartCountdownAt returns, so
    // the caller must be ready for it.
    jalanHitung(0);
}

void DuelHUD::jalanHitung(float dt) {
    Hitung& h = hitung_;
    if (h.sinkron) {
        if (!h.sudahGo) {
            const double sisa = h.go - sekarang();
            if (sisa > 0) {
                // Rounding up makes the number change on whole seconds before GO: 1.4 s left shows
                // "2" and sends light step 1. Anything above 3 s stays at "3", so a start agreed 7
                // s ahead holds there for the first 4.
                const int n = std::clamp(int(std::ceil(sisa)), 1, 3);
                // Acts only when the number changes; terakhir starts empty, so the first pass
                // always shows one. After a long frame a number and its light step may be skipped.
                if (h.terakhir != n) {
                    h.terakhir = n;
                    tampilLangkah(std::to_string(n), false);
                    mulaiDenyut();
                    RaceLightSignal::Step(3 - n, RaceLightSource::Duel);
                }
                return;
            }
            h.sudahGo = true;
            tampilLangkah("GO!", true);
            mulaiDenyut();
            RaceLightSignal::Step(3, RaceLightSource::Duel);
            h.tunggu = goShowDuration;
            // Called through a copy because the callback may start or hide a countdown, which
            // replaces hitung_ and would destroy the function while it runs. For the same reason
            // all state is set beforehand and nothing of h is touched afterwards.
            auto cb = h.saatGo;
            if (cb) cb();
            return;
        }
        h.tunggu -= dt;
        if (h.tunggu <= 0) {
            h.jalan = false;
            HideCountdown();
        }
        return;
    }
    h.tunggu -= dt;
    if (h.tunggu > 0) return;
    // "GO!" has had its display time, so the fixed countdown ends here.
    if (h.langkah >= 3) {
        h.jalan = false;
        HideCountdown();
        auto cb = h.saatGo;
        if (cb) cb();
        return;
    }
    ++h.langkah;
    const bool go = h.langkah == 3;
    tampilLangkah(go ? "GO!" : std::to_string(3 - h.langkah), go);
    RaceLightSignal::Step(h.langkah, RaceLightSource::Duel);
    mulaiDenyut();
    h.tunggu = std::max(go ? goShowDuration : countdownStepDelay, countdownPunchDuration);
}

// Drops the countdown without running its callback, so an aborted duel never gets a late GO from
// it.
void DuelHUD::berhentiHitung() {
    hitung_ = Hitung{};
    denyut_ = Denyut{};
}

void DuelHUD::tampilLangkah(const std::string& isi, bool go) {
    if (Text* t = txtCountdown.get()) {
        t->setText(isi);
        t->setColor(go ? kGo : Color::white());
    }
}

void DuelHUD::mulaiDenyut() { denyut_ = Denyut{true, 0}; }

// Scales up to countdownScalePunch and back in two linear halves. With 1.4 and 0.15 s the scale is
// 1.2 after 0.0375 s, 1.4 after 0.075 s and 1 again at 0.15 s. The pass that ends the pulse writes
// exactly 1.
void DuelHUD::jalanDenyut(float dt) {
    if (!denyut_.jalan) return;
    Transform* sasaran = panelCountdown ? &panelCountdown->transform() : txtCountdown ? &txtCountdown->transform() : nullptr;
    if (!sasaran) return void(denyut_.jalan = false);
    denyut_.waktu += dt;
    // The lower bound avoids a division by zero when the duration is set to 0.
    const float separuh = std::max(countdownPunchDuration / 2, 1e-4f);
    float s = 1;
    if (denyut_.waktu < separuh) s = 1 + (countdownScalePunch - 1) * (denyut_.waktu / separuh);
    else if (denyut_.waktu < 2 * separuh) s = countdownScalePunch - (countdownScalePunch - 1) * ((denyut_.waktu - separuh) / separuh);
    else denyut_.jalan = false;
    sasaran->setLocalScale(Vector3(s, s, s));
}

// --- Timer and panels ---

void DuelHUD::StartRaceTimer() {
    HideCountdown();
    _timerValue = 0;
    _timerRunning = true;
    teks(txtTimer, FormatTime(0));
    tampil(panelTimer, true);
}

// Freezes the value but leaves the timer panel up, so the time stays readable; calling it again
// returns the same value.
float DuelHUD::StopRaceTimer() {
    _timerRunning = false;
    return _timerValue;
}

void DuelHUD::ShowFinishedWaiting() {
    teks(txtFinished, "Menunggu lawan...");
    tampil(panelFinished, true);
}

void DuelHUD::ShowCountdown() {
    tampil(panelCountdown, true);
    // HideCountdown switches off the text object as well as the panel, so both have to come back.
    if (Text* t = txtCountdown.get()) t->gameObject().setActive(true);
}

bool DuelHUD::milikSendiri(const GameObject& go) const {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t == &gameObject().transform()) return true;
    return false;
}

// Clears only what is displayed, not hitung_: if the GO callback starts the race timer, the panel
// vanishes at once while CountdownRunning() stays true until goShowDuration is over. The scales
// return to 1 because a pulse may be cut off halfway. Both searches go through all loaded objects,
// so this belongs at changes of state, not in every frame.
void DuelHUD::HideCountdown() {
    if (Text* t = txtCountdown.get()) {
        t->setText("");
        t->transform().setLocalScale(Vector3(1, 1, 1));
        t->gameObject().setActive(false);
    }
    if (GameObject* p = panelCountdown.get()) {
        p->transform().setLocalScale(Vector3(1, 1, 1));
        p->setActive(false);
    }
    denyut_ = Denyut{};
    // Copies of the countdown left over from duplicated layouts would stay on screen.
    int liar = 0;
    for (Text* t : findObjectsOfType<Text>(true)) {
        GameObject& g = t->gameObject();
        // Objects below this layer are its own and already handled; inactive ones aren't on screen
        // and don't count as strays.
        if (milikSendiri(g) || !g.activeInHierarchy()) continue;
        if (!awalan(g.name(), "TxtCountdown") && !awalan(g.name(), "TextCountdown")) continue;
        t->setText("");
        g.setActive(false);
        ++liar;
    }
    for (RectTransform* r : findObjectsOfType<RectTransform>(true)) {
        GameObject& g = r->gameObject();
        if (milikSendiri(g) || !g.activeInHierarchy()) continue;
        if (!awalan(g.name(), "PanelCountdown") && !awalan(g.name(), "Panel_DuelCounting") &&
            !awalan(g.name(), "PanelDuelCounting"))
            continue;
        g.setActive(false);
        ++liar;
    }
    if (liar > 0) Log::warning("[DuelHUD] " + std::to_string(liar) + " countdown nyasar disembunyikan.");
}

void DuelHUD::HideAll() {
    _timerRunning = false;
    // Stopped first, so that update() has no countdown left to put a number back.
    berhentiHitung();
    tampil(panelVS, false);
    HideCountdown();
    tampil(panelTimer, false);
    tampil(panelFinished, false);
}

void DuelHUD::ForceHideMyPanels() {
    tampil(panelVS, false);
    tampil(panelCountdown, false);
    tampil(panelTimer, false);
    tampil(panelFinished, false);
}

DuelHUD* DuelHUD::BangunDiMap() {
    using namespace duelui;
    Canvas* c = kanvas("DuelHUD", 40);
    auto* hud = c->gameObject().addComponent<DuelHUD>();
    const Color putih = ZupTemaUI::Teks(Color::white());
    auto panel = [&](const std::string& nama, float x, float y, float w, float h, Color warna) {
        // Centred across the screen whatever its width: x is on the 1920 reference.
        RectTransform* rt = RectTransform::create(nama, &c->transform());
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({w, h});
        // Converts a left edge on the 1920 wide reference into an offset from the centre: the
        // banner's 560 + 800 / 2 - 960 gives 0, the exact middle. y is negated because the anchor
        // is the top edge and y points up.
        rt->setAnchoredPosition({x + w / 2 - 960, -y});
        Image* img = rt->gameObject().addComponent<Image>();
        img->setColor(warna);
        // The panels are display only, so they let touches through to the controls beneath.
        img->setRaycastTarget(false);
        return Kartu{&rt->transform(), w, h};
    };
    const Color gelap = rgb(10, 12, 16, 170);
    // Below the riding HUD's top row and the room's status line.
    Kartu vs = panel("PanelVS", 560, 210, 800, 96, gelap);
    hud->panelVS = &vs.panel->gameObject();
    hud->txtYouName = tulis(vs, "TxtYouName", 20, 10, 320, 76, "YOU", 40, rgb(80, 200, 255));
    hud->txtVSSeparator = tulis(vs, "TxtVSSeparator", 340, 10, 120, 76, "VS", 40, putih);
    hud->txtOpponentName = tulis(vs, "TxtOpponentName", 460, 10, 320, 76, "", 40, rgb(255, 110, 90));
    // Fully transparent: this panel only carries the text and gives the pulse something to scale.
    Kartu hitung = panel("PanelCountdown", 760, 420, 400, 300, Color{0, 0, 0, 0});
    hud->panelCountdown = &hitung.panel->gameObject();
    hud->txtCountdown = tulis(hitung, "TxtCountdown", 0, 0, 400, 300, "", 200, putih);
    Kartu waktu = panel("PanelTimer", 760, 320, 400, 90, gelap);
    hud->panelTimer = &waktu.panel->gameObject();
    hud->txtTimer = tulis(waktu, "TxtTimer", 10, 5, 380, 80, "00:00.00", 56, putih);
    Kartu selesai = panel("PanelFinished", 610, 700, 700, 90, gelap);
    hud->panelFinished = &selesai.panel->gameObject();
    hud->txtFinished = tulis(selesai, "TxtFinished", 10, 5, 680, 80, "", 40, putih);
    return hud;
}

}  // namespace zup::game
