/*
 * Drives a train along a polyline and works the crossing from the train's position. SaatScene adds
 * one component to a riding scene; update waits a frame, has Siapkan collect the named objects and
 * measure the track, then calls Langkah every frame. Places on the track are distances from its
 * north end: Titik turns a distance into a point, Proyeksi a point into a distance. Langkah
 * switches between a hidden wait and a run, moves _dLoko along heading _h, and derives horn, arms,
 * bell and lamps from what is left to the crossing. Nothing moves until Siapkan succeeds, because
 * the motion reads the scale and lists it fills.
 */
#include "game/world/ZupKeretaJalan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[Kereta] ";
// Handle of the single scene-load subscription; it means something only while berlangganan is
// true.
EventToken langganan{};
bool berlangganan = false;

// Prefix test that ignores case. A name shorter than the prefix fails before any character is
// read. The unsigned char casts are needed because std::tolower is undefined for negative values,
// which non-ASCII bytes can give.
bool awalanSama(const std::string& nama, const char* awal) {
    const size_t n = std::char_traits<char>::length(awal);
    if (nama.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(nama[i])) != std::tolower(static_cast<unsigned char>(awal[i])))
            return false;
    return true;
}

// The first active object of each "QAL_Kereta_" name, in hierarchy order.
void kumpulkan(GameObject& go, std::map<std::string, GameObject*>& out) {
    // An inactive object takes its whole subtree out of the search, so parts below it count as
    // absent.
    if (!go.activeSelf()) return;
    const std::string& nama = go.name();
    // emplace leaves an existing key alone, which is what makes the first of two equal names win.
    if (nama.rfind(ZupKeretaJalan::Awalan, 0) == 0) out.emplace(nama, &go);
    Transform& t = go.transform();
    for (size_t i = 0; i < t.childCount(); ++i) kumpulkan(t.getChild(i)->gameObject(), out);
}

GameObject* cari(const std::map<std::string, GameObject*>& semua, const std::string& nama) {
    auto it = semua.find(nama);
    return it == semua.end() ? nullptr : it->second;
}

// Drops the height, so a heading taken from the result stays level even where the track slopes.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

// The arms and the train must move: a statically batched renderer would stay put.
bool adaBatch(const std::vector<MeshRenderer*>& rend) {
    return std::any_of(rend.begin(), rend.end(), [](const MeshRenderer* r) { return r->staticBatching; });
}

// Gathers the full list first and destroys afterwards, so the search never walks over components
// that are being removed.
void buangCollider(GameObject& go, bool anakJuga) {
    std::vector<ColliderComponent*> semua =
        anakJuga ? go.getComponentsInChildren<ColliderComponent>(false) : go.getComponents<ColliderComponent>();
    for (ColliderComponent* c : semua) destroy(c);
}

