/*
 * Checks the binary form of preference entries in both directions: encoding must give known bytes,
 * decoding must restore every value exactly, and malformed input must give no result at all. A
 * small sample with one entry of each type, held as hex, serves as the reference. The structural
 * tests patch those bytes and then renew the checksum, so that a refusal comes from the structure
 * check and not from the checksum.
 */
#include "platform/prefs/PreferenceFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace zup;

namespace {

std::string fromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Replaces the trailing checksum so only the structure is under test.
std::string withFreshCrc(std::string bytes) {
    // Needs at least four bytes, because the subtraction would wrap around on a shorter string.
    bytes.resize(bytes.size() - 4);
    auto crc = static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    // The checksum is stored with its lowest byte first.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return bytes;
}

PreferenceEntries sample() {
    // The explicit length keeps the zero byte inside the string; without it the value would end
    // after "x".
    return {{"A", std::int32_t{-2}}, {"B", 1.5f}, {"C\n=", std::string("x\0y", 3)}};
}

// Built with python3: struct.pack('<...') of the documented layout for sample(),
// followed by struct.pack('<I', zlib.crc32(body)).
constexpr std::string_view kSampleHex =
    "5a555050524546530100000003000000490100000041feffffff4601000000420000c03f5303000000430a3d030000007800791fa7df17";

}  // namespace

TEST(PreferenceFile, LayoutMatchesTheDocumentedFormat) {
    EXPECT_EQ(PreferenceFile::encode(sample()), fromHex(kSampleHex));
    EXPECT_EQ(PreferenceFile::decode(fromHex(kSampleHex)), sample());
}

TEST(PreferenceFile, ArbitraryBytesAndExtremeValuesRoundTrip) {
    PreferenceEntries entries{
        {"", std::string("empty key")},
        {std::string("\0\0", 2), std::int32_t{0}},
        {"k=v\nk2=v2\r\n", std::string("line\nbreaks=and\0nul", 19)},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8F\x8D", std::string("\xFF\xFE not utf-8")},
        {std::string(70000, 'k'), std::string(200000, 'v')},
        {"INT_MIN", std::numeric_limits<std::int32_t>::min()},
        {"INT_MAX", std::numeric_limits<std::int32_t>::max()},
        {"NEG_ZERO", -0.0f},
        {"INF", std::numeric_limits<float>::infinity()},
        {"DENORMAL", std::numeric_limits<float>::denorm_min()},
        {"EMPTY", std::string()},
    };
    auto decoded = PreferenceFile::decode(PreferenceFile::encode(entries));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, entries);
    // Negative zero equals positive zero, so the map comparison above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(std::get<float>(decoded->at("NEG_ZERO"))));

    // NaN is unequal to itself and would make the map comparison fail, so it is tested alone and
    // by its bits, payload included.
    PreferenceEntries nan{{"NAN", std::bit_cast<float>(0x7FC01234u)}};
    auto back = PreferenceFile::decode(PreferenceFile::encode(nan));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(back->at("NAN"))), 0x7FC01234u);

    EXPECT_EQ(PreferenceFile::decode(PreferenceFile::encode({})), PreferenceEntries{});
}

TEST(PreferenceFile, EveryTruncationAndByteFlipIsRefused) {
    PreferenceEntries entries = sample();
    for (int i = 0; i < 40; ++i) entries["KEY_" + std::to_string(i)] = std::string(i, 'a' + i % 26);
    std::string bytes = PreferenceFile::encode(entries);
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(PreferenceFile::decode(bytes.substr(0, n))) << "cut at " << n;
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string flipped = bytes;
        // The XOR changes exactly one bit, so the byte always differs. CRC-32 detects every
        // single-bit error, including one in the stored checksum.
        flipped[i] = static_cast<char>(flipped[i] ^ 0x20);
        EXPECT_FALSE(PreferenceFile::decode(flipped)) << "flip at " << i;
    }
    EXPECT_FALSE(PreferenceFile::decode(bytes + "x"));
}

TEST(PreferenceFile, StructuralFaultsAreRefusedEvenWithAValidChecksum) {
    const std::string good = fromHex(kSampleHex);
    // Overwrites bytes in place and keeps the length, so the offsets below stay valid.
    auto patched = [&](size_t at, std::string_view with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return withFreshCrc(b);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // In the sample the magic takes bytes 0 to 7, the version starts at 8 and the entry count at
    // 12. The first entry has its type at 16 and its key length at 17. Byte 31 is the second
    // entry's one-letter key, so writing "A" there repeats the first key. In the last case "crc!"
    // only fills the four bytes that withFreshCrc cuts off, which leaves "junk" covered by the
    // checksum.
    const Case cases[] = {
        {"wrong magic", patched(0, "ZUPPREFX")},
        {"unknown version", patched(8, std::string("\x02\0\0\0", 4))},
        {"more entries than present", patched(12, std::string("\x04\0\0\0", 4))},
        {"fewer entries than present", patched(12, std::string("\x02\0\0\0", 4))},
        {"unknown type", patched(16, "Q")},
        {"key length past the end", patched(17, std::string("\xFF\xFF\xFF\x7F", 4))},
        {"duplicate key", patched(31, "A")},
        {"trailing bytes", withFreshCrc(good.substr(0, good.size() - 4) + "junk" + "crc!")},
    };
    // Renewing the checksum of untouched bytes must change nothing; otherwise the cases below
    // could be refused for a wrong checksum.
    ASSERT_EQ(withFreshCrc(good), good);
    for (const auto& c : cases) EXPECT_FALSE(PreferenceFile::decode(c.bytes)) << c.what;
}
