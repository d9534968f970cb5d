#pragma once
// The ready-made passengers: records read once from "Boncengan/BoncenganDatabase"
// ({"allBoncengan": [{"id", "boncenganName", "price", "isPremium", "template",
// "standingStateName"}]}). The passenger-character feature owns the full list;
// until it lands the shipped file carries the girlfriend passenger alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zup::game {

struct BoncenganData {
    std::string id;
    std::string boncenganName;
    int32_t price = 100000;
    bool isPremium = false;
    /// Resource path of the figure template; empty for none.
    std::string templat;
    std::string standingStateName = "Idle_Berdiri";
    std::string sittingStateName = "Idle_Duduk";
};

class BoncenganDatabase {
public:
    static constexpr const char* PATH = "Boncengan/BoncenganDatabase";
    std::vector<BoncenganData> allBoncengan;

    /// The cached database; none when the asset is missing or unreadable.
    static std::shared_ptr<BoncenganDatabase> Load();
    /// Drops the cache (tests, content reloads).
    static void Lupakan();
    /// The first record with that id; none for an empty id or list.
    const BoncenganData* GetByID(const std::string& id) const;
    /// Reads the database text; none when it is not an object with an "allBoncengan" array.
    static std::shared_ptr<BoncenganDatabase> Baca(const std::string& teks);
};

}  // namespace zup::game