std::string angka(const char* format, float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

bool ZupKeretaJalan::SceneGameplay(const std::string& nama) {
    if (AdeganMain) return AdeganMain(nama);
    return awalanSama(nama, "SceneGameplay") || awalanSama(nama, "InGameMabar");
}

void ZupKeretaJalan::Mulai() {
    if (berlangganan) SceneManager::sceneLoaded().remove(langganan);
    langganan = SceneManager::sceneLoaded().add([](Scene s, LoadSceneMode m) { SaatScene(s, m); });
    berlangganan = true;
    // Covers a scene that was already active when the handler was added and for which no load
    // event would come.
    SaatScene(SceneManager::activeScene(), LoadSceneMode::Single);
}

void ZupKeretaJalan::SaatScene(Scene scene, LoadSceneMode mode) {
    // Only a Single load counts, so a scene loaded on top of a riding map does not bring a second
    // train.
    if (mode != LoadSceneMode::Single || !FITUR_AKTIF || !scene.isValid()) return;
    if (!SceneGameplay(scene.name())) return;
    // A component already on a root object wins, which keeps repeated calls from adding another.
    // Only roots are checked, not their children.
    for (GameObject* root : scene.getRootGameObjects())
        if (root->getComponent<ZupKeretaJalan>()) return;
    GameObject* go = GameObject::create("ZupKeretaJalan (otomatis)");
    // Siapkan searches only the scene its own object belongs to, so the object has to be moved
    // there before it starts working.
    SceneManager::moveGameObjectToScene(go, scene);
    go->addComponent<ZupKeretaJalan>();
}

// Walks to the segment holding d and interpolates inside it. With _cum {0, 10, 30} and d = 15, i
// stops at 1 and f = 5 / 20 = 0.25. The search ends at the last segment, so i + 1 is always a
// valid index.
Vector3 ZupKeretaJalan::Titik(float d) const {
    if (_p.empty()) return transform().position();
    if (_p.size() == 1) return _p[0];
    d = std::clamp(d, 0.0f, _S);
    const size_t akhir = _p.size() - 2;
    size_t i = 0;
    while (i < akhir && d > _cum[i + 1]) ++i;
    const float panjang = _cum[i + 1] - _cum[i];
    // Two track points on one spot give a zero-length segment; f = 0 then avoids a division by
    // zero.
    const float f = panjang < 0.00001f ? 0.0f : Mathf::clamp01((d - _cum[i]) / panjang);
    return _p[i] + (_p[i + 1] - _p[i]) * f;
}

// Drops q onto every segment, clamps the foot to the segment's ends and keeps the closest one. The
// strict comparison lets the earlier segment win a tie. Fewer than two points give 0.
float ZupKeretaJalan::Proyeksi(const Vector3& q) const {
    if (_p.size() < 2) return 0;
    float terbaik = INFINITY, hasil = 0;
    for (size_t i = 0; i + 1 < _p.size(); ++i) {
        const Vector3 ab = _p[i + 1] - _p[i];
        const float kuadrat = std::max(ab.sqrMagnitude(), 0.000001f);
        const float f = Mathf::clamp01(Vector3::dot(q - _p[i], ab) / kuadrat);
        const float jarak = (q - (_p[i] + ab * f)).sqrMagnitude();
        if (jarak < terbaik) {
            terbaik = jarak;
            hasil = _cum[i] + f * ab.magnitude();
        }
    }
    return hasil;
}

void ZupKeretaJalan::update() {
    if (!_siap) {
        // The map's objects are all in place one frame after the scene starts.
        if (++_bingkai < 2) return;
        // A failed set-up disables the component, so the search is not repeated every frame on
        // maps without a train.
        if (!Siapkan()) setEnabled(false);
        return;
    }
    // The cap limits the jump after a long frame: at the default speed of 20 the train advances at
    // most 2 m in one step.
    Langkah(std::min(Time::deltaTime(), 0.1f));
}

// One-time set-up in a fixed order: track and its length, scale, crossing and portals, cars, arms
// and lamps, sounds. Later steps use the results of earlier ones. Returns false without a
// locomotive or a usable track, and sets _siap only at the very end.
bool ZupKeretaJalan::Siapkan() {
    std::map<std::string, GameObject*> semua;
    for (GameObject* root : gameObject().scene().getRootGameObjects()) kumpulkan(*root, semua);
    GameObject* loko = cari(semua, std::string(Awalan) + "Loko");
    if (!loko) return false;

    std::vector<GameObject*> rangkaian{loko};
    std::vector<float> modelY{MOBIL_Y[0]};
    // A missing carriage number is skipped. modelY grows in step with rangkaian, so its last entry
    // is the drawn position of the last carriage actually found.
    for (int n = 1; n <= 4; ++n)
        if (GameObject* g = cari(semua, std::string(Awalan) + "Gerbong_" + std::to_string(n))) {
            rangkaian.push_back(g);
            modelY.push_back(MOBIL_Y[n]);
        }

    std::vector<GameObject*> penanda;
    const std::string awalJalur = std::string(Awalan) + "Jalur_";
    // Names sort as text, so "Jalur_10" comes before "Jalur_2"; marker numbers need equal digit
    // counts ("_02", "_10") to run in track order from north to south.
    for (const auto& [nama, go] : semua)  // the map is ordered by name
        if (nama.rfind(awalJalur, 0) == 0) penanda.push_back(go);

    _p.clear();
    if (penanda.size() >= 2) {
        for (GameObject* g : penanda) _p.push_back(g->transform().position());
    } else if (rangkaian.size() >= 2) {
        const Vector3 depan = loko->transform().position();
        const Vector3 belakang = rangkaian.back()->transform().position();
        // Scale from car spacing: with all four carriages the drawn gap is 149.12 - 67.95 = 81.17
        // units, so a measured 81.17 m gives a scale of 1.
        _sc = Vector3::distance(depan, belakang) / (modelY.back() - modelY[0]);
        const Vector3 u = datar(depan - belakang).normalized();
        // Rebuilds the drawn profile around the locomotive. Drawn Y falls in the forward
        // direction, so Y 598 lands 530.05 units behind it and Y -523 lands 590.95 ahead. The
        // heights make the track dip by 0.72 units at the crossing.
        for (size_t i = 0; i < PROF_Y.size(); ++i)
            _p.push_back(depan + u * ((MOBIL_Y[0] - PROF_Y[i]) * _sc) + Vector3::up() * ((PROF_Z[i] - PROF_Z[0]) * _sc));
        Log::info(std::string(TAG) + "empty jalur ga ketemu → jalur dihitung dari posisi rangkaian (skala " +
                  angka("%.3f", _sc) + ")");
    } else {
        Log::warning(std::string(TAG) + "jalur ga ketemu (butuh QAL_Kereta_Jalur_* atau loko + gerbong) → mati");
        return false;
    }

    // Running length up to each point. _cum always has as many entries as _p, which Titik and
    // Proyeksi rely on.
    _cum.assign(1, 0.0f);
    for (size_t i = 1; i < _p.size(); ++i) _cum.push_back(_cum.back() + Vector3::distance(_p[i - 1], _p[i]));
    _S = _cum.back();
    if (_S < 0.01f) {
        // Markers (or the locomotive and the last carriage) on one spot: no length to run or scale by.
        Log::warning(std::string(TAG) + "jalur ga ketemu (butuh QAL_Kereta_Jalur_* atau loko + gerbong) → mati");
        return false;
    }
    // With markers the track length itself gives the scale: 2242 m over 1121 units makes 2.
    // Without them, _sc keeps the value from the car spacing.
    if (penanda.size() >= 2) _sc = _S / PANJANG_B;

    // Prefers a placed marker and falls back to the drawn position. The fallback needs _S: Y -47.5
    // becomes 645.5 / 1121, about 0.576 of the track.
    auto jarakDari = [&](const char* nama, float y) {
        GameObject* g = cari(semua, std::string(Awalan) + nama);
        return g ? Proyeksi(g->transform().position()) : DariBlender(y);
    };
    _dX = jarakDari("Perlintasan", Y_JALAN);
    _dPU = jarakDari("Portal_U", Y_PORTAL_U);
    _dPS = jarakDari("Portal_S", Y_PORTAL_S);

    bool batch = false;
    _mobil.clear();
    _roda.clear();
    const float tLoko = Proyeksi(loko->transform().position());
    for (size_t k = 0; k < rangkaian.size(); ++k) {
        GameObject& g = *rangkaian[k];
        Transform& tr = g.transform();
        Mobil m;
        m.t = &tr;
        m.bogie = (k == 0 ? BOGIE_LOKO : BOGIE_GB) * _sc;
        const float t = Proyeksi(tr.position());
        // Distance behind the locomotive, positive for cars nearer the north end. It is measured
        // once and then keeps the cars' spacing fixed for the whole run.
        m.off = tLoko - t;
        // Uses the same two-bogie chord as Taruh, so koreksi holds exactly the difference between
        // the track's direction and the modelled rotation. It assumes a train modelled facing the
        // south end.
        Vector3 arah = Titik(t + m.bogie) - Titik(t - m.bogie);
        arah = arah.sqrMagnitude() > 1e-10f ? arah.normalized() : Vector3::forward();
        m.koreksi = Quaternion::inverse(Quaternion::lookRotation(arah, Vector3::up())) * tr.rotation();
        for (int a = 1; a <= 8; ++a) {
            GameObject* gandar = cari(semua, g.name() + "_Gandar_" + std::to_string(a));
            if (!gandar) continue;
            // Each axle has to be a child of its car to travel with it, and this must come before
            // q0 is read, because q0 is relative to the parent.
            if (gandar->transform().parent() != &tr) gandar->transform().setParent(&tr, true);
            Roda r;
            r.t = &gandar->transform();
            r.q0 = gandar->transform().localRotation();
            r.loko = k == 0;
            // The sideways axle direction, expressed in the car's own space so it stays right
            // however the car turns later.
            r.sumbu = (Quaternion::inverse(tr.rotation()) * Vector3::cross(Vector3::up(), arah)).normalized();
            _roda.push_back(r);
        }
        // Old colliders go before the new box is added; the other way round, the box would be
        // removed with them.
        buangCollider(g, true);
        if (keretaNabrak) {
            const MeshFilter* f = g.getComponent<MeshFilter>();
            if (f && f->sharedMesh) {
                const Bounds& b = f->sharedMesh->bounds();
                auto* kotak = g.addComponent<BoxCollider>();
                kotak->setCenter(b.center);
                kotak->setSize(b.size());
                Rigidbody* rb = g.getComponent<Rigidbody>();
                if (!rb) rb = g.addComponent<Rigidbody>();
                rb->body().setMotion(BodyMotion::Kinematic);
                rb->body().setUseGravity(false);
            }
        }
        const std::vector<MeshRenderer*> rend = g.getComponentsInChildren<MeshRenderer>(false);
        batch = batch || adaBatch(rend);
        for (MeshRenderer* r : rend) m.rend.emplace_back(r);
        _mobil.push_back(std::move(m));
    }

    _kopDepan = KOPLER_LOKO * _sc;
    // Rear end measured from the locomotive's origin. At scale 1 with four carriages it is 81.17 +
    // 10.46 = 91.63, and the whole train is 99.58 long. A lone locomotive uses its own coupler
    // length at both ends.
    _kopBelakang = _mobil.size() > 1 ? _mobil.back().off + KOPLER_GB * _sc : KOPLER_LOKO * _sc;
    _panjang = _kopDepan + _kopBelakang;

    Vector3 c = datar(Titik(_dX + 1) - Titik(_dX - 1));
    c = c.sqrMagnitude() > 1e-10f ? c.normalized() : Vector3::forward();
    const Vector3 X = Titik(_dX);

    _palang.clear();
    _lampuA.clear();
    _lampuB.clear();
    std::shared_ptr<Material> bahan;
    bool bahanDibuat = false;
    for (int n = 1; n <= 8; ++n) {
        const std::string awal = std::string(Awalan) + "Palang_" + std::to_string(n);
        if (GameObject* lengan = cari(semua, awal + "_Lengan")) {
            Palang p;
            p.lengan = &lengan->transform();
            // Arms are modelled closed, so their starting rotation is the closed pose; the open
            // pose is derived from it.
            p.tutup = lengan->transform().rotation();
            // The sign tells on which side of the crossing the arm stands. It flips the hinge
            // axis, so arms on opposite sides both swing upward.
            const float s = Vector3::dot(c, X - lengan->transform().position()) >= 0 ? 1.0f : -1.0f;
            p.buka = Quaternion::angleAxis(sudutBuka, Vector3::cross(c * s, Vector3::up())) * p.tutup;
            lengan->transform().setRotation(p.buka);
            buangCollider(*lengan, true);
            batch = batch || adaBatch(lengan->getComponentsInChildren<MeshRenderer>(false));
            _palang.push_back(p);
        }
        for (const char* sisi : {"_LampuA", "_LampuB"}) {
            GameObject* lampu = cari(semua, awal + sisi);
            MeshRenderer* r = lampu ? lampu->getComponent<MeshRenderer>() : nullptr;
            if (!r) continue;
            // The first lamp's material serves as the pattern, and all lamps share the one red
            // copy.
            if (!bahanDibuat) {
                bahan = BahanLampu(r->sharedMaterial().get());
                bahanDibuat = true;
            }
            r->setSharedMaterials({bahan});
            r->shadowCastingMode = ShadowCastingMode::Off;
            r->enabled = false;
            buangCollider(*lampu, false);
            (sisi[6] == 'A' ? _lampuA : _lampuB).emplace_back(r);
        }
    }
    if (batch)
        Log::warning(std::string(TAG) +
                     "kereta / lengan palang kena STATIC BATCHING → ga bisa gerak. Matiin centang Static di "
                     "QAL_Kereta_Loko, _Gerbong_*, _Gandar_*, _Palang_*_Lengan, _LampuA/B (Inspector, pojok kanan atas).");

    _bel = Sumber("Bel perlintasan", X + Vector3::up() * 3.0f, nullptr, BuatBel(), true, 8, 220, volBel);
    _klakson = Sumber("Klakson", {}, &loko->transform(), nullptr, false, 20, 900, volKlakson);
    // The rumble rides on the third vehicle, or on the last one of a shorter train, and so comes
    // from within the train instead of its nose.
    _gemuruh = Sumber("Gemuruh", {}, &rangkaian[std::min<size_t>(rangkaian.size() - 1, 2)]->transform(),
                      BuatGemuruh(), true, 10, 300, volGemuruh);
    _clipKlaksonPanjang = BuatKlakson({0, 1.5f});
    // Two blasts: 0 to 1.25 s, then a short one from 1.5 to 2.05 s.
    _clipKlaksonPola = BuatKlakson({0, 1.25f, 1.5f, 2.05f});

    Ngumpet(true, 4);
    Log::info(std::string(TAG) + "jalur " + angka("%.0f", _S) + " m (" + std::to_string(_p.size()) + " titik), mobil " +
              std::to_string(_mobil.size()) + ", roda " + std::to_string(_roda.size()) + ", palang " +
              std::to_string(_palang.size()) + ", lampu " + std::to_string(_lampuA.size() + _lampuB.size()) +
              ", perlintasan d " + angka("%.0f", _dX) + ", portal " + angka("%.0f", _dPU) + "/" + angka("%.0f", _dPS) +
              ", panjang rangkaian " + angka("%.1f", _panjang) + " m");
    _siap = true;
    return true;
}

// Works on a copy, so other objects using the original material keep their look. Each property is
// checked first because shaders name their colour differently, and the base map is cleared so no
// texture tints the red.
std::shared_ptr<Material> ZupKeretaJalan::BahanLampu(const Material* asal) {
    std::shared_ptr<Material> m;
    if (asal) {
        m = std::make_shared<Material>(*asal);
    } else {
        const Shader* lit = Shader::find("Lit");
        m = lit ? std::make_shared<Material>(lit) : std::make_shared<Material>();
    }
    const Color merah{1, 0.06f, 0.03f, 1};
    for (const char* nama : {"_BaseColor", "_Color"})
        if (m->hasProperty(nama)) m->setColor(nama, merah);
    if (m->hasProperty("_BaseMap")) m->setTexture("_BaseMap", nullptr);
    m->enableKeyword("_EMISSION");
    if (m->hasProperty("_EmissionColor")) m->setColor("_EmissionColor", Color{4, 0.24f, 0.12f, 4});
    return m;
}

// With a parent the source sits 2.5 above it and travels along, and posisi is ignored; without one
// it stays at posisi. The clip may be null, as for the horn, which gets its clip at each blast.
AudioSourceComponent* ZupKeretaJalan::Sumber(const std::string& nama, const Vector3& posisi, Transform* induk,
                                             std::shared_ptr<AudioClip> clip, bool ulang, float min, float maks,
                                             float volume) {
    GameObject* go = GameObject::create("Suara " + nama, induk ? induk : &transform());
    if (induk)
        go->transform().setLocalPosition(Vector3::up() * 2.5f);
    else
        go->transform().setPosition(posisi);
    auto* s = go->addComponent<AudioSourceComponent>();
    s->playOnAwake = false;
    s->stop();
    s->setClip(std::move(clip));
    s->setLoop(ulang);
    s->setVolume(volume);
    s->setSpatialBlend(1);
    s->voice().setRolloffMode(AudioRolloff::Linear);
    s->voice().setMinDistance(min);
    s->voice().setMaxDistance(maks);
    s->voice().setDopplerLevel(0.4f);
    return s;
}

// Puts every car on the chord between its two bogie points, so it turns and pitches with the
// track. With _h = -1 the car's offset and the chord both flip, and the locomotive leads in either
// direction.
void ZupKeretaJalan::Taruh() {
    for (const Mobil& m : _mobil) {
        Transform* t = m.t.get();
        if (!t) continue;
        const float c = _dLoko - _h * m.off;
        const Vector3 F = Titik(c + _h * m.bogie);
        const Vector3 R = Titik(c - _h * m.bogie);
        // Both points coincide when they are clamped to the same track end. There is no direction
        // to look along, so the car keeps its last pose.
        if ((F - R).sqrMagnitude() < 1e-8f) continue;
        const Vector3 pos = (F + R) * 0.5f;
        const Quaternion rot = Quaternion::lookRotation(F - R, Vector3::up()) * m.koreksi;
        t->setPositionAndRotation(pos, rot);
        // The solid box follows in the next physics step, pushing what stands in its way.
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>()) {
            rb->body().movePosition(pos);
            rb->body().moveRotation(rot);
        }
    }
}

