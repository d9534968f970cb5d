// Repairing blown engines: by advert with a daily quota per bike, and the coin service.

#include "EngineFixture.h"
#include "game/engine/ZupPerbaikiMesin.h"
#include "platform/phone/MainQueue.h"
#include "platform/text/Clock.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Drives the advert repair and the manager's coin service with a fake advert, a test clock and a
// queue pumped by hand. The tampilkanIklan hook keeps the completion callback in pending, and
// repair() either answers it or leaves it waiting, so each case picks whether and when an advert
// ends. A successful advert repair shows as a cleared overheated flag and a smaller Sisa. Hooks,
// queue and clock are shared between cases, so TearDown puts them back before the base fixture's
// own teardown.
class EngineRepair : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 2026-12-28 23:00 local (UTC+7).
        clock = std::make_shared<TestClock>(*DateTime::fromParts(2026, 12, 28, 16, 0, 0), TimeSpan::fromParts(0, 7, 0, 0));
        Clock::setCurrent(clock);
        MainQueue::shared().clear();
        ZupPerbaikiMesin::reset();
        // ready and refuse are read through the captured fixture at call time, so a case can flip
        // them between requests.
        ZupPerbaikiMesin::iklanSiap = [this] { return ready; };
        ZupPerbaikiMesin::tampilkanIklan = [this](const std::string& slot, std::function<void(bool)> done) {
            slots.push_back(slot);
            // Kept even when the show is refused, so pending can hold a callback after a false
            // return.
            pending = std::move(done);
            return !refuse;
        };
        engine = manager({});
        frames(1);
    }
    void TearDown() override {
        ZupPerbaikiMesin::iklanSiap = {};
        ZupPerbaikiMesin::tampilkanIklan = {};
        ZupPerbaikiMesin::reset();
        MainQueue::shared().clear();
        Clock::setCurrent(nullptr);
        EngineTest::TearDown();
    }
    /// Asks for a repair; the advert answers `watched` at once unless told not to.
    std::pair<bool, std::string> repair(const std::string& id, std::optional<bool> watched = true) {
        std::pair<bool, std::string> got{false, "<none>"};
        ZupPerbaikiMesin::Perbaiki(id, [&](bool ok, const std::string& m) { got = {ok, m}; });
        if (watched && pending) {
            // Moved out and cleared before the call, so one answer cannot be given twice and a
            // request made inside the callback could store its own.
            auto done = std::move(pending);
            pending = nullptr;
            done(*watched);
        }
        return got;
    }
    std::shared_ptr<TestClock> clock;
    EngineTuningManager* engine = nullptr;
    bool ready = true, refuse = false;
    std::vector<std::string> slots;
    std::function<void(bool)> pending;
};

TEST_F(EngineRepair, ThreeRepairsABikeADayAndANewDayStartsAgain) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        engine->SetOverheated("BEAT", true);
        auto [ok, msg] = repair("BEAT");
        EXPECT_TRUE(ok) << i;
        EXPECT_FALSE(engine->IsOverheated("BEAT"));
        // The quota of three runs down as 2, 1, 0 for i = 0, 1, 2.
        EXPECT_EQ(ZupPerbaikiMesin::Sisa("BEAT"), 2 - i);
    }
    EXPECT_TRUE(log.contains("[PerbaikiMesin] BEAT diperbaiki lewat iklan · sisa jatah motor ini hari ini 2/3"));
    EXPECT_EQ(slots.front(), "rw_perbaiki_mesin");
    // The count is kept per bike, so another bike still has all three.
    EXPECT_EQ(ZupPerbaikiMesin::Sisa("JUPITERZ"), 3);
    engine->SetOverheated("BEAT", true);
    auto [ok, msg] = repair("BEAT");
    EXPECT_FALSE(ok);
    EXPECT_EQ(msg, "Jatah perbaiki motor ini hari ini habis (3x). Besok bisa lagi, atau pakai motor lain dulu.");
    EXPECT_TRUE(engine->IsOverheated("BEAT"));
    EXPECT_EQ(PreferenceStore::shared().getString("ZUP_PERBAIKI_IKLAN_TGL_BEAT"), "20261228");
    // The clock goes from 16:00 to 18:00 UTC, still the 28th there, while local time goes from
    // 23:00 to 01:00 on the 29th. Only a quota that follows the local date starts again here.
    clock->advance(TimeSpan::fromParts(0, 2, 0, 0));  // past local midnight
    EXPECT_EQ(ZupPerbaikiMesin::Sisa("BEAT"), 3);  // yesterday's three count for nothing today
    EXPECT_TRUE(repair("BEAT").first);
    EXPECT_EQ(ZupPerbaikiMesin::Sisa("BEAT"), 2);
    EXPECT_EQ(ZupPerbaikiMesin::Sisa(""), 3);
}

