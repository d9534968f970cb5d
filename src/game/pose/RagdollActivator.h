#pragma once
// Crash ragdoll and respawn of the local player's bike: a hard hit hides and
// freezes the riding bike, lends its model to a tumbling wreck, throws the
// rider off as a ragdoll with the bike's momentum and shows the reset
// button; the respawn puts the bike back upright where the wreck lies.
// Copies of other players' bikes never crash.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class RideBody;
class RodalajuBikeController;
class Rigidbody;
class ColliderComponent;
class MeshRendererData;
}

namespace zup::game {

class RagdollActivator : public Behaviour, public PhysicsListener {
public:
    Ref<RodalajuBikeController> bikeController;
    bool pakaiMotorAsli = true;
    /// Templates (resource paths); empty means none.
    std::string dummyBikePrefab;
    std::string characterRagdollPrefab;
    /// The riding character whose bone rotations the ragdoll takes.
    Ref<Transform> characterAnimator;
    float impactThreshold = 10;
    bool IgnoreBottomCollision = true;
    Event<> onRagdollActivated;
    Event<> onBikeReEnabled;

    Ref<RideBody> bikeRigidbody;
    bool isRagdollActivated = false;
    Ref<GameObject> bikeRagdollInstance;
    Ref<GameObject> characterRagdollInstance;
    Ref<RideBody> bikeCollider;
    Ref<GameObject> resetButtonUI;
    bool isLocalBike = true;

    static inline bool RagdollSiapPakai = true;
    static inline bool LewatiDiGarasi = true;
    static constexpr const char* SCENE_GARASI = "SCENEBARU";

    RagdollActivator() = default;
    /// Template copies carry the settings; run-time state starts fresh.
    RagdollActivator(const RagdollActivator& other);

    /// Throws the rider off now (local bikes that are not crashed).
    void ForceActivateRagdoll();
    /// The respawn: only when crashed and local.
    void ReEnableBike();
    void ResetBike();
    /// A replay shows the crashed bike as it rode: true takes the lent model home and shows what
    /// the crash hid, with the wreck and the thrown rider put away; false puts the crash back as
    /// it was. Nothing on a bike that has not crashed.
    void TampilUntukReplay(bool tampil);
    bool DipinjamReplay() const { return _diReplay; }
    /// Armed: the crash test runs on contacts.
    bool Bersiap() const { return _siapRagdoll; }
    /// The prepared spare ragdoll, when one waits.
    GameObject* Cadangan() const { return _ragdollCadangan.get(); }
    /// The crash test of one contact: the speed change and the point (world).
    bool UjiTabrakan(float impulse, const Vector3& titik) const;
    /// What the last crash hid: the renderers, their owners (none once destroyed, then the
    /// renderer must not be read) and their states before; equal lengths, empty before a crash.
    const std::vector<MeshRendererData*>& cachedRenderers() const { return _cachedRenderers; }
    const std::vector<Ref<Component>>& cachedRendererOwners() const { return _cachedRendererOwners; }
    const std::vector<bool>& cachedRendererEnabled() const { return _cachedRendererEnabled; }

    void start() override;
    void onDestroy() override;
    void onCollisionEnter(const CollisionInfo& collision) override;

private:
    void Crash();
    /// The thrown figure wears what the rider wore: items and colours.
    void PakaikanTampilan(GameObject& ragdoll) const;
    void PinjamkanModel();
    void KembalikanModel();
    /// Shows the lent model's renderers (not the rider's) and turns off its unfit colliders.
    void TampilkanModelPinjaman(Transform& model);
    Routine SiapkanCadangan();
    GameObject* CariTombolReset();
    void TampilTombol(bool tampil);

    bool _siapRagdoll = false;
    Ref<GameObject> _ragdollCadangan;
    std::vector<Ref<Transform>> _poseTulang;
    std::vector<Vector3> _posePos;
    std::vector<Quaternion> _poseRot;
    bool _ragdollDariCadangan = false;
    std::vector<MeshRendererData*> _cachedRenderers;
    std::vector<Ref<Component>> _cachedRendererOwners;
    std::vector<bool> _cachedRendererEnabled;
    Ref<Transform> _visual, _indukVisual;
    int _urutanVisual = 0;
    Vector3 _visualLocalPos, _visualLocalScale{1, 1, 1};
    Quaternion _visualLocalRot = Quaternion::identity();
    std::vector<Ref<ColliderComponent>> _colVisual;
    std::vector<bool> _colVisualEnabled;
    bool _diReplay = false;
    Vector3 _bangkaiLokalPos, _bangkaiLokalSkala{1, 1, 1};
    Quaternion _bangkaiLokalRot = Quaternion::identity();
};

}  // namespace zup::game
