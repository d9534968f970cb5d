/*
 * Checks the hash functions against published or independently computed values. Digest results
 * pass through Hash::toHex, so a wrong hex conversion would fail the SHA and HMAC tests too, and
 * the last test pins that conversion down alone. Each table row is independent, and a failing row
 * prints its input.
 */
#include "platform/crypto/Hash.h"

#include <gtest/gtest.h>

#include <string>

using namespace zup;

namespace {

// Parentheses pick the count-and-character constructor; braces would select the initializer list
// instead.
std::string repeat(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

// Expected digests: FIPS 180 example messages; the million-'a' values
// checked with python3 hashlib.
TEST(Hash, ShaVectors) {
    struct Case {
        std::string message;
        const char* sha1;
        const char* sha256;
    };
    // The lengths exercise padding. 56 bytes plus the 0x80 byte and the 8-byte length make 65, one
    // more than a 64-byte block, so a second block is needed. 1000000 is exactly 15625 blocks, so
    // its padding fills a block of its own.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {repeat('a', 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // Cutting the message to 20 characters keeps a failure in the million-byte row readable.
        EXPECT_EQ(Hash::toHex(Hash::sha1(c.message)), c.sha1) << c.message.substr(0, 20);
        EXPECT_EQ(Hash::toHex(Hash::sha256(c.message)), c.sha256) << c.message.substr(0, 20);
    }
}

// RFC 4231 test cases 1-7 (case 5 compares the 128-bit truncation).
TEST(Hash, HmacSha256Rfc4231) {
    std::string key4;
    // Gives the 25 bytes 0x01 to 0x19.
    for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
    struct Case {
        std::string key;
        std::string data;
        std::string mac;
    };
    // Keys of 131 bytes exceed the 64-byte block and are hashed first; the shorter ones are padded
    // with zeros.
    const Case cases[] = {
        {repeat('\x0b', 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {repeat('\xaa', 20), repeat('\xdd', 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key4, repeat('\xcd', 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {repeat('\x0c', 20), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
        {repeat('\xaa', 131), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {repeat('\xaa', 131),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        std::string mac = Hash::toHex(Hash::hmacSha256(c.key, c.data));
        // Compares only as many digits as the row lists: 32 for the truncated case (16 bytes), all
        // 64 for the others.
        EXPECT_EQ(mac.substr(0, c.mac.size()), c.mac) << c.data;
    }
    // Empty key and message still hash (python3 hmac.new(b"", b"", sha256)).
    EXPECT_EQ(Hash::toHex(Hash::hmacSha256("", "")),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

// Values from a python3 loop of h = ((h ^ byte) * 16777619) mod 2^32.
TEST(Hash, Fnv1a32OverBytes) {
    struct Case {
        std::string bytes;
        std::uint32_t hash;
    };
    // With no bytes the loop never runs, so the start value comes back unchanged. The last row
    // passes its length because a plain literal would end at the zero byte.
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"abc", 0x1A47E90Bu},
        {"foobar", 0xBF9CF968u},
        {std::string("\xff\x00\x80", 3), 0xA36CD47Eu},  // high bytes are not sign-extended
    };
    for (const auto& c : cases) EXPECT_EQ(Hash::fnv1a32(c.bytes), c.hash) << c.bytes;
}

TEST(Hash, HexIsLowerCaseTwoDigitsAByte) {
    // 0x00 and 0x0f need a leading zero; 0xa0 and 0xff show the letter case.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(Hash::toHex(std::span<const std::uint8_t>(bytes)), "000fa0ff");
    // A default span has a null pointer and size 0.
    EXPECT_EQ(Hash::toHex(std::span<const std::uint8_t>()), "");
}
