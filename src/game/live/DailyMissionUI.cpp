/*
 * Shows the manager's missions as rows in a panel, with a countdown, a badge for waiting rewards
 * and one popup for every notice and question. start subscribes to the manager's events; these and
 * finished adverts lead to RefreshUI, which fills the rows again from the manager's list, so no
 * mission state is kept here. The popup forms share one text, two buttons and the closing timer
 * _tutup, so each form must set the buttons and deal with a running timer before its message can
 * stand. Advert callbacks may arrive late, so they look up the panel and the manager again.
 */
#include "game/live/DailyMissionUI.h"

#include "game/economy/AdsManager.h"
#include "game/live/ActiveMission.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/MissionItemUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/Clock.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

DailyMissionManager* manajer() { return DailyMissionManager::Instance.get(); }

// Accepts null, so optional scene parts need no test at the call, and leaves an object alone that
// is already in the wanted state.
void tampil(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- life

void DailyMissionUI::start() {
    DailyMissionManager* m = manajer();
    if (!m) {
        Log::error("DailyMissionManager tidak ditemukan!");
        return;
    }
    // Tells onDestroy that the three subscriptions below exist; without a manager start leaves
    // before this and there is nothing to remove.
    _mulai = true;
    // The listeners hold a Ref and test it, since a call may come after the panel is destroyed.
    Ref<DailyMissionUI> diri = this;
    _tUpdate = m->OnMissionsUpdated.add([diri] {
        if (diri) diri->RefreshUI();
    });
    _tProgres = m->OnMissionProgress.add([diri](ActiveMission&) {
        // Progress can be reported very often, so rows are refreshed only while visible; OpenPanel
        // refreshes them when they are next shown.
        if (diri && diri->isOpen) diri->RefreshUI();
    });
    _tSelesai = m->OnMissionCompleted.add([diri](ActiveMission& a) {
        if (diri) diri->OnMissionCompleted(a);
    });
    if (Button* b = rerollAllButton.get()) b->onClick().addListener([diri] {
            if (diri) diri->OnRerollAllAdsClicked();
        });
    if (Button* b = closeButton.get()) b->onClick().addListener([diri] {
            if (diri) diri->ClosePanel();
        });
    startRoutine(Detik());
    // Hidden directly, because ClosePanel returns early while isOpen is false and would otherwise
    // play its closing tween.
    tampil(missionPanel.get(), false);
    tampil(missionCompletePopup.get(), false);
    isOpen = false;
    UpdateBadgeBasedOnPanelState();
}

void DailyMissionUI::onDestroy() {
    if (DailyMissionManager* m = manajer(); m && _mulai) {
        m->OnMissionsUpdated.remove(_tUpdate);
        m->OnMissionProgress.remove(_tProgres);
        m->OnMissionCompleted.remove(_tSelesai);
    }
}

Routine DailyMissionUI::Detik() {
    while (true) {
        UpdateTimer();
        co_await waitSeconds(1);
    }
}

int DailyMissionUI::adsWatchedForRerollAll() const {
    const DailyMissionManager* m = manajer();
    return m ? m->rerollAllAdsProgress : 0;
}

int DailyMissionUI::SiapKlaim() const {
    const DailyMissionManager* m = manajer();
    if (!m) return 0;
    int n = 0;
    // Each true test adds 1; null entries add 0.
    for (const auto& a : m->activeMissions) n += a && a->isCompleted && !a->isClaimed;
    return n;
}

// ---------------------------------------------------------------- the panel

void DailyMissionUI::UpdateTimer() {
    const DailyMissionManager* m = manajer();
    Text* t = timerText.get();
    if (!m || !t) return;
    const DateTime now = Clock::current()->localNow();
    DateTime berikut = now.date() + TimeSpan::fromParts(0, m->resetHour, m->resetMinute, 0);
    // With a reset at 00:00 and the time 21:30:15, today's reset has passed, so tomorrow's is
    // used. That leaves 8985 seconds, shown as 02:29:45.
    if (now > berikut) berikut = berikut.addDays(1);
    const int64_t detik = int64_t((berikut - now).totalSeconds());
    t->setText(TextFormat::format("{0:D2}:{1:D2}:{2:D2}", detik / 3600, detik / 60 % 60, detik % 60));
}

void DailyMissionUI::OpenPanel() {
    if (isOpen) return;
    // Set before the badge update, which hides the badge while the panel is open.
    isOpen = true;
    GameObject* panel = missionPanel.get();
    tampil(panel, true);
    UpdateBadgeBasedOnPanelState();
    CanvasGroup* g = panelCanvasGroup.get();
    if (panel && g) {
        // Menus run on real time: an advert stops the game's clock, not the panel.
        TweenEngine::shared().kill(g);
        // A closing tween may still be running; left alive it would pull the scale back to zero
        // against the opening one.
        TweenEngine::shared().kill(&panel->transform());
        g->setAlpha(0);
        panel->transform().setLocalScale({0, 0, 0});
        UiTween::fade(*g, 1, 0.2f)->setTimeMode(TweenTime::Unscaled);
        UiTween::scale(panel->transform(), {1, 1, 1}, 0.3f)->setEase(Ease::OutBack).setTimeMode(TweenTime::Unscaled);
    }
    // Progress made while the panel was closed did not refresh the rows, so they are filled now.
    RefreshUI();
}

void DailyMissionUI::ClosePanel() {
    if (!isOpen) return;
    isOpen = false;
    UpdateBadgeBasedOnPanelState();
    GameObject* panel = missionPanel.get();
    CanvasGroup* g = panelCanvasGroup.get();
    // Without a canvas group there is no tween to wait for, so the panel is hidden at once.
    if (!panel || !g) {
        tampil(panel, false);
        return;
    }
    TweenEngine::shared().kill(g);
    TweenEngine::shared().kill(&panel->transform());
    UiTween::fade(*g, 0, 0.2f)->setTimeMode(TweenTime::Unscaled);
    Ref<DailyMissionUI> diri = this;
    UiTween::scale(panel->transform(), {0, 0, 0}, 0.2f)
        ->setEase(Ease::InBack)
        .setTimeMode(TweenTime::Unscaled)
        .onComplete([diri] {
            // The panel may be opened again during the 0.2 seconds of closing; it must then stay
            // visible.
            if (!diri || diri->isOpen) return;
            tampil(diri->missionPanel.get(), false);
        });
}

void DailyMissionUI::RefreshUI() {
    DailyMissionManager* m = manajer();
    if (!m) return;
    if (Text* t = rerollAllAdsLeftText.get())
        t->setText(ZupBahasa::F("Ganti semua: {0}x ({1}/6 iklan)", m->GetRerollAllAdsLeft(), adsWatchedForRerollAll()));
    if (Text* t = rerollLeftText.get()) t->setText(ZupBahasa::F("Ganti 1 misi: {0}x (1 iklan)", m->GetRerollAdsLeft()));
    UpdateBadgeBasedOnPanelState();
    const auto& daftar = m->activeMissions;
    // Row i always shows mission i, and Setup receives that index, the same one the manager's
    // claim and reroll methods take.
    for (size_t i = 0; i < daftar.size(); ++i) {
        if (!daftar[i] || !daftar[i]->missionData) continue;
        // Rows wired in the scene are used first; one is built from the template only when its
        // place is empty, and it is kept for later refreshes.
        if (i >= missionItems.size() || !missionItems[i]) {
            GameObject* templat = rowTemplate.get();
            Transform* wadah = missionContainer.get();
            if (!templat || !wadah) continue;
            GameObject* baris = instantiate(*templat, wadah);
            baris->setName("Misi" + std::to_string(i));
            if (missionItems.size() <= i) missionItems.resize(i + 1);
            missionItems[i] = baris->getComponent<MissionItemUI>();
        }
        if (MissionItemUI* row = missionItems[i].get()) {
            row->gameObject().setActive(true);
            row->Setup(daftar[i], int32_t(i));
        }
    }
    // Surplus rows are hidden rather than destroyed, so they can serve again when the list grows.
    for (size_t i = daftar.size(); i < missionItems.size(); ++i)
        if (MissionItemUI* row = missionItems[i].get()) row->gameObject().setActive(false);
}

void DailyMissionUI::UpdateBadgeBasedOnPanelState() {
    GameObject* badge = notificationBadge.get();
    if (!badge) return;
    const int n = SiapKlaim();
    if (Text* t = notificationCount.get()) t->setText(std::to_string(n));
    Transform& tr = badge->transform();
    // Refreshes may come in the middle of a tween; the old one is stopped so that growing and
    // shrinking do not work against each other.
    TweenEngine::shared().kill(&tr);
    if (n > 0 && !isOpen) {
        // Only a hidden badge starts from zero scale. One already showing keeps its size, so
        // repeated refreshes do not make it pop again.
        if (!badge->activeSelf()) {
            tr.setLocalScale({0, 0, 0});
            badge->setActive(true);
        }
        UiTween::scale(tr, {1, 1, 1}, 0.3f)->setEase(Ease::OutBack).setTimeMode(TweenTime::Unscaled);
    } else if (badge->activeSelf()) {
        // The badge is switched off only when it has shrunk, or the shrinking would not be seen.
        Ref<GameObject> b = badge;
        UiTween::scale(tr, {0, 0, 0}, 0.2f)
            ->setEase(Ease::InBack)
            .setTimeMode(TweenTime::Unscaled)
            .onComplete([b] {
                if (b) b->setActive(false);
            });
    }
}

void DailyMissionUI::OnMissionCompleted(ActiveMission& misi) {
    if (DailyMissionManager* m = manajer()) {
        const auto& daftar = m->activeMissions;
        // The row is found by the mission's address, which works because the event passes the
        // manager's own object and not a copy. A mission without a row yet just gets the popup.
        for (size_t i = 0; i < daftar.size() && i < missionItems.size(); ++i)
            if (daftar[i].get() == &misi) {
                if (MissionItemUI* row = missionItems[i].get()) row->PlayCompleteAnimation();
                break;
            }
    }
    ShowMissionCompletePopup(misi);
}

// ---------------------------------------------------------------- rerolls

void DailyMissionUI::WatchAdForRerollSingle(int missionIndex) {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->IsRewardedAdAvailable()) {
        ShowErrorMessage(ZupBahasa::T("Iklan belum siap, coba lagi nanti."));
        return;
    }
    Ref<DailyMissionUI> diri = this;
    ads->ShowRewardedAdCallback("rw_umum", [diri, missionIndex](bool ditonton) {
        // The scene may have changed during the advert, so both objects are looked up now and the
        // result is dropped when either is gone.
        DailyMissionUI* p = diri.get();
        DailyMissionManager* m = manajer();
        if (!p || !m) return;
        if (!ditonton) return p->ShowErrorMessage(ZupBahasa::T("Iklan gagal, coba lagi."));
        // The manager checks the index and the daily limit again. On a spent limit it shows its
        // own message, so a refusal needs none here.
        if (m->RerollMissionWithAds(missionIndex)) {
            p->RefreshUI();
            p->ShowInfoMessage(ZupBahasa::T("Misi udah diganti."));
        }
    });
}

