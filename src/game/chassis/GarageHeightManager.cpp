/*
 * Lets the player preview and save a bike's front and rear ride height in the garage. A slider
 * change sets a target, update eases the shown values towards it, KirimKeMotor hands them to the
 * bike's adjuster, and lateUpdate then has the bike settled again. The slider values, the eased
 * values and the values loaded on opening are kept apart, so that Back can restore the last set.
 * Preferences are written only on Save.
 */
#include "game/chassis/GarageHeightManager.h"

#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/economy/AdsManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Must run before start, because ikatSlider skips a null slider and the rows would then move
// without changing the bike.
void GarageHeightManager::Bangun(Transform& kanvas) {
    RectTransform* panel = chassisui::panel(kanvas, "PanelCeper", "CEPER", this);
    chassisui::baris(panel->transform(), "Depan", 0.55f, 0.84f, -1, 1, 0.1f, sliderDepan, textDepan);
    chassisui::baris(panel->transform(), "Belakang", 0.25f, 0.54f, -1, 1, 0.1f, sliderBelakang, textBelakang);
    heightPanel = &panel->gameObject();
}

void GarageHeightManager::start() {
    Instance = this;
    chassisui::ikatSlider(sliderDepan.get(), -1, 1, this, &GarageHeightManager::OnDepanChanged);
    chassisui::ikatSlider(sliderBelakang.get(), -1, 1, this, &GarageHeightManager::OnBelakangChanged);
}

void GarageHeightManager::onDestroy() {
    // An older manager destroyed late must not clear the Instance a newer one has already taken.
    if (Instance.get() == this) Instance = nullptr;
}

MotorModManager* GarageHeightManager::motor() const { return chassisui::motorDiPamer(motorDiPamer, garageManager); }

// Looks the component up again when the bike changes or the cached one is gone. A bike without an
// adjuster is searched on each call, since null is never treated as a cached answer.
MotorHeightAdjuster* GarageHeightManager::adjuster() {
    MotorModManager* m = motor();
    if (m != _adjMotor.get() || !_adjCache) {
        _adjMotor = m;
        _adjCache = m ? m->getComponent<MotorHeightAdjuster>() : nullptr;
    }
    return _adjCache.get();
}

std::string GarageHeightManager::Label(float v) {
    const int n = static_cast<int>(std::nearbyint(std::fabs(v) * 100.0f));
    if (n == 0) return "Normal";
    return (v > 0 ? "Ceper " : "Tinggi ") + std::to_string(n) + "%";
}

// A bike never saved reads 0, the normal height. With no bike the previous values stay. The keys
// must match those in OnSaveButtonClicked.
void GarageHeightManager::muat() {
    MotorModManager* m = motor();
    if (!m) return;
    const PreferenceStore& p = PreferenceStore::shared();
    currentValDepan = p.getFloat("HEIGHT_F_" + m->motorIDString, 0);
    currentValBelakang = p.getFloat("HEIGHT_R_" + m->motorIDString, 0);
}

// Set without notification, as the change handlers would otherwise start an eased move of their
// own. That is why the labels are written by hand here.
void GarageHeightManager::isiKontrol() {
    if (Slider* s = sliderDepan.get()) s->setValueWithoutNotify(currentValDepan);
    if (Slider* s = sliderBelakang.get()) s->setValueWithoutNotify(currentValBelakang);
    tulisLabel();
}

void GarageHeightManager::tulisLabel() {
    if (Text* t = textDepan.get()) t->setText("Depan: " + Label(currentValDepan));
    if (Text* t = textBelakang.get()) t->setText("Belakang: " + Label(currentValBelakang));
}

void GarageHeightManager::OpenMenu() {
    for (const auto& p : panelsToHide)
        if (GameObject* g = p.get()) g->setActive(false);
    if (GameObject* g = heightPanel.get()) g->setActive(true);
    muat();
    // Taken after loading and before any slider moves, so Back returns to the stored heights.
    originalValDepan = currentValDepan;
    originalValBelakang = currentValBelakang;
    isiKontrol();
    ApplyHeightToMotor(currentValDepan, currentValBelakang, true);
}

void GarageHeightManager::OnDepanChanged(float v) {
    currentValDepan = v;
    tulisLabel();
    ApplyHeightToMotor(currentValDepan, currentValBelakang, false);
}

void GarageHeightManager::OnBelakangChanged(float v) {
    currentValBelakang = v;
    tulisLabel();
    ApplyHeightToMotor(currentValDepan, currentValBelakang, false);
}

void GarageHeightManager::ApplyHeightToMotor(float depan, float belakang, bool langsung) {
    MotorHeightAdjuster* adj = adjuster();
    if (!adj) return;
    _targetDepan = depan;
    _targetBelakang = belakang;
    if (langsung || waktuHalus <= 0) {
        _animasi = false;
        _tampilDepan = _targetDepan;
        _tampilBelakang = _targetBelakang;
        _velDepan = _velBelakang = 0;
        KirimKeMotor();
        return;
    }
    // A new move starts from the bike's actual ratios. A new target during a move on the same bike
    // keeps the shown values and speeds, so dragging the slider does not jerk.
    if (!_animasi || _motorAnimasi.get() != motor()) {
        _tampilDepan = adj->_currentFrontRatio;
        _tampilBelakang = adj->_currentRearRatio;
        _velDepan = _velBelakang = 0;
    }
    _animasi = true;
    _motorAnimasi = motor();
}

