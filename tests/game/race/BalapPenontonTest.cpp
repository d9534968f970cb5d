// The race device tier from the device scorer's chosen category, read anew at every call.
#include <gtest/gtest.h>

#include "game/race/BalapPenonton.h"

namespace zup::game::test {
namespace {

TEST(BalapPenontonTier, TierFollowsTheScorersCategoryAndAManualChangeAtTheNextCall) {
    BalapPenonton::perangkat = {};
    EXPECT_EQ(BalapPenonton::TierBalap(), 2) << "no scorer";
    const int rendah = 0, sedang = 0, tinggi = 0, ultra = 0;
    BalapPenonton::Kategori k{nullptr, &rendah, &sedang};
    bool ada = true;
    BalapPenonton::perangkat = [&]() -> std::optional<BalapPenonton::Kategori> {
        if (!ada) return std::nullopt;
        return k;
    };
    struct Kasus {
        const void* terpilih;
        int tier;
    };
    for (const Kasus& c : {Kasus{nullptr, 2}, Kasus{&rendah, 0}, Kasus{&sedang, 1}, Kasus{&tinggi, 2}, Kasus{&ultra, 2},
                           Kasus{&rendah, 0}}) {
        k.terpilih = c.terpilih;
        EXPECT_EQ(BalapPenonton::TierBalap(), c.tier);
    }
    ada = false;
    EXPECT_EQ(BalapPenonton::TierBalap(), 2) << "the scorer went away";
    BalapPenonton::perangkat = {};
}

}  // namespace
}  // namespace zup::game::test
