// The received-image guard: who may send a picture for a view, which bytes may be decoded,
// how often a player may ask for a bike's pictures and how full a picture cache may get.
#include "game/netsync/PenjagaGambar.h"

#include <gtest/gtest.h>

#include "game/ride/BikeNetView.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

namespace zup::game::test {
namespace {

// Another player's view whose owner and controller can be set apart from each other, which the
// room-object case needs. Sending does nothing, as the guard only reads the ids.
struct ViewPemilik : BikeNetView {
    int id = 7, pemilik = 2, pengendali = 2;
    int viewId() const override { return id; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return pengendali; }
    int ownerActor() const override { return pemilik; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class Penjaga : public ::testing::Test {
protected:
    void SetUp() override {
        PenjagaGambar::reset();
        // The guard's clock is the member `jam`, in seconds, so a case moves time by adding to it
        // and never waits. The hooks go in after reset() so that each case starts from the same
        // state.
        PenjagaGambar::kait().waktu = [this] { return jam; };
        PenjagaGambar::kait().aktorMaster = [] { return 1; };
        PenjagaGambar::kait().namaAktor = [](int a) { return "P" + std::to_string(a); };
    }
    void TearDown() override { PenjagaGambar::reset(); }
    double jam = 100;
};

// Builds just the first 24 bytes of a PNG: the 8-byte signature, the chunk length 13, "IHDR", then
// width and height. There is no pixel data, so a case that passes shows that the header alone
// decides.
std::string png(uint32_t w, uint32_t h) {
    std::string d = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Both numbers go out with the highest byte first: 100 becomes 0, 0, 0, 100.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) d.push_back(char((v >> s) & 0xFF));
    return d;
}

// A JPEG start, the given segments, a frame header of 30 x 20 with that marker, more bytes.
std::string jpegDengan(const std::string& sebelum, uint8_t frame = 192) {
    std::string d = {'\xFF', '\xD8'};
    d += sebelum;
    d += {'\xFF', char(frame), 0, 17, 8, 0, 20, 0, 30, 3};
    d += std::string(30, '\0');
    return d;
}

// The length 16 counts its own two bytes plus the 14 filler bytes, so a reader that skips by it
// lands exactly on the next marker.
std::string app0() { return std::string{'\xFF', '\xE0', 0, 16} + std::string(14, 'a'); }

}  // namespace

TEST_F(Penjaga, BytesAreDecodedOnlyWhenTheirHeaderReadsWithinTheLimits) {
    const std::string jpegAsli = *ImageCodec::encodeJpeg(pixel::Image::filled(30, 20, 1, 2, 3), 70);
    std::string panjang = png(512, 512);
    // 524288 is 512 x 1024, the largest size accepted. One more byte, added below, is refused, and
    // its log line still reads "512 KB > 512 KB" because the size is printed in whole KB.
    panjang.resize(524288, '\0');
    std::string kelewat = panjang + '\0';
    std::string banyak = {'\xFF', '\xD8'};
    // Each segment has length 2, which means no payload. A valid frame follows them and the data
    // is only about 2 KB, so the number of segments is what gets it refused.
    for (int i = 0; i < 513; ++i) banyak += {'\xFF', '\xE1', 0, 2};
    // substr(2) drops the second start marker, since `banyak` already begins with one.
    banyak += jpegDengan("").substr(2);
    struct Kasus {
        const char* nama;
        std::string data;
        bool lolos;
        const char* alasan;
    };
    // `alasan` has to match the logged reason. Every PNG size refusal prints "> 2048", including
    // those where a side is zero or negative. Width 0x80000000 reads as -2147483648 in a signed
    // int, so an upper limit alone would let it through.
    const std::vector<Kasus> kasus = {
        {"23 bytes", png(100, 50).substr(0, 23), false, "data kosong/terlalu kecil"},
        {"24-byte PNG", png(100, 50), true, ""},
        {"512 KB", panjang, true, ""},
        {"512 KB + 1", kelewat, false, "ukuran 512 KB > 512 KB"},
        {"PNG 0 x 10", png(0, 10), false, "PNG 0x10 > 2048"},
        {"PNG 4096 x 10", png(4096, 10), false, "PNG 4096x10 > 2048"},
        {"PNG 2048 wide", png(2048, 10), true, ""},
        {"PNG 2^31 wide reads negative", png(0x80000000u, 10), false, "PNG -2147483648x10 > 2048"},
        {"encoded JPEG", jpegAsli, true, ""},
        {"baseline after APP0", jpegDengan(app0(), 192), true, ""},
        {"progressive", jpegDengan(app0(), 194), true, ""},
        {"fill bytes between segments", jpegDengan(app0() + "\xFF\xFF"), true, ""},
        {"frame after the scan", jpegDengan(std::string{'\xFF', '\xDA', 0, 4, 0, 0}), false, "bukan JPG/PNG atau header rusak"},
        {"513 segments", banyak, false, "bukan JPG/PNG atau header rusak"},
        {"length 0", jpegDengan(std::string{'\xFF', '\xE0', 0, 0}), false, "bukan JPG/PNG atau header rusak"},
        {"length 1", jpegDengan(std::string{'\xFF', '\xE0', 0, 1}), false, "bukan JPG/PNG atau header rusak"},
        {"GIF", "GIF89a" + std::string(40, '\0'), false, "bukan JPG/PNG atau header rusak"},
        {"WebP", "RIFF\x10\0\0\0WEBPVP8 " + std::string(30, '\0'), false, "bukan JPG/PNG atau header rusak"},
    };
    for (const Kasus& k : kasus) {
        LogCapture log;
        // The counter is static and keeps growing over the loop, so each case compares it with the
        // value just before its own call.
        const int sebelum = PenjagaGambar::JumlahDitolak;
        EXPECT_EQ(PenjagaGambar::GambarAman(k.data, "RPC_TerimaLiveryTexture"), k.lolos) << k.nama;
        EXPECT_EQ(PenjagaGambar::JumlahDitolak, sebelum + (k.lolos ? 0 : 1)) << k.nama;
        if (!k.lolos) {
            EXPECT_TRUE(log.contains(std::string("[PenjagaGambar] 🛡️ RPC_TerimaLiveryTexture ditolak: ") + k.alasan))
                << k.nama;
        }
    }
    EXPECT_FALSE(PenjagaGambar::GambarAman(nullptr, "x"));
    int w = 0, h = 0;
    std::string f;
    ASSERT_TRUE(PenjagaGambar::BacaDimensi(jpegAsli, w, h, f));
    // The encoder was given 30 x 20, so this also catches a reader that swaps width and height.
    EXPECT_EQ(std::tie(w, h, f), std::make_tuple(30, 20, std::string("JPG")));
    // With the guard switched off, even the GIF start that was refused above is let through.
    PenjagaGambar::Aktif = false;
    EXPECT_TRUE(PenjagaGambar::GambarAman(std::string("GIF"), "x"));
}

TEST_F(Penjaga, APictureCallMayComeOnlyFromTheViewsOwnerOrController) {
    ViewPemilik v;
    NetMessageInfo dari;
    LogCapture log;
    dari.senderActor = 2;
    EXPECT_TRUE(PenjagaGambar::PengirimSah(&v, &dari, "RPC_TerimaLiveryTexture"));
    dari.senderActor = 3;
    EXPECT_FALSE(PenjagaGambar::PengirimSah(&v, &dari, "RPC_TerimaLiveryTexture"));
    EXPECT_EQ(PenjagaGambar::JumlahDitolak, 1);
    // The name P3 comes from the namaAktor hook and #3 is the raw actor number.
    EXPECT_TRUE(log.contains("[PenjagaGambar] 🛡️ RPC_TerimaLiveryTexture ditolak: pengirim P3 (#3) bukan pemilik view 7 (owner #2)"));
    // A room object: the master client, or whoever controls it.
    v.pemilik = 0;
    // Owner 0 marks the room object. Actor 1 passes as the master given by the aktorMaster hook,
    // actor 4 as controller, and actor 3 is neither.
    v.pengendali = 4;
    dari.senderActor = 1;
    EXPECT_TRUE(PenjagaGambar::PengirimSah(&v, &dari, "x"));
    dari.senderActor = 4;
    EXPECT_TRUE(PenjagaGambar::PengirimSah(&v, &dari, "x"));
    dari.senderActor = 3;
    EXPECT_FALSE(PenjagaGambar::PengirimSah(&v, &dari, "x"));
    // Without a view or without message info there is nothing to compare the sender with, and the
    // call is let through.
    EXPECT_TRUE(PenjagaGambar::PengirimSah(nullptr, &dari, "x"));
    EXPECT_TRUE(PenjagaGambar::PengirimSah(&v, nullptr, "x"));
}

TEST_F(Penjaga, AnOwnerServesOneRequestPerRequesterAndViewEveryTwentySeconds) {
    LogCapture log;
    EXPECT_TRUE(PenjagaGambar::BolehPull(7, 3));
    jam += 10;
    EXPECT_FALSE(PenjagaGambar::BolehPull(7, 3));
    EXPECT_TRUE(log.contains("[PenjagaGambar] 🛡️ RPC_RequestLiveryTextures ditolak: peminta #3 minta lagi 10.0 dtk (< 20)"));
    EXPECT_TRUE(PenjagaGambar::BolehPull(7, 4)) << "another requester";
    EXPECT_TRUE(PenjagaGambar::BolehPull(8, 3)) << "another view";
    // 10 + 9 = 19 s since the allowed request, still under the 20.
    jam += 9;
    EXPECT_FALSE(PenjagaGambar::BolehPull(7, 3)) << "19 s";
    jam += 1;
    EXPECT_TRUE(PenjagaGambar::BolehPull(7, 3)) << "20 s after the last allowed one, the refusal did not renew it";
    // Keys keep view and requester apart even for large numbers.
    EXPECT_TRUE(PenjagaGambar::BolehPull(1, 1 << 20));
    // If the key were view x 2^20 + requester, this pair and the one above would both give
    // 2097152, and this call would be refused as a repeat.
    EXPECT_TRUE(PenjagaGambar::BolehPull(2, 0));

    PenjagaGambar::reset();
    // The clock is hooked up again after the reset, so `jam` still drives the time. It stands
    // still from here on, so no entry gets old.
    PenjagaGambar::kait().waktu = [this] { return jam; };
    for (int i = 0; i < 513; ++i) ASSERT_TRUE(PenjagaGambar::BolehPull(100 + i, 1));
    EXPECT_EQ(PenjagaGambar::JumlahPull(), 513u);
    // The size is checked before inserting: the 513th entry still went in on top of 512, while
    // this one finds 513, empties the table and is left alone in it.
    EXPECT_TRUE(PenjagaGambar::BolehPull(5000, 1));
    EXPECT_EQ(PenjagaGambar::JumlahPull(), 1u) << "emptied before the new entry";
}

TEST_F(Penjaga, ACacheTakesTwentyFourItemsAndReplacementsAfterThat) {
    LogCapture log;
    EXPECT_TRUE(PenjagaGambar::CacheMasihMuat(23, false, "ATASAN-LOADER"));
    EXPECT_FALSE(PenjagaGambar::CacheMasihMuat(24, false, "ATASAN-LOADER"));
    EXPECT_TRUE(log.contains("[PenjagaGambar] 🛡️ ATASAN-LOADER ditolak: cache penuh (24 item)"));
    // A replacement does not make the cache grow, so it is accepted even when all 24 places are
    // taken.
    EXPECT_TRUE(PenjagaGambar::CacheMasihMuat(24, true, "BAWAHAN-LOADER"));
    EXPECT_EQ(PenjagaGambar::JumlahDitolak, 1);
}

}  // namespace zup::game::test
