/*
 * Runs the garage panel for adjusting a bike's tape wrap, and lets the tape be dragged directly
 * while its chip is selected in the modification menu. In the panel, controls change a working
 * copy in isi, and each change is shown by applying a copy of it to the shape; storage is written
 * when the user saves, and closing reapplies what is stored. Direct dragging works on a separate
 * copy, isiLangsung, and saves at the end of each drag. Both modes share one set of handles and
 * the drag state in tarikIdx and tarikAwal, so update runs one mode at a time.
 */
#include "game/decor/ZupAturLakban.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/decor/BungkusLakban.h"
#include "game/decor/BungkusLakbanBentuk.h"
#include "game/decor/BungkusLakbanPas.h"
#include "game/decor/BungkusLakbanPegangan.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace decor;
using S = BungkusLakbanSetelan;

constexpr auto kTipe = MotorPartType::BungkusLakban;

std::string T(std::string_view s) { return ZupBahasa::T(s); }
// In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int bulatGenap(float v) { return static_cast<int>(std::nearbyint(v)); }
void aktifkan(GameObject* go, bool on) {
    // A null object is accepted, and an object already in the wanted state is left alone, so
    // refreshes can call this freely.
    if (go && go->activeSelf() != on) go->setActive(on);
}
void tandai(const Pilih& p, bool on) {
    if (Image* b = p.bg.get()) b->setColor(on ? EmasH() : TombolKecilH());
    if (Text* t = p.teks.get()) t->setColor(on ? GelapH() : TeksH());
}
// While a preference exists under this key, saving from the panel or from a drag does not request
// a cloud save.
std::string kunciCadangan(const std::string& motorId) {
    return "PREVIEW_BACKUP_MOTOR_" + motorId + "_" + std::string(NamaTipe(kTipe));
}

// The tool the menu asks for the selected chip: this panel's opening for the tape type.
struct AlatLakban {
    // A named type is used rather than a lambda so that onDestroy can find this entry again among
    // the type-erased functions.
    Ref<ZupAturLakban> panel;
    std::function<void()> operator()(MotorPartType t) const {
        // An empty function tells the caller that this panel has no tool for the part type.
        if (t != kTipe || !ZupAturLakban::FITUR_AKTIF || !panel) return {};
        Ref<ZupAturLakban> p = panel;
        return [p] {
            // The reference is tested again at the click, since the panel may have gone after the
            // button was given its action.
            if (p) p->Buka();
        };
    }
};

}  // namespace

void ZupAturLakban::PasangOtomatis() {
    // The flag keeps repeated calls from subscribing twice. The direct call at the end covers a
    // scene that is loaded already, for which no event will come.
    static bool terdaftar = false;
    if (!terdaftar) {
        terdaftar = true;
        SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) { PasangDi(); });
    }
    PasangDi();
}

void ZupAturLakban::PasangDi() {
    if (!FITUR_AKTIF) return;
    ZupModifUI* m = ZupModifUI::Instance.get();
    if (!m) m = findObjectOfType<ZupModifUI>(true);
    // An existing panel component ends the call, so running this on every scene load adds at most
    // one per menu object.
    if (!m || m->gameObject().getComponent<ZupAturLakban>()) return;
    m->gameObject().addComponent<ZupAturLakban>();
}

void ZupAturLakban::awake() {
    ui = getComponent<ZupModifUI>();
    ZupModifUI::AlatKananKhusus.push_back(AlatLakban{this});
    // Remembered so that onDestroy touches the shared list only if awake got as far as adding an
    // entry.
    daftarTerpasang = true;
}

void ZupAturLakban::onDestroy() {
    if (!daftarTerpasang) return;
    auto& d = ZupModifUI::AlatKananKhusus;
    std::erase_if(d, [this](const auto& f) {
        // std::function objects can't be compared with each other, so the stored target is
        // recovered by type. Entries whose panel no longer exists are removed along with this
        // one's.
        const AlatLakban* a = f.template target<AlatLakban>();
        return a && (!a->panel || a->panel.get() == this);
    });
}

BungkusLakbanBentuk* ZupAturLakban::BentukDi(MotorModManager* motor) {
    if (!motor) return nullptr;
    for (const ModSlot& s : motor->modSlots) {
        if (s.partType != kTipe) continue;
        GameObject* go = s.currentObject.get();
        // The first slot of the tape type decides, even when it is empty; later slots are not
        // looked at.
        return go ? go->getComponent<BungkusLakbanBentuk>() : nullptr;
    }
    return nullptr;
}

BungkusLakbanSetelan ZupAturLakban::Salin(const BungkusLakbanSetelan& s) {
    // The copy goes through the text form, so the shape gets the values as they read back from
    // text. If the text can't be parsed, a plain copy is returned.
    if (auto r = S::DariTeks(s.KeTeks())) return *r;
    return s;
}

// ---------------------------------------------------------------- building

Pilih ZupAturLakban::TombolPilih(Transform* induk, const std::string& nama, const std::string& teks, float lebar,
                                 std::function<void()> klik, float ukuran) {
    return TombolAksi(gaya, induk, nama, teks, std::move(klik), lebar, TombolKecilH(), TeksH(), ukuran);
}

