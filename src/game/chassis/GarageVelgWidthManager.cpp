/*
 * Edits the tyre and rim scales, the tyre thickness and the rim orientation of the bike on show.
 * Scales live in the val fields: they are loaded from preferences, copied to the orig fields,
 * shown on the sliders and sent to the bike's VelgWidthAdjuster by ApplyToMotor after each change.
 * With modeAturVelg set, the rim fields hold tyre scale times rim scale, so loading, applying,
 * saving and cancelling each take a separate path. Orientation runs beside this as a preview that
 * SelesaiOri either stores or drops. OpenMenu must load before it takes the copies, and start must
 * have bound the sliders before they have any effect.
 */
#include "game/chassis/GarageVelgWidthManager.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "game/economy/AdsManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using VWA = VelgWidthAdjuster;

// Sets the slider silently, so filling the panel does not run the handlers and apply half-loaded
// values. An unset slider is skipped: Bangun creates only some of those the fields allow for.
void isiSlider(const Ref<Slider>& s, float v) {
    if (Slider* sl = s.get()) sl->setValueWithoutNotify(v);
}

// An unset label is skipped, like an unset slider; pola is the text put before the percentage.
void tulis(const Ref<Text>& t, const char* pola, float v) {
    if (Text* x = t.get()) x->setText(pola + std::to_string(GarageVelgWidthManager::Persen(v)) + "%");
}

// At most three decimals, with trailing zeros dropped: 1 gives "1" and 0.635 gives "0.635".
std::string angka(float v) { return NumberFormat::format(v, "0.###", Culture::invariant()); }

}  // namespace

// Ties go to the even number once the product is rounded to a float: 63.5 gives 64, while 0.625 is
// 62.5 and gives 62.
int GarageVelgWidthManager::Persen(float v) {
    const float kali = v * 100.0f;  // single precision: 0.635 becomes 63.5
    return static_cast<int>(Mathf::roundHalfEven(kali));
}

// Gives the id of the part in the slot only while an object is really mounted there. An empty
// result therefore means no rim, and SelesaiOri stores no orientation for it.
std::string GarageVelgWidthManager::VelgTerpasang(const MotorModManager* mm, MotorPartType tipe) {
    if (!mm) return {};
    const ModSlot* s = mm->SlotDari(tipe);
    return s && s->currentObject ? s->currentPartID : std::string{};
}

void GarageVelgWidthManager::Bangun(Transform& kanvas) {
    RectTransform* panel = chassisui::panel(kanvas, "PanelVelg", "VELG", this);
    // Two columns of five rows: taller than the one-column panels, clear of the bike in the middle.
    panel->setAnchorMin({0.01f, 0.08f});
    panel->setAnchorMax({0.41f, 0.94f});
    // The buttons are found by the names they carry under the panel; a missing button or label is
    // passed over.
    for (const char* nama : {"Btn_Reset", "Btn_Kembali", "Btn_Simpan"}) {
        Transform* b = panel->transform().find(nama);
        Transform* l = b ? b->find("Label") : nullptr;
        if (Text* t = l ? l->gameObject().getComponent<Text>() : nullptr) {
            t->setAutoSize(true);
            t->setFontSizeMin(18);
            t->setFontSizeMax(40);
        }
    }
    // Holds pointers to the Ref members themselves, so the loop below can write the new sliders
    // and labels straight into them for either wheel.
    struct Kolom {
        const char* nama;
        Ref<Slider>*lebar, *besar, *tebal, *balik, *putar;
        Ref<Text>*tLebar, *tBesar, *tTebal, *tBalik, *tPutar;
    };
    // Width, size, thickness, flip and turn are built here for each wheel. The tyre scale sliders
    // and the rims' Z sliders are not, which is why the code that uses them accepts unset
    // references.
    const Kolom kolom[] = {
        {"Depan", &sliderVelgDepanSamping, &sliderVelgDepanTinggiAtas, &sliderBanTebalDepan, &sliderBalikDepan,
         &sliderPutarDepan, &textVelgDepanSamping, &textVelgDepanTinggiAtas, &textBanTebalDepan, &textBalikDepan,
         &textPutarDepan},
        {"Belakang", &sliderVelgBelakangSamping, &sliderVelgBelakangTinggiAtas, &sliderBanTebalBelakang,
         &sliderBalikBelakang, &sliderPutarBelakang, &textVelgBelakangSamping, &textVelgBelakangTinggiAtas,
         &textBanTebalBelakang, &textBalikBelakang, &textPutarBelakang},
    };
    for (int i = 0; i < 2; ++i) {
        const Kolom& k = kolom[i];
        // Column 0 covers the left half of the panel (0 to 0.5) and column 1 the right half (0.5
        // to 1).
        RectTransform* c = ui::kotak(panel->transform(), k.nama, {i * 0.5f, 0.21f}, {i * 0.5f + 0.5f, 0.86f});
        const float tinggi = 1.0f / 5;
        struct Baris {
            const char* nama;
            float min, max, langkah;
            Ref<Slider>* s;
            Ref<Text>* t;
        };
        // These limits are set again in start, so a changed range belongs in both places.
        const Baris baris[] = {{"Lebar", 0.5f, 2, 0.05f, k.lebar, k.tLebar},
                               {"Besar", 0.5f, 2, 0.05f, k.besar, k.tBesar},
                               {"Tebal", VWA::BAN_TEBAL_MIN, VWA::BAN_TEBAL_MAX, 0.1f, k.tebal, k.tTebal},
                               {"Balik", 0, 1, 1, k.balik, k.tBalik},
                               {"Putar", 0, 360, 15, k.putar, k.tPutar}};
        for (int r = 0; r < 5; ++r) {
            const Baris& b = baris[r];
            // Rows are laid from the top down: row 0 takes 0.8 to 1, row 1 takes 0.6 to 0.8.
            const float atas = 1 - r * tinggi;
            const auto row = chassisui::baris(c->transform(), b.nama, atas - tinggi, atas, b.min, b.max, b.langkah);
            if (row.label) {
                row.label->setAutoSize(true);
                row.label->setFontSizeMin(14);
                row.label->setFontSizeMax(30);
            }
            *b.s = row.slider;
            *b.t = row.label;
        }
    }
    velgWidthPanel = &panel->gameObject();
}