void DailyMissionUI::OnRerollAllAdsClicked() {
    DailyMissionManager* m = manajer();
    if (!m) return;
    const int sisa = m->GetRerollAllAdsLeft();
    if (sisa < 1) return ShowErrorMessage(ZupBahasa::T("Jatah ganti semua misi hari ini udah abis."));
    // Six adverts may already be on record without the swap, for example when the app closed
    // between the two; the player is then not asked to watch another.
    if (adsWatchedForRerollAll() >= 6) return ExecuteRerollAll();
    Ref<DailyMissionUI> diri = this;
    // The question only explains the price; the advert starts from the confirm button.
    ShowConfirmAll(ZupBahasa::F("Nonton 1 iklan buat ganti semua misi.\nUdah ditonton: {0} dari 6\nSisa jatah hari ini: {1} kali",
                                adsWatchedForRerollAll(), sisa),
                   [diri] {
                       if (diri) diri->WatchAdForRerollAll();
                   });
}

void DailyMissionUI::WatchAdForRerollAll() {
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->IsRewardedAdAvailable()) {
        ShowErrorMessage(ZupBahasa::T("Iklan belum siap, coba lagi nanti."));
        return;
    }
    Ref<DailyMissionUI> diri = this;
    ads->ShowRewardedAdCallback("rw_umum", [diri](bool ditonton) {
        DailyMissionUI* p = diri.get();
        DailyMissionManager* m = manajer();
        if (!p || !m) return;
        if (!ditonton) return p->ShowErrorMessage(ZupBahasa::T("Iklan gagal, coba lagi."));
        // The manager keeps and saves the count, so the six adverts may be spread over several
        // sessions.
        const int n = m->AddRerollAllAdsProgress();
        if (n >= 6) p->ExecuteRerollAll();
        else p->ShowInfoMessage(ZupBahasa::F("Iklan ke-{0} dari 6 selesai.", n));
        // AddRerollAllAdsProgress raises no event, so the advert count in the label is brought up
        // to date here.
        p->RefreshUI();
    });
}

