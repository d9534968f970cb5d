// The push preparation on the phone's stand-ins, the social links and the
// credits panel of the lobby.
#include "LiveFixture.h"
#include "game/live/FollowOurSosmed.h"
#include "game/live/GameCreditsUI.h"
#include "game/live/LobiSosmed.h"
#include "game/live/NotificationManager.h"
#include "platform/android/AndroidBridge.h"
#include "platform/device/AppQuit.h"
#include "platform/device/Clipboard.h"
#include "platform/device/LinkOpener.h"
#include "platform/phone/MainQueue.h"
#include "platform/push/PushService.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"

namespace zup::game::test {
namespace {

class PushTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // A manager left by another suite's install would answer instead of the one under test.
        if (NotificationManager* m = NotificationManager::Instance.get()) destroyImmediate(&m->gameObject());
        NotificationManager::Instance.reset();
        // Copied before any test touches them.
        android = AndroidBridge::shared().settings();
        push = PushService::shared().settings();
        NotificationManager::TundaStart = true;
        NotificationManager::OverlayBawaan = false;
    }
    void TearDown() override {
        // The manager goes before the settings are restored, so it cannot react to them.
        if (NotificationManager* m = NotificationManager::Instance.get()) destroyImmediate(&m->gameObject());
        NotificationManager::Instance.reset();
        AndroidBridge::shared().settings() = android;
        PushService::shared().settings() = push;
        Clipboard::reset();
        LiveTest::TearDown();
    }
    // Frames with the phone's answers delivered, as the running game pumps them.
    static void Jalan(int n) {
        for (int i = 0; i < n; ++i) {
            // Answers are delivered before the frame, so code running in that frame already sees
            // them. Forty passes are 2 s.
            MainQueue::shared().pump(0.05);
            FrameLoop::runFrames(1, 0.05f);
        }
    }
    // Finds the text anywhere within a line, so a caller may give just the beginning of a message.
    bool AdaLog(const std::string& teks) const {
        for (const std::string& l : logs)
            if (l.find(teks) != std::string::npos) return true;
        return false;
    }
    AndroidSettings android;
    PushSettings push;
};

TEST_F(PushTest, OnANewPhoneTheChannelPermissionTopicAndTokenArePrepared) {
    AndroidBridge& a = AndroidBridge::shared();
    // From API level 33 on, Android asks the user before an app may show notifications; removing
    // the grant below makes the request necessary.
    a.settings().apiLevel = 34;
    a.settings().grantedPermissions.erase(NotificationManager::IZIN);
    // The bridge keeps its records from test to test, so later checks compare with these counts
    // instead of with zero.
    const size_t kanal = a.notificationChannels().size(), izin = a.permissionRequests().size();
    NotificationManager::Bootstrap();
    NotificationManager* m = NotificationManager::Instance.get();
    ASSERT_TRUE(m);
    Jalan(1);
    EXPECT_EQ(a.permissionRequests().size(), izin);  // two frames first
    Jalan(40);
    // The bridge keeps one record per channel id, as the phone does.
    ASSERT_EQ(a.notificationChannels().size(), std::max<size_t>(kanal, 1));
    const NotificationChannelRecord c = a.notificationChannels().back();
    EXPECT_EQ(c.id, "zup_default");
    EXPECT_EQ(c.name, "ZUP");
    EXPECT_EQ(c.importance, 4);
    EXPECT_TRUE(c.vibration);
    ASSERT_EQ(a.permissionRequests().size(), izin + 1);
    EXPECT_EQ(a.permissionRequests().back(), "android.permission.POST_NOTIFICATIONS");
    EXPECT_TRUE(m->Ready());
    EXPECT_EQ(m->CurrentToken(), PushService::shared().settings().token);
    EXPECT_TRUE(AdaLog("[Notif] ✅ Subscribe topik 'all_players' — siap terima broadcast."));
    // The token itself never reaches the log.
    for (const std::string& l : logs) EXPECT_EQ(l.find(m->CurrentToken()), std::string::npos) << l;
    // A foreground message is only logged; a second manager destroys itself.
    PushService::shared().deliver({true, "Event", "Balap malam ini", {}});
    Jalan(2);
    EXPECT_TRUE(AdaLog("[Notif] 📩 Masuk (foreground): Event — Balap malam ini"));
    GameObject::create(NotificationManager::NAMA_OBJEK)->addComponent<NotificationManager>();
    Jalan(1);
    // The first manager stays the shared one, and the search, which includes inactive objects,
    // finds no second.
    EXPECT_EQ(NotificationManager::Instance.get(), m);
    EXPECT_EQ(findObjectsOfType<NotificationManager>(true).size(), 1u);
}

