// Lays the wardrobe's screens out under the modification menu, every reference
// set here so that nothing is looked up by name in play.
#include "game/catalogue/ModItemUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/CanvasGroup.h"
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

using L = ZupLemariChar;

// The two offsets are distances from the two anchor corners, x to the right and y upward, so a
// rectangle hung from the top has negative y values. With both anchors at {0, 1}, offsets {24,
// -96} and {254, -24} give a box 230 wide and 72 tall whose top edge lies 24 below the parent's.
RectTransform* petak(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    RectTransform* r = ui::kotak(induk, nama, aMin, aMax);
    r->setOffsetMin(oMin);
    r->setOffsetMax(oMax);
    return r;
}

// Builds on ui::tombol and hands back a button with an empty label and no click listeners: the
// empty lambda just fills the parameter and is dropped at once. The caller, or whoever holds the
// reference, has to add the text and the action.
Button* tombolLemari(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    Button* b = ui::tombol(induk, nama, aMin, aMax, "", L::bgNormal(), [] {});
    b->onClick().removeAllListeners();
    // The button's own background becomes its target graphic. barisAksi and Pasang rely on this
    // when they cast targetGraphic() to Image to recolour a button.
    b->setTargetGraphic(b->gameObject().getComponent<Image>());
    RectTransform* r = RectTransform::find(b->gameObject());
    r->setOffsetMin(oMin);
    r->setOffsetMax(oMax);
    // The search includes inactive children, and a button without a text is left as it is.
    if (auto t = b->gameObject().getComponentsInChildren<Text>(true); !t.empty()) t.front()->setColor(L::teksPilih());
    return b;
}

// A card: background button with an outline, an icon, a name and a line below it.
GameObject* templatKartuBadan(Transform& induk) {
    // Zero size on purpose: the grid that Pasang puts on the parent gives its cards 250 by 300.
    // The children are therefore anchored in fractions; the icon, for one, comes out 175 wide and
    // 189 tall.
    RectTransform* r = ui::kotak(induk, "TemplateBadan", {0, 0}, {0, 0});
    GameObject& go = r->gameObject();
    auto* bg = go.addComponent<Image>();
    bg->setColor(L::bgNormal());
    // The button tints the card's background, so that image has to exist before it can be handed
    // over.
    go.addComponent<Button>()->setTargetGraphic(bg);
    Image* garis = ui::gambar(r->transform(), "Garis", {0, 0}, {1, 0.03f}, L::garisNormal());
    garis->setRaycastTarget(false);
    // Touches are switched off on the decoration, which leaves the background as the image that
    // takes the tap.
    ui::gambar(r->transform(), "Ikon", {0.15f, 0.32f}, {0.85f, 0.95f}, {1, 1, 1, 1})->setRaycastTarget(false);
    ui::teks(r->transform(), "Nama", {0.04f, 0.16f}, {0.96f, 0.32f}, "", 30, L::teksNormal());
    ui::teks(r->transform(), "Status", {0.04f, 0.03f}, {0.96f, 0.16f}, "", 24, {1, 0.85f, 0.3f, 1});
    return &go;
}

// A row of the category column. Its height is given twice: the size delta shapes the rectangle
// itself, the LayoutElement tells the vertical list how much room to keep. Change both together.
GameObject* templatKategori(Transform& induk) {
    RectTransform* r = ui::kotak(induk, "TemplateKategori", {0, 0}, {1, 0});
    r->setSizeDelta({0, 96});
    GameObject& go = r->gameObject();
    go.addComponent<LayoutElement>()->setPreferredHeight(96);
    Image* wajik = ui::gambar(r->transform(), "Wajik", {0, 0}, {1, 1}, L::bgNormal());
    go.addComponent<Button>()->setTargetGraphic(wajik);
    // This line hangs under "Wajik", while the icon, label and mark hang directly under the row.
    // Code that looks the parts up by name has to follow that nesting.
    ui::gambar(wajik->transform(), "Garis", {0, 0}, {0.03f, 1}, L::garisNormal())->setRaycastTarget(false);
    ui::gambar(r->transform(), "Ikon", {0.06f, 0.12f}, {0.36f, 0.88f}, {1, 1, 1, 1})->setRaycastTarget(false);
    Text* label = ui::teks(r->transform(), "Label", {0.4f, 0}, {0.97f, 1}, "", 24, L::teksNormal());
    label->setAlignment(TextAlignment::MidlineLeft);
    // The mark starts hidden and has to be switched on for the rows that need it.
    ui::gambar(r->transform(), "Tanda", {0.94f, 0.4f}, {0.98f, 0.6f}, L::garisPilih())->gameObject().setActive(false);
    return &go;
}

