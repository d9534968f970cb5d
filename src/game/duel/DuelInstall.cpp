/*
 * Connects the duel feature to the rest of the game without the other modules having to know it.
 * installDuel fills the service slots of the player list and the room chat, subscribes to the duel
 * events, and hooks scene loading, where bangunDuelDiMap then creates the duel objects for an
 * online map. The callbacks look up their singleton at the moment of the call, so they can be set
 * before any map exists and fall back to a neutral answer when the object is absent.
 */
#include "game/duel/DuelInstall.h"

#include "game/duel/DragRaceController.h"
#include "game/duel/DragStrip.h"
#include "game/duel/DuelBetUI.h"
#include "game/duel/DuelHUD.h"
#include "game/duel/DuelInviteUI.h"
#include "game/duel/DuelManager.h"
#include "game/duel/DuelStatsTracker.h"
#include "game/duel/DuelVictoryUI.h"
#include "game/duel/MabarRaceCountdown.h"
#include "game/duel/RaceCreatorContent.h"
#include "game/duel/RaceCreatorHUD.h"
#include "game/duel/RaceTimer.h"
#include "game/online/ChatManager.h"
#include "game/online/PlayerListUI.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

void bangunDuelDiMap() {
    GameObject::create("DuelStatsTracker")->addComponent<DuelStatsTracker>();
    GameObject::create("DuelManager")->addComponent<DuelManager>();
    DuelBetUI::BangunDiMap();
    DuelInviteUI::BangunDiMap();
    DuelHUD::BangunDiMap();
    // Built only when the map has a strip object that is still empty, so a strip that already has
    // children doesn't get a second set.
    if (GameObject* strip = GameObject::find("DragStrip"); strip && strip->transform().childCount() == 0) DragStrip::Bangun(*strip);
    DragRaceController::BangunDiMap();
    MabarRaceCountdown::BangunDiMap();
    RaceCreatorHUD::BangunDiMap();
    DuelVictoryUI* hasil = DuelVictoryUI::BangunDiMap();
    // A map without the drag strip sends riders back to its start.
    GameObject* titik = GameObject::find("TitikKumpulDuel");
    if (!titik) titik = GameObject::find("TitikMulai");
    // With neither point in the map, lobbyReturnPoint keeps the value it was built with.
    if (titik) hasil->lobbyReturnPoint = &titik->transform();
}

// Duel events may carry a null player, while the player list is handed a player object: null
// becomes a default NetPlayer.
NetPlayer atauKosong(const NetPlayer* p) { return p ? *p : NetPlayer{}; }

// The event handlers added here are not removed again, so a second call would deliver each notice
// to the player list twice.
void isiLayananDuel() {
    PlayerListUI::Layanan& l = PlayerListUI::layanan();
    l.rekorDuel = [](const NetPlayer& p) {
        DuelStatsTracker* s = DuelStatsTracker::Instance.get();
        return s ? s->GetFormattedRecord(&p) : std::string("0W/0L");
    };
    l.lagiDuel = [](const NetPlayer& p) {
        DuelStatsTracker* s = DuelStatsTracker::Instance.get();
        return s && s->IsPlayerInDuel(&p);
    };
    // Without a manager there can be no duel, so this answers true and duelBerjalan below answers
    // false.
    l.duelIdle = [] {
        DuelManager* d = DuelManager::Instance.get();
        return !d || d->IsIdle();
    };
    l.bukaTaruhan = [](const NetPlayer& p) { return DuelBetUI::TryOpenForPlayer(&p); };
    ChatManager::Kait& chat = ChatManager::kait();
    chat.duelBerjalan = [] {
        DuelManager* d = DuelManager::Instance.get();
        return d && !d->IsIdle();
    };
    // Three answers: 2 when the current countdown is active in the hierarchy, 1 when it isn't but
    // the search still finds a countdown object, 0 when there is none.
    chat.countdown = [] {
        if (MabarRaceCountdown* c = MabarRaceCountdown::Instance.get(); c && c->gameObject().activeInHierarchy()) return 2;
        return findObjectsOfType<MabarRaceCountdown>(true).empty() ? 0 : 1;
    };
    chat.countdownJalan = [] {
        MabarRaceCountdown* c = MabarRaceCountdown::Instance.get();
        return c && c->IsRunning();
    };
    chat.mulaiCountdown = [] {
        if (MabarRaceCountdown* c = MabarRaceCountdown::Instance.get()) c->StartCountdown();
    };
    // The result tells the chat whether there was a timer to arm.
    chat.creatorArm = [] {
        RaceTimer* t = RaceTimer::Instance.get();
        if (t) t->CreatorArm();
        return t != nullptr;
    };

    DuelManager::OnChallengeResponse().add([](const NetPlayer* p, bool diterima, const std::string& alasan) {
        if (PlayerListUI* u = PlayerListUI::Instance.get()) u->OnChallengeResponse(atauKosong(p), diterima, alasan);
    });
    DuelManager::OnChallengeCancelled().add([](const std::string& alasan) {
        if (PlayerListUI* u = PlayerListUI::Instance.get()) u->OnChallengeCancelled(alasan);
    });
    // A missing winner or loser arrives as an empty name; the two finish times are not passed on.
    DuelManager::OnDuelEnd().add([](const NetPlayer* menang, const NetPlayer* kalah, float, float) {
        if (PlayerListUI* u = PlayerListUI::Instance.get())
            u->OnDuelEnded(menang ? menang->nickname : std::string(), kalah ? kalah->nickname : std::string());
    });
    DuelStatsTracker::OnStatsUpdated().add([] {
        if (PlayerListUI* u = PlayerListUI::Instance.get()) u->OnDuelStatsUpdated();
    });
}

}  // namespace

// Has to run before the first online map loads: the map objects are built by the sceneLoaded
// handler added here, so a scene loaded earlier gets none.
void installDuel() {
    DragStrip::DaftarkanTemplat();
    RaceCreatorContent::DaftarkanTemplat();
    isiLayananDuel();
    // Another player's placed race object arriving: the factory logs only its failures.
    ZupNetObjectFactory::pemasang().push_back([](GameObject&, const NetInstantiateInfo& info) {
        // Objects placed by this player are skipped.
        if (info.isLocal) return;
        for (const char* n : {RaceCreatorContent::StartRace, RaceCreatorContent::FinishRace, RaceCreatorContent::RaceTimerHUD,
                              RaceCreatorContent::ConeBalap, RaceCreatorContent::SpandukBalap})
            if (info.templatePath == n) Log::info(std::string("[RaceCreator] dari jaringan: ") + n);
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // An additive load is ignored, otherwise a scene laid over the online map would bring a
        // second set of duel objects.
        if (mode == LoadSceneMode::Single && ShellScenes::IsOnline(scene.name())) bangunDuelDiMap();
    });
    // A game stopped in the middle of a duel loses it, counted as soon as it starts again.
    DuelStatsTracker::HitungDuelTertinggal(PreferenceStore::shared());
}

}  // namespace zup::game
