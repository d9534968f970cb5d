/*
 * Lays a look made of a colour, an effects and a filter volume over the lobby or a riding scene
 * and fits it to the phone. A scene load makes the object through Dimuat; Mulai then lets the
 * first Cek build the volumes and pick a level from 0 to 2. From there lateUpdate leads: Cek about
 * once a second, then the camera, the bike and the steps that need a bike. Settings of cameras and
 * scene volumes are noted when they are changed, and BalikinSemua puts them back when the look
 * ends.
 */
#include "game/graphics/ZupGrafikLobi.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/camera/cinematic/FilterFoto.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/graphics/GraphicsUltraToggle.h"
#include "game/graphics/PostFxTierGate.h"
#include "game/graphics/SimulasiHP.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[GrafikLobi] ";
bool terdaftar = false;
EventToken langganan{};

std::string kataBool(bool b) { return b ? "True" : "False"; }

// Compares without regard to case. The casts matter because tolower is undefined for a negative
// char, which a non-ASCII byte can be.
bool awalanTanpaHuruf(const std::string& s, const std::string& awal) {
    if (s.size() < awal.size()) return false;
    for (size_t i = 0; i < awal.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(awal[i]))) return false;
    return true;
}

bool aktif(const Camera* k) { return k && k->isActiveAndEnabled(); }

}  // namespace

ZupGrafikLobi::Kait& ZupGrafikLobi::kait() {
    static Kait k;
    return k;
}

// Matches by prefix, so a scene called "SceneGameplay2" counts as well; an empty name does not.
bool ZupGrafikLobi::SceneGameplay(const std::string& scene) {
    return !scene.empty() && (awalanTanpaHuruf(scene, "SceneGameplay") || awalanTanpaHuruf(scene, "InGameMabar"));
}

bool ZupGrafikLobi::PegangGameplay(const std::string& scene) {
    return FITUR_AKTIF && FITUR_GAMEPLAY && SceneGameplay(scene);
}

// Gives -1 while there is no look or its Mulai has not got as far as _siap, so callers can tell
// "no look" from level 0.
int ZupGrafikLobi::Tingkat() {
    const ZupGrafikLobi* g = Instance.get();
    return g && g->_siap ? g->_tingkat : -1;
}

// A forced level wins, then the menu's own setting, then the phone: q is the quality level, m the
// memory in MB. The weaker of the two decides: q 5 with 4000 MB gives 1, q 3 with 8000 MB gives 1,
// q 4 with 6000 MB gives 2, and q 1 gives 0 whatever the memory.
int ZupGrafikLobi::HitungTingkat(int q, int m) {
    if (PaksaTingkat >= 0) return std::min(PaksaTingkat, 2);
    if (ZupMenuGrafik::PakaiSetelan())
        if (const auto s = ZupMenuGrafik::Dipakai()) return std::clamp(s->dasar, 0, 2);
    if (q < 2 || m < 3500) return 0;
    if (m < 6000 || q < 4) return 1;
    return 2;
}

void ZupGrafikLobi::Pasang() {
    // Taking the old handler off first keeps a repeated call from running Dimuat twice for each
    // load.
    if (terdaftar) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { Dimuat(s, m); });
    terdaftar = true;
}

// Treats the scene that is already active as just loaded, for a start where its load event came
// before Pasang.
void ZupGrafikLobi::Awal() { Dimuat(SceneManager::activeScene(), LoadSceneMode::Single); }

void ZupGrafikLobi::Dimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF || !scene.isValid()) return;
    const std::string nama = scene.name();
    if (nama != SceneLobi && !PegangGameplay(nama)) return;
    // The scenes are compared because Instance may still be the look of the scene being left; that
    // one must not stop the new scene from getting its own.
    if (ZupGrafikLobi* g = Instance.get(); g && g->gameObject().scene() == scene) return;
    GameObject* go = GameObject::create("ZupGrafikLobi (otomatis)");
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupGrafikLobi>();
}

