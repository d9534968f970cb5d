// The riding HUD: corner buttons, labels of the scene's riding controls, the
// left column and the "LAINNYA" drawer.
#include <algorithm>
#include <cmath>

#include "game/hud/arrange/TetanggaJalan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

constexpr const char* kFitment = "Canvas/PanelFiturMotor/Fitment";
constexpr const char* kKeluar = "Canvas/PanelFiturMotor/Fitment (2)";
constexpr const char* kGrafik = "ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol";
constexpr const char* kMotorku = "ZupMotorku (otomatis)/ZupMotorku_UI/BtnMotorku";
constexpr const char* kKick = "ZupKickPemain (otomatis)/ZupKick_UI/BtnKick";

// `label` and `ikon` must be literals, never null: AturNaik reads the first character of `label`
// to decide whether to translate, and an empty string marks a control with no caption or no icon.
struct Gaya {
    const char* jalur;
    const char* label;  // empty: not translated
    const char* ikon;
    bool utama;
};

// The scene's riding controls and how they are labelled.
constexpr Gaya kGayaNaik[] = {
    {"Canvas/PanelFiturMotor/ModeCinematic", "KAMERA", "", false},
    {kFitment, "FITMENT", "ic_modif", false},
    {kKeluar, "KELUAR", "ic_keluar", false},
    {"Canvas/PanelFiturMotor/TurunMotor", "TURUN", "ic_motor", false},
    {kGrafik, "GRAFIK", "ic_setelan", false},
    // Under an icon the seven letters would shrink below 14 px: two lines, no icon.
    {kMotorku, "MOTOR\nKU", "", false},
    {"Canvas/Mobile Input Buttons RDL Pro/Steer Left", "", "ic_kiri", false},
    {"Canvas/Mobile Input Buttons RDL Pro/Steer Right", "", "ic_kanan", false},
    {"Canvas/Mobile Input Buttons RDL Pro/Accelerate", "GAS", "", true},
    {"Canvas/Mobile Input Buttons RDL Pro/Brake", "REM", "", false},
    {"Canvas/Mobile Input Buttons RDL Pro/Handbrake", "REM\nTANGAN", "", false},
    {"Canvas/Mobile Input Buttons RDL Pro/Wheelie", "WHEELIE", "", false},
    {"Canvas/PANELOPERGIGI/Btn_GigiUp", "GIGI\n+", "", false},
    {"Canvas/PANELOPERGIGI/Btn_GigiDown", "GIGI\n-", "", false},
};

// Null counts as inactive, and so does an object that is switched on under an inactive parent.
bool aktif(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

}  // namespace

// Scene object names in drawer order. The index ties each name to its caption in LabelLaci(), so
// both lists must keep the same eleven entries in the same order; AturNaik also picks the icon of
// entry 1 by its position.
const std::vector<std::string>& ZupHudRapi::IsiLaci() {
    static const std::vector<std::string> s = {"ModeMalam",     "ModeMalam (1)",  "kamerasupir",      "SenKiri (1)",
                                               "SenKanan (1)",  "ModeMalam (2)",  "BtnOpenFriends",   "BtnPlayerList",
                                               "BtnFriendRequest", "BtnCreator", "Btn_ResetMotor"};
    return s;
}

// Read with IsiLaci()'s index and no bounds check, so a name added there needs its caption added
// here at the same place.
const std::vector<std::string>& ZupHudRapi::LabelLaci() {
    static const std::vector<std::string> s = {"WAKTU",  "MUSIK",  "KAMERA\nSOPIR", "STOPLAMP\n<", "STOPLAMP\n>", "EMOJI",
                                               "TEMAN",  "PEMAIN", "PERMINTAAN\nTEMAN", "BUAT\nBALAP", "RESET\nMOTOR"};
    return s;
}

