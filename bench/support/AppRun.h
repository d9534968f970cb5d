#pragma once
// A whole game run for a benchmark: the app on a script with a fresh data folder, the
// first-day panels kept shut so the script's taps land on the lobby.
#include <filesystem>

#include "app/CommandLine.h"

namespace zup::bench {

/// A windowed run (or headless where no display exists) of `script`, its data and log in `dir`.
inline CommandLine appRun(const std::filesystem::path& dir, const std::filesystem::path& script) {
    CommandLine options;
    options.fixedDeltaTime = 0.02f;
    options.script = script.string();
    options.dataDir = (dir / "data").string();
    options.logFile = (dir / "log.txt").string();
    // The daily login panel and the first missions would cover the lobby's buttons on a fresh data folder.
    options.settings = {{"harian.otomatis", "mati"}, {"misi.benih", "1"}};
    return options;
}

/// A headless 960 x 540 run on a phone with room for every effect, drawing only on request.
inline CommandLine headlessRun(const std::filesystem::path& dir, const std::filesystem::path& script) {
    CommandLine options = appRun(dir, script);
    options.headless = true;
    options.width = 960;
    options.height = 540;
    options.settings.push_back({"perangkat.memori_mb", "8192"});
    return options;
}

}  // namespace zup::bench
