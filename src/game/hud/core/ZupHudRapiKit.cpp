// The HUD's drawing kit: icons, generated sprites, boxes, round buttons,
// captions, label tidying and the named colours.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {

// Sprites and theme colours worked out once and kept until LupakanCache replaces the whole struct.
// The colours are optional so that an unresolved slot cannot be mistaken for a real colour.
struct Cache {
    std::map<std::string, std::shared_ptr<Sprite>> spZup;
    std::shared_ptr<Sprite> bulat, bulatSudut;
    std::optional<Color> cincinNyala, finishIsi, finishKuning, kuningZup;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Takes all four channels on the 0 to 255 scale, alpha included: an alpha of 179 becomes about
// 0.70.
constexpr Color dari255(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Asks the theme only while the slot is empty. After that the fallback is ignored, and a different
// theme answer shows up only once LupakanCache has emptied the slot.
Color tetap(std::optional<Color>& slot, const Color& fallback) {
    if (!slot) slot = ZupTemaUI::Peringatan(fallback);
    return *slot;
}

}  // namespace

// Drops sprites and colours together, so each getter loads, paints or asks the theme again on its
// next call.
void ZupHudRapi::LupakanCache() { cache() = Cache{}; }

std::shared_ptr<Sprite> ZupHudRapi::SpZup(const std::string& nama) {
    if (nama.empty()) return nullptr;
    // Tested before the cache, so with icons off even an icon loaded earlier is not handed out.
    if (ZupTemaUI::TanpaIkon() && nama.starts_with("ic_")) return nullptr;
    auto& peta = cache().spZup;
    // A null entry counts as a miss: a name that failed to load is tried again on the next call,
    // and the caller gets null until it succeeds.
    if (auto it = peta.find(nama); it != peta.end() && it->second) return it->second;
    auto sp = SpriteLoader::load("HudZup/" + nama);
    peta[nama] = sp;
    return sp;
}

// Paints a white shape whose form lies in the alpha channel alone, which leaves the hue to the
// Image colour. With sudut it is a rounded square meant for slicing, otherwise a circle.
std::shared_ptr<Sprite> ZupHudRapi::BikinSprite(int S, float rad, bool sudut) {
    std::vector<uint8_t> px(static_cast<size_t>(S) * S * 4);
    // The corner arcs are centred on these two bounds: S 64 with rad 24 gives 24 and 40.
    const float lo = rad, hi = static_cast<float>(S) - rad;
    for (int i = 0; i < S; ++i) {
        for (int j = 0; j < S; ++j) {
            const float cx = static_cast<float>(j) + 0.5f, cy = static_cast<float>(i) + 0.5f;
            float d;
            if (sudut) {
                // Distance to the inner square from lo to hi, zero on an axis that lies within it.
                // That keeps the edges straight: the pixel centred at (0.5, 32.5) has dx 23.5 and
                // dy 0, so it is opaque, while the corner pixel at (0.5, 0.5) has d about 33.2 and
                // is clear.
                const float dx = std::max({lo - cx, 0.0f, cx - hi});
                const float dy = std::max({lo - cy, 0.0f, cy - hi});
                d = std::sqrt(dx * dx + dy * dy);
            } else {
                const float dx = cx - S / 2.0f, dy = cy - S / 2.0f;
                d = std::sqrt(dx * dx + dy * dy);
            }
            // A ramp one pixel wide smooths the edge: full up to rad - 0.5, half at rad, nothing
            // from rad + 0.5 on.
            const float a = std::clamp(rad - d + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &px[(static_cast<size_t>(i) * S + j) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f);
        }
    }
    auto tex = UiTexture::create(S, S, std::move(px), sudut ? "HudRapi_BulatSudut" : "HudRapi_Bulat");
    // The border equals the radius, so slicing stretches only the straight parts and the arcs keep
    // their shape.
    const Vector4 border = sudut ? Vector4{rad, rad, rad, rad} : Vector4{};
    return Sprite::create(tex, Rect{0, 0, static_cast<float>(S), static_cast<float>(S)}, {0.5f, 0.5f}, 100.0f, border,
                          sudut ? "HudRapi_BulatSudut" : "HudRapi_Bulat");
}

std::shared_ptr<Sprite> ZupHudRapi::SprBulat() {
    // Radius 63 around the centre at 64 ends its soft edge at 63.5, so the ramp still fits inside
    // the texture.
    if (!cache().bulat) cache().bulat = BikinSprite(128, 63, false);
    return cache().bulat;
}

std::shared_ptr<Sprite> ZupHudRapi::SprBulatSudut() {
    if (!cache().bulatSudut) cache().bulatSudut = BikinSprite(64, 24, true);
    return cache().bulatSudut;
}

GameObject* ZupHudRapi::Kotak(const std::string& nama, Transform* induk, const Color& warna, std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = RectTransform::create(nama, induk);
    if (induk) rt->transform().setParent(induk, false);
    Image* img = rt->gameObject().addComponent<Image>();
    img->setColor(warna);
    img->setSprite(std::move(sprite));
    return &rt->gameObject();
}

// A null sprite leaves the image's present sprite and type alone and changes only the colour.
void ZupHudRapi::Kotakin(Image* img, std::shared_ptr<Sprite> kotak, const Color& warna) {
    if (!img) return;
    if (kotak) {
        img->setSprite(std::move(kotak));
        // The sprite's border has an effect only in this mode; without it the round corners would
        // stretch with the control.
        img->setType(ImageType::Sliced);
    }
    img->setColor(warna);
}

namespace {

// Anchoring to opposite corners turns the offsets into margins, so the child stays inset units
// inside its parent when the parent is resized.
RectTransform* regang(Transform& induk, const std::string& nama, float inset) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({inset, inset});
    rt->setOffsetMax({-inset, -inset});
    return rt;
}

}  // namespace

// The rim is the outer circle showing around a darker one inset by 5. Face and caption are
// stretched children, so resizing the outer object is enough to resize the button.
GameObject* ZupHudRapi::TombolBulet(const std::string& nama, Transform* induk, const std::string& teks,
                                    std::function<void()> aksi) {
    GameObject* luar = Kotak(nama, induk, Teal(), SprBulat());
    RectTransform::of(*luar).setSizeDelta({100, 100});
    RectTransform* isi = regang(luar->transform(), "Isi", 5);
    Image* isiImg = isi->gameObject().addComponent<Image>();
    isiImg->setColor(TealGelap());
    isiImg->setSprite(SprBulat());
    // Face and caption ignore touches, which leaves the outer circle, the button's target graphic,
    // to receive them.
    isiImg->setRaycastTarget(false);

    RectTransform* tk = regang(luar->transform(), "Teks", 14);
    Text* t = tk->gameObject().addComponent<Text>();
    if (font_) t->setFont(font_);
    t->setText(teks);
    t->setAutoSize(true);
    t->setFontSizeMin(8);
    t->setFontSizeMax(22);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(Color::white());
    t->setAlignment(TextAlignment::Center);
    t->setLineSpacing(-15);
    t->setRaycastTarget(false);
    // Comes after the plain settings so that whatever the theme sets on the text wins.
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);

