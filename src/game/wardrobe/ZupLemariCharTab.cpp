// The tabbed screen for face, hair and clothes: one tab per category, the
// garage's item cards mirrored as the left list, the colour kinds with their
// palette and sliders, the expression-icon switch, the panels' placement and
// the touch bands beside them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianUI.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ZupPanelBaru.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pose/EkspresiWajah.h"
#include "game/pose/IkonEkspresi.h"
#include "game/shell/ZupBahasa.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace lemari;
using T = MotorPartType;

std::string Tr(std::string_view s) { return ZupBahasa::T(s); }
// Null while the catalogue manager does not exist, so callers test the result before they use it.
GameDatabaseManager* db() { return GameDatabaseManager::Instance.get(); }

// Palette dots go through here so that a colour stored with a lower alpha still shows as a solid
// dot.
Color penuh(Color c) {
    c.a = 1;
    return c;
}

// The first text of a control, hidden children included, without building a list.
Text* teksSatu(Component* c) { return c ? c->gameObject().getComponentInChildren<Text>(true) : nullptr; }

Image* latar(Button* b) { return b ? dynamic_cast<Image*>(b->targetGraphic()) : nullptr; }

// A category tab or the expression switch: background, outline and text.
void tandaiTombol(Button* b, Image* garis, bool on) {
    // The outline may be null: segarkanPanelBarang passes none for the category tabs, and only
    // background and text then tell the chosen tab apart.
    if (!b) return;
    warnai(latar(b), on ? ZupLemariChar::bgPilih() : ZupLemariChar::bgNormal());
    warnai(garis, on ? ZupLemariChar::garisPilih() : ZupLemariChar::garisNormal());
    warnai(teksSatu(b), on ? ZupLemariChar::teksPilih() : ZupLemariChar::teksNormal());
}

// A colour kind or a finish: the accent when chosen.
void warnaTab(Button* b, bool on) {
    if (!b) return;
    warnai(latar(b), on ? ZupLemariChar::aksen() : ZupLemariChar::bgNormal());
    warnai(teksSatu(b), on ? ZupLemariChar::gelap() : ZupLemariChar::teksPilih());
}

// Two floats differ when the gap exceeds a millionth of the larger magnitude, with a tiny floor so
// that two values at zero count as equal. Around -78 the tolerance is about 0.000078, so rounding
// noise from a layout pass does not trigger another write.
bool beda(float a, float b) {
    return std::fabs(a - b) > std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

// Compares the squared distance, which saves a square root: 1e-10 squared means points up to about
// 0.00001 apart count as the same.
bool bedaV(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy > 1e-10f;
}

// Writes only the values that differ, so a repeated layout pass leaves a settled rectangle alone.
// Anchors and pivot go first and the offsets are read afterwards, so if an earlier setter moved
// the offsets, the last two lines still correct them.
void tempelBeda(RectTransform& r, Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 oMin, Vector2 oMax) {
    if (bedaV(r.anchorMin(), aMin)) r.setAnchorMin(aMin);
    if (bedaV(r.anchorMax(), aMax)) r.setAnchorMax(aMax);
    if (bedaV(r.pivot(), piv)) r.setPivot(piv);
    if (bedaV(r.offsetMin(), oMin)) r.setOffsetMin(oMin);
    if (bedaV(r.offsetMax(), oMax)) r.setOffsetMax(oMax);
}

// Moves only the top edge; the right edge is read back and written unchanged.
void atasBeda(RectTransform* r, float y) {
    if (r && beda(r->offsetMax().y, y)) r->setOffsetMax({r->offsetMax().x, y});
}

// Shifts the left edge of both texts of a row and keeps their bottom edge. The exact comparison is
// enough because the caller passes one of two fixed values.
void teksKiri(ZupLemariChar::Baris& b, float x) {
    for (Text* t : {b.nama.get(), b.status.get()})
        if (RectTransform* r = t ? RectTransform::find(t->gameObject()) : nullptr; r && r->offsetMin().x != x)
            r->setOffsetMin({x, r->offsetMin().y});
}

}  // namespace

// Fills the caller's list instead of returning one, clearing it first so nothing of the previous
// category stays. A category without colours leaves it empty, which later hides the colour block.
// The order matters: _iJenis and the kind buttons index into it, so for a face 0 is the eyes and 1
// the brows.
void ZupLemariChar::JenisWarnaUntuk(MotorPartType t, std::vector<MotorPartType>& out) {
    out.clear();
    switch (t) {
    case T::Atasan: out.push_back(T::Warna_Baju); break;
    case T::Bawahan: out.push_back(T::Warna_Celana); break;
    case T::Sepatu: out.push_back(T::Warna_Sepatu); break;
    case T::Muka:
    case T::Ekspresi:
        out.push_back(T::Warna_Mata);
        out.push_back(T::Warna_Alis);
        break;
    case T::Rambut: out.push_back(T::Warna_Rambut); break;
    default: break;
    }
}

// --- Preparing the screen -------------------------------------------------------------------

