// Every screen the tours reach, at three screen sizes: no shown text cut inside a word or cut
// short, nothing cut by the screen edge, no two visible controls on top of each other, no text
// under 14 px and none that melts into the colour behind it.
#include <future>
#include <vector>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// One scripted run and the marks it has to reach. The table below fills the fields by position, so
// a row that needs a late field has to spell out the ones before it, as `false, nullptr, true`
// does for a full wallet. A new field belongs at the end; put in the middle, it would shift the
// values of such rows.
struct Tour {
    const char* script;
    // Spelled exactly as the log prints them after "[UiCheck] ". faultsOf reports a missing mark
    // as a fault, so a mark renamed in a script must be renamed here too.
    std::vector<const char*> marks;
    /// The run draws pictures (an HD photo needs the rendering device).
    bool picture = false;
    /// A setting the tour needs ("name=value"), or none.
    const char* setting = nullptr;
    /// The wallet starts full, for tours that buy before they reach their screen.
    bool modal = false;
    /// An integer preference set to 1 before the run (a remote switch as last stored), or none.
    const char* saklar = nullptr;
};

// Each row costs one game run per screen size. The script name also goes into the run's directory
// name. The table has static lifetime, which lets the worker threads below hold references to its
// rows.
const Tour kTours[] = {
    {"ui-layout-tour.txt",
     {"lobby", "menu", "sosmed", "credits", "bike-list", "shop", "modif", "engine", "modes", "riding", "riding-manual", "handlebar",
      "engine-sound", "layout-editor", "walking", "emote-menu", "show-camera", "photo-mode", "record-studio"}},
    {"ui-layout-garage.txt",
     {"modif-body", "speedo-designs", "seat-editor", "lakban", "lakban-panel", "bushing-panel"}},
    {"ui-layout-ride.txt", {"pose-list", "show-camera-effects"}},
    {"ui-layout-online.txt", {"online-nickname"}},
    {"garage-tool-paint.txt", {"daftar", "pratinjau", "cat"}},
    {"chassis-ceper.txt", {"garasi-normal", "garasi-ceper"}},
    {"balap-meter.txt", {"meter"}},
    {"balap-batal.txt", {"dialog"}},
    {"balap-hud.txt", {"hud"}},
    {"balap-go.txt", {"go", "go-lepas", "lawan"}},
    {"balap-hasil.txt", {"hasil"}},
    {"balap-replay.txt", {"reel", "replay"}, true},
    {"balap-show.txt", {"intro", "hitung", "finis"}},
    {"balap-lama-tur.txt", {"taruhan", "foto"}, false, "balap.v2=off"},
    {"ui-layout-mobil.txt", {"mobil", "mobil-modif", "mobil-popup", "mobil-kurang", "mobil-cat", "mobil-livery", "mobil-jip"}},
    {"dyno-masuk-ruang.txt", {"dyno-pintu", "dyno-ruang"}},
    {"dyno-jebol.txt", {"dyno-jebol"}},
    {"dyno-setel.txt", {"dyno-tarikan"}, false, nullptr, true},
    {"ui-layout-tes-speed.txt", {"tes-mulai", "tes-muncul", "tes-siap", "tes-gas"}, false, nullptr, true},
    {"foto-jepret.txt", {"jepret-render", "jepret-hasil", "jepret-besar", "jepret-popup"}, true},
    {"misi-jalan.txt", {"toast"}, false, "misi.benih=86434"},
    {"misi-panel.txt", {"panel-misi", "popup-misi"}, false, "misi.benih=86434"},
    {"misi-klaim.txt", {"lobi-badge", "misi-selesai", "diklaim"}, false, "misi.benih=86434"},
    {"ui-layout-bengkel.txt", {"bengkel-panel", "bengkel-pesan", "bengkel-contoh", "bengkel-bangun", "bengkel-geser"}},
    {"harian-panel.txt", {"harian-panel", "harian-diambil"}, false, "harian.otomatis=nyala"},
    {"paket.txt", {"ambil", "diantar"}},
    {"ui-layout-spin.txt", {"spin-koin", "spin-hasil"}, false, "gacha.benih=7"},
    {"ui-layout-gacha.txt",
     {"gacha-layar", "gacha-konfirmasi", "gacha-ringkasan", "toko-hoki", "toko-konfirmasi", "toko-info", "kartu-hoki",
      "kartu-dipilih"},
     false, "gacha.benih=7"},
    {"grafik-menu.txt", {"grafik"}},
    {"grafik-fps-terkunci.txt", {"fps-terkunci"}},
    {"grafik-menu-batal.txt", {"ultra"}},
    {"ui-layout-grafik.txt", {"grafik-buka", "grafik-fps", "grafik-peringatan", "grafik-fps-peringatan", "grafik-simpan"}},
    {"ui-layout-motorku.txt", {"motorku-panel"}},
    {"ui-layout-studio.txt", {"studio-alat"}},
    {"ui-layout-rekam.txt", {"rekam-siap"}},
    {"ui-layout-rekam-hasil.txt", {"rekam-hasil", "rekam-bagikan"}, true},
    {"ui-layout-lobi.txt", {"menu-en", "lobi-en", "mode-en", "premium", "modif-knalpot", "modif-pipa"}},
    {"galon.txt", {"dimuat"}},
    {"ui-layout-agustusan.txt", {"selamat"}, false, nullptr, false, "AGUSTUSAN_EVENT_ACTIVE"},
    {"dyno-jebol-lobi.txt", {"lobi-jebol"}},
};

