// The kick tool's screens, built in code: the KICK button at the left edge,
// the panel of the other players, the confirmation and the kicked notice
// that outlives the map.
#include "game/hud/core/ZupHudRapi.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupKickPemain.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using ui::taruh;
using ui::tengah;

Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color koin() { return ZupTemaUI::Koin(rgb(245, 197, 24)); }
Color redup() { return ZupTemaUI::Redup(rgb(154, 161, 172)); }
Color panelGelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }
Color latarGelap() { return ZupTemaUI::Latar(rgb(16, 18, 22)); }

// With the match at 1, the width in canvas units varies: a 4:3 screen gives 1440 x 1080, which
// still holds the 900-wide panel.
Canvas* kanvas(const std::string& nama, int urutan, Transform* induk) {
    Canvas* c = ui::kanvas(nama, urutan, induk);
    // The 1920 x 1080 reference follows the screen's height.
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

// Anchoring to both corners with zero offsets makes the rect follow its parent through every later
// resize.
void penuh(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
}

// A rounded box with a thin outline in the theme's line colour.
Image* kotakBulat(RectTransform& rt, Color isi, Color garis) {
    Image* img = rt.gameObject().addComponent<Image>();
    img->setColor(isi);
    // Without this sprite the image stays a plain rectangle in the fill colour, so a missing asset
    // costs only the rounded corners.
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    // The outline is a child laid over the fill and ignores raycasts, so taps land on the fill
    // image. That fill is what the function returns and what tombol uses as the button's target
    // graphic.
    if (auto sp = ZupHudRapi::SpZup("garis_r12_w2")) {
        RectTransform* g = RectTransform::create("Garis", &rt.transform());
        penuh(*g);
        Image* gi = g->gameObject().addComponent<Image>();
        gi->setSprite(sp);
        gi->setType(ImageType::Sliced);
        gi->setColor(garis);
        gi->setRaycastTarget(false);
    }
    return img;
}

Color garisTema() { return ZupTemaUI::Garis(rgb(90, 96, 106)); }

Text* tulis(RectTransform& rt, const std::string& isi, float ukuran, Color warna, const std::shared_ptr<Font>& font,
            TextAlignment rata) {
    Text* t = rt.gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    else if (auto f = ZupTemaUI::FontIsi()) t->setFont(f);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    // Auto size shrinks a long text from ukuran down to 12 to fit its box, which lets translated
    // labels of different lengths share one layout.
    t->setAutoSize(true);
    t->setFontSizeMin(12);
    t->setFontSizeMax(ukuran);
    // Player names pass through here, so markup typed into a nickname has to show as plain
    // characters.
    t->setRichText(false);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setRaycastTarget(false);
    return t;
}

Button* tombol(RectTransform& rt, const std::string& label, Color isi, Color garis, Color warnaLabel,
               const std::shared_ptr<Font>& font, std::function<void()> klik) {
    Image* img = kotakBulat(rt, isi, garis);
    auto* b = rt.gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    RectTransform* l = RectTransform::create("Label", &rt.transform());
    penuh(*l);
    // These offsets replace the zero ones set by penuh: in the 96 x 96 KICK button the label gets
    // 80 x 88 units.
    l->setOffsetMin({8, 4});
    l->setOffsetMax({-8, -4});
    tulis(*l, label, 30, warnaLabel, font, TextAlignment::Center);
    // An empty function adds no listener, so such a button is drawn but does nothing.
    if (klik) b->onClick().addListener(std::move(klik));
    return b;
}

Image* lapisHitam(Transform& induk, float alfa) {
    RectTransform* rt = RectTransform::create("Gelap", &induk);
    penuh(*rt);
    Image* img = rt->gameObject().addComponent<Image>();
    img->setColor(Color{0, 0, 0, alfa});
    return img;
}

}  // namespace

// The click handlers hold a Ref and test it at each tap, because a button may be tapped when this
// object is already gone.
void ZupKickPemain::BangunUI() {
    // Taps need an event system. One is made only if none is current, and as a child it goes away
    // together with this object.
    if (!EventSystem::current()) GameObject::create("EventSystem (Kick)", &transform())->addComponent<EventSystem>();
    Ref<ZupKickPemain> self = this;

    Canvas* c = kanvas("ZupKick_UI", 1, &transform());
    RectTransform* btn = taruh(c->transform(), "BtnKick", 32, 540, 96, 96);
    tombol(*btn, ZupBahasa::T("KICK"), Merah, garisTema(), Color::white(), _font, [self] {
        if (auto* k = self.get()) k->BukaPanel(!k->PanelTerbuka());
    });
    _btnKick = &btn->gameObject();

    // The panel's sorting order of 60 puts it over the button's canvas at 1. _panel is the whole
    // canvas object, so switching it takes the dim layer and the confirmation along.
    Canvas* p = kanvas("ZupKick_Panel", 60, &transform());
    _panel = &p->gameObject();
    BangunPanel(p->transform());
}

