/*
 * Runs the speedometer settings panel of the garage, where a session edits a working copy of one
 * motor's display style and settings. The panel opens from a chip on the menu rail or from a
 * floating pill, and both routes end in Buka, which reads the stored choice, fills the controls,
 * moves the camera and hides the main menu. Controls write to _pilihan or _set and pass the change
 * to SpeedoLCDBar as a preview. While the session is open, update checks that it still holds, and
 * Tutup ends it with or without saving. The panel objects are built on the first opening and then
 * reused.
 */
#include "game/lights/ZupAturSpeedo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using K = KerangkaPanel;
using S = SpeedoLCDBar::Setelan;
// The style index of the motor's own display. Buka offers it only when the speedometer has asliAda
// set.
constexpr int kAsli = static_cast<int>(SpeedoLCDBar::GayaSpeedo::Asli);

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Stacks children from the top: widths stretch to the column, while heights come from the
// children's own layout, so rows need a LayoutElement height. The padding is cut to a whole
// number.
VerticalLayoutGroup* tegak(GameObject& go, float pad, float jarak) {
    auto* v = go.addComponent<VerticalLayoutGroup>();
    const int p = static_cast<int>(pad);
    v->setPadding(RectOffset{p, p, p, p});
    v->setSpacing(jarak);
    v->setChildAlignment(TextAnchor::UpperLeft);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    return v;
}

// Reuses a LayoutElement that is already there. The empty "Jeda" object gets this so that it takes
// the spare width of the top row and pushes the action buttons to the right end.
void flex(GameObject& go) {
    LayoutElement* le = go.getComponent<LayoutElement>();
    if (!le) le = go.addComponent<LayoutElement>();
    le->setFlexibleWidth(1);
}

}  // namespace

// The order sets the tab numbers and must match the builder table in SiapkanPanel. The raw labels
// also become parts of object names, such as "Tab_GAYA", while the visible text goes through
// ZupBahasa::T.
const std::array<const char*, 4> ZupAturSpeedo::LABEL_TAB = {"GAYA", "UKURAN", "WARNA", "RGB"};

std::string ZupAturSpeedo::TeksPersen(float v) { return std::to_string(K::Bulat(v * 100.0f)) + "%"; }

// Shows an offset as a signed percentage: 0.05 gives "+5" and -0.05 gives "-5", whose minus sign
// comes from to_string. Zero has no sign.
std::string ZupAturSpeedo::TeksGeser(float v) {
    const int x = K::Bulat(v * 100.0f);
    return x > 0 ? "+" + std::to_string(x) : std::to_string(x);
}

std::string ZupAturSpeedo::TeksTinggi(float v) {
    const double x = std::nearbyint(static_cast<double>(v) * 1000.0) / 10.0;
    if (x == 0) return "0 cm";
    char buf[32];
    std::snprintf(buf, sizeof buf, x > 0 ? "+%.1f cm" : "%.1f cm", x);
    return buf;
}

std::string ZupAturSpeedo::TeksKali(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(v));
    return buf;
}

// ------------------------------------------------------------------ install

void ZupAturSpeedo::PasangOtomatis() { K::PasangOtomatis<ZupAturSpeedo>(FITUR_AKTIF); }

// May run more than once for the same menu, because TambahChipTampilan stops when the chip is
// already on the rail. Without a menu it does nothing.
void ZupAturSpeedo::PasangDi() {
    if (!FITUR_AKTIF) return;
    ZupModifUI* ui = K::CariMenu();
    if (!ui) return;
    // A new panel adds the entry at its start, once the lamp shop has built the rail.
    if (ui->gameObject().getComponent<ZupAturSpeedo>()) TambahChipTampilan(*ui);
    K::PasangDi<ZupAturSpeedo>(FITUR_AKTIF);
}

