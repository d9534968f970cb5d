// The wardrobe's categories, groups, item screen and body choice.
#include <algorithm>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace lemari;
using T = MotorPartType;
using Grup = ZupLemariChar::Grup;

std::string Tr(std::string_view s) { return ZupBahasa::T(s); }
GameDatabaseManager* db() { return GameDatabaseManager::Instance.get(); }

// The cards are pooled and get a new action on each rebuild; without the removal, one press would
// also run the actions of earlier uses.
void gantiKlik(Button* b, std::function<void()> aksi) {
    if (!b) return;
    b->onClick().removeAllListeners();
    b->onClick().addListener(std::move(aksi));
}
// Forces full opacity, so a catalogue colour stored with a low alpha still shows as a solid dot.
Color penuh(Color c) {
    c.a = 1;
    return c;
}

}  // namespace

// --- Categories and groups ------------------------------------------------------------------

void ZupLemariChar::bangunKategori() {
    // Reloads the category table and drops whatever was derived from it. Without modif the table
    // stays empty, so no group has content and the lookups find nothing.
    _kat.clear();
    if (ZupModifUI* m = modif.get()) m->DaftarKategoriChar(_kat);
    _indeksKat.clear();
    // try_emplace keeps the first row of a type: if a type sits at rows 2 and 5, the index is 2.
    // Tool rows are left out because they are not looked up by type.
    for (size_t i = 0; i < _kat.size(); ++i)
        if (!_kat[i].alat) _indeksKat.try_emplace(_kat[i].tipe, static_cast<int>(i));
    _ikonPertama.clear();
    _katGrup.clear();  // its indices were into the old table
}

bool ZupLemariChar::adaKat(MotorPartType t) const { return _indeksKat.count(t) > 0; }

// Tool rows count towards Pakaian only, and Badan does not count at all, so a group holding
// nothing but the body is treated as empty. warnaMenu uses this to hide its button.
bool ZupLemariChar::grupPunyaIsi(Grup g) const {
    for (const auto& k : _kat) {
        if (k.alat && g == Grup::Pakaian) return true;
        if (!k.alat && k.tipe != T::Badan && GrupUntuk(k.tipe) == g) return true;
    }
    return false;
}

// Searches only the list last built by susunKatGrup, so a type that exists but is not offered as a
// card in this group also gives -1.
int ZupLemariChar::indeksDiGrup(MotorPartType t) const {
    for (int i : _katGrup)
        if (!_kat[static_cast<size_t>(i)].alat && _kat[static_cast<size_t>(i)].tipe == t) return i;
    return -1;
}

// Builds the card list of the current group as indices into _kat, in table order. It has to run
// again after _kat or _grup changes, because the old indices would then point at the wrong rows.
void ZupLemariChar::susunKatGrup() {
    _katGrup.clear();
    // True only for the row that _indeksKat chose, so a type listed twice in _kat gets a single
    // card.
    auto pertama = [this](size_t i) {
        auto it = _indeksKat.find(_kat[i].tipe);
        return it != _indeksKat.end() && it->second == static_cast<int>(i);
    };
    for (size_t i = 0; i < _kat.size(); ++i) {
        const auto& k = _kat[i];
        if (k.alat) {
            if (_grup == Grup::Pakaian) _katGrup.push_back(static_cast<int>(i));
        } else if (k.tipe != T::Badan && GrupUntuk(k.tipe) == _grup && !KotakSaja(k.tipe) && pertama(i)) {
            _katGrup.push_back(static_cast<int>(i));
        }
    }
    if (_grup == Grup::Wajah) {
        auto it = std::find_if(_katGrup.begin(), _katGrup.end(), [this](int i) {
            return !_kat[static_cast<size_t>(i)].alat && _kat[static_cast<size_t>(i)].tipe == T::Ekspresi;
        });
        // Rotating moves the found entry to the front and keeps the order of the others: a, b,
        // Ekspresi, c becomes Ekspresi, a, b, c.
        if (it != _katGrup.end() && it != _katGrup.begin()) std::rotate(_katGrup.begin(), it, it + 1);
    }
    // A group made up solely of KotakSaja types would end with no cards, so those types are let in
    // when the first pass finds nothing.
    if (_katGrup.empty())
        for (size_t i = 0; i < _kat.size(); ++i)
            if (!_kat[i].alat && _kat[i].tipe != T::Badan && GrupUntuk(_kat[i].tipe) == _grup && pertama(i))
                _katGrup.push_back(static_cast<int>(i));
}

