// The tuning computer: judging a pull, its formats and graph drawing as plain
// functions, and the computer's rules in the test lobby's room (the series,
// the comparison, the cooldown and its advert, saving, the back key).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTulisanRuang.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineContent.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/EngineTuningUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateTime.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/math/Ray.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiScreen.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using U = DynoSetelanUI;
using T = DynoSetelanUI::Tarikan;

// Builds a pull from its three mixture readings, which the step tests read as b for the pilot, t
// for the needle and a for the main jet, with 13 as the target. The defaults (no timing error,
// status 0, score 50, type 2) let a test name just the values it is about.
T tarikan(float b, float t, float a, int dt = 0, int st = 0, int skor = 50, int tipe = 2) {
    T r;
    r.afrB = b;
    r.afrT = t;
    r.afrA = a;
    r.dtTiming = dt;
    r.statusTiming = st;
    r.skor = skor;
    r.tipe = tipe;
    return r;
}

TEST(DynoVonis, DistanceWordsAtTheirEdges) {
    struct Kasus {
        float afr;
        const char* kata;
    };
    // Distance counts from 13 in both directions: 0.2 away is still PAS, 0.5 is DIKIT LAGI, 1.0 is
    // DEKAT and 1.2 is already JAUH. The first row has to spell out Kasus, because the list's
    // element type is deduced from it and a bare brace gives the compiler nothing to deduce.
    for (const Kasus& k : {Kasus{12.8f, "PAS"}, {13.2f, "PAS"}, {13.0f, "PAS"}, {13.5f, "DIKIT LAGI"}, {12.5f, "DIKIT LAGI"},
                           {14.0f, "DEKAT"}, {12.0f, "DEKAT"}, {14.2f, "JAUH"}, {11.5f, "JAUH"}})
        EXPECT_EQ(U::JarakAfr(k.afr), k.kata) << k.afr;
    struct KasusT {
        int dt;
        const char* kata;
    };
    // Whole degrees, judged by size and not by sign: up to 1 is PAS, 2 is DIKIT LAGI, 3 and 4 are
    // DEKAT, 5 and more are JAUH.
    for (const KasusT& k : {KasusT{0, "PAS"}, {1, "PAS"}, {-1, "PAS"}, {2, "DIKIT LAGI"}, {-2, "DIKIT LAGI"}, {3, "DEKAT"},
                            {-4, "DEKAT"}, {5, "JAUH"}, {-9, "JAUH"}})
        EXPECT_EQ(U::JarakTiming(k.dt), k.kata) << k.dt;
}

TEST(DynoVonis, TheStepFollowsMainNeedlePilotTimingAndTheExampleLineReadsExactly) {
    // Main right, needle and pilot wrong: step 2 of 4 (needle), the pilot waits.
    T t = tarikan(14.5f, 12.0f, 13.0f);
    // LangkahKini counts from zero while the advice text counts from one, so index 1 here and
    // "2/4" below are the same step.
    EXPECT_EQ(U::LangkahKini(&t), 1);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
    // this text" and leaves the ending, with its distance word, open.
    EXPECT_EQ(U::SaranLangkah(t, false).rfind("Langkah 2/4 · KLIP JARUM: BASAH, turunin klip jarum", 0), 0u)
        << U::SaranLangkah(t, false);
    // Only the main reading is off, by 1.5, which falls in the JAUH band and brings the "ubah
    // banyak" wording. The second argument picks the vocabulary: true gives the injection names
    // for the same step.
    T jauh = tarikan(13, 13, 14.5f);
    EXPECT_EQ(U::SaranLangkah(jauh, false), "Langkah 1/4 · MAIN JET: KERING, besarin main jet (masih jauh, ubah banyak).");
    EXPECT_EQ(U::SaranLangkah(jauh, true), "Langkah 1/4 · BENSIN ATAS: KERING, tambah bensin atas (masih jauh, ubah banyak).");
    // Knocking: the timing step whatever the distance word says.
    T litik = tarikan(13, 13, 13, 1, 1);
    // With dt at 1 the distance word alone would be PAS; the status of 1 overrules it. That is why
    // this pull fails on knob 3 while a pull one degree off with status 0 passes.
    EXPECT_FALSE(U::KenopPas(litik, 3));
    EXPECT_EQ(U::SaranLangkah(litik, false), "Langkah 4/4 · TIMING: NGELITIK, mundurin timing (dikit lagi, 1-2 klik).");
    // The pull's own timing is handed in as the knob's value, so the chip is asked about a knob
    // that has not been turned since the pull.
    EXPECT_EQ(U::ChipKenop(DynoManager::Status::Disetel, &litik, 3, litik.timing).teks, "NGELITIK");
    // One degree off either way is right, two is "DIKIT LAGI".
    T satu = tarikan(13, 13, 13, -1);
    EXPECT_TRUE(U::KenopPas(satu, 3));
    T dua = tarikan(13, 13, 13, 2);
    EXPECT_EQ(U::ChipKenop(DynoManager::Status::Disetel, &dua, 3, dua.timing).teks, "KEMAJUAN · DIKIT LAGI");
    // A factory pull has no step.
    T pabrik = tarikan(15, 15, 15);
    // The flag alone decides this: all three readings are 2.0 away from 13 and would otherwise
    // give a main jet step.
    pabrik.pabrik = true;
    EXPECT_EQ(U::LangkahKini(&pabrik), -1);
}