// Finds the rail by looking for "tampil" anywhere in its label, ignoring case, so a renamed or
// translated rail without that text gets no chip, just a warning in the log.
void ZupAturSpeedo::TambahChipTampilan(ZupModifUI& ui) {
    auto rail = std::find_if(ui.railMotor.begin(), ui.railMotor.end(),
                             [](const auto& r) { return lower(r.label).find("tampil") != std::string::npos; });
    if (rail == ui.railMotor.end()) {
        Log::warning("[ZupAturSpeedo] Rail 'Tampilan' ga ketemu → chip Speedo tidak dipasang");
        return;
    }
    auto& alat = rail->tools;
    // Guards against a second chip, as both PasangDi and start come here. The list may hold null
    // entries, so the pointer is tested first.
    if (std::any_of(alat.begin(), alat.end(), [](const auto& t) { return t && t->label == LABEL_CHIP; })) return;
    auto entri = std::make_shared<ZupModifUI::ToolEntry>();
    entri->label = LABEL_CHIP;
    // The listener keeps a Ref and looks the menu up at click time, so a click after the menu is
    // gone ends quietly. The panel component is looked up then too, and added if the menu has
    // none.
    Ref<ZupModifUI> menu = &ui;
    entri->onBuka.addListener([menu] {
        ZupModifUI* m = menu.get();
        if (!m) return;
        ZupAturSpeedo* p = m->gameObject().getComponent<ZupAturSpeedo>();
        if (!p) p = m->gameObject().addComponent<ZupAturSpeedo>();
        p->BukaDariChip();
    });
    // Places the chip right after the first entry with "lampu" in its label, or at the end if
    // there is none. With that entry at index 2, the chip lands at index 3.
    auto lampu = std::find_if(alat.begin(), alat.end(),
                              [](const auto& t) { return t && lower(t->label).find("lampu") != std::string::npos; });
    // The insert can move the vector's storage, which makes lampu invalid, so the position for the
    // log is taken from the returned iterator. The entry is moved in and must not be used through
    // entri afterwards.
    const auto at = alat.insert(lampu == alat.end() ? alat.end() : lampu + 1, std::move(entri));
    Log::info("[ZupAturSpeedo] chip Speedo dipasang di rail " + rail->label + " urutan " +
              std::to_string(at - alat.begin()));
    ui.SusunEntri();
}

void ZupAturSpeedo::awake() { _ui = getComponent<ZupModifUI>(); }

void ZupAturSpeedo::start() {
    if (ZupModifUI* ui = _ui.get()) TambahChipTampilan(*ui);
}

// Has two modes: an open session is checked and nothing else happens, while a closed one lets the
// pill be handled, provided PIL_DI_BATOK is on.
void ZupAturSpeedo::update() {
    ZupModifUI* ui = _ui.get();
    if (!ui) return;
    if (_buka) {
        JagaSesi();
        return;
    }
    if (!PIL_DI_BATOK) return;
    // The first callback decides whether the pill is allowed now; the second builds it and returns
    // null when the menu offers no parent to put it under.
    K::CekChip(*ui, _pilChip, AKSI_SPEEDO, [this] { return BolehAtur(); }, [this]() -> GameObject* {
        ZupModifUI* m = _ui.get();
        Transform* induk = m ? K::IndukPil(*m) : nullptr;
        if (!induk) return nullptr;
        K::SiapkanGaya(_gayaPanel, *m, false);
        Ref<ZupAturSpeedo> self = this;
        RectTransform* r = K::BuatPil(_gayaPanel, *induk, "ZUP_AturSpeedo_Tombol", {LEBAR_PIL, TINGGI_PIL}, K::EmasH(),
                                      [self] {
                                          if (ZupAturSpeedo* p = self.get()) p->Buka();
                                      });
        Text* t = K::Teks(_gayaPanel, "Teks", r->transform(), ZupBahasa::T("SPEEDO"), 32, K::GelapH(),
                          TextAnchor::MiddleCenter, true);
        K::Penuh(RectTransform::of(t->gameObject()));
        return &r->gameObject();
    });
}

// The previews are kept by SpeedoLCDBar through static calls and not by this component, so an open
// session has to clear them here. Nothing is saved on this path.
void ZupAturSpeedo::onDestroy() {
    if (_buka) {
        SpeedoLCDBar::HapusPratinjauGaya();
        SpeedoLCDBar::HapusPratinjauSetelan();
    }
    _buka = false;
    if (GameObject* t = _titikKamera.get()) destroy(t);
}

// ------------------------------------------------------------------ session

SpeedoLCDBar* ZupAturSpeedo::SpeedoGarasi() {
    GarageManager* g = GarageManager::Instance.get();
    MotorModManager* mm = g ? g->currentActiveMotor.get() : nullptr;
    // The child search is repeated when the active motor changes or no speedometer has been found
    // yet. For a motor without one, that means a search on every call.
    if (mm != _mmCache.get() || (mm && !_spCache)) {
        _mmCache = mm;
        _spCache = nullptr;
        if (mm)
            for (SpeedoLCDBar* sp : mm->gameObject().getComponentsInChildren<SpeedoLCDBar>(false))
                if (sp->gameObject().activeInHierarchy()) {
                    _spCache = sp;
                    break;
                }
    }
    // A cached speedometer may have been switched off since it was found, so its enabled state,
    // its object and its canvas are tested on each call. Callers can take a non-null result as
    // visible right now.
    SpeedoLCDBar* sp = _spCache.get();
    if (!sp || !sp->enabled() || !sp->gameObject().activeInHierarchy()) return nullptr;
    RectTransform* cv = sp->Kanvas();
    if (!cv || !cv->gameObject().activeInHierarchy()) return nullptr;
    return sp;
}

// The chip can be pressed on a motor without a lit speedometer, so this route explains the refusal
// in the hint line, whereas Buka itself returns silently.
void ZupAturSpeedo::BukaDariChip() {
    if (SpeedoGarasi()) {
        Buka();
        return;
    }
    if (ZupModifUI* ui = _ui.get())
        if (Text* h = ui->txtHint.get()) h->setText(ZupBahasa::T("Batok motor ini belum punya speedo menyala."));
}