// Finds an object by bare name anywhere in the scene. A live cache entry answers at once, an entry
// that tests empty leads to a new search, and the first match wins when several objects share the
// name.
Transform* ZupHudRapi::CariNama(const std::string& nama) {
    const std::string kunci = "#" + nama;
    if (auto it = cache_.find(kunci); it != cache_.end() && it->second) return it->second.get();
    const float kini = Time::unscaledTime();
    if (auto it = gagal_.find(nama); it != gagal_.end() && it->second > kini) return nullptr;
    for (GameObject* go : GameObject::allObjects(true)) {
        // Templates and objects without a RectTransform may carry the same name; they are passed
        // over so that the search goes on to a real control under a canvas.
        if (go->name() != nama || go->isTemplate() || !RectTransform::find(*go)) continue;
        if (!go->getComponentInParent<Canvas>(true)) continue;
        cache_[kunci] = &go->transform();
        gagal_.erase(nama);
        return &go->transform();
    }
    // A miss is remembered for three seconds of unscaled time: a name not found at 10.0 is not
    // searched for again until 13.0. Without this every missing name would walk all objects on
    // each pass, at the price of a new object being noticed up to three seconds late.
    gagal_[nama] = kini + 3.0f;
    return nullptr;
}

bool ZupHudRapi::AdaPermintaanTeman() { return aktif(CariNama("BtnFriendRequest")); }

// Counts how many 0.13 u columns fit to the left of the first one while 0.62 u stays free. With a
// safe area 2.0 u wide and `kanan` 0.45, 0.93 / 0.13 gives 7 further columns, so 8. The result is
// at least 1, which SelLaci relies on when it divides by it.
int ZupHudRapi::KolomLaci(float kanan) const {
    const float u = U();
    if (u <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((aman_.width / u - kanan - 0.62f) / 0.13f)) + 1);
}

// Cells fill a row from right to left, then start the next row below. With k = 8, kanan = 0.45 and
// sel = 0.13, cell 9 is column 1 of row 1: 0.58 from the right and 0.235 from the top. `k` must
// not be zero.
Vector2 ZupHudRapi::SelLaci(int i, int k, float kanan, float sel) const {
    const int c = i % k, q = i / k;
    return KananAtas(kanan + sel * static_cast<float>(c), 0.075f + (sel + 0.03f) * static_cast<float>(q));
}

// Sizes the background around n cells in k columns. Its 0.13 and 0.16 steps repeat the cell
// spacing of SelLaci, where a row step is sel + 0.03, so a change to either spacing must be made
// in both.
void ZupHudRapi::LatarLaci(GameObject* bg, float kanan, int n, int k) {
    if (!bg || n <= 0 || !kanvasBelakang_) return;
    Canvas* c = kanvasBelakang_->getComponent<Canvas>();
    // KananAtas and u work in screen pixels while anchored positions and sizes are in canvas
    // units, hence the division by the scale factor; 1 stands in when there is no usable scale.
    const float f = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
    RectTransform& rt = RectTransform::of(*bg);
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({1, 1});
    rt.setAnchoredPosition(KananAtas(kanan - 0.0775f, 0.0025f) / f);
    const float u = U();
    // A single unfilled row is only as wide as its cells: 3 cells give 2 * 0.13 + 0.155 = 0.415 u.
    // Ten cells in 8 columns give 1.065 u by 0.345 u.
    const float w = (static_cast<float>(std::min(n, k)) - 1) * 0.13f + 0.155f;
    const float h = (std::ceil(static_cast<float>(n) / static_cast<float>(k)) - 1) * 0.16f + 0.185f;
    rt.setSizeDelta(Vector2{w * u, h * u} / f);
}

// Keeps GRAFIK's own layout before the drawer moves it, so it has to run ahead of Taruh. A button
// already saved is left alone, otherwise the next pass would overwrite the original layout with
// the drawer's.
void ZupHudRapi::SimpanGrafik(Transform* grafik) {
    RectTransform* rt = grafik ? RectTransform::find(grafik->gameObject()) : nullptr;
    if (!rt || (grafikDiLaci_ && grafikRt_.get() == rt)) return;
    grafikRt_ = rt;
    asliGrafik_ = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
    grafikDiLaci_ = true;
    // GRAFIK opens a full screen: the drawer it was tapped in closes behind it, as when the
    // screen is saved or shut the ride comes back without the drawer's rows over it.
    if (grafikMenutup_.get() == rt) return;
    // `grafikMenutup_` remembers which button has the listener, separately from `grafikDiLaci_`,
    // so saving the same button again does not add a second one.
    if (Button* b = rt->gameObject().getComponent<Button>()) {
        b->onClick().addListener([] { TutupLaci(); });
        grafikMenutup_ = rt;
    }
}

