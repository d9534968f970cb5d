/*
 * Fills the start and the finish line with spectators for a race outside a room and keeps them
 * animated. Pasang checks the mode, reads the data and creates the single crowd object; Susun then
 * turns the data into one clip list and a head count, and asks Baris for two rows of places, each
 * tested by Tanah before Bikin builds a person there. From then on update moves each person from
 * clip to clip, with GantiKlip choosing the next one. Heboh only moves a shared deadline and the
 * people's change times, so the excitement itself also happens inside update.
 */
#include "game/race/ZupBalapPenonton.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/FinishLineTrigger.h"
#include "game/race/RaceManager.h"
#include "game/shell/GameplayManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipMixer.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// One generator, seeded once per run, serves all draws here, so the layout and the clips differ
// from run to run.
std::mt19937& acak() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
float antara(float a, float b) { return std::uniform_real_distribution<float>(a, b)(acak()); }
// Needs n of at least 1, since the range 0 to n - 1 is otherwise invalid; the callers check for
// empty lists first.
int indeks(int n) { return std::uniform_int_distribution<int>(0, n - 1)(acak()); }

// An unset hook counts as not being in a room.
bool diRoom() {
    const auto& f = GameplayManager::kait().diRoom;
    return f && f();
}

// Drops the height and normalizes the rest. A vector shorter than 0.1 on the ground plane, such as
// one pointing almost straight up, has no usable heading and becomes the world's forward.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 0.01f ? v.normalized() : Vector3::forward();
}

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped, so one bad entry does not spoil the rest.
std::vector<std::string> daftarTeks(const JsonValue& doc, const char* kunci) {
    std::vector<std::string> hasil;
    const JsonValue* a = doc.find(kunci);
    if (!a || !a->isArray()) return hasil;
    for (size_t i = 0; i < a->size(); ++i)
        if (auto s = a->at(i).asString()) hasil.emplace_back(*s);
    return hasil;
}

// Keeps whatever findClip returns, nulls included; Susun filters the nulls out when it builds
// _klip.
std::vector<std::shared_ptr<AnimationClip>> klipDari(const std::vector<std::string>& jalur) {
    std::vector<std::shared_ptr<AnimationClip>> hasil;
    for (const std::string& j : jalur) hasil.push_back(AnimationResources::findClip(j));
    return hasil;
}

}  // namespace

// ---- data ----

std::optional<ZupBalapPenontonData> ZupBalapPenontonData::DariTeks(const std::string& teks) {
    // Only text that does not parse to an object is refused. Missing lists stay empty, and Pasang
    // and Susun deal with that.
    auto doc = JsonValue::parse(teks);
    if (!doc || !doc->isObject()) return std::nullopt;
    ZupBalapPenontonData d;
    d.orang = daftarTeks(*doc, "orang");
    if (const JsonValue* a = doc->find("avatar"); a && a->asString()) d.avatar = std::string(*a->asString());
    d.santai = klipDari(daftarTeks(*doc, "santai"));
    d.heboh = klipDari(daftarTeks(*doc, "heboh"));
    return d;
}

std::optional<ZupBalapPenontonData> ZupBalapPenontonData::Muat() {
    auto f = Resources::load<TextAsset>(JALUR);
    // A missing asset is a quiet none, whereas one that is present but unreadable also logs a
    // warning.
    if (!f) return std::nullopt;
    auto d = DariTeks(f->text());
    if (!d) Log::warning(std::string("[Penonton] ") + JALUR + " tidak terbaca");
    return d;
}

// ---- installing ----

void ZupBalapPenonton::Pasang() {
    // An existing crowd blocks a second one, so repeated calls do not double the people.
    if (!FITUR_AKTIF || _i || diRoom() || RaceSessionData::CurrentMode == GameMode::Freeride) return;
    std::optional<ZupBalapPenontonData> data = dataUji ? dataUji : ZupBalapPenontonData::Muat();
    if (!data || data->orang.empty()) {
        Log::info("[Penonton] Resources/ZupBalap/PenontonData belum ada → tanpa penonton (menu Tools ▸ ZUP ▸ Balap Seru "
                  "▸ Siapkan data penonton)");
        return;
    }
    GameObject* go = GameObject::create("ZupBalapPenonton (otomatis)");
    auto* p = go->addComponent<ZupBalapPenonton>();
    // Registered before Susun runs, so Heboh and Instance find this crowd, and a later Pasang
    // stops even if no person could be placed.
    _i = p;
    p->_data = std::move(*data);
    p->Susun();
}

