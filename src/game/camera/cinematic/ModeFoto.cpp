
/*
 * Runs photo mode on top of the show camera, from opening it to taking the still and closing it
 * again. FotoHD saves the state it is about to change, freezes the scene and applies the chosen
 * looks; TutupFoto undoes this and also serves when the component is disabled or destroyed. In
 * between, the framing lives in fields such as fotoPosKini, fotoLensa and fotoMiring, and
 * lateUpdate copies them to the camera. Two flags steer the rest: buka_ says the mode is open, and
 * render_ blocks gestures and panel changes while the still is rendered in a coroutine.
 */
#include "game/camera/cinematic/ModeFoto.h"
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/PanelSinema.h"
#include "game/photo/ZupFotoHasil.h"
#include "game/ride/BikeInputProvider.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/world/QalLampuJalan.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Four labels, matching the range 0 to 3 to which FotoHD clamps suasana.
const std::array<const char*, 4> ModeFoto::NamaSuasana = {"SEKARANG", "SIANG", "SENJA", "MALAM"};
const std::array<const char*, 4> ModeFoto::NamaEfek = {"BLUR LATAR", "LANTAI BASAH", "HUJAN", "KABUT"};
const std::array<const char*, 3> ModeFoto::NamaPose = {"STANDAR SAMPING", "STANDAR TENGAH", "PADDOCK"};
const std::array<const char*, 3> ModeFoto::NamaTingkatHD = {"RINGAN", "SEDANG", "PENUH"};

ModeFoto::Layanan& ModeFoto::layanan() {
    // A function-local static is built on first use, so services can be registered without
    // depending on the order in which globals are initialised.
    static Layanan l;
    return l;
}

void ModeFoto::awake() { cam_ = getComponent<CinematicCam>(); }

CinematicCam* ModeFoto::cam() const { return cam_.get(); }

Camera* ModeFoto::kamera() const {
    CinematicCam* c = cam_.get();
    return c ? c->selfCam() : nullptr;
}

ZupFotoHasil* ModeFoto::hasilUI() const { return hasilUI_.get(); }

void ModeFoto::TampilLabel(const std::string& t) {
    if (CinematicCam* c = cam_.get()) c->TampilLabel(t);
}

// The user's choice stays in foto916_, but a portrait screen makes it have no effect; code that
// needs the crop actually in force must ask here.
bool ModeFoto::Potong916() const {
    const CinematicCam* c = cam_.get();
    return foto916_ && !(c && c->isPortrait);
}

std::string ModeFoto::TeksProgres(float f) {
    // nearbyint rounds halves to the even number in the default rounding mode, so 0.125 shows as
    // 12%.
    return ZupBahasa::T("MERENDER FOTO HD...") + "  " + std::to_string(static_cast<int>(std::nearbyint(f * 100))) + "%";
}

std::string ModeFoto::TeksMiring(float d) {
    // The two escaped bytes are the degree sign in UTF-8.
    return ZupBahasa::T("MIRING") + "  " + std::to_string(static_cast<int>(std::nearbyint(d))) + "\xC2\xB0";
}

// Share of the screen width the cropped frame takes up. If AspekWallpaper were 0.5, a 2000x1000
// screen would give 0.25. A screen already narrower than the target, a width below 1 or no crop
// gives the full width, 1.
float ModeFoto::LebarBingkai(int w, int h, bool potong) {
    const float a = w < 1 ? 1.0f : static_cast<float>(h) * AspekWallpaper / static_cast<float>(w);
    return potong && a < 1 ? a : 1.0f;
}

// Opening and closing.

