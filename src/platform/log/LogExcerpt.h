#pragma once
// Text from outside (request bodies, parser messages quoting them) made fit
// for one log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace zup {

/// At most about maxBytes of text: control bytes, backslashes and bytes that are
/// not UTF-8 written as \xNN, and a cut one ending in "... (N bytes)" with the whole length.
std::string logExcerpt(std::string_view text, std::size_t maxBytes = 200);

}  // namespace zup
