// Photo moods, fog, night and studio lights, rain, the effect toggles, the
// device tier and the aim point. Every change starts from the saved lighting.
#include "game/camera/cinematic/ModeFoto.h"
#include <algorithm>
#include <cmath>

#include "game/camera/cinematic/CinematicCam.h"
#include "game/photo/ZupJepretHD.h"
#include "game/world/DayNightManager.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

// The day and night manager's light comes first; otherwise the first active directional light
// found. May be null, which the callers check.
Light* cariMatahari() {
    if (DayNightManager* d = DayNightManager::Instance.get())
        if (Light* l = d->directionalLight.get()) return l;
    for (Light* l : findObjectsOfType<Light>(false))
        if (l->type == LightType::Directional && l->enabled() && l->gameObject().activeInHierarchy()) return l;
    return nullptr;
}

Color kali(const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

// A vector that points almost straight up or down has no heading left once flattened, so forward
// stands in for it.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v.sqrMagnitude() < 0.0001f ? Vector3::forward() : v.normalized();
}

}  // namespace

Light* ModeFoto::matahari() const { return matahari_.get(); }

// Takes the baseline that every mood starts from, so it must run while the scene still has its own
// lighting. Called after a mood was applied, it would store that mood as the original.
void ModeFoto::SimpenCahaya() {
    matahari_ = cariMatahari();
    if (Light* m = matahari_.get()) {
        mInten_ = m->intensity;
        mWarna_ = m->color;
        mRot_ = m->transform().rotation();
    }
    const RenderSettings& e = RenderSystem::environment();
    ambMode_ = e.ambientMode;
    ambFlat_ = e.ambientLight;
    ambSky_ = e.ambientSkyColor;
    ambEq_ = e.ambientEquatorColor;
    ambGround_ = e.ambientGroundColor;
    ambInten_ = e.ambientIntensity;
    skyAsli_ = e.skybox;
    skyWarnaAsli_ = e.skyColor;
    kabutWarnaCahaya_ = e.fogColor;
    cahayaDisimpen_ = true;
}

// Keeps cahayaDisimpen_ set, so the same baseline can be restored any number of times. The sun may
// have been destroyed since the save, hence the check; the environment is restored regardless.
void ModeFoto::BalikinCahaya() {
    if (!cahayaDisimpen_) return;
    if (Light* m = matahari_.get()) {
        m->intensity = mInten_;
        m->color = mWarna_;
        m->transform().setRotation(mRot_);
    }
    RenderSettings& e = RenderSystem::environment();
    e.ambientMode = ambMode_;
    e.ambientLight = ambFlat_;
    e.ambientSkyColor = ambSky_;
    e.ambientEquatorColor = ambEq_;
    e.ambientGroundColor = ambGround_;
    e.ambientIntensity = ambInten_;
    e.skybox = skyAsli_;
    e.skyColor = skyWarnaAsli_;
    e.fogColor = kabutWarnaCahaya_;
}

// Yields 0 for day, 1 for dusk and 2 for night. A suasana of 1 to 3 picks one directly, while 0
// follows the world's clock, or day when there is no manager.
int ModeFoto::WaktuSuasana() const {
    if (suasana != 0) return suasana - 1;
    const DayNightManager* d = DayNightManager::Instance.get();
    if (!d) return 0;
    return d->isMalam() ? 2 : d->isSore() ? 1 : 0;
}