void ZupAturSpeedo::Buka() {
    if (_buka) return;
    // SpeedoGarasi has to run before _mmCache is read, because it is what brings that cache up to
    // date.
    SpeedoLCDBar* sp = SpeedoGarasi();
    MotorModManager* mm = _mmCache.get();
    // The panel is built only if the first two tests pass and it does not exist yet. Leaving here
    // keeps the menu and the camera as they were.
    if (!sp || !mm || (!_panel && !SiapkanPanel())) return;
    K::Bunyi();
    _sp = sp;
    // The speedometer's own ID takes priority and the motor's ID string stands in when it is
    // empty. The same key serves reading, previews and saving for the whole session.
    _motorID = sp->MotorID().empty() ? mm->motorIDString : sp->MotorID();
    _pilihan = SpeedoLCDBar::BacaGaya(_motorID, sp->gayaBawaan);
    // A stored choice of the motor's own display falls back to style 0 when this motor has none.
    // The loop below hides the matching card, so it cannot be picked again.
    if (_pilihan == kAsli && !sp->asliAda) _pilihan = 0;
    for (size_t i = 0; i < _kartu.size(); ++i)
        if (Image* k = _kartu[i].get()) k->gameObject().setActive(static_cast<int>(i) != kAsli || sp->asliAda);
    _set = SpeedoLCDBar::BacaSetelan(_motorID);
    IsiKontrol();
    // Passes false because this choice of the first tab is not a click and should make no extra
    // sound.
    PilihTab(0, false);
    if (GameObject* p = _panel.get()) K::AturLebar(RectTransform::of(*p), LEBAR);
    KameraKeSpeedo();
    K::SembunyikanPil(_pilChip);
    // The main menu has to be hidden before _buka becomes true, since JagaSesi takes a visible
    // main menu as a sign that the session is over.
    if (ZupModifUI* ui = _ui.get())
        if (GameObject* m = ui->main.get()) m->setActive(false);
    if (GameObject* p = _panel.get()) p->setActive(true);
    _buka = true;
    Log::info("[ZupAturSpeedo] buka " + _motorID + " gaya " + std::to_string(_pilihan));
}

// Saving and cancelling share the same clean-up and differ in whether the style and settings are
// stored first. An empty motor ID stores nothing. No click sound is made here, because JagaSesi
// also closes the panel without a click.
void ZupAturSpeedo::Tutup(bool simpan) {
    if (simpan && !_motorID.empty()) {
        SpeedoLCDBar::SimpanGaya(_motorID, _pilihan);
        SpeedoLCDBar::SimpanSetelan(_motorID, &_set);
        Log::info("[ZupAturSpeedo] simpan " + _motorID + " gaya " + std::to_string(_pilihan));
    }
    SpeedoLCDBar::HapusPratinjauGaya();
    SpeedoLCDBar::HapusPratinjauSetelan();
    _buka = false;
    KameraKembali();
    if (GameObject* p = _panel.get()) p->setActive(false);
    // The main menu comes back only if the menu as a whole is still open; when the session ended
    // because the player left it, it stays hidden.
    if (ZupModifUI* ui = _ui.get(); ui && ui->IsOpen())
        if (GameObject* m = ui->main.get()) m->setActive(true);
    _sp = nullptr;
    _pilChip.cekBerikut = 0;
    if (simpan) K::SimpanCloud();
}

// Ends the session without saving as soon as its ground is gone: the menu closed, the main menu
// reappeared, or the garage now shows another speedometer or none. Switching motors in mid-edit
// therefore drops the edits. A menu without a main object does not count as a failure.
void ZupAturSpeedo::JagaSesi() {
    ZupModifUI* ui = _ui.get();
    GameObject* main = ui ? ui->main.get() : nullptr;
    SpeedoLCDBar* sp = _sp.get();
    const bool sah = ui && ui->IsOpen() && sp && sp == SpeedoGarasi() && (!main || !main->activeSelf());
    if (!sah) Tutup(false);
}

// Allows the pill while the main menu is showing, the selected item is of type Kepala_Motor and
// the motor has a visible speedometer.
bool ZupAturSpeedo::BolehAtur() {
    ZupModifUI* ui = _ui.get();
    if (!PIL_DI_BATOK || !FITUR_AKTIF || !ui || !ui->IsOpen()) return false;
    GameObject* main = ui->main.get();
    if (!main || !main->activeSelf()) return false;
    // Has no starting value, so it may be read only after ChipBarangAktif has returned true; the
    // order of the || test below ensures that.
    MotorPartType tipe;
    if (!ui->ChipBarangAktif(tipe) || tipe != MotorPartType::Kepala_Motor) return false;
    return SpeedoGarasi() != nullptr;
}

// ------------------------------------------------------------------ choices