TEST_F(EngineRepair, AdvertsThatFailOrNeverAnswerDoNotHoldTheRepair) {
    engine->SetOverheated("BEAT", true);
    ready = false;
    // An advert that is not ready is never shown, so pending stays empty and this message comes
    // straight from Perbaiki.
    EXPECT_EQ(repair("BEAT").second, "Iklan belum siap. Tunggu sebentar, terus coba lagi.");
    EXPECT_FALSE(ZupPerbaikiMesin::LagiIklan());
    ready = true;
    EXPECT_EQ(repair("BEAT", false).second, "Iklan belum selesai ditonton.");
    EXPECT_TRUE(engine->IsOverheated("BEAT"));
    // Neither the missing advert nor the one broken off has used up quota.
    EXPECT_EQ(ZupPerbaikiMesin::Sisa("BEAT"), 3);

    // A refused show frees the request at once.
    refuse = true;
    // With nullopt repair() answers nothing itself, so the message can only come from the refused
    // show.
    EXPECT_EQ(repair("BEAT", std::nullopt).second, "Iklan belum selesai ditonton.");
    EXPECT_FALSE(ZupPerbaikiMesin::LagiIklan());
    refuse = false;

    // While an advert shows, a second tap does nothing and calls nothing back.
    auto first = repair("BEAT", std::nullopt);
    EXPECT_EQ(first.second, "<none>");
    EXPECT_TRUE(ZupPerbaikiMesin::LagiIklan());
    // Moved aside and not run: the repair() call it belongs to has returned, and the local result
    // its callback would write to is gone.
    auto keep = std::move(pending);
    EXPECT_EQ(repair("BEAT", std::nullopt).second, "<none>");
    // It never answers: after the real-time limit the request counts as not watched.
    std::string late = "<none>";
    pending = nullptr;
    // The request from above is still open, and without this reset the next Perbaiki would be
    // ignored like a second tap.
    ZupPerbaikiMesin::reset();
    ZupPerbaikiMesin::Perbaiki("BEAT", [&](bool, const std::string& m) { late = m; });
    ASSERT_TRUE(ZupPerbaikiMesin::LagiIklan());
    // The queue is advanced to one second before the limit, where the request must still wait; the
    // two seconds after that end one second past it.
    MainQueue::shared().pump(ZupPerbaikiMesin::BATAS_IKLAN_DETIK - 1);
    EXPECT_TRUE(ZupPerbaikiMesin::LagiIklan());
    MainQueue::shared().pump(2);
    EXPECT_FALSE(ZupPerbaikiMesin::LagiIklan());
    EXPECT_EQ(late, "Iklan belum selesai ditonton.");
    pending(true);  // an answer after the limit changes nothing
    EXPECT_TRUE(engine->IsOverheated("BEAT"));
    EXPECT_TRUE(repair("BEAT").first);  // the next request works
}

TEST_F(EngineRepair, AHealthyEngineNeedsNoAdvert) {
    auto [ok, msg] = repair("BEAT");
    EXPECT_TRUE(ok);
    EXPECT_EQ(msg, "");
    // No slot name was recorded, so no advert was asked for.
    EXPECT_TRUE(slots.empty());
    // Repaired elsewhere while the advert ran: success without a count.
    engine->SetOverheated("BEAT", true);
    // The caller may pass no callback; the request still runs and waits for its advert.
    ZupPerbaikiMesin::Perbaiki("BEAT", nullptr);
    engine->SetOverheated("BEAT", false);
    pending(true);
    EXPECT_EQ(ZupPerbaikiMesin::Sisa("BEAT"), 3);
}

TEST_F(EngineRepair, TheFirstServiceIsFreeTheNextCostsCoins) {
    int64_t spent = 0;
    bool enough = false;
    // False stands for too few coins and takes nothing; true means the price has been taken.
    EngineBike::spendMoney = [&](int64_t c) -> std::optional<bool> {
        if (!enough) return false;
        spent += c;
        return true;
    };
    EXPECT_TRUE(engine->ServisMotor("BEAT"));  // not blown: nothing to do
    EXPECT_TRUE(engine->ServisGratisTersedia());
    engine->SetOverheated("BEAT", true);
    EXPECT_EQ(engine->BiayaServisSaatIni(), 0);
    EXPECT_TRUE(engine->ServisMotor("BEAT"));
    EXPECT_FALSE(engine->IsOverheated("BEAT"));
    EXPECT_EQ(PreferenceStore::shared().getInt("ENGINE_SERVIS_GRATIS_DIPAKAI"), 1);
    EXPECT_EQ(spent, 0);

    engine->SetOverheated("JUPITERZ", true);
    // The free service exists once for all bikes: BEAT used it, so JUPITERZ has to pay.
    EXPECT_FALSE(engine->ServisGratisTersedia());
    EXPECT_EQ(engine->BiayaServisSaatIni(), 500000);
    EXPECT_FALSE(engine->ServisMotor("JUPITERZ"));  // not enough coins
    EXPECT_TRUE(engine->IsOverheated("JUPITERZ"));
    enough = true;
    EXPECT_TRUE(engine->ServisMotor("JUPITERZ"));
    EXPECT_EQ(spent, 500000);
    EXPECT_FALSE(engine->IsOverheated("JUPITERZ"));

    EngineBike::spendMoney = {};  // no economy manager: a paid service fails
    engine->SetOverheated("JUPITERZ", true);
    EXPECT_FALSE(engine->ServisMotor("JUPITERZ"));
    engine->biayaServis = 0;  // free for everyone, each time writing the flag
    PreferenceStore::shared().deleteKey("ENGINE_SERVIS_GRATIS_DIPAKAI");
    // With the flag deleted and the free first service switched off, the 1 read below can only
    // come from this service at price zero.
    engine->servisPertamaGratis = false;
    EXPECT_TRUE(engine->ServisMotor("JUPITERZ"));
    EXPECT_EQ(PreferenceStore::shared().getInt("ENGINE_SERVIS_GRATIS_DIPAKAI"), 1);
}
