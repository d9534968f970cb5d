// The speedometer box: the scene's speedometer texts moved into a box in the
// HUD's button style, with a gear panel and a bar of its own.
#include "game/hud/core/ZupHudRapi.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Creates a rect under `induk`. Parenting with false keeps its local placement instead of
// preserving a world position. The caller still has to set anchors or a size.
RectTransform* baru(const std::string& nama, Transform& induk) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    return rt;
}

// The scene's text objects under their default names: "Text", "Text (1)", "Text (2)".
Text* anakTeks(GameObject& asal, int nomor) {
    // Number 0 has no suffix, so 0 gives "Text" and 2 gives "Text (2)".
    const std::string nama = nomor == 0 ? "Text" : "Text (" + std::to_string(nomor) + ")";
    for (size_t i = 0; i < asal.transform().childCount(); ++i) {
        GameObject& anak = asal.transform().getChild(i)->gameObject();
        // Only direct children are searched, and the first name match ends the search: if that
        // child has no Text component the result is null, even if a later child has the same name.
        if (anak.name() == nama) return anak.getComponent<Text>();
    }
    return nullptr;
}

}  // namespace

// Null until BangunSpeedo has made the box.
RectTransform* ZupHudRapi::KotakSpeedoRt() const { return speedo_.kotak.get(); }

Color ZupHudRapi::AbuTeks() { return ZupTemaUI::Redup(Color{0.667f, 0.694f, 0.722f, 1}); }

// Pins a rect to fractions of its parent: (a, y0) is the lower left corner and (b, y1) the upper
// right. With both offsets zero the edges lie exactly on the anchors, so the rect scales with its
// parent. Scale and rotation are reset too, because objects taken from the scene arrive with their
// own. A null transform, or one without a rect, is skipped.
void ZupHudRapi::Jangkar(Transform* t, float a, float y0, float b, float y1) {
    RectTransform* rt = t ? RectTransform::find(t->gameObject()) : nullptr;
    if (!rt) return;
    rt->setAnchors({a, y0}, {b, y1});
    rt->setPivot({0.5f, 0.5f});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    rt->transform().setLocalScale({1, 1, 1});
    rt->transform().setLocalRotation(Quaternion::identity());
}

void ZupHudRapi::Garis(Transform& induk) {
    auto sp = SpZup("garis_r12_w2");
    // Without the sprite no object is created at all, so the box simply has no outline.
    if (!sp) return;
    RectTransform* rt = baru("HudRapi_Garis", induk);
    Image* img = rt->gameObject().addComponent<Image>();
    img->setSprite(sp);
    img->setType(ImageType::Sliced);
    img->setColor(ZupTemaUI::Garis(Color{0.353f, 0.376f, 0.416f, 1}));
    // The outline is stretched over its whole parent and would otherwise catch touches meant for
    // what lies beneath.
    img->setRaycastTarget(false);
    Jangkar(&rt->transform(), 0, 0, 1, 1);
}

Text* ZupHudRapi::TeksSp(const std::string& nama, Transform& induk, const std::string& isi, const Color& warna,
                         TextAlignment rata) {
    Text* t = baru(nama, induk)->gameObject().addComponent<Text>();
    if (font_) t->setFont(font_);
    t->setText(isi);
    t->setColor(warna);
    t->setAlignment(rata);
    t->setFontStyle(FontStyles::Bold);
    // The font size follows the rect, between 6 and 200, so the caller decides the text's size by
    // anchoring it afterwards.
    t->setAutoSize(true);
    t->setFontSizeMin(6);
    t->setFontSizeMax(200);
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, PeranTeks::Angka);
    return t;
}

// Moves the existing text component rather than copying it, so code that already holds it keeps
// writing to the visible text. It ends up stretched over all of `induk`; a caller wanting a
// smaller area must call Jangkar afterwards. A null text is ignored.
void ZupHudRapi::Pindah(Text* tx, Transform& induk, TextAlignment rata, const Color& warna) {
    if (!tx) return;
    tx->transform().setParent(&induk, false);
    if (font_) tx->setFont(font_);
    tx->setFontStyle(FontStyles::Bold);
    tx->setAutoSize(true);
    tx->setFontSizeMin(6);
    tx->setFontSizeMax(400);
    tx->setWordWrapping(false);
    tx->setOverflowMode(TextOverflowMode::Overflow);
    tx->setAlignment(rata);
    tx->setColor(warna);
    tx->setRaycastTarget(false);
    tx->setMargin({0, 0, 0, 0});
    Jangkar(&tx->transform(), 0, 0, 1, 1);
}

