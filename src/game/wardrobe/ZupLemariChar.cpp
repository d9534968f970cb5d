/*
 * Runs the character wardrobe over the garage's parts menu, borrowing the garage's own item list
 * instead of building a second one. awake fills in missing references and wires the buttons; after
 * that lateUpdate drives the rest, calling Masuk when the conditions in harusAktif come true and
 * Keluar when they stop. Masuk records the layout before it docks the list at the right, and
 * Keluar writes those values back, so a change added to one needs its counterpart in the other.
 * KeLayar moves between the four screens. Many handlers only change state and zero _cekCepat,
 * which makes the next frame refresh the display.
 */
#include "game/wardrobe/ZupLemariChar.h"

#include <algorithm>
#include <regex>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianUI.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupMasuk.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/wardrobe/KameraChar.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupSaringOutfit.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

using namespace lemari;
using T = MotorPartType;
const char* const TAG = "[ZupLemariChar] ";

std::string Tr(std::string_view s) { return ZupBahasa::T(s); }

GameDatabaseManager* db() { return GameDatabaseManager::Instance.get(); }

// Hides through the CanvasGroup and leaves the object active, so its scripts and layout keep
// working. lateUpdate calls this for several groups per frame, hence each property is written only
// when it differs.
void sembunyi(CanvasGroup* g, bool umpet) {
    if (!g) return;
    if (g->alpha() != (umpet ? 0.f : 1.f)) g->setAlpha(umpet ? 0.f : 1.f);
    if (g->blocksRaycasts() == umpet) g->setBlocksRaycasts(!umpet);
    if (g->interactable() == umpet) g->setInteractable(!umpet);
}

// The offsets are measured from the anchors, so they are set last.
void tempel(RectTransform& r, Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 oMin, Vector2 oMax) {
    r.setAnchorMin(aMin);
    r.setAnchorMax(aMax);
    r.setPivot(piv);
    r.setOffsetMin(oMin);
    r.setOffsetMax(oMax);
}

// Adds the group on first use. A null transform gives null, which sembunyi accepts.
CanvasGroup* grupDari(Transform* t) {
    if (!t) return nullptr;
    auto* g = t->gameObject().getComponent<CanvasGroup>();
    return g ? g : t->gameObject().addComponent<CanvasGroup>();
}

// Adds a listener without removing earlier ones, so wiring the same button twice would run its
// action twice. Missing buttons are skipped.
void klik(Button* b, std::function<void()> aksi) {
    if (b) b->onClick().addListener(std::move(aksi));
}

}  // namespace

// --- Small records and lookups --------------------------------------------------------------

ZupLemariChar::Rt ZupLemariChar::Rt::Dari(const RectTransform& r) {
    // Masuk takes this snapshot before docking, and Keluar puts it back with Ke.
    return Rt{r.anchorMin(), r.anchorMax(), r.pivot(), r.offsetMin(), r.offsetMax()};
}

void ZupLemariChar::Rt::Ke(RectTransform& r) const { tempel(r, aMin, aMax, piv, oMin, oMax); }

// An empty entry and "DEFAULT" both mean that no character was chosen yet. Masuk uses this to pick
// the first screen, and KeLayar to decide whether the picker may be left with the back button.
bool ZupLemariChar::SudahPilihKarakter() {
    const std::string b = PreferenceStore::shared().getString("EQUIPPED_Badan");
    return !b.empty() && b != "DEFAULT";
}

// Types not named here fall into Pakaian, so a new face, hair or body type has to be added to its
// case.
ZupLemariChar::Grup ZupLemariChar::GrupUntuk(MotorPartType t) {
    switch (t) {
    case T::Warna_Kulit:
    case T::Postur: return Grup::Tubuh;
    case T::Muka:
    case T::Warna_Mata:
    case T::Warna_Alis:
    case T::Ekspresi: return Grup::Wajah;
    case T::Rambut:
    case T::Warna_Rambut: return Grup::Rambut;
    default: return Grup::Pakaian;
    }
}

bool ZupLemariChar::KotakSaja(MotorPartType t) {
    return t == T::Warna_Kulit || t == T::Warna_Mata || t == T::Warna_Alis || t == T::Warna_Baju || t == T::Warna_Celana ||
           t == T::Warna_Sepatu;
}

// A stored choice wins unless it is empty or "DEFAULT". Otherwise the answer is the standard part
// for the type, except that bawaan turns it into "KOSONG" while a whole body is worn. With nothing
// stored for Atasan the result is "Atasan1", or "KOSONG" with such a body.
std::string ZupLemariChar::IdTerpasang(MotorPartType t) {
    const std::string v = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(t));
    if (!v.empty() && v != "DEFAULT") return v;
    GarageUIManager* ui = GarageUIManager::Instance.get();
    const bool utuh = AvatarCustomizer::BadanUtuhAktif(riderDi(ui));
    auto bawaan = [utuh](const char* id) { return std::string(utuh ? "KOSONG" : id); };
    switch (t) {
    case T::Badan: return AvatarCustomizer::BadanAktifID();
    case T::Helm: return bawaan("HelmDefault");
    case T::Atasan: return bawaan("Atasan1");
    case T::Bawahan: return bawaan("Bawahan1");
    case T::Sepatu: return bawaan("Sepatu1");
    case T::Tas: return bawaan("TasDefault");
    case T::Kacamata:
    case T::Kopiah: return bawaan("KopiahDefault");
    case T::Muka: return bawaan("Muka1");
    case T::Rambut: return bawaan("RambutDefault");
    case T::Topi: return bawaan("TopiDefault");
    case T::Jubah:
    case T::AksesorisChar: return "KOSONG";
    default: return "DEFAULT";
    }
}

