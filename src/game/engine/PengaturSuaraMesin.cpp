/*
 * Builds a settings panel for engine sound and carries each slider move three ways: into the
 * running engine audio, into the preference store and into a label. The scene builder creates the
 * widgets and stores them in the component's fields; start then gives the sliders their ranges,
 * connects the listeners and fills everything from stored values. Opening the panel finds the
 * engine audio and notes its current values, which a reset puts back. Filling the sliders from
 * preferences is silent, so it changes neither the store nor the engine. The engine may be absent
 * at any point, and then just the store and the labels are updated.
 */
#include "game/engine/PengaturSuaraMesin.h"

#include <algorithm>
#include <cmath>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineBike.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Position of v within min..max, not clamped. The caller must rule out min == max first, because
// that would divide by zero.
float share(float v, float min, float max) { return (v - min) / (max - min); }

}  // namespace

// The result is clamped to 0..100%, and an empty range gives 0%. A volume of 1 in 0..2 gives 50%.
// Exact halves round to the even number, so 0.25 in 0..2 is 12.5 and shows 12%.
std::string PengaturSuaraMesin::Persen(float v, float min, float max) {
    const float x = min == max ? 0.0f : std::clamp(share(v, min, max), 0.0f, 1.0f);
    return std::to_string(static_cast<int>(Mathf::roundHalfEven(x * 100))) + "%";
}

// Works on the share of the range, so sliders with different maximums use the same thresholds: 1
// in 0..2 is 0.5, "Sedang", while 2.5 in 0..3 is about 0.83, "Maksimal". The words returned are
// passed through ZupBahasa::T by the callers.
std::string PengaturSuaraMesin::Level(float v, float min, float max) {
    if (min == max) return "Mati";
    const float x = share(v, min, max);
    if (x < 0) return "Mati";
    if (x > 1) return "Maksimal";
    if (x < 0.15f) return "Mati";
    if (x < 0.35f) return "Rendah";
    if (x < 0.55f) return "Sedang";
    if (x < 0.75f) return "Tinggi";
    return "Maksimal";
}

std::string PengaturSuaraMesin::LabelRespon(float v) {
    if (v < 8) return "Lambat";
    if (v < 14) return "Standar";
    if (v < 20) return "Responsif";
    return "Agresif";
}

// The range is set before the listener is added, so a change caused by setting the range can't
// reach the handler. The listener holds a Ref and checks it on every call, since the slider may
// outlive this component.
void PengaturSuaraMesin::Siapkan(Slider* s, float min, float max, void (PengaturSuaraMesin::*handler)(float),
                                 PengaturSuaraMesin* self) {
    if (!s) return;
    s->setMinValue(min);
    s->setMaxValue(max);
    Ref<PengaturSuaraMesin> me = self;
    s->onValueChanged().addListener([me, handler](float v) {
        if (PengaturSuaraMesin* p = me.get()) (p->*handler)(v);
    });
}

// Skips the listeners; otherwise filling a slider would run its handler, which writes to the store
// and the engine. The clamp uses the slider's own limits, so Siapkan must have set them already.
void PengaturSuaraMesin::SetSilent(Slider* s, float v) {
    if (s) s->setValueWithoutNotify(std::clamp(v, s->minValue(), s->maxValue()));
}

void PengaturSuaraMesin::Set(Text* t, const std::string& text) {
    if (t) t->setText(text);
}

