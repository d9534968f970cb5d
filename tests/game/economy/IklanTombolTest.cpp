/*
 * Exercises advert buttons, the AdsManager entry points, the remote switch for forced adverts and
 * the interstitial shown on entering a scene. The usual path is to edit the configuration, make
 * objects or text, let frames or clock time pass, then read what was shown, stored or logged. The
 * code under test keeps static state, such as the configuration, hooks, switch and addresses, so
 * several tests put back what they changed before they end. Timing runs on the fixture's clock;
 * only the tests with a loopback server also wait in real time.
 */
#include <functional>
#include <thread>

#include "IklanFixture.h"
#include "game/shell/ZupAlamat.h"
#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"
#include "game/economy/EconomyManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

using IklanTombolTest = IklanTest;
using AdsManagerTest = IklanTest;
using SaklarIklanTest = IklanTest;

// ---------------------------------------------------------------- advert buttons

struct Adegan {
    std::string nama;
    // Construction registers the scene. The builder is captured by copy, so the registered
    // callback does not depend on this object staying alive. An empty builder is skipped, because
    // calling an empty std::function throws.
    explicit Adegan(std::string n, std::function<void()> isi = {}) : nama(std::move(n)) {
        SceneManager::registerScene(nama, [isi](Scene) {
            if (isi) isi();
        });
    }
};

// Sets only the fields these tests vary; the rest of the rule keeps its defaults. Scene and path
// may stay empty when a test hands the rule straight to PengikatTombol::Pasang, which needs no
// lookup.
AturanSlot slotTombol(const std::string& id, const std::string& scene = "", const std::string& path = "",
                      SumberSlot sumber = SumberSlot::TombolBaru) {
    AturanSlot s;
    s.id = id;
    s.scene = scene;
    s.pathObjek = path;
    s.sumber = sumber;
    return s;
}

Button* tombol(const std::string& nama, Transform* induk = nullptr) {
    RectTransform* rt = RectTransform::create(nama, induk);
    return rt->gameObject().addComponent<Button>();
}

// Two roots share the name. The bare name gives the first, a1, but "Kanvas/Btn" must pass over a1,
// which has no children, and find the child under a2. A missing remainder, an empty path and an
// empty root list give null.
TEST_F(IklanTombolTest, PathsFindTheRootOrTheFirstRootUnderWhichTheRestExists) {
    GameObject* a1 = GameObject::create("Kanvas");
    GameObject* a2 = GameObject::create("Kanvas");
    GameObject* anak = GameObject::create("Btn", &a2->transform());
    GameObject::create("Lain");
    const std::vector<GameObject*> akar = {a1, a2};
    EXPECT_EQ(PengikatTombol::CariPath(akar, "Kanvas"), a1);
    EXPECT_EQ(PengikatTombol::CariPath(akar, "Kanvas/Btn"), anak);
    EXPECT_EQ(PengikatTombol::CariPath(akar, "Kanvas/Tidak"), nullptr);
    EXPECT_EQ(PengikatTombol::CariPath(akar, ""), nullptr);
    EXPECT_EQ(PengikatTombol::CariPath({}, "Kanvas"), nullptr);
}

