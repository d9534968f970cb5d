/*
 * Runs chat clients against a loopback server and checks what each one's recorder has collected.
 * Requests such as following, changing status or messaging show their effect only after pump() has
 * carried them across, so each step pumps before it asserts. The recorders accumulate over a test,
 * which is why the expected status counts keep rising.
 */
#include "LoopbackFixture.h"

namespace zup::test {
namespace {

using Chat = LoopbackFixture;

TEST_F(Chat, FriendsSeePresenceAndPrivateMessages) {
    ChatRecorder ra, rb;
    ChatClient& a = chat("AAAAAA", ra);
    ASSERT_TRUE(a.addFriends({"BBBBBB"}));
    pump();
    ASSERT_EQ(ra.statuses.size(), 1u);
    EXPECT_EQ(ra.statuses[0].user, "BBBBBB");
    EXPECT_EQ(ra.statuses[0].status, 0) << "an absent friend reads offline";

    ChatClient& b = chat("BBBBBB", rb);
    pump();
    ASSERT_EQ(ra.statuses.size(), 2u);
    EXPECT_EQ(ra.statuses[1].status, int(ChatStatus::Online));

    b.setOnlineStatus(6, "Room|zup-147|app-1|InGameMabar");
    pump();
    ASSERT_EQ(ra.statuses.size(), 3u);
    EXPECT_EQ(ra.statuses[2].status, 6);
    EXPECT_TRUE(ra.statuses[2].gotMessage);
    EXPECT_EQ(ra.statuses[2].message, NetValue("Room|zup-147|app-1|InGameMabar"));
    EXPECT_TRUE(rb.statuses.empty()) << "B follows nobody";

    // Following again pulls the current status (remove and add, as the bridge refreshes).
    a.removeFriends({"BBBBBB"});
    // The removal reports nothing by itself, so the pair adds exactly one status, taking the count
    // from 3 to 4.
    a.addFriends({"BBBBBB"});
    pump();
    ASSERT_EQ(ra.statuses.size(), 4u);
    EXPECT_EQ(ra.statuses[3].status, 6);
    EXPECT_EQ(ra.statuses[3].message, NetValue("Room|zup-147|app-1|InGameMabar"));

    b.sendPrivateMessage("AAAAAA", "INVITE|Room|nick|app-1|InGameMabar|zup-147");
    b.sendPrivateMessage("ZZZZZZ", "nobody home");
    pump();
    ASSERT_EQ(ra.messages.size(), 1u);
    EXPECT_EQ(ra.messages[0].first, "BBBBBB");
    EXPECT_TRUE(rb.messages.empty()) << "no echo to the sender";

    // Invisible reads as offline; leaving shows offline; unfollowed users send nothing.
    b.setOnlineStatus(int(ChatStatus::Invisible));
    pump();
    EXPECT_EQ(ra.statuses.back().status, 0);
    // Going visible again matters: the last status is already 0 from being invisible, so the check
    // after disconnect would otherwise prove nothing.
    b.setOnlineStatus(2);
    pump();
    b.disconnect();
    pump();
    EXPECT_EQ(ra.statuses.back().status, 0);
    EXPECT_EQ(rb.disconnects, std::vector<DisconnectCause>{DisconnectCause::DisconnectByClientLogic});
    a.removeFriends({"BBBBBB"});
    pump();
    // Taken after the unfollow has been pumped, so a later login by B must leave it unchanged.
    const size_t before = ra.statuses.size();
    ChatRecorder rb2;
    chat("BBBBBB", rb2);
    pump();
    EXPECT_EQ(ra.statuses.size(), before);
}

TEST_F(Chat, ASecondLoginReplacesTheFirstAndAUserIdIsRequired) {
    ChatRecorder first, second, watcher;
    ChatClient& f = chat("AAAAAA", first);
    ASSERT_FALSE(f.userToken().empty());
    ChatClient& w = chat("WWWWWW", watcher);
    w.addFriends({"AAAAAA"});
    pump();
    // The same user logging in again (its old link not yet timed out) brings its token.
    chats.emplace_back(std::make_unique<ChatClient>(net(), clock), &second);
    // The client is owned through a unique_ptr, so growth of chats moves the pointer and not the
    // client itself.
    ChatClient& again = *chats.back().first;
    again.setListener(&second);
    again.connect({"loopback", "chat-app", "zup-chat-1", "asia", "AAAAAA", f.userToken()});
    // Connecting may take several rounds; the extra pump afterwards lets the notices to the other
    // clients arrive.
    ASSERT_TRUE(pumpUntil([&] { return again.isConnected(); }));
    pump();
    EXPECT_FALSE(first.connected);
    EXPECT_EQ(first.disconnects, std::vector<DisconnectCause>{DisconnectCause::DisconnectByServerLogic});
    EXPECT_TRUE(second.connected);
    // Closing the replaced link must not leave an offline status as the last one followers see.
    EXPECT_EQ(watcher.statuses.back().status, 2) << "the user stays online";

    ChatClient nobody(net(), clock);
    // The refusal is connect's own return value, with no pumping needed.
    EXPECT_FALSE(nobody.connect({"loopback", "chat-app", "zup-chat-1", "asia", "", {}}));
}

}  // namespace
}  // namespace zup::test
