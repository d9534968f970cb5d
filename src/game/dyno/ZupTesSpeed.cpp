/*
 * Times a straight-line acceleration run on a test scene and shows the results in a strip built at
 * runtime. Static calls choose the scene to load and leave flags behind. The scene-loaded handler
 * reads those flags and spawns either the measuring component or a short-lived helper that reopens
 * the dyno room in the lobby. Once per frame the component finds the player's bike, feeds
 * horizontal speed and game time into a two-phase run state, and redraws the strip at a limited
 * rate. The handler must be registered before a load starts, or neither object is created.
 */
#include "game/dyno/ZupTesSpeed.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/engine/DynoManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/photo/QalFontFoto.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPindahScene.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/Physics.h"
#include "platform/text/Culture.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

std::string T(std::string_view s) { return ZupBahasa::T(s); }

// Rounds before the cast, since the cast alone would cut 99.8 down to 99. In the default rounding
// mode exact halves go to the even neighbour, so 2.5 gives 2.
std::string bulat(float v) { return std::to_string(static_cast<int>(std::nearbyint(v))); }

// Holds the subscription to scene loads. Being a function-local static, it is built on first use
// and does not depend on the order in which globals are initialised.
EventToken& tokenScene() {
    static EventToken t;
    return t;
}

// Puts both anchors and the pivot on the same point, so the position is an offset from that point
// of the parent and the size is taken literally. With {0, 1}, a position of {18, -6} means 18
// right of and 6 below the parent's top-left corner.
void atur(RectTransform& rt, Vector2 anchor, Vector2 pos, Vector2 ukuran) {
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(pos);
    rt.setSizeDelta(ukuran);
}

void latar(RectTransform& rt, Color warna) {
    Image* g = rt.gameObject().addComponent<Image>();
    g->setColor(warna);
    // A backdrop must not catch touches meant for what lies behind it. The buttons add their own
    // Image instead of calling this, because they need the hits.
    g->setRaycastTarget(false);
}

// The canvas scales with the screen's height: below 22 here a 720-line screen draws under 14 px.
constexpr float UkuranTerkecil = 22;

void ukuranOtomatis(Text* t, float min, float max) {
    t->setAutoSize(true);
    // Callers may ask for less than the floor: a minimum of 20 becomes 22, while 26 stays as it
    // is.
    t->setFontSizeMin(std::max(min, UkuranTerkecil));
    t->setFontSizeMax(max);
}

}  // namespace

ZupTesSpeed::Kait& ZupTesSpeed::kait() {
    static Kait k;
    return k;
}

// ---- the static side ---------------------------------------------------------

void ZupTesSpeed::Mulai() {
    if (!FITUR_AKTIF || ZupPindahScene::SedangPindah()) return;
    // The hook is optional. When it is set and returns true, the test does not start and no flag
    // changes.
    if (const auto& diRoom = GameplayManager::kait().diRoom; diRoom && diRoom()) return;
    // Set before the load is requested, because the scene-loaded handler checks this flag to
    // decide whether to add the component.
    Aktif = true;
    _bukaDyno = false;
    RaceSessionData::CurrentMode = GameMode::Freeride;
    Log::info(std::string("[TesSpeed] mulai \xE2\x86\x92 ") + SCENE_TES);
    ZupPindahScene::Muat(SCENE_TES);
}

Vector3 ZupTesSpeed::PosisiStart() {
    Vector3 p = START;
    // The ray starts 6 above START and is 20 long, so it finds ground down to 14 below it. On a
    // miss the height of START is kept. Triggers are ignored so that an invisible zone does not
    // pass for the road.
    const Ray ray(START + Vector3{0, 6, 0}, Vector3{0, -1, 0});
    if (auto hit = Physics::raycast(ray, 20, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore))
        p.y = hit->point.y;
    return p;
}

