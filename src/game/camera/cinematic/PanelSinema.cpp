/*
 * Builds user interface pieces in code: each helper creates a child object under the given parent,
 * sets its anchors and adds the component that draws it. The pieces stack, since a button is a
 * coloured box with a label inside, and the caller gets back a part it can change later. The
 * colour helpers ask the theme and pass it a fixed colour along with the request. Nothing is kept
 * between calls, so a parent only has to exist before its children.
 */
#include "game/camera/cinematic/PanelSinema.h"

#include <algorithm>

#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

Canvas* PanelSinema::Kanvas(Transform& parent, const std::string& name, int order) {
    Canvas* c = ui::kanvas(name, order, &parent);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

RectTransform* PanelSinema::Kotak(Transform& parent, const std::string& name, Vector2 min, Vector2 max,
                                  const Color& colour) {
    RectTransform* r = RectTransform::create(name, &parent);
    r->setAnchors(min, max);
    r->setOffsetMin(Vector2(0, 0));
    r->setOffsetMax(Vector2(0, 0));
    Image* img = r->gameObject().addComponent<Image>();
    img->setColor(colour);
    // At exactly 0.5 the box still lets touches through, so a faint tint can lie over other
    // controls without blocking them.
    img->setRaycastTarget(colour.a > 0.5f);
    return r;
}

Text* PanelSinema::Teks(Transform& parent, const std::string& text, float size, const Color& colour,
                        const std::shared_ptr<Font>& font, std::optional<PeranTeks> role) {
    RectTransform* r = RectTransform::create("Teks", &parent);
    r->setAnchors(Vector2(0, 0), Vector2(1, 1));
    r->setOffsetMin(Vector2(4, 4));
    r->setOffsetMax(Vector2(-4, -4));
    Text* t = r->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setText(text);
    t->setFontSize(size);
    // A size below 22 cannot shrink, because minimum and maximum are then equal: 18 stays 18,
    // while 40 may go down to 22.
    t->setAutoSize(true);
    // Never under about 14 screen pixels on a 720p screen: a long name takes two lines instead.
    t->setFontSizeMin(std::min(size, 22.0f));
    t->setFontSizeMax(size);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(true);
    t->setColor(colour);
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, role ? *role : ZupTemaUI::PeranDariUkuran(size));
    // Set a second time because the styling call may put its own colour on the text, and the
    // caller's colour has to win.
    t->setColor(colour);
    return t;
}

Image* PanelSinema::Tombol(Transform& parent, const std::string& text, std::function<void()> click, Vector2 min,
                           Vector2 max, const Color& colour, const Color& textColour, const std::shared_ptr<Font>& font,
                           Text** label) {
    RectTransform* r = Kotak(parent, "Tombol", min, max, colour);
    Image* img = r->gameObject().getComponent<Image>();
    // Overrides the alpha rule of the box, so a button with a see-through colour still takes taps.
    img->setRaycastTarget(true);
    Button* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    if (click) b->onClick().addListener(std::move(click));
    Text* t = Teks(r->transform(), text, 40, textColour, font, PeranTeks::Tombol);
    if (label) *label = t;
    return img;
}

RectTransform* PanelSinema::Garis(Transform& parent, bool tegak, float x0, float y0, float x1, float y1, float tebal,
                                  const Color& colour) {
    RectTransform* r = RectTransform::create("Garis", &parent);
    r->setAnchors(Vector2(x0, y0), Vector2(x1, y1));
    r->setPivot(Vector2(0.5f, 0.5f));
    r->setAnchoredPosition(Vector2(0, 0));
    // The anchors give the length and the size delta the thickness. With x0 = x1 = 0.5, y0 = 0, y1
    // = 1 and tebal 2, a vertical line is 2 wide and as tall as its parent.
    r->setSizeDelta(tegak ? Vector2(tebal, 0) : Vector2(0, tebal));
    Image* img = r->gameObject().addComponent<Image>();
    img->setColor(colour);
    img->setRaycastTarget(false);
    return r;
}

void PanelSinema::WarnaiToggle(Image* b, Text* t, bool nyala) {
    if (b) b->setColor(nyala ? WarnaKuning() : WarnaTombol());
    if (t) t->setColor(nyala ? WarnaGelap() : WarnaTeksTombol());
}

Color PanelSinema::WarnaPanel() { return ZupTemaUI::Panel(Color{0.02f, 0.07f, 0.18f, 0.9f}); }
Color PanelSinema::WarnaTombol() { return ZupTemaUI::Kartu(Color{0.1f, 0.19f, 0.36f, 1}); }
Color PanelSinema::WarnaKuning() { return ZupTemaUI::Aksen(Color{1, 0.82f, 0.18f, 1}); }
Color PanelSinema::WarnaGelap() { return ZupTemaUI::TeksDiAksen(Color{0.04f, 0.08f, 0.16f, 1}); }
Color PanelSinema::WarnaTeksTombol() { return ZupTemaUI::Teks(Color{1, 1, 1, 1}); }
Color PanelSinema::WarnaHijauC() { return ZupTemaUI::SuksesTeksPutih(Color{0.16f, 0.62f, 0.3f, 1}); }
Color PanelSinema::WarnaMerah() { return ZupTemaUI::MerahTeksPutih(Color{0.72f, 0.18f, 0.18f, 1}); }

}  // namespace zup::game
