#pragma once
// The independence-day event's trigger zones: the portal that starts an
// obstacle game, the finish that ends it with the day's diamonds, the reset
// zone that puts a fallen player back, and the hidden figure's one-time coins.
// Each ignores the player while the event is off.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class AgustusanManager;

/// The shared start of every zone's entry: the manager, the event on, not a trigger.
class AgustusanZona : public Behaviour, public PhysicsListener {
public:
    AgustusanZona() = default;
    AgustusanZona(const AgustusanZona& other) : Behaviour(other), PhysicsListener(other) {}
    void awake() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;
    /// An entry that passed the shared checks.
    virtual void Masuk(GameObject& masuk) = 0;
    /// Zones that ignore the player while the teleport guard runs.
    virtual bool ikutGuard() const { return true; }

protected:
    AgustusanManager* lolos() const;
};

class AgustusanPortal : public AgustusanZona {
public:
    static constexpr float COOLDOWN = 1.5f;
    bool butuhMotor = true;
    Ref<Transform> titikSpawn;
    std::string pesanSalah;
    std::string namaGame = "MOTOR";
    int maxTotalDiamond = 5000;
    float _lastAction = -99;
    void Masuk(GameObject& masuk) override;
};

class AgustusanFinish : public AgustusanZona {
public:
    static constexpr float COOLDOWN = 2;
    std::string namaGame = "MOTOR";
    bool butuhMotor = true;
    int jumlahDiamond = 500;
    int maxTotalDiamond = 5000;
    Ref<Transform> titikBalik;
    float _lastFire = -99;
    void Masuk(GameObject& masuk) override;
};

class AgustusanResetZone : public AgustusanZona {
public:
    static constexpr float COOLDOWN = 1;
    Ref<Transform> titikAwal;
    std::string namaGame = "MOTOR";
    bool jaringPengaman = true;
    std::string pesanJatuh, pesanSelamat;
    float _lastReset = -99;
    void Masuk(GameObject& masuk) override;
};

class AgustusanAnomali : public AgustusanZona {
public:
    static constexpr const char* KEY_CLAIMED = "AGUSTUSAN_ANOMALI_CLAIMED";
    static constexpr float COOLDOWN = 2;
    int64_t bonusCoin = 5'000'000'000;
    Ref<GameObject> sosokVisual;
    bool hilangSetelahDapat = true;
    float _last = -99;

    void awake() override;
    void start() override;
    void Masuk(GameObject& masuk) override;
    bool ikutGuard() const override { return false; }
    static bool SudahDapat();
    /// The amount as short text: the economy's form below a billion, else "5 MILYAR".
    static std::string Milyar(int64_t amount);

private:
    void sembunyikan();
};

}  // namespace zup::game
