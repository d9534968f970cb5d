/*
 * Puts rain drops over the picture of a gameplay scene. A scene-load handler creates the
 * component, start settles on either the refraction pass or the overlay image, and update turns
 * weather, graphics choice and cinematic state into one eased strength that feeds the chosen
 * material. In refraction mode three camera hooks do the drawing: the begin hook decides whether
 * this camera gets drops, the scene-end hook runs the pass, and the end hook clears the decision.
 * They share the queued flag, so it must be reset for each camera.
 */
#include "game/world/ZupTetesLayar.h"

#include <algorithm>

#include "game/world/WeatherManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[TetesLayar] ";
// Token and flag outlive a single Boot call, which lets a second Boot replace the subscription
// instead of adding another.
EventToken langganan{};
bool berlangganan = false;

float menuju(float dari, float ke, float langkah) {
    return dari < ke ? std::min(ke, dari + langkah) : std::max(ke, dari - langkah);
}

}  // namespace

const std::array<const char*, 6> ZupTetesLayar::SceneGameplay = {
    "SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit", "InGameMabar", "InGameMabarBandung", "InGameMabarSirkuit"};

void ZupTetesLayar::Boot() {
    if (berlangganan) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { Dimuat(s, m); });
    berlangganan = true;
}

// Covers the scene that is already active, by sending it down the same path as a fresh single
// load; the duplicate checks there make a repeat harmless.
void ZupTetesLayar::Awal() { Dimuat(SceneManager::activeScene(), LoadSceneMode::Single); }

void ZupTetesLayar::Dimuat(Scene scene, LoadSceneMode mode) {
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF) return;
    const std::string nama = scene.name();
    // The match is exact, including upper and lower case.
    if (std::find(SceneGameplay.begin(), SceneGameplay.end(), nama) == SceneGameplay.end()) return;
    if (!findObjectsOfType<ZupTetesLayar>(true).empty()) return;
    for (GameObject* root : scene.getRootGameObjects())
        if (root->getComponent<ZupTetesLayar>()) return;
    GameObject* go = GameObject::create("ZupTetesLayar (otomatis)");
    // The object joins the loaded scene before the component is added, so the component belongs to
    // that scene from its first moment.
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupTetesLayar>();
}

// Takes the world height of the camera's right and up axes, which is world up in screen terms. A
// level camera gives (0, 1); one rolled by 90 degrees gives 1 or -1 in x and 0 in y. Looking
// almost straight up or down leaves a length under 0.05 with no usable direction, so the previous
// one stays.
Vector4 ZupTetesLayar::ArahAtas(const Quaternion* kamera, Vector2& terakhir) {
    if (kamera) {
        const Vector2 v{(*kamera * Vector3::right()).y, (*kamera * Vector3::up()).y};
        if (v.sqrMagnitude() > 0.0025f) terakhir = v.normalized();
    }
    return Vector4{terakhir.x, terakhir.y, 0, 0};
}

bool ZupTetesLayar::PassRaindrop::Siapkan(const CameraData& cam) {
    const RenderTexture* target = cam.targetTexture.get();
    if (!target) return false;
    RenderTextureDescriptor d = target->descriptor();
    d.depthBits = 0;
    d.msaaSamples = 1;
    d.useMipMap = false;
    if (_sementara) {
        // The copy is rebuilt only when size or format changes; the depth, sample and mipmap
        // settings are forced above and need no comparison.
        const RenderTextureDescriptor& k = _sementara->descriptor();
        if (k.width == d.width && k.height == d.height && k.format == d.format) return true;
    }
    _sementara = std::make_shared<RenderTexture>(d);
    _sementara->setName("_ZupRaindropSementara");
    _sementara->setFilterMode(FilterMode::Bilinear);
    _sementara->setWrapMode(WrapMode::Clamp);
    return true;
}

bool ZupTetesLayar::PassRaindrop::Jalankan(const CameraData& cam) {
    if (!_mat || !_sementara || !cam.targetTexture) return false;
    RenderDevice* device = RenderSystem::device();
    if (!device) return false;
    CommandBuffer buf;
    buf.name = "ZupRaindrop";
    // The material has to read the picture while writing to the same target, so the picture is
    // copied out first and drawn back from the copy. Siapkan must have made that copy's texture.
    buf.blit(cam.targetTexture, _sementara);
    buf.blit(_sementara, cam.targetTexture, _mat);
    return device->execute(buf, &cam);
}

