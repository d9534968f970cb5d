/*
 * Gives the live tests a known starting point: empty preferences, a settable clock at UTC+7, no
 * server time, an empty scene and a log that can be searched. Much of the game's state is static,
 * so SetUp and TearDown both reset it, and a derived fixture has to call both. The helpers build a
 * mission manager, either plain or from a saved state written beforehand, and a message panel with
 * few parts wired.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bengkel/ZupMotorkuData.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/ZupWallet.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/live/LiveInstall.h"
#include "game/live/ZupMisiPelari.h"
#include "game/shell/ShellReset.h"
#include "platform/http/ServerClock.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

/// A day of local time at UTC+7 as the phone sees it.
inline DateTime lokal(int y, int mo, int d, int h, int mi, int s = 0) {
    // The parts must form a real date, because the result is dereferenced unchecked.
    return *DateTime::fromParts(y, mo, d, h, mi, s, 0, DateKind::Local);
}

class LiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-live-test-");
        resetShell();
        ZupMisi::reset();
        ZupMotorkuData::reset();
        DailyMissionManager::Instance = nullptr;
        PreferenceStore::shared().deleteAll();
        ServerClock::forget();
        clock = std::make_shared<TestClock>(DateTime(), TimeSpan::fromHours(7));
        // Setel needs the clock object made just above, and the time is set before the clock
        // becomes current, so that nobody reads the default DateTime.
        Setel(lokal(2026, 12, 30, 10, 0));
        Clock::setCurrent(clock);
        ZupMisi::Benih(7);
        logs.clear();
        // Collection starts here, so AdaLog does not find lines logged earlier in SetUp. The sink
        // holds a pointer to this fixture.
        sink = Log::addSink([this](const LogLine& l) { logs.push_back(l.text); });
        // Real-time waits (the toast's) follow the frames, as in a scripted run.
        FrameLoop::setRealClockFollowsFrames(true);
        playEmptyScene();
    }
    void TearDown() override {
        // Goes first, so that nothing logged during the rest of the teardown reaches the fixture
        // through the sink.
        Log::removeSink(sink);
        FrameLoop::reset();
        FrameLoop::setRealClockFollowsFrames(false);
        ZupMisi::reset();
        ZupMotorkuData::reset();
        DailyMissionManager::Instance = nullptr;
        EkonomiKait::reset();
        ServerClock::forget();
        Clock::setCurrent(nullptr);
        resetShell();
    }

    /// The phone's local time.
    void Setel(DateTime lokalKini) { clock->setUtcNow((lokalKini - TimeSpan::fromHours(7)).withKind(DateKind::Utc)); }

    // Adds the component and runs no frame; a caller that needs one runs it.
    DailyMissionManager* Buat() {
        GameObject* go = GameObject::create("DailyMissionManager");
        return go->addComponent<DailyMissionManager>();
    }
    /// A manager whose missions are the given catalogue ids, in slot order, progress 0.
    DailyMissionManager* BuatDengan(const std::vector<std::string>& ids, int urut = 5) {
        // Writes the state in the manager's own saved form and stores it before Buat, so the
        // manager loads these missions in place of drawing its own.
        std::string json = R"({"missions":[)";
        for (size_t i = 0; i < ids.size(); ++i)
            json += (i ? "," : "") + std::string(R"({"missionID":")") + ids[i] +
                    R"(","progress":0,"completed":false,"claimed":false})";
        // The last reset is set to 09:00 on the day SetUp chooses, one hour before its 10:00, so
        // the saved missions still belong to the current day.
        json += R"(],"lastResetTime":"2026-12-30 09:00:00","rerollAdsUsed":0,"rerollAllAdsUsed":0,)"
                R"("rerollAllAdsProgress":0,"urut":)" +
                std::to_string(urut) + "}";
        PreferenceStore::shared().setString(DailyMissionManager::KUNCI, json);
        return Buat();
    }
    static std::vector<std::string> Ids(const DailyMissionManager& m) {
        std::vector<std::string> out;
        // An empty slot gives "-", which keeps every id at the index of its slot.
        for (const auto& a : m.activeMissions) out.push_back(a && a->missionData ? a->missionData->missionID : "-");
        return out;
    }
    /// A panel with only its popup wired: the messages it shows can be read.
    static DailyMissionUI* BuatPanel() {
        GameObject* go = &RectTransform::create("DailyMissionUI")->gameObject();
        auto* p = go->addComponent<DailyMissionUI>();
        RectTransform* popup = RectTransform::create("Popup", &go->transform());
        p->missionCompletePopup = &popup->gameObject();
        p->missionCompleteText = popup->gameObject().addComponent<Text>();
        p->popupMessageText = RectTransform::create("Pesan", &popup->transform())->gameObject().addComponent<Text>();
        return p;
    }
    // An index past the list throws from at(); the slot itself must hold a mission, since it is
    // dereferenced.
    static ActiveMission& Misi(DailyMissionManager& m, size_t i) { return *m.activeMissions.at(i); }
    static std::string Simpanan() { return PreferenceStore::shared().getString(DailyMissionManager::KUNCI, ""); }
    // Matches any part of a line, so a test may quote a fragment such as "Dapet: 4294967294
    // Koin.".
    bool AdaLog(const std::string& s) const {
        for (const auto& l : logs)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }

    // Shared with Clock, so a test can move the time with Setel while the game reads the same
    // object.
    std::shared_ptr<TestClock> clock;
    std::vector<std::string> logs;
    int sink = 0;
};

}  // namespace zup::game::test
