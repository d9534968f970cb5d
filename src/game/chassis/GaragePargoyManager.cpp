/*
 * Keeps one working set of bounce values (strength, frequency, duration, style) and pushes it to
 * the bike's MotorPargoy whenever it changes. OpenMenu loads the set for the current bike and
 * copies it to the Awal fields, which Back restores; Save stores it under the bike's id. The
 * on/off switch is separate: a single preference shared by the bikes and read afresh through
 * ModeOn. Tests are driven by _tesPada, a deadline on the unscaled clock that update polls, with a
 * negative value meaning that none is waiting.
 */
#include "game/chassis/GaragePargoyManager.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MotorPargoy.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string satuDesimal(float v) { return NumberFormat::format(v, "0.0", Culture::invariant()); }

void klik() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
}

}  // namespace

// ---------------------------------------------------------------- building

void GaragePargoyManager::Bangun(Transform& kanvas) {
    // The callbacks hold a Ref and check it at each click, so a button that outlives this
    // component does nothing instead of calling into a dead object.
    Ref<GaragePargoyManager> self = this;
    auto aksi = [self](void (GaragePargoyManager::*f)()) {
        return [self, f] {
            if (auto* s = self.get()) (s->*f)();
        };
    };
    RectTransform* panel =
        chassisui::panel(kanvas, "PanelPargoy", ZupBahasa::T("PARGOY"), aksi(&GaragePargoyManager::OnResetButtonClicked),
                         aksi(&GaragePargoyManager::OnBackButtonClicked), aksi(&GaragePargoyManager::OnSaveButtonClicked));
    // Four sliders and a switch row need a taller panel than the other chassis panels.
    panel->setAnchorMin({0.02f, 0.06f});
    panel->setAnchorMax({0.4f, 0.82f});
    const Color kartu = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 0.9f});
    Button* saklar = ui::tombol(panel->transform(), "Btn_OnOff", {0.04f, 0.74f}, {0.6f, 0.84f}, "PARGOY: OFF", kartu,
                                aksi(&GaragePargoyManager::ToggleOnOff));
    // The label goes into a list because tulisLabel writes the switch state to each entry; more
    // labels can be added and stay in step.
    if (Transform* l = saklar->transform().find("Label")) labelOnOff.push_back(l->gameObject().getComponent<Text>());
    ui::tombol(panel->transform(), "Btn_Tes", {0.64f, 0.74f}, {0.96f, 0.84f}, ZupBahasa::T("TES"), kartu,
               aksi(&GaragePargoyManager::TesSekarang));
    chassisui::baris(panel->transform(), "Tinggi", 0.605f, 0.73f, MotorPargoy::AMP_MIN,
                     MotorPargoy::AMP_MAX, 0.5f, sliderTinggi, textTinggi);
    chassisui::baris(panel->transform(), "Kecepatan", 0.475f, 0.6f, MotorPargoy::FREQ_MIN,
                     MotorPargoy::FREQ_MAX, 0.1f, sliderCepat, textCepat);
    chassisui::baris(panel->transform(), "Lama", 0.345f, 0.47f, MotorPargoy::LAMA_MIN,
                     MotorPargoy::LAMA_MAX, 0.1f, sliderLama, textLama);
    // A slider from 0 to 1 in steps of 1 serves as a two-way choice; OnSliderChanged turns it into
    // _terus.
    chassisui::baris(panel->transform(), "Gaya", 0.215f, 0.34f, 0, 1, 1, sliderGaya, textGaya);
    pargoyPanel = &panel->gameObject();
}

void GaragePargoyManager::awake() { Instance = this; }

void GaragePargoyManager::onDestroy() {
    // Cleared only while it still points here, so the end of an old panel does not wipe out a
    // newer one that has registered since.
    if (Instance.get() == this) Instance = nullptr;
}

void GaragePargoyManager::start() {
    Ref<GaragePargoyManager> self = this;
    // The listener is added after the limits, so nothing that setting them does to the value can
    // count as an edit. One handler serves the four sliders, and an unset slider is skipped.
    auto pasang = [&](Slider* s, float lo, float hi, bool bulat) {
        if (!s) return;
        s->setMinValue(lo);
        s->setMaxValue(hi);
        s->setWholeNumbers(bulat);
        s->onValueChanged().addListener([self](float v) {
            if (auto* m = self.get()) m->OnSliderChanged(v);
        });
    };
    pasang(sliderTinggi.get(), MotorPargoy::AMP_MIN, MotorPargoy::AMP_MAX, false);
    pasang(sliderCepat.get(), MotorPargoy::FREQ_MIN, MotorPargoy::FREQ_MAX, false);
    pasang(sliderLama.get(), MotorPargoy::LAMA_MIN, MotorPargoy::LAMA_MAX, false);
    pasang(sliderGaya.get(), 0, 1, true);
    tulisLabel();
}

