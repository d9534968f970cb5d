/*
 * Turns the argument list into a CommandLine, or into an error text and no result at the first bad
 * argument. Arguments are walked once from left to right, and an option that needs a value takes
 * the next argument and moves the walk past it. Number checks are strict, so a value with trailing
 * text is refused instead of being cut short. Settings are only split into name and value here;
 * their meaning is not checked.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace zup {
namespace {

// Succeeds only when the whole text is one number. For "12x" out already holds 12 although the
// result is false, so a caller must not use out after a failure; parse drops its half-filled
// CommandLine in that case.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars accepts "nan" and "inf", so the finite test keeps them out of the frame time.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// args must not contain the program name, since the first element is matched as an option like the
// others. A repeated single-value option overwrites the earlier one, while each --setting is added
// to the list.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current one, whatever it looks like: "--log --pace" uses
        // "--pace" as the file name and does not switch pacing on. It raises the loop's own i, so
        // the loop does not read the value again as an option. At the end of the list it sets the
        // error and the caller gives up.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--pace") {
            cl.pace = true;
        } else if (a == "--release-log") {
            cl.releaseLog = true;
        } else if (a == "--trace-freezes") {
            cl.freezeTracer = true;
        } else if (a == "--ride-switches") {
            if (!value(cl.rideSwitches)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still ends in an
            // error instead of a result with help set.
            cl.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero frames is accepted here; only negative numbers and text that is not a whole
            // number are refused.
            if (!parseInt(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // The step must be above 0, and exactly 1 second is still allowed.
            if (!parseFloat(v, cl.fixedDeltaTime) || cl.fixedDeltaTime <= 0.0f || cl.fixedDeltaTime > 1.0f) {
                error = "--fixed-dt needs seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            // For "1280x720" the x is at index 4, which gives "1280" and "720". The split is at
            // the first x, so "1280x720x2" fails because "720x2" is not a whole number. The
            // missing x is tested first because the substr calls rely on its position. Each side
            // must be from 16 to 8192.
            if (x == std::string::npos || !parseInt(v.substr(0, x), cl.width) ||
                !parseInt(v.substr(x + 1), cl.height) || cl.width < 16 || cl.height < 16 || cl.width > 8192 ||
                cl.height > 8192) {
                error = "--size needs WIDTHxHEIGHT, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(cl.logFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--showcase") {
            if (!value(cl.showcase)) return std::nullopt;
            // The accepted names are listed in this test, in the message below and in the usage
            // text, so a new showcase has to be added to all three.
            if (cl.showcase != "figure" && cl.showcase != "ui-panel" && cl.showcase != "old-buttons" &&
                cl.showcase != "memory-overlay") {
                error = "--showcase takes 'figure', 'ui-panel', 'old-buttons' or 'memory-overlay', not '" + cl.showcase + "'";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
            if (cl.scene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--setting") {
            if (!value(v)) return std::nullopt;
            const size_t eq = v.find('=');
            // The split is at the first equals sign, so the value may hold more of them: "a=b=c"
            // gives the name "a" and the value "b=c". An empty value, as in "a=", is allowed, but
            // an empty name is not.
            if (eq == std::string::npos || eq == 0) {
                error = "--setting needs NAME=VALUE, not '" + v + "'";
                return std::nullopt;
            }
            // The pairs keep their command line order, and repeated names are all kept.
            cl.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--audio-out") {
            if (!value(cl.audioOut)) return std::nullopt;
        } else if (a == "--stats") {
            if (!value(cl.statsFile)) return std::nullopt;
        } else if (a == "--pick-file") {
            if (!value(cl.pickFile)) return std::nullopt;
        } else if (a == "--pick-image") {
            if (!value(cl.pickImage)) return std::nullopt;
        } else if (a == "--check-ui") {
            cl.checkUi = true;
        } else if (a == "--check-text") {
            // The text check is an extension of the layout check, so it switches both on, and the
            // option works without --check-ui beside it.
            cl.checkUi = true;
            cl.checkText = true;
        } else if (a == "--check-ui-every") {
            if (!value(v)) return std::nullopt;
            // An interval of 0 frames would have no meaning, so the smallest accepted value is 1,
            // a check on every frame.
            if (!parseInt(v, cl.checkUiEvery) || cl.checkUiEvery < 1) {
                error = "--check-ui-every needs a whole number of frames from 1 up, not '" + v + "'";
                return std::nullopt;
            }
            cl.checkUi = true;
        } else if (a == "--mark-shots") {
            if (!value(cl.markShots)) return std::nullopt;
        } else if (a == "--ui-texts") {
            if (!value(cl.uiTexts)) return std::nullopt;
        } else {
            // Words without dashes end up here too, as there are no positional arguments.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

// The adjacent literals join into one string when compiled. The list is kept by hand beside the
// parse chain, so a new option needs a branch there and a line here.
std::string CommandLine::usage() {
    return "usage: zup [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        advance every frame by S seconds (repeatable runs)\n"
           "  --pace              with --fixed-dt, make each frame last at least S of wall-clock time\n"
           "  --data-dir DIR      keep saves, cache and temporary files under DIR\n"
           "  --log FILE          append the log to FILE\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --script FILE       feed scripted input from FILE (the run ends with it)\n"
           "  --audio-out FILE    write the headless sound mix of the run as a WAV file\n"
           "  --pick-file FILE    the file the player picks whenever a file picker opens\n"
           "  --pick-image FILE   the picture the player picks whenever the gallery opens\n"
           "  --ui-texts FILE     write the texts on screen after the last frame (path, tab, text)\n"
           "  --stats FILE        write frame times and where they go, a CSV row per second\n"
           "  --check-ui          at each \"mark\" of the script, log the screen's layout faults\n"
           "  --check-text        the same, and texts cut short, under 14 px or on their own colour\n"
           "  --check-ui-every N  the same check also every N frames from the script's first mark on\n"
           "  --mark-shots DIR    at each \"mark\" of the script, write DIR/<mark>-<W>x<H>.png\n"
           "  --size WxH          window or picture size (default 1280x720)\n"
           "  --setting N=V       a named setting (repeatable): an address, iklan.<format>[.tampil],\n"
           "                      galeri.izin=beri|tolak|diam, grafis.kualitas=0..5\n"
           "                      lemari=mati or lemari.tab=mati\n"
           "                      perangkat.memori_mb=MB, perangkat.gpu=NAME, perangkat.cpu=NAME,\n"
           "                      perangkat.suhu=C (battery degrees): the phone the game scores\n"
           "                      perangkat.jaringan=none|lan|seluler (the phone's connection)\n"
           "                      gacha.benih=N (the gacha's and the coin wheel's seed)\n"
           "                      cuaca.seed=N (the weather schedule's seed), cuaca.hujan=1\n"
           "                      lalulintas.log=1 (the traffic logs each entry), pejalan.tabrak=1\n"
           "                      (a pedestrian stands on the Bandung boulevard ahead of the start)\n"
           "                      (the riding maps start with rain)\n"
           "  --showcase WHAT     stage a test piece over the first scene: figure, ui-panel, old-buttons,\n"
           "                      memory-overlay\n"
           "  --scene NAME        after the splash and the lobby, enter the named test scene\n"
           "  --release-log       keep only warnings and errors in the log\n"
           "  --trace-freezes     record the freeze tracer's markers\n"
           "  --ride-switches F   set the bike controller's switches from a JSON file\n"
           "  --help              show this text\n";
}

}  // namespace zup
