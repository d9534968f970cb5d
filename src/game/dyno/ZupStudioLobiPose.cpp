// The bike's pose snapshot: taken behind the entering curtain, compared and
// put back on leaving, so a studio visit never leaves a wheel turned or a
// part shifted in the lobby.
#include <algorithm>
#include <cmath>

#include "game/dyno/ZupStudioLobi.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// A part counts as changed only when it is strictly past one of these, in metres or degrees, so
// float noise is not reported.
constexpr float GeserMaks = 0.002f, PutarMaks = 0.5f;

// fmod keeps the sign of its input, hence the second step: -90 becomes 270, and 450 becomes 90.
float ke360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

float ZupStudioLobi::SudutAntara(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The cap at 1 keeps rounding from handing acos a value that gives NaN.
    const float d = std::min(std::fabs(Quaternion::dot(a, b)), 1.0f);
    // This cuts off angles under about 0.16 degrees, well below PutarMaks.
    if (d > 0.999999f) return 0;
    return 2 * std::acos(d) * 57.29578f;
}

void ZupStudioLobi::PotretPoseMotor() {
    _poseT.clear();
    _posePos.clear();
    _poseRot.clear();
    _poseAkar = _motor;
    // Raised even when there is no root, so that a check still waiting from an earlier exit sees
    // it is out of date.
    ++_poseGen;
    Transform* akar = _poseAkar.get();
    if (!akar) return;
    _poseAkarPos = akar->position();
    _poseAkarRot = akar->rotation();
    // Depth first in hierarchy order; a humanoid animator below the root marks the rider's skeleton.
    struct Langkah {
        Transform* t;
        bool kerangka;
    };
    std::vector<Langkah> tumpuk{{akar, false}};
    while (!tumpuk.empty()) {
        const Langkah l = tumpuk.back();
        tumpuk.pop_back();
        bool kerangka = l.kerangka;
        if (const Animator* a = l.t->gameObject().getComponent<Animator>()) kerangka = l.t != akar && a->isHuman();
        // The children are pushed further down, so skipping here leaves out the whole skeleton. An
        // animator on the root itself never causes a skip.
        if (kerangka) continue;
        if (l.t != akar) {
            _poseT.emplace_back(l.t);
            _posePos.push_back(l.t->localPosition());
            _poseRot.push_back(l.t->localRotation());
        }
        // The stack returns the last push first, so pushing backwards visits child 0 first.
        for (size_t i = l.t->childCount(); i-- > 0;) tumpuk.push_back({l.t->getChild(i), kerangka});
    }
}

std::string ZupStudioLobi::BedaPoseMotor(int& jumlah) const {
    jumlah = 0;
    Transform* akar = _poseAkar.get();
    if (!akar) return {};
    std::string teks;
    const Culture& inv = Culture::invariant();
    // The root is compared in world space and the parts in local space, so a shifted root does not
    // mark every part as changed.
    const float geserAkar = Vector3::distance(akar->position(), _poseAkarPos);
    const float putarAkar = SudutAntara(akar->rotation(), _poseAkarRot);
    if (geserAkar > GeserMaks || putarAkar > PutarMaks) {
        ++jumlah;
        const Vector3 e = (akar->rotation() * Quaternion::inverse(_poseAkarRot)).eulerAngles();
        teks += TextFormat::format(inv, "AKAR(geser {0:F3} m, putar {1:F1}° = {2:F0}/{3:F0}/{4:F0}) ", geserAkar, putarAkar,
                                   ke360(e.x), ke360(e.y), ke360(e.z));
    }
    for (size_t i = 0; i < _poseT.size(); ++i) {
        Transform* t = _poseT[i].get();
        // Parts that are gone are passed over; the index still pairs the three lists.
        if (!t) continue;
        const float geser = Vector3::distance(t->localPosition(), _posePos[i]);
        const float putar = SudutAntara(t->localRotation(), _poseRot[i]);
        if (geser <= GeserMaks && putar <= PutarMaks) continue;
        ++jumlah;
        // The count goes on past the limit; only the text stops at 14 parts.
        if (jumlah <= MaksBagianDitulis)
            teks += TextFormat::format(inv, "{0}(geser {1:F3}, putar {2:F1}°) ", t->gameObject().name(), geser, putar);
    }
    return teks;
}

void ZupStudioLobi::CatatPoseMotor(const std::string& label) {
    if (!_poseAkar) return;
    int n = 0;
    const std::string teks = BedaPoseMotor(n);
    if (n != 0)
        Log::info(TextFormat::format(Culture::invariant(), "[StudioLobi] pose motor {0}: {1} bagian beda dari lobi → {2}",
                                     label, n, teks));
    else
        Log::info("[StudioLobi] pose motor " + label + ": sama ✅");
}

void ZupStudioLobi::BalikinPoseMotor() {
    Transform* akar = _poseAkar.get();
    if (!akar) return;
    int n = 0;
    const std::string teks = BedaPoseMotor(n);
    if (n < 1) {
        Log::info("[StudioLobi] pose motor pas keluar: sama ✅");
    } else {
        Log::info(TextFormat::format(Culture::invariant(),
                                     "[StudioLobi] pose motor pas keluar: {0} bagian beda dari lobi → dibalikin: {1}", n, teks));
        akar->setPositionAndRotation(_poseAkarPos, _poseAkarRot);
        // Once anything is over tolerance every surviving part is written back, including those
        // with smaller drift.
        for (size_t i = 0; i < _poseT.size(); ++i)
            if (Transform* t = _poseT[i].get()) {
                t->setLocalPosition(_posePos[i]);
                t->setLocalRotation(_poseRot[i]);
            }
    }
    // The late check needs an active component to run its routine; without one the snapshot is
    // dropped now.
    if (isActiveAndEnabled())
        startRoutine(CekPoseSesudahKeluar());
    else
        dropPotret();
}

Routine ZupStudioLobi::CekPoseSesudahKeluar() {
    const int gen = _poseGen;
    co_await waitRealtime(1);
    // A new entry took its own snapshot meanwhile: that one is not ours to drop.
    if (gen != _poseGen) co_return;
    // This second look only logs what moved after leaving; it restores nothing.
    CatatPoseMotor("1 dtk sesudah keluar");
    dropPotret();
}

void ZupStudioLobi::dropPotret() {
    _poseAkar = nullptr;
    _poseT.clear();
    _posePos.clear();
    _poseRot.clear();
}

}  // namespace zup::game
