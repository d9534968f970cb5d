// The race recording and the highlight reel cut from it: capacity by device tier, the
// 150 s limit, what counts as replayable, the event rules (wheelies, overtakes, close
// battles, finishes) and the lookup; then the reel's clips, moments, titles and estimate.
#include "BalapFixture.h"

#include "game/race/BalapHighlight.h"
#include "game/race/BalapRekaman.h"

namespace zup::game::test {
namespace {

using Jenis = BalapRekaman::Jenis;

// Builds a recorder by hand so that tests can feed it progress, flags and times directly. The
// recorder's tracks hold raw pointers into orang, which ties the lifetime of the two together.
class BalapRekamanT : public BalapTest {
protected:
    void TearDown() override {
        // The random source is a static hook; a constant left in it would steer later tests.
        BalapHighlight::acak = {};
        BalapTest::TearDown();
    }
    /// A recorder without a director over n plain racers (no bikes), GO marked at 0.
    BalapRekaman* rekam(int n, bool go = true, int tier = 2) {
        // The earlier recorder points into the racers below: it goes before they do.
        if (rek) destroyImmediate(&rek->gameObject());
        rek = nullptr;
        orang.clear();
        // Each track keeps the address of its racer in this vector. Without the reserve a later
        // push_back could move the racers and leave the earlier tracks pointing at freed memory.
        orang.reserve(size_t(n));
        std::vector<BalapRekaman::Jejak> daftar;
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::create("Racer" + std::to_string(i));
            auto info = std::make_shared<RaceManager::RacerInfo>();
            info->transform = &g->transform();
            BalapDirektur::Pembalap p;
            p.info = info;
            // Racer 0 is the player and the others are named by index, so racer 1 is \"Lawan 1\"
            // in the titles checked further down.
            p.pemain = i == 0;
            p.nama = i == 0 ? "Player" : "Lawan " + std::to_string(i);
            orang.push_back(p);
            BalapRekaman::Jejak j;
            j.p = &orang.back();
            j.akar = &g->transform();
            daftar.push_back(std::move(j));
        }
        rek = GameObject::create("BalapRekaman")->addComponent<BalapRekaman>();
        rek->MulaiRekamJejak(std::move(daftar), tier);
        if (go) rek->TandaiGO();
        return rek;
    }
    void wheelie(int i, bool on) {
        auto& j = rek->jejak[size_t(i)];
        // The flag goes into the newest sample. With no sample yet, n is raised to 1 so that slot
        // 0 counts as one. The assignment replaces the other flags of that sample too.
        j.n = std::max(j.n, 1);
        j.s[size_t(j.n - 1)].bendera = on ? BalapRekaman::WHEELIE : 0;
    }
    int hitung(Jenis k) const {
        int n = 0;
        for (const auto& e : rek->kejadian) n += e.jenis == k;
        return n;
    }
    /// Runs the game clock (and with it the sampling) for s seconds.
    void jalan(float s) { frames(int(s / 0.02f + 0.5f)); }

