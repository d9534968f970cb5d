/*
 * Connects the live features to the rest of the game by filling the callbacks that other
 * subsystems expose and by listening to scene loads. The callbacks are set once and look up
 * managers when they are called, so they can be installed before any manager exists. Scene loads
 * then create the managers and, in the lobby, the panels. Reports flow from riding, garage,
 * economy and race code into the missions, while the cloud save and the shop ask back through
 * callbacks for token offers and banners.
 */
#include "game/live/LiveInstall.h"

#include "game/account/AkunKait.h"
#include "game/account/CloudSaveManager.h"
#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupMotorku.h"
#include "game/bengkel/ZupMotorkuDaftar.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/Iklan.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/online/CreatorManager.h"
#include "game/live/AntrianModal.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/LobiBanner.h"
#include "game/live/GachaService.h"
#include "game/live/GachaUI.h"
#include "game/live/TokenShopData.h"
#include "game/economy/ZupTokoUI.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/live/LobiBerita.h"
#include "game/live/LobiGacha.h"
#include "game/live/LobiHarian.h"
#include "game/live/LobiMisi.h"
#include "game/live/LobiSosmed.h"
#include "game/live/NotificationManager.h"
#include "game/live/ZupMisiPelari.h"
#include "game/mount/TuntunMotor.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "game/online/ChatManager.h"
#include "game/online/EmojiReactionSystem.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/PlayerListUI.h"
#include "game/online/ScoreboardManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/photo/ZupJepretHD.h"
#include "game/pose/PoseServices.h"
#include "game/duel/DuelManager.h"
#include "game/race/RaceManager.h"
#include "game/race/ZupBalapSeru.h"
#include "game/ride/RideHooks.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {

namespace {

// Asked afresh at each report and never stored, since the manager is made by a later scene load.
// Reports that arrive while there is none are dropped by the callers' null tests.
DailyMissionManager* manajer() { return DailyMissionManager::Instance.get(); }

// The lobby's list lends the catalogue one icon per older kind.
std::vector<std::shared_ptr<DailyMissionData>> ikonLobi() {
    std::vector<std::shared_ptr<DailyMissionData>> daftar;
    for (int i = 0; i < JUMLAH_MISSION_TYPE; ++i) {
        const MissionType t = MissionType(i);
        // A kind that borrows another kind's icon is skipped, so the same picture is not listed
        // twice under different names.
        if (ZupMisi::IkonDari(t) != t) continue;
        auto sp = SpriteLoader::load(std::string("MisiIkon/") + NamaTipe(t));
        // A kind whose sprite does not load gets no entry, so each entry in the list has an icon.
        if (!sp) continue;
        auto d = std::make_shared<DailyMissionData>();
        d->missionID = NamaTipe(t);
        d->missionType = t;
        d->missionIcon = sp;
        daftar.push_back(std::move(d));
    }
    return daftar;
}

// Makes the mission manager on the first full scene load after the splash that finds none alive.
// Additive loads are ignored, and a manager marked for destruction counts as gone.
void pasangManajer(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || scene.name() == ShellScenes::SPLASH) return;
    if (DailyMissionManager* m = manajer(); m && !m->isDestroyPending()) return;
    GameObject* go = GameObject::create(DailyMissionManager::NAMA_OBJEK);
    // Kept inactive until the mission list is filled, so the manager does not become active before
    // its icons are in place.
    go->setActive(false);
    auto* m = go->addComponent<DailyMissionManager>();
    if (scene.name() == ShellScenes::LOBI) m->allPossibleMissions = ikonLobi();
    go->setActive(true);
    // Reached only when a manager was just made: the early return for a living one skips these
    // lobby panels too.
    if (scene.name() == ShellScenes::LOBI) {
        BangunLobiMisi();
        AntrianModal::Pasang();
        BangunLobiHarian();
        BangunLobiBanner();
        BangunLobiBerita();
    }
}

