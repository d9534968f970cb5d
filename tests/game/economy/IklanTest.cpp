/*
 * Checks the advert engine from its configuration through click counting, the gate for forced
 * adverts, showing and closing, to the stored statistics and the impression trace. Most tests call
 * tahan() for a player whose callbacks they fire themselves, then compare the recorded shows and
 * refusals, the preferences and the day's record. Others run on the simulated mediation, where the
 * queue has to be pumped. Time moves only through the fixture, so the gaps and windows are exact
 * to the second. The configuration and statistics suites are aliases of the same fixture.
 */
#include <cmath>
#include <limits>

#include "IklanFixture.h"
#include "platform/json/JsonValue.h"

namespace zup::game::test {
namespace {

using IklanConfigTest = IklanTest;
using IklanStatistikTest = IklanTest;

// ---------------------------------------------------------------- configuration

TEST_F(IklanConfigTest, AConfigurationWithoutSlotsGetsTheSixBuiltInSlotsInOrder) {
    // The return value tells whether anything was added: true for the empty list, false on the
    // second call, which leaves the six as they are. The two oldest slots keep click keys of their
    // own, while pindah_scene gets its key from the AI_KLIK_ prefix and its id.
    IklanConfig c;
    ASSERT_TRUE(c.TimpaDariJson(R"({"slots": []})"));
    EXPECT_TRUE(c.PastikanSlotBawaan());
    std::vector<std::string> ids;
    for (const auto& s : c.slots) ids.push_back(s.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"lama_interval", "lama_instant", "app_open", "pindah_scene", "rw_umum", "banner"}));
    EXPECT_EQ(c.CariSlot("lama_interval")->klikPerIklan, 50);
    EXPECT_EQ(c.CariSlot("lama_interval")->KunciKlik(), "SavedIntervalClick");
    EXPECT_EQ(c.CariSlot("lama_instant")->KunciKlik(), "SavedInstantClick");
    EXPECT_EQ(c.CariSlot("pindah_scene")->KunciKlik(), "AI_KLIK_pindah_scene");
    EXPECT_EQ(c.CariSlot("app_open")->jenis, JenisIklan::AppOpen);
    EXPECT_FLOAT_EQ(c.CariSlot("pindah_scene")->perkiraanPerSesi, 20.0f);
    EXPECT_FLOAT_EQ(c.CariSlot("rw_umum")->perkiraanPerSesi, 1.0f);
    for (const auto& s : c.slots) EXPECT_TRUE(s.bawaan && s.sumber == SumberSlot::Kode) << s.id;
    EXPECT_FALSE(c.PastikanSlotBawaan());
    EXPECT_EQ(c.slots.size(), 6u);
}

// Filling in the built-in slots goes by id and never overwrites: lama_interval keeps its 7 clicks
// and stays switched off. Two entries with one id both stay in the list, but a lookup stops at the
// first, so dobel answers 4 and the 9 is never found. An empty id finds nothing.
TEST_F(IklanConfigTest, TheAssetsOwnSlotWinsAndTheFirstOfAnIdIsFound) {
    IklanConfig c;
    ASSERT_TRUE(c.TimpaDariJson(R"({"slots": [
        {"id": "lama_interval", "klikPerIklan": 7, "aktif": false},
        {"id": "dobel", "klikPerIklan": 4}, {"id": "dobel", "klikPerIklan": 9}]})"));
    c.PastikanSlotBawaan();
    EXPECT_EQ(c.CariSlot("lama_interval")->klikPerIklan, 7);
    EXPECT_FALSE(c.CariSlot("lama_interval")->aktif);
    EXPECT_EQ(c.CariSlot("dobel")->klikPerIklan, 4);
    EXPECT_EQ(c.CariSlot(""), nullptr);
    EXPECT_EQ(c.slots.size(), 8u);  // five built-in slots added, none twice
}

// A slot may count its clicks on another slot. Slot a names a rewarded slot, c a missing one and d
// itself, so each of them counts on its own. Slot b is the one that follows, and it does so
// although mati is switched off.
TEST_F(IklanConfigTest, ReferenceSlotsFollowOneStepToAnInterstitialOnly) {
    IklanConfig c;
    ASSERT_TRUE(c.TimpaDariJson(R"({"slots": [
        {"id": "a", "ikutSlot": "rw_umum"}, {"id": "b", "ikutSlot": "mati"}, {"id": "mati", "aktif": false},
        {"id": "c", "ikutSlot": "hilang"}, {"id": "d", "ikutSlot": "d"}]})"));
    // Needed before the lookups: rw_umum, which slot a refers to, is a built-in slot and not in
    // the JSON above.
    c.PastikanSlotBawaan();
    struct Case {
        const char* slot;
        const char* acuan;
    };
    for (const Case& k : {Case{"a", "a"}, Case{"b", "mati"}, Case{"c", "c"}, Case{"d", "d"}})
        EXPECT_EQ(c.AcuanHitung(*c.CariSlot(k.slot)).id, k.acuan) << k.slot;
}