void ZupGrafikLobi::awake() {
    // Two looks in one scene would both change the same camera, so the later one gives way. A look
    // from another scene is simply replaced as Instance, which is why onDestroy clears Instance
    // only if it still points to itself.
    if (ZupGrafikLobi* lain = Instance.get(); lain && lain != this && lain->gameObject().scene() == gameObject().scene()) {
        // Makes start skip the routine, so the duplicate builds nothing and changes no camera or
        // volume.
        _mati = true;
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void ZupGrafikLobi::start() {
    if (!_mati) startRoutine(Mulai());
}

void ZupGrafikLobi::onDestroy() {
    if (Instance.get() == this) Instance.reset();
    BalikinSemua();
}

Routine ZupGrafikLobi::Mulai() {
    co_await nextFrame();
    _gameplay = SceneGameplay(gameObject().scene().name());
    if (!FITUR_AKTIF || (_gameplay && !FITUR_GAMEPLAY)) {
        _mati = true;
        co_return;
    }
    if (MATIKAN_VOLUME_SCENE) MatikanVolumeScene();
    // Set before Cek and not earlier: until then lateUpdate returns at once and can't work with
    // volumes that are not built.
    _siap = true;
    Cek();
    _cekBerikut = Time::realtimeSinceStartup() + 1;
    Camera* k = _kam.get();
    Log::info(TAG + std::string("NYALA di ") + gameObject().scene().name() + " (" + (_gameplay ? "GAMEPLAY" : "lobi") +
              "): tingkat " + std::to_string(_tingkat) + " (0 kentang \xC2\xB7 1 sedang \xC2\xB7 2 kuat), HDR " +
              kataBool(_hdr) + ", kamera " + (k ? k->gameObject().name() : std::string("-")) + ", " +
              "volume scene dimatiin " + std::to_string(_volumeSceneMati.size()));
}

// Switches off the scene's own global volumes so that they don't mix with the look. Volumes on
// this object or below it are passed over. In a riding scene only those with a priority under 10
// and a paketEfek profile are switched off; the others stay as they are.
void ZupGrafikLobi::MatikanVolumeScene() {
    const Scene saya = gameObject().scene();
    for (VolumeComponent* v : findObjectsOfType<VolumeComponent>(false)) {
        if (!v->enabled() || !v->volume.isGlobal || v->gameObject().scene() != saya) continue;
        if (&v->transform() == &transform() || v->transform().isChildOf(transform())) continue;
        if (_gameplay && (v->volume.priority >= 10 || !v->volume.profile || !v->volume.profile->paketEfek)) continue;
        v->setEnabled(false);
        // Just the volumes switched off here are listed, so BalikinSemua does not turn on one that
        // was off before.
        _volumeSceneMati.emplace_back(v);
        Log::info(TAG + std::string("Volume scene '") + v->gameObject().name() + "' (profil " +
                  (v->volume.profile ? v->gameObject().name() : std::string("-")) + ", prioritas " +
                  std::to_string(static_cast<int>(v->volume.priority)) + ") DIMATIIN");
    }
}

void ZupGrafikLobi::CariKamera() {
    if (_gameplay) {
        CariKameraGameplay();
        return;
    }
    // The search goes through inactive objects too and is repeated by each Cek until a
    // GarageCamera turns up; after that the found one is kept.
    if (!_garCam.get()) {
        if (GarageCamera* g = findObjectOfType<GarageCamera>(true)) {
            _garCam = g;
            if (Camera* k = g->gameObject().getComponentInChildren<Camera>(true)) _kam = k;
        }
    }
}

void ZupGrafikLobi::CariKameraGameplay() {
    // The chosen camera is kept for as long as it is active, so the look does not hop between
    // cameras.
    if (Camera* k = _kam.get(); k && aktif(k)) return;
    // A fitting camera draws to the screen rather than a texture, shows layer 0 and does not sit
    // under a CinematicCam. The main camera is taken if it fits, else the fitting one with the
    // greatest depth. If none fits, the old choice stands.
    auto layak = [](Camera* c) {
        return c && aktif(c) && !c->targetTexture && (c->cullingMask & 1u) && !c->getComponentInParent<CinematicCam>(true);
    };
    Camera* pilih = nullptr;
    if (Camera* m = Camera::main(); layak(m)) pilih = m;
    if (!pilih)
        for (Camera* c : Camera::allCameras())
            if (layak(c) && (!pilih || c->depth > pilih->depth)) pilih = c;
    if (!pilih) return;
    const bool ganti = static_cast<bool>(_kam);
    _kam = pilih;
    if (ganti) Log::info(TAG + std::string("kamera gameplay \xE2\x86\x92 ") + pilih->gameObject().name());
}

// Finds the camera and refreshes the filter on each call, then rewrites the profiles only if the
// level, HDR or the menu's effects value changed, or if nothing is built yet. The camera comes
// first because HDR and the volume layer depend on it.
void ZupGrafikLobi::Cek() {
    CariKamera();
    SegarkanFilter();
    const int L = HitungTingkat(QualityLevel::current(), SimulasiHP::RamMB());
    const int E = ZupMenuGrafik::PakaiSetelan() ? ZupMenuGrafik::EfekDipakai() : 2;
    const Camera* k = _kam.get();
    // HDR needs both the render quality and the camera to allow it; while no camera is known, the
    // quality setting alone decides.
    const bool hdr = RenderSystem::quality().hdr && (!k || k->allowHdr);
    if (L == _tingkat && hdr == _hdr && E == _efekMenu && _profWarna) return;
    const int lama = _tingkat;
    _tingkat = L;
    _hdr = hdr;
    _efekMenu = E;
    // Must come before IsiProfil, which writes straight into _profWarna.
    if (!_profWarna) Bangun();
    IsiProfil();
    if (_efek) {
        // PasangAA does nothing while a camera is still held, so the old settings go back first.
        // This also makes it save the camera's own values again and not those of the previous
        // level.
        BalikinAA();
        PasangAA(_kamPakai.get());
    }
    if (lama != L) _susunBerikut = 0;
    if (lama != -1)
        Log::info(TAG + std::string("tingkat \xE2\x86\x92 ") + std::to_string(L) + ", HDR " + kataBool(hdr) + ", efek menu " +
                  std::to_string(E));
}

int ZupGrafikLobi::LapisanVolume() const {
    const Camera* c = _kam.get();
    if (!c) return 0;
    const uint32_t mask = c->volumeLayerMask;
    // Layer 0 if the camera's mask has it, else the lowest set bit, so mask 48 gives layer 4. On a
    // layer outside the mask the camera would ignore the volumes.
    if (mask & 1u) return 0;
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u) return i;
    return 0;
}

// Makes the three volumes as children of this object, all on one layer worked out now; a later
// change of camera does not move them. The colour and effects profiles are left for IsiProfil to
// fill, while the filter is filled here.
void ZupGrafikLobi::Bangun() {
    const int layer = LapisanVolume();
    auto buat = [&](const char* nama, int prioritas, std::shared_ptr<VolumeProfile>& profil) {
        GameObject* go = GameObject::create(nama, &transform());
        go->setLayer(layer);
        auto* v = go->addComponent<VolumeComponent>();
        v->volume.isGlobal = true;
        v->volume.priority = static_cast<float>(prioritas);
        v->volume.weight = 1;
        v->volume.layer = layer;
        profil = std::make_shared<VolumeProfile>();
        v->volume.profile = profil;
        return go;
    };
    _volWarnaGo = buat("ZupGrafikLobi_Warna", PrioritasWarna, _profWarna);
    std::shared_ptr<VolumeProfile> efek;
    GameObject* e = buat("ZupGrafikLobi_Efek", PrioritasEfek, efek);
    _volEfekGo = e;
    _volEfek = e->getComponent<VolumeComponent>();
    // The effects package gate and the ultra switch live on the look's effects volume.
    efek->paketEfek.emplace();
    auto* gerbang = e->addComponent<PostFxTierGate>();
    gerbang->postFxVolume = _volEfek;
    gerbang->verboseLog = false;
    e->addComponent<GraphicsUltraToggle>();
    // Starts in the state lateUpdate last chose, since lateUpdate switches this object only when
    // _efek changes.
    e->setActive(_efek);
    _volFilterGo = buat("ZupGrafikLobi_Filter", PrioritasFilter, _profFilter);
    _namaFilter = ZupFilterBawaan::NamaFilter();
    IsiFilter();
    _filterNyala = ZupFilterBawaan::Nyala();
    _volFilterGo->setActive(_filterNyala);
    if (_dengarFilter) ZupFilterBawaan::Berubah.remove(_dengarFilter);
    // The handler sits in a static event that can outlive this object, so it goes through a Ref
    // and does nothing once the look is gone.
    Ref<ZupGrafikLobi> self = this;
    _dengarFilter = ZupFilterBawaan::Berubah.add([self] {
        if (ZupGrafikLobi* g = self.get()) g->SegarkanFilter();
    });
}

VolumeProfile* ZupGrafikLobi::ProfilWarna() const { return _profWarna.get(); }

VolumeProfile* ZupGrafikLobi::ProfilEfek() const {
    // Read through the volume: the package gate works on its own copy of the profile.
    const VolumeComponent* v = _volEfek.get();
    return v ? v->volume.profile.get() : nullptr;
}

void ZupGrafikLobi::IsiFilter() {
    if (!FilterFoto::IsiProfilFilter(*_profFilter, _namaFilter))
        Log::warning(TAG + std::string("filter ") + _namaFilter + " ga ketemu \xE2\x86\x92 lobi tanpa filter");
}

void ZupGrafikLobi::SegarkanFilter() {
    GameObject* go = _volFilterGo.get();
    if (!go) return;
    const std::string nama = ZupFilterBawaan::NamaFilter();
    if (nama != _namaFilter) {
        _namaFilter = nama;
        // A fresh profile, so that no setting of the previous filter stays behind where the new
        // one sets nothing.
        _profFilter = std::make_shared<VolumeProfile>();
        if (auto* v = go->getComponent<VolumeComponent>()) v->volume.profile = _profFilter;
        IsiFilter();
    }
    const bool nyala = ZupFilterBawaan::Nyala();
    if (nyala != _filterNyala) {
        _filterNyala = nyala;
        go->setActive(nyala);
    }
}

// Writes all values anew from the level, HDR and the menu. Each emplace starts an effect from its
// defaults, so overrides of an earlier level vanish: going from level 0 to 1 drops the
// quarter-size bloom without a line to undo it.
void ZupGrafikLobi::IsiProfil() {
    VolumeProfile& w = *_profWarna;
    Tonemapping& t = w.tonemapping.emplace();
    t.active = pakaiTonemap && _hdr;
    t.mode.override(modeTonemap);
    WhiteBalance& wb = w.whiteBalance.emplace();
    wb.active = std::fabs(suhu) > 0.01f;
    wb.temperature.override(suhu);
    VolumeProfile* pe = ProfilEfek();
    // Without the effects volume the colour part above still counts; the rest has nowhere to go.
    if (!pe) return;
    VolumeProfile& e = *pe;
    Bloom& b = e.bloom.emplace();
    b.active = _efekMenu != 0 && _hdr && glow > 0;
    b.intensity.override(glow);
    b.threshold.override(ambangGlow);
    b.scatter.override(0.6f);
    b.clamp.override(3);
    if (_tingkat == 0) {
        b.downscale.override(BloomDownscale::Quarter);
        b.maxIterations.override(4);
    }
    Vignette& v = e.vignette.emplace();
    v.active = vignet > 0;
    v.intensity.override(vignet);
    v.smoothness.override(0.5f);
    DepthOfField& d = e.depthOfField.emplace();
    // Depth of field is for the lobby at level 1 or 2 and stays off when the menu's effects value
    // is 0. Level 2 uses Bokeh, the others Gaussian. The distances set below are starting values
    // that Fokus replaces each frame once a bike is there.
    d.active = _efekMenu != 0 && _tingkat > 0 && !_gameplay;
    if (_tingkat == 2) {
        d.mode.override(DepthOfFieldMode::Bokeh);
        d.aperture.override(std::clamp(bukaanLensa, 1.0f, 32.0f));
    } else {
        d.mode.override(DepthOfFieldMode::Gaussian);
        d.gaussianMaxRadius.override(1);
    }
    d.focusDistance.override(4);
    d.focalLength.override(35);
    d.gaussianStart.override(6);
    d.gaussianEnd.override(20);
    TulisMatKilap();
}

// Saves the camera's settings before touching them. _kamAcd marks that a saved set exists; a
// second call must not run before BalikinAA, or our own values would be saved as the camera's.
void ZupGrafikLobi::PasangAA(Camera* k) {
    if (!k || _kamAcd) return;
    _kamAcd = k;
    _postLama = k->renderPostProcessing;
    _aaLama = k->antialiasing;
    _aaQLama = k->antialiasingQuality;
    k->renderPostProcessing = true;
    // On a software rasteriser the edge filter costs more than the rest of the look put
    // together: the camera keeps its own smoothing there, as it does at level 0.
    if (RasterLunak()) return;
    if (_tingkat == 1) {
        k->antialiasing = CameraAntialiasing::Smaa;
        k->antialiasingQuality = AntialiasingQuality::Low;
    } else if (_tingkat == 2) {
        k->antialiasing = CameraAntialiasing::Smaa;
        k->antialiasingQuality = AntialiasingQuality::Medium;
    }
}

bool ZupGrafikLobi::RasterLunak() {
    // The first answer is kept for the whole run, so the first call has to come when the render
    // device already exists.
    static const bool lunak = [] {
        const RenderDevice* d = RenderSystem::device();
        return d && d->softwareRasteriser();
    }();
    return lunak;
}

void ZupGrafikLobi::BalikinAA() {
    if (Camera* k = _kamAcd.get()) {
        k->renderPostProcessing = _postLama;
        k->antialiasing = _aaLama;
        k->antialiasingQuality = _aaQLama;
    }
    // Cleared even if the camera is gone, else PasangAA would take a new one for already handled.
    _kamAcd.reset();
}

// Runs after the frame's updates, so the camera and bike have moved before focus is worked out.
// The order matters: first which camera is in use, then whether effects show, then the camera's
// settings, then the bike, and last the steps that read both. Each early return first ends the
// steps it skips.
void ZupGrafikLobi::lateUpdate() {
    if (!_siap) return;
    if (!FITUR_AKTIF) {
        BalikinSemua();
        _mati = true;
        return;
    }
    const float now = Time::realtimeSinceStartup();
    if (now >= _cekBerikut) {
        _cekBerikut = now + 1;
        Cek();
    }
    bool studio = false;
    _diDyno = false;
    Camera* pakai = _kam.get();
    if (!_gameplay) {
        // The hooks may be unset, so each is tested before it is called. A dyno camera replaces
        // the garage camera for this frame only; _diDyno is worked out afresh each time.
        studio = kait().studioAktif && kait().studioAktif();
        if (kait().dynoGrafikLobi && kait().dynoGrafikLobi() && kait().dynoKamera)
            if (Camera* d = kait().dynoKamera()) {
                pakai = d;
                _diDyno = true;
            }
    }
    _kamPakai = pakai;
    const bool efek = !studio && pakai && pakai->gameObject().activeInHierarchy() && pakai->isActiveAndEnabled();
    // The effects object is switched only on a change, and the camera gets its own settings back
    // at the moment the effects go off.
    if (efek != _efek) {
        _efek = efek;
        if (GameObject* e = _volEfekGo.get()) e->setActive(efek);
        if (!efek) {
            BalikinAA();
            KilapMati();
            LampuMati();
            return;
        }
    } else if (!efek) {
        KilapMati();
        LampuMati();
        return;
    }
    // On a camera change the old one must get its settings back before the new one's are saved, as
    // there is room for one saved set.
    if (_kamAcd.get() != pakai) {
        BalikinAA();
        PasangAA(pakai);
    }
    IkutiMotor();
    Transform* m = _motor.get();
    if (!m || !m->gameObject().activeInHierarchy()) {
        LampuMati();
        KilapMati();
        return;
    }
    if (!_gameplay) {
        // Measuring goes through all the bike's renderers, so it is done once a second, while
        // Fokus runs each frame on the last result.
        if (now >= _batasBerikut) {
            _batasBerikut = now + 1;
            HitungBatas();
        }
        Fokus();
    }
    if (!_gameplay && lampuProduk) LampuProduk(Time::unscaledDeltaTime());
    else LampuMati();
    if (kuatKilap > 0 && (_gameplay || !FitmentAktif())) Kilap();
    else KilapMati();
    if (!_gameplay && bayanganKontak && !_diDyno) BayanganKontak();
}

void ZupGrafikLobi::IkutiMotor() {
    if (!_gameplay) {
        GarageManager* g = GarageManager::Instance.get();
        MotorModManager* mm = g ? g->currentActiveMotor.get() : nullptr;
        // If the bike was destroyed, _motorMM already reads as null and equals mm; the flag
        // _adaMotorMM still shows that there was one, so its leftovers get cleared.
        if (mm != _motorMM.get() || (!mm && _adaMotorMM)) {
            _motorMM = mm;
            _adaMotorMM = mm != nullptr;
            GantiMotor(mm ? &mm->transform() : nullptr);
        }
        return;
    }
    Transform* m = _motor.get();
    if (m && m->gameObject().activeInHierarchy()) return;
    const float now = Time::realtimeSinceStartup();
    // Searching by tag is held to once a second, and happens only while there is no active bike.
    if (now < _motorBerikut) return;
    _motorBerikut = now + 1;
    const bool online = kait().dalamRoom && kait().dalamRoom();
    Transform* baru = nullptr;
    for (GameObject* go : GameObject::findGameObjectsWithTag("PlayerMotor")) {
        if (!go || !go->activeInHierarchy()) continue;
        if (online) {
            const BikeNetView* v = BikeNetView::of(*go);
            // In a room the other players' bikes carry the same tag. A bike without a net view is
            // passed over; one with view id 0 is accepted, as is the player's own.
            if (!v || (v->viewId() != 0 && !v->isMine())) continue;
        }
        baru = &go->transform();
        break;
    }
    if (baru != m || (!baru && _motor)) GantiMotor(baru);
}

// Drops all that was worked out for the old bike. The zero times make the next measuring due at
// once, and until then a point 0.55 above the bike's origin stands in for its centre. Null means
// no bike.
void ZupGrafikLobi::GantiMotor(Transform* t) {
    _motor = t;
    _lapis.clear();
    _jumlahKontak = 0;
    _adaBatas = false;
    _pusatLokal = Vector3{0, 0.55f, 0};
    _batasBerikut = 0;
    _kontakBerikut = 0;
    _bike.reset();
    if (!t) return;
    RodalajuBikeController* b = t->gameObject().getComponent<RodalajuBikeController>();
    if (!b) b = t->gameObject().getComponentInChildren<RodalajuBikeController>(true);
    _bike = b;
}

void ZupGrafikLobi::HitungBatas() {
    Transform* m = _motor.get();
    if (!m) return;
    bool ada = false;
    Bounds b;
    for (MeshRenderer* r : m->gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (!r->isRendering()) continue;
        // The first visible renderer starts the box; growing a default box instead could pull in a
        // point that has nothing to do with the bike.
        if (!ada) b = r->bounds();
        else b.encapsulate(r->bounds());
        ada = true;
    }
    _adaBatas = ada;
    if (!ada) return;
    _batas = b;
    // Kept in the bike's own space, so PusatMotor follows the bike as it moves or turns between
    // two measurings.
    _pusatLokal = m->inverseTransformPoint(b.center);
}

Vector3 ZupGrafikLobi::PusatMotor() const {
    const Transform* m = _motor.get();
    return m ? m->transformPoint(_pusatLokal) : Vector3{};
}

// Picks the point to keep sharp and turns its distance into depth of field values. On the dyno the
// hook may name the point. Otherwise it is the avatar in avatar mode, the bike's centre in the
// default view, the pivot of the viewed part, or the spot on the bike's box nearest the camera. If
// nothing better is found, the centre stays.
void ZupGrafikLobi::Fokus() {
    VolumeProfile* e = ProfilEfek();
    Camera* k = _kamPakai.get();
    if (!e || !e->depthOfField || !e->depthOfField->active || !k) return;
    const Vector3 c = k->transform().position();
    const Vector3 pusat = PusatMotor();
    Vector3 p = pusat;
    if (_diDyno) {
        Vector3 t;
        if (kait().dynoTitikFokus && kait().dynoTitikFokus(t)) p = t;
    } else {
        if (!_ui.get()) _ui = findObjectOfType<GarageUIManager>(true);
        GarageUIManager* ui = _ui.get();
        Transform* av = ui && ui->currentMode == GarageMode::Avatar ? ui->activeAvatar.get() : nullptr;
        GarageCamera* gc = _garCam.get();
        if (av && av->gameObject().activeInHierarchy()) {
            const Vector3 a = av->position() + Vector3::up() * 0.2f;
            // Aims at the avatar at camera height, within limits. With the avatar at 0 and the
            // camera at 1.4, a.y is 0.2, s is 1.2 and the point lies at 1.4; a camera at 3 is held
            // to 1.5, which gives 1.7.
            const float s = std::clamp(c.y - a.y, 0.0f, 1.5f);
            p = a + Vector3::up() * s;
        } else if (!gc || gc->TargetSekarang() == gc->defaultView.get()) {
            p = pusat;
        } else if (Transform* poros = gc->PorosPart()) {
            p = poros->position();
        } else if (_adaBatas) {
            p = _batas.closestPoint(c);
        }
    }
    // Measured along the view direction, not straight to the point, and held to at least 0.3 so
    // that a point beside or behind the camera gives no zero or negative distance.
    const float d = std::max(Vector3::dot(p - c, k->transform().forward()), 0.3f);
    DepthOfField& f = *e->depthOfField;
    if (f.mode.value == DepthOfFieldMode::Gaussian) {
        // For d = 4 the blur starts at 5.5 and is full at 18, so the subject itself stays sharp.
        f.gaussianStart.override(d + 1.5f);
        f.gaussianEnd.override(d + 14);
    } else {
        f.focusDistance.override(d);
        const float half = k->fieldOfView * 0.5f * Mathf::Deg2Rad;
        // A narrower view gives a longer lens: 40 degrees gives 12 / tan(20°), about 33, while 70
        // degrees gives about 17 and is raised to 20.
        f.focalLength.override(std::clamp(12.0f / std::tan(half), 20.0f, 300.0f));
    }
}

// Undoes the look, both when it is switched off and when the object is destroyed, so it can run
// twice; the emptied lists and references keep the second run from repeating the work. _siap goes
// first, which stops lateUpdate and makes Tingkat answer -1.
void ZupGrafikLobi::BalikinSemua() {
    _siap = false;
    BalikinAA();
    // A scene volume destroyed in the meantime reads as null and is skipped.
    for (auto& v : _volumeSceneMati)
        if (VolumeComponent* c = v.get()) c->setEnabled(true);
    _volumeSceneMati.clear();
    if (_dengarFilter) ZupFilterBawaan::Berubah.remove(_dengarFilter);
    _dengarFilter = {};
    for (Ref<GameObject>* g : {&_volWarnaGo, &_volEfekGo, &_volFilterGo}) {
        if (GameObject* o = g->get()) destroy(o);
        g->reset();
    }
    _volEfek.reset();
    // With the profile empty, Cek would build the volumes again instead of writing into destroyed
    // ones.
    _profWarna.reset();
    _profFilter.reset();
    HapusDandan();
}

}  // namespace zup::game
