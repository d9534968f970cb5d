/*
 * Runs the seat panel on the modification screen, from the button that opens it to saving or
 * cancelling. Buka starts a session: it takes the seat component and its settings into _jp and _s,
 * hides the main list and shows the panel, which is built on first use. Slider moves write into _s
 * and go to the bike through Pratinjau; KlikSimpan hands the settings over with the save flag,
 * while KlikBatal and JagaSesi end the session as a cancel. Tabs share one pool of slider rows,
 * which PasangBaris ties to controls by number. Outside a session _s is empty, and the handlers
 * that need it do nothing.
 */
#include "game/seat/ZupJokPapasUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasModel.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using K = KerangkaPanel;

// Functions rather than constants, so the theme is asked at the time of use and not while the
// program's static data is being set up.
Color Bg1() { return K::DockH(); }
Color Bg2() { return K::TombolKecilH(); }
Color Line2() { return K::GarisH(); }
Color Teks() { return K::TeksH(); }
Color Redup() { return K::SubH(); }
Color Aksen() { return K::EmasH(); }
Color Gelap() { return K::GelapH(); }

using Bidang = float JokPapasSetelan::*;
// The position in this table is the control number used throughout: by NAMA_F, MIN_F, MAKS_F, both
// word tables, the ISI lists and the F_ constants. A control put in the middle shifts all of them.
// An entry left out at the end still compiles, as a null member pointer, and Ambil would then read
// through it.
const std::array<Bidang, ZupJokPapasUI::JUMLAH_KONTROL> kBidang = {
    &JokPapasSetelan::papasDepan,   &JokPapasSetelan::papasBelakang, &JokPapasSetelan::tebal,
    &JokPapasSetelan::lebar,        &JokPapasSetelan::buntut,        &JokPapasSetelan::cekung,
    &JokPapasSetelan::gembung,      &JokPapasSetelan::bevel,         &JokPapasSetelan::lancipDepan,
    &JokPapasSetelan::lancipBelakang, &JokPapasSetelan::geserU,      &JokPapasSetelan::geserV,
    &JokPapasSetelan::skalaU,       &JokPapasSetelan::skalaV,        &JokPapasSetelan::putar,
    &JokPapasSetelan::tinggiDepan,  &JokPapasSetelan::lebarDepan,    &JokPapasSetelan::lebarDudukan,
    &JokPapasSetelan::undakTinggi,  &JokPapasSetelan::undakPosisi,   &JokPapasSetelan::undakTajam,
    &JokPapasSetelan::lebarBoncengan, &JokPapasSetelan::punuk,       &JokPapasSetelan::halus,
    &JokPapasSetelan::rata,         &JokPapasSetelan::geserMaju,     &JokPapasSetelan::geserNaik,
    &JokPapasSetelan::miring,       &JokPapasSetelan::ukuran,        &JokPapasSetelan::posMaju,
    &JokPapasSetelan::posNaik,      &JokPapasSetelan::posSamping,    &JokPapasSetelan::posMiring,
    &JokPapasSetelan::ukPanjang,    &JokPapasSetelan::ukLebar,       &JokPapasSetelan::ukTebal,
};

// Vertical and horizontal layouts of this panel.
VerticalLayoutGroup* tegak(GameObject& go, RectOffset pad, float jarak) {
    // Children take the full width but keep their own heights, so the heights set through le
    // decide how a column is divided.
    auto* v = go.addComponent<VerticalLayoutGroup>();
    v->setPadding(pad);
    v->setSpacing(jarak);
    v->setChildAlignment(TextAnchor::UpperLeft);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    return v;
}

// With lebarPenuh all children are stretched to share the row, as the tabs do. Without it their
// flexible widths decide, which lets the footer give SIMPAN more room.
HorizontalLayoutGroup* datar(GameObject& go, RectOffset pad, float jarak, bool lebarPenuh) {
    auto* h = go.addComponent<HorizontalLayoutGroup>();
    h->setPadding(pad);
    h->setSpacing(jarak);
    h->setChildAlignment(TextAnchor::MiddleCenter);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandHeight(true);
    h->setChildForceExpandWidth(lebarPenuh);
    return h;
}

// A flexible height of 0 keeps the element from taking spare height. The scroll area calls K::LE
// directly because it must take that space.
LayoutElement* le(GameObject& go, float tinggi) {
    LayoutElement* l = K::LE(go, tinggi);
    l->setFlexibleHeight(0);
    return l;
}

}  // namespace

// The position is the tab number that PilihTab receives from the tab buttons.
const std::array<const char*, 5> ZupJokPapasUI::LABEL_TAB = {"JOK", "MODEL", "BENTUK", "POSISI", "KULIT"};

// Names may repeat because the chosen part gives the context: controls 8 and 9 are both "Lancip",
// one listed under the front tip and the other under the tail.
const std::array<const char*, ZupJokPapasUI::JUMLAH_KONTROL> ZupJokPapasUI::NAMA_F = {
    "Papas dudukan", "Papas boncengan", "Tebal busa", "Lebar", "Naik-turun", "Cekung dudukan", "Gembung",
    "Bevel pinggir", "Lancip", "Lancip", "Geser kiri-kanan", "Geser depan-belakang", "Lebar gambar",
    "Panjang gambar", "Putar", "Tinggi", "Lebar", "Lebar", "Tinggi undakan", "Posisi", "Tajam (landai ke siku)",
    "Lebar", "Punuk", "Halus", "Rata", "Maju-mundur", "Naik-turun", "Miring", "Ukuran", "Maju-mundur",
    "Naik-turun", "Kiri-kanan", "Miring", "Panjang", "Lebar", "Tebal"};