// Asking for an unknown id creates an active code slot with one click per advert; asking again
// finds that slot. The size is compared with the one at the start, so the test does not depend on
// how many slots the loaded configuration has.
TEST_F(IklanConfigTest, RewardedSlotsOnDemandAreAddedOnce) {
    IklanConfig& c = Iklan::Config();
    const size_t awal = c.slots.size();
    AturanSlot& s = c.PastikanSlotKode("rw_baru", JenisIklan::Rewarded);
    EXPECT_EQ(s.sumber, SumberSlot::Kode);
    EXPECT_EQ(s.klikPerIklan, 1);
    EXPECT_TRUE(s.aktif);
    c.PastikanSlotKode("rw_baru", JenisIklan::Rewarded);
    EXPECT_EQ(c.slots.size(), awal + 1);
}

// The key joins position, custom offset and the adaptive flag, so a change in any one of them
// gives another key. The flag is written True or False with a capital.
TEST_F(IklanConfigTest, BannerLayoutKeys) {
    struct Case {
        BannerPosisi posisi;
        int x, y;
        bool adaptif;
        const char* kunci;
    };
    for (const Case& k : {Case{BannerPosisi::Bawah, 0, 0, false, "Bawah|0,0|False"},
                          Case{BannerPosisi::Bawah, 0, 0, true, "Bawah|0,0|True"},
                          Case{BannerPosisi::Custom, 10, -20, false, "Custom|10,-20|False"},
                          Case{BannerPosisi::TengahKanan, 0, 0, false, "TengahKanan|0,0|False"}}) {
        AturanBannerScene b;
        b.posisi = k.posisi;
        b.posisiCustomDp = {k.x, k.y};
        b.adaptif = k.adaptif;
        EXPECT_EQ(b.Kunci(), k.kunci);
    }
}

// A bad value costs only its own field. 1e300 is a valid double but too large for a float, so the
// gap stays 90; 2.5 is no whole number, so the cap stays 5; text where a number belongs leaves the
// window at 30 minutes.
TEST_F(IklanConfigTest, JsonOverlayKeepsFieldsWhoseValuesAreWrongOrNotFinite) {
    IklanConfig c;
    ASSERT_TRUE(c.TimpaDariJson(R"({
        "iklanAktif": 1, "jendelaMenit": "lama", "jedaMinimalDetik": 1e300, "maxIklanPaksaPerJendela": 2.5,
        "appOpenJedaDetik": 12.5, "sceneIklanSaatMasuk": ["A", 3], "sceneTanpaIklanPaksa": ["X"],
        "bannerPerScene": [{"scene": "SCENEBARU", "posisi": 9, "posisiCustomDp": {"x": 5, "y": 6}}],
        "slots": [{"id": "s", "jenis": 7, "klikPerIklan": "tiga"}]})"));
    EXPECT_TRUE(c.iklanAktif);
    EXPECT_FLOAT_EQ(c.jendelaMenit, 30.0f);
    EXPECT_FLOAT_EQ(c.jedaMinimalDetik, 90.0f);
    EXPECT_EQ(c.maxIklanPaksaPerJendela, 5);
    EXPECT_FLOAT_EQ(c.appOpenJedaDetik, 12.5f);
    // One wrong element spoils the whole list: ["A", 3] does not become ["A"], the default stays.
    // The next list holds only text and replaces its default.
    EXPECT_EQ(c.sceneIklanSaatMasuk, std::vector<std::string>{"SCENEBARU"});
    EXPECT_EQ(c.sceneTanpaIklanPaksa, std::vector<std::string>{"X"});
    ASSERT_EQ(c.bannerPerScene.size(), 1u);
    // Position 9 is Custom, the last part of the key shows that adaptif stayed off.
    EXPECT_EQ(c.bannerPerScene[0].Kunci(), "Custom|5,6|False");
    ASSERT_EQ(c.slots.size(), 1u);
    // Kind 7 is outside the known kinds and falls back to an interstitial; the slot itself is
    // kept, with the default of 3 clicks.
    EXPECT_EQ(c.slots[0].jenis, JenisIklan::Interstitial);
    EXPECT_EQ(c.slots[0].klikPerIklan, 3);
    // The root has to be an object. An array is valid JSON but is refused like broken text.
    EXPECT_FALSE(c.TimpaDariJson("[1, 2]"));
    EXPECT_FALSE(c.TimpaDariJson("{bukan json"));

    // The remote overlay on the loaded configuration keeps the built-in slots.
    IklanConfig::TerapkanJsonRemote(R"({"slots": [{"id": "remote"}], "maxIklanPaksaPerHari": 4})");
    // The overlay's slot list names only "remote", yet rw_umum must still be there: a rewarded
    // request without a slot id falls back to it.
    EXPECT_EQ(Iklan::Config().maxIklanPaksaPerHari, 4);
    EXPECT_NE(Iklan::Config().CariSlot("remote"), nullptr);
    EXPECT_NE(Iklan::Config().CariSlot("rw_umum"), nullptr);
}

