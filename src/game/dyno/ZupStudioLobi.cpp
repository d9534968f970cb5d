/*
 * Runs the photo studio inside the lobby scene: it puts up a way in, swaps the lobby for the
 * studio behind a curtain, and swaps it back. Boot or CekSceneAwal leads to one instance, whose
 * start waits for the menu and then installs a door, or a menu row where no door fits. Masuk and
 * Keluar start the two transition routines, which share _sibuk (a transition is running) and
 * _aktif (the studio is open). PulihkanLobi is the common way back, used by a normal exit and by
 * an entry that breaks off after changing the lobby. While the studio is open, update drives the
 * camera, room and tools.
 */
#include "game/dyno/ZupStudioLobi.h"

#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinemaInstall.h"
#include "game/camera/cinematic/CinemaLook.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/ModeFoto.h"
#include "game/camera/cinematic/RekamStudio.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/controller/SimpleRotator.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/PintuLobi.h"
#include "game/photo/ZupStudioRuangan.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Belongs to no instance, so the subscription outlives a destroyed studio and the next lobby load
// can build a new one.
EventToken& tokenScene() {
    static EventToken t;
    return t;
}

constexpr const char* SCENE_LOBI = "SCENEBARU";

// Instance, set in awake, keeps a second call for the same lobby from adding another studio. The
// object must sit in the lobby's own scene, because hiding the lobby UI walks the roots of this
// object's scene and spares only this one.
void buat(Scene scene) {
    if (!ZupStudioLobi::FITUR_AKTIF || ZupStudioLobi::Instance) return;
    GameObject* go = GameObject::create("ZupStudioLobi (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupStudioLobi>();
}

// The "Menu_Bahasa" row is part of the test because PasangBarisMenu places its own row right after
// it.
bool siapMenu() {
    ZupLobbyUI* l = ZupLobbyUI::Instance.get();
    return l && l->menuItemTemplate && l->menuContainer && l->menuContainer->find("Menu_Bahasa");
}

}  // namespace

bool ZupStudioLobi::Aktif() {
    ZupStudioLobi* s = Instance.get();
    return s && s->_aktif;
}

bool ZupStudioLobi::RiderTampil() {
    ZupStudioLobi* s = Instance.get();
    return s && s->_riderTampil;
}

void ZupStudioLobi::GantiRiderDariRekam() {
    ZupStudioLobi* s = Instance.get();
    if (!s || !s->_aktif) return;
    s->_riderTampil = !s->_riderTampil;
    PreferenceStore::shared().setInt(PrefRider, s->_riderTampil ? 1 : 0);
    s->TerapkanRider();
    s->WarnainUI();
}

void ZupStudioLobi::Klik() {
    if (AudioManager* am = AudioManager::Instance.get()) am->PlaySFX(AudioID::UI_Click);
}

// Entering takes several frames, so from a closed studio the first call only starts it; the record
// panel is opened by a later call, once _sibuk is false again.
std::string ZupStudioLobi::TesRekam() {
    ZupStudioLobi* s = Instance.get();
    if (!s) return "studio lobi ga ada (bukan SCENEBARU?)";
    if (!s->_aktif && !s->_sibuk) {
        s->Masuk();
        return "masuk studio lobi dulu \xE2\x80\x94 jalanin lagi abis tirai kebuka";
    }
    if (s->_sibuk) return "lagi sibuk (tirai)";
    s->AksiRekam();
    CinematicCam* c = s->_cine.get();
    RekamStudio* r = c ? c->getComponent<RekamStudio>() : nullptr;
    const auto tf = [](bool b) { return b ? "True" : "False"; };
    return std::string("rekam=") + tf(r && r->RekamBuka()) + " sinema=" + tf(c && c->SedangAktif());
}

void ZupStudioLobi::Boot() { PintuLobi::IkutiScene(tokenScene(), SCENE_LOBI, buat); }

void ZupStudioLobi::CekSceneAwal() { PintuLobi::SceneSekarang(SCENE_LOBI, buat); }

