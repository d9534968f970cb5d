// The HUD's spine: self-installation, start, the layout pass and its triggers,
// the upkeep after every frame's updates.
#include "game/hud/core/ZupHudRapi.h"

#include "game/hud/arrange/TetanggaJalan.h"

#include <algorithm>
#include <cmath>

#include "game/hud/widgets/GameplayEditButton.h"
#include "game/hud/cinema/ZupHudRapiSinema.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupHudFont.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game {

namespace {
// The token is kept with a flag because a default token alone doesn't tell whether a handler was
// ever added.
EventToken dimuatToken{};
bool dimuatTerpasang = false;
}  // namespace

// Dimuat compares the loaded scene's name with these exactly, letter case included. A riding scene
// that isn't listed gets no HUD.
const std::vector<std::string>& ZupHudRapi::SceneGameplay() {
    static const std::vector<std::string> s = {"SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit",
                                               "InGameMabar",   "InGameMabarBandung",   "InGameMabarSirkuit"};
    return s;
}

// An entry set here replaces the built-in step of the same index in Atur instead of running beside
// it.
std::array<ZupHudRapi::Pengatur, ZupHudRapi::kJumlahLangkah>& ZupHudRapi::PengaturLuar() {
    static std::array<Pengatur, kJumlahLangkah> a;
    return a;
}

ZupHudRapi::Layanan& ZupHudRapi::layanan() {
    static Layanan l;
    return l;
}

std::function<ZupHudRapi::Obrolan*()>& ZupHudRapi::chatManager() {
    static std::function<Obrolan*()> f;
    return f;
}

const char* ZupHudRapi::NamaLangkah(Langkah l) {
    // The names stand in the order of the enum Langkah, which serves as the index. A step added or
    // moved there must be added or moved here too.
    static const char* const nama[kJumlahLangkah] = {
        "TintBawaan",  "AturNaik",   "AturKameraNaik", "AturJalan",     "AturMotorku", "AturSpeedo",
        "AturSinema",  "AturChat",   "AturBengkel",    "AturKick",      "AturFinish",  "AturFitment",
        "AturJepret",  "AturLaciMotor", "SegarkanTata", "AturSaringMain", "AturSisaSinema", "AturTombolRekam"};
    const int i = static_cast<int>(l);
    return i >= 0 && i < kJumlahLangkah ? nama[i] : "";
}

// --- Installation ---

void ZupHudRapi::Boot() {
    // Registered exactly once however often the hook runs.
    if (dimuatTerpasang) SceneManager::sceneLoaded().remove(dimuatToken);
    dimuatToken = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { Dimuat(s, m); });
    dimuatTerpasang = true;
}

// Treats the scene that is already active as a single load. If a HUD has registered itself by
// then, Dimuat returns early, so no second one is made.
void ZupHudRapi::CekAwal() { Dimuat(SceneManager::activeScene(), LoadSceneMode::Single); }

void ZupHudRapi::Dimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF) return;
    // A HUD already marked for destruction doesn't count. Otherwise the one leaving with the old
    // scene could keep the new scene from getting its own. awake() applies the same test.
    if (ZupHudRapi* hud = Instance(); hud && !hud->isDestroyPending()) return;
    const auto& nama = SceneGameplay();
    if (std::find(nama.begin(), nama.end(), scene.name()) == nama.end()) return;
    GameObject* go = GameObject::create(kNamaObjek);
    // The object is moved before the component is added, so the HUD belongs to the loaded scene
    // from its first moment and start() logs that scene's name.
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupHudRapi>();
}

void installHud() {
    StartupHooks::addBeforeFirstScene([] { ZupHudRapi::Boot(); });
    StartupHooks::addAfterFirstScene([] { ZupHudRapi::CekAwal(); });
    ShellScenes::pintasF9() = [] { Log::info(ZupHudRapi::TesDaftarTampil()); };
    installGameplayEditButton();
    // The riding scenes' files place the speedometer; the box reads its bar.
    // "SpeedometerUI:anak" takes its texts and bar from the object's children.
    SceneUi::registerComponent("SpeedometerUI", [](GameObject& o, const std::string& arg) {
        auto* s = o.addComponent<SpeedometerUI>();
        if (arg == "anak") s->PakaiAnak();
    });
    // These service functions look the HUD and the speedometer up at each call instead of
    // capturing them. They can therefore be set before either exists and stay valid when a scene
    // change replaces them.
    ZupHudRapi::layanan().bukaSinemaNaik = [] {
        if (ZupHudRapi* hud = ZupHudRapi::Instance()) hud->sinema().BukaSinemaNaik();
    };
    ZupHudRapi::layanan().isiBarSpeedo = [] {
        SpeedometerUI* s = SpeedometerUI::Instance.get();
        return s ? s->isiBar() : 0.0f;
    };
}