void ZupLemariChar::siapkanPanel() {
    susunKatGrup();
    aktifkan(templateTab.get(), false);
    // The Body group works through its own Colour and Posture tabs, each offered only while its
    // category exists. The other groups take the branch below and get one tab per category.
    const bool tubuh = _grup == Grup::Tubuh;
    const bool warna = tubuh && adaKat(T::Warna_Kulit), postur = tubuh && adaKat(T::Postur);
    aktifkan(btnTabWarna.get(), warna);
    aktifkan(btnTabPostur.get(), postur);
    // Forgets what the list and colour block were last built from. The value -1 matches no colour
    // type, so the next segarkanWarnaBarang with a colour to show names the kinds and builds the
    // palette again.
    _sumber.clear();
    _sumberData.clear();
    _jenisWarna.clear();
    _iJenis = 0;
    _wAktif = -1;
    aktifkan(blokPalet.get(), false);
    aktifkan(barisJenis.get(), false);
    if (!tubuh) {
        _tab = TabTubuh::Kosong;
        aktifkan(kananPostur.get(), false);
        aktifkan(kananWarna.get(), false);
        tandaiTab();
        pulihkanBaris(0);
        // The tabs must be built before aturTinggiTab, which counts the active ones to decide
        // whether the column is shown.
        bangunTabKat();
        aturTinggiTab();
        aktifkan(panelKiri.get(), true);
        // The category last used in this group opens again while its tab is there.
        int buka = -1;
        // Tool tabs are left out of this search, because a tool may carry the same type as a real
        // category without being the one remembered.
        if (auto it = _tipeTerakhir.find(_grup); it != _tipeTerakhir.end())
            for (const TabKat& t : _tabKat)
                if (t.b && t.b->gameObject().activeSelf() && !t.alat && t.tipe == it->second) {
                    buka = t.idx;
                    break;
                }
        // Nothing remembered, or its tab is gone: the first visible tab is opened instead, and
        // here a tool tab qualifies too.
        if (buka < 0)
            for (const TabKat& t : _tabKat)
                if (t.b && t.b->gameObject().activeSelf()) {
                    buka = t.idx;
                    break;
                }
        if (buka >= 0) KlikTabKat(buka);
        // The type is marked unknown even though a tab was just opened, so segarkanPanelBarang
        // lights no tab until _adaTipe is set again.
        _adaTipe = false;
        _tipe = -1;
        return;
    }
    // The pooled category tabs are hidden, not destroyed; bangunTabKat takes them up again for the
    // next group that needs them.
    for (TabKat& t : _tabKat) aktifkan(t.b.get(), false);
    aktifkan(_btnIkonEks.get(), false);
    aturTinggiTab();
    ikonTabTubuh();
    // The tab left open last time opens again while its category is still there.
    TabTubuh t = _tab;
    if ((t == TabTubuh::Warna && !warna) || (t == TabTubuh::Postur && !postur)) t = TabTubuh::Kosong;
    // KeTab is entered with no tab open, even when the same tab is about to be opened again.
    _tab = TabTubuh::Kosong;
    KeTab(t);
}

void ZupLemariChar::saatTipeGantiPanel() {
    const auto tipe = static_cast<MotorPartType>(_tipe);
    // The Body type has no item list of its own here, so the whole screen is prepared again and
    // none of the per-category state below is touched.
    if (_adaTipe && tipe == T::Badan) {
        siapkanPanel();
        return;
    }
    // Colours never change the remembered category; a chip of another group changes nothing kept.
    if (_adaTipe && !AvatarCustomizer::IsWarna(tipe) && GrupUntuk(tipe) == _grup) _tipeTerakhir[_grup] = tipe;
    std::string judul;
    // The title stays empty when no type is known or the menu has no category for it.
    if (_adaTipe)
        if (auto it = _indeksKat.find(tipe); it != _indeksKat.end()) judul = Tr(_kat[static_cast<size_t>(it->second)].label);
    tulis(txtJudulKiri.get(), judul);
    // Without a type, Badan is passed because it falls to the default case and yields an empty
    // list, so the colour block closes.
    JenisWarnaUntuk(_adaTipe ? tipe : T::Badan, _jenisWarna);
    // Walks from the back so that an erase shifts only entries already checked. With eyes and
    // brows listed and no eye category, index 1 is kept, index 0 is erased, and brows become kind
    // 0.
    for (size_t i = _jenisWarna.size(); i-- > 0;)
        if (!adaKat(_jenisWarna[i])) _jenisWarna.erase(_jenisWarna.begin() + static_cast<std::ptrdiff_t>(i));
    _sumber.clear();
    _sumberData.clear();
    _iJenis = 0;
    _wAktif = -1;
    if (ScrollRect* s = scrollKiri.get()) s->setVerticalNormalizedPosition(1);
    _cekCepat = 0;
    _cariPanelLagi = 0;
}

// --- Category tabs --------------------------------------------------------------------------

ZupLemariChar::TabKat& ZupLemariChar::ambilTab(size_t i) {
    // Tabs are pooled: the template is cloned until slot i exists, and later calls reuse the
    // clones. The template and the grid are dereferenced unchecked, so a caller has to test both
    // first, as bangunTabKat does.
    while (_tabKat.size() <= i) {
        GameObject* go = instantiate(*templateTab, tabGrid.get());
        go->setName("Tab" + std::to_string(_tabKat.size()));
        TabKat t;
        t.b = go->getComponent<Button>();
        t.ikon = gambarDi(go->transform(), "Ikon");
        t.label = teksSatu(t.b.get());
        _tabKat.push_back(std::move(t));
    }
    return _tabKat[i];
}