void ZupStudioLobi::awake() {
    Instance = this;
    _ruang = gameObject().addComponent<ZupStudioRuangan>();
    PreferenceStore& p = PreferenceStore::shared();
    _ruangId = p.getString(PrefRuang, RuangAwal);
    // Saved choices may not fit the current lists. An unknown room id becomes the default room,
    // and the colour and sky numbers are clamped: with a palette of 5, a stored 9 becomes 4 and a
    // stored -1 becomes 0.
    if (ZupStudioRuangan::CariIndeks(_ruangId) < 0) _ruangId = RuangAwal;
    _warnaIdx = std::clamp(p.getInt(PrefWarna, 0), 0, static_cast<int>(ZupStudioRuangan::PaletWarna.size()) - 1);
    _langitIdx = std::clamp(p.getInt(PrefLangit, 0), 0, static_cast<int>(ZupStudioRuangan::PaletLangit.size()) - 1);
    _riderTampil = p.getInt(PrefRider, 0) == 1;
    _langgananSinema = CinematicCam::OnCinematicModeChanged().add([this](bool nyala) { SaatSinemaBerubah(nyala); });
    _langgananBahasa = ZupBahasa::OnGanti.add([this] { SegarkanBahasa(); });
    // These hooks capture nothing and look up Instance on each call, so they can still be called
    // after this object is gone: the queries then answer false and the switch does nothing.
    RekamStudio::StudioLobi& l = RekamStudio::lobi();
    l.riderTampil = [] { return RiderTampil(); };
    l.gantiRiderDariRekam = [] { GantiRiderDariRekam(); };
    l.diLobi = [] {
        ZupStudioLobi* s = Instance.get();
        CinematicCam* c = s ? s->_cine.get() : nullptr;
        ModeFoto* f = c ? c->getComponent<ModeFoto>() : nullptr;
        return f && f->uiRaycastStudio;
    };
}

// Both subscriptions captured this object, so they have to go with it. KunciSwipe is static and
// would otherwise stay locked for the next lobby if the scene ends while the studio is open.
// Instance is cleared only if it still points here.
void ZupStudioLobi::onDestroy() {
    ZupBahasa::OnGanti.remove(_langgananBahasa);
    CinematicCam::OnCinematicModeChanged().remove(_langgananSinema);
    SimpleRotator::KunciSwipe = false;
    if (Instance.get() == this) Instance.reset();
}

void ZupStudioLobi::start() { startRoutine(pasangPintu()); }

// Waits at most 600 frames, about 10 seconds at 60 frames per second, then tries anyway: both
// installers check for themselves what they need.
Routine ZupStudioLobi::pasangPintu() {
    for (int i = 0; i < 600 && !siapMenu(); ++i) co_await nextFrame();
    co_await nextFrame();
    if (!PasangPintuLobi()) PasangBarisMenu();
}

// Returns true when the door is in place, also when an earlier call put it there; false sends
// pasangPintu on to the menu row. Only buttons that are switched on count, so the door goes below
// the lowest one in use and leaves no gap for a hidden one.
bool ZupStudioLobi::PasangPintuLobi() {
    ZupModifUI* m = ZupModifUI::Instance.get();
    if (!m) return false;
    RectTransform* rendah = nullptr;
    RectTransform* tinggi = nullptr;
    int n = 0;
    for (Button* b : {m->btnBukaModif.get(), m->btnBukaToko.get(), m->btnBukaMobil.get()}) {
        if (!b || !b->gameObject().activeSelf()) continue;
        RectTransform* r = RectTransform::find(b->gameObject());
        if (!r) continue;
        ++n;
        if (!rendah || r->anchoredPosition().y < rendah->anchoredPosition().y) rendah = r;
        if (!tinggi || r->anchoredPosition().y > tinggi->anchoredPosition().y) tinggi = r;
    }
    if (!rendah) return false;
    Transform* induk = rendah->transform().parent();
    if (!induk) return false;
    if (induk->find("BtnStudio")) return true;
    const float h = rendah->rect().height;
    // The spacing is the average step between the buttons in use. For three at y 0, -120 and -240
    // it is 240 / 2 = 120, so the door lands at -360. With one button, or when the step is under
    // half a button's height (buttons side by side give 0), it is the height plus 22: 122 for a
    // height of 100.
    float jarak = n > 1 ? (tinggi->anchoredPosition().y - rendah->anchoredPosition().y) / static_cast<float>(n - 1) : h + 22;
    if (jarak < h * 0.5f) jarak = h + 22;

    const PintuLobi::Hasil p =
        PintuLobi::Pasang(*rendah, "BtnStudio", rendah->anchoredPosition() - Vector2(0, jarak), "ZupStudio/icon_studio",
                          [this] {
                              Klik();
                              Masuk();
                          });
    _judulPintu = p.judul;
    _ketPintu = p.ket;
    SegarkanTeksPintu();
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] pintu STUDIO dipasang di bawah {0} (jarak {1:F0})",
                                 rendah->gameObject().name(), jarak));
    return true;
}