// --- Life ---

void ZupHudRapi::awake() {
    // The first live HUD wins: a later duplicate destroys its whole object and leaves InstanceRef
    // alone. A current one that is about to be destroyed is replaced.
    ZupHudRapi* current = InstanceRef.get();
    if (current && current != this && !current->isDestroyPending()) {
        destroy(&gameObject());
        return;
    }
    InstanceRef = this;
}

void ZupHudRapi::onDestroy() {
    // Clears the reference only while it still points here. A successor may have registered in
    // awake() before this one was destroyed, and must not be unregistered.
    if (InstanceRef.get() == this) InstanceRef = nullptr;
}

// Font and canvases come first because the buttons are built under those canvases. btnLainnya_
// also serves as the sign that start() has run: update() and CekHudBaru() do nothing while it is
// empty.
void ZupHudRapi::start() {
    font_ = CariFont();
    // The sorting orders put the buttons, at 2, over the drawer's background, at -1, with room for
    // canvases in between.
    kanvasDepan_ = BikinKanvas("ZupHudRapi_Depan", 2);
    kanvasBelakang_ = BikinKanvas("ZupHudRapi_Belakang", -1);

    GameObject* bg = Kotak("LaciBg", &kanvasBelakang_->transform(), Color{0.07058824f, 0.078431375f, 0.09019608f, 0.6f},
                           SprBulatSudut());
    Image* bgImg = bg->getComponent<Image>();
    bgImg->setType(ImageType::Sliced);
    // The background is only a picture: it takes no raycasts, so it can't swallow taps meant for
    // what lies beneath it.
    bgImg->setRaycastTarget(false);
    bg->setActive(false);
    bgLaci_ = bg;

    const std::string lainnya = ZupBahasa::T("LAINNYA");
    GameObject* more = TombolBulet("BtnLainnya", &kanvasDepan_->transform(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\n" + lainnya,
                                   [this] {
                                       laciBuka_ = !laciBuka_;
                                       // The pass runs within the click, so the drawer opens or
                                       // closes at once instead of waiting for the next
                                       // half-second pass.
                                       Atur();
                                   });
    btnLainnya_ = more;
    BuletTeks(&more->transform(), lainnya, "ic_lainnya", false);
    more->setActive(false);

    GameObject* gigi = TombolBulet("BtnGigiOtomatis", &kanvasDepan_->transform(), "", [this] {
        ZupGigiOtomatis::setAktif(!ZupGigiOtomatis::Aktif());
        Atur();
    });
    gigi->setActive(false);
    btnGigi_ = gigi;

    Log::info("[HudRapi] ZupHudRapi (otomatis) di " + gameObject().scene().name());
    Atur();
}

// Picks by preference: the loaded title font, any BarlowCondensed in use, the first other Barlow,
// the first font of any kind, then the default. With texts in Arial, Barlow and BarlowCondensed,
// in that order, the candidate goes from Arial to Barlow and the third is returned.
std::shared_ptr<Font> ZupHudRapi::CariFont() {
    if (auto aset = ZupHudFont::Muat()) {
        if (aset->judul) return aset->judul;
    }
    std::shared_ptr<Font> calon;
    for (Text* t : findObjectsOfType<Text>(true)) {
        const auto& f = t->font();
        if (!f) continue;
        if (f->name().find("BarlowCondensed") != std::string::npos) return f;
        if (!calon || (f->name().find("Barlow") != std::string::npos && calon->name().find("Barlow") == std::string::npos))
            calon = f;
    }
    return calon ? calon : Font::defaultFont();
}

GameObject* ZupHudRapi::BikinKanvas(const std::string& nama, int urutan) {
    RectTransform* rt = RectTransform::create(nama, &transform());
    rt->transform().setParent(&transform(), false);
    auto* canvas = rt->gameObject().addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(urutan);
    auto* scaler = rt->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(1920, 1080));
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 scales by height alone: on a screen 1440 pixels high the factor is 1440 / 1080
    // = 1.33, however wide the screen is.
    scaler->setMatchWidthOrHeight(1.0f);
    rt->gameObject().addComponent<GraphicRaycaster>();
    return &rt->gameObject();
}

