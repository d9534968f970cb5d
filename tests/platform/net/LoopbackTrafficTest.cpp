/*
 * Covers what travels between players in a room: objects, calls on views, buffered calls, streams
 * and events. A sender acts on its client, frames carry the traffic, and recording views,
 * factories and listeners on each client show what arrived, from whom and in what order. Views are
 * matched by id, so a scene view is registered under the same id on every client that should
 * receive for it. Calls and object creation are expected to arrive complete and in order, while
 * stream updates may go missing but never run backwards.
 */
#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Traffic = LoopbackFixture;

// Keeps only the method names in the order the calls ran, so one comparison checks count, order
// and absence of extras.
std::vector<std::string> methods(const RecordingView& v) {
    std::vector<std::string> out;
    for (const auto& c : v.calls) out.push_back(c.method);
    return out;
}

TEST_F(Traffic, ObjectsAppearEverywhereWithTheirDataBeforeAnyCall) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    const NetArray data = {"HEIGHT:1||LIVERY_0:NONE", int32_t(12)};
    // The last argument asks for two views, and the two ids read below belong to this one object.
    auto handle = a.client.instantiate("Motor/NMAX", {1, 2, 3}, Quaternion::identity(), data, 2);
    ASSERT_TRUE(handle);
    // No frame has run yet, so this copy cannot have come back from the server.
    ASSERT_EQ(a.factory.made.size(), 1u) << "the creator's copy is made at once";
    const auto ids = a.factory.made[0].info.viewIds;
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], 1001) << "actor 1 allocates from its own block";
    EXPECT_TRUE(a.client.isMine(ids[0]));

    pump();
    ASSERT_EQ(b.factory.made.size(), 1u);
    const auto& info = b.factory.made[0].info;
    EXPECT_EQ(info.templatePath, "Motor/NMAX");
    EXPECT_TRUE(info.position.exactlyEquals({1, 2, 3}));
    EXPECT_EQ(info.data, data);
    EXPECT_EQ(info.creatorActor, 1);
    EXPECT_FALSE(info.isLocal);
    EXPECT_FALSE(b.client.isMine(ids[0]));
    EXPECT_EQ(b.client.viewOwner(ids[1]), 1);

    // A late joiner gets the object, then the buffered calls on it, in the order sent.
    a.client.rpc(ids[0], "RPC_TerimaModifan", RpcTarget::AllBuffered, {"m1"});
    a.client.rpc(ids[1], "RPC_SyncFly", RpcTarget::OthersBuffered, {true});
    a.client.rpc(ids[0], "RPC_TerimaModifan", RpcTarget::OthersBuffered, {"m2"});
    // Not buffered, so C, who joins later, must not see it. The exact method list checked on C's
    // copy depends on that.
    a.client.rpc(ids[0], "RPC_Ping", RpcTarget::Others, {});
    pump();
    TestClient& c = inRoom("C", "r");
    pump();
    ASSERT_EQ(c.factory.made.size(), 1u);
    RecordingView* root = c.factory.viewOf(ids[0]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(methods(*root), (std::vector<std::string>{"RPC_TerimaModifan", "RPC_TerimaModifan"}));
    // The arguments tell the two calls of the same method apart and prove that m1 ran before m2.
    EXPECT_EQ(root->calls[0].args, NetArray{"m1"});
    EXPECT_EQ(root->calls[1].args, NetArray{"m2"});
    EXPECT_EQ(root->calls[0].sender, 1);
    EXPECT_EQ(methods(*c.factory.viewOf(ids[1])), std::vector<std::string>{"RPC_SyncFly"});

    // Destroy removes it everywhere and from what later joiners get.
    EXPECT_FALSE(b.client.destroy(ids[0])) << "not the owner";
    EXPECT_TRUE(a.client.destroy(ids[0]));
    pump();
    EXPECT_TRUE(b.factory.made[0].destroyed);
    EXPECT_TRUE(c.factory.made[0].destroyed);
    // Joins after the destroy and must be given no object at all, not one that is made and then
    // removed.
    TestClient& d = inRoom("D", "r");
    pump();
    EXPECT_TRUE(d.factory.made.empty());
}

