/*
 * Clears the shell's static state class by class, so one test's leftovers do not reach the next.
 * Handler lists and the GABUNG_AKTIF flag get their own lines beside the reset calls.
 */
#include "game/shell/ShellReset.h"

#include "game/shell/RemoteConfigManager.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupLite.h"
#include "game/shell/ZupPaket.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupSimpanPrefs.h"

namespace zup::game {

void resetShell() {
    ZupSimpanPrefs::reset();
    ZupSimpanPrefs::GABUNG_AKTIF = true;
    ZupBahasa::reset();
    ZupLite::reset();
    ZupAlamat::reset();
    ZupPaket::reset();
    ZupPindahScene::reset();
    ZupPindahScene::OnBongkar.clear();
    ZupPindahScene::OnSelesai.clear();
    RemoteConfigManager::resetWaktu();
    RemoteConfigManager::OnConfigLoaded.clear();
}

}  // namespace zup::game
