// One-file packs: what the writer makes the reader gives back, and what a
// hostile or broken file can and cannot make the reader do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assetpack/PackFile.h"
#include "platform/compress/Deflate.h"

namespace zup {
namespace {

std::string u32(std::uint32_t v) {
    std::string s;
    // Lowest byte first, whatever the machine's own order: 1000 becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
}

// A pack of one entry with a hand-made index.
std::string satu(const std::string& nama, int method, std::uint32_t stored, std::uint32_t size, const std::string& isi) {
    // Layout: magic, entry count, name length in two bytes, name, method, stored size, full size,
    // data. Nothing is checked, so the sizes can contradict the data. The braces build a string of
    // two characters, length and zero, so names must stay below 256 bytes.
    return "ZPK1" + u32(1) + std::string{char(nama.size()), 0} + nama + std::string(1, char(method)) + u32(stored) + u32(size) + isi;
}

TEST(PackFile, WhatIsWrittenReadsBack) {
    const std::string besar(100000, 'a');
    // The flag asks for compression, here for the 100,000 equal bytes only. The empty entry checks
    // that find() tells an empty file from a missing one, which gives null.
    const std::string bytes = PackFile::write({{"Langit.mat", false, "{\"shader\": \"Skybox\"}"}, {"tex/Langit.png", true, besar}, {"kosong", false, ""}});
    std::optional<PackFile> p = PackFile::parse(bytes);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->files().size(), 3u);
    EXPECT_EQ(*p->find("Langit.mat"), "{\"shader\": \"Skybox\"}");
    EXPECT_EQ(*p->find("tex/Langit.png"), besar);
    EXPECT_EQ(*p->find("kosong"), "");
    EXPECT_EQ(p->find("lain"), nullptr);
    EXPECT_LT(bytes.size(), 2000u);  // the repetitive entry was deflated
}

TEST(PackFile, BrokenAndHostileFilesAreRefused) {
    const std::string baik = PackFile::write({{"a", false, "xyz"}});
    // Inflates to 1,048,576 zero bytes, while its row declares 1,000, so the reader has to hold
    // the output to the declared size. For the row with stored size 0xFFFFFFF0, the data starts at
    // byte 20, and a 32-bit sum of the two would wrap round to 4 and seem to fit the file.
    const std::string bom = Deflate::compress(std::string(1 << 20, '\0'));
    const std::vector<std::pair<std::string, std::string>> tabel = {
        {"empty", ""},
        {"other magic", "ZIP1" + baik.substr(4)},
        {"cut in the data", baik.substr(0, baik.size() - 1)},
        {"cut in the index", baik.substr(0, 10)},
        {"bytes after the end", baik + "!"},
        {"count beyond the limit", "ZPK1" + u32(PackFile::MaxEntries + 1)},
        {"count the file cannot hold", "ZPK1" + u32(1000)},
        {"stored size past the end", satu("a", 0, 0xFFFFFFF0u, 0xFFFFFFF0u, "xyz")},
        {"stored size unlike the size", satu("a", 0, 3, 4, "xyz")},
        {"unknown method", satu("a", 7, 3, 3, "xyz")},
        {"size above the entry cap", satu("a", 1, 3, PackFile::MaxEntryBytes + 1, "xyz")},
        {"inflates beyond its size", satu("a", 1, std::uint32_t(bom.size()), 1000, bom)},
        {"not deflate", satu("a", 1, 3, 3, "xyz")},
        {"parent path", satu("../a", 0, 3, 3, "xyz")},
        {"inner parent", satu("a/../../b", 0, 3, 3, "xyz")},
        {"absolute", satu("/etc/a", 0, 3, 3, "xyz")},
        {"backslash", satu("a\\b", 0, 3, 3, "xyz")},
        {"drive", satu("C:a", 0, 3, 3, "xyz")},
        {"empty part", satu("a//b", 0, 3, 3, "xyz")},
        {"empty name", satu("", 0, 3, 3, "xyz")},
        {"twice", PackFile::write({{"a", false, "1"}, {"a", false, "2"}})},
    };
    for (const auto& [apa, bytes] : tabel) EXPECT_FALSE(PackFile::parse(bytes)) << apa;
}

}  // namespace
}  // namespace zup
