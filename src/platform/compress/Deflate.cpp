/*
 * Hands both directions to the shared zlib wrapper with raw framing, adding only the tag for its
 * decompression messages.
 */
#include "platform/compress/Deflate.h"

#include "platform/compress/ZStream.h"

namespace zup {

std::string Deflate::compress(std::string_view bytes, CompressionLevel level) {
    return zstream::compress(bytes, level, zstream::Framing::Raw);
}

std::optional<std::string> Deflate::decompress(std::string_view deflate, std::size_t maxBytes) {
    return zstream::decompress(deflate, maxBytes, zstream::Framing::Raw, "[Deflate]");
}

}  // namespace zup
