/*
 * Runs the daily reward from the stored date and run through to the wallet, the slots and the
 * panel. Buat wires a manager by hand and starts it, and the manager checks the day while
 * starting, so the clock, the preferences and BukaOtomatis have to be set before that call. A
 * claim pays at once, while its animation moves on when Tamat steps the tween engine. Preferences
 * outlive a manager within a test, which lets several managers built in turn play successive days
 * of one run.
 */
#include <fstream>
#include <sstream>

#include "JamServerUji.h"
#include "LiveFixture.h"
#include "game/live/JamKlaim.h"
#include "game/live/DailyRewardManager.h"
#include "game/live/ZupInfoHarian.h"
#include "game/live/ZupSlotHarian.h"
#include "game/shell/ZupBahasa.h"
#include "platform/text/Culture.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"

namespace zup::game::test {
namespace {

// Reads the table the game ships, so a change of content shows up in these tests. A file that
// fails to open is not reported here: DariJson is then handed an empty text.
std::vector<DailyRewardData> tabelTujuh() {
    std::ifstream f(std::string(ZUP_CONTENT_DIR) + "/Pengaturan/HadiahHarian.json");
    std::stringstream s;
    s << f.rdbuf();
    return DailyRewardData::DariJson(s.str());
}

// Adds to LiveTest the static state of the reward manager and the tween engine, which would
// otherwise pass from one test to the next.
class HarianTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The expected texts group thousands with a comma, as in "100,000"; under a culture such
        // as Indonesian the same number is written 100.000.
        Culture::setCurrent(Culture::englishUnitedStates());
        DailyRewardManager::Instance = nullptr;
        DailyRewardManager::BukaOtomatis = true;
    }
    void TearDown() override {
        // A test may end while a claim still animates, as the one with the largest amount does, so
        // running tweens are dropped before the base class tears the scene down.
        TweenEngine::shared().killAll();
        DailyRewardManager::Instance = nullptr;
        DailyRewardManager::BukaOtomatis = true;
        LiveTest::TearDown();
    }
    // The child must be called "Label" and carry a Text, because LabelX2 looks the caption up by
    // that name.
    static Button* tombol(Transform& induk, const std::string& nama) {
        RectTransform* r = RectTransform::create(nama, &induk);
        RectTransform::create("Label", &r->transform())->gameObject().addComponent<Text>();
        return r->gameObject().addComponent<Button>();
    }
    /// A manager with a panel, its buttons and a slot template with every mark.
    DailyRewardManager* Buat(std::vector<DailyRewardData> tabel = tabelTujuh()) {
        GameObject* go = &RectTransform::create("DailyRewardManager")->gameObject();
        // The object stays inactive while its fields are filled, so that switching it on at the
        // end starts a manager with its table, panel and template already in place.
        go->setActive(false);
        auto* m = go->addComponent<DailyRewardManager>();
        m->rewardData = std::move(tabel);
        Transform& akar = go->transform();
        RectTransform* panel = RectTransform::create("PanelHarian", &akar);
        m->dailyRewardPanel = &panel->gameObject();
        m->contentWadah = &RectTransform::create("Wadah", &panel->transform())->transform();
        m->btnClaim = tombol(panel->transform(), "BtnAmbil");
        m->btnClaimDouble = tombol(panel->transform(), "BtnAmbilX2");
        m->btnClose = tombol(panel->transform(), "BtnTutup");
        m->objTungguBesok = &RectTransform::create("TungguBesok", &panel->transform())->gameObject();
        RectTransform* t = RectTransform::create("Hari", &akar);
        auto* s = t->gameObject().addComponent<DailySlotUI>();
        s->textHari = RectTransform::create("Label", &t->transform())->gameObject().addComponent<Text>();
        s->textHadiah = RectTransform::create("Hadiah", &t->transform())->gameObject().addComponent<Text>();
        s->checkmark = &RectTransform::create("Centang", &t->transform())->gameObject();
        s->lockIcon = &RectTransform::create("Kunci", &t->transform())->gameObject();
        s->glowEfek = &RectTransform::create("Glow", &t->transform())->gameObject();
        // The template itself is hidden; the marks that Slot reads belong to the entries in
        // spawnedSlots.
        t->gameObject().setActive(false);
        m->slotTemplate = &t->gameObject();
        go->setActive(true);
        // Callers look at the slots and the panel as soon as Buat returns, so the frames that
        // bring the manager up are run here.
        FrameLoop::runFrames(2, 0.02f);
        return m;
    }
    // Writes the two values the day check starts from. Call it before Buat, since a manager that
    // is already running has made its check.
    static void Simpan(const std::string& tanggal, int64_t streak) {
        PreferenceStore::shared().setString(DailyRewardManager::PREF_LAST_LOGIN, tanggal);
        PreferenceStore::shared().setInt(DailyRewardManager::PREF_STREAK, streak);
    }
    /// Per slot: c claimed, t today, k locked.
    static std::string Slot(const DailyRewardManager& m) {
        std::string s;
        for (const auto& r : m.spawnedSlots) {
            const DailySlotUI& u = *r;
            // The first mark found decides, in the order claimed, today, locked, and a slot with
            // none of them gives '?'. With day 1 claimed and day 2 waiting, the seven slots read
            // "ctkkkkk".
            s += u.checkmark->activeSelf() ? 'c' : u.glowEfek->activeSelf() ? 't' : u.lockIcon->activeSelf() ? 'k' : '?';
        }
        return s;
    }
    /// Plays the claim's animation to its end.
    static void Tamat() {
        // Ten steps of 0.2 add up to 2.0, which has to outlast the claim's animation. The tween
        // engine is stepped directly, so no frame runs meanwhile.
        for (int i = 0; i < 10; ++i) TweenEngine::shared().update(0.2f, 0.2f);
    }
    /// A start of the lobby at that device time that claims when it can; true when it paid.
    bool KlaimHari(DateTime perangkat) {
        Setel(perangkat);
        DailyRewardManager* m = Buat();
        // Asked before the claim, because after a paid claim nothing waits and the answer would be
        // false.
        const bool bayar = m->CanClaimToday();
        m->ClaimReward();
        Tamat();
        destroy(&m->gameObject());
        // Lets a frame pass after destroy, so that the old manager is gone before a caller builds
        // the next one.
        FrameLoop::runFrames(1, 0.02f);
        return bayar;
    }
    static std::string Terakhir() { return PreferenceStore::shared().getString(DailyRewardManager::PREF_LAST_LOGIN, ""); }
    static std::string LabelX2(DailyRewardManager& m) {
        return m.btnClaimDouble->transform().find("Label")->gameObject().getComponent<Text>()->text();
    }
};

