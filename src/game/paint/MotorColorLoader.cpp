/*
 * Paints a bike's parts by writing colour and finish into their material property blocks. A local
 * bike reads saved keys once, after a short delay, while a remote bike keeps received values in
 * two maps and paints from those. Received values are stored, painted at once and then painted
 * again by a timed patrol, so parts that appear late still get them. Both sources end in the same
 * two write helpers, and a part added later is painted from whichever source its bike uses.
 */
#include "game/paint/MotorColorLoader.h"

#include <set>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintablePart.h"
#include "game/paint/PresetFinishCat.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"

namespace zup::game {
namespace {

// Parts are gathered here for every paint path, so IsiRenderer has run on each one before its
// block is written or its renderer tested.
std::vector<PaintablePart*> semuaPart(GameObject& akar) {
    std::vector<PaintablePart*> parts = akar.getComponentsInChildren<PaintablePart>(true);
    for (PaintablePart* p : parts) p->IsiRenderer();
    return parts;
}

// The index can come from a saved key or from another player, so it passes through JepitFinish
// before it reaches either table; the older arrays hold just three entries.
float metallicDari(int idx) {
    const int i = KunciCat::JepitFinish(idx);
    return PresetFinishCat::PresetV2 ? PresetFinishCat::Metallic(i) : MotorColorLoader::FinishMetallic[i];
}

float smoothnessDari(int idx) {
    const int i = KunciCat::JepitFinish(idx);
    return PresetFinishCat::PresetV2 ? PresetFinishCat::Smoothness(i) : MotorColorLoader::FinishSmoothness[i];
}

// The colour goes in under both property names, and the paint texture is set in the same block so
// that one write carries both.
void tulisWarna(MaterialPropertyBlock& pb, const PaintablePart& part, const Color& c) {
    pb.setColor(PaintablePart::BASE_COLOR, c);
    pb.setColor(PaintablePart::COLOR, c);
    part.TerapkanTeksturCat(&pb, true, nullptr);
}

void tulisFinish(MaterialPropertyBlock& pb, int idx) {
    pb.setFloat(PaintablePart::METALLIC, metallicDari(idx));
    pb.setFloat(PaintablePart::SMOOTHNESS, smoothnessDari(idx));
}

}  // namespace

std::string MotorColorLoader::motorId() const {
    const MotorModManager* m = modManager.get();
    return m ? m->motorIDString : std::string{};
}

// A bike with no view, outside a room or with view id 0 counts as local and is painted from the
// saved keys.
bool MotorColorLoader::IsRemote() const {
    const BikeNetView* view = BikeNetView::of(gameObject());
    return view && view->connectedInRoom() && view->viewId() != 0 && !view->isMine();
}

void MotorColorLoader::start() {
    if (!modManager) modManager = getComponent<MotorModManager>();
    if (!modManager) return;
    // A remote bike waits for what its owner sends.
    if (!IsRemote()) startRoutine(DelayedLoadAll());
}

Routine MotorColorLoader::DelayedLoadAll() {
    co_await waitSeconds(TUNDA_MUAT);
    LoadAllColors();
    LoadAllFinish();
}

void MotorColorLoader::LoadAllColors() {
    const std::string id = motorId();
    PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePart* p : semuaPart(gameObject())) {
        const std::string kunci = KunciCat::Warna(id, p->partType);
        if (!prefs.hasKey(kunci)) continue;
        // Text that does not parse as a colour leaves the part as it is, the same as a missing
        // key.
        if (auto c = KunciCat::BacaWarna(prefs.getString(kunci))) ApplyColorToPart(*p, *c);
    }
}

void MotorColorLoader::LoadAllFinish() {
    // Each zone once, in the order first met: every zone without a key shows Doff.
    const std::string id = motorId();
    PreferenceStore& prefs = PreferenceStore::shared();
    std::set<PaintType> sudah;
    for (PaintablePart* p : semuaPart(gameObject())) {
        // One call below paints all parts of a zone, so with two parts in one zone the first
        // paints both and the second is skipped here.
        if (!sudah.insert(p->partType).second) continue;
        const std::string nama(NamaPaintType(p->partType));
        ApplyFinishByType(nama, prefs.getInt(KunciCat::Finish(id, nama), 0));
    }
}

void MotorColorLoader::ApplyFinishByType(const std::string& paintType, int idx) {
    for (PaintablePart* p : semuaPart(gameObject()))
        if (NamaPaintType(p->partType) == paintType) ApplyFinishToPart(*p, idx);
}

void MotorColorLoader::ApplyColorToPart(const PaintablePart& part, const Color& c) {
    part.UbahBlok([&](MaterialPropertyBlock& pb) { tulisWarna(pb, part, c); });
}

