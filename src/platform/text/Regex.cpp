/*
 * Compiles patterns with PCRE2 and searches or rewrites text byte by byte. Compiling builds one
 * block with the code and a match context carrying the limits, which copies of the handle share.
 * Each search makes its own Matcher with its own match data and pulls matches from it, left to
 * right. The end and a matcher error both come back as none, so callers ask failed() after the
 * last pull and then warn; matchAll and replace also drop their partial result.
 */
#include "platform/text/Regex.h"

// pcre2.h reads this to map its generic names to the 8-bit functions, so it must be defined before
// the include.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/log/Log.h"

namespace zup {
namespace {

// Backtracking is bounded: a pathological pattern or a huge text ends the
// match with a warning instead of hanging or exhausting memory. The matcher
// keeps its backtracking state on the heap, never on the call stack.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct ContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct DataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

}  // namespace

// Not changed once compile has returned it. The const seen through the shared_ptr covers the
// unique_ptrs, not what they point to, so const methods can still pass on the context as a
// non-const pointer.
struct Regex::Compiled {
    std::unique_ptr<pcre2_code, CodeDeleter> code;
    std::unique_ptr<pcre2_match_context, ContextDeleter> context;
};

Regex::Regex(std::shared_ptr<const Compiled> compiled, std::string pattern)
    : compiled_(std::move(compiled)), pattern_(std::move(pattern)) {}

std::optional<Regex> Regex::compile(std::string_view pattern, RegexCase letterCase) {
    // "$" only at the very end, as in ECMAScript.
    uint32_t options = PCRE2_DOLLAR_ENDONLY;
    // No UTF option is set, so one byte is one character: "." takes only the first of the two
    // bytes of "é", and ignoring case does not make "é" equal to "É".
    if (letterCase == RegexCase::IgnoreCase) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                     &offset, nullptr);
    if (!code) {
        Log::warning("[Regex] bad pattern \"" + std::string(pattern) + "\": " + errorText(error) + " at " +
                     std::to_string(offset));
        return std::nullopt;
    }
    auto compiled = std::make_shared<Compiled>();
    compiled->code.reset(code);
    compiled->context.reset(pcre2_match_context_create(nullptr));
    if (compiled->context) {
        pcre2_set_match_limit(compiled->context.get(), kMatchLimit);
        pcre2_set_heap_limit(compiled->context.get(), kHeapLimitKiB);
    }
    return Regex(std::move(compiled), std::string(pattern));
}

namespace {

// Walks the matches of one text left to right, as an ECMAScript global search.
class Matcher {
public:
    // Borrows the code, the context and the text, which must outlive this object. The match data
    // is sized from the pattern, with room for the whole match and each group.
    Matcher(const pcre2_code* code, pcre2_match_context* context, std::string_view text)
        : code_(code), context_(context), text_(text), data_(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data_) error_ = "out of memory";
    }

