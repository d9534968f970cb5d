#pragma once
// The attacking half of a fighter: punch, kick, special, guard and dodge from
// the touch controls. Only the client that owns the fighter moves it, looks
// for hits in the move's active window and sends each hit to the victim's
// owner; copies play the moves' animations that the owner sends, and every
// copy reacts to what its FightHealth reports (hit, parry, knock-out,
// revive). The walking character has a character controller, not a rigid
// body: the dodge and the knockback move it, and its walker counts as moving.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

#include "platform/anim/Animator.h"
#include "platform/physics/components/CharacterController.h"

namespace zup {
class AudioClip;
class Collider;
}  // namespace zup

namespace zup::game {

class FightHealth;

class FightController : public Behaviour {
public:
    /// @name Settings
    ///@{
    Ref<Animator> animator;
    Ref<FightHealth> health;
    std::vector<std::string> punchStates{"Punch"};
    std::vector<std::string> kickStates{"Kick"};
    std::string hitReactState = "HitReact";
    std::string koState = "KnockDown";
    std::string getUpState = "GetUp";
    std::string blockBool = "Blocking";
    float animCrossfade = 0.08f;
    int punchDamage = 9;
    int kickDamage = 18;
    float punchActiveStart = 0.1f, punchActiveEnd = 0.35f;
    float kickActiveStart = 0.12f, kickActiveEnd = 0.45f;
    float punchCooldown = 0.38f;
    float kickCooldown = 0.62f;
    std::vector<Ref<Transform>> punchOrigins, kickOrigins;
    float hitRadius = 0.22f;
    uint32_t hitMask = 0xFFFFFFFFu;
    float autoFaceRange = 3;
    /// One picked at random for an unblocked hit.
    std::vector<std::shared_ptr<AudioClip>> hitSounds;
    std::shared_ptr<AudioClip> blockSound;
    float sfxVolume = 0.9f;
    /// Effect template spawned at an unblocked hit, gone after 2 s.
    std::string hitVfx;
    bool enableHitStop = true;
    float hitStopDuration = 0.05f;
    bool enableKnockback = true;
    float knockbackDistance = 0.5f;
    float knockbackDuration = 0.12f;
    float shakeLandHit = 0.2f;
    float shakeTakeHit = 0.3f;
    float shakeKO = 0.6f;
    std::string dodgeTrigger = "Dodge";
    float dodgeInvuln = 0.45f;
    float dodgeDistance = 2.5f;
    float dodgeDuration = 0.3f;
    float dodgeCooldown = 0.8f;
    std::string specialTrigger = "Special";
    int specialDamage = 45;
    float specialMeterMax = 100;
    float specialGainPerHit = 20;
    float specialActiveStart = 0.2f, specialActiveEnd = 0.6f;
    float specialHitRadius = 0.5f;
    float specialCooldown = 0.6f;
    std::string stunTrigger = "Stunned";
    float stunDuration = 1.2f;
    std::shared_ptr<AudioClip> parrySound;
    std::string parryVfx;
    float parryVfxHeight = 1.3f;
    /// The character's movement and input components, off while the fighter is locked.
    std::vector<Ref<Behaviour>> disableWhileKO;
    bool blockCancelOnMove = true;
    float blockCancelSpeed = 0.4f;
    /// Closest two standing fighters' centres come on the ground: their capsules touching.
    /// Walkers have no bodies for each other, so without it one walks through the other and
    /// strikes a raised guard from behind.
    float jarakBadan = 0.6f;
    bool debugForceEnable = false;
    ///@}

    static inline Ref<FightController> Local;
    static inline bool CekStateDulu = true;
    static constexpr size_t kHitBuf = 64;
    static constexpr size_t kHealthDariColliderMaks = 256;

    /// Puts the three brawl components on a walking character once.
    static FightController* Pasang(GameObject& karakter);

    /// @name Moves (only on the fighter the local player owns)
    ///@{
    void InputPunch();
    void InputKick();
    void InputSpecial();
    void InputDodge();
    void InputBlockDown();
    void InputBlockUp();
    /// TAHAN is held (between the button's down and up).
    bool TahanDitekan() const { return _tahanDitekan; }
    /// An opponent parried this client's attack.
    void GetStunned();
    /// The owner of the fighter with this view took my last blow on it unguarded: the meter and
    /// the combo count it.
    void PukulanMendarat(int viewId);
    ///@}

