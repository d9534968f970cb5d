/*
 * Paints a car's parts by area, from saved preferences or from values received over the network.
 * Saved values are loaded shortly after start unless the car is another player's copy, while
 * received ones are stored per area and applied at once. Both paths then start the same patrol,
 * which repeats the painting for a few seconds.
 */
#include "game/cars/CarColorLoader.h"

#include "game/cars/CarModManager.h"
#include "game/cars/PaintablePartMobil.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void CarColorLoader::start() {
    if (!carMod) carMod = getComponent<CarModManager>();
    // With no callback installed the car counts as the player's own and loads saved paint.
    _isRemote = salinanPemainLain && salinanPemainLain(gameObject());
    if (!_isRemote) startRoutine(MuatTunda());
}

Routine CarColorLoader::MuatTunda() {
    co_await waitSeconds(0.2f);
    LoadAllColors();
    LoadAllFinish();
    EnsurePatrol();
}

void CarColorLoader::EnsurePatrol() {
    // One patrol runs at a time; a request during it relies on the passes that are left.
    if (_patrolRunning) return;
    _patrolRunning = true;
    startRoutine(Patroli());
}

Routine CarColorLoader::Patroli() {
    // Eight passes half a second apart cover about four seconds.
    for (int i = 0; i < 8; ++i) {
        co_await waitSeconds(0.5f);
        if (!_isRemote) {
            LoadAllColors();
            LoadAllFinish();
        }
        // Received values come after the saved ones, so they win where both name the same area.
        for (const auto& [area, warna] : _netColors) TryApplyColor(area, warna);
        for (const auto& [area, finish] : _netFinish) TryApplyFinish(area, finish);
    }
    _patrolRunning = false;
}

void CarColorLoader::ApplyColorFromNetwork(const std::string& area, const std::string& warna) {
    // Stored before painting, so a part that isn't fitted yet can still take the colour on a later
    // pass.
    _netColors[area] = warna;
    TryApplyColor(area, warna);
    EnsurePatrol();
}

void CarColorLoader::ApplyFinishFromNetwork(const std::string& area, int finish) {
    _netFinish[area] = finish;
    TryApplyFinish(area, finish);
    EnsurePatrol();
}

bool CarColorLoader::TryApplyColor(const std::string& area, const std::string& warna) {
    // Text that can't be read as a colour paints nothing and returns false.
    const auto c = WarnaMobil::Baca(warna);
    if (!c) return false;
    bool kena = false;
    for (PaintablePartMobil* p : gameObject().getComponentsInChildren<PaintablePartMobil>(true))
        if (NamaArea(p->partType) == area) kena = p->SetWarna(*c) || kena;
    return kena;
}

bool CarColorLoader::TryApplyFinish(const std::string& area, int finish) {
    bool kena = false;
    for (PaintablePartMobil* p : gameObject().getComponentsInChildren<PaintablePartMobil>(true))
        if (NamaArea(p->partType) == area) kena = p->SetFinish(finish) || kena;
    return kena;
}

// Parts without a saved key keep their present colour. Car "A1" with area "Body" reads the key
// CARCOLOR_A1_Body.
void CarColorLoader::WarnaTersimpan(GameObject& car, const std::string& id) {
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePartMobil* p : car.getComponentsInChildren<PaintablePartMobil>(true)) {
        const std::string kunci = KunciWarna(id, NamaArea(p->partType));
        if (!prefs.hasKey(kunci)) continue;
        if (const auto c = WarnaMobil::Baca(prefs.getString(kunci))) p->SetWarna(*c);
    }
}

void CarColorLoader::FinishTersimpan(GameObject& car, const std::string& id) {
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePartMobil* p : car.getComponentsInChildren<PaintablePartMobil>(true)) {
        const std::string kunci = KunciFinish(id, NamaArea(p->partType));
        // hasKey tells a saved finish 0 from no saved finish, which leaves the part unchanged.
        if (prefs.hasKey(kunci)) p->SetFinish(prefs.getInt(kunci, 0));
    }
}

void CarColorLoader::LoadAllColors() {
    if (const CarModManager* m = carMod.get()) WarnaTersimpan(gameObject(), m->CarID());
}

void CarColorLoader::LoadAllFinish() {
    if (const CarModManager* m = carMod.get()) FinishTersimpan(gameObject(), m->CarID());
}

}  // namespace zup::game