// One arranging pass for the riding HUD. Fitment's active state decides whether the player is
// riding, then the corner buttons, the scene controls and the drawer follow from it. `sel` is the
// next free drawer cell: each button that takes one advances it, so absent buttons leave no gaps.
void ZupHudRapi::AturNaik() {
    Transform* F = Cari(kFitment);
    Transform* K = Cari(kKeluar);
    // Set before anything else because the drawer helpers and AturTombolKameraSuara read it later
    // in the same pass. Fitment itself is hidden further down, but it must stay active in the
    // hierarchy or the next pass would read the ride as over.
    hudNaik_ = aktif(F);
    const float u = U();
    if (GameObject* more = btnLainnya_.get()) {
        if (more->activeSelf() != hudNaik_) more->setActive(hudNaik_);
    }
    // Leaving the ride shuts the drawer, so the next ride starts with it closed.
    if (!hudNaik_) laciBuka_ = false;
    if (GameObject* more = btnLainnya_.get()) {
        // The ring lights up for an open drawer and also for a waiting friend request, which would
        // otherwise go unseen while the drawer is shut.
        if (Transform* ring = more->transform().find("HudRapi_Garis"))
            if (Image* img = ring->gameObject().getComponent<Image>())
                img->setColor(laciBuka_ || AdaPermintaanTeman() ? CincinNyala()
                                                                : ZupTemaUI::Garis(Color{0.3529412f, 0.3764706f, 0.41568628f, 1}));
    }
    if (hudNaik_) {
        // Top row centres are 0.115 u apart (0.075, 0.19, 0.305), which leaves 0.01 u between
        // buttons of 0.105 u.
        Taruh(K, KananAtas(0.075f, 0.075f), 0.105f * u);
        if (btnLainnya_) {
            Taruh(&btnLainnya_->transform(), KananAtas(0.19f, 0.075f), 0.105f * u);
            BuletTeks(&btnLainnya_->transform(), ZupBahasa::T("LAINNYA"), "ic_lainnya", false);  // caption follows the new size
        }
        // The show camera's button stands where the walking one does, clear of the drawer's rows.
        Transform* kamera = Cari("Canvas/PanelFiturMotor/ModeCinematic");
        if (aktif(kamera)) Taruh(kamera, KananAtas(0.235f, 0.43f), 0.11f * u);
    }
    if (const auto& pose = tetanggaJalan().tombolPoseNaik) {
        if (Transform* t = pose()) {
            // Each left column button that is present pushes the toggle one slot further. The
            // overlap test below reads its box on screen, so the toggle has to be placed here
            // first.
            Taruh(t, TitikSlotKiri(SlotGrafik() + AdaMotorku() + AdaBengkel() + AdaKick() + AdaChat()), 0.089f * u);
            // A full column in a room reaches the riding position switch: then the toggle stands
            // beside the column's first button instead.
            Transform* posisi = Cari("PosisiUI/switch_posduduk");
            RectTransform* rtPose = RectTransform::find(t->gameObject());
            RectTransform* rtPosisi = posisi ? RectTransform::find(posisi->gameObject()) : nullptr;
            if (aktif(posisi) && rtPose && rtPosisi && KotakLayar(*rtPose).overlaps(KotakLayar(*rtPosisi)))
                Taruh(t, KiriAtas(0.074f + 0.113f, SlotKiri(SlotGrafik())), 0.089f * u);
            BuletTeks(t, ZupBahasa::T("POSE"), "", false);
        }
    }
    UmpetKalauAda(F, true);
    UmpetKalauAda(Cari("Canvas/PanelFiturMotor/TurunMotor (1)"), true);
    for (const Gaya& g : kGayaNaik) {
        Transform* t = Cari(g.jalur);
        if (!t) continue;
        BuletTeks(t, *g.label ? ZupBahasa::T(g.label) : std::string(), g.ikon, g.utama);
    }

    // 0.45 is where the drawer's first column stands. The column count, the cells and the
    // background must all be given the same value or the buttons slide off their background.
    const int k = KolomLaci(0.45f);
    // Unset services count as "not in a room" and "no offline race", so without them this stays
    // false.
    const bool balap = !hudNaik_ && !(layanan().dalamRoom && layanan().dalamRoom()) &&
                       layanan().balapOffline && layanan().balapOffline();
    const auto& isi = IsiLaci();
    const auto& label = LabelLaci();
    const bool buka = hudNaik_ && laciBuka_;
    int sel = 0;
    for (size_t i = 0; i < isi.size(); ++i) {
        Transform* t = CariNama(isi[i]);
        if (!t) continue;
        // While riding or in an offline race this button has a fixed place in the top right corner
        // and takes no drawer cell. In other cases it falls through to the drawer code, where it
        // stays hidden because `buka` needs the ride.
        if (isi[i] == "kamerasupir" && (balap || hudNaik_)) {
            Umpet(t, false);
            if (aktif(t)) {
                // At 0.305 the button's left edge is at 0.3575 u, just short of the drawer
                // background, which begins at 0.3725 u.
                Taruh(t, KananAtas(balap ? 0.075f : 0.305f, 0.075f), 0.105f * u);
                BuletTeks(t, ZupBahasa::T(label[i]), "", false);
            }
            continue;
        }
        // The reset button stands at the top centre whenever its object is active, riding or not,
        // and does not wait for the drawer.
        if (isi[i] == "Btn_ResetMotor") {
            Umpet(t, false);
            if (aktif(t)) {
                Taruh(t, TengahAtas(0, 0.22f), 0.15f * u);
                BuletTeks(t, ZupBahasa::T(label[i]), "", true);
            }
            continue;
        }
        // The object's own active state decides whether it belongs in the drawer; the drawer
        // decides only whether it is seen.
        Umpet(t, !(buka && aktif(t)));
        if (!aktif(t)) continue;
        Taruh(t, SelLaci(sel, k, 0.45f), 0.105f * u);
        BuletTeks(t, ZupBahasa::T(label[i]), i == 1 ? "ic_suara" : "", false);
        ++sel;
    }
    if (GameObject* gigi = btnGigi_.get()) {
        // The bike is looked up only while the drawer is open. A closed drawer, no local bike or a
        // bike without manual transmission all hide the gear button.
        const RodalajuBikeController* bike = buka ? BikeGearButton::ResolveLocalBike() : nullptr;
        const bool tampil = bike && bike->manualTransmission;
        if (gigi->activeSelf() != tampil) gigi->setActive(tampil);
        if (tampil) {
            Taruh(&gigi->transform(), SelLaci(sel, k, 0.45f), 0.105f * u);
            BuletTeks(&gigi->transform(), ZupBahasa::T(ZupGigiOtomatis::Aktif() ? "GIGI\nOTOMATIS" : "GIGI\nMANUAL"), "",
                      false);
            ++sel;
        }
    }
    Transform* grafik = Cari(kGrafik);
    if (hudNaik_ && aktif(grafik)) {
        // Must come before Taruh below, which changes the layout being saved.
        SimpanGrafik(grafik);
        Umpet(grafik, !buka);
        if (buka) {
            Taruh(grafik, SelLaci(sel, k, 0.45f), 0.105f * u);
            ++sel;
        }
    }
    // Both helpers return true only when they used the cell they were offered, so `sel` stays the
    // exact count for the background.
    if (AturTemenLaci(sel, k, 0.45f, 0.13f, 0.105f)) ++sel;
    if (AturTombolLaci(sel, k, 0.45f, 0.13f, 0.105f)) ++sel;
    if (GameObject* bg = bgLaci_.get()) {
        // `buka` is tested besides `sel` because the loop above counts active buttons without
        // asking whether the drawer is open.
        const bool tampil = buka && sel > 0;
        if (bg->activeSelf() != tampil) bg->setActive(tampil);
        if (tampil) LatarLaci(bg, 0.45f, sel, k);
    }
    // Runs after the background has its final size, since it compares that box with the panels.
    MengalahKeLaci();
    AturTombolKameraSuara();
}