void ZupAturSpeedo::PilihTab(int tab, bool bunyi) {
    if (bunyi) K::Bunyi();
    // Out-of-range numbers are pulled to the nearest tab: 7 becomes 3 and -1 becomes 0.
    _tab = std::clamp(tab, 0, static_cast<int>(LABEL_TAB.size()) - 1);
    for (size_t i = 0; i < _isiTab.size(); ++i) {
        if (GameObject* g = _isiTab[i].get()) g->setActive(static_cast<int>(i) == _tab);
        Tandai(_tabImg[i].get(), _tabTeks[i].get(), static_cast<int>(i) == _tab);
    }
}

// Changes the working choice and its preview; storage is not touched until Tutup(true).
void ZupAturSpeedo::PilihGaya(int gaya) {
    K::Bunyi();
    _pilihan = gaya;
    SegarkanTanda();
    SpeedoLCDBar::SetPratinjauGaya(_motorID, gaya);
}

// Restores the default settings but leaves the chosen style alone. IsiKontrol moves the sliders
// without firing their listeners, so the preview has to be sent explicitly.
void ZupAturSpeedo::KlikReset() {
    K::Bunyi();
    _set = S{};
    IsiKontrol();
    Pratinjau();
}

void ZupAturSpeedo::Pratinjau() { SpeedoLCDBar::SetPratinjauSetelan(_motorID, &_set); }

// Takes -1 for the "ASLI" button and a palette index from 0 upwards for a colour, as handed over
// by BarisPalet. PilihLatar uses the same numbering.
void ZupAturSpeedo::PilihWarna(int v) {
    _set.warna = v;
    SegarkanTanda();
    Pratinjau();
}

void ZupAturSpeedo::PilihLatar(int v) {
    _set.latar = v;
    SegarkanTanda();
    Pratinjau();
}

void ZupAturSpeedo::PilihTampil(int v) {
    _set.tampil = v;
    SegarkanTanda();
    Pratinjau();
}

void ZupAturSpeedo::PilihRgb(int v) {
    _set.rgb = v;
    SegarkanTanda();
    Pratinjau();
}

// Moves a slider by its number, 0 to 5, and ignores other numbers. The two tables run in parallel,
// and the steps repeat those given to BarisSlider, so a changed step has to be changed in both
// places.
void ZupAturSpeedo::LangkahSlider(int slider, int arah) {
    static constexpr std::array<float, 6> kLangkah = {0.05f, 0.01f, 0.01f, 0.001f, 0.05f, 0.1f};
    Penggeser* p[6] = {&_pSkala, &_pGeserX, &_pGeserY, &_pTinggi, &_pTerang, &_pCepat};
    if (slider < 0 || slider >= 6) return;
    K::Langkah(p[slider]->s.get(), kLangkah[static_cast<size_t>(slider)], arah);
}

// Tests the card's own active flag and not the hierarchy, so a card that is on offer counts even
// while another tab or no panel is showing.
bool ZupAturSpeedo::KartuTampil(int gaya) const {
    if (gaya < 0 || gaya >= static_cast<int>(_kartu.size())) return false;
    const Image* k = _kartu[static_cast<size_t>(gaya)].get();
    return k && k->gameObject().activeSelf();
}

// Copies _set into the controls. The _mengisi flag and the silent setter both keep the slider
// listeners from writing back into _set or sending previews halfway through the fill.
void ZupAturSpeedo::IsiKontrol() {
    _mengisi = true;
    const std::pair<Penggeser*, float> isi[] = {{&_pSkala, _set.skala},   {&_pGeserX, _set.geserX},
                                               {&_pGeserY, _set.geserY}, {&_pTinggi, _set.tinggi},
                                               {&_pTerang, _set.terang}, {&_pCepat, _set.rgbCepat}};
    for (const auto& [p, v] : isi) {
        if (Slider* s = p->s.get()) s->setValueWithoutNotify(v);
        // The text follows the value the slider now holds, so the two agree even if the slider
        // adjusted it; the stored number is used when the slider is gone.
        if (Text* t = p->nilai.get()) t->setText(p->teks(p->s ? p->s->value() : v));
    }
    _mengisi = false;
    SegarkanTanda();
}

void ZupAturSpeedo::Tandai(Image* kotak, Text* teks, bool aktif) {
    if (kotak) kotak->setColor(aktif ? K::EmasH() : K::TombolKecilH());
    if (teks) teks->setColor(aktif ? K::GelapH() : K::TeksH());
}