void ModeFoto::FotoHD() {
    CinematicCam* c = cam_.get();
    if (!c || !c->isActive || buka_) return;
    if (MatikanHD) MatikanHD(*this);
    buka_ = beku_ = true;
    c->fotoBeku = true;
    if (TahanKabutScene) TahanKabutScene(true);
    SimpenCahaya();
    // Starts from the mood of the HD look when that look is on; TutupFoto writes the mood chosen
    // here back to it.
    suasana = hdMau ? std::clamp(hdSuasana, 0, 3) : 0;
    c->SembunyiinPanelEfek(true);
    if (CanvasGroup* g = c->uiControlsCG.get()) {
        uiAlpha = g->alpha();
        uiBlocks = g->blocksRaycasts();
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    GameObject* unhide = c->btnUnhideUI.get();
    // Remembers whether the button was showing, so closing does not reveal one that was hidden
    // before.
    unhideAktif = unhide && unhide->activeSelf();
    if (unhide) unhide->setActive(false);
    // The panel has to exist before MulaiKameraFoto, which sets its sliders and refreshes its
    // buttons.
    BikinUIFoto();
    if (GameObject* p = panel_.get()) p->setActive(true);
    MulaiKameraFoto();
    TerapinSuasana();
    BikinBayanganKontak();
    TerapinKinclong();
    if (fotoBasah) TerapinBasah();
    if (gayaHujan) TerapinHujan();
    if (TerapinGaya) TerapinGaya(*this);
    Log::info("[Foto] buka");
}

void ModeFoto::MulaiKameraFoto() {
    Camera* k = kamera();
    // Records whether there was a camera to save. Without this flag, UpdateFotoV2 and
    // BalikinKameraFoto would apply values that were never captured.
    kamSimpen_ = k != nullptr;
    if (k) {
        fov0_ = k->fieldOfView;
        fotoRot0 = k->transform().rotation();
    }
    posAsal_ = transform().position();
    rotAsal_ = transform().rotation();
    fotoLensa = fov0_;
    fotoPosKini = transform().position();
    fotoMiring = 0;
    MulaiRigFoto();
    TahanMotorFoto();
    umpet_ = false;
    foto916_ = PreferenceStore::shared().getInt(KUNCI_916, 0) == 1;
    garis_ = PreferenceStore::shared().getInt(KUNCI_GRID, 0) == 1;
    // The slider handle is clamped to its range while fotoLensa keeps the real field of view.
    // Setting it without notification stops the slider's callback from changing the lens on
    // opening.
    if (Slider* s = slLensa_.get()) s->setValueWithoutNotify(std::clamp(fov0_, LensaMin, LensaMax));
    if (Slider* s = slMiring_.get()) s->setValueWithoutNotify(0);
    TerapUmpet();
    SegarkanFotoV2();
    if (GameObject* b = barisPose_.get()) b->setActive(BikePose() != nullptr);
    WarnaiPose();
}

void ModeFoto::TutupFoto() {
    // Also reached from onDisable and onDestroy, so this test makes the restore run once per
    // opening; a second run would write stale saved values.
    if (!buka_) return;
    if (hdMau) hdSuasana = suasana;
    // Cleared before the cleanup, because a render in progress polls buka_ through its lanjut
    // callback to learn that it should stop.
    buka_ = beku_ = false;
    if (CinematicCam* c = cam_.get()) c->fotoBeku = false;
    BalikinKameraFoto();
    if (render_) ZupJepretHD::Beres();
    render_ = false;
    LepasMotorFoto();
    StudioMati();
    HapusLampuStudio();
    HapusDofFoto();
    HapusBayanganKontak();
    BalikinKinclong();
    HapusBasah();
    if (HapusGaya) HapusGaya(*this);
    HapusHujan();
    HapusLampuMalam();
    BalikinKabut();
    if (Camera* k = kamera()) k->resetProjectionMatrix();
    QalLampuJalan::Paksa(0);
    BalikinCahaya();
    cahayaDisimpen_ = false;
    if (TahanKabutScene) TahanKabutScene(false);
    if (CinematicCam* c = cam_.get()) {
        if (CanvasGroup* g = c->uiControlsCG.get()) {
            g->setAlpha(uiAlpha);
            g->setBlocksRaycasts(uiBlocks);
        }
        if (GameObject* u = c->btnUnhideUI.get(); u && unhideAktif) u->setActive(true);
    }
    hapusKanvas();
    fotoHasil_.reset();
    // Trims the fixed six decimals for the log: "1.000000" becomes "1" and "0.500000" becomes
    // "0.5". It is read after LepasMotorFoto, so it shows the restored time scale.
    std::string skala = std::to_string(Time::timeScale());
    skala.erase(skala.find_last_not_of('0') + 1);
    if (!skala.empty() && skala.back() == '.') skala.pop_back();
    Log::info("[Foto] tutup skala " + skala);
}

void ModeFoto::hapusKanvas() {
    if (GameObject* k = kanvas_.get()) destroy(k);
    kanvas_.reset();
    hasilUI_.reset();
}

void ModeFoto::BalikinKameraFoto() {
    if (Camera* k = kamera(); kamSimpen_ && k) {
        k->fieldOfView = fov0_;
        transform().setPositionAndRotation(posAsal_, rotAsal_);
    }
    kamSimpen_ = false;
    umpet_ = false;
    hasilUI_.reset();
    // In the garage studio, a pose picked for the photo is cleared with -1, and only if one is
    // set.
    if (uiRaycastStudio && layanan().poseFotoGarasi && layanan().aturPoseFoto && layanan().poseFotoGarasi() >= 0)
        layanan().aturPoseFoto(-1);
}

void ModeFoto::LepasMotorFoto() {
    // Undoes just what was taken: the brake if rem_ is set, time scale and audio if pause_ is set.
    // Both flags are then cleared, so a second call changes nothing.
    if (rem_) BikeInputProvider::RemFoto = false;
    if (pause_) {
        Time::setTimeScale(timeScaleTadi_);
        AudioEngine::shared().listener().setPaused(audioTadi_);
    }
    rem_ = pause_ = false;
}

void ModeFoto::onDisable() { TutupFoto(); }

void ModeFoto::onDestroy() {
    TutupFoto();
    // TutupFoto returns early when photo mode is closed, yet the wet floor can exist outside it,
    // so it is removed here explicitly.
    HapusBasah();
}

// The shutter.

void ModeFoto::Jepret() {
    // One still at a time: render_ stays set until the coroutine finishes or the mode is closed.
    if (render_ || !buka_) return;
    startRoutine(RenderFoto());
}

Routine ModeFoto::RenderFoto() {
    render_ = true;
    if (GameObject* p = panel_.get()) p->setActive(false);
    if (ZupFotoHasil* h = hasilUI_.get()) h->Sembunyi();
    if (GameObject* l = loading_.get()) l->setActive(true);
    if (Text* t = txtLoading_.get()) t->setText(ZupBahasa::T("MERENDER FOTO HD..."));
    // The preview volume must not blur the still, whose blur is passed as an option; with render_
    // set, PerbaruiDofFoto does not build it again.
    HapusDofFoto();
    if (!pemainJalan_ || !pemainJalan_->gameObject().activeInHierarchy()) pemainJalan_ = CariPemainJalan();
    ZupJepretHD::Opsi o;
    o.blur = fotoBlur;
    o.studio = fotoStudio;
    o.putar = cam_ && cam_->isPortrait;
    o.bintik = BintikFilter ? BintikFilter(*this) : 0.0f;
    o.pemainJalan = pemainJalan_;
    o.skalaRender = fotoSkalaRender;
    o.sampel = fotoSampelHalus;
    o.bokehKuat = fotoBokehKuat;
    o.bukaanCadangan = fotoStudio ? fotoStudioBukaan : fotoBukaanBlur;
    o.potongAspek = Potong916() ? AspekWallpaper : 0.0f;
    // The callbacks below may be called after this component is gone, so they hold a Ref and test
    // it.
    Ref<ModeFoto> self = this;
    o.lanjut = [self] { return self && self->buka_; };
    o.progres = [self](float f) {
        if (ModeFoto* m = self.get())
            if (Text* t = m->txtLoading_.get()) t->setText(TeksProgres(f));
    };
    // The result slot lives on the heap and is shared with the callback, so it does not depend on
    // the lifetime of the coroutine's own variables.
    auto holder = std::make_shared<std::shared_ptr<Texture2D>>();
    ZupJepretHD::Selesai done = [holder](std::shared_ptr<Texture2D> t) { *holder = std::move(t); };
    Routine hd = ZupJepretHD::Render(Ref<Camera>(kamera()), PusatSepeda(), o, done);
    co_await std::move(hd);
    render_ = false;
    // Photo mode was closed during the render and its canvas is already gone, so the picture is
    // dropped without touching the interface.
    if (!buka_) {
        holder->reset();
        co_return;
    }
    if (GameObject* l = loading_.get()) l->setActive(false);
    // The panel comes back whether or not the render succeeded. TerapUmpet leaves the panel alone
    // while render_ is set, so this has to follow the reset above.
    umpet_ = false;
    TerapUmpet();
    if (!*holder) {
        Log::warning("[Foto] jepret gagal");
        TampilLabel(ZupBahasa::T("GAGAL RENDER") + " \xC2\xB7 " + ZupBahasa::T("Coba jepret lagi ya"));
        co_return;
    }
    // The earlier result is hidden before fotoHasil_ is replaced, so the viewer is not showing a
    // picture that is being released.
    if (ZupFotoHasil* h = hasilUI_.get()) h->Sembunyi();
    fotoHasil_ = *holder;
    if (ZupFotoHasil* h = hasilUI_.get()) h->TampilFoto(fotoHasil_);
    Log::info("[Foto] jepret selesai " + std::to_string(fotoHasil_->width()) + "x" + std::to_string(fotoHasil_->height()));
    startRoutine(Kilat());
}

Routine ModeFoto::Kilat() {
    Image* k0 = kilat_.get();
    if (!k0) co_return;
    float t = 0;
    // Fades over 0.3 seconds of unscaled time, so the flash also ends when the game is paused;
    // halfway through, the opacity is 0.425. The image is fetched again each round because closing
    // the mode destroys the canvas.
    while (t < 0.3f) {
        if (Image* k = kilat_.get()) k->setColor(Color{1, 1, 1, 0.85f * (1 - t / 0.3f)});
        else co_return;
        co_await nextFrame();
        t += Time::unscaledDeltaTime();
    }
    if (Image* k = kilat_.get()) k->setColor(Color{1, 1, 1, 0});
}

// Panel state.

void ModeFoto::AturBingkaiFoto() {
    const Input& in = Input::shared();
    const int w = in.screenWidth(), h = in.screenHeight();
    // Remembered so that UpdateFotoV2 can notice a changed screen size and lay the frame out
    // again.
    layarFoto_ = Vector2(static_cast<float>(w), static_cast<float>(h));
    const bool aktif = Potong916();
    const float b = LebarBingkai(w, h, aktif);
    // The frame is centred: a width share of 0.3 puts its edges at 0.35 and 0.65, and the side
    // covers fill what remains.
    const float x0 = 0.5f - b / 2, x1 = 0.5f + b / 2;
    if (RectTransform* d = dalam_.get()) {
        d->setAnchors(Vector2(x0, 0), Vector2(x1, 1));
        d->setOffsetMin(Vector2(0, 0));
        d->setOffsetMax(Vector2(0, 0));
    }
    if (RectTransform* l = sisiKiri_.get()) l->setAnchors(Vector2(0, 0), Vector2(x0, 1));
    if (RectTransform* r = sisiKanan_.get()) r->setAnchors(Vector2(x1, 0), Vector2(1, 1));
    const bool sisi = aktif && b < 1;
    if (GameObject* s = sisiGO_.get()) s->setActive(sisi);
    if (GameObject* t = tepiGO_.get()) t->setActive(sisi);
    if (GameObject* g = garisGO_.get()) g->setActive(garis_);
}

void ModeFoto::GantiGarisFoto() {
    garis_ = !garis_;
    PreferenceStore::shared().setInt(KUNCI_GRID, garis_ ? 1 : 0);
    ZupSimpanPrefs::Minta();
    SegarkanFotoV2();
}

void ModeFoto::Ganti916() {
    foto916_ = !foto916_;
    PreferenceStore::shared().setInt(KUNCI_916, foto916_ ? 1 : 0);
    ZupSimpanPrefs::Minta();
    SegarkanFotoV2();
}

void ModeFoto::SegarkanFotoV2() {
    PanelSinema::WarnaiToggle(btnGaris_.get(), txtGaris_.get(), garis_);
    // Coloured by the crop in force, not by the stored choice, so it shows as off on a portrait
    // screen.
    PanelSinema::WarnaiToggle(btn916_.get(), txt916_.get(), Potong916());
    if (GameObject* b = btn916Go_.get()) b->setActive(!(cam_ && cam_->isPortrait));
    if (Text* t = txtMiring_.get()) t->setText(TeksMiring(fotoMiring));
    if (GameObject* b = btnLurus_.get()) b->setActive(std::fabs(fotoMiring) > 0.01f);
    AturBingkaiFoto();
}

void ModeFoto::UmpetUIFoto() {
    if (render_) return;
    umpet_ = true;
    TerapUmpet();
}

void ModeFoto::TampilUIFoto() {
    umpet_ = false;
    TerapUmpet();
}

void ModeFoto::TerapUmpet() {
    // During a render the panel is already hidden and must stay so, whatever umpet_ says.
    if (!render_)
        if (GameObject* p = panel_.get()) p->setActive(!umpet_);
    if (GameObject* b = balikUI_.get()) b->setActive(umpet_);
    if (ZupFotoHasil* h = hasilUI_.get()) h->Redup(umpet_);
}

void ModeFoto::KeVideo() {
    if (render_ || !CinematicCam::FITUR_REKAM) return;
    // Photo mode must be closed first, since BukaRekam refuses to run while buka_ is set.
    TutupFoto();
    BukaRekam();
}

void ModeFoto::BukaRekam() {
    CinematicCam* c = cam_.get();
    if (!CinematicCam::FITUR_REKAM || !c || !c->isActive || buka_ || CinematicCam::kait().rekamBuka) return;
    // The record studio lives on the custom path; until it exists the path mode is where it opens.
    if (c->Mode() != CinematicCam::ModeCustom) c->SetMode(CinematicCam::ModeCustom);
}

// Every frame after the show camera moved.

void ModeFoto::lateUpdate() {
    if (!buka_) return;
    PerbaruiDofFoto();
    UpdateFotoV2();
    // The mirror follows the framed camera, or the floor would show the old view.
    if (fotoBasah) TerapinBasah();
}

void ModeFoto::UpdateFotoV2() {
    const Input& in = Input::shared();
    if (static_cast<float>(in.screenWidth()) != layarFoto_.x || static_cast<float>(in.screenHeight()) != layarFoto_.y)
        AturBingkaiFoto();
    if (!render_) GesturFoto();
    Camera* k = kamera();
    if (kamSimpen_ && k) {
        if (std::fabs(k->fieldOfView - fotoLensa) > 0.01f) k->fieldOfView = fotoLensa;
        transform().setPosition(fotoPosKini);
        // The rotation is rebuilt from fotoRot0 each frame, so the tilt does not add up over time.
        // Multiplying on the right turns the view about its own forward axis.
        k->transform().setRotation(fotoRot0 * Quaternion::angleAxis(-fotoMiring, Vector3::forward()));
    }
    // Escape undoes one layer per press: the result viewer gets the first chance, then a hidden
    // interface is shown again. Only in the garage studio does a further press close photo mode.
    if (!render_ && in.getKeyDown(KeyCode::Escape)) {
        ZupFotoHasil* h = hasilUI_.get();
        if (h && h->TanganiBack()) return;
        if (umpet_) {
            umpet_ = false;
            TerapUmpet();
        } else if (uiRaycastStudio) {
            TutupFoto();
        }
    }
}

// Developer hook.

std::string ModeFoto::TesFoto(int aksi) {
    switch (aksi) {
        case 0: FotoHD(); break;
        case 1: Ganti916(); break;
        case 2: GantiGarisFoto(); break;
        case 3:
            AturMiringFoto(15);
            AturLensaFoto(30);
            break;
        case 4: Jepret(); break;
        case 5: Log::info("[Foto] tes: wallpaper belum ada di sini"); break;
        case 6: UmpetUIFoto(); break;
        case 7:
            if (ZupFotoHasil* h = hasilUI_.get(); h && h->TanganiBack()) break;
            if (umpet_) TampilUIFoto();
            break;
        case 8: TutupFoto(); break;
        case 9: KeVideo(); break;
        // Steps to the next of three poses, wrapping from 2 back to 0.
        case 10: PilihPose((PoseDari(BikePose()) + 1) % 3); break;
        case 11: hYaw += 30; break;
        // Adding logarithms multiplies the ratios, so two calls amount to 0.8 x 0.8 = 0.64.
        case 12: hZoom += std::log(0.8f); break;
        case 13: hGeser += Vector2(120, 0); break;
        case 14: tesMabar = !tesMabar; break;
        case 15:
            if (GameObject* m = MotorDinaikin())
                if (RigidBody* b = m->getComponentInChildren<RigidBody>()) b->setVelocity(m->transform().forward() * 12);
            break;
        default: break;
    }
    auto f = [](float v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return std::string(buf);
    };
    return "buka=" + std::to_string(buka_) + " render=" + std::to_string(render_) + " umpet=" + std::to_string(umpet_) +
           " 916=" + std::to_string(foto916_) + " garis=" + std::to_string(garis_) + " miring=" + f(fotoMiring) +
           " lensa=" + f(fotoLensa) + " suasana=" + std::to_string(suasana) + " yaw=" + f(rkYaw) + " pitch=" +
           f(rkPitch) + " jarak=" + f(rkJarak) + " mabar=" + std::to_string(tesMabar) + " pose=" +
           std::to_string(PoseDari(BikePose()));
}

}  // namespace zup::game