// The colour box's block: a label over a row of dots and a plus (filled by the colour box).
GameObject* templatBlok(Transform& induk) {
    // Of the 104 units of height the label takes the top 38%, about 40, and the row of dots the
    // remaining 64 less a 6 unit margin at the bottom. A tile 56 wide is thus close to square.
    RectTransform* r = ui::kotak(induk, "TemplateBlok", {0, 1}, {1, 1});
    r->setSizeDelta({0, 104});
    r->gameObject().addComponent<LayoutElement>()->setPreferredHeight(104);
    Text* label = ui::teks(r->transform(), "Label", {0, 0.62f}, {1, 1}, "", 22, L::teksNormal());
    label->setAlignment(TextAlignment::MidlineLeft);
    RectTransform::find(label->gameObject())->setOffsetMin({12, 0});
    RectTransform* isi = ui::kotak(r->transform(), "Isi", {0, 0}, {1, 0.62f});
    isi->setOffsetMin({12, 6});
    isi->setOffsetMax({-12, 0});
    auto* baris = isi->gameObject().addComponent<HorizontalLayoutGroup>();
    baris->setSpacing(8);
    // The group sets the children's width from their LayoutElement and does not stretch them to
    // fill the row, so the tiles keep to the left at their preferred width. Height is the
    // opposite: tiles are stretched to the row.
    baris->setChildControlWidth(true);
    baris->setChildControlHeight(true);
    baris->setChildForceExpandWidth(false);
    baris->setChildForceExpandHeight(true);
    RectTransform* bulat = ui::kotak(isi->transform(), "TemplateBulat", {0, 0}, {0, 1});
    bulat->gameObject().addComponent<LayoutElement>()->setPreferredWidth(56);
    // The tile itself takes the tap; the ring sits behind the dot and shows around it.
    auto* sentuh = bulat->gameObject().addComponent<Image>();
    // Fully transparent, yet still a graphic that touches can hit, so the tap area is the whole
    // tile and not just the dot.
    sentuh->setColor({0, 0, 0, 0});
    bulat->gameObject().addComponent<Button>()->setTargetGraphic(sentuh);
    // Creation order is drawing order: the ring must be made before the dot. The dot covers the
    // middle 80%, which leaves a rim of 10% of ring on each side.
    ui::gambar(bulat->transform(), "Cincin", {0, 0}, {1, 1}, L::garisPilih())->setRaycastTarget(false);
    ui::gambar(bulat->transform(), "Bulat", {0.1f, 0.1f}, {0.9f, 0.9f}, {1, 1, 1, 1})->setRaycastTarget(false);
    // The plus is made after the dot template, so it stands to its right in the row. Tiles
    // appended later land behind the plus unless their sibling index is changed.
    Button* plus = ui::tombol(isi->transform(), "Plus", {0, 0}, {0, 1}, "+", L::bgNormal(), [] {});
    plus->onClick().removeAllListeners();
    plus->gameObject().addComponent<LayoutElement>()->setPreferredWidth(56);
    if (Text* t = plus->gameObject().getComponentInChildren<Text>(true)) t->setColor(L::teksPilih());
    return &r->gameObject();
}


// A tab: an icon over its name, the whole tile pressed.
Button* tabKat(Transform& induk, const std::string& nama) {
    // Both anchors sit at the bottom edge, so the offsets alone make the height of 96; the width
    // follows the parent. The LayoutElement repeats the 96 for the list the tab is placed in.
    Button* b = tombolLemari(induk, nama, {0, 0}, {1, 0}, {0, 0}, {0, 96});
    b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(96);
    Transform& t = b->transform();
    if (Text* label = t.gameObject().getComponentInChildren<Text>(true)) {
        // The label is narrowed to start at 36% of the tile, because the icon added below fills
        // the strip from 4% to 32%.
        RectTransform* r = RectTransform::find(label->gameObject());
        r->setAnchorMin({0.36f, 0});
        r->setAnchorMax({0.97f, 1});
        label->setFontSize(24);
        label->setAlignment(TextAlignment::MidlineLeft);
        // Overrides the selected text colour that tombolLemari has just applied, so a new tab
        // starts out looking unselected.
        label->setColor(L::teksNormal());
    }
    ui::gambar(t, "Ikon", {0.04f, 0.14f}, {0.32f, 0.86f}, {1, 1, 1, 1})->setRaycastTarget(false);
    return b;
}

