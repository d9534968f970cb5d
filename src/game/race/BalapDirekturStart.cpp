// The start as a small skill game: the launch needle filled by the throttle during the
// countdown, its judgement at GO (a push, a wheel-spin or nothing), and the first seconds in
// which racers side by side pass through each other instead of piling up.
#include <cmath>

#include "game/camera/FreeOrbitCamera.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapUI.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Prefix for the log lines written here, so they can be filtered by the class name.
constexpr const char* TAG = "[BalapDirektur] ";

// Drops the height part. Distances and push directions taken from the result ignore slopes and
// jumps.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

// ---- launch needle ----

float BalapDirektur::GasPemain() {
    // Throttle from 0 to 1 for the needle. No player or no transform counts as no throttle. A bike
    // input above 0.5 is returned as it stands; below that, a held touch button, W or the up arrow
    // counts as full throttle, and otherwise the small analogue value is passed on.
    const Pembalap* p = Pemain();
    if (!p || !p->T()) return 0;
    const float a = p->bike ? p->bike->bikeInput.Accelerate : 0.0f;
    if (a > 0.5f) return a;
    BikeInputProvider* in = input();
    const Input& key = Input::shared();
    if ((in && in->AccelerateButton && in->AccelerateButton->isPressed) || key.getKey(KeyCode::W)) return 1;
    if (key.getKey(KeyCode::UpArrow)) return 1;
    return a;
}

// Runs the needle for dtk real seconds, one step per frame. A dtk of zero or less returns without
// waiting a frame. Jarum is not reset here, so it carries over from one call to the next.
Routine BalapDirektur::TungguJarum(float dtk) {
    // Unscaled: the needle keeps its pace under any time scale.
    float t = 0;
    while (t < dtk) {
        const float dt = Time::unscaledDeltaTime();
        t += dt;
        if (pakaiStartSempurna) {
            // The needle climbs faster the fuller it is: 0.55 per second at 0, 0.85 at 0.5 and
            // 1.15 at 1, so holding the throttle fills it from empty in about 1.2 seconds. Letting
            // go drains it at a steady 0.9 per second.
            if (GasPemain() > 0.5f) Jarum += dt * (Jarum * 0.6f + 0.55f);
            else Jarum -= dt * 0.9f;
            Jarum = std::clamp(Jarum, 0.0f, 1.0f);
            _jarumMaks = std::max(_jarumMaks, Jarum);
        }
        co_await nextFrame();
    }
}

// Judges the needle as it stands at this moment; the peak only goes to the log. A needle in
// neither band gives the player nothing. The green band is tested first, so it wins if the bands
// ever overlap.
void BalapDirektur::NilaiStartSempurna() {
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "GO · jarum {0:0.00} (puncak {1:0.00}) · hijau {2}-{3}", Jarum,
                                 _jarumMaks, HIJAU_MIN, HIJAU_MAX));
    if (Pembalap* p = Pemain(); p && p->bike) {
        if (Jarum >= HIJAU_MIN && Jarum <= HIJAU_MAX) {
            StartSempurnaDidapat = true;
            TambahDorong(*p->bike, false);
            if (_ui) _ui->TeksStart(ZupBahasa::T("START SEMPURNA!"), Color32{139, 224, 78, 255}.toColor());
            if (FreeOrbitCamera* k = FreeOrbitCamera::Instance.get()) k->Shake(0.15f, 0.4f, 5);
        } else if (Jarum >= MERAH) {
            TambahDorong(*p->bike, true);
            if (_ui) _ui->TeksStart(ZupBahasa::T("BAN SELIP!"), Color32{255, 90, 74, 255}.toColor());
        }
    }
    // Each computer rider rolls once on its own. A failed roll just means no push: these riders
    // are not given wheel-spin.
    for (Pembalap& p : pembalap)
        if (!p.pemain && p.bike && Random::shared().value() < PELUANG_AI_SEMPURNA) TambahDorong(*p.bike, false);
}

// Only logs the camera pose and changes nothing. Without an orbit camera there is no line, while a
// missing lens or blur is logged as 0.
void BalapDirektur::CatatKameraStart() {
    const FreeOrbitCamera* k = FreeOrbitCamera::Instance.get();
    if (!k) return;
    const Vector3 p = k->transform().position();
    const Vector3 e = k->transform().eulerAngles();
    const MotionBlur* mb = k->motionBlur();
    const Camera* c = k->cam.get();
    Log::info(TextFormat::format(Culture::invariant(),
                                 std::string(TAG) + "📷 layar start: kamera ({0:F2}, {1:F2}, {2:F2}) yaw {3:F1} pitch {4:F1}, FOV {5:F1}, blur {6:F2}",
                                 p.x, p.y, p.z, e.y, FreeOrbitCamera::PitchBertanda(e.x), c ? c->fieldOfView : 0.0f,
                                 mb ? mb->intensity.value : 0.0f));
}

// Queues an effect with its end time; the velocity first changes when TerapkanDorong runs. Entries
// are not merged, so two pushes on one bike add up while both last.
void BalapDirektur::TambahDorong(RodalajuBikeController& bike, bool selip) {
    RideBody* rb = bike.bikeReferences.BikeRb.get();
    if (!rb) return;
    // The push follows the Rotator where the bike has one, otherwise the bike's own transform.
    Transform* arah = bike.bikeReferences.Rotator ? bike.bikeReferences.Rotator.get() : &bike.transform();
    _dorong.push_back({rb, arah, Time::time() + (selip ? SELIP_DTK : BOOST_DTK), selip});
}

