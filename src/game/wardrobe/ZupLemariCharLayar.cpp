// The frame's calls into the tabbed screen, the colour box, the outfit adjust
// screen and the pillion side. Each does the frame's share here; the screens'
// own lists, sliders and popups grow behind these calls.
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/shell/ZupBahasa.h"
#include "game/wardrobe/LemariBantu.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pillion/BoncenganChar.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

using namespace lemari;
const char* const TAG = "[ZupLemariChar] ";
std::string Tr(std::string_view s) { return ZupBahasa::T(s); }

}  // namespace

namespace lemari {

// These two catalogue entries are kept out of the skin rows and the colour dots, which is why both
// builders test for them.
bool barangHarga(const ModPartData* d) { return d && (d->id == "Warna_Kulit_Simpan" || d->id == "Atur_Simpan"); }

// Gives null when there is no garage, no active avatar or no customizer on it, so callers can pass
// the garage pointer unchecked.
AvatarCustomizer* riderDi(GarageUIManager* ui) {
    Transform* t = ui ? ui->activeAvatar.get() : nullptr;
    return t ? t->gameObject().getComponent<AvatarCustomizer>() : nullptr;
}

// Clears earlier listeners first, because rows and dots are reused and would otherwise still
// select their former item.
void ganti(Button* b, std::function<void()> aksi) {
    if (!b) return;
    b->onClick().removeAllListeners();
    b->onClick().addListener(std::move(aksi));
}

}  // namespace lemari

// --- Tabbed screen --------------------------------------------------------------------------

namespace {

// The worn id of a type: while the garage previews an item of it, the one kept aside.
std::string idDipakai(MotorPartType t) {
    GarageUIManager* ui = GarageUIManager::Instance.get();
    if (ui && ui->isPreviewing && ui->pendingPreviewType == t) {
        const std::string kunci = AvatarCustomizer::KunciPakai(t);
        // Only the first underscore splits the key: EQUIPPED_Warna_Kulit leaves Warna_Kulit. For a
        // key without one, npos + 1 wraps to 0 and the whole key is used.
        const std::string sisihan = std::string(GarageUIManager::AWALAN_BACKUP_AVATAR) + kunci.substr(kunci.find('_') + 1);
        if (PreferenceStore::shared().hasKey(sisihan)) {
            const std::string v = PreferenceStore::shared().getString(sisihan);
            // An empty backup means nothing specific was worn before the preview, and is reported
            // as "DEFAULT" so that it differs from a missing one.
            return v.empty() ? std::string("DEFAULT") : v;
        }
    }
    return ZupLemariChar::IdTerpasang(t);
}

Color penuh(Color c) {
    c.a = 1;
    return c;
}

}  // namespace

// The cache holds one type at a time, so asking for two types in turn reads the store each time.
// The returned reference changes with the next refresh; copy the string to keep it.
const std::string& ZupLemariChar::pakaiDari(MotorPartType t) {
    // Read again only when the store changed or the garage started or ended a preview of it.
    GarageUIManager* ui = GarageUIManager::Instance.get();
    const bool pratinjau = ui && ui->isPreviewing && ui->pendingPreviewType == t;
    const std::uint64_t hitung = PreferenceStore::shared().changeCount();
    Ingat& c = _ingatPakai;
    if (c.hitung != hitung || c.tipe != static_cast<int>(t) || c.pratinjau != pratinjau) {
        c.hitung = hitung;
        c.tipe = static_cast<int>(t);
        c.pratinjau = pratinjau;
        c.nilai = idDipakai(t);
    }
    return c.nilai;
}

