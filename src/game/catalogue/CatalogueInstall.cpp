#include "game/catalogue/CatalogueInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/catalogue/ZupSetelanFile.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {

bool templateDibacaLagi = false;

void siapkanGameplay() {
    GameplayManager* gm = GameplayManager::Instance.get();
    if (!gm) gm = findObjectOfType<GameplayManager>(true);
    if (!gm) return;
    // The database's bikes come first so a fresh player rides the first listed one.
    std::vector<std::string> nama, id;
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        nama.push_back(e.prefabName);
        id.push_back(e.motorID);
    }
    for (const auto& n : gm->motorPrefabNames) nama.push_back(n);
    gm->motorPrefabNames = std::move(nama);
    gm->motorIDLazy = std::move(id);
}

}  // namespace

void IsiEntriPart(GameObject& templat, const std::string& motorId, std::vector<std::string>& entri) {
    const MotorModManager* mm = templat.getComponent<MotorModManager>();
    if (!mm) return;
    // The template's own id keys the saved state; a bare template takes the spawn's id.
    const std::string id = mm->motorIDString.empty() ? motorId : mm->motorIDString;
    for (const ModSlot& s : mm->modSlots)
        entri.push_back(std::string(NamaTipe(s.partType)) + ":" + MotorModManager::IdTersimpan(id, s));
}

GameObject* TampilkanMotorLobi() {
    if (GameObject* lama = GameObject::find("MotorLobi")) destroy(lama);
    const std::string id = BikeTemplates::IdTerpilih();
    Vector3 posisi{};
    Quaternion rotasi = Quaternion::identity();
    if (GameObject* titik = GameObject::find("TitikMotorLobi")) {
        posisi = titik->transform().position();
        rotasi = titik->transform().rotation();
    }
    GameObject* motor = BikeTemplates::Spawn(id, posisi, rotasi);
    if (!motor) return nullptr;
    motor->setName("MotorLobi");
    // A show bike stands still: its body stays frozen.
    if (auto* c = motor->getComponent<RodalajuBikeController>()) c->SetPhysicsFrozen(true);
    return motor;
}

void installCatalogue(const CatalogueOptions& options) {
    templateDibacaLagi = false;
    ZupSetelanFile::MuatPengaturan();
    BikeTemplates::DaftarkanSemua();

    GameplayManager::Kait& k = GameplayManager::kait();
    k.templateUntukMotor = [](const std::string& id) -> std::optional<std::string> {
        const MotorIDDatabase::Entry* e = MotorIDDatabase::Cari(id);
        if (!e) return std::nullopt;
        return e->prefabName;
    };
    k.idMotorTemplate = [](GameObject& templat) -> std::optional<std::string> {
        const MotorModManager* mm = templat.getComponent<MotorModManager>();
        if (!mm || mm->motorIDString.empty()) return std::nullopt;
        return mm->motorIDString;
    };
    // The player rides the spawned bike with the keys and the riding HUD.
    k.setelahSpawn.push_back([](GameObject& motor, const std::string&) {
        if (!motor.getComponentInChildren<BikeInputProvider>(true)) motor.addComponent<BikeInputProvider>();
    });
    GameplayManager::DaftarDataModif(100, "Katalog.Part", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        if (info.templat) IsiEntriPart(*info.templat, info.motorId, entri);
    });

    const bool lobi = options.motorDiLobi;
    const bool menu = options.menuDiLobi;
    SceneManager::sceneLoaded().add([lobi, menu](Scene scene, LoadSceneMode) {
        const std::string nama = scene.name();
        if (nama == ShellScenes::SPLASH) return;
        // Packs may have opened since start-up: templates are read again on the lobby's first load.
        if (nama == ShellScenes::LOBI && !templateDibacaLagi) {
            templateDibacaLagi = true;
            BikeTemplates::DaftarkanSemua();
        }
        GameDatabaseManager::Pastikan();
        if (ShellScenes::IsGameplay(nama)) siapkanGameplay();
        if (lobi && nama == ShellScenes::LOBI) TampilkanMotorLobi();
        if (nama == ShellScenes::LOBI && !findObjectOfType<PembersihPart>(true))
            GameObject::create("PembersihPart")->addComponent<PembersihPart>();
        if (menu && nama == ShellScenes::LOBI && !findObjectOfType<ZupModifUI>(true))
            GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
    });
}

}  // namespace zup::game
