/*
 * Swaps the scene around a motorcycle for one of several show rooms and puts the original scene
 * back afterwards. Siapkan hands over the motorcycle, rider, rig and camera, and has to come
 * before Pasang, which without a motorcycle can only go back to the garage. Pasang runs over
 * several frames: it saves and hides the garage, places the set, loads a sky or photo if the room
 * needs one, lights the room through TerapkanPreset and ends with a reflection capture. Lepas
 * undoes all this from the lists and flags filled on the way, so a change to shared render state
 * needs its own record there. Tick keeps the sky and the photo screen up to date between changes.
 */
#include "game/photo/ZupStudioRuangan.h"

#include <algorithm>
#include <cmath>

#include "game/ride/BayanganAntiMiring.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Alpha is blended like the other channels and t is not clamped. From 0.72 towards 1.00 with t =
// 0.35 gives 0.72 + 0.28 * 0.35 = 0.818.
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales alpha along with the colour: an opaque colour times 0.88 comes out with alpha 0.88.
Color kali(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

// True for akar itself as well as its descendants. A null on either side gives false, so an unset
// motorcycle or rider matches nothing.
bool diBawah(const Transform* t, const Transform* akar) { return t && akar && (t == akar || t->isChildOf(*akar)); }

}  // namespace

// The ids are compared as text in Pasang, TerapkanPreset, Tick and BatasKamera. A new entry also
// needs its own branch in TerapkanPreset, which lights an id it does not know as "putih".
const std::array<ZupStudioRuangan::Ruang, 7> ZupStudioRuangan::Daftar = {{
    {"garasi", "GARASI", {0.42f, 0.37f, 0.31f, 1}},
    {"putih", "STUDIO PUTIH", {0.94f, 0.94f, 0.93f, 1}},
    {"hitam", "STUDIO HITAM", {0.09f, 0.10f, 0.12f, 1}},
    {"warna", "STUDIO WARNA", {1.00f, 0.54f, 0.12f, 1}},
    {"neon", "PANGGUNG NEON", {0.20f, 0.10f, 0.32f, 1}},
    {"langit", "DI LANGIT", {0.30f, 0.58f, 0.92f, 1}},
    {"foto", "FOTO KAMU", {0.62f, 0.36f, 0.78f, 1}},
}};

// The first entry is the same orange as the "warna" entry in Daftar; keep the two equal when
// changing either.
const std::array<Color, 9> ZupStudioRuangan::PaletWarna = {{
    {1.00f, 0.54f, 0.12f, 1},
    {0.86f, 0.17f, 0.19f, 1},
    {0.17f, 0.42f, 0.90f, 1},
    {0.10f, 0.66f, 0.60f, 1},
    {1.00f, 0.80f, 0.16f, 1},
    {0.30f, 0.68f, 0.26f, 1},
    {0.52f, 0.31f, 0.86f, 1},
    {0.95f, 0.46f, 0.66f, 1},
    {0.55f, 0.57f, 0.61f, 1},
}};

// One set of hooks shared by all instances, created on first use. Hooks may be left empty;
// AturBayanganPalsu checks for that before calling them.
ZupStudioRuangan::Kait& ZupStudioRuangan::kait() {
    static Kait k;
    return k;
}

// Exact, case-sensitive match; -1 for an unknown id, which Pasang turns into "putih".
int ZupStudioRuangan::CariIndeks(const std::string& id) {
    for (size_t i = 0; i < Daftar.size(); ++i)
        if (Daftar[i].id == id) return int(i);
    return -1;
}

// Keeps the whole environment for BalikinAwal, apart from the garage copy that Lepas uses. A
// second call overwrites the first, so call it before any room has changed the settings.
void ZupStudioRuangan::SimpanAwal() {
    _awal = RenderSystem::environment();
    _awalDisimpan = true;
}