// One slot's object exists at load, one appears later, and one has an object but is marked as
// driven by code, so it must stay unbound.
TEST_F(IklanTombolTest, SceneButtonsAreBoundAtLoadAndLateOnesByTheWatcher) {
    tahan();
    IklanConfig& c = Iklan::Config();
    c.slots.push_back(slotTombol("awal", "UjiTombol", "Kanvas/Awal"));
    c.slots.push_back(slotTombol("telat", "UjiTombol", "Kanvas/Telat"));
    c.slots.push_back(slotTombol("kode", "UjiTombol", "Kanvas/Kode", SumberSlot::Kode));
    // The slots were pushed straight into the vector, so the index is rebuilt before the scene
    // load that has to find them.
    c.BangunUlangIndex();
    // "Telat" is left out of the builder on purpose, so the binding at load cannot find it.
    Adegan adegan("UjiTombol", [] {
        GameObject* k = GameObject::create("Kanvas");
        tombol("Awal", &k->transform());
        tombol("Kode", &k->transform());
    });
    SceneManager::loadScene("UjiTombol");
    frames(1);
    GameObject* awal = GameObject::find("Kanvas/Awal");
    ASSERT_NE(awal, nullptr);
    ASSERT_NE(awal->getComponent<IklanTombol>(), nullptr);
    EXPECT_EQ(awal->getComponent<IklanTombol>()->slotId, "awal");
    EXPECT_TRUE(awal->getComponent<IklanTombol>()->dariConfig);
    EXPECT_EQ(GameObject::find("Kanvas/Kode")->getComponent<IklanTombol>(), nullptr);
    // Counts "awal" and "telat": a slot already bound still counts, while the code-driven one does
    // not.
    EXPECT_EQ(PengikatPenjaga::JumlahPantau(), 2u);

    // Made two seconds into the scene: bound within 1.5 s of its creation.
    lewat(2.0);
    frames(1);
    Button* telat = tombol("Telat", &GameObject::find("Kanvas")->transform());
    frames(1);
    // Sixteen steps of 0.1 s allow 1.6 s, one step more than the 1.5 s limit, and the loop ends as
    // soon as the button is bound.
    for (int i = 0; i < 16 && !telat->gameObject().getComponent<IklanTombol>(); ++i) {
        lewat(0.1);
        frames(1);
    }
    EXPECT_NE(telat->gameObject().getComponent<IklanTombol>(), nullptr);

    // Another scene replaces it: the watcher forgets its slots.
    Adegan lain("UjiLain");
    SceneManager::loadScene("UjiLain");
    frames(1);
    lewat(2.0);
    frames(2);
    EXPECT_EQ(PengikatPenjaga::JumlahPantau(), 0u);
}

// A click counts only if the press found the button usable and came from the left button. The last
// case presses while it is disabled and releases while it is enabled, and must add nothing.
TEST_F(IklanTombolTest, OnlyAPrimaryClickOnAUsableButtonCounts) {
    tahan();
    // With 50 clicks per advert, the single counted click in this test stays far from the point
    // where an advert is due.
    Iklan::Config().PastikanSlotKode("uji", JenisIklan::Interstitial).klikPerIklan = 50;
    Button* b = tombol("Btn");
    frames(1);
    auto* t = b->gameObject().addComponent<IklanTombol>();
    t->slotId = "uji";
    PointerEventData e;
    struct Case {
        bool interaktifSaatTekan;
        PointerButton tombol;
        int tambah;
    };
    int sebelum = 0;
    for (const Case& k : {Case{true, PointerButton::Left, 1}, Case{true, PointerButton::Right, 0},
                          Case{true, PointerButton::Middle, 0}, Case{false, PointerButton::Left, 0}}) {
        b->setInteractable(k.interaktifSaatTekan);
        e.button = k.tombol;
        t->onPointerDown(e);
        b->setInteractable(true);  // usable again before the release
        t->onPointerClick(e);
        const int sekarang = prefs().getInt("AI_KLIK_uji");
        // The stored count carries over between cases, so the growth is compared: after the first
        // case it is 1, and the second expects 1 - 1 = 0.
        EXPECT_EQ(sekarang - sebelum, k.tambah);
        sebelum = sekarang;
    }
}

// A listener is switched off only when both its target and its method belong to the old adverts.
// One kept listener has the right target but another method, the other an advert method on a
// Button, so one click leaves lain at 2.
TEST_F(IklanTombolTest, BindingSwitchesOffTheOldAdvertListenersOnly) {
    GameObject* go = GameObject::create("AdsManager");
    auto* ads = go->addComponent<AdsManager>();
    Button* b = tombol("Btn");
    int lama = 0, lain = 0;
    b->onClick().addPersistentListener(ads, "ShowInterstitialInstant", [&](Object&) { ++lama; });
    b->onClick().addPersistentListener(ads, "IsRewardedAdAvailable", [&](Object&) { ++lain; });
    b->onClick().addPersistentListener(b, "RewardAds", [&](Object&) { ++lain; });
    // Binding comes after the listeners are added, since it is the binding that switches the old
    // ones off.
    PengikatTombol::Pasang(b->gameObject(), slotTombol("x"));
    b->onClick().invoke();
    EXPECT_EQ(lama, 0);
    EXPECT_EQ(lain, 2);
    // A null target is refused even when the type and method names match, and so is an empty
    // method name on a real target.
    EXPECT_FALSE(PengikatTombol::AdalahTargetIklanLama(nullptr, "AdsManager", "RewardAds"));
    EXPECT_FALSE(PengikatTombol::AdalahTargetIklanLama(ads, "AdsManager", ""));
}