TEST(DynoVonis, VerdictsByTypeAndScore) {
    // Score and knobs are the same in this pull and the next (97, everything on 13); only the type
    // differs, 3 against 2, so the two verdicts show what the type alone changes.
    T monster = tarikan(13, 13, 13, 0, 0, 97, 3);
    EXPECT_EQ(U::VonisTarikan(&monster), "<color=#3EE07A><b>MONSTER! Setelan PAS, tekan SIMPAN SETELAN.</b></color> ");
    EXPECT_EQ(U::SaranLangkah(monster, false), "") << "the verdict says it";
    // With no message set and an engine that has been tuned, Mekanik hands the verdict on
    // unchanged. The advice is empty for this pull, so nothing may be added behind it.
    EXPECT_EQ(U::Mekanik("", DynoManager::Status::Disetel, false, &monster, false), U::VonisTarikan(&monster));
    T bagus = tarikan(13, 13, 13, 0, 0, 97, 2);
    EXPECT_NE(U::VonisTarikan(&bagus).find("Setelan PAS untuk racikan BAGUS. Mau MONSTER: semua part harus BEST."),
              std::string::npos);
    // The pilot is 1.0 off and the score 70, so type 3 alone does not earn the MONSTER text; the
    // score is printed in the line.
    T belum = tarikan(14, 13, 13, 0, 0, 70, 3);
    EXPECT_EQ(U::VonisTarikan(&belum), "<color=#FF5A4A>Belum MONSTER: setelan belum benar (70%).</color> ");
    // Type 0 has no verdict of its own. With every knob right there is no step either, and Mekanik
    // falls back to its general line instead of staying blank.
    T nol = tarikan(13, 13, 13, 0, 0, 97, 0);
    EXPECT_EQ(U::VonisTarikan(&nol), "");
    EXPECT_EQ(U::Mekanik("", DynoManager::Status::Disetel, false, &nol, false),
              "<color=#3EE07A>Semua kenop PAS! Tekan SIMPAN SETELAN.</color>");
    // A set message hides the advice.
    EXPECT_EQ(U::Mekanik("Sesi baru dimulai.", DynoManager::Status::Disetel, false, &belum, false), "Sesi baru dimulai.");
    // The standard engine status wins over the pull passed in: the same pull that produced a
    // verdict for a tuned engine is not talked about here.
    EXPECT_NE(U::Mekanik("", DynoManager::Status::Standar, false, &belum, false).find("Mesin masih standar"), std::string::npos);
}

TEST(DynoVonis, RunLogWords) {
    std::vector<T> runs(3);
    runs[0].dkP = 10;
    runs[1] = runs[0];
    runs[1].dkP = 10.04f;  // within half a percent
    runs[2] = runs[1];
    runs[2].main = 116;
    runs[2].pilot = 42;
    runs[2].timing = 31;
    // 9 is 10% below the first row's 10 and 10.4% below the second row's 10.04, so the text reads
    // 10% against either of them.
    runs[2].dkP = 9;
    EXPECT_EQ(U::Hasil(runs, 0), "tarikan pertama · campuran pas");
    EXPECT_EQ(U::Hasil(runs, 1), "tenaga sama · campuran pas");
    EXPECT_EQ(U::Hasil(runs, 2), "<color=#FF5555>lebih loyo 10%</color> · campuran pas");
    EXPECT_EQ(U::Perubahan(runs, 0, false), "setelan awal");
    EXPECT_EQ(U::Perubahan(runs, 1, false), "setelan sama");
    // Main, pilot and timing all differ from the earlier rows, and several changes are only
    // counted. Once pilot and timing are put back below, the one change left is spelled out with
    // its old and new value.
    EXPECT_EQ(U::Perubahan(runs, 2, false), "3 setelan diubah");
    runs[2].pilot = 40;
    runs[2].timing = 30;
    EXPECT_EQ(U::Perubahan(runs, 2, false), "Main #112 > #116");
}

TEST(DynoFormat, NumbersByLanguageAndInjectionPercentages) {
    // The language is global state that the number formats read at each call. It is put back to 0
    // after the English cases, because the tests that follow compare Indonesian texts.
    ZupBahasa::Atur(0);
    EXPECT_EQ(U::Koma(12.8, 1), "12,8");
    EXPECT_EQ(U::Ribu(7800), "7.800");
    ZupBahasa::Atur(1);
    EXPECT_EQ(U::Koma(12.8, 1), "12.8");
    EXPECT_EQ(U::Ribu(7800), "7,800");
    ZupBahasa::Atur(0);
    struct Kasus {
        int k, v;
        const char* teks;
    };
    // Each side of the centre has its own scale. Knob 0 is centred on 40, so 10 steps down to 30
    // make -20% while it takes 14 steps up to 54 to make +20%. Knob 1 runs from 1 to 5 around 3.
    for (const Kasus& c : {Kasus{0, 30, "-20%"}, {0, 54, "+20%"}, {0, 40, "0%"}, {1, 1, "-20%"}, {1, 5, "+20%"}})
        EXPECT_EQ(U::NilaiKenop(c.k, c.v, true), c.teks) << c.k << " " << c.v;
    // Without injection the same knob 1 shows its clip number and knob 2 its jet number, each in
    // its own notation, and no percentage is worked out.
    EXPECT_EQ(U::NilaiKenop(1, 3, false), "klip 3");
    EXPECT_EQ(U::NilaiKenop(2, 112, false), "#112");
    // Persen takes a ratio and prints the difference from 1: 1.12 becomes +12% and 0.92 becomes
    // -8%.
    EXPECT_EQ(U::Persen(1.12), "+12%");
    EXPECT_EQ(U::Persen(0.92), "-8%");
    // Jam takes seconds and pads them to two digits, so 7 reads 0:07 and not 0:7.
    EXPECT_EQ(U::Jam(120), "2:00");
    EXPECT_EQ(U::Jam(7), "0:07");
}