// Brings each person's next clip change to within 0.35 s, spread at random so they do not all
// switch in one frame. The latest call sets the end of the excitement. After it, people finish
// their current clip and draw a calm one.
void ZupBalapPenonton::Heboh(float detik) {
    ZupBalapPenonton* p = _i.get();
    if (!p) return;
    const float kini = Time::time();
    p->_hebohSampai = kini + detik;
    for (Orang& o : p->_orang) o.ganti = kini + antara(0, 0.35f);
}

int ZupBalapPenonton::Jatah(int preset) {
    static constexpr int jatah[] = {8, 14, 20, 24};
    return jatah[std::clamp(preset, 0, 3)];
}

// A negative choice becomes 0. Values above 3 pass through here and are capped by Jatah.
int ZupBalapPenonton::PresetDipakai() {
    if (presetPemain)
        if (auto p = presetPemain()) return std::max(*p, 0);
    return 3;
}

// ---- building ----

void ZupBalapPenonton::Susun() {
    // _klip holds the calm clips first and the excited ones after them, so _jmlSantai is both the
    // calm count and the index of the first excited clip. GantiKlip depends on that order.
    _klip.clear();
    for (const auto& k : _data.santai)
        if (k) _klip.push_back(k);
    _jmlSantai = int(_klip.size());
    for (const auto& k : _data.heboh)
        if (k) _klip.push_back(k);
    if (_klip.empty()) {
        Log::warning("[Penonton] data penonton ga punya klip gerakan");
        return;
    }
    // Without calm clips, the excited ones serve as calm. _jmlSantai then equals the total, which
    // also turns the excited range off in GantiKlip.
    if (_jmlSantai == 0) _jmlSantai = int(_klip.size());

    const int preset = PresetDipakai();
    const int jatah = Jatah(preset);
    _bayangan = preset >= 2;
    // A little over half the heads go to the start, rounded up: a quota of 24 gives 14 there and
    // leaves 10 for the finish.
    const int bagianStart = int(std::ceil(jatah * 0.55));
    _jmlStart = _jmlFinish = 0;

    RaceManager* rm = RaceManager::Instance.get();
    Transform* awal = rm && !rm->spawnPoints.empty() ? rm->spawnPoints[0].get() : nullptr;
    if (awal) {
        const Vector3 maju = datar(awal->forward());
        // The right-hand direction on the ground: forward (0, 0, 1) gives (1, 0, 0).
        const Vector3 kanan(maju.z, 0, -maju.x);
        // Measures how far the spawn points spread sideways from the first one, so the rows stand
        // outside the whole grid. Both limits start at 0, the first point's own offset.
        float maks = 0, min = 0;
        for (const Ref<Transform>& t : rm->spawnPoints) {
            if (!t) continue;
            const float s = Vector3::dot(t->position() - awal->position(), kanan);
            maks = std::max(maks, s);
            min = std::min(min, s);
        }
        _jmlStart = Baris(bagianStart, _bayangan, awal->position(), maju, kanan, min - JARAK_SAMPING_START,
                          maks + JARAK_SAMPING_START, -3, 15);
    }
    // The finish gets its planned share only; places that failed at the start are not moved here.
    const int sisa = jatah - bagianStart;
    const auto& garis = FinishLineTrigger::Semua();
    if (sisa > 0 && !garis.empty() && garis[0]) {
        Transform& t = garis[0]->transform();
        const Vector3 maju = datar(t.forward());
        const Vector3 kanan(maju.z, 0, -maju.x);
        float setengah = 5;
        if (auto* box = garis[0]->gameObject().getComponent<BoxCollider>()) {
            const Vector3 u = box->size();
            // Projects both horizontal sides of the box onto the right-hand direction and takes
            // the longer, so it does not matter which local axis spans the road. A 12 m span gives
            // a half-width of 6, and the rows stand 7.2 m from the centre.
            const float lx = std::abs(Vector3::dot(t.transformVector({u.x, 0, 0}), kanan));
            const float lz = std::abs(Vector3::dot(t.transformVector({0, 0, u.z}), kanan));
            setengah = std::clamp(std::max(lx, lz) / 2, 2.5f, 14.0f);
        }
        const float lebar = setengah + JARAK_SAMPING_FINISH;
        _jmlFinish = Baris(sisa, _bayangan, t.position(), maju, kanan, -lebar, lebar, -7, 7);
    }
    Log::info("[Penonton] " + std::to_string(_orang.size()) + " penonton dipasang (jatah " + std::to_string(jatah) +
              ", preset grafik " + std::to_string(preset) + ")");
}

