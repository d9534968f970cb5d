// Cinema mode's own controls: entering from the riding camera button, the
// cinema canvas, the five round glass buttons, the settings drawer and the
// pass that decides what shows while the show camera runs.
#include "game/hud/cinema/ZupHudRapiSinema.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

constexpr Color dari255(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Color denganAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Stretches a child over its parent with a margin. The far offsets are negative because they count
// inward from the top right corner: 12 and 10 leave 12 at each side and 10 above and below.
RectTransform* regang(Transform& induk, const std::string& nama, float kiriKanan, float atasBawah) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({kiriKanan, atasBawah});
    rt->setOffsetMax({-kiriKanan, -atasBawah});
    return rt;
}

// Skips null and objects already in the wanted state, so the arranging passes can call it every
// time without switching anything needlessly.
void aktifkan(GameObject* go, bool aktif) {
    if (go && go->activeSelf() != aktif) go->setActive(aktif);
}

// The first object of that name at or below t, inactive ones included, in hierarchy order.
Transform* cariTurunan(Transform* t, const std::string& nama) {
    if (!t) return nullptr;
    if (t->gameObject().name() == nama) return t;
    for (size_t i = 0; i < t->childCount(); ++i)
        if (Transform* x = cariTurunan(t->getChild(i), nama)) return x;
    return nullptr;
}

// Rounds to the nearest whole number, halves to the even neighbour.
float bulatGenap(float v) { return std::nearbyint(v); }

}  // namespace

// Built on first use and kept in sinema_, so every caller works on the same state.
ZupHudRapi::Sinema& ZupHudRapi::sinema() {
    if (!sinema_) sinema_ = std::make_shared<Sinema>(*this);
    return *sinema_;
}

// Panel buttons that AturSinema hides while the cinema controls show; the list holds the names of
// children to find in the panel.
const std::vector<std::string>& ZupHudRapi::Sinema::DPad() {
    static const std::vector<std::string> d = {"BtnUP",       "BtnDown",     "BtnLeft",     "BtnRight",
                                               "BtnUP (1)",   "BtnDown (1)", "BtnRollLeft", "BtnRollRight"};
    return d;
}

// Paths handed to hud.Cari by AturSisaSinema, which fades whatever is found there.
const std::vector<std::string>& ZupHudRapi::Sinema::JalurSisaSinema() {
    static const std::vector<std::string> j = {"ZupMenuGrafik_Penjaga/ZUP_TombolGrafik", "ZupMotorku (otomatis)/ZupMotorku_UI",
                                               "ZupStut (otomatis)/ZupStut_UI"};
    return j;
}

// --- Entering from the riding HUD ---

void ZupHudRapi::Sinema::BukaSinemaNaik() {
    const KameraSinema::Layanan& l = KameraSinema::layanan();
    // The free camera is switched off before a show camera is chosen. Both callbacks have to be
    // set, since either may be empty.
    if (l.freeCamNyala && l.toggleFreeCam && l.freeCamNyala()) l.toggleFreeCam();
    std::shared_ptr<KameraSinema> pilih;
    if (l.semua) {
        for (auto& c : l.semua()) {
            if (!c || !c->ada()) continue;
            // Each live camera replaces the one before, and an active one ends the search. With
            // three live cameras and none active, the third is taken.
            pilih = c;
            if (c->isActive()) break;
        }
    }
    if (!pilih) {
        Log::warning("[HudRapi] KAMERA naik: CinematicCam ga ketemu di scene");
        return;
    }
    // The call is a toggle, so it must be skipped for a camera that is already active or it would
    // switch cinema mode off.
    if (!pilih->isActive()) pilih->ToggleCinematicMode();
    // Stored before the refresh is requested, so that a pass following from it already sees the
    // chosen camera.
    cine = pilih;
    ZupHudRapi::Segarkan();
}

// --- Builders ---

