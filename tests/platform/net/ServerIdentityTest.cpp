// Who may use a user id: the first login gets a token, and only that token lets a
// later connection (a rejoin, a second chat login) take the id over.

#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Identity = LoopbackFixture;

TEST_F(Identity, AnInactiveSeatGoesBackOnlyToTheTokensHolder) {
    RoomOptions keep;
    keep.playerTtlMs = 60000;
    keep.publishUserId = true;
    TestClient& a = inRoom("A", "r", keep);
    TestClient& b = inRoom("B", "r");
    b.client.setLocalPlayerProperties({{"bike", std::string("NMAX")}});
    pump();
    const std::string token = b.client.userToken();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_NE(a.client.userToken(), token);

    net().cutPeer(net().peers().back());
    ASSERT_TRUE(pumpUntil([&] { return a.client.player(2) && a.client.player(2)->isInactive; }));
    // The room publishes B's id; without B's token it is of no use.
    const std::string published = a.client.player(2)->userId;
    ASSERT_EQ(published, "B");
    std::string wrong = token;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    for (const std::string& guess : {std::string(), wrong, std::string("B")}) {
        RawPeer thief{net().open("loopback"), {}};
        thief.send(NetOp::Hello, {kNetProtocolVersion, std::string("app-1"), std::string("zup-147"),
                                  std::string("asia"), published, std::string("thief"), guess});
        thief.send(NetOp::JoinRoom, {std::string("r"), NetTable{}, NetTable{}});
        pump(3);
        thief.poll();
        EXPECT_TRUE(thief.received(NetOp::Welcome).empty()) << guess;
        EXPECT_TRUE(thief.received(NetOp::RoomJoined).empty()) << guess;
        ASSERT_FALSE(thief.got.empty());
        EXPECT_EQ(thief.got.back().kind, NetTransportEvent::Kind::Disconnected);
        EXPECT_EQ(thief.got.back().cause, DisconnectCause::InvalidAuthentication) << guess;
    }
    EXPECT_EQ(server().stats().authFailures, 3u);
    EXPECT_TRUE(a.client.player(2)->isInactive);
    EXPECT_EQ(a.client.player(2)->customProperties.at("bike"), NetValue(std::string("NMAX")));

    // B's own client kept the token and comes back to its seat.
    b.client.connect(settingsFor("B"));
    ASSERT_TRUE(pumpUntil([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.localActor(), 2);
    EXPECT_EQ(b.client.userToken(), token);

    // Once nothing holds the id (no connection, no seat), a new login may claim it afresh.
    b.client.leaveRoom();
    pump();
    b.client.disconnect();
    pump();
    TestClient& fresh = connected("B");
    EXPECT_EQ(fresh.client.state(), ClientState::ConnectedToMaster);
    EXPECT_FALSE(fresh.client.userToken().empty());
    EXPECT_NE(fresh.client.userToken(), token);
}

TEST_F(Identity, ASecondChatLoginWithoutTheTokenLeavesTheUserAlone) {
    ChatRecorder victim, pal, thief;
    chat("VVVVVV", victim);
    ChatClient& p = chat("PPPPPP", pal);
    chats.emplace_back(std::make_unique<ChatClient>(net(), clock), &thief);
    ChatClient& t = *chats.back().first;
    t.setListener(&thief);
    t.connect({"loopback", "chat-app", "zup-chat-1", "asia", "VVVVVV", {}});
    pump(10);
    EXPECT_FALSE(thief.connected);
    EXPECT_EQ(thief.disconnects, std::vector<DisconnectCause>{DisconnectCause::InvalidAuthentication});
    ASSERT_TRUE(victim.connected);
    EXPECT_TRUE(victim.disconnects.empty());

    p.sendPrivateMessage("VVVVVV", std::string("race at 8?"));
    pump();
    ASSERT_EQ(victim.messages.size(), 1u);
    EXPECT_EQ(victim.messages[0].first, "PPPPPP");
    EXPECT_TRUE(thief.messages.empty());
    EXPECT_EQ(server().stats().authFailures, 1u);
}

}  // namespace
}  // namespace zup::test