bool ZupAturLakban::SiapkanPanel() {
    // The panel is built on first use and kept. A failure before the root exists leaves panel
    // unset, so the next opening tries again.
    if (panel) return true;
    ZupModifUI* u = ui.get();
    if (!u || !u->screen) return false;
    gaya.Siapkan(u);
    RectTransform* akar = AkarPanel(gaya, *u, "ZUP_AturLakban", {LEBAR, TINGGI}, RectOffset{20, 20, 14, 14}, 10, true);
    if (!akar) return false;
    Transform* a = &akar->transform();
    Ref<ZupAturLakban> self = this;
    // Wraps an action on the panel as a click handler. Holding a reference instead of this means a
    // click after the panel is gone does nothing.
    auto panggil = [self](auto f) {
        return [self, f] {
            if (ZupAturLakban* p = self.get()) f(*p);
        };
    };

    // Tabs.
    RectTransform* bTab = Baris("Tab", a, 60, TextAnchor::MiddleLeft);
    Text* j = Teks(gaya, "Judul", &bTab->transform(), "", 30, TeksH(), TextAlignment::Left, true);
    j->setAutoSize(true);
    j->setFontSizeMin(16);
    j->setFontSizeMax(30);
    LE(j->gameObject(), 60, 110);
    judul = j;
    // The position in LABEL_TAB is the tab number passed to PilihTab and compared with the J_
    // constants, so the labels must stay in the order of those constants.
    for (int i = 0; i < static_cast<int>(LABEL_TAB.size()); ++i)
        tab.push_back(BuatTab(gaya, &bTab->transform(), "Tab_" + LABEL_TAB[static_cast<size_t>(i)],
                              T(LABEL_TAB[static_cast<size_t>(i)]), 60, 108, 26,
                              panggil([i](ZupAturLakban& p) { p.PilihTab(i, true); })));

    // Controls: one of three rows shows.
    RectTransform* kontrol = Obj("Kontrol", a);
    LE(kontrol->gameObject(), 72);
    auto* hk = kontrol->gameObject().addComponent<HorizontalLayoutGroup>();
    hk->setChildControlWidth(true);
    hk->setChildControlHeight(true);
    hk->setChildForceExpandWidth(true);
    hk->setChildForceExpandHeight(false);

    RectTransform* pilihan = Baris("Pilihan", &kontrol->transform(), 72, TextAnchor::MiddleLeft);
    LE(pilihan->gameObject(), 72)->setFlexibleWidth(1);
    Text* tj = Teks(gaya, "JudulJenis", &pilihan->transform(), T("Jenis"), 28, SubH(), TextAlignment::Right, true);
    LE(tj->gameObject(), 64)->setPreferredWidth(90);
    // The button's index is stored directly as the setting's jenis, and the next loop does the
    // same for gaya, so reordering the labels would change what saved settings mean.
    for (int i = 0; i < 4; ++i)
        jenis.push_back(TombolPilih(&pilihan->transform(), "Jenis_" + std::to_string(i), LABEL_JENIS[static_cast<size_t>(i)],
                                    128, panggil([i](ZupAturLakban& p) { p.PilihJenis(i); })));
    Text* tg = Teks(gaya, "JudulGaya", &pilihan->transform(), T("Lilitan"), 28, SubH(), TextAlignment::Right, true);
    LE(tg->gameObject(), 64)->setPreferredWidth(110);
    for (int i = 0; i < 3; ++i)
        gayaTombol.push_back(TombolPilih(&pilihan->transform(), "Gaya_" + std::to_string(i),
                                         LABEL_GAYA[static_cast<size_t>(i)], 128,
                                         panggil([i](ZupAturLakban& p) { p.PilihGaya(i); })));
    grupPilih = &pilihan->gameObject();

    RectTransform* sl = Baris("Slider", &kontrol->transform(), 72, TextAnchor::MiddleLeft);
    LE(sl->gameObject(), 72)->setFlexibleWidth(1);
    RectTransform* gz = Baris("Zona", &sl->transform(), 64, TextAnchor::MiddleLeft);
    LE(gz->gameObject(), 64, 420);
    // Zones are labelled from 1 but handled from 0.
    for (int i = 0; i < ZONA; ++i)
        zona.push_back(TombolPilih(&gz->transform(), "Zona_" + std::to_string(i), std::to_string(i + 1), 76,
                                   panggil([i](ZupAturLakban& p) { p.PilihZona(i); })));
    gz->gameObject().setActive(false);
    grupZona = &gz->gameObject();
    RectTransform* gm = Baris("ArahMiring", &sl->transform(), 64, TextAnchor::MiddleLeft);
    LE(gm->gameObject(), 64, 356);
    miringTombol.push_back(TombolPilih(&gm->transform(), "MajuMundur", T("Maju-Mundur"), 170,
                                       panggil([](ZupAturLakban& p) { p.PilihArahMiring(false); }), 28));
    miringTombol.push_back(TombolPilih(&gm->transform(), "KiriKanan", T("Kiri-Kanan"), 170,
                                       panggil([](ZupAturLakban& p) { p.PilihArahMiring(true); }), 28));
    gm->gameObject().setActive(false);
    grupMiring = &gm->gameObject();
    RectTransform* gk = Baris("BagianKerut", &sl->transform(), 64, TextAnchor::MiddleLeft);
    LE(gk->gameObject(), 64, 384);
    // The order is fixed by kerutBagian: 0 edits the general crease, 1 the x part of the end
    // crease and 2 its y part, as Nilai and SetNilai read them.
    const std::array<std::pair<const char*, const char*>, 3> kerut = {
        {{"KerutSemua", "Semua"}, {"KerutAtas", "Atas"}, {"KerutBawah", "Bawah"}}};
    for (int i = 0; i < 3; ++i)
        kerutTombol.push_back(TombolPilih(&gk->transform(), kerut[static_cast<size_t>(i)].first,
                                          T(kerut[static_cast<size_t>(i)].second), 120,
                                          panggil([i](ZupAturLakban& p) { p.PilihKerutBagian(i); }), 28));
    gk->gameObject().setActive(false);
    grupKerut = &gk->gameObject();
    TombolAksi(gaya, &sl->transform(), "Kurang", "-", panggil([](ZupAturLakban& p) { p.Langkah(-1); }), 72,
               TombolKecilH(), TeksH(), 44);
    Slider* s = decor::SliderNilai(gaya, &sl->transform(), false);
    s->onValueChanged().addListener([self](float v) {
        if (self) self->SaatGeser(v);
    });
    slider = s;
    TombolAksi(gaya, &sl->transform(), "Tambah", "+", panggil([](ZupAturLakban& p) { p.Langkah(1); }), 72,
               TombolKecilH(), TeksH(), 44);
    Text* n = Teks(gaya, "Nilai", &sl->transform(), "", 32, EmasH(), TextAlignment::Right, true);
    LE(n->gameObject(), 72, 150);
    nilai = n;
    grupSlider = &sl->gameObject();

    RectTransform* ob = Baris("Objek", &kontrol->transform(), 72, TextAnchor::MiddleLeft);
    LE(ob->gameObject(), 72)->setFlexibleWidth(1);
    // The object buttons are created once with no text; IsiObjek later names the ones it needs and
    // hides the rest.
    for (int i = 0; i < MAKS_OBJEK; ++i)
        objekTombol.push_back(TombolPilih(&ob->transform(), "Objek_" + std::to_string(i), "", 150,
                                          panggil([i](ZupAturLakban& p) { p.PilihObjek(i); }), 28));
    Text* kosong = Teks(gaya, "Kosong", &ob->transform(), T("Tidak ada objek di dekat lakban"), 30, SubH(),
                        TextAlignment::Left, false);
    LE(kosong->gameObject(), 64, 600);
    teksObjekKosong = kosong;
    ob->gameObject().setActive(false);
    grupObjek = &ob->gameObject();

    // Actions.
    RectTransform* bAksi = Baris("Aksi", a, 64, TextAnchor::MiddleLeft);
    RectTransform* bg = Baris("Bagian", &bAksi->transform(), 64, TextAnchor::MiddleLeft);
    Text* jb = Teks(gaya, "JudulBagian", &bg->transform(), T("Atur"), 28, SubH(), TextAlignment::Right, true);
    LE(jb->gameObject(), 64)->setPreferredWidth(80);
    bagianTombol.push_back(TombolPilih(&bg->transform(), "Leheran", T("LEHERAN"), 170,
                                       panggil([](ZupAturLakban& p) { p.PilihBagian(false); })));
    bagianTombol.push_back(TombolPilih(&bg->transform(), "Bawah", T("BAWAH"), 170,
                                       panggil([](ZupAturLakban& p) { p.PilihBagian(true); })));
    grupBagian = &bg->gameObject();
    // This empty element takes up the spare width, which pushes the reset, cancel and save buttons
    // to the right.
    LE(Obj("Sela", &bAksi->transform())->gameObject(), 64)->setFlexibleWidth(1);
    TombolAksi(gaya, &bAksi->transform(), "BtnReset", T("RESET"), panggil([](ZupAturLakban& p) { p.KlikReset(); }),
               130, TombolKecilH(), TeksH());
    TombolAksi(gaya, &bAksi->transform(), "BtnBatal", T("BATAL"), panggil([](ZupAturLakban& p) { p.KlikBatal(); }),
               140, TombolKecilH(), TeksH());
    TombolAksi(gaya, &bAksi->transform(), "BtnSimpan", T("SIMPAN"), panggil([](ZupAturLakban& p) { p.KlikSimpan(); }),
               170, EmasH(), GelapH());

    akar->gameObject().setActive(false);
    // Set last, so the early return at the top can't see a half-built panel.
    panel = &akar->gameObject();
    return true;
}