TEST(DynoGrafik, RowsClampLinesStopAndNothingOutsideIsWritten) {
    // The two ends of the mixture scale are 52 rows apart for 5 units, which is 10.4 rows for each
    // unit.
    EXPECT_EQ(U::YAfr(11.0f), 6);
    EXPECT_EQ(U::YAfr(16.0f), 58);
    EXPECT_EQ(U::YPlot(50, 10), 232);
    EXPECT_EQ(U::XIdx(0), 2);
    EXPECT_EQ(U::XIdx(1), 509);
    std::vector<uint32_t> px(static_cast<size_t>(U::TW) * U::TH, 0);
    // The return value is the number of steps taken. A line asked to run 5000 across would need
    // more than the limit, so it stops at GarisMaks; this bounds the work for wild coordinates.
    EXPECT_EQ(U::Garis(px, 0, 10, 5000, 10, 1, false), U::GarisMaks);
    // Far off the texture: steps are counted, no pixel outside is written and nothing wraps in.
    std::vector<uint32_t> kosong(px.size(), 0);
    // Each x on this line is negative while y passes through the valid rows. A plain y * TW + x
    // would put x = -10, y = 1 at index TW - 10, inside row 0, so counting colour 7 over the whole
    // buffer catches pixels that wrap into a neighbouring row.
    U::Garis(kosong, -100, -100, -10, 900, 7, true);
    EXPECT_EQ(std::count(kosong.begin(), kosong.end(), 7u), 0);
    // Column TW is one past the last. As a flat index it would be the first pixel of row 1, well
    // inside the buffer, so x and y have to be tested separately and not just the index.
    EXPECT_FALSE(U::Titik(kosong, U::TW, 0, 1));
    EXPECT_FALSE(U::Titik(kosong, 0, -1, 1));
}

TEST(DynoGrafik, FittingTheReferenceWidth) {
    // Narrower than the 1920 reference: the layout keeps its full 1920 x 1080 and is shrunk as a
    // whole by 1600 / 1920 = 0.833, which gives exactly 900 high.
    const U::Sesuai sempit = U::HitungSesuai(1600, 900);
    EXPECT_FALSE(sempit.regang);
    EXPECT_FLOAT_EQ(sempit.skala, 1600.0f / 1920);
    EXPECT_FLOAT_EQ(sempit.ukuran.x, 1920);
    EXPECT_FLOAT_EQ(sempit.ukuran.y, 1080);
    // From 1920 upwards the layout stretches at scale 1. Width 0 belongs to the same case:
    // dividing it by 1920 would give scale 0 and an invisible panel.
    for (float w : {1920.0f, 2560.0f, 0.0f}) {
        const U::Sesuai s = U::HitungSesuai(w, 1080);
        EXPECT_TRUE(s.regang) << w;
        EXPECT_FLOAT_EQ(s.skala, 1) << w;
    }
}

TEST(DynoJeda, StoredEndsReadBackSafely) {
    const int64_t kini = 638'000'000'000'000'000;
    // Times here are ticks of 100 ns, so one second is ten million of them.
    const int64_t detik = 10'000'000;
    // An end three hours ahead would be 10800 s. The result is held at 120, the full length of a
    // cooldown, so turning the clock back cannot make the wait longer than that.
    EXPECT_EQ(U::SisaDariTeks(std::to_string(kini + 3LL * 3600 * detik), kini), 120) << "a clock set back";
    // 65 seconds and a single tick count as 66, so the countdown does not reach 0 while any time
    // is left.
    EXPECT_EQ(U::SisaDariTeks(std::to_string(kini + 65 * detik + 1), kini), 66) << "rounded up";
    EXPECT_EQ(U::SisaDariTeks(std::to_string(kini - detik), kini), 0);
    // Empty, not a number, a number with a tail, too long for 64 bits, and the smallest 64-bit
    // value, from which subtracting the present time would overflow. All of them mean "no
    // cooldown".
    for (const char* rusak : {"", "abc", "12x", "99999999999999999999999", "-9223372036854775808"})
        EXPECT_EQ(U::SisaDariTeks(rusak, kini), 0) << rusak;
}

// ---- the computer in a room ---------------------------------------------------------

