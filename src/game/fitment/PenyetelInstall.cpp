/*
 * Hooks the bushing and paddock stand code into part fitting, template reading and bike spawning.
 * The part steps pass the bike on to the two bushing sides. For a spawned bike, two writers append
 * prefixed settings entries, and TerimaDataPenyetel splits a received list and hands the values to
 * the same settings classes. The prefixes in the writers and the reader have to stay equal, or the
 * settings are skipped without a message.
 */
#include "game/fitment/PenyetelInstall.h"

#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingDepan.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/ZupAturBushing.h"
#include "game/fitment/ZupAturPaddock.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/json/JsonValue.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

// In "A:1||BUSHSET:x" the first entry ends at 3 and the next starts at 5. The name ends at the
// first colon, so a value may hold colons itself but not "||". Entries without a colon, empty ones
// included, are skipped.
void TerimaDataPenyetel(GameObject& motor, const std::string& daftar) {
    size_t awal = 0;
    while (awal <= daftar.size()) {
        size_t akhir = daftar.find("||", awal);
        if (akhir == std::string::npos) akhir = daftar.size();
        const std::string_view entri = std::string_view(daftar).substr(awal, akhir - awal);
        // At the last entry akhir is the list's size, so this step passes the end and stops the
        // loop.
        awal = akhir + 2;
        const size_t titik = entri.find(':');
        if (titik == std::string_view::npos) continue;
        const std::string_view nama = entri.substr(0, titik), nilai = entri.substr(titik + 1);
        if (nama == "BUSHSET")
            BushingSetelan::TerimaJaringan(&motor, nilai);
        else if (nama == "PADDOCKSET")
            PaddockSetelan::TerimaJaringan(&motor, nilai);
    }
}

void installPenyetel() {
    MotorModHooks::SaatDibuat().Pasang("Boshing.Siapkan", [](const KaitPasang& k) { Boshing::Siapkan(k.motor); });
    MotorModHooks::SaatDibuat().Pasang("BushingDepan.Siapkan",
                                       [](const KaitPasang& k) { BushingDepan::Siapkan(k.motor); });
    // The last argument is false while muatAwal is set; the step for received parts below passes
    // false in every case.
    MotorModHooks::SetelahPasang().Pasang("Boshing.SetelahPasangPart", [](const KaitPasang& k) {
        Boshing::SetelahPasangPart(k.motor, k.tipe, !k.muatAwal);
    });
    MotorModHooks::SetelahPasang().Pasang("BushingDepan.SetelahPasangPart", [](const KaitPasang& k) {
        BushingDepan::SetelahPasangPart(k.motor, k.tipe);
    });
    MotorModHooks::SetelahTerima().Pasang("Boshing.SetelahPasangPart", [](const KaitPasang& k) {
        Boshing::SetelahPasangPart(k.motor, k.tipe, false);
    });
    MotorModHooks::SetelahTerima().Pasang("BushingDepan.SetelahPasangPart", [](const KaitPasang& k) {
        BushingDepan::SetelahPasangPart(k.motor, k.tipe);
    });
    MotorModHooks::SetelahRodaRapi().Pasang("Boshing.SetelahRodaRapi",
                                            [](const KaitPasang& k) { Boshing::SetelahRodaRapi(k.motor); });
    MotorModHooks::SetelahRodaRapi().Pasang("BushingDepan.SetelahRodaRapi",
                                            [](const KaitPasang& k) { BushingDepan::SetelahRodaRapi(k.motor); });

    // A node's "bahan": its renderer's own material named so (a stand's tinted slots carry "Warna").
    TemplateNodes::TambahKunci("bahan", [](const JsonValue& v, GameObject& o, std::string& error) {
        // The renderer must already be on the node when this key is read, or the key fails. The
        // name goes to the first material alone, and a renderer without one is accepted unchanged.
        auto nama = v.asString();
        auto* r = o.getComponent<MeshRenderer>();
        if (!nama || !r) return error = "'bahan' needs a text and a shape in node " + o.name(), false;
        if (auto m = r->material(0)) m->setName(std::string(*nama));
        return true;
    });

    // A repeated call ends here, so the startup step and the two spawn writers are registered
    // once, while the hook steps above are put in again under the same names.
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    StartupHooks::addBeforeFirstScene([] {
        Boshing::Daftar();
        BushingDepan::Daftar();
        ZupAturBushing::PasangOtomatis();
        ZupAturPaddock::PasangOtomatis();
    });
    // The settings families of the spawn list come after the paint (400).
    GameplayManager::DaftarDataModif(500, "BushingSetelan", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        if (auto d = BushingSetelan::DataJaringan(info.motorId)) e.push_back("BUSHSET:" + *d);
    });
    GameplayManager::DaftarDataModif(510, "PaddockSetelan", [](const MotorSpawnInfo& info, std::vector<std::string>& e) {
        if (auto d = PaddockSetelan::DataJaringan(info.motorId)) e.push_back("PADDOCKSET:" + *d);
    });
}

}  // namespace zup::game
