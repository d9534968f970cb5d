#include "game/seat/SeatInstall.h"

#include "game/catalogue/MotorModHooks.h"
#include "game/paint/LiveryKait.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasLantai.h"
#include "platform/anim/MeshAsset.h"

namespace zup::game {

void installJokPapas() {
    MeshAsset::install();
    JokPapasKatalog::Pasang();
    JokPapasLantai::Pasang();
    MotorModHooks::SetelahMuat().Pasang("JokPapas.SetelahMuat", [](const KaitPasang& k) { JokPapas::SetelahMuat(k.motor); });
    auto setelahPasang = [](const KaitPasang& k) { JokPapas::SetelahPasangPart(k.motor, k.tipe); };
    MotorModHooks::SetelahPasang().Pasang("JokPapas.SetelahPasangPart", setelahPasang);
    MotorModHooks::SetelahTerima().Pasang("JokPapas.SetelahPasangPart", setelahPasang);
    LiveryKait& k = LiveryKait::shared();
    k.tahanKulit = [](MotorModManager& m, bool tahan) { JokPapas::TahanKulit(&m, tahan); };
    k.simpanMotifGambar = [](MotorModManager& m) { JokPapas::SimpanMotifGambar(&m); };
    k.tahanLivery = [](LiveryPart& p, const std::shared_ptr<Texture>& t) { return JokPapas::TahanLivery(&p, t); };
}

}  // namespace zup::game