void ZupStudioRuangan::Siapkan(Transform* motor, Transform* charAkar, Transform* rig, Camera* kam) {
    _motor = motor;
    _char = charAkar;
    _rig = rig;
    // A different camera needs its own background saved. For the same camera the first saved
    // values stay, so a call made while a room is showing does not record the room's background as
    // the original.
    if (kam != _kam.get()) {
        _kam = kam;
        _kamDisimpan = false;
    }
    if (Camera* k = _kam.get(); k && !_kamDisimpan) {
        _clearAsli = k->clearFlags;
        _latarAsli = k->backgroundColor;
        _kamDisimpan = true;
    }
    _lantaiY = CariLantai();
}

// Finds the floor height with a ray that starts 1.5 above the motorcycle's position and runs 6
// down, so it reaches 4.5 below it. With no hit left the motorcycle's own height is used, and
// without a motorcycle the result is NaN.
float ZupStudioRuangan::CariLantai() {
    Transform* m = _motor.get();
    if (!m) return std::nanf("");
    const Ray ray{m->position() + Vector3::up() * 1.5f, Vector3::down()};
    const int n = Physics::raycastAll(ray, std::span<RaycastHit>(_hit), 6, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    const RaycastHit* terdekat = nullptr;
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = _hit[size_t(i)];
        // A collider with no component behind it leaves t null. diBawah is then false for it, so
        // such a hit still counts as floor.
        auto* c = h.collider ? static_cast<Component*>(h.collider->userData()) : nullptr;
        const Transform* t = c ? &c->transform() : nullptr;
        if (diBawah(t, m) || diBawah(t, _char.get())) continue;
        // The nearest hit is searched for by distance, so the order in which the hits arrive does
        // not matter.
        if (!terdekat || h.distance < terdekat->distance) terdekat = &h;
    }
    return terdekat ? terdekat->point.y : m->position().y;
}

// NaN means there is no floor height to give: in the sky room, where the set's floor is not drawn,
// or when no motorcycle was set at the last measurement.
float ZupStudioRuangan::BatasKamera() const { return _ruangSekarang == "langit" ? std::nanf("") : _lantaiY; }

// Taken on leaving the garage and given up again in Lepas, so it holds the garage's settings
// however many rooms are visited in between.
void ZupStudioRuangan::SimpanSettingGarasi() {
    _settingGarasi = RenderSystem::environment();
    _settingDisimpan = true;
}

// ---- the room change -------------------------------------------------------

Routine ZupStudioRuangan::Pasang(std::string id, Color warnaBebas, int langit) {
    // A request made during a running change is dropped, not queued. The flag has to span the
    // whole routine because it gives up control at each co_await, and Tick stays idle for as long
    // as it is set.
    if (_sibuk) co_return;
    _sibuk = true;
    if (CariIndeks(id) < 0) id = "putih";
    _lantaiY = CariLantai();
    Transform* motor = _motor.get();
    if (id == "garasi" || !motor) {
        Lepas();
        _ruangSekarang = "garasi";
        _sibuk = false;
        co_return;
    }
    // Both steps run only when coming from the garage. From room to room the environment already
    // holds the last room's values, and hiding again would clear the lists Lepas needs. The
    // settings are saved first because SembunyikanGarasi turns the fog off.
    if (!_settingDisimpan) SimpanSettingGarasi();
    if (!_garasiDisembunyikan) SembunyikanGarasi();
    BangunSet();
    const float y = std::isnan(_lantaiY) ? motor->position().y : _lantaiY;
    _set->transform().setPosition({motor->position().x, y + 0.002f, motor->position().z});
    _set->setActive(true);

    bool ruangLangit = id == "langit";
    const int idxLangit = std::clamp(langit, 0, int(PaletLangit.size()) - 1);
    // The loaded sky is kept only when the same sky is chosen again; any other choice releases it
    // before the new room is built.
    if (!(ruangLangit && _langitDipakai == idxLangit)) LepasLangit();
    if (ruangLangit && !_matLangit && _sumberIdx != idxLangit) {
        co_await MuatLangit(idxLangit);
        // _sumberIdx tells whether the load worked: if it still differs from the wanted index, the
        // room falls back to "putih". ruangLangit must be cleared along with id, or the camera and
        // the fake shadow would still be set for a sky.
        if (_sumberIdx != idxLangit) {
            _pesan = _unduhDibatalkan ? "Unduhan dibatalkan" : "Langit gagal diunduh, cek internet";
            id = "putih";
            ruangLangit = false;
        }
    }
    // Tested after the sky step because id may have become "putih" there. A photo already loaded
    // is kept when the photo room is chosen again.
    if (id != "foto") {
        LepasFoto();
    } else if (!_texFoto) {
        co_await nextFrame();
        if (!MuatFoto()) {
            // A photo that cannot be opened is removed, so the next attempt does not meet the same
            // file. With the error_code overload a failed removal does not throw.
            std::error_code ec;
            std::filesystem::remove(PathFotoLatar(), ec);
            _pesan = "Foto gagal dibuka";
            id = "putih";
        }
    }
    const Color latar = TerapkanPreset(id, warnaBebas, idxLangit);
    // Read only after TerapkanPreset, which calls PasangLangit for the sky room. If there is no
    // sky material even then, the camera clears to the plain colour the preset returned.
    const bool pakaiSky = ruangLangit && _matLangit;
    if (Camera* k = _kam.get()) {
        k->clearFlags = pakaiSky ? ClearFlags::Skybox : ClearFlags::SolidColor;
        k->backgroundColor = latar;
    }
    AturBayanganPalsu(ruangLangit);
    _ruangSekarang = id;
    co_await RenderProbe(latar, pakaiSky);
    _sibuk = false;
}

