/*
 * Checks what the room service tells clients about rooms and players: lobby lists, join errors,
 * properties, user ids, the master role and kept seats. A test performs an action on one client,
 * runs a few frames, and reads the effect from the other clients' room state and recorded
 * callbacks. Actor numbers follow the order of joining, so the first client into a room is actor 1
 * and its master, and many expected numbers rest on that order.
 */
#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Rooms = LoopbackFixture;

// Sets three properties but lists only two for the lobby. "secret" is there to show that an
// unlisted one stays out of the list yet reaches players in the room.
RoomOptions publicRoom(int maxPlayers = 10) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.customProperties = {{"Map", "InGameMabar"}, {"Rusuh", false}, {"secret", int32_t(7)}};
    o.lobbyProperties = {"Map", "Rusuh"};
    return o;
}

TEST_F(Rooms, LobbyListsRoomsWithTheirListedPropertiesOnly) {
    // Enters the lobby before any room exists, so its list has to grow from updates and not from a
    // first full list.
    TestClient& watcher = connected("W");
    watcher.client.joinLobby();
    ASSERT_TRUE(pumpUntil([&] { return watcher.client.inLobby(); }));

    TestClient& a = connected("A");
    a.client.createRoom("public", publicRoom(4));
    RoomOptions hidden;
    hidden.isVisible = false;
    TestClient& b = connected("B");
    b.client.createRoom("hidden", hidden);
    ASSERT_TRUE(pumpUntil([&] { return a.client.inRoom() && b.client.inRoom(); }));
    pump();

    // A reference to the client's own table, so the later checks read the current list without
    // fetching it again.
    const auto& list = watcher.client.roomList();
    ASSERT_EQ(list.size(), 1u) << "hidden rooms are not listed";
    const RoomInfo& r = list.at("public");
    EXPECT_EQ(r.playerCount, 1);
    EXPECT_EQ(r.maxPlayers, 4);
    EXPECT_TRUE(r.isOpen);
    const NetTable listed = {{"Map", "InGameMabar"}, {"Rusuh", false}};
    // Compared as a whole table, so "secret" turning up here would fail the test.
    EXPECT_EQ(r.customProperties, listed);

    // Joins, closing and property changes reach the list; unlisted properties do not.
    inRoom("C", "public");
    a.client.setRoomOpen(false);
    a.client.setRoomProperties({{"Map", "InGameMabarBandung"}});
    pump();
    EXPECT_EQ(list.at("public").playerCount, 2);
    EXPECT_FALSE(list.at("public").isOpen);
    EXPECT_EQ(list.at("public").customProperties.at("Map"), NetValue("InGameMabarBandung"));

    // A late lobby joiner gets the whole list at once.
    TestClient& late = connected("L");
    late.client.joinLobby();
    ASSERT_TRUE(pumpUntil([&] { return late.client.roomList().size() == 1; }));

    // Hiding a room or its last player leaving removes it from the list.
    const size_t updates = watcher.listener.roomLists.size();
    a.client.setRoomVisible(false);
    pump();
    EXPECT_TRUE(list.empty());
    ASSERT_GT(watcher.listener.roomLists.size(), updates);
    EXPECT_TRUE(watcher.listener.roomLists.back().back().removedFromList);
    a.client.setRoomVisible(true);
    pump();
    EXPECT_EQ(list.size(), 1u);
    a.client.leaveRoom();
    // This is C, whose reference was not kept: W, A and B took indices 0 to 2. Adding a client
    // earlier in the test would shift this index.
    clients[3]->client.leaveRoom();
    pump();
    EXPECT_TRUE(list.empty()) << "an empty room closes";
    EXPECT_EQ(server().stats().rooms, 1u) << "only the hidden room is left";
}