// Switches group in one of two ways. With layarTubuh the tabbed screen takes over at once;
// otherwise the cards are rebuilt and a category is opened through modif.
void ZupLemariChar::KeGrup(Grup g) {
    _grup = g;
    // Every group opens on the tabbed screen; a hierarchy without one keeps the item screen.
    if (layarTubuh) {
        KeLayar(Layar::Tubuh);
        return;
    }
    KeLayar(Layar::Item);
    bangunKolom();
    int buka = -1;
    // Prefers the type last used in this group, then the first card. If neither exists buka stays
    // -1 and nothing is selected.
    if (auto it = _tipeTerakhir.find(g); it != _tipeTerakhir.end()) buka = indeksDiGrup(it->second);
    if (buka < 0 && !_katGrup.empty()) buka = _katGrup.front();
    if (buka >= 0 && modif) modif->PilihKategoriChar(_kat[static_cast<size_t>(buka)].rail, _kat[static_cast<size_t>(buka)].chip);
    // With no current type recorded, tandaiKolom marks no card and isiJudul writes an empty title
    // until a type is set again.
    _adaTipe = false;
    _tipe = -1;
}

void ZupLemariChar::warnaMenu() {
    const std::pair<Button*, Grup> tombol[] = {{btnTubuh.get(), Grup::Tubuh},
                                               {btnWajah.get(), Grup::Wajah},
                                               {btnRambut.get(), Grup::Rambut},
                                               {btnPakaian.get(), Grup::Pakaian}};
    // A group button is shown only while its group has something to open, so this should follow a
    // change of the category table.
    for (const auto& [b, g] : tombol) aktifkan(b, grupPunyaIsi(g));
    if (Button* b = btnGaya.get()) {
        aktifkan(b, _slotDipinjam);
        if (auto* img = dynamic_cast<Image*>(b->targetGraphic())) warnai(img, _gayaBuka ? aksen() : bgNormal());
        warnai(teksPertama(b), _gayaBuka ? gelap() : teksPilih());
    }
}

// --- Item screen ----------------------------------------------------------------------------

ZupLemariChar::Kartu& ZupLemariChar::ambilKartu(size_t i) {
    // Grows the pool on demand and never shrinks it. templateKategori and kolomIsi are
    // dereferenced unchecked, so a caller tests both first, as bangunKolom does.
    while (_kartu.size() <= i) {
        GameObject* go = instantiate(*templateKategori, kolomIsi.get());
        go->setName("Kategori" + std::to_string(_kartu.size()));
        Kartu k;
        k.b = go->getComponent<Button>();
        k.bg = gambarDi(go->transform(), "Wajik");
        k.garis = gambarDi(go->transform(), "Wajik/Garis");
        k.ikon = gambarDi(go->transform(), "Ikon");
        k.label = teksDi(go->transform(), "Label");
        k.tanda = gambarDi(go->transform(), "Tanda");
        _kartu.push_back(std::move(k));
    }
    return _kartu[i];
}

// Fills pooled cards from the group's list, then refreshes icons and marks. susunKatGrup comes
// first because the loop reads the indices it produces.
void ZupLemariChar::bangunKolom() {
    susunKatGrup();
    size_t n = 0;
    if (templateKategori && kolomIsi)
        for (int idx : _katGrup) {
            Kartu& k = ambilKartu(n++);
            k.k = _kat[static_cast<size_t>(idx)];
            // The card may now stand for another category, so the remembered worn id is
            // invalidated; otherwise segarkanIkon could skip it and leave the old picture.
            k.adaIdLalu = false;
            tulis(k.label.get(), Tr(k.k.label));
            gantiKlik(k.b.get(), [this, idx] { KlikKategori(idx); });
            aktifkan(k.b.get(), true);
        }
    // Cards beyond the n in use are only switched off, ready for a larger group. The column itself
    // shows from two cards up, since a single category leaves nothing to choose.
    for (size_t i = n; i < _kartu.size(); ++i) aktifkan(_kartu[i].b.get(), false);
    if (GameObject* c = kolom.get(); c && c->activeSelf() != (n > 1)) c->setActive(n > 1);
    segarkanIkon();
    tandaiKolom();
}

