/*
 * Drives the flag starter as a timed phase machine: outside calls raise the flag and start the
 * swipe, after which update alone moves on to the sidestep and the cheering. Siapkan must run
 * first, with the figure already standing at its place, since it records the start position, finds
 * the bones and attaches the flag. In a frame, update sets the arm weight, the IK pass pulls the
 * right hand to TargetTangan by that weight, and lateUpdate then lays the flag into the hand.
 */
#include "game/race/JokiBendera.h"

#include <algorithm>
#include <cmath>

#include "game/race/PenontonDaftar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// Smoothstep: eases in and out with zero slope at both ends. Input outside 0..1 is clamped, so
// callers may pass elapsed / duration long after the move has ended; 0.25 gives 0.0625 * 2.5 =
// 0.156.
float halus(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3 - 2 * k);
}
float menuju(float v, float tuju, float maks) { return std::clamp(tuju, v - maks, v + maks); }

const Shader* shaderPolos() {
    const Shader* s = Shader::find("Unlit");
    if (!s) s = Shader::find("Unlit/Texture");
    return s;
}

// Culling belongs to the shader here, so the cloth draws through a copy that culls nothing:
// both faces of the flag show.
const Shader* shaderDuaSisi() {
    static const Shader* dua = [] {
        const Shader* s = shaderPolos();
        if (!s) return s;
        // Culling is changed on a renamed copy, so other users of the plain shader keep theirs.
        // The static runs this once for all flags.
        Shader salin = s->renamed(s->name() + " (dua sisi)", s->supported());
        salin.setCull(CullMode::Off);
        return Shader::add(salin);
    }();
    return dua;
}

GameObject* bagian(const char* nama, PrimitiveType bentuk, Transform& induk, const std::shared_ptr<Material>& m) {
    GameObject* go = GameObject::create(nama, &induk);
    go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(bentuk);
    auto* r = go->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    r->shadowCastingMode = ShadowCastingMode::Off;
    return go;
}

}  // namespace

// Seconds spent in the current phase; every timed move below counts from the last Ganti.
float JokiBendera::lama() const { return Time::time() - _faseSejak; }

void JokiBendera::Siapkan(const GameObject* bendera, const Vector3& minggir) {
    _anim = gameObject().getComponent<Animator>();
    if (Animator* a = _anim.get()) {
        a->applyRootMotion = false;
        a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
        // Only a humanoid rig offers these bones. Without them TargetTangan and lateUpdate fall
        // back to fixed offsets from the root.
        if (a->isHuman()) {
            _tangan = a->boneTransform(HumanBone::RightHand);
            _kepala = a->boneTransform(HumanBone::Head);
        }
        Main(PenontonDaftar::JOKI_SANTAI, 0);
    }
    // Height is dropped so that the sidestep stays level.
    _arahMinggir = {minggir.x, 0, minggir.z};
    // Both the sidestep and ResetUlang start from this point, so a later move of the figure by
    // other code is overwritten by them.
    _posAwal = transform().position();
    Transform* b = nullptr;
    if (bendera) {
        if (GameObject* salin = instantiate(*bendera)) b = &salin->transform();
    } else {
        b = BikinBendera();
    }
    if (!b) return;
    b->gameObject().setName("Bendera_Start");
    b->setParent(&transform(), true);
    // The flag is carried through the figure and swung about, so it must not take part in physics.
    for (ColliderComponent* c : b->gameObject().getComponentsInChildren<ColliderComponent>(true)) destroyImmediate(c);
    _bendera = b;
    // A supplied flag without a child of this name is still carried, but its cloth does not sway.
    _kain = b->find("Kain");
}

void JokiBendera::Angkat() {
    // Once past the idle phase the call only renews the wobble, so repeated countdown calls
    // neither restart the phase nor undo the swipe.
    if (_fase == Fase::Santai) Ganti(Fase::Angkat);
    _ayun = 1;
}

void JokiBendera::GO() { Ganti(Fase::Kibas); }

void JokiBendera::Ganti(Fase f) {
    _fase = f;
    // Phase and start time change together; setting _fase alone would let the new phase inherit
    // the old one's age.
    _faseSejak = Time::time();
}

void JokiBendera::ResetUlang() {
    transform().setPosition(_posAwal);
    gameObject().setActive(true);
    Ganti(Fase::Santai);
    // The arm weight drops at once, so no half-raised arm carries over into the new countdown.
    _bobot = _ayun = 0;
    Main(PenontonDaftar::JOKI_SANTAI, 0.2f);
}

void JokiBendera::Main(const std::string& state, float detik) {
    Animator* a = _anim.get();
    // A missing animator, controller or state leaves the current animation running; the phases
    // advance regardless.
    if (!a || !a->runtimeController() || !a->hasState(0, Animator::stringToHash(state))) return;
    if (detik <= 0) a->play(state, 0, Random::shared().value());
    else a->crossFadeInFixedTime(state, detik, 0);
}

