#pragma once
// Scripted input for headless runs and tests. A script is a text of one command
// a line; it feeds raw events into the same InputQueue the window fills, frame
// by frame: call update() once a frame before Input::beginFrame().
//
// Format
//   Blank lines and lines starting with '#' are ignored; words are separated by
//   spaces. Positions are screen pixels, origin bottom-left, y up. A duration is
//   a number with a unit: "0.5s" (seconds of frame time) or "12f" (frames).
//   Key names: letters "A".."Z", digits "0".."9", "Space", "Return" (or "Enter"),
//   "Escape" (or "Esc"), "Backspace", "Tab", "UpArrow"/"Up", "DownArrow"/"Down",
//   "LeftArrow"/"Left", "RightArrow"/"Right", "LeftShift", "RightShift",
//   "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1".."F12",
//   "Delete", "Insert", "Home", "End", "PageUp", "PageDown"; any case.
//
//   wait <duration>                       do nothing for that long
//   wait for <text> [times <n>] [up to <duration>]
//                                         hold until this process logs a line holding the
//                                         text (n such lines) after the command began; past
//                                         the limit (wall-clock seconds, or frames) it logs
//                                         "[Script] wait for '<text>' timed out" and goes on
//   key press <key>                       down this frame, up the next
//   key hold <key> <duration>             down now, up after the duration
//   key down <key>  |  key up <key>       one edge, no waiting
//   mouse move <x> <y>
//   mouse down <x> <y> [left|right|middle]  |  mouse up <x> <y> [button]
//   click <x> <y> [left|right|middle]     move, down this frame, up the next
//   scroll <dy> [<dx>]                    wheel movement, positive up
//   touch down <finger> <x> <y>  |  touch move <finger> <x> <y>
//   touch down <finger> <object path>     the same at the UI object's screen point
//   touch up <finger> [<x> <y>]  |  touch cancel <finger>
//   tap at <x> <y>                        finger 0 down this frame, up the next
//   tap <object path>                     the same at the UI object's screen point (a scene
//                                         object: where the screen's camera sees its meshes)
//   hold <object path> <duration>         finger 0 down there, up after the duration
//                                         (rest of the line, e.g. "Canvas/Menu/Btn Play")
//   drag <x1> <y1> to <x2> <y2> over <duration> [finger <id>]
//                                         down at the start, moves every frame,
//                                         up at the end point the frame after it arrives
//   drag <object path> by <dx> <dy> over <duration>
//                                         the same from the UI object's screen point,
//                                         moving by (dx, dy) pixels
//   pinch <cx> <cy> from <d1> to <d2> over <duration>
//                                         fingers 0 and 1 on a horizontal line through
//                                         the centre, their spacing going from d1 to d2
//   screen <width> <height> [<dpi>]       screen size change
//   type <text>                           types the text (UTF-8) as one frame's typed
//                                         text: the rest of the line after one space,
//                                         spaces kept; no key edges
//   app pause  |  app resume              the app goes to the background or comes back
//                                         (through the app handler; no frame of its own)
//   mark <label>                          names this point of the run for whoever watches it
//                                         (through the mark handler; no frame of its own)
//
// Commands run one after another; those with a duration (wait, key hold, drag,
// pinch) and the one-frame ones (key press, click, tap, type) hold back the lines
// after them until they end. A tap whose object is not found is logged with its
// line and skipped.

#include "platform/input/InputQueue.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zup {

/// Screen point of a UI object by its path, or none when there is no such object.
using UiLocator = std::function<std::optional<Vector2>(std::string_view path)>;

class InputScript {
public:
    InputScript();
    ~InputScript();
    InputScript(InputScript&&) noexcept;
    InputScript& operator=(InputScript&&) noexcept;

    /// @name Loading
    ///@{
    /// Parses a script and rewinds it. Returns false when a line is bad: errors()
    /// then names each bad line ("line 3: ...") and the script runs nothing.
    bool parse(std::string_view text);
    /// Reads and parses a file; false when it cannot be read or parsed.
    bool loadFile(const std::string& path);
    /// Problems of the last parse, one per bad line.
    const std::vector<std::string>& errors() const { return errors_; }
    ///@}

    /// Sets how "tap <object path>" finds its point; without one such taps are skipped.
    void setUiLocator(UiLocator locator) { locator_ = std::move(locator); }
    /// Sets what "app pause" (true) and "app resume" (false) do; without one they do nothing.
    void setAppHandler(std::function<void(bool paused)> handler) { appHandler_ = std::move(handler); }
    /// Sets what "mark <label>" does; without one it does nothing.
    void setMarkHandler(std::function<void(const std::string& label)> handler) { markHandler_ = std::move(handler); }

    /// Runs the script for one frame, pushing this frame's events into the queue.
    /// deltaTime is the frame's unscaled time in seconds.
    void update(float deltaTime, InputQueue& queue);

    /// True when every command has run (also for an empty or unparsed script).
    bool finished() const;
    /// Source line of the command now running; 0 when finished.
    int currentLine() const;

    struct Command;

private:
    enum class Progress { Running, Done };
    Progress begin(Command& c, InputQueue& queue);
    Progress tick(Command& c, float deltaTime, InputQueue& queue);
    void push(InputQueue& queue, const InputEvent& e);
    Vector2 fingerPosition(int finger) const;
    void dropSinks();

    std::vector<Command> commands_;
    size_t cursor_ = 0;
    bool active_ = false;
    std::vector<std::string> errors_;
    UiLocator locator_;
    std::function<void(bool)> appHandler_;
    std::function<void(const std::string&)> markHandler_;
    std::vector<std::pair<int, Vector2>> fingers_;  // last point of each scripted finger
};

}  // namespace zup