void ModeFoto::TerapinSuasana() {
    // Must come first: the sky tint and the studio dimming below multiply what they find, so
    // without a restore each call would darken the scene further.
    BalikinCahaya();
    const int w = WaktuSuasana();
    Light* m = matahari_.get();
    // With suasana 0 the scene keeps its saved light, but the lamps, fog and studio below still
    // follow the time of day. Without a sun the ambient light and sky are left alone as well.
    if (suasana != 0 && m) {
        const DayNightManager* d = DayNightManager::Instance.get();
        float inten;
        Color warna, amb;
        std::shared_ptr<Material> langit;
        if (w == 0) {
            inten = d ? d->intensitySiang : 1.0f;
            warna = d ? d->lightColorSiang : Color{1, 0.96f, 0.84f, 1};
            amb = d ? d->ambientColorSiang : Color{0.7f, 0.75f, 0.8f, 1};
            langit = d ? d->skyboxSiang : nullptr;
        } else if (w == 1) {
            inten = d ? d->intensitySore : 0.62f;
            warna = d ? d->lightColorSore : Color{1, 0.58f, 0.3f, 1};
            amb = d ? d->ambientColorSore : Color{0.42f, 0.32f, 0.26f, 1};
            // A missing dusk sky falls back to the day sky, so only the night can end up in the
            // darkening branch below.
            langit = d ? (d->skyboxSore ? d->skyboxSore : d->skyboxSiang) : nullptr;
        } else {
            inten = d ? d->intensityMalam : 0.08f;
            warna = d ? d->lightColorMalam : Color{0.4f, 0.45f, 0.6f, 1};
            amb = d ? d->ambientColorMalam : Color{0.05f, 0.05f, 0.15f, 1};
            langit = d ? d->skyboxMalam : nullptr;
        }
        m->intensity = inten;
        m->color = warna;
        // A sun shining level or upward, as after a real night, would light nothing from above, so
        // it gets the day rotation. One tilted 50 degrees down has y = -0.77 and keeps its angle.
        if (m->transform().forward().y > -0.1f)
            m->transform().setRotation(Quaternion::euler(d ? d->rotasiSiang : Vector3{50, -30, 0}));
        RenderSettings& e = RenderSystem::environment();
        e.ambientMode = AmbientMode::Flat;
        e.ambientLight = amb;
        // The scene's own fog follows its time of day: a night mood over a day scene must not
        // leave the distance in daylight haze.
        if (w == 2) e.fogColor = Color{0.07f, 0.08f, 0.14f, 1};
        if (langit && langit != e.skybox) {
            e.skybox = langit;
        } else if (!langit && w == 2) {
            // No night sky of its own: the scene's sky is darkened, so the night does
            // not sit under a noon sky (dusk keeps the day sky).
            const Color tint{0.07f, 0.08f, 0.15f, 1};
            if (e.skybox) {
                // Tints a copy, because the scene's material is shared and BalikinCahaya puts that
                // same one back.
                auto langitGelap = std::make_shared<Material>(*e.skybox);
                langitGelap->setColor("_Tint", tint);
                e.skybox = langitGelap;
            }
            // The plain sky colour is darkened by the same tint, which also covers a scene without
            // a skybox: a red of 0.5 becomes 0.035.
            e.skyColor = Color{e.skyColor.r * tint.r, e.skyColor.g * tint.g, e.skyColor.b * tint.b, e.skyColor.a};
        }
    }
    if (w == 2) {
        QalLampuJalan::Paksa(2);
        // Old lamps go before new ones are made, so picking night twice doesn't double them. They
        // are built only while buka_ is false.
        HapusLampuMalam();
        if (!buka_) BikinLampuMalam(PusatSepeda());
    } else {
        QalLampuJalan::Paksa(w == 1 ? 1 : 0);
        HapusLampuMalam();
    }
    // Fog follows the mood because its colour replaces the one set above. The studio comes last
    // because it scales the sun and ambient light just written.
    TerapinKabut();
    TerapinCahayaStudio(w);
}

void ModeFoto::PilihSuasana(int s) {
    // Ignored while render_ is set, so the light doesn't change partway through. GantiStudio and
    // GantiEfek hold to the same rule.
    if (render_) return;
    suasana = std::clamp(s, 0, 3);
    TerapinSuasana();
    WarnainSuasana();
    Log::info("[Foto] suasana " + std::to_string(suasana));
}

void ModeFoto::TerapinKabut() {
    if (!gayaKabut) {
        BalikinKabut();
        return;
    }
    RenderSettings& e = RenderSystem::environment();
    // Saves only when the effect goes from off to on. This runs again with every mood change, and
    // a second save would store the effect's own fog as the scene's.
    if (!kabutDisimpen_) {
        kabutAsli_ = e.fog;
        kabutModeAsli_ = e.fogMode;
        kabutDensAsli_ = e.fogDensity;
        kabutWarnaAsli_ = e.fogColor;
        kabutDisimpen_ = true;
    }
    const int w = WaktuSuasana();
    e.fog = true;
    e.fogMode = FogMode::ExponentialSquared;
    e.fogDensity = 0.03f;
    e.fogColor = w == 2 ? Color{0.1f, 0.12f, 0.18f, 1} : w == 1 ? Color{0.78f, 0.62f, 0.5f, 1} : Color{0.72f, 0.76f, 0.8f, 1};
}

