#pragma once
// Raw deflate (RFC 1951) streams, with no header or checksum. Failures log
// a line tagged "[Deflate]".

#include <optional>
#include <string>
#include <string_view>

#include "platform/compress/CompressionLevel.h"

namespace zup {

class Deflate {
public:
    /// One raw deflate stream holding the bytes.
    static std::string compress(std::string_view bytes, CompressionLevel level = CompressionLevel::Default);
    /// The bytes of one stream; none when it is corrupt, truncated, followed
    /// by other bytes, or would decompress to more than maxBytes.
    static std::optional<std::string> decompress(std::string_view deflate,
                                                 std::size_t maxBytes = kDefaultMaxDecompressedBytes);
};

}  // namespace zup
