/*
 * Connects the cloud save to the splash, garage, economy and online code by filling their callback
 * slots, so that those classes need not know the manager. The managers themselves are made later,
 * in scene-loaded handlers, and kept across scene changes. The callbacks look the manager up each
 * time they run, so they can be set before it exists and do nothing, or answer false, while there
 * is none.
 */
#include "app/CloudWiring.h"

#include <algorithm>

#include "game/account/AkunInstall.h"
#include "game/account/CloudSaveManager.h"
#include "game/account/ZUPBackend.h"
#include "game/account/ZupAkun.h"
#include "game/account/ZupDeteksiInstall.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/TrondolOtomatis.h"
#include "game/economy/EkonomiKait.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/online/FriendManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/PlayerCodeManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/SplashLoader.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupPindahScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gamesvc/GamesServices.h"

namespace zup::app {

using namespace zup::game;

namespace {

// Null until a scene has loaded with a cloud store set, so callers test the result before use.
CloudSaveManager* manager() { return CloudSaveManager::Instance.get(); }

// Moves the end of the sync pause later but never earlier. With 15 seconds asked at time 100 the
// pause ends at 115; 12 more asked at 102 would end at 114, so max keeps 115. Real time is used,
// so game time scaling does not stretch the pause.
void naikkanJeda(double detik) {
    const double batas = Time::realtimeSinceStartupAsDouble() + detik;
    CloudSaveManager::pauseAutoSyncUntilRealtime = std::max(CloudSaveManager::pauseAutoSyncUntilRealtime, batas);
}

// The text sources answer with an empty string when their object is missing, so the backend can
// ask at any time.
void wireBackendSync() {
    ZUPBackend::kodeTeman = [] {
        const PlayerCodeManager* p = PlayerCodeManager::Instance.get();
        return p ? p->MyCode() : std::string();
    };
    ZUPBackend::mabarNickname = [] {
        const NetClient* k = KlienMabar::adaKlien();
        return k ? k->nickname() : std::string();
    };
    ZUPBackend::mabarUserId = [] {
        const NetClient* k = KlienMabar::adaKlien();
        const NetPlayer* p = k ? k->localPlayer() : nullptr;
        return p ? p->userId : std::string();
    };
    ZUPBackend::mabarAuthUserId = [] {
        const NetClient* k = KlienMabar::adaKlien();
        return k ? k->userId() : std::string();
    };
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) {
        // An instance already marked for destruction does not count as present, so a replacement
        // is made on this scene load.
        if (ZUPBackend* b = ZUPBackend::Instance.get(); b && !b->isDestroyPending()) return;
        // Without a sync address there is no service to report to.
        if (ZupAlamat::Ambil("sync").empty()) return;
        GameObject* go = GameObject::create("ZUPBackend");
        dontDestroyOnLoad(go);
        go->addComponent<ZUPBackend>();
    });
}

}  // namespace

// Call this once, before the first scene loads: the add calls register further handlers each time,
// and a scene loaded earlier would not create the manager.
void wireCloudSave() {
    ZupAkun::Reset();
    CloudSaveManager::pauseAutoSyncUntilRealtime = 0.0;
    ZupDeteksiInstall::Cek();
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) {
        if (CloudSaveManager* m = manager(); m && !m->isDestroyPending()) return;
        // Without a cloud store there is nothing to save to: the game runs as one without a
        // cloud save (the economy does not wait for a cloud check that cannot come).
        if (GamesServices::shared().settings().cloudUrl.empty()) return;
        GameObject* go = GameObject::create("CloudSaveManager");
        dontDestroyOnLoad(go);
        go->addComponent<CloudSaveManager>();
    });
    // False tells the splash that there is no manager to load from; true says only that
    // LoadFromCloud was called, not how it went.
    SplashLoader::MuatDariCloud = [] {
        CloudSaveManager* m = manager();
        if (!m) return false;
        m->LoadFromCloud();
        return true;
    };
    SplashLoader::OnMulaiMuatMenu.add([] { naikkanJeda(12.0); });
    ZupPindahScene::OnBongkar.add([](const std::string& scene) {
        // Other scenes leave the pause unchanged.
        if (scene == ShellScenes::LOBI) naikkanJeda(15.0);
    });
    GarageUIManager::kait().simpanSaatMain = [] {
        if (CloudSaveManager* m = manager()) m->SimpanSaatMain();
    };
    TrondolOtomatis::simpanCloud = [] {
        if (CloudSaveManager* m = manager()) m->SaveToCloud();
    };
    ZupModifUI::tandaiUnggah = [] {
        if (CloudSaveManager* m = manager()) m->SaveToCloud();
    };
    KerangkaKait::shared().simpanCloud = [] {
        if (CloudSaveManager* m = manager()) m->SaveToCloud();
    };
    MotorHeightNet::kait().saveToCloud = [] {
        if (CloudSaveManager* m = manager()) m->SaveToCloud();
    };
    EkonomiKait& k = EkonomiKait::kait();
    k.cloudAda = [] { return manager() != nullptr; };
    // manager() is tested first because the economy can ask before one exists; the answer is then
    // false, as for the login.
    k.cloudSudahDicek = [] { return manager() && manager()->CloudSudahDicek(); };
    k.cloudLogin = [] { return manager() && manager()->IsAuthenticated(); };
    k.cloudSimpanSekarang = [] {
        if (CloudSaveManager* m = manager()) m->ForceSyncNow();
    };
    k.cloudMasuk = [] {
        if (CloudSaveManager* m = manager()) m->SignInWithGoogle();
    };
    CloudSaveManager::adopsiKode = [](const std::string& kode) { PlayerCodeManager::Pastikan().AdoptCode(kode); };
    CloudSaveManager::muatUlangTeman = [] {
        if (FriendManager* f = FriendManager::Instance.get()) f->ReloadFromCloud();
    };
    wireBackendSync();
    installAkun();
}

}  // namespace zup::app
