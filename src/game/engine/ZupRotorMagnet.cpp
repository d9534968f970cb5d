/*
 * Turns a pivot inside the fitted part about the axis of its largest non-cover mesh, at a speed
 * taken from the engine's revs. Siapkan attaches the component, and lateUpdate does the rest: it
 * notices a changed part, has it measured, ramps the speed and applies the angle. Each pose is
 * computed from the rest pose saved before the first turn, so rounding errors do not build up.
 * BalikinDiam returns to that rest pose and must run before the saved data is replaced.
 */
#include "game/engine/ZupRotorMagnet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

bool ZupRotorMagnet::ditandai(const GameObject& g) { return g.getComponent<FitmentPart>() != nullptr; }


namespace {

// The nearest of the six axis directions (largest component; ties prefer x, then y).
Vector3 nearestAxis(const Vector3& v) {
    const float ax = std::abs(v.x), ay = std::abs(v.y), az = std::abs(v.z);
    if (ax >= ay && ax >= az) return {v.x < 0 ? -1.0f : 1.0f, 0, 0};
    if (ay >= az) return {0, v.y < 0 ? -1.0f : 1.0f, 0};
    return {0, 0, v.z < 0 ? -1.0f : 1.0f};
}

// Returns the nearest axis if v lies within maxDegrees of it, otherwise v unchanged. With a limit
// of 8, a direction 5 degrees off becomes the exact axis and one 12 degrees off is kept.
Vector3 snap(const Vector3& v, float maxDegrees) {
    const Vector3 e = nearestAxis(v);
    return Vector3::angle(v, e) <= maxDegrees ? e : v;
}

// Lists a parent before its children and leaves out t itself. terapkan relies on this order when
// covers are nested.
void descendants(Transform& t, std::vector<Transform*>& out) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        out.push_back(t.getChild(i));
        descendants(*t.getChild(i), out);
    }
}

// Checks the object and its ancestors up to the pivot, which is itself not tested. A mesh without
// a telling name still counts as a cover when a parent has one.
bool underCover(Transform& t, const Transform& pivot) {
    for (Transform* p = &t; p && p != &pivot; p = p->parent())
        if (ZupRotorMagnet::Tutup(p->gameObject())) return true;
    return false;
}

}  // namespace

// Can be called repeatedly: a bike that already has the component does not get a second one.
void ZupRotorMagnet::Siapkan(MotorModManager* mm) {
    if (!Aktif || !mm || mm->modSlots.empty() || !mm->SlotDari(MotorPartType::Magnet)) return;
    if (!mm->getComponent<ZupRotorMagnet>()) mm->gameObject().addComponent<ZupRotorMagnet>();
}

bool ZupRotorMagnet::Tutup(const GameObject& object) {
    std::string n = object.name();
    // The unsigned char parameter matters, because tolower has no defined result for negative char
    // values, which non-ASCII names can produce.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n.find("cover") != std::string::npos || n.find("tutup") != std::string::npos;
}

// Maps the revs between idle and redline onto 240 to 600. With idle 1500, redline 9500 and 5500
// now, r is 0.5 and the result 420. A missing, inactive or muted engine sound gives the idle
// speed, not zero.
float ZupRotorMagnet::kecepatanTarget(const AdvancedEngineAudio* a) {
    if (!a || !a->isActiveAndEnabled() || a->IsMuted()) return KECEPATAN_IDLE;
    // Keeps the redline at least 1 above idle, so a badly filled engine does not lead to a
    // division by zero or a negative range.
    const float redline = std::max(a->RedlineRPM, a->IdleRPM + 1);
    const float r = redline == a->IdleRPM ? 0.0f : std::clamp((a->currentRPM - a->IdleRPM) / (redline - a->IdleRPM), 0.0f, 1.0f);
    return KECEPATAN_IDLE + KECEPATAN_TAMBAH * r;
}