// ---------------------------------------------------------------- the session

void ZupAturLakban::Buka() {
    if (buka) return;
    GarageManager* g = GarageManager::Instance.get();
    MotorModManager* m = g ? g->currentActiveMotor.get() : nullptr;
    BungkusLakbanBentuk* b = BentukDi(m);
    if (!b) {
        Pesan(T("Pasang lakban dulu, baru bisa diatur."));
        return;
    }
    if (!SiapkanPanel()) return;
    mm = m;
    bentuk = b;
    pas = BungkusLakban::AmbilPas(m->motorIDString);
    // The settings the shape currently shows take precedence over the stored ones. Either way isi
    // is a copy, so edits reach the shape through Pratinjau or a drag.
    isi = Salin(b->Setelan() ? *b->Setelan() : BungkusLakban::MuatSetelan(m->motorIDString));
    const size_t n = pas ? pas->jalurRel.size() : 0;
    // The dent list must have one entry per rail point, because zones are computed from its size.
    // Three stored dents on a five-point rail keep their values and gain two zeros; extra ones are
    // cut, and without fit data the list becomes empty.
    if (isi->lekuk.size() != n) {
        std::vector<float> baru(n, 0.0f);
        for (size_t i = 0; i < std::min(n, isi->lekuk.size()); ++i) baru[i] = isi->lekuk[i];
        isi->lekuk = std::move(baru);
    }
    // Editing starts on the neck pocket when the shape has one, otherwise on the floor.
    aturBawah = !b->AdaLeheran();
    if (Text* t = judul.get()) t->setText(T("Lakban"));
    RectTransform* r = RectTransform::find(*panel);
    AturLebar(r, LEBAR);
    r->setSizeDelta({r->rect().width, TINGGI});
    aktifkan(grupBagian.get(), b->AdaLeheran() && b->AdaBawah());
    isi->Rapikan();
    TandaiBagian();
    // This has to come before PilihTab, because it replaces the remembered tab if that tab doesn't
    // apply to the chosen part.
    AturTabTampil();
    PilihTab(tabAktif, false);
    // The menu's main area must be hidden while the panel is open, since JagaSesi takes its being
    // visible as a sign that the session is over.
    if (ZupModifUI* u = ui.get()) aktifkan(u->main.get(), false);
    panel->setActive(true);
    aksiGarasi = SembunyikanAksiGarasi();
    buka = true;
    if (!peg) {
        peg = getComponent<BungkusLakbanPegangan>();
        if (!peg) peg = gameObject().addComponent<BungkusLakbanPegangan>();
    }
    tarikIdx = -1;
    // Forgetting the direct-drag target makes CekLangsung see a change after the panel closes and
    // switch the handles on again; otherwise it would find the same shape and leave them off.
    bentukLangsung.reset();
    mmLangsung.reset();
    Ref<ZupAturLakban> self = this;
    peg->Nyalakan(
        b,
        [self](int i, Vector3 d) {
            if (self) self->SaatTarik(i, d);
        },
        [self] {
            // Ending a drag here just clears the handle index, so the next drag records a fresh
            // starting pull. Nothing is stored until the user saves.
            if (self) self->tarikIdx = -1;
        });
}