class KomputerDynoTest : public ::testing::Test {
protected:
    // The order matters: the content root, the static switches, the log sink and the stored coil
    // must be in place before Masuk, since the room and its computer are entered with them.
    // tuned_, tulisan_ and motor_ are read here, so derived fixtures set them in their
    // constructors, which run earlier.
    void SetUp() override {
        startGameTest("zup-dyno-setel-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installDyno();
        DynoManager::reset();
        DynoSetelanUI::BukaPanelSaatMasuk = false;
        // The computer's own entry paths; the signboards' room mode has its tests below.
        DynoTulisanRuang::FITUR_AKTIF = tulisan_;
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        PreferenceStore::shared().deleteAll();
        // One stored coil is what separates a bike with engine parts from a standard one; without
        // this key the computer reports Standar.
        if (tuned_) PreferenceStore::shared().setString("ENGINE_" + motor_ + "_Coil", "COIL_KW");
        playEmptyScene("Uji");
        auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
        g->setEnabled(false);
        auto* mm = GameObject::create("MotorLobi")->addComponent<MotorModManager>();
        mm->motorIDString = motor_;
        g->currentActiveMotor = mm;
        DynoRuang::Masuk();
        // Entering takes several frames. The loop stops as soon as the room is active and gives up
        // after 200 frames, 4 s of game time, so a room that never opens fails the assert below,
        // with the log, instead of hanging.
        for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
        frames(20);
        ASSERT_TRUE(DynoRuang::Aktif()) << log_;
        r_ = DynoRuang::Instance.get();
        s_ = r_->setelan();
        ASSERT_TRUE(s_ && s_->Aktif());
    }
    // The switches, the clock and the frame loop are global and outlive the fixture, so they are
    // put back for the next test. The sink has to go because its lambda holds this fixture's
    // address.
    void TearDown() override {
        DynoSetelanUI::JEDA_GAGAL_AKTIF = true;
        DynoTulisanRuang::FITUR_AKTIF = true;
        Log::removeSink(sink_);
        Clock::setCurrent(nullptr);
        FrameLoop::reset();
        Resources::reset();
    }
    // Each frame opens the input first and then runs the loop, with the same 0.02 s for both: 50
    // frames are one second of game time. The tween engine is not stepped here.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    }
    // One whole pull, cooled down afterwards.
    void tarikPenuh() {
        s_->Tarik();
        // Both must be over, the room's own run and the computer's recording of it. If Tarik was
        // refused, neither is running and the loop ends at once without an error, so tests that
        // depend on a pull check runs() or a counter.
        for (int i = 0; i < 400 && (r_->SedangGeber() || s_->tarikJalan()); ++i) frames(1);
        // Heat builds up from pull to pull and the room turns a pull down when it is too hot.
        // Zeroing it lets tests make pulls back to back.
        r_->aturSuhu(0);
        frames(2);
    }
    bool ada(const std::string& t) const { return log_.find(t) != std::string::npos; }
    // The recipe screen's closing tween (the tests' frames do not run the tween engine), then a frame.
    void tutupTween() {
        // Ten steps of 0.05 s give the tween half a second to finish.
        for (int i = 0; i < 10; ++i) TweenEngine::shared().update(0.05f, 0.05f);
        frames(2);
    }

    bool tuned_ = true;
    bool tulisan_ = false;
    std::string motor_ = "BEAT";
    // Gathers each log line since SetUp. A test that wants to show that something was not logged
    // clears it first.
    std::string log_;
    int sink_ = 0;
    // Both pointers are borrowed from the running room; the fixture does not own them.
    DynoRuang* r_ = nullptr;
    DynoSetelanUI* s_ = nullptr;
};

TEST_F(KomputerDynoTest, TheSeriesTheComparisonAndANewSession) {
    DynoSetelanUI::JEDA_GAGAL_AKTIF = false;  // five failed pulls would start the cooldown
    EXPECT_TRUE(s_->InfoTampil()) << "the guide opens by itself the first time";
    EXPECT_EQ(PreferenceStore::shared().getInt("DYNO_PANDUAN_DILIHAT"), 1);
    EXPECT_TRUE(s_->TanganiKembali()) << "the back key closes the card first";
    EXPECT_FALSE(s_->InfoTampil());
    tarikPenuh();
    ASSERT_EQ(s_->runs().size(), 1u);
    // -1 means there is nothing to compare with yet. From the second pull on the value is the
    // index of the comparison row, and it stays 0 while the series grows.
    EXPECT_EQ(s_->banding(), -1);
    EXPECT_TRUE(ada("[DynoSetelan] tarik #1 BEAT: P40 J3 M112 30° pabrik=False speed ")) << log_;
    tarikPenuh();
    EXPECT_EQ(s_->banding(), 0);
    tarikPenuh();
    EXPECT_EQ(s_->banding(), 0) << "later pulls leave the comparison";
    tarikPenuh();
    tarikPenuh();
    ASSERT_EQ(s_->runs().size(), 5u);
    // The series is full at five, so this call only empties it and reports the new session; no run
    // starts. It takes a second call to pull again.
    s_->Tarik();
    EXPECT_TRUE(s_->runs().empty());
    EXPECT_EQ(s_->pesan(), "Sesi baru dimulai.");
    EXPECT_FALSE(r_->SedangGeber());
    s_->Tarik();
    EXPECT_TRUE(r_->SedangGeber());
}

TEST_F(KomputerDynoTest, RowsSavingAndTheRefusedPull) {
    // Nothing has been pulled with the present knobs, so Simpan refuses and explains itself in the
    // message.
    s_->Simpan();
    EXPECT_EQ(s_->pesan(), "Tarik dulu dengan setelan ini sebelum disimpan.");
    tarikPenuh();
    // Knob 2 is the main jet and moves two sizes a click: 112, 114, 116.
    s_->Putar(2, 1);
    s_->Putar(2, 1);
    EXPECT_EQ(s_->nilai()[2], 116);
    tarikPenuh();
    s_->PilihBaris(1);
    EXPECT_EQ(s_->pesan().rfind("Tarikan #2 (yang terakhir): Pilot #40, Jarum klip 3, Main #116, Timing 30°.", 0), 0u);
    EXPECT_EQ(s_->nilai()[2], 116) << "the last row only describes";
    s_->PilihBaris(0);
    EXPECT_EQ(s_->nilai()[2], 112) << "the comparison row tapped again copies its knobs";
    // Two clicks bring the main jet back to #116, the setting of the second pull, so Simpan
    // accepts it without a further pull.
    s_->Putar(2, 1);
    s_->Putar(2, 1);
    s_->Simpan();
    EXPECT_TRUE(ada("[DynoSetelan] simpan BEAT: P40 J3 M116 30° → nilai ")) << log_;
    EXPECT_EQ(DynoManager::StatusMotor("BEAT"), DynoManager::Status::Disetel);
    EXPECT_TRUE(s_->SamaDenganTersimpan());
    // The room refusing a pull records nothing.
    r_->aturSuhu(0.9f);
    frames(2);
    const size_t n = s_->runs().size();
    // Asked directly, the room says no at heat 0.9, which proves the refusal before the computer
    // is tried. The room takes the knobs as main, pilot, timing and clip, not in the computer's
    // pilot, clip, main, timing order.
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 3, false, 9));
    s_->Tarik();
    EXPECT_EQ(s_->runs().size(), n);
}

TEST_F(KomputerDynoTest, FiveFailuresStartTheCooldownAndAWatchedAdvertEndsIt) {
    auto jam = std::make_shared<TestClock>();
    // A set clock takes the real time out of the test, so the remainder can be compared with
    // exactly 120.
    jam->setUtcNow(*DateTime::fromParts(2026, 12, 31, 12, 0, 0));
    Clock::setCurrent(jam);
    PreferenceStore& p = PreferenceStore::shared();
    // The bike has a coil but its knobs are still at the factory values, so each of these pulls
    // counts as a failure. The counter is kept per bike, and four are not enough to start a
    // cooldown.
    for (int i = 0; i < 4; ++i) tarikPenuh();
    EXPECT_EQ(p.getInt("ZUP_DYNOGAGAL_BEAT"), 4);
    EXPECT_EQ(s_->JedaSisa(), 0);
    tarikPenuh();
    EXPECT_TRUE(ada("[DynoSetelan] ⏳ BEAT 5x gagal → jeda 120 dtk")) << log_;
    EXPECT_EQ(p.getInt("ZUP_DYNOGAGAL_BEAT"), 0) << "the counter starts again";
    EXPECT_EQ(s_->JedaSisa(), 120);
    // During the cooldown TARIK offers the advert and pulls nothing.
    const size_t n = s_->runs().size();
    s_->Tarik();
    EXPECT_EQ(s_->runs().size(), n);
    EXPECT_FALSE(r_->SedangGeber());
    // Ending it clears both keys.
    s_->HapusJeda();
    EXPECT_FALSE(p.hasKey("ZUP_DYNOJEDA_BEAT"));
    EXPECT_EQ(s_->JedaSisa(), 0);
    // A stored value that is not a number reads as no cooldown, so a damaged preference cannot
    // lock the bike out.
    p.setString("ZUP_DYNOJEDA_BEAT", "bukan angka");
    EXPECT_EQ(s_->JedaSisa(), 0);
}

