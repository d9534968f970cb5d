#include "game/race/RaceInstall.h"

#include "game/race/PenontonDaftar.h"

#include <array>
#include <string_view>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/netsync/BalapKlonAman.h"
#include "game/race/FinishLineTrigger.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/race/RaceManager.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTouchControls.h"
#include "game/ride/WaypointCircuit.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Older AI opponents: bike templates written with an "aiRider" section.
constexpr std::array<const char*, 2> kLawan = {"Beat", "JupiterZ"};
constexpr std::string_view kFolderAI = "MotorPrefabs/AI";

bool balapScene(const std::string& nama) {
    return nama == "SCENEGAMEPLAY" || nama == "SceneGameplayBandung" || nama == "SceneGameplaySirkuit";
}

void kupasUntukAI(GameObject& root) {
    if (!root.getComponent<BikeAI>()) return;
    // Components that need another go after the one they depend on: a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        bool sisa = false;
        for (Component* c : root.getComponentsInChildren<Component>(true))
            if (BalapKlonAman::BukanUntukAI(c->typeName()) && !destroyImmediate(c)) sisa = true;
        if (!sisa) break;
    }
    BalapKlonAman::LepasTandaPemain(root);
    // The AI's rider is nobody's own: the player's pose buttons stay with the player's rider.
    for (BikerPoseSystem* p : root.getComponentsInChildren<BikerPoseSystem>(true)) p->bukanPemain = true;
}

bool bacaAIRider(GameObject& root, const JsonValue& bagian, std::string& error) {
    if (!bagian.isObject()) return error = "'aiRider' must be an object", false;
    auto* ai = root.addComponent<BikeAI>();
    ai->showDebug = false;
    if (auto v = bagian.find("minAcceleration") ? bagian.find("minAcceleration")->asFloat() : std::nullopt) ai->minAcceleration = *v;
    if (auto v = bagian.find("maxAcceleration") ? bagian.find("maxAcceleration")->asFloat() : std::nullopt) ai->maxAcceleration = *v;
    // Only its default parts: never the player's saved setup.
    if (auto* mm = root.getComponent<MotorModManager>()) mm->modeAI = true;
    return true;
}

void daftarkanTemplatAI() {
    BikeTemplates::TambahBagian("aiRider", bacaAIRider);
    BikeTemplates::SetelahBangun().push_back(kupasUntukAI);
    for (const auto& [path, text] : CatalogueServices::MuatSemuaTeks(std::string(kFolderAI)))
        BikeTemplates::Daftarkan(path, text);
}

Transform* cari(const std::string& nama) {
    GameObject* go = GameObject::find(nama);
    return go ? &go->transform() : nullptr;
}

// The older flow's countdown, standings line and finish panel on a small canvas of the scene.
GameObject* kanvasBalap(RaceManager& rm) {
    // Over the riding HUD (its reset button stands at the top centre), under the race screens.
    Canvas* c = ui::kanvas("BalapLama", 55);
    Transform& akar = c->transform();
    const Color putih{1, 1, 1, 1};
    rm.countdownText = ui::teks(akar, "Hitung", {0.3f, 0.45f}, {0.7f, 0.75f}, "", 160, putih);
    rm.positionText = ui::teks(akar, "Posisi", {0.4f, 0.86f}, {0.6f, 0.93f}, "", 44, putih);
    RectTransform* panel = ui::kotak(akar, "PanelFinishLama", {0.3f, 0.2f}, {0.7f, 0.8f});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, {0.08f, 0.09f, 0.11f, 0.92f});
    Transform& p = panel->transform();
    rm.finishRankText = ui::teks(p, "Judul", {0.05f, 0.55f}, {0.95f, 0.95f}, "", 72, putih);
    rm.rewardText = ui::teks(p, "Hadiah", {0.05f, 0.4f}, {0.95f, 0.55f}, "", 44, {1, 0.85f, 0.2f, 1});
    Ref<RaceManager> self = &rm;
    auto panggil = [self](void (RaceManager::*f)()) {
        return [self, f] {
            if (RaceManager* m = self.get()) (m->*f)();
        };
    };
    Button* ganda = ui::tombol(p, "TombolGanda", {0.05f, 0.22f}, {0.95f, 0.36f}, ZupBahasa::T("HADIAH x2 (IKLAN)"),
                               {0.15f, 0.6f, 0.25f, 1}, panggil(&RaceManager::Button_WatchAdDoubleReward));
    rm.doubleRewardButton = &ganda->gameObject();
    ui::tombol(p, "TombolUlang", {0.05f, 0.05f}, {0.48f, 0.19f}, ZupBahasa::T("ULANG"), {0.2f, 0.45f, 0.8f, 1},
               panggil(&RaceManager::Button_Rematch));
    ui::tombol(p, "TombolGarasi", {0.52f, 0.05f}, {0.95f, 0.19f}, ZupBahasa::T("GARASI"), {0.7f, 0.2f, 0.2f, 1},
               panggil(&RaceManager::Button_BackToMenu));
    rm.finishPanel = &panel->gameObject();
    panel->gameObject().setActive(false);
    return &c->gameObject();
}

void pasangScene() {
    if (GameplayManager* gm = GameplayManager::Instance.get()) gm->spawnSaatMulai = false;  // the race manager spawns
    GameObject* go = GameObject::create("RaceManager");
    go->setActive(false);  // settings in place before it wakes
    auto* rm = go->addComponent<RaceManager>();
    if (RaceManager::V2DimatikanSetting) {
        rm->pakaiBalapV2 = false;
        Log::info("[RaceManager] balap v2 mati (setting)");
    }
    for (int i = 0; i < 5; ++i)
        if (Transform* t = cari("SpawnBalap_" + std::to_string(i))) rm->spawnPoints.push_back(t);
    if (GameObject* c = GameObject::find("Circuit")) rm->mainCircuit = c->getComponent<WaypointCircuit>();
    const std::string kelompok = std::string(RideTouchControls::kCanvas) + "/" + RideTouchControls::kGroup + "/";
    for (const char* nama : {"Accelerate", "Brake"})
        if (GameObject* b = GameObject::find(kelompok + nama)) rm->gasBrakeButtons.push_back(b);
    for (const char* nama : kLawan)
        if (GameObject* t = Resources::loadTemplate(std::string(kFolderAI) + "/" + nama)) rm->enemyPrefabs.push_back(t);
    // Race-only pieces stay hidden in free ride: the finish line pays only in a race.
    rm->panelsToHideInFreeride.push_back(kanvasBalap(*rm));
    go->setActive(true);
    if (GameObject* garis = GameObject::find("GarisFinish")) {
        garis->addComponent<FinishLineTrigger>();
        rm->panelsToHideInFreeride.push_back(garis);
    }
    ZupBahasa::Daftar(&go->transform());
}

}  // namespace

void installRace() {
    daftarkanTemplatAI();
    PenontonDaftar::DaftarTemplat();
    // Only a race reads the road's own collider; free ride and rooms ride the flat ground as before.
    RideSceneMap::jalanBerCollider = [] { return RaceSessionData::CurrentMode != GameMode::Freeride; };
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (balapScene(scene.name())) pasangScene();
    });
}

}  // namespace zup::game