// Starts with the rear end two units inside the track. At scale 1 from the north, _dLoko = 2 +
// 99.58 - 7.95 = 93.63, and the rear is at 93.63 - 91.63 = 2. The southern start mirrors this.
void ZupKeretaJalan::Berangkat() {
    if (_diUtara) {
        _h = 1;
        _dLoko = 2 * _sc + _panjang - _kopDepan;
    } else {
        _h = -1;
        _dLoko = _S - 2 * _sc - _panjang + _kopDepan;
    }
    _fase = Fase::Jalan;
    // Cars are placed before their renderers come on, so the train is never drawn where the last
    // run ended.
    Taruh();
    for (const Mobil& m : _mobil)
        for (const Ref<MeshRenderer>& r : m.rend)
            if (MeshRenderer* mr = r.get()) mr->enabled = true;
    if (AudioSourceComponent* g = _gemuruh.get()) g->play();
}

// Ends a run: hides the cars, silences the rumble and starts the countdown. utara names the end
// where the train now waits, which decides the next heading.
void ZupKeretaJalan::Ngumpet(bool utara, float detik) {
    _fase = Fase::Ngumpet;
    _diUtara = utara;
    _tunggu = detik;
    for (const Mobil& m : _mobil)
        for (const Ref<MeshRenderer>& r : m.rend)
            if (MeshRenderer* mr = r.get()) mr->enabled = false;
    if (AudioSourceComponent* g = _gemuruh.get()) g->stop();
}