// Reads the configuration that ships with the game, so a change to these slots there has to be
// matched here, the total of eight included.
TEST_F(IklanConfigTest, TheShippedConfigurationCountsTheShopsGachaTabWithAnIcon) {
    IklanConfig& c = Iklan::Config();
    AturanSlot* s = c.CariSlot("toko_gacha");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sumber, SumberSlot::TombolBaru);
    EXPECT_EQ(s->scene, "SCENEBARU");
    EXPECT_EQ(s->pathObjek, "ZupTokoUI/Layar/Btn_GACHA");
    EXPECT_EQ(s->klikPerIklan, 3);
    EXPECT_TRUE(s->tampilIkon);
    ASSERT_TRUE(c.ikonIklan);
    EXPECT_GT(c.ikonIklan->texture()->width(), 8);
    // The race's doubled prize is a code slot for a rewarded advert.
    AturanSlot* ganda = c.CariSlot("rw_double_reward");
    ASSERT_NE(ganda, nullptr);
    EXPECT_EQ(ganda->sumber, SumberSlot::Kode);
    EXPECT_EQ(ganda->jenis, JenisIklan::Rewarded);
    EXPECT_EQ(c.slots.size(), 8u);
}

// ---------------------------------------------------------------- clicks and the gate

TEST_F(IklanTest, AClickSlotAsksForAnInterstitialEveryNthClick) {
    // The threshold is never below two: settings of 0 and 1 both give an advert on every second
    // click. Larger settings are used as they stand.
    struct Case {
        int klik;
        int setiap;
    };
    for (const Case& k : {Case{0, 2}, Case{1, 2}, Case{3, 3}, Case{50, 50}}) {
        resetIklan();
        Iklan::ModeTesAktif = true;
        Iklan::BuatPemutar = [] { return std::make_unique<PemutarSimulasi>(); };
        Iklan::PastikanBoot();
        Iklan::Config().PastikanSlotKode("uji", JenisIklan::Interstitial).klikPerIklan = k.klik;
        int muncul = 0;
        Iklan::OnIklanTampil.add([&](JenisIklan, std::string) { ++muncul; });
        std::vector<int> pada;
        // Two full rounds, so the count must also start again from zero after the first advert.
        // With a setting of 3 the clicks run to 6 and the adverts come at 3 and 6.
        for (int i = 1; i <= 2 * k.setiap; ++i) {
            const int sebelum = muncul;
            Iklan::KlikSlot("uji");
            if (muncul > sebelum) pada.push_back(i);
        }
        EXPECT_EQ(pada, (std::vector<int>{k.setiap, 2 * k.setiap})) << "klikPerIklan " << k.klik;
    }
    // The old interval entry point uses the built-in 50 clicks and its own key.
    EXPECT_FALSE(Iklan::SedangTampil());
}

// The count lives in the preferences and goes back to zero only when an advert is shown. With a
// threshold of 3 it reads 2, then 3 with a refusal, then 3 again with a second refusal; once the
// player is ready, the fifth click shows the advert and leaves 0.
TEST_F(IklanTest, ARefusedClickStaysAtTheThresholdSoTheNextAsksAgain) {
    PemutarTahan& p = tahan();
    p.siap = false;
    Iklan::Config().PastikanSlotKode("uji", JenisIklan::Interstitial).klikPerIklan = 3;
    const std::string kunci = "AI_KLIK_uji";
    Iklan::KlikSlot("uji");
    Iklan::KlikSlot("uji");
    EXPECT_EQ(prefs().getInt(kunci), 2);
    Iklan::KlikSlot("uji");
    EXPECT_EQ(prefs().getInt(kunci), 3);
    ASSERT_EQ(diblok, std::vector<std::string>{"uji: iklan belum siap (loading)"});
    Iklan::KlikSlot("uji");
    EXPECT_EQ(prefs().getInt(kunci), 3);
    EXPECT_EQ(diblok.size(), 2u);
    p.siap = true;
    Iklan::KlikSlot("uji");
    EXPECT_EQ(tampil, std::vector<std::string>{"Interstitial uji"});
    EXPECT_EQ(prefs().getInt(kunci), 0);
    // Unknown slots are ignored; a rewarded slot never counts toward an interstitial.
    Iklan::KlikSlot("tidak_ada");
    Iklan::KlikSlot("rw_umum");
    EXPECT_FALSE(prefs().hasKey("AI_KLIK_tidak_ada"));
    EXPECT_FALSE(prefs().hasKey("AI_KLIK_rw_umum"));
}

// Shows are counted at 0, 100, 200, 300 and 400 s, and the sixth request comes at 500 s, when all
// five are still inside the 30 minutes. The 100 s steps keep the minimum gap from being the reason
// for the refusal.
TEST_F(IklanTest, TheSixthForcedAdvertInThirtyMinutesIsRefusedByTheWindowCap) {
    PemutarTahan& p = tahan();
    for (int i = 0; i < 5; ++i) {
        std::string alasan;
        ASSERT_TRUE(Iklan::BolehIklanPaksa(alasan, true, true, false)) << i << ": " << alasan;
        Iklan::TampilInterstitialSekarang("uji", true);
        p.tutup.back()();
        lewat(100);  // past the 90 s gap
    }
    std::string alasan;
    EXPECT_FALSE(Iklan::BolehIklanPaksa(alasan, true, true, false));
    EXPECT_EQ(alasan, "batas 5x/30 menit");
    EXPECT_TRUE(Iklan::BolehIklanPaksa(alasan, true, false, false)) << "uncounted requests skip the caps";
    // The oldest falls out of the window 30 minutes after it was counted.
    lewat(30 * 60 - 5 * 100 + 1);
    // The clock now stands at 500 + 1301 = 1801 s, so the show at 0 s is just over 30 minutes old
    // and the other four still count.
    EXPECT_TRUE(Iklan::BolehIklanPaksa(alasan, true, true, false)) << alasan;
    // Stored as the date, a bar and the count. The day's count stays at 5 while the window's falls
    // to 4: the two caps are kept apart.
    EXPECT_EQ(prefs().getString(Iklan::KUNCI_HARIAN), "2026-12-26|5");
    EXPECT_EQ(Iklan::JumlahDalamJendela(), 4);
}