// ---- hiding the garage -----------------------------------------------------

bool ZupStudioRuangan::Dikecualikan(Transform* t) const {
    // Decides what SembunyikanGarasi leaves alone; null counts as excluded.
    if (!t) return true;
    if (diBawah(t, _motor.get()) || diBawah(t, _char.get()) || diBawah(t, _rig.get())) return true;
    // A shadow object may lie outside the motorcycle's hierarchy and point to it through Motor().
    // The walk up the parents finds that component from any child, so the motorcycle's shadow is
    // not hidden with the garage.
    if (Transform* m = _motor.get())
        for (Transform* p = t; p; p = p->parent())
            if (auto* b = p->gameObject().getComponent<BayanganAntiMiring>(); b && diBawah(b->Motor(), m)) return true;
    return diBawah(t, &transform());
}

void ZupStudioRuangan::SembunyikanGarasi() {
    _rendererMati.clear();
    _lampuMati.clear();
    _lampuLobby = nullptr;
    auto sembunyikan = [this](Component* c, MeshRendererData* d) {
        // Renderers that are disabled or already forced off are not recorded, otherwise Lepas
        // would make visible something that was hidden before.
        if (!d->enabled || d->forceRenderingOff || Dikecualikan(&c->transform())) return;
        d->forceRenderingOff = true;
        // The component is kept next to the data pointer because the data is part of it: whoever
        // restores must check the component first, or a renderer destroyed meanwhile would be
        // written to.
        _rendererMati.push_back({c, d});
    };
    for (MeshRenderer* r : findObjectsOfType<MeshRenderer>()) sembunyikan(r, r);
    for (SkinnedMeshRenderer* r : findObjectsOfType<SkinnedMeshRenderer>()) sembunyikan(r, r);
    for (Light* l : findObjectsOfType<Light>()) {
        if (!l->enabled() || Dikecualikan(&l->transform())) continue;
        l->setEnabled(false);
        _lampuMati.push_back(l);
        // The lobby light goes into the list like the others, so Lepas turns it back on, and is
        // also remembered because the neon room uses it. If it was off at this moment, it is not
        // found.
        if (l->gameObject().name() == NamaLampuLobby) _lampuLobby = l;
    }
    // The engine has no terrains: the count stays 0.
    RenderSystem::environment().fog = false;
    _garasiDisembunyikan = true;
    Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] garasi disembunyikan: {0} renderer, {1} lampu, {2} terrain",
                                 int(_rendererMati.size()), int(_lampuMati.size()), 0));
}