Transform* ZupTesSpeed::TitikStart() {
    // An object already bearing this name wins, so the ground is probed only when none is found
    // and later restarts reuse the same spot and heading.
    if (GameObject* go = GameObject::find("TesSpeed_Start")) return &go->transform();
    GameObject* go = GameObject::create("TesSpeed_Start");
    go->transform().setPositionAndRotation(PosisiStart(), Quaternion::euler(0, ARAH_Y, 0));
    return &go->transform();
}

void ZupTesSpeed::KembaliKeDyno() {
    if (ZupPindahScene::SedangPindah()) return;
    Aktif = false;
    // Consumed by the scene-loaded handler once the lobby is in. Starting a new test clears it.
    _bukaDyno = true;
    ZupPindahScene::Muat("SCENEBARU");
}

void ZupTesSpeed::Daftar() {
    auto& ev = SceneManager::sceneLoaded();
    // Dropping the earlier token first makes repeated calls harmless: one subscription remains, so
    // a load does not spawn two HUDs.
    if (tokenScene()) ev.remove(tokenScene());
    tokenScene() = ev.add(&ZupTesSpeed::SaatSceneDimuat);
}

void ZupTesSpeed::SaatSceneDimuat(Scene scene, LoadSceneMode mode) {
    // Additive loads do not replace the current scene, so they must neither spawn anything nor end
    // the test.
    if (mode != LoadSceneMode::Single) return;
    const std::string nama = scene.name();
    if (nama == SCENE_TES && Aktif) {
        GameObject* go = GameObject::create("ZupTesSpeed");
        SceneManager::moveGameObjectToScene(go, scene);
        go->addComponent<ZupTesSpeed>();
        return;
    }
    // Reaching a different scene by whatever route ends the test, so a later load of the test
    // scene without Mulai gets no timer.
    if (nama != SCENE_TES) Aktif = false;
    if (nama == "SCENEBARU" && _bukaDyno) {
        _bukaDyno = false;
        GameObject* go = GameObject::create("ZupTesSpeed_BukaDyno");
        SceneManager::moveGameObjectToScene(go, scene);
        go->addComponent<PembukaDyno>();
    }
}

// Estimates when a value passed the target between two frames, which makes splits finer than the
// frame time. From 59.5 at 10.00 s to 60.5 at 10.02 s, a target of 60 gives f = 0.5 and 10.01 s.
// If the value barely changed, the later time is returned, avoiding a division by nearly zero, and
// the clamp keeps the result within the frame.
float ZupTesSpeed::Silang(float t0, float t1, float a0, float a1, float target) {
    const float f = std::fabs(a1 - a0) < 0.0001f ? 1.0f : std::clamp((target - a0) / (a1 - a0), 0.0f, 1.0f);
    return t0 + (t1 - t0) * f;
}

// A negative time stands for a mark not reached and shows as a dash. The invariant culture
// guarantees a point to swap for the comma, whatever the device's locale: 7.456 becomes 7,46.
std::string ZupTesSpeed::Detik(float d) {
    if (d < 0) return "-";
    std::string s = TextFormat::format(Culture::invariant(), "{0:F2}", d);
    std::replace(s.begin(), s.end(), '.', ',');
    return s + "<size=60%> dtk</size>";
}

// ---- the component -----------------------------------------------------------

void ZupTesSpeed::awake() {
    BikinHUD();
    MatikanTraffic();
}

bool ZupTesSpeed::MatikanTraffic() {
    // Without a hook, or while it returns false, the flag stays down and update asks again next
    // frame. Once it has succeeded the hook is left alone.
    if (kait().matikanTraffic && kait().matikanTraffic()) _trafficMati = true;
    return _trafficMati;
}

// Takes the body and the motor ID from the bike in one go, so the three stay in step. A null bike
// clears the body and leaves the ID empty.
void ZupTesSpeed::aturMotor(RodalajuBikeController* bike) {
    _bike = bike;
    _rb = bike ? bike->bikeReferences.BikeRb.get() : nullptr;
    MotorModManager* mm = bike ? bike->gameObject().getComponent<MotorModManager>() : nullptr;
    _motorID = mm ? mm->motorIDString : std::string();
    if (Text* j = _judul.get())
        j->setText("<color=#FFB80D>" + T("TES SPEED") + "</color> \xC2\xB7 " + StringUtil::toUpperInvariant(_motorID));
}