void ZupHudRapi::Sinema::BikinSinema() {
    // Does not check for an earlier canvas. Callers do that through kanvasSinema, which keeps it
    // to one build per canvas.
    GameObject* kanvas = hud.BikinKanvas("ZupHudRapi_Sinema", 500);
    kanvasSinema = kanvas;
    geser = BikinJoystik("JoyGeser", ZupBahasa::T("GESER"), true);
    putar = BikinJoystik("JoyPutar", ZupBahasa::T("PUTAR"), false);

    GameObject* kotak = Kotak("TargetKaca", &kanvas->transform(), KacaIsi, SprBulatSudut());
    Image* img = kotak->getComponent<Image>();
    img->setType(ImageType::Sliced);
    img->setRaycastTarget(false);
    // As first sibling the target box is drawn beneath the sticks made before it.
    kotak->transform().setAsFirstSibling();
    RectTransform* tk = regang(kotak->transform(), "TeksTarget", 12, 10);
    Text* t = tk->gameObject().addComponent<Text>();
    if (auto f = hud.FontHud()) t->setFont(f);
    t->setText(ZupBahasa::T("GANTI TARGET"));
    t->setAutoSize(true);
    t->setFontSizeMin(10);
    t->setFontSizeMax(30);
    t->setFontStyle(FontStyles::Bold);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    t->setOutlineWidth(0.25f);
    t->setOutlineColor(dari255(0, 0, 0, 220));
    t->setRaycastTarget(false);
    ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    teksTarget = kotak;

    // The drawer's backing lives on the rear canvas. Without that canvas bgSlider stays null, so
    // each later use checks it.
    if (GameObject* belakang = hud.kanvasBelakang()) {
        GameObject* bg = Kotak("SliderBg", &belakang->transform(), ZupTemaUI::Panel(dari255(18, 20, 23, 208)), SprBulatSudut());
        Image* bi = bg->getComponent<Image>();
        bi->setType(ImageType::Sliced);
        bi->setRaycastTarget(false);
        bg->setActive(false);
        bgSlider = bg;
    }
}

// The button's state tints go to the image that Kotak made. An empty aksi gives a button with no
// listener.
GameObject* ZupHudRapi::Sinema::TombolSinema(const std::string& nama, Transform* induk, std::function<void()> aksi) {
    GameObject* go = Kotak(nama, induk, ZupTemaUI::Panel(dari255(27, 30, 35, 179)), SprBulat());
    RectTransform::of(*go).setSizeDelta({100, 100});
    Button* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    if (aksi) b->onClick().addListener(std::move(aksi));
    return go;
}

void ZupHudRapi::Sinema::BikinSinemaBaru() {
    GameObject* kanvas = kanvasSinema.get();
    // Needs the canvas from BikinSinema, so that has to run first.
    if (!kanvas) return;
    cgSinema = kanvas->getComponent<CanvasGroup>();
    if (!cgSinema) cgSinema = kanvas->addComponent<CanvasGroup>();
    Transform* induk = &kanvas->transform();
    ZupHudRapi* h = &hud;
    btnSetelanS = TombolSinema("BtnSetelanSinema", induk, [this, h] {
        // The tap only flips the flag; the drawer opens or closes when AturSinema next runs, hence
        // the request to arrange again.
        laciSinema = !laciSinema;
        h->Atur();
    });
    btnMainS = TombolSinema("BtnMainSinema", induk, [this] {
        // The camera is looked up at the tap instead of being captured, because cine can be
        // replaced after the button is built.
        if (KameraSinema* c = kamera()) c->SetMain(true);
    });
    btnJoyS = TombolSinema("BtnJoystikSinema", induk, [h] {
        if (auto& set = KameraSinema::layanan().setPakaiJoystik) set(!KameraSinema::PakaiJoystik());
        h->Atur();
    });
    btnTembusS = TombolSinema("BtnTembusSinema", induk, [h] {
        KameraSinema::SetTembus(LangkahTembus(KameraSinema::Tembus()));
        h->Atur();
    });
    btnGetarS = TombolSinema("BtnGetarSinema", induk, [h] {
        const KameraSinema::Layanan& l = KameraSinema::layanan();
        // Holds the new state, the opposite of the present one. getarHalus runs only when the
        // setting goes on.
        const bool nyala = !KameraSinema::GetarHantu();
        if (l.setGetarHantu) l.setGetarHantu(nyala);
        if (nyala && l.getarHalus) l.getarHalus();
        h->Atur();
    });
    // These three belong to the drawer and start hidden; AturLaciSinema shows them when it opens.
    for (auto* b : {&btnJoyS, &btnTembusS, &btnGetarS}) (*b)->setActive(false);

    // The mode strip and the gesture hint are built and kept hidden.
    RectTransform* pita = RectTransform::create("PitaModeSinema", induk);
    pita->transform().setParent(induk, false);
    const auto nama = KameraSinema::NamaMode();
    for (size_t i = 0; i < nama.size(); ++i) {
        const int mode = static_cast<int>(i);
        GameObject* b = TombolSinema("Mode_" + std::to_string(mode), &pita->transform(), [this, mode] {
            KameraSinema* c = kamera();
            // The camera is only stepped forward here, so a mode is reached by repeated steps. The
            // limit of nine ends the loop if that mode never comes up, and a null camera skips it.
            for (int n = 0; c && c->Mode() != mode && n < 9; ++n) c->ModeBerikut();
        });
        RectTransform::of(*b).setAnchoredPosition({static_cast<float>(i) * 110.0f, 0});
    }
    pita->gameObject().setActive(false);
    pitaS = &pita->gameObject();
    RectTransform* petunjuk = RectTransform::create("PetunjukGestur", induk);
    petunjuk->transform().setParent(induk, false);
    Text* pt = petunjuk->gameObject().addComponent<Text>();
    if (auto f = hud.FontHud()) pt->setFont(f);
    pt->setText(ZupBahasa::T("GESER DUA JARI BUAT GESER KAMERA"));
    pt->setRaycastTarget(false);
    petunjuk->gameObject().setActive(false);
    petunjukS = &petunjuk->gameObject();
}

