// The result card: the title and its colour by place, the hint, the double-prize button
// only with a prize, the finishing table with times, gaps and unfinished racers, the prize
// counting up and on to the doubled total, and the finish photo's frame and save.
#include "BalapFixture.h"

#include "game/race/BalapLayarHasil.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {
namespace {

// Cases show the card straight through the director, without driving a race to its end, then read
// the card's texts, colours and buttons.
class BalapLayarHasilT : public BalapTest {
protected:
    void TearDown() override {
        // The hook is static and one case fills it with a lambda that refers to its own local
        // list, so it must be emptied before the next case runs.
        ZupBalapSeru::simpanGanti = {};
        BalapTest::TearDown();
    }
    BalapLayarHasil* tampil(int rank, int hadiah) {
        d->TampilHasilSekarang(rank, hadiah, false, 0);
        return d->LayarHasil();
    }
    static bool warnaSama(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
    }
};

TEST_F(BalapLayarHasilT, TheTitleHintAndDoubleButtonFollowThePlaceAndThePrize) {
    siapkan(1);
    lintasanLurus();
    struct Kasus {
        int rank, hadiah;
        const char* judul;
        Color warna;
        bool tip, ganda;
    };
    // The six cards are shown one after another in the same race, so a row also proves that what
    // the row before left is replaced: the hint goes away for the winner and comes back for second
    // place. The double button goes by the prize alone: an unfinished racer with 500 gets it,
    // fourth place with 0 does not.
    for (const Kasus& k : {Kasus{99, 500, "TIDAK FINISH", Color::white(), true, true},
                           Kasus{99, 0, "TIDAK FINISH", Color::white(), true, false},
                           Kasus{1, 15000, "JUARA 1", BalapLayarHasil::Emas, false, true},
                           Kasus{2, 7500, "POSISI 2", BalapLayarHasil::Perak, true, true},
                           Kasus{3, 3000, "POSISI 3", BalapLayarHasil::Perunggu, true, true},
                           Kasus{4, 0, "POSISI 4", Color::white(), true, false}}) {
        BalapLayarHasil* h = tampil(k.rank, k.hadiah);
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->gameObject().activeSelf());
        EXPECT_EQ(h->judul()->text(), k.judul);
        EXPECT_TRUE(warnaSama(h->judul()->color(), k.warna)) << k.rank;
        EXPECT_EQ(h->tip()->text().empty(), !k.tip) << k.rank;
        EXPECT_EQ(h->tombolGanda()->activeSelf(), k.ganda) << k.rank << " " << k.hadiah;
        EXPECT_FALSE(h->tombolReplay()->activeSelf()) << "no recording yet";
    }
    EXPECT_NE(d->LayarHasil()->statistik()->text().find("Waktu —"), std::string::npos);
    d->UlangCepat();
    EXPECT_FALSE(d->LayarHasil()->gameObject().activeSelf()) << "a quick restart hides the card";
}

TEST_F(BalapLayarHasilT, TheTableShowsTheWinnersTimeThenGapsAndUnfinishedRacersLast) {
    siapkan(3);
    lintasanLurus();
    keBalap();
    // Player won in 62.3 s, rival 1 1.5 s later, rival 2 still out, rival 3 nearer the line.
    auto selesai = [&](size_t i, int rank, float waktu) {
        // The flag and the place live in the racer's info, the time in the director's own entry; a
        // finished row needs them together.
        d->pembalap[i].info->isFinished = true;
        d->pembalap[i].info->currentRank = rank;
        d->pembalap[i].waktu = waktu;
    };
    ASSERT_TRUE(d->pembalap[0].pemain);
    selesai(0, 1, 62.3f);
    selesai(1, 2, 63.8f);
    d->pembalap[2].info->rb->setPose({4, 0, 100}, Quaternion::identity());
    d->pembalap[3].info->rb->setPose({6, 0, 200}, Quaternion::identity());
    frames(1);
    BalapLayarHasil* h = tampil(1, 15000);
    const std::string t = h->tabel()->text();
    const std::string n0 = d->pembalap[0].nama, n2 = d->pembalap[2].nama, n3 = d->pembalap[3].nama;
    EXPECT_NE(t.find("<pos=0%>1<pos=7%><color=#F5C518>" + n0 + "</color><pos=40%><alpha=#AA>"), std::string::npos) << t;
    // The leader's row carries the full time: 62.3 s is 1 min 2.30 s. The second row carries the
    // gap, 63.8 - 62.3 = 1.5 s. Both are written with a decimal comma.
    EXPECT_NE(t.find("<pos=72%>1:02,30\n"), std::string::npos) << t;
    EXPECT_NE(t.find("<pos=72%>+1,50 dtk\n"), std::string::npos) << t;
    const std::string belum = "<pos=72%><alpha=#88>belum finish<alpha=#FF>\n";
    // A racer still out has a dash in the place column, and the offsets of the two hits give the
    // order of the rows.
    const size_t a = t.find("<pos=0%>-<pos=7%>" + n3), b = t.find("<pos=0%>-<pos=7%>" + n2);
    EXPECT_NE(a, std::string::npos) << t;
    EXPECT_GT(b, a) << "the farther along goes first";
    EXPECT_NE(t.find(belum), std::string::npos);

    // A rival finishing while the card is up moves up within half a second.
    selesai(3, 3, 70.0f);
    detik(0.52f);
    EXPECT_NE(h->tabel()->text().find("<pos=0%>3<pos=7%>" + n3), std::string::npos) << h->tabel()->text();
}

