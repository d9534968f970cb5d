// The workshop's screens, built in code: the square BENGKEL button with the
// message line, the "BENGKEL KU" panel and the (still hidden) build HUD.
#include <algorithm>
#include <cmath>
#include <regex>

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelKetuk.h"

#include "game/economy/ZupPremiumSewa.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1, so 245 becomes about 0.96. The palette
// functions below ask the theme again on each call, but a widget keeps the colour it was given
// until someone sets it anew.
Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color Gelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }
Color Gelap2() { return ZupTemaUI::Latar(rgb(16, 18, 22)); }
Color Garis() { return ZupTemaUI::Garis(rgb(90, 96, 106)); }
Color Hijau() { return ZupTemaUI::AksenTeksPutih(rgb(79, 168, 42)); }
Color Kuning() { return ZupTemaUI::Koin(rgb(245, 197, 24)); }
Color Abu() { return ZupTemaUI::Redup(rgb(154, 161, 172)); }

Canvas* Kanvas(const std::string& nama, int urutan, Transform* induk) {
    Canvas* c = ui::kanvas(nama, urutan, induk);
    // Match 1 scales by screen height alone: layout heights keep their proportion and a wider
    // screen just adds room at the sides.
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

// Anchor, pivot and position at one point of the parent; y upwards as the anchors are.
RectTransform* Taruh(Transform& induk, const std::string& nama, float ax, float ay, float x, float y, float w, float h) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    // Pivot and anchor are the same point, so the offset runs between matching corners: (1, 1)
    // with -24, -20 puts the top right corner 24 units left of and 20 below the parent's. Widgets
    // hung from the top therefore need a negative y.
    rt->setAnchors({ax, ay}, {ax, ay});
    rt->setPivot({ax, ay});
    rt->setAnchoredPosition({x, y});
    rt->setSizeDelta({w, h});
    return rt;
}

// Stretches over the whole parent with a margin of m on each side; the upper offsets are negative
// because they count from the parent's top right corner.
void Penuh(RectTransform& rt, float m) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({m, m});
    rt.setOffsetMax({-m, -m});
}

// Gives the rect a filled background and a separate outline child, which callers recolour later to
// mark a choice. The outline comes back through garis if that is not null. Without the background
// sprite the box stays a plain rectangle.
zup::Image* Kotak(RectTransform& rt, Color isi, zup::Image** garis) {
    zup::Image* img = rt.gameObject().addComponent<zup::Image>();
    img->setColor(isi);
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    RectTransform* g = RectTransform::create("Garis", &rt.transform());
    Penuh(*g, 0);
    zup::Image* gi = g->gameObject().addComponent<zup::Image>();
    gi->setColor(Garis());
    // The outline covers the whole box, so it must let presses through to the graphic beneath.
    gi->setRaycastTarget(false);
    if (auto sp = ZupHudRapi::SpZup("garis_r12_w2")) {
        gi->setSprite(sp);
        gi->setType(ImageType::Sliced);
    } else {
        // Without its sprite the outline would be a solid rectangle over the fill, so it is
        // hidden; the pointer handed out stays valid and recolouring it does no harm.
        g->gameObject().setActive(false);
    }
    if (garis) *garis = gi;
    return img;
}

// The smallest size auto-sizing may pick, in reference units: 14 px on a 720-line screen.
constexpr float UkuranMin = 21;

// Builds a label that fills the parent less the margin tepi and shrinks to fit. The lower size
// limit is the smaller of UkuranMin and ukuran, so a label asked for at 18 gets 18 to 18 rather
// than a minimum above its maximum.
Text* Teks(RectTransform& induk, const std::string& isi, float ukuran, Color warna, TextAlignment rata,
           const std::shared_ptr<Font>& font, float tepi = 10) {
    RectTransform* rt = RectTransform::create("Teks", &induk.transform());
    Penuh(*rt, tepi);
    Text* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setAutoSize(true);
    t->setFontSizeMin(std::min(UkuranMin, ukuran));
    t->setFontSizeMax(ukuran);
    t->setWordWrapping(true);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setRaycastTarget(false);
    return t;
}

// Box, click and label in one. Kotak runs first because the button needs its image as target
// graphic, and because the label, as the later sibling, then draws over the outline. The garis and
// teks outputs are optional: callers ask for them when the widget changes after it is built.
Button* Tombol(RectTransform& rt, const std::string& label, Color isi, std::function<void()> aksi,
               zup::Image** garis, Text** teks, const std::shared_ptr<Font>& font, float ukuran = 30) {
    zup::Image* img = Kotak(rt, isi, garis);
    auto* b = rt.gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    Text* t = Teks(rt, label, ukuran, Color::white(), TextAlignment::Center, font, 4);
    if (teks) *teks = t;
    if (aksi) b->onClick().addListener(std::move(aksi));
    return b;
}

}  // namespace

// Drops the opening angle bracket, without which no rich-text tag can begin: "<b>Raya" becomes
// "b>Raya". Names go through here before they are put into marked-up labels.
std::string ZupBengkel::TeksAman(const std::string& s) { return StringUtil::replace(s, "<", ""); }

// Asks for the state in the hierarchy, so a button whose canvas is off counts as hidden, and
// answers false while there is no instance.
bool ZupBengkel::TombolTampil() {
    const ZupBengkel* b = Instance.get();
    return b && b->tombol && b->tombol->activeInHierarchy();
}

