#pragma once
// A fighter's health and fight flags, the same on every client of a brawl
// room. Only the client that owns the fighter decides: the attacker's client
// sends each hit to that owner ("RPC_TakeHit"), the owner tests it (sender,
// sender's own body, rate, range), applies the guard and the parry and
// reports the health ("RPC_SyncHP") and the knock-out ("RPC_KO") to the
// others. Every copy accepts those reports, the revive and the parry stun
// only from the fighter's owner.

#include <map>
#include <string>
#include <vector>

#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"

namespace zup::game {

class FightHealth : public Behaviour {
public:
    /// @name Settings
    ///@{
    int maxHP = 100;
    int currentHP = 100;
    float hitMaxRange = 3.5f;
    int maxDamageCap = 40;
    float blockReduction = 0.7f;
    float parryWindow = 0.25f;
    float hitStunInvuln = 0.12f;
    float reviveInvuln = 2;
    int maxHitPerDetik = 6;
    float jendelaKillerDetik = 15;
    ///@}

    /// @name Flags (IsInvincible lives on the owner's client only and is never sent)
    ///@{
    bool IsKO = false;
    bool InFightMode = false;
    bool IsInvincible = false;
    bool IsBlocking = false;
    bool IsDodging = false;
    ///@}

    /// @name Events, raised on the client where the change happens
    ///@{
    Event<int, int> OnHPChanged;                ///< current, max
    Event<int, bool, Vector3> OnHitReact;       ///< damage, blocked, contact point
    Event<int> OnKnockedOut;                    ///< killer's actor number
    Event<> OnRevive;
    Event<bool> OnFightModeChanged;
    Event<> OnParry;
    ///@}

    /// Hit types travelling with a hit.
    enum Jenis { Pukul = 0, Tendang = 1, Spesial = 2 };

    int CurrentHP() const { return currentHP; }
    int MaxHP() const { return maxHP; }
    /// The fighter has a view and the local player owns it.
    bool IsMine() const;
    /// The actor whose calls for this fighter count (its view's owner); -1 without a view.
    int PemilikAktor() const;
    /// The local player's actor number as this fighter's client knows it (0 when unknown).
    int AktorLokal() const;
    int ViewId() const;

    /// @name Operations
    ///@{
    /// The attacker's client: sends the hit to the victim's owner.
    void DealHitTo(FightHealth* victim, int hitType, int damage);
    /// The owner, while knocked out: revives on every client at the position.
    void Revive(const Vector3& posisi);
    /// This client sent the fighter a hit within the seconds.
    bool BaruDipukulLokal(float detik) const;
    /// The fighter of a room player nearest to the point (among the fighters of `klienDari`'s client).
    static FightHealth* BadanMilik(int aktor, const Vector3& titik, const FightHealth* klienDari = nullptr);
    void SaveLocalHP();
    void EnterFightMode();
    void ExitFightMode();
    void SetBlocking(bool on);
    void SetDodging(bool on) { IsDodging = on; }
    void SetInvincible(bool on) { IsInvincible = on; }
    bool FacingTowards(const Vector3& titik) const;
    Vector3 ContactPoint(const Vector3& posisiPenyerang) const;
    ///@}

    /// @name Receivers (the sender comes with each call)
    ///@{
    void RPC_TakeHit(const NetArray& args, const NetMessageInfo& info);
    void RPC_ParryStun(const NetArray& args, const NetMessageInfo& info);
    void RPC_SyncHP(const NetArray& args, const NetMessageInfo& info);
    void RPC_KO(const NetArray& args, const NetMessageInfo& info);
    void RPC_Revive(const NetArray& args, const NetMessageInfo& info);
    /// Hands a received call of this fighter to its receiver; unknown names are dropped.
    void Terima(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    ///@}

    /// @name Shared by the fighters of this process
    ///@{
    static const std::vector<FightHealth*>& Semua() { return _semua; }
    static inline int _localSavedHP = -1;
    static inline std::string _localSavedRoom;
    static constexpr size_t kPukulanLokalMaks = 64;
    static size_t PukulanLokalCount() { return _pukulanLokal.size(); }
    /// Forgets the shared state (tests, scene resets).
    static void ResetShared();
    /// The current room's name ("" outside a room): for health across re-creation.
    static std::string NamaRoom(const FightHealth& f);
    ///@}

    /// @name Read by tests
    ///@{
    float blockStartTime() const { return _blockStartTime; }
    float lastHitTime() const { return _lastHitTime; }
    ///@}

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    bool DariPemilik(const NetMessageInfo& info) const;
    void kirimSemua(const std::string& method, const NetArray& args);
    void ikat();
    Routine AkhiriReviveInvuln(float detik);
    BikeNetView* view() const { return BikeNetView::of(gameObject()); }

    float _lastHitTime = -99;
    float _blockStartTime = -99;
    struct Laju {
        float mulai = 0;
        int jumlah = 0;
    };
    std::map<int, Laju> _lajuHit;
    RoutineHandle _reviveInvuln;
    BikeViewCalls calls_;

    static inline std::vector<FightHealth*> _semua;
    static inline std::map<int, float> _pukulanLokal;
};

}  // namespace zup::game