// Works in two stages: the box, gear panel and bar are built only while `wadah` is unset, then the
// texts and lamps of `asal` are fetched and moved in on every call. A null `asal` or missing front
// canvas returns before `siap` is set.
void ZupHudRapi::BangunSpeedo(GameObject* asal) {
    if (!asal || !kanvasDepan_) return;
    speedo_.siap = true;
    speedo_.asal = asal;
    SpeedometerUI* ui = asal->getComponent<SpeedometerUI>();
    if (!speedo_.wadah) {
        RectTransform* wadah = baru("HudRapi_SpeedoWadah", kanvasDepan_->transform());
        // First among its siblings, so the canvas's other children draw over the speedometer.
        wadah->transform().setSiblingIndex(0);
        Jangkar(&wadah->transform(), 0, 0, 1, 1);
        speedo_.grup = wadah->gameObject().addComponent<CanvasGroup>();
        speedo_.wadah = &wadah->gameObject();

        auto kotakSp = SpZup("kotak_r12");
        if (!kotakSp) kotakSp = SprBulatSudut();
        RectTransform* kotak = baru("HudRapi_Speedo", wadah->transform());
        kotak->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        kotak->setPivot({0.5f, 0.5f});
        // The fractions used below refer to this size, for example 0.1 of the width is 40 units.
        kotak->setSizeDelta({400, 216});
        Image* bg = kotak->gameObject().addComponent<Image>();
        bg->setSprite(kotakSp);
        bg->setType(ImageType::Sliced);
        bg->setColor(ZupTemaUI::Panel(Color{27 / 255.0f, 30 / 255.0f, 35 / 255.0f, 179 / 255.0f}));
        bg->setRaycastTarget(false);
        Garis(kotak->transform());
        speedo_.kotak = kotak;

        RectTransform* gigi = baru("HudRapi_GigiKotak", kotak->transform());
        // On the 400 by 216 box this is 90 wide and about 155 high, at the right edge.
        Jangkar(&gigi->transform(), 0.765f, 0.22f, 0.99f, 0.94f);
        Image* gi = gigi->gameObject().addComponent<Image>();
        gi->setSprite(kotakSp);
        gi->setType(ImageType::Sliced);
        gi->setColor(Color{0, 0, 0, 0.25f});
        gi->setRaycastTarget(false);
        Garis(gigi->transform());
        Text* label = TeksSp("HudRapi_GigiLabel", gigi->transform(), ZupBahasa::T("GIGI"), AbuTeks(), TextAlignment::Center);
        // The label takes the part above 0.56; the gear text is later anchored up to 0.55, so the
        // two do not overlap.
        Jangkar(&label->transform(), 0, 0.56f, 1, 1.0f);
        speedo_.gigiKotak = &gigi->gameObject();

        speedo_.warnaAman = ZupTemaUI::Sorot(Color{0.18f, 0.769f, 0.714f, 1});
        speedo_.warnaPanas = CincinNyala();
        speedo_.warnaMerah = ZupTemaUI::Merah(Color{0.886f, 0.294f, 0.29f, 1});
        RectTransform* barBg = baru("HudRapi_BarBg", kotak->transform());
        // 364 wide and about 13 high, ending at 0.15 and so below the gear panel, which starts at
        // 0.22.
        Jangkar(&barBg->transform(), 0.045f, 0.09f, 0.955f, 0.15f);
        Image* bbi = barBg->gameObject().addComponent<Image>();
        bbi->setSprite(SprBulatSudut());
        bbi->setType(ImageType::Sliced);
        bbi->setColor(ZupTemaUI::Kartu(Color{0.227f, 0.243f, 0.267f, 1}));
        bbi->setRaycastTarget(false);
        RectTransform* isi = baru("HudRapi_BarIsi", barBg->transform());
        // Both x anchors are 0, so the fill starts with no width. Moving the right anchor towards
        // 1 fills the bar.
        Jangkar(&isi->transform(), 0, 0, 0, 1);
        Image* ii = isi->gameObject().addComponent<Image>();
        ii->setColor(speedo_.warnaAman);
        ii->setRaycastTarget(false);
        speedo_.isiBar = isi;
        speedo_.barIsi = ii;
    }
    // Each text falls back on its own: a missing component or a single unset field leads to the
    // search by name. This must come before Pindah, which takes the texts out of `asal`, where the
    // search looks.
    Text* angka = ui && ui->speedText ? ui->speedText.get() : anakTeks(*asal, 0);
    Text* satuan = ui && ui->unitText ? ui->unitText.get() : anakTeks(*asal, 1);
    Text* gigi = ui && ui->gearText ? ui->gearText.get() : anakTeks(*asal, 2);
    speedo_.angka = angka;
    speedo_.satuan = satuan;
    speedo_.gigi = gigi;
    if (ui) ui->unitLabel = "KM/H";
    Transform& kotak = speedo_.kotak->transform();
    // Speed and unit both fill the whole box at this point; only their alignment keeps them in
    // opposite corners.
    Pindah(angka, kotak, TextAlignment::BottomRight, Color::white());
    Pindah(satuan, kotak, TextAlignment::BottomLeft, AbuTeks());
    // Set directly as well, so the unit is right even when `asal` has no SpeedometerUI.
    if (satuan) satuan->setText("KM/H");
    if (GameObject* gk = speedo_.gigiKotak.get()) {
        Pindah(gigi, gk->transform(), TextAlignment::Center, CincinNyala());
        // Must follow Pindah, which stretches the text over the whole panel.
        if (gigi) Jangkar(&gigi->transform(), 0.05f, 0.02f, 0.95f, 0.55f);
    }
    // The lamp buttons: the lights feature's, else the scene children of those names.
    std::optional<LampuUI> lampu;
    if (layanan().lampuUI) lampu = layanan().lampuUI(*asal);
    // Picks one button by member pointer: the lights feature's reference wins if set, else a
    // direct child of that name, else null. The choice is made per button, so a partly filled
    // LampuUI still works.
    const auto tombol = [&](Ref<Transform> LampuUI::*field, const char* nama) -> Transform* {
        if (lampu && (*lampu).*field) return ((*lampu).*field).get();
        for (size_t i = 0; i < asal->transform().childCount(); ++i)
            if (asal->transform().getChild(i)->gameObject().name() == nama) return asal->transform().getChild(i);
        return nullptr;
    };
    Transform* kiri = tombol(&LampuUI::btnSeinKiri, "SenKiri");
    Transform* kanan = tombol(&LampuUI::btnSeinKanan, "SenKanan");
    Transform* hazard = tombol(&LampuUI::btnHazard, "Hazard");
    Transform* kolong = tombol(&LampuUI::btnKolong, "Kolong");
    Transform* utama = tombol(&LampuUI::btnHeadlight, "LampuUtama");
    // Emptied before the row is set up again, so a repeat build keeps no entries from the former
    // `asal`.
    speedo_.lampu.clear();
    PindahLampu(kiri, 0, "ic_kiri", "");
    PindahLampu(hazard, 1, "", "HAZARD");
    PindahLampu(kolong, 2, "", "KOLONG");
    PindahLampu(utama, 3, "", "LAMPU");
    PindahLampu(kanan, 4, "ic_kanan", "");
    // The LED strip's pattern steps flank the row; never lit, they keep the row's dark face.
    PindahLampu(tombol(&LampuUI::btnPatternPrev, "PolaSebelum"), -1, "", "POLA -");
    PindahLampu(tombol(&LampuUI::btnPatternNext, "PolaBerikut"), 5, "", "POLA +");

    // The old decoration goes; the scene's buttons keep working.
    for (Image* img : asal->getComponentsInChildren<Image>(true)) {
        // Images inside the new box, and those on or under a Selectable, are kept. For the rest
        // only the Image is disabled, so their objects and other components stay active.
        if (img->transform().isChildOf(kotak) || img->gameObject().getComponentInParent<Selectable>(true)) continue;
        img->setEnabled(false);
    }
    speedo_.tataUlang = true;
    Log::info("[HudRapi] Speedo kotak dipasang (isi SpeedoUIFIX dipindah ke kotak gaya tombol).");
}