TEST_F(IklanTombolTest, TheIconShowsOnlyWhenTheSlotAsksAndForcedAdvertsCanAppear) {
    tahan();
    IklanConfig& c = Iklan::Config();
    // The icon needs a sprite in the configuration as well as the slot's own flag, so the test
    // stops here if the sprite is absent.
    ASSERT_TRUE(c.ikonIklan);
    c.PastikanSlotKode("ikon", JenisIklan::Interstitial).tampilIkon = true;
    Button* b = tombol("Btn");
    PengikatTombol::Pasang(b->gameObject(), *c.CariSlot("ikon"));
    IklanTombol* t = b->gameObject().getComponent<IklanTombol>();
    frames(1);
    ASSERT_NE(t->Ikon(), nullptr);
    EXPECT_EQ(t->Ikon()->gameObject().name(), "[AturIklan Ikon]");
    EXPECT_TRUE(t->Ikon()->gameObject().activeSelf());
    EXPECT_EQ(RectTransform::of(t->Ikon()->gameObject()).sizeDelta(), (Vector2{48, 48}));
    // The remote switch turns forced adverts off: hidden within a second.
    Iklan::CekIklanPaksaDimatikan = [] { return true; };
    // Visibility is refreshed at intervals, so 1.1 s carries the clock past the one-second limit
    // before the frame that hides the icon.
    lewat(1.1);
    frames(1);
    EXPECT_FALSE(t->Ikon()->gameObject().activeSelf());
    // The hook is emptied so that the missing sprite alone explains the absent icon below.
    Iklan::CekIklanPaksaDimatikan = {};
    // Without an icon sprite no icon is wanted.
    c.ikonIklan.reset();
    Button* b2 = tombol("Btn2");
    PengikatTombol::Pasang(b2->gameObject(), *c.CariSlot("ikon"));
    EXPECT_EQ(b2->gameObject().getComponent<IklanTombol>()->Ikon(), nullptr);
}

// ---------------------------------------------------------------- AdsManager