// A row of the left list: a line, a dot or icon, the name, its status and price.
GameObject* templatBaris(Transform& induk) {
    // Rows hang from the top edge and take the list's width, 416 inside the left panel (440 less
    // 12 on each side). The children's names matter here, since the loop at the end finds two of
    // them by name.
    RectTransform* r = ui::kotak(induk, "TemplateBaris", {0, 1}, {1, 1});
    r->setSizeDelta({0, 84});
    GameObject& go = r->gameObject();
    go.addComponent<LayoutElement>()->setPreferredHeight(84);
    auto* bg = go.addComponent<Image>();
    bg->setColor(L::bgNormal());
    go.addComponent<Button>()->setTargetGraphic(bg);
    ui::gambar(r->transform(), "Garis", {0, 0}, {0.012f, 1}, L::garisNormal())->setRaycastTarget(false);
    ui::gambar(r->transform(), "Bulat", {0.03f, 0.15f}, {0.18f, 0.85f}, {1, 1, 1, 1})->setRaycastTarget(false);
    Text* nama = ui::teks(r->transform(), "Nama", {0, 0.45f}, {0.96f, 0.95f}, "", 24, L::teksPilih());
    nama->setAlignment(TextAlignment::MidlineLeft);
    Text* status = ui::teks(r->transform(), "Status", {0, 0.05f}, {0.6f, 0.45f}, "", 22, L::teksNormal());
    status->setAlignment(TextAlignment::MidlineLeft);
    Text* harga = ui::teks(r->transform(), "Harga", {0.6f, 0.05f}, {0.96f, 0.45f}, "", 22, L::aksen());
    harga->setAlignment(TextAlignment::MidlineRight);
    // The texts that start at the left edge make room for the dot; the price already starts mid-row.
    for (const char* n : {"Nama", "Status"}) {
        // On a row 416 wide the dot ends near 75, so a start at 102 leaves a clear gap. The same
        // inset on the price would cut its 150 units of width to 48. The two names must match
        // those given to the texts above, as the child found is used directly.
        RectTransform* t = RectTransform::find(r->transform().find(n)->gameObject());
        t->setOffsetMin({102, 0});
    }
    return &go;
}

// A bare slider: a track, a fill and a handle across the rectangle.
Slider* geser(Transform& induk, Vector2 aMin, Vector2 aMax) {
    // Assembles the parts a Slider needs and then wires them to it. No range, value or listener is
    // set here; that is left to the holder of the returned slider.
    RectTransform* rt = ui::kotak(induk, "Slider", aMin, aMax);
    RectTransform* latar = ui::kotak(rt->transform(), "Background", {0, 0.3f}, {1, 0.7f});
    latar->gameObject().addComponent<Image>()->setColor({1, 1, 1, 0.22f});
    RectTransform* area = ui::kotak(rt->transform(), "Fill Area", {0, 0.3f}, {1, 0.7f});
    // Fill and handle both have zero width between their x anchors, because the Slider moves those
    // anchors itself as its value changes. The handle gets its 30 units of width from the size
    // delta instead.
    Image* isi = ui::gambar(area->transform(), "Fill", {0, 0}, {0, 1}, L::aksen());
    isi->setRaycastTarget(false);
    RectTransform* geserArea = ui::kotak(rt->transform(), "Handle Slide Area", {0, 0}, {1, 1});
    RectTransform* pegangan = ui::kotak(geserArea->transform(), "Handle", {0, 0}, {0, 1});
    pegangan->setSizeDelta({30, 0});
    auto* gambar = pegangan->gameObject().addComponent<Image>();
    gambar->setColor({1, 1, 1, 1});
    auto* s = rt->gameObject().addComponent<Slider>();
    s->setFillRect(RectTransform::find(isi->gameObject()));
    s->setHandleRect(pegangan);
    s->setTargetGraphic(gambar);
    return s;
}

