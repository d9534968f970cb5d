/*
 * Chooses between two panels, a toast for a linked account and an invitation to link one, and
 * fades them in and out. EvaluateAndShow and the button handlers pick the panel, ShowToast and
 * ShowNotifNotLinked swap it in, and both go through SetPanelVisible, which either switches at
 * once or starts FadePanel. Routine handles are shared state: an older fade, toast timer or login
 * wait is stopped before its successor starts, so two never drive the same thing. The canvas
 * groups come from awake, so fading depends on it having run first. ShopGarageCloudBridge is the
 * outside trigger and finds the component when none was assigned.
 */
#include "game/account/CloudSaveNotifUI.h"

#include <algorithm>

#include "game/account/CloudSaveManager.h"
#include "game/account/ZupAkun.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {
namespace {
constexpr const char* TAG = "[CloudSaveNotifUI] ";
// Only a stored 1 counts as dismissed. A missing key reads as 0, which is why ResetDismissFlag can
// simply delete it.
bool dismissedTersimpan() { return PreferenceStore::shared().getInt(CloudSaveNotifUI::KEY_DONT_SHOW, 0) == 1; }
}  // namespace

std::string CloudSaveNotifUI::MSG_NOT_LINKED() {
    return "Tautkan akun " + ZupAkun::NamaPlatform() + " kamu\nuntuk backup & restore progres otomatis!";
}

std::string CloudSaveNotifUI::MSG_TOAST_NO_NAME() { return "✓ Akun " + ZupAkun::NamaPlatform() + " sudah ditautkan!"; }

void CloudSaveNotifUI::awake() {
    _isDismissed = dismissedTersimpan();
    _cgNotif = GetOrAddCanvasGroup(notifPanelNotLinked.get());
    _cgToast = GetOrAddCanvasGroup(toastPanelLinked.get());
}

void CloudSaveNotifUI::start() {
    SetStaticTextsOnce();
    RegisterListeners();
    HideAllInstant();
}

void CloudSaveNotifUI::onDestroy() {
    StopAndClearAll();
    UnregisterListeners();
}

// Adds a group when the panel has none, so a scene panel needs no preparation. A null result makes
// SetPanelVisible fall back to plain activation without a fade.
CanvasGroup* CloudSaveNotifUI::GetOrAddCanvasGroup(GameObject* panel) {
    if (!panel) return nullptr;
    if (CanvasGroup* g = panel->getComponent<CanvasGroup>()) return g;
    return panel->addComponent<CanvasGroup>();
}

void CloudSaveNotifUI::SetStaticTextsOnce() {
    if (_staticTextSet) return;
    _staticTextSet = true;
    if (Text* t = txtMessage.get()) t->setText(MSG_NOT_LINKED());
    if (Text* t = txtToggleLabel.get()) t->setText(MSG_TOGGLE_LABEL);
}

void CloudSaveNotifUI::RegisterListeners() {
    // Clearing first keeps a repeated call from attaching a second listener, which would run each
    // action twice per click. It removes every listener on these buttons, including ones added
    // elsewhere.
    UnregisterListeners();
    Ref<CloudSaveNotifUI> self = this;
    auto pasang = [&](Button* b, void (CloudSaveNotifUI::*aksi)()) {
        if (!b) return;
        b->onClick().addListener([self, aksi] {
            if (CloudSaveNotifUI* u = self.get()) (u->*aksi)();
        });
    };
    pasang(btnLink.get(), &CloudSaveNotifUI::OnClickLink);
    pasang(btnClose.get(), &CloudSaveNotifUI::OnClickClose);
    pasang(btnCloseToast.get(), &CloudSaveNotifUI::OnClickCloseToast);
    pasang(btnSaveIcon.get(), &CloudSaveNotifUI::OnClickSaveIcon);
}

void CloudSaveNotifUI::UnregisterListeners() {
    for (Button* b : {btnLink.get(), btnClose.get(), btnCloseToast.get(), btnSaveIcon.get()})
        if (b) b->onClick().removeAllListeners();
}

void CloudSaveNotifUI::StopAndClearAll() {
    // Handles are reset as well as stopped, so a second call finds nothing left to stop.
    for (RoutineHandle* h : {&_coToast, &_coLogin, &_coFadeNotif, &_coFadeToast}) {
        if (*h) stopRoutine(*h);
        *h = {};
    }
}

void CloudSaveNotifUI::HideAllInstant() {
    SetPanelVisible(notifPanelNotLinked.get(), _cgNotif.get(), false, true);
    SetPanelVisible(toastPanelLinked.get(), _cgToast.get(), false, true);
}

