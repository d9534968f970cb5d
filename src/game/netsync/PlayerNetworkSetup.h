#pragma once
// Another player's walking character on this screen: display-only (the
// on-foot kit, cameras and listeners off), hidden while its owner rides and
// shown where he got off ("RPC_ZupKarakterTampil"); his jumps and rolls are
// replayed on its animator by PlayerActionAnimSync.

#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zup {
class Animator;
class OnFootWalker;
}  // namespace zup

namespace zup::game {

class PlayerNetworkSetup : public Behaviour {
public:
    static constexpr const char* PROP_JALAN = "zupJln";
    std::vector<Ref<GameObject>> objectsToDisable;
    std::vector<Ref<Behaviour>> scriptsToDisable;

    void start() override;
    void update() override;
    void onDestroy() override;
    /// Shows the character at the pose or hides it; refused from anyone but the owner, and an
    /// update with a non-finite position or rotation is dropped.
    void RPC_ZupKarakterTampil(const NetArray& args, const NetMessageInfo& info);
    bool remoteSiap() const { return remote_; }

private:
    void siapkanRemote();
    BikeViewCalls calls_;
    bool remote_ = false;
};

class PlayerActionAnimSync : public Behaviour {
public:
    /// A sender's jumps and rolls, each kind apart: at most 10 within any 5 s (a rider lands and
    /// jumps again in about half a second).
    static constexpr int kAksiMaks = 10;
    static constexpr float kAksiJendela = 5.0f;
    std::string stateJumpDiam = "Jump";
    float fadeJumpDiam = 0.1f;
    std::string stateJumpJalan = "JumpMove";
    float fadeJumpJalan = 0.2f;
    std::string stateRoll = "Roll";
    bool logDebug = false;
    /// Below this squared input length a jump counts as standing.
    static constexpr float AMBANG_DIAM = 0.1f;

    void start() override;
    void update() override;
    void onDestroy() override;
    bool BisaKirim() const;
    void KirimJump();
    void KirimRoll();
    void RPC_AnimJump(const NetArray& args, const NetMessageInfo& info);
    void RPC_AnimRoll(const NetArray& args, const NetMessageInfo& info);
    bool lokal() const { return isLokal_; }

private:
    void ikat();
    Ref<OnFootWalker> walker_;
    Ref<Animator> animator_;
    BikeViewCalls calls_;
    bool isLokal_ = true;
    bool nyantol_ = false;
    EventToken jumpToken_{}, rollToken_{};
};

}  // namespace zup::game