TEST_F(KomputerDynoTest, TheRecipeButtonsEntryBorrowsTheRecipeScreenAndTheOneShotPanelRequestIsCleared) {
    EXPECT_TRUE(s_->PanelTampil());
    EXPECT_TRUE(s_->TanganiKembali()) << "closes the guide";
    // The return value tells the room whether the key was used up: true for closing the guide,
    // false when the computer has nothing left to close.
    EXPECT_FALSE(s_->TanganiKembali()) << "a full panel without the signboards lets the room leave";
    DynoRuang::Keluar();
    for (int i = 0; i < 100 && DynoRuang::Aktif(); ++i) frames(1);
    ASSERT_FALSE(DynoRuang::Aktif());
    EXPECT_FALSE(s_->Aktif());
    frames(30);  // the curtain's fade back
    // A static request that has to be set before entering. The entry uses it up, which is checked
    // below, so it does not carry over to a later visit.
    DynoSetelanUI::BukaPanelSaatMasuk = true;
    DynoRuang::Masuk(true);
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
    frames(20);
    ASSERT_TRUE(s_->Aktif());
    EXPECT_FALSE(DynoSetelanUI::BukaPanelSaatMasuk);
    EXPECT_FALSE(DynoRuang::_bukaRacikNanti);
    EXPECT_TRUE(ada("[Dyno] masuk dari tombol RACIKAN → menu Racik dibuka")) << log_;
    // No recipe screen in this lobby: only the warning, the computer stays as it was.
    EXPECT_TRUE(ada("[DynoSetelan] EngineTuningUI tidak ada di scene")) << log_;
    EXPECT_FALSE(s_->RacikDipinjam());
    EXPECT_TRUE(s_->PanelTampil());
    EXPECT_TRUE(s_->runs().empty()) << "a new entry starts a clean series";
    EXPECT_FALSE(s_->InfoTampil()) << "the guide opens by itself only once";
}

TEST_F(KomputerDynoTest, TheSavedTuneChangesTheRaceTopSpeed) {
    // With the engine model's recipes the computer's pulls and the race's top speed come from them.
    DynoRuang::Keluar();
    frames(60);
    GameObject* go = GameObject::create("Mesin");
    // Inactive before the component is added; the test then fills the recipes and sets Instance by
    // hand, in that order, so the model is complete by the time others can reach it.
    go->setActive(false);
    auto* m = go->addComponent<EngineTuningManager>();
    EngineContent::reset();
    ASSERT_TRUE(EngineContent::Isi(*m));
    EngineTuningManager::Instance = m;
    // The recipe's best coil: a part that lifts the bike above standard, so the tune's share counts.
    for (const auto& r : m->GetRecipeForMotor("BEAT")->recipe)
        if (r.slot == EngineSlotType::Coil) PreferenceStore::shared().setString("ENGINE_BEAT_Coil", r.bestPartID);
    // The coil was written straight to the preferences, past the recipe screen, so the change has
    // to be announced by hand.
    EngineTuningManager::TandaiRacikanBerubah();
    DynoRuang::Masuk();
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
    frames(20);
    ASSERT_TRUE(s_->Aktif());
    EXPECT_GT(s_->base(), 0);
    const float sebelum = m->CalculateMaxSpeed("BEAT");
    tarikPenuh();
    s_->Simpan();
    EXPECT_EQ(DynoManager::StatusMotor("BEAT"), DynoManager::Status::Disetel);
    // Only a difference is asked for, not a gain: the tune saved here was pulled with untouched
    // knobs and may take speed away.
    EXPECT_NE(m->CalculateMaxSpeed("BEAT"), sebelum) << "the tune reaches races through the engine model";
    // Clears the global pointer, so the next test starts without an engine model.
    EngineTuningManager::Instance.reset();
}

TEST_F(KomputerDynoTest, TheBorrowedRecipeScreenComesBackAndARecipeChangeEmptiesTheSeries) {
    EngineTuningUI* ui = GameObject::create("EngineTuningUI")->addComponent<EngineTuningUI>();
    frames(2);
    ASSERT_TRUE(ui->mesinPanel);
    // Borrowing moves the panel to another parent, so its home is noted beforehand to check the
    // return.
    Transform* rumah = ui->mesinPanel->transform().parent();
    s_->TanganiKembali();  // the guide
    tarikPenuh();
    // Turned after the pull and not saved, so 31 exists nowhere but in the knobs. Finding it again
    // later shows that an unchanged loan does not reload them.
    s_->Putar(3, 1);
    // Borrowed and given back unchanged: no saved tune, the series holds a pull, the knobs stay.
    s_->BukaRacik();
    EXPECT_TRUE(s_->RacikDipinjam());
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_FALSE(s_->PanelTampil());
    EXPECT_TRUE(s_->TanganiKembali()) << "the back key closes the recipe screen";
    tutupTween();
    EXPECT_FALSE(s_->RacikDipinjam());
    EXPECT_EQ(ui->mesinPanel->transform().parent(), rumah) << "the panel went home";
    EXPECT_TRUE(s_->PanelTampil());
    EXPECT_EQ(s_->nilai()[3], 31);
    EXPECT_EQ(s_->runs().size(), 1u);
    // A recipe change while borrowed empties the series and says so.
    s_->BukaRacik();
    EngineTuningManager::TandaiRacikanBerubah();
    ui->Close();
    tutupTween();
    EXPECT_TRUE(s_->runs().empty());
    EXPECT_EQ(s_->pesan(), "Racikan berubah, tarikan lama dihapus. Tarik lagi.");
    // Again with an empty series: no message.
    s_->Pesan("");
    s_->BukaRacik();
    EngineTuningManager::TandaiRacikanBerubah();
    ui->Close();
    tutupTween();
    EXPECT_EQ(s_->pesan(), "");
    EXPECT_EQ(s_->nilai(), DynoSetelanUI::Pabrik) << "no pulls and no saved tune: the factory knobs";
}

