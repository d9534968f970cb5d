// The running game against a file host and a sync service whose answers never
// end: every fetch stops at its limit, so the game's peak memory stays where a
// run against short answers puts it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>

#include "GameRun.h"
#include "support/CloudServerProcess.h"
#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

// The largest resident size of any child this test has waited for, in KiB.
long peakChildKiB() {
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    return use.ru_maxrss;
}

struct Layanan {
    LoopbackServer server;
    std::atomic<std::uint64_t> terkirim{0};
    explicit Layanan(bool tanpaAkhir) {
        auto& r = server.routes();
        if (tanpaAkhir) {
            serveEndless(r, R"(/berkas/(.*))", "{", ' ', &terkirim);
            serveEndless(r, "/zup/api/sync.php", R"({"commands":[)", ' ', &terkirim, true);
        } else {
            r.Get(R"(/berkas/(.*))", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "text/plain"); });
            r.Post("/zup/api/sync.php", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(R"({"banned":0,"eko_sudah":0,"commands":[]})", "application/json");
            });
        }
    }
};

// Each run is a new phone, so each signs in to an account of its own.
std::string jalankan(Layanan& l, const CloudServerProcess& cloud, const std::filesystem::path& dir,
                     const std::string& akun) {
    std::filesystem::create_directories(dir);
    int rc = -1;
    const std::string log = runScript("batas-ambil.txt", dir,
                                      {"--pace", "--size", "640x360", "--setting", "berkas=" + l.server.url("/berkas/"),
                                       "--setting", "cloud=" + cloud.url(), "--setting", "gamesvc.akun=" + akun,
                                       "--setting", "gamesvc.masuk=sukses", "--setting",
                                       "sync=" + l.server.url("/zup/api/sync.php")},
                                      &rc);
    EXPECT_EQ(rc, 0) << log;
    return log;
}

}  // namespace

TEST(BatasAmbilRun, EndlessAnswersFromTheFileHostAndTheSyncServiceLeaveThePeakMemoryAsItWas) {
    const auto root = freshDir("zup-batas-ambil-");
    CloudServerProcess cloud({"--database", (root / "cloud.db").string()});
    ASSERT_GT(cloud.port(), 0);

    Layanan pendek(false);
    ASSERT_TRUE(pendek.server.start());
    const std::string biasa = jalankan(pendek, cloud, root / "biasa", "A1:Rina");
    EXPECT_NE(biasa.find("[ZUPBackend] sync OK"), std::string::npos) << biasa;
    pendek.server.stop();
    const long dasar = peakChildKiB();

    Layanan panjang(true);
    ASSERT_TRUE(panjang.server.start());
    const std::string log = jalankan(panjang, cloud, root / "tanpa-akhir", "B2:Sari");
    panjang.server.stop();
    const long puncak = peakChildKiB();
    EXPECT_LT(puncak - dasar, 2 * kPeakSlackKiB) << "KiB over the run against short answers (" << dasar << " KiB)";
    for (const char* jalan : {"/berkas/motors.json", "/berkas/saklar_iklan.txt", "/berkas/RACIKANZUP",
                              "/berkas/AGUSTUSAN", "/berkas/WORLDCUP", "/zup/api/sync.php"})
        EXPECT_NE(log.find("[Http] too large error for " + panjang.server.url(jalan)), std::string::npos) << jalan << "\n"
                                                                                                        << log;
    EXPECT_NE(log.find("[ZUPBackend] sync GAGAL (200): the body is larger than"), std::string::npos) << log;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(root);
}
