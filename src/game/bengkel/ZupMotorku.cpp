/*
 * Keeps several bikes standing in an offline Freeride map, taken out and stored through a panel,
 * and hands control to the bike the player mounts. Boot hooks scene loading, which creates the
 * component; update waits for the player's bike, Pasang then builds the UI, and from there Upkeep
 * runs on each pass. Two members tie it together: _motor lists the bikes on the map and _aktif is
 * the current one. Keluarin adds to the list, Simpan removes from it, Ganti moves _aktif, and
 * Segarkan redraws the cards from both. A bike taken out is parked kinematic at once and gets its
 * real camera from AbisMuncul a little later.
 */
#include "game/bengkel/ZupMotorku.h"

#include <algorithm>
#include <cmath>

#include "game/bengkel/ZupBengkel.h"
#include "game/camera/FreeOrbitCamera.h"
#include "platform/render/scene/Camera.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/GearRatioManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/online/KlienMabar.h"
#include "game/ride/BayanganAntiMiring.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "game/shell/ShellUi.h"

namespace zup::game {

namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1, so 42 becomes about 0.165. Alpha is
// opaque unless given.
Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
// The themed colours are functions, so ZupTemaUI is asked again at each call, while Hijau,
// HijauTua and Koral further down are computed once and stay fixed.
Color Navy() { return ZupTemaUI::Panel(rgb(14, 31, 61, 245)); }
Color NavyKartu() { return ZupTemaUI::Latar(rgb(18, 36, 71)); }
Color Biru() { return ZupTemaUI::Aksen(rgb(42, 99, 184)); }
Color Kuning() { return ZupTemaUI::Koin(rgb(245, 197, 24)); }
Color KuningTua() { return ZupTemaUI::TeksDiAksen(rgb(65, 36, 2)); }
Color Abu() { return ZupTemaUI::Garis(rgb(44, 62, 94)); }
Color AbuMuda() { return ZupTemaUI::Redup(rgb(201, 216, 240)); }

std::string Satu(const Vector3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// Searches from the start again after each erase, so a match formed by joining the two remaining
// halves goes too. bagian must not be empty: an empty string is found at 0 forever and the loop
// would not end.
std::string tanpa(std::string s, const std::string& bagian) {
    for (size_t p; (p = s.find(bagian)) != std::string::npos;) s.erase(p, bagian.size());
    return s;
}

// One point serves as both anchors and as the pivot, so pos runs from that corner of the parent to
// the same corner of the child, and ukuran is the real size. The close button with anchor {1, 1}
// and pos {-20, -24} ends 20 units left of the parent's right edge and 24 below its top.
RectTransform* Taruh(Transform& induk, const std::string& nama, Vector2 anchor, Vector2 pos, Vector2 ukuran) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors(anchor, anchor);
    rt->setPivot(anchor);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(ukuran);
    return rt;
}

// Stretches the rect over its parent. The four values are insets, which is why right and top are
// negated: offsetMax is measured from the top right corner, where inward is negative.
void Penuh(RectTransform& rt, float kiri, float bawah, float kanan, float atas) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({kiri, bawah});
    rt.setOffsetMax({-kanan, -atas});
}

zup::Image* Isi(RectTransform& rt, Color warna, std::shared_ptr<Sprite> sp = {}) {
    auto* img = rt.gameObject().addComponent<zup::Image>();
    img->setColor(warna);
    if (sp) img->setSprite(sp);
    return img;
}

Text* Teks(RectTransform& induk, const std::string& isi, float ukuran, Color warna, TextAlignment rata,
           const std::shared_ptr<Font>& font, FontStyles gaya = FontStyles::Bold) {
    // The label gets its own child object, so the parent can carry an Image and a Button of its
    // own.
    RectTransform* rt = RectTransform::create("Teks", &induk.transform());
    Penuh(*rt, 0, 0, 0, 0);
    Text* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setFontStyle(gaya);
    t->setAlignment(rata);
    t->setColor(warna);
    t->setRichText(true);
    // Labels lie on top of buttons; a label that took raycasts would catch the press meant for the
    // button below.
    t->setRaycastTarget(false);
    return t;
}

}  // namespace

const Color ZupMotorku::Hijau = rgb(93, 202, 165);
const Color ZupMotorku::HijauTua = rgb(4, 52, 44);
const Color ZupMotorku::Koral = rgb(240, 153, 123);
// Parking spots relative to the reference object, in order of preference: x runs along the side
// vector of CariTitik, y along its heading. {3.8, -3} is thus 3.8 to the preferred side and 3
// back, and the last entry is 6.5 straight behind.
const std::array<Vector2, 9> ZupMotorku::Slot = {Vector2{3.8f, 0},  Vector2{3.8f, -3}, Vector2{-4.6f, 0},
                                                 Vector2{-4.6f, -3}, Vector2{3.8f, 3},  Vector2{-4.6f, 3},
                                                 Vector2{7.6f, 0},  Vector2{-8.4f, 0}, Vector2{0, -6.5f}};

ZupMotorku::Kait& ZupMotorku::kait() {
    // Built on first use, so other code can set hooks during static initialisation without
    // depending on its order. A hook may be left empty; callers test it first.
    static Kait k;
    return k;
}

// ---- installing ----

namespace {

void pasangDi(Scene scene, LoadSceneMode mode) {
    // Additive loads are ignored because they join a scene that is already running.
    if (mode != LoadSceneMode::Single || scene.name() == ZupMotorku::SceneLobi || !ZupMotorku::FITUR_AKTIF) return;
    // Instance is set in awake, so a second load event while a component lives adds nothing.
    if (ZupMotorku::Instance) return;
    GameObject::create(ZupMotorku::NAMA_OBJEK)->addComponent<ZupMotorku>();
}

}  // namespace