// Sends one call to each kind of target and compares the full list each client ran. A, B and C are
// actors 1, 2 and 3.
TEST_F(Traffic, CallTargetsSendersAndTimes) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    TestClient& c = inRoom("C", "r");
    RecordingView va, vb, vc;
    // The views live on the test's stack and are registered by address, under the same id on all
    // three clients.
    a.client.registerSceneView(5, &va);
    b.client.registerSceneView(5, &vb);
    c.client.registerSceneView(5, &vc);

    a.client.rpc(5, "all", RpcTarget::All, {int32_t(1)});
    EXPECT_EQ(methods(va), std::vector<std::string>{"all"}) << "the sender's own copy runs at once";
    b.client.rpc(5, "toMaster", RpcTarget::MasterClient);
    // C, actor 3, addresses actor 2 directly with 524288 bytes, a size far beyond the other calls
    // here.
    c.client.rpcToPlayer(5, "toB", 2, {std::vector<uint8_t>(512 * 1024, 0xab)});
    a.client.rpc(5, "others", RpcTarget::Others);
    // Taken right after the call with no frame in between, so it equals the time at which "others"
    // was sent.
    const double sentAt = a.client.serverTime();
    pump();
    EXPECT_EQ(methods(va), (std::vector<std::string>{"all", "toMaster"}));
    // The order follows the order in which the calls were made, even though "toB" and "others"
    // come from different senders.
    EXPECT_EQ(methods(vb), (std::vector<std::string>{"all", "toB", "others"}));
    EXPECT_EQ(methods(vc), (std::vector<std::string>{"all", "others"}));
    EXPECT_EQ(vb.calls[1].sender, 3);
    EXPECT_EQ(vb.calls[1].args[0].asByteArray()->size(), 512u * 1024) << "large byte arrays arrive whole";
    EXPECT_EQ(va.calls[1].sender, 2);
    // The time given to the receiver is that of sending. The tolerance of 0.05 s is half of the
    // 0.1 s that the pump above takes.
    EXPECT_NEAR(vc.calls[1].serverTime, sentAt, 0.05);
}

// Four buffered calls carry the numbers 1 to 4, so what a late joiner receives can be read as a
// list of numbers. A sent 1 and 2, B sent 3 and 4.
TEST_F(Traffic, BufferedCallsGoWithTheirSenderOrOnRequest) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    RecordingView va, vb;
    a.client.registerSceneView(7, &va);
    b.client.registerSceneView(7, &vb);
    a.client.rpc(7, "RPC_Weather", RpcTarget::AllBuffered, {int32_t(1)});
    a.client.rpc(7, "RPC_Door", RpcTarget::AllBuffered, {int32_t(2)});
    b.client.rpc(7, "RPC_Door", RpcTarget::OthersBuffered, {int32_t(3)});
    b.client.rpc(7, "RPC_Stats", RpcTarget::OthersBuffered, {int32_t(4)});
    pump();

    // The call was made on view 7 and is still removed, so a view id of 0 does not limit the
    // removal to one view.
    a.client.removeBufferedRpcs(0, "RPC_Door");  // removes A's door call, never B's
    pump();
    // Late joiners register the scene view before joining, as a loaded map does.
    auto late = [&](const std::string& user) {
        clients.push_back(std::make_unique<TestClient>(net(), clock));
        TestClient& j = *clients.back();
        auto view = std::make_shared<RecordingView>();
        j.client.registerSceneView(7, view.get());
        j.client.connect(settingsFor(user));
        EXPECT_TRUE(pumpUntil([&] { return j.client.isConnectedAndReady(); }));
        j.client.joinRoom("r");
        EXPECT_TRUE(pumpUntil([&] { return j.client.inRoom(); }));
        pump();
        std::vector<int> got;
        for (const auto& c : view->calls) got.push_back(*c.args[0].asInt());
        // The client outlives this lambda but its view does not. It has to be out of the room
        // before returning, or later calls could go to a destroyed view.
        j.client.leaveRoom();
        pump();
        return got;
    };
    // A's door call, number 2, is gone. B's door call, number 3, stays although it has the same
    // method name.
    EXPECT_EQ(late("L1"), (std::vector<int>{1, 3, 4}));

    b.client.leaveRoom();
    pump();
    // Numbers 3 and 4 went with B, which leaves only A's weather call.
    EXPECT_EQ(late("L2"), std::vector<int>{1}) << "a leaver's buffered calls are dropped";
    // Without arguments it removes everything A still has buffered, which is number 1 here.
    a.client.removeBufferedRpcs();
    pump();
    EXPECT_TRUE(late("L3").empty());
}