// A panel's own backdrop takes the touches over it, so a drag there never turns the rider.
void latarPanel(RectTransform& r) { r.gameObject().addComponent<Image>()->setColor({0.07f, 0.09f, 0.12f, 0.94f}); }

// The block is 440 wide and stands pad away from the right, with its top 128 below the parent's.
// The menu button in bangunTubuh ends 96 below the top, so the row it stands in stays clear of the
// panels.
RectTransform* blokKanan(Transform& induk, const char* nama, float pad) {
    RectTransform* r = petak(induk, nama, {1, 0}, {1, 1}, {-440 - pad, pad}, {-pad, -112 - 16});
    latarPanel(*r);
    return r;
}

// Reset and save side by side along a block's bottom.
void barisAksi(Transform& blok, Ref<Button>& reset, Ref<Button>& simpan) {
    // The row is 84 tall and starts 16 above the block's bottom. In a block 440 wide it measures
    // 408: reset gets 149, save 247, with a gap of 12 made of 6 from each. The buttons are
    // returned through the two references.
    RectTransform* aksi = petak(blok, "Aksi", {0, 0}, {1, 0}, {16, 16}, {-16, 100});
    reset = tombolLemari(aksi->transform(), "Reset", {0, 0}, {0.38f, 1}, {0, 0}, {-6, 0});
    simpan = tombolLemari(aksi->transform(), "Simpan", {0.38f, 0}, {1, 1}, {6, 0}, {0, 0});
    // Must follow tombolLemari, which has already painted the button and its text in the ordinary
    // colours. The dark text set below belongs to this accent background.
    if (auto* img = dynamic_cast<Image*>(simpan->targetGraphic())) img->setColor(L::aksen());
    if (Text* t = simpan->gameObject().getComponentInChildren<Text>(true)) {
        t->setColor(L::gelap());
        // Its second line is drawn at 75%: 30 keeps that line readable.
        t->setFontSize(30);
    }
}

