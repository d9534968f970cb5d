// Twenty parked bikes with lowered, lengthened and fitted chassis: once
// applied, their per-frame step writes no transform and allocates nothing.
#include <chrono>
#include <vector>

#include "ChassisFixture.h"
#include "support/AllocationCounter.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Setup does all the writing, then the measured part repeats only Langkah, 500 rounds over 20
// bikes or 10,000 steps. The change flags and the allocation counter are therefore compared with
// their state right after setup.
TEST_F(ChassisTest, TwentyParkedBikesStepWithoutWritesOrAllocations) {
    tabelPas();
    std::vector<MotorUji> motor20;
    for (int i = 0; i < 20; ++i) {
        MotorUji m = motor();
        m.adj->SetFrontHeight(0.3f);
        m.adj->SetRearHeight(-0.4f);
        m.adj->SetMounting(0.5f);
        m.adj->SetSide(0.2f);
        motor20.push_back(m);
    }
    frames(2);
    // Without a running plate fit the loop would skip that work and measure too little.
    ASSERT_TRUE(motor20[0].adj->MountingPasJalan());
    std::vector<Transform*> semua;
    for (const MotorUji& m : motor20)
        for (Transform* t : {m.rodaDepan, m.spakbor, m.lengan, m.rodaBelakang, m.plat}) semua.push_back(t);
    // Placing the bikes changed these transforms, so the flags are cleared after the last setup
    // frame.
    for (Transform* t : semua) t->setHasChanged(false);

    const uint64_t sebelum = zup::test::gAlokasi.load();
    const auto mulai = std::chrono::steady_clock::now();
    constexpr int kLangkah = 500;
    for (int k = 0; k < kLangkah; ++k)
        for (MotorUji& m : motor20) m.adj->Langkah();
    const auto lama = std::chrono::steady_clock::now() - mulai;
    EXPECT_EQ(zup::test::gAlokasi.load(), sebelum);
    for (Transform* t : semua) EXPECT_FALSE(t->hasChanged()) << t->gameObject().name();
    const double us = std::chrono::duration<double, std::micro>(lama).count() / kLangkah;
    RecordProperty("microseconds_per_frame_20_bikes", std::to_string(us));
    // The bound is for one round of all 20 bikes, about 100 microseconds a bike.
    EXPECT_LT(us, 2000.0);
}
