// The paint shop's panel body: zone groups as tabs, the group-painting button,
// the older layout's reset button, and one colour card per zone.
#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/PaintGroupConfig.h"
#include "game/paint/PaintablePart.h"
#include "game/paint/ZupWarnaPart.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace zup::game {
namespace {

// Fills the paint shop's body: it sorts the bike's zones, splits them into group tabs and spawns a
// card for each zone of the chosen group. GeneratePaintButtons is the entry point and runs
// SusunGrup, BangunBarTab and PilihGrup in that order, falling back to one ungrouped list when
// there are no groups or no bar. PilihGrup and the card clicks change the selection, and the
// Update methods then redraw tabs, buttons and dots from it. The shared state is _grupTampil with
// _grupAktif as an index into it, plus _modeSeGrup, _adaTipeTerpilih and pendingChanges. The
// looping tweens point at objects of the bar, so they are stopped before those objects are
// rebuilt.
std::string tampilNama(PaintType t) {
    std::string s(NamaPaintType(t));
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Compares names without regard to case, and a name that is the start of another comes first:
// "BODY" sorts before "Body Kiri". Names that differ in case alone are equal both ways, which
// keeps this a valid order for a sort. The cast matters because toupper is undefined for negative
// char values.
bool kurangDari(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::toupper(static_cast<unsigned char>(a[i])), y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

RectTransform* anak(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->gameObject().setLayer(induk.gameObject().layer());
    return rt;
}

void isi(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
}

Image* gambarDi(GameObject& go, const std::shared_ptr<Sprite>& sp, const Color& c, bool sentuh) {
    auto* img = go.addComponent<Image>();
    img->setSprite(sp);
    img->setType(sp && sp->hasBorder() ? ImageType::Sliced : ImageType::Simple);
    img->setColor(c);
    img->setRaycastTarget(sentuh);
    return img;
}

// Rich text is on because the tab labels put an alpha tag before the zone count. The label takes
// no touches, so they go to the button behind it.
Text* labelDi(Transform& induk, const std::string& nama, const std::shared_ptr<Font>& font, float ukuran, const Color& c) {
    RectTransform* rt = anak(induk, nama);
    auto* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::UpperCase);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(false);
    t->setRichText(true);
    t->setRaycastTarget(false);
    t->setColor(c);
    return t;
}

Color denganAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

RectTransform* GaragePaintManager::BarTab() const { return _barTab.get(); }
Button* GaragePaintManager::TombolSeGrup() const { return _btnSeGrup.get(); }
// Both the popup and its content holder must exist; with one of them missing the slot cards go
// above the tab bar instead.
bool GaragePaintManager::PakaiPopupSlot() const { return popupSlot && isiPopupSlot; }
// Either a reset button on the card or a usable slot popup is enough to count as the newer layout.
bool GaragePaintManager::TataBaru() const { return tombolResetKartu || PakaiPopupSlot(); }

// ---- Zones and groups ----

std::vector<PaintType> GaragePaintManager::zonaDiMotor() const {
    std::vector<PaintType> zona;
    MotorModManager* m = motor();
    if (!m) return zona;
    for (PaintablePart* p : PartDi(m))
        if (std::find(zona.begin(), zona.end(), p->partType) == zona.end()) zona.push_back(p->partType);
    // Sorted by display name, so an underscore compares as a space. SusunGrup relies on this order
    // for zones that have the same rank in their group.
    std::stable_sort(zona.begin(), zona.end(),
                     [](PaintType a, PaintType b) { return kurangDari(tampilNama(a), tampilNama(b)); });
    return zona;
}

// Looks for the table once. A failed search is remembered too, so later calls return null without
// searching or logging the warning again. A table that is already set is used as it is.
std::shared_ptr<PaintGroupConfig> GaragePaintManager::AmbilGrupCat() {
    if (grupCat) return grupCat;
    if (_grupSudahDicari) return nullptr;
    _grupSudahDicari = true;
    grupCat = PaintGroupConfig::Muat();
    if (!grupCat) Log::warning(TEKS_TANPA_GRUP);
    return grupCat;
}

// Sorts the zones into the groups of the table. With two groups and zones found in group 0, group
// 1 and none, the tabs are the optional one with everything, the two groups, then the leftovers.
// The result stays empty without a table or zones, which GeneratePaintButtons takes as the sign to
// show a plain list.
void GaragePaintManager::SusunGrup(PaintGroupConfig* tabel, const std::vector<PaintType>& zona) {
    _grupTampil.clear();
    if (!tabel || zona.empty()) return;
    if (tabel->tampilkanTabSemua) {
        GrupTampil semua;
        semua.nama = tabel->namaSemua;
        semua.tipe = zona;
        _grupTampil.push_back(std::move(semua));
    }
    const int jumlah = static_cast<int>(tabel->grup.size());
    std::vector<std::vector<PaintType>> ember(static_cast<size_t>(jumlah));
    std::vector<PaintType> lain;
    for (PaintType t : zona) {
        const int g = tabel->CariGrup(t);
        // An index outside the table counts as no group, so the zone still gets a card under the
        // leftovers and the bucket access stays in range.
        if (g < 0 || g >= jumlah) lain.push_back(t);
        else ember[static_cast<size_t>(g)].push_back(t);
    }
    for (int g = 0; g < jumlah; ++g) {
        auto& isiGrup = ember[static_cast<size_t>(g)];
        // A group with no zone on this bike gets no tab, so a position in _grupTampil is not the
        // group's index in the table.
        if (isiGrup.empty()) continue;
        // Stable, so zones of equal rank keep the name order they arrived in.
        std::stable_sort(isiGrup.begin(), isiGrup.end(),
                         [tabel](PaintType a, PaintType b) { return tabel->UrutanDiGrup(a) < tabel->UrutanDiGrup(b); });
        GrupTampil gt;
        const auto& asal = tabel->grup[static_cast<size_t>(g)];
        // A missing or unnamed group is called by its place in the table, counted from one: index
        // 0 becomes "Grup 1".
        gt.nama = asal && !asal->nama.empty() ? asal->nama : "Grup " + std::to_string(g + 1);
        gt.tipe = std::move(isiGrup);
        _grupTampil.push_back(std::move(gt));
    }
    if (!lain.empty()) {
        GrupTampil gt;
        gt.nama = tabel->namaLainnya;
        gt.tipe = std::move(lain);
        _grupTampil.push_back(std::move(gt));
    }
}

// Rebuilds the whole body for the current bike. The old cards go first, even when there is no
// bike, so none of a previous bike's remain. Saved colours are loaded only while nothing waits for
// payment.
void GaragePaintManager::GeneratePaintButtons() {
    HapusKartu();
    MotorModManager* m = motor();
    if (!m) return;
    if (pendingChanges.empty()) LoadSavedColors(m);
    const std::vector<PaintType> zona = zonaDiMotor();
    std::shared_ptr<PaintGroupConfig> tabel = AmbilGrupCat();
    SusunGrup(tabel.get(), zona);

    // Without groups the bar is hidden and the zones go into one list, with no group active.
    if (_grupTampil.empty()) {
        if (RectTransform* bar = _barTab.get()) bar->gameObject().setActive(false);
        _grupAktif = -1;
        SpawnKartu(zona);
        UpdateTombolSeGrup();
        return;
    }
    if (!BangunBarTab(tabel.get())) {
        _grupAktif = -1;
        SpawnKartu(zona);
        return;
    }
    RefreshSlotUI();
    // Marks no group as current, so PilihGrup treats the choice below as a change and spawns its
    // cards.
    _grupAktif = -1;
    int pilih = 0;
    // The last group is found again by name, since its index can differ between bikes. If this
    // bike lacks it, the first tab is taken.
    for (size_t i = 0; i < _grupTampil.size(); ++i)
        if (_grupTampil[i].nama == _namaGrupTerakhir) {
            pilih = static_cast<int>(i);
            break;
        }
    // Passing false leaves the picker and the highlighted parts alone; those are for a tap on a
    // tab.
    PilihGrup(pilih, false);
}

// The pointer goes into _grupTampil and is valid until SusunGrup rebuilds that list. Null means no
// group is active.
const GaragePaintManager::GrupTampil* GaragePaintManager::GrupAktif() const {
    if (_grupAktif < 0 || _grupAktif >= static_cast<int>(_grupTampil.size())) return nullptr;
    return &_grupTampil[static_cast<size_t>(_grupAktif)];
}

// ---- The newer layout's scene pieces ----

void GaragePaintManager::SambungTataBaru() {
    // Finds the newer layout's pieces by name around the picker, once. Without a picker it returns
    // before setting the flag, so a later call can try again. After that, a picker without a
    // "Palet" child ends the search for good.
    if (_sudahSambung) return;
    ColorPicker* picker = fcp.get();
    if (!picker) return;
    _sudahSambung = true;
    Transform& P = picker->transform();
    Transform* Q = P.parent();
    if (!Q || !P.find("Palet")) return;
    auto tombolDi = [](Transform* t) { return t ? t->gameObject().getComponent<Button>() : nullptr; };
    // Fields that are already set are kept here and in the checks below; the lookup fills the
    // empty ones. The popup has to be resolved before its content, because the content is searched
    // for inside it.
    if (!tombolResetKartu) tombolResetKartu = tombolDi(P.find("BtnReset"));
    if (!popupSlot)
        if (Transform* t = Q->find("PopupSlotWarna")) popupSlot = &t->gameObject();
    if (!isiPopupSlot)
        if (GameObject* p = popupSlot.get())
            if (Transform* t = p->transform().find("Kotak/IsiSlot")) isiPopupSlot = RectTransform::find(t->gameObject());
    if (!tombolWarnaSimpan) tombolWarnaSimpan = tombolDi(Q->find("Bar/BtnWarnaSimpan"));
    if (!tempatTabGrup)
        if (Transform* t = Q->find("Bagian/TempatTabGrup")) tempatTabGrup = RectTransform::find(t->gameObject());
}

void GaragePaintManager::PasangTombolKartu() {
    // Visibility follows slotWarnaAktif on each call, while the listener below is added once;
    // adding it again would run the reset several times for one click.
    if (Button* b = tombolWarnaSimpan.get()) b->gameObject().setActive(slotWarnaAktif);
    if (_tombolKartuTerpasang) return;
    _tombolKartuTerpasang = true;
    Ref<GaragePaintManager> self = this;
    if (Button* b = tombolResetKartu.get()) b->onClick().addListener([self] {
        if (self) self->ResetWarnaKeBawaan();
    });
}

// ---- The tab bar ----

RectTransform* GaragePaintManager::BuatWadahTab() {
    // Makes the scrolling bar once and reuses it afterwards; BangunBarTab replaces its contents.
    // Null comes back when there is no card container or no row to place the bar against, and the
    // caller then shows plain cards.
    if (RectTransform* bar = _barTab.get()) return bar;
    Transform* wadah = buttonContainer.get();
    if (!wadah) return nullptr;
    RectTransform* bar = nullptr;
    // A place prepared in the scene is simply filled. Otherwise the bar is positioned against the
    // row of cards.
    if (RectTransform* tempat = tempatTabGrup.get()) {
        bar = anak(tempat->transform(), "GrupCat (runtime)");
        isi(*bar);
    } else {
        ScrollRect* sr = wadah->gameObject().getComponentInParent<ScrollRect>();
        // The row is the scroll area around the cards, or else the container's parent, or the
        // container itself.
        RectTransform* deret = sr ? RectTransform::find(sr->gameObject()) : RectTransform::find(wadah->parent() ? wadah->parent()->gameObject() : wadah->gameObject());
        Transform* indukDeret = deret ? deret->transform().parent() : nullptr;
        if (!deret || !indukDeret) return nullptr;
        bar = anak(*indukDeret, "GrupCat (runtime)");
        bar->gameObject().setLayer(deret->gameObject().layer());
        // Both vertical anchors sit on the row's top edge, so the bar follows that edge. With a
        // top offset of -40, a gap of 10 and a height of 60, the bar runs from -30 to 30.
        bar->setAnchorMin({deret->anchorMin().x, deret->anchorMax().y});
        bar->setAnchorMax({deret->anchorMax().x, deret->anchorMax().y});
        bar->setPivot({0.5f, 0});
        const bool inset = indukDeret->gameObject().getComponent<ZupWarnaPart>() != nullptr;
        const float kiri = deret->offsetMin().x + (inset ? tabJarakKiri : 0);
        const float bawah = deret->offsetMax().y + tabJarakDariDeret;
        bar->setOffsetMin({kiri, bawah});
        bar->setOffsetMax({deret->offsetMax().x, bawah + tabTinggi});
    }
    RectTransform* vp = anak(bar->transform(), "Viewport");
    isi(*vp);
    vp->gameObject().addComponent<RectMask2D>();
    RectTransform* konten = anak(vp->transform(), "Isi");
    // Anchored to the left edge with no width of its own: the fitter below sets the width from the
    // tabs, and the content can grow beyond the viewport and scroll.
    konten->setAnchors({0, 0}, {0, 1});
    konten->setPivot({0, 0.5f});
    konten->setOffsetMin({0, 0});
    konten->setOffsetMax({0, 0});
    auto* hl = konten->gameObject().addComponent<HorizontalLayoutGroup>();
    hl->setSpacing(10);
    hl->setChildAlignment(TextAnchor::MiddleLeft);
    hl->setPadding(RectOffset{4, 12, 8, 0});
    hl->setChildControlWidth(true);
    hl->setChildControlHeight(true);
    hl->setChildForceExpandHeight(true);
    hl->setChildForceExpandWidth(false);
    konten->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // A nested canvas needs its own raycaster for its buttons to receive touches, so the two
    // belong together. Sorting is not overridden, which leaves the bar in its parent's draw order.
    auto* kanvas = bar->gameObject().addComponent<Canvas>();
    kanvas->setOverrideSorting(false);
    bar->gameObject().addComponent<GraphicRaycaster>();
    auto* sr = bar->gameObject().addComponent<ScrollRect>();
    sr->setViewport(vp);
    sr->setContent(konten);
    sr->setHorizontal(true);
    sr->setVertical(false);
    sr->setMovementType(ScrollRect::MovementType::Elastic);
    _barTab = bar;
    _viewportTab = vp;
    _isiTab = konten;
    _scrollTab = sr;
    return bar;
}

// Takes the look of new pieces from the card template. Both outputs are reset first, so a missing
// template or component gives null rather than a stale value, and labelDi then leaves the font
// unset.
void GaragePaintManager::GayaKartu(std::shared_ptr<Sprite>& sprite, std::shared_ptr<Font>& font) const {
    sprite.reset();
    font.reset();
    GameObject* t = templatKartu.get();
    if (!t) return;
    if (auto* img = t->getComponent<Image>()) sprite = img->sprite();
    if (Text* tx = t->getComponentInChildren<Text>(true)) font = tx->font();
}

// Prefers the template's "Garis" outline and falls back to the card's own sprite, which may itself
// be null.
std::shared_ptr<Sprite> GaragePaintManager::SpriteGaris() const {
    if (GameObject* t = templatKartu.get())
        if (Transform* g = t->transform().find("Garis"))
            if (auto* img = g->gameObject().getComponent<Image>(); img && img->sprite()) return img->sprite();
    std::shared_ptr<Sprite> sp;
    std::shared_ptr<Font> f;
    GayaKartu(sp, f);
    return sp;
}

namespace {

Image* garisDi(Transform& induk, const std::string& nama, const std::shared_ptr<Sprite>& sp, const Color& c) {
    RectTransform* rt = anak(induk, nama);
    isi(*rt);
    // A tab lays out its children in a row. Left out of that layout, the outline can cover the
    // whole tab instead of taking a place beside the label.
    rt->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
    return gambarDi(rt->gameObject(), sp, c, false);
}

// Sets the multiplier so that the corner is half the height: a border of 33 on the 44 high track
// gives 33 / 22 = 1.5. Without a usable border the image keeps its type.
void bulat(Image* img, float h) {
    if (!img || !img->sprite()) return;
    const float kiri = img->sprite()->border().x;
    if (kiri <= 0 || h <= 0) return;
    img->setType(ImageType::Sliced);
    img->setPixelsPerUnitMultiplier(kiri / (h * 0.5f));
}

}  // namespace

// The width comes from the label plus 26 units of padding on both sides, but is at least 110.
// Callers look up the child by the name "Label", so the name must stay.
RectTransform* GaragePaintManager::BuatTombolTab(const std::string& nama, Transform& induk, const std::shared_ptr<Sprite>& sp,
                                                  const std::shared_ptr<Font>& font) {
    RectTransform* rt = anak(induk, nama);
    GameObject& go = rt->gameObject();
    Image* img = gambarDi(go, sp, warnaTab, true);
    auto* btn = go.addComponent<Button>();
    btn->setTargetGraphic(img);
    auto* hl = go.addComponent<HorizontalLayoutGroup>();
    hl->setPadding(RectOffset{26, 26, 0, 0});
    hl->setChildAlignment(TextAnchor::MiddleCenter);
    hl->setChildControlWidth(true);
    hl->setChildControlHeight(true);
    hl->setChildForceExpandWidth(false);
    hl->setChildForceExpandHeight(true);
    go.addComponent<LayoutElement>()->setMinWidth(110);
    labelDi(rt->transform(), "Label", font, tabUkuranHuruf, warnaTeksTab);
    return rt;
}

// Makes a tab-like button of fixed width at the right end of the bar, outside the scrolling
// content. Without a bar there is nothing to attach it to, and it returns null.
Button* GaragePaintManager::BuatTombolKanan(const std::string& nama, const std::shared_ptr<Sprite>& sp,
                                            const std::shared_ptr<Font>& font, float lebar) {
    RectTransform* bar = _barTab.get();
    if (!bar) return nullptr;
    RectTransform* rt = BuatTombolTab(nama, bar->transform(), sp, font);
    // The layout group would place the label itself; it is removed at once so that the anchors and
    // offsets set below hold.
    if (auto* hl = rt->gameObject().getComponent<HorizontalLayoutGroup>()) destroyImmediate(hl);
    rt->setAnchors({1, 0}, {1, 1});
    rt->setPivot({1, 0.5f});
    rt->setAnchoredPosition({0, 0});
    rt->setSizeDelta({lebar, 0});
    if (Transform* l = rt->transform().find("Label")) {
        RectTransform* lr = RectTransform::find(l->gameObject());
        isi(*lr);
        lr->setOffsetMin({12, 0});
        lr->setOffsetMax({-12, 0});
        if (auto* t = l->gameObject().getComponent<Text>()) {
            t->setAutoSize(true);
            t->setFontSizeMin(16);
            t->setFontSizeMax(tabUkuranHuruf);
        }
    }
    // Starts hidden; UpdateTombolSeGrup decides when it is shown.
    rt->gameObject().setActive(false);
    return rt->gameObject().getComponent<Button>();
}

// Turns the group button into a switch above the bar. Setting _trekSeGrup also selects this style
// later: UpdateTombolSeGrup checks it to choose between moving the knob and running the stroke
// animation.
void GaragePaintManager::BuatSaklarSeGrup() {
    Button* b = _btnSeGrup.get();
    if (!b) return;
    RectTransform* rt = RectTransform::find(b->gameObject());
    rt->setAnchors({1, 1}, {1, 1});
    rt->setPivot({1, 0});
    rt->setSizeDelta({LebarSeGrup(), 64});
    rt->setAnchoredPosition({16, saklarDiAtasPanel});
    std::shared_ptr<Sprite> sp;
    std::shared_ptr<Font> f;
    GayaKartu(sp, f);
    Image* garis = garisDi(rt->transform(), "Garis", _spGaris, warnaGarisTabGrup);
    garis->transform().setSiblingIndex(0);
    if (Transform* l = rt->transform().find("Label")) {
        RectTransform* lr = RectTransform::find(l->gameObject());
        lr->setOffsetMin({24, 0});
        // The right inset of 120 covers the 84 wide track, its margin of 24 and a gap of 12, so
        // the text cannot run under the track.
        lr->setOffsetMax({-120, 0});
        if (auto* t = l->gameObject().getComponent<Text>()) t->setAlignment(TextAlignment::MidlineLeft);
    }
    RectTransform* trek = anak(rt->transform(), "Trek");
    trek->setAnchors({1, 0.5f}, {1, 0.5f});
    trek->setPivot({1, 0.5f});
    trek->setSizeDelta({84, 44});
    trek->setAnchoredPosition({-24, 0});
    _trekSeGrup = gambarDi(trek->gameObject(), sp, warnaGarisTabGrup, false);
    bulat(_trekSeGrup.get(), 44);
    RectTransform* kenop = anak(trek->transform(), "Kenop");
    kenop->setAnchors({0, 0.5f}, {0, 0.5f});
    kenop->setPivot({0.5f, 0.5f});
    kenop->setSizeDelta({34, 34});
    // The knob's centre is 22 from the end, half the track's height, which leaves 5 units around
    // its 34. UpdateTombolSeGrup mirrors the same 22 for the other end.
    kenop->setAnchoredPosition({22, 0});
    _kenopSeGrup = gambarDi(kenop->gameObject(), sp, warnaTeksTab, false);
    bulat(_kenopSeGrup.get(), 34);
}

// The wave is added before the stroke and the label is moved last, so they draw in that order,
// with the text on top. Because _lblSeGrup is used here, it has to be set beforehand.
void GaragePaintManager::BuatStrokeSeGrup() {
    Button* b = _btnSeGrup.get();
    if (!b) return;
    _gelombangSeGrup = garisDi(b->transform(), "Gelombang", _spGaris, warnaTabAktif);
    _strokeSeGrup = garisDi(b->transform(), "Stroke", _spGaris, warnaTabAktif);
    if (Text* l = _lblSeGrup.get()) l->transform().setAsLastSibling();
}

// Fills the bar for the current _grupTampil and stores references to the new tabs in it, so
// SusunGrup must have run. False means there is no bar and nothing was built.
bool GaragePaintManager::BangunBarTab(PaintGroupConfig* tabel) {
    RectTransform* bar = BuatWadahTab();
    if (!bar) return false;
    bar->gameObject().setActive(true);
    if (RectTransform* konten = _isiTab.get()) {
        // The children are gathered first, because destroying them while walking the list would
        // shift the indices.
        std::vector<GameObject*> lama;
        for (size_t i = 0; i < konten->transform().childCount(); ++i) lama.push_back(&konten->transform().getChild(i)->gameObject());
        for (GameObject* go : lama) destroyImmediate(go);
    }
    std::shared_ptr<Sprite> sp;
    std::shared_ptr<Font> font;
    GayaKartu(sp, font);
    _spGaris = SpriteGaris();
    // The active stroke was a child of one of the destroyed tabs. Its tween is stopped and the Ref
    // emptied, so PasangStrokeTabAktif makes a new one.
    StopAnimTab();
    _strokeTabAktif.reset();

    Ref<GaragePaintManager> self = this;
    for (size_t i = 0; i < _grupTampil.size(); ++i) {
        GrupTampil& g = _grupTampil[i];
        RectTransform* tab = BuatTombolTab("Tab_" + g.nama, _isiTab->transform(), sp, font);
        g.rt = tab;
        g.latar = tab->gameObject().getComponent<Image>();
        if (Transform* l = tab->transform().find("Label")) {
            g.label = l->gameObject().getComponent<Text>();
            // The zone count follows the name in a fainter tone, so a group of four zones reads as
            // its name and then 4.
            g.label->setText(ZupBahasa::T(g.nama) + "  <alpha=#88>" + std::to_string(g.tipe.size()));
        }
        garisDi(tab->transform(), "GarisGrup", _spGaris, warnaGarisTabGrup)->transform().setSiblingIndex(0);
        RectTransform* titik = anak(tab->transform(), "BelumBayar");
        titik->setAnchors({1, 1}, {1, 1});
        titik->setPivot({0.5f, 0.5f});
        titik->setSizeDelta({16, 16});
        titik->setAnchoredPosition({-3, -3});
        // Without this the tab's row layout would move the dot next to the label instead of
        // leaving it on the corner.
        titik->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
        gambarDi(titik->gameObject(), sp, warnaTitikBelumBayar, false);
        titik->gameObject().setActive(false);
        g.titik = &titik->gameObject();
        // The index is copied into the listener. It matches this tab because tabs are made anew
        // from the list, and PilihGrup checks its range.
        const int indeks = static_cast<int>(i);
        tab->gameObject().getComponent<Button>()->onClick().addListener([self, indeks] {
            if (self) self->PilihGrup(indeks, true);
        });
    }

    // The animation goes before the button whose images it drives. The Refs are emptied as well,
    // above all _trekSeGrup, whose presence decides how the button is drawn.
    StopAnimSeGrup();
    if (Button* b = _btnSeGrup.get()) destroyImmediate(&b->gameObject());
    if (Button* b = _btnReset.get()) destroyImmediate(&b->gameObject());
    _btnSeGrup.reset();
    _bgSeGrup.reset();
    _lblSeGrup.reset();
    _trekSeGrup.reset();
    _kenopSeGrup.reset();
    _strokeSeGrup.reset();
    _gelombangSeGrup.reset();
    _btnReset.reset();
    _lblReset.reset();
    if (tabel && tabel->tombolCatSeGrup) {
        if (Button* b = BuatTombolKanan("BtnCatSeGrup", sp, font, LebarSeGrup())) {
            _btnSeGrup = b;
            _bgSeGrup = b->gameObject().getComponent<Image>();
            if (Transform* l = b->transform().find("Label")) _lblSeGrup = l->gameObject().getComponent<Text>();
            b->onClick().addListener([self] {
                if (self) self->ToggleCatSeGrup();
            });
            if (GayaSaklar()) BuatSaklarSeGrup();
            else BuatStrokeSeGrup();
        }
    }
    // Made only if the card has no reset button of its own, so there are not two for the same
    // action.
    if (!tombolResetKartu) {
        if (Button* b = BuatTombolKanan("BtnResetWarna", sp, font, tombolResetLebar)) {
            _btnReset = b;
            if (Transform* l = b->transform().find("Label")) _lblReset = l->gameObject().getComponent<Text>();
            b->onClick().addListener([self] {
                if (self) self->ResetWarnaKeBawaan();
            });
        }
    }
    // The popup's cards are built by BangunSlotPopup, so here they are made just for the place
    // above the bar.
    if (!PakaiPopupSlot()) BangunSlotWarna(sp, font);
    return true;
}

// ---- Choosing a group ----

void GaragePaintManager::PilihGrup(int index, bool fokus) {
    // Shared by tab taps, with fokus true, and by the rebuild, with fokus false. An index outside
    // the list is ignored.
    if (index < 0 || index >= static_cast<int>(_grupTampil.size())) return;
    const bool ganti = index != _grupAktif;
    _grupAktif = index;
    // Kept by name so that GeneratePaintButtons can return to the same group after a rebuild.
    _namaGrupTerakhir = _grupTampil[static_cast<size_t>(index)].nama;
    const bool kosong = !buttonContainer || buttonContainer->childCount() == 0;
    // Tapping the tab that is already open keeps its cards and does not replay their entrance,
    // unless the container is empty.
    if (ganti || kosong) SpawnKartu(_grupTampil[static_cast<size_t>(index)].tipe);
    UpdateTampilanTab();
    // A tap on a tab drops the chosen zone and group mode, closes the picker and highlights all
    // the parts of the group. This comes before the two updates below, which read the changed
    // flags.
    if (fokus) {
        _modeSeGrup = false;
        _adaTipeTerpilih = false;
        lepasListener();
        sembunyikanPicker();
        if (!_nonPaintTersembunyi) HideNonPaintableRenderers();
        const auto& tipe = _grupTampil[static_cast<size_t>(index)].tipe;
        HighlightPartsForTypes(std::set<PaintType>(tipe.begin(), tipe.end()));
    }
    UpdateTombolSeGrup();
    UpdateTitikBelumBayar();
    // Scrolling comes last, so a tab that was partly hidden is brought into view along with its
    // new look.
    if (RectTransform* rt = _grupTampil[static_cast<size_t>(index)].rt.get()) GeserTabKeLayar(*rt);
}

void GaragePaintManager::UpdateTampilanTab() {
    for (size_t i = 0; i < _grupTampil.size(); ++i) {
        const bool aktif = static_cast<int>(i) == _grupAktif;
        GrupTampil& g = _grupTampil[i];
        if (Image* l = g.latar.get()) l->setColor(aktif ? warnaTabGrupAktif : warnaTab);
        if (Text* t = g.label.get()) t->setColor(aktif ? warnaTeksTabGrupAktif : warnaTeksTab);
        if (GameObject* d = g.titik.get())
            if (auto* img = d->getComponent<Image>()) img->setColor(warnaTitikBelumBayar);
    }
    PasangStrokeTabAktif();
}

// One stroke image serves all tabs and moves to the active one. With no active tab the tween is
// just stopped.
void GaragePaintManager::PasangStrokeTabAktif() {
    const GrupTampil* g = GrupAktif();
    if (!g || !g->rt) {
        StopAnimTab();
        return;
    }
    Image* s = _strokeTabAktif.get();
    if (!s) {
        s = garisDi(g->rt->transform(), "StrokeAktif", _spGaris, warnaStrokeTabGrupAktif);
        _strokeTabAktif = s;
    } else {
        s->transform().setParent(&g->rt->transform(), false);
    }
    // Index 1 puts it above the grey outline at index 0 and below the label.
    s->transform().setSiblingIndex(1);
    StopAnimTab();
    // Full opacity is set after stopping, as a killed tween leaves the alpha where it was. If the
    // animation is off or the manager inactive, the stroke stays solid.
    s->setColor(denganAlpha(warnaStrokeTabGrupAktif, 1));
    if (!animasiStrokeTabGrup || !isActiveAndEnabled()) return;
    Ref<Image> ref = s;
    // Fades from 1 to 0.25 in 0.9 seconds and back, so a full pulse takes 1.8, and goes on until
    // StopAnimTab.
    _animTab = TweenEngine::shared().toFloat(
        s, [ref] { return ref ? ref->color().a : 1.0f; },
        [ref](float a) {
            if (ref) ref->setColor(denganAlpha(ref->color(), a));
        },
        0.25f, 0.9f);
    if (_animTab) _animTab->setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo).setTimeMode(TweenTime::Unscaled);
}

// Returns the content's x that brings a tab into view with a margin of 20. With V 500, C 900 and
// cur 0, a tab at 450 and 120 wide ends at 570, beyond 480, so the target is 90 and the result
// -90. A tab already in view keeps cur, apart from the clamp to the scroll range. Content no wider
// than the view gives 0.
float GaragePaintManager::HitungGeserTab(float left, float lebar, float cur, float V, float C) {
    if (V >= C) return 0;
    float target;
    if (left < 20 - cur) target = left - 20;
    else if (left + lebar > V - cur - 20) target = left + lebar - V + 20;
    else target = -cur;
    return -std::clamp(target, 0.0f, C - V);
}

void GaragePaintManager::GeserTabKeLayar(const RectTransform& tab) {
    RectTransform* konten = _isiTab.get();
    RectTransform* vp = _viewportTab.get();
    if (!konten || !vp) return;
    // New tabs have no final sizes until the layout has run, and the widths read below depend on
    // them.
    LayoutRebuilder::forceRebuildLayoutImmediate(*konten);
    const float V = vp->rect().width, C = konten->rect().width;
    // Turns the pivot position into the left edge: x 200, width 120 and pivot 0.5 give 140.
    const float left = tab.anchoredPosition().x - tab.rect().width * tab.pivot().x;
    const Vector2 p = konten->anchoredPosition();
    konten->setAnchoredPosition({HitungGeserTab(left, tab.rect().width, p.x, V, C), p.y});
}

// A dot shows if at least one zone of the group has an unpaid colour. A zone can also be in the
// tab with everything, and then both tabs get a dot.
void GaragePaintManager::UpdateTitikBelumBayar() {
    for (GrupTampil& g : _grupTampil) {
        bool ada = false;
        for (PaintType t : g.tipe) ada = ada || pending(t);
        if (GameObject* d = g.titik.get()) d->setActive(ada);
    }
}

// Redraws the group and reset buttons from the selection. The group button needs a visible bar, a
// chosen zone and a group of more than one zone.
void GaragePaintManager::UpdateTombolSeGrup() {
    const bool barAktif = _barTab && _barTab->gameObject().activeInHierarchy();
    const GrupTampil* g = GrupAktif();
    const bool tampilGrup = barAktif && _btnSeGrup && g && g->tipe.size() > 1 && _adaTipeTerpilih;
    // Group mode cannot outlive its button, or a later colour choice would paint the group with
    // nothing on screen to show it.
    if (!tampilGrup) _modeSeGrup = false;
    if (Button* b = _btnSeGrup.get()) b->gameObject().setActive(tampilGrup);

    const bool tampilReset = barAktif && _btnReset && _adaTipeTerpilih;
    if (Button* r = _btnReset.get()) {
        r->gameObject().setActive(tampilReset);
        RectTransform* rt = RectTransform::find(r->gameObject());
        rt->setSizeDelta({LebarSeGrup(), rt->sizeDelta().y});
        // With the group button showing, the reset button moves above the bar; alone, it takes the
        // bar's right end.
        if (tampilGrup) {
            rt->setAnchors({1, 1}, {1, 1});
            rt->setPivot({1, 0});
            rt->setSizeDelta({LebarSeGrup(), tabTinggi});
            rt->setAnchoredPosition({0, 10});
        } else {
            rt->setAnchors({1, 0}, {1, 1});
            rt->setPivot({1, 0.5f});
            rt->setSizeDelta({LebarSeGrup(), 0});
            rt->setAnchoredPosition({0, 0});
        }
        if (Text* l = _lblReset.get()) l->setText(ZupBahasa::T("RESET (IKLAN)"));
    }
    if (RectTransform* vp = _viewportTab.get()) {
        // The scrolling view gives up room for a button at its right end: a width of 220 pulls the
        // edge in by 230. The switch sits above the bar and does not count for this.
        const bool tarik = tampilReset || (tampilGrup && !_trekSeGrup);
        vp->setOffsetMax({tarik ? -(LebarSeGrup() + 10) : 0.0f, vp->offsetMax().y});
    }
    if (!tampilGrup) {
        StopAnimSeGrup();
        return;
    }
    // The switch style ends here with its return and never starts the stroke animation.
    if (_trekSeGrup) {
        if (Text* l = _lblSeGrup.get()) {
            l->setText(ZupBahasa::T("CAT SE-GRUP"));
            l->setColor(_modeSeGrup ? warnaTabAktif : warnaTeksTab);
        }
        if (Image* bg = _bgSeGrup.get()) bg->setColor(warnaTab);
        _trekSeGrup->setColor(_modeSeGrup ? warnaTabAktif : warnaGarisTabGrup);
        if (Image* k = _kenopSeGrup.get()) {
            RectTransform* kr = RectTransform::find(k->gameObject());
            // The knob changes its anchor along with the sign of its offset: 22 from the left end
            // when off, 22 from the right when on.
            const float x = _modeSeGrup ? 1.0f : 0.0f;
            kr->setAnchors({x, 0.5f}, {x, 0.5f});
            kr->setAnchoredPosition({_modeSeGrup ? -22.0f : 22.0f, 0});
        }
        return;
    }
    if (Text* l = _lblSeGrup.get()) {
        l->setText(ZupBahasa::T(_modeSeGrup ? "SE-GRUP: NYALA" : "CAT SE-GRUP"));
        l->setColor(_modeSeGrup ? warnaTeksTabAktif : warnaTabAktif);
    }
    if (Image* bg = _bgSeGrup.get()) bg->setColor(_modeSeGrup ? warnaTabAktif : warnaTab);
    MulaiAnimSeGrup();
}

void GaragePaintManager::MulaiAnimSeGrup() {
    if (!animasiStrokeSeGrup || !_strokeSeGrup || !_gelombangSeGrup) return;
    // UpdateTombolSeGrup calls this often. A running animation for the same mode is kept, so it
    // does not jump back to its start; a change of mode builds a new one.
    if (_animSeGrup && _animSeGrup->isActive() && _animSeGrupNyala == _modeSeGrup) return;
    StopAnimSeGrup();
    _animSeGrupNyala = _modeSeGrup;
    Ref<Image> stroke = _strokeSeGrup, gel = _gelombangSeGrup;
    stroke->setColor(denganAlpha(_modeSeGrup ? warnaTeksTabAktif : warnaTabAktif, 1));
    gel->setColor(denganAlpha(warnaTabAktif, 0.9f));
    gel->transform().setLocalScale({1, 1, 1});
    // One cycle lasts 0.7 seconds when on and 1.2 when off. The stroke fades down in the first
    // half and up in the second, so 0.35 each way when on.
    const float d = _modeSeGrup ? 0.7f : 1.2f;
    TweenEngine& e = TweenEngine::shared();
    // Makes the getter and setter for an image's alpha. Both hold a Ref and test it, because the
    // tween may still tick after the image is gone.
    auto alpha = [](Ref<Image> img) {
        return std::pair{std::function<float()>([img] { return img ? img->color().a : 0.0f; }),
                         std::function<void(float)>([img](float a) {
                             if (img) img->setColor(denganAlpha(img->color(), a));
                         })};
    };
    auto seq = e.sequence(this);
    auto [sg, ss] = alpha(stroke);
    auto [gg, gs] = alpha(gel);
    auto turun = e.toFloat(nullptr, sg, ss, 0.35f, d / 2);
    auto naik = e.toFloat(nullptr, sg, ss, 1.0f, d / 2);
    auto skala = e.toVector3(
        nullptr, [gel] { return gel ? gel->transform().localScale() : Vector3{1, 1, 1}; },
        [gel](Vector3 v) {
            if (gel) gel->transform().setLocalScale(v);
        },
        Vector3{1.08f, 1.25f, 1}, d);
    auto pudar = e.toFloat(nullptr, gg, gs, 0.0f, d);
    if (!seq || !turun || !naik || !skala || !pudar) return;
    turun->setEase(Ease::InOutSine);
    naik->setEase(Ease::InOutSine);
    skala->setEase(Ease::OutCubic);
    pudar->setEase(Ease::OutCubic);
    // The wave's growth and fade span the whole cycle alongside the stroke. The stroke ends at the
    // opacity it began with, so restarting the loop shows no jump in it.
    seq->insert(0, turun).insert(d / 2, naik).insert(0, skala).insert(0, pudar);
    seq->setLoops(-1, LoopType::Restart).setTimeMode(TweenTime::Unscaled);
    _animSeGrup = seq;
}

void GaragePaintManager::StopAnimSeGrup() {
    if (_animSeGrup) _animSeGrup->kill();
    _animSeGrup.reset();
    // A killed tween leaves the wave at whatever size it had reached, so the scale is put back by
    // hand.
    if (Image* g = _gelombangSeGrup.get()) g->transform().setLocalScale({1, 1, 1});
}

void GaragePaintManager::StopAnimTab() {
    if (_animTab) _animTab->kill();
    _animTab.reset();
}

// ---- Cards ----

float GaragePaintManager::LangkahTundaKartu(int jumlah) { return std::min(0.6f / static_cast<float>(std::max(jumlah, 1)), 0.05f); }

// The sample Refs go first, since their images are children of the cards being destroyed. Without
// a container there is nothing more to do.
void GaragePaintManager::HapusKartu() {
    _contohKartu.clear();
    Transform* wadah = buttonContainer.get();
    if (!wadah) return;
    std::vector<GameObject*> anakAnak;
    // Collected before destroying, because the child count changes as they go.
    for (size_t i = 0; i < wadah->childCount(); ++i) anakAnak.push_back(&wadah->getChild(i)->gameObject());
    for (GameObject* go : anakAnak) {
        // A card may still be in its entrance animation; that tween is ended before its target
        // disappears.
        TweenEngine::shared().kill(&go->transform());
        go->setActive(false);
        destroyImmediate(go);
    }
}

// Replaces the cards with one for each given zone. Without a container or a template the row is
// left empty.
void GaragePaintManager::SpawnKartu(const std::vector<PaintType>& tipe) {
    HapusKartu();
    _tundaKartu.clear();
    Transform* wadah = buttonContainer.get();
    GameObject* templat = templatKartu.get();
    if (!wadah || !templat) return;
    // The delay between cards is 0.05 seconds at most and 0.6 divided by the count for longer
    // lists: 10 cards use 0.05, while 24 use 0.025, so the last starts at 0.575.
    const float langkah = LangkahTundaKartu(static_cast<int>(tipe.size()));
    float tunda = 0;
    Ref<GaragePaintManager> self = this;
    for (PaintType t : tipe) {
        GameObject* kartu = instantiate(*templat, wadah);
        kartu->setName("Kartu_" + std::string(NamaPaintType(t)));
        kartu->setActive(true);
        if (Text* tx = kartu->getComponentInChildren<Text>(true)) tx->setText(tampilNama(t));
        // The first entry for the type decides, even if it holds no icon; in that case the
        // template's picture stays.
        for (const PaintIconData& ikon : paintIcons) {
            if (ikon.type != t) continue;
            if (ikon.icon) {
                Image* img = nullptr;
                if (Transform* c = kartu->transform().find("Image")) img = c->gameObject().getComponent<Image>();
                if (!img) {
                    auto semua = kartu->getComponentsInChildren<Image>(true);
                    // Falls back to the second image found, skipping index 0, since the card's
                    // root has an image of its own that GayaKartu reads as the background.
                    if (semua.size() > 1) img = semua[1];
                }
                if (img) {
                    img->gameObject().setActive(true);
                    img->setSprite(ikon.icon);
                }
            }
            break;
        }
        if (auto* b = kartu->getComponentInChildren<Button>(true)) b->onClick().addListener([self, t] {
            if (self) self->OnCategoryClicked(t);
        });
        if (TataBaru() && contohWarnaDiKartu) TambahContohKartu(*kartu, t);
        // Starts at zero size and grows after this card's delay, so the cards appear one after
        // another. Unscaled time keeps this working while the game is paused.
        kartu->transform().setLocalScale({0, 0, 0});
        if (auto tw = UiTween::scale(kartu->transform(), {1, 1, 1}, 0.3f))
            tw->setEase(Ease::OutBack).setDelay(tunda).setTimeMode(TweenTime::Unscaled);
        _tundaKartu.push_back(tunda);
        tunda += langkah;
    }
    // Leftover momentum is stopped before the row returns to its start, or it would drift away
    // again.
    if (ScrollRect* sr = wadah->gameObject().getComponentInParent<ScrollRect>()) sr->stopMovement();
    if (RectTransform* rt = RectTransform::find(wadah->gameObject())) rt->setAnchoredPosition({0, rt->anchoredPosition().y});
    // The samples start out white and get their colours here, once all the cards are in
    // _contohKartu.
    IsiContohKartu();
}

// Adds a round sample to the card's top right corner: a faint rim 36 wide with the colour inset by
// 3 on each side, hence the 30 used for its rounding. The inner image is kept by type so that
// later colour changes can find it.
void GaragePaintManager::TambahContohKartu(GameObject& kartu, PaintType t) {
    std::shared_ptr<Sprite> sp;
    std::shared_ptr<Font> f;
    GayaKartu(sp, f);
    RectTransform* c = anak(kartu.transform(), "ContohWarna");
    c->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
    c->setAnchors({1, 1}, {1, 1});
    c->setPivot({1, 1});
    c->setSizeDelta({36, 36});
    c->setAnchoredPosition({-12, -12});
    bulat(gambarDi(c->gameObject(), sp, Color{1, 1, 1, 0.35f}, false), 36);
    RectTransform* i = anak(c->transform(), "Isi");
    isi(*i);
    i->setOffsetMin({3, 3});
    i->setOffsetMax({-3, -3});
    Image* isiImg = gambarDi(i->gameObject(), sp, Color::white(), false);
    bulat(isiImg, 30);
    _contohKartu[t] = isiImg;
}

// Picks the colour by priority: the unpaid choice, then the stored colour, then the default of the
// type. Alpha is forced to 1, so a colour stored with transparency still shows as a solid sample.
void GaragePaintManager::IsiContohKartu() {
    for (auto& [t, ref] : _contohKartu) {
        Image* img = ref.get();
        if (!img) continue;
        Color c = Color::white();
        if (auto it = pendingChanges.find(t); it != pendingChanges.end()) c = it->second;
        else if (!TryGetWarnaTersimpan(t, c)) c = WarnaBawaanJenis(t);
        img->setColor(denganAlpha(c, 1));
    }
}

// Changes one sample without a lookup of stored colours. A type with no sample is normal, as the
// cards cover the open group only and the older layout has no samples.
void GaragePaintManager::WarnaiContoh(PaintType t, const Color& c) {
    auto it = _contohKartu.find(t);
    if (it == _contohKartu.end()) return;
    if (Image* img = it->second.get()) img->setColor(denganAlpha(c, 1));
}

}  // namespace zup::game