class KomputerStandarTest : public KomputerDynoTest {
protected:
    KomputerStandarTest() { tuned_ = false; }
};

TEST_F(KomputerStandarTest, AStandardEngineHasLockedKnobsAndFactoryPulls) {
    EXPECT_EQ(s_->status(), DynoManager::Status::Standar);
    // The turn is ignored without an error and the value stays at 112.
    s_->Putar(2, 1);
    EXPECT_EQ(s_->nilai()[2], 112);
    for (int i = 0; i < 5; ++i) tarikPenuh();
    ASSERT_EQ(s_->runs().size(), 5u);
    for (const auto& t : s_->runs()) {
        EXPECT_TRUE(t.pabrik);
        EXPECT_EQ(t.skor, 100);
        EXPECT_FLOAT_EQ(t.afrA, 13);
    }
    // The default of -1 tells "never written" from a counter that was written and stands at 0.
    EXPECT_EQ(PreferenceStore::shared().getInt("ZUP_DYNOGAGAL_BEAT", -1), -1) << "factory pulls never count";
    EXPECT_EQ(s_->JedaSisa(), 0);
    s_->Simpan();
    EXPECT_FALSE(ada("[DynoSetelan] simpan"));
}

// The upright box around the four world corners. World space makes rectangles with different
// parents and scales comparable. The object must have a RectTransform, since the result of find is
// used unchecked.
Rect kotakDunia(GameObject& g) {
    const auto c = RectTransform::find(g)->worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

class KomputerInjeksiTest : public KomputerDynoTest {
protected:
    KomputerInjeksiTest() { motor_ = "CBR250RR"; }
};

// An injection bike's knob titles are the longest: at their smallest size each fits its band,
// and the card's help badge stays off the band.
TEST_F(KomputerInjeksiTest, EveryKnobTitleFitsItsBandClearOfTheHelpBadge) {
    Transform* akar = &r_->kanvasObjek()->transform();
    for (int k = 0; k < 4; ++k) {
        Transform* kartu = akar->findDeep("Kenop" + std::to_string(k));
        ASSERT_NE(kartu, nullptr);
        Transform* judul = kartu->find("Judul");
        Transform* tanya = kartu->findDeep("Tanya");
        ASSERT_TRUE(judul && tanya);
        Text* t = judul->gameObject().getComponentInChildren<Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), DynoSetelanUI::JudulInjeksi[k]);
        // Automatic sizing goes off first, or it would choose its own size again over the one set
        // next.
        t->setAutoSize(false);
        t->setFontSize(t->fontSizeMin());
        const float lebar = RectTransform::find(t->gameObject())->rect().width;
        EXPECT_LE(t->renderedWidth(), lebar) << t->text() << " at its smallest size";
        const Rect a = kotakDunia(judul->gameObject()), b = kotakDunia(tanya->gameObject());
        // Two boxes are apart if one lies wholly to the left, right, below or above the other;
        // edges that just touch count as apart.
        const bool lepas = b.xMax() <= a.x || b.x >= a.xMax() || b.yMax() <= a.y || b.y >= a.yMax();
        EXPECT_TRUE(lepas) << t->text() << ": the badge is on the title's band";
    }
}

// ---- the signboards ------------------------------------------------------------------

using Tulisan = DynoTulisanRuang;

TEST(DynoTulisan, BoxesStayInsideTheCanvasAndMoveToTheNearestFreeSide) {
    const Rect K = Rect::minMaxRect(-960, -540, 960, 540);
    // Past the right edge: 24 inside it.
    EXPECT_FLOAT_EQ(Tulisan::Jepit({950, 0, 220, 104}, K).xMax(), 936);
    EXPECT_FLOAT_EQ(Tulisan::Jepit({-2000, 600, 220, 104}, K).x, -936);
    EXPECT_FLOAT_EQ(Tulisan::Jepit({-2000, 600, 220, 104}, K).yMax(), 516);
    // Over GEBER in the bottom right corner: right and down leave the canvas, up is nearer than left.
    const Rect geber = Rect::minMaxRect(480, -500, 920, -300);
    // The box spans 600 to 820 across and -400 to -296 in height. Going up to -284 costs 116,
    // going left until its right edge is at 464 costs 356, so up wins.
    const Rect b = Tulisan::Dorong({600, -400, 220, 104}, geber, K);
    EXPECT_FLOAT_EQ(b.x, 600);
    EXPECT_FLOAT_EQ(b.yMin(), -284);  // 16 clear of GEBER's top
    // Left wins when it is the nearer of the two.
    const Rect kiri = Tulisan::Dorong({470, -480, 30, 104}, geber, K);
    EXPECT_FLOAT_EQ(kiri.xMax(), 464);
    EXPECT_FLOAT_EQ(kiri.y, -480);
    // No side fits: it stays where it is.
    const Rect kecil = Rect::minMaxRect(0, 0, 300, 200);
    const Rect tetap{40, 40, 100, 50};
    EXPECT_EQ(Tulisan::Dorong(tetap, kecil, kecil), tetap);
}