// Counts entries into cinema mode up to three. The stored number goes 1, 2, 3, and from then on
// nothing is written or saved.
void ZupHudRapi::Sinema::MulaiPetunjuk() {
    PreferenceStore& p = PreferenceStore::shared();
    const int n = p.getInt(KunciPetunjuk, 0);
    if (n >= 3) return;
    p.setInt(KunciPetunjuk, n + 1);
    ZupSimpanPrefs::Minta();
}

// --- Small pieces ---

float ZupHudRapi::Sinema::LangkahTembus(float t) {
    // Together the branches give the cycle 0.05, 0.1, 0.2, 0.3, 0.4 and back to 0.05. Any value
    // from 0.35 up wraps to the start, and any below 0.075 goes to 0.1.
    if (t >= 0.35f) return 0.05f;
    if (t < 0.075f) return 0.1f;
    // Single precision on purpose: 0.15 steps to 0.2 (2.5 halves to 2), as players have always seen it.
    volatile float kali = t * 10.0f;
    const float tambah = kali + 1.0f;
    return bulatGenap(tambah) / 10.0f;
}

std::string ZupHudRapi::Sinema::LabelTembus(float t) {
    // Rounding comes before the cast because a cast alone would drop a product just under a whole
    // number to the one below. A level of 0.05 reads as 5%.
    volatile float persen = t * 100.0f;
    return ZupBahasa::T("TIPIS") + "\n" + std::to_string(static_cast<int>(bulatGenap(persen))) + "%";
}

// Keeps what follows the last middle dot of the translated name: "A · B C" becomes "B C". A name
// without a dot is returned whole and untrimmed.
std::string ZupHudRapi::Sinema::NamaModePendek(const std::string& lengkap) {
    const std::string s = ZupBahasa::T(lengkap);
    const size_t titik = s.rfind("\xC2\xB7");
    if (titik == std::string::npos) return s;
    // The dot takes two bytes in UTF-8, so the remainder starts two past its position.
    std::string sisa = s.substr(titik + 2);
    const auto spasi = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!sisa.empty() && spasi(static_cast<unsigned char>(sisa.front()))) sisa.erase(sisa.begin());
    while (!sisa.empty() && spasi(static_cast<unsigned char>(sisa.back()))) sisa.pop_back();
    return sisa;
}

void ZupHudRapi::Sinema::WarnaKaca(Graphic* g, const Color& warna) {
    if (!g) return;
    const Color c = g->color();
    // Squared distance over all four channels, compared with 1e-10. Only rounding noise is
    // skipped; one 8-bit step in a single channel is about 1.5e-5 and still gets written.
    const float d = (c.r - warna.r) * (c.r - warna.r) + (c.g - warna.g) * (c.g - warna.g) +
                    (c.b - warna.b) * (c.b - warna.b) + (c.a - warna.a) * (c.a - warna.a);
    if (d >= 1e-10f) g->setColor(warna);
}

