/*
 * Decides whether the signed-in platform account may be used with the data on this phone, and
 * carries out detaching, linking and the wait for a restart. The owner id, the detached mark and
 * the local-wins mark live in the preference store, while TungguRestart is held in memory only.
 * The queries combine these marks with the live sign-in state. SetDilepas and SetTungguRestart
 * change the state first and call Kabari last, so listeners that query it see the new values.
 */
#include "game/account/ZupAkun.h"

#include "game/account/CloudSaveManager.h"

#include "platform/android/AndroidBridge.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {
PreferenceStore& prefs() { return PreferenceStore::shared(); }
}  // namespace

std::string ZupAkun::NamaPlatform() { return GamesServices::shared().settings().platformName; }
std::string ZupAkun::KodePlatform() { return GamesServices::shared().settings().platformCode; }
std::string ZupAkun::JalurSetelan() { return GamesServices::shared().settings().settingsPath; }

bool ZupAkun::GpgsLogin() {
    GamesServices& gs = GamesServices::shared();
    return gs.isActivated() && gs.isAuthenticated();
}

std::string ZupAkun::IdSekarang() { return GpgsLogin() ? GamesServices::shared().userId() : std::string(); }
std::string ZupAkun::NamaSekarang() { return GpgsLogin() ? GamesServices::shared().displayName() : std::string(); }

std::string ZupAkun::Pemilik() { return prefs().getString(KUNCI_PEMILIK, ""); }

void ZupAkun::SetPemilik(const std::string& id) {
    prefs().setString(KUNCI_PEMILIK, id);
    prefs().save();
}

bool ZupAkun::Dilepas() {
    if (!FITUR_AKTIF) return false;
    // The cache has three states: below zero means not read yet, 0 attached, 1 detached. The store
    // is read once, after which SetDilepas keeps both in step.
    if (dilepasCache_ < 0) dilepasCache_ = prefs().getInt(KUNCI_DILEPAS, 0) == 1 ? 1 : 0;
    return dilepasCache_ == 1;
}

bool ZupAkun::LokalMenang() { return FITUR_AKTIF && prefs().getInt(KUNCI_LOKAL_MENANG, 0) == 1; }

bool ZupAkun::AkunBeda() {
    if (!FITUR_AKTIF) return false;
    const std::string id = IdSekarang(), pemilik = Pemilik();
    // Needs two known ids: being signed out, or having no recorded owner, is not a different
    // account.
    return !id.empty() && !pemilik.empty() && id != pemilik;
}

bool ZupAkun::CocokPemilik() {
    if (!FITUR_AKTIF) return true;
    const std::string pemilik = Pemilik();
    // Unlike AkunBeda, this answers no for a signed-out player once an owner is recorded, because
    // the empty id does not match.
    return pemilik.empty() || IdSekarang() == pemilik;
}

bool ZupAkun::Tertaut() { return GpgsLogin() && !Dilepas(); }
bool ZupAkun::BolehPakai() { return Tertaut() && !AkunBeda() && !TungguRestart; }
// Not the plain opposite of BolehPakai: with the feature off nothing needs attention, even when
// nobody is signed in.
bool ZupAkun::PerluPerhatian() { return FITUR_AKTIF && (!Tertaut() || AkunBeda() || TungguRestart); }

void ZupAkun::Kabari() { OnBerubah(); }

void ZupAkun::SetDilepas(bool dilepas) {
    dilepasCache_ = dilepas ? 1 : 0;
    prefs().setInt(KUNCI_DILEPAS, dilepas ? 1 : 0);
    prefs().save();
    if (dilepas)
        Log::info("👤 [AKUN] Akun " + NamaPlatform() + " DILEPAS — progres tidak tersimpan ke cloud.");
    else
        Log::info("👤 [AKUN] Akun " + NamaPlatform() + " ditautkan lagi.");
    Kabari();
}