void GarageVelgWidthManager::start() {
    Instance = this;
    // A second call would add each listener again and run the handlers twice per movement.
    if (_siap) return;
    _siap = true;
    Ref<GarageVelgWidthManager> self = this;
    using Handler = void (GarageVelgWidthManager::*)(float);
    struct Ikat {
        Ref<Slider>* s;
        float min, max;
        Handler h;
    };
    // One row per scale or thickness slider, with its range and handler. A new slider needs a row
    // here, or moving it changes nothing.
    const Ikat ikat[] = {
        {&sliderDepanSamping, 0.5f, 2, &GarageVelgWidthManager::OnDepanXChanged},
        {&sliderDepanTinggiAtas, 0.5f, 2, &GarageVelgWidthManager::OnDepanYChanged},
        {&sliderDepanTinggiSamping, 0.5f, 2, &GarageVelgWidthManager::OnDepanZChanged},
        {&sliderBelakangSamping, 0.5f, 2, &GarageVelgWidthManager::OnBelakangXChanged},
        {&sliderBelakangTinggiAtas, 0.5f, 2, &GarageVelgWidthManager::OnBelakangYChanged},
        {&sliderBelakangTinggiSamping, 0.5f, 2, &GarageVelgWidthManager::OnBelakangZChanged},
        {&sliderVelgDepanSamping, 0.5f, 2, &GarageVelgWidthManager::OnVelgDepanXChanged},
        {&sliderVelgDepanTinggiAtas, 0.5f, 2, &GarageVelgWidthManager::OnVelgDepanYChanged},
        {&sliderVelgDepanTinggiSamping, 0.5f, 2, &GarageVelgWidthManager::OnVelgDepanZChanged},
        {&sliderVelgBelakangSamping, 0.5f, 2, &GarageVelgWidthManager::OnVelgBelakangXChanged},
        {&sliderVelgBelakangTinggiAtas, 0.5f, 2, &GarageVelgWidthManager::OnVelgBelakangYChanged},
        {&sliderVelgBelakangTinggiSamping, 0.5f, 2, &GarageVelgWidthManager::OnVelgBelakangZChanged},
        {&sliderBanTebalDepan, VWA::BAN_TEBAL_MIN, VWA::BAN_TEBAL_MAX, &GarageVelgWidthManager::OnBanTebalDepanChanged},
        {&sliderBanTebalBelakang, VWA::BAN_TEBAL_MIN, VWA::BAN_TEBAL_MAX,
         &GarageVelgWidthManager::OnBanTebalBelakangChanged},
    };
    for (const Ikat& k : ikat) {
        Slider* s = k.s->get();
        if (!s) continue;
        s->setMinValue(k.min);
        s->setMaxValue(k.max);
        // Copied out of the table because the listener outlives this function and its local array.
        const Handler h = k.h;
        s->onValueChanged().addListener([self, h](float v) {
            if (auto* m = self.get()) (m->*h)(v);
        });
    }
    struct Ori {
        Ref<Slider>* s;
        float max;
        bool depan, balik;
    };
    // Flip and turn share one listener; the two flags tell it which wheel and which property it
    // serves.
    const Ori ori[] = {{&sliderBalikDepan, 1, true, true},
                       {&sliderBalikBelakang, 1, false, true},
                       {&sliderPutarDepan, 360, true, false},
                       {&sliderPutarBelakang, 360, false, false}};
    for (const Ori& o : ori) {
        Slider* s = o.s->get();
        if (!s) continue;
        s->setMinValue(0);
        s->setMaxValue(o.max);
        // Whole numbers leave the flip slider with just 0 and 1, and keep the turn at full
        // degrees.
        s->setWholeNumbers(true);
        const bool depan = o.depan, balik = o.balik;
        s->onValueChanged().addListener([self, depan, balik](float v) {
            auto* m = self.get();
            if (!m) return;
            if (balik) m->OnBalikChanged(depan, v);
            else m->OnPutarChanged(depan, v);
        });
    }
}

