#pragma once
// The older layer of selectable riding poses: named presets that offset the
// pose anchors of BikerAnimationTargets (and the head and reverse-step legs
// through the riding animation's pose-offset fields), blended after every
// frame's updates. One instance per device is Local (the own ridden bike);
// its changes go to the room as a pose code through the bike hub. It also
// owns the shared table of extra base offsets the grip offsets fill.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerAnimationController;
class BikerAnimationTargets;

/// What the per-bike pose system offers when it takes this layer over.
class PenerusPose {
public:
    virtual ~PenerusPose() = default;
    virtual void ToggleKode(int kode) = 0;
    /// Selects the library pose for a code (none when no pose matches) and sends its code.
    virtual void PilihKode(int kode) = 0;
    virtual void ClearPose() = 0;
    virtual void TerimaDariRemote(int kode) = 0;
};

/// The bike hub that carries the pose code to the room (the mounting feature's).
class PoseHub {
public:
    virtual ~PoseHub() = default;
    virtual void SyncBikerPoseToNetwork(int kode) = 0;
};

class BikerPoseSystem : public Behaviour {
public:
    struct BikerPose {
        std::string poseName = "New Pose";
        KeyCode hotkey = KeyCode::None;
        float blendSpeed = 5;
        bool overrideHipIdle = false;
        Vector3 hipIdlePosOffset, hipIdleRotOffset;
        bool overrideHipNormalSpeed = false;
        Vector3 hipNormalSpeedPosOffset, hipNormalSpeedRotOffset;
        bool overrideHipHighSpeed = false;
        Vector3 hipHighSpeedPosOffset, hipHighSpeedRotOffset;
        bool overrideHipInAir = false;
        Vector3 hipInAirPosOffset, hipInAirRotOffset;
        bool overrideHipReverse = false;
        Vector3 hipReversePosOffset, hipReverseRotOffset;
        bool overrideSpineIdle = false;
        Vector3 spineIdleRotOffset;
        bool overrideSpineNormalSpeed = false;
        Vector3 spineNormalSpeedRotOffset;
        bool overrideSpineHighSpeed = false;
        Vector3 spineHighSpeedRotOffset;
        bool overrideSpineReverse = false;
        Vector3 spineReverseRotOffset;
        bool overrideLeftLegIdle = false;
        Vector3 leftLegIdlePosOffset, leftLegIdleRotOffset;
        bool overrideLeftLegInMotion = false;
        Vector3 leftLegInMotionPosOffset, leftLegInMotionRotOffset;
        bool overrideLeftLegReverse = false;
        Vector3 leftLegReversePosOffset, leftLegReverseRotOffset;
        bool overrideRightLegIdle = false;
        Vector3 rightLegIdlePosOffset, rightLegIdleRotOffset;
        bool overrideRightLegInMotion = false;
        Vector3 rightLegInMotionPosOffset, rightLegInMotionRotOffset;
        bool overrideRightLegReverse = false;
        Vector3 rightLegReversePosOffset, rightLegReverseRotOffset;
        bool overrideLeftHand = false;
        Vector3 leftHandPosOffset, leftHandRotOffset;
        bool overrideLeftHandReverse = false;
        Vector3 leftHandReversePosOffset, leftHandReverseRotOffset;
        bool overrideRightHand = false;
        Vector3 rightHandPosOffset, rightHandRotOffset;
        bool overrideRightHandReverse = false;
        Vector3 rightHandReversePosOffset, rightHandReverseRotOffset;
        bool overrideHead = false;
        Vector3 headPosOffset, headRotOffset;
        float blendProgress = 0;
    };

    bool bukanPemain = false;
    Ref<BikerAnimationController> animController;
    Ref<BikerAnimationTargets> animTargets;
    std::vector<BikerPose> poses;
    int activePoseIndex = -1;
    bool verboseLog = false;
    /// The per-bike pose system in charge, when it took this layer over.
    Ref<Behaviour> penerus;

    /// @name The local instance
    ///@{
    static BikerPoseSystem* Local() { return local_.get(); }
    static Event<BikerPoseSystem*>& OnLocalRegistered();
    static Event<BikerPoseSystem*>& OnLocalUnregistered();
    ///@}

    /// @name Operations
    ///@{
    void TogglePose(int index);
    void TogglePoseByIndex(int index) { TogglePose(index); }
    void TogglePoseByName(const std::string& poseName);
    void SetActivePose(int index);
    void ClearPose();
    /// A code from the bike's owner (the hub checked the sender); applied, never sent back.
    void SetActivePoseFromRemote(int code);
    bool Diteruskan() const;
    /// Anchors back to their base, weights and offsets to zero, no active preset.
    void KembalikanKeAsli();
    /// Runs the first-frame set-up now when it has not run (a successor taking over before the
    /// first frame switches this layer off, and the buttons still need it registered as Local).
    void PastikanSiap();
    ///@}

    /// @name Extra base offsets (in the anchor's parent space)
    ///@{
    static void SetExtraBase(Transform* anchor, const Vector3& offset);
    static void ClearExtraBase(Transform* anchor);
    static bool AdaExtraBase() { return !extra_.empty(); }
    static bool AmbilExtraBase(const Transform* anchor, Vector3& offset);
    /// The anchor's extra offset; zero when none.
    static Vector3 ExtraBase(const Transform* anchor);
    static size_t JumlahExtraBase() { return extra_.size(); }
    ///@}

    /// The hub of a rider, found among its parents; none by default (offline, garage).
    static inline std::function<PoseHub*(Transform& rider)> CariHub;
    /// The hub's receiver calls this after its owner check: the code goes to the bike's rider.
    static void TerimaDariHub(GameObject& bike, int code);

    /// Blending runs before the riding animation places the targets.
    int executionOrder() const override { return -5; }
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool findReferences();
    void registerLocal();
    void broadcast();
    bool isRemoteCopy() const;
    PenerusPose* successor() const;
    void blend(float dt);

    struct Anchor {
        Ref<Transform> t;
        Vector3 pos;
        Quaternion rot;
    };
    std::vector<Anchor> anchors_;
    Ref<Transform> _tHipIdle, _tHipNormalSpeed, _tHipHighSpeed, _tHipInAir, _tHipReverse, _tSpineIdle,
        _tSpineNormalSpeed, _tSpineHighSpeed, _tSpineReverse, _tLeftLegIdle, _tLeftLegInMotion, _tRightLegIdle,
        _tRightLegInMotion, _tLeftHand, _tLeftHandReverse, _tRightHand, _tRightHandReverse;
    bool started_ = false;

    static inline Ref<BikerPoseSystem> local_;
    static inline std::vector<Ref<BikerPoseSystem>> calonLocal_;
    static inline std::unordered_map<const Transform*, Vector3> extra_;
};

}  // namespace zup::game