void ZupAkun::SetTungguRestart() {
    if (!FITUR_AKTIF) return;
    TungguRestart = true;
    Log::warning("👤 [AKUN] Ganti akun: akun " + NamaPlatform() + " tidak dipakai sampai game dibuka ulang.");
    Kabari();
}

void ZupAkun::HapusLokalMenang() {
    // Without the mark there is nothing to delete, and the save is skipped.
    if (!prefs().hasKey(KUNCI_LOKAL_MENANG)) return;
    prefs().deleteKey(KUNCI_LOKAL_MENANG);
    prefs().save();
}

void ZupAkun::Lepas(bool simpanDulu) {
    CloudSaveManager* m = CloudSaveManager::Instance.get();
    // The save has to come before SetDilepas, because BolehPakai is false once the account is
    // detached.
    if (simpanDulu && m && BolehPakai()) m->ForceSyncNow();
    if (CocokPemilik() && GpgsLogin() && !TungguRestart) {
        // A phone without an owner takes the current account as its owner here. A different
        // account, a signed-out player or a pending restart leaves both the owner and the
        // local-wins mark as they were.
        if (Pemilik().empty()) SetPemilik(IdSekarang());
        prefs().setInt(KUNCI_LOKAL_MENANG, 1);
    }
    // Its save also covers the local-wins mark set above.
    SetDilepas(true);
}

void ZupAkun::Tautkan() {
    if (CloudSaveManager* m = CloudSaveManager::Instance.get())
        m->SignInWithGoogle();
    else
        SetDilepas(false);
}

void ZupAkun::SimpanSebelumGanti() {
    if (CloudSaveManager* m = CloudSaveManager::Instance.get(); m && BolehPakai()) m->ForceSyncNow();
}

// Tries the platform's own settings page first and falls back to the general Android settings when
// that cannot be opened.
void ZupAkun::BukaSetelanHP() {
    const GamesServicesSettings& g = GamesServices::shared().settings();
    if (!AndroidBridge::shared().currentActivity()) {
        Log::warning("[AKUN] Gagal buka Setelan HP: no current activity");
        return;
    }
    if (CobaBuka(g.settingsPackage, g.settingsActivity)) return;
    CobaBuka("", "android.settings.SETTINGS");
}

// With an empty package the second argument is an intent action; otherwise it is the class name of
// an activity in that package. Each failing step is logged and returns false, which lets the
// caller try another target.
bool ZupAkun::CobaBuka(const std::string& paket, const std::string& kelasAtauAksi) {
    AndroidBridge& a = AndroidBridge::shared();
    JavaRef aktivitas = a.currentActivity();
    auto gagal = [&](const std::string& pesan) {
        Log::info("[AKUN] Intent " + kelasAtauAksi + " gagal: " + pesan);
        return false;
    };
    if (!aktivitas) return gagal("no activity");
    JavaResult intent = paket.empty() ? a.construct("android.content.Intent", {kelasAtauAksi})
                                      : a.construct("android.content.Intent");
    if (!intent.ok()) return gagal(intent.error);
    const JavaRef* i = intent.as<JavaRef>();
    if (!i || !*i) return gagal("no intent");
    if (!paket.empty()) {
        JavaResult komponen = a.construct("android.content.ComponentName", {paket, kelasAtauAksi});
        if (!komponen.ok()) return gagal(komponen.error);
        if (JavaResult r = (*i)->call("setComponent", {komponen.value}); !r.ok()) return gagal(r.error);
    }
    if (JavaResult r = (*i)->call("addFlags", {std::int32_t(0x10000000)}); !r.ok()) return gagal(r.error);
    if (JavaResult r = aktivitas->call("startActivity", {JavaValue(*i)}); !r.ok()) return gagal(r.error);
    return true;
}

void ZupAkun::Reset() {
    // Forces the next Dilepas to read the store again; the stored marks themselves stay.
    dilepasCache_ = -1;
    TungguRestart = false;
    OnBerubah.clear();
}

}  // namespace zup::game
