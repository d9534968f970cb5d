// The stripped body in the running game: the garage's TRONDOL tool behind two rewarded adverts, panels
// tapped off the bike on show and one put back by its row, the riding bike without the other; the
// racing frame fitted later strips the side covers it sits behind, with its banner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"

namespace zup::test {
namespace {

bool ada(const std::string& log, const std::string& teks) { return log.find(teks) != std::string::npos; }

// Pixels of the tail cowl's orange where the riding bike's tail stands (about 300 with the cowl on).
int pikselOranye(const std::filesystem::path& file) {
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    int n = 0;
    for (int y = img->height * 55 / 100; y < img->height * 65 / 100; ++y)
        for (int x = img->width * 40 / 100; x < img->width * 52 / 100; ++x) {
            const auto* p = img->at(x, y);
            if (p[0] > 190 && p[1] > 80 && p[1] < 170 && p[2] < 70) ++n;
        }
    return n;
}

// The stripped-body file as Python's json module reads it.
bool jsonSama(const std::filesystem::path& file, const std::string& python) {
    const std::string cmd = "python3 -c 'import json,sys; sys.exit(0 if json.load(open(sys.argv[1])) == " + python +
                            " else 1)' '" + file.string() + "'";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace

TEST(TrondolRun, PanelsTappedOffInTheGarageStayOffOnTheRidingBikeAndAFittedFrameStripsItsCovers) {
    const auto dir = freshDir("zup-trondol");
    const auto naik = dir / "naik.png";
    int rc = -1;
    const std::string log = runScript("trondol.txt", dir,
                                      {"--setting", "iklan.rewarded=watched", "--screenshot", naik.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[AksesTrondol] iklan ditonton 1/2", "[AksesTrondol] iklan ditonton 2/2",
                        "[Trondol] mode trondol ON: BEAT", "[Trondol] BEAT lepas panel Tutup_Buntut",
                        "[Trondol] BEAT lepas panel Cover_Samping", "[Trondol] BEAT pasang lagi panel Cover_Samping",
                        "[Trondol] mode trondol OFF: BEAT", "[Scene] loaded SCENEGAMEPLAY",
                        "[Trondol-Loader] BEAT: file ada, 1 hidden, 6 panel, collider OFF"});
    const auto berkas = dir / "data" / "trondol_BEAT.json";
    EXPECT_EQ(readText(berkas), R"({"hiddenIDs":["Tutup_Buntut"]})");
    EXPECT_TRUE(jsonSama(berkas, R"({"hiddenIDs": ["Tutup_Buntut"]})"));
    EXPECT_EQ(pikselOranye(naik), 0) << "the riding bike shows no tail cowl";

    const auto teks = dir / "teks.txt";
    const std::string lagi = runScript("trondol-rangka.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "[TrondolOtomatis] BEAT pasang RANGKA_RACING → body dilepas: Cover_Samping")) << lagi;
    EXPECT_TRUE(ada(lagi, "[Peringatan] 8 dtk: Cover samping dilepas biar rangka racing kelihatan. Buka <b>ATUR</b> "
                          "lalu tekan <b>BODY</b>, atau fitur <b>TRONDOL</b>."))
        << lagi;
    EXPECT_TRUE(jsonSama(berkas, R"({"hiddenIDs": ["Tutup_Buntut", "Cover_Samping"]})")) << readText(berkas);
    const std::string layar = readText(teks);
    EXPECT_TRUE(ada(lagi, "lalu tekan <b>BODY</b>, atau fitur <b>TRONDOL</b>.\nRangka racing terpasang.")) << lagi;
    // One banner at a time: the garage's frame warning, shown again as the bought frame is picked, takes its place.
    EXPECT_TRUE(ada(layar, "ZUP_Peringatan/Peringatan/Teks\t")) << layar;
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(TrondolRun, AnAdvertClosedEarlyKeepsTheModeShut) {
    const auto dir = freshDir("zup-trondol-tolak");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log =
        runScript("trondol-tolak.txt", dir, {"--setting", "iklan.rewarded=skipped", "--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[Trondol] mode trondol ON")) << log;
    EXPECT_TRUE(ada(readText(teks), "Nonton dulu! (0/2)")) << readText(teks);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace zup::test