TEST_F(IklanTest, GateReasonsInTheirOrder) {
    PemutarTahan& p = tahan();
    std::string alasan;
    struct Case {
        std::function<void()> atur;
        const char* alasan;
    };
    IklanConfig& c = Iklan::Config();
    const std::vector<Case> kasus = {
        {[&] { c.iklanAktif = false; }, "iklan dimatikan"},
        {[&] { Iklan::CekIklanPaksaDimatikan = [] { return true; }; }, "iklan paksa dimatikan (saklar jarak jauh)"},
        {[&] { Iklan::CekBebasIklanTambahan = [] { return true; }; }, Iklan::ALASAN_BEBAS},
        {[&] { Iklan::CekBebasIklanTambahan = []() -> bool { throw 1; }; }, ""},
        {[&] { c.sesiAwalTanpaIklanPaksa = 1; }, "sesi awal pemain baru (bebas iklan paksa)"},
        {[&] { c.bebasIklanAwalDetik = 10; }, "masih masa bebas iklan awal"},
        {[&] { c.maxIklanPaksaPerHari = 1; prefs().setString(Iklan::KUNCI_HARIAN, "2026-12-26|1"); }, "batas harian"},
        {[&] { c.maxIklanPaksaPerHari = 1; prefs().setString(Iklan::KUNCI_HARIAN, "2026-12-25|9"); }, ""},
        {[&] { p.siap = false; }, "iklan belum siap (loading)"},
    };
    // Each case changes one thing on an otherwise open gate and is undone before the next, so its
    // reason can come from nothing else. An empty reason means that nothing objected: a hook that
    // throws is treated as no exemption, and yesterday's count of 9 does not touch today's cap of
    // 1.
    for (const Case& k : kasus) {
        const IklanConfig simpan = c;
        k.atur();
        // The same string is passed each time, so the case after "batas harian" also shows that an
        // old reason is cleared.
        Iklan::BolehIklanPaksa(alasan, true, true, false);
        EXPECT_EQ(alasan, k.alasan);
        // c refers to the engine's own configuration, so this assignment restores what the gate
        // reads, not a local copy.
        c = simpan;
        Iklan::CekIklanPaksaDimatikan = {};
        Iklan::CekBebasIklanTambahan = {};
        prefs().deleteKey(Iklan::KUNCI_HARIAN);
        p.siap = true;
    }
    // Scenes of the exempt list (the riding scenes by default) get no forced advert.
    c.sceneTanpaIklanPaksa.push_back("UjiBebas");
    if (!SceneManager::hasScene("UjiBebas")) SceneManager::registerScene("UjiBebas", [](Scene) {});
    SceneManager::loadScene("UjiBebas");
    frames(1);
    Iklan::BolehIklanPaksa(alasan, true, true, false);
    EXPECT_EQ(alasan, "scene bebas iklan paksa");
}

// ---------------------------------------------------------------- showing and the freeze

TEST_F(IklanTest, AnAdvertFreezesTheGameAndRestoresTheTimeScaleItFound) {
    // The scale found at the start is put back at the close, with one exception: a scale of 0
    // comes back as 1, as restoring it would leave the game standing still after the advert.
    PemutarTahan& p = tahan();
    struct Case {
        float sebelum, sesudah;
    };
    for (const Case& k : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 1.0f}}) {
        Time::setTimeScale(k.sebelum);
        Iklan::TampilInterstitialSekarang("uji", false);
        EXPECT_TRUE(Iklan::SedangTampil());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(AudioEngine::shared().listener().paused());
        p.tutup.back()();
        p.tutup.back()();  // a second close does nothing
        EXPECT_FALSE(Iklan::SedangTampil());
        EXPECT_FLOAT_EQ(Time::timeScale(), k.sesudah);
        EXPECT_FALSE(AudioEngine::shared().listener().paused());
    }
}

