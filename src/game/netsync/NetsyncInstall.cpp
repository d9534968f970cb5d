#include "game/netsync/NetsyncInstall.h"

#include <algorithm>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "game/chassis/VelgWidthNet.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/NetsyncDaftar.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void installNetsync() {
    auto& k = BikeNetworkSetup::kait();
    const bool ada = std::any_of(k.loaders.begin(), k.loaders.end(),
                                 [](const BikeNetworkSetup::Loader& l) { return l.name == "MotorNetworkSync"; });
    if (!ada)
        k.loaders.insert(k.loaders.begin(),
                         BikeNetworkSetup::Loader{
                             "MotorNetworkSync",
                             [](const GameObject& go) { return go.getComponent<MotorNetworkSync>() != nullptr; },
                             [](GameObject& go) { go.addComponent<MotorNetworkSync>(); }});
    // A bike with the sync takes its spawn list there, whichever carrier comes first.
    k.syncMembacaDaftar = [](const GameObject& go) { return go.getComponent<MotorNetworkSync>() != nullptr; };
    MotorHeightNet::kait().kirimUlangModifan = [](GameObject& bike) {
        if (auto* s = bike.getComponent<MotorNetworkSync>()) s->KirimUlangModifan();
    };
    // The clothing liveries' caches ask the received-image guard.
    LiveryPakaianLoader::izinCacheKonteks = [](std::string_view konteks, int jumlah, bool sudahAda) {
        return PenjagaGambar::CacheMasihMuat(jumlah, sudahAda, konteks);
    };
    GameplayManager::kait().rapikanDataModif = [](std::vector<std::string>& e) { NetsyncDaftar::RapikanSpawn(e); };
    // The rim and tyre adjuster and the rim orientation take their entries of the first full list.
    MotorNetworkSync::Kait& s = MotorNetworkSync::kait();
    s.velgBan = [](GameObject& bike, const std::array<float, 6>& v) {
        if (auto* a = bike.getComponent<VelgWidthAdjuster>()) {
            a->SetFrontX(v[0]);
            a->SetFrontY(v[1]);
            a->SetFrontZ(v[2]);
            a->SetRearX(v[3]);
            a->SetRearY(v[4]);
            a->SetRearZ(v[5]);
        }
    };
    s.velgRim = [](GameObject& bike, const std::array<float, 6>& v) {
        if (auto* a = bike.getComponent<VelgWidthAdjuster>()) {
            a->SetVelgFrontX(v[0]);
            a->SetVelgFrontY(v[1]);
            a->SetVelgFrontZ(v[2]);
            a->SetVelgRearX(v[3]);
            a->SetVelgRearY(v[4]);
            a->SetVelgRearZ(v[5]);
        }
    };
    s.banTebal = [](GameObject& bike, float depan, float belakang) {
        if (auto* a = bike.getComponent<VelgWidthAdjuster>()) {
            a->SetBanTebalDepan(depan);
            a->SetBanTebalBelakang(belakang);
        }
    };
    s.terimaJaringan["VELGORI"] = [](GameObject& bike, const std::string& teks) { VelgWidthNet::Terima(bike, "VELGORI", teks); };

    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    GameplayManager::DaftarDataModif(200, "Sync.SlotRuntime", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        const MotorModManager* mm = info.templat ? info.templat->getComponent<MotorModManager>() : nullptr;
        if (mm && !info.motorId.empty()) NetsyncDaftar::EntriRuntimeSpawn(*mm, info.motorId, e);
    });
    GameplayManager::DaftarDataModif(650, "Sync.Setelan", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        if (info.motorId.empty()) return;
        for (const char* key : {"UBSET", "JERIGEN"})
            if (auto t = NetsyncDaftar::TeksSetelan(key, info.motorId); t && !t->empty())
                e.push_back(std::string(key) + ":" + *t);
        if (MotorNetworkSync::kait().barangBoncengAktif)
            if (auto t = NetsyncDaftar::TeksSetelan("BONCENGSET", info.motorId); t && !t->empty())
                e.push_back("BONCENGSET:" + *t);
    });
}

}  // namespace zup::game