void ZupTesSpeed::CariMotor() {
    GameplayManager* gm = GameplayManager::Instance.get();
    GameObject* go = gm ? gm->playerMotorObject.get() : nullptr;
    RodalajuBikeController* bike = go ? go->getComponent<RodalajuBikeController>() : nullptr;
    if (bike) aturMotor(bike);
}

void ZupTesSpeed::update() {
    if (!_trafficMati) MatikanTraffic();
    if (!_bike) CariMotor();
    if (!_bike) return;
    float v = 0;
    if (RideBody* rb = _rb.get()) {
        const Vector3 vel = rb->velocity();
        // Height is left out, so dropping onto the road after a restart does not count as speed.
        v = std::sqrt(vel.x * vel.x + vel.z * vel.z);
    }
    // Measuring comes before the early return below, since skipping a frame here would spoil the
    // distance sum and the split times.
    Ukur(v, Time::time());
    const float k = DynoManager::KeKmj(v);
    const int r = static_cast<int>(std::nearbyint(k));
    // Redraws when the rounded speed changes, or after a quarter second so that distance and
    // remaining track keep moving at a steady speed. Unscaled time keeps this going when game time
    // is stopped.
    if (r == _kmjTampil && Time::unscaledTime() < _segarBerikut) return;
    _kmjTampil = r;
    _segarBerikut = Time::unscaledTime() + 0.25f;
    Segarkan(k);
}

// Resets only the run being measured. The figures on display stay until the new run is fast enough
// to replace them.
void ZupTesSpeed::MulaiLari(float t) {
    _tMulai = t;
    _lari = Hasil::Kosong();
    _fase = Fase::Lari;
}

// Advances the run by one frame. Splits are taken relative to the start time and are written once,
// while still negative. Speeds come in as m/s, and the marks and peaks are in km/h. The last two
// lines must run in both phases, so that the first frame of a run has a valid previous sample.
void ZupTesSpeed::Ukur(float v, float kini) {
    const float k = DynoManager::KeKmj(v);
    if (_fase == Fase::Lari) {
        const float kLalu = DynoManager::KeKmj(_vLalu);
        if (k >= 60 && _lari.t60 < 0) _lari.t60 = Silang(_tLalu, kini, kLalu, k, 60) - _tMulai;
        if (k >= 100 && _lari.t100 < 0) _lari.t100 = Silang(_tLalu, kini, kLalu, k, 100) - _tMulai;
        // Average of the old and new speed times the frame time: 20 then 21 m/s over 0.02 s adds
        // 0.41 m. Since position is not used, a teleport adds no distance.
        const float d = _lari.jarak + (kini - _tLalu) * (v + _vLalu) / 2;
        if (d >= 201 && _lari.t201 < 0) {
            // Interpolates over distance rather than speed, so it needs the old total, which is
            // overwritten further down. The speed stored beside it is the one at the end of the
            // frame.
            _lari.t201 = Silang(_tLalu, kini, _lari.jarak, d, 201) - _tMulai;
            _lari.v201 = k;
        }
        if (d >= 402 && _lari.t402 < 0) {
            _lari.t402 = Silang(_tLalu, kini, _lari.jarak, d, 402) - _tMulai;
            _lari.v402 = k;
        }
        _lari.jarak = d;
        _lari.puncak = std::max(_lari.puncak, k);
        _puncakSesi = std::max(_puncakSesi, k);
        // Rolling about slowly after a run does start a new one, but the last result stays on
        // screen until the new peak reaches this threshold.
        if (_lari.puncak >= KMJ_GANTI_TAMPIL) _tampil = _lari;
        // Ending below 0.3 and starting above 0.6 leaves a gap, so jitter near standstill does not
        // flip the phase. The half-second wait after a restart keeps settling movements from
        // starting the clock.
        if (v < 0.3f && _lari.jarak > 5) _fase = Fase::Siap;
    } else if (v > 0.6f && kini - _tUlang > 0.5f) {
        MulaiLari(kini);
    }
    _vLalu = v;
    _tLalu = kini;
}

