// Getting off, walking, pushing, parking and riding on, from the splash as a
// player would, with the rider dressed in the lobby first.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the game to its end in a child process and returns its exit code, or -1 when a signal ended
// it, so a crash fails the callers' comparison with 0.
int jalankanZup(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZUP_BINARY;
        argv.push_back(bin.data());
        // execv wants pointers to writable characters, so argv points into this copy, which must
        // stay alive and unresized until the call.
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit ends the child at once, without running exit
        // handlers or flushing stdio buffers inherited from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened reads as an empty string, so the searches for expected lines then
// fail.
std::string isi(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string data(const char* nama) { return std::string(ZUP_TEST_DATA_DIR) + "/" + nama; }

}  // namespace

TEST(MountFlow, OffWalkPushParkAndOnAgain) {
    // The process id keeps test processes running side by side apart; remove_all clears what an
    // earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("zup-turun-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string base = dir.string();
    // Both later runs reuse this data folder, so what the lobby script stores is there when they
    // start.
    ASSERT_EQ(jalankanZup({"--headless", "--fixed-dt", "0.02", "--script", data("tampilan-lobi.txt"), "--data-dir", base}), 0);

    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(jalankanZup({"--headless", "--fixed-dt", "0.02", "--script", data("turun-jalan-naik.txt"), "--log", log,
                           "--data-dir", base}),
              0);
    const std::string t = isi(log);
    // Every search begins at the hit before it, so the chain proves order as well as presence: a
    // step logged too early counts as missing, and so do all steps after it.
    const size_t ride = t.find("[Scene] loaded SCENEGAMEPLAY");
    const size_t turun = t.find("[BikeInteraction] TURUN BEAT", ride);
    const size_t standar = t.find("[BikeInteraction] TURUN BEAT: standar samping", turun);
    const size_t kaki = t.find("[BikeInteraction] TURUN BEAT: jalan kaki", standar);
    const size_t tuntun = t.find("[TuntunMotor] MULAI BEAT", kaki);
    const size_t parkir = t.find("[BikeInteraction] PARKIR BEAT", tuntun);
    const size_t naik = t.find("[BikeInteraction] NAIK BEAT", parkir);
    const size_t jalan = t.find("[BikeInteraction] BEAT melaju 10 m", naik);
    for (size_t p : {ride, turun, standar, kaki, tuntun, parkir, naik, jalan}) EXPECT_NE(p, std::string::npos) << t;
    EXPECT_EQ(t.find("no UI object"), std::string::npos) << t;

    // A run that ends on foot, beside the parked bike.
    const std::string log2 = (dir / "log2.txt").string();
    // Its own log file, so the mounting line of the previous run can't be found in this one.
    const std::string shot = (dir / "parkir.png").string();
    ASSERT_EQ(jalankanZup({"--headless", "--fixed-dt", "0.02", "--script", data("turun-parkir.txt"), "--log", log2,
                           "--data-dir", base, "--screenshot", shot}),
              0);
    const std::string u = isi(log2);
    const size_t p2 = u.find("[BikeInteraction] PARKIR BEAT");
    EXPECT_NE(p2, std::string::npos) << u;
    // Only mounting after the parking counts. Without the fallback to 0, a missing parking line
    // would start the search at npos, and the check would pass without looking at the log.
    EXPECT_EQ(u.find("[BikeInteraction] NAIK BEAT", p2 == std::string::npos ? 0 : p2), std::string::npos) << u;
    // The picture is required only when the log mentions a screenshot; a run that says nothing of
    // one passes without the file.
    EXPECT_TRUE(std::filesystem::exists(shot) || u.find("screenshot") == std::string::npos);
    // A failed ASSERT returns before this line and leaves the folder with its logs in place.
    std::filesystem::remove_all(dir);
}