// Most hooks here either call ZupMisi directly or test for a manager first, so a ride or a garage
// visit before the missions exist does nothing and raises no error. None of the lambdas captures
// anything, so they hold no object that a scene change could destroy.
void isiKait() {
    RideHooks& r = RideHooks::shared();
    r.motorPemain = [](const Component& c) { return ZupMisi::MotorPemain(&c); };
    r.kecepatan = ZupMisi::Kecepatan;
    r.trackDistance = [](float meter) {
        if (auto* m = manajer()) m->TrackDistance(meter);
    };
    r.trackBurnout = [](int n) {
        if (auto* m = manajer()) m->TrackBurnout(n);
    };
    r.trackWheelie = [](int n) {
        if (auto* m = manajer()) m->TrackWheelie(n);
    };
    GarageKait& g = GarageManager::kait();
    g.trackGarageVisit = [] {
        if (auto* m = manajer()) m->TrackGarageVisit();
    };
    g.misiModifMotor = [] {
        // Each call counts one step, whereas the coin hook below passes on the amount it was
        // given.
        if (auto* m = manajer()) m->UpdateMissionProgress(MissionType::Modif_Motor, 1);
    };
    GarageUIKait& u = GarageUIManager::kait();
    u.misiModifikasi = [](MotorPartType t, const std::string& motorId) {
        if (auto* m = manajer()) m->TrackModification(t, motorId);
    };
    u.misiAvatar = [] {
        if (auto* m = manajer()) m->AddMissionProgress(MissionType::Customize_Avatar, 1);
    };
    EkonomiKait::kait().laporKoinMisi = [](int32_t n) {
        if (auto* m = manajer()) m->UpdateMissionProgress(MissionType::Collect_Coin, n);
    };
    AturIklan::Iklan::LaporMisiIklan = ZupMisi::Iklan;
    PoseServices::ZupMisiJatuh = ZupMisi::Jatuh;
    ZupJepretHD::FotoDibuat = [] { ZupMisi::Lapor(MissionType::Foto_HD, 1); };
    ZupBengkel::LaporPasang = [] { ZupMisi::Lapor(MissionType::Bengkel_Pasang, 1); };
    ZupMotorku::kait().laporKeluarin = [] { ZupMisi::Lapor(MissionType::Motorku_Keluarin, 1); };
    TuntunMotor::misiTuntun = ZupMisi::Tuntun;
    RaceManager::kait().balapSelesai = [](int tempat) { ZupMisi::BalapSelesai(tempat); };
    ZupBalapSeru::laporFotoSimpan = [] { ZupMisi::Lapor(MissionType::Foto_Finish, 1); };
    DuelManager::misiDuelSelesai = [](bool menang) { ZupMisi::DuelSelesai(menang); };
    // Assigned as a static function, so a cloud restore can hand over its daily missions without
    // this code looking up a manager first.
    CloudSaveManager::terimaMisiHarian = DailyMissionManager::TerimaDariCloud;
    ZupMisi::diRoom = [] {
        // The room question is itself a hook of another subsystem and may still be empty; an empty
        // one is answered with false. It is read at call time, so it may be filled after this
        // function has run.
        const auto& k = GameplayManager::kait();
        return k.diRoom && k.diRoom();
    };
}