// ---- presets ---------------------------------------------------------------

void ZupStudioRuangan::Kunci(Vector3 d, const Color& c, float kuat, float bayangan) {
    // d points from the subject towards the light, so the light shines along -d. A direction of
    // nearly zero length keeps the previous rotation but still sets colour, strength and shadows.
    Light* l = _kunci.get();
    if (!l) return;
    d = d.magnitude() < 0.00001f ? Vector3{} : d.normalized();
    if (d.sqrMagnitude() > 0) l->transform().setRotation(Quaternion::lookRotation(d * -1.0f));
    l->color = c;
    l->intensity = kuat;
    l->shadows = LightShadows::Soft;
    l->shadowStrength = bayangan;
    l->setEnabled(true);
}

void ZupStudioRuangan::Spot(Light* l, const Vector3& pos, const Vector3& bidik, const Color& c, float k, float sudut) {
    if (!l) return;
    l->transform().setPosition(pos);
    const Vector3 arah = bidik - pos;
    if (arah.sqrMagnitude() > 0) l->transform().setRotation(Quaternion::lookRotation(arah.normalized()));
    const float D = arah.magnitude();
    l->color = c;
    // Growing with the square of the distance cancels inverse-square falloff, so k sets the
    // brightness at the target wherever the lamp stands. A black studio rim light sits 2.6, 2.2
    // and 2.4 away along the three axes: D * D = 17.36, and with k = 3.2 the intensity is about
    // 13.9.
    l->intensity = D * D * k * 0.25f;
    l->range = D + 5;
    l->spotAngle = sudut;
    l->innerSpotAngle = sudut * 0.4f;
    l->setEnabled(true);
}

void ZupStudioRuangan::Titik(Light* l, const Vector3& pos, const Color& c, float k, float jangkau) {
    if (!l) return;
    l->transform().setPosition(pos);
    // The distance is measured to a point 0.6 above the motorcycle, the same height the presets
    // aim at, and is at least 1 so that a close lamp does not fade to nothing. Without a
    // motorcycle 2 is assumed. The black studio's fill light has D * D = 7.84 + 0.36 = 8.2, so k =
    // 0.25 gives 2.05.
    float D = 2;
    if (Transform* m = _motor.get()) D = std::max(1.0f, (pos - (m->position() + Vector3::up() * 0.6f)).magnitude());
    l->color = c;
    l->intensity = D * D * k;
    l->range = jangkau;
    l->setEnabled(true);
}

void ZupStudioRuangan::Latar(const Color& dinding, float halusDinding, const Color& lantai, float halusLantai) {
    if (_matDinding) {
        _matDinding->setColor("_BaseColor", dinding);
        _matDinding->setFloat("_Smoothness", halusDinding);
    }
    if (_matLantai) {
        _matLantai->setColor("_BaseColor", lantai);
        _matLantai->setFloat("_Smoothness", halusLantai);
    }
}

