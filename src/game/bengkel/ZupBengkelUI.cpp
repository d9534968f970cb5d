// The workshop's screens, built in code: the square BENGKEL button with the
// message line, the "BENGKEL KU" panel and the (still hidden) build HUD.
#include <algorithm>
#include <cmath>

#include "game/bengkel/ZupBengkel.h"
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
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color Gelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }
Color Gelap2() { return ZupTemaUI::Latar(rgb(16, 18, 22)); }
Color Garis() { return ZupTemaUI::Garis(rgb(90, 96, 106)); }
Color Hijau() { return ZupTemaUI::AksenTeksPutih(rgb(79, 168, 42)); }
Color Kuning() { return ZupTemaUI::Koin(rgb(245, 197, 24)); }
Color Abu() { return ZupTemaUI::Redup(rgb(154, 161, 172)); }

Canvas* Kanvas(const std::string& nama, int urutan, Transform* induk) {
    Canvas* c = ui::kanvas(nama, urutan, induk);
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

// Anchor, pivot and position at one point of the parent; y upwards as the anchors are.
RectTransform* Taruh(Transform& induk, const std::string& nama, float ax, float ay, float x, float y, float w, float h) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({ax, ay}, {ax, ay});
    rt->setPivot({ax, ay});
    rt->setAnchoredPosition({x, y});
    rt->setSizeDelta({w, h});
    return rt;
}

void Penuh(RectTransform& rt, float m) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({m, m});
    rt.setOffsetMax({-m, -m});
}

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
    gi->setRaycastTarget(false);
    if (auto sp = ZupHudRapi::SpZup("garis_r12_w2")) {
        gi->setSprite(sp);
        gi->setType(ImageType::Sliced);
    } else {
        g->gameObject().setActive(false);
    }
    if (garis) *garis = gi;
    return img;
}

// The smallest size auto-sizing may pick, in reference units: 14 px on a 720-line screen.
constexpr float UkuranMin = 21;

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

std::string ZupBengkel::TeksAman(const std::string& s) { return StringUtil::replace(s, "<", ""); }

bool ZupBengkel::TombolTampil() {
    const ZupBengkel* b = Instance.get();
    return b && b->tombol && b->tombol->activeInHierarchy();
}

bool ZupBengkel::PanelTerbuka() const { return panel && panel->activeSelf(); }

void ZupBengkel::BikinUI() {
    if (!EventSystem::current()) GameObject::create("EventSystem (Bengkel)", &transform())->addComponent<EventSystem>();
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

    Canvas* pc = Kanvas("ZupBengkel_Panel", 50, &transform());
    panel = &pc->gameObject();
    BangunPanel(pc->transform());
    Canvas* hc = Kanvas("ZupBengkel_Bangun", 60, &transform());
    hudBangun = &hc->gameObject();
    BangunBangunHud(hc->transform());
    panel->setActive(false);
    hudBangun->setActive(false);
}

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
    area->gameObject().addComponent<RectMask2D>();
    RectTransform* ti = RectTransform::create("Teks", &area->transform());
    Penuh(*ti, 0);
    Text* t = ti->gameObject().addComponent<Text>();
    if (_font) t->setFont(_font);
    t->setFontSize(30);
    t->setColor(Color::white());
    t->setWordWrapping(false);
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
    for (int n = 0; n < MaksTombolKav; ++n) {
        zup::Image* gk = nullptr;
        Text* tk = nullptr;
        RectTransform* b =
            Taruh(k, "Kav" + std::to_string(n), 0, 1, 30 + 263.0f * (n % 4), -376 - 68.0f * (n / 4), 251, 58);
        Tombol(*b, "", Gelap(), [self, n] {
            if (auto* z = self.get()) z->PilihKav(n);
        }, &gk, &tk, _font, 24);
        tk->setRichText(false);
        teksKav[static_cast<size_t>(n)] = tk;
        garisKav[static_cast<size_t>(n)] = gk;
        objKav[static_cast<size_t>(n)] = &b->gameObject();
    }
    Text* tb = nullptr;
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
    gm->gameObject().setActive(false);
    teksMunculBtn = tm;
    objMuncul = &mb->gameObject();
    teksPesanPanel =
        Teks(*Taruh(k, "PesanPanel", 0, 0, 30, 106, 1040, 46), "", 28, Kuning(), TextAlignment::Left, _font);
}

void ZupBengkel::BangunBangunHud(Transform& akar) {
    // Build mode's screen: its controls come with the build mode.
    RectTransform* a = RectTransform::create("AreaKetuk", &akar);
    Penuh(*a, 0);
    a->gameObject().addComponent<zup::Image>()->setColor(Color{0, 0, 0, 0});
}

void ZupBengkel::TampilBangun(bool tampil) {
    if (GameObject* h = hudBangun.get()) h->setActive(tampil);
}