void ZupAturLakban::Tutup() {
    buka = false;
    if (BungkusLakbanPegangan* p = peg.get()) p->Matikan();
    // Reapplying the stored settings is what undoes the preview on cancel. After a save it loads
    // the values just written, so KlikSimpan must store before it calls this.
    if (BungkusLakbanBentuk* b = bentuk.get(); b && mm) b->Terapkan(BungkusLakban::MuatSetelan(mm->motorIDString));
    aktifkan(panel.get(), false);
    KembalikanAksiGarasi(aksiGarasi);
    // The main area returns only if the menu is still open, because this also runs when the menu
    // itself was closed.
    if (ZupModifUI* u = ui.get(); u && u->IsOpen()) aktifkan(u->main.get(), true);
    mm.reset();
    bentuk.reset();
}

void ZupAturLakban::JagaSesi() {
    ZupModifUI* u = ui.get();
    GarageManager* g = GarageManager::Instance.get();
    // The session also ends when another bike becomes active or the edited shape disappears.
    // Ending it this way drops unsaved changes, just as cancelling does.
    if (!u || !u->IsOpen() || !g || g->currentActiveMotor.get() != mm.get() ||
        (u->main && u->main->activeSelf()) || !bentuk)
        Tutup();
}

void ZupAturLakban::update() {
    if (buka) {
        JagaSesi();
        // While the panel is open the direct-drag check is skipped, so the two modes don't compete
        // for the same handles.
        return;
    }
    CekLangsung();
}

// ---------------------------------------------------------------- tabs and values

bool ZupAturLakban::TabBerlaku(int t) const {
    // Dents exist for the floor alone and the overall size for the neck pocket alone; the other
    // tabs apply to both parts.
    if (t == J_LEKUK && !aturBawah) return false;
    if (t == J_UKURAN && aturBawah) return false;
    return true;
}

void ZupAturLakban::AturTabTampil() {
    for (int i = 0; i < static_cast<int>(tab.size()); ++i) aktifkan(tab[static_cast<size_t>(i)].go.get(), TabBerlaku(i));
    if (!TabBerlaku(tabAktif)) tabAktif = 0;
}

// Besides switching tabs, this reloads the slider and button marks, so the other handlers call it
// with the current tab after changing the part, zone, direction or settings. They pass false for
// suara because they have played the click sound themselves or need none.
void ZupAturLakban::PilihTab(int j, bool suara) {
    if (suara) Bunyi();
    tabAktif = std::clamp(j, 0, static_cast<int>(LABEL_TAB.size()) - 1);
    for (int i = 0; i < static_cast<int>(tab.size()); ++i) {
        if (Text* t = tab[static_cast<size_t>(i)].teks.get()) t->setColor(i == tabAktif ? EmasH() : SubH());
        if (Image* g = tab[static_cast<size_t>(i)].garis.get()) g->setEnabled(i == tabAktif);
    }
    const bool slTab = tabAktif != J_LAKBAN && tabAktif != J_OBJEK;
    aktifkan(grupSlider.get(), slTab);
    aktifkan(grupPilih.get(), tabAktif == J_LAKBAN);
    // The list must be filled before TandaiPilihan runs, which compares each button's path with
    // the wrapped objects.
    if (tabAktif == J_OBJEK) IsiObjek();
    aktifkan(grupObjek.get(), tabAktif == J_OBJEK);
    aktifkan(grupZona.get(), tabAktif == J_LEKUK);
    aktifkan(grupMiring.get(), tabAktif == J_MIRING);
    aktifkan(grupKerut.get(), tabAktif == J_KERUT);
    TandaiPilihan();
    Slider* s = slider.get();
    if (!slTab || !s || !isi) return;
    const auto [lo, hi] = Rentang(tabAktif);
    // Changing the limits can move the slider's value, and mengisi makes SaatGeser ignore any
    // notice from that, so opening a tab can't alter the settings. Whole-number stepping is off
    // while fractional limits are set and comes back just for the winding count.
    mengisi = true;
    s->setWholeNumbers(false);
    s->setMinValue(lo);
    s->setMaxValue(hi);
    s->setWholeNumbers(tabAktif == J_LILITAN);
    s->setValueWithoutNotify(Nilai(tabAktif));
    if (Text* n = nilai.get()) n->setText(TeksNilai(tabAktif, Nilai(tabAktif)));
    mengisi = false;
}

