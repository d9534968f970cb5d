#include "game/pillion/PillionInstall.h"

#include "game/account/AkunKait.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "game/pillion/SaklarGanjelUI.h"
#include "platform/ui/RectTransform.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"

namespace zup::game {
namespace {

// In the lobby: the developer check of the passenger data, and the garage's rider when no
// one named it (never a passenger).
void diLobi() {
    if (!GameObject::find("BoncenganDiagnostic")) GameObject::create("BoncenganDiagnostic")->addComponent<BoncenganDiagnostic>();
    if (GarageUIManager* ui = GarageUIManager::Instance.get(); ui && !ui->activeAvatar)
        if (AvatarCustomizer* a = BoncenganChar::CariAvatarUtamaScene()) ui->activeAvatar = &a->transform();
}

}  // namespace

void installPillion() {
    BoncenganChar::DaftarTemplat();
    // Before the first scene: an edit cut off by a crash gives the rider his own look back.
    BoncenganChar::PenjagaBoot();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        if (!root.getComponent<BoncenganLoader>()) root.addComponent<BoncenganLoader>();
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        if (mode == LoadSceneMode::Single && scene.name() == ShellScenes::LOBI) diLobi();
    });
    GarageUIManager::kait().kategoriBarang = [](bool motor, MotorPartType tipe) {
        const bool barang = motor && SaklarGanjelUI::tipeBarang && SaklarGanjelUI::tipeBarang(tipe);
        SaklarGanjelUI::SaatKategoriGarasi(barang, barang ? tipe : MotorPartType::BoncengVelg);
    };
    // The cloud save keeps the bought ready-made passengers, and during an edit the rider's own look.
    AkunKait::idBoncengan = [] {
        std::vector<std::string> ids;
        if (auto db = BoncenganDatabase::Load())
            for (const auto& d : db->allBoncengan)
                if (d) ids.push_back(d->id);
        return ids;
    };
    AkunKait::nilaiCadangan = [](std::string_view key) {
        AkunKait::Cadangan c;
        c.found = BoncenganChar::NilaiCadangan(key, c.value, c.existed);
        return c;
    };
    KaitBike& k = BikeInteraction::kait;
    k.pakaiMabar4 = [](GameObject& bike) { return BoncenganKursi::PakaiMabar4(bike); };
    k.kursiAktifDi = [](GameObject& bike) { return BoncenganKursi::AktifDi(bike); };
    k.mabar4Aktif = [] { return BoncenganKursi::FITUR_AKTIF && BoncenganKursi::MABAR_4; };
    k.terimaPaketKursi = [](GameObject& bike, const std::string& paket) {
        if (auto* s = bike.getComponent<BoncenganKursi>()) s->TerimaPaket(paket);
    };
    k.boncenganEquip = [](GameObject& bike, const std::string& teks) {
        if (auto* l = bike.getComponent<BoncenganLoader>()) l->HandleRemoteEquipSync(teks);
    };
    k.boncenganState = [](GameObject& bike, int state) {
        if (auto* l = bike.getComponent<BoncenganLoader>()) l->HandleRemoteStateSync(state);
    };
}

}  // namespace zup::game