// Switches the body tabs. The colour and posture editors do the work behind the scenes: each is
// opened, hidden by UmpetMesin, and driven by the wardrobe's own rows and sliders. The other
// editor is closed first.
void ZupLemariChar::KeTab(TabTubuh t) {
    _tab = t;
    GarageUIManager* ui = garasi();
    // The posture tab writes its own label on the shared left button, so the mirror's cache is
    // dropped to make cerminKe write in full again.
    _cerminKiri.ada = false;
    if (t == TabTubuh::Warna) {
        PosturPanelUI::Tutup();
        bukaTipe(MotorPartType::Warna_Kulit);
        if (!WarnaPanelUI::Terbuka()) WarnaPanelUI::Buka(ui, riderDi(ui), MotorPartType::Warna_Kulit);
        // Hidden straight after opening, so the editor's own panel is not left visible until
        // GeserPanelLain next runs.
        if (WarnaPanelUI* w = WarnaPanelUI::Terbuka()) UmpetMesin(&w->transform());
        std::string judul;
        if (auto it = _indeksKat.find(MotorPartType::Warna_Kulit); it != _indeksKat.end())
            judul = _kat[static_cast<size_t>(it->second)].label;
        tulis(txtJudulKiri.get(), judul.empty() ? Tr("Warna Kulit") : Tr(judul));
        bangunDaftarWarna();
    } else if (t == TabTubuh::Postur) {
        WarnaPanelUI::Tutup();
        bukaTipe(MotorPartType::Postur);
        if (!PosturPanelUI::Terbuka()) PosturPanelUI::Buka(ui, riderDi(ui));
        if (PosturPanelUI* p = PosturPanelUI::Terbuka()) UmpetMesin(&p->transform());
        tulis(txtJudulKiri.get(), Tr("Preset"));
        // Comes after the editor is opened, because the preset list is read from it and would be
        // empty otherwise.
        bangunDaftarPreset();
    } else {
        WarnaPanelUI::Tutup();
        PosturPanelUI::Tutup();
        bukaTipe(MotorPartType::Badan);
        // No tab means no list, so starting from row 0 switches off the whole pool.
        pulihkanBaris(0);
    }
    aktifkan(panelKiri.get(), t != TabTubuh::Kosong);
    aktifkan(kananWarna.get(), t == TabTubuh::Warna);
    aktifkan(kananPostur.get(), t == TabTubuh::Postur);
    if (ScrollRect* s = scrollKiri.get()) s->setVerticalNormalizedPosition(1);
    tandaiTab();
    _cekCepat = 0;
}

void ZupLemariChar::tandaiTab() {
    const std::pair<Button*, TabTubuh> tab[] = {{btnTabWarna.get(), TabTubuh::Warna}, {btnTabPostur.get(), TabTubuh::Postur}};
    for (const auto& [b, t] : tab) {
        if (!b) continue;
        const bool on = _tab == t;
        if (auto* img = dynamic_cast<Image*>(b->targetGraphic())) warnai(img, on ? bgPilih() : bgNormal());
        warnai(teksPertama(b), on ? teksPilih() : teksNormal());
    }
}

// Tints the colour tab with the worn skin tone: a custom colour coded in the id comes first, then
// the catalogue item's colour, then the fixed tone set above.
void ZupLemariChar::ikonTabTubuh() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const std::string id = IdTerpasang(MotorPartType::Warna_Kulit);
    Color kulit = rgb(224, 184, 152);
    Color kode{};
    int bahan = 0;
    if (AvatarCustomizer::BacaCustom(id, kode, bahan))
        kulit = penuh(kode);
    else if (const ModPartData* d = db ? db->GetPartByID(id, MotorPartType::Warna_Kulit) : nullptr)
        kulit = penuh(d->warna);
    std::shared_ptr<Sprite> bulat = _spriteBulat ? _spriteBulat : ikonCadangan;
    if (btnTabWarna)
        pasangIkon(gambarDi(btnTabWarna->transform(), "Ikon"), bulat, kulit);
    if (btnTabPostur)
        pasangIkon(gambarDi(btnTabPostur->transform(), "Ikon"), ikonPertama(MotorPartType::Postur) ? ikonPertama(MotorPartType::Postur) : ikonCadangan,
                   {1, 1, 1, 1});
}

// A row's texts start after its dot, or near the edge when the row has none; the price
// starts mid-row and keeps its width.
static void kiriTeks(ZupLemariChar::Baris& b, float kiri) {
    // Only the left edge moves, and only when it differs, so a row that is already right is not
    // written again.
    for (Text* t : {b.nama.get(), b.status.get()})
        if (RectTransform* r = t ? RectTransform::find(t->gameObject()) : nullptr; r && r->offsetMin().x != kiri)
            r->setOffsetMin({kiri, r->offsetMin().y});
}

