// The underglow store: the stored mode, the packing of the two room
// properties and its reading on the other side, the colour shown in each mode,
// and publishing only what changed, again in every new room.
#include <cmath>

#include "LampFixture.h"
#include "game/lights/ZupKolongData.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

namespace zup::game::test {
namespace {

using KolongData = LampTest;

// Reading clamps the stored number into 0..3, so a stored 7 reads as 3 and -2 as 0. SetMode clamps
// before it writes, so 9 lands in the store as 3 and -4 as 0.
TEST_F(KolongData, TheStoredModeIsClampedAndAPickIsWrittenToTheFileAtOnce) {
    PreferenceStore& p = PreferenceStore::shared();
    for (const auto& [simpan, baca] : {std::pair{7, 3}, {-2, 0}, {1, 1}, {3, 3}}) {
        p.setInt(ZupKolongData::KUNCI_MODE, simpan);
        EXPECT_EQ(ZupKolongData::Mode(), baca) << simpan;
    }
    p.deleteKey(ZupKolongData::KUNCI_MODE);
    EXPECT_EQ(ZupKolongData::Mode(), 0);

    // The fixture does not reset this counter, so it is compared with its value before the call
    // rather than with zero.
    const int batch = ZupSimpanPrefs::JumlahSimpan();
    ZupKolongData::SetMode(9);
    EXPECT_EQ(p.getInt(ZupKolongData::KUNCI_MODE), 3);
    // A second store opened on the same path shows what reached the disk, not what the shared
    // store holds in memory.
    PreferenceStore file(p.filePath());
    EXPECT_EQ(file.getInt(ZupKolongData::KUNCI_MODE, -1), 3) << "not left for a later save";
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), batch) << "a direct save, not the batched one";
    ZupKolongData::SetMode(-4);
    // The expected value is 0 here, so the -1 fallback is what tells a written 0 from a missing
    // key.
    EXPECT_EQ(PreferenceStore(p.filePath()).getInt(ZupKolongData::KUNCI_MODE, -1), 0);
}

TEST_F(KolongData, ColoursPackTruncatedAndTheModeReadsFromFourBits) {
    struct Kasus {
        Color c;
        int r, g, b;
    };
    for (const Kasus& k : {Kasus{{1.2f, -0.5f, 0.5f, 1}, 255, 0, 127}, Kasus{{0, 0.5f, 1, 1}, 0, 127, 255},
                           Kasus{{0.999f, 0.004f, 1, 0}, 254, 1, 255}}) {
        const int32_t v = ZupKolongData::Rgb(k.c);
        EXPECT_EQ(v & 0xFF, k.r);
        EXPECT_EQ((v >> 8) & 0xFF, k.g);
        EXPECT_EQ((v >> 16) & 0xFF, k.b);
        // The shift keeps the sign, so zero also shows that bit 31 is clear. The top byte stays
        // free for the mode.
        EXPECT_EQ(v >> 24, 0);
        const Color back = ZupKolongData::DariRgb(v);
        EXPECT_FLOAT_EQ(back.r, k.r / 255.0f);
        // Alpha is not packed: the third case goes in with alpha 0 and still comes back as 1.
        EXPECT_FLOAT_EQ(back.a, 1);
    }

    Motor m = motor();
    m.lampu->kolongColor = {0.3f, 0.2f, 0.1f, 1};
    NetPlayer p;
    // No properties: mode 0 in the receiver's own lamp colour, a white secondary.
    ZupKolongData::Setelan s = ZupKolongData::DariPemain(&p, m.lampu);
    EXPECT_EQ(s.mode, 0);
    EXPECT_FLOAT_EQ(s.warna1.r, 0.3f);
    EXPECT_FLOAT_EQ(s.warna2.g, 1);
    EXPECT_FLOAT_EQ(ZupKolongData::DariPemain(nullptr, nullptr).warna1.b, 1) << "the default blue";
    // A value of another type is no setting at all.
    p.customProperties["kl"] = NetValue("merah");
    EXPECT_FLOAT_EQ(ZupKolongData::DariPemain(&p, m.lampu).warna1.r, 0.3f);
    // Top byte 0x17: four bits read 7, limited to 3.
    p.customProperties["kl"] = NetValue(int32_t(0x170000FF));
    // Only bits 16 to 23 are set, so the secondary reads back as pure blue; the low byte 0xFF of
    // "kl" likewise gives a pure red primary.
    p.customProperties["kl2"] = NetValue(int32_t(0x00FF0000));
    s = ZupKolongData::DariPemain(&p, m.lampu);
    EXPECT_EQ(s.mode, 3);
    EXPECT_FLOAT_EQ(s.warna1.r, 1);
    EXPECT_FLOAT_EQ(s.warna1.g, 0);
    EXPECT_FLOAT_EQ(s.warna2.b, 1);
    EXPECT_FLOAT_EQ(s.warna2.r, 0);
    p.customProperties["kl"] = NetValue(int32_t(0x01000000));
    // The mode comes from the property alone, so no lamp manager is needed once "kl" holds an
    // integer.
    EXPECT_EQ(ZupKolongData::DariPemain(&p, nullptr).mode, 1);
}

