#pragma once
// The on-foot character's emotes: the dances of the emote menu and one-shot
// moves ("Tendang") are states of the same names on the animator's emote
// layer. A start or a stop is a call to every copy of the character, the
// sender's own included, accepted only from the character's owner. Only the
// owner's copy starts emotes, runs the cooldown and stops an emote when the
// player moves. Dance clips arrive late: the animator holds small "Lazy_"
// placeholders and the real clip is loaded from the packs on a dance's first
// play and swapped in through an override table.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"

namespace zup {
class AnimationClip;
class Animator;
class AnimatorOverrideController;
}  // namespace zup

namespace zup::game {

class EmoteController : public Behaviour {
public:
    static constexpr float ONESHOT_PROTECT = 0.3f;
    static constexpr const char* AWALAN_LAZY = "Lazy_";
    static constexpr const char* JALUR_DANCE = "EmoteDance/";
    /// A sender's emote calls, each kind apart: at most 5 within any 5 s, as chat lines.
    static constexpr int kEmoteMaks = 5;
    static constexpr float kEmoteJendela = 5.0f;
    /// A received emote name is logged at most this long.
    static constexpr int kNamaLogMaks = 64;

    /// @name Settings
    ///@{
    Ref<Animator> _animator;  ///< found at creation when unset: on this object, else the first child's
    int _emoteLayerIndex = 6;
    float _crossfadeDuration = 0.25f;
    bool _autoStopOnMove = true;
    float _moveSpeedThreshold = 0.4f;
    float _emoteCooldown = 1;
    bool _muatDanceBertahap = true;
    ///@}

    /// @name State
    ///@{
    std::string CurrentEmote;
    bool IsEmoting = false;
    ///@}

    static inline Ref<EmoteController> LocalInstance;

    /// Puts a controller on a walking character once (every copy of it carries one).
    static EmoteController* Pasang(GameObject& karakter);
    /// The state name with "(light dance ver_)" read as "(light dance ver.)".
    static std::string NamaFileDance(const std::string& emote);

    /// The character has a view, is connected and in a room.
    bool IsOnline() const;
    /// No view, not connected, or the view is the local player's.
    bool IsLocalPlayer() const;

    /// @name Starting and stopping (ignored while the cooldown runs, but for StopEmote)
    ///@{
    /// The menu's tap: stops the playing emote, else plays this one.
    void ToggleEmote(const std::string& emote);
    void PlayEmote(const std::string& emote);
    /// Plays the emote and stops it after the given seconds (its clip's length when not above 0,
    /// else 0.7 s); moving does not stop it for the first ONESHOT_PROTECT seconds.
    void PlayEmoteOnce(const std::string& emote, float stopSetelah = 0);
    void StopEmote();
    ///@}

    /// @name Receivers of "RPC_Emote" and "RPC_StopEmote" (every copy)
    ///@{
    void RPC_Emote(const std::string& emote);
    void RPC_StopEmote();
    ///@}

    /// Seconds of the controller's first clip of that name; -1 without animator, controller or clip.
    float GetClipLength(const std::string& clip) const;

    /// @name Read by tests
    ///@{
    float cooldownTersisa() const { return _cooldownTimer; }
    bool oneShot() const { return _oneShot; }
    const std::shared_ptr<AnimatorOverrideController>& aoc() const { return _aoc; }
    bool danceTerpasang(const std::string& placeholder) const { return _danceTerpasang.count(placeholder) > 0; }
    int tokenEmote() const { return _tokenEmote; }
    ///@}

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    void SiapkanDanceLazy();
    void ikat();
    void MainkanEmote(const std::string& emote);
    bool PasangDance(const std::string& placeholder, const std::shared_ptr<AnimationClip>& clip);
    std::string PlaceholderDance(const std::string& emote) const;
    Routine MuatDanceLaluMain(std::string emote, std::string placeholder, int token);
    Routine OneShotAutoStop(float durasi);
    Routine PudarLayer();
    /// Sends the call to every copy, this one included; offline, runs it here.
    void kirimSemua(const std::string& method, const NetArray& args);
    void terima(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    void refreshMenu(const std::string& emote) const;
    BikeNetView* view() const;

    float _cooldownTimer = 0;
    bool _oneShot = false;
    float _oneShotProtectUntil = 0;
    RoutineHandle _oneShotRoutine, _fadeRoutine;
    Vector3 _lastPos;
    std::shared_ptr<AnimatorOverrideController> _aoc;
    std::map<std::string, std::shared_ptr<AnimationClip>> _placeholder;
    std::set<std::string> _danceTerpasang;
    int _tokenEmote = 0;
    BikeViewCalls calls_;
};

}  // namespace zup::game