// The index refers to _kat, not to _katGrup. The range check matters because a card keeps its
// index while the table can be rebuilt with fewer rows.
void ZupLemariChar::KlikKategori(int index) {
    if (index < 0 || index >= static_cast<int>(_kat.size())) return;
    WarnaPanelUI::Tutup();
    if (modif) modif->PilihKategoriChar(_kat[static_cast<size_t>(index)].rail, _kat[static_cast<size_t>(index)].chip);
}

// A card is marked when its type equals the current one. Tool cards stay unmarked even on an equal
// type value, because they stand for an action and not a category.
void ZupLemariChar::tandaiKolom() {
    for (Kartu& k : _kartu) {
        if (!k.b || !k.b->gameObject().activeSelf()) continue;
        const bool tanda = _adaTipe && !k.k.alat && static_cast<int>(k.k.tipe) == _tipe;
        warnai(k.bg.get(), tanda ? bgPilih() : bgNormal());
        warnai(k.garis.get(), tanda ? garisPilih() : garisNormal());
        warnai(k.label.get(), tanda ? teksPilih() : teksNormal());
        aktifkan(k.tanda.get(), tanda);
    }
}

void ZupLemariChar::isiJudul() {
    std::string s;
    if (_adaTipe)
        if (auto it = _indeksKat.find(static_cast<MotorPartType>(_tipe)); it != _indeksKat.end())
            s = Tr(_kat[static_cast<size_t>(it->second)].label);
    tulis(txtJudul.get(), s);
}

// Writes the sprite only when it differs, and switches the image off for a null sprite so that no
// blank box is drawn.
void ZupLemariChar::pasangIkon(Image* img, std::shared_ptr<Sprite> s, Color tint) {
    if (!img) return;
    if (img->sprite() != s) img->setSprite(s);
    warnai(img, tint);
    img->setPreserveAspect(true);
    aktifkan(img, s != nullptr);
}

// Returns the first icon in the catalogue that belongs to a real item fitting the body. A search
// that finds nothing is cached too, so it is not repeated until bangunKategori clears the table.
std::shared_ptr<Sprite> ZupLemariChar::ikonPertama(MotorPartType t) {
    if (auto it = _ikonPertama.find(t); it != _ikonPertama.end()) return it->second;
    std::shared_ptr<Sprite> s;
    if (db())
        for (const ModPartData* d : db()->GetPartsByCategory(t))
            if (d && !d->icon.empty() && !BarangKosong(d) && LolosBadan(d, t)) {
                s = ModItemUI::MuatIkon(d->icon);
                break;
            }
    _ikonPertama[t] = s;
    return s;
}

// Brings each visible card's picture in line with what is worn. It is cheap to call repeatedly,
// since a card whose worn id has not changed is skipped before any catalogue lookup.
void ZupLemariChar::segarkanIkon() {
    for (Kartu& k : _kartu) {
        if (!k.b || !k.b->gameObject().activeSelf() || !k.ikon) continue;
        if (k.k.alat) {
            pasangIkon(k.ikon.get(), ikonAlat ? ikonAlat : ikonCadangan, {1, 1, 1, 1});
            continue;
        }
        const std::string id = IdTerpasang(k.k.tipe);
        if (k.adaIdLalu && id == k.idLalu) continue;
        k.idLalu = id;
        k.adaIdLalu = true;
        const ModPartData* pakai = db() && !id.empty() ? db()->GetPartByID(id, k.k.tipe) : nullptr;
        // The lookup can yield an item of another type, whose icon would be wrong on this card, so
        // it is treated as not found.
        if (pakai && pakai->partType != k.k.tipe) pakai = nullptr;
        if (AvatarCustomizer::IsWarna(k.k.tipe)) {
            // The dot comes from the colour box's template when there is one.
            std::shared_ptr<Sprite> bulat;
            if (templateBlokWarna)
                if (Image* b = gambarDi(templateBlokWarna->transform(), "Isi/TemplateBulat/Bulat")) bulat = b->sprite();
            // Colour categories have no item picture: the dot is tinted with the worn colour, or
            // left white when no worn item is found.
            pasangIkon(k.ikon.get(), bulat ? bulat : ikonCadangan, pakai ? penuh(pakai->warna) : Color{1, 1, 1, 1});
            continue;
        }
        // Wearing an empty item still shows the type's first icon, but at 40 percent opacity,
        // which sets an emptied slot apart from a filled one.
        const bool kosong = pakai && BarangKosong(pakai);
        std::shared_ptr<Sprite> s = pakai && !kosong && !pakai->icon.empty() ? ModItemUI::MuatIkon(pakai->icon) : nullptr;
        if (!s) s = ikonPertama(k.k.tipe);
        if (!s) s = ikonCadangan;
        pasangIkon(k.ikon.get(), s, {1, 1, 1, kosong ? 0.4f : 1.f});
    }
}

