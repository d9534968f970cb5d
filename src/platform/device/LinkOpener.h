#pragma once
// Stand-in for opening a link in the browser. Only http and https links with
// a host are accepted, as links can come from other players or a server;
// accepted links are recorded.

#include <string>
#include <string_view>
#include <vector>

namespace zup {

class LinkOpener {
public:
    /// True when the link is an http or https URL with a host and no spaces
    /// or control characters, and was recorded; false (with a "[Device]"
    /// line) otherwise.
    static bool open(std::string_view url);
    /// True for links open() accepts.
    static bool isOpenable(std::string_view url);
    /// Links opened since the last reset, oldest first.
    static std::vector<std::string> opened();
    static void reset();
};

}  // namespace zup