TEST_F(KolongData, EachModeShowsItsColourAtFullBrightness) {
    ZupKolongData::Setelan s;
    s.warna1 = {0.2f, 0.1f, 0, 1};
    s.warna2 = {0, 0, 0.5f, 1};
    // The colour is divided by its largest channel: {0.2, 0.1, 0} over 0.2 gives {1, 0.5, 0}.
    Color c = ZupKolongData::WarnaSekarang(s, 12.3f);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
    s.warna1 = Color::black();
    c = ZupKolongData::WarnaSekarang(s, 0);
    EXPECT_EQ(c.r + c.g + c.b, 0) << "black is not divided up to white";

    // Flip-flop: the primary for 1/2.2 s, then the secondary (normalised).
    s.warna1 = {0.5f, 0, 0, 1};
    s.mode = 1;
    // One phase lasts 1/2.2, about 0.455 s. So 0.2 s falls in the first phase, 0.5 s in the
    // second, and 1.0 s in the third, which shows the primary again.
    EXPECT_FLOAT_EQ(ZupKolongData::WarnaSekarang(s, 0.2f).r, 1);
    c = ZupKolongData::WarnaSekarang(s, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0);
    EXPECT_FLOAT_EQ(c.b, 1);
    EXPECT_FLOAT_EQ(ZupKolongData::WarnaSekarang(s, 1.0f).r, 1);

    // Rainbow: a third of the way round the cycle is green, whatever the colours.
    s.mode = 2;
    // The hue makes 0.22 turns a second, so a third of a turn is reached after about 1.52 s.
    c = ZupKolongData::WarnaSekarang(s, (1.0f / 3) / 0.22f);
    EXPECT_NEAR(c.g, 1, 1e-4);
    EXPECT_NEAR(c.r, 0, 1e-3);

    // Breathing: the colour stays, the alpha swings between 0.35 and 1.
    s.mode = 3;
    // Both start outside the possible alpha range, so the first sample replaces them.
    float lo = 2, hi = -1;
    // The samples cover 0 to 3.99 s in steps of 0.01 s, enough to come within 0.001 of both ends
    // of the swing.
    for (int i = 0; i < 400; ++i) {
        const Color b = ZupKolongData::WarnaSekarang(s, i * 0.01f);
        EXPECT_FLOAT_EQ(b.r, 1);
        lo = std::min(lo, b.a);
        hi = std::max(hi, b.a);
    }
    EXPECT_NEAR(lo, 0.35f, 1e-3);
    EXPECT_NEAR(hi, 1.0f, 1e-3);
}