// Tells the room status and the parcel panel whether the drawer covers them. With the drawer shut
// `rb` is null, so both get false and the flags are released without a separate closing step.
void ZupHudRapi::MengalahKeLaci() {
    GameObject* bg = bgLaci_.get();
    RectTransform* rb = bg && bg->activeInHierarchy() ? RectTransform::find(*bg) : nullptr;
    const auto diBawah = [&](const char* jalur) {
        Transform* t = rb ? Cari(jalur) : nullptr;
        RectTransform* r = t && t->gameObject().activeInHierarchy() ? RectTransform::find(t->gameObject()) : nullptr;
        return r && KotakLayar(*rb).overlaps(KotakLayar(*r));
    };
    statusDiBawahLaci_.atur(diBawah("MabarStatusKanvas/MabarStatus"));
    paketDiBawahLaci_.atur(diBawah("DeliveryManager/DeliveryCanvas/DeliveryHUD"));
}

// Lays out the top left row with the same 0.115 u spacing as the right corner. Off the bike the
// buttons are hidden and otherwise left as they are.
void ZupHudRapi::AturTombolKameraSuara() {
    // The free camera and its way back share one place: the camera shows one of them at a time.
    struct Tombol {
        const char* jalur;
        const char* label;
        const char* ikon;
        float kiri;
    };
    static constexpr Tombol kTombol[] = {
        {"SuaraMesinUI/Tombol SUARA", "SUARA\nMESIN", "ic_suara", 0.075f},
        {"Canvas/TombolModeKamera", "MODE\nKAMERA", "", 0.19f},
        {"Canvas/TombolFreeCam", "KAMERA\nBEBAS", "", 0.305f},
        {"Canvas/TombolBalikFreeCam", "KEMBALI", "", 0.305f},
    };
    const float u = U();
    for (const Tombol& b : kTombol) {
        Transform* t = Cari(b.jalur);
        if (!t) continue;
        Umpet(t, !hudNaik_);
        if (!hudNaik_ || !aktif(t)) continue;
        Taruh(t, KiriAtas(b.kiri, 0.075f), 0.105f * u);
        BuletTeks(t, ZupBahasa::T(b.label), b.ikon, false);
    }
}