// Follows a change of the current type: switches group if the type belongs elsewhere, remembers it
// for that group, then redraws marks, title and colour box.
void ZupLemariChar::saatTipeGanti() {
    const auto tipe = static_cast<MotorPartType>(_tipe);
    if (_adaTipe && tipe == T::Badan) {
        // The body chip came from the menu or choose screen: back to this group's category.
        int buka = -1;
        if (auto it = _tipeTerakhir.find(_grup); it != _tipeTerakhir.end()) buka = indeksDiGrup(it->second);
        if (buka < 0 && !_katGrup.empty()) buka = _katGrup.front();
        if (buka >= 0 && modif) {
            modif->PilihKategoriChar(_kat[static_cast<size_t>(buka)].rail, _kat[static_cast<size_t>(buka)].chip);
            // Returns early because the selection just requested replaces the body type; drawing
            // the title and marks now would be for a type being left.
            return;
        }
    } else if (_adaTipe && !KotakSaja(tipe)) {
        // A type from another group pulls the wardrobe over to that group, and the cards must be
        // rebuilt before marking. KotakSaja types skip this branch, so they neither switch the
        // group nor become its remembered type.
        const Grup g = GrupUntuk(tipe);
        if (g != _grup) {
            _grup = g;
            bangunKolom();
        }
        _tipeTerakhir[_grup] = tipe;
    }
    tandaiKolom();
    isiJudul();
    bangunWarna();
    if (ScrollRect* s = _scroll.get()) s->setVerticalNormalizedPosition(1);
    _cekCepat = 0;
}

void ZupLemariChar::cerminAksi() { cerminKe(btnAksi.get(), _txtAksi.get(), _cermin); }

// Makes a wardrobe button repeat the state of the garage's buy or equip button. It hides when no
// item is selected, and hiding also clears the cache so the next item is written in full.
void ZupLemariChar::cerminKe(Button* b, Text* teks, Cermin& c) {
    if (!b) return;
    GarageUIManager* ui = garasi();
    const ModPartData* d = ui ? ui->BarangDipilih() : nullptr;
    Button* garasiTombol = ui ? ui->btnActionEquipOrBuy.get() : nullptr;
    const bool tampak = d && garasiTombol;
    aktifkan(b, tampak);
    if (!tampak) {
        c.ada = false;
        return;
    }
    const bool bisa = garasiTombol->interactable();
    // Nothing the mirror reads changed: the button already says it.
    const std::string& harga = ui->previewItemPriceText ? ui->previewItemPriceText->text() : c.kosong;
    const std::string& aksi = ui->btnActionText ? ui->btnActionText->text() : c.kosong;
    const std::string& pakai = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(d->partType));
    // The stored worn id is part of the comparison because equipping can change the label while
    // price and text stay the same. Callers set c.ada to false to force a rewrite.
    if (c.ada && c.item == d && c.bisa == bisa && c.harga == harga && c.aksi == aksi && c.pakai == pakai) return;
    c = {true, d, bisa, harga, aksi, pakai, {}};
    const bool punya = Dimiliki(d);
    const bool dipakai = d->id == IdTerpasang(d->partType);
    std::string s;
    // An owned, worn item whose garage button is off reads "Dipakai"; an owned one that can be
    // pressed reads "Pakai". An unowned one priced Rp 500 reads "Beli  ·  Rp 500", and the rest
    // take the garage's own text.
    if (punya && dipakai && !bisa)
        s = Tr("Dipakai");
    else if (bisa && punya)
        s = Tr("Pakai");
    else if (bisa) {
        s = Tr("Beli");
        const std::string harga = ui->previewItemPriceText ? TanpaWarna(ui->previewItemPriceText->text()) : std::string{};
        if (!harga.empty()) s += "  ·  " + harga;
    } else {
        s = ui->btnActionText ? ui->btnActionText->text() : Tr("Terkunci");
    }
    tulis(teks, s);
    if (auto* img = dynamic_cast<Image*>(b->targetGraphic())) warnai(img, bisa ? aksen() : bgNormal());
    warnai(teks, bisa ? gelap() : teksNormal());
    if (b->interactable() != bisa) b->setInteractable(bisa);
}

