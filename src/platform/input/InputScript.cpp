/*
 * Reads a text script, one command per line, and plays it back as events pushed into an
 * InputQueue. parse turns the text into a command list or, on any error, into an empty one. update
 * then works through that list with a cursor: begin starts a command, and tick continues it on
 * later calls until it reports Done. Commands that are done at once run together in one update,
 * while those that need time hold up the ones after them. Waiting for log text registers a log
 * sink, whose id is kept in the command so that it can be removed again.
 */
#include "platform/input/InputScript.h"

#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <fstream>
#include <sstream>

namespace zup {

namespace {

// The kinds ending in Object carry a path that is turned into a point only when the command
// begins; a DragObject then continues as a plain Drag.
enum class Kind {
    Wait, KeyPress, KeyHold, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Click, Scroll,
    TouchDown, TouchMove, TouchUp, TouchCancel, TapAt, TapObject, HoldObject, Drag, Pinch, Screen, Type, App,
    TouchDownObject, DragObject, Mark, WaitFor,
};

// Holds one of two units. When frames is 0 or more it decides and seconds is ignored; the default
// is zero seconds.
struct Duration {
    float seconds = 0;
    int frames = -1;  // >= 0 when given in frames
};

}  // namespace

// One struct serves all kinds, so some fields change meaning: a is a point, but for Scroll the
// wheel movement and for Screen the size; b is a drag's end point, but for DragObject an offset
// until the command begins.
struct InputScript::Command {
    Kind kind = Kind::Wait;
    int line = 0;
    KeyCode key = KeyCode::None;
    MouseButton button = MouseButton::Left;
    int finger = 0;
    Vector2 a;
    Vector2 b;
    // For Pinch, from and to are the finger spacing at the start and at the end; App uses to as a
    // flag, 1 for pause and 0 for resume.
    float from = 0;
    float to = 0;
    bool hasPosition = false;  // touch up with a point
    float dpi = 0;             // screen: 0 keeps the current dpi
    Duration duration;
    std::string path;
    std::string text;  // type; the awaited log text of "wait for"
    bool hasTimeout = false;  // "wait for ... up to": duration is the wall-clock limit
    int times = 1;            // "wait for ... times <n>": lines to see
    // "wait for": counted by the log sink for every line holding the text.
    std::shared_ptr<std::atomic<int>> seen;
    // Id of the registered log sink, -1 while there is none; dropSinks and tick rely on this to
    // remove it just once.
    int sink = -1;
    std::chrono::steady_clock::time_point startedAt;
    // Run-time progress.
    float elapsed = 0;
    // Counts the calls of tick; the update that runs begin is frame 0.
    int frames = 0;
    bool ending = false;

    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    bool durationReached() const {
        if (duration.frames >= 0) return frames >= duration.frames;
        return elapsed >= duration.seconds - 1e-6f;
    }
    // Progress from 0 to 1 for Drag and Pinch: 3 of 12 frames give 0.25. A zero duration counts as
    // complete, which also avoids dividing by zero.
    float fraction() const {
        if (duration.frames >= 0) return duration.frames == 0 ? 1.0f : std::min(1.0f, float(frames) / float(duration.frames));
        return duration.seconds <= 0 ? 1.0f : std::min(1.0f, elapsed / duration.seconds);
    }
};

namespace {

using Command = InputScript::Command;

// The words are views into the line, not copies. LineParser depends on this: it works out where a
// path or text starts from the address of a word.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be a number, so "12px" is refused. from_chars also accepts "inf" and "nan",
// which the finite check turns away.
std::optional<float> parseNumber(std::string_view s) {
    float v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A fraction such as "1.5" stops at the dot and is refused; a value too large for int is reported
// as an error by from_chars.
std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Needs a number and a unit letter: "0.5s" is half a second, "10f" is ten frames. "1.5f" is
// refused because frames must be whole.
std::optional<Duration> parseDuration(std::string_view s) {
    if (s.size() < 2) return std::nullopt;
    const char unit = s.back();
    const std::string_view number = s.substr(0, s.size() - 1);
    Duration d;
    if (unit == 's') {
        const auto v = parseNumber(number);
        if (!v || *v < 0) return std::nullopt;
        d.seconds = *v;
        return d;
    }
    if (unit == 'f') {
        const auto v = parseInt(number);
        if (!v || *v < 0) return std::nullopt;
        d.frames = *v;
        return d;
    }
    return std::nullopt;
}

std::optional<MouseButton> parseButton(std::string_view s) {
    if (s == "left") return MouseButton::Left;
    if (s == "right") return MouseButton::Right;
    if (s == "middle") return MouseButton::Middle;
    return std::nullopt;
}

// Reads one line's words into a command; returns the error text or empty.
std::string fail(std::string message) { return message + "; "; }

// The small checks return an empty string or an error, and the parse methods join them with +. The
// operands may be evaluated in any order and all of them run even after one has failed, so each
// check tests its own index and must not rely on another check having passed.
class LineParser {
public:
    // The words must be views into this same line, and there must be at least one, since parse
    // reads the first without a check.
    LineParser(std::string_view line, std::vector<std::string_view> words) : line_(line), w_(std::move(words)) {}

    std::string parse(Command& c) {
        const std::string_view verb = w_[0];
        // Must come before the plain wait, which would try to read "for" as a duration.
        if (verb == "wait" && w_.size() >= 2 && w_[1] == "for") return parseWaitFor(c);
        if (verb == "wait") return expect(2) + duration(1, c.duration) + set(c, Kind::Wait);
        if (verb == "key") return parseKey(c);
        if (verb == "mouse") return parseMouse(c);
        if (verb == "click") return parseClick(c);
        if (verb == "scroll") return parseScroll(c);
        if (verb == "touch") return parseTouch(c);
        if (verb == "tap") return parseTap(c);
        if (verb == "hold") return parseHold(c);
        if (verb == "drag") return parseDrag(c);
        if (verb == "pinch") return parsePinch(c);
        if (verb == "screen") return parseScreen(c);
        if (verb == "type") return parseType(c);
        if (verb == "app") return parseApp(c);
        if (verb == "mark") return parseMark(c);
        return fail("unknown command \"" + std::string(verb) + "\"");
    }

private:
    // wait for <text> [times <n>] [up to <duration>]: the text is the rest of the line (spaces kept).
    std::string parseWaitFor(Command& c) {
        // One past the last word of the text. The options are peeled off from the end: "wait for
        // level ready times 2 up to 5s" goes from 9 to 6 to 4, which leaves the text "level
        // ready".
        size_t textEnd = w_.size();
        if (w_.size() >= 5 && w_[w_.size() - 3] == "up" && w_[w_.size() - 2] == "to") {
            textEnd = w_.size() - 3;
            const std::string e = duration(w_.size() - 1, c.duration);
            if (!e.empty()) return e;
            c.hasTimeout = true;
        }
        if (textEnd >= 4 && w_[textEnd - 2] == "times") {
            float n = 0;
            const std::string e = number(textEnd - 1, n);
            if (!e.empty()) return e;
            // Accepts whole numbers from 1 to 1000; number reads a float, hence the test against
            // floor.
            if (n < 1 || n > 1000 || n != std::floor(n)) return fail("times must be a whole number from 1");
            c.times = static_cast<int>(n);
            textEnd -= 2;
        }
        if (textEnd < 3) return fail("wait for needs a text");
        // Takes the stretch from the first to the last text word out of the line itself, so inner
        // spacing is matched exactly as written.
        const char* first = w_[2].data();
        const char* last = w_[textEnd - 1].data() + w_[textEnd - 1].size();
        c.text.assign(first, size_t(last - first));
        return set(c, Kind::WaitFor);
    }

    std::string expect(size_t n) {
        if (w_.size() == n) return "";
        return fail("expected " + std::to_string(n) + " words, got " + std::to_string(w_.size()));
    }
    std::string expectBetween(size_t lo, size_t hi) {
        if (w_.size() >= lo && w_.size() <= hi) return "";
        return fail("wrong number of words (" + std::to_string(w_.size()) + ")");
    }
    std::string set(Command& c, Kind k) {
        c.kind = k;
        return "";
    }
    std::string word(size_t i, std::string_view wanted) {
        if (i < w_.size() && w_[i] == wanted) return "";
        return fail("expected \"" + std::string(wanted) + "\"");
    }
    std::string number(size_t i, float& out) {
        if (i >= w_.size()) return fail("missing number");
        const auto v = parseNumber(w_[i]);
        if (!v) return fail("bad number \"" + std::string(w_[i]) + "\"");
        out = *v;
        return "";
    }
    std::string point(size_t i, Vector2& out) { return number(i, out.x) + number(i + 1, out.y); }
    // Negative ids are refused; Input uses a negative finger id to mean that no finger drives the
    // simulated mouse.
    std::string integer(size_t i, int& out) {
        if (i >= w_.size()) return fail("missing whole number");
        const auto v = parseInt(w_[i]);
        if (!v || *v < 0) return fail("bad finger id \"" + std::string(w_[i]) + "\"");
        out = *v;
        return "";
    }
    std::string duration(size_t i, Duration& out) {
        if (i >= w_.size()) return fail("missing duration");
        const auto d = parseDuration(w_[i]);
        if (!d) return fail("bad duration \"" + std::string(w_[i]) + "\" (use e.g. 0.5s or 10f)");
        out = *d;
        return "";
    }
    std::string key(size_t i, KeyCode& out) {
        if (i >= w_.size()) return fail("missing key name");
        const auto k = keyCodeFromName(w_[i]);
        if (!k) return fail("unknown key \"" + std::string(w_[i]) + "\"");
        out = *k;
        return "";
    }
    // The button is optional: when the word is missing there is no error and the command keeps its
    // default, left.
    std::string button(size_t i, MouseButton& out) {
        if (i >= w_.size()) return "";
        const auto b = parseButton(w_[i]);
        if (!b) return fail("unknown mouse button \"" + std::string(w_[i]) + "\"");
        out = *b;
        return "";
    }

    std::string parseKey(Command& c) {
        if (w_.size() < 2) return fail("key needs press, hold, down or up");
        const std::string_view mode = w_[1];
        if (mode == "press") return expect(3) + key(2, c.key) + set(c, Kind::KeyPress);
        if (mode == "down") return expect(3) + key(2, c.key) + set(c, Kind::KeyDown);
        if (mode == "up") return expect(3) + key(2, c.key) + set(c, Kind::KeyUp);
        if (mode == "hold") return expect(4) + key(2, c.key) + duration(3, c.duration) + set(c, Kind::KeyHold);
        return fail("key needs press, hold, down or up");
    }
    std::string parseMouse(Command& c) {
        if (w_.size() < 2) return fail("mouse needs move, down or up");
        const std::string_view mode = w_[1];
        if (mode == "move") return expect(4) + point(2, c.a) + set(c, Kind::MouseMove);
        if (mode == "down") return expectBetween(4, 5) + point(2, c.a) + button(4, c.button) + set(c, Kind::MouseDown);
        if (mode == "up") return expectBetween(4, 5) + point(2, c.a) + button(4, c.button) + set(c, Kind::MouseUp);
        return fail("mouse needs move, down or up");
    }
    std::string parseClick(Command& c) {
        return expectBetween(3, 4) + point(1, c.a) + button(3, c.button) + set(c, Kind::Click);
    }
    std::string parseScroll(Command& c) {
        // The first number is vertical and the optional second is horizontal, so "scroll 1 2"
        // stores x 2 and y 1.
        std::string e = expectBetween(2, 3) + number(1, c.a.y);
        if (w_.size() == 3) e += number(2, c.a.x);
        return e + set(c, Kind::Scroll);
    }
    std::string parseTouch(Command& c) {
        if (w_.size() < 3) return fail("touch needs down, move, up or cancel and a finger id");
        const std::string_view mode = w_[1];
        std::string e = integer(2, c.finger);
        if (mode == "down") {
            // A first word that is a number starts a point; anything else names an object.
            float probe = 0;
            // A line too short to have a target also takes this branch, so that expect reports the
            // wrong word count. An object whose first word is a number cannot be named here, as it
            // reads as a point.
            if (w_.size() < 4 || number(3, probe).empty()) return e + expect(5) + point(3, c.a) + set(c, Kind::TouchDown);
            c.path = restFrom(3);
            return e + set(c, Kind::TouchDownObject);
        }
        if (mode == "move") return e + expect(5) + point(3, c.a) + set(c, Kind::TouchMove);
        if (mode == "cancel") return e + expect(3) + set(c, Kind::TouchCancel);
        if (mode == "up") {
            // Five words mean that a lift point was given; otherwise exactly three are accepted
            // and begin uses the finger's remembered position.
            if (w_.size() == 5) {
                c.hasPosition = true;
                return e + point(3, c.a) + set(c, Kind::TouchUp);
            }
            return e + expect(3) + set(c, Kind::TouchUp);
        }
        return fail("touch needs down, move, up or cancel");
    }
    // The rest of the line from word i, trailing blanks dropped.
    std::string restFrom(size_t i) const {
        // The distance between the two addresses is the word's offset in the line, valid because
        // both point into the same text.
        const size_t start = static_cast<size_t>(w_[i].data() - line_.data());
        std::string_view rest = line_.substr(start);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
        return std::string(rest);
    }
    std::string parseTap(Command& c) {
        if (w_.size() < 2) return fail("tap needs \"at <x> <y>\" or an object path");
        // The word "at" always selects the coordinate form, so a path whose first word is "at"
        // cannot be tapped.
        if (w_[1] == "at") return expect(4) + point(2, c.a) + set(c, Kind::TapAt);
        // The path is the rest of the line, spaces included.
        const size_t start = static_cast<size_t>(w_[1].data() - line_.data());
        std::string_view rest = line_.substr(start);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
        c.path = std::string(rest);
        return set(c, Kind::TapObject);
    }
    std::string parseHold(Command& c) {
        if (w_.size() < 3) return fail("hold needs an object path and a duration");
        // The path is everything between the verb and the duration, spaces included.
        std::string e = duration(w_.size() - 1, c.duration);
        const size_t start = static_cast<size_t>(w_[1].data() - line_.data());
        // The path ends where the duration word starts: "hold Menu/Play Button 2s" gives
        // "Menu/Play Button" once the trailing blank is cut.
        const size_t end = static_cast<size_t>(w_.back().data() - line_.data());
        std::string_view rest = line_.substr(start, end - start);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        c.path = std::string(rest);
        return e + set(c, Kind::HoldObject);
    }
    std::string parseDrag(Command& c) {
        float probe = 0;
        // A second word that is not a number selects the object form. Its fixed words are counted
        // from the end so that the path may contain spaces: in "drag Item Slot by 50 0 over 10f"
        // there are 8 words and "by" is found at index 3.
        if (w_.size() >= 7 && !number(1, probe).empty()) {
            // drag <object path> by <dx> <dy> over <duration>
            const size_t n = w_.size();
            std::string e = word(n - 5, "by") + number(n - 4, c.b.x) + number(n - 3, c.b.y) + word(n - 2, "over") +
                            duration(n - 1, c.duration);
            const size_t start = static_cast<size_t>(w_[1].data() - line_.data());
            const size_t end = static_cast<size_t>(w_[n - 5].data() - line_.data());
            std::string_view path = line_.substr(start, end - start);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
            c.path = std::string(path);
            if (c.path.empty()) e += fail("drag needs an object path");
            return e + set(c, Kind::DragObject);
        }
        std::string e = expectBetween(8, 10) + point(1, c.a) + word(3, "to") + point(4, c.b) + word(6, "over") +
                        duration(7, c.duration);
        // Nine words pass the range check above but fail here, since "finger" must be followed by
        // an id.
        if (w_.size() > 8) e += expect(10) + word(8, "finger") + integer(9, c.finger);
        return e + set(c, Kind::Drag);
    }
    std::string parsePinch(Command& c) {
        std::string e = expect(9) + point(1, c.a) + word(3, "from") + number(4, c.from) + word(5, "to") +
                        number(6, c.to) + word(7, "over") + duration(8, c.duration);
        return e + set(c, Kind::Pinch);
    }
    std::string parseScreen(Command& c) {
        std::string e = expectBetween(3, 4) + number(1, c.a.x) + number(2, c.a.y);
        if (w_.size() == 4) e += number(3, c.dpi);
        // Runs only when both numbers were read, so a bad number is not reported as a size problem
        // as well.
        if (e.empty() && (c.a.x < 1 || c.a.y < 1)) e = fail("screen size must be positive");
        return e + set(c, Kind::Screen);
    }

    std::string parseApp(Command& c) {
        std::string e = expect(2);
        // The test for an empty error comes first because it proves that the second word exists
        // before it is read.
        if (e.empty() && w_[1] != "pause" && w_[1] != "resume") e = fail("app takes pause or resume");
        if (e.empty()) c.to = w_[1] == "pause" ? 1.0f : 0.0f;
        return e + set(c, Kind::App);
    }

    std::string parseMark(Command& c) {
        std::string e = expect(2);
        if (e.empty()) c.text = std::string(w_[1]);
        return e + set(c, Kind::Mark);
    }

    std::string parseType(Command& c) {
        // The text is the rest of the line after the one space that follows the verb,
        // so leading and inner spaces are typed too.
        const size_t verbEnd = static_cast<size_t>(w_[0].data() - line_.data()) + w_[0].size();
        // Skips exactly one character after the verb, so "type  hi" with two spaces types " hi".
        // The min covers a line that holds nothing but the verb.
        std::string_view rest = line_.substr(std::min(verbEnd + 1, line_.size()));
        while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        // Only carriage returns were cut, so a text made of spaces is accepted and typed.
        if (rest.empty()) return fail("type needs the text to type");
        c.text = std::string(rest);
        return set(c, Kind::Type);
    }

    std::string_view line_;
    std::vector<std::string_view> w_;
};

// Checks run in a row and each appends "message; " on failure; the first one tells.
std::string firstMessage(const std::string& joined) {
    // When there is no separator, find returns npos and substr gives back the whole string.
    return joined.substr(0, joined.find("; "));
}

}  // namespace

InputScript::InputScript() = default;
// Log would otherwise keep calling the sink of a wait that was still running when the script went
// away.
InputScript::~InputScript() { dropSinks(); }

// Resetting the id to -1 makes a second call harmless.
void InputScript::dropSinks() {
    for (Command& c : commands_) {
        if (c.sink >= 0) Log::removeSink(c.sink);
        c.sink = -1;
    }
}
InputScript::InputScript(InputScript&&) noexcept = default;
InputScript& InputScript::operator=(InputScript&&) noexcept = default;

bool InputScript::parse(std::string_view text) {
    // Must come before the list is cleared, because the sink ids are stored in the commands.
    dropSinks();
    commands_.clear();
    errors_.clear();
    cursor_ = 0;
    active_ = false;
    // Remembered finger positions belong to the old script and must not supply lift points in the
    // new one.
    fingers_.clear();
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, a text that ends in a newline yields one more empty line, which is skipped as
    // blank.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::vector<std::string_view> words = splitWords(line);
        // Blank and comment lines still raise the line number, so messages match the script as its
        // writer sees it.
        if (words.empty() || words[0].front() == '#') continue;
        Command c;
        c.line = lineNumber;
        LineParser parser(line, words);
        const std::string problem = parser.parse(c);
        if (!problem.empty()) {
            errors_.push_back("line " + std::to_string(lineNumber) + ": " + firstMessage(problem));
            continue;
        }
        commands_.push_back(std::move(c));
        if (end == text.size()) break;
    }
    // All lines are read before giving up, so one run reports every bad line. A script with errors
    // plays nothing and counts as finished.
    if (!errors_.empty()) {
        for (const std::string& e : errors_) Log::error("[InputScript] " + e);
        commands_.clear();
        return false;
    }
    return true;
}

bool InputScript::loadFile(const std::string& path) {
    // Binary mode passes line ends through unchanged; a carriage return before the newline is
    // treated as a blank by splitWords.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        commands_.clear();
        cursor_ = 0;
        active_ = false;
        errors_ = {"cannot read " + path};
        Log::error("[InputScript] Cannot read " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// True from the start for an empty script, and also after a failed parse or load.
bool InputScript::finished() const { return cursor_ >= commands_.size(); }

// Line numbers start at 1, so 0 clearly means that no command is current.
int InputScript::currentLine() const { return finished() ? 0 : commands_[cursor_].line; }

// Call this once per frame, since each call counts as one frame for the running command. When a
// tick finishes, the next command begins in the same call: with "key press" on two lines in a row,
// the first key's up and the second key's down are pushed together.
void InputScript::update(float deltaTime, InputQueue& queue) {
    while (cursor_ < commands_.size()) {
        Command& c = commands_[cursor_];
        // begin gets no deltaTime, so a command's time starts counting with the following update.
        const Progress p = active_ ? tick(c, deltaTime, queue) : begin(c, queue);
        if (p == Progress::Running) {
            active_ = true;
            return;
        }
        active_ = false;
        ++cursor_;
    }
}

// The script's events go through here so that the last position of each finger is known; begin
// needs it for a "touch up" without a point. Entries stay after the finger lifts.
void InputScript::push(InputQueue& queue, const InputEvent& e) {
    if (e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == e.fingerId; });
        if (it == fingers_.end()) fingers_.emplace_back(e.fingerId, e.position);
        else it->second = e.position;
    }
    queue.push(e);
}

// Gives zero for a finger the script has not yet put down or moved.
Vector2 InputScript::fingerPosition(int finger) const {
    for (const auto& f : fingers_) {
        if (f.first == finger) return f.second;
    }
    return Vector2::zero();
}

// Starts a command by pushing its first events. Done lets update go on to the next command at
// once; Running means that tick has to finish it, which is how presses and releases end up in
// different frames.
InputScript::Progress InputScript::begin(Command& c, InputQueue& queue) {
    c.elapsed = 0;
    c.frames = 0;
    c.ending = false;
    switch (c.kind) {
    case Kind::Wait:
        // A wait of 0s or 0f is over at once and does not cost a frame.
        return c.durationReached() ? Progress::Done : Progress::Running;
    case Kind::WaitFor: {
        // Only lines logged from now on count.
        // Counted, not flagged: several matching lines may come in one frame.
        auto seen = std::make_shared<std::atomic<int>>(0);
        // The sink captures its own copy of the text and a shared counter, so it does not refer to
        // the command.
        const std::string text = c.text;
        c.seen = seen;
        c.startedAt = std::chrono::steady_clock::now();
        c.sink = Log::addSink([seen, text](const LogLine& l) {
            if (l.text.find(text) != std::string::npos) seen->fetch_add(1);
        });
        return Progress::Running;
    }
    case Kind::KeyPress:
        push(queue, InputEvent::keyDown(c.key));
        // The key-up must wait for the next update: in the same batch it would leave the key not
        // held, and getKey would miss the press.
        return Progress::Running;
    case Kind::KeyHold:
        push(queue, InputEvent::keyDown(c.key));
        if (c.durationReached()) {
            c.ending = true;  // zero-length hold: release next frame
        }
        return Progress::Running;
    case Kind::KeyDown:
        push(queue, InputEvent::keyDown(c.key));
        // Nothing releases the key automatically; it stays held until a "key up" line or a general
        // release such as a lost focus.
        return Progress::Done;
    case Kind::KeyUp:
        push(queue, InputEvent::keyUp(c.key));
        return Progress::Done;
    case Kind::MouseMove:
        push(queue, InputEvent::mouseMove(c.a));
        return Progress::Done;
    case Kind::MouseDown:
        push(queue, InputEvent::mouseDown(c.button, c.a));
        return Progress::Done;
    case Kind::MouseUp:
        push(queue, InputEvent::mouseUp(c.button, c.a));
        return Progress::Done;
    case Kind::Click:
        push(queue, InputEvent::mouseMove(c.a));
        push(queue, InputEvent::mouseDown(c.button, c.a));
        return Progress::Running;
    case Kind::Scroll:
        push(queue, InputEvent::mouseWheel(c.a));
        return Progress::Done;
    case Kind::TouchDown:
        push(queue, InputEvent::touchDown(c.finger, c.a));
        return Progress::Done;
    case Kind::TouchMove:
        push(queue, InputEvent::touchMove(c.finger, c.a));
        return Progress::Done;
    case Kind::TouchUp:
        // Without a position the finger lifts where the script last put it.
        push(queue, InputEvent::touchUp(c.finger, c.hasPosition ? c.a : fingerPosition(c.finger)));
        return Progress::Done;
    case Kind::TouchCancel:
        push(queue, InputEvent::touchCancel(c.finger));
        return Progress::Done;
    case Kind::TapAt:
        push(queue, InputEvent::touchDown(0, c.a));
        return Progress::Running;
    case Kind::TapObject:
    case Kind::HoldObject: {
        // The object is looked up now rather than while parsing, so it may have been created by
        // earlier steps. Without a locator or a match, the error is logged and the script moves
        // on.
        const std::optional<Vector2> p = locator_ ? locator_(c.path) : std::nullopt;
        if (!p) {
            Log::error("[InputScript] line " + std::to_string(c.line) + ": no UI object \"" + c.path + "\" to " +
                       (c.kind == Kind::TapObject ? "tap" : "hold"));
            return Progress::Done;
        }
        // The point is fixed here; the release in tick uses it even if the object has moved since.
        c.a = *p;
        push(queue, InputEvent::touchDown(0, c.a));
        return Progress::Running;
    }
    case Kind::Drag:
        push(queue, InputEvent::touchDown(c.finger, c.a));
        return Progress::Running;
    case Kind::TouchDownObject:
    case Kind::DragObject: {
        const std::optional<Vector2> p = locator_ ? locator_(c.path) : std::nullopt;
        if (!p) {
            Log::error("[InputScript] line " + std::to_string(c.line) + ": no UI object \"" + c.path + "\" to touch");
            return Progress::Done;
        }
        c.a = *p;
        push(queue, InputEvent::touchDown(c.finger, c.a));
        // The finger stays down, so later lines can move or lift it by its id.
        if (c.kind == Kind::TouchDownObject) return Progress::Done;
        c.b = c.a + c.b;  // the offset becomes the end point
        // From here on tick handles it as an ordinary drag. An object at (100, 200) with offset
        // (50, 0) is dragged to (150, 200).
        c.kind = Kind::Drag;
        return Progress::Running;
    }
    case Kind::Pinch:
        // Fingers 0 and 1 sit left and right of the centre, half the spacing away: centre x 400
        // with a spacing of 200 puts them at 300 and 500.
        push(queue, InputEvent::touchDown(0, c.a - Vector2{c.from * 0.5f, 0}));
        push(queue, InputEvent::touchDown(1, c.a + Vector2{c.from * 0.5f, 0}));
        return Progress::Running;
    case Kind::Screen:
        // Fractions of a pixel are cut off. A dpi of 0 is passed on as it is, and Input::setScreen
        // then keeps the current one.
        push(queue, InputEvent::screenResize(static_cast<int>(c.a.x), static_cast<int>(c.a.y), c.dpi));
        return Progress::Done;
    case Kind::Type:
        // One frame of its own, so a key pressed on the next line comes after the text.
        push(queue, InputEvent::typed(c.text));
        return Progress::Running;
    case Kind::App:
        // The handler is called directly instead of through the queue, so it runs before events
        // pushed earlier in this update are applied.
        if (appHandler_) appHandler_(c.to > 0.5f);
        return Progress::Done;
    case Kind::Mark:
        if (markHandler_) markHandler_(c.text);
        return Progress::Done;
    }
    return Progress::Done;
}

// Continues a command that begin left Running, once per update. Both counters advance before the
// check, so "wait 3f" lets the next command start three updates after the wait began.
InputScript::Progress InputScript::tick(Command& c, float deltaTime, InputQueue& queue) {
    c.elapsed += std::max(deltaTime, 0.0f);
    c.frames += 1;
    switch (c.kind) {
    case Kind::Wait:
        return c.durationReached() ? Progress::Done : Progress::Running;
    case Kind::WaitFor: {
        // The count is tested before the time limit, so a match arriving in the last allowed frame
        // still succeeds.
        const bool done = c.seen && c.seen->load() >= c.times;
        if (!done && c.hasTimeout) {
            // A limit in seconds is real time, so it still runs out when deltaTime is zero or
            // scaled.
            const float wall = std::chrono::duration<float>(std::chrono::steady_clock::now() - c.startedAt).count();
            const bool over = c.duration.frames >= 0 ? c.frames >= c.duration.frames : wall >= c.duration.seconds;
            if (over) {
                Log::removeSink(c.sink);
                c.sink = -1;
                // A timeout ends just this wait; the script continues with the next line.
                Log::warning("[Script] wait for '" + c.text + "' timed out");
                return Progress::Done;
            }
        }
        if (!done) return Progress::Running;
        Log::removeSink(c.sink);
        c.sink = -1;
        return Progress::Done;
    }
    case Kind::KeyPress:
        push(queue, InputEvent::keyUp(c.key));
        return Progress::Done;
    case Kind::KeyHold:
        if (!c.ending && !c.durationReached()) return Progress::Running;
        push(queue, InputEvent::keyUp(c.key));
        return Progress::Done;
    case Kind::Click:
        push(queue, InputEvent::mouseUp(c.button, c.a));
        return Progress::Done;
    case Kind::TapAt:
    case Kind::TapObject:
        push(queue, InputEvent::touchUp(0, c.a));
        return Progress::Done;
    case Kind::HoldObject:
        if (!c.durationReached()) return Progress::Running;
        push(queue, InputEvent::touchUp(0, c.a));
        return Progress::Done;
    case Kind::Drag:
        // The last move and the lift are in separate updates. "over 2f" goes: down at the start,
        // move to the middle, move to the end point, then lift there.
        if (c.ending) {
            push(queue, InputEvent::touchUp(c.finger, c.b));
            return Progress::Done;
        }
        push(queue, InputEvent::touchMove(c.finger, c.a + (c.b - c.a) * c.fraction()));
        c.ending = c.durationReached();
        return Progress::Running;
    case Kind::Pinch: {
        // Going from 100 to 300, the spacing is 200 halfway, with each finger 100 from the centre.
        // In the lifting update the fraction is capped at 1, so the fingers do not slide past the
        // final spacing.
        const float spacing = c.from + (c.to - c.from) * c.fraction();
        const Vector2 left = c.a - Vector2{spacing * 0.5f, 0};
        const Vector2 right = c.a + Vector2{spacing * 0.5f, 0};
        if (c.ending) {
            push(queue, InputEvent::touchUp(0, left));
            push(queue, InputEvent::touchUp(1, right));
            return Progress::Done;
        }
        push(queue, InputEvent::touchMove(0, left));
        push(queue, InputEvent::touchMove(1, right));
        c.ending = c.durationReached();
        return Progress::Running;
    }
    // Type ends up here: its text was pushed by begin, and this extra update only separates it
    // from the next command.
    default:
        return Progress::Done;
    }
}

}  // namespace zup
