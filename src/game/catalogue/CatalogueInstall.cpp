#include "game/catalogue/CatalogueInstall.h"

#include <cmath>
#include <cstdio>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModItemUI.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/phone/MainQueue.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/catalogue/ZupSetelanFile.h"
#include "game/catalogue/ZupSetelanUI.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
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

// Records the show bike's lobby pose once it has stood a moment, as the garage does,
// so every later spawn of that bike keeps the lobby look.
class PencatatPoseLobi : public Behaviour {
public:
    float tunggu = 1;
    void update() override {
        tunggu -= Time::deltaTime();
        if (tunggu > 0) return;
        setEnabled(false);
        auto* c = getComponent<RodalajuBikeController>();
        if (!c || c->bikeId.empty()) return;
        c->CatatPoseLobi();
        if (!std::isfinite(c->_diamF)) return;  // a wheel out of place is not recorded
        CatalogueServices::MintaSimpan();
        char baris[160];
        std::snprintf(baris, sizeof baris, "[Ride] pose lobi %s dicatat: depan %.4f, belakang %.4f", c->bikeId.c_str(),
                      double(c->_diamF), double(c->_diamR));
        Log::info(baris);
    }
};

// Until the garage lists a category's parts, a chip offers the next part of its type
// that coins or nothing buy: owned or free parts are fitted and saved at once, others
// are previewed and fitted once the buy popup's confirmation is paid.
void pasangPartBerikut(MotorPartType tipe) {
    GameObject* go = GameObject::find("MotorLobi");
    MotorModManager* m = ZupModifUI::motorSaatIni ? ZupModifUI::motorSaatIni()
                                                  : go ? go->getComponent<MotorModManager>() : nullptr;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModSlot* slot = m ? m->SlotDari(tipe) : nullptr;
    if (!slot || !db) return;
    std::vector<const ModPartData*> parts;
    for (const ModPartData* p : db->GetPartsByCategory(tipe))
        if (p && (p->caraBayar == CaraBayar::Koin || p->caraBayar == CaraBayar::Gratis)) parts.push_back(p);
    if (parts.empty()) return;
    const std::string bike = m->motorIDString;
    const std::string sekarang = MotorModManager::IdTersimpan(bike, *slot);
    size_t i = 0;
    while (i < parts.size() && parts[i]->id != sekarang) ++i;
    const ModPartData* berikut = parts[i < parts.size() ? (i + 1) % parts.size() : 0];
    const std::string baris = "[ZupModifUI] " + bike + " " + std::string(NamaTipe(tipe)) + ": " + sekarang + " -> " + berikut->id;
    const std::int64_t harga = m->HargaPartDiGarasi(berikut);
    if (berikut->caraBayar == CaraBayar::Gratis || harga <= 0 || GameDatabaseManager::IsItemOwned(berikut, bike)) {
        m->EquipPart(tipe, berikut, true);
        Log::info(baris);
        return;
    }
    GlobalUIManager* ui = GlobalUIManager::Instance.get();
    if (!ui || !CatalogueServices::bayarKoin) {
        Log::warning("[ZupModifUI] " + berikut->id + " tidak bisa dibeli di sini");
        return;
    }
    // Shown, not saved, until paid: a quit with the popup open leaves the saved part as it was.
    m->EquipPart(tipe, berikut, false);
    Ref<MotorModManager> motor = m;
    const std::string id = berikut->id;
    auto kembalikan = [motor, tipe, sekarang] {
        MotorModManager* mm = motor.get();
        GameDatabaseManager* d = GameDatabaseManager::Instance.get();
        if (mm && d) mm->EquipPart(tipe, d->GetPartByID(sekarang, tipe), false);
    };
    ui->ShowPurchaseConfirmation(
        berikut->partName, harga, ModItemUI::MuatIkon(berikut->icon),
        [motor, tipe, id, bike, harga, baris, kembalikan] {
            MotorModManager* mm = motor.get();
            GameDatabaseManager* d = GameDatabaseManager::Instance.get();
            if (CatalogueServices::BayarKoin(harga)) {
                GameDatabaseManager::PurchaseItem(id, bike);
                if (mm && d) mm->EquipPart(tipe, d->GetPartByID(id, tipe), true);
                Log::info(baris + " (dibeli " + std::to_string(harga) + ")");
                return;
            }
            kembalikan();
            // After the buy popup has closed, so the message is not closed with it.
            MainQueue::shared().post([] {
                if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(ZupBahasa::T("Duit kurang!"));
            }, 0.3);
        },
        kembalikan);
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
    // Keys ride only the riding scene's bike.
    if (auto* input = motor->getComponent<BikeInputProvider>()) input->setEnabled(false);
    motor->addComponent<PencatatPoseLobi>();
    return motor;
}

void installCatalogue(const CatalogueOptions& options) {
    templateDibacaLagi = false;
    ZupSetelanFile::MuatPengaturan();
    ZupSetelanUI::Pasang();
    if (!ZupModifUI::bukaKategori) ZupModifUI::bukaKategori = pasangPartBerikut;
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
    // A part manager is what makes an object a bike for the networked set-up.
    BikeNetworkSetup::kait().isMotor = [](const GameObject& go) { return go.getComponent<MotorModManager>() != nullptr; };
    // Every bike carries its set-up, so the loaders it adds come with the bike in every scene.
    static bool setupDiTemplate = false;
    if (!setupDiTemplate) {
        setupDiTemplate = true;
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            if (root.getComponent<BikeNetworkSetup>()) return;
            auto* setup = root.addComponent<BikeNetworkSetup>();
            setup->bikeRigidbody = root.getComponentInChildren<RideBody>(true);
        });
    }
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