// B enters a room that already holds a buffered call and an object, with its queue paused. Nothing
// may be handed out or lost until the queue runs again.
TEST_F(Traffic, APausedQueueHoldsRoomTrafficWhileTheMapLoads) {
    TestClient& a = inRoom("A", "r");
    RecordingView va;
    a.client.registerSceneView(8, &va);
    a.client.rpc(8, "RPC_Door", RpcTarget::OthersBuffered, {int32_t(1)});
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();

    // The joiner pauses when it enters the room, as a scene load does.
    struct PauseOnJoin : NetClientListener {
        NetClient* client = nullptr;
        void onJoinedRoom() override { client->setMessageQueueRunning(false); }
    } pause;
    clients.push_back(std::make_unique<TestClient>(net(), clock));
    TestClient& b = *clients.back();
    // Must be set before the client connects, since the callback uses the pointer without checking
    // it.
    pause.client = &b.client;
    b.client.addListener(&pause);
    b.client.connect(settingsFor("B"));
    ASSERT_TRUE(pumpUntil([&] { return b.client.isConnectedAndReady(); }));
    b.client.joinRoom("r");
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom(); }));
    a.client.rpc(8, "RPC_Live", RpcTarget::Others, {int32_t(2)});
    // Two simulated seconds, long enough for the live call to reach B's side and wait there.
    pump(100);
    EXPECT_TRUE(b.factory.made.empty()) << "nothing is handed out while paused";
    EXPECT_GT(b.client.roundTripTimeMs(), -1);

    // The map is loaded: its scene views exist now, then the queue runs again.
    RecordingView vb;
    // Has to come before the queue runs again: the held calls are for view 8, which B has not
    // registered until now.
    b.client.registerSceneView(8, &vb);
    b.client.setMessageQueueRunning(true);
    pump();
    ASSERT_EQ(b.factory.made.size(), 1u);
    ASSERT_EQ(vb.calls.size(), 2u);
    // The held messages come out in the order they were sent, the buffered call before the live
    // one.
    EXPECT_EQ(vb.calls[0].method, "RPC_Door");
    EXPECT_EQ(vb.calls[1].method, "RPC_Live");
}

// Separates who controls an object from who created it: control of B's bike moves to C, but the
// bike still disappears when B leaves.
TEST_F(Traffic, LeaversTakeTheirObjectsAndOwnershipMoves) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    TestClient& c = inRoom("C", "r");
    b.client.instantiate("Motor/Beat", {}, Quaternion::identity());
    a.client.instantiate("Motor/Vario", {}, Quaternion::identity());
    pump();
    ASSERT_EQ(c.factory.made.size(), 2u);
    // B's own copy is made at once, before A's object can arrive, so index 0 is B's bike on B's
    // client.
    const int bike = b.factory.made[0].info.viewIds[0];

    // Ownership: only the controller gives it away; everyone learns the new owner.
    EXPECT_FALSE(c.client.transferOwnership(bike, 3));
    EXPECT_TRUE(b.client.transferOwnership(bike, 3));
    pump();
    EXPECT_TRUE(c.client.isMine(bike));
    EXPECT_EQ(a.client.viewOwner(bike), 3);
    ASSERT_EQ(b.factory.viewOf(bike)->ownerChanges.size(), 1u);
    // The pair holds the old owner, then the new one.
    EXPECT_EQ(b.factory.viewOf(bike)->ownerChanges[0], std::make_pair(2, 3));

    b.client.leaveRoom();
    pump();
    // Objects go with their creator, whoever drives them now.
    EXPECT_EQ(a.factory.viewOf(bike), nullptr) << "B's bike goes with B";
    EXPECT_EQ(c.factory.viewOf(bike), nullptr);
    // With the object gone, its view has no owner, which is reported as -1.
    EXPECT_EQ(c.client.viewOwner(bike), -1);
    // B's object was created first, so on C index 0 is B's bike and index 1 is A's.
    EXPECT_FALSE(c.factory.made[1].destroyed) << "A's bike stays";
    EXPECT_TRUE(b.factory.made[0].destroyed && b.factory.made[1].destroyed) << "a leaver drops every copy";
}