// The fallback when no door could be placed. The row is a copy of the menu's template, so its old
// click event is emptied before the new one is added, and an existing "Menu_StudioFoto" ends the
// call to avoid a duplicate.
void ZupStudioLobi::PasangBarisMenu() {
    ZupLobbyUI* l = ZupLobbyUI::Instance.get();
    if (!l || !l->menuItemTemplate || !l->menuContainer) {
        Log::warning("[StudioLobi] panel Menu lobby ga ketemu → baris STUDIO FOTO ga dipasang");
        return;
    }
    Transform* wadah = l->menuContainer.get();
    if (wadah->find("Menu_StudioFoto")) return;
    GameObject* baris = instantiate(l->menuItemTemplate->gameObject(), wadah);
    baris->setName("Menu_StudioFoto");
    Button* b = baris->getComponent<Button>();
    if (b) b->setOnClick({});
    ZupModifButton* mb = baris->getComponent<ZupModifButton>();
    Text* label = mb && mb->label ? mb->label.get() : baris->getComponentInChildren<Text>(true);
    if (label) label->setText(ZupBahasa::T("STUDIO FOTO"));
    _labelMenu = label;
    if (mb && mb->icon) {
        mb->icon->gameObject().setActive(false);
        if (RectTransform* r = label ? RectTransform::find(label->gameObject()) : nullptr) {
            // With the icon hidden, the left inset is made to mirror the right one, so that the
            // centred text sits in the middle of the row: an offsetMax x of -20 gives an offsetMin
            // x of 20.
            r->setOffsetMin(Vector2(-r->offsetMax().x, r->offsetMin().y));
            label->setAlignment(TextAlignment::Midline);
        }
    }
    if (Transform* bahasa = wadah->find("Menu_Bahasa")) baris->transform().setSiblingIndex(bahasa->getSiblingIndex() + 1);
    if (b)
        b->onClick().addListener([this] {
            Klik();
            // The panel is closed first because entering only disables canvases; left active, it
            // would be open again on return to the lobby.
            if (ZupLobbyUI* lobi = ZupLobbyUI::Instance.get(); lobi && lobi->panelMenu) lobi->panelMenu->setActive(false);
            Masuk();
        });
    baris->setActive(true);
}

// Door and menu row are alternatives, so some of these references are normally null and are passed
// over.
void ZupStudioLobi::SegarkanTeksPintu() {
    if (Text* t = _judulPintu.get()) t->setText(ZupBahasa::T(TeksPintu));
    if (Text* t = _ketPintu.get()) t->setText(ZupBahasa::T(TeksPintuSub));
    if (Text* t = _labelMenu.get()) t->setText(ZupBahasa::T("STUDIO FOTO"));
}

// ---- entering and leaving ----------------------------------------------------

void ZupStudioLobi::Masuk() {
    if (_aktif || _sibuk) return;
    startRoutine(MasukRutin());
}

void ZupStudioLobi::Keluar() {
    if (!_aktif || _sibuk) return;
    startRoutine(KeluarRutin());
}

