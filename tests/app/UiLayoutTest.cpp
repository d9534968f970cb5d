// Every screen the tour reaches, at three screen sizes: no shown text cut inside a
// word, nothing cut by the screen edge, no two visible controls on top of each other.
#include <future>
#include <vector>

#include "GameRun.h"

using namespace zup::test;

namespace {

const char* const kMarks[] = {"lobby",      "menu",    "bike-list",  "shop",          "modif",       "engine",
                              "modes",      "riding",  "riding-manual", "handlebar", "engine-sound", "layout-editor", "walking", "emote-menu",
                              "show-camera", "photo-mode", "record-studio"};

}  // namespace

TEST(UiLayout, EveryScreenOfTheTourIsWholeAndApartAtThreeSizes) {
    const std::vector<std::string> sizes = {"1280x720", "1920x1080", "2400x1080"};
    std::vector<std::future<std::string>> runs;
    for (const std::string& size : sizes) {
        runs.push_back(std::async(std::launch::async, [size] {
            const auto dir = freshDir("zup-layout-" + size + "-");
            const std::string log = (dir / "log.txt").string();
            runGame({"--headless", "--fixed-dt", "0.02", "--size", size, "--check-ui", "--script",
                     dataFile("ui-layout-tour.txt"), "--log", log, "--data-dir", dir.string()});
            std::string text = readText(log);
            std::filesystem::remove_all(dir);
            return text;
        }));
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string text = runs[i].get();
        std::string faults;
        size_t at = 0;
        while ((at = text.find("[UiCheck] ", at)) != std::string::npos) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            if (line.find(" faults") == std::string::npos) faults += line + "\n";
            at = end;
        }
        for (const char* mark : kMarks)
            EXPECT_NE(text.find(std::string("[UiCheck] ") + mark + " " + sizes[i] + ": "), std::string::npos)
                << "the tour did not reach " << mark << " at " << sizes[i];
        EXPECT_TRUE(faults.empty()) << sizes[i] << ":\n" << faults;
    }
}