void DailyMissionUI::ExecuteRerollAll() {
    DailyMissionManager* m = manajer();
    // When the limit is spent the manager returns false after showing its own message, so success
    // is the only case handled.
    if (m && m->RerollAllMissionsWithAds()) {
        RefreshUI();
        ShowInfoMessage(ZupBahasa::T("Semua misi udah diganti."));
    }
}

// ---------------------------------------------------------------- the popup

void DailyMissionUI::TampilPopup(bool on, bool tanya) {
    // A notice closes by itself and lets the lobby beneath be used; a question holds the screen.
    if (CanvasGroup* g = popupGroup.get()) {
        g->setBlocksRaycasts(tanya);
        g->setInteractable(tanya);
    }
    tampil(popupRedup.get(), tanya);
    // The buttons follow the flag only when a popupGroup is wired. Without one they stay as they
    // are, which is why TanyaDua, ShowNotif and ShowError switch them on or off themselves.
    if (popupGroup)
        for (Button* b : {popupConfirmButton.get(), popupCancelButton.get()})
            if (b) tampil(&b->gameObject(), tanya);
    tampil(missionCompletePopup.get(), on);
}

void DailyMissionUI::HideMissionCompletePopup() { TampilPopup(false); }

void DailyMissionUI::TutupTombol() {
    Ref<DailyMissionUI> diri = this;
    for (Button* b : {popupConfirmButton.get(), popupCancelButton.get()}) {
        if (!b) continue;
        // Handlers of an earlier question are removed, or pressing a button on a notice could
        // still run that question's action.
        b->onClick().removeAllListeners();
        b->onClick().addListener([diri] {
            if (diri) diri->HideMissionCompletePopup();
        });
    }
}