// Rows are shared by the colour and preset lists, so a returned row may still show the other
// list's dot, text and action. Each builder has to set them all.
ZupLemariChar::Baris& ZupLemariChar::ambilBaris(size_t i) {
    while (_baris.size() <= i) {
        GameObject* go = instantiate(*templateBaris, kiriIsi.get());
        go->setName("Baris" + std::to_string(_baris.size()));
        Baris b;
        b.b = go->getComponent<Button>();
        b.bg = go->getComponent<Image>();
        b.garis = gambarDi(go->transform(), "Garis");
        b.bulat = gambarDi(go->transform(), "Bulat");
        b.nama = teksDi(go->transform(), "Nama");
        b.status = teksDi(go->transform(), "Status");
        b.harga = teksDi(go->transform(), "Harga");
        _baris.push_back(std::move(b));
    }
    return _baris[i];
}

// Marks the first dari rows as in use and retires the rest. Their item pointers are cleared so
// that no leftover row can match a selection.
void ZupLemariChar::pulihkanBaris(size_t dari) {
    _nBaris = dari;
    for (size_t i = dari; i < _baris.size(); ++i) {
        aktifkan(_baris[i].b.get(), false);
        _baris[i].data = nullptr;
    }
}

void ZupLemariChar::bangunDaftarWarna() {
    _nPreset = 0;
    size_t n = 0;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (db && templateBaris && kiriIsi)
        for (const ModPartData* d : db->GetPartsByCategory(MotorPartType::Warna_Kulit)) {
            // Skips nameless and price-only entries and colours that do not fit the body. n
            // advances only for accepted items, so the rows stay without gaps.
            if (!d || d->id.empty() || barangHarga(d) || !LolosBadan(d, MotorPartType::Warna_Kulit)) continue;
            Baris& b = ambilBaris(n++);
            b.data = d;
            tulis(b.nama.get(), Tr(d->partName.empty() ? d->id : d->partName));
            pasangIkon(b.bulat.get(), _spriteBulat ? _spriteBulat : ikonCadangan, penuh(d->warna));
            aktifkan(b.bulat.get(), true);
            // The text starts at 102 to clear the dot; the preset list uses 22 on the same rows,
            // so each builder sets its own value.
            kiriTeks(b, 102);
            ganti(b.b.get(), [this, d] {
                if (GarageUIManager* ui = garasi()) ui->OnItemClickedLangsung(MotorPartType::Warna_Kulit, d);
                // Makes the left button redraw for the item just clicked, even if the values it
                // mirrors look the same.
                _cerminKiri.ada = false;
                _cekCepat = 0;
            });
            aktifkan(b.b.get(), true);
        }
    pulihkanBaris(n);
}

// Takes its items from the open posture editor. If that is closed, n stays 0 and the rows are
// cleared.
void ZupLemariChar::bangunDaftarPreset() {
    size_t n = 0;
    PosturPanelUI* p = PosturPanelUI::Terbuka();
    if (p && templateBaris && kiriIsi)
        for (const ModPartData* d : p->DaftarPreset()) {
            if (!d) continue;
            Baris& b = ambilBaris(n++);
            b.data = d;
            tulis(b.nama.get(), Tr(d->partName.empty() ? d->id : d->partName));
            // Presets carry no picture of their own: the text moves in over the dot's place.
            aktifkan(b.bulat.get(), false);
            kiriTeks(b, 22);
            ganti(b.b.get(), [this, d] {
                // The editor is looked up again at click time, since it may have been closed or
                // reopened after the row was built.
                if (PosturPanelUI* q = PosturPanelUI::Terbuka()) q->LemariPilihPreset(d);
                _cekCepat = 0;
            });
            aktifkan(b.b.get(), true);
        }
    _nPreset = static_cast<int>(n);
    pulihkanBaris(n);
}