// The caller must hear exactly one answer, however the request ends, since a game step may be
// waiting for it. Four requests here give four answers: false for the one made while another
// advert is open, true for the watched one, true for the switched-off slot and false for the
// player that is not ready.
TEST_F(IklanTest, RewardedAnswersOnceInEveryPath) {
    PemutarTahan& p = tahan();
    std::vector<bool> jawab;
    auto minta = [&](const std::string& slot) { Iklan::TampilRewarded(slot, [&](bool w) { jawab.push_back(w); }); };

    minta("");  // no slot id: the general slot
    ASSERT_EQ(p.ditonton.size(), 1u);
    EXPECT_EQ(tampil.back(), "Rewarded rw_umum");
    minta("rw_lain");  // another advert on screen
    EXPECT_EQ(jawab, std::vector<bool>{false});
    EXPECT_EQ(diblok.back(), "rw_lain: iklan lain sedang tampil");
    // The second call repeats a finished advert's callback; it must neither answer again nor add
    // to the day's completed count, which is still 1 at the end.
    p.ditonton[0](true);
    p.ditonton[0](true);
    EXPECT_EQ(jawab, (std::vector<bool>{false, true}));

    AturanSlot& mati = Iklan::Config().PastikanSlotKode("rw_gratis", JenisIklan::Rewarded);
    // A switched-off slot with jikaMatiBeriHadiah grants the reward without showing anything, even
    // while other rewarded slots would need an advert.
    mati.aktif = false;
    mati.jikaMatiBeriHadiah = true;
    minta("rw_gratis");
    EXPECT_EQ(jawab.back(), true);
    p.siap = false;
    minta("rw_x");
    EXPECT_EQ(jawab.back(), false);
    EXPECT_EQ(diblok.back(), "rw_x: rewarded belum siap (loading)");
    EXPECT_EQ(jawab.size(), 4u);
    EXPECT_EQ(IklanStatistik::HariIni().Slot("rw_umum").rewardedSelesai, 1);
}

// Whether rewarded adverts count is a setting. Off, they pass even for a player exempt from
// adverts; on, they meet the exemption, the window and the gap like a forced one. The remote
// switch is left out of that in both settings.
TEST_F(IklanTest, CountedRewardedAdvertsMeetTheWholeGateButNotTheRemoteSwitch) {
    PemutarTahan& p = tahan();
    IklanConfig& c = Iklan::Config();
    std::vector<bool> jawab;
    auto minta = [&] { Iklan::TampilRewarded("rw_premium", [&](bool w) { jawab.push_back(w); }); };
    Iklan::CekBebasIklanTambahan = [] { return true; };
    minta();  // not counted: a creator still gets the advert
    ASSERT_EQ(p.ditonton.size(), 1u);
    p.ditonton.back()(true);
    c.rewardedIkutHitungan = true;
    lewat(10);
    minta();
    EXPECT_EQ(diblok.back(), std::string("rw_premium: ") + Iklan::ALASAN_BEBAS);
    Iklan::CekBebasIklanTambahan = {};
    Iklan::CekIklanPaksaDimatikan = [] { return true; };
    minta();
    ASSERT_EQ(p.ditonton.size(), 2u) << "the remote switch never stops rewarded adverts";
    p.ditonton.back()(true);
    // Only the second advert was shown with counting on. The first, 10 s earlier, neither entered
    // the window nor started the gap, or the second would have been refused.
    EXPECT_EQ(Iklan::JumlahDalamJendela(), 1);
    lewat(10);
    minta();
    EXPECT_EQ(diblok.back(), "rw_premium: jeda antar iklan belum lewat");
    EXPECT_EQ(jawab, (std::vector<bool>{true, false, true, false}));
}

// Runs on the simulated mediation instead of the held player. The queue is not pumped after the
// requests, so both callers must be answered during the call itself, and the freeze must be lifted
// again; otherwise a failed show would leave the game stopped.
TEST_F(IklanTest, ARefusedShowAnswersAtOnceAndClosesTheAdvertState) {
    Iklan::Init();
    antrian.pump(0.0);
    mediasi.settings(AdFormat::Rewarded).outcome = AdOutcome::Refused;
    std::vector<bool> jawab;
    Iklan::TampilRewarded("rw_koin_umum", [&](bool w) { jawab.push_back(w); });
    EXPECT_EQ(jawab, std::vector<bool>{false});
    EXPECT_FALSE(Iklan::SedangTampil());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    mediasi.settings(AdFormat::Interstitial).outcome = AdOutcome::Refused;
    bool tutup = false;
    Iklan::TampilInterstitialSekarang("uji", false, [&] { tutup = true; });
    EXPECT_TRUE(tutup);
    EXPECT_FALSE(Iklan::SedangTampil());
}

// If the close never arrives, the watchdog ends the advert after more than 90 s, answers false and
// restores the time scale. At exactly 90 s it still waits; at 90.5 s it acts.
TEST_F(IklanTest, TheWatchdogEndsALostAdvertAndAnswersItsCallerOnce) {
    PemutarTahan& p = tahan();
    std::vector<bool> jawab;
    Iklan::TampilRewarded("rw_premium", [&](bool w) { jawab.push_back(w); });
    bool ditutup = false;
    lewat(90);
    Iklan::CekWatchdog();
    EXPECT_TRUE(Iklan::SedangTampil()) << "not before 90 s";
    LogCapture log;
    lewat(0.5);
    Iklan::CekWatchdog();
    EXPECT_FALSE(Iklan::SedangTampil());
    EXPECT_EQ(jawab, std::vector<bool>{false});
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.contains("[AturIklan] Watchdog: callback tutup iklan tidak datang (Rewarded rw_premium) → status direset."));
    // The late completion does nothing, not even to a newer advert.
    Iklan::TampilInterstitialSekarang("uji", false, [&] { ditutup = true; });
    // This callback belongs to the advert that was given up. The interstitial opened since then
    // must stay open, the caller keeps its single false, and the slot gets no completed view.
    p.ditonton[0](true);
    EXPECT_EQ(jawab, std::vector<bool>{false});
    EXPECT_TRUE(Iklan::SedangTampil());
    EXPECT_EQ(IklanStatistik::HariIni().Slot("rw_premium").rewardedSelesai, 0);
    // An interstitial's caller also hears the end from the watchdog.
    lewat(91);
    Iklan::CekWatchdog();
    EXPECT_TRUE(ditutup);
    // The interstitial's own close, arriving after the watchdog has already answered, changes
    // nothing either.
    p.tutup[0]();
    EXPECT_FALSE(Iklan::SedangTampil());
}

