/*
 * Applies one of three numbered finishes to a paint zone of the bike on show and remembers it per
 * bike and zone. OnCategorySelected must set the zone before a button press, because
 * TerapkanFinish and SaveFinishPending both work on the zone last chosen. GetPreset turns the
 * number into metallic and smoothness, which go into each part's property block through
 * PaintablePart::UbahBlok. LoadAllSavedFinish takes the way back, from stored numbers to every
 * part, and leaves the shop's current zone and finish alone.
 */
#include "game/paint/PaintFinishSelector.h"

#include "game/catalogue/MotorModManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintablePart.h"
#include "game/paint/PresetFinishCat.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"

namespace zup::game {

MotorModManager* PaintFinishSelector::motorDiTampil() const {
    const GarageManager* g = garageManager.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

void PaintFinishSelector::start() {
    // Each listener holds a Ref and tests it on every press, so a press after this object is gone
    // does nothing.
    Ref<PaintFinishSelector> me = this;
    auto ikat = [me](Button* b, int finish) {
        if (b) b->onClick().addListener([me, finish] {
            if (me) me->TerapkanFinish(finish);
        });
    };
    // These numbers are what gets stored and what UpdateHighlight compares with, so renumbering
    // them would change the meaning of saved finishes.
    ikat(btnDoff.get(), 0);
    ikat(btnMetallic.get(), 1);
    ikat(btnChrome.get(), 2);
}

std::string PaintFinishSelector::FinishKey(PaintType paintType) const {
    const MotorModManager* m = motorDiTampil();
    return KunciCat::Finish(m ? m->motorIDString : std::string("UNK"), paintType);
}

int PaintFinishSelector::LoadFinish(PaintType paintType) const {
    return PreferenceStore::shared().getInt(FinishKey(paintType), 0);
}

void PaintFinishSelector::OnCategorySelected(PaintType paintType) {
    _currentPaintType = paintType;
    _currentFinish = LoadFinish(paintType);
    UpdateHighlight();
}

std::pair<float, float> PaintFinishSelector::GetPreset(int finish) const {
    // The newer set clamps its index while the older one is searched by type, so they differ on
    // unknown numbers: finish 7 gives Chrome's 0.60 and 0.95 here, but 0 and 0.05 from the
    // fallback below.
    if (PresetFinishCat::PresetV2) return {PresetFinishCat::Metallic(finish), PresetFinishCat::Smoothness(finish)};
    for (const FinishPreset& p : presets)
        if (p.type == finish) return {p.metallic, p.smoothness};
    return {0.0f, 0.05f};
}

void PaintFinishSelector::TerapkanFinish(int finish) {
    _currentFinish = finish;
    MotorModManager* m = motorDiTampil();
    // Leaving here keeps a press without a bike from being stored under the "UNK" key.
    if (!m) return;
    const auto [metallic, smoothness] = GetPreset(finish);
    for (PaintablePart* p : m->gameObject().getComponentsInChildren<PaintablePart>(true)) {
        // Several parts can share a zone, so the loop goes on after a match.
        if (p->partType != _currentPaintType || !p->IsiRenderer()) continue;
        p->UbahBlok([&](MaterialPropertyBlock& pb) {
            pb.setFloat(PaintablePart::METALLIC, metallic);
            pb.setFloat(PaintablePart::SMOOTHNESS, smoothness);
        });
    }
    // Reaches the disk with the store's next save.
    PreferenceStore::shared().setInt(FinishKey(_currentPaintType), finish);
    UpdateHighlight();
}

void PaintFinishSelector::LoadAllSavedFinish() {
    MotorModManager* m = motorDiTampil();
    if (!m) return;
    for (PaintablePart* p : m->gameObject().getComponentsInChildren<PaintablePart>(true)) {
        if (!p->IsiRenderer()) continue;
        // Each part looks up its own zone's key; a zone never saved reads 0 and gets the Doff
        // values.
        const auto [metallic, smoothness] = GetPreset(LoadFinish(p->partType));
        p->UbahBlok([&](MaterialPropertyBlock& pb) {
            pb.setFloat(PaintablePart::METALLIC, metallic);
            pb.setFloat(PaintablePart::SMOOTHNESS, smoothness);
        });
    }
}

void PaintFinishSelector::SaveFinishPending(int finish) {
    PreferenceStore::shared().setInt(FinishKey(_currentPaintType), finish);
}

void PaintFinishSelector::UpdateHighlight() {
    SetBtnColor(btnDoff.get(), _currentFinish == 0);
    SetBtnColor(btnMetallic.get(), _currentFinish == 1);
    SetBtnColor(btnChrome.get(), _currentFinish == 2);
}

void PaintFinishSelector::SetBtnColor(Button* btn, bool aktif) {
    if (!btn) return;
    if (Image* img = btn->getComponent<Image>()) img->setColor(aktif ? warnaTerpilih : warnaNormal);
    if (Text* t = btn->gameObject().getComponentInChildren<Text>(true)) t->setColor(aktif ? teksTerpilih : teksNormal);
}

}  // namespace zup::game