namespace {

// The entering routine's last step, run however it ends: finished, failed or dropped.
struct AkhirMasuk {
    ZupStudioLobi* s;
    bool selesai = false, lobiBerubah = false;
    std::function<void(bool, bool)> akhir;
    // Calls akhir without a check, so it must be assigned before the routine can suspend or
    // return: an empty std::function would throw out of a destructor.
    ~AkhirMasuk() { akhir(selesai, lobiBerubah); }
};

}  // namespace

Routine ZupStudioLobi::MasukRutin() {
    _sibuk = true;
    ++_jumlahMasukRutin;
    GarageManager* gm = GarageManager::Instance.get();
    MotorModManager* mm = gm ? gm->currentActiveMotor.get() : nullptr;
    if (!mm || !mm->gameObject().activeInHierarchy()) {
        Log::warning("[StudioLobi] motor garasi belum tampil → studio batal");
        // Cleared by hand, since the guard that normally does it is not built yet. Left set, it
        // would block every later Masuk and Keluar.
        _sibuk = false;
        co_return;
    }
    AkhirMasuk akhir{this};
    akhir.akhir = [this](bool selesai, bool berubah) {
        // Any return below that hasn't set selesai ends up here. The lobby is restored only if it
        // was already marked as changed, and the curtain is dropped at once because no routine is
        // left to fade it.
        if (!selesai) {
            Log::error("[StudioLobi] masuk studio gagal di tengah jalan → lobi dipulihkan");
            if (berubah) PulihkanLobi();
            TiraiLangsung(0);
            AturKanvasStudio(false);
        }
        _sibuk = false;
    };
    // 2. The bike and the rider beside it (never one inside the other).
    _motor = &mm->transform();
    _char = nullptr;
    GarageUIManager* gu = GarageUIManager::Instance.get();
    if (!gu) gu = findObjectOfType<GarageUIManager>(true);
    Transform* berdiri = nullptr;
    if (Transform* a = gu ? gu->activeAvatar.get() : nullptr) {
        Transform& m = mm->transform();
        // If the bike hung under the avatar, hiding the avatar's renderers would hide the bike
        // too; an avatar under the bike is not a standing figure.
        if (a != &m && !a->isChildOf(m) && !m.isChildOf(*a)) berdiri = a;
    }
    // The lobby seats the rider on the bike: that one is the switch's rider, and the garage's
    // standing figure (shown once its camera lets go) would be a second one beside it.
    const auto& duduk = GarageUIManager::kait().riderDuduk;
    if (Transform* d = duduk ? duduk(*mm) : nullptr) {
        _char = d;
        if (berdiri) SembunyikanSemua(*berdiri, _berdiriMati);
    } else {
        _char = berdiri;
    }
    // 3. The panel and the curtain.
    BikinUI();
    AturKanvasStudio(true);
    co_await Fade(1, 0.18f);
    // 4-5. The camera's start and the rig.
    Camera* lobi = KameraLobi();
    Transform* motor = _motor.get();
    // Read again after the curtain's wait, as the bike may have been destroyed in those frames.
    // The same is done after the rig is built.
    if (!motor) co_return;
    // The show camera starts from the lobby camera's position. Without one it starts 4 units
    // behind the bike and 1.3 up: for a bike at the origin facing +z, that is (0, 1.3, -4).
    const Vector3 awal = lobi ? lobi->transform().position()
                              : motor->position() - motor->forward() * 4 + Vector3::up() * 1.3f;
    // Built on the first entry and kept under this object for later ones.
    if (!_rig) co_await BikinRig(lobi);
    // 6. Without a show camera the studio cannot open.
    if (!_cine) {
        Log::warning("[StudioLobi] kamera studio gagal dibikin → studio batal");
        co_await Fade(0, 0.2f);
        AturKanvasStudio(false);
        // Counts as finished although the studio stays shut: curtain and canvas were already dealt
        // with here, so the guard just clears _sibuk.
        akhir.selesai = true;
        co_return;
    }
    // 7. From here the lobby counts as changed.
    akhir.lobiBerubah = true;
    motor = _motor.get();
    if (!motor) co_return;
    // Bike pose and room start are recorded before the room is prepared or the camera takes over,
    // since PulihkanLobi goes back to these records at the end.
    PotretPoseMotor();
    // Forces a failure at the point where the lobby already counts as changed, so the guard's full
    // recovery path can be exercised.
    if (GagalSetelahLangkah7) co_return;
    if (ZupStudioRuangan* r = _ruang.get()) r->SimpanAwal();
    SembunyikanUILobi();
    SimpleRotator::KunciSwipe = true;
    _garCam = findObjectOfType<GarageCamera>();
    // Tells PulihkanLobi that _garCamNyala holds a real reading. The garage camera then gets back
    // the state it had, which may have been off.
    _garCamDiingat = static_cast<bool>(_garCam);
    if (GarageCamera* g = _garCam.get()) {
        _garCamNyala = g->enabled();
        g->setEnabled(false);
    }
    // Has to come after the rig exists, because the rig's own listener is the one to spare.
    MatikanPendengarLain();
    CinematicCam* c = _cine.get();
    c->targetMotor = motor;
    if (ModeFoto* f = c->getComponent<ModeFoto>()) f->uiRaycastStudio = true;
    if (ZupStudioRuangan* r = _ruang.get()) r->Siapkan(motor, _char.get(), &_rig->transform(), _kamCine.get());
    // The call is a toggle: without the check it would switch off a mode that is already on.
    if (!c->SedangAktif()) c->ToggleCinematicMode();
    c->MulaiDariPose(awal, TinggiBidik);
    TerapkanRider();
    _aktif = true;
    // 8-9. The room: the sky room waits for its sky, which is downloaded only when asked.
    std::string id = _ruangId;
    // Only the local id falls back; _ruangId keeps the player's choice for a later entry, when the
    // sky may be there.
    if (id == "langit" && !ZupStudioRuangan::LangitSudahAda(_langitIdx)) id = RuangAwal;
    if (ZupStudioRuangan* r = _ruang.get())
        co_await r->Pasang(id, ZupStudioRuangan::PaletWarna[static_cast<size_t>(_warnaIdx)], _langitIdx);
    SetelahPasang();
    _modeTerakhir = -1;
    co_await Fade(0, 0.3f);
    // 10. The hint, the toolbar hidden.
    if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(1);
    // Unscaled time, so slowed or paused game time doesn't stretch the hint's 4.5 seconds.
    _petunjukSampai = Time::unscaledTime() + 4.5f;
    TampilAlat(false);
    akhir.selesai = true;
}