void ZupTetesLayar::start() {
    _mulai = true;
    if (PAKAI_PEMBIASAN) {
        const Shader* s = Shader::find("ZupHujanLayar/ZupRaindropLayar");
        if (s && s->supported()) {
            _matBias = std::make_shared<Material>(s);
            _matBias->setName("ZupRaindropLayar (otomatis)");
            _pass = std::make_unique<PassRaindrop>(_matBias);
            dengarKamera();
        } else {
            Log::warning(std::string(TAG) + "shader pembiasan ga ada / ga didukung HP ini → pake lapisan bening");
        }
    }
    // From here on the presence of _matBias tells the other methods which of the two modes runs.
    if (_matBias) return;
    const Shader* lapis = Shader::find("ZupHujanLayar/ZupTetesLayar");
    if (!lapis) {
        Log::warning(std::string(TAG) + "shader ga ketemu → efek ga dipasang");
        setEnabled(false);
        return;
    }
    _matLapis = std::make_shared<Material>(lapis);
    _matLapis->setName("ZupTetesLayar (otomatis)");
    auto* kanvas = gameObject().getComponent<Canvas>();
    if (!kanvas) kanvas = gameObject().addComponent<Canvas>();
    kanvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    kanvas->setSortingOrder(-50);
    RectTransform* r = RectTransform::create("Tetes", &gameObject().transform());
    // Anchors at opposite corners with zero offsets stretch the image over the whole canvas at any
    // resolution.
    r->setAnchorMin(Vector2{0, 0});
    r->setAnchorMax(Vector2{1, 1});
    r->setOffsetMin(Vector2{0, 0});
    r->setOffsetMax(Vector2{0, 0});
    auto* img = r->gameObject().addComponent<RawImage>();
    img->setRaycastTarget(false);
    // Our screen images draw without a material of their own: the drops show as a faint wet veil.
    img->setColor(Color{0.85f, 0.9f, 1.0f, 0});
    _layar = &r->gameObject();
    _layar->setActive(false);
}

void ZupTetesLayar::update() {
    if (!_matBias && !_matLapis) return;
    // Unscaled time keeps the fade moving while the game is paused; the drop animation below uses
    // scaled time and stops with it.
    const float dt = Time::unscaledDeltaTime();
    // The callbacks are asked once a second, and on the first update because _cek starts at 0. A
    // changed setting can therefore take up to a second to show.
    if (Time::unscaledTime() >= _cek) {
        _cek = Time::unscaledTime() + 1;
        const std::optional<Pilihan> p = PilihanGrafik ? PilihanGrafik() : std::nullopt;
        _boleh = p ? p->dasar >= 1 && p->efek > 0 : true;
        _tier = p ? p->dasar : 3;
        _sinema = CariSinema ? CariSinema() : std::vector<Sinema>{};
    }
    _modeKamera = false;
    if (NGUMPET_DI_SINEMATIK)
        for (const Sinema& s : _sinema) _modeKamera = _modeKamera || s.aktif;
    const WeatherManager* w = WeatherManager::Instance.get();
    float r = w && w->IsHujan() ? w->IntensitasHujan() : 0;
    // The first camera in effect mode overrides the weather and ends the search. Rain style lifts
    // 0.3 to 0.6 but leaves 0.9 alone; another style means 0 even in heavy rain.
    for (const Sinema& s : _sinema) {
        if (!s.modeEfek) continue;
        r = s.gayaHujan ? std::max(r, 0.6f) : 0;
        break;
    }
    // Maps rain from 0.08 to 0.7 onto 0 to 1, so 0.39 gives 0.5 and a drizzle below 0.08 shows
    // nothing.
    const float mau = _boleh && !_modeKamera ? std::clamp((r - 0.08f) / 0.62f, 0.0f, 1.0f) : 0;
    // A full fade takes lamaPudar seconds; the floor of 0.05 keeps a zero setting from dividing by
    // zero.
    _kuat = menuju(_kuat, mau, dt / std::max(lamaPudar, 0.05f));
    // Holds its last value once the rain stops, so the drops fade out through _kuat without also
    // changing their rain amount.
    if (r > 0.01f) _hujanHalus = menuju(_hujanHalus, r, 0.2f * dt);
    if (_matBias) {
        Material& m = *_matBias;
        m.setFloat("_Kuat", kuatMaks * _kuat);
        m.setFloat("_Hujan", _hujanHalus);
        m.setFloat("_WaktuHujan", Time::time() * kecepatan);
        m.setFloat("_Skala", skalaTetes);
        m.setFloat("_Bintik", banyakBintik);
        m.setFloat("_Rapat", banyakTetes);
        m.setVector("_Arah", Vector4{_arahBias.x, _arahBias.y, 0, 0});
        if (_tier >= 3) m.enableKeyword("NORMAL_BAGUS");
        else m.disableKeyword("NORMAL_BAGUS");
        return;
    }
    GameObject* layar = _layar.get();
    if (!layar) return;
    const bool tampil = _kuat > 0.003f;
    if (layar->activeSelf() != tampil) layar->setActive(tampil);
    if (!tampil) return;
    Material& m = *_matLapis;
    m.setFloat("_Kuat", kuatMaks * _kuat);
    m.setFloat("_Banyak", std::clamp(0.25f + 0.6f * _kuat, 0.0f, 1.0f));
    m.setFloat("_Cepat", kecepatan);
    Camera* kam = Camera::main();
    const Quaternion putar = kam ? kam->transform().rotation() : Quaternion::identity();
    m.setVector("_Arah", ArahAtas(kam ? &putar : nullptr, _arahLapis));
    // The overlay stays thin: with kuatMaks at 0.9 the alpha peaks at 0.108.
    if (auto* img = layar->getComponent<RawImage>()) img->setColor(Color{0.85f, 0.9f, 1.0f, 0.12f * kuatMaks * _kuat});
}

