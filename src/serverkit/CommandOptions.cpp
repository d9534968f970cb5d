/*
 * Turns argv into calls of each option's apply, which checks and stores the value. parse walks the
 * arguments once from left to right and stops at the first problem, so options before it have
 * already been applied and the caller should exit on any code but -1.
 */
#include "serverkit/CommandOptions.h"

#include <cstdlib>

namespace zup::serverkit {

bool number(const std::string& text, long long max, long long& out) {
    // Eighteen digits always fit a long long, so strtoll cannot overflow. Empty text needs its own
    // test, since it would otherwise pass as 0.
    if (text.empty() || text.size() > 18) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == 0 && out >= 0 && out <= max;
}

void usage(FILE* to, const char* program, const std::vector<Option>& options, int nameWidth) {
    std::fprintf(to, "usage: %s [OPTION VALUE | OPTION=VALUE]...\n\n", program);
    for (const auto& o : options) std::fprintf(to, "  %-*s %s\n", nameWidth, o.name, o.help);
    std::fprintf(to, "  %-*s %s\n", nameWidth, "--help", "print this and exit");
}

int parse(const char* program, int argc, char** argv, const std::vector<Option>& options, int nameWidth) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout, program, options, nameWidth);
            return 0;
        }
        // Splits at the first '=', so a value may contain more of them. Without one, substr takes
        // the whole argument as the name.
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        const Option* option = nullptr;
        for (const auto& o : options)
            if (key == o.name) option = &o;
        if (!option) {
            std::fprintf(stderr, "%s: unknown option '%s'\n", program, arg.c_str());
            usage(stderr, program, options, nameWidth);
            return 2;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc) {
            // Takes the next argument whatever it looks like, even --help, and steps past it.
            value = argv[++i];
        } else {
            std::fprintf(stderr, "%s: %s needs a value\n", program, key.c_str());
            usage(stderr, program, options, nameWidth);
            return 2;
        }
        if (!option->apply(value)) {
            std::fprintf(stderr, "%s: bad value '%s' for %s\n", program, value.c_str(), key.c_str());
            usage(stderr, program, options, nameWidth);
            return 2;
        }
    }
    return -1;
}

}  // namespace zup::serverkit
