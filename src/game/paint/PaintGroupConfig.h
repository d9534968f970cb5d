#pragma once
// The paint shop's zone groups (its tabs), read from the built-in resource
// "ZupPaintGroups":
//
//   { "grup": [ { "nama": "Bodi", "part": ["Body", "Body2"] }, ... ],
//     "namaLainnya": "Lainnya", "tampilkanTabSemua": false, "namaSemua": "Semua",
//     "tombolCatSeGrup": true }
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/paint/PaintType.h"

namespace zup::game {

class PaintGroupConfig {
public:
    static constexpr const char* NamaResources = "ZupPaintGroups";

    struct Grup {
        std::string nama = "Grup Baru";
        /// Order of the zone cards in the tab.
        std::vector<PaintType> part;
    };

    /// List order is the order of the tabs; an entry may be empty.
    std::vector<std::optional<Grup>> grup;
    std::string namaLainnya = "Lainnya";
    bool tampilkanTabSemua = false;
    std::string namaSemua = "Semua";
    bool tombolCatSeGrup = true;

    /// The asset from the built-in resource; none (logged) when missing or unreadable.
    static std::shared_ptr<PaintGroupConfig> Muat();
    /// Reads the asset's text; none when it is not such a record (unknown zones are skipped with a warning).
    static std::shared_ptr<PaintGroupConfig> DariTeks(const std::string& teks);

    /// Index of the group holding the zone, or -1.
    int CariGrup(PaintType t);
    /// The zone's place in its group's list; 2147483647 when it is in none.
    int UrutanDiGrup(PaintType t);
    /// Rebuilds the zone-to-group map (the first group wins); with lapor, warns of zones in two groups.
    void BangunCache(bool lapor);
    /// Logs which zones are in no group.
    void CekPartBelumMasuk();
    /// The asset was (re)loaded: the map is built again at the next query.
    void OnEnable() { _cache.reset(); }
    bool adaCache() const { return _cache.has_value(); }

private:
    std::optional<std::map<PaintType, int>> _cache;
};

}  // namespace zup::game