// ---------------------------------------------------------------- return to the app

TEST_F(IklanTest, NoAppOpenAdvertSoonAfterAnInterstitialOrAClose) {
    // Three waits are told apart by their times: about 20 s from the start of an interstitial, 5 s
    // from the close of an advert and 90 s between app-open adverts.
    PemutarTahan& p = tahan();
    auto kembali = [&](double diLuar) {
        Iklan::SaatPause(true);
        lewat(diLuar);
        const size_t n = tampil.size();
        frames(1);  // a new frame: one return per frame
        Iklan::SaatPause(false);
        const bool muncul = tampil.size() > n;
        if (muncul) p.tutup.back()();
        return muncul;
    };
    // Started at 0 s and closed at 14 s. The return at 19.5 s is 5.5 s after the close, so only
    // the wait from the start can still refuse it; at 20.5 s both have passed.
    Iklan::TampilInterstitialSekarang("uji", false);
    lewat(14);
    p.tutup.back()();  // closed 14 s after it started
    EXPECT_FALSE(kembali(4));  // 18 s after the start, 4 s after the close
    EXPECT_FALSE(kembali(1.5));  // 19.5 s after the start
    EXPECT_TRUE(kembali(1));  // 20.5 s
    EXPECT_EQ(tampil.back(), "AppOpen app_open");
    EXPECT_FALSE(kembali(10)) << "the app-open gap is 90 s";
    lewat(80);
    // By now the last app-open advert is 90 s old. At 4.9 s after the close the return is refused
    // and at 5.1 s it is let through, so the 20 s wait from the start does not apply to rewarded
    // adverts.
    Iklan::TampilRewarded("rw_premium", {});
    p.ditonton.back()(true);
    EXPECT_FALSE(kembali(4.9));
    EXPECT_TRUE(kembali(0.2));
    // Two forwarders in one frame count once.
    lewat(200);
    Iklan::SaatPause(true);
    frames(1);
    Iklan::SaatPause(false);
    p.tutup.back()();
    lewat(200);
    const size_t n = tampil.size();
    // 200 s have passed on the clocks, so no wait can refuse this return. No frame has run since
    // the last one, though, and a frame gives at most one.
    Iklan::SaatPause(false);
    EXPECT_EQ(tampil.size(), n);
}

// Four clicks on a two-click slot reach its threshold and a return to the app follows, yet nothing
// is shown. The rewarded advert still opens, and closing it with false is counted as broken off.
TEST_F(IklanTest, TheRemoteSwitchStopsForcedAdvertsButNotRewardedOnes) {
    PemutarTahan& p = tahan();
    Iklan::CekIklanPaksaDimatikan = [] { return true; };
    Iklan::Config().PastikanSlotKode("uji", JenisIklan::Interstitial).klikPerIklan = 2;
    for (int i = 0; i < 4; ++i) Iklan::KlikSlot("uji");
    Iklan::SaatPause(true);
    frames(1);
    Iklan::SaatPause(false);
    EXPECT_TRUE(tampil.empty());
    EXPECT_FALSE(Iklan::IklanPaksaBisaMuncul());
    Iklan::TampilRewarded("rw_koin_umum", {});
    EXPECT_EQ(tampil, std::vector<std::string>{"Rewarded rw_koin_umum"});
    p.ditonton.back()(false);
    EXPECT_EQ(IklanStatistik::HariIni().Slot("rw_koin_umum").rewardedBatal, 1);
}

// The history is a comma-separated list of Unix seconds. The entry from 60 s ago counts; the
// unreadable one and the empty one are skipped, and the one from two hours ago is outside the
// window.
TEST_F(IklanTest, BootCountsAppStartsAndReadsTheStoredWindow) {
    prefs().setInt(Iklan::KUNCI_SESI, 4);
    prefs().setString(Iklan::KUNCI_RIWAYAT, std::to_string(kAwal - 60) + ",rusak,," + std::to_string(kAwal - 7200));
    Iklan::PastikanBoot();
    EXPECT_EQ(Iklan::SesiKe(), 5);
    EXPECT_EQ(prefs().getInt(Iklan::KUNCI_SESI), 5);
    EXPECT_EQ(Iklan::JumlahDalamJendela(), 1);
    EXPECT_EQ(IklanStatistik::HariIni().sesi, 1);
    // A second boot in the same run must not count another app start.
    Iklan::PastikanBoot();
    EXPECT_EQ(Iklan::SesiKe(), 5);
}

