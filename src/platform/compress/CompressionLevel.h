#pragma once

#include <cstddef>

namespace zup {

/// How hard the compressor works: speed against size.
enum class CompressionLevel { Fastest, Default, Smallest };

/// Decompressed output beyond this many bytes is refused unless a caller
/// passes its own limit, so a small hostile input cannot fill memory.
inline constexpr std::size_t kDefaultMaxDecompressedBytes = 256u * 1024u * 1024u;

}  // namespace zup