void ZupKeretaJalan::Klakson(const std::shared_ptr<AudioClip>& clip) {
    AudioSourceComponent* s = _klakson.get();
    if (!s || !clip) return;
    s->stop();
    s->setClip(clip);
    s->play();
}

// One step. tutup starts false, so the arms are free to open whenever the train is hidden.
void ZupKeretaJalan::Langkah(float dt) {
    bool tutup = false;
    if (_fase == Fase::Ngumpet) {
        _tunggu -= dt;
        if (_tunggu <= 0) Berangkat();
    } else {
        // Front end before and after the move. Comparing the two catches a line crossed within
        // this step, however long the step is.
        const float depan0 = _dLoko + _h * _kopDepan;
        _dLoko += _h * kecepatan * dt;
        Taruh();
        const float depan1 = _dLoko + _h * _kopDepan;

        // Rolling without slip: angle = distance / radius. At speed 20, scale 1 and radius 0.457
        // that is about 43.8 rad/s. No sign is needed for the way back, since the cars themselves
        // are turned round.
        _sudutL = Mathf::repeat(_sudutL + kecepatan * dt / (R_LOKO * _sc) * Mathf::Rad2Deg, 360);
        _sudutG = Mathf::repeat(_sudutG + kecepatan * dt / (R_GB * _sc) * Mathf::Rad2Deg, 360);
        const Camera* kamera = Camera::main();
        const Transform* lokoT = _mobil.empty() ? nullptr : _mobil[0].t.get();
        const bool dekat = !kamera || !lokoT ||
                           (kamera->transform().position() - lokoT->position()).sqrMagnitude() < 450.0f * 450.0f;
        if (dekat)
            for (const Roda& r : _roda)
                if (Transform* t = r.t.get())
                    t->setLocalRotation(Quaternion::angleAxis(r.loko ? _sudutL : _sudutG, r.sumbu) * r.q0);

        const float portal = _h > 0 ? _dPU : _dPS;
        // Multiplying by _h lets one test serve both directions. The front is short of the portal
        // before the step and at or past it after, so the horn sounds once per run.
        if (_h * (depan0 - portal) < 0 && _h * (depan1 - portal) >= 0) Klakson(_clipKlaksonPanjang);
        if (_h * (_dX - depan0) > jarakKlakson && _h * (_dX - depan1) <= jarakKlakson) Klakson(_clipKlaksonPola);

        const float sisa = _h * (_dX - depan1);
        const float belakang = _dLoko - _h * _kopBelakang;
        // Closed from detikTutup seconds before the front arrives until the rear is jarakBuka
        // past. By default that starts 14 * 20 = 280 m ahead, and the 6 s swing ends about 8 s
        // before the train.
        tutup = sisa <= kecepatan * detikTutup && _h * (belakang - _dX) < jarakBuka;

        if (_h > 0 && depan1 >= _S - _sc)
            Ngumpet(false, Random::shared().range(tungguMin, tungguMax));
        else if (_h < 0 && depan1 <= _sc)
            Ngumpet(true, Random::shared().range(tungguMin, tungguMax));
        if (AudioSourceComponent* g = _gemuruh.get(); g && g->isPlaying())
            g->setPitch(0.85f + 0.3f * Mathf::clamp01(kecepatan / 25));
    }

    // Linear progress from 0 (open) to 1 (closed); the lower limit of 0.1 s prevents a division by
    // zero.
    _kPalang = Mathf::moveTowards(_kPalang, tutup ? 1.0f : 0.0f, dt / std::max(lamaGerakPalang, 0.1f));
    const float k = Mathf::clamp01(_kPalang);
    // Smoothstep eases both ends of the swing: k = 0.25 gives 0.0625 * 2.5, about 0.156.
    const float halus = k * k * (3 - 2 * k);
    for (const Palang& p : _palang)
        if (Transform* t = p.lengan.get()) t->setRotation(Quaternion::slerp(p.buka, p.tutup, halus));

    // The crossing stays busy until the arms are practically up, not just until the train has
    // gone. The bell is touched only when this changes, so it is not restarted every frame.
    const bool sibuk = tutup || _kPalang > 0.001f;
    if (sibuk != _sibuk) {
        if (AudioSourceComponent* b = _bel.get()) {
            if (sibuk)
                b->play();
            else
                b->stop();
        }
        _sibuk = sibuk;
    }
    // _lampuNyala gives one extra pass after the crossing goes quiet, which switches both lamp
    // groups off. While busy, A lights in the first half of each cycle and B in the second.
    if (sibuk || _lampuNyala) {
        const float fasa = sibuk ? Time::time() * kedip - std::floor(Time::time() * kedip) : 0;
        for (const Ref<MeshRenderer>& r : _lampuA)
            if (MeshRenderer* mr = r.get()) mr->enabled = sibuk && fasa < 0.5f;
        for (const Ref<MeshRenderer>& r : _lampuB)
            if (MeshRenderer* mr = r.get()) mr->enabled = sibuk && fasa >= 0.5f;
    }
    _lampuNyala = sibuk;
}

}  // namespace zup::game