// The pointers are borrowed from _baris, so read them before the list is built again.
std::vector<const ZupLemariChar::Baris*> ZupLemariChar::BarisTampil() const {
    std::vector<const Baris*> out;
    for (size_t i = 0; i < _nBaris && i < _baris.size(); ++i) out.push_back(&_baris[i]);
    return out;
}

std::string ZupLemariChar::TeksAksiKiri() const { return _txtAksiKiri ? _txtAksiKiri->text() : std::string{}; }

// Refreshes the tabbed screen and returns false when the current tab's editor is no longer open,
// which tells the caller to restore it. A missing garage returns true, as there is nothing to
// refresh.
bool ZupLemariChar::segarkanTubuh() {
    if (!garasi()) return true;
    _sinkron = true;
    bool baik = true;
    if (_grup == Grup::Tubuh && _tab == TabTubuh::Warna && !WarnaPanelUI::Terbuka()) baik = false;
    if (_grup == Grup::Tubuh && _tab == TabTubuh::Postur && !PosturPanelUI::Terbuka()) baik = false;
    // The layout steps run even after a failure so the screen never shows stale rows.
    segarkanTubuhMesin();
    aturPanelKiri();
    // Follows segarkanTubuhMesin because it reads whether the left button is shown, which that
    // call decides.
    aturBawahKiri();
    if (_grup == Grup::Tubuh) ikonTabTubuh();
    _sinkron = false;
    return baik;
}

void ZupLemariChar::segarkanTubuhMesin() {
    if (_grup != Grup::Tubuh) {
        segarkanPanelBarang();
        return;
    }
    if (_tab == TabTubuh::Postur) {
        PosturPanelUI* p = PosturPanelUI::Terbuka();
        const ModPartData* pilih = p ? p->PresetDipilih() : nullptr;
        for (size_t i = 0; i < _nBaris; ++i) {
            Baris& b = _baris[i];
            // p is dereferenced without a test of its own: b.data must be set and equal to pilih,
            // and pilih can be non-null only when p is.
            const bool tanda = b.data && b.data == pilih && p->ModePreset();
            const std::string status = PosturPanelUI::StatusPreset(b.data);
            tulis(b.status.get(), status);
            tulis(b.harga.get(), {});
            warnai(b.bg.get(), tanda ? bgPilih() : bgNormal());
            warnai(b.garis.get(), tanda ? garisPilih() : garisNormal());
        }
        // The left action saves the chosen preset: pressable only to buy or wear it.
        Button* b = btnAksiKiri.get();
        // The left button appears only while the editor is in preset mode with a preset chosen;
        // sliders moved by hand are saved through the other button.
        const bool tampak = p && pilih && p->ModePreset();
        aktifkan(b, tampak);
        if (tampak && b) {
            // The editor's own two-line save label, so the button and the panel never disagree.
            const std::string label = TanpaWarna(p->LabelSimpan(true));
            tulis(_txtAksiKiri.get(), label);
            // Whether it can be pressed is read from the label, and case matters: "Pakai" enables
            // the button, but "Dipakai" does not match. A change of wording in LabelSimpan
            // therefore affects this line.
            const bool bisa = label.find("Beli") != std::string::npos || label.find("Pakai") != std::string::npos;
            if (auto* img = dynamic_cast<Image*>(b->targetGraphic())) warnai(img, bisa ? aksen() : bgNormal());
            warnai(_txtAksiKiri.get(), bisa ? gelap() : teksNormal());
            if (b->interactable() != bisa) b->setInteractable(bisa);
        }
        sinkronKananPostur();
        return;
    }
    if (_tab != TabTubuh::Warna) return;
    GarageUIManager* ui = garasi();
    const ModPartData* dipilih = ui ? ui->BarangDipilih() : nullptr;
    const std::string pakai = idDipakai(MotorPartType::Warna_Kulit);
    for (size_t i = 0; i < _nBaris; ++i) {
        Baris& b = _baris[i];
        if (!b.data) continue;
        // While the garage has an item selected the mark follows that item; otherwise it sits on
        // the worn colour.
        const bool tanda = dipilih ? dipilih == b.data : b.data->id == pakai;
        const bool punya = Dimiliki(b.data);
        tulis(b.status.get(), b.data->id == pakai ? Tr("Dipakai") : punya ? Tr("Dimiliki") : std::string{});
        // Status and price exclude each other for an unowned colour that is not worn: the status
        // is empty and the price is shown. An owned colour shows no price.
        tulis(b.harga.get(), punya ? std::string{} : TeksHarga(b.data));
        warnai(b.bg.get(), tanda ? bgPilih() : bgNormal());
        warnai(b.garis.get(), tanda ? garisPilih() : garisNormal());
    }
    cerminKe(btnAksiKiri.get(), _txtAksiKiri.get(), _cerminKiri);
    // A newly worn colour becomes the editor's starting point.
    if (pakai != _pakaiLalu) {
        // Remembered at once, so the editor reloads once per change. Reloading on each refresh
        // would throw away a colour being mixed with the sliders.
        _pakaiLalu = pakai;
        if (WarnaPanelUI* w = WarnaPanelUI::Terbuka()) w->AmbilTersimpan();
    }
    sinkronKananWarna(WarnaPanelUI::Terbuka());
}

