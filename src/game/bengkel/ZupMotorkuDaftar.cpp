/*
 * Creates one recorder object when the lobby scene is loaded in single mode. The recorder polls on
 * unscaled time and pairs the garage's template names with the lobby's bike entries by index.
 * Owned entries pass through a reused buffer to ZupMotorkuData::Set, which skips a list whose text
 * is unchanged.
 */
#include "game/bengkel/ZupMotorkuDaftar.h"

#include "game/bengkel/ZupMotorku.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"

namespace zup::game {

namespace {

// Searches from the start again after each erase, so a marker formed by the join goes too:
// "RDRDL_L_X" becomes "RDL_X", then "X".
std::string tanpaRDL(std::string s) {
    for (size_t p; (p = s.find("RDL_")) != std::string::npos;) s.erase(p, 4);
    return s;
}

void pasangDi(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || scene.name() != ShellScenes::LOBI || !ZupMotorku::FITUR_AKTIF) return;
    // Boot's direct call and the load hook can both reach here for one lobby; the recorder already
    // present stops a second.
    if (findObjectOfType<ZupMotorkuDaftar>(true)) return;
    GameObject::create(ZupMotorkuDaftar::NAMA_OBJEK)->addComponent<ZupMotorkuDaftar>();
}

}  // namespace

void ZupMotorkuDaftar::Boot() {
    static bool sudah = false;
    if (sudah) return;
    sudah = true;
    SceneManager::sceneLoaded().add(pasangDi);
    // The lobby may already be up when the hook is registered.
    Scene aktif = SceneManager::activeScene();
    if (aktif.isValid()) pasangDi(aktif, LoadSceneMode::Single);
}

void ZupMotorkuDaftar::Catat() {
    ZupLobbyUI* lobi = ZupLobbyUI::Instance.get();
    GarageManager* garasi = GarageManager::Instance.get();
    if (!lobi || !garasi || garasi->motorPrefabNames.empty()) return;
    _buf.clear();
    const auto& templat = garasi->motorPrefabNames;
    for (size_t i = 0; i < templat.size() && i < lobi->daftarMotor.size(); ++i) {
        const ZupLobbyUI::DataMotor& d = lobi->daftarMotor[i];
        if (d.id.empty() || !ZupLobbyUI::PunyaMotor(&d)) continue;
        _buf.push_back({d.id, d.nama.empty() ? tanpaRDL(templat[i]) : d.nama, templat[i]});
    }
    // An empty result is not stored, so the last non-empty list stays.
    if (!_buf.empty()) ZupMotorkuData::Set(_buf);
}

void ZupMotorkuDaftar::update() {
    if (Time::unscaledTime() < _berikut) return;
    _berikut = Time::unscaledTime() + JEDA;
    Catat();
}

void ZupMotorkuDaftar::onDestroy() { Catat(); }

}  // namespace zup::game