TEST_F(AdsManagerTest, AWatchedCoinAdvertPaysThroughTheMoneyManager) {
    // The simulated player answers inside the call, so the balance can be checked without running
    // a frame.
    Iklan::BuatPemutar = [] { return std::make_unique<PemutarSimulasi>(); };
    EconomyManager* m = manager(50'000, true);
    GameObject* go = GameObject::create("AdsManager");
    auto* ads = go->addComponent<AdsManager>();
    frames(1);
    ads->RewardAds();
    // One watched advert pays 1,500: 50,000 becomes 51,500.
    EXPECT_EQ(m->GetMoney(), 51'500);
    EXPECT_FALSE(prefs().hasKey("Money"));
    // Without a money manager the wallet itself is paid.
    destroy(&m->gameObject());
    frames(1);
    EconomyManager::Instance = nullptr;
    ads->RewardAds();
    // The wallet already holds the first reward, so the second brings 51,500 + 1,500 = 53,000.
    EXPECT_EQ(ZupWallet::GetKoin(), 53'000);

    bool dijawab = false;
    ads->ShowRewardedForUnlock([&](bool w) { dijawab = w; });
    EXPECT_TRUE(dijawab);
    EXPECT_EQ(prefs().getInt("FeatureUnlocked"), 1);
}

TEST_F(AdsManagerTest, SwitchedOffEntryPointsDoNothingAndRewardedCallersHearNo) {
    Iklan::BuatPemutar = [] { return std::make_unique<PemutarSimulasi>(); };
    GameObject* go = GameObject::create("AdsManager");
    auto* ads = go->addComponent<AdsManager>();
    ads->adsEnabled = false;
    std::vector<bool> jawab;
    ads->ShowRewardedAdCallback([&](bool w) { jawab.push_back(w); });
    ads->ShowRewardedForUnlock([&](bool w) { jawab.push_back(w); });
    ads->Klick7xmunculiklan();
    ads->ShowInterstitialInstant();
    ads->RewardAds();
    // Comparing the whole list proves that each callback ran exactly once with false; a caller
    // left without an answer would make the list shorter.
    EXPECT_EQ(jawab, (std::vector<bool>{false, false}));
    EXPECT_EQ(prefs().getInt("SavedIntervalClick"), 0);
    EXPECT_EQ(prefs().getInt("SavedInstantClick"), 0);
    EXPECT_TRUE(tampil.empty());
}

TEST_F(AdsManagerTest, TheEconomysAdvertPointsReachTheEngine) {
    Iklan::BuatPemutar = [] { return std::make_unique<PemutarSimulasi>(); };
    GameObject* go = GameObject::create("AdsManager");
    go->addComponent<AdsManager>();
    // The hooks work as soon as the component is added; no frame runs in between.
    EkonomiKait::kait().kreatorLokal = [] { return true; };
    EXPECT_TRUE(Iklan::BebasIklanPaksa());
    EkonomiKait::kait().kreatorLokal = {};
    EkonomiKait::mintaIklanHadiah("sewa_bengkel", {});
    EkonomiKait::mintaIklanHadiah("sewa_premium4", {});
    // The rental key picks the rewarded slot, and the digit in "sewa_premium4" does not appear in
    // the slot name.
    EXPECT_EQ(tampil, (std::vector<std::string>{"Rewarded rw_bengkel", "Rewarded rw_premium"}));
    EkonomiKait::kait().hitungKlikIklan();
    EkonomiKait::kait().iklanInstan();
    EXPECT_EQ(prefs().getInt("SavedIntervalClick"), 1);
    EXPECT_EQ(prefs().getInt("SavedInstantClick"), 1);
    // Without an instance the rental hears "not watched".
    destroy(go);
    frames(1);
    // Starts as true, so the false checked below can only come from the callback.
    bool jawab = true;
    EkonomiKait::mintaIklanHadiah("sewa_x", [&](bool w) { jawab = w; });
    EXPECT_FALSE(jawab);
}

// ---------------------------------------------------------------- the remote switch

TEST_F(SaklarIklanTest, SwitchFiles) {
    struct Case {
        const char* teks;
        bool mati;
    };
    // The key ignores case, accepts = or :, and tolerates spaces, quotes, a trailing comma or
    // semicolon, a byte order mark and CRLF. Comment lines, lines without a key and other keys are
    // ignored. When the key is repeated the last line wins, and empty text leaves forced adverts
    // on.
    const Case kasus[] = {
        {"  IKLAN_PAKSA  =  \"OFF\";  ", true},
        {"iklan_paksa: no", true},
        {"\xEF\xBB\xBFiklan_paksa=mati\r\n", true},
        {"iklan_paksa='0',", true},
        {"iklan_paksa=yes", false},
        {"# iklan_paksa=off\n// iklan_paksa=off\n=off\nlain=off", false},
        {"iklan_paksa=off\niklan_paksa=on", false},
        {"", false},
    };
    for (const Case& k : kasus) {
        ZupSaklarIklan::Baca(k.teks);
        EXPECT_EQ(ZupSaklarIklan::PaksaMati(), k.mati) << k.teks;
    }
}

// Western Indonesian time is UTC+7, so 20 December ends at 17:00 UTC that same day. Dates may put
// the year or the day first, with dashes or slashes.
TEST_F(SaklarIklanTest, AnEndDateLastsToTheEndOfThatDayInWesternIndonesianTime) {
    const char* bentuk[] = {"2026-12-20", "2026-12-20", "2026/12/20", "20-12-2026", "20/12/2026"};
    for (const char* t : bentuk) {
        ZupSaklarIklan::Baca(std::string("iklan_paksa=off\nmati_sampai=") + t);
        ASSERT_TRUE(ZupSaklarIklan::AdaBatas()) << t;
        EXPECT_EQ(ZupSaklarIklan::SampaiUtc(), *DateTime::fromParts(2026, 12, 20, 17, 0, 0)) << t;
    }
    // Month and day may have a single digit.
    ZupSaklarIklan::Baca("iklan_paksa=off\nmati_sampai=2026-1-5");
    EXPECT_EQ(ZupSaklarIklan::SampaiUtc(), *DateTime::fromParts(2026, 1, 5, 17, 0, 0));

    // One second before the limit the switch still holds. Advancing by one second lands exactly on
    // 17:00:00, where it no longer does, so the limit itself is excluded.
    clock->setUtcNow(*DateTime::fromParts(2026, 12, 20, 16, 59, 59, 0, DateKind::Utc));
    ZupSaklarIklan::Baca("iklan_paksa=off\nmati_sampai=20/12/2026");
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati());
    clock->advance(TimeSpan::fromSeconds(1));
    EXPECT_FALSE(ZupSaklarIklan::PaksaMati()) << "forced adverts return without a new fetch";

    LogCapture log;
    // An unreadable date is logged and dropped, but the switch line still counts, so forced
    // adverts stay off with no end. An empty date also sets no limit.
    ZupSaklarIklan::Baca("iklan_paksa=off\nmati_sampai=besok");
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati());
    EXPECT_FALSE(ZupSaklarIklan::AdaBatas());
    EXPECT_TRUE(log.contains("[SaklarIklan] tanggal mati_sampai ga kebaca: 'besok'"));
    ZupSaklarIklan::Baca("iklan_paksa=off\nmati_sampai=");
    EXPECT_FALSE(ZupSaklarIklan::AdaBatas());
}

// No fetch is started here: Boot alone must bring the stored text to the engine.
TEST_F(SaklarIklanTest, TheCachedSwitchIsReadAtStartAndReachesTheEngine) {
    prefs().setString(ZupSaklarIklan::KunciTeks, "iklan_paksa=off");
    LogCapture log;
    ZupSaklarIklan::Boot();
    EXPECT_TRUE(log.contains("[SaklarIklan] (dari simpanan) iklan paksa MATI"));
    EXPECT_TRUE(Iklan::PaksaDimatikan());
    ZupSaklarIklan::FITUR_AKTIF = false;
    EXPECT_FALSE(Iklan::PaksaDimatikan());
    // The flag is static, so it is set back for the tests that follow.
    ZupSaklarIklan::FITUR_AKTIF = true;
}

TEST_F(SaklarIklanTest, TheFileIsFetchedAtStartThenEveryHalfHourAndABadReplyKeepsTheSwitch) {
    zup::test::LoopbackServer server;
    // The request handler runs on a server thread, so the reply text, status and hit count it
    // shares with the test are guarded by this mutex.
    std::mutex m;
    std::string isi = "# saklar\niklan_paksa = off\nmati_sampai=2027-01-05\n";
    int status = 200, hits = 0;
    // One request per connection, so no idle connection is left open between fetches half an hour
    // of game time apart.
    server.routes().set_keep_alive_max_count(1);
    server.routes().Get("/berkas/saklar_iklan.txt", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m);
        ++hits;
        res.status = status;
        res.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
        res.set_content(isi, "text/plain");
    });
    ASSERT_TRUE(server.start());
    ZupAlamat::Atur("berkas", server.url("/berkas/"));
    ZupSaklarIklan::Boot();
    LogCapture log;
    // Boot comes first to load the stored switch, then this starts the fetching. The log capture
    // sits between them, so the messages checked below come from the fetch.
    ZupSaklarIklan::Pasang();
    // Until the server saw the n-th request and the game has read its reply (a loaded machine
    // can take many frames between the two).
    auto sampai = [&](int n, const std::function<bool()>& terbaca) {
        for (int i = 0; i < 2000; ++i) {
            bool dilayani = false;
            {
                std::lock_guard lock(m);
                // The lock covers only this read, leaving the handler free to answer while frames
                // run. At least three frames pass before the wait can end.
                dilayani = hits >= n && i > 2;
            }
            if (dilayani && terbaca()) break;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Running out of rounds does not fail by itself; the checks after the call do that.
        frames(3);
    };
    sampai(1, [&] { return log.contains("[SaklarIklan] iklan paksa sekarang MATI"); });
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati());
    EXPECT_TRUE(Iklan::PaksaDimatikan());
    // The end day is included, so 5 January is logged as midnight at the start of 6 January.
    EXPECT_TRUE(log.contains("[SaklarIklan] iklan paksa sekarang MATI sampai 2027-01-06 00:00 WIB"));
    EXPECT_EQ(prefs().getString(ZupSaklarIklan::KunciTeks), isi);
    {
        std::lock_guard lock(m);
        isi = "halaman lain";
    }
    // 1,799 s is one short of half an hour, so no second request may come; 2 s more passes the
    // mark.
    lewat(1799);
    frames(5);
    EXPECT_EQ(hits, 1) << "not before half an hour";
    lewat(2);
    sampai(2, [&] { return log.contains("[SaklarIklan] file kebaca tapi ga ada baris iklan_paksa"); });
    EXPECT_TRUE(log.contains("[SaklarIklan] file kebaca tapi ga ada baris iklan_paksa"));
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati());
    {
        std::lock_guard lock(m);
        status = 500;
        // This body would switch forced adverts back on if it were read, so only the 500 status
        // can keep the old switch in place.
        isi = "iklan_paksa=on";
    }
    lewat(1801);
    // No log line is awaited for the failed reply, so the wait rests on the third request and the
    // extra frames.
    sampai(3, [&] { return true; });
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati());
    // rfind from position 0 matches only at the start, so this shows that the first good file is
    // still the stored text.
    EXPECT_EQ(prefs().getString(ZupSaklarIklan::KunciTeks).rfind("# saklar", 0), 0u);
    server.stop();
    ZupAlamat::reset();
}

