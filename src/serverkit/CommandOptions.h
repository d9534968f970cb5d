#pragma once
// The servers' command lines: "--name value" or "--name=value" options, each
// checked as it is taken, and a --help listing.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zup::serverkit {

struct Option {
    const char* name;
    const char* help;
    // Takes the value; false when it is not acceptable.
    std::function<bool(const std::string&)> apply;
};

/// A whole decimal number from 0 to max.
bool number(const std::string& text, long long max, long long& out);

/// An option that sets a counting field from 0 to max.
template <typename T>
std::function<bool(const std::string&)> count(T& field, long long max) {
    return [&field, max](const std::string& v) {
        long long n = 0;
        if (!number(v, max, n)) return false;
        field = T(n);
        return true;
    };
}

/// Lists the options under a usage line, names padded to nameWidth.
void usage(FILE* to, const char* program, const std::vector<Option>& options, int nameWidth);

/// Applies argv's options in order. Returns -1 when all were taken, else the
/// exit code: 0 after --help, 2 for an unknown option, a missing or bad value
/// (said on stderr with the usage).
int parse(const char* program, int argc, char** argv, const std::vector<Option>& options, int nameWidth);

}  // namespace zup::serverkit
