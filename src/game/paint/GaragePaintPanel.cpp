// The paint shop's panel in the lobby, in the newer layout: the bar (title,
// price, finish buttons, slots, buy, close), the colour picker with its quick
// palette and reset button, the slot popup and the card row under its tab bar.
#include "game/paint/GaragePaintPanel.h"

#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/ZupKartuWarna.h"
#include "game/paint/ZupPaletCepat.h"
#include "game/paint/ZupWarnaPart.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ColorPickerField.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color kPanel{0.07f, 0.09f, 0.12f, 0.92f};
const Color kKartu{0.13f, 0.16f, 0.2f, 1};
// The same orange as warnaTabAktif in GaragePaintManager (255, 138, 31). The selected card label
// and the part name take it directly, while the buy button passes it through ZupTemaUI first, so a
// change here has to suit both uses.
const Color kAksen{1.0f, 138 / 255.0f, 31 / 255.0f, 1};
const Color kGelap{0.08f, 0.09f, 0.12f, 1};

// The quick palette's ready colours.
const Color kPalet[] = {{0.90f, 0.22f, 0.21f, 1}, {1.0f, 0.55f, 0.0f, 1},  {1.0f, 0.84f, 0.0f, 1},
                        {0.26f, 0.63f, 0.28f, 1}, {0.12f, 0.53f, 0.90f, 1}, {0.37f, 0.21f, 0.69f, 1},
                        {0.96f, 0.96f, 0.96f, 1}, {0.62f, 0.62f, 0.62f, 1}, {0.10f, 0.10f, 0.10f, 1}};

RectTransform* kotak(Transform& induk, const std::string& nama, Vector2 a, Vector2 b) { return ui::kotak(induk, nama, a, b); }

// Adds the background image and returns it, so a caller can go on setting it up in the same
// expression. The sprite may be null: the icon and the popup's dimmer pass nullptr and get a
// Simple image. A sprite with a border is drawn Sliced, which keeps its rounded corners in shape
// when the box is stretched.
Image* latar(RectTransform& rt, const std::shared_ptr<Sprite>& sp, const Color& c) {
    auto* img = rt.gameObject().addComponent<Image>();
    img->setSprite(sp);
    img->setType(sp && sp->hasBorder() ? ImageType::Sliced : ImageType::Simple);
    img->setColor(c);
    return img;
}

// The card every zone copies: background, label, icon "Image", outline "Garis".
GameObject* templatKartu(Transform& induk, const std::shared_ptr<Sprite>& sp, const std::shared_ptr<Sprite>& garis) {
    RectTransform* rt = RectTransform::create("TemplatKartuCat", &induk);
    rt->setSizeDelta({190, 150});
    GameObject& go = rt->gameObject();
    Image* bg = latar(*rt, sp, ZupTemaUI::Kartu(kKartu));
    go.addComponent<Button>()->setTargetGraphic(bg);
    auto* le = go.addComponent<LayoutElement>();
    // The card row controls its children's widths, so a card's width there comes from this
    // LayoutElement and not from the size delta above. The equal minimum keeps a long row from
    // squeezing cards below 190; the row scrolls instead.
    le->setPreferredWidth(190);
    le->setMinWidth(190);
    Text* label = ui::teks(rt->transform(), "Label", {0.05f, 0.04f}, {0.95f, 0.4f}, "", 24, ZupTemaUI::Teks(Color::white()));
    // The label shrinks from 24 down to 16 to fit its box, so a long zone name stays on the card.
    label->setAutoSize(true);
    label->setFontSizeMin(16);
    label->setFontSizeMax(24);
    RectTransform* ikon = kotak(rt->transform(), "Image", {0.3f, 0.44f}, {0.7f, 0.9f});
    Image* ikonImg = latar(*ikon, nullptr, {1, 1, 1, 0.85f});
    ikonImg->setPreserveAspect(true);
    // The icon and the outline lie over the card's background, which is the button's target. With
    // raycasts off they don't take the press meant for the button.
    ikonImg->setRaycastTarget(false);
    // Hidden because it has no sprite yet; shown like this it would be a plain pale block.
    ikon->gameObject().setActive(false);
    RectTransform* g = kotak(rt->transform(), "Garis", {0, 0}, {1, 1});
    Image* gi = latar(*g, garis, {1, 1, 1, 0.12f});
    gi->setRaycastTarget(false);
    // The card's parts are handed over as direct references, so ZupKartuWarna gets the same
    // objects that were built above.
    auto* kartu = go.addComponent<ZupKartuWarna>();
    kartu->latar = bg;
    kartu->label = label;
    kartu->ikon = ikonImg;
    kartu->warnaLabelTerpilih = kAksen;
    // The template is a source for copies and stays off itself, so a copy taken from it starts out
    // inactive too.
    go.setActive(false);
    return &go;
}