// Checks who streams, how often and to whom, first for a created object and then for a scene view
// whose controller changes.
TEST_F(Traffic, StreamsFlowFromTheControllerAtTheSendRate) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();
    const int id = a.factory.made[0].info.viewIds[0];
    RecordingView* mine = a.factory.viewOf(id);
    RecordingView* theirs = b.factory.viewOf(id);
    ASSERT_TRUE(mine && theirs);
    // Mixes several value types so that the equality check below proves each comes through the
    // stream unchanged.
    mine->toWrite = {Vector3{1, 2, 3}, Quaternion::identity(), 12.5f, int32_t(3), true, std::vector<uint8_t>{1, 2}};
    theirs->toWrite = {int32_t(666)};  // not the controller: never sent

    pump(100, 0.01);  // one second
    EXPECT_NEAR(double(theirs->updates.size()), 10, 1) << "10 updates a second";
    ASSERT_FALSE(theirs->updates.empty());
    EXPECT_EQ(theirs->updates.back(), mine->toWrite);
    EXPECT_EQ(theirs->updateSenders.back(), 1);
    // A controller never gets its own stream back.
    EXPECT_TRUE(mine->updates.empty());

    // Scene views stream from the master client; after a master switch, from the new one.
    RecordingView sceneA, sceneB;
    sceneA.toWrite = {"from A"};
    sceneB.toWrite = {"from B"};
    a.client.registerSceneView(3, &sceneA);
    b.client.registerSceneView(3, &sceneB);
    // 0.6 s at ten updates a second leaves room for several, so one dropped or late update would
    // not decide the test.
    pump(30);
    ASSERT_FALSE(sceneB.updates.empty());
    EXPECT_EQ(sceneB.updates.back(), NetArray{"from A"});
    EXPECT_TRUE(sceneA.updates.empty());
    a.client.setMasterClient(2);
    pump(30);
    // A received nothing on this view before the switch, so anything here came after B took over.
    ASSERT_FALSE(sceneA.updates.empty());
    EXPECT_EQ(sceneA.updates.back(), NetArray{"from B"});
}

// Stream updates may be lost, but the ones handed out must only go forward. Reliable calls on the
// same link must all arrive in order.
TEST_F(Traffic, StreamsSurviveLossAndReorderingNewestFirst) {
    LinkConditions bad;
    bad.latency = 0.03;
    bad.jitter = 0.04;
    bad.loss = 0.2;
    bad.reorder = 0.3;
    bad.reorderDelay = 0.15;
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    // Set only after both clients are in the room, so the loss affects the traffic under test and
    // not the joining.
    net().setConditions(bad);
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    ASSERT_TRUE(pumpUntil([&] { return !b.factory.made.empty(); }));
    const int id = a.factory.made[0].info.viewIds[0];
    RecordingView* mine = a.factory.viewOf(id);
    RecordingView* theirs = b.factory.viewOf(id);
    // Calls are reliable and keep their order on the same bad link.
    for (int i = 0; i < 30; ++i) a.client.rpc(id, "seq", RpcTarget::Others, {int32_t(i)});
    for (int i = 0; i < 300; ++i) {
        // Writes the frame number as the value, so the content of an update shows when it was
        // sent. Gaps are normal, as only about every tenth frame sends.
        mine->toWrite = {int32_t(i)};
        frame(0.01);
    }
    // Stops the numbers before the last second, in which delayed packets can still arrive. The
    // loop below reads element 0 of each update, so it relies on an empty list sending nothing.
    mine->toWrite.clear();
    pump(50);
    EXPECT_GT(net().stats().lost, 0u);
    EXPECT_GT(net().stats().reordered, 0u);
    // Three seconds give about 30 updates before loss. The low bound allows for those lost or
    // dropped as too old, yet keeps the loop below from passing with nothing to compare.
    ASSERT_GT(theirs->updates.size(), 5u);
    for (size_t i = 1; i < theirs->updates.size(); ++i)
        EXPECT_GT(*theirs->updates[i][0].asInt(), *theirs->updates[i - 1][0].asInt()) << "an older update after a newer one";
    ASSERT_EQ(theirs->calls.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(*theirs->calls[size_t(i)].args[0].asInt(), i);
}

// The receiver must not measure a new controller's numbers against the old one's. If it did, C's
// first updates would look older than A's last and be dropped.
TEST_F(Traffic, AHandedOverBikeStreamsFromItsNewControllerAtOnce) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    TestClient& c = inRoom("C", "r");
    a.client.instantiate("Motor/NMAX", {}, Quaternion::identity());
    pump();
    const int id = a.factory.made[0].info.viewIds[0];
    RecordingView* atB = b.factory.viewOf(id);
    ASSERT_TRUE(atB);
    a.factory.viewOf(id)->toWrite = {"A"};
    pump(100, 0.01);  // A's count runs well past what C will start from
    ASSERT_FALSE(atB->updates.empty());
    // A falls silent before the handover, so nothing new from A can mix with what B records later.
    a.factory.viewOf(id)->toWrite.clear();
    ASSERT_TRUE(a.client.transferOwnership(id, c.client.localActor()));
    // C may write only once it knows that it controls the view, so the test waits on C's own
    // knowledge and not on A's.
    ASSERT_TRUE(pumpUntil([&] { return c.client.viewController(id) == c.client.localActor(); }));
    c.factory.viewOf(id)->toWrite = {"C"};
    // Removes A's updates, so the checks below can only be met by what arrives from here on.
    atB->updates.clear();
    pump(30);
    ASSERT_FALSE(atB->updates.empty()) << "the new controller's first updates count";
    EXPECT_EQ(atB->updates.back(), NetArray{"C"});
    EXPECT_EQ(atB->updateSenders.back(), c.client.localActor());
}