// Recognises the entries that stand for wearing nothing, by id or, failing that, by icon. Only the
// icon's last path segment counts: "a/b/Ikon_TidakPakai" is compared as "Ikon_TidakPakai". A null
// entry counts as empty too.
bool ZupLemariChar::BarangKosong(const ModPartData* d) {
    if (!d || d->id.empty() || d->id == "KOSONG" || d->id.starts_with("TidakPakai")) return true;
    const size_t garis = d->icon.find_last_of('/');
    const std::string ikon = garis == std::string::npos ? d->icon : d->icon.substr(garis + 1);
    return ikon == "Ikon_TidakPakai" || ikon == "Icon_Wrong";
}

// Bodies skip the filter, since it judges an item against the body now worn and could hide the
// other characters from the picker.
bool ZupLemariChar::LolosBadan(const ModPartData* d, MotorPartType t) {
    if (t == T::Badan) return true;
    const std::string badan = AvatarCustomizer::BadanAktifID();
    return ZupSaringOutfit::Boleh(d, t, badan, ZupSaringOutfit::GrupBadan(badan));
}

// Puts a space wherever a capital follows a small letter: "BadanBesar" becomes "Badan Besar",
// while "ABC" stays whole. The id stands in when partName is empty.
std::string ZupLemariChar::NamaBadan(const ModPartData* d) {
    if (!d) return {};
    const std::string& asal = d->partName.empty() ? d->id : d->partName;
    std::string out;
    for (size_t i = 0; i < asal.size(); ++i) {
        // std::isupper and std::islower are undefined for negative values, which a plain char can
        // hold for non-ASCII text, hence the cast.
        const auto c = static_cast<unsigned char>(asal[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(asal[i - 1]))) out += ' ';
        out += asal[i];
    }
    return out;
}

// Answers false until the database instance exists.
bool ZupLemariChar::Dimiliki(const ModPartData* d) { return d && db() && GameDatabaseManager::IsItemOwned(d, ""); }

// Leaves out bodies of type Khusus and entries without an id. The list is empty while there is no
// database.
std::vector<const ModPartData*> ZupLemariChar::DaftarKarakter() {
    std::vector<const ModPartData*> out;
    if (!db()) return out;
    for (const ModPartData* d : db()->GetPartsByCategory(T::Badan))
        if (d && !d->id.empty() && d->tipeBadan != TipeBadan::Khusus) out.push_back(d);
    return out;
}

// The payment kind decides first, and only coin items get past the switch to look at price. A coin
// price of zero or less reads as free; a positive one goes through EkonomiRebase::Harga, whereas
// diamond prices are shown as stored.
std::string ZupLemariChar::TeksHarga(const ModPartData* d) {
    if (!d) return {};
    switch (d->caraBayar) {
    case CaraBayar::Gratis: return Tr("Gratis");
    case CaraBayar::Iklan: return Tr("Iklan");
    case CaraBayar::Diamond: return PosturPanelUI::Angka(d->hargaDiamond) + " DM";
    case CaraBayar::Koin: break;
    }
    if (d->price <= 0) return Tr("Gratis");
    return formatMoney(EkonomiRebase::Harga(d->price));
}

// Removes colour tags and then outer white space: "<color=red>Beli</color> " becomes "Beli". The
// pattern is static because building a regex is costly. Text with nothing but white space left
// returns early, as the substr below needs a valid start.
std::string ZupLemariChar::TanpaWarna(const std::string& s) {
    static const std::regex tag("</?color[^>]*>");
    std::string out = std::regex_replace(s, tag, "");
    const size_t a = out.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return out.substr(a, out.find_last_not_of(" \t\r\n") - a + 1);
}

GarageUIManager* ZupLemariChar::garasi() const { return GarageUIManager::Instance.get(); }

// --- Creation -------------------------------------------------------------------------------

void ZupLemariChar::awake() {
    // Static entry points such as MintaBukaBonceng find the wardrobe through this pointer.
    _inst = this;
    // Must come first, because the steps below read the references it fills in. The whole group
    // then stays hidden until Masuk shows it.
    sambungSendiri();
    sembunyi(grup.get(), true);
    // Only the sprite is taken from the row template, which is switched off with the other
    // templates right after.
    if (templateBaris)
        if (Image* b = gambarDi(templateBaris->transform(), "Bulat")) _spriteBulat = b->sprite();
    for (GameObject* t : {templateKategori.get(), templateBadan.get(), templateBlokWarna.get(), templateBaris.get(),
                          templateTab.get(), templatePalet.get()})
        aktifkan(t, false);
    pasangTombol();
    _txtAksi = teksPertama(btnAksi.get());
    _txtAksiKiri = teksPertama(btnAksiKiri.get());
    _txtSimpanWarna = teksPertama(btnSimpanWarna.get());
    _txtSimpanPostur = teksPertama(btnSimpanPostur.get());
    _txtPilih = teksPertama(btnPilih.get());
    if (btnAksi)
        if (Transform* t = btnAksi->transform().find("Ikon")) _ikonAksi = t->gameObject().getComponent<Image>();
    if (btnAksiKiri)
        if (Transform* t = btnAksiKiri->transform().find("Ikon")) _ikonAksiKiri = t->gameObject().getComponent<Image>();
}