std::pair<float, float> ZupAturLakban::Rentang(int t) const {
    switch (t) {
        case J_LILITAN: return {1, 10};
        case J_UKURAN:
        case J_LEBAR: return {0.5f, 1.6f};
        // Thickness and length have different limits for the floor and the pocket, so switching
        // the part must also reload the slider.
        case J_TEBAL: return aturBawah ? std::pair{0.4f, 2.5f} : std::pair{0.5f, 1.6f};
        case J_PANJANG: return aturBawah ? std::pair{0.4f, 1.3f} : std::pair{0.5f, 1.6f};
        case J_NAIK:
        case J_MAJU: return {-GESER, GESER};
        case J_LEKUK: return {-LEKUK, LEKUK};
        case J_KERUT: return {S::KERUT_MIN, S::KERUT_MAKS};
        case J_TEMBUS: return {0.15f, 1};
        case J_MIRING: return {-S::MIRING, S::MIRING};
        default: return {0, 1};
    }
}

float ZupAturLakban::Langkahnya(int t) {
    switch (t) {
        case J_LILITAN:
        case J_MIRING: return 1;
        case J_NAIK:
        case J_MAJU:
        // Offsets and dents move by 0.005, shown as half a centimetre; the default step of 0.05
        // reads as five percent.
        case J_LEKUK: return 0.005f;
        default: return 0.05f;
    }
}

bool ZupAturLakban::DiZona(int i, int n) const {
    if (n <= 0) return false;
    // Integer division spreads n rail points over the zones as evenly as it can. If ZONA were 5,
    // twelve points would fall into groups of 3, 2, 3, 2 and 2. With fewer points than zones, some
    // zones hold none.
    return std::min(i * ZONA / n, ZONA - 1) == zonaAktif;
}

float ZupAturLakban::NilaiZona() const {
    if (!isi) return 0;
    const int n = static_cast<int>(isi->lekuk.size());
    for (int i = 0; i < n; ++i)
        if (DiZona(i, n)) return isi->lekuk[static_cast<size_t>(i)];
    return 0;
}

void ZupAturLakban::SetZona(float v) {
    if (!isi) return;
    const int n = static_cast<int>(isi->lekuk.size());
    for (int i = 0; i < n; ++i)
        if (DiZona(i, n)) isi->lekuk[static_cast<size_t>(i)] = v;
}

float ZupAturLakban::Nilai(int t) const {
    if (!isi) return 0;
    const S& s = *isi;
    const bool b = aturBawah;
    // The cases here must match those in SetNilai field for field, or a slider would show one
    // value and change another.
    switch (t) {
        case J_LILITAN: return static_cast<float>(s.jumlahLilitan);
        case J_UKURAN: return s.skalaKantong;
        case J_LEBAR: return b ? s.lebarLantai : s.lebarKantong;
        case J_TEBAL: return b ? s.tebalLantai : s.tebalKantong;
        case J_PANJANG: return b ? s.panjangLantai : s.tinggiKantong;
        case J_NAIK: return b ? s.geserLantai.y : s.geserKantong.y;
        case J_MAJU: return b ? s.geserLantai.z : s.geserKantong.z;
        case J_LEKUK: return NilaiZona();
        case J_KERUT:
            if (kerutBagian == 1) return b ? s.kerutUjungLantai.x : s.kerutUjungKantong.x;
            if (kerutBagian == 2) return b ? s.kerutUjungLantai.y : s.kerutUjungKantong.y;
            // The floor shows the general crease until it has one of its own. SetNilai writes the
            // floor's own field, so adjusting it there leaves the pocket's crease alone.
            return b && s.AdaKerutLantai() ? s.kerutLantai : s.kerut;
        case J_TEMBUS: return s.transparan;
        case J_MIRING: {
            const Vector2 m = b ? s.miringLantai : s.miringKantong;
            // The y part holds the left-right tilt and the x part the forward-back tilt.
            return miringKiri ? m.y : m.x;
        }
        default: return 0;
    }
}