// Binds the group's categories to pool slots from the front and hides the slots left over. Going
// from five tabs to three, slots 0 to 2 are rebound and slots 3 and 4 are switched off.
void ZupLemariChar::bangunTabKat() {
    size_t n = 0;
    if (templateTab && tabGrid)
        for (int idx : _katGrup) {
            const ZupModifUI::KategoriChar& k = _kat[static_cast<size_t>(idx)];
            // Colours are reached through the colour block; a colour tool still gets its tab.
            if (!k.alat && AvatarCustomizer::IsWarna(k.tipe)) continue;
            // The counter advances only after the colour check, so skipped categories leave no gap
            // between the slots in use.
            TabKat& t = ambilTab(n++);
            t.idx = idx;
            t.tipe = k.tipe;
            t.alat = k.alat;
            tulis(t.label.get(), Tr(k.label));
            // The click keeps the category index, not the slot, since a slot can stand for another
            // category after the next build.
            ganti(t.b.get(), [this, idx] { KlikTabKat(idx); });
            aktifkan(t.b.get(), true);
            // Moving each tab to the end in turn makes the order in the grid follow _katGrup,
            // whatever order the clones had before.
            if (t.b) t.b->transform().setAsLastSibling();
        }
    for (size_t i = n; i < _tabKat.size(); ++i) aktifkan(_tabKat[i].b.get(), false);
    segarkanIkonTab();
    // Comes after the tabs because it moves its own button to the end of the grid, behind them.
    pasangTombolIkonEkspresi();
}

// Passes the tap on to the menu's own rail and chip, then drops the state of the previous category
// so that list, colours and scroll position start afresh.
void ZupLemariChar::KlikTabKat(int index) {
    if (index < 0 || index >= static_cast<int>(_kat.size())) return;
    // Copied: the menu's answer to the chip may rebuild the category table.
    const ZupModifUI::KategoriChar k = _kat[static_cast<size_t>(index)];
    if (modif) modif->PilihKategoriChar(k.rail, k.chip);
    _sumber.clear();
    _sumberData.clear();
    _iJenis = 0;
    _wAktif = -1;
    if (ScrollRect* s = scrollKiri.get()) s->setVerticalNormalizedPosition(1);
    _cariPanelLagi = 0;
    _cekCepat = 0;
    if (modif) modif->Jepret("lemari_" + k.label, 0.45f);
}

// Picks the icon in steps: that of the worn part, else the first one found for the category, else
// the spare. A worn empty item skips its own icon, and the category's icon is shown at 40 percent
// opacity to say that nothing is on.
void ZupLemariChar::IkonKategori(MotorPartType t, std::shared_ptr<Sprite>& s, Color& tint) {
    tint = {1, 1, 1, 1};
    s = nullptr;
    const std::string id = IdTerpasang(t);
    const ModPartData* pakai = db() && !id.empty() ? db()->GetPartByID(id, t) : nullptr;
    // A part that comes back under this id but belongs to another category must not lend its icon
    // to this tab.
    if (pakai && pakai->partType != t) pakai = nullptr;
    if (pakai && BarangKosong(pakai))
        tint.a = 0.4f;
    else if (pakai && !pakai->icon.empty())
        s = ModItemUI::MuatIkon(pakai->icon);
    if (!s) s = ikonPertama(t);
    if (!s) s = ikonCadangan;
}

void ZupLemariChar::segarkanIkonTab() {
    for (TabKat& t : _tabKat) {
        if (!t.b || !t.b->gameObject().activeSelf() || !t.ikon) continue;
        // A tool wears nothing, so it gets a fixed icon instead of the lookup by type.
        if (t.alat) {
            pasangIkon(t.ikon.get(), ikonAlat ? ikonAlat : ikonCadangan, {1, 1, 1, 1});
            continue;
        }
        std::shared_ptr<Sprite> s;
        Color tint;
        IkonKategori(t.tipe, s, tint);
        pasangIkon(t.ikon.get(), s, tint);
    }
}

// --- Column, panels and touch bands ---------------------------------------------------------

void ZupLemariChar::aturTinggiTab() {
    // Counts the active children of the grid rather than the pool, so the expression switch counts
    // as a tab although it is not in _tabKat. The template is left out.
    int n = 0;
    if (Transform* g = tabGrid.get())
        for (size_t i = 0; i < g->childCount(); ++i) {
            GameObject& c = g->getChild(i)->gameObject();
            if (c.activeSelf() && &c != templateTab.get()) ++n;
        }
    GameObject* kol = kolomKat ? kolomKat.get() : (tabGrid ? &tabGrid->gameObject() : nullptr);
    // Outside the Body group a single tab offers no choice, so the column appears from two on; in
    // the Body group one is enough.
    aktifkan(kol, _grup == Grup::Tubuh ? n > 0 : n > 1);
    // Follows the column's switch, since the side the list takes depends on whether the column is
    // active.
    aturPanelKiri();
    aktifkan(txtJudulKiri.get(), true);
    atasBeda(scrollKiri ? RectTransform::find(scrollKiri->gameObject()) : nullptr, -78);
    atasBeda(panelKiri ? RectTransform::find(*panelKiri) : nullptr, -(tinggiTopBar + 16));
}