// Fills in references left empty by looking objects up under their path names; those already set
// are kept. cari notes whether anything had to be found this way and serves only the warning at
// the end.
void ZupLemariChar::sambungSendiri() {
    bool cari = false;
    if (!modif) {
        modif = getComponentInParent<ZupModifUI>(true);
        cari = cari || modif;
    }
    if (!grup) grup = grupDari(&transform());
    Transform& akar = transform();
    // Takes the first path that exists, so the order of the list is the order of preference.
    auto obj = [&](Ref<GameObject>& r, std::initializer_list<const char*> jalur) {
        if (r) return;
        for (const char* j : jalur)
            if (Transform* t = akar.find(j)) {
                r = &t->gameObject();
                cari = true;
                return;
            }
    };
    auto tr = [&](Ref<Transform>& r, const char* j) {
        if (r) return;
        if (Transform* t = akar.find(j)) {
            r = t;
            cari = true;
        }
    };
    // An object at the right path but without a Button leaves the reference empty, and the
    // handlers for it are then not attached.
    auto tb = [&](Ref<Button>& r, const char* j) {
        if (r) return;
        if (Transform* t = akar.find(j); t && t->gameObject().getComponent<Button>()) {
            r = t->gameObject().getComponent<Button>();
            cari = true;
        }
    };
    obj(layarPilih, {"Pilih"});
    obj(layarMenu, {"Menu"});
    obj(layarItem, {"Item"});
    obj(layarTubuh, {"Tubuh"});
    // Two layouts are accepted, the list inside Gulir first and then the one directly under Panel.
    // templateBadan follows the same order.
    if (!pilihIsi) {
        Transform* t = akar.find("Pilih/Panel/Gulir/Isi");
        if (!t) t = akar.find("Pilih/Panel/Isi");
        if (t) {
            pilihIsi = t;
            cari = true;
        }
    }
    obj(templateBadan, {"Pilih/Panel/Gulir/Isi/TemplateBadan", "Pilih/Panel/Isi/TemplateBadan"});
    tb(btnPilih, "Pilih/Panel/BtnPilih");
    tb(btnPilihKembali, "Pilih/BtnKembali");
    tb(btnGantiKarakter, "Menu/BtnGantiKarakter");
    tb(btnTubuh, "Menu/Tombol/Tubuh");
    tb(btnWajah, "Menu/Tombol/Wajah");
    tb(btnRambut, "Menu/Tombol/Rambut");
    tb(btnPakaian, "Menu/Tombol/Pakaian");
    tb(btnGaya, "Menu/Tombol/Gaya");
    obj(wadahGaya, {"Menu/WadahGaya"});
    obj(kolom, {"Item/Kolom"});
    tr(kolomIsi, "Item/Kolom/Viewport/Isi");
    obj(templateKategori, {"Item/Kolom/Viewport/Isi/TemplateKategori"});
    if (!txtJudul)
        if ((txtJudul = teksDi(akar, "Item/Judul"))) cari = true;
    obj(kotakWarna, {"Item/KotakWarna"});
    obj(templateBlokWarna, {"Item/KotakWarna/TemplateBlok"});
    tb(btnAksi, "Item/BtnAksi");
    tb(btnMenu, "Item/BtnMenu");
    sambungTubuh(akar, cari);
    // Reports only what was found by name. A path that finds nothing is not logged here; Masuk
    // checks the screens it cannot do without.
    if (cari)
        Log::warning(std::string(TAG) + "Rujukan kosong disambung sendiri dari nama objek. Jalanin ulang Tools → ZUP → "
                                        "UIUX → Pasang Lemari Char biar rapi.");
}

namespace {

// cari is raised only when the component itself is there, not merely the object.
template <class K> void cariKomponen(Transform& akar, Ref<K>& r, const std::string& jalur, bool& cari) {
    if (r) return;
    if (Transform* t = akar.find(jalur))
        if (K* k = t->gameObject().getComponent<K>()) {
            r = k;
            cari = true;
        }
}

void cariObjek(Transform& akar, Ref<GameObject>& r, const char* jalur, bool& cari) {
    if (r) return;
    if (Transform* t = akar.find(jalur)) {
        r = &t->gameObject();
        cari = true;
    }
}

void cariTransform(Transform& akar, Ref<Transform>& r, const char* jalur, bool& cari) {
    if (r) return;
    if (Transform* t = akar.find(jalur)) {
        r = t;
        cari = true;
    }
}

}  // namespace

// The numbers in the object names are the array indexes, so geserWarna[0] comes from
// "Tubuh/KananWarna/Geser0/Slider". pasangTombolTubuh hands the same indexes on to the editors, so
// renumbering objects changes what a control does.
void ZupLemariChar::sambungTubuh(Transform& a, bool& cari) {
    cariObjek(a, kolomKat, "Tubuh/KolomKat", cari);
    cariTransform(a, tabGrid, "Tubuh/KolomKat/Viewport/Isi", cari);
    cariObjek(a, templateTab, "Tubuh/KolomKat/Viewport/Isi/TemplateTab", cari);
    cariKomponen(a, btnTabWarna, "Tubuh/KolomKat/Viewport/Isi/Warna", cari);
    cariKomponen(a, btnTabPostur, "Tubuh/KolomKat/Viewport/Isi/Postur", cari);
    cariKomponen(a, btnMenuTubuh, "Tubuh/BtnMenu", cari);
    cariObjek(a, panelKiri, "Tubuh/Kiri", cari);
    cariKomponen(a, txtJudulKiri, "Tubuh/Kiri/Judul", cari);
    cariKomponen(a, scrollKiri, "Tubuh/Kiri/Daftar", cari);
    cariTransform(a, kiriIsi, "Tubuh/Kiri/Daftar/Viewport/Isi", cari);
    cariObjek(a, templateBaris, "Tubuh/Kiri/Daftar/Viewport/Isi/TemplateBaris", cari);
    cariKomponen(a, btnAksiKiri, "Tubuh/Kiri/BtnAksi", cari);
    cariObjek(a, kananWarna, "Tubuh/KananWarna", cari);
    cariKomponen(a, contohWarna, "Tubuh/KananWarna/Atas/Contoh", cari);
    cariObjek(a, barisJenis, "Tubuh/KananWarna/Jenis", cari);
    for (size_t k = 0; k < tombolJenis.size(); ++k)
        cariKomponen(a, tombolJenis[k], "Tubuh/KananWarna/Jenis/Jenis" + std::to_string(k), cari);
    for (size_t i = 0; i < geserWarna.size(); ++i)
        cariKomponen(a, geserWarna[i], "Tubuh/KananWarna/Geser" + std::to_string(i) + "/Slider", cari);
    for (size_t k = 0; k < tombolBahan.size(); ++k)
        cariKomponen(a, tombolBahan[k], "Tubuh/KananWarna/Bahan/Bahan" + std::to_string(k), cari);
    cariObjek(a, blokPalet, "Tubuh/KananWarna/Palet", cari);
    cariKomponen(a, txtPalet, "Tubuh/KananWarna/Palet/Label", cari);
    cariTransform(a, paletIsi, "Tubuh/KananWarna/Palet/Isi", cari);
    cariObjek(a, templatePalet, "Tubuh/KananWarna/Palet/Isi/TemplateBulat", cari);
    cariKomponen(a, btnResetWarna, "Tubuh/KananWarna/Aksi/Reset", cari);
    cariKomponen(a, btnSimpanWarna, "Tubuh/KananWarna/Aksi/Simpan", cari);
    cariObjek(a, kananPostur, "Tubuh/KananPostur", cari);
    for (size_t i = 0; i < geserPostur.size(); ++i) {
        const std::string b = "Tubuh/KananPostur/Bagian" + std::to_string(i);
        cariKomponen(a, geserPostur[i], b + "/Slider", cari);
        cariKomponen(a, namaPostur[i], b + "/Atas/Nama", cari);
        cariKomponen(a, nilaiPostur[i], b + "/Atas/Nilai", cari);
    }
    cariKomponen(a, btnResetPostur, "Tubuh/KananPostur/Aksi/Reset", cari);
    cariKomponen(a, btnSimpanPostur, "Tubuh/KananPostur/Aksi/Simpan", cari);
}