// Repaints the selection marks from _pilihan and _set, so code that changes either has to call
// this afterwards.
void ZupAturSpeedo::SegarkanTanda() {
    for (size_t i = 0; i < _kartu.size(); ++i)
        Tandai(_kartu[i].get(), _kartuTeks[i].get(), static_cast<int>(i) == _pilihan);
    for (size_t i = 0; i < _kartuTampil.size(); ++i)
        Tandai(_kartuTampil[i].get(), _kartuTampilTeks[i].get(), static_cast<int>(i) == _set.tampil);
    for (size_t i = 0; i < _kartuRgb.size(); ++i)
        Tandai(_kartuRgb[i].get(), _kartuRgbTeks[i].get(), static_cast<int>(i) == _set.rgb);
    // The marks start with the "ASLI" button, hence the shift by one: warna -1 lights mark 0 and
    // warna 2 lights mark 3. The background row works the same way.
    for (size_t i = 0; i < _tandaWarna.size(); ++i)
        if (Outline* o = _tandaWarna[i].get()) o->setEnabled(static_cast<int>(i) == _set.warna + 1);
    for (size_t i = 0; i < _tandaLatar.size(); ++i)
        if (Outline* o = _tandaLatar[i].get()) o->setEnabled(static_cast<int>(i) == _set.latar + 1);
}

// ------------------------------------------------------------------ camera

void ZupAturSpeedo::KameraKeSpeedo() {
    GarageUIManager* g = GarageUIManager::Instance.get();
    GarageCamera* cam = g ? g->garageCamera.get() : nullptr;
    SpeedoLCDBar* sp = _sp.get();
    RectTransform* cv = sp ? sp->Kanvas() : nullptr;
    MotorModManager* mm = _mmCache.get();
    if (!cam || !cv || !mm) return;
    // Has to be read before SetFocusPart below replaces it, as KameraKembali returns to this
    // target. The pivot remembered next is the mount point of the Kepala_Motor slot.
    _targetLama = cam->TargetSekarang();
    const ModSlot* kepala = mm->SlotDari(MotorPartType::Kepala_Motor);
    _porosLama = kepala ? kepala->mountPoint.get() : nullptr;
    // The viewpoint hangs under the canvas's parent, so it moves along with the part that carries
    // the display.
    if (!_titikKamera) _titikKamera = GameObject::create("ZUP_TitikKameraSpeedo", cv->transform().parent());
    Transform& titik = _titikKamera->transform();
    const Vector3 pos = cv->transform().position();
    const Vector3 atas = mm->transform().up();
    // Puts the viewpoint 0.32 units back against the canvas's forward direction and 0.06 units up
    // along the motor. If those directions are at right angles, the camera is about 0.326 away and
    // looks down by roughly 10.6 degrees. The rotation is worked out from the new position, so it
    // has to come second.
    titik.setPosition(pos - cv->transform().forward() * 0.32f + atas * 0.06f);
    titik.setRotation(Quaternion::lookRotation(pos - titik.position(), atas));
    cam->SetFocusPart(&titik, &cv->transform(), &mm->transform(), g->activeAvatar.get());
    GarageCamera::ZoomBebas(ZOOM_SPEEDO);
}

void ZupAturSpeedo::KameraKembali() {
    GarageUIManager* g = GarageUIManager::Instance.get();
    GarageCamera* cam = g ? g->garageCamera.get() : nullptr;
    MotorModManager* mm = _mmCache.get();
    // Back to the lobby view through its own reset, so its framing hides the standing rider
    // again; a part view hides it through the focus.
    if (cam && _targetLama && _targetLama == cam->defaultView) {
        cam->ResetView();
    } else if (cam && _targetLama && mm) {
        cam->SetFocusPart(_targetLama.get(), _porosLama.get(), &mm->transform(), g->activeAvatar.get());
    }
    // The viewpoint is removed only after the camera has been given its old target again. Clearing
    // _targetLama makes a repeated call leave the camera alone.
    if (GameObject* t = _titikKamera.get()) destroy(t);
    _titikKamera = nullptr;
    _targetLama = nullptr;
}

// ------------------------------------------------------------------ building