// The widget fields must be filled before this runs: empty ones are skipped and not connected
// later. Ranges come before IsiSliderDariPrefs because SetSilent clamps to them.
void PengaturSuaraMesin::start() {
    Siapkan(sliderVolume.get(), 0, 2, &PengaturSuaraMesin::OnVolume, this);
    Siapkan(sliderGas.get(), 0, 2, &PengaturSuaraMesin::OnGas, this);
    Siapkan(sliderLepasGas.get(), 0, 2, &PengaturSuaraMesin::OnLepasGas, this);
    Siapkan(sliderBass.get(), 0, 2, &PengaturSuaraMesin::OnBass, this);
    Siapkan(sliderIdle.get(), 0, 2, &PengaturSuaraMesin::OnIdle, this);
    Siapkan(sliderRedline.get(), 0, 3, &PengaturSuaraMesin::OnRedline, this);
    Siapkan(sliderRespon.get(), 3, 25, &PengaturSuaraMesin::OnRespon, this);
    Ref<PengaturSuaraMesin> me = this;
    if (Button* b = tombolTutup.get()) b->onClick().addListener([me] { if (me) me->TutupPanel(); });
    if (Button* b = tombolReset.get()) b->onClick().addListener([me] { if (me) me->ResetDefault(); });
    IsiSliderDariPrefs();
    if (GameObject* p = panelUI.get()) p->setActive(false);
}

void PengaturSuaraMesin::TogglePanel() {
    GameObject* p = panelUI.get();
    if (!p) return;
    // The engine audio is looked up on opening, not in start, and again whenever the reference is
    // empty. Until one is found, the handlers save and label but change no sound.
    if (!_mesin) _mesin = findObjectOfType<AdvancedEngineAudio>();
    const bool buka = !p->activeSelf();
    p->setActive(buka);
    if (buka) {
        if (AdvancedEngineAudio* m = _mesin.get()) {
            defVolume = m->MasterVolume;
            defGas = m->volRevA;
            defLepasGas = m->volRelA;
            defBass = m->volRmbA;
            defIdle = m->volIdle;
            defRedline = m->volRed;
            defRespon = m->rpmRiseSpeed;
        }
        Log::info("[Engine] panel suara mesin dibuka");
    }
}

void PengaturSuaraMesin::TutupPanel() {
    if (GameObject* p = panelUI.get()) p->setActive(false);
    // The handlers only set values in the store; the save is requested here, once, instead of at
    // every slider step.
    EngineBike::save();
}

void PengaturSuaraMesin::simpan(const char* key, float v) { PreferenceStore::shared().setFloat(key, v); }

void PengaturSuaraMesin::OnVolume(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) m->MasterVolume = v;
    simpan(K_VOL, v);
    Set(labelVolume.get(), ZupBahasa::T("Volume") + "  " + Persen(v, 0, 2));
}

void PengaturSuaraMesin::OnGas(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) {
        m->volRevA = v;
        // The second rev volume follows the first at 0.9, so one slider drives both. ResetDefault
        // repeats this ratio and must be changed with it.
        m->volRevB = 0.9f * v;
    }
    simpan(K_GAS, v);
    Set(labelGas.get(), ZupBahasa::T("Suara Gas") + "  " + ZupBahasa::T(Level(v, 0, 2)));
}

void PengaturSuaraMesin::OnLepasGas(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) m->volRelA = v;
    simpan(K_LEP, v);
    Set(labelLepasGas.get(), ZupBahasa::T("Lepas Gas") + "  " + ZupBahasa::T(Level(v, 0, 2)));
}

void PengaturSuaraMesin::OnBass(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) {
        m->volRmbA = v;
        // Same pairing as for the gas volume, at 0.95; ResetDefault repeats this ratio too.
        m->volRmbB = 0.95f * v;
    }
    simpan(K_BASS, v);
    Set(labelBass.get(), ZupBahasa::T("Bass") + "  " + ZupBahasa::T(Level(v, 0, 2)));
}

void PengaturSuaraMesin::OnIdle(float v) {
    // The engine never gets less than 0.1 from this slider, while the store and label keep the raw
    // value: at 0 the engine gets 0.1 and the label reads "Mati".
    if (AdvancedEngineAudio* m = _mesin.get()) m->volIdle = std::max(v, 0.1f);
    simpan(K_IDLE, v);
    Set(labelIdle.get(), ZupBahasa::T("Idle") + "  " + ZupBahasa::T(Level(v, 0, 2)));
}

void PengaturSuaraMesin::OnRedline(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) m->volRed = v;
    simpan(K_RED, v);
    Set(labelRedline.get(), ZupBahasa::T("Redline") + "  " + ZupBahasa::T(Level(v, 0, 3)));
}