Transform* JokiBendera::BikinBendera() {
    // Both materials are static: the first flag makes them and later flags share them, so changing
    // one recolours all primitive flags.
    if (!_matTiang) {
        _matTiang = std::make_shared<Material>();
        if (const Shader* s = shaderPolos()) _matTiang->setShader(s);
        _matTiang->setName("BenderaTiang");
        const Color abu{0.85f, 0.85f, 0.85f, 1};
        if (_matTiang->hasProperty("_BaseColor")) _matTiang->setColor("_BaseColor", abu);
        _matTiang->setColor(abu);
    }
    if (!_matKain) {
        auto tex = std::make_shared<Texture2D>(8, 8, false);
        // Point filtering keeps the edges of the 8x8 squares sharp when the small texture is
        // stretched over the cloth.
        tex->setFilterMode(FilterMode::Point);
        tex->setWrapMode(WrapMode::Clamp);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) tex->setPixel(x, y, (x + y) % 2 == 0 ? Color::white() : Color{0.06f, 0.06f, 0.06f, 1});
        tex->apply(false, true);
        _matKain = std::make_shared<Material>();
        if (const Shader* s = shaderDuaSisi()) _matKain->setShader(s);
        _matKain->setName("BenderaKain");
        if (_matKain->hasProperty("_BaseMap")) _matKain->setTexture("_BaseMap", tex);
        _matKain->setMainTexture(tex);
        if (_matKain->hasProperty("_Cull")) _matKain->setFloat("_Cull", 0);
    }
    GameObject* akar = GameObject::create("Bendera");
    GameObject* tiang = bagian("Tiang", PrimitiveType::Cylinder, akar->transform(), _matTiang);
    tiang->transform().setLocalPosition({0, 0.42f, 0});
    tiang->transform().setLocalScale({0.025f, 0.42f, 0.025f});
    GameObject* kain = GameObject::create("Kain", &akar->transform());
    kain->transform().setLocalPosition({0, 0.66f, 0});
    GameObject* kainMesh = bagian("KainMesh", PrimitiveType::Quad, kain->transform(), _matKain);
    // Half the cloth's 0.5 m width, which puts one edge on the pivot at the pole. Turning "Kain"
    // therefore swings the cloth about the pole instead of about its middle.
    kainMesh->transform().setLocalPosition({0.25f, 0, 0});
    kainMesh->transform().setLocalScale({0.5f, 0.34f, 1});
    return &akar->transform();
}

void JokiBendera::update() {
    const float e = lama();
    float w = 1;
    switch (_fase) {
        case Fase::Santai:
        case Fase::Sorak:
            w = 0;
            break;
        case Fase::Angkat:
            break;
        case Fase::Kibas:
            // The swipe takes 0.22 s, so 0.3 s lets it finish before the jump. w is still 1 in
            // this frame; the arm is let go from the next one.
            if (e > 0.3f) {
                Ganti(Fase::Minggir);
                Main(PenontonDaftar::JOKI_LOMPAT, 0.15f);
            }
            break;
        case Fase::Minggir: {
            w = 0;
            // Set from the start point rather than added up, so frame rate does not change the end
            // point. The step is half done at 0.225 s and complete at 0.45 s; the figure then
            // stays there until the cheer at 1.6 s.
            transform().setPosition(_posAwal + _arahMinggir * halus(e / 0.45f));
            if (e > 1.6f) {
                Ganti(Fase::Sorak);
                Main(PenontonDaftar::JOKI_HEBOH, 0.3f);
            }
            break;
        }
    }
    const float dt = Time::deltaTime();
    // At 3 per second the arm needs a third of a second to rise or fall. The swipe uses 10, so
    // even a GO straight from idle has full weight after 0.1 s.
    _bobot = menuju(_bobot, w, (_fase == Fase::Kibas ? 10.0f : 3.0f) * dt);
    // A wobble of 1 dies out in 0.4 s.
    _ayun = menuju(_ayun, 0, 2.5f * dt);
}

Vector3 JokiBendera::TargetTangan() const {
    const Transform& t = transform();
    const Vector3 kanan = t.right(), maju = t.forward();
    const float waktu = Time::time();
    const Vector3 dasar = _kepala ? _kepala->position() : t.position() + Vector3::up() * 1.5f;
    // Above and slightly right of the head; the wobble adds up to 6 cm to either side.
    const Vector3 angkat = dasar + Vector3::up() * 0.32f + kanan * 0.18f + maju * 0.05f +
                           kanan * (_ayun * std::sin(9 * waktu) * 0.06f);
    if (_fase != Fase::Kibas) return angkat;
    // The swipe blends from the raised point to one low in front: 0.11 s after GO the target is
    // exactly halfway.
    const float k = halus(lama() / 0.22f);
    const Vector3 ayun = t.position() + Vector3::up() * 0.75f + maju * 0.55f + kanan * 0.3f;
    return angkat + (ayun - angkat) * k;
}

void JokiBendera::onAnimatorIK(int) {
    Animator* a = _anim.get();
    if (!a) return;
    // The weight is passed on even at zero, since that is what hands the arm back to the
    // animation.
    a->setIKPositionWeight(AvatarIKGoal::RightHand, _bobot);
    if (_bobot > 0.001f) a->setIKPosition(AvatarIKGoal::RightHand, TargetTangan());
}

void JokiBendera::lateUpdate() {
    Transform* b = _bendera.get();
    if (!b) return;
    const Transform& t = transform();
    const Vector3 tangan = _tangan ? _tangan->position() : t.position() + t.right() * 0.3f + Vector3::up() * 1.0f;
    // In the swipe the pole tips forward from upright to 80 degrees. Otherwise it follows the arm:
    // -60 at weight 0, -30 at 0.5 and upright at 1.
    const float pitch = _fase == Fase::Kibas ? 80 * std::clamp(lama() / 0.22f, 0.0f, 1.0f)
                                             : -60 + 60 * std::clamp(_bobot, 0.0f, 1.0f);
    const Quaternion rot = t.rotation() * Quaternion::angleAxis(pitch, Vector3::right());
    // Shifted down along the pole itself, so the hand grips it 12 cm above its foot at whatever
    // tilt.
    b->setPositionAndRotation(tangan - (rot * Vector3::up()) * 0.12f, rot);
    if (Transform* k = _kain.get()) {
        const float w = Time::time();
        const float sudut = _fase == Fase::Kibas ? 25 * std::sin(18 * w) : 8 * std::sin(5 * w);
        k->setLocalRotation(Quaternion::angleAxis(sudut, Vector3::up()));
    }
}

}  // namespace zup::game