// ---------------------------------------------------------------- lookups

MotorModManager* GaragePargoyManager::motor() const { return chassisui::motorDiPamer(motorDiPamer, garageManager); }

MotorPargoy* GaragePargoyManager::pargoy() const {
    MotorModManager* m = motor();
    return m ? m->getComponent<MotorPargoy>() : nullptr;
}

GarageUIManager* GaragePargoyManager::menus() {
    // A ui assigned beforehand wins; otherwise the singleton is looked up again on each call until
    // it is found.
    if (!ui) ui = GarageUIManager::Instance.get();
    return ui.get();
}

// A missing key reads as off.
bool GaragePargoyManager::ModeOn() const { return PreferenceStore::shared().getInt(MotorPargoy::PREF_KEY, 0) == 1; }

// The player sees the translated text, while the log keeps the untranslated key.
void GaragePargoyManager::pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(ZupBahasa::T(teks));
    Log::info("[Pargoy] " + teks);
}

// ---------------------------------------------------------------- labels

std::string GaragePargoyManager::LabelTinggi(float amp) {
    // Maps an amplitude of 2 to 10 onto 0 to 100 percent and clamps outside it. The starting value
    // 6 gives (6 - 2) * 0.125 = 0.5, shown as 50%.
    const float n = Mathf::roundHalfEven(std::clamp((amp - 2) * 0.125f, 0.0f, 1.0f) * 100);
    return "Tinggi: " + std::to_string(static_cast<int>(n)) + "%";
}
std::string GaragePargoyManager::LabelCepat(float freq) { return "Kecepatan: " + satuDesimal(freq) + "x / dtk"; }
std::string GaragePargoyManager::LabelLama(float lama) { return "Lama: " + satuDesimal(lama) + " dtk"; }
std::string GaragePargoyManager::LabelGaya(bool terus) { return std::string("Gaya: ") + (terus ? "Terus digas" : "Sekali gas"); }

void GaragePargoyManager::tulisLabel() {
    for (const auto& t : labelOnOff)
        if (Text* x = t.get()) x->setText(ModeOn() ? "PARGOY: ON" : "PARGOY: OFF");
    if (Text* t = textTinggi.get()) t->setText(LabelTinggi(_amp));
    if (Text* t = textCepat.get()) t->setText(LabelCepat(_freq));
    if (Text* t = textLama.get()) t->setText(LabelLama(_lama));
    if (Text* t = textGaya.get()) t->setText(LabelGaya(_terus));
}

// ---------------------------------------------------------------- opening and filling

void GaragePargoyManager::OpenMenu() {
    GarageUIManager* m = menus();
    if (m && !MotorPargoy::Premium3Owned()) {
        Log::info("[Pargoy] panel butuh premium 3");
        return;
    }
    MotorModManager* bike = motor();
    if (!bike || !pargoyPanel) return;
    // The refusals come before any panel is hidden, so a refused opening leaves the screen as it
    // was.
    if (!MotorPargoy::BolehDi(&bike->gameObject())) {
        pesan("Mode Pargoy khusus motor matic");
        return;
    }
    const MotorPargoy::Setelan s = MotorPargoy::BacaSetelan(bike->motorIDString);
    // Working value and original are set together, which makes Back right even if no slider is
    // touched.
    _amp = _ampAwal = s.amp;
    _freq = _freqAwal = s.freq;
    _lama = _lamaAwal = s.lama;
    _terus = _terusAwal = s.terus;
    for (const auto& p : panelsToHide)
        if (GameObject* g = p.get()) g->setActive(false);
    pargoyPanel->setActive(true);
    // Opening applies the values but does not start a test.
    UpdateUI(false);
}

void GaragePargoyManager::UpdateUI(bool tes) {
    // While this is set OnSliderChanged returns at once. A callback halfway through the fill would
    // read the sliders not yet filled and overwrite the new values with their old positions.
    _mengisi = true;
    if (Slider* s = sliderTinggi.get()) s->setValueWithoutNotify(_amp);
    if (Slider* s = sliderCepat.get()) s->setValueWithoutNotify(_freq);
    if (Slider* s = sliderLama.get()) s->setValueWithoutNotify(_lama);
    if (Slider* s = sliderGaya.get()) s->setValueWithoutNotify(_terus ? 1.0f : 0.0f);
    _mengisi = false;
    tulisLabel();
    terapkan();
    // The short delay leaves the start to update. Unscaled time keeps the deadline running when
    // the game's time scale is zero.
    if (tes && ModeOn()) _tesPada = Time::unscaledTime() + 0.1f;
}

void GaragePargoyManager::terapkan() {
    if (MotorPargoy* p = pargoy()) p->SetSetelan(_amp, _freq, _lama, _terus);
}