void ModeFoto::BalikinKabut() {
    if (!kabutDisimpen_) return;
    RenderSettings& e = RenderSystem::environment();
    e.fog = kabutAsli_;
    e.fogMode = kabutModeAsli_;
    e.fogDensity = kabutDensAsli_;
    e.fogColor = kabutWarnaAsli_;
    // Clearing the flag makes the next switch-on save the fog afresh.
    kabutDisimpen_ = false;
}

// Places a warm lamp 3 m above the subject, shifted 0.8 m toward the camera, and a weak cool one
// just above the camera. h is the level direction from camera to subject, with a fallback for a
// camera right overhead.
void ModeFoto::BikinLampuMalam(const Vector3& s) {
    const Vector3 c = transform().position();
    Vector3 h = s - c;
    h.y = 0;
    h = h.sqrMagnitude() < 0.0001f ? Vector3::forward() : h.normalized();
    auto lampu = [&](const char* nama, const Vector3& pos, const Color& warna, float k, float tambah) {
        const float d = Vector3::distance(pos, s);
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(pos);
        // Keeps the world position but hangs the lamp on this object, so it moves along with it
        // from then on.
        go->transform().setParent(&transform(), true);
        Light* l = go->addComponent<Light>();
        l->type = LightType::Point;
        l->color = warna;
        // Our point lights fade by range alone, without the inverse square: k is the
        // brightness meant at the bike (k * d * d would flood a scene lit this way).
        l->intensity = k;
        // The range always reaches past the subject: the upper lamp is about 3.1 m away, so its
        // range is 9.1 m.
        l->range = d + tambah;
        l->shadows = LightShadows::None;
        lampuMalam_.push_back(l);
    };
    lampu("LampuMalamAtas", s + Vector3::up() * 3 - h * 0.8f, Color{1, 0.85f, 0.65f, 1}, 1.1f, 6);
    lampu("LampuMalamIsi", c + Vector3::up() * 0.4f, Color{0.7f, 0.8f, 1, 1}, 0.3f, 4);
}

void ModeFoto::HapusLampuMalam() {
    for (auto& r : lampuMalam_)
        if (Light* l = r.get()) destroy(&l->gameObject());
    lampuMalam_.clear();
}

// Expects freshly restored light, since it multiplies the sun and ambient values in place. The old
// lamps are removed before the flag is checked, so a call with the studio off also clears them.
void ModeFoto::TerapinCahayaStudio(int waktu) {
    HapusLampuStudio();
    if (!fotoStudio) return;
    if (Light* m = matahari_.get()) m->intensity *= fotoStudioRedup;
    // The ambient light takes only three quarters of the dimming: with fotoStudioRedup at 0.4 the
    // sun drops to 0.4 and the ambient to 0.55, so the surroundings don't go black.
    const float k = (fotoStudioRedup - 1) * 0.75f + 1;
    RenderSettings& e = RenderSystem::environment();
    // Each ambient mode takes its brightness from different fields, so only those in use are
    // scaled.
    if (e.ambientMode == AmbientMode::Trilight) {
        e.ambientSkyColor = kali(e.ambientSkyColor, k);
        e.ambientEquatorColor = kali(e.ambientEquatorColor, k);
        e.ambientGroundColor = kali(e.ambientGroundColor, k);
    } else if (e.ambientMode == AmbientMode::Flat) {
        e.ambientLight = kali(e.ambientLight, k);
    } else {
        e.ambientIntensity *= k;
    }
    const Vector3 T = PusatSepeda();
    const Vector3 f = datar(T - transform().position());
    // f turned a quarter circle on the ground: (0, 0, 1) gives (1, 0, 0). The lamps are laid out
    // from f and r, so they suit the camera's side of the bike from any angle.
    const Vector3 r{f.z, 0, -f.x};
    const float b = fotoStudioTerang * (waktu == 2 ? 0.75f : waktu == 1 ? 0.9f : 1.0f);
    struct Isi {
        const char* nama;
        LightType tipe;
        Vector3 pos;
        Color warna;
        float kuat, tambah, luar, dalam;
        bool bayangan;
    };
    // The main lamp stands toward the camera on the r side, a soft fill on the opposite side, and
    // an edge light behind the bike. Only the main one casts shadows, which keeps them single and
    // saves shadow passes.
    const Isi isi[] = {
        {"StudioUtama", LightType::Spot, T - f * 1.6f + r * 2.2f + Vector3::up() * 2.1f, {1, 0.97f, 0.93f, 1}, 1.7f, 5, 120, 50, true},
        {"StudioIsi", LightType::Point, T - f * 2.4f - r * 2.0f + Vector3::up() * 0.8f, {0.86f, 0.91f, 1, 1}, 0.5f, 4, 0, 0, false},
        {"StudioTepi", LightType::Spot, T + f * 2.2f - r * 0.7f + Vector3::up() * 2.4f, {0.92f, 0.96f, 1, 1}, 2.4f, 4, 90, 40, false},
    };
    for (const Isi& i : isi) {
        const float d = Vector3::distance(i.pos, T);
        GameObject* go = GameObject::create(i.nama);
        go->transform().setPosition(i.pos);
        go->transform().setRotation(Quaternion::lookRotation(T - i.pos, Vector3::up()));
        go->transform().setParent(&transform(), true);
        Light* l = go->addComponent<Light>();
        l->type = i.tipe;
        l->color = i.warna;
        l->intensity = i.kuat * b * d * d;
        l->range = d + i.tambah;
        if (i.tipe == LightType::Spot) {
            l->spotAngle = i.luar;
            l->innerSpotAngle = i.dalam;
        }
        l->shadows = i.bayangan ? LightShadows::Soft : LightShadows::None;
        l->shadowStrength = 0.7f;
        lampuStudio_.push_back(l);
    }
}