// Two clients share one in-process service. Time moves only through frame(), so nothing here waits
// on the real clock.
class KolongRoom : public LampTest {
protected:
    void SetUp() override {
        LampTest::SetUp();
        // The last pair sent and the send count are static, so without this a pair from an earlier
        // test could count as already sent.
        ZupKolongData::Reset();
    }
    void frame() {
        clock.advance(0.02f);
        a.client.service();
        b.client.service();
        service.network().pump();
    }
    // Runs frames until the predicate holds, by default for at most 300 frames, or 6 s of manual
    // time. It is tested before each frame and once more at the end, so a success on the last
    // frame counts and no frame runs if it already holds. It must give the same answer when called
    // twice in a row.
    template <typename P>
    bool until(P pred, int frames = 300) {
        for (int i = 0; i < frames && !pred(); ++i) frame();
        return pred();
    }
    bool masuk(zup::test::TestClient& c, const std::string& room) {
        c.client.joinOrCreateRoom(room, {});
        return until([&] { return c.client.inRoom(); });
    }
    // Finds one client's player as the other client sees it. The lookup is repeated on each call,
    // so polling loops see the current entry, and they check for null first.
    const NetPlayer* lihat(const zup::test::TestClient& dari, const zup::test::TestClient& siapa) {
        return dari.client.player(siapa.client.localActor());
    }
    // Members are built in this order and destroyed in reverse: the service takes the clock and
    // both clients take the service's network, so the clock has to come first.
    ManualNetClock clock;
    LoopbackService service{clock};
    zup::test::TestClient a{service.network(), clock};
    zup::test::TestClient b{service.network(), clock};
};

TEST_F(KolongRoom, TheSamePairIsSentOnceInARoomAndAgainInTheNextRoom) {
    a.client.connect(zup::test::testSettings("loopback", "a"));
    b.client.connect(zup::test::testSettings("loopback", "b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    ZupKolongData::Setelan s;
    s.warna1 = {1, 0, 0.5f, 1};
    s.warna2 = {0, 1, 0, 1};
    s.mode = 2;
    // Outside a room nothing goes out and the pair is forgotten.
    ZupKolongData::KirimMabar(s, &a.client);
    // -1 marks that no pair is remembered. A packed pair cannot equal it, since a mode of at most
    // 3 keeps the top byte small and the value positive.
    EXPECT_EQ(ZupKolongData::Kirim1(), -1);
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 0);

    ASSERT_TRUE(masuk(a, "satu"));
    ASSERT_TRUE(masuk(b, "satu"));
    ZupKolongData::KirimMabar(s, &a.client);
    ZupKolongData::KirimMabar(s, &a.client);
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 1);
    // Sending only queues the change; frames have to run before the other client's copy of the
    // player carries the keys.
    ASSERT_TRUE(until([&] {
        const NetPlayer* p = lihat(b, a);
        return p && p->customProperties.count("kl2");
    }));
    ZupKolongData::Setelan dilihat = ZupKolongData::DariPemain(lihat(b, a), nullptr);
    EXPECT_EQ(dilihat.mode, 2);
    EXPECT_FLOAT_EQ(dilihat.warna1.r, 1);
    // The 0.5 that was sent comes back as 127/255, because packing cuts the fraction off.
    EXPECT_FLOAT_EQ(dilihat.warna1.b, 127 / 255.0f);
    EXPECT_FLOAT_EQ(dilihat.warna2.g, 1);

    // A changed mode goes out again.
    s.mode = 3;
    // The colours are unchanged, but the mode is part of the first packed value, so the pair
    // differs from the last one sent.
    ZupKolongData::KirimMabar(s, &a.client);
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 2);

    // Leaving: the next room hears the same pair.
    a.client.leaveRoom();
    b.client.leaveRoom();
    ASSERT_TRUE(until([&] { return !a.client.inRoom() && a.client.isConnectedAndReady(); }));
    // This call outside a room is what clears the remembered pair. The count stays at 2, and the
    // same settings then count as new in "dua" and raise it to 3.
    ZupKolongData::KirimMabar(s, &a.client);
    EXPECT_EQ(ZupKolongData::Kirim1(), -1);
    ASSERT_TRUE(masuk(a, "dua"));
    ASSERT_TRUE(masuk(b, "dua"));
    ZupKolongData::KirimMabar(s, &a.client);
    EXPECT_EQ(ZupKolongData::JumlahKirim(), 3);
    ASSERT_TRUE(until([&] {
        const NetPlayer* p = lihat(b, a);
        return p && p->customProperties.count("kl");
    }));
    EXPECT_EQ(ZupKolongData::DariPemain(lihat(b, a), nullptr).mode, 3);
}

}  // namespace
}  // namespace zup::game::test
