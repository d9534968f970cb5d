// Where a joiner's bike goes once the others' bikes reach his screen.
#include <gtest/gtest.h>

#include "game/online/TitikGridMabar.h"

using namespace zup;
using namespace zup::game;

namespace {

// The room's point at the origin, facing +z, right along +x: spot i is (2.5 (i % 4), 0, -3 (i / 4)).
const Vector3 kAwal{0, 0, 0}, kKanan{1, 0, 0}, kDepan{0, 0, 1};

Vector3 spot(int i) { return TitikGridMabar::TitikBebas(kAwal, kKanan, kDepan, i + 1, {}); }

}  // namespace

TEST(OnlineSpot, AJoinerMovesOnlyOffASpotSomeoneEarlierStandsOn) {
    struct Kasus {
        const char* apa;
        int aktor;
        std::vector<BikeDiTitik> lain;
        std::optional<Vector3> harap;
    };
    const std::vector<Kasus> kasus = {
        {"nobody seen yet", 2, {}, std::nullopt},
        {"the others on their own spots", 3, {{1, spot(0)}, {2, spot(1)}}, std::nullopt},
        {"an earlier player parked on the spot", 2, {{1, spot(1) + Vector3{-0.3f, 0, 1.0f}}}, spot(2)},
        {"and on the next one too", 2, {{1, spot(1)}, {3, spot(2)}}, spot(3)},
        {"a later joiner on the spot moves, not this one", 2, {{5, spot(1)}}, std::nullopt},
        {"a bike a spot to the side leaves the spot free", 2, {{1, spot(1) + Vector3{2.5f, 0, 0}}}, std::nullopt},
        {"a bike 1.5 m to the side takes it and the next", 2, {{1, spot(1) + Vector3{1.5f, 0, 0}}}, spot(3)},
        {"a bike a length behind leaves it free", 2, {{1, spot(1) - Vector3{0, 0, 3.0f}}}, std::nullopt},
    };
    for (const Kasus& k : kasus) {
        const auto baru = PenjagaTitikMabar::Pindah(kAwal, kKanan, kDepan, k.aktor, spot(k.aktor - 1), k.lain);
        ASSERT_EQ(baru.has_value(), k.harap.has_value()) << k.apa;
        if (baru) EXPECT_LT(Vector3::distance(*baru, *k.harap), 1e-4f) << k.apa;
    }
}

TEST(OnlineSpot, AFullGridLeavesTheJoinerWhereHeIs) {
    std::vector<BikeDiTitik> lain;
    for (int i = 0; i < TitikGridMabar::kTitik; ++i) lain.push_back({1, spot(i)});
    EXPECT_FALSE(PenjagaTitikMabar::Pindah(kAwal, kKanan, kDepan, 2, spot(1), lain));
}

TEST(OnlineSpot, EverySpotOfTheGridStandsABikesLengthAndAMarginFromTheOthers) {
    // Closer, a neighbour on the grid reads as standing inside the own bike from its camera.
    for (int i = 0; i < TitikGridMabar::kTitik; ++i)
        for (int j = i + 1; j < TitikGridMabar::kTitik; ++j)
            EXPECT_GE(Vector3::distance(spot(i), spot(j)), 2.5f - 1e-4f) << "spots " << i << " and " << j;
}
