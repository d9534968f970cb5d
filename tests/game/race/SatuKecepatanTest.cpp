// One speed reads the same number on every screen that shows km/h: the riding speedometer,
// the result card's top speed, the road speed test's strip and the dyno's top speed, with the
// speedometer's multiplier when one rides and its default where none exists.
#include "BalapFixture.h"

#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineBike.h"
#include "game/hud/widgets/SpeedometerUI.h"
#include "game/lights/SpeedoInstall.h"
#include "game/race/BalapLayarHasil.h"

namespace zup::game::test {
namespace {

class SatuKecepatan : public BalapTest {
protected:
    // Both statics are set by this test or its installer, so they are cleared before the base
    // class takes its scene down.
    void TearDown() override {
        EngineBike::speedometerMultiplier = {};
        SpeedometerUI::Instance = nullptr;
        BalapTest::TearDown();
    }
};

TEST_F(SatuKecepatan, TheSpeedometerResultCardSpeedTestAndDynoShowOneNumber) {
    installSpeedo();
    siapkan(1);
    lintasanLurus();
    struct Kasus {
        float mps;
        float pengali;  // 0: no riding speedometer
        const char* kmj;
    };
    // The expected text is the speed times the multiplier, rounded to the nearest whole number:
    // 25.1 * 2 = 50.2 gives 50, and 78.9 * 2 = 157.8 gives 158, where cutting off would give 157.
    // The cases with 0 expect the same numbers as those with 2, so the default multiplier is 2.
    // The last case, 20 * 3.6 = 72, shows that the other screens follow the speedometer.
    for (const Kasus& k : {Kasus{25.1f, 2, "50"}, Kasus{25.1f, 0, "50"}, Kasus{78.9f, 2, "158"},
                           Kasus{78.9f, 0, "158"}, Kasus{20, 3.6f, "72"}}) {
        SCOPED_TRACE(std::to_string(k.mps) + " m/s x" + std::to_string(k.pengali));
        GameObject* spd = nullptr;
        if (k.pengali > 0) {
            spd = GameObject::create("Speedometer");
            auto* s = spd->addComponent<SpeedometerUI>();
            s->speedMultiplier = k.pengali;
            auto* rb = spd->addComponent<RideBody>();
            rb->settings.useGravity = false;
            rb->addCollider(ColliderShape::sphere(0.3f));
            rb->setUseGravity(false);
            s->targetRb = rb;
            SpeedometerUI::Instance = s;
            // The velocity is written again before each frame so the speed holds steady while the
            // readout settles.
            for (int i = 0; i < 75; ++i) {
                rb->setVelocity({0, 0, k.mps});
                frames(1);
            }
            ASSERT_TRUE(s->speedText.get());
            EXPECT_EQ(s->speedText->text(), k.kmj) << "the speedometer";
        }
        EXPECT_EQ(std::to_string(int(std::nearbyint(DynoManager::KeKmj(k.mps)))), k.kmj);
        EXPECT_EQ(DynoSetelanUI::Kmj(k.mps), k.kmj) << "the dyno's top speed";

        auto* tes = GameObject::create("ZupTesSpeed")->addComponent<ZupTesSpeed>();
        tes->Segarkan(DynoManager::KeKmj(k.mps));
        ASSERT_TRUE(tes->nilai(0));
        // Searching backwards from position 0 tests for a prefix; the size tag right after the
        // number rules out a longer one such as 500.
        EXPECT_EQ(tes->nilai(0)->text().rfind(std::string(k.kmj) + "<size", 0), 0u)
            << "the speed test's strip: " << tes->nilai(0)->text();
        destroy(&tes->gameObject());

        // The peak is stored in m/s, so the result card has to convert it itself.
        d->KecepatanPuncak = k.mps;
        d->TampilHasilSekarang(1, 0, false, 0);
        ASSERT_TRUE(d->LayarHasil());
        const std::string stat = d->LayarHasil()->statistik()->text();
        EXPECT_NE(stat.find(std::string("Puncak ") + k.kmj + " km/j"), std::string::npos) << stat;

        // Removed before the next round, so a case with multiplier 0 really finds no speedometer
        // and falls back to the default.
        if (spd) destroy(spd);
        SpeedometerUI::Instance = nullptr;
        frames(1);
    }
}

}  // namespace
}  // namespace zup::game::test