// Presses the garage's button rather than buying or equipping here, so those rules stay in one
// place. During a prefab load the press is only noted in _aksiTunda.
void ZupLemariChar::KlikAksi() {
    if (PartPrefabLoader::LagiMuat()) {
        _aksiTunda = true;
        return;
    }
    _aksiTunda = false;
    GarageUIManager* ui = garasi();
    Button* b = ui ? ui->btnActionEquipOrBuy.get() : nullptr;
    if (b && b->interactable()) {
        b->onClick().invoke();
        _cekCepat = 0;
    }
}

// --- Body choice ----------------------------------------------------------------------------

ZupLemariChar::KartuBadan& ZupLemariChar::ambilKartuBadan(size_t i) {
    // Same pooling as ambilKartu: templateBadan and pilihIsi must be set, and a card, once made,
    // is reused by later rebuilds.
    while (_kartuBadan.size() <= i) {
        GameObject* go = instantiate(*templateBadan, pilihIsi.get());
        go->setName("Badan" + std::to_string(_kartuBadan.size()));
        KartuBadan k;
        k.b = go->getComponent<Button>();
        k.bg = go->getComponent<Image>();
        k.ikon = gambarDi(go->transform(), "Ikon");
        k.nama = teksDi(go->transform(), "Nama");
        k.status = teksDi(go->transform(), "Status");
        k.garis = gambarDi(go->transform(), "Garis");
        _kartuBadan.push_back(std::move(k));
    }
    return _kartuBadan[i];
}

void ZupLemariChar::bangunBadan() {
    size_t n = 0;
    if (db() && templateBadan && pilihIsi)
        for (const ModPartData* d : DaftarKarakter()) {
            KartuBadan& k = ambilKartuBadan(n++);
            k.data = d;
            tulis(k.nama.get(), Tr(NamaBadan(d)));
            pasangIkon(k.ikon.get(), d->icon.empty() ? ikonCadangan : ModItemUI::MuatIkon(d->icon), {1, 1, 1, 1});
            gantiKlik(k.b.get(), [this, d] { KlikBadan(d); });
            aktifkan(k.b.get(), true);
            // The first body listed becomes the choice when there is none yet, so the pick button
            // has something to describe.
            if (!_badanPilih) _badanPilih = d;
        }
    for (size_t i = n; i < _kartuBadan.size(); ++i) aktifkan(_kartuBadan[i].b.get(), false);
    segarkanBadan();
}

void ZupLemariChar::segarkanBadan() {
    const std::string aktif = AvatarCustomizer::BadanAktifID();
    for (KartuBadan& k : _kartuBadan) {
        if (!k.b || !k.b->gameObject().activeSelf() || !k.data) continue;
        // Compared by id rather than by pointer, so the mark holds even if the choice came from a
        // different lookup of the same body.
        const bool pilih = _badanPilih && _badanPilih->id == k.data->id;
        const bool punya = Dimiliki(k.data);
        warnai(k.bg.get(), pilih ? bgPilih() : bgNormal());
        warnai(k.garis.get(), pilih ? garisPilih() : garisNormal());
        warnai(k.nama.get(), pilih ? teksPilih() : teksNormal());
        tulis(k.status.get(), punya && k.data->id == aktif ? Tr("Dipakai") : punya ? Tr("Dimiliki") : TeksHarga(k.data));
    }
    // The conditional binds more loosely than the plus signs, so the price is appended to "BELI"
    // only; an owned body reads just "PILIH".
    if (btnPilih && _badanPilih)
        tulis(_txtPilih.get(), Dimiliki(_badanPilih) ? Tr("PILIH") : Tr("BELI") + "  ·  " + TeksHarga(_badanPilih));
}