bool ZupAturSpeedo::SiapkanPanel() {
    ZupModifUI* ui = _ui.get();
    GameObject* layar = ui ? ui->screen.get() : nullptr;
    if (!layar) return false;
    K::SiapkanGaya(_gayaPanel, *ui, false);
    // Borrows the font of the motor name label, or of the hint line if that label is missing, and
    // falls back to the default font.
    Text* label = ui->txtNamaMotor.get();
    if (!label) label = ui->txtHint.get();
    _gayaPanel.font = label && label->font() ? label->font() : Font::defaultFont();
    RectTransform* panel = K::Obj("ZUP_AturSpeedo", &layar->transform());
    // Anchor and pivot both sit at the bottom centre, so the panel stands BAWAH above the screen's
    // lower edge and a greater height grows upwards.
    panel->setAnchors({0.5f, 0}, {0.5f, 0});
    panel->setPivot({0.5f, 0});
    panel->setAnchoredPosition({0, BAWAH});
    panel->setSizeDelta({LEBAR, TINGGI});
    K::Kotak(_gayaPanel, panel->gameObject(), K::DockH(), true);
    tegak(panel->gameObject(), PAD, JARAK);
    _panel = &panel->gameObject();

    RectTransform* atas = K::Baris("Atas", panel->transform(), TINGGI_TOMBOL, TextAnchor::MiddleLeft);
    atas->gameObject().getComponent<HorizontalLayoutGroup>()->setSpacing(JARAK);
    Ref<ZupAturSpeedo> self = this;
    // Wraps a handler so that it runs only while this component still exists; the buttons belong
    // to the screen and may outlive it.
    const auto aksi = [self](auto fn) {
        return [self, fn] {
            if (ZupAturSpeedo* p = self.get()) fn(*p);
        };
    };
    for (size_t i = 0; i < LABEL_TAB.size(); ++i) {
        const int t = static_cast<int>(i);
        PilihPanel b = K::TombolAksi(_gayaPanel, atas->transform(), std::string("Tab_") + LABEL_TAB[i],
                                     ZupBahasa::T(LABEL_TAB[i]), aksi([t](ZupAturSpeedo& p) { p.PilihTab(t, true); }),
                                     LEBAR_TAB, K::TombolKecilH(), K::TeksH());
        // Images, texts and tab contents are appended in LABEL_TAB order, because PilihTab
        // addresses all three lists with one index.
        _tabImg.push_back(b.kotak);
        _tabTeks.push_back(b.teks);
    }
    flex(K::Obj("Jeda", &atas->transform())->gameObject());
    const auto tombol = [&](const char* nama, const char* teks, float lebar, const Color& latar, const Color& warna,
                            std::function<void()> klik) {
        PilihPanel b = K::TombolAksi(_gayaPanel, atas->transform(), nama, ZupBahasa::T(teks), std::move(klik), lebar,
                                     latar, warna);
        if (Text* t = b.teks.get()) t->setFontSize(32);
    };
    tombol("Reset", "RESET", 140, K::TombolKecilH(), K::TeksH(), aksi([](ZupAturSpeedo& p) { p.KlikReset(); }));
    tombol("Batal", "BATAL", LEBAR_BATAL, K::TombolKecilH(), K::TeksH(), aksi([](ZupAturSpeedo& p) {
               K::Bunyi();
               p.Tutup(false);
           }));
    tombol("Simpan", "SIMPAN", LEBAR_SIMPAN, K::EmasH(), K::GelapH(), aksi([](ZupAturSpeedo& p) {
               K::Bunyi();
               p.Tutup(true);
           }));

    // One builder per tab, in LABEL_TAB order. The loop below runs to the length of LABEL_TAB, so
    // a new label needs a builder here, or the loop reads past the end of this table.
    void (ZupAturSpeedo::*isi[])(Transform&) = {&ZupAturSpeedo::BangunGaya, &ZupAturSpeedo::BangunUkuran,
                                                &ZupAturSpeedo::BangunWarna, &ZupAturSpeedo::BangunRgb};
    for (size_t i = 0; i < LABEL_TAB.size(); ++i) {
        RectTransform* r = K::Obj(std::string("Isi_") + LABEL_TAB[i], &panel->transform());
        K::LE(r->gameObject(), TINGGI_ISI);
        tegak(r->gameObject(), 0, JARAK);
        (this->*isi[i])(r->transform());
        _isiTab.push_back(&r->gameObject());
    }
    panel->gameObject().setActive(false);
    return true;
}

// Cards are added in style order, so a card's position in _kartu is its style number; the hiding
// in Buka and the marks in SegarkanTanda depend on that.
void ZupAturSpeedo::BangunGaya(Transform& isi) {
    RectTransform* r = K::Obj("Kartu", &isi);
    K::LE(r->gameObject(), TINGGI_ISI);
    auto* g = r->gameObject().addComponent<GridLayoutGroup>();
    g->setCellSize({LEBAR_KARTU, TINGGI_KARTU});
    g->setSpacing({JARAK, JARAK});
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(KOLOM);
    Ref<ZupAturSpeedo> self = this;
    for (int i = 0; i < SpeedoLCDBar::JumlahGaya(); ++i) {
        PilihPanel b = K::TombolPilih(_gayaPanel, r->transform(), "Kartu_" + std::to_string(i),
                                      ZupBahasa::T(SpeedoLCDBar::NAMA_GAYA[static_cast<size_t>(i)]), LEBAR_KARTU,
                                      [self, i] {
                                          if (ZupAturSpeedo* p = self.get()) p->PilihGaya(i);
                                      });
        // A long design name goes onto a second line rather than losing its end.
        if (Text* t = b.teks.get()) {
            t->setWordWrapping(true);
            t->setOverflowMode(TextOverflowMode::Overflow);
        }
        _kartu.push_back(b.kotak);
        _kartuTeks.push_back(b.teks);
    }
}