void ZupRotorMagnet::lateUpdate() {
    if (!_mm) _mm = getComponent<MotorModManager>();
    MotorModManager* mm = _mm.get();
    if (!mm || mm->modSlots.empty()) return setEnabled(false);
    // Whether the slot exists is looked up once. The slot pointer itself is fetched anew each
    // frame and not stored.
    if (!_slotDicari) {
        _slotDicari = true;
        _adaSlot = mm->SlotDari(MotorPartType::Magnet) != nullptr;
    }
    const ModSlot* slot = _adaSlot ? mm->SlotDari(MotorPartType::Magnet) : nullptr;
    if (!slot) return setEnabled(false);

    GameObject* part = slot->currentObject.get();
    if (part != _partTadi.get()) {
        // Has to come first: it needs the old pivot and cover list to put the previous part back.
        // It also zeroes the speed, so a new part starts from standstill.
        BalikinDiam();
        _partTadi = part;
        _poros = nullptr;
        _diam.clear();
        _utama = nullptr;
        _sudut = 0;
        if (part) siapkanPart(*part);
    }
    if (!_poros) return;

    const float now = Time::unscaledTime();
    // Searches the children, inactive ones included, at most every 2 seconds until an engine sound
    // is found.
    if (!_audio && now >= _cariAudio) {
        _audio = getComponentInChildren<AdvancedEngineAudio>(true);
        _cariAudio = now + 2;
    }
    const float target = kecepatanTarget(_audio.get());
    const float dt = Time::deltaTime();
    // Speeds up faster than it slows down: 0 to 240 takes about 0.27 s, while 600 back to 240
    // takes 1.2 s.
    if (_kecepatan < target)
        _kecepatan = std::min(_kecepatan + NAIK_PER_DETIK * dt, target);
    else
        _kecepatan = std::max(_kecepatan - TURUN_PER_DETIK * dt, target);
    if (_kecepatan <= 0.01f) return;
    // One frame turns the disc by at most 9 degrees. At 600 degrees per second and 60 frames the
    // step would be 10 and is cut to 9; a long frame does not make the disc jump.
    _sudut = std::fmod(_sudut + std::min(_kecepatan * dt, LANGKAH_MAKS), 360.0f);
    if (now >= _hitungLagi) ukurSumbu();
    // Our renderers have no culling state of their own: an enabled, active disc counts as seen.
    const MeshRenderer* r = _utama.get();
    // The angle goes on advancing while the disc is hidden; only the writing of transforms is
    // skipped.
    if (!r || (r->enabled && r->gameObject().activeInHierarchy())) terapkan();
}

void ZupRotorMagnet::siapkanPart(GameObject& root) {
    // Walks down through single children until it meets a mesh or a branch, then back up past
    // objects with a placement marker. Turning a marked object would disturb its fitted placement,
    // and the root is refused for the same reason.
    Transform* cur = &root.transform();
    while (cur->childCount() == 1 && !cur->gameObject().getComponent<MeshRenderer>()) cur = cur->getChild(0);
    while (cur != &root.transform() && ditandai(cur->gameObject())) cur = cur->parent();
    if (cur == &root.transform() || ditandai(cur->gameObject()) || !cur->parent()) {
        Log::info("[RotorMagnet] '" + root.name() +
                  "': ga ada objek kosong buat diputer (mesh langsung di akar / ber-FitmentPart) → ga muter.");
        return;
    }
    _poros = cur;
    _pos0 = cur->localPosition();
    _rot0 = cur->localRotation();
    _skala0 = cur->localScale();
    Transform* induk = cur->parent();
    std::vector<Transform*> semua;
    descendants(*cur, semua);
    // Each cover keeps two poses: one relative to the pivot's parent, used to hold it still while
    // the pivot turns, and its local one, used to restore it.
    for (Transform* t : semua) {
        if (!Tutup(t->gameObject()) || ditandai(t->gameObject())) continue;
        _diam.push_back({t, induk->inverseTransformPoint(t->position()), t->localPosition(),
                         Quaternion::inverse(induk->rotation()) * t->rotation(), t->localRotation()});
    }
    // Clears the previous part's axis, so that ukurSumbu does not match the new direction to it.
    _sumbuInduk = Vector3();
    ukurSumbu();
    // Without a clear disc shape the bike's own right direction serves as the axis. Without any
    // usable mesh the pivot is dropped, and lateUpdate then stops early for this part.
    if (!_adaSumbuMesh) sumbuMotor();
    if (!_utama) {
        Log::info("[RotorMagnet] '" + root.name() + "': ga ada mesh rotor → ga muter.");
        _poros = nullptr;
        _diam.clear();
    }
}