bool ZupBengkel::PanelTerbuka() const { return panel && panel->activeSelf(); }

void ZupBengkel::BikinUI() {
    // Without an event system no button would get a press; one is made here if the scene has none.
    if (!EventSystem::current()) GameObject::create("EventSystem (Bengkel)", &transform())->addComponent<EventSystem>();
    // The click handlers capture this Ref instead of the raw pointer and check it on each press,
    // so a press that arrives after the workshop is gone does nothing.
    Ref<ZupBengkel> self = this;
    Canvas* c = Kanvas("ZupBengkel_UI", 1, &transform());
    kanvasTombol = &c->gameObject();
    RectTransform* b = Taruh(c->transform(), "BtnBengkel", 0, 1, 32, -420, 96, 96);
    Tombol(*b, ZupBahasa::T("BENGKEL"), Gelap(), [self] {
        if (auto* z = self.get()) z->BukaPanel(true);
    }, nullptr, nullptr, _font, 22);
    tombol = &b->gameObject();
    RectTransform* p = Taruh(c->transform(), "Pesan", 0.5f, 1, 0, -150, 900, 70);
    Text* tp = Teks(*p, "", 32, Kuning(), TextAlignment::Center, _font);
    tp->setOutlineWidth(0.25f);
    tp->setOutlineColor(Color{0, 0, 0, 230 / 255.0f});
    teksPesan = tp;

    // The panel gets order 50 and the build HUD 60, against 1 for the button and message line.
    // Both are filled while active and switched off at the end, so the rest of the class finds
    // finished widgets behind every stored reference.
    Canvas* pc = Kanvas("ZupBengkel_Panel", 50, &transform());
    panel = &pc->gameObject();
    BangunPanel(pc->transform());
    Canvas* hc = Kanvas("ZupBengkel_Bangun", 60, &transform());
    hudBangun = &hc->gameObject();
    BangunBangunHud(hc->transform());
    panel->setActive(false);
    hudBangun->setActive(false);
}