// Offers drawer cell `n` to the companion button and returns whether it was taken. The caption
// depends on whether an AI companion is present; an unset service reads as none.
bool ZupHudRapi::AturTemenLaci(int n, int maksKolom, float kananX, float sel, float ukuran) {
    Transform* t = layanan().tombolTemen ? layanan().tombolTemen() : nullptr;
    if (!t) return false;
    if (hudNaik_ && laciBuka_) {
        Umpet(t, !aktif(t));
        if (!aktif(t)) return false;
        Taruh(t, SelLaci(n, maksKolom, kananX, sel), ukuran * U());
        const bool ai = layanan().adaTemenAi && layanan().adaTemenAi();
        BuletTeks(t, ZupBahasa::T(ai ? "PULANGIN\nTEMEN" : "PANGGIL\nTEMEN"), "", false);
        return true;
    }
    Umpet(t, true);
    return false;
}

bool ZupHudRapi::AturTombolLaci(int n, int maksKolom, float kananX, float sel, float ukuran) {
    // Shown only once the layout editor is there to open.
    if (!TATA_AKTIF || !bangunEditor()) return false;
    // Built on the first pass that has a front canvas, and inactive at first so that it does not
    // appear before it has a place.
    if (!btnTata_ && kanvasDepan_) {
        GameObject* b = TombolBulet("BtnAturTombol", &kanvasDepan_->transform(), "", [this] { MulaiTataTombol(); });
        b->setActive(false);
        btnTata_ = b;
    }
    GameObject* b = btnTata_.get();
    if (!b) return false;
    // While the layout is being edited the button gives up its cell, even with the drawer open.
    const bool tampil = hudNaik_ && laciBuka_ && !lagiTata();
    if (b->activeSelf() != tampil) b->setActive(tampil);
    if (!tampil) return false;
    Taruh(&b->transform(), SelLaci(n, maksKolom, kananX, sel), ukuran * U());
    BuletTeks(&b->transform(), ZupBahasa::T("ATUR\nTOMBOL"), "ic_setelan", false);
    return true;
}

// Redirects the scene's camera button to our own action. The instance id makes this happen once
// per object: repeated calls add no second listener, while a newly loaded button gets its own.
void ZupHudRapi::AturKameraNaik() {
    if (!KAMERA_SINEMA_NAIK) return;
    Transform* t = Cari("Canvas/PanelFiturMotor/ModeCinematic");
    if (!t || t->gameObject().instanceId() == kameraNaikDiganti_) return;
    Button* b = t->gameObject().getComponent<Button>();
    if (!b) return;
    // The listeners saved with the scene are switched off first, otherwise one tap would run both
    // the old action and the new one.
    for (int i = 0; i < b->onClick().getPersistentEventCount(); ++i)
        b->onClick().setPersistentListenerState(i, ListenerState::Off);
    b->onClick().addListener([] {
        if (layanan().bukaSinemaNaik) layanan().bukaSinemaNaik();
    });
    kameraNaikDiganti_ = t->gameObject().instanceId();
}