TEST_F(IklanTest, BannersFollowTheSceneRuleAndCountOneImpressionPerLayout) {
    PemutarTahan& p = tahan();
    IklanConfig& c = Iklan::Config();
    c.bannerAktif = true;
    for (const char* nama : {"A", "B", "C"}) {
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
    }
    c.bannerPerScene.resize(2);
    c.bannerPerScene[0].scene = "A";
    c.bannerPerScene[1].scene = "B";
    SceneManager::loadScene("A");
    frames(1);
    SceneManager::loadScene("B");
    frames(1);
    // A and B have the same layout, so moving from one to the other leaves the banner where it is
    // and does not place it again.
    EXPECT_EQ(p.banner, 1);
    EXPECT_EQ(IklanStatistik::HariIni().tampilPerJenis[3], 1);
    // Only the adaptive flag changes, which is enough for a new layout key and so for a second
    // placement.
    c.bannerPerScene[0].adaptif = true;
    SceneManager::loadScene("A");
    frames(1);
    EXPECT_EQ(p.banner, 2);
    EXPECT_TRUE(p.bannerTerakhir.adaptif);
    SceneManager::loadScene("C");
    frames(1);
    // C has no rule, so the banner is hidden. The day's count is still 1 after two placements.
    EXPECT_EQ(p.sembunyi, 1);
    EXPECT_FALSE(Iklan::BannerTampil());
    EXPECT_EQ(IklanStatistik::HariIni().tampilPerJenis[3], 1);
}

// Hiding a banner must not start the mediation, as there can be nothing to hide before then.
TEST_F(IklanTest, TheMediationPlayerPlacesBannersAndHidesOnlyOnceInitialised) {
    PemutarMediasi pm(mediasi);
    // Static state outlives the player, so it is cleared here and again at the end, to keep this
    // test and the others apart.
    PemutarMediasi::ResetStatic();
    pm.SembunyiBanner();
    EXPECT_FALSE(mediasi.isInitialized());
    AturanBannerScene b;
    b.posisi = BannerPosisi::Custom;
    pm.TampilBanner(b);
    EXPECT_TRUE(mediasi.banner().custom);
    EXPECT_EQ(mediasi.banner().xDp, 0.0f);
    b.posisi = BannerPosisi::KiriAtas;
    b.adaptif = true;
    pm.TampilBanner(b);
    // Going from a custom place to a named one has to clear the custom flag as well as set the
    // position.
    EXPECT_FALSE(mediasi.banner().custom);
    EXPECT_EQ(mediasi.banner().position, BannerPosition::TopLeft);
    EXPECT_EQ(mediasi.banner().size, BannerSize::Adaptive);
    PemutarMediasi::ResetStatic();
}

// ---------------------------------------------------------------- statistics, revenue, trace

TEST_F(IklanStatistikTest, StoredUnderItsKeyWithTheFieldNamesOfTheRecords) {
    // The same reason twice is one entry with a count of 2, and "lain" is the second with 1, which
    // makes 3 in total. The keys and counts are parallel lists, so their order matters. An empty
    // slot id is stored as "-".
    IklanStatistik::CatatBlok("uji", "baru tutup iklan");
    IklanStatistik::CatatBlok("uji", "baru tutup iklan");
    IklanStatistik::CatatBlok("", "lain");
    IklanStatistik::CatatTampil(JenisIklan::Rewarded, "rw");
    IklanStatistik::Simpan();
    auto v = JsonValue::parse(prefs().getString("AI_STAT_V1"));
    ASSERT_TRUE(v && v->isObject());
    const JsonValue& hari = v->find("hari")->at(0);
    // These names are the storage format: renaming one would make records already saved on a
    // device unreadable under it.
    for (const char* k : {"tanggal", "tampilPerJenis", "pendapatanPerJenis", "diblokTotal", "sesi", "perSlot",
                          "alasanBlokKunci", "alasanBlokJumlah"})
        EXPECT_TRUE(hari.find(k)) << k;
    const JsonValue& slot = hari.find("perSlot")->at(0);
    for (const char* k : {"slot", "tampil", "rewardedSelesai", "rewardedBatal", "diblok", "klik", "pendapatanUSD"})
        EXPECT_TRUE(slot.find(k)) << k;
    EXPECT_EQ(*hari.find("tanggal")->asString(), "2026-12-26");
    EXPECT_EQ(*hari.find("diblokTotal")->asInt64(), 3);
    EXPECT_EQ(*hari.find("alasanBlokJumlah")->at(0).asInt64(), 2);
    EXPECT_EQ(*hari.find("alasanBlokJumlah")->at(1).asInt64(), 1);
    EXPECT_EQ(*hari.find("perSlot")->at(1).find("slot")->asString(), "-");
    EXPECT_EQ(*hari.find("tampilPerJenis")->at(1).asInt64(), 1);

    // Read back after a restart; unreadable text starts empty.
    IklanStatistik::reset();
    EXPECT_EQ(IklanStatistik::HariIni().diblokTotal, 3);
    // Valid JSON of the wrong shape, a number where the list of days belongs, is dropped like
    // unreadable text.
    prefs().setString("AI_STAT_V1", "{\"hari\": 5}");
    IklanStatistik::reset();
    EXPECT_EQ(IklanStatistik::HariIni().diblokTotal, 0);
}