// Lays out the panel in a fixed box of 1100 by 700 units. Labels that depend on state are created
// empty and kept in fields or in arrays by slot and plot number; Segarkan writes them once the
// panel is open.
void ZupBengkel::BangunPanel(Transform& akar) {
    Ref<ZupBengkel> self = this;
    RectTransform* redup = RectTransform::create("Redup", &akar);
    Penuh(*redup, 0);
    redup->gameObject().addComponent<zup::Image>()->setColor(Color{0, 0, 0, 0.6f});
    RectTransform* kotak = Taruh(akar, "Kotak", 0.5f, 0.5f, 0, 0, 1100, 700);
    Kotak(*kotak, Gelap2(), nullptr);
    Transform& k = kotak->transform();

    const std::string judul = ZupBahasa::Index() == 0 ? "BENGKEL <color=#F5C518>KU</color>" : "BENGKEL KU";
    Text* tj = Teks(*Taruh(k, "Judul", 0, 1, 30, -18, 600, 64), judul, 44, Color::white(), TextAlignment::Left, _font);
    tj->setRichText(true);
    Tombol(*Taruh(k, "Tutup", 1, 1, -24, -20, 170, 60), ZupBahasa::T("TUTUP"), Gelap(), [self] {
        if (auto* z = self.get()) z->BukaPanel(false);
    }, nullptr, nullptr, _font);
    // Slots start at 30, 382 and 734 and are 336 wide, which leaves gaps of 16 and ends at 1070,
    // the same 30 from the edge as on the left. The number is captured by value, so each handler
    // keeps its own slot.
    for (int n = 0; n < 3; ++n) {
        zup::Image* g = nullptr;
        Text* t = nullptr;
        Tombol(*Taruh(k, "Slot" + std::to_string(n), 0, 1, 30 + 352.0f * n, -100, 336, 130), "", Gelap(), [self, n] {
            if (auto* z = self.get()) z->PilihSlot(n);
        }, &g, &t, _font);
        t->setAlignment(TextAlignment::Left);
        t->setRichText(true);
        teksSlot[static_cast<size_t>(n)] = t;
        garisSlot[static_cast<size_t>(n)] = g;
    }
    Teks(*Taruh(k, "LabelNama", 0, 1, 30, -246, 220, 60), ZupBahasa::T("Nama bengkel"), 28, Abu(), TextAlignment::Left,
         _font);
    RectTransform* nama = Taruh(k, "Nama", 0, 1, 250, -246, 480, 60);
    zup::Image* ki = Kotak(*nama, Gelap(), nullptr);
    RectTransform* area = RectTransform::create("Area", &nama->transform());
    Penuh(*area, 6);
    // The mask cuts off a name longer than the field: the text does not wrap and would otherwise
    // run out over the neighbouring buttons.
    area->gameObject().addComponent<RectMask2D>();
    RectTransform* ti = RectTransform::create("Teks", &area->transform());
    Penuh(*ti, 0);
    Text* t = ti->gameObject().addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setFontSize(30);
    t->setColor(Color::white());
    t->setWordWrapping(false);
    // What is typed shows as typed, tags included, so the player sees the exact characters of the
    // name.
    t->setRichText(false);
    t->setAlignment(TextAlignment::Left);
    RectTransform* ph = RectTransform::create("Placeholder", &area->transform());
    Penuh(*ph, 0);
    Text* tph = ph->gameObject().addComponent<Text>();
    if (_font) tph->setFont(_font);
    tph->setText(ZupBahasa::T("ketik nama…"));
    tph->setFontSize(30);
    tph->setColor(Garis());
    tph->setAlignment(TextAlignment::Left);
    auto* f = nama->gameObject().addComponent<InputField>();
    f->setTargetGraphic(ki);
    f->setTextComponent(t);
    f->setPlaceholder(tph);
    f->setLineType(LineType::SingleLine);
    f->setCharacterLimit(ZupBengkelData::MaksNama);
    // Reports when editing ends, not on each key, so GantiNama gets a whole name.
    f->onEndEdit().addListener([self](const std::string& s) {
        if (auto* z = self.get()) z->GantiNama(s);
    });
    inputNama = f;

    Text* tg = nullptr;
    RectTransform* g = Taruh(k, "GambarPapan", 0, 1, 742, -246, 214, 60);
    Tombol(*g, ZupBahasa::T("GAMBAR PAPAN"), Gelap(), [self] {
        if (auto* z = self.get()) z->PilihGambarPapan();
    }, nullptr, &tg, _font, 24);
    teksGambarBtn = tg;
    objGambar = &g->gameObject();
    RectTransform* lg = Taruh(k, "LepasGambar", 0, 1, 964, -246, 106, 60);
    Tombol(*lg, ZupBahasa::T("LEPAS"), Gelap(), [self] {
        if (auto* z = self.get()) z->LepasGambarPapan();
    }, nullptr, nullptr, _font, 24);
    objLepasGambar = &lg->gameObject();
    teksTanah = Teks(*Taruh(k, "LabelTanah", 0, 1, 30, -322, 1040, 50), "", 28, Abu(), TextAlignment::Left, _font);
    // The plot buttons are all created here, whatever the map offers; Segarkan shows as many as
    // there are plots. They run in rows of four: n = 5 falls in column 1 of row 1, at x 293 and y
    // -444.
    for (int n = 0; n < MaksTombolKav; ++n) {
        zup::Image* gk = nullptr;
        Text* tk = nullptr;
        RectTransform* b =
            Taruh(k, "Kav" + std::to_string(n), 0, 1, 30 + 263.0f * (n % 4), -376 - 68.0f * (n / 4), 251, 58);
        Tombol(*b, "", Gelap(), [self, n] {
            if (auto* z = self.get()) z->PilihKav(n);
        }, &gk, &tk, _font, 24);
        // Plot labels carry an owner's name and need no markup, so tags are turned off.
        tk->setRichText(false);
        teksKav[static_cast<size_t>(n)] = tk;
        garisKav[static_cast<size_t>(n)] = gk;
        objKav[static_cast<size_t>(n)] = &b->gameObject();
    }
    Text* tb = nullptr;
    // This is the place to the left of the Muncul button, which spans -380 to -30 from the right
    // edge. Segarkan moves the button into that corner when Muncul is hidden.
    RectTransform* bb = Taruh(k, "Bangun", 1, 0, -400, 24, 340, 76);
    isiBangun = Tombol(*bb, "", Gelap(), [self] {
        if (auto* z = self.get()) z->TekanBangun();
    }, nullptr, &tb, _font)->gameObject().getComponent<zup::Image>();
    tb->setRichText(true);
    teksBangunBtn = tb;
    objBangun = &bb->gameObject();
    Text* tm = nullptr;
    zup::Image* gm = nullptr;
    RectTransform* mb = Taruh(k, "Muncul", 1, 0, -30, 24, 350, 76);
    isiMuncul = Tombol(*mb, "", Hijau(), [self] {
        if (auto* z = self.get()) z->TekanMuncul();
    }, &gm, &tm, _font)->gameObject().getComponent<zup::Image>();
    // Muncul shows its state by its fill colour, so its outline is asked for just to be hidden.
    gm->gameObject().setActive(false);
    teksMunculBtn = tm;
    objMuncul = &mb->gameObject();
    teksPesanPanel =
        Teks(*Taruh(k, "PesanPanel", 0, 0, 30, 106, 1040, 46), "", 28, Kuning(), TextAlignment::Left, _font);
}