// The fault lines of a run's log, and whether each mark was reached.
std::string faultsOf(const std::string& text, const Tour& tour, const std::string& size) {
    // Empty means the run passed. The text gathers two kinds of trouble: the fault lines the game
    // logged, then the marks for which it logged no summary at all. Without the second part a tour
    // that stopped early would look faultless.
    std::string faults;
    size_t at = 0;
    while ((at = text.find("[UiCheck] ", at)) != std::string::npos) {
        // On a last line with no newline, end is npos: substr then takes the rest of the text, and
        // the next find, starting from npos, ends the loop.
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // A summary line such as "[UiCheck] lobby 1280x720: 0 faults" is left out whatever its
        // count. The other lines with the tag are taken as the faults themselves and copied whole,
        // so the failure message shows what to mend.
        if (line.find(" faults") == std::string::npos) faults += line + "\n";
        at = end;
    }
    // The space, size and colon after the mark keep one mark from standing in for a longer one:
    // "riding" looks for "[UiCheck] riding 1280x720: ", which the line for "riding-manual" does
    // not contain.
    for (const char* mark : tour.marks)
        if (text.find(std::string("[UiCheck] ") + mark + " " + size + ": ") == std::string::npos)
            faults += std::string("the tour did not reach ") + mark + "\n";
    return faults;
}

}  // namespace

TEST(UiLayout, EveryScreenOfTheToursIsWholeReadableAndApartAtThreeSizes) {
    // The same strings serve as the --size argument, as part of the directory name and as the text
    // searched for in the log, so they must keep the form the game prints.
    const std::vector<std::string> sizes = {"1280x720", "1920x1080", "2400x1080"};
    for (const Tour& tour : kTours) {
        // Made anew for each tour, so the sizes of one tour run side by side and the next tour
        // starts when they are done. That keeps the number of games running at once equal to the
        // number of sizes.
        std::vector<std::future<std::string>> runs;
        for (const std::string& size : sizes) {
            // launch::async gives each run its own thread; the default policy may put a run off
            // until get() and so play them in turn. The size is copied, while the tour can be
            // captured by reference because it lives in the static table.
            runs.push_back(std::async(std::launch::async, [size, &tour] {
                // The runs overlap in time, so each needs its own directory for its log and
                // preferences.
                const auto dir = freshDir(std::string("zup-layout-") + tour.script + "-" + size + "-");
                const std::string log = (dir / "log.txt").string();
                if (tour.modal || tour.saklar) {
                    // The preferences have to be on disk before runGame starts, since the game is
                    // given only the directory. Money is stored as a string and the switch as an
                    // integer.
                    zup::PreferenceStore store(zup::AppFolders(dir.string()).folderPath(zup::AppFolder::Data) / "preferences.dat");
                    if (tour.modal) store.setString("PLAYER_MONEY", "1000000");
                    if (tour.saklar) store.setInt(tour.saklar, 1);
                    store.save();
                }
                std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--size", size, "--check-text",
                                                 "--script", dataFile(tour.script), "--log", log, "--data-dir", dir.string()};
                // The picture is asked for so that the run draws. It is not looked at here and
                // goes away with the directory.
                if (tour.picture) args.insert(args.end(), {"--screenshot", (dir / "layar.png").string()});
                if (tour.setting) args.insert(args.end(), {"--setting", tour.setting});
                // The exit code is not used. A run that ends before one of its marks shows up in
                // faultsOf as a mark not reached.
                runGame(args);
                // Read before the directory is removed, and handed back by value, so the checks
                // need no file.
                std::string text = readText(log);
                std::filesystem::remove_all(dir);
                return text;
            }));
        }
        for (size_t i = 0; i < sizes.size(); ++i) {
            // Waits for the run and pairs its log with sizes[i], as both lists are in the same
            // order. An exception thrown in the worker comes out here. The expectations stay on
            // the test's own thread, and a failed one does not stop the other sizes or tours.
            const std::string text = runs[i].get();
            EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << tour.script << ": every tap found its object\n" << text;
            const std::string faults = faultsOf(text, tour, sizes[i]);
            EXPECT_TRUE(faults.empty()) << tour.script << " " << sizes[i] << ":\n" << faults;
        }
    }
}