bool DailyMissionUI::Pesan(const std::string& pesan, bool perluTeksSelesai) {
    // False means there is nothing to show the message on, and callers then stop before changing
    // buttons or timer. Notices through Kabar also demand missionCompleteText, though the words go
    // to popupMessageText.
    if (!missionCompletePopup || (perluTeksSelesai && !missionCompleteText)) return false;
    _pesan = pesan;
    if (Text* t = popupMessageText.get()) t->setText(pesan);
    return true;
}

void DailyMissionUI::Jadwal(float detik, bool waktuNyata) {
    // An older timer must stop first. A notice shown for 2 seconds at 0.0 would otherwise close
    // one shown at 1.5 already at 2.0 instead of 3.5.
    if (_tutup) stopRoutine(_tutup);
    _tutup = startRoutine(TutupNanti(detik, waktuNyata));
}

Routine DailyMissionUI::TutupNanti(float detik, bool waktuNyata) {
    if (waktuNyata) co_await waitRealtime(detik);
    else co_await waitSeconds(detik);
    HideMissionCompletePopup();
    // Cleared so that a later call does not try to stop a routine that has ended.
    _tutup = {};
}

void DailyMissionUI::Kabar(const std::string& pesan, float detik, bool waktuNyata) {
    if (!Pesan(pesan, true)) return;
    TutupTombol();
    TampilPopup(true);
    Jadwal(detik, waktuNyata);
}

void DailyMissionUI::ShowMissionCompletePopup(const ActiveMission& misi) {
    if (!misi.missionData) return;
    // This notice counts game time, so it waits while the game's clock stands still; the error and
    // info notices count real time.
    Kabar(ZupBahasa::T("MISI SELESAI!") + "\n" + ZupBahasa::T(misi.missionData->missionName), 2, false);
}

void DailyMissionUI::ShowErrorMessage(const std::string& pesan) {
    Log::info("[Misi] " + pesan);
    Kabar(pesan, 2, true);
}

void DailyMissionUI::ShowInfoMessage(const std::string& pesan) {
    Log::info("ℹ️ " + pesan);
    Kabar(pesan, 1.5f, true);
}

void DailyMissionUI::Tanya(const std::string& pesan, std::function<void()> ya, const char* logYa,
                           const char* logTidak) {
    if (!Pesan(pesan, false)) return;
    // A question waits for an answer, so the closing timer of an earlier notice must not take it
    // away.
    if (_tutup) stopRoutine(_tutup);
    _tutup = {};
    Ref<DailyMissionUI> diri = this;
    if (Button* b = popupConfirmButton.get()) {
        b->onClick().removeAllListeners();
        // logYa and logTidak are kept as bare pointers until a click, so callers must pass texts
        // that live that long, such as string literals; null means no log line.
        b->onClick().addListener([diri, ya, logYa] {
            if (logYa) Log::info(logYa);
            // Hidden before ya runs, because ya may show its own message in this same popup, as
            // WatchAdForRerollAll does when no advert is ready; hiding afterwards would remove
            // that message.
            if (diri) diri->HideMissionCompletePopup();
            if (ya) ya();
        });
    }
    if (Button* b = popupCancelButton.get()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([diri, logTidak] {
            if (logTidak) Log::info(logTidak);
            if (diri) diri->HideMissionCompletePopup();
        });
    }
    TampilPopup(true, true);
}

