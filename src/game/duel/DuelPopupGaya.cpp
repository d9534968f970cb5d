/*
 * Builds popup pieces in code: the helpers make a RectTransform, put graphic components on its
 * object and return what the caller will fill or listen to. A popup starts with a canvas, lays a
 * dimmed layer over it and turns a panel into a card; texts, buttons and input fields then go onto
 * that card through taruh, which maps top-left card coordinates to centre-anchored ones. No state
 * is kept here: the Kartu value carries the panel and the size that the mapping needs.
 */
#include "game/duel/DuelPopupGaya.h"

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::duelui {
namespace {

// The sprite is optional: without it the box is a plain coloured rectangle. Sliced drawing keeps
// the rounded corners undistorted at whatever size the box has.
Image* kotak(RectTransform& rt, Color warna) {
    Image* img = rt.gameObject().addComponent<Image>();
    img->setColor(warna);
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    return img;
}

// ukuran is the upper limit of the auto-size and 14 the lower one, so long text shrinks to fit its
// rectangle. Rich text is off so that tags inside a passed string show as typed, and raycasts are
// off so that a label doesn't take the tap meant for the button under it.
Text* teks(RectTransform& rt, const std::string& isi, float ukuran, Color warna, TextAlignment rata) {
    Text* t = rt.gameObject().addComponent<Text>();
    if (auto f = ZupTemaUI::FontIsi()) t->setFont(f);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setRichText(false);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

Color rgb(int r, int g, int b, int a) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color panelGelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }

Canvas* kanvas(const std::string& nama, int urutan) {
    Canvas* c = ui::kanvas(nama, urutan);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

RectTransform* lapis(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    rt->gameObject().addComponent<Image>()->setColor(Color{0, 0, 0, 0.6f});
    return rt;
}

Kartu kartu(Transform& panel, float w, float h) {
    // The background is made first, so the siblings placed on the panel later are drawn over it.
    kotak(*ui::tengah(panel, "Kotak", w, h), panelGelap());
    return Kartu{&panel, w, h};
}

RectTransform* taruh(const Kartu& k, const std::string& nama, float x, float y, float w, float h) {
    RectTransform* rt = RectTransform::create(nama, k.panel);
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({w, h});
    // Card coordinates run from the top-left, anchored ones from the centre with y upwards. On a
    // 900 by 620 card, a 400 by 96 box at (250, 480) lands at x = 250 + 200 - 450 = 0 and y = 310
    // - (480 + 48) = -218.
    rt->setAnchoredPosition({x + w / 2 - k.w / 2, k.h / 2 - (y + h / 2)});
    return rt;
}

Text* tulis(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& isi,
            float ukuran, Color warna, TextAlignment rata) {
    Text* t = teks(*taruh(induk, nama, x, y, w, h), isi, ukuran, warna, rata);
    t->setWordWrapping(true);
    return t;
}

Button* tombol(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& label,
               Color warna) {
    RectTransform* rt = taruh(induk, nama, x, y, w, h);
    Image* img = kotak(*rt, warna);
    auto* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    RectTransform* l = RectTransform::create("Label", &rt->transform());
    l->setAnchors({0, 0}, {1, 1});
    l->setOffsetMin({8, 4});
    l->setOffsetMax({-8, -4});
    teks(*l, label, 32, Color::white(), TextAlignment::Center)->setWordWrapping(false);
    return b;
}

InputField* kolom(const Kartu& induk, const std::string& nama, float x, float y, float w, float h, const std::string& petunjuk) {
    RectTransform* rt = taruh(induk, nama, x, y, w, h);
    kotak(*rt, ZupTemaUI::Latar(rgb(16, 18, 22)));
    // The typed text and the hint share one builder, so both get the same inset, size and
    // alignment and the hint sits exactly where typing will appear.
    auto bagian = [&](const std::string& n, const std::string& isi, Color warna) {
        RectTransform* r = RectTransform::create(n, &rt->transform());
        r->setAnchors({0, 0}, {1, 1});
        r->setOffsetMin({20, 4});
        r->setOffsetMax({-20, -4});
        Text* t = teks(*r, isi, 34, warna, TextAlignment::Left);
        t->setWordWrapping(false);
        return t;
    };
    Text* isi = bagian("Teks", "", Color::white());
    Text* ph = bagian("Placeholder", petunjuk, ZupTemaUI::Redup(rgb(140, 146, 156)));
    auto* f = rt->gameObject().addComponent<InputField>();
    f->setTextComponent(isi);
    f->setPlaceholder(ph);
    f->setCharacterLimit(24);
    return f;
}

}  // namespace zup::game::duelui
