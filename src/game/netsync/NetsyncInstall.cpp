#include "game/netsync/NetsyncInstall.h"

#include <algorithm>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "game/decor/JerigenTeks.h"
#include "game/fitment/UnderBoneSetelan.h"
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
    // The underbone's settings text (its list reader takes them on a copy).
    MotorNetworkSync::kait().dataJaringan["UBSET"] = [](const std::string& id) { return UnderBoneSetelan::DataJaringan(id); };
    // The jerry-can lettering's own text and receiver.
    MotorNetworkSync::kait().dataJaringan["JERIGEN"] = [](const std::string& id) { return JerigenTeks::DataJaringan(id); };
    MotorNetworkSync::kait().terimaJaringan["JERIGEN"] = [](GameObject& bike, const std::string& t) {
        JerigenTeks::TerimaJaringan(&bike, t);
    };
    // The cargo string: the stored one for a spawn copy, the live one (with the seat) for the owner's list.
    MotorNetworkSync::kait().dataJaringan["BONCENGSET"] = [](const std::string& id) { return GanjelJok::DataJaringanPrefs(id); };
    MotorNetworkSync::kait().dataBonceng = [](GameObject& bike) -> std::optional<std::string> {
        auto* g = bike.getComponent<GanjelJok>();
        if (!g || !BarangBonceng::Aktif) return std::nullopt;
        return g->DataJaringan();
    };
    MotorNetworkSync::kait().terimaJaringan["BONCENGSET"] = [](GameObject& bike, const std::string& t) {
        GanjelJok::TerimaJaringan(&bike, t);
    };
    // The clothing liveries' caches ask the received-image guard.
    LiveryPakaianLoader::izinCacheKonteks = [](std::string_view konteks, int jumlah, bool sudahAda) {
        return PenjagaGambar::CacheMasihMuat(jumlah, sudahAda, konteks);
    };
    GameplayManager::kait().rapikanDataModif = [](std::vector<std::string>& e) { NetsyncDaftar::RapikanSpawn(e); };
    // The rim and tyre adjuster and the rim orientation read their entries of the first full list
    // themselves (a reader of BikeNetworkSetup::kait().bacaDataModif, called by ProcessModData).

    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    GameplayManager::DaftarDataModif(200, "Sync.SlotRuntime", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        const MotorModManager* mm = info.templat ? info.templat->getComponent<MotorModManager>() : nullptr;
        if (mm && !info.motorId.empty()) NetsyncDaftar::EntriRuntimeSpawn(*mm, info.motorId, e);
    });
    GameplayManager::DaftarDataModif(650, "Sync.Setelan", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        if (info.motorId.empty()) return;
        if (BarangBonceng::Aktif)
            if (auto t = NetsyncDaftar::TeksSetelan("BONCENGSET", info.motorId); t && !t->empty())
                e.push_back("BONCENGSET:" + *t);
    });
}

}  // namespace zup::game