// Days are recorded only when something happens, so seven records may span more than a week.
// Clicks fall on every second day from 26 December to 9 January; the eighth drops the 26th and the
// list begins at the 28th.
TEST_F(IklanStatistikTest, AnEighthDayOfActivityDropsTheOldest) {
    for (int d = 0; d < 8; ++d) {
        IklanStatistik::CatatKlik("uji");
        clock->advance(TimeSpan::fromHours(24 * 2));  // a day without activity has no record
    }
    const auto& hari = IklanStatistik::Data().hari;
    ASSERT_EQ(hari.size(), 7u);
    EXPECT_EQ(hari.front().tanggal, "2026-12-28");
}

// The amount goes to the kind's total and to the slot last shown for that kind, so the
// interstitial's 0.5 in between does not reach rw_a. Banner revenue goes to a slot named "banner"
// even without an impression.
TEST_F(IklanStatistikTest, RevenueGoesToTheLastImpressionOfItsKindAndBadAmountsAreIgnored) {
    IklanStatistik::CatatTampil(JenisIklan::Rewarded, "rw_a");
    IklanStatistik::CatatPendapatan(JenisIklan::Interstitial, 0.5);
    IklanStatistik::CatatPendapatan(JenisIklan::Rewarded, 0.25);
    IklanStatistik::CatatPendapatan(JenisIklan::Banner, 0.125);
    // A single NaN or infinity would spoil the day's total for good, since every later sum would
    // stay NaN or infinite.
    for (double buruk : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0, 0.0})
        IklanStatistik::CatatPendapatan(JenisIklan::Rewarded, buruk);
    StatHari& h = IklanStatistik::HariIni();
    EXPECT_DOUBLE_EQ(h.pendapatanPerJenis[0], 0.5);
    EXPECT_DOUBLE_EQ(h.pendapatanPerJenis[1], 0.25);
    EXPECT_DOUBLE_EQ(h.pendapatanPerJenis[3], 0.125);
    EXPECT_DOUBLE_EQ(h.Slot("rw_a").pendapatanUSD, 0.25);
    EXPECT_DOUBLE_EQ(h.Slot("banner").pendapatanUSD, 0.125);
    IklanStatistik::Simpan();
    EXPECT_NE(prefs().getString("AI_STAT_V1").find("0.25"), std::string::npos);
}

TEST_F(IklanStatistikTest, TheTraceKeepsTenImpressionsAndTheCommandAnswersByWhoAsks) {
    // Both listeners have to be in place before the first show, as the trace and the revenue are
    // filled from what the mediation reports.
    IklanJejak::Pasang(mediasi);
    IklanPendapatanMediasi::Pasang(mediasi);
    std::vector<std::string> keluar;
    auto keluaran = [&](const std::string& pesan, const std::string& warna) { keluar.push_back(warna + " " + pesan); };
    IklanJejak::Perintah("", keluaran);
    EXPECT_EQ(keluar, std::vector<std::string>{"#AAAAAA 🔎 Belum ada iklan yang tampil sejak game dibuka."});

    mediasi.initialize();
    pompa(0.2);
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(mediasi.showInterstitial({}));
        // Time for the advert to run and the next to be ready; the assertion above fails if it is
        // too short.
        pompa(1.2);
    }
    // Newest first: of eleven impressions, sim-11 leads and sim-1 has dropped out. The revenue
    // below still covers all eleven, 0.022 in total.
    ASSERT_EQ(IklanJejak::Daftar().size(), 10u);
    EXPECT_EQ(IklanJejak::Daftar().front().creativeId, "sim-11");
    EXPECT_EQ(IklanJejak::Daftar().back().creativeId, "sim-2");
    EXPECT_EQ(IklanJejak::Baris(IklanJejak::Daftar().front()).substr(8),
              " · Interstitial · Simulasi · creative sim-11");
    EXPECT_NEAR(IklanStatistik::HariIni().pendapatanPerJenis[0], 11 * 0.002, 1e-12);

    keluar.clear();
    IklanJejak::Perintah("", keluaran);
    // Ten impressions and two further lines.
    EXPECT_EQ(keluar.size(), 12u);
    IklanJejak::Perintah("lapor", keluaran);
    EXPECT_EQ(mediasi.debuggerOpened(), 1);

    // A release build: only creators may use it; others hear the unknown-command answer.
    Iklan::BuildPengembangan = false;
    keluar.clear();
    IklanJejak::Perintah("", keluaran);
    EXPECT_EQ(keluar, std::vector<std::string>{
                          "#FF6666 ❌ Command tidak dikenal: /iklan. Ketik /help untuk daftar command."});
    // The build is still set to release here, so the creator hook alone opens the command.
    EkonomiKait::kait().kreatorLokal = [] { return true; };
    EXPECT_TRUE(IklanJejak::BolehPakai());
}

}  // namespace
}  // namespace zup::game::test
