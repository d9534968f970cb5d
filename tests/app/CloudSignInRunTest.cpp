// The games-services stand-in set from the command line: the splash signs in
// as the account the settings give, or reports the refusal they ask for.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace zup::test {
namespace {

// Launches the game headless for 150 steps of 0.02 s, three seconds of game time, and searches the
// log it leaves for the splash's sign-in line. Each case has its own fresh folder, and its
// settings become repeated --setting pairs. The exit code comes back only through a non-null
// status pointer.
std::string splashRun(const std::string& name, std::vector<std::string> settings, int* status = nullptr) {
    const auto dir = freshDir("cloud-signin-" + name);
    const auto log = dir / "log.txt";
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--frames", "150",
                                     "--log", log.string(), "--data-dir", dir.string()};
    for (auto& s : settings) {
        args.push_back("--setting");
        args.push_back(s);
    }
    const int rc = runGame(args);
    if (status) *status = rc;
    return readText(log);
}

TEST(CloudSignInRun, TheSplashSignsInAsTheAccountTheSettingsGive) {
    int status = -1;
    const std::string ok = splashRun("ok", {"gamesvc.akun=g9:Budi Santoso", "gamesvc.masuk=sukses"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(ok.find("[Splash] masuk sebagai Budi Santoso"), std::string::npos) << ok;

    const std::string refused = splashRun("batal", {"gamesvc.akun=g9:Budi", "gamesvc.masuk=batal"});
    EXPECT_NE(refused.find("[Splash] masuk otomatis gagal: Canceled"), std::string::npos) << refused;

    // An empty account with no gamesvc.masuk given must log the same Canceled line as the explicit
    // refusal above.
    const std::string nobody = splashRun("kosong", {"gamesvc.akun="});
    EXPECT_NE(nobody.find("[Splash] masuk otomatis gagal: Canceled"), std::string::npos) << nobody;

    // The status still holds 0 from the first run, so the 2 expected here has to come from this
    // one.
    const std::string bad = splashRun("salah", {"gamesvc.masuk=mungkin"}, &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(bad.find("gamesvc.masuk"), std::string::npos) << bad;
}

}  // namespace
}  // namespace zup::test