// Sets the wall, floor, ambient and lamps for one room and returns the colour for the camera and
// probe background. Positions are built from f, r and U around T, so the lighting turns with the
// motorcycle. C matters only to "warna" and idxLangit only to "langit".
Color ZupStudioRuangan::TerapkanPreset(const std::string& idMinta, const Color& C, int idxLangit) {
    const std::string id = (idMinta == "hitam" || idMinta == "warna" || idMinta == "neon" || idMinta == "langit" ||
                            idMinta == "foto")
                               ? idMinta
                               : "putih";
    Transform* m = _motor.get();
    Vector3 f = m ? m->forward() : Vector3::forward();
    // Flattened so that a pitched motorcycle does not tilt the lamp layout. If it points almost
    // straight up or down, too little is left to normalise and the world's forward is used.
    f.y = 0;
    f = f.sqrMagnitude() <= 0.0001f ? Vector3::forward() : f.normalized();
    const Vector3 U = Vector3::up();
    const Vector3 r = Vector3::cross(U, f);
    const Vector3 T = (m ? m->position() : Vector3{}) + U * 0.6f;
    const Color P = _warnaFoto;

    // All lamps and extra pieces go off first, and each branch turns on just what it uses;
    // otherwise the last room's lamps would shine on in the next one.
    for (Light* l : {_kunci.get(), _isi.get(), _tepi.get(), _tepiB.get(), _lampuNeonA.get(), _lampuNeonB.get()})
        if (l) l->setEnabled(false);
    if (Light* l = _lampuLobby.get()) l->setEnabled(id == "neon");
    for (MeshRenderer* p : {_rPanel.get(), _rNeonA.get(), _rNeonB.get(), _rCincin.get()})
        if (p) p->enabled = false;
    // The photo room's picture stands far behind the wall, so both go there too.
    for (MeshRenderer* p : {_rLantai.get(), _rDinding.get()})
        if (p) p->enabled = id != "langit" && id != "foto";
    RenderSettings& env = RenderSystem::environment();
    auto ambient = [&env](const Color& langit, const Color& tengah, const Color& tanah) {
        env.ambientMode = AmbientMode::Trilight;
        env.ambientSkyColor = langit;
        env.ambientLight = langit;
        env.ambientEquatorColor = tengah;
        env.ambientGroundColor = tanah;
        env.ambientIntensity = 1;
    };
    const Color putih{1, 1, 1, 1};

    if (id == "hitam") {
        Latar({0.045f, 0.048f, 0.056f, 1}, 0.12f, {0.03f, 0.032f, 0.038f, 1}, 0.9f);
        ambient({0.11f, 0.12f, 0.14f, 1}, {0.06f, 0.065f, 0.075f, 1}, {0.02f, 0.02f, 0.025f, 1});
        Kunci(f * 0.6f - r * 0.4f + U * 1.6f, {0.95f, 0.97f, 1, 1}, 0.75f, 0.6f);
        Spot(_tepi.get(), T - f * 2.6f + r * 2.2f + U * 2.4f, T, {0.8f, 0.9f, 1, 1}, 3.2f, 55);
        Spot(_tepiB.get(), T - f * 2.6f - r * 2.2f + U * 2.4f, T, {0.8f, 0.9f, 1, 1}, 3.2f, 55);
        Titik(_isi.get(), T + f * 2.8f + U * 0.6f, {0.9f, 0.92f, 1, 1}, 0.25f, 9);
        PanelSoftbox(f, r, 1.6f);
        return {0.025f, 0.027f, 0.033f, 1};
    }
    if (id == "warna") {
        Latar(C, 0.06f, kali(C, 0.88f), 0.22f);
        const Color S = mix({0.72f, 0.72f, 0.74f, 1}, C, 0.35f);
        ambient(S, kali(S, 0.85f), mix({0.4f, 0.4f, 0.42f, 1}, C, 0.45f));
        Kunci(f * 0.8f - r * 0.6f + U * 1.3f, {1, 0.97f, 0.93f, 1}, 1.05f, 0.45f);
        Spot(_tepi.get(), T + r * 0.6f - f * 2.5f + U * 2.5f, T, putih, 2.6f, 60);
        Titik(_isi.get(), T + r * 2.6f - f * 0.6f + U * 1.4f, mix(putih, C, 0.25f), 0.35f, 10);
        // Written out rather than through kali, which would lower alpha to 0.82 as well.
        return {C.r * 0.82f, C.g * 0.82f, C.b * 0.82f, 1};
    }
    if (id == "neon") {
        Latar({0.06f, 0.035f, 0.09f, 1}, 0.15f, {0.03f, 0.018f, 0.05f, 1}, 0.88f);
        ambient({0.16f, 0.09f, 0.24f, 1}, {0.09f, 0.05f, 0.14f, 1}, {0.03f, 0.02f, 0.05f, 1});
        // Each tube colour is that of its point light below times 2.6: 2.6 * (1, 0.16, 0.78) =
        // (2.6, 0.416, 2.028). Change tube and light together, or the glow no longer matches the
        // tube.
        if (_matNeonA) _matNeonA->setColor("_BaseColor", {2.6f, 0.416f, 2.028f, 2.6f});
        if (_matNeonB) _matNeonB->setColor("_BaseColor", {0.26f, 2.21f, 2.6f, 2.6f});
        for (MeshRenderer* p : {_rNeonA.get(), _rNeonB.get(), _rCincin.get()})
            if (p) p->enabled = true;
        Kunci(f * 0.5f + U * 1.8f, {0.75f, 0.7f, 1, 1}, 0.35f, 0.5f);
        Spot(_tepi.get(), T - f * 2.6f + U * 2.6f, T, {0.85f, 0.75f, 1, 1}, 2.4f, 55);
        Titik(_lampuNeonA.get(), T - r * 2.4f + f * 0.4f + U * 0.8f, {1, 0.16f, 0.78f, 1}, 1.1f, 7);
        Titik(_lampuNeonB.get(), T + r * 2.4f - f * 0.4f + U * 0.8f, {0.1f, 0.85f, 1, 1}, 1.1f, 7);
        return {0.035f, 0.018f, 0.06f, 1};
    }
    if (id == "langit") {
        const Langit& L = PaletLangit[size_t(std::clamp(idxLangit, 0, int(PaletLangit.size()) - 1))];
        ambient(L.ambLangit, L.ambTengah, L.ambTanah);
        PasangLangit(idxLangit, f, r);
        // The key light comes from where the sun stands in the turned sky. Tick repeats this
        // calculation as the sky turns, so both places must use the same formula.
        const Vector3 d = ArahDiSkybox(L.uMatahari, L.tinggiMatahari, _rotLangit);
        const Vector3 B = ArahTepi(d, f);
        Kunci(d, L.cahaya, L.kuatCahaya, 0.6f);
        Spot(_tepi.get(), T + B * 2.6f + U * 2.3f, T, L.tepi, L.kuatTepi, 60);
        Titik(_isi.get(), T - B * 0.4f + Vector3::cross(U, B) * 2.6f + U * 1.2f, L.ambLangit, 0.3f, 10);
        return L.kartu;
    }
    if (id == "foto") {
        PasangLayarFoto();
        // The ambient and lamps lean towards _warnaFoto by different shares, which ties the
        // motorcycle to the picture behind it while the key light, at 15 percent, stays nearly
        // neutral.
        ambient(mix({0.72f, 0.74f, 0.78f, 1}, P, 0.45f), mix({0.6f, 0.6f, 0.62f, 1}, P, 0.55f),
                mix({0.35f, 0.35f, 0.36f, 1}, kali(P, 0.7f), 0.5f));
        Kunci(f * 0.8f - r * 0.6f + U * 1.4f, mix({1, 0.97f, 0.92f, 1}, P, 0.15f), 1.05f, 0.5f);
        Spot(_tepi.get(), T + r * 0.6f - f * 2.5f + U * 2.5f, T, mix(putih, P, 0.35f), 1.8f, 60);
        Titik(_isi.get(), T + r * 2.6f - f * 0.6f + U * 1.4f, mix(putih, P, 0.5f), 0.35f, 10);
        return P;
    }
    // Reached by "putih" and by any id replaced at the top.
    Latar({0.92f, 0.92f, 0.91f, 1}, 0.04f, {0.88f, 0.88f, 0.87f, 1}, 0.28f);
    ambient({0.8f, 0.8f, 0.82f, 1}, {0.68f, 0.68f, 0.69f, 1}, {0.52f, 0.52f, 0.52f, 1});
    Kunci(f * 0.8f - r * 0.6f + U * 1.3f, {1, 0.97f, 0.93f, 1}, 1.05f, 0.4f);
    Spot(_tepi.get(), T + r * 0.6f - f * 2.5f + U * 2.5f, T, putih, 2.2f, 60);
    Titik(_isi.get(), T + r * 2.6f - f * 0.6f + U * 1.4f, {0.9f, 0.94f, 1, 1}, 0.4f, 10);
    return {0.94f, 0.94f, 0.93f, 1};
}

