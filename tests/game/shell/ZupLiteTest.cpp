/*
 * Checks how the light build is recognised and how it redirects file addresses. LinkLite rewrites
 * an address whatever the build, Link does so only while Aktif is true, and ZupAlamat::Berkas
 * joins a file name to the configured folder and follows the same switch. Aktif keeps its first
 * answer, so a test that changes the content root calls ZupLite::reset first.
 */
#include "ShellFixture.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupLite.h"

namespace zup::game::test {
namespace {

using LiteTest = ShellTest;

TEST_F(LiteTest, LightCopyAddressesSitInTheLiteFolder) {
    // LITE goes in front of the file name and a query stays behind it. Only a whole folder name
    // counts as already light: "ELITE/" still gets "LITE/" added, while "LITE/" does not get a
    // second one.
    const std::pair<const char*, const char*> cases[] = {
        {"https://berkas.contoh/zup/motors.json", "https://berkas.contoh/zup/LITE/motors.json"},
        {"https://berkas.contoh/zup/BANNERZUP", "https://berkas.contoh/zup/LITE/BANNERZUP"},
        {"https://berkas.contoh/zup/motors.json?v=3", "https://berkas.contoh/zup/LITE/motors.json?v=3"},
        {"https://berkas.contoh/motors.json", "https://berkas.contoh/LITE/motors.json"},
        {"https://berkas.contoh/zup/LITE/motors.json", "https://berkas.contoh/zup/LITE/motors.json"},
        {"https://berkas.contoh/zup/", "https://berkas.contoh/zup/"},  // no file name
        {"https://berkas.contoh", "https://berkas.contoh"},
        {"motors.json", "LITE/motors.json"},
        {"LITE/motors.json", "LITE/motors.json"},
        {"https://berkas.contoh/ELITE/motors.json", "https://berkas.contoh/ELITE/LITE/motors.json"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ZupLite::LinkLite(in), out) << in;
}

TEST_F(LiteTest, TheMarkerResourceMakesTheLightBuildAndIsReadOnce) {
    EXPECT_FALSE(ZupLite::Aktif());
    EXPECT_EQ(ZupLite::Link("https://h/z/motors.json"), "https://h/z/motors.json");

    ZupLite::reset();
    Resources::setContentRoot(testContent("content_lite"));
    EXPECT_TRUE(ZupLite::Aktif());
    EXPECT_EQ(ZupLite::Link("https://h/z/motors.json"), "https://h/z/LITE/motors.json");
    // This root made Aktif false at the start of the test, so a fresh look would say false again.
    Resources::setContentRoot(testContent());
    Resources::reset();
    EXPECT_TRUE(ZupLite::Aktif()) << "cached";
}

TEST_F(LiteTest, RemoteFileAddressesComeFromSettings) {
    EXPECT_EQ(ZupAlamat::Berkas("motors.json"), "") << "no folder set";
    // The number does not make the load fail; that one entry is left out and "berkas" is still
    // taken.
    ASSERT_TRUE(ZupAlamat::MuatJson(R"({"berkas": "https://h/zup", "angka": 3})"));
    EXPECT_EQ(ZupAlamat::Berkas("motors.json"), "https://h/zup/motors.json");
    EXPECT_EQ(ZupAlamat::Berkas(""), "");
    EXPECT_EQ(ZupAlamat::Ambil("angka"), "") << "a value that is not text is skipped";
    EXPECT_FALSE(ZupAlamat::MuatJson("[1, 2]"));
    EXPECT_EQ(ZupAlamat::Ambil("berkas"), "https://h/zup") << "bad settings change nothing";

    ZupLite::reset();
    Resources::setContentRoot(testContent("content_lite"));
    EXPECT_EQ(ZupAlamat::Berkas("motors.json"), "https://h/zup/LITE/motors.json");
}

}  // namespace
}  // namespace zup::game::test