    std::vector<BalapDirektur::Pembalap> orang;
    BalapRekaman* rek = nullptr;
};

TEST_F(BalapRekamanT, CapacityFollowsTheDeviceTierAndIsAllocatedAtTheStart) {
    // The capacities are 150 s of samples plus 4 spare: 150 × 20 + 4 = 3004 and 150 × 30 + 4 =
    // 4504. Tiers 1 and 2 share the higher rate.
    for (auto [tier, kap, hz] : {std::tuple{0, 3004, 20}, {1, 4504, 30}, {2, 4504, 30}}) {
        rekam(2, true, tier);
        EXPECT_EQ(BalapRekaman::Kapasitas(tier), kap);
        EXPECT_EQ(rek->jejak[0].s.size(), size_t(kap));
        EXPECT_NE(log.find("🎥 rekam 2 pembalap · " + std::to_string(hz) + " Hz · maks 150 dtk (" +
                           std::to_string(kap) + " sampel/pembalap)"),
                  std::string::npos)
            << log;
    }
}

TEST_F(BalapRekamanT, SamplingStopsAtTheFirstSampleTimeAbove150Seconds) {
    rekam(1);
    const float t0 = Time::time();
    int langkah = 0;
    // Langkah is given its time directly, one step per sample at 30 Hz. 150 s take about 4500
    // steps, so the bound of 10000 only ends the loop if the recorder fails to stop.
    for (; rek->Merekam() && langkah < 10000; ++langkah) rek->Langkah(t0 + float(langkah) / 30.0f);
    EXPECT_FALSE(rek->Merekam());
    EXPECT_LE(rek->Durasi(), 150.0f);
    // Samples lie 1/30 s apart, so the last one at or below the limit must be within about 0.034 s
    // of it.
    EXPECT_GT(rek->Durasi(), 149.9f);
    const auto& j = rek->jejak[0];
    // The duration is the time of the last stored sample, counted from the start of the recording
    // and not from the game clock.
    EXPECT_FLOAT_EQ(j.s[size_t(j.n - 1)].t, rek->Durasi());
    EXPECT_LE(j.n, int(j.s.size()));
    EXPECT_NE(log.find("[BalapRekaman] ⏹ berhenti · "), std::string::npos) << log;
}

TEST_F(BalapRekamanT, OnlyARecordingLongerThanHalfASecondWithARacerIsReplayable) {
    rekam(1);
    // 25 frames of 0.02 s reach half a second without passing it; the five frames after that bring
    // the recording to about 0.6 s.
    jalan(0.5f);
    EXPECT_FALSE(rek->Ada()) << rek->Durasi();
    jalan(0.1f);
    EXPECT_TRUE(rek->Ada());
    // With an empty racer list the recorder does not even start, so the second that follows adds
    // nothing to replay.
    rekam(0);
    EXPECT_FALSE(rek->Merekam());
    jalan(1);
    EXPECT_FALSE(rek->Ada());
}

TEST_F(BalapRekamanT, AWheelieBecomesAnEventAtItsMiddleOnlyWhenLongEnoughAndEnded) {
    struct Kasus {
        float mulai, akhir;
        int jumlah;
        const char* kenapa;
    };
    // A wheelie needs 0.8 s and an end. An akhir of -1 leaves the flag set, so no end is seen. The
    // last case lasts a full second but ends at 1.2 s, inside the first 1.5 s after GO, where it
    // does not count.
    for (const Kasus& k : {Kasus{4.0f, 4.79f, 0, "0.79 s is short"}, Kasus{4.0f, 4.8f, 1, "0.8 s counts"},
                           Kasus{4.0f, -1, 0, "still running"}, Kasus{0.2f, 1.2f, 0, "ended before GO + 1.5 s"}}) {
        rekam(1);
        wheelie(0, true);
        // The event pass compares the flag with what it saw on the pass before, so one call at the
        // start and one at the end are enough to give the length.
        rek->CatatKejadian(k.mulai);
        if (k.akhir > 0) {
            wheelie(0, false);
            rek->CatatKejadian(k.akhir);
        }
        ASSERT_EQ(hitung(Jenis::Wheelie), k.jumlah) << k.kenapa;
        // The event is dated at the middle of the wheelie: from 4.0 to 4.8 gives 4.4.
        if (k.jumlah) EXPECT_NEAR(rek->kejadian[0].t, (k.mulai + k.akhir) / 2, 1e-4f);
    }
}

TEST_F(BalapRekamanT, SwapsMakeOneOvertakePerPairInThreeSecondsAndOnlyWhenClose) {
    rekam(2);
    // Sets both progress values in metres and runs one event pass at time t. An overtake is a
    // change of order between two such passes.
    auto posisi = [&](float a, float b, float t) {
        orang[0].progres = a;
        orang[1].progres = b;
        rek->CatatKejadian(t);
    };
    posisi(10, 5, 2.0f);
    posisi(5, 10, 2.1f);
    // Racer 1 passes at 2.1 s and is credited. The player passes back 0.9 s later, which is within
    // 3 s for the same pair and adds no event. That swap still becomes the known order; otherwise
    // racer 1 would not be seen passing again at 6.5 s.
    posisi(12, 10, 3.0f);
    ASSERT_EQ(hitung(Jenis::Salip), 1);
    EXPECT_EQ(rek->kejadian[0].pelaku, 1);
    EXPECT_EQ(rek->kejadian[0].korban, 0);
    posisi(30, 33, 6.5f);
    EXPECT_EQ(hitung(Jenis::Salip), 2) << "the pair may overtake again after 3 s";

    rekam(2);
    posisi(20, 5, 2.0f);
    posisi(5, 18, 2.1f);
    EXPECT_EQ(hitung(Jenis::Salip), 0) << "13 m apart";
}

TEST_F(BalapRekamanT, TwoSecondsCloseMakeOneBattleDatedASecondBackThenSixSecondsCoolDown) {
    rekam(2);
    std::vector<float> waktu;
    // 111 passes from 2.0 s to 13.0 s, with both racers moving on and the gap held at 1 m, so the
    // order stays the same and no overtake mixes in.
    for (int k = 0; k <= 110; ++k) {
        orang[0].progres = 10 + float(k);
        orang[1].progres = 9 + float(k);
        rek->CatatKejadian(2.0f + float(k) * 0.1f);
    }
    for (const auto& e : rek->kejadian)
        if (e.jenis == Jenis::AduKetat) waktu.push_back(e.t);
    ASSERT_EQ(waktu.size(), 2u);
    // Close from 2.0 s, the battle is complete at 4.0 s and dated 3.0 s. The cool-down runs to
    // 10.0 s, closeness is counted afresh from 10.1 s, and the second battle is complete at 12.1 s
    // and dated 11.1 s.
    EXPECT_NEAR(waktu[0], 3.0f, 1e-3f);
    EXPECT_NEAR(waktu[1], 11.1f, 1e-3f) << "close running restarts only after the cool-down ends at 10 s";
}

TEST_F(BalapRekamanT, FinishedRacersTakePartInNothingAndEveryRacerFinishesOnce) {
    rekam(3);
    // Racer 1 has finished before the first pass. Its swap with the player at 2.1 s and the 1 m
    // gap afterwards would otherwise be material for an overtake and a battle. Racer 2 stays 40 m
    // or more ahead and unfinished.
    orang[1].info->isFinished = true;
    orang[1].info->currentRank = 1;
    auto posisi = [&](float a, float b, float c, float t) {
        orang[0].progres = a;
        orang[1].progres = b;
        orang[2].progres = c;
        rek->CatatKejadian(t);
    };
    posisi(10, 5, 50, 2.0f);
    posisi(5, 10, 50, 2.1f);
    posisi(5, 6, 50, 2.2f);
    orang[0].info->isFinished = true;
    orang[0].info->currentRank = 2;
    posisi(5, 6, 50, 2.3f);
    // A further pass with the same finished racers must not add their finishes again; the count
    // below stays at 2.
    posisi(5, 6, 50, 2.4f);
    EXPECT_EQ(hitung(Jenis::Salip), 0);
    EXPECT_EQ(hitung(Jenis::AduKetat), 0);
    ASSERT_EQ(hitung(Jenis::Finish), 2);
    EXPECT_EQ(rek->WaktuFinish(1), 2.0f);
    // A finish is dated by the first pass that sees the flag, here 2.3 s. A racer without a
    // finish, like racer 2, gives -1.
    EXPECT_EQ(rek->WaktuFinish(0), 2.3f);
    EXPECT_EQ(rek->WaktuFinish(2), -1);
    // A finish event carries the racer's rank as its value: 1 for racer 1 and 2 for the player.
    for (const auto& e : rek->kejadian) EXPECT_EQ(e.nilai, e.pelaku == 1 ? 1 : 2);
}

TEST_F(BalapRekamanT, TheLookupInterpolatesAndTakesTheLaterGearFromHalfway) {
    rekam(1);
    auto& j = rek->jejak[0];
    BalapRekaman::Sampel h;
    EXPECT_FALSE(BalapRekaman::Ambil(&j, 1, h)) << "no sample yet";
    // Two samples are written by hand at 1 s and 2 s, leaving out the sampler, so that every
    // blended value is known in advance.
    j.n = 2;
    j.s[0] = {};
    j.s[0].t = 1;
    j.s[0].posAkar = {0, 0, 0};
    j.s[0].rotAkar = Quaternion::identity();
    j.s[0].gigi = 3;
    j.s[0].bendera = 1;
    j.s[0].laju = 10;
    j.s[1] = j.s[0];
    j.s[1].t = 2;
    j.s[1].posAkar = {0, 0, 10};
    j.s[1].rotAkar = Quaternion::euler(0, 90, 0);
    j.s[1].gigi = 4;
    j.s[1].bendera = 3;
    j.s[1].laju = 20;
    struct Kasus {
        float t, z, laju;
        int gigi, bendera;
    };
    // Position and speed are blended, while gear and flags are taken whole from one sample. At
    // 1.25 s z is 2.5 and the gear is still 3; at 1.5 s z is 5 and the gear is already 4. Times
    // before the first or past the last sample give that end sample.
    for (const Kasus& k : {Kasus{1.5f, 5, 15, 4, 3}, Kasus{1.25f, 2.5f, 12.5f, 3, 1}, Kasus{0.2f, 0, 10, 3, 1},
                           Kasus{9, 10, 20, 4, 3}}) {
        ASSERT_TRUE(BalapRekaman::Ambil(&j, k.t, h));
        EXPECT_NEAR(h.posAkar.z, k.z, 1e-4f) << k.t;
        EXPECT_NEAR(h.laju, k.laju, 1e-4f) << k.t;
        EXPECT_EQ(h.gigi, k.gigi) << k.t;
        EXPECT_EQ(h.bendera, k.bendera) << k.t;
    }
    ASSERT_TRUE(BalapRekaman::Ambil(&j, 0.2f, h));
    EXPECT_EQ(h.t, 1) << "before the first sample: the first sample unchanged";
    EXPECT_FALSE(BalapRekaman::Ambil(nullptr, 1, h));
}

// ---- highlight reel ----

class BalapHighlightT : public BalapRekamanT {
protected:
    /// Recording of n racers with GO at 2 s, lasting `lama` seconds; no events yet.
    void balapan(int n, float lama) {
        // GO is left unmarked so that it can be set 2 s into the recording, which gives the start
        // clip room to begin before it.
        rekam(n, false);
        jalan(2);
        rek->TandaiGO();
        jalan(lama - 2);
        rek->Berhenti();
        // Whatever the run itself noted is dropped, so that the events of a test are exactly those
        // it adds.
        rek->kejadian.clear();
        // A constant in place of the random source makes the reel's choices repeatable.
        BalapHighlight::acak = [] { return 0.0f; };
    }
    void tambah(Jenis j, float t, int pelaku, int korban = -1, int nilai = 0) {
        // The event lists its time before its kind, the other way round from this helper's
        // parameters.
        rek->kejadian.push_back({t, j, pelaku, korban, nilai});
    }
    // Read back from the recorder because GO falls on a frame's time, which need not be exactly 2
    // s.
    float G() const { return rek->WaktuGO(); }
};

TEST_F(BalapHighlightT, NoReelWithoutAPlayerFinishOrAGoMark) {
    balapan(2, 30);
    EXPECT_FALSE(BalapHighlight::Susun(rek)) << "the player never finished";
    tambah(Jenis::Finish, 25, 0, -1, 1);
    EXPECT_TRUE(BalapHighlight::Susun(rek));
    rekam(2, false);
    jalan(3);
    // The same kind of finish that made a reel above, so the missing GO mark alone is what refuses
    // it.
    tambah(Jenis::Finish, 2.5f, 0, -1, 1);
    EXPECT_FALSE(BalapHighlight::Susun(rek)) << "no GO mark";
    EXPECT_FALSE(BalapHighlight::Susun(nullptr));
}

TEST_F(BalapHighlightT, WithoutEventsTheReelIsStartAndFinishPlusAnAIWinner) {
    balapan(2, 30);
    // The AI wins a second before the player. Its clip starts 2.2 s before its finish (24 - 2.2 =
    // 21.8), the player's 2.6 s before (25 - 2.6 = 22.4).
    tambah(Jenis::Finish, 24, 1, -1, 1);
    tambah(Jenis::Finish, 25, 0, -1, 2);
    auto k = BalapHighlight::Susun(rek);
    ASSERT_TRUE(k);
    ASSERT_EQ(k->size(), 3u);
    const auto& S = (*k)[0];
    EXPECT_NEAR(S.t0, G() - 1.2f, 1e-4f);
    EXPECT_NEAR(S.t1, G() + 1.6f, 1e-4f);
    EXPECT_EQ(S.judul, "START");
    EXPECT_EQ((*k)[1].target, 1);
    EXPECT_EQ((*k)[1].judul, "Lawan 1 JUARA 1");
    EXPECT_NEAR((*k)[1].t0, 21.8f, 1e-4f);
    const auto& E = k->back();
    EXPECT_EQ(E.judul, "FINISH");
    EXPECT_NEAR(E.t0, 22.4f, 1e-4f);
    // The finish clip runs 1.6 s past the line, cut at the end of the recording.
    EXPECT_NEAR(E.t1, std::min(rek->Durasi(), 26.6f), 1e-4f);
    EXPECT_TRUE(E.sorak);
    EXPECT_EQ(E.slowLaju, 0.3f);
    EXPECT_NE(log.find("[BalapHighlight] 🎞 3 klip (±13 dtk) dari 2 kejadian · 0 calon momen"), std::string::npos)
        << "8.6 s + 4.2 s for the winner clip\n" << log;

    balapan(2, 30);
    // The start clip ends at about 3.6 s, so a win at 4.4 s is 0.8 s behind it and gets no clip of
    // its own. Only start and finish remain.
    tambah(Jenis::Finish, 4.4f, 1, -1, 1);
    tambah(Jenis::Finish, 25, 0, -1, 2);
    EXPECT_EQ(BalapHighlight::Susun(rek)->size(), 2u) << "the AI won within 1 s of the start clip's end";
}

TEST_F(BalapHighlightT, MomentsAreFiveSecondsApartAndTheEstimateGrowsByEach) {
    balapan(3, 40);
    // Three candidates at 10, 14 and 22 s. The one at 14 s is less than 5 s from the player's own
    // overtake and drops out; 22 s is far enough away. The log still counts all three candidates,
    // and 8.6 + 8.8 = 17.4 s is shown as 17.
    tambah(Jenis::Salip, 10, 0, 1);
    tambah(Jenis::Salip, 14, 2, 0);
    tambah(Jenis::AduKetat, 22, 1, 2);
    tambah(Jenis::Finish, 35, 0, -1, 1);
    auto k = BalapHighlight::Susun(rek);
    ASSERT_TRUE(k);
    ASSERT_EQ(k->size(), 4u) << "the overtake 4 s later gives way to the better one";
    EXPECT_EQ((*k)[1].judul, "MENYALIP Lawan 1!");
    EXPECT_TRUE((*k)[1].sorak);
    // Slow motion is centred on the moment of the event itself.
    EXPECT_EQ((*k)[1].tSlow, 10);
    EXPECT_EQ((*k)[2].judul, "ADU KETAT");
    EXPECT_EQ((*k)[2].target, 1) << "a battle without the player follows its doer";
    EXPECT_NE(log.find("4 klip (±17 dtk) dari 4 kejadian · 3 calon momen"), std::string::npos)
        << "8.6 s + 2 × 4.4 s\n" << log;
}

TEST_F(BalapHighlightT, EventsTooNearTheStartOrFinishClipNeverBecomeMoments) {
    balapan(2, 40);
    // The normal end of the start clip. One wheelie comes 0.9 s after it; the other comes 0.7 s
    // before the finish clip, which begins at 35 - 2.6 = 32.4 s. Both are too near even to be
    // counted as candidates.
    const float s1 = G() + 1.6f;
    tambah(Jenis::Wheelie, s1 + 0.9f, 0);
    tambah(Jenis::Wheelie, 35 - 2.6f - 0.7f, 0);
    tambah(Jenis::Finish, 35, 0, -1, 1);
    auto k = BalapHighlight::Susun(rek);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->size(), 2u);
    EXPECT_NE(log.find("0 calon momen"), std::string::npos);
}