// The tabbed screen: a column of tabs, the left list beside it, and at the right the
// colour block or the posture block.
void bangunTubuh(L& l, Transform& a, float pad) {
    // One full-size object holds the whole tabbed screen, so switching that object shows or hides
    // everything built here.
    RectTransform* tubuh = ui::kotak(a, "Tubuh", {0, 0}, {1, 1});
    l.layarTubuh = &tubuh->gameObject();
    Transform& t = tubuh->transform();
    l.btnMenuTubuh = tombolLemari(t, "BtnMenu", {0, 1}, {0, 1}, {pad, -96}, {pad + 230, -24});
    RectTransform* kolom = petak(t, "KolomKat", {0, 0}, {0, 1}, {pad, pad}, {pad + 230, -112 - 16});
    l.kolomKat = &kolom->gameObject();
    // A clothing group has more tabs than the column is tall: the column scrolls.
    auto* gulirKat = kolom->gameObject().addComponent<ScrollRect>();
    gulirKat->setHorizontal(false);
    RectTransform* vp = ui::kotak(kolom->transform(), "Viewport", {0, 0}, {1, 1});
    // Clips the tabs to the column. The transparent image on the same object gives a drag
    // something to hit in the gaps between tabs.
    vp->gameObject().addComponent<RectMask2D>();
    vp->gameObject().addComponent<Image>()->setColor({0, 0, 0, 0});
    RectTransform* isiKat = ui::kotak(vp->transform(), "Isi", {0, 1}, {1, 1});
    // With anchor and pivot both at the top, the fitter's changes in height push the lower edge
    // down and the first tab stays in place. With a centred pivot the list would grow both ways.
    isiKat->setPivot({0.5f, 1});
    ui::daftarVertikal(isiKat->gameObject(), 10);
    isiKat->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    gulirKat->setContent(isiKat);
    gulirKat->setViewport(vp);
    l.tabGrid = &isiKat->transform();
    // The template and the two fixed tabs share one list, so their order here is their order on
    // screen. Tabs cloned from the template and appended come after "Postur" unless they are
    // moved.
    l.templateTab = &tabKat(isiKat->transform(), "TemplateTab")->gameObject();
    l.btnTabWarna = tabKat(isiKat->transform(), "Warna");
    l.btnTabPostur = tabKat(isiKat->transform(), "Postur");

    // The panel starts 12 to the right of the tab column: with a pad of 24 it spans x from 266 to
    // 706. The column's 230 appears again in these sums and has to be changed together with them.
    RectTransform* kiri = petak(t, "Kiri", {0, 0}, {0, 1}, {pad + 230 + 12, pad}, {pad + 230 + 12 + 440, -112 - 16});
    l.panelKiri = &kiri->gameObject();
    latarPanel(*kiri);
    l.txtJudulKiri = ui::teks(kiri->transform(), "Judul", {0, 1}, {1, 1}, "", 30, L::teksPilih());
    RectTransform* judul = RectTransform::find(l.txtJudulKiri->gameObject());
    // The title is 56 tall and ends 64 below the panel's top; the list under it starts at 72.
    judul->setOffsetMin({16, -64});
    judul->setOffsetMax({-16, -8});
    l.txtJudulKiri->setAlignment(TextAlignment::MidlineLeft);
    RectTransform* daftar = petak(kiri->transform(), "Daftar", {0, 0}, {1, 1}, {12, 16}, {-12, -72});
    auto* scroll = daftar->gameObject().addComponent<ScrollRect>();
    scroll->setHorizontal(false);
    l.scrollKiri = scroll;
    RectTransform* vpKiri = ui::kotak(daftar->transform(), "Viewport", {0, 0}, {1, 1});
    vpKiri->gameObject().addComponent<RectMask2D>();
    // Transparent, so a drag anywhere over the list scrolls it.
    vpKiri->gameObject().addComponent<Image>()->setColor({0, 0, 0, 0});
    RectTransform* isiKiri = ui::kotak(vpKiri->transform(), "Isi", {0, 1}, {1, 1});
    // Pinned to the top for the same reason as the tab column's content: rows are added downward.
    isiKiri->setPivot({0.5f, 1});
    ui::daftarVertikal(isiKiri->gameObject(), 8);
    isiKiri->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->setContent(isiKiri);
    scroll->setViewport(vpKiri);
    l.kiriIsi = &isiKiri->transform();
    l.templateBaris = templatBaris(isiKiri->transform());
    l.btnAksiKiri = tombolLemari(kiri->transform(), "BtnAksi", {0, 0}, {1, 0}, {12, 16}, {-12, 16 + 96});
    // The icon starts hidden, so the button shows its text alone until the icon is switched on.
    ui::gambar(l.btnAksiKiri->transform(), "Ikon", {0.02f, 0.2f}, {0.1f, 0.8f}, {1, 1, 1, 1})->gameObject().setActive(false);

    RectTransform* warna = blokKanan(t, "KananWarna", pad);
    l.kananWarna = &warna->gameObject();
    Transform& w = warna->transform();
    // From here down the blocks are placed by fixed distances from the panel's top: sample 16 to
    // 80, kinds 92 to 152, sliders 164 to 376, materials 392 to 518, palette 530 to 626. Nothing
    // flows, so a change in one height means moving everything below it. The action row needs
    // another 100 at the bottom, so the panel must be at least 726 tall.
    RectTransform* atas = petak(w, "Atas", {0, 1}, {1, 1}, {16, -80}, {-16, -16});
    l.contohWarna = ui::gambar(atas->transform(), "Contoh", {0, 0}, {1, 1}, {1, 1, 1, 1});
    RectTransform* jenis = petak(w, "Jenis", {0, 1}, {1, 1}, {16, -152}, {-16, -92});
    l.barisJenis = &jenis->gameObject();
    l.tombolJenis[0] = tombolLemari(jenis->transform(), "Jenis0", {0, 0}, {0.5f, 1}, {0, 0}, {-6, 0});
    l.tombolJenis[1] = tombolLemari(jenis->transform(), "Jenis1", {0.5f, 0}, {1, 1}, {6, 0}, {0, 0});
    for (Ref<Button>& b : l.tombolJenis)
        if (Text* tx = b->gameObject().getComponentInChildren<Text>(true)) tx->setFontSize(22);
    // These are keys for ZupBahasa::T and are translated once, while the screen is built; no
    // reference to the labels is kept in l.
    const char* namaGeser[] = {"Warna", "Jenuh", "Terang"};
    for (size_t i = 0; i < 3; ++i) {
        // Steps of 72 with rows 68 tall leave a gap of 4. For i = 2, y is -308 and the row ends at
        // -376, which is 16 above the materials.
        const float y = -164 - 72.f * static_cast<float>(i);
        RectTransform* baris = petak(w, "Geser" + std::to_string(i), {0, 1}, {1, 1}, {16, y - 68}, {-16, y});
        Text* label = ui::teks(baris->transform(), "Label", {0, 0.55f}, {1, 1}, ZupBahasa::T(namaGeser[i]), 22, L::teksNormal());
        label->setAlignment(TextAlignment::MidlineLeft);
        l.geserWarna[i] = geser(baris->transform(), {0, 0}, {1, 0.55f});
        // The track itself shows the colours: no fill over it.
        if (Transform* f = l.geserWarna[i]->transform().find("Fill Area")) f->gameObject().setActive(false);
    }
    // Two by two, so "Metalik" and "Chrome" keep a readable size.
    RectTransform* bahan = petak(w, "Bahan", {0, 1}, {1, 1}, {16, -518}, {-16, -392});
    for (size_t k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2, in whole numbers, the row counted from the top. So k =
        // 0 is the upper left quarter and k = 3 the lower right, x from 0.5 to 1 and y from 0 to
        // 0.5. The division must stay inside the cast, or 1 and 3 would land half a row too low.
        const float x0 = static_cast<float>(k % 2) / 2, x1 = x0 + 0.5f;
        const float y1 = 1 - static_cast<float>(k / 2) / 2, y0 = y1 - 0.5f;
        l.tombolBahan[k] = tombolLemari(bahan->transform(), "Bahan" + std::to_string(k), {x0, y0}, {x1, y1}, {3, 3}, {-3, -3});
        if (Text* tx = l.tombolBahan[k]->gameObject().getComponentInChildren<Text>(true)) tx->setFontSize(22);
    }
    RectTransform* palet = petak(w, "Palet", {0, 1}, {1, 1}, {16, -626}, {-16, -530});
    l.blokPalet = &palet->gameObject();
    l.txtPalet = ui::teks(palet->transform(), "Label", {0, 0.62f}, {1, 1}, "", 22, L::teksNormal());
    l.txtPalet->setAlignment(TextAlignment::MidlineLeft);
    RectTransform* paletIsi = ui::kotak(palet->transform(), "Isi", {0, 0}, {1, 0.62f});
    paletIsi->gameObject().addComponent<HorizontalLayoutGroup>()->setSpacing(8);
    l.paletIsi = &paletIsi->transform();
    RectTransform* bulat = ui::kotak(paletIsi->transform(), "TemplateBulat", {0, 0}, {0, 1});
    bulat->gameObject().addComponent<LayoutElement>()->setPreferredWidth(44);
    Image* dot = ui::gambar(bulat->transform(), "Bulat", {0, 0}, {1, 1}, {1, 1, 1, 1});
    bulat->gameObject().addComponent<Button>()->setTargetGraphic(dot);
    // The ring reaches 10% beyond the dot on each side and lies above it, so with touches on it
    // would be hit in place of the dot, which is the button's graphic.
    ui::gambar(bulat->transform(), "Cincin", {-0.1f, -0.1f}, {1.1f, 1.1f}, L::garisPilih())->setRaycastTarget(false);
    l.templatePalet = &bulat->gameObject();
    barisAksi(w, l.btnResetWarna, l.btnSimpanWarna);

    RectTransform* postur = blokKanan(t, "KananPostur", pad);
    l.kananPostur = &postur->gameObject();
    Transform& p = postur->transform();
    for (size_t i = 0; i < 6; ++i) {
        // Six slots of 82 with gaps of 6: the first starts at 16, the last at 456 and ends at 538.
        // With the action row's 100 below, the panel has to be at least 638 tall.
        const float y = -16 - 88.f * static_cast<float>(i);
        RectTransform* b = petak(p, "Bagian" + std::to_string(i), {0, 1}, {1, 1}, {16, y - 82}, {-16, y});
        // The upper 45% of a slot carries the name and the value side by side, the lower 55% the
        // slider. All three are stored under the same index i, which is what ties them together.
        RectTransform* baris = ui::kotak(b->transform(), "Atas", {0, 0.55f}, {1, 1});
        l.namaPostur[i] = ui::teks(baris->transform(), "Nama", {0, 0}, {0.6f, 1}, "", 22, L::teksPilih());
        l.namaPostur[i]->setAlignment(TextAlignment::MidlineLeft);
        l.nilaiPostur[i] = ui::teks(baris->transform(), "Nilai", {0.6f, 0}, {1, 1}, "", 22, L::aksen());
        l.nilaiPostur[i]->setAlignment(TextAlignment::MidlineRight);
        l.geserPostur[i] = geser(b->transform(), {0, 0}, {1, 0.55f});
    }
    barisAksi(p, l.btnResetPostur, l.btnSimpanPostur);
    // Hidden once built, like the choose and item screens in Pasang.
    tubuh->gameObject().setActive(false);
}

}  // namespace

