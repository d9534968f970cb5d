/*
 * Runs the life cycle of an adjuster bar and leaves what is adjusted to the derived panel's
 * overrides. Buka lets Mulai check and build, shows the bar and fills the slider from the
 * remembered tab; a slide then goes through SaatGeser into SetNilai and on to Pratinjau. The
 * record stays with the derived panel, so the slider is only a view of the tab in _tabAktif, and
 * _mengisi marks when code rather than the player is moving it. Tutup unwinds it all in a fixed
 * order, with the session forgotten last.
 */
#include "game/fitment/PanelPenyetel.h"

#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

GameObject* PanelPenyetel::Panel() const { return _panel.get(); }
Slider* PanelPenyetel::SliderNilai() const { return _slider.get(); }
Text* PanelPenyetel::Readout() const { return _nilai.get(); }
Text* PanelPenyetel::Judul() const { return _judul.get(); }

// With faktor 1000, 0.0123 reads "+12.3 mm", while -0.00004 gives -0.04 and reads "0 mm" without a
// sign. The cut at 0.05 matches the one decimal shown: anything smaller would round to zero.
std::string PanelPenyetel::TeksPanjang(float v, float faktor, const char* satuan) {
    const float x = v * faktor;
    if (std::fabs(x) < 0.05f) return std::string("0") + satuan;
    return NumberFormat::format(x, "+0.0;-0.0;0", Culture::invariant()) + satuan;
}

// A tie goes to the even number: 2.5 reads "2°" and 3.5 reads "4°".
std::string PanelPenyetel::TeksDerajat(float v) {
    return NumberFormat::format(K::Bulat(v), "0", Culture::invariant()) + "°";
}

// The factor is scaled before rounding, so 0.125 becomes 12.5 and reads "12%".
std::string PanelPenyetel::TeksPersen(float v) {
    return NumberFormat::format(K::Bulat(v * 100.0f), "0", Culture::invariant()) + "%";
}