TEST_F(HarianTest, TheShippedTableIsSevenDaysEndingOnTheJackpot) {
    const auto t = tabelTujuh();
    ASSERT_EQ(t.size(), 7u);
    std::vector<int32_t> koin;
    for (const auto& d : t) koin.push_back(d.jumlahKoin);
    // Other tests count on these amounts: 5000 + 7500 is the 12500 earned after two days, and the
    // jackpot doubled is 200000.
    EXPECT_EQ(koin, (std::vector<int32_t>{5000, 7500, 10000, 15000, 20000, 30000, 100000}));
    EXPECT_TRUE(t[6].isJackpot);
    EXPECT_FALSE(t[5].isJackpot);
    EXPECT_EQ(t[6].labelHari, "HARI 7");
}

// In these cases a reward waits unless the stored date is today or later. The run goes on when the
// date is yesterday's and the run lies between 1 and 6. A date of 2026-12-28 with run 3 is two
// days old, so the run drops to 0; 2026-12-29 with run 7 is yesterday's, but all seven days are
// taken and day 1 waits again.
TEST_F(HarianTest, TheDayCheckFollowsTheStoredRunAndDate) {
    struct Kasus {
        const char* nama;
        const char* tanggal;
        int64_t streak;
        bool menunggu;
        // Days already claimed in the run once the check is done. When a reward waits, this is
        // also the zero-based index of its slot: 1 goes with the 't' in second place.
        int32_t hari;
        const char* slot;
    };
    // Today is 2026-12-30.
    const Kasus kasus[] = {
        {"first start", "", 0, true, 0, "tkkkkkk"},
        {"claimed today", "2026-12-30", 1, false, 1, "ckkkkkk"},
        {"next day", "2026-12-29", 1, true, 1, "ctkkkkk"},
        {"a day missed", "2026-12-28", 3, true, 0, "tkkkkkk"},
        {"clock set back", "2026-12-31", 1, false, 1, "ckkkkkk"},
        {"run finished, same day", "2026-12-30", 7, false, 7, "ccccccc"},
        {"run finished, next day", "2026-12-29", 7, true, 0, "tkkkkkk"},
        {"damaged date", "kemarin", 4, true, 0, "tkkkkkk"},
        {"negative stored run", "2026-12-29", -2, true, 0, "tkkkkkk"},
    };
    for (const Kasus& k : kasus) {
        PreferenceStore::shared().deleteAll();
        // For the first start nothing is written, so the manager meets missing keys and not a
        // stored empty date.
        if (*k.tanggal || k.streak) Simpan(k.tanggal, k.streak);
        DailyRewardManager* m = Buat();
        EXPECT_EQ(m->CanClaimToday(), k.menunggu) << k.nama;
        EXPECT_EQ(m->currentStreak, k.hari) << k.nama;
        EXPECT_EQ(Slot(*m), k.slot) << k.nama;
        // The panel follows the waiting reward here because BukaOtomatis is on; a later test
        // switches it off.
        EXPECT_EQ(m->PanelTerlihat(), k.menunggu) << k.nama;
        EXPECT_EQ(m->btnClaim->gameObject().activeSelf(), k.menunggu) << k.nama;
        EXPECT_EQ(m->objTungguBesok->activeSelf(), !k.menunggu) << k.nama;
        destroy(&m->gameObject());
        FrameLoop::runFrames(1, 0.02f);
    }
}

