#pragma once
// Options of the zup executable.

#include <optional>
#include <string>
#include <vector>

namespace zup {

struct CommandLine {
    bool headless = false;
    bool help = false;
    int frames = -1;             // run until quit when negative
    float fixedDeltaTime = 0.0f; // real clock when zero
    std::string dataDir;
    std::string logFile;
    std::string screenshot;      // PNG written after the last frame
    std::string script;          // scripted input file
    std::string showcase;        // a test piece staged over the first scene
    std::string audioOut;        // WAV of the headless mix of the whole run
    std::string pickFile;        // what the file picker answers
    int width = 1280;
    int height = 720;

    /// The options, or none with `error` set on bad input.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace zup