void PengaturSuaraMesin::OnRespon(float v) {
    if (AdvancedEngineAudio* m = _mesin.get()) {
        m->rpmRiseSpeed = v;
        // Falling speed is tied to rising speed: a response of 12 gives a fall of 3.6.
        m->rpmFallSpeed = 0.3f * v;
    }
    simpan(K_RESP, v);
    Set(labelRespon.get(), ZupBahasa::T("Respon Gas") + "  " + ZupBahasa::T(LabelRespon(v)));
}

// Deleting the keys makes IsiSliderDariPrefs use its fallbacks. The engine fields, including the
// derived ones, are set directly because the silent refill doesn't call the handlers.
void PengaturSuaraMesin::ResetDefault() {
    PreferenceStore& p = PreferenceStore::shared();
    for (const char* k : {K_VOL, K_GAS, K_LEP, K_BASS, K_IDLE, K_RED, K_RESP}) p.deleteKey(k);
    if (AdvancedEngineAudio* m = _mesin.get()) {
        m->MasterVolume = defVolume;
        m->volRevA = defGas;
        m->volRevB = 0.9f * defGas;
        m->volRelA = defLepasGas;
        m->volRmbA = defBass;
        m->volRmbB = 0.95f * defBass;
        m->volIdle = defIdle;
        m->volRed = defRedline;
        m->rpmRiseSpeed = defRespon;
        m->rpmFallSpeed = 0.3f * defRespon;
    }
    IsiSliderDariPrefs();
}

// Labels are written here as well because SetSilent doesn't run the handlers that normally update
// them. A missing key gives the fallback in its getFloat call.
void PengaturSuaraMesin::IsiSliderDariPrefs() {
    PreferenceStore& p = PreferenceStore::shared();
    const float vol = p.getFloat(K_VOL, 1), gas = p.getFloat(K_GAS, 1), lep = p.getFloat(K_LEP, 1),
                bass = p.getFloat(K_BASS, 1), idle = p.getFloat(K_IDLE, 1), red = p.getFloat(K_RED, 2.5f),
                resp = p.getFloat(K_RESP, 12);
    SetSilent(sliderVolume.get(), vol);
    SetSilent(sliderGas.get(), gas);
    SetSilent(sliderLepasGas.get(), lep);
    SetSilent(sliderBass.get(), bass);
    SetSilent(sliderIdle.get(), idle);
    SetSilent(sliderRedline.get(), red);
    SetSilent(sliderRespon.get(), resp);
    Set(labelVolume.get(), ZupBahasa::T("Volume") + "  " + Persen(vol, 0, 2));
    Set(labelGas.get(), ZupBahasa::T("Suara Gas") + "  " + ZupBahasa::T(Level(gas, 0, 2)));
    Set(labelLepasGas.get(), ZupBahasa::T("Lepas Gas") + "  " + ZupBahasa::T(Level(lep, 0, 2)));
    Set(labelBass.get(), ZupBahasa::T("Bass") + "  " + ZupBahasa::T(Level(bass, 0, 2)));
    Set(labelIdle.get(), ZupBahasa::T("Idle") + "  " + ZupBahasa::T(Level(idle, 0, 2)));
    Set(labelRedline.get(), ZupBahasa::T("Redline") + "  " + ZupBahasa::T(Level(red, 0, 3)));
    Set(labelRespon.get(), ZupBahasa::T("Respon Gas") + "  " + ZupBahasa::T(LabelRespon(resp)));
}

