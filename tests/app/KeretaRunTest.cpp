#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "GameRun.h"
#include "MixTone.h"
#include "platform/audio/AudioClip.h"

using zup::test::kuatNada;
using zup::test::runScript;

// A fresh Bandung ride: the railway is found with its markers, the train leaves the north
// end and the crossing ahead of the start closes with the bell ringing in the mix; the shots
// show the lowered arms and then the train on the boulevard.
TEST(KeretaRun, TheTrainClosesTheCrossingAheadOfTheBandungStartWithItsBell) {
    const auto dir = zup::test::freshDir("zup-kereta-");
    int rc = -1;
    const auto shots = dir / "tanda";
    const auto wav = dir / "kereta.wav";
    const std::string log = runScript("kereta.txt", dir,
                                      {"--size", "960x540", "--mark-shots", shots.string(), "--audio-out", wav.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(\[Kereta\] jalur (\d+) m \((\d+) titik\), mobil 3, roda 12, palang 4, lampu 8, perlintasan d (\d+), portal (\d+)/(\d+), panjang rangkaian 57\.7 m)")))
        << log;
    EXPECT_EQ(m[1], "1121");
    EXPECT_EQ(m[2], "6");
    // The crossing between the two tunnel hoods.
    EXPECT_LT(std::stoi(m[4]), std::stoi(m[3]));
    EXPECT_LT(std::stoi(m[3]), std::stoi(m[5]));
    EXPECT_EQ(log.find("STATIC BATCHING"), std::string::npos) << log;
    // The same ride past the beach: its water, sea, waves and foam are found and set moving.
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(\[PantaiGerak\] air True, laut True, ombak [1-9]\d*, buih True)")))
        << log;
    EXPECT_EQ(log.find("no UI object \"ZupLobbyUI"), std::string::npos) << log;
    for (const char* shot : {"palang", "kereta"})
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string(shot) + "-960x540.png"))) << shot;

    // The bell's 1046 Hz strike stands out in the last seconds, while the arms are down, and
    // not in the ride's first seconds, before the train has left.
    auto mix = zup::AudioClip::loadFile(wav.string());
    ASSERT_TRUE(mix) << wav;
    const double akhir = mix->length();
    ASSERT_GT(akhir, 30);
    const double bel = kuatNada(*mix, akhir - 6, akhir - 1, 1046);
    const double awal = kuatNada(*mix, akhir - 30, akhir - 26, 1046);
    EXPECT_GT(bel, 5 * awal + 1e-4) << bel << " against " << awal;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