// Tries the garage camera's own active camera, then the main camera, then any camera of this
// scene, even a disabled one, except the studio's. May return null: MasukRutin and BikinRig both
// have a branch for that.
Camera* ZupStudioLobi::KameraLobi() const {
    if (GarageCamera* g = findObjectOfType<GarageCamera>())
        if (Camera* k = g->gameObject().getComponentInChildren<Camera>(); k && k->enabled() && k->gameObject().activeInHierarchy())
            return k;
    if (Camera* k = Camera::main()) return k;
    const Camera* sendiri = _kamCine.get();
    for (Camera* k : findObjectsOfType<Camera>(true))
        if (k != sendiri && k->gameObject().scene() == gameObject().scene()) return k;
    return nullptr;
}

// Builds the show camera as a copy of the lobby's, then overrides what the studio needs to be
// different. The references are stored before the frame's wait, and MasukRutin checks _cine
// afterwards to learn whether the rig is there.
Routine ZupStudioLobi::BikinRig(Camera* lobi) {
    GameObject* go = GameObject::create("KameraStudio", &transform());
    if (lobi) go->transform().setPositionAndRotation(lobi->transform().position(), lobi->transform().rotation());
    Camera* k = go->addComponent<Camera>();
    if (lobi) {
        // Every lens and pipeline setting of the lobby's camera, none of its hooks.
        static_cast<CameraData&>(*k) = static_cast<const CameraData&>(*lobi);
        // The copied settings bring the lobby's callbacks and matrices along. The callbacks are
        // dropped so they don't run for this camera as well, and the matrices are reset so it uses
        // its own transform and lens.
        k->onBeginRender = nullptr;
        k->onEndRender = nullptr;
        k->resetProjectionMatrix();
        k->resetWorldToCameraMatrix();
    } else {
        k->renderPostProcessing = true;
    }
    // Kept off until the next frame, so it doesn't draw while its components are still being
    // added. The target texture is cleared so that it draws to the screen even if the lobby's
    // camera drew into a texture.
    k->setEnabled(false);
    k->targetTexture = nullptr;
    k->fieldOfView = 40;
    k->nearClipPlane = 0.05f;
    CinematicCam* c = go->addComponent<CinematicCam>();
    c->defaultFOV = 40;
    c->minDistance = 1;
    c->maxDistance = 7.5f;
    go->addComponent<ModeFoto>();
    // The looks, the custom path and the record studio sit beside the show camera as in the riding scenes;
    // their buttons go on a panel nobody sees: the studio's toolbar is the way in.
    RectTransform* kosong = RectTransform::create("PanelSinema", &go->transform());
    kosong->gameObject().setActive(false);
    pasangLookSinema(*go, kosong->transform());
    _rig = go;
    _kamCine = k;
    _cine = c;
    co_await nextFrame();
    // Fetched again through the reference, as the rig may have been destroyed during the wait.
    if (Camera* kk = _kamCine.get()) {
        kk->setEnabled(true);
        if (!kk->gameObject().getComponent<AudioListenerComponent>()) kk->gameObject().addComponent<AudioListenerComponent>();
    }
}

