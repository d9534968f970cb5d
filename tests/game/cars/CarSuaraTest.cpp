// The car's engine and tyre loops: their shape, their note, a join without a
// click and the same samples at every start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/cars/CarRig.h"
#include "platform/audio/AudioClip.h"

namespace zup::game::test {
namespace {

// Strength of one frequency over the whole clip (Goertzel), per sample.
double kuat(const AudioClip& c, double hz) {
    const double w = 2 * std::acos(-1.0) * hz / c.frequency(), k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : c.data()) {
        const double s = v + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / c.samples();
}

TEST(CarSuara, TheEngineAndTyreLoopsHaveTheirNoteAndJoinWithoutAClick) {
    struct Kasus {
        std::function<std::shared_ptr<AudioClip>()> buat;
        const char* nama;
        float puncak;
        double nada, bukanNada;  // a note that stands out and one between its harmonics
    };
    const Kasus kasus[] = {
        {CarRig::BuatSuaraMesin, "MobilMesin", 0.8f, CarRig::SUARA_MESIN_HZ, CarRig::SUARA_MESIN_HZ * 1.5 + 7},
        {CarRig::BuatSuaraBan, "MobilBan", 0.6f, CarRig::SUARA_BAN_HZ, 700},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const auto c = k.buat();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name(), k.nama);
        EXPECT_EQ(c->channels(), 1);
        EXPECT_EQ(c->frequency(), CarRig::SUARA_HZ);
        ASSERT_EQ(c->samples(), CarRig::SUARA_HZ);
        const std::vector<float>& s = c->data();
        float puncak = 0, langkah = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            puncak = std::max(puncak, std::fabs(s[i]));
            if (i + 1 < s.size()) langkah = std::max(langkah, std::fabs(s[i + 1] - s[i]));
        }
        EXPECT_NEAR(puncak, k.puncak, 1e-5f);
        // Looping, the first sample follows the last as any two neighbours do.
        EXPECT_LE(std::fabs(s.front() - s.back()), langkah);
        EXPECT_GT(kuat(*c, k.nada), 4 * kuat(*c, k.bukanNada));
        // Not silent anywhere: a loop with a gap would stutter.
        for (size_t i = 0; i + 2205 <= s.size(); i += 2205) {
            float m = 0;
            for (size_t j = i; j < i + 2205; ++j) m = std::max(m, std::fabs(s[j]));
            EXPECT_GT(m, 0.1f * k.puncak) << "at " << i;
        }
        EXPECT_EQ(k.buat()->data(), s) << "the same at every start";
    }
    EXPECT_EQ(CarRig::SuaraMesin(), CarRig::SuaraMesin()) << "made once";
    EXPECT_NE(CarRig::SuaraMesin(), CarRig::SuaraBan());
}

}  // namespace
}  // namespace zup::game::test