void ZupBengkel::BangunBangunHud(Transform& akar) {
    // Build mode's screen, hidden until build mode shows it; its controls call build mode's operations.
    Ref<ZupBengkel> self = this;
    // Has to be the first child: siblings made later lie over it and get their presses before it
    // does. The transparent image is what gives the pointer something to hit.
    RectTransform* a = RectTransform::create("AreaKetuk", &akar);
    Penuh(*a, 0);
    a->gameObject().addComponent<zup::Image>()->setColor(Color{0, 0, 0, 0});
    // ZupBengkelKetuk ignores presses and drags as long as this reference is empty.
    a->gameObject().addComponent<ZupBengkelKetuk>()->bengkel = this;
    const Color garisHitam{0, 0, 0, 230 / 255.0f};

    RectTransform* judul = Taruh(akar, "Judul", 0, 1, 24, -20, 620, 64);
    Kotak(*judul, Gelap(), nullptr);
    Text* tj = Teks(*judul, "", 30, Color::white(), TextAlignment::Left, _font);
    tj->setRichText(true);
    teksJudulBangun = tj;
    Text* tp = Teks(*Taruh(akar, "Petunjuk", 0, 1, 28, -88, 1150, 70),
                    ZupBahasa::T("1 jari: ketuk / usap buat masang. 2 jari: geser kamera, cubit buat zoom.\nPaling gampang: "
                                 "LANTAI → TEMBOK OTOMATIS → ATAP OTOMATIS."),
                    24, Color::white(), TextAlignment::Left, _font, 0);
    tp->setOutlineWidth(0.25f);
    tp->setOutlineColor(garisHitam);
    Text* pesan = Teks(*Taruh(akar, "Pesan", 0.5f, 1, 0, -150, 900, 60), "", 30, Kuning(), TextAlignment::Center, _font, 0);
    pesan->setOutlineWidth(0.25f);
    pesan->setOutlineColor(garisHitam);
    teksPesanBangun = pesan;
    Tombol(*Taruh(akar, "Selesai", 1, 1, -24, -20, 330, 72), ZupBahasa::T("SELESAI + SIMPAN"), Hijau(), [self] {
        if (auto* z = self.get()) z->SelesaiBangun();
    }, nullptr, nullptr, _font);
    // One row per camera button. A kali of 0 marks the centring button, which calls TengahinKamera
    // instead of Zum; the other two factors are reciprocals, 0.8 times 1.25 being 1.
    struct Zum {
        const char* nama;
        const char* label;
        float ukuran, y, kali, lebar;
    };
    // "TENGAH" gets a wider button: in an 84-wide one it would shrink under the smallest readable size.
    for (const Zum& z : {Zum{"ZumDeket", "+", 50, -170, 0.8f, 84}, Zum{"ZumJauh", "\u2212", 50, -264, 1.25f, 84},
                         Zum{"ZumTengah", "TENGAH", 24, -358, 0, 130}}) {
        // Copied out because z refers to an element of the loop's temporary list, which is gone by
        // the time the button is pressed.
        const float kali = z.kali;
        Tombol(*Taruh(akar, z.nama, 0, 1, 24, z.y, z.lebar, 84), ZupBahasa::T(z.label), Gelap(), [self, kali] {
            if (auto* b = self.get()) {
                if (kali > 0) b->Zum(kali);
                else b->TengahinKamera();
            }
        }, nullptr, nullptr, _font, z.ukuran);
    }

    RectTransform* contoh = Taruh(akar, "PilihContoh", 0.5f, 0.5f, 0, 60, 900, 300);
    Kotak(*contoh, Gelap2(), nullptr);
    Teks(*Taruh(contoh->transform(), "Judul", 0.5f, 1, 0, -16, 860, 60), ZupBahasa::T("MAU MULAI DARI MANA?"), 36,
         Color::white(), TextAlignment::Center, _font);
    const char* contohLabel[3] = {"BENGKEL KECIL\n<size=65%>langsung jadi 3 × 3</size>",
                                  "BENGKEL SEDANG\n<size=65%>langsung jadi 4 × 4</size>",
                                  "DARI NOL\n<size=65%>susun sendiri</size>"};
    // Starts at 24, 312 and 600 with a width of 276: gaps of 12, and 24 left at both ends of the
    // 900-wide box. The first two, which place a ready-made workshop, are green.
    for (int n = 0; n < 3; ++n) {
        Text* t = nullptr;
        Tombol(*Taruh(contoh->transform(), "Contoh" + std::to_string(n), 0, 0, 24 + 288.0f * n, 24, 276, 180),
               ZupBahasa::T(contohLabel[n]), n < 2 ? Hijau() : Gelap(), [self, n] {
                   if (auto* z = self.get()) z->PilihContoh(n);
               }, nullptr, &t, _font, 34);
        t->setRichText(true);
    }
    // Stays hidden until TampilBangun finds an empty draft.
    contoh->gameObject().setActive(false);
    objContoh = &contoh->gameObject();

    // The position in this list is the number TekanAlat receives, and the tests on n below pick
    // out widgets by it. Moving an entry means changing those tests and TekanAlat along with it.
    const char* alat[8] = {"PUTAR\nKAMERA", "HAPUS",       "WARNA",           "LANTAI 1",
                           "BATALIN",       "ATUR\nPOSISI", "TEMBOK\nOTOMATIS", "ATAP\nOTOMATIS"};
    for (int n = 0; n < 8; ++n) {
        zup::Image* g = nullptr;
        Text* t = nullptr;
        Button* b = Tombol(*Taruh(akar, "Alat" + std::to_string(n), 1, 1, -24, -104 - 88.0f * n, 190, 80),
                           ZupBahasa::T(alat[n]), Gelap(), [self, n] {
                               if (auto* z = self.get()) z->TekanAlat(n);
                           }, &g, &t, _font, 26);
        // The two automatic tools keep this green outline; SegarkanBangun recolours just the
        // outlines of entries 1 and 5.
        if (n >= 6 && g) g->setColor(Hijau());
        if (n == 1) garisHapus = g;
        if (n == 2) {
            isiWarna = b->gameObject().getComponent<zup::Image>();
            teksWarna = t;
        }
        if (n == 3) teksLantai = t;
        if (n == 5) garisGeser = g;
    }

    // Lies on the same strip at the bottom as the parts bar further down, so SegarkanBangun shows
    // one or the other, depending on geser.
    RectTransform* geser = RectTransform::create("Geser", &akar);
    geser->setAnchors({0, 0}, {1, 0});
    geser->setPivot({0.5f, 0});
    geser->setOffsetMin({24, 20});
    geser->setOffsetMax({-24, 130});
    Kotak(*geser, Gelap(), nullptr);
    const char* arah[6] = {"KIRI", "ATAS", "BAWAH", "KANAN", "PUTAR\nKIRI", "PUTAR\nKANAN"};
    for (int n = 0; n < 6; ++n) {
        RectTransform* b = RectTransform::create("Arah" + std::to_string(n), &geser->transform());
        b->setAnchors({0, 0}, {0, 1});
        b->setPivot({0, 0.5f});
        // Each button takes 170 units and a gap of 8, so the sixth ends at 1068 and the
        // explanation can start at 1088.
        b->setOffsetMin({8 + 178.0f * n, 8});
        b->setOffsetMax({8 + 178.0f * n + 170, -8});
        Tombol(*b, ZupBahasa::T(arah[n]), Gelap2(), [self, n] {
            if (auto* z = self.get()) z->GeserKerja(n);
        }, nullptr, nullptr, _font, 26);
    }
    RectTransform* tg = RectTransform::create("Keterangan", &geser->transform());
    tg->setAnchors({0, 0}, {1, 1});
    tg->setOffsetMin({1088, 0});
    tg->setOffsetMax({-12, 0});
    Teks(*tg, ZupBahasa::F("Geser bengkel dari kavling (garis kuning). Maksimal {0} m. Pencet ATUR POSISI lagi buat balik "
                           "masang.",
                           8),
         22, Abu(), TextAlignment::Left, _font, 0);
    geser->gameObject().setActive(false);
    barGeser = &geser->gameObject();

    RectTransform* potong = RectTransform::create("Potongan", &akar);
    potong->setAnchors({0, 0}, {1, 0});
    potong->setPivot({0.5f, 0});
    potong->setOffsetMin({24, 20});
    potong->setOffsetMax({-24, 226});
    Kotak(*potong, Gelap(), nullptr);
    barPotongan = &potong->gameObject();
    for (int n = 0; n < ZupBengkelData::JumlahJenis; ++n) {
        RectTransform* b = RectTransform::create("Jenis" + std::to_string(n), &potong->transform());
        // Tabs share the bar by fractions of its width, so they fill it on any screen. The cast
        // matters: dividing two whole numbers would give 0 for each left edge. Insets of 2 leave 4
        // units between neighbours, while the outer ends keep 8.
        const float kiri = static_cast<float>(n) / ZupBengkelData::JumlahJenis;
        const float kanan = static_cast<float>(n + 1) / ZupBengkelData::JumlahJenis;
        b->setAnchors({kiri, 1}, {kanan, 1});
        b->setPivot({0.5f, 1});
        b->setOffsetMin({n == 0 ? 8.0f : 2.0f, -78});
        b->setOffsetMax({n == ZupBengkelData::JumlahJenis - 1 ? -8.0f : -2.0f, -8});
        const std::string label = n == 5 ? "TIANG +\nPERABOT" : ZupBengkelData::NamaJenis[static_cast<size_t>(n)];
        zup::Image* g = nullptr;
        Tombol(*b, ZupBahasa::T(label), Gelap2(), [self, n] {
            if (auto* z = self.get()) z->PilihJenis(n);
        }, &g, nullptr, _font, 22);
        garisJenis[static_cast<size_t>(n)] = g;
    }
    // The window for the item row starts 86 below the bar's top, 8 under the tabs, and clips what
    // is scrolled out of it.
    RectTransform* jendela = RectTransform::create("Jendela", &potong->transform());
    jendela->setAnchors({0, 0}, {1, 1});
    jendela->setOffsetMin({8, 8});
    jendela->setOffsetMax({-8, -86});
    jendela->gameObject().addComponent<RectMask2D>();
    RectTransform* isi = RectTransform::create("Isi", &jendela->transform());
    // Both x anchors sit at the left edge, so the size set in IsiItem is the row's real width,
    // while the height follows the window.
    isi->setAnchors({0, 0}, {0, 1});
    isi->setPivot({0, 0.5f});
    isi->setOffsetMin({0, 0});
    isi->setOffsetMax({0, 0});
    auto* gulir = jendela->gameObject().addComponent<ScrollRect>();
    gulir->setViewport(jendela);
    gulir->setContent(isi);
    gulir->setHorizontal(true);
    gulir->setVertical(false);
    gulir->setMovementType(ScrollRect::MovementType::Clamped);
    isiItem = isi;
    gulirItem = gulir;
    // Comes after isiItem and gulirItem are set, because IsiItem returns at once without the first
    // and skips the scroll reset without the second.
    IsiItem();
}