    /// The room's fight flag: only the boolean true; a room once seen as a brawl room stays one
    /// until its name changes.
    static bool IsRusuhRoom();
    /// The room the brawl looks at (the game's room client; tests give their own). Null outside one.
    static inline std::function<const NetRoom*()> RoomSaatIni;
    /// Forgets the room flag's cache and the shared maps (tests, leaving a room).
    static void ResetShared();
    bool CanFight() const;
    bool CanFightNow() const { return CanFight(); }
    float SpecialMeter01() const;
    bool SpecialReady() const { return _specialMeter >= specialMeterMax; }
    bool IsStunned() const { return _stunned; }
    bool IsBlocking() const { return _blocking; }
    float specialMeter() const { return _specialMeter; }
    void setSpecialMeter(float m) { _specialMeter = m; }
    bool IsOwned() const;
    bool Terkunci() const { return _koLock || _knockLock || _stunned; }

    /// @name Received animation calls (only from the owner, only this fighter's own names)
    ///@{
    void Terima(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    ///@}

    /// @name Read by tests
    ///@{
    const std::string& stateTerakhir() const { return _stateTerakhir; }
    const std::string& triggerTerakhir() const { return _triggerTerakhir; }
    int jumlahDimainkan() const { return _dimainkan; }
    size_t hashStateCount() const { return _hashState.size(); }
    size_t stateHilangCount() const { return _stateHilangDicatat.size(); }
    static size_t healthDariColliderCount() { return _healthDariCollider.size(); }
    ///@}

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool Gerbang() const;
    bool Bergerak() const;
    void AngkatGuard();
    void TurunkanGuard();
    std::string PilihState(const std::vector<std::string>& daftar, int& terakhir);
    void Serang(bool tendang);
    /// Turns to the nearest opponent within reach; its horizontal distance, -1 for none.
    float HadapLawan();
    Routine JendelaHit(int jenis, int damage, float mulai, float akhir, std::vector<Ref<Transform>> asal, float radius,
                       uint64_t token);
    void Main(const std::string& state);
    void Trigger(const std::string& nama);
    void SetBlockParam(bool on);
    void LepasGuard();
    void TerapkanKunci();
    void Dorong(const Vector3& arah, float jarak, float waktu);
    void JagaJarakBadan();
    FightHealth* HealthDari(Collider* c);
    void kirim(const std::string& method, const NetArray& args);
    void ikat();
    Routine HitStop();
    Routine Stun();
    Routine DodgeSelesai(float tunggu);
    void HandleHitReact(int damage, bool blocked, Vector3 kontak);
    void Bunyi(const std::shared_ptr<AudioClip>& klip, const Vector3& di);
    void Efek(const std::string& templat, const Vector3& di);
    void HandleKO(int pembunuh);
    void HandleRevive();
    void HandleParry();
    bool NamaDikenal(const std::string& method, const std::string& nama) const;

    float _nextAttackTime = 0, _nextDodgeTime = 0, _nextSpecialTime = 0;
    static constexpr size_t kJenisKenaMaks = 32;
    std::map<int, int> _jenisKena;  ///< view id → type of my last blow on it, until its owner answers
    bool _blocking = false, _koLock = false, _knockLock = false, _stunned = false, _tahanDitekan = false;
    std::set<FightHealth*> _hitThisSwing;
    float _specialMeter = 0;
    int _lastP = -1, _lastK = -1;
    std::set<std::string> _stateHilangDicatat;
    std::map<std::string, int> _hashState;
    RoutineHandle _stunCo, _hitStopCo, _dodgeCo;
    uint64_t _jendela = 0;  // windows started, so each can tell the fighter's knock-out apart
    // Dodge and knockback: the push left, as a velocity over time.
    Vector3 _dorongArah;
    float _dorongLaju = 0, _dorongSisa = 0;
    Ref<CharacterController> _cc;
    std::string _stateTerakhir, _triggerTerakhir;
    int _dimainkan = 0;
    Random _acak{7};
    EventToken _tHit, _tKO, _tRevive, _tParry;
    BikeViewCalls calls_;

    static inline std::array<Collider*, kHitBuf> _hitBuf{};
    static inline std::map<const Collider*, FightHealth*> _healthDariCollider;
};

}  // namespace zup::game