void ZupStudioLobi::SembunyikanUILobi() { _uiLobi.Sembunyikan(gameObject()); }

void ZupStudioLobi::TampilkanUILobi() { _uiLobi.Tampilkan(); }

// Leaves the rig's listener as the one to hear the scene. Only listeners that were on are listed,
// so PulihkanLobi won't turn on one that was already off.
void ZupStudioLobi::MatikanPendengarLain() {
    _dengarMati.clear();
    const Transform* rig = _rig ? &_rig->transform() : nullptr;
    for (AudioListenerComponent* l : findObjectsOfType<AudioListenerComponent>()) {
        if (!l->enabled()) continue;
        if (rig && (&l->transform() == rig || l->transform().isChildOf(*rig))) continue;
        l->setEnabled(false);
        _dengarMati.emplace_back(l);
    }
}

// Puts the lobby back in one go, without waiting, so guards can call it from a destructor. _aktif
// is cleared first: switching cinematic mode off below raises the event SaatSinemaBerubah listens
// to, which must not start another exit. The steps are guarded by null checks and by lists that
// are emptied after use, because an entry may have stopped halfway.
void ZupStudioLobi::PulihkanLobi() {
    // 1.
    _aktif = false;
    TerapkanPutar();
    // 2.
    if (CinematicCam* c = _cine.get()) {
        c->abaikanTembokStudio = false;
        if (ModeFoto* f = c->getComponent<ModeFoto>()) {
            f->uiRaycastStudio = false;
            f->tanpaLantaiStudio = false;
        }
        if (c->SedangAktif()) c->ToggleCinematicMode();
    }
    // 3.
    if (ZupStudioRuangan* r = _ruang.get()) {
        r->Lepas();
        r->Bersihkan();
        r->BalikinAwal();
    }
    // 4.
    for (auto* daftar : {&_riderMati, &_berdiriMati}) {
        // komponen is checked before data is used: data is a plain pointer into the same renderer
        // and dangles once that renderer is destroyed.
        for (auto& r : *daftar)
            if (r.komponen) r.data->forceRenderingOff = false;
        daftar->clear();
    }
    for (auto& d : _dengarMati)
        if (AudioListenerComponent* l = d.get()) l->setEnabled(true);
    _dengarMati.clear();
    // 5.
    if (GarageCamera* g = _garCam.get(); g && _garCamDiingat) g->setEnabled(_garCamNyala);
    _garCam = nullptr;
    _garCamDiingat = false;
    SimpleRotator::KunciSwipe = false;
    // 6.
    TampilkanUILobi();
    if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(0);
    if (CanvasGroup* g = _grupPesan.get()) g->setAlpha(0);
    _petunjukSampai = _pesanSampai = 0;
    // 7.
    BalikinPoseMotor();
}