// Each case joins from the lobby and must fail with one code, leaving the client usable. A room of
// another game version gives the same code as a name that does not exist, so the joiner cannot
// tell them apart.
TEST_F(Rooms, JoinFailuresUseTheServiceCodes) {
    RoomOptions closed;
    closed.isOpen = false;
    // The creator gets into a room that is closed from the start; only later joiners are refused.
    inRoom("A", "closed", closed);
    // With a limit of 1, the creator B already fills the room.
    inRoom("B", "full", publicRoom(1));
    inRoom("C", "other-version-room");

    struct Case {
        const char* what;
        std::string room;
        std::string version;
        int code;
    };
    const Case cases[] = {
        {"no such room", "nowhere", "zup-147", 32758},
        {"closed", "closed", "zup-147", 32764},
        {"full", "full", "zup-147", 32765},
        {"another game version", "other-version-room", "zup-150", 32758},
    };
    for (const auto& c : cases) {
        // Room and version are part of the user id, so the earlier joiners, which stay connected,
        // never share an id with this one.
        TestClient& j = connected("J-" + c.room + c.version, c.version);
        j.client.joinLobby();
        ASSERT_TRUE(pumpUntil([&] { return j.client.inLobby(); }));
        ASSERT_TRUE(j.client.joinRoom(c.room));
        ASSERT_TRUE(pumpUntil([&] { return !j.listener.joinFailures.empty(); })) << c.what;
        // Comparing the whole list also proves that the failure was reported only once.
        EXPECT_EQ(j.listener.joinFailures, std::vector<int>{c.code}) << c.what;
        EXPECT_EQ(j.client.state(), ClientState::JoinedLobby) << c.what << ": back where the join started";
    }

    TestClient& d = connected("D");
    d.client.createRoom("full", {});
    ASSERT_TRUE(pumpUntil([&] { return !d.listener.createFailures.empty(); }));
    EXPECT_EQ(d.listener.createFailures, std::vector<int>{32766});
    // D never entered a lobby, so it falls back to the master server, unlike the joiners above.
    EXPECT_EQ(d.client.state(), ClientState::ConnectedToMaster);
    // Another version may use the same name: its rooms are apart.
    TestClient& e = connected("E", "zup-150");
    e.client.createRoom("full", {});
    EXPECT_TRUE(pumpUntil([&] { return e.client.inRoom(); }));
}

TEST_F(Rooms, PropertyChangesReachEveryoneIncludingTheWriter) {
    TestClient& a = inRoom("A", "r", publicRoom());
    TestClient& b = inRoom("B", "r");
    EXPECT_EQ(b.client.room()->customProperties.at("secret"), NetValue(int32_t(7))) << "joiners get every property";

    // One call adds a key and removes another. Keys it does not name, such as "Map", are not part
    // of the change.
    a.client.setRoomProperties({{"PT_Garasi", true}, {"Rusuh", NetValue()}});
    pump();
    for (TestClient* c : {&a, &b}) {
        // The properties given when the room was made are not reported as a change, so the count
        // is exactly one.
        ASSERT_EQ(c->listener.roomChanges.size(), 1u);
        EXPECT_EQ(c->listener.roomChanges[0].at("PT_Garasi"), NetValue(true));
        EXPECT_FALSE(c->client.room()->customProperties.count("Rusuh")) << "null removes";
    }

    // Player properties: own ones, set before the room too, with the changed keys.
    b.client.setLocalPlayerProperties({{"motorMod", "HEIGHT:1.2||VELGW:1"}, {"score", int32_t(40)}});
    pump();
    ASSERT_EQ(a.listener.playerChanges.size(), 1u);
    // The pair is the actor number and the changed keys; B joined second and is actor 2.
    EXPECT_EQ(a.listener.playerChanges[0].first, 2);
    EXPECT_EQ(a.client.player(2)->customProperties.at("score"), NetValue(int32_t(40)));
    EXPECT_EQ(b.listener.playerChanges.size(), 1u) << "the writer hears it too";

    TestClient& c = connected("C");
    // Set while C is in no room; joining carries them along, and A reads them below under actor 3.
    c.client.setLocalPlayerProperties({{"rankIdx", uint8_t(3)}});
    c.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return c.client.inRoom(); }));
    pump();
    EXPECT_EQ(a.client.player(3)->customProperties.at("rankIdx"), NetValue(uint8_t(3)));
    // C joined after this change was made, so it got the value with the room's state and not from
    // a change message.
    EXPECT_EQ(c.client.player(2)->customProperties.at("motorMod"), NetValue("HEIGHT:1.2||VELGW:1"));

    // The master client may write others' properties; others may not.
    EXPECT_TRUE(a.client.setPlayerProperties(2, {{"score", int32_t(0)}}));
    EXPECT_FALSE(c.client.setPlayerProperties(2, {{"score", int32_t(99)}}));
    pump();
    EXPECT_EQ(b.client.localPlayer()->customProperties.at("score"), NetValue(int32_t(0)));
}