    /// The next match, none at the end; `failed()` tells a matcher error from the end.
    std::optional<RegexMatch> next() {
        if (!data_ || done_) return std::nullopt;
        // "<=" lets an empty match at the very end be found: "a*" on "baa" gives an empty match at
        // 0, "aa" at 1 and an empty one at 3.
        while (start_ <= text_.size()) {
            // After an empty match start_ has not moved, so a plain search would find the same
            // match for ever. The retry accepts only a non-empty match starting exactly here.
            const uint32_t options = lastWasEmpty_ ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
            // The whole text goes in with an offset, not a cut piece, so "^" and lookbehinds still
            // see what stands before start_.
            const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), start_,
                                       options, data_.get(), context_);
            if (rc == PCRE2_ERROR_NOMATCH && lastWasEmpty_) {
                // No non-empty match where the empty one was: step one byte on.
                lastWasEmpty_ = false;
                ++start_;
                continue;
            }
            if (rc == PCRE2_ERROR_NOMATCH) break;
            if (rc < 0) {
                error_ = errorText(rc);
                break;
            }
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_.get());
            RegexMatch m;
            m.position = ovector[0];
            m.length = ovector[1] - ovector[0];
            const uint32_t groups = pcre2_get_ovector_count(data_.get());
            uint32_t captureCount = 0;
            pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &captureCount);
            // Runs over the pattern's groups, not just those that took part, so the list has the
            // same size for each match: "(a)|(b)" on "a" gives "a", "a", none. appendReplacement
            // relies on that size to tell a group from plain text. The pieces are copied because
            // the next search overwrites the offsets.
            for (uint32_t i = 0; i <= captureCount; ++i) {
                if (i < groups && ovector[2 * i] != PCRE2_UNSET) {
                    m.groups.emplace_back(std::string(text_.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i])));
                } else {
                    m.groups.emplace_back(std::nullopt);
                }
            }
            start_ = ovector[1];
            lastWasEmpty_ = m.length == 0;
            return m;
        }
        done_ = true;
        return std::nullopt;
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    const pcre2_code* code_;
    pcre2_match_context* context_;
    std::string_view text_;
    std::unique_ptr<pcre2_match_data, DataDeleter> data_;
    size_t start_ = 0;
    bool lastWasEmpty_ = false;
    bool done_ = false;
    std::string error_;
};

void warnFailure(const std::string& pattern, const std::string& error) {
    Log::warning("[Regex] matching \"" + pattern + "\" failed: " + error);
}

// "$&" the match, "$1".."$99" a group, "$`" and "$'" the text around, "$$" a dollar.
void appendReplacement(std::string& out, std::string_view replacement, const RegexMatch& m, std::string_view text) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char ch = replacement[i];
        if (ch != '$' || i + 1 >= replacement.size()) {
            out += ch;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            out += text.substr(m.position, m.length);
            ++i;
        } else if (next == '`') {
            out += text.substr(0, m.position);
            ++i;
        } else if (next == '\'') {
            out += text.substr(m.position + m.length);
            ++i;
        } else if (next >= '0' && next <= '9') {
            size_t group = size_t(next - '0');
            size_t used = 1;
            if (i + 2 < replacement.size() && replacement[i + 2] >= '0' && replacement[i + 2] <= '9') {
                const size_t two = group * 10 + size_t(replacement[i + 2] - '0');
                // Two digits count only if the pattern has that group: with three groups "$12" is
                // group 1 followed by "2", with twelve it is group 12.
                if (two < m.groups.size()) {
                    group = two;
                    used = 2;
                }
            }
            if (group == 0 || group >= m.groups.size()) {
                out += '$';  // not a group of this pattern: kept as written
                // i stays on the "$", so the digits follow as plain characters on the next rounds.
                continue;
            }
            if (m.groups[group]) out += *m.groups[group];
            i += used;
        } else {
            out += '$';
        }
    }
}

}  // namespace

bool Regex::isMatch(std::string_view text) const { return match(text).has_value(); }

std::optional<RegexMatch> Regex::match(std::string_view text) const {
    Matcher matcher(compiled_->code.get(), compiled_->context.get(), text);
    auto m = matcher.next();
    if (matcher.failed()) warnFailure(pattern_, matcher.error());
    return m;
}

std::vector<RegexMatch> Regex::matchAll(std::string_view text) const {
    std::vector<RegexMatch> out;
    Matcher matcher(compiled_->code.get(), compiled_->context.get(), text);
    while (auto m = matcher.next()) out.push_back(std::move(*m));
    if (matcher.failed()) {
        warnFailure(pattern_, matcher.error());
        out.clear();
    }
    return out;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    std::string out;
    size_t copied = 0;
    Matcher matcher(compiled_->code.get(), compiled_->context.get(), text);
    while (auto m = matcher.next()) {
        out.append(text.substr(copied, m->position - copied));
        appendReplacement(out, replacement, *m, text);
        // The next gap starts here: text between matches is copied as it stands, and so is the
        // tail after the last one.
        copied = m->position + m->length;
    }
    if (matcher.failed()) {
        warnFailure(pattern_, matcher.error());
        return std::string(text);
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace zup
