// The lamp row above the speedometer box: the lights feature's five buttons in
// the HUD's button look. The lights feature keeps recolouring them every frame;
// the HUD reads its intent from how that colour differs from what it wrote.
#include <algorithm>
#include <cmath>

#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

constexpr Color kPanelLampu{27 / 255.0f, 30 / 255.0f, 35 / 255.0f, 179 / 255.0f};
constexpr Color kAmber{1, 153 / 255.0f, 0, 1};
constexpr Color kHazard{226 / 255.0f, 75 / 255.0f, 74 / 255.0f, 1};

// The lamp row over the speedometer box, in fractions of the box: the worded buttons wide enough
// for their names at a readable size, the arrows narrower, the row centred on the box; the LED
// strip's two pattern steps flank the box itself.
constexpr float kLebarPanah = 0.16f, kLebarKata = 0.45f, kJarakLampu = 0.025f;
constexpr float kBawahLampu = 1.0842105f, kAtasLampu = 1.5263158f;
constexpr float kBawahPola = 0.28f, kAtasPola = 0.72f;

struct TempatLampu {
    float x0, y0, x1, y1;
};

// Where the lamp button in place `urutan` goes (-1 .. 5, left to right).
TempatLampu tempatLampu(int urutan) {
    if (urutan < 0) return {-kJarakLampu - kLebarKata, kBawahPola, -kJarakLampu, kAtasPola};
    if (urutan > 4) return {1 + kJarakLampu, kBawahPola, 1 + kJarakLampu + kLebarKata, kAtasPola};
    const auto lebar = [](int i) { return i == 0 || i == 4 ? kLebarPanah : kLebarKata; };
    float baris = -kJarakLampu, x = 0;
    for (int i = 0; i <= 4; ++i) {
        if (i == urutan) x = baris + kJarakLampu;
        baris += kJarakLampu + lebar(i);
    }
    const float awal = 0.5f - baris / 2;
    return {awal + x, kBawahLampu, awal + x + lebar(urutan), kAtasLampu};
}

bool berkedip(int urutan) { return urutan == 0 || urutan == 1 || urutan == 4; }

// The accent as the lights' on colour is kept: 8 bits per channel.
Color delapanBit(const Color& c) { return Color::fromColor32(c.toColor32()); }

Transform* anakBernama(Transform& t, const char* nama) {
    for (size_t i = 0; i < t.childCount(); ++i)
        if (t.getChild(i)->gameObject().name() == nama) return t.getChild(i);
    return nullptr;
}

}  // namespace

bool ZupHudRapi::Mirip(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03f;
}

Color ZupHudRapi::Redup(const Color& c) { return Color{0.45f * c.r, 0.45f * c.g, 0.45f * c.b, 0.9f}; }

Color ZupHudRapi::WarnaLampu(int urutan) {
    switch (urutan) {
        case 0:
        case 4: return kAmber;
        case 1: return kHazard;
        default: return delapanBit(ZupTemaUI::Aksen(Color{79 / 255.0f, 168 / 255.0f, 42 / 255.0f, 242 / 255.0f}));
    }
}

void ZupHudRapi::PindahLampu(Transform* t, int urutan, const std::string& ikon, const std::string& teks) {
    RectTransform* kotak = speedo_.kotak.get();
    if (!t || !kotak) return;
    t->setParent(&kotak->transform(), false);
    const TempatLampu p = tempatLampu(urutan);
    Jangkar(t, p.x0, p.y0, p.x1, p.y1);
    // The button's old label goes; the face below is the HUD's.
    for (Text* tx : t->gameObject().getComponentsInChildren<Text>(true))
        if (tx->gameObject().name().rfind("HudRapi_", 0) != 0) tx->setEnabled(false);
    Image* img = t->gameObject().getComponent<Image>();
    if (!img) return;
    auto kotakSp = SpZup("kotak_r12");
    img->setSprite(kotakSp ? kotakSp : SprBulatSudut());
    img->setType(ImageType::Sliced);
    img->setPreserveAspect(false);
    img->setEnabled(true);
    const Color panel = ZupTemaUI::Panel(kPanelLampu);
    img->setColor(panel);
    if (Selectable* s = t->gameObject().getComponent<Selectable>(); s && s->transition() == Transition::SpriteSwap)
        s->setTransition(Transition::ColorTint);
    if (!anakBernama(*t, "HudRapi_Garis")) Garis(*t);
    auto spIkon = ikon.empty() ? nullptr : SpZup(ikon);
    if (spIkon) {
        if (!anakBernama(*t, "HudRapi_Ikon")) {
            RectTransform* ik = RectTransform::create("HudRapi_Ikon", t);
            ik->transform().setParent(t, false);
            Image* ii = ik->gameObject().addComponent<Image>();
            ii->setSprite(spIkon);
            ii->setColor(Color::white());
            ii->setPreserveAspect(true);
            ii->setRaycastTarget(false);
            Jangkar(&ik->transform(), 0.2f, 0.16f, 0.8f, 0.84f);
        }
    } else if (!anakBernama(*t, "HudRapi_Teks")) {
        // A signal without its arrow icon shows an arrow character.
        const char* panah = ikon == "ic_kiri" ? "<" : ikon == "ic_kanan" ? ">" : "";
        const std::string isi = teks.empty() ? std::string(panah) : teks;
        Text* tx = TeksSp("HudRapi_Teks", *t, ZupBahasa::T(isi), Color::white(), TextAlignment::Center);
        Jangkar(&tx->transform(), 0.04f, 0.1f, 0.96f, 0.9f);
    }
    speedo_.lampu.push_back(Lampu{img, WarnaLampu(urutan), panel, urutan, false});
}

void ZupHudRapi::JagaLampu() {
    Color mati{0.4f, 0.4f, 0.4f, 1};
    if (GameObject* asal = speedo_.asal.get(); asal && layanan().lampuUI)
        if (auto ui = layanan().lampuUI(*asal)) mati = ui->colorOff;
    const float t = Time::unscaledTime();
    const float p = std::clamp(t - LampuKedip * std::floor(t / LampuKedip), 0.0f, LampuKedip);
    const Color panel = ZupTemaUI::Panel(kPanelLampu);
    for (Lampu& l : speedo_.lampu) {
        Image* img = l.img.get();
        if (!img) continue;
        const Color c = img->color();
        // A colour other than ours is the lights feature writing a new state.
        if (!(c == l.tulis)) l.nyala = !Mirip(c, mati);
        Color baru = panel;
        if (l.nyala) baru = berkedip(l.urutan) && p >= 0.5f ? Redup(l.on) : l.on;
        img->setColor(baru);
        l.tulis = baru;
    }
}

}  // namespace zup::game
