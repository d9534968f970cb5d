#pragma once
// The older single passenger on its figure: sits on the bike, or stands beside
// the player on foot and walks after him. It keeps one of three states, plays
// the matching animator state (mirrored in "AnimState"), cycles idle variants,
// walks with critically damped velocity towards a point beside the player and
// keeps its feet on the ground with a downward ray.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {
class Animator;
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

struct BoncenganData;

class BoncenganController : public Behaviour {
public:
    enum class State { Sitting = 0, Standing = 1, Following = 2 };
    static constexpr int ANIM_STANDING = 0, ANIM_SITTING = 1, ANIM_FOLLOWING = 2;
    static const char* NamaState(State s);
    static int NilaiAnim(State s);

    /// @name Settings
    ///@{
    float followDistance = 2.5f;
    float keepDistance = 1.5f;
    float moveSpeed = 2.0f;
    float accelerationTime = 0.2f;
    float rotationSpeed = 8.0f;
    Vector3 sideOffset{0.7f, 0, 0};
    bool useGroundSnap = true;
    uint32_t groundLayer = 0xFFFFFFFFu;
    float groundOffset = 0;
    float groundSmoothTime = 0.05f;
    float groundRaycastDistance = 5.0f;
    std::string sittingStateName = "Idle_Duduk";
    std::string standingStateName = "Idle_Berdiri";
    std::string walkingStateName = "Walking";
    std::string animStateParamName = "AnimState";
    bool verboseLog = false;
    ///@}

    /// Configures and starts the follower (state names, overrides and idle lists of the record).
    void Setup(const BoncenganData* data, GameObject* pemain, State awal, int aktor, bool jaringan);
    State GetState() const { return state_; }
    void SetState(State s);
    void TestForceFollowing() { paksa(State::Following); }
    void TestForceStanding() { paksa(State::Standing); }
    void TestForceSitting() { paksa(State::Sitting); }
    static bool HasParameter(const Animator* anim, const std::string& nama);

    GameObject* Pemain() const { return player_.get(); }
    const Vector3& Kecepatan() const { return velocity_; }
    const std::string& VarianSekarang() const { return currentIdleVariant_; }
    /// The current idle list of a state (shared with the record it was set up from).
    const std::vector<std::string>* DaftarIdle(State s) const;

    void update() override;

private:
    void paksa(State s);
    void mainkanState();
    void mainkan(const std::string& nama, float titik);
    void idleAwal();
    void siklusIdle();
    GameObject* cariPemain() const;
    void tapakTanah();
    float jedaAcak() const;

    State state_ = State::Standing;
    Ref<GameObject> player_;
    Ref<Animator> anim_;
    bool initialised_ = false;
    int ownerActor_ = -1;
    bool networked_ = false;
    float retryTimer_ = 0;
    Vector3 velocity_{}, velocityMemory_{};
    float groundHeight_ = 0, groundMemory_ = 0;
    std::shared_ptr<std::vector<std::string>> idleStanding_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> idleSitting_ = std::make_shared<std::vector<std::string>>();
    float swapMin_ = 5, swapMax_ = 12;
    bool avoidRepeat_ = true;
    float nextSwap_ = 0;
    std::string currentIdleVariant_;
    float logTimer_ = 0;
    std::array<RaycastHit, 16> hits_{};
};

}  // namespace zup::game
