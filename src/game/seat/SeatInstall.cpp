/*
 * Connects the seat features to the rest of the game at start-up. It calls the set-up functions of
 * the seat classes, then registers callbacks on the bike hooks and fills the function slots of the
 * paint, seat, menu and garage code. Those callers reach the seat code through these slots. The
 * lambdas capture nothing and mostly turn references into the pointers the seat functions take.
 */
#include "game/seat/SeatInstall.h"

#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/paint/LiveryKait.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/JokLintas.h"
#include "game/seat/ZupJokPapasUI.h"
#include "platform/anim/MeshAsset.h"

namespace zup::game {

void installJokPapas() {
    MeshAsset::install();
    JokPapasKatalog::Pasang();
    JokPapasLantai::Pasang();
    MotorModHooks::SetelahMuat().Pasang("JokPapas.SetelahMuat", [](const KaitPasang& k) { JokPapas::SetelahMuat(k.motor); });
    // One handler serves both hooks below, so a part that arrives through SetelahTerima gets the
    // same seat handling as one from SetelahPasang.
    auto setelahPasang = [](const KaitPasang& k) { JokPapas::SetelahPasangPart(k.motor, k.tipe); };
    MotorModHooks::SetelahPasang().Pasang("JokPapas.SetelahPasangPart", setelahPasang);
    MotorModHooks::SetelahTerima().Pasang("JokPapas.SetelahPasangPart", setelahPasang);
    LiveryKait& lk = LiveryKait::shared();
    lk.tahanKulit = [](MotorModManager& m, bool tahan) { JokPapas::TahanKulit(&m, tahan); };
    lk.simpanMotifGambar = [](MotorModManager& m) { JokPapas::SimpanMotifGambar(&m); };
    lk.tahanLivery = [](LiveryPart& p, const std::shared_ptr<Texture>& t) { return JokPapas::TahanLivery(&p, t); };

    // Seats of other bikes: the line-up when fitted, the position after every shaping, the
    // menu's seat chips and the garage's list of the picked group.
    MotorModHooks::Ratakan().Pasang("JokLintas.Ratakan",
                                    [](const KaitPasang& k) { JokLintas::Ratakan(k.motor, k.slot, k.part, k.objek); });
    MotorModHooks::SaatDibuat().Pasang("JokSemua.Siapkan", [](const KaitPasang& k) { JokSemua::Siapkan(k.motor); });
    JokPapasKait& jk = JokPapasKait::shared();
    // The slot returns a plain string, so a missing key is passed on as an empty one.
    jk.kunciJokSemua = [](const MotorModManager& m) { return JokSemua::KunciTerpasang(&m).value_or(std::string()); };
    jk.terapkanPosisi = [](MotorModManager& m, const JokPapasSetelan* s) { JokLintas::TerapkanPosisi(&m, s); };
    ZupModifUI::JokLintas& menu = ZupModifUI::jokLintas;
    // Aktif is read at each call, so the menu sees later changes of the flag.
    menu.Aktif = [] { return JokLintas::Aktif; };
    menu.SemuaAktif = [] { return JokSemua::Aktif; };
    menu.IsiGrup = [](MotorPartType sendiri, std::vector<MotorPartType>& grup) { JokLintas::IsiGrup(sendiri, grup); };
    menu.Label = [](MotorPartType t) { return JokLintas::Label(t); };
    menu.Pilih = [](bool ada, MotorPartType grup) { JokLintas::Pilih(ada, grup); };
    // grup is passed by reference, so PakaiGrup can change the caller's group besides returning
    // its answer.
    GarageUIManager::kait().pakaiGrupJok = [](MotorPartType slot, MotorPartType& grup) {
        return JokLintas::PakaiGrup(slot, grup);
    };
    JokSemua::Daftar();
    ZupJokPapasUI::PasangOtomatis();
}

}  // namespace zup::game
