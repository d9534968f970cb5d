/*
 * Binding records the slot indexes and resting poses once, and following then works out each
 * mount's local pose from that rest and the underbone fitted at the moment. Segarkan does both at
 * once; lateUpdate repeats the following and searches for the socket again only when the fitted
 * object has changed. Targets are built from the stored rest or the socket, not from the mount's
 * current pose, so repeated frames add up no drift.
 */
#include "game/fitment/UnderBoneSocket.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Depth first, the object itself first, inactive pieces included.
Transform* cari(Transform* akar, const std::string& nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = cari(akar->getChild(i), nama)) return t;
    return nullptr;
}

bool punyaMount(const ModSlot& s, T tipe) { return s.partType == tipe && s.mountPoint; }

std::optional<UnderBoneSocket::Ikat> ikat(const MotorModManager& mm, T tipe, const char* socket) {
    for (size_t i = 0; i < mm.modSlots.size(); ++i) {
        const ModSlot& s = mm.modSlots[i];
        // A slot of the right type but without a mount is passed over, so the first one that has a
        // mount gets bound.
        if (!punyaMount(s, tipe)) continue;
        UnderBoneSocket::Ikat k;
        k.slot = i;
        k.namaSocket = socket;
        k.asalPos = s.mountPoint->localPosition();
        k.asalRot = s.mountPoint->localRotation();
        k.asalSkala = s.mountPoint->localScale();
        return k;
    }
    return std::nullopt;
}

// Within 0.05 degree of each other.
bool putaranSama(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps rounding from handing acos a value outside its domain.
    const float d = std::min(std::fabs(Quaternion::dot(a, b)), 1.0f);
    return d > 0.999999f || 2.0f * std::acos(d) * 57.29578f <= 0.05f;
}

}  // namespace

void UnderBoneSocket::Segarkan(MotorModManager* mm) {
    if (!Aktif || !mm || mm->modSlots.empty()) return;
    const bool ada = std::any_of(mm->modSlots.begin(), mm->modSlots.end(), [](const ModSlot& s) {
        return punyaMount(s, T::Breket_UnderBone) || punyaMount(s, T::Persneling);
    });
    if (!ada) return;
    // An existing follower is reused, which keeps the resting poses from its first binding.
    auto* f = mm->getComponent<UnderBoneSocket>();
    if (!f) f = mm->gameObject().addComponent<UnderBoneSocket>();
    if (!f) return;
    // CariSocket goes first because it sets _ubTerakhir, which Ikuti reads.
    f->CariSocket();
    f->Ikuti();
}

void UnderBoneSocket::Siapkan() {
    // A set _mm also means "already bound". Binding again would take a mount that Terapkan has
    // moved as the new rest.
    if (_mm) return;
    MotorModManager* mm = getComponent<MotorModManager>();
    if (!mm) return;
    _mm = mm;
    for (size_t i = 0; i < mm->modSlots.size() && !_slotUB; ++i)
        if (mm->modSlots[i].partType == T::Under_Bone) _slotUB = i;
    // The resting poses are taken once, before anything moved the mounts.
    _breket = ikat(*mm, T::Breket_UnderBone, "");
    _persneling = ikat(*mm, T::Persneling, SOCKET_PERSNELING);
}

GameObject* UnderBoneSocket::objekUB() const {
    MotorModManager* mm = _mm.get();
    // The index was taken at binding time, so it is checked against the list's present length.
    if (!mm || !_slotUB || *_slotUB >= mm->modSlots.size()) return nullptr;
    return mm->modSlots[*_slotUB].currentObject.get();
}

void UnderBoneSocket::CariSocket() {
    Siapkan();
    if (!_mm) return;
    GameObject* ub = objekUB();
    // Stored even when null, so that lateUpdate does not search again each frame while no
    // underbone is fitted.
    _ubTerakhir = ub;
    if (_persneling) _persneling->socket = ub ? cari(&ub->transform(), _persneling->namaSocket) : nullptr;
}

