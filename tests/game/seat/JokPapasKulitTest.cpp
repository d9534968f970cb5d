// The seat skin, the template picture and the per-bike floor data.
#include <gtest/gtest.h>

#include <limits>

#include "SeatMeshes.h"
#include "game/seat/JokPapasKulit.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/JokPapasSetelan.h"
#include "game/seat/JokPapasTemplate.h"
#include "game/seat/SumberJok.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

using namespace zup;
using namespace zup::game;

namespace {

// An empty pixel list gives false, so a picture that was not painted cannot pass as one of the
// right colour.
bool semua(const Texture2D& t, Color32 w) {
    for (const Color32& p : t.appliedPixels())
        if (!(p == w)) return false;
    return !t.appliedPixels().empty();
}

}  // namespace

TEST(JokPapasKulit, APlainSkinIsItsColourEverywhereAtTheOwnAndTheOthersSize) {
    auto q = SumberJok::Buat("Persegi", test::persegi());
    JokPapasSetelan s;
    s.warnaKulit = 4;
    s.bahan = 2;
    for (bool kecil : {false, true}) {
        auto t = JokPapasKulit::Buat(q.get(), Vector3::up(), Vector3::forward(), 1, &s, kecil);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), kecil ? 256 : 512);
        EXPECT_TRUE(semua(*t, Color32{163, 34, 34, 255}));
        EXPECT_TRUE(t->name().empty()) << "not a loaded picture";
        EXPECT_FALSE(t->isReadable());
        EXPECT_TRUE(t->hasMipmaps());
    }
    EXPECT_EQ(JokPapasKulit::Buat(nullptr, Vector3::up(), Vector3::forward(), 1, &s, false), nullptr);
    // Vertices and triangles without texture coordinates: there is nowhere to paint, so no picture
    // is made.
    auto tanpaUv = SumberJok::Buat("TanpaUv", test::meshDari("TanpaUv", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}));
    EXPECT_EQ(JokPapasKulit::Buat(tanpaUv.get(), Vector3::up(), Vector3::forward(), 1, &s, false), nullptr);
}

TEST(JokPapasKulit, ALinedMotifDrawsThreadAcrossTheTop) {
    auto q = SumberJok::Buat("Persegi", test::persegi());
    JokPapasSetelan s;  // not through Jepit: the painter still knows its motifs
    s.motif = 1;
    s.warnaBenang = 1;
    auto t = JokPapasKulit::Buat(q.get(), Vector3::up(), Vector3::forward(), 1, &s, true);
    ASSERT_NE(t, nullptr);
    int benang = 0;
    for (const Color32& p : t->appliedPixels()) benang += p == JokPapasKulit::WARNA_BENANG[1];
    // At least 20 full rows' worth of thread (5120 pixels) and less than half the picture (32768),
    // so the lines are there without covering the seat.
    EXPECT_GT(benang, 256 * 20) << "28 lines across a seat a metre long";
    EXPECT_LT(benang, 256 * 256 / 2);
}

TEST(JokPapasKulit, ColourShiftsAndGridTestsHoldAtTheirEdges) {
    // Each colour channel is limited by itself and alpha is set to 255: 250 + 26 = 276 becomes
    // 255, 10 + 26 gives 36, and in the next check 10 - 16 = -6 becomes 0.
    EXPECT_EQ(JokPapasKulit::Geser({250, 10, 128, 9}, 26), (Color32{255, 36, 154, 255}));
    EXPECT_EQ(JokPapasKulit::Geser({250, 10, 128, 9}, -16), (Color32{234, 0, 112, 255}));
    // Lines lie at multiples of the spacing: 0.0701 is 0.0001 past 2 × 0.035, 0.0525 falls halfway
    // between two lines, and -0.0349 shows that the rule holds below zero.
    EXPECT_TRUE(JokPapasKulit::DekatKisi(0.0701f, 0.035f));
    EXPECT_FALSE(JokPapasKulit::DekatKisi(0.0525f, 0.035f));
    EXPECT_TRUE(JokPapasKulit::DekatKisi(-0.0349f, 0.035f));
}