void CloudSaveNotifUI::stopFade(GameObject* panel) {
    // The null test on panel matters: without it a null argument would match a scene reference
    // that is also unset and stop the wrong fade.
    RoutineHandle* h = panel && panel == notifPanelNotLinked.get() ? &_coFadeNotif
                       : panel && panel == toastPanelLinked.get() ? &_coFadeToast
                                                                  : nullptr;
    if (h && *h) stopRoutine(*h);
    if (h) *h = {};
}

// An instant change sets alpha and activation here and starts no fade, nor does it stop one
// already running. Callers that hide instantly therefore call stopFade first, or the old fade
// would go on writing alpha.
void CloudSaveNotifUI::SetPanelVisible(GameObject* panel, CanvasGroup* group, bool visible, bool instant) {
    if (!panel) return;
    if (!group) {
        panel->setActive(visible);
        return;
    }
    if (visible) {
        panel->setActive(true);
        group->setInteractable(true);
        group->setBlocksRaycasts(true);
        if (instant) group->setAlpha(1);
    } else {
        // Input is cut as soon as hiding begins, so a panel that is still fading out no longer
        // takes clicks. With a fade, deactivation is left to the end of FadePanel.
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
        if (instant) {
            group->setAlpha(0);
            panel->setActive(false);
        }
    }
    if (instant) return;
    const bool notif = panel == notifPanelNotLinked.get();
    if (!notif && panel != toastPanelLinked.get()) return;
    stopFade(panel);
    (notif ? _coFadeNotif : _coFadeToast) = startRoutine(FadePanel(group, panel, visible));
}

Routine CloudSaveNotifUI::FadePanel(Ref<CanvasGroup> group, Ref<GameObject> panel, bool masuk) {
    if (!group || !panel) co_return;
    // Starting from the current alpha lets a reversed fade continue without a jump. With
    // fadeDuration 0.25, a fade-in begun at alpha 0.6 is at 0.6 + 0.5 * 0.4 = 0.8 after 0.125
    // seconds.
    const float dari = group->alpha();
    const float ke = masuk ? 1.0f : 0.0f;
    float jalan = 0;
    // A fadeDuration of zero or less skips the loop, which also avoids the division, and the final
    // alpha is set straight away.
    while (fadeDuration > 0 && jalan < fadeDuration) {
        // Checked again on each pass because the panel or its group can be destroyed while the
        // routine waits for the next frame.
        if (!group || !panel) co_return;
        group->setAlpha(dari + std::clamp(jalan / fadeDuration, 0.0f, 1.0f) * (ke - dari));
        co_await nextFrame();
        jalan += Time::unscaledDeltaTime();
    }
    if (!group || !panel) co_return;
    group->setAlpha(ke);
    if (!masuk) panel->setActive(false);
}

bool CloudSaveNotifUI::IsCloudAuthenticated() {
    const CloudSaveManager* m = CloudSaveManager::Instance.get();
    return m && m->IsAuthenticated();
}

std::string CloudSaveNotifUI::GetUserDisplayName() {
    const GamesServices& gs = GamesServices::shared();
    return gs.isActivated() && gs.isAuthenticated() ? gs.displayName() : std::string();
}

void CloudSaveNotifUI::EvaluateAndShow() {
    // Read again from the store, so the decision does not rest on the value cached in awake. The
    // dismissal silences only the invitation; the toast ignores it.
    _isDismissed = dismissedTersimpan();
    if (IsCloudAuthenticated()) ShowToast();
    else if (!_isDismissed) ShowNotifNotLinked();
}

void CloudSaveNotifUI::ShowToast() {
    if (!toastPanelLinked) return;
    if (Text* t = txtToast.get()) {
        const std::string nama = GetUserDisplayName();
        // _adaNama marks that a text has been written at least once. Without it, an empty name on
        // the first call would equal the initial _lastDisplayName and the no-name message would
        // never be set.
        if (!_adaNama || nama != _lastDisplayName) {
            t->setText(nama.empty() ? MSG_TOAST_NO_NAME() : MSG_TOAST_PREFIX + nama);
            _lastDisplayName = nama;
            _adaNama = true;
        }
    }
    stopFade(notifPanelNotLinked.get());
    SetPanelVisible(notifPanelNotLinked.get(), _cgNotif.get(), false, true);
    SetPanelVisible(toastPanelLinked.get(), _cgToast.get(), true, false);
    // Showing the toast again restarts its countdown, so the earlier timer cannot close it too
    // soon.
    if (_coToast) stopRoutine(_coToast);
    _coToast = startRoutine(AutoDismissToast());
    Log::info(std::string(TAG) + "ShowToast");
}

Routine CloudSaveNotifUI::AutoDismissToast() {
    co_await waitSeconds(toastDuration);
    // The handle is dropped once the wait is over, so later code does not try to stop a routine
    // that is already ending.
    _coToast = {};
    if (GameObject* p = toastPanelLinked.get(); p && p->activeSelf())
        SetPanelVisible(p, _cgToast.get(), false, false);
}

