/*
 * Puts one enhancer object into a listed gameplay scene when it is loaded on its own, and drives
 * lights, fog, camera far distance, blob shadows and colour grade from a repeated check. Pasang
 * subscribes to scene loads, Dimuat creates the object, awake claims Instance, and update runs
 * Cek: forced on the first frame or on request, otherwise about twice a second. Static callers
 * reach the live object through Instance or leave a request in _mintaCek for the next update.
 * Original light and fog values are recorded before the first change, so that CahayaOff and
 * KabutOff can restore them.
 */
#include "game/graphics/GrafikZUP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/graphics/BayanganPalsuZUP.h"
#include "game/world/DayNightManager.h"
#include "game/world/WeatherManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

constexpr float JedaCek = 0.5f;
bool terdaftar = false;
EventToken langganan{};

// The tolerance is relative above 1 and absolute below it: about 0.0003 for a distance of 300,
// 0.000001 for a factor of 0.5.
bool hampir(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

int waktuSekarang() {
    const DayNightManager* d = DayNightManager::Instance.get();
    return d ? static_cast<int>(d->waktuSekarang) : 0;
}

std::string angka(float v, const char* f) {
    char b[32];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// As "0.##" prints: at most two decimals, no trailing zeros.
std::string ringkas(float v) {
    // The zeros go first, then a bare point: 0.80 becomes "0.8", and 1.00 becomes "1." and then
    // "1".
    std::string t = angka(v, "%.2f");
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// t is not clamped here; the caller passes a value already held to 0..1.
Color campur(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void GrafikZUP::Pasang() {
    _mintaCek = false;
    _kaliJarak = 1;
    // A repeated call drops the earlier subscription first; otherwise one scene load would run
    // Dimuat twice.
    if (terdaftar) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { Dimuat(s, m); });
    terdaftar = true;
}

void GrafikZUP::Awal() { Dimuat(SceneManager::activeScene(), LoadSceneMode::Single); }

void GrafikZUP::Dimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single) return;
    const GrafikZUPConfig& c = GrafikZUPConfig::Muat();
    const std::string nama = scene.name();
    if (std::find(c.sceneGameplay.begin(), c.sceneGameplay.end(), nama) == c.sceneGameplay.end()) return;
    // A live enhancer wins, so calling Awal after the load event adds no second one.
    if (Instance.get()) return;
    GameObject* go = GameObject::create("GrafikZUP (otomatis)");
    // The object must sit in the loaded scene, because CahayaOn compares each lamp's scene with
    // its own and CekLUT asks about its scene by name.
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<GrafikZUP>();
}

// The factor is static, so it can be set before an enhancer exists and it outlasts one. The new
// fog distance is worked out by the forced check in the next update.
void GrafikZUP::SetKaliJarak(float k) {
    k = std::clamp(k, 0.3f, 1.0f);
    if (hampir(k, _kaliJarak)) return;
    _kaliJarak = k;
    _mintaCek = true;
}

void GrafikZUP::MintaTulisUlangKamera() {
    // No real distance is close to -1, so TulisKamera no longer takes its shortcut and writes the
    // far plane again even for the same camera and distance.
    if (GrafikZUP* g = Instance.get()) g->_farTerakhir = -1;
    _mintaCek = true;
}

bool GrafikZUP::PegangJarakKamera() {
    const GrafikZUP* g = Instance.get();
    return g && g->_kabutAktif;
}

bool GrafikZUP::BlobBolehTampil(const Vector3& p) {
    const GrafikZUPConfig& c = GrafikZUPConfig::Muat();
    if (!c.pakaiBayanganPalsu || BayanganPalsuZUP::MatiPaksa) return false;
    // The main camera is looked up once per frame and shared by all callers in that frame.
    if (_frameCamBlob != Time::frameCount()) {
        _frameCamBlob = Time::frameCount();
        _camBlob = Camera::main();
    }
    const Camera* cam = _camBlob.get();
    // With no camera, or a limit of zero or less, distance hides nothing.
    if (!cam || c.jarakMatiBayangan <= 0) return true;
    return (cam->transform().position() - p).sqrMagnitude() < c.jarakMatiBayangan * c.jarakMatiBayangan;
}

// False means nothing was written and the ambient is left to the caller. pasangGrafikGameplay
// hands this function to DayNightManager as its ambient hook.
bool GrafikZUP::AturAmbient(const Color& c) {
    GrafikZUP* g = Instance.get();
    if (!g || !g->_cahayaAktif || !g->cfg.ambientGradien) return false;
    g->TulisGradien(c);
    return true;
}

float GrafikZUP::LangkahHujan(float r) { return std::nearbyint(r * 20) / 20; }

void GrafikZUP::awake() {
    if (GrafikZUP* lain = Instance.get(); lain && lain != this) {
        // The duplicate leaves with _terdaftar still false, so its update does nothing and its
        // onDestroy leaves Instance alone.
        destroy(&gameObject());
        return;
    }
    Instance = this;
    _terdaftar = true;
    cfg = GrafikZUPConfig::Muat();
}

void GrafikZUP::onDestroy() {
    if (_terdaftar && Instance.get() == this) Instance = nullptr;
    _profLUT.reset();
}

void GrafikZUP::update() {
    if (!_terdaftar) return;
    if (_awal) {
        _awal = false;
        // The first check is forced anyway, so a request made earlier is already served by it.
        _mintaCek = false;
        Cek(true);
        return;
    }
    // Unscaled time keeps the checks running while the game's time scale is zero.
    _jedaCek -= Time::unscaledDeltaTime();
    if (_mintaCek) {
        _mintaCek = false;
        Cek(true);
    } else if (_jedaCek <= 0) {
        Cek(false);
    }
}

// Runs the whole look once. A forced pass applies lights and fog again even if nothing changed; an
// ordinary one acts only on differences. The tier is read first because the fog and the colour
// grade below both choose by it.
void GrafikZUP::Cek(bool paksa) {
    _jedaCek = JedaCek;
    tierSekarang = QualityLevel::current();
    const bool cahaya = cfg.pakaiCahayaBaru && !MatiPaksaCahaya;
    if (paksa || cahaya != _cahayaAktif) {
        if (cahaya) CahayaOn();
        else if (_cahayaAktif) CahayaOff();
    }
    if (cfg.pakaiKabut && !MatiPaksaKabut) TerapkanKabut(paksa || !_kabutAktif);
    else if (_kabutAktif) KabutOff();
    // This counts checks, not seconds: 3 falls by 0.5 each time, so vehicles are searched on every
    // sixth ordinary check. Vehicles that already have the shadow component are skipped.
    _jedaMobil -= 0.5f;
    if (cfg.pakaiBayanganPalsu && cfg.materialBayangan && (_jedaMobil <= 0 || paksa)) {
        _jedaMobil = 3;
        if (kendaraan)
            for (GameObject* mobil : kendaraan())
                if (mobil && !mobil->getComponent<BayanganPalsuZUP>())
                    mobil->addComponent<BayanganPalsuZUP>()->jarakMati = cfg.jarakMatiBayangan;
    }
    CekLUT();
}

VolumeComponent* GrafikZUP::VolumeLUT() const { return _volLUT.get(); }

void GrafikZUP::CekLUT() {
    // An empty texture stands for "off". It stays empty when the grade is disabled, the tier is
    // too low or the lobby look holds the scene, and also when the chosen time of day has no
    // texture configured.
    std::shared_ptr<Texture2D> tex;
    const bool dipegang = lobiPegangGameplay && lobiPegangGameplay(gameObject().scene().name());
    if (cfg.pakaiLUT && !MatiPaksaLUT && tierSekarang >= cfg.tierMinimumLUT && !dipegang) {
        const int w = waktuSekarang();
        tex = w == static_cast<int>(WaktuHari::Malam) ? cfg.lutMalam
              : w == static_cast<int>(WaktuHari::Sore) ? cfg.lutSore
                                                        : cfg.lutSiang;
    }
    VolumeComponent* vol = _volLUT.get();
    if (!tex) {
        if (vol && vol->enabled()) {
            vol->setEnabled(false);
            _lutTerakhir.reset();
            Log::info("[GrafikZUP] LUT OFF");
        }
        return;
    }
    // The volume and its profile are made on first use and then kept; switching off only disables
    // the volume.
    if (!vol) {
        _profLUT = std::make_shared<VolumeProfile>();
        _profLUT->paketEfek.emplace();
        GameObject* go = GameObject::create("GrafikZUP_LUT", &transform());
        vol = go->addComponent<VolumeComponent>();
        vol->volume.isGlobal = true;
        vol->volume.priority = 100;
        vol->volume.weight = 1;
        vol->volume.profile = _profLUT;
        _volLUT = vol;
    }
    PaketEfek& b = *_profLUT->paketEfek;
    // Same texture, volume on and same strength: nothing to write, and no log line on each check.
    if (tex == _lutTerakhir && vol->enabled() && hampir(b.lutStrength.value, std::clamp(cfg.intensitasLUT, 0.0f, 1.0f))) return;
    b.lut.override(true);
    b.lutStrength.override(std::clamp(cfg.intensitasLUT, 0.0f, 1.0f));
    b.lutTexture.override(tex);
    vol->setEnabled(true);
    _lutTerakhir = tex;
    Log::info("[GrafikZUP] LUT ON tier " + std::to_string(tierSekarang) + ": " + tex->name() + " × " +
              ringkas(cfg.intensitasLUT));
}

void GrafikZUP::CahayaOn() {
    // Set before ApplyInstant below, since AturAmbient refuses ambient colours while this flag is
    // false. CahayaOff clears it first for the same reason.
    _cahayaAktif = true;
    // Collected once, before any lamp is touched. A forced check runs this method again, and a
    // second collection would record the changed ranges as originals.
    if (_lampuAsli.empty())
        for (Light* l : findObjectsOfType<Light>(true)) {
            if (l->gameObject().scene() != gameObject().scene()) continue;
            if ((l->type != LightType::Point && l->type != LightType::Spot) || l->range <= cfg.batasRangeLampuRaksasa) continue;
            // Vehicle lamps ride on bodies; they are left as they are.
            if (l->gameObject().getComponentInParent<Rigidbody>(true)) continue;
            _lampuAsli.push_back(LampuAsli{l, l->range, l->enabled()});
        }
    lampuRaksasaDiubah = 0;
    for (LampuAsli& a : _lampuAsli) {
        Light* l = a.l.get();
        if (!l) continue;
        // A configured range of zero or less means the lamp is switched off instead of shortened.
        if (cfg.rangeLampuRaksasaBaru > 0) l->range = cfg.rangeLampuRaksasaBaru;
        else l->setEnabled(false);
        ++lampuRaksasaDiubah;
    }
    if (DayNightManager* d = DayNightManager::Instance.get()) {
        if (cfg.aturSudutMatahari) {
            if (!_rotAsliDisimpan) {
                _rotAsliDisimpan = true;
                _rotSiangAsli = d->rotasiSiang;
                _rotSoreAsli = d->rotasiSore;
            }
            d->rotasiSiang = cfg.rotasiMatahariSiang;
            d->rotasiSore = cfg.rotasiMatahariSore;
        }
        if (cfg.intensitasMalam > 0) {
            // A negative value means the night intensity has not been saved yet, so later passes
            // keep the first reading.
            if (_intMalamAsli < 0) _intMalamAsli = d->intensityMalam;
            d->intensityMalam = cfg.intensitasMalam;
        }
        d->ApplyInstant(d->waktuSekarang);
    } else if (cfg.ambientGradien) {
        TulisGradien(RenderSystem::environment().ambientSkyColor);
    }
    Log::info("[GrafikZUP] Cahaya baru ON: lampu raksasa diubah " + std::to_string(lampuRaksasaDiubah) +
              ", ambient gradien " + (cfg.ambientGradien ? "True" : "False") + ", sudut matahari " +
              (cfg.aturSudutMatahari ? "True" : "False"));
}

void GrafikZUP::CahayaOff() {
    _cahayaAktif = false;
    // The list is kept after restoring, so the next CahayaOn works from the same originals. Lamps
    // destroyed meanwhile are skipped.
    for (LampuAsli& a : _lampuAsli)
        if (Light* l = a.l.get()) {
            l->range = a.range;
            l->setEnabled(a.aktif);
        }
    if (DayNightManager* d = DayNightManager::Instance.get()) {
        if (_rotAsliDisimpan) {
            d->rotasiSiang = _rotSiangAsli;
            d->rotasiSore = _rotSoreAsli;
        }
        if (_intMalamAsli >= 0) d->intensityMalam = _intMalamAsli;
        d->ApplyInstant(d->waktuSekarang);
    }
    Log::info("[GrafikZUP] Cahaya baru OFF (cara lama).");
}

void GrafikZUP::TulisGradien(const Color& c) {
    RenderSettings& env = RenderSystem::environment();
    env.ambientMode = AmbientMode::Trilight;
    env.ambientSkyColor = c;
    env.ambientLight = c;
    // The horizon is the sky colour scaled evenly; the ground is also warmed. White with a ground
    // factor of 0.5 gives 0.525, 0.485, 0.425.
    const float k = cfg.kaliCakrawala, t = cfg.kaliTanah;
    env.ambientEquatorColor = Color{c.r * k, c.g * k, c.b * k, c.a * k};
    env.ambientGroundColor = Color{c.r * 1.05f * t, c.g * 0.97f * t, c.b * 0.85f * t, t};
}

void GrafikZUP::TerapkanKabut(bool paksa) {
    const int t = tierSekarang;
    const int w = waktuSekarang();
    const WeatherManager* cuaca = WeatherManager::Instance.get();
    const float r = LangkahHujan(cuaca ? cuaca->IntensitasHujan() : 0);
    float far = GrafikZUPConfig::PerTier(cfg.jarakPandang, t, 300);
    // Only long views are shortened, and never below 150: 300 at factor 0.8 gives 240, at 0.4 it
    // gives 150 rather than 120. A view under 200 ignores the factor.
    if (far >= 200 && _kaliJarak < 1) far = std::max(150.0f, far * _kaliJarak);
    RenderSettings& env = RenderSystem::environment();
    // The scene's own fog is saved once, before the first write, for KabutOff to put back.
    if (!_fogAsliDisimpan) {
        _fogAsliDisimpan = true;
        _fogAsli = env.fog;
        _fogModeAsli = env.fogMode;
        _fogDensityAsli = env.fogDensity;
        _fogColorAsli = env.fogColor;
    }
    const bool wasOff = !_kabutAktif;
    // Rain arrives in steps of 0.05, so small drifts in intensity do not rewrite the fog on every
    // check.
    if (paksa || t != _tierKabut || w != _waktuKabut || !hampir(r, _hujanKabut) || !hampir(far, _farKabut)) {
        _tierKabut = t;
        _waktuKabut = w;
        _hujanKabut = r;
        _farKabut = far;
        const float k = GrafikZUPConfig::PerTier(cfg.kaliKekentalan, t, 1);
        const float u = std::clamp(cfg.kabutDiUjung, 0.5f, 0.999f);
        const float g = std::clamp(r, 0.0f, 1.0f);
        // Squared exponential fog lets exp(-(density * distance)^2) through, so solving for a
        // covered share u at distance far gives sqrt(-ln(1 - u)) / far. With u 0.95, far 300 and k
        // 1 the dry density is about 0.00577. The clamp on u keeps the logarithm finite, and the
        // floor of 30 keeps the divisor above zero. Rain scales the result: g 0.5 with a rain
        // factor of 1.4 multiplies it by 1.2.
        const float density =
            k * std::sqrt(-std::log(1 - u)) / std::max(far, 30.0f) * (1 + g * (cfg.kaliKekentalanHujan - 1));
        const WaktuHari waktu = static_cast<WaktuHari>(w);
        Color warna = cfg.warnaKabutMalam;
        // Night keeps its colour in rain; day and evening blend towards the rain colour.
        if (waktu != WaktuHari::Malam)
            warna = campur(waktu == WaktuHari::Sore ? cfg.warnaKabutSore : cfg.warnaKabutSiang, cfg.warnaKabutHujan, g);
        env.fog = true;
        env.fogMode = FogMode::ExponentialSquared;
        env.fogDensity = density;
        env.fogColor = warna;
        kekentalanKabut = density;
        if (paksa || wasOff)
            Log::info("[GrafikZUP] Kabut ON tier " + std::to_string(t) + ": jarak pandang " + angka(far, "%g") +
                      " m, density " + angka(density, "%.4f") + ", waktu " + std::to_string(w) + ", hujan " +
                      angka(r * 100, "%.0f") + "%");
    }
    _kabutAktif = true;
    // Runs on every check, outside the comparison above, because the main camera can change while
    // the fog stays the same.
    TulisKamera(far);
}

void GrafikZUP::TulisKamera(float far) {
    Camera* cam = Camera::main();
    if (!cam || (cam == _kamTerakhir.get() && hampir(far, _farTerakhir))) return;
    // Remembered before the exclusion test, so an excluded camera is not matched against the names
    // again on each check.
    _kamTerakhir = cam;
    _farTerakhir = far;
    for (const std::string& k : cfg.kameraDikecualikan)
        if (!k.empty() && StringUtil::containsIgnoreCase(cam->gameObject().name(), k)) return;
    auto it = _farAsli.find(cam);
    if (it == _farAsli.end()) it = _farAsli.emplace(cam, std::make_pair(Ref<Camera>(cam), cam->farClipPlane)).first;
    // The camera's own distance is the upper limit, so this can shorten the view but never
    // lengthen it. Taking it from the saved value lets the view grow back when far rises.
    cam->farClipPlane = std::min(it->second.second, far);
    jarakPandangSekarang = cam->farClipPlane;
}

void GrafikZUP::KabutOff() {
    _kamTerakhir = nullptr;
    _kabutAktif = false;
    // These markers match no real state, so the next TerapkanKabut writes both fog and camera
    // afresh.
    _tierKabut = -99;
    _farTerakhir = -1;
    _farKabut = -1;
    if (_fogAsliDisimpan) {
        RenderSettings& env = RenderSystem::environment();
        env.fog = _fogAsli;
        env.fogMode = _fogModeAsli;
        env.fogDensity = _fogDensityAsli;
        env.fogColor = _fogColorAsli;
    }
    for (auto& [kunci, isi] : _farAsli)
        if (Camera* c = isi.first.get()) c->farClipPlane = isi.second;
    // Emptied once restored, so the next activation records each camera's distance at that time.
    _farAsli.clear();
    jarakPandangSekarang = 0;
    Log::info("[GrafikZUP] Kabut OFF (cara lama).");
}

}  // namespace zup::game
