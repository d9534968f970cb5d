// The lobby rider: dressed by keys, every change logged, and the look back on
// the next start.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int jalankan(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZUP_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string baca(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AvatarLobby, KeysDressTheRiderAndTheLookComesBackOnTheNextStart) {
    const auto dir = std::filesystem::temp_directory_path() / ("zup-tampilan-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "log.txt").string();
    ASSERT_EQ(jalankan({"--headless", "--fixed-dt", "0.02", "--script", std::string(ZUP_TEST_DATA_DIR) + "/tampilan-lobi.txt",
                        "--log", log, "--data-dir", dir.string()}),
              0);
    std::string text = baca(log);
    const size_t lobi = text.find("[Scene] loaded SCENEBARU");
    const size_t awal = text.find("[Avatar] TAMPIL Helm=HELM_STD Atasan=ATASAN_STD", lobi);
    const size_t helm = text.find("[Avatar] PAKAI Helm=HELM_RACING", awal);
    const size_t atasan = text.find("[Avatar] PAKAI Atasan=ATASAN_RACING", helm);
    const size_t kulit = text.find("[Avatar] PAKAI Warna_Kulit=C|", atasan);
    const size_t slot = text.find("[Avatar] SLOT 1 disimpan", kulit);
    EXPECT_NE(lobi, std::string::npos) << text;
    EXPECT_NE(awal, std::string::npos) << text;
    EXPECT_NE(helm, std::string::npos) << text;
    EXPECT_NE(atasan, std::string::npos) << text;
    EXPECT_NE(kulit, std::string::npos) << text;
    EXPECT_NE(slot, std::string::npos) << text;

    // The next start wears the saved look, and the style slot puts it back.
    const std::string script = (dir / "lagi.txt").string();
    std::ofstream(script) << "wait 4s\nkey press H\nwait 0.2s\nkey press 9\nwait 0.5s\n";
    const std::string log2 = (dir / "log2.txt").string();
    ASSERT_EQ(jalankan({"--headless", "--fixed-dt", "0.02", "--script", script, "--log", log2, "--data-dir", dir.string()}), 0);
    text = baca(log2);
    const size_t lagi = text.find("[Avatar] TAMPIL Helm=HELM_RACING Atasan=ATASAN_RACING");
    EXPECT_NE(lagi, std::string::npos) << text;
    EXPECT_NE(text.find("Warna_Kulit=C|C78742|0", lagi), std::string::npos) << text;
    const size_t berikut = text.find("[Avatar] PAKAI Helm=HELM_CUSTOM", lagi);
    EXPECT_NE(berikut, std::string::npos) << text;
    EXPECT_NE(text.find("[Avatar] SLOT 1 dipakai", berikut), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}