// Copies the editor's values to the sliders, which count in whole steps. With a limit of 0.2 and a
// step of 0.05 the range is -4 to 4, and a value of 0.1 sits at 2.
void ZupLemariChar::sinkronKananPostur() {
    PosturPanelUI* p = PosturPanelUI::Terbuka();
    if (!p) return;
    for (size_t i = 0; i < geserPostur.size(); ++i) {
        const int k = static_cast<int>(i);
        const float langkah = PosturPanelUI::Langkah(k);
        const float maks = AvatarCustomizer::POSTUR_MAKS[i] / langkah;
        if (Slider* s = geserPostur[i].get()) {
            if (!s->wholeNumbers()) s->setWholeNumbers(true);
            // The limits are set before the value, because a slider clamps to its range and would
            // cut a value that only fits the new one.
            if (s->minValue() != -maks) s->setMinValue(-maks);
            if (s->maxValue() != maks) s->setMaxValue(maks);
            const float v = std::round(p->Nilai(k) / langkah);
            // Set without notifying, so the refresh is not taken for a drag and sent back to the
            // editor.
            if (s->value() != v) s->setValueWithoutNotify(v);
        }
        tulis(namaPostur[i].get(), Tr(PosturPanelUI::NamaBagian(k)));
        tulis(nilaiPostur[i].get(), PosturPanelUI::TeksNilai(k, p->Nilai(k)));
    }
    tulis(_txtSimpanPostur.get(), TanpaWarna(p->LabelSimpan(false)));
}

void ZupLemariChar::aturBawahKiri() {
    if (!scrollKiri) return;
    RectTransform* r = RectTransform::find(scrollKiri->gameObject());
    RectTransform* aksi = btnAksiKiri ? RectTransform::find(btnAksiKiri->gameObject()) : nullptr;
    const bool ada = aksi && btnAksiKiri->gameObject().activeSelf();
    // Leaves room for the button under the list: one 100 high gives an inset of 128, and without a
    // visible button it falls back to 16.
    const float bawah = ada ? aksi->offsetMax().y - aksi->offsetMin().y + 28 : 16;
    if (r && r->offsetMin().y != bawah) r->setOffsetMin({r->offsetMin().x, bawah});
}

void ZupLemariChar::KlikAksiKiri() {
    if (_tab == TabTubuh::Postur) {
        // Passes true, as the label of this button does in LabelSimpan(true), so the press saves
        // what the text describes.
        if (PosturPanelUI* p = PosturPanelUI::Terbuka()) p->LemariSimpan(true);
        _cekCepat = 0;
        return;
    }
    KlikAksi();
    _cerminKiri.ada = false;
}

void ZupLemariChar::geserWarnaKeEditor() {
    WarnaPanelUI* w = WarnaPanelUI::Terbuka();
    if (!w) return;
    // Starts from the editor's current colour, so a slider that is not assigned leaves its channel
    // unchanged.
    float v[3] = {w->H(), w->S(), w->V()};
    for (size_t i = 0; i < geserWarna.size(); ++i)
        if (Slider* s = geserWarna[i].get()) v[i] = s->value();
    w->LemariAtur(v[0], v[1], v[2]);
    // A palette item still under preview is let go once a free colour is mixed, so that the garage
    // no longer has the old item selected for its button.
    lepasPreviewPalet();
    _cekCepat = 0;
}