void ZupTetesLayar::dengarKamera() {
    // Dropping old hooks first keeps a repeated call from drawing the drops twice.
    lepasKamera();
    RenderDevice* device = RenderSystem::device();
    if (!device || !_pass) return;
    Ref<ZupTetesLayar> self = this;
    _hook.push_back(device->addBeginCameraHook([self](CameraData& cam) {
        ZupTetesLayar* t = self.get();
        if (!t) return;
        // Cleared before any early return, so a skipped camera can't inherit the previous camera's
        // decision.
        t->_antri = false;
        // Overlay cameras (drawing over another's picture) and cameras rendering into their own
        // texture for a tool get no drops; the main camera keeps them when it draws into a
        // texture for a while (a photo of the view the player sees).
        if (!t->_pass || t->_kuat <= 0.003f) return;
        if (cam.clearFlags == ClearFlags::DepthOnly || cam.clearFlags == ClearFlags::Nothing) return;
        if (cam.targetTexture && &cam != static_cast<CameraData*>(Camera::main())) return;
        const Vector4 a = ArahAtas(&cam.rotation, t->_arahBias);
        if (t->_matBias) t->_matBias->setVector("_Arah", a);
        t->_antri = true;
    }));
    _hook.push_back(device->addSceneEndHook([self](CameraData& cam) {
        ZupTetesLayar* t = self.get();
        if (!t || !t->_antri || !t->_pass) return;
        if (t->_pass->Siapkan(cam)) t->_pass->Jalankan(cam);
    }));
    _hook.push_back(device->addEndCameraHook([self](CameraData&) {
        if (ZupTetesLayar* t = self.get()) t->_antri = false;
    }));
}

void ZupTetesLayar::lepasKamera() {
    if (RenderDevice* device = RenderSystem::device())
        for (int id : _hook) device->removeHook(id);
    _hook.clear();
    _antri = false;
}

void ZupTetesLayar::onEnable() {
    // The first enable finds no pass yet and start adds the hooks itself; later enables restore
    // what onDisable removed.
    if (_mulai && _pass) dengarKamera();
}

void ZupTetesLayar::onDisable() { lepasKamera(); }

void ZupTetesLayar::onDestroy() {
    // Hooks go before the pass and materials that their callbacks use.
    lepasKamera();
    _pass.reset();
    _matBias.reset();
    _matLapis.reset();
}

}  // namespace zup::game