void ZupStudioRuangan::AturBayanganPalsu(bool mati) {
    Kait& k = kait();
    if (!k.blobMatiPaksa || !k.aturBlobMatiPaksa) return;
    if (mati) {
        // The earlier value is read only on the first switch. Going from one sky to another would
        // otherwise save the forced true as the original and leave the shadow off for good.
        if (!_blobDiubah) {
            _blobAsli = k.blobMatiPaksa();
            _blobDiubah = true;
        }
        k.aturBlobMatiPaksa(true);
    } else if (_blobDiubah) {
        k.aturBlobMatiPaksa(_blobAsli);
        _blobDiubah = false;
    }
}

// ---- the reflection capture --------------------------------------------------

void ZupStudioRuangan::SembunyiSementara(Transform* akar) {
    if (!akar || !akar->gameObject().activeInHierarchy()) return;
    auto sembunyi = [this](Component* c, MeshRendererData* d) {
        // What is already off is not listed, so the clean-up after the capture does not show
        // things that something else keeps hidden.
        if (d->forceRenderingOff) return;
        d->forceRenderingOff = true;
        _sembunyiProbe.push_back({c, d});
    };
    for (MeshRenderer* r : akar->gameObject().getComponentsInChildren<MeshRenderer>()) sembunyi(r, r);
    for (SkinnedMeshRenderer* r : akar->gameObject().getComponentsInChildren<SkinnedMeshRenderer>()) sembunyi(r, r);
}

