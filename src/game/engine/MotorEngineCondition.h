#pragma once
// The engine condition of one riding bike. On the player's own bike a newly
// bad recipe gets a grace period, then the engine heats under load, blows at
// boiling (limp speed, rpm ceiling, thick smoke, fire after two minutes of
// running) and tells the room; other players' copies show what the owner sends.

#include <cstdint>
#include <memory>
#include <string>

#include "game/engine/EngineTypes.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Component.h"
#include "platform/net/NetValue.h"

namespace zup {
class GameObject;
class Material;
class ParticleSystem;
class Transform;
struct NetMessageInfo;
}

namespace zup::game {

class EngineTuningManager;

/// The riding HUD's warning layer, fed every frame.
class EngineWarningSink {
public:
    virtual ~EngineWarningSink() = default;
    virtual void LaporOverheat() {}
    virtual void BaruOverheat() {}
    virtual void MulaiNgeden(bool parah) {}
    virtual void LaporSuhu(float suhu01, bool bahaya) {}
};

class MotorEngineCondition : public Behaviour {
public:
    static constexpr const char* RPC_NAME = "RPC_EngineSmoke";
    static constexpr float JEBOL_RPM = 0.35f;
    static constexpr float JEBOL_LIMP = 0.25f;
    static constexpr float JEBOL_PEKAT_DTK = 60;
    static constexpr float JEBOL_API_DTK = 120;
    static constexpr float KODE_API = 2;
    static inline bool JEBOL_PARAH = true;
    static inline bool SimpanGraceJarang = true;
    /// The HUD's warnings layer; none when the scene has no HUD.
    static inline EngineWarningSink* peringatan = nullptr;

    /// @name Settings
    ///@{
    /// Template of the exhaust smoke; instantiated at start under smokePoint.
    Ref<GameObject> smokePrefab;
    /// Where smoke and fire sit; the bike itself when empty.
    Ref<Transform> smokePoint;
    /// The smoke particles (made from smokePrefab, or given directly).
    Ref<ParticleSystem> smoke;
    float smokeMaxRate = 40;
    bool smokeOnlyWhenOverheat = false;
    bool useGracePeriod = true;
    float graceSeconds = 300;
    float graceMeters = 0;
    float graceSpeedMultiplier = 1.1f;
    float overheatAfterSeconds = 2;
    bool syncToOthers = true;
    float jedaCekKondisi = 0.25f;
    bool hitungRacikanSaatBerubah = true;
    float ngedenRpmCeiling = 0.45f;
    float ringanRpmCeiling = 0.8f;
    ///@}

    /// Finds the bike id and whether the bike is local; a local bike loads its blown flag and grace.
    void start() override;
    /// One frame of grace, temperature, top speed, warnings, smoke and the room.
    void update() override;
    /// Saves the grace progress and the blown engine's running seconds.
    void onDisable() override;
    void onApplicationPause(bool paused) override;
    /// Leaves the bike's view.
    void onDestroy() override;

    /// True when the grace period is off or its time or distance is used up.
    bool IsGraceOver() const;
    float Suhu01() const { return suhu_; }
    static std::string KunciJebolDtk(const std::string& motorId) { return "ZUP_JEBOL_DTK_" + motorId; }
    static std::string GraceTimeKey(const std::string& motorId) { return "ENGINE_GRACE_T_" + motorId; }
    static std::string GraceDistKey(const std::string& motorId) { return "ENGINE_GRACE_D_" + motorId; }
    /// Deletes the bike's grace progress (after a repair); nothing for an empty id.
    static void ResetGrace(const std::string& motorId);

    /// A received "RPC_EngineSmoke"; ignored unless it comes from the bike's owner.
    void RPC_EngineSmoke(float value, int senderActor);
    /// A received call on the bike's view; only "RPC_EngineSmoke" with one number is taken.
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info);
    /// A player entered the room: the owner tells them the last smoke sent.
    void onPlayerEnteredRoom(int actor);

    /// @name Readouts
    ///@{
    const std::string& motorId() const { return motorId_; }
    /// The spawn's bike id, used at start when the bike has no part manager.
    void setSpawnId(std::string id) { presetId_ = std::move(id); }
    bool isLocal() const { return local_; }
    bool inGrace() const { return inGrace_; }
    float graceSecondsUsed() const { return graceT_; }
    float graceMetersUsed() const { return graceD_; }
    EngineConditionLevel level() const { return level_; }
    bool blown() const { return blown_; }
    /// Smoke shown, 0..1 (steps of 0.05 on the owner's bike).
    float smokeLevel() const { return smoke_; }
    bool smokePlaying() const { return smokePlaying_; }
    float emissionRate() const { return lastRate_ < 0 ? 0.0f : lastRate_; }
    bool fireOn() const { return fireOn_; }
    float blownRunningSeconds() const { return jebolDtk_; }
    float lastSentSmoke() const { return lastSent_; }
    ///@}

private:
    BikeViewCalls calls_;
    void checkCondition(EngineTuningManager& m, float unscaledNow);
    void saveGrace(bool requestSave);
    void applyTopSpeed(EngineTuningManager& m, bool graceOver);
    void showSmoke(float s, bool fire);
    void setUpSmoke();
    ParticleSystem* makeFire();
    void sendToRoom(float value);

    bool initialised_ = false;
    bool local_ = true;
    std::string motorId_;
    std::string presetId_;
    float suhu_ = 0;
    float graceT_ = 0, graceD_ = 0, graceSinceWrite_ = 0;
    bool appliedBlown_ = false, appliedGraceOver_ = false;
    bool haveCondition_ = false;
    bool blown_ = false;
    EngineConditionLevel level_ = EngineConditionLevel::Sehat;
    float badness_ = 0;
    int32_t cachedVersion_ = 0;
    EngineTuningManager* cachedManager_ = nullptr;
    float nextCheck_ = -1;
    float stress_ = 0;
    float jebolDtk_ = -1;
    bool ranLastFrame_ = false;
    float recvSmoke_ = 0;
    bool recvFire_ = false;
    float lastSent_ = -1;
    float lastRate_ = -1;
    bool blownBoxShown_ = false, strugglingShown_ = false;
    bool ownBike_ = false;
    float nextOwnCheck_ = -1;
    bool fireOn_ = false;
    bool inGrace_ = false;
    float smoke_ = 0;
    bool smokePlaying_ = false;
    Ref<ParticleSystem> fire_;
    static inline std::shared_ptr<Material> fireMaterial_;
};

}  // namespace zup::game