void GarageVelgWidthManager::onDestroy() {
    // A newer panel that has taken the Instance is left registered.
    if (Instance.get() == this) Instance = nullptr;
    // The preview is held outside this object, so it would stay in force after the panel is gone.
    if (_oriPratinjau) VelgOrientasi::HapusPratinjau();
}

// A set motorDiPamer has the last word, even when it returns null. Otherwise the assigned garage
// manager is asked, and the singleton if none is assigned.
MotorModManager* GarageVelgWidthManager::MotorOri() const {
    if (motorDiPamer) return motorDiPamer();
    GarageManager* g = garageManager ? garageManager.get() : GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

bool GarageVelgWidthManager::Terbuka() const { return velgWidthPanel && velgWidthPanel->activeSelf(); }

// ---------------------------------------------------------------- values

void GarageVelgWidthManager::LoadDataToMemory() {
    MotorModManager* mm = MotorOri();
    if (!mm) return;
    const std::string& id = mm->motorIDString;
    const PreferenceStore& p = PreferenceStore::shared();
    // A scale never stored reads as 1, the unchanged size, and stored ones are clamped before they
    // reach the sliders.
    auto s = [&](const std::string& k) { return VWA::JepitSkala(p.getFloat(k, 1)); };
    valDepanX = s(VWA::KunciBan(true, 'X', id));
    valDepanY = s(VWA::KunciBan(true, 'Y', id));
    valDepanZ = s(VWA::KunciBan(true, 'Z', id));
    valBelakangX = s(VWA::KunciBan(false, 'X', id));
    valBelakangY = s(VWA::KunciBan(false, 'Y', id));
    valBelakangZ = s(VWA::KunciBan(false, 'Z', id));
    valVelgDepanX = s(VWA::KunciVelg(true, 'X', id));
    valVelgDepanY = s(VWA::KunciVelg(true, 'Y', id));
    valVelgDepanZ = s(VWA::KunciVelg(true, 'Z', id));
    valVelgBelakangX = s(VWA::KunciVelg(false, 'X', id));
    valVelgBelakangY = s(VWA::KunciVelg(false, 'Y', id));
    valVelgBelakangZ = s(VWA::KunciVelg(false, 'Z', id));
    // Thickness has its own limits, so it is clamped apart from the scales.
    valBanTebalF = VWA::JepitTebal(p.getFloat(VWA::KunciTebal(true, id), 1));
    valBanTebalR = VWA::JepitTebal(p.getFloat(VWA::KunciTebal(false, id), 1));
    if (!modeAturVelg) return;
    // Rim mode: one size per rim carrying the tyre's ratio; the stored Z values take no part.
    auto lipat = [](float a, float b) { return std::clamp(a * b, VWA::SKALA_MIN, VWA::SKALA_MAX); };
    // Folds tyre and rim into one size: a stored tyre scale of 1.2 and rim scale of 1.5 become
    // 1.8, cut to the scale limits if the product passes them. Y also fills Z, which keeps the
    // wheel round.
    valVelgDepanX = lipat(valDepanX, valVelgDepanX);
    valVelgDepanY = valVelgDepanZ = lipat(valDepanY, valVelgDepanY);
    valVelgBelakangX = lipat(valBelakangX, valVelgBelakangX);
    valVelgBelakangY = valVelgBelakangZ = lipat(valBelakangY, valVelgBelakangY);
    // The tyre scales are now part of the rim values. Left as they were, they would be saved
    // beside them and multiplied in again at the next load. This has to follow the products above.
    valDepanX = valDepanY = valDepanZ = valBelakangX = valBelakangY = valBelakangZ = 1;
}

// Turns rim-mode values into the stored form for a bike without the line-up: the sizes move to the
// tyre fields and the rim fields become 1. Loading multiplies the two again, so 1.8 comes back as
// 1.8 * 1. The copies must come before the rim fields are reset.
void GarageVelgWidthManager::KeKunciSimpan() {
    valDepanX = valVelgDepanX;
    valDepanY = valVelgDepanY;
    valDepanZ = valVelgDepanZ;
    valBelakangX = valVelgBelakangX;
    valBelakangY = valVelgBelakangY;
    valBelakangZ = valVelgBelakangZ;
    valVelgDepanX = valVelgDepanY = valVelgDepanZ = valVelgBelakangX = valVelgBelakangY = valVelgBelakangZ = 1;
}

// Sends the complete set each time, so a single moved slider needs no path of its own. Without a
// bike or an adjuster the edit just stays in the fields.
void GarageVelgWidthManager::ApplyToMotor() {
    MotorModManager* mm = MotorOri();
    VWA* a = mm ? mm->getComponent<VWA>() : nullptr;
    if (!a) return;
    // The arrays are ordered front X, Y, Z, then rear X, Y, Z; the setter calls below rely on
    // these positions.
    const float velg[6] = {valVelgDepanX, valVelgDepanY, valVelgDepanZ, valVelgBelakangX, valVelgBelakangY,
                           valVelgBelakangZ};
    const float ban[6] = {valDepanX, valDepanY, valDepanZ, valBelakangX, valBelakangY, valBelakangZ};
    const float satu[6] = {1, 1, 1, 1, 1, 1};
    // Outside rim mode the tyre and rim values go to the bike as they are.
    const float* keBan = ban;
    const float* keVelg = velg;
    if (modeAturVelg) {
        // Without the line-up the tyre scales with its rim; with it the tyre is fitted to the rim.
        const bool rapi = mm->rodaRapi;
        // One side gets the sizes and the other plain ones, so the size is not applied twice. A
        // rim size of 1.3 goes out as tyre 1 and rim 1.3 with the line-up, and as tyre 1.3 and rim
        // 1 without it, the same split that saving uses.
        keBan = rapi ? satu : velg;
        keVelg = rapi ? velg : satu;
    }
    a->SetFrontX(keBan[0]), a->SetFrontY(keBan[1]), a->SetFrontZ(keBan[2]);
    a->SetRearX(keBan[3]), a->SetRearY(keBan[4]), a->SetRearZ(keBan[5]);
    a->SetVelgFrontX(keVelg[0]), a->SetVelgFrontY(keVelg[1]), a->SetVelgFrontZ(keVelg[2]);
    a->SetVelgRearX(keVelg[3]), a->SetVelgRearY(keVelg[4]), a->SetVelgRearZ(keVelg[5]);
    // Outside rim mode the bike's thickness is left alone, although the fields were loaded and are
    // saved again.
    if (modeAturVelg) {
        a->SetBanTebalDepan(valBanTebalF);
        a->SetBanTebalBelakang(valBanTebalR);
    }
}

// Puts the stored numbers on the bike directly from the preferences, past the val fields and
// without the folding or clamping of LoadDataToMemory. Since edits are not stored before Save,
// this is the state from before the panel opened.
void GarageVelgWidthManager::TerapkanTersimpan() {
    MotorModManager* mm = MotorOri();
    VWA* a = mm ? mm->getComponent<VWA>() : nullptr;
    if (!a) return;
    const std::string& id = mm->motorIDString;
    const PreferenceStore& p = PreferenceStore::shared();
    auto g = [&](const std::string& k) { return p.getFloat(k, 1); };
    a->SetFrontX(g(VWA::KunciBan(true, 'X', id))), a->SetFrontY(g(VWA::KunciBan(true, 'Y', id)));
    a->SetFrontZ(g(VWA::KunciBan(true, 'Z', id))), a->SetRearX(g(VWA::KunciBan(false, 'X', id)));
    a->SetRearY(g(VWA::KunciBan(false, 'Y', id))), a->SetRearZ(g(VWA::KunciBan(false, 'Z', id)));
    a->SetVelgFrontX(g(VWA::KunciVelg(true, 'X', id))), a->SetVelgFrontY(g(VWA::KunciVelg(true, 'Y', id)));
    a->SetVelgFrontZ(g(VWA::KunciVelg(true, 'Z', id))), a->SetVelgRearX(g(VWA::KunciVelg(false, 'X', id)));
    a->SetVelgRearY(g(VWA::KunciVelg(false, 'Y', id))), a->SetVelgRearZ(g(VWA::KunciVelg(false, 'Z', id)));
    a->SetBanTebalDepan(g(VWA::KunciTebal(true, id)));
    a->SetBanTebalBelakang(g(VWA::KunciTebal(false, id)));
}

// Call it after loading, so the copies have the same form as the working values, folded in rim
// mode. Orientation is not part of it; cancelling that relies on dropping the preview.
void GarageVelgWidthManager::salinAsal() {
    origDepanX = valDepanX, origDepanY = valDepanY, origDepanZ = valDepanZ;
    origBelakangX = valBelakangX, origBelakangY = valBelakangY, origBelakangZ = valBelakangZ;
    origVelgDepanX = valVelgDepanX, origVelgDepanY = valVelgDepanY, origVelgDepanZ = valVelgDepanZ;
    origVelgBelakangX = valVelgBelakangX, origVelgBelakangY = valVelgBelakangY, origVelgBelakangZ = valVelgBelakangZ;
    origBanTebalF = valBanTebalF, origBanTebalR = valBanTebalR;
}

// Changes the fields only; the caller still has to bring the bike in line.
void GarageVelgWidthManager::kembalikanAsal() {
    valDepanX = origDepanX, valDepanY = origDepanY, valDepanZ = origDepanZ;
    valBelakangX = origBelakangX, valBelakangY = origBelakangY, valBelakangZ = origBelakangZ;
    valVelgDepanX = origVelgDepanX, valVelgDepanY = origVelgDepanY, valVelgDepanZ = origVelgDepanZ;
    valVelgBelakangX = origVelgBelakangX, valVelgBelakangY = origVelgBelakangY, valVelgBelakangZ = origVelgBelakangZ;
    valBanTebalF = origBanTebalF, valBanTebalR = origBanTebalR;
}

// ---------------------------------------------------------------- controls

void GarageVelgWidthManager::isiKontrol() {
    isiSlider(sliderDepanSamping, valDepanX);
    isiSlider(sliderDepanTinggiAtas, valDepanY);
    isiSlider(sliderDepanTinggiSamping, valDepanZ);
    isiSlider(sliderBelakangSamping, valBelakangX);
    isiSlider(sliderBelakangTinggiAtas, valBelakangY);
    isiSlider(sliderBelakangTinggiSamping, valBelakangZ);
    isiSlider(sliderVelgDepanSamping, valVelgDepanX);
    isiSlider(sliderVelgDepanTinggiAtas, valVelgDepanY);
    isiSlider(sliderVelgDepanTinggiSamping, valVelgDepanZ);
    isiSlider(sliderVelgBelakangSamping, valVelgBelakangX);
    isiSlider(sliderVelgBelakangTinggiAtas, valVelgBelakangY);
    isiSlider(sliderVelgBelakangTinggiSamping, valVelgBelakangZ);
    isiSlider(sliderBanTebalDepan, valBanTebalF);
    isiSlider(sliderBanTebalBelakang, valBanTebalR);
    tulisLabel();
}

void GarageVelgWidthManager::tulisLabel() {
    // In rim mode X is named as width and both Y and Z as size, because Y and Z then carry one
    // number.
    const bool v = modeAturVelg;
    tulis(textDepanSamping, "Depan Samping: ", valDepanX);
    tulis(textDepanTinggiAtas, "Depan Tinggi: ", valDepanY);
    tulis(textDepanTinggiSamping, "Depan T.Samping: ", valDepanZ);
    tulis(textBelakangSamping, "Belakang Samping: ", valBelakangX);
    tulis(textBelakangTinggiAtas, "Belakang Tinggi: ", valBelakangY);
    tulis(textBelakangTinggiSamping, "Belakang T.Samping: ", valBelakangZ);
    tulis(textBanTebalDepan, "Ban Depan Tebal: ", valBanTebalF);
    tulis(textBanTebalBelakang, "Ban Belakang Tebal: ", valBanTebalR);
    tulis(textVelgDepanSamping, v ? "Velg Depan Lebar: " : "Velg Depan Samping: ", valVelgDepanX);
    tulis(textVelgDepanTinggiAtas, v ? "Velg Depan Besar: " : "Velg Depan Tinggi: ", valVelgDepanY);
    tulis(textVelgDepanTinggiSamping, v ? "Velg Depan Besar: " : "Velg Depan T.Samping: ", valVelgDepanZ);
    tulis(textVelgBelakangSamping, v ? "Velg Belakang Lebar: " : "Velg Belakang Samping: ", valVelgBelakangX);
    tulis(textVelgBelakangTinggiAtas, v ? "Velg Belakang Besar: " : "Velg Belakang Tinggi: ", valVelgBelakangY);
    tulis(textVelgBelakangTinggiSamping, v ? "Velg Belakang Besar: " : "Velg Belakang T.Samping: ",
          valVelgBelakangZ);
}

// Fills the controls without starting a preview, so merely opening the panel leaves the wheels
// alone.
void GarageVelgWidthManager::isiOri() {
    isiSlider(sliderBalikDepan, _oriF.balik ? 1.0f : 0.0f);
    isiSlider(sliderBalikBelakang, _oriR.balik ? 1.0f : 0.0f);
    isiSlider(sliderPutarDepan, _oriF.putar);
    isiSlider(sliderPutarBelakang, _oriR.putar);
    tulisLabelOri();
}

void GarageVelgWidthManager::tulisLabelOri() {
    auto balik = [](const Ref<Text>& t, bool b) {
        if (Text* x = t.get()) x->setText(ZupBahasa::T(b ? "Dibalik" : "Normal"));
    };
    auto putar = [](const Ref<Text>& t, float p) {
        // The value is rounded to a full degree for display; _oriF and _oriR keep what the slider
        // gave.
        if (Text* x = t.get()) x->setText(std::to_string(static_cast<int>(Mathf::roundHalfEven(p))) + "°");
    };
    balik(textBalikDepan, _oriF.balik);
    balik(textBalikBelakang, _oriR.balik);
    putar(textPutarDepan, _oriF.putar);
    putar(textPutarBelakang, _oriR.putar);
}

// ---------------------------------------------------------------- orientation

void GarageVelgWidthManager::MuatOri() {
    MotorModManager* mm = MotorOri();
    // Set to the defaults first, so that without a bike the controls do not show the previous
    // one's orientation.
    _oriF = _oriR = VelgOrientasi::Isi{};
    if (mm) {
        // Orientation is looked up by bike, wheel and mounted rim, so another rim on the same bike
        // has its own entry.
        _oriF = VelgOrientasi::BacaTersimpan(mm->motorIDString, true, VelgTerpasang(mm, MotorPartType::VelgDepan));
        _oriR = VelgOrientasi::BacaTersimpan(mm->motorIDString, false, VelgTerpasang(mm, MotorPartType::VelgBelakang));
    }
    isiOri();
}

void GarageVelgWidthManager::PratinjauOri() {
    tulisLabelOri();
    MotorModManager* mm = MotorOri();
    if (!mm) return;
    // The preview has to be in place before RapikanRoda runs, or the wheels would be arranged with
    // the previous orientation. Nothing is stored here.
    VelgOrientasi::SetPratinjau(&mm->transform(), _oriF, _oriR);
    // Records that there is something to drop later, for cancelling, a change of bike and the end
    // of this component.
    _oriPratinjau = true;
    mm->RapikanRoda();
}

// Ends the orientation edit, either storing it or giving it up. Both ways remove the preview and
// then arrange the wheels again, in that order, so that the arrangement no longer uses the
// preview.
void GarageVelgWidthManager::SelesaiOri(bool simpan) {
    MotorModManager* mm = MotorOri();
    if (simpan && mm) {
        const std::string depan = VelgTerpasang(mm, MotorPartType::VelgDepan);
        const std::string belakang = VelgTerpasang(mm, MotorPartType::VelgBelakang);
        // A wheel without a mounted rim has no part id to store under and is skipped.
        if (!depan.empty()) VelgOrientasi::Simpan(mm->motorIDString, true, depan, _oriF);
        if (!belakang.empty()) VelgOrientasi::Simpan(mm->motorIDString, false, belakang, _oriR);
    }
    // Cancelling when nothing was previewed has nothing to undo, so the wheels are not arranged
    // again.
    if (!simpan && !_oriPratinjau) return;
    _oriPratinjau = false;
    VelgOrientasi::HapusPratinjau();
    if (mm) mm->RapikanRoda();
}

void GarageVelgWidthManager::OnBalikChanged(bool depan, float v) {
    (depan ? _oriF : _oriR).balik = v > 0.5f;
    PratinjauOri();
}

void GarageVelgWidthManager::OnPutarChanged(bool depan, float v) {
    (depan ? _oriF : _oriR).putar = v;
    PratinjauOri();
}

// ---------------------------------------------------------------- sliders

void GarageVelgWidthManager::ubah(float& nilai, float v) {
    // The reference points at one of the val fields, so it must be written before the labels and
    // the bike are refreshed from those fields.
    nilai = v;
    tulisLabel();
    ApplyToMotor();
}

void GarageVelgWidthManager::OnDepanXChanged(float v) { ubah(valDepanX, v); }
void GarageVelgWidthManager::OnDepanYChanged(float v) { ubah(valDepanY, v); }
void GarageVelgWidthManager::OnDepanZChanged(float v) { ubah(valDepanZ, v); }
void GarageVelgWidthManager::OnBelakangXChanged(float v) { ubah(valBelakangX, v); }
void GarageVelgWidthManager::OnBelakangYChanged(float v) { ubah(valBelakangY, v); }
void GarageVelgWidthManager::OnBelakangZChanged(float v) { ubah(valBelakangZ, v); }
void GarageVelgWidthManager::OnVelgDepanXChanged(float v) { ubah(valVelgDepanX, v); }
void GarageVelgWidthManager::OnVelgDepanYChanged(float v) {
    // Z follows Y and is set first, because ubah applies at once: going from 1 to 1.2 the other
    // way round would send the wheel out as Y 1.2 with Z still 1.
    if (modeAturVelg) valVelgDepanZ = v;
    ubah(valVelgDepanY, v);
}
void GarageVelgWidthManager::OnVelgDepanZChanged(float v) { ubah(valVelgDepanZ, v); }
void GarageVelgWidthManager::OnVelgBelakangXChanged(float v) { ubah(valVelgBelakangX, v); }
void GarageVelgWidthManager::OnVelgBelakangYChanged(float v) {
    // Same order as at the front: Z has to be right before ubah sends the set to the bike.
    if (modeAturVelg) valVelgBelakangZ = v;
    ubah(valVelgBelakangY, v);
}
void GarageVelgWidthManager::OnVelgBelakangZChanged(float v) { ubah(valVelgBelakangZ, v); }
void GarageVelgWidthManager::OnBanTebalDepanChanged(float v) { ubah(valBanTebalF, v); }
void GarageVelgWidthManager::OnBanTebalBelakangChanged(float v) { ubah(valBanTebalR, v); }

// ---------------------------------------------------------------- buttons

void GarageVelgWidthManager::OpenMenu() {
    for (const auto& p : panelsToHide)
        if (GameObject* g = p.get()) g->setActive(false);
    if (GameObject* g = velgWidthPanel.get()) g->setActive(true);
    // The order matters: load, then copy for Back, then show and apply. Copying earlier would save
    // the previous session's values as the originals.
    LoadDataToMemory();
    salinAsal();
    isiKontrol();
    ApplyToMotor();
    MuatOri();
}

void GarageVelgWidthManager::OnSaveButtonClicked() {
    MotorModManager* mm = MotorOri();
    if (!mm) return;
    // Without the line-up the sizes belong in the tyre keys, so they are moved before anything is
    // written. With it they stay in the rim keys, and the tyre keys get the 1s set at loading. The
    // fields no longer match the sliders afterwards, which does no harm as the panel closes and
    // OpenMenu loads again.
    if (modeAturVelg && !mm->rodaRapi) KeKunciSimpan();
    const std::string& id = mm->motorIDString;
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat(VWA::KunciBan(true, 'X', id), valDepanX);
    p.setFloat(VWA::KunciBan(true, 'Y', id), valDepanY);
    p.setFloat(VWA::KunciBan(true, 'Z', id), valDepanZ);
    p.setFloat(VWA::KunciBan(false, 'X', id), valBelakangX);
    p.setFloat(VWA::KunciBan(false, 'Y', id), valBelakangY);
    p.setFloat(VWA::KunciBan(false, 'Z', id), valBelakangZ);
    p.setFloat(VWA::KunciVelg(true, 'X', id), valVelgDepanX);
    p.setFloat(VWA::KunciVelg(true, 'Y', id), valVelgDepanY);
    p.setFloat(VWA::KunciVelg(true, 'Z', id), valVelgDepanZ);
    p.setFloat(VWA::KunciVelg(false, 'X', id), valVelgBelakangX);
    p.setFloat(VWA::KunciVelg(false, 'Y', id), valVelgBelakangY);
    p.setFloat(VWA::KunciVelg(false, 'Z', id), valVelgBelakangZ);
    p.setFloat(VWA::KunciTebal(true, id), valBanTebalF);
    p.setFloat(VWA::KunciTebal(false, id), valBanTebalR);
    ZupSimpanPrefs::Minta();
    // Stores the orientation of the mounted rims and replaces the preview with it.
    SelesaiOri(true);
    // Logged after the move to the stored form, so the line shows the numbers as written and not
    // as the sliders had them.
    Log::info("[VelgWidth] Tersimpan " + id + " ban F=" + angka(valDepanX) + "," + angka(valDepanY) + "," +
              angka(valDepanZ) + " R=" + angka(valBelakangX) + "," + angka(valBelakangY) + "," + angka(valBelakangZ) +
              " velg F=" + angka(valVelgDepanX) + "," + angka(valVelgDepanY) + "," + angka(valVelgDepanZ) +
              " R=" + angka(valVelgBelakangX) + "," + angka(valVelgBelakangY) + "," + angka(valVelgBelakangZ));
    if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialInstant();
    tutup();
}

void GarageVelgWidthManager::OnBackButtonClicked() {
    // Needed for the branch outside rim mode, where ApplyToMotor reads these fields.
    kembalikanAsal();
    // In rim mode the originals are folded and cannot tell tyre from rim: a bike stored with 1.2
    // and 1.5 would get 1.8 on one side and 1 on the other. The preferences still hold both
    // numbers, so they are applied instead.
    if (modeAturVelg) TerapkanTersimpan();
    else ApplyToMotor();
    SelesaiOri(false);
    Log::info("[VelgWidth] Batal ubah.");
    tutup();
}

// Resets the edit, not the stored values or the originals, so Back still returns to the bike as it
// was.
void GarageVelgWidthManager::OnResetButtonClicked() {
    valDepanX = valDepanY = valDepanZ = valBelakangX = valBelakangY = valBelakangZ = 1;
    valVelgDepanX = valVelgDepanY = valVelgDepanZ = valVelgBelakangX = valVelgBelakangY = valVelgBelakangZ = 1;
    valBanTebalF = valBanTebalR = 1;
    isiKontrol();
    ApplyToMotor();
    _oriF = _oriR = VelgOrientasi::Isi{};
    isiOri();
    // The default orientation is shown as a preview like any other change: Back drops it and Save
    // stores it.
    PratinjauOri();
}

void GarageVelgWidthManager::tutup() {
    if (GameObject* g = velgWidthPanel.get()) g->setActive(false);
    // The garage panel to return to is optional; without it this panel still closes and only the
    // warning is logged.
    if (GameObject* k = panelKembali.get()) k->setActive(true);
    else Log::warning("[VelgWidth] 'panelKembali' di Inspector belum diisi!");
}

void GarageVelgWidthManager::OnMotorChanged() {
    // A closed panel needs no update, as OpenMenu loads the bike of that moment.
    if (!Terbuka()) return;
    LoadDataToMemory();
    // The originals now belong to the new bike, so Back cannot put the previous one's sizes on it.
    // Unsaved edits to the previous bike are given up.
    salinAsal();
    isiKontrol();
    ApplyToMotor();
    // The preview was made for the previous bike, so it is dropped before the new bike's
    // orientation is loaded.
    if (_oriPratinjau) {
        _oriPratinjau = false;
        VelgOrientasi::HapusPratinjau();
    }
    MuatOri();
}

}  // namespace zup::game