// A button with a caption of the given size on one line.
Button* tombol(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& teks, Color warna,
               std::function<void()> klik, float ukuran = 28, Color warnaTeks = ZupTemaUI::Teks(Color::white())) {
    Button* t = ui::tombol(induk, nama, a, b, teks, warna, std::move(klik));
    // The search includes inactive children, and a button without a caption is left as it is. Size
    // and colour are set after ui::tombol has built the caption, so these values replace the ones
    // it chose.
    if (Text* l = t->gameObject().getComponentInChildren<Text>(true)) {
        l->setWordWrapping(false);
        l->setFontSize(ukuran);
        l->setColor(warnaTeks);
    }
    return t;
}

}  // namespace

// Builds the picker box between the anchors a and b, which are fractions of the parent, and
// returns the ColorPicker on it. The reset button is made when tombolReset is true. Child names
// matter: BangunTokoCat later finds the part name and the channel texts by name under the returned
// picker.
ColorPicker* BangunPickerCat(Transform& induk, Vector2 a, Vector2 b, bool tombolReset) {
    const auto sp = SpriteLoader::load("HudZup/kotak_r12");
    const auto spGaris = SpriteLoader::load("HudZup/garis_r12_w2");
    RectTransform* pick = kotak(induk, "Picker", a, b);
    latar(*pick, sp, ZupTemaUI::Panel(kPanel));
    auto* picker = pick->gameObject().addComponent<ColorPicker>();
    // The chosen part's name and the colour's channels above the colour field.
    Text* nama = ui::teks(pick->transform(), "NamaBagian", {0.05f, 0.9f}, {0.5f, 0.99f}, "", 24, kAksen);
    nama->setAlignment(TextAlignment::MidlineLeft);
    // These names are looked up again by teksPicker in BangunTokoCat. Renaming one here without
    // changing it there leaves that readout's field null.
    const char* namaKanal[] = {"NilaiR", "NilaiG", "NilaiB", "NilaiA"};
    for (int k = 0; k < 4; ++k) {
        // Four columns, 0.11 wide and 0.115 apart, fill the right half of the heading line. For k
        // = 0 the text spans 0.5 to 0.61, and for k = 3 it spans 0.845 to 0.955, still inside the
        // box.
        const float x = 0.5f + 0.115f * static_cast<float>(k);
        ui::teks(pick->transform(), namaKanal[k], {x, 0.9f}, {x + 0.11f, 0.99f}, "", 22,
                            ZupTemaUI::Redup({0.75f, 0.78f, 0.84f, 1}));
    }
    RectTransform* area = kotak(pick->transform(), "Area", {0.05f, 0.38f}, {0.8f, 0.88f});
    auto* fArea = area->gameObject().addComponent<ColorPickerField>();
    // The link runs both ways: each field points to the picker, and the picker is given both
    // rectangles below. The strip flag is what sets the narrow field apart from the square one, as
    // both use the same component.
    fArea->picker = picker;
    RectTransform* strip = kotak(pick->transform(), "Strip", {0.85f, 0.38f}, {0.95f, 0.88f});
    auto* fStrip = strip->gameObject().addComponent<ColorPickerField>();
    fStrip->picker = picker;
    fStrip->strip = true;
    picker->setPickingArea(area);
    picker->setStrip(strip);
    RectTransform* palet = kotak(pick->transform(), "Palet", {0.05f, 0.2f}, {0.95f, 0.34f});
    auto* hl = palet->gameObject().addComponent<HorizontalLayoutGroup>();
    hl->setSpacing(6);
    hl->setChildControlWidth(true);
    hl->setChildControlHeight(true);
    // The swatches share the row's width equally after the gaps are taken off. With nine colours
    // there are eight gaps of 6, so a row 480 wide gives (480 - 48) / 9 = 48 for a swatch. Adding
    // a colour to kPalet makes them narrower and needs no other change here.
    hl->setChildForceExpandWidth(true);
    hl->setChildForceExpandHeight(true);
    int i = 0;
    for (const Color& c : kPalet) {
        RectTransform* w = RectTransform::create("Warna" + std::to_string(i++), &palet->transform());
        // A swatch has three layers: a dark frame that takes the press, the colour inset by 12% on
        // each side, and a white ring over the full size that starts hidden. The upper two ignore
        // raycasts so the frame's button gets the press.
        Image* bg = latar(*w, sp, {0, 0, 0, 0.4f});
        w->gameObject().addComponent<Button>()->setTargetGraphic(bg);
        RectTransform* isi = kotak(w->transform(), "Isi", {0.12f, 0.12f}, {0.88f, 0.88f});
        latar(*isi, sp, c)->setRaycastTarget(false);
        RectTransform* ring = kotak(w->transform(), "Cincin", {0, 0}, {1, 1});
        latar(*ring, spGaris, Color::white())->setRaycastTarget(false);
        ring->gameObject().setActive(false);
    }
    tombol(pick->transform(), "BtnWarnaSendiri", {0.05f, 0.03f}, {0.48f, 0.16f}, ZupBahasa::T("WARNA SENDIRI"),
           ZupTemaUI::Kartu(kKartu), {}, 22);
    // This box covers the same strip as the palette row and the buttons beneath it, from 0.03 to
    // 0.34 of the height. It is therefore an alternative to them and is switched off at the end of
    // its setup, so the picker opens with the palette showing.
    RectTransform* mode = kotak(pick->transform(), "ModeSendiri", {0.05f, 0.03f}, {0.95f, 0.34f});
    tombol(mode->transform(), "BtnPalet", {0, 0}, {0.3f, 0.45f}, ZupBahasa::T("PALET"), ZupTemaUI::Kartu(kKartu), {});
    RectTransform* hex = kotak(mode->transform(), "HexInput", {0.34f, 0}, {1, 0.45f});
    latar(*hex, sp, ZupTemaUI::Kartu(kKartu));
    auto* kolom = hex->gameObject().addComponent<InputField>();
    kolom->setTextComponent(ui::teks(hex->transform(), "Teks", {0.05f, 0}, {0.95f, 1}, "", 26, Color::white()));
    // Seven characters leave room for the # and six hex digits.
    kolom->setCharacterLimit(7);
    // A hex colour typed and submitted becomes the picker's colour.
    Ref<ColorPicker> pickerRef = picker;
    // The # is optional. "FF8A1F" becomes "#FF8A1F", which is 7 long and goes on to be parsed,
    // while "#FFF" is 4 long and is dropped. Text of the right length that BacaWarna can't read
    // also leaves the picker's colour as it was. The listener holds a Ref, so it checks that the
    // picker is still there before using it.
    kolom->onSubmit().addListener([pickerRef](const std::string& teks) {
        const std::string hexTeks = !teks.empty() && teks[0] == '#' ? teks : "#" + teks;
        if (hexTeks.size() != 7) return;
        if (auto c = KunciCat::BacaWarna(hexTeks); c && pickerRef) pickerRef->setColor(*c);
    });
    mode->gameObject().setActive(false);
    if (tombolReset)
        tombol(pick->transform(), "BtnReset", {0.52f, 0.03f}, {0.95f, 0.16f}, ZupBahasa::T("RESET (IKLAN)"),
               ZupTemaUI::Kartu(kKartu), {}, 22);
    auto* paletCepat = pick->gameObject().addComponent<ZupPaletCepat>();
    paletCepat->fcp = picker;
    return picker;
}