// Finds the outline below t and treats its parent as the face: the outline gets the glass line
// colour, the parent the fill. Callers run it after BuletTeks so the glass colours are the last
// ones written. With no outline, nothing changes.
void ZupHudRapi::Sinema::Kaca(Transform* t) {
    Transform* garis = cariTurunan(t, "HudRapi_Garis");
    if (!garis) return;
    WarnaKaca(garis->gameObject().getComponent<Image>(), KacaGaris);
    if (Transform* muka = garis->parent()) WarnaKaca(muka->gameObject().getComponent<Image>(), KacaIsi);
}

bool ZupHudRapi::Sinema::KiraSama(float a, float b) {
    // The tolerance grows with the larger value: near 1 it is about 1e-6. The tiny floor matters
    // when both are 0, as the strict comparison below would otherwise call them different.
    const float batas = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(a - b) < batas;
}

// --- The settings drawer ---

void ZupHudRapi::Sinema::AturLaciSinema(Transform* panel, bool buka) {
    // The three tables run in parallel, one entry per row, so they have to keep the same length
    // and order.
    static const char* const baris[] = {"INFO1 (1)", "KecepatanPov", "INFO1", "SliderKecepatan"};
    static const float tinggiY[] = {0.23f, 0.29f, 0.36f, 0.42f};
    static const float tinggi[] = {0.05f, 0.045f, 0.05f, 0.045f};
    Transform* ada[4] = {};
    for (int i = 0; i < 4; ++i) {
        ada[i] = panel ? panel->find(baris[i]) : nullptr;
        // Only a direct child of the panel counts as a row; one found deeper is neither hidden nor
        // moved.
        if (ada[i] && ada[i]->parent() != panel) ada[i] = nullptr;
        if (ada[i]) hud.Umpet(ada[i], !buka);
    }
    aktifkan(btnJoyS.get(), buka);
    aktifkan(btnTembusS.get(), buka);
    aktifkan(btnGetarS.get(), buka);
    // A closed drawer still needs the steps above, which hide its rows and switches. Only the
    // placing below is skipped.
    if (!buka) return;
    const Rect a = hud.LayarAman();
    const float u = hud.U();
    // Y grows upward here, so rows are placed by subtracting from the safe area's top edge. The
    // first sits 0.23 u below it.
    const float atas = a.y + a.height;
    if (GameObject* bg = bgSlider.get()) {
        hud.TaruhKotak(&bg->transform(), {a.x + 0.46f * u, atas - 0.46f * u}, {0.62f * u, 0.58f * u});
        WarnaKaca(bg->getComponent<Image>(), denganAlpha(KacaIsi, 0.85f));
    }
    for (int i = 0; i < 4; ++i)
        if (ada[i]) hud.TaruhKotak(ada[i], {a.x + 0.46f * u, atas - tinggiY[i] * u}, {0.54f * u, tinggi[i] * u});
    const float y = atas - 0.6f * u;
    // Places one switch and renews its label on every open pass, so a changed setting shows as
    // soon as the HUD is arranged again.
    const auto saklar = [&](GameObject* b, float x, const std::string& label) {
        if (!b) return;
        hud.Taruh(&b->transform(), {a.x + x * u, y}, 0.15f * u);
        hud.BuletTeks(&b->transform(), label, "", false);
        Kaca(&b->transform());
    };
    saklar(btnJoyS.get(), 0.27f, ZupBahasa::T(KameraSinema::PakaiJoystik() ? "JOYSTICK\nON" : "JOYSTICK\nOFF"));
    saklar(btnTembusS.get(), 0.46f, LabelTembus(KameraSinema::Tembus()));
    saklar(btnGetarS.get(), 0.65f, ZupBahasa::T(KameraSinema::GetarHantu() ? "GETAR\nON" : "GETAR\nOFF"));
}

// --- The arranging pass ---