// Called once, from awake, after the references are in place. Since klik adds listeners, a second
// call would double the actions.
void ZupLemariChar::pasangTombol() {
    auto label = [](Button* b, const std::string& s) { tulis(teksPertama(b), s); };
    label(btnGantiKarakter.get(), "< " + Tr("Ganti karakter"));
    klik(btnGantiKarakter.get(), [this] { KeLayar(Layar::Pilih); });
    label(btnPilihKembali.get(), "< " + Tr("Kembali"));
    klik(btnPilihKembali.get(), [this] {
        BatalPreviewBadan();
        KeLayar(Layar::Menu);
    });
    klik(btnPilih.get(), [this] { KlikPilih(); });
    const std::pair<Button*, Grup> grupTombol[] = {{btnTubuh.get(), Grup::Tubuh},
                                                   {btnWajah.get(), Grup::Wajah},
                                                   {btnRambut.get(), Grup::Rambut},
                                                   {btnPakaian.get(), Grup::Pakaian}};
    const char* const labelGrup[] = {"TUBUH", "WAJAH", "RAMBUT", "PAKAIAN"};
    for (size_t i = 0; i < 4; ++i) {
        label(grupTombol[i].first, Tr(labelGrup[i]));
        // Copied so that the handler holds its own value; the array is local and gone by the time
        // of a click.
        const Grup g = grupTombol[i].second;
        klik(grupTombol[i].first, [this, g] { KeGrup(g); });
    }
    label(btnGaya.get(), Tr("GAYA"));
    // Only flips the flag and redraws the menu. KeLayar clears the flag, so the style area is
    // closed on each change of screen.
    klik(btnGaya.get(), [this] {
        _gayaBuka = !_gayaBuka;
        warnaMenu();
    });
    for (Button* b : {btnMenu.get(), btnMenuTubuh.get()}) {
        label(b, "< " + Tr("Menu"));
        klik(b, [this] { KeLayar(Layar::Menu); });
    }
    klik(btnAksi.get(), [this] { KlikAksi(); });
    pasangTombolTubuh();
}

// The handlers ask for the open editor at the moment of the click and do nothing if there is none,
// so they stay valid while the editors open and close.
void ZupLemariChar::pasangTombolTubuh() {
    auto label = [](Button* b, const std::string& s) { tulis(teksPertama(b), s); };
    for (size_t k = 0; k < tombolJenis.size(); ++k)
        klik(tombolJenis[k].get(), [this, k] {
            _iJenis = static_cast<int>(k);
            // Zero lies in the past for the timer in lateUpdate, so the display follows at once
            // instead of up to 0.15 seconds later.
            _cekCepat = 0;
        });
    label(btnTabWarna.get(), Tr("Warna"));
    // Pressing the tab that is already open closes it and leaves the screen on TabTubuh::Kosong.
    klik(btnTabWarna.get(), [this] { KeTab(_tab == TabTubuh::Warna ? TabTubuh::Kosong : TabTubuh::Warna); });
    label(btnTabPostur.get(), Tr("Postur"));
    klik(btnTabPostur.get(), [this] { KeTab(_tab == TabTubuh::Postur ? TabTubuh::Kosong : TabTubuh::Postur); });
    klik(btnAksiKiri.get(), [this] { KlikAksiKiri(); });
    label(btnResetWarna.get(), Tr("Reset"));
    klik(btnResetWarna.get(), [this] {
        if (WarnaPanelUI* w = WarnaPanelUI::Terbuka()) w->LemariReset();
        _cekCepat = 0;
    });
    klik(btnSimpanWarna.get(), [this] {
        if (WarnaPanelUI* w = WarnaPanelUI::Terbuka()) w->LemariSimpan();
        _cekCepat = 0;
    });
    label(btnResetPostur.get(), Tr("Reset"));
    klik(btnResetPostur.get(), [this] {
        if (PosturPanelUI* p = PosturPanelUI::Terbuka()) p->LemariReset();
        _cekCepat = 0;
    });
    klik(btnSimpanPostur.get(), [this] {
        if (PosturPanelUI* p = PosturPanelUI::Terbuka()) p->LemariSimpan(false);
        _cekCepat = 0;
    });
    for (Ref<Slider>& g : geserWarna)
        if (Slider* sl = g.get())
            sl->onValueChanged().addListener([this](float) {
                // While _sinkron is set, a slider movement is not passed on, so values written to
                // the sliders under that flag do not come back as edits.
                if (!_sinkron) geserWarnaKeEditor();
            });
    const auto& bahan = AvatarCustomizer::BAHAN_NAMA;
    for (size_t k = 0; k < tombolBahan.size(); ++k) {
        // Buttons beyond the end of BAHAN_NAMA get an empty label instead of an index out of
        // range.
        label(tombolBahan[k].get(), k < std::size(bahan) ? Tr(bahan[k]) : std::string{});
        klik(tombolBahan[k].get(), [this, k] {
            if (WarnaPanelUI* w = WarnaPanelUI::Terbuka()) {
                w->LemariBahan(static_cast<int>(k));
                lepasPreviewPalet();
            }
            _cekCepat = 0;
        });
    }
    for (size_t k = 0; k < geserPostur.size(); ++k)
        if (Slider* sl = geserPostur[k].get())
            sl->onValueChanged().addListener([this, k](float v) {
                if (_sinkron) return;
                const int i = static_cast<int>(k);
                // The slider counts in steps, and Langkah gives the size of one step for this body
                // part. With a step of 0.05, a slider value of 4 sends 0.2.
                if (PosturPanelUI* p = PosturPanelUI::Terbuka()) p->LemariAtur(i, PosturPanelUI::Langkah(i) * v);
                _cekCepat = 0;
            });
}

