#pragma once
// The engine model of every bike: fitted engine parts scored against the
// bike's recipe (with the remote recipe file's overrides), the top speed and
// condition that follow, the blown-engine flag, and the push of those speeds
// into a freshly spawned bike. One per garage or riding scene; the last one
// created is Instance.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/engine/EngineRecipe.h"
#include "game/engine/EngineTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class EngineTuningManager : public Behaviour {
public:
    static inline Ref<EngineTuningManager> Instance;

    /// @name Scene data and settings
    ///@{
    std::vector<EngineRecipeData> allRecipes;
    std::vector<EnginePartData> allEngineParts;
    bool useBackendRacikan = true;
    /// Address of the remote recipe file "RACIKANZUP"; empty means no fetch.
    std::string racikanUrl;
    float racikanFetchTimeout = 10;
    float sehatThreshold = 1.0f;
    float parahThreshold = 0.85f;
    float limpSpeedRatio = 0.4f;
    int32_t badPartsForParah = 3;
    int32_t badPartsForRingan = 1;
    float perfectComboBonus = 0.15f;
    float goodPartMultiplier = 0.5f;
    float badPartPenalty = 0.6f;
    int64_t biayaServis = 500000;
    bool servisPertamaGratis = true;
    ///@}

    static constexpr const char* kOverrideKey = "RACIKAN_OVERRIDE_JSON";

    /// Becomes Instance (the last one created wins) and bumps the recipe version.
    void awake() override;
    /// Applies the cached remote file, then starts the fetch when switched on.
    void start() override;
    void onDestroy() override;

    /// @name Recipes and parts
    ///@{
    /// The first recipe for the bike id; null when none.
    const EngineRecipeData* GetRecipeForMotor(const std::string& motorId) const;
    bool HasRecipe(const std::string& motorId) const { return GetRecipeForMotor(motorId) != nullptr; }
    /// The first part with the id; null for an empty or unknown id.
    const EnginePartData* GetPartByID(const std::string& partId) const;
    /// Every part of the slot, in list order.
    std::vector<const EnginePartData*> GetPartsForSlot(EngineSlotType slot) const;
    /// "ENGINE_" + bike + "_" + slot name (built once per bike and slot).
    const std::string& GetPrefsKey(const std::string& motorId, EngineSlotType slot);
    /// The fitted part id; empty when the slot is empty.
    std::string GetEquippedPartID(const std::string& motorId, EngineSlotType slot);
    /// Fits the part (no ownership check); the dyno records the stock tune first.
    void EquipEnginePart(const std::string& motorId, EngineSlotType slot, const std::string& partId);
    void UnequipEnginePart(const std::string& motorId, EngineSlotType slot);
    bool IsEnginePartOwned(const std::string& partId, const std::string& motorId) const;
    /// Marks the part owned for the bike; takes no money (the caller pays first).
    void PurchaseEnginePart(const std::string& partId, const std::string& motorId);
    /// The remote override of the bike's slot; null when none.
    const RacikanSlotRecipe* GetOverrideSlot(const std::string& motorId, EngineSlotType slot) const;
    /// The best/good/bad lists in force: the override's, else the built-in slot's.
    EffectiveSlot effectiveSlot(const std::string& motorId, const EngineRecipeSlot& slot) const;
    ///@}

    /// @name Slots and recipe version (static)
    ///@{
    /// The slot's value name; its number outside the enumeration.
    static std::string NamaSlot(EngineSlotType slot) { return engineSlotName(slot); }
    /// Roller applies only to automatic bikes; every other slot to all.
    static bool SlotBerlaku(bool manual, EngineSlotType slot) { return !(manual && slot == EngineSlotType::Roller); }
    /// The slot applies to the bike (the bike-id database says whether it is manual).
    static bool SlotBerlaku(const std::string& motorId, EngineSlotType slot);
    static bool SlotBerlaku(const char* motorId, EngineSlotType slot) { return SlotBerlaku(std::string(motorId), slot); }
    /// Counter bumped by every change of a recipe result; caches compare against it.
    static int32_t VersiRacikan() { return versiRacikan_; }
    static void TandaiRacikanBerubah() { ++versiRacikan_; }
    ///@}

    /// @name Remote recipe file
    ///@{
    /// Parses and installs an override; false (previous override kept) for
    /// empty, malformed or bike-less text.
    bool ApplyRacikanJson(const std::string& text);
    /// Fetches the remote file once; a failure keeps the installed override.
    Routine FetchRacikan();
    /// The text from the first "{" to the last "}" when they are in that order, else the text.
    static std::string potongJson(const std::string& body);
    /// Version of the installed override's file; 0 when none.
    int32_t versiOverride() const { return overrideVersion_; }
    bool adaOverride() const { return override_.has_value(); }
    /// The bike's fingerprint in the cached remote file; empty when none.
    static std::string SidikResepWeb(const std::string& motorId);
    /// The whole cached file's fingerprint; 0 when none.
    static uint32_t SidikFileWeb();
    /// Computes the fingerprints of a parsed file and keeps them.
    static void HitungSidikResep(const RacikanFile& file);
    /// Computes the fingerprints once per run from the cached file; a bad cache leaves them empty.
    static void SiapkanSidikResep();
    /// Parses remote file text; none (logged) when malformed.
    static std::optional<RacikanFile> parseRacikan(const std::string& text);
    ///@}

    /// @name Speed and condition
    ///@{
    /// Top speed from the fitted parts against the recipe, without the dyno;
    /// 80 without a recipe (warned once per bike). badCount gets the bad parts fitted.
    float HitungSpeedInti(const std::string& motorId, const EngineRecipeData* recipe, int& badCount);
    /// HitungSpeedInti with the bike's own recipe.
    float HitungSpeedTanpaDyno(const std::string& motorId);
    /// The engine's top speed including the dyno tune.
    float CalculateMaxSpeed(const std::string& motorId);
    /// The recipe's base top speed when above 0, else 80.
    float GetBaseSpeed(const std::string& motorId) const;
    /// Where the top speed sits between base and tuned maximum, 0..1; 0 without a recipe.
    float GetPerformanceLevel(const std::string& motorId);
    /// 0 STANDAR (nothing fitted), 1 JELEK (a bad part), 2 BAGUS, 3 MONSTER (every slot best).
    int HitungTipeRacikan(const std::string& motorId);
    /// Applicable slots whose fitted part is in the slot's bad list.
    int GetBadPartCount(const std::string& motorId);
    /// The condition from the dyno-adjusted top speed and the bad parts.
    EngineConditionLevel GetConditionLevel(const std::string& motorId);
    /// Level and badness from the speed without dyno (what the ride uses).
    void HitungKondisi(const std::string& motorId, EngineConditionLevel& level, float& badness);
    /// Badness 0..1 from the dyno-adjusted top speed and the bad parts.
    float GetConditionBadness(const std::string& motorId);
    /// "ENGINE_OVERHEAT_" + bike id, built once per bike.
    const std::string& OverheatKey(const std::string& motorId);
    /// True when the bike's engine is blown; false for an empty id.
    bool IsOverheated(const std::string& motorId);
    /// Stores the blown flag and asks for a save; nothing for an empty id.
    void SetOverheated(const std::string& motorId, bool value);

    /// @name Coin service of a blown engine (the first one ever is free)
    ///@{
    static constexpr const char* KUNCI_SERVIS_GRATIS = "ENGINE_SERVIS_GRATIS_DIPAKAI";
    bool ServisGratisTersedia() const;
    int64_t BiayaServisSaatIni() const { return ServisGratisTersedia() ? 0 : biayaServis; }
    int64_t servisCost() const { return biayaServis; }
    /// Services a blown engine for its cost; true when healthy afterwards.
    bool ServisMotor(const std::string& motorId);
    ///@}
    /// Writes top speed, acceleration and steering reference speed into a
    /// fresh bike's controller; warns and writes nothing when a part is missing.
    /// `spawnId` stands in for the part manager's id when the bike has none.
    void ApplySpeedToMotor(GameObject* bike, const std::optional<std::string>& spawnId = std::nullopt);
    ///@}

    /// Forgets the static counter and fingerprints (tests).
    static void resetStatics();

private:
    EngineConditionLevel levelFor(float ratio, int bad) const;
    float badnessFor(float ratio, int bad) const;
    bool applicable(const std::string& motorId, EngineSlotType slot) const { return SlotBerlaku(motorId, slot); }

    using SlotMap = std::map<std::string, RacikanSlotRecipe>;
    std::optional<std::map<std::string, SlotMap>> override_;
    int32_t overrideVersion_ = 0;
    std::map<std::string, std::array<std::string, kEngineSlotCount>> keyCache_;
    std::map<std::string, std::string> overheatKeys_;
    std::set<std::string> missingLogged_;
    std::string scratchKey_;

    static inline int32_t versiRacikan_ = 0;
    static inline std::map<std::string, std::string> sidikMotor_;
    static inline uint32_t sidikFile_ = 0;
    static inline bool sidikSiap_ = false;
};

}  // namespace zup::game
