#pragma once
// The ready-made passengers: records read once from "Boncengan/BoncenganDatabase"
// ({"allBoncengan": [{"id", "boncenganName", "price", "isPremium", "icon",
// "prefab", state names, overrides, "sideOffset", idle lists...}]}). Each
// names a figure template and the animation settings of the older single
// passenger; "Boncengan1" is the girlfriend sold once with coins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup::game {

struct BoncenganData {
    std::string id;
    std::string boncenganName;
    /// Coins on the old money scale (the rebase converts it when shown or paid).
    int32_t price = 100000;
    bool isPremium = false;
    /// Resource path of the list icon; empty for none.
    std::string icon;
    /// Resource path of the figure template; empty: the record cannot be built.
    std::string prefab;
    std::string standingStateName = "Idle_Berdiri";
    std::string sittingStateName = "Idle_Duduk";
    std::string walkingStateName = "Walking";
    /// Replace the follower's own values when above 0.
    float overrideFollowDistance = -1;
    float overrideKeepDistance = -1;
    float overrideMoveSpeed = -1;
    /// Follow point beside the player in the player's axes; the zero vector keeps the follower's.
    Vector3 sideOffset{0.7f, 0, 0};
    /// Shared with the followers set up from this record.
    std::shared_ptr<std::vector<std::string>> idleVariantStatesStanding = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> idleVariantStatesSitting = std::make_shared<std::vector<std::string>>();
    float idleSwapMinInterval = 5;
    float idleSwapMaxInterval = 12;
    bool avoidSameVariantConsecutive = true;
};

class BoncenganDatabase {
public:
    static constexpr const char* PATH = "Boncengan/BoncenganDatabase";
    static constexpr const char* FOLDER = "Boncengan";
    /// Records in order; an entry of none stands for an unreadable one and is skipped.
    std::vector<std::optional<BoncenganData>> allBoncengan;
    /// Where it was read from (logs).
    std::string nama;

    /// The cached database; none when no asset is found (the next call searches again).
    static std::shared_ptr<BoncenganDatabase> Load();
    /// Drops the cache (tests, content reloads).
    static void Lupakan();
    /// The first record with exactly that id; none for an empty id or no match.
    const BoncenganData* GetByID(const std::string& id) const;
    /// Reads the database text; none when it is not an object with an "allBoncengan" array.
    static std::shared_ptr<BoncenganDatabase> Baca(const std::string& teks);
};

/// Developer check placed in the lobby: logs the scene's bikes, their passenger keys and the
/// database's records at creation; changes nothing.
class BoncenganDiagnostic : public Behaviour {
public:
    bool runOnStart = true;
    void start() override;
    /// The log lines of the check (also used by tests).
    static std::vector<std::string> Laporan();
};

}  // namespace zup::game
