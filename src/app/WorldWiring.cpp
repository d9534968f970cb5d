/*
 * Connects the world's managers to the economy, the room client, graphics, races and bikes by
 * assigning lambdas to their hooks. wireWorld is the way in: it runs the three helper functions,
 * then assigns the remaining hooks itself. Most lambdas look up their target when called, so a
 * manager may appear or vanish after the wiring, and each absent one has its own fallback value.
 * The parcel and depot jobs share the freeride and balapanRoom tests, which decide when work may
 * run, and motorLokal keeps a cached bike between calls.
 */
#include "app/WorldWiring.h"

#include "game/account/CloudSaveManager.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/bengkel/ZupMotorku.h"
#include "game/camera/FreeOrbitCamera.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/chassis/ZupSpanduk.h"
#include "game/duel/DuelManager.h"
#include "game/duel/MabarRaceCountdown.h"
#include "game/duel/RaceTimer.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/mount/BikeInteraction.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/pose/RagdollActivator.h"
#include "game/race/BalapPenonton.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/PenontonGerak.h"
#include "game/race/RaceManager.h"
#include "game/ride/BikeNetView.h"
#include "game/lights/MotorLightManager.h"
#include "game/world/DayNightManager.h"
#include "game/world/AgustusanManager.h"
#include "game/world/DeliveryIndicator.h"
#include "game/world/DeliveryManager.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/world/GrafikLobiKait.h"
#include "game/world/ZupKeretaJalan.h"
#include "game/world/KerjaanGalonManager.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/MapWaterScroll.h"
#include "game/world/WeatherManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "game/world/ZupNpcHidup.h"
#include "game/world/ZupTetesLayar.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/StringUtil.h"