void ModeFoto::HapusLampuStudio() {
    for (auto& r : lampuStudio_)
        if (Light* l = r.get()) destroy(&l->gameObject());
    lampuStudio_.clear();
}

void ModeFoto::GantiStudio() {
    if (render_) return;
    // A hook, when set, takes over the whole toggle, and nothing below runs.
    if (GantiStudioKait) {
        GantiStudioKait(*this);
        return;
    }
    if (fotoStudio) {
        StudioMati();
        return;
    }
    // The user's wet and blur choices are noted before both are forced on; StudioMati hands them
    // back.
    studioBasahLama_ = fotoBasah;
    studioBlurLama_ = fotoBlur;
    fotoStudio = fotoBlur = fotoBasah = true;
    TerapinBasah();
    TerapinSuasana();
    WarnainStudio();
    WarnainEfek();
}

void ModeFoto::StudioMati() {
    if (!fotoStudio) return;
    fotoStudio = false;
    HapusLampuStudio();
    fotoBlur = studioBlurLama_;
    // The wet look is reapplied only if the studio had changed it.
    if (fotoBasah != studioBasahLama_) {
        fotoBasah = studioBasahLama_;
        TerapinBasah();
    }
    // Brings the sun and ambient light back up from the baseline. fotoStudio is already false
    // here, so no studio lamps return.
    if (buka_) TerapinSuasana();
    WarnainStudio();
    WarnainEfek();
}

ParticleSystem* ModeFoto::hujan() const {
    GameObject* g = hujanGo_.get();
    return g ? g->getComponent<ParticleSystem>() : nullptr;
}

void ModeFoto::TerapinHujan() {
    if (!gayaHujan) {
        HapusHujan();
        return;
    }
    // Rain that is already falling is kept, so a repeated call doesn't stack a second emitter.
    if (hujanGo_) return;
    std::shared_ptr<Material> halo = RenderResources::material("QalLampu/LampuHalo");
    if (!halo) {
        Log::warning("[Foto] material QalLampu/LampuHalo ga ada, hujan dilewati");
        return;
    }
    // A copy of its own, so the rain's texture and colour don't reach the lamp halos that use the
    // shared material.
    matHujan_ = std::make_shared<Material>(*halo);
    matHujan_->setName("QalHujan");
    matHujan_->setTexture("_BaseMap", QalLampuJalan::TexHalo());
    matHujan_->setColor("_BaseColor", Color{0.85f, 0.9f, 1, 0.5f});
    Vector3 h = transform().forward();
    h.y = 0;
    h = h.sqrMagnitude() < 0.0001f ? Vector3::forward() : h.normalized();
    GameObject* go = GameObject::create("HujanFoto");
    // The emitter sits 8 m ahead and 9 m up and is not attached to the camera. At speed 20 for 1.1
    // s a drop travels 22 m, enough to pass through the picture from top to bottom.
    go->transform().setPosition(transform().position() + h * 8 + Vector3::up() * 9);
    go->transform().setRotation(Quaternion::lookRotation(h, Vector3::up()));
    ParticleSystem* p = go->addComponent<ParticleSystem>();
    // Set up while stopped and started at the end, so the prewarm fills the air using the final
    // settings.
    p->stop(ParticleStopBehavior::StopEmittingAndClear);
    p->main.loop = true;
    p->main.duration = 2;
    p->main.prewarm = true;
    p->main.startLifetime = MinMaxCurve(1.1f);
    p->main.startSpeed = MinMaxCurve(20.0f);
    p->main.startSize = MinMaxCurve(0.015f, 0.03f);
    p->main.startColor = MinMaxGradient(Color::white());
    p->main.maxParticles = 5000;
    p->main.simulationSpace = ParticleSimulationSpace::World;
    // 3500 drops a second living 1.1 s make about 3850 at once, below the limit of 5000.
    p->emission.rateOverTime = MinMaxCurve(3500.0f);
    p->shape.shapeType = ParticleShapeType::Box;
    p->shape.rotation = Vector3{90, 0, 0};
    p->shape.scale = Vector3{24, 24, 0.1f};
    p->renderer.renderMode = ParticleRenderMode::Stretch;
    p->renderer.velocityScale = 0.035f;
    p->renderer.lengthScale = 1;
    p->material = matHujan_;
    p->play();
    hujanGo_ = go;
}