void CloudSaveNotifUI::ShowNotifNotLinked() {
    if (!notifPanelNotLinked) return;
    // The tick box starts cleared at each showing, so a tick from an earlier showing cannot
    // dismiss the notice for good on the next close.
    if (Toggle* t = toggleDontShow.get()) t->setIsOn(false);
    stopFade(toastPanelLinked.get());
    SetPanelVisible(toastPanelLinked.get(), _cgToast.get(), false, true);
    SetPanelVisible(notifPanelNotLinked.get(), _cgNotif.get(), true, false);
    Log::info(std::string(TAG) + "ShowNotifNotLinked");
}

void CloudSaveNotifUI::ResetDismissFlag() {
    _isDismissed = false;
    PreferenceStore::shared().deleteKey(KEY_DONT_SHOW);
    ZupSimpanPrefs::Minta();
    Log::info(std::string(TAG) + "Flag dismiss direset.");
}

void CloudSaveNotifUI::OnClickLink() {
    Log::info(std::string(TAG) + "OnClickLink — memanggil SignInWithGoogle");
    SetPanelVisible(notifPanelNotLinked.get(), _cgNotif.get(), false, false);
    CloudSaveManager* m = CloudSaveManager::Instance.get();
    if (!m) {
        Log::warning(std::string(TAG) + "CloudSaveManager.Instance null!");
        return;
    }
    m->SignInWithGoogle();
    // A second click replaces the earlier wait, so a single login poll runs and its 15 seconds
    // start over.
    if (_coLogin) stopRoutine(_coLogin);
    _coLogin = startRoutine(WaitForLoginThenShowToast());
}

// Polls instead of receiving the sign-in result. Checks come every 0.5 seconds, 30 at most, and
// the one at 15.0 still tests the login before giving up. On giving up, the invitation returns
// unless it was dismissed.
Routine CloudSaveNotifUI::WaitForLoginThenShowToast() {
    float ditunggu = 0;
    for (;;) {
        co_await waitSeconds(0.5f);
        ditunggu += 0.5f;
        if (IsCloudAuthenticated()) {
            _coLogin = {};
            ShowToast();
            co_return;
        }
        if (ditunggu >= 15.0f) {
            _coLogin = {};
            _isDismissed = dismissedTersimpan();
            if (!_isDismissed) ShowNotifNotLinked();
            co_return;
        }
    }
}

void CloudSaveNotifUI::OnClickClose() {
    const Toggle* t = toggleDontShow.get();
    const bool dismiss = t && t->isOn();
    Log::info(std::string(TAG) + "OnClickClose — dismiss=" + (dismiss ? "True" : "False"));
    // Without the tick, or without a toggle in the scene, closing hides the notice for now and the
    // next evaluation may show it again.
    if (dismiss) {
        _isDismissed = true;
        PreferenceStore::shared().setInt(KEY_DONT_SHOW, 1);
        ZupSimpanPrefs::Minta();
    }
    SetPanelVisible(notifPanelNotLinked.get(), _cgNotif.get(), false, false);
}

void CloudSaveNotifUI::OnClickCloseToast() {
    // Closing by hand cancels the countdown, which would otherwise fire later with nothing left to
    // do or cut short a newer toast.
    if (_coToast) stopRoutine(_coToast);
    _coToast = {};
    stopFade(toastPanelLinked.get());
    SetPanelVisible(toastPanelLinked.get(), _cgToast.get(), false, false);
}

void CloudSaveNotifUI::OnClickSaveIcon() {
    Log::info(std::string(TAG) + "OnClickSaveIcon");
    CloudSaveManager* m = CloudSaveManager::Instance.get();
    if (m && m->IsAuthenticated()) {
        m->SimpanTransaksi();
        ShowToast();
        return;
    }
    if (!m) Log::warning(std::string(TAG) + "CloudSaveManager.Instance null!");
    // A tap on the icon is an explicit request, so the invitation appears even when the player has
    // dismissed it.
    ShowNotifNotLinked();
}

void ShopGarageCloudBridge::TriggerEvaluate() {
    // The search repeats on each trigger until a component is found, then _resolved ends it. If
    // that component is destroyed later, the call below is skipped and no new search is made.
    if (!_resolved) {
        if (!notifUI) notifUI = findObjectOfType<CloudSaveNotifUI>(true);
        if (!notifUI) {
            Log::warning("[ShopGarageCloudBridge] CloudSaveNotifUI tidak ditemukan! Pasang referensi notifUI di scene.");
            return;
        }
        _resolved = true;
    }
    if (CloudSaveNotifUI* n = notifUI.get()) n->EvaluateAndShow();
}

}  // namespace zup::game