class KomputerRuangTest : public KomputerDynoTest {
protected:
    KomputerRuangTest() { tulisan_ = true; }
    Tulisan* t() { return r_->tulisan(); }
};

class KomputerRuangStandarTest : public KomputerRuangTest {
protected:
    KomputerRuangStandarTest() { tuned_ = false; }
};

TEST_F(KomputerRuangTest, TheBoardsShowOnlyWhileTheRoomIsIdleAndOpenTheComputer) {
    ASSERT_NE(t(), nullptr);
    EXPECT_FALSE(s_->PanelTampil()) << "the panel waits behind its board";
    GameObject* w = t()->wadah();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->transform().getSiblingIndex(), 0) << "the room's own UI draws over the boards";
    EXPECT_TRUE(t()->tampil());
    EXPECT_TRUE(w->activeSelf());
    // "SETEL DYNO" on a bike with engine parts: code 2, the panel opens, the boards hide.
    ASSERT_TRUE(t()->laptop().akar);
    t()->Ketuk(t()->laptop());
    EXPECT_TRUE(ada("[Dyno] tulisan ruangan diketuk: SETEL DYNO")) << log_;
    EXPECT_TRUE(s_->PanelTampil());
    // The boards follow the panel in their update, so one frame has to pass before they are
    // hidden.
    frames(1);
    EXPECT_FALSE(t()->tampil());
    // A hidden board takes no tap.
    log_.clear();
    t()->Ketuk(t()->racik());
    EXPECT_FALSE(ada("[Dyno] tulisan ruangan diketuk"));
}

TEST_F(KomputerRuangStandarTest, SetelDynoOnAStandardBikeReportsThreeAndOpensTheRecipeMenu) {
    ASSERT_NE(t(), nullptr);
    std::vector<int> kode;
    ASSERT_NE(r_->kanvasObjek(), nullptr);
    // A second set of boards with its own callback, so the codes can be read without the room
    // acting on them. Tampil must come before the taps, as hidden boards ignore them.
    Tulisan papan(RectTransform::find(*r_->kanvasObjek()), nullptr, {}, [&](int k) { kode.push_back(k); });
    papan.Bangun("BEAT", r_->ruang(), r_->ruang()->position());
    papan.Tampil(true);
    papan.Ketuk(papan.laptop());
    papan.Ketuk(papan.racik());
    EXPECT_EQ(kode, (std::vector<int>{Tulisan::KENA_BELUM, Tulisan::KENA_RACIK}));
    EXPECT_EQ(t()->laptop().judul->text(), "KAMU BELUM RACIK");
    t()->Ketuk(t()->laptop());
    EXPECT_TRUE(ada("[Dyno] tulisan ruangan diketuk: KAMU BELUM RACIK")) << log_;
    // These boards were built on the room's canvas, so they are removed while the callback's kode
    // is still alive.
    papan.Buang();
}

TEST_F(KomputerRuangTest, BoxSizesFollowTheirTextsAndTheBadge) {
    // 64 x 1.15 = 73.6 and 30 x 1.3 = 39, which with the 24 make 136.6.
    Tulisan::Papan& racik = t()->racik();
    // The title row 64 x 1.15, the description row 30 x 1.3, 24 of padding.
    EXPECT_NEAR(racik.ukuran.y, 136.6f, 0.01f);
    EXPECT_GE(racik.ukuran.x, 220);
    // "SETEL DYNO" has no description (104 high) and a badge under it (60 more).
    Tulisan::Papan& laptop = t()->laptop();
    // The title row and padding alone come to 97.6, below the 104 a box has at least; the badge's
    // 60 goes on top of that, giving 164.
    EXPECT_NEAR(laptop.ukuran.y, 164, 0.01f);
    EXPECT_FALSE(laptop.ket->gameObject().activeSelf());
    EXPECT_TRUE(laptop.badge->gameObject().activeSelf());
    // A short title keeps 220; a long one widens the box to its width + 56.
    t()->SetKotak(racik, Tulisan::CKuning, "A", 64, Tulisan::CTeksGelap, "", 30, Tulisan::CTeksGelap);
    EXPECT_FLOAT_EQ(racik.kotak->rect().width, 220);
    EXPECT_FLOAT_EQ(racik.ukuran.y, 104);
    t()->SetKotak(racik, Tulisan::CKuning, "GANTI PART MESIN SEKARANG JUGA", 64, Tulisan::CTeksGelap, "", 30,
                  Tulisan::CTeksGelap);
    const float lebar = racik.judul->preferredWidth();
    // 220 less the 56 of margin is 164. A title narrower than that would leave the box at its
    // smallest width, and the next check would not be testing the widening.
    ASSERT_GT(lebar, 164);
    EXPECT_NEAR(racik.kotak->rect().width, lebar + 56, 0.01f);
}

TEST_F(KomputerRuangTest, ASavedTuneShowsOnTheBoardWithinAQuarterSecond) {
    const std::string awal = t()->laptop().teksBadge->text();
    EXPECT_NE(awal.rfind("SETELAN ", 0), 0u) << awal;
    // A pull and a save from the panel, then the panel closed again.
    s_->BukaDariRuang();
    frames(1);
    tarikPenuh();
    s_->Simpan();
    ASSERT_EQ(DynoManager::StatusMotor("BEAT"), DynoManager::Status::Disetel);
    if (s_->InfoTampil()) s_->TanganiKembali();
    s_->TampilPanel(false);
    // The board refreshes its badge at intervals, not in each frame, so the wait must be longer
    // than a quarter second.
    frames(14);  // 0.28 s
    ASSERT_TRUE(t()->tampil());
    const std::string teks = t()->laptop().teksBadge->text();
    // The expected score is taken from the manager, so the test holds whatever the pull happened
    // to score.
    EXPECT_EQ(teks, "SETELAN " + std::to_string(DynoManager::Skor("BEAT")) + "%");
    EXPECT_EQ(t()->laptop().teksBadge->color(), Tulisan::CHijau);
}