void ZupLemariChar::aturPanelKiri() {
    RectTransform* kiri = panelKiri ? RectTransform::find(*panelKiri) : nullptr;
    if (!kiri) return;
    GameObject* kol = kolomKat ? kolomKat.get() : (tabGrid ? &tabGrid->gameObject() : nullptr);
    const bool kolomTampil = kol && kol->activeSelf();
    // The list sits at the right when the column is shown, in the Body group, and on screens other
    // than the body one. Otherwise it takes the left side, above the menu button.
    const bool diKanan = kolomTampil || _grup == Grup::Tubuh || _layar != Layar::Tubuh;
    const float atas = -(tinggiTopBar + 16);
    if (diKanan) {
        // Both offsets count from the right edge: with a pad of 20 they are -460 and -20, which
        // leaves the panel 440 wide.
        tempelBeda(*kiri, {1, 0}, {1, 1}, {1, 0.5f}, {-(pad + 440), pad}, {-pad, atas});
    } else {
        // The list must end above the menu button, so the button's measured height goes into the
        // bottom offset; 120 serves when there is no button.
        float h = 120;
        if (RectTransform* m = btnMenuTubuh ? RectTransform::find(btnMenuTubuh->gameObject()) : nullptr) h = m->rect().height;
        tempelBeda(*kiri, {0, 0}, {0, 1}, {0, 0.5f}, {pad, h + pad + 16}, {pad + 440, atas});
    }
    // The colour and posture blocks take the other side: beside the column, or at the right edge.
    const float x = diKanan ? pad + lebarKat + 12 : -pad;
    for (GameObject* g : {kananWarna.get(), kananPostur.get()}) {
        RectTransform* r = g ? RectTransform::find(*g) : nullptr;
        if (!r) continue;
        if (diKanan)
            tempelBeda(*r, {0, 0}, {0, 1}, {0, 1}, {x, pad}, {x + 440, atas});
        else
            tempelBeda(*r, {1, 0}, {1, 1}, {1, 1}, {x - 440, pad}, {x, atas});
    }
    // Has to come last: the touch bands are measured from the rectangles placed above.
    aturPenghalang();
}

Image* ZupLemariChar::buatHalang(const char* nama) {
    // Makes an invisible image that still catches touches. As first sibling it lies behind the
    // screen's other children, so the controls drawn over it keep their own touches.
    GameObject* go = GameObject::create(nama);
    go->addComponent<RectTransform>();
    go->transform().setParent(&layarTubuh->transform(), false);
    go->setLayer(layarTubuh->layer());
    go->transform().setAsFirstSibling();
    auto* img = go->addComponent<Image>();
    img->setColor({0, 0, 0, 0});
    img->setRaycastTarget(true);
    return img;
}

// Takes the band's edges in the screen's local coordinates and stretches it over the full height
// through its anchors. The anchor is the screen's middle, hence the subtraction of tengah. On a
// screen from -960 to 960, edges -960 and -500 give a width of 460 centred at -730.
void ZupLemariChar::pasangHalang(Image* img, bool on, float kiri, float kanan, float tengah) {
    if (!img) return;
    const float lebar = kanan - kiri;
    // A band one unit wide or less is switched off, which covers edges that meet or cross.
    const bool tampak = on && lebar > 1;
    aktifkan(img, tampak);
    if (!tampak) return;
    RectTransform* r = RectTransform::find(img->gameObject());
    if (!r) return;
    if (bedaV(r->anchorMin(), {0.5f, 0})) r->setAnchorMin({0.5f, 0});
    if (bedaV(r->anchorMax(), {0.5f, 1})) r->setAnchorMax({0.5f, 1});
    if (bedaV(r->pivot(), {0.5f, 0.5f})) r->setPivot({0.5f, 0.5f});
    const Vector2 pos{(kiri + kanan) / 2 - tengah, 0}, uk{lebar, 0};
    if (bedaV(r->anchoredPosition(), pos)) r->setAnchoredPosition(pos);
    if (bedaV(r->sizeDelta(), uk)) r->setSizeDelta(uk);
}

