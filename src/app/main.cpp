/*
 * Parses the arguments, prints usage where needed, installs the quit signals and runs the app,
 * whose result becomes the exit code.
 */
#include <csignal>
#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"

namespace {
// Only asks the app to quit, so run() can end by its own path.
void onSignal(int) { zup::App::requestQuit(); }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = zup::CommandLine::parse(args, error);
    if (!options) {
        // Errors go to stderr with code 2, requested help to stdout with code 0.
        std::cerr << "zup: " << error << "\n" << zup::CommandLine::usage();
        return 2;
    }
    if (options->help) {
        std::cout << zup::CommandLine::usage();
        return 0;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    return zup::App(*options).run();
}