    Button* b = luar->addComponent<Button>();
    b->setTargetGraphic(luar->getComponent<Image>());
    if (aksi) b->onClick().addListener(std::move(aksi));
    return luar;
}

// Finds its own child by name and creates it only when there is no text to reuse. Size and place
// are worked out afresh on each call, so call it again after the control moves or changes size.
void ZupHudRapi::Label(Transform* t, const std::string& isi) {
    if (!t) return;
    RectTransform* induk = RectTransform::find(t->gameObject());
    if (!induk) return;
    Text* teks = nullptr;
    if (Transform* ada = t->find("HudRapi_Label")) {
        teks = ada->gameObject().getComponent<Text>();
    }
    if (!teks) {
        RectTransform* rt = RectTransform::create("HudRapi_Label", t);
        rt->transform().setParent(t, false);
        teks = rt->gameObject().addComponent<Text>();
        if (font_) teks->setFont(font_);
        teks->setAlignment(TextAlignment::Center);
        teks->setWordWrapping(false);
        teks->setRaycastTarget(false);
        teks->setFontStyle(FontStyles::Bold);
        teks->setColor(Color::white());
        teks->setOutlineWidth(0.25f);
        teks->setOutlineColor(dari255(0, 0, 0, 220));
        ZupTemaUI::GayaTeks(teks, PeranTeks::Keterangan);
        rt->setAnchors({0, 0}, {1, 0});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, -2});
    }
    RectTransform& rt = teks->rectTransform();
    const Rect kotak = induk->rect();
    const Vector2 ukuran = kotak.size();
    // Under its control, unless that runs past the screen's bottom edge: then beside it,
    // on the side towards the middle of the screen.
    const Vector3 kaki = t->transformPoint(Vector3(kotak.center().x, kotak.yMin() - 0.32f * ukuran.y, 0));
    // The probed point is where the label would end: for a control 100 units high, the gap of 2
    // plus a label of 30 reaches 32 below it.
    const Vector2 layar = RectTransform::worldToScreenPoint(nullptr, kaki);
    if (layar.y >= 0) {
        rt.setAnchors({0, 0}, {1, 0});
        rt.setPivot({0.5f, 1});
        rt.setAnchoredPosition({0, -2});
    } else {
        // A control in the right half gets its label on the left, pinned by the label's right edge
        // with a gap of 4; otherwise the mirror image.
        const bool kiri = layar.x > 0.5f * float(UiScreen::width());
        rt.setAnchors({kiri ? 0.0f : 1.0f, 0.5f}, {kiri ? 0.0f : 1.0f, 0.5f});
        rt.setPivot({kiri ? 1.0f : 0.0f, 0.5f});
        rt.setAnchoredPosition({kiri ? -4.0f : 4.0f, 0});
    }
    // Under the control the anchors span its width, so this adds 0.6 and the label is 1.6 times as
    // wide. Beside it the anchors meet in a point and the label is 0.6 as wide.
    rt.setSizeDelta({0.6f * ukuran.x, 0.3f * ukuran.y});
    teks->setFontSize(0.2f * ukuran.y);
    if (teks->text() != isi) teks->setText(isi);
}