// --- Layout pass ---

void ZupHudRapi::bacaAman() {
    Rect r = UiScreen::safeArea();
    // A safe area under 10 pixels in either direction is taken as not usable, and the whole screen
    // stands in for it.
    if (r.width < 10 || r.height < 10) r = Rect{0, 0, static_cast<float>(UiScreen::width()), static_cast<float>(UiScreen::height())};
    aman_ = r;
}

// Runs one whole pass: safe area, canvas update, the steps in enum order, then the name tags. The
// safe area must be read first since the steps place controls by aman_. The argument is ignored.
void ZupHudRapi::Atur(bool) {
    bacaAman();
    // Measure controls where this frame's layout puts them, parents included.
    Canvas::forceUpdateCanvases();
    ++jumlahAtur_;
    auto& luar = PengaturLuar();
    for (int i = 0; i < kJumlahLangkah; ++i) {
        if (luar[i]) {
            luar[i](*this);
            continue;
        }
        switch (static_cast<Langkah>(i)) {
            case Langkah::TintBawaan: TintBawaan(); break;
            case Langkah::AturNaik: AturNaik(); break;
            case Langkah::AturKameraNaik: AturKameraNaik(); break;
            case Langkah::AturMotorku: AturMotorku(); break;
            case Langkah::AturSpeedo: AturSpeedo(); break;
            case Langkah::AturKick: AturKick(); break;
            case Langkah::SegarkanTata: SegarkanTata(); break;
            case Langkah::AturChat: AturChat(); break;
            case Langkah::AturBengkel: AturBengkel(); break;
            case Langkah::AturJalan: AturJalan(); break;
            case Langkah::AturFinish: AturFinish(); break;
            case Langkah::AturFitment: AturFitment(); break;
            case Langkah::AturJepret: AturJepret(); break;
            case Langkah::AturLaciMotor: AturLaciMotor(); break;
            case Langkah::AturTombolRekam: AturTombolRekam(); break;
            case Langkah::AturSinema: sinema().AturSinema(); break;
            case Langkah::AturSaringMain: sinema().AturSaringMain(); break;
            case Langkah::AturSisaSinema: sinema().AturSisaSinema(); break;
            default: break;  // filled by the feature that owns it
        }
    }
    if (layanan().rapikanTag) layanan().rapikanTag();
}

// Only sets a flag. CekHudBaru sees it in lateUpdate() and runs the pass after the frame's
// updates, so several calls in one frame cost one pass. SegeraAtur instead makes the timer due,
// and the pass comes with the next update().
void ZupHudRapi::Segarkan() {
    if (ZupHudRapi* hud = Instance()) {
        hud->segera_ = true;
        hud->gagal_.erase("MobileUI_Basic");
    }
}

void ZupHudRapi::SegeraAtur() {
    if (ZupHudRapi* hud = Instance()) hud->berikut_ = 0;
}

// Looks only in cache_ and never searches the scene, which keeps it cheap enough for each frame. A
// path not cached, or one whose object is gone, counts as not active.
bool ZupHudRapi::AktifDiCache(const std::string& kunci) const {
    auto it = cache_.find(kunci);
    if (it == cache_.end()) return false;
    Transform* t = it->second.get();
    return t && t->gameObject().activeInHierarchy();
}

void ZupHudRapi::update() {
    if (!btnLainnya_) return;
    MengalahKeLaci();  // every frame: another owner may give a panel back under the open drawer
    const int w = UiScreen::width(), h = UiScreen::height();
    // Unscaled time keeps the passes coming while game time is slowed or stopped. The stored size
    // starts at 0 by 0, so the first update lays out at once.
    if (w != ukuranW_ || h != ukuranH_ || Time::unscaledTime() >= berikut_) {
        ukuranW_ = w;
        ukuranH_ = h;
        // Set before the pass, so a SegeraAtur() call made during it keeps its zero and brings
        // another pass in the next frame.
        berikut_ = Time::unscaledTime() + 0.5f;
        Atur();
    }
}

// CekHudBaru may run a whole pass, so it comes before the speedometer upkeep and TerapkanTata,
// which then work on the fresh layout in the same frame.
void ZupHudRapi::lateUpdate() {
    JagaFitmentJalan();
    CekHudBaru();
    JagaSpeedo();
    TerapkanTata();
    JagaKeeper();
}