// Builds one row of label, minus button, slider, plus button and value text. The member pointer
// bidang names the setting the slider edits, which lets one listener body serve float fields of
// different meaning.
ZupAturSpeedo::Penggeser ZupAturSpeedo::BarisSlider(Transform& induk, const std::string& nama,
                                                    const std::string& label, float min, float maks, float langkah,
                                                    float S::*bidang, std::function<std::string(float)> teks) {
    RectTransform* baris = K::Baris(nama, induk, TINGGI_BARIS, TextAnchor::MiddleLeft);
    K::LE(K::Teks(_gayaPanel, "Label", baris->transform(), ZupBahasa::T(label), 30, K::TeksH(), TextAnchor::MiddleLeft,
                  false)->gameObject(),
          TINGGI_BARIS, 280);
    Penggeser p;
    p.teks = std::move(teks);
    Ref<ZupAturSpeedo> self = this;
    // The buttons are built before the slider they step (row order), so they reach it through a holder.
    auto pegang = std::make_shared<Ref<Slider>>();
    const auto langkahi = [pegang, langkah](int arah) {
        return [pegang, langkah, arah] {
            K::Bunyi();
            K::Langkah(pegang->get(), langkah, arah);
        };
    };
    PilihPanel kurang = K::TombolPilih(_gayaPanel, baris->transform(), "Kurang", "-", 64, langkahi(-1), 40);
    Slider* s = _gayaPanel.tplSlider ? K::SalinSlider(*_gayaPanel.tplSlider, baris->transform())
                                     : K::SliderPolos(_gayaPanel, baris->transform());
    *pegang = s;
    // The limits are set before the listener is attached, so any value change they cause cannot
    // reach _set.
    s->setMinValue(min);
    s->setMaxValue(maks);
    LayoutElement* le = K::LE(s->gameObject(), 48, 200);
    le->setFlexibleWidth(1);
    PilihPanel tambah = K::TombolPilih(_gayaPanel, baris->transform(), "Tambah", "+", 64, langkahi(1), 40);
    for (auto* pp : {&kurang, &tambah}) K::LE(pp->kotak->gameObject(), 52, 64);
    Text* nilai = K::Teks(_gayaPanel, "Nilai", baris->transform(), "", 30, K::EmasH(), TextAnchor::MiddleRight, true);
    K::LE(nilai->gameObject(), TINGGI_BARIS, 130);
    p.s = s;
    p.nilai = nilai;
    Ref<Text> rn = nilai;
    // The listener needs its own copy of the formatter, since p is a local that ends when this
    // method returns.
    auto fmt = p.teks;
    // The text is refreshed on any notification, but the setting is written only outside a fill.
    // Dragging the brightness slider to 0.8 shows "80%", stores 0.8 in _set.terang and sends a
    // preview.
    s->onValueChanged().addListener([self, rn, fmt, bidang](float v) {
        if (Text* t = rn.get()) t->setText(fmt(v));
        ZupAturSpeedo* pn = self.get();
        if (!pn || pn->_mengisi) return;
        pn->_set.*bidang = v;
        pn->Pratinjau();
    });
    return p;
}

// Holds the display mode buttons, whose index is stored directly in _set.tampil, and four sliders
// for size, offsets and height.
void ZupAturSpeedo::BangunUkuran(Transform& isi) {
    RectTransform* baris = K::Baris("Tampil", isi, TINGGI_BARIS, TextAnchor::MiddleLeft);
    K::LE(K::Teks(_gayaPanel, "Label", baris->transform(), ZupBahasa::T("Tampil"), 30, K::TeksH(),
                  TextAnchor::MiddleLeft, false)->gameObject(),
          TINGGI_BARIS, 280);
    Ref<ZupAturSpeedo> self = this;
    for (size_t i = 0; i < SpeedoLCDBar::NAMA_TAMPIL.size(); ++i) {
        const int v = static_cast<int>(i);
        PilihPanel b = K::TombolPilih(_gayaPanel, baris->transform(), "Tampil_" + std::to_string(i),
                                      ZupBahasa::T(SpeedoLCDBar::NAMA_TAMPIL[i]), 220,
                                      [self, v] {
                                          K::Bunyi();
                                          if (ZupAturSpeedo* p = self.get()) p->PilihTampil(v);
                                      },
                                      28);
        K::LE(b.kotak->gameObject(), 52, 220);
        _kartuTampil.push_back(b.kotak);
        _kartuTampilTeks.push_back(b.teks);
    }
    _pSkala = BarisSlider(isi, "Ukuran", "Ukuran", SpeedoLCDBar::SKALA_MIN, SpeedoLCDBar::SKALA_MAKS, 0.05f, &S::skala,
                          TeksPersen);
    // Both offsets run from -0.3 to 0.3, which TeksGeser shows as -30 to +30.
    _pGeserX = BarisSlider(isi, "GeserX", "Geser kiri-kanan", -0.3f, 0.3f, 0.01f, &S::geserX, TeksGeser);
    _pGeserY = BarisSlider(isi, "GeserY", "Geser atas-bawah", -0.3f, 0.3f, 0.01f, &S::geserY, TeksGeser);
    _pTinggi = BarisSlider(isi, "Tinggi", "Tinggi speedo", SpeedoLCDBar::TINGGI_MIN, SpeedoLCDBar::TINGGI_MAKS, 0.001f,
                           &S::tinggi, TeksTinggi);
}

