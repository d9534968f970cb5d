#include "platform/text/Regex.h"

#include <regex>

#include "platform/log/Log.h"

namespace zup {

struct Regex::Compiled {
    std::regex re;
};

Regex::Regex(std::shared_ptr<const Compiled> compiled, std::string pattern)
    : compiled_(std::move(compiled)), pattern_(std::move(pattern)) {}

std::optional<Regex> Regex::compile(std::string_view pattern, RegexCase letterCase) {
    auto flags = std::regex::ECMAScript;
    if (letterCase == RegexCase::IgnoreCase) flags |= std::regex::icase;
    try {
        auto compiled = std::make_shared<Compiled>(Compiled{std::regex(pattern.begin(), pattern.end(), flags)});
        return Regex(std::move(compiled), std::string(pattern));
    } catch (const std::regex_error& e) {
        Log::warning("[Regex] bad pattern \"" + std::string(pattern) + "\": " + e.what());
        return std::nullopt;
    }
}

namespace {

RegexMatch toMatch(const std::cmatch& m, const char* base) {
    RegexMatch out;
    out.position = size_t(m[0].first - base);
    out.length = size_t(m[0].length());
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i].matched) {
            out.groups.emplace_back(m[i].str());
        } else {
            out.groups.emplace_back(std::nullopt);
        }
    }
    return out;
}

void warnFailure(const std::string& pattern, const std::exception& e) {
    Log::warning("[Regex] matching \"" + pattern + "\" failed: " + e.what());
}

}  // namespace

bool Regex::isMatch(std::string_view text) const {
    try {
        return std::regex_search(text.begin(), text.end(), compiled_->re);
    } catch (const std::regex_error& e) {
        warnFailure(pattern_, e);
        return false;
    }
}

std::optional<RegexMatch> Regex::match(std::string_view text) const {
    try {
        std::cmatch m;
        if (!std::regex_search(text.data(), text.data() + text.size(), m, compiled_->re)) return std::nullopt;
        return toMatch(m, text.data());
    } catch (const std::regex_error& e) {
        warnFailure(pattern_, e);
        return std::nullopt;
    }
}

std::vector<RegexMatch> Regex::matchAll(std::string_view text) const {
    std::vector<RegexMatch> out;
    try {
        std::cregex_iterator it(text.data(), text.data() + text.size(), compiled_->re);
        for (; it != std::cregex_iterator(); ++it) out.push_back(toMatch(*it, text.data()));
    } catch (const std::regex_error& e) {
        warnFailure(pattern_, e);
        out.clear();
    }
    return out;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    try {
        std::string out;
        std::regex_replace(std::back_inserter(out), text.begin(), text.end(), compiled_->re,
                           std::string(replacement));
        return out;
    } catch (const std::regex_error& e) {
        warnFailure(pattern_, e);
        return std::string(text);
    }
}

}  // namespace zup