// Stores the view, then hides or shows the lamps through one CanvasGroup each, leaving their
// objects active.
void ZupHudRapi::SetSpeedoSopir(bool fpv) {
    speedo_.fpv = fpv;
    // The lamp row is out of sight and out of reach in the driver view.
    for (const Lampu& l : speedo_.lampu) {
        Image* img = l.img.get();
        if (!img) continue;
        // A reference into the map, so the group found or added below is remembered and later
        // switches skip the lookup. An existing group is reused before a new one is added.
        Ref<CanvasGroup>& g = speedo_.grupLampu[img->gameObject().instanceId()];
        if (!g) {
            CanvasGroup* ada = img->gameObject().getComponent<CanvasGroup>();
            g = ada ? ada : img->gameObject().addComponent<CanvasGroup>();
        }
        g->setAlpha(fpv ? 0.0f : 1.0f);
        // Alpha alone would leave invisible buttons that still take touches.
        g->setBlocksRaycasts(!fpv);
        g->setInteractable(!fpv);
    }
    Log::info(fpv ? "[HudRapi] Speedo ke atas (kamera sopir), lampu diredupkan" : "[HudRapi] Speedo ke bawah, lampu tampil");
    // Comes last, so the arrangement runs with the new `fpv` and lamp state in place.
    AturSpeedo();
}

// An unset hook counts as not being in the driver view.
bool ZupHudRapi::KameraSopirAktif() const { return layanan().kameraSopir && layanan().kameraSopir(); }

}  // namespace zup::game