void ZupLemariChar::aturPenghalang() {
    RectTransform* layar = layarTubuh ? RectTransform::find(*layarTubuh) : nullptr;
    if (!layar) return;
    // Each band is created on first need and then kept; later calls only move or hide it.
    if (!_halangKiri) _halangKiri = buatHalang("HalangKiri");
    if (!_halangKanan) _halangKanan = buatHalang("HalangKanan");
    const Rect kotak = layar->rect();
    const float tengah = kotak.x + kotak.width / 2;
    // Each inner edge starts on its own side of the screen, so a side without panels has a band of
    // zero width.
    float ujungKiri = kotak.x, ujungKanan = kotak.x + kotak.width;
    bool adaKiri = false, adaKanan = false;
    for (GameObject* g : {kolomKat.get(), panelKiri.get(), kananWarna.get(), kananPostur.get(),
                          btnMenuTubuh ? &btnMenuTubuh->gameObject() : nullptr}) {
        // Tests the whole parent chain, so a panel hidden through a parent widens no band.
        RectTransform* r = g && g->activeInHierarchy() ? RectTransform::find(*g) : nullptr;
        if (!r) continue;
        // Corner 0 is bottom left and corner 2 top right. Bringing them into the screen's local
        // space makes them comparable with its rectangle under any canvas scale.
        const auto c = r->worldCorners();
        const float a = layar->transform().inverseTransformPoint(c[0]).x;
        const float b = layar->transform().inverseTransformPoint(c[2]).x;
        // The panel's centre decides its side. On the left the furthest right edge wins: a column
        // ending at -700 and a block ending at -250 give a band up to -250. The right side mirrors
        // this with the smallest left edge, and an exactly centred panel counts as right.
        if ((a + b) / 2 < tengah) {
            ujungKiri = adaKiri ? std::max(ujungKiri, b) : b;
            adaKiri = true;
        } else {
            ujungKanan = adaKanan ? std::min(ujungKanan, a) : a;
            adaKanan = true;
        }
    }
    pasangHalang(_halangKiri.get(), adaKiri, kotak.x, ujungKiri, tengah);
    pasangHalang(_halangKanan.get(), adaKanan, ujungKanan, kotak.x + kotak.width, tengah);
}

// --- Item list and colour block -------------------------------------------------------------

void ZupLemariChar::segarkanPanelBarang() {
    // A tool tab is not lit even if its type equals the open one, so it cannot pass for the
    // category.
    for (TabKat& t : _tabKat)
        if (t.b && t.b->gameObject().activeSelf())
            tandaiTombol(t.b.get(), nullptr, _adaTipe && !t.alat && static_cast<int>(t.tipe) == _tipe);
    const float kini = Time::unscaledTime();
    // The icons involve catalogue lookups, so they are renewed at most once a second. Unscaled
    // time keeps this going while the game's time scale is zero.
    if (kini >= _cekIkonTab) {
        _cekIkonTab = kini + 1;
        segarkanIkonTab();
    }
    segarkanDaftarBarang();
    cerminKe(btnAksiKiri.get(), _txtAksiKiri.get(), _cerminKiri);
    segarkanWarnaBarang();
}

void ZupLemariChar::segarkanDaftarBarang() {
    GarageUIManager* ui = garasi();
    Transform* isi = ui ? ui->listContainer.get() : nullptr;
    if (!isi) return;
    // Collects the garage's visible cards that hold an item, in their order there. Rows are bound
    // again only when this list changed; the look of each row is copied on every call.
    _bufSumber.clear();
    for (size_t i = 0; i < isi->childCount(); ++i) {
        GameObject& c = isi->getChild(i)->gameObject();
        if (!c.activeSelf()) continue;
        if (ModItemUI* m = c.getComponent<ModItemUI>(); m && m->myData) _bufSumber.push_back(m);
    }
    bool sama = _bufSumber.size() == _sumber.size();
    // The item is compared as well as the card, because one card object can be given another item.
    for (size_t i = 0; sama && i < _bufSumber.size(); ++i)
        sama = _sumber[i].get() == _bufSumber[i] && _sumberData[i] == _bufSumber[i]->myData;
    if (!sama) {
        _sumber.clear();
        _sumberData.clear();
        size_t n = 0;
        for (ModItemUI* m : _bufSumber) {
            // Without a template or a container nothing is recorded in _sumber, so the lists still
            // differ and the next call tries again.
            if (!templateBaris || !kiriIsi) break;
            Baris& b = ambilBaris(n++);
            _sumber.emplace_back(m);
            _sumberData.push_back(m->myData);
            b.data = m->myData;
            // A row carries its card's name, so a script finds the item it shows.
            if (b.b && b.b->gameObject().name() != m->gameObject().name()) b.b->gameObject().setName(m->gameObject().name());
            // The handle is tested at the moment of the tap, so a row that outlived its card
            // passes nothing on.
            Ref<ModItemUI> kartu = m;
            ganti(b.b.get(), [this, kartu] {
                if (ModItemUI* k = kartu.get()) {
                    Button* tombol = k->gameObject().getComponentInChildren<Button>(true);
                    // The tap goes through the card's own button so that whatever listens there
                    // runs as if the card itself had been tapped; a card without a button is
                    // called directly.
                    if (tombol)
                        tombol->onClick().invoke();
                    else
                        k->OnClickButton();
                }
                _cerminKiri.ada = false;
                _cekCepat = 0;
            });
            aktifkan(b.b.get(), true);
        }
        pulihkanBaris(n);
    }
    const ModPartData* dipilih = ui->BarangDipilih();
    // The rows in use are counted apart from the sources, so the smaller number bounds both
    // indexes.
    const size_t n = std::min(_sumber.size(), _nBaris);
    for (size_t i = 0; i < n; ++i) {
        ModItemUI* k = _sumber[i].get();
        if (!k) continue;
        Baris& b = _baris[i];
        Image* ik = k->iconImage.get();
        // A switched-off icon counts as none, since its sprite may belong to an earlier item.
        std::shared_ptr<Sprite> s = ik && ik->gameObject().activeSelf() ? ik->sprite() : nullptr;
        if (Image* bul = b.bulat.get()) {
            if (bul->sprite() != s) bul->setSprite(s);
            if (bul->type() != ImageType::Simple) bul->setType(ImageType::Simple);
            if (!bul->preserveAspect()) bul->setPreserveAspect(true);
            warnai(bul, {1, 1, 1, 1});
            aktifkan(bul, s != nullptr);
        }
        // With an icon the texts start at 102 to clear it; without one they move left to 22.
        teksKiri(b, s ? 102 : 22);
        if (Text* nama = k->nameText.get()) tulis(b.nama.get(), nama->text());
        aktifkan(b.harga.get(), false);
        // Compares catalogue pointers, not ids; with nothing selected in the garage no row is
        // marked.
        const bool tanda = dipilih && dipilih == b.data;
        warnai(b.bg.get(), tanda ? bgPilih() : bgNormal());
        warnai(b.garis.get(), tanda ? garisPilih() : garisNormal());
        warnai(b.nama.get(), tanda ? teksPilih() : teksNormal());
        if (Text* harga = k->priceText.get()) {
            tulis(b.status.get(), harga->text());
            warnai(b.status.get(), harga->color());
        } else if (b.status && !b.status->text().empty()) {
            // A reused row may still show the status of its former item, so it is emptied when the
            // card has no price text.
            b.status->setText({});
        }
    }
}