// Applies the queued effects for one physics step. It scales by the fixed time step, so it has to
// run once per step for the push to come out at BOOST_AKSEL.
void BalapDirektur::TerapkanDorong() {
    const float sekarang = Time::time(), dt = Time::fixedDeltaTime();
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = _dorong.size(); i-- > 0;) {
        Dorong& d = _dorong[i];
        RideBody* rb = d.rb.get();
        // A body that has gone, run out of time or turned kinematic loses its entry for good; the
        // effect does not resume later.
        if (!rb || sekarang > d.sampai || rb->isKinematic()) {
            _dorong.erase(_dorong.begin() + std::ptrdiff_t(i));
            continue;
        }
        Vector3 v = rb->velocity();
        if (d.selip) {
            // Wheel-spin takes a tenth of the flat speed per step, so 10 becomes 9, then 8.1.
            // Vertical speed is kept so that falling is not slowed.
            rb->setVelocity({v.x * 0.9f, v.y, v.z * 0.9f});
            continue;
        }
        const Transform* t = d.arah.get();
        const Vector3 f = t ? datar(t->forward()) : Vector3::zero();
        // A direction pointing almost straight up or down leaves a flat part shorter than 0.1, too
        // little to normalise into a heading, so that step adds nothing.
        if (f.sqrMagnitude() > 0.01f) rb->setVelocity(v + f.normalized() * (dt * BOOST_AKSEL));
    }
}

// ---- no-collision start ----

std::vector<BalapDirektur::Kollider> BalapDirektur::KolliderPembalap(const Pembalap& p) {
    // Collects solid shapes from the whole hierarchy, inactive objects included, each with the
    // component that owns it. Triggers are left out, so ignoring these shapes does not touch
    // trigger contacts.
    std::vector<Kollider> out;
    const Transform* t = p.T();
    if (!t) return out;
    for (ColliderComponent* c : t->gameObject().getComponentsInChildren<ColliderComponent>(true))
        if (Collider* x = c->collider(); x && !c->isTrigger()) out.push_back({c, x});
    // A ride body's own shapes carry no component of their own.
    for (RideBody* rb : t->gameObject().getComponentsInChildren<RideBody>(true))
        for (const auto& x : rb->colliders())
            if (x && !x->isTrigger()) out.push_back({rb, x.get()});
    return out;
}

// Switches contact off or on between every live shape of one racer and every live shape of the
// other.
void BalapDirektur::Abaikan(const std::vector<Kollider>& a, const std::vector<Kollider>& b, bool abaikan) {
    auto hidup = [](const Kollider& k) {
        // The owner is tested before the shape is read, so a shape whose owner is gone is not
        // touched.
        const Component* c = k.pemilik.get();
        if (!c || !k.c || !k.c->enabled() || !c->gameObject().activeInHierarchy()) return false;
        const auto* bh = dynamic_cast<const Behaviour*>(c);
        return !bh || bh->enabled();
    };
    for (const Kollider& x : a) {
        if (!hidup(x)) continue;
        for (const Kollider& y : b)
            if (hidup(y)) Physics::world().setCollisionIgnored(*x.c, *y.c, abaikan);
    }
}

void BalapDirektur::MulaiStartAman() {
    // Pairs left from an earlier start are restored first, otherwise clearing the list would lose
    // track of them.
    PulihkanTabrakan();
    std::vector<std::pair<const Pembalap*, std::vector<Kollider>>> ada;
    for (const Pembalap& p : pembalap)
        if (p.T()) ada.emplace_back(&p, KolliderPembalap(p));
    for (size_t i = 0; i < ada.size(); ++i) {
        // Starting at i + 1 visits each pair once and never pairs a racer with itself: four racers
        // give six pairs.
        for (size_t j = i + 1; j < ada.size(); ++j) {
            Abaikan(ada[i].second, ada[j].second, true);
            _pasangHantu.push_back({ada[i].second, ada[j].second, ada[i].first->info, ada[j].first->info});
        }
    }
    _amanMulai = Time::time();
    // Zero lets the first distance check run as soon as AMAN_MIN has passed.
    _amanCek = 0;
    Log::info(std::string(TAG) + "🛡 start aman: " + std::to_string(_pasangHantu.size()) +
              " pasang pembalap tembus sementara");
}

// Gives contact back pair by pair, at most four times a second and not before AMAN_MIN has passed.
void BalapDirektur::CekStartAman() {
    const float sekarang = Time::time();
    if (_pasangHantu.empty() || sekarang - _amanMulai < AMAN_MIN || sekarang < _amanCek) return;
    _amanCek = sekarang + 0.25f;
    for (size_t i = _pasangHantu.size(); i-- > 0;) {
        PasangHantu& p = _pasangHantu[i];
        const Transform* ta = p.pa ? p.pa->transform.get() : nullptr;
        const Transform* tb = p.pb ? p.pb->transform.get() : nullptr;
        // Racers still close stay ghosts, since turning contact on while they overlap would throw
        // them apart. Height is ignored in the distance. If either transform is gone, the pair is
        // released at once.
        if (ta && tb && datar(ta->position() - tb->position()).magnitude() < JARAK_PISAH) continue;
        Abaikan(p.a, p.b, false);
        _pasangHantu.erase(_pasangHantu.begin() + std::ptrdiff_t(i));
    }
    if (_pasangHantu.empty())
        Log::info(TextFormat::format(Culture::invariant(),
                                     std::string(TAG) + "🛡 start aman selesai ({0:0.0} dtk) → tabrakan antar pembalap normal lagi",
                                     sekarang - _amanMulai));
}

// Ends all ghosting whatever the distance. With an empty list it does nothing, so it can be called
// at any time.
void BalapDirektur::PulihkanTabrakan() {
    for (const PasangHantu& p : _pasangHantu) Abaikan(p.a, p.b, false);
    _pasangHantu.clear();
}

}  // namespace zup::game