void ZupRotorMagnet::ukurSumbu() {
    _hitungLagi = Time::unscaledTime() + 1;
    _utama = nullptr;
    _adaSumbuMesh = false;
    Transform* pivot = _poros.get();
    if (!pivot) return;
    // Measuring in the pivot's own space cancels its current rotation, so this can be repeated
    // while the disc is turning.
    const Matrix4x4 keLokal = pivot->worldToLocalMatrix();
    float terbaik = -1;
    for (MeshFilter* mf : pivot->gameObject().getComponentsInChildren<MeshFilter>()) {
        const std::shared_ptr<Mesh>& mesh = mf->sharedMesh;
        auto* renderer = mf->gameObject().getComponent<MeshRenderer>();
        if (!mesh || !renderer || !renderer->enabled || underCover(mf->transform(), *pivot)) continue;
        const Matrix4x4 M = keLokal * mf->transform().localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        // The three bits of i choose the signs of a corner: 5 means +x, -y, +z. All eight are
        // needed because a rotated box can have its limits at any corner.
        for (int i = 0; i < 8; ++i) {
            const Vector3 c = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z);
            const Vector3 p = M.multiplyPoint3x4(c);
            lo = Vector3::min(lo, p);
            hi = Vector3::max(hi, p);
        }
        const Vector3 s = hi - lo;
        // The small floor keeps a completely flat mesh from having zero volume, so flat meshes can
        // still be compared by their other two sides.
        const float volume = std::max(s.x, 1e-6f) * std::max(s.y, 1e-6f) * std::max(s.z, 1e-6f);
        if (volume <= terbaik) continue;
        terbaik = volume;
        _utama = renderer;
        _tengahPoros = M.multiplyPoint3x4(b.center);
        const std::array<Vector3, 3> edge{M.multiplyVector({2 * b.extents.x, 0, 0}), M.multiplyVector({0, 2 * b.extents.y, 0}),
                                          M.multiplyVector({0, 0, 2 * b.extents.z})};
        const float a = edge[0].magnitude(), bb = edge[1].magnitude(), c = edge[2].magnitude();
        const int k = a <= bb && a <= c ? 0 : bb <= c ? 1 : 2;
        std::array<float, 3> len{a, bb, c};
        std::array<float, 3> sorted = len;
        std::sort(sorted.begin(), sorted.end());
        // Accepts the shortest edge as the axis only if it is clearly shorter than the middle one.
        // Edges of 0.02, 0.1 and 0.1 pass, as 0.02 is below 0.06; a rod of 0.02, 0.02 and 0.1
        // fails. A larger mesh later in the loop overwrites the result, so the flag belongs to
        // _utama.
        _adaSumbuMesh = sorted[0] < 0.6f * sorted[1] && sorted[0] > 1e-6f;
        if (_adaSumbuMesh) _sumbuPoros = edge[k].normalized();
    }
    if (!_adaSumbuMesh) return;
    Vector3 v = (_rot0 * Vector3::scale(_skala0, _sumbuPoros)).normalized();
    v = snap(v, 8);
    // A box axis has no preferred sign. Keeping the side of the last measurement stops the disc
    // from reversing when it is measured again; the length test skips this for a freshly cleared
    // axis.
    if (_sumbuInduk.sqrMagnitude() > 0.5f && Vector3::dot(_sumbuInduk, v) < 0) v = -v;
    _sumbuInduk = v;
}

void ZupRotorMagnet::sumbuMotor() {
    const Transform* induk = _poros ? _poros->parent() : nullptr;
    const Vector3 kanan = _mm ? _mm->transform().right() : Vector3::right();
    const Vector3 v = induk ? induk->inverseTransformDirection(kanan) : kanan;
    // Allows 25 degrees here instead of 8, since the bike's right is only an estimate of the
    // part's axis.
    _sumbuInduk = v.magnitude() < 0.0001f ? Vector3(1, 0, 0) : snap(v.normalized(), 25);
}

// Turns about the disc's centre, which need not be the pivot's origin. The shift c - q * c keeps
// that centre in place: with c at (0, 0.1, 0) and half a turn about x, the pivot moves up by 0.2.
void ZupRotorMagnet::terapkan() {
    Transform* pivot = _poros.get();
    if (!pivot) return;
    const Quaternion q = Quaternion::angleAxis(_sudut, _sumbuInduk);
    pivot->setLocalRotation(q * _rot0);
    const Vector3 c = _rot0 * Vector3::scale(_skala0, _tengahPoros);
    pivot->setLocalPosition(_pos0 + c - q * c);
    Transform* induk = pivot->parent();
    // Runs after the pivot has moved, because the covers are its descendants and have just been
    // carried along. An outer cover is set before a nested one, whose world pose would otherwise
    // be moved again.
    for (const Diam& d : _diam) {
        Transform* t = d.t.get();
        if (!t) continue;
        t->setPosition(induk ? induk->transformPoint(d.posInduk) : d.posInduk);
        t->setRotation(induk ? induk->rotation() * d.rotInduk : d.rotInduk);
    }
}

// Keeps the pivot and the cover list, so a component that is enabled again can resume with the
// same part. Speed and angle start from zero then.
void ZupRotorMagnet::BalikinDiam() {
    if (Transform* pivot = _poros.get()) {
        pivot->setLocalPosition(_pos0);
        pivot->setLocalRotation(_rot0);
    }
    for (const Diam& d : _diam) {
        if (Transform* t = d.t.get()) {
            t->setLocalPosition(d.posLokal);
            t->setLocalRotation(d.rotLokal);
        }
    }
    _sudut = 0;
    _kecepatan = 0;
}

void ZupRotorMagnet::onDisable() { BalikinDiam(); }

}  // namespace zup::game