Routine ZupStudioRuangan::RenderProbe(Color latar, bool pakaiSkybox) {
    if (!_probe) co_return;
    // The saved value can only be false here, since the branch is entered only when the setting is
    // off. Lepas puts it back; until then later captures skip this step.
    if (!RenderSystem::quality().realtimeReflectionProbes && !_rtProbeDiubah) {
        _rtProbeAsli = false;
        _rtProbeDiubah = true;
        RenderSystem::quality().realtimeReflectionProbes = true;
    }
    _probe->probe.clearFlags = pakaiSkybox ? ClearFlags::Skybox : ClearFlags::SolidColor;
    _probe->probe.backgroundColor = latar;
    _probe->timeSlicingMode = ReflectionProbeTimeSlicingMode::NoTimeSlicing;
    // The motorcycle, rider and photo screen are hidden for the capture, so the motorcycle does
    // not reflect itself and the reflection holds just the room around it.
    _sembunyiProbe.clear();
    SembunyiSementara(_motor.get());
    SembunyiSementara(_char.get());
    if (GameObject* l = _layarFoto.get()) SembunyiSementara(&l->transform());
    co_await nextFrame();
    if (ReflectionProbeComponent* p = _probe.get()) {
        const int id = p->RenderProbe();
        // Waits at most 20 frames, so a capture that never reports its end cannot keep Pasang busy
        // forever. The probe is looked up again on each pass because it may be destroyed between
        // frames.
        for (int cek = 0; cek < 20; ++cek) {
            if (!_probe || _probe->IsFinishedRendering(id)) break;
            co_await nextFrame();
        }
    }
    co_await nextFrame();
    // Runs even if the probe has gone, or the motorcycle and rider would stay invisible.
    // Components destroyed during the wait are skipped.
    for (auto& r : _sembunyiProbe)
        if (r.komponen) r.data->forceRenderingOff = false;
    _sembunyiProbe.clear();
}

// ---- release ---------------------------------------------------------------