void ZupAturLakban::SetNilai(int t, float v) {
    if (!isi) return;
    S& s = *isi;
    const bool b = aturBawah;
    switch (t) {
        // The slider delivers a float even in whole steps, so the count is rounded rather than cut
        // off.
        case J_LILITAN: s.jumlahLilitan = bulatGenap(v); break;
        case J_UKURAN: s.skalaKantong = v; break;
        case J_LEBAR: (b ? s.lebarLantai : s.lebarKantong) = v; break;
        case J_TEBAL: (b ? s.tebalLantai : s.tebalKantong) = v; break;
        case J_PANJANG: (b ? s.panjangLantai : s.tinggiKantong) = v; break;
        case J_NAIK: (b ? s.geserLantai : s.geserKantong).y = v; break;
        case J_MAJU: (b ? s.geserLantai : s.geserKantong).z = v; break;
        case J_LEKUK: SetZona(v); break;
        case J_KERUT:
            if (kerutBagian == 1) {
                (b ? s.kerutUjungLantai : s.kerutUjungKantong).x = v;
            } else if (kerutBagian == 2) {
                (b ? s.kerutUjungLantai : s.kerutUjungKantong).y = v;
            } else if (b) {
                s.kerutLantai = v;
            } else {
                s.kerut = v;
            }
            break;
        case J_TEMBUS: s.transparan = v; break;
        case J_MIRING: {
            Vector2& m = b ? s.miringLantai : s.miringKantong;
            (miringKiri ? m.y : m.x) = v;
            break;
        }
        default: break;
    }
}

std::string ZupAturLakban::TeksNilai(int t, float v) {
    const Culture& inv = Culture::invariant();
    switch (t) {
        case J_LILITAN: return std::to_string(bulatGenap(v)) + "x";
        case J_NAIK:
        case J_MAJU:
        case J_LEKUK: {
            float cm = v * 100;
            // Anything that would read as 0.0 is made exactly zero, so the pattern's third section
            // prints "0" without a sign. A value of 0.0004 is 0.04 cm and shows as "0 cm".
            if (std::fabs(cm) < 0.05f) cm = 0;
            // The pattern alone rounds halves away from zero; the shown tenth rounds halves to even.
            cm = Mathf::roundHalfEven(cm * 10) / 10;
            return NumberFormat::format(cm, "+0.0;-0.0;0", inv) + " cm";
        }
        // The stored value is opacity while the text shows transparency: 0.15, the lowest the
        // slider allows, reads as 85%.
        case J_TEMBUS: return std::to_string(bulatGenap((1 - v) * 100)) + "%";
        // Rounding comes first so that a small tilt such as 0.3 becomes a true zero and prints
        // without a sign.
        case J_MIRING: return NumberFormat::format(static_cast<float>(bulatGenap(v)), "+0;-0;0", inv) + "°";
        default: return std::to_string(bulatGenap(v * 100)) + "%";
    }
}

void ZupAturLakban::SaatGeser(float v) {
    // Changes made while PilihTab fills the slider, or after the session has ended, are not edits
    // by the user and must not reach the settings.
    if (mengisi || !buka) return;
    SetNilai(tabAktif, v);
    if (Text* n = nilai.get()) n->setText(TeksNilai(tabAktif, v));
    Pratinjau();
}

void ZupAturLakban::Langkah(int arah) {
    Bunyi();
    Slider* s = slider.get();
    if (!s) return;
    // Setting the value raises the slider's change event, so SaatGeser does the storing, the text
    // and the preview. The clamp makes the last step shorter: 1.58 plus 0.05 stops at 1.6.
    s->setValue(std::clamp(s->value() + Langkahnya(tabAktif) * static_cast<float>(arah), s->minValue(), s->maxValue()));
}

// ---------------------------------------------------------------- choices

void ZupAturLakban::TandaiBagian() {
    // The buttons don't exist before the panel is built.
    if (bagianTombol.size() < 2) return;
    tandai(bagianTombol[0], !aturBawah);
    tandai(bagianTombol[1], aturBawah);
}

void ZupAturLakban::TandaiPilihan() {
    if (!isi) return;
    // Each row compares its button index with the chosen value, so a stored number outside the row
    // leaves every button unmarked.
    for (size_t i = 0; i < jenis.size(); ++i) tandai(jenis[i], static_cast<int>(i) == isi->jenis);
    for (size_t i = 0; i < gayaTombol.size(); ++i) tandai(gayaTombol[i], static_cast<int>(i) == isi->gaya);
    for (size_t i = 0; i < zona.size(); ++i) tandai(zona[i], static_cast<int>(i) == zonaAktif);
    if (miringTombol.size() == 2) {
        tandai(miringTombol[0], !miringKiri);
        tandai(miringTombol[1], miringKiri);
    }
    for (size_t i = 0; i < kerutTombol.size(); ++i) tandai(kerutTombol[i], static_cast<int>(i) == kerutBagian);
    for (size_t i = 0; i < objekTombol.size(); ++i)
        tandai(objekTombol[i], i < objekJalur.size() && DiLilit(objekJalur[i]));
}

void ZupAturLakban::PilihJenis(int i) {
    Bunyi();
    if (!buka || !isi) return;
    isi->jenis = i;
    TandaiPilihan();
    Pratinjau();
}

void ZupAturLakban::PilihGaya(int i) {
    Bunyi();
    if (!buka || !isi) return;
    isi->gaya = i;
    TandaiPilihan();
    Pratinjau();
}

void ZupAturLakban::PilihZona(int z) {
    Bunyi();
    zonaAktif = std::clamp(z, 0, ZONA - 1);
    // Reselecting the tab loads the slider with the new zone's value; the settings themselves stay
    // as they are.
    PilihTab(J_LEKUK, false);
}

void ZupAturLakban::PilihArahMiring(bool kiriKanan) {
    Bunyi();
    miringKiri = kiriKanan;
    PilihTab(J_MIRING, false);
}