TEST_F(PushTest, AnOldPhoneGetsNoChannelAndAGrantedPermissionIsNotAskedAgain) {
    AndroidBridge& a = AndroidBridge::shared();
    // Notification channels arrived with API level 26, so at 25 there is nothing to create.
    a.settings().apiLevel = 25;
    a.settings().grantedPermissions.insert(NotificationManager::IZIN);
    const size_t kanal = a.notificationChannels().size(), izin = a.permissionRequests().size();
    NotificationManager::TundaStart = false;
    NotificationManager::Bootstrap();
    Jalan(20);
    EXPECT_EQ(a.notificationChannels().size(), kanal);
    EXPECT_EQ(a.permissionRequests().size(), izin);
    // The channel step is skipped, not tried and failed.
    EXPECT_FALSE(AdaLog("[Notif] Bikin channel gagal"));
    // The rest of the preparation still completes without a channel or a request.
    EXPECT_TRUE(NotificationManager::Instance->Ready());
}

TEST_F(PushTest, WithoutThePushServiceNothingIsAttachedAndTheOverlayWaits) {
    struct Case {
        PushAvailability status;
        bool faulted;
        const char* disebut;
    };
    // Two ways to have no push: the service is missing, or it is there but the check itself
    // faults. Both must leave the manager not ready and without a token.
    for (const Case c : {Case{PushAvailability::Missing, false, "UnavailableMissing"}, Case{PushAvailability::Available, true, "faulted"}}) {
        PushService::shared().settings().availability = c.status;
        PushService::shared().settings().checkFaults = c.faulted;
        NotificationManager::OverlayBawaan = true;
        NotificationManager::Bootstrap();
        NotificationManager* m = NotificationManager::Instance.get();
        Jalan(40);
        EXPECT_FALSE(m->Ready()) << c.disebut;
        EXPECT_TRUE(m->CurrentToken().empty()) << c.disebut;
        // The reason follows an opening bracket; whatever the log adds after it is left open.
        EXPECT_TRUE(AdaLog(std::string("(") + c.disebut)) << c.disebut;
        ASSERT_TRUE(m->TeksOverlay());
        EXPECT_NE(m->TeksOverlay()->text().find("(nunggu 2-5 detik...)"), std::string::npos);
        EXPECT_NE(m->TeksOverlay()->text().find("Ready: False   |   Topik: all_players"), std::string::npos);
        // Without a token there is nothing to copy, so the button is not made at all.
        EXPECT_EQ(m->TombolSalin(), nullptr);
        // Each round needs a manager of its own: with the old one still in place, the next
        // Bootstrap would not be tested from the start.
        destroyImmediate(&m->gameObject());
        NotificationManager::Instance.reset();
    }
}

TEST_F(PushTest, TheOverlayCopiesTheTokenOnceThereIsOne) {
    NotificationManager::OverlayBawaan = true;
    NotificationManager::Bootstrap();
    NotificationManager* m = NotificationManager::Instance.get();
    // Time for the token to arrive and for the overlay to be drawn again with its button.
    Jalan(40);
    ASSERT_FALSE(m->CurrentToken().empty());
    Button* salin = m->TombolSalin();
    ASSERT_TRUE(salin);
    salin->press();
    // The whole token is copied, although the log never shows it.
    EXPECT_EQ(Clipboard::text(), m->CurrentToken());
    EXPECT_NE(m->TeksOverlay()->text().find("Ready: True"), std::string::npos);
}

// Opened links and quit requests are recorded in statics, so they are cleared after each test;
// otherwise the counts would include those of the test before.
class SosmedKreditTest : public LiveTest {
protected:
    void TearDown() override {
        LinkOpener::reset();
        AppQuit::reset();
        LiveTest::TearDown();
    }
    bool AdaLog(const std::string& teks) const {
        for (const std::string& l : logs)
            if (l.find(teks) != std::string::npos) return true;
        return false;
    }
    // Frames with the tweens stepped, as the running game's frame hook does.
    static void Jalan(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame runs first and then the tweens, both by 0.02 s, so 50 passes are one
            // second.
            FrameLoop::runFrames(1, 0.02f);
            TweenEngine::shared().update(0.02f, 0.02f);
        }
    }
};

TEST_F(SosmedKreditTest, ARecordWithoutAnAddressWarnsAndTheOthersOpenTheirPages) {
    GameObject* go = GameObject::create("Sosmed");
    // Inactive until the list is filled, because the component reads its records when it starts.
    go->setActive(false);
    auto* s = go->addComponent<FollowOurSosmed>();
    auto tombol = [](const std::string& nama) { return GameObject::create(nama)->addComponent<Button>(); };
    Button* ig = tombol("IG");
    Button* kosong = tombol("Kosong");
    // Counts presses that still reach the old actions.
    int lama = 0;
    ig->onClick().addListener([&] { ++lama; });  // an old action, removed first
    kosong->onClick().addListener([&] { ++lama; });
    // One complete record, one without an address and one without a button; each of the last two
    // gets its own warning.
    s->sosmedList = {{"Instagram", ig, "https://zupgame.example/ig"}, {"TikTok", kosong, ""}, {"YouTube", nullptr, "https://x.example"}};
    go->setActive(true);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(AdaLog("⚠️ Woy Bang! TikTok Button-nya belum dimasukin atau Link-nya kosong!"));
    EXPECT_TRUE(AdaLog("⚠️ Woy Bang! YouTube Button-nya belum dimasukin atau Link-nya kosong!"));
    ig->press();
    // The old action was replaced, not joined by the new one.
    EXPECT_EQ(lama, 0);
    EXPECT_TRUE(AdaLog("Membuka Link: https://zupgame.example/ig"));
    ASSERT_EQ(LinkOpener::opened().size(), 1u);
    EXPECT_EQ(LinkOpener::opened()[0], "https://zupgame.example/ig");
    kosong->press();  // left alone
    // A record that cannot be used leaves its button as it was: the old action runs and no page
    // opens.
    EXPECT_EQ(lama, 1);
    EXPECT_EQ(LinkOpener::opened().size(), 1u);
}