void ZupStudioRuangan::Lepas() {
    // The set is only switched off, not destroyed. Each step below is guarded by its own flag or
    // list, so calling this with the garage already showing changes nothing more.
    if (GameObject* s = _set.get()) s->setActive(false);
    for (auto& r : _rendererMati)
        if (r.komponen) r.data->forceRenderingOff = false;
    _rendererMati.clear();
    for (auto& l : _lampuMati)
        if (Light* lampu = l.get()) lampu->setEnabled(true);
    _lampuMati.clear();
    _lampuLobby = nullptr;
    _garasiDisembunyikan = false;
    if (_settingDisimpan) {
        // Restores ambient and fog only; other environment settings keep their current values.
        RenderSystem::environment().restoreAmbientAndFog(_settingGarasi);
        _settingDisimpan = false;
    }
    LepasLangit();
    LepasFoto();
    AturBayanganPalsu(false);
    if (_rtProbeDiubah) {
        RenderSystem::quality().realtimeReflectionProbes = _rtProbeAsli;
        _rtProbeDiubah = false;
    }
    // _kamDisimpan stays set, so the camera's original background remains known for the next room.
    if (Camera* k = _kam.get(); k && _kamDisimpan) {
        k->clearFlags = _clearAsli;
        k->backgroundColor = _latarAsli;
    }
    _ruangSekarang = "garasi";
}

void ZupStudioRuangan::BalikinAwal() {
    if (!_awalDisimpan) return;
    RenderSettings& env = RenderSystem::environment();
    // The sky colour in force now is carried over the restore. The rest returns to what SimpanAwal
    // kept, once for each save.
    const Color langit = env.skyColor;
    env = _awal;
    env.skyColor = langit;
    _awalDisimpan = false;
}

void ZupStudioRuangan::Tick(float dt, bool jeda) {
    if (_sibuk) return;
    // The photo screen is measured on each call, even while jeda is set; only the turning of the
    // sky pauses.
    if (_ruangSekarang == "foto" && _layarFoto) {
        UkurLayarFoto();
        return;
    }
    if (jeda || _ruangSekarang != "langit" || !_matLangit || _langitDipakai < 0) return;
    _rotLangit += dt * PutarLangit;
    // Keeps the angle small so that float steps stay fine over a long stay: 3605 becomes 5.
    if (_rotLangit > 3600) _rotLangit -= 3600;
    _matLangit->setFloat(IdRotasi, RotasiMaterial(_rotLangit));
    const Langit& L = PaletLangit[size_t(_langitDipakai)];
    const Vector3 d = ArahDiSkybox(L.uMatahari, L.tinggiMatahari, _rotLangit);
    // Only the key light follows the sun; the rim and fill lights stay where the preset put them.
    if (Light* k = _kunci.get(); k && d.sqrMagnitude() > 0) k->transform().setRotation(Quaternion::lookRotation(d * -1.0f));
}

void ZupStudioRuangan::onDestroy() {
    // The download is stopped first, and the garage is restored before the meshes and materials
    // are destroyed, so the set is already switched off when they go.
    HentikanUnduhan();
    Lepas();
    HancurkanMeshDanMaterial();
}

GameObject* ZupStudioRuangan::Set() const { return _set.get(); }
Light* ZupStudioRuangan::LampuKunci() const { return _kunci.get(); }
Light* ZupStudioRuangan::LampuIsi() const { return _isi.get(); }
Light* ZupStudioRuangan::LampuTepi() const { return _tepi.get(); }
Light* ZupStudioRuangan::LampuTepiB() const { return _tepiB.get(); }
Light* ZupStudioRuangan::LampuNeonA() const { return _lampuNeonA.get(); }
Light* ZupStudioRuangan::LampuNeonB() const { return _lampuNeonB.get(); }
ReflectionProbeComponent* ZupStudioRuangan::Probe() const { return _probe.get(); }
GameObject* ZupStudioRuangan::LayarFoto() const { return _layarFoto.get(); }
// Looks up a piece of the set by its object's name. Null for an unknown name or a piece that does
// not exist yet.
MeshRenderer* ZupStudioRuangan::Renderer(const std::string& bagian) const {
    for (const Ref<MeshRenderer>* r : {&_rLantai, &_rDinding, &_rNeonA, &_rNeonB, &_rCincin, &_rPanel})
        if (MeshRenderer* m = r->get(); m && m->gameObject().name() == bagian) return m;
    return nullptr;
}

}  // namespace zup::game
