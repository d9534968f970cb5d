#include "game/netsync/NetsyncInstall.h"

#include <algorithm>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "game/decor/JerigenTeks.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "game/avatar/RiderTemplate.h"
#include "game/netsync/AnimationNetworkSync.h"
#include "game/netsync/AvatarNetworkSync.h"
#include "game/netsync/CanvasNicknameStats.h"
#include "game/netsync/ZupNametagGaya.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/NetTransformView.h"
#include "game/netsync/NetworkBanner.h"
#include "game/netsync/PlayerNetworkSetup.h"
#include "game/netsync/WalkerNetworkSync.h"
#include "game/netsync/ZupStut.h"
#include "game/netsync/PlayerStatsTracker.h"
#include "game/netsync/RotatorNetworkSync.h"
#include "game/online/EmoteController.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/pose/BikerAnimationController.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetClient.h"
#include "platform/core/Core.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "game/netsync/NetsyncDaftar.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// Where the name tag floats over a bike's root and over a walking character's feet, metres.
constexpr float kTinggiTagMotor = 2.05f, kTinggiTagJalan = 2.15f;

template <class T>
T* pasangSekali(GameObject& go) {
    if (T* c = go.getComponent<T>()) return c;
    return go.addComponent<T>();
}

// The streams of a networked bike, in one order on every client: where it stands, then the
// Rotator's parts, then the rider's.
void pasangMotor(GameObject& bike) {
    pasangSekali<NetRigidbodyView>(bike);
    pasangSekali<NetTransformView>(bike);
    auto* c = bike.getComponentInChildren<RodalajuBikeController>(true);
    if (Transform* rot = c ? c->bikeReferences.Rotator.get() : nullptr) pasangSekali<RotatorNetworkSync>(rot->gameObject());
    if (auto* rider = bike.getComponentInChildren<BikerAnimationController>(true)) {
        pasangSekali<AnimationNetworkSync>(rider->gameObject());
        pasangSekali<BikerNetworkSync>(rider->gameObject());
    }
    if (!bike.getComponentInChildren<CanvasNicknameStats>(true)) CanvasNicknameStats::Pasang(bike.transform(), kTinggiTagMotor);
}

// The walking character: where it stands and how fast it walks, its look, its showing and hiding,
// its jumps and rolls.
void pasangPejalan(GameObject& w) {
    pasangSekali<NetTransformView>(w);
    pasangSekali<WalkerNetworkSync>(w);
    pasangSekali<AvatarNetworkSync>(w);
    pasangSekali<PlayerNetworkSetup>(w);
    pasangSekali<PlayerActionAnimSync>(w)->logDebug = ZupAlamat::Ambil("aksi_log") == "1";
    EmoteController::Pasang(w);
    if (!w.getComponentInChildren<CanvasNicknameStats>(true)) CanvasNicknameStats::Pasang(w.transform(), kTinggiTagJalan);
}

// The developer key in a room: every other player's bike, whose it is and where it stands.
void daftarMotorRemote() {
    if (!KlienMabar::diRoom()) return;
    for (NetTransformView* tv : findObjectsOfType<NetTransformView>(true)) {
        GameObject& root = tv->gameObject();
        const BikeNetView* v = BikeNetView::of(root);
        if (!v || v->viewId() == 0 || v->isMine() || !root.getComponentInChildren<RodalajuBikeController>(true)) continue;
        const Vector3 p = root.transform().position();
        const float jauh = (p - tv->posisiAwal()).magnitude();
        Log::info(TextFormat::format(Culture::invariant(),
                                     "[Mabar] motor remote {0} milik {1} di ({2:F1}, {3:F1}, {4:F1}), {5:F1} m dari tempat muncul",
                                     root.name(), v->ownerNickname(), p.x, p.y, p.z, jauh));
    }
}

void pasangJaringan(GameObject& go, const NetInstantiateInfo& info) {
    if (info.templatePath.starts_with(GameplayManager::FOLDER_MOTOR)) pasangMotor(go);
    else if (info.templatePath == RiderTemplate::kPath) pasangPejalan(go);
}

}  // namespace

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

    // A remote bike moves by its stream alone: extrapolated between updates, velocities not applied.
    k.tuneRemote = [](GameObject& bike) {
        if (auto* rb = bike.getComponent<NetRigidbodyView>()) {
            rb->setEnabled(false);
            Log::info("[NETWORK] RigidbodyView motor remote " + bike.name() + " dimatikan");
        }
        if (auto* tv = bike.getComponent<NetTransformView>()) {
            tv->extrapolatePosition = true;
            Log::info("[NETWORK] Extrapolasi posisi motor remote " + bike.name() + " dinyalakan");
        }
    };
    ZupHudRapi::layanan().rapikanTag = [] { ZupNametagGaya::PasangSemua(); };
    ZupHudRapi::layanan().tombolTemen = [] { return ZupStut::TombolTemenRt(); };
    ZupHudRapi::layanan().adaTemenAi = [] { return ZupStut::AdaTemenAi(); };
    PlayerStatsTracker::Kait& st = PlayerStatsTracker::kait();
    st.diRoom = [] {
        const NetClient* c = KlienMabar::adaKlien();
        return c && c->isConnectedAndReady() && c->inRoom();
    };
    st.setProperti = [](const NetTable& t) {
        if (NetClient* c = KlienMabar::adaKlien()) c->setLocalPlayerProperties(t);
    };

    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    ZupNetObjectFactory::pemasang().push_back(&pasangJaringan);
    auto lama = ShellScenes::pintasF9();
    ShellScenes::pintasF9() = [lama] {
        if (lama) lama();
        daftarMotorRemote();
    };
    // Towing's developer keys: a test friend beside the bike, the towing button, the report.
    ShellScenes::pintasF(10) = [] { Log::info("[Stut] F10 " + ZupStut::TesMulai(0.12f)); };
    ShellScenes::pintasF(11) = [] { Log::info("[Stut] F11 " + ZupStut::TesTombol()); };
    ShellScenes::pintasF(12) = [] { Log::info("[Stut] F12 " + ZupStut::TesLaporan()); };
    // The play stats count from the splash on, across every scene.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        if (mode != LoadSceneMode::Single) return;
        if (scene.name() == ShellScenes::SPLASH || ShellScenes::IsOnline(scene.name())) PlayerStatsTracker::Pastikan();
        if (scene.name() == "InGameMabar") NetworkBanner::BuatDiMap();
        // Towing in rooms and on the offline riding maps: one controller per scene.
        ZupStut::PasangKalauPerlu(scene.name());
    });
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