void ZupAturLakban::PilihKerutBagian(int b) {
    Bunyi();
    kerutBagian = std::clamp(b, 0, 2);
    PilihTab(J_KERUT, false);
}

void ZupAturLakban::PilihBagian(bool bawah) {
    Bunyi();
    aturBawah = bawah;
    TandaiBagian();
    // The set of tabs depends on the part, so it is updated first and the selection after it. A
    // tab that doesn't exist for the new part falls back to the first.
    AturTabTampil();
    PilihTab(tabAktif, false);
}

bool ZupAturLakban::DiLilit(const std::string& jalur) const {
    // An empty path stands for an object whose path couldn't be worked out, so it doesn't count as
    // wrapped.
    if (!isi || jalur.empty()) return false;
    return std::find(isi->objekLilit.begin(), isi->objekLilit.end(), jalur) != isi->objekLilit.end();
}

void ZupAturLakban::PilihObjek(int i) {
    Bunyi();
    if (!buka || !isi || i < 0 || i >= static_cast<int>(objekJalur.size())) return;
    const std::string& j = objekJalur[static_cast<size_t>(i)];
    auto& daftar = isi->objekLilit;
    // Pressing a button toggles its object: a path already in the list is removed, otherwise it is
    // appended.
    if (auto it = std::find(daftar.begin(), daftar.end(), j); it != daftar.end()) {
        daftar.erase(it);
    } else {
        daftar.push_back(j);
    }
    TandaiPilihan();
    Pratinjau();
}

void ZupAturLakban::IsiObjek() {
    objekJalur.clear();
    objekGo.clear();
    MotorModManager* m = mm.get();
    BungkusLakbanBentuk* b = bentuk.get();
    std::vector<Transform*> daftar;
    if (m && b) {
        // The tape's own parent object, or the tape itself if it has no parent, is passed as the
        // exception so that the tape isn't offered as something to wrap.
        Transform* kecuali = b->transform().parent() ? b->transform().parent() : &b->transform();
        daftar = BungkusLakban::CalonObjek(m, pas, kecuali, MAKS_OBJEK);
        // Objects already wrapped are added at the front even when the search didn't return them,
        // so that the user can still switch them off. This can make the list longer than the row
        // of buttons; the loop below then leaves out the tail.
        if (isi)
            for (const std::string& j : isi->objekLilit) {
                Transform* t = BungkusLakban::CariJalur(&m->transform(), j);
                if (t && std::find(daftar.begin(), daftar.end(), t) == daftar.end()) daftar.insert(daftar.begin(), t);
            }
    }
    for (int k = 0; k < static_cast<int>(objekTombol.size()); ++k) {
        const bool tampil = k < static_cast<int>(daftar.size());
        aktifkan(objekTombol[static_cast<size_t>(k)].bg ? &objekTombol[static_cast<size_t>(k)].bg->gameObject() : nullptr,
                 tampil);
        if (!tampil) continue;
        Transform* t = daftar[static_cast<size_t>(k)];
        // One entry is added per visible button, with an empty string when no path is found,
        // because PilihObjek and TandaiPilihan use the button's index to look up this list.
        objekJalur.push_back(BungkusLakban::JalurDari(&m->transform(), t).value_or(std::string{}));
        objekGo.push_back(t);
        if (Text* l = objekTombol[static_cast<size_t>(k)].teks.get()) l->setText(BungkusLakban::NamaRapi(t));
    }
    if (Text* kosong = teksObjekKosong.get()) aktifkan(&kosong->gameObject(), daftar.empty());
}

// ---------------------------------------------------------------- preview, save, reset

void ZupAturLakban::Pratinjau() {
    // The shape receives a copy, which keeps isi as the panel's own working state.
    if (BungkusLakbanBentuk* b = bentuk.get(); b && isi) b->Terapkan(Salin(*isi));
}

void ZupAturLakban::KlikReset() {
    Bunyi();
    const size_t n = isi ? isi->lekuk.size() : 0;
    S baru;
    // The dent list keeps its length while its values go to zero, since the zones depend on one
    // entry per rail point. Everything else, including the wrapped objects, returns to its
    // default.
    baru.lekuk.assign(n, 0.0f);
    isi = baru;
    // Reloads the slider, its text and the marks from the fresh settings. The reset is still a
    // preview and can be cancelled.
    PilihTab(tabAktif, false);
    Pratinjau();
}

void ZupAturLakban::KlikSimpan() {
    Bunyi();
    MotorModManager* m = mm.get();
    if (!m || !isi) {
        Tutup();
        return;
    }
    const std::string id = m->motorIDString;
    // Storing comes before Tutup, which reloads the stored settings onto the shape and clears mm.
    BungkusLakban::SimpanSetelan(id, &*isi);
    const bool cadangan = CatalogueServices::Prefs().hasKey(kunciCadangan(id));
    Log::info("[ZupAturLakban] " + id + " disimpan dari panel");
    Tutup();
    // With a backup present the save stays local and no cloud request is made.
    if (!cadangan) MintaCloud();
}

void ZupAturLakban::KlikBatal() {
    Bunyi();
    Tutup();
}

// ---------------------------------------------------------------- handles

void ZupAturLakban::SaatTarik(int idx, Vector3 geser) {
    if (!buka || !isi || !bentuk) return;
    TarikKe(&*isi, bentuk.get(), idx, geser);
}