TEST_F(HarianTest, AClaimPaysTheDayStoresTheRunAndWaitsForTomorrow) {
    const int64_t awal = ZupWallet::GetKoin();
    DailyRewardManager* m = Buat();
    m->btnClaim->onClick().invoke();
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 5000);
    EXPECT_TRUE(m->IsAnimating());
    m->ClosePanel();  // not while the claim plays
    Tamat();
    EXPECT_FALSE(m->IsAnimating());
    // The refused ClosePanel leaves nothing pending: the panel is still up after the animation has
    // ended.
    EXPECT_TRUE(m->PanelTerlihat());
    EXPECT_TRUE(AdaLog("🎁 [DAILY] Sukses Klaim Hari ke-1! Dapet: 5000 Koin."));
    EXPECT_EQ(PreferenceStore::shared().getInt(DailyRewardManager::PREF_STREAK, 0), 1);
    EXPECT_EQ(PreferenceStore::shared().getString(DailyRewardManager::PREF_LAST_LOGIN, ""), "2026-12-30");
    EXPECT_EQ(Slot(*m), "ckkkkkk");
    EXPECT_FALSE(m->btnClaim->gameObject().activeSelf());
    EXPECT_TRUE(m->objTungguBesok->activeSelf());
    m->ClaimReward();  // nothing waits any more
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 5000);
    m->ClosePanel();
    EXPECT_TRUE(m->PanelTerlihat());  // shrinking first
    // Three steps of 0.2 are enough for the closing animation, and the panel goes out of sight at
    // its end.
    for (int i = 0; i < 3; ++i) TweenEngine::shared().update(0.2f, 0.2f);
    EXPECT_FALSE(m->PanelTerlihat());

    // The next day the run goes on to day 2.
    destroy(&m->gameObject());
    // Five seconds past midnight is just over 14 hours after the first claim at 10:00, so the
    // calendar date opens the next day, not a wait of 24 hours.
    Setel(lokal(2026, 12, 31, 0, 0, 5));
    m = Buat();
    EXPECT_EQ(Slot(*m), "ctkkkkk");
    m->ClaimReward();
    Tamat();
    // Both days together: 5000 + 7500.
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 12500);
    EXPECT_EQ(Slot(*m), "cckkkkk");
    EXPECT_EQ(PreferenceStore::shared().getInt(DailyRewardManager::PREF_STREAK, 0), 2);
}