void ZupLemariChar::lepasPreviewPalet() {
    GarageUIManager* ui = garasi();
    if (!ui || !ui->BarangDipilih()) return;
    // The garage's own cancel closes every editor; only the previewed item goes here.
    if (ui->isPreviewing)
        ui->RevertPreviewToOriginal(ui->pendingPreviewType, ui->pendingPreviewMotorID);
    if (GameObject* p = ui->previewActionPanel.get()) p->setActive(false);
    _cerminKiri.ada = false;
}

// --- Colour box -----------------------------------------------------------------------------

bool ZupLemariChar::WarnaUntuk(MotorPartType t, MotorPartType& w) {
    // Maps a clothing or hair type to its colour type. Other types return false and give w the
    // type itself, so the result has to be checked before w is used as a colour.
    switch (t) {
    case MotorPartType::Atasan: w = MotorPartType::Warna_Baju; return true;
    case MotorPartType::Bawahan: w = MotorPartType::Warna_Celana; return true;
    case MotorPartType::Sepatu: w = MotorPartType::Warna_Sepatu; return true;
    case MotorPartType::Rambut: w = MotorPartType::Warna_Rambut; return true;
    default: w = t; return false;
    }
}

// Pools colour blocks and looks up their parts by path. Plus, the dot template and Isi may be
// absent, so users of a block test them.
ZupLemariChar::Blok& ZupLemariChar::ambilBlok(size_t i) {
    while (_blok.size() <= i) {
        GameObject* go = instantiate(*templateBlokWarna, kotakWarna ? &kotakWarna->transform() : nullptr);
        go->setName("Blok" + std::to_string(_blok.size()));
        Blok b;
        b.rt = RectTransform::find(*go);
        b.label = teksDi(go->transform(), "Label");
        b.isi = go->transform().find("Isi");
        if (Transform* p = go->transform().find("Isi/Plus")) b.plus = p->gameObject().getComponent<Button>();
        if (Transform* t = go->transform().find("Isi/TemplateBulat")) {
            b.templat = &t->gameObject();
            // The template serves only as the source of copies and must not show as a dot itself;
            // bangunWarna switches on each copy once it is filled.
            t->gameObject().setActive(false);
        }
        _blok.push_back(std::move(b));
    }
    return _blok[i];
}

// Returns null when a new dot is needed but the block lacks its template or container. Dots that
// already exist are still returned.
ZupLemariChar::Bulat* ZupLemariChar::ambilBulat(Blok& blok, size_t i) {
    while (blok.bulat.size() <= i) {
        if (!blok.templat || !blok.isi) return nullptr;
        GameObject* go = instantiate(*blok.templat, blok.isi.get());
        go->setName("Bulat" + std::to_string(blok.bulat.size()));
        Bulat d;
        d.b = go->getComponent<Button>();
        d.isi = gambarDi(go->transform(), "Bulat");
        d.cincin = gambarDi(go->transform(), "Cincin");
        blok.bulat.push_back(std::move(d));
    }
    return &blok.bulat[i];
}