// Places up to n people on two sides and returns how many were really made. Each side takes at
// most half, rounded up, so a side with blocked places is not made up for on the other. With n =
// 14 from -3 to 15, q is 7, r is 4 and the step 4.5: the first row offers five places and the
// second, at -0.75, 3.75 and so on, supplies the two still wanted.
int ZupBalapPenonton::Baris(int n, bool bayangan, const Vector3& tengah, const Vector3& maju, const Vector3& kanan,
                            float kiriB, float kananB, float dari, float sampai) {
    if (n < 1) return 0;
    const int q = (n + 1) / 2;
    const int r = (q + 1) / 2;
    const float jarak = std::max((sampai - dari) / float(r >= 2 ? r : 1), 1.1f);
    int blok = 0;
    for (int sisi = 0; sisi < 2; ++sisi) {
        if (sisi == 1 && blok >= n) break;
        const float dasar = sisi == 0 ? kiriB : kananB;
        // Points away from the road on either side; used for the sideways offset and, reversed,
        // for facing the road.
        const Vector3 luar = sisi == 0 ? kanan * -1.0f : kanan;
        int punya = 0;
        auto satuBaris = [&](float mulai, float tambahLuar) {
            for (float a = mulai; a <= sampai && punya < q && blok < n; a += jarak) {
                const float sepanjang = a + antara(-0.3f, 0.3f);
                const float samping = tambahLuar + antara(0, 0.35f);
                Vector3 titik = tengah + maju * sepanjang + kanan * dasar + luar * samping;
                float tinggi = 0;
                // A place without suitable ground is skipped, and the loop moves on by one step
                // without retrying it.
                if (!Tanah(titik, tengah.y, tinggi)) continue;
                titik.y = tinggi;
                // One slot is enough, since only whether something is there matters. The capsule
                // reaches from about 0.27 to 1.78 m above the ground, so level ground does not
                // count as an obstacle.
                Collider* kena[1];
                if (Physics::overlapCapsule(titik + Vector3::up() * 0.55f, titik + Vector3::up() * 1.5f, 0.28f, kena,
                                            PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore) > 0)
                    continue;
                // Looks towards the road, turned by up to 28 degrees either way so the row does
                // not look drilled.
                const Quaternion rot = Quaternion::angleAxis(antara(-28, 28), Vector3::up()) *
                                       Quaternion::lookRotation(luar * -1.0f, Vector3::up());
                if (!Bikin(titik, rot, bayangan)) continue;
                ++punya;
                ++blok;
            }
        };
        satuBaris(dari, 0);
        // The second row stands 1.1 m further out and half a step along, so its people look
        // through the gaps of the first.
        if (punya < q) satuBaris(dari + jarak / 2, 1.1f);
    }
    return blok;
}

// Casts from 4 m above the reference height to 5 m below it, but accepts only ground within 1.3 m
// of that height and no steeper than about 37 degrees (normal.y of 0.8). A hit on something with a
// body is refused, so nobody stands on a movable object. tinggi is written only on success.
bool ZupBalapPenonton::Tanah(const Vector3& titik, float acuan, float& tinggi) {
    const Ray ray({titik.x, acuan + 4, titik.z}, Vector3::down());
    const auto hit = Physics::raycast(ray, 9, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore);
    if (!hit || hit->body) return false;
    if (std::abs(hit->point.y - acuan) > 1.3f || hit->normal.y < 0.8f) return false;
    tinggi = hit->point.y;
    return true;
}

// Builds one person from a randomly drawn template and returns false, leaving nobody behind, when
// the template or a humanoid rig is missing.
bool ZupBalapPenonton::Bikin(const Vector3& pos, const Quaternion& rot, bool bayangan) {
    if (_data.orang.empty()) return false;
    const std::string& jalur = _data.orang[size_t(indeks(int(_data.orang.size())))];
    GameObject* templat = jalur.empty() ? nullptr : Resources::loadTemplate(jalur);
    if (!templat) return false;
    GameObject* go = instantiate(*templat, &transform(), false);
    if (!go) return false;
    go->setName("Penonton");
    go->setActive(true);
    go->transform().setPositionAndRotation(pos, rot);
    const float s = antara(0.94f, 1.05f);
    go->transform().setLocalScale(go->transform().localScale() * s);
    // Removed immediately, because Baris tests the next place in the same loop and a collider left
    // here could block it.
    for (ColliderComponent* c : go->getComponentsInChildren<ColliderComponent>(true)) destroyImmediate(c);
    for (Rigidbody* b : go->getComponentsInChildren<Rigidbody>(true)) destroyImmediate(b);
    // Scripts that came with the model are switched off; the Animator alone stays in use.
    for (Behaviour* b : go->getComponentsInChildren<Behaviour>(true))
        if (!dynamic_cast<Animator*>(b)) b->setEnabled(false);
    for (MeshRenderer* m : go->getComponentsInChildren<MeshRenderer>(true))
        m->shadowCastingMode = bayangan ? ShadowCastingMode::On : ShadowCastingMode::Off;
    for (SkinnedMeshRenderer* m : go->getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        m->shadowCastingMode = bayangan ? ShadowCastingMode::On : ShadowCastingMode::Off;
        m->updateWhenOffscreen = false;
    }
    Animator* anim = go->getComponentInChildren<Animator>(true);
    if (anim) anim->rebind();
    if (!anim || !anim->isHuman()) {
        destroyImmediate(go);
        return false;
    }
    anim->setEnabled(true);
    // The mixer given below drives the pose instead of a controller, and with root motion off the
    // clips cannot carry the person away.
    anim->setRuntimeController(nullptr);
    anim->applyRootMotion = false;
    anim->cullingMode = AnimatorCullingMode::CullCompletely;
    anim->updateMode = AnimatorUpdateMode::Normal;
    Orang o;
    o.anim = anim;
    o.mixer = std::make_shared<ClipMixer>();
    // Inputs are added in _klip order, so an index means the same clip in both. Slightly different
    // speeds keep people with the same clip from moving in step.
    for (const auto& k : _klip) o.mixer->addInput(k, antara(0.9f, 1.1f));
    anim->setMixer(o.mixer);
    GantiKlip(o, true);
    _orang.push_back(std::move(o));
    return true;
}