ZupLemariChar::Bulat& ZupLemariChar::ambilPalet(size_t i) {
    // Dots are pooled like the tabs, and here too the caller must have checked the template and
    // the container.
    while (_bulatPalet.size() <= i) {
        GameObject* go = instantiate(*templatePalet, paletIsi.get());
        go->setName("Bulat" + std::to_string(_bulatPalet.size()));
        Bulat d;
        d.b = go->getComponent<Button>();
        d.isi = gambarDi(go->transform(), "Bulat");
        d.cincin = gambarDi(go->transform(), "Cincin");
        _bulatPalet.push_back(std::move(d));
    }
    return _bulatPalet[i];
}

void ZupLemariChar::bangunPalet(MotorPartType w) {
    size_t n = 0;
    if (db() && templatePalet && paletIsi)
        for (const ModPartData* item : db()->GetPartsByCategory(w)) {
            // The limit counts dots already placed, not items looked at, so skipped items do not
            // use up any of the eight places.
            if (n >= 8) break;
            // Only items that are not empty, carry no price and pass the body check become dots;
            // the others remain reachable through other means than the palette.
            if (BarangKosong(item) || barangHarga(item) || !LolosBadan(item, w)) continue;
            Bulat& d = ambilPalet(n++);
            d.data = item;
            d.tipe = w;
            warnai(d.isi.get(), penuh(item->warna));
            // The garage is looked up at the tap rather than captured, so the dot does not hold on
            // to an instance that may be gone by then.
            ganti(d.b.get(), [this, w, item] {
                if (GarageUIManager* ui = garasi()) ui->OnItemClickedLangsung(w, item);
                _cerminKiri.ada = false;
                _cekCepat = 0;
            });
            aktifkan(d.b.get(), true);
        }
    _nPalet = n;
    for (size_t i = n; i < _bulatPalet.size(); ++i) {
        aktifkan(_bulatPalet[i].b.get(), false);
        // The item pointer is dropped with the dot, so a hidden slot does not keep pointing at an
        // item of the previous colour.
        _bulatPalet[i].data = nullptr;
    }
    aktifkan(blokPalet.get(), n > 0);
}

