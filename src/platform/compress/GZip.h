#pragma once
// GZip (RFC 1952) files and bodies. Failures log a line tagged "[GZip]".

#include <optional>
#include <string>
#include <string_view>

#include "platform/compress/CompressionLevel.h"

namespace zup {

class GZip {
public:
    /// One gzip member holding the bytes.
    static std::string compress(std::string_view bytes, CompressionLevel level = CompressionLevel::Default);
    /// The bytes of every member in turn; none when the input is not gzip,
    /// is truncated, fails its CRC or length check, has trailing bytes, or
    /// would decompress to more than maxBytes.
    static std::optional<std::string> decompress(std::string_view gzip,
                                                 std::size_t maxBytes = kDefaultMaxDecompressedBytes);
};

}  // namespace zup