void PanelPenyetel::Nyala(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// Null both without a garage and with a garage that shows no bike, so callers need one test only.
MotorModManager* PanelPenyetel::MotorGarasi() {
    GarageManager* g = GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

std::string PanelPenyetel::IsiKunci(const std::string& kunci) {
    const PreferenceStore& p = PreferenceStore::shared();
    return p.hasKey(kunci) ? kunci + " = " + p.getString(kunci) : kunci + " dihapus";
}

void PanelPenyetel::Pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(ZupBahasa::T(teks));
}

// The bike is compared by identity, so switching to another bike ends the session even if that one
// has the same part. The main area must already be hidden, which Tampilkan does: called earlier,
// with the main area still showing, this returns false.
bool PanelPenyetel::JagaSlot(MotorModManager* mm, MotorPartType tipe) const {
    ZupModifUI* ui = _ui.get();
    if (!ui || !ui->IsOpen() || !GarageManager::Instance || !mm || MotorGarasi() != mm) return false;
    if (GameObject* m = ui->main.get(); m && m->activeSelf()) return false;
    const ModSlot* slot = mm->SlotDari(tipe);
    return slot && slot->currentObject;
}

// The menu is looked up on this component's own object; without it there, SiapkanPanel refuses and
// the bar can't be built.
void PanelPenyetel::awake() { _ui = getComponent<ZupModifUI>(); }

// The handles are kept in _alat because onDestroy needs them to withdraw the tools again. The
// callback goes through a Ref, so a tool pressed after the panel is gone does nothing.
void PanelPenyetel::DaftarAlat(std::initializer_list<MotorPartType> tipe, const bool& aktif) {
    Ref<PanelPenyetel> self = this;
    for (MotorPartType t : tipe)
        _alat.push_back(K::DaftarAlat(t, aktif, [self] {
            if (PanelPenyetel* p = self.get()) p->Buka();
        }));
}

void PanelPenyetel::onDestroy() {
    SaatDihancurkan();
    for (const auto& a : _alat) K::LepasAlat(a);
    _alat.clear();
    // Only an open panel has a preview of its own to drop. Tutup isn't used here, so the stored
    // fit is not re-applied and the menu's main view is not brought back.
    if (_buka) HapusPratinjau();
    _buka = false;
    K::LepasDaftarGarasi(_garasi);
}

void PanelPenyetel::update() {
    if (_buka && _ui && !MasihSah()) Tutup();
}

// ------------------------------------------------------------------ opening and closing

void PanelPenyetel::Buka() {
    // A second press while open must not run Mulai again, which would start a new session over the
    // running edit.
    if (_buka) return;
    if (!Mulai()) return;
    Tampilkan();
    // Set after showing and before the tab is filled: until then SaatGeser ignores slider events,
    // so showing the bar can't write into the record.
    _buka = true;
    PilihTab(_tabAktif, false);
    SetelahMulai();
    const Text* j = _judul.get();
    Log::info(std::string("[") + bentuk().nama + "] dibuka " + IdMotor() + (j ? " " + j->text() : std::string()) + ": " +
              Tersimpan());
}

void PanelPenyetel::Tampilkan() {
    GameObject* p = _panel.get();
    if (!p) return;
    K::AturLebar(RectTransform::of(*p), LEBAR);
    RectTransform& r = RectTransform::of(*p);
    // Only the height is set here; the width AturLebar has just chosen is read back and kept.
    r.setSizeDelta({r.sizeDelta().x, TINGGI});
    K::TahanDaftarGarasi(_garasi);
    if (ZupModifUI* ui = _ui.get())
        if (GameObject* m = ui->main.get()) m->setActive(false);
    p->setActive(true);
}

// The order matters. Clearing _buka first makes SaatGeser deaf, and the preview goes before the
// re-fit so that the stored record is what gets applied. Lupakan comes last because the re-fit may
// still need the session's bike.
void PanelPenyetel::Tutup() {
    _buka = false;
    HapusPratinjau();
    TerapkanTersimpan();
    Nyala(_panel.get(), false);
    K::LepasDaftarGarasi(_garasi);
    // Also with the menu closed under it: the menu opens its screen again but not the main view.
    if (ZupModifUI* ui = _ui.get())
        if (GameObject* m = ui->main.get()) m->setActive(true);
    Lupakan();
}

// ------------------------------------------------------------------ building

Text* PanelPenyetel::Teks(const std::string& nama, Transform& induk, const std::string& isi, float ukuran,
                          const Color& warna, TextAnchor rata, bool tebal) {
    Text* t = K::Teks(_gaya, nama, induk, isi, ukuran, warna, rata, tebal);
    Rapikan(*t, ukuran);
    return t;
}

// The bar is 1360 units at most however small the screen: a long label or readout shrinks
// rather than being cut.
void PanelPenyetel::Rapikan(Text& t, float ukuran) {
    GayakanTeks(t, ukuran);
    // Read after GayakanTeks, which may have changed the size, so the styled size becomes the
    // upper limit for shrinking.
    const float maks = t.fontSize();
    t.setAutoSize(true);
    t.setFontSizeMin(14);
    t.setFontSizeMax(maks);
}

bool PanelPenyetel::SiapkanPanel() {
    if (_panel) return true;
    ZupModifUI* ui = _ui.get();
    GameObject* layar = ui ? ui->screen.get() : nullptr;
    if (!layar) return false;
    K::SiapkanGaya(_gaya, *ui, true);
    const Bentuk& b = bentuk();
    // The controls' callbacks hold a Ref instead of a bare this, so one that fires after the
    // component is destroyed finds null and does nothing.
    Ref<PanelPenyetel> self = this;
    auto aksi = [self](void (PanelPenyetel::*f)()) {
        return [self, f] {
            if (PanelPenyetel* p = self.get()) (p->*f)();
        };
    };

    RectTransform* r = K::Obj(b.nama, &layar->transform());
    r->setAnchors({0.5f, 0}, {0.5f, 0});
    r->setPivot({0.5f, 0});
    r->setAnchoredPosition({0, BAWAH});
    // TINGGI is the sum of the layout below: 14 padding + 60 tabs + 10 spacing + 72 controls + 14
    // padding = 170. Change a row height and this must follow.
    r->setSizeDelta({LEBAR, TINGGI});
    K::Kotak(_gaya, r->gameObject(), K::DockH(), true);
    K::Garis(_gaya, r->transform());
    BangunLuar(*r);
    auto* v = r->gameObject().addComponent<VerticalLayoutGroup>();
    v->setPadding(RectOffset{PAD_X, PAD_X, PAD_Y, PAD_Y});
    v->setSpacing(JARAK_BARIS);
    v->setChildAlignment(TextAnchor::UpperLeft);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);

    RectTransform* barisTab = K::Baris("Tab", r->transform(), TINGGI_TAB, TextAnchor::MiddleLeft);
    // Without a title _judul stays null, which Buka allows for when it writes its log line.
    if (b.judul) {
        Text* j = Teks("Judul", barisTab->transform(), "", 28, K::TeksH(), TextAnchor::MiddleLeft, true);
        K::LE(j->gameObject(), TINGGI_TAB, LEBAR_JUDUL);
        _judul = j;
    }
    BangunAwalTab(barisTab->transform());
    const auto& label = LabelTab();
    for (size_t i = 0; i < label.size(); ++i) {
        // A fresh copy for each turn of the loop, so each tab's callback keeps its own index.
        const int j = static_cast<int>(i);
        TabPanel t = K::BuatTab(_gaya, barisTab->transform(), "Tab_" + label[i], label[i], b.lebarTab, TINGGI_TAB,
                                b.ukuranTab, [self, j] {
                                    if (PanelPenyetel* p = self.get()) p->PilihTab(j, true);
                                });
        if (Text* x = t.teks.get()) Rapikan(*x, b.ukuranTab);
        // The tab's object is reached as the parent of its label, so a tab without a label is
        // stored with a null object.
        GameObject* go = t.teks ? &t.teks->transform().parent()->gameObject() : nullptr;
        _tab.push_back({go, t.teks, t.garis});
    }

    RectTransform* kontrol = K::Baris("Kontrol", r->transform(), TINGGI_KONTROL, TextAnchor::MiddleLeft);
    RectTransform* slider = K::Baris("Slider", kontrol->transform(), TINGGI_KONTROL, TextAnchor::MiddleLeft);
    // The slider group takes the width that the fixed-size buttons leave over, and the slider does
    // the same inside the group.
    K::LE(slider->gameObject(), TINGGI_KONTROL)->setFlexibleWidth(1);
    _grupSlider = &slider->gameObject();
    PilihPanel kurang = K::TombolKecil(_gaya, slider->transform(), "Kurang", "-", [self] {
        if (PanelPenyetel* p = self.get()) p->Langkah(-1);
    });
    // A copy of the menu's own slider is preferred; the plain one stands in when the style has no
    // template or the copy fails.
    Slider* s = _gaya.tplSlider ? K::SalinSlider(*_gaya.tplSlider, slider->transform()) : nullptr;
    if (!s) s = K::SliderPolos(_gaya, slider->transform());
    LayoutElement* le = K::LE(s->gameObject(), 56);
    le->setFlexibleWidth(1);
    le->setMinWidth(160);
    s->onValueChanged().addListener([self](float x) {
        if (PanelPenyetel* p = self.get()) p->SaatGeser(x);
    });
    _slider = s;
    PilihPanel tambah = K::TombolKecil(_gaya, slider->transform(), "Tambah", "+", [self] {
        if (PanelPenyetel* p = self.get()) p->Langkah(1);
    });
    for (const PilihPanel* t : {&kurang, &tambah})
        if (Text* x = t->teks.get()) GayakanTeks(*x, 44);
    Text* nilai = Teks("Nilai", slider->transform(), "", 32, K::EmasH(), TextAnchor::MiddleRight, false);
    K::LE(nilai->gameObject(), TINGGI_KONTROL, LEBAR_NILAI);
    _nilai = nilai;

    BangunKontrol(kontrol->transform());

    auto tombol = [&](const char* nama, const char* teks, float lebar, const Color& latar, const Color& warna,
                      void (PanelPenyetel::*f)()) {
        PilihPanel t = K::TombolAksi(_gaya, kontrol->transform(), nama, ZupBahasa::T(teks), aksi(f), lebar, latar, warna);
        if (Text* x = t.teks.get()) Rapikan(*x, 30);
    };
    tombol("BtnReset", "RESET", LEBAR_RESET, K::TombolKecilH(), K::TeksH(), &PanelPenyetel::KlikReset);
    tombol("BtnBatal", "BATAL", LEBAR_BATAL, K::TombolKecilH(), K::TeksH(), &PanelPenyetel::KlikBatal);
    tombol("BtnSimpan", "SIMPAN", LEBAR_SIMPAN, K::EmasH(), K::GelapH(), &PanelPenyetel::KlikSimpan);

    r->gameObject().setActive(false);
    // Set at the very end, as this is the mark by which the next call knows the bar is already
    // built.
    _panel = &r->gameObject();
    return true;
}