Routine ZupStudioLobi::KeluarRutin() {
    _sibuk = true;
    struct Akhir {
        std::function<void()> f;
        ~Akhir() { f(); }
    };
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the flag is
    // still alive when the guard's destructor reads it.
    bool dipulihkan = false;
    Akhir akhir{[this, &dipulihkan] {
        if (!dipulihkan) {
            Log::error("[StudioLobi] keluar studio gagal di tengah jalan → dipulihkan paksa");
            PulihkanLobi();
        }
        TiraiLangsung(0);
        AturKanvasStudio(false);
        _sibuk = false;
    }};
    CatatPoseMotor("selama studio");
    TampilAlat(false);
    if (Image* t = _panelTanya.get()) t->gameObject().setActive(false);
    co_await Fade(1, 0.18f);
    PulihkanLobi();
    // Set only after the restore has run under the closed curtain. If the routine is dropped
    // during the fade that follows, the guard still opens the curtain and clears _sibuk but
    // doesn't restore twice.
    dipulihkan = true;
    co_await Fade(0, 0.25f);
}

// Gathers both renderer kinds into one list, each entry holding the component, to tell whether it
// still exists, and its render data. Renderers on inactive objects are left out.
void ZupStudioLobi::kumpulkanRenderer(Transform& akar, std::vector<RendererMati>& keluar) {
    keluar.clear();
    for (MeshRenderer* r : akar.gameObject().getComponentsInChildren<MeshRenderer>(false)) keluar.push_back({r, r});
    for (SkinnedMeshRenderer* r : akar.gameObject().getComponentsInChildren<SkinnedMeshRenderer>(false))
        keluar.push_back({r, r});
}

void ZupStudioLobi::TerapkanRider() {
    if (_riderTampil) {
        for (auto& r : _riderMati)
            if (r.komponen) r.data->forceRenderingOff = false;
        _riderMati.clear();
        return;
    }
    Transform* c = _char.get();
    // A filled list means the rider is already hidden; collecting again isn't needed.
    if (!c || !_riderMati.empty()) return;
    SembunyikanSemua(*c, _riderMati);
}

// Adds to daftar without emptying it, and the caller later uses that list to show the same
// renderers again. _gores is a scratch member, so its memory is reused from call to call.
void ZupStudioLobi::SembunyikanSemua(Transform& akar, std::vector<RendererMati>& daftar) {
    kumpulkanRenderer(akar, _gores);
    for (auto& r : _gores) {
        // Renderers something else forced off are not ours to bring back.
        if (r.data->forceRenderingOff) continue;
        r.data->forceRenderingOff = true;
        daftar.push_back(r);
    }
    _gores.clear();
}

// Closes the studio when cinematic mode is ended from elsewhere. The switches made by the entry
// and exit routines themselves are ignored, because _sibuk is set while they run.
void ZupStudioLobi::SaatSinemaBerubah(bool nyala) {
    if (!nyala && _aktif && !_sibuk) startRoutine(KeluarRutin());
}

void ZupStudioLobi::update() {
    if (!_aktif || !_cine) return;
    langkahPanel();
    // During a transition only the panel step above runs, so the curtain can move while gestures,
    // room and tools stand still.
    if (_sibuk) return;
    CinematicCam* c = _cine.get();
    ZupStudioRuangan* r = _ruang.get();
    // NaN is passed when there is no room to give a camera limit.
    c->GesturStudio(r ? r->BatasKamera() : std::nanf(""));
    if (r) {
        ModeFoto* f = c->getComponent<ModeFoto>();
        CinemaLook* l = c->getComponent<CinemaLook>();
        r->Tick(Time::deltaTime(), (f && f->FotoBuka()) || (l && l->HdNyala()));
    }
    langkahAlat();
}

}  // namespace zup::game