void ZupMotorku::Boot() {
    static bool sudah = false;
    // A second call would register the listener twice.
    if (sudah) return;
    sudah = true;
    SceneManager::sceneLoaded().add(pasangDi);
    // The listener hears just the loads that come after it, so the scene that is already active is
    // checked by hand.
    CekSceneAwal();
}

void ZupMotorku::CekSceneAwal() {
    Scene aktif = SceneManager::activeScene();
    if (aktif.isValid()) pasangDi(aktif, LoadSceneMode::Single);
}

bool ZupMotorku::Boleh() {
    if (!FITUR_AKTIF || !GameplayManager::Instance) return false;
    const auto& d = GameplayManager::kait().diRoom;
    // Either source reporting a room is enough to refuse; the hook is optional, the client is
    // asked in any case.
    if ((d && d()) || KlienMabar::diRoom()) return false;
    return RaceSessionData::CurrentMode == GameMode::Freeride;
}

// Maps the graphics base level to a bike limit: 0 or lower gives 2, 1 gives 3, 2 and up gives 5.
int ZupMotorku::BatasDariDasar(int dasar) { return dasar <= 0 ? 2 : (dasar == 1 ? 3 : 5); }

// Lower bounds are inclusive: 3499 MB gives 2 bikes, 3500 gives 3, 5999 still 3, and 6000 gives 5.
int ZupMotorku::BatasDariMemori(uint64_t mb) { return mb < 3500 ? 2 : (mb < 6000 ? 3 : 5); }

int ZupMotorku::BatasMotor() {
    // Graphics settings win when they are in use and hold a value; otherwise memory decides. The
    // limit is worked out at each call, so a changed setting counts at once, but a lower limit
    // just blocks further bikes and stores none of those already out.
    if (ZupMenuGrafik::PakaiSetelan())
        if (const auto s = ZupMenuGrafik::Dipakai()) return BatasDariDasar(s->dasar);
    return BatasDariMemori(Device::systemMemoryMB());
}

std::string ZupMotorku::IdMotor(const GameObject* motor) {
    if (!motor) return {};
    if (const auto* m = motor->getComponent<MotorModManager>(); m && !m->motorIDString.empty()) return m->motorIDString;
    // Fallback for a bike without a mod manager or with an empty id: the object name minus the
    // suffix of instantiated copies.
    return tanpa(motor->name(), "(Clone)");
}