// Picks the colour types that suit the group, then fills one block of dots for each. Run it again
// when the group or the clothing type changes, as saatTipeGanti does.
void ZupLemariChar::bangunWarna() {
    _tipeWarna.clear();
    switch (_grup) {
    case Grup::Tubuh: _tipeWarna = {MotorPartType::Warna_Kulit}; break;
    case Grup::Wajah: _tipeWarna = {MotorPartType::Warna_Mata, MotorPartType::Warna_Alis}; break;
    case Grup::Rambut: _tipeWarna = {MotorPartType::Warna_Rambut}; break;
    case Grup::Pakaian:
        // Clothing colours depend on the open category: Atasan gives Warna_Baju, while a type
        // without a colour leaves the list empty and the box hidden.
        if (MotorPartType w{}; _adaTipe && WarnaUntuk(static_cast<MotorPartType>(_tipe), w)) _tipeWarna = {w};
        break;
    }
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    size_t n = 0;
    for (MotorPartType w : _tipeWarna) {
        // The adaKat test also protects the _indeksKat[w] lookup below, which would insert a 0 for
        // a missing type and show the label of the first row.
        if (!adaKat(w) || !db || !templateBlokWarna) continue;
        Blok& blok = ambilBlok(n++);
        blok.tipe = w;
        tulis(blok.label.get(), Tr(_kat[static_cast<size_t>(_indeksKat[w])].label));
        size_t d = 0;
        for (const ModPartData* item : db->GetPartsByCategory(w)) {
            // At most seven dots are shown, the first seven fitting ones in catalogue order;
            // further colours are reached through the plus button's editor.
            if (d >= 7) break;
            if (!item || barangHarga(item) || !LolosBadan(item, w)) continue;
            Bulat* dot = ambilBulat(blok, d);
            if (!dot) break;
            ++d;
            dot->data = item;
            dot->tipe = w;
            warnai(dot->isi.get(), penuh(item->warna));
            ganti(dot->b.get(), [this, w, item] {
                if (GarageUIManager* ui = garasi()) ui->OnItemClickedLangsung(w, item);
                _cekCepat = 0;
            });
            aktifkan(dot->b.get(), true);
        }
        // Dots left over from a longer list are hidden and lose their item, so segarkanBulat
        // cannot ring a colour that is no longer offered.
        for (size_t k = d; k < blok.bulat.size(); ++k) {
            aktifkan(blok.bulat[k].b.get(), false);
            blok.bulat[k].data = nullptr;
        }
        if (Button* plus = blok.plus.get()) {
            // Dots created in this pass were added after the plus button, so it is moved to the
            // end again.
            plus->transform().setAsLastSibling();
            ganti(plus, [this, w] { bukaCustom(w); });
        }
        if (blok.rt) aktifkan(&blok.rt->gameObject(), true);
    }
    _nBlok = n;
    for (size_t i = n; i < _blok.size(); ++i)
        if (_blok[i].rt) aktifkan(&_blok[i].rt->gameObject(), false);
    aktifkan(kotakWarna.get(), n > 0);
    // Comes last because it reads _nBlok and the dots' new items. It also hides the box again if
    // the free colour editor is open.
    segarkanBulat();
}

void ZupLemariChar::segarkanBulat() {
    // The free colour editor opens in the box's place along the bottom.
    if (_nBlok > 0) aktifkan(kotakWarna.get(), !WarnaPanelUI::Terbuka());
    for (size_t i = 0; i < _nBlok && i < _blok.size(); ++i) {
        Blok& blok = _blok[i];
        // Uses the id kept aside during a preview, so the ring stays on the colour actually worn
        // and does not jump to the one being tried.
        const std::string pakai = idDipakai(blok.tipe);
        for (Bulat& d : blok.bulat)
            if (d.b && d.b->gameObject().activeSelf() && d.cincin) aktifkan(d.cincin.get(), d.data && d.data->id == pakai);
    }
}

// Needs both the garage and the rider's customizer; if either is missing, the posture editor is
// left as it was. Otherwise that editor is closed before the colour editor opens.
void ZupLemariChar::bukaCustom(MotorPartType w) {
    GarageUIManager* ui = garasi();
    AvatarCustomizer* a = riderDi(ui);
    if (!ui || !a) return;
    PosturPanelUI::Tutup();
    WarnaPanelUI::Buka(ui, a, w);
    _cekCepat = 0;
}

std::vector<const ZupLemariChar::Blok*> ZupLemariChar::BlokTampil() const {
    std::vector<const Blok*> out;
    // Both limits are checked, and blocks kept only in the pool are left out. The pointers are
    // borrowed from _blok.
    for (size_t i = 0; i < _nBlok && i < _blok.size(); ++i) out.push_back(&_blok[i]);
    return out;
}

// The adjust screen is in ZupLemariAtur.cpp, the pillion side in ZupLemariBonceng.cpp and the
// seat screen in ZupLemariKursi.cpp.

}  // namespace zup::game
