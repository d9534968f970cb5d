// Outside the launcher: the join overlay's timings, the disconnect panel of the online maps, the status
// line, invitations and the garage disconnect.
#include "OnlineLoop.h"

#include "game/online/ChatBridge.h"
#include "game/online/InvitePopupUI.h"
#include "game/online/MabarStatusUI.h"
#include "game/shell/ZupPopupVersi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game::test {
namespace {

using Guards = OnlineLoop;

// Reads through the static Instance, so a test has to call Buat before it.
float alpha() { return JoinFadeOverlay::Instance->fadeCanvasGroup->alpha(); }

// Both ends of the journey are timed here: the overlay stays up through the launcher, and only the
// map load starts the 0.6 s wait.
TEST_F(Guards, TheOverlayFadesInLoadsAndFadesOut0_6sAfterAMapButNotAfterTheLauncher) {
    JoinFadeOverlay& o = JoinFadeOverlay::Buat();
    o.BeginJoinAndLoad("RUMAH\u00A70123456789", "Mabar-Launcher");
    EXPECT_EQ(o.txtStatus->text(), "⏳ Masuk room RUMAH...");
    // Half opacity after 0.26 s puts the whole fade at about half a second; the 0.06 tolerance
    // leaves room for the frame step.
    jalan(0.26f);
    EXPECT_NEAR(alpha(), 0.5f, 0.06f);
    ASSERT_TRUE(sampai([] { return sceneAktif() == "Mabar-Launcher"; }, 1));
    EXPECT_FLOAT_EQ(alpha(), 1);
    jalan(1);
    EXPECT_TRUE(o._joining) << "the launcher keeps it up";
    SceneManager::loadScene("InGameMabar");
    // The two waits bracket the delay: 0.5 s after the map load the join still counts as running,
    // at 0.7 s it has ended. The further 0.6 s covers the fade out, after which the canvas object
    // is inactive.
    jalan(0.5f);
    EXPECT_TRUE(o._joining);
    jalan(0.2f);
    EXPECT_FALSE(o._joining);
    jalan(0.6f);
    EXPECT_FALSE(o.fadeCanvasObject->activeSelf());
}

TEST_F(Guards, WithNothingHappeningTheOverlayGivesUpAfter20s) {
    JoinFadeOverlay& o = JoinFadeOverlay::Buat();
    LogCapture log;
    // An empty room name leaves the name out of the status text. No scene is loaded afterwards, so
    // only the time limit can end the join, checked at 19.9 s and 20.1 s.
    o.BeginJoinAndLoad("", "Mabar-Launcher");
    EXPECT_EQ(o.txtStatus->text(), "⏳ Masuk room...");
    jalan(19.9f);
    EXPECT_TRUE(o._joining);
    jalan(0.2f);
    EXPECT_FALSE(o._joining);
    EXPECT_TRUE(log.contains("[JoinFadeOverlay] Safety timeout — fade out paksa (join kelamaan / gagal?)."));
}

TEST_F(Guards, TheCountdownShowsEverySecondThenLoads) {
    JoinFadeOverlay& o = JoinFadeOverlay::Buat();
    // Both {s} marks must be filled in with the same number.
    o.ShowCountdownThenLoad("Balik dalam {s} detik ({s})", 3, "SCENEBARU");
    std::vector<std::string> tampil;
    // At most 250 steps of 0.02 s, so 5 s for the fade and three seconds of countdown. A text is
    // stored only when it differs from the last one, which leaves one entry per change; the empty
    // first entry is the text before the countdown starts.
    for (int i = 0; i < 250 && sceneAktif() != "SCENEBARU"; ++i) {
        jalan(0.02f);
        const std::string t = o.txtStatus->text();
        if (tampil.empty() || tampil.back() != t) tampil.push_back(t);
    }
    EXPECT_EQ(tampil, (std::vector<std::string>{"", "Balik dalam 3 detik (3)", "Balik dalam 2 detik (2)", "Balik dalam 1 detik (1)"}));
    // Without a {s} mark the number goes on a line of its own. At 0.52 s the fade has just ended,
    // so the first number, 2, is showing.
    o.ShowCountdownThenLoad("Tanpa", 2, "SCENEGAMEPLAY");
    jalan(0.52f);
    EXPECT_EQ(o.txtStatus->text(), "Tanpa\n2");
    // This call replaces a countdown that is still running towards SCENEGAMEPLAY. With zero
    // seconds there is nothing to count, so the map has to be active within 0.6 s.
    o.ShowCountdownThenLoad("", 0, "InGameMabar");
    ASSERT_TRUE(sampai([] { return sceneAktif() == "InGameMabar"; }, 0.6f)) << "right after the fade";
    jalan(0.5f);
    EXPECT_TRUE(o._joining) << "the earlier journey's map does not end this one";
    jalan(0.2f);
    EXPECT_FALSE(o._joining);
}

class Panel : public OnlineLoop {
protected:
    /// In a room of app-1 whose map is loaded.
    void diRoom(const std::string& map) {
        // Boot comes before the join because the tests later reach the guard through its Instance.
        // The friend's room must exist, with its map, before joinRoom can find it.
        PenjagaPutusMabar::Boot();
        masukLobi("app-1");
        temanBikin("app-1", "RUMAH\u00A70123456789", map);
        k().joinRoom("RUMAH\u00A70123456789");
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(sampai([&] { return sceneAktif() == map; }));
    }
    GameObject* panel() { return GameObject::find("PanelPutusMabar"); }
    // Cuts the first peer in the network's list, so the list must not be empty: call it after
    // masukLobi. The 0.1 s lets the disconnect reach the guard and the panel be built.
    void putus() {
        svc_->network().cutPeer(svc_->network().peers().front(), DisconnectCause::ClientTimeout);
        jalan(0.1f);
    }
};

TEST_F(Panel, ALostLinkInAnOnlineMapShowsThePanelWithTheRoomOnce) {
    diRoom("InGameMabarBandung");
    // Game time is stopped before the cut, so the panel has to appear without it; the garage
    // button must then set the scale back to 1.
    Time::setTimeScale(0);
    putus();
    ASSERT_TRUE(panel());
    Text* t = GameObject::find("PanelPutusMabar/Kartu/Teks")->getComponent<Text>();
    EXPECT_EQ(t->text(), "KONEKSI PUTUS\n\nSinyal internet kamu putus dari server mabar.\n\nRoom: RUMAH");
    EXPECT_TRUE(GameObject::find("PanelPutusMabar/Kartu/Btn_MASUK LAGI"));
    EXPECT_TRUE(GameObject::find("PanelPutusMabar/Kartu/Btn_KE GARASI"));
    EXPECT_EQ(panel()->getComponent<Canvas>()->sortingOrder(), 32001);
    // A second callback builds no second panel.
    PenjagaPutusMabar::Instance->onDisconnected(DisconnectCause::ServerTimeout);
    // A lookup by name cannot tell one panel from two, so every object with that name is counted;
    // each match adds 1.
    int panels = 0;
    for (GameObject* go : GameObject::allObjects(true)) panels += go->name() == "PanelPutusMabar";
    EXPECT_EQ(panels, 1);
    GameObject::find("PanelPutusMabar/Kartu/Btn_KE GARASI")->getComponent<Button>()->onClick().invoke();
    jalan(0.1f);
    EXPECT_EQ(sceneAktif(), "SCENEBARU");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(panel());
}

TEST_F(Panel, NothingShowsOutsideTheOnlineMapsOrForTheGamesOwnDisconnect) {
    diRoom("InGameMabar");
    k().disconnect();
    jalan(0.1f);
    EXPECT_FALSE(panel());
    for (const char* scene : {"SCENEBARU", "SCENEGAMEPLAY"}) {
        SceneManager::loadScene(scene);
        jalan(0.05f);
        // The callback is called by hand with a cause that does show the panel in an online map,
        // so here the scene alone keeps it away.
        PenjagaPutusMabar::Instance->onDisconnected(DisconnectCause::ClientTimeout);
        EXPECT_FALSE(panel()) << scene;
    }
}

TEST_F(Panel, TheAutomaticRejoinCountsDownThenJoinsTheSameRoomAgain) {
    JoinFadeOverlay::Buat();
    diRoom("InGameMabarBandung");
    PenjagaPutusMabar::SambungUlangOtomatis = true;
    putus();
    Text* t = GameObject::find("PanelPutusMabar/Kartu/Teks")->getComponent<Text>();
    const std::string dasar = "KONEKSI PUTUS\n\nSinyal internet kamu putus dari server mabar.\n\nMasuk lagi otomatis dalam ";
    // putus has already run 0.1 s, so the texts are read at about 0.1, 1.1 and 2.1 s, each well
    // inside its own second.
    EXPECT_EQ(t->text(), dasar + "3...");
    jalan(1);
    EXPECT_EQ(t->text(), dasar + "2...");
    jalan(1);
    EXPECT_EQ(t->text(), dasar + "1...");
    // Switched off while the last second is showing: the rejoin still has to happen, so a
    // countdown under way runs to its end. The flag is static and would otherwise stay on for
    // later tests.
    PenjagaPutusMabar::SambungUlangOtomatis = false;
    ASSERT_TRUE(sampai([this] { return k().inRoom() && sceneAktif() == "InGameMabarBandung"; }, 6));
    EXPECT_EQ(k().room()->name, "RUMAH\u00A70123456789");
    EXPECT_FALSE(panel());
    // The default of -1 tells a request that was cleared to 0 from a key that was never written.
    EXPECT_EQ(PreferenceStore::shared().getInt(RoomJoinRelay::K_HAS, -1), 0);
}

TEST_F(Panel, WithoutARoomJoinedOnlyTheGarageButtonShowsCentred) {
    PenjagaPutusMabar::Boot();
    masukLobi("app-1");
    // The map is loaded directly, without joining, so the guard has no room to go back to.
    SceneManager::loadScene("InGameMabar");
    jalan(0.05f);
    putus();
    ASSERT_TRUE(panel());
    EXPECT_FALSE(GameObject::find("PanelPutusMabar/Kartu/Btn_MASUK LAGI"));
    auto* b = RectTransform::find(*GameObject::find("PanelPutusMabar/Kartu/Btn_KE GARASI"));
    // From 0.3 to 0.7 the middle is 0.5, which centres the button across the card.
    EXPECT_EQ(b->anchorMin(), Vector2(0.3f, 0.06f));
    EXPECT_EQ(b->anchorMax(), Vector2(0.7f, 0.28f));
    PenjagaPutusMabar::Instance->MasukLagi();  // no room: the garage
    jalan(0.1f);
    EXPECT_EQ(sceneAktif(), "SCENEBARU");
}

TEST_F(Guards, TheStatusLineNamesRoomPlayersServerAndPing) {
    EXPECT_EQ(MabarStatusUI::TeksStatus(), "Belum Masuk Room");
    EXPECT_EQ(MabarStatusUI::GetServerName(), "Server ?");
    masukLobi("app-2");
    temanBikin("app-2", "RUMAH\u00A70123456789", "InGameMabar", 8);
    k().joinRoom("RUMAH\u00A70123456789");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    const std::string t = MabarStatusUI::TeksStatus();
    // The part after the section sign is replaced by (PRIVAT), and 2/8 is the friend and the
    // player in a room made for 8. The ping varies, so only the text around it is compared.
    EXPECT_TRUE(t.starts_with("Room: <b>RUMAH (PRIVAT)</b>  |  2/8 Player  |  Server 2  |  Ping: ")) << t;
    EXPECT_TRUE(t.ends_with("ms")) << t;
}

TEST_F(Guards, InvitationsCountDown20sOfGameTimeAndALaterOneRestartsIt) {
    masukLobi("app-1");
    InvitePopupUI& p = InvitePopupUI::Buat();
    jalan(0.05f);
    ChatBridge::OnInviteReceived().raise("AB2345", "Budi<b>\n", "R7", "app-1", "InGameMabar");
    jalan(0.02f);
    ASSERT_TRUE(p.panelPopup->activeSelf());
    // A zero-width space after the < breaks the tag in the sender's name, and the line break
    // becomes a space, so a name cannot style the message or split it.
    EXPECT_EQ(p.txtMessage->text(), "📨 <b>Budi<\u200Bb> </b> ngundang lo!");
    EXPECT_EQ(p.txtRoomName->text(), "Room: R7");
    EXPECT_EQ(p.txtCountdown->text(), "20");
    // Ten seconds are used up before the second invitation; showing 20 again, not 10, proves the
    // restart.
    jalan(10);
    ChatBridge::OnInviteReceived().raise("CD2345", "Sari", "R8", "app-1", "InGameMabar");
    jalan(0.04f);
    EXPECT_EQ(p.txtCountdown->text(), "20");
    EXPECT_EQ(p._pendingRoomName, "R8");
    Time::setTimeScale(0);
    jalan(30);
    EXPECT_TRUE(p.panelPopup->activeSelf()) << "paused: the countdown stands still";
    Time::setTimeScale(1);
    // Together with the 0.04 s above, this makes 19.84 s of game time, and the next step passes
    // 20. The paused 30 s add nothing.
    jalan(19.8f);
    EXPECT_TRUE(p.panelPopup->activeSelf());
    jalan(0.3f);
    EXPECT_FALSE(p.panelPopup->activeSelf());
    EXPECT_EQ(p._pendingRoomName, "");
}

TEST_F(Guards, AnAcceptedInvitationFollowsTheFriendAndADifferentBuildIsDeclined) {
    // The hook is static, so the test sets it back to nullptr at the end. Any result other than
    // Sama counts as a newer friend.
    ZupPopupVersi::BandingTeman = [](const std::string& v) {
        return VersiMabar::BandingTeman(v) == VersiMabar::HasilBanding::Sama ? HasilBandingVersi::Sama
                                                                              : HasilBandingVersi::TemanLebihBaru;
    };
    masukLobi("app-1");
    temanBikin("app-2", "R8");
    InvitePopupUI& p = InvitePopupUI::Buat();
    jalan(0.05f);
    ChatBridge::VersiUndanganTerakhir = "zup-999";
    ChatBridge::OnInviteReceived().raise("AB2345", "Budi", "R8", "app-2", "InGameMabar");
    jalan(0.05f);
    p.btnAccept->onClick().invoke();
    EXPECT_FALSE(p.panelPopup->activeSelf()) << "another build: declined after the version popup";
    EXPECT_FALSE(RoomJoinRelay::HasRequest());
    ChatBridge::VersiUndanganTerakhir = VersiMabar::GameVersion();
    // No room called BUBAR was made, so this join has to fail, and the buttons stay locked while
    // it is tried.
    ChatBridge::OnInviteReceived().raise("AB2345", "Budi", "BUBAR", "app-2", "InGameMabar");
    jalan(0.05f);
    p.btnAccept->onClick().invoke();
    EXPECT_FALSE(p.btnAccept->isInteractable());
    EXPECT_FALSE(p.btnDecline->isInteractable());
    EXPECT_EQ(p.txtMessage->text(), "⏳ Sedang masuk room...");
    ASSERT_TRUE(sampai([this] { return status().starts_with("❌"); }));
    EXPECT_EQ(status(), "❌ Room teman udah bubar / pindah, atau versi game kalian beda (update di Play Store). Pilih server manual.");
    // The popup is still on screen in the launcher: a later invitation works again.
    ChatBridge::OnInviteReceived().raise("CD2345", "Sari", "R8", "app-2", "InGameMabar");
    jalan(0.05f);
    EXPECT_TRUE(p.btnAccept->isInteractable());
    p.btnAccept->onClick().invoke();
    ASSERT_TRUE(sampai([] { return sceneAktif() == "InGameMabar"; }));
    EXPECT_EQ(k().room()->name, "R8");
    // The player began on app-1, so accepting has to switch to the app named in the invitation.
    EXPECT_EQ(k().settings().appId, "app-2");
    ZupPopupVersi::BandingTeman = nullptr;
}

TEST_F(Guards, AnInvitationToTheRoomThePlayerIsInShowsNothing) {
    masukLobi("app-1");
    temanBikin("app-1", "R7");
    k().joinRoom("R7");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    InvitePopupUI& p = InvitePopupUI::Buat();
    jalan(0.05f);
    ChatBridge::OnInviteReceived().raise("AB2345", "Budi", "R7", "app-1", "InGameMabar");
    jalan(0.05f);
    EXPECT_FALSE(p.panelPopup->activeSelf());
}

TEST_F(Guards, TheGarageKeepsTheConnectionWhileAJoinIsPending) {
    masukLobi("app-1");
    PutusJaringanDiGarasi::Boot();
    PutusJaringanDiGarasi::PutusDiGarasi = true;
    // Sets the pending mark directly, without starting a real join.
    PreferenceStore::shared().setInt(RoomJoinRelay::K_HAS, 1);
    LogCapture log;
    SceneManager::loadScene("SCENEBARU");
    jalan(0.1f);
    EXPECT_TRUE(k().isConnected());
    EXPECT_TRUE(log.contains("[PutusGarasi] Ada RoomJoinRelay tertunda — tidak diputus."));
    EXPECT_EQ(PutusJaringanDiGarasi::JumlahDiputus, 0);
    RoomJoinRelay::Clear();
    // The garage is left and loaded again, now with no request pending, and this time the
    // connection is cut and counted.
    SceneManager::loadScene("SCENEGAMEPLAY");
    jalan(0.05f);
    SceneManager::loadScene("SCENEBARU");
    jalan(0.1f);
    EXPECT_FALSE(k().isConnected());
    EXPECT_EQ(PutusJaringanDiGarasi::JumlahDiputus, 1);
    PutusJaringanDiGarasi::PutusDiGarasi = false;
}

}  // namespace
}  // namespace zup::game::test