// Places the speedometer, then the camera's mode line, which has to avoid whatever hangs from the
// top. The box is rebuilt when the scene's speedometer object is a different one from last time.
void ZupHudRapi::AturSpeedo() {
    Transform* asal = kanvasDepan_ ? Cari("Canvas/SpeedoUIFIX") : nullptr;
    if (!asal) return;
    if (!speedo_.siap || speedo_.asal.get() != &asal->gameObject()) BangunSpeedo(&asal->gameObject());
    RectTransform* kotak = speedo_.kotak.get();
    if (!kotak) return;
    const float u = U();
    // 0.0595 u is half the box height (0.0475) plus a margin of 0.012. The driver view puts the
    // box at the top edge, other views at the bottom.
    const float y = speedo_.fpv ? aman_.y + aman_.height - 0.0595f * u : aman_.y + 0.0595f * u;
    TaruhKotak(&kotak->transform(), {aman_.x + aman_.width / 2, y}, {0.25f * u, 0.095f * u});
    // The camera's mode line sits under the top edge, below the box and the top row in the driver view,
    // under the walking drawer while that is open along the top, under the riding drawer once that
    // has grown over the middle, and under the parcel job's panel.
    if (Transform* label = Cari("Canvas/LabelModeKamera")) {
        Vector2 titik = TengahAtas(0, speedo_.fpv ? 0.2f : 0.055f);
        const Vector2 ukuran{0.5f * u, 0.05f * u};
        const float kiri = titik.x - ukuran.x / 2, kanan = titik.x + ukuran.x / 2;
        // The parcel job's panel hangs from the top centre too: the line goes under it as well.
        Transform* paket = Cari("DeliveryManager/DeliveryCanvas/DeliveryHUD");
        // The parcel panel comes last on purpose: its overlap test has to use the height the
        // drawers have already pushed the line to.
        for (GameObject* laci : {laciMotorBuka_ ? bgLaciMotor_.get() : nullptr, laciBuka_ ? bgLaci_.get() : nullptr,
                                 paket ? &paket->gameObject() : nullptr}) {
            RectTransform* r = laci && laci->activeInHierarchy() ? RectTransform::find(*laci) : nullptr;
            if (!r) continue;
            const Rect b = KotakLayar(*r);
            if (b.height <= 0) continue;
            // A box entirely to the left or right of the line does not matter. The walking drawer
            // is exempt from this test and pushes the line wherever it stands.
            if (laci != bgLaciMotor_.get() && (b.x > kanan || b.x + b.width < kiri)) continue;
            // The panel moves the line only where they would meet; the drawers always push it under.
            if (paket && laci == &paket->gameObject() &&
                (titik.y - ukuran.y / 2 > b.y + b.height || titik.y + ukuran.y / 2 < b.y))
                continue;
            titik.y = std::min(titik.y, b.y - 0.6f * ukuran.y);
        }
        TaruhKotak(label, titik, ukuran);
    }
}

void ZupHudRapi::AturMotorku() {
    if (!AdaMotorku()) return;
    Transform* t = Cari(kMotorku);
    if (!aktif(t)) return;
    const int slot = SlotGrafik();
    Taruh(t, TitikSlotKiri(slot), 0.089f * U());
    // Logged once, as this runs on every arranging pass.
    if (!lapMotorku_) {
        lapMotorku_ = true;
        Log::info("[HudRapi] MOTORKU \xE2\x86\x92 slot " + std::to_string(slot) + " (GRAFIK di laci: " +
                  (grafikDiLaci_ ? "True" : "False") + ")");
    }
}

// Takes the slot after MOTORKU and the AdaBengkel() one. The POSE toggle in AturNaik counts the
// same buttons in the same order, so a new button in the column has to be added to both sums.
void ZupHudRapi::AturKick() {
    if (!AdaKick()) return;
    Transform* t = Cari(kKick);
    if (!t) return;
    Taruh(t, TitikSlotKiri(SlotGrafik() + AdaMotorku() + AdaBengkel()), 0.089f * U());
    BuletTeks(t, ZupBahasa::T("KICK"), "ic_keluar", false);
}

}  // namespace zup::game
