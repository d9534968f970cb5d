/*
 * Compares the install time the platform reports with the one kept in the preferences, drops the
 * cloud-restored mark when the stored data came from another installation, then records the
 * current install time.
 */
#include "game/account/ZupDeteksiInstall.h"

#include <string>

#include "game/account/CloudSaveManager.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/android/AndroidBridge.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void ZupDeteksiInstall::Cek() {
    DariBackupAndroid = false;
    if (!FITUR_AKTIF) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    const AndroidSettings& a = AndroidBridge::shared().settings();
    const int64_t pasang = a.firstInstallTimeMs, update = a.lastUpdateTimeMs;
    if (pasang <= 0) return;
    const std::string id = std::to_string(pasang);
    const std::string tersimpan = prefs.getString(KUNCI_INSTALL, "");
    if (tersimpan == id) return;
    // A different stored time points to another install. With none stored, progress counts as
    // restored only while install and update times match: 5000 and 5000 does, 5000 and 9000 is an
    // update in place and keeps its mark.
    const bool adaProgres =
        prefs.hasKey(CloudSaveManager::KUNCI_RESTORED_ONCE) || prefs.hasKey(ZupWallet::KUNCI_KOIN);
    const bool dariBackup = !tersimpan.empty() || (adaProgres && pasang == update);
    if (dariBackup && prefs.hasKey(CloudSaveManager::KUNCI_RESTORED_ONCE)) {
        prefs.deleteKey(CloudSaveManager::KUNCI_RESTORED_ONCE);
        DariBackupAndroid = true;
        Log::warning(
            "🛡️ [DeteksiInstall] PlayerPrefs dari backup Android (install ulang) → tanda CLOUD_RESTORED_ONCE dihapus, "
            "cloud jadi sumber kebenaran.");
    }
    prefs.setString(KUNCI_INSTALL, id);
    ZupSimpanPrefs::Minta();
}

}  // namespace zup::game