void ZupAturLakban::TarikKe(BungkusLakbanSetelan* s, BungkusLakbanBentuk* b, int idx, Vector3 geser) {
    if (!s || !b) return;
    const float m = b->MeterKeLokal();
    // Floor handles are numbered from LANTAI_0, so the difference is the index into tarikLantai.
    // For the two pocket handles it is held at 0 and not used to pick the target.
    const size_t k = static_cast<size_t>(std::max(idx - BungkusLakbanPegangan::LANTAI_0, 0));
    // The pull at the start of a drag is remembered once, because geser is added to that start and
    // not to the previous result. Starting at 0.02, movements of 0.03 and then 0.04 give 0.05 and
    // then 0.06, not 0.09.
    if (idx != tarikIdx) {
        tarikIdx = idx;
        if (idx == BungkusLakbanPegangan::KANTONG_BAWAH) {
            tarikAwal = s->tarikBawah;
        } else if (idx == BungkusLakbanPegangan::KANTONG_ATAS) {
            tarikAwal = s->tarikAtas;
        } else {
            tarikAwal = k < s->tarikLantai.size() ? s->tarikLantai[k] : Vector3{0, 0, 0};
        }
    }
    // The surfaces apply pulls before the tilt, so the movement is turned back by the part's own
    // tilt first; without this a handle on a tilted part would drift away from the pointer.
    const Quaternion q = BungkusLakbanBentuk::PutarMiring(idx < BungkusLakbanPegangan::LANTAI_0 ? s->miringKantong
                                                                                                   : s->miringLantai);
    Vector3 v = tarikAwal + (Quaternion::inverse(q) * geser) / std::max(m, 0.0001f);
    // The limit applies to the length of the pull, so an overlong drag is shortened but keeps its
    // direction.
    if (v.sqrMagnitude() > S::TARIK * S::TARIK) v = v / v.magnitude() * S::TARIK;
    if (idx == BungkusLakbanPegangan::KANTONG_BAWAH) {
        s->tarikBawah = v;
    } else if (idx == BungkusLakbanPegangan::KANTONG_ATAS) {
        s->tarikAtas = v;
    } else if (k < s->tarikLantai.size()) {
        s->tarikLantai[k] = v;
    }
    // The result is shown at once but not stored; the caller decides when to save.
    b->Terapkan(Salin(*s));
}

void ZupAturLakban::CekLangsung() {
    const float kini = Time::unscaledTime();
    // With a shape attached the check runs about five times a second; without one it runs on every
    // update, so the handles appear promptly. Unscaled time keeps it going when game time is
    // slowed or stopped.
    if (kini < cekLangsung && bentukLangsung) return;
    cekLangsung = kini + 0.2f;
    BungkusLakbanBentuk* mau = nullptr;
    MotorModManager* m = nullptr;
    ZupModifUI* u = ui.get();
    GarageManager* g = GarageManager::Instance.get();
    MotorPartType t;
    // The part type in t is filled in by ChipBarangAktif, so it must be compared after that call
    // has returned true.
    if (FITUR_AKTIF && u && u->IsOpen() && g && u->main && u->main->activeInHierarchy() && u->ChipBarangAktif(t) &&
        t == kTipe) {
        m = g->currentActiveMotor.get();
        mau = BentukDi(m);
    }
    if (mau == bentukLangsung.get()) return;
    // The target isn't switched during a drag. Since bentukLangsung stays unchanged, the
    // difference is noticed again at a later check.
    if (peg && peg->SedangTarik()) return;
    if (peg && bentukLangsung) peg->Matikan();
    // This is recorded even when there is no new target, so that losing the tape or leaving its
    // chip switches the handles off once.
    bentukLangsung = mau;
    mmLangsung = mau ? m : nullptr;
    if (!mau) return;
    if (!peg) {
        peg = getComponent<BungkusLakbanPegangan>();
        if (!peg) peg = gameObject().addComponent<BungkusLakbanPegangan>();
    }
    // Direct dragging has its own working copy, apart from the panel's isi, so neither mode can
    // store the other's half-finished edits.
    isiLangsung = Salin(mau->Setelan() ? *mau->Setelan() : BungkusLakban::MuatSetelan(m->motorIDString));
    isiLangsung->Rapikan();
    tarikIdx = -1;
    Ref<ZupAturLakban> self = this;
    Ref<BungkusLakbanBentuk> rb = mau;
    peg->Nyalakan(
        mau,
        [self, rb](int i, Vector3 d) {
            // The shape is captured with the callback, so the drag acts on the shape these handles
            // were switched on for.
            if (self && self->isiLangsung) self->TarikKe(&*self->isiLangsung, rb.get(), i, d);
        },
        [self] {
            if (self) self->SelesaiLangsung();
        });
}

void ZupAturLakban::SelesaiLangsung() {
    tarikIdx = -1;
    MotorModManager* m = mmLangsung.get();
    if (!m || !isiLangsung) return;
    // The end of the drag is the save in this mode, as there is no save button. TarikKe has
    // already put the final pull into isiLangsung.
    BungkusLakban::SimpanSetelan(m->motorIDString, &*isiLangsung);
    Log::info("[ZupAturLakban] " + m->motorIDString + " disimpan dari tarikan");
    // The same rule as in the panel applies: a backup under this key holds back the cloud request.
    if (!CatalogueServices::Prefs().hasKey(kunciCadangan(m->motorIDString))) MintaCloud();
}

}  // namespace zup::game