// The minimum also chooses the wording: TeksNilai writes a plain percentage when it is 0 or more,
// and a word with a number when it is negative. Lowering a 0 to -1 therefore also needs entries in
// KATA_KURANG and KATA_LEBIH.
const std::array<float, ZupJokPapasUI::JUMLAH_KONTROL> ZupJokPapasUI::MIN_F = {
    -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, -0.5f, -0.5f, 0.5f, 0.5f, -180, -1, -1, -1,
    0,  -1, 0,  -1, 0,  0,  0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

const std::array<float, ZupJokPapasUI::JUMLAH_KONTROL> ZupJokPapasUI::MAKS_F = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0.5f, 2, 2, 180, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Words for the negative side; KATA_LEBIH holds the positive side. Blank entries belong to
// controls that start at 0 or that have their own format in TeksNilai. The sense differs by
// control: below zero, control 19 reads "maju" but control 29 reads "mundur".
const std::array<const char*, ZupJokPapasUI::JUMLAH_KONTROL> ZupJokPapasUI::KATA_KURANG = {
    "tebal", "tebal", "tipis", "ramping", "turun", "nonjol", "", "", "", "", "", "", "", "", "", "turun",
    "ramping", "ramping", "", "maju", "", "ramping", "", "", "", "mundur", "turun", "depan turun", "kecil",
    "mundur", "turun", "kiri", "depan turun", "pendek", "ramping", "tipis"};

const std::array<const char*, ZupJokPapasUI::JUMLAH_KONTROL> ZupJokPapasUI::KATA_LEBIH = {
    "papas", "papas", "tebal", "lebar", "naik", "cekung", "", "", "", "", "", "", "", "", "", "naik",
    "lebar", "lebar", "", "mundur", "", "lebar", "", "", "", "maju", "naik", "depan naik", "besar",
    "maju", "naik", "kanan", "depan naik", "panjang", "lebar", "tebal"};

// Control numbers of the sliders shown for each part, in display order. NAMA_BAGIAN and
// CATATAN_BAGIAN follow the same order of parts. KlikStandar sets the listed controls to 0, so a
// control whose neutral value is something else does not belong here.
const std::array<std::vector<int>, 7> ZupJokPapasUI::ISI_BAGIAN = {
    std::vector<int>{2, 3, 7, 6}, {15, 16, 8}, {0, 17, 5}, {18, 19, 20}, {1, 21}, {4, 22, 9}, {23, 24}};

const std::array<const char*, 7> ZupJokPapasUI::NAMA_BAGIAN = {"Seluruh jok", "Ujung depan", "Dudukan", "Undakan",
                                                               "Boncengan",   "Buntut",      "Permukaan"};

const std::array<const char*, 7> ZupJokPapasUI::CATATAN_BAGIAN = {
    "Berlaku untuk seluruh jok. Jok otomatis berhenti di batas bodi motor.",
    "Ujung jok yang menempel ke dek tengah.",
    "Tempat duduk pengendara. Papas = busa dipangkas.",
    "Tingkatan antara pengendara dan boncengan. Tajam penuh = model siku.",
    "Tempat duduk penumpang.",
    "Ujung belakang. Punuk = buntut tawon. Naik = nungging atau model centang.",
    "Halus = benjolan dan lekukan kecil dihilangkan. Rata = punggung jok dibuat rata."};

// The longest of the lists, with seven controls. PasangBaris walks the rows and not the list, so
// JUMLAH_BARIS must be at least this long or the last controls would not appear.
const std::vector<int> ZupJokPapasUI::ISI_POSISI = {29, 30, 31, 32, 33, 34, 35};
const std::vector<int> ZupJokPapasUI::ISI_GAMBAR = {10, 11, 12, 13, 14};
const std::array<const char*, 2> ZupJokPapasUI::JENIS_KULIT = {"Warna polos", "Gambar sendiri"};

// A number outside the table falls back to putar. Pasang and TeksNilai use the same fallback, so
// reading, writing and formatting agree on it.
float ZupJokPapasUI::Ambil(const JokPapasSetelan& s, int n) {
    if (n < 0 || n >= JUMLAH_KONTROL) return s.putar;
    return s.*kBidang[static_cast<size_t>(n)];
}

void ZupJokPapasUI::Pasang(JokPapasSetelan& s, int n, float v) {
    if (n < 0 || n >= JUMLAH_KONTROL) {
        s.putar = v;
        return;
    }
    s.*kBidang[static_cast<size_t>(n)] = v;
}

std::string ZupJokPapasUI::TeksNilai(int n, float v, bool& netral) {
    netral = false;
    if (n == F_GESER_U || n == F_GESER_V) {
        const int x = K::Bulat(v * 100.0f);
        netral = x == 0;
        if (netral) return "tengah";
        // A plus sign is added by hand; the minus sign comes with the number.
        return (x > 0 ? "+" : "") + std::to_string(x);
    }
    if (n == F_SKALA_U || n == F_SKALA_V) {
        const int x = K::Bulat(v * 100.0f);
        netral = x == 100;
        return std::to_string(x) + "%";
    }
    if (n == F_PUTAR || n < 0 || n >= JUMLAH_KONTROL) {
        const int x = K::Bulat(v);
        netral = x == 0;
        if (netral) return "lurus";
        return std::to_string(x) + "°";
    }
    // The sign is dropped here because the word chosen at the end already tells the direction.
    const int x = K::Bulat(std::fabs(v) * 100.0f);
    netral = x == 0;
    if (netral) return "standar";
    const size_t i = static_cast<size_t>(n);
    if (MIN_F[i] >= 0) return std::to_string(x) + "%";
    return std::string(v < 0 ? KATA_KURANG[i] : KATA_LEBIH[i]) + " " + std::to_string(x);
}

// ------------------------------------------------------------------ install

void ZupJokPapasUI::PasangOtomatis() { K::PasangOtomatis<ZupJokPapasUI>(FITUR_AKTIF); }

void ZupJokPapasUI::PasangDi() { K::PasangDi<ZupJokPapasUI>(FITUR_AKTIF); }

// Publishes a chip entry through a static of ZupModifUI. That entry is shared and can outlive this
// component, so its listener holds a Ref and checks it instead of capturing this.
void ZupJokPapasUI::awake() {
    _ui = getComponent<ZupModifUI>();
    _alat = std::make_shared<ZupModifUI::ToolEntry>();
    _alat->label = "Jok";
    Ref<ZupJokPapasUI> self = this;
    _alat->onBuka.addListener([self] {
        if (ZupJokPapasUI* p = self.get()) p->BukaDariChip();
    });
    ZupModifUI::ChipJokTanpaSlot = _alat;
}

void ZupJokPapasUI::update() {
    ZupModifUI* ui = _ui.get();
    if (!ui) return;
    // During a session the frame is spent on the guard alone; the opening button is not checked
    // until the panel closes.
    if (_buka) {
        JagaSesi();
        return;
    }
    _pilTetap = false;
    K::CekChip(*ui, _pilChip, ZupModifUI::AKSI_PAPAS, [this] { return BolehAtur(); }, [this] { return BuatPil(); });
}

void ZupJokPapasUI::onDestroy() {
    // Clears the static entry only while it is still this component's own; another instance may
    // have put its entry there since.
    if (ZupModifUI::ChipJokTanpaSlot && ZupModifUI::ChipJokTanpaSlot == _alat) ZupModifUI::ChipJokTanpaSlot.reset();
    if (_buka)
        if (JokPapas* jp = _jp.get()) {
            // Destroyed in mid-session counts as a cancel, with the same order as in Tutup:
            // refresh the seat first, then leave editing mode.
            jp->Segarkan();
            jp->ModeSunting(false);
        }
    _buka = false;
    K::LepasDaftarGarasi(_garasi);
    KembalikanStatusLivery();
}

// ------------------------------------------------------------------ session

JokPapas* ZupJokPapasUI::JpGarasi() {
    GarageManager* g = GarageManager::Instance.get();
    MotorModManager* mm = g ? g->currentActiveMotor.get() : nullptr;
    // Looks the component up again when the active bike changes, and also while none has been
    // found, so a JokPapas added later to the same bike is still picked up.
    if (mm != _mmCache.get() || (mm && !_jpCache)) {
        _mmCache = mm;
        _jpCache = mm ? mm->getComponent<JokPapas>() : nullptr;
    }
    return _jpCache.get();
}

// Within a session the edited seat is asked; otherwise the seat of the bike now in the garage.
bool ZupJokPapasUI::JokBisaDibentuk() {
    JokPapas* jp = _jp ? _jp.get() : JpGarasi();
    return jp && jp->JokDidukung();
}

// Decides whether the opening button may show. The main list has to be active, which also rules it
// out during a session, because Buka hides that list.
bool ZupJokPapasUI::BolehAtur() {
    ZupModifUI* ui = _ui.get();
    if (!FITUR_AKTIF || !JokPapas::Aktif || !ui || !ui->IsOpen()) return false;
    GameObject* main = ui->main.get();
    if (!main || !main->activeSelf()) return false;
    JokPapas* jp = JpGarasi();
    if (!jp || !jp->Milikku() || !jp->AdaJok()) return false;
    MotorPartType tipe;
    // The order matters: tipe has no value until ChipBarangAktif has returned true, and TipeJok
    // reads it.
    return ui->ChipBarangAktif(tipe) && JokPapas::TipeJok(tipe);
}

GameObject* ZupJokPapasUI::BuatPil() {
    ZupModifUI* ui = _ui.get();
    if (!ui) return nullptr;
    // The style is prepared here and again in SiapkanPanel, because the chip can open the panel
    // without this button having been built.
    K::SiapkanGaya(_gaya, *ui, false);
    Transform* induk = K::IndukPil(*ui);
    if (!induk) return nullptr;
    Ref<ZupJokPapasUI> self = this;
    RectTransform* r = K::BuatPil(_gaya, *induk, "ZUP_JokPapas_Tombol", {LEBAR_PIL, TINGGI_PIL}, Aksen(), [self] {
        if (ZupJokPapasUI* p = self.get()) p->Buka();
    });
    Text* t = K::Teks(_gaya, "Teks", r->transform(), ZupBahasa::T("PAPAS JOK"), 32, Gelap(), TextAnchor::MiddleCenter,
                      true);
    K::Penuh(RectTransform::of(t->gameObject()));
    return &r->gameObject();
}

// The tab is set first because Buka finishes by selecting _tabAktif. Opening through the button
// instead returns to the tab used last.
void ZupJokPapasUI::BukaDariChip() {
    _tabAktif = T_MODEL;
    Buka();
}

// The checks and the building of the panel come before any change of state, so a refusal leaves
// the screen as it was.
void ZupJokPapasUI::Buka() {
    if (_buka) return;
    JokPapas* jp = JpGarasi();
    if (!jp || !jp->AdaJok() || !jp->Milikku()) return;
    if (!_panel && !SiapkanPanel()) return;
    K::Bunyi();
    _jp = jp;
    // Has to be in place before PilihTab below, which ends in IsiBaris and fills the sliders from
    // these settings.
    _s = jp->AmbilSetelan();
    jp->ModeSunting(true);
    K::SembunyikanPil(_pilChip);
    K::TahanDaftarGarasi(_garasi);
    if (ZupModifUI* ui = _ui.get())
        if (GameObject* m = ui->main.get()) m->setActive(false);
    _panel->setActive(true);
    _buka = true;
    GarageCamera::BingkaiUlangPart();
    _modelPilih = -1;
    _hapusSiap = false;
    SegarkanModel();
    // The panel does not reopen on the seat tab; the model tab takes its place.
    if (_tabAktif == T_JOK) _tabAktif = T_MODEL;
    if (!_tombolTab.empty()) Nyala(_tombolTab[T_JOK].get(), TabJokTampil);
    // No sound, as one was already played for the opening.
    PilihTab(_tabAktif, false);
    TandaiModel();
}

// Ends the session for save and cancel alike. With batal the seat is refreshed and the room told
// before editing mode ends; after a save that is left out, so KlikSimpan must have handed the
// settings over beforehand.
void ZupJokPapasUI::Tutup(bool batal) {
    _buka = false;
    if (JokPapas* jp = _jp.get()) {
        if (batal) {
            jp->Segarkan();
            jp->KabariRoom();
        }
        jp->ModeSunting(false);
    }
    Nyala(_panel.get(), false);
    Nyala(_popupNama.get(), false);
    K::LepasDaftarGarasi(_garasi);
    // The main list comes back only if the modification screen is still open, since its closing is
    // one of the things that ends a session through JagaSesi.
    if (ZupModifUI* ui = _ui.get(); ui && ui->IsOpen())
        if (GameObject* m = ui->main.get()) m->setActive(true);
    _jp.reset();
    KembalikanStatusLivery();
    // Emptying _s is what silences the handlers: SaatGeser, IsiBaris and Pratinjau do nothing
    // without it.
    _s.reset();
    _pilChip.cekBerikut = 0;
    GarageCamera::BingkaiUlangPart();
}

// Ubah must run before Tutup, which lets go of both _jp and _s. The cloud save follows once the
// session is closed.
void ZupJokPapasUI::KlikSimpan() {
    K::Bunyi();
    if (JokPapas* jp = _jp.get(); jp && _s) jp->Ubah(*_s, true);
    Tutup(false);
    K::SimpanCloud();
}

void ZupJokPapasUI::KlikBatal() {
    K::Bunyi();
    Tutup(true);
}

void ZupJokPapasUI::JagaSesi() {
    ZupModifUI* ui = _ui.get();
    JokPapas* jp = _jp.get();
    GameObject* main = ui ? ui->main.get() : nullptr;
    // Checked on each update of an open session. Changing bikes makes jp differ from JpGarasi, and
    // together with a closed screen or a main list that is active again it cancels the edit. A
    // missing main list does not count against the session.
    const bool sah = ui && ui->IsOpen() && jp && jp == JpGarasi() && (!main || !main->activeSelf());
    if (!sah) Tutup(true);
}

// Resets the part of the settings that the current tab covers and shows it as a preview; nothing
// is kept until SIMPAN, and BATAL still drops it.
void ZupJokPapasUI::KlikStandar() {
    K::Bunyi();
    if (!_s) return;
    JokPapasSetelan& s = *_s;
    switch (_tabAktif) {
        case T_JOK:
            s.jokLain.clear();
            break;
        case T_MODEL:
            s.ResetBentuk();
            break;
        case T_BENTUK:
            // Zeroes the chosen part's controls and leaves the other parts alone. With "Boncengan"
            // active that means controls 1 and 21.
            for (int n : ISI_BAGIAN[static_cast<size_t>(std::clamp(_bagianAktif, 0, 6))]) Pasang(s, n, 0);
            break;
        case T_POSISI:
            s.ResetPosisi();
            break;
        default:
            // Motif 5 is the case of the user's own picture, so its placement is reset; with other
            // motifs the skin settings are.
            if (s.motif == 5)
                s.ResetGambar();
            else
                s.ResetKulit();
            break;
    }
    // The bike is updated first, then the rows and marks are read again from _s, since the resets
    // above changed it without moving a slider.
    Pratinjau();
    IsiBaris();
    TandaiModel();
    if (_tabAktif == T_GAMBAR) TandaiKulit();
    if (_tabAktif == T_JOK) TandaiJok();
}

// ------------------------------------------------------------------ tabs and rows

void ZupJokPapasUI::PilihTab(int tab, bool bunyi) {
    if (bunyi) K::Bunyi();
    // Numbers out of range settle on the first or last tab, which keeps the later comparisons and
    // lookups meaningful.
    _tabAktif = std::clamp(tab, 0, 4);
    for (size_t i = 0; i < _tab.size(); ++i) {
        const bool aktif = static_cast<int>(i) == _tabAktif;
        if (Text* t = _tab[i].teks.get()) t->setColor(aktif ? Aksen() : Redup());
        if (Image* g = _tab[i].garis.get()) g->setEnabled(aktif);
    }
    Nyala(_grupJok.get(), _tabAktif == T_JOK);
    if (_tabAktif == T_JOK) TandaiJok();
    Nyala(_grupModel.get(), _tabAktif == T_MODEL);
    Nyala(_grupBagian.get(), _tabAktif == T_BENTUK);
    // The tabs share one scroll area; 1 is the top, so a new tab does not open at the offset left
    // by the previous one.
    if (ScrollRect* g = _gulirIsi.get()) g->setVerticalNormalizedPosition(1);
    const bool kulit = _tabAktif == T_GAMBAR;
    // The last tab has two faces: with motif 5 it shows the picture rows, otherwise the motif and
    // skin groups. The same test in daftarBaris adds the picture sliders, so the two must stay
    // alike.
    const bool gambar = kulit && _s && _s->motif == 5;
    Nyala(_barisMotifLain.get(), gambar);
    Nyala(_barisUnduh.get(), gambar);
    Nyala(_grupMotif.get(), kulit && !gambar);
    Nyala(_grupKulit.get(), kulit && !gambar);
    if (kulit) TandaiKulit();
    // Comes last because the rows depend on both the tab and the motif.
    PasangBaris();
}

// Stores the number unchecked; PasangBaris puts it back to 0 if it lies outside 0 to 6.
void ZupJokPapasUI::PilihBagian(int bagian) {
    K::Bunyi();
    _bagianAktif = bagian;
    PasangBaris();
}

// Returns references, so even the empty list is a static that outlives the call. _bagianAktif is
// used as an index without a check, which relies on PasangBaris having corrected it first.
const std::vector<int>& ZupJokPapasUI::daftarBaris() const {
    static const std::vector<int> kosong;
    if (_tabAktif == T_BENTUK) return ISI_BAGIAN[static_cast<size_t>(_bagianAktif)];
    if (_tabAktif == T_POSISI) return ISI_POSISI;
    if (_tabAktif == T_GAMBAR && _s && _s->motif == 5) return ISI_GAMBAR;
    return kosong;
}

// Ties the fixed pool of rows to the controls of the current tab. For "Boncengan" the first two
// rows become controls 1 and 21 and the rest are hidden.
void ZupJokPapasUI::PasangBaris() {
    if (_bagianAktif < 0 || _bagianAktif > 6) _bagianAktif = 0;
    const std::vector<int>& daftar = daftarBaris();
    for (size_t i = 0; i < _baris.size(); ++i) {
        Baris& b = _baris[i];
        if (i < daftar.size()) {
            b.field = daftar[i];
            Nyala(b.go.get(), true);
            if (Text* t = b.nama.get()) t->setText(ZupBahasa::T(NAMA_F[static_cast<size_t>(b.field)]));
        } else {
            // The -1 marks a row as free, and IsiBaris and SaatGeser skip it.
            b.field = -1;
            Nyala(b.go.get(), false);
        }
    }
    Tandai(_latarBagian, _teksBagian, _bagianAktif);
    // Tested before the other notes so that a seat that cannot be shaped gets this explanation on
    // both shaping tabs instead of their usual hint.
    if ((_tabAktif == T_MODEL || _tabAktif == T_BENTUK) && !JokBisaDibentuk())
        Catatan("Jok ini belum bisa dibentuk. Posisi dan ukurannya tetap bisa diatur di tab POSISI.");
    else if (_tabAktif == T_JOK)
        Catatan("Pilih jok dari motor mana pun. Rapikan letaknya di tab POSISI.");
    else if (_tabAktif == T_MODEL)
        Catatan("Ketuk satu model, lalu haluskan sendiri di tab BENTUK.");
    else if (_tabAktif == T_BENTUK)
        Catatan(CATATAN_BAGIAN[static_cast<size_t>(_bagianAktif)]);
    else if (_tabAktif == T_POSISI)
        Catatan("Geser, miringkan, dan ubah ukuran jok supaya pas di motor ini.");
    else if (_s && _s->motif == 5)
        Catatan("Unduh template, gambar di atasnya, lalu PASANG GAMBAR. Gambar langsung tersimpan.");
    else
        Catatan("Pilih warna kulit dan bahan, atau pakai gambar sendiri.");
    // The values can be written only after the rows know their controls.
    IsiBaris();
}

void ZupJokPapasUI::IsiBaris() {
    if (!_s) return;
    // Guards against the sliders reporting back while they are refilled. A row that last held a
    // rotation of 90 may clamp to 1 when its range becomes -1 to 1; without the flag, SaatGeser
    // could store that 1 in the new control.
    _mengisi = true;
    for (size_t i = 0; i < _baris.size(); ++i) {
        Baris& b = _baris[i];
        if (b.field < 0) continue;
        const size_t n = static_cast<size_t>(b.field);
        const float v = Ambil(*_s, b.field);
        if (Slider* s = b.slider.get()) {
            s->setMinValue(MIN_F[n]);
            s->setMaxValue(MAKS_F[n]);
            s->setValueWithoutNotify(v);
        }
        TulisNilai(static_cast<int>(i), v);
    }
    _mengisi = false;
}

// Receives the row, not the control, and looks the control up at the moment of the move, because a
// row changes its control with the tab.
void ZupJokPapasUI::SaatGeser(int baris, float v) {
    if (_mengisi || !_s || baris < 0 || baris >= static_cast<int>(_baris.size())) return;
    const int n = _baris[static_cast<size_t>(baris)].field;
    if (n < 0) return;
    Pasang(*_s, n, v);
    TulisNilai(baris, v);
    Pratinjau();
    // The controls from F_GESER_U to F_PUTAR place the picture and do not shape the seat, so the
    // mark on the model list is left as it is.
    if (n < F_GESER_U || n > F_PUTAR) TandaiModel();
}

void ZupJokPapasUI::TulisNilai(int baris, float v) {
    if (baris < 0 || baris >= static_cast<int>(_baris.size())) return;
    const Baris& b = _baris[static_cast<size_t>(baris)];
    Text* t = b.nilai.get();
    if (!t) return;
    bool netral = false;
    const std::string teks = TeksNilai(b.field, v, netral);
    // The words are translated; the numbers and signs stay.
    std::string tampil = teks;
    // In "papas 35" the part before the space is translated and " 35" is put back behind it. Texts
    // such as "+25" and "150%" have no space and pass unchanged.
    const size_t spasi = teks.find(' ');
    if (teks == "tengah" || teks == "lurus" || teks == "standar")
        tampil = ZupBahasa::T(teks);
    else if (spasi != std::string::npos)
        tampil = ZupBahasa::T(teks.substr(0, spasi)) + teks.substr(spasi);
    t->setText(tampil);
    t->setColor(netral ? Redup() : Aksen());
}

// Hands the settings over with false, where KlikSimpan uses true; this runs on each slider move.
void ZupJokPapasUI::Pratinjau() {
    if (JokPapas* jp = _jp.get(); jp && _s) jp->Ubah(*_s, false);
}

// Translates here, so callers pass the source text. TeksCatatan therefore returns the translated
// note.
void ZupJokPapasUI::Catatan(const std::string& teks) {
    if (Text* t = _catatan.get()) t->setText(ZupBahasa::T(teks));
}

std::string ZupJokPapasUI::TeksCatatan() const {
    const Text* t = _catatan.get();
    return t ? t->text() : std::string();
}

// Asks for activity in the whole hierarchy, so a tab counts as hidden while the panel is closed.
// Before the panel is built the list is empty and the answer is false.
bool ZupJokPapasUI::TabTampil(int tab) const {
    if (tab < 0 || tab >= static_cast<int>(_tombolTab.size())) return false;
    const GameObject* go = _tombolTab[static_cast<size_t>(tab)].get();
    return go && go->activeInHierarchy();
}

// ------------------------------------------------------------------ layout

void ZupJokPapasUI::klikDengan(Button* b, void (ZupJokPapasUI::*fn)()) {
    if (!b) return;
    // The button keeps the listener for as long as it lives, so the component is reached through a
    // Ref and checked at the click.
    Ref<ZupJokPapasUI> self = this;
    b->onClick().addListener([self, fn] {
        if (ZupJokPapasUI* p = self.get()) (p->*fn)();
    });
}

void ZupJokPapasUI::klikDengan(Button* b, void (ZupJokPapasUI::*fn)(int), int i) {
    if (!b) return;
    Ref<ZupJokPapasUI> self = this;
    b->onClick().addListener([self, fn, i] {
        if (ZupJokPapasUI* p = self.get()) (p->*fn)(i);
    });
}

// Accepts null, which lets callers pass groups that may not exist yet, and leaves an object alone
// when it is already in the wanted state.
void ZupJokPapasUI::Nyala(GameObject* go, bool nyala) {
    if (go && go->activeSelf() != nyala) go->setActive(nyala);
}

// Highlights one entry of a chip list and sets the others back; a pilih of -1 matches none and
// clears the list. The text list may be shorter than the backgrounds.
void ZupJokPapasUI::Tandai(std::vector<Ref<Image>>& latar, std::vector<Ref<Text>>& teks, int pilih) {
    for (size_t i = 0; i < latar.size(); ++i) {
        const bool ya = static_cast<int>(i) == pilih;
        if (Image* k = latar[i].get()) k->setColor(ya ? Aksen() : Bg2());
        if (i < teks.size())
            if (Text* t = teks[i].get()) t->setColor(ya ? Gelap() : Teks());
    }
}

Button* ZupJokPapasUI::Tombol(Transform& induk, const std::string& nama, const std::string& teks, float ukuran,
                              const Color& latar, const Color& warnaTeks, float tinggi, float lebarFleks,
                              Image** kotak) {
    RectTransform* r = K::Obj(nama, &induk);
    LayoutElement* l = le(r->gameObject(), tinggi);
    l->setFlexibleWidth(lebarFleks);
    // Without a minimum of 0 a long label could hold the button wider than its share of the row.
    l->setMinWidth(0);
    Image* k = K::Kotak(_gaya, r->gameObject(), latar, true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(k);
    Text* t = K::Teks(_gaya, "Label", r->transform(), ZupBahasa::T(teks), ukuran, warnaTeks, TextAnchor::MiddleCenter,
                      true);
    K::Penuh(RectTransform::of(t->gameObject()));
    // A long label (or a long translation) shrinks to stay whole on its button.
    t->setAutoSize(true);
    // The smaller of the two keeps the lower limit from exceeding the upper one for labels below
    // 18; a label of 38 may shrink down to 18.
    t->setFontSizeMin(std::min(ukuran, 18.0f));
    t->setFontSizeMax(ukuran);
    t->setMargin({6, 0, 6, 0});
    // Gives the background to callers that recolour it later, as the part chips do through Tandai.
    if (kotak) *kotak = k;
    return b;
}

// Builds the whole panel once and leaves it hidden; Buka calls this while _panel is empty. It
// returns false, with nothing built, when there is no screen to attach to.
bool ZupJokPapasUI::SiapkanPanel() {
    ZupModifUI* ui = _ui.get();
    GameObject* layar = ui ? ui->screen.get() : nullptr;
    if (!layar) return false;
    K::SiapkanGaya(_gaya, *ui, false);
    RectTransform* akar = K::Obj("ZUP_JokPapas", &layar->transform());
    // Anchored to the right edge over the full height, with a fixed width of LEBAR_PANEL.
    akar->setAnchors({1, 0}, {1, 1});
    akar->setPivot({1, 0.5f});
    akar->setAnchoredPosition({0, 0});
    akar->setSizeDelta({LEBAR_PANEL, 0});
    K::Kotak(_gaya, akar->gameObject(), Bg1(), true);
    VerticalLayoutGroup* lay = tegak(akar->gameObject(), {}, 0);
    // Off while the children are added, so the column is not arranged again for unfinished
    // contents; it is switched back on at the end.
    lay->setEnabled(false);
    _panel = &akar->gameObject();

    // Tabs sharing the width.
    RectTransform* barisTab = K::Obj("Tab", &akar->transform());
    le(barisTab->gameObject(), TINGGI_TAB);
    datar(barisTab->gameObject(), {}, 0, true);
    // Emptied first because Tandai, PilihTab and TabTampil go by position, and leftovers of an
    // earlier build would shift it.
    _tab.clear();
    _tombolTab.clear();
    for (int j = 0; j < 5; ++j) {
        RectTransform* t = K::Obj(std::string("Tab_") + LABEL_TAB[static_cast<size_t>(j)], &barisTab->transform());
        le(t->gameObject(), TINGGI_TAB)->setFlexibleWidth(1);
        auto* hit = t->gameObject().addComponent<Image>();
        // The image is clear yet needed: it gives the tab a surface that catches touches over its
        // full area, not just on the letters.
        hit->setColor(K::Bening);
        auto* b = t->gameObject().addComponent<Button>();
        b->setTransition(Transition::None);
        b->setTargetGraphic(hit);
        Ref<ZupJokPapasUI> self = this;
        b->onClick().addListener([self, j] {
            if (ZupJokPapasUI* p = self.get()) p->PilihTab(j, true);
        });
        Text* label = K::Teks(_gaya, "Teks", t->transform(), ZupBahasa::T(LABEL_TAB[static_cast<size_t>(j)]), 30,
                              Redup(), TextAnchor::MiddleCenter, true);
        K::Penuh(RectTransform::of(label->gameObject()));
        RectTransform* g = K::Obj("Garis", &t->transform());
        g->setAnchors({0, 0}, {1, 0});
        g->setPivot({0.5f, 0});
        g->setOffsetMin({0, 0});
        g->setOffsetMax({0, 6});
        auto* gi = g->gameObject().addComponent<Image>();
        gi->setColor(Aksen());
        // The underline must not catch touches that are meant for the tab beneath it.
        gi->setRaycastTarget(false);
        gi->setEnabled(false);
        _tab.push_back({label, gi});
        _tombolTab.push_back(&t->gameObject());
    }

    // The scrolling content.
    RectTransform* gulir = K::Obj("GulirIsi", &akar->transform());
    LayoutElement* lg = K::LE(gulir->gameObject(), 100);
    // The tab bar and footer have a flexible height of 0, so the scroll area takes what is left
    // between them.
    lg->setFlexibleHeight(1);
    gulir->gameObject().addComponent<Image>()->setColor(K::Bening);
    gulir->gameObject().addComponent<RectMask2D>();
    RectTransform* isi = K::Obj("Isi", &gulir->transform());
    // Pinned to the top edge and sized by its contents, so it grows downwards as groups and rows
    // are switched on.
    isi->setAnchors({0, 1}, {1, 1});
    isi->setPivot({0.5f, 1});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    tegak(isi->gameObject(), RectOffset{static_cast<int>(PAD), static_cast<int>(PAD), 12, 12}, 0);
    isi->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* sr = gulir->gameObject().addComponent<ScrollRect>();
    sr->setViewport(gulir);
    sr->setContent(isi);
    sr->setHorizontal(false);
    sr->setVertical(true);
    sr->setMovementType(ScrollRect::MovementType::Clamped);
    sr->setScrollSensitivity(40);
    _gulirIsi = sr;

    // The order of building is the order on screen: seats, models, part chips, skin, slider rows,
    // note.
    bangunIsiJok(isi->transform());
    bangunIsiModel(isi->transform());

    // BENTUK part chips.
    RectTransform* bagian = K::Obj("GrupBagian", &isi->transform());
    // Seven chips in three columns need three lines: 3 * 60 + 2 * 12 = 204, plus 14 of padding
    // below makes 218.
    le(bagian->gameObject(), 218);
    tegak(bagian->gameObject(), RectOffset{0, 0, 0, 14}, 0);
    RectTransform* kisi = K::Obj("Kisi", &bagian->transform());
    le(kisi->gameObject(), 3 * 60 + 2 * 12);
    auto* grid = kisi->gameObject().addComponent<GridLayoutGroup>();
    // Three cells and two gaps come to about 680. The number is fixed, so a change of the panel's
    // width or padding has to be carried over by hand.
    grid->setCellSize({218.67f, 60});
    grid->setSpacing({12, 12});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(3);
    _latarBagian.clear();
    _teksBagian.clear();
    for (int n = 0; n < 7; ++n) {
        Image* k = nullptr;
        Button* b = Tombol(kisi->transform(), "Bagian_" + std::to_string(n), NAMA_BAGIAN[static_cast<size_t>(n)], 28,
                           Bg2(), Teks(), 60, 1, &k);
        klikDengan(b, &ZupJokPapasUI::PilihBagian, n);
        _latarBagian.push_back(k);
        _teksBagian.push_back(b->gameObject().getComponentInChildren<Text>(true));
    }
    _grupBagian = &bagian->gameObject();

    bangunIsiKulit(isi->transform());

    // The slider rows.
    _baris.clear();
    for (int n = 0; n < JUMLAH_BARIS; ++n) {
        RectTransform* r = K::Obj("Geser" + std::to_string(n), &isi->transform());
        // The padding of 2 and 4, the header of 38 and the slider of 34 add up to 78, which
        // TINGGI_BARIS has to accommodate.
        le(r->gameObject(), TINGGI_BARIS);
        tegak(r->gameObject(), RectOffset{0, 0, 2, 4}, 0);
        RectTransform* kepala = K::Obj("Kepala", &r->transform());
        le(kepala->gameObject(), 38);
        Baris b;
        b.go = &r->gameObject();
        Text* nama = K::Teks(_gaya, "Nama", kepala->transform(), "", 32, Teks(), TextAnchor::MiddleLeft, true);
        // Name and value both fill the header and are kept apart by their alignment, left and
        // right.
        K::Penuh(RectTransform::of(nama->gameObject()));
        Text* nilai = K::Teks(_gaya, "Nilai", kepala->transform(), "", 30, Redup(), TextAnchor::MiddleRight, true);
        K::Penuh(RectTransform::of(nilai->gameObject()));
        b.nama = nama;
        b.nilai = nilai;
        // Copies the slider of the prepared style if there is one, and otherwise draws a plain one
        // in the panel's colours.
        Slider* s = _gaya.tplSlider ? K::SalinSlider(*_gaya.tplSlider, r->transform()) : nullptr;
        if (!s) s = K::SliderPolos(_gaya, r->transform(), Line2(), 10, Aksen(), Aksen());
        le(s->gameObject(), 34);
        s->setWholeNumbers(false);
        s->setDirection(SliderDirection::LeftToRight);
        Ref<ZupJokPapasUI> self = this;
        // Passes the row number n, which stays fixed, and leaves it to SaatGeser to find the
        // control now shown in that row.
        s->onValueChanged().addListener([self, n](float v) {
            if (ZupJokPapasUI* p = self.get()) p->SaatGeser(n, v);
        });
        b.slider = s;
        _baris.push_back(b);
    }
    _catatan = K::Teks(_gaya, "Catatan", isi->transform(), "", 28, Redup(), TextAnchor::UpperLeft, false);
    _catatan->setWordWrapping(true);
    _catatan->setOverflowMode(TextOverflowMode::Overflow);
    le(_catatan->gameObject(), TINGGI_CATATAN);

    // Footer.
    RectTransform* kaki = K::Obj("Kaki", &akar->transform());
    le(kaki->gameObject(), 128);
    datar(kaki->gameObject(), RectOffset{static_cast<int>(PAD), static_cast<int>(PAD), 8, 24}, 12, false);
    RectTransform* garis = K::Obj("Garis", &kaki->transform());
    // Left out of the footer's layout; otherwise the line would be placed as a fourth item beside
    // the three buttons.
    K::LE(garis->gameObject(), 2)->setIgnoreLayout(true);
    garis->setAnchors({0, 1}, {1, 1});
    garis->setPivot({0.5f, 1});
    garis->setOffsetMin({PAD, -2});
    garis->setOffsetMax({-PAD, 0});
    auto* gi = garis->gameObject().addComponent<Image>();
    gi->setColor(Line2());
    gi->setRaycastTarget(false);
    klikDengan(Tombol(kaki->transform(), "STANDAR", "STANDAR", 32, Bg2(), Teks(), TINGGI_TOMBOL, 1),
               &ZupJokPapasUI::KlikStandar);
    klikDengan(Tombol(kaki->transform(), "BATAL", "BATAL", 32, Bg2(), Teks(), TINGGI_TOMBOL, 1),
               &ZupJokPapasUI::KlikBatal);
    // With flexible widths of 1, 1 and 1.3, this button gets 1.3 / 3.3, about 39 percent, of the
    // spare width.
    klikDengan(Tombol(kaki->transform(), "SIMPAN", "SIMPAN", 38, Aksen(), Gelap(), TINGGI_TOMBOL, 1.3f),
               &ZupJokPapasUI::KlikSimpan);

    lay->setEnabled(true);
    // Stays hidden until Buka has loaded the settings and activates it.
    akar->gameObject().setActive(false);
    return true;
}

}  // namespace zup::game