// Creation order is drawing order here: the dim layer first, then the box, and the confirmation
// last so that it covers both.
void ZupKickPemain::BangunPanel(Transform& akar) {
    Ref<ZupKickPemain> self = this;
    lapisHitam(akar, 0.6f);
    RectTransform* kotak = tengah(akar, "Kotak", 900, 800);
    kotakBulat(*kotak, panelGelap(), garisTema());
    Transform& k = kotak->transform();

    tulis(*taruh(k, "Judul", 32, 24, 560, 64), ZupBahasa::T("KICK PEMAIN"), 44, Color::white(), _font, TextAlignment::Left);
    // Right-aligned by hand: 900 - 32 - 180 = 688 leaves a margin of 32 on the right, and the
    // title ends before it at 32 + 560 = 592.
    tombol(*taruh(k, "BtnTutup", 900 - 32 - 180, 20, 180, 72), ZupBahasa::T("TUTUP"), latarGelap(), garisTema(),
           Color::white(), _font, [self] {
               if (auto* z = self.get()) z->BukaPanel(false);
           });
    _teksInfo = tulis(*taruh(k, "Info", 32, 108, 640, 56), "", 28, redup(), _font, TextAlignment::Left);
    RectTransform* salin = taruh(k, "BtnSalin", 900 - 32 - 180, 100, 180, 68);
    tombol(*salin, ZupBahasa::T("SALIN"), latarGelap(), koin(), koin(), _font, [self] {
        if (auto* z = self.get()) z->Salin();
    });
    _btnSalin = &salin->gameObject();

    // The rows scroll between the room line and the message line.
    _isiDaftar = &ui::gulir(k, 32, 184, 836, 520, 8);
    // Centred on the list area: 384 + 60 and 184 + 260 both give 444. SegarkanDaftar shows or
    // hides it.
    RectTransform* kosong = taruh(k, "Kosong", 32, 384, 836, 120);
    _teksKosong = tulis(*kosong, ZupBahasa::T("Belum ada pemain lain di room ini."), 32, redup(), _font, TextAlignment::Center);

    _teksPesan = tulis(*taruh(k, "Pesan", 32, 720, 836, 56), "", 28, koin(), _font, TextAlignment::Left);
    BangunKonfirmasi(akar);
}

// The parent is the panel's root, not its box, so the second dim layer covers the whole panel and
// its buttons while a question is open.
void ZupKickPemain::BangunKonfirmasi(Transform& panel) {
    Ref<ZupKickPemain> self = this;
    RectTransform* lapis = RectTransform::create("Konfirmasi", &panel);
    penuh(*lapis);
    lapisHitam(lapis->transform(), 0.6f);
    RectTransform* kotak = tengah(lapis->transform(), "Kotak", 780, 380);
    kotakBulat(*kotak, panelGelap(), koin());
    Transform& k = kotak->transform();
    _teksTanya = tulis(*taruh(k, "Tanya", 40, 30, 700, 210), "", 34, Color::white(), _font, TextAlignment::Center);
    tombol(*taruh(k, "BtnBatal", 40, 270, 320, 80), ZupBahasa::T("BATAL"), latarGelap(), garisTema(), Color::white(), _font,
           [self] {
               if (auto* z = self.get()) z->BatalKick();
           });
    // With x = 780 - 40 - 320 = 420 the two buttons span 40 to 360 and 420 to 740, mirrored in the
    // box.
    tombol(*taruh(k, "BtnYaKick", 780 - 40 - 320, 270, 320, 80), ZupBahasa::T("YA, KICK"), Merah, garisTema(),
           Color::white(), _font, [self] {
               if (auto* z = self.get()) z->YaKick();
           });
    _konfirmasi = &lapis->gameObject();
    lapis->gameObject().setActive(false);
}

