/*
 * Turns a map of typed preferences into one checksummed byte string and back. encode() appends
 * header, entries and checksum in order; decode() verifies the checksum first, then walks the same
 * layout with a Reader that consumes its view as it goes. Any failed read or unexpected value
 * makes decode() return nothing, so a caller gets all the entries or none.
 */
#include "platform/prefs/PreferenceFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zup {

namespace {

constexpr std::string_view kMagic = "ZUPPREFS";
constexpr std::uint32_t kVersion = 1;

void putU32(std::string& out, std::uint32_t v) {
    // Shifting byte by byte fixes the order whatever the machine's own: 513 is written as 01 02 00
    // 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putBytes(std::string& out, std::string_view bytes) {
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

std::uint32_t crcOf(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes uInt lengths; feed large inputs in pieces.
    while (!bytes.empty()) {
        // A piece is at most 1 GiB, which fits zlib's 32-bit length; passing the running crc back
        // in gives the same result as one call over the whole input.
        size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool u8(std::uint8_t& v) {
        if (bytes_.size() < 1) return false;
        v = static_cast<std::uint8_t>(bytes_[0]);
        bytes_.remove_prefix(1);
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (bytes_.size() < 4) return false;
        v = 0;
        // The step through unsigned char matters: where char is signed, byte 0xFF would otherwise
        // widen to 0xFFFFFFFF and set every higher bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(4);
        return true;
    }
    bool bytes(std::string& v) {
        std::uint32_t n = 0;
        // When the length reads but the bytes fall short, the four length bytes are already
        // consumed, so a caller must give up after false and not retry.
        if (!u32(n) || bytes_.size() < n) return false;
        v.assign(bytes_.substr(0, n));
        bytes_.remove_prefix(n);
        return true;
    }
    bool raw(size_t n, std::string_view& v) {
        if (bytes_.size() < n) return false;
        v = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return true;
    }
    bool done() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

}  // namespace

std::string PreferenceFile::encode(const PreferenceEntries& entries) {
    std::string out(kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            out.push_back('I');
            putBytes(out, key);
            putU32(out, static_cast<std::uint32_t>(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            out.push_back('F');
            putBytes(out, key);
            // Storing the bit pattern brings NaN payloads and -0 back unchanged.
            putU32(out, std::bit_cast<std::uint32_t>(*f));
        } else {
            out.push_back('S');
            putBytes(out, key);
            putBytes(out, std::get<std::string>(value));
        }
    }
    // The checksum is computed before putU32 appends to out, so it does not cover itself.
    putU32(out, crcOf(out));
    return out;
}

std::optional<PreferenceEntries> PreferenceFile::decode(std::string_view bytes) {
    // The smallest file has no entries: 8 bytes of magic plus version, count and checksum at 4
    // each, 20 in all. This also keeps the size arithmetic below from wrapping.
    if (bytes.size() < kMagic.size() + 12) return std::nullopt;
    std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(bytes.size() - 4));
    std::uint32_t storedCrc = 0;
    tail.u32(storedCrc);
    if (crcOf(body) != storedCrc) return std::nullopt;

    Reader in(body);
    std::string_view magic;
    std::uint32_t version = 0, count = 0;
    if (!in.raw(kMagic.size(), magic) || magic != kMagic) return std::nullopt;
    if (!in.u32(version) || version != kVersion || !in.u32(count)) return std::nullopt;

    PreferenceEntries entries;
    // count is not used to reserve memory; one that is too large ends at the first read past the
    // body.
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t type = 0;
        std::string key;
        if (!in.u8(type) || !in.bytes(key)) return std::nullopt;
        PreferenceValue value;
        if (type == 'I' || type == 'F') {
            std::uint32_t v = 0;
            if (!in.u32(v)) return std::nullopt;
            if (type == 'I') value = static_cast<std::int32_t>(v);
            else value = std::bit_cast<float>(v);
        } else if (type == 'S') {
            std::string s;
            if (!in.bytes(s)) return std::nullopt;
            value = std::move(s);
        } else {
            return std::nullopt;
        }
        // emplace refuses a key already present, so a file that repeats a key is rejected rather
        // than one value winning.
        if (!entries.emplace(std::move(key), std::move(value)).second) return std::nullopt;
    }
    if (!in.done()) return std::nullopt;
    return entries;
}

}  // namespace zup