void MotorColorLoader::ApplyFinishToPart(const PaintablePart& part, int idx) {
    part.UbahBlok([&](MaterialPropertyBlock& pb) { tulisFinish(pb, idx); });
}

// True means at least one part was painted; unreadable colour text and a zone without parts both
// give false.
bool MotorColorLoader::TryApplyColor(const std::string& partTypeStr, const std::string& hexColor) {
    const auto c = KunciCat::BacaWarna(hexColor);
    if (!c) return false;
    bool kena = false;
    for (PaintablePart* p : semuaPart(gameObject())) {
        if (NamaPaintType(p->partType) != partTypeStr) continue;
        ApplyColorToPart(*p, *c);
        kena = true;
    }
    return kena;
}

bool MotorColorLoader::TryApplyFinish(const std::string& partTypeStr, int finishIndex) {
    bool kena = false;
    for (PaintablePart* p : semuaPart(gameObject())) {
        if (NamaPaintType(p->partType) != partTypeStr) continue;
        ApplyFinishToPart(*p, finishIndex);
        kena = true;
    }
    return kena;
}

void MotorColorLoader::ApplyColorFromNetwork(const std::string& partTypeStr, const std::string& hexColor) {
    // Stored before painting and whatever the result, so a zone whose part does not exist yet can
    // still be painted by the patrol or by TerapkanUlangPart.
    networkColors[partTypeStr] = hexColor;
    TryApplyColor(partTypeStr, hexColor);
    EnsurePatrol();
}

void MotorColorLoader::ApplyFinishFromNetwork(const std::string& partTypeStr, int finishIndex) {
    networkFinish[partTypeStr] = finishIndex;
    TryApplyFinish(partTypeStr, finishIndex);
    EnsurePatrol();
}

void MotorColorLoader::EnsurePatrol() {
    // A running patrol needs no restart to notice a new value, because each pass reads the maps
    // afresh.
    if (_patrolRunning) return;
    // Before start the object may still be asleep: a routine needs a running behaviour.
    if (!gameObject().activeInHierarchy()) return;
    _patrolRunning = true;
    ++patroliDimulai_;
    startRoutine(PatroliTukangCat());
}

// Ten passes, each preceded by a 0.5 s wait, put the first repaint at about 0.5 s and the last at
// about 5 s.
Routine MotorColorLoader::PatroliTukangCat() {
    for (int lintasan = 0; lintasan < LINTASAN_PATROLI; ++lintasan) {
        co_await waitSeconds(JEDA_PATROLI);
        // Copies: a value may come in while the pass paints.
        const auto warna = networkColors;
        const auto finish = networkFinish;
        for (const auto& [zona, teks] : warna) TryApplyColor(zona, teks);
        for (const auto& [zona, f] : finish) TryApplyFinish(zona, f);
    }
    // Cleared only after the last pass; from then on the next received value can start a new
    // patrol.
    _patrolRunning = false;
}

void MotorColorLoader::TerapkanUlangPart(GameObject* part) {
    if (!part) return;
    if (!modManager) modManager = getComponent<MotorModManager>();
    if (!IsRemote()) {
        CatPartDariSimpanan(part, motorId());
        return;
    }
    // Only the new part is painted, and zones with nothing received are left alone rather than
    // filled from local keys.
    for (PaintablePart* p : semuaPart(*part)) {
        const std::string nama(NamaPaintType(p->partType));
        if (auto it = networkColors.find(nama); it != networkColors.end())
            if (auto c = KunciCat::BacaWarna(it->second)) ApplyColorToPart(*p, *c);
        if (auto it = networkFinish.find(nama); it != networkFinish.end()) ApplyFinishToPart(*p, it->second);
    }
}

void MotorColorLoader::CatPartDariSimpanan(GameObject* part, const std::string& motorID) {
    // Without a bike id there are no keys to look up for this bike, so nothing is painted.
    if (!part || motorID.empty()) return;
    PreferenceStore& prefs = PreferenceStore::shared();
    for (PaintablePart* p : semuaPart(*part)) {
        if (!p->renderer()) continue;
        const std::string kunciWarna = KunciCat::Warna(motorID, p->partType);
        const std::string kunciFinish = KunciCat::Finish(motorID, p->partType);
        const bool adaWarna = prefs.hasKey(kunciWarna), adaFinish = prefs.hasKey(kunciFinish);
        // Skipping here leaves the block untouched, unlike LoadAllFinish, which writes finish 0
        // for a zone without a key.
        if (!adaWarna && !adaFinish) continue;
        p->UbahBlok([&](MaterialPropertyBlock& pb) {
            if (adaWarna)
                if (auto c = KunciCat::BacaWarna(prefs.getString(kunciWarna))) tulisWarna(pb, *p, *c);
            if (adaFinish) tulisFinish(pb, prefs.getInt(kunciFinish, 0));
        });
    }
}

}  // namespace zup::game