// --- Frame ----------------------------------------------------------------------------------

bool ZupLemariChar::harusAktif() const {
    // _rusak is set when Masuk cannot find what it needs; testing it here keeps lateUpdate from
    // trying and logging again in each frame.
    ZupModifUI* m = modif.get();
    GarageUIManager* ui = garasi();
    return FITUR_AKTIF && !_rusak && m && ui && m->IsOpen() && m->main && m->main->activeInHierarchy() &&
           ui->currentMode == GarageMode::Avatar;
}

// First settles whether the wardrobe is on, then applies hiding, pending actions and panel work,
// and last the timed refreshes. A failed Masuk ends the frame, as nothing after it can rely on the
// borrowed list.
void ZupLemariChar::lateUpdate() {
    const bool harus = harusAktif();
    if (harus && !_aktif && !Masuk()) return;
    if (!harus && _aktif) Keluar(true);
    if (!_aktif) {
        _aksiTunda = false;
        // After onDisable the style slot may still sit in the wardrobe, because Keluar(false)
        // leaves it there. The first inactive frame returns it; after that the call does nothing.
        balikinSlotGaya();
        TutupAtur();
        BoncengKeluar();
        return;
    }
    // Repeated per frame and not only in Masuk, so that a panel shown again by other code
    // disappears again. The tray is the exception: it is visible on the Item screen.
    sembunyi(_cgRail.get(), true);
    sembunyi(_cgChip.get(), true);
    sembunyi(_cgAksi.get(), true);
    sembunyi(_cgTray.get(), _layar != Layar::Item);
    aturLateUpdate();
    // A postponed action is carried out once no part is loading. KeLayar clears the flag, so
    // leaving the screen drops the action.
    if (_aksiTunda && !PartPrefabLoader::LagiMuat()) KlikAksi();
    boncengLateUpdate();
    ZupModifUI* m = modif.get();
    // New entries make the built lists stale, so the categories are rebuilt first and then the
    // visible screen.
    if (m->VersiEntri() != _versi) {
        _versi = m->VersiEntri();
        bangunKategori();
        if (_layar == Layar::Pilih) bangunBadan();
        if (_layar == Layar::Menu) warnaMenu();
        if (_layar == Layar::Item) bangunKolom();
        // Forces the comparison below to see a change. With no active chip the value compared is
        // 0, which differs from -1, so even that case is handled afresh.
        _adaTipe = false;
        _tipe = -1;
    }
    MotorPartType t{};
    const bool ada = m->ChipBarangAktif(t);
    if (ada != _adaTipe || (ada ? static_cast<int>(t) : 0) != _tipe) {
        _adaTipe = ada;
        _tipe = ada ? static_cast<int>(t) : 0;
        if (_layar == Layar::Tubuh && _grup != Grup::Tubuh) saatTipeGantiPanel();
        if (_layar == Layar::Item) saatTipeGanti();
        // Comes before kameraDanLivery, so if an item is newly selected in the same frame, the
        // focus on its part is set last and wins.
        if (ada && _layar == Layar::Tubuh) FokusKarakter();
    }
    GeserPanelLain();
    kameraDanLivery();
    // Unscaled time keeps the refreshes running while the game's time is slowed or stopped.
    const float kini = Time::unscaledTime();
    if (kini >= _cekCepat) {
        // Set before the work, so the early return below still leaves the next refresh 0.15
        // seconds away.
        _cekCepat = kini + 0.15f;
        if (_layar == Layar::Item) {
            segarkanBulat();
            cerminAksi();
        }
        if (_layar == Layar::Pilih) segarkanBadan();
        // A failed refresh of the tabbed screen ends this frame's step.
        if (_layar == Layar::Tubuh && !segarkanTubuh()) return;
        if (_layar == Layar::Menu) {
            // Covers the case where the slot was not there yet when Masuk tried to borrow it.
            if (!_slotDipinjam) {
                pinjamSlotGaya();
                if (_slotDipinjam) warnaMenu();
            }
            segarkanPanah();
        }
    }
    if (kini >= _cekIkon) {
        _cekIkon = kini + 1;
        if (_layar == Layar::Item) segarkanIkon();
    }
}

// Passes false so that no object changes its parent in the middle of being disabled. The slot goes
// back in a later lateUpdate that finds the wardrobe inactive.
void ZupLemariChar::onDisable() {
    if (_aktif) Keluar(false);
    BoncengKeluar();
}

void ZupLemariChar::onDestroy() {
    // Another instance may have registered itself in the meantime, and its pointer must not be
    // wiped.
    if (_inst == this) _inst = nullptr;
    if (BoncenganChar::SlotDiedit != 0) BoncenganChar::SelesaiEdit(true, nullptr);
}