TEST_F(SosmedKreditTest, TheSettingsRecordsAreReadAndBadTextGivesNone) {
    // A record without an address is kept with an empty one, while the bare number is skipped, so
    // three elements give two records.
    const auto daftar = BacaSosmed(R"({"sosmed":[{"namaSosmed":"IG","urlLink":"https://a.example"},{"namaSosmed":"TT"},7]})");
    ASSERT_EQ(daftar.size(), 2u);
    EXPECT_EQ(daftar[0].urlLink, "https://a.example");
    EXPECT_EQ(daftar[1].namaSosmed, "TT");
    EXPECT_TRUE(daftar[1].urlLink.empty());
    // In turn: no text, a list at the top, an object where the list belongs, text cut short, and a
    // bare null. Each gives an empty list.
    for (const char* rusak : {"", "[]", "{\"sosmed\":{}}", "{\"sosmed\":[", "null"}) EXPECT_TRUE(BacaSosmed(rusak).empty()) << rusak;
}

TEST_F(SosmedKreditTest, TheCreditsScrollAtConstantSpeedCloseAtTheEndAndRestartFromTheBottom) {
    const LobiSosmed lobi = BangunLobiSosmed();
    GameCreditsUI* k = lobi.kredit;
    ASSERT_TRUE(k);
    // One frame lets the components start, which hides the panel and connects the buttons.
    FrameLoop::runFrames(1, 0.02f);
    GameObject* panel = k->creditsPanel.get();
    RectTransform* teks = k->creditsTextRect.get();
    ASSERT_TRUE(panel && teks);
    EXPECT_FALSE(panel->activeSelf());
    Button* buka = GameObject::find("KreditLobi/Btn_KREDIT")->getComponent<Button>();
    buka->press();
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(k->creditsBackdrop);
    EXPECT_TRUE(k->creditsBackdrop->activeSelf());
    EXPECT_FLOAT_EQ(teks->anchoredPosition().y, -1500);
    // The text travels from -1500 to 2500 in 15 s, so half the time puts it at 500. A frame moves
    // it a little over 5 units, and the tolerance of 15 allows about three frames.
    Jalan(375);  // 7.5 s: half way
    EXPECT_NEAR(teks->anchoredPosition().y, 500, 15);
    // Shown again, it starts over.
    buka->press();
    EXPECT_FLOAT_EQ(teks->anchoredPosition().y, -1500);
    Jalan(100);
    // Two seconds after the restart, about -967. A first scroll still running beside the new one
    // would pull the text away from there.
    EXPECT_NEAR(teks->anchoredPosition().y, -1500 + 4000.0f * 2 / 15, 15);
    // 14 s more makes 16 s since the restart, beyond the full 15.
    Jalan(700);
    EXPECT_NEAR(teks->anchoredPosition().y, 2500, 1);
    // Reaching the end closes the panel and its backdrop without a press.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(k->creditsBackdrop->activeSelf());
    // The skip button closes it at once.
    buka->press();
    GameObject::find("KreditLobi/PanelKredit/BtnLewati")->getComponent<Button>()->press();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SosmedKreditTest, TheQuitWithoutACloudManagerOnlySavesLocally) {
    const LobiSosmed lobi = BangunLobiSosmed();
    FrameLoop::runFrames(1, 0.02f);
    lobi.kredit->ShowCredits();
    // No CloudSaveManager exists in this test, so the sync has nobody to hand the data to.
    GameObject::find("KreditLobi/PanelKredit/BtnKeluar")->getComponent<Button>()->press();
    EXPECT_TRUE(AdaLog("Sistem: Otw Cloud Sync & Quit..."));
    EXPECT_TRUE(AdaLog("Sistem: CloudSaveManager kaga ketemu, cuma save lokal."));
    // The success line must not appear when nothing was sent to the cloud.
    EXPECT_FALSE(AdaLog("Sistem: Data berhasil disetor ke Awan!"));
    // The request is recorded, so the test process goes on; exactly one is made, with the normal
    // exit code.
    EXPECT_EQ(AppQuit::requestCount(), 1);
    EXPECT_EQ(AppQuit::exitCode(), 0);
}

}  // namespace
}  // namespace zup::game::test