TEST_F(BalapLayarHasilT, ThePrizeCountsUpAndTheDoubledPrizeRunsOnFromTheCountedOne) {
    siapkan(1);
    BalapLayarHasil* h = tampil(1, 15000);
    // The first count takes 1.2 s: at 0.6 s it is still on its way, at 1.3 s it stands on the
    // total.
    detik(0.6f);
    EXPECT_NE(h->hadiah()->text(), "+15.000 koin");
    detik(0.7f);
    EXPECT_EQ(h->hadiah()->text(), "+15.000 koin");
    const std::string rincian = h->rincian()->text();
    d->HadiahDigandakan(30000);
    EXPECT_FALSE(h->tombolGanda()->activeSelf());
    EXPECT_EQ(h->rincian()->text(), rincian + "   ·   Iklan ×2");
    frames(1);
    const std::string awal = h->hadiah()->text();
    EXPECT_NE(awal, "+15.000 koin");
    // The two characters after the plus sign are the thousands. The second count enters the curve
    // 0.3 s in, so it opens at about 15.000 + 0.4375 × 15.000 = 21.562; counted from 0 it would
    // open near 13.125.
    EXPECT_GT(std::stoi(awal.substr(1, 2)), 15) << "runs on from the counted 15.000, not from 0";
    // Entering the 1.2 s curve at 0.3 s leaves 0.9 s: 0.84 s is short of the end and another 0.06
    // s reaches it.
    detik(0.84f);
    EXPECT_NE(h->hadiah()->text(), "+30.000 koin");
    detik(0.06f);
    EXPECT_EQ(h->hadiah()->text(), "+30.000 koin");
}

TEST_F(BalapLayarHasilT, TheDoubledCountsFirstValueIsExactWhateverTheClockReads) {
    siapkan(1);
    BalapLayarHasil* h = tampil(1, 15000);
    // 0.3 s into the 1.2 s curve the eased share is 0.4375 exactly: 6,562.5 rounds to even.
    for (int i = 0; i < 400; ++i) {
        // The share is 1 - 0.75² = 0.4375. The half coin sits exactly on the rounding edge, so the
        // slightest error upward would give 6,563; 400 frames try as many clock readings.
        d->HadiahDigandakan(15000);  // the first count still running: from 0 again
        ASSERT_EQ(h->Tampak(Time::unscaledTime()), 6562) << "at " << Time::unscaledTime() << " s";
        frames(1);
    }
}

TEST_F(BalapLayarHasilT, APhotoNarrowsTheTableAndTwoQuickTapsStartOneSave) {
    siapkan(1);
    BalapLayarHasil* h = tampil(2, 7500);
    std::vector<std::function<void(bool)>> simpan;
    // The hook just collects the callbacks, so the case decides when and how a save ends and can
    // read the label in between.
    ZupBalapSeru::simpanGanti = [&](std::function<void(bool)> selesai) { simpan.push_back(std::move(selesai)); };
    EXPECT_FALSE(h->fotoAkar()->activeSelf());
    h->PasangFoto(UiTexture::create(16, 9));
    // The photo takes its room from the table's width, 1360 down to 880, while the height stays
    // 330.
    RectTransform& t = RectTransform::of(h->tabel()->gameObject());
    EXPECT_TRUE(h->fotoAkar()->activeSelf());
    EXPECT_EQ(t.anchoredPosition(), Vector2(-230, -160));
    EXPECT_EQ(t.sizeDelta(), Vector2(880, 330));
    EXPECT_EQ(h->fotoLabel()->text(), "KETUK UNTUK SIMPAN FOTO");

    h->SimpanFoto();
    h->SimpanFoto();
    ASSERT_EQ(simpan.size(), 1u);
    EXPECT_EQ(h->fotoLabel()->text(), "MENYIMPAN…");
    simpan[0](false);
    EXPECT_EQ(h->fotoLabel()->text(), "GAGAL MENYIMPAN, KETUK LAGI");
    h->SimpanFoto();
    ASSERT_EQ(simpan.size(), 2u) << "a failed save can be tried again";
    simpan[1](true);
    EXPECT_EQ(h->fotoLabel()->text(), "TERSIMPAN DI GALERI");

    h->PasangFoto(nullptr);
    EXPECT_FALSE(h->fotoAkar()->activeSelf());
    EXPECT_EQ(t.sizeDelta(), Vector2(1360, 330));
    // A save finishing after the card is gone changes nothing.
    h->SimpanFoto();
    destroyImmediate(&h->gameObject());
    // The newest callback is run, whether or not the last SimpanFoto started a save. The card is
    // destroyed by now, so h and t dangle and the callback has to notice that by itself.
    simpan.back()(true);
}

}  // namespace
}  // namespace zup::game::test