// Loads the body's prefab first and then runs lanjut, but only for the latest request. If A and
// then B are clicked, A's callback finds _badanDimuat set to B and does nothing.
void ZupLemariChar::muatBadan(const ModPartData* item, std::function<void()> lanjut) {
    _badanDimuat = item;
    // The callback can arrive after the wardrobe is gone. The Ref detects that, and lanjut, which
    // captures a raw this, runs only after the check.
    Ref<ZupLemariChar> self = this;
    PartPrefabLoader::MuatDulu(item ? item->jalurPrefab : std::string{}, [self, item, lanjut = std::move(lanjut)] {
        ZupLemariChar* l = self.get();
        if (!l || l->_badanDimuat != item) return;
        l->_badanDimuat = nullptr;
        lanjut();
        l->_cekCepat = 0;
    });
}

void ZupLemariChar::KlikBadan(const ModPartData* item) {
    _badanPilih = item;
    muatBadan(item, [this, item] {
        if (GarageUIManager* ui = garasi()) ui->OnItemClickedLangsung(T::Badan, item);
    });
    _cekCepat = 0;
}

// If the chosen body is already worn, nothing is being previewed and a character was chosen
// before, there is nothing to load or equip, so it goes straight to the menu.
void ZupLemariChar::KlikPilih() {
    GarageUIManager* ui = garasi();
    if (!ui || !_badanPilih) return;
    // Ownership is taken at the moment of the press and handed on, so PilihBadan acts on what the
    // button offered even when the load finishes later.
    const bool punya = Dimiliki(_badanPilih);
    if (punya && !ui->BarangDipilih() && _badanPilih->id == AvatarCustomizer::BadanAktifID() && SudahPilihKarakter()) {
        KeLayar(Layar::Menu);
        return;
    }
    const ModPartData* item = _badanPilih;
    muatBadan(item, [this, item, punya] { PilihBadan(item, punya); });
}

void ZupLemariChar::PilihBadan(const ModPartData* item, bool dimiliki) {
    GarageUIManager* ui = garasi();
    if (!ui || !item) return;
    _badanPilih = item;
    // The item is selected in the garage first, because the button pressed on the next line acts
    // on the garage's current selection.
    ui->OnItemClickedLangsung(T::Badan, item);
    // An owned body is put on even if the garage button is off; an unowned one needs the button to
    // be interactable, since the press is then a purchase.
    if (Button* b = ui->btnActionEquipOrBuy.get(); b && (dimiliki || b->interactable())) b->onClick().invoke();
    if (dimiliki) {
        // If pressing left no character recorded as chosen, the id is stored here and a save is
        // requested. An unowned body skips this block, so the screen stays open after a purchase
        // press.
        if (!SudahPilihKarakter()) {
            PreferenceStore::shared().setString("EQUIPPED_Badan", item->id);
            ZupSimpanPrefs::Minta();
        }
        KeLayar(Layar::Menu);
    }
    _cekCepat = 0;
}

void ZupLemariChar::BatalPreviewBadan() {
    GarageUIManager* ui = garasi();
    if (ui && ui->BarangDipilih()) ui->CancelPreview();
}

void ZupLemariChar::GeserKarakter(int arah) {
    const std::vector<const ModPartData*> daftar = DaftarKarakter();
    if (daftar.empty()) return;
    const std::string kini = _badanPilih ? _badanPilih->id : AvatarCustomizer::BadanAktifID();
    const int n = static_cast<int>(daftar.size());
    int i = 0;
    for (int j = 0; j < n; ++j)
        if (daftar[static_cast<size_t>(j)]->id == kini) i = j;
    // Adding n before the second modulo makes a step left from the first body wrap round: with n =
    // 3, i = 0 and arah = -1 it gives 2. An id not in the list counts as position 0.
    const int baru = ((i + arah) % n + n) % n;
    _badanPilih = daftar[static_cast<size_t>(baru)];
    // Stepping onto an owned body wears it at once, while an unowned one is only previewed and
    // waits for the middle button.
    if (Dimiliki(_badanPilih))
        KlikPilih();
    else
        KlikBadan(_badanPilih);
    segarkanPanah();
}