// Picks the next clip, makes the present one the outgoing one, and sets when to change again.
// Apart from the first call it leaves the weights to update.
void ZupBalapPenonton::GantiKlip(Orang& o, bool pertama) {
    const int total = int(_klip.size());
    if (total == 0 || !o.mixer) return;
    const float kini = Time::time();
    const bool heboh = kini < _hebohSampai && _jmlSantai < total;
    const int awal = heboh ? _jmlSantai : 0;
    const int akhir = heboh ? total : _jmlSantai;
    int i = awal + indeks(akhir - awal);
    // A repeated draw moves to the next clip in the range and wraps at its end: with calm clips 0
    // to 2 and clip 2 playing, drawing 2 gives 0.
    if (i == o.kini && total > 1) i = i + 1 < akhir ? i + 1 : awal;
    o.lama = o.kini;
    o.kini = i;
    o.pudar = pertama ? 1.0f : 0.0f;
    const float panjang = _klip[size_t(i)] ? _klip[size_t(i)]->length() : 1.0f;
    // The first clip starts somewhere in its first 80 percent, so the crowd does not begin in
    // unison.
    const float mulai = pertama ? antara(0, 0.8f * panjang) : 0.0f;
    o.mixer->setTime(i, mulai);
    // Leaves 0.3 s of the clip for the fade in update: 3 s at speed 1 changes after 2.7 s. The 0.6
    // s floor lets a fade finish even with very short clips.
    o.ganti = kini + std::max(0.6f, (panjang - mulai) / std::max(o.mixer->speed(i), 0.1f) - 0.3f);
    if (pertama)
        for (int k = 0; k < total; ++k) o.mixer->setWeight(k, k == i ? 1.0f : 0.0f);
}

// ---- every frame ----

// Frames per pose of a person this far from the camera: beyond a dozen metres a spectator is a
// few dozen pixels tall and a pose every second or third frame moves alike; the phases are spread
// so each frame poses a share of the crowd.
int ZupBalapPenonton::FramePerPose(float jarak) { return jarak < 14 ? 1 : jarak < 28 ? 2 : 3; }

void ZupBalapPenonton::update() {
    const float kini = Time::time();
    const Camera* cam = Camera::main();
    int urutan = 0;
    for (Orang& o : _orang) {
        if (!o.anim || !o.mixer) continue;
        // Without a main camera the distance is 0, so everyone is posed every frame.
        const float jarak = cam ? Vector3::distance(cam->transform().position(), o.anim->transform().position()) : 0.0f;
        o.anim->evaluateEvery = FramePerPose(jarak);
        o.anim->evaluatePhase = urutan++;
        if (kini >= o.ganti) GantiKlip(o, false);
        if (o.pudar < 1) {
            o.pudar = std::min(1.0f, o.pudar + Time::deltaTime() / 0.3f);
            // Writes all inputs, not just the two fading ones. Heboh can force a change in the
            // middle of a fade, and the clip from before it would otherwise keep its leftover
            // weight.
            for (int k = 0; k < o.mixer->inputCount(); ++k)
                o.mixer->setWeight(k, k == o.kini ? o.pudar : k == o.lama ? 1 - o.pudar : 0.0f);
        }
    }
}

// Takes the mixers off the animators that still exist before the list is dropped, and clears _i
// only if it still points to this crowd.
void ZupBalapPenonton::onDestroy() {
    for (Orang& o : _orang)
        if (Animator* a = o.anim.get()) a->setMixer(nullptr);
    _orang.clear();
    if (_i.get() == this) _i = nullptr;
}

}  // namespace zup::game