void ZupBengkel::BukaPanel(bool buka) {
    GameObject* p = panel.get();
    if (!p) return;
    if (!buka) {
        p->setActive(false);
        return;
    }
    if (!Boleh() || LagiBangun()) return;
    p->setActive(true);
    if (kavPilih < 0) kavPilih = kavKu >= 0 ? kavKu : KavlingKosongTerdekat();
    if (Text* t = teksPesan.get()) t->setText("");
    _tandaKav.clear();  // each opening says who stands where
    Segarkan();
}

bool ZupBengkel::ModeLain() {
    const Kait& h = kait();
    if (h.kameraBebas && h.kameraBebas()) return true;
    if (h.modeFitment && h.modeFitment()) return true;
    const float kini = Time::unscaledTime();
    if (h.cariSinema && kini >= cekKamera) {
        sinema = h.cariSinema();
        cekKamera = kini + 2.0f;
    }
    for (const auto& f : sinema)
        if (f && f()) return true;
    return false;
}

void ZupBengkel::AturTombol() {
    const float kini = Time::unscaledTime();
    if (pesanSampai > 0 && kini >= pesanSampai) {
        pesanSampai = 0;
        if (Text* t = teksPesan.get()) t->setText("");
        if (Text* t = teksPesanPanel.get()) t->setText("");
    }
    const bool lain = ModeLain();
    const bool tampil = Boleh() && !lain && !LagiBangun();
    if (GameObject* b = tombol.get(); b && b->activeSelf() != tampil) b->setActive(tampil);
    if (PanelTerbuka() && !LagiBangun() && (lain || !Boleh())) BukaPanel(false);
    if (PanelTerbuka() && kini >= segarBerikut) Segarkan();
}

void ZupBengkel::Segarkan() {
    if (!PanelTerbuka()) return;
    segarBerikut = Time::unscaledTime() + 1.0f;
    const bool muncul = static_cast<bool>(punyaku);
    for (int n = 0; n < 3; ++n) {
        const auto& r = Slot(n);
        std::string nama = r.nama.empty() ? (r.Kosong() ? ZupBahasa::T("Slot kosong") : ZupBahasa::F("Bengkel {0}", n + 1))
                                          : r.nama;
        std::string baris2 = r.Kosong() ? ZupBahasa::T("ketuk buat pilih")
                                        : ZupBahasa::F("{0} potong", static_cast<int>(r.isi.size()));
        if (n == slotAktif && muncul) baris2 += " · <color=#7CFF8A>" + ZupBahasa::T("lagi muncul") + "</color>";
        if (Text* t = teksSlot[static_cast<size_t>(n)].get())
            t->setText("<noparse>" + StringUtil::toUpperInvariant(TeksAman(nama)) +
                       "</noparse>\n<size=75%><color=#9AA1AC>" + baris2 + "</color></size>");
        if (zup::Image* g = garisSlot[static_cast<size_t>(n)].get()) g->setColor(n == slotAktif ? Kuning() : Garis());
    }
    const auto& aktif = Slot(slotAktif);
    if (InputField* f = inputNama.get(); f && !f->isFocused()) f->setTextWithoutNotify(aktif.nama);
    const bool adaGambar = AdaGambarPapan(slotAktif);
    if (GameObject* g = objGambar.get()) g->setActive(GAMBAR_PAPAN_AKTIF);
    if (Text* t = teksGambarBtn.get()) t->setText(adaGambar ? ZupBahasa::T("GANTI GAMBAR") : ZupBahasa::T("GAMBAR PAPAN"));
    if (GameObject* g = objLepasGambar.get()) g->setActive(adaGambar);
    for (int n = 0; n < MaksTombolKav; ++n) {
        const size_t i = static_cast<size_t>(n);
        GameObject* o = objKav[i].get();
        if (!o) continue;
        const bool ada = n < static_cast<int>(kav.size());
        o->setActive(ada);
        if (!ada) continue;
        std::string pemilik;
        std::string isi;
        const bool dipakai = Dipakai(n, &pemilik);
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
    const bool kosong = aktif.Kosong();
    if (GameObject* b = objBangun.get()) {
        b->setActive(adaKav);
        if (auto* rt = b->getComponent<RectTransform>()) rt->setAnchoredPosition({kosong ? -30.0f : -400.0f, 24});
    }
    if (Text* t = teksBangunBtn.get()) {
        std::string s = kosong ? ZupBahasa::T("BANGUN BENGKEL") : ZupBahasa::T("UBAH BENGKEL");
        if (!ZupPremiumSewa::Aktif("bengkel"))
            s += "\n<size=75%>" + ZupBahasa::F("NONTON IKLAN {0}/{1}", ZupPremiumSewa::IklanDitonton("bengkel"), 2) +
                 "</size>";
        t->setText(s);
    }
    if (zup::Image* i = isiBangun.get()) i->setColor(kosong ? Hijau() : Gelap());
    if (GameObject* m = objMuncul.get()) m->setActive(!kosong && adaKav);
    if (Text* t = teksMunculBtn.get()) t->setText(muncul ? ZupBahasa::T("SIMPAN BENGKEL") : ZupBahasa::T("MUNCULIN DI SINI"));
    if (zup::Image* i = isiMuncul.get()) i->setColor(muncul ? Gelap() : Hijau());
}

}  // namespace zup::game
