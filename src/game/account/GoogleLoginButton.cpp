/*
 * Signs the player in to the games service and then asks CloudSaveManager to load the cloud data.
 * GoogleLoginButton tries a silent sign-in when it starts and an interactive one on request, and
 * both end in ProcessAuthentication. DeferredAuthLoaderAja does the same work later and in spaced
 * steps, but only when a stored flag asks for it. Both show their progress in an optional text and
 * take the player's name from NamaTampilAtauPlayer.
 */
#include "game/account/GoogleLoginButton.h"

#include <memory>

#include "game/account/CloudSaveManager.h"
#include "game/account/ZupAkun.h"
#include "game/shell/GCLembut.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Falls back to "Player" both when nobody is signed in and when the account has an empty name, so
// the status texts never end in a blank.
std::string NamaTampilAtauPlayer() {
    const GamesServices& gs = GamesServices::shared();
    const std::string n = gs.isAuthenticated() ? gs.displayName() : std::string();
    return n.empty() ? "Player" : n;
}

// ---------------------------------------------------------------- the button

void GoogleLoginButton::status(const std::string& teks) {
    if (Text* t = DetailsText.get()) t->setText(teks);
}

void GoogleLoginButton::start() {
    GamesServices& gs = GamesServices::shared();
    if (gs.isActivated() && gs.isAuthenticated()) {
        const std::string nama = NamaTampilAtauPlayer();
        status("✅ " + nama);
        Log::info("[GoogleLoginButton] Already authenticated: " + nama + " — skip auto sign-in.");
        return;
    }
    Log::info("[GoogleLoginButton] Trying silent auth on Start...");
    // The button does not activate the service itself; without activation it only reports the
    // state and makes no attempt.
    if (!gs.isActivated()) {
        status(ZupAkun::KodePlatform() + " not initialized");
        return;
    }
    Ref<GoogleLoginButton> self = this;
    gs.signInSilently([self](SignInStatus s) {
        // The answer can arrive after the button is gone, for instance after a change of scene, so
        // the reference is checked before use.
        if (GoogleLoginButton* b = self.get()) b->ProcessAuthentication(s);
    });
}

void GoogleLoginButton::SignIn() {
    GamesServices& gs = GamesServices::shared();
    if (!gs.isActivated()) {
        status(ZupAkun::KodePlatform() + " not ready");
        return;
    }
    // A session that already exists is only displayed; neither a new sign-in nor a cloud load is
    // started from here.
    if (gs.isAuthenticated()) {
        status("✅ " + NamaTampilAtauPlayer());
        return;
    }
    Log::info("[GoogleLoginButton] Pemain minta sign-in manual.");
    Ref<GoogleLoginButton> self = this;
    gs.signInInteractively([self](SignInStatus s) {
        if (GoogleLoginButton* b = self.get()) b->ProcessAuthentication(s);
    });
}

// Common end of the silent and the interactive attempt. The cloud load is requested only on
// success and only if a manager exists; the name is shown either way.
void GoogleLoginButton::ProcessAuthentication(SignInStatus s) {
    if (s != SignInStatus::Success) {
        status("Sign in Failed!!");
        Log::warning(std::string("[GoogleLoginButton] Sign-in failed. Status: ") + statusName(s));
        return;
    }
    const std::string nama = NamaTampilAtauPlayer();
    status("✅ " + nama);
    Log::info("[GoogleLoginButton] ✅ Sign-in success: " + nama);
    if (CloudSaveManager* m = CloudSaveManager::Instance.get()) {
        Log::info("[GoogleLoginButton] Triggering CloudSave.LoadFromCloud...");
        m->LoadFromCloud();
    }
}

// ---------------------------------------------------------------- the deferred start-up work

void DeferredAuthLoaderAja::SetStatus(const std::string& teks) {
    // Kept apart from the label, so the last status is recorded even when no text is assigned.
    status_ = teks;
    if (Text* t = syncStatusText.get()) t->setText(teks);
}