TEST_F(HarianTest, AClockMovedAheadOfTheServersPaysNothingUntilTheServerAgrees) {
    // Hands a server time straight to ServerClock without a fetch. The phone is at UTC+7, so 10:00
    // local goes in as 03:00 UTC.
    auto serverLokal = [](DateTime lokalKini) {
        ServerClock::heard((lokalKini - TimeSpan::fromHours(7)).withKind(DateKind::Utc).toUnixSeconds());
    };
    auto klaimHari = [&](DateTime perangkat) { return KlaimHari(perangkat); };
    const int64_t awal = ZupWallet::GetKoin();
    // Offline the device clock rules: day 1 on 30 December.
    EXPECT_TRUE(klaimHari(lokal(2026, 12, 30, 10, 0)));
    // From here on a server time is known. Setel moves the device clock alone, so each later
    // device time opens a gap to this one until serverLokal is called again.
    serverLokal(lokal(2026, 12, 30, 10, 0));
    // More than a day ahead of the server: nothing waits, a claim pays nothing, once logged.
    EXPECT_FALSE(klaimHari(lokal(2026, 12, 31, 12, 0)));
    EXPECT_FALSE(klaimHari(lokal(2027, 1, 5, 12, 0)));
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 5000);
    // The 26 hours belong to the first refused start: 31 December 12:00 less 30 December 10:00.
    EXPECT_TRUE(AdaLog("[JamKlaim] jam perangkat 26 jam di depan jam server: klaim harian menunggu jam server"));
    // Within a day ahead the later date counts: day 2 on the 31st, and no day more.
    EXPECT_TRUE(klaimHari(lokal(2026, 12, 31, 6, 0)));
    // The start just before, at 06:00 on the 31st, was 20 hours ahead of the server and paid. This
    // one is 44 hours ahead, past the one day allowed.
    EXPECT_FALSE(klaimHari(lokal(2027, 1, 1, 6, 0)));
    EXPECT_EQ(PreferenceStore::shared().getString(DailyRewardManager::PREF_LAST_LOGIN, ""), "2026-12-31");
    // The server agrees: day 3. A device behind the server goes by the server's date: day 4.
    serverLokal(lokal(2027, 1, 1, 9, 0));
    EXPECT_TRUE(klaimHari(lokal(2027, 1, 1, 9, 0)));
    serverLokal(lokal(2027, 1, 2, 9, 0));
    // Day 3 was already claimed on 1 January, the device's date, so this start can pay only
    // because the server's 2 January counts.
    EXPECT_TRUE(klaimHari(lokal(2027, 1, 1, 10, 0)));
    EXPECT_EQ(Terakhir(), "2027-01-02");
    // Four paid days in a row: 30 and 31 December, 1 and 2 January.
    EXPECT_EQ(PreferenceStore::shared().getInt(DailyRewardManager::PREF_STREAK, 0), 4);
}

TEST_F(HarianTest, AServerDateFarAheadPaysNoExtraDayAndHoldsBackNoRealDay) {
    JamServerUji host;
    // The host answers in UTC, so the test's UTC+7 times are moved back seven hours.
    auto utc = [](DateTime lokalKini) { return (lokalKini - TimeSpan::fromHours(7)).withKind(DateKind::Utc); };
    const int64_t awal = ZupWallet::GetKoin();
    // A plain outside host one day further ahead at each start, the device right: one claim that day.
    int dibayar = 0;
    for (int mulai = 1; mulai <= 4; ++mulai) {
        EXPECT_FALSE(host.dengar(host.polos(), utc(lokal(2026, 12, 30, 10, 0).addDays(mulai)))) << mulai;
        // The plain host's time was refused, so the device's 30 December decides all four starts,
        // at 10:01 to 10:04. The first pays and adds 1; the other three find the day claimed and
        // add 0.
        dibayar += KlaimHari(lokal(2026, 12, 30, 10, mulai));
    }
    EXPECT_EQ(dibayar, 1);
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 5000);
    // 400 days ahead: the claim keeps the device's date and the next real day pays.
    EXPECT_FALSE(host.dengar(host.polos(), utc(lokal(2026, 12, 31, 10, 0).addDays(400))));
    EXPECT_TRUE(KlaimHari(lokal(2026, 12, 31, 10, 0)));
    EXPECT_EQ(Terakhir(), "2026-12-31");
    EXPECT_TRUE(KlaimHari(lokal(2027, 1, 1, 10, 0)));
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 5000 + 7500 + 10000);
    // A server this machine trusts moves a claim a day on at the most.
    ASSERT_TRUE(host.dengar(host.lokal(), utc(lokal(2027, 1, 1, 10, 0).addDays(400))));
    Setel(lokal(2027, 1, 1, 12, 0));
    // The server's date lies 400 days on, yet the claim day comes out as midnight of 2 January,
    // one day past the device's date.
    EXPECT_EQ(JamKlaim::HariIni(), lokal(2027, 1, 2, 0, 0));
    // Such a server one day further ahead at each start, three starts on each of two real days:
    // one claim a day.
    dibayar = 0;
    for (int hari = 0; hari < 2; ++hari) {
        for (int mulai = 1; mulai <= 3; ++mulai) {
            // The lead over the device grows from 1 to 6 days: 3, 4 and 5 January are heard on the
            // 2nd, then 7, 8 and 9 January on the 3rd. With the lead cut to one day, the claim day
            // stays 3 January for the first three starts and 4 January for the rest, hence two
            // payments.
            host.dengar(host.lokal(), utc(lokal(2027, 1, 2 + hari, 10, 0).addDays(3 * hari + mulai)));
            dibayar += KlaimHari(lokal(2027, 1, 2 + hari, 10, mulai));
        }
    }
    EXPECT_EQ(dibayar, 2);
}