TEST_F(BalapHighlightT, AnEarlyPlayerOvertakeStretchesAndSlowsTheStartClip) {
    balapan(2, 40);
    // 0.8 s after the normal end of the start clip. Instead of a clip of its own, the overtake
    // extends the start clip to 1.2 s past it, that is to GO + 3.6 s, and joins its title.
    const float t = G() + 2.4f;
    tambah(Jenis::Salip, t, 0, 1);
    tambah(Jenis::Finish, 35, 0, -1, 1);
    auto k = BalapHighlight::Susun(rek);
    ASSERT_TRUE(k);
    const auto& S = k->front();
    EXPECT_NEAR(S.t1, t + 1.2f, 1e-4f);
    EXPECT_EQ(S.tSlow, t);
    EXPECT_EQ(S.slowLaju, 0.45f);
    EXPECT_TRUE(S.sorak);
    EXPECT_EQ(S.judul, "START  ·  MENYALIP Lawan 1!");
    EXPECT_EQ(k->size(), 2u) << "the same overtake is not a second moment";
}

TEST_F(BalapHighlightT, TitlesNameTheRacersAndTheOvertakenPlayer) {
    balapan(3, 10);
    struct Kasus {
        Jenis j;
        int pelaku, korban;
        const char* judul;
    };
    // The player is KAMU as the victim and goes unnamed as the doer. Index 7 is outside the three
    // racers and gives an empty name, not a failure. A finish has no title here.
    for (const Kasus& k : {Kasus{Jenis::Salip, 1, 0, "Lawan 1 MENYALIP KAMU"}, Kasus{Jenis::Salip, 1, 2, "Lawan 1 MENYALIP Lawan 2"},
                           Kasus{Jenis::Salip, 0, 7, "MENYALIP !"}, Kasus{Jenis::Wheelie, 2, -1, "WHEELIE!"},
                           Kasus{Jenis::Finish, 0, -1, ""}})
        EXPECT_EQ(BalapHighlight::Judul(*rek, {5, k.j, k.pelaku, k.korban, 0}, 0), k.judul);
}

}  // namespace
}  // namespace zup::game::test
