#include "game/camera/cinematic/PanelSinema.h"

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

Canvas* PanelSinema::Kanvas(Transform& parent, const std::string& nama, int urutan) {
    Canvas* c = ui::kanvas(nama, urutan, &parent);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

RectTransform* PanelSinema::Kotak(Transform& parent, const std::string& nama, Vector2 a, Vector2 b, const Color& warna) {
    Image* img = ui::gambar(parent, nama, a, b, warna);
    img->setRaycastTarget(warna.a > 0.5f);
    return img->gameObject().getComponent<RectTransform>();
}

Text* PanelSinema::Teks(Transform& parent, const std::string& isi, float ukuran, const Color& warna) {
    Text* t = ui::teks(parent, "Teks", Vector2(0, 0), Vector2(1, 1), isi, ukuran, warna);
    if (auto* rt = t->gameObject().getComponent<RectTransform>()) {
        rt->setOffsetMin(Vector2(8, 4));
        rt->setOffsetMax(Vector2(-8, -4));
    }
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    t->setColor(warna);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    t->setAutoSize(true);
    return t;
}

Image* PanelSinema::Tombol(Transform& parent, const std::string& isi, std::function<void()> klik, Vector2 a, Vector2 b,
                           const Color& warna, const Color& warnaTeks, Text** label) {
    RectTransform* rt = Kotak(parent, "Tombol", a, b, warna);
    Image* img = rt->gameObject().getComponent<Image>();
    img->setRaycastTarget(true);
    auto* btn = rt->gameObject().addComponent<Button>();
    if (klik) btn->onClick().addListener(std::move(klik));
    Text* t = Teks(rt->transform(), isi, 40, warnaTeks);
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    t->setColor(warnaTeks);
    if (label) *label = t;
    return img;
}

void PanelSinema::Warnai(Image* img, Text* txt, bool nyala) {
    if (img) img->setColor(nyala ? WarnaKuning() : WarnaTombol());
    if (txt) txt->setColor(nyala ? WarnaGelap() : WarnaTeksTombol());
}

Color PanelSinema::WarnaPanel() { return ZupTemaUI::Panel(Color{0.02f, 0.07f, 0.18f, 0.9f}); }
Color PanelSinema::WarnaTombol() { return ZupTemaUI::Kartu(Color{0.1f, 0.19f, 0.36f, 1}); }
Color PanelSinema::WarnaKuning() { return ZupTemaUI::Aksen(Color{1, 0.82f, 0.18f, 1}); }
Color PanelSinema::WarnaGelap() { return ZupTemaUI::TeksDiAksen(Color{0.04f, 0.08f, 0.16f, 1}); }
Color PanelSinema::WarnaTeksTombol() { return ZupTemaUI::Teks(Color{1, 1, 1, 1}); }
Color PanelSinema::WarnaHijauC() { return ZupTemaUI::SuksesTeksPutih(Color{0.16f, 0.62f, 0.3f, 1}); }
Color PanelSinema::WarnaMerah() { return ZupTemaUI::MerahTeksPutih(Color{0.72f, 0.18f, 0.18f, 1}); }

}  // namespace zup::game
