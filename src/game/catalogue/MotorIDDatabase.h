#pragma once
// The bike-id database: which template each bike id uses and whether its
// gearbox is manual. Read from the built-in resource "MotorIDDatabase"
// (a JSON list of entries), once.
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

class MotorIDDatabase {
public:
    struct Entry {
        std::string motorID;
        /// Template name under "MotorPrefabs/".
        std::string prefabName;
        bool manual = false;
        static constexpr auto jsonFields();
    };

    std::vector<Entry> entries;

    /// The database, loaded on first use; empty (logged) when the resource is missing or malformed.
    static const MotorIDDatabase& Instance();
    /// True when an entry has exactly that id and its manual flag set; false for an empty or unknown id.
    static bool IsManual(std::string_view motorId);
    /// The first entry with that id; none when unlisted.
    static const Entry* Cari(std::string_view motorId);
    /// "MotorPrefabs/" + template name of the bike; empty when unlisted.
    static std::string JalurTemplate(std::string_view motorId);
    /// Reads the database from text; false (logged, nothing changed) when malformed.
    bool BacaJson(std::string_view text);
    /// Forgets the loaded database so the next use reads it again (tests).
    static void Reset();
};

}  // namespace zup::game