PengaturSuaraMesin* PengaturSuaraMesin::buatDiScene() {
    Canvas* c = ui::kanvas("SuaraMesinUI", 40);  // over the rider's pose panels, so the open panel rests them too
    auto* pengatur = c->gameObject().addComponent<PengaturSuaraMesin>();
    const Color aksen = ZupTemaUI::Aksen(Color{0.2f, 0.45f, 0.8f, 1});
    const Color teksWarna = ZupTemaUI::Teks(Color{1, 1, 1, 1});
    Ref<PengaturSuaraMesin> me = pengatur;
    ui::tombol(c->transform(), "Tombol SUARA", Vector2(0.02f, 0.73f), Vector2(0.17f, 0.83f), ZupBahasa::T("SUARA"), aksen,
               [me] { if (me) me->TogglePanel(); });

    // The open panel dims the whole screen and takes its touches, so the riding controls under it rest.
    Image* panel = ui::gambar(c->transform(), "Panel", Vector2(0.25f, 0.1f), Vector2(0.75f, 0.9f), Color{0, 0, 0, 0});
    Transform& p = panel->transform();
    // Anchors are relative to the panel, so they go beyond 0..1 to reach the screen edges: the
    // panel is 0.5 wide from 0.25, giving 0.25 - 0.5 x 0.5 = 0 and 0.25 + 1.5 x 0.5 = 1. Moving
    // the panel means recalculating them.
    ui::gambar(p, "Latar", Vector2(-0.5f, -0.125f), Vector2(1.5f, 1.125f), Color{0, 0, 0, 0.55f})->setRaycastTarget(true);
    ui::gambar(p, "Kotak", Vector2(0, 0), Vector2(1, 1), ZupTemaUI::Panel(Color{0.1f, 0.12f, 0.15f, 0.95f}));
    ui::teks(p, "Judul", Vector2(0.03f, 0.9f), Vector2(0.97f, 0.98f), ZupBahasa::T("SUARA MESIN"), 40, teksWarna);
    struct Baris {
        const char* nama;
        Ref<Slider>* slider;
        Ref<Text>* label;
    };
    // Each row points at the component's own fields, so the loop below fills them in place for
    // start to connect.
    const Baris baris[] = {{"Volume", &pengatur->sliderVolume, &pengatur->labelVolume},
                           {"Gas", &pengatur->sliderGas, &pengatur->labelGas},
                           {"LepasGas", &pengatur->sliderLepasGas, &pengatur->labelLepasGas},
                           {"Bass", &pengatur->sliderBass, &pengatur->labelBass},
                           {"Idle", &pengatur->sliderIdle, &pengatur->labelIdle},
                           {"Redline", &pengatur->sliderRedline, &pengatur->labelRedline},
                           {"Respon", &pengatur->sliderRespon, &pengatur->labelRespon}};
    // The bound must match the number of rows in baris. The last row, i = 6, starts at 0.20, clear
    // of the buttons that end at 0.1.
    for (int i = 0; i < 7; ++i) {
        // Rows from the top: row i spans 0.80 - 0.1 i .. 0.86 - 0.1 i of the panel.
        const float y0 = 0.80f - 0.1f * i, y1 = 0.86f - 0.1f * i;
        *baris[i].label = ui::teks(p, std::string("Label") + baris[i].nama, Vector2(0.03f, y0), Vector2(0.47f, y1), "", 28,
                                   teksWarna);
        Image* track = ui::gambar(p, std::string("Slider") + baris[i].nama, Vector2(0.5f, y0), Vector2(0.95f, y1),
                                  ZupTemaUI::Garis(Color{0.3f, 0.33f, 0.38f, 1}));
        auto* slider = track->gameObject().addComponent<Slider>();
        RectTransform* fill = ui::kotak(track->transform(), "Isi", Vector2(0, 0), Vector2(1, 1));
        fill->gameObject().addComponent<Image>()->setColor(aksen);
        slider->setFillRect(fill);
        *baris[i].slider = slider;
    }
    // No click action is passed here or for the close button; start adds both listeners through
    // the stored fields.
    pengatur->tombolReset = ui::tombol(p, "Tombol Reset", Vector2(0.1f, 0.03f), Vector2(0.45f, 0.1f), ZupBahasa::T("RESET"),
                                       aksen, nullptr);
    pengatur->tombolTutup = ui::tombol(p, "Tombol Tutup", Vector2(0.55f, 0.03f), Vector2(0.9f, 0.1f), ZupBahasa::T("TUTUP"),
                                       aksen, nullptr);
    pengatur->panelUI = &panel->gameObject();
    ZupBahasa::Daftar(&c->transform());
    return pengatur;
}

}  // namespace zup::game
