#pragma once
// Options of the zup executable.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zup {

struct CommandLine {
    bool headless = false;
    bool help = false;
    int frames = -1;             // run until quit when negative
    float fixedDeltaTime = 0.0f; // real clock when zero
    bool pace = false;           // a fixed frame lasts at least its step of wall-clock time
    std::string dataDir;
    std::string logFile;
    std::string screenshot;      // PNG written after the last frame
    std::string script;          // scripted input file
    std::string showcase;        // a test piece staged over the first scene
    std::string scene;           // a test scene entered once the lobby has loaded
    /// NAME=VALUE pairs of --setting, in order.
    std::vector<std::pair<std::string, std::string>> settings;
    bool releaseLog = false;     // keep only warnings and errors, as release builds do
    bool freezeTracer = false;   // record the developer freeze tracer's markers
    std::string rideSwitches;    // JSON file of the bike controller's switches
    std::string audioOut;        // WAV of the headless mix of the whole run
    std::string pickFile;        // what the file picker answers
    std::string pickImage;       // what the gallery's picture picker answers
    std::string uiTexts;         // the texts on screen after the last frame, one a line
    std::string statsFile;       // CSV of frame times, a row per second
    bool checkUi = false;        // check the screen's layout at every scripted mark
    bool checkText = false;      // and whether its texts read
    int checkUiEvery = 0;        // and, from the first mark on, every N frames (0: marks only)
    std::string markShots;       // folder for a PNG at every scripted mark
    int width = 1280;
    int height = 720;

    /// The options, or none with `error` set on bad input.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace zup