void DeferredAuthLoaderAja::start() {
    PreferenceStore& p = PreferenceStore::shared();
    // Anything but a stored 1, including a missing key, means that there is nothing to do, so the
    // component clears its text and disables itself.
    if (p.getInt(FLAG_KEY, 0) != 1) {
        if (verboseLog) Log::info("[DEFERRED-AUTH] Flag tidak ada — sign-in sudah diurus saat start-up.");
        SetStatus("");
        setEnabled(false);
        return;
    }
    // Once per start-up that asked for it, even when the routine never finishes.
    p.deleteKey(FLAG_KEY);
    // Saved at once, before the long routine begins, so that a crash or exit during it does not
    // bring the flag back at the next start.
    p.save();
    if (verboseLog)
        Log::info("[DEFERRED-AUTH] HP sangat lemah terdeteksi — " + ZupAkun::NamaPlatform() + " & cloud save mulai dalam " +
                  std::to_string(int(initDelaySeconds)) + " dtk.");
    SetStatus("⏳ Menunggu sync...");
    startRoutine(DeferredInitRoutine());
}

// Breathing space between the heavy steps. The collection is optional, but the half second is
// waited in either case.
Routine DeferredAuthLoaderAja::LangkahMemori() {
    if (pakaiGCLembut) co_await GCLembut::KumpulkanKalauPerlu(BATAS_GC);
    co_await waitSeconds(0.5f);
}

Routine DeferredAuthLoaderAja::DeferredInitRoutine() {
    co_await waitSeconds(initDelaySeconds);
    if (Device::networkReachability() == NetworkReachability::NotReachable) {
        SetStatus("📡 Offline (no sync)");
        if (verboseLog) Log::info("[DEFERRED-AUTH] Offline — " + ZupAkun::NamaPlatform() + " tidak dimulai.");
        co_return;
    }
    SetStatus("🎮 Init " + ZupAkun::NamaPlatform() + "...");
    GamesServices& gs = GamesServices::shared();
    if (!gs.isActivated()) gs.activate(false);
    if (verboseLog) Log::info("[DEFERRED-AUTH] " + ZupAkun::NamaPlatform() + " aktif.");
    co_await nextFrame();
    co_await LangkahMemori();
    SetStatus("🔑 Auto Sign-in...");
    // Shared ownership is needed because the callback may answer after the timeout, when this
    // routine has ended and its locals are gone. Starting from InternalError makes silence count
    // as a failure.
    auto hasil = std::make_shared<SignInStatus>(SignInStatus::InternalError);
    auto selesai = std::make_shared<bool>(false);
    if (gs.isAuthenticated()) {
        if (verboseLog) Log::info("[DEFERRED-AUTH] Sudah login — silent sign-in dilewati.");
        *hasil = SignInStatus::Success;
        *selesai = true;
    } else {
        gs.signInSilently([hasil, selesai](SignInStatus s) {
            *hasil = s;
            *selesai = true;
        });
        float jalan = 0;
        // Ends on the answer or once the summed frame times reach authTimeoutSeconds, whichever
        // comes first, so a service that never replies cannot hold the routine.
        while (!*selesai && jalan < authTimeoutSeconds) {
            jalan += Time::deltaTime();
            co_await nextFrame();
        }
    }
    // A failure ends the routine here without a retry and without a cloud load; signing in by hand
    // remains possible.
    if (*hasil != SignInStatus::Success || !*selesai) {
        SetStatus("📡 Offline (silent auth fail — sign-in manual di menu)");
        if (verboseLog)
            Log::warning(std::string("[DEFERRED-AUTH] Silent auth failed. Status: ") + statusName(*hasil) +
                         ", Finished: " + (*selesai ? "True" : "False") + " — user can sign-in manual via UI button.");
        co_return;
    }
    const std::string nama = NamaTampilAtauPlayer();
    SetStatus("✅ " + nama);
    if (verboseLog) Log::info("[DEFERRED-AUTH] Auth success: " + nama);
    // One frame passes first so the name can be drawn, then the memory step runs before the load
    // adds its own work.
    co_await nextFrame();
    co_await LangkahMemori();
    SetStatus("☁️ Sync Cloud...");
    if (CloudSaveManager* m = CloudSaveManager::Instance.get()) {
        m->LoadFromCloud();
        if (verboseLog) Log::info("[DEFERRED-AUTH] CloudSave load triggered.");
    }
    co_await waitSeconds(1.0f);
    SetStatus("✅ " + nama + " (synced)");
}

}  // namespace zup::game
