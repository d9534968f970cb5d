/*
 * Edits two numbers for the bike on show, a mounting length and a sideways shift, and sends both
 * to its MotorHeightAdjuster after each change. OpenMenu reads the stored pair, keeps a copy as
 * the originals, then fills the controls and applies the values. The slider callbacks change one
 * number each and go through the same label and apply steps. Nothing reaches the preferences until
 * Save; Back applies the originals again, and Reset zeroes the edit while leaving the originals
 * alone.
 */
#include "game/chassis/GarageMountingManager.h"

#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MountingPasData.h"
#include "game/economy/AdsManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Ties follow the current rounding mode, to even by default: 0.125 is 12.5 and prints as 12.
std::string persen(float v) { return std::to_string(static_cast<int>(std::nearbyint(v * 100.0f))); }

}  // namespace

void GarageMountingManager::Bangun(Transform& kanvas) {
    RectTransform* panel = chassisui::panel(kanvas, "PanelMounting", "MOUNTING", this);
    // The slider ranges are repeated in start, so a new range has to be entered in both places.
    chassisui::baris(panel->transform(), "Mounting", 0.55f, 0.84f, -0.5f, 1, 0.1f, sliderMounting, textMounting);
    chassisui::baris(panel->transform(), "Samping", 0.25f, 0.54f, -2, 2, 0.1f, sliderSide, textSide);
    mountingPanel = &panel->gameObject();
}

void GarageMountingManager::start() {
    chassisui::ikatSlider(sliderMounting.get(), -0.5f, 1, this, &GarageMountingManager::OnSliderChanged);
    chassisui::ikatSlider(sliderSide.get(), -2, 2, this, &GarageMountingManager::OnSideSliderChanged);
}

MotorModManager* GarageMountingManager::motor() const { return chassisui::motorDiPamer(motorDiPamer, garageManager); }

// Values down to -0.001 still count as zero or longer, so a slider resting at -0.0005 reads
// "Panjang: 0%" and not "Tarik: 0%"; -0.5 reads "Tarik: 50%".
std::string GarageMountingManager::LabelMounting(float v) {
    return v < -0.001f ? "Tarik: " + persen(-v) + "%" : "Panjang: " + persen(v) + "%";
}

std::string GarageMountingManager::LabelSide(float v) {
    if (v < -0.001f) return "Kiri: " + persen(-v) + "%";
    if (v > 0.001f) return "Kanan: " + persen(v) + "%";
    return "Samping: Normal";
}

void GarageMountingManager::OpenMenu() {
    for (const auto& p : panelsToHide)
        if (GameObject* g = p.get()) g->setActive(false);
    if (GameObject* g = mountingPanel.get()) g->setActive(true);
    if (MotorModManager* m = motor()) {
        const PreferenceStore& p = PreferenceStore::shared();
        currentVal = p.getFloat(MountingPasData::KunciSlider(m->motorIDString), 0);
        currentSide = p.getFloat("MOUNTING_SIDE_" + m->motorIDString, 0);
    }
    // Taken before any edit, so Back can return to what was loaded. Without a bike the previous
    // numbers stay and become the originals.
    originalVal = currentVal;
    originalSide = currentSide;
    isiKontrol();
    terapkan();
}

void GarageMountingManager::isiKontrol() {
    // Set silently, otherwise filling the controls would run the change callbacks.
    if (Slider* s = sliderMounting.get()) s->setValueWithoutNotify(currentVal);
    if (Slider* s = sliderSide.get()) s->setValueWithoutNotify(currentSide);
    tulisLabel();
}

void GarageMountingManager::tulisLabel() {
    if (Text* t = textMounting.get()) t->setText(LabelMounting(currentVal));
    if (Text* t = textSide.get()) t->setText(LabelSide(currentSide));
}

void GarageMountingManager::terapkan() {
    MotorModManager* m = motor();
    auto* adj = m ? m->getComponent<MotorHeightAdjuster>() : nullptr;
    if (!adj) return;
    adj->SetMounting(currentVal);
    adj->SetSide(currentSide);
}

void GarageMountingManager::OnSliderChanged(float v) {
    currentVal = v;
    tulisLabel();
    terapkan();
}

void GarageMountingManager::OnSideSliderChanged(float v) {
    currentSide = v;
    tulisLabel();
    terapkan();
}

void GarageMountingManager::OnSaveButtonClicked() {
    MotorModManager* m = motor();
    if (!m) return;
    // The id is the tail of both keys; an empty one would file the values under no bike. The panel
    // stays open here.
    if (m->motorIDString.empty()) {
        Log::error("[Mounting] ID motor kosong, simpan dibatalkan");
        return;
    }
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat(MountingPasData::KunciSlider(m->motorIDString), currentVal);
    p.setFloat("MOUNTING_SIDE_" + m->motorIDString, currentSide);
    ZupSimpanPrefs::Minta();
    // The upload hook is optional, and the local save is complete without it.
    if (const auto& cloud = MotorHeightNet::kait().saveToCloud) {
        cloud();
        Log::info("[Mounting] Upload cloud ditandai");
    }
    Log::info("[Mounting] Tersimpan " + m->motorIDString + " mounting=" + std::to_string(currentVal) +
              " samping=" + std::to_string(currentSide));
    if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialInstant();
    tutup();
}

void GarageMountingManager::tutup() {
    if (GameObject* g = mountingPanel.get()) g->setActive(false);
    if (GameObject* k = panelKembali.get()) k->setActive(true);
}

// Only the bike is put back; the sliders and labels keep the dropped edit until OpenMenu fills
// them again.
void GarageMountingManager::OnBackButtonClicked() {
    currentVal = originalVal;
    currentSide = originalSide;
    terapkan();
    tutup();
}

void GarageMountingManager::OnResetButtonClicked() {
    currentVal = currentSide = 0;
    isiKontrol();
    terapkan();
}

}  // namespace zup::game
