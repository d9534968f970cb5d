#pragma once
// Regular expressions in ECMAScript syntax over UTF-8 bytes. Character
// classes such as \s and [a-z] see ASCII only; a multi-byte character is
// never a letter, digit or space to them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

enum class RegexCase { Sensitive, IgnoreCase };

struct RegexMatch {
    size_t position = 0;  // byte offset of the whole match
    size_t length = 0;
    /// Group 0 is the whole match; a group that took no part is none.
    std::vector<std::optional<std::string>> groups;
};

class Regex {
public:
    /// The compiled pattern; none (and a warning) when the pattern is malformed.
    static std::optional<Regex> compile(std::string_view pattern, RegexCase letterCase = RegexCase::Sensitive);

    /// True when the pattern matches somewhere in the text.
    bool isMatch(std::string_view text) const;
    /// The first match, or none.
    std::optional<RegexMatch> match(std::string_view text) const;
    /// Every non-overlapping match, left to right.
    std::vector<RegexMatch> matchAll(std::string_view text) const;
    /// Every match replaced; "$1", "$&" and "$$" in the replacement refer to the match.
    /// On a failure inside the matcher the text comes back unchanged (and a warning is logged).
    std::string replace(std::string_view text, std::string_view replacement) const;

    const std::string& pattern() const { return pattern_; }

private:
    struct Compiled;
    Regex(std::shared_ptr<const Compiled> compiled, std::string pattern);
    std::shared_ptr<const Compiled> compiled_;
    std::string pattern_;
};

}  // namespace zup
