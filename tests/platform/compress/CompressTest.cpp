/*
 * Packs data with GZip and Deflate, unpacks it again and compares the result byte for byte. A
 * codec tested only against itself could hide the same mistake on both sides, so a file written by
 * python3 and scripts run in python3 serve as a second implementation. The other tests feed
 * damaged or too large streams, for which decompress must return no value instead of partial data.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/compress/Deflate.h"
#include "platform/compress/GZip.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and don't compile in a function
// that returns a string. A missing file is reported here and then read as empty.
std::string fixture(const char* name) {
    auto bytes = Files::readAll(std::filesystem::path(ZUP_TEST_DATA_DIR) / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

// Mixed compressible and random bytes, so both literal and match paths run.
std::string sampleBytes(std::size_t size) {
    // The fixed seed and the generator's raw output give the same bytes on each run, so a failure
    // can be repeated.
    std::mt19937 rng(7);
    std::string out;
    out.reserve(size);
    while (out.size() < size) {
        if (rng() % 2) {
            out += "kecepatan=" + std::to_string(rng() % 1000) + ";";
        } else {
            for (int i = 0; i < 16; ++i) out += static_cast<char>(rng());
        }
    }
    // The last piece may overshoot, so the tail is cut to the exact size.
    out.resize(size);
    return out;
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// Runs a python3 snippet on the file and returns what it printed to stdout.
std::optional<std::string> pythonOutput(const std::string& script, const std::filesystem::path& file) {
    // The script stands between single quotes in the shell, so it may contain only double quotes
    // itself. After -c, sys.argv[1] is the file.
    std::string command = "python3 -c '" + script + "' '" + file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // A non-zero exit discards what was read, so output cut short by a Python error isn't taken
    // for a decoded result.
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() / ("zup-compress-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(GZip, DecodesPythonWrittenFile) {
    // Written by python3 gzip.GzipFile with a file name and time in the header.
    auto decoded = GZip::decompress(fixture("setelan.json.gz"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, fixture("setelan.json"));
}

TEST(GZip, OursDecodesInPython) {
    if (!havePython()) GTEST_SKIP() << "python3 not found";
    const std::string original = sampleBytes(200000);
    struct Case {
        const char* name;
        std::string encoded;
        const char* script;
    };
    // In the raw case, -15 tells zlib to expect a bare deflate stream with a 32 KB window and no
    // header or checksum.
    const Case cases[] = {
        {"gzip", GZip::compress(original),
         "import gzip,sys; sys.stdout.buffer.write(gzip.decompress(open(sys.argv[1],\"rb\").read()))"},
        {"gzip-fastest", GZip::compress(original, CompressionLevel::Fastest),
         "import gzip,sys; sys.stdout.buffer.write(gzip.decompress(open(sys.argv[1],\"rb\").read()))"},
        {"raw", Deflate::compress(original, CompressionLevel::Smallest),
         "import zlib,sys; sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],\"rb\").read(), -15))"},
    };
    for (const auto& c : cases) {
        auto path = tempFile(c.name);
        ASSERT_TRUE(Files::writeAll(path, c.encoded));
        auto decoded = pythonOutput(c.script, path);
        // Removed before the assertions, since a failing ASSERT leaves the test at once.
        Files::remove(path);
        ASSERT_TRUE(decoded.has_value()) << c.name;
        EXPECT_EQ(*decoded, original) << c.name;
    }
}

TEST(GZip, RoundTripsAndMembers) {
    // Covers no input at all, a single byte, data longer than deflate's 32 KB window, and a run of
    // zeros that packs into long matches.
    const std::string cases[] = {"", "a", sampleBytes(1000), sampleBytes(300000), std::string(1 << 20, '\0')};
    for (const auto& original : cases) {
        auto gz = GZip::decompress(GZip::compress(original));
        ASSERT_TRUE(gz.has_value()) << original.size();
        EXPECT_EQ(*gz, original);
        auto raw = Deflate::decompress(Deflate::compress(original));
        ASSERT_TRUE(raw.has_value()) << original.size();
        EXPECT_EQ(*raw, original);
    }
    // Back-to-back members decode as their concatenation, as gzip tools do.
    auto joined = GZip::decompress(GZip::compress("first,") + GZip::compress("second"));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, "first,second");
}

TEST(GZip, DamagedInputIsRefused) {
    Log::setConsoleEnabled(false);
    const std::string good = GZip::compress(sampleBytes(5000));
    std::string badCrc = good;
    // The trailer is the last 8 bytes, the CRC-32 and then the length, both low byte first. Thus
    // size - 6 is the third CRC byte and size - 1 the top length byte, where the flipped bit turns
    // 5000 into 5000 + 16,777,216.
    badCrc[badCrc.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    std::string badLength = good;
    badLength[badLength.size() - 1] ^= 0x01;  // the ISIZE field
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x5A;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not gzip", "hello, this is plain text"},
        {"header only", good.substr(0, 10)},
        {"truncated body", good.substr(0, good.size() / 2)},
        {"truncated trailer", good.substr(0, good.size() - 3)},
        {"bad crc", badCrc},
        {"bad length", badLength},
        {"flipped byte", flipped},
        {"trailing garbage", good + "xyz"},
        {"raw deflate", Deflate::compress("abc")},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that one case's message can't satisfy the next.
        LogCapture capture;
        EXPECT_FALSE(GZip::decompress(c.bytes).has_value()) << c.what;
        EXPECT_TRUE(capture.contains("[GZip]")) << c.what;
    }
}

// Raw deflate has no checksum, so a flipped byte in the middle could go unnoticed; there is no
// such case here, unlike in the gzip test.
TEST(Deflate, DamagedInputIsRefused) {
    Log::setConsoleEnabled(false);
    const std::string good = Deflate::compress(sampleBytes(5000));
    const std::string cases[] = {"", good.substr(0, good.size() - 1), good + "x", GZip::compress("abc"),
                                 std::string("\xff\xff\xff\xff", 4)};
    for (const auto& bytes : cases) {
        LogCapture capture;
        EXPECT_FALSE(Deflate::decompress(bytes).has_value()) << bytes.size();
        EXPECT_TRUE(capture.contains("[Deflate]"));
    }
}

TEST(GZip, OutputLimitStopsBombs) {
    Log::setConsoleEnabled(false);
    const std::string zeros(8 << 20, '\0');
    const std::string gz = GZip::compress(zeros, CompressionLevel::Smallest);
    // 8 MiB of zeros shrink to under 64 KB, so the size of the input gives no warning of the
    // output.
    ASSERT_LT(gz.size(), 64u * 1024);
    LogCapture capture;
    EXPECT_FALSE(GZip::decompress(gz, 2 << 20).has_value());
    EXPECT_TRUE(capture.contains("larger than"));
    // A limit one byte below the real size must already refuse.
    EXPECT_FALSE(Deflate::decompress(Deflate::compress(zeros), (8 << 20) - 1).has_value());
    // Exactly at the limit is allowed.
    auto exact = GZip::decompress(gz, 8 << 20);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->size(), zeros.size());
}