void ZupTesSpeed::Segarkan(float k) {
    const float batas = _bike ? DynoManager::KeKmj(_bike->bikeSettings.maxSpeed) : 0;
    // The current speed is live, but the other figures come from the displayed run, which may be
    // an earlier one.
    const Hasil& h = _tampil;
    auto tulis = [this](int i, const std::string& nilai, const std::string& ket) {
        if (Text* t = _nilai[i].get()) t->setText(nilai);
        if (Text* t = _ket[i].get()) t->setText(ket);
    };
    tulis(0, bulat(k) + "<size=60%> km/j</size>", ZupBahasa::F("batas mesin {0}", bulat(batas)));
    tulis(1, h.puncak == 0 ? std::string("-") : bulat(h.puncak) + "<size=60%> km/j</size>",
          ZupBahasa::F("terbaik sesi {0}", bulat(_puncakSesi)));
    // Green from 2 km/h below the engine limit: with a limit of 120, a peak of 118 is enough.
    // Without the check on a positive limit, an unknown limit of 0 would turn even an empty result
    // green.
    if (Text* t = _nilai[1].get()) t->setColor(batas > 0 && h.puncak >= batas - 2 ? CHijau : Color{1, 1, 1, 1});
    tulis(2, Detik(h.t60), "");
    tulis(3, Detik(h.t100), "");
    tulis(4, Detik(h.t201), h.t201 >= 0 ? bulat(h.v201) + " km/j" : std::string());
    tulis(5, Detik(h.t402), h.t402 >= 0 ? bulat(h.v402) + " km/j" : std::string());

    std::string mesin;
    switch (DynoManager::StatusMotor(_motorID)) {
    case DynoManager::Status::Standar: mesin = T("mesin standar"); break;
    case DynoManager::Status::Belum: mesin = "<color=#FF5555>" + T("BELUM DISETEL") + "</color>"; break;
    case DynoManager::Status::Disetel: mesin = ZupBahasa::F("setelan dyno {0}%", DynoManager::Skor(_motorID)); break;
    default: mesin = T("racikan lama"); break;
    }
    std::string jalan;
    if (RideBody* rb = _rb.get()) {
        // The track runs towards rising x, and past its end the remainder is held at 0. The
        // braking warning needs both under 300 m left and more than 5 km/h, so a parked bike does
        // not trigger it.
        const float sisa = std::max(0.0f, X_UJUNG - rb->position().x);
        jalan = " \xC2\xB7 " + ZupBahasa::F("sisa lintasan {0} m", bulat(sisa));
        if (k > 5 && sisa < 300) jalan = "<color=#FF4B4B>" + jalan + " \xC2\xB7 " + T("REM!") + "</color>";
    }
    if (Text* s = _sub.get()) s->setText(mesin + " \xC2\xB7 " + ZupBahasa::F("jarak {0} m", bulat(h.jarak)) + jalan);
    SegarkanPetunjuk();
}

void ZupTesSpeed::SegarkanPetunjuk() {
    // Shown while waiting with no displayed distance. After a run has been shown it returns only
    // once a restart clears the result.
    if (Text* p = _petunjuk.get()) p->gameObject().setActive(_fase == Fase::Siap && _tampil.jarak < 1);
}

void ZupTesSpeed::Ulang() {
    RodalajuBikeController* bike = _bike.get();
    if (!bike) return;
    Transform* t = TitikStart();
    // Placed half a metre above the start point to keep the wheels out of the ground. Clearing
    // both results below empties the strip, while the session's best peak is kept.
    bike->TeleportTo(t->position() + Vector3{0, 0.5f, 0}, t->rotation());
    startRoutine(Lepas());
    _fase = Fase::Siap;
    _tUlang = Time::time();
    _lari = Hasil::Kosong();
    _tampil = Hasil::Kosong();
    Segarkan(0);
}