void ZupHudRapi::Sinema::AturSinema() {
    if (!SINEMA_TATA_BARU) {
        // The older arrangement has no play mode, so the flag is cleared before it runs.
        hud.sinemaMain = false;
        AturSinemaLama();
        AturGelembung(false, 0);
        return;
    }
    Transform* P = hud.Cari(JalurPanel);
    const bool panelAktif = P && P->gameObject().activeInHierarchy();
    // Cinema may have been started without BukaSinemaNaik, or on another camera. While the panel
    // is up and the held camera is not active, the first live active one is adopted.
    if (panelAktif && !(kamera() && kamera()->isActive()) && KameraSinema::layanan().semua) {
        for (auto& c : KameraSinema::layanan().semua()) {
            if (c && c->ada() && c->isActive()) {
                cine = c;
                break;
            }
        }
    }
    KameraSinema* cam = kamera();
    const bool aktif = panelAktif && cam && cam->isActive();
    bool main = false, tampil = false;
    int level = 0;
    float faktor = 1;
    if (!aktif) {
        // Forgetting the last state makes the next active pass count as a new entry, with the
        // drawer closed and the hint counted again.
        sinemaTadi = false;
        laciSinema = false;
    } else {
        main = cam->ModeMain();
        level = cam->TingkatUmpet();
        faktor = cam->FaktorTampil();
        CanvasGroup* g = P->gameObject().getComponent<CanvasGroup>();
        // The controls show outside play mode, unless the panel has a canvas group that lets
        // touches through. A panel without a group counts as open.
        tampil = !main && (!g || g->blocksRaycasts());
        if (!sinemaTadi) {
            laciSinema = false;
            MulaiPetunjuk();
        }
        sinemaTadi = true;
        // Any hide level, or hidden controls, also closes the drawer, so it does not reopen by
        // itself when the UI returns.
        if (!tampil || level != 0) laciSinema = false;
    }
    hud.sinemaMain = main;

    if (aktif) {
        if (Transform* h = hud.Cari(JalurHideUI)) {
            CanvasGroup* g = h->gameObject().getComponent<CanvasGroup>();
            if (!g) g = h->gameObject().addComponent<CanvasGroup>();
            const bool rekam = cam->rk();
            // At level 1 the hide button never fades below 0.35: a see-through setting of 0.1
            // still gives 0.35. Level 2 and play mode make it invisible.
            float target = main ? 0.0f : level == 0 ? 1.0f : level == 2 ? 0.0f : std::max(KameraSinema::Tembus(), 0.35f);
            if (rekam) target = 0;
            if (!KiraSama(g->alpha(), target)) g->setAlpha(target);
            // The hide level is left out on purpose: at level 2 the button is invisible but still
            // takes taps. Play mode and rk() turn touches off.
            const bool bisa = !main && !rekam;
            g->setBlocksRaycasts(bisa);
            g->setInteractable(bisa);
        }
    }

    // Both builders wait for the first showing, and the handles keep them from running twice.
    // BikinSinema has to come first because the second builds on its canvas.
    if (tampil) {
        if (!kanvasSinema) BikinSinema();
        if (!btnSetelanS) BikinSinemaBaru();
    }
    if (GameObject* k = kanvasSinema.get(); k && k->activeSelf() != tampil) {
        k->setActive(tampil);
        if (!tampil) {
            // A finger may still be on a stick when the canvas goes away, so both are released to
            // clear their hold flags on the camera.
            if (Joystik* j = geser.get()) j->Lepas();
            if (Joystik* j = putar.get()) j->Lepas();
        }
    }
    const bool laci = tampil && laciSinema;
    aktifkan(bgSlider.get(), laci);

    // Placed before the return below so that it also runs when the controls are hidden.
    AturGelembung(main, level);
    if (!tampil) return;

    if (CanvasGroup* g = cgSinema.get()) {
        // Fades the whole canvas while touches stay on. The sticks are not affected, since
        // JoyLepasUmpet takes them out of parent groups.
        if (!KiraSama(g->alpha(), faktor)) g->setAlpha(faktor);
        g->setBlocksRaycasts(true);
        g->setInteractable(true);
    }
    // Handed over on every pass because cine may have been replaced since the last one, and the
    // sticks send their flags to this copy.
    for (Joystik* j : {geser.get(), putar.get()})
        if (j) j->cine = cine;

    for (const std::string& n : DPad())
        if (Transform* b = P->find(n)) hud.Umpet(b, true);
    if (GameObject* x = pitaS.get(); x && x->activeSelf()) x->setActive(false);
    if (GameObject* x = petunjukS.get(); x && x->activeSelf()) x->setActive(false);

    const float u = hud.U();
    const Rect a = hud.LayarAman();
    // Offset of the bottom row, chosen by how wide the safe area is in units of u. A width of 2000
    // with u at 1000 gives 2.0 and so 0.11; 1400 gives 1.4 and so 0.4. The floor of 1 avoids
    // dividing by zero.
    const float tb = a.width / std::max(u, 1.0f) >= 1.62f ? 0.11f : 0.4f;
    // One button's placement and look. w and h are fractions of u; tampilkan asks for the button
    // to be un-hidden first, and kaca for the glass colours afterwards.
    struct Baris {
        const char* nama;
        int sudut;  // 0 top-left, 1 top-right, 2 top-centre, 3 bottom-centre
        float dx, dy, w, h;
        const char* label;
        const char* ikon;
        bool utama, tampilkan, kaca;
    };
    // The table below keeps bare pointers into labelHide and labelMode, so both strings must stay
    // alive and unchanged until its loop has ended.
    const std::string labelHide = level == 0 ? "UMPET\nUI" : level == 1 ? "UI\nTIPIS" : "UI\nHANTU";
    // The mode button names the mode on screen.
    std::string labelMode = "BEBAS";
    // The mode number is clamped to the list, so one past the end shows the last name. An empty
    // list leaves "BEBAS".
    if (const auto nama = KameraSinema::NamaMode(); !nama.empty())
        labelMode = NamaModePendek(nama[static_cast<size_t>(std::clamp(cam->Mode(), 0, static_cast<int>(nama.size()) - 1))]);
    const Baris tabel[] = {
        {"KeluarCinem", 0, 0.075f, 0.075f, 0.1f, 0.1f, "KELUAR", "ic_keluar", false, false, true},
        {JalurHideUI, 1, 0.075f, 0.075f, 0.1f, 0.1f, labelHide.c_str(), "", false, false, true},
        {"ModePortait", 1, 0.185f, 0.075f, 0.1f, 0.1f, "PORTRAIT", "", false, false, true},
        {"BtnPlus (1)", 1, 0.295f, 0.075f, 0.1f, 0.1f, labelMode.c_str(), "", false, true, true},
        {"BtnLeft (2)", 2, -0.215f, 0.075f, 0.07f, 0.1f, "", "ic_kiri", false, false, true},
        {"BtnLeft (1)", 2, 0.215f, 0.075f, 0.07f, 0.1f, "", "ic_kanan", false, false, true},
        {"BtnMinus", 1, 0.315f, 0.2f, 0.14f, 0.07f, "ZOOM \xE2\x88\x92", "", false, true, true},
        {"BtnPlus", 1, 0.115f, 0.2f, 0.14f, 0.07f, "ZOOM +", "", false, true, true},
        {"BtnLeft (3)", 3, -0.3f, tb, 0.1f, 0.1f, "DEKETIN", "", false, true, true},
        {"BtnEfekSinema", 3, -0.165f, tb, 0.1f, 0.1f, "EFEK", "", false, false, true},
        {"BtnFotoHD", 3, 0, tb + 0.012f, 0.125f, 0.125f, "FOTO HD", "ic_kamera", true, false, false},
        {"BtnLeft (4)", 3, 0.165f, tb, 0.1f, 0.1f, "JAUHIN", "", false, true, true},
    };
    const auto titik = [&](int sudut, float dx, float dy) {
        switch (sudut) {
            case 0: return hud.KiriAtas(dx, dy);
            case 1: return hud.KananAtas(dx, dy);
            case 2: return hud.TengahAtas(dx, dy);
            default: return hud.TengahBawah(dx, dy);
        }
    };
    bool adaPanah = false;
    for (const Baris& b : tabel) {
        const std::string nama = b.nama;
        // The hide button is found through hud by its path, the others by name inside the panel.
        // Whatever is not there is skipped.
        Transform* t = nama == JalurHideUI ? hud.Cari(nama) : P->find(nama);
        if (!t) continue;
        // One arrow is enough to show the target box and to move the watched name.
        if (nama == "BtnLeft (1)" || nama == "BtnLeft (2)") adaPanah = true;
        if (b.tampilkan) hud.Umpet(t, false);
        if (nama == "BtnPlus (1)" && tombolModeS.get() != &t->gameObject()) {
            // A tap changes the mode: lay out again at once so the label follows.
            tombolModeS = &t->gameObject();
            // Added once per button object: tombolModeS remembers which one has the listener, so
            // repeated passes do not stack more, and a newly made button gets its own.
            if (Button* btn = t->gameObject().getComponent<Button>()) btn->onClick().addListener([] { ZupHudRapi::SegeraAtur(); });
        }
        hud.TaruhKotak(t, titik(b.sudut, b.dx, b.dy), {b.w * u, b.h * u});
        // An empty label is passed on as it is instead of going through the translation.
        hud.BuletTeks(t, b.label[0] ? ZupBahasa::T(b.label) : std::string(), b.ikon, b.utama);
        if (b.kaca) Kaca(t);
    }
    if (GameObject* k = teksTarget.get()) {
        aktifkan(k, adaPanah);
        if (adaPanah) hud.TaruhKotak(&k->transform(), hud.TengahAtas(0, 0.075f), {0.33f * u, 0.1f * u});
    }
    // The name of who is watched goes under the target box, not over it.
    if (Transform* nama = P->find("LabelSpectate"); nama && adaPanah)
        hud.TaruhKotak(nama, hud.TengahAtas(0, 0.155f), {0.33f * u, 0.05f * u});
    if (GameObject* b = btnSetelanS.get()) {
        // A little larger than its neighbours: "SETELAN" under its icon needs the width. Beside
        // KELUAR, off the left column, where a room's CHAT button stays.
        hud.Taruh(&b->transform(), hud.KiriAtas(0.195f, 0.075f), 0.11f * u);
        hud.BuletTeks(&b->transform(), ZupBahasa::T("SETELAN"), "ic_setelan", false);
        Kaca(&b->transform());
    }
    if (GameObject* b = btnMainS.get()) {
        const bool boleh = KameraSinema::FiturMain();
        // Set on every pass, so the button follows FiturMain if that changes while the controls
        // are up.
        aktifkan(b, boleh);
        if (boleh) {
            hud.Taruh(&b->transform(), hud.TengahBawah(0.3f, tb), 0.1f * u);
            hud.BuletTeks(&b->transform(), ZupBahasa::T("MAIN"), "ic_motor", false);
            Kaca(&b->transform());
        }
    }

    // An open drawer hides the sticks. Switching them off also runs their onDisable, which
    // releases held directions.
    const bool joyTampil = KameraSinema::PakaiJoystik() && !laci;
    for (Joystik* j : {geser.get(), putar.get()}) {
        if (!j) continue;
        aktifkan(&j->gameObject(), joyTampil);
    }
    if (joyTampil) {
        // At level 2 the sticks are invisible yet still work under the finger. Level 1 uses the
        // see-through setting directly, without the 0.35 floor of the hide button.
        const float alpha = level == 0 ? 1.0f : level == 2 ? 0.0f : KameraSinema::Tembus();
        if (Joystik* j = geser.get()) {
            JoyLepasUmpet(&j->gameObject(), alpha);
            hud.Taruh(&j->transform(), hud.KiriBawah(0.19f, 0.21f), 0.3f * u);
            hud.Label(&j->transform(), ZupBahasa::T("GESER"));
            // Must follow Taruh: Kirim sizes the knob from the ring's rect, which has just
            // changed.
            j->Kirim();
        }
        if (Joystik* j = putar.get()) {
            JoyLepasUmpet(&j->gameObject(), alpha);
            hud.Taruh(&j->transform(), hud.KananBawah(0.19f, 0.21f), 0.3f * u);
            hud.Label(&j->transform(), ZupBahasa::T("PUTAR"));
            j->Kirim();
        }
    }
    // Called for a closed drawer too, since this is what hides its rows and switches.
    AturLaciSinema(P, laci);
}