TEST_F(SaklarIklanTest, AnEndlessSwitchFileStopsAtTheLimitAndKeepsTheCachedSwitch) {
    zup::test::LoopbackServer server;
    // The answer opens with a line that would turn forced adverts on, so reading even the part
    // received before the cut would break the last checks.
    zup::test::serveEndless(server.routes(), "/berkas/saklar_iklan.txt", "iklan_paksa=on\n", '#');
    ASSERT_TRUE(server.start());
    ZupAlamat::Atur("berkas", server.url("/berkas/"));
    prefs().setString(ZupSaklarIklan::KunciTeks, "iklan_paksa=off");
    ZupSaklarIklan::Boot();
    LogCapture log;
    // Taken after the server and the cached switch are ready, so the growth measured covers the
    // fetch. The peak never falls, which lets it show memory already released.
    const long sebelum = zup::test::peakResidentKiB();
    ZupSaklarIklan::Pasang();
    for (int i = 0; i < 2000 && !log.contains("[Http] too large error"); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(3);
    EXPECT_LT(zup::test::peakResidentKiB() - sebelum, zup::test::kPeakSlackKiB) << "KiB over the peak before the fetch";
    EXPECT_TRUE(log.contains("[Http] too large error for " + server.url("/berkas/saklar_iklan.txt")));
    EXPECT_TRUE(ZupSaklarIklan::PaksaMati()) << "the cached switch stays";
    EXPECT_EQ(prefs().getString(ZupSaklarIklan::KunciTeks), "iklan_paksa=off");
    server.stop();
    ZupAlamat::reset();
}

// The gap counts from the app's start for the first advert and from the previous advert
// afterwards: 100 s is too early, 121 s is enough, and 240 - 121 = 119 s is again too early.
TEST_F(IklanTest, TheLobbyEntryInterstitialWaitsForItsGapSinceStart) {
    realNow = 0.0;
    PemutarTahan& p = tahan();
    realNow = 100.0;  // the app has run 100 s
    Iklan::CobaIklanScene("SCENEBARU");
    EXPECT_TRUE(tampil.empty());
    realNow = 121.0;
    Iklan::CobaIklanScene("SCENEBARU");
    EXPECT_EQ(tampil, std::vector<std::string>{"Interstitial pindah_scene"});
    // Closes the held advert, so the later refusals cannot be put down to one still being open.
    p.tutup.back()();
    realNow = 240.0;  // 119 s after the last one
    Iklan::CobaIklanScene("SCENEBARU");
    Iklan::CobaIklanScene("SCENEGAMEPLAY");
    EXPECT_EQ(tampil.size(), 1u);
}

}  // namespace
}  // namespace zup::game::test