// Turns a raw caption into one or two upper-case lines: " <b>GantiGigi</b> " loses its spaces and
// tags, is split into "Ganti Gigi" and, at 10 characters, comes out as GANTI over GIGI.
std::string ZupHudRapi::RapiLabel(const std::string& s) {
    if (s.empty()) return {};
    std::string t = s;
    const auto bukanSpasi = [](unsigned char c) { return !std::isspace(c); };
    t.erase(t.begin(), std::find_if(t.begin(), t.end(), bukanSpasi));
    t.erase(std::find_if(t.rbegin(), t.rend(), bukanSpasi).base(), t.end());
    static const std::regex tag("<.*?>");
    static const std::regex huruf("([a-z])([A-Z])");
    t = std::regex_replace(t, tag, "");
    // Has to run before the upper-casing, since the word boundary is recognised by a small letter
    // followed by a capital.
    t = std::regex_replace(t, huruf, "$1 $2");
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> kata;
    std::istringstream in(t);
    // Splitting on whitespace also swallows double spaces and line breaks. Text made only of tags
    // gives no words and so an empty result.
    for (std::string w; in >> w;) kata.push_back(w);
    const auto gabung = [&](size_t a, size_t b) {
        std::string out;
        for (size_t i = a; i < b; ++i) out += (i > a ? " " : "") + kata[i];
        return out;
    };
    const size_t n = kata.size();
    // With an odd count the upper line takes the extra word: five words become three and two.
    if (n >= 3) return gabung(0, (n + 1) / 2) + "\n" + gabung((n + 1) / 2, n);
    // The length includes the space: "GAS POL" has 7 and stays on one line, "REM TANGAN" has 10
    // and breaks.
    if (n == 2) return kata[0] + (t.size() > 9 ? "\n" : " ") + kata[1];
    return gabung(0, n);
}

// --- Named colours ---

Color ZupHudRapi::Teal() { return ZupTemaUI::Garis(dari255(90, 96, 106, 255)); }
Color ZupHudRapi::TealGelap() { return ZupTemaUI::Panel(dari255(27, 30, 35, 179)); }
Color ZupHudRapi::Hijau() { return ZupTemaUI::Aksen(dari255(79, 168, 42, 242)); }
Color ZupHudRapi::HijauGaris() {
    if (!ZupTemaUI::Aktif()) return dari255(139, 224, 78, 255);
    Color c = ZupTemaUI::Aksen(Color::white());
    // Moves each channel, alpha too, 35 percent of the way to 1: 0.2 becomes 0.48, and 1 stays 1.
    const auto naik = [](float v) { return v + (1 - v) * 0.35f; };
    return {naik(c.r), naik(c.g), naik(c.b), naik(c.a)};
}
Color ZupHudRapi::TealTombol() { return ZupTemaUI::Sorot(dari255(55, 138, 221, 224)); }
Color ZupHudRapi::CincinNyala() { return tetap(cache().cincinNyala, dari255(245, 197, 24, 255)); }
Color ZupHudRapi::FinishIsi() {
    // Kept like the colours that go through tetap, but asked of Latar, which tetap does not call.
    auto& slot = cache().finishIsi;
    if (!slot) slot = ZupTemaUI::Latar(dari255(16, 18, 22, 242));
    return *slot;
}
Color ZupHudRapi::FinishKuning() { return tetap(cache().finishKuning, dari255(245, 197, 24, 255)); }
Color ZupHudRapi::KuningZup() { return tetap(cache().kuningZup, dari255(245, 197, 24, 255)); }

}  // namespace zup::game
