// The race screens checked for layout faults every few frames through whole races, not only at
// marks: the city against four riders on each level (at each screen size, one finishing a
// mission whose toast must wait), Bandung, the older flow, a race paused, one restarted from the
// pause card and one from the result card. The runs go side by side.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

struct Lomba {
    const char* nama;
    const char* script;
    std::string ukuran;
    std::vector<std::pair<std::string, std::string>> ganti;  // text in the script -> replacement
    std::string tambahan;                                    // lines put after the script (or after `potong`)
    std::vector<std::string> extra;
    const char* potong = nullptr;  // the script ends before this line
    std::string log;
    int status = -1;
};

// The script with a mark once the lobby is up, so the checks run from there to the end.
std::string varian(const Lomba& l) {
    std::string s = readText(dataFile(l.script));
    const std::string awal = "wait 4s\n";
    const size_t at = s.find(awal);
    if (at != std::string::npos) s.insert(at + awal.size(), "mark mulai\n");
    for (const auto& [dari, ke] : l.ganti)
        for (size_t p = s.find(dari); p != std::string::npos; p = s.find(dari, p + ke.size())) s.replace(p, dari.size(), ke);
    if (l.potong)
        if (const size_t p = s.find(l.potong); p != std::string::npos) s.erase(p);
    return s + l.tambahan;
}

const std::string kPenangkap = "tap BalapDirektur (v2)/Balap_UI (v2)/Penangkap\n";

}  // namespace

TEST(BalapLayoutRun, RacesStayApartOnEveryFrameTheyAreChecked) {
    const auto dir = freshDir("zup-balap-layout-");
    const std::string lagi = "wait for [BalapDirektur] 🏁 Tahap → LayarStart up to 30s\nwait 0.5s\n" + kPenangkap +
                             "wait for [BalapDirektur] 🏁 Tahap → Balap up to 30s\nwait 3s\n";
    std::vector<Lomba> lomba = {
        {"mudah", "balap-4-lawan.txt", "1280x720", {{"Pilih_1", "Pilih_0"}}, "", {"--setting", "misi.benih=86434"}},
        {"sedang", "balap-4-lawan.txt", "1920x1080", {}, "", {}},
        {"sulit", "balap-4-lawan.txt", "2400x1080", {{"Pilih_1", "Pilih_2"}}, "", {}},
        {"bandung", "lalu-lintas-balap.txt", "1280x720", {}, "", {}},
        {"lama", "balap-lama.txt", "2400x1080", {}, "", {"--setting", "balap.v2=off"}},
        {"jeda", "balap-jeda.txt", "1920x1080", {}, "mark jeda\nwait 0.5s\n", {}},
        {"ulang-jeda", "balap-start-ulang.txt", "1280x720", {}, "wait 0.5s\n" + kPenangkap + "wait for [BalapDirektur] 🏁 Tahap → Balap up to 30s\nwait 3s\n",
         {"--setting", "balap.aba=3"}},
        {"ulang-hasil", "balap-hasil.txt", "2400x1080", {},
         "tap BalapDirektur (v2)/Balap_UI (v2)/LayarHasil/Redup/Kartu/Tombol_ULANG\n" + lagi, {},
         "tap BalapDirektur (v2)/Balap_UI (v2)/LayarHasil/Redup/Kartu/Tombol_2×"},
    };
    std::vector<std::future<void>> runs;
    for (Lomba& l : lomba) {
        const auto data = dir / l.nama;
        std::filesystem::create_directories(data);
        const auto script = data / "script.txt";
        std::ofstream(script) << varian(l);
        runs.push_back(std::async(std::launch::async, [&l, data, script] {
            const auto log = data / "log.txt";
            std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--size", l.ukuran, "--check-ui-every", "5",
                                             "--script", script.string(), "--log", log.string(), "--data-dir", data.string()};
            args.insert(args.end(), l.extra.begin(), l.extra.end());
            l.status = runGame(args);
            l.log = readText(log);
        }));
    }
    for (auto& r : runs) r.get();

    for (const Lomba& l : lomba) {
        SCOPED_TRACE(l.nama);
        EXPECT_EQ(l.status, 0);
        // The older flow's script waits on for its finish line's log, which may come later.
        if (std::string(l.nama) != "lama") EXPECT_FALSE(ada(l.log, "timed out")) << l.log;
        const std::string ringkas = "[UiCheck] every 5 frames " + l.ukuran + ": ";
        const size_t p = l.log.find(ringkas);
        ASSERT_NE(p, std::string::npos) << l.log;
        std::string faults;
        for (size_t at = l.log.find("[UiCheck] mulai"); at != std::string::npos; at = l.log.find("[UiCheck] ", at + 1))
            faults += l.log.substr(at, l.log.find('\n', at) - at) + "\n";
        EXPECT_NE(l.log.find(" 0 faults", p), std::string::npos) << faults;
        EXPECT_TRUE(ada(l.log, "[BalapDirektur] 🏁 Tahap → Balap") || ada(l.log, "balap v2 mati")) << l.log;
    }
    // The mission finished in the race shows its toast only once the race's screens are gone.
    EXPECT_TRUE(ada(lomba[0].log, "[ZupMisi] toast menunggu layar balap / tes selesai")) << lomba[0].log;
    // Both restarts reach a second race.
    for (const Lomba* l : {&lomba[6], &lomba[7]}) {
        const std::string balap = "[BalapDirektur] 🏁 Tahap → Balap";
        const size_t first = l->log.find(balap);
        EXPECT_NE(first, std::string::npos) << l->nama;
        EXPECT_NE(l->log.find(balap, first + 1), std::string::npos) << l->nama;
    }
}