TEST_F(HarianTest, TheDoubledClaimPaysTwiceAfterTheSecondAdvert) {
    const int64_t awal = ZupWallet::GetKoin();
    // Yesterday's date with run 6 leaves index 6 waiting, worth 100000.
    Simpan("2026-12-29", 6);  // the jackpot day waits
    DailyRewardManager* m = Buat();
    m->btnClaimDouble->onClick().invoke();
    EXPECT_EQ(m->adsWatchedToday, 1);
    EXPECT_EQ(LabelX2(*m), "AMBIL x2 (1/2)");
    // The first advert is merely counted: no coins arrive and the claim stays open.
    EXPECT_EQ(ZupWallet::GetKoin(), awal);
    EXPECT_TRUE(m->CanClaimToday());
    m->btnClaimDouble->onClick().invoke();
    EXPECT_EQ(ZupWallet::GetKoin(), awal + 200000);
    // The second advert pays 2 x 100000 and puts the count back to 0, so the caption loses its
    // "(1/2)".
    EXPECT_EQ(m->adsWatchedToday, 0);
    EXPECT_EQ(LabelX2(*m), "AMBIL x2");
    Tamat();
    EXPECT_EQ(Slot(*m), "ccccccc");
    EXPECT_TRUE(AdaLog("🎁 [DAILY] Sukses Klaim Hari ke-7! Dapet: 200000 Koin."));
}

TEST_F(HarianTest, AnAmountTooLargeToDoubleStillPays) {
    const int64_t awal = ZupWallet::GetKoin();
    DailyRewardManager* m = Buat({{"HARI 1", INT32_MAX, false}});
    // Called twice because the payment comes with the second advert; the button leads to the same
    // result.
    m->ClaimDoubleReward();
    m->ClaimDoubleReward();
    // Summed in 32 bits the double would wrap below zero and pay nothing.
    EXPECT_TRUE(AdaLog("Dapet: 4294967294 Koin."));
    // Checks just that the balance grew; the exact sum, 2 x 2147483647, is read from the log line.
    EXPECT_GT(ZupWallet::GetKoin(), awal);
}

TEST_F(HarianTest, AnEmptyTableWaitsForNothing) {
    const int64_t awal = ZupWallet::GetKoin();
    // The braces pass an empty table. Buat called with no argument would load the seven shipped
    // days.
    DailyRewardManager* m = Buat({});
    EXPECT_FALSE(m->CanClaimToday());
    EXPECT_FALSE(m->PanelTerlihat());
    m->ClaimReward();
    m->ClaimDoubleReward();
    // The second call matters: it is the one that would pay if a day were waiting.
    m->ClaimDoubleReward();
    EXPECT_EQ(ZupWallet::GetKoin(), awal);
    EXPECT_EQ(PreferenceStore::shared().getString(DailyRewardManager::PREF_LAST_LOGIN, ""), "");
}