TEST_F(Rooms, UserIdsAreSharedOnlyWhenTheRoomPublishesThem) {
    // Clients of the first pass stay in their room during the second, so room names and user ids
    // differ between passes.
    for (bool publish : {false, true}) {
        RoomOptions o;
        o.publishUserId = publish;
        const std::string room = publish ? "open-ids" : "hidden-ids";
        TestClient& a = inRoom("A" + room, room, o);
        TestClient& b = inRoom("B" + room, room);
        pump();
        EXPECT_EQ(a.client.player(2)->userId, publish ? "B" + room : "") << room;
        EXPECT_EQ(b.client.player(1)->userId, publish ? "A" + room : "") << room;
        EXPECT_EQ(b.client.localPlayer()->userId, "B" + room) << "everyone knows its own";
        EXPECT_TRUE(b.client.localPlayer()->isLocal);
        EXPECT_FALSE(b.client.player(1)->isLocal);

        b.client.setNickname("Budi");
        pump();
        EXPECT_EQ(a.client.player(2)->nickname, "Budi");
    }
}

// A, B and C are actors 1, 2 and 3. When 1 leaves, the role goes to 2, and both remaining clients
// must hear of it exactly once.
TEST_F(Rooms, MasterSwitchesToTheNextPlayerWhenTheMasterLeaves) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    TestClient& c = inRoom("C", "r");
    pump();
    EXPECT_TRUE(a.client.isMasterClient());
    EXPECT_TRUE(c.client.player(1)->isMasterClient);

    a.client.leaveRoom();
    pump();
    for (TestClient* t : {&b, &c}) {
        EXPECT_EQ(t->listener.masters, std::vector<int>{2});
        EXPECT_EQ(t->client.room()->masterClientActor, 2);
        EXPECT_EQ(t->client.room()->playerCount(), 2);
    }
    EXPECT_TRUE(b.client.isMasterClient());

    // The master may hand over; a non-master may not take it.
    EXPECT_FALSE(c.client.setMasterClient(3));
    EXPECT_TRUE(b.client.setMasterClient(3));
    pump();
    EXPECT_TRUE(c.client.isMasterClient());

    // A newcomer after everyone left finds an empty room gone and makes a new one as master.
    b.client.leaveRoom();
    c.client.leaveRoom();
    // Lets the service close the empty room before D asks for the same name; otherwise D's actor
    // number would not start at 1.
    pump();
    TestClient& d = inRoom("D", "r");
    EXPECT_EQ(d.client.localActor(), 1) << "a new room starts counting again";
    EXPECT_TRUE(d.client.isMasterClient());
}

// Follows B's seat through a cut link, a return in time, a second absence that lasts too long, and
// then the master's own absence.
TEST_F(Rooms, InactivePlayersKeepTheirSeatUntilTheirTimeRunsOut) {
    RoomOptions keep;
    // Only the creator's options count, so this 2 second limit holds for both players.
    keep.playerTtlMs = 2000;
    TestClient& a = inRoom("A", "r", keep);
    TestClient& b = inRoom("B", "r");
    b.client.setLocalPlayerProperties({{"score", int32_t(5)}});
    pump();

    // B connected last, so the back peer is taken to be B's link.
    net().cutPeer(net().peers().back());
    ASSERT_TRUE(pumpUntil([&] { return a.listener.left.size() == 1; }));
    EXPECT_TRUE(a.listener.left[0].isInactive);
    EXPECT_TRUE(a.client.player(2)->isInactive);
    // Inactive players can still be looked up by actor number but are not counted.
    EXPECT_EQ(a.client.room()->playerCount(), 1);

    // Coming back in time: the same actor number and properties.
    b.client.connect(settingsFor("B"));
    ASSERT_TRUE(pumpUntil([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.localActor(), 2);
    EXPECT_EQ(b.client.localPlayer()->customProperties.at("score"), NetValue(int32_t(5)));
    pump();
    EXPECT_FALSE(a.client.player(2)->isInactive);

    // Going again and staying away past the time-to-live: gone for good.
    b.client.leaveRoom(true);
    pump();
    EXPECT_TRUE(a.client.player(2)->isInactive);
    // 120 frames of 0.02 s are 2.4 s, past the 2 s limit. The five frames before took only 0.1 s,
    // so B was still listed then.
    pump(120, 0.02);
    EXPECT_EQ(a.client.player(2), nullptr);
    // The same player is reported as leaving a second time, now for good.
    EXPECT_FALSE(a.listener.left.back().isInactive);

    // The master going inactive hands the role over at once.
    TestClient& c = inRoom("C", "r");
    // C is the only active player left by now, so the role can only go to C.
    a.client.leaveRoom(true);
    pump();
    EXPECT_TRUE(c.client.isMasterClient());
}

}  // namespace
}  // namespace zup::test