GameObject* PanelPenyetel::BuatPilAtur(const std::string& nama, bool gayaMenu) {
    ZupModifUI* ui = _ui.get();
    if (!ui) return nullptr;
    K::SiapkanGaya(_gaya, *ui, true);
    Transform* induk = K::IndukPil(*ui);
    if (!induk) return nullptr;
    Ref<PanelPenyetel> self = this;
    RectTransform* r = K::BuatPil(_gaya, *induk, nama, {LEBAR_PIL, TINGGI_PIL}, K::EmasH(), [self] {
        if (PanelPenyetel* p = self.get()) p->Buka();
    });
    auto* h = r->gameObject().addComponent<HorizontalLayoutGroup>();
    // The content fits the chip: 14 + 36 icon + 6 + 90 label + 14 = 160 of 168 units wide, and 6 +
    // 44 + 6 = 56 of 60 high.
    h->setPadding(RectOffset{14, 14, 6, 6});
    h->setSpacing(6);
    h->setChildAlignment(TextAnchor::MiddleCenter);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(false);
    Color warna = K::GelapH();
    std::shared_ptr<Font> font;
    // Takes warna and font by reference and may replace them, so it has to run before the icon and
    // label are coloured.
    const bool gaya = gayaMenu && ui->SalinGayaTombolAtur(r->gameObject().getComponent<Image>(), warna, font);
    if (auto ikon = ui->IkonAlatKanan()) {
        RectTransform* i = K::Obj("Ikon", &r->transform());
        K::LE(i->gameObject(), 36, 36);
        auto* img = i->gameObject().addComponent<Image>();
        img->setSprite(ikon);
        img->setColor(warna);
        img->setPreserveAspect(true);
        img->setRaycastTarget(false);
    }
    Text* t = Teks("Teks", r->transform(), ZupBahasa::T("ATUR"), 32, warna, TextAnchor::MiddleCenter, true);
    if (gaya && font) t->setFont(font);
    K::LE(t->gameObject(), 44, 90);
    return &r->gameObject();
}