// Takes over the garage's list. Everything required is checked before any layout is changed, so on
// failure the old display is still intact and only _rusak is set. The layout is then recorded, the
// list docked, and the first screen opened. Returns false only in the failure case.
bool ZupLemariChar::Masuk() {
    GarageUIManager* ui = garasi();
    ZupModifUI* m = modif.get();
    _konten = ui && ui->listContainer ? RectTransform::find(ui->listContainer->gameObject()) : nullptr;
    _scroll = _konten ? _konten->gameObject().getComponentInParent<ScrollRect>(true) : nullptr;
    // A list without a scroll view of its own is docked as the tray itself.
    Transform* indukScroll = _scroll ? _scroll->transform().parent() : (_konten ? _konten->transform().parent() : nullptr);
    if (!_konten || !indukScroll || !layarMenu || !layarItem || !layarPilih) {
        Log::warning(std::string(TAG) + "Daftar barang / objek lemari ga ketemu → pakai tampilan lama. Jalanin Tools → "
                                        "ZUP → UIUX → Pasang Lemari Char.");
        _rusak = true;
        return false;
    }
    _scrollRt = _scroll ? RectTransform::find(_scroll->gameObject()) : nullptr;
    _tray = _scroll ? RectTransform::find(indukScroll->gameObject()) : nullptr;
    _grid = _konten->gameObject().getComponent<GridLayoutGroup>();
    _fitter = _konten->gameObject().getComponent<ContentSizeFitter>();
    Transform* hint = m->txtHint ? &m->txtHint->transform() : nullptr;
    // The hint is moved along only if it sits directly in the tray, since it gets the same
    // tray-relative frame as the scroll view.
    _hint = hint && _tray && hint->parent() == &_tray->transform() ? RectTransform::find(hint->gameObject()) : nullptr;
    // Must stay ahead of the docking below, or Keluar would restore the docked layout instead of
    // the garage's.
    if (_tray) _rtTray = Rt::Dari(*_tray);
    if (_scrollRt) _rtScroll = Rt::Dari(*_scrollRt);
    _rtKonten = Rt::Dari(*_konten);
    if (_hint) _rtHint = Rt::Dari(*_hint);
    _konPos = _konten->anchoredPosition();
    _konSize = _konten->sizeDelta();
    if (ScrollRect* sc = _scroll.get()) {
        _scH = sc->horizontal();
        _scV = sc->vertical();
    }
    if (GridLayoutGroup* g = _grid.get()) {
        _gAxis = g->startAxis();
        _gCon = g->constraint();
        _gCount = g->constraintCount();
        _gAlign = g->childAlignment();
    }
    if (ContentSizeFitter* f = _fitter.get()) {
        _fH = f->horizontalFit();
        _fV = f->verticalFit();
    }
    // Climbs from the rail's container to its ancestor directly under main, so that the whole rail
    // is hidden and not only its inner part. If main is not above it, the climb ends at the root
    // and the test below leaves the group empty.
    Transform* rail = m->railContainer.get();
    while (rail && m->main && rail->parent() && rail->parent() != &m->main->transform()) rail = rail->parent();
    _cgRail = rail && m->main && rail->parent() == &m->main->transform() ? grupDari(rail) : nullptr;
    _cgChip = grupDari(m->chipRow.get());
    _cgTray = grupDari(_tray ? &_tray->transform() : &_konten->transform());
    _cgAksi = grupDari(ui->previewActionPanel ? &ui->previewActionPanel->transform() : nullptr);
    // Disabled so that it does not act on the tray while the tray is docked here. It is remembered
    // only if it was enabled, so Keluar does not switch on something that was off before.
    ZupMasuk* masuk = _tray ? _tray->gameObject().getComponent<ZupMasuk>() : nullptr;
    _masukTray = masuk && masuk->enabled() ? masuk : nullptr;
    if (masuk && masuk->enabled()) masuk->setEnabled(false);

    // Re-docked: a column lebarGrid wide at the right, from the bottom to below the top bar.
    if (_tray) tempel(*_tray, {1, 0}, {1, 1}, {1, 0.5f}, {-lebarGrid, 0}, {0, -tinggiTopBar});
    // Insets inside the tray: pad at the sides, atasGrid at the top, and at the bottom a strip of
    // tinggiAksi with pad above and below. With pad 10 and tinggiAksi 100 the list ends 120 above
    // the edge.
    for (RectTransform* r : {_scrollRt.get(), _hint.get()})
        if (r) tempel(*r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {pad, tinggiAksi + 2 * pad}, {-pad, -atasGrid});
    if (GridLayoutGroup* g = _grid.get()) {
        g->setStartAxis(GridLayoutGroup::Axis::Horizontal);
        g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // A setting of 1, zero or less gives a single column, as a grid needs at least one.
        g->setConstraintCount(kolomGrid < 2 ? 1 : kolomGrid);
        g->setChildAlignment(TextAnchor::UpperLeft);
    }
    if (_scroll) {
        // The height is kept while the width becomes 0 relative to the stretched anchors, which
        // means exactly as wide as the parent. With the pivot at the top, added rows grow
        // downwards.
        const float tinggi = _konten->sizeDelta().y;
        _konten->setAnchorMin({0, 1});
        _konten->setAnchorMax({1, 1});
        _konten->setPivot({0.5f, 1});
        _konten->setAnchoredPosition({0, 0});
        _konten->setSizeDelta({0, tinggi});
    } else {
        // With no tray to hold the insets, the tray's position and the inner margins are combined
        // in one rectangle, so the list ends up in the same place.
        tempel(*_konten, {1, 0}, {1, 1}, {1, 0.5f}, {-lebarGrid + pad, tinggiAksi + 2 * pad}, {-pad, -tinggiTopBar - atasGrid});
    }
    if (ContentSizeFitter* f = _fitter.get()) {
        f->setHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
        // The content's height follows its rows, which gives the vertical scrolling its range.
        f->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
    if (ScrollRect* sc = _scroll.get()) {
        sc->setHorizontal(false);
        sc->setVertical(true);
        // Stops a swing left over from the garage's own scrolling, which would otherwise carry on
        // in the docked list.
        sc->setVelocity({});
    }

    sembunyi(_cgRail.get(), true);
    sembunyi(_cgChip.get(), true);
    sembunyi(_cgAksi.get(), true);
    pinjamSlotGaya();
    _penghalang = nullptr;
    if (Canvas* c = getComponentInParent<Canvas>(true)) {
        Canvas* akar = c;
        // Each canvas met on the way up replaces the last, so akar ends as the outermost one.
        for (Transform* t = &c->transform(); t; t = t->parent())
            if (Canvas* k = t->gameObject().getComponent<Canvas>()) akar = k;
        if (Transform* p = akar->transform().find("Panel_Mulai"))
            if (Image* img = p->gameObject().getComponent<Image>(); img && img->raycastTarget() && img->color().a < 0.01f) {
                // An almost invisible image that still catches touches would swallow those meant
                // for the wardrobe. It is remembered so that Keluar can turn it on again.
                img->setRaycastTarget(false);
                _penghalang = img;
            }
    }
    sembunyi(grup.get(), false);
    _aktif = true;
    _versi = m->VersiEntri();
    // Must run before KeLayar, because bukaTipe looks categories up in the list built here.
    bangunKategori();
    _adaTipe = false;
    _tipe = -1;
    // The picker comes first only if no character is stored and there is a body category to pick
    // from; in the other cases the menu opens.
    KeLayar(SudahPilihKarakter() || !adaKat(T::Badan) ? Layar::Menu : Layar::Pilih);
    if (_tray) LayoutRebuilder::markLayoutForRebuild(*_tray);
    Log::info(std::string(TAG) + "masuk " + (_layar == Layar::Menu ? "Menu" : "Pilih"));
    return true;
}

// Undoes Masuk from the recorded values and skips whatever no longer exists. bolehUbahHirarki is
// false when called from onDisable, and the style slot then stays where it is for the time being.
void ZupLemariChar::Keluar(bool bolehUbahHirarki) {
    _aktif = false;
    _gayaBuka = false;
    BalikinPanelLain();
    if (_tray) _rtTray.Ke(*_tray);
    if (_scrollRt) _rtScroll.Ke(*_scrollRt);
    if (_hint) _rtHint.Ke(*_hint);
    if (RectTransform* k = _konten.get()) {
        _rtKonten.Ke(*k);
        k->setAnchoredPosition(_konPos);
        k->setSizeDelta(_konSize);
    }
    if (GridLayoutGroup* g = _grid.get()) {
        g->setStartAxis(_gAxis);
        g->setConstraint(_gCon);
        g->setConstraintCount(_gCount);
        g->setChildAlignment(_gAlign);
    }
    if (ContentSizeFitter* f = _fitter.get()) {
        f->setHorizontalFit(_fH);
        f->setVerticalFit(_fV);
    }
    if (ScrollRect* s = _scroll.get()) {
        s->setHorizontal(_scH);
        s->setVertical(_scV);
        s->setVelocity({});
    }
    for (CanvasGroup* g : {_cgRail.get(), _cgChip.get(), _cgTray.get(), _cgAksi.get()}) sembunyi(g, false);
    if (Behaviour* b = _masukTray.get()) b->setEnabled(true);
    _masukTray = nullptr;
    KameraChar::OrbitBebas = false;
    _dipilihLalu = nullptr;
    // The garment's livery panel belongs to the wardrobe: it does not stay over the lobby.
    if (_liveryLalu) {
        for (LiveryPakaianUI* p : {static_cast<LiveryPakaianUI*>(AtasanLiveryManagerUI::LocalInstance.get()),
                                   static_cast<LiveryPakaianUI*>(BawahanLiveryManagerUI::LocalInstance.get())})
            if (p && p->panel && p->panel->activeSelf()) p->ClosePanel();
    }
    _liveryLalu = nullptr;
    GarageUIManager* ui = garasi();
    // kameraDanLivery switched the rotator off; it comes back on only if the garage is still in
    // Avatar mode.
    if (ui && ui->avatarRotator) ui->avatarRotator->setEnabled(ui->currentMode == GarageMode::Avatar);
    // A negative value means that no speed was recorded, so the camera is left alone.
    if (_kecepatanAsli >= 0 && ui && ui->garageCamera) ui->garageCamera->smoothSpeed = _kecepatanAsli;
    _kecepatanAsli = -1;
    if (Image* p = _penghalang.get()) p->setRaycastTarget(true);
    _penghalang = nullptr;
    sembunyi(grup.get(), true);
    if (bolehUbahHirarki) balikinSlotGaya();
    Log::info(std::string(TAG) + "keluar");
}

// Moves to a screen and sets it up. Calling it for the current screen is allowed and runs the
// set-up again, but leaves open editors alone. The test must precede the assignment to _layar,
// because it looks at the screen being left.
void ZupLemariChar::KeLayar(Layar l) {
    if (l != _layar && (_layar == Layar::Item || _layar == Layar::Tubuh)) {
        WarnaPanelUI::Tutup();
        PosturPanelUI::Tutup();
    }
    _layar = l;
    _gayaBuka = false;
    _badanDimuat = nullptr;
    _aksiTunda = false;
    aktifkan(layarPilih.get(), l == Layar::Pilih);
    aktifkan(layarMenu.get(), l == Layar::Menu);
    aktifkan(layarItem.get(), l == Layar::Item);
    aktifkan(layarTubuh.get(), l == Layar::Tubuh);
    sembunyi(_cgTray.get(), l != Layar::Item);
    if (l == Layar::Tubuh) {
        siapkanPanel();
    } else if (l == Layar::Pilih) {
        bukaTipe(T::Badan);
        _badanPilih = db() ? db()->GetPartByID(AvatarCustomizer::BadanAktifID(), T::Badan) : nullptr;
        bangunBadan();
        // Without a stored character there is no way back, so a first-time player has to choose
        // one.
        aktifkan(btnPilihKembali.get(), SudahPilihKarakter());
    } else if (l == Layar::Menu) {
        bukaTipe(T::Badan);
        warnaMenu();
        segarkanPanah();
    }
    _cekCepat = 0;
}

// Selects the category through the garage's own rail and chip, which fills the shared list.
// Nothing happens if the type is already active, sparing a rebuild, or if no non-tool entry has
// it.
void ZupLemariChar::bukaTipe(MotorPartType t) {
    ZupModifUI* m = modif.get();
    if (!m) return;
    MotorPartType kini{};
    if (m->ChipBarangAktif(kini) && kini == t) return;
    for (const auto& k : _kat)
        if (!k.alat && k.tipe == t) {
            m->PilihKategoriChar(k.rail, k.chip);
            return;
        }
}

// Moves the garage's style slot into the wardrobe instead of copying it. Parent and position are
// noted before the move, since they are lost afterwards. Calls while it is already borrowed do
// nothing, so the noted origin is not overwritten.
void ZupLemariChar::pinjamSlotGaya() {
    ZupModifUI* m = modif.get();
    if (_slotDipinjam || !wadahGaya || !m || !m->chipRow) return;
    Transform* s = m->chipRow->find("SlotGaya");
    if (!s) return;
    _slotGaya = s;
    _slotGayaInduk = s->parent();
    _slotGayaUrut = static_cast<size_t>(std::max(0, s->getSiblingIndex()));
    s->setParent(&wadahGaya->transform(), false);
    _slotDipinjam = true;
}

// The flag is cleared first, so a slot or parent destroyed meanwhile is not tried again in each
// frame.
void ZupLemariChar::balikinSlotGaya() {
    if (!_slotDipinjam) return;
    _slotDipinjam = false;
    Transform* s = _slotGaya.get();
    Transform* induk = _slotGayaInduk.get();
    if (!s || !induk) return;
    s->setParent(induk, false);
    // Counted after the move, so the slot itself is included and n is at least 1. If the noted
    // index was 4 and the parent now has 3 children, the slot goes to index 2.
    const size_t n = induk->childCount();
    s->setSiblingIndex(static_cast<int>(std::min(_slotGayaUrut, n - 1)));
}

// Runs in each active frame. It takes over camera orbit and speed, follows the selected item with
// the focus, and keeps the livery panels in step with that selection.
void ZupLemariChar::kameraDanLivery() {
    GarageUIManager* ui = garasi();
    if (!ui) return;
    KameraChar::OrbitBebas = true;
    if (ui->avatarRotator && ui->avatarRotator->enabled()) ui->avatarRotator->setEnabled(false);
    if (GarageCamera* c = ui->garageCamera.get(); c && c->smoothSpeed != kecepatanKamera) {
        // Only the first foreign speed is recorded. If other code changes the speed during the
        // visit it is overruled again, but the value kept for Keluar stays the original one.
        if (_kecepatanAsli < 0) _kecepatanAsli = c->smoothSpeed;
        c->smoothSpeed = kecepatanKamera;
    }
    // Outside the Tubuh screen the selection counts as none, which also closes the livery panels
    // below.
    const ModPartData* dipilih = _layar == Layar::Tubuh ? ui->BarangDipilih() : nullptr;
    // Focusing only on a change leaves the player free to move the camera while the same item
    // stays selected.
    if (dipilih != _dipilihLalu) {
        _dipilihLalu = dipilih;
        if (dipilih) FokusBagian(dipilih->partType);
    }
    const ModPartData* livery =
        dipilih && (dipilih->partType == T::Atasan || dipilih->partType == T::Bawahan) ? dipilih : nullptr;
    // Badan stands for no livery here, since it equals neither of the two garment types tested
    // below.
    const auto tipeLivery = [livery] { return livery ? livery->partType : T::Badan; }();
    AtasanLiveryManagerUI* atas = AtasanLiveryManagerUI::LocalInstance.get();
    BawahanLiveryManagerUI* bawah = BawahanLiveryManagerUI::LocalInstance.get();
    if (atas && atas->panel && atas->panel->activeSelf() && tipeLivery != T::Atasan) atas->ClosePanel();
    if (bawah && bawah->panel && bawah->panel->activeSelf() && tipeLivery != T::Bawahan) bawah->ClosePanel();
    // Opening happens only when the garment changes, so a panel the player closes does not spring
    // open again in the next frame.
    if (livery == _liveryLalu) return;
    _liveryLalu = livery;
    LiveryPakaianUI* buka = tipeLivery == T::Atasan ? static_cast<LiveryPakaianUI*>(atas)
                            : tipeLivery == T::Bawahan ? static_cast<LiveryPakaianUI*>(bawah)
                                                       : nullptr;
    if (!livery || !buka) return;
    buka->OpenPanel();
    taruhPopupLivery(buka);
}

// Points the camera at the place KameraChar picks for this part. If it finds none, the present
// focus is kept.
void ZupLemariChar::FokusBagian(MotorPartType t) {
    GarageUIManager* ui = garasi();
    AvatarCustomizer* a = riderDi(ui);
    GarageCamera* c = ui ? ui->garageCamera.get() : nullptr;
    if (!a || !c) return;
    if (Transform* titik = KameraChar::Fokus(a, t, c, nullptr)) {
        c->SetFocus(titik);
        Log::info(std::string(TAG) + "fokus " + std::string(NamaTipe(t)));
    }
}

// Returns to the starting view of the whole character when the category changes on the tabbed
// screen.
void ZupLemariChar::FokusKarakter() {
    GarageUIManager* ui = garasi();
    AvatarCustomizer* a = riderDi(ui);
    GarageCamera* c = ui ? ui->garageCamera.get() : nullptr;
    if (a && c) KameraChar::FokusAwal(a, c);
}

}  // namespace zup::game
