/*
 * Runs zlib over whole buffers, passing the output through a fixed chunk into a growing string.
 * The framing chooses the window bits, and through them whether zlib handles a gzip header and
 * checksum. decompress() returns bytes only if the stream ends exactly where the input does;
 * otherwise it logs a line and returns nothing, never a partial result.
 */
#include "platform/compress/ZStream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/log/Log.h"

namespace zup::zstream {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// zlib counts in uInt; feed large inputs in slices it can hold.
constexpr std::size_t kMaxSlice = UINT_MAX / 2;

// zlib reads the format from this number: a negative value means raw deflate, and 16 added means a
// gzip header and trailer.
int windowBits(Framing framing) { return framing == Framing::GZip ? 16 + MAX_WBITS : -MAX_WBITS; }

int zlibLevel(CompressionLevel level) {
    switch (level) {
        case CompressionLevel::Fastest: return 1;
        case CompressionLevel::Smallest: return 9;
        case CompressionLevel::Default: break;
    }
    return 6;
}

void fail(std::string_view tag, std::string_view why) {
    Log::warning(std::string(tag) + " cannot decompress: " + std::string(why));
}

bool isGZipStart(const Bytef* p, std::size_t left) { return left >= 2 && p[0] == 0x1f && p[1] == 0x8b; }

}  // namespace

std::string compress(std::string_view bytes, CompressionLevel level, Framing framing) {
    z_stream zs{};
    if (deflateInit2(&zs, zlibLevel(level), Z_DEFLATED, windowBits(framing), 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        Log::error("[Compress] deflateInit2 failed");
        return {};
    }
    std::string out;
    // Only a first guess, capped at 64 MiB; larger results grow as they are appended.
    out.reserve(std::min<std::size_t>(deflateBound(&zs, static_cast<uLong>(std::min(bytes.size(), kMaxSlice))), 1u << 26));
    const auto* next = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    char buffer[kChunk];
    int rc = Z_OK;
    do {
        std::size_t slice = std::min(left, kMaxSlice);
        zs.next_in = const_cast<Bytef*>(next);
        zs.avail_in = static_cast<uInt>(slice);
        // Only the last slice finishes the stream. Empty input has slice and left both 0, so the
        // single pass still writes a complete, empty stream.
        const int flush = slice == left ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer means zlib may hold more output, so it is called again before the next
        // slice replaces next_in. With Z_FINISH the loop goes on until the end of the stream has
        // been written.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = kChunk;
            rc = deflate(&zs, flush);
            out.append(buffer, kChunk - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        next += slice;
        left -= slice;
    } while (left > 0);
    deflateEnd(&zs);
    return out;
}

std::optional<std::string> decompress(std::string_view input, std::size_t maxBytes, Framing framing,
                                      std::string_view tag) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits(framing)) != Z_OK) {
        Log::error(std::string(tag) + " inflateInit2 failed");
        return std::nullopt;
    }
    const auto* next = reinterpret_cast<const Bytef*>(input.data());
    std::size_t left = input.size();
    std::string out;
    char buffer[kChunk];
    bool ended = false;
    while (true) {
        // zlib moves next_in and avail_in itself, so a new slice may be given only once the last
        // one is used up.
        if (zs.avail_in == 0 && left > 0) {
            std::size_t slice = std::min(left, kMaxSlice);
            zs.next_in = const_cast<Bytef*>(next);
            zs.avail_in = static_cast<uInt>(slice);
            next += slice;
            left -= slice;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = kChunk;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = kChunk - zs.avail_out;
        // Compares with the room left instead of adding sizes, which could overflow. With a limit
        // of 100 and 90 bytes held, 10 more pass and 11 are refused, before anything is appended.
        if (produced > maxBytes - std::min(maxBytes, out.size())) {
            inflateEnd(&zs);
            fail(tag, "output larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        out.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            // Counts what zlib has not read of the current slice plus what it has not yet been
            // given.
            const std::size_t rest = zs.avail_in + left;
            if (rest == 0) {
                ended = true;
                break;
            }
            // gzip allows several members back to back; anything else after
            // the stream is damage, not data.
            if (framing == Framing::GZip && zs.avail_in >= 2 && isGZipStart(zs.next_in, zs.avail_in)) {
                // The reset keeps the framing and the unread input. The next member is appended to
                // the same string, so maxBytes limits all members together.
                inflateReset(&zs);
                continue;
            }
            inflateEnd(&zs);
            fail(tag, "unexpected bytes after the end of the stream");
            return std::nullopt;
        }
        if (rc == Z_OK) continue;
        // Z_BUF_ERROR only says that no progress was possible. With no input left the stream can
        // never finish, which is also how empty input ends up reported as truncated.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && left == 0) break;  // input ran out mid-stream
        if (rc == Z_BUF_ERROR) continue;
        inflateEnd(&zs);
        fail(tag, zs.msg ? zs.msg : "corrupt data");
        return std::nullopt;
    }
    inflateEnd(&zs);
    if (!ended) {
        fail(tag, "truncated input");
        return std::nullopt;
    }
    return out;
}

}  // namespace zup::zstream