// Builds the shop under the canvas and returns its manager, with the panel hidden. The order
// matters: the manager's object is switched off first, the interface is built and its fields are
// filled, and the object is switched on as the last step. New fields should be set before that
// point.
GaragePaintManager* BangunTokoCat(Transform& kanvas, GameObject* modPanel) {
    const auto sp = SpriteLoader::load("HudZup/kotak_r12");
    const auto spGaris = SpriteLoader::load("HudZup/garis_r12_w2");
    GameObject* tokoGo = GameObject::create("GaragePaintManager", &kanvas);
    tokoGo->setActive(false);
    auto* toko = tokoGo->addComponent<GaragePaintManager>();
    Ref<GaragePaintManager> ref = toko;
    // Turns a member function of the shop into a click handler. The handler looks the shop up
    // through the Ref at the moment of the press, so a press after the shop is gone does nothing.
    auto aksi = [ref](void (GaragePaintManager::*fn)()) {
        return [ref, fn] {
            if (GaragePaintManager* s = ref.get()) (s->*fn)();
        };
    };

    // The panel (the picker's parent): everything of the shop hangs under it.
    RectTransform* panel = kotak(kanvas, "PanelCat", {0, 0}, {1, 1});
    toko->paintPanel = &panel->gameObject();

    // The bar along the top.
    RectTransform* bar = kotak(panel->transform(), "Bar", {0.31f, 0.89f}, {0.99f, 0.99f});
    latar(*bar, sp, ZupTemaUI::Panel(kPanel));
    Text* judul = ui::teks(bar->transform(), "Judul", {0.01f, 0.5f}, {0.2f, 1}, "WARNA PART", 24, ZupTemaUI::Teks(Color::white()));
    judul->setWordWrapping(false);
    judul->setAlignment(TextAlignment::MidlineLeft);
    Text* ket = ui::teks(bar->transform(), "Keterangan", {0.01f, 0}, {0.2f, 0.5f}, ZupBahasa::T("Pilih part di bawah"), 22,
                         ZupTemaUI::Redup({0.7f, 0.74f, 0.8f, 1}));
    // The finish buttons: free, saved at once.
    auto* finish = tokoGo->addComponent<PaintFinishSelector>();
    // The finish selector sits on the manager's own object, so it is switched off and on together
    // with the shop.
    const Color kFinish = ZupTemaUI::Kartu(kKartu);
    finish->btnDoff = tombol(bar->transform(), "BtnDoff", {0.21f, 0.12f}, {0.3f, 0.88f}, "Doff", kFinish, {}, 22,
                     ZupTemaUI::Teks(Color::white()));
    finish->btnMetallic = tombol(bar->transform(), "BtnMetallic", {0.31f, 0.12f}, {0.4f, 0.88f}, "Metallic", kFinish, {}, 22,
                     ZupTemaUI::Teks(Color::white()));
    finish->btnChrome = tombol(bar->transform(), "BtnChrome", {0.41f, 0.12f}, {0.5f, 0.88f}, "Chrome", kFinish, {}, 22,
                     ZupTemaUI::Teks(Color::white()));
    // Resting buttons are dark cards with light labels; the chosen one turns gold with a dark label.
    finish->warnaNormal = kFinish;
    finish->teksNormal = ZupTemaUI::Teks(Color::white());
    // Drops whatever ui::tombol registered for the empty handlers, so the three buttons leave this
    // function without a click action. This has to come before the object is switched on, or
    // listeners added from then on would be removed as well.
    finish->btnDoff->onClick().removeAllListeners();
    finish->btnMetallic->onClick().removeAllListeners();
    finish->btnChrome->onClick().removeAllListeners();
    toko->priceText = ui::teks(bar->transform(), "Harga", {0.51f, 0.1f}, {0.64f, 0.9f}, "", 30,
                               ZupTemaUI::Koin(Color{1, 0.85f, 0.2f, 1}));
    Button* simpan = tombol(bar->transform(), "BtnWarnaSimpan", {0.65f, 0.12f}, {0.76f, 0.88f}, ZupBahasa::T("SLOT"),
                            ZupTemaUI::Kartu(kKartu), {});
    tombol(bar->transform(), "BtnBeli", {0.77f, 0.12f}, {0.9f, 0.88f}, ZupBahasa::T("BELI"), ZupTemaUI::Aksen(kAksen),
           aksi(&GaragePaintManager::ConfirmPurchaseAndSave), 28, ZupTemaUI::TeksDiAksen(kGelap));
    tombol(bar->transform(), "BtnTutup", {0.91f, 0.12f}, {0.99f, 0.88f}, "X", ZupTemaUI::Kartu(kKartu),
           aksi(&GaragePaintManager::ClosePaintMenu));

    // The colour picker on the right, with its quick palette and reset button.
    ColorPicker* picker = BangunPickerCat(panel->transform(), {0.74f, 0.42f}, {0.99f, 0.87f}, true);
    toko->fcp = picker;

    // The card row along the bottom, with the tab bar's place above it.
    RectTransform* bagian = kotak(panel->transform(), "Bagian", {0.01f, 0.01f}, {0.99f, 0.3f});
    // The space from 0.72 up is kept for the tabs, and the card row ends at 0.7, so the two don't
    // overlap.
    RectTransform* tempat = kotak(bagian->transform(), "TempatTabGrup", {0, 0.72f}, {1, 1});
    (void)tempat;
    RectTransform* deret = kotak(bagian->transform(), "DeretKartu", {0, 0}, {1, 0.7f});
    latar(*deret, sp, ZupTemaUI::Panel(kPanel));
    RectTransform* vp = kotak(deret->transform(), "Viewport", {0, 0}, {1, 1});
    vp->gameObject().addComponent<RectMask2D>();
    RectTransform* isi = RectTransform::create("Isi", &vp->transform());
    // The content is pinned to the viewport's left edge and takes its full height. With the pivot
    // on the left too, it grows to the right as cards are added and the first card stays at the
    // start.
    isi->setAnchors({0, 0}, {0, 1});
    isi->setPivot({0, 0.5f});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    auto* deretLayout = isi->gameObject().addComponent<HorizontalLayoutGroup>();
    deretLayout->setSpacing(12);
    deretLayout->setPadding(RectOffset{12, 12, 12, 12});
    deretLayout->setChildAlignment(TextAnchor::MiddleLeft);
    deretLayout->setChildControlWidth(true);
    deretLayout->setChildControlHeight(true);
    deretLayout->setChildForceExpandWidth(false);
    deretLayout->setChildForceExpandHeight(true);
    // Makes the content as wide as its cards, which gives the ScrollRect something to scroll. Ten
    // cards of 190 need 12 + 1900 + 9 * 12 + 12 = 2032 units. Without it the content would keep
    // the zero width set by its offsets.
    isi->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* sr = deret->gameObject().addComponent<ScrollRect>();
    sr->setViewport(vp);
    sr->setContent(isi);
    sr->setHorizontal(true);
    sr->setVertical(false);
    toko->buttonContainer = &isi->transform();
    // The template hangs under the panel and not in the row's content, so it is not among the
    // children of the row's layout.
    toko->templatKartu = templatKartu(panel->transform(), sp, spGaris);
    // A zone's icon by its group: body panels, frame and engine, wheels, legs, bars and seat.
    const std::pair<const char*, std::vector<PaintType>> ikon[] = {
        {"HudZup/ic_motor", {PaintType::Body, PaintType::BodySamping, PaintType::BatokDepan, PaintType::Tangki,
                             PaintType::TutupTangki, PaintType::SpakborDepan, PaintType::SpakborBelakang,
                             PaintType::KarpetPijakan, PaintType::CVT}},
        {"HudZup/ic_setelan", {PaintType::Rangka, PaintType::Mesin, PaintType::SwingArm, PaintType::Mounting,
                               PaintType::DekPijakan, PaintType::Behel, PaintType::StdSamping, PaintType::Std2}},
        {"HudZup/ic_ulang", {PaintType::RimFront_Ring, PaintType::RimFront_Spoke, PaintType::RimRear_Ring,
                             PaintType::RimRear_Spoke}},
        {"HudZup/ic_modif", {PaintType::Fork, PaintType::Segitiga, PaintType::ShockBlkg_Per, PaintType::ShockBlkg_As,
                             PaintType::Stang, PaintType::HandGrip, PaintType::Jok}},
    };
    // If a sprite can't be loaded, its whole group of zones is skipped and gets no entry in
    // paintIcons. Zones of one group share the same loaded sprite.
    for (const auto& [berkas, zonaIkon] : ikon)
        if (auto ikonSp = SpriteLoader::load(berkas))
            for (PaintType t : zonaIkon) toko->paintIcons.push_back({t, ikonSp});

    // The slot popup, opened by the bar's slot button.
    RectTransform* popup = kotak(panel->transform(), "PopupSlotWarna", {0, 0}, {1, 1});
    // No sprite here: a plain black sheet at 55% opacity that dims the panel behind the slot box.
    latar(*popup, nullptr, {0, 0, 0, 0.55f});
    RectTransform* kotakSlot = kotak(popup->transform(), "Kotak", {0.3f, 0.3f}, {0.7f, 0.86f});
    latar(*kotakSlot, sp, ZupTemaUI::Panel(kPanel));
    ui::teks(kotakSlot->transform(), "Judul", {0.05f, 0.88f}, {0.8f, 0.98f}, ZupBahasa::T("SLOT WARNA"), 30, Color::white());
    RectTransform* isiSlot = kotak(kotakSlot->transform(), "IsiSlot", {0.04f, 0.04f}, {0.96f, 0.86f});
    (void)isiSlot;
    Ref<GameObject> popupRef = &popup->gameObject();
    tombol(kotakSlot->transform(), "BtnTutupSlot", {0.84f, 0.89f}, {0.97f, 0.98f}, "X", ZupTemaUI::Kartu(kKartu), [popupRef] {
        if (GameObject* p = popupRef.get()) p->setActive(false);
    });
    // Clears what ui::tombol registered for the empty handler, so the listener added next is the
    // button's single action.
    simpan->onClick().removeAllListeners();
    simpan->onClick().addListener([ref, popupRef] {
        GameObject* p = popupRef.get();
        if (!p) return;
        // The popup is shown first and its slots are refreshed after that, so RefreshSlotUI runs
        // while the popup is active. The refresh on opening brings the cards up to date with
        // changes made while it was closed.
        p->setActive(true);
        if (GaragePaintManager* s = ref.get()) s->RefreshSlotUI();
    });
    popup->gameObject().setActive(false);

    // The heading reads "choose a part" or "edit its colour" after the picker.
    auto* warnaPart = bagian->gameObject().addComponent<ZupWarnaPart>();
    warnaPart->fcp = picker;
    warnaPart->judul = judul;
    warnaPart->keterangan = &ket->gameObject();
    // Finds a readout among the picker's direct children by the name BangunPickerCat gave it, and
    // yields null if there is none. The raw picker pointer is fine to capture because the lambda
    // is used just below and isn't stored.
    auto teksPicker = [picker](const char* n) -> Text* {
        Transform* t = picker->transform().find(n);
        return t ? t->gameObject().getComponent<Text>() : nullptr;
    };
    warnaPart->namaBagian = teksPicker("NamaBagian");
    warnaPart->nilaiR = teksPicker("NilaiR");
    warnaPart->nilaiG = teksPicker("NilaiG");
    warnaPart->nilaiB = teksPicker("NilaiB");
    warnaPart->nilaiA = teksPicker("NilaiA");

    // The garage's pieces.
    if (GarageManager* g = GarageManager::Instance.get()) {
        toko->garageManager = g;
        finish->garageManager = g;
        // The shop's view: from the bike's left, a little above, the whole bike in the area the panel leaves.
        if (Transform* spawn = g->spawnPoint.get()) {
            GameObject* pos = GameObject::create("PosisiKameraCat", &kanvas);
            // Moves the marker out of the canvas to the scene root, so the canvas's scale and
            // position don't affect a place that is meant in world units.
            pos->transform().setParent(nullptr, false);
            // Offsets are along the world axes; the spawn point's rotation is not used. For a
            // spawn at the origin the centre is (0, 0.6, 0), the camera stands at (-3.6, 1.7, 0.9)
            // and looks at (0, 0.25, 0). The position must be set before lookAt, which works out
            // the rotation from it. Aiming below the centre lifts the bike in the picture, away
            // from the card row.
            const Vector3 pusat = spawn->position() + Vector3{0, 0.6f, 0};
            pos->transform().setPosition(pusat + Vector3{-3.6f, 1.1f, 0.9f});
            pos->transform().lookAt(pusat + Vector3{0, -0.35f, 0});
            toko->paintModeCameraPos = &pos->transform();
        }
    }
    // Takes the first garage camera found and stops. With none in the scene the loop doesn't run
    // and the field stays empty.
    for (GarageCamera* c : findObjectsOfType<GarageCamera>()) {
        toko->garageCamera = c;
        break;
    }
    toko->modPanelToHide = modPanel;
    // The panel is hidden before the manager is switched on, so the shop starts closed.
    panel->gameObject().setActive(false);
    tokoGo->setActive(true);
    return toko;
}

}  // namespace zup::game
