/*
 * Adds a carried-goods part type to the catalogue, the modification menu and each bike that has a
 * mount for it. Daftar hooks the catalogue and menu steps to scene handling, and Siapkan repeats
 * them before giving a bike its slot. Each step first looks for its own earlier result, so
 * repeated calls add nothing twice. With Aktif off, none of them changes anything.
 */
#include "game/decor/BarangBonceng.h"

#include <algorithm>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/decor/DecorDaftar.h"
#include "platform/core/Core.h"

namespace zup::game {
namespace {

constexpr auto kTipe = MotorPartType::BoncengBarang;

}  // namespace

void BarangBonceng::Daftar() {
    static bool terdaftar = false;
    decor::SetiapScene(terdaftar, [] {
        PastikanDatabase();
        PastikanChip();
    });
}

void BarangBonceng::PastikanDatabase() {
    if (!Aktif) return;
    GameDatabaseManager* g = GameDatabaseManager::Instance.get();
    if (!g) return;
    // The database is read once and shared; if loading fails, db_ stays null and the next call
    // tries again.
    if (!db_) {
        const std::string jalur = "BoncengBarang/DataBoncengBarang";
        if (auto teks = CatalogueServices::MuatTeks(jalur)) db_ = PartDatabase::DariJson(jalur, *teks);
    }
    // The catalogue's own carried goods stay; the can joins them.
    if (!db_ || std::find(g->allDatabases.begin(), g->allDatabases.end(), db_) != g->allDatabases.end()) return;
    g->Daftarkan(db_);
}

void BarangBonceng::PastikanChip() {
    if (!Aktif) return;
    ZupModifUI* ui = ZupModifUI::Instance.get();
    if (!ui) return;
    // The whole menu is searched before anything is added, so a chip already on another rail also
    // counts.
    for (const auto& r : ui->railMotor)
        for (const auto& p : r.parts)
            if (p.type == kTipe) return;
    for (auto& r : ui->railMotor) {
        if (r.label != "Aksesoris") continue;
        ZupModifUI::PartEntry e;
        e.type = kTipe;
        e.label = "Barang";
        r.parts.push_back(std::move(e));
        return;
    }
}

void BarangBonceng::Siapkan(MotorModManager* motor) {
    // An existing slot of this type ends the call, so a bike can be passed in repeatedly.
    if (!Aktif || !motor || motor->SlotDari(kTipe)) return;
    Transform* mount = motor->transform().findDeep("Mount_Barang");
    if (!mount) return;
    PastikanDatabase();
    PastikanChip();
    // The garage frames the seat from the side the can's label faces.
    Transform* kam = mount->find("CamAngle_BoncengBarang");
    if (!kam) {
        // The order matters: the camera point needs its parent and local position before lookAt
        // can aim it from its final place at the mount. An existing camera point is left as it is.
        kam = &GameObject::create("CamAngle_BoncengBarang")->transform();
        kam->setParent(mount, false);
        kam->setLocalPosition({0.75f, 0.2f, 0.05f});
        kam->lookAt(mount->position(), Vector3::up());
    }
    ModSlot slot;
    slot.slotName = "Barang";
    slot.partType = kTipe;
    slot.mountPoint = mount;
    slot.cameraAngle = kam;
    // The slot starts on the id that stands for carrying nothing.
    slot.defaultPartID = TIDAK_PAKAI;
    motor->modSlots.push_back(std::move(slot));
}

}  // namespace zup::game