// Every creator question of the other subsystems goes to the one service.
void isiKaitKreator() {
    // Two shared answers cover most hooks: one for the local player, one for a given network
    // player. Both ask CreatorManager at each call, so a status that changes later is seen without
    // setting the hooks again.
    auto lokal = [] { return CreatorManager::IsLocalCreatorStatic(); };
    auto pemain = [](const NetPlayer& p) { return CreatorManager::IsCreatorPlayer(&p); };
    EkonomiKait::kait().kreatorLokal = lokal;
    BoncenganChar::kreatorLokal = lokal;
    tetanggaJalan().creatorLokal = lokal;
    EmojiReactionSystem::kait().kreatorLokal = lokal;
    EmojiReactionSystem::kait().kreatorPemain = CreatorManager::IsCreatorActor;
    ScoreboardManager::kait().kreator = pemain;
    PlayerListUI::layanan().kreator = pemain;
    ChatManager::kait().creatorNick = [](const std::string& nick) { return CreatorManager::IsNicknameCreator(nick); };
    ChatManager::kait().lokalCreator = lokal;
    // After the cloud restore adopts a code, the status follows the adopted one.
    auto adopsi = CloudSaveManager::adopsiKode;
    // The earlier hook was copied first and is captured by value; reading adopsiKode inside the
    // lambda would make it call itself without end. The code is adopted before the refresh, as the
    // status must be worked out for the new code. With no earlier hook, PlayerCodeManager adopts
    // it directly.
    CloudSaveManager::adopsiKode = [adopsi](const std::string& kode) {
        if (adopsi) adopsi(kode);
        else PlayerCodeManager::Pastikan().AdoptCode(kode);
        if (CreatorManager* m = CreatorManager::Instance.get()) m->RefreshLocalStatus();
    };
}

}  // namespace

// Meant for one call per run: a second would add every scene listener again and wrap the adoption
// hook around itself once more.
void installLive() {
    isiKait();
    isiKaitKreator();
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { CreatorManager::AutoBootstrap(); });
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { NotificationManager::Bootstrap(); });
    // An existing runner ends this at once, so the missions boot on the first scene load only or
    // after the runner is gone. The boot happens inside the load event, so the scene that caused
    // it is handed over by hand.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        if (ZupMisi::Runner()) return;
        ZupMisi::Boot();
        ZupMisi::SaatScene(scene, mode);
    });
    SceneManager::sceneLoaded().add(pasangManajer);
    // Built before the lobby screen starts, so its MENU rows find the buttons.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        if (mode != LoadSceneMode::Single || scene.name() != ShellScenes::LOBI) return;
        BangunLobiSosmed();
        BangunLobiGacha();
        BangunKartuHoki();
    });
    // The cloud save packs the bought flags of every shop asset's offers.
    AkunKait::itemTokenShop = [] {
        std::vector<AkunKait::ItemToken> out;
        // Walks all shop assets and flattens their offers into one list; empty offer slots are
        // skipped.
        for (const auto& toko : Gacha::Token::TokenShopData::MuatSemua())
            for (const auto& it : toko->items)
                if (it) out.push_back({it->itemID, it->oneTimePurchase});
        return out;
    };
    ZupLobbyUI::layarGacha = [] {
        // Uses the first gacha screen found and gives null when the scene has none.
        auto semua = findObjectsOfType<Gacha::GachaUI>(true);
        return semua.empty() ? nullptr : &semua.front()->gameObject();
    };
    // The shop window's gacha card shows the banner of its gacha screen.
    EkonomiKait::kait().bannerGacha = []() -> std::optional<GachaBannerInfo> {
        // Follows shop, gacha object, screen and banner in turn; a missing link gives no info
        // instead of a half-filled card.
        ZupTokoUI* toko = ZupTokoUI::Instance.get();
        GameObject* layar = toko ? toko->gacha.get() : nullptr;
        Gacha::GachaUI* u = layar ? layar->getComponent<Gacha::GachaUI>() : nullptr;
        if (!u || !u->currentBanner) return std::nullopt;
        const Gacha::GachaBannerData& b = *u->currentBanner;
        // The costs are the banner's own figures; the rebase that GachaUI applies for its prices
        // is not done here.
        return GachaBannerInfo{b.bannerName, b.description, b.bannerCover, b.costPerPull, b.costPer10Pull};
    };
    // The cloud save packs every banner's keys.
    AkunKait::idBannerGacha = [] {
        std::vector<std::string> ids;
        for (const auto& b : Gacha::GachaService::Banners()) ids.push_back(b->bannerID);
        return ids;
    };
    ZupMotorkuDaftar::Boot();
}

}  // namespace zup::game
