#pragma once
// One day of the daily login reward's table, in table order.
#include <cstdint>
#include <string>
#include <vector>

namespace zup::game {

struct DailyRewardData {
    std::string labelHari = "HARI 1";
    int32_t jumlahKoin = 5000;
    /// Yellow day label, bonus style, and the day the lobby's label announces.
    bool isJackpot = false;

    /// The table from its JSON text: a list of {"labelHari","jumlahKoin","isJackpot"}. Entries that
    /// are not objects are skipped; a text that is not a list gives an empty table.
    static std::vector<DailyRewardData> DariJson(std::string_view json);
};

}  // namespace zup::game