// Turns a prefab name into a button label: the part up to the first underscore goes, a capital
// after a small letter or digit gets a space before it, and remaining underscores become line
// breaks. "Wall_BrickOld_02" ends as "BRICK OLD" over "02". Capitals come last, since the split
// needs the original case. An empty name is the plain piece.
std::string ZupBengkel::LabelItem(const ZupBengkelData::Item& item) {
    if (item.prefab.empty()) return ZupBahasa::T("POLOS");
    const size_t garis = item.prefab.find('_');
    std::string nama = garis == std::string::npos ? item.prefab : item.prefab.substr(garis + 1);
    nama = std::regex_replace(nama, std::regex("([a-z0-9])([A-Z])"), "$1 $2");
    return StringUtil::toUpperInvariant(StringUtil::replace(nama, "_", "\n"));
}

// Rebuilds the item row for the chosen kind. New outlines start in the neutral colour, so the
// selected item is marked by the next SegarkanBangun, not here.
void ZupBengkel::IsiItem() {
    RectTransform* isi = isiItem.get();
    if (!isi) return;
    // Runs from the last child down, since destroying at once moves later children forward and a
    // rising index would skip some.
    for (size_t i = isi->transform().childCount(); i-- > 0;) destroyImmediate(&isi->transform().getChild(i)->gameObject());
    nomorItem.clear();
    garisItem.clear();
    Ref<ZupBengkel> self = this;
    const auto& kat = ZupBengkelData::Katalog();
    int tempat = 0;
    // Places the next button at 178 units per place taken so far plus geserX, and counts it. Order
    // of calls is therefore order on screen.
    auto taruh = [&](const std::string& nama, float lebar, float geserX) {
        RectTransform* b = RectTransform::create(nama, &isi->transform());
        b->setAnchors({0, 0}, {0, 1});
        b->setPivot({0, 0.5f});
        const float x = 178.0f * static_cast<float>(tempat) + geserX;
        b->setOffsetMin({x, 0});
        b->setOffsetMax({x + lebar, 0});
        ++tempat;
        return b;
    };
    for (size_t n = 0; n < kat.size(); ++n) {
        if (kat[n].jenis != jenisPilih) continue;
        // This is the number in the catalogue, not the place in the row: with a filter on the
        // kind, the first button may stand for entry 12. nomorItem and garisItem grow together, so
        // the same index in both means the same button.
        const int i = static_cast<int>(n);
        zup::Image* g = nullptr;
        Tombol(*taruh("Item" + std::to_string(n), 170, 0), LabelItem(kat[n]), Gelap2(), [self, i] {
            if (auto* z = self.get()) z->PilihItem(i);
        }, &g, nullptr, _font, 24);
        nomorItem.push_back(i);
        garisItem.push_back(g);
    }
    // Kind 8 also gets the buttons for the player's own picture; those that remove it or change
    // the board's width appear once the active slot has one.
    if (jenisPilih == 8 && GAMBAR_PAPAN_AKTIF) {
        const bool ada = AdaGambarPapan(slotAktif);
        auto kuning = [&](RectTransform& b, const std::string& label, std::function<void()> aksi) {
            zup::Image* g = nullptr;
            Text* t = nullptr;
            Tombol(b, label, Gelap2(), std::move(aksi), &g, &t, _font, 24);
            if (g) g->setColor(Kuning());
            if (t) t->setColor(Kuning());
        };
        // Set 20 off from the items and 190 wide, it reaches 20 further than a normal button, so
        // the ones after it shift by 40. After three items it spans 554 to 744 and the next starts
        // at 752.
        kuning(*taruh("GambarSendiri", 190, 20),
               ada ? ZupBahasa::T("GANTI\nGAMBAR") : ZupBahasa::T("PAKE GAMBAR\nSENDIRI"), [self] {
                   if (auto* z = self.get()) z->PilihGambarPapan();
               });
        if (ada) {
            kuning(*taruh("LepasGambar", 170, 40), ZupBahasa::T("LEPAS\nGAMBAR"), [self] {
                if (auto* z = self.get()) z->LepasGambarPapan();
            });
            kuning(*taruh("LebarPapan0", 170, 40), ZupBahasa::T("PAPAN\nSEMPITIN"), [self] {
                if (auto* z = self.get()) z->UbahLebarPapan(-0.5f);
            });
            kuning(*taruh("LebarPapan1", 170, 40), ZupBahasa::T("PAPAN\nLEBARIN"), [self] {
                if (auto* z = self.get()) z->UbahLebarPapan(0.5f);
            });
        }
    }
    // The extra 40 makes room for that shift: with seven places the last button ends at 1278 and
    // the row is 1286 wide. The scroll then returns to the left, as the old position belonged to
    // another row.
    isi->setSizeDelta({178.0f * static_cast<float>(tempat) + 40, isi->sizeDelta().y});
    if (ScrollRect* g = gulirItem.get()) g->setHorizontalNormalizedPosition(0);
}

