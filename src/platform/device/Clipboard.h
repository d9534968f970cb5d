#pragma once
// Stand-in for the system clipboard: holds the text in memory and records
// every write.

#include <string>
#include <vector>

namespace zup {

class Clipboard {
public:
    /// Replaces the clipboard's text.
    static void setText(std::string text);
    /// The clipboard's text; empty when nothing was copied.
    static std::string text();
    /// Every text written since the last reset, oldest first.
    static std::vector<std::string> writes();
    static void reset();
};

}  // namespace zup