void ZupMotorku::awake() {
    // A duplicate removes itself and leaves Instance alone; onDestroy makes the same comparison,
    // so its end does not clear the surviving one.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

// Start of the 15 second wait in update, in unscaled time so that a paused game does not stretch
// it.
void ZupMotorku::start() { _mulai = Time::unscaledTime(); }

void ZupMotorku::onDestroy() {
    if (Instance.get() != this) return;
    // Clearing this lets pasangDi install a new component in the next scene.
    Instance = {};
    if (GameObject* k = _kameraBoongan.get()) destroy(k);
}

void ZupMotorku::Pasang() {
    if (_siap) return;
    // Checked here and not at creation, because Boleh needs the GameplayManager and the mode of
    // the riding scene.
    if (!Boleh()) {
        Log::info("[Motorku] bukan Freeride offline \u2192 nonaktif");
        destroy(&gameObject());
        // Minus 2 is the stopped state. update tests it first, so nothing more runs if another
        // pass comes before the object is gone.
        _tungguFrame = -2;
        return;
    }
    BikinUI();
    _siap = true;
    Log::info(ZupBahasa::FDaftar("[Motorku] siap · daftar dimiliki {0} · batas map {1} · boleh {2}",
                                 {FormatArg(static_cast<int>(ZupMotorkuData::Daftar().size())), FormatArg(BatasMotor()),
                                  FormatArg(std::string(Boleh() ? "True" : "False"))}));
}

void ZupMotorku::update() {
    if (Instance.get() != this || _tungguFrame == -2) return;
    if (!_siap) {
        // Waits for the riding scene's player bike, 15 s at most, then one more frame.
        const GameplayManager* g = GameplayManager::Instance.get();
        // Other negative values mean the bike has not been seen yet; from 1 the counter runs down
        // to Pasang.
        if (_tungguFrame < 0) {
            if (g && g->playerMotorObject) _tungguFrame = 1;
            else if (Time::unscaledTime() - _mulai > 15) {
                _tungguFrame = -2;
                destroy(&gameObject());
            }
            return;
        }
        if (--_tungguFrame > 0) return;
        Pasang();
        return;
    }
    if (!GameplayManager::Instance) return;
    for (auto it = _abisMuncul.begin(); it != _abisMuncul.end();) {
        if (--it->frame > 0) {
            ++it;
            continue;
        }
        // The Ref is copied before the erase, which invalidates the entry that it points to.
        Ref<GameObject> m = it->motor;
        it = _abisMuncul.erase(it);
        AbisMuncul(m, 0);
    }
    // Simpan sets this to 1, so the unload happens on a later pass and not inside the button
    // press. Storing two bikes before that pass costs one unload, and -1 means idle.
    if (_buangMemori > 0 && --_buangMemori == 0) {
        Resources::unloadUnusedAssets();
        _buangMemori = -1;
    }
    Upkeep();
}

// ---- the current bike ----

bool ZupMotorku::LagiNaik() const {
    // Looks at the current bike alone. A bike just mounted does not count until Upkeep has passed
    // it through Ganti.
    const GameObject* a = _aktif.get();
    const BikeInteraction* bi = a ? a->getComponent<BikeInteraction>() : nullptr;
    return bi && bi->isPlayerRiding;
}

// Needs a live GameplayManager, which update checks beforehand. The order matters: dead entries go
// first, then the game's own bike is taken in and _aktif brought in line, and after that the
// search for a newly mounted bike can compare against a correct _aktif.
void ZupMotorku::Upkeep() {
    GameplayManager* g = GameplayManager::Instance.get();
    // Runs backwards so that an erase does not shift entries still to be visited.
    for (size_t i = _motor.size(); i-- > 0;)
        if (!_motor[i].go) _motor.erase(_motor.begin() + static_cast<std::ptrdiff_t>(i));
    GameObject* pemain = g->playerMotorObject.get();
    // The bike the game itself put in the map has no entry yet. It gets one here and so counts
    // towards the limit: with a limit of 2 there is room for one more.
    if (pemain && std::none_of(_motor.begin(), _motor.end(), [pemain](const Motor& m) { return m.go.get() == pemain; }))
        _motor.push_back({IdMotor(pemain), pemain, pemain->getComponent<BikeInteraction>()});
    // playerMotorObject is the authority: when it was set to another bike elsewhere, _aktif
    // follows. The old bike loses the motor tag, but a different tag on it is left alone.
    if (pemain != _aktif.get()) {
        if (GameObject* lama = _aktif.get(); lama && lama->tag() == GameplayManager::TAG_MOTOR) lama->setTag("Untagged");
        _aktif = pemain;
    }
    for (const Motor& m : _motor) {
        const BikeInteraction* bi = m.bi.get();
        if (m.go && m.go.get() != _aktif.get() && bi && bi->isPlayerRiding) {
            // Passes a copy, since m refers into _motor and Ganti runs hooks and other systems.
            // The loop stops after one switch.
            const Motor salin = m;
            Ganti(salin);
            break;
        }
    }
    AturTombol();
    const float kini = Time::unscaledTime();
    // Unscaled time keeps the panel refreshing and messages expiring while the game is paused.
    if (PanelTerbuka() && kini >= _segarkanBerikut) Segarkan();
    if (_pesanSampai > 0 && kini >= _pesanSampai) {
        _pesanSampai = 0;
        if (Text* t = _teksPesan.get()) t->setText("");
    }
}

void ZupMotorku::Ganti(const Motor& m) {
    GameObject* baru = m.go.get();
    if (!baru) return;
    GameObject* lama = _aktif.get();
    // The old bike drops the tag before the new one takes it, so the two do not carry it together.
    if (lama && lama != baru) lama->setTag("Untagged");
    baru->setTag(GameplayManager::TAG_MOTOR);
    // A parked bike stands kinematic; the one ridden now drives.
    if (auto* rb = baru->getComponent<RideBody>(); rb && rb->isKinematic()) {
        rb->setKinematic(false);
        rb->setUseGravity(true);
    }
    // _aktif and playerMotorObject must change together. If just _aktif moved, the next Upkeep
    // would see a mismatch and set it back to the old bike.
    _aktif = baru;
    if (GameplayManager* g = GameplayManager::Instance.get()) g->playerMotorObject = baru;
    if (FreeOrbitCamera* c = FreeOrbitCamera::Instance.get()) c->SetTarget(&baru->transform());
    if (kait().lalinIkut) kait().lalinIkut(*baru);
    // A cinematic camera that is running keeps its target; the others will start on the new bike.
    for (CinematicCam* c : findObjectsOfType<CinematicCam>(true))
        if (!c->isActive) c->targetMotor = &baru->transform();
    Log::info("[Motorku] pindah motor: " + (lama ? lama->name() : std::string("-")) + " \u2192 " + baru->name());
}

int ZupMotorku::JumlahDiMap() const {
    // Skips entries whose object is already destroyed, which stay in the list until the next
    // Upkeep.
    return static_cast<int>(std::count_if(_motor.begin(), _motor.end(), [](const Motor& m) { return static_cast<bool>(m.go); }));
}

std::vector<GameObject*> ZupMotorku::MotorDiMap() const {
    std::vector<GameObject*> out;
    for (const Motor& m : _motor)
        if (m.go) out.push_back(m.go.get());
    return out;
}

// ---- taking out and storing ----

GameObject* ZupMotorku::AmbilPrefab(const ZupMotorkuData::Item& item) const {
    // Three lookups in turn. The item's own template name is the direct way and needs a single
    // load.
    if (!item.templat.empty())
        if (GameObject* t = Resources::loadTemplate(std::string(GameplayManager::FOLDER_MOTOR) + item.templat)) return t;
    // Next the manager's prefab names: each template is loaded until one carries the wanted id on
    // its mod manager.
    if (const GameplayManager* g = GameplayManager::Instance.get())
        for (const std::string& nama : g->motorPrefabNames) {
            GameObject* t = Resources::loadTemplate(std::string(GameplayManager::FOLDER_MOTOR) + nama);
            const MotorModManager* m = t ? t->getComponent<MotorModManager>() : nullptr;
            if (m && m->motorIDString == item.id) return t;
        }
    // Last the database. An entry with the right id whose template does not load is passed over
    // and the search goes on.
    for (const auto& e : MotorIDDatabase::Instance().entries)
            if (e.motorID == item.id)
                if (GameObject* t = Resources::loadTemplate(std::string(GameplayManager::FOLDER_MOTOR) + e.prefabName))
                    return t;
    return nullptr;
}

GameObject* ZupMotorku::AcuanPemain(bool dariSadel) const {
    // In the saddle the bike itself is the reference point; on foot it is the player object, with
    // the current bike as fallback. The result can be null, so the caller has to check.
    if (dariSadel) return _aktif.get();
    if (GameObject* p = GameObject::findWithTag("Player")) return p;
    return _aktif.get();
}

GameObject* ZupMotorku::KameraBoongan() {
    if (!_kameraBoongan) {
        GameObject* k = GameObject::create("Motorku_KameraBoongan", &transform());
        // An inactive object that new bikes hold as bikeCamera until AbisMuncul hands them a real
        // one. It is shared and made on first need.
        k->setActive(false);
        _kameraBoongan = k;
    }
    return _kameraBoongan.get();
}

// The checks that can refuse come before the bike is created, so a refusal leaves the map as it
// was.
void ZupMotorku::Keluarin(const ZupMotorkuData::Item& item) {
    if (!Boleh()) return;
    // One bike per id may be out. A press on an outdated card just redraws the list.
    if (std::any_of(_motor.begin(), _motor.end(), [&](const Motor& m) { return m.go && m.id == item.id; })) {
        Segarkan();
        return;
    }
    const int batas = BatasMotor();
    if (JumlahDiMap() >= batas) {
        // The limit fills both places in the text: with a limit of 3 it reads 3/3.
        Pesan(ZupBahasa::F("Map udah penuh ({0}/{0}). Simpen satu motor dulu.", batas));
        return;
    }
    const bool sadel = LagiNaik();
    if (sadel) {
        const RideBody* rb = _aktif->getComponent<RideBody>();
        // While riding, the spots are measured from the moving bike, so anything faster than 1.5
        // is turned away. A kinematic body or a bike without RideBody skips the speed test.
        if (rb && !rb->isKinematic() && rb->velocity().magnitude() > 1.5f) {
            Pesan(ZupBahasa::T("Berhenti dulu buat ngeluarin motor."));
            return;
        }
    }
    GameObject* templat = AmbilPrefab(item);
    if (!templat) {
        Pesan(ZupBahasa::T("Motor ini ga ketemu."));
        Log::warning("[Motorku] template '" + item.templat + "' buat motor " + item.id + " ga ketemu");
        return;
    }
    const GameObject* acuan = AcuanPemain(sadel);
    // A missing reference and a lack of free spots both end as an empty result and share one
    // message.
    const std::optional<Vector3> titik = acuan ? CariTitik(*acuan) : std::nullopt;
    if (!titik) {
        Pesan(ZupBahasa::T("Ga ada tempat kosong di sini. Geser dikit."));
        return;
    }
    // Flattening the heading makes the new bike stand level even when the reference is on a slope.
    // If less than 0.1 of horizontal length is left, as with a reference pointing almost straight
    // up, the world's forward replaces it, because so short a vector gives no usable direction.
    Vector3 f = acuan->transform().forward();
    f.y = 0;
    if (f.sqrMagnitude() < 0.01f) f = Vector3::forward();
    GameObject* motor = instantiate(*templat, *titik, Quaternion::lookRotation(f.normalized()));
    // The motor tag marks the current bike, so a parked one must not keep it from its template;
    // Ganti sets it on mounting.
    motor->setTag("Untagged");
    auto* bi = motor->getComponent<BikeInteraction>();
    if (bi) bi->bikeCamera = KameraBoongan();
    if (auto* rb = motor->getComponent<RideBody>()) {
        // Frozen while parked, so it cannot fall or be pushed. Ganti reverses both settings when
        // the player gets on.
        rb->setKinematic(true);
        rb->setUseGravity(false);
    }
    if (EngineTuningManager* e = EngineTuningManager::Instance.get()) e->ApplySpeedToMotor(motor);
    if (GearRatioManager* g = GearRatioManager::Instance.get()) g->ApplyToMotor(motor, -1);
    PreferenceStore& prefs = PreferenceStore::shared();
    // The two volumes multiply, so engine 0.8 with master 0.5 gives 0.4; a preference not yet
    // saved counts as 1.
    if (const auto& v = GameplayManager::kait().aturVolumeMesin)
        v(*motor, prefs.getFloat("VOL_Engine", 1.0f) * prefs.getFloat("VOL_Master", 1.0f));
    // Stored under the item's id, not the one read from the object, so that Segarkan finds this
    // bike for the same card.
    _motor.push_back({item.id, motor, bi});
    // The count of 2 falls by one per update pass, so AbisMuncul runs on the second pass from
    // here, not in the frame of creation.
    _abisMuncul.push_back({motor, 2});
    if (kait().laporKeluarin) kait().laporKeluarin();
    const Vector3& p = *titik;
    Log::info(ZupBahasa::FDaftar("[Motorku] KELUARIN {0} ({1}) di {2} · di map {3}/{4}",
                                 {FormatArg(item.nama), FormatArg(item.templat),
                                  FormatArg(Satu(p)),
                                  FormatArg(JumlahDiMap()), FormatArg(batas)}));
    Segarkan();
}

void ZupMotorku::AbisMuncul(Ref<GameObject> motor, int) {
    // The bike may have been stored again while it waited; the Ref is then null and nothing is
    // left to do.
    GameObject* m = motor.get();
    BikeInteraction* bi = m ? m->getComponent<BikeInteraction>() : nullptr;
    if (!bi) return;
    GameObject* kamera = nullptr;
    const BikeInteraction* kini = _aktif ? _aktif->getComponent<BikeInteraction>() : nullptr;
    // Prefers the current bike's camera, unless that is still the placeholder, and falls back to
    // the orbit camera.
    if (kini && kini->bikeCamera && kini->bikeCamera.get() != _kameraBoongan.get()) kamera = kini->bikeCamera.get();
    else if (FreeOrbitCamera* c = FreeOrbitCamera::Instance.get()) kamera = &c->gameObject();
    bi->bikeCamera = kamera;
    const bool naik = kini && kini->isPlayerRiding;
    // This flag is shared by the whole game, so it is set again from the bike the player is really
    // on, not from the one that just appeared.
    BayanganPlayer::globalLagiRiding = naik;
    if (naik && kamera && !kamera->activeSelf()) kamera->setActive(true);
    bi->ForceResetToGround();
}

void ZupMotorku::Simpan(const Motor& m) {
    GameObject* go = m.go.get();
    // The current bike cannot be stored: _aktif, the camera and the manager still point at it.
    if (!go || go == _aktif.get()) return;
    // Position and name are read now, because both are needed after the object is gone.
    const Vector3 di = go->transform().position();
    const std::string nama = go->name();
    for (size_t i = 0; i < _motor.size(); ++i)
        if (_motor[i].go.get() == go) {
            _motor.erase(_motor.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Destroyed at once, not at the end of the frame, so the steps below already see a map without
    // it.
    destroyImmediate(go);
    if (!LagiNaik())
        if (RiderSystem* r = RiderSystem::Instance.get()) {
            const GameObject* p = GameObject::findWithTag("Player");
            // On foot within 5 units of the stored bike, 25 being the square, the rider system may
            // still hold it as the bike in reach and is told to forget it. At distance 4 the
            // square is 16 and it is cleared; at 6 it is 36 and stays. With no player object it is
            // cleared as well.
            if (!p || (p->transform().position() - di).sqrMagnitude() < 25) r->ClearBikeInRange();
        }
    _buangMemori = 1;
    Log::info(ZupBahasa::FDaftar("[Motorku] SIMPAN {0} · di map {1}/{2}",
                                 {FormatArg(nama), FormatArg(JumlahDiMap()), FormatArg(BatasMotor())}));
    Segarkan();
}

// ---- the spot search ----

std::optional<float> ZupMotorku::TanahDi(float x, float dari, float z) {
    // Casts a ray 8 units down from height dari and gives the highest acceptable ground, or
    // nothing. Called with 3 above the reference ground, it covers from 3 above to 5 below.
    std::array<RaycastHit, 16> hit;
    const int n = Physics::raycastAll(Ray{{x, dari, z}, {0, -1, 0}}, hit, 8, PhysicsLayers::kDefaultRaycastLayers,
                                      QueryTriggerInteraction::Ignore);
    std::optional<float> tinggi;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hit[static_cast<size_t>(i)];
        ColliderComponent* c = ColliderComponent::of(h.collider);
        // Colliders with a rigidbody are not ground, so a spot on top of a vehicle is not offered.
        // A normal.y below 0.6 is a slope steeper than about 53 degrees.
        if (!c || c->attachedRigidbody() || h.normal.y < 0.6f) continue;
        // Compares heights itself, so the order of the hits does not matter.
        if (!tinggi || h.point.y > *tinggi) tinggi = h.point.y;
    }
    return tinggi;
}

bool ZupMotorku::DeketMotorLain(const Vector3& p) const {
    for (const Motor& m : _motor) {
        const GameObject* go = m.go.get();
        if (!go) continue;
        const Vector3 d = go->transform().position() - p;
        // Horizontal distance alone, compared as squares. The current bike is in the list too, and
        // the nearest side slot at 3.8 clears this 2.9 radius.
        if (d.x * d.x + d.z * d.z < 2.9f * 2.9f) return true;
    }
    return false;
}

std::optional<Vector3> ZupMotorku::CariTitik(const GameObject& acuan) const {
    const Transform& a = acuan.transform();
    Vector3 f = a.forward();
    f.y = 0;
    if (f.sqrMagnitude() < 0.01f) f = Vector3::forward();
    f = f.normalized();
    // Side vector at right angles to the heading: for f = (0, 0, 1) the product is (1, 0, 0).
    Vector3 s = Vector3::cross(Vector3::up(), f);
    if (const GameObject* kini = _aktif.get())
        if (const BikeInteraction* bi = kini->getComponent<BikeInteraction>(); bi && bi->dismountPoint) {
            const Transform& b = kini->transform();
            // Signed offset of the dismount point along the bike's right. The reference may be a
            // player facing the other way, so the sign is turned when the bike's right runs
            // against s. A positive d then means the rider gets off on the s side, and s is
            // flipped to put the preferred slots on the other. With both facing alike and the
            // point 0.8 to the right, d is 0.8 and the first slot lands 3.8 to the left.
            float d = Vector3::dot(bi->dismountPoint->position() - b.position(), b.right());
            Vector3 kanan = b.right();
            kanan.y = 0;
            if (kanan.sqrMagnitude() > 0.01f && Vector3::dot(kanan, s) < 0) d = -d;
            if (d > 0) s = s * -1.0f;
        }
    const Vector3 pos = a.position();
    // Ground height below the reference, or its own height if the ray finds none. The slots are
    // judged against it.
    const float e = TanahDi(pos.x, pos.y + 3, pos.z).value_or(pos.y);
    std::array<Collider*, 16> tabrak{};
    for (const Vector2& slot : Slot) {
        const Vector3 p = pos + s * slot.x + f * slot.y;
        const auto g = TanahDi(p.x, e + 3, p.z);
        // Drops spots without ground, more than 1.2 above or below the reference, as on a bridge
        // edge or a wall top, or close to another bike.
        if (!g || std::fabs(*g - e) > 1.2f || DeketMotorLain(p)) continue;
        // The sphere spans 0.15 to 1.65 above the ground, so flat ground does not count as an
        // obstacle.
        const int n = Physics::overlapSphere({p.x, *g + 0.9f, p.z}, 0.75f, tabrak, PhysicsLayers::kDefaultRaycastLayers,
                                             QueryTriggerInteraction::Ignore);
        bool bebas = true;
        for (int i = 0; i < n && bebas; ++i) {
            const ColliderComponent* c = ColliderComponent::of(tabrak[static_cast<size_t>(i)]);
            const Transform* akar = c ? &c->transform().root() : nullptr;
            // The player's own colliders may overlap the spot; anything else, or a collider that
            // cannot be resolved, blocks it.
            bebas = akar && akar->gameObject().tag() == "Player";
        }
        // First free slot wins. The small lift keeps the bike from starting inside the ground.
        if (bebas) return Vector3{p.x, *g + 0.05f, p.z};
    }
    return std::nullopt;
}

// ---- the panel ----

std::shared_ptr<Sprite> ZupMotorku::SprBulat() {
    static std::shared_ptr<Sprite> spr;
    // The texture is built once and shared by later callers.
    if (spr) return spr;
    constexpr int N = 128;
    std::vector<uint8_t> px(static_cast<size_t>(N * N * 4));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float r = std::hypot(x + 0.5f - N / 2.0f, y + 0.5f - N / 2.0f);
            const size_t i = static_cast<size_t>((y * N + x) * 4);
            px[i] = px[i + 1] = px[i + 2] = 255;
            // White with a one pixel soft rim, so the Image colour tints it: r = 60 gives alpha
            // 255, r = 63 gives 127, and from 63.5 outward it is 0.
            px[i + 3] = static_cast<uint8_t>(255 * std::clamp(63.5f - r, 0.0f, 1.0f));
        }
    auto tex = UiTexture::create(N, N, std::move(px), "Motorku_Bulat");
    spr = Sprite::create(tex, Rect{0, 0, N, N}, {0.5f, 0.5f}, 100.0f, {}, "Motorku_Bulat");
    return spr;
}

bool ZupMotorku::PanelTerbuka() const { return _panel && _panel->activeSelf(); }

void ZupMotorku::BikinUI() {
    // The listeners below capture this Ref and test it, so a press after the component is gone
    // does nothing.
    Ref<ZupMotorku> self = this;
    _font = ZupTemaUI::FontJudul();
    Canvas* c = ui::kanvas("ZupMotorku_UI", 1, &transform());
    if (auto* sc = c->gameObject().getComponent<CanvasScaler>()) sc->setMatchWidthOrHeight(1);
    _kanvas = &c->gameObject();
    RectTransform* b = Taruh(c->transform(), "BtnMotorku", {0, 1}, {80, -372}, {96, 96});
    zup::Image* lingkar = Isi(*b, rgb(133, 183, 235, 230), SprBulat());
    auto* tombol = b->gameObject().addComponent<Button>();
    tombol->setTargetGraphic(lingkar);
    tombol->onClick().addListener([self] {
        if (auto* z = self.get()) z->BukaPanel(true);
    });
    RectTransform* dalam = RectTransform::create("Isi", &b->transform());
    // The inset of 6 leaves a ring of the outer disc visible: 96 units across outside, 84 inside.
    Penuh(*dalam, 6, 6, 6, 6);
    Isi(*dalam, rgb(12, 42, 82, 235), SprBulat())->setRaycastTarget(false);
    Text* label = Teks(*b, "MOTOR\n<color=#F5C518>KU</color>", 21, Color::white(), TextAlignment::Center, _font);
    label->setLineSpacing(-12);
    _tombol = &b->gameObject();

    RectTransform* panel = RectTransform::create("PanelMotorku", &c->transform());
    Penuh(*panel, 0, 0, 0, 0);
    // A nested canvas with its own sorting order lifts the panel above the other UI, and needs its
    // own raycaster to receive presses.
    auto* pc = panel->gameObject().addComponent<Canvas>();
    pc->setOverrideSorting(true);
    pc->setSortingOrder(450);
    panel->gameObject().addComponent<GraphicRaycaster>();
    zup::Image* redup = Isi(*panel, Color{0, 0, 0, 0.55f});
    auto* tutupLatar = panel->gameObject().addComponent<Button>();
    tutupLatar->setTargetGraphic(redup);
    tutupLatar->onClick().addListener([self] {
        if (auto* z = self.get()) z->BukaPanel(false);
    });
    RectTransform* bingkai = Taruh(panel->transform(), "Bingkai", {1, 0.5f}, {-40, 0}, {780, 900});
    Isi(*bingkai, Biru());
    // A press on the frame stops here instead of reaching the backdrop, which closes the panel.
    bingkai->gameObject().addComponent<Button>()->setTransition(Transition::None);
    RectTransform* isi = RectTransform::create("Isi", &bingkai->transform());
    Penuh(*isi, 3, 3, 3, 3);
    Isi(*isi, Navy());
    Transform& k = isi->transform();
    Teks(*Taruh(k, "Judul", {0, 1}, {24, -16}, {400, 70}), "<i>MOTOR<color=#F5C518>KU</color></i>", 56, Color::white(),
         TextAlignment::Left, _font);
    RectTransform* hitung = Taruh(k, "Hitung", {1, 1}, {-90, -26}, {200, 48});
    Isi(*hitung, Kuning());
    _teksHitung = Teks(*hitung, "", 28, KuningTua(), TextAlignment::Center, _font);
    RectTransform* tutup = Taruh(k, "Tutup", {1, 1}, {-20, -24}, {52, 52});
    auto* bt = tutup->gameObject().addComponent<Button>();
    bt->setTargetGraphic(Isi(*tutup, rgb(198, 43, 43)));
    bt->onClick().addListener([self] {
        if (auto* z = self.get()) z->BukaPanel(false);
    });
    Teks(*tutup, "X", 30, Color::white(), TextAlignment::Center, _font);
    _teksBatas = Teks(*Taruh(k, "Batas", {0, 1}, {24, -88}, {720, 36}), "", 24, rgb(159, 196, 255), TextAlignment::Left,
                      _font, FontStyles::Normal);
    RectTransform* daftar = RectTransform::create("Daftar", &k);
    Penuh(*daftar, 20, 70, 20, 132);
    // Invisible, but it gives the scroll area a surface to catch drags between the cards.
    Isi(*daftar, Color{0, 0, 0, 0});
    daftar->gameObject().addComponent<RectMask2D>();
    RectTransform* konten = RectTransform::create("Konten", &daftar->transform());
    konten->setAnchors({0, 1}, {1, 1});
    konten->setPivot({0.5f, 1});
    konten->setOffsetMin({0, 0});
    konten->setOffsetMax({0, 0});
    auto* tumpuk = konten->gameObject().addComponent<VerticalLayoutGroup>();
    tumpuk->setSpacing(10);
    tumpuk->setChildControlWidth(true);
    // Card heights stay as BikinKartu sets them, and the fitter below grows the content to their
    // sum. The visible list is 894 - 70 - 132 = 692 high; five cards need 5 * 122 + 4 * 10 = 650
    // and fit, six need 782 and scroll.
    tumpuk->setChildControlHeight(false);
    tumpuk->setChildForceExpandWidth(true);
    tumpuk->setChildForceExpandHeight(false);
    konten->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* gulir = daftar->gameObject().addComponent<ScrollRect>();
    gulir->setViewport(daftar);
    gulir->setContent(konten);
    gulir->setHorizontal(false);
    gulir->setVertical(true);
    gulir->setMovementType(ScrollRect::MovementType::Clamped);
    _isiDaftar = konten;
    RectTransform* pesan = Taruh(k, "Pesan", {0.5f, 0}, {0, 8}, {720, 56});
    _teksPesan = Teks(*pesan, "", 26, Koral, TextAlignment::Center, _font);
    _teksPesan->setWordWrapping(true);
    _panel = &panel->gameObject();
    _panel->setActive(false);
}

ZupMotorku::Kartu ZupMotorku::BikinKartu() {
    // Builds the frame of a card with empty texts; Segarkan fills it in and reuses it for other
    // bikes later.
    Kartu k;
    RectTransform* root = RectTransform::create("Kartu", &_isiDaftar->transform());
    root->setSizeDelta({0, 122});
    k.root = &root->gameObject();
    k.bingkai = Isi(*root, Biru());
    RectTransform* dalam = RectTransform::create("Dalam", &root->transform());
    // Two units of the outer image stay visible as a border, whose colour Segarkan changes with
    // the bike's state.
    Penuh(*dalam, 2, 2, 2, 2);
    Isi(*dalam, NavyKartu());
    Transform& d = dalam->transform();
    Isi(*Taruh(d, "Ikon", {0, 0.5f}, {14, 0}, {90, 90}), Abu());
    RectTransform* nama = Taruh(d, "Nama", {0, 1}, {118, -12}, {380, 50});
    k.nama = Teks(*nama, "", 36, Color::white(), TextAlignment::Left, _font, FontStyles::Bold | FontStyles::Italic);
    // A long name shrinks from 36 down to 22 before it is cut with an ellipsis.
    k.nama->setAutoSize(true);
    k.nama->setFontSizeMin(22);
    k.nama->setFontSizeMax(36);
    k.nama->setOverflowMode(TextOverflowMode::Ellipsis);
    RectTransform* pil = Taruh(d, "Pil", {0, 0}, {118, 14}, {140, 34});
    k.pil = Isi(*pil, Abu());
    k.status = Teks(*pil, "", 22, AbuMuda(), TextAlignment::Center, _font);
    // The action sits on the card itself: scripts and the HUD reach it as "Kartu_<id>/Aksi".
    RectTransform* aksi = Taruh(root->transform(), "Aksi", {1, 0.5f}, {-16, 0}, {184, 70});
    k.aksiBg = Isi(*aksi, Kuning());
    k.aksi = aksi->gameObject().addComponent<Button>();
    k.aksi->setTargetGraphic(k.aksiBg.get());
    k.aksiTeks = Teks(*aksi, "", 28, KuningTua(), TextAlignment::Center, _font, FontStyles::Bold | FontStyles::Italic);
    return k;
}

void ZupMotorku::BukaPanel(bool buka) {
    GameObject* p = _panel.get();
    if (!p) return;
    p->setActive(buka);
    if (!buka) return;
    // The old message is cleared before Segarkan, which may put up a new one that has to stay.
    _pesanSampai = 0;
    if (Text* t = _teksPesan.get()) t->setText("");
    Segarkan();
}

void ZupMotorku::Pesan(const std::string& teks) {
    _pesanTerakhir = teks;
    Log::info("[Motorku] pesan: " + teks);
    if (Text* t = _teksPesan.get()) t->setText(teks);
    // Shown for 4 seconds, after which Upkeep empties the text. A newer message replaces the old
    // one and starts the time again; _pesanTerakhir keeps the last text.
    _pesanSampai = Time::unscaledTime() + 4;
}

void ZupMotorku::AturTombol() {
    const float kini = Time::unscaledTime();
    const ZupBengkel::Kait& h = ZupBengkel::kait();
    // Looking up the cinema modes is limited to once in 2 seconds; the probes it returned are
    // still asked on each pass.
    if (h.cariSinema && kini >= _cekKameraBerikut) {
        _sinema = h.cariSinema();
        _cekKameraBerikut = kini + 2;
    }
    bool lain = (h.kameraBebas && h.kameraBebas()) || (h.modeFitment && h.modeFitment());
    for (const auto& f : _sinema) lain = lain || (f && f());
    const bool tampil = !lain && Boleh();
    if (GameObject* b = _tombol.get(); b && b->activeSelf() != tampil) b->setActive(tampil);
    // Entering a camera mode or a room also closes an open panel, which would otherwise stay
    // without its button.
    if (!tampil && PanelTerbuka()) BukaPanel(false);
}

void ZupMotorku::Segarkan() {
    // Set on direct calls too, so a redraw after a press pushes the timed one back by half a
    // second.
    _segarkanBerikut = Time::unscaledTime() + 0.5f;
    RectTransform* isi = _isiDaftar.get();
    if (!isi) return;
    const int batas = BatasMotor();
    if (Text* t = _teksHitung.get()) t->setText(ZupBahasa::F("Di map {0}/{1}", JumlahDiMap(), batas));
    if (Text* t = _teksBatas.get()) t->setText(ZupBahasa::F("Batas ikut menu Grafik · maks {0} motor", batas));
    std::vector<ZupMotorkuData::Item> kerja = ZupMotorkuData::Daftar();
    for (const Motor& m : _motor) {
        // A bike on the map that is missing from the owned list still needs a card, such as the
        // one the game started with.
        if (!m.go || std::any_of(kerja.begin(), kerja.end(), [&](const auto& i) { return i.id == m.id; })) continue;
        const std::string nama = tanpa(m.go->name(), "(Clone)");
        // Placed in front. An object called RDL_Bebek(Clone) is shown as Bebek and keeps RDL_Bebek
        // as its template name.
        kerja.insert(kerja.begin(), {m.id, tanpa(nama, "RDL_"), nama});
    }
    auto diMap = [this](const std::string& id) -> const Motor* {
        for (const Motor& m : _motor)
            if (m.go && m.id == id) return &m;
        return nullptr;
    };
    size_t n = 0;
    Ref<ZupMotorku> self = this;
    // Three passes sort the cards: the current bike, then others on the map, then those in the
    // garage. A parked bike fails pass 0 as it is not current, is drawn in pass 1, and is skipped
    // in pass 2 because m is set.
    for (int lintas = 0; lintas < 3; ++lintas)
        for (const ZupMotorkuData::Item& item : kerja) {
            const Motor* m = diMap(item.id);
            const bool dipakai = m && m->go.get() == _aktif.get();
            if ((lintas == 0) != dipakai || (lintas == 1 && !m) || (lintas == 2 && m)) continue;
            if (n == _kartu.size()) _kartu.push_back(BikinKartu());
            Kartu& k = _kartu[n++];
            k.root->setActive(true);
            k.root->setName("Kartu_" + item.id);
            if (Text* t = k.nama.get()) t->setText(item.nama);
            Button* aksi = k.aksi.get();
            // The reused card still has the listener of the bike it showed before; without this
            // one press would act on both.
            aksi->onClick().removeAllListeners();
            if (dipakai) {
                k.bingkai->setColor(Kuning());
                k.pil->setColor(Kuning());
                k.status->setColor(KuningTua());
                k.status->setText(LagiNaik() ? ZupBahasa::T("DINAIKI") : ZupBahasa::T("DIPAKAI"));
                // Simpan refuses the current bike, so its card offers no action.
                aksi->gameObject().setActive(false);
            } else if (m) {
                k.bingkai->setColor(Biru());
                k.pil->setColor(Hijau);
                k.status->setColor(HijauTua);
                k.status->setText(ZupBahasa::T("DI MAP"));
                aksi->gameObject().setActive(true);
                k.aksiBg->setColor(Abu());
                k.aksiTeks->setColor(Color::white());
                k.aksiTeks->setText(ZupBahasa::T("SIMPAN"));
                // Keeps the object and not m, which points into _motor and can be stale by the
                // time of the press. The listener looks the entry up afresh and passes a copy,
                // because Simpan erases the original.
                Ref<GameObject> go = m->go;
                aksi->onClick().addListener([self, go] {
                    ZupMotorku* z = self.get();
                    if (!z) return;
                    for (const Motor& x : z->_motor)
                        if (x.go.get() == go.get()) {
                            const Motor salin = x;
                            z->Simpan(salin);
                            return;
                        }
                });
            } else {
                k.bingkai->setColor(Biru());
                k.pil->setColor(Abu());
                k.status->setColor(AbuMuda());
                k.status->setText(ZupBahasa::T("DI GARASI"));
                aksi->gameObject().setActive(true);
                k.aksiBg->setColor(Kuning());
                k.aksiTeks->setColor(KuningTua());
                k.aksiTeks->setText(ZupBahasa::T("KELUARIN"));
                // kerja ends with this call, so the listener needs its own copy of the item.
                const ZupMotorkuData::Item salin = item;
                aksi->onClick().addListener([self, salin] {
                    if (ZupMotorku* z = self.get()) z->Keluarin(salin);
                });
            }
        }
    // Surplus cards are hidden and kept for a longer list later.
    for (size_t i = n; i < _kartu.size(); ++i)
        if (GameObject* r = _kartu[i].root.get()) r->setActive(false);
    // With no owned list and at most one card, the player is told how to fill it. Timed redraws
    // repeat the message, so it stays while the panel is open and the list empty.
    if (n <= 1 && ZupMotorkuData::Daftar().empty()) Pesan(ZupBahasa::T("Buka garasi dulu biar daftar motor kebaca."));
}

}  // namespace zup::game