// Rebuilds the rows only when the set of other players or a nickname has changed, or when paksa is
// true. Outside a room it returns early and leaves the old rows and signature as they are.
void ZupKickPemain::SegarkanDaftar(bool paksa) {
    const NetClient* k = KlienMabar::adaKlien();
    Transform* isi = _isiDaftar.get();
    if (!k || !k->inRoom() || !isi) return;
    std::vector<NetPlayer> lain;
    std::string tanda;
    for (const auto& [aktor, p] : k->room()->players) {  // by actor number
        if (aktor == k->localActor() || p.isInactive) continue;
        lain.push_back(p);
        // The signature joins number and nickname, such as "2:A|3:B|", so a join, a leave or a
        // rename alters it.
        tanda += std::to_string(aktor) + ":" + p.nickname + "|";
    }
    if (!paksa && tanda == _tandaDaftar) return;
    _tandaDaftar = tanda;
    // Counting down keeps the indices still to visit valid while children are removed, and the
    // test before the decrement stops the unsigned index from wrapping at 0.
    for (size_t i = isi->childCount(); i-- > 0;) destroy(&isi->getChild(i)->gameObject());

    Ref<ZupKickPemain> self = this;
    for (const NetPlayer& p : lain) {
        std::string nama = NamaPemain(&p);
        std::string namaObjek = "Baris " + nama;
        // A slash acts as a path separator when objects are looked up by name, so it is replaced
        // in the object name; the visible label keeps it.
        for (char& ch : namaObjek)
            if (ch == '/') ch = '_';
        RectTransform* baris = RectTransform::create(namaObjek, isi);
        baris->setSizeDelta({836, 78});
        baris->gameObject().addComponent<LayoutElement>()->setPreferredHeight(78);
        kotakBulat(*baris, latarGelap(), garisTema());
        RectTransform* nt = RectTransform::create("Nama", &baris->transform());
        nt->setAnchors({0, 0}, {1, 1});
        nt->setOffsetMin({20, 6});
        // The 200 units kept free on the right hold the 160-wide button and its margin of 10,
        // leaving a gap of 30 after the name.
        nt->setOffsetMax({-200, -6});
        Text* t = tulis(*nt, nama, 30, Color::white(), _font, TextAlignment::Left);
        t->setWordWrapping(false);
        t->setOverflowMode(TextOverflowMode::Ellipsis);
        RectTransform* b = RectTransform::create("BtnKick", &baris->transform());
        b->setAnchors({1, 0.5f}, {1, 0.5f});
        b->setPivot({1, 0.5f});
        b->setSizeDelta({160, 62});
        b->setAnchoredPosition({-10, 0});
        // The lambda outlives the local list, so it copies the actor number instead of a pointer
        // to p. The player is looked up again at the tap, after checking that the client is still
        // in a room.
        const int aktor = p.actorNumber;
        tombol(*b, ZupBahasa::T("KICK"), Merah, garisTema(), Color::white(), _font, [self, aktor] {
            ZupKickPemain* z = self.get();
            const NetClient* c = KlienMabar::adaKlien();
            if (z && c && c->inRoom()) z->TanyaKick(c->player(aktor));
        });
    }
    if (Text* t = _teksKosong.get()) t->gameObject().setActive(lain.empty());
}

// Uses none of the kick tool's members: the font comes in as an argument and the canvas has no
// parent. Keep it that way, since the notice has to live on after the tool and its map are gone.
void ZupKickPemain::TampilNotis(std::shared_ptr<Font> font) {
    // Unlike the one in BangunUI, this event system is a root object kept across scene loads;
    // otherwise the OK button could lose its input with the map.
    if (!EventSystem::current()) {
        GameObject* es = GameObject::create("EventSystem (Kick)");
        es->addComponent<EventSystem>();
        dontDestroyOnLoad(es);
    }
    Canvas* c = kanvas("ZupKick_Notis", 32000, nullptr);
    GameObject* go = &c->gameObject();
    dontDestroyOnLoad(go);
    lapisHitam(c->transform(), 0.7f);
    RectTransform* kotak = tengah(c->transform(), "Kotak", 860, 440);
    kotakBulat(*kotak, panelGelap(), garisTema());
    Transform& k = kotak->transform();
    tulis(*taruh(k, "Judul", 40, 30, 780, 72), ZupBahasa::T("KAMU DI-KICK"), 50, koin(), font, TextAlignment::Center);
    tulis(*taruh(k, "Teks", 40, 118, 780, 170),
          ZupBahasa::T("Host ngeluarin kamu dari room ini.\nKamu ga bisa masuk room ini lagi selama 10 menit."), 32,
          Color::white(), font, TextAlignment::Center);
    // Both the OK button and the timer can remove the notice, so the handler goes through a Ref
    // and does nothing if it is already gone.
    Ref<GameObject> notis = go;
    tombol(*taruh(k, "BtnOK", 860 / 2 - 140, 320, 280, 84), ZupBahasa::T("OK"), ZupTemaUI::Aksen(rgb(79, 168, 42)),
           garisTema(), Color::white(), font, [notis] {
               if (GameObject* g = notis.get()) destroy(g);
           });
    // Gone after a while whatever the player does; the way out sets the time scale back to 1 first.
    destroy(go, LamaNotis);
}

}  // namespace zup::game