// Builds a row of colour buttons led by one for the original colour, and collects their outlines
// in tanda. The list is cleared first so that its positions match this row alone.
void ZupAturSpeedo::BarisPalet(Transform& induk, const std::string& nama, const std::string& label, int jumlah,
                               const std::function<Color(int)>& warna, std::vector<Ref<Outline>>& tanda,
                               void (ZupAturSpeedo::*klik)(int)) {
    RectTransform* baris = K::Baris(nama, induk, TINGGI_BARIS, TextAnchor::MiddleLeft);
    baris->gameObject().getComponent<HorizontalLayoutGroup>()->setSpacing(6);
    K::LE(K::Teks(_gayaPanel, "Label", baris->transform(), ZupBahasa::T(label), 30, K::TeksH(), TextAnchor::MiddleLeft,
                  false)->gameObject(),
          TINGGI_BARIS, 280);
    Ref<ZupAturSpeedo> self = this;
    tanda.clear();
    // Starts at -1 for the "ASLI" button, while object names and outline positions start at 0: for
    // "Latar", i = -1 gives "Latar_0" and palette entry 0 gives "Latar_1". The handler receives i
    // unshifted, and the palette is never asked for -1.
    for (int i = -1; i < jumlah; ++i) {
        const bool asli = i < 0;
        PilihPanel b = K::TombolPilih(_gayaPanel, baris->transform(), nama + "_" + std::to_string(i + 1),
                                      asli ? ZupBahasa::T("ASLI") : "", asli ? 110 : SISI_WARNA,
                                      [self, klik, i] {
                                          K::Bunyi();
                                          if (ZupAturSpeedo* p = self.get()) (p->*klik)(i);
                                      },
                                      24);
        K::LE(b.kotak->gameObject(), SISI_WARNA, asli ? 110 : SISI_WARNA);
        if (!asli) b.kotak->setColor(warna(i));
        auto* o = b.kotak->gameObject().addComponent<Outline>();
        o->setEffectColor(K::EmasH());
        o->setEffectDistance({4, -4});
        // Outlines start switched off; SegarkanTanda turns on the one that matches the current
        // setting.
        o->setEnabled(false);
        tanda.push_back(o);
    }
}

void ZupAturSpeedo::BangunWarna(Transform& isi) {
    BarisPalet(isi, "WarnaIsi", "Warna isi", static_cast<int>(SpeedoLCDBar::PALET_ISI.size()),
               [](int i) { return SpeedoLCDBar::PALET_ISI[static_cast<size_t>(i)]; }, _tandaWarna,
               &ZupAturSpeedo::PilihWarna);
    BarisPalet(isi, "Latar", "Latar", static_cast<int>(SpeedoLCDBar::PALET_LATAR.size()),
               [](int i) { return SpeedoLCDBar::PALET_LATAR[static_cast<size_t>(i)]; }, _tandaLatar,
               &ZupAturSpeedo::PilihLatar);
    // Brightness stops at 0.35, so the player cannot dim the display below "35%" with this slider.
    _pTerang = BarisSlider(isi, "Terang", "Kecerahan", 0.35f, 1, 0.05f, &S::terang, TeksPersen);
}

// The position in NAMA_RGB is the mode number stored in _set.rgb, and SegarkanTanda compares it
// with the position in _kartuRgb, so the buttons must stay in that order.
void ZupAturSpeedo::BangunRgb(Transform& isi) {
    RectTransform* baris = K::Baris("Mode", isi, 72, TextAnchor::MiddleLeft);
    Ref<ZupAturSpeedo> self = this;
    for (size_t i = 0; i < SpeedoLCDBar::NAMA_RGB.size(); ++i) {
        const int v = static_cast<int>(i);
        PilihPanel b = K::TombolPilih(_gayaPanel, baris->transform(), "Rgb_" + std::to_string(i),
                                      ZupBahasa::T(SpeedoLCDBar::NAMA_RGB[i]), 250,
                                      [self, v] {
                                          K::Bunyi();
                                          if (ZupAturSpeedo* p = self.get()) p->PilihRgb(v);
                                      },
                                      28);
        K::LE(b.kotak->gameObject(), 72, 250);
        _kartuRgb.push_back(b.kotak);
        _kartuRgbTeks.push_back(b.teks);
    }
    // The speed is a factor from 0.3 to 3, shown by TeksKali as "0.3x" to "3.0x"; its one decimal
    // fits the step of 0.1.
    _pCepat = BarisSlider(isi, "Cepat", "Kecepatan RGB", 0.3f, 3, 0.1f, &S::rgbCepat, TeksKali);
}

}  // namespace zup::game