void ZupHudRapi::CekHudBaru() {
    if (!btnLainnya_) return;
    const bool jalan = AktifDiCache("#MobileUI_Basic");
    const bool naik = AktifDiCache("Canvas/PanelFiturMotor/Fitment");
    // The reset button shows after a crash: placed in that frame, not at the next pass.
    const bool reset = AktifDiCache("#Btn_ResetMotor");
    // A left-column button that shows after the scene (the garage, MOTOR KU, the pose toggle,
    // GRAFIK bound for the drawer)
    // stands at its owner's spot until placed: place it in the frame it shows, not half a second on.
    const int kolom = KolomKiriSekarang();
    if (!segera_ && jalan == jalanLalu_ && naik == naikLalu_ && reset == resetLalu_ && kolom == kolomKiriLalu_) return;
    // Cleared before the pass, so a Segarkan() call made while it runs is kept for the next frame.
    segera_ = false;
    Atur();
    berikut_ = Time::unscaledTime() + 0.5f;
    // Read again after the pass, because its steps may themselves show or hide these objects.
    // Storing the values from before would look like a change in the next frame and cause a
    // needless pass.
    jalanLalu_ = AktifDiCache("#MobileUI_Basic");
    naikLalu_ = AktifDiCache("Canvas/PanelFiturMotor/Fitment");
    resetLalu_ = AktifDiCache("#Btn_ResetMotor");
    kolomKiriLalu_ = KolomKiriSekarang();
}

// Packs one bit for each button so that a single comparison finds any change: MOTORKU and kick
// showing alone give 1 + 4 = 5. The stored value starts at -1, which no combination equals, so the
// first check runs a pass.
int ZupHudRapi::KolomKiriSekarang() {
    const auto tampil = [](const Transform* t) { return t && t->gameObject().activeInHierarchy() ? 1 : 0; };
    const auto& pose = tetanggaJalan().tombolPoseNaik;
    return tampil(Cari("ZupMotorku (otomatis)/ZupMotorku_UI/BtnMotorku")) |
           tampil(Cari("ZupBengkel (otomatis)/ZupBengkel_UI/BtnBengkel")) << 1 |
           tampil(Cari("ZupKickPemain (otomatis)/ZupKick_UI/BtnKick")) << 2 | int(AdaChat()) << 3 |
           tampil(pose ? pose() : nullptr) << 4 | tampil(Cari("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol")) << 5;
}

// Follows the scene's own speedometer: the box shows only while that object is active and visible.
// It is hidden by opacity and input flags, not by deactivation. Without a group there is no box to
// keep.
void ZupHudRapi::JagaSpeedo() {
    CanvasGroup* grup = speedo_.grup.get();
    if (!grup) return;
    const bool fpv = KameraSopirAktif();
    if (fpv != speedo_.fpv) SetSpeedoSopir(fpv);
    GameObject* asal = speedo_.asal.get();
    const bool tampil = asal && asal->activeInHierarchy() && Keliatan(&asal->transform());
    const float target = tampil ? 1.0f : 0.0f;
    if (std::abs(grup->alpha() - target) > 1e-4f) {
        grup->setAlpha(target);
        grup->setBlocksRaycasts(tampil);
        grup->setInteractable(tampil);
    }
    // Stands before the early return, so the lamps are kept up even while the box is hidden.
    JagaLampu();
    if (!tampil) return;
    Text* gigi = speedo_.gigi.get();
    const bool adaGigi = gigi && gigi->gameObject().activeSelf();
    // The texts are laid out again only when the gear appears or goes, or when tataUlang asks for
    // it. With a gear the digits end at 0.485 and the unit takes 0.49 to 0.765; without one they
    // widen to 0.6 and 0.61 to 0.9.
    if (adaGigi != speedo_.gigiLalu || speedo_.tataUlang) {
        speedo_.gigiLalu = adaGigi;
        speedo_.tataUlang = false;
        if (GameObject* k = speedo_.gigiKotak.get(); k && k->activeSelf() != adaGigi) k->setActive(adaGigi);
        // The unit gets the width "KM/H" needs at a readable size; the digits size to their height anyway.
        if (Text* a = speedo_.angka.get()) Jangkar(&a->transform(), 0.04f, 0.22f, adaGigi ? 0.485f : 0.6f, 0.96f);
        if (Text* u = speedo_.satuan.get())
            Jangkar(&u->transform(), adaGigi ? 0.49f : 0.61f, 0.22f, adaGigi ? 0.765f : 0.9f, 0.6f);
    }
    float isi = layanan().isiBarSpeedo ? layanan().isiBarSpeedo() : 0.0f;
    // The finite check must come before the clamp, which would let a NaN through into the anchor.
    // The fill is the bar's right anchor: 0.8 covers 80 percent of the width in warnaPanas, and
    // 1.3 becomes 1 in warnaMerah.
    isi = std::clamp(std::isfinite(isi) ? isi : 0.0f, 0.0f, 1.0f);
    if (RectTransform* bar = speedo_.isiBar.get()) bar->setAnchorMax({isi, 1});
    if (Image* img = speedo_.barIsi.get())
        img->setColor(isi > 0.85f ? speedo_.warnaMerah : isi > 0.7f ? speedo_.warnaPanas : speedo_.warnaAman);
}