// The HUD is switched on before the refresh, because SegarkanBangun returns at once while it is
// inactive. The choice of a starting workshop appears for an empty draft.
void ZupBengkel::TampilBangun(bool tampil) {
    if (GameObject* h = hudBangun.get()) h->setActive(tampil);
    if (GameObject* c = objContoh.get()) c->setActive(tampil && kerja.Kosong());
    if (tampil) SegarkanBangun();
}

bool ZupBengkel::ContohTampil() const { return objContoh && objContoh->activeSelf(); }

// Writes the build state into the HUD's widgets and reads nothing back, so it can be called after
// any change; outside build mode it does nothing.
void ZupBengkel::SegarkanBangun() {
    if (!hudBangun || !hudBangun->activeSelf() || !LagiBangun()) return;
    // An unnamed draft is called by its slot, counted from 1: slot 1 gives "Bengkel 2". A given
    // name loses its angle brackets because the title uses markup.
    std::string nama = kerja.nama.empty() ? ZupBahasa::F("Bengkel {0}", slotAktif + 1) : TeksAman(kerja.nama);
    if (Text* t = teksJudulBangun.get())
        t->setText(ZupBahasa::T("BANGUN") + " · <color=#F5C518>" + StringUtil::toUpperInvariant(nama) + "</color>  " +
                   std::to_string(kerja.isi.size()) + " " + ZupBahasa::T("potong"));
    if (zup::Image* g = garisHapus.get()) g->setColor(hapus ? Merah : Garis());
    if (zup::Image* g = garisGeser.get()) g->setColor(geser ? Kuning() : Garis());
    if (GameObject* b = barGeser.get()) b->setActive(geser);
    if (GameObject* b = barPotongan.get()) b->setActive(!geser);
    // The clamp keeps the index within 0 to 7 whatever value warna holds.
    const Color32& p = ZupBengkelData::Palet[static_cast<size_t>(std::clamp(warna, 0, 7))];
    if (zup::Image* i = isiWarna.get()) i->setColor(Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
    // Weighs the channels by how bright they look and picks dark text above 140. A swatch of (245,
    // 197, 24) comes to about 192 and gets dark text; (79, 168, 42) comes to about 127 and gets
    // white.
    if (Text* t = teksWarna.get()) t->setColor(0.3f * p.r + 0.59f * p.g + 0.11f * p.b > 140 ? rgb(16, 18, 22) : Color::white());
    if (Text* t = teksLantai.get()) t->setText(ZupBahasa::F("LANTAI {0}", lantai + 1));
    // In erase mode no item is marked, since a tap then removes instead of placing the chosen one.
    for (size_t i = 0; i < garisItem.size() && i < nomorItem.size(); ++i)
        if (zup::Image* g = garisItem[i].get()) g->setColor(!hapus && nomorItem[i] == item ? Kuning() : Garis());
    for (size_t n = 0; n < garisJenis.size(); ++n)
        if (zup::Image* g = garisJenis[n].get()) g->setColor(static_cast<int>(n) == jenisPilih ? Kuning() : Garis());
}

// Closing works in any state, but opening is refused where the workshop is not allowed or building
// is under way. The panel is made active before Segarkan, which ignores a closed one.
void ZupBengkel::BukaPanel(bool buka) {
    GameObject* p = panel.get();
    if (!p) return;
    if (!buka) {
        p->setActive(false);
        cekPatok = 0;
        return;
    }
    if (!Boleh() || LagiBangun()) return;
    p->setActive(true);
    cekPatok = 0;
    // A plot picked earlier stays picked; otherwise the player's own plot comes first, then the
    // nearest empty one.
    if (kavPilih < 0) kavPilih = kavKu >= 0 ? kavKu : KavlingKosongTerdekat();
    if (Text* t = teksPesan.get()) t->setText("");
    _tandaKav.clear();  // each opening says who stands where
    Segarkan();
}

// Tells whether another mode has the screen. The hooks are optional, so each is tested before its
// call.
bool ZupBengkel::ModeLain() {
    const Kait& h = kait();
    if (h.kameraBebas && h.kameraBebas()) return true;
    if (h.modeFitment && h.modeFitment()) return true;
    const float kini = Time::unscaledTime();
    // Looking for the cinema cameras is limited to once in two seconds; the checks it returned are
    // still asked on each call, so a camera already found is noticed at once.
    if (h.cariSinema && kini >= cekKamera) {
        sinema = h.cariSinema();
        cekKamera = kini + 2.0f;
    }
    for (const auto& f : sinema)
        if (f && f()) return true;
    return false;
}

// Runs the timed part of the screens: messages expire, the button follows the rules and the open
// panel is refreshed. A deadline of 0 means no message is waiting, so the texts are cleared once
// and then left alone.
void ZupBengkel::AturTombol() {
    const float kini = Time::unscaledTime();
    if (pesanSampai > 0 && kini >= pesanSampai) {
        pesanSampai = 0;
        if (Text* t = teksPesan.get()) t->setText("");
        if (Text* t = teksPesanPanel.get()) t->setText("");
    }
    if (pesanBangunSampai > 0 && kini >= pesanBangunSampai) {
        pesanBangunSampai = 0;
        if (Text* t = teksPesanBangun.get()) t->setText("");
    }
    const bool lain = ModeLain();
    const bool tampil = Boleh() && !lain && !LagiBangun();
    if (GameObject* b = tombol.get(); b && b->activeSelf() != tampil) b->setActive(tampil);
    // Closing comes before the refresh below, so a panel that has just lost its permission is not
    // filled again.
    if (PanelTerbuka() && !LagiBangun() && (lain || !Boleh())) BukaPanel(false);
    if (PanelTerbuka() && kini >= segarBerikut) Segarkan();
}

// Fills the open panel from the current slots, plots and rental state. Setting the next time first
// means that a direct call, after a press for instance, also puts off the regular refresh by a
// full second.
void ZupBengkel::Segarkan() {
    if (!PanelTerbuka()) return;
    segarBerikut = Time::unscaledTime() + 1.0f;
    const bool muncul = static_cast<bool>(punyaku);
    for (int n = 0; n < 3; ++n) {
        const auto& r = Slot(n);
        // A given name wins even if the slot is empty. Without one, an empty slot reads "Slot
        // kosong" and a filled one takes its number, so index 2 becomes "Bengkel 3".
        std::string nama = r.nama.empty() ? (r.Kosong() ? ZupBahasa::T("Slot kosong") : ZupBahasa::F("Bengkel {0}", n + 1))
                                          : r.nama;
        std::string baris2 = r.Kosong() ? ZupBahasa::T("ketuk buat pilih")
                                        : ZupBahasa::F("{0} potong", static_cast<int>(r.isi.size()));
        if (n == slotAktif && muncul) baris2 += " · <color=#7CFF8A>" + ZupBahasa::T("lagi muncul") + "</color>";
        // The noparse tags print the name literally, and TeksAman keeps the name from closing them
        // itself, as it can no longer contain a tag's opening bracket.
        if (Text* t = teksSlot[static_cast<size_t>(n)].get())
            t->setText("<noparse>" + StringUtil::toUpperInvariant(TeksAman(nama)) +
                       "</noparse>\n<size=75%><color=#9AA1AC>" + baris2 + "</color></size>");
        if (zup::Image* g = garisSlot[static_cast<size_t>(n)].get()) g->setColor(n == slotAktif ? Kuning() : Garis());
    }
    const auto& aktif = Slot(slotAktif);
    // A focused field is left alone, or the refresh each second would overwrite what the player is
    // typing. Setting the text without notice keeps this from passing for an edit.
    if (InputField* f = inputNama.get(); f && !f->isFocused()) f->setTextWithoutNotify(aktif.nama);
    const bool adaGambar = AdaGambarPapan(slotAktif);
    if (GameObject* g = objGambar.get()) g->setActive(GAMBAR_PAPAN_AKTIF);
    if (Text* t = teksGambarBtn.get()) t->setText(adaGambar ? ZupBahasa::T("GANTI GAMBAR") : ZupBahasa::T("GAMBAR PAPAN"));
    if (GameObject* g = objLepasGambar.get()) g->setActive(adaGambar);
    for (int n = 0; n < MaksTombolKav; ++n) {
        const size_t i = static_cast<size_t>(n);
        GameObject* o = objKav[i].get();
        if (!o) continue;
        // Buttons beyond the number of plots are hidden; plots beyond MaksTombolKav get no button.
        const bool ada = n < static_cast<int>(kav.size());
        o->setActive(ada);
        if (!ada) continue;
        std::string pemilik;
        std::string isi;
        const bool dipakai = Dipakai(n, &pemilik);
        // The player's own standing workshop is tested first, so that plot reads as theirs even if
        // Dipakai reports it taken. A free plot shows its distance in whole metres.
        if (n == kavKu && muncul) isi = ZupBahasa::T("bengkel lo");
        else if (dipakai) isi = ZupBahasa::F("dipake {0}", TeksAman(pemilik));
        else isi = std::to_string(Mathf::roundToInt(JarakKe(n))) + " m";
        if (Text* t = teksKav[i].get()) {
            t->setText(ZupBahasa::F("KAVLING {0}", n + 1) + " · " + isi);
            t->setColor(dipakai ? Garis() : Color::white());
        }
        if (zup::Image* g = garisKav[i].get()) g->setColor(n == kavPilih ? Kuning() : Garis());
    }
    // Who stands where, written when it changes: the other players' plots seen from this phone.
    std::string tanda;
    for (int n = 0; n < std::min(MaksTombolKav, static_cast<int>(kav.size())); ++n) {
        std::string pemilik;
        if (Dipakai(n, &pemilik)) tanda += (tanda.empty() ? "" : ", ") + ZupBahasa::F("KAVLING {0}", n + 1) + " · " +
                                           ZupBahasa::F("dipake {0}", TeksAman(pemilik));
    }
    // The panel refreshes each second, so the line is logged just when it differs from the last
    // one. An empty list is remembered but not logged, so the same owner coming back is written
    // again.
    if (tanda != _tandaKav) {
        _tandaKav = tanda;
        if (!tanda.empty()) Log::info("[Bengkel] panel: " + tanda);
    }
    const bool adaKav = !kav.empty();
    if (Text* t = teksTanah.get()) {
        t->setText(adaKav ? ZupBahasa::T("Pilih tanah (ketuk salah satu, yang kuning = kepilih)")
                          : ZupBahasa::T("Map ini belum ada tanah buat bengkel."));
        t->setColor(adaKav ? Abu() : Kuning());
    }
    // An empty slot has nothing to put up: Muncul is hidden below, and the build button moves from
    // -400 to -30, into the corner that this frees.
    const bool kosong = aktif.Kosong();
    if (GameObject* b = objBangun.get()) {
        b->setActive(adaKav);
        if (auto* rt = b->getComponent<RectTransform>()) rt->setAnchoredPosition({kosong ? -30.0f : -400.0f, 24});
    }
    if (Text* t = teksBangunBtn.get()) {
        std::string s = kosong ? ZupBahasa::T("BANGUN BENGKEL") : ZupBahasa::T("UBAH BENGKEL");
        // Without a running rental the label gets a smaller second line with the ads watched so
        // far, such as "NONTON IKLAN 1/2".
        if (!ZupPremiumSewa::Aktif("bengkel"))
            s += "\n<size=75%>" + ZupBahasa::F("NONTON IKLAN {0}/{1}", ZupPremiumSewa::IklanDitonton("bengkel"), 2) +
                 "</size>";
        t->setText(s);
    }
    // Green marks the next step: building while the slot is empty, putting the workshop up once it
    // has parts. When it already stands, both buttons are dark.
    if (zup::Image* i = isiBangun.get()) i->setColor(kosong ? Hijau() : Gelap());
    if (GameObject* m = objMuncul.get()) m->setActive(!kosong && adaKav);
    if (Text* t = teksMunculBtn.get()) t->setText(muncul ? ZupBahasa::T("SIMPAN BENGKEL") : ZupBahasa::T("MUNCULIN DI SINI"));
    if (zup::Image* i = isiMuncul.get()) i->setColor(muncul ? Gelap() : Hijau());
}

}  // namespace zup::game