void UnderBoneSocket::lateUpdate() {
    if (!Aktif) return;
    if (!_mm) Siapkan();
    if (!_mm) {
        // With no manager on the object there is nothing to follow, so the component switches
        // itself off instead of retrying each frame.
        setEnabled(false);
        return;
    }
    if (objekUB() != _ubTerakhir.get()) CariSocket();
    Ikuti();
}

void UnderBoneSocket::Ikuti() {
    MotorModManager* mm = _mm.get();
    if (!mm) return;
    GameObject* ub = _ubTerakhir.get();
    Transform* mountUB = _slotUB && *_slotUB < mm->modSlots.size() ? mm->modSlots[*_slotUB].mountPoint.get() : nullptr;
    Transform* u = ub ? &ub->transform() : nullptr;
    Terapkan(_breket, false, u, mountUB);
    Terapkan(_persneling, true, u, mountUB);
}

// Chooses between socket pose, carried movement and rest, then writes the mount only if the result
// differs from where it already is.
void UnderBoneSocket::Terapkan(const std::optional<Ikat>& k, bool modeSocket, Transform* u, Transform* a) {
    MotorModManager* mm = _mm.get();
    if (!k || !mm || k->slot >= mm->modSlots.size()) return;
    Transform* m = mm->modSlots[k->slot].mountPoint.get();
    Transform* p = m ? m->parent() : nullptr;
    if (!p) return;
    // A mount never follows something it carries.
    if ((u && u->isChildOf(*m)) || (a && a->isChildOf(*m))) return;
    const Matrix4x4 h = Matrix4x4::trs(k->asalPos, k->asalRot, k->asalSkala);
    // Rest is the starting answer, so a mount returns there when the underbone is removed.
    Matrix4x4 t = h;
    Transform* socket = k->socket.get();
    // Without this base pose the underbone's movement can't be measured, and a mount without a
    // socket stays at rest.
    const UnderBoneDasar* dasar = u ? u->gameObject().getComponent<UnderBoneDasar>() : nullptr;
    // A socket lying under the mount would move along with it, and the mount would chase itself.
    if (modeSocket && socket && !socket->isChildOf(*m)) {
        t = p->worldToLocalMatrix() * socket->localToWorldMatrix();
    } else if (u && dasar && a && u->parent() == a) {
        // The movement the settings gave the underbone, in its mount's space, carried over.
        const Matrix4x4 l = Matrix4x4::trs(u->localPosition(), u->localRotation(), u->localScale());
        const Matrix4x4 b = Matrix4x4::trs(dasar->pos, dasar->rot, dasar->skala);
        // Identity while the underbone sits at its base pose. With a base height of 0.10, a
        // present height of 0.12 and no turn or scaling, it is a shift of 0.02 upwards.
        const Matrix4x4 d = l * b.inverse();
        // Read from the right: the resting pose goes out through the parent to world space, into
        // the underbone mount's space, takes the movement there, and comes back to the parent's
        // space. With an identity movement this gives the resting pose again.
        t = p->worldToLocalMatrix() * a->localToWorldMatrix() * d * a->worldToLocalMatrix() * p->localToWorldMatrix() * h;
    }
    const Vector3 pos = t.getColumn(3).toVector3();
    const Quaternion rot = t.rotation();
    const Vector3 skala = t.lossyScale();
    // The limits are squared lengths: 2.5e-9 is a distance of 0.00005 and 1e-8 a scale difference
    // of 0.0001.
    if ((pos - m->localPosition()).sqrMagnitude() <= 2.5e-9f && putaranSama(rot, m->localRotation()) &&
        (skala - m->localScale()).sqrMagnitude() <= 1e-8f)
        return;
    m->setLocalPositionAndRotation(pos, rot);
    m->setLocalScale(skala);
}

}  // namespace zup::game
