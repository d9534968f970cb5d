#include "game/cars/CarColorLoader.h"

#include "game/cars/CarModManager.h"
#include "game/cars/PaintablePartMobil.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

void CarColorLoader::start() {
    if (!carMod) carMod = getComponent<CarModManager>();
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
    if (_patrolRunning) return;
    _patrolRunning = true;
    startRoutine(Patroli());
}

Routine CarColorLoader::Patroli() {
    for (int i = 0; i < 8; ++i) {
        co_await waitSeconds(0.5f);
        if (!_isRemote) {
            LoadAllColors();
            LoadAllFinish();
        }
        for (const auto& [area, warna] : _netColors) TryApplyColor(area, warna);
        for (const auto& [area, finish] : _netFinish) TryApplyFinish(area, finish);
    }
    _patrolRunning = false;
}

void CarColorLoader::ApplyColorFromNetwork(const std::string& area, const std::string& warna) {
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

void CarColorLoader::LoadAllColors() {
    const CarModManager* m = carMod.get();
    if (!m) return;
    const std::string car = m->CarID();
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePartMobil* p : gameObject().getComponentsInChildren<PaintablePartMobil>(true)) {
        const std::string kunci = KunciWarna(car, NamaArea(p->partType));
        if (!prefs.hasKey(kunci)) continue;
        if (const auto c = WarnaMobil::Baca(prefs.getString(kunci))) p->SetWarna(*c);
    }
}

void CarColorLoader::LoadAllFinish() {
    const CarModManager* m = carMod.get();
    if (!m) return;
    const std::string car = m->CarID();
    const PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePartMobil* p : gameObject().getComponentsInChildren<PaintablePartMobil>(true)) {
        const std::string kunci = KunciFinish(car, NamaArea(p->partType));
        if (prefs.hasKey(kunci)) p->SetFinish(prefs.getInt(kunci, 0));
    }
}

}  // namespace zup::game