TEST_F(HarianTest, WithTheAutomaticOpeningOffTheDayIsCheckedButThePanelStaysShut) {
    // Set before Buat, since the manager decides on opening while it starts; TearDown switches it
    // on again.
    DailyRewardManager::BukaOtomatis = false;
    DailyRewardManager* m = Buat();
    EXPECT_TRUE(m->CanClaimToday());
    EXPECT_FALSE(m->PanelTerlihat());
    m->OpenPanel();
    EXPECT_TRUE(m->PanelTerlihat());
}

TEST_F(HarianTest, SlotsShowTheirAmountsAndTheJackpotLabelIsYellow) {
    DailyRewardManager* m = Buat();
    ASSERT_EQ(m->spawnedSlots.size(), 7u);
    EXPECT_EQ(m->spawnedSlots[6]->textHadiah->text(), "100,000");
    EXPECT_EQ(m->spawnedSlots[1]->textHari->text(), "HARI 2");
    const Color c = m->spawnedSlots[6]->textHari->color();
    // These are 235/255 green and 4/255 blue. Day 6 is checked below as the contrast: its label
    // keeps full blue.
    EXPECT_FLOAT_EQ(c.g, 0.92156863f);
    EXPECT_FLOAT_EQ(c.b, 0.015686275f);
    EXPECT_FLOAT_EQ(m->spawnedSlots[5]->textHari->color().b, 1.0f);
}

TEST_F(HarianTest, TheJackpotLabelNamesTheMarkedDayOrElseTheLast) {
    struct Kasus {
        std::vector<DailyRewardData> tabel;
        const char* teks;
    };
    // The first row with the jackpot mark wins even if it is not the last, as in the second case,
    // where day 1 is named before the richer day 3. Without a mark the last row is named, and an
    // empty table gives an empty text.
    const Kasus kasus[] = {
        {tabelTujuh(), "Hadiah hari ke-7: 100,000 koin"},
        {{{"A", 1000, true}, {"B", 2000, false}, {"C", 3500, false}}, "Hadiah hari ke-1: 1,000 koin"},
        {{{"A", 1000, false}, {"B", 2500, false}}, "Hadiah hari ke-2: 2,500 koin"},
        {{}, ""},
    };
    for (const Kasus& k : kasus) {
        // The manager comes first because Isi takes no argument and must find the table by itself.
        DailyRewardManager* m = Buat(k.tabel);
        GameObject* go = &RectTransform::create("InfoHarian")->gameObject();
        auto* info = go->addComponent<ZupInfoHarian>();
        info->teks = go->addComponent<Text>();
        info->Isi();
        EXPECT_EQ(info->teks->text(), k.teks);
        destroy(go);
        destroy(&m->gameObject());
        FrameLoop::runFrames(1, 0.02f);
    }
}

TEST_F(HarianTest, BadgeTextsAreTranslatedPartByPart) {
    // Each row holds the source text and then its translations, parted by tabs; Atur(1) picks the
    // first translation. "HARI INI • BONUS" has no row of its own, so it can be translated only by
    // looking up the parts around the dot. The "!" in the translation of BONUS shows that the
    // second part was looked up too.
    ZupBahasa::MuatTeks("HARI INI\tTODAY\tNGAYON\tHARI INI\nBONUS\tBONUS!\tBONUS!\tBONUS!\n");
    ZupBahasa::Atur(1);
    EXPECT_EQ(ZupSlotHarian::Terjemah("HARI INI • BONUS"), "TODAY • BONUS!");
    EXPECT_EQ(ZupSlotHarian::Terjemah("HARI INI"), "TODAY");
    // The language is shared state, so it goes back to the source texts.
    ZupBahasa::Atur(0);
}

TEST_F(HarianTest, JackpotLookupIsFalseOutsideTheTable) {
    EXPECT_FALSE(ZupSlotHarian::KartuBonus(6));  // no manager
    // The result is not needed: once started, the manager is found by the lookup itself. Indexes
    // count from 0, so 6 is day 7, and -1 and 7 lie just outside the table.
    Buat();
    EXPECT_TRUE(ZupSlotHarian::KartuBonus(6));
    EXPECT_FALSE(ZupSlotHarian::KartuBonus(5));
    EXPECT_FALSE(ZupSlotHarian::KartuBonus(-1));
    EXPECT_FALSE(ZupSlotHarian::KartuBonus(7));
}

}  // namespace
}  // namespace zup::game::test