// Builds the whole wardrobe under m.main and returns its component, or nullptr with nothing
// created when m.main is empty. The caller has to check for that. The root leaves the top 112
// units of the parent free.
ZupLemariChar* ZupLemariChar::Pasang(ZupModifUI& m, std::shared_ptr<Sprite> cadangan) {
    GameObject* isiMain = m.main.get();
    if (!isiMain) return nullptr;
    const float topBar = 112, pad = 24;
    RectTransform* akar = petak(isiMain->transform(), "LemariChar", {0, 0}, {1, 1}, {0, 0}, {0, -topBar});
    GameObject& go = akar->gameObject();
    // The root is inactive while it is being built, so the component added next is not enabled
    // with half its references still unset. It is switched on as the last step, and anything new
    // that the component needs has to be set before then.
    go.setActive(false);
    auto* l = go.addComponent<ZupLemariChar>();
    l->modif = &m;
    l->grup = go.addComponent<CanvasGroup>();
    // Both icons start out as the same fallback sprite.
    l->ikonCadangan = cadangan;
    l->ikonAlat = cadangan;
    Transform& a = akar->transform();

    // Choose screen: a grid of body cards, the choose button under it and "back" above.
    RectTransform* pilih = ui::kotak(a, "Pilih", {0, 0}, {1, 1});
    l->layarPilih = &pilih->gameObject();
    RectTransform* panel = petak(pilih->transform(), "Panel", {1, 0}, {1, 1}, {-1150, pad}, {-pad, -pad});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, {0.07f, 0.09f, 0.12f, 0.85f})->setRaycastTarget(false);
    // The cards get 1078 units of width: 1126 for the panel less 24 on each side. Four cells of
    // 250 with gaps of 20 take 1060, so a row holds four. The 170 at the bottom clears the choose
    // button, which reaches up to 144.
    RectTransform* isiPilih = petak(panel->transform(), "Isi", {0, 0}, {1, 1}, {pad, 170}, {-pad, -pad});
    auto* grid = isiPilih->gameObject().addComponent<GridLayoutGroup>();
    grid->setCellSize({250, 300});
    grid->setSpacing({20, 20});
    l->pilihIsi = &isiPilih->transform();
    l->templateBadan = templatKartuBadan(isiPilih->transform());
    l->btnPilih = tombolLemari(panel->transform(), "BtnPilih", {0.25f, 0}, {0.75f, 0}, {0, pad}, {0, pad + 120});
    // Recoloured after creation, as tombolLemari paints the background and the text with its
    // defaults.
    if (auto* img = dynamic_cast<Image*>(l->btnPilih->targetGraphic())) img->setColor(aksen());
    if (Text* t = l->btnPilih->gameObject().getComponentInChildren<Text>(true)) t->setColor(gelap());
    l->btnPilihKembali = tombolLemari(pilih->transform(), "BtnKembali", {0, 1}, {0, 1}, {pad, -196}, {pad + 290, -124});

    // Menu screen: the group buttons down the left, the style strip's place, "change character".
    RectTransform* menu = ui::kotak(a, "Menu", {0, 0}, {1, 1});
    l->layarMenu = &menu->gameObject();
    // The column is 616 tall. Five buttons of 100 with four gaps of 14 take 556; a sixth would
    // need 670 and run past the bottom.
    RectTransform* kolomTombol = petak(menu->transform(), "Tombol", {0, 1}, {0, 1}, {pad, -740}, {pad + 290, -124});
    ui::daftarVertikal(kolomTombol->gameObject(), 14);
    // Paired by index with namaGrup, so both arrays must keep the same order and length. A swapped
    // entry would put a button under another group's name and position.
    Ref<Button>* grupTombol[] = {&l->btnTubuh, &l->btnWajah, &l->btnRambut, &l->btnPakaian, &l->btnGaya};
    const char* namaGrup[] = {"Tubuh", "Wajah", "Rambut", "Pakaian", "Gaya"};
    for (size_t i = 0; i < 5; ++i) {
        Button* b = tombolLemari(kolomTombol->transform(), namaGrup[i], {0, 0}, {1, 0}, {0, 0}, {0, 100});
        b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(100);
        *grupTombol[i] = b;
    }
    // Just an empty place here: it starts 50 to the right of the button column, with the same top
    // and bottom, and is 520 wide.
    l->wadahGaya = &petak(menu->transform(), "WadahGaya", {0, 1}, {0, 1}, {pad + 340, -740}, {pad + 340 + 520, -124})->gameObject();
    l->btnGantiKarakter = tombolLemari(menu->transform(), "BtnGantiKarakter", {0.5f, 0}, {0.5f, 0}, {-280, 40}, {280, 168});

    // Item screen: the category column at the left, the title and the action under the garage's grid.
    RectTransform* item = ui::kotak(a, "Item", {0, 0}, {1, 1});
    l->layarItem = &item->gameObject();
    l->btnMenu = tombolLemari(item->transform(), "BtnMenu", {0, 1}, {0, 1}, {pad, -196}, {pad + 230, -124});
    // The top edge lies 24 below the menu button, which ends at 196.
    RectTransform* kolom = petak(item->transform(), "Kolom", {0, 0}, {0, 1}, {pad, pad}, {pad + 230, -220});
    l->kolom = &kolom->gameObject();
    RectTransform* viewport = ui::kotak(kolom->transform(), "Viewport", {0, 0}, {1, 1});
    // Rows that reach past the column's height are clipped instead of drawn over the rest of the
    // screen.
    viewport->gameObject().addComponent<RectMask2D>();
    RectTransform* isiKolom = ui::kotak(viewport->transform(), "Isi", {0, 0}, {1, 1});
    ui::daftarVertikal(isiKolom->gameObject(), 10);
    l->kolomIsi = &isiKolom->transform();
    l->templateKategori = templatKategori(isiKolom->transform());
    l->txtJudul = ui::teks(item->transform(), "Judul", {1, 1}, {1, 1}, "", 34, teksPilih());
    RectTransform* judul = RectTransform::find(l->txtJudul->gameObject());
    // Anchored to the right edge: with a pad of 24 the title runs from 568 to 24 units left of it,
    // 544 wide. The action button at the bottom uses the same two x values, so the two line up.
    judul->setOffsetMin({-592 + pad, -88});
    judul->setOffsetMax({-pad, -20});
    // The colour box: blocks stacked up from the bottom, right of the category column.
    RectTransform* kotak = petak(item->transform(), "KotakWarna", {0, 0}, {0, 0}, {pad + 230 + 12, pad},
                                 {pad + 230 + 12 + 8 * 64, pad + 2 * 104 + 10});
    ui::daftarVertikal(kotak->gameObject(), 10)->setChildAlignment(TextAnchor::LowerCenter);
    latarPanel(*kotak);
    // As tall as its blocks, growing up from the bottom.
    kotak->setPivot({0, 0});
    // The position is measured to the pivot, so it has to be set again after the pivot moves. With
    // a centred pivot the offsets above amount to {522, 133}; keeping that value would put the
    // lower left corner there instead of at {266, 24}.
    kotak->setAnchoredPosition({pad + 230 + 12, pad});
    kotak->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    l->kotakWarna = &kotak->gameObject();
    l->templateBlokWarna = templatBlok(kotak->transform());
    kotak->gameObject().setActive(false);
    l->btnAksi = tombolLemari(item->transform(), "BtnAksi", {1, 0}, {1, 0}, {-592 + pad, pad}, {-pad, pad + 120 - 8});
    // Hidden at first, like the icon on the left panel's action button.
    ui::gambar(l->btnAksi->transform(), "Ikon", {0.02f, 0.2f}, {0.1f, 0.8f}, {1, 1, 1, 1})->gameObject().setActive(false);
    // The tabbed screen is optional. Without LAYAR_TAB the references that bangunTubuh fills are
    // not set here, so code using them must allow for that.
    if (LAYAR_TAB) bangunTubuh(*l, a, pad);
    // With the tabbed screen already hidden by its own builder, the menu is the one screen left
    // active when the root is switched on.
    pilih->gameObject().setActive(false);
    item->gameObject().setActive(false);
    go.setActive(true);
    return l;
}

}  // namespace zup::game
