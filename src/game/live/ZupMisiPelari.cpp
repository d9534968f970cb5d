/*
 * Counts time spent in online rooms, checks for a perfect start after a short delay and shows
 * mission messages at the top of the screen. Progress leaves through ZupMisi::Lapor. The message
 * canvas is built on first use and then reused; each new message replaces the text and restarts
 * one routine, which waits for other screens to clear, fades in, holds and fades out.
 */
#include "game/duel/DuelVictoryUI.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/live/ZupMisiPelari.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/race/BalapDirektur.h"
#include "game/shell/ZupTumpukLayar.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// The duel's result card holds the middle of the screen: a toast over it would hide the result.
bool kartuDuelTerbuka() {
    const DuelVictoryUI* v = DuelVictoryUI::Instance.get();
    return v && v->Terbuka();
}

Color rgba(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace

// The search result is kept in a flag because update reads it every frame. It describes the scene
// at the time of the call, so this must run again after a scene change.
void ZupMisi::Pelari::SceneBaru() { adaLayarMisi = findObjectOfType<DailyMissionUI>(true) != nullptr; }

void ZupMisi::Pelari::update() {
    // Online minutes: a panel in the scene means the lobby, where play is not counted.
    if (!ZupMisi::diRoom || !ZupMisi::diRoom() || adaLayarMisi || !DailyMissionManager::Instance) return;
    // Unscaled time keeps counting when the game's time scale is slowed or zero. Seconds gathered
    // so far are kept while the check above returns early, so a half minute in one room counts
    // towards the next.
    _detikMabar += Time::unscaledDeltaTime();
    // A loop, since one long frame can complete more than one minute: 59.5 s plus a frame of 61 s
    // makes 120.5, which reports twice and keeps 0.5.
    while (_detikMabar >= 60) {
        _detikMabar -= 60;
        ZupMisi::Lapor(MissionType::Main_Mabar, 1);
    }
}

void ZupMisi::Pelari::MulaiCekStartSempurna() { startRoutine(CekStartSempurna()); }

// The director is looked up after the wait, not before, because the race may have ended within
// those 0.4 seconds.
Routine ZupMisi::Pelari::CekStartSempurna() {
    co_await waitRealtime(0.4f);
    if (BalapDirektur* d = BalapDirektur::Instance(); d && d->StartSempurnaDidapat)
        ZupMisi::Lapor(MissionType::Start_Sempurna, 1);
}

// ---------------------------------------------------------------- the toast

void ZupMisi::Pelari::BikinToast() {
    // A child of the runner, so the canvas lives as long as the runner does.
    GameObject* go = &RectTransform::create("ZupMisi_Toast", &transform())->gameObject();
    auto* c = go->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(4500);
    auto* s = go->addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    s->setMatchWidthOrHeight(0.5f);
    auto* g = go->addComponent<CanvasGroup>();
    g->setBlocksRaycasts(false);
    g->setInteractable(false);
    g->setAlpha(0);
    _kanvas = c;
    _grup = g;

    RectTransform* kotak = RectTransform::create("Kotak", &go->transform());
    kotak->setAnchors({0.5f, 1}, {0.5f, 1});
    // With anchor and pivot both at the top centre, the box starts 150 units below the screen's
    // top edge and ends at 270, in units of the 1920 by 1080 reference.
    kotak->setPivot({0.5f, 1});
    kotak->setAnchoredPosition({0, -150});
    kotak->setSizeDelta({860, 120});
    // The riding screen's top middle holds other panels too (a duel's result, the parcel job):
    // the toast keeps below them while they show.
    ZupTumpukLayar::Daftar(kotak, ZupTumpukLayar::Kolom::Atas, 50);
    auto* img = kotak->gameObject().addComponent<Image>();
    img->setColor(ZupTemaUI::Panel(rgba(18, 22, 30, 230)));
    img->setRaycastTarget(false);

    RectTransform* tr = RectTransform::create("Teks", &kotak->gameObject().transform());
    tr->setAnchors({0, 0}, {1, 1});
    tr->setOffsetMin({24, 8});
    tr->setOffsetMax({-24, -8});
    auto* t = tr->gameObject().addComponent<Text>();
    if (auto f = ZupTemaUI::FontJudul()) t->setFont(f);
    t->setAlignment(TextAlignment::Center);
    t->setFontSize(40);
    // The font shrinks from 40 down to 20 so that a longer message still fits the 812 by 104 units
    // left inside the margins.
    t->setAutoSize(true);
    t->setFontSizeMin(20);
    t->setFontSizeMax(40);
    t->setRichText(true);
    t->setColor(ZupTemaUI::Koin(rgba(255, 200, 61)));
    t->setRaycastTarget(false);
    _teks = t;
    go->setActive(false);
}

void ZupMisi::Pelari::Toast(const std::string& isi) {
    if (!_kanvas || !_teks) BikinToast();
    _teks->setText(isi);
    // A new message cuts the running one short.
    if (_toast) stopRoutine(_toast);
    // The handle is kept so that the next message can stop this routine; two running at once would
    // both write the same alpha. While the routine waits, a newer message takes the place of the
    // older one, which is then not shown.
    _toast = startRoutine(JalanToast());
}

bool ZupMisi::Pelari::TempatDipakai() {
    // A race (its start card, HUD, FINIS! strip, result card) or the speed test's strip holds
    // the top middle from start to end.
    return BalapDirektur::Instance() != nullptr || ZupTesSpeed::Aktif;
}

Routine ZupMisi::Pelari::JalanToast() {
    if (kartuDuelTerbuka()) {
        // A message cut short may have left the canvas visible, so it is hidden before the wait.
        _kanvas->gameObject().setActive(false);
        while (kartuDuelTerbuka()) co_await nextFrame();
        // The wait can last many frames, and the canvas may have been destroyed meanwhile; the
        // routine then ends and clears its handle.
        if (!_kanvas || !_grup) {
            _toast = {};
            co_return;
        }
    }
    GameObject& go = _kanvas->gameObject();
    if (TempatDipakai()) {
        go.setActive(false);
        Log::info("[ZupMisi] toast menunggu layar balap / tes selesai");
        while (TempatDipakai()) co_await nextFrame();
    }
    go.setActive(true);
    _grup->setAlpha(0);
    float t0 = Time::unscaledTime();
    while (Time::unscaledTime() - t0 < 0.25f) {
        // Times four reaches full alpha at 0.25 s: after 0.1 s it is 0.4. The fade-out below
        // divides by its own 0.4 s, so halfway through it stands at 0.5.
        if (_grup) _grup->setAlpha((Time::unscaledTime() - t0) * 4);
        co_await nextFrame();
    }
    if (_grup) _grup->setAlpha(1);
    co_await waitRealtime(3);
    t0 = Time::unscaledTime();
    while (Time::unscaledTime() - t0 < 0.4f) {
        if (_grup) _grup->setAlpha(1 - (Time::unscaledTime() - t0) / 0.4f);
        co_await nextFrame();
    }
    if (_grup) _grup->setAlpha(0);
    if (_kanvas) _kanvas->gameObject().setActive(false);
    _toast = {};
}

}  // namespace zup::game