TEST(JokPapasTemplate, TheTemplateSizeIsLimitedAndEveryEdgeDrawnOverTheFaces) {
    auto q = SumberJok::Buat("Persegi", test::persegi());
    auto kecil = JokPapasTemplate::Buat(q.get(), Vector3::up(), 100);
    auto besar = JokPapasTemplate::Buat(q.get(), Vector3::up(), 4096);
    ASSERT_NE(kecil, nullptr);
    ASSERT_NE(besar, nullptr);
    EXPECT_EQ(kecil->width(), 256);
    EXPECT_EQ(besar->width(), 2048);
    EXPECT_TRUE(kecil->isReadable()) << "the editor encodes it";
    // Pixel (128, 60) is inside a face, away from the edges; (0, 0) is a corner, and (128, 128)
    // lies on the edge the two triangles share.
    EXPECT_EQ(kecil->getPixel(128, 60).toColor32(), JokPapasTemplate::ATAS);
    EXPECT_EQ(kecil->getPixel(0, 0).toColor32(), JokPapasTemplate::GARIS);
    EXPECT_EQ(kecil->getPixel(128, 128).toColor32(), JokPapasTemplate::GARIS) << "the diagonal";
    EXPECT_EQ(JokPapasTemplate::Buat(nullptr, Vector3::up(), 512), nullptr);

    // A triangle whose corners coincide is not filled, but its edges set the one pixel.
    std::vector<Color32> px(16 * 16, JokPapasTemplate::LATAR);
    JokPapasTemplate::IsiSegitiga(px, 16, {5, 5}, {5, 5}, {5, 5}, JokPapasTemplate::ATAS);
    EXPECT_EQ(px[5 * 16 + 5], JokPapasTemplate::LATAR);
    JokPapasTemplate::Garis(px, 16, {5, 5}, {5, 5});
    EXPECT_EQ(px[5 * 16 + 5], JokPapasTemplate::GARIS);
    int garis = 0;
    for (const Color32& p : px) garis += p == JokPapasTemplate::GARIS;
    EXPECT_EQ(garis, 1);
    // A side face stays grey.
    px.assign(16 * 16, JokPapasTemplate::LATAR);
    JokPapasTemplate::IsiSegitiga(px, 16, {1, 1}, {14, 1}, {1, 14}, JokPapasTemplate::SISI);
    // The slanted edge runs along x + y = 15: (3, 3) with 6 is inside and (14, 14) with 28 is
    // outside.
    EXPECT_EQ(px[3 * 16 + 3], JokPapasTemplate::SISI);
    EXPECT_EQ(px[14 * 16 + 14], JokPapasTemplate::LATAR);
}

TEST(JokPapasTemplate, TheTopStaysLightWhereTheUnderSideSharesItsTextureSpace) {
    // A layout projected from above: the underside, listed after the top, lies on the same uvs.
    auto m = test::meshDari("Lapis", {{0, 0.1f, 0}, {1, 0.1f, 0}, {1, 0.1f, 1}, {0, 0.1f, 1}, {0, 0, 0}, {1, 0, 0},
                                      {1, 0, 1}, {0, 0, 1}},
                            {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7},
                            {Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up(), Vector3::down(),
                             Vector3::down(), Vector3::down(), Vector3::down()});
    // Both layers get the same four corners, so the underside lands on the very pixels of the top.
    // Painting in list order would leave the grey of the underside showing.
    m->setUv(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}});
    auto t = JokPapasTemplate::Buat(SumberJok::Buat("Lapis", m).get(), Vector3::up(), 256);
    ASSERT_NE(t, nullptr);
    // One sample on each side of the diagonal, so that both top triangles are checked.
    EXPECT_EQ(t->getPixel(128, 60).toColor32(), JokPapasTemplate::ATAS);
    EXPECT_EQ(t->getPixel(60, 128).toColor32(), JokPapasTemplate::ATAS);
}

TEST(JokPapasLantai, FloorDataIsFoundByMeshKeyAndBikeAndMustMatchTheVertexCount) {
    Resources::reset();
    // Lookup results are remembered across tests, so the cache is cleared together with the
    // resources, here and again at the end.
    JokPapasLantai::LupakanCache();
    // Blank and slash both become an underscore, and two underscores join the mesh key and the
    // bike.
    EXPECT_EQ(JokPapasLantai::NamaAset("Jok_1_2_3_4", "Beat 125/FI"), "Jok_1_2_3_4__Beat_125_FI");
    auto aset = std::make_shared<JokPapasLantai>();
    aset->isi.batas = {0.01f, JokPapasLantai::TIDAK_ADA, 0.02f};
    aset->isi.sembunyi = {"*Tutup", "A/B"};
    Resources::add("JokPapas/Lantai/K__M", aset);
    Resources::add("JokPapas/Lantai/K__N", aset);
    auto d = JokPapasLantai::Ambil("K", "M", 3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->batas[0], 0.01f);
    // A vertex without a floor reads as negative infinity, which no height lies below, so it
    // limits nothing.
    EXPECT_EQ(d->batas[1], -std::numeric_limits<float>::infinity());
    EXPECT_EQ(d->sembunyi.size(), 2u);
    EXPECT_EQ(JokPapasLantai::Ambil("K", "N", 4), nullptr) << "a count that does not match is no floor";
    // The count is right this time; the answer is still null because the mismatch before it was
    // stored. The order of these two calls matters.
    EXPECT_EQ(JokPapasLantai::Ambil("K", "N", 3), nullptr) << "and is remembered as none";
    EXPECT_EQ(JokPapasLantai::Ambil("", "M", 3), nullptr);
    Resources::reset();
    JokPapasLantai::LupakanCache();
}