void ZupLemariChar::buatPanah() {
    // Runs once: later calls stop at _panah. If the menu screen or the button to copy is missing,
    // nothing is built and segarkanPanah tries again next time.
    if (_panah || !layarMenu || !btnGantiKarakter) return;
    GameObject* go = GameObject::create("PanahKarakter");
    auto* rt = go->addComponent<RectTransform>();
    go->transform().setParent(&layarMenu->transform(), false);
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    rt->setAnchoredPosition({0, 40});
    rt->setSizeDelta({860, 140});
    _panah = rt;
    struct Susun {
        const char* nama;
        const char* teks;
        float x, lebar;
        int ukuran;
        std::function<void()> aksi;
    };
    const Susun susun[] = {
        {"BtnKarakterKiri", "<", -360, 128, 72, [this] { GeserKarakter(-1); }},
        {"BtnKarakterNama", "", 0, 560, 40, [this] {
             // Acts for an unowned body only, because GeserKarakter has already put on an owned
             // one.
             if (_badanPilih && !Dimiliki(_badanPilih)) KlikPilih();
         }},
        {"BtnKarakterKanan", ">", 360, 128, 72, [this] { GeserKarakter(1); }},
    };
    // Must keep the order of susun, as both arrays are walked with the same index.
    Ref<Button>* tujuan[] = {&_pKiri, &_pTengah, &_pKanan};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* k = instantiate(btnGantiKarakter->gameObject(), &go->transform());
        k->setName(susun[i].nama);
        k->setActive(true);
        Button* b = k->getComponent<Button>();
        // The clone's click event is replaced before its own action is added, so it does not also
        // open whatever the copied button opens.
        b->setOnClick({});
        b->onClick().addListener(susun[i].aksi);
        RectTransform* r = RectTransform::find(*k);
        r->setPivot({0.5f, 0.5f});
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->setAnchoredPosition({susun[i].x, 0});
        r->setSizeDelta({susun[i].lebar, 128});
        if (Text* t = teksPertama(b)) {
            t->setText(susun[i].teks);
            t->setFontSize(susun[i].ukuran);
            t->setAlignment(TextAlignment::Midline);
            // The name with its price ("Pembalap Jalanan  ·  BELI Rp 50,000") wraps in its two-line box.
            t->setWordWrapping(i == 1);
            t->setOverflowMode(TextOverflowMode::Ellipsis);
        }
        *tujuan[i] = b;
    }
    _tTengah = teksPertama(_pTengah.get());
    // Hidden only after the three copies are made; they take its place in the menu.
    btnGantiKarakter->gameObject().setActive(false);
}

void ZupLemariChar::segarkanPanah() {
    if (!_panah) buatPanah();
    if (!_panah || !_tTengah) return;
    aktifkan(btnGantiKarakter.get(), false);
    GarageUIManager* ui = garasi();
    const std::string aktif = AvatarCustomizer::BadanAktifID();
    // Falls back to the worn body when no preview is running. A body still loading is left alone:
    // it is not selected in the garage yet, and would otherwise be reset before it appears.
    if (!_badanDimuat && (!_badanPilih || (ui && !ui->BarangDipilih() && _badanPilih->id != aktif)))
        _badanPilih = db() ? db()->GetPartByID(aktif, T::Badan) : nullptr;
    const bool punya = Dimiliki(_badanPilih);
    std::string s;
    // An owned body shows its name alone; an unowned one priced Rp 500 shows the name followed by
    // "  ·  BELI Rp 500".
    if (_badanPilih) s = punya ? Tr(NamaBadan(_badanPilih)) : Tr(NamaBadan(_badanPilih)) + "  ·  " + Tr("BELI") + " " + TeksHarga(_badanPilih);
    tulis(_tTengah.get(), s);
    const bool biasa = !_badanPilih || punya;
    if (auto* img = _pTengah ? dynamic_cast<Image*>(_pTengah->targetGraphic()) : nullptr) warnai(img, biasa ? bgNormal() : aksen());
    warnai(_tTengah.get(), biasa ? teksPilih() : gelap());
}

// --- State read by tests --------------------------------------------------------------------

std::vector<std::string> ZupLemariChar::KategoriGrup() const {
    // Gives the labels as stored in _kat, before translation, in the order of the cards.
    std::vector<std::string> out;
    for (int i : _katGrup) out.push_back(_kat[static_cast<size_t>(i)].label);
    return out;
}

bool ZupLemariChar::KolomTampil() const { return kolom && kolom->activeSelf(); }

std::string ZupLemariChar::TeksAksi() const { return _txtAksi ? _txtAksi->text() : std::string{}; }

// Empty until buatPanah has made the middle button.
std::string ZupLemariChar::TeksPanah() const { return _tTengah ? _tTengah->text() : std::string{}; }

}  // namespace zup::game
