/*
 * Lets the player write text pieces on a jerigen in the garage and see them live. PasangOtomatis
 * attaches the component to the menu object, and update then polls whether writing is possible and
 * shows or hides a button by the result. Pressing it runs Buka, which loads the motor's stored
 * pieces into the working copy isi. Each edit changes the piece picked by pilih and sends the
 * whole of isi to the preview through Pratinjau. Only KlikSimpan stores isi; saving, cancelling
 * and the session guard all end in Tutup, which drops the preview and the working copy.
 */
#include "game/decor/ZupTulisJerigen.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/pillion/BarangBonceng.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace decor;

std::string T(std::string_view s) { return ZupBahasa::T(s); }
Color keWarna(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int bulatGenap(float v) { return static_cast<int>(std::nearbyint(v)); }
void tandai(const Pilih& p, bool on) {
    if (Image* b = p.bg.get()) b->setColor(on ? EmasH() : TombolKecilH());
    if (Text* t = p.teks.get()) t->setColor(on ? GelapH() : TeksH());
}
// Accepts null, and skips the call when the state already matches, so refreshes can run often
// without switching objects needlessly.
void aktifkan(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

void ZupTulisJerigen::PasangOtomatis() {
    // The flag lets the scene listener be added once, however often this is called. The direct
    // call at the end serves the scene that is already loaded, for which the event won't come
    // again.
    static bool terdaftar = false;
    if (!terdaftar) {
        terdaftar = true;
        SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { PasangDi(); });
    }
    PasangDi();
}

void ZupTulisJerigen::PasangDi() {
    if (!FITUR_AKTIF) return;
    ZupModifUI* m = ZupModifUI::Instance.get();
    if (!m) m = findObjectOfType<ZupModifUI>(true);
    // Repeated calls are harmless: an object that already carries the component is left alone, so
    // scene loads never stack a second copy on it.
    if (!m || m->gameObject().getComponent<ZupTulisJerigen>()) return;
    m->gameObject().addComponent<ZupTulisJerigen>();
}

void ZupTulisJerigen::awake() { ui = getComponent<ZupModifUI>(); }

void ZupTulisJerigen::onDestroy() {
    // The preview is set through static calls on JerigenTeks and not held here, so destroying this
    // component in mid-session has to remove it explicitly.
    if (buka) JerigenTeks::HapusPratinjau();
}

JerigenTeks::Potong* ZupTulisJerigen::Terpilih() {
    // The result points into isi.potong, so adding or erasing a piece, or replacing isi, makes it
    // invalid; fetch it again afterwards. Null covers both no session and an index out of range,
    // and the edit handlers rely on that to do nothing.
    if (!isiAda || pilih < 0 || pilih >= static_cast<int>(isi.potong.size())) return nullptr;
    return &isi.potong[static_cast<size_t>(pilih)];
}

bool ZupTulisJerigen::BolehTulis(MotorModManager** motor, JerigenTeks** jerigenOut) const {
    // Passes only with the menu open, its main part visible, the goods chip active and a current
    // motor that has a JerigenTeks among its active children. The out parameters are optional.
    // They are filled once a motor is found, even if the result is false because no jerigen was
    // there, so callers must go by the return value.
    if (!FITUR_AKTIF || !BarangBonceng::Aktif) return false;
    ZupModifUI* u = ui.get();
    if (!u || !u->IsOpen() || !u->main || !u->main->activeInHierarchy()) return false;
    MotorPartType t;
    if (!u->ChipBarangAktif(t) || t != MotorPartType::BoncengBarang) return false;
    GarageManager* g = GarageManager::Instance.get();
    MotorModManager* m = g ? g->currentActiveMotor.get() : nullptr;
    if (!m) return false;
    JerigenTeks* j = nullptr;
    // The first match is the one that gets edited; further ones are ignored.
    for (JerigenTeks* c : m->gameObject().getComponentsInChildren<JerigenTeks>(false)) {
        j = c;
        break;
    }
    if (motor) *motor = m;
    if (jerigenOut) *jerigenOut = j;
    return j != nullptr;
}

void ZupTulisJerigen::update() {
    // An open session is checked every frame and the button logic is skipped, since the button is
    // hidden then.
    if (buka) {
        JagaSesi();
        return;
    }
    const float kini = Time::unscaledTime();
    // Searching the motor's children is limited to about five times a second: a check at 10.0
    // allows the next from 10.2 on. Unscaled time keeps this going while the game's time scale is
    // zero.
    if (kini >= cekBerikut) {
        cekBerikut = kini + 0.2f;
        PerbaruiPil();
    }
    // Registration with the menu is repeated every frame while the button shows, not just on the
    // slower check.
    if (GameObject* p = pil.get(); p && p->activeInHierarchy()) TempelKeChip();
}

void ZupTulisJerigen::PerbaruiPil() {
    ZupModifUI* u = ui.get();
    // A null anchor means either that writing isn't possible now or that the menu has no chip or
    // tray to offer; both hide the button.
    RectTransform* jangkar = BolehTulis() && u ? u->ChipAtauTray() : nullptr;
    chipPil = jangkar;
    if (!jangkar) {
        if (GameObject* p = pil.get(); p && p->activeSelf()) p->setActive(false);
        return;
    }
    // Built on first need. If BuatPil fails, pil stays empty and the next check tries again.
    if (!pil) BuatPil();
    GameObject* p = pil.get();
    if (!p) return;
    if (!p->activeSelf()) {
        p->setActive(true);
        // The last sibling is drawn over the others, so the button isn't covered when it
        // reappears.
        p->transform().setAsLastSibling();
    }
    TempelKeChip();
}

void ZupTulisJerigen::TempelKeChip() {
    ZupModifUI* u = ui.get();
    GameObject* p = pil.get();
    if (u && p) u->DaftarAksi(RectTransform::find(*p), ZupModifUI::AKSI_TULIS);
}

void ZupTulisJerigen::BuatPil() {
    ZupModifUI* u = ui.get();
    if (!u) return;
    gaya.Siapkan(u);
    GameObject* induk = u->main ? u->main.get() : u->screen.get();
    if (!induk) return;
    RectTransform* r = Obj("ZUP_TulisJerigen_Tombol", &induk->transform());
    r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->setPivot({0.5f, 0});
    r->setSizeDelta({LEBAR_PIL, TINGGI_PIL});
    // Takes the button out of any layout group on its parent, which would otherwise move and
    // resize it.
    LE(r->gameObject(), 0)->setIgnoreLayout(true);
    Image* img = Kotak(gaya, r->gameObject(), EmasH(), true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    // Callbacks hold a Ref and test it before use, so a click arriving after this component is
    // gone does nothing. The panel's callbacks follow the same pattern.
    Ref<ZupTulisJerigen> self = this;
    b->onClick().addListener([self] {
        if (self) self->Buka();
    });
    Text* t = Teks(gaya, "Teks", &r->transform(), T("TULIS"), 32, GelapH(), TextAlignment::Center, true);
    Penuh(RectTransform::find(t->gameObject()));
    Color warna;
    std::shared_ptr<Font> f;
    // On success the menu's own button style replaces the dark default text colour; the font is
    // replaced only if one was handed back.
    if (u->SalinGayaTombolAtur(img, warna, f)) {
        t->setColor(warna);
        if (f) t->setFont(f);
    }
    // Left inactive so that PerbaruiPil does the first activation and the reordering that goes
    // with it.
    r->gameObject().setActive(false);
    pil = &r->gameObject();
}

void ZupTulisJerigen::JagaSesi() {
    ZupModifUI* u = ui.get();
    GarageManager* g = GarageManager::Instance.get();
    JerigenTeks* j = jerigen.get();
    // The session ends once the menu closes, the garage switches motor, or the jerigen is gone,
    // disabled or hidden. Unsaved edits are dropped, because Tutup doesn't store. The visibility
    // of the menu's main part isn't tested here, as Buka hides it itself.
    if (!u || !u->IsOpen() || !mm || !g || g->currentActiveMotor.get() != mm.get() || !j || !j->enabled() ||
        !j->gameObject().activeInHierarchy())
        Tutup();
}

// ---------------------------------------------------------------- the panel

bool ZupTulisJerigen::SiapkanPanel() {
    // The panel is built once and then reused. Both failure exits come before the first chip is
    // added to a list, and panel is set only at the end, so a failed attempt can be repeated
    // without doubling the lists.
    if (panel) return true;
    ZupModifUI* u = ui.get();
    if (!u || !u->screen) return false;
    gaya.Siapkan(u);
    RectTransform* akar = AkarPanel(gaya, *u, "ZUP_TulisJerigen", {LEBAR, TINGGI}, RectOffset{16, 16, 16, 16}, 8, false);
    if (!akar) return false;
    Transform* a = &akar->transform();
    Ref<ZupTulisJerigen> self = this;
    // Wraps a member function without arguments as a button callback that first checks that the
    // component still exists.
    auto aksi = [self](void (ZupTulisJerigen::*f)()) {
        return [self, f] {
            if (ZupTulisJerigen* p = self.get()) (p->*f)();
        };
    };

    // Pieces and the actions.
    RectTransform* b1 = Baris("Potongan", a, 64, TextAnchor::MiddleLeft);
    LE(Teks(gaya, "Judul", &b1->transform(), T("Teks"), 30, SubH(), TextAlignment::Left, true)->gameObject(), 64, 80);
    RectTransform* daftar = Baris("Daftar", &b1->transform(), 64, TextAnchor::MiddleLeft);
    LayoutElement* le = LE(daftar->gameObject(), 64);
    le->setFlexibleWidth(1);
    le->setMinWidth(200);
    // Clips the chips to the row, so many pieces can't spill over the action buttons beside them.
    daftar->gameObject().addComponent<RectMask2D>();
    // Chips for the maximum number of pieces are made up front, and TampilChipPotong shows as many
    // as are in use. The label counts from 1, the index from 0.
    for (int k = 0; k < JerigenTeks::MAKS_POTONG; ++k) {
        Pilih c = TombolAksi(gaya, &daftar->transform(), "Potong_" + std::to_string(k), std::to_string(k + 1),
                             [self, k] {
                                 if (self) self->PilihPotong(k);
                             },
                             58, TombolKecilH(), TeksH());
        chipPotong.push_back(&c.bg->gameObject());
        potong.push_back(c);
    }
    Pilih tambah = TombolAksi(gaya, &daftar->transform(), "BtnTambah", "+", aksi(&ZupTulisJerigen::KlikTambah), 64,
                              OranyeH(), GelapH(), 44);
    btnTambah = &tambah.bg->gameObject();
    TombolAksi(gaya, &b1->transform(), "BtnHapus", T("HAPUS"), aksi(&ZupTulisJerigen::KlikHapus), 130, TombolKecilH(),
               TeksH());
    TombolAksi(gaya, &b1->transform(), "BtnBatal", T("BATAL"), aksi(&ZupTulisJerigen::KlikBatal), 130, TombolKecilH(),
               TeksH());
    TombolAksi(gaya, &b1->transform(), "BtnSimpan", T("SIMPAN"), aksi(&ZupTulisJerigen::KlikSimpan), 170, EmasH(),
               GelapH());

    BuatKolom(a);

    // Font and colour.
    RectTransform* b3 = Baris("Gaya", a, 64, TextAnchor::MiddleLeft);
    LE(Teks(gaya, "JudulHuruf", &b3->transform(), T("Huruf"), 24, SubH(), TextAlignment::Left, true)->gameObject(), 64,
       90);
    for (int k = 0; k < 3; ++k)
        hurufChip.push_back(TombolAksi(gaya, &b3->transform(), "Huruf_" + std::to_string(k), JerigenTeks::NAMA_FONT[static_cast<size_t>(k)],
                                       [self, k] {
                                           if (self) self->PilihFont(k);
                                       },
                                       150, TombolKecilH(), TeksH(), 36));
    LE(Obj("Sela", &b3->transform())->gameObject(), 64, 30);
    LE(Teks(gaya, "JudulWarna", &b3->transform(), T("Warna"), 24, SubH(), TextAlignment::Left, true)->gameObject(), 64,
       90);
    for (int k = 0; k < static_cast<int>(JerigenTeks::WARNA.size()); ++k) BulatanWarna(&b3->transform(), k);

    // Tabs and the value.
    RectTransform* b4 = Baris("Atur", a, 64, TextAnchor::MiddleLeft);
    // The tab index must match the J_ constants used by Rentang, Nilai and SaatGeser, and the
    // entries of LANGKAH.
    for (int j = 0; j < 4; ++j)
        tabs.push_back(BuatTab(gaya, &b4->transform(), "Tab_" + std::to_string(j), T(LABEL_TAB[static_cast<size_t>(j)]),
                               64, 124, 28, [self, j] {
                                   if (self) self->PilihTab(j, true);
                               }));
    TombolAksi(gaya, &b4->transform(), "Kurang", "-", [self] {
        if (self) self->Langkah(-1);
    }, 64, TombolKecilH(), TeksH(), 30);
    Slider* s = decor::SliderNilai(gaya, &b4->transform(), false);
    // Both dragging and the step buttons reach the piece through this listener; TampilSlider sets
    // the value without notifying.
    s->onValueChanged().addListener([self](float v) {
        if (self) self->SaatGeser(v);
    });
    slider = s;
    TombolAksi(gaya, &b4->transform(), "Tambah", "+", [self] {
        if (self) self->Langkah(1);
    }, 64, TombolKecilH(), TeksH(), 30);
    Text* n = Teks(gaya, "Nilai", &b4->transform(), "", 30, EmasH(), TextAlignment::Right, true);
    LE(n->gameObject(), 64, 140);
    nilai = n;
    TombolAksi(gaya, &b4->transform(), "BtnTengah", T("TENGAH"), aksi(&ZupTulisJerigen::KlikTengah), 140,
               TombolKecilH(), TeksH());

    akar->gameObject().setActive(false);
    panel = &akar->gameObject();
    return true;
}

void ZupTulisJerigen::BuatKolom(Transform* induk) {
    RectTransform* k = Obj("Kolom", induk);
    LE(k->gameObject(), 104);
    Image* kotak = Kotak(gaya, k->gameObject(), KolomH, true);
    RectTransform* area = Obj("Area", &k->transform());
    area->setAnchors({0, 0}, {1, 1});
    area->setOffsetMin({18, 8});
    area->setOffsetMax({-18, -8});
    area->gameObject().addComponent<RectMask2D>();
    Text* petunjuk = Teks(gaya, "Petunjuk", &area->transform(),
                          T("Tulis kata / kalimat... (tiap potongan bisa digeser sendiri)"), 34,
                          Color{0.25f, 0.25f, 0.3f, 0.6f}, TextAlignment::Center, false);
    petunjuk->setFontStyle(FontStyles::Italic);
    Penuh(RectTransform::find(petunjuk->gameObject()));
    Text* teks = Teks(gaya, "Teks", &area->transform(), "", 40, keWarna(JerigenTeks::WARNA[0]), TextAlignment::Center,
                      false);
    teks->setWordWrapping(true);
    teks->setOverflowMode(TextOverflowMode::Overflow);
    // Typed markup stays visible as plain characters instead of changing the style.
    teks->setRichText(false);
    Penuh(RectTransform::find(teks->gameObject()));
    auto* f = k->gameObject().addComponent<InputField>();
    f->setTargetGraphic(kotak);
    f->setTextComponent(teks);
    f->setPlaceholder(petunjuk);
    // Return adds a line break rather than submitting, so a piece can span several lines.
    f->setLineType(LineType::MultiLineNewline);
    f->setCharacterLimit(JerigenTeks::MAKS_HURUF);
    Ref<ZupTulisJerigen> self = this;
    f->onValueChanged().addListener([self](std::string s) {
        if (self) self->SaatKetik(s);
    });
    input = f;
}

void ZupTulisJerigen::BulatanWarna(Transform* induk, int k) {
    RectTransform* r = Obj("Warna_" + std::to_string(k), induk);
    LE(r->gameObject(), 60, 60);
    Image* cincin = Kotak(gaya, r->gameObject(), EmasH(), false);
    // The ring starts hidden; TampilGaya enables it for the colour in use.
    cincin->setEnabled(false);
    RectTransform* isiR = Obj("Isi", &r->transform());
    isiR->setAnchors({0, 0}, {1, 1});
    // An inset of 6 on each side turns the 60 by 60 cell into a 48 by 48 swatch and leaves the
    // ring visible around it.
    isiR->setOffsetMin({6, 6});
    isiR->setOffsetMax({-6, -6});
    Image* img = Kotak(gaya, isiR->gameObject(), keWarna(JerigenTeks::WARNA[static_cast<size_t>(k)]), true);
    auto* b = isiR->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    Ref<ZupTulisJerigen> self = this;
    b->onClick().addListener([self, k] {
        if (self) self->PilihWarna(k);
    });
    // Rings must be added in palette order, since TampilGaya compares ring k with WARNA[k].
    cincinWarna.push_back(cincin);
}

// ---------------------------------------------------------------- the session

void ZupTulisJerigen::Buka() {
    if (buka) return;
    MotorModManager* m = nullptr;
    JerigenTeks* j = nullptr;
    // Nothing has changed up to here, so a refusal leaves the menu as it was. Motor and jerigen
    // are kept afterwards for JagaSesi to compare against.
    if (!BolehTulis(&m, &j) || !SiapkanPanel()) return;
    Bunyi();
    mm = m;
    jerigen = j;
    isi = JerigenTeks::BacaTersimpan(m->motorIDString);
    // An open session has at least one piece, so there is something selected to type into;
    // KlikHapus keeps the same rule.
    if (isi.potong.empty()) isi.potong.emplace_back();
    isiAda = true;
    pilih = 0;
    AturLebar(RectTransform::find(*panel), LEBAR);
    AturFontPilihan();
    TampilSemua();
    Pratinjau();
    aktifkan(pil.get(), false);
    // Hidden only after the panel and preview are ready. Tutup brings it back.
    if (ZupModifUI* u = ui.get()) aktifkan(u->main.get(), false);
    panel->setActive(true);
    aksiGarasi = SembunyikanAksiGarasi();
    buka = true;
}

void ZupTulisJerigen::Tutup() {
    // The common end of saving, cancelling and a broken session. It stores nothing, so a caller
    // that wants the edits kept must save them first.
    buka = false;
    JerigenTeks::HapusPratinjau();
    if (InputField* f = input.get()) f->deactivateInputField();
    aktifkan(panel.get(), false);
    KembalikanAksiGarasi(aksiGarasi);
    // If the session ended because the menu itself closed, its main part must stay hidden.
    if (ZupModifUI* u = ui.get(); u && u->IsOpen()) aktifkan(u->main.get(), true);
    mm.reset();
    jerigen.reset();
    isi = JerigenTeks::Polos();
    // With the flag cleared Terpilih returns null, so a late slider or text event can't change
    // anything.
    isiAda = false;
    // Makes the next update check at once, so the button returns without waiting out the interval.
    cekBerikut = 0;
}

void ZupTulisJerigen::AturFontPilihan() {
    JerigenTeks* j = jerigen.get();
    if (!j) return;
    // Stops at the shorter of the two lists; a font that isn't loaded leaves its chip in the
    // panel's font.
    for (size_t k = 0; k < hurufChip.size() && k < j->font.size(); ++k)
        if (j->font[k])
            if (Text* t = hurufChip[k].teks.get()) t->setFont(j->font[k]);
}

void ZupTulisJerigen::TampilSemua() {
    TampilChipPotong();
    // Loading text into the field must not count as typing; SaatKetik ignores events while the
    // flag is set.
    mengisi = true;
    if (InputField* f = input.get()) {
        JerigenTeks::Potong* p = Terpilih();
        f->setTextWithoutNotify(p ? p->teks : std::string{});
    }
    mengisi = false;
    TampilGaya();
    PilihTab(tab, false);
}

void ZupTulisJerigen::TampilChipPotong() {
    const int n = isiAda ? static_cast<int>(isi.potong.size()) : 0;
    for (int k = 0; k < static_cast<int>(chipPotong.size()); ++k) {
        // With three pieces, chips 0 to 2 show and the rest are hidden. The add button disappears
        // at the maximum.
        aktifkan(chipPotong[static_cast<size_t>(k)].get(), k < n);
        if (k < n) tandai(potong[static_cast<size_t>(k)], k == pilih);
    }
    aktifkan(btnTambah.get(), n < JerigenTeks::MAKS_POTONG);
}

void ZupTulisJerigen::TampilGaya() {
    JerigenTeks::Potong* p = Terpilih();
    if (!p) return;
    for (int k = 0; k < static_cast<int>(hurufChip.size()); ++k) tandai(hurufChip[static_cast<size_t>(k)], k == p->font);
    for (size_t k = 0; k < cincinWarna.size(); ++k) {
        const Color32& w = JerigenTeks::WARNA[k];
        if (Image* c = cincinWarna[k].get())
            c->setEnabled(w.r == p->warna.r && w.g == p->warna.g && w.b == p->warna.b);
    }
    InputField* f = input.get();
    Text* t = f ? f->textComponent() : nullptr;
    if (t) {
        const Color c = keWarna(p->warna);
        // Weighs the channels by perceived brightness, so that light text stays readable in the
        // field. White gives 1.0 and pure yellow 0.886, both shown as grey; pure green gives 0.587
        // and keeps its colour. The piece's own colour isn't touched.
        const bool terang = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.85f;
        t->setColor(terang ? Color{0.45f, 0.45f, 0.45f, 1} : c);
        JerigenTeks* j = jerigen.get();
        if (j && p->font >= 0 && p->font < static_cast<int>(j->font.size()) && j->font[static_cast<size_t>(p->font)])
            t->setFont(j->font[static_cast<size_t>(p->font)]);
    }
}

void ZupTulisJerigen::PilihTab(int j, bool suara) {
    if (suara) Bunyi();
    // The clamp keeps tab usable as an index into LANGKAH: a request for 7 selects 3. Internal
    // refreshes pass suara as false to stay silent.
    tab = std::clamp(j, 0, 3);
    for (int k = 0; k < static_cast<int>(tabs.size()); ++k) {
        if (Text* t = tabs[static_cast<size_t>(k)].teks.get()) t->setColor(k == tab ? EmasH() : SubH());
        if (Image* g = tabs[static_cast<size_t>(k)].garis.get()) g->setEnabled(k == tab);
    }
    TampilSlider();
}

void ZupTulisJerigen::TampilSlider() {
    JerigenTeks::Potong* p = Terpilih();
    Slider* s = slider.get();
    if (!p || !s) return;
    const auto [lo, hi] = Rentang(tab);
    // If changing the limits makes the slider clamp its old value and notify, the flag stops
    // SaatGeser from writing the previous tab's number into the new tab's field. Limits go first
    // so the new value is judged against its own range. A stored value outside them is only
    // displayed clamped; the piece keeps it until the slider moves.
    mengisi = true;
    s->setMinValue(lo);
    s->setMaxValue(hi);
    s->setValueWithoutNotify(std::clamp(Nilai(*p, tab), lo, hi));
    mengisi = false;
    if (Text* n = nilai.get()) n->setText(TeksNilai(tab, s->value()));
}

std::pair<float, float> ZupTulisJerigen::Rentang(int t) {
    switch (t) {
        case J_X: return {-JerigenTeks::GESER_X, JerigenTeks::GESER_X};
        case J_Y: return {JerigenTeks::GESER_Y_BAWAH, JerigenTeks::GESER_Y_ATAS};
        case J_UKURAN: return {JerigenTeks::UKURAN_MIN, JerigenTeks::UKURAN_MAKS};
        default: return {-180, 180};
    }
}

float ZupTulisJerigen::Nilai(const JerigenTeks::Potong& p, int t) {
    switch (t) {
        case J_X: return p.x;
        case J_Y: return p.y;
        case J_UKURAN: return p.ukuran;
        default: return p.putar;
    }
}

std::string ZupTulisJerigen::TeksNilai(int t, float v) {
    const Culture& inv = Culture::invariant();
    switch (t) {
        case J_X:
        // Offsets are multiplied by 100 and always signed except at zero: 0.05 reads "+5.0 cm",
        // -0.05 reads "-5.0 cm" and 0 reads "0.0 cm". The invariant culture keeps the decimal
        // point the same in every language.
        case J_Y: return NumberFormat::format(v * 100, "+0.0;-0.0;0.0", inv) + " cm";
        case J_UKURAN: return std::to_string(bulatGenap(v * 100));
        default: return std::to_string(bulatGenap(v)) + "°";
    }
}

void ZupTulisJerigen::SaatGeser(float v) {
    JerigenTeks::Potong* p = Terpilih();
    if (mengisi || !p) return;
    switch (tab) {
        case J_X: p->x = v; break;
        case J_Y: p->y = v; break;
        case J_UKURAN: p->ukuran = v; break;
        default: p->putar = v; break;
    }
    if (Text* n = nilai.get()) n->setText(TeksNilai(tab, v));
    Pratinjau();
}

void ZupTulisJerigen::Langkah(int arah) {
    Slider* s = slider.get();
    if (!s) return;
    // One step in the direction of arah, held within the current tab's limits. Setting the value
    // with notification lets SaatGeser store it and refresh the preview, so neither is done here.
    const float baru = std::clamp(s->value() + LANGKAH[static_cast<size_t>(tab)] * static_cast<float>(arah),
                                  s->minValue(), s->maxValue());
    s->setValue(baru);
}

void ZupTulisJerigen::KlikTengah() {
    Bunyi();
    JerigenTeks::Potong* p = Terpilih();
    if (!p) return;
    // Resets position and rotation but keeps size, font, colour and text. TampilSlider sends no
    // event, so the preview has to be refreshed separately.
    p->x = 0;
    p->y = 0;
    p->putar = 0;
    TampilSlider();
    Pratinjau();
}

void ZupTulisJerigen::PilihPotong(int i) {
    Bunyi();
    if (!isiAda || i < 0 || i >= static_cast<int>(isi.potong.size())) return;
    pilih = i;
    // Selecting alters no content, so only the widgets are refreshed and the preview stays as it
    // is.
    TampilSemua();
}

void ZupTulisJerigen::SaatKetik(const std::string& teks) {
    JerigenTeks::Potong* p = Terpilih();
    if (mengisi || !p) return;
    p->teks = teks;
    // Only the chips are refreshed; TampilSemua would write the text back into the field while the
    // player is typing in it.
    TampilChipPotong();
    Pratinjau();
}

void ZupTulisJerigen::KlikTambah() {
    Bunyi();
    if (!isiAda || static_cast<int>(isi.potong.size()) >= JerigenTeks::MAKS_POTONG) return;
    JerigenTeks::Potong baru;
    // The new piece takes font, colour, size and sideways position from the selected one, but
    // neither its text nor its rotation. These are copied before push_back, which may move the
    // vector and leave p dangling.
    if (const JerigenTeks::Potong* p = Terpilih()) {
        baru.font = p->font;
        baru.warna = p->warna;
        baru.ukuran = p->ukuran;
        baru.x = p->x;
        // Places it lower by 0.12 times the size, so that it doesn't cover the selected one: from
        // y 0 at size 1 it lands at -0.12, at size 0.5 at -0.06. The clamp stops it at the lower
        // limit.
        baru.y = std::clamp(p->y - 0.12f * p->ukuran, JerigenTeks::GESER_Y_BAWAH, JerigenTeks::GESER_Y_ATAS);
    }
    isi.potong.push_back(baru);
    pilih = static_cast<int>(isi.potong.size()) - 1;
    TampilSemua();
    Pratinjau();
    if (InputField* f = input.get()) {
        f->select();
        f->activateInputField();
    }
}

void ZupTulisJerigen::KlikHapus() {
    Bunyi();
    if (!isiAda || !Terpilih()) return;
    isi.potong.erase(isi.potong.begin() + pilih);
    if (isi.potong.empty()) isi.potong.emplace_back();
    // The following piece moves into the freed index and becomes selected; after the last one is
    // deleted, the one before it is. With three pieces, deleting index 2 selects 1, while deleting
    // index 0 stays at 0. Deleting the only piece leaves a fresh blank one.
    pilih = std::min(std::max(pilih, 0), static_cast<int>(isi.potong.size()) - 1);
    TampilSemua();
    Pratinjau();
}

void ZupTulisJerigen::PilihFont(int f) {
    Bunyi();
    JerigenTeks::Potong* p = Terpilih();
    if (!p) return;
    p->font = f;
    TampilGaya();
    Pratinjau();
}

void ZupTulisJerigen::PilihWarna(int w) {
    Bunyi();
    JerigenTeks::Potong* p = Terpilih();
    if (!p || w < 0 || w >= static_cast<int>(JerigenTeks::WARNA.size())) return;
    // The piece stores the colour itself, not its palette index, which is why TampilGaya finds the
    // ring by comparing channels.
    p->warna = JerigenTeks::WARNA[static_cast<size_t>(w)];
    TampilGaya();
    Pratinjau();
}

void ZupTulisJerigen::Pratinjau() {
    // Sends all pieces, not just the selected one, and does nothing outside a session.
    if (MotorModManager* m = mm.get(); m && isiAda) JerigenTeks::SetPratinjau(&m->transform(), isi);
}

void ZupTulisJerigen::KlikSimpan() {
    Bunyi();
    MotorModManager* m = mm.get();
    if (!m || !isiAda) {
        Tutup();
        return;
    }
    // Must come before Tutup, which resets isi and would leave only blank content to store. The
    // cloud request follows once the local save is done.
    JerigenTeks::Simpan(m->motorIDString, isi);
    Tutup();
    MintaCloud();
}

void ZupTulisJerigen::KlikBatal() {
    Bunyi();
    // Closing is enough to cancel, since the edits exist only in isi and the preview.
    Tutup();
}

void ZupTulisJerigen::IsiUji(const std::string& teks, int font, int warna) {
    JerigenTeks::Potong* p = Terpilih();
    if (!buka || !p) return;
    // Out-of-range arguments go to the nearest valid choice: font 9 becomes 2 and colour 9 becomes
    // 5. The values are written straight to the piece, so widgets and preview are refreshed by
    // hand. Needs an open session.
    p->font = std::clamp(font, 0, 2);
    p->warna = JerigenTeks::WARNA[static_cast<size_t>(std::clamp(warna, 0, 5))];
    p->teks = teks;
    TampilSemua();
    Pratinjau();
}

void ZupTulisJerigen::SimpanUji() {
    // Takes the same path as the button, including the closing of the panel and the cloud request.
    if (buka) KlikSimpan();
}

}  // namespace zup::game
