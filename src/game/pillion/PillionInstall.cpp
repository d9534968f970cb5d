#include "game/pillion/PillionInstall.h"

#include "game/account/AkunKait.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganDatabase.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganLoader.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void installPillion() {
    BoncenganChar::DaftarTemplat();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        if (!root.getComponent<BoncenganLoader>()) root.addComponent<BoncenganLoader>();
    });
    // The cloud save keeps the bought ready-made passengers.
    AkunKait::idBoncengan = [] {
        std::vector<std::string> ids;
        if (auto db = BoncenganDatabase::Load())
            for (const BoncenganData& d : db->allBoncengan) ids.push_back(d.id);
        return ids;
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