namespace zup::app {

namespace {

// The first bike hub in the scene that is the local player's.
game::BikeInteraction* motorLokal() {
    // The cache lives across calls in a Ref, so a bike that is gone reads as null and leads
    // straight to a new search.
    static Ref<game::BikeInteraction> motor;
    static float cariLagi = -1;
    game::BikeInteraction* m = motor.get();
    // A known bike is looked for again every 0.5 s; with none known, at once.
    if (m && Time::time() < cariLagi) return m;
    // A bike found at 10.0 s is returned without a search until 10.5 s, so a change of local bike
    // can go unnoticed for up to half a second.
    cariLagi = Time::time() + 0.5f;
    // Cleared before the search, so that finding no local bike returns null and not the previous
    // one.
    motor = nullptr;
    for (game::BikeInteraction* b : findObjectsOfType<game::BikeInteraction>())
        if (BikeNetView::isLocal(b->gameObject())) {
            motor = b;
            break;
        }
    return motor.get();
}

// Free riding: no offline race or speed test on the map.
bool freeride() { return game::RaceSessionData::CurrentMode == game::GameMode::Freeride && !game::ZupTesSpeed::Aktif; }

// A room race under way around this rider: his duel, or a creator race from its countdown to
// the stop of its timer.
bool balapanRoom() {
    // Each of the three may be absent, which counts as no race. The countdown and the timer are
    // both asked because a creator race passes from one to the other.
    const game::DuelManager* d = game::DuelManager::Instance.get();
    const game::MabarRaceCountdown* c = game::MabarRaceCountdown::Instance.get();
    const game::RaceTimer* t = game::RaceTimer::Instance.get();
    return (d && d->IsInDuel()) || (c && c->IsRunning()) || (t && t->CurrentState() == game::RaceTimer::State::Running);
}

void wireAgustusan() {
    auto& k = game::AgustusanManager::kait();
    // The result tells the caller whether a token manager was there to take the tokens; on false
    // nothing was added.
    k.tambahToken = [](int j) {
        game::TokenManager* t = game::TokenManager::Instance.get();
        if (!t) return false;
        t->AddTokens(j, true);
        return true;
    };
    k.tambahDiamond = [](int j) { game::ZupWallet::TambahDiamond(j, true); };
    k.simpanCloud = [] {
        if (game::CloudSaveManager* c = game::CloudSaveManager::Instance.get()) c->SaveToCloud();
    };
    // As with tokens, false means that no economy manager was present and the coins were not
    // added.
    k.tambahKoin = [](int64_t koin) {
        game::EconomyManager* m = game::EconomyManager::Instance.get();
        if (!m) return false;
        m->AddMoney(koin);
        return true;
    };
    k.rebaseAktif = [] { return game::EkonomiRebase::Aktif(); };
    k.singkat = [](int64_t v) { return game::EkonomiRebase::Singkat(v); };
    // Three answers are possible: nullopt when there is no local bike at all, otherwise whether
    // its player is riding. A caller must not read nullopt as dismounted.
    k.lagiNaikMotor = []() -> std::optional<bool> {
        game::BikeInteraction* b = motorLokal();
        if (!b) return std::nullopt;
        return b->isPlayerRiding;
    };
}

void wireGalon() {
    auto& k = game::KerjaanGalonManager::kait();
    k.klien = [] { return game::KlienMabar::adaKlien(); };
    // Coins count as paid only on true; without an economy manager nothing is added.
    k.tambahKoin = [](int64_t koin) {
        game::EconomyManager* m = game::EconomyManager::Instance.get();
        if (!m) return false;
        m->AddMoney(koin);
        return true;
    };
    k.simpanCloud = [] {
        if (game::CloudSaveManager* c = game::CloudSaveManager::Instance.get()) c->SaveToCloud();
    };
    k.rebaseAktif = [] { return game::EkonomiRebase::Aktif(); };
    k.amanInt = [](const NetValue* v, int bawaan) { return game::PenjagaRPC::AmanInt(v, bawaan); };
    // The token is the listener's place in the bike's dismount list: with two entries already
    // there, the new one gets 2. An object without a hub gives -1, which lepasTurun ignores.
    k.langganTurun = [](GameObject& motor, std::function<void()> f) {
        auto* b = motor.getComponent<game::BikeInteraction>();
        if (!b) return -1;
        b->OnPlayerDismount.push_back(std::move(f));
        return int(b->OnPlayerDismount.size()) - 1;
    };
    // The entry is emptied, not erased, so the other listeners' places stay.
    k.lepasTurun = [](GameObject& motor, int token) {
        auto* b = motor.getComponent<game::BikeInteraction>();
        // The range check also covers a token used on another bike with a shorter list. Because
        // entries are never erased here, a token already handed out keeps pointing at its own
        // listener.
        if (b && token >= 0 && token < int(b->OnPlayerDismount.size())) b->OnPlayerDismount[size_t(token)] = nullptr;
    };
    // Races ride the same maps: the depot takes no job in them.
    k.bolehJalan = [] { return freeride() && !balapanRoom(); };
}

}  // namespace

// The road speed test: the race spawns at its start point, and its map runs without traffic.
void wireTesSpeed() {
    game::RaceManager::kait().tesSpeedAktif = [] { return game::ZupTesSpeed::Aktif; };
    game::RaceManager::kait().tesSpeedStart = [] { return game::ZupTesSpeed::TitikStart(); };
    // False means there was no traffic manager, so nothing was stopped. True means its routines
    // were halted and the component disabled, whether or not a pool was found.
    game::ZupTesSpeed::kait().matikanTraffic = [] {
        game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get();
        if (!m) return false;
        m->stopAllRoutines();
        m->setEnabled(false);
        // The pool is a separate child object, so disabling the manager's component does not
        // switch it off; it is found by name and deactivated itself.
        if (Transform* pool = m->transform().find(game::LiteTrafficManager::NAMA_POOL)) pool->gameObject().setActive(false);
        return true;
    };
}

void wireWorld() {
    wireAgustusan();
    wireGalon();
    wireTesSpeed();
    // The riding scenes and the look's level, as the lobby look tells them.
    game::GrafikLobiKait::SceneGameplay = [](const std::string& nama) { return game::ZupGrafikLobi::SceneGameplay(nama); };
    game::GrafikLobiKait::Tingkat = [] { return game::ZupGrafikLobi::Tingkat(); };
    // Uses the same scene test as GrafikLobiKait above, so the train and the lobby look agree on
    // which scenes are for riding.
    game::ZupKeretaJalan::AdeganMain = [](const std::string& nama) { return game::ZupGrafikLobi::SceneGameplay(nama); };
    game::MapWaterScroll::AdaAvatar = [](const GameObject& go) { return go.getComponent<game::AvatarCustomizer>() != nullptr; };
    // The part notices below the graphics screen show its banner and toast.
    game::ZupSpanduk::peringatan = [](const std::string& t, float d) { game::ZupMenuGrafikUI::Peringatan(t, d); };
    game::ZupSpanduk::toast = [](const std::string& t, float d) { game::ZupMenuGrafikUI::Toast(t, d); };
    // Gives the priority of the chosen device category, or -1 when the optimiser is absent or has
    // not chosen one yet.
    game::WeatherManager::TierPerangkat = [] {
        const game::OptimasiKentang* o = game::OptimasiKentang::Instance;
        return o && o->kategoriTerpilih ? o->kategoriTerpilih->prioritas : -1;
    };
    // Calls the traffic manager's own race shutdown, a separate path from the speed test's
    // matikanTraffic; without a manager it does nothing.
    game::RaceManager::kait().balapMulai = [] {
        if (game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get()) m->MatikanUntukBalap();
    };
    // A bike taken out of MOTOR KU and mounted becomes the one the traffic drives around.
    game::ZupMotorku::kait().lalinIkut = [](GameObject& motor) {
        if (game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get()) m->SetPlayer(&motor);
    };
    // A list that fails to load and one without slots both give nullopt. Otherwise only the name
    // and the active flag of each slot are copied, in the same order, so the result does not
    // depend on the loaded list.
    game::ZupTitikNpc::MuatDaftar = []() -> std::optional<game::ZupTitikNpc::Daftar> {
        const auto d = game::PenontonDaftar::Muat();
        if (!d || !d->adaSlot) return std::nullopt;
        game::ZupTitikNpc::Daftar out;
        for (const auto& s : d->slot) out.slot.push_back({s.nama, s.aktif});
        return out;
    };
    game::ZupTitikNpc::MuatModel = [](const std::string& nama) { return game::PenontonDaftar::MuatPrefab(nama); };
    // Strips the spectator movement from a model, children included, and leaves the rest of the
    // model in place.
    game::ZupTitikNpc::BuangGerakPenonton = [](GameObject& model) {
        for (game::PenontonGerak* g : model.getComponentsInChildren<game::PenontonGerak>(true)) destroyImmediate(g);
    };
    game::ZupTitikNpc::TierBalap = [] { return game::BalapPenonton::TierBalap(); };
    // Evening counts as dark as well as night. Without a day and night manager it counts as light.
    game::MotorLightManager::HariGelap = [] {
        const game::DayNightManager* d = game::DayNightManager::Instance.get();
        return d && (d->isMalam() || d->isSore());
    };
    // Throws the rider off and returns the ragdoll's colliders. The list is empty when no
    // activator is found, and also when activation leaves no ragdoll body.
    game::ZupNpcHidup::LemparPemain = [](GameObject& motor) {
        std::vector<game::ZupNpcRagdoll::Asing> out;
        // The activator may sit below the bike or above it in the hierarchy, so the children are
        // searched first and the parents only if that fails.
        auto* r = motor.getComponentInChildren<game::RagdollActivator>(true);
        if (!r) r = motor.getComponentInParent<game::RagdollActivator>(true);
        if (!r) return out;
        r->ForceActivateRagdoll();
        // Read only after the activation above, so that the body it produces is the one whose
        // colliders are collected. Components that have no physics collider yet are left out.
        if (GameObject* badan = r->characterRagdollInstance.get())
            for (ColliderComponent* c : badan->getComponentsInChildren<ColliderComponent>(true))
                if (Collider* col = c->collider()) out.push_back({c, col});
        return out;
    };
    game::WeatherNetworkSync::Klien = [] { return game::KlienMabar::adaKlien(); };
    // Gives nullopt in two cases: the graphics menu's settings are not in use, or they are in use
    // but none can be read. Only the base and effect levels are passed on.
    game::ZupTetesLayar::PilihanGrafik = []() -> std::optional<game::ZupTetesLayar::Pilihan> {
        if (!game::ZupMenuGrafik::PakaiSetelan()) return std::nullopt;
        const auto s = game::ZupMenuGrafik::Dipakai();
        if (!s) return std::nullopt;
        return game::ZupTetesLayar::Pilihan{s->dasar, s->efek};
    };
    // Takes a snapshot of each cinematic look's three states at the time of the call; it does not
    // follow later changes, so it must be asked again.
    game::ZupTetesLayar::CariSinema = [] {
        std::vector<game::ZupTetesLayar::Sinema> out;
        for (game::CinemaLook* c : findObjectsOfType<game::CinemaLook>(true))
            out.push_back({c->isActiveAndEnabled(), c->ModeEfekAktif(), c->HujanEfekNyala()});
        return out;
    };
    // The parcel job learns from the result whether its pay was added; false means that no economy
    // manager took it.
    game::DeliveryManager::BayarKoin = [](int64_t koin) {
        game::EconomyManager* m = game::EconomyManager::Instance.get();
        if (!m) return false;
        m->AddMoney(koin);
        return true;
    };
    game::DeliveryManager::RebaseAktif = [] { return game::EkonomiRebase::Aktif(); };
    // Races and the speed test ride the same maps: the parcel job waits for free riding.
    game::DeliveryManager::BolehJalan = [] { return freeride(); };
    // A room race rides past the offered parcel without taking it; a trip in hand goes on.
    game::DeliveryManager::BolehMulai = [] { return !balapanRoom(); };
    // Prefers the camera assigned to the orbit camera and falls back to one on the same object.
    // Null means there is no orbit camera, or that it has neither.
    game::DeliveryIndicator::KameraIkut = []() -> Camera* {
        game::FreeOrbitCamera* f = game::FreeOrbitCamera::Instance.get();
        if (!f) return nullptr;
        if (Camera* c = f->cam.get()) return c;
        return f->getComponent<Camera>();
    };
}

}  // namespace zup::app
