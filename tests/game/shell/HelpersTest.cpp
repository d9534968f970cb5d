/*
 * Checks five small helpers on their own: the text cleaner, the identifier splitter, the icon
 * lookup, the freeze tracer and the component that hides its object in the lobby. The first three
 * are plain functions tested through tables of input and expected output. The tracer and the
 * detector depend on state, so their tests follow a fixed order: the tracer is switched on,
 * filled, made to report a freeze and switched off, while the detector needs a playing scene and
 * one frame.
 */
#include <fstream>
#include <sstream>
#include <thread>

#include "ShellFixture.h"
#include "game/shell/DetektorAktif.h"
#include "game/shell/ZupIkonKata.h"
#include "game/shell/ZupJejak.h"
#include "game/shell/ZupTeksBersih.h"

namespace zup::game::test {
namespace {

using HelpersTest = ShellTest;

TEST_F(HelpersTest, CleanerDropsEmojiAndLineStartSpaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Halo", "Halo"},
        {"\xF0\x9F\x98\x80 Halo", "Halo"},                          // U+1F600, then the space at the start
        {"Jok\xE2\x9D\xA4\xEF\xB8\x8F Racing", "Jok Racing"},       // U+2764 U+FE0F
        {"1\xE2\x83\xA3 satu", "1 satu"},                           // keycap U+20E3
        {"a\xE2\x80\x8D" "b", "ab"},                                // U+200D
        {"\xE2\x8C\x9A jam \xE2\xAD\x90", "jam "},                  // U+231A, U+2B50
        {"baris\n   dua\n\tiga", "baris\ndua\n\tiga"},              // only spaces, only at line starts
        {"Kopi \xE2\x98\x95", "Kopi "},                             // U+2615
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},   // é and € are kept
    };
    for (auto [in, out] : cases) EXPECT_EQ(ZupTeksBersih::Bersihin(in), out) << in;
}

TEST_F(HelpersTest, IdentifiersSplitIntoWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"KnalpotRacing", "Knalpot Racing"},
        {"knalpot_racing", "knalpot racing"},
        {"Knalpot_Racing", "Knalpot Racing"},
        {"ABS", "ABS"},                      // upper after upper: no split
        {"LampuLED", "Lampu LED"},
        {"Velg2Warna", "Velg2 Warna"},       // after a digit, which is not upper case
        {"__Spion  Bulat__", "Spion Bulat"},
        {"Jok Custom", "Jok Custom"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ZupIkonKata::PecahKata(in), out) << in;
}

// Sprites are compared by pointer, so the same image under another object would not pass. For
// "VELG RACING" the pair with a null icon is passed over and the later "velg" pair answers; a name
// that matches nothing gets the fallback.
TEST_F(HelpersTest, IconIsTheFirstPairWhoseWordIsInTheName) {
    auto sprite = [](const char* name) {
        auto s = Sprite::fromTexture(UiTexture::create(1, 1));
        s->setName(name);
        return s;
    };
    auto knalpot = sprite("knalpot"), velg = sprite("velg"), cadangan = sprite("cadangan");
    const std::vector<ZupIkonKata> list = {
        {"", velg},            // an empty word matches nothing
        {"velg", nullptr},     // a pair without an icon is skipped
        {"knalpot", knalpot},
        {"velg", velg},
        {"racing", velg},
    };
    const std::pair<const char*, std::shared_ptr<Sprite>> cases[] = {
        {"Knalpot Racing", knalpot},  // lower-cased name; the first matching pair wins
        {"VELG RACING", velg},
        {"Spion", cadangan},
        {"", cadangan},
    };
    for (const auto& [name, icon] : cases) EXPECT_EQ(ZupIkonKata::Cari(&list, name, cadangan), icon) << name;
    EXPECT_EQ(ZupIkonKata::Cari(nullptr, "knalpot", cadangan), cadangan);
}

TEST_F(HelpersTest, FreezeTracerKeepsTheLastMarkersOfTheMainThread) {
    ZupJejak::Aktifkan(true);
    // The buffer holds 96 markers, so after 100 of them numbers 0 to 3 have been pushed out and
    // "langkah 4" is the oldest.
    for (int i = 0; i < 100; ++i) ZupJejak::Tanda("langkah " + std::to_string(i));
    // Joined before the buffer is read, so that the marker from the other thread is surely refused
    // and not just late.
    std::thread([] { ZupJejak::Tanda("dari thread lain"); }).join();
    auto isi = ZupJejak::Isi();
    ASSERT_EQ(isi.size(), 96u);
    EXPECT_EQ(isi.front().teks, "langkah 4");
    EXPECT_EQ(isi.back().teks, "langkah 99");
    for (size_t i = 1; i < isi.size(); ++i) EXPECT_LE(isi[i - 1].ms, isi[i].ms);

    // A fresh beat is the starting point for the calls below. The first call with 60.0 reports the
    // freeze and writes the file; 61.0 still belongs to the same freeze and gives false.
    ZupJejak::Detak();
    EXPECT_FALSE(ZupJejak::CekBeku(1.0)) << "the loop is beating";
    EXPECT_TRUE(ZupJejak::CekBeku(60.0)) << "no beat for a minute";
    EXPECT_FALSE(ZupJejak::CekBeku(61.0)) << "one write per freeze";
    std::ifstream in(*AppFolders::shared().join(AppFolder::Data, ZupJejak::NAMA_BERKAS));
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("ms\tlangkah 99\n"), std::string::npos);
    // The line break in the search text matters: without it "langkah 3" would also be found in
    // "langkah 30".
    EXPECT_EQ(ss.str().find("langkah 3\n"), std::string::npos);

    // Switching off empties the buffer, and markers set afterwards are ignored.
    ZupJejak::Aktifkan(false);
    ZupJejak::Tanda("mati");
    EXPECT_TRUE(ZupJejak::Isi().empty());
}

TEST_F(HelpersTest, DetectorHidesItsObjectInTheLobbyOnly) {
    for (auto [scene, active] : {std::pair{"SCENEBARU", false}, std::pair{"SCENEGAMEPLAY", true}}) {
        SCOPED_TRACE(scene);
        playScene(scene);
        // Made after the scene is loaded, so that the component looks at the scene under test.
        GameObject* go = GameObject::create("Tombol");
        go->addComponent<DetektorAktif>();
        frames(1);
        EXPECT_EQ(go->activeSelf(), active);
    }
}

}  // namespace
}  // namespace zup::game::test