void DailyMissionUI::ShowConfirmAll(const std::string& pesan, std::function<void()> ya) {
    Tanya(pesan, std::move(ya), nullptr, nullptr);
}

void DailyMissionUI::ShowConfirmSingle(const std::string& pesan, std::function<void()> ya) {
    Tanya(pesan, std::move(ya), "✅ YES SINGLE diklik!", "❌ NO diklik!");
}

// ---------------------------------------------------------------- popup forms for other callers

namespace {

void label(Button* b, const char* teks) {
    if (!b) return;
    if (Text* t = b->gameObject().getComponentInChildren<Text>(true)) t->setText(teks);
}

}  // namespace

void DailyMissionUI::PopMasuk() {
    GameObject* p = missionCompletePopup.get();
    if (!p) return;
    Transform& tr = p->transform();
    // Stops a running pop so that a second message grows from zero again instead of sharing the
    // scale with the first tween.
    TweenEngine::shared().kill(&tr);
    tr.setLocalScale({0, 0, 0});
    UiTween::scale(tr, {1, 1, 1}, 0.2f)->setEase(Ease::OutBack).setTimeMode(TweenTime::Unscaled);
}

void DailyMissionUI::TanyaDua(const std::string& pesan, const char* labelYa, std::function<void()> ya,
                              std::function<void()> tidak) {
    // Unlike Tanya, this form also needs popupMessageText and does nothing without it; neither
    // callback is then called.
    if (!popupMessageText || !Pesan(pesan, false)) return;
    if (_tutup) stopRoutine(_tutup);
    _tutup = {};
    Ref<DailyMissionUI> diri = this;
    // Both buttons are set up alike: new label, old handlers removed, and the popup hidden before
    // the action so that the action may open it again.
    auto pasang = [diri](Button* b, const char* teks, std::function<void()> aksi) {
        if (!b) return;
        label(b, teks);
        b->onClick().removeAllListeners();
        b->onClick().addListener([diri, aksi] {
            if (diri) diri->HideMissionCompletePopup();
            if (aksi) aksi();
        });
    };
    pasang(popupConfirmButton.get(), labelYa, std::move(ya));
    pasang(popupCancelButton.get(), "BATAL", std::move(tidak));
    TampilPopup(true, true);
    // Needed when no popupGroup is wired, since TampilPopup then leaves the buttons as the last
    // form set them.
    for (Button* b : {popupConfirmButton.get(), popupCancelButton.get()})
        if (b) tampil(&b->gameObject(), true);
    PopMasuk();
}

void DailyMissionUI::ShowConfirm(const std::string& pesan, std::function<void()> ya, std::function<void()> tidak) {
    Log::info("❓ KONFIRMASI: " + pesan);
    TanyaDua(pesan, "REROLL", std::move(ya), std::move(tidak));
}

void DailyMissionUI::ShowConfirmWithAds(const std::string& pesan, std::function<void()> ya,
                                        std::function<void()> tidak) {
    Log::info("📺 KONFIRMASI IKLAN: " + pesan);
    TanyaDua(pesan, "TONTON IKLAN", std::move(ya), std::move(tidak));
}

void DailyMissionUI::ShowNotif(const std::string& pesan, float detik) {
    Log::info("📢 NOTIF: " + pesan);
    if (!popupMessageText || !Pesan(pesan, false)) return;
    // Should a button still be pressed, it can only close the notice.
    TutupTombol();
    TampilPopup(true);
    for (Button* b : {popupConfirmButton.get(), popupCancelButton.get()})
        if (b) tampil(&b->gameObject(), false);
    PopMasuk();
    // Jadwal also stops the timer of an earlier message, so this form needs no stop of its own.
    Jadwal(detik, true);
}

void DailyMissionUI::ShowError(const std::string& pesan) {
    Log::error("❌ ERROR: " + pesan);
    if (!popupMessageText || !Pesan("❌ " + pesan, false)) return;
    // An error stays until the player presses OK, so no closing timer may be left running.
    if (_tutup) stopRoutine(_tutup);
    _tutup = {};
    TutupTombol();
    label(popupConfirmButton.get(), "OK");
    TampilPopup(true, true);
    if (Button* b = popupConfirmButton.get()) tampil(&b->gameObject(), true);
    // Must come after TampilPopup, which shows both buttons for a question; an error offers only
    // OK.
    if (Button* b = popupCancelButton.get()) tampil(&b->gameObject(), false);
    PopMasuk();
}

}  // namespace zup::game