void ZupLemariChar::segarkanWarnaBarang() {
    if (_jenisWarna.empty()) {
        aktifkan(kananWarna.get(), false);
        return;
    }
    aktifkan(kananWarna.get(), true);
    // The index may come from a longer list, so one out of range falls back to the first kind.
    if (_iJenis < 0 || _iJenis >= static_cast<int>(_jenisWarna.size())) _iJenis = 0;
    const MotorPartType w = _jenisWarna[static_cast<size_t>(_iJenis)];
    const size_t nJenis = _jenisWarna.size();
    // A single kind leaves nothing to switch between, so the row appears from two on.
    aktifkan(barisJenis.get(), nJenis >= 2);
    for (size_t k = 0; k < tombolJenis.size(); ++k) {
        aktifkan(tombolJenis[k].get(), k < nJenis);
        if (k < nJenis) warnaTab(tombolJenis[k].get(), static_cast<int>(k) == _iJenis);
    }
    GarageUIManager* ui = garasi();
    WarnaPanelUI* m = WarnaPanelUI::Terbuka();
    // The colour editor is opened only when none is open or the open one edits another colour,
    // which keeps this repeated call from reopening it each time. It also waits until the type in
    // the garage belongs to this group and an avatar exists.
    if ((!m || m->Tipe() != w) && _adaTipe && GrupUntuk(static_cast<MotorPartType>(_tipe)) == _grup && ui && ui->activeAvatar) {
        WarnaPanelUI::Buka(ui, riderDi(ui), w);
        // Asked for again because opening may have yielded no editor; the code below copes with
        // null.
        m = WarnaPanelUI::Terbuka();
    }
    if (m) UmpetMesin(&m->transform());
    // Names and palette are built only when the colour changes; the resets elsewhere set _wAktif
    // to -1 to force it.
    if (static_cast<int>(w) != _wAktif) {
        _wAktif = static_cast<int>(w);
        // The kinds and the palette are named after the menu's categories of their colours.
        auto labelJenis = [this](MotorPartType t) {
            auto it = _indeksKat.find(t);
            // A colour without a menu category is shown under its type name instead.
            return it != _indeksKat.end() ? Tr(_kat[static_cast<size_t>(it->second)].label) : std::string(NamaTipe(t));
        };
        for (size_t k = 0; k < tombolJenis.size() && k < nJenis; ++k) tulis(teksSatu(tombolJenis[k].get()), labelJenis(_jenisWarna[k]));
        tulis(txtPalet.get(), labelJenis(w));
        bangunPalet(w);
    }
    sinkronKananWarna(m);
    // The ring follows the tapped colour while the garage shows it, else the worn one.
    const ModPartData* dipilih = ui ? ui->BarangDipilih() : nullptr;
    const std::string& pakai = pakaiDari(w);
    for (size_t i = 0; i < _nPalet && i < _bulatPalet.size(); ++i) {
        Bulat& d = _bulatPalet[i];
        if (!d.cincin) continue;
        // The tapped item is matched by pointer, the worn one by id, because only its id is kept.
        aktifkan(d.cincin.get(), d.data && (dipilih ? dipilih == d.data : d.data->id == pakai));
    }
}

void ZupLemariChar::sinkronKananWarna(WarnaPanelUI* m) {
    // The slider tracks are fetched once per editor, not on each call. A null editor is remembered
    // as well, so the next one to open gets its tracks set.
    if (m != _mesinWarna.get()) {
        _mesinWarna = m;
        if (m)
            for (size_t i = 0; i < geserWarna.size(); ++i)
                if (Slider* s = geserWarna[i].get())
                    if (Image* img = gambarDi(s->transform(), "Background")) {
                        img->setSprite(m->Jalur(static_cast<int>(i)));
                        img->setType(ImageType::Simple);
                        warnai(img, {1, 1, 1, 1});
                    }
    }
    if (!m) return;
    // The order must match geserWarna: hue, saturation, value. The loop indexes this array by the
    // slider count, so a fourth slider would need a fourth entry.
    const float nilai[] = {m->H(), m->S(), m->V()};
    // Set without notifying, or the slider's listeners would take the editor's own value for a
    // drag by the player.
    for (size_t i = 0; i < geserWarna.size(); ++i)
        if (Slider* s = geserWarna[i].get(); s && s->value() != nilai[i]) s->setValueWithoutNotify(nilai[i]);
    warnai(contohWarna.get(), m->WarnaSekarang());
    for (size_t k = 0; k < tombolBahan.size(); ++k) warnaTab(tombolBahan[k].get(), static_cast<int>(k) == m->Bahan());
    // The label is built again only when the editor or the store moved.
    Ingat& c = _ingatLabel;
    const std::uint64_t hitung = PreferenceStore::shared().changeCount();
    // These fields together form the cache key. If the label comes to depend on something else,
    // that has to be added both here and in the copy below, or the old text stays on screen.
    if (c.mesin != m || c.hitung != hitung || c.h != m->H() || c.s != m->S() || c.v != m->V() || c.bahan != m->Bahan() ||
        c.tipe != static_cast<int>(m->Tipe())) {
        c.mesin = m;
        c.hitung = hitung;
        c.h = m->H();
        c.s = m->S();
        c.v = m->V();
        c.bahan = m->Bahan();
        c.tipe = static_cast<int>(m->Tipe());
        c.nilai = TanpaWarna(m->LabelSimpan());
    }
    tulis(_txtSimpanWarna.get(), c.nilai);
}

// --- Expression-icon switch -----------------------------------------------------------------

void ZupLemariChar::pasangTombolIkonEkspresi() {
    // The switch belongs to the face group of the body screen and needs both features on; in other
    // cases it is hidden.
    const bool boleh = _layar == Layar::Tubuh && _grup == Grup::Wajah && IkonEkspresi::FITUR_AKTIF && EkspresiWajah::FITUR_AKTIF;
    if (!boleh) {
        aktifkan(_btnIkonEks.get(), false);
        return;
    }
    // Cloned once from the tab template but kept outside _tabKat, so the pool neither rebinds nor
    // hides it. That is why the Body branch of siapkanPanel hides it by itself.
    if (!_btnIkonEks && templateTab && tabGrid) {
        GameObject* go = instantiate(*templateTab, tabGrid.get());
        go->setName("TabIkonEkspresi");
        _btnIkonEks = go->getComponent<Button>();
        _ikIkonEks = gambarDi(go->transform(), "Ikon");
        _txtIkonEks = teksSatu(_btnIkonEks.get());
        ganti(_btnIkonEks.get(), [this] {
            IkonEkspresi::SetTampil(!IkonEkspresi::Tampil());
            // Refreshed at once so that the label and the icon follow the new setting without
            // waiting for another build.
            segarkanTombolIkonEkspresi();
        });
    }
    if (!_btnIkonEks) return;
    aktifkan(_btnIkonEks.get(), true);
    _btnIkonEks->transform().setAsLastSibling();
    segarkanTombolIkonEkspresi();
}