// ------------------------------------------------------------------ tabs and values

void PanelPenyetel::PilihTab(int j, bool bunyi) {
    if (bunyi) K::Bunyi();
    _tabAktif = j;
    for (size_t i = 0; i < _tab.size(); ++i) {
        const bool aktif = static_cast<int>(i) == j;
        if (Text* t = _tab[i].teks.get()) t->setColor(aktif ? K::EmasH() : K::SubH());
        if (Image* g = _tab[i].garis.get()) g->setEnabled(aktif);
    }
    // With tabPilihan at -1 no tab index matches, so the slider group stays visible on all tabs.
    const bool pilihan = j == bentuk().tabPilihan;
    Nyala(_grupSlider.get(), !pilihan);
    SaatPilihTab();
    // _tabAktif already names the new tab while the slider still holds the old tab's value. Moving
    // the limits can clamp that value and raise a change event, which SaatGeser would then write
    // into the wrong field; the flag blocks it.
    _mengisi = true;
    if (!pilihan)
        if (Slider* s = _slider.get()) {
            float lo = 0, hi = 1;
            Rentang(j, lo, hi);
            s->setWholeNumbers(false);
            s->setMinValue(lo);
            s->setMaxValue(hi);
            const float v = Nilai(j);
            s->setValueWithoutNotify(v);
            if (Text* n = _nilai.get()) n->setText(TeksNilai(j, v));
        }
    TandaiPilihan();
    _mengisi = false;
}

// The record is written before SaatDiubah and Pratinjau, since both work from it. Events from
// filling the slider, from a closed bar or on the choice tab are dropped.
void PanelPenyetel::SaatGeser(float v) {
    if (_mengisi || !_buka || _tabAktif == bentuk().tabPilihan) return;
    SetNilai(_tabAktif, v);
    SaatDiubah();
    if (Text* n = _nilai.get()) n->setText(TeksNilai(_tabAktif, v));
    Pratinjau();
}

// Doesn't touch the record itself: it passes the slider, the tab's step size and the direction (-1
// or 1) to the shared frame.
void PanelPenyetel::Langkah(int arah) {
    K::Bunyi();
    if (_tabAktif == bentuk().tabPilihan) return;
    K::Langkah(_slider.get(), LangkahTab(_tabAktif), arah);
}

// ------------------------------------------------------------------ buttons

void PanelPenyetel::KlikReset() {
    K::Bunyi();
    if (!AdaTarget()) return;
    IsiBawaan();
    PilihTab(_tabAktif, false);
    TandaiPilihan();
    // PilihTab refills the slider without notifying, so SaatGeser doesn't run and the preview has
    // to be asked for here. Nothing is stored yet, and BATAL still returns to the old record.
    Pratinjau();
}

void PanelPenyetel::KlikBatal() {
    K::Bunyi();
    Tutup();
}

void PanelPenyetel::KlikSimpan() {
    K::Bunyi();
    if (!AdaTarget()) {
        Tutup();
        return;
    }
    // Stored before Tutup, because closing re-fits the part from the store and would otherwise
    // bring the old record back.
    const bool cloud = SimpanIsi();
    const Text* n = _nilai.get();
    Log::info(std::string("[") + bentuk().nama + "] SIMPAN " + Tersimpan() + (n ? ", terakhir " + n->text() : ""));
    if (!cloud) {
        Tutup();
        return;
    }
    // Asked before Tutup, whose Lupakan may drop the bike that IdMotor reads. When such a backup
    // exists the cloud call is skipped, though the local record has been stored.
    const bool cadangan = K::AdaCadanganPratinjau(IdMotor(), TipeCadangan());
    Tutup();
    if (!cadangan) K::SimpanCloud();
}

}  // namespace zup::game