// The argument is ignored: the four sliders are read again, so one handler fits them all. A value
// whose slider is unset stays as it is.
void GaragePargoyManager::OnSliderChanged(float) {
    if (_mengisi) return;
    if (Slider* s = sliderTinggi.get()) _amp = s->value();
    if (Slider* s = sliderCepat.get()) _freq = s->value();
    if (Slider* s = sliderLama.get()) _lama = s->value();
    if (Slider* s = sliderGaya.get()) _terus = s->value() > 0.5f;
    tulisLabel();
    terapkan();
    // Each movement pushes the deadline back, so a drag gives one test after it rests. With the
    // 0.45 s pause, moves at 10.0 and 10.3 lead to a test at 10.75, not at 10.45.
    if (ModeOn()) _tesPada = Time::unscaledTime() + jedaTesOtomatis;
}

// ---------------------------------------------------------------- test

void GaragePargoyManager::update() {
    if (_tesPada < 0 || Time::unscaledTime() < _tesPada) return;
    // Cleared before the run, so one deadline gives one test and not one per frame.
    _tesPada = -1;
    jalankanTes();
}

void GaragePargoyManager::jalankanTes() {
    MotorPargoy* p = pargoy();
    // The mode is checked again because it may have changed between scheduling and running.
    if (!p || !ModeOn()) return;
    if (!p->Berlaku()) {
        pesan("Mode Pargoy khusus motor matic");
        return;
    }
    p->SetSetelan(_amp, _freq, _lama, _terus);
    p->TesLobi(tesDetik);
    Log::info("[Pargoy] tes " + std::to_string(static_cast<int>(tesDetik)) + " dtk");
}

void GaragePargoyManager::ToggleOnOff() {
    klik();
    GarageUIManager* m = menus();
    if (m && !MotorPargoy::Premium3Owned()) return;
    const bool nyala = !ModeOn();
    // Stored before the labels are refreshed, since tulisLabel and the garage menu's label come
    // after it and tulisLabel reads the state back through ModeOn.
    PreferenceStore::shared().setInt(MotorPargoy::PREF_KEY, nyala ? 1 : 0);
    ZupSimpanPrefs::Minta();
    tulisLabel();
    if (m) m->RefreshMountingPargoyLabel();
    Log::info(std::string("[Pargoy] ") + (nyala ? "PARGOY: ON" : "PARGOY: OFF"));
    // Switching on tests at once without a deadline; switching off drops one that is still
    // waiting.
    if (nyala) jalankanTes();
    else _tesPada = -1;
}

void GaragePargoyManager::TesSekarang() {
    klik();
    if (ModeOn()) jalankanTes();
    else pesan("Nyalain Mode Pargoy dulu");
}

// ---------------------------------------------------------------- closing

void GaragePargoyManager::OnSaveButtonClicked() {
    klik();
    MotorModManager* bike = motor();
    // Without a bike or an id there is no key to store under, so the panel just closes.
    if (!bike || bike->motorIDString.empty()) return tutup();
    const std::string& id = bike->motorIDString;
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat(MotorPargoy::KEY_AMP + id, _amp);
    p.setFloat(MotorPargoy::KEY_FREQ + id, _freq);
    p.setFloat(MotorPargoy::KEY_LAMA + id, _lama);
    // The style is stored as a float of 1 or 0, the same form the slider uses.
    p.setFloat(MotorPargoy::KEY_GAYA + id, _terus ? 1.0f : 0.0f);
    ZupSimpanPrefs::Minta();
    if (const auto& cloud = MotorHeightNet::kait().saveToCloud) cloud();
    Log::info("[Pargoy SAVE] " + id + " amp=" + satuDesimal(_amp) + " freq=" + satuDesimal(_freq) +
              " lama=" + satuDesimal(_lama) + " gaya=" + (_terus ? "1" : "0"));
    terapkan();
    tutup();
}

void GaragePargoyManager::tutup() {
    // Drops a waiting test, which update would otherwise still start after the panel has gone.
    _tesPada = -1;
    if (GameObject* g = pargoyPanel.get()) g->setActive(false);
    if (GameObject* k = panelKembali.get()) k->setActive(true);
}

// Puts the loaded values back on the bike and leaves the sliders as they are; the next OpenMenu
// fills them. The on/off switch is not undone, as ToggleOnOff has already stored it.
void GaragePargoyManager::OnBackButtonClicked() {
    klik();
    _amp = _ampAwal;
    _freq = _freqAwal;
    _lama = _lamaAwal;
    _terus = _terusAwal;
    terapkan();
    tutup();
}

// Changes the working set only: the Awal copies and the stored values remain, so Back still undoes
// a reset. Passing true schedules a test if the mode is on.
void GaragePargoyManager::OnResetButtonClicked() {
    klik();
    _amp = MotorPargoy::AMP_BAWAAN;
    _freq = MotorPargoy::FREQ_BAWAAN;
    _lama = MotorPargoy::LAMA_BAWAAN;
    _terus = false;
    UpdateUI(true);
}

}  // namespace zup::game