void ZupLemariChar::segarkanTombolIkonEkspresi() {
    if (!_btnIkonEks) return;
    const bool on = IkonEkspresi::Tampil();
    tulis(_txtIkonEks.get(), on ? Tr("Ikon: Nyala") : Tr("Ikon: Mati"));
    pasangIkon(_ikIkonEks.get(), IkonEkspresi::GambarUi(IkonEkspresi::Jenis::Mikir, 3), {1, 1, 1, on ? 1.f : 0.35f});
    // This is a toggle and not a category, so it is always drawn as unselected. The accent on its
    // text has to come after this call, which sets the text colour too.
    tandaiTombol(_btnIkonEks.get(), gambarDi(_btnIkonEks->transform(), "Garis"), false);
    if (on) warnai(_txtIkonEks.get(), garisPilih());
}

// --- Livery card ----------------------------------------------------------------------------

void ZupLemariChar::taruhPopupLivery(LiveryPakaianUI* lama) {
    GameObject* panel = lama ? lama->panel.get() : nullptr;
    if (!panel || !panel->activeSelf() || !panelKiri) return;
    // The nearest panel manager among the parents is preferred; the search through the scene is
    // the fallback.
    ZupPanelBaru* baru = getComponentInParent<ZupPanelBaru>(true);
    if (!baru) baru = findObjectOfType<ZupPanelBaru>(true);
    if (!baru) return;
    Transform* kartu = nullptr;
    for (const ZupPanelBaru::Pasangan& p : baru->daftar) {
        const GameObject* l = p.lama.get();
        // A pair may name either the livery panel or the object that holds its component, so both
        // are accepted.
        if ((l == panel || l == &lama->gameObject()) && p.baru) {
            kartu = p.baru->transform().find("Kartu");
            break;
        }
    }
    RectTransform* krt = kartu ? RectTransform::find(kartu->gameObject()) : nullptr;
    RectTransform* induk = krt ? krt->parentRect() : nullptr;
    RectTransform* kiri = RectTransform::find(*panelKiri);
    if (!induk || !kiri) return;
    const auto ck = kiri->worldCorners();
    const auto ci = induk->worldCorners();
    // Corners and positions are in world units, so the gap of 16 is scaled to match: at a scale of
    // 0.5 it becomes 8.
    const float jarak = 16 * kiri->transform().lossyScale().x;
    // Both anchors meet in one point, so the card keeps its own size instead of stretching with
    // its parent.
    krt->setAnchorMin({0.5f, 0.5f});
    krt->setAnchorMax({0.5f, 0.5f});
    // Beside the list, bottoms aligned, on the side facing the middle of the screen.
    if ((ck[0].x + ck[3].x) / 2 >= (ci[0].x + ci[3].x) / 2) {
        // The pivot goes to the card's bottom right corner before the position is set, because the
        // position places the pivot. The card then ends one gap left of the list; the other branch
        // mirrors this from the list's bottom right corner.
        krt->setPivot({1, 0});
        krt->transform().setPosition(ck[0] - Vector3{jarak, 0, 0});
    } else {
        krt->setPivot({0, 0});
        krt->transform().setPosition(ck[3] + Vector3{jarak, 0, 0});
    }
}

// --- State read by tests --------------------------------------------------------------------

std::vector<const ZupLemariChar::TabKat*> ZupLemariChar::TabTampil() const {
    // Sorted by place in the grid, since the pool's order need not be the order on screen. The
    // expression switch is not among them; TombolIkonEkspresi returns it.
    std::vector<const TabKat*> out;
    for (const TabKat& t : _tabKat)
        if (t.b && t.b->gameObject().activeSelf()) out.push_back(&t);
    std::sort(out.begin(), out.end(),
              [](const TabKat* a, const TabKat* b) { return a->b->transform().getSiblingIndex() < b->b->transform().getSiblingIndex(); });
    return out;
}

Button* ZupLemariChar::TombolIkonEkspresi() const { return _btnIkonEks.get(); }

// Null until aturPenghalang has made the bands; a band that exists may still be switched off.
Image* ZupLemariChar::Halang(bool kiri) const { return (kiri ? _halangKiri : _halangKanan).get(); }

std::vector<const ZupLemariChar::Bulat*> ZupLemariChar::PaletTampil() const {
    // The dots in use are the first _nPalet of the pool. The pointers lead into the pool itself,
    // so they are meant to be read at once and not kept across a rebuild.
    std::vector<const Bulat*> out;
    for (size_t i = 0; i < _nPalet && i < _bulatPalet.size(); ++i) out.push_back(&_bulatPalet[i]);
    return out;
}

}  // namespace zup::game