void ModeFoto::HapusHujan() {
    if (GameObject* g = hujanGo_.get()) destroy(g);
    hujanGo_.reset();
    matHujan_.reset();
}

// Indexes 0 to 2 are blur, wet and rain; any other number means fog. GantiEfek uses the same
// mapping, so the two must change together.
bool ModeFoto::EfekNyala(int i) const {
    return i == 0 ? fotoBlur : i == 1 ? fotoBasah : i == 2 ? gayaHujan : gayaKabut;
}

void ModeFoto::GantiEfek(int i) {
    if (render_) return;
    if (i == 2) {
        gayaHujan = !gayaHujan;
        TerapinHujan();
    } else if (i == 1) {
        fotoBasah = !fotoBasah;
        TerapinBasah();
    } else if (i == 0) {
        fotoBlur = !fotoBlur;
    } else {
        gayaKabut = !gayaKabut;
        TerapinKabut();
    }
    WarnainEfek();
    Log::info("[Foto] efek " + std::to_string(i) + (EfekNyala(i) ? " nyala" : " mati"));
}

// A paksa of 0 or more forces the tier, with anything above 1 giving 2. Otherwise the weaker of
// quality level and memory decides: level 5 with 3000 MB gives 0, level 3 with 8000 MB gives 1,
// level 4 with 6000 MB gives 2.
int ModeFoto::TingkatDari(int paksa, int level, int mb) {
    if (paksa >= 0) return paksa <= 1 ? paksa : 2;
    if (level < 2 || mb < 3500) return 0;
    if (mb < 6000 || level < 4) return 1;
    return 2;
}

int ModeFoto::TingkatHD() const {
    const int level = LevelKualitas ? LevelKualitas() : 3;
    // The limit is applied before the cast, so a huge 64-bit memory figure can't overflow the int.
    const int mb = MemoriMB ? MemoriMB() : static_cast<int>(std::min<std::uint64_t>(Device::systemMemoryMB(), 1u << 30));
    return TingkatDari(hdPaksaTingkat, level, mb);
}

// Sets a quality value and returns the one it replaced, so BalikinSetelan can undo it with the
// same call. An unknown name changes nothing and returns empty, which BalikinSetelan then skips.
// Switches travel as 1 or 0, and a shadow size of 8192 is stored as 4096.
std::optional<float> ModeFoto::TukarSetelan(const std::string& field, float nilai) {
    QualitySettings& q = RenderSystem::quality();
    if (field == "m_MainLightShadowmapResolution") {
        const float lama = static_cast<float>(q.shadowResolution);
        q.shadowResolution = std::clamp(static_cast<int>(nilai), 256, 4096);
        return lama;
    }
    if (field == "m_SoftShadowsSupported") {
        const float lama = q.softShadows ? 1.0f : 0.0f;
        q.softShadows = nilai > 0.5f;
        return lama;
    }
    return std::nullopt;
}

void ModeFoto::BalikinSetelan(const std::string& field, std::optional<float> lama) {
    if (lama) TukarSetelan(field, *lama);
}

Vector3 ModeFoto::PusatSepeda() const {
    const CinematicCam* c = cam_.get();
    if (c && c->targetMotor) return ZupJepretHD::PusatMotor(c->targetMotor.get());
    // Without a target bike, a point 4 m ahead of the camera stands in, so the lamps still have
    // something to aim at.
    return transform().position() + transform().forward() * 4;
}

}  // namespace zup::game