// The arrangement from before the round buttons: the drawer rows stay in a
// column near the top-right corner and the sticks only ever turn invisible.
void ZupHudRapi::Sinema::AturSinemaLama() {
    Transform* P = hud.Cari(JalurPanel);
    // Here the panel alone decides what shows; no active camera is required.
    const bool tampil = P && P->gameObject().activeInHierarchy();
    if (tampil && !kanvasSinema) BikinSinema();
    if (GameObject* k = kanvasSinema.get(); k && k->activeSelf() != tampil) {
        k->setActive(tampil);
        if (!tampil) {
            // Releases both sticks as the canvas goes, so that no direction stays held.
            if (Joystik* j = geser.get()) j->Lepas();
            if (Joystik* j = putar.get()) j->Lepas();
        }
    }
    aktifkan(bgSlider.get(), tampil);
    if (!tampil) return;
    // The camera search comes after the canvas work because it only serves to give the sticks
    // their target. A camera already held and active is kept.
    if (!(kamera() && kamera()->isActive()) && KameraSinema::layanan().semua) {
        for (auto& c : KameraSinema::layanan().semua())
            if (c && c->ada() && c->isActive()) {
                cine = c;
                break;
            }
    }
    for (Joystik* j : {geser.get(), putar.get()})
        if (j) j->cine = cine;

    const float u = hud.U();
    const Rect a = hud.LayarAman();
    // X position shared by the drawer rows and their backing, 0.215 u in from the right edge of
    // the safe area.
    const float kanan = a.x + a.width - 0.215f * u;
    const float atas = a.y + a.height;
    CanvasGroup* pg = P->gameObject().getComponent<CanvasGroup>();
    // In this arrangement a panel faded below 0.01 means the UI is hidden; without a canvas group
    // it counts as visible.
    const bool diumpet = pg && pg->alpha() < 0.01f;
    // Parallel tables again, with the rows in the same order as in AturLaciSinema but at other
    // heights.
    static const char* const baris[] = {"INFO1 (1)", "KecepatanPov", "INFO1", "SliderKecepatan"};
    static const float barisY[] = {0.185f, 0.23f, 0.285f, 0.33f};
    static const float tinggi[] = {0.05f, 0.045f, 0.05f, 0.045f};
    for (int i = 0; i < 4; ++i)
        if (Transform* t = P->find(baris[i])) hud.TaruhKotak(t, {kanan, atas - barisY[i] * u}, {0.36f * u, tinggi[i] * u});
    if (GameObject* bg = bgSlider.get()) {
        // Narrows the earlier switch, which looked only at the panel being active: the backing
        // also goes when the panel is faded out.
        aktifkan(bg, !diumpet);
        hud.TaruhKotak(&bg->transform(), {kanan, atas - 0.3f * u}, {0.4f * u, 0.3f * u});
        WarnaKaca(bg->getComponent<Image>(), KacaIsi);
    }
    for (const auto& [nama, dx] : {std::pair{"BtnMinus", 0.315f}, std::pair{"BtnPlus", 0.115f}}) {
        if (Transform* t = P->find(nama)) {
            hud.TaruhKotak(t, hud.KananAtas(dx, 0.405f), {0.14f * u, 0.07f * u});
            hud.BuletTeks(t, ZupBahasa::T(std::string(nama) == "BtnPlus" ? "ZOOM +" : "ZOOM \xE2\x88\x92"), "", false);
            Kaca(t);
        }
    }
    if (GameObject* k = teksTarget.get()) {
        const bool panah = P->find("BtnLeft (1)") || P->find("BtnLeft (2)");
        // The box needs at least one target arrow in the panel and a UI that is not hidden. It is
        // still placed while hidden, so it is in position when it comes back.
        aktifkan(k, panah && !diumpet);
        if (panah) hud.TaruhKotak(&k->transform(), hud.TengahAtas(0, 0.075f), {0.33f * u, 0.1f * u});
    }
    if (Transform* h = hud.Cari(JalurHideUI)) {
        CanvasGroup* g = h->gameObject().getComponent<CanvasGroup>();
        if (!g) g = h->gameObject().addComponent<CanvasGroup>();
        // With the rest hidden, the button stays faintly visible at 0.18 and tappable, which
        // leaves a way to bring the UI back.
        const float target = diumpet ? 0.18f : 1.0f;
        if (!KiraSama(g->alpha(), target)) g->setAlpha(target);
        g->setBlocksRaycasts(true);
        g->setInteractable(true);
        hud.TaruhKotak(h, hud.KananAtas(0.075f, 0.075f), {0.1f * u, 0.1f * u});
    }
    // Sticks: invisible while the panel is hidden, but still under the finger.
    for (Joystik* j : {geser.get(), putar.get()}) {
        if (!j) continue;
        // A group is added only once a stick has to be hidden. From then on it is updated in both
        // directions, which is how alpha returns to 1.
        if (CanvasGroup* g = j->gameObject().getComponent<CanvasGroup>(); g || diumpet) {
            if (!g) g = j->gameObject().addComponent<CanvasGroup>();
            g->setAlpha(diumpet ? 0.0f : 1.0f);
            g->setBlocksRaycasts(true);
            g->setInteractable(true);
        }
    }
    if (Joystik* j = geser.get()) {
        hud.Taruh(&j->transform(), hud.KiriBawah(0.19f, 0.21f), 0.3f * u);
        // As in AturSinema, Kirim follows the placing so that the knob matches the ring's new
        // size.
        j->Kirim();
    }
    if (Joystik* j = putar.get()) {
        hud.Taruh(&j->transform(), hud.KananBawah(0.19f, 0.21f), 0.3f * u);
        j->Kirim();
    }
}

}  // namespace zup::game