// Finishes the restart after a physics step and a frame have passed. The bike is looked up again
// after the waits because it may be gone by then. Speeds are zeroed after unfreezing, so the bike
// stands still when the physics takes over.
Routine ZupTesSpeed::Lepas() {
    co_await nextPhysicsStep();
    co_await nextFrame();
    RodalajuBikeController* bike = _bike.get();
    if (!bike) co_return;
    bike->SetPhysicsFrozen(false);
    if (RideBody* rb = _rb.get()) {
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
}

// ---- the strip ---------------------------------------------------------------

RectTransform* ZupTesSpeed::Buat(const std::string& nama, Transform& induk) { return RectTransform::create(nama, &induk); }

Text* ZupTesSpeed::Teks(Transform& induk, const std::string& isi, float ukuran, Color warna, TextAlignment rata, bool tebal) {
    RectTransform* rt = Buat("Teks", induk);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    Text* t = rt->gameObject().addComponent<Text>();
    t->setFont(_font);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(rata);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    t->setWordWrapping(false);
    t->setRichText(true);
    t->setRaycastTarget(false);
    return t;
}

void ZupTesSpeed::BikinHUD() {
    auto foto = QalFontFoto::Muat();
    // Must be chosen before any text is made, because Teks hands this font to each label.
    _font = foto && foto->judul ? foto->judul : Font::defaultFont();
    RectTransform* akar = Buat("UITesSpeed", transform());
    Canvas* c = akar->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(250);
    auto* s = akar->gameObject().addComponent<CanvasScaler>();
    s->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    s->setReferenceResolution(Vector2(1920, 1080));
    s->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    // A value of 1 scales by height alone, so the strip's share of the screen height is the same
    // on wide and narrow displays.
    s->setMatchWidthOrHeight(1);
    akar->gameObject().addComponent<GraphicRaycaster>();
    Transform& kv = akar->transform();

    // Below the riding HUD's top row and right of its left column and of the pose toggle that can
    // stand beside the column's first button, clear of all.
    RectTransform* strip = Buat("Strip", kv);
    atur(*strip, {0, 1}, {KiriStrip, -150}, {LebarStrip, 190});
    latar(*strip, CPanel);
    RectTransform* j = Buat("Judul", strip->transform());
    atur(*j, {0, 1}, {18, -6}, {440, 44});
    _judul = Teks(j->transform(), T("TES SPEED"), 36, {1, 1, 1, 1}, TextAlignment::Left, true);
    ukuranOtomatis(_judul.get(), 26, 36);
    RectTransform* sb = Buat("Status", strip->transform());
    atur(*sb, {1, 1}, {-18, -6}, {620, 44});
    _sub = Teks(sb->transform(), "", 28, CRedup, TextAlignment::Right, false);
    ukuranOtomatis(_sub.get(), 22, 28);

    static const char* label[6] = {"KECEPATAN", "PUNCAK", "0-60 km/j", "0-100 km/j", "201 m", "402 m"};
    for (int i = 0; i < 6; ++i) {
        RectTransform* sel = Buat("Sel" + std::to_string(i), strip->transform());
        // Each cell spans a sixth of the strip, with 5 units trimmed per side, leaving gaps of 10.
        // Heights run from 8 to 138 above the bottom edge, which ends 2 units below the 44-high
        // title row. The cell index matches the one Segarkan writes to.
        sel->setAnchorMin({i / 6.0f, 0});
        sel->setAnchorMax({(i + 1) / 6.0f, 0});
        sel->setPivot({0.5f, 0});
        sel->setOffsetMin({5, 8});
        sel->setOffsetMax({-5, 138});
        latar(*sel, {1, 1, 1, 0.05f});
        RectTransform* l = Buat("Label", sel->transform());
        atur(*l, {0.5f, 1}, {0, -4}, {150, 34});
        ukuranOtomatis(Teks(l->transform(), T(label[i]), 28, CRedup, TextAlignment::Top, true), 20, 28);
        RectTransform* n = Buat("Nilai", sel->transform());
        atur(*n, {0.5f, 0.5f}, {0, -2}, {150, 56});
        _nilai[i] = Teks(n->transform(), "-", 48, {1, 1, 1, 1}, TextAlignment::Center, true);
        ukuranOtomatis(_nilai[i].get(), 30, 48);
        RectTransform* k = Buat("Ket", sel->transform());
        atur(*k, {0.5f, 0}, {0, 4}, {190, 32});
        _ket[i] = Teks(k->transform(), "", 28, CRedup, TextAlignment::Bottom, false);
        ukuranOtomatis(_ket[i].get(), 20, 28);
    }

    auto tombol = [&](const char* nama, const std::string& isi, Color warna, Vector2 pos, std::function<void()> aksi) {
        RectTransform* b = Buat(nama, kv);
        atur(*b, {0, 1}, pos, {225, 90});
        b->gameObject().addComponent<Image>()->setColor(warna);
        b->gameObject().addComponent<Button>()->onClick().addListener(std::move(aksi));
        Teks(b->transform(), isi, 40, {1, 1, 1, 1}, TextAlignment::Center, true);
    };
    // The listener keeps a checked reference rather than a raw pointer, so a click after the
    // component is gone does nothing. The other button calls a static method and needs none.
    Ref<ZupTesSpeed> self = this;
    tombol("UlangTes", T("ULANG"), CTombol, {KiriStrip + LebarStrip + 15, -150}, [self] {
        if (ZupTesSpeed* z = self.get()) z->Ulang();
    });
    tombol("KeDyno", T("KE DYNO"), {0.85f, 0.42f, 0.1f, 0.95f}, {KiriStrip + LebarStrip + 15, -250},
           [] { KembaliKeDyno(); });

    // Under the strip and as wide as it, in two lines if need be: the middle of the screen is
    // the show camera's button on the right.
    RectTransform* p = Buat("Petunjuk", kv);
    // The strip starts at -150 and is 190 high, so it ends at -340 and this leaves 15 units
    // between them.
    atur(*p, {0, 1}, {KiriStrip, -355}, {LebarStrip, 90});
    // The literal is split after the escape because a hex escape swallows all hex digits that
    // follow, and 900 would become part of it.
    _petunjuk = Teks(p->transform(), T("Gas penuh dari diam. Jalan lurus \xC2\xB1" "900 m ke depan. Angka dihitung otomatis."), 32,
                     {1, 1, 1, 1}, TextAlignment::Center, true);
    _petunjuk->setWordWrapping(true);
    _petunjuk->setOutlineWidth(0.2f);
    _petunjuk->setOutlineColor({0, 0, 0, 1});
}

// ---- back in the lobby -------------------------------------------------------

void ZupTesSpeed::PembukaDyno::start() { startRoutine(Jalan()); }

// Waits until the scene change is over and the current motor is active, then one more second,
// before entering the dyno room. After 45 seconds it goes ahead anyway. Real time is used so that
// a stopped game clock cannot hold it up.
Routine ZupTesSpeed::PembukaDyno::Jalan() {
    const float batas = Time::realtimeSinceStartup() + 45;
    for (;;) {
        if (Time::realtimeSinceStartup() >= batas) break;
        GarageManager* g = GarageManager::Instance.get();
        MotorModManager* m = g ? g->currentActiveMotor.get() : nullptr;
        if (!ZupPindahScene::SedangPindah() && m && m->gameObject().activeInHierarchy()) break;
        co_await nextFrame();
    }
    co_await waitRealtime(1);
    if (!DynoRuang::Aktif()) {
        // Set before entering, so the request to open the panel is already in place when entry
        // runs. Both are skipped if the room is already active.
        DynoSetelanUI::BukaPanelSaatMasuk = true;
        DynoRuang::Masuk();
    }
    destroy(&gameObject());
}

}  // namespace zup::game
