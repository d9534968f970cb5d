/*
 * Hands both directions to the shared zlib wrapper with gzip framing, which also makes it accept
 * several members in a row.
 */
#include "platform/compress/GZip.h"

#include "platform/compress/ZStream.h"

namespace zup {

std::string GZip::compress(std::string_view bytes, CompressionLevel level) {
    return zstream::compress(bytes, level, zstream::Framing::GZip);
}

std::optional<std::string> GZip::decompress(std::string_view gzip, std::size_t maxBytes) {
    return zstream::decompress(gzip, maxBytes, zstream::Framing::GZip, "[GZip]");
}

}  // namespace zup