TEST_F(KomputerRuangTest, AnAnchorBehindTheCameraHidesBoardPoleAndDot) {
    Camera* kam = DynoRuang::KameraAktif();
    ASSERT_NE(kam, nullptr);
    Tulisan::Papan& p = t()->racik();
    // Two metres behind the camera. Letakkan is then called directly with no frame in between, so
    // nothing but this anchor decides the result.
    p.titik = kam->transform().position() - kam->transform().forward() * 2;
    t()->Letakkan(p, *kam);
    EXPECT_FALSE(p.akar->gameObject().activeSelf());
    EXPECT_FALSE(p.tiang->gameObject().activeSelf());
    EXPECT_FALSE(p.titikBulat->gameObject().activeSelf());
    // In front again: shown.
    p.titik = kam->transform().position() + kam->transform().forward() * 3;
    t()->Letakkan(p, *kam);
    EXPECT_TRUE(p.akar->gameObject().activeSelf());
    EXPECT_TRUE(p.tiang->gameObject().activeSelf());
}

// Boards placed from anchors chosen by where they land on a 1280 x 720 screen (a 1920 x 1080 canvas).
class PapanDiLayarTest : public KomputerRuangTest {
protected:
    void SetUp() override {
        KomputerRuangTest::SetUp();
        // The screen size is global. It is noted before the change so TearDown can restore it.
        lebar_ = UiScreen::width();
        tinggi_ = UiScreen::height();
        dpi_ = UiScreen::dpi();
        UiScreen::setSize(1280, 720);
        // The canvas needs frames to take on the new screen size; its rectangle is read by the
        // tests after this.
        frames(2);
        kam_ = DynoRuang::KameraAktif();
        kanvas_ = RectTransform::find(*r_->kanvasObjek());
    }
    void TearDown() override {
        UiScreen::setSize(lebar_, tinggi_, dpi_);
        KomputerRuangTest::TearDown();
    }
    // The world point 3 m in front of the camera under a point of the canvas.
    Vector3 di(Vector2 lokal) const {
        const float skala = kam_->pixelRect().height / kanvas_->rect().height;
        // Canvas points count from the centre and screen points from the lower left corner, hence
        // the half sizes. At 720 / 1080 = 0.667 the canvas point (700, -420) becomes pixel
        // (1106.7, 80).
        const Vector2 layar{(lokal.x + kanvas_->rect().width / 2) * skala, (lokal.y + kanvas_->rect().height / 2) * skala};
        const Ray r = kam_->screenPointToRay({layar.x, layar.y, 0});
        return r.origin + r.direction * 3;
    }
    Camera* kam_ = nullptr;
    RectTransform* kanvas_ = nullptr;
    int lebar_ = 0, tinggi_ = 0;
    float dpi_ = 160;
};

TEST_F(PapanDiLayarTest, AnAnchorJustOffTheRightEdgeKeepsTheBoxInsideWithoutADot) {
    Tulisan::Papan& p = t()->racik();
    const Rect K = kanvas_->rect();
    ASSERT_NEAR(K.width, 1920, 1);
    p.titik = di({K.xMax() + 30, 0});
    t()->Letakkan(p, *kam_);
    EXPECT_TRUE(p.akar->gameObject().activeSelf());
    EXPECT_FALSE(p.titikBulat->gameObject().activeSelf());
    // The board's position is the middle of its box across, so half the width is added to get the
    // right edge, expected at 960 - 24 = 936.
    EXPECT_NEAR(p.akar->anchoredPosition().x + p.ukuran.x / 2, K.xMax() - 24, 0.5f);
    EXPECT_NEAR(p.tiang->anchoredPosition().x, K.xMax(), 0.5f) << "the pole starts from the edge";
    // Inside again: the dot shows on the anchor.
    p.titik = di({0, 0});
    t()->Letakkan(p, *kam_);
    EXPECT_TRUE(p.titikBulat->gameObject().activeSelf());
    EXPECT_NEAR(p.titikBulat->anchoredPosition().x, 0, 0.5f);
}

TEST_F(PapanDiLayarTest, ABoxOverGeberMovesClearAndAFadedHintPushesNothing) {
    Tulisan::Papan& p = t()->laptop();
    // Over GEBER (bottom right, 440 x 200 at 40 from the corner): up is the nearest free side.
    p.titik = di({700, -420});
    t()->Letakkan(p, *kam_);
    // The position's height is the lower edge of the box. The anchor alone would put it at -420 +
    // 80 = -340, below GEBER's top at -300, so it is lifted to 16 above that.
    EXPECT_NEAR(p.akar->anchoredPosition().y, -300 + 16, 0.5f);
    EXPECT_NEAR(p.akar->anchoredPosition().x + p.ukuran.x / 2, 960 - 24, 0.5f) << "a wide box is held 24 inside";
    // Over the hint strip (bottom left): pushed while shown, left alone once faded to 0.04.
    Transform* petunjuk = DynoRuang::Cari(&r_->kanvasObjek()->transform(), "Petunjuk");
    ASSERT_NE(petunjuk, nullptr);
    CanvasGroup* g = petunjuk->gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    // Alpha is set by hand and no frame runs before Letakkan, so the hint cannot fade on its own
    // in between.
    g->setAlpha(1);
    p.titik = di({-500, -530});
    t()->Letakkan(p, *kam_);
    const float didorong = p.akar->anchoredPosition().y;
    // The strip reaches from -500 to -390, and the anchor would put the box at -450, right across
    // it; clear of it by 16 is -374.
    EXPECT_GE(didorong, -540 + 40 + 110 + 16 - 0.5f) << "above the strip";
    g->setAlpha(0.04f);
    // Same anchor, same strip, only the alpha is lower, so the return to -450 comes from the
    // fading alone.
    t()->Letakkan(p, *kam_);
    EXPECT_NEAR(p.akar->anchoredPosition().y, -530 + 80, 0.5f) << "where the anchor puts it";
}

}  // namespace
}  // namespace zup::game::test
