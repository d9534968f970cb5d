#pragma once
// Shared zlib driving for the gzip and raw deflate wrappers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/compress/CompressionLevel.h"

namespace zup::zstream {

enum class Framing { GZip, Raw };

std::string compress(std::string_view bytes, CompressionLevel level, Framing framing);
std::optional<std::string> decompress(std::string_view input, std::size_t maxBytes, Framing framing,
                                      std::string_view tag);

}  // namespace zup::zstream