// A single very high stream number must not make every normal number after it look old. A raw peer
// is used because the test has to choose the numbers itself.
TEST_F(Traffic, OneWildStreamNumberDoesNotFreezeAView) {
    // The raw peer makes the room, so it is the master and controls scene views.
    RawPeer m = raw("M");
    m.send(NetOp::JoinOrCreateRoom, {std::string("r"), NetTable{}, NetTable{}});
    pump(3);
    TestClient& b = inRoom("B", "r");
    RecordingView scene;
    b.client.registerSceneView(9, &scene);
    pump();
    // The packet is a list of views, each with its id, a sequence number and its values. Two
    // frames per call let B handle one packet before the next is sent.
    auto stream = [&](int32_t seq, const std::string& what) {
        m.send(NetOp::Stream, {NetValue(NetArray{NetValue(NetArray{int32_t(9), seq, NetArray{what}})})}, NetChannel::Unreliable);
        pump(2);
    };
    stream(10, "ten");
    stream(9, "late");  // a late copy is still dropped
    stream(2147483647, "wild");
    // The last number taken was 2147483647, so 11 is far lower and still accepted, while 9 after
    // 10 was dropped. A small step back counts as late, a huge one as a fresh start.
    stream(11, "eleven");
    stream(12, "twelve");
    // Repeats number 12 with other content; an equal number is dropped just like an older one.
    stream(12, "twice");
    std::vector<std::string> got;
    for (const NetArray& u : scene.updates) got.push_back(std::string(*u[0].asString()));
    EXPECT_EQ(got, (std::vector<std::string>{"ten", "wild", "eleven", "twelve"}));
}

// B, actor 2, raises the same event with different options, and every client is checked for having
// received it exactly once or not at all.
TEST_F(Traffic, EventsReachTheirReceiversWithTheTrueSender) {
    TestClient& a = inRoom("A", "r");
    TestClient& b = inRoom("B", "r");
    TestClient& c = inRoom("C", "r");
    TestClient& d = inRoom("D", "r");
    struct Case {
        const char* what;
        EventOptions options;
        std::vector<TestClient*> receivers;
    };
    EventOptions toList;
    toList.receivers = EventReceivers::Actors;
    // Actor 4 is named twice but must get one event, and 99 is nobody in this room and must do no
    // harm to the others.
    toList.targetActors = {3, 4, 4, 99};
    EventOptions all;
    all.receivers = EventReceivers::All;
    EventOptions master;
    master.receivers = EventReceivers::MasterClient;
    EventOptions unreliable;
    unreliable.reliable = false;
    const Case cases[] = {
        {"target list", toList, {&c, &d}},
        {"others", {}, {&a, &c, &d}},
        {"all", all, {&a, &b, &c, &d}},
        {"master", master, {&a}},
        {"unreliable others", unreliable, {&a, &c, &d}},
    };
    for (const auto& cs : cases) {
        // Cleared on all clients so that each case counts from zero.
        for (TestClient* t : {&a, &b, &c, &d}) t->listener.events.clear();
        ASSERT_TRUE(b.client.raiseEvent(177, NetArray{int32_t(3), "kick"}, cs.options));
        pump();
        for (TestClient* t : {&a, &b, &c, &d}) {
            const bool expected = std::find(cs.receivers.begin(), cs.receivers.end(), t) != cs.receivers.end();
            ASSERT_EQ(t->listener.events.size(), expected ? 1u : 0u) << cs.what << " at actor " << t->client.localActor();
            // A client that should get nothing has an empty list here, so reading its first event
            // must be skipped.
            if (!expected) continue;
            EXPECT_EQ(t->listener.events[0].code, 177);
            EXPECT_EQ(t->listener.events[0].senderActor, 2) << cs.what;
            EXPECT_EQ(t->listener.events[0].content, (NetArray{int32_t(3), "kick"}));
        }
    }
    // Refused on the sender's side at once, while 177 above was accepted.
    EXPECT_FALSE(b.client.raiseEvent(200, NetValue())) << "reserved codes";
    // Events are never kept for later joiners.
    TestClient& late = inRoom("E", "r");
    pump();
    EXPECT_TRUE(late.listener.events.empty());
}

}  // namespace
}  // namespace zup::test