// --- Queries and self-tests ---

bool ZupHudRapi::LagiSinema() {
    // False without a HUD or while no feature has set the service.
    return Instance() && layanan().lagiSinema && layanan().lagiSinema();
}

std::string ZupHudRapi::TesDaftarTampil() {
    int grafis = 0;
    std::vector<std::string> tombol;
    for (Graphic* g : findObjectsOfType<Graphic>(false)) {
        // Graphics with an opacity under 0.01 are left out of the count, as they draw nothing a
        // player could see.
        if (!g->isActiveAndEnabled() || !g->gameObject().getComponentInParent<Canvas>() || g->color().a < 0.01f) continue;
        if (!Keliatan(&g->transform())) continue;
        ++grafis;
    }
    // A control is anything on screen that takes taps or presses.
    for (GameObject* go : GameObject::allObjects(false)) {
        if (!go->getComponentInParent<Canvas>() || !Keliatan(&go->transform())) continue;
        bool kontrol = false;
        for (size_t i = 0; i < go->componentCount() && !kontrol; ++i) {
            Component* c = go->componentAt(i);
            // A disabled component doesn't make its object a control, but another one on the same
            // object still may. The loop stops at the first match, so an object is listed once.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            kontrol = dynamic_cast<Selectable*>(c) || dynamic_cast<PointerDownHandler*>(c);
        }
        if (kontrol) tombol.push_back(go->name());
    }
    std::string teks = "[HudRapi] TesDaftarTampil: layar " + std::to_string(UiScreen::width()) + "x" +
                       std::to_string(UiScreen::height());
    if (ZupHudRapi* hud = Instance()) {
        const Rect a = hud->aman_;
        char buf[96];
        // snprintf cuts the text to fit the buffer, so very large numbers shorten the report
        // instead of overrunning it.
        std::snprintf(buf, sizeof buf, ", aman (%.0f, %.0f, %.0f x %.0f), U %.0f", a.x, a.y, a.width, a.height, hud->U());
        teks += buf;
    }
    teks += ", " + std::to_string(grafis) + " grafis, " + std::to_string(tombol.size()) + " tombol:";
    for (size_t i = 0; i < tombol.size(); ++i) teks += (i ? ", " : " ") + tombol[i];
    return teks;
}

void ZupHudRapi::TutupLaci() {
    ZupHudRapi* hud = Instance();
    // An already closed drawer costs no layout pass, so tools may call this without checking
    // first.
    if (!hud || !hud->laciBuka_) return;
    hud->laciBuka_ = false;
    hud->Atur();
}

// Flips the drawer as the LAINNYA button does, runs the pass, and reports the state it ended in.
std::string ZupHudRapi::TesLaci() {
    ZupHudRapi* hud = Instance();
    if (!hud) return "[HudRapi] TesLaci: tidak ada HUD";
    hud->laciBuka_ = !hud->laciBuka_;
    hud->Atur();
    return std::string("[HudRapi] TesLaci: laci ") + (hud->laciBuka_ ? "buka" : "tutup");
}

std::string ZupHudRapi::TesKameraNaik() {
    ZupHudRapi* hud = Instance();
    if (!hud) return "[HudRapi] TesKameraNaik: tidak ada HUD";
    Transform* t = hud->Cari("Canvas/PanelFiturMotor/ModeCinematic");
    Button* b = t ? t->gameObject().getComponent<Button>() : nullptr;
    if (!b) return "[HudRapi] TesKameraNaik: tombol kamera tidak ada";
    // Presses the scene's own button, so the whole click path is tested and not just the service
    // behind it. The report reads the state right after the press, and says "mati" too when
    // lagiSinema is unset.
    b->press();
    return std::string("[HudRapi] TesKameraNaik: sinema ") + (LagiSinema() ? "nyala" : "mati");
}

}  // namespace zup::game