void GarageHeightManager::update() {
    if (!_animasi) return;
    MotorModManager* m = motor();
    const bool garasi = motorDiPamer || garageManager || GarageManager::Instance;
    // A half-finished move is dropped when the bike changes, so it never reaches a different one.
    if (!garasi || !m || _motorAnimasi.get() != m) {
        _animasi = false;
        return;
    }
    // Unscaled time keeps the easing going while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    _tampilDepan = Mathf::smoothDamp(_tampilDepan, _targetDepan, _velDepan, waktuHalus, Mathf::Infinity, dt);
    _tampilBelakang = Mathf::smoothDamp(_tampilBelakang, _targetBelakang, _velBelakang, waktuHalus, Mathf::Infinity, dt);
    // Easing only creeps up on its target, so both ends snap once within 0.001: with a target of
    // 0.3, a shown 0.2995 becomes exactly 0.3.
    if (std::fabs(_tampilDepan - _targetDepan) < 0.001f && std::fabs(_tampilBelakang - _targetBelakang) < 0.001f) {
        _tampilDepan = _targetDepan;
        _tampilBelakang = _targetBelakang;
        _animasi = false;
        _velDepan = _velBelakang = 0;
        // Set here as well because KirimKeMotor may return early on equal values, and the final
        // settle at rest must still happen.
        _perluSettle = true;
    }
    KirimKeMotor();
}

void GarageHeightManager::KirimKeMotor() {
    MotorHeightAdjuster* adj = adjuster();
    if (!adj) return;
    if (_tampilDepan == adj->_currentFrontRatio && _tampilBelakang == adj->_currentRearRatio) return;
    adj->SetFrontHeight(_tampilDepan);
    adj->SetRearHeight(_tampilBelakang);
    _perluSettle = true;
}

// Runs after update has moved the bike. The argument is false during the easing and true once it
// has ended. The flag is cleared first, so no old request is left waiting while bodyIkutTurun is
// off.
void GarageHeightManager::lateUpdate() {
    if (!_perluSettle) return;
    _perluSettle = false;
    if (!bodyIkutTurun) return;
    if (settle) {
        settle(!_animasi);
        return;
    }
    GarageManager* g = garageManager ? garageManager.get() : GarageManager::Instance.get();
    if (g) g->SettleUlangCeper(!_animasi);
}

void GarageHeightManager::OnSaveButtonClicked() {
    MotorModManager* m = motor();
    if (!m) return;
    // An empty ID would make every such bike share the bare "HEIGHT_F_" and "HEIGHT_R_" keys. The
    // panel stays open in this case.
    if (m->motorIDString.empty()) {
        Log::error("[Height] ID motor kosong, simpan dibatalkan");
        return;
    }
    PreferenceStore& p = PreferenceStore::shared();
    // Stores the slider values, not the eased ones, so saving in the middle of a move still
    // records the chosen height.
    p.setFloat("HEIGHT_F_" + m->motorIDString, currentValDepan);
    p.setFloat("HEIGHT_R_" + m->motorIDString, currentValBelakang);
    ZupSimpanPrefs::Minta();
    Log::info("[Height] Tersimpan " + m->motorIDString + " depan=" + std::to_string(currentValDepan) +
              " belakang=" + std::to_string(currentValBelakang));
    if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialInstant();
    tutup();
}

void GarageHeightManager::tutup() {
    if (GameObject* g = heightPanel.get()) g->setActive(false);
    if (GameObject* k = panelKembali.get()) {
        k->setActive(true);
    } else {
        Log::warning("[Height] panelKembali belum diisi");
    }
}

// The easing back continues after the panel closes, because ChassisLobi puts this manager on the
// canvas object and not on the panel it hides.
void GarageHeightManager::OnBackButtonClicked() {
    ApplyHeightToMotor(originalValDepan, originalValBelakang, false);
    Log::info("[Height] Kembali tanpa simpan");
    tutup();
}

// Changes only the preview; the stored heights stay until Save, and Back still restores them.
void GarageHeightManager::OnResetButtonClicked() {
    currentValDepan = currentValBelakang = 0;
    isiKontrol();
    ApplyHeightToMotor(0, 0, false);
}

// A closed panel needs nothing, since OpenMenu loads afresh. An open one drops unsaved slider
// values and takes the new bike's stored heights as its Back point.
void GarageHeightManager::OnMotorChanged() {
    if (!heightPanel || !heightPanel->activeSelf()) return;
    muat();
    originalValDepan = currentValDepan;
    originalValBelakang = currentValBelakang;
    isiKontrol();
    ApplyHeightToMotor(currentValDepan, currentValBelakang, true);
}

}  // namespace zup::game
